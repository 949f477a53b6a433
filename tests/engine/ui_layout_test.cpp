/*
 * Checks where UI rectangles end up on screen, in the frame's draw commands and under the pointer.
 * A test builds canvases and elements with the Fixture helpers, runs frames with Step() so that
 * layout and drawing happen, then compares the results with numbers worked out by hand.
 * ScreenRect() and the pointer count y upwards from the bottom of the screen while draw commands
 * count it downwards from the top, so the same element has different expected y values in the two.
 * UiLayout is only an alias of Fixture that gives the suite its name.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/layout.h"
#include "engine/world/camera.h"
#include "ui_support.h"

namespace uitest {
namespace {

using UiLayout = Fixture;

// The 0.01 tolerance absorbs float error from scales such as 1.414, while a shift of one pixel
// still fails. The four checks are non-fatal, so a wrong rectangle reports each wrong side, and
// the text in what tells which element and resolution it was.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

TEST_F(UiLayout, AnchoredRectsFollowTheScreenThroughTheScaler) {
  GameObject* canvas = MakeCanvas("Canvas");
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {800, 600};
  // A match of 0.5 weights both axes equally in log space: at 1600x600 the ratios are 2 and 1, and
  // the scale is the square root of 2 * 1, about 1.414, not the plain mean of 1.5.
  scaler->matchWidthOrHeight = 0.5f;

  // A box pinned 10 units from the top-right corner, an inset inside it, and a bar along the
  // bottom that stretches with the width.
  GameObject* box = GameObject::Create("Box", canvas->transform());
  auto* boxRt = RectTransform::Of(box);
  // With the pivot and both anchors at the top-right, the anchored position places the box's own
  // top-right corner. Its left edge is therefore 10 + 100 = 110 units from the right side of the
  // screen, and its bottom edge 10 + 50 = 60 units from the top.
  boxRt->SetPivot({1, 1});
  boxRt->SetAnchors({1, 1}, {1, 1});
  boxRt->SetSizeDelta({100, 50});
  boxRt->SetAnchoredPosition({-10, -10});
  box->AddComponent<Image>();
  GameObject* inset = GameObject::Create("Inset", box->transform());
  auto* insetRt = RectTransform::Of(inset);
  insetRt->SetAnchorMin({0, 0});
  insetRt->SetAnchorMax({1, 1});
  // The offsets are measured from the parent's corners because the anchors span the whole box; 5
  // units off each side leave 90 by 40.
  insetRt->SetOffsetMin({5, 5});
  insetRt->SetOffsetMax({-5, -5});
  GameObject* bar = GameObject::Create("Bar", canvas->transform());
  auto* barRt = RectTransform::Of(bar);
  barRt->SetAnchorMin({0, 0});
  barRt->SetAnchorMax({1, 0});
  barRt->SetPivot({0.5f, 0});
  // On the stretched x axis the size delta is added to the parent's width, so -20 with a centred
  // pivot leaves 10 units free at each end. On y the two anchors coincide, and 40 is the height
  // itself.
  barRt->SetSizeDelta({-20, 40});
  barRt->SetAnchoredPosition({0, 5});

  struct Case {
    int w, h;
    float scale;  // half-way between matching the width and the height, in log space
  } cases[] = {{800, 600, 1}, {1600, 1200, 2}, {1600, 600, 1.41421356f}};
  // The same objects live through all three resolutions, so the later passes also check that an
  // existing layout is redone when the screen changes.
  for (const Case& c : cases) {
    Screen::SetResolution(c.w, c.h);
    Step();
    // Sizes and margins grow with s, the screen edges do not. At 1600x1200 the box starts at x =
    // 1600 - 220 = 1380, y = 1200 - 120 = 1080 and measures 200 by 100.
    const float s = c.scale, W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    ExpectRect(ScreenRect(box), {W - 110 * s, H - 60 * s, 100 * s, 50 * s}, "box " + at);
    ExpectRect(ScreenRect(inset), {W - 105 * s, H - 55 * s, 90 * s, 40 * s}, "inset " + at);
    ExpectRect(ScreenRect(bar), {10 * s, 5 * s, W - 20 * s, 40 * s}, "bar " + at);

    // Drawn in render-list pixels: origin at the top-left.
    const DrawCommand* drawn = nullptr;
    for (const auto& cmd : RenderSystem::lastFrame().commands())
      if (cmd.owner == "Box") drawn = &cmd;
    // Fatal, unlike the checks around it, because the next line dereferences the pointer.
    ASSERT_NE(drawn, nullptr) << at;
    ExpectRect(drawn->rect.rect, {W - 110 * s, 10 * s, 100 * s, 50 * s}, "drawn box " + at);
  }

  // Statics reset with the world kept: the canvas still draws, once.
  app_->ResetStatics();
  Step();
  // Counting tells apart a canvas that was lost in the reset (0) and one that is drawn twice (2).
  int boxes = 0;
  for (const auto& cmd : RenderSystem::lastFrame().commands()) boxes += cmd.owner == "Box";
  EXPECT_EQ(boxes, 1);
}

TEST_F(UiLayout, MovingTheTransformMovesTheAnchoredPosition) {
  // A tween moves the Transform; the rectangle follows and keeps the new place on resize.
  GameObject* canvas = MakeCanvas("Canvas");
  // Anchors and pivot at the lower-left corner of an unscaled canvas make world position, anchored
  // position and screen pixels the same numbers.
  GameObject* box = MakeRect("Box", canvas, 100, 100, 50, 50);
  Step();
  box->transform()->SetPosition({300, 200, 0});
  auto* rt = box->GetComponent<RectTransform>();
  // Read before any Step(): the anchored position has to reflect the move at once, not after the
  // next layout.
  EXPECT_EQ(rt->anchoredPosition(), Vector2(300, 200));
  Screen::SetResolution(1000, 700);
  Step();
  EXPECT_EQ(rt->anchoredPosition(), Vector2(300, 200));
  ExpectRect(ScreenRect(box), {300, 200, 50, 50}, "after resize");
}

TEST_F(UiLayout, VerticalGroupSizesChildrenFromTheirLayoutElements) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeRect("Panel", canvas, 0, 0, 200, 300);
  auto* group = panel->AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 10, 10, 10};
  group->spacing = 5;
  // Keeps the spare height for children that ask for it through their flexible height, here B
  // alone.
  group->childForceExpandHeight = false;

  // A preferred height is what the child asks for, and a positive flexible height is its share of
  // the surplus; the children given -1 take no share. The 40 by 40 starting size is overwritten by
  // the group.
  auto child = [&](const char* name, float preferredHeight, float flexibleHeight) {
    GameObject* go = MakeRect(name, panel, 0, 0, 40, 40);
    auto* le = go->AddComponent<LayoutElement>();
    le->SetPreferredHeight(preferredHeight);
    le->SetFlexibleHeight(flexibleHeight);
    return go;
  };
  GameObject* a = child("A", 50, -1);
  GameObject* b = child("B", 30, 1);  // takes the height left over
  GameObject* skipped = MakeRect("Skipped", panel, 7, 7, 20, 20);
  skipped->AddComponent<LayoutElement>()->ignoreLayout = true;
  GameObject* hidden = child("Hidden", 500, -1);
  // Its 500 units would overflow the 300-unit panel if inactive children were counted, so a
  // mistake here would shift the others visibly.
  hidden->SetActive(false);
  GameObject* c = child("C", 20, -1);
  Step();

  // From the panel's top edge down: A 10..60, B 65..265 (its 30 plus the 170 left over),
  // C 270..290, then the bottom padding.
  ExpectRect(ScreenRect(a), {10, 240, 180, 50}, "A");
  // The surplus is 300 - 20 padding - 10 spacing - 100 preferred = 170. B ends 265 below the
  // panel's top, which is y = 300 - 265 = 35 counted from the bottom.
  ExpectRect(ScreenRect(b), {10, 35, 180, 200}, "B");
  ExpectRect(ScreenRect(c), {10, 10, 180, 20}, "C");
  ExpectRect(ScreenRect(skipped), {7, 7, 20, 20}, "ignored");
  // Gives 130: the surplus handed to B is not part of the preferred height, and neither Skipped
  // nor Hidden adds height or spacing.
  EXPECT_FLOAT_EQ(group->preferredHeight(), 10 + 50 + 5 + 30 + 5 + 20 + 10);

  // A fitter sizes a horizontal row to its children's preferred widths, and centres them.
  GameObject* row = MakeRect("Row", canvas, 300, 0, 10, 60);
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 4;
  h->childForceExpandWidth = false;
  // The children keep their own heights of 20 and 40, so the middle alignment has something to
  // centre in the 60-unit row.
  h->childControlHeight = false;
  h->childAlignment = TextAnchor::MiddleCenter;
  row->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  GameObject* r1 = MakeRect("R1", row, 0, 0, 10, 20);
  r1->AddComponent<LayoutElement>()->SetPreferredWidth(30);
  GameObject* r2 = MakeRect("R2", row, 0, 0, 10, 40);
  r2->AddComponent<LayoutElement>()->SetPreferredWidth(50);
  Step();
  // The width of 10 is replaced by 30 + 4 + 50 = 84. R2 then starts at 300 + 30 + 4 = 334, and
  // centring puts R1 at y = (60 - 20) / 2 = 20 and R2 at (60 - 40) / 2 = 10.
  ExpectRect(ScreenRect(row), {300, 0, 84, 60}, "row");
  ExpectRect(ScreenRect(r1), {300, 20, 30, 20}, "R1");
  ExpectRect(ScreenRect(r2), {334, 10, 50, 40}, "R2");
}

TEST_F(UiLayout, GridFillsRowsUnderAColumnConstraint) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* grid = MakeRect("Grid", canvas, 0, 0, 300, 300);
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {50, 40};
  g->spacing = {10, 5};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // Five cells would fit in the width (5 * 50 + 4 * 10 = 290), so the wrap after the second cell
  // comes from the constraint and not from lack of room.
  g->constraintCount = 2;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), grid, 0, 0, 1, 1));
  Step();
  // Rows fill from the top: the first has its lower edge at 300 - 40 = 260, the second one cell
  // and one gap lower at 260 - 45 = 215. The 1 by 1 size the cells were made with is replaced by
  // cellSize.
  ExpectRect(ScreenRect(cells[0]), {0, 260, 50, 40}, "cell 0");
  ExpectRect(ScreenRect(cells[1]), {60, 260, 50, 40}, "cell 1");
  ExpectRect(ScreenRect(cells[2]), {0, 215, 50, 40}, "cell 2");
  EXPECT_FLOAT_EQ(g->preferredHeight(), 85);
}

TEST_F(UiLayout, CameraCanvasesAreSeenThroughTheirCamera) {
  // 10 world units of height on 600 pixels: 60 pixels per unit, the origin at the screen centre.
  GameObject* camGo = GameObject::Create("Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetLocalPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 5;

  // A screen-space camera canvas puts its elements in the camera's world.
  GameObject* hud = MakeCanvas("Hud");
  auto* hudCanvas = hud->GetComponent<Canvas>();
  hudCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  hudCanvas->worldCamera = cam;
  // The camera stands at z = -10, so a plane 10 units ahead of it lies at z = 0, which the corner
  // check below relies on.
  hudCanvas->planeDistance = 10;
  GameObject* badge = MakeImage("Badge", hud, 100, 120, 60, 30);

  // A world-space canvas of 2 x 1 units at the origin.
  GameObject* card = MakeCanvas("Card");
  card->GetComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  auto* cardRt = card->GetComponent<RectTransform>();
  cardRt->SetSizeDelta({200, 100});
  // Turns 200 by 100 canvas units into 2 by 1 world units, or 120 by 60 pixels at 60 pixels per
  // unit.
  card->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  GameObject* face = GameObject::Create("Face", card->transform());
  auto* faceRt = RectTransform::Of(face);
  faceRt->SetAnchorMin({0, 0});
  faceRt->SetAnchorMax({1, 1});
  faceRt->SetSizeDelta({0, 0});
  face->AddComponent<Image>();
  Step();

  // Corners of a camera canvas are in world units, so ScreenRect() would not give pixels here.
  // Pixel (100, 120) is (-5, -3) measured from the screen centre, and the 60-pixel width is
  // exactly 1 unit.
  auto corners = badge->GetComponent<RectTransform>()->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, (100 - 400) / 60.0f, 1e-4f);
  EXPECT_NEAR(corners[0].y, (120 - 300) / 60.0f, 1e-4f);
  EXPECT_NEAR(corners[0].z, 0, 1e-4f);
  EXPECT_NEAR(corners[2].x - corners[0].x, 1, 1e-4f);

  std::map<std::string, Rect> drawn;
  for (const auto& c : RenderSystem::lastFrame().commands())
    if (c.kind == DrawCommand::Kind::Rect) drawn[c.owner] = c.rect.rect;
  ASSERT_TRUE(drawn.count("Badge") && drawn.count("Face"));
  ExpectRect(drawn["Badge"], {100, 600 - 150, 60, 30}, "badge");
  // The card is centred on the origin, so its 120 by 60 pixels start at 400 - 60 = 340 and 300 -
  // 30 = 270.
  ExpectRect(drawn["Face"], {340, 270, 120, 60}, "card face");

  // The pointer sees a world-space canvas only through a GraphicRaycaster on it.
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  Step();
  // The screen centre lies on Face, which has just been drawn there, so an empty result can only
  // mean that the pointer ignores this canvas.
  EXPECT_TRUE(EventSystem::current()->RaycastAll(Vector2{400, 300}).empty());
  card->AddComponent<GraphicRaycaster>();
  Step();
  auto hits = EventSystem::current()->RaycastAll(Vector2{400, 300});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject->name, "Face");
  EXPECT_EQ(hits[0].camera.get(), cam);
  // The distance counts from the near clip plane, not from the camera's position 10 units away
  // from the card.
  EXPECT_NEAR(hits[0].distance, 10 - cam->nearClipPlane, 1e-3f);
  // Badge is hit although no GraphicRaycaster was added to Hud; the need for one is particular to
  // the world-space canvas.
  EXPECT_EQ(EventSystem::current()->RaycastAll(Vector2{130, 135}).front().gameObject->name, "Badge");

  // An overlay is above a camera canvas whatever their orders.
  hudCanvas->SetSortingOrder(100);
  // Order -5 against 100 would put Sheet behind Badge if sorting orders alone decided. Sheet
  // covers x 120..140, y 130..150, so the point (130, 135) lies on both.
  GameObject* popup = MakeCanvas("Popup", -5);
  MakeImage("Sheet", popup, 120, 130, 20, 20);
  Step();
  EXPECT_EQ(EventSystem::current()->RaycastAll(Vector2{130, 135}).front().gameObject->name, "Sheet");
  std::vector<std::string> order;
  for (const auto& c : RenderSystem::lastFrame().commands()) order.push_back(c.owner);
  // Commands run from back to front. They are collected without a filter on their kind, so an
  // extra command in the frame would fail this too.
  EXPECT_EQ(order, (std::vector<std::string>{"Face", "Badge", "Sheet"}));
}

TEST_F(UiLayout, TextSizesItselfAndFindsLinksOnScreen) {
  GameObject* canvas = MakeCanvas("Canvas");
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->scaleFactor = 2;  // every unit is two pixels
  GameObject* label = MakeRect("Label", canvas, 50, 50, 200, 40);
  auto* text = label->AddComponent<Text>();
  text->SetText("<link=hero>Hero</link> takes the hit");
  text->SetFontSize(14);
  Step();

  // On screen the label covers x 100..500, y 100..180; its first line is at the top.
  EXPECT_EQ(text->GetLinkAt({104, 170}), "hero");
  // Same line as the link but far to its right, whereas the next point is below the first line;
  // neither may return the link.
  EXPECT_EQ(text->GetLinkAt({480, 170}), "");
  EXPECT_EQ(text->GetLinkAt({104, 104}), "");
  const DrawCommand* drawn = nullptr;
  for (const auto& c : RenderSystem::lastFrame().commands())
    if (c.owner == "Label") drawn = &c;
  ASSERT_NE(drawn, nullptr);
  // Draw commands carry the size in pixels: 14 * 2 = 28.
  EXPECT_FLOAT_EQ(drawn->text.size, 28);

  // A fitter gives the label its preferred size.
  auto* fitter = label->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Step();
  // This rectangle is in canvas units, not pixels, and can be compared with preferredWidth()
  // directly. Both sides must shrink from the original 200 by 40.
  Rect r = label->GetComponent<RectTransform>()->rect();
  EXPECT_GT(r.width, 50);
  EXPECT_LT(r.width, 200);
  EXPECT_FLOAT_EQ(r.width, text->preferredWidth());
  EXPECT_GT(r.height, 10);
  EXPECT_LT(r.height, 40);
}

TEST_F(UiLayout, TurnedAndMirroredElementsDrawAndHitAsTheyLook) {
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvas = MakeCanvas("Canvas");
  // Moving the pivot to the centre makes the anchored position name the centre, so that a rotation
  // or a mirroring leaves the element in place.
  auto centred = [&](const char* name, Vector2 at, Vector2 size) {
    GameObject* go = MakeImage(name, canvas, 0, 0, size.x, size.y);
    auto* rt = go->GetComponent<RectTransform>();
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(at);
    return go;
  };
  GameObject* bar = centred("Bar", {400, 300}, {100, 20});
  bar->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));  // now standing upright
  GameObject* flag = centred("Flag", {200, 300}, {40, 20});
  flag->transform()->SetLocalScale({-1, 1, 1});
  Step();

  auto top = [](const Vector2& p) {
    auto hits = EventSystem::current()->RaycastAll(p);
    return hits.empty() ? std::string() : hits.front().gameObject->name;
  };
  // Upright, the bar covers x 390..410 and y 250..350. The first point is hit only if the rotation
  // counts, and the second, inside the unrotated bar, must miss.
  EXPECT_EQ(top({400, 340}), "Bar");
  EXPECT_EQ(top({440, 300}), "");
  EXPECT_EQ(top({215, 305}), "Flag");

  std::map<std::string, DrawRect> drawn;
  for (const auto& c : RenderSystem::lastFrame().commands())
    if (c.kind == DrawCommand::Kind::Rect) drawn[c.owner] = c.rect;
  // The command holds the rectangle as it is before turning, with the angle beside it; mirroring
  // likewise shows as flipX and leaves the width positive.
  ExpectRect(drawn["Bar"].rect, {350, 290, 100, 20}, "bar");
  EXPECT_NEAR(drawn["Bar"].rotationDeg, 90, 1e-3f);
  EXPECT_FALSE(drawn["Bar"].flipX);
  ExpectRect(drawn["Flag"].rect, {180, 290, 40, 20}, "flag");
  EXPECT_NEAR(drawn["Flag"].rotationDeg, 0, 1e-3f);
  EXPECT_TRUE(drawn["Flag"].flipX);
}

}  // namespace
}  // namespace uitest
