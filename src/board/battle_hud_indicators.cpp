/*
 * Turns battle state into what a few UI images and texts show, partly by coroutines and partly by
 * per-frame updates. The hold ring's routines share _running, _holdReady and _co, which StartRing
 * and StopRing reset. An orb passes from DropRandomOrb through SetLook to AddOrbToHero, which
 * applies its type and destroys it. The AP bar sends both regeneration and spending through
 * SetCurrentAP, so clamping, drawing and flashing stay in one place. The gems are recomputed from
 * the owner's heroes whenever SetAllGems is called.
 */
#include "board/battle_hud_indicators.h"

#include <algorithm>
#include <cmath>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/drag_upgrade_on_hero.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/world/animator.h"
#include "engine/world/particle_system.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "status/action_status_effects.h"
#include "status/stat_status_effects.h"

// ---- the press-and-hold ring ----

TouchHoldRingVisual* TouchHoldRingVisual::Create(engine::Transform* parent) {
  // The component sits on the image's parent object, so hiding the image leaves the object that
  // runs the coroutines active.
  engine::GameObject* canvas = engine::GameObject::Create("TouchHoldRingCanvas", parent);
  screen::MakeScreenCanvas(canvas, SORTING_ORDER, false);
  engine::GameObject* go = engine::GameObject::Create("TouchHoldRing", canvas->transform());
  screen::Place(go, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* ring = go->AddComponent<TouchHoldRingVisual>();
  engine::Image* img =
      screen::Box(go->transform(), "Ring", {0.5f, 0.5f}, {0, 0}, {84, 84}, engine::Color(1, 0.9f, 0.6f, 0.85f));
  // The ring lies under the finger and must not catch the touches meant for the widget below it.
  img->raycastTarget = false;
  img->SetType(engine::Image::Type::Filled);
  img->SetFillMethod(engine::FillMethod::Radial360);
  img->gameObject()->SetActive(false);
  ring->_ringImg = img;
  return ring;
}

// A new press starts over: old readiness is dropped and a Fill still waiting or running is
// stopped, so two of them don't advance the same ring.
void TouchHoldRingVisual::StartRing(engine::Vector3 pos) {
  transform()->SetPosition(pos);
  _holdReady = false;
  if (_co) StopCoroutine(_co);
  _co = StartCoroutine(Fill());
}

// At the default _speed of 3 the fill takes about a third of a second, so readiness comes roughly
// 0.43 seconds after the press.
engine::Routine TouchHoldRingVisual::Fill() {
  co_await engine::Seconds{0.1f};
  if (_ringImg) {
    _ringImg->gameObject()->SetActive(true);
    _ringImg->SetFillAmount(0);
  }
  // Set only after the delay, so clearing _running during the first tenth of a second would not
  // hold this routine back. That is why StopRing also stops the coroutine; otherwise a quick tap
  // would still bring up the ring.
  _running = true;
  while (_running && _ringImg && _ringImg->fillAmount() < 1) {
    _ringImg->SetFillAmount(_ringImg->fillAmount() + engine::Time::deltaTime() * _speed);
    if (_ringImg->fillAmount() >= 1) _holdReady = true;
    co_await engine::NextFrame{};
  }
}

void TouchHoldRingVisual::StopRing() {
  _running = false;
  if (_co) StopCoroutine(_co);
  HideRing();
  // Readiness outlives the hidden ring for a moment, so a separate routine clears it. Its handle
  // is not kept in _co, so stopping the fill does not stop the clearing.
  StartCoroutine(ClearReadyLater());
}

engine::Routine TouchHoldRingVisual::ClearReadyLater() {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  _holdReady = false;
}

void TouchHoldRingVisual::HideRing() {
  if (_ringImg) _ringImg->gameObject()->SetActive(false);
}

// ---- the power orb ----

float OrbPowerVisual::ScaleOf(int level) {
  switch (level) {
    case 1: return 1.0f;
    case 2: return 1.2f;
    case 3: return 1.4f;
    default: return 1.6f;
  }
}

void OrbPowerVisual::Start() {
  // An orb whose tag contains "Top" hides itself and leaves before its position and components are
  // recorded.
  if (gameObject()->tag.find("Top") != std::string::npos) {
    gameObject()->SetActive(false);
    return;
  }
  startingPosition = transform()->localPosition();
  dragUpgrade = GetComponent<DragUpgradeOnHero>();
  _id = GetComponent<IDHolder>();
}

// The level becomes the boost's amount, while the size on screen comes from orbLevel.
void OrbPowerVisual::DropRandomOrb(int level) {
  orbEffectAmount = level;
  // The lower bound of 1 skips Power, whose value is 0.
  orbType = static_cast<OrbTypes>(engine::Random::Range(1, 6));
  SetLook();
  const float s = ScaleOf(orbLevel);
  transform()->SetLocalScale({s, s, s});
  engine::tween::PunchScale(transform(), {0.4f, 0.4f, 0.4f}, 0.5f, 10, 1.0f);
}

// Brings text, colour and allowed targets in line with orbType and orbEffectAmount, so it has to
// run after either changes.
void OrbPowerVisual::SetLook() {
  if (orbText) orbText->SetText("x" + std::to_string(orbEffectAmount));
  switch (orbType) {
    case OrbTypes::Power: orbColor = orbColor_power; break;
    case OrbTypes::Haste: orbColor = orbColor_haste; break;
    case OrbTypes::AP: orbColor = orbColor_ap; break;
    case OrbTypes::Health: orbColor = orbColor_hp; break;
    case OrbTypes::XP: orbColor = orbColor_rage; break;
    case OrbTypes::Armor: orbColor = orbColor_armor; break;
  }
  // dragUpgrade is found in Start, so the targets can only be widened once that has run. The other
  // types leave the drag's Targets as they are.
  if ((orbType == OrbTypes::AP || orbType == OrbTypes::XP) && dragUpgrade)
    dragUpgrade->Targets = TargetingOptions::AllAllyHeroes;
  if (orbImage) orbImage->SetColor(orbColor);
  if (p_clouds) p_clouds->startColor = orbColor;
}

namespace {
// How long the boosts of a power and a haste orb last, in turns.
constexpr int POWER_TURNS = 8;
constexpr int HASTE_TURNS = 4;
}  // namespace

// Without a hero nothing happens and the orb stays. With one, the orb is used up whatever its
// type.
void OrbPowerVisual::AddOrbToHero(HeroVisual* hero, bool) {
  if (!hero) return;
  std::string text;
  const std::string amount = std::to_string(orbEffectAmount);
  switch (orbType) {
    case OrbTypes::Power:
      BaseStatusEffect::Add<StatusEffect_Power>(hero->ID(), hero->ID(), POWER_TURNS, orbEffectAmount, 0, true);
      text = "Power +" + amount;
      break;
    case OrbTypes::Haste:
      BaseStatusEffect::Add<StatusEffect_Haste>(hero->ID(), hero->ID(), HASTE_TURNS, orbEffectAmount, 0, true);
      text = "Haste +" + amount;
      break;
    case OrbTypes::AP: text = "AP +" + amount; break;
    case OrbTypes::Health:
      // Health and armor count in hundreds: an amount of 3 heals 300 and shows "HP +300".
      hero->Heal(HealType::Direct, orbEffectAmount * 100, hero->ID(), true);
      text = "HP +" + std::to_string(orbEffectAmount * 100);
      break;
    case OrbTypes::Armor:
      hero->AddArmor(ShieldType::Direct_Armor, orbEffectAmount * 100, hero->ID());
      text = "Armor +" + std::to_string(orbEffectAmount * 100);
      break;
    case OrbTypes::XP: break;
  }
  // The text takes its place from the orb, so it is created before the orb is destroyed.
  if (!text.empty()) DamageEffects::CreateTextEffect(transform()->position(), text, 1, 0, 1);
  engine::Destroy(gameObject());
}

void OrbPowerVisual::ReturnOrbToStartingLocation() { transform()->SetLocalPosition(startingPosition); }

// ---- the end-turn button ----

void EndTurnButtonVisual::Start() {
  if (!anim) return;
  anim->ResetTrigger("Pause_On");
  anim->ResetTrigger("Pause_Off");
}

// Both triggers are cleared first, so one still pending from the previous turn cannot compete with
// the new one.
void EndTurnButtonVisual::ToggleEndTurn(bool player) {
  if (anim) {
    anim->ResetTrigger("Pause_On");
    anim->ResetTrigger("Pause_Off");
    anim->SetTrigger(player ? "Pause_Off" : "Pause_On");
  }
  if (_endTurnText) _endTurnText->SetText(Localizer::Get(player ? PLAYER_TURN_KEY : ENEMY_TURN_KEY));
}

// ---- the AP bar ----

void APPoolVisual::Start() {
  // Zero matches the initial _prevAP, so setting up the bar starts no flash. The next line
  // replaces any speed set before Start.
  SetCurrentAP(0);
  speedMultiplier = 0.45f;
  if (apFlashImage) apFlashImage->gameObject()->SetActive(false);
}

// The value is stored for both sides, but a remote owner's bar stops before any drawing.
void APPoolVisual::SetCurrentAP(float value) {
  _currentAP = std::clamp(value, 0.0f, MAX_AP);
  if (owner && owner->IsRemote) return;
  // The clamp returns MAX_AP itself once the bar is full, so the exact float comparison holds.
  if (apFlashImage && _currentAP == MAX_AP) {
    apFlashImage->gameObject()->SetActive(true);
    // Runs from 0 to 2 five times a second, and the alpha falls to 0 and rises again. At time 0.25
    // the product is 2.5, t is 0.5 and the alpha is 0.5. The pulse moves only because Update calls
    // this each frame.
    const float t = std::fmod(engine::Time::time() * 10, 2.0f);
    apFlashImage->SetColor({1, 1, 1, t < 1 ? 1 - t : t - 1});
  }
  if (apLiquid) apLiquid->SetFillAmount(_currentAP / MAX_AP);
  const int whole = static_cast<int>(std::floor(_currentAP));
  if (apText) apText->SetText(std::to_string(whole) + "/" + std::to_string(static_cast<int>(MAX_AP)));
  // Flashes when the whole number changes, up or down: 3.9 to 4.1 flashes, 4.1 to 4.3 does not.
  if (whole != _prevAP && apFlashImage && gameObject()->activeInHierarchy()) StartCoroutine(Flash());
  _prevAP = whole;
}

engine::Routine APPoolVisual::Flash() {
  engine::Ref<engine::Image> flash = apFlashImage;
  if (!flash) co_return;
  flash->gameObject()->SetActive(true);
  // Fades out over one second. The image is tested again after each frame because it may be gone
  // by then.
  for (float t = 0; t < 1 && flash; t += engine::Time::deltaTime()) {
    flash->SetColor({1, 1, 1, 1 - t});
    co_await engine::NextFrame{};
  }
  if (flash) flash->gameObject()->SetActive(false);
}

// Training keeps the bar full. Otherwise 0.45 points a second fill an empty bar in about 22
// seconds, also when there is no game manager.
void APPoolVisual::Update() {
  if (owner && owner->IsRemote) return;
  GameManager* gm = GameManager::Instance;
  if (gm && gm->Training) SetCurrentAP(MAX_AP);
  else if (!gm || !gm->IsPreGame) SetCurrentAP(_currentAP + engine::Time::deltaTime() * speedMultiplier);
}

void APPoolVisual::UseMana(float amount) {
  if (amount <= _currentAP) {
    GameLog::Normal("Cast Ability");
    SetCurrentAP(_currentAP - amount);
  } else {
    GameLog::Normal("Can't Afford that Ability");
  }
  // The full bar's pulse leaves the image switched on, so it is switched off here.
  if (apFlashImage) apFlashImage->gameObject()->SetActive(false);
}

// ---- the school gems ----

void SpecialsVisual::Start() {
  gem1Full = gem2Full = gem3Full = false;
  SetAllGems();
}

void SpecialsVisual::SetAllGems() {
  if (Owner && Owner->heroes) {
    HeroVisual* heroes[] = {Owner->heroes->hero1, Owner->heroes->hero2, Owner->heroes->hero3};
    ComboType* colours[] = {&_gem1Color, &_gem2Color, &_gem3Color};
    // A missing hero or asset leaves that gem's colour from before.
    for (int i = 0; i < 3; ++i)
      if (heroes[i] && heroes[i]->heroAsset) *colours[i] = heroes[i]->heroAsset->ComboType_Primary;
  }
  // Schools A, B, A become A, A, B, and A, B, B become B, B, A. Three different schools, or a pair
  // already in front, stay put. After a move a gem's number no longer matches its hero's number.
  if (_gem1Color != _gem2Color) {
    const ComboType a = _gem1Color, b = _gem2Color;
    if (a == _gem3Color) {
      _gem2Color = a;  // the pair into gems 1 and 2
      _gem3Color = b;
    } else if (b == _gem3Color) {
      _gem1Color = b;
      _gem3Color = a;
    }
  }
  GlobalSettings* gs = GlobalSettings::Instance();
  engine::Image* gems[] = {_gem1, _gem2, _gem3};
  const ComboType colours[] = {_gem1Color, _gem2Color, _gem3Color};
  for (int i = 0; i < 3; ++i) {
    if (!gems[i]) continue;
    if (gs) gems[i]->SetColor(gs->GetComboColor(colours[i]));
    gems[i]->SetFillAmount(0);
  }
}
