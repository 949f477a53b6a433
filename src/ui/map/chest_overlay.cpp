#include "ui/map/chest_overlay.h"

#include <optional>
#include <string>

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world/animator.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"

using engine::Animator;
using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

// The chest stands above the middle of the screen, between a popup's title and its buttons.
constexpr engine::Vector2 CHEST_AT{0, 138};
constexpr engine::Vector2 CHEST_SIZE{190, 136};
constexpr float OPEN_SECONDS = 0.6f;
constexpr float LID_RISE = 34;

// Lifts the lid and lights the glow as the chest's animator plays its opening.
class ChestLid : public engine::Component {
 public:
  engine::RectTransform* lid = nullptr;
  GameObject* glow = nullptr;
  float closedY = 0;
  // The library's chest, closed until the lid is half raised, then open.
  engine::Image* picture = nullptr;
  std::string closedPicture, openPicture;

 protected:
  void Update() override {
    Animator* anim = GetComponent<Animator>();
    if (!anim || !lid) return;
    float t = 0;
    if (anim->IsName("Opening")) t = anim->normalizedTime();
    else if (anim->IsName("Open")) t = 1;
    if (t > 1) t = 1;
    lid->SetAnchoredPosition({0, closedY + LID_RISE * t});
    if (glow) glow->SetActive(t > 0);
    if (picture) {
      const std::string& shown = t >= 0.5f && !openPicture.empty() ? openPicture : closedPicture;
      if (picture->sprite() != shown) picture->SetSprite(shown);
    }
  }
};

// One chest: the art library's chest of the rarity (the art map's "ChestOverlay_Closed_<name>" and
// "ChestOverlay_Open_<name>") on a glow of the rarity's colour, else a box in that colour with its
// lid and lock; and the animator that opens it on the "OpenChest" trigger. Hidden until a loot of
// its rarity shows.
Animator* Chest(Transform* ui, const std::string& name, const Color& body, const Color& trim) {
  GameObject* panel = GameObject::Create(name, ui);
  screen::Place(panel, {0.5f, 0.5f}, {0, 0}, CHEST_SIZE);
  engine::Image* glow =
      screen::Box(panel->transform(), "Glow", {0.5f, 0.5f}, {0, 18}, {150, 40}, Color(1.0f, 0.9f, 0.55f, 0.85f));
  glow->raycastTarget = false;
  glow->gameObject()->SetActive(false);
  engine::Image* base = screen::Box(panel->transform(), "Body", {0.5f, 0.5f}, {0, -22}, {176, 84}, body);
  base->raycastTarget = false;
  screen::Box(base->transform(), "Band", {0.5f, 0.5f}, {0, 0}, {176, 12}, trim)->raycastTarget = false;
  screen::Box(base->transform(), "Lock", {0.5f, 0.5f}, {0, 10}, {26, 30}, trim)->raycastTarget = false;
  engine::Image* lid = screen::Box(panel->transform(), "Lid", {0.5f, 0.5f}, {0, 38}, {186, 40}, body);
  lid->raycastTarget = false;
  screen::Box(lid->transform(), "Trim", {0.5f, 0.5f}, {0, -14}, {186, 8}, trim)->raycastTarget = false;
  auto* anim = panel->AddComponent<Animator>();
  anim->AddState({"Closed", 1, true});
  anim->AddState({"Opening", OPEN_SECONDS, false});
  anim->AddState({"Open", 1, true});
  Animator::Transition open;
  open.from = "Closed";
  open.to = "Opening";
  open.trigger = UIGauntletChestOverlay::OPEN_TRIGGER;
  anim->AddTransition(open);
  Animator::Transition opened;
  opened.from = "Opening";
  opened.to = "Open";
  opened.atEnd = true;
  anim->AddTransition(opened);
  auto* look = panel->AddComponent<ChestLid>();
  look->lid = engine::RectTransform::Of(lid->gameObject());
  look->glow = glow->gameObject();
  look->closedY = 38;
  const std::optional<std::string> closed = Art::Icon("ChestOverlay_Closed_" + name);
  if (closed) {
    // The picture stands for the box: the box's parts keep their places (the lid still rises)
    // but show nothing, and the rarity's colour glows behind the chest.
    for (engine::Image* part : base->gameObject()->GetComponentsInChildren<engine::Image>(true))
      part->SetColor(Color(0, 0, 0, 0));
    for (engine::Image* part : lid->gameObject()->GetComponentsInChildren<engine::Image>(true))
      part->SetColor(Color(0, 0, 0, 0));
    engine::Image* halo = screen::Box(panel->transform(), "Rarity", {0.5f, 0.5f}, {0, 0}, {230, 150},
                                      Color(body.r, body.g, body.b, 0.55f));
    halo->raycastTarget = false;
    halo->transform()->SetAsFirstSibling();
    look->picture = screen::Box(panel->transform(), "Picture", {0.5f, 0.5f}, {0, 10}, {260, 260}, Color(1, 1, 1, 1));
    look->picture->SetPreserveAspect(true);
    look->picture->raycastTarget = false;
    look->picture->SetSprite(*closed);
    look->closedPicture = look->picture->sprite();
    look->openPicture = Art::Icon("ChestOverlay_Open_" + name).value_or(*closed);
  }
  panel->SetActive(false);
  return anim;
}

}  // namespace

UIGauntletChestOverlay* UIGauntletChestOverlay::Create(Transform* parent) {
  GameObject* root = GameObject::Create("ChestOverlay", parent);
  root->SetActive(false);
  screen::MakeScreenCanvas(root, SORTING_ORDER, false);
  auto* overlay = root->AddComponent<UIGauntletChestOverlay>();
  GameObject* ui = GameObject::Create("ChestOverlayUI", root->transform());
  screen::Place(ui, {0.5f, 0.5f}, CHEST_AT, CHEST_SIZE);
  overlay->_chestOverlayUI = ui;
  Transform* t = ui->transform();
  overlay->_commonAnim = Chest(t, "CommonChest", Color(0.45f, 0.31f, 0.18f, 1), Color(0.62f, 0.62f, 0.6f, 1));
  overlay->_rareAnim = Chest(t, "RareChest", Color(0.09f, 0.42f, 0.62f, 1), Color(0.75f, 0.85f, 0.95f, 1));
  overlay->_eliteAnim = Chest(t, "EpicChest", Color(0.45f, 0.1f, 0.55f, 1), Color(0.9f, 0.75f, 0.35f, 1));
  overlay->_legendaryAnim = Chest(t, "LegendaryChest", Color(0.7f, 0.52f, 0.06f, 1), Color(1.0f, 0.93f, 0.6f, 1));
  // The small close button at the chest's top right corner.
  engine::Ref<UIGauntletChestOverlay> self = overlay;
  engine::Button* close = screen::TextButton(t, "CloseButton", {0.5f, 0.5f},
                                             {CHEST_SIZE.x / 2 + 26, CHEST_SIZE.y / 2 - 8}, {32, 32}, "X", 18);
  close->onClick.AddListener([self] {
    if (self) self->OnClick_CloseWindow();
  });
  overlay->_closeBtnBG = close->gameObject();
  return overlay;
}

UIGauntletChestOverlay* UIGauntletChestOverlay::Of(const GameManager_Gauntlet* run) {
  GameObject* go = run ? run->_chestOverlay : nullptr;
  return go ? go->GetComponent<UIGauntletChestOverlay>() : nullptr;
}

void UIGauntletChestOverlay::SetChest(Artifact::Rarity rarity) {
  ResetChest();
  using R = Artifact::Rarity;
  switch (rarity) {
    case R::Common:
      _currentChest = _commonAnim;
      _chestSound = "event:/SFX/ui/loot/ui_loot_chest_common";
      break;
    case R::Rare:
      _currentChest = _rareAnim;
      _chestSound = "event:/SFX/ui/loot/ui_loot_chest_rare";
      break;
    case R::Epic:
      _currentChest = _eliteAnim;
      _chestSound = "event:/SFX/ui/loot/ui_loot_chest_epic";
      break;
    case R::Legendary:
      _currentChest = _legendaryAnim;
      _chestSound = "event:/SFX/ui/loot/ui_loot_chest_legendary";
      break;
    default: break;
  }
  if (_currentChest) {
    _currentChest->gameObject()->SetActive(true);
    // A chest opened for an earlier loot shows closed again.
    _currentChest->Rebind();
  }
  gameObject()->SetActive(true);
}

void UIGauntletChestOverlay::ResetChest() {
  _currentChest = nullptr;
  for (Animator* anim : {_commonAnim, _rareAnim, _eliteAnim, _legendaryAnim})
    if (anim) anim->gameObject()->SetActive(false);
}

void UIGauntletChestOverlay::OpenChestPopup() {
  ResetChest();
  gameObject()->SetActive(true);
}

void UIGauntletChestOverlay::OpenChest() {
  if (!_currentChest) return;
  engine::Audio::PlayOneShot(_chestSound);
  _currentChest->SetTrigger(OPEN_TRIGGER);
}

void UIGauntletChestOverlay::OnClick_CloseWindow() { gameObject()->SetActive(false); }
