/*
 * Flies reward objects into the menu bar. SendObjectToMenuBarLoc takes an object already in the
 * scene, puts it under a canvas kept for flights, and runs one tween sequence that punches, moves,
 * turns and shrinks it; on completion the target icon pops and the object is destroyed. The canvas
 * is made by the first flight and kept in _flightCanvas, which FlightsInAir reads to count what is
 * still under way. The CreateAndFly methods leave the making of the card to the registered
 * RunRewardScreens and do nothing without one.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_rewards.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr const char* FLIGHT_CANVAS_NAME = "CardFlights";
constexpr float PUNCH = 0.3f, PUNCH_SECONDS = 0.5f;
constexpr int PUNCH_VIBRATO = 3;
constexpr float MOVE_SECONDS = 1.0f, TURN_SECONDS = 0.5f, LANDED_SCALE = 0.1f;
constexpr float RAD_TO_DEG = 57.29578f;

// The menu bar's icon a flight lands on pops; the backpack and the hero panels burst as well.
void Landed(MenuBarLocation where) {
  MenuBarRefresh("PopMenuIcon", &RunMenuBar::PopMenuIcon, where);
  // Hero panels are numbered from 1: HeroMini1 (9) gives 9 - 9 + 1 = 1 and HeroMini3 (11) gives 3.
  // This holds only while the three values stay consecutive in MenuBarLocation.
  if (where == MenuBarLocation::Backpack) MenuBarRefresh("PFX_Backpack", &RunMenuBar::PFX_Backpack);
  else if (where == MenuBarLocation::HeroMini1 || where == MenuBarLocation::HeroMini2 ||
           where == MenuBarLocation::HeroMini3)
    MenuBarRefresh("PFX_HeroMini", &RunMenuBar::PFX_HeroMini,
                   static_cast<int>(where) - static_cast<int>(MenuBarLocation::HeroMini1) + 1);
}

}  // namespace

float GameManager_Gauntlet::FlightAngle(const Vector3& from, const Vector3& to) {
  const Vector3 v = to - from;
  // Within 0.8 units of the icon there is no path left to point along.
  if (v.magnitude() <= 0.8f) return -90.0f;
  // atan2 measures from the x axis, and the 90 degrees taken off make an upright object point its
  // top at the target: a target straight above gives 90 - 90 = 0, one straight to the right 0 - 90
  // = -90.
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
  // A child already marked as being destroyed can still be listed, so it counts as 0.
  for (Transform* child : canvas->transform()->children()) n += child->gameObject()->destroying() ? 0 : 1;
  return n;
}

// Takes the object over: it is destroyed when it lands, or at once when no menu bar is registered,
// so the caller must not count on it afterwards.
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
  // A negative delay would start the turn and the shrink before the punch has ended.
  const float delay = std::max(0.0f, extraDelay);
  engine::Ref<GameObject> flying = object;
  namespace tw = engine::tween;
  // Tweens already running on the transform would pull against the flight.
  tw::Kill(t);
  // Insert counts from the start of the sequence, so delay + PUNCH_SECONDS has to match the end of
  // the punch and the interval. With a delay of 0.2 the punch runs from 0 to 0.5, the move and the
  // shrink from 0.7 to 1.7, and the turn from 0.7 to 1.2.
  auto seq = tw::NewSequence();
  seq.Append(tw::PunchScale(t, {PUNCH, PUNCH, PUNCH}, PUNCH_SECONDS, PUNCH_VIBRATO, 1.0f))
      .AppendInterval(delay)
      .Append(tw::Move(t, target, MOVE_SECONDS).SetEase(engine::Ease::InQuad))
      .Insert(delay + PUNCH_SECONDS, tw::Rotate(t, {0, 0, angle}, TURN_SECONDS).SetEase(engine::Ease::InOutQuad))
      .Insert(delay + PUNCH_SECONDS, tw::Scale(t, LANDED_SCALE, MOVE_SECONDS).SetEase(engine::Ease::InQuad))
      .SetLink(object)
      .OnComplete([flying, menuBarLoc] {
        // The icon pops even if the object has gone by now; the captured reference is tested
        // before the destroy for that case.
        Landed(menuBarLoc);
        if (flying) engine::Destroy(flying.get());
      });
}

void GameManager_Gauntlet::CreateAndFlyCardToBackpack(const Vector3& pos,
                                                      const std::shared_ptr<ArtifactAsset>& artifact,
                                                      MenuBarLocation menuLoc, float extraDelay) {
  if (RunRewardScreens* screens = RunRewardScreens::Instance()) screens->FlyCard(pos, artifact, menuLoc, extraDelay);
}

void GameManager_Gauntlet::CreateAndFlySpecialToBackpack(const Vector3& pos,
                                                         const std::shared_ptr<ArtifactAsset>& artifact,
                                                         MenuBarLocation menuLoc, bool injury, bool bane) {
  if (RunRewardScreens* screens = RunRewardScreens::Instance())
    screens->FlySpecial(pos, artifact, menuLoc, injury, bane);
}

void GameManager_Gauntlet::CreateAndFlyPotionCardToBackpack(const Vector3& pos, int /*itemType*/,
                                                            const std::shared_ptr<GauntletItem>& item, bool upgraded) {
  if (RunRewardScreens* screens = RunRewardScreens::Instance()) screens->FlyConsumable(pos, item, upgraded);
}
