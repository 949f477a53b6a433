#include "board/targeting_arrow_visual.h"

std::function<bool(HeroVisual*)> TargetingArrowLinks::HasIntent;
std::function<void(HeroVisual*, bool)> TargetingArrowLinks::ShowIntent;
std::function<void(HeroVisual*, const std::string&, AffectedTargets)> TargetingArrowLinks::UpdateIntentText;
std::function<bool(const std::shared_ptr<CardAsset>&)> TargetingArrowLinks::PreviewShowsOtherCard;
std::function<void(const std::shared_ptr<CardAsset>&, HeroVisual*, bool)> TargetingArrowLinks::SetPreviewCard;
std::function<void(bool, bool, bool)> TargetingArrowLinks::TogglePreviewCard;
std::function<bool(engine::GameObject*, bool)> TargetingArrowLinks::CardRightMouse;
std::function<std::string(int)> TargetingArrowLinks::LineIconString;
std::function<engine::GameObject*()> TargetingArrowLinks::MakeStatusIcon;

void TargetingArrowLinks::Reset() {
  HasIntent = nullptr;
  ShowIntent = nullptr;
  UpdateIntentText = nullptr;
  PreviewShowsOtherCard = nullptr;
  SetPreviewCard = nullptr;
  TogglePreviewCard = nullptr;
  CardRightMouse = nullptr;
  LineIconString = nullptr;
  MakeStatusIcon = nullptr;
}

engine::Color ArrowGradient::Evaluate(float t) const {
  engine::Color c = engine::Color::Lerp(start, end, t);
  c.a = t >= ALPHA_KEY_TIME ? alpha : alpha * (t / ALPHA_KEY_TIME);
  return c;
}

void TargetingArrowHoverPreview::OnPointerEnter(engine::PointerEventData&) {}
void TargetingArrowHoverPreview::OnPointerExit(engine::PointerEventData&) {}

void TargetingArrowVisual::ActivateTargetingArrow(Player*, BoardSlot*, HeroVisual*, std::shared_ptr<CardAsset>, CastDelay*) {}
void TargetingArrowVisual::CancelTargetingArrow() { hasTarget = false; }
void TargetingArrowVisual::SetTurnNumber(int) {}
void TargetingArrowVisual::ToggleFixate(bool) {}
void TargetingArrowVisual::ChangeColor(TargetingArrowColor) {}
void TargetingArrowVisual::OnRollToggle_DamageText(bool) {}
void TargetingArrowVisual::ShowPreviewCard(bool) {}
void TargetingArrowVisual::Mouse_OnButtonDown(engine::PointerEventData&) {}
void TargetingArrowVisual::Mouse_OnButtonUp(engine::PointerEventData&) {}
void TargetingArrowVisual::ApplyStatusIcon() {}
void TargetingArrowVisual::RepositionStatusIconsOnLine() {}
void TargetingArrowVisual::AnimateLineTexture(float) {}
void TargetingArrowVisual::UpdateProgressLineWidth() {}
bool TargetingArrowVisual::IsTop() const { return gameObject()->tag.find("Top") != std::string::npos; }
bool TargetingArrowVisual::IsBottom() const { return gameObject()->tag.find("Bottom") != std::string::npos; }
void TargetingArrowVisual::Awake() {}
void TargetingArrowVisual::Update() {}
void TargetingArrowVisual::OnDisable() {}
void TargetingArrowVisual::OnDestroy() {}
void TargetingArrowVisual::FollowTarget() {}
void TargetingArrowVisual::HideLines() {}
void TargetingArrowVisual::ApplyLine(engine::LineRenderer*, const ArrowGradient&, float) const {}
void TargetingArrowVisual::ClearOnGoing() {}
