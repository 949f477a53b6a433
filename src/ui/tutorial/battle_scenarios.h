#pragma once
// The four scripted battle lessons, each driven by one scenario over a prepared
// board of its own scene ("Scenario A" to "Scenario D"). What a lesson teaches
// is in its scene's chain of steps; the scenario adds the step methods the
// chain binds: loading the heroes with their first cards, setting the AP pool,
// forcing a hero's next draw, deciding whose cards may be dragged, making the
// enemy cast and handing out minion upgrade tokens. No scenario runs a turn
// loop: the battle manager sees the scenario and activates no game mode, so the
// board changes only through the player's allowed plays and these methods.
// Nothing here records a lesson as cleared.
//
// Hero n is the side's hero in slot n (1 to 3), as the side's draw numbers its
// lanes.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "ui/battle/base_scenario.h"

class CardAsset;
class HeroAsset;
class HeroVisual;
class UpgradeTokenVisual;

// What every lesson shares: the hero setup and the recurring "only this hero's
// card" move.
class BattleScenario : public BaseScenario {
 public:
  using Hero = std::shared_ptr<HeroAsset>;
  using Card = std::shared_ptr<CardAsset>;

  // Hero n (1 to 3) of a side; null outside 1 to 3 or without the side.
  static HeroVisual* HeroOf(::Player* side, int n);

  // The hero takes the asset, is loaded with its health reset and its elite
  // bonus, and gets k artifacts drawn from the whole artifact catalogue. A
  // missing hero or asset is logged.
  static void PutHero(HeroVisual* hero, const Hero& asset, int artifacts);
  // The card is added to hero n's deck and drawn into its hand at once.
  static void GiveCard(::Player* side, int n, const Card& card);

  // The player may drag only hero n's card: the continue button off, the local
  // controls on, every local hero collider off (and in lesson A every card
  // collider), hero n's card collider on and, with highlight, its cards raised.
  void RestrictTo(int n, bool highlight, bool allCardColliders);
  // The battle manager's pre-game flag cleared: cards may be dragged and casts
  // run.
  static void EndPreGame();

 protected:
  // Hero n of the local side, the enemy side.
  HeroVisual* Local(int n) const;
  HeroVisual* Enemy(int n) const;
};

class ScenarioA : public BattleScenario {
 public:
  Hero TargetDummy;
  std::vector<Hero> PlayerHeroes;
  std::vector<Card> DrawCards;
  std::vector<engine::Ref<engine::GameObject>> EnemyHealthBars;
  engine::Ref<engine::GameObject> EnemyHealthBarsParent;
  // The card hero 2's next draw is forced to.
  static constexpr const char* FORCED_DRAW_ID = "99fed6a9-533c-4842-aa31-9a08bdd0f4f3";

  void LoadHeroes();
  void StepFour();
  void StepFive();
  void StepSeven();
  void StepEight();
  void StepNine();
  void StepTen();
  void StepEleven();
  void Step12();
  void Step13();
  void Step15();
  void Step17();
  void Step19();
};

class ScenarioB : public BattleScenario {
 public:
  std::vector<Hero> Heroes;
  Card RegenCard, OrbOfAnihilationCard;

  void LoadHeroes();
  void Step03();
  void Step05();
  void Step06();
  void Step09();
  void Step11();
  void Step13();
};

class ScenarioC : public BattleScenario {
 public:
  std::vector<Hero> Heroes;
  Hero TrainingDummy;
  Card DeadlyFlurry, RazorWinds, OrbAnhililation;

  void LoadHeroes();
  void Step02();
  void Step04();
  void Step06();
  void Step07();
  void Step09();
  void Step10();
  void Step13();
  void Step14();
  void Step15();
  void Step19();
  void CreateCard();
};

class ScenarioD : public BattleScenario {
 public:
  std::vector<Hero> Heroes;
  Hero TrainingDummy;
  Card Pounce;
  engine::Ref<UpgradeTokenVisual> UpgradeTokens;
  // The enemy's board position in the middle lane, whose summoning marker goes
  // once hero 1 draws.
  static constexpr int MIDDLE_SUMMON_POSITION = 4;
  // How often the wait for hero 1's draw looks again.
  static constexpr float DRAW_POLL_SECS = 1.0f;

  void LoadHeroes();
  void Step02();
  void Step04();
  void Step05();
  void Step08();
  void Step09();
  void Step10();
  void Step11();
  void Step12();
  void Step14();

 private:
  // The canvas under the character of the side's lane-0 summon slot joins the
  // current step's highlights and is raised.
  void Spotlight(::Player* side);
  void SpotlightCharacter(engine::GameObject* character);
  engine::Routine WaitForDraw();
  engine::Routine StepElevenCO();
};
