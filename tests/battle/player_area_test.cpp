// A side's board area: its six slots by board position and lane, the opposing side's slots, the
// slots of characters and items, and the empty-slot ids it hands out.

#include <array>

#include "battle_hero_support.h"
#include "board/player_area.h"

namespace {

// A board slot as the area sees it: what it was told and what it holds.
struct SlotStub {
  PlayerArea* owner = nullptr;
  int id = -1;
  int lane = -1;
  ICharacter* character = nullptr;
  engine::GameObject* item = nullptr;
  int emptyID = -1;
};

SlotStub* Stub(BoardSlot* s) { return reinterpret_cast<SlotStub*>(s); }
BoardSlot* Slot(SlotStub& s) { return reinterpret_cast<BoardSlot*>(&s); }

class PlayerAreaTest : public battlehero_test::BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    PlayerAreaLinks::SetUpSlot = [](BoardSlot* s, PlayerArea* owner, int id, int lane) {
      Stub(s)->owner = owner;
      Stub(s)->id = id;
      Stub(s)->lane = lane;
    };
    PlayerAreaLinks::Character = [](BoardSlot* s) { return Stub(s)->character; };
    PlayerAreaLinks::Item = [](BoardSlot* s) { return Stub(s)->item; };
    PlayerAreaLinks::SetEmptyID = [](BoardSlot* s, int id) { Stub(s)->emptyID = id; };
    own = MakeArea("Bottom", ownSlots);
    foe = MakeArea("Top", foeSlots);
    own->EnemyBoard = foe;
    foe->EnemyBoard = own;
  }

  void TearDown() override {
    PlayerAreaLinks::Reset();
    BattleAppTest::TearDown();
  }

  // The scene fills the two rows before the area wakes; slots 0-2 are the hero row, 3-5 the
  // summon row.
  static PlayerArea* MakeArea(const std::string& name, std::array<SlotStub, 6>& slots) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    auto* area = go->AddComponent<PlayerArea>();
    for (int i = 0; i < 3; ++i) {
      area->_heroPositions.push_back(Slot(slots[i]));
      area->_summonPositions.push_back(Slot(slots[i + 3]));
    }
    go->SetActive(true);
    return area;
  }

  std::array<SlotStub, 6> ownSlots, foeSlots;
  PlayerArea* own = nullptr;
  PlayerArea* foe = nullptr;
};

// Each slot learns its area, its id (its board position) and its lane when the area wakes.
TEST_F(PlayerAreaTest, SlotsKnowTheirAreaIdAndLane) {
  EXPECT_TRUE(own->AllowedToControlThisPlayer());
  ASSERT_EQ(own->AllPositions().size(), 6u);
  for (int p = 0; p < 6; ++p) {
    BoardSlot* slot = own->GetSlot(p);
    EXPECT_EQ(slot, Slot(ownSlots[p])) << "position " << p;
    EXPECT_EQ(Stub(slot)->owner, own) << "position " << p;
    EXPECT_EQ(Stub(slot)->id, p) << "position " << p;
    EXPECT_EQ(Stub(slot)->lane, p % 3) << "position " << p;
  }
  EXPECT_EQ(own->GetSlot(-1), nullptr);
  EXPECT_EQ(own->GetSlot(6), nullptr);
}

// Slot lookups by position answer null outside their row; the by-lane ones clamp into it.
TEST_F(PlayerAreaTest, RowLookupsByPositionAndLane) {
  struct Case { const char* what; BoardSlot* got; SlotStub* expected; };
  std::vector<Case> cases{
      {"hero slot 0", own->GetHeroSlot(0), &ownSlots[0]},
      {"hero slot 2", own->GetHeroSlot(2), &ownSlots[2]},
      {"hero slot 3", own->GetHeroSlot(3), nullptr},
      {"hero slot -1", own->GetHeroSlot(-1), nullptr},
      {"summon slot 3", own->GetSummonSlot(3), &ownSlots[3]},
      {"summon slot 4", own->GetSummonSlot(4), &ownSlots[4]},
      {"summon slot 5", own->GetSummonSlot(5), &ownSlots[5]},
      {"summon slot 2", own->GetSummonSlot(2), nullptr},
      {"summon slot 6", own->GetSummonSlot(6), nullptr},
      {"hero lane -1", own->GetHeroByLane(-1), &ownSlots[0]},
      {"hero lane 1", own->GetHeroByLane(1), &ownSlots[1]},
      {"hero lane 5", own->GetHeroByLane(5), &ownSlots[2]},
      {"summon lane -1", own->GetSummonByLane(-1), &ownSlots[3]},
      {"summon lane 1", own->GetSummonByLane(1), &ownSlots[4]},
      {"summon lane 7", own->GetSummonByLane(7), &ownSlots[5]},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected ? Slot(*c.expected) : nullptr) << c.what;
}

// The enemy's hero slot of a lane is reached from either of our rows.
TEST_F(PlayerAreaTest, EnemyLookupsMapPositionsToTheOpposingArea) {
  struct Case { const char* what; BoardSlot* got; SlotStub* expected; };
  std::vector<Case> cases{
      {"enemy slot 4", own->GetEnemySlot(4), &foeSlots[4]},
      {"enemy slot 0", own->GetEnemySlot(0), &foeSlots[0]},
      {"enemy slot 6", own->GetEnemySlot(6), nullptr},
      {"enemy hero of 1", own->GetEnemyHeroSlot(1), &foeSlots[1]},
      {"enemy hero of 4", own->GetEnemyHeroSlot(4), &foeSlots[1]},
      {"enemy hero of 5", own->GetEnemyHeroSlot(5), &foeSlots[2]},
      {"enemy hero of 6", own->GetEnemyHeroSlot(6), nullptr},
      {"enemy hero of -1", own->GetEnemyHeroSlot(-1), nullptr},
      {"back from the enemy", foe->GetEnemyHeroSlot(3), &ownSlots[0]},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected ? Slot(*c.expected) : nullptr) << c.what;

  own->EnemyBoard = nullptr;
  EXPECT_EQ(own->GetEnemySlot(0), nullptr);
  EXPECT_EQ(own->GetEnemyHeroSlot(0), nullptr);
}

TEST_F(PlayerAreaTest, SummonPositionsIsAFreshCopy) {
  auto row = own->SummonPositions();
  row.erase(row.begin());
  row.push_back(nullptr);
  EXPECT_EQ((std::vector<BoardSlot*>{Slot(ownSlots[3]), Slot(ownSlots[4]), Slot(ownSlots[5])}), own->SummonPositions());
  EXPECT_EQ(own->GetSummonSlot(3), Slot(ownSlots[3]));
}

// The first slot in board order holding the very character or item; empty slots never match a
// missing character.
TEST_F(PlayerAreaTest, FindsSlotOfCharacterAndItem) {
  HeroVisual* knight = MakeHero("Knight", Asset("Knight", HeroType::Hero, 30), local);
  HeroVisual* mage = MakeHero("Mage", Asset("Mage", HeroType::Hero, 30), local);
  ownSlots[4].character = knight;
  ownSlots[1].character = knight;  // a stale second reference: board order decides
  foeSlots[0].character = mage;    // the enemy's slots are not ours
  engine::GameObject* minion = engine::GameObject::Create("Minion");
  for (int p = 0; p < 6; ++p) ownSlots[p].item = engine::GameObject::Create("Empty" + std::to_string(p));
  ownSlots[5].item = minion;

  EXPECT_EQ(own->GetSlot(static_cast<const ICharacter*>(knight)), Slot(ownSlots[1]));
  EXPECT_EQ(own->GetSlot(static_cast<const ICharacter*>(mage)), nullptr);
  EXPECT_EQ(own->GetSlot(static_cast<const ICharacter*>(nullptr)), nullptr);
  EXPECT_EQ(own->GetSlot(static_cast<const engine::GameObject*>(minion)), Slot(ownSlots[5]));
  EXPECT_EQ(own->GetSlot(static_cast<const engine::GameObject*>(knight->gameObject())), nullptr);
}

// Each side's six empty slots draw their ids from the side's own block, in board order.
TEST_F(PlayerAreaTest, EmptySlotIdsComeFromTheSidesBlock) {
  foe->SetSlotEmptyID(2);
  own->SetSlotEmptyID(3);
  for (int p = 0; p < 6; ++p) {
    EXPECT_EQ(foeSlots[p].emptyID, 400000 + p) << "position " << p;
    EXPECT_EQ(ownSlots[p].emptyID, 600000 + p) << "position " << p;
  }
}

}  // namespace
