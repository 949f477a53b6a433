// Every shipped artifact that names a script, carried by the middle hero of the fixed board of the
// shipped first battle (outcome_board.h) through the scenario its row of the table of artifact
// outcomes (fixtures/artifact_outcomes.txt) names, and held to what the row says it changes.
// Beside it, the scripts whose work a board cannot show at once are followed through in full.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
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
#include "battle/battle_run_hooks.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "campaign/boons/boons.h"
#include "campaign/first_battle_support.h"
#include "campaign/items/inventory.h"
#include "campaign/outcome_sweep.h"
#include "commands/command.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "support/checkout_paths.h"
#include "ui/battle/first_battle.h"

namespace artifact_sweep_test {
namespace {

using first_battle_support::DT;
using first_battle_support::kHatchlingID;
using outcome_board::WhoIs;

// The artifacts are split into this many shards, each sharing one battle.
constexpr int kShards = 4;

struct SweepArtifact {
  std::string path;  // "Artifacts/<name>"
  std::string className;
};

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
        << s->ShieldBonusFlat << " " << s->ShieldBonusPercent << " " << s->SpiritFlat << " " << s->CommandFlat() << " "
        << s->CommandPercent() << " " << s->LifestealPercent() << " " << s->HastePercent() << " "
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

// The scenarios an artifact is recorded in, each from the fixed board: with the artifact put on
// and nothing more, then after a turn phase, a card its wielder plays (of each school, a heal, its
// ultimate, a minion, a costly one), a hit on it or by it, a minion of its lane coming and falling,
// a move, a knock-out either way, the battle's start and a draw, and some of these again with the
// board first holding what a trigger looks for. The table is drawn up from these.
const char* const kScenarios[] = {
    "",
    "then turn-start L",
    "then turn-end L",
    "then turn-start E",
    "then turn-end E",
    "then buff L, then defense L, then debuff L, then dot L, then hot L",
    "then play Ember_Bolt front",
    "then play Hammer_Blow front",
    "then play Sparking_Insight front",
    "then play Quick_Shot front",
    "then play Hymn_of_Blades front",
    "then play Killing_Edge front",
    "then play Kindled_Chain front",
    "then play Mending_Light beside",
    "then play Cinderstorm front",
    "then play Hatchling lane",
    "then hit caster 6",
    "then strike front 6",
    "then summon, then minionkilled",
    "then move",
    "then kill front",
    "then kill caster",
    "then battle-start",
    "then draw",
    // Then with the board made to hold what a trigger looks for first.
    "caster Weak 2 2, caster Poison 3 2, then play Ember_Bolt front",
    "caster Weak 2 2, caster Poison 3 2, then turn-start L",
    "target shield 5, target armour 5, then turn-start L",
    "target shield 5, target armour 5, then play Hammer_Blow front",
    "L0 minion, L1 minion, L2 minion, then turn-start L",
    "E0 minion, E1 minion, E2 minion, then play Ember_Bolt front",
    "caster hp 30%, then turn-start L",
    "caster hp 30%, then hit caster 6",
    "target hp 20%, then play Hammer_Blow front",
    "target Burn 3 2, target Poison 3 2, target Weak 2 2, then play Ember_Bolt front",
    "caster card Hatchling",
    "caster shield 5, caster armour 5, then hit caster 6",
    "then play Ember_Bolt front, then play Ember_Bolt front, then play Ember_Bolt front",
    "then turn-end L, then turn-start L, then turn-end L, then turn-start L",
    "then play Hatchling lane, then turn-start L",
    "team fury 10, then play Killing_Edge front",
    "L0 dead, then turn-start L",
    "then hit caster 6, then hit caster 6, then hit caster 6",
    "then wait 3",
    // Then what the other side, a kill, a critical hit, a card in hand or a status laid brings.
    "then foeplay Ember_Bolt caster",
    "caster shield 5, then foeplay Ember_Bolt caster",
    "front Power 2 2, then foeplay Ember_Bolt caster",
    "front crit 100, then foeplay Ember_Bolt caster",
    "caster crit 100, caster hp 30%, then play Ember_Bolt front",
    "caster hp 30%, then play Mending_Light caster",
    "caster Weak 2 2, then strike front 6, then kill front",
    "caster hp 30%, caster discarded",
    "caster hp 30%, caster Toughness 2 2",
    "caster Hemorrhage 2 2",
    "caster hp 30%, caster Resilience 2 2, then turn-end L",
    "caster Spirit 2 2, then turn-end L",
    "caster hp 5%, then turn-start L",
    "then turn-start L, then hit caster 6, then turn-start L",
    "caster hp 30%, caster hand 0, then turn-end L",
    "caster hand 0, then play Ember_Bolt front, then wait 1",
    "then strike caster 6",
    "caster Weak 2 2, caster Poison 3 2, then summon, then minionkilled",
    "target Hex 2 2, then play Ember_Bolt front",
    "caster Overload 3 2, then turn-start L, then turn-end L",
    "caster hp 30%, then draw, then draw",
    "front casting, then play Ember_Bolt front",
    "then kill caster, then kill L0",
    "caster card Kindled_Chain, then play Ember_Bolt front, then playheld Kindled_Chain front",
    "then play Focused_Beam front",
    "then play Fan_the_Hammer front",
    "then play Static_Touch front",
    "caster card Stone_Guard, then turn-end L",
    "caster card Resounding_Bolt",
    "then play Loyal_Hound lane",
    "caster card Arcane_Chakram, caster card Arcane_Chakram",
    "then play Static_Touch caster",
    "caster Weak 2 2, then play Feast front",
    "then foeplay Open_Veins caster",
    "front Resilience 2 2, then foeplay Ember_Bolt caster",
    "caster deck 10, then turn-start L",
    "caster deck 20, then pregame, then turn-start L",
    "then energy",
    "caster hp 30%, caster hand 0, then draw, then draw, then draw, then draw",
    "caster hp 30%, then draw, then draw, then draw",
    // Then what only a few artifacts look for: stacks of toughness gained, overload spent on a
    // card the player drags, a card cast after a delay drawn, the pre-game alone.
    "caster Toughness 2 2, then wait 1",
    "caster Overload 3 2, then drag Ember_Bolt front",
    "caster drawpile Frost_Lance, then draw",
    "then pregame",
};

// The artifact's amounts: the values of its bonus entries after its script's.
std::vector<int> ValuesOf(const ArtifactAsset& a) {
  std::vector<int> out;
  bool afterScript = false;
  for (const ArtifactAsset::StatBonusEntry& e : a.PassiveBonuses) {
    if (afterScript) out.push_back(std::atoi(e.Value.c_str()));
    if (e.Type == Artifact::BoostType::Script) afterScript = true;
  }
  while (out.size() < 3) out.push_back(0);
  return out;
}

class ArtifactSweepTest : public outcome_sweep::Sweep, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    Sweep::SetUp();
    EventArtifactTriggered::Subcribe(_onTriggered);
    EventArtifactUsed::Subcribe(_onUsed);
    EventArtifactReset::Subcribe(_onReset);
  }
  void TearDown() override {
    EventArtifactReset::Unsubcribe(_onReset);
    EventArtifactUsed::Unsubcribe(_onUsed);
    EventArtifactTriggered::Unsubcribe(_onTriggered);
    Sweep::TearDown();
  }

  // A fresh first battle, played up to the player's first turn: its first hero (null when that
  // turn does not come).
  HeroVisual* FirstHeroAtTheFirstTurn() {
    engine::Random::InitState(20);
    scene = BuildFirstBattle();
    return UntilPlayersTurn() ? scene.local.hero[0] : nullptr;
  }

  // The board after the scenario's set-up and provocations, the artifact (when given) put on its
  // wielder first (and the board as the provocations found it through `start`); the artifact is
  // taken off again after.
  outcome_board::Snapshot Play(const std::shared_ptr<ArtifactAsset>& artifact, const std::string& scenario,
                               outcome_board::Snapshot* start = nullptr) {
    if (std::string left = board->Reset(); !left.empty()) ADD_FAILURE() << "the board was not fixed: " << left;
    HeroVisual* wielder = Wielder();
    HeroArtifacts* holder = wielder->GetComponent<HeroArtifacts>();
    if (artifact) holder->Activate(artifact);
    for (int i = 0; i < 3; ++i) Frame();
    board->Settle();
    if (start) *start = outcome_board::Take(scene);
    const std::string caster = WhoIs(scene, wielder), target = Front();
    std::vector<outcome_table::SetupItem> items;
    if (!scenario.empty()) {
      const std::string line = "scenario | " + scenario + " | caster.hp ?";
      items = outcome_table::Parse(line, "scenario").second.setup;
    }
    const float hearts = BattleRunHooks::Current().Hearts();
    // A set-up's critical chance is put back after, as the fixed board does not know it.
    std::map<HeroVisual*, float> crits;
    for (const auto* side : {&scene.local, &scene.enemy})
      for (HeroVisual* h : side->hero)
        if (h && h->Effects()) crits[h] = h->Effects()->CritChance();
    for (const outcome_table::SetupItem& s : items)
      if (s.who != "then") Prepare(s, caster, target);
    const std::vector<std::shared_ptr<GauntletItem>> quickSlots =
        UIGauntletInventory::Current() ? UIGauntletInventory::Current()->MenuConsumables()
                                       : std::vector<std::shared_ptr<GauntletItem>>{};
    engine::Random::InitState(20);
    hits.clear();
    heals.clear();
    counting = wielder->ID();
    for (const outcome_table::SetupItem& s : items)
      if (s.who == "then") Provoke(s, caster, target);
    counting = 0;
    outcome_board::Snapshot after = outcome_board::Take(scene);
    for (const auto& [who, n] : hits)
      if (!who.empty()) after.numbers[who + ".hits"] = n;
    for (const auto& [who, n] : heals)
      if (!who.empty()) after.numbers[who + ".heals"] = n;
    // What an artifact may change of its wielder beyond the board: the cards it draws at a turn
    // start and may hold, its ultimate's price, how soon it comes back, and the run's hearts.
    after.numbers[caster + ".startdraws"] = wielder->StartAbilityCards();
    after.numbers[caster + ".maxhand"] = wielder->MaxAbilityCards();
    if (wielder->heroAsset)
      if (auto ultimate = wielder->heroAsset->Ultimate())
        after.numbers[caster + ".ultimatecost"] = ultimate->UltimateCost;
    if (const HeroStatus* s = wielder->Effects()) {
      after.numbers[caster + ".respawn%"] = std::lround(s->RespawnReductionPercent * 100);
      after.numbers[caster + ".armour%"] = std::lround(s->ArmorPercent * 100);
    }
    after.numbers["R.hearts"] = std::lround(BattleRunHooks::Current().Hearts());
    // The cards of the wielder's hand that cast at once when played, and the consumables the run
    // holds for the battle.
    long instant = 0;
    for (CardLogic* c : wielder->heroCards) instant += c && c->CastTurn == CastTurn::Instant ? 1 : 0;
    after.numbers[caster + ".instant"] = instant;
    if (UIGauntletInventory* consumables = UIGauntletInventory::Current()) {
      const std::vector<std::shared_ptr<GauntletItem>> shown = consumables->MenuConsumables();
      after.numbers["R.consumables"] = static_cast<long>(shown.size());
      // What was lent for the battle leaves the menu bar again, as the battle's completion takes
      // it back.
      for (const std::shared_ptr<GauntletItem>& item : shown)
        if (std::find(quickSlots.begin(), quickSlots.end(), item) == quickSlots.end())
          consumables->RemoveSlot(item.get());
    }
    BattleRunHooks::Current().SetHearts(hearts);
    if (artifact) holder->Deactivate(artifact);
    for (const auto& [h, crit] : crits) h->Effects()->SetCritChance(crit);
    board->Settle();
    // That the wielder wears one more artifact is the wearing's, not what the artifact does.
    for (auto it = after.numbers.begin(); it != after.numbers.end();)
      it = it->first.ends_with(".artifacts") || it->first.ends_with(".activeartifacts") ? after.numbers.erase(it)
                                                                                        : std::next(it);
    return after;
  }

  // The hero that carries the artifact: the middle hero of the party, who has a neighbour on
  // either side.
  HeroVisual* Wielder() const { return scene.local.hero[1]; }
  // The enemy hero facing the wielder.
  std::string Front() const { return "E" + std::to_string(Wielder()->boardSlot()->Lane); }

  // The formulas of the wielder for the artifact's amounts, on the board the scenario starts from.
  std::string ArtifactFormulas(const std::vector<int>& v, ComboType school) {
    if (std::string left = board->Reset(); !left.empty()) ADD_FAILURE() << "the board was not fixed: " << left;
    return FormulaTable(v.data(), Wielder(), school);
  }

  // The artifact whose events are counted, and how many it raised.
  const ArtifactAsset* carried = nullptr;
  int artifactEvents = 0;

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
};

// Every shipped artifact that names a script, carried by the middle hero of the fixed board
// through the scenario its row of the table of artifact outcomes (fixtures/artifact_outcomes.txt)
// names: what the artifact changes is what the board shows after, against the board after the same
// scenario without it, and it must be what the row says, a change no row accounts for failing too.
// An artifact whose trigger cannot happen in a battle says so, and why, in its row. Put on and
// taken off again at once, an artifact leaves its hero and the shared card records as they were.
// Nothing may log an error. The artifacts are split into shards that share one battle; with
// SHARDLANE_ARTIFACT_OUTCOMES_OUT set to a file, each artifact is played through every scenario
// (kScenarios) and what it changes is recorded there, which is how the table is drawn up;
// SHARDLANE_SWEEP_ARTIFACT names the artifacts to sweep (their paths, ';' between them).
TEST_P(ArtifactSweepTest, EachArtifactChangesWhatItsRowSays) {
  const auto table = outcome_table::Load("artifact_outcomes.txt");
  const char* recordTo = std::getenv("SHARDLANE_ARTIFACT_OUTCOMES_OUT");
  const char* only = std::getenv("SHARDLANE_SWEEP_ARTIFACT");
  std::ofstream record;
  if (recordTo) record.open(recordTo, std::ios::app);
  board = std::make_unique<outcome_board::FixedBoard>(
      scene, [this] { Frame(); }, [this] { return BuildBattle(); }, first_battle_support::kHatchlingID);
  ASSERT_TRUE(board->Fix()) << "the first battle did not come up";

  // The board after each scenario without an artifact, worked out once.
  std::map<std::string, outcome_board::Snapshot> without;
  auto baseline = [&](const std::string& scenario) -> const outcome_board::Snapshot& {
    auto it = without.find(scenario);
    if (it == without.end()) it = without.emplace(scenario, Play(nullptr, scenario)).first;
    return it->second;
  };

  const std::vector<SweepArtifact> artifacts = ShippedScriptedArtifacts();
  for (size_t index = static_cast<size_t>(GetParam()); index < artifacts.size(); index += kShards) {
    const SweepArtifact& row = artifacts[index];
    if (only && (";" + std::string(only) + ";").find(";" + row.path + ";") == std::string::npos) continue;
    SCOPED_TRACE(row.path);
    ASSERT_TRUE(ArtifactScriptRegistry::Shared().Contains(row.className)) << row.className << " is not a script";
    auto artifact = engine::Resources::Load<ArtifactAsset>(row.path);
    ASSERT_TRUE(artifact) << row.path;
    const size_t logFrom = logs.size();

    // Put on and taken off again at once, it leaves the hero and the shared records as they were.
    if (std::string left = board->Reset(); !left.empty()) ADD_FAILURE() << "the board was not fixed: " << left;
    const std::string before = HeroAndRecords(Wielder());
    Wielder()->GetComponent<HeroArtifacts>()->Activate(artifact);
    Wielder()->GetComponent<HeroArtifacts>()->Deactivate(artifact);
    EXPECT_EQ(HeroAndRecords(Wielder()), before) << row.path << " left a change behind";

    const std::vector<int> v = ValuesOf(*artifact);
    if (recordTo) {
      auto changes = [&](const outcome_board::Snapshot& from, const outcome_board::Snapshot& to) {
        record << "{";
        bool first = true;
        for (const outcome_board::Change& c : outcome_board::Diff(from, to)) {
          if (!c.before && !c.after) continue;
          record << (first ? "" : ",") << "\"" << c.key << "\":[" << (c.before ? std::to_string(*c.before) : "null")
                 << "," << (c.after ? std::to_string(*c.after) : "null") << "]";
          first = false;
        }
        record << "}";
      };
      for (const char* scenario : kScenarios) {
        const std::string formulas = ArtifactFormulas(v, artifact->School);
        const std::string caster = WhoIs(scene, Wielder()), target = Front();
        outcome_board::Snapshot start;
        const outcome_board::Snapshot base = Play(nullptr, scenario, &start);
        const outcome_board::Snapshot with = Play(artifact, scenario);
        record << "{\"artifact\":\"" << row.path << "\",\"class\":\"" << row.className << "\",\"scenario\":\""
               << scenario << "\",\"caster\":\"" << caster << "\",\"target\":\"" << target << "\",\"v\":[" << v[0]
               << "," << v[1] << "," << v[2] << "],\"base\":";
        changes(start, base);
        record << ",\"changes\":";
        changes(base, with);
        record << ",\"formulas\":" << formulas << "}\n";
      }
      continue;
    }

    const auto it = table.find(row.path);
    if (it == table.end()) {
      ADD_FAILURE() << row.path << " has no row in artifact_outcomes.txt";
      continue;
    }
    const outcome_table::Row& rule = it->second;
    if (!rule.none.empty()) continue;
    std::string scenario;
    for (const outcome_table::SetupItem& s : rule.setup) {
      std::string item;
      for (const std::string& w : s.words) item += (item.empty() ? "" : " ") + w;
      scenario += (scenario.empty() ? "" : ", ") + item;
    }
    const std::string caster = WhoIs(scene, Wielder()), target = Front();
    // The amounts, worked out on the board the scenario starts from.
    std::map<std::string, outcome_table::Expected> expected;
    for (const outcome_table::Check& c : rule.checks)
      for (const std::string& who : Whos(c.who, caster, target, {})) {
        ICharacter* on = CharacterNamed(who);
        outcome_table::Context context;
        std::copy(v.begin(), v.begin() + 3, context.v);
        context.lane = caster.back() - '0';
        context.targetLane = target.back() - '0';
        context.formula = [&](const std::string& fn, int x) { return Formula(fn, x, Wielder(), on, artifact->School); };
        outcome_table::Expected& e = expected[who + "." + c.key];
        e.by = row.className;
        const int amount = c.amount.empty() ? 0 : outcome_table::Amount(c.amount, context).Value();
        if (c.op == '+' || c.op == '-') {
          e.hasDelta = true;
          e.delta += c.op == '+' ? amount : -amount;
        } else if (c.op == '=') {
          e.after = amount;
        } else {
          e.direction = c.op;
        }
      }
    const outcome_board::Snapshot base = baseline(scenario);
    const outcome_board::Snapshot with = Play(artifact, scenario);
    EXPECT_EQ(outcome_table::Compare(expected, base, with), "")
        << row.path << " in \"" << scenario << "\" did not change what its row says";
    EXPECT_EQ(ErrorsSince(logFrom), "") << row.path << " logged errors";
  }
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
  const Case cases[] = {{"da4336ba-2bb1-4dca-b747-807960c42177", 0},   // a hatchling
                        {"eaa2d955-7d39-4a74-b256-69e6d47ca122", 1},   // a carcass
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

// The veil hides its owner for one turn whenever it lands a combo: the stealth it gives ends at
// the first defensive turn phase of the owner's side, whatever its stacks; the other side's
// phases and the owner's other phases leave it.
TEST_F(ArtifactSweepTest, NightveilsStealthLastsOneTurnOfItsSide) {
  auto veil = engine::Resources::Load<ArtifactAsset>("Artifacts/Nightveil");
  ASSERT_TRUE(veil);
  // The middle hero, whose intellect gives the stealth more than one stack.
  ASSERT_TRUE(FirstHeroAtTheFirstTurn());
  HeroVisual* hero = scene.local.hero[1];
  hero->GetComponent<HeroArtifacts>()->Activate(veil);
  EventComboLanded landed(hero);
  EventComboLanded::Trigger(nullptr, landed);
  Frames(10);
  ASSERT_GE(BaseStatusEffect::GetStackCount(EffectID::Stealth, hero->ID()), 2) << "the combo gave no stealth of stacks";
  auto raise = [](auto e) { decltype(e)::Trigger(nullptr, e); };
  raise(EventTurnBuffDefenseTrigger(scene.enemy.player));
  raise(EventTurnBuffOffenseTrigger(scene.local.player));
  raise(EventTurnDebuffTrigger(scene.local.player));
  Frames(2);
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Stealth, hero->ID())) << "ended before its side's turn came";
  raise(EventTurnBuffDefenseTrigger(scene.local.player));
  Frames(2);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Stealth, hero->ID())) << "outlasted one turn of its side";
  hero->GetComponent<HeroArtifacts>()->Deactivate(veil);
}

// When a battle begins the seeding artifacts shuffle their shipped card into their owner's draw
// pile, as many copies as their first entry says.
TEST_F(ArtifactSweepTest, BattleStartArtifactsSeedTheirCardsIntoTheDrawPile) {
  HeroVisual* hero = FirstHeroAtTheFirstTurn();
  ASSERT_TRUE(hero);
  const size_t logFrom = logs.size();
  for (const char* path :
       {"Artifacts/Lost Medallion", "Artifacts/Mimiko's Phaseshifter", "Artifacts/Bountyhunter's Satchel"}) {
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

INSTANTIATE_TEST_SUITE_P(ShippedArtifacts, ArtifactSweepTest, testing::Range(0, kShards));

}  // namespace
}  // namespace artifact_sweep_test
