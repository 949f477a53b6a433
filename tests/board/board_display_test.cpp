// The board's displays and scenery: the affected-area overlays and their preview of a hit, the
// occupant's glow and combo highlight, the marker icons, the drag notices, the battleground
// holder, and the board's own creation.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/map_database.h"
#include "battle/minion_status.h"
#include "board/board_effect_slot_fx.h"
#include "board/hero_visual.h"
#include "board/hero_visual_rules.h"
#include "board/map_visual.h"
#include "board/one_summon_manager.h"
#include "board_test_support.h"
#include "engine/core/scene.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/presentation/global_settings.h"

namespace {

using boardtest::BoardTest;

class BoardDisplayTest : public BoardTest {
 protected:
  int IdIn(const std::string& slot) { return Slot(slot)->Item()->GetComponent<IDHolder>()->UniqueID(); }

  // The hero's portrait glow and combo glow, off and green as a hero view starts.
  static void GiveGlow(HeroVisual* hero) {
    engine::GameObject* go = hero->engine::Component::gameObject();
    hero->view.HeroPortraitGlow_COLOR =
        engine::GameObject::Create("Glow", go->transform())->AddComponent<engine::Image>();
    hero->view.HeroPortraitGlow_COLOR->SetColor({0.4f, 1, 0.1f, 1});
    hero->view.HeroPortraitComboGlow =
        engine::GameObject::Create("ComboGlow", go->transform())->AddComponent<engine::Image>();
    hero->view.HeroPortraitComboGlow->SetEnabled(false);
  }
  // A summon view with its portrait glow and combo glow on the object.
  static OneSummonManager* GiveSummonView(engine::GameObject* go) {
    auto* view = go->AddComponent<OneSummonManager>();
    view->SummonPortraitGlow_COLOR =
        engine::GameObject::Create("Glow", go->transform())->AddComponent<engine::SpriteRenderer>();
    view->SummonPortraitGlow_COLOR->color = {0.55f, 1, 0.4f, 1};
    view->SummonPortraitComboGlow =
        engine::GameObject::Create("ComboGlow", go->transform())->AddComponent<engine::SpriteRenderer>();
    view->SummonPortraitComboGlow->SetEnabled(false);
    return view;
  }
};

TEST_F(BoardDisplayTest, OverlayPopsInWithTheSingleTargetPicture) {
  BoardSlot* slot = Slot("L4");
  ASSERT_NE(slot->TargetAffectedLocations, nullptr);
  engine::Image* image = slot->AffectedTargetsImage();
  ASSERT_NE(image, nullptr);
  engine::Transform* t = image->transform();

  // Whatever the kind of hit, the overlay shows the registry's single-target picture.
  GlobalSettings::Instance()->AffectedTargets_Single = "Board/Single";
  slot->HighlightAreaDamage(true, AffectedTargets::AllOfType);
  EXPECT_EQ(image->sprite(), "Board/Single");
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(Overlaid(), "L4");
  EXPECT_FLOAT_EQ(t->localScale().x, BoardSlot::OVERLAY_START_SCALE);
  app->Step(0.1f);
  EXPECT_GT(std::fabs(t->localScale().x - BoardSlot::OVERLAY_START_SCALE), 0.01f) << "the punch runs";
  app->Step(0.3f);
  EXPECT_NEAR(t->localScale().x, BoardSlot::OVERLAY_START_SCALE, 1e-3f) << "and settles back";

  // Already on: no second pop.
  t->SetLocalScale({1, 1, 1});
  slot->HighlightAreaDamage(true, AffectedTargets::InALine);
  app->Step(0.1f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);

  slot->HighlightAreaDamage(false, AffectedTargets::Single);
  EXPECT_EQ(Overlaid(), "");
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(slot->TargetAffectedLocations->activeSelf());

  // The marker's highlight takes the overlay down with it; every slot's reset does too.
  slot->HighlightAreaDamage(true, AffectedTargets::Single);
  slot->Highlight(true);
  EXPECT_EQ(Marked(), "L4");
  EXPECT_EQ(Overlaid(), "");
  for (const char* s : {"L0", "R5"}) Slot(s)->HighlightAreaDamage(true, AffectedTargets::Single);
  board->ResetAllTargetingOptions();
  EXPECT_EQ(Overlaid(), "");
  EXPECT_EQ(Marked(), "L4") << "resetting overlays leaves markers alone";
}

TEST_F(BoardDisplayTest, GlowAndComboReachWhatStandsOnTheSlot) {
  HeroVisual* hero = PlaceHero("L0");
  GiveGlow(hero);
  OneSummonManager* summon = GiveSummonView(PlaceMinion("R3", 700));
  // A minion being summoned onto an empty slot glows in the slot's place, through its view.
  engine::GameObject* spawning = engine::GameObject::Create(BoardSlot::MINION_SPAWNING_NAME, Slot("R4")->transform());
  OneSummonManager* arriving = GiveSummonView(engine::GameObject::Create("Arriving"));
  spawning->AddComponent<MinionSpawning>()->_manager = arriving;

  for (const char* s : {"L0", "R3", "R4", "R5"}) {
    Slot(s)->BrightenColor();
    Slot(s)->HighlightCombo(true);
  }
  const engine::Color white{1, 1, 1, 1};
  EXPECT_EQ(hero->view.HeroPortraitGlow_COLOR->color(), white);
  EXPECT_TRUE(hero->view.HeroPortraitComboGlow->enabled());
  EXPECT_EQ(summon->SummonPortraitGlow_COLOR->color, white);
  EXPECT_TRUE(summon->SummonPortraitComboGlow->enabled());
  EXPECT_EQ(arriving->SummonPortraitGlow_COLOR->color, white);
  EXPECT_FALSE(arriving->SummonPortraitComboGlow->enabled()) << "an empty slot has no combo";

  // Taking the marker down ends the combo highlight; showing it does not touch it.
  Slot("L0")->Highlight(true);
  EXPECT_TRUE(hero->view.HeroPortraitComboGlow->enabled());
  Slot("L0")->Highlight(false);
  EXPECT_FALSE(hero->view.HeroPortraitComboGlow->enabled());
}

TEST_F(BoardDisplayTest, AreaPreviewFollowsTheHitUnderThePointer) {
  HeroVisual* hero = PlaceHero("R1");
  GiveGlow(hero);
  auto glowsWhite = [hero] { return hero->view.HeroPortraitGlow_COLOR->color() == engine::Color{1, 1, 1, 1}; };

  struct Case {
    const char* name;
    std::function<void(BoardManager*, BoardSlot*)> preview;
    const char* centre;
    const char* overlaid;
  };
  const Case cases[] = {
      {"line", &BoardManager::BrightenColorInALine, "R1", "R1 R4"},
      {"row", &BoardManager::BrightenColorInARow, "R4", "R3 R4 R5"},
      {"aoe", &BoardManager::BrightenColorAOE, "L2", "L1 L2"},
      {"of type", &BoardManager::BrightenColorAllOfType, "L3", "L3 L4 L5"},
      {"all", &BoardManager::BrightenColorAll, "R0", "R0 R1 R2 R3 R4 R5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->ResetAllTargetingOptions();
    c.preview(board, Slot(c.centre));
    EXPECT_EQ(Overlaid(), c.overlaid);
  }
  EXPECT_FALSE(glowsWhite()) << "only the single preview makes the occupant glow";

  // Area previews add up; the single preview clears the others first.
  board->BrightenColorInALine(Slot("L0"));
  EXPECT_EQ(Overlaid(), "L0 L3 R0 R1 R2 R3 R4 R5");
  board->BrightenColorSingle(Slot("R1"));
  EXPECT_EQ(Overlaid(), "R1");
  EXPECT_TRUE(glowsWhite());
  board->BrightenColorSingle(nullptr);
  EXPECT_EQ(Overlaid(), "");

  // An occupant the registry does not know shows no area; the preview says why and the pointer
  // handler that asked goes on.
  engine::GameObject* unknown = engine::GameObject::Create("Unregistered");
  Slot("L1")->SetItem(unknown);
  EXPECT_NO_THROW(board->BrightenColorAll(Slot("L1")));
  EXPECT_EQ(Overlaid(), "");
  EXPECT_EQ(Logged(engine::LogType::Error, "not found"), 1);
}

TEST_F(BoardDisplayTest, ShopItemsOverlayTheSquad) {
  struct Case {
    std::function<void(BoardManager*, PlayerArea*, HeroVisual*)> show;
    const char* log;
    const char* overlaid;
  };
  const Case cases[] = {
      {&BoardManager::CreateTargetingLocationsAllAllies, "Creating Targeting Locations All Allies", "L0 L1 L2"},
      {&BoardManager::CreateTargetingLocationsAllMinions, "Creating Targeting Locations All Minions", "L3 L4 L5"},
      {&BoardManager::CreateTargetingLocationsAllAlliesAndMinions,
       "Creating Targeting Locations All Allies and Minions", "L0 L1 L2 L3 L4 L5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    board->ResetAllTargetingOptions();
    logs.clear();
    c.show(board, localArea, nullptr);
    EXPECT_EQ(Overlaid(), c.overlaid);
    std::vector<std::string> entries;
    for (const auto& [type, message] : logs)
      if (type == engine::LogType::Log) entries.push_back(message);
    EXPECT_EQ(entries, std::vector<std::string>{c.log}) << "one normal entry";
  }
}

TEST_F(BoardDisplayTest, MarkerIconShowsTheMarker) {
  BoardTargetLocation* marker = Slot("R2")->TargetLocation;
  marker->ShowIcon("block.png");
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  EXPECT_TRUE(marker->IconShown());
  EXPECT_EQ(marker->_slotIcon->sprite(), "block.png");
  marker->ClearIcon();
  EXPECT_FALSE(marker->IconShown());
  EXPECT_TRUE(marker->gameObject()->activeSelf()) << "clearing the icon leaves the marker";
  // A marker without an icon image still shows.
  marker->_slotIcon = nullptr;
  marker->Highlight(false);
  marker->ShowIcon("stealth.png");
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  EXPECT_FALSE(marker->IconShown());
}

TEST_F(BoardDisplayTest, CardDragHoldsTheOffer) {
  BaseEvent<EventCardStartDrag>::Trigger(nullptr, EventCardStartDrag(nullptr, local, nullptr));
  EXPECT_TRUE(board->CardDragging());
  BaseEvent<EventCardEndDrag>::Trigger(nullptr, EventCardEndDrag(nullptr, nullptr, false));
  EXPECT_FALSE(board->CardDragging());
  // A destroyed board hears no more drags and is no longer the shared board.
  engine::DestroyImmediate(board->gameObject());
  EXPECT_EQ(BoardManager::instance, nullptr);
  BaseEvent<EventCardStartDrag>::Trigger(nullptr, EventCardStartDrag(nullptr, local, nullptr));
}

TEST_F(BoardDisplayTest, PlaceholderWaitsForItsRealId) {
  // The placeholders were made when the slots started, before the sides handed out ids: none
  // took the battle-wide character's id 0, and each is found by the id it was given later.
  EXPECT_FALSE(IDHolder::Contains(0));
  for (BoardSlot* s : board->TargetingLocations()) {
    SCOPED_TRACE(Name(s));
    EXPECT_NE(s->EmptyID(), 0);
    EXPECT_EQ(IDHolder::GetObjectWithID(s->EmptyID()), s->EmptyItem());
  }
  EXPECT_EQ(Logged(engine::LogType::Error, "Tried to change ID"), 0);
}

// The run as the battleground holder meets it: it records every battleground placed.
struct PlacedRecorder : NullBattleRunHooks {
  std::vector<std::string>* placed = nullptr;
  void BattlegroundPlaced(engine::GameObject* map) override { placed->push_back(map->name); }
};

class BattlegroundTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    for (const char* name : {"MapForest", "MapDunes"})
      engine::Templates::Register(name, [name] {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetLocalScale({3, 3, 3});
        return go;
      });
    auto run = std::make_shared<PlacedRecorder>();
    run->placed = &placed;
    BattleRunHooks::Install(run);
    engine::GameObject* holderGo = engine::GameObject::Create("Battleground");
    holderGo->transform()->SetLocalPosition({0, 2, 0});
    holder = holderGo->AddComponent<MapVisual>();
    // One battleground each for two provinces, one that names no template, none elsewhere.
    holder->mapData = std::make_shared<MapDatabase>();
    holder->mapData->Vaviru_Battlegrounds = {"MapForest"};
    holder->mapData->Uzir_Battlegrounds = {"MapDunes"};
    holder->mapData->Arena_Battlegrounds = {"Missing"};
    board->BattlegroundMap = holder;
  }

  MapVisual* holder = nullptr;
  std::vector<std::string> placed;
};

TEST_F(BattlegroundTest, LoadReplacesAndDestroyRemoves) {
  board->LoadMap(Province::Vaviru);
  engine::GameObject* forest = holder->LoadedMap();
  ASSERT_NE(forest, nullptr);
  EXPECT_EQ(holder->Owner, local) << "loaded for the local side";
  EXPECT_EQ(forest->transform()->parent(), holder->transform());
  EXPECT_FLOAT_EQ(forest->transform()->position().y, 2.0f);
  EXPECT_FLOAT_EQ(forest->transform()->localScale().x, 1.0f);

  board->LoadMap(Province::Uzir);
  engine::GameObject* dunes = holder->LoadedMap();
  ASSERT_NE(dunes, nullptr);
  EXPECT_NE(dunes, forest);
  app->Step(1.0f / 60);
  EXPECT_EQ(holder->transform()->childCount(), 1) << "the earlier battleground is gone";
  EXPECT_EQ(placed, (std::vector<std::string>{"MapForest(Clone)", "MapDunes(Clone)"}));

  board->DestroyMap();
  EXPECT_EQ(holder->LoadedMap(), nullptr);
  app->Step(1.0f / 60);
  EXPECT_EQ(holder->transform()->childCount(), 0);
}

TEST_F(BattlegroundTest, ProvinceWithoutBattlegroundLeavesTheBoardBare) {
  board->LoadMap(Province::Vaviru);
  for (Province p : {Province::Everia, Province::Arena}) {
    SCOPED_TRACE(static_cast<int>(p));
    logs.clear();
    board->LoadMap(p);
    EXPECT_EQ(holder->LoadedMap(), nullptr);
    EXPECT_EQ(Logged(engine::LogType::Warning, "No battleground to load for province"), 1);
  }
  EXPECT_EQ(placed.size(), 1u);
  // Nor does a holder without a catalogue find one.
  holder->mapData = nullptr;
  logs.clear();
  board->LoadMap(Province::Vaviru);
  EXPECT_EQ(holder->LoadedMap(), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Warning, "No battleground to load for province"), 1);
  // A board without a holder says so instead of failing.
  board->BattlegroundMap = nullptr;
  logs.clear();
  board->LoadMap(Province::Vaviru);
  board->DestroyMap();
  EXPECT_EQ(Logged(engine::LogType::Warning, "no battleground"), 1);
}

}  // namespace

namespace {

TEST_F(BoardTest, FirstBoardIsTheSharedOneAndMakesItsEffectDisplay) {
  EXPECT_EQ(BoardManager::instance, board);
  ASSERT_NE(board->BoardSlotFX, nullptr);
  EXPECT_EQ(board->BoardSlotFX->gameObject(), board->gameObject());
  EXPECT_EQ(BoardSlotEffectFXManager::Instance(), board->BoardSlotFX);
  BoardManager* second = engine::GameObject::Create("Board2")->AddComponent<BoardManager>();
  ASSERT_NE(second->BoardSlotFX, nullptr);
  EXPECT_EQ(second->BoardSlotFX->gameObject(), second->gameObject()) << "each board makes its own";
  EXPECT_EQ(BoardManager::instance, board) << "a second board does not take over";
  EXPECT_EQ(BoardSlotEffectFXManager::Instance(), board->BoardSlotFX);
  engine::DestroyImmediate(second->gameObject());
  EXPECT_EQ(BoardManager::instance, board) << "nor does its end clear the first";
}

}  // namespace

namespace {

TEST_F(BoardTest, HeroRulesReachTheAreasThroughTheBoard) {
  HeroVisual* hero = PlaceHero("R1");
  engine::GameObject* minion = PlaceMinion("R4", 700);
  minion->AddComponent<EmptySlot>();  // any character will do as the minion stand-in
  auto line = hero_rules::InALineTargets(Slot("R1")->Item()->GetComponent<IDHolder>()->UniqueID());
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line[0], static_cast<ICharacter*>(hero));
  EXPECT_EQ(line[1], static_cast<ICharacter*>(minion->GetComponent<EmptySlot>()));
  auto adjacent = hero_rules::AdjacentTargets(700, false);
  ASSERT_EQ(adjacent.size(), 2u);
  EXPECT_EQ(adjacent[0], Slot("R3")->Character());
  EXPECT_EQ(adjacent[1], Slot("R5")->Character());
  // An unknown centre covers nobody and is logged; the hit that asked goes on.
  EXPECT_TRUE(hero_rules::AdjacentTargets(4242, true).empty());
  EXPECT_EQ(Logged(engine::LogType::Error, "4242"), 1);
}

// The form that fills a fixed array answers the same characters in the same order, with and
// without the centre; an unknown centre is logged and covers nobody there too.
TEST_F(BoardTest, AdjacentCharactersInAnArrayMatchTheList) {
  HeroVisual* hero = PlaceHero("R1");
  engine::GameObject* minion = PlaceMinion("R4", 700);
  minion->AddComponent<EmptySlot>();
  for (int id : {hero->ID(), 700}) {
    for (bool centre : {false, true}) {
      SCOPED_TRACE(std::to_string(id) + (centre ? " with the centre" : ""));
      std::array<ICharacter*, 3> out{};
      const int n = hero_rules::AdjacentTargetsInto(id, centre, out);
      EXPECT_EQ(std::vector<ICharacter*>(out.begin(), out.begin() + n), hero_rules::AdjacentTargets(id, centre));
    }
  }
  logs.clear();
  std::array<ICharacter*, 3> out{};
  EXPECT_EQ(hero_rules::AdjacentTargetsInto(4242, true, out), 0);
  EXPECT_EQ(Logged(engine::LogType::Error, "4242"), 1);
}

}  // namespace

namespace {

// The catalogue's pick as the board loads it: every battleground of the province's list comes up,
// the last one included.
TEST_F(BattlegroundTest, EveryBattlegroundOfTheProvinceIsPicked) {
  holder->mapData->Boss_Battlegrounds = {"MapForest", "MapDunes"};
  holder->mapData->Arena_Battlegrounds = {"MapDunes"};
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    board->LoadMap(Province::Boss);
    ASSERT_NE(holder->LoadedMap(), nullptr);
    seen.insert(holder->LoadedMap()->name);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"MapForest(Clone)", "MapDunes(Clone)"}));
  board->LoadMap(Province::Arena);
  ASSERT_NE(holder->LoadedMap(), nullptr);
  EXPECT_EQ(holder->LoadedMap()->name, "MapDunes(Clone)");
}

}  // namespace
