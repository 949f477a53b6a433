// The battle's console commands, typed as a player of the developer console types them: each
// line against what it prints (and in which colour) and what it changes, malformed words
// included.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/battle_scene.h"
#include "battle/game_manager.h"
#include "battle/game_manager_console_commands.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "board/hero_visual.h"
#include "commands/command.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/console/console.h"
#include "status/base_status_effect.h"
#include "status/status_classes.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace {

// Checks console commands by what they print, text and colour together, and by what they leave
// behind in a real battle scene. The table tests pair typed lines with the Line values they should
// print: Type hands a line to the Console, the listener added in SetUp collects the output, and
// text that came from the engine log is taken out before the comparison. One scene serves a whole
// test, so rows build on the rows before them and the checks after a loop read their combined
// effect. Calls that leave the battle for the campaign run land in ShortcutRun, which records them
// as strings.
struct Line {
  std::string text;
  bool error = false;
  // The colour counts as much as the words: the right message printed in the wrong colour is a
  // failure.
  bool operator==(const Line& o) const { return text == o.text && error == o.error; }
};

// gtest finds this operator when a comparison fails and prints readable lines with their colour;
// without it the report would show a Line as raw bytes.
std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << (l.error ? "[error] " : "[normal] ") << l.text;
}

// Shorthand for the expected tables: N is a line in a normal colour, E is one in the console's
// error colour.
Line N(std::string t) { return {std::move(t), false}; }
Line E(std::string t) { return {std::move(t), true}; }

// The run the shortcuts ask: it records what it is asked.
struct ShortcutRun : NullBattleRunHooks {
  bool RunExists() const override { return true; }
  void ShowCodex() override { calls.push_back("codex"); }
  // The call is recorded before the answer is given, so a refused unlock is still visible in
  // calls. Setting onMap to false makes the run refuse.
  bool UnlockAllVendors() override {
    calls.push_back("vendors");
    return onMap;
  }
  void AddTeleportCharge() override { calls.push_back("charge"); }
  void ShowBattleInterface(bool on) override { calls.push_back(on ? "ui on" : "ui off"); }
  // Both arguments are folded into one string so a row can check them together: Pick3(false, 4)
  // becomes "artifacts 4" and Pick3(true, -1) becomes "abilities -1".
  void Pick3(bool abilities, int rarity) override {
    calls.push_back(std::string(abilities ? "abilities " : "artifacts ") + std::to_string(rarity));
  }
  void Pick3Minions() override { calls.push_back("minions"); }
  void Pick3Potions() override { calls.push_back("items"); }
  // Reads the hero's asset name straight away, so the command must pass a hero that is not null
  // and has an asset.
  void Pick3HeroBundle(HeroVisual* h, int n) override {
    calls.push_back("bundle " + h->heroAsset->name + " " + std::to_string(n));
  }
  void DiscoverAllNodes() override { calls.push_back("discover"); }
  void TransmuteAbility() override { calls.push_back("transmute abilities"); }
  void TransmuteArtifact() override { calls.push_back("transmute artifacts"); }
  bool onMap = true;
  // Calls in the order they arrived. Nothing here empties it, so a test clears it before the line
  // it wants to look at.
  std::vector<std::string> calls;
};

// The commands of a real battle scene's manager: knights 1 to 3 against ghouls 4 to 6.
class ConsoleCommandsTest : public test_support::LoggedAppTest {
 protected:
  // The scene must be built before the manager can be asked for its commands, and the run and the
  // card lookup are in place before a line is typed.
  void SetUp() override {
    OpenLoggedApp("shardlane_console_commands");
    BattleSceneSetup setup;
    for (int lane = 0; lane < 3; ++lane) {
      // The number in a name is the number a player types for that hero: lane 0 gives Knight1 and
      // Ghoul4, lane 2 gives Knight3 and Ghoul6. Messages that name a hero therefore show which
      // index was resolved.
      auto knight = test_support::SceneHeroAsset("Knight" + std::to_string(lane + 1), HeroType::Hero);
      knight->MaxHealth = 60;
      auto ghoul = test_support::SceneHeroAsset("Ghoul" + std::to_string(lane + 4), HeroType::Monster);
      ghoul->MaxHealth = 90;
      setup.localHeroes.push_back(knight);
      setup.enemyHeroes.push_back(ghoul);
    }
    scene = BuildBattleScene(setup);
    app->Step(0.01f);
    // These are copies of the pointers, so a test can empty a place in the scene's hero holders
    // and still reach the other heroes through locals and enemies.
    for (HeroVisual* h : scene.local.hero) locals.push_back(h);
    for (HeroVisual* h : scene.enemy.hero) enemies.push_back(h);

    // A card library of one card. "Fire Bolt" gives a new asset on every lookup, and any other
    // name gives null, which is how the card-not-found message is reached.
    AssetServices::Get().CardFromName = [](const std::string& name, bool) -> std::shared_ptr<CardAsset> {
      if (name != "Fire Bolt") return nullptr;
      auto card = std::make_shared<CardAsset>();
      card->name = name;
      return card;
    };
    // The fixture keeps its own shared pointer to the installed run, so tests can read calls and
    // change onMap while the commands use the same object.
    run = std::make_shared<ShortcutRun>();
    BattleRunHooks::Install(run);

    console = Console::Instance();
    // The colour is reduced to one question, error or not, so the tests do not depend on the exact
    // shade of normal text. The callback captures this fixture, which is why its id is kept for
    // removal.
    listener = console->AddOnExecOutput([this](const std::string& t, const Console::Color& c) {
      out.push_back({t, c == Console::ERROR});
    });
    commands = scene.manager->ConsoleCommands();
    ASSERT_NE(commands, nullptr);
  }

  void TearDown() override {
    // Removed first, because the callback writes into this fixture's out and the console must not
    // call it once the fixture is gone.
    console->RemoveOnExecOutput(listener);
    // The scene goes while the application is still open, and CloseApp comes last. The root is
    // tested because it may be null if the scene was not built.
    if (scene.root) engine::DestroyImmediate(scene.root);
    Command::Clear();
    CloseApp();
  }

  // What one typed line printed. The console also shows the engine log; those lines are the
  // log's, not the command's, and are left out here.
  std::vector<Line> Type(const std::string& line) {
    out.clear();
    // Remembers where the log stood, so that just the entries this line causes are filtered out
    // below.
    size_t logged = logs.size();
    console->Exec(line);
    for (size_t i = logged; i < logs.size(); ++i) {
      // Matches on text alone and removes at most one printed line for one log entry. If a command
      // prints "Unknown stat: might" and the same words are also logged and shown, two lines
      // arrive, one is removed and one stays as the command's own.
      auto it = std::find_if(out.begin(), out.end(), [&](const Line& l) { return l.text == logs[i].second; });
      if (it != out.end()) out.erase(it);
    }
    return out;
  }

  // Dereferences the hero's effects without a check, so it is for heroes that have a HeroStatus.
  HeroStatus& Sheet(HeroVisual* h) { return *h->Effects(); }

  BattleScene scene;
  // Indexed from 0 while the console counts from 1: locals[0] is hero 1, locals[2] is hero 3,
  // enemies[0] is hero 4 and enemies[1] is hero 5.
  std::vector<HeroVisual*> locals, enemies;
  std::shared_ptr<ShortcutRun> run;
  Console* console = nullptr;
  int listener = -1;
  std::vector<Line> out;
  GameManagerConsoleCommands* commands = nullptr;
};

TEST_F(ConsoleCommandsTest, HeroCommandsPrintWhatTheyDidOrWhatWasWrong) {
  // An index can be in range and still have no hero behind it. With this place empty, 6 gives
  // "hero not found" from draw, while 7 gives "invalid hero index 7".
  scene.enemy.heroes->hero3 = nullptr;  // hero 6's place is empty
  enemies[0]->heroDeck = nullptr;       // hero 4 has no deck
  struct Case {
    const char* line;
    std::vector<Line> printed;
  };
  // Row order matters. Stealthed is set by name and then unset by its number, 5; the agility query
  // reads the 2 set one row earlier, and the closing hero.stats row shows that same 2. Hero 5 is
  // killed partway through, and no later row needs it.
  const std::vector<Case> cases = {
      // draw
      {"draw 1", {E("not enough args. See commands help. help draw")}},
      {"draw x \"Fire Bolt\"", {E("invalid hero index x")}},
      {"draw 7 \"Fire Bolt\"", {E("invalid hero index 7")}},
      {"draw 0 \"Fire Bolt\"", {E("invalid hero index 0")}},
      {"draw 6 \"Fire Bolt\"", {E("hero not found")}},
      {"draw 2 \"Ice Lance\"", {E("card not found! Ice Lance")}},
      {"draw 4 \"Fire Bolt\"", {E("Ghoul4 has no deck to draw from")}},
      {"draw 2 \"Fire Bolt\"", {N("Knight2 drawing Fire Bolt next")}},
      // hero.effect.toggle
      {"hero.effect.toggle 1", {E("not enough args. See commands help. help hero.effect.toggle")}},
      {"hero.effect.toggle one Stealthed", {E("invalid hero index one")}},
      {"hero.effect.toggle 6 Stealthed", {E("hero not found")}},
      {"hero.effect.toggle 1 Stealthed", {N("Set Stealthed on Knight1")}},
      {"hero.effect.toggle 1 5", {N("Unset Stealthed on Knight1")}},
      {"hero.effect.toggle 1 stealthed",
       {E("std::invalid_argument: Requested value 'stealthed' was not found in HeroEffects")}},
      {"hero.effect.toggle 1 217", {E("std::invalid_argument: Requested value '217' was not found in HeroEffects")}},
      // hero.kill
      {"hero.kill", {E("Not enough args. See help hero.kill")}},
      {"hero.kill 7", {E("invalid hero index 7")}},
      {"hero.kill 6", {E("invalid hero index 6")}},
      {"hero.kill 5", {N("Killed Ghoul5")}},
      // hero.flat / hero.percent
      {"hero.flat 1", {E("Not enough args. See help hero.flat")}},
      {"hero.flat 1 agility 2 3", {E("Not enough args. See help hero.flat")}},
      {"hero.flat 9 agility 2", {N("Invalid hero index")}},
      {"hero.flat 1 agility two", {N("Invalid number: two (a flat stat is a whole number from -9999 to 9999)")}},
      // A flat stat feeds the hero's sums (its maximum health is its asset's plus the flat): held
      // within what a hero may have, so they cannot overflow.
      {"hero.flat 1 health 2147483647",
       {N("Invalid number: 2147483647 (a flat stat is a whole number from -9999 to 9999)")}},
      {"hero.flat 1 health -10000", {N("Invalid number: -10000 (a flat stat is a whole number from -9999 to 9999)")}},
      {"hero.flat 4 health 9999", {N("Set Ghoul4's flat health to 9999")}},
      {"hero.flat 1 agility 2", {N("Set Knight1's flat agility to 2")}},
      {"hero.flat 1 agility", {N("Knight1's flat agility is 2")}},
      {"hero.flat 4 health -5", {N("Set Ghoul4's flat health to -5")}},
      {"hero.flat 2 armor 5000", {N("Set Knight2's flat armor to 1000")}},  // the sheet's clamp
      {"hero.flat 1 might 3", {E("Unknown stat: might")}},
      {"hero.flat 1 Agility", {E("Unknown stat: Agility")}},
      {"hero.percent 1", {E("Not enough args. See help hero.percent")}},
      {"hero.percent 3 intellect .25", {N("Set Knight3's pecent intellect to 0.25")}},
      {"hero.percent 3 intellect", {N("Knight3's percent intellect is 0.25")}},
      {"hero.percent 3 intellect nan", {N("Invalid number: nan (a percent stat is a share from -1 to 10)")}},
      {"hero.percent 3 intellect inf", {N("Invalid number: inf (a percent stat is a share from -1 to 10)")}},
      {"hero.percent 3 spirit 1", {E("Unknown stat: spirit")}},
      // hero.stats
      {"hero.stats", {E("No hero specified")}},
      {"hero.stats 1 2", {E("No hero specified")}},
      {"hero.stats 6", {E("Invalid hero specified")}},
      {"hero.stats 1", {N("Knight1 stats\nAgility: 2:0\nIntellect: 0:0\nHealth: 0:0\nArmor: 0:0")}},
  };
  // The typed line is added to the failure message, since the row that failed could not be told
  // from the loop alone.
  for (const Case& c : cases) EXPECT_EQ(Type(c.line), c.printed) << c.line;

  // What the successful lines changed.
  ASSERT_EQ(locals[1]->heroDeck->DrawNextSize(), 1);
  // One card was waiting because, of the two draw rows that reached hero 2 with a card name, "Ice
  // Lance" found no card and queued nothing. A second card goes into the deck so that Draw has a
  // real choice, and the queued one must win.
  locals[1]->heroDeck->AddCard(std::make_shared<CardAsset>());  // the deck's own card comes after
  HeroDeck::Card next = locals[1]->heroDeck->Draw();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->name, "Fire Bolt");
  // The two toggles cancel out, which shows that the name and the number 5 reach the same flag.
  EXPECT_FALSE(Sheet(locals[0]).Has(HeroEffects::Stealthed));
  EXPECT_EQ(Sheet(locals[0]).AgilityFlat(), 2);
  // Setting a flat stat replaces the old value: 9999 followed by -5 leaves -5, not 9994.
  EXPECT_EQ(Sheet(enemies[0]).HealthFlat, -5);
  EXPECT_FLOAT_EQ(Sheet(locals[2]).IntelligencePercent(), 0.25f);
  EXPECT_EQ(Logged(engine::LogType::Log, "Unknown stat: might"), 1);
  // An empty place is logged by the hero lookup, a bad number is not.
  EXPECT_EQ(Logged(engine::LogType::Error, "Hero not found!"), 2);  // hero.kill 6 and hero.stats 6
}

// Status classes by name come from the game's own table of them: a known class is added with its
// duration (Extra Arms only ever reaches a hero this way), an unknown name or a malformed line says
// what is wrong, and the shock command adds its stacks.
TEST_F(ConsoleCommandsTest, StatusEffectsAreAddedByTheirClassNames) {
  struct Case {
    const char* line;
    std::vector<Line> printed;
  };
  // The first number after the class name picks the hero who receives the status, and the last is
  // the duration. The rows fail one word at a time: too few words, too many, an unknown class, a
  // duration that is no number, a hero index out of range. The last two shock rows expect an empty
  // list, meaning the command prints nothing.
  const std::vector<Case> cases = {
      {"statuseffect.add Stealth 2 5", {E("Not enough args. See help statuseffect.add")}},
      {"statuseffect.add Stealth 2 5 10 1", {E("Input error. see help")}},
      {"statuseffect.add Sleepy 2 5 10", {E("Input error. see help")}},
      {"statuseffect.add Stealth 2 5 ten", {E("Input error. see help")}},
      {"statuseffect.add Stealth 9 5 10", {E("Input error. see help")}},
      {"statuseffect.add Stealth 2 5 10", {N("added Stealth to Knight2")}},
      {"statuseffect.add ExtraArms 4 4 -1", {N("added ExtraArms to Ghoul4")}},
      // The enchantments and marks, built on shared helper templates, are status classes too.
      {"statuseffect.add Enchant_Firestarter 3 2 2", {N("added Enchant_Firestarter to Knight3")}},
      {"statuseffect.add Mark_DeathSentence 5 2 2", {N("added Mark_DeathSentence to Ghoul5")}},
      {"hero.shock 4 5", {N("Added 5 stacks of shock")}},
      {"hero.shock 4 0", {E("No shock added to Ghoul4")}},
      {"hero.shock 4", {}},
      {"hero.shock 8 5", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Type(c.line), c.printed) << c.line;
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Stealth, locals[1]->ID()));
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::ExtraArms, enemies[0]->ID()));
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Enchant_Firestarter, locals[2]->ID()));
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Mark_DeathSentence, enemies[1]->ID()));
  // Just the first shock row adds stacks: 5 from "4 5", none from "4 0" and none from the line
  // without a number, so the total stays 5.
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Shock, enemies[0]->ID()), 5);
  // No row names hero 1 as the receiver, so a status found here would have gone to the wrong hero.
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(locals[0]->ID()), 0);
}

// Every number the battle's commands take, at 0, 1, -1 and both ends of int (and one past): what
// is outside what a command takes is refused with a message before any arithmetic, and changes
// nothing.
TEST_F(ConsoleCommandsTest, EveryNumberIsBoundedBeforeTheBattleSeesIt) {
  // Kept as strings because they are typed as words. kPast does not fit in an int, so it cannot be
  // read as one, while kMax and kMin can be read and must be refused by the command's own range.
  const std::string kMax = "2147483647", kMin = "-2147483648", kPast = "2147483648";
  struct Case {
    std::string line;
    std::vector<Line> printed;
  };
  // The hero.stats row comes first, while the sheet is still all zeros. For each stat the accepted
  // values run 0, 1, -1, so the last one written is known when the checks after the loop read it.
  std::vector<Case> cases = {
      {"hero.stats 1", {N("Knight1 stats\nAgility: 0:0\nIntellect: 0:0\nHealth: 0:0\nArmor: 0:0")}},
      {"draw 1 \"Fire Bolt\"", {N("Knight1 drawing Fire Bolt next")}},
      {"hero.effect.toggle 1 0", {N("Set None on Knight1")}},
      {"hero.effect.toggle 1 1", {N("Set Immoblized on Knight1")}},
      {"hero.flat 1 health 0", {N("Set Knight1's flat health to 0")}},
      {"hero.flat 1 health 1", {N("Set Knight1's flat health to 1")}},
      {"hero.flat 1 health -1", {N("Set Knight1's flat health to -1")}},
      {"hero.percent 1 armor 0", {N("Set Knight1's pecent armor to 0")}},
      {"hero.percent 1 armor 1", {N("Set Knight1's pecent armor to 1")}},
      {"hero.percent 1 armor -1", {N("Set Knight1's pecent armor to -1")}},
      {"hero.percent 1 armor 3e38", {N("Invalid number: 3e38 (a percent stat is a share from -1 to 10)")}},
      {"hero.shock 4 0", {E("No shock added to Ghoul4")}},
      {"hero.shock 4 1", {N("Added 1 stacks of shock")}},
      {"hero.shock 4 -1", {E("-1 is not a whole number of stacks from 0 to 999")}},
      {"hero.shock 4 " + kPast, {N("Added 1 stacks of shock")}},  // not a number: one stack
      {"statuseffect.add Stealth 2 5 0", {N("added Stealth to Knight2")}},
      {"statuseffect.add Stealth 2 5 1", {N("added Stealth to Knight2")}},
      {"statuseffect.add Stealth 2 5 -1", {N("added Stealth to Knight2")}},  // without end
      {"statuseffect.add Stealth 2 5 -2", {E("the duration -2 is not a whole number from -1 (no end) to 999")}},
      {"ap 0", {}},
      {"ap -1", {E("-1 is not a whole number of AP from 0 to 99")}},
      {"ap 1", {}},
  };
  // Numbers that are never a hero's, since heroes count from 1 to 6. Five values through six
  // commands add 30 rows, and commands that quote the index must give it back exactly as typed,
  // even when it does not fit in an int.
  for (const std::string& n : {std::string("0"), std::string("-1"), kMax, kMin, kPast}) {
    cases.push_back({"hero.stats " + n, {E("Invalid hero specified")}});
    cases.push_back({"draw " + n + " \"Fire Bolt\"", {E("invalid hero index " + n)}});
    cases.push_back({"hero.effect.toggle " + n + " Stealthed", {E("invalid hero index " + n)}});
    cases.push_back({"hero.kill " + n, {E("invalid hero index " + n)}});
    cases.push_back({"hero.flat " + n + " health 2", {N("Invalid hero index")}});
    cases.push_back({"hero.shock " + n + " 2", {}});  // no hero: nothing to say, as the command does
  }
  // Just the two ends of int, because kPast takes another path where a word that is not a number
  // has a meaning of its own: hero.shock reads it as one stack instead of refusing it.
  for (const std::string& n : {kMax, kMin}) {
    cases.push_back({"hero.effect.toggle 1 " + n,
                     {E("std::invalid_argument: Requested value '" + n + "' was not found in HeroEffects")}});
    cases.push_back({"hero.flat 1 health " + n,
                     {N("Invalid number: " + n + " (a flat stat is a whole number from -9999 to 9999)")}});
    // Both ends of int are valid floating-point numbers, so it is the -1 to 10 range that refuses
    // them, not the parsing.
    cases.push_back(
        {"hero.percent 1 armor " + n, {N("Invalid number: " + n + " (a percent stat is a share from -1 to 10)")}});
    cases.push_back({"hero.shock 4 " + n, {E(n + " is not a whole number of stacks from 0 to 999")}});
    // Aimed at hero 3, whom no accepted row gives a status, so that a refused duration which
    // slipped through would show up on its own.
    cases.push_back({"statuseffect.add Stealth 3 5 " + n,
                     {E("the duration " + n + " is not a whole number from -1 (no end) to 999")}});
    cases.push_back({"ap " + n, {E(n + " is not a whole number of AP from 0 to 99")}});
  }
  for (HeroVisual* h : locals) h->MaxHeroAP = 10;
  for (const Case& c : cases) EXPECT_EQ(Type(c.line), c.printed) << c.line;

  // The last accepted flat health was -1. The two ends of int were typed after it, so a refused
  // value that was stored would have replaced it.
  EXPECT_EQ(Sheet(locals[0]).HealthFlat, -1);
  EXPECT_FLOAT_EQ(Sheet(locals[0]).ArmorPercent, -1.0f);
  // One stack from "hero.shock 4 1" and one from the number too large to read make 2; the rows
  // with 0, -1 and the ends of int add none.
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Shock, enemies[0]->ID()), 2);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stealth, locals[2]->ID())) << "no status of a refused length";
  // "ap 1" was the last accepted line, and both ends of int came after it without changing the
  // result.
  for (HeroVisual* h : locals) EXPECT_EQ(h->HeroAP(), 1);
  // Killing comes last because the earlier rows need hero 1 alive. It also shows that none of the
  // refused hero.kill lines had already taken him.
  EXPECT_EQ(Type("hero.kill 1"), std::vector<Line>{N("Killed Knight1")});
}

// The list names every status class of the game without its "StatusEffect_" prefix.
TEST_F(ConsoleCommandsTest, StatusEffectListNamesTheStatusClasses) {
  std::vector<Line> printed = Type("statuseffect.list");
  // The whole list arrives as a single console output with line breaks inside it, not as one
  // output for each class.
  ASSERT_EQ(printed.size(), 1u);
  const std::string& text = printed[0].text;
  // A search from the end that may begin no later than position 0 can match just at the start, so
  // this asks whether the text begins with the heading.
  EXPECT_EQ(text.rfind("----------\nStatus Effects List\n", 0), 0u);
  // The line breaks on both sides make the whole name match, so a longer name that merely contains
  // it does not count.
  EXPECT_NE(text.find("\nExtraArms\n"), std::string::npos);
  EXPECT_NE(text.find("\nStealth\n"), std::string::npos);
  EXPECT_NE(text.find("\nEnchant_Firestarter\n"), std::string::npos);
  EXPECT_EQ(text.find("StatusEffect_"), std::string::npos);
  // The dashes and the title take one line break each and every class takes one, so ten classes
  // would give 12. The cast avoids comparing a signed count with an unsigned size.
  EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), StatusClasses().size() + 2);
}

TEST_F(ConsoleCommandsTest, HeroEffectListNamesEveryFlagInOrder) {
  std::vector<Line> printed = Type("hero.effect.list");
  ASSERT_EQ(printed.size(), 1u);
  const std::string& text = printed[0].text;
  // The start of the list fixes the order of the first flags, and the next check fixes the last
  // two flags and the closing dashes.
  EXPECT_EQ(text.rfind("----------\nHero Effects List\nNone\nImmoblized\nImmune\n", 0), 0u);
  EXPECT_NE(text.find("\nSteelBelt\nEnchant_NoMajorDebuffs\n----------"), std::string::npos);
  // 217 flag names, None included, plus the line breaks after the dashes and the title, make 219.
  // The closing dashes have no line break after them. A new flag changes this count.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 217 + 2);
}

TEST_F(ConsoleCommandsTest, APIsSetOnEveryLocalHero) {
  struct Case {
    const char* line;
    int ap;  // -1: unchanged
  };
  // A word that is not a number means 6, while a missing number or an extra word leaves the heroes
  // as they were.
  const Case cases[] = {{"ap 3", 3}, {"ap lots", 6}, {"ap", -1}, {"ap 1 2", -1}};
  for (const Case& c : cases) {
    // Room above 6, so the check sees what the command writes, not the hero's cap of 5.
    for (HeroVisual* h : locals) {
      h->MaxHeroAP = 10;
      // -1 is outside the 0 to 99 the command takes, so finding it afterwards proves that nothing
      // was written. It is set again for every row, so a value from the row before cannot pass for
      // a result.
      h->SetHeroAP(-1);
    }
    EXPECT_TRUE(Type(c.line).empty()) << c.line;
    for (HeroVisual* h : locals) EXPECT_EQ(h->HeroAP(), c.ap) << c.line;
    // The enemies were never given a value here, so 0 shows that the command stays on the local
    // side.
    for (HeroVisual* h : enemies) EXPECT_EQ(h->HeroAP(), 0) << c.line;
  }
}

TEST_F(ConsoleCommandsTest, CampaignShortcuts) {
  struct Case {
    const char* line;
    std::vector<Line> printed;
    std::vector<std::string> calls;
  };
  // The two teleport rows and the two ui rows are toggles and rely on their order: the first ui
  // hides the interface and the second shows it again. The row between them checks that another
  // command does not disturb that state. Rows with an empty printed list must stay silent.
  const std::vector<Case> cases = {
      {"codex", {}, {"codex"}},
      {"teleport", {N("Teleportation enabled")}, {}},
      {"teleport", {N("Teleportation disabled")}, {}},
      {"unlockVendors", {N("All vendors unlocked")}, {"vendors"}},
      {"fasttravel", {}, {"charge"}},
      {"ui", {}, {"ui off"}},
      {"discover_all_nodes", {}, {"discover"}},
      {"ui", {}, {"ui on"}},
      {"pick3_ability", {}, {"abilities -1"}},
      {"pick3_artifact", {}, {"artifacts -1"}},
      {"pick3_heirloom", {}, {"artifacts 4"}},
      {"pick3_minion", {}, {"minions"}},
      {"pick3_item", {}, {"items"}},
      {"transmute_ability", {}, {"transmute abilities"}},
      {"transmute_artifact", {}, {"transmute artifacts"}},
  };
  for (const Case& c : cases) {
    // Cleared for every row, so the comparison also catches a command that calls the run more
    // often than it should.
    run->calls.clear();
    EXPECT_EQ(Type(c.line), c.printed) << c.line;
    EXPECT_EQ(run->calls, c.calls) << c.line;
  }
  // Two teleport lines were typed, on and then off, so the manager's flag ends where it began.
  EXPECT_FALSE(scene.manager->CanTeleport);

  // The run still says that it exists; the refusal from UnlockAllVendors alone turns the message
  // into an error.
  run->onMap = false;
  EXPECT_EQ(Type("unlockVendors"), std::vector<Line>{E("Not on a run!")});

  // A null entry is enough, because the check is just that the queue ends up empty.
  Command::CommandQueue().push_back(nullptr);
  Type("clearQueue");
  EXPECT_TRUE(Command::CommandQueue().empty());

  run->calls.clear();
  Type("herobundle");
  ASSERT_EQ(run->calls.size(), 1u);
  // The command may pick any of the three local heroes, so all three names are accepted, while the
  // count must be 3 and exactly one call must be made.
  EXPECT_TRUE(run->calls[0] == "bundle Knight1 3" || run->calls[0] == "bundle Knight2 3" ||
              run->calls[0] == "bundle Knight3 3")
      << run->calls[0];
}

TEST_F(ConsoleCommandsTest, TheCommandsLeaveWithTheBattleScene) {
  const char* names[] = {"draw",
                         "hero.effect.toggle",
                         "hero.effect.list",
                         "statuseffect.add",
                         "statuseffect.list",
                         "hero.kill",
                         "hero.flat",
                         "hero.percent",
                         "hero.stats",
                         "hero.shock",
                         "ap",
                         "codex",
                         "teleport",
                         "clearQueue",
                         "unlockVendors",
                         "fasttravel",
                         "ui",
                         "pick3_ability",
                         "pick3_artifact",
                         "pick3_minion",
                         "pick3_item",
                         "pick3_heirloom",
                         "discover_all_nodes",
                         "herobundle",
                         "transmute_ability",
                         "transmute_artifact"};
  // Guards the table itself: a name dropped from the list by accident would otherwise go untested
  // without a failure.
  EXPECT_EQ(std::size(names), 26u);
  // Disposed directly, with the scene still standing, so the console can be questioned afterwards.
  // TearDown destroys the scene later.
  commands->Dispose();
  commands->Dispose();  // a second dispose is harmless
  // While registered, a bare "draw" would complain about its arguments. After the dispose the
  // console no longer knows the name and answers with its own error, which tells a removed command
  // from one that merely failed.
  for (const char* name : names)
    EXPECT_EQ(Type(name), std::vector<Line>{E(std::string("Invalid Command - ") + name)}) << name;
}

}  // namespace
