// The card-effect base: how an activation turns its targeting kind into board slots, runs each
// slot through the spell's hook or Execute, gates the third slot on a hero flag, carries a trap's
// payload, and how the card logic makes and loads effects by class name.

#include "effects/framework/ability_effects.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/id_factory.h"
#include "board/board_test_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/types/combat_types.h"

namespace {

// Records every slot it is run on, with the visuals flag; may be told to fail on a slot.
class ProbeEffect : public AbilityEffects {
 public:
  struct Visit {
    BoardSlot* slot;
    bool showDefaultFX;
  };
  // The visit is recorded before the throw, so the slot that fails is listed in visits as well.
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    visits.push_back({slot, showDefaultFX});
    // The null test comes first because failOn is null by default; without it a null slot would
    // match and throw in a probe that was never told to fail.
    if (slot && slot == failOn) throw std::runtime_error("probe failed");
  }
  // Nothing here clears the list, so activating the same probe again adds to it. Tests that
  // compare the whole list use a new probe for each case.
  std::vector<Visit> visits;
  BoardSlot* failOn = nullptr;
};

class AbilityEffectsTest : public boardtest::BoardTest {
 protected:
  // The layout gives the kinds both full and empty slots to work on: heroes in L0 to L2 and R0 to
  // R2, minions in R3 to R5, and L3 to L5 left empty.
  void SetUp() override {
    BoardTest::SetUp();
    for (const char* s : {"L0", "L1", "L2", "R0", "R1", "R2"}) heroes[s] = PlaceHero(s);
    int id = 800;
    for (const char* s : {"R3", "R4", "R5"}) PlaceMinion(s, id++);
    local->Board = localArea;
    enemy->Board = remoteArea;
  }
  // Cards were created with this fixture's player and hero, so they are cleared before the base
  // fixture takes its own things down.
  void TearDown() override {
    CardLogic::Clear();
    BoardTest::TearDown();
  }

  // The character standing in the named slot: a hero, or the slot's empty-slot character.
  ICharacter* At(const std::string& slot) { return Slot(slot)->Character(); }

  // The slots are joined in the order they were run, so comparing with a string such as "R0 R2 R1"
  // checks order as well as membership. No visits give an empty string.
  std::string Visited(const ProbeEffect& e) const {
    std::vector<BoardSlot*> slots;
    for (auto& v : e.visits) slots.push_back(v.slot);
    return Names(slots);
  }

  // The effects under test are handed the raw pointer from get(), so the test must keep the
  // returned shared pointer for as long as the effect may read its card.
  std::shared_ptr<CardLogic> Card(std::shared_ptr<CardAsset> asset) {
    return CardLogic::Create(std::move(asset), local, heroes["L1"], -1);
  }

  // The log type is ignored, so a test can look for a text without depending on its severity. A
  // message that holds the part twice still counts once.
  int LoggedAnyType(const std::string& part) const {
    int n = 0;
    for (auto& [t, m] : logs)
      if (m.find(part) != std::string::npos) ++n;
    return n;
  }

  // Only the six heroes are in here, by slot name. Indexing with another name would insert a null
  // pointer; minions and empty slots are reached through At.
  std::map<std::string, HeroVisual*> heroes;
};

using AT = AffectedTargets;

// Order is part of the contract. AOE and InARow run from the lowest slot up, Adjacent runs the
// neighbours first and the centre last (R1 gives R0 R2 R1), and InALine starts at the chosen slot
// and then takes the one in the other row (L4 gives L4 L1). At the edge of a row the absent
// neighbour is simply left out.
TEST_F(AbilityEffectsTest, TargetingKindsGiveTheirSlotsInProcessingOrder) {
  struct Case {
    AT kind;
    const char* centre;
    const char* slots;
  };
  const Case cases[] = {
      {AT::Single, "R1", "R1"},
      {AT::Location, "L0", "L0"},
      {AT::Single, "L4", "L4"},  // an empty slot is a target like any other
      {AT::AOE, "R1", "R0 R1 R2"},
      {AT::InARow, "R1", "R0 R1 R2"},
      {AT::AOE, "R0", "R0 R1"},
      {AT::InARow, "L2", "L1 L2"},
      {AT::InALine, "R2", "R2 R5"},
      {AT::InALine, "L4", "L4 L1"},
      {AT::Adjacent, "R1", "R0 R2 R1"},
      {AT::Adjacent, "L0", "L1 L0"},
      {AT::Adjacent, "L5", "L4 L5"},
      {AT::AllOfType, "R0", "R0 R1 R2"},
      {AT::AllOfType, "L5", "L3 L4 L5"},
      {AT::All, "L1", "L0 L1 L2 L3 L4 L5"},
      {AT::All, "R2", "R0 R1 R2 R3 R4 R5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " at " + c.centre);
    ProbeEffect e;
    e.ActivateEffect(1, 2, 3, At(c.centre), heroes["L1"], false, nullptr, c.kind, ComboType::None, false);
    EXPECT_EQ(Visited(e), c.slots);
    // The target list still holds the slots after the activation has ended, in the order they were
    // run.
    EXPECT_EQ(Names(e.TargetList()), c.slots);
    // With no hook set, each slot runs with the default visuals on.
    for (auto& v : e.visits) EXPECT_TRUE(v.showDefaultFX);
  }
}

TEST_F(AbilityEffectsTest, UnsupportedKindOrMissingTargetActsOnNothing) {
  ProbeEffect e;
  // A number outside the enum is reported once in the log and ends in no visits, without an
  // exception.
  e.ActivateEffect(1, 0, 0, At("R1"), heroes["L1"], false, nullptr, static_cast<AT>(42), ComboType::None, false);
  EXPECT_TRUE(e.visits.empty());
  EXPECT_EQ(LoggedAnyType("42 Unsupported affectedTargets!"), 1);

  // A target that was never placed on the board: the board knows no slot for it.
  HeroVisual* offBoard = MakeHero("OffBoard", Asset("OffBoard", HeroType::Hero, 30), enemy);
  // The same probe serves the whole loop and the null target after it, so each check for no visits
  // also covers the activations before it.
  for (AT kind : {AT::Single, AT::AOE, AT::InALine, AT::All}) {
    e.ActivateEffect(1, 0, 0, offBoard, heroes["L1"], false, nullptr, kind, ComboType::None, false);
    EXPECT_TRUE(e.visits.empty());
  }
  e.ActivateEffect(1, 0, 0, nullptr, heroes["L1"], false, nullptr, AT::All, ComboType::None, false);
  EXPECT_TRUE(e.visits.empty());
}

TEST_F(AbilityEffectsTest, ActivationStoresItsArgumentsOverWhatLoadStored) {
  auto asset = std::make_shared<CardAsset>();
  asset->comboType = ComboType::Elemental;
  auto card = Card(asset);
  ProbeEffect e;
  // Load is given values that differ from those of the activation below, so the later checks can
  // pass only if the activation really replaced them.
  e.Load("Probe", 9, 9, 9, nullptr, AT::All, ComboType::None, true);
  EXPECT_EQ(e.ComboType, ComboType::None);  // no card, no school

  // The argument Combo becomes ComboEffect, while ComboType is read from the card's asset, here
  // Elemental. The last argument is the third-slot flag and has nothing to do with SelfCast.
  e.ActivateEffect(4, 5, 6, At("R1"), heroes["L1"], true, card.get(), AT::AOE, ComboType::Combo, false);
  EXPECT_EQ(e.Value1, 4);
  EXPECT_EQ(e.Value2, 5);
  EXPECT_EQ(e.Value3, 6);
  EXPECT_EQ(e.Target, At("R1"));
  EXPECT_EQ(e.Caster, heroes["L1"]);
  EXPECT_TRUE(e.IsCrit);
  EXPECT_EQ(e.CardLogic, card.get());
  EXPECT_EQ(e.AffectedTargets, AT::AOE);
  EXPECT_EQ(e.ComboEffect, ComboType::Combo);
  EXPECT_EQ(e.ComboType, ComboType::Elemental);
  EXPECT_TRUE(e.SelfCast);  // only Load sets it
  EXPECT_EQ(e.Name, "Probe");
}

TEST_F(AbilityEffectsTest, HookTakesEachSlotAndExecuteRunsOnlyWhereItFails) {
  ProbeEffect e;
  std::vector<BoardSlot*> hooked;
  // The slot is noted before the throw, so R1 appears among the hooked slots although its hook
  // failed. R2 following it shows that the failure is caught slot by slot and does not end the
  // run.
  e.OverideFX = [&](BoardSlot* slot, AbilityEffects* effect) {
    EXPECT_EQ(effect, &e);
    hooked.push_back(slot);
    if (slot == Slot("R1")) throw std::runtime_error("spell visual failed");
  };
  e.ActivateEffect(1, 0, 0, At("R1"), heroes["L1"], false, nullptr, AT::InARow, ComboType::None, false);
  EXPECT_EQ(Names(hooked), "R0 R1 R2");
  // Only the slot whose hook failed fell back to the effect's own run, with its own visuals.
  ASSERT_EQ(e.visits.size(), 1u);
  EXPECT_EQ(e.visits[0].slot, Slot("R1"));
  EXPECT_TRUE(e.visits[0].showDefaultFX);
  EXPECT_GE(LoggedAnyType("spell visual failed"), 1);

  // The hook stays for the next activation of the same object.
  hooked.clear();
  e.ActivateEffect(1, 0, 0, At("L0"), heroes["L1"], false, nullptr, AT::Single, ComboType::None, false);
  EXPECT_EQ(Names(hooked), "L0");
}

// Unlike a failing hook, an exception from Execute is not caught: R0 has already run, R1 throws,
// and R2 is never reached.
TEST_F(AbilityEffectsTest, FailingExecuteEndsTheActivationAndReachesTheCaller) {
  ProbeEffect e;
  e.failOn = Slot("R1");
  EXPECT_THROW(e.ActivateEffect(1, 0, 0, At("R1"), heroes["L1"], false, nullptr, AT::AOE, ComboType::None, false),
               std::runtime_error);
  EXPECT_EQ(Visited(e), "R0 R1");
}

// Targets are tested in processing order, each just before it runs. With R0 and R1 flagged both
// are processed and R2 stops the run; with only R1 and R2 flagged R0 stops it at once, so flagged
// heroes further on get nothing. With the self check the caster's flag decides instead of the
// targets', and a caster that is no hero passes.
TEST_F(AbilityEffectsTest, ThirdSlotRequirementStopsAtTheFirstHeroWithoutTheFlag) {
  struct Case {
    const char* name;
    std::vector<const char*> flagged;  // enemy heroes carrying Burn
    bool third;
    bool checkSelf;
    const char* caster;  // "L1" (a hero) or "L4" (not a hero)
    bool casterFlagged;
    const char* processed;
  };
  const Case cases[] = {
      {"first lacks it: none", {"R1", "R2"}, true, false, "L1", false, ""},
      {"last lacks it: the first two", {"R0", "R1"}, true, false, "L1", false, "R0 R1"},
      {"all carry it", {"R0", "R1", "R2"}, true, false, "L1", false, "R0 R1 R2"},
      {"first and second slots are not gated", {}, false, false, "L1", false, "R0 R1 R2"},
      {"self check, caster lacks it", {"R0", "R1", "R2"}, true, true, "L1", false, ""},
      {"self check, caster carries it", {}, true, true, "L1", true, "R0 R1 R2"},
      {"self check, caster is no hero", {}, true, true, "L4", false, "R0 R1 R2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The heroes live through the whole loop, so flags left by the previous row must come off
    // first. The caster L1 is included because one row flags it.
    for (const char* s : {"L1", "R0", "R1", "R2"}) heroes[s]->Effects()->Unset(HeroEffects::Burn);
    for (const char* s : c.flagged) heroes[s]->Effects()->Set(HeroEffects::Burn);
    if (c.casterFlagged) heroes["L1"]->Effects()->Set(HeroEffects::Burn);
    auto asset = std::make_shared<CardAsset>();
    asset->ExistingStatusEffect = static_cast<int>(HeroEffects::Burn);
    asset->CheckSelfForRequirements = c.checkSelf;
    auto card = Card(asset);
    ProbeEffect e;
    // The card must be passed here, since the required status and the self check are read from its
    // asset.
    e.ActivateEffect(1, 0, 0, At("R1"), At(c.caster), false, card.get(), AT::AOE, ComboType::None, c.third);
    EXPECT_EQ(Visited(e), c.processed);
  }
}

TEST_F(AbilityEffectsTest, TrapActivationCarriesThePayloadAndKeepsTheLoadedAmounts) {
  auto asset = std::make_shared<CardAsset>();
  asset->affectedTargets = AT::AOE;
  auto card = Card(asset);
  ProbeEffect trap, second;
  // Single is loaded here while the card's asset says AOE, so the slots visited at the end tell
  // which of the two was used.
  trap.Load("ApplyTrap", 7, 8, 9, card.get(), AT::Single, ComboType::None, false);
  EXPECT_FALSE(trap.TrapData.has_value());

  // This overload takes the payload in place of the three amounts: a second effect with its values
  // 3 and 4, then an empty third one. That is why the loaded 7, 8 and 9 survive. The payload
  // effect is kept by address, so it has to outlive the trap's use of it.
  trap.ActivateEffect(At("L4"), heroes["L1"], &second, 3, 4, nullptr, 0, 0, card.get());
  ASSERT_TRUE(trap.TrapData.has_value());
  EXPECT_EQ(trap.TrapData->Effect2, &second);
  EXPECT_EQ(trap.TrapData->Effect2_Value1, 3);
  EXPECT_EQ(trap.TrapData->Effect2_Value2, 4);
  EXPECT_EQ(trap.TrapData->Effect3, nullptr);
  EXPECT_EQ(trap.Value1, 7);
  EXPECT_EQ(trap.Value2, 8);
  EXPECT_EQ(trap.Value3, 9);
  EXPECT_FALSE(trap.IsCrit);
  EXPECT_EQ(trap.Target, At("L4"));
  // Aimed with the card's first targeting kind, not the one loaded.
  EXPECT_EQ(Visited(trap), "L3 L4 L5");
}

TEST_F(AbilityEffectsTest, CardLogicMakesEffectsByNameAndLoadsEachSlot) {
  // The class must be registered before the card is created, because creation looks the script
  // names up.
  AbilityEffectsRegistry::Register<ProbeEffect>("ProbeEffect");
  EXPECT_TRUE(AbilityEffectsRegistry::Has("ProbeEffect"));
  EXPECT_FALSE(AbilityEffectsRegistry::Has("probeeffect"));  // names are exact

  auto asset = std::make_shared<CardAsset>();
  asset->name = "Probe card";
  asset->comboType = ComboType::Nature;
  asset->comboEffect = ComboType::Combo;
  asset->AbilityScriptName = "ProbeEffect";
  asset->specialAbilityAmount = 1;
  asset->specialAbilityAmount2 = 2;
  asset->specialAbilityAmount3 = 3;
  asset->affectedTargets = AT::InALine;
  asset->selfCast = true;
  // The unknown name sits in the middle slot on purpose, so that the third slot shows whether
  // creation went on after the failure.
  asset->AbilityScriptName_Second = "NoSuchEffect";
  asset->AbilityScriptName_Third = "ProbeEffect";
  asset->specialAbilityAmount_Third = 7;
  asset->specialAbilityAmount2_Third = 8;
  asset->specialAbilityAmount3_Third = 9;
  asset->affectedTargets_Third = AT::All;
  auto card = Card(asset);
  ASSERT_NE(card, nullptr);

  ASSERT_NE(card->effect, nullptr);
  // The effects belong to the card, so these references are good only while the card is held.
  const AbilityEffects& first = *card->effect;
  EXPECT_EQ(first.Name, "ProbeEffect");
  EXPECT_EQ(first.CardLogic, card.get());
  EXPECT_EQ(first.Value1, 1);
  EXPECT_EQ(first.Value2, 2);
  EXPECT_EQ(first.Value3, 3);
  EXPECT_EQ(first.AffectedTargets, AT::InALine);
  EXPECT_TRUE(first.SelfCast);
  // The asset's combo effect is Combo, yet the first slot is loaded with None; the third slot
  // below is the one that receives it. Self casting goes the other way, true for the first slot
  // and false for the third.
  EXPECT_EQ(first.ComboEffect, ComboType::None);
  EXPECT_EQ(first.ComboType, ComboType::Nature);

  // An unknown class leaves its slot empty; the other slots are made all the same.
  EXPECT_EQ(card->effect2, nullptr);
  EXPECT_GE(LoggedAnyType("Script not found! - NoSuchEffect"), 1);
  // Asked directly, the registry throws for an unknown name; it is the card logic that turns this
  // into a log entry and an empty slot.
  EXPECT_THROW(AbilityEffectsRegistry::Create("NoSuchEffect"), std::runtime_error);

  ASSERT_NE(card->effect3, nullptr);
  const AbilityEffects& third = *card->effect3;
  EXPECT_EQ(third.Value1, 7);
  EXPECT_EQ(third.Value2, 8);
  EXPECT_EQ(third.Value3, 9);
  EXPECT_EQ(third.AffectedTargets, AT::All);
  EXPECT_FALSE(third.SelfCast);
  EXPECT_EQ(third.ComboEffect, ComboType::Combo);
  // Both slots name the same class, so a shared object would have its 1, 2, 3 overwritten by 7, 8,
  // 9.
  EXPECT_NE(card->effect.get(), card->effect3.get());  // one object per slot
}

}  // namespace
