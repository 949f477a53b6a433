#pragma once
// Widgets the pointer works: the Selectable base with its colour transition, buttons, toggles,
// sliders and scroll bars. A widget that is not interactable (its own flag, or a CanvasGroup above
// with interactable false) still takes the pointer, so nothing behind it reacts, but does nothing.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic the transition tints; the object's own graphic when not set.
  Ref<Graphic> targetGraphic;

  // Its own flag and the canvas groups above agree.
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }
  SelectionState currentSelectionState() const;
  // Applies the transition colour for the current state (each frame does it too).
  void UpdateVisual();
  // The tint the transition gives the current state.
  Color TintNow() const;

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void Awake() override;
  void LateUpdate() override { UpdateVisual(); }
  // Quiet while its graphic already has the tint of its state.
  uint64_t QuietFrames(const FrameSpan& coming) const override;
  void OnDisable() override;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;
  // The check mark: enabled while the toggle is on.
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ApplyGraphic();
  bool isOn_ = true;
  Ref<ToggleGroup> group_;
};

// At most one of its toggles is on; with allowSwitchOff false, exactly one (once any is on, the
// one that is on cannot be switched off by itself).
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns the others off (notifying them when sendCallback).
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // With allowSwitchOff false and none on, turns the first on.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }

 private:
  std::vector<Toggle*> Live() const;
  std::vector<Ref<Toggle>> toggles_;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by pressing or dragging along the slider.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  Ref<RectTransform> fillRect;    // stretched from the start up to the value
  Ref<RectTransform> handleRect;  // placed at the value
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UIEvent<float> onValueChanged;

  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateDrag(const PointerEventData& e);
  float value_ = 0;
};

// A scroll position (0..1) with a handle of a given size (0..1).
class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
 public:
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  int numberOfSteps = 0;  // 0: continuous
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  void UpdateDrag(const PointerEventData& e);
  float value_ = 0;
  float size_ = 0.2f;
  float grabOffset_ = 0;  // where the handle was grabbed, from its centre
};

// Helpers over screen points (bottom-left pixels) and rectangles.
class RectTransformUtility {
 public:
  // The point in rect's local space where the screen point meets its plane; false when the
  // point's ray misses the plane. The camera is taken from the rect's canvas.
  static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, const Vector2& screenPoint, Vector2& localPoint);
  // The camera argument is accepted for callers that pass one; the rect's canvas decides.
  static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, const Vector2& screenPoint, Camera*,
                                                 Vector2& localPoint) {
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, localPoint);
  }
  // The world point where the screen point meets the rect's plane.
  static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, const Vector2& screenPoint, Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2& screenPoint);
  // Screen point (bottom-left pixels) of a world point as the rect's canvas sees it.
  static Vector2 WorldToScreenPoint(RectTransform* inCanvasOf, const Vector3& world);
};

}  // namespace engine
