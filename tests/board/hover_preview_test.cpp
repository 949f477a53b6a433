// Card location and hover preview: the visual state switches the preview, the drawing order
// follows the place, and a preview shows and hides by the pointer (through the engine's event
// system and picking), by the previews-allowed switch, by the card's side and by the battle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hover_preview.h"
#include "board/one_card_manager.h"
#include "board/targeting_arrow_visual.h"
#include "board/where_is_the_card_or_summon.h"
#include "commands/draggable_hand_input.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/card_asset.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"
#include "support/run_screens_recorder.h"

namespace hover_test {
namespace {

// SetUp registers the token's builder under this name and Card() instantiates by it, so the two
// must go on sharing it.
constexpr const char* kCardTemplate = "TestCardToken";

// World units are laid over screen pixels here, so one pair of numbers serves both as a card's
// position and as a scripted pointer's. A typical test builds its token, runs one Step() so that
// the preview takes hold of the token's parts, and then moves the pointer or calls the preview
// directly.
class HoverPreviewTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_hover");
    engine::Screen::SetResolution(800, 600);
    // An orthographic camera whose world units are screen pixels, and the pointer's event system.
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->tag = "MainCamera";
    // The camera stands at the middle of the 800x600 screen, and its size of 300 is half the
    // view's height. The view spans x 0 to 800 and y 0 to 600, which makes pixel (200, 200) the
    // world point (200, 200).
    cam->transform()->SetLocalPosition({400, 300, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 300;
    // The raycaster turns a pointer position into a hit on a token's box collider; without it the
    // scripted pointer would not reach the cards.
    cam->AddComponent<engine::PhysicsRaycaster>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    engine::Templates::Register(kCardTemplate, [] {
      engine::GameObject* root = engine::GameObject::Create("CardToken");
      // The box is centred on the root: a card at (200, 200) takes the pointer from x 150 to 250
      // and y 130 to 270. The point (600, 500) is therefore off the card, and a second card at x
      // 500 does not overlap the first.
      root->AddComponent<engine::BoxCollider>()->size = {100, 140, 1};
      root->AddComponent<WhereIsTheCardOrSummon>();
      auto* rotation = root->AddComponent<BetterCardRotation>();
      engine::GameObject::Create("Canvas", root->transform())->AddComponent<engine::Canvas>();
      rotation->CardFront = engine::GameObject::Create("Front", root->transform());
      // This is the one sprite renderer the template builds; the drawing order test relies on
      // finding exactly one in the token's list.
      engine::GameObject::Create("Art", rotation->CardFront->transform())->AddComponent<engine::SpriteRenderer>();
      rotation->CardBack = engine::GameObject::Create("Back", root->transform());
      auto* hover = root->AddComponent<HoverPreview>();
      hover->HoverBorder = engine::GameObject::Create("Border", root->transform());
      // The border starts hidden, so a lit one shows that the preview switched it on.
      hover->HoverBorder->SetActive(false);
      return root;
    });

    card = std::make_shared<CardAsset>();
    card->name = "Fireball";
    // The battle around the hand: its manager (in battle), its board, the hand input and the
    // run's screens.
    scene = test_support::BuildKnightsAgainstGhouls();
    // A running cast lights its target slot only in battle, so the fixture starts there; the test
    // for the other case clears the flag before its preview.
    scene.manager->InBattle = true;
    input = engine::GameObject::Create("HandInput")->AddComponent<CardDragInput>();
    screens = test_support::RunScreensRecorder::Install();
  }

  void TearDown() override {
    if (scene.root) engine::DestroyImmediate(scene.root);
    CloseApp();
  }

  // A card token of the Fireball in the hand at a point, on the local side unless tagged
  // otherwise, with its card view.
  engine::GameObject* Card(const engine::Vector3& at, const std::string& tag = "BottomCard", int slot = 2) {
    engine::GameObject* go = engine::Instantiate(kCardTemplate);
    go->tag = tag;
    go->transform()->SetLocalPosition(at);
    // The default slot 2 gives a hand order of -5 * (2 + 1) = -15, which the pointer test expects
    // once the card is put back.
    go->GetComponent<WhereIsTheCardOrSummon>()->SetSlot(slot);
    go->AddComponent<OneCardManager>()->cardAsset = card;
    return go;
  }
  // The token's cast of its card at the first enemy slot, running, with its targeting arrow; the
  // arrow's damage text lights the target slot's overlay.
  CastDelay* PendingCast(engine::GameObject* token) {
    // The delay hangs under the token, where the preview looks for it. Call this before the
    // token's first Step(), since the preview collects its parts in that frame.
    engine::GameObject* delayGo = engine::GameObject::Create("CastDelay", token->transform());
    auto* delay = delayGo->AddComponent<CastDelay>();
    TargetingArrowVisual* arrow = BuildTargetingArrow(delayGo, token->tag);
    arrow->ca = card;
    arrow->SetTarget(Target());
    delay->targetingArrow = arrow;
    delay->delayRunning = true;
    return delay;
  }
  BoardSlot* Target() const { return scene.enemy.slots[0]; }
  engine::GameObject* Hovered() const { return input->CurrentHoveredCard.get(); }
  static HoverPreview* Hover(engine::GameObject* go) { return go->GetComponent<HoverPreview>(); }
  static WhereIsTheCardOrSummon* Where(engine::GameObject* go) { return go->GetComponent<WhereIsTheCardOrSummon>(); }
  static engine::Canvas* CanvasOf(engine::GameObject* go) { return Where(go)->canvas; }
  // This reads the front's position relative to the token's root, so a resting card gives 0
  // wherever the token itself stands.
  static float FrontY(engine::GameObject* go) {
    return go->GetComponent<BetterCardRotation>()->CardFront->transform()->localPosition().y;
  }
  void Step(float dt = 1.0f / 60) { app->Step(dt); }
  // Whole frames are run until their sum reaches the time asked for: 0.2 s comes to about 12 steps
  // of 1/60 s.
  void Seconds(float s) {
    for (float t = 0; t < s; t += 1.0f / 60) Step();
  }

  std::shared_ptr<CardAsset> card;
  BattleScene scene;
  CardDragInput* input = nullptr;
  std::shared_ptr<test_support::RunScreensRecorder> screens;
  // This hands out the recorder's own list, not a copy. Clearing it between two phases of a test
  // makes the next comparison cover just the calls made since.
  std::vector<std::string>& shown() const { return screens->shown; }
};

using Shown = std::vector<std::string>;

// Three outcomes are told apart by entering each state from a preview that is on and from one that
// is off. BottomHand ends on from both, TopHand ends off from both, and BottomHero leaves the
// preview alone, so on stays on and off stays off.
TEST_F(HoverPreviewTest, TheVisualStateSwitchesThePreview) {
  engine::GameObject* go = Card({200, 200, 0});
  WhereIsTheCardOrSummon* where = Where(go);
  ASSERT_EQ(where->hover, Hover(go));
  struct Case {
    VisualStates state;
    bool fromOn, fromOff;
  };
  const Case cases[] = {
      {VisualStates::Transition, false, false}, {VisualStates::BottomHand, true, true},
      {VisualStates::TopHand, false, false},    {VisualStates::BottomBoard, true, true},
      {VisualStates::TopBoard, true, true},     {VisualStates::Dragging, true, true},
      {VisualStates::BottomHero, true, false},  {VisualStates::TopHero, true, false},
      {VisualStates::Casting, true, true},      {VisualStates::Waiting, true, true},
  };
  for (const Case& c : cases) {
    for (bool start : {true, false}) {
      // The start value must be written again on each pass, as the pass before may have changed
      // it. The second pass enters a state the token is already in, and the switch must still be
      // applied: BottomHand set again turns an off preview on.
      Hover(go)->SetThisPreviewEnabled(start);
      where->SetVisualState(c.state);
      EXPECT_EQ(where->VisualState(), c.state);
      EXPECT_EQ(Hover(go)->ThisPreviewEnabled(), start ? c.fromOn : c.fromOff) << static_cast<int>(c.state);
    }
  }
}

TEST_F(HoverPreviewTest, TheDrawingOrderFollowsThePlace) {
  engine::GameObject* go = Card({200, 200, 0});
  WhereIsTheCardOrSummon* where = Where(go);
  engine::Canvas* canvas = CanvasOf(go);
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(where->sr.size(), 1u);
  engine::SpriteRenderer* art = where->sr[0];

  struct Case {
    int slot, order;
  };
  // The value 7 is none of the expected orders, so a match below shows that the hand order was
  // really written.
  canvas->SetSortingOrder(7);
  // The order is -5 * (slot + 1), so slot 0 gives -5 and slot 3 gives -20, and later slots draw
  // further back. Slot -1, set right after slot 3, also ends at -20, where the formula alone would
  // give 0.
  for (const Case& c : {Case{0, -5}, Case{3, -20}, Case{-1, -20}}) {
    where->SetSlot(c.slot);
    where->SetHandSortingOrder();
    EXPECT_EQ(canvas->sortingOrder(), c.order) << c.slot;
    EXPECT_EQ(canvas->sortingLayerName(), "Cards");
    EXPECT_EQ(art->sortingLayerName, "Cards");
  }
  EXPECT_EQ(WhereIsTheCardOrSummon::HandSortingOrder(4), -25);

  where->BringToFront();
  EXPECT_EQ(canvas->sortingOrder(), 500);
  EXPECT_EQ(art->sortingLayerName, "AboveEverything");
  where->SetEnemyHeroPortraits();  // the canvas alone
  EXPECT_EQ(canvas->sortingLayerName(), "EnemyPortraits");
  EXPECT_EQ(art->sortingLayerName, "AboveEverything");
  where->SetHeroSortingOrder();
  EXPECT_EQ(canvas->sortingLayerName(), "Portraits");
  // The hero order takes the canvas back to 0 from the 500 that BringToFront left on it.
  EXPECT_EQ(canvas->sortingOrder(), 0);
  where->SetBoardSortingOrder();
  EXPECT_EQ(art->sortingLayerName, "Summons");
  where->SetCastingSortingOrder();
  EXPECT_EQ(art->sortingLayerName, "Casting");
  where->BringToFrontOfLayer();
  // Unlike BringToFront, this raises the order to 500 but keeps the layer, here the Casting one
  // set just before.
  EXPECT_EQ(canvas->sortingOrder(), 500);
  EXPECT_EQ(canvas->sortingLayerName(), "Casting");
}

TEST_F(HoverPreviewTest, ThePointerOnALocalCardRaisesAndPreviewsItAndLeavingPutsItBack) {
  engine::GameObject* go = Card({200, 200, 0});
  PendingCast(go);
  // The token needs a frame of its own before the pointer arrives, so that the preview already
  // holds the card view, the rotation and the cast delay.
  Step();

  engine::ScriptedInput::Move({200, 200});
  Step();
  EXPECT_TRUE(Hover(go)->OverCollider);
  EXPECT_TRUE(Hover(go)->HoverBorder->activeSelf());
  EXPECT_EQ(CanvasOf(go)->sortingLayerName(), "AboveEverything");
  // In battle one hover sends the card to the run's screens twice, each time followed by switching
  // the preview on. The exact list also catches a third load.
  EXPECT_EQ(shown(), (Shown{"preview Fireball for nobody", "preview on", "preview Fireball for nobody", "preview on"}));
  EXPECT_EQ(Hovered(), go) << "a drag can start from the hovered card";
  EXPECT_TRUE(Target()->HighlightOn()) << "the running cast shows the slots it will hit";
  EXPECT_TRUE(Hover(go)->CardLoaded);
  EXPECT_EQ(HoverPreview::currentlyViewing(), Hover(go));
  EXPECT_TRUE(HoverPreview::PreviewingSomeCard());
  // The rise takes several frames, so its end height is compared only after 0.2 s.
  Seconds(0.2f);
  EXPECT_NEAR(FrontY(go), HoverPreview::RISE_Y, 1e-3f);

  shown().clear();
  engine::ScriptedInput::Move({600, 500});
  Step();
  EXPECT_FALSE(Hover(go)->OverCollider);
  EXPECT_FALSE(Hover(go)->HoverBorder->activeSelf());
  // Going back is not animated: a single frame after the pointer leaves, the front is already at
  // 0.
  EXPECT_FLOAT_EQ(FrontY(go), 0.0f);
  EXPECT_EQ(CanvasOf(go)->sortingLayerName(), "Cards");
  EXPECT_EQ(CanvasOf(go)->sortingOrder(), -15);
  EXPECT_EQ(shown(), (Shown{"preview off"}));
  EXPECT_FALSE(Target()->HighlightOn());
  EXPECT_FALSE(HoverPreview::PreviewingSomeCard());
}

TEST_F(HoverPreviewTest, AnEnemyCardOnlyLightsItsBorder) {
  engine::GameObject* go = Card({200, 200, 0}, "TopCard");
  Step();
  Hover(go)->StartPreview();
  EXPECT_TRUE(Hover(go)->HoverBorder->activeSelf());
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(Hovered(), nullptr);
  // The wait is as long as the one in which a local card finishes its rise, so an enemy card that
  // rose would show it here.
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(FrontY(go), 0.0f);
}

TEST_F(HoverPreviewTest, WhilePreviewsAreOffNoPreviewStartsAndTurningThemOffStopsTheViewedOne) {
  engine::GameObject* first = Card({200, 200, 0});
  engine::GameObject* second = Card({500, 200, 0});
  Step();
  Hover(first)->StartPreview();
  ASSERT_TRUE(Hover(first)->HoverBorder->activeSelf());

  ASSERT_EQ(Hovered(), first);
  shown().clear();
  // The switch is static and so covers all the previews at once. Turning it off has to stop the
  // one being viewed as well as refuse new ones, and it drops the hovered card too.
  HoverPreview::SetPreviewsAllowed(false);  // a drag began
  EXPECT_FALSE(Hover(first)->HoverBorder->activeSelf());
  EXPECT_EQ(shown(), (Shown{"preview off"}));
  EXPECT_EQ(Hovered(), nullptr);
  EXPECT_EQ(HoverPreview::currentlyViewing(), nullptr);

  shown().clear();
  Hover(second)->StartPreview();
  // A refused preview still notes that the pointer is on the card. That is why
  // PreviewingSomeCard() turns true below as soon as previews are allowed again, without another
  // StartPreview().
  EXPECT_TRUE(Hover(second)->OverCollider);
  EXPECT_FALSE(Hover(second)->HoverBorder->activeSelf());
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(HoverPreview::PreviewingSomeCard());

  HoverPreview::SetPreviewsAllowed(true);
  EXPECT_TRUE(HoverPreview::PreviewingSomeCard());
  // The two cards are ruled out by different conditions: the second has the pointer on it but its
  // own preview is off, the first has its preview on but no pointer.
  Hover(second)->SetThisPreviewEnabled(false);
  Hover(first)->OverCollider = false;
  EXPECT_FALSE(HoverPreview::PreviewingSomeCard());
}

TEST_F(HoverPreviewTest, OutsideBattleThePreviewCardLoadsOnceAndNoDamageTextShows) {
  scene.manager->InBattle = false;
  engine::GameObject* go = Card({200, 200, 0});
  PendingCast(go);
  Step();
  // Called outside battle, this sends the card a single time and leaves CardLoaded false. The hand
  // input still learns the card, while the slot aimed at stays dark although the cast is running.
  Hover(go)->PreviewThisObject();
  EXPECT_EQ(shown(), (Shown{"preview Fireball for nobody", "preview on"}));
  EXPECT_EQ(Hovered(), go);
  EXPECT_FALSE(Target()->HighlightOn());
  EXPECT_FALSE(Hover(go)->CardLoaded);
}

TEST_F(HoverPreviewTest, ATopHandStateStopsARunningPreview) {
  engine::GameObject* go = Card({200, 200, 0});
  Step();
  Hover(go)->StartPreview();
  ASSERT_TRUE(Hover(go)->CardLoaded);
  shown().clear();
  // The state change alone must undo the preview, with no pointer event: TopHand disables it, and
  // the later StartPreview() then records nothing.
  Where(go)->SetVisualState(VisualStates::TopHand);
  EXPECT_FALSE(Hover(go)->CardLoaded);
  EXPECT_FALSE(Hover(go)->HoverBorder->activeSelf());
  EXPECT_EQ(shown(), (Shown{"preview off"}));
  shown().clear();
  Hover(go)->StartPreview();
  EXPECT_TRUE(shown().empty());
}

TEST_F(HoverPreviewTest, AReleaseDuringADragStopsThePreviewAndClearsTheHoveredCard) {
  engine::GameObject* go = Card({200, 200, 0});
  Step();
  engine::ScriptedInput::Press({200, 200});
  Step();
  ASSERT_TRUE(Hover(go)->HoverBorder->activeSelf());
  ASSERT_EQ(Hovered(), go);
  // The drag flag is raised between press and release, so the press starts an ordinary preview and
  // the release finds a drag under way. The pointer still rests on the card afterwards, yet the
  // preview must stay off.
  input->IsDragging = true;
  engine::ScriptedInput::Release({200, 200});
  Step();
  EXPECT_FALSE(Hover(go)->OverCollider);
  EXPECT_FALSE(Hover(go)->HoverBorder->activeSelf());
  EXPECT_EQ(Hovered(), nullptr);
}

TEST_F(HoverPreviewTest, TheFirstTouchEndingStopsThePreview) {
  engine::GameObject* go = Card({200, 200, 0});
  Step();
  engine::ScriptedInput::TouchDown(0, {200, 200});
  Step();
  ASSERT_TRUE(Hover(go)->HoverBorder->activeSelf());
  // The touch ends on the card itself, so it is the lifting that stops the preview and not a move
  // off the collider.
  engine::ScriptedInput::TouchUp(0, {200, 200});
  Step();
  EXPECT_FALSE(Hover(go)->HoverBorder->activeSelf());
  EXPECT_FALSE(Hover(go)->OverCollider);
}

TEST_F(HoverPreviewTest, TheTokensCardViewAndItsWaitingCastDelayAreFound) {
  engine::GameObject* go = Card({200, 200, 0});
  engine::GameObject* delayGo = engine::GameObject::Create("CastDelay", go->transform());
  delayGo->SetActive(false);  // a token's cast delay waits inactive until a cast starts
  auto* delay = delayGo->AddComponent<CastDelay>();
  Step();
  EXPECT_EQ(Hover(go)->ocm, go->GetComponent<OneCardManager>());
  // The delay's object is inactive, so the search through the token's children has to include
  // inactive ones.
  EXPECT_EQ(Hover(go)->_cd, delay);
  Hover(go)->StartPreview();
  EXPECT_EQ(shown(), (Shown{"preview Fireball for nobody", "preview on", "preview Fireball for nobody", "preview on"}));
}

// The preview holds the token's parts from its first frame on. A part that goes later (the cast
// delay's object taken down, a part taken off the token) reads as none when the preview next
// starts or stops, and each is said once.
TEST_F(HoverPreviewTest, PartsGoneFromTheTokenAreLeftOutAndSaidOnce) {
  engine::GameObject* go = Card({200, 200, 0});
  CastDelay* delay = PendingCast(go);
  Step();
  ASSERT_EQ(Hover(go)->_cd, delay);
  // The preview still holds pointers to these four parts when they are destroyed. The cast delay
  // goes with its whole object, the others as single components, and both ways have to read as
  // none.
  engine::DestroyImmediate(delay->gameObject());
  engine::DestroyImmediate(go->GetComponent<OneCardManager>());
  engine::DestroyImmediate(go->GetComponent<BetterCardRotation>());
  engine::DestroyImmediate(Where(go));
  Step();

  // The second round repeats the same start and stop to show that nothing is reported again: four
  // parts give four warnings over both rounds.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    shown().clear();
    engine::ScriptedInput::TouchDown(0, {200, 200});
    Step();
    EXPECT_TRUE(Hover(go)->HoverBorder->activeSelf());
    EXPECT_EQ(Hovered(), go);
    EXPECT_EQ(shown(), Shown{}) << "no card view is left to preview";
    engine::ScriptedInput::TouchUp(0, {200, 200});
    Step();
    EXPECT_FALSE(Hover(go)->HoverBorder->activeSelf());
    EXPECT_EQ(Hovered(), nullptr);
  }
  EXPECT_EQ(Logged(engine::LogType::Warning, "is gone; the preview goes on without it"), 4);
  for (const char* part : {"cast delay", "card view", "card rotation", "card place"})
    EXPECT_EQ(Logged(engine::LogType::Warning, std::string("the ") + part + " of"), 1) << part;
}

TEST_F(HoverPreviewTest, TheHandInputLearnsTheHoveredCardUntilAReleaseDuringADrag) {
  engine::GameObject* go = Card({200, 200, 0});
  Step();
  Hover(go)->StartPreview();
  EXPECT_EQ(Hovered(), go) << "a drag can start from the hovered card";
  input->IsDragging = true;
  // The handler is called directly with a bare event, which tests its reaction to a drag apart
  // from picking and the event system.
  engine::PointerEventData release;
  release.pointerId = -1;
  Hover(go)->OnPointerClick(release);  // a release while a drag is under way ends the preview
  EXPECT_EQ(Hovered(), nullptr);
  EXPECT_FALSE(Hover(go)->HoverBorder->activeSelf());
}

TEST_F(HoverPreviewTest, APreviewAuthoredOffStartsDisabled) {
  engine::GameObject* root = engine::GameObject::Create("Token");
  // A component added to an active object would wake at once with the default value. Keeping the
  // object inactive leaves time to set ActivateOnCreate first.
  root->SetActive(false);
  auto* hover = root->AddComponent<HoverPreview>();
  hover->ActivateOnCreate = false;
  root->SetActive(true);  // wakes now, with its authored value in place
  EXPECT_FALSE(hover->ThisPreviewEnabled());
}

// A scrolling list that counts the gestures it is handed.
struct CountingScroll : engine::ScrollRect {
  int drags = 0, scrolls = 0;
  // Neither override calls the base class, so the list does not scroll and the counters are the
  // sole effect.
  void OnDrag(engine::PointerEventData&) override { ++drags; }
  void OnScroll(engine::PointerEventData&) override { ++scrolls; }
};

TEST_F(HoverPreviewTest, AListItemHandsEachGestureToItsListOnce) {
  auto* list = engine::GameObject::Create("List")->AddComponent<CountingScroll>();
  engine::GameObject* item = engine::GameObject::Create("Item", list->transform());
  auto* relay = item->AddComponent<PropogateDrag>();
  engine::PointerEventData d;
  relay->OnDrag(d);
  EXPECT_EQ(list->drags, 0) << "no list to hand to before it relays";
  relay->ScrollView = list;
  Step();              // relays from its first frame
  // The relay is now set up twice for the same list. A second registration added to the first
  // would hand on each gesture twice and the counts below would be 2.
  relay->Propogate();  // and the screen filling the list asks again
  relay->OnDrag(d);
  relay->OnScroll(d);
  EXPECT_EQ(list->drags, 1);
  EXPECT_EQ(list->scrolls, 1);
}

TEST_F(HoverPreviewTest, CardFacesAndUpgradeTokens) {
  engine::GameObject* go = Card({200, 200, 0});
  auto* rotation = go->GetComponent<BetterCardRotation>();
  rotation->RotateCardToggle(false);
  EXPECT_FALSE(rotation->CardFront->activeSelf());
  EXPECT_TRUE(rotation->CardBack->activeSelf());
  rotation->RotateCardToggle(true);
  EXPECT_TRUE(rotation->CardFront->activeSelf());
  EXPECT_FALSE(rotation->CardBack->activeSelf());

  auto* side = engine::GameObject::Create("Side")->AddComponent<Player>();
  // The side starts at 9 and the visual at 3 so that their sources can be told apart. Adding 2
  // leaves both at 5, so the visual's count replaces the side's instead of being added to it;
  // spending 4 then leaves 1.
  side->SetMinionUpgradeTokens(9);
  auto* tokens = engine::GameObject::Create("Tokens")->AddComponent<UpgradeTokenVisual>();
  tokens->Owner = side;
  tokens->upgradeTokens = 3;
  tokens->AddToken(nullptr, 2);
  EXPECT_EQ(tokens->upgradeTokens, 5);
  EXPECT_EQ(side->MinionUpgradeTokens(), 5);
  tokens->SpendToken(4);
  EXPECT_EQ(side->MinionUpgradeTokens(), 1);
}

}  // namespace
}  // namespace hover_test
