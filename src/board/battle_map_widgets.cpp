/*
 * Puts simple state changes into effect on scene objects: showing and hiding groups, writing
 * labels, setting animator triggers and choosing pictures. The gold and XP counters store their
 * values in setters and leave the labels to Update, which redraws them each frame outside the
 * pre-game phase. Widgets with triggers clear the old ones before setting a new one. The stones
 * counter listens for its change event from Start until OnDestroy, and the end-of-game portraits
 * are looked up by lane through the battle's two sides.
 */
#include "board/battle_map_widgets.h"

#include <exception>
#include <stdexcept>

#include "battle/battle_context.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/world/animator.h"
#include "engine/world/camera.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_match.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/settings/settings.h"
#include "foundation/settings/settings_profile.h"
#include "foundation/types/campaign_types.h"

namespace {

// Lets a scene leave a label unset, so callers need no check of their own.
void SetLabel(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// ---- centre message ----

void CenterMessageBattleVisual::ShowCenterMessage(bool show, const std::string& mainText, const std::string& subText,
                                                  float seconds) {
  if (!_msgGroup) return;
  _msgGroup->SetActive(show);
  SetLabel(_mainText, mainText);
  SetLabel(_subText, subText);
  // The timed step switches the group on again by itself, so with seconds given the message
  // appears even when show is false. With 0 it stays as show left it until the next call.
  if (seconds != 0) StartCoroutine(ShowFor(seconds));
}

engine::Routine CenterMessageBattleVisual::ShowFor(float seconds) {
  engine::Ref<engine::GameObject> group = _msgGroup;
  if (group) group->SetActive(true);
  co_await engine::Seconds{seconds};
  // The group may have gone during the wait, hence the second check.
  if (group) group->SetActive(false);
}

// ---- Arena timeline node ----

void ArenaTimelineNodeVisual::RollToggle_HoverGroup(bool on) { Show(_hoverGroup, on); }

// Hides the four icons first, then shows the one for the node's type. A type without a case leaves
// them all hidden and keeps the old label and scale.
void ArenaTimelineNodeVisual::SetIcon(GauntletNodeType type) {
  for (engine::GameObject* icon : {_chestIcon, _battleIcon, _superIcon, _bossIcon}) Show(icon, false);
  using T = GauntletNodeType;
  engine::GameObject* icon = nullptr;
  const engine::Vector3* scale = nullptr;
  const char* key = nullptr;
  switch (type) {
    case T::Monster:
    case T::MonsterElite:
    case T::CustomMonster:
    case T::CustomEliteMonster: icon = _battleIcon, scale = &_battleScale, key = "Battle"; break;
    case T::WorldEvent_MonsterBoss: icon = _bossIcon, scale = &_bossScale, key = "NodeText_BossBattle"; break;
    case T::LootCache: icon = _chestIcon, scale = &_superEliteScale, key = "NodeText_LootCache"; break;
    case T::MonsterSuperElite:
    case T::WorldEvent_SuperElite: icon = _superIcon, scale = &_battleScale, key = "NodeText_SuperEliteBattle"; break;
    default: return;
  }
  Show(icon, true);
  // The cases that get this far set icon, scale and key together, so the scale pointer is not null
  // here.
  if (_iconGroup) _iconGroup->transform()->SetLocalScale(*scale);
  SetLabel(_text, Localizer::Get(key));
}

// Tints all four icons and not just the visible one, so the tint also holds for an icon that
// SetIcon shows later. Off is half grey at full opacity.
void ArenaTimelineNodeVisual::ToggleIcon(bool on) {
  const engine::Color c = on ? engine::Color::white() : engine::Color(0.5f, 0.5f, 0.5f, 1);
  for (engine::GameObject* icon : {_chestIcon, _battleIcon, _superIcon, _bossIcon})
    if (icon)
      for (engine::Image* image : icon->GetComponentsInChildren<engine::Image>(true)) image->SetColor(c);
}

void ArenaTimelineNodeVisual::ActivateIcon(bool on) { Show(_fxIcon, on); }

// ---- gold and XP ----

void GoldVisual::AddGold(engine::Vector3, int amount, bool, bool) { SetCurrentGold(currentGold + amount); }

// A price above the balance changes nothing and the caller is not told: 30 asked of 20 leaves 20.
// Callers that need to know must compare CurrentGold first.
void GoldVisual::SpendGold(int amount) {
  if (currentGold >= amount) SetCurrentGold(currentGold - amount);
}

// During the pre-game phase the label keeps its last text, though the stored amount can already
// change.
void GoldVisual::Update() {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->IsPreGame) return;
  SetLabel(goldText, std::to_string(currentGold) + "g");
}

// With a maximum of 17, a value of 20 stores 3 and 17 stores 0. The maximum is taken off only
// once, so 40 stores 23, which Update then cuts to 17.
void XPVisual::SetCurrentXP(int value) {
  if (value >= maxXP) currentXP = value - maxXP;
  else if (value < 0) currentXP = 0;
  else currentXP = value;
}

void XPVisual::Start() {
  SetLabel(xpText, "0");
  if (xpLiquid) xpLiquid->SetFillAmount(0);
}

void XPVisual::Update() {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->IsPreGame) return;
  if (currentXP >= maxXP) currentXP = maxXP;
  // The check avoids a division by zero. The casts matter because whole-number division would give
  // 0 until the bar is full; the two factors of 0.1 cancel out, so 5 of 17 fills about 0.29.
  if (xpLiquid && maxXP > 0)
    xpLiquid->SetFillAmount((static_cast<float>(currentXP) * 0.1f) / (static_cast<float>(maxXP) * 0.1f));
  SetLabel(xpText, std::to_string(currentXP));
}

// ---- doom heart ----

void HeartVisual::Awake() { _img = GetComponent<engine::Image>(); }

// half is tested first and wins over on. It changes only the picture, so the corruption effect
// stays as the last full or off state left it.
void HeartVisual::ToggleDoom(bool on, bool half) {
  try {
    // Thrown and caught within this method, so a missing image ends up in the log with the
    // object's name and does not reach the caller.
    if (!_img) throw std::runtime_error("HeartVisual on " + gameObject()->name + " has no image");
    if (half) {
      _img->SetSprite(_doomHalf);
    } else if (on) {
      _img->SetSprite(_doomOn);
      Show(_corruptionPFX, true);
    } else {
      _img->SetSprite(_doomOff);
      Show(_corruptionPFX, false);
    }
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

// ---- chests, turn glow, daytime ----

void BattlegroundChestsVisual::ToggleChest(bool on, Artifact::Rarity chestRarity) {
  // Showing a chest does not hide another, so a change of rarity needs a call with on false first.
  // The rarity is ignored in that call.
  if (!on) {
    for (engine::GameObject* chest : {_commonChest, _rareChest, _epicChest, _legendaryChest}) Show(chest, false);
    return;
  }
  switch (chestRarity) {
    case Artifact::Rarity::Common: Show(_commonChest, true); break;
    case Artifact::Rarity::Rare: Show(_rareChest, true); break;
    case Artifact::Rarity::Epic: Show(_epicChest, true); break;
    case Artifact::Rarity::Legendary: Show(_legendaryChest, true); break;
    default: break;
  }
}

void BoardTurnFXVisual::ToggleBoardFXSide(bool player) {
  if (!_boardFXAnimator) return;
  // ResetFX is cleared too, so a reset still pending cannot undo the side chosen next.
  for (const char* t : {"TurnOnPlayerFX", "TurnOnEnemyFX", "ResetFX"}) _boardFXAnimator->ResetTrigger(t);
  _boardFXAnimator->SetTrigger(player ? "TurnOnPlayerFX" : "TurnOnEnemyFX");
}

void DaytimeIconVisual::SetDaytime(Daytime daytime) {
  // Indexed by the enum's value, so the names must keep the order of Daytime. A value outside 0 to
  // 5 shows as its number, such as "7".
  static const char* const kNames[] = {"Morning", "Afternoon", "Sunset", "Evening", "Midnight", "Twilight"};
  const int i = static_cast<int>(daytime);
  SetLabel(_daytimeText, i >= 0 && i < 6 ? kNames[i] : std::to_string(i));
}

// ---- utilities ----

void ButtonAnimReset::Take() {
  _animator = GetComponent<engine::Animator>();
  _button = GetComponent<engine::Button>();
}

// Uses _animator unchecked; both callers test it beforehand.
void ButtonAnimReset::ResetTriggers() {
  for (const char* t : {"Normal", "Highlighted", "Pressed", "Disabled"}) _animator->ResetTrigger(t);
}

// Fetches the components itself rather than relying on Start having run. The trigger follows the
// button's present state, and without a button it is "Disabled".
void ButtonAnimReset::OnEnable() {
  Take();
  if (!_animator) return;
  ResetTriggers();
  _animator->SetTrigger(_button && _button->interactable ? "Normal" : "Disabled");
}

void ButtonAnimReset::OnDisable() {
  if (_button) {
    _button->SetEnabled(false);
    _button->SetEnabled(true);
  }
  if (!_animator) return;
  ResetTriggers();
  // The animator is left on "Normal" whatever the button's state; OnEnable picks the right trigger
  // at the next showing.
  _animator->SetTrigger("Normal");
}

// The target position is read once, at the call, so moving _toPos later does not redirect the
// move. A loop count of -1 repeats without end, and Restart begins each round from the starting
// place again.
void AnimFromToVisual::DoAnim() {
  if (!_toPos || !_animObj) return;
  _animObj->SetActive(true);
  engine::tween::Move(_animObj->transform(), _toPos->transform()->position(), _timeToArrive)
      .SetLoops(_loop ? -1 : 1, engine::LoopType::Restart);
}

void AnimFromToVisual::StopAnim() {
  if (_animObj) _animObj->SetActive(false);
}

void DisableMe::Update() {
  _timer += engine::Time::deltaTime();
  if (_timer >= _disableMaxTime) {
    // Cleared before hiding, so the next showing counts from zero.
    _timer = 0;
    gameObject()->SetActive(false);
  }
}

void CamPlatformSwitch::Awake() {
  // A camera set beforehand is kept; only an empty field is filled from this object.
  if (!thisCam) thisCam = GetComponent<engine::Camera>();
}

void RoadmapButtonVisual::RollToggle_HoverGroup(bool on) { Show(_hoverGroup, on); }

// ---- province stones ----

void ProvinceStonesVisual::Start() { _onStonesChanged.Keep(this, &ProvinceStonesVisual::OnStonesChanged); }

void ProvinceStonesVisual::OnDestroy() { _onStonesChanged.Drop(); }

void ProvinceStonesVisual::OnStonesChanged(void*, EventStonesChanged&) { RefreshCurrency(); }

void ProvinceStonesVisual::RefreshCurrency() {
  const SettingsProfile* profile = Settings::Profile();
  if (!profile) return;
  SetLabel(_arcanaLbl, std::to_string(profile->Stones_Arcana));
  SetLabel(_elementalLbl, std::to_string(profile->Stones_Elemental));
  SetLabel(_natureLbl, std::to_string(profile->Stones_Nature));
  SetLabel(_lightLbl, std::to_string(profile->Stones_Light));
  SetLabel(_voidLbl, std::to_string(profile->Stones_Void));
}

void ProvinceStonesVisual::OnRollToggle_Tooltip(bool on) { Show(_hoverGroup, on); }

// ---- end-of-game portraits ----

namespace {
// The dialogue portrait of the hero's skin; the art library's portrait where the skin names none.
void ShowDialoguePortrait(engine::Image* image, HeroVisual* hero) {
  // Without a hero or asset the image keeps the picture it has, so an empty lane needs no handling
  // by the caller.
  if (!image || !hero || !hero->heroAsset) return;
  std::shared_ptr<HeroSkinAsset> skin = hero->heroAsset->Skin();
  image->SetSprite(skin && !skin->PortraitDialogueImage.empty() ? skin->PortraitDialogueImage
                                                                : Art::PortraitOf(*hero->heroAsset));
}

// Gives null for a missing side or hero list, which ShowDialoguePortrait accepts.
HeroVisual* InLane(const Player* side, int lane) {
  return side && side->heroes ? side->heroes->GetInLane(lane) : nullptr;
}
}  // namespace

void ThanksForPlayingVisual::Start() {
  const Player* local = BattleContext::LocalSide();
  ShowDialoguePortrait(_hero1Img, InLane(local, 1));
  ShowDialoguePortrait(_hero2Img, InLane(local, 2));
  ShowDialoguePortrait(_hero3Img, InLane(local, 3));
  // The remote side shows only the hero of lane 2; the local side's images follow lanes 1 to 3 in
  // order.
  ShowDialoguePortrait(_bossImg, InLane(BattleContext::RemoteSide(), 2));
}
