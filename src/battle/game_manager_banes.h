#pragma once
// What the battle bane scripts reach of a running battle, answered from the battle manager's two
// sides. The battle manager registers one with BaneBattle::Set while it lives.

#include "foundation/banes/bane_battle.h"

class GameManager;

class GameManagerBaneBattle : public BaneBattle {
 public:
  explicit GameManagerBaneBattle(GameManager* manager) : _gm(manager) {}

  Player* EnemySide() override;
  Player* LocalSide() override;
  std::vector<HeroVisual*> Heroes(Player* side) override;
  Player* Owner(HeroVisual* hero) override;
  int ID(HeroVisual* hero) override;
  HeroAsset* Asset(HeroVisual* hero) override;
  bool IsEliteMonster(HeroVisual* hero) override;
  bool IsSuperEliteMonster(HeroVisual* hero) override;
  float GetStat(HeroVisual* hero, Stat stat) override;
  void SetStat(HeroVisual* hero, Stat stat, float value) override;
  int MaxHealth(HeroVisual* hero) override;
  void SetHealth(HeroVisual* hero, int health) override;
  void UpdateHealth(HeroVisual* hero) override;
  // The fury bar is presentation; nothing to redraw here.
  void SetupUltBar(HeroVisual*) override {}
  void ChangeMaxHealth(Minion* minion, float fraction) override;
  void ChangeAttackDamage(Minion* minion, float fraction) override;
  std::vector<HeroDeck*> Decks(Player* side) override;
  void AddCard(HeroDeck* deck, const std::shared_ptr<CardAsset>& card) override;
  void DrawPileAdd(HeroDeck* deck, const std::shared_ptr<CardAsset>& card) override;
  // Through the hero rules' damage queue; without one the damage is not dealt and that is logged.
  void QueueBaneDamage(int targetID, int amount) override;
  // The random-mutation component is not in the game yet: logged, nothing added or removed.
  void AddMutationComponent(HeroVisual* hero) override;
  void RemoveMutationComponent(HeroVisual* hero) override;

 private:
  GameManager* _gm;
};
