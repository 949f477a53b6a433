// Where a card may be cast: the slots its targeting flags name from the caster's lane, with
// blocked, stealthed and remote empty slots refused, the lob flying over a blocker, long sight
// reaching a whole side, and the markers lit for the player's offers only.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board_test_support.h"
#include "engine/physics/physics.h"
#include "foundation/assets/card_asset.h"
#include "foundation/presentation/global_settings.h"

namespace {

using boardtest::BoardTest;
using BT = BoardTargeting;

constexpr int F(BT f) { return static_cast<int>(f); }

class BoardTargetingTest : public BoardTest {
 protected:
  // The standard board: heroes in every hero slot of both sides, minions in the remote summon
  // row, the local summon row empty (its placeholders stand there).
  void SetUp() override {
    BoardTest::SetUp();
    BattleRunHooks::Install(run);
    for (const char* s : {"L0", "L1", "L2", "R0", "R1", "R2"}) heroes[s] = PlaceHero(s);
    int id = 800;
    for (const char* s : {"R3", "R4", "R5"}) PlaceMinion(s, id++);
  }

  static std::shared_ptr<CardAsset> Card(int flags, RangeType range = RangeType::Ranged, bool lob = false) {
    auto card = std::make_shared<CardAsset>();
    card->TargetBoardSlots = flags;
    card->rangeType = range;
    card->Lob = lob;
    return card;
  }

  // The registry field whose picture the slot's marker shows; "" when it shows none.
  std::string IconOf(const std::string& slot) const {
    BoardTargetLocation* marker = Slot(slot)->TargetLocation;
    if (!marker->IconShown()) return "";
    for (const char* field : {"BoardSlotIcon_Block", "BoardSlotIcon_Stealth"})
      if (marker->_slotIcon->sprite() == GlobalSettings::Instance()->Sprite(field)) return field;
    return marker->_slotIcon->sprite();
  }

  std::map<std::string, HeroVisual*> heroes;
  std::shared_ptr<battlehero_test::StagedRun> run = std::make_shared<battlehero_test::StagedRun>();
};

TEST_F(BoardTargetingTest, OffersByFlagsFromEachCasterPosition) {
  struct Case {
    const char* name;
    const char* caster;  // the caster's hero slot
    int flags;
    RangeType range;
    bool lob;
    const char* blocked;    // a hero slot marked Blocked, or ""
    const char* stealthed;  // a hero slot whose hero is stealthed, or ""
    const char* emptied;    // a slot whose occupant is taken away, or ""
    bool longSight;
    bool tutorial;
    const char* offered;
    const char* icon;  // "R1:BoardSlotIcon_Block", or "" for no icon anywhere
  };
  const RangeType R = RangeType::Ranged, M = RangeType::Melee, S = RangeType::Self;
  // clang-format off
  const Case cases[] = {
      // Single own-side flags, by the caster's lane; no wrap-around at the edges.
      {"left of lane 0 is no slot", "L0", F(BT::AllyHeroLeft) | F(BT::AllySummonLeft), R, false, "", "", "", false, false, "", ""},
      {"front summon of lane 0", "L0", F(BT::AllySummonFront), R, false, "", "", "", false, false, "L3", ""},
      {"right of lane 2 is no slot", "L2", F(BT::AllyHeroRight) | F(BT::AllySummonRight), R, false, "", "", "", false, false, "", ""},
      {"own row in flag order", "L1", F(BT::HeroSelf) | F(BT::AllyHeroLeft) | F(BT::AllyHeroRight) | F(BT::AllySummonLeft) | F(BT::AllySummonFront) | F(BT::AllySummonRight), R, false, "", "", "", false, false, "L3 L4 L5 L0 L1 L2", ""},
      {"own slot blocked is still offered", "L1", F(BT::HeroSelf), R, false, "L1", "", "", false, false, "L1", ""},
      // Single enemy-side flags: lane l faces lane l.
      {"enemy front of lane 2", "L2", F(BT::EnemyHeroFront), R, false, "", "", "", false, false, "R2", ""},
      {"enemy sides of lane 0", "L0", F(BT::EnemyHeroLeft) | F(BT::EnemyHeroRight), R, false, "", "", "", false, false, "R1", ""},
      {"enemy summons then hero", "L1", F(BT::EnemySummonLeft) | F(BT::EnemySummonFront) | F(BT::EnemySummonRight) | F(BT::EnemyHeroFront), R, false, "", "", "", false, false, "R3 R4 R5 R1", ""},
      // Blocking: only the other side's hero slots, and the lob flies over.
      {"blocked without lob", "L1", F(BT::EnemyHeroFront), M, false, "R1", "", "", false, false, "", "R1:BoardSlotIcon_Block"},
      {"blocked with lob", "L1", F(BT::EnemyHeroFront), R, true, "R1", "", "", false, false, "R1", ""},
      {"summon in front of a blocked hero", "L1", F(BT::EnemySummonFront) | F(BT::EnemyHeroFront), M, false, "R1", "", "", false, false, "R4", "R1:BoardSlotIcon_Block"},
      {"all enemy heroes, one blocked", "L0", F(BT::AllEnemyHeros), R, false, "R1", "", "", false, false, "R0 R2", "R1:BoardSlotIcon_Block"},
      {"all enemy heroes, lob", "L0", F(BT::AllEnemyHeros), R, true, "R1", "", "", false, false, "R0 R1 R2", ""},
      // Stealth: the player cannot pick a stealthed enemy hero; the remote side can.
      {"stealthed enemy hero", "L0", F(BT::EnemyHeroFront) | F(BT::EnemyHeroRight), R, false, "", "R0", "", false, false, "R1", "R0:BoardSlotIcon_Stealth"},
      {"remote caster at stealthed hero", "R1", F(BT::EnemyHeroFront), R, false, "", "L1", "", false, false, "L1", ""},
      {"stealth on own side does not matter", "L0", F(BT::AllyHeroRight), R, false, "", "L1", "", false, false, "L1", ""},
      // Empty slots: the remote side's never, the local side's to either caster.
      {"remote empty slot", "L1", F(BT::EnemySummonFront) | F(BT::EnemySummonLeft), R, false, "", "", "R4", false, false, "R3", ""},
      {"remote caster at own empty slot", "R1", F(BT::AllySummonFront), R, false, "", "", "R4", false, false, "", ""},
      {"remote caster at local empty slot", "R1", F(BT::EnemySummonFront), R, false, "", "", "", false, false, "L4", ""},
      {"tutorial offers no empty slot", "L1", F(BT::AllySummonFront) | F(BT::HeroSelf), R, false, "", "", "", false, true, "L1", ""},
      // All-slots flags of a side set aside that side's single flags.
      {"all ally heroes beat single flags", "L1", F(BT::AllAllyHeros) | F(BT::AllySummonFront), R, false, "", "", "", false, false, "L0 L1 L2", ""},
      {"all ally heroes and summons", "L1", F(BT::AllAllyHeros) | F(BT::AllAllySummons), R, false, "", "", "", false, false, "L0 L1 L2 L3 L4 L5", ""},
      {"all enemy heroes beat single flags", "L1", F(BT::AllEnemyHeros) | F(BT::EnemySummonFront), R, false, "", "", "", false, false, "R0 R1 R2", ""},
      {"all enemy summons", "L1", F(BT::AllEnemySummons), R, false, "", "", "", false, false, "R3 R4 R5", ""},
      {"both boards", "L1", F(BT::HeroSelf) | F(BT::EnemyHeroFront), R, false, "", "", "", false, false, "L1 R1", ""},
      // Long sight reaches a whole side for the listed range kinds, without lob.
      {"long sight melee", "L0", F(BT::EnemyHeroFront), M, false, "", "", "", true, false, "R0 R1 R2 R3 R4 R5", ""},
      {"long sight ignores lob at a block", "L0", F(BT::EnemyHeroFront), M, true, "R1", "", "", true, false, "R0 R2 R3 R4 R5", "R1:BoardSlotIcon_Block"},
      {"long sight prefers the enemy side", "L0", F(BT::HeroSelf) | F(BT::EnemyHeroFront), R, false, "", "", "", true, false, "R0 R1 R2 R3 R4 R5", ""},
      {"long sight on own side", "L0", F(BT::AllySummonFront), RangeType::RangedAlly, false, "", "", "", true, false, "L0 L1 L2 L3 L4 L5", ""},
      {"long sight not for self cards", "L0", F(BT::EnemyHeroFront), S, false, "", "", "", true, false, "R0", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run->tutorial = c.tutorial;
    if (*c.blocked) Slot(c.blocked)->Blocked = true;
    if (*c.stealthed) heroes[c.stealthed]->Effects()->Set(HeroEffects::Stealthed);
    engine::GameObject* away = nullptr;
    if (*c.emptied) {
      away = Slot(c.emptied)->Item();
      Slot(c.emptied)->SetItem(nullptr);
    }
    HeroVisual* caster = heroes[c.caster];
    if (c.longSight) caster->Effects()->Set(HeroEffects::ZorasLongsight);

    auto card = Card(c.flags, c.range, c.lob);
    std::vector<BoardSlot*> offered = board->CreateTargetingLocations(caster, card.get(), false, true);
    EXPECT_EQ(Names(offered), c.offered);
    EXPECT_EQ(Names(board->_activeTargetingLocations), c.offered);
    std::string icons;
    for (BoardSlot* s : board->TargetingLocations())
      if (!IconOf(Name(s)).empty()) icons += (icons.empty() ? "" : " ") + Name(s) + ":" + IconOf(Name(s));
    EXPECT_EQ(icons, c.icon);

    // Back to the standard board for the next case.
    for (BoardSlot* s : board->TargetingLocations()) {
      s->Blocked = false;
      s->TargetLocation->ClearIcon();
    }
    board->ResetTargetingLocations();
    if (*c.stealthed) heroes[c.stealthed]->Effects()->Unset(HeroEffects::Stealthed);
    if (c.longSight) caster->Effects()->Unset(HeroEffects::ZorasLongsight);
    if (away) Slot(c.emptied)->SetItem(away);
  }
}

TEST_F(BoardTargetingTest, OffersAddUpAndLightOnlyThePlayersMarkers) {
  auto front = Card(F(BT::EnemyHeroFront));
  auto summon = Card(F(BT::AllySummonFront) | F(BT::HeroSelf));

  // The player's offer shows each offered slot's marker; a second offer adds to the first and
  // holds each slot once.
  board->CreateTargetingLocations(heroes["L1"], front.get(), false, true);
  auto both = board->CreateTargetingLocations(heroes["L1"], summon.get(), false, true);
  EXPECT_EQ(Names(both), "R1 L4 L1");
  EXPECT_EQ(Names(board->CreateTargetingLocations(heroes["L1"], front.get(), false, true)), "R1 L4 L1");
  EXPECT_EQ(Marked(), "L1 L4 R1");

  // A held drag keeps the offer; its end clears the markers and the list.
  board->SetCardDragging(true);
  board->ResetTargetingLocations();
  EXPECT_EQ(Marked(), "L1 L4 R1");
  board->SetCardDragging(false);
  board->ResetTargetingLocations();
  EXPECT_EQ(Marked(), "");
  EXPECT_TRUE(board->_activeTargetingLocations.empty());

  // Without overlays, or for the AI's side, slots are offered but no marker lights.
  EXPECT_EQ(Names(board->CreateTargetingLocations(heroes["L1"], front.get(), false, false)), "R1");
  board->ResetTargetingLocations();
  EXPECT_EQ(Names(board->CreateTargetingLocations(heroes["R1"], front.get(), false, true)), "L1");
  EXPECT_EQ(Marked(), "");
  board->ResetTargetingLocations();

  // The flags decide, not the half of the board: a networked side lights nothing, a side
  // flagged neither AI nor remote lights its markers wherever it plays.
  local->IsRemote = true;
  board->CreateTargetingLocations(heroes["L1"], front.get(), false, true);
  EXPECT_EQ(Marked(), "");
  board->ResetTargetingLocations();
  local->IsRemote = false;
  enemy->IsAI = false;
  board->CreateTargetingLocations(heroes["R1"], front.get(), false, true);
  EXPECT_EQ(Marked(), "L1");
}

// The AI only asks: it gets the slots an offer would add, and the board is left as it was,
// whatever the player has on offer at the time.
TEST_F(BoardTargetingTest, AskingGivesTheOfferedSlotsAndChangesNothing) {
  struct Case {
    const char* name;
    const char* caster;
    int flags;
    bool lob;
    const char* blocked;
    const char* stealthed;
    const char* emptied;
    bool longSight;
    bool tutorial;
    const char* offered;
  };
  const Case cases[] = {
      {"own row in flag order", "L1", F(BT::HeroSelf) | F(BT::AllyHeroLeft) | F(BT::AllySummonFront), false, "", "", "",
       false, false, "L4 L0 L1"},
      {"blocked without lob", "L1", F(BT::EnemySummonFront) | F(BT::EnemyHeroFront), false, "R1", "", "", false, false,
       "R4"},
      {"blocked with lob", "L0", F(BT::AllEnemyHeros), true, "R1", "", "", false, false, "R0 R1 R2"},
      {"stealthed enemy hero", "L0", F(BT::EnemyHeroFront) | F(BT::EnemyHeroRight), false, "", "R0", "", false, false,
       "R1"},
      {"remote caster at stealthed hero", "R1", F(BT::EnemyHeroFront), false, "", "L1", "", false, false, "L1"},
      {"remote empty slot", "L1", F(BT::EnemySummonFront) | F(BT::EnemySummonLeft), false, "", "", "R4", false, false,
       "R3"},
      {"tutorial offers no empty slot", "L1", F(BT::AllySummonFront) | F(BT::HeroSelf), false, "", "", "", false, true,
       "L1"},
      {"long sight stops at a block", "L0", F(BT::EnemyHeroFront), true, "R1", "", "", true, false, "R0 R2 R3 R4 R5"},
  };
  auto prior = Card(F(BT::EnemyHeroFront) | F(BT::EnemyHeroLeft));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run->tutorial = c.tutorial;
    if (*c.blocked) Slot(c.blocked)->Blocked = true;
    if (*c.stealthed) heroes[c.stealthed]->Effects()->Set(HeroEffects::Stealthed);
    engine::GameObject* away = nullptr;
    if (*c.emptied) {
      away = Slot(c.emptied)->Item();
      Slot(c.emptied)->SetItem(nullptr);
    }
    HeroVisual* caster = heroes[c.caster];
    if (c.longSight) caster->Effects()->Set(HeroEffects::ZorasLongsight);
    auto card = Card(c.flags, RangeType::Melee, c.lob);

    // The player's own offer stands while the AI asks.
    board->CreateTargetingLocations(heroes["L2"], prior.get(), false, true);
    const std::string offer = Names(board->_activeTargetingLocations), marked = Marked();
    std::string icons;
    for (BoardSlot* s : board->TargetingLocations()) icons += IconOf(Name(s)) + ";";

    EXPECT_EQ(Names(board->TargetingLocationsFor(caster, card.get())), c.offered);
    EXPECT_EQ(Names(board->_activeTargetingLocations), offer);
    EXPECT_EQ(Marked(), marked);
    std::string after;
    for (BoardSlot* s : board->TargetingLocations()) after += IconOf(Name(s)) + ";";
    EXPECT_EQ(after, icons);

    // An offer of the same card from a clear board names the same slots.
    board->ResetTargetingLocations();
    EXPECT_EQ(Names(board->CreateTargetingLocations(caster, card.get(), false, true)), c.offered);

    for (BoardSlot* s : board->TargetingLocations()) {
      s->Blocked = false;
      s->TargetLocation->ClearIcon();
    }
    board->ResetTargetingLocations();
    if (*c.stealthed) heroes[c.stealthed]->Effects()->Unset(HeroEffects::Stealthed);
    if (c.longSight) caster->Effects()->Unset(HeroEffects::ZorasLongsight);
    if (away) Slot(c.emptied)->SetItem(away);
  }

  // Without a card or a caster in a slot there is nothing to ask about, logged as an offer is.
  HeroVisual* benched = MakeHero("Benched", Asset("Benched", HeroType::Hero, 30), local);
  EXPECT_TRUE(board->TargetingLocationsFor(benched, prior.get()).empty());
  EXPECT_EQ(Logged(engine::LogType::Error, "castingSlot is null! Benched"), 1);
  EXPECT_TRUE(board->TargetingLocationsFor(heroes["L0"], nullptr).empty());
}

TEST_F(BoardTargetingTest, CasterOffTheBoardOrWithoutCardGetsNothing) {
  HeroVisual* benched = MakeHero("Benched", Asset("Benched", HeroType::Hero, 30), local);
  auto card = Card(F(BT::EnemyHeroFront) | F(BT::HeroSelf));
  EXPECT_TRUE(board->CreateTargetingLocations(benched, card.get(), false, true).empty());
  EXPECT_EQ(Logged(engine::LogType::Error, "castingSlot is null! Benched"), 1);
  // A hero of one side standing in the other side's slot is not at home there.
  Slot("R0")->SetItem(benched->engine::Component::gameObject());
  EXPECT_TRUE(board->CreateTargetingLocations(benched, card.get(), false, true).empty());
  EXPECT_EQ(Logged(engine::LogType::Error, "castingSlot is null! Benched"), 2);

  EXPECT_TRUE(board->CreateTargetingLocations(heroes["L0"], nullptr, false, true).empty());
  EXPECT_TRUE(board->CreateTargetingLocations(nullptr, card.get(), false, true).empty());
  EXPECT_TRUE(board->_activeTargetingLocations.empty());
  board->ActivateTargetingLocation(nullptr, heroes["L0"], false, true, false);
  EXPECT_TRUE(board->_activeTargetingLocations.empty());
}

TEST_F(BoardTargetingTest, MarkerTurnsIntoItsSlot) {
  for (BoardSlot* s : board->TargetingLocations()) {
    SCOPED_TRACE(Name(s));
    EXPECT_EQ(s->TargetLocation->GetTarget(local, nullptr), s);
    EXPECT_EQ(board->ConvertTargetLocationToEnemy(s->TargetLocation->gameObject()), s);
    EXPECT_NE(s->TargetLocation->gameObject()->tag.find("TargetingLocation"), std::string::npos);
  }
  EXPECT_EQ(board->ConvertTargetLocationToEnemy(Slot("L0")->gameObject()), nullptr);

  // The drag input's ray finds an offered marker and turns it into its slot; a marker that is
  // not offered is not there to be hit.
  Slot("R2")->transform()->SetLocalPosition({5, 0, 0});
  Slot("R1")->transform()->SetLocalPosition({5, 0, 3});
  const engine::Ray ray({5, 0, -10}, {0, 0, 1});
  EXPECT_FALSE(engine::Physics::Raycast(ray));
  auto card = Card(F(BT::EnemyHeroFront));
  board->CreateTargetingLocations(heroes["L2"], card.get(), false, true);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(ray, hit));
  EXPECT_EQ(board->ConvertTargetLocationToEnemy(hit.gameObject()), Slot("R2"));
}

}  // namespace
