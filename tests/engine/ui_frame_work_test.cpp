// A frame does only the work that changed, with the results of doing all of it: layout runs
// when what a layout group reads or places changed (through the public fields as well as the
// setters), the still mouse is hit-tested again when what it is over moves or goes, a headless
// simulation builds no picture, an unchanged picture is not drawn again, and a canvas batch whose
// tree did not change adds the commands it kept instead of walking its tree again.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/display.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_effects.h"
#include "engine/render/sdl_backend.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/layout.h"
#include "ui_support.h"

namespace uitest {
namespace {

class UiFrameWork : public Fixture {};

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

TEST_F(UiFrameWork, GroupsAreLaidOutAgainWhenAnythingTheyReadOrPlaceChanges) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* row = MakeRect("Row", canvas, 0, 0, 300, 50);
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->childForceExpandWidth = false;
  group->childControlWidth = false;
  group->childControlHeight = false;
  GameObject* a = MakeRect("A", row, 0, 0, 40, 50);
  GameObject* b = MakeRect("B", row, 0, 0, 60, 50);
  GameObject* c = MakeRect("C", row, 0, 0, 20, 50);
  Step();
  ExpectRect(ScreenRect(c), {100, 0, 20, 50}, "laid out");

  // A size written straight into the field.
  a->GetComponent<RectTransform>()->SetSizeDelta({70, 50});
  Step();
  ExpectRect(ScreenRect(b), {70, 0, 60, 50}, "after A grew");
  ExpectRect(ScreenRect(c), {130, 0, 20, 50}, "after A grew");

  // A child switched off, and a setting of the group.
  b->SetActive(false);
  group->spacing = 5;
  Step();
  ExpectRect(ScreenRect(c), {75, 0, 20, 50}, "after B went and the spacing changed");

  // A child a script moves is placed again, as every layout places it.
  auto local = c->transform()->localPosition();
  local.x += 33;
  c->transform()->SetLocalPosition(local);
  Step();
  ExpectRect(ScreenRect(c), {75, 0, 20, 50}, "moved back");

  // A text that grows under a fitter: the fitter sizes it, then the group places what follows.
  GameObject* label = MakeRect("Label", row, 0, 0, 10, 50);
  label->transform()->SetSiblingIndex(0);
  auto* text = label->AddComponent<Text>();
  label->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  Step(2);
  const float narrow = ScreenRect(label).width;
  text->SetText("a good deal longer");
  Step(2);
  const float wide = ScreenRect(label).width;
  EXPECT_GT(wide, narrow + 10);
  ExpectRect(ScreenRect(a), {wide + 5, 0, 70, 50}, "after the text grew");
}

// Only the groups a change reaches are laid out, and in the frame of the change: the groups
// above a changed one (which size its parent from what it reports) and the groups below those
// (which place their children in the rectangles just set).
TEST_F(UiFrameWork, AChangeInNestedGroupsIsLaidOutUpAndDownTheChainAtOnce) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* row = MakeRect("Row", canvas, 0, 0, 300, 50);
  auto* outer = row->AddComponent<HorizontalLayoutGroup>();
  outer->childForceExpandWidth = false;
  GameObject* box = MakeRect("Box", row, 0, 0, 0, 50);
  auto* inner = box->AddComponent<HorizontalLayoutGroup>();
  inner->childForceExpandWidth = false;
  inner->childAlignment = TextAnchor::UpperRight;
  auto* boxSize = box->AddComponent<LayoutElement>();
  boxSize->SetMinWidth(60);
  GameObject* leaf = MakeRect("Leaf", box, 0, 0, 0, 50);
  auto* leafSize = leaf->AddComponent<LayoutElement>();
  leafSize->SetPreferredWidth(40);
  GameObject* after = MakeRect("After", row, 0, 0, 0, 50);
  after->AddComponent<LayoutElement>()->SetPreferredWidth(20);
  // Elsewhere under the same canvas: a group of its own that nothing here reaches.
  GameObject* other = MakeRect("Other", canvas, 0, 100, 300, 50);
  other->AddComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
  GameObject* otherChild = MakeRect("OtherChild", other, 0, 0, 30, 50);
  Step(2);
  ExpectRect(ScreenRect(leaf), {20, 0, 40, 50}, "the leaf at the right of the box");
  ExpectRect(ScreenRect(after), {60, 0, 20, 50}, "after the box");

  // A leaf that grows: its group reports more, and the group above places what follows.
  leafSize->SetPreferredWidth(90);
  Step();
  ExpectRect(ScreenRect(leaf), {0, 0, 90, 50}, "the grown leaf");
  ExpectRect(ScreenRect(after), {90, 0, 20, 50}, "after the grown box");

  // A box widened from above (the row's children now share what is left over): the group
  // inside it places the leaf in the new width at once.
  outer->childForceExpandWidth = true;
  Step();
  ExpectRect(ScreenRect(leaf), {95, 0, 90, 50}, "the leaf at the right of the wider box");
  ExpectRect(ScreenRect(after), {185, 0, 115, 50}, "after the wider box");

  // A child a script moves under the other group is placed again, the row left as it was.
  auto local = otherChild->transform()->localPosition();
  local.x += 50;
  otherChild->transform()->SetLocalPosition(local);
  Step();
  EXPECT_NEAR(ScreenRect(otherChild).x, 0, 0.01f);
  ExpectRect(ScreenRect(leaf), {95, 0, 90, 50}, "the row's leaf untouched");
}

// Groups keep their places in the hierarchy through moves that change no layout, and a group
// moved under another canvas's groups is laid out in its new place, with the groups above it and
// before the groups inside it, in the frame of the move.
TEST_F(UiFrameWork, GroupsMovedBetweenLayoutsAreLaidOutInTheirNewPlaces) {
  auto row = [](GameObject* go) {
    auto* g = go->AddComponent<HorizontalLayoutGroup>();
    g->childForceExpandWidth = false;
    g->childAlignment = TextAnchor::UpperRight;
    return g;
  };
  auto sized = [](GameObject* go, float width) { go->AddComponent<LayoutElement>()->SetPreferredWidth(width); };
  GameObject* first = MakeCanvas("First");
  GameObject* second = MakeCanvas("Second");
  GameObject* spare = MakeRect("Spare", first, 0, 0, 200, 50);
  row(spare);
  GameObject* spareLeaf = MakeRect("SpareLeaf", spare, 0, 0, 0, 50);
  sized(spareLeaf, 30);
  GameObject* outer = MakeRect("Outer", second, 0, 0, 300, 50);
  row(outer)->childAlignment = TextAnchor::UpperLeft;
  GameObject* box = MakeRect("Box", outer, 0, 0, 0, 50);
  row(box);
  GameObject* leaf = MakeRect("Leaf", box, 0, 0, 0, 50);
  sized(leaf, 40);
  GameObject* after = MakeRect("After", outer, 0, 0, 0, 50);
  sized(after, 20);
  Step(2);
  ExpectRect(ScreenRect(spareLeaf), {170, 0, 30, 50}, "at the right of the spare row");
  ExpectRect(ScreenRect(after), {40, 0, 20, 50}, "after the box");

  // Objects put before the groups: their places change, their layouts do not.
  GameObject* before = MakeRect("Before", second, 0, 0, 10, 10);
  before->transform()->SetAsFirstSibling();
  MakeRect("BeforeFirst", first, 0, 0, 10, 10)->transform()->SetAsFirstSibling();
  Step();
  leaf->GetComponent<LayoutElement>()->SetPreferredWidth(90);
  Step();
  ExpectRect(ScreenRect(leaf), {0, 0, 90, 50}, "the grown leaf");
  ExpectRect(ScreenRect(after), {90, 0, 20, 50}, "after the grown box");

  // The spare row moved to the front of the outer one: it takes the width of its leaf, and
  // places the leaf in that width at once.
  spare->transform()->SetParent(outer->transform(), false);
  spare->transform()->SetAsFirstSibling();
  Step();
  ExpectRect(ScreenRect(spare), {0, 0, 30, 50}, "the moved row");
  ExpectRect(ScreenRect(spareLeaf), {0, 0, 30, 50}, "its leaf, placed in its new width");
  ExpectRect(ScreenRect(leaf), {30, 0, 90, 50}, "the leaf after it");
  ExpectRect(ScreenRect(after), {120, 0, 20, 50}, "after both");
}

// A group with nothing to place only reports its size (its padding, or its children once it has
// some) to the group above it: that report follows its settings written straight into the fields,
// a child coming, and its last child moving elsewhere.
TEST_F(UiFrameWork, AGroupWithNothingToPlaceReportsItsSizeToTheGroupAboveIt) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* row = MakeRect("Row", canvas, 0, 0, 300, 50);
  auto* outer = row->AddComponent<HorizontalLayoutGroup>();
  outer->childForceExpandWidth = false;
  GameObject* holder = MakeRect("Holder", row, 0, 0, 0, 50);
  auto* inner = holder->AddComponent<HorizontalLayoutGroup>();
  inner->childForceExpandWidth = false;
  inner->childControlWidth = false;
  inner->padding.left = 10;
  GameObject* after = MakeRect("After", row, 0, 0, 20, 50);
  after->AddComponent<LayoutElement>()->SetPreferredWidth(20);
  Step(2);
  ExpectRect(ScreenRect(after), {10, 0, 20, 50}, "after the empty holder");

  inner->padding.left = 30;
  Step(2);
  ExpectRect(ScreenRect(after), {30, 0, 20, 50}, "after the holder's padding grew");

  GameObject* icon = MakeRect("Icon", holder, 0, 0, 40, 50);
  Step(2);
  ExpectRect(ScreenRect(after), {70, 0, 20, 50}, "after an icon came");

  icon->transform()->SetParent(canvas->transform(), false);  // gone from the holder at once
  Step(2);
  ExpectRect(ScreenRect(after), {30, 0, 20, 50}, "after the icon went");
}

// A group found with nothing to place is passed by while the scene changes elsewhere, but not
// once a fitter is put on it: the fitter sizes it to what it reports.
TEST_F(UiFrameWork, AGroupWithNothingToPlaceIsLookedAtAgainWhenAFitterComesOnIt) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* holder = MakeRect("Holder", canvas, 0, 0, 0, 50);
  holder->AddComponent<HorizontalLayoutGroup>()->padding.left = 30;
  Step(2);
  GameObject::Create("Elsewhere");
  MakeRect("Beside", canvas, 0, 0, 10, 10)->SetActive(false);
  Step(2);
  EXPECT_NEAR(ScreenRect(holder).width, 0, 0.01f) << "nothing sizes it";

  holder->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  Step(2);
  EXPECT_NEAR(ScreenRect(holder).width, 30, 0.01f) << "sized by the fitter to its padding";
}

// A group's own rectangle follows from what is above it: the screen, for a group on the root
// canvas's own object, or the sizes of the rectangles it is stretched in. A change there, with
// nothing on the group or its children written, is laid out in the frame it is made.
TEST_F(UiFrameWork, AGroupIsLaidOutAgainWhenWhatSizesItFromAboveChanges) {
  struct Case {
    const char* what;
    int levels;  // rectangles stretched between the canvas and the group (0: the group is on the canvas)
    float widthBefore, widthAfter;
  };
  const Case cases[] = {
      {"the screen, for a group on the canvas", 0, 800, 640},
      {"the parent it is stretched in", 1, 300, 200},
      {"a rectangle further up", 2, 300, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::SetResolution(800, 600);
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* top = c.levels ? MakeRect("Top", canvas, 0, 0, 300, 50) : canvas;
    GameObject* row = top;
    for (int i = 1; i < c.levels; ++i) {
      row = MakeRect("Stretched", row, 0, 0, 0, 0);
      RectTransform* rt = row->GetComponent<RectTransform>();
      rt->SetAnchorMin({0, 0});
      rt->SetAnchorMax({1, 1});
    }
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    MakeRect("A", row, 0, 0, 0, 50);
    GameObject* b = MakeRect("B", row, 0, 0, 0, 50);
    Step(2);
    EXPECT_NEAR(ScreenRect(b).width, c.widthBefore / 2, 0.01f) << "each child takes half";

    if (c.levels == 0) Screen::SetResolution(640, 480);
    else {
      RectTransform* topRt = top->GetComponent<RectTransform>();
      topRt->SetSizeDelta({c.widthAfter, topRt->sizeDelta().y});
    }
    Step();
    EXPECT_NEAR(ScreenRect(b).width, c.widthAfter / 2, 0.01f) << "laid out in the new width at once";
    EXPECT_NEAR(ScreenRect(b).x, c.widthAfter / 2, 0.01f);
    DestroyImmediate(canvas);
    Step();
  }
}

TEST_F(UiFrameWork, TheKeptCanvasAndRectTransformFollowTheHierarchyAndTheCanvases) {
  GameObject* left = MakeCanvas("Left");
  GameObject* right = MakeCanvas("Right");
  GameObject* panel = MakeRect("Panel", left, 0, 0, 100, 100);
  GameObject* leaf = MakeRect("Leaf", panel, 0, 0, 10, 10);
  Canvas* leftCanvas = left->GetComponent<Canvas>();
  Canvas* rightCanvas = right->GetComponent<Canvas>();
  EXPECT_EQ(leaf->nearestCanvas(), leftCanvas);

  panel->transform()->SetParent(right->transform(), false);
  EXPECT_EQ(leaf->nearestCanvas(), rightCanvas) << "moved under another canvas";

  auto* nested = panel->AddComponent<Canvas>();
  EXPECT_EQ(leaf->nearestCanvas(), nested) << "a canvas added on the way up";
  EXPECT_EQ(nested->rootCanvas(), rightCanvas);
  nested->SetEnabled(false);
  EXPECT_EQ(leaf->nearestCanvas(), rightCanvas) << "that canvas disabled";
  nested->SetEnabled(true);
  EXPECT_EQ(leaf->nearestCanvas(), nested) << "and enabled again";
  Destroy(nested);
  EXPECT_EQ(leaf->nearestCanvas(), rightCanvas) << "being destroyed";
  Step();
  EXPECT_EQ(leaf->nearestCanvas(), rightCanvas) << "and destroyed";
  right->SetActive(false);
  right->SetActive(true);
  EXPECT_EQ(leaf->nearestCanvas(), rightCanvas);

  // A canvas switched off or on while its object is inactive has no OnDisable or OnEnable: the
  // kept answers follow it all the same.
  auto* inner = panel->AddComponent<Canvas>();
  EXPECT_EQ(leaf->nearestCanvas(), inner);
  panel->SetActive(false);
  inner->SetEnabled(false);
  panel->SetActive(true);
  EXPECT_EQ(leaf->nearestCanvas(), rightCanvas) << "disabled while inactive";
  panel->SetActive(false);
  inner->SetEnabled(true);
  EXPECT_EQ(leaf->nearestCanvas(), inner) << "enabled while inactive";

  // The kept RectTransform comes and goes with the component.
  GameObject* plain = GameObject::Create("Plain", leaf->transform());
  EXPECT_EQ(plain->rectTransform(), nullptr);
  RectTransform* rt = RectTransform::Of(plain);
  EXPECT_EQ(plain->rectTransform(), rt);
  DestroyImmediate(rt);
  EXPECT_EQ(plain->rectTransform(), nullptr);
}

std::vector<std::string> Drawn() {
  std::vector<std::string> out;
  for (const auto& c : RenderSystem::lastFrame().commands())
    if (!c.owner.empty()) out.push_back(c.owner);
  return out;
}

// A move to another parent changes the canvases above the moved objects only: theirs (a nested
// canvas among them included, with its root, sorting and draw order) follow it, and every other
// object's answer stands without the canvases' placement being counted as changed.
TEST_F(UiFrameWork, AMoveChangesTheCanvasesAboveTheMovedObjectsAndNoOthers) {
  GameObject* left = MakeCanvas("Left", 3);
  GameObject* right = MakeCanvas("Right", 2);
  Canvas* leftCanvas = left->GetComponent<Canvas>();
  Canvas* rightCanvas = right->GetComponent<Canvas>();
  GameObject* onLeft = MakeImage("OnLeft", left, 0, 0, 10, 10);
  GameObject* panel = MakeRect("Panel", left, 0, 0, 100, 100);
  GameObject* inner = MakeRect("Inner", panel, 0, 0, 50, 50);
  auto* innerCanvas = inner->AddComponent<Canvas>();
  GameObject* leaf = MakeImage("Leaf", inner, 0, 0, 10, 10);
  GameObject* stay = MakeImage("StayLeaf", right, 0, 0, 10, 10);
  Step();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"StayLeaf", "OnLeft", "Leaf"}));
  EXPECT_EQ(leaf->nearestCanvas(), innerCanvas);
  EXPECT_EQ(innerCanvas->rootCanvas(), leftCanvas);

  const uint64_t placement = CanvasSystem::PlacementVersion();
  panel->transform()->SetParent(right->transform(), false);
  EXPECT_EQ(CanvasSystem::PlacementVersion(), placement) << "a move alone changes no canvas";
  EXPECT_EQ(panel->nearestCanvas(), rightCanvas);
  EXPECT_EQ(leaf->nearestCanvas(), innerCanvas);
  EXPECT_EQ(innerCanvas->rootCanvas(), rightCanvas);
  EXPECT_EQ(innerCanvas->effectiveOrder(), 2) << "sorted with its new root";
  EXPECT_EQ(onLeft->nearestCanvas(), leftCanvas);
  EXPECT_EQ(stay->nearestCanvas(), rightCanvas);
  Step();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"StayLeaf", "Leaf", "OnLeft"})) << "drawn with its new root";

  panel->transform()->SetParent(nullptr, false);
  EXPECT_EQ(panel->nearestCanvas(), nullptr);
  EXPECT_TRUE(innerCanvas->isRootCanvas());
  EXPECT_EQ(leaf->nearestCanvas(), innerCanvas);
  EXPECT_EQ(stay->nearestCanvas(), rightCanvas);

  // Moved back under a disabled canvas: the way up passes by it.
  leftCanvas->SetEnabled(false);
  EXPECT_EQ(onLeft->nearestCanvas(), nullptr);
  panel->transform()->SetParent(left->transform(), false);
  EXPECT_EQ(panel->nearestCanvas(), nullptr);
  EXPECT_TRUE(innerCanvas->isRootCanvas());
  leftCanvas->SetEnabled(true);
  EXPECT_EQ(innerCanvas->rootCanvas(), leftCanvas);
  EXPECT_EQ(panel->nearestCanvas(), leftCanvas);
}

// Canvases of one sorting draw in the order of the hierarchy. A move among siblings reorders
// them; objects made after them or destroyed beside them leave that order as it is, and a move
// to where an object stands already is no move.
TEST_F(UiFrameWork, CanvasesDrawInHierarchyOrderThroughMovesAndObjectsComingAndGoing) {
  GameObject* a = MakeCanvas("A");
  MakeImage("ImageA", a, 0, 0, 10, 10);
  GameObject* b = MakeCanvas("B");
  MakeImage("ImageB", b, 0, 0, 10, 10);
  Step();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"ImageA", "ImageB"}));

  b->transform()->SetAsFirstSibling();
  Step();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"ImageB", "ImageA"})) << "B moved first";

  Destroy(GameObject::Create("Passing"));
  GameObject* later = MakeCanvas("Later");
  MakeImage("ImageLater", later, 0, 0, 10, 10);
  b->transform()->SetSiblingIndex(b->transform()->GetSiblingIndex());
  Step();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"ImageB", "ImageA", "ImageLater"})) << "after objects came and went";

  later->transform()->SetAsFirstSibling();
  a->transform()->SetAsFirstSibling();
  Step();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"ImageA", "ImageLater", "ImageB"})) << "two more moves";
}

// A canvas draws in the batch of the canvas above it, or as a batch of its own (no canvas above,
// or overriding the sorting) at the place its sorting canvas and root give it. That follows the
// canvases above it through moves, sorting and render-mode changes and canvases switched off and
// on, made on the canvases above as well as on the canvas itself.
TEST_F(UiFrameWork, EachCanvasDrawsWhereTheCanvasesAboveItPutIt) {
  GameObject* a = MakeCanvas("A", 1);
  GameObject* b = MakeCanvas("B", 2);
  MakeImage("ImageA", a, 0, 0, 10, 10);
  MakeImage("ImageB", b, 0, 0, 10, 10);
  GameObject* holder = MakeRect("Holder", a, 0, 0, 10, 10);
  GameObject* inner = MakeRect("Inner", holder, 0, 0, 10, 10);
  Canvas* innerCanvas = inner->AddComponent<Canvas>();
  MakeImage("ImageInner", inner, 0, 0, 10, 10);
  Canvas* bCanvas = b->GetComponent<Canvas>();
  using Names = std::vector<std::string>;
  Step();
  EXPECT_EQ(Drawn(), (Names{"ImageA", "ImageInner", "ImageB"})) << "inside A's batch";

  holder->transform()->SetParent(nullptr, false);
  Step();
  EXPECT_EQ(Drawn(), (Names{"ImageInner", "ImageA", "ImageB"})) << "a root of its own, order 0";

  holder->transform()->SetParent(b->transform(), false);
  Step();
  EXPECT_EQ(Drawn(), (Names{"ImageA", "ImageB", "ImageInner"})) << "inside B's batch";

  innerCanvas->SetOverrideSorting(true);
  innerCanvas->SetSortingOrder(-1);
  Step();
  EXPECT_EQ(Drawn(), (Names{"ImageInner", "ImageA", "ImageB"})) << "its own order under B";

  bCanvas->SetRenderMode(RenderMode::WorldSpace);
  Step();
  EXPECT_EQ(Drawn(), (Names{"ImageInner", "ImageB", "ImageA"})) << "with B in the world, below the overlays";

  bCanvas->SetEnabled(false);
  Step();
  EXPECT_EQ(Drawn(), (Names{"ImageInner", "ImageA"})) << "B switched off: a root again, an overlay";
  innerCanvas->SetSortingOrder(3);
  Step();
  EXPECT_EQ(Drawn(), (Names{"ImageA", "ImageInner"}));

  bCanvas->SetEnabled(true);
  Step();
  EXPECT_EQ(Drawn(), (Names{"ImageB", "ImageInner", "ImageA"})) << "B back, in the world";
}

// Runs its job in the first Update it gets: a game script changing canvases in the middle of a
// frame, before the frame's layout and drawing.
class RunsInUpdate : public Component {
 public:
  std::function<void()> job;

 protected:
  void Update() override {
    if (!job) return;
    auto run = std::move(job);
    job = nullptr;
    run();
  }
};

// Canvases made, switched and sorted by a script during a frame draw in that frame as they do when
// the same is done between frames.
TEST_F(UiFrameWork, CanvasesChangedByAScriptInTheFrameDrawAsThoseChangedBetweenFrames) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void(GameObject* a, GameObject* b)> change;
    Names drawn;
  };
  auto canvasOf = [](GameObject* go) { return go->GetComponent<Canvas>(); };
  const std::vector<Case> cases = {
      {"a new canvas above both",
       [](GameObject*, GameObject*) { MakeImage("ImageC", MakeCanvas("C", 3), 0, 0, 10, 10); },
       {"ImageA", "ImageB", "ImageC"}},
      {"A's order raised", [&](GameObject* a, GameObject*) { canvasOf(a)->SetSortingOrder(3); }, {"ImageB", "ImageA"}},
      {"A's layer raised",
       [&](GameObject* a, GameObject*) { canvasOf(a)->SetSortingLayerName("UI"); },
       {"ImageB", "ImageA"}},
      {"B into the world",
       [&](GameObject*, GameObject* b) { canvasOf(b)->SetRenderMode(RenderMode::WorldSpace); },
       {"ImageB", "ImageA"}},
      {"a canvas in B sorting on its own below A",
       [](GameObject*, GameObject* b) {
         GameObject* inner = MakeImage("ImageInner", b, 0, 0, 10, 10);
         auto* canvas = inner->AddComponent<Canvas>();
         canvas->SetOverrideSorting(true);
         canvas->SetSortingOrder(0);
       },
       {"ImageInner", "ImageA", "ImageB"}},
      {"B off", [&](GameObject*, GameObject* b) { canvasOf(b)->SetEnabled(false); }, {"ImageA"}},
      {"B off and on again, above A",
       [&](GameObject*, GameObject* b) {
         canvasOf(b)->SetEnabled(false);
         canvasOf(b)->SetSortingOrder(0);
         canvasOf(b)->SetEnabled(true);
         canvasOf(b)->SetSortingOrder(5);
       },
       {"ImageA", "ImageB"}},
  };
  for (const Case& c : cases)
    for (const bool inFrame : {false, true}) {
      GameObject* a = MakeCanvas("A", 1);
      GameObject* b = MakeCanvas("B", 2);
      MakeImage("ImageA", a, 0, 0, 10, 10);
      MakeImage("ImageB", b, 0, 0, 10, 10);
      Step();
      ASSERT_EQ(Drawn(), (Names{"ImageA", "ImageB"}));
      GameObject* script = GameObject::Create("Script");
      if (inFrame) script->AddComponent<RunsInUpdate>()->job = [&] { c.change(a, b); };
      else c.change(a, b);
      Step();
      EXPECT_EQ(Drawn(), c.drawn) << c.what << (inFrame ? ", in the frame" : ", between frames");
      for (GameObject* root : {a, b, script}) Destroy(root);
      if (GameObject* made = GameObject::Find("C")) Destroy(made);
      Step();
    }
}

TEST_F(UiFrameWork, TheStillMouseIsHitTestedAgainWhenWhatItIsOverMovesOrGoes) {
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvas = MakeCanvas("Canvas");
  std::vector<std::string> log;
  GameObject* button = MakeImage("Button", canvas, 100, 100, 50, 50);
  button->AddComponent<Recorder>(&log);
  ScriptedInput::Move({120, 120});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Button:Enter"}));
  Step(3);
  EXPECT_EQ(log.size(), 1u) << "a still pointer over a still button: nothing new";

  // The button slides away from under the pointer.
  button->GetComponent<RectTransform>()->SetAnchoredPosition({300, 100});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Button:Enter", "Button:Exit"}));

  // Back under the pointer: found when the pointer next moves.
  button->GetComponent<RectTransform>()->SetAnchoredPosition({100, 100});
  Step();
  EXPECT_EQ(log.size(), 2u);
  ScriptedInput::Move({121, 120});
  Step();
  EXPECT_EQ(log.back(), "Button:Enter");

  // Switched off under the still pointer: the pointer is over nothing any more.
  ASSERT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  button->SetActive(false);
  Step();
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST(UiFrameWorkHeadless, ASimulationThatReadsNoPictureBuildsNone) {
  auto dir = test_support::FreshTestDir("shardlane_ui_nodraw");
  {
    ApplicationOptions options;
    options.dataPath = dir.string();
    options.drawFrames = false;
    Application app(options);
    Screen::SetResolution(800, 600);
    GameObject* canvas = GameObject::Create("Canvas");
    RectTransform::Of(canvas);
    canvas->AddComponent<Canvas>();
    GameObject* row = GameObject::Create("Row", canvas->transform());
    RectTransform::Of(row)->SetSizeDelta({300, 50});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    group->childControlWidth = false;
    GameObject* cell = GameObject::Create("Cell", row->transform());
    RectTransform::Of(cell)->SetSizeDelta({40, 50});
    cell->AddComponent<Image>();
    app.Step(1.0f / 60);
    EXPECT_TRUE(RenderSystem::lastFrame().commands().empty());
    // Nor are its frames laid out (drawing and hit-testing read what layout places, and a
    // raycast lays out first), until something asks for it.
    EXPECT_FLOAT_EQ(RectTransform::Of(cell)->anchoredPosition().x, 0);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(RectTransform::Of(cell)->anchoredPosition().x, 20);
    // Asked to, its frames lay out as a drawn run's do.
    CanvasSystem::SetLayoutUndrawn(true);
    RectTransform::Of(cell)->SetSizeDelta({60, 50});
    app.Step(1.0f / 60);
    CanvasSystem::SetLayoutUndrawn(false);
    EXPECT_FLOAT_EQ(RectTransform::Of(cell)->anchoredPosition().x, 30);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(UiFrameWork, AnUnchangedPictureIsNotDrawnAgain) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  DisplayOptions d;
  d.width = 320;
  d.height = 240;
  d.softwareRenderer = true;
  std::string error;
  ASSERT_TRUE(Display::Open(d, &error)) << error;
  auto* sdl = dynamic_cast<SdlBackend*>(&RenderSystem::backend());
  ASSERT_NE(sdl, nullptr);
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* box = MakeImage("Box", canvas, 10, 10, 50, 50);
  auto frame = [&] {
    Step();
    Display::Present();
  };
  frame();
  const uint64_t drawn = sdl->framesDrawn();
  frame();
  frame();
  EXPECT_EQ(sdl->framesDrawn(), drawn) << "nothing changed: nothing drawn";
  box->GetComponent<Image>()->SetColor({1, 0, 0, 1});
  frame();
  EXPECT_EQ(sdl->framesDrawn(), drawn + 1) << "a change is drawn";
  // A screenshot still holds the picture.
  const auto shot = std::filesystem::temp_directory_path() / "shardlane_ui_unchanged.png";
  EXPECT_TRUE(Display::Screenshot(shot.string(), &error)) << error;
  std::filesystem::remove(shot);
  Display::Close();
}

// Changes far apart are drawn again each in its own small area, over the picture the last frame
// left, with the pixels a whole redraw gives (the background, opaque and blended boxes and a
// text over them, and what the changed boxes uncovered).
TEST_F(UiFrameWork, SeparateChangesAreDrawnInSeparateAreasWithTheWholeFramesPixels) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  DisplayOptions d;
  d.width = 320;
  d.height = 240;
  d.softwareRenderer = true;
  std::string error;
  ASSERT_TRUE(Display::Open(d, &error)) << error;
  auto* sdl = dynamic_cast<SdlBackend*>(&RenderSystem::backend());
  ASSERT_NE(sdl, nullptr);
  GameObject* canvas = MakeCanvas("Canvas");
  MakeImage("Under", canvas, 0, 0, 200, 120)->GetComponent<Image>()->SetColor({0.1f, 0.3f, 0.2f, 1});
  GameObject* mover = MakeImage("Mover", canvas, 10.5f, 12.25f, 30.3f, 20.6f);
  mover->GetComponent<Image>()->SetColor({0.9f, 0.2f, 0.1f, 1});
  GameObject* fading = MakeImage("Fading", canvas, 270, 190, 40, 40);
  fading->GetComponent<Image>()->SetColor({0.2f, 0.4f, 1, 0.5f});
  GameObject* label = MakeRect("Label", canvas, 0, 20, 120, 30);
  label->AddComponent<Text>()->SetText("Gold 12");
  auto frame = [&] {
    Step();
    Display::Present();
  };
  auto pixels = [&] {
    std::vector<uint32_t> out(320 * 240);
    EXPECT_EQ(SDL_RenderReadPixels(sdl->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), 320 * 4), 0)
        << SDL_GetError();
    return out;
  };
  frame();
  RectTransform::Of(mover)->SetAnchoredPosition({14.75f, 9.5f});
  fading->GetComponent<Image>()->SetColor({1, 1, 0.2f, 0.7f});
  frame();
  EXPECT_EQ(sdl->lastDrawnAreas(), 2u);
  const std::vector<uint32_t> partial = pixels();
  const auto shot = std::filesystem::temp_directory_path() / "shardlane_ui_areas.png";
  ASSERT_TRUE(Display::Screenshot(shot.string(), &error)) << error;  // draws the whole frame again
  std::filesystem::remove(shot);
  EXPECT_EQ(sdl->lastDrawnAreas(), 0u);
  const std::vector<uint32_t> whole = pixels();
  size_t differ = 0;
  for (size_t i = 0; i < whole.size(); ++i) differ += partial[i] != whole[i];
  EXPECT_EQ(differ, 0u) << "pixels of the areas drawn again differ from the whole frame's";
  Display::Close();
}

// Each change a frame can bring to a canvas's tree draws the batches it touches again (and only
// those), and the frame holds what drawing every batch from scratch gives. The check of kept
// batches is off: each change must be told of by its setter, or its batch is not drawn again.
TEST_F(UiFrameWork, KeptBatchesAreDrawnAgainExactlyWhenWhatTheyDrawFromChanges) {
  CanvasSystem::SetCheckKeptBatches(false);
  GameObject* a = MakeCanvas("A");
  GameObject* panel = MakeImage("Panel", a, 10, 10, 200, 100);
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* label = MakeRect("Label", panel, 0, 0, 0, 0);
  RectTransform* labelRect = label->GetComponent<RectTransform>();
  labelRect->SetAnchorMin({0, 0});
  labelRect->SetAnchorMax({1, 1});  // stretched over the panel
  auto* text = label->AddComponent<Text>();
  text->SetText("Gold 12");
  GameObject* nested = MakeRect("Nested", panel, 150, 50, 40, 40);
  nested->AddComponent<Canvas>()->SetOverrideSorting(true);
  nested->GetComponent<Canvas>()->SetSortingOrder(5);
  GameObject* badge = MakeImage("Badge", nested, 0, 0, 20, 20);
  auto* labelGroup = label->AddComponent<CanvasGroup>();
  GameObject* b = MakeCanvas("B", 1);
  auto* mask = MakeImage("Other", b, 400, 400, 30, 30)->AddComponent<Mask>();

  auto frame = [&] {
    Step();
    const auto c = RenderSystem::lastFrame().commands();
    return std::vector<DrawCommand>(c.begin(), c.end());
  };
  frame();
  uint64_t drawn = CanvasSystem::batchesDrawn();
  const uint64_t written = CanvasSystem::batchRecordsWritten();
  std::vector<DrawCommand> before = frame();
  EXPECT_EQ(CanvasSystem::batchesDrawn(), drawn) << "an idle frame walks no batch to draw it";
  EXPECT_EQ(CanvasSystem::batchRecordsWritten(), written) << "nor reads what one was drawn from";

  struct Case {
    const char* what;
    std::function<void()> change;
    uint64_t batches;  // drawn again by walking
  };
  // clang-format off
  const Case cases[] = {
      {"moved through the field", [&] { auto local = panel->transform()->localPosition(); local.x += 5; panel->transform()->SetLocalPosition(local); }, 2},
      {"moved through the anchored position", [&] { RectTransform::Of(badge)->SetAnchoredPosition({3, 4}); }, 1},
      {"turned", [&] { panel->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 10)); }, 2},
      {"scaled", [&] { label->transform()->SetLocalScale({2, 2, 1}); }, 1},
      {"resized, the stretched label with it", [&] { RectTransform::Of(panel)->SetSizeDelta({260, 90}); }, 2},
      {"new text", [&] { text->SetText("Gold 13"); }, 1},
      {"text size", [&] { text->SetFontSize(18); }, 1},
      {"colour", [&] { text->SetColor({1, 0, 0, 1}); }, 1},
      {"tint", [&] { badge->GetComponent<Image>()->SetTintColor({0.5f, 0.5f, 0.5f, 1}); }, 1},
      {"picture", [&] { badge->GetComponent<Image>()->SetSprite("Placeholders/badge"); }, 1},
      {"filled", [&] {
         auto* image = panel->GetComponent<Image>();
         image->SetType(Image::Type::Filled);
         image->SetFillAmount(0.5f);
       }, 1},
      {"group faded", [&] { group->SetAlpha(0.5f); }, 2},
      {"a group below leaves the fade", [&] { labelGroup->SetIgnoreParentGroups(true); }, 1},
      {"bent text", [&] {
         std::vector<CharacterGeometry> quads = text->GenerateCharacterGeometry();
         for (CharacterGeometry& q : quads) q.corners[1].y += 4;
         text->UploadCharacterGeometry(std::move(quads));
       }, 1},
      {"mask graphic hidden", [&] { mask->SetShowMaskGraphic(false); }, 1},
      {"renamed", [&] { label->name = "Caption"; }, 1},
      {"graphic switched off", [&] { badge->GetComponent<Image>()->SetEnabled(false); }, 1},
      {"object switched off", [&] { label->SetActive(false); }, 1},
      {"object made", [&] { MakeImage("Late", b, 300, 300, 10, 10); }, 1},
      {"another screen", [&] { Screen::SetResolution(640, 480); }, 3},
  };
  // clang-format on
  for (const Case& c : cases) {
    c.change();
    drawn = CanvasSystem::batchesDrawn();
    const std::vector<DrawCommand> kept = frame();
    EXPECT_EQ(CanvasSystem::batchesDrawn() - drawn, c.batches) << c.what;
    EXPECT_FALSE(kept == before) << c.what << ": the change is in the frame";
    CanvasSystem::ForgetKeptBatches();
    const std::vector<DrawCommand> fresh = frame();
    EXPECT_TRUE(kept == fresh) << c.what << ": the frame differs from one drawn from scratch";
    before = kept;
  }

  // What a batch's record reads is found by walking its tree once for each shape of the scene:
  // an idle frame and a changed value walk none, a change of the shape walks each batch's.
  const uint64_t walked = CanvasSystem::batchTreesWalked();
  frame();
  EXPECT_EQ(CanvasSystem::batchTreesWalked(), walked) << "an idle frame walks no batch's tree";
  auto local = panel->transform()->localPosition();
  local.x += 5;
  panel->transform()->SetLocalPosition(local);
  drawn = CanvasSystem::batchesDrawn();
  frame();
  EXPECT_EQ(CanvasSystem::batchesDrawn() - drawn, 2u) << "the moved panel's batches are drawn again";
  EXPECT_EQ(CanvasSystem::batchTreesWalked(), walked) << "a moved object is read from the kept objects";
  MakeImage("Later", b, 200, 200, 10, 10);
  frame();
  EXPECT_EQ(CanvasSystem::batchTreesWalked() - walked, 3u) << "a new object: each batch's objects are found again";
}

// A value written around its setter is a change that no stamp tells of: the check compares the
// batch its stamps would reuse with its record as well, counts it and draws it again.
TEST_F(UiFrameWork, TheCheckOfKeptBatchesFindsAValueWrittenAroundItsSetter) {
  GameObject* a = MakeCanvas("A");
  GameObject* badge = MakeImage("Badge", a, 10, 10, 50, 50);
  auto owners = [&] {
    Step();
    std::vector<std::string> out;
    for (const DrawCommand& c : RenderSystem::lastFrame().commands()) out.push_back(c.owner);
    return out;
  };
  owners();
  owners();
  EXPECT_EQ(CanvasSystem::TakeKeptBatchMismatches(), 0u);
  static_cast<std::string&>(badge->name) = "Caption";  // past the name's own assignment
  EXPECT_EQ(owners(), std::vector<std::string>{"Caption"});
  EXPECT_EQ(CanvasSystem::TakeKeptBatchMismatches(), 1u);
  badge->name = "Seal";
  EXPECT_EQ(owners(), std::vector<std::string>{"Seal"});
  EXPECT_EQ(CanvasSystem::TakeKeptBatchMismatches(), 0u) << "a change told of is no mismatch";
  auto* group = badge->AddComponent<CanvasGroup>();
  owners();
  group->SetAlpha(0.5f);
  owners();
  EXPECT_EQ(CanvasSystem::TakeKeptBatchMismatches(), 0u) << "a fade is told of";
}

// A batch that changes frame after frame (a glow breathing) is drawn without its record for a
// while, each frame showing what it is then; once it stands still, it is kept again and an idle
// frame draws nothing. A still batch beside it is compared as always.
TEST_F(UiFrameWork, ABatchChangedFrameAfterFrameIsDrawnWithoutItsRecordUntilItStandsStill) {
  GameObject* a = MakeCanvas("A");
  auto* glow = MakeImage("Glow", a, 10, 10, 50, 50)->GetComponent<Image>();
  GameObject* b = MakeCanvas("B", 1);
  MakeImage("Still", b, 100, 100, 10, 10);
  auto frame = [&] {
    Step();
    for (const DrawCommand& c : RenderSystem::lastFrame().commands())
      if (c.owner == "Glow") return c.rect.color.a;
    return -1.0f;
  };
  for (int i = 0; i < 10; ++i) {
    glow->SetAlpha(0.5f + 0.01f * static_cast<float>(i));
    frame();
  }
  const uint64_t written = CanvasSystem::batchRecordsWritten();
  for (int i = 0; i < 20; ++i) {
    const float alpha = 0.2f + 0.01f * static_cast<float>(i);
    glow->SetAlpha(alpha);
    EXPECT_FLOAT_EQ(frame(), alpha) << "frame " << i;
  }
  // The still batch is compared each frame; the breathing one, noted twice a frame before, is not.
  EXPECT_LE(CanvasSystem::batchRecordsWritten() - written, 22u);
  for (int i = 0; i < 40; ++i) frame();
  const uint64_t drawn = CanvasSystem::batchesDrawn();
  EXPECT_FLOAT_EQ(frame(), 0.39f);
  EXPECT_EQ(CanvasSystem::batchesDrawn(), drawn) << "the glow stands still: it is kept again";
}

// A part that changes every frame, drawn apart on a canvas of its own below a canvas drawn
// through an effect, at that canvas's order, still draws inside the effect's layer, where the big
// batch drew it; the big batch stays kept while the part changes, so a frame walks only the part.
// A canvas beside them at the same order draws after the layer is closed.
TEST_F(UiFrameWork, APartDrawnApartBelowALayeredCanvasDrawsInsideItsLayerWhileTheRestIsKept) {
  GameObject* ground = MakeCanvas("Ground", 3);
  ground->AddComponent<CanvasEffect>()->effect.blur = 2;
  for (int i = 0; i < 10; ++i) MakeImage("Land", ground, 20.0f * static_cast<float>(i), 10, 20, 20);
  GameObject* glows = MakeRect("Glows", ground, 0, 0, 300, 200);
  auto* glowCanvas = glows->AddComponent<Canvas>();
  glowCanvas->SetOverrideSorting(true);
  glowCanvas->SetSortingOrder(3);
  auto* glow = MakeImage("Glow", glows, 40, 40, 30, 30)->GetComponent<Image>();
  GameObject* beside = MakeCanvas("Beside", 3);
  MakeImage("BesideBox", beside, 200, 100, 10, 10);

  struct Seen {
    std::ptrdiff_t open = -1, close = -1, land = -1, glow = -1, beside = -1;
    float glowAlpha = -1;
  };
  auto frame = [&] {
    Step();
    Seen s;
    const auto commands = RenderSystem::lastFrame().commands();
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(commands.size()); ++i) {
      const DrawCommand& c = commands[static_cast<size_t>(i)];
      if (render_effects::EffectOf(c.owner)) (c.kind == DrawCommand::Kind::PushClip ? s.open : s.close) = i;
      if (c.owner == "Land" && s.land < 0) s.land = i;
      if (c.owner == "Glow") s.glow = i, s.glowAlpha = c.rect.color.a;
      if (c.owner == "BesideBox") s.beside = i;
    }
    return s;
  };
  frame();
  const uint64_t drawn = CanvasSystem::commandsDrawn();
  for (int i = 0; i < 20; ++i) {
    const float alpha = 0.3f + 0.02f * static_cast<float>(i);
    glow->SetAlpha(alpha);
    const Seen s = frame();
    ASSERT_GE(s.open, 0) << "the ground's layer is open";
    EXPECT_LT(s.open, s.land);
    EXPECT_LT(s.land, s.glow) << "the glow draws over the ground, as in its batch";
    EXPECT_LT(s.glow, s.close) << "the glow draws inside the ground's layer";
    EXPECT_LT(s.close, s.beside) << "a canvas beside the ground draws outside its layer";
    EXPECT_FLOAT_EQ(s.glowAlpha, alpha) << "frame " << i;
  }
  EXPECT_EQ(CanvasSystem::commandsDrawn() - drawn, 20u) << "a frame walks the glow alone: the ground is kept";
}

// A canvas sorting on its own under a plain canvas draws where the root two canvases up puts it:
// a change of that root, or of the canvases between, reaches it, not only a change of the canvas
// right above it.
TEST_F(UiFrameWork, ACanvasSortingOnItsOwnFollowsEveryCanvasAboveIt) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void(Canvas* root, Canvas* middle)> change;
    Names drawn;
  };
  const std::vector<Case> cases = {
      {"the root into the world",
       [](Canvas* root, Canvas*) { root->SetRenderMode(RenderMode::WorldSpace); },
       {"ImageRoot", "ImageInner", "ImageOther"}},
      {"the root switched off", [](Canvas* root, Canvas*) { root->SetEnabled(false); }, {"ImageOther", "ImageInner"}},
      {"the middle into the world on its own",
       [](Canvas* root, Canvas* middle) {
         root->SetEnabled(false);
         middle->SetRenderMode(RenderMode::WorldSpace);
       },
       {"ImageInner", "ImageOther"}},
  };
  for (const Case& c : cases) {
    GameObject* root = MakeCanvas("Root", 1);
    GameObject* other = MakeCanvas("Other", 2);
    MakeImage("ImageRoot", root, 0, 0, 10, 10);
    MakeImage("ImageOther", other, 0, 0, 10, 10);
    GameObject* middle = MakeRect("Middle", root, 0, 0, 50, 50);
    Canvas* middleCanvas = middle->AddComponent<Canvas>();
    GameObject* inner = MakeRect("Inner", middle, 0, 0, 20, 20);
    Canvas* innerCanvas = inner->AddComponent<Canvas>();
    innerCanvas->SetOverrideSorting(true);
    innerCanvas->SetSortingOrder(3);
    MakeImage("ImageInner", inner, 0, 0, 10, 10);
    Step();
    ASSERT_EQ(Drawn(), (Names{"ImageRoot", "ImageOther", "ImageInner"}));
    c.change(root->GetComponent<Canvas>(), middleCanvas);
    Step();
    EXPECT_EQ(Drawn(), c.drawn) << c.what;
    for (GameObject* go : {root, other}) Destroy(go);
    Step();
  }
}

// An object with many components keeps its nearest canvas through changes of canvases elsewhere
// and checks it against them: its own canvas and the one its parent answers stay told apart as
// canvases above it, on it and below it start and stop counting.
TEST_F(UiFrameWork, AKeptCanvasOfAnObjectWithManyComponentsFollowsEveryCanvasOnItsWayUp) {
  struct Filler : Component {};
  auto crowd = [](GameObject* go) {
    for (int i = 0; i < 8; ++i) go->AddComponent<Filler>();
  };
  GameObject* root = MakeCanvas("Root");
  GameObject* middle = MakeRect("Middle", root, 0, 0, 100, 100);
  crowd(middle);
  GameObject* item = MakeRect("Item", middle, 0, 0, 50, 50);
  crowd(item);
  GameObject* leaf = MakeRect("Leaf", item, 0, 0, 10, 10);
  GameObject* aside = MakeRect("Aside", root, 0, 0, 10, 10);
  Canvas* rootCanvas = root->GetComponent<Canvas>();
  Canvas* middleCanvas = nullptr;
  Canvas* itemCanvas = nullptr;
  Canvas* asideCanvas = nullptr;
  struct Change {
    const char* what;
    std::function<void()> change;
    Canvas** middle;  // what each of them answers after the change
    Canvas** item;
  };
  Canvas* none = nullptr;
  const std::vector<Change> steps = {
      {"as made", [] {}, &rootCanvas, &rootCanvas},
      {"a canvas elsewhere", [&] { asideCanvas = aside->AddComponent<Canvas>(); }, &rootCanvas, &rootCanvas},
      {"a canvas above the item", [&] { middleCanvas = middle->AddComponent<Canvas>(); }, &middleCanvas, &middleCanvas},
      {"a canvas on the item", [&] { itemCanvas = item->AddComponent<Canvas>(); }, &middleCanvas, &itemCanvas},
      {"the one above switched off", [&] { middleCanvas->SetEnabled(false); }, &rootCanvas, &itemCanvas},
      {"the item's switched off", [&] { itemCanvas->SetEnabled(false); }, &rootCanvas, &rootCanvas},
      {"the one above back on", [&] { middleCanvas->SetEnabled(true); }, &middleCanvas, &middleCanvas},
      {"the item's on while it is inactive",
       [&] {
         item->SetActive(false);
         itemCanvas->SetEnabled(true);
         item->SetActive(true);
       },
       &middleCanvas, &itemCanvas},
      {"the one elsewhere off", [&] { asideCanvas->SetEnabled(false); }, &middleCanvas, &itemCanvas},
      {"the item's destroyed", [&] { Destroy(itemCanvas); }, &middleCanvas, &middleCanvas},
      {"the root off", [&] { rootCanvas->SetEnabled(false); }, &middleCanvas, &middleCanvas},
      {"the one above destroyed at once", [&] { DestroyImmediate(middleCanvas); }, &none, &none},
      {"the root on", [&] { rootCanvas->SetEnabled(true); }, &rootCanvas, &rootCanvas},
  };
  for (const Change& s : steps) {
    s.change();
    EXPECT_EQ(middle->nearestCanvas(), *s.middle) << "the middle, " << s.what;
    EXPECT_EQ(item->nearestCanvas(), *s.item) << "the item, " << s.what;
    EXPECT_EQ(leaf->nearestCanvas(), *s.item) << "below the item, " << s.what;
    Step();
    EXPECT_EQ(item->nearestCanvas(), *s.item) << "the item a frame later, " << s.what;
  }
}

// A canvas destroyed at once, with no frame between, stops being the canvas of the objects below
// it, and the canvas above it takes its place.
TEST_F(UiFrameWork, ACanvasDestroyedAtOnceLeavesTheCanvasAboveToTheObjectsBelowIt) {
  GameObject* outer = MakeCanvas("Outer");
  GameObject* panel = MakeRect("Panel", outer, 0, 0, 100, 100);
  auto* inner = panel->AddComponent<Canvas>();
  GameObject* leaf = MakeRect("Leaf", panel, 0, 0, 10, 10);
  ASSERT_EQ(leaf->nearestCanvas(), inner);
  DestroyImmediate(inner);
  EXPECT_EQ(leaf->nearestCanvas(), outer->GetComponent<Canvas>());
  EXPECT_EQ(panel->nearestCanvas(), outer->GetComponent<Canvas>());
}

}  // namespace
}  // namespace uitest
