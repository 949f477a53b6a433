#pragma once
// What the battle bane scripts ask of a running battle: the two sides and their heroes, the
// heroes' status percentages, health and fury bars, minions, decks, the command queue and the
// enemy mutation component. The battle model implements this and registers itself with Set()
// while a battle manager exists (and clears it when the battle manager goes); while none is set
// the scripts behave as they do outside a battle: they switch on and off and change nothing.
//
// Heroes, minions, sides and decks are the battle's own objects, passed through unopened.

#include <memory>
#include <vector>

class CardAsset;
class HeroAsset;
class HeroDeck;
class HeroVisual;
class Minion;
class Player;

class BaneBattle {
 public:
  // The status percentages the banes change. Their setters clamp the stored value to 0..1000.
  enum class Stat { HealthPercent, PowerPercent, IntelligencePercent, HealthPercentPenalty };

  virtual ~BaneBattle() = default;

  // The enemy side (player id 2) and the local side (player id 3).
  virtual Player* EnemySide() = 0;
  virtual Player* LocalSide() = 0;
  // A side's battle heroes in lane order.
  virtual std::vector<HeroVisual*> Heroes(Player* side) = 0;
  virtual Player* Owner(HeroVisual* hero) = 0;
  virtual int ID(HeroVisual* hero) = 0;
  // The hero's asset (its boss flag and current ultimate card); null when it has none.
  virtual HeroAsset* Asset(HeroVisual* hero) = 0;
  virtual bool IsEliteMonster(HeroVisual* hero) = 0;
  virtual bool IsSuperEliteMonster(HeroVisual* hero) = 0;

  virtual float GetStat(HeroVisual* hero, Stat stat) = 0;
  virtual void SetStat(HeroVisual* hero, Stat stat, float value) = 0;
  // Max health from the shared health formula (with the health percentages above).
  virtual int MaxHealth(HeroVisual* hero) = 0;
  virtual void SetHealth(HeroVisual* hero, int health) = 0;
  // Refreshes the hero's health after its max health changed.
  virtual void UpdateHealth(HeroVisual* hero) = 0;
  // Redraws the hero's fury bar after its ultimate's cost changed.
  virtual void SetupUltBar(HeroVisual* hero) = 0;

  // Minions: max health raised by the card's max health x fraction (health percent set to the
  // fraction), attack raised by the base attack x fraction.
  virtual void ChangeMaxHealth(Minion* minion, float fraction) = 0;
  virtual void ChangeAttackDamage(Minion* minion, float fraction) = 0;

  // A side's hero decks in hero order; a card added to a deck, and to its draw pile.
  virtual std::vector<HeroDeck*> Decks(Player* side) = 0;
  virtual void AddCard(HeroDeck* deck, const std::shared_ptr<CardAsset>& card) = 0;
  virtual void DrawPileAdd(HeroDeck* deck, const std::shared_ptr<CardAsset>& card) = 0;

  // Queues a bane's damage on a hero: source Bane, no school, dealt by the battle-wide character
  // (id 0), not critical, no card, effects shown, not a combo, not piercing.
  virtual void QueueBaneDamage(int targetID, int amount) = 0;

  // Adds or destroys the random-mutation component on a hero's scene object.
  virtual void AddMutationComponent(HeroVisual* hero) = 0;
  virtual void RemoveMutationComponent(HeroVisual* hero) = 0;

  // The battle in progress, or null.
  static BaneBattle* Current();
  static void Set(BaneBattle* battle);
};
