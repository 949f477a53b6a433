// The board's displays and scenery: the affected-area overlays and their preview of a hit, the
// occupant's glow and combo highlight, the marker icons, the drag notices, the battleground
// holder, and the board's own creation.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/map_database.h"
#include "board/id_holder.h"
#include "board/map_visual.h"
#include "board_test_support.h"
#include "engine/core/scene.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"

namespace {

using boardtest::BoardTest;

class BoardDisplayTest : public BoardTest {
 protected:
  int IdIn(const std::string& slot) { return Slot(slot)->Item()->GetComponent<IDHolder>()->UniqueID(); }
};

TEST_F(BoardDisplayTest, OverlayPopsInWithTheSingleTargetPicture) {
  BoardSlot* slot = Slot("L4");
  ASSERT_NE(slot->TargetAffectedLocations, nullptr);
  engine::Image* image = slot->AffectedTargetsImage();
  ASSERT_NE(image, nullptr);
  engine::Transform* t = image->transform();

  // Whatever the kind of hit, the overlay shows the single-target picture.
  BoardLinks::Sprite = [](const std::string& field) { return "sprites/" + field + ".png"; };
  slot->HighlightAreaDamage(true, AffectedTargets::AllOfType);
  EXPECT_EQ(image->sprite, "sprites/AffectedTargets_Single.png");
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(Overlaid(), "L4");
  EXPECT_FLOAT_EQ(t->localScale.x, BoardSlot::OVERLAY_START_SCALE);
  app->Step(0.1f);
  EXPECT_GT(std::fabs(t->localScale.x - BoardSlot::OVERLAY_START_SCALE), 0.01f) << "the punch runs";
  app->Step(0.3f);
  EXPECT_NEAR(t->localScale.x, BoardSlot::OVERLAY_START_SCALE, 1e-3f) << "and settles back";

  // Already on: no second pop.
  t->localScale = {1, 1, 1};
  slot->HighlightAreaDamage(true, AffectedTargets::InALine);
  app->Step(0.1f);
  EXPECT_FLOAT_EQ(t->localScale.x, 1.0f);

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
  std::vector<std::pair<std::string, std::string>> glows, combos;
  BoardSlotLinks::HighlightColorChange = [&](engine::GameObject* go, const std::string& color) {
    glows.emplace_back(go->name, color);
  };
  BoardSlotLinks::HighlightCombo = [&](engine::GameObject* go, bool on) {
    combos.emplace_back(go->name, on ? "on" : "off");
  };
  PlaceHero("L0");
  PlaceMinion("R3", 700);
  // A minion being summoned onto an empty slot glows in the slot's place.
  engine::GameObject::Create(BoardSlot::MINION_SPAWNING_NAME, Slot("R4")->transform());

  for (const char* s : {"L0", "R3", "R4", "R5"}) {
    Slot(s)->BrightenColor();
    Slot(s)->HighlightCombo(true);
  }
  using P = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(glows, (P{{"HeroL0", "white"}, {"MinionR3", "white"}, {BoardSlot::MINION_SPAWNING_NAME, "white"}}));
  EXPECT_EQ(combos, (P{{"HeroL0", "on"}, {"MinionR3", "on"}})) << "an empty slot has no combo";

  // Taking the marker down ends the combo highlight; showing it does not touch it.
  combos.clear();
  Slot("L0")->Highlight(true);
  Slot("L0")->Highlight(false);
  EXPECT_EQ(combos, (P{{"HeroL0", "off"}}));
}

TEST_F(BoardDisplayTest, AreaPreviewFollowsTheHitUnderThePointer) {
  std::vector<std::string> glows;
  BoardSlotLinks::HighlightColorChange = [&](engine::GameObject* go, const std::string&) { glows.push_back(go->name); };
  PlaceHero("R1");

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
  EXPECT_TRUE(glows.empty()) << "only the single preview makes the occupant glow";

  // Area previews add up; the single preview clears the others first.
  board->BrightenColorInALine(Slot("L0"));
  EXPECT_EQ(Overlaid(), "L0 L3 R0 R1 R2 R3 R4 R5");
  board->BrightenColorSingle(Slot("R1"));
  EXPECT_EQ(Overlaid(), "R1");
  EXPECT_EQ(glows, std::vector<std::string>{"HeroR1"});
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
      {&BoardManager::CreateTargetingLocationsAllAlliesAndMinions, "Creating Targeting Locations All Allies and Minions",
       "L0 L1 L2 L3 L4 L5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    board->ResetAllTargetingOptions();
    logs.clear();
    c.show(board, localArea, nullptr);
    EXPECT_EQ(Overlaid(), c.overlaid);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].second, c.log);
    EXPECT_EQ(logs[0].first, engine::LogType::Log);
  }
}

TEST_F(BoardDisplayTest, MarkerIconShowsTheMarker) {
  BoardTargetLocation* marker = Slot("R2")->TargetLocation;
  marker->ShowIcon("block.png");
  EXPECT_TRUE(marker->gameObject()->activeSelf());
  EXPECT_TRUE(marker->IconShown());
  EXPECT_EQ(marker->_slotIcon->sprite, "block.png");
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

class BattlegroundTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    for (const char* name : {"MapForest", "MapDunes"})
      engine::Templates::Register(name, [name] {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->localScale = {3, 3, 3};
        return go;
      });
    MapVisualLinks::GetMap = [](Province p) -> std::string {
      return p == Province::Vaviru ? "MapForest" : p == Province::Uzir ? "MapDunes" : p == Province::Arena ? "Missing" : "";
    };
    MapVisualLinks::MapPlaced = [this](engine::GameObject* map) { placed.push_back(map->name); };
    engine::GameObject* holderGo = engine::GameObject::Create("Battleground");
    holderGo->transform()->localPosition = {0, 2, 0};
    holder = holderGo->AddComponent<MapVisual>();
    board->BattlegroundMap = holder;
  }
  void TearDown() override {
    MapVisualLinks::Reset();
    BoardTest::TearDown();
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
  EXPECT_FLOAT_EQ(forest->transform()->localScale.x, 1.0f);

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
  std::vector<BoardManager*> made;
  BoardLinks::CreateSlotFX = [&](BoardManager* b) {
    made.push_back(b);
    return nullptr;
  };
  BoardManager* second = engine::GameObject::Create("Board2")->AddComponent<BoardManager>();
  EXPECT_EQ(made, std::vector<BoardManager*>{second});
  EXPECT_EQ(BoardManager::instance, board) << "a second board does not take over";
  engine::DestroyImmediate(second->gameObject());
  EXPECT_EQ(BoardManager::instance, board) << "nor does its end clear the first";
}

}  // namespace

namespace {

TEST_F(BoardTest, HeroRulesReachTheAreasThroughTheBoard) {
  auto& s = HeroVisualServices::Get();
  ASSERT_TRUE(s.inALineTargets);
  ASSERT_TRUE(s.adjacentTargets);
  HeroVisual* hero = PlaceHero("R1");
  engine::GameObject* minion = PlaceMinion("R4", 700);
  minion->AddComponent<EmptySlot>();  // any character will do as the minion stand-in
  auto line = s.inALineTargets(Slot("R1")->Item()->GetComponent<IDHolder>()->UniqueID());
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line[0], static_cast<ICharacter*>(hero));
  EXPECT_EQ(line[1], static_cast<ICharacter*>(minion->GetComponent<EmptySlot>()));
  auto adjacent = s.adjacentTargets(700, false);
  ASSERT_EQ(adjacent.size(), 2u);
  EXPECT_EQ(adjacent[0], Slot("R3")->Character());
  EXPECT_EQ(adjacent[1], Slot("R5")->Character());
  // An unknown centre covers nobody and is logged; the hit that asked goes on.
  EXPECT_TRUE(s.adjacentTargets(4242, true).empty());
  EXPECT_EQ(Logged(engine::LogType::Error, "4242"), 1);
}

}  // namespace

namespace {

// The catalogue's pick as the board loads it: every battleground of the province's list comes up,
// the last one included.
TEST_F(BattlegroundTest, EveryBattlegroundOfTheProvinceIsPicked) {
  MapVisualLinks::GetMap = nullptr;
  holder->mapData = std::make_shared<MapDatabase>();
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
