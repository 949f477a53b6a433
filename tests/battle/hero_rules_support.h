#pragma once
// A battle in progress for the hero's damage, defence and life rules, on real sides under a
// battle manager that has not started (test_support::BattleSides): the manager says InBattle,
// the commands the rules queue wait in the command queue (the manager's processor does not run)
// and are read back from it, the status registry is the real one, and the run around the battle
// is a StagedRun.
//
// The board is a real one: the local area (Bottom) facing the enemy's (Top), three hero slots
// and three summon slots each, under the shared board manager. Two heroes stand in the hero slots
// of the first lane, each in its side's line-up with a deck: the player's Knight (id 600000, 30
// health) and the enemy Ogre (id 400000, 40 health).

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/hand.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle_hero_support.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/player_area.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/all_event_records.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/types/campaign_types.h"
#include "status/base_status_effect.h"
#include "status/status_registry.h"

namespace hero_rules_test {

// A command the rules queued: what, at whom, by whom, how much, and one detail (the damage
// source, the heal type, the kill-now flag).
struct Cmd {
  std::string what;
  int target = 0;
  int caster = 0;
  int amount = 0;
  int detail = 0;
  bool operator==(const Cmd&) const = default;
};

inline void PrintTo(const Cmd& c, std::ostream* os) {
  *os << c.what << "(target " << c.target << ", caster " << c.caster << ", amount " << c.amount << ", detail "
      << c.detail << ")";
}

using battlehero_test::StagedRun;

// A status of any id, for putting real stacks on a hero.
template <EffectID I, EffectTypeID T = EffectTypeID::Buff>
struct TestStatus : BaseStatusEffect {
  EffectID Effect() const override { return I; }
  EffectTypeID EffectType() const override { return T; }
};

class HeroRulesTest : public battlehero_test::BattleAppTest {
 public:
  // Open to the tables of cases, which arrange and check through the fixture.
  using BattleAppTest::Asset;
  using BattleAppTest::enemy;
  using BattleAppTest::local;
  using BattleAppTest::Logged;
  using BattleAppTest::MakeHero;
  using BattleAppTest::manager;

 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    InstallStatusRecordAnswers();
    manager->InBattle = true;
    BattleRunHooks::Install(run);

    localArea = test_support::MakeBoardArea("Bottom", AreaPosition::Bottom, localSlots, local);
    enemyArea = test_support::MakeBoardArea("Top", AreaPosition::Top, enemySlots, enemy);
    localArea->EnemyBoard = enemyArea;
    enemyArea->EnemyBoard = localArea;
    local->Board = localArea;
    enemy->Board = enemyArea;
    board = engine::GameObject::Create("Board")->AddComponent<BoardManager>();
    board->LocalPlayer = localArea;
    board->RemotePlayer = enemyArea;
    board->CollectSlots();

    knight = MakeHero("Knight", Asset("Knight", HeroType::Hero, 30), local);
    ogre = MakeHero("Ogre", Asset("Ogre", HeroType::Monster, 40), enemy);
    Stand(knight, localSlots[0]);
    Stand(ogre, enemySlots[0]);
    LineUp(local, {knight, nullptr, nullptr});
    LineUp(enemy, {ogre, nullptr, nullptr});
    knight->LoadHeroInfoFromAsset(true, false);
    ogre->LoadHeroInfoFromAsset(true, false);
    app->Step(0.02f);  // first frames: the heroes listen to the turn events
  }

  void TearDown() override {
    Command::Clear();
    BaseStatusEffect::Clear();
    CardLogic::Clear();
    BattleAppTest::TearDown();
  }

 public:
  static int Id(const ICharacter* c) {
    auto* named = dynamic_cast<const IIdentifiable*>(c);
    return named ? named->ID() : 0;
  }

  // The hero stands in the slot as its item, the slot being where it starts.
  static void Stand(HeroVisual* hero, BoardSlot* slot) {
    hero->gameObject()->transform()->SetParent(slot->gameObject()->transform());
    slot->SetItem(hero->gameObject());
    hero->startingBoardSlot = slot;
  }

  // The side's line-up of the heroes in lanes 1 to 3 (missing ones null), each with its deck and
  // its hand, built inactive and woken at once as a side is built.
  void LineUp(Player* side, std::array<HeroVisual*, 3> lanes) {
    engine::GameObject* parts = engine::GameObject::Create(side->gameObject()->name + " Line-up");
    parts->SetActive(false);
    side->heroes = parts->AddComponent<Heroes>();
    side->decks = parts->AddComponent<Decks>();
    side->hand = parts->AddComponent<Hand>();
    HeroVisual** heroes[3] = {&side->heroes->hero1, &side->heroes->hero2, &side->heroes->hero3};
    HeroDeck** decks[3] = {&side->decks->deckA, &side->decks->deckB, &side->decks->deckC};
    HeroHand** hands[3] = {&side->hand->CardsInHand1, &side->hand->CardsInHand2, &side->hand->CardsInHand3};
    for (size_t k = 0; k < 3; ++k) {
      HeroVisual* hero = lanes[k];
      if (!hero) continue;
      *heroes[k] = hero;
      if (!hero->heroDeck) {
        hero->heroDeck = parts->AddComponent<HeroDeck>();
        hero->heroDeck->_owner = hero;
      }
      *decks[k] = hero->heroDeck;
      *hands[k] = parts->AddComponent<HeroHand>();
      (*hands[k])->_owner = hero;
    }
    parts->SetActive(true);
    for (size_t k = 0; k < 3; ++k)
      if (lanes[k]) (*hands[k])->ShareWith(lanes[k]);
  }

  // The hero joins its side's line-up in that lane (2 or 3), standing in the lane's hero slot.
  void InLineUp(HeroVisual* hero, int lane) {
    Player* side = hero->Owner();
    Stand(hero, (side == local ? localSlots : enemySlots)[static_cast<size_t>(lane - 1)]);
    std::array<HeroVisual*, 3> lanes = {side->heroes->hero1, side->heroes->hero2, side->heroes->hero3};
    lanes[static_cast<size_t>(lane - 1)] = hero;
    LineUp(side, lanes);
  }

  // The hero's hand: battle cards under those ids, an ultimate where marked, first to last.
  void GiveHand(HeroVisual* hero, const std::vector<std::pair<int, bool>>& cards) {
    for (auto [id, ultimate] : cards) {
      auto asset = std::make_shared<CardAsset>();
      asset->name = "Card " + std::to_string(id);
      asset->UltimateCost = ultimate ? 3 : 0;
      std::shared_ptr<CardLogic> card = CardLogic::Create(asset, hero->Owner(), hero, id);
      ASSERT_TRUE(card) << id;
      hero->heroCards.push_back(card.get());
    }
  }

  // A minion of that health and shield in the summon slot in front of the hero.
  Minion* MinionInFront(HeroVisual* hero, int id, int health, int shield) {
    BoardSlot* heroSlot = hero->boardSlot();
    BoardSlot* slot = heroSlot->Owner->GetSummonByLane(heroSlot->Lane);
    engine::GameObject* go = engine::GameObject::Create("Minion", slot->gameObject()->transform());
    go->AddComponent<HeroCombos>();
    go->AddComponent<IDHolder>();
    auto* minion = go->AddComponent<Minion>();
    minion->SetOwner(hero->Owner());
    minion->SetID(id);
    auto card = std::make_shared<CardAsset>();
    card->name = "Minion";
    card->MaxHealth = health;
    minion->SummonCard = card;
    minion->SetHealth(health);
    minion->SetShield(shield);
    slot->SetItem(go);
    return minion;
  }

  // The commands waiting in the queue, oldest first.
  std::vector<Cmd> Queued() const {
    std::vector<Cmd> out;
    for (const auto& c : Command::CommandQueue()) {
      if (auto* d = dynamic_cast<DealDamageCommand*>(c.get()))
        out.push_back({"damage", d->targetID, d->casterID, d->amount, static_cast<int>(d->_dmgSource)});
      else if (auto* h = dynamic_cast<HealCommand*>(c.get()))
        out.push_back({"heal", h->_targetID, h->_casterID, h->amount, static_cast<int>(h->_type)});
      else if (auto* s = dynamic_cast<ApplyShieldCommand*>(c.get()))
        out.push_back({"shield", Id(s->_target.get()), Id(s->_caster.get()), s->_amount, 0});
      else if (auto* x = dynamic_cast<DiscardCommand*>(c.get()))
        out.push_back({"discard", x->_cardID, x->_heroID, x->OwnerID(), 0});
      else if (auto* k = dynamic_cast<DestroyCardCommand*>(c.get()))
        out.push_back({"destroy", k->targetID, 0, k->OwnerID(), k->_killCardNow});
      else out.push_back({c->ToString()});
    }
    return out;
  }

  // Puts real stacks of a status on the hero.
  template <EffectID I>
  void AddStacks(HeroVisual* hero, int amount) {
    BaseStatusEffect::Add<TestStatus<I>>(hero->ID(), hero->ID(), 3, amount, 0, false);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(0.02f);
  }

  std::shared_ptr<StagedRun> run = std::make_shared<StagedRun>();
  PlayerArea* localArea = nullptr;
  PlayerArea* enemyArea = nullptr;
  std::vector<BoardSlot*> localSlots, enemySlots;
  BoardManager* board = nullptr;
  HeroVisual* knight = nullptr;
  HeroVisual* ogre = nullptr;
};

// The damage, shield, health and heal records as they are raised, in order, as short texts.
struct PipelineEvents {
  std::vector<std::string> raised;
  ICharacter* lifestealSource = nullptr;
  PipelineEvents() {
    BaseEvent<EventDamageStart>::Subcribe(this, &PipelineEvents::OnStart);
    BaseEvent<EventDamageResisted>::Subcribe(this, &PipelineEvents::OnResisted);
    BaseEvent<EventDamageShield>::Subcribe(this, &PipelineEvents::OnShield);
    BaseEvent<EventHealthChanged>::Subcribe(this, &PipelineEvents::OnHealth);
    BaseEvent<EventLifesteal>::Subcribe(this, &PipelineEvents::OnLifesteal);
    BaseEvent<EventDamage>::Subcribe(this, &PipelineEvents::OnDamage);
  }
  ~PipelineEvents() {
    BaseEvent<EventDamageStart>::Unsubcribe(this, &PipelineEvents::OnStart);
    BaseEvent<EventDamageResisted>::Unsubcribe(this, &PipelineEvents::OnResisted);
    BaseEvent<EventDamageShield>::Unsubcribe(this, &PipelineEvents::OnShield);
    BaseEvent<EventHealthChanged>::Unsubcribe(this, &PipelineEvents::OnHealth);
    BaseEvent<EventLifesteal>::Unsubcribe(this, &PipelineEvents::OnLifesteal);
    BaseEvent<EventDamage>::Unsubcribe(this, &PipelineEvents::OnDamage);
  }
  void OnStart(void*, EventDamageStart& e) { raised.push_back("start " + std::to_string(e.Health)); }
  void OnResisted(void*, EventDamageResisted& e) { raised.push_back("resisted " + std::to_string(e.Amount)); }
  void OnShield(void*, EventDamageShield& e) { raised.push_back("shield " + std::to_string(e.Amount)); }
  void OnHealth(void*, EventHealthChanged& e) { raised.push_back("health " + std::to_string(e.CurrentHealth)); }
  void OnLifesteal(void*, EventLifesteal& e) {
    lifestealSource = e.Source;
    raised.push_back("lifesteal " + std::to_string(e.Amount));
  }
  void OnDamage(void*, EventDamage& e) {
    raised.push_back("damage " + std::to_string(e.Health) + "/" + std::to_string(e.Shield) + "/" +
                     std::to_string(e.Ward));
  }
};

}  // namespace hero_rules_test
