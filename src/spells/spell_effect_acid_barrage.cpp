/*
 * Lands a card over several slots with timing of its own, in one of two ways. The first class
 * overrides Fire_Start with a coroutine that queues slot handles, sends a visual to each and lands
 * from that visual's arrival handler, then calls End itself because it never enters the later
 * phase steps. The second stays inside the phase chain: its travel start hook fills _targets, and
 * its travel end hook reads them back to announce hits. Both report hits through AnnounceHit.
 */
#include "spells/spell_effect_acid_barrage.h"

#include <memory>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/character_ref.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/fx_shoot.h"
#include "board/player_area.h"
#include "engine/tween/tween.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/log/game_log.h"
#include "spells/spell_effect_registry.h"

namespace {

void AnnounceHit(void* sender, ICharacter* target, ICharacter* caster, ::CardLogic* card) {
  if (!target) return;
  try {
    EventOnHit record(target, caster, card);
    EventOnHit::Trigger(sender, record);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

}  // namespace

// ---- the bombs ----

void SpellEffect_AcidBarrage::Fire_Start() { StartCoroutine(DropBombs(BOMB_DELAY)); }

engine::Routine SpellEffect_AcidBarrage::DropBombs(float time) {
  std::vector<engine::Ref<BoardSlot>> drops;
  if (PlayerArea* opposing = OpposingSide())
    for (int pass = 0; pass < PASSES; ++pass)
      for (BoardSlot* hero : opposing->HeroPositions()) drops.emplace_back(hero);
  ::CardLogic* card = Card();
  // The arrival handlers share ownership of the card, since a bomb can arrive after the spell has
  // released its own hold on it.
  std::shared_ptr<::CardLogic> kept = card ? card->weak_from_this().lock() : nullptr;
  // From the end of the list: h3, h2, h1, three times.
  for (size_t index = 0; index < drops.size(); ++index) {
    // With nine drops, index 0 reads drops[8] and index 8 reads drops[0].
    BoardSlot* slot = drops[drops.size() - 1 - index].get();
    if (slot && kept) {
      CharacterRef caster(Caster());
      engine::Ref<BoardSlot> at(slot);
      const std::string impact = ImpactTemplate();
      // A bomb landing after the spell has gone still lands and announces its hit.
      auto land = [kept, caster, at, impact] {
        BoardSlot* s = at.get();
        if (!s) return;
        ICharacter* target = s->Character();
        try {
          LandOnOneSlot(*kept, caster.get(), target, false, s->gameObject(), impact);
        } catch (const std::exception& e) {
          GameLog::Error(std::string("An acid bomb could not land: ") + e.what());
        }
        // Announced even when the landing failed, with a null sender because the spell may be gone
        // by now.
        AnnounceHit(nullptr, target, caster.get(), kept.get());
      };
      if (FXShoot* bomb = ExtraVisual(TravelingTemplate(), CasterObject(), slot->gameObject()))
        bomb->OnFinished = [land](FXShoot*) { land(); };
      else land();
    }
    // The wait also follows a skipped slot, so nine drops take about 1.8 s and End comes at about
    // 2.8 s.
    co_await engine::Seconds{time};
  }
  co_await engine::Seconds{1.0f};
  // The barrage owns its end, whoever made it.
  AutoDestroy = true;
  End();
}

// ---- the row ----

void SpellEffect_AcidBarrage_Alt::OnTravel_Start(FXShoot* fx) {
  // Emptied first, so a repeated run does not announce hits on the previous row.
  _targets.clear();
  ICharacter* target = DestinationCharacter();
  if (BoardManager* board = BattleContext::Board(); board && target)
    for (BoardSlot* slot : board->GetInARowTargets(IdOf(target))) _targets.emplace_back(slot);
  engine::GameObject* part = MovingPart(fx);
  if (!part) return;
  const engine::Vector3 start = PositionOf(StartSlot());
  TweenAlong(fx, {start, PositionOf(DestinationSlot())}, true, true);
  // The same flight drawn out towards the row's two ends.
  for (size_t i : {0u, 2u})
    if (i < _targets.size() && _targets[i].get())
      engine::tween::Path(part->transform(), {start, PositionOf(_targets[i].get())}, fx->speed);
}

void SpellEffect_AcidBarrage_Alt::OnTravel_End() {
  // When LandSlots returns false, the row gets no hit announcements.
  if (!LandSlots({SlotStep{1}, SlotStep{2, SlotTest::UntilEmpty}}, false)) return;
  for (auto& slot : _targets)
    if (BoardSlot* s = slot.get()) AnnounceHit(this, s->Character(), Caster(), Card());
}

void RegisterAcidBarrageSpellEffects() {
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_AcidBarrage);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_AcidBarrage_Alt);
}
