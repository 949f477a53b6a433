#include "ui/tutorial/scenario_scenes.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/run/run_manager_builder.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"
#include "ui/battle/first_battle.h"
#include "ui/shell/small_panels.h"
#include "ui/tutorial/battle_scenarios.h"
#include "ui/tutorial/tutorial_screens.h"

using namespace engine;

namespace {

// The heroes of the lessons and the enemy that only stands and takes hits.
constexpr const char* LESSON_HEROES[3] = {"Aurora", "Leon", "Milady"};
constexpr const char* DUMMY = "Marsh Pilferer";
constexpr float HOLD_SECS = 4.0f;
constexpr float LESSON_POPUP_Y = 95;

// What moves a step on.
enum class Advance { Continue, LocalCast, LocalMove, Hold };

struct StepData {
  const char* key;  // "<key>_Title" and "<key>_Text"; null: no instruction
  Advance advance;
  std::vector<std::function<void()>> execute;
};

// Moves the chain on when the current step's wait comes true: a cast the player
// started, a hero the player moved, or the end of the step's hold.
// A lesson's board is in battle, in its pre-game, from its first frame, with the side's starting
// AP (no turn fills the pool). Built as a scene, the battle manager and the sides wake only once
// the scene is finished, and waking sets their flags back: the lesson sets them when it starts,
// before its first step deals the cards (a hand is dealt only in battle).
class LessonBoardOpen : public Component {
 public:
  Ref<GameManager> manager;
  Ref<::Player> local;
  void Open() {
    if (GameManager* gm = manager.get()) {
      gm->InBattle = true;
      gm->IsPreGame = true;
    }
    if (::Player* side = local.get()) side->SetAPLeft(side->StartingAP());
  }

 protected:
  void Start() override { Open(); }
};

class ScenarioAdvance : public Component {
 public:
  Ref<BaseScenario> scenario;
  std::vector<std::pair<Ref<ScenarioStep>, Advance>> steps;

  Advance Of(const ScenarioStep* step) const {
    for (const auto& [s, a] : steps)
      if (s.get() == step) return a;
    return Advance::Continue;
  }
  void Entered(ScenarioStep* step) {
    if (Of(step) == Advance::Hold) StartCoroutine(HoldThen(step));
  }

 protected:
  void Awake() override {
    _onCast.Keep(this, &ScenarioAdvance::OnCast);
    _onMove.Keep(this, &ScenarioAdvance::OnMove);
  }
  void OnDestroy() override {
    _onCast.Drop();
    _onMove.Drop();
  }

 private:
  bool Local(HeroVisual* hero) const {
    return hero && scenario && scenario->Player && hero->Owner() == scenario->Player.get();
  }
  void MoveOnFrom(Advance wanted) {
    if (!scenario) return;
    ScenarioStep* step = scenario->CurrentStep();
    if (step && Of(step) == wanted) scenario->NextStep();
  }
  void OnCast(void*, EventCardCasting& e) {
    if (Local(e.Caster)) MoveOnFrom(Advance::LocalCast);
  }
  void OnMove(void*, EventHeroMoved& e) {
    if (Local(e.MovingHero) && !e.IsPremove) MoveOnFrom(Advance::LocalMove);
  }
  Routine HoldThen(ScenarioStep* step) {
    Ref<ScenarioStep> held = step;
    co_await Seconds{HOLD_SECS};
    if (scenario && held && scenario->CurrentStep() == held.get()) scenario->NextStep();
  }
  EventSubscription<EventCardCasting> _onCast;
  EventSubscription<EventHeroMoved> _onMove;
};

std::shared_ptr<HeroAsset> HeroNamed(const char* name) {
  std::shared_ptr<HeroAsset> hero = HeroCollection::Instance().FromName(name);
  if (!hero) GameLog::Error(std::string("Scenario: the lesson's hero \"") + name + "\" is not in the content");
  return hero;
}

// A card the lesson hands out, by its content path: each lesson's cards are
// chosen for what it teaches (a first strike, a heal over time, cards of rising
// AP cost, a blow that hits a minion harder).
std::shared_ptr<CardAsset> LessonCard(const char* path) {
  std::shared_ptr<CardAsset> card = engine::Resources::Load<CardAsset>(path);
  if (!card) GameLog::Error(std::string("Scenario: the lesson's card \"") + path + "\" is not in the content");
  return card;
}

template <class S>
std::function<void()> Hook(S* scenario, void (S::*method)()) {
  Ref<S> self = scenario;
  return [self, method] {
    if (self) (self.get()->*method)();
  };
}

// The prepared board's AP: every local hero's pool full (no turn refills it),
// and the hand's playable marks brought up to date.
std::function<void()> FillAP(BattleScenario& scenario) {
  Ref<BattleScenario> self = &scenario;
  return [self] {
    ::Player* side = self ? self->Player.get() : nullptr;
    if (!side || !side->heroes) return;
    for (HeroVisual* hero : side->heroes->List())
      if (hero) hero->SetHeroAP(hero->MaxHeroAP);
    side->CheckPlayableCards();
  };
}

// The chain of a lesson, its last step showing the end panel (no coins: nothing
// is granted). Hooks in lastHooks run on the last step, before the panel shows.
void AuthorChain(BaseScenario& scenario, UITutorialEnd* end, const std::vector<StepData>& chain,
                 std::vector<std::function<void()>> lastHooks = {}) {
  ScenarioAdvance* advance = scenario.gameObject()->AddComponent<ScenarioAdvance>();
  advance->scenario = &scenario;
  Ref<UITutorialEnd> endRef = end;
  std::vector<StepData> all = chain;
  lastHooks.push_back([endRef] {
    if (endRef) endRef->ShowReward(0);
  });
  all.push_back({nullptr, Advance::Continue, lastHooks});
  const int pages =
      static_cast<int>(std::count_if(chain.begin(), chain.end(), [](const StepData& d) { return d.key; }));
  ScenarioStep* previous = nullptr;
  int page = 0;
  Ref<ScenarioAdvance> advanceRef = advance;
  for (const StepData& data : all) {
    ScenarioStep* step =
        GameObject::Create("Step_" + std::to_string(page + 1), scenario.transform())->AddComponent<ScenarioStep>();
    if (data.key) {
      step->Title = std::string(data.key) + "_Title";
      step->Instructions = std::string(data.key) + "_Text";
      step->StepNumber = ++page;
      step->TotalSteps = pages;
    }
    step->HideContinueBtn = data.advance != Advance::Continue;
    for (const auto& hook : data.execute) step->Execute.AddListener(hook);
    Ref<ScenarioStep> self = step;
    step->Execute.AddListener([advanceRef, self] {
      if (advanceRef && self) advanceRef->Entered(self.get());
    });
    advance->steps.emplace_back(step, data.advance);
    if (previous) previous->NextStep = step;
    else scenario.FirstStep = step;
    previous = step;
  }
}

void AuthorA(ScenarioA& s, UITutorialEnd* end) {
  s.TargetDummy = HeroNamed(DUMMY);
  for (const char* name : LESSON_HEROES) s.PlayerHeroes.push_back(HeroNamed(name));
  for (const char* path : lesson_cards::A) s.DrawCards.push_back(LessonCard(path));
  AuthorChain(
      s, end,
      {{"ScenarioA_Welcome", Advance::Continue, {Hook(&s, &ScenarioA::LoadHeroes), FillAP(s)}},
       {"ScenarioA_Hands", Advance::Continue, {Hook(&s, &ScenarioA::StepFour)}},
       {"ScenarioA_AP", Advance::Continue, {Hook(&s, &ScenarioA::StepFive)}},
       {"ScenarioA_ThirdHero", Advance::Continue, {Hook(&s, &ScenarioA::StepSeven)}},
       {"ScenarioA_PlayThird", Advance::LocalCast, {Hook(&s, &ScenarioA::StepEight), Hook(&s, &ScenarioA::StepTen)}},
       {"ScenarioA_SecondHero", Advance::Continue, {Hook(&s, &ScenarioA::StepEleven)}},
       {"ScenarioA_PlaySecond", Advance::LocalCast, {Hook(&s, &ScenarioA::Step12)}},
       {"ScenarioA_Done", Advance::Continue, {}}},
      {Hook(&s, &ScenarioA::Step17)});
}

void AuthorB(ScenarioB& s, UITutorialEnd* end) {
  for (const char* name : LESSON_HEROES) s.Heroes.push_back(HeroNamed(name));
  s.RegenCard = LessonCard(lesson_cards::B_REGEN);
  s.OrbOfAnihilationCard = LessonCard(lesson_cards::B_ENEMY_CAST);
  AuthorChain(s, end,
              {{"ScenarioB_Welcome", Advance::Continue, {Hook(&s, &ScenarioB::LoadHeroes), FillAP(s)}},
               {"ScenarioB_Swap", Advance::LocalMove, {Hook(&s, &ScenarioB::Step03)}},
               {"ScenarioB_Energy", Advance::Continue, {Hook(&s, &ScenarioB::Step05)}},
               {"ScenarioB_EnemyCast", Advance::Hold, {Hook(&s, &ScenarioB::Step06)}},
               {"ScenarioB_Answer", Advance::Continue, {Hook(&s, &ScenarioB::Step09)}},
               {"ScenarioB_PlayFirst", Advance::LocalCast, {Hook(&s, &ScenarioB::Step11)}},
               {"ScenarioB_Done", Advance::Continue, {Hook(&s, &ScenarioB::Step13)}}});
}

void AuthorC(ScenarioC& s, UITutorialEnd* end) {
  s.TrainingDummy = HeroNamed(DUMMY);
  for (const char* name : LESSON_HEROES) s.Heroes.push_back(HeroNamed(name));
  s.DeadlyFlurry = LessonCard(lesson_cards::C[0]);
  s.RazorWinds = LessonCard(lesson_cards::C[1]);
  s.OrbAnhililation = LessonCard(lesson_cards::C[2]);
  AuthorChain(s, end,
              {{"ScenarioC_Welcome", Advance::Continue, {Hook(&s, &ScenarioC::LoadHeroes), FillAP(s)}},
               {"ScenarioC_First", Advance::Continue, {Hook(&s, &ScenarioC::Step02)}},
               {"ScenarioC_PlayFirst", Advance::LocalCast, {Hook(&s, &ScenarioC::Step04)}},
               {"ScenarioC_Second", Advance::Continue, {Hook(&s, &ScenarioC::Step06)}},
               {"ScenarioC_PlaySecond", Advance::LocalCast, {Hook(&s, &ScenarioC::Step07)}},
               {"ScenarioC_Third", Advance::Continue, {Hook(&s, &ScenarioC::Step09)}},
               {"ScenarioC_PlayThird", Advance::LocalCast, {Hook(&s, &ScenarioC::Step10)}},
               {"ScenarioC_Done", Advance::Continue, {Hook(&s, &ScenarioC::Step13)}}});
}

void AuthorD(ScenarioD& s, UITutorialEnd* end) {
  s.TrainingDummy = HeroNamed(DUMMY);
  for (const char* name : LESSON_HEROES) s.Heroes.push_back(HeroNamed(name));
  s.Pounce = LessonCard(lesson_cards::D_MINION_BLOW);
  // No step of this lesson ends the pre-game, so the board starts out of it:
  // its first play is the player's. The lesson's second card for hero 1, dealt
  // as the draw the wait of its step looks for.
  Ref<ScenarioD> self = &s;
  auto drawAgain = [self] {
    if (self) BattleScenario::GiveCard(self->Player.get(), 1, self->Pounce);
  };
  AuthorChain(s, end,
              {{"ScenarioD_Welcome",
                Advance::Continue,
                {Hook(&s, &ScenarioD::LoadHeroes), FillAP(s), &BattleScenario::EndPreGame}},
               {"ScenarioD_Minions", Advance::Continue, {Hook(&s, &ScenarioD::Step02)}},
               {"ScenarioD_PlayFirst", Advance::LocalCast, {Hook(&s, &ScenarioD::Step04)}},
               {"ScenarioD_Draw", Advance::LocalCast, {Hook(&s, &ScenarioD::Step05), drawAgain}},
               {"ScenarioD_Tokens", Advance::Hold, {Hook(&s, &ScenarioD::Step08)}},
               {"ScenarioD_Upgrade", Advance::Continue, {Hook(&s, &ScenarioD::Step09)}},
               {"ScenarioD_PlayAgain", Advance::LocalCast, {Hook(&s, &ScenarioD::Step11), drawAgain}},
               {"ScenarioD_Done", Advance::Continue, {Hook(&s, &ScenarioD::Step12)}}});
}

template <class S>
S* Make(GameObject* holder, void (*author)(S&, UITutorialEnd*), UITutorialEnd* end) {
  S* scenario = holder->AddComponent<S>();
  author(*scenario, end);
  return scenario;
}

BattleScene BuildBoard() {
  BattleSceneSetup setup;
  // Every place holds a hero for the lesson to load; the decks start empty, the
  // lesson deals.
  const auto dummy = HeroCollection::Instance().FromName(DUMMY);
  for (const char* name : LESSON_HEROES) {
    setup.localHeroes.push_back(HeroCollection::Instance().FromName(name));
    setup.enemyHeroes.push_back(dummy);
  }
  setup.testing = false;
  setup.views = true;
  // The run manager and the board's recycle overlay, as every scene with the run's screens has them.
  run_manager_builder::AddTo(setup);
  setup.boardParts = UIRecycle::BuildOn;
  BattleScene battle = BuildBattleScene(setup);
  if (battle.root) AddCardEffectIndex(battle.root);
  for (BattleSide* side : {&battle.local, &battle.enemy})
    for (HeroDeck* deck : side->deck)
      if (deck) deck->Clear();
  return battle;
}

}  // namespace

ScenarioScene BuildScenarioScene(const std::string& letter) {
  ScenarioScene out;
  out.battle = BuildBoard();
  BattleScene& battle = out.battle;
  Transform* root = battle.root ? battle.root->transform() : nullptr;
  out.menu = UIScenario::Build(root);
  out.end = UITutorialEnd::Build(root);
  auto* open = (root ? root->gameObject() : GameObject::Create("LessonBoard"))->AddComponent<LessonBoardOpen>();
  open->manager = battle.manager;
  open->local = battle.local.player;
  open->Open();

  BattleScenario* scenario = nullptr;
  GameObject* holder = GameObject::Create("Scenario", root);
  if (letter == "A") scenario = Make<ScenarioA>(holder, &AuthorA, out.end);
  else if (letter == "B") scenario = Make<ScenarioB>(holder, &AuthorB, out.end);
  else if (letter == "C") scenario = Make<ScenarioC>(holder, &AuthorC, out.end);
  else if (letter == "D") {
    // The enemy's middle summon slot carries the marker the draw lesson takes
    // away.
    if (BoardSlot* slot =
            battle.enemy.area ? battle.enemy.area->GetSummonSlot(ScenarioD::MIDDLE_SUMMON_POSITION) : nullptr)
      GameObject::Create("SummoningMarker", slot->transform());
    scenario = Make<ScenarioD>(holder, &AuthorD, out.end);
  }
  BaseScenario* base = scenario;
  if (!base) {
    // The free board: a scenario without a chain, so that the battle manager runs no mode; it
    // says it has no first step and starts nothing. The player leaves by the menu.
    base = holder->AddComponent<BaseScenario>();
    base->Player = battle.local.player;
    base->EnemyPlayer = battle.enemy.player;
    if (battle.manager) battle.manager->Scenario = base;
    out.scenario = base;
    return out;
  }
  scenario->Player = battle.local.player;
  scenario->EnemyPlayer = battle.enemy.player;
  GameObject* blackout = GameObject::Create("Blackout", root);
  screen::MakeScreenCanvas(blackout, 240, false);
  screen::Box(blackout->transform(), "Shade", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.6f));
  blackout->SetActive(false);
  scenario->Blackout = blackout;
  UIInstructionPopup* popup = UIInstructionPopup::Build(root);
  // The popup stands in the open ground between the two rows, clear of the enemies' bars.
  if (Transform* panel = popup->transform()->Find("Panel"))
    screen::Place(panel->gameObject(), {0.5f, 0.5f}, {0, LESSON_POPUP_Y}, {720, 190});
  popup->Scenario = scenario;
  scenario->InstructionPopUp = popup;
  if (battle.manager) battle.manager->Scenario = scenario;
  out.scenario = scenario;
  return out;
}

void RegisterScenarioScenes() {
  for (const char* letter : UITutorials::LETTERS) {
    const std::string l = letter;
    SceneManager::Register(std::string("Scenario ") + letter, [l](Scene&) { BuildScenarioScene(l); });
  }
}
