#include "board/lane_targeting_visual.h"

BoardSlot* LaneTargetingVisual::GetTarget(const CardAsset*, Player*) const { return nullptr; }
void LaneTargetingVisual::OnCardStartDrag(void*, EventCardStartDrag&) {}
void LaneTargetingVisual::OnCardEndDrag(void*, EventCardEndDrag&) {}
void LaneTargetingVisual::OnPointerEnter(engine::PointerEventData&) { ShowHoverLook(); }
void LaneTargetingVisual::OnPointerExit(engine::PointerEventData&) { ShowOffLook(); }
void LaneTargetingVisual::ShowOffLook() { _hoverLook = false; }
void LaneTargetingVisual::ShowHoverLook() { _hoverLook = true; }
void LaneTargetingVisual::Start() {}
void LaneTargetingVisual::OnDestroy() {}
void LaneTargetingVisual::Unsubscribe() {}
void LaneTargetingVisual::ApplyLook(const engine::Color&, const engine::Color&, const std::string&, const std::string&) {}
