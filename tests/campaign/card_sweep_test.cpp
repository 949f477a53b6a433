// Every shipped card, played in the shipped first battle the way the game plays it: drawn into
// the hand of a hero of the side that plays it, cast by the side's AI entrance (the card's cast
// delay and its hero's casting time) on each slot its own targeting offers, and stepped until its
// spell has ended and the command queue is empty. Nothing may log an error, and the player's turn
// must still end and the next one start. One row per card, so a failure names the card.
//
// The status classes a card's casts place are its own (their caster is the card's hero): the
// shipped-content table of status placers (fixtures/status_placers.txt, which the content test
// holds against every status class of the game) names, for each status, a card that places it,
// and the card's row shows that it does. With SHARDLANE_STATUS_PLACERS_OUT set to a file, each
// row appends "status@card" for every status it places, which is how the table is drawn up.
//
// The command classes a card brings about are those run (queued or at once) from its cast until
// its spell has ended and the queue is empty; a delayed card's window holds the turns it waits
// through. The table of command users (command_users.h) names, for each command class, a card
// whose row runs it, and the row shows that it does.

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/battle_context.h"
#include "battle/battle_queue.h"
#include "battle/card_logic.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/battle/first_battle.h"
#include "campaign/command_users.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/widgets/ui_card.h"
#include "commands/command.h"
#include "engine/core/random.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"
#include "support/checkout_paths.h"
#include "ui/battle/deck_manipulator.h"

namespace card_sweep_test {
namespace {

using first_battle_support::DT;
using first_battle_support::kHatchlingID;

struct SweepCard {
  std::string name;
  std::string id;
};

// The shipped card index, "name@id@folder" per line.
std::vector<SweepCard> ShippedCards() {
  std::vector<SweepCard> out;
  std::ifstream in(std::string(SHARDLANE_CONTENT_DIR) + "/Indexes/Cards.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto at = line.find('@');
    if (at == std::string::npos) continue;
    const auto at2 = line.find('@', at + 1);
    out.push_back({line.substr(0, at), line.substr(at + 1, at2 == std::string::npos ? std::string::npos : at2 - at - 1)});
  }
  return out;
}

// The shipped-content table of status placers: for each status class, the shipped card whose
// casts place it ("StatusEffect_Poison@Venom Dart" per line; '#' starts a comment).
std::multimap<std::string, std::string> StatusesByPlacer() {
  return command_users::ClassesByCard("status_placers.txt");
}

// The class name of a status object ("StatusEffect_Poison").
std::string ClassName(const BaseStatusEffect& status) {
  int failed = 0;
  char* name = abi::__cxa_demangle(typeid(status).name(), nullptr, nullptr, &failed);
  std::string out = failed == 0 && name ? name : typeid(status).name();
  std::free(name);
  return out;
}

// A failing row names its card.
void PrintTo(const SweepCard& card, std::ostream* os) { *os << card.name; }

std::string RowName(const testing::TestParamInfo<SweepCard>& info) {
  std::string s;
  for (char c : info.param.name)
    if (std::isalnum(static_cast<unsigned char>(c))) s += c;
    else if (c == '+') s += "Plus";
  return s;
}

// Cards that are not played from a hand: a hero passive is started by its hero when the battle
// begins, an enemy minion card stands in a monster's summon wave, and the system cards are the
// stand-ins the game shows for a missing, spent or not-yet-drawn card.
bool NotPlayedFromAHand(const CardAsset& card) {
  if (card.statusType == StatusType::Artifact_Passive) return true;
  if (card.IsEnemy && card.IsMinion) return true;
  if (card.Unplayable) return true;  // a cursed or filler card sits in the hand and is never cast
  return false;
}

// Errors that any card may bring about because a part of the game they ask is not built yet,
// each with that part: a monster knocked out may roll to come back as an elusive one, which the
// stages' enemy pools pick.
const std::map<std::string, std::string> kErrorsOfUnbuiltParts = {
    {"has no elusive monster to change into", "the elusive monsters of the content"},
};

class CardSweepTest : public first_battle_support::FirstBattleFixture,
                      public testing::WithParamInterface<SweepCard> {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }

  void SetUp() override {
    FirstBattleFixture::SetUp();
    EventSpellEffectEnded::Subcribe(_onSpellEnded);
    EventTurnEnded::Subcribe(_onTurnEnded);
    EventTurnStarted::Subcribe(_onTurnStarted);
    EventStatusEffectAdded::Subcribe(_onStatusAdded);
  }
  void TearDown() override {
    EventStatusEffectAdded::Unsubcribe(_onStatusAdded);
    EventTurnStarted::Unsubcribe(_onTurnStarted);
    EventTurnEnded::Unsubcribe(_onTurnEnded);
    EventSpellEffectEnded::Unsubcribe(_onSpellEnded);
    FirstBattleFixture::TearDown();
  }

  // Steps until the player holds the turn; false when it does not come.
  bool UntilPlayersTurn(float limit = 60) {
    for (float t = 0; t < limit && !completed; t += DT) {
      if (PlayersTurn() && Command::CommandQueue().empty()) return true;
      Frame();
    }
    return PlayersTurn();
  }

  // The hero of the side that casts this card: the monster that holds it, a hero of the card's
  // class when the squad has one, else the first living hero of the side; a hero that holds a
  // cast already (an enemy's intent waits for its resolution) is passed over.
  HeroVisual* CasterFor(const CardAsset& card) const {
    const auto& side = card.IsEnemy ? scene.enemy.hero : scene.local.hero;
    auto free = [](HeroVisual* h) { return Alive(h) && h->heroAsset && !h->casting; };
    for (HeroVisual* h : side)
      if (free(h))
        for (const HeroAsset::MonsterCard& own : h->heroAsset->MonsterCards)
          if (auto c = own.Card.get(); c && c->ID == card.ID) return h;
    for (HeroVisual* h : side)
      if (free(h) && card.heroClass != HeroClass::None && h->heroAsset->Class == card.heroClass) return h;
    for (HeroVisual* h : side)
      if (free(h)) return h;
    return nullptr;
  }

  // The character or empty slot the cast aims at, by the id the cast delay takes.
  static int TargetIDOf(BoardSlot* slot) {
    if (ICharacter* c = slot->Character()) return IdOf(c);
    return slot->EmptyID();
  }

  // Draws the card for the caster, waits for its object, casts it on the slot through the side's
  // AI entrance and steps until its spell has ended and the queue is empty.
  void CastOn(AIController* ai, HeroVisual* caster, const std::shared_ptr<CardAsset>& asset, BoardSlot* slot) {
    Player* side = caster->Owner();
    side->SetAPLeft(99);
    std::shared_ptr<CardLogic> card = side->DrawACard(caster, 0, false, asset, false);
    ASSERT_TRUE(card) << caster->Name() << " could not draw the card (hand full?)";
    for (int i = 0; i < 120 && !(IDHolder::Contains(card->ID) && IDHolder::GetObjectWithID(card->ID)); ++i) Frame();
    ASSERT_TRUE(IDHolder::Contains(card->ID)) << "the drawn card has no object";
    Frames(30);
    const int endedBefore = spellsEnded;
    const auto runsBefore = Command::RunsByClass();
    ASSERT_TRUE(ai->Current()->Cast(card->ID, TargetIDOf(slot))) << "the cast did not start";
    // A delayed card waits in its side's queue until that side's next resolution phase: the turns
    // go on until it has resolved.
    const bool delayed = card->CastTurn != CastTurn::Instant && card->CastTurn != CastTurn::Channel;
    auto resolved = [&] { return spellsEnded > endedBefore && Command::CommandQueue().empty() && !caster->casting; };
    for (float t = 0; t < (delayed ? 90 : 15) && !resolved() && !completed; t += DT) {
      if (delayed && PlayersTurn() && !BattleQueue::Casting()) ClickEndTurn();
      Frame();
    }
    EXPECT_TRUE(resolved() || completed) << "its spell did not end on slot " << slot->ID;
    command_users::NoteRunSince(runsBefore, ran);
    rowDelayed |= delayed;
    if (delayed) UntilPlayersTurn();
    Frames(10);
  }

  // A minion card of the player's side without an effect of its own comes onto the board by a
  // summon wave: summoned into the slot by the caster, stepped until the queue is empty; the
  // minion then stands there. A minion card that names an effect (its summon) is cast like any
  // other card.
  void SummonOn(HeroVisual* caster, const std::shared_ptr<CardAsset>& asset, BoardSlot* slot) {
    const auto runsBefore = Command::RunsByClass();
    caster->Owner()->PlayASummonFromWave(asset->ID, slot->ID, caster);
    for (int i = 0; i < 300 && !Command::CommandQueue().empty(); ++i) Frame();
    command_users::NoteRunSince(runsBefore, ran);
    Frames(30);
    auto* minion = dynamic_cast<Minion*>(slot->Character());
    ASSERT_TRUE(minion) << "no minion stands in slot " << slot->ID;
    ASSERT_TRUE(minion->SummonCard);
    EXPECT_EQ(minion->SummonCard->ID, asset->ID);
  }

  // A Hatchling summoned by the side into its summon slot of the caster's lane, the queue run out.
  void BringMinionOn(Player* side, HeroVisual* caster) {
    BoardSlot* slot = side->Board->GetSummonByLane(caster->boardSlot()->Lane);
    ASSERT_TRUE(slot) << "the side has no summon slot in lane " << caster->boardSlot()->Lane;
    HeroVisual* summoner = nullptr;
    for (HeroVisual* h : side == scene.local.player ? scene.local.hero : scene.enemy.hero)
      if (!summoner && Alive(h)) summoner = h;
    ASSERT_TRUE(summoner) << "the side has no living hero to summon";
    side->PlayASummonFromWave(kHatchlingID, slot->ID, summoner);
    for (int i = 0; i < 300 && !Command::CommandQueue().empty(); ++i) Frame();
    Frames(30);
    ASSERT_TRUE(dynamic_cast<Minion*>(slot->Character())) << "no minion stands in slot " << slot->ID;
  }

  std::string ErrorsSince(size_t from) const {
    std::string out;
    for (size_t i = from; i < logs.size(); ++i)
      if (logs[i].first == engine::LogType::Error || logs[i].first == engine::LogType::Exception ||
          logs[i].first == engine::LogType::Assert) {
        bool unbuilt = false;
        for (const auto& [text, part] : kErrorsOfUnbuiltParts) unbuilt |= logs[i].second.find(text) != std::string::npos;
        if (!unbuilt) out += "\n  " + logs[i].second;
      }
    return out;
  }

  int spellsEnded = 0, playerTurnsEnded = 0, playerTurnsStarted = 0;
  // The heroes that cast the row's card, and the status classes placed with one of them as caster.
  std::set<ICharacter*> rowCasters;
  std::set<std::string> placed;
  // The command classes the row's casts ran, and whether one of its windows was a delayed cast's.
  std::set<std::string> ran;
  bool rowDelayed = false;

 private:
  EventStatusEffectAdded::Handler _onStatusAdded{[this](void*, EventStatusEffectAdded& e) {
    if (e.Effect && rowCasters.count(e.Caster)) placed.insert(ClassName(*e.Effect));
  }};
  EventSpellEffectEnded::Handler _onSpellEnded{[this](void*, EventSpellEffectEnded&) { ++spellsEnded; }};
  EventTurnEnded::Handler _onTurnEnded{[this](void*, EventTurnEnded& e) {
    if (e.Player == scene.local.player) ++playerTurnsEnded;
  }};
  EventTurnStarted::Handler _onTurnStarted{[this](void*, EventTurnStarted& e) {
    if (e.Player == scene.local.player) ++playerTurnsStarted;
  }};
};

TEST_P(CardSweepTest, PlaysOnEachOfItsTargetsAndTheTurnGoesOn) {
  const SweepCard& row = GetParam();
  engine::Random::InitState(20);
  scene = BuildFirstBattle();
  ASSERT_TRUE(scene.gauntlet && scene.board);
  ASSERT_TRUE(UntilPlayersTurn()) << "the player's first turn did not come";
  std::shared_ptr<CardAsset> asset = CardList::Instance().FromID(row.id, false);
  ASSERT_TRUE(asset) << row.name << " is not in the card catalogue";
  if (NotPlayedFromAHand(*asset)) GTEST_SKIP() << row.name << " is not played from a hand";

  const size_t logFrom = logs.size();
  HeroVisual* caster = CasterFor(*asset);
  ASSERT_TRUE(caster) << "no free hero to cast it";
  auto* ai = scene.root->AddComponent<AIController>();
  ai->Setup(caster->Owner(), scene.manager, AI_Difficulty::Gauntlet);
  ASSERT_TRUE(ai->Current());

  // Board slots live as long as the battle.
  auto targetsOf = [&] {
    std::vector<BoardSlot*> out = scene.board->CreateTargetingLocations(caster, asset.get(), false, false);
    scene.board->ResetTargetingLocations();
    return out;
  };
  // The first battle begins with no minion on the board: a card that aims only at minions gets one
  // of each side to aim at, in the caster's lane. So does a card effect that aims at minions (its
  // targeting offers the empty summon slots as well, where it would find no minion to act on).
  const bool aimsAtMinions = !asset->IsMinion && !asset->AbilityScriptName.empty() &&
                             (asset->Targets == TargetingOptions::AllySummon || asset->Targets == TargetingOptions::EnemySummon);
  // A card whose effect acts on the minion in its caster's lane, aimed at heroes, gets one there too.
  bool needsLaneMinion = false;
  for (const std::string* s : {&asset->AbilityScriptName, &asset->AbilityScriptName_Second, &asset->AbilityScriptName_Third})
    needsLaneMinion |= *s == "ReturnHealthToMinion" || *s == "ReturnHealthToCasterIfMinion";
  if (needsLaneMinion) {
    BringMinionOn(scene.local.player, caster);
    if (HasFatalFailure()) return;
  }
  std::vector<BoardSlot*> targets = aimsAtMinions ? std::vector<BoardSlot*>() : targetsOf();
  if (targets.empty()) {
    BringMinionOn(scene.local.player, caster);
    BringMinionOn(scene.enemy.player, caster);
    if (HasFatalFailure()) return;
    targets = targetsOf();
  }
  ASSERT_FALSE(targets.empty()) << row.name << " offers no target to " << caster->Name();
  for (BoardSlot* slot : targets) {
    if (completed) break;
    caster = CasterFor(*asset);
    ASSERT_TRUE(caster) << "no free hero to cast it on slot " << slot->ID;
    rowCasters.insert(caster);
    if (asset->IsMinion && asset->AbilityScriptName.empty())
      SummonOn(caster, asset, slot);
    else
      CastOn(ai, caster, asset, slot);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(ErrorsSince(logFrom), "") << row.name << " logged errors";
  const auto byPlacer = StatusesByPlacer();
  for (auto [it, end] = byPlacer.equal_range(row.name); it != end; ++it)
    EXPECT_TRUE(placed.count(it->second)) << row.name << " is the shipped placer of " << it->second
                                          << ", and its casts placed none";
  if (const char* out = std::getenv("SHARDLANE_STATUS_PLACERS_OUT")) {
    std::ofstream record(out, std::ios::app);
    for (const std::string& status : placed) record << status << "@" << row.name << "\n";
  }
  rowCasters.clear();
  EXPECT_EQ(command_users::NotRun(row.name, ran), "") << row.name << " is the shipped user of these, and its casts ran none";
  command_users::Record(ran, row.name, rowDelayed ? "delayed" : "instant");

  if (completed) return;  // the card ended the battle: no turn to go on
  // A card that asks the player to choose cards opens the run's card selection: the sweep answers
  // it as a player would, taking the first card listed where a choice is wanted.
  if (UIDeckManipulator* d = GameManager_Gauntlet::Instance ? GameManager_Gauntlet::Instance->DeckManipulator.get() : nullptr;
      d && d->Shown()) {
    if (d->_location != DeckManipulatorLocation::None && d->_selectedCards.empty() && !d->_cardList.empty() &&
        d->_cardList[0])
      d->_cardList[0]->OnSelected();
    d->OnOk_Clicked();
    for (int i = 0; i < 120 && d->Shown(); ++i) Frame();
    EXPECT_FALSE(d->Shown()) << row.name << ": the card selection did not close";
  }
  const int ended = playerTurnsEnded, started = playerTurnsStarted;
  ClickEndTurn();
  for (float t = 0; t < 120 && !completed && playerTurnsStarted == started; t += DT) Frame();
  EXPECT_GT(playerTurnsEnded, ended) << "the player's turn did not end";
  EXPECT_TRUE(completed || playerTurnsStarted > started) << "the player's next turn did not start";
  EXPECT_EQ(ErrorsSince(logFrom), "") << row.name << " logged errors by the next turn";
}

INSTANTIATE_TEST_SUITE_P(ShippedCards, CardSweepTest, testing::ValuesIn(ShippedCards()), RowName);

}  // namespace
}  // namespace card_sweep_test
