#pragma once
// The campaign tutorial on the tutorial island: the scripted scenario of the tutorial scene
// ("MainGame_Tutorial"). When it is created it sets the tutorial's selections (the campaign mode,
// a new run, difficulty Tutorial), turns the hero-positions window and the companions' own lines
// off, and makes the tutorial's squad (Milady alone; the others join on the way) the current one; while it lives the
// player's fallen heroes come back at once with 5% of their health. Its step methods, bound to the scene's step chain,
// show the companions' lines, switch the map's UI and the board's controls, and arm one-shot
// waits for the game events that release a held step. The end of the chain records the tutorial
// as beaten on the profile and leaves for the title. Destroying the scenario (by the end or by
// leaving the scene any other way) puts the options back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/events/base_event.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_heroes.h"
#include "ui/battle/base_scenario.h"

class HeroAsset;
class QuestAsset;
class Squad;
class UIGauntletNode;

class Tutorial_Scenario : public BaseScenario {
 public:
  // The tutorial's squad: Milady alone in the middle place. The companions beside her join on the
  // island's event nodes (the hero unlock popup).
  static constexpr const char* SQUAD_NAME = "Tutorial";
  static constexpr const char* START_HERO = "Milady";
  static constexpr int START_PLACE = 1;
  static constexpr float REVIVE_PERCENT = 0.05f;
  static constexpr int TUTORIAL_START_CARDS = 2;
  static constexpr int START_CARDS = 3;

  std::shared_ptr<QuestAsset> FirstBattleQuest, SecondBattleQuest, ThirdBattleQuest;
  engine::Ref<UIGauntletNode> FirstBattleNode, SecondBattleNode, ThirdBattleNode;

  // The tutorial's squad from the hero roster; null (logged) when a hero is not in the content.
  static std::shared_ptr<Squad> MakeSquad();
  // The tutorial's selections, options and squad, and the hero-death rule; what the scenario does
  // when it is created. Only the first call counts: the tutorial scene calls it as it makes the
  // scenario, since a component made inside a scene's builder wakes only after the builder, and
  // the run scene built there must load the tutorial's squad.
  void TakeTutorialSettings();
  bool SavedHeroPositions() const { return _setHeroPositions; }

  // The hero-death rule: a fallen hero of the scenario's side comes back at once.
  void OnHeroKilled(void* sender, EventHeroDied& e);

  // A companion's line: the hero in that place of the scenario's side (1 to 3), on the left with
  // the line, or on the right with the line and the left side empty.
  void Line(int place, bool right, const std::string& key);

  // ---- step methods ----
  void Intro_Step_1();
  void Step_2();
  void Step_7();
  void Step_MapMovement_3();
  void Step_10();
  void Step_15();
  void Step_16();
  void Step_17();
  void Step_19();
  void Step_20();
  void Step_21();
  void Step_22();
  void Backpack_Step3();
  void Step_26();
  void Step_28();
  void Step_29();
  void Step_30();
  void Step_34();
  void Step_37();
  void Step_38();
  void Step_40();
  void Step_43();
  void Step_47();
  void Step_50();
  void Step_53();
  void Step_56();
  void Step_58();
  void Step_61();
  void Step_64();
  void Step_67();
  void Step_69();
  void Step_72();
  void Step_74();
  void Step_74_1();
  // The steps that only show a companion's line.
  void Step_3();
  void Step_4();
  void Step_5();
  void Step_6();
  void Step_41();
  void Step_42();
  void Step_44();
  void Step_45();
  void Step_46();
  void Step_54();
  void Step_55();
  void Step_65();
  void Step_66();
  void Step_70();
  void Step_71();
  void Step_75();
  void Step_76();
  void Step_77();
  void Step_78();
  void Step_79();
  void Step_End();
  // Records the tutorial as beaten (a profile that never beat anything) and leaves for the title.
  void End_Tutorial();

  // The current step's hold released; the next continue moves on.
  void Release();
  // The hold released and the chain moved on at once.
  void ReleaseAndAdvance();
  // The waits armed and not yet fired.
  int ArmedWaits() const { return static_cast<int>(_waits.size()); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Arms a wait that fires once: the first E for which when(e) holds disarms it and runs then.
  template <class E>
  void Await(std::function<bool(E&)> when, std::function<void(Tutorial_Scenario&)> then);
  void Disarm(const void* key);
  // The blackout off and the instruction popup hidden.
  void HideInstructions();
  void SetStartCards(int cards);

  // Each an EventSubscription<E> of the event it waits for; a wait that fires leaves the list.
  std::vector<std::shared_ptr<void>> _waits;
  bool _setHeroPositions = true;
  bool _settingsTaken = false;
  EventSubscription<EventHeroDied> _onHeroDied;
};
