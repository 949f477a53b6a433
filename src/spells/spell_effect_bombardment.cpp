/*
 * Carries out the airstrike and the flak cannon's firing hook, and registers the bombardment
 * spells. The airstrike's Fire_Start sets up the plane and hands over to the coroutine DropBombs,
 * which releases the bombs on a timer and finally calls End itself. The markers that visuals start
 * from or fly to are separate objects owned by the spell, so both ways out, End and OnDestroy, go
 * through DropMarkers.
 */
#include "spells/spell_effect_bombardment.h"

#include <memory>
#include <vector>

#include "battle/card_logic.h"
#include "battle/character_ref.h"
#include "board/board_slot.h"
#include "board/fx_shoot.h"
#include "board/perlin_shaker.h"
#include "effects/framework/ability_effects.h"
#include "engine/audio/audio.h"
#include "foundation/assets/card_asset.h"
#include "foundation/log/game_log.h"
#include "spells/spell_effect_registry.h"

// ---- the airstrike ----

void SpellEffect_Airstrike::Fire_Start() {
  // Only the height and depth come from the destination; the run itself always goes from x 17 to x
  // -17.
  const engine::Vector3 at = PositionOf(DestinationSlot());
  engine::GameObject* start = engine::GameObject::Create("airstrike start");
  start->transform()->SetPosition({posX, at.y, at.z});
  engine::GameObject* end = engine::GameObject::Create("airstrike end");
  end->transform()->SetPosition({negX, at.y, at.z});
  _startPos = start;
  _endPos = end;
  if (PerlinShaker* shaker = PerlinShaker::OfMainCamera()) shaker->DoShakeRot(5, 0.15f, 0);
  FXShoot* plane = ExtraVisual(FiringTemplate(), start, end);
  // The plane's speed value is used as its flight time in seconds. Without a plane it is 0, so the
  // bombs follow each other with no delay and start from the marker.
  const float flight = plane ? plane->speed : 0.0f;
  StartCoroutine(DropBombs(flight, plane ? MovingPart(plane) : start));
  if (!_planeSound.empty()) {
    // The strike is already under way here, so a sound that fails costs only a warning.
    try {
      engine::Audio::PlayOneShot(_planeSound);
    } catch (const std::exception& e) {
      GameLog::Warning(std::string("The airstrike's plane sound could not play: ") + e.what());
    }
  }
}

engine::Routine SpellEffect_Airstrike::DropBombs(float flightTime, engine::Ref<engine::GameObject> plane) {
  // Targets are chosen once, before the first wait, and held as references because a slot may be
  // gone by the time its bomb is due.
  std::vector<BoardSlot*> targets;
  ::CardLogic* card = Card();
  ICharacter* target = DestinationCharacter();
  if (card && card->effect && card->CardAsset && target)
    targets = card->effect->GetTargets(target, card->CardAsset->affectedTargets);
  // Each lane's hero with the summon of the same lane: 1st, 4th, 2nd, 5th, 3rd, 6th, taking only
  // the targets there are.
  std::vector<engine::Ref<BoardSlot>> order;
  for (size_t i : {0u, 3u, 1u, 4u, 2u, 5u})
    if (i < targets.size() && targets[i]) order.emplace_back(targets[i]);
  // A flight of 2.4 seconds gives 0.1 seconds before each bomb, so six bombs are out after 0.6, a
  // quarter of the flight.
  const float delay = flightTime / 24.0f;
  // Shared ownership keeps the card alive through the waits and inside each bomb's callback. A
  // card that no shared pointer owns yields null, and then no bomb is dropped.
  std::shared_ptr<::CardLogic> kept = card ? card->weak_from_this().lock() : nullptr;
  // The list is walked backwards: six targets are bombed 6th, 3rd, 5th, 2nd, 4th, 1st, and four
  // targets 3rd, 2nd, 4th, 1st.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    co_await engine::Seconds{delay};
    BoardSlot* slot = it->get();
    if (!slot || !kept) continue;
    engine::GameObject* marker = engine::GameObject::Create("BombStartPos");
    // The plane may have gone before the last bombs; they then start from the destination's
    // position.
    engine::Vector3 from = plane.get() ? PositionOf(plane.get()) : PositionOf(DestinationSlot());
    from.z -= 10;
    marker->transform()->SetPosition(from);
    // A bomb landing after the spell has gone still lands: it keeps what it needs.
    CharacterRef caster(Caster());
    CharacterRef aimedAt(DestinationCharacter());
    const bool crit = IsCrit;
    const std::string impact = ImpactTemplate();
    engine::Ref<engine::GameObject> slotObject(slot->gameObject());
    // The callback captures copies and no pointer to the spell. It catches its own exceptions, so
    // one failed landing cannot stop the coroutine and with it the remaining bombs.
    auto land = [kept, caster, aimedAt, crit, impact, slotObject] {
      try {
        LandOnOneSlot(*kept, caster.get(), aimedAt.get(), crit, slotObject.get(), impact);
      } catch (const std::exception& e) {
        GameLog::Error(std::string("An airstrike bomb could not land: ") + e.what());
      }
    };
    _bombMarkers.emplace_back(marker);  // the bomb takes its start from it on its first frame
    FXShoot* bomb = LooseVisual(TravelingTemplate(), marker, slot->gameObject());
    if (bomb) {
      bomb->OnFinished = [land](FXShoot*) { land(); };
    } else {
      // Without a bomb visual the slot is hit immediately, so a missing template does not cost the
      // damage.
      land();
    }
  }
  // Gives the last bomb time to read its marker before End destroys it. With no targets this
  // second is the whole wait.
  co_await engine::Seconds{1.0f};
  End();
}

// May run twice, from End and again from OnDestroy: the references are cleared, so the second pass
// finds nothing to destroy.
void SpellEffect_Airstrike::DropMarkers() {
  if (engine::GameObject* go = _startPos.get()) engine::Destroy(go);
  if (engine::GameObject* go = _endPos.get()) engine::Destroy(go);
  for (auto& marker : _bombMarkers)
    if (engine::GameObject* go = marker.get()) engine::Destroy(go);
  _bombMarkers.clear();
  _startPos = nullptr;
  _endPos = nullptr;
}

void SpellEffect_Airstrike::End() {
  DropMarkers();
  FamilySpellEffect::End();
}

// ---- the flak cannon ----

void SpellEffect_FlakCannon::OnFire_Start(FXShoot* fx) {
  if (fx) TurnAlong(MovingPart(fx), PositionOf(StartSlot()), PositionOf(DestinationSlot()));
  LandSlots({S1});
  GameLog::Normal("Activating Flak Cannon");
  // If slot 3 does not land, the hook stops before the extra visual; slot 1 has landed by then.
  if (!LandSlots({S3Until})) return;
  ICharacter* target = DestinationCharacter();
  ExtraVisual(OtherTemplate(0), CasterObject(), target ? target->gameObject() : nullptr);
}

void RegisterBombardmentSpellEffects() {
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Airstrike);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_FlakCannon);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_FragGrenade);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ShockGrenade);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Zap);
}
