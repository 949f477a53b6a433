// The drag framework on its own: the pointer on the board plane, the object following it, the
// strategy's calls, the owner lookup and the hand-card pull that starts a drag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/card_token_builder.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "board/player_area.h"
#include "commands/draggable.h"
#include "commands/draggable_hand_input.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/world/camera.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace {

using engine::Vector3;

// A strategy that records its calls and allows a drag when told to.
class RecordingActions : public DraggableActions {
 public:
  // Borrowed from the fixture, never owned. It must be set before the first drag, because the
  // hooks write through it without a null check.
  std::vector<std::string>* calls = nullptr;
  bool allow = true;
  void OnStartDrag() override { calls->push_back("start"); }
  void OnEndDrag() override { calls->push_back("end"); }
  void OnDraggingInUpdate() override { calls->push_back("move"); }
  void ReturnCardToHand() override {}
  bool CanDrag() const override { return allow; }
  bool DragSuccessful() override { return true; }
};

// Shared fixture: an 800 by 600 screen, an orthographic camera and a battle scene. Tests put the
// scripted pointer at world positions, run frames by hand, and read the strategy's calls from one
// vector.
class DraggableTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_draggable");
    engine::Screen::SetResolution(800, 600);
    engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    // The camera sits 10 units in front of the z = 0 plane. The depth test relies on this
    // distance.
    camObject->transform()->SetPosition({0, 0, -10});
    cam = camObject->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;  // 60 pixels per world unit
    scene = test_support::BuildKnightsAgainstGhouls();
    app->Step(0.02f);
    local = scene.local.player;
    remote = scene.enemy.player;
    // Both sides accept control and the board takes input.
    scene.local.area->ControlsON = true;
    scene.enemy.area->ControlsON = true;
    scene.board->BoardInteractionON = true;
  }
  // Scene objects go first, while the app still runs. Resetting the struct drops its pointers to
  // them, clearing CardLogic removes cards registered under fixed ids before the next test, and
  // the app closes last. The root is checked because a setup that stopped early leaves it null.
  void TearDown() override {
    if (scene.root) engine::DestroyImmediate(scene.root);
    scene = {};
    CardLogic::Clear();
    CloseApp();
  }

  // Drops the depth that the projection also returns, since the pointer needs only x and y. At 60
  // pixels per unit, a world x of 1.5 lies 90 pixels from the screen's centre.
  engine::Vector2 ScreenOf(const Vector3& world) const {
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Sets the pointer and then runs one frame, so a running drag sees the new position and records
  // one "move".
  void MoveTo(const Vector3& world) {
    engine::ScriptedInput::Move(ScreenOf(world));
    app->Step(0.02f);
  }

  // An object with the recording strategy and a Draggable, at the position.
  Draggable* MakeDraggable(const Vector3& at, const std::string& tag = "BottomCard") {
    engine::GameObject* go = engine::GameObject::Create("Piece");
    go->tag = tag;
    go->transform()->SetPosition(at);
    // The strategy goes on before the Draggable, which picks it up into da while being added: the
    // refusal test reads da straight afterwards, with no frame in between.
    auto* actions = go->AddComponent<RecordingActions>();
    actions->calls = &calls;
    return go->AddComponent<Draggable>();
  }

  engine::Camera* cam = nullptr;
  std::vector<std::string> calls;
  BattleScene scene;
  Player* local = nullptr;
  Player* remote = nullptr;
};

TEST_F(DraggableTest, PointerMeetsTheBoardPlane) {
  MoveTo({1.5f, -2, 0});
  Vector3 p = Draggable::MouseInWorldCoords();
  EXPECT_NEAR(p.x, 1.5f, 1e-3f);
  EXPECT_NEAR(p.y, -2, 1e-3f);
  // The plane lies at z = -0.1, slightly nearer the camera than z = 0. The camera looks straight
  // along z, so this offset leaves x and y unchanged.
  EXPECT_NEAR(p.z, -0.1f, 1e-4f);

  // A camera looking along the plane never meets it.
  cam->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(Draggable::MouseInWorldCoords(), Vector3(0, 0, 0));
}

// The piece starts at the origin and is grabbed at (0.5, 0.25). With the grip kept, a pointer at
// (2.5, 1.25) puts it at (2.5 - 0.5, 1.25 - 0.25) = (2, 1); without it, the piece lands on the
// pointer itself.
TEST_F(DraggableTest, TheObjectFollowsThePointerKeepingItsGripAndItsDepth) {
  for (bool grip : {true, false}) {
    SCOPED_TRACE(grip ? "keeps the grab point" : "origin jumps to the pointer");
    calls.clear();
    Draggable* d = MakeDraggable({0, 0, 3});
    d->usePointerDisplacement = grip;
    MoveTo({0.5f, 0.25f, 0});
    d->StartDrag();
    // Despite its name, IsDragging returns the Draggable being dragged, or null when there is
    // none.
    EXPECT_EQ(Draggable::IsDragging(), d);
    MoveTo({2.5f, 1.25f, 0});
    Vector3 p = d->transform()->position();
    EXPECT_NEAR(p.x, grip ? 2.0f : 2.5f, 1e-3f);
    EXPECT_NEAR(p.y, grip ? 1.0f : 1.25f, 1e-3f);
    EXPECT_EQ(p.z, 3) << "the drag never changes the depth";
    // The distance from camera to piece along z: 3 - (-10) = 13.
    EXPECT_FLOAT_EQ(d->zDisplacement, 13);
    d->EndDrag();
    d->EndDrag();  // no drag running: nothing
    EXPECT_EQ(Draggable::IsDragging(), nullptr);
    // The move before StartDrag leaves no entry, the single frame during the drag gives one
    // "move", and the second EndDrag adds no second "end".
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "move", "end"}));
    engine::Destroy(d->gameObject());
  }
}

TEST_F(DraggableTest, ARefusedStartDoesNothing) {
  Draggable* d = MakeDraggable({0, 0, 0});
  // The cast holds because MakeDraggable attached a RecordingActions; da itself is typed as the
  // base strategy.
  static_cast<RecordingActions*>(d->da)->allow = false;
  d->StartDrag();
  MoveTo({1, 1, 0});
  // Ending a drag that was refused must not reach the strategy either, so the call list stays
  // empty.
  d->EndDrag();
  EXPECT_FALSE(d->dragging);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(d->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(DraggableTest, TheBaseStrategyReadsItsSideFromTheTag) {
  engine::GameObject* parent = engine::GameObject::Create("Hand Row");
  struct Case {
    const char* tag;
    Player* side;
  } cases[] = {{"BottomCard", local}, {"TopSummon", remote}, {"Untagged", nullptr}};
  for (const Case& c : cases) {
    engine::GameObject* go = engine::GameObject::Create("Piece", parent->transform());
    go->tag = c.tag;
    auto* actions = go->AddComponent<DraggableActionsReturn>();
    EXPECT_EQ(actions->playerOwner(), c.side) << c.tag;
    EXPECT_EQ(actions->CanDrag(), c.side != nullptr) << c.tag;
  }
  // The untagged piece is asked twice, once by playerOwner and once by CanDrag, and each logs an
  // error. The message carries the parent's name, not "Piece".
  EXPECT_EQ(Logged(engine::LogType::Error, "Untagged card or summon Hand Row"), 2);

  // Control or board interaction off refuses every drag.
  engine::GameObject* go = engine::GameObject::Create("Piece");
  go->tag = "BottomCard";
  auto* actions = go->AddComponent<DraggableActionsReturn>();
  scene.board->BoardInteractionON = false;
  EXPECT_FALSE(actions->CanDrag());
  // Board input comes back on before the area's control goes off, so the second refusal can come
  // only from ControlsON.
  scene.board->BoardInteractionON = true;
  scene.local.area->ControlsON = false;
  EXPECT_FALSE(actions->CanDrag());
}

TEST_F(DraggableTest, ASpringBackObjectReturnsWhereItStartedInOneSecond) {
  engine::GameObject* go = engine::GameObject::Create("Orb");
  go->tag = "BottomCard";
  go->transform()->SetPosition({-1, -1, 0});
  go->AddComponent<DraggableActionsReturn>();
  auto* d = go->AddComponent<Draggable>();
  // The grab happens exactly at the object's position, so the grip offset is zero and the object's
  // x must match the pointer's at 2.
  MoveTo({-1, -1, 0});
  d->StartDrag();
  MoveTo({2, 2, 0});
  EXPECT_NEAR(go->transform()->position().x, 2, 1e-3f);
  d->EndDrag();
  app->Step(0.5f);
  EXPECT_GT(go->transform()->position().x, -1.0f) << "still on its way at half a second";
  // Six more steps of 0.1 bring the total to 1.1 seconds, just past the one-second return.
  for (int i = 0; i < 6; ++i) app->Step(0.1f);
  EXPECT_NEAR(go->transform()->position().x, -1, 1e-3f);
  EXPECT_NEAR(go->transform()->position().y, -1, 1e-3f);
}

TEST_F(DraggableTest, TheOwnerIsFoundByTheCardIdAndAMissingIdIsReported) {
  engine::GameObject* cardObject = engine::GameObject::Create("Card");
  // The id sits on the parent while the Draggable sits on its child, so the lookup has to climb
  // the hierarchy. The card created below must use the same number to be matched.
  cardObject->AddComponent<IDHolder>()->SetUniqueID(600123);
  engine::GameObject* tip = engine::GameObject::Create("Tip", cardObject->transform());
  tip->tag = "BottomCard";
  tip->AddComponent<DraggableActionsReturn>();
  auto* d = tip->AddComponent<Draggable>();
  app->Step(0.02f);
  EXPECT_EQ(d->ID, cardObject->GetComponent<IDHolder>());
  EXPECT_EQ(d->Owner, nullptr) << "no card under the id yet";
  // The card is registered a frame late: the owner is tried again at the end of each frame.
  auto asset = std::make_shared<CardAsset>();
  asset->name = "Bolt";
  asset->ID = "Bolt";
  auto card = CardLogic::Create(asset, local, scene.local.hero[0], 600123);
  ASSERT_TRUE(card);
  for (int i = 0; i < 2; ++i) app->Step(0.02f);
  EXPECT_EQ(d->Owner, local);

  engine::GameObject* loose = engine::GameObject::Create("Loose");
  loose->tag = "BottomCard";
  loose->AddComponent<DraggableActionsReturn>();
  auto* orphan = loose->AddComponent<Draggable>();
  app->Step(0.02f);
  EXPECT_EQ(Logged(engine::LogType::Error, "ID is NULL"), 1);
  EXPECT_EQ(orphan->Owner, nullptr);
  MoveTo({0, 0, 0});
  orphan->StartDrag();
  // Dragging depends on the strategy's answer, which comes from the tag, and not on Owner being
  // found.
  EXPECT_TRUE(orphan->dragging) << "it can still be dragged";
}

// ---- the hand-card pull ----

class CardPullTest : public DraggableTest {
 protected:
  // The base setup runs first because it fills the scene used here. The card to pull and the card
  // with the preview are separate objects: one is dragged, the other shows what a release does to
  // the hand.
  void SetUp() override {
    DraggableTest::SetUp();
    scene.manager->InBattle = true;
    // A card in the first knight's hand shows its hover preview.
    HeroVisual* knight = scene.local.hero[0];
    // Must run before the preview card is added, because the next lines go through
    // knight->handVis.
    BuildHandVisual(scene.local.area->gameObject()->transform(), knight, AreaPosition::Bottom, "Knight Hand", 6);
    engine::GameObject* handCard = engine::GameObject::Create("Previewed Card");
    preview = handCard->AddComponent<HoverPreview>();
    knight->handVis->CardsInHand.push_back(handCard);
    input = engine::GameObject::Create("Run Manager")->AddComponent<CardDragInput>();
    card = engine::GameObject::Create("Hand Card");
    card->transform()->SetPosition({0, -3, 0});
    // The Draggable lives on a child, yet the input is handed the parent as the hovered card and
    // must find the Draggable beneath it.
    engine::GameObject* tip = engine::GameObject::Create("Tip", card->transform());
    tip->tag = "BottomCard";
    auto* actions = tip->AddComponent<RecordingActions>();
    actions->calls = &calls;
    drag = tip->AddComponent<Draggable>();
    app->Step(0.02f);
  }

  // Hovers the card with the button held, then pulls the pointer by (dx, dy) world units.
  void Pull(float dx, float dy) {
    // Hover, press and pull each get their own frame, so the input sees the press at the card
    // before the pointer moves away. The hovered card is passed in directly instead of being found
    // under the pointer.
    engine::ScriptedInput::Move(ScreenOf({0, -3, 0}));
    app->Step(0.02f);
    input->UpdatedHoveredCard(card);
    engine::ScriptedInput::Press(ScreenOf({0, -3, 0}));
    app->Step(0.02f);
    engine::ScriptedInput::Move(ScreenOf({dx, -3 + dy, 0}));
    app->Step(0.02f);
  }
  void Release() {
    engine::ScriptedInput::Release(ScreenOf({0, 0, 0}));
    app->Step(0.02f);
  }

  CardDragInput* input = nullptr;
  engine::GameObject* card = nullptr;
  Draggable* drag = nullptr;
  HoverPreview* preview = nullptr;
};

// The threshold is strict and counts only upward movement: 0.5 units (30 pixels) does not start a
// drag, while 0.55 (33 pixels) does. Two units sideways is not enough.
TEST_F(CardPullTest, OnlyAnUpwardPullPastHalfAUnitStartsTheDrag) {
  struct Case {
    const char* name;
    float dx, dy;
    bool starts;
  } cases[] = {{"sideways", 2, 0, false},
               {"downward", 0, -1.5f, false},
               {"up by the threshold", 0, 0.5f, false},
               {"up a hair more", 0, 0.55f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    // Set again on each pass because the previous release cleared it; otherwise the check at the
    // end would prove nothing.
    preview->CardLoaded = true;
    Pull(c.dx, c.dy);
    EXPECT_EQ(input->CardDragging, c.starts);
    // FingerDown follows the held button, so it is true even when the pull starts no drag.
    EXPECT_TRUE(input->FingerDown);
    EXPECT_EQ(drag->dragging, c.starts);
    EXPECT_EQ(input->CurrentDraggingCard.get(), c.starts ? card : nullptr);
    Release();
    EXPECT_FALSE(input->FingerDown);
    EXPECT_FALSE(input->CardDragging);
    EXPECT_FALSE(input->CurrentHoveredCard);
    EXPECT_FALSE(drag->dragging);
    EXPECT_EQ(calls.empty(), !c.starts) << "no strategy call without a drag";
    if (c.starts) {
      EXPECT_EQ(calls.back(), "end");
    }
    EXPECT_FALSE(preview->CardLoaded) << "every release stops the hand's previews";
  }

  // Outside a battle no pull starts a drag.
  scene.manager->InBattle = false;
  Pull(0, 1);
  EXPECT_FALSE(input->CardDragging);
  Release();
}

TEST_F(CardPullTest, FailuresOfTheDragAreSwallowedAndTheFlagsStillClear) {
  class Throwing : public RecordingActions {
   public:
    void OnStartDrag() override { throw std::runtime_error("no card view"); }
    void OnEndDrag() override { throw std::runtime_error("no cast delay"); }
  };
  // The Draggable already holds the recording strategy from its creation, so the replacement has
  // to be assigned to da by hand.
  engine::Destroy(drag->da);
  auto* thrower = drag->gameObject()->AddComponent<Throwing>();
  // Still needed, because the inherited OnDraggingInUpdate writes to this list while the drag
  // runs.
  thrower->calls = &calls;
  drag->da = thrower;
  Pull(0, 1);
  // The flag is set even though OnStartDrag threw, so the release still takes the path that ends a
  // drag.
  EXPECT_TRUE(input->CardDragging);
  Release();
  EXPECT_FALSE(input->CardDragging);
  EXPECT_FALSE(input->FingerDown);
  EXPECT_FALSE(drag->dragging) << "a failing release still ends the drag";
  // Each exception ends up as one warning carrying its text and does not escape through the frame
  // step.
  EXPECT_EQ(Logged(engine::LogType::Warning, "no card view"), 1);
  EXPECT_EQ(Logged(engine::LogType::Warning, "no cast delay"), 1);
}

}  // namespace
