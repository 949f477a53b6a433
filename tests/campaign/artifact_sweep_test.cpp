// Every shipped artifact that names a script, carried into the shipped first battle: equipped on
// the first hero through its artifact holder once the player's first turn has come, then one
// round played the way a player plays it (every playable card dragged onto a target, the turn
// ended, the enemy's turn, the player's next turn start). Nothing may log an error, the round must
// go on, and an artifact whose trigger every round brings raises its artifact event. One row per
// artifact, so a failure names it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "artifacts/artifact_script_registry.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "board/hero_visual.h"
#include "campaign/battle/first_battle.h"
#include "campaign/boons/boons.h"
#include "campaign/first_battle_support.h"
#include "commands/command.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "support/checkout_paths.h"

namespace artifact_sweep_test {
namespace {

using first_battle_support::DT;
using first_battle_support::kHatchlingID;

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

// The class an artifact asset's script entry names ("" for an asset without one).
std::string ScriptClassOf(const std::string& assetText) {
  const auto scriptEntry = assetText.find("\"Script\"");
  if (scriptEntry == std::string::npos) return "";
  const auto value = assetText.find("\"Value\": \"", scriptEntry);
  if (value == std::string::npos) return "";
  const auto from = value + 10;
  return assetText.substr(from, assetText.find('"', from) - from);
}

// Every artifact asset the content ships whose script entry names an artifact script: the loot
// catalogue's, the Arena's conditions and those no collection lists. The boons' records name boon
// classes, not artifact scripts, and are checked apart.
std::vector<SweepArtifact> ShippedScriptedArtifacts() {
  std::vector<SweepArtifact> out;
  const std::filesystem::path root = std::filesystem::path(SHARDLANE_CONTENT_DIR) / "Artifacts";
  for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
    if (!file.is_regular_file() || file.path().extension() != ".json") continue;
    std::ifstream asset(file.path());
    const std::string text((std::istreambuf_iterator<char>(asset)), std::istreambuf_iterator<char>());
    if (text.find("\"type\": \"ArtifactAsset\"") == std::string::npos) continue;
    const std::string className = ScriptClassOf(text);
    if (className.rfind("Artifact", 0) != 0) continue;
    const std::string rel = std::filesystem::relative(file.path(), std::filesystem::path(SHARDLANE_CONTENT_DIR))
                                .replace_extension()
                                .generic_string();
    out.push_back({rel, className});
  }
  std::sort(out.begin(), out.end(), [](const SweepArtifact& a, const SweepArtifact& b) { return a.path < b.path; });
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
    {"Artifact_DreadfulExecutioner", "raises no artifact event"},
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
    {"Artifact_RecipeBook", "raises no artifact event"},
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
    {"Artifact_VoidHeart", "a rule that reads it; raises no artifact event"},
    {"Artifact_VoltaBlaster", "a rule that reads it; raises no artifact event"},
    {"Artifact_WizardHood", "a rule that reads it; raises no artifact event"},
    {"Artifact_ZorasLongsight", "a rule that reads it; raises no artifact event"},
    {"Artifact_CrusadersBlade", "a rule that reads it; raises no artifact event"},
    {"Artifact_ExecutionersAxe", "a card hit of its owner below its health threshold"},
    {"Artifact_JungleHacker", "a rule that reads it; raises no artifact event"},
    {"Artifact_PhoenixPendant", "a rule that reads it; raises no artifact event"},
    {"Artifact_SilverCanon", "a rule that reads it; raises no artifact event"},
    {"Artifact_TemplarSpauldron", "a rule that reads it; raises no artifact event"},
    {"Artifact_WarlockMantle", "its owner's first hex on an enemy"},
    {"Artifact_VodooTrinket", "a rule that reads it; raises no artifact event"},
    {"Artifact_Razorblade", "a rule that reads it; raises no artifact event"},
    {"Artifact_ArcanistsStaff", "a rule that reads it; raises no artifact event"},
    {"Artifact_BlessedCanon", "a rule that reads it; raises no artifact event"},
    {"Artifact_BloodChalice", "a rule that reads it; raises no artifact event"},
    {"Artifact_CrimsonTalisman", "a rule that reads it; raises no artifact event"},
    {"Artifact_DuelistsRapier", "a rule that reads it; raises no artifact event"},
    {"Artifact_ForgeHammer", "a rule that reads it; raises no artifact event"},
    {"Artifact_JuggernautBracers", "a rule that reads it; raises no artifact event"},
    {"Artifact_MistguardBracers", "a rule that reads it; raises no artifact event"},
    {"Artifact_PriestessTunic", "a rule that reads it; raises no artifact event"},
    {"Artifact_RoyalBreastplate", "a rule that reads it; raises no artifact event"},
    {"Artifact_SacredBastion", "a Bolster card entering its owner's hand"},
    {"Artifact_ShadowslingerCap", "a rule that reads it; raises no artifact event"},
    {"Artifact_SteelBelt", "a crafted card added by its owner"},
    {"Artifact_WildRaiment", "a rule that reads it; raises no artifact event"},
};

// What an artifact may change while it is active and must leave exactly as it found it when it is
// taken off: its hero's numbers and flags, the hero's shared records (its ultimate's cost) and the
// shared records of the cards in the hero's deck. One line per reading, so a difference names it.
std::string HeroAndRecords(HeroVisual* hero) {
  std::ostringstream out;
  out << "health " << hero->Health() << "/" << hero->MaxHealth() << " armour " << hero->Armor() << " shield "
      << hero->Shield() << " ap " << hero->HeroAP() << " fury " << hero->HeroFury() << " draws "
      << hero->StartAbilityCards() << " hand " << hero->MaxAbilityCards() << "\n";
  if (const HeroStatus* s = hero->Effects()) {
    out << "flags";
    for (int i = 0; i < 256; ++i)
      if (s->Has(static_cast<HeroEffects>(i))) out << " " << i;
    out << "\npower " << s->PowerFlat() << " " << s->PowerPercent() << " " << s->DamageRaw() << " "
        << s->DamagePercent() << " crit " << s->CritChance() << " " << s->CritDamage << "\nschools "
        << s->ArcanaPowerFlat << " " << s->ElementalPowerFlat << " " << s->LightPowerFlat << " " << s->NaturePowerFlat
        << " " << s->VoidPowerFlat << " " << s->ArcanaPowerPercent << " " << s->ElementalPowerPercent << " "
        << s->LightPowerPercent << " " << s->NaturePowerPercent << " " << s->VoidPowerPercent << "\nbody "
        << s->HealthFlat << " " << s->HealthPercent() << " " << s->BaseArmor << " " << s->ArmorFlat() << " "
        << s->ArmorPercent << " " << s->BaseWard << " " << s->WardFlat() << " " << s->AgilityFlat() << " "
        << s->AgilityPercent() << " " << s->IntelligenceFlat() << " " << s->IntelligencePercent() << "\nguard "
        << s->ReduceDamagePercent << " " << s->ReduceDamageFlat << " " << s->DodgeChance() << " "
        << s->ToughnessPercent() << " " << s->BaseResistArcana << " " << s->ResistArcanaPercent << " "
        << s->ResistElementalPercent << " " << s->ResistLightPercent << " " << s->ResistNaturePercent << " "
        << s->ResistVoidPercent << "\nbonus " << s->HealBonusFlat << " " << s->HealBonusPercent << " "
        << s->ShieldBonusFlat << " " << s->ShieldBonusPercent << " " << s->SpiritFlat << " " << s->CommandFlat()
        << " " << s->CommandPercent() << " " << s->LifestealPercent() << " " << s->HastePercent() << " "
        << s->EffectIncreasePercent << " " << s->ReduceMoveCost() << " " << s->RespawnReductionSeconds << " "
        << s->RespawnReductionPercent << " " << s->GoldReducePercent() << "\n";
  }
  if (hero->heroAsset)
    if (auto ultimate = hero->heroAsset->Ultimate()) out << "ultimate " << ultimate->UltimateCost << "\n";
  if (hero->heroDeck)
    for (const auto& card : hero->heroDeck->Cards())
      if (card)
        out << "card " << card->name << " " << card->APCost << " " << card->UltimateCost << " " << card->Retain << " "
            << static_cast<int>(card->cardPierceType) << "\n";
  return out.str();
}

// The waits that a minion summoned for the wielder and its death in the wielder's lane bring about.
const std::set<std::string> kBroughtByASummon = {"a minion of its owner summoned",
                                                 "a minion dying in its owner's lane"};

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

  // A fresh first battle, played up to the player's first turn: its first hero (null when that
  // turn does not come).
  HeroVisual* FirstHeroAtTheFirstTurn() {
    engine::Random::InitState(20);
    scene = BuildFirstBattle();
    return UntilPlayersTurn() ? scene.local.hero[0] : nullptr;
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
  // Put on and taken off again at once, it leaves the hero and the shared records as they were.
  const std::string before = HeroAndRecords(wielder);
  wielder->GetComponent<HeroArtifacts>()->Activate(artifact);
  wielder->GetComponent<HeroArtifacts>()->Deactivate(artifact);
  EXPECT_EQ(HeroAndRecords(wielder), before) << row.path << " left a change behind";
  wielder->GetComponent<HeroArtifacts>()->Activate(artifact);
  ASSERT_NE(wielder->GetComponent<HeroArtifacts>()->ScriptOf(artifact.get()), nullptr) << "no script was made";

  const int started = playerTurnsStarted;
  PlayTurn();
  for (float t = 0; t < 120 && !completed && playerTurnsStarted == started; t += DT) Frame();
  EXPECT_TRUE(completed || playerTurnsStarted > started) << "the player's next turn did not start";
  Frames(30);
  EXPECT_EQ(ErrorsSince(logFrom), "") << row.path << " logged errors";
  if (!kTriggerNotInEveryRound.count(row.className)) {
    EXPECT_GT(artifactEvents, 0) << row.path << " raised no artifact event in a round";
  }

  // Then a minion of the wielder's comes onto the board in its lane and dies there: the artifacts
  // that wait for such a summon or such a death raise their event now.
  if (!completed && Alive(wielder)) {
    const int before = artifactEvents;
    BoardSlot* slot = scene.local.player->Board->GetSummonByLane(wielder->boardSlot()->Lane);
    ASSERT_TRUE(slot);
    scene.local.player->PlayASummonFromWave(kHatchlingID, slot->ID, wielder);
    for (int i = 0; i < 300 && !Command::CommandQueue().empty(); ++i) Frame();
    Frames(10);
    if (auto* minion = dynamic_cast<Minion*>(slot->Character())) minion->Die(0);
    Frames(30);
    const auto waits = kTriggerNotInEveryRound.find(row.className);
    if (waits != kTriggerNotInEveryRound.end() && kBroughtByASummon.count(waits->second)) {
      EXPECT_GT(artifactEvents, before) << row.path << " raised no artifact event for " << waits->second;
    }
    EXPECT_EQ(ErrorsSince(logFrom), "") << row.path << " logged errors for a summon";
  }

  // Then the deaths: the wielder falls to an enemy, and an enemy hero falls to the wielder.
  if (!completed) {
    HeroVisual* foe = nullptr;
    for (HeroVisual* h : scene.enemy.hero)
      if (!foe && Alive(h)) foe = h;
    if (Alive(wielder)) wielder->Die(foe ? foe->ID() : 0);
    Frames(30);
    if (foe && Alive(foe) && !completed) foe->Die(wielder->ID());
    for (int i = 0; i < 300 && !Command::CommandQueue().empty(); ++i) Frame();
    Frames(30);
    EXPECT_EQ(ErrorsSince(logFrom), "") << row.path << " logged errors when heroes fell";
  }

  wielder->GetComponent<HeroArtifacts>()->Deactivate(artifact);
  EXPECT_EQ(ErrorsSince(logFrom), "") << row.path << " logged errors when it was taken off";
}

// The fear condition puts its cards into its hero's deck once per condition: the batch goes with
// the script, so a condition carried through battle after battle (its script made anew at every
// preparation) never leaves more than one batch in the deck.
TEST_F(ArtifactSweepTest, TheFearConditionLeavesOneBatchInTheDeckWhateverTheBattles) {
  auto fear = engine::Resources::Load<ArtifactAsset>("Artifacts/Conditions/Fear");
  ASSERT_TRUE(fear);
  HeroVisual* hero = FirstHeroAtTheFirstTurn();
  ASSERT_TRUE(hero);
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

// The dark effigy fires the death effects of each minion its owner summons; a carcass also raises
// its owner's carcass counter a few frames later (the next carcass then spawns stronger), another
// minion does not.
TEST_F(ArtifactSweepTest, DarkEphigyCountsTheCarcassesItsOwnerSummons) {
  auto effigy = engine::Resources::Load<ArtifactAsset>("Artifacts/Dark Ephigy");
  ASSERT_TRUE(effigy);
  HeroVisual* hero = FirstHeroAtTheFirstTurn();
  ASSERT_TRUE(hero);
  const size_t logFrom = logs.size();
  carried = effigy.get();
  hero->GetComponent<HeroArtifacts>()->Activate(effigy);
  struct Case {
    const char* cardID;
    int counted;
  };
  const Case cases[] = {{"da4336ba-2bb1-4dca-b747-807960c42177", 0},  // a hatchling
                        {"eaa2d955-7d39-4a74-b256-69e6d47ca122", 1},  // a carcass
                        {"6404d628-e2c1-450d-8f15-c8b2eb8dfdc8", 2}};  // the upgraded carcass
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cardID);
    BoardSlot* slot = scene.local.player->Board->GetSummonByLane(hero->boardSlot()->Lane);
    ASSERT_TRUE(slot);
    const int events = artifactEvents;
    scene.local.player->PlayASummonFromWave(c.cardID, slot->ID, hero);
    for (int i = 0; i < 300 && !Command::CommandQueue().empty(); ++i) Frame();
    Frames(10);
    EXPECT_EQ(artifactEvents, events + 1) << "the effigy flashes for the summon";
    EXPECT_EQ(hero->Effects()->AnimatedCarcassBonus, c.counted);
    // The slot is cleared for the next summon.
    if (auto* minion = dynamic_cast<Minion*>(slot->Character())) minion->Die(0);
    Frames(30);
  }
  hero->GetComponent<HeroArtifacts>()->Deactivate(effigy);
  EXPECT_EQ(ErrorsSince(logFrom), "");
}

// The codex marks the cards left in its owner's hand at the turn end to stay there, and takes its
// marks off the shared card records again at the owner's next turn start and when it ends (a
// battle's last turn end is followed by the next battle's preparation, which ends the script).
TEST_F(ArtifactSweepTest, RunicCodexTakesItsRetainMarksOffTheCardRecords) {
  auto codex = engine::Resources::Load<ArtifactAsset>("Artifacts/Runic Codex");
  ASSERT_TRUE(codex);
  HeroVisual* hero = FirstHeroAtTheFirstTurn();
  ASSERT_TRUE(hero);
  ASSERT_TRUE(hero->handVis);
  std::vector<std::shared_ptr<CardAsset>> marked;
  for (engine::GameObject* go : hero->handVis->CardsInHand)
    if (OneCardManager* view = HandVisual::ViewOf(go); view && view->cardAsset && !view->cardAsset->Retain &&
                                                       !view->cardAsset->Cursed && view->cardAsset->UltimateCost <= 0)
      marked.push_back(view->cardAsset);
  ASSERT_FALSE(marked.empty()) << "the hero holds a plain card";
  auto retained = [&] {
    int n = 0;
    for (const auto& record : marked) n += record->Retain ? 1 : 0;
    return n;
  };
  auto* artifacts = hero->GetComponent<HeroArtifacts>();
  artifacts->Activate(codex);
  EventTurnEnded ended(scene.local.player);
  EventTurnEnded::Trigger(nullptr, ended);
  EXPECT_EQ(retained(), static_cast<int>(marked.size()));
  EventTurnStarted started(scene.local.player);
  EventTurnStarted::Trigger(nullptr, started);
  EXPECT_EQ(retained(), 0) << "the owner's turn start";
  EventTurnEnded::Trigger(nullptr, ended);
  ASSERT_EQ(retained(), static_cast<int>(marked.size()));
  artifacts->Deactivate(codex);
  EXPECT_EQ(retained(), 0) << "the codex's end";
}

// When a battle begins the seeding artifacts shuffle their shipped card into their owner's draw
// pile, as many copies as their first entry says.
TEST_F(ArtifactSweepTest, BattleStartArtifactsSeedTheirCardsIntoTheDrawPile) {
  HeroVisual* hero = FirstHeroAtTheFirstTurn();
  ASSERT_TRUE(hero);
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

// Every artifact script the game holds ships in at least one artifact asset, so the sweep above
// carries each of them through a round; every record of the "Boons" collection names a boon class.
TEST(ArtifactSweepContent, EveryScriptShipsInAnArtifactAndEveryBoonNamesItsClass) {
  std::set<std::string> shipped;
  for (const SweepArtifact& a : ShippedScriptedArtifacts()) shipped.insert(a.className);
  std::string unshipped;
  for (const std::string& name : ArtifactScriptRegistry::Shared().Names())
    if (!shipped.count(name)) unshipped += " " + name;
  EXPECT_EQ(unshipped, "") << "scripts no shipped artifact names";

  std::ifstream in(std::string(SHARDLANE_CONTENT_DIR) + "/Boons.json");
  std::string line;
  int boons = 0;
  while (std::getline(in, line)) {
    const auto at = line.find("\"Artifacts/");
    if (at == std::string::npos) continue;
    const std::string path = line.substr(at + 1, line.find('"', at + 1) - at - 1);
    std::ifstream asset(std::string(SHARDLANE_CONTENT_DIR) + "/" + path + ".json");
    const std::string text((std::istreambuf_iterator<char>(asset)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(IsBoonClass(ScriptClassOf(text))) << path << " names \"" << ScriptClassOf(text) << "\"";
    ++boons;
  }
  EXPECT_EQ(boons, 15);
}

INSTANTIATE_TEST_SUITE_P(ShippedArtifacts, ArtifactSweepTest, testing::ValuesIn(ShippedScriptedArtifacts()), RowName);

}  // namespace
}  // namespace artifact_sweep_test
