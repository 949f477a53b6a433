// The floating items' templates: a root carrying the DamageEffects (which the operations move,
// scale and destroy), over a small world-space canvas with the item's opacity group, the label
// and, where the item has one, its picture. The canvas draws in "AboveEverything", so numbers
// float over portraits, cards and spell visuals.

#include <string>

#include "board/damage_effects.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

// World units per canvas unit: a 48-point label stands about half a unit tall.
constexpr float CANVAS_SCALE = 0.01f;

struct ItemParts {
  engine::GameObject* root;
  DamageEffects* effects;
  engine::GameObject* canvas;
};

ItemParts NewItem(const std::string& name) {
  engine::GameObject* root = engine::GameObject::Create(name);
  engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", root->transform());
  canvasObject->transform()->localScale = engine::Vector3{CANVAS_SCALE, CANVAS_SCALE, CANVAS_SCALE};
  engine::RectTransform::Of(canvasObject)->sizeDelta = engine::Vector2{300, 120};
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetSortingLayerName("AboveEverything");
  auto* effects = root->AddComponent<DamageEffects>();
  effects->cg = canvasObject->AddComponent<engine::CanvasGroup>();
  effects->cg->blocksRaycasts = false;
  effects->cg->interactable = false;
  return {root, effects, canvasObject};
}

engine::Text* NewLabel(engine::GameObject* canvas, float fontSize) {
  engine::GameObject* go = engine::GameObject::Create("Amount", canvas->transform());
  auto* rect = engine::RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->sizeDelta = engine::Vector2{0, 0};
  auto* text = go->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->overflow = engine::TextOverflow::Overflow;
  text->raycastTarget = false;
  return text;
}

engine::Image* NewPicture(engine::GameObject* canvas, const std::string& name, engine::Vector2 at, bool active) {
  engine::GameObject* go = engine::GameObject::Create(name, canvas->transform());
  auto* rect = engine::RectTransform::Of(go);
  rect->sizeDelta = engine::Vector2{64, 64};
  rect->SetAnchoredPosition(at);
  auto* image = go->AddComponent<engine::Image>();
  image->raycastTarget = false;
  go->SetActive(active);
  return image;
}

}  // namespace

void RegisterDamageEffectsTemplates() {
  engine::Templates::Register(DamageEffects::DAMAGE_TEMPLATE, [] {
    ItemParts p = NewItem(DamageEffects::DAMAGE_TEMPLATE);
    p.effects->AmountText = NewLabel(p.canvas, 48);
    p.effects->AmountText->SetColor(engine::Color{1, 0.2f, 0.2f, 1});
    // The armour badge waits hidden until an armour number shows it.
    p.effects->DamageImage2 = NewPicture(p.canvas, "ArmorBadge", {-90, 0}, false);
    return p.root;
  });
  engine::Templates::Register(DamageEffects::HEALTH_TEMPLATE, [] {
    ItemParts p = NewItem(DamageEffects::HEALTH_TEMPLATE);
    p.effects->AmountText = NewLabel(p.canvas, 48);
    return p.root;
  });
  engine::Templates::Register(DamageEffects::GENERIC_TEMPLATE, [] {
    ItemParts p = NewItem(DamageEffects::GENERIC_TEMPLATE);
    p.effects->AmountText = NewLabel(p.canvas, 36);
    return p.root;
  });
  engine::Templates::Register(DamageEffects::STATUS_ICON_TEMPLATE, [] {
    ItemParts p = NewItem(DamageEffects::STATUS_ICON_TEMPLATE);
    p.effects->StatusImg = NewPicture(p.canvas, "StatusIcon", {0, 0}, true);
    return p.root;
  });
}
