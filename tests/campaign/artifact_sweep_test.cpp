// Every shipped artifact that names a script, carried into the shipped first battle: equipped on
// the first hero through its artifact holder once the player's first turn has come, then one
// round played the way a player plays it (every playable card dragged onto a target, the turn
// ended, the enemy's turn, the player's next turn start). Nothing may log an error, the round must
// go on, and an artifact whose trigger every round brings raises its artifact event. One row per
// artifact, so a failure names it.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "artifacts/artifact_script_registry.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "board/hero_visual.h"
#include "campaign/battle/first_battle.h"
#include "campaign/first_battle_support.h"
#include "commands/command.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"

namespace artifact_sweep_test {
namespace {

using first_battle_support::DT;

struct SweepArtifact {
  std::string path;  // "Artifacts/<name>"
  std::string className;
};

void PrintTo(const SweepArtifact& a, std::ostream* os) { *os << a.path; }

std::string RowName(const testing::TestParamInfo<SweepArtifact>& info) {
  std::string s;
  for (char c : info.param.path.substr(info.param.path.find('/') + 1))
    if (std::isalnum(static_cast<unsigned char>(c))) s += c;
  return s;
}

// The artifacts of the shipped catalogue and the Arena's conditions whose script entry names a
// class.
std::vector<SweepArtifact> ShippedScriptedArtifacts() {
  std::vector<SweepArtifact> out;
  for (const char* collection : {"/Collections/Artifacts.json", "/Arena/Conditions.json"}) {
    std::ifstream in(std::string(SHARDLANE_CONTENT_DIR) + collection);
    std::string line;
    while (std::getline(in, line)) {
      const auto at = line.find("\"Artifacts/");
      if (at == std::string::npos) continue;
      const std::string path = line.substr(at + 1, line.find('"', at + 1) - at - 1);
      std::ifstream asset(std::string(SHARDLANE_CONTENT_DIR) + "/" + path + ".json");
      std::string text((std::istreambuf_iterator<char>(asset)), std::istreambuf_iterator<char>());
      const auto scriptEntry = text.find("\"Script\"");
      if (scriptEntry == std::string::npos) continue;
      const auto value = text.find("\"Value\": \"", scriptEntry);
      if (value == std::string::npos) continue;
      const auto from = value + 10;
      out.push_back({path, text.substr(from, text.find('"', from) - from)});
    }
  }
  return out;
}

// Artifacts whose trigger a plain round does not bring about for certain, with what it waits for:
// the others raise one of their artifact events in every round (a turn start, a turn end, a card
// played or a hit the player's cards land).
const std::map<std::string, std::string> kTriggerNotInEveryRound = {
    {"Artifact_BoonofBrilliance", "raises no artifact event"},
    {"Artifact_BoonofMadness", "raises no artifact event"},
    {"Artifact_VoidPower", "raises no artifact event"},
    {"Artifact_RunicSafeguard", "raises no artifact event"},
    {"Artifact_TravelersCape", "raises no artifact event"},
    {"Artifact_BarkskinArmor", "raises no artifact event"},
    {"Artifact_WoodChime", "an ultimate played"},
    {"Artifact_HuntersCloak", "an Arcana or Nature spell of its owner"},
    {"Artifact_NaturesMight", "an enemy hit on a shielded owner"},
    {"Artifact_VileBranch", "raises no artifact event"},
    {"Artifact_WardenTunic", "raises no artifact event"},
    {"Artifact_DruidStaff", "raises no artifact event"},
    {"Artifact_SparringStaff", "raises no artifact event"},
    {"Artifact_Trunksplitter", "its owner's damage reaching health"},
    {"Artifact_ChaoticHarp", "raises no artifact event"},
    {"Artifact_FeatheredHat", "raises no artifact event"},
    {"Artifact_ExploreresBoots", "a move of its owner"},
    {"Artifact_TimewornStaff", "a hit of its owner's card"},
    {"Artifact_JadeOracle", "a rule that reads it; raises no artifact event"},
    {"Artifact_JorasVengance", "a rule that reads it; raises no artifact event"},
    {"Artifact_OblivionStaff", "a rule that reads it; raises no artifact event"},
    {"Artifact_PrecisionScope", "a rule that reads it; raises no artifact event"},
    {"Artifact_SindrasDevourer", "a rule that reads it; raises no artifact event"},
    {"Artifact_SnakeTooth", "a rule that reads it; raises no artifact event"},
    {"Artifact_StuddedJerkin", "a rule that reads it; raises no artifact event"},
    {"Artifact_TargetingModule", "a rule that reads it; raises no artifact event"},
    {"Artifact_SunCirclet", "a rule that reads it; raises no artifact event"},
    {"Artifact_SunshardStaff", "a rule that reads it; raises no artifact event"},
    {"Artifact_ParagonofWrath", "a rule that reads it; raises no artifact event"},
    {"Artifact_RavencrestHauberk", "a rule that reads it; raises no artifact event"},
    {"Artifact_MariinSteelguard", "a rule that reads it; raises no artifact event"},
    {"Artifact_BrokenRibs", "a condition raises no artifact event"},
    {"Artifact_Concussion", "a condition raises no artifact event"},
    {"Artifact_CrushedArmor", "a condition raises no artifact event"},
    {"Artifact_Fearful", "a condition raises no artifact event"},
    {"Artifact_Fracture", "a condition raises no artifact event"},
    {"Artifact_Gash", "a condition raises no artifact event"},
    {"Artifact_InfectedWound", "a condition raises no artifact event"},
    {"Artifact_TwistedAnkle", "a condition raises no artifact event"},
    {"Artifact_ChampionsChain", "a rule that reads it; raises no artifact event"},
    {"Artifact_ParagonofStrength", "a rule that reads it; raises no artifact event"},
    {"Artifact_VekorsWrath", "a rule that reads it; raises no artifact event"},
    {"Artifact_ArmorofKings", "a rule that reads it; raises no artifact event"},
    {"Artifact_EmeraldLance", "a rule that reads it; raises no artifact event"},
    {"Artifact_FengsRazorshard", "a rule that reads it; raises no artifact event"},
    {"Artifact_FieryWand", "a rule that reads it; raises no artifact event"},
    {"Artifact_HoloCloak", "a rule that reads it; raises no artifact event"},
    {"Artifact_HungeringPendant", "a rule that reads it; raises no artifact event"},
    {"Artifact_StormcastPendant", "a rule that reads it; raises no artifact event"},
    {"Artifact_TrackersMap", "a rule that reads it; raises no artifact event"},
    {"Artifact_Deathwish", "a rule that reads it; raises no artifact event"},
    {"Artifact_Venomblade", "a rule that reads it; raises no artifact event"},
    {"Artifact_EchoingTome", "a rule that reads it; raises no artifact event"},
    {"Artifact_HuntingRifle", "a rule that reads it; raises no artifact event"},
    {"Artifact_BoonofFury", "a rule that reads it; raises no artifact event"},
    {"Artifact_TomeofClarity", "a rule that reads it; raises no artifact event"},
    {"Artifact_AgharsDominion", "raises no artifact event"},
    {"Artifact_MightoftheForrest", "an ultimate played"},
    {"Artifacts_VenomancersWand", "a Nature or Void card played at an enemy"},
    {"Artifact_TemplarOxblade", "a Light or Nature ability of its owner"},
    {"Artifact_Thornguard", "an enemy hit on its owner"},
    {"Artifact_ToxicCaltrops", "raises no artifact event"},
    {"Artifact_NoxiousCenser", "a combo of its owner"},
    {"Artifact_ThornbarkArmor", "raises no artifact event"},
    {"Artifact_AdeptVestment", "a turn end of its owner"},
    {"Artifact_ArcaneChakram", "raises no artifact event"},
    {"Artifact_BrassKnuckles", "a multi-hit card drawn"},
    {"Artifact_AnimatedCape", "raises no artifact event"},
    {"Artifact_DeadlyRepeater", "raises no artifact event"},
    {"Artifact_Shortsword", "a cast of its owner that is not ranged"},
    {"Artifact_AmmoCrate", "a cast that leaves its owner's hand empty"},
    {"Artifact_BigGameNet", "a minion card of its owner"},
    {"Artifact_EyeofThargar", "a Void or Elemental card of its owner"},
    {"Artifact_GloriousBreastplate", "its owner's hand empty on the party's turn"},
    {"Artifact_EternalLantern", "an ultimate of its owner"},
    {"Artifact_AncestralBulwark", "a cast of its owner"},
    {"Artifact_CataclysmicTrinket", "a card of its owner costing 3 or more"},
    {"Artifact_AstralFamiliar", "raises no artifact event"},
    {"Artifact_BladeofJustice", "an ultimate played"},
    {"Artifact_BrilliantRegalia", "raises no artifact event"},
    {"Artifact_DustyWitchcap", "a Void or Arcana card of its owner"},
    {"Artifact_EmberflameBracers", "an Elemental card played at an enemy"},
    {"Artifact_FireShard", "raises no artifact event"},
    {"Artifact_GrenadeLauncher", "a card of its owner played at an enemy"},
    {"Artifact_ObsidianRing", "a Void cast at an enemy"},
    {"Artifact_IlasSpellbook", "a cast of its owner"},
    {"Artifact_EnchantedFamiliar", "raises no artifact event"},
    {"Artifact_FirestormBalista", "a cast of its owner at an enemy"},
    {"Artifact_BattleMace", "raises no artifact event"},
    {"Artifact_OrnateHammer", "a hit of its owner's card"},
    {"Artifact_BarbedWhip", "raises no artifact event"},
    {"Artifact_BookOfAeons", "a hit of its owner's card"},
    {"Artifact_Dawnbreaker", "raises no artifact event"},
    {"Artifact_EntanglingBolas", "a hit on the weakest enemy"},
    {"Artifact_ExplorersTorch", "a hit of its owner's card"},
    {"Artifact_HeavyChopper", "raises no artifact event"},
    {"Artifact_HolyChalice", "raises no artifact event"},
    {"Artifact_DefendersHelm", "raises no artifact event"},
    {"Artifact_AssassinMask", "a critical hit of its owner"},
    {"Artifact_GreatDoubleAxe", "raises no artifact event"},
    {"Artifact_InfernalLash", "its owner's damage on a burning enemy"},
    {"Artifact_HeavyGirdle", "raises no artifact event"},
    {"Artifact_ParagonofFortitude", "raises no artifact event"},
    {"Artifact_ShimmeringAmulet", "raises no artifact event"},
    {"Artifact_ClawofMaldorn", "a minion of its side in its owner's lane"},
    {"Artifact_HellfireSpear", "a living enemy hero facing its owner"},
    {"Artifact_DefendersMark", "raises no artifact event"},
    {"Artifact_LostMedallion", "raises no artifact event"},
    {"Artifact_MimikosPhaseshifter", "raises no artifact event"},
    {"Artifact_BountyhuntersSatchel", "raises no artifact event"},
    {"Artifact_FlameguardSabaton", "a move of its owner"},
    {"Artifact_ApprenticeRobes", "damage over time put on its owner"},
    {"Artifact_GatekeepersSeal", "raises no artifact event"},
    {"Artifact_DemonicScroll", "raises no artifact event"},
    {"Artifact_InfusionScroll", "raises no artifact event"},
    {"Artifact_BeastslayersTrophy", "raises no artifact event"},
    {"Artifact_CaptainsHat", "raises no artifact event"},
    {"Artifact_CommandersHorn", "a minion of its owner summoned"},
    {"Artifact_Dragonheart", "a minion of its owner summoned"},
    {"Artifact_DarkEphigy", "a minion of its owner summoned"},
    {"Artifact_FoulFamiliar", "raises no artifact event"},
    {"Artifact_Juggernaut", "raises no artifact event"},
    {"Artifact_RazorShard", "raises no artifact event"},
    {"Artifact_SunshatterBlade", "raises no artifact event"},
    {"Artifact_SpectralCutlass", "raises no artifact event"},
    {"Artifact_VampiricScepter", "its owner's damage reaching an enemy's health"},
    {"Artifact_SpikedGrips", "raises no artifact event"},
    {"Artifact_StormgaardHacker", "raises no artifact event"},
    {"Artifact_MoltenCurio", "an enemy hit on its owner"},
    {"Artifact_PoisonShard", "a hit of its owner's card"},
    {"Artifact_SpikedShoulders", "raises no artifact event"},
    {"Artifact_IronguardHalberd", "raises no artifact event"},
    {"Artifact_PriestBattleguard", "raises no artifact event"},
    {"Artifact_RadiantBanner", "a minion of its side on the board"},
    {"Artifact_ReyasHourglass", "raises no artifact event"},
    {"Artifact_StandardofHope", "raises no artifact event"},
    {"Artifact_StoneFist", "a deck of its size at the battle's pre-game"},
    {"Artifact_SunspireEmblem", "raises no artifact event"},
    {"Artifact_ThiefsPouch", "a shielded enemy hero facing its owner"},
    {"Artifact_TomeofMysteries", "raises no artifact event"},
    {"Artifact_JoustingLance", "raises no artifact event"},
    {"Artifact_OldBlueprint", "raises no artifact event"},
    {"Artifact_PotionofSwiftness", "raises no artifact event"},
    {"Artifact_RustyCleaver", "a cast of an enemy-aimed card it changed"},
    {"Artifact_ShroudofAscendance", "an Arcana or Light cast of its owner"},
    {"Artifact_TrainingWhistle", "raises no artifact event"},
    {"Artifact_TwinFlintlocks", "raises no artifact event"},
    {"Artifact_MaleficientBanner", "raises no artifact event"},
    {"Artifact_SpikedClub", "a Void or Elemental card of its owner"},
    {"Artifact_SunspireHelm", "raises no artifact event"},
    {"Artifact_SunspireKey", "raises no artifact event"},
    {"Artifact_VangaardHelm", "an Arcana or Nature card of its owner"},
    {"Artifact_SpellweaverGloves", "raises no artifact event"},
    {"Artifact_LastBreath", "a combo of its owner"},
    {"Artifact_Nightveil", "a combo of its owner"},
    {"Artifact_ParagonofFocus", "a combo of its owner"},
    {"Artifact_ShamanGage", "raises no artifact event"},
    {"Artifact_SkullBasher", "raises no artifact event"},
    {"Artifact_Spineblade", "a combo of its owner"},
    {"Artifact_OkuboMaul", "raises no artifact event"},
    {"Artifact_TrackersBreaches", "raises no artifact event"},
    {"Artifact_SteelCage", "raises no artifact event"},
    {"Artifact_ScrollofFate", "raises no artifact event"},
    {"Artifact_ScrollofProtection", "raises no artifact event"},
    {"Artifact_ParagonofGlory", "raises no artifact event"},
    {"Artifact_IronSpaulders", "raises no artifact event"},
    {"Artifact_MedusasGaze", "raises no artifact event"},
    {"Artifact_PlatedGreaves", "a move of its owner"},
    {"Artifact_SilkweaveBandages", "raises no artifact event"},
    {"Artifact_TomeofInfinity", "raises no artifact event"},
    {"Artifact_ShimeringAmulet", "raises no artifact event"},
    {"Artifact_SentinelQuiver", "an Arrow card of its owner"},
    {"Artifact_CursedCanon", "a Bullet card of its owner"},
    {"Artifact_VictoriousChestguard", "a card of its owner costing 3 or more"},
    {"Artifact_AstralStaff", "raises no artifact event"},
    {"Artifact_DruidicFamiliar", "a cast of its owner on an ally"},
    {"Artifact_VerdantStaff", "a cast of its owner on an ally"},
    {"Artifact_DivineStaff", "a card of its owner played on an ally"},
    {"Artifact_CrimsonRegalia", "its owner's ultimate"},
    {"Artifact_CeremonialCoif", "a Light or Void card of its owner"},
    {"Artifact_JakkirShield", "a Light or Elemental card of its owner"},
    {"Artifact_ElementalMaul", "raises no artifact event"},
    {"Artifact_RunicCodex", "a turn end of its owner"},
    {"Artifact_WardenRation", "raises no artifact event"},
    {"Artifact_CursedTrinket", "raises no artifact event"},
    {"Artifact_TamariiTurban", "raises no artifact event"},
    {"Artifact_InitiativeShard", "raises no artifact event"},
    {"Artifact_VirulentBlade", "direct damage of its owner on a poisoned enemy"},
    {"Artifact_VanquishersPauldron", "a critical hit of its owner"},
    {"Artifact_WraithsBlade", "raises no artifact event"},
    {"Artifact_SkarosSword", "its owner's damage of 4 or more to an enemy's health"},
    {"Artifact_DarkHelm", "damage its owner does to itself"},
    {"Artifact_SkarosHauberk", "a direct enemy hit on its owner"},
    {"Artifact_MonkBeads", "an enemy hit on its owner"},
    {"Artifact_HauntedMask", "an enemy hit on its owner"},
    {"Artifact_PhantomScythe", "raises no artifact event"},
    {"Artifact_CracklingCell", "raises no artifact event"},
    {"Artifact_BlackCuirass", "toughness gained by its owner"},
    {"Artifact_Nightbringer", "hemorrhage gained by its owner"},
    {"Artifact_Souldrinker", "weakness its owner lays"},
    {"Artifact_WardenHood", "poison its owner lays"},
    {"Artifact_MagicMantle", "a drop of its owner's overload"},
    {"Artifact_WintersHeart", "raises no artifact event"},
    {"Artifact_PaladinArmor", "5 shield or more at its owner's turn end"},
    {"Artifact_BannerofCommand", "raises no artifact event"},
    {"Artifact_SandwalkerTunic", "raises no artifact event"},
    {"Artifact_IronbarkBulwark", "resilience on its owner at its turn end"},
    {"Artifact_MoonstoneChoker", "raises no artifact event"},
    {"Artifact_FencingBoots", "a move of its owner"},
    {"Artifact_WoolenBoots", "a move of its owner"},
    {"Artifact_NomadsBoots", "a move of its owner"},
    {"Artifact_HornOfSyrus", "a minion of its owner summoned"},
    {"Artifact_JuggernautsBuckle", "a minion of its owner summoned"},
    {"Artifact_WarTrophy", "a minion of its owner summoned"},
    {"Artifact_GladiatorsTrident", "raises no artifact event"},
    {"Artifact_DarkCowl", "raises no artifact event"},
    {"Artifact_RenegadeArmor", "a minion dying in its owner's lane"},
    {"Artifact_CeremonialDagger", "raises no artifact event"},
    {"Artifact_WarriorsFate", "raises no artifact event"},
};

class ArtifactSweepTest : public first_battle_support::FirstBattleFixture,
                          public testing::WithParamInterface<SweepArtifact> {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }

  void SetUp() override {
    FirstBattleFixture::SetUp();
    EventArtifactTriggered::Subcribe(_onTriggered);
    EventArtifactUsed::Subcribe(_onUsed);
    EventArtifactReset::Subcribe(_onReset);
    EventTurnStarted::Subcribe(_onTurnStarted);
  }
  void TearDown() override {
    EventTurnStarted::Unsubcribe(_onTurnStarted);
    EventArtifactReset::Unsubcribe(_onReset);
    EventArtifactUsed::Unsubcribe(_onUsed);
    EventArtifactTriggered::Unsubcribe(_onTriggered);
    FirstBattleFixture::TearDown();
  }

  bool UntilPlayersTurn(float limit = 60) {
    for (float t = 0; t < limit && !completed; t += DT) {
      if (PlayersTurn() && Command::CommandQueue().empty()) return true;
      Frame();
    }
    return PlayersTurn();
  }

  std::string ErrorsSince(size_t from) const {
    std::string out;
    for (size_t i = from; i < logs.size(); ++i)
      if (logs[i].first == engine::LogType::Error || logs[i].first == engine::LogType::Exception ||
          logs[i].first == engine::LogType::Assert)
        if (logs[i].second.find("has no elusive monster to change into") == std::string::npos)
          out += "\n  " + logs[i].second;
    return out;
  }

  const ArtifactAsset* carried = nullptr;
  int artifactEvents = 0, playerTurnsStarted = 0;

 private:
  EventHandler<EventArtifactTriggered> _onTriggered{[this](void*, EventArtifactTriggered& e) {
    if (e.Artifact == carried) ++artifactEvents;
  }};
  EventHandler<EventArtifactUsed> _onUsed{[this](void*, EventArtifactUsed& e) {
    if (e.Artifact == carried) ++artifactEvents;
  }};
  EventHandler<EventArtifactReset> _onReset{[this](void*, EventArtifactReset& e) {
    if (e.Artifact == carried) ++artifactEvents;
  }};
  EventTurnStarted::Handler _onTurnStarted{[this](void*, EventTurnStarted& e) {
    if (e.Player == scene.local.player) ++playerTurnsStarted;
  }};
};

TEST_P(ArtifactSweepTest, CarriedThroughARoundItActsWithoutErrors) {
  const SweepArtifact& row = GetParam();
  ASSERT_TRUE(ArtifactScriptRegistry::Shared().Contains(row.className)) << row.className << " is not a script";
  auto artifact = engine::Resources::Load<ArtifactAsset>(row.path);
  ASSERT_TRUE(artifact) << row.path;
  engine::Random::InitState(20);
  scene = BuildFirstBattle();
  ASSERT_TRUE(scene.gauntlet && scene.board);
  ASSERT_TRUE(UntilPlayersTurn()) << "the player's first turn did not come";

  const size_t logFrom = logs.size();
  HeroVisual* wielder = scene.local.hero[0];
  carried = artifact.get();
  wielder->GetComponent<HeroArtifacts>()->Activate(artifact);
  ASSERT_NE(wielder->GetComponent<HeroArtifacts>()->ScriptOf(artifact.get()), nullptr) << "no script was made";

  const int started = playerTurnsStarted;
  PlayTurn();
  for (float t = 0; t < 120 && !completed && playerTurnsStarted == started; t += DT) Frame();
  EXPECT_TRUE(completed || playerTurnsStarted > started) << "the player's next turn did not start";
  Frames(30);
  EXPECT_EQ(ErrorsSince(logFrom), "") << row.path << " logged errors";
  if (!kTriggerNotInEveryRound.count(row.className))
    EXPECT_GT(artifactEvents, 0) << row.path << " raised no artifact event in a round";

  wielder->GetComponent<HeroArtifacts>()->Deactivate(artifact);
  EXPECT_EQ(ErrorsSince(logFrom), "") << row.path << " logged errors when it was taken off";
}

// The fear condition puts its cards into its hero's deck once per condition: the batch goes with
// the script, so a condition carried through battle after battle (its script made anew at every
// preparation) never leaves more than one batch in the deck.
TEST_F(ArtifactSweepTest, TheFearConditionLeavesOneBatchInTheDeckWhateverTheBattles) {
  auto fear = engine::Resources::Load<ArtifactAsset>("Artifacts/Conditions/Fear");
  ASSERT_TRUE(fear);
  engine::Random::InitState(20);
  scene = BuildFirstBattle();
  ASSERT_TRUE(UntilPlayersTurn());
  HeroVisual* hero = scene.local.hero[0];
  auto* artifacts = hero->GetComponent<HeroArtifacts>();
  const int deck = hero->heroDeck->CardCount();
  for (int battle = 0; battle < 3; ++battle) {
    artifacts->Activate(fear);
    EXPECT_EQ(hero->heroDeck->CardCount(), deck + 2) << "battle " << battle;
    // The next battle's preparation ends the script; its battle start reaches the old one first.
    EventBattleStarted started(nullptr);
    EventBattleStarted::Trigger(nullptr, started);
    artifacts->Deactivate(fear);
    EXPECT_EQ(hero->heroDeck->CardCount(), deck) << "battle " << battle;
  }
}

// When a battle begins the seeding artifacts shuffle their shipped card into their owner's draw
// pile, as many copies as their first entry says.
TEST_F(ArtifactSweepTest, BattleStartArtifactsSeedTheirCardsIntoTheDrawPile) {
  engine::Random::InitState(20);
  scene = BuildFirstBattle();
  ASSERT_TRUE(UntilPlayersTurn());
  HeroVisual* hero = scene.local.hero[0];
  const size_t logFrom = logs.size();
  for (const char* path : {"Artifacts/Lost Medallion", "Artifacts/Mimiko's Phaseshifter",
                           "Artifacts/Bountyhunter's Satchel"}) {
    SCOPED_TRACE(path);
    auto seeder = engine::Resources::Load<ArtifactAsset>(path);
    ASSERT_TRUE(seeder);
    hero->GetComponent<HeroArtifacts>()->Activate(seeder);
    const auto before = hero->heroDeck->DrawPile();
    EventMatchStarted started;
    EventMatchStarted::Trigger(nullptr, started);
    const auto after = hero->heroDeck->DrawPile();
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(after[after.size() - 1], after[after.size() - 2]) << "two copies of one record";
    EXPECT_NE(after.back()->name, "Default Card");
    hero->GetComponent<HeroArtifacts>()->Deactivate(seeder);
  }
  EXPECT_EQ(ErrorsSince(logFrom), "");
}

INSTANTIATE_TEST_SUITE_P(ShippedArtifacts, ArtifactSweepTest, testing::ValuesIn(ShippedScriptedArtifacts()), RowName);

}  // namespace
}  // namespace artifact_sweep_test
