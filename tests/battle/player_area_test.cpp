// A side's board area: its six slots by board position and lane, the opposing side's slots, the
// slots of characters and items, and the empty-slot ids it hands out.

#include "board/player_area.h"
#include "battle_hero_support.h"
#include "board/board_slot.h"
#include "support/battle_fakes.h"

namespace {

class PlayerAreaTest : public battlehero_test::BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    own = test_support::MakeBoardArea("Bottom", AreaPosition::Bottom, ownSlots);
    foe = test_support::MakeBoardArea("Top", AreaPosition::Top, foeSlots);
    own->EnemyBoard = foe;
    foe->EnemyBoard = own;
  }

  // Slots 0-2 are the hero row, 3-5 the summon row.
  std::vector<BoardSlot*> ownSlots, foeSlots;
  PlayerArea* own = nullptr;
  PlayerArea* foe = nullptr;
};

// Each slot learns its area, its id (its board position) and its lane when the area wakes.
TEST_F(PlayerAreaTest, SlotsKnowTheirAreaIdAndLane) {
  EXPECT_TRUE(own->AllowedToControlThisPlayer());
  ASSERT_EQ(own->AllPositions().size(), 6u);
  for (int p = 0; p < 6; ++p) {
    BoardSlot* slot = own->GetSlot(p);
    EXPECT_EQ(slot, ownSlots[p]) << "position " << p;
    EXPECT_EQ(slot->Owner, own) << "position " << p;
    EXPECT_EQ(slot->ID, p) << "position " << p;
    EXPECT_EQ(slot->Lane, p % 3) << "position " << p;
  }
  EXPECT_EQ(own->GetSlot(-1), nullptr);
  EXPECT_EQ(own->GetSlot(6), nullptr);
}

// Slot lookups by position answer null outside their row; the by-lane ones clamp into it.
TEST_F(PlayerAreaTest, RowLookupsByPositionAndLane) {
  struct Case {
    const char* what;
    BoardSlot* got;
    BoardSlot* expected;
  };
  std::vector<Case> cases{
      {"hero slot 0", own->GetHeroSlot(0), ownSlots[0]},
      {"hero slot 2", own->GetHeroSlot(2), ownSlots[2]},
      {"hero slot 3", own->GetHeroSlot(3), nullptr},
      {"hero slot -1", own->GetHeroSlot(-1), nullptr},
      {"summon slot 3", own->GetSummonSlot(3), ownSlots[3]},
      {"summon slot 4", own->GetSummonSlot(4), ownSlots[4]},
      {"summon slot 5", own->GetSummonSlot(5), ownSlots[5]},
      {"summon slot 2", own->GetSummonSlot(2), nullptr},
      {"summon slot 6", own->GetSummonSlot(6), nullptr},
      {"hero lane -1", own->GetHeroByLane(-1), ownSlots[0]},
      {"hero lane 1", own->GetHeroByLane(1), ownSlots[1]},
      {"hero lane 5", own->GetHeroByLane(5), ownSlots[2]},
      {"summon lane -1", own->GetSummonByLane(-1), ownSlots[3]},
      {"summon lane 1", own->GetSummonByLane(1), ownSlots[4]},
      {"summon lane 7", own->GetSummonByLane(7), ownSlots[5]},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// The enemy's hero slot of a lane is reached from either of our rows.
TEST_F(PlayerAreaTest, EnemyLookupsMapPositionsToTheOpposingArea) {
  struct Case {
    const char* what;
    BoardSlot* got;
    BoardSlot* expected;
  };
  std::vector<Case> cases{
      {"enemy slot 4", own->GetEnemySlot(4), foeSlots[4]},
      {"enemy slot 0", own->GetEnemySlot(0), foeSlots[0]},
      {"enemy slot 6", own->GetEnemySlot(6), nullptr},
      {"enemy hero of 1", own->GetEnemyHeroSlot(1), foeSlots[1]},
      {"enemy hero of 4", own->GetEnemyHeroSlot(4), foeSlots[1]},
      {"enemy hero of 5", own->GetEnemyHeroSlot(5), foeSlots[2]},
      {"enemy hero of 6", own->GetEnemyHeroSlot(6), nullptr},
      {"enemy hero of -1", own->GetEnemyHeroSlot(-1), nullptr},
      {"back from the enemy", foe->GetEnemyHeroSlot(3), ownSlots[0]},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

  own->EnemyBoard = nullptr;
  EXPECT_EQ(own->GetEnemySlot(0), nullptr);
  EXPECT_EQ(own->GetEnemyHeroSlot(0), nullptr);
}

TEST_F(PlayerAreaTest, SummonPositionsIsAFreshCopy) {
  auto row = own->SummonPositions();
  row.erase(row.begin());
  row.push_back(nullptr);
  EXPECT_EQ((std::vector<BoardSlot*>{ownSlots[3], ownSlots[4], ownSlots[5]}), own->SummonPositions());
  EXPECT_EQ(own->GetSummonSlot(3), ownSlots[3]);
}

// The first slot in board order holding the very character or item; empty slots never match a
// missing character, and the other side's occupants are not in ours.
TEST_F(PlayerAreaTest, FindsSlotOfCharacterAndItem) {
  HeroVisual* knight = MakeHero("Knight", Asset("Knight", HeroType::Hero, 30), local);
  HeroVisual* mage = MakeHero("Mage", Asset("Mage", HeroType::Hero, 30), local);
  ownSlots[4]->SetItem(knight->gameObject());
  ownSlots[1]->SetItem(knight->gameObject());  // a stale second reference: board order decides
  foeSlots[0]->SetItem(mage->gameObject());    // the enemy's slots are not ours
  engine::GameObject* minion = engine::GameObject::Create("Minion");
  ownSlots[5]->SetItem(minion);

  EXPECT_EQ(own->GetSlot(static_cast<const ICharacter*>(knight)), ownSlots[1]);
  EXPECT_EQ(own->GetSlot(static_cast<const ICharacter*>(mage)), nullptr);
  EXPECT_EQ(own->GetSlot(static_cast<const ICharacter*>(nullptr)), nullptr);
  EXPECT_EQ(own->GetSlot(static_cast<const engine::GameObject*>(minion)), ownSlots[5]);
  EXPECT_EQ(own->GetSlot(static_cast<const engine::GameObject*>(knight->gameObject())), ownSlots[1]);
  EXPECT_EQ(own->GetSlot(static_cast<const engine::GameObject*>(mage->gameObject())), nullptr);
}

// Each side's six empty slots draw their ids from the side's own block, in board order.
TEST_F(PlayerAreaTest, EmptySlotIdsComeFromTheSidesBlock) {
  foe->SetSlotEmptyID(2);
  own->SetSlotEmptyID(3);
  for (int p = 0; p < 6; ++p) {
    EXPECT_EQ(foeSlots[p]->EmptyID(), 400000 + p) << "position " << p;
    EXPECT_EQ(ownSlots[p]->EmptyID(), 600000 + p) << "position " << p;
  }
}

}  // namespace
