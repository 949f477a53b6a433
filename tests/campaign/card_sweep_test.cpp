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
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character.h"
#include "battle/hero_artifacts.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/id_holder.h"
#include "board/player_area.h"
#include "campaign/battle/first_battle.h"
#include "campaign/command_users.h"
#include "campaign/first_battle_support.h"
#include "campaign/outcome_board.h"
#include "campaign/outcome_table.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/widgets/ui_card.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "foundation/events/records_cards.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "persistence/card_list.h"
#include "status/base_status_effect.h"
#include "status/status_classes.h"
#include "support/checkout_paths.h"
#include "ui/battle/deck_manipulator.h"

namespace card_sweep_test {
namespace {

using first_battle_support::DT;
using first_battle_support::kHatchlingID;
using outcome_board::Snapshot;
using outcome_board::WhoIn;
using outcome_board::WhoIs;

constexpr int kShards = 8;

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

// Cards that are not played from a hand: a hero passive is started by its hero when the battle
// begins, an enemy minion card stands in a monster's summon wave, and the system cards are the
// stand-ins the game shows for a missing, spent or not-yet-drawn card.
bool NotPlayedFromAHand(const CardAsset& card) {
  if (card.statusType == StatusType::Artifact_Passive) return true;
  if (card.ID == Player::ULTIMATE_PLACEHOLDER_ID) return true;  // drawn, it turns into the hero's ultimate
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

// One effect slot of a card: its class, its amounts, its aim and targeting kind.
struct EffectSlot {
  std::string className;
  int v[3] = {0, 0, 0};
  bool selfCast = false;
  AffectedTargets targets = AffectedTargets::Single;
  unsigned slot = 0;  // the card's slot it stands in, 0 to 2
};

std::vector<EffectSlot> SlotsOf(const CardAsset& a) {
  std::vector<EffectSlot> out;
  if (!a.AbilityScriptName.empty())
    out.push_back({a.AbilityScriptName,
                   {a.specialAbilityAmount, a.specialAbilityAmount2, a.specialAbilityAmount3},
                   a.selfCast,
                   a.affectedTargets,
                   0});
  if (!a.AbilityScriptName_Second.empty())
    out.push_back({a.AbilityScriptName_Second,
                   {a.specialAbilityAmount_Second, a.specialAbilityAmount2_Second, a.specialAbilityAmount3_Second},
                   a.selfCast_Second,
                   a.affectedTargets_Second,
                   1});
  if (!a.AbilityScriptName_Third.empty())
    out.push_back({a.AbilityScriptName_Third,
                   {a.specialAbilityAmount_Third, a.specialAbilityAmount2_Third, a.specialAbilityAmount3_Third},
                   a.selfCast_Third,
                   a.affectedTargets_Third,
                   2});
  return out;
}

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
  size_t added = 0;     // the slot of the class the record is about
  int leading = 1;      // its place in its group
  std::string group;    // the group's first class
};

class CardSweepTest : public first_battle_support::FirstBattleFixture, public testing::WithParamInterface<int> {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }

  void SetUp() override {
    FirstBattleFixture::SetUp();
    EventSpellEffectEnded::Subcribe(_onSpellEnded);
    EventStatusEffectAdded::Subcribe(_onStatusAdded);
    EventStatusEffectUpdated::Subcribe(_onStatusStacked);
    EventDamage::Subcribe(_onDamage);
    EventHealed::Subcribe(_onHealed);
  }
  void TearDown() override {
    EventHealed::Unsubcribe(_onHealed);
    EventDamage::Unsubcribe(_onDamage);
    EventStatusEffectUpdated::Unsubcribe(_onStatusStacked);
    EventStatusEffectAdded::Unsubcribe(_onStatusAdded);
    EventSpellEffectEnded::Unsubcribe(_onSpellEnded);
    FirstBattleFixture::TearDown();
  }

  bool UntilPlayersTurn(float limit = 60) {
    for (float t = 0; t < limit && !completed; t += DT) {
      if (PlayersTurn() && Command::CommandQueue().empty()) return true;
      Frame();
    }
    return PlayersTurn();
  }

  // The first battle up to the player's first turn, each side with an AI entrance to cast by.
  bool BuildBattle() {
    engine::Random::InitState(20);
    completed = false;
    scene = BuildFirstBattle();
    if (!scene.gauntlet || !scene.board || !UntilPlayersTurn()) return false;
    for (auto* side : {&scene.local, &scene.enemy}) {
      auto* ai = scene.root->AddComponent<AIController>();
      ai->Setup(side->player, scene.manager, AI_Difficulty::Gauntlet);
      (side == &scene.local ? localAI : enemyAI) = ai;
    }
    return true;
  }

  // The hero of the side that casts this card: the monster that holds it, a hero of the card's
  // class when the squad has one, else the middle hero of the side.
  HeroVisual* CasterFor(const CardAsset& card) const {
    const auto& side = card.IsEnemy ? scene.enemy.hero : scene.local.hero;
    for (HeroVisual* h : side)
      if (h && h->heroAsset)
        for (const HeroAsset::MonsterCard& own : h->heroAsset->MonsterCards)
          if (auto c = own.Card.get(); c && c->ID == card.ID) return h;
    for (HeroVisual* h : side)
      if (h && h->heroAsset && card.heroClass != HeroClass::None && h->heroAsset->Class == card.heroClass) return h;
    return side.size() > 1 ? side[1] : nullptr;
  }

  // The character or empty slot the cast aims at, by the id the cast delay takes.
  static int TargetIDOf(BoardSlot* slot) {
    if (ICharacter* c = slot->Character()) return IdOf(c);
    return slot->EmptyID();
  }

  BoardSlot* SlotNamed(const std::string& who) const {
    for (const auto* side : {&scene.local, &scene.enemy})
      if (side->player && side->player->Board)
        for (BoardSlot* s : side->player->Board->AllPositions())
          if (s && WhoIn(scene, s) == who) return s;
    return nullptr;
  }
  ICharacter* CharacterNamed(const std::string& who) const {
    BoardSlot* s = SlotNamed(who);
    return s ? s->Character() : nullptr;
  }

  // The board names a check's or a set-up's "who" stands for: "lane" is the caster side's summon
  // slot of the caster's lane, "front" the other side's hero in that lane.
  std::vector<std::string> Whos(const std::string& who, const std::string& caster, const std::string& target,
                                const std::vector<std::string>& slots) const {
    if (who == "target") return {target};
    if (who == "caster") return {caster};
    if (who == "slots") return slots;
    const char own = caster.empty() ? 'L' : caster[0];
    const char other = own == 'L' ? 'E' : 'L';
    if (who == "lane") return {std::string(1, own) + "M" + caster.back()};
    // The target's row: "around" it (itself and its neighbours) or the whole "row".
    if ((who == "around" || who == "row") && !target.empty()) {
      std::vector<std::string> out;
      const std::string rowName = target.substr(0, target.size() - 1);
      const int lane = target.back() - '0';
      for (int l = 0; l < 3; ++l)
        if ((who == "row" || std::abs(l - lane) <= 1) && CharacterNamed(rowName + std::to_string(l)))
          out.push_back(rowName + std::to_string(l));
      return out;
    }
    if (who == "front") return {std::string(1, other) + caster.back()};
    if (who == "allies" || who == "foes" || who == "others") {
      std::vector<std::string> out;
      const char side = who == "foes" ? other : own;
      for (int lane = 0; lane < 3; ++lane) {
        const std::string name = std::string(1, side) + std::to_string(lane);
        if (who == "others" && name == caster) continue;
        if (CharacterNamed(name)) out.push_back(name);
      }
      return out;
    }
    return {who};
  }

  std::shared_ptr<CardAsset> CardNamed(const std::string& name) const {
    for (const SweepCard& c : ShippedCards())
      if (c.name == name) return CardList::Instance().FromID(c.id, false);
    return nullptr;
  }

  // Lays a set-up item on the board; one it cannot lay fails the test. The "card" and "then"
  // items are the cast's own, laid by Cast.
  void Prepare(const outcome_table::SetupItem& s, const std::string& caster, const std::string& target) {
    if (s.who == "card" || s.who == "then" || s.who == "cast") return;
    if (s.who == "team") {
      ASSERT_EQ(s.what, "fury") << "the team has only its fury";
      scene.gauntlet->SetCurrentFury(s.amount);
      return;
    }
    for (const std::string& who : Whos(s.who, caster, target, {})) {
      BoardSlot* slot = SlotNamed(who);
      ASSERT_TRUE(slot) << "no slot " << who << " for the set-up " << s.who << " " << s.what;
      const bool local = who[0] == 'L';
      Player* side = local ? scene.local.player : scene.enemy.player;
      if (s.what == "minion") {
        BoardSlot* summon = side->Board->GetSummonByLane(slot->Lane);
        auto* standing = dynamic_cast<Minion*>(summon ? summon->Character() : nullptr);
        if (!standing || standing->IsDead())
          ASSERT_TRUE(board->PlaceMinion(side, slot->Lane)) << "no minion could stand in lane " << slot->Lane;
        continue;
      }
      ICharacter* c = slot->Character();
      ASSERT_TRUE(c) << "no one stands on " << who << " for the set-up " << s.what;
      auto* hero = dynamic_cast<HeroVisual*>(c);
      auto* minion = dynamic_cast<Minion*>(c);
      // A hero of the other side, for what it does to this one.
      HeroVisual* foe = nullptr;
      for (HeroVisual* h : local ? scene.enemy.hero : scene.local.hero)
        if (!foe && h && h->heroAsset && !h->IsDead()) foe = h;
      if (s.what == "hp") {
        const int hp = std::max(1, c->MaxHealth() * s.amount / 100);
        if (hero) hero->SetHealth(hp);
        if (minion) minion->SetHealth(hp);
      } else if (s.what == "shield" || s.what == "armour" || s.what == "ward") {
        if (hero) (s.what == "shield" ? hero->SetShield(s.amount) : s.what == "armour" ? hero->SetArmor(s.amount) : hero->SetWard(s.amount));
        if (minion) (s.what == "shield" ? minion->SetShield(s.amount) : s.what == "armour" ? minion->SetArmor(s.amount) : minion->SetWard(s.amount));
      } else if (s.what == "fury" || s.what == "heroap" || s.what == "dead" || s.what == "hand" || s.what == "card" ||
                 s.what == "drawpile" || s.what == "discardpile" || s.what == "aimed" || s.what == "casting" ||
                 s.what == "lockedartifact") {
        ASSERT_TRUE(hero) << s.what << " is a hero's";
        if (s.what == "fury") hero->SetHeroFury(s.amount);
        if (s.what == "heroap") hero->SetHeroAP(s.amount);
        // The caster stays up to cast.
        if (s.what == "dead" && who != caster) hero->Die(foe ? foe->ID() : 0);
        if (s.what == "hand") {
          std::vector<int> ids;
          for (size_t i = static_cast<size_t>(s.amount); i < hero->heroCards.size(); ++i)
            if (hero->heroCards[i]) ids.push_back(hero->heroCards[i]->ID);
          for (int id : ids) hero->TrashCard(id, false);
        }
        if (s.what == "card" || s.what == "drawpile" || s.what == "discardpile") {
          std::shared_ptr<CardAsset> card = CardNamed(s.text);
          ASSERT_TRUE(card) << "no shipped card " << s.text;
          if (s.what == "card") ASSERT_TRUE(side->DrawACard(hero, 0, false, card, false)) << s.text << " was not drawn";
          if (s.what == "drawpile") hero->heroDeck->DrawPile_Insert(card, 0);
          if (s.what == "discardpile") hero->heroDeck->DiscardPile_Insert(card, 0);
        }
        if (s.what == "aimed") Aim(hero);
        if (s.what == "lockedartifact") {
          // The artifact the card unlocks, carried but not yet worn.
          ASSERT_TRUE(castAsset && castAsset->ArtifactCard.get()) << "the card names no artifact";
          hero->GetComponent<HeroArtifacts>()->List.push_back(castAsset->ArtifactCard.get());
        }
        if (s.what == "casting") CastFrom(hero);
        board->Settle();
        for (int i = 0; i < 10; ++i) Frame();
      } else if (s.what == "dashed") {
        ASSERT_TRUE(hero && hero->Effects());
        hero->Effects()->Dashed = true;
      } else if (s.what == "hit") {
        std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, IdOf(c), foe ? foe->ID() : 0,
                                            s.amount, false, nullptr, false, false, false)
            ->StartCommandExecution();
        board->Settle();
      } else if (s.what == "minionkilled") {
        // A minion of the side stands in the lane and falls, as the battle counts it.
        if (!dynamic_cast<Minion*>(side->Board->GetSummonByLane(slot->Lane)->Character()))
          ASSERT_TRUE(board->PlaceMinion(side, slot->Lane));
        dynamic_cast<Minion*>(side->Board->GetSummonByLane(slot->Lane)->Character())->Die(foe ? foe->ID() : 0);
        for (int i = 0; i < 5; ++i) Frame();
        board->Settle();
      } else if (s.what == "discarded") {
        // The first card of the hand is discarded, as the battle counts it.
        ASSERT_TRUE(hero && !hero->heroCards.empty() && hero->heroCards.front());
        EventCardDiscarded::Trigger(nullptr, EventCardDiscarded(hero->heroCards.front(), hero, true));
        board->Settle();
      } else {
        const StatusClass* status = FindStatusClass("StatusEffect_" + s.what);
        ASSERT_TRUE(status) << "no status class StatusEffect_" << s.what;
        BaseStatusEffect* laid = status->add(IdOf(c), IdOf(c), s.turns > 0 ? s.turns : 3, s.amount);
        ASSERT_TRUE(laid) << "StatusEffect_" << s.what << " was not laid on " << who;
        laid->SetAmount(s.amount);
      }
    }
  }

  // A hero of the other side that casts nothing yet queues a cast of a card of its hand at the hero.
  void Aim(HeroVisual* at) {
    const bool local = at->Owner() == scene.local.player;
    AIController* ai = local ? enemyAI : localAI;
    for (HeroVisual* h : local ? scene.enemy.hero : scene.local.hero) {
      if (!h || !h->heroAsset || h->IsDead() || h->casting || h->heroCards.empty() || !h->heroCards.front()) continue;
      CardLogic* card = h->heroCards.front();
      card->CastTurn = CastTurn::Delay;
      ASSERT_TRUE(ai->Current()->Cast(card->ID, at->ID())) << h->Name() << " could not aim at " << at->Name();
      return;
    }
    FAIL() << "no hero of the other side could aim at " << at->Name();
  }

  // The hero queues a cast of the first card of its hand at the other side's hero in its lane.
  void CastFrom(HeroVisual* hero) {
    if (hero->casting) return;
    ASSERT_FALSE(hero->heroCards.empty() || !hero->heroCards.front()) << hero->Name() << " holds no card to cast";
    const bool local = hero->Owner() == scene.local.player;
    BoardSlot* front = (local ? scene.enemy.player : scene.local.player)->Board->GetHeroByLane(hero->boardSlot()->Lane);
    ASSERT_TRUE(front && front->Character());
    CardLogic* card = hero->heroCards.front();
    card->CastTurn = CastTurn::Delay;
    ASSERT_TRUE((local ? localAI : enemyAI)->Current()->Cast(card->ID, IdOf(front->Character())))
        << hero->Name() << " could not cast";
  }

  // The set-up items that come after the cast: the time passing, or a turn phase of a side.
  void Provoke(const outcome_table::SetupItem& s) {
    if (s.what == "wait") {
      for (int i = 0; i < s.amount * 60; ++i) Frame();
    } else {
      Player* side = s.text == "E" ? scene.enemy.player : scene.local.player;
      auto raise = [](auto e) { decltype(e)::Trigger(nullptr, e); };
      if (s.what == "turn-start") raise(EventTurnStarted(side));
      else if (s.what == "turn-end") raise(EventTurnEnded(side));
      else if (s.what == "dot") raise(EventTurnDOTTrigger(side));
      else if (s.what == "hot") raise(EventTurnHOTTrigger(side));
      else if (s.what == "buff") raise(EventTurnBuffOffenseTrigger(side));
      else if (s.what == "defense") raise(EventTurnBuffDefenseTrigger(side));
      else if (s.what == "debuff") raise(EventTurnDebuffTrigger(side));
      else FAIL() << "no provocation " << s.what;
      for (int i = 0; i < 10; ++i) Frame();
    }
    AnswerCardSelection();
    board->Settle();
  }

  // Draws the card for the caster, casts it on the slot through the side's AI entrance and steps
  // until its spell has ended and the queue is empty; answers the board's changes through `after`.
  // Nothing is cast when the card does not reach the hand.
  bool Cast(HeroVisual* caster, const std::shared_ptr<CardAsset>& asset, BoardSlot* slot,
            const std::vector<outcome_table::SetupItem>& own, Snapshot& before, Snapshot& after, std::string& fail) {
    Player* side = caster->Owner();
    std::shared_ptr<CardLogic> card = side->DrawACard(caster, 0, false, asset, false);
    if (!card) {
      fail = caster->Name() + " could not draw the card";
      return false;
    }
    for (int i = 0; i < 120 && !(IDHolder::Contains(card->ID) && IDHolder::GetObjectWithID(card->ID)); ++i) Frame();
    if (!IDHolder::Contains(card->ID)) {
      fail = "the drawn card has no object";
      return false;
    }
    Frames(5);
    for (const outcome_table::SetupItem& s : own)
      if (s.who == "card") {
        if (s.what == "cost") card->SetCurrentAPCost(s.amount);
        else if (s.what == "ammo") card->SetAmmoUsed(s.amount);
        else if (s.what == "overload") card->SetOverloadedAPUsed(s.amount);
        else ADD_FAILURE() << "no card set-up " << s.what;
      }
    board->Settle();
    engine::Random::InitState(20);
    before = outcome_board::Take(scene);
    // The play's own changes: the card leaves the hand for its pile and its cost becomes fury.
    const std::string who = WhoIs(scene, caster);
    before.numbers[who + ".hand"] -= 1;
    before.numbers[who + ".handcost"] -= card->CurrentAPCost();
    if (asset->Type != CardType::Expend) before.numbers[who + ".discard"] += 1;
    const int fury = caster->HeroFury();
    const bool gainsFury = !(caster->Effects() && caster->Effects()->Has(HeroEffects::NoFuryGain));
    const int ended = spellsEnded;
    const auto runsBefore = Command::RunsByClass();
    // The cost the card is played for, which becomes fury.
    int playedFor = card->CurrentAPCost() - card->OverloadedAPUsed();
    EventCardPlayed::Handler onPlayed([&](void*, EventCardPlayed& e) {
      if (e.Card == card.get()) playedFor = card->CurrentAPCost() - card->OverloadedAPUsed();
    });
    EventCardPlayed::Subcribe(onPlayed);
    hits.clear();
    heals.clear();
    counting = caster->ID();
    AIController* ai = side == scene.local.player ? localAI : enemyAI;
    if (!ai->Current()->Cast(card->ID, TargetIDOf(slot))) {
      EventCardPlayed::Unsubcribe(onPlayed);
      counting = 0;
      fail = "the cast did not start";
      return false;
    }
    auto resolved = [&] { return spellsEnded > ended && !board->Busy(); };
    for (int i = 0; i < 900 && !resolved() && !completed; ++i) Frame();
    if (!resolved() && !completed) fail = "its spell did not end";
    Frames(5);
    AnswerCardSelection();
    board->Settle();
    for (const outcome_table::SetupItem& s : own)
      if (s.who == "then") Provoke(s);
    command_users::NoteRunSince(runsBefore, ran);
    counting = 0;
    EventCardPlayed::Unsubcribe(onPlayed);
    if (gainsFury) before.numbers[who + ".fury"] = asset->Ultimate() ? 0 : std::min(caster->MaxFury, fury + std::max(0, playedFor));
    after = outcome_board::Take(scene);
    // How often the caster hit and healed each character, as numbers of the board.
    for (const auto& [who, n] : hits)
      if (!who.empty()) after.numbers[who + ".hits"] = n;
    for (const auto& [who, n] : heals)
      if (!who.empty()) after.numbers[who + ".heals"] = n;
    return true;
  }

  // A minion card without an effect of its own in its first slot comes onto the board by a summon
  // wave: summoned into the slot by the caster, stepped until the queue is empty; the minion
  // then stands there, and whatever its other slots do when it comes has been done.
  void Summon(HeroVisual* caster, const std::shared_ptr<CardAsset>& asset, BoardSlot* slot, Snapshot& before,
              Snapshot& after) {
    before = outcome_board::Take(scene);
    const auto runsBefore = Command::RunsByClass();
    counting = caster->ID();
    caster->Owner()->PlayASummonFromWave(asset->ID, slot->ID, caster);
    for (int i = 0; i < 300 && board->Busy(); ++i) Frame();
    Frames(30);
    board->Settle();
    counting = 0;
    command_users::NoteRunSince(runsBefore, ran);
    after = outcome_board::Take(scene);
    auto* minion = dynamic_cast<Minion*>(slot->Character());
    ASSERT_TRUE(minion && minion->SummonCard && minion->SummonCard->ID == asset->ID)
        << "no minion of the card stands in " << WhoIn(scene, slot);
  }

  // A card that asks the player to choose cards opens the run's card selection: the sweep answers
  // it as a player would, taking the first card listed where a choice is wanted.
  void AnswerCardSelection() {
    UIDeckManipulator* d = GameManager_Gauntlet::Instance ? GameManager_Gauntlet::Instance->DeckManipulator.get() : nullptr;
    if (!d || !d->Shown()) return;
    if (d->_location != DeckManipulatorLocation::None && d->_selectedCards.empty() && !d->_cardList.empty() &&
        d->_cardList[0])
      d->_cardList[0]->OnSelected();
    d->OnOk_Clicked();
    for (int i = 0; i < 120 && d->Shown(); ++i) Frame();
    EXPECT_FALSE(d->Shown()) << "the card selection did not close";
  }

  // The characters on the slots an effect reaches around its aim.
  std::vector<std::string> SlotsReached(const EffectSlot& e, ICharacter* caster, ICharacter* target) const {
    std::vector<std::string> out;
    std::unique_ptr<AbilityEffects> probe = AbilityEffectsRegistry::Create(e.className);
    for (BoardSlot* s : probe->GetTargets(e.selfCast ? caster : target, e.targets))
      if (s && s->Character() && !WhoIn(scene, s).empty()) {
        ICharacter* c = s->Character();
        auto* m = dynamic_cast<Minion*>(c);
        if (dynamic_cast<HeroVisual*>(c) || (m && !m->IsDead())) out.push_back(WhoIn(scene, s));
      }
    return out;
  }

  // The formula of the caster against the character, for the amounts of the table.
  int Formula(const std::string& name, int x, ICharacter* caster, ICharacter* on, ComboType school) const {
    if (name == "dmg") return Calculate::Damage(DamageSource::Direct, school, x, caster, on, nullptr, false, false, true);
    if (name == "heal") return Calculate::Heal(HealType::Direct, school, caster, on, x, nullptr);
    if (name == "armour") return Calculate::Armor(ShieldType::Direct_Armor, school, caster, on, x);
    if (name == "shield") return Calculate::Armor(ShieldType::Direct_Shield, school, caster, on, x);
    // A status's stacks, as the caster's intellect scales them.
    if (name == "stacks") return Calculate::EffectStacks(EffectTypeID::Unknown, caster, x, 0, nullptr);
    throw std::runtime_error("no formula " + name);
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

  void Record(std::ostream& out, const SweepCard& row, const std::string& target, const std::string& caster,
              const CastPlan& plan, const std::vector<EffectSlot>& slots, const std::vector<std::string>& reached,
              const Snapshot& before, const Snapshot& after, const std::string& formulas) {
    const EffectSlot none{"none", {0, 0, 0}, false, AffectedTargets::Single};
    const EffectSlot& e = plan.leading == 0 ? none : slots[plan.added];
    out << "{\"card\":\"" << row.name << "\",\"target\":\"" << target << "\",\"caster\":\"" << caster
        << "\",\"leading\":" << plan.leading << ",\"group\":\"" << plan.group << "\",\"class\":\"" << e.className
        << "\",\"v\":[" << e.v[0] << ","
        << e.v[1] << "," << e.v[2] << "],\"classes\":[";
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

  // The formulas of the record's slot, on the board before its cast: for each character, the
  // caster's damage, heal, armour, shield and stacks of the slot's amounts and of their products
  // and sums, which the table's amounts are drawn up from.
  std::string Formulas(const CastPlan& plan, const std::vector<EffectSlot>& slots, ICharacter* casterChar,
                       ComboType school) const {
    std::ostringstream out;
    const EffectSlot none{"none", {0, 0, 0}, false, AffectedTargets::Single};
    const EffectSlot& e = plan.leading == 0 || slots.empty() ? none : slots[plan.added];
    out << "{";
    bool first = true;
    const int* v = e.v;
    const std::vector<std::pair<std::string, int>> bases = {
        {"v1", v[0]}, {"v2", v[1]}, {"v3", v[2]}, {"v1*v2", v[0] * v[1]}, {"v1*v3", v[0] * v[2]},
        {"v2*v3", v[1] * v[2]}, {"v1+v2", v[0] + v[1]}, {"v1*2", v[0] * 2}};
    for (const auto* side : {&scene.local, &scene.enemy})
      for (BoardSlot* s : side->player->Board->AllPositions()) {
        ICharacter* on = s ? s->Character() : nullptr;
        auto* minion = dynamic_cast<Minion*>(on);
        if (!on || WhoIn(scene, s).empty() || (!dynamic_cast<HeroVisual*>(on) && !(minion && !minion->IsDead())))
          continue;
        out << (first ? "" : ",") << "\"" << WhoIn(scene, s) << "\":{";
        first = false;
        bool f2 = true;
        for (const auto& [name, x] : bases) {
          if (x == 0) continue;
          for (const char* fn : {"dmg", "heal", "armour", "shield", "stacks"}) {
            out << (f2 ? "" : ",") << "\"" << fn << "(" << name << ")\":" << Formula(fn, x, casterChar, on, school);
            f2 = false;
          }
        }
        out << "}";
      }
    out << "}";
    return out.str();
  }


  std::unique_ptr<outcome_board::FixedBoard> board;
  // The card being swept.
  std::shared_ptr<CardAsset> castAsset;
  AIController* localAI = nullptr;
  AIController* enemyAI = nullptr;
  int spellsEnded = 0;
  // The heroes that cast the card, and the status classes placed with one of them as caster.
  std::set<int> rowCasters;
  std::set<std::string> placed;
  // The command classes the card's casts ran.
  std::set<std::string> ran;

 private:
  EventStatusEffectAdded::Handler _onStatusAdded{[this](void*, EventStatusEffectAdded& e) {
    // Only while the card's cast is read: a set-up's statuses are not the card's.
    if (counting && e.Effect && e.Caster && rowCasters.count(IdOf(e.Caster)))
      placed.insert(BaseStatusEffect::ClassName(*e.Effect));
  }};
  // Stacks laid on a status the character holds already are laid as well.
  EventStatusEffectUpdated::Handler _onStatusStacked{[this](void*, EventStatusEffectUpdated& e) {
    if (counting && e.Effect && e.Caster && rowCasters.count(IdOf(e.Caster)) && e.CurrentAmount > e.PrevAmount)
      placed.insert(BaseStatusEffect::ClassName(*e.Effect));
  }};
  EventSpellEffectEnded::Handler _onSpellEnded{[this](void*, EventSpellEffectEnded&) { ++spellsEnded; }};
  // The hits and heals of the card's caster while its cast is read, by the character they reached.
  EventDamage::Handler _onDamage{[this](void*, EventDamage& e) {
    if (counting && e.Source && IdOf(e.Source) == counting) ++hits[WhoIs(scene, e.Target)];
  }};
  EventHealed::Handler _onHealed{[this](void*, EventHealed& e) {
    if (counting && e.SourceID == counting) ++heals[WhoIs(scene, e.Target)];
  }};

 protected:
  int counting = 0;  // the caster whose hits and heals are counted; 0: none
  std::map<std::string, int> hits, heals;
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
      if (AimsAtMinions(*asset))
        for (Player* side : {scene.local.player, scene.enemy.player})
          for (int lane = 0; lane < 3; ++lane) EXPECT_TRUE(board->PlaceMinion(side, lane));
      return caster;
    };
    HeroVisual* caster = prepared(nullptr);
    ASSERT_TRUE(caster) << "no hero to cast it";
    std::vector<std::string> targets;
    for (BoardSlot* s : scene.board->CreateTargetingLocations(caster, asset.get(), false, false)) targets.push_back(WhoIn(scene, s));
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
                    return o.who == s.who && o.what == s.what && o.amount == s.amount && o.turns == s.turns && o.text == s.text;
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
                  for (const std::string& who : Whos(c.who, casterName, targetName, reached[i])) expect(i, c, who, 0, 0);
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
                if (counted(c.who))
                  for (const auto& [key, n] : after.numbers) {
                    const std::string suffix = c.who == "hit" ? ".hits" : ".heals";
                    if (key.size() <= suffix.size() || !key.ends_with(suffix)) continue;
                    const std::string who = key.substr(0, key.size() - suffix.size());
                    const auto other = after.numbers.find(who + (c.who == "hit" ? ".heals" : ".hits"));
                    const int o = other == after.numbers.end() ? 0 : static_cast<int>(other->second);
                    expect(i, c, who, c.who == "hit" ? static_cast<int>(n) : o, c.who == "hit" ? o : static_cast<int>(n));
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
              (c.key.ends_with(".dead") ? c.after.value_or(0) == 1 : c.before.value_or(0) == 1 && c.after.value_or(0) == 0)) {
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
        EXPECT_TRUE(placed.count(it->second)) << row.name << " is the shipped placer of " << it->second
                                              << ", and its casts placed none";
      EXPECT_EQ(command_users::NotRun(row.name, ran), "") << row.name << " is the shipped user of these, and its casts ran none";
    }
    if (const char* out = std::getenv("SHARDLANE_STATUS_PLACERS_OUT")) {
      std::ofstream placers(out, std::ios::app);
      for (const std::string& status : placed) placers << status << "@" << row.name << "\n";
    }
    command_users::Record(ran, row.name, "instant");
    if (completed) ASSERT_TRUE(board->Fix()) << "the first battle did not come up again after " << row.name;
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

INSTANTIATE_TEST_SUITE_P(ShippedCards, CardSweepTest, testing::Range(0, kShards));

}  // namespace
}  // namespace card_sweep_test
