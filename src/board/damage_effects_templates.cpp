// The floating items' templates: a root carrying the DamageEffects (which the operations move,
// scale and destroy), over a small world-space canvas with the item's opacity group, the label
// and, where the item has one, its picture. The canvas draws in "AboveEverything", so numbers
// float over portraits, cards and spell visuals.
//
// A hit makes a number (and an armour number when a shield took part of it), and a turn's damage
// over time makes several at once: building the canvas, the label and the picture again for each
// was most of what a hit cost. So the canvas part of a faded item is kept, looking as built, and
// the next item of its kind is a fresh root (with its own DamageEffects, destroyed when it has
// faded as before) over the kept part.

#include <string>
#include <vector>

#include "board/damage_effects.h"
#include "board/world_keeper.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/log/game_log.h"

namespace {

// Kept parts of each kind at most; more items than this fading at once are built as before.
constexpr size_t KEPT_PARTS_LIMIT = 16;

// The canvas part of a placeholder item, with how it looked as built, so that a kept one is put
// back as it was before its next item uses it.
class FloatingItemParts : public engine::Component {
 public:
  std::string kind;  // the template the part was built for
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Image> picture;
  bool pictureIsBadge = false;  // the armour badge (else the status icon)

  void NoteLook() {
    if (engine::CanvasGroup* g = group.get()) groupLook = {g->alpha(), g->interactable, g->blocksRaycasts};
    if (engine::Text* t = label.get()) labelLook = {t->text(), t->font(), t->fontSize(), t->color(), t->enabled()};
    if (engine::Image* i = picture.get())
      pictureLook = {i->sprite(), i->color(), i->fillAmount(), i->enabled(), i->gameObject()->activeSelf()};
  }

  void RestoreLook() {
    if (engine::CanvasGroup* g = group.get()) {
      g->SetAlpha(groupLook.alpha);
      g->interactable = groupLook.interactable;
      g->blocksRaycasts = groupLook.blocksRaycasts;
    }
    if (engine::Text* t = label.get()) {
      t->SetText(labelLook.text);
      t->SetFont(labelLook.font);
      t->SetFontSize(labelLook.size);
      t->SetColor(labelLook.color);
      t->SetEnabled(labelLook.enabled);
    }
    if (engine::Image* i = picture.get()) {
      i->SetSprite(pictureLook.sprite);
      i->SetColor(pictureLook.color);
      i->SetFillAmount(pictureLook.fill);
      i->SetEnabled(pictureLook.enabled);
      i->gameObject()->SetActive(pictureLook.shown);
    }
  }

  // Every part it was built with is still there (nothing outside the item destroyed one).
  bool Whole() const {
    return !destroying() && group.get() && (!hasLabel || label.get()) && (!hasPicture || picture.get());
  }
  bool hasLabel = false, hasPicture = false;

 private:
  struct {
    float alpha = 1;
    bool interactable = true, blocksRaycasts = true;
  } groupLook;
  struct {
    std::string text, font;
    float size = 0;
    engine::Color color;
    bool enabled = true;
  } labelLook;
  struct {
    std::string sprite;
    engine::Color color;
    float fill = 1;
    bool enabled = true, shown = true;
  } pictureLook;
};

// The hidden object of a world that holds the kept parts.
class FloatingItemKeeper : public engine::Component {
 public:
  std::vector<engine::Ref<FloatingItemParts>> kept;
};

// The world's keeper, made (when asked to) on its first use.
FloatingItemKeeper* Keeper(bool make) { return WorldKeeper<FloatingItemKeeper>("FloatingItemKeeper", make); }

// The item's canvas part when it is a placeholder's (the root's only child carries it).
FloatingItemParts* PartsOf(engine::GameObject* root) {
  for (engine::Transform* child : root->transform()->children())
    if (auto* parts = child->gameObject()->GetComponent<FloatingItemParts>()) return parts;
  return nullptr;
}

// Points the item's fields at its canvas part.
void Wire(DamageEffects* effects, FloatingItemParts* parts) {
  effects->cg = parts->group.get();
  effects->AmountText = parts->label.get();
  if (parts->pictureIsBadge) effects->DamageImage2 = parts->picture.get();
  else effects->StatusImg = parts->picture.get();
}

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
  canvasObject->transform()->SetLocalScale(engine::Vector3{CANVAS_SCALE, CANVAS_SCALE, CANVAS_SCALE});
  engine::RectTransform::Of(canvasObject)->SetSizeDelta(engine::Vector2{300, 120});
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
  rect->SetSizeDelta(engine::Vector2{0, 0});
  auto* text = go->AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetOverflow(engine::TextOverflow::Overflow);
  text->raycastTarget = false;
  return text;
}

engine::Image* NewPicture(engine::GameObject* canvas, const std::string& name, engine::Vector2 at, bool active) {
  engine::GameObject* go = engine::GameObject::Create(name, canvas->transform());
  auto* rect = engine::RectTransform::Of(go);
  rect->SetSizeDelta(engine::Vector2{64, 64});
  rect->SetAnchoredPosition(at);
  auto* image = go->AddComponent<engine::Image>();
  image->raycastTarget = false;
  go->SetActive(active);
  return image;
}

// Notes the built item's canvas part, with its look, for keeping once the item has faded.
engine::GameObject* Finish(const ItemParts& p) {
  auto* parts = p.canvas->AddComponent<FloatingItemParts>();
  parts->kind = p.root->name;
  parts->group = p.effects->cg;
  parts->label = p.effects->AmountText;
  parts->hasLabel = p.effects->AmountText != nullptr;
  parts->pictureIsBadge = p.effects->DamageImage2 != nullptr;
  engine::Image* picture = parts->pictureIsBadge ? p.effects->DamageImage2 : p.effects->StatusImg;
  parts->picture = picture;
  parts->hasPicture = picture != nullptr;
  parts->NoteLook();
  return p.root;
}

}  // namespace

DamageEffects* ReuseFloatingItemParts(const std::string& templ) {
  FloatingItemKeeper* keeper = Keeper(false);
  if (!keeper) return nullptr;
  for (size_t i = keeper->kept.size(); i-- > 0;) {
    FloatingItemParts* parts = keeper->kept[i].get();
    if (parts && parts->kind != templ) continue;
    keeper->kept.erase(keeper->kept.begin() + static_cast<std::ptrdiff_t>(i));
    if (!parts) continue;
    if (!parts->Whole()) {  // a part of it was destroyed from outside: it goes too
      engine::Destroy(parts->gameObject());
      continue;
    }
    // As the template would make it: the root named as a clone, a root of the active scene.
    engine::GameObject* root = engine::GameObject::Create(templ + "(Clone)");
    auto* effects = root->AddComponent<DamageEffects>();
    parts->transform()->SetParent(root->transform(), false);
    Wire(effects, parts);
    return effects;
  }
  return nullptr;
}

void KeepFloatingItemParts(DamageEffects& item) {
  engine::GameObject* root = item.gameObject();
  FloatingItemParts* parts = root ? PartsOf(root) : nullptr;
  if (!parts || !parts->Whole() || root->destroying()) return;
  FloatingItemKeeper* keeper = Keeper(true);
  if (!keeper) return;
  std::erase_if(keeper->kept, [](const engine::Ref<FloatingItemParts>& held) { return !held; });
  size_t ofKind = 0;
  for (const engine::Ref<FloatingItemParts>& held : keeper->kept) ofKind += held->kind == parts->kind ? 1 : 0;
  if (ofKind >= KEPT_PARTS_LIMIT) return;
  parts->transform()->SetParent(keeper->transform(), false);
  parts->RestoreLook();
  item.cg = nullptr;
  item.AmountText = nullptr;
  item.DamageImage2 = nullptr;
  item.StatusImg = nullptr;
  keeper->kept.emplace_back(parts);
}

void FillFloatingItemParts(const std::string& templ) {
  FloatingItemKeeper* keeper = Keeper(true);
  if (!keeper) return;
  auto keptOfKind = [&] {
    size_t n = 0;
    for (const engine::Ref<FloatingItemParts>& held : keeper->kept) n += held && held->kind == templ ? 1 : 0;
    return n;
  };
  for (size_t have = keptOfKind(); have < KEPT_PARTS_LIMIT; ++have) {
    engine::GameObject* root = engine::Instantiate(templ);
    if (!root) return;
    DamageEffects* item = root->GetComponent<DamageEffects>();
    if (item) KeepFloatingItemParts(*item);
    engine::DestroyImmediate(root);
    // A template that keeps nothing (not a placeholder, or one built without its parts) is not
    // built again.
    if (keptOfKind() <= have) {
      GameLog::Warning("Floating item template " + templ + " has no canvas part to keep");
      return;
    }
  }
}

void RegisterDamageEffectsTemplates() {
  engine::Templates::Register(DamageEffects::DAMAGE_TEMPLATE, [] {
    ItemParts p = NewItem(DamageEffects::DAMAGE_TEMPLATE);
    p.effects->AmountText = NewLabel(p.canvas, 48);
    p.effects->AmountText->SetColor(engine::Color{1, 0.2f, 0.2f, 1});
    // The armour badge waits hidden until an armour number shows it.
    p.effects->DamageImage2 = NewPicture(p.canvas, "ArmorBadge", {-90, 0}, false);
    return Finish(p);
  });
  engine::Templates::Register(DamageEffects::HEALTH_TEMPLATE, [] {
    ItemParts p = NewItem(DamageEffects::HEALTH_TEMPLATE);
    p.effects->AmountText = NewLabel(p.canvas, 48);
    return Finish(p);
  });
  engine::Templates::Register(DamageEffects::GENERIC_TEMPLATE, [] {
    ItemParts p = NewItem(DamageEffects::GENERIC_TEMPLATE);
    p.effects->AmountText = NewLabel(p.canvas, 36);
    return Finish(p);
  });
  engine::Templates::Register(DamageEffects::STATUS_ICON_TEMPLATE, [] {
    ItemParts p = NewItem(DamageEffects::STATUS_ICON_TEMPLATE);
    p.effects->StatusImg = NewPicture(p.canvas, "StatusIcon", {0, 0}, true);
    return Finish(p);
  });
}
