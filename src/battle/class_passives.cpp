/*
 * Runs the passives of a hero. HeroPassive holds up to two, one from the hero's class and one from
 * its passive card; Load makes and starts them, and they end with the battle or with the
 * component. Between OnStart and OnEnd a passive is driven by its own event subscriptions or by a
 * coroutine on the hero. Its effect reaches the battle through the hero's status sheet or hand, a
 * direct heal, the run's gold, or a card logic played on a target found by battle id. What a
 * passive adds to the sheet it must also take back, so OnStart and OnEnd have to be changed
 * together.
 */
#include "battle/class_passives.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "commands/drag_on_target.h"
#include "engine/core/math.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/stat_status_effects.h"

// ---- holder ----

HeroPassive::HeroPassive() = default;
HeroPassive::~HeroPassive() = default;

void HeroPassive::Awake() {
  // Kept for later calls. Load and GetBonusHealthAmount look the hero up themselves if they run
  // before this.
  _owner = GetComponent<HeroVisual>();
  _onBattleStarted.Keep(this, &HeroPassive::OnBattleStarted);
  _onBattleEnded.Keep(this, &HeroPassive::OnBattleEnded);
}

void HeroPassive::OnDestroy() {
  _onBattleStarted.Drop();
  _onBattleEnded.Drop();
  // Ending with no passive held is the normal case and has nothing to undo; a passive that fails
  // to end is said, and the hero goes all the same.
  try {
    End();
  } catch (const std::exception& e) {
    GameLog::Error("HeroPassive - the passive of " + gameObject()->name +
                   " could not end as its hero went: " + e.what());
  }
}

// Starts nothing: the passives are started by Load.
void HeroPassive::OnBattleStarted(void*, EventBattleStarted&) {}

// May be called again: a passive already made is kept and an active one is not restarted, so a
// later call only fills in what was missing, such as a passive card the hero did not have before.
void HeroPassive::Load() {
  HeroVisual* owner = _owner ? _owner : GetComponent<HeroVisual>();
  if (!owner || !owner->heroAsset) return;
  // Only assets of type Hero get a class passive. For a class without one the pointer stays null.
  if (!_classPassive && owner->heroAsset->Type == HeroType::Hero) _classPassive = ForClass(owner->heroAsset->Class);
  if (!_passive)
    if (auto card = owner->PassiveCard()) _passive = ForCard(card->ID);
  // The class passive starts before the card's. A passive whose End has cleared its activated
  // state is started again here, as the same object with the fields it still holds.
  for (IHeroPassive* p : {_classPassive.get(), _passive.get()})
    if (p && !p->Activated()) p->Start(owner);
}

namespace {
template <class T>
std::unique_ptr<IHeroPassive> Make() {
  // One instance of this function per class gives the table below plain function pointers to
  // store.
  return std::make_unique<T>();
}

// The passive each passive card names: the cards the card passives play, and the cards the
// content ships as the face of a passive that plays none.
struct CardPassive {
  const char* cardID;
  std::unique_ptr<IHeroPassive> (*make)();
};
// One row for each passive card, searched from the top. PassiveCardIDs lists the ids in this
// order, and a card without a row gets null from ForCard.
const CardPassive kCardPassives[] = {
    {WayOfTheThunderPassive::CARD_ID, &Make<WayOfTheThunderPassive>},
    {SharingIsCaringPassive::CARD_ID, &Make<SharingIsCaringPassive>},
    {SoulScavengerPassive::CARD_ID, &Make<SoulScavengerPassive>},
    {ToxicMiasmaPassive::CARD_ID, &Make<ToxicMiasmaPassive>},
    {LivingFlamePassive::CARD_ID, &Make<LivingFlamePassive>},
    {VodooAuraPassive::CARD_ID, &Make<VodooAuraPassive>},
    {MecharmorPassive::CARD_ID, &Make<MecharmorPassive>},
    {BearzerkerPassive::CARD_ID, &Make<BearzerkerPassive>},
    {RunicShellPassive::CARD_ID, &Make<RunicShellPassive>},
    {FrozenArmorPassive::CARD_ID, &Make<FrozenArmorPassive>},
    {SuperchargedPassive::CARD_ID, &Make<SuperchargedPassive>},
    {MasterCrafterPassive::CARD_ID, &Make<MasterCrafterPassive>},
    {SurvivalistPassive::CARD_ID, &Make<SurvivalistPassive>},
    {IndomitableWillPassive::CARD_ID, &Make<IndomitableWillPassive>},
    {VozivusBlessingPassive::CARD_ID, &Make<VozivusBlessingPassive>},
    {SanseasBlessingPassive::CARD_ID, &Make<SanseasBlessingPassive>},
    {LightechSuitPassive::CARD_ID, &Make<LightechSuitPassive>},
};

// The result points into the static table, so it stays valid and nobody has to free it.
const CardPassive* FindCardPassive(const std::string& cardID) {
  for (const CardPassive& c : kCardPassives)
    if (cardID == c.cardID) return &c;
  return nullptr;
}
}  // namespace

std::unique_ptr<IHeroPassive> HeroPassive::ForCard(const std::string& cardID) {
  const CardPassive* c = FindCardPassive(cardID);
  // Each call makes a new passive that is not started yet; the caller owns it and Load starts it.
  return c ? c->make() : nullptr;
}

// Answers from the table alone, without making a passive.
bool HeroPassive::NamesPassive(const std::string& cardID) { return FindCardPassive(cardID) != nullptr; }

std::vector<std::string> HeroPassive::PassiveCardIDs() {
  std::vector<std::string> ids;
  for (const CardPassive& c : kCardPassives) ids.push_back(c.cardID);
  return ids;
}

std::unique_ptr<IHeroPassive> HeroPassive::ForClass(HeroClass heroClass) {
  switch (heroClass) {
    case HeroClass::Mercenary: return std::make_unique<ClassPassiveMercenary>();
    case HeroClass::Marksman: return std::make_unique<ClassPassiveMarksman>();
    case HeroClass::Mage: return std::make_unique<ClassPassiveMage>();
    case HeroClass::Assassin: return std::make_unique<ClassPassiveAssasin>();
    default: return nullptr;
  }
}
void HeroPassive::OnBattleEnded(void*, EventBattleEnded&) {
  // Asks Activated first, because some OnEnd bodies subtract from the hero's sheet without
  // checking that their bonus was added.
  for (IHeroPassive* p : {_classPassive.get(), _passive.get()})
    if (p && p->Activated()) p->End();
}

void HeroPassive::End() {
  if (_classPassive) _classPassive->End();
  if (_passive) _passive->End();
}

int HeroPassive::GetBonusHealthAmount() const {
  HeroVisual* owner = _owner ? _owner : GetComponent<HeroVisual>();
  return owner && owner->heroAsset ? BonusHealthFor(*owner->heroAsset) : 0;
}

int HeroPassive::BonusHealthFor(const HeroAsset& asset) {
  // Only monsters have this bonus; heroes of other types get 0.
  if (asset.Type != HeroType::Monster) return 0;
  std::shared_ptr<MonsterActBonusesAsset> table;
  // The monster's own difficulty picks the table; the run's act and progress then pick the amount
  // within it.
  switch (asset.HeroDifficulty) {
    case HeroDifficulty::Easy: table = MonsterActBonusesAsset::Easy(); break;
    case HeroDifficulty::Normal: table = MonsterActBonusesAsset::Normal(); break;
    case HeroDifficulty::Difficult: table = MonsterActBonusesAsset::Difficult(); break;
    case HeroDifficulty::Hardcore: table = MonsterActBonusesAsset::Hardcore(); break;
    default: return 0;
  }
  // A missing table is logged by the asset loader; the monster then plays without the bonus.
  if (!table) return 0;
  // The act the run is in and how far through it the run is (0..1).
  const ActID act = BattleRunHooks::Current().CurrentAct();
  const float percent = BattleRunHooks::Current().ActTurnPercent();
  return table->HP(act, percent);
}

// ---- shared passive behaviour ----

void BasicHeroPassive::Start(HeroVisual* owner) {
  // A second Start is ignored, so OnStart cannot add its bonus or start its coroutine twice.
  if (_activated) return;
  // Set before OnStart, whose overrides read the owner to reach its sheet or to start a coroutine
  // on it.
  _owner = owner;
  _activated = true;
  OnStart();
}

void BasicHeroPassive::End() {
  // Runs while _owner is still set, since the overrides need the hero to undo their changes.
  OnEnd();
  _activated = false;
}

// False while no owner is set, so a handler that asks this first may use _owner without a null
// test.
bool BasicHeroPassive::OwnerIsLocal() const { return _owner && _owner->IsPlayer(); }

std::shared_ptr<CardLogic> BasicHeroPassive::MakeCard(const std::string& cardID) {
  if (!_owner) return nullptr;
  return CardLogic::Create(cardID, _owner->Owner(), _owner, -1);
}

CardLogic* BasicHeroPassive::CardOnce(const std::string& cardID) {
  // Made at the first use and kept for later effects; a null result is tried again at the next
  // call. The id counts only while no card is held, so a passive must pass the same one each time.
  // Passives that call MakeCard directly play a new card at every trigger.
  if (!_card) _card = MakeCard(cardID);
  return _card.get();
}

void BasicHeroPassive::Apply(CardLogic* card, int targetID) {
  // Callers pass the id of a target that may be missing; 0 means there is none.
  if (!card || targetID == 0) return;
  // A target that has left the battle takes nothing.
  ICharacter* target = IDHolder::FindICharacter(targetID);
  if (!target) return;
  card->ActivateEffect1(_owner, target, false);
}

// ---- sheet passives ----

void BloodThirstPassive::OnStart() {
  // Adds to the current percentage instead of setting it, so lifesteal from other sources stays
  // and OnEnd can take off just this share.
  if (HeroStatus* s = _owner ? _owner->Effects() : nullptr)
    s->SetLifestealPercent(s->LifestealPercent() + LIFESTEAL_BONUS);
}

void BloodThirstPassive::OnEnd() {
  if (HeroStatus* s = _owner ? _owner->Effects() : nullptr)
    s->SetLifestealPercent(s->LifestealPercent() - LIFESTEAL_BONUS);
}

void QuickdrawPassive::OnStart() {
  if (HeroStatus* s = _owner ? _owner->Effects() : nullptr) s->Set(HeroEffects::Quickdraw);
}

void QuickdrawPassive::OnEnd() {
  if (HeroStatus* s = _owner ? _owner->Effects() : nullptr) s->Unset(HeroEffects::Quickdraw);
}

// ---- card-played passives ----

void MecharmorPassive::OnStart() { _onCardPlayed.Keep(this, &MecharmorPassive::OnCardPlayed); }
void MecharmorPassive::OnEnd() { _onCardPlayed.Drop(); }

void MecharmorPassive::OnCardPlayed(void*, EventCardPlayed& e) {
  if (!OwnerIsLocal()) return;
  // Any card the owner casts counts, whatever its target; the effect lands on the owner itself.
  if (e.Caster != static_cast<ICharacter*>(_owner)) return;
  Apply(CardOnce(CARD_ID), _owner->ID());
}

void BearzerkerPassive::OnStart() { _onCardPlayed.Keep(this, &BearzerkerPassive::OnCardPlayed); }
void BearzerkerPassive::OnEnd() { _onCardPlayed.Drop(); }

void BearzerkerPassive::OnCardPlayed(void*, EventCardPlayed& e) {
  if (!OwnerIsLocal()) return;
  // The effect lands on the played card's target, so a card without one triggers nothing.
  if (e.Caster != static_cast<ICharacter*>(_owner) || !e.Target) return;
  // Targets of the owner's own side are passed over.
  if (e.Target->Owner() == _owner->Owner()) return;
  Apply(CardOnce(CARD_ID), IdOf(e.Target));
}

void RunicShellPassive::OnStart() { _onCardPlayed.Keep(this, &RunicShellPassive::OnCardPlayed); }
void RunicShellPassive::OnEnd() { _onCardPlayed.Drop(); }

void RunicShellPassive::OnCardPlayed(void*, EventCardPlayed& e) {
  if (!OwnerIsLocal()) return;
  if (e.Caster != static_cast<ICharacter*>(_owner)) return;
  // A new card for each trigger, where the two passives above keep one.
  auto card = MakeCard(CARD_ID);
  Apply(card.get(), _owner->ID());
}

// ---- combo-opened passives ----

void ComboOpenedPassive::OnStart() { _onComboOpened.Keep(this, &ComboOpenedPassive::OnComboOpened); }
void ComboOpenedPassive::OnEnd() { _onComboOpened.Drop(); }

// Answers a combo opened on the owner. _aim then sends the card's effect either to the owner or
// back to the combo's source.
void ComboOpenedPassive::OnComboOpened(void*, EventComboOpened& e) {
  if (!OwnerIsLocal()) return;
  if (e.Target != static_cast<ICharacter*>(_owner) || !e.Source) return;
  engine::GameObject* go = e.Source->gameObject();
  // A source is ignored if its object's tag contains this word anywhere; a source without an
  // object is let through.
  if (go && go->tag.find("Bottom") != std::string::npos) return;
  if (_logLine) GameLog::Normal(_logLine);
  auto card = MakeCard(_cardID);
  Apply(card.get(), _aim == Aim::Owner ? _owner->ID() : IdOf(e.Source));
}

// ---- head collector ----

void HeadCollectorPassive::OnStart() {
  _onHeroDied.Keep(this, &HeadCollectorPassive::OnHeroDied);
  _onHeroRevive.Keep(this, &HeadCollectorPassive::OnHeroRevive);
}

void HeadCollectorPassive::OnEnd() {
  // Takes off one share for each head still counted: with three heads, three times the step that
  // OnHeroDied added.
  if (HeroStatus* s = _owner ? _owner->Effects() : nullptr)
    s->RespawnReductionPercent -= static_cast<float>(_headCount) * RESPAWN_REDUCTION_PER_HEAD;
  _onHeroDied.Drop();
  _onHeroRevive.Drop();
}

void HeadCollectorPassive::OnHeroDied(void*, EventHeroDied& e) {
  // A death on the other side counts whoever caused it; the killer is not asked.
  if (!_owner || !e.HeroKilled || e.HeroKilled->Owner() == _owner->Owner()) return;
  // The count is the record of how much has to come off the sheet again, so it must grow with each
  // share added.
  ++_headCount;
  if (HeroStatus* s = _owner->Effects()) s->RespawnReductionPercent += RESPAWN_REDUCTION_PER_HEAD;
}

void HeadCollectorPassive::OnHeroRevive(void*, EventHeroRevive& e) {
  if (!_owner || e.Revived != _owner) return;
  // The shorter respawn lasts until the owner is back; then the shares of all heads come off in
  // one step.
  if (HeroStatus* s = _owner->Effects())
    s->RespawnReductionPercent -= static_cast<float>(_headCount) * RESPAWN_REDUCTION_PER_HEAD;
  // Cleared only after the subtraction that needs it, so OnEnd later takes back just the heads
  // collected since.
  _headCount = 0;
}

// ---- move passives ----

MoveSlotPassive::~MoveSlotPassive() { StopSequences(); }

void MoveSlotPassive::OnStart() { _onHeroMoved.Keep(this, &MoveSlotPassive::OnHeroMoved); }

void MoveSlotPassive::OnEnd() {
  _onHeroMoved.Drop();
  StopSequences();
}

// The sequences run on the hero and could outlive this passive. One still waiting would wake up
// and read members that are gone, so the destructor stops them too.
void MoveSlotPassive::StopSequences() {
  for (auto& h : _sequences) h.Stop();
  _sequences.clear();
}

void MoveSlotPassive::OnHeroMoved(void*, EventHeroMoved& e) {
  if (!OwnerIsLocal()) return;
  // Finished handles are cleared at each move, so the list does not grow with the number of moves
  // in a battle.
  std::erase_if(_sequences, [](const engine::RoutineHandle& h) { return !h.running(); });
  // A move by any hero starts a wait here; HealPrevSlot sorts out the other heroes' moves
  // afterwards.
  _sequences.push_back(_owner->StartCoroutine(HealPrevSlot(e.MovingHero, e.PrevSlot)));
}

// The mover and the slot come as Refs because either may be destroyed during the delay, and a Ref
// then reads null.
engine::Routine MoveSlotPassive::HealPrevSlot(engine::Ref<HeroVisual> mover, engine::Ref<BoardSlot> prevSlot) {
  co_await engine::Seconds{DELAY_SECS};
  // Ends the sequence for another hero's move, and for a mover that was destroyed during the wait.
  if (mover.get() != _owner) co_return;
  // Whoever stands in the slot the hero left, by now.
  ICharacter* there = prevSlot ? prevSlot->Character() : nullptr;
  ApplyTo(_cardID, IdOf(there));
}

void MoveSlotPassive::ApplyTo(const std::string& cardID, int targetID) {
  // Tested before a card is made, so an empty slot costs none.
  if (targetID == 0) return;
  auto card = MakeCard(cardID);
  Apply(card.get(), targetID);
}

void SharingIsCaringPassive::Activate(const std::string& cardID, int targetID, bool) {
  if (targetID == 0) return;
  auto card = MakeCard(cardID);
  Apply(card.get(), targetID);
}

// ---- hidden technique ----

HiddenTechniquePassive::~HiddenTechniquePassive() { _timerCO.Stop(); }

void HiddenTechniquePassive::OnStart() {
  _onComboOpened.Keep(this, &HiddenTechniquePassive::OnComboOpened);
  _onCardAddedToHand.Keep(this, &HiddenTechniquePassive::OnCardAddedToHand);
  _onHeroDied.Keep(this, &HiddenTechniquePassive::OnHeroDied);
}

void HiddenTechniquePassive::OnEnd() {
  _onComboOpened.Drop();
  _onCardAddedToHand.Drop();
  _onHeroDied.Drop();
}

void HiddenTechniquePassive::OnComboOpened(void*, EventComboOpened& e) {
  // One timer at a time: a combo opened while it runs neither restarts nor lengthens it.
  if (!_owner || e.Target != static_cast<ICharacter*>(_owner) || _timerCO.running()) return;
  _timerCO = _owner->StartCoroutine(Timer());
}

engine::Routine HiddenTechniquePassive::Timer() {
  GameLog::Normal("hidden tech active");
  // Tells OnCardAddedToHand to discount cards that arrive from now on; the call below covers the
  // cards already in the hand.
  _effectRunning = true;
  if (_owner->handVis) _owner->handVis->ReduceAPCost(1);
  float elapsed = 0;
  // The test comes before each half-second wait, so it passes for 0, 0.5 and so on up to 6.0. That
  // makes 13 waits, 6.5 seconds in all.
  while (elapsed <= 6.0f) {
    elapsed += 0.5f;
    co_await engine::Seconds{0.5f};
  }
  _effectRunning = false;
  if (_owner->handVis) _owner->handVis->ResetAPCost();
  // The routine lets go of its own handle as it finishes, so the next combo can start a new timer.
  _timerCO = engine::RoutineHandle();
  GameLog::Normal("hidden tech expired");
}

void HiddenTechniquePassive::OnCardAddedToHand(void*, EventCardAddedToHand& e) {
  // Only the new card: the cards already in the hand have their discount.
  if (!_effectRunning || e.Hero != _owner || !e.Card) return;
  // Takes off the same 1 that ReduceAPCost took from the rest of the hand.
  e.Card->SetCurrentAPCost(e.Card->CurrentAPCost() - 1);
}

void HiddenTechniquePassive::OnHeroDied(void*, EventHeroDied& e) {
  if (!_owner || e.HeroKilled != _owner) return;
  // The owner's death ends the effect early. A stopped routine does not reach its last lines, so
  // their clean-up is repeated below.
  _timerCO.Stop();
  _timerCO = engine::RoutineHandle();
  // Remembered before the flag is cleared, since the hand's costs are reset only if the discount
  // was in force.
  const bool wasRunning = _effectRunning;
  _effectRunning = false;
  if (HeroStatus* s = _owner->Effects()) s->Unset(HeroEffects::ReducedAPCost);
  if (wasRunning && _owner->handVis) _owner->handVis->ResetAPCost();
}

// ---- survivalist ----

SurvivalistPassive::~SurvivalistPassive() { _watch.Stop(); }

void SurvivalistPassive::OnStart() {
  if (_owner) _watch = _owner->StartCoroutine(Watch());
}

// Only asks the watch to stop. It reads the flag after its current wait, while the destructor
// stops it at once.
void SurvivalistPassive::OnEnd() { _end = true; }

engine::Routine SurvivalistPassive::Watch() {
  while (true) {
    HeroStatus* s = _owner->Effects();
    const bool overgrowth = s && s->Has(HeroEffects::Overgrowth);
    const int health = _owner->Health();
    const int threshold = engine::Mathf::RoundToInt(static_cast<float>(_owner->MaxHealth()) * HEALTH_THRESHOLD);
    // A hero that already has Overgrowth gets nothing more, and neither does a dead one at 0
    // health. Health exactly at the threshold counts as low.
    if (!overgrowth && health > 0 && health <= threshold) Apply(CardOnce(CARD_ID), _owner->ID());
    co_await engine::Seconds{WATCH_SECS};
    if (_end || !OwnerIsLocal()) co_return;
  }
}

// ---- rule-flag passives ----

void FlagPassive::OnStart() {
  HeroStatus* s = _owner ? _owner->Effects() : nullptr;
  if (!s) return;
  s->Set(_flag);
  // Records that this passive did set the flag. If there was no sheet at the start, OnEnd leaves
  // the flag alone.
  _set = true;
}

void FlagPassive::OnEnd() {
  if (!_set) return;
  // Cleared first, so a second OnEnd does nothing and cannot unset a flag that someone else has
  // set since.
  _set = false;
  if (HeroStatus* s = _owner ? _owner->Effects() : nullptr) s->Unset(_flag);
}

ColdBloodedPassive::ColdBloodedPassive() : FlagPassive(HeroEffects::ReducedDamageFromMinions) {}
IndomitableWillPassive::IndomitableWillPassive() : FlagPassive(HeroEffects::IndomitableWill) {}
LightechSuitPassive::LightechSuitPassive() : FlagPassive(HeroEffects::LightechSuit) {}

void SanseasBlessingPassive::OnStart() {
  HeroStatus* s = _owner ? _owner->Effects() : nullptr;
  if (!s) return;
  s->RespawnReductionPercent += RESPAWN_REDUCTION;
  // The same guard as in FlagPassive. Here it keeps a repeated OnEnd from subtracting the
  // reduction twice.
  _added = true;
}

void SanseasBlessingPassive::OnEnd() {
  if (!_added) return;
  _added = false;
  if (HeroStatus* s = _owner ? _owner->Effects() : nullptr) s->RespawnReductionPercent -= RESPAWN_REDUCTION;
}

// ---- heal passives ----

namespace {

// The owner healed by its passive, with the floating health number at the owner.
void PassiveHeal(HeroVisual* owner, HealType type, int amount) {
  DamageEffects::CreateHealthEffect(owner->transform()->position(), amount, false, false, false, false);
  // The owner is named as its own healer, which VozivusBlessingPassive relies on to pass over such
  // heals.
  owner->Heal(type, amount, owner->ID(), true);
}

}  // namespace

WayOfTheMountainPassive::~WayOfTheMountainPassive() { _healTick.Stop(); }

void WayOfTheMountainPassive::OnStart() {
  _onDamaged.Keep(this, &WayOfTheMountainPassive::OnDamaged);
  if (_owner) _healTick = _owner->StartCoroutine(HealTick());
}

void WayOfTheMountainPassive::OnEnd() {
  _onDamaged.Drop();
  // The tick runs on the hero, so dropping the subscription alone would let it go on healing.
  _healTick.Stop();
  _healTick = engine::RoutineHandle();
}

void WayOfTheMountainPassive::OnDamaged(void*, EventDamage& e) {
  if (!_owner || IdOf(e.Target) != _owner->ID()) return;
  _canHeal = false;
  // Every hit on the owner starts the full wait again, however small the damage.
  _timeTillHeal = SECONDS_TO_WAIT_AFTER_DAMAGE;
}

engine::Routine WayOfTheMountainPassive::HealTick() {
  while (true) {
    co_await engine::Seconds{1.0f};
    // Two countdowns lose 1 each second: this one since the last hit, the next one since the last
    // heal. With a wait of 5, the fifth tick after a hit brings this to 0 and allows healing
    // again. Both may run below zero, since the tests only ask whether they are low enough.
    --_timeTillHeal;
    --_healTIme;
    if (_timeTillHeal < 1) _canHeal = true;
    // The heal countdown runs on while a hit blocks healing, so a heal that came due in the
    // meantime follows in the same tick that ends the block.
    if (_healTIme <= 0 && _canHeal) {
      PassiveHeal(_owner, HealType::Direct,
                  engine::Mathf::RoundToInt(static_cast<float>(_owner->MaxHealth()) * PERCENT_HP_TO_HEAL));
      // Restarted only after a heal, so the pause between heals is counted from the last one
      // given.
      _healTIme = HEAL_TICK_SECONDS;
    }
  }
}

void NecroticBondPassive::OnStart() { _onDamage.Keep(this, &NecroticBondPassive::OnDamage); }
void NecroticBondPassive::OnEnd() { _onDamage.Drop(); }

void NecroticBondPassive::OnDamage(void*, EventDamage& e) {
  // An exception would otherwise pass up through the event into the code that raised it, so a
  // failed heal is only logged.
  try {
    const int sourceID = IdOf(e.Source);
    // The source is looked up again by its id. Without a source, or with one that is not a minion,
    // the result is null.
    auto* minion = dynamic_cast<Minion*>(sourceID != 0 ? IDHolder::FindICharacter(sourceID) : nullptr);
    if (!minion || !_owner || minion->HeroOwner != _owner) return;
    // Half the hit, rounded to whole health: 8 damage heals the owner for 4.
    PassiveHeal(_owner, HealType::Artifact, engine::Mathf::RoundToInt(0.5f * static_cast<float>(e.Amount())));
  } catch (const std::exception& ex) {
    GameLog::Error(std::string("NecroticBondPassive - the heal from a minion's hit failed: ") + ex.what());
  }
}

void VozivusBlessingPassive::OnStart() { _onHealing.Keep(this, &VozivusBlessingPassive::OnHealing); }
void VozivusBlessingPassive::OnEnd() { _onHealing.Drop(); }

void VozivusBlessingPassive::OnHealing(void*, EventHealed& e) {
  // Heals on the owner itself are passed over, those from PassiveHeal among them, so this passive
  // cannot feed on the healing it causes.
  if (!_owner || e.SourceID != _owner->ID() || IdOf(e.Target) == _owner->ID()) return;
  // A tenth of the heal, rounded: 34 gives 3, and a heal of 4 gives 0.
  PassiveHeal(_owner, HealType::Artifact, engine::Mathf::RoundToInt(0.1f * static_cast<float>(e.Amount)));
}

// ---- card passives ----

void WayOfTheThunderPassive::OnStart() { _onHeroMoved.Keep(this, &WayOfTheThunderPassive::OnHeroMoved); }
void WayOfTheThunderPassive::OnEnd() { _onHeroMoved.Drop(); }

void WayOfTheThunderPassive::OnHeroMoved(void*, EventHeroMoved& e) {
  // Only the owner's own move counts, and the effect follows at once, without the delay of
  // MoveSlotPassive.
  if (!_owner || IdOf(e.MovingHero) != _owner->ID()) return;
  Apply(CardOnce(CARD_ID), _owner->ID());
}

void SoulScavengerPassive::OnStart() { _onHeroKilled.Keep(this, &SoulScavengerPassive::OnHeroKilled); }
void SoulScavengerPassive::OnEnd() { _onHeroKilled.Drop(); }

void SoulScavengerPassive::OnHeroKilled(void*, EventDeathBlow& e) {
  // The owner must have struck the death blow; the effect then lands on the owner, not on the
  // victim.
  if (!_owner || IdOf(e.KilledBy) != _owner->ID() || !OwnerIsLocal()) return;
  auto card = MakeCard(CARD_ID);
  Apply(card.get(), _owner->ID());
}

// ---- passives without effect ----

void WarPaintPassive::Start(HeroVisual*) { _activated = true; }

// ---- class passives ----

void KillPassive::OnStart() {
  _onHeroKilled.Keep(this, &KillPassive::OnHeroKilled);
  _onMinionKilled.Keep(this, &KillPassive::OnMinionKilled);
}

void KillPassive::OnEnd() {
  _onHeroKilled.Drop();
  _onMinionKilled.Drop();
}

void KillPassive::OnHeroKilled(void*, EventHeroDied& e) {
  // Passes on the victim's id so that a subclass can tell one hero from another. Minion kills are
  // passed on without one.
  if (_owner && e.HeroKilled && e.KilledByID == _owner->ID()) KilledHero(e.HeroKilled->ID());
}

void KillPassive::OnMinionKilled(void*, EventSummonDied& e) {
  if (_owner && e.KilledByID == _owner->ID()) KilledMinion();
}

void ClassPassiveMercenary::OnStart() {
  // Emptied at every start, so each hero can bring gold again the next time the passive runs.
  _killed.clear();
  KillPassive::OnStart();
}

void ClassPassiveMercenary::KilledHero(int heroID) {
  // Pays once for each hero id: a hero that is revived and killed again brings nothing more.
  if (std::find(_killed.begin(), _killed.end(), heroID) != _killed.end()) return;
  _killed.push_back(heroID);
  BattleRunHooks::Current().AddBattleGold(HERO_GOLD);
}

// Every minion kill pays; no list is kept for these.
void ClassPassiveMercenary::KilledMinion() { BattleRunHooks::Current().AddBattleGold(MINION_GOLD); }

void ClassPassiveAssasin::PowerUp() {
  BaseStatusEffect::Add<StatusEffect_Power>(_owner->ID(), _owner->ID(), 20, 1, 0, true);
}

void ClassPassiveMarksman::OnStart() { _onCardPlayed.Keep(this, &ClassPassiveMarksman::OnCardPlayed); }
void ClassPassiveMarksman::OnEnd() { _onCardPlayed.Drop(); }

void ClassPassiveMarksman::OnCardPlayed(void*, EventCardPlayed& e) {
  if (!_owner || !e.Card || IdOf(e.Caster) != _owner->ID()) return;
  // The cost as it stands when the card is played, discounts such as HiddenTechniquePassive's
  // included. Each card overwrites the one before.
  _lastAPCost = e.Card->CurrentAPCost();
}

void ClassPassiveMage::OnStart() { _onStartDrag.Keep(this, &ClassPassiveMage::OnStartDrag); }
void ClassPassiveMage::OnEnd() { _onStartDrag.Drop(); }

void ClassPassiveMage::OnStartDrag(void*, EventCardStartDrag& e) {
  HeroStatus* s = _owner ? _owner->Effects() : nullptr;
  if (!s) return;
  const bool mine = e.Card && e.Card->Owner() == _owner;
  // Written at every drag, so it also clears an earlier yes: dragging an own card at 10 of 10
  // energy sets it, while the same drag at 9 of 10, or a drag of another hero's card, turns it
  // off.
  s->ApplyMageExtraDamage = mine && _owner->Energy() >= _owner->MaxEnergy();
}
