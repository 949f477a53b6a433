/*
 * Measures and places UI children one axis at a time, with axis 0 horizontal and axis 1 vertical.
 * LayoutUtility reduces an object's layout elements to one minimum, preferred and flexible size.
 * The horizontal and vertical groups add these up into totals and read the totals back when
 * placing children, so an axis has to be calculated before it is set; the grid works from cellSize
 * instead. children_ is refilled at the start of every group pass. Groups and fitters are
 * registered with CanvasSystem while enabled.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

using ui::At;

// ---------------------------------------------------------------------------------------------
// LayoutUtility

namespace {

// One property's winning opinion among an object's layout elements: the highest priority wins,
// the largest value among equals; a negative value gives no opinion.
struct Opinion {
  float result = 0;
  // Starts far below ordinary priorities so that the first non-negative value replaces the
  // fallback. Values of 10 at priority 0, then 5 and 8 at priority 1, end as 8: the higher
  // priority beats the larger number.
  int best = -1000000;
  void Take(float v, int p) {
    if (v < 0) return;
    if (p > best) {
      best = p;
      result = v;
    } else if (p == best && v > result) {
      result = v;
    }
  }
};

// Calls take on each enabled layout element of the rect's object.
template <class Take>
void ForEachLayoutElement(RectTransform* rect, Take take) {
  if (!rect) return;
  for (const auto& c : rect->gameObject()->components()) {
    if (c->destroying() || !c->enabled()) continue;
    if (auto* e = c->As<ILayoutElement>()) take(e);
  }
}

template <class Get>
float LayoutProperty(RectTransform* rect, Get get, float fallback) {
  Opinion o{fallback};
  ForEachLayoutElement(rect, [&](ILayoutElement* e) { o.Take(get(e), e->layoutPriority()); });
  return o.result;
}

}  // namespace

// Gathers the three sizes in one walk over the components. Each is decided on its own, so the
// minimum may come from one element and the preferred size from another.
void LayoutUtility::GetSizes(RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
  Opinion mn, pref, flex;
  ForEachLayoutElement(rect, [&](ILayoutElement* e) {
    const int p = e->layoutPriority();
    if (axis == 0) {
      mn.Take(e->minWidth(), p);
      pref.Take(e->preferredWidth(), p);
      flex.Take(e->flexibleWidth(), p);
    } else {
      mn.Take(e->minHeight(), p);
      pref.Take(e->preferredHeight(), p);
      flex.Take(e->flexibleHeight(), p);
    }
  });
  min = mn.result;
  // Preferred is never reported below the minimum; the interpolation in SetChildrenAlongAxis
  // counts on that order.
  preferred = std::max(mn.result, pref.result);
  flexible = flex.result;
}

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(
                         rect, [](ILayoutElement* e) { return e->minWidth(); }, 0)
                   : LayoutProperty(
                         rect, [](ILayoutElement* e) { return e->minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
  float pref = axis == 0 ? LayoutProperty(
                               rect, [](ILayoutElement* e) { return e->preferredWidth(); }, 0)
                         : LayoutProperty(
                               rect, [](ILayoutElement* e) { return e->preferredHeight(); }, 0);
  return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(
                         rect, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0)
                   : LayoutProperty(
                         rect, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) { CanvasSystem::LayoutSubtree(rect); }

// ---------------------------------------------------------------------------------------------
// LayoutGroup

RectTransform* LayoutGroup::self() const { return gameObject()->rectTransform(); }

void LayoutGroup::OnEnable() { CanvasSystem::AddLayoutController(gameObject()); }
void LayoutGroup::OnDisable() { CanvasSystem::RemoveLayoutController(gameObject()); }

// Keeps the transform's child order, which is also the placing order. Inactive objects and those
// without a RectTransform take no space, and one enabled LayoutElement with ignoreLayout is enough
// to leave a child out.
void LayoutGroup::CollectChildrenInPlace() {
  children_.clear();
  for (Transform* t : transform()->children()) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) continue;
    auto* rt = go->rectTransform();
    if (!rt) continue;
    bool ignore = false;
    go->ForEachComponent<LayoutElement>([&](LayoutElement* le) {
      if (le->enabled() && le->ignoreLayout) ignore = true;
    });
    if (!ignore) children_.push_back(rt);
  }
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // The value is read as a three-by-three table in row order: the remainder is the column, the
  // quotient the row, and each step is worth half the surplus. Value 5 gives 1 across and 0.5
  // down.
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding, const Rect& r) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  float available = axis == 0 ? r.width : r.height;
  // With a width of 200, padding of 10 on each side and 100 required, the surplus is 80 and
  // centred content starts at 10 + 40 = 50. Content that is too big makes the surplus negative,
  // which moves a centred or far-aligned start back past the padding.
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

// Places a child from the group's top-left corner: x grows right, y grows down.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, const Rect& own, int axis, float pos, float size) {
  Vector2 sd = child->sizeDelta();
  // The size goes in first because the overload called below reads sizeDelta to work out the pivot
  // position. sizeDelta stands for the full size since that overload makes the two anchors equal
  // on this axis.
  At(sd, axis) = size;
  child->SetSizeDelta(sd);
  SetChildAlongAxis(child, own, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, const Rect& own, int axis, float pos) {
  Vector2 min = child->anchorMin(), max = child->anchorMax();
  At(min, axis) = axis == 0 ? 0.0f : 1.0f;
  At(max, axis) = axis == 0 ? 0.0f : 1.0f;
  child->SetAnchorMin(min);
  child->SetAnchorMax(max);
  float size = At(child->sizeDelta(), axis);
  Vector2 ap = child->AnchoredPositionWithin(own);
  // The anchored position locates the pivot, not the corner. At pos 10, a width of 100 with pivot
  // 0.5 gives 60; a height of 40 with pivot 0.5 gives -30, negative because pos counts downward.
  At(ap, axis) = axis == 0 ? pos + size * child->pivot().x : -pos - size * (1 - child->pivot().y);
  child->SetAnchoredPositionWithin(own, ap);
}

// ---------------------------------------------------------------------------------------------
// Horizontal and vertical groups

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, bool control, bool forceExpand,
                                                 float& min, float& preferred, float& flexible) const {
  // A child the group does not resize counts with its current size as both minimum and preferred,
  // so squeezing the group does not shrink its slot.
  if (!control) {
    min = At(child->sizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
  }
  // Applies to uncontrolled children too: their slot can grow while they keep their own size and
  // are aligned inside it.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  CollectChildrenInPlace();
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = pad, totalPref = pad, totalFlex = 0;
  // True on the axis across the stacking direction, such as the width of a vertical group. There
  // the largest child decides; along the stack the children add up.
  bool alongOther = isVertical != (axis == 1);
  for (RectTransform* child : children_) {
    float mn, pr, fl;
    ChildSizes(child, axis, control, expand, mn, pr, fl);
    if (alongOther) {
      totalMin = std::max(mn + pad, totalMin);
      totalPref = std::max(pr + pad, totalPref);
      totalFlex = std::max(fl, totalFlex);
    } else {
      totalMin += mn + spacing;
      totalPref += pr + spacing;
      totalFlex += fl;
    }
  }
  if (!alongOther && !children_.empty()) {
    // The loop adds spacing once per child, one more than there are gaps. Three children of 50
    // with spacing 10 and total padding 20 make 20 + 180 - 10 = 190.
    totalMin -= spacing;
    totalPref -= spacing;
  }
  totalPref = std::max(totalMin, totalPref);
  SetLayoutInputForAxis(totalMin, totalPref, totalFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  CollectChildrenInPlace();
  // The children are placed in the group's rectangle: the group and those above it are synced
  // once for all of them.
  if (!children_.empty()) self()->Sync();
  const Rect r = self()->rect();
  float size = axis == 0 ? r.width : r.height;
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = AlignmentOnAxis(axis);
  bool alongOther = isVertical != (axis == 1);
  if (alongOther) {
    float inner = size - pad;
    for (RectTransform* child : children_) {
      float mn, pr, fl;
      ChildSizes(child, axis, control, expand, mn, pr, fl);
      // A flexible child may fill the inner space, another stops at its preferred size, and
      // neither goes below its minimum. With size 200, padding 20, minimum 50 and preferred 100,
      // the result is 180 if flexible and 100 if not.
      float required = Mathf::Clamp(inner, mn, fl > 0 ? size : pr);
      float start = GetStartOffset(axis, required, r);
      if (control) {
        SetChildAlongAxis(child, r, axis, start, required);
      } else {
        float offsetInCell = (required - At(child->sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(child, r, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  // Extra length per unit of flexible size. With 300 available, 200 preferred and flexible values
  // 1 and 3, a unit is worth 25, so the two children gain 25 and 75.
  float flexMultiplier = 0;
  float surplus = size - totalPreferred_[axis];
  if (surplus > 0) {
    // No child takes the surplus, so the whole block is shifted by the alignment instead. The
    // padding is taken off first because GetStartOffset adds it again.
    if (totalFlexible_[axis] == 0) pos = GetStartOffset(axis, totalPreferred_[axis] - pad, r);
    else flexMultiplier = surplus / totalFlexible_[axis];
  }
  // How far children are sized from minimum towards preferred: totals of 100 and 200 in a size of
  // 150 give 0.5. Equal totals would divide by zero, and 0 serves there because minimum and
  // preferred coincide.
  float minMaxLerp = 0;
  if (totalMin_[axis] != totalPreferred_[axis])
    minMaxLerp = Mathf::Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
  for (RectTransform* child : children_) {
    float mn, pr, fl;
    ChildSizes(child, axis, control, expand, mn, pr, fl);
    float childSize = Mathf::Lerp(mn, pr, minMaxLerp) + fl * flexMultiplier;
    if (control) {
      SetChildAlongAxis(child, r, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - At(child->sizeDelta(), axis)) * alignment;
      SetChildAlongAxis(child, r, axis, pos + offsetInCell);
    }
    pos += childSize + spacing;
  }
}

// The second argument tells the shared code the stacking direction, so axis 1 here is measured
// across the row and the tallest child decides.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() { CalcAlongAxis(0, false); }
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() { CalcAlongAxis(0, true); }
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---------------------------------------------------------------------------------------------
// Grid

namespace {
int Columns(const GridLayoutGroup& g, int count, float width, int& minColumns) {
  if (g.constraint == GridLayoutGroup::Constraint::FixedColumnCount) return minColumns = std::max(1, g.constraintCount);
  if (g.constraint == GridLayoutGroup::Constraint::FixedRowCount) {
    int rows = std::max(1, g.constraintCount);
    return minColumns = std::max(1, (count + rows - 1) / rows);
  }
  minColumns = 1;
  (void)width;
  // The preferred width aims at a roughly square grid: 7 children give 3 columns. An empty grid is
  // raised from 0 to 1.
  return std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildrenInPlace();
  int n = static_cast<int>(children_.size());
  int minCols = 1;
  int prefCols = Columns(*this, n, 0, minCols);
  float pad = static_cast<float>(padding.horizontal());
  // Spacing is counted once per column and taken off once at the end: 3 columns of 100 with
  // spacing 10 and total padding 20 need 340. The flexible size of -1 is negative, which
  // Opinion::Take treats as no opinion.
  SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minCols - spacing.x,
                        pad + (cellSize.x + spacing.x) * prefCols - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  CollectChildrenInPlace();
  int n = static_cast<int>(children_.size());
  int rows;
  if (constraint == Constraint::FixedColumnCount) {
    int cols = std::max(1, constraintCount);
    rows = (n + cols - 1) / cols;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
  } else {
    // The row count follows from the current width, so the width has to be settled before this
    // runs. A width of 350 with total padding 20, spacing 10 and cells of 100 gives 340 / 110, so
    // 3 columns. The 0.001 keeps an exact fit from losing a column to float rounding.
    float width = self()->rect().width;
    int cols = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                       (cellSize.x + spacing.x))));
    rows = (n + cols - 1) / cols;
  }
  float h = padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
  SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  CollectChildrenInPlace();
  int n = static_cast<int>(children_.size());
  if (axis == 0) {
    // Sizes are set in the horizontal pass, positions in the vertical one once both are known.
    for (RectTransform* c : children_) {
      c->SetAnchors({0, 1}, {0, 1});
      c->SetSizeDelta(cellSize);
    }
    return;
  }
  if (n > 0) self()->Sync();  // once for all the cells, see SetChildrenAlongAxis
  const Rect r = self()->rect();
  int cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = std::max(1, constraintCount);
    cellsY = std::max(1, (n + cellsX - 1) / cellsX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = std::max(1, constraintCount);
    cellsX = std::max(1, (n + cellsY - 1) / cellsY);
  } else {
    cellsX = cellSize.x + spacing.x <= 0
                 ? std::max(1, n)
                 : std::max(1, static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) /
                                                           (cellSize.x + spacing.x))));
    cellsY = cellSize.y + spacing.y <= 0
                 ? std::max(1, n)
                 : std::max(1, static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) /
                                                           (cellSize.y + spacing.y))));
  }
  // An odd corner value fills from the right, and a value of 2 or more fills from the bottom.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int perPrimary, actualX, actualY;
  // perPrimary is how many cells are filled before the next line starts. The extent is cut down to
  // cells that can hold children, so 2 children in a row of 5 columns are aligned as a block of 2,
  // not 5.
  if (startAxis == Axis::Horizontal) {
    perPrimary = cellsX;
    actualX = std::clamp(cellsX, 1, std::max(1, n));
    actualY = std::clamp(cellsY, 1, std::max(1, (n + perPrimary - 1) / perPrimary));
  } else {
    perPrimary = cellsY;
    actualY = std::clamp(cellsY, 1, std::max(1, n));
    actualX = std::clamp(cellsX, 1, std::max(1, (n + perPrimary - 1) / perPrimary));
  }
  Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vector2 start{GetStartOffset(0, required.x, r), GetStartOffset(1, required.y, r)};
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (startAxis == Axis::Horizontal) {
      px = i % perPrimary;
      py = i / perPrimary;
    } else {
      px = i / perPrimary;
      py = i % perPrimary;
    }
    // Mirrors the index within the used block. Child 5 with 3 per row sits at column 2, row 1;
    // starting from the right with actualX 3 it moves to column 0.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(children_[i], r, 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(children_[i], r, 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

// ---------------------------------------------------------------------------------------------
// Fitters

void ContentSizeFitter::Fit(int axis) {
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (mode == FitMode::Unconstrained) return;
  auto* rt = gameObject()->rectTransform();
  if (!rt) return;
  // Measures the layout elements on this same object, so their values have to be up to date before
  // the fitter is applied.
  float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::OnEnable() { CanvasSystem::AddLayoutController(gameObject()); }
void ContentSizeFitter::OnDisable() { CanvasSystem::RemoveLayoutController(gameObject()); }
void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

void AspectRatioFitter::Apply(int axis) {
  auto* rt = gameObject()->rectTransform();
  // Written as !(aspectRatio > 0) so that NaN is refused along with zero and negative ratios,
  // before any division.
  if (!rt || aspectMode == AspectMode::None || !(aspectRatio > 0)) return;
  switch (aspectMode) {
    case AspectMode::WidthControlsHeight:
      // Acts only in the vertical pass and reads the width as it stands, so the width has to be
      // set first.
      if (axis == 1) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt->rect().width / aspectRatio);
      break;
    case AspectMode::HeightControlsWidth:
      if (axis == 0) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt->rect().height * aspectRatio);
      break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      RectTransform* parent = rt->parentRectTransform();
      if (!parent || axis != 0) break;
      Rect pr = parent->rect();
      if (pr.width <= 0 || pr.height <= 0) break;
      bool fit = aspectMode == AspectMode::FitInParent;
      bool parentWider = pr.width / pr.height > aspectRatio;
      // For a 200 by 100 parent and ratio 1, fitting gives 100 by 100 and enveloping gives 200 by
      // 200. Both axes are settled here in the horizontal pass.
      Vector2 size = (parentWider == fit) ? Vector2(pr.height * aspectRatio, pr.height)
                                          : Vector2(pr.width, pr.width / aspectRatio);
      rt->SetAnchorMin({0, 0});
      rt->SetAnchorMax({1, 1});
      // With the anchors stretched over the parent, sizeDelta is the difference from the parent's
      // size: in that example -100 and 0 when fitting, 0 and 100 when enveloping.
      rt->SetSizeDelta({size.x - pr.width, size.y - pr.height});
      rt->SetAnchoredPosition({0, 0});
      break;
    }
    case AspectMode::None: break;
  }
}

void AspectRatioFitter::OnEnable() { CanvasSystem::AddLayoutController(gameObject()); }
void AspectRatioFitter::OnDisable() { CanvasSystem::RemoveLayoutController(gameObject()); }
void AspectRatioFitter::SetLayoutHorizontal() { Apply(0); }
void AspectRatioFitter::SetLayoutVertical() { Apply(1); }

}  // namespace engine
