#pragma once
// The small icons that stand for status effects, resistances and effect kinds:
//  - StatusIcon: one icon for one status effect on a hero or minion (under the bearer's icon
//    holder), or a preview icon in the targeting arrow and the cast delay. It shows the effect's
//    icon, a ring by effect kind and a number; pressed, it shows a description or a card preview.
//  - StatusIconStack: a group holding the icons of one status type on a character, with a
//    one-line summary shown while the bearer's status details are open.
//  - StatusIconLearn: an icon with an information window for one status type.
//  - StatusEffectIconCardVisual: a status icon printed on a card.
//  - ResistanceShieldIcon: the shield icon of one school resistance with its value.
//
// The status effects create, fill, update and remove the effect icons (status_icon_placement.h);
// the hero and the minion open and close the stacks' details. Pictures, descriptions and fonts
// come from the presentation registry (board_views); the label and the preview cards are the
// run's (BattleRunHooks).

#include <memory>
#include <string>

#include "battle/character_ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/event_data.h"
#include "status/effect_type_id.h"

class CardLogic;
class HeroVisual;
class ICharacter;
class Minion;
enum class ComboType : int;
enum class StatusType : int;
namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

class StatusIcon : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
 public:
  // The built-in status-icon template, registered under this name.
  static constexpr const char* TEMPLATE = "StatusIconTemplate";
  // The template the status effects instantiate: the registry's status-icon template when the
  // content names one that is registered, else the built-in one (registered on first use).
  static std::string TemplateName();
  static constexpr float RING_SCALE = 2.5f;
  static constexpr float HERO_SCALE = 2.0f;
  static constexpr float TARGETING_AMOUNT_FONT_SIZE = 200.0f;
  static constexpr float TARGETING_DURATION_FONT_SIZE = 160.0f;

  engine::Animator* Anim = nullptr;
  engine::Image* radialSlider = nullptr;
  engine::Image* iconImage = nullptr;
  engine::Image* iconImageMask = nullptr;
  // The ring and glow of each effect kind.
  engine::Image* enchantRing = nullptr;
  engine::GameObject* _enchantGlow = nullptr;
  engine::Image* stanceRing = nullptr;
  engine::GameObject* _stanceGlow = nullptr;
  engine::Image* chiRing = nullptr;
  engine::GameObject* _chiGlow = nullptr;
  engine::Image* _mutationRing = nullptr;
  engine::GameObject* _mutationGlow = nullptr;
  engine::Image* overloadRing = nullptr;
  engine::GameObject* _overloadGlow = nullptr;
  engine::Image* devotionRing = nullptr;
  engine::GameObject* _devotionGlow = nullptr;
  engine::Image* hemorrhageRing = nullptr;
  engine::GameObject* _hemorrhageGlow = nullptr;
  engine::Image* faithRing = nullptr;
  engine::GameObject* _faithGlow = nullptr;
  engine::Image* rageRing = nullptr;
  engine::GameObject* _rageGlow = nullptr;
  engine::Image* injuryRing = nullptr;
  engine::GameObject* _injuryGlow = nullptr;
  engine::Image* ammoRing = nullptr;
  engine::GameObject* _ammoGlow = nullptr;
  engine::Image* blightRing = nullptr;
  engine::GameObject* _blightGlow = nullptr;
  // The number on the icon; may be absent, and every label operation then does nothing.
  engine::Text* percentageText = nullptr;

  float amount = 0;
  float duration = 0;
  StatusType statusType{};
  // The status effect that owns the icon; the effects find their icons by it.
  int effectID = 0;
  EffectTypeID effectType = EffectTypeID::Unknown;
  bool DoesntExpire = false;
  // The card shown by a card-image or injury icon.
  std::shared_ptr<::CardLogic> CardLogic;
  std::string _debuffFont;
  engine::GameObject* specialIconsGroup = nullptr;
  engine::Image* specialIconImage = nullptr;
  // A preview in the targeting arrow or the cast delay.
  bool forTargetingArrow = false;
  // Stands for a channel (set on the icon template).
  bool channeled = false;
  engine::Vector3 _startingScale{1, 1, 1};
  // The template the icon was made from, when the status effects made it (status_icon_placement.h
  // keeps such icons for the next icon of that template once their status ends).
  std::string madeFrom;

  // Sets the bearer, held by handle: a bearer that is gone reads as none.
  void SetCharacter(ICharacter* bearer);
  ICharacter* Bearer() const;

  void PopIcon();
  void RemoveEffect();
  void RefreshEffect();
  void UpdateText();
  void UpdateDuration();
  void SetText(const std::string& txt);
  void SetValue(int value);
  void ShowDuration();
  void HideDuration();
  void SetDebuffFont();
  void ShowSpecialIcon();
  void ToggleHover(bool on);
  void UpdateStatusDetailsText();
  void HideStatusDetailsText();

  // Press and release; only the first touch (0) and the right mouse button (-2) count.
  void OnClicked(const engine::PointerEventData& data);
  void OnClickRelease(const engine::PointerEventData& data);
  void OnPointerDown(engine::PointerEventData& data) override { OnClicked(data); }
  void OnPointerUp(engine::PointerEventData& data) override { OnClickRelease(data); }
  // The mouse over an icon shows what it means, as a touch on it does; leaving hides it.
  void OnPointerEnter(engine::PointerEventData& data) override {
    if (data.pointerId == -1) ToggleHover(true);
  }
  void OnPointerExit(engine::PointerEventData& data) override {
    if (data.pointerId == -1) ToggleHover(false);
  }

  // The ring image and glow object that stand for this icon's kind; null when it has none.
  engine::Image* RingFor() const;
  // The label's text, or "" without a label (for tests and previews).
  std::string LabelText() const;
  // Whether the one-time set-up has run.
  bool IsSetUp() const { return _setUp; }

 protected:
  void Start() override;

 private:
  // The set-up the icon gets before its first frame; runs once.
  void SetUp();
  engine::GameObject* GlowFor(engine::Image* ring) const;
  static engine::Routine ShineAgainAtEndOfFrame(StatusIcon* self);
  CharacterRef _bearer;
  bool _setUp = false;
};

class StatusIconStack : public engine::Component {
 public:
  // The bearer among the stack's parents, found when it starts; held by handle, as the stack can
  // be moved from under it.
  engine::Ref<HeroVisual> hv;
  engine::Ref<Minion> min;
  StatusType statusType{};
  engine::Text* statusDetailsText = nullptr;
  float _totalAmount = 0;

  void UpdateStatusDetailsText();
  void HideStatusDetailsText();
  void AddTotal(int amount);
  static std::string GetNiceName(StatusType st);
  std::string GetNiceAmount(StatusType st, float amount) const;

 protected:
  void Start() override;
  void Update() override;
};

class StatusIconLearn : public engine::Component {
 public:
  engine::Image* _iconImage = nullptr;
  engine::Text* _infoText = nullptr;
  engine::GameObject* _infoWindow = nullptr;
  StatusType _statusType{};

  void Show(StatusType st);
  void ToggleInfo(bool on);
};

class StatusEffectIconCardVisual : public engine::Component {
 public:
  engine::Image* _iconImg = nullptr;
  engine::Image* _comboImg = nullptr;
  StatusType _statusType{};

  void InitIcon(StatusType st, bool combo);
  void AddPiercingIcon();
};

class ResistanceShieldIcon : public engine::Component,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler {
 public:
  static constexpr float FLASH_SECS = 0.25f;
  static constexpr float FLASH_REPEAT_SECS = 0.5f;

  engine::Text* _lbl = nullptr;
  engine::Image* _shieldIcon = nullptr;
  engine::Image* _shieldFlashIcon = nullptr;
  engine::GameObject* _tooltip = nullptr;
  engine::Text* _tooltipText = nullptr;
  ComboType _comboType{};

  void SetIcon(ComboType ct, int amount);
  void FlashIcon();
  void ToggleFlashingIcon(bool on);
  void OnRollover_Enter();
  void OnRollover_Exit();
  // The pointer's rollover; the first touch (0) and the mouse pointer (-1) count.
  void OnPointerEnter(engine::PointerEventData& data) override {
    if (data.pointerId == 0 || data.pointerId == -1) OnRollover_Enter();
  }
  void OnPointerExit(engine::PointerEventData& data) override {
    if (data.pointerId == 0 || data.pointerId == -1) OnRollover_Exit();
  }
  bool Flashing() const { return _flashIconCO.running(); }

 private:
  static engine::Routine FlashingCO(ResistanceShieldIcon* self);
  engine::RoutineHandle _flashIconCO;
};

// The status-icon template: the icon with its picture, mask, radial fill, kind rings and glows,
// special-icon frame, number label and animator. Registered under StatusIcon::TEMPLATE by
// RegisterStatusIconTemplate.
engine::GameObject* BuildStatusIcon();
void RegisterStatusIconTemplate();
