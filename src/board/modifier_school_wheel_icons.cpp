/*
 * Fills the icons, captions and hover boxes for battle modifiers, banes, schools and wheel
 * outcomes, and slides a drawer of icons. An update call takes an enum value or asset, gets the
 * sprite and texts from the global settings, the asset or the tables here, and writes them to
 * whichever widgets are wired up. It also stores what it was given, and later hover and highlight
 * calls choose what to show from that stored state, so the update has to come first.
 */
#include "board/modifier_school_wheel_icons.h"

#include "battle/battle_run_hooks.h"

#include "engine/core/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/helpers/shown.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/label_text_extensions.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

namespace {

GlobalSettings* Registry() { return GlobalSettings::Instance(); }

// Without global settings the icon gets the placeholder sprite for wheel items instead of failing.
std::string WheelSprite(WheelItem item) {
  GlobalSettings* gs = Registry();
  return gs ? gs->GetWheelItemImg(item) : GlobalSettings::PlaceholderSprite("WheelItem");
}

void Plain(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void Localized(engine::Text* label, const std::string& text) {
  if (label) LabelTextExtensions::SetText_Localized(*label, text, true, true);
}

// Returns a reference to one of its arguments. Callers here pass string literals, which become
// temporaries that die at the end of the statement, so use the result within the same expression
// and do not keep it.
const std::string& Or(const std::string& custom, const std::string& fallback) {
  return custom.empty() ? fallback : custom;
}

}  // namespace

// ---- the battle modifier icon ----

void BattleModifierIcon::UpdateIcon(BattleModifier modType, const std::string& customTitle,
                                    const std::string& customMessage, CurseID curse, BlessingID blessing,
                                    const std::string& icon, int count, std::shared_ptr<ArtifactAsset> artifact) {
  // A refresh while the last punch still runs starts from rest: two punches on one transform
  // would leave the icon at the scale the second one started from.
  engine::tween::Kill(transform());
  // Must stand between the two tween calls, because the new punch takes the scale it finds as the
  // one to return to.
  transform()->SetLocalScale({1, 1, 1});
  engine::tween::PunchScale(transform(), {0.5f, 0.5f, 0.5f}, 0.8f, 3, 1.0f);
  // Stored even when null, which clears an earlier artifact: RollToggle_Desc picks the card
  // preview or the text box by this field.
  _artifact = std::move(artifact);
  _modType = modType;
  _curse = curse;
  _blessing = blessing;
  GlobalSettings* gs = Registry();
  // A count of 3 reads "x3". Only Blessing and Curse use it as their label.
  const std::string countText = "x" + std::to_string(count);
  // The sprite and the three texts (icon label, box title, box body), and whether they go
  // through the localized setter.
  auto set = [&](const std::string& sprite, const std::string& label, const std::string& title, const std::string& body,
                 bool localized) {
    if (_icon) _icon->SetSprite(sprite);
    // Both setters have the same signature, so one function pointer serves the three texts and a
    // case cannot mix localized with plain.
    auto put = localized ? Localized : Plain;
    put(_iconText, label);
    put(_hoverDescTitleText, title);
    put(_hoverDescBodyText, body);
  };
  static const std::string E1 =
      "Enemies at night are Elite, making them stronger due to the light of Umbra shining upon them. Enemies gain a "
      "25% bonus to their Health and all their stats. Elite battles also drop better rewards.";
  static const std::string E2 =
      "Shard Battles are special battles with modified rules. Enemies often respawn, are all considered Elite, and "
      "you can not Flee. Defeating a Shard Battle destroys one of the 3 Shards of Umbra you need to destroy in order "
      "to engage the Boss of this Province.";
  static const std::string E3 =
      "Hero Battles are special battles where you are tasked with Cleansing the corruption from a potential Ally. If "
      "you can defeat them in battle, you'll earn them as a playable Hero for future runs. Defeating them a second "
      "time earns you their special Heirloom artifact.";
  static const std::string E4 =
      "These little battle scavengers can only be seen in the Daytime, looting fallen Enemies! Kill them quickly to "
      "gain big Gold rewards, but <i>Beware</i>, they <b>DO NOT</b> count towards your battle objectives!";
  using M = BattleModifier;
  const std::string corruption = WheelSprite(WheelItem::Corruption);
  // A custom message replaces the standard body where a case goes through Or. A custom title
  // counts only for Blessing, Curse, Custom, CustomFail and Boon; the other cases bring their own.
  switch (modType) {
    case M::Pass:
      set(WheelSprite(WheelItem::Success), "Pass", "Passed Roll", Or(customMessage, "Passed the Roll in the Event."),
          true);
      break;
    case M::Fail:
      set(WheelSprite(WheelItem::Fail), "Fail", "Failed Roll", Or(customMessage, "Failed the Roll in the Event."),
          true);
      break;
    case M::Blessing:
      set(icon, countText, Or(customTitle, "Blessing"),
          Or(customMessage, gs ? gs->GetBlessingDescription(blessing) : ""), false);
      break;
    case M::Curse:
      set(corruption, countText, Or(customTitle, "Curse"), Or(customMessage, gs ? gs->GetCurseDescription(curse) : ""),
          false);
      break;
    // Custom, CustomFail and Boon have no fallback text: the title serves as label and heading as
    // given, and an empty one blanks both.
    case M::Custom: set(corruption, customTitle, customTitle, customMessage, false); break;
    case M::CustomFail: set(WheelSprite(WheelItem::Fail), customTitle, customTitle, customMessage, false); break;
    case M::Elite: set(corruption, "Elite Battle", "Elite Battle", Or(customMessage, E1), false); break;
    case M::ShardBattle: set(corruption, "Shard Battle", "Shard Battle", Or(customMessage, E2), false); break;
    case M::HeroBattle: set(corruption, "Hero Battle", "Hero Battle", Or(customMessage, E3), false); break;
    case M::HazardWebs:
      set(corruption, "Hazard: Webs", "Hazard: Webs",
          Or(customMessage,
             "Hazards affect everyone in the battle. Webs applies Root at the start of each Round to All "
             "characters."),
          false);
      break;
    case M::HazardPurifyingFloods:
      set(corruption, "Hazard: Purifying Floods", "Hazard: Purifying Floods",
          Or(customMessage,
             "Hazards affect everyone in the battle. Purifying Floods applies 2 Cleanse and 2 Dispel at "
             "the start of each Round to All characters."),
          false);
      break;
    case M::Ellusive:
      set(WheelSprite(WheelItem::Attacked), "Elusives", "Elusives", Or(customMessage, E4), false);
      break;
    case M::Boon: set(icon, customTitle, customTitle, customMessage, true); break;
    case M::HazardPoison:
    case M::HazardArcaneWinds:
    case M::HazardSandStorm:
    case M::HazardElectricTempest:
    case M::HazardLavaPit:
    case M::HazardVolatileRift:
    case M::HazardSolarZenith:
    // These hazards take picture, title and body from the settings and ignore the custom texts.
    // Without settings the sprite name and the texts are set to empty strings.
    case M::HazardSpikedTraps: {
      const std::string title = gs ? gs->GetCorruptedBattleTitle(modType) : std::string();
      set(gs ? gs->GetHazardImg(modType) : std::string(), title, title, gs ? gs->GetCorruptedBattleDesc(modType) : "",
          true);
      break;
    }
    default: break;  // the passives, ambushes and banes keep what they show
  }
}

// Clears the fields UpdateIcon sets, since the same icon may have shown another modifier. With
// _artifact null, RollToggle_Desc opens the text box for a bane, while a direct TogglePreviewCard
// call can show its card.
void BattleModifierIcon::UpdateBane(std::shared_ptr<BaneAsset> bane) {
  _blessing = BlessingID{};
  _modType = BattleModifier::Bane;
  _curse = CurseID{};
  _artifact = nullptr;
  Bane = std::move(bane);
  // Written before the card is checked, so the rank is right even when the bane has no card; a
  // null bane reads "x0".
  UpdateCount(Bane ? Bane->CurrentRank() : 0);
  std::shared_ptr<CardAsset> card = Bane ? Bane->Card.get() : nullptr;
  // Leaves the earlier picture and hover texts in place, as there is no card to take new ones
  // from.
  if (!card) {
    GameLog::Error("Bane card is null!");
    return;
  }
  if (_icon) _icon->SetSprite(card->Skin() ? card->Skin()->Image : std::string());
  Localized(_hoverDescTitleText, card->Localized_Name());
  Localized(_hoverDescBodyText, card->Localized_Description());
}

void BattleModifierIcon::UpdateCount(int newCount) { Plain(_iconText, "x" + std::to_string(newCount)); }

void BattleModifierIcon::ToggleIconText(bool on) {
  if (_iconText) _iconText->gameObject()->SetActive(on);
}

void BattleModifierIcon::RollToggle_Desc(bool on) {
  if (!_artifact) Show(_hoverDesc, on);
  else TogglePreviewCard(on);
}

void BattleModifierIcon::TogglePreviewCard(bool on) {
  BattleRunHooks& run = BattleRunHooks::Current();
  std::shared_ptr<CardAsset> baneCard = Bane ? Bane->Card.get() : nullptr;
  // An artifact takes precedence over a bane's card when both are set.
  if (on && _artifact) {
    // Repeated on calls during one hover open the preview once. The flag falls only on the closing
    // path below, so a newly assigned artifact is not previewed until the current preview has been
    // toggled off.
    if (!_cardLoaded) {
      run.ShowArtifactCardPreview(_artifact, gameObject());
      _cardLoaded = true;
    }
    return;
  }
  if (on && baneCard) {
    if (!_cardLoaded) {
      run.SetPreviewCard(baneCard, nullptr, false);
      run.TogglePreviewCard(true, false, false);
      _cardLoaded = true;
    }
    return;
  }
  // Reached when switching off, and also when switching on with neither an artifact nor a bane
  // card. Both kinds of preview are closed because nothing records which one was open.
  run.HideArtifactPreview();
  run.TogglePreviewCard(false, false, false);
  _cardLoaded = false;
}

// ---- the school icon ----

void SchoolIconVisual::Start() {
  // Rollover and rollout both compute from this scale, so it has to be read while the icon is at
  // rest.
  _startingScale = transform()->localScale();
  SetSchool(_school);
}

void SchoolIconVisual::SetSchool(ComboType school) {
  _school = school;
  // Without settings the picture stays as it was, but the school is already stored and the
  // description will follow it.
  if (GlobalSettings* gs = Registry(); gs && _image) _image->SetSprite(gs->GetComboIcon(school));
}

void SchoolIconVisual::SetUsed(bool used) {
  _used = used;
  used ? DarkenIcon() : BrightenIcon();
}

void SchoolIconVisual::DarkenIcon() {
  // Dims the picture to 30 percent with alpha kept at 1, so it darkens without turning
  // see-through.
  if (_image) _image->SetColor({0.3f, 0.3f, 0.3f, 1});
}

void SchoolIconVisual::BrightenIcon() {
  if (_image) _image->SetColor(engine::Color::white());
}

void SchoolIconVisual::OnRollover_ShowDescription() {
  // Adds to the stored scale, not the current one, so repeated rollovers do not pile up: a resting
  // scale of 1 gives 1.2 however often this runs.
  transform()->SetLocalScale(_startingScale + engine::Vector3(0.2f, 0.2f, 0.2f));
  Show(_descBox, true);
  if (GlobalSettings* gs = Registry()) Localized(_text, gs->GetComboDescription(_school));
}

void SchoolIconVisual::OnRollout_HideDescription() {
  transform()->SetLocalScale(_startingScale);
  Show(_descBox, false);
}

// ---- the wheel's outcome ----

void WheelIconVisual::SetWheelIcon(WheelItem item, int amount) {
  _item = item;
  if (_wheelIcon) _wheelIcon->SetSprite(WheelSprite(item));
  // Stays null for an item without a caption, which skips the text update further down.
  const char* format = nullptr;
  using W = WheelItem;
  switch (item) {
    // Has no placeholders, so the amount is dropped for this item.
    case W::Nothing: format = "<color=#CACACA>Nothing"; break;
    case W::Success: format = "<color=#16B3FD>{0}{1} Pass"; break;
    case W::Fail: format = "<color=#FF1412>{0}{1} Fail"; break;
    case W::AmbushPlayer: format = "<color=#16B3FD>{0}{1} Sneak Attack"; break;
    case W::AmbushEnemy: format = "<color=#FF1412>{0}{1} Ambush"; break;
    case W::BonusHeal: format = "<color=#38AE33>{0}{1} Heal"; break;
    case W::BonusArmor: format = "<color=#FF9019>{0}{1} Protection"; break;
    case W::Safe: format = "<color=#CACACA>{0}{1} Safe"; break;
    case W::DamageEnemy: format = "<color=#9F11CE>{0}{1} Mage Blast"; break;
    case W::NormalBattle: format = "<color=#CACACA>{0}{1} Normal Battle"; break;
    case W::PassiveAssassin: format = "<color=#16B3FD>{0}{1} Assassin Passive"; break;
    case W::PassiveMarksman: format = "<color=#16B3FD>{0}{1} Marksman Passive"; break;
    case W::PassiveMage: format = "<color=#16B3FD>{0}{1} Mage Passive"; break;
    case W::PassiveSupport: format = "<color=#16B3FD>{0}{1} Support Passive"; break;
    case W::PassiveTank: format = "<color=#16B3FD>{0}{1} Tank Passive"; break;
    case W::Attacked: format = "<color=#16B3FD>{0}{1} Attacked"; break;
    default: break;  // no caption: the label keeps its text
  }
  // The sign is added only for zero and above, because a negative number brings its own minus. For
  // BonusHeal, 4 reads "+4 Heal", 0 reads "+0 Heal" and -4 reads "-4 Heal", after the colour tag.
  if (format) Plain(_wheelText, engine::Format(format, amount >= 0 ? "+" : "", amount));
  // The empty text asks for the built-in description of the item.
  SetDescriptionText(item, "");
}

void WheelIconVisual::SetDescriptionText(WheelItem item, const std::string& text) {
  // A given text wins over the table: the item is then ignored and the heading is the generic
  // "Outcome".
  if (!text.empty()) {
    Plain(_descTitleText, "Outcome");
    Plain(_descText, text);
    return;
  }
  struct Row {
    WheelItem item;
    const char* title;
    const char* desc;
  };
  using W = WheelItem;
  // Covers the same items as the captions in SetWheelIcon and the particles in SetAsWinningPrize.
  // A new outcome needs an entry in all three places to be shown in full.
  static const Row kRows[] = {
      {W::Nothing, "Nothing", "Nothing happens"},
      {W::Success, "Pass", "Succeed the Roll"},
      {W::Fail, "Fail", "Fail the Roll"},
      {W::AmbushPlayer, "Sneak Attack", "+1 Sneak Attack Card: 0 AP, Gain 1 AP, Draw a Card"},
      {W::AmbushEnemy, "Ambush", "+1 Ambush Card: 1 AP, Expend"},
      {W::BonusHeal, "Support Heal", "Your team gains 4 Health"},
      {W::BonusArmor, "Tank Protection", "Gain 2 Armor for the battle"},
      {W::Safe, "Safe Camping", "Safe while Camping"},
      {W::DamageEnemy, "Mage Blast", "Your Mage blasts the enemy for 20% of their Health"},
      {W::NormalBattle, "Normal Battle", "Normal Battle"},
      {W::PassiveAssassin, "Assassin Passive", "+1 Light Em Up Card: 0 AP, Apply 3 Combo Points, Draw A Card"},
      {W::PassiveMarksman, "Marksman Passive", "+1 Leap Card: 0 AP, Teleport, Draw A Card"},
      {W::PassiveMage, "Mage Passive", "+1 Focus Card: 0 AP, Gain 3 ULT Points, Draw A Card"},
      {W::PassiveSupport, "Support Passive", "+1 Clarity Card: 0 AP, Draw 2 Cards"},
      {W::PassiveTank, "Tank Passive", "+1 Bolster Card: 0 AP, Gain 6 Armor, Draw A Card"},
      {W::Attacked, "Attacked", "Your team was Attacked while Camping"},
  };
  for (const Row& row : kRows)
    if (row.item == item) {
      Plain(_descTitleText, row.title);
      Plain(_descText, row.desc);
      return;
    }
  // Only the body changes for an item without a row; the heading keeps its earlier text.
  Plain(_descText, "Unknown");
}

// The variant for event rolls: its captions carry no amount. An item other than Nothing, Success
// or Fail changes the sprite and description but keeps the old caption.
void WheelIconVisual::SetEventPassFailResult(WheelItem item) {
  _item = item;
  if (_wheelIcon) _wheelIcon->SetSprite(WheelSprite(item));
  if (item == WheelItem::Nothing) Plain(_wheelText, "<color=#CACACA>Nothing");
  else if (item == WheelItem::Success) Plain(_wheelText, "<color=#16B3FD>Pass");
  else if (item == WheelItem::Fail) Plain(_wheelText, "<color=#FF1412>Fail");
  SetDescriptionText(item, "");
}

void WheelIconVisual::SetAsWinningPrize() {
  using W = WheelItem;
  engine::GameObject* particles = nullptr;
  // Works from the item stored by SetWheelIcon or SetEventPassFailResult, so one of them has to
  // run before the prize is highlighted.
  switch (_item) {
    case W::Nothing:
    case W::Safe:
    case W::NormalBattle: particles = _particle_White; break;
    case W::Success:
    case W::AmbushPlayer: particles = _particle_Blue; break;
    case W::Fail:
    case W::AmbushEnemy:
    case W::DamageEnemy:
    case W::Attacked: particles = _particle_Red; break;
    case W::BonusHeal:
    case W::PassiveSupport: particles = _particle_Green; break;
    case W::BonusArmor:
    case W::PassiveTank: particles = _particle_Yellow; break;
    case W::PassiveAssassin: particles = _particle_Seafoam; break;
    case W::PassiveMarksman: particles = _particle_Orange; break;
    case W::PassiveMage: particles = _particle_Purple; break;
    default: break;
  }
  Show(particles, true);
}

void WheelIconVisual::ToggleSubtext(bool on) {
  // Switches the label's object and leaves its text alone, so a caption set while it is hidden is
  // there when it comes back.
  if (_wheelText) _wheelText->gameObject()->SetActive(on);
}

void WheelIconVisual::TogglePopup(bool on) { Show(_popupDesc, on); }

// ---- the drawer ----

void IconSliderVisual::OnClick_ToggleDrawer() { _open ? CloseDrawer() : OpenDrawer(); }

void IconSliderVisual::OpenDrawer() {
  // Changes before the slide has finished, so a click in mid-slide already asks for the opposite
  // direction. It changes without a controller too.
  _open = true;
  // Local x 0 is the open position and _offsetSize the closed one.
  if (_controller) engine::tween::LocalMoveX(_controller->transform(), 0, 0.3f).SetEase(engine::Ease::InOutQuad);
}

void IconSliderVisual::CloseDrawer() {
  // Closing is given 0.15 seconds against 0.3 for opening, with the same easing.
  _open = false;
  if (_controller)
    engine::tween::LocalMoveX(_controller->transform(), _offsetSize, 0.15f).SetEase(engine::Ease::InOutQuad);
}
