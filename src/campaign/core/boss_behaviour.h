#pragma once
// A province boss's rules, a component on the boss's battle hero, added when the boss hero is
// loaded from its asset (its extra data names the behaviour's class). A boss battle puts the boss in
// the middle lane with an ally on each side. The behaviour:
//   - at its first frame: binds the run's boss display to the boss, shows it and opens its first
//     phase (the end of that phase's dialogue starts the battle); keeps the allies from reviving (and from being
//     replaced by a new enemy) with a respawn count of 2, reads its rotating passive cards from the card catalogue and
//     the current province's schools, and gives each ally the presentation registry's immovable
//     passive (again when the ally revives);
//   - at every turn start of either side: keeps the boss side in its lanes (CantMove);
//   - at every turn start of the boss's side: plays the registry's boss passive on the boss, ends
//     the status of its active passive and applies the next one, drawn without repetition until all were used; while
//     the bane EnemiesReceiveResistances is in force, the boss resists the school paired with the active passive (a
//     stage with fewer schools than passives pairs none with the passives past its schools);
//   - keeps the display's bar on the boss's health, a segment per third of it: the marks at two
//     thirds and one third end the boss's first and second phases;
//   - at the party's first turn start after the boss's health has reached its phase's mark (and
//     the boss still stands), changes phase: the turn is given up, the board reset, the
//     reinforcements of that phase (its extra data's objects, the first for phase one, the second
//     for phase two) take the ally lanes as elite and then super-elite monsters, and the display
//     opens the phase's dialogue, whose end hands the turn to the boss's side. A boss whose extra
//     data holds no reinforcements for a phase, and the Sun God, do not change phase;
//   - when the boss dies: ends every cast, status and injury on both sides, empties the display's
//     health bar and, 3.5 s later, ends the battle in victory;
//   - when any battle completion comes first: frees the lanes and removes itself (its own victory
//     frees them as well).
// The spider and the sun god show their bond with their allies by looping effects, made at the
// match start on the boss and on each ally and following them: an ally's effect ends when that ally
// dies and is made again when it revives, the boss's ends once neither ally stands (the cards hold
// the rules that make the boss depend on its allies; the effects only show them). The spider's
// bond is made afresh at every ally revival and vanishes at once with the behaviour; the sun god's
// shield comes back only once the ended one has gone, and its effects fade out with the behaviour.
//
// The seven behaviour classes of the content (Gauntlet_BossOgar, Gauntlet_BossHemlock,
// Gauntlet_BossNoctus, Gauntlet_BossSparks, Gauntlet_SpiderBoss, Gauntlet_SunGodBoss and the final
// boss Gauntlet_BossVekor) differ only in their passive cards; they are registered by class name
// for the extra data.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"
#include "foundation/types/combat_types.h"

class CardAsset;
class CardLogic;
class EventGauntletBattleCompleted;
class EventHeroDied;
class EventHeroRevive;
class EventHealthChanged;
class EventMatchStarted;
class EventTurnInitiationEnd;
class GauntletStage;
class HeroAsset;
class EventTurnStarted;
class HeroVisual;
class RandomNoRepeat;
class RunBossDisplay;

class BossBehaviour : public engine::Component {
 public:
  BossBehaviour();
  ~BossBehaviour() override;

  // The class name the content names and the passive cards of that boss, in order.
  std::string ClassName;
  std::vector<std::string> PassiveCardIDs;
  // The final boss (Gauntlet_BossVekor): its passive cards are read at set-up from the run's
  // final-boss primary school (two or three cards).
  bool FinalBoss = false;
  // False for a boss that never changes phase (the Sun God), whatever its extra data holds.
  bool PhaseChanges = true;
  // The looping effects that show the boss's bond with its allies: none, the spider's stasis and
  // tethers, or the sun god's immune shield and beams.
  enum class Bond { None, Spider, SunGod };
  Bond BondKind = Bond::None;
  // The bond's effect instance on the hero of that lane (1 the boss, 0 and 2 its allies); null
  // before the match starts and once the instance has removed itself (an ended one stays until
  // then).
  engine::GameObject* BondEffect(int lane) const;
  static std::vector<std::string> FinalBossPassiveIDs(ComboType primarySchool);
  // What keeps a boss from fighting as its behaviour says, each naming the content file and field:
  // no extra data, extra data naming no boss behaviour, or a passive card of its behaviour that
  // the card catalogue lacks (the catalogue's default card stands in). Empty for a sound boss.
  static std::vector<std::string> ContentProblems(const HeroAsset& boss);
  // The problem of a boss whose hero has no behaviour: named by its file and field.
  static std::string MissingBehaviourProblem(const HeroAsset* boss);
  // Every boss of the stages' boss and final battles checked once, each problem logged as an error.
  static void CheckBosses(const std::vector<std::shared_ptr<GauntletStage>>& stages);

  // Makes both allies revivable again (respawn count 2), when a mid-battle dialogue ends.
  void ContinueBattle();

  int LastPassivePick() const { return _lastPassivePick; }
  const std::vector<std::shared_ptr<CardAsset>>& Passives() const { return _bossPassives; }
  bool SetUp() const { return _setUp; }
  // The phase the boss fights in (1 to 3) and whether a phase change is under way.
  int CurrentPhase() const { return _currentPhase; }
  bool ChangingPhase() const { return _changingPhase; }
  // The health fraction at or below which phase (1 or 2) ends.
  static float PhaseMark(int phase) { return static_cast<float>(3 - phase) / 3.0f; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  HeroVisual* Owner() const;
  // The run's boss display, or null outside a run scene that has one.
  static RunBossDisplay* BossDisplay();
  HeroVisual* LaneHero(int lane) const;
  // Plays a card of the presentation registry on the hero; a failure is logged and goes no further.
  void PlaySharedPassive(const std::shared_ptr<CardAsset>& card, HeroVisual* hero);
  void ActivateAllyPassive(HeroVisual* ally);
  // Ends the rotating passive in force and applies the next; announce shows its name on the board.
  void ActivateBossPassive(bool announce = true);
  // Shows the name of the rotating passive in force on the board.
  void AnnounceBossPassive();
  void AdjustResistance(int pick, float sign);
  // Clears CantMove on the boss side's three lanes.
  void ReleaseLanes();
  engine::Routine CompleteBattle();
  // The reinforcements of that phase (1 or 2), or null (logged when the entry is not a hero).
  std::shared_ptr<HeroAsset> Reinforcement(int phase) const;
  bool PhaseDue() const;
  void UpdateHealthBar();
  engine::Routine ActivatePhase(int phase);
  void ResetBoardForPhase();
  void LoadReinforcement(int lane, const std::shared_ptr<HeroAsset>& asset, int phase);

  void OnHeroDied(void* sender, EventHeroDied& e);
  void OnBattleComplete(void* sender, EventGauntletBattleCompleted& e);
  void OnTurnStart(void* sender, EventTurnStarted& e);
  void OnHeroRevive(void* sender, EventHeroRevive& e);
  void OnHealthChanged(void* sender, EventHealthChanged& e);
  void OnMatchStarted(void* sender, EventMatchStarted& e);
  void OnTurnInitiationEnd(void* sender, EventTurnInitiationEnd& e);

  // The bond's effects, by lane (see BondEffect).
  const std::string& BondTemplate(int lane) const;
  void MakeBondEffect(int lane);
  // Ends the lane's effect (it fades out over its own delay, or goes at once without loop
  // controls); the reference stays until the instance has gone.
  void EndBondEffect(int lane);
  void DestroyBondEffects();
  bool AnAllyAlive() const;
  // Ends the boss's effect once neither ally stands.
  void EndBossBondIfAlone();
  void RestoreBond(HeroVisual* revived);

  bool _setUp = false;
  bool _completing = false;
  engine::Ref<HeroVisual> _ally1, _ally3;
  std::vector<std::shared_ptr<CardAsset>> _bossPassives;
  std::vector<ComboType> _restienceColor;
  std::unique_ptr<RandomNoRepeat> _passivePicking;
  int _lastPassivePick = -1;
  std::shared_ptr<CardLogic> _lastPassiveCL;
  int _currentPhase = 1;
  bool _changingPhase = false;
  engine::Ref<engine::GameObject> _fxBond[3];
  EventSubscription<EventHeroDied> _onHeroDied;
  EventSubscription<EventGauntletBattleCompleted> _onBattleComplete;
  EventSubscription<EventTurnStarted> _onTurnStart;
  EventSubscription<EventHeroRevive> _onHeroRevive;
  EventSubscription<EventHealthChanged> _onHealthChanged;
  EventSubscription<EventMatchStarted> _onMatchStarted;
  EventSubscription<EventTurnInitiationEnd> _onTurnInitiationEnd;
};

// Registers the boss behaviours under their class names for the heroes' extra data.
void RegisterBossBehaviours();
