/*
 * Picks how a status icon looks from its effect kind, and turns presses and hovers on it into a
 * text label, a card preview or an artifact preview. An icon's kind, status, bearer and mode flags
 * must be filled in before its first frame, because the one-time set-up reads them then; later
 * changes to the numbers show only when an update method is called. The battle label and the
 * preview card are shared through the current battle hooks, so hiding clears them whichever icon
 * opened them. Stacks sum up several icons in one line, and resistance shields run their own flash
 * and tooltip. The builder at the end makes the parts with rings and glows off, and the set-up
 * turns on the pair that fits.
 */
#include "board/status_icon.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "battle/battle_context.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "board/board.h"
#include "board/hero_visual.h"
#include "board/status_icon_links.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/animator.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/helpers/shown.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/types/combat_types.h"

namespace {

bool FirstTouchOrRightButton(const engine::PointerEventData& d) { return d.pointerId == 0 || d.pointerId == -2; }

// Board interaction as the board manager has it; with no board there is nothing to lock it.
bool BoardInteractionOn() { return !BoardManager::instance || BoardManager::instance->BoardInteractionON; }

bool InBattle() { return BattleContext::InBattle(); }

void Enable(engine::Image* img, bool on) {
  if (img) img->SetEnabled(on);
}

// The label and number as one log line, made in place when it fits: a ticking status relabels
// its icon every turn.
void LogWithNumber(std::string_view label, std::string_view number) {
  char line[96];
  // The combined length is tested before either copy, so the buffer cannot overrun. The label
  // "Updating Amount in Icon -> " takes 27 of the 96 characters, which leaves 69 for the number;
  // anything longer goes through a heap string instead.
  if (label.size() + number.size() > sizeof line) {
    GameLog::Normal(std::string(label) + std::string(number));
    return;
  }
  char* end = std::copy(label.begin(), label.end(), line);
  end = std::copy(number.begin(), number.end(), end);
  // The buffer has no terminating zero, so the view must carry the exact length.
  GameLog::Normal(std::string_view(line, static_cast<size_t>(end - line)));
}

}  // namespace

// ---- StatusIcon ----

void StatusIcon::SetCharacter(ICharacter* bearer) { _bearer = bearer; }

ICharacter* StatusIcon::Bearer() const { return _bearer.get(); }

// The effect kind is looked at first and the status type only when the kind has no ring. A stance
// with status CardImage therefore returns the stance ring, while an unlisted kind with CardImage
// falls back to the enchant ring. Mark and Enchant share one ring. The result can also be null
// when the member itself was never set.
engine::Image* StatusIcon::RingFor() const {
  switch (effectType) {
    case EffectTypeID::Stance: return stanceRing;
    case EffectTypeID::Chi: return chiRing;
    case EffectTypeID::Mutation: return _mutationRing;
    case EffectTypeID::Overload: return overloadRing;
    case EffectTypeID::Devotion: return devotionRing;
    case EffectTypeID::Hemorrhage: return hemorrhageRing;
    case EffectTypeID::Faith: return faithRing;
    case EffectTypeID::Rage: return rageRing;
    case EffectTypeID::Injury: return injuryRing;
    case EffectTypeID::Ammo: return ammoRing;
    case EffectTypeID::Blight: return blightRing;
    case EffectTypeID::Mark:
    case EffectTypeID::Enchant: return enchantRing;
    default: break;
  }
  return statusType == StatusType::CardImage ? enchantRing : nullptr;
}

// Finds the glow by comparing pointers, so it relies on each ring being a separate image. The null
// test must come first: a null argument would otherwise equal the first unset ring member and
// return that ring's glow.
engine::GameObject* StatusIcon::GlowFor(engine::Image* ring) const {
  if (!ring) return nullptr;
  if (ring == stanceRing) return _stanceGlow;
  if (ring == chiRing) return _chiGlow;
  if (ring == _mutationRing) return _mutationGlow;
  if (ring == overloadRing) return _overloadGlow;
  if (ring == devotionRing) return _devotionGlow;
  if (ring == hemorrhageRing) return _hemorrhageGlow;
  if (ring == faithRing) return _faithGlow;
  if (ring == rageRing) return _rageGlow;
  if (ring == injuryRing) return _injuryGlow;
  if (ring == ammoRing) return _ammoGlow;
  if (ring == blightRing) return _blightGlow;
  if (ring == enchantRing) return _enchantGlow;
  return nullptr;
}

void StatusIcon::Start() { SetUp(); }

void StatusIcon::SetUp() {
  // The flag is set before any work, so a second call changes nothing: an icon that is filled anew
  // for another effect kind keeps the ring and scale of its first set-up.
  if (_setUp) return;
  _setUp = true;
  engine::Transform* t = transform();
  // The kind of the owning effect decides the ring; an effect kind with its own ring wins over
  // the card-image picture (a stance showing a card keeps the stance ring).
  if (engine::Image* ring = RingFor()) {
    // The scale applies to the whole icon, not just the ring. A ringed icon on a hero stays at
    // 2.5, since the hero scale of 2 is applied only in the branch without a ring.
    t->SetLocalScale({RING_SCALE, RING_SCALE, RING_SCALE});
    ring->SetEnabled(true);
    Show(GlowFor(ring), true);
  } else {
    if (dynamic_cast<HeroVisual*>(Bearer())) t->SetLocalScale({HERO_SCALE, HERO_SCALE, HERO_SCALE});
    for (engine::Image* r : {enchantRing, stanceRing, chiRing, overloadRing}) {
      Enable(r, false);
      Show(GlowFor(r), false);
    }
  }
  // Must follow the scaling above and come before the punch below: PopIcon returns to this value,
  // and a scale read during the punch would leave the icon the wrong size for good.
  _startingScale = t->localScale();

  // A channel wins over the targeting arrow: an icon with both flags leaves here and gets neither
  // the punch nor a number from this method.
  if (channeled) {
    if (radialSlider) Show(radialSlider->gameObject(), true);
    GameLog::Normal("Channeled Icon");
    return;
  }
  // An ordinary icon starts with a full radial and a short punch. Its number is not written here;
  // it comes from the label methods below.
  if (!forTargetingArrow) {
    if (radialSlider) radialSlider->SetFillAmount(1);
    engine::tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 3, 1.0f).SetEase(engine::Ease::OutQuad);
    return;
  }

  if (radialSlider) Show(radialSlider->gameObject(), false);
  if (!percentageText) return;
  // A preview shows the one number that matters for its status: the amount for damage, healing and
  // stacks, the duration with "s" for timed control effects. Status types not listed leave the
  // label's text and size as they were.
  switch (statusType) {
    case StatusType::Shield:
    case StatusType::Direct_Magic:
    case StatusType::Direct_Physical:
    case StatusType::Direct_Healing:
    case StatusType::DOT_Magic:
    case StatusType::DOT_Physical:
    case StatusType::DOT_Healing:
    case StatusType::Haste:
    case StatusType::Regen:
    case StatusType::Power:
    case StatusType::Slow:
    case StatusType::Ward:
    case StatusType::Weak:
      percentageText->SetText(NumberText(amount));
      percentageText->SetFontSize(TARGETING_AMOUNT_FONT_SIZE);
      break;
    case StatusType::Silence:
    case StatusType::Stun:
    case StatusType::Wound:
      percentageText->SetText(NumberText(duration) + "s");
      percentageText->SetFontSize(TARGETING_DURATION_FONT_SIZE);
      break;
    case StatusType::Return_Health:
      // For this status the percentage is carried in the duration field, not in the amount: a
      // duration of 20 stands for 20%.
      percentageText->SetText(NumberText(duration) + "%");
      percentageText->SetFontSize(TARGETING_DURATION_FONT_SIZE);
      break;
    default: break;
  }
}

void StatusIcon::PopIcon() {
  // Done before the early return, so an inactive icon gets its size back too, even though it
  // cannot play the shine.
  transform()->SetLocalScale(_startingScale);
  if (!gameObject()->activeInHierarchy() || !Anim) return;
  // The animator leaves Shine only while the bool is false and enters it only while it is true.
  // Lowering it now and raising it at the end of the frame lets the shine play again; setting it
  // true twice would change nothing.
  Anim->SetBool("Shine", false);
  StartCoroutine(ShineAgainAtEndOfFrame(this));
}

engine::Routine StatusIcon::ShineAgainAtEndOfFrame(StatusIcon* self) {
  co_await engine::EndOfFrame{};
  // The animator is tested again because this runs after a wait, later than the test in PopIcon.
  if (self->Anim) self->Anim->SetBool("Shine", true);
}

// Destroys the whole icon object with its rings, glows and label, not just this component.
void StatusIcon::RemoveEffect() { engine::Destroy(gameObject()); }

// Writes the same text as UpdateText but without the log line.
void StatusIcon::RefreshEffect() {
  if (percentageText) percentageText->SetText(NumberText(amount));
}

void StatusIcon::UpdateText() {
  const std::string number = NumberText(amount);
  LogWithNumber("Updating Amount in Icon -> ", number);
  if (percentageText) percentageText->SetText(number);
}

// The duration goes into the same label as the amount, so whichever of the two was written last is
// what the player sees.
void StatusIcon::UpdateDuration() {
  const std::string number = NumberText(duration);
  LogWithNumber("Updating Duration in Icon -> ", number);
  if (!percentageText) return;
  GameLog::Normal("Found Percentage Text");
  percentageText->SetText(number);
}

void StatusIcon::SetText(const std::string& txt) {
  if (percentageText) percentageText->SetText(txt);
}

// Changes only the label. The amount field keeps its old value, and the next RefreshEffect or
// UpdateText writes that back over this number.
void StatusIcon::SetValue(int value) {
  if (percentageText) percentageText->SetText(std::to_string(value));
}

void StatusIcon::ShowDuration() {
  if (percentageText) percentageText->SetEnabled(true);
}

// Switches the label itself off, so an amount shown in it disappears as well. Text set meanwhile
// is kept and appears with ShowDuration.
void StatusIcon::HideDuration() {
  if (percentageText) percentageText->SetEnabled(false);
}

void StatusIcon::SetDebuffFont() {
  if (percentageText) percentageText->SetFont(_debuffFont);
}

void StatusIcon::ShowSpecialIcon() {
  // The picture is copied from the normal icon, so that icon must have its sprite before this
  // call; a sprite set on it later does not reach the special one.
  if (specialIconImage && iconImage) specialIconImage->SetSprite(iconImage->sprite());
  if (iconImageMask) iconImageMask->SetSprite(board_views::Sprite("StatusIcon_EnchantMask"));
  Enable(iconImage, false);
  Show(specialIconsGroup, true);
}

std::string StatusIcon::LabelText() const { return percentageText ? percentageText->text() : ""; }

void StatusIcon::OnClicked(const engine::PointerEventData& data) {
  // The right button only holds the card preview. The first touch does that for a card image and
  // also opens the details, which it does for every other status too.
  if (CardLogic && statusType == StatusType::CardImage && FirstTouchOrRightButton(data))
    board_views::HoldPreviewCard(CardLogic->CardAsset, true, true);
  if (data.pointerId == 0) ToggleHover(true);
}

void StatusIcon::OnClickRelease(const engine::PointerEventData& data) {
  if (!FirstTouchOrRightButton(data)) return;
  // Lets go of the held card without asking whether this icon held one, so the release also works
  // if the status or card changed during the press.
  board_views::HoldPreviewCard(nullptr, false, false);
  if (data.pointerId == 0) ToggleHover(false);
}

void StatusIcon::ToggleHover(bool on) {
  // Asking to show while the board is locked hides instead, so details left open from before the
  // lock are cleared.
  if (on && BoardInteractionOn()) UpdateStatusDetailsText();
  else HideStatusDetailsText();
}

void StatusIcon::UpdateStatusDetailsText() {
  ICharacter* bearer = Bearer();
  HeroVisual* hero = dynamic_cast<HeroVisual*>(bearer);
  const std::shared_ptr<CardAsset> card = CardLogic ? CardLogic->CardAsset : nullptr;
  // Previews need both a bearer and a card. Without either, even an injury or a card image falls
  // through to the plain text label at the end.
  if (bearer && card) {
    if (effectType == EffectTypeID::Injury) {
      bool shown = false;
      try {
        shown = BattleRunHooks::Current().ShowArtifactPreview(card->name, gameObject());
      } catch (const std::exception& e) {
        // A preview that throws counts as not shown. The error is logged and the method carries
        // on, to the card preview if the status is CardImage and otherwise to the text label, so
        // the player still sees something.
        GameLog::Error(std::string("The artifact preview of ") + card->name + " failed: " + e.what());
      }
      if (shown) return;
      engine::Debug::Log("Failed to get Injury for Preview");
    }
    if (statusType == StatusType::CardImage) {
      std::shared_ptr<CardAsset> showing = BattleRunHooks::Current().PreviewCardAsset();
      // Compares the pointers, not the contents, and sets the card only when another one is
      // showing. The hero is null here when a minion bears the icon.
      if (showing != card) BattleRunHooks::Current().SetPreviewCard(card, hero, true);
      BattleRunHooks::Current().TogglePreviewCard(true, true, true);
      return;
    }
  }
  std::string text = board_views::StatusDescription(statusType);
  const int st = static_cast<int>(statusType);
  // The range test depends on the order of the StatusType enumerators: a value added or moved
  // between Shield and DOT_Healing changes which labels carry a number.
  const bool withAmount =
      (st >= static_cast<int>(StatusType::Shield) && st <= static_cast<int>(StatusType::DOT_Healing)) ||
      statusType == StatusType::Direct_Physical_Summon;
  // The number is added only when the bearer is not a hero, which includes an icon with no bearer,
  // such as a preview.
  if (!hero && withAmount) text += " - " + NumberText(amount);
  BattleRunHooks::Current().StatusEffectLabel(transform()->position(), text);
}

// Nothing records which of the three displays was opened, so all of them are closed: the label by
// an empty text, then the card and the artifact preview.
void StatusIcon::HideStatusDetailsText() {
  BattleRunHooks::Current().StatusEffectLabel(transform()->position(), std::string());
  BattleRunHooks::Current().TogglePreviewCard(false, false, true);
  BattleRunHooks::Current().HideArtifactPreview();
}

// ---- StatusIconStack ----

void StatusIconStack::Start() {
  hv = GetComponentInParent<HeroVisual>();
  min = GetComponentInParent<Minion>();
}

void StatusIconStack::Update() {
  // The limit is one child, not zero, so a stack needs at least two children by its first update
  // or its whole object is destroyed.
  if (transform()->childCount() <= 1) engine::Destroy(gameObject());
}

void StatusIconStack::AddTotal(int amount) {
  // Adds to a running sum, so callers pass the change and not the new total: calls with 3 and then
  // 2 give 5. A negative amount lowers it.
  _totalAmount += static_cast<float>(amount);
  UpdateStatusDetailsText();
}

void StatusIconStack::UpdateStatusDetailsText() {
  if (!statusDetailsText) return;
  statusDetailsText->transform()->SetAsLastSibling();
  // Every refresh also makes the line visible, including the one from AddTotal.
  statusDetailsText->gameObject()->SetActive(true);
  const std::string name = GetNiceName(statusType);
  if (hv) {
    engine::Transform* parent = transform()->parent();
    // The side is read from the parent object's name, case-sensitively, so renaming the holders
    // changes the layout. Debuff lines are right-aligned and padded with 21 spaces closed by a
    // full stop; other lines get 9 leading spaces.
    if (parent && parent->gameObject()->name.find("DEBUFF") != std::string::npos) {
      statusDetailsText->SetAlignment(engine::TextAnchor::MiddleRight);
      board_views::SetText(statusDetailsText,
                           name + " " + GetNiceAmount(statusType, _totalAmount) + std::string(21, ' ') + ".");
    } else {
      board_views::SetText(statusDetailsText,
                           std::string(9, ' ') + name + " " + GetNiceAmount(statusType, _totalAmount));
    }
  } else if (min) {
    // A minion's line has the name only, because the amounts below are read from hero statistics.
    board_views::SetText(statusDetailsText, std::string(9, ' ') + name);
  }
}

void StatusIconStack::HideStatusDetailsText() {
  if (statusDetailsText) statusDetailsText->gameObject()->SetActive(false);
}

// Several types share one name, such as "DOT" for both magic and physical damage. Types without a
// special name use their enumerator's name.
std::string StatusIconStack::GetNiceName(StatusType st) {
  switch (st) {
    case StatusType::DOT_Magic:
    case StatusType::DOT_Physical: return "DOT";
    case StatusType::DOT_Healing:
    case StatusType::Regen: return "HOT";
    case StatusType::Utility_Positive: return "Utility Buff";
    case StatusType::Utility_Negative: return "Utility Debuff";
    case StatusType::Return_Health: return "Lifesteal";
    case StatusType::Immobilize: return "Root";
    case StatusType::DelayedDamage: return "Delayed Damage";
    case StatusType::CritChance: return "Critical Chance";
    case StatusType::DodgeChance: return "Dodge Chance";
    default: return EnumName(st, StatusTypeInfo());
  }
}

// Most amounts come from the hero's present statistics, not from the sum passed in, which is used
// only by types not listed. Without a hero those statistics give an empty text.
std::string StatusIconStack::GetNiceAmount(StatusType st, float amount) const {
  HeroVisual* hero = hv.get();
  HeroStatus* stats = hero ? hero->Effects() : nullptr;
  switch (st) {
    case StatusType::Shield: return hero ? std::to_string(hero->Armor()) : "";
    // Stacks are turned into a percentage here: 2 haste stacks give 2 * 0.24 * 100 = 48%. Power
    // and slow use 0.5 instead, so 3 of either give 150%.
    case StatusType::Haste: return stats ? NumberText(stats->HasteStacks * 0.24f * 100.0f) + "%" : "";
    case StatusType::Power:
      return stats ? NumberText(static_cast<float>(stats->PowerFlat()) * 0.5f * 100.0f) + "%" : "";
    case StatusType::Slow:
      return stats ? NumberText(static_cast<float>(stats->SlowPercentStacks()) * 0.5f * 100.0f) + "%" : "";
    case StatusType::Weak: return "75%";
    case StatusType::Deflect:
    case StatusType::DelayedDamage: return "100%";
    // Critical and dodge chance are shown as they stand, so these values must already be
    // percentages and not fractions.
    case StatusType::CritChance: return stats ? NumberText(stats->CritChance()) + "%" : "";
    case StatusType::DodgeChance: return stats ? NumberText(stats->DodgeChance()) + "%" : "";
    case StatusType::Command: return stats ? std::to_string(stats->CommandFlat()) : "";
    case StatusType::DOT_Magic:
    case StatusType::DOT_Physical:
    case StatusType::DOT_Healing:
    case StatusType::Regen:
    case StatusType::Silence:
    case StatusType::Stun:
    case StatusType::Wound:
    case StatusType::Summon:
    case StatusType::Utility_Positive:
    case StatusType::Utility_Negative:
    case StatusType::Trap:
    case StatusType::Stealth:
    case StatusType::Immune:
    case StatusType::Immobilize:
    case StatusType::Stasis:
    case StatusType::Endurance:
    case StatusType::Upgrade:
    case StatusType::Polymorph: return "";
    default: return NumberText(amount);
  }
}

// ---- StatusIconLearn ----

void StatusIconLearn::Show(StatusType st) {
  _statusType = st;
  if (_iconImage) _iconImage->SetSprite(board_views::Icon(st));
  board_views::SetText(_infoText, board_views::StatusDescription(st));
}

// Opens or closes the window that Show fills. The leading :: is required, since the member named
// Show hides the free function here.
void StatusIconLearn::ToggleInfo(bool on) { ::Show(_infoWindow, on); }

// ---- StatusEffectIconCardVisual ----

void StatusEffectIconCardVisual::InitIcon(StatusType st, bool combo) {
  _statusType = st;
  if (_iconImg) _iconImg->SetSprite(board_views::Icon(st));
  // A false value leaves the combo image as it is, so a visual used again does not lose a combo
  // mark through this call.
  if (combo) Enable(_comboImg, true);
}

// Replaces the picture set by InitIcon, so it has to be called after it. The stored status type
// stays the same.
void StatusEffectIconCardVisual::AddPiercingIcon() {
  if (_iconImg) _iconImg->SetSprite(board_views::Sprite("StatusIcon_Piercing"));
}

// ---- ResistanceShieldIcon ----

void ResistanceShieldIcon::SetIcon(ComboType ct, int amount) {
  // Kept for the rollover, which looks up the description by this type.
  _comboType = ct;
  if (_shieldIcon) _shieldIcon->SetSprite(board_views::ResistanceIcon(ct));
  if (_lbl) {
    const std::string field = SchoolFontField(ct);
    // A school without a font field, or a field without a font, keeps the label's present font.
    if (!field.empty()) {
      std::string font = board_views::Font(field);
      if (!font.empty()) _lbl->SetFont(font);
    }
    _lbl->SetText(std::to_string(amount));
  }
}

void ResistanceShieldIcon::FlashIcon() {
  if (!_shieldFlashIcon) return;
  // Ends a flash still in progress, so that two fades do not drive the same alpha, and the next
  // line restarts from fully transparent.
  engine::tween::Kill(_shieldFlashIcon);
  _shieldFlashIcon->SetColor({1, 1, 1, 0});
  // Two yoyo loops fade in and back out: 2 * 0.25 = 0.5 s, the same as the repeat time, so
  // repeated flashes follow each other without a gap.
  engine::tween::Fade(_shieldFlashIcon, 1.0f, FLASH_SECS).SetLoops(2, engine::LoopType::Yoyo);
}

void ResistanceShieldIcon::ToggleFlashingIcon(bool on) {
  // The old loop is stopped first, so calling this twice with true never leaves two running.
  // Switching off stops only the repeats; a fade already begun runs on to transparent.
  if (_flashIconCO) StopCoroutine(_flashIconCO);
  _flashIconCO = engine::RoutineHandle();
  // An inactive icon does not start flashing and the request is not remembered, so it must be made
  // again once the icon is active.
  if (on && gameObject()->activeInHierarchy()) _flashIconCO = StartCoroutine(FlashingCO(this));
}

engine::Routine ResistanceShieldIcon::FlashingCO(ResistanceShieldIcon* self) {
  // The loop has no end of its own; ToggleFlashingIcon stops it through the stored handle.
  while (true) {
    self->FlashIcon();
    co_await engine::Seconds{FLASH_REPEAT_SECS};
  }
}

void ResistanceShieldIcon::OnRollover_Enter() {
  FlashIcon();
  const std::string text = board_views::ResistanceDescription(_comboType);
  // In battle the text goes to the shared status label at the icon's position; elsewhere the
  // icon's own tooltip shows it.
  if (InBattle()) {
    BattleRunHooks::Current().StatusEffectLabel(transform()->position(), text);
  } else {
    Show(_tooltip, true);
    board_views::SetText(_tooltipText, text);
  }
}

void ResistanceShieldIcon::OnRollover_Exit() {
  if (InBattle()) BattleRunHooks::Current().StatusEffectLabel(transform()->position(), std::string());
  else Show(_tooltip, false);
}

// ---- the template ----

namespace {

template <class T>
T* Child(engine::GameObject* parent, const char* name, bool active = true) {
  engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
  go->AddComponent<engine::RectTransform>();
  go->SetActive(active);
  return go->AddComponent<T>();
}

// The ring is hidden by disabling its image, the glow by deactivating its object, and the set-up
// turns each on in the matching way. The glow is a sibling of the ring under the root and is
// handed back through the pointer argument.
engine::Image* Ring(engine::GameObject* root, const char* name, engine::GameObject** glow,
                    const std::string& transparent) {
  engine::Image* ring = Child<engine::Image>(root, name);
  ring->SetSprite(transparent);
  ring->SetEnabled(false);
  engine::GameObject* g = engine::GameObject::Create(std::string(name) + "Glow", root->transform());
  g->SetActive(false);
  *glow = g;
  return ring;
}

}  // namespace

engine::GameObject* BuildStatusIcon() {
  engine::GameObject* root = engine::GameObject::Create("StatusIcon");
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({32, 32});
  // The board picks by ray against colliders: the icon's own box takes the pointer, so the mouse
  // over it shows what it means (an icon beside the hero lies outside the hero's box).
  root->AddComponent<engine::BoxCollider>()->size = {32, 32, 1};
  auto* icon = root->AddComponent<StatusIcon>();

  // Fourteen parts start with the same see-through picture: it is looked up once per icon.
  const std::string transparent = board_views::Sprite("StatusIcon_Transparent");
  icon->radialSlider = Child<engine::Image>(root, "RadialSlider");
  // The fill amount set later has an effect only on an image of the filled type.
  icon->radialSlider->SetType(engine::Image::Type::Filled);
  icon->radialSlider->SetFillMethod(engine::FillMethod::Radial360);
  icon->iconImageMask = Child<engine::Image>(root, "IconMask");
  icon->iconImageMask->SetSprite(transparent);
  // The picture hangs under the mask, so the mask clips it. ShowSpecialIcon swaps the mask's
  // sprite and disables this picture alone.
  icon->iconImage = Child<engine::Image>(icon->iconImageMask->gameObject(), "Icon");
  icon->iconImage->SetSprite(transparent);
  icon->enchantRing = Ring(root, "EnchantRing", &icon->_enchantGlow, transparent);
  icon->stanceRing = Ring(root, "StanceRing", &icon->_stanceGlow, transparent);
  icon->chiRing = Ring(root, "ChiRing", &icon->_chiGlow, transparent);
  icon->_mutationRing = Ring(root, "MutationRing", &icon->_mutationGlow, transparent);
  icon->overloadRing = Ring(root, "OverloadRing", &icon->_overloadGlow, transparent);
  icon->devotionRing = Ring(root, "DevotionRing", &icon->_devotionGlow, transparent);
  icon->hemorrhageRing = Ring(root, "HemorrhageRing", &icon->_hemorrhageGlow, transparent);
  icon->faithRing = Ring(root, "FaithRing", &icon->_faithGlow, transparent);
  icon->rageRing = Ring(root, "RageRing", &icon->_rageGlow, transparent);
  icon->injuryRing = Ring(root, "InjuryRing", &icon->_injuryGlow, transparent);
  icon->ammoRing = Ring(root, "AmmoRing", &icon->_ammoGlow, transparent);
  icon->blightRing = Ring(root, "BlightRing", &icon->_blightGlow, transparent);

  // The group sits beside the mask, not under it, so the special picture is not clipped. It stays
  // inactive and without a sprite until ShowSpecialIcon.
  engine::GameObject* special = engine::GameObject::Create("SpecialIcons", root->transform());
  special->AddComponent<engine::RectTransform>();
  icon->specialIconsGroup = special;
  icon->specialIconImage = Child<engine::Image>(special, "SpecialIcon");
  special->SetActive(false);

  icon->percentageText = Child<engine::Text>(root, "PercentageText");
  icon->percentageText->SetAlignment(engine::TextAnchor::MiddleCenter);
  // The stack number stands about two fifths of the icon's height when the hero's row lays the
  // icon out (a 32-unit icon drawn 100 units high).
  icon->percentageText->SetFontSize(40);
  // Keeps the number from catching the pointer in front of the icon's own box.
  icon->percentageText->raycastTarget = false;
  // Only looked up here; the label takes this font when SetDebuffFont is called.
  icon->_debuffFont = board_views::Font("Font_Debuff");

  // One bool drives both transitions, true into Shine and false back to Idle. PopIcon depends on
  // these exact names.
  icon->Anim = root->AddComponent<engine::Animator>();
  icon->Anim->AddState({"Idle", 1.0f, true});
  icon->Anim->AddState({"Shine", 0.5f, false});
  engine::Animator::Transition toShine;
  toShine.from = "Idle";
  toShine.to = "Shine";
  toShine.boolName = "Shine";
  toShine.boolValue = true;
  icon->Anim->AddTransition(toShine);
  engine::Animator::Transition back;
  back.from = "Shine";
  back.to = "Idle";
  back.boolName = "Shine";
  back.boolValue = false;
  icon->Anim->AddTransition(back);
  icon->Anim->SetDefaultState("Idle");
  return root;
}

std::string StatusIcon::TemplateName() {
  GlobalSettings* gs = GlobalSettings::Instance();
  // The content's template is used only if the settings exist, name one and that name is
  // registered; failing any of these, the built-in template is used.
  if (gs && !gs->StatusIconTemplate.empty() && engine::Templates::IsRegistered(gs->StatusIconTemplate))
    return gs->StatusIconTemplate;
  // Tested first so that repeated calls register the template only once.
  if (!engine::Templates::IsRegistered(TEMPLATE)) RegisterStatusIconTemplate();
  return TEMPLATE;
}

// May also be called ahead of time; TemplateName then finds the name taken and does not register
// it again.
void RegisterStatusIconTemplate() { engine::Templates::Register(StatusIcon::TEMPLATE, BuildStatusIcon); }
