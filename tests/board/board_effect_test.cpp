// Board effects in a built battle scene: the clock in seconds of game time, the kinds acting on
// whoever stands in their slot, and the layout of their visuals on the slot's anchors.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_effect.h"
#include "board/board_effect_slot_fx.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/command.h"
#include "commands/minion_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/all_event_records.h"
#include "status/base_status_effect.h"
#include "status/over_time_status_effects.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace {

using Position = BoardSlotEffectFXManager::Position;

// The steps of the counting kind, in order.
std::vector<std::string>* gSteps = nullptr;

class CountingEffect : public BaseBoardEffect {
 public:
  static constexpr const char* KindName = "CountingEffect";
  void Begin() override { gSteps->push_back("begin"); }
  void Tick() override { gSteps->push_back("tick"); }
  void End() override {
    gSteps->push_back("end");
    BaseBoardEffect::End();
  }
};

// A second card effect that records whom it fired on.
std::vector<ICharacter*>* gFiredOn = nullptr;
class RecordingSecond : public AbilityEffects {
 public:
  void ActivateEffect(int, int, int, ICharacter* target, ICharacter*, bool, ::CardLogic*, ::AffectedTargets,
                      ::ComboType, bool) override {
    if (gFiredOn) gFiredOn->push_back(target);
  }
};

class BoardEffectTest : public test_support::LoggedAppTest {
 protected:
  static constexpr float DT = 0.25f;

  void SetUp() override {
    OpenLoggedApp("shardlane_board_effect");
    gSteps = &steps;
    gFiredOn = &firedOn;
    AbilityEffectsRegistry::Register<RecordingSecond>("RecordSecond");
    scene = test_support::BuildKnightsAgainstGhouls();
    app->Step(0.05f);
    knight = scene.local.hero[1];
    EventHealed::Subcribe(this, &BoardEffectTest::OnHealed);
  }

  void TearDown() override {
    EventHealed::Unsubcribe(this, &BoardEffectTest::OnHealed);
    gSteps = nullptr;
    gFiredOn = nullptr;
    if (scene.root) engine::DestroyImmediate(scene.root);
    CardLogic::Clear();
    CloseApp();
  }

  void OnHealed(void*, EventHealed& e) {
    heals.push_back((e.Target ? e.Target->gameObject()->name : std::string("?")) + " +" + std::to_string(e.Amount));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(DT);
  }

  // Seeds the shared generator so that its next whole number in [0, max) is `pick`: the next
  // draw a moving effect makes lands where the case wants it.
  static void NextDrawIs(int pick, int max) {
    for (int seed = 1;; ++seed) {
      engine::Random::InitState(seed);
      if (engine::Random::Range(0, max) != pick) continue;
      engine::Random::InitState(seed);
      return;
    }
  }

  BoardSlot* L(int id) const { return scene.local.slots[static_cast<size_t>(id)]; }
  BoardSlotEffectFXManager* fx() const { return scene.board->BoardSlotFX; }

  // A card of the local side whose first effect's third amount is amount3.
  std::shared_ptr<CardLogic> Card(int amount3, const std::string& second = "") {
    auto asset = std::make_shared<CardAsset>();
    asset->name = "Ground";
    asset->specialAbilityAmount3 = amount3;
    asset->AbilityScriptName_Second = second;
    asset->specialAbilityAmount_Second = 4;
    asset->specialAbilityAmount3_Second = 20;
    return CardLogic::Create(asset, scene.local.player, knight);
  }

  // A minion of the local side standing in the slot.
  Minion* PlaceMinion(BoardSlot* slot, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name, slot->transform());
    go->AddComponent<IDHolder>();
    auto* m = go->AddComponent<Minion>();
    m->SetOwner(scene.local.player);
    m->SetID(nextMinionID++);
    slot->SetItem(go);
    return m;
  }

  std::string Steps() const {
    std::string out;
    for (const auto& s : steps) out += (out.empty() ? "" : " ") + s;
    return out;
  }

  BattleScene scene;
  HeroVisual* knight = nullptr;
  std::vector<std::string> steps;
  std::vector<std::string> heals;
  std::vector<ICharacter*> firedOn;
  int nextMinionID = 7000;
};

// ---- the clock ----

struct ClockCase {
  const char* name;
  float duration, tick;
  int frames;         // frames of DT run
  const char* steps;  // what the effect did, in order
};

class BoardEffectClockTest : public BoardEffectTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(BoardEffectClockTest, TicksOnItsOwnClockAndEndsOnce) {
  const ClockCase& c = GetParam();
  auto* effect = BaseBoardEffect::AddEffect<CountingEffect>(L(1), knight, c.duration, c.tick, Card(0), true, -1);
  ASSERT_NE(effect, nullptr);
  engine::Ref<engine::GameObject> object(effect->gameObject());
  Frames(c.frames);
  EXPECT_EQ(Steps(), c.steps);
  EXPECT_FALSE(object) << "the effect's object goes in the frame it ended";
  Frames(4);
  EXPECT_EQ(Steps(), c.steps) << "nothing after the end";
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardEffectClockTest,
                         ::testing::Values(
                             // The timer restarts at the full interval: ticks at 1.25 s and 2.5 s, the end at 3.25 s.
                             ClockCase{"ThreeSecondsOneSecondTicks", 3, 1, 14, "begin tick tick end"},
                             // An interval shorter than a frame gives one tick per frame; the tick due in the last
                             // frame runs after the end.
                             ClockCase{"IntervalShorterThanAFrame", 1, 0.01f, 6, "begin tick tick tick tick end tick"},
                             // The second tick would fall due after the end: only one.
                             ClockCase{"DroppedOvershoot", 2, 1, 10, "begin tick end"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardEffectTest, PlacingGivesAnIdFromTheCastersSideAndRefusesBadInput) {
  auto* effect = BaseBoardEffect::AddEffect(L(1), "BoardEffect_Power", knight, 5, 1, Card(0), true, -1);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->gameObject()->name, "BoardEffect_Power");
  EXPECT_EQ(effect->gameObject()->transform()->parent(), L(1)->transform());
  EXPECT_EQ(effect->ID() / 200000, 3) << "drawn from the local side's block";
  EXPECT_EQ(effect->Owner(), scene.local.player);
  EXPECT_EQ(BaseBoardEffect::KindNames().size(), 11u);

  auto expectRefused = [&](const std::function<void()>& place) {
    try {
      place();
      ADD_FAILURE() << "placed";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "effect was not of type BaseBoardEffect!");
      EXPECT_THROW(std::rethrow_if_nested(e), std::exception) << "carries its cause";
    }
  };
  expectRefused([&] { BaseBoardEffect::AddEffect(L(1), "BoardEffect_Nothing", knight, 5, 1, Card(0), true, -1); });
  expectRefused([&] { BaseBoardEffect::AddEffect<BoardEffect_Power>(nullptr, knight, 5, 1, Card(0), true, -1); });

  // A networked battle's remote side places nothing without an id.
  scene.local.player->IsRemote = true;
  EXPECT_EQ(BaseBoardEffect::AddEffect<BoardEffect_Power>(L(1), knight, 5, 1, Card(0), true, -1), nullptr);
  EXPECT_NE(BaseBoardEffect::AddEffect<BoardEffect_Power>(L(2), knight, 5, 1, Card(0), true, 612345), nullptr);
  scene.local.player->IsRemote = false;

  try {
    BoardEffectsList().Create(static_cast<BoardEffectsList::Effect>(99));
    ADD_FAILURE() << "made";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Effect not found! 99");
  }
}

// ---- the kinds ----

TEST_F(BoardEffectTest, HealingGroundHealsWhoeverStandsThereAtOnceAndEveryTick) {
  knight->SetHealth(40);
  auto* effect = BaseBoardEffect::AddEffect<BoardEffect_Heal>(L(1), knight, 2.1f, 1, Card(5), true, -1);
  Frames(1);
  ASSERT_EQ(fx()->On(L(1), Position::MidCenter).size(), 1u);
  engine::Ref<engine::GameObject> visual(fx()->On(L(1), Position::MidCenter)[0]);
  EXPECT_EQ(visual->name, "HealCleanse") << "the heal ground shows the heal-and-cleanse visual";
  Frames(12);
  // Begin and the tick at 1.25 s; the effect ends at 2.25 s, before its second tick.
  EXPECT_EQ(heals, (std::vector<std::string>{"LocalPlayer Hero 2 +5", "LocalPlayer Hero 2 +5"}));
  EXPECT_EQ(knight->Health(), 50);
  (void)effect;
  EXPECT_TRUE(fx()->On(L(1), Position::MidCenter).empty());
  EXPECT_FALSE(visual) << "without loop controls the visual goes at once";

  // An empty slot is healed by nobody.
  heals.clear();
  BaseBoardEffect::AddEffect<BoardEffect_Heal>(L(4), knight, 2.1f, 1, Card(5), true, -1);
  Frames(12);
  EXPECT_TRUE(heals.empty());
}

// The plain grounds differ only in their visual and in whether they heal and cleanse: a ground
// that should not heal or cleanse leaves its occupant's health and poison as they were.
TEST_F(BoardEffectTest, EachPlainGroundShowsItsVisualAndHealsOrCleansesOnlyAsItsKindDoes) {
  struct GroundCase {
    const char* kind;
    const char* visual;
    bool heals, cleanses;
  };
  const GroundCase cases[] = {
      {"BoardEffect_Bog", "Bog", false, false},
      {"BoardEffect_Heal", "HealCleanse", true, false},
      {"BoardEffect_HealCleanse", "HealCleanse", true, true},
      {"BoardEffect_Power", "Power", false, false},
  };
  for (const GroundCase& c : cases) {
    SCOPED_TRACE(c.kind);
    knight->SetHealth(40);
    heals.clear();
    BaseStatusEffect::Add<StatusEffect_Poison>(knight->ID(), knight->ID(), 3, 2, 0, false);
    Frames(1);
    ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::Poison, knight->ID()));
    BaseBoardEffect::AddEffect(L(1), c.kind, knight, 2.1f, 1, Card(5), true, -1);
    Frames(1);
    ASSERT_EQ(fx()->On(L(1), Position::MidCenter).size(), 1u);
    EXPECT_EQ(fx()->On(L(1), Position::MidCenter)[0]->name, c.visual);
    Frames(12);
    EXPECT_EQ(knight->Health(), c.heals ? 50 : 40);
    EXPECT_EQ(BaseStatusEffect::HasEffect(EffectID::Poison, knight->ID()), !c.cleanses);
    BaseStatusEffect::RemoveAllFromObject(knight->ID());
    Frames(1);
  }
}

TEST_F(BoardEffectTest, MovingHealMovesOnItsSeventhTickAndHealsOnTheNewSlot) {
  knight->SetHealth(40);
  scene.local.hero[0]->SetHealth(40);
  auto* effect = BaseBoardEffect::AddEffect<BoardEffect_HealMove>(L(1), knight, 30, 1, Card(2), true, -1);
  // Ticks fall at every fifth frame (1.25 s); seven ticks, and the visual's half-tick slide.
  Frames(34);
  NextDrawIs(0, 3);  // the row's first slot
  Frames(4);
  EXPECT_EQ(effect->CurrentSlot, L(0));
  std::vector<std::string> expected(5, "LocalPlayer Hero 2 +2");
  expected.push_back("LocalPlayer Hero 1 +2");
  EXPECT_EQ(heals, expected) << "the first tick only arms it; the seventh moves, then heals";
  EXPECT_EQ(effect->transform()->parent(), L(0)->transform());
  EXPECT_EQ(fx()->On(L(0), Position::MidCenter).size(), 1u) << "the visual arrived on the new slot's anchor";
  EXPECT_TRUE(fx()->On(L(1), Position::MidCenter).empty());
}

TEST_F(BoardEffectTest, WeakeningCloudDriftsFromItsSecondTickAndMayStay) {
  auto* effect = BaseBoardEffect::AddEffect<BoardEffect_WeakenCloud>(L(1), knight, 30, 1, Card(0), true, -1);
  NextDrawIs(2, 3);  // would move it at once: the first tick only arms it
  Frames(5);         // first tick
  EXPECT_EQ(effect->CurrentSlot, L(1));
  NextDrawIs(2, 3);  // second tick: L0 L1 L2 from the knight's slot, the right neighbour
  Frames(5);
  EXPECT_EQ(effect->CurrentSlot, L(2));
  NextDrawIs(1, 2);  // third tick: L1 L2 at the end of the row, the cloud's own slot
  Frames(5);
  EXPECT_EQ(effect->CurrentSlot, L(2));
}

TEST_F(BoardEffectTest, TrapWaitsForAMinionIgnoresHeroesAndSpringsOnce) {
  auto trapCard = Card(0, "RecordSecond");
  auto* onHero = BaseBoardEffect::AddEffect<BoardEffect_Trap>(L(1), knight, 30, 1, trapCard, true, -1);
  auto* onEmpty = BaseBoardEffect::AddEffect<BoardEffect_Trap>(L(4), knight, 30, 1, trapCard, true, -1);
  engine::Ref<engine::GameObject> heroTrap(onHero->gameObject()), emptyTrap(onEmpty->gameObject());
  Frames(12);
  EXPECT_TRUE(firedOn.empty());
  EXPECT_TRUE(heroTrap && emptyTrap) << "both traps still wait";

  Minion* wolf = PlaceMinion(L(4), "Wolf");
  Frames(5);
  EXPECT_EQ(firedOn, (std::vector<ICharacter*>{wolf}));
  EXPECT_FALSE(emptyTrap) << "a sprung trap ends";
  EXPECT_EQ(Logged(engine::LogType::Log, "Activating trap RecordSecond"), 1);
  EXPECT_TRUE(fx()->On(L(4), Position::MidCenter).empty());

  // A trap card without a second effect says so and ends all the same.
  auto* dud = BaseBoardEffect::AddEffect<BoardEffect_Trap>(L(4), knight, 30, 1, Card(0), true, -1);
  engine::Ref<engine::GameObject> dudTrap(dud->gameObject());
  Frames(1);  // springs at once, in its first frame
  EXPECT_EQ(Logged(engine::LogType::Error, "Trap has not effect. Assign a second effect"), 1);
  EXPECT_FALSE(dudTrap);
  EXPECT_EQ(firedOn.size(), 1u);
}

// Each frenzy is a frenzy command for the minion, for the whole seconds left, with the damage
// increase; the queue is left to fill so the commands can be read off it.
TEST_F(BoardEffectTest, PrimalRageFrenziesEachNewMinionOnceForTheWholeSecondsLeft) {
  if (auto* processor = scene.manager->GetComponent<CommandQueueProcessor>()) engine::DestroyImmediate(processor);
  auto frenzies = [] {
    int n = 0;
    for (auto& c : Command::CommandQueue()) n += dynamic_cast<ApplyMinionFrenzyCommand*>(c.get()) != nullptr;
    return n;
  };
  auto lastFrenzy = [] {
    ApplyMinionFrenzyCommand* last = nullptr;
    for (auto& c : Command::CommandQueue())
      if (auto* f = dynamic_cast<ApplyMinionFrenzyCommand*>(c.get())) last = f;
    return last;
  };
  Minion* wolf = PlaceMinion(L(4), "Wolf");
  auto* effect = BaseBoardEffect::AddEffect<BoardEffect_PrimalRage>(L(4), knight, 10, 1, Card(0), true, -1);
  Frames(5);  // tick at 1.25 s
  ASSERT_EQ(frenzies(), 1);
  EXPECT_EQ(effect->_previouslyFrenziedMinion.get(), wolf->gameObject());
  EXPECT_EQ(effect->_remainingTime, 9) << "8.75 s left rounds to 9";
  EXPECT_EQ(effect->_minionDamageIncrease, 4);
  EXPECT_EQ(lastFrenzy()->_targetID, wolf->ID());
  EXPECT_EQ(lastFrenzy()->_duration, 9);
  EXPECT_EQ(lastFrenzy()->_amount, 4);
  EXPECT_EQ(effect->_minionAttackSpeedPercent, 20);
  Frames(10);  // ticks at 2.5, 3.75 s
  EXPECT_EQ(frenzies(), 1) << "once while it stays";

  // Another minion takes the slot, then the first comes back: frenzied again.
  scene.local.slots[4]->SetItem(nullptr);
  wolf->gameObject()->SetActive(false);
  Minion* bear = PlaceMinion(L(4), "Bear");
  Frames(5);  // tick at 5 s: 5 s left
  EXPECT_EQ(frenzies(), 2);
  EXPECT_EQ(effect->_previouslyFrenziedMinion.get(), bear->gameObject());
  EXPECT_EQ(effect->_remainingTime, 5);
  engine::Destroy(bear->gameObject());
  wolf->gameObject()->SetActive(true);
  L(4)->SetItem(wolf->gameObject());
  Frames(5);  // tick at 6.25 s: 3.75 left rounds to 4
  EXPECT_EQ(frenzies(), 3);
  EXPECT_EQ(effect->_previouslyFrenziedMinion.get(), wolf->gameObject());
  EXPECT_EQ(effect->_remainingTime, 4);
}

TEST_F(BoardEffectTest, HungeringSoulsLendsLifestealUntilItEnds) {
  Minion* wolf = PlaceMinion(L(4), "Wolf");
  BaseBoardEffect::AddEffect<BoardEffect_HungeringSouls>(L(4), knight, 3, 1, Card(30), true, -1);
  Frames(5);
  EXPECT_FLOAT_EQ(wolf->Effects->LifestealPercent, 0.3f);
  Frames(5);
  EXPECT_FLOAT_EQ(wolf->Effects->LifestealPercent, 0.3f) << "raised once, kept at the effect's share";
  Frames(4);  // ends at 3.25 s
  EXPECT_FLOAT_EQ(wolf->Effects->LifestealPercent, 0.0f);
}

// Each summon asked for is a summon-wave command of the card into the slot, for the caster.
TEST_F(BoardEffectTest, ArmyOfTheDeadAsksForItsSummonOnceMoreAtTheEndOnAnOccupiedSlot) {
  AssetServices::Get().CardFromID = [](const std::string& id, bool) {
    auto c = std::make_shared<CardAsset>();
    c->ID = id;
    c->name = "Risen";
    return c;
  };
  // The queue is left to fill: what the effect asks for is read off it.
  if (auto* processor = scene.manager->GetComponent<CommandQueueProcessor>()) engine::DestroyImmediate(processor);
  std::vector<int> summonedSlots;
  auto takeSummons = [&] {
    for (auto& c : Command::CommandQueue())
      if (auto* wave = dynamic_cast<PlaySummonWaveCommand*>(c.get())) {
        EXPECT_EQ(wave->_caster.get(), knight);
        EXPECT_EQ(wave->_ca->ID, BoardEffect_ArmyOfTheDead::SUMMON_CARD);
        summonedSlots.push_back(wave->_boardSlot);
      }
    Command::Clear();
  };
  BaseBoardEffect::AddEffect<BoardEffect_ArmyOfTheDead>(L(1), knight, 2, 1, Card(0), true, -1);
  Frames(12);
  takeSummons();
  EXPECT_EQ(summonedSlots, std::vector<int>({1})) << "none while the knight stands there; one at the end";

  // On an empty slot it summons at every tick, and at the end.
  summonedSlots.clear();
  BaseBoardEffect::AddEffect<BoardEffect_ArmyOfTheDead>(L(4), knight, 2, 1, Card(0), true, -1);
  Frames(12);
  takeSummons();
  EXPECT_EQ(summonedSlots, std::vector<int>({4, 4}));
}

// ---- visuals and clean-up ----

TEST_F(BoardEffectTest, AnchorLayoutSpreadsVisualsNewestFirst) {
  const float centre[] = {0, 0.25f, -0.25f, 0.25f, -0.5f, 0.5f, -0.75f};
  for (int i = 0; i < 7; ++i) {
    EXPECT_FLOAT_EQ(BoardSlotEffectFXManager::SetPosition(Position::MidCenter, i).x, centre[i]) << i;
    EXPECT_FLOAT_EQ(BoardSlotEffectFXManager::SetPosition(Position::TopLeft, i).x, 0.25f * i) << i;
    EXPECT_FLOAT_EQ(BoardSlotEffectFXManager::SetPosition(Position::BottomRight, i).x, -0.25f * i) << i;
  }
  EXPECT_EQ(BoardSlotEffectFXManager::SetPosition(static_cast<Position>(12), 3), engine::Vector3(0, 0, 0));

  BaseBoardEffect::AddEffect<BoardEffect_Bog>(L(1), knight, 30, 1, Card(0), true, -1);
  BaseBoardEffect::AddEffect<BoardEffect_Power>(L(1), knight, 30, 1, Card(0), true, -1);
  auto* slow = BaseBoardEffect::AddEffect<BoardEffect_Slow>(L(1), knight, 30, 1, Card(0), true, -1);
  Frames(1);
  std::vector<engine::GameObject*> on = fx()->On(L(1), Position::MidCenter);
  ASSERT_EQ(on.size(), 3u);
  EXPECT_EQ(on[0]->name, "Slowed");
  EXPECT_EQ(on[0]->transform()->localPosition().x, 0);
  EXPECT_EQ(on[1]->transform()->localPosition().x, 0.25f);
  EXPECT_EQ(on[2]->transform()->localPosition().x, -0.25f);

  // Taking the newest away lays the others out again.
  slow->End();
  Frames(1);
  on = fx()->On(L(1), Position::MidCenter);
  ASSERT_EQ(on.size(), 2u);
  EXPECT_EQ(on[0]->name, "Power");
  EXPECT_EQ(on[0]->transform()->localPosition().x, 0);
  EXPECT_EQ(on[1]->transform()->localPosition().x, 0.25f);
}

TEST_F(BoardEffectTest, RemoveAllClearsTheBoardAndEndsTheKindsThatEndOnDestruction) {
  knight->SetHealth(40);
  engine::Ref<engine::GameObject> heal(
      BaseBoardEffect::AddEffect<BoardEffect_Heal>(L(1), knight, 30, 1, Card(3), true, -1)->gameObject());
  engine::Ref<engine::GameObject> cloud(
      BaseBoardEffect::AddEffect<BoardEffect_WeakenCloud>(L(2), knight, 30, 1, Card(0), true, -1)->gameObject());
  Frames(1);
  engine::Ref<engine::GameObject> healVisual(fx()->On(L(1), Position::MidCenter).at(0));
  engine::Ref<engine::GameObject> cloudVisual(fx()->On(L(2), Position::MidCenter).at(0));
  fx()->RemoveAll();
  Frames(1);
  EXPECT_FALSE(heal);
  EXPECT_FALSE(cloud);
  EXPECT_FALSE(healVisual) << "the heal ground ends on destruction and takes its visual";
  EXPECT_TRUE(cloudVisual) << "the cloud does not end on destruction";
  EXPECT_TRUE(fx()->On(L(1), Position::MidCenter).empty());
  EXPECT_TRUE(fx()->On(L(2), Position::MidCenter).empty());
}

}  // namespace
