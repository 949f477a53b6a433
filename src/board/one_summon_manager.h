#pragma once
// The view of one minion standing on a summon slot: its art, attack and health numbers, the
// health bar with one tick line per 10 health, the trailing bar and the shake of a hit, the
// lethal-damage warning of the damage preview, the armour badge, the hover highlight and glow
// colours, and the minion's card shown in full while hovered.
//
// It sits on the same object as the Minion, which owns every value (health, armour, attack,
// statuses) and calls this view whenever one changes; the view only mirrors them. Its own state
// is the bounty shown and whether the hover preview card is loaded.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_data.h"

class CardAsset;
class Minion;
class OneCardManager;
class Player;
namespace engine {
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

class OneSummonManager : public engine::Component,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
 public:
  // The built-in summon template, registered under this name.
  static constexpr const char* TEMPLATE = "SummonTemplate";
  // The template a summon is made from: the registry's summon template when the content names
  // one that is registered, else the built-in one (registered on first use).
  static std::string TemplateName();
  // Length of the health bar in its own units; tick lines are placed along it.
  static constexpr float HEALTH_BAR_LENGTH = 222.0f;
  static constexpr float VIEW_SCALE = 1.25f;
  static constexpr float TRAILING_BAR_SECS = 1.0f;

  std::shared_ptr<CardAsset> cardAsset;
  // A card view that shows the summon's card when it is read; it lives apart from the summon, so
  // it is held by handle and one gone is skipped.
  engine::Ref<OneCardManager> PreviewManager;
  engine::Text* HealthText = nullptr;
  engine::Text* AttackText = nullptr;
  engine::Text* LevelText = nullptr;
  engine::Image* SummonGraphicImage = nullptr;
  engine::Image* SummonGlowImage = nullptr;
  engine::SpriteRenderer* SummonPortraitGlow_ADD = nullptr;
  engine::SpriteRenderer* SummonPortraitGlow_COLOR = nullptr;
  engine::SpriteRenderer* SummonPortraitComboGlow = nullptr;
  engine::Image* SummonExpireImage = nullptr;
  engine::Image* SummonPortraitImage = nullptr;
  engine::Image* SummonLevelIcon = nullptr;
  engine::Image* SummonPromotedIcon = nullptr;
  engine::Image* CommandIcon = nullptr;
  engine::Image* ArmorBarImage = nullptr;
  engine::Image* SummonSpecIcon = nullptr;
  engine::GameObject* StatusIconHolder = nullptr;
  engine::GameObject* StatusIconHolder_Debuff = nullptr;
  engine::GameObject* StatusIconHolder_CC = nullptr;
  engine::Image* SummonDeathTimerRingImage = nullptr;
  engine::Image* UpgradeAvailable = nullptr;
  engine::Image* UpgradeUnavailableArrow = nullptr;
  engine::Image* BlockIcon = nullptr;
  engine::GameObject* HealthBarLinesStart = nullptr;
  engine::GameObject* HealthBarLinesImage = nullptr;
  engine::Image* HealthBarImage = nullptr;
  engine::Image* HealthFlashingRedBarImage = nullptr;
  engine::Image* DelayedHealthBarImage = nullptr;
  engine::Image* HealthBarDOTPreviewBarImage = nullptr;
  // Its parent object is the armour badge.
  engine::Text* ArmorText = nullptr;
  engine::Image* HPSkullImage = nullptr;
  engine::GameObject* SummoningSickness = nullptr;
  engine::GameObject* PulseIconImg = nullptr;
  engine::Image* SummonBorderHighlight = nullptr;
  std::string LifespanOn_Sprite;
  std::string LifespanOff_Sprite;
  engine::Image* LifespanDot_01 = nullptr;
  engine::Image* LifespanDot_02 = nullptr;
  engine::Image* LifespanDot_03 = nullptr;
  engine::Text* LifespanIconText = nullptr;
  // An authored protection effect attached to the minion; may be empty.
  engine::GameObject* newFX = nullptr;
  engine::GameObject* BountyHolder = nullptr;
  engine::Text* BountyText = nullptr;
  float bountyTotal = 0;
  bool _cardLoaded = false;

  // The minion on the same object (found when the object is created).
  Minion* owner() const { return _owner; }
  // The summon view standing for a board occupant: the summon itself, or the view of a minion
  // being summoned onto an empty slot; null for any other object.
  static OneSummonManager* ViewOn(engine::GameObject* occupant);

  void ReadSummonFromAsset(Player* owner, const std::shared_ptr<CardAsset>& card);
  void UpdateHealthLines(const std::shared_ptr<CardAsset>& card);
  void ShowDamage(int amount);
  void UpdateHealth(int newHealth);
  void PreviewHealthFromDamage(int incomingDamage);
  void UpdateArmor();
  void UpdateWard();
  void UpdateAttackVisual(int newAttack);
  void UpdateHealthVisual(int newHealth);
  void UpdateLifespanDots(int newAmount);
  // Shows (true) or hides (false) the details text of every status-icon stack under the status
  // icon holder; the minion's sheet asks when the player opens or closes its status details.
  void ShowStatusIconDetails(bool show);
  void ToggleSummoningSickness(bool on);
  void ToggleBlockIcon(bool on);
  void RemoveMinionSpecIcon();
  void HighlightCharacter(bool turnOn, const std::string& toColor);
  void HighlightColorChange(const std::string& toColor);
  void HighlightCombo(bool on);
  void UpgradeArrow(bool on);
  void ApplyBountyToken(float amount, bool send);
  void ClaimBounty();
  void RemoveProtection();
  void LoadGauntletPreviewCard();
  bool IsRemote() const;

  // Pointer handling; the right-button handlers count only the first touch (0) and the right
  // mouse button (-2).
  void OnPointer_Enter();
  void OnPointer_Exit();
  void OnPointerRelease();
  void OnRightMouse_Down(const engine::PointerEventData& data);
  void OnRightMouse_Up(const engine::PointerEventData& data);
  // Hover follows the first touch (0) and the mouse pointer (-1); other fingers do not count.
  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
  void OnPointerDown(engine::PointerEventData& data) override { OnRightMouse_Down(data); }
  // A release over the summon opens the minion's status details (first touch or left button)
  // and ends a hold-to-read (first touch or right button).
  void OnPointerUp(engine::PointerEventData& data) override;

  // The glow colour a highlight colour name gives; any other name gives green.
  static engine::Color HighlightColor(const std::string& toColor);
  // The shake of the last hit (its duration and strength show the hit's size).
  const engine::Tween& LastHitShake() const { return _shake; }
  engine::Vector2 LastHitShakeStrength() const { return _shakeStrength; }

 protected:
  void Awake() override;

 private:
  static engine::Routine TrailingBarCO(OneSummonManager* self, float oldHealth, float newHealth, float seconds);
  engine::RoutineHandle _trailing;
  engine::Tween _shake;
  engine::Vector2 _shakeStrength;
  Minion* _owner = nullptr;
};

// The summon template: a minion with its modifier sheet, its summon view and its id holder, and
// the view's parts (art, numbers, bars, tick line template, badges, icon holders). Registered
// under OneSummonManager::TEMPLATE by RegisterSummonTemplate.
engine::GameObject* BuildSummonView();
void RegisterSummonTemplate();
