// The map's node markers in a real run as the nodes change: the squad's node shows "you are
// here" and the marker follows the squad; a node with a quest to turn in shows the small
// question mark, a node with a world event's quest the event's icon; a quest gone takes its
// marker with it. A shown marker pulses, and its box, shown while the pointer rests on it, can be
// read at 1280 x 720.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/quests/quest_asset.h"
#include "campaign/world_map_support.h"
#include "engine/core/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/localization/localizer.h"
#include "spells/game_fx_manager.h"
#include "ui/map/world_event_icon.h"

namespace world_event_icon_test {
namespace {

class WorldEventIconTest : public world_map_support::ShotRunSceneFixture {
 protected:
  UIGauntletWorldEventIcon* MarkerOf(UIGauntletNode* n) const {
    for (const UIGauntletMapView::Tile& t : run.view->Tiles())
      if (t.node.get() == n) return t.marker;
    return nullptr;
  }
  static bool Shown(UIGauntletWorldEventIcon* m) { return m && m->gameObject()->activeInHierarchy(); }
  std::vector<UIGauntletWorldEventIcon*> ShownMarkers() const {
    std::vector<UIGauntletWorldEventIcon*> out;
    for (const UIGauntletMapView::Tile& t : run.view->Tiles())
      if (Shown(t.marker)) out.push_back(t.marker);
    return out;
  }
};

TEST_F(WorldEventIconTest, TheMarkersFollowTheSquadAndTheNodesQuests) {
  StartInVaviru();  // the player has closed the welcome banner, which stands over the map
  Frames(40);
  UIGauntletNode* start = Current();
  ASSERT_EQ(ShownMarkers(), std::vector<UIGauntletWorldEventIcon*>{MarkerOf(start)})
      << "one marker, on the squad's node";
  EXPECT_EQ(MarkerOf(start)->IconType, MapIconType::Here);
  EXPECT_EQ(MarkerOf(start)->_eventText->text(), Localizer::Get("WorldEventIcon_YouAreHere"));
  EXPECT_TRUE(MarkerOf(start)->Pulsing());

  // One neighbour gets a quest to turn in, another a world event's quest.
  const auto trial = engine::Resources::Load<QuestAsset>("Quests/Cleric's Trial");
  const auto assault = engine::Resources::Load<QuestAsset>("Quests/Shard Assault");
  ASSERT_TRUE(trial && assault);
  // The event's marker is the lowest reachable neighbour, so its box opens over the map rather than
  // under the menu bar when the squad starts on the province's top row.
  UIGauntletNode* eventNode = nullptr;
  for (UIGauntletNode* n : Current()->NeighborNodes())
    if (Reachable([&](UIGauntletNode* m) { return m == n; }) &&
        (!eventNode || n->transform()->position().y < eventNode->transform()->position().y))
      eventNode = n;
  ASSERT_TRUE(eventNode);
  UIGauntletNode* questNode = Reachable([&](UIGauntletNode* n) { return n != eventNode; });
  ASSERT_TRUE(questNode);
  questNode->SetQuest(trial);
  questNode->ToggleQuestionGeo(true);
  eventNode->SetQuest(assault);
  Frames(30);  // the markers' first pulse is over
  const struct {
    UIGauntletNode* node;
    MapIconType type;
    float scale;
    std::string sprite, title;
  } rows[] = {
      {questNode, MapIconType::QuestTurnIn, UIGauntletWorldEventIcon::QUEST_ICON_SCALE,
       GameFXManager::IconOf({&GameFXManager::GauntletNodeIcon_Question, "GauntletNodeIcon_Question"}),
       trial->Localized_Name()},
      {eventNode, MapIconType::WorldEvent, 1.0f,
       GameFXManager::IconOf(GameFXManager::WorldEventMapIconField(assault->OriginalType())),
       assault->Localized_Name()},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.title);
    UIGauntletWorldEventIcon* m = MarkerOf(r.node);
    ASSERT_TRUE(Shown(m));
    EXPECT_EQ(m->IconType, r.type);
    EXPECT_EQ(m->Quest, r.type == MapIconType::QuestTurnIn ? trial : assault);
    EXPECT_FLOAT_EQ(m->_iconGrp->transform()->localScale().x, r.scale);
    EXPECT_EQ(m->_iconImg->sprite(), r.sprite);
    EXPECT_EQ(m->_eventText->text(), r.title);
  }
  EXPECT_EQ(ShownMarkers().size(), 3u);

  // The pointer resting on the event's marker shows its box.
  UIGauntletWorldEventIcon* event = MarkerOf(eventNode);
  HoverUI(event->gameObject());
  EXPECT_TRUE(event->_infoGroup->activeSelf());
  Frames(2);
  KeepShot("map_event_icons_1280x720");
  EXPECT_EQ(test_support::FaultsUnder({event->_infoGroup}), std::vector<std::string>{});
  // The box keeps clear of the menu bar's panels over the top of the map.
  const auto box = engine::RectTransform::Of(event->_infoGroup)->GetWorldCorners();
  EXPECT_LT(box[1].y, 720 - 150) << "the box reaches under the menu bar";
  engine::ScriptedInput::Move({5, 5});
  Frames(2);
  EXPECT_FALSE(event->_infoGroup->activeSelf());

  // The quest turned in takes its marker; the squad's marker follows it onto the event's node.
  questNode->SetQuest(nullptr);
  questNode->ToggleQuestionGeo(false);
  eventNode->SetQuest(nullptr);
  eventNode->MoveToNode();
  ASSERT_TRUE(Until([&] { return Current() == eventNode; }, 600));
  Frames(2);
  EXPECT_EQ(ShownMarkers(), std::vector<UIGauntletWorldEventIcon*>{MarkerOf(eventNode)});
  EXPECT_EQ(MarkerOf(eventNode)->IconType, MapIconType::Here);
  EXPECT_FLOAT_EQ(MarkerOf(eventNode)->_iconGrp->transform()->localScale().x, 1.0f);
  EXPECT_FALSE(MarkerOf(start)->Pulsing()) << "a hidden marker kept pulsing";
}

}  // namespace
}  // namespace world_event_icon_test
