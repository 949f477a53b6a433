/*
 * Builds a modal window with three stone sockets around a portal and lights them from a count of
 * stones held. Create assembles the widgets once and leaves the whole tree hidden. Show makes it
 * visible, puts every light out and then relights as many as the count allows, so it can be called
 * again with a different number. Closing only hides the window, which keeps its widgets for the
 * next Show.
 */
#include "ui/map/essence_portal_overlay.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "ui/map/boss_shard_label.h"
#include "ui/rewards/battle_won.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace {

constexpr int SORTING_ORDER = 265;
const Color SLOT_COLOR(0.16f, 0.17f, 0.21f, 1);
const Color STONE_COLOR(0.45f, 0.8f, 1.0f, 1);
const Color PORTAL_COLOR(0.62f, 0.3f, 0.9f, 1);

// A stone's socket at (x, y): a dim slot with the lit stone inside it, the province's name below.
GameObject* Socket(Transform* window, const char* name, float x, float y, ::Province province) {
  // The slot and the name label stay visible whatever is held. Only the inner stone is switched,
  // so an empty socket still tells the player which province it belongs to.
  engine::Image* slot = screen::Box(window, std::string(name) + "Socket", {0.5f, 0.5f}, {x, y}, {96, 96}, SLOT_COLOR);
  slot->raycastTarget = false;
  engine::Image* stone = screen::Box(slot->transform(), name, {0.5f, 0.5f}, {0, 0}, {64, 64}, STONE_COLOR);
  stone->raycastTarget = false;
  screen::Label(window, std::string(name) + "Name", 20, {x, y - 70}, {220, 30})
      ->SetText(EnumExtensions::Localize(province));
  stone->gameObject()->SetActive(false);
  // The caller gets the stone, not the slot, because the stone is the part that ActivateBossStone
  // and ResetBossStones toggle.
  return stone->gameObject();
}

}  // namespace

UIGauntletEssencePortalOverlay* UIGauntletEssencePortalOverlay::Create(Transform* parent) {
  GameObject* root = GameObject::Create("EssencePortalOverlay", parent);
  root->SetActive(false);
  MakeModalPanel(root, SORTING_ORDER);
  auto* overlay = root->AddComponent<UIGauntletEssencePortalOverlay>();
  Transform* w =
      screen::Box(root->transform(), "Window", {0.5f, 0.5f}, {0, 0}, {820, 520}, Color(0.08f, 0.09f, 0.12f, 0.97f))
          ->transform();
  engine::Text* title = screen::Label(w, "Title", 30, {0, 218}, {760, 44});
  title->SetFont(engine::text::kSerifFont);
  title->SetText(Localizer::Get("EssencePortal_Title"));
  screen::Label(w, "Info", 17, {0, 172}, {740, 48})->SetText(Localizer::Get("EssencePortal_Info"));
  // The three sockets round the portal: Vaviru's on the left, Everia's above, Uzir's on the right.
  overlay->_vaviruStone = Socket(w, "VaviruStone", -250, -40, ::Province::Vaviru);
  overlay->_everiaStone = Socket(w, "EveriaStone", 0, 60, ::Province::Everia);
  overlay->_uzirStone = Socket(w, "UzirStone", 250, -40, ::Province::Uzir);
  engine::Image* portal = screen::Box(w, "CenterPortal", {0.5f, 0.5f}, {0, -100}, {120, 120}, PORTAL_COLOR);
  portal->raycastTarget = false;
  // The label is a child of the portal, so it appears and disappears with it.
  screen::Label(portal->transform(), "Label", 18, {0, 0}, {116, 60})->SetText(Localizer::Get("EssencePortal_Open"));
  overlay->_centerPortal = portal->gameObject();
  overlay->_centerPortal->SetActive(false);
  // The count of the stones held, between the portal and the close button.
  screen::Label(w, "ShardCount", 20, {0, -178}, {300, 28})->gameObject()->AddComponent<UIBossShardLbl>();
  // The click handler holds a Ref and tests it, so a click that arrives after the overlay is
  // destroyed does nothing.
  engine::Ref<UIGauntletEssencePortalOverlay> self = overlay;
  engine::Button* close =
      screen::TextButton(w, "CloseButton", {0.5f, 0.5f}, {0, -216}, {180, 48}, Localizer::Get("Backpack_Close"), 20);
  close->onClick.AddListener([self] {
    if (self) self->OnClick_Close();
  });
  return overlay;
}

// Stones light by number, not by which were won: a count of 2 lights the BossStone values 0 and 1.
// Zero or a negative count leaves everything dark.
void UIGauntletEssencePortalOverlay::Show(int stonesHeld) {
  gameObject()->SetActive(true);
  ResetBossStones();
  // Must be set before the loop, since ActivateBossStone reads it to decide on the portal. The raw
  // count is kept; only the loop bound is clamped, so a count above MAX_BOSS_STONES still opens
  // the portal.
  _stonesHeld = stonesHeld;
  for (int i = 0; i < std::clamp(stonesHeld, 0, MAX_BOSS_STONES); ++i) ActivateBossStone(static_cast<BossStone>(i));
}

// A value outside the three named stones lights no socket, but the portal check still runs.
void UIGauntletEssencePortalOverlay::ActivateBossStone(BossStone stone) {
  GameObject* marker = stone == BossStone::Vaviru   ? _vaviruStone
                       : stone == BossStone::Everia ? _everiaStone
                       : stone == BossStone::Uzir   ? _uzirStone
                                                    : nullptr;
  if (marker) marker->SetActive(true);
  // The test uses the stored count, not the stones lit so far, so with a full count the portal
  // already lights on the first call of Show's loop.
  if (_stonesHeld > MAX_BOSS_STONES - 1 && _centerPortal) _centerPortal->SetActive(true);
}

// Turns off the lights only; _stonesHeld keeps its last value until the next Show.
void UIGauntletEssencePortalOverlay::ResetBossStones() {
  for (GameObject* go : {_vaviruStone, _everiaStone, _uzirStone, _centerPortal})
    if (go) go->SetActive(false);
}

void UIGauntletEssencePortalOverlay::OnClick_Close() {
  engine::Audio::PlayOneShot("event:/SFX/ui/generic/ui_menu_back");
  gameObject()->SetActive(false);
}
