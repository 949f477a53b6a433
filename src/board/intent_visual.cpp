/*
 * Builds and drives the label that announces an enemy's intent: a dark plate with a text and an
 * area mark on it. Create assembles the objects in code, wires both child pointers and returns the
 * component with everything hidden. After that UpdateIntentText fills the children and Show
 * switches the whole label.
 */
#include "board/intent_visual.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/card_asset.h"

void IntentVisual::UpdateIntentText(const std::string& txt, AffectedTargets affectedTargets) {
  if (txt.empty()) return;
  if (_text) _text->SetText(txt);
  bool area = false;
  // A value outside the listed kinds leaves area false, so the mark is hidden.
  switch (affectedTargets) {
    case AffectedTargets::AOE:
    case AffectedTargets::InALine:
    case AffectedTargets::Adjacent:
    case AffectedTargets::AllOfType:
    case AffectedTargets::InARow:
    case AffectedTargets::All: area = true; break;
    case AffectedTargets::Single:
    case AffectedTargets::Location: break;
  }
  if (_splashIcon) _splashIcon->SetActive(area);
}

void IntentVisual::Show(bool on) { gameObject()->SetActive(on); }

bool IntentVisual::Shown() const { return gameObject()->activeSelf(); }

IntentVisual* IntentVisual::Create(engine::Transform* canvas, const std::string& splashSprite) {
  // Under the health bar and the AP row, where an enemy's arrow leaves its hero: a dark plate so
  // the number reads over the board and the arrow.
  engine::GameObject* root = engine::GameObject::Create("IntentVisual", canvas);
  auto* rect = engine::RectTransform::Of(root);
  rect->SetSizeDelta({420, 96});
  rect->SetAnchoredPosition({0, -250});
  auto* plate = root->AddComponent<engine::Image>();
  plate->SetColor(engine::Color(0.05f, 0.05f, 0.08f, 0.85f));
  plate->raycastTarget = false;
  // Sits on the root, so Show, which switches its own object, takes the plate, text and mark
  // along.
  auto* intent = root->AddComponent<IntentVisual>();

  engine::GameObject* label = engine::GameObject::Create("IntentText", root->transform());
  auto* labelRect = engine::RectTransform::Of(label);
  labelRect->SetSizeDelta({300, 96});
  // With centred anchors and pivots the text spans x -190 to 110 and the mark 120 to 200, side by
  // side inside the plate's -210 to 210.
  labelRect->SetAnchoredPosition({-40, 0});
  intent->_text = label->AddComponent<engine::Text>();
  intent->_text->SetFontSize(72);  // 18 pixels at 1280 x 720
  intent->_text->SetAlignment(engine::TextAnchor::MiddleCenter);
  intent->_text->SetColor(engine::Color(1, 0.9f, 0.75f, 1));
  intent->_text->raycastTarget = false;

  engine::GameObject* splash = engine::GameObject::Create("SplashIcon", root->transform());
  auto* splashRect = engine::RectTransform::Of(splash);
  splashRect->SetSizeDelta({80, 80});
  splashRect->SetAnchoredPosition({160, 0});
  auto* icon = splash->AddComponent<engine::Image>();
  icon->SetSprite(splashSprite);
  icon->SetPreserveAspect(true);
  icon->raycastTarget = false;
  intent->_splashIcon = splash;
  splash->SetActive(false);
  root->SetActive(false);
  return intent;
}
