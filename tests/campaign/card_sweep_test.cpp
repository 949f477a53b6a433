// Every shipped card, cast the way the game casts it (drawn into the hand of a hero of the side
// that plays it, cast through the side's AI entrance) on each slot its own targeting offers, on
// the shipped first battle brought back to one small fixed board before every cast (see
// outcome_board.h): what the cast changes on the board must be what its effect classes change,
// by the table of effect outcomes (fixtures/effect_outcomes.txt, see outcome_table.h), and
// nothing it changes may be left out of that table. The table names what the board must hold
// first for an effect to show (a status to count, a minion to act on, a wound to heal, a turn phase
// to come after) and, where the number the card's text gives goes through the damage, heal or
// armour formula of its caster and target, the formula. A keyword that changes the board when its
// card is played has a row of its own, so has a card whose spell deals its hits itself, and so has
// a minion's coming. A card cast for later resolves at once here; its waiting is the cast queue's
// and is tested there. Nothing may log an error, and once every card is cast the player's turn
// still ends and the next one starts.
//
// The status classes a card's casts place are its own (their caster is the card's hero): the
// shipped-content table of status placers (fixtures/status_placers.txt, which the content test
// holds against every status class of the game) names, for each status, a card that places it,
// and the card's casts show that it does. The command classes a card brings about are those run
// from its cast until its spell has ended and the queue is empty: the table of command users
// (command_users.h) names, for each command class, a card whose casts run it.
//
// The cards are split into shards, one test each, that share one battle: a failure names the
// card and the slot; SHARDLANE_SWEEP_CARD names the one card to sweep, to look into it. With
// SHARDLANE_EFFECT_OUTCOMES_OUT set to a file, each cast appends what it changed (in JSON lines),
// once with none of the card's classes and once for each leading run of them (the first class
// alone, the first two, all three), so that what each class adds can be told apart: that is how
// the table is drawn up. SHARDLANE_STATUS_PLACERS_OUT and SHARDLANE_COMMAND_USERS_OUT draw up the
// other two tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/command_users.h"
#include "campaign/outcome_sweep.h"
#include "foundation/content/card_list.h"
#include "support/checkout_paths.h"
#include "ui/battle/deck_manipulator.h"

namespace card_sweep_test {
namespace {

using namespace outcome_sweep;

constexpr int kShards = 8;

// The card with only some of its effect classes (a set bit of `kept` keeps that slot's), and
// given back. A slot whose class is not kept holds the class that does nothing, so the card is
// cast the same way.
class KeptClasses {
 public:
  KeptClasses(CardAsset& card, unsigned kept)
      : _card(card), _saved{card.AbilityScriptName, card.AbilityScriptName_Second, card.AbilityScriptName_Third} {
    std::string* names[3] = {&card.AbilityScriptName, &card.AbilityScriptName_Second, &card.AbilityScriptName_Third};
    for (unsigned i = 0; i < 3; ++i)
      if (!(kept & (1u << i)) && !names[i]->empty()) *names[i] = "ApplyNothing";
  }
  ~KeptClasses() {
    _card.AbilityScriptName = _saved[0];
    _card.AbilityScriptName_Second = _saved[1];
    _card.AbilityScriptName_Third = _saved[2];
  }
  KeptClasses(const KeptClasses&) = delete;
  KeptClasses& operator=(const KeptClasses&) = delete;

 private:
  CardAsset& _card;
  std::string _saved[3];
};

// Whether the row's class is cast apart from the card's other classes ("cast apart" in its set-up):
// its condition cannot hold together with theirs.
bool Apart(const outcome_table::Row* row) {
  if (!row) return false;
  for (const outcome_table::SetupItem& s : row->setup)
    if (s.who == "cast" && s.what == "apart") return true;
  return false;
}

// The card's keywords that can change the board when it is played, by name.
std::vector<std::pair<std::string, bool>> KeywordsOf(const CardAsset& a) {
  return {{"Echo", a.Echo}, {"Focus", a.Focus}};
}

// The slots of the classes cast apart.
unsigned ApartBits(const std::vector<const outcome_table::Row*>& rows, size_t n) {
  unsigned bits = 0;
  for (size_t i = 0; i < n; ++i)
    if (Apart(rows[i])) bits |= 1u << i;
  return bits;
}

// One cast of a card: the slots whose classes it keeps, and, for the record, the class it adds to
// the cast before it in the same group (the leading run of the classes cast together).
struct CastPlan {
  unsigned kept = 0;
  size_t added = 0;   // the slot of the class the record is about
  int leading = 1;    // its place in its group
  std::string group;  // the group's first class
};

class CardSweepTest : public Sweep, public testing::WithParamInterface<int> {
 protected:
  void Record(std::ostream& out, const SweepCard& row, const std::string& target, const std::string& caster,
              const CastPlan& plan, const std::vector<EffectSlot>& slots, const std::vector<std::string>& reached,
              const Snapshot& before, const Snapshot& after, const std::string& formulas) {
    const EffectSlot none{"none", {0, 0, 0}, false, AffectedTargets::Single};
    const EffectSlot& e = plan.leading == 0 ? none : slots[plan.added];
    out << "{\"card\":\"" << row.name << "\",\"target\":\"" << target << "\",\"caster\":\"" << caster
        << "\",\"leading\":" << plan.leading << ",\"group\":\"" << plan.group << "\",\"class\":\"" << e.className
        << "\",\"v\":[" << e.v[0] << "," << e.v[1] << "," << e.v[2] << "],\"classes\":[";
    for (size_t i = 0; i < slots.size(); ++i) out << (i ? "," : "") << "\"" << slots[i].className << "\"";
    out << "],\"slots\":[";
    for (size_t i = 0; i < reached.size(); ++i) out << (i ? "," : "") << "\"" << reached[i] << "\"";
    out << "],\"changes\":{";
    bool first = true;
    for (const outcome_board::Change& c : outcome_board::Diff(before, after)) {
      if (!c.before && !c.after) continue;
      out << (first ? "" : ",") << "\"" << c.key << "\":[" << (c.before ? std::to_string(*c.before) : "null") << ","
          << (c.after ? std::to_string(*c.after) : "null") << "]";
      first = false;
    }
    out << "},\"formulas\":" << formulas << "}\n";
  }

  // The formulas of the record's slot, on the board before its cast (Sweep::FormulaTable).
  std::string Formulas(const CastPlan& plan, const std::vector<EffectSlot>& slots, ICharacter* casterChar,
                       ComboType school) const {
    const EffectSlot none{"none", {0, 0, 0}, false, AffectedTargets::Single};
    const EffectSlot& e = plan.leading == 0 || slots.empty() ? none : slots[plan.added];
    return FormulaTable(e.v, casterChar, school);
  }
};

// Whether the card aims only at minions (its effect acts on the minion its slot holds).
bool AimsAtMinions(const CardAsset& a) {
  return !a.IsMinion && !a.AbilityScriptName.empty() &&
         (a.Targets == TargetingOptions::AllySummon || a.Targets == TargetingOptions::EnemySummon);
}

TEST_P(CardSweepTest, EachCardChangesWhatItsEffectClassesChange) {
  const auto table = outcome_table::Load("effect_outcomes.txt");
  const auto placers = command_users::ClassesByCard("status_placers.txt");
  const char* recordTo = std::getenv("SHARDLANE_EFFECT_OUTCOMES_OUT");
  std::ofstream record;
  if (recordTo) record.open(recordTo, std::ios::app);

  board = std::make_unique<outcome_board::FixedBoard>(
      scene, [this] { Frame(); }, [this] { return BuildBattle(); }, kHatchlingID);
  ASSERT_TRUE(board->Fix()) << "the first battle did not come up";

  // SHARDLANE_SWEEP_CARD names the one card a shard sweeps, to look into it.
  const char* only = std::getenv("SHARDLANE_SWEEP_CARD");
  const std::vector<SweepCard> cards = ShippedCards();
  for (size_t index = static_cast<size_t>(GetParam()); index < cards.size(); index += kShards) {
    const SweepCard& row = cards[index];
    if (only && row.name != only) continue;
    SCOPED_TRACE(row.name);
    std::shared_ptr<CardAsset> asset = CardList::Instance().FromID(row.id, false);
    ASSERT_TRUE(asset) << row.name << " is not in the card catalogue";
    if (NotPlayedFromAHand(*asset)) continue;
    castAsset = asset;
    const std::vector<EffectSlot> classes = SlotsOf(*asset);
    const size_t logFrom = logs.size();
    rowCasters.clear();
    placed.clear();
    ran.clear();

    // The rows of the card's classes and the set-ups they ask for. A card whose spell deals its hits
    // itself, whatever its classes, has a row of its own ("card:<name>") that stands for theirs;
    // a keyword that changes the board when its card is played has one too ("keyword:<name>"),
    // held with the slot values of the card's first class.
    std::vector<EffectSlot> slots = classes;
    const size_t nClasses = classes.size();
    if (table.count("card:" + row.name)) {
      EffectSlot own = classes.empty() ? EffectSlot{} : classes.front();
      own.className = "card:" + row.name;
      slots.push_back(own);
    }
    for (const auto& [keyword, marked] : KeywordsOf(*asset))
      if (marked && table.count("keyword:" + keyword)) {
        EffectSlot own = classes.empty() ? EffectSlot{} : classes.front();
        own.className = "keyword:" + keyword;
        slots.push_back(own);
      }
    // A minion card summoned by a wave: the minion's coming has its row ("summon").
    if (asset->IsMinion && asset->AbilityScriptName.empty() && table.count("summon")) {
      EffectSlot own = classes.empty() ? EffectSlot{} : classes.front();
      own.className = "summon";
      slots.push_back(own);
    }
    const bool ownRow = table.count("card:" + row.name) > 0;
    std::vector<const outcome_table::Row*> rows;
    for (const EffectSlot& e : slots) {
      const auto it = table.find(e.className);
      if (it == table.end() && !recordTo) ADD_FAILURE() << e.className << " has no row in effect_outcomes.txt";
      if (it != table.end() && !recordTo && it->second.none.empty() && it->second.checks.empty())
        ADD_FAILURE() << e.className << "'s row in effect_outcomes.txt checks nothing";
      rows.push_back(it == table.end() ? nullptr : &it->second);
    }
    // A minion card without an effect of its own is summoned by a wave into its slot; it stands
    // there after.
    const bool summon = asset->IsMinion && asset->AbilityScriptName.empty();
    // The card's targeting as the board offers it: a card that aims at minions gets a minion in
    // every summon slot of both sides to aim at, the others the board as it is fixed.
    auto prepared = [&](HeroVisual* caster) {
      if (std::string left = board->Reset(); !left.empty()) ADD_FAILURE() << "the board was not fixed: " << left;
      caster = CasterFor(*asset);
      if (AimsAtMinions(*asset)) {
        for (Player* side : {scene.local.player, scene.enemy.player})
          for (int lane = 0; lane < 3; ++lane) EXPECT_TRUE(board->PlaceMinion(side, lane));
      }
      return caster;
    };
    HeroVisual* caster = prepared(nullptr);
    ASSERT_TRUE(caster) << "no hero to cast it";
    std::vector<std::string> targets;
    for (BoardSlot* s : scene.board->CreateTargetingLocations(caster, asset.get(), false, false))
      targets.push_back(WhoIn(scene, s));
    scene.board->ResetTargetingLocations();
    ASSERT_FALSE(targets.empty()) << row.name << " offers no target to " << caster->Name();

    const auto savedTurn = asset->CastTurn;
    if (asset->CastTurn != CastTurn::Channel) asset->CastTurn = CastTurn::Instant;
    // The casts: the classes that go together in one (in record, each leading run of them, so
    // that what each class adds can be told apart), then each class cast apart on its own.
    std::vector<CastPlan> plans;
    {
      std::vector<size_t> together;
      for (size_t i = 0; i < nClasses; ++i)
        if (!Apart(rows[i])) together.push_back(i);
      // The card with none of its classes: what its keywords and its spell do by themselves.
      if (recordTo && nClasses > 0) plans.push_back({0, 0, 0, "none"});
      unsigned kept = 0;
      for (size_t k = 0; k < together.size(); ++k) {
        kept |= 1u << together[k];
        if (recordTo || k + 1 == together.size())
          plans.push_back({kept, together[k], static_cast<int>(k + 1), slots[together[0]].className});
      }
      for (size_t i = 0; i < nClasses; ++i)
        if (Apart(rows[i])) plans.push_back({1u << i, i, 1, slots[i].className});
      if (nClasses == 0) plans.push_back({0, 0, 1, ""});
    }
    for (const std::string& targetName : targets) {
      SCOPED_TRACE("on " + targetName);
      for (const CastPlan& plan : plans) {
        caster = prepared(caster);
        const std::string casterName = WhoIs(scene, caster);
        rowCasters.insert(caster->ID());
        std::vector<outcome_table::SetupItem> own;
        // The card's own row and its keywords' go with every cast of the whole card.
        const unsigned together = (1u << nClasses) - 1 - ApartBits(rows, nClasses);
        auto kept = [&](size_t i) {
          if (i >= nClasses) return !recordTo && plan.kept == together;
          return (plan.kept & (1u << i)) != 0 && !(ownRow && !recordTo);
        };
        // Every cast of the classes that go together lays the set-ups of all of them, so that the
        // casts of their leading runs differ by their classes only; a class cast apart lays its own.
        auto laid = [&](size_t i) {
          if (i >= nClasses) return kept(i);
          if (ownRow && !recordTo) return false;
          return (plan.kept & ~together) ? (plan.kept & (1u << i)) != 0 : (together & (1u << i)) != 0;
        };
        for (size_t i = 0; i < rows.size(); ++i)
          if (rows[i] && laid(i))
            for (const outcome_table::SetupItem& s : rows[i]->setup) {
              // An item two rows ask for is laid once.
              if (std::any_of(own.begin(), own.end(), [&](const outcome_table::SetupItem& o) {
                    return o.who == s.who && o.what == s.what && o.amount == s.amount && o.turns == s.turns &&
                           o.text == s.text;
                  }))
                continue;
              Prepare(s, casterName, targetName);
              own.push_back(s);
              if (HasFatalFailure()) break;
            }
        if (HasFatalFailure()) break;
        board->Settle();
        BoardSlot* slot = SlotNamed(targetName);
        ASSERT_TRUE(slot) << "no slot " << targetName;
        ICharacter* target = slot->Character();
        Snapshot before, after;
        std::string fail;
        // The plan keeps classes by their place among the card's classes; the card by its slots.
        unsigned keptSlots = 0;
        for (size_t i = 0; i < nClasses; ++i)
          if (plan.kept & (1u << i)) keptSlots |= 1u << slots[i].slot;
        KeptClasses cut(*asset, keptSlots);
        // The characters each effect reaches, worked out on the board as it stands before the cast.
        std::vector<std::vector<std::string>> reached;
        for (const EffectSlot& e : slots)
          reached.push_back(&e - &slots[0] < static_cast<std::ptrdiff_t>(nClasses) ? SlotsReached(e, caster, target)
                                                                                   : std::vector<std::string>{});
        // What the rows expect, worked out before the cast as well; the amounts for the characters
        // the cast hit or healed ("hit", "healed") once it has landed.
        std::map<std::string, outcome_table::Expected> expected;
        auto expect = [&](size_t i, const outcome_table::Check& c, const std::string& who, int hitsOn, int healsOn) {
          ICharacter* on = CharacterNamed(who);
          outcome_table::Context context;
          std::copy(std::begin(slots[i].v), std::end(slots[i].v), context.v);
          context.hits = hitsOn;
          context.heals = healsOn;
          context.lane = casterName.back() - '0';
          context.targetLane = targetName.back() - '0';
          context.formula = [&](const std::string& fn, int x) { return Formula(fn, x, caster, on, asset->comboType); };
          outcome_table::Expected& e = expected[who + "." + c.key];
          e.by += (e.by.empty() ? "" : ", ") + slots[i].className;
          try {
            const int amount = c.amount.empty() ? 0 : outcome_table::Amount(c.amount, context).Value();
            if (c.op == '+' || c.op == '-') {
              e.hasDelta = true;
              e.delta += c.op == '+' ? amount : -amount;
            } else if (c.op == '=') {
              // Two rows that each say what the number is after leave it to neither.
              if (e.after && *e.after != amount) e.direction = '?';
              e.after = amount;
            } else if (c.op != '?' || !e.direction) {
              if (e.direction != '?') e.direction = c.op;
            }
          } catch (const std::exception& ex) {
            ADD_FAILURE() << slots[i].className << ": " << ex.what();
          }
        };
        auto counted = [](const std::string& who) { return who == "hit" || who == "healed"; };
        auto checked = [&](size_t i) { return rows[i] && rows[i]->none.empty() && kept(i); };
        if (!recordTo)
          for (size_t i = 0; i < slots.size(); ++i)
            if (checked(i))
              for (const outcome_table::Check& c : rows[i]->checks)
                if (!counted(c.who))
                  for (const std::string& who : Whos(c.who, casterName, targetName, reached[i]))
                    expect(i, c, who, 0, 0);
        const std::string formulas = recordTo ? Formulas(plan, slots, caster, asset->comboType) : "";
        if (summon) {
          Summon(caster, asset, slot, before, after);
          if (HasFatalFailure()) break;
        } else if (!Cast(caster, asset, slot, own, before, after, fail)) {
          ADD_FAILURE() << fail;
          continue;
        }
        if (!fail.empty()) ADD_FAILURE() << fail;
        if (!recordTo)
          for (size_t i = 0; i < slots.size(); ++i)
            if (checked(i))
              for (const outcome_table::Check& c : rows[i]->checks)
                if (counted(c.who)) {
                  // A row about the characters the cast hit or healed asks that it hit or heal one.
                  const std::string suffix = c.who == "hit" ? ".hits" : ".heals";
                  if (std::none_of(after.numbers.begin(), after.numbers.end(),
                                   [&](const auto& kv) { return kv.first.ends_with(suffix); }))
                    ADD_FAILURE() << slots[i].className << " " << c.who << " no one on " << targetName;
                  for (const auto& [key, n] : after.numbers) {
                    if (key.size() <= suffix.size() || !key.ends_with(suffix)) continue;
                    const std::string who = key.substr(0, key.size() - suffix.size());
                    const auto other = after.numbers.find(who + (c.who == "hit" ? ".heals" : ".hits"));
                    const int o = other == after.numbers.end() ? 0 : static_cast<int>(other->second);
                    expect(i, c, who, c.who == "hit" ? static_cast<int>(n) : o,
                           c.who == "hit" ? o : static_cast<int>(n));
                  }
                }
        if (recordTo) {
          if (!slots.empty())
            Record(record, row, targetName, casterName, plan, slots,
                   plan.leading == 0 ? std::vector<std::string>{} : reached[plan.added], before, after, formulas);
          continue;
        }
        // The play's own changes go with it; so do the hand and piles of a hero whose cast under
        // way the card stopped (the stopped card goes back or away) or that it knocked out.
        std::map<std::string, outcome_table::Expected> all = expected;
        for (const std::string& key : {casterName + ".hand", casterName + ".discard", casterName + ".fury"})
          if (!all.count(key)) all[key] = {0, true, std::nullopt, 0, "the play"};
        std::set<std::string> excused;
        for (const outcome_board::Change& c : outcome_board::Diff(before, after))
          if ((c.key.ends_with(".casting") || c.key.ends_with(".dead")) &&
              (c.key.ends_with(".dead") ? c.after.value_or(0) == 1
                                        : c.before.value_or(0) == 1 && c.after.value_or(0) == 0)) {
            const std::string who = c.key.substr(0, c.key.find('.'));
            for (const char* k : {".hand", ".discard", ".draw"}) {
              excused.insert(who + k);
              if (who == casterName) all.erase(who + k);
            }
          }
        EXPECT_EQ(outcome_table::Compare(all, before, after, excused), "")
            << row.name << " on " << targetName << " by " << casterName << " did not change what its table rows say";
        if (completed) break;
      }
      if (HasFatalFailure()) break;
      if (completed) break;
    }
    asset->CastTurn = savedTurn;
    if (HasFatalFailure()) return;
    if (!recordTo) {
      // A card cut down to its leading classes for the record may well complain.
      EXPECT_EQ(ErrorsSince(logFrom), "") << row.name << " logged errors";
      for (auto [it, end] = placers.equal_range(row.name); it != end; ++it)
        EXPECT_TRUE(placed.count(it->second))
            << row.name << " is the shipped placer of " << it->second << ", and its casts placed none";
      EXPECT_EQ(command_users::NotRun(row.name, ran), "")
          << row.name << " is the shipped user of these, and its casts ran none";
    }
    if (const char* out = std::getenv("SHARDLANE_STATUS_PLACERS_OUT")) {
      std::ofstream placers(out, std::ios::app);
      for (const std::string& status : placed) placers << status << "@" << row.name << "\n";
    }
    command_users::Record(ran, row.name, "instant");
    if (completed) {
      ASSERT_TRUE(board->Fix()) << "the first battle did not come up again after " << row.name;
    }
  }

  // The cards played, the turn still ends and the next one starts.
  const size_t logFrom = logs.size();
  ASSERT_TRUE(board->Reset().empty());
  int started = 0;
  EventTurnStarted::Handler onStarted([&](void*, EventTurnStarted& e) { started += e.Player == scene.local.player; });
  EventTurnStarted::Subcribe(onStarted);
  ClickEndTurn();
  for (float t = 0; t < 120 && !completed && started == 0; t += DT) Frame();
  EventTurnStarted::Unsubcribe(onStarted);
  EXPECT_TRUE(completed || started > 0) << "the player's next turn did not start";
  EXPECT_EQ(ErrorsSince(logFrom), "") << "errors by the next turn";
}

// A card whose bonus rides on its Combo keyword takes it once an ability of its school has
// resolved on its side this turn while it waits in the hand, and not before: Chain Spark shocks
// for its first amount alone, and for both amounts once a Light heal has resolved.
class ComboKeywordTest : public Sweep {};

TEST_F(ComboKeywordTest, ChainSparkShocksMoreOnceALightAbilityHasResolved) {
  board = std::make_unique<outcome_board::FixedBoard>(
      scene, [this] { Frame(); }, [this] { return BuildBattle(); }, kHatchlingID);
  ASSERT_TRUE(board->Fix()) << "the first battle did not come up";
  const std::shared_ptr<CardAsset> spark = CardNamed("Chain Spark");
  const std::shared_ptr<CardAsset> light = CardNamed("Mending Light");
  ASSERT_TRUE(spark && light);
  ASSERT_TRUE(spark->Combo) << "the bonus is the Combo keyword's";
  ASSERT_EQ(light->comboType, spark->comboType);
  for (const bool opened : {false, true}) {
    SCOPED_TRACE(opened ? "after a Light heal" : "alone");
    ASSERT_TRUE(board->Reset().empty());
    HeroVisual* caster = scene.local.hero[1];
    const std::string front = "E" + std::to_string(caster->boardSlot()->Lane);
    std::shared_ptr<CardLogic> card = scene.local.player->DrawACard(caster, 0, false, spark, false);
    ASSERT_TRUE(card);
    for (int i = 0; i < 120 && !(IDHolder::Contains(card->ID) && IDHolder::GetObjectWithID(card->ID)); ++i) Frame();
    Frames(5);
    if (opened) PlayNow(caster, light, SlotNamed(WhoIs(scene, caster)));
    EXPECT_EQ(card->ComboActive, opened);
    const long shockBefore = outcome_board::Take(scene).numbers[front + ".Shock"];
    const int ended = spellsEnded;
    card->CastTurn = CastTurn::Instant;
    ASSERT_TRUE(localAI->Current()->Cast(card->ID, IdOf(CharacterNamed(front))));
    for (int i = 0; i < 900 && (spellsEnded == ended || board->Busy()); ++i) Frame();
    board->Settle();
    const int amount = spark->specialAbilityAmount + (opened ? spark->specialAbilityAmount2 : 0);
    EXPECT_EQ(outcome_board::Take(scene).numbers[front + ".Shock"] - shockBefore,
              Calculate::EffectStacks(EffectTypeID::Unknown, caster, amount, 0, nullptr));
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedCards, CardSweepTest, testing::Range(0, kShards));

}  // namespace
}  // namespace card_sweep_test
