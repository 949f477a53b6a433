#include "board/status_icon_links.h"

#include <charconv>
#include <cmath>

#include "battle/game_manager.h"
#include "board/card_view_links.h"
#include "board/one_card_manager.h"
#include "commands/draggable_hand_input.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/label_text_extensions.h"

std::function<std::string(StatusType)> BoardViewLinks::Icon;
std::function<std::string(StatusType)> BoardViewLinks::StatusDescription;
std::function<std::string(const std::string&)> BoardViewLinks::Sprite;
std::function<std::string(const std::string&)> BoardViewLinks::Font;
std::function<std::string(ComboType)> BoardViewLinks::ResistanceIcon;
std::function<std::string(ComboType)> BoardViewLinks::ResistanceDescription;
std::function<void(engine::Text*, const std::string&)> BoardViewLinks::SetLocalizedText;
std::function<bool()> BoardViewLinks::InBattle;
std::function<bool()> BoardViewLinks::IsDragging;
std::function<void(engine::GameObject*)> BoardViewLinks::UpdatedHoveredCard;
std::function<void(const engine::Vector3&, bool, const std::string&)>
    BoardViewLinks::ShowStatusEffectLabel;
std::function<void(const std::shared_ptr<CardAsset>&, HeroVisual*, bool)>
    BoardViewLinks::SetPreviewCard;
std::function<void(bool, bool, bool)> BoardViewLinks::TogglePreviewCard;
std::function<std::shared_ptr<CardAsset>()> BoardViewLinks::PreviewCardAsset;
std::function<void(const std::shared_ptr<CardAsset>&, bool, bool, bool)>
    BoardViewLinks::PreviewCardHold;
std::function<bool(const std::string&, engine::GameObject*)> BoardViewLinks::ShowArtifactPreview;
std::function<void()> BoardViewLinks::HideArtifactPreview;

namespace {

// The school and number fonts of the registry by field name; empty for any other name.
std::string RegistryFont(const GlobalSettings& gs, const std::string& field) {
  if (field == "Font_Neutral") return gs.Font_Neutral;
  if (field == "Font_Physical") return gs.Font_Physical;
  if (field == "Font_Magical") return gs.Font_Magical;
  if (field == "Font_True") return gs.Font_True;
  if (field == "Font_Arcana") return gs.Font_Arcana;
  if (field == "Font_Elemental") return gs.Font_Elemental;
  if (field == "Font_Light") return gs.Font_Light;
  if (field == "Font_Nature") return gs.Font_Nature;
  if (field == "Font_Void") return gs.Font_Void;
  return "";
}

}  // namespace

std::string BoardViewLinks::IconOrDefault(StatusType st) {
  if (Icon) return Icon(st);
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->GetIcon(st) : std::string("StatusIcon_Transparent");
}

std::string BoardViewLinks::StatusDescriptionOrDefault(StatusType st) {
  if (StatusDescription) return StatusDescription(st);
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->GetStatusIconDescription(st) : EnumName(st, StatusTypeInfo());
}

std::string BoardViewLinks::SpriteOrDefault(const std::string& field) {
  if (Sprite) return Sprite(field);
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->Sprite(field) : field;
}

std::string BoardViewLinks::FontOrDefault(const std::string& field) {
  if (Font) return Font(field);
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? RegistryFont(*gs, field) : std::string();
}

std::string BoardViewLinks::ResistanceIconOrDefault(ComboType ct) {
  if (ResistanceIcon) return ResistanceIcon(ct);
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->GetResistanceIcon(ct) : std::string();
}

std::string BoardViewLinks::ResistanceDescriptionOrDefault(ComboType ct) {
  if (ResistanceDescription) return ResistanceDescription(ct);
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->GetResistanceDescription(ct) : std::string();
}

void BoardViewLinks::SetText(engine::Text* label, const std::string& text) {
  if (!label) return;
  if (SetLocalizedText)
    SetLocalizedText(label, text);
  else
    LabelTextExtensions::SetText_Localized(*label, text, true, false);
}

bool BoardViewLinks::IsDraggingOrDefault() { return IsDragging ? IsDragging() : CardDragInput::IsDraggingNow(); }

void BoardViewLinks::SetHoveredCard(engine::GameObject* card) {
  if (UpdatedHoveredCard) {
    UpdatedHoveredCard(card);
    return;
  }
  if (CardDragInput* input = CardDragInput::Instance()) input->UpdatedHoveredCard(card);
}

bool BoardViewLinks::InBattleOrDefault() {
  if (InBattle) return InBattle();
  return GameManager::Instance && GameManager::Instance->InBattle;
}

void BoardViewLinks::ShowLabel(const engine::Vector3& at, bool on, const std::string& text) {
  if (ShowStatusEffectLabel) ShowStatusEffectLabel(at, on, text);
}

void BoardViewLinks::SetPreview(const std::shared_ptr<CardAsset>& card, HeroVisual* hero,
                                bool stats) {
  if (SetPreviewCard) SetPreviewCard(card, hero, stats);
}

void BoardViewLinks::TogglePreview(bool on, bool edgeGrad, bool rarityGlow) {
  if (TogglePreviewCard) TogglePreviewCard(on, edgeGrad, rarityGlow);
}

void BoardViewLinks::HoldPreviewCard(const std::shared_ptr<CardAsset>& card, bool down, bool withTooltip,
                                     bool descriptionOn) {
  if (PreviewCardHold) {
    PreviewCardHold(card, down, withTooltip, descriptionOn);
    return;
  }
  OneCardManager* preview = CardExtrasLinks::PreviewCard ? CardExtrasLinks::PreviewCard() : nullptr;
  if (!preview) return;
  if (down && !preview->cardAsset) preview->cardAsset = card;
  if (engine::GameObject* second = preview->SecondCardGO()) second->SetActive(down);
  preview->SetDescription(descriptionOn);
}

void BoardViewLinks::Reset() {
  Icon = nullptr;
  StatusDescription = nullptr;
  Sprite = nullptr;
  Font = nullptr;
  ResistanceIcon = nullptr;
  ResistanceDescription = nullptr;
  SetLocalizedText = nullptr;
  InBattle = nullptr;
  IsDragging = nullptr;
  UpdatedHoveredCard = nullptr;
  ShowStatusEffectLabel = nullptr;
  SetPreviewCard = nullptr;
  TogglePreviewCard = nullptr;
  PreviewCardAsset = nullptr;
  PreviewCardHold = nullptr;
  ShowArtifactPreview = nullptr;
  HideArtifactPreview = nullptr;
}

std::string SchoolFontField(ComboType school) {
  switch (school) {
    case ComboType::Elemental: return "Font_Elemental";
    case ComboType::Arcana: return "Font_Arcana";
    case ComboType::Nature: return "Font_Nature";
    case ComboType::Void: return "Font_Void";
    case ComboType::Light: return "Font_Light";
    default: return "";
  }
}

std::string NumberText(float value) {
  if (std::isnan(value)) return "NaN";
  if (value == 0) return "0";  // no "-0"
  char buf[64];
  // Seven significant digits, the precision a float holds: a product such as 5 x 0.24 x 100 lands
  // a hair below 120 in binary, and its shortest exact form "119.99999" is not what a player
  // should read on an icon.
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
  std::string s(buf, r.ptr);
  // The general form uses an exponent for large or tiny values; plain digits read better on an
  // icon and cover every value a status carries.
  if (s.find('e') != std::string::npos) {
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    s.assign(buf, r.ptr);
  }
  return s;
}
