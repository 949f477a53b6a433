/*
 * Makes popup roots that start hidden and plays the tween that swells a popup; neither function
 * activates it, so that is left to the caller.
 */
#include "campaign/map/popup_panel.h"

#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "foundation/presentation/screen_widgets.h"

namespace popup_panel {

engine::GameObject* Make(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                         std::optional<engine::Color> color, engine::Vector2 at) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->SetActive(false);
  screen::Place(go, {0.5f, 0.5f}, at, size);
  if (color) go->AddComponent<engine::Image>()->SetColor(*color);
  return go;
}

void PopIn(engine::Transform* popup) {
  if (!popup) return;
  // Set before the tween starts, so a popup shown again grows from 0.8 and not from the 1.25 it
  // ended at.
  popup->localScale = {POP_IN_FROM, POP_IN_FROM, POP_IN_FROM};
  engine::tween::Scale(popup, POP_IN_TO, POP_IN_SECS).SetEase(engine::Ease::OutQuart).SetLink(popup->gameObject());
}

}  // namespace popup_panel
