/*
 * Runs each test inside its own Application, which the test advances frame by frame through
 * Step(). The static builders create objects in that running application, so they can be used only
 * between SetUp() and TearDown(). Recorder is a component that turns pointer callbacks into lines
 * of text, so a test can compare a whole sequence of events at once.
 */
#pragma once
// Shared set-up for the input, picking and UI tests: a fresh application on a temporary data
// folder, an 800x600 screen, and builders for canvases and rectangles.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/app_fixture.h"

namespace uitest {

using namespace engine;

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::FreshTestDir("shardlane_ui");
    ApplicationOptions options;
    options.dataPath = dir_.string();
    app_ = std::make_unique<Application>(options);
    // Set for each test, as some tests change the resolution.
    Screen::SetResolution(800, 600);
  }
  void TearDown() override {
    // The application goes first, since its data path is the folder removed next.
    app_.reset();
    std::filesystem::remove_all(dir_);
  }

  void Step(int frames = 1) {
    // The time step is fixed, so results do not depend on how fast the machine runs.
    for (int i = 0; i < frames; ++i) app_->Step(1.0f / 60.0f);
  }

  static GameObject* MakeCanvas(const std::string& name, int order = 0) {
    GameObject* go = GameObject::Create(name);
    RectTransform::Of(go);
    go->AddComponent<Canvas>()->SetSortingOrder(order);
    return go;
  }

  // A rectangle anchored at its parent's lower-left corner: x, y, w, h in the parent's units.
  static GameObject* MakeRect(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* go = GameObject::Create(name, parent->transform());
    RectTransform* rt = RectTransform::Of(go);
    // With both anchors on one point, the size delta is the full size, and the zero pivot makes
    // the anchored position that of the lower-left corner.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return go;
  }

  static GameObject* MakeImage(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* go = MakeRect(name, parent, x, y, w, h);
    go->AddComponent<Image>();
    return go;
  }

  // Screen rectangle (bottom-left pixels) of an object's corners.
  static Rect ScreenRect(GameObject* go) {
    // Corner 0 is the lower left and corner 2 the upper right. The result is in pixels only where
    // world units are pixels, and describes the shape only if it is not rotated.
    auto c = go->GetComponent<RectTransform>()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }

  // Press and release fall in separate frames, so the UI handles each one; the effects of the
  // release are there on return.
  void Click(const Vector2& p) {
    ScriptedInput::Press(p);
    Step();
    ScriptedInput::Release(p);
    Step();
  }

  // Null outside SetUp() and TearDown(); tests also use it directly, for instance to reset
  // statics.
  std::unique_ptr<Application> app_;

 private:
  std::filesystem::path dir_;
};

// Logs every pointer event it receives as "<object>:<Event>".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
 public:
  // The log is borrowed and must outlive the component. Recorders may share one, which then keeps
  // the order of events across objects.
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(PointerEventData&) override { Note("Exit"); }
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(PointerEventData&) override { Note("Drag"); }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
  void OnDrop(PointerEventData& e) override {
    // Names the dragged object too, as in "Slot:Drop(Card)", or "none" when the event carries no
    // dragged object.
    Note("Drop(" + (e.pointerDrag ? e.pointerDrag->name : std::string("none")) + ")");
  }

 private:
  void Note(const std::string& what) { log_->push_back(gameObject()->name + ":" + what); }
  std::vector<std::string>* log_;
};

}  // namespace uitest
