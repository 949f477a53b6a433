// The battle log: each battle record it hears is written as its line (the actor and the victim in
// the order the record's kind asks, the school's colour, the skips of empty and refreshing
// amounts, the turn gate of the phase lines), a line it cannot compose is dropped with a note,
// the window gives the board its input back when it closes, and a whole first battle is written
// from its header to its result and copied into the battle's history record.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_scene_support.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "persistence/battle_history.h"
#include "ui/battle/battle_log.h"

namespace {

// Splits the log's whole text at its newlines. An empty line in the middle is kept as "", while
// the newline that ends the text adds no element: "a\n\nb\n" gives {"a", "", "b"}. The tests rely
// on this to see the blank lines the log writes.
std::vector<std::string> Lines(const UIBattleLog& log) {
  std::vector<std::string> out;
  std::istringstream in(log.ToString());
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Gives each test a built battle scene with a fresh log in it, and the first hero of each side to
// name in the records. The tests raise the events directly, so no fight has to be played to get a
// line.
class BattleLogTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    // The scene must be built before the log is created, since the log is parented to the scene's
    // root and the heroes are read from its sides.
    Build();
    log = UIBattleLog::Create(scene.root->transform());
    Frame();  // the log subscribes on its first frame
    // The phase lines are held back while the turn count is 0, so the fixture starts in round 1.
    // The same number appears in the expected "Round 1" text.
    scene.gauntlet->BattleTurnCount = 1;
    hero = scene.local.hero[0];
    monster = scene.enemy.hero[0];
    // The helpers below read a character's owner, asset and board slot without checking them, so a
    // missing one stops here.
    ASSERT_TRUE(hero && monster && hero->boardSlot() && monster->boardSlot());
  }

  // The lines a raise adds to the log.
  std::vector<std::string> Added(const std::function<void()>& raise) {
    // Counts the lines before and after the raise and returns the tail: with 4 lines before and 6
    // after, it returns the last 2. This holds only while the log appends; a log that dropped old
    // lines would put the start of the range past its end.
    const std::vector<std::string> before = Lines(*log);
    raise();
    std::vector<std::string> after = Lines(*log);
    return {after.begin() + static_cast<long>(before.size()), after.end()};
  }

  // A character's short and full forms as the log writes them (the fixture has no workbook, so
  // every text is its key).
  std::string N(HeroVisual* c) const {
    // The colour tells the sides apart: one for the local player's characters, another for
    // everybody else's.
    return std::string("<color=") + (c->Owner() == local() ? "#006AB9" : "#680000") + ">" +
           c->heroAsset->Localized_Name() + "</color>";
  }
  // Health and shield are read when this is called, so it has to run while the character stands as
  // it did when the line was written. The shield part is left out at 0: 10 health and 3 shield
  // give "(10 Health / 3 BattleLog_Shield", then the lane and the bracket.
  std::string F(HeroVisual* c) const {
    std::string s = N(c) + " (" + std::to_string(c->Health()) + " Health";
    if (c->Shield() > 0) s += " / " + std::to_string(c->Shield()) + " BattleLog_Shield";
    return s + " " + UIBattleLog::GetLane(c->boardSlot()->Lane) + ")";
  }

  UIBattleLog* log = nullptr;
  HeroVisual* hero = nullptr;
  HeroVisual* monster = nullptr;
};

// Runs a table of cases against one log. The cases share the scene and the log's growing text, and
// each one compares only the lines its own raise added.
TEST_F(BattleLogTest, EachRecordWritesItsLineInTheOrderItsKindAsks) {
  const int h = hero->ID(), m = monster->ID();
  const std::string grey = "<color=#2B2B2BFF>";
  struct Case {
    const char* name;
    std::function<void()> raise;
    // A function and not a ready list, so that its texts are not fixed while the table is being
    // built.
    std::function<std::vector<std::string>()> expected;  // built after the raise: health as it stands
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"a hit of 0 is written, the dealer first",
       [&] {
         // The record carries the victim as an object and the dealer as an ID, yet the line has to
         // start with the dealer. The combo's name stands between the amount and the damage word;
         // with ComboType::None there is no such word.
         EventDamage::Trigger(nullptr, EventDamage(monster, h, 0, 0, 0, false, DamageSource::Direct, ComboType::Shock));
       },
       [&] {
         return std::vector<std::string>{F(hero) + " BattleLog_dealt " + grey +
                                         "0 ComboType_Shock BattleLog_Damage</color> BattleLog_to " + F(monster)};
       }},
      {"a negative hit is not",
       [&] {
         EventDamage::Trigger(nullptr, EventDamage(monster, h, -1, 0, 0, false, DamageSource::Direct, ComboType::None));
       },
       [] { return std::vector<std::string>{}; }},
      {"a ticking hit names its victim first",
       [&] {
         // The monster is passed as dealer, but a poison tick names only its source, so the
         // monster does not appear in the line.
         EventDamage::Trigger(nullptr, EventDamage(hero, m, 2, 0, 0, false, DamageSource::Poison, ComboType::None));
       },
       [&] {
         return std::vector<std::string>{F(hero) + " BattleLog_took " + grey +
                                         "2 BattleLog_Damage</color> BattleLog_from DamageSource_Poison"};
       }},
      {"a DOT-typed hit on a shield names its dealer",
       [&] { EventDamageShield::Trigger(nullptr, EventDamageShield(hero, 3, m, DamageSource::DOT, ComboType::None)); },
       [&] {
         // Differs from the next case only in the damage source: DOT is worded like a direct hit,
         // with the dealer first, while Poison is worded from the victim's side.
         return std::vector<std::string>{F(monster) + " BattleLog_dealt <color=#616161>3 "
                                         "BattleLog_Damage</color> BattleLog_totheShieldof " + F(hero)};
       }},
      {"a poison hit on a shield names its victim",
       [&] { EventDamageShield::Trigger(nullptr, EventDamageShield(hero, 3, m, DamageSource::Poison, ComboType::None)); },
       [&] {
         return std::vector<std::string>{F(hero) +
                                         " BattleLog_took <color=#616161>3 BattleLog_Damage</color> "
                                         "BattleLog_totheirShield"};
       }},
      {"refreshing and empty heals and shields are not written",
       [&] {
         // Each pair tests the two reasons for a skip apart: a refresh of 5 is dropped for its
         // type, and an amount of 0 is dropped although its type is normally written. Damage
         // differs, as a hit of 0 does get a line.
         EventHealed::Trigger(nullptr, EventHealed(hero, 5, h, HealType::Refresh));
         EventHealed::Trigger(nullptr, EventHealed(hero, 0, h, HealType::Direct));
         EventShielded::Trigger(nullptr, EventShielded(hero, 5, h, ShieldType::Refresh));
         EventShielded::Trigger(nullptr, EventShielded(hero, 0, h, ShieldType::Artifact));
       },
       [] { return std::vector<std::string>{}; }},
      {"a heal and an artifact shield",
       [&] {
         EventHealed::Trigger(nullptr, EventHealed(hero, 4, h, HealType::Direct));
         EventShielded::Trigger(nullptr, EventShielded(hero, 5, h, ShieldType::Artifact));
         // Direct_Armor adds no type word to its line, unlike Artifact above it.
         EventShielded::Trigger(nullptr, EventShielded(hero, 2, h, ShieldType::Direct_Armor));
       },
       [&] {
         return std::vector<std::string>{
             F(hero) + " BattleLog_dealt <color=#317300>4 HealType_Direct BattleLog_Healing</color> BattleLog_to " +
                 F(hero),
             F(hero) + " BattleLog_applied <color=#317300>5 ShieldType_Artifact BattleLog_Shield</color> BattleLog_to " +
                 F(hero),
             F(hero) + " BattleLog_applied <color=#317300>2 BattleLog_Shield</color> BattleLog_to " + F(hero)};
       }},
      {"every stack dispelled or cleansed reads all",
       [&] {
         // The target comes first in these records and the source second, the reverse of the
         // written order. These lines use the short names, without health or lane.
         EventDispelled::Trigger(nullptr, EventDispelled(m, h, UIBattleLog::ALL_STACKS));
         EventCleansed::Trigger(nullptr, EventCleansed(h, h, UIBattleLog::ALL_STACKS));
         EventCleansed::Trigger(nullptr, EventCleansed(h, h, 2));
       },
       [&] {
         return std::vector<std::string>{
             N(hero) + " BattleLog_Dispelled <color=#9F11CE>BattleLog_All</color> BattleLog_stacksofallbuffsfrom " +
                 N(monster),
             N(hero) + " BattleLog_Cleansed <color=#9F11CE>All</color> BattleLog_stacksofalldebuffsfrom " + N(hero),
             N(hero) + " BattleLog_Cleansed <color=#9F11CE>2</color> BattleLog_stacksofalldebuffsfrom " + N(hero)};
       }},
      {"a swap of two heroes",
       [&] {
         // The two records differ only in their last flag. Together they must give one blank line
         // and one swap line, so a swap is not reported twice.
         EventHeroMoved::Trigger(nullptr, EventHeroMoved(hero, scene.local.hero[1], nullptr, nullptr, false, true, true));
         EventHeroMoved::Trigger(nullptr, EventHeroMoved(hero, scene.local.hero[1], nullptr, nullptr, false, true, false));
       },
       [&] {
         return std::vector<std::string>{"", F(hero) + " BattleLog_Swappedwith " + F(scene.local.hero[1])};
       }},
      {"the enemy's turn start writes only its empty line",
       [&] {
         EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy()));
         EventTurnStarted::Trigger(nullptr, EventTurnStarted(local()));
       },
       [] { return std::vector<std::string>{"", "", "<i>BattleLog_YourTurnReady-Round 1"}; }},
      {"a battle the enemy fled leaves its result line empty",
       [&] {
         // The last "" is the result line itself, written without text. It is seen here only
         // because the log ends it with a newline.
         EventGauntletBattleCompleted::Trigger(nullptr,
                                               EventGauntletBattleCompleted(BattleCompleteReason::Enemy_RunAway, nullptr));
       },
       [] { return std::vector<std::string>{"", "", UIBattleLog::BATTLE_RULE, ""}; }},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Added(c.raise), c.expected()) << c.name;
}

TEST_F(BattleLogTest, PhaseLinesWaitForTheFirstTurnAndABrokenLineIsDroppedWithANote) {
  // Undoes the fixture's round 1, to stand where the battle is before its first turn.
  scene.gauntlet->BattleTurnCount = 0;
  EXPECT_TRUE(Added([&] {
                EventTurnEnded::Trigger(nullptr, EventTurnEnded(local()));
                EventTurnHOTTrigger::Trigger(nullptr, EventTurnHOTTrigger(local()));
                EventTurnResolutionStart::Trigger(nullptr, EventTurnResolutionStart(enemy()));
              }).empty())
      << "no phase line, not even its empty line, before the first turn";
  // A move into a slot without a hero names no second hero: the line cannot be written.
  EXPECT_TRUE(Added([&] {
                EventHeroMoved::Trigger(nullptr, EventHeroMoved(hero, nullptr, nullptr, nullptr, false, false, true));
              }).empty());
  // The dropped line leaves exactly one note, so the failure can still be found in the engine's
  // log.
  EXPECT_EQ(Logged(engine::LogType::Log, "Hero Moved Battle Log Failed"), 1);
  // A lane outside the board has no name but keeps the status's bracket.
  EXPECT_EQ(UIBattleLog::GetLane(3), "");
  EXPECT_EQ(UIBattleLog::GetLane(-1), "");
  // A combo type without a colour of its own falls back to the default one.
  EXPECT_EQ(log->GetDamageTypeColor(ComboType::Combo), log->_colorDefault);
}

TEST_F(BattleLogTest, ClosingTheLogGivesTheBoardItsInputBack) {
  ASSERT_TRUE(BoardManager::instance);
  // Input is switched off before the log opens, so the last check can tell "closing turns it on"
  // from "closing restores the earlier value", which would leave it off.
  BoardManager::instance->BoardInteractionON = false;
  log->Toggle();
  EXPECT_TRUE(log->Shown());
  EXPECT_FALSE(BoardManager::instance->BoardInteractionON);
  log->OnClose_Clicked();
  EXPECT_FALSE(log->Shown());
  EXPECT_TRUE(BoardManager::instance->BoardInteractionON) << "whatever it was before the log opened";
}

// ---- a whole battle ----

class BattleLogFirstBattleTest : public first_battle_support::FirstBattleFixture {};

// Plays a real battle through the run scene, so the lines come from the game's own events and
// localized texts. The checks look at the fixed opening lines by index and at the rest by
// counting, as the course of the fight may vary.
TEST_F(BattleLogFirstBattleTest, AWholeBattleIsWrittenAndCopiedIntoItsHistoryRecord) {
  scene = BuildFirstBattle();
  ASSERT_TRUE(PlayBattle(true));
  UIBattleLog* log = UIBattleLog::Instance();
  ASSERT_TRUE(log) << "the run scene has its battle log";
  const std::vector<std::string> lines = Lines(*log);
  // Stops the test before the fixed indexes below could read past the end of a short log.
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], UIBattleLog::BATTLE_RULE);
  EXPECT_EQ(lines[1], "<i><size=125%>" + Localizer::Get("BattleLog_BattleStarted!"));
  EXPECT_EQ(lines[2], "<i>" + Localizer::Get("BattleLog_VS"));
  EXPECT_NE(lines[3].find(" HP)"), std::string::npos) << lines[3];
  // Counts the lines that contain the text, not its occurrences: a line that holds it twice adds
  // 1.
  auto count = [&](const std::string& part) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos;
    return n;
  };
  // The spaces on both sides make the text match only as a separate word within a line.
  EXPECT_GE(count(" " + Localizer::Get("BattleLog_played") + " "), 1) << "the player's cards are written";
  EXPECT_GE(count(" " + Localizer::Get("BattleLog_dealt") + " "), 1) << "the player's cards hit";
  EXPECT_GE(count(Localizer::Get("BattleLog_EnemyTurnEnded-Round") + " 1"), 1) << "the enemy opens round 1";
  // The fight may be won or lost, so the expected text follows the reason it ended with; every
  // reason but Victory expects the lost text.
  const std::string result =
      reason == BattleCompleteReason::Victory ? "BattleLog_BattleComplete!" : "BattleLog_BattleLost!";
  EXPECT_EQ(count("<i><size=125%>" + Localizer::Get(result)), 1);
  EXPECT_EQ(lines.back(), "") << "the battle's closing lines end the log";
  BattleEntry* record = BattleHistory::Instance().Last();
  ASSERT_TRUE(record && record->Log);
  // The history copied the log as it stood when the battle ended: the result lines were in.
  EXPECT_NE(record->Log->find(Localizer::Get(result)), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // copy begins with the header's rule and was not cut at the front.
  EXPECT_EQ(record->Log->rfind(UIBattleLog::BATTLE_RULE, 0), 0u);
}

}  // namespace
