#include "board/status_icon_links.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "battle/battle_run_hooks.h"
#include "board/one_card_manager.h"
#include "commands/draggable_hand_input.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/label_text_extensions.h"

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

namespace board_views {

std::string Icon(StatusType st) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->GetIcon(st) : std::string("StatusIcon_Transparent");
}

std::string StatusDescription(StatusType st) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->GetStatusIconDescription(st) : EnumName(st, StatusTypeInfo());
}

std::string Sprite(const std::string& field) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->Sprite(field) : field;
}

std::string Font(const std::string& field) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? RegistryFont(*gs, field) : std::string();
}

std::string ResistanceIcon(ComboType ct) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->GetResistanceIcon(ct) : std::string();
}

std::string ResistanceDescription(ComboType ct) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->GetResistanceDescription(ct) : std::string();
}

void SetText(engine::Text* label, const std::string& text) {
  if (label) LabelTextExtensions::SetText_Localized(*label, text, true, false);
}

bool IsDragging() { return CardDragInput::IsDraggingNow(); }

void SetHoveredCard(engine::GameObject* card) {
  CardDragInput* input = CardDragInput::Instance();
  if (!input) return;
  if (card) input->UpdatedHoveredCard(card);
  else input->CurrentHoveredCard = nullptr;
}

void HoldPreviewCard(const std::shared_ptr<CardAsset>& card, bool down, bool descriptionOn) {
  OneCardManager* preview = BattleRunHooks::Current().PreviewCardView();
  if (!preview) return;
  if (down && !preview->cardAsset) preview->cardAsset = card;
  if (engine::GameObject* second = preview->SecondCardGO()) second->SetActive(down);
  preview->SetDescription(descriptionOn);
}

}  // namespace board_views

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
  // A whole number of up to seven digits reads as its digits, as the seven-digit form below would
  // give it; it is most of what the icons show, and the integer form costs a fraction of that.
  if (std::fabs(value) < 1e7f && value == std::trunc(value)) {
    auto whole = std::to_chars(buf, buf + sizeof buf, static_cast<int32_t>(value));
    return std::string(buf, whole.ptr);
  }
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
