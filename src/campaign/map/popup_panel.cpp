#include "campaign/map/popup_panel.h"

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

}  // namespace popup_panel
