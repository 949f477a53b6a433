/*
 * Checks how a card is created, priced, registered and activated, using effect classes that write
 * down their calls instead of changing a battle. The fixture sets up the sides, empties the id
 * factory and the card registry, and registers the recording effects under the names the sample
 * asset uses. The tests then compare the recorded calls, the cost and combo events, the log and
 * the registry with what they expect. Creating a card already loads its effects and raises a cost
 * event, so tests of later steps clear the lists first.
 */
#include "battle/card_logic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/id_factory.h"
#include "battle_test_support.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/types/combat_types.h"
#include "support/battle_fakes.h"

namespace {

// Every call an effect object receives, in order.
struct EffectCall {
  std::string effect;
  std::string kind;  // "load", "activate", "trap"
  int amount1 = 0, amount2 = 0, amount3 = 0;
  ICharacter* target = nullptr;
  ICharacter* caster = nullptr;
  CardLogic* card = nullptr;
  AffectedTargets affected{};
  ComboType combo{};
  bool flag = false;  // selfCast for a load, isCrit for an activation
  bool thirdEffect = false;
  AbilityEffects* carried2 = nullptr;
  AbilityEffects* carried3 = nullptr;
};
// Shared by the whole file because a card makes its effects by class name, which leaves a test no
// chance to hand them a list of its own. SetUp empties it.
std::vector<EffectCall> calls;

class RecordingEffect : public AbilityEffects {
 public:
  // The base Load still runs, and before the recording. The record takes the effect's own Name and
  // not the argument, so the slot test checks the name the effect holds.
  void Load(const std::string& name, int a1, int a2, int a3, ::CardLogic* card, ::AffectedTargets t, ::ComboType combo,
            bool selfCast) override {
    AbilityEffects::Load(name, a1, a2, a3, card, t, combo, selfCast);
    calls.push_back({Name, "load", a1, a2, a3, nullptr, nullptr, card, t, combo, selfCast});
  }
  // Leaves the base class out, so an activation has no result besides its record.
  void ActivateEffect(int a1, int a2, int a3, ICharacter* target, ICharacter* caster, bool isCrit, ::CardLogic* card,
                      ::AffectedTargets t, ::ComboType combo, bool third) override {
    calls.push_back({Name, "activate", a1, a2, a3, target, caster, card, t, combo, isCrit, third});
  }
  // This form brings four amounts for three fields, so the last two are packed into one number: 31
  // and 32 become 31 * 1000 + 32 = 31032. They can be told apart as long as the second is from 0
  // to 999.
  void ActivateEffect(ICharacter* target, ICharacter* caster, AbilityEffects* e2, int e2a1, int e2a2,
                      AbilityEffects* e3, int e3a1, int e3a2, ::CardLogic* card) override {
    EffectCall c{Name, "trap", e2a1, e2a2, e3a1 * 1000 + e3a2, target, caster, card};
    c.carried2 = e2;
    c.carried3 = e3;
    calls.push_back(c);
  }
};
// Adds no behaviour; it is a second registered name, and a subclass that shows whether an ability
// lookup matches derived classes.
class OtherEffect : public RecordingEffect {};

// Made-up addresses, 0x1000 for the caster and 0x2000 for the target, with no object behind them.
// They may be passed along and compared but never dereferenced, so a test that needs a character's
// state can't use them.
ICharacter* Character(int n) { return reinterpret_cast<ICharacter*>(static_cast<uintptr_t>(0x1000 * n)); }
ICharacter* const kCaster = Character(1);
ICharacter* const kTarget = Character(2);

class CardLogicTest : public battletest::AppTest {
 protected:
  test_support::BattleSides sides;  // a battle: its manager, the local side 3
  Player* local = nullptr;
  // Both cost events write into one list, which lets a test check their order relative to each
  // other. The handlers read the cost from the card while the event is being raised, so an entry
  // also shows that the new cost was already set.
  std::vector<std::string> costEvents;
  EventHandler<EventCardAPCostChanged> onChanged{[this](void*, EventCardAPCostChanged& r) {
    costEvents.push_back("changed " + std::to_string(r.Card->CurrentAPCost()));
  }};
  EventHandler<EventAPCostReset> onReset{
      [this](void*, EventAPCostReset& r) { costEvents.push_back("reset " + std::to_string(r.Card->CurrentAPCost())); }};
  std::vector<ICharacter*> combosLanded;
  EventHandler<EventComboLanded> onCombo{[this](void*, EventComboLanded& r) { combosLanded.push_back(r.Character); }};

  void SetUp() override {
    AppTest::SetUp();
    calls.clear();
    // Ids are counted on from the last one handed out, so without this the expected 600000 would
    // depend on which tests ran earlier.
    IDFactory::Clear();
    CardLogic::Clear();
    sides.MakeSides();
    local = sides.local;
    // Has to happen before a card is created, since creation looks the asset's script names up in
    // this table.
    AbilityEffectsRegistry::Register<RecordingEffect>("RecordingEffect");
    AbilityEffectsRegistry::Register<OtherEffect>("OtherEffect");
    EventCardAPCostChanged::Subcribe(onChanged);
    EventAPCostReset::Subcribe(onReset);
    EventComboLanded::Subcribe(onCombo);
  }
  void TearDown() override {
    CardLogic::Clear();
    sides.ClearSides();
    AppTest::TearDown();
  }

  // A card with three filled slots whose values tell the slots apart.
  static std::shared_ptr<CardAsset> Asset(int apCost = 2) {
    auto a = std::make_shared<CardAsset>();
    a->name = "Fireball";
    a->ID = "card-fireball";
    a->APCost = apCost;
    a->CastTurn = CastTurn::Medium;
    a->AbilityScriptName = "RecordingEffect";
    // The tens digit is the slot and the ones digit the amount's place in it, so 23 is the third
    // amount of slot 2. A mixed-up slot or order shows in the number itself.
    a->specialAbilityAmount = 11, a->specialAbilityAmount2 = 12, a->specialAbilityAmount3 = 13;
    a->affectedTargets = AffectedTargets::AOE;
    a->AbilityScriptName_Second = "OtherEffect";
    a->specialAbilityAmount_Second = 21, a->specialAbilityAmount2_Second = 22, a->specialAbilityAmount3_Second = 23;
    a->affectedTargets_Second = AffectedTargets::InALine;
    // Set on slot 2 alone, so self-casting can be told from the other slots' normal targeting.
    a->selfCast_Second = true;
    a->AbilityScriptName_Third = "RecordingEffect";
    a->specialAbilityAmount_Third = 31, a->specialAbilityAmount2_Third = 32, a->specialAbilityAmount3_Third = 33;
    a->affectedTargets_Third = AffectedTargets::All;
    a->comboEffect = ComboType::Void;
    return a;
  }
};

// An id of -1 asks for the next one in the side's block, here 600000 and then 600001, while a
// given id such as 42 is used as it stands.
TEST_F(CardLogicTest, NewCardTakesItsIdFromTheSidesBlockAndItsCostFromTheAsset) {
  auto first = CardLogic::Create(Asset(2), local, nullptr, -1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ID, 600000);
  EXPECT_EQ(first->CurrentAPCost(), 2);
  EXPECT_EQ(first->CastTurn, CastTurn::Medium);
  // Creation raises exactly one cost event. The check stands before the next Create, which would
  // add another.
  EXPECT_EQ(costEvents, std::vector<std::string>{"changed 2"});

  auto second = CardLogic::Create(Asset(), local, nullptr, -1);
  auto given = CardLogic::Create(Asset(), local, nullptr, 42);
  EXPECT_EQ(second->ID, 600001);
  EXPECT_EQ(given->ID, 42);
  EXPECT_EQ(CardLogic::Get(600000), first);
  EXPECT_EQ(CardLogic::Get(42), given);
  EXPECT_TRUE(CardLogic::CardCreated(600001));
  EXPECT_EQ(Errors(), 0);
}

// The asset's cost of 1 is the value to return to. Lowering by -3 stops at 0, and both the daze
// and the reset start from the asset: the daze gives 1 + 2 = 3, where counting from the lowered
// cost would give 2. A reset raises the ordinary change event first and its own event second.
TEST_F(CardLogicTest, CostChangesRaiseTheirRecordsAndNeverGoBelowZero) {
  auto card = CardLogic::Create(Asset(1), local, nullptr, -1);
  costEvents.clear();

  card->SetCurrentAPCost(-3);
  EXPECT_EQ(card->CurrentAPCost(), 0);
  card->SetCurrentAPCost(0);  // unchanged, still raised
  card->DazeAPCost();         // from the asset's cost, not from the lowered one
  EXPECT_EQ(card->CurrentAPCost(), 3);
  card->ResetAPCost();
  EXPECT_EQ(card->CurrentAPCost(), 1);
  EXPECT_EQ(costEvents, (std::vector<std::string>{"changed 0", "changed 0", "changed 3", "changed 1", "reset 1"}));
}

TEST_F(CardLogicTest, NothingIsMadeOutsideABattle) {
  sides.ClearSides();  // the battle is over
  EXPECT_EQ(CardLogic::Create(Asset(), local, nullptr, -1), nullptr);
  EXPECT_EQ(CardLogic::Create("card-fireball", local, nullptr, -1), nullptr);
  EXPECT_FALSE(CardLogic::CardCreated(600000));
  EXPECT_TRUE(costEvents.empty());
  EXPECT_TRUE(calls.empty());
  // Asking for an id is itself the check: had either failed Create taken one, this would return
  // 600001.
  EXPECT_EQ(IDFactory::Next(3), 600000);  // no id was spent
}

TEST_F(CardLogicTest, CreateByIdUsesTheCatalogueAndItsDefaultCard) {
  std::vector<std::pair<std::string, bool>> asked;
  // Stands in for the catalogue: it notes the arguments of each request and answers an unknown id
  // with a card named Default, as a catalogue asked for its default would.
  AssetServices::Get().CardFromID = [&](const std::string& id, bool returnDefault) {
    asked.emplace_back(id, returnDefault);
    auto a = Asset(id == "card-fireball" ? 2 : 0);
    if (id != "card-fireball") a->name = "Default";
    return a;
  };
  auto known = CardLogic::Create("card-fireball", local, nullptr, -1);
  auto unknown = CardLogic::Create("no-such-card", local, nullptr, -1);
  ASSERT_NE(known, nullptr);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(known->CardAsset->name, "Fireball");
  EXPECT_EQ(unknown->CardAsset->name, "Default");
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, bool>>{{"card-fireball", true}, {"no-such-card", true}}));

  // A catalogue that answers nothing at all: logged, no card.
  AssetServices::Get().CardFromID = [](const std::string&, bool) { return std::shared_ptr<CardAsset>(); };
  // The id appears in the one logged error, and the caller gets null, so a result of Create by id
  // has to be checked before use.
  EXPECT_EQ(CardLogic::Create("no-such-card", local, nullptr, -1), nullptr);
  EXPECT_EQ(Errors("no-such-card"), 1);
}

// Two cards are given id 7. Both exist, but the registry keeps the first and logs the clash, so a
// lookup by the twin's id returns the other card.
TEST_F(CardLogicTest, RegistryLookupsAndClear) {
  auto card = CardLogic::Create(Asset(), local, nullptr, 7);
  auto twin = CardLogic::Create(Asset(), local, nullptr, 7);
  ASSERT_NE(twin, nullptr);  // exists, but the id keeps its first card
  EXPECT_EQ(CardLogic::Get(7), card);
  EXPECT_EQ(Errors("Card 7 Fireball"), 1);
  EXPECT_EQ(Errors(), 2);  // the message and the failure

  log.clear();
  // NO_CARD is an expected answer and is passed over quietly, whereas an unknown id is logged as
  // an error.
  EXPECT_EQ(CardLogic::Get(CardLogic::NO_CARD), nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(CardLogic::Get(12345), nullptr);
  EXPECT_EQ(Errors("Card not found: 12345"), 1);

  // The silent look the views use: the same first card, and no log for an unknown id.
  log.clear();
  EXPECT_EQ(CardLogic::Find(7), card.get());
  EXPECT_EQ(CardLogic::Find(12345), nullptr);
  EXPECT_TRUE(log.empty());

  CardLogic::Clear();
  // The count is 1 although two cards were made, because the twin never entered the registry.
  EXPECT_TRUE(Logged("cleared cardlogic count = 1"));
  EXPECT_FALSE(CardLogic::CardCreated(7));
  EXPECT_EQ(CardLogic::Find(7), nullptr);
  EXPECT_EQ(card->ID, 7);  // holders keep their card
}

TEST_F(CardLogicTest, EffectsAreMadeByNameAndLoadedWithTheirSlotsValues) {
  auto card = CardLogic::Create(Asset(), local, nullptr, -1);
  // Stops the test if a load is lacking, since the loop below reads three entries by index.
  ASSERT_EQ(calls.size(), 3u);
  struct Expected {
    const char* effect;
    int a1, a2, a3;
    AffectedTargets affected;
    ComboType combo;
    bool selfCast;
  };
  const Expected expected[] = {
      {"RecordingEffect", 11, 12, 13, AffectedTargets::AOE, ComboType::None, false},
      {"OtherEffect", 21, 22, 23, AffectedTargets::InALine, ComboType::None, true},
      {"RecordingEffect", 31, 32, 33, AffectedTargets::All, ComboType::Void, false},  // slot 3 carries the combo effect
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i + 1));
    const EffectCall& c = calls[i];
    EXPECT_EQ(c.kind, "load");
    EXPECT_EQ(c.effect, expected[i].effect);
    EXPECT_EQ(c.card, card.get());
    EXPECT_EQ((std::vector<int>{c.amount1, c.amount2, c.amount3}),
              (std::vector<int>{expected[i].a1, expected[i].a2, expected[i].a3}));
    EXPECT_EQ(c.affected, expected[i].affected);
    EXPECT_EQ(c.combo, expected[i].combo);
    EXPECT_EQ(c.flag, expected[i].selfCast);
  }

  // Exact class only: the base class finds nothing, and slot 2's subclass is not a RecordingEffect.
  EXPECT_EQ(card->GetAbility<RecordingEffect>(), card->effect.get());
  // Slots 1 and 3 both hold a RecordingEffect, and the lookup above returns the one in slot 1, so
  // the first match wins.
  EXPECT_EQ(card->GetAbility<OtherEffect>(), card->effect2.get());
  EXPECT_EQ(card->GetAbility<AbilityEffects>(), nullptr);
}

// The combo gate: a Combo card's first slot always runs and announces a landed combo inside an
// open one; a third slot whose combo effect is Combo runs only inside an open combo.
TEST_F(CardLogicTest, SlotsRunOnTheirTargetsBehindTheComboGate) {
  struct Case {
    const char* name;
    bool comboFlag;
    ComboType comboEffect;
    bool comboActive;
    int slot;
    bool runs;
    bool landed;
  };
  const Case cases[] = {
      {"combo card, slot 1, in combo", true, ComboType::None, true, 1, true, true},
      {"combo card, slot 1, no combo", true, ComboType::None, false, 1, true, false},
      {"plain card, slot 1, in combo", false, ComboType::None, true, 1, true, false},
      {"combo card, slot 2, in combo", true, ComboType::None, true, 2, true, false},
      {"combo payoff, slot 3, in combo", false, ComboType::Combo, true, 3, true, true},
      {"combo payoff, slot 3, no combo", false, ComboType::Combo, false, 3, false, false},
      {"school slot 3, no combo", false, ComboType::Void, false, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = Asset();
    a->Combo = c.comboFlag;
    a->comboEffect = c.comboEffect;
    // Cards of earlier cases stay registered, so each case takes a new id; a fixed one would clash
    // from the second case on.
    auto card = CardLogic::Create(a, local, nullptr, -1);
    // Being inside a combo is state of the card and not of its asset, so it can be set after
    // creation.
    card->ComboActive = c.comboActive;
    // Drops the three loads that Create has just recorded, leaving the activation to be counted.
    calls.clear();
    combosLanded.clear();

    if (c.slot == 1) card->ActivateEffect1(kCaster, kTarget, true);
    if (c.slot == 2) card->ActivateEffect2(kCaster, kTarget, true);
    if (c.slot == 3) card->ActivateEffect3(kCaster, kTarget, true);

    // The announcement names the caster, not the target. Slot 2 of a Combo card makes none even
    // inside an open combo.
    EXPECT_EQ(combosLanded, c.landed ? std::vector<ICharacter*>{kCaster} : std::vector<ICharacter*>{});
    ASSERT_EQ(calls.size(), c.runs ? 1u : 0u);
    if (!c.runs) continue;
    const EffectCall& run = calls[0];
    EXPECT_EQ(run.kind, "activate");
    // For slot 3 this is 3 * 10 + 1 = 31, which proves that the amounts came from the activated
    // slot.
    EXPECT_EQ(run.amount1, c.slot * 10 + 1);
    EXPECT_EQ(run.amount3, c.slot * 10 + 3);
    EXPECT_EQ(run.target, c.slot == 2 ? kCaster : kTarget);  // slot 2 is self-cast
    EXPECT_EQ(run.caster, kCaster);
    EXPECT_TRUE(run.flag);
    EXPECT_EQ(run.card, card.get());
    // The school or combo effect goes with the third slot alone; the first two are run with None.
    EXPECT_EQ(run.combo, c.slot == 3 ? c.comboEffect : ComboType::None);
    EXPECT_EQ(run.thirdEffect, c.slot == 3);
  }
}

// A trap is a single call on slot 1's effect, which receives the effects of slots 2 and 3 together
// with the first two amounts of each. Slot 1's own amounts are not passed in this form.
TEST_F(CardLogicTest, TrapFormCarriesTheOtherTwoSlots) {
  auto card = CardLogic::Create(Asset(), local, nullptr, -1);
  calls.clear();
  card->ActivateTrap(kCaster, kTarget);
  ASSERT_EQ(calls.size(), 1u);
  const EffectCall& c = calls[0];
  EXPECT_EQ(c.kind, "trap");
  EXPECT_EQ(c.target, kTarget);
  EXPECT_EQ(c.caster, kCaster);
  EXPECT_EQ(c.carried2, card->effect2.get());
  EXPECT_EQ(c.carried3, card->effect3.get());
  EXPECT_EQ((std::vector<int>{c.amount1, c.amount2, c.amount3}), (std::vector<int>{21, 22, 31032}));
}

// A class the effect table does not know leaves its slot empty and is logged; the other slots are
// made, and activating the empty slot (the cast's impact does so unconditionally for slot 1) is
// logged instead of failing.
TEST_F(CardLogicTest, UnknownEffectClassLeavesItsSlotEmptyAndTheCardGoesOn) {
  auto a = Asset(2);
  a->AbilityScriptName = "NoSuchEffect";
  // Makes the empty slot a combo slot as well, to show below that the landed combo is still
  // announced when there is no effect to run.
  a->Combo = true;
  auto card = CardLogic::Create(a, local, nullptr, -1);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->effect, nullptr);
  ASSERT_NE(card->effect2, nullptr);
  ASSERT_NE(card->effect3, nullptr);
  EXPECT_EQ(Errors("Fireball Script not found! - NoSuchEffect"), 1);
  // The shorter text also matches the failure entry, which lacks the card's name, so it counts 2
  // where the longer text above counts 1.
  EXPECT_EQ(Errors("Script not found! - NoSuchEffect"), 2);  // the message and the failure
  // The card is still priced and registered, so the failed slot did not cut creation short.
  EXPECT_EQ(card->CurrentAPCost(), 2);
  EXPECT_EQ(CardLogic::Get(card->ID), card);

  calls.clear();
  log.clear();
  card->ComboActive = true;
  card->ActivateEffect1(kCaster, kTarget, false);
  card->ActivateTrap(kCaster, kTarget);
  card->ActivateEffect2(kCaster, kTarget, false);
  // One entry for the two slot 1 activations: the ordinary one announces the combo, the trap form
  // does not.
  EXPECT_EQ(combosLanded, std::vector<ICharacter*>{kCaster});
  // One error from ActivateEffect1 and one from ActivateTrap, which both need the effect in slot
  // 1. Slot 2 is unaffected and makes the single recorded call.
  EXPECT_EQ(Errors("has no effect in slot 1"), 2);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].effect, "OtherEffect");
}

}  // namespace
