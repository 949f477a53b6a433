/*
 * Shows a change of a run resource as a small icon and amount that pops, rises, flies to the menu
 * bar and ends in a burst. CreateChange starts the chain and each stage starts the next: the
 * rise's completion calls FlyToMenuBar, the flight's calls BurstParticles, and the burst's
 * coroutine ends in DisableMe. The stages share _thisChange, which picks the counter and the
 * burst. The tweens are linked to the object, and a Ref is checked before the next stage runs.
 */
#include "ui/map/traveler_changes.h"

#include <cmath>
#include <initializer_list>

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/text/fonts.h"
#include "engine/text/rich_text.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "ui/map/menu_bar.h"

using namespace engine;
using screen::Box;
using screen::Label;

namespace {

constexpr Vector2 SIZE{132, 34};
constexpr float ICON = 26, BURST = 56;

// A picture of the art library by name, or none where only the placeholder stands for it.
std::string Picture(std::string_view name) {
  std::string path = GlobalSettings::PlaceholderSprite(name);
  // rfind with position 0 tests only the start of the path, so it acts as a prefix check; a
  // placeholder path becomes an empty string, which ShowIcon answers with a coloured tile.
  return path.rfind(kPlaceholderFolder, 0) == 0 ? std::string() : path;
}

Color ColorOf(const std::string& code) {
  Color c(1, 1, 1, 1);
  text::ParseColor(code, c);
  return c;
}

}  // namespace

UIGauntletTravelerChanges* UIGauntletTravelerChanges::Create(Transform* parent) {
  GameObject* go = GameObject::Create("TravelerChanges", parent);
  screen::Place(go, {0.5f, 0.5f}, {0, 0}, SIZE);
  auto* changes = go->AddComponent<UIGauntletTravelerChanges>();
  changes->_cg = go->AddComponent<CanvasGroup>();
  changes->_cg->blocksRaycasts = false;
  changes->_cg->interactable = false;
  Image* back = Box(go->transform(), "Back", {0.5f, 0.5f}, {0, 0}, SIZE, Color(0.05f, 0.06f, 0.09f, 0.85f));
  back->raycastTarget = false;
  changes->_img =
      Box(go->transform(), "Icon", {0.5f, 0.5f}, {-SIZE.x / 2 + 4 + ICON / 2, 0}, {ICON, ICON}, Color(1, 1, 1, 1));
  changes->_img->SetPreserveAspect(true);
  changes->_img->raycastTarget = false;
  changes->_text = Label(go->transform(), "Amount", 20, {ICON / 2 + 2, 0}, {SIZE.x - ICON - 12, 30});
  changes->_text->SetFont(text::kSerifFont);
  changes->_threatSpr = Picture("ThreatIcon");
  changes->_goldIcon = Picture("GoldIcon");
  changes->_healthIcon = Picture("HealthIcon");
  changes->_essenceSpr = Picture("EssenceIcon");
  // The bursts are the indicator's siblings: they stay visible while the indicator fades out.
  auto burst = [&](const char* name, const std::string& color) {
    Image* b = Box(parent, name, {0.5f, 0.5f}, {0, 0}, {BURST, BURST}, ColorOf(color));
    b->raycastTarget = false;
    b->gameObject()->SetActive(false);
    return b->gameObject();
  };
  changes->_burstParticles = burst("ThreatBurst", changes->_threatColor);
  changes->_burstGoldParticles = burst("GoldBurst", changes->_goldColor);
  changes->_burstHealthParticles = burst("HealthBurst", changes->_healthColor);
  changes->_burstEssenceParticles = burst("EssenceBurst", changes->_healthColor);
  go->SetActive(false);
  return changes;
}

void UIGauntletTravelerChanges::Start() { Run(); }

GameManager_Gauntlet* UIGauntletTravelerChanges::Run() {
  // Repeats the lookup for as long as no run is held; the result stays null when neither the menu
  // bar nor the game has one, and callers must check it.
  if (!_gm) TakeRun();
  return _gm.get();
}

void UIGauntletTravelerChanges::TakeRun() {
  // The run the menu bar reads, else the live one.
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  _gm = bar ? bar->Run() : GameManager_Gauntlet::Instance.get();
}

std::string UIGauntletTravelerChanges::SignedAmount(float amount) {
  // Rounds to the nearest whole number, halves away from zero: 2.5 gives "+3", -2.5 gives "-3",
  // and 0.4 gives "0" with no sign.
  const long whole = std::lround(amount);
  return (whole > 0 ? "+" : "") + std::to_string(whole);
}

void UIGauntletTravelerChanges::ShowIcon(const std::string& picture, const std::string& color) {
  if (!_img) return;
  _img->SetSprite(picture);
  // Without a picture the icon is a tile of the resource's colour.
  _img->SetColor(picture.empty() ? ColorOf(color) : Color(1, 1, 1, 1));
}

void UIGauntletTravelerChanges::CreateChange(GauntletChanges change, float amount) {
  // Taken afresh for each change, so the indicator doesn't hold on to a run that the menu bar has
  // since replaced.
  TakeRun();
  if (!Run()) return;
  // The field is read again when the flight starts and when it lands, so a new change also
  // redirects an earlier one that is still rising: both then go to the new change's counter.
  _thisChange = change;
  if (_cg) _cg->SetAlpha(1);
  const std::string* color = nullptr;
  switch (change) {
    // The assignment inside the argument also records the colour; kinds that reach default leave
    // it null, and the text below is then not touched.
    case GauntletChanges::Gold: ShowIcon(_goldIcon, *(color = &_goldColor)); break;
    case GauntletChanges::Threat: ShowIcon(_threatSpr, *(color = &_threatColor)); break;
    case GauntletChanges::Health: ShowIcon(_healthIcon, *(color = &_healthColor)); break;
    case GauntletChanges::Essence: ShowIcon(_essenceSpr, *(color = &_healthColor)); break;
    default: break;
  }
  if (color && _text) _text->SetText("<color=" + *color + ">" + SignedAmount(amount));
  Transform* t = transform();
  // The punch lasts 0.5 s and the rise 1 s, so the punch has finished before the flight begins to
  // scale the same transform.
  tween::PunchScale(t, {0.3f, 0.3f, 0.3f}, 0.5f, 2, 1).SetLink(gameObject());
  Ref<UIGauntletTravelerChanges> self = this;
  Vector3 up = t->localPosition();
  up.y += RISE;
  tween::LocalMove(t, up, RISE_SECONDS).SetEase(Ease::OutQuad).SetLink(gameObject()).OnComplete([self] {
    if (self) self->FlyToMenuBar();
  });
}

void UIGauntletTravelerChanges::FlyToMenuBar() {
  if (!Run()) return;
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  Vector3 target{};
  if (bar) {
    switch (_thisChange) {
      case GauntletChanges::Gold: target = bar->GetMenuIconLoc(MenuBarLocation::Gold); break;
      case GauntletChanges::Health: target = bar->GetMenuIconLoc(MenuBarLocation::Health); break;
      case GauntletChanges::Essence: target = bar->GetMenuIconLoc(MenuBarLocation::Essence); break;
      case GauntletChanges::Threat:
        if (bar->ThreatBarEdgePos) target = bar->ThreatBarEdgePos->position();
        break;
      default: break;
    }
  }
  Transform* t = transform();
  // The fade takes 1 s but the flight 0.75 s: with the fifth-power ease the alpha is still about
  // 0.76 (1 - 0.75^5) on landing, and the fade finishes under the burst.
  if (_cg) tween::Fade(_cg, 0, FADE_SECONDS).SetEase(Ease::InQuint).SetLink(gameObject());
  tween::Scale(t, LANDED_SCALE, FLIGHT_SECONDS).SetEase(Ease::InQuint).SetLink(gameObject());
  Ref<UIGauntletTravelerChanges> self = this;
  tween::Move(t, target, FLIGHT_SECONDS).SetEase(Ease::InQuad).SetLink(gameObject()).OnComplete([self] {
    if (self) self->BurstParticles();
  });
}

void UIGauntletTravelerChanges::BurstParticles() {
  // A flight may land after an earlier change's DisableMe has hidden the indicator, or while a
  // parent is hidden; no coroutine is started then.
  if (!gameObject()->activeInHierarchy()) return;
  switch (_thisChange) {
    case GauntletChanges::Gold: StartCoroutine(BurstGoldCO()); break;
    case GauntletChanges::Health: StartCoroutine(BurstHealthCO()); break;
    case GauntletChanges::Essence: StartCoroutine(BurstEssenceCO()); break;
    case GauntletChanges::Threat: StartCoroutine(BurstParticlesCO()); break;
    // A kind without a counter has no burst: it is put away at once rather than left faded out.
    default: DisableMe(); break;
  }
}

Routine UIGauntletTravelerChanges::BurstParticlesCO() {
  if (UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance()) bar->ThreatBarFlash();
  co_await Burst(_burstParticles);
}

Routine UIGauntletTravelerChanges::BurstGoldCO() { co_await Burst(_burstGoldParticles); }
Routine UIGauntletTravelerChanges::BurstHealthCO() { co_await Burst(_burstHealthParticles); }
Routine UIGauntletTravelerChanges::BurstEssenceCO() { co_await Burst(_burstEssenceParticles); }

Routine UIGauntletTravelerChanges::Burst(Ref<GameObject> burst) {
  // A missing burst skips only the picture; the wait and DisableMe below still run, so the
  // indicator is put away.
  if (burst) {
    // The burst stands where the indicator landed and swells as it fades.
    Transform* b = burst->transform();
    b->SetPosition(transform()->position());
    b->SetLocalScale({0.4f, 0.4f, 0.4f});
    burst->SetActive(true);
    if (auto* image = burst->GetComponent<Image>()) {
      Color c = image->color();
      // The previous burst's fade ended at alpha 0, so without this reset a burst would be visible
      // only the first time.
      c.a = 0.8f;
      image->SetColor(c);
      tween::Fade(image, 0, 0.6f).SetLink(burst.get());
    }
    tween::Scale(b, 1.4f, 0.6f).SetEase(Ease::OutQuad).SetLink(burst.get());
  }
  co_await Seconds{BURST_SECONDS};
  DisableMe();
}

void UIGauntletTravelerChanges::DisableMe() {
  for (GameObject* burst : {_burstParticles, _burstGoldParticles, _burstHealthParticles, _burstEssenceParticles}) {
    if (!burst) continue;
    tween::Kill(burst->transform());
    burst->SetActive(false);
  }
  if (_cg) _cg->SetAlpha(1);
  gameObject()->SetActive(false);
}
