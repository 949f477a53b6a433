// Board slots as their area sets them up: area, id and lane; occupants held and released; the
// empty-slot placeholder that stands in whenever nothing else does.

#include <vector>

#include "battle_hero_support.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_slot_buffs.h"
#include "board/board_target_location.h"
#include "board/empty_slot_character.h"
#include "board/player_area.h"

namespace {

class BoardSlotTest : public battlehero_test::BattleAppTest {
 protected:
  // The scene builds the area inactive, hangs its six slots under it, fills both rows and then
  // wakes everything at once.
  PlayerArea* MakeArea(const std::string& name, AreaPosition position, std::vector<BoardSlot*>& slots) {
    return test_support::MakeBoardArea(name, position, slots);
  }

  // A stand-in occupant carrying a character.
  static engine::GameObject* MakeOccupant(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<EmptySlot>();
    return go;
  }
};

TEST_F(BoardSlotTest, AreaNumbersItsSlots) {
  std::vector<BoardSlot*> slots;
  PlayerArea* area = MakeArea("Bottom", AreaPosition::Bottom, slots);
  struct Case {
    int id, lane;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 1}, {5, 2}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slots[i]->Owner, area);
    EXPECT_EQ(slots[i]->ID, cases[i].id);
    EXPECT_EQ(slots[i]->Lane, cases[i].lane);
    EXPECT_EQ(area->GetSlot(cases[i].id), slots[i]);
  }
  // The area finds a slot by what stands in it.
  engine::GameObject* occupant = MakeOccupant("Minion");
  slots[4]->SetItem(occupant);
  EXPECT_EQ(area->GetSlot(static_cast<const engine::GameObject*>(occupant)), slots[4]);
  EXPECT_EQ(area->GetSlot(static_cast<const ICharacter*>(slots[4]->Character())), slots[4]);
  EXPECT_EQ(area->GetSlot(static_cast<const engine::GameObject*>(slots[2]->Item())), slots[2]);
}

TEST_F(BoardSlotTest, OccupantsComeAndGoAndThePlaceholderReturns) {
  std::vector<BoardSlot*> slots;
  MakeArea("Top", AreaPosition::Top, slots);
  BoardSlot* slot = slots[3];

  // Nothing placed yet: the placeholder is made on first read, under the slot, and is the
  // character.
  engine::GameObject* empty = slot->Item();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty, slot->EmptyItem());
  EXPECT_EQ(empty->transform()->parent(), slot->gameObject()->transform());
  ASSERT_NE(empty->GetComponent<EmptySlot>(), nullptr);
  EXPECT_EQ(slot->Character(), static_cast<ICharacter*>(empty->GetComponent<EmptySlot>()));

  engine::GameObject* minion = MakeOccupant("Minion");
  slot->SetItem(minion);
  EXPECT_EQ(slot->Item(), minion);
  EXPECT_EQ(slot->Character(), static_cast<ICharacter*>(minion->GetComponent<EmptySlot>()));

  // Released: the same placeholder again, never null and never a second one.
  slot->SetItem(nullptr);
  EXPECT_EQ(slot->Item(), empty);

  // An occupant destroyed under the slot reads as gone at once.
  engine::GameObject* doomed = MakeOccupant("Doomed");
  slot->SetItem(doomed);
  engine::Destroy(doomed);
  EXPECT_EQ(slot->Item(), empty);
  EXPECT_EQ(slot->Character(), static_cast<ICharacter*>(empty->GetComponent<EmptySlot>()));

  // An occupant carrying no character answers none.
  slot->SetItem(engine::GameObject::Create("Prop"));
  EXPECT_EQ(slot->Character(), nullptr);
}

TEST_F(BoardSlotTest, PlaceholderTakesSideIdAndOwner) {
  std::vector<BoardSlot*> bottom, top;
  PlayerArea* own = MakeArea("Bottom", AreaPosition::Bottom, bottom);
  MakeArea("Top", AreaPosition::Top, top);
  own->PlayerOwner = local;
  EXPECT_EQ(bottom[0]->Item()->tag, "BottomBoard");
  EXPECT_EQ(bottom[0]->Item()->GetComponent<EmptySlot>()->Owner(), local);
  EXPECT_EQ(top[0]->Item()->tag, "TopBoard");

  // Slot 0's placeholder exists before the ids are handed out, slot 1's is made afterwards: both
  // carry the id the area gave.
  own->SetSlotEmptyID(3);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_NE(bottom[i]->EmptyID(), 0);
    EXPECT_EQ(bottom[i]->Item()->GetComponent<EmptySlot>()->ID(), bottom[i]->EmptyID());
  }
  EXPECT_NE(bottom[0]->EmptyID(), bottom[1]->EmptyID());
}

TEST_F(BoardSlotTest, StartTakesAPlacedHeroOrTheBuffs) {
  std::vector<BoardSlot*> slots;
  MakeArea("Bottom", AreaPosition::Bottom, slots);
  HeroVisual* hero = MakeHero("Knight", Asset("Knight", HeroType::Hero, 30), local);
  hero->engine::Component::gameObject()->transform()->SetParent(slots[0]->gameObject()->transform());
  auto* buffs = slots[3]->gameObject()->AddComponent<BoardSlotBuffs>();
  slots[0]->Blocked = slots[3]->Blocked = true;
  app->Step(1.0f / 60);

  EXPECT_EQ(slots[0]->Item(), hero->engine::Component::gameObject());
  EXPECT_EQ(slots[0]->Character(), static_cast<ICharacter*>(hero));
  EXPECT_EQ(slots[0]->Buffs, nullptr);
  // The placeholder is made at start even under a hero, ready for when the hero leaves.
  EXPECT_NE(slots[0]->EmptyItem(), nullptr);
  EXPECT_EQ(slots[3]->Item(), slots[3]->EmptyItem());
  EXPECT_EQ(slots[3]->Buffs, buffs);
  EXPECT_FALSE(slots[0]->Blocked);
  EXPECT_FALSE(slots[3]->Blocked);
}

TEST_F(BoardSlotTest, TemporaryHasteOverlapsAndEndsOnItsOwn) {
  auto* buffs = engine::GameObject::Create("Slot")->AddComponent<BoardSlotBuffs>();
  buffs->AddTempHastePercent(1.0f, 20);
  app->Step(0.5f);
  buffs->AddTempHastePercent(1.0f, 10);
  EXPECT_FLOAT_EQ(buffs->HastePercent, 30);
  app->Step(0.6f);
  EXPECT_FLOAT_EQ(buffs->HastePercent, 10);
  app->Step(0.6f);
  EXPECT_FLOAT_EQ(buffs->HastePercent, 0);
}

// The shared board over both sides: twelve slots, local first, and the lookups through them.
class BoardManagerTest : public BoardSlotTest {
 protected:
  void SetUp() override {
    BoardSlotTest::SetUp();
    PlayerArea* local = MakeArea("Bottom", AreaPosition::Bottom, own);
    PlayerArea* remote = MakeArea("Top", AreaPosition::Top, foe);
    board = engine::GameObject::Create("Board")->AddComponent<BoardManager>();
    board->LocalPlayer = local;
    board->RemotePlayer = remote;
    board->CollectSlots();
  }

  std::vector<BoardSlot*> own, foe;
  BoardManager* board = nullptr;
};

TEST_F(BoardManagerTest, HoldsBothSidesLocalFirst) {
  EXPECT_EQ(BoardManager::instance, board);
  std::vector<BoardSlot*> expected = own;
  expected.insert(expected.end(), foe.begin(), foe.end());
  EXPECT_EQ(board->TargetingLocations(), expected);
  // A second board leaves the first registered; the registered one clears it when it goes.
  auto* second = engine::GameObject::Create("Board2")->AddComponent<BoardManager>();
  EXPECT_EQ(BoardManager::instance, board);
  engine::DestroyImmediate(second->gameObject());
  EXPECT_EQ(BoardManager::instance, board);
  engine::DestroyImmediate(board->gameObject());
  EXPECT_EQ(BoardManager::instance, nullptr);
}

TEST_F(BoardManagerTest, FindsSlotsOfObjectsAndCharacters) {
  engine::GameObject* minion = MakeOccupant("Minion");
  minion->GetComponent<EmptySlot>()->SetID(41);
  foe[4]->SetItem(minion);
  EXPECT_EQ(board->FindWhichSlot(minion), foe[4]);
  EXPECT_EQ(board->GetItemsBoardSlot(minion), foe[4]);
  EXPECT_EQ(board->GetSlot(minion->GetComponent<EmptySlot>()), foe[4]);
  // An empty position is found through its placeholder's character like any other.
  foe[1]->SetEmptyID(57);
  EXPECT_EQ(board->GetSlot(foe[1]->Item()->GetComponent<EmptySlot>()), foe[1]);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Didn't find board slot"), 0);

  // Nothing found: FindWhichSlot stays silent, the others warn with the name or the id.
  engine::GameObject* stray = MakeOccupant("Stray");
  stray->GetComponent<EmptySlot>()->SetID(99);
  EXPECT_EQ(board->FindWhichSlot(stray), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Didn't find board slot"), 0);
  EXPECT_EQ(board->GetItemsBoardSlot(stray), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Didn't find board slot with Stray"), 1);
  EXPECT_EQ(board->GetSlot(stray->GetComponent<EmptySlot>()), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Didn't find board slot with 99"), 1);
}

TEST_F(BoardManagerTest, MarkersLeadToTheirSlotsAndResetWaitsForTheDragToEnd) {
  std::vector<engine::GameObject*> markers;
  for (BoardSlot* slot : board->TargetingLocations()) {
    auto* marker =
        engine::GameObject::Create("Marker", slot->gameObject()->transform())->AddComponent<BoardTargetLocation>();
    marker->_boardSlot = slot;
    slot->TargetLocation = marker;
    markers.push_back(marker->gameObject());
  }
  for (engine::GameObject* marker : markers) EXPECT_FALSE(marker->activeSelf());
  own[0]->Highlight(true);
  EXPECT_EQ(board->ConvertTargetLocationToEnemy(markers[9]), foe[3]);
  EXPECT_EQ(board->ConvertTargetLocationToEnemy(own[0]->gameObject()), nullptr);

  board->_activeTargetingLocations = {own[0], foe[3]};
  board->SetCardDragging(true);
  board->ResetTargetingLocations();
  EXPECT_EQ(board->_activeTargetingLocations.size(), 2u);
  EXPECT_TRUE(markers[0]->activeSelf());
  board->SetCardDragging(false);
  board->ResetTargetingLocations();
  EXPECT_TRUE(board->_activeTargetingLocations.empty());
  for (engine::GameObject* marker : markers) EXPECT_FALSE(marker->activeSelf());

  // A marker authored inactive stays shown on its first highlight.
  engine::GameObject* late = engine::GameObject::Create("LateMarker");
  late->SetActive(false);
  auto* lateMarker = late->AddComponent<BoardTargetLocation>();
  lateMarker->Highlight(true);
  EXPECT_TRUE(late->activeSelf());
}

}  // namespace
