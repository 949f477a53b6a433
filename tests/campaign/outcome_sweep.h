#pragma once
// What the sweeps of shipped content share: the shipped first battle brought back to one fixed
// board (outcome_board.h) before every cast, each side with an AI entrance to cast by, and the
// set-ups, casts and provocations the tables of outcomes name (outcome_table.h), with the hits
// and heals of a caster counted while its cast is read. A sweep derives its fixture from Sweep.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_combos.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/command_users.h"
#include "campaign/first_battle_support.h"
#include "campaign/outcome_board.h"
#include "campaign/outcome_table.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/board_commands.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "commands/drag_on_target.h"
#include "commands/draggable.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"
#include "status/status_classes.h"
#include "support/checkout_paths.h"
#include "ui/battle/deck_manipulator.h"
#include "ui/battle/first_battle.h"
#include "ui/widgets/ui_card.h"

namespace outcome_sweep {

using first_battle_support::DT;
using first_battle_support::kHatchlingID;
using outcome_board::Snapshot;
using outcome_board::WhoIn;
using outcome_board::WhoIs;

struct SweepCard {
  std::string name;
  std::string id;
};

// The shipped card index, "name@id@folder" per line.
inline std::vector<SweepCard> ShippedCards() {
  std::vector<SweepCard> out;
  std::ifstream in(std::string(SHARDLANE_CONTENT_DIR) + "/Indexes/Cards.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto at = line.find('@');
    if (at == std::string::npos) continue;
    const auto at2 = line.find('@', at + 1);
    out.push_back(
        {line.substr(0, at), line.substr(at + 1, at2 == std::string::npos ? std::string::npos : at2 - at - 1)});
  }
  return out;
}

// Cards that are not played from a hand: a hero passive is started by its hero when the battle
// begins, an enemy minion card stands in a monster's summon wave, and the system cards are the
// stand-ins the game shows for a missing, spent or not-yet-drawn card.
inline bool NotPlayedFromAHand(const CardAsset& card) {
  if (card.statusType == StatusType::Artifact_Passive) return true;
  if (card.ID == Player::ULTIMATE_PLACEHOLDER_ID) return true;  // drawn, it turns into the hero's ultimate
  if (card.IsEnemy && card.IsMinion) return true;
  if (card.Unplayable) return true;  // a cursed or filler card sits in the hand and is never cast
  return false;
}

// Errors that any card may bring about because a part of the game they ask is not built yet,
// each with that part: a monster knocked out may roll to come back as an elusive one, which the
// stages' enemy pools pick.
inline const std::map<std::string, std::string> kErrorsOfUnbuiltParts = {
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

inline std::vector<EffectSlot> SlotsOf(const CardAsset& a) {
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

class Sweep : public first_battle_support::FirstBattleFixture {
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
    // The target unless the caster aims at itself; the summon slot in front of the target.
    if (who == "ally") return target == caster ? std::vector<std::string>{} : std::vector<std::string>{target};
    if (who == "guard" && target.size() == 2) return {target.substr(0, 1) + "M" + target.substr(1)};
    // Across the board: "opposite" is the summon slot of the side facing the target in its lane,
    // "facing" that side's hero there, "ahead" the other side's summon slot in the caster's lane, "partner" the caster
    // side's hero in the target's lane.
    if (who == "opposite" && !target.empty())
      return {std::string(1, target[0] == 'L' ? 'E' : 'L') + "M" + target.back()};
    if (who == "facing" && !target.empty()) return {std::string(1, target[0] == 'L' ? 'E' : 'L') + target.back()};
    if (who == "ahead") return {std::string(1, other) + "M" + caster.back()};
    if (who == "partner" && !target.empty()) return {std::string(1, own) + target.back()};
    // The target's row: "around" it (itself and its neighbours) or the whole "row"; "beside" is
    // the caster's neighbours, "flank" the target's.
    if ((who == "beside" || who == "flank") && !target.empty() && !caster.empty()) {
      const std::string& of = who == "beside" ? caster : target;
      std::vector<std::string> out;
      const std::string rowName = of.substr(0, of.size() - 1);
      const int lane = of.back() - '0';
      for (int l = 0; l < 3; ++l)
        if (std::abs(l - lane) == 1 && CharacterNamed(rowName + std::to_string(l)))
          out.push_back(rowName + std::to_string(l));
      return out;
    }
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

  // clang-format off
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
        if (!standing || standing->IsDead()) {
          ASSERT_TRUE(board->PlaceMinion(side, slot->Lane)) << "no minion could stand in lane " << slot->Lane;
        }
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
        if (s.what == "hand") board->EmptyHand(hero, static_cast<size_t>(s.amount));
        if (s.what == "card" || s.what == "drawpile" || s.what == "discardpile") {
          std::shared_ptr<CardAsset> card = CardNamed(s.text);
          ASSERT_TRUE(card) << "no shipped card " << s.text;
          if (s.what == "card") {
            ASSERT_TRUE(side->DrawACard(hero, 0, false, card, false)) << s.text << " was not drawn";
          }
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
      } else if (s.what == "deck") {
        // Copies of the hero's first deck card are added until the deck holds the amount.
        ASSERT_TRUE(hero && hero->heroDeck && !hero->heroDeck->Cards().empty()) << "deck is a hero's";
        const auto first = hero->heroDeck->Cards().front();
        for (int n = hero->heroDeck->CardCount(); n < s.amount; ++n) hero->heroDeck->AddCard(first);
        ASSERT_EQ(hero->heroDeck->CardCount(), s.amount) << "the deck did not grow";
      } else if (s.what == "crit") {
        // The critical chance, in percent: a hundred makes every hit critical.
        ASSERT_TRUE(hero && hero->Effects()) << "crit is a hero's";
        hero->Effects()->SetCritChance(static_cast<float>(s.amount) / 100.0f);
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
        if (!dynamic_cast<Minion*>(side->Board->GetSummonByLane(slot->Lane)->Character())) {
          ASSERT_TRUE(board->PlaceMinion(side, slot->Lane));
        }
        dynamic_cast<Minion*>(side->Board->GetSummonByLane(slot->Lane)->Character())->Die(foe ? foe->ID() : 0);
        for (int i = 0; i < 5; ++i) Frame();
        board->Settle();
      } else if (s.what == "discarded") {
        // The first card of the hand is discarded, as the battle counts it, and leaves the hand as
        // a discard does: the deck sends its object back to the hand's pool, so a card kept in the
        // hand would have its object handed out again to the next card drawn.
        ASSERT_TRUE(hero && !hero->heroCards.empty() && hero->heroCards.front());
        CardLogic* discarded = hero->heroCards.front();
        EventCardDiscarded::Trigger(nullptr, EventCardDiscarded(discarded, hero, true));
        std::make_shared<DestroyCardCommand>(discarded->ID, hero->Owner()->ID(), false)->AddToQueue();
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
  // The set-up items that come after the cast: the time passing, a turn phase of a side, or what
  // the caster's battle brings about (a card it plays, a hit on it or by it, a minion of its lane
  // coming or falling, a move, a knock-out, the battle's start, a draw).
  void Provoke(const outcome_table::SetupItem& s, const std::string& caster, const std::string& target) {
    HeroVisual* hero = dynamic_cast<HeroVisual*>(CharacterNamed(caster));
    auto word = [&](size_t i) { return i < s.words.size() ? s.words[i] : std::string(); };
    // clang-format on
    auto one = [&](const std::string& who) {
      const std::vector<std::string> names = Whos(who, caster, target, {});
      return names.empty() ? nullptr : CharacterNamed(names.front());
    };
    // The hero of the other side that faces the character.
    auto facing = [&](ICharacter* c) -> HeroVisual* {
      const bool local = c && c->Owner() == scene.local.player;
      const auto& other = local ? scene.enemy.hero : scene.local.hero;
      const std::string name = WhoIs(scene, c);
      const int lane = name.empty() ? 1 : name.back() - '0';
      for (HeroVisual* h : other)
        if (h && h->heroAsset && h->boardSlot() && h->boardSlot()->Lane == lane && !h->IsDead()) return h;
      for (HeroVisual* h : other)
        if (h && h->heroAsset && !h->IsDead()) return h;
      return nullptr;
    };
    if (s.what == "wait") {
      for (int i = 0; i < s.amount * 60; ++i) Frame();
    } else if (s.what == "play") {
      std::shared_ptr<CardAsset> card = CardNamed(s.text);
      ICharacter* at = one(word(3));
      ASSERT_TRUE(hero && card && at) << "cannot play " << s.text << " at " << word(3);
      PlayNow(hero, card, SlotNamed(WhoIs(scene, at)));
    } else if (s.what == "drag") {
      // The player drags the card from the caster's hand onto the one named, paying for it as a
      // drag pays (with the hero's overload first).
      std::shared_ptr<CardAsset> card = CardNamed(s.text);
      auto* at = dynamic_cast<HeroVisual*>(one(word(3)));
      ASSERT_TRUE(hero && card && at) << "cannot drag " << s.text << " onto " << word(3);
      DragNow(hero, card, at);
    } else if (s.what == "foeplay") {
      // The hero of the other side facing the caster plays the card at the one named.
      std::shared_ptr<CardAsset> card = CardNamed(s.text);
      ICharacter* at = one(word(3));
      HeroVisual* by = facing(hero);
      ASSERT_TRUE(by && card && at) << "no foe can play " << s.text << " at " << word(3);
      PlayNow(by, card, SlotNamed(WhoIs(scene, at)));
    } else if (s.what == "playheld") {
      // The caster plays the copy of the card it holds already (one a set-up gave it).
      ICharacter* at = one(word(3));
      CardLogic* held = nullptr;
      for (CardLogic* c : hero ? hero->heroCards : std::vector<CardLogic*>{})
        if (c && c->CardAsset && c->CardAsset->name == s.text) held = c;
      ASSERT_TRUE(held && at) << "the caster holds no " << s.text << " to play at " << word(3);
      held->CastTurn = held->CastTurn == CastTurn::Channel ? CastTurn::Channel : CastTurn::Instant;
      AIController* ai = hero->Owner() == scene.local.player ? localAI : enemyAI;
      const int ended = spellsEnded;
      ASSERT_TRUE(ai->Current()->Cast(held->ID, TargetIDOf(SlotNamed(WhoIs(scene, at))))) << s.text << " was not cast";
      for (int i = 0; i < 900 && (spellsEnded == ended || board->Busy()); ++i) Frame();
      Frames(5);
      board->Settle();
    } else if (s.what == "hit" || s.what == "strike") {
      ICharacter* at = one(word(2));
      ICharacter* by = s.what == "strike" ? static_cast<ICharacter*>(hero) : facing(at);
      ASSERT_TRUE(at && by) << "no one to " << s.what << " " << word(2);
      std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, IdOf(at), IdOf(by),
                                          std::atoi(word(3).c_str()), false, nullptr, true, false, false)
          ->AddToQueue();
    } else if (s.what == "summon" || s.what == "minionkilled") {
      ASSERT_TRUE(hero);
      BoardSlot* slot = hero->Owner()->Board->GetSummonByLane(hero->boardSlot()->Lane);
      if (!dynamic_cast<Minion*>(slot->Character())) {
        ASSERT_TRUE(board->PlaceMinion(hero->Owner(), slot->Lane));
      }
      if (s.what == "minionkilled")
        dynamic_cast<Minion*>(slot->Character())->Die(facing(hero) ? facing(hero)->ID() : 0);
    } else if (s.what == "move") {
      // The caster trades places with the hero beside it.
      ASSERT_TRUE(hero);
      const std::string partner = Whos("beside", caster, target, {}).front();
      std::make_shared<TeleportCommand>(IdOf(CharacterNamed(partner)), hero->ID(), nullptr)->AddToQueue();
    } else if (s.what == "kill") {
      ICharacter* at = one(word(2));
      ASSERT_TRUE(at) << "no one to knock out at " << word(2);
      ICharacter* by = at->Owner() == hero->Owner() ? static_cast<ICharacter*>(facing(at)) : hero;
      at->Die(by ? IdOf(by) : 0);
    } else if (s.what == "combo") {
      // The hero of the other side facing the caster opens a combo on it, as a combo card's
      // points do.
      HeroVisual* by = facing(hero);
      ASSERT_TRUE(hero && hero->Combo() && by) << "no one opens a combo on " << caster;
      hero->Combo()->Add(ComboType::Nature, by, nullptr, 1, ComboDuration::Normal, false);
    } else if (s.what == "pregame") {
      EventMatchPregame pregame;
      EventMatchPregame::Trigger(nullptr, pregame);
    } else if (s.what == "energy") {
      // The hero's energy set to full, as a training battle's start sets it.
      ASSERT_TRUE(hero);
      hero->SetEnergy(1e9f);
    } else if (s.what == "battle-start") {
      EventMatchStarted started;
      EventMatchStarted::Trigger(nullptr, started);
    } else if (s.what == "draw") {
      ASSERT_TRUE(hero);
      hero->Owner()->DrawACard(hero, 0, false, nullptr, false);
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
    }
    for (int i = 0; i < 10; ++i) Frame();
    board->Settle();
    for (int i = 0; i < 10; ++i) Frame();
    AnswerCardSelection();
    board->Settle();
  }

  // The hero draws the card and casts it at the slot through its side's AI entrance, and the board
  // settles after; for a provocation, nothing of it is read.
  void PlayNow(HeroVisual* hero, const std::shared_ptr<CardAsset>& asset, BoardSlot* slot) {
    Player* side = hero->Owner();
    std::shared_ptr<CardLogic> card = side->DrawACard(hero, 0, false, asset, false);
    ASSERT_TRUE(card) << hero->Name() << " could not draw " << asset->name;
    for (int i = 0; i < 120 && !(IDHolder::Contains(card->ID) && IDHolder::GetObjectWithID(card->ID)); ++i) Frame();
    Frames(5);
    card->CastTurn = card->CastTurn == CastTurn::Channel ? CastTurn::Channel : CastTurn::Instant;
    if (asset->IsMinion && asset->AbilityScriptName.empty()) {
      side->PlayASummonFromWave(asset->ID, slot->ID, hero);
    } else {
      AIController* ai = side == scene.local.player ? localAI : enemyAI;
      ASSERT_TRUE(ai->Current()->Cast(card->ID, TargetIDOf(slot))) << asset->name << " was not cast";
    }
    const int ended = spellsEnded;
    for (int i = 0; i < 900 && (spellsEnded == ended || board->Busy()); ++i) Frame();
    Frames(5);
    board->Settle();
  }

  // The hero draws the card and the player drags it onto the hero named, as a player plays a
  // card: the drag starts on the card with the pointer there, is carried to the hero and let go
  // there. The drag is started on the card's own draggable rather than by a press, as the cards
  // of the sweep's earlier casts lie stacked where the hand is and a press may pick one of them.
  // The board settles after.
  void DragNow(HeroVisual* hero, const std::shared_ptr<CardAsset>& asset, HeroVisual* at) {
    std::shared_ptr<CardLogic> card = hero->Owner()->DrawACard(hero, 0, false, asset, false);
    ASSERT_TRUE(card) << hero->Name() << " could not draw " << asset->name;
    for (int i = 0; i < 120 && !(IDHolder::Contains(card->ID) && IDHolder::GetObjectWithID(card->ID)); ++i) Frame();
    Frames(60);
    card->CastTurn = card->CastTurn == CastTurn::Channel ? CastTurn::Channel : CastTurn::Instant;
    engine::GameObject* go = IDHolder::GetObjectWithID(card->ID);
    // A card aimed at a target is dragged by the tip of its targeting arrow.
    DragOnTarget* tip = go ? DragTipOf(go) : nullptr;
    auto* drag = tip ? tip->GetComponent<Draggable>() : nullptr;
    ASSERT_TRUE(drag && drag->enabled()) << "the drawn " << asset->name << " cannot be dragged onto a target";
    const int ended = spellsEnded;
    engine::ScriptedInput::Move(ScreenOf(go->transform()->position()));
    Frame();
    drag->StartDrag();
    engine::ScriptedInput::Move(ScreenOf(at->transform()->position()));
    Frames(3);
    drag->EndDrag();
    for (int i = 0; i < 900 && (spellsEnded == ended || board->Busy()); ++i) Frame();
    EXPECT_GT(spellsEnded, ended) << "the dragged " << asset->name << " was not cast";
    Frames(5);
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
    const int ended = spellsEnded;
    const auto runsBefore = Command::RunsByClass();
    // The fury the play gives, read as the play has been handled (this handler comes last): the
    // cost becomes fury then, and a cost keyword may change the cost at the same play.
    std::optional<int> furyPlayed;
    EventCardPlayed::Handler onPlayed([&](void*, EventCardPlayed& e) {
      if (e.Card == card.get() && !furyPlayed) furyPlayed = caster->HeroFury();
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
      if (s.who == "then") Provoke(s, who, WhoIn(scene, slot));
    command_users::NoteRunSince(runsBefore, ran);
    counting = 0;
    EventCardPlayed::Unsubcribe(onPlayed);
    if (furyPlayed) before.numbers[who + ".fury"] = *furyPlayed;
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
    UIDeckManipulator* d = GameManager_Gauntlet::Instance ? UIDeckManipulator::Instance() : nullptr;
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
    if (name == "dmg")
      return Calculate::Damage(DamageSource::Direct, school, x, caster, on, nullptr, false, false, true);
    if (name == "heal") return Calculate::Heal(HealType::Direct, school, caster, on, x, nullptr);
    if (name == "armour") return Calculate::Armor(ShieldType::Direct_Armor, school, caster, on, x);
    if (name == "shield") return Calculate::Armor(ShieldType::Direct_Shield, school, caster, on, x);
    // A status's stacks, as the caster's intellect scales them.
    if (name == "stacks") return Calculate::EffectStacks(EffectTypeID::Unknown, caster, x, 0, nullptr);
    throw std::runtime_error("no formula " + name);
  }

  // For each character on the board, the caster's damage, heal, armour, shield and stacks of the
  // amounts and of their products and sums, as JSON: what a table's amounts are drawn up from.
  std::string FormulaTable(const int* v, ICharacter* casterChar, ComboType school) const {
    std::ostringstream out;
    out << "{";
    bool first = true;
    const std::vector<std::pair<std::string, int>> bases = {
        {"v1", v[0]},           {"v2", v[1]},           {"v3", v[2]},           {"v1*v2", v[0] * v[1]},
        {"v1*v3", v[0] * v[2]}, {"v2*v3", v[1] * v[2]}, {"v1+v2", v[0] + v[1]}, {"v1*2", v[0] * 2}};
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

  std::string ErrorsSince(size_t from) const {
    std::string out;
    for (size_t i = from; i < logs.size(); ++i)
      if (logs[i].first == engine::LogType::Error || logs[i].first == engine::LogType::Exception ||
          logs[i].first == engine::LogType::Assert) {
        bool unbuilt = false;
        for (const auto& [text, part] : kErrorsOfUnbuiltParts)
          unbuilt |= logs[i].second.find(text) != std::string::npos;
        if (!unbuilt) out += "\n  " + logs[i].second;
      }
    return out;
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

}  // namespace outcome_sweep
