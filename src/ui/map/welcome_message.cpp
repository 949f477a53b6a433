#include "ui/map/welcome_message.h"

#include <string>

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/shard_fall_schedule.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/events/all_event_records.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "ui/map/dialogue_manager.h"
#include "ui/map/map_view.h"
#include "ui/popups/tip_popup.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
namespace tween = engine::tween;

namespace {

// A banner: the province's welcome title and text and its close button.
GameObject* Banner(UIGauntletWelcomeMessage* message, Transform* parent, ::Province province) {
  const std::string name = EnumName(province, ProvinceInfo());
  engine::Image* box =
      screen::Box(parent, "Welcome" + name, {0.5f, 0.5f}, {0, 0}, {760, 320}, Color(0.07f, 0.08f, 0.11f, 0.97f));
  engine::Text* title = screen::Label(box->transform(), "Title", 36, {0, 106}, {700, 56});
  title->SetFont(engine::text::kSerifFont);
  title->SetText(engine::Format(Localizer::Get("Welcome_Title"), EnumExtensions::Localize(province)));
  screen::Label(box->transform(), "Body", 19, {0, 0}, {680, 130}, engine::TextAnchor::UpperCenter)
      ->SetText(Localizer::Get("Welcome_Text_" + name));
  engine::Ref<UIGauntletWelcomeMessage> self = message;
  engine::Button* close = screen::TextButton(box->transform(), "CloseButton", {0.5f, 0.5f}, {0, -110}, {220, 54},
                                             Localizer::Get("Welcome_Close"), 22);
  close->onClick.AddListener([self] {
    if (self) self->CloseMessage();
  });
  message->_closeButtons.push_back(close);
  box->gameObject()->SetActive(false);
  return box->gameObject();
}

}  // namespace

UIGauntletWelcomeMessage* UIGauntletWelcomeMessage::Create(Transform* parent) {
  GameObject* root = GameObject::Create("WelcomeMessage", parent);
  root->SetActive(false);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  // The backdrop and banner stand over the run's modifier bar at the top left, as the map's
  // other windows do.
  UIGauntletMapView::RaiseWindow(root);
  screen::Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.55f));
  auto* message = root->AddComponent<UIGauntletWelcomeMessage>();
  message->_welcomeVaviru = Banner(message, root->transform(), ::Province::Vaviru);
  message->_welcomeUzir = Banner(message, root->transform(), ::Province::Uzir);
  return message;
}

bool UIGauntletWelcomeMessage::Shown() const {
  return gameObject()->activeSelf() &&
         ((_welcomeVaviru && _welcomeVaviru->activeSelf()) || (_welcomeUzir && _welcomeUzir->activeSelf()));
}

bool UIGauntletWelcomeMessage::HasBanner(Province province) const {
  return province == ::Province::Vaviru || province == ::Province::Uzir;
}

void UIGauntletWelcomeMessage::ShowWelcomeMessage(Province province) {
  for (GameObject* banner : {_welcomeVaviru, _welcomeUzir})
    if (banner) banner->SetActive(false);
  for (engine::Button* b : _closeButtons) b->interactable = true;
  GameObject* banner = province == ::Province::Vaviru ? _welcomeVaviru
                       : province == ::Province::Uzir ? _welcomeUzir
                                                      : nullptr;
  if (!banner) return;
  gameObject()->SetActive(true);
  banner->SetActive(true);
  Transform* t = banner->transform();
  tween::Kill(t);
  t->SetLocalScale({GROW_FROM, GROW_FROM, GROW_FROM});
  tween::Scale(t, 1.0f, GROW_SECONDS).SetEase(engine::Ease::OutQuart).SetLink(banner);
  engine::Audio::PlayOneShot("event:/SFX/ui/map/ui_event_popup");
}

void UIGauntletWelcomeMessage::CloseMessage() {
  // A second press while the banner shrinks away closes nothing more.
  bool open = false;
  for (engine::Button* b : _closeButtons) {
    open = open || b->interactable;
    b->interactable = false;
  }
  if (!open) return;
  engine::Audio::PlayOneShot("event:/SFX/ui/generic/ui_menu_click");
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (run) run->StartGameTime();
  if (UIGauntletNode* node = run ? run->CurrentMapNode() : nullptr)
    if (node->Province) node->Province->StartCoroutine(node->Province->PopScaleNodes());
  if (UIGauntletDialogueManager* dialogue = run ? UIGauntletDialogueManager::Instance() : nullptr)
    dialogue->CheckForWelcomeDialogue();
  engine::Ref<GameObject> root = gameObject();
  for (GameObject* banner : {_welcomeVaviru, _welcomeUzir}) {
    if (!banner || !banner->activeSelf()) continue;
    engine::Ref<GameObject> b = banner;
    tween::Kill(banner->transform());
    tween::Scale(banner->transform(), SHRINK_TO, SHRINK_SECONDS)
        .SetEase(engine::Ease::InQuart)
        .SetLink(banner)
        .OnComplete([b, root] {
          if (b) b->SetActive(false);
          if (root) root->SetActive(false);
        });
  }
  // The first shards of a new run fall when its welcome closes. The start choice has queued their
  // fall already (the popup queue shows it once the banner has gone): a second reveal would skip
  // straight to the next milestone's shards, so a new run reveals only while its first shards
  // have not fallen.
  const ShardFallSchedule* schedule = ShardFallSchedule::Instance();
  if (!Settings::LoadSavedGame && !(schedule && schedule->EasyActivated())) {
    EventRevealNextShards e(::Province::None);
    EventRevealNextShards::Trigger(this, &e);
  }
  // A new player's first run opens with the welcome tour, after the first shards have fallen.
  if (!Settings::LoadSavedGame) UIGauntletTipPopup::OfferWelcomeWhenFree();
}
