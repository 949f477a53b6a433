#include "ui/shell/small_panels.h"

#include <exception>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/log/game_log.h"

void UILoadingTips::LoadTip() {
  if (!_lbl) return;
  try {
    _lbl->SetText(TipsAsset::Random_Localized(TipsAsset::TipType::GameTip));
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Loading tips: no tip to show: ") + e.what());
    _lbl->SetText("");
  }
}

void UIAutoExpandText::Start() {
  // Looked up once, on the first frame: the label the object carries decides
  // which rule holds.
  _rect = engine::RectTransform::Of(gameObject());
  if (engine::Text* label = GetComponent<engine::Text>()) (label->supportRichText ? _lbl2 : _lbl1) = label;
  _found = true;
}

void UIAutoExpandText::Update() {
  if (!_found || !_rect) return;
  if (_lbl1) _rect->sizeDelta = {_rect->sizeDelta.x, _lbl1->preferredHeight()};
  if (_lbl2) _rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, _lbl2->preferredHeight());
}

std::string UIJournal::FormatTime(int seconds) {
  const int days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
  std::string out;
  if (days > 0) out += std::to_string(days) + " Days";
  if (hours > 0) out += std::to_string(hours) + "hrs, ";
  out += std::to_string(minutes) + "mins, " + std::to_string(secs) + "secs";
  return out;
}
