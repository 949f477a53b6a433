// The small battle and map widgets: the timeline node's icon and scale by node kind, the gold and
// XP counters' bounds, the centre message's timed showing, the daytime label, the self-hiding
// object and the province stones counter.

#include <gtest/gtest.h>

#include "board/battle_map_widgets.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/events/records_match.h"
#include "foundation/settings/settings.h"
#include "foundation/settings/settings_profile.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"
#include "support/app_fixture.h"

namespace {

constexpr float DT = 1.0f / 60;

class WidgetsTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_widgets");
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override { CloseApp(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(DT);
  }
  engine::GameObject* Child(const char* name) { return engine::GameObject::Create(name, canvas->transform()); }
  engine::Text* Label(const char* name) { return Child(name)->AddComponent<engine::Text>(); }
  engine::GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, TheTimelineNodeShowsTheIconAndScaleOfItsKind) {
  auto* node = Child("Node")->AddComponent<ArenaTimelineNodeVisual>();
  node->_chestIcon = Child("Chest");
  node->_battleIcon = Child("Battle");
  node->_superIcon = Child("Super");
  node->_bossIcon = Child("Boss");
  node->_iconGroup = Child("Group");
  node->_text = Label("Text");
  using T = GauntletNodeType;
  struct Case {
    T type;
    engine::GameObject* icon;
    float scale;
  };
  // One node goes through all the rows, so each SetIcon must also switch off the icon the row
  // before it left on.
  for (const Case& c :
       {Case{T::CustomEliteMonster, node->_battleIcon, 0.9f}, Case{T::LootCache, node->_chestIcon, 1.25f},
        Case{T::WorldEvent_SuperElite, node->_superIcon, 0.9f},
        Case{T::WorldEvent_MonsterBoss, node->_bossIcon, 1.5f}}) {
    node->SetIcon(c.type);
    for (engine::GameObject* icon : {node->_chestIcon, node->_battleIcon, node->_superIcon, node->_bossIcon})
      EXPECT_EQ(icon->activeSelf(), icon == c.icon) << static_cast<int>(c.type) << " " << icon->name;
    EXPECT_FLOAT_EQ(node->_iconGroup->transform()->localScale().x, c.scale) << static_cast<int>(c.type);
  }
  const std::string label = node->_text->text();
  node->SetIcon(T::Village);  // hides every icon, keeps the scale and the label
  for (engine::GameObject* icon : {node->_chestIcon, node->_battleIcon, node->_superIcon, node->_bossIcon})
    EXPECT_FALSE(icon->activeSelf());
  // The 1.5 is left over from the boss row, the last one in the table; if the rows are reordered,
  // this value has to follow.
  EXPECT_FLOAT_EQ(node->_iconGroup->transform()->localScale().x, 1.5f);
  EXPECT_EQ(node->_text->text(), label);
}

TEST_F(WidgetsTest, GoldNeverGoesBelowNothingAndXPWrapsOnceThenHoldsAtItsMaximum) {
  auto* gold = Child("Gold")->AddComponent<GoldVisual>();
  gold->goldText = Label("GoldText");
  gold->SetCurrentGold(30);
  // Spending more than there is gets refused as a whole: 50 against 30 leaves 30, not zero.
  gold->SpendGold(50);
  EXPECT_EQ(gold->CurrentGold(), 30);
  // A negative gain is not refused but stops at the bottom: 30 - 45 would be -15 and becomes 0.
  gold->AddGold({}, -45, true, false);
  EXPECT_EQ(gold->CurrentGold(), 0);
  Frames(1);
  EXPECT_EQ(gold->goldText->text(), "0g");

  auto* xp = Child("XP")->AddComponent<XPVisual>();
  xp->xpText = Label("XPText");
  // Passing the maximum of 17 takes it off once: 20 becomes 3. With 40 a single wrap leaves 23,
  // still above the maximum, and the setter lets that stand; the following frames bring it down to
  // 17, and the label shows the held value.
  xp->SetCurrentXP(20);
  EXPECT_EQ(xp->CurrentXP(), 3);
  xp->SetCurrentXP(40);
  EXPECT_EQ(xp->CurrentXP(), 23);
  Frames(2);
  EXPECT_EQ(xp->CurrentXP(), 17);
  EXPECT_EQ(xp->xpText->text(), "17");
}

TEST_F(WidgetsTest, ACentreMessageWithADurationShowsEvenWhenAskedToHideAndGoesAfterIt) {
  auto* msg = Child("Message")->AddComponent<CenterMessageBattleVisual>();
  msg->_msgGroup = Child("Group");
  msg->_mainText = Label("Main");
  // The first argument asks to hide, but the duration of 2 s wins and the message is shown.
  msg->ShowCenterMessage(false, "Hold", "the line", 2);
  Frames(1);
  EXPECT_TRUE(msg->_msgGroup->activeSelf());
  EXPECT_EQ(msg->_mainText->text(), "Hold");
  // With the frame before, 126 frames or 2.1 s have passed, just over the duration.
  Frames(125);
  EXPECT_FALSE(msg->_msgGroup->activeSelf());
  // A duration of 0 sets no time limit, so the message is still up after 300 frames, or 5 s.
  msg->ShowCenterMessage(true, "Stay", "", 0);
  Frames(300);
  EXPECT_TRUE(msg->_msgGroup->activeSelf());
}

TEST_F(WidgetsTest, TheDaytimeShowsItsNameAndASelfHidingObjectCountsAgainWhenShown) {
  auto* day = Child("Day")->AddComponent<DaytimeIconVisual>();
  day->_daytimeText = Label("DayText");
  day->SetDaytime(Daytime::Twilight);
  EXPECT_EQ(day->_daytimeText->text(), "Twilight");

  engine::GameObject* go = Child("Flash");
  go->AddComponent<DisableMe>()->_disableMaxTime = 0.5f;
  // The limit of 0.5 s is 30 frames, so 40 are enough to hide the object.
  Frames(40);
  EXPECT_FALSE(go->activeSelf());
  go->SetActive(true);
  // Twenty frames are 0.33 s, under the limit only if the count began again at zero. Had the
  // earlier time been kept, the object would have vanished at once.
  Frames(20);
  EXPECT_TRUE(go->activeSelf());
}

}  // namespace

namespace stones {

// The stones counter shows the profile's five kinds when shown and whenever stones change, and
// keeps what it shows while no profile is loaded.
TEST_F(WidgetsTest, TheStonesCounterFollowsTheProfileAndKeepsItsLabelsWithoutOne) {
  SettingsProfile profile;
  profile.Stones_Arcana = 3;
  profile.Stones_Void = 7;
  profile.Stones_Shock = 9;
  // The hook is global and is about to return the address of a local profile, so the old function
  // is saved and must be put back before the test ends. Keep to EXPECT in between: a failed ASSERT
  // would return early and leave the hook pointing at a dead object.
  const auto previous = Settings::CurrentProfile.function();
  Settings::CurrentProfile = [&profile]() { return &profile; };
  engine::GameObject* go = Child("Stones");
  // The object stays inactive while the counter is added and given its labels, so that its first
  // showing, which fills them from the profile, finds them in place.
  go->SetActive(false);
  auto* stones = go->AddComponent<ProvinceStonesVisual>();
  stones->_arcanaLbl = Label("Arcana");
  stones->_elementalLbl = Label("Elemental");
  stones->_natureLbl = Label("Nature");
  stones->_lightLbl = Label("Light");
  stones->_voidLbl = Label("Void");
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(stones->_arcanaLbl->text(), "3");
  EXPECT_EQ(stones->_voidLbl->text(), "7");
  EXPECT_EQ(stones->_lightLbl->text(), "0");

  profile.Stones_Light = 4;
  EventStonesChanged changed(ComboType::Light, 4);
  // The handler runs inside Trigger, so the new label can be checked without stepping a frame.
  EventStonesChanged::Trigger(nullptr, changed);
  EXPECT_EQ(stones->_lightLbl->text(), "4");

  Settings::CurrentProfile = nullptr;
  // The hook no longer offers this profile, so a label of 5 would mean that the counter had held
  // on to the old pointer.
  profile.Stones_Light = 5;
  EventStonesChanged::Trigger(nullptr, changed);
  EXPECT_EQ(stones->_lightLbl->text(), "4");
  Settings::CurrentProfile = previous;

  // Destruction is immediate, so the counter must have stopped listening by the time the next
  // event is triggered.
  engine::DestroyImmediate(go);
  EventStonesChanged::Trigger(nullptr, changed);  // no longer heard
}

}  // namespace stones
