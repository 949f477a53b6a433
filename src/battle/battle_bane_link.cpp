/*
 * Connects the bane rules to the running battle by implementing the BaneBattle interface on top of
 * a GameManager. Install creates the adapter, makes it the current BaneBattle and sets the two
 * mutation-count hooks; Uninstall takes all of that back, but only for the manager that is
 * installed. The adapter itself stores nothing but the manager pointer and passes each call on to
 * the heroes, decks, minions or command queue.
 */
#include "battle/battle_bane_link.h"

#include <memory>

#include "battle/calculate.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_battle.h"
#include "foundation/banes/bane_services.h"
#include "status/random_enemy_mutations.h"

namespace {

// Null heroes, minions, decks and cards are accepted throughout: reads give 0, false, null or an
// empty list, and writes do nothing. The manager is used without a test, so it must not be null
// and must outlive the adapter's use.
class GameBaneBattle final : public BaneBattle {
 public:
  explicit GameBaneBattle(GameManager* manager) : _manager(manager) {}
  GameManager* Manager() const { return _manager; }

  Player* EnemySide() override { return _manager->RemotePlayer(); }
  Player* LocalSide() override { return _manager->LocalPlayer(); }
  // Empty places are left out, so callers can use each entry without a test, but an index here
  // need not match the hero's lane.
  std::vector<HeroVisual*> Heroes(Player* side) override {
    std::vector<HeroVisual*> out;
    if (side == nullptr || side->heroes == nullptr) return out;
    for (HeroVisual* h : side->heroes->List())
      if (h != nullptr) out.push_back(h);
    return out;
  }
  Player* Owner(HeroVisual* hero) override { return hero ? hero->Owner() : nullptr; }
  int ID(HeroVisual* hero) override { return hero ? hero->ID() : 0; }
  HeroAsset* Asset(HeroVisual* hero) override { return hero ? hero->heroAsset.get() : nullptr; }
  bool IsEliteMonster(HeroVisual* hero) override { return hero && hero->IsEliteMonster; }
  bool IsSuperEliteMonster(HeroVisual* hero) override { return hero && hero->IsSuperEliteMonster; }

  float GetStat(HeroVisual* hero, Stat stat) override {
    HeroStatus* s = hero ? hero->Effects() : nullptr;
    // A hero without a status sheet reads as 0, which a caller cannot tell from a stat that really
    // is 0.
    if (s == nullptr) return 0;
    switch (stat) {
      case Stat::HealthPercent: return s->HealthPercent();
      case Stat::PowerPercent: return s->PowerPercent();
      case Stat::IntelligencePercent: return s->IntelligencePercent();
      case Stat::HealthPercentPenalty: return s->HealthPercentPenalty();
    }
    return 0;
  }
  // A new Stat value needs a case here and in GetStat; without one, writes are dropped and reads
  // give 0.
  void SetStat(HeroVisual* hero, Stat stat, float value) override {
    HeroStatus* s = hero ? hero->Effects() : nullptr;
    if (s == nullptr) return;
    switch (stat) {
      case Stat::HealthPercent: s->SetHealthPercent(value); break;
      case Stat::PowerPercent: s->SetPowerPercent(value); break;
      case Stat::IntelligencePercent: s->SetIntelligencePercent(value); break;
      case Stat::HealthPercentPenalty: s->SetHealthPercentPenalty(value); break;
    }
  }
  int MaxHealth(HeroVisual* hero) override { return hero ? Calculate::MaxHealth(hero) : 0; }
  void SetHealth(HeroVisual* hero, int health) override {
    if (hero) hero->SetHealth(health);
  }
  void UpdateHealth(HeroVisual* hero) override {
    if (hero) hero->UpdateHealth();
  }
  void SetupUltBar(HeroVisual*) override {}  // the fury bar is drawn by the hero's presentation

  void ChangeMaxHealth(Minion* minion, float fraction) override {
    if (minion) minion->ChangeMaxHealth(fraction);
  }
  void ChangeAttackDamage(Minion* minion, float fraction) override {
    if (minion) minion->ChangeAttackDamage(fraction);
  }

  std::vector<HeroDeck*> Decks(Player* side) override {
    std::vector<HeroDeck*> out;
    if (side == nullptr || side->decks == nullptr) return out;
    for (HeroDeck* d : side->decks->List())
      if (d != nullptr) out.push_back(d);
    return out;
  }
  void AddCard(HeroDeck* deck, const std::shared_ptr<CardAsset>& card) override {
    if (deck && card) deck->AddCard(card);
  }
  void DrawPileAdd(HeroDeck* deck, const std::shared_ptr<CardAsset>& card) override {
    if (deck && card) deck->DrawPile_Add(card);
  }

  // The damage joins the command queue, so the target's health has not changed yet when this
  // returns.
  void QueueBaneDamage(int targetID, int amount) override {
    std::make_shared<DealDamageCommand>(DamageSource::Bane, ComboType::None, targetID, GameManager::THE_GAME, amount,
                                        false, nullptr, true, false, false)
        ->AddToQueue();
  }

  // One random-mutation component per enemy hero; the run asks it for its mutations while it
  // loads the wave.
  void AddMutationComponent(HeroVisual* hero) override {
    // The test keeps it to one component per hero, however often this is called.
    if (hero && !hero->GetComponent<RandomEnemyMutations>()) hero->gameObject()->AddComponent<RandomEnemyMutations>();
  }
  void RemoveMutationComponent(HeroVisual* hero) override {
    if (RandomEnemyMutations* m = hero ? hero->GetComponent<RandomEnemyMutations>() : nullptr) engine::Destroy(m);
  }

 private:
  GameManager* _manager;
};

// A function-local static is built on first use, so it does not depend on the order in which other
// globals are set up.
std::unique_ptr<GameBaneBattle>& Current() {
  static std::unique_ptr<GameBaneBattle> current;
  return current;
}

}  // namespace

namespace battle_bane_link {

void Install(GameManager* manager) {
  auto next = std::make_unique<GameBaneBattle>(manager);
  // BaneBattle is pointed at the new adapter before the assignment below destroys the previous
  // one, so it never holds a pointer to a deleted object.
  BaneBattle::Set(next.get());
  Current() = std::move(next);
  // The EnemyMutations bane counts the mutations each enemy hero is given.
  BaneServices::Get().GetMutationCount = [] { return RandomEnemyMutations::MutationCount; };
  // Negative counts are stored as 0: -2 becomes 0, while 3 stays 3.
  BaneServices::Get().SetMutationCount = [](int n) { RandomEnemyMutations::MutationCount = n < 0 ? 0 : n; };
}

void Uninstall(GameManager* manager) {
  // When a new battle has installed its manager before the old one uninstalls, the old manager no
  // longer matches and the new link stays in place. A second call for the same manager also ends
  // here.
  if (Current() == nullptr || Current()->Manager() != manager) return;
  // Cleared only if it still points at this adapter, so a BaneBattle set by someone else is kept.
  // This has to come before the reset, which deletes the adapter.
  if (BaneBattle::Current() == Current().get()) BaneBattle::Set(nullptr);
  Current().reset();
  BaneServices::Get().GetMutationCount = nullptr;
  BaneServices::Get().SetMutationCount = nullptr;
}

}  // namespace battle_bane_link
