#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/combat_types.h"
#include "ui/collection/card_companions.h"
#include "ui/rewards/battle_won.h"
#include "ui/widgets/gold_card.h"
#include "ui/widgets/ui_card.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr const char* FLIGHT_CANVAS_NAME = "CardFlights";
constexpr const char* FLYING_TAG_NAME = "Flying ";
constexpr float PUNCH = 0.3f, PUNCH_SECONDS = 0.5f;
constexpr int PUNCH_VIBRATO = 3;
constexpr float MOVE_SECONDS = 1.0f, TURN_SECONDS = 0.5f, LANDED_SCALE = 0.1f;
constexpr float RAD_TO_DEG = 57.29578f;

// The menu bar's icon a flight lands on pops; the backpack and the hero panels burst as well.
void Landed(MenuBarLocation where) {
  MenuBarRefresh("PopMenuIcon", &RunMenuBar::PopMenuIcon, where);
  if (where == MenuBarLocation::Backpack) MenuBarRefresh("PFX_Backpack", &RunMenuBar::PFX_Backpack);
  else if (where == MenuBarLocation::HeroMini1 || where == MenuBarLocation::HeroMini2 || where == MenuBarLocation::HeroMini3)
    MenuBarRefresh("PFX_HeroMini", &RunMenuBar::PFX_HeroMini,
                   static_cast<int>(where) - static_cast<int>(MenuBarLocation::HeroMini1) + 1);
}

}  // namespace

float GameManager_Gauntlet::FlightAngle(const Vector3& from, const Vector3& to) {
  const Vector3 v = to - from;
  // Within 0.8 units of the icon there is no path left to point along.
  if (v.magnitude() <= 0.8f) return -90.0f;
  return std::atan2(v.y, v.x) * RAD_TO_DEG - 90.0f;
}

Transform* GameManager_Gauntlet::FlightCanvas() {
  if (GameObject* canvas = _flightCanvas.get()) return canvas->transform();
  GameObject* root = GameObject::Create(FLIGHT_CANVAS_NAME, transform());
  screen::MakeScreenCanvas(root, FLIGHT_SORTING_ORDER, false);
  // Over the screens below it wherever the run manager stands, and never in the pointer's way.
  root->GetComponent<engine::Canvas>()->SetOverrideSorting(true);
  root->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  _flightCanvas = root;
  return root->transform();
}

int GameManager_Gauntlet::FlightsInAir() const {
  GameObject* canvas = _flightCanvas.get();
  if (!canvas) return 0;
  int n = 0;
  for (Transform* child : canvas->transform()->children()) n += child->gameObject()->destroying() ? 0 : 1;
  return n;
}

void GameManager_Gauntlet::SendObjectToMenuBarLoc(GameObject* object, MenuBarLocation menuBarLoc, float extraDelay) {
  if (!object) return;
  RunMenuBar* bar = RunMenuBar::Instance();
  if (!bar) {
    GameLog::Normal("Card flight: no menu bar to fly " + object->name + " to; it is put away");
    engine::Destroy(object);
    return;
  }
  Transform* t = object->transform();
  t->SetParent(FlightCanvas(), true);
  const Vector3 target = bar->GetMenuIconLoc(menuBarLoc);
  const float angle = FlightAngle(t->position(), target);
  const float delay = std::max(0.0f, extraDelay);
  engine::Ref<GameObject> flying = object;
  namespace tw = engine::tween;
  tw::Kill(t);
  auto seq = tw::NewSequence();
  seq.Append(tw::PunchScale(t, {PUNCH, PUNCH, PUNCH}, PUNCH_SECONDS, PUNCH_VIBRATO, 1.0f))
      .AppendInterval(delay)
      .Append(tw::Move(t, target, MOVE_SECONDS).SetEase(engine::Ease::InQuad))
      .Insert(delay + PUNCH_SECONDS, tw::Rotate(t, {0, 0, angle}, TURN_SECONDS).SetEase(engine::Ease::InOutQuad))
      .Insert(delay + PUNCH_SECONDS, tw::Scale(t, LANDED_SCALE, MOVE_SECONDS).SetEase(engine::Ease::InQuad))
      .SetLink(object)
      .OnComplete([flying, menuBarLoc] {
        Landed(menuBarLoc);
        if (flying) engine::Destroy(flying.get());
      });
}

namespace {

// A card face for a flight, on the flights' canvas at the world position pos (the canvas's middle
// for the zero position), at the flight's scale, loaded by load, with no portraits and no glow.
GameObject* FlyingCard(Transform* canvas, const ArtifactAsset& artifact, const Vector3& pos,
                       const std::function<void(UICard&)>& load) {
  UICard* card = UICard::Create(canvas, std::string(FLYING_TAG_NAME) + artifact.name);
  load(*card);
  card->ToggleHeroPortraits(false, false, false);
  card->ToggleCardGlows(false);
  if (pos == Vector3{}) engine::RectTransform::Of(card->gameObject())->SetAnchoredPosition({0, 0});
  else card->transform()->SetPosition(pos);
  const float s = GameManager_Gauntlet::FLIGHT_CARD_SCALE;
  card->transform()->localScale = {s, s, s};
  // The flight owns the card's scale: the card's own grow-in would fight it.
  card->SetEnabled(false);
  return card->gameObject();
}

}  // namespace

void GameManager_Gauntlet::CreateAndFlyCardToBackpack(const Vector3& pos, const std::shared_ptr<ArtifactAsset>& artifact,
                                                      MenuBarLocation menuLoc, float extraDelay) {
  if (!artifact) return;
  GameObject* card = FlyingCard(FlightCanvas(), *artifact, pos, [&](UICard& c) {
    if (std::shared_ptr<CardAsset> active = artifact->ActiveCard.get()) c.Load(active, c.transform()->parent(), false, artifact);
    else c.LoadArtifactAsset(artifact, c.transform()->parent(), false);
  });
  SendObjectToMenuBarLoc(card, menuLoc, extraDelay);
}

void GameManager_Gauntlet::CreateAndFlySpecialToBackpack(const Vector3& pos, const std::shared_ptr<ArtifactAsset>& artifact,
                                                         MenuBarLocation menuLoc, bool injury, bool bane) {
  if (!artifact) return;
  GameObject* card = FlyingCard(FlightCanvas(), *artifact, pos, [&](UICard& c) {
    c.LoadArtifactAsset(artifact, c.transform()->parent(), false, false, false, false, false, false, false, false, false,
                        nullptr, nullptr, injury, bane);
  });
  SendObjectToMenuBarLoc(card, menuLoc, 1.0f);
}

namespace {

// A reward card for a flight on the flights' canvas at pos (the canvas's middle for the zero
// position), at the flight's scale; the flight owns the card's scale.
void PlaceForFlight(engine::Component* card, const std::string& name, const Vector3& pos) {
  GameObject* go = card->gameObject();
  go->name = std::string(FLYING_TAG_NAME) + name;
  if (pos == Vector3{}) engine::RectTransform::Of(go)->SetAnchoredPosition({0, 0});
  else go->transform()->SetPosition(pos);
  const float s = GameManager_Gauntlet::FLIGHT_CARD_SCALE;
  go->transform()->localScale = {s, s, s};
  card->SetEnabled(false);
}

}  // namespace

void GameManager_Gauntlet::CreateAndFlyGoldCardToBackpack(const Vector3& pos, int amount) {
  // The card pays the amount into the run's gold as it is loaded.
  UIGauntletGoldCard* card = UIGauntletGoldCard::Create(FlightCanvas(), "Gold");
  card->Load(amount, Artifact::Rarity::Common, false, false);
  card->ToggleCardGlows(false);
  PlaceForFlight(card, "Gold", pos);
  SendObjectToMenuBarLoc(card->gameObject(), MenuBarLocation::Gold, 0);
}

void GameManager_Gauntlet::CreateAndFlyStoneCardToBackpack(const Vector3& pos, ComboType combo, int amount) {
  UIProvinceStoneCard* card = UIProvinceStoneCard::Build(FlightCanvas(), {0, 0});
  card->Load(combo, amount);
  PlaceForFlight(card, "Stones", pos);
  SendObjectToMenuBarLoc(card->gameObject(), MenuBarLocation::Backpack, 0);
}
