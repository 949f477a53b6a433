/*
 * Moves spell visuals to their goal and lands the card's slots on arrival. Straight flights hand
 * the guide functions for origin and goal, the bent flight runs a tween over three points, and the
 * chosen-target spell changes the destination slot at firing, ahead of its travel. Progress, the
 * next bend side and the chosen hero are kept in the spell, so a repeated run starts from what the
 * last one left.
 */
#include "spells/spell_effect_travel.h"

#include "battle/battle_context.h"
#include "battle/battle_objectives.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/fx_shoot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "engine/core/random.h"
#include "spells/spell_effect_registry.h"

// ---- straight flights ----

void StraightFlightSpellEffect::OnTravel_Start(FXShoot* fx) {
  // Goal and FinishAt are virtual, so a subclass changes where the flight ends and when it counts
  // as arrived by overriding those two alone.
  Guide<StraightFlightSpellEffect>(
      fx, this, FinishAt(), &StraightFlightSpellEffect::_travelProgress,
      [](StraightFlightSpellEffect& s) { return PositionOf(s.StartSlot()); },
      [](StraightFlightSpellEffect& s) { return s.Goal(); });
}

BoardSlot* LaneShotSpellEffect::LaneSummon() const {
  PlayerArea* opposing = OpposingSide();
  return opposing ? opposing->GetSummonByLane(DestinationLane()) : nullptr;
}

engine::Vector3 LaneShotSpellEffect::Goal() {
  // Without an opposing side or a summon slot in the lane, the shot still flies, to the
  // destination slot.
  BoardSlot* summon = LaneSummon();
  return summon ? PositionOf(summon->Item()) : PositionOf(DestinationSlot());
}

// The bounce shows the shot glancing off the lane's minion (or its empty slot) into the hero
// behind; nothing waits for it.
void LaneShotSpellEffect::Bounce() {
  PlayerArea* opposing = OpposingSide();
  BoardSlot* summon = LaneSummon();
  BoardSlot* heroSlot = opposing ? opposing->GetHeroByLane(DestinationLane()) : nullptr;
  ICharacter* hero = heroSlot ? heroSlot->Character() : nullptr;
  if (!summon || !hero || !hero->gameObject()) return;
  FXShoot* bounce = ExtraVisual(OtherTemplate(0), summon->Item(), hero->gameObject());
  // With an empty extra template 0 there is no bounce, and so no hit visual from template 1
  // either.
  if (!bounce) return;
  engine::Ref<engine::GameObject> at(hero->gameObject());
  const std::string hit = OtherTemplate(1);
  // It may arrive after the spell has gone.
  bounce->OnFinished = [at, hit](FXShoot*) {
    if (engine::GameObject* go = at.get()) LooseVisual(hit, go, go);
  };
}

void SpellEffect_Ricochet::OnTravel_End() {
  // The slots land first, so the bounce looks up the lane's summon slot and hero after the
  // landing.
  LandSlots({S1, S3Named});
  Bounce();
}

// ---- the bent flight ----

void SpellEffect_ArcaneVolley::Start() {
  _left = engine::Random::value() < 0.5f;
  FamilySpellEffect::Start();
}

void SpellEffect_ArcaneVolley::OnTravel_Start(FXShoot* fx) {
  const engine::Vector3 s = PositionOf(StartSlot());
  const engine::Vector3 d = PositionOf(DestinationSlot());
  const engine::Vector3 middle = s + (d - s) * 0.5f;
  const float a = engine::Random::Range(-3.0f, -0.1f);
  const float b = engine::Random::Range(0.1f, 3.0f);
  // This flight uses the side drawn earlier; the next line draws the side for the following one.
  const bool left = _left;
  _left = engine::Random::value() < 0.5f;
  if (!fx) return;
  // Only x is bent. From x 0 to x 4 the middle is 2: a left draw of -1.5 bends through 0.5, a
  // right draw of 1 through 3.
  const engine::Vector3 bend{middle.x + (left ? a : b), middle.y, middle.z};
  TweenAlong(fx, {PositionOf(StartSlot()), bend, PositionOf(DestinationSlot())}, true, true);
}

void SpellEffect_ArcaneVolley::OnTravel_End() {
  const bool crit = RollCrit();
  PlainSlotActivation(1, DestinationCharacter(), crit);
}

// ---- the chosen target ----

HeroVisual* SpellEffect_HighNoon::EnemyTarget() const { return _enemyTarget.get(); }

void SpellEffect_HighNoon::OnFire_Start(FXShoot*) {
  Player* remote = BattleContext::RemoteSide();
  if (!remote || !remote->heroes) return;
  const std::vector<HeroVisual*> heroes = remote->heroes->List();
  // A target kept from an earlier run stays the one to beat; the first hero is used only when
  // there is none.
  if (!_enemyTarget.get()) _enemyTarget = heroes.empty() ? nullptr : heroes.front();
  auto health = [](HeroVisual* h) { return h ? h->Health() : 0; };
  // The healthiest living hero; ties keep the earlier one.
  for (HeroVisual* h : heroes)
    if (h && h->Health() >= 1 && h->Health() > health(_enemyTarget.get())) _enemyTarget = h;
  // In a breach battle a shard tougher than that hero draws the shot to the last fallen hero.
  if (auto* breach = engine::GameObject::FindObjectOfType<Battle_Breach>();
      breach && breach->CurrentShardHealth() > health(_enemyTarget.get())) {
    // The loop runs to the end, so with several fallen heroes the last in the list wins; with none
    // fallen the choice above stands.
    for (HeroVisual* h : heroes)
      if (h && h->Health() < 1) _enemyTarget = h;
  }
  if (HeroVisual* target = _enemyTarget.get(); target && target->boardSlot()) SetDestinationSlot(target->boardSlot());
}

void SpellEffect_HighNoon::OnTravel_End() {
  // Lands on the hero chosen at firing rather than on whoever stands in the destination slot; if
  // that hero is gone, nothing lands.
  if (HeroVisual* target = _enemyTarget.get()) PlainSlotActivation(1, target, IsCrit);
}

void RegisterTravelSpellEffects() {
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Ricochet);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ArcaneBolt);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_OrbOfAnihilation);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ArcaneVolley);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_HighNoon);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Shatter);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_MurkyBog);
}
