// The artifacts whose rules live elsewhere: each sets its flag on the owner (recording itself or
// not), publishes the numbers its rule reads, and the few with handlers or operations of their
// own act as those rules rely on.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "artifact_scripts_support.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "commands/burn_commands.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/wound_command.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/leech_effects.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

namespace artifact_test {
namespace {

using H = HeroEffects;

// Runs one sequence for each class: make the script, look at the flag, end it, end it again, then
// destroy a fresh one that is still active. The rows share the knight's one status sheet, so each
// row has to leave its flag clear.
TEST_F(ArtifactScriptTest, EachFlagScriptHoldsItsFlagWhileItLives) {
  struct Case {
    const char* className;
    H flag;
    // False means the flag is set without a script behind it: Has answers true while Get answers
    // null, so a rule can ask whether the artifact is there but can't read numbers from it.
    bool recordsItself;
  };
  const Case cases[] = {
      {"Artifact_VoidHeart", H::VoidHeart, true},
      {"Artifact_VoltaBlaster", H::VoltaBlaster, true},
      {"Artifact_WizardHood", H::WizardHood, true},
      {"Artifact_ZorasLongsight", H::ZorasLongsight, true},
      {"Artifact_CrusadersBlade", H::CrusadersBlade, true},
      {"Artifact_ExecutionersAxe", H::ExecutionersAxe, true},
      {"Artifact_JungleHacker", H::JungleHacker, true},
      {"Artifact_PhoenixPendant", H::PhoenixPendant, true},
      {"Artifact_SilverCanon", H::SilverCanon, true},
      {"Artifact_SoultrapAmulet", H::SoultrapAmulet, true},
      {"Artifact_TemplarSpauldron", H::TemplarSpauldron, false},
      {"Artifact_WarlockMantle", H::WarlockMantle, true},
      {"Artifact_VodooTrinket", H::VodooTrinket, false},
      {"Artifact_Razorblade", H::Razorblade, true},
      {"Artifact_ArcanistsStaff", H::ArcanistsStaff, true},
      {"Artifact_BlessedCanon", H::BlessedCanon, false},
      {"Artifact_BloodChalice", H::BloodChalice, true},
      {"Artifact_CrimsonTalisman", H::CrimsonTalisman, false},
      {"Artifact_DuelistsRapier", H::DuelistsRapier, true},
      {"Artifact_ForgeHammer", H::ForgeHammer, false},
      {"Artifact_JuggernautBracers", H::JuggernautBracers, true},
      {"Artifact_MistguardBracers", H::MistguardBracers, true},
      {"Artifact_PriestessTunic", H::PriestessTunic, true},
      {"Artifact_RoyalBreastplate", H::RoyalBreastplate, true},
      {"Artifact_SacredBastion", H::SacredBastion, true},
      {"Artifact_ShadowslingerCap", H::ShadowslingerCap, true},
      {"Artifact_SteelBelt", H::SteelBelt, true},
      {"Artifact_WildRaiment", H::WildRaiment, true},
  };
  // The sheet belongs to the knight and not to a script, so it stays usable after the scripts
  // below have ended or been destroyed.
  HeroStatus* sheet = knight->Effects();
  for (const Case& c : cases) {
    // Every class gets the same single parameter, because only the flag matters here; the numbers
    // are checked in FlagScriptsPublishTheirParametersForTheirRules.
    BaseArtifactScript* script = Make(c.className, {"1"});
    ASSERT_NE(script, nullptr) << c.className;
    EXPECT_TRUE(sheet->Has(c.flag)) << c.className;
    // Has and Get are checked separately: for a row such as Artifact_VodooTrinket the flag is on
    // although the recorded script is null, so a null from Get doesn't prove that the flag is off.
    EXPECT_EQ(sheet->Get(c.flag), c.recordsItself ? script : nullptr) << c.className;

    script->Deactivate();
    EXPECT_FALSE(sheet->Has(c.flag)) << c.className;
    EXPECT_EQ(sheet->Get(c.flag), nullptr) << c.className;
    // A second end changes nothing, even after another artifact set the flag again.
    sheet->Set(c.flag);
    // The bare Set above stands for another artifact's flag. If an ended script cleared its flag
    // once more, this call would take the flag away from that other holder and the next check
    // would see it gone.
    script->Deactivate();
    EXPECT_TRUE(sheet->Has(c.flag)) << c.className;
    // The script has already ended and won't clear the flag any more, so the test does it by hand;
    // the destruction check below then starts from a clean sheet.
    sheet->Unset(c.flag);

    // Destroyed while still active: the flag goes with it.
    Make(c.className, {"1"});
    // The fixture's list owns the script just made, so removing the last entry runs its destructor
    // without a Deactivate before it. The row's first script, already ended, stays in the list.
    made.pop_back();
    EXPECT_FALSE(sheet->Has(c.flag)) << c.className << " destroyed while active";
  }
}

// A flag is one bit per hero, not a count: two artifacts setting the same flag share it, the rule
// reads the script that set it last, and the first one to end clears it for both (the side's
// scripts are made anew at every battle preparation, so the loss lasts one battle at most).
TEST_F(ArtifactScriptTest, TwoArtifactsShareOneFlagAndTheFirstEndedClearsIt) {
  HeroStatus* sheet = knight->Effects();
  auto* first = Make<Artifact_WizardHood>("Artifact_WizardHood", {"1"});
  auto* second = Make<Artifact_WizardHood>("Artifact_WizardHood", {"2"});
  ASSERT_TRUE(first && second);
  // The later script replaced the earlier one as the recorded source, so a rule would now work
  // with the bonus 2 and not 1.
  EXPECT_EQ(sheet->Get<Artifact_WizardHood>(H::WizardHood), second);
  first->Deactivate();
  EXPECT_FALSE(sheet->Has(H::WizardHood));
  // The second script hasn't been ended, yet a rule can't reach it any more, because the first
  // one's end removed the flag together with the recorded pointer.
  EXPECT_EQ(sheet->Get<Artifact_WizardHood>(H::WizardHood), nullptr);
  // Ending the remaining script when its flag is already gone must leave the flag clear and do no
  // harm.
  second->Deactivate();
  EXPECT_FALSE(sheet->Has(H::WizardHood));
}

// Each row builds a script from text parameters and reads the number back through the flag, the
// way a rule does. Percentages come out as fractions: for Artifact_VoidHeart the second entry "25"
// reads as 0.25 and the third, "40", as 0.4, while its first entry has no part in either value.
TEST_F(ArtifactScriptTest, FlagScriptsPublishTheirParametersForTheirRules) {
  HeroStatus* s = knight->Effects();
  struct Case {
    const char* className;
    std::vector<std::string> parameters;
    // The reader fetches the script from the sheet and uses it unchecked, so it fits only
    // artifacts that record themselves. It returns float so that whole numbers and fractions can
    // share one expected column.
    std::function<float(HeroStatus*)> read;
    float expected;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Artifact_VoidHeart", {"9", "25", "40"},
       [](HeroStatus* s) { return s->Get<Artifact_VoidHeart>(H::VoidHeart)->BelowHealthPercent(); }, 0.25f},
      {"Artifact_VoidHeart", {"9", "25", "40"},
       [](HeroStatus* s) { return s->Get<Artifact_VoidHeart>(H::VoidHeart)->GainDodgePercent(); }, 0.4f},
      {"Artifact_WizardHood", {"4"},
       [](HeroStatus* s) { return static_cast<float>(s->Get<Artifact_WizardHood>(H::WizardHood)->Bonus()); }, 4},
      {"Artifact_PhoenixPendant", {"3"},
       [](HeroStatus* s) { return static_cast<float>(s->Get<Artifact_PhoenixPendant>(H::PhoenixPendant)->ExtraBurn()); },
       3},
      {"Artifact_WarlockMantle", {"3"},
       [](HeroStatus* s) { return static_cast<float>(s->Get<Artifact_WarlockMantle>(H::WarlockMantle)->Multiplier()); },
       3},
      {"Artifact_BloodChalice", {"5"},
       [](HeroStatus* s) { return static_cast<float>(s->Get<Artifact_BloodChalice>(H::BloodChalice)->HemorrhageAmount); },
       5},
      {"Artifact_DuelistsRapier", {"2"},
       [](HeroStatus* s) { return static_cast<float>(s->Get<Artifact_DuelistsRapier>(H::DuelistsRapier)->BonusMight()); },
       2},
      {"Artifact_JuggernautBracers", {"3"},
       [](HeroStatus* s) {
         return static_cast<float>(s->Get<Artifact_JuggernautBracers>(H::JuggernautBracers)->ResilienceKeepAmt());
       },
       3},
      {"Artifact_MistguardBracers", {"50"},
       [](HeroStatus* s) { return s->Get<Artifact_MistguardBracers>(H::MistguardBracers)->ChiBonusPercent(); }, 0.5f},
      {"Artifact_PriestessTunic", {"8"},
       [](HeroStatus* s) { return static_cast<float>(s->Get<Artifact_PriestessTunic>(H::PriestessTunic)->FaithCap()); },
       8},
      {"Artifact_RoyalBreastplate", {"6"},
       [](HeroStatus* s) {
         return static_cast<float>(s->Get<Artifact_RoyalBreastplate>(H::RoyalBreastplate)->BonusShield());
       },
       6},
      {"Artifact_ShadowslingerCap", {"4"},
       [](HeroStatus* s) {
         return static_cast<float>(s->Get<Artifact_ShadowslingerCap>(H::ShadowslingerCap)->ShieldAmount);
       },
       4},
      {"Artifact_SteelBelt", {"7"},
       [](HeroStatus* s) { return static_cast<float>(s->Get<Artifact_SteelBelt>(H::SteelBelt)->ShieldAmount()); }, 7},
      {"Artifact_WildRaiment", {"2"},
       [](HeroStatus* s) { return static_cast<float>(s->Get<Artifact_WildRaiment>(H::WildRaiment)->Mult()); }, 2},
      // A missing parameter reads 0 (and is logged), so the rule works with 0.
      {"Artifact_WizardHood", {},
       [](HeroStatus* s) { return static_cast<float>(s->Get<Artifact_WizardHood>(H::WizardHood)->Bonus()); }, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The previous row's script goes before the new one is made. Neighbouring rows can use the
    // same class, and a script that ended afterwards would clear the flag the new one had just
    // set, leaving the reader with a null pointer.
    made.clear();
    Make(c.className, c.parameters);
    // Compared with a float tolerance, since a percentage turned into a fraction needn't match the
    // literal to the last bit.
    EXPECT_FLOAT_EQ(c.read(s), c.expected) << c.className;
  }
}

// The comparison is strict. With the threshold 10, health 9 fires and health 10 does not.
TEST_F(ArtifactScriptTest, ExecutionersAxeFiresOnlyBelowItsThreshold) {
  struct Case {
    int health;
    bool fires;
  };
  auto* axe = Make<Artifact_ExecutionersAxe>("Artifact_ExecutionersAxe", {"10"});
  // A firing case comes again after two that don't fire, which shows that the axe isn't used up by
  // firing once.
  for (const Case c : {Case{9, true}, Case{10, false}, Case{30, false}, Case{1, true}}) {
    events.clear();
    knight->SetHealth(c.health);
    EXPECT_EQ(axe->CheckHealth(), c.fires) << c.health;
    // The event has to agree with the answer: one "triggered" when CheckHealth is true and an
    // empty list when it is false, so a mere query above the threshold shows nothing to the
    // player.
    EXPECT_EQ(events,
              c.fires ? std::vector<std::string>{"triggered Artifact_ExecutionersAxe"} : std::vector<std::string>{})
        << c.health;
  }
}

// The amulet starts armed, TriggerEffect spends it, and only the start of its owner's side's turn
// arms it again.
TEST_F(ArtifactScriptTest, SoultrapAmuletCatchesOneStatusBetweenTwoOfItsOwnersTurnStarts) {
  auto* amulet = Make<Artifact_SoultrapAmulet>("Artifact_SoultrapAmulet");
  EXPECT_TRUE(amulet->Active);

  // The status base finds the amulet under its owner's flag and fires it.
  EXPECT_EQ(Artifact_SoultrapAmulet::Of(knight), amulet);
  EXPECT_EQ(Artifact_SoultrapAmulet::Of(ogre), nullptr) << "a hero without the amulet";
  amulet->TriggerEffect();
  EXPECT_FALSE(amulet->Active) << "spent until the owner's next turn start";

  // The record names the player whose turn starts, and the amulet compares that with its owner's
  // side; the enemy's turn must leave it spent.
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy));
  EXPECT_FALSE(amulet->Active) << "the enemy's turn start does not re-arm it";
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local));
  EXPECT_TRUE(amulet->Active);
  // Spending raises two events, "triggered" then "used", and arming raises "reset". The enemy's
  // turn start in between adds nothing to the list.
  EXPECT_EQ(events, (std::vector<std::string>{"triggered Artifact_SoultrapAmulet", "used Artifact_SoultrapAmulet",
                                              "reset Artifact_SoultrapAmulet"}));

  // The three events gathered so far are the baseline: if the ended script still listened for turn
  // starts, it could add a fourth.
  amulet->Deactivate();
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local));
  EXPECT_EQ(events.size(), 3u) << "an ended amulet hears no more turns";
}

// Through the status base: the first status an enemy hero lays on the owner goes back to that
// enemy, the next one lands; the owner's own and an ally's statuses are never caught.
TEST_F(ArtifactScriptTest, SoultrapAmuletSendsTheFirstEnemyStatusBackToItsCaster) {
  Make("Artifact_SoultrapAmulet");
  // The squire stands on the knight's side, so it can serve as a caster who is another hero but
  // not an enemy.
  HeroVisual* squire = MakeHero("Squire", Asset("Squire", HeroType::Hero, 20), local);
  squire->LoadHeroInfoFromAsset(true, false);
  Frames(1);
  using Weak = hero_rules_test::TestStatus<EffectID::Weak>;
  auto carried = [](HeroVisual* h) { return BaseStatusEffect::GetStackCount(EffectID::Weak, h->ID()); };

  // The first ID is the hero who receives the status and the second the one who lays it on. These
  // two adds come before the enemy's, so if either of them spent the amulet, the ogre's first
  // status would land on the knight.
  BaseStatusEffect::Add<Weak>(knight->ID(), squire->ID(), 3, 1, 0, false);
  BaseStatusEffect::Add<Weak>(knight->ID(), knight->ID(), 3, 1, 0, false);
  EXPECT_EQ(carried(knight), 2) << "own and ally statuses land";
  EXPECT_EQ(carried(ogre), 0);

  BaseStatusEffect::Add<Weak>(knight->ID(), ogre->ID(), 3, 1, 0, false);
  // Traced in stacks: the knight holds 2 and the ogre 0; the ogre's first add is turned round,
  // giving 2 and 1; its second add lands, giving 3 and 1.
  EXPECT_EQ(carried(ogre), 1) << "the enemy's first one went back to it";
  EXPECT_EQ(carried(knight), 2);
  BaseStatusEffect::Add<Weak>(knight->ID(), ogre->ID(), 3, 1, 0, false);
  EXPECT_EQ(carried(knight), 3) << "the spent amulet lets the second one land";
}

// The blade was made without parameters, so the amounts and the duration of 1 expected below don't
// come from the artifact's data.
TEST_F(ArtifactScriptTest, RazorbladeSundersAndWoundsItsOwnerAtEachOfItsTurnStarts) {
  auto* blade = Make("Artifact_Razorblade");
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy));
  EXPECT_TRUE(Command::CommandQueue().empty());

  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local));
  // Fatal on a mismatch, because the two queue entries are indexed right below.
  ASSERT_EQ(Command::CommandQueue().size(), 2u);
  auto* sunder = dynamic_cast<SunderCommand*>(Command::CommandQueue()[0].get());
  ASSERT_NE(sunder, nullptr);
  // Caster and target are both the owner. The cast brings the hero pointer to the character type
  // the command stores, so that the two can be compared.
  EXPECT_EQ(sunder->caster.get(), static_cast<ICharacter*>(knight));
  EXPECT_EQ(sunder->target.get(), static_cast<ICharacter*>(knight));
  EXPECT_EQ(sunder->amount, 1);
  EXPECT_EQ(sunder->cardLogicID, 0);
  auto* wound = dynamic_cast<ApplyWoundCommand*>(Command::CommandQueue()[1].get());
  ASSERT_NE(wound, nullptr) << "queued after the sunder";
  EXPECT_EQ(wound->_targetID, knight->ID());
  EXPECT_EQ(wound->_casterID, knight->ID());
  EXPECT_EQ(wound->_amount, 1);
  EXPECT_EQ(wound->_duration, 1);
  EXPECT_EQ(wound->_cardLogic, nullptr);
  EXPECT_TRUE(wound->_applyIntellect);
  EXPECT_TRUE(events.empty()) << "no artifact event";

  // Run, they leave the owner sundered and wounded.
  wound->StartCommandExecution();
  sunder->StartCommandExecution();
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Wound, knight->ID()));
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Sunder, knight->ID()));

  blade->Deactivate();
  // Drops the two commands of the first turn, so that an empty queue after the next turn start
  // proves that the ended blade queued nothing.
  Command::Clear();
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local));
  EXPECT_TRUE(Command::CommandQueue().empty());
}

// Through the hex command: the first hex the owner puts on a target is multiplied (and flashes
// the mantle); a target already hexed takes the plain amount.
TEST_F(ArtifactScriptTest, WarlockMantleMultipliesTheFirstHexOnATarget) {
  Make("Artifact_WarlockMantle", {"3"});
  // The ogre is the target and the knight, who wears the mantle, the caster; the mantle has to be
  // found on the caster's side of the command.
  auto hex = [&](int amount) {
    std::make_shared<ApplyHexCommand>(ogre->ID(), knight->ID(), amount, 2, nullptr, false)->StartCommandExecution();
  };
  hex(2);
  // The ogre had no hex yet, so 2 is multiplied by the parameter 3 and 6 land. The second call
  // finds those 6 and adds a plain 2, making 8.
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Hex, ogre->ID()), 6);
  hex(2);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Hex, ogre->ID()), 8);
  EXPECT_EQ(events, (std::vector<std::string>{"triggered Artifact_WarlockMantle"}));
}

TEST_F(ArtifactScriptTest, SteelBeltShieldsTheHeroThatReceivesACraftedCard) {
  auto* belt = Make<Artifact_SteelBelt>("Artifact_SteelBelt", {"5"});
  // With no hero to shield, the belt neither queues a command nor raises its event.
  belt->TriggerEffect(nullptr);
  EXPECT_TRUE(events.empty());

  EXPECT_TRUE(Command::CommandQueue().empty());

  belt->TriggerEffect(ogre);
  ASSERT_EQ(Command::CommandQueue().size(), 1u);
  auto* shield = dynamic_cast<ApplyShieldCommand*>(Command::CommandQueue().front().get());
  ASSERT_NE(shield, nullptr);
  // The shield goes to the hero passed in, here even one of the other side, while the belt's owner
  // is named as the caster.
  EXPECT_EQ(shield->_target.get(), static_cast<ICharacter*>(ogre));
  EXPECT_EQ(shield->_caster.get(), static_cast<ICharacter*>(knight));
  EXPECT_EQ(shield->_amount, 5);
  EXPECT_EQ(shield->_type, ComboType::None);
  EXPECT_FALSE(shield->_cardLogic);
  EXPECT_FALSE(shield->_applyIntellect);
  EXPECT_EQ(events, (std::vector<std::string>{"triggered Artifact_SteelBelt"}));

  belt->Deactivate();
  // The text has to match the script's log line letter for letter, spelling included.
  EXPECT_EQ(Logged(engine::LogType::Log, "Deactivateing Steel Belt"), 1);
}

TEST_F(ArtifactScriptTest, SacredBastionFlashesForEveryBolsterCardReachingItsOwnersHand) {
  auto bolster = std::make_shared<CardAsset>();
  bolster->name = "Shield Wall";
  bolster->Bolster = true;
  auto plain = std::make_shared<CardAsset>();
  plain->name = "Jab";
  auto bolsterCard = CardLogic::Create(bolster, local, knight, 11);
  auto plainCard = CardLogic::Create(plain, local, knight, 12);
  ASSERT_TRUE(bolsterCard && plainCard);

  Make("Artifact_SacredBastion");
  // Of the four arrivals the first and the last count, both a bolster card reaching the knight.
  // The plain card and the one reaching the ogre don't, and the last argument of the record, true
  // once and false once, makes no difference.
  EventCardAddedToHand::Trigger(nullptr, EventCardAddedToHand(knight, bolsterCard.get(), nullptr, true));
  EventCardAddedToHand::Trigger(nullptr, EventCardAddedToHand(knight, plainCard.get(), nullptr, false));
  EventCardAddedToHand::Trigger(nullptr, EventCardAddedToHand(ogre, bolsterCard.get(), nullptr, false));
  EventCardAddedToHand::Trigger(nullptr, EventCardAddedToHand(knight, bolsterCard.get(), nullptr, false));
  EXPECT_EQ(events, (std::vector<std::string>{"triggered Artifact_SacredBastion by knight",
                                              "triggered Artifact_SacredBastion by knight"}));
  CardLogic::Clear();
}

TEST_F(ArtifactScriptTest, TheRulesFindTheRecordedScriptsAndNoneWithout) {
  HeroStatus* s = knight->Effects();
  // With no flag set, each lookup has to answer null and not fail, because rules ask for every
  // hero, with the artifact or without. Some lookups take the status sheet and others the hero.
  EXPECT_EQ(Artifact_WizardHood::Of(s), nullptr);
  EXPECT_EQ(Artifact_CrusadersBlade::Of(s), nullptr);
  EXPECT_EQ(Artifact_ExecutionersAxe::Of(knight), nullptr);

  Make("Artifact_WizardHood", {"4"});
  Make("Artifact_ExecutionersAxe", {"31"});
  ASSERT_NE(Artifact_WizardHood::Of(s), nullptr);
  EXPECT_EQ(Artifact_WizardHood::Of(s)->Bonus(), 4);
  ASSERT_NE(Artifact_ExecutionersAxe::Of(knight), nullptr);
  // The axe fires only below its threshold, so this relies on the knight's health being under 31.
  EXPECT_TRUE(Artifact_ExecutionersAxe::Of(knight)->CheckHealth());

  // Another artifact's script under the flag is a fault of its setter: logged, read as none.
  BaseArtifactScript stranger(knight, artifactsMade.back().get());
  // This replaces the real hood recorded above. The lookup must check the class of what it finds,
  // since treating a plain base script as a hood would read members it doesn't have.
  s->Set(H::WizardHood, &stranger);
  EXPECT_EQ(Artifact_WizardHood::Of(s), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Error, "not the artifact the rule reads"), 1);
  // The stranger is a local object, so the sheet lets go of its pointer before the test ends and
  // the object is gone.
  s->Unset(H::WizardHood);
}

}  // namespace
}  // namespace artifact_test
