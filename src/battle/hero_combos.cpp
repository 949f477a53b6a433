/*
 * Two components that sit beside a HeroVisual. The first turns a combo's count and school into
 * fractions for damage queries, and announces openings and closings as events; closing resets the
 * state those queries read. The second runs a coroutine between the match-started and
 * battle-completed events, and each pass sends a base heal through Calculate::Heal before applying
 * and reporting it. Its subscriptions are taken in Start and dropped in OnDestroy.
 */
#include "battle/hero_combos.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_context.h"
#include "battle/calculate.h"
#include "board/hero_visual.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"

// ---------------- HeroCombos ----------------

void HeroCombos::Awake() {
  DurationPercent = 1.0f;
  if (_root) _root->SetActive(false);
  _owner = gameObject() ? gameObject()->GetComponent<HeroVisual>() : nullptr;
  _type = ComboType::None;
}

void HeroCombos::Add(ComboType type, HeroVisual* caster, CardLogic*, int amount, ComboDuration, bool) {
  if (amount <= 0 || !_owner) return;
  EventComboOpened record(_owner, caster, type);
  EventComboOpened::Trigger(this, record);
}

void HeroCombos::IncreaseCount(int) {}

void HeroCombos::End() {
  // Copied before the reset below, because the event must carry the school that was open rather
  // than None.
  const ComboType closed = _type;
  _comboActive = false;
  _comboCount = 0;
  if (_root) _root->SetActive(false);
  _type = ComboType::None;
  EventComboClosed record(_owner, closed);
  EventComboClosed::Trigger(this, record);
}

void HeroCombos::DecayCount(int amount) {
  Player* side = _owner ? _owner->Owner() : nullptr;
  if (BattleContext::IsLocalSide(side)) return;
  _comboCount -= amount;
  WriteLabel();
  if (_comboCount < 1) End();
}

void HeroCombos::IncreaseTime(float seconds) {
  // Negative seconds shorten the time, but never below 0; the upper bound follows DurationPercent
  // and the duration type at the moment of the call.
  _currentTime = std::clamp(_currentTime + seconds, 0.0f, DurationSecs());
}

float HeroCombos::DurationSecs() const {
  // With DurationPercent 1.0 this is 10 seconds, so Reduced gives 5 and Extended 20.
  const float secs = DurationPercent * BASE_DURATION_SECS;
  switch (_durationType) {
    case ComboDuration::Reduced: return secs / 2.0f;
    case ComboDuration::Extended: return secs * 2.0f;
    default: return secs;
  }
}

void HeroCombos::WriteLabel() { LabelText = std::to_string(_comboCount) + "x"; }

float HeroCombos::SchoolPercent(ComboType school, int perPoint) const {
  // A different school yields 0, so callers can add up several schools' results. With a count of
  // 3, 10 per point gives 0.30 and 25 per point 0.75.
  if (_type != school) return 0.0f;
  return static_cast<float>(_comboCount * perPoint) / 100.0f;
}

// Unlike the queries below, this one counts for whichever school is current.
float HeroCombos::ComboPercent() const { return static_cast<float>(_comboCount * 10) / 100.0f; }
float HeroCombos::ElementalPercent() const { return SchoolPercent(ComboType::Elemental, 1); }
float HeroCombos::ArcanaPercent() const { return SchoolPercent(ComboType::Arcana, 10); }
float HeroCombos::LightPercent() const { return SchoolPercent(ComboType::Light, 10); }
float HeroCombos::NaturePercent() const { return SchoolPercent(ComboType::Nature, 10); }
float HeroCombos::ShockPercent() const { return SchoolPercent(ComboType::Shock, 10); }
float HeroCombos::WoundPercent() const { return SchoolPercent(ComboType::Wound, 10); }
float HeroCombos::VoidPercent() const { return SchoolPercent(ComboType::Void, 3); }
float HeroCombos::ArcanePercent() const { return SchoolPercent(ComboType::Arcane, 25); }

// ---------------- HeroHealthRegen ----------------

HeroHealthRegen::~HeroHealthRegen() = default;

void HeroHealthRegen::Awake() {
  if (!Owner && gameObject()) Owner = gameObject()->GetComponent<HeroVisual>();
}

void HeroHealthRegen::Start() {
  // Bonuses written to these fields before Start are overwritten here.
  Percent = 0;
  Flat = 0;
  TickRateSecs = 1;
  if (!Owner && gameObject()) Owner = gameObject()->GetComponent<HeroVisual>();
  _onMatchStarted.Keep(this, &HeroHealthRegen::OnMatchStarted);
  _onBattleCompleted.Keep(this, &HeroHealthRegen::OnBattleCompleted);
}

void HeroHealthRegen::OnDestroy() { Unsubscribe(); }

void HeroHealthRegen::Unsubscribe() {
  _onMatchStarted.Drop();
  _onBattleCompleted.Drop();
}

void HeroHealthRegen::OnMatchStarted(void*, EventMatchStarted&) {
  // A second match start keeps the running loop; another one would heal twice per interval.
  if (_running && _regenCO.running()) return;
  _running = true;
  _regenCO = StartCoroutine(TickLoop(this));
}

void HeroHealthRegen::OnBattleCompleted(void*, EventGauntletBattleCompleted&) {
  if (_regenCO.running()) StopCoroutine(_regenCO);
  _regenCO = engine::RoutineHandle();
  _running = false;
}

engine::Routine HeroHealthRegen::TickLoop(HeroHealthRegen* self) {
  while (true) {
    // The wait comes first, so the first heal lands one interval after the start. The rate is read
    // again on each pass, so a change applies from the next wait.
    co_await engine::Seconds{self->TickRateSecs};
    self->Tick();
  }
}

void HeroHealthRegen::Tick() {
  if (!Owner) return;
  // Percent is a fraction: Flat 5 and Percent 0.03 at 80 max health give 5 + round(2.4) = 7.
  const int base = Flat + static_cast<int>(std::lround(Percent * static_cast<float>(Owner->MaxHealth())));
  const int amount = Calculate::Heal(HealType::Regen, ComboType::None, Owner, Owner, base, nullptr);
  if (amount <= 0) return;
  Owner->Heal(HealType::Regen, amount, Owner->ID(), true);
  EventHeroRegenTick::Trigger(this, EventHeroRegenTick::Next(Owner, amount));
}
