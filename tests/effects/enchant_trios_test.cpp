// Enchantment trios on a small board: the player's Knight and the enemy Ogre in their hero rows,
// minions summoned into the summon rows, the real status registry. Commands are run as the queue
// would run them; statuses begin on the next frame and tick on their side's buff-offense trigger.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/hero_status.h"
#include "battle/minion_support.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "effects/enchantments/enchant_trios.h"
#include "effects/framework/ability_effects.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_match.h"
#include "foundation/settings/settings.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"
#include "support/floating_text.h"

namespace minion_test {
namespace {

// Lays enchantments on a small board and reads back which statuses are live. A command is started
// directly, or an applier queues it and the queue is then emptied by hand; a frame is stepped so
// the new status begins, and the live instances are looked up by effect and character id. The
// command queue, the event subscriptions and the floating texts are static state shared between
// tests, so each test or the fixture clears what it leaves there. Tests that subscribe a handler
// must unsubscribe it before the handler's captured locals go away.
class EnchantTest : public MinionBoardTest {
 protected:
  void SetUp() override {
    MinionBoardTest::SetUp();
    RegisterDamageEffectsTemplates();
    Settings::SetLanguage(Localizer::Languages::English);  // battle words show in English only
  }
  // The queue is emptied before the board is torn down, because a waiting command may hold
  // pointers to characters of that board.
  void TearDown() override {
    Command::Clear();
    MinionBoardTest::TearDown();
  }

  // The live instances of the effect on the character.
  std::vector<BaseStatusEffect*> On(EffectID id, int characterID) const {
    std::vector<BaseStatusEffect*> out;
    auto list = BaseStatusEffect::GetEffects(id, characterID);
    // A null list means the character has no such effect and gives an empty vector. Instances that
    // have ended can still be listed, so they are filtered out here.
    if (list)
      for (BaseStatusEffect* e : *list)
        if (!e->Ended()) out.push_back(e);
    return out;
  }

  // Starts the command at once and bypasses the queue, so queue order plays no part in tests that
  // use it.
  static void Run(const std::shared_ptr<Command>& c) { c->StartCommandExecution(); }

  // Runs what the appliers queued, in order.
  static void RunQueue() {
    // The queue is read afresh on each pass, so commands queued by a running command run too. The
    // copied shared pointer keeps the command alive after it is popped.
    while (!Command::CommandQueue().empty()) {
      auto c = Command::CommandQueue().front();
      Command::CommandQueue().pop_front();
      c->StartCommandExecution();
    }
  }
};

// An enchantment of 4 for 2 turns is laid over with 5 for 3. The amount stays 4, the duration
// becomes 2 + 3 = 5, and exactly one update is reported.
TEST_F(EnchantTest, LayingTheSameEnchantmentAgainAddsItsDurationAndKeepsTheFirstAmount) {
  std::vector<std::string> updates;
  EventStatusEffectUpdated::Handler onUpdate([&](void*, EventStatusEffectUpdated& e) {
    updates.push_back(std::to_string(e.PrevAmount) + "x" + std::to_string(e.PrevDuration) + " -> " +
                      std::to_string(e.CurrentAmount) + "x" + std::to_string(e.CurrentDuration));
  });
  EventStatusEffectUpdated::Subcribe(onUpdate);

  Run(std::make_shared<EnchantDuelCommand>(knight, knight, 4, 2, nullptr));
  // The first enchantment has to begin before the second is laid, so that the second meets a live
  // instance to lengthen.
  Frames(1);
  Run(std::make_shared<EnchantDuelCommand>(ogre, knight, 5, 3, nullptr));
  Frames(1);
  // Unsubscribed before the assertions: a failing ASSERT leaves the test early, and the handler
  // writes to a local vector.
  EventStatusEffectUpdated::Unsubcribe(onUpdate);

  auto duels = On(EffectID::Enchant_Duel, knight->ID());
  ASSERT_EQ(duels.size(), 1u);
  EXPECT_EQ(duels[0]->EffectType(), EffectTypeID::Enchant);
  EXPECT_EQ(duels[0]->Amount(), 4);
  EXPECT_EQ(duels[0]->Duration(), 5);
  EXPECT_EQ(duels[0]->CasterID, ogre->ID()) << "the caster becomes the new caster";
  EXPECT_EQ(updates, (std::vector<std::string>{"4x2 -> 4x5"}));
}

TEST_F(EnchantTest, DifferentEnchantmentsTickDownTogetherOnTheirSidesBuffOffenseTrigger) {
  Run(std::make_shared<EnchantDuelCommand>(knight, knight, 1, 2, nullptr));
  Run(std::make_shared<EnchantFirestarterCommand>(knight, knight, 1, 3, nullptr));
  Frames(1);
  // Reads both durations in a fixed order, duel first. An enchantment that is no longer live reads
  // as 0.
  auto durations = [&] {
    std::vector<int> d;
    for (EffectID id : {EffectID::Enchant_Duel, EffectID::Enchant_Firestarter}) {
      auto on = On(id, knight->ID());
      d.push_back(on.empty() ? 0 : on[0]->Duration());
    }
    return d;
  };
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(enemy));
  EXPECT_EQ(durations(), (std::vector<int>{2, 3})) << "the other side's trigger";
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local));
  EXPECT_EQ(durations(), (std::vector<int>{1, 2}));
  // The second trigger of the knight's own side takes the duel from 1 to 0 and the firestarter
  // from 2 to 1.
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local));
  Frames(1);
  EXPECT_EQ(durations(), (std::vector<int>{0, 1})) << "the duel ran out";
}

TEST_F(EnchantTest, CommandsLayTheirEnchantmentOnlyOnWhatTheyServe) {
  Minion* wolf = Summon(MinionCard("Wolf", 2, 5), local, 1, 3100);
  HeroVisual* fallen = knight;  // set below per case
  // The command and the target id come from functions, so they are evaluated after the row's
  // arrange step. A null text means that no floating text may appear.
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Command>()> make;
    std::function<int()> target;
    EffectID id;
    bool lands;
    std::function<void()> arrange = [] {};
    const char* text = nullptr;
  };
  // The order of the rows matters. Stasis set by one row is still on the knight in the by-id rows
  // after it, and the last row leaves him at 0 health, so nothing that needs a healthy knight may
  // follow. No pair of effect and target occurs twice, so each count belongs to its own row.
  const std::vector<Case> cases = {
      {"hero form on a hero",
       [&] { return std::make_shared<EnchantHemokinesisCommand>(knight, knight, 2, 2, nullptr); },
       [&] { return knight->ID(); }, EffectID::Enchant_Hemokinesis, true},
      {"hero form on a minion",
       [&] { return std::make_shared<EnchantHemokinesisCommand>(knight, wolf, 2, 2, nullptr); },
       [&] { return wolf->ID(); }, EffectID::Enchant_Hemokinesis, false},
      {"hero or minion form on a minion",
       [&] { return std::make_shared<EnchantConvictionCommand>(knight, wolf, 2, 2, nullptr); },
       [&] { return wolf->ID(); }, EffectID::Enchant_Conviction, true},
      {"amount 0", [&] { return std::make_shared<EnchantConvictionCommand>(knight, ogre, 0, 2, nullptr); },
       [&] { return ogre->ID(); }, EffectID::Enchant_Conviction, false},
      {"hero in stasis", [&] { return std::make_shared<EnchantCrippleCommand>(ogre, knight, 2, 2, nullptr); },
       [&] { return knight->ID(); }, EffectID::Cripple, false, [&] { knight->Effects()->Set(HeroEffects::Stasis); },
       "STASIS"},
      {"by id ignores stasis",
       [&] { return std::make_shared<ApplyEnchantCelerityCommand>(knight->ID(), knight->ID(), 2, 2, nullptr); },
       [&] { return knight->ID(); }, EffectID::Enchant_Celerity, true},
      {"by id on a minion",
       [&] { return std::make_shared<ApplyEnchantFeedbackCommand>(wolf->ID(), knight->ID(), 2, 2, nullptr); },
       [&] { return wolf->ID(); }, EffectID::Enchant_Feedback, false},
      {"hero with no health left",
       [&] { return std::make_shared<EnchantDeathsDoorCommand>(ogre, fallen, 2, 2, nullptr); },
       [&] { return fallen->ID(); }, EffectID::Enchant_DeathsDoor, false,
       [&] {
         // Stasis is lifted first, so that the refusal comes from the missing health and no STASIS
         // text appears.
         knight->Effects()->Unset(HeroEffects::Stasis);
         knight->SetHealth(0);
       }},
  };
  for (const Case& c : cases) {
    // Texts from the rows before would otherwise be counted against this one.
    test_support::ClearFloatingTexts();
    c.arrange();
    Run(c.make());
    Frames(1);
    EXPECT_EQ(On(c.id, c.target()).size(), c.lands ? 1u : 0u) << c.name;
    if (c.text) EXPECT_EQ(test_support::FloatingTexts(), (std::vector<std::string>{c.text})) << c.name;
    else EXPECT_TRUE(test_support::FloatingTexts().empty()) << c.name;
  }
}

// A command waits in the queue for its frame; a minion that died and left the board meanwhile is
// not reached through the pointer the command was made with.
TEST_F(EnchantTest, ACommandWhoseTargetLeftTheBattleLaysNothing) {
  Minion* wolf = Summon(MinionCard("Wolf", 2, 5), local, 1, 3100);
  // Made while the wolf is alive and run after it is destroyed. The raw pointer must not be used
  // by the test itself after that point.
  auto command = std::make_shared<BalestraCommand>(knight, wolf, 2, 2, nullptr);
  engine::Destroy(wolf->gameObject());
  Frames(1);
  Run(command);
  // A vanished target is an ordinary outcome: one plain log entry and no error.
  EXPECT_EQ(Logged(engine::LogType::Log, "left the battle"), 1);
  EXPECT_EQ(Logged(engine::LogType::Error, ""), 0);
}

TEST_F(EnchantTest, AppliersQueueTheirCommandForEachSlotAsTheirFormSays) {
  Minion* wolf = Summon(MinionCard("Wolf", 2, 5), local, 1, 3100);
  BoardSlot* knightSlot = localSlots[1];
  BoardSlot* wolfSlot = localSlots[4];
  BoardSlot* emptySlot = localSlots[5];
  // Builds an applier by its registered name, as a card would name it. The values are amount,
  // duration and a third amount; the caster is set by hand.
  auto applier = [&](const std::string& name, int v1, int v2, int v3) {
    auto e = AbilityEffectsRegistry::Create(name);
    e->Load(name, v1, v2, v3, nullptr, AffectedTargets::Single, ComboType::None, false);
    e->Caster = knight;
    return e;
  };

  struct Case {
    const char* applier;
    BoardSlot* slot;
    EffectID id;
    int target;
    bool lands;
  };
  // The adrenaline rush is refused on the wolf and lands on the knight, while the blood frenzy
  // lands on the minion. A target of 0 marks the empty slot, where the row only has to run
  // through.
  const Case cases[] = {
      {"ApplyEnchantBloodFrenzy", wolfSlot, EffectID::Enchant_BloodFrenzy, wolf->ID(), true},
      {"ApplyEnchantAdrenalineRush", wolfSlot, EffectID::Enchant_AdrenalineRush, wolf->ID(), false},
      {"ApplyEnchantAdrenalineRush", knightSlot, EffectID::Enchant_AdrenalineRush, knight->ID(), true},
      {"ApplyEnchantGuardianStandard", knightSlot, EffectID::GuardianStance, knight->ID(), true},
      {"ApplyEnchantForceOfNature", emptySlot, EffectID::Enchant_ForceOfNature, 0, false},
  };
  for (const Case& c : cases) {
    auto e = applier(c.applier, 3, 2, 0);
    // Execute only queues the command; the status appears after the queue has run and a frame has
    // passed.
    e->Execute(c.slot, true);
    RunQueue();
    Frames(1);
    if (c.target) {
      EXPECT_EQ(On(c.id, c.target).size(), c.lands ? 1u : 0u) << c.applier;
    }
  }

  // Value3 rides along in the three appliers that pass it.
  auto chrysalis = applier("ApplyEnchantChrysalis", 3, 2, 9);
  // This command is left in the queue unrun, so its fields can be inspected. The loop above
  // emptied the queue, hence the expected size of 1.
  chrysalis->Execute(knightSlot, false);
  ASSERT_EQ(Command::CommandQueue().size(), 1u);
  auto* queued = dynamic_cast<EnchantChrysalisCommand*>(Command::CommandQueue().front().get());
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->_amount, 3);
  EXPECT_EQ(queued->_duration, 2);
  EXPECT_EQ(queued->_damage, 9);
  EXPECT_EQ(queued->ToString(), "EnchantChrysalisCommand");
}

// Looks each applier up by its exact string, since cards refer to effects by name and a misspelt
// or absent registration shows up only at lookup.
TEST_F(EnchantTest, EveryApplierOfTheFamilyIsInTheCardEffectTable) {
  for (const char* name :
       {"ApplyEnchantAcrobaticManeuver", "ApplyEnchantAdrenalineRush",   "ApplyEnchantApexPredator",
        "ApplyEnchantAttunement",        "ApplyEnchantBalestra",         "ApplyEnchantBlackSeed",
        "ApplyEnchantBloodFrenzy",       "ApplyEnchantCelerity",         "ApplyEnchantChampionsFavor",
        "ApplyEnchantChrysalis",         "ApplyEnchantConviction",       "ApplyEnchantCripple",
        "ApplyEnchantCripplingPoison",   "ApplyEnchantCrittermorph",     "ApplyEnchantCrusaderAura",
        "ApplyEnchantDeathsDoor",        "ApplyEnchantDeflectiveShield", "ApplyEnchantDuel",
        "ApplyEnchantEnchantedQuiver",   "ApplyEnchantEternalTorment",   "ApplyEnchantExposedWeakness",
        "ApplyEnchantFeedback",          "ApplyEnchantFireEmbrace",      "ApplyEnchantFirestarter",
        "ApplyEnchantForceOfNature",     "ApplyEnchantGermination",      "ApplyEnchantGroundingShield",
        "ApplyEnchantGuardianStandard",  "ApplyEnchantHemokinesis"})
    EXPECT_TRUE(AbilityEffectsRegistry::Has(name)) << name;
}

}  // namespace
}  // namespace minion_test
