// Board slots as their area sets them up: area, id and lane; occupants held and released; the
// empty-slot placeholder that stands in whenever nothing else does.

#include <vector>

#include "battle_hero_support.h"
#include "board/board_slot.h"
#include "board/empty_slot_character.h"
#include "board/player_area.h"

namespace {

class BoardSlotTest : public battlehero_test::BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    BoardSlot::InstallAreaLinks();
  }

  void TearDown() override {
    PlayerAreaLinks::Reset();
    BattleAppTest::TearDown();
  }

  // The scene builds the area inactive, hangs its six slots under it, fills both rows and then
  // wakes everything at once.
  PlayerArea* MakeArea(const std::string& name, AreaPosition position, std::vector<BoardSlot*>& slots) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    auto* area = go->AddComponent<PlayerArea>();
    area->owner = position;
    for (int i = 0; i < 6; ++i) {
      engine::GameObject* slotGo = engine::GameObject::Create(name + "Slot" + std::to_string(i), go->transform());
      slots.push_back(slotGo->AddComponent<BoardSlot>());
    }
    for (int i = 0; i < 3; ++i) {
      area->_heroPositions.push_back(slots[i]);
      area->_summonPositions.push_back(slots[i + 3]);
    }
    go->SetActive(true);
    return area;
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

}  // namespace
