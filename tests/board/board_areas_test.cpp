// The areas a hit covers, centred on a character by its id: in a line, in a row (and the plain
// area hit), adjacent with and without the centre, the whole row kind and the whole side. An area
// never crosses to the other side of the board.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board_test_support.h"
#include "foundation/characters/id_holder.h"

namespace {

using boardtest::BoardTest;

class BoardAreasTest : public BoardTest {};

TEST_F(BoardAreasTest, AreaOfEveryCentreOnBothSides) {
  struct Case {
    int centre;
    const char *line, *row, *adjacent, *adjacentWithCentre, *ofType;
  };
  const Case cases[] = {
      {0, "0 3", "0 1", "1", "1 0", "0 1 2"},       {1, "1 4", "0 1 2", "0 2", "0 2 1", "0 1 2"},
      {2, "2 5", "1 2", "1", "1 2", "0 1 2"},       {3, "3 0", "3 4", "4", "4 3", "3 4 5"},
      {4, "4 1", "3 4 5", "3 5", "3 5 4", "3 4 5"}, {5, "5 2", "4 5", "4", "4 5", "3 4 5"},
  };
  // "0 3" on side "R" reads "R0 R3".
  auto onSide = [](const std::string& side, const std::string& ids) {
    std::string out;
    for (char c : ids)
      if (c != ' ') out += (out.empty() ? "" : " ") + side + c;
    return out;
  };
  // The centre is a minion in one slot, a hero in another and the placeholder elsewhere: the area
  // depends on the slot alone.
  PlaceMinion("R4", 900);
  PlaceHero("L1");

  for (const char* side : {"L", "R"}) {
    for (const Case& c : cases) {
      const std::string name = side + std::to_string(c.centre);
      SCOPED_TRACE(name);
      engine::GameObject* centre = Slot(name)->Item();
      const int id = centre->GetComponent<IDHolder>()->UniqueID();
      ASSERT_NE(id, -1);
      EXPECT_EQ(Names(board->GetInALineTargets(id)), onSide(side, c.line));
      EXPECT_EQ(Names(board->GetInARowTargets(id)), onSide(side, c.row));
      EXPECT_EQ(Names(board->GetAOETargets(id, true)), onSide(side, c.row));
      EXPECT_EQ(Names(board->GetAOETargets(id, false)), onSide(side, c.row));
      EXPECT_EQ(Names(board->GetAdjacentTargets(id, false)), onSide(side, c.adjacent));
      EXPECT_EQ(Names(board->GetAdjacentTargets(id, true)), onSide(side, c.adjacentWithCentre));
      EXPECT_EQ(Names(board->GetAllTargetsOfType(id)), onSide(side, c.ofType));
      EXPECT_EQ(Names(board->GetAllTargets(id)), onSide(side, "0 1 2 3 4 5"));
    }
  }
}

TEST_F(BoardAreasTest, CentreOffTheBoardOrUnknown) {
  using Area = std::function<std::vector<BoardSlot*>(int)>;
  const std::pair<const char*, Area> areas[] = {
      {"line", [this](int id) { return board->GetInALineTargets(id); }},
      {"row", [this](int id) { return board->GetInARowTargets(id); }},
      {"aoe", [this](int id) { return board->GetAOETargets(id, true); }},
      {"adjacent", [this](int id) { return board->GetAdjacentTargets(id, true); }},
      {"type", [this](int id) { return board->GetAllTargetsOfType(id); }},
      {"all", [this](int id) { return board->GetAllTargets(id); }},
  };
  // A registered character that stands in no slot (a minion already taken off the board).
  engine::GameObject* stray = engine::GameObject::Create("Stray");
  stray->AddComponent<IDHolder>()->SetUniqueID(950);
  for (auto& [name, area] : areas) {
    SCOPED_TRACE(name);
    logs.clear();
    EXPECT_TRUE(area(950).empty());
    EXPECT_EQ(Logged(engine::LogType::Warning, "Didn't find board slot with Stray"), 1);
    // An id nobody holds is the caller's fault and surfaces as the registry's exception.
    EXPECT_THROW(area(4242), IDNotFoundException);
  }
}

}  // namespace
