#pragma once
// What the sweeps of shipped content read off the board to tell what a card, an artifact or a
// monster's passive changed: a snapshot of everything a player can see of the battle (each
// character's health, defences, fury, statuses with their amounts and turns, stats, hand and
// piles; each side's AP; who stands where), and the changes between two snapshots.
//
// Characters are named by where they stand: "L0".."L2" the player's heroes by lane, "E0".."E2"
// the enemy's, "LM0".."LM2" and "EM0".."EM2" the minions in the summon slots of those lanes.
// A number is "<who>.<what>" ("E1.hp", "L0.hand", "E1.Poison" for the stacks of a status class
// and "E1.Poison.turns" for its turns); a side's are "L.<what>" and "E.<what>", the run's
// "R.<what>".

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <functional>

#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/class_passives.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_channeling.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_effect.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "foundation/characters/id_holder.h"
#include "foundation/histories/battle_histories.h"
#include "status/base_status_effect.h"

namespace outcome_board {

struct Snapshot {
  std::map<std::string, long> numbers;
  std::map<std::string, std::string> names;
};

// A status class's name as the snapshot keys it: without its "StatusEffect_" prefix.
inline std::string StatusKey(const BaseStatusEffect& s) {
  std::string name = BaseStatusEffect::ClassName(s);
  if (name.rfind("StatusEffect_", 0) == 0) name = name.substr(13);
  return name;
}

// The board's name for the character standing in a slot of the side ("L0", "EM2"), "" for a slot
// that holds none.
inline std::string WhoIn(const BattleScene& scene, BoardSlot* slot) {
  if (!slot) return "";
  for (const auto* side : {&scene.local, &scene.enemy}) {
    if (!side->player || !side->player->Board) continue;
    const std::string prefix = side == &scene.local ? "L" : "E";
    for (BoardSlot* s : side->player->Board->HeroPositions())
      if (s == slot) return prefix + std::to_string(s->Lane);
    for (BoardSlot* s : side->player->Board->SummonPositions())
      if (s == slot) return prefix + "M" + std::to_string(s->Lane);
  }
  return "";
}

// The board's name of a character, "" when it stands on no slot of either side.
inline std::string WhoIs(const BattleScene& scene, const ICharacter* c) {
  if (!c) return "";
  for (const auto* side : {&scene.local, &scene.enemy}) {
    if (!side->player || !side->player->Board) continue;
    for (BoardSlot* s : side->player->Board->AllPositions())
      if (s && s->Character() == c) return WhoIn(scene, s);
  }
  return "";
}

// A board name as a number, for the slot a cast aims at: 0 to 2 for "L0" to "L2", 10 to 12 for
// "E0" to "E2", 20 and 30 more for the minions' slots.
inline long SlotNumber(const std::string& who) {
  if (who.size() < 2) return -1;
  const long side = who[0] == 'L' ? 0 : 10;
  const bool minion = who[1] == 'M';
  return side + (minion ? 20 : 0) + (who.back() - '0');
}

inline void AddHero(Snapshot& out, const BattleScene& scene, const std::string& who, HeroVisual* h) {
  auto& n = out.numbers;
  out.names[who + ".who"] = h->heroAsset ? h->heroAsset->name : h->Name();
  // Which hero of its side stands here, by its place in the side's list: a move shows.
  const auto& side = h->Owner() == scene.local.player ? scene.local.hero : scene.enemy.hero;
  n[who + ".from"] = static_cast<long>(std::find(side.begin(), side.end(), h) - side.begin());
  n[who + ".dead"] = h->IsDead() ? 1 : 0;
  n[who + ".hp"] = h->Health();
  n[who + ".maxhp"] = h->MaxHealth();
  n[who + ".shield"] = h->Shield();
  n[who + ".armour"] = h->Armor();
  n[who + ".ward"] = h->Ward();
  n[who + ".fury"] = h->HeroFury();
  n[who + ".heroap"] = h->HeroAP();
  n[who + ".hand"] = static_cast<long>(h->heroCards.size());
  n[who + ".casting"] = h->casting ? 1 : 0;
  n[who + ".stolengold"] = h->StolenGold;
  if (const auto* artifacts = h->GetComponent<HeroArtifacts>()) {
    n[who + ".artifacts"] = static_cast<long>(artifacts->List.size());
    n[who + ".activeartifacts"] = static_cast<long>(artifacts->ActivatedList().size());
  }
  // The slot the cast under way aims at.
  if (CastDelay* cast = h->casting ? h->castDelay() : nullptr)
    if (BoardSlot* aim = cast->TargetSlot()) n[who + ".aims"] = SlotNumber(WhoIn(scene, aim));
  if (HeroDeck* d = h->heroDeck) {
    n[who + ".deck"] = d->CardCount();
    n[who + ".draw"] = d->DrawPileSize() + d->DrawNextSize();
    n[who + ".discard"] = d->DiscardPileSize();
  }
  std::vector<std::string> hand;
  long cost = 0;
  for (CardLogic* c : h->heroCards)
    if (c && c->CardAsset) {
      hand.push_back(c->CardAsset->name + "/" + std::to_string(c->CurrentAPCost()));
      cost += c->CurrentAPCost();
    }
  n[who + ".handcost"] = cost;
  std::sort(hand.begin(), hand.end());
  std::string joined;
  for (const std::string& c : hand) joined += (joined.empty() ? "" : ", ") + c;
  out.names[who + ".cards"] = joined;
  if (const HeroStatus* s = h->Effects()) {
    for (int i = 0; i < 256; ++i)
      if (s->Has(static_cast<HeroEffects>(i))) n[who + ".flag" + std::to_string(i)] = 1;
    auto pct = [](float f) { return static_cast<long>(f * 100 + (f < 0 ? -0.5f : 0.5f)); };
    n[who + ".power"] = s->PowerFlat();
    n[who + ".power%"] = pct(s->PowerPercent());
    n[who + ".rawdamage"] = s->DamageRaw();
    n[who + ".damage%"] = pct(s->DamagePercent());
    n[who + ".crit%"] = pct(s->CritChance());
    n[who + ".critdamage%"] = pct(s->CritDamage);
    n[who + ".agility"] = s->AgilityFlat();
    n[who + ".intelligence"] = s->IntelligenceFlat();
    n[who + ".dodge%"] = pct(s->DodgeChance());
    n[who + ".toughness%"] = pct(s->ToughnessPercent());
    n[who + ".reducedamage"] = s->ReduceDamageFlat;
    n[who + ".reducedamage%"] = pct(s->ReduceDamagePercent);
    n[who + ".healbonus"] = s->HealBonusFlat;
    n[who + ".healbonus%"] = pct(s->HealBonusPercent);
    n[who + ".shieldbonus"] = s->ShieldBonusFlat;
    n[who + ".shieldbonus%"] = pct(s->ShieldBonusPercent);
    n[who + ".lifesteal%"] = pct(s->LifestealPercent());
    n[who + ".haste%"] = pct(s->HastePercent());
    n[who + ".effect%"] = pct(s->EffectIncreasePercent);
    n[who + ".spirit"] = s->SpiritFlat;
    n[who + ".command"] = s->CommandFlat();
    n[who + ".dashed"] = s->Dashed ? 1 : 0;
    n[who + ".handicap%"] = pct(s->StoredHealthHandicapPercent());
  }
}

inline void AddMinion(Snapshot& out, const std::string& who, Minion* m) {
  auto& n = out.numbers;
  out.names[who + ".who"] = m->SummonCard ? m->SummonCard->name : m->Name();
  n[who + ".stands"] = 1;
  n[who + ".dead"] = m->IsDead() ? 1 : 0;
  n[who + ".hp"] = m->Health();
  n[who + ".maxhp"] = m->MaxHealth();
  n[who + ".shield"] = m->Shield();
  n[who + ".armour"] = m->Armor();
  n[who + ".ward"] = m->Ward();
  n[who + ".attack"] = m->AttackDamage();
  n[who + ".lifespan"] = m->LifespanCurrent();
}

// A board effect's kind ("BoardEffect_Bog").
inline std::string KindOf(const BaseBoardEffect& effect) {
  for (const std::string& kind : BaseBoardEffect::KindNames())
    if (effect.gameObject() && effect.gameObject()->name == kind) return kind;
  return "BoardEffect";
}

// Everything a player can see of the battle now.
inline Snapshot Take(const BattleScene& scene) {
  Snapshot out;
  if (const GameManager_Gauntlet* run = scene.gauntlet) {
    out.numbers["R.gold"] = run->TotalGold();
    out.numbers["R.battlegold"] = run->BattleGold;
    out.numbers["R.stolengold"] = run->StolenGold;
    out.numbers["R.fury"] = run->CurrentFury();
  }
  for (const auto* side : {&scene.local, &scene.enemy}) {
    Player* p = side->player;
    if (!p || !p->Board) continue;
    const std::string s = side == &scene.local ? "L" : "E";
    out.numbers[s + ".ap"] = static_cast<long>(p->APLeft());
    out.numbers[s + ".overload"] = static_cast<long>(p->OverloadAP());
    for (BoardSlot* slot : p->Board->AllPositions()) {
      if (!slot) continue;
      const std::string who = WhoIn(scene, slot);
      // The board effects laid on the slot, by kind ("E1.BoardEffect_Bog").
      for (BaseBoardEffect* effect : slot->gameObject()->GetComponentsInChildren<BaseBoardEffect>())
        if (effect && !effect->Ended()) out.numbers[who + "." + KindOf(*effect)] += 1;
      ICharacter* c = slot->Character();
      if (auto* h = dynamic_cast<HeroVisual*>(c); h && h->heroAsset) AddHero(out, scene, who, h);
      else if (auto* m = dynamic_cast<Minion*>(c); m && !m->IsDead() && m->gameObject()->activeInHierarchy())
        AddMinion(out, who, m);
      else continue;
      for (auto& [id, list] : BaseStatusEffect::AllEffects())
        for (BaseStatusEffect* st : list)
          if (st && !st->Ended() && st->TargetID == IdOf(c)) {
            const std::string key = who + "." + StatusKey(*st);
            out.numbers[key] += st->Amount();
            out.numbers[key + ".turns"] = std::max(out.numbers[key + ".turns"], static_cast<long>(st->Duration()));
          }
    }
  }
  return out;
}

struct Change {
  std::string key;
  std::optional<long> before, after;
  std::string nameBefore, nameAfter;  // for the name keys
  long Delta() const { return after.value_or(0) - before.value_or(0); }
};

inline std::vector<Change> Diff(const Snapshot& a, const Snapshot& b) {
  std::vector<Change> out;
  std::map<std::string, std::pair<std::optional<long>, std::optional<long>>> all;
  for (const auto& [k, v] : a.numbers) all[k].first = v;
  for (const auto& [k, v] : b.numbers) all[k].second = v;
  for (const auto& [k, v] : all)
    if (v.first != v.second) out.push_back({k, v.first, v.second, "", ""});
  std::map<std::string, std::pair<std::string, std::string>> names;
  for (const auto& [k, v] : a.names) names[k].first = v;
  for (const auto& [k, v] : b.names) names[k].second = v;
  for (const auto& [k, v] : names)
    if (v.first != v.second) out.push_back({k, std::nullopt, std::nullopt, v.first, v.second});
  return out;
}

inline std::string Describe(const std::vector<Change>& changes) {
  std::ostringstream out;
  for (const Change& c : changes) {
    if (!out.str().empty()) out << "; ";
    if (!c.before && !c.after) {
      out << c.key << " '" << c.nameBefore << "' -> '" << c.nameAfter << "'";
    } else {
      out << c.key << " ";
      if (c.before) out << *c.before;
      else out << "none";
      out << "->";
      if (c.after) out << *c.after;
      else out << "none";
    }
  }
  return out.str();
}

// The changes of the keys that start with one of the prefixes.
inline std::vector<Change> Only(const std::vector<Change>& changes, const std::vector<std::string>& prefixes) {
  std::vector<Change> out;
  for (const Change& c : changes)
    for (const std::string& p : prefixes)
      if (c.key.rfind(p, 0) == 0) {
        out.push_back(c);
        break;
      }
  return out;
}

// The board brought back, between the rows of a sweep, to the state it had when it was fixed: no
// passive, status, board effect or minion anywhere, the player's heroes alive at two thirds of their health (so a
// heal shows) and the enemy's at full health, none with shield, armour, ward or fury, the hands,
// decks and piles as they were, the turn's histories empty, AP to spare, no cast under way. The
// board starts from the shipped first battle at the player's first turn; whatever a reset cannot
// take back (a hero moved, a stat changed for good) makes it build the battle anew.
class FixedBoard {
 public:
  static constexpr int kAP = 20;

  // frame steps the application one frame; build builds the battle up to the player's first
  // turn and answers whether that turn came; minionCard is the asset id of the minion that
  // PlaceMinion summons.
  FixedBoard(BattleScene& scene, std::function<void()> frame, std::function<bool()> build, std::string minionCard)
      : _scene(scene), _frame(std::move(frame)), _build(std::move(build)), _minionCard(std::move(minionCard)) {}

  // Builds the battle and fixes it; false when the battle did not come up.
  bool Fix() {
    if (!_build()) return false;
    ++builds;
    // The enemy's intents for its next resolution phase are taken back: a card that stops a cast
    // has one laid for it by its set-up.
    for (HeroVisual* h : Heroes())
      if (h->casting) h->InterruptAndRefund();
    // Nor does a hero's passive change what a card does.
    for (HeroVisual* h : Heroes())
      if (auto* passive = h->GetComponent<HeroPassive>()) passive->End();
    Settle();
    _heroAP.clear();
    for (HeroVisual* h : Heroes()) _heroAP[h] = h->HeroAP();
    _teamFury = _scene.gauntlet ? _scene.gauntlet->CurrentFury() : 0;
    KillMinions();
    CleanHeroes();
    _hands.clear();
    _decks.clear();
    for (HeroVisual* h : Heroes()) {
      _hands[h] = HandOf(h);
      if (HeroDeck* d = h->heroDeck) _decks[h] = {d->Cards(), d->DrawPile(), d->DiscardPile()};
    }
    _fixed = Take(_scene);
    return true;
  }

  // Back to the fixed state: a fresh battle when the board cannot be brought back. An empty
  // answer when it is back; else what stayed different even in a fresh battle.
  std::string Reset() {
    Settle();
    KillMinions();
    CleanHeroes();
    for (HeroVisual* h : Heroes()) {
      RestoreHand(h);
      RestoreDeck(h);
    }
    Settle();
    std::string left = Describe(Diff(_fixed, Take(_scene)));
    if (left.empty()) return "";
    rebuiltFor = left;
    if (_scene.root) TearDown();
    if (!Fix()) return "the battle could not be built again after: " + left;
    return "";
  }

  // Runs frames until the command queue is empty and no hero casts, at most `most` of them.
  void Settle(int most = 600) {
    for (int i = 0; i < most && Busy(); ++i) _frame();
  }
  // A cast held for its side's resolution phase (an enemy's intent) waits for a turn, not for
  // frames.
  bool Busy() const {
    if (!Command::CommandQueue().empty()) return true;
    for (HeroVisual* h : Heroes()) {
      if (h->casting && !h->HoldCasting()) return true;
      if (const auto* channel = h->GetComponent<HeroChanneling>(); channel && channel->IsActive) return true;
    }
    return false;
  }

  std::vector<HeroVisual*> Heroes() const {
    std::vector<HeroVisual*> out;
    for (const auto* side : {&_scene.local, &_scene.enemy})
      for (HeroVisual* h : side->hero)
        if (h && h->heroAsset) out.push_back(h);
    return out;
  }

  // The health a hero of the fixed board has.
  int FixedHealth(HeroVisual* h) const {
    return h->Owner() == _scene.local.player ? (h->MaxHealth() * 2 + 2) / 3 : h->MaxHealth();
  }

  // A minion of the side into the summon slot of the lane, summoned by the side's hero of that
  // lane; false when none stands there after.
  bool PlaceMinion(Player* side, int lane) {
    BoardSlot* slot = side && side->Board ? side->Board->GetSummonByLane(lane) : nullptr;
    if (!slot) return false;
    HeroVisual* summoner = nullptr;
    for (HeroVisual* h : Heroes())
      if (h->Owner() == side && (!summoner || (h->boardSlot() && h->boardSlot()->Lane == lane))) summoner = h;
    if (!summoner) return false;
    side->PlayASummonFromWave(_minionCard, slot->ID, summoner);
    Settle();
    for (int i = 0; i < 30; ++i) _frame();
    Settle();
    auto* m = dynamic_cast<Minion*>(slot->Character());
    if (!m || m->IsDead()) return false;
    BaseStatusEffect::RemoveAllFromObject(m->ID());
    _frame();
    return true;
  }

  // Takes the hero's hand cards from the keep-th on out of the hand, each through the game's own
  // command that also gives the card's object back to its hand's pool. The objects taken out are
  // all back in the pool after: a card object left out of it stays face up at the hand, and the
  // pool makes another for every draw, so many resets would pile them up.
  void EmptyHand(HeroVisual* h, size_t keep = 0) {
    std::vector<int> ids;
    for (size_t i = keep; i < h->heroCards.size(); ++i)
      if (h->heroCards[i]) ids.push_back(h->heroCards[i]->ID);
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (int id : ids) {
      if (IDHolder::Contains(id)) objects.emplace_back(IDHolder::GetObjectWithID(id));
      std::make_shared<DestroyCardCommand>(id, h->Owner()->ID(), true)->AddToQueue();
    }
    Settle();
    int left = 0;
    for (const auto& o : objects) left += o && o->activeSelf();
    EXPECT_EQ(left, 0) << "card objects taken out of " << h->heroAsset->name << "'s hand and not back in its pool";
  }

  const Snapshot& fixed() const { return _fixed; }
  int builds = 0;
  // What the latest reset could not take back, for which it built the battle anew.
  std::string rebuiltFor;

 private:
  struct Piles {
    std::vector<std::shared_ptr<CardAsset>> deck, draw, discard;
  };

  void TearDown() {
    engine::DestroyImmediate(_scene.root);
    _scene = {};
    Command::Clear();
    CardLogic::Clear();
    BaseStatusEffect::Clear();
  }

  std::vector<Minion*> Minions() const {
    std::vector<Minion*> out;
    for (const auto* side : {&_scene.local, &_scene.enemy})
      if (side->player && side->player->Board)
        for (BoardSlot* slot : side->player->Board->SummonPositions())
          if (auto* m = dynamic_cast<Minion*>(slot ? slot->Character() : nullptr);
              m && !m->IsDead() && m->gameObject()->activeInHierarchy())
            out.push_back(m);
    return out;
  }

  void KillMinions() {
    for (int round = 0; round < 5; ++round) {
      const std::vector<Minion*> standing = Minions();
      if (standing.empty()) break;
      for (Minion* m : standing) m->Die(0);
      for (int i = 0; i < 3; ++i) _frame();
      Settle();
    }
  }

  void CleanHeroes() {
    for (const auto* side : {&_scene.local, &_scene.enemy})
      if (side->player && side->player->Board)
        for (BoardSlot* slot : side->player->Board->AllPositions())
          if (slot)
            for (BaseBoardEffect* effect : slot->gameObject()->GetComponentsInChildren<BaseBoardEffect>())
              if (effect && !effect->Ended()) effect->End();
    for (HeroVisual* h : Heroes()) BaseStatusEffect::RemoveAllFromObject(h->ID());
    for (Minion* m : Minions()) BaseStatusEffect::RemoveAllFromObject(m->ID());
    _frame();
    for (const auto* side : {&_scene.local, &_scene.enemy}) {
      if (!side->player) continue;
      side->player->SetAPLeft(kAP);
      side->player->SetOverloadAP(0);
    }
    if (_scene.gauntlet && _scene.gauntlet->CurrentFury() != _teamFury) _scene.gauntlet->SetCurrentFury(_teamFury);
    for (HeroVisual* h : Heroes()) {
      if (h->IsDead()) h->Revive(1.0f, h->ID(), false, false, 0, false);
      h->SetHealth(FixedHealth(h));
      h->SetShield(0);
      h->SetArmor(0);
      h->SetWard(0);
      h->SetHeroFury(0);
      if (_heroAP.count(h)) h->SetHeroAP(_heroAP[h]);
      if (HeroStatus* sheet = h->Effects()) sheet->Dashed = false;
      if (HeroCombos* combo = h->Combo()) combo->End();
      if (::CardHistory* history = h->CardHistory()) history->ResetAll();
      // Twice: the second empties what the first kept as the last turn's.
      if (::HealthHistory* history = h->HealthHistory()) {
        history->ResetTotalTurnStats();
        history->ResetTotalTurnStats();
      }
    }
  }

  // The hand's cards with their costs now.
  static std::vector<std::pair<std::shared_ptr<CardAsset>, int>> HandOf(HeroVisual* h) {
    std::vector<std::pair<std::shared_ptr<CardAsset>, int>> out;
    for (CardLogic* c : h->heroCards)
      if (c && c->CardAsset) out.emplace_back(c->CardAsset, c->CurrentAPCost());
    return out;
  }

  void RestoreHand(HeroVisual* h) {
    const auto& want = _hands[h];
    if (HandOf(h) == want) return;
    EmptyHand(h);
    for (int i = 0; i < 3; ++i) _frame();
    for (const auto& [card, cost] : want) h->Owner()->DrawACard(h, 0, false, card, false);
    Settle();
    for (int i = 0; i < 10; ++i) _frame();
  }

  // The deck list and the piles as they were, card by card, so that the cards pushed to be drawn
  // first (which are not read back) stay.
  void RestoreDeck(HeroVisual* h) {
    HeroDeck* d = h->heroDeck;
    if (!d || !_decks.count(h)) return;
    const Piles& want = _decks[h];
    if (d->Cards() != want.deck) {
      while (!d->Cards().empty()) d->RemoveCard(d->Cards().front());
      for (const auto& c : want.deck) d->AddCard(c);
    }
    if (d->DrawPile() != want.draw) {
      for (auto pile = d->DrawPile(); !pile.empty(); pile = d->DrawPile()) d->DrawPile_Remove(pile.front());
      for (const auto& c : want.draw) d->DrawPile_Insert(c, d->DrawPileSize());
    }
    if (d->DiscardPile() != want.discard) {
      for (auto pile = d->DiscardPile(); !pile.empty(); pile = d->DiscardPile()) d->DiscardPile_Remove(pile.front());
      for (const auto& c : want.discard) d->DiscardPile_Insert(c, d->DiscardPileSize());
    }
  }

  BattleScene& _scene;
  std::function<void()> _frame;
  std::function<bool()> _build;
  std::string _minionCard;
  Snapshot _fixed;
  std::map<HeroVisual*, std::vector<std::pair<std::shared_ptr<CardAsset>, int>>> _hands;
  std::map<HeroVisual*, Piles> _decks;
  std::map<HeroVisual*, int> _heroAP;
  int _teamFury = 0;
};

}  // namespace outcome_board
