#pragma once
// Automatic layout: elements report sizes (min, preferred, flexible), controllers set sizes.
//
// Before each frame is drawn (and before the event system hit-tests), every canvas is laid out
// in four deterministic passes over its layout controllers (groups and fitters): widths are
// computed children first, then set parents first; then heights the same way (a text's height
// depends on the width it was given). On one object, fitters (ContentSizeFitter,
// AspectRatioFitter) act before layout groups. A canvas's controllers run when anything they read
// or place differs from how their last layout left it, and again after a layout that moved
// something, until one leaves everything in place; so the result is that of laying out every
// frame. Children a group places are placed again on every layout (moving one makes a layout):
// to animate one, give it a LayoutElement with ignoreLayout.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/render_list.h"

namespace engine {

class RectTransform;
using TextAnchor = TextAlign;

// Something with a size to report. Negative values mean "no opinion".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  // Among several elements on one object, the highest priority with an opinion wins.
  virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // Fitters (acting on their own object) run before groups (acting on the children).
  virtual bool isSelfController() const { return false; }
};

// Overrides the sizes an object reports; ignoreLayout takes it out of its parent's group.
class LayoutElement : public Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  int priority = 1;
  void SetMinWidth(float v) { v_[0] = v; }
  void SetMinHeight(float v) { v_[1] = v; }
  void SetPreferredWidth(float v) { v_[2] = v; }
  void SetPreferredHeight(float v) { v_[3] = v; }
  void SetFlexibleWidth(float v) { v_[4] = v; }
  void SetFlexibleHeight(float v) { v_[5] = v; }

  float minWidth() const override { return v_[0]; }
  float minHeight() const override { return v_[1]; }
  float preferredWidth() const override { return v_[2]; }
  float preferredHeight() const override { return v_[3]; }
  float flexibleWidth() const override { return v_[4]; }
  float flexibleHeight() const override { return v_[5]; }
  int layoutPriority() const override { return priority; }

 private:
  float v_[6] = {-1, -1, -1, -1, -1, -1};
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

 protected:
  // The children it lays out, into children_ (reusing its room): active, with a RectTransform,
  // not ignoring layout.
  void CollectChildrenInPlace();
  RectTransform* self() const;
  // Where the children start along the axis, in the group's rectangle `own`.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding, const Rect& own) const;
  float AlignmentOnAxis(int axis) const;
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  // Places a child of a group that is in sync, its rectangle being `own`: placing all of a
  // group's children syncs the group's way up once, not once for each child.
  static void SetChildAlongAxis(RectTransform* child, const Rect& own, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform* child, const Rect& own, int axis, float pos);

  void OnEnable() override;
  void OnDisable() override;

  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
  std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void ChildSizes(RectTransform* child, int axis, bool control, bool forceExpand, float& min, float& preferred,
                  float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCellsAlongAxis(int axis);
};

// Sizes its own object to what it holds.
class ContentSizeFitter : public Component, public ILayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  bool isSelfController() const override { return true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(int axis);
};

// Keeps its object at an aspect ratio (width / height).
class AspectRatioFitter : public Component, public ILayoutController {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  bool isSelfController() const override { return true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(int axis);
};

class LayoutUtility {
 public:
  // axis 0 width, 1 height; the winning opinion of the object's layout elements (0 if none).
  static float GetMinSize(RectTransform* rect, int axis);
  static float GetPreferredSize(RectTransform* rect, int axis);  // never below the min
  static float GetFlexibleSize(RectTransform* rect, int axis);
  // The three at once, in one look at the object's elements.
  static void GetSizes(RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
  static float GetMinWidth(RectTransform* r) { return GetMinSize(r, 0); }
  static float GetPreferredWidth(RectTransform* r) { return GetPreferredSize(r, 0); }
  static float GetFlexibleWidth(RectTransform* r) { return GetFlexibleSize(r, 0); }
  static float GetMinHeight(RectTransform* r) { return GetMinSize(r, 1); }
  static float GetPreferredHeight(RectTransform* r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleHeight(RectTransform* r) { return GetFlexibleSize(r, 1); }
};

class LayoutRebuilder {
 public:
  // Lays out the subtree of rect at once.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // Kept for callers that ask for a later rebuild: the frame's layout finds what changed itself.
  static void MarkLayoutForRebuild(RectTransform*) {}
};

}  // namespace engine
