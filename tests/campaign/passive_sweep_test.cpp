// Every shipped passive card (a monster's passive, a hero's class passive), given the game's own
// way to the middle hero of its side on the fixed board of the shipped first battle
// (outcome_board.h), and carried through the scenario its row of the table of passive outcomes
// (fixtures/passive_outcomes.txt) names: what the board shows after, against the same scenario
// without the passive, must be what the row says, a change no row accounts for failing too.
// Nothing may log an error. With SHARDLANE_PASSIVE_OUTCOMES_OUT set to a file, each passive is
// carried through every scenario and what it changes is recorded there, which is how the table is
// drawn up; SHARDLANE_SWEEP_PASSIVE names the one passive card to sweep.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/class_passives.h"
#include "battle/hero_status.h"
#include "board/hero_visual_rules.h"
#include "campaign/outcome_sweep.h"
#include "foundation/content/card_list.h"
#include "status/base_status_effect.h"

namespace passive_sweep_test {
namespace {

using outcome_board::WhoIs;

// The scenarios a passive is recorded in, each from the fixed board, the passive's wearer being
// "caster" and the other side's hero in its lane "front": the passive given and nothing more, then
// the turn phases, a card the wearer plays, a hit on the wearer or by it, a minion of its lane
// coming and falling, knock-outs, a lane swap and a combo opened on the wearer.
const char* const kScenarios[] = {
    "",
    "then turn-start E",
    "then turn-end E",
    "then turn-start L",
    "then turn-end L",
    "then buff E, then defense E, then debuff E, then dot E, then hot E",
    "then buff L, then defense L, then debuff L, then dot L, then hot L",
    "then hit caster 6",
    "then strike front 6",
    "then play Ember_Bolt front",
    "then play Hammer_Blow front",
    "then play Mending_Light caster",
    "then play Mending_Light beside",
    "then summon, then minionkilled",
    "then kill front",
    "then kill caster",
    "then wait 3",
    // Then what only the passives their holder runs look for: a lane swap, a combo opened on the
    // wearer by the other side.
    "then move, then wait 1",
    "then combo, then wait 1",
    "then hit caster 20, then wait 1",
};

// clang-format off
class PassiveSweepTest : public outcome_sweep::Sweep {
 protected:
  // The wearer of the passive: the middle hero of the side the card is for. A card that names a
  // passive its holder runs is the face of a party hero's passive, whatever side the card says.
  static bool ForTheEnemy(const CardAsset& card) { return card.IsEnemy && !HeroPassive::NamesPassive(card.ID); }
  HeroVisual* Wearer(const CardAsset& card) const { return (ForTheEnemy(card) ? scene.enemy.hero : scene.local.hero)[1]; }
  std::string Front(HeroVisual* wearer) const {
    return std::string(wearer->Owner() == scene.local.player ? "E" : "L") + std::to_string(wearer->boardSlot()->Lane);
  }

  // The status the passive card gave the hero (null when none).
  static BaseStatusEffect* PassiveStatus(HeroVisual* hero, const CardAsset& passive) {
    for (auto& [id, list] : BaseStatusEffect::AllEffects())
      for (BaseStatusEffect* s : list)
        if (s && !s->Ended() && s->TargetID == hero->ID())
          if (auto card = s->Card(); card && card->CardAsset && card->CardAsset->ID == passive.ID) return s;
    return nullptr;
  }

  // The board after the scenario's provocations, the passive (when given) played by the wearer on
  // itself first, as a battle's start plays it; the passive ends again after.
  // The wearer is found anew after the board is fixed, which may have built the battle anew.
  outcome_board::Snapshot Play(const std::shared_ptr<CardAsset>& passive, const CardAsset& of, const std::string& scenario) {
    if (std::string left = board->Reset(); !left.empty()) ADD_FAILURE() << "the board was not fixed: " << left;
    HeroVisual* wearer = Wearer(of);
    // A card that names a passive is the face of that passive: the hero's passive holder runs it
    // through the battle and the card is played only when the passive fires. Any other passive
    // card the battle hero plays on itself.
    std::unique_ptr<IHeroPassive> running = passive ? HeroPassive::ForCard(passive->ID) : nullptr;
    if (running) {
      running->Start(wearer);
    } else if (passive) {
      hero_rules::PlayPassiveCard(wearer, passive);
      // Most passives leave a status of their card on the wearer; the others change what they
      // change at once.
      for (int i = 0; i < 120 && !PassiveStatus(wearer, *passive); ++i) Frame();
    }
    for (int i = 0; i < 3; ++i) Frame();
    board->Settle();
    const std::string caster = WhoIs(scene, wearer), target = Front(wearer);
    std::vector<outcome_table::SetupItem> items;
    if (!scenario.empty()) items = outcome_table::Parse("scenario | " + scenario + " | caster.hp ?", "scenario").second.setup;
    engine::Random::InitState(20);
    hits.clear();
    heals.clear();
    counting = wearer->ID();
    for (const outcome_table::SetupItem& s : items)
      if (s.who == "then") Provoke(s, caster, target);
    counting = 0;
    outcome_board::Snapshot after = outcome_board::Take(scene);
    for (const auto& [who, n] : hits)
      if (!who.empty()) after.numbers[who + ".hits"] = n;
    for (const auto& [who, n] : heals)
      if (!who.empty()) after.numbers[who + ".heals"] = n;
    // Beside the board: how much sooner the wearer comes back from a knock-out.
    if (const HeroStatus* st = wearer->Effects())
      after.numbers[caster + ".respawn%"] = std::lround(st->RespawnReductionPercent * 100);
    // A status class named with a comma or a space is named with '_' in its place, so that a row
    // can name it.
    outcome_board::Snapshot named;
    for (const auto& [name, n] : after.numbers) {
      std::string key = name;
      for (char& ch : key)
        if (ch == ',' || ch == ' ') ch = '_';
      named.numbers[key] = n;
    }
    named.names = after.names;
    after = std::move(named);
    if (running) running->End();
    if (passive)
      if (BaseStatusEffect* s = PassiveStatus(wearer, *passive)) s->End();
    board->Settle();
    return after;
  }
};
// clang-format on

TEST_F(PassiveSweepTest, EachPassiveChangesWhatItsRowSays) {
  const auto table = outcome_table::Load("passive_outcomes.txt");
  const char* recordTo = std::getenv("SHARDLANE_PASSIVE_OUTCOMES_OUT");
  const char* only = std::getenv("SHARDLANE_SWEEP_PASSIVE");
  std::ofstream record;
  if (recordTo) record.open(recordTo, std::ios::app);
  board = std::make_unique<outcome_board::FixedBoard>(
      scene, [this] { Frame(); }, [this] { return BuildBattle(); }, first_battle_support::kHatchlingID);
  ASSERT_TRUE(board->Fix()) << "the first battle did not come up";

  // The board after each scenario without a passive, worked out once per side.
  std::map<std::string, outcome_board::Snapshot> without;
  auto baseline = [&](const CardAsset& of, const std::string& scenario) -> const outcome_board::Snapshot& {
    const std::string key = std::string(ForTheEnemy(of) ? "E" : "L") + "|" + scenario;
    auto it = without.find(key);
    if (it == without.end()) it = without.emplace(key, Play(nullptr, of, scenario)).first;
    return it->second;
  };

  for (const outcome_sweep::SweepCard& row : outcome_sweep::ShippedCards()) {
    if (only && row.name != only) continue;
    std::shared_ptr<CardAsset> passive = CardList::Instance().FromID(row.id, false);
    if (!passive || passive->statusType != StatusType::Artifact_Passive) continue;
    if (passive->AbilityScriptName.empty() && !HeroPassive::NamesPassive(passive->ID)) continue;
    SCOPED_TRACE(row.name);
    castAsset = passive;
    const size_t logFrom = logs.size();
    const std::string caster = WhoIs(scene, Wearer(*passive)), target = Front(Wearer(*passive));
    const int v[3] = {passive->specialAbilityAmount, passive->specialAbilityAmount2, passive->specialAbilityAmount3};
    if (recordTo) {
      for (const char* scenario : kScenarios) {
        const outcome_board::Snapshot& base = baseline(*passive, scenario);
        const outcome_board::Snapshot with = Play(passive, *passive, scenario);
        record << "{\"passive\":\"" << row.name << "\",\"scenario\":\"" << scenario << "\",\"caster\":\"" << caster
               << "\",\"target\":\"" << target << "\",\"v\":[" << v[0] << "," << v[1] << "," << v[2]
               << "],\"changes\":{";
        bool first = true;
        for (const outcome_board::Change& c : outcome_board::Diff(base, with)) {
          if (!c.before && !c.after) continue;
          record << (first ? "" : ",") << "\"" << c.key << "\":[" << (c.before ? std::to_string(*c.before) : "null")
                 << "," << (c.after ? std::to_string(*c.after) : "null") << "]";
          first = false;
        }
        record << "}}\n";
      }
      continue;
    }
    const auto it = table.find(row.name);
    if (it == table.end()) {
      ADD_FAILURE() << row.name << " has no row in passive_outcomes.txt";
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
    const outcome_board::Snapshot base = baseline(*passive, scenario);
    // The amounts, worked out on the fixed board the scenario starts from.
    if (std::string left = board->Reset(); !left.empty()) ADD_FAILURE() << "the board was not fixed: " << left;
    HeroVisual* wearer = Wearer(*passive);
    std::map<std::string, outcome_table::Expected> expected;
    for (const outcome_table::Check& c : rule.checks)
      for (const std::string& who : Whos(c.who, caster, target, {})) {
        ICharacter* on = CharacterNamed(who);
        outcome_table::Context context;
        std::copy(std::begin(v), std::end(v), context.v);
        context.lane = caster.back() - '0';
        context.targetLane = target.back() - '0';
        context.formula = [&](const std::string& fn, int x) { return Formula(fn, x, wearer, on, passive->comboType); };
        outcome_table::Expected& e = expected[who + "." + c.key];
        e.by = passive->AbilityScriptName;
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
    const outcome_board::Snapshot with = Play(passive, *passive, scenario);
    EXPECT_EQ(outcome_table::Compare(expected, base, with), "")
        << row.name << " in \"" << scenario << "\" did not change what its row says";
    EXPECT_EQ(ErrorsSince(logFrom), "") << row.name << " logged errors";
  }
}

}  // namespace
}  // namespace passive_sweep_test
