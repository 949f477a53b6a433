// The deck group: the decks of the three lanes, found by hero or index, and the artifacts they
// carry. The fourth deck reference is never part of the group.

#include "lineup_support.h"

namespace lineup_test {
namespace {

class LineupDecksTest : public LineupTest {};

TEST_F(LineupDecksTest, FindsDeckByOwnerAndIndexWithinTheGroup) {
  HeroVisual* knight = Loaded("Knight", "g-knight");
  HeroVisual* mage = Loaded("Mage", "g-mage");
  HeroVisual* rogue = Loaded("Rogue", "g-rogue");
  HeroVisual* spare = Loaded("Spare", "g-spare");
  a->_owner = mage;
  b->_owner = knight;
  c->_owner = mage;  // a second deck of the same hero is never the answer
  d->_owner = spare;
  MakeSide(knight, mage, rogue);

  EXPECT_EQ((std::vector<HeroDeck*>{a, b, c}), decks->List());
  EXPECT_EQ(decks->Get(mage), a);
  EXPECT_EQ(decks->Get(knight), b);
  EXPECT_EQ(decks->Get(rogue), nullptr);
  EXPECT_EQ(decks->Get(spare), nullptr);

  struct Case {
    int index;
    HeroDeck* expected;
  };
  for (const Case& k : std::vector<Case>{{0, a}, {1, b}, {2, c}, {3, nullptr}, {-1, nullptr}})
    EXPECT_EQ(decks->Get(k.index), k.expected) << "index " << k.index;
}

// The group is taken when the component wakes; later changes of the references do not move it.
TEST_F(LineupDecksTest, GroupIsFixedWhenCreated) {
  MakeSide(nullptr, nullptr, nullptr);
  decks->deckB = d;
  EXPECT_EQ(decks->Get(1), b);
}

TEST_F(LineupDecksTest, ArtifactsCountOnTheThreeLaneDecksOnly) {
  auto charm = Artifact("Charm", "a-charm");
  auto charm2 = Artifact("Charm", "a-charm");
  auto ring = Artifact("Ring", "a-ring");
  auto crown = Artifact("Crown", "a-crown");
  a->AddArtifact(ring);
  for (auto& art : {charm, ring, charm2}) b->AddArtifact(art);
  c->AddArtifact(charm);
  d->AddArtifact(crown);
  d->AddArtifact(charm);
  MakeSide(nullptr, nullptr, nullptr);

  EXPECT_TRUE(decks->HasArtifact("Charm"));
  EXPECT_TRUE(decks->HasArtifact(ring));
  EXPECT_FALSE(decks->HasArtifact("Crown"));
  EXPECT_FALSE(decks->HasArtifact(crown));
  EXPECT_FALSE(decks->HasArtifact("charm"));
  EXPECT_TRUE(decks->HasArtifact(Artifact("Other name", "a-ring")));  // the asset is matched by its ID

  auto all = decks->GetAll("Charm");
  EXPECT_EQ((std::vector<std::shared_ptr<ArtifactAsset>>{charm, charm2, charm}), all);
  EXPECT_TRUE(decks->GetAll("Crown").empty());
}

}  // namespace
}  // namespace lineup_test
