/*
 * Turns the pointer resting on a rich-text label into calls on the run's keyword label. The enter
 * and exit handlers keep a flag; while it is set, LateUpdate looks up the link under the pointer
 * and its description each frame and passes the result to Show, which adds the place to open at
 * and hands it to GameManager_Gauntlet. BuildKeywordLabel stands apart from this path: it makes
 * the label itself, hidden.
 */
#include "ui/battle/text_hover_visual.h"

#include <string>

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"

namespace {

constexpr engine::Vector2 KEYWORD_LABEL_SIZE{360, 96};
// Over the run's popups and their windows, under the message boxes.
constexpr int KEYWORD_LABEL_ORDER = 360;

}  // namespace

// Calling it again on the same label returns the component already there, so no second one is
// added; a null label gives null.
TextHoverVisual* TextHoverVisual::AddTo(engine::Text* label) {
  if (!label) return nullptr;
  label->raycastTarget = true;
  auto* hover = label->gameObject()->GetComponent<TextHoverVisual>();
  return hover ? hover : label->gameObject()->AddComponent<TextHoverVisual>();
}

engine::Text* TextHoverVisual::BuildKeywordLabel(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("KeywordLabel", parent);
  screen::MakeScreenCanvas(root, KEYWORD_LABEL_ORDER, false);
  engine::Image* holder = screen::Box(root->transform(), "Holder", {0.5f, 0.5f}, {0, 0}, KEYWORD_LABEL_SIZE,
                                      engine::Color(0.05f, 0.06f, 0.09f, 0.95f));
  // It stands above the point it is given, and never takes the pointer from the text under it.
  engine::RectTransform::Of(holder->gameObject())->SetPivot({0.5f, 0});
  holder->raycastTarget = false;
  // The text area is 344 by 88, the box's 360 by 96 less 16 and 8, so the words keep clear of its
  // edges.
  engine::Text* text = screen::Label(holder->transform(), "KeywordLabelText", 15, {0, 0},
                                     {KEYWORD_LABEL_SIZE.x - 16, KEYWORD_LABEL_SIZE.y - 8});
  // The holder is switched off, not the returned text, so showing the label means switching on the
  // text's parent.
  holder->gameObject()->SetActive(false);
  return text;
}

void TextHoverVisual::Start() { _textObj = GetComponent<engine::Text>(); }

void TextHoverVisual::OnPointerEnter(engine::PointerEventData&) { _hovering = true; }

void TextHoverVisual::OnPointerExit(engine::PointerEventData&) {
  _hovering = false;
  Show(false, "");
}

void TextHoverVisual::OnDisable() {
  // The keyword label is shared by the whole run, so a label going away unhovered must not hide
  // what another one is showing.
  if (!_hovering) return;
  _hovering = false;
  Show(false, "");
}

void TextHoverVisual::LateUpdate() {
  engine::Text* label = _textObj.get();
  if (!_hovering || !label) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  // Asked every frame, since the pointer can pass from one link to another inside the label
  // without an enter or exit event.
  const std::string link = label->GetLinkAt({pointer.x, pointer.y});
  if (link.empty()) {
    Show(false, "");
    return;
  }
  GlobalSettings* registry = GlobalSettings::Instance();
  const std::string description = registry ? registry->GetKeywordDescription(link) : std::string();
  if (!description.empty()) Show(true, description);
}

void TextHoverVisual::Show(bool on, const std::string& text) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  engine::Text* label = _textObj.get();
  if (!run || !label) return;
  // The label's top edge, so the keyword label opens above the text rather than over it.
  engine::Vector3 at = label->transform()->position();
  if (engine::RectTransform* rt = engine::RectTransform::Of(label->gameObject())) {
    const auto corners = rt->GetWorldCorners();
    // Corners 1 and 2 are the top left and top right: with (100, 300) and (500, 300) the label
    // opens at (300, 300).
    at = (corners[1] + corners[2]) * 0.5f;
  }
  run->ShowKeywordTooltipLabel(at, on, text);
}
