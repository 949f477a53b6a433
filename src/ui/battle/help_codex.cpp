/*
 * Fills a searchable, alphabetical list with heroes, monsters, cards and rule terms, and shows
 * details for the entry clicked. Items gathers everything into one sorted vector of variants, and
 * BuildList turns each element into a button whose UIHelpCodexEntry keeps the data. The entry's
 * name doubles as its GameObject's name, which is what the search compares. A click branches on
 * the variant's type: heroes and cards open the details panel, rule terms fill the tooltip box
 * beside the list. Show and OnClose_Clicked work as a pair, since one takes the hold on the board
 * and map and the other releases it.
 */
#include "ui/battle/help_codex.h"

#include <algorithm>
#include <utility>

#include "board/tooltip_visual.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/hero_collection.h"
#include "ui/details/item_details_panel.h"
#include "ui/map/help_status_effects.h"
#include "ui/map/preview_card.h"
#include "ui/rewards/battle_won.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using TI = TooltipIcon;
using ST = StatusType;
using AT = AffectedTargets;

namespace {

const Color WINDOW_COLOR(0.07f, 0.08f, 0.11f, 0.98f);
const Color ENTRY_COLOR(0.13f, 0.14f, 0.19f, 1);
const Color FIELD_COLOR(0.18f, 0.19f, 0.25f, 1);
const Color HINT_COLOR(0.6f, 0.6f, 0.65f, 1);
constexpr Vector2 WINDOW_SIZE{1060, 660};
constexpr Vector2 LIST_SIZE{UIHelpCodex::ENTRY_WIDTH + 20, 470};
// Positions are measured from the window's centre. The list's left edge is 30 in from the window's
// left edge at -530, so its centre lies half a list width beyond -500.
constexpr float LIST_X = -WINDOW_SIZE.x / 2 + 30 + LIST_SIZE.x / 2;
constexpr float TOP = WINDOW_SIZE.y / 2;

// Ignoring case first; of two names equal but for case, the lower-case one first.
bool NameBefore(const std::string& a, const std::string& b) {
  const std::string la = engine::ToLower(a), lb = engine::ToLower(b);
  if (la != lb) return la < lb;
  // Lower-case letters have the higher character codes, so the greater string goes first: "burn"
  // before "Burn". Identical names give false both ways, as std::sort requires of its comparison.
  return a > b;
}

void Append(std::vector<UIHelpCodex::Data>& out, const std::vector<std::shared_ptr<CardAsset>>& cards) {
  for (const std::shared_ptr<CardAsset>& card : cards)
    if (card) out.emplace_back(card);
}

// Picks the icon lookup that fits the term's kind, since only the field for that kind was set by
// its constructor. Without global settings the result is empty, and the entry then hides its
// image.
std::string TermIcon(const UIHelpCodex::ToolTipEntry& term) {
  GlobalSettings* gs = GlobalSettings::Instance();
  if (!gs) return {};
  switch (term.Type) {
    case UIHelpCodex::ToolTipType::ToolTipIcon: return gs->GetTooltipIcon(term.ToolTip);
    case UIHelpCodex::ToolTipType::AffectedTarget: return gs->GetAOEIcon(term.Targets);
    case UIHelpCodex::ToolTipType::StatusEffect: return gs->GetIcon(term.Status);
  }
  return {};
}

}  // namespace

// ---- the rule terms ----

UIHelpCodex::ToolTipEntry::ToolTipEntry(::TooltipIcon icon, std::string displayName)
    : Type(ToolTipType::ToolTipIcon), ToolTip(icon), name(std::move(displayName)) {
  // An empty display name falls back to the enum value's own name. The name must end up filled,
  // because sorting, the label and the search all use it.
  if (name.empty()) name = EnumName(icon, TooltipIconInfo());
}

UIHelpCodex::ToolTipEntry::ToolTipEntry(AffectedTargets targets, std::string displayName)
    : Type(ToolTipType::AffectedTarget), Targets(targets), name(std::move(displayName)) {
  if (name.empty()) name = EnumName(targets, AffectedTargetsInfo());
}

UIHelpCodex::ToolTipEntry::ToolTipEntry(StatusType status, std::string displayName)
    : Type(ToolTipType::StatusEffect), Status(status), name(std::move(displayName)) {
  if (name.empty()) name = EnumName(status, StatusTypeInfo());
}

std::vector<std::shared_ptr<UIHelpCodex::ToolTipEntry>> UIHelpCodex::RuleTerms() {
  // The enum type of value selects the ToolTipEntry constructor, and with it the term's Type. An
  // empty string asks for the enum's name; a text is given where the label should read
  // differently.
  auto term = [](auto value, const char* name) { return std::make_shared<ToolTipEntry>(value, name); };
  return {term(ST::Bleed, ""),
          term(ST::Burn, ""),
          term(ST::Haste, ""),
          term(ST::Cleanse, ""),
          term(TI::Crafted, ""),
          term(TI::DamageMagical, "Magical Damage"),
          term(TI::DamagePhysical, "Physical Damage"),
          term(TI::DamageTrue, "True Damage"),
          term(AT::Adjacent, ""),
          term(AT::AOE, ""),
          term(AT::InALine, "In A Line"),
          term(AT::All, ""),
          term(AT::Location, ""),
          term(AT::InARow, "In A Row")};
}

std::vector<UIHelpCodex::Data> UIHelpCodex::Items() {
  HeroCollection& heroes = HeroCollection::Instance();
  // The list may hold null heroes, so both loops below test for them. Monsters are appended to the
  // same vector and therefore contribute their cards as well.
  std::vector<std::shared_ptr<HeroAsset>> listed = heroes.All(HeroCollection::Source::Unlocked);
  for (const std::shared_ptr<HeroAsset>& monster : heroes.All(HeroCollection::Source::Monsters))
    listed.push_back(monster);
  std::vector<Data> items;
  for (const std::shared_ptr<HeroAsset>& hero : listed)
    if (hero) items.emplace_back(hero);
  // Each hero's cards, then the cards it has unlocked at its level: a starter is listed twice, a
  // card two heroes share once for each.
  for (const std::shared_ptr<HeroAsset>& hero : listed) {
    if (!hero) continue;
    Append(items, hero->AllCards());
    Append(items, hero->HeroCards.Unlocked(hero->Level(), *hero));
  }
  for (const std::shared_ptr<ToolTipEntry>& term : RuleTerms()) items.emplace_back(term);
  // Sorting comes last so that heroes, cards and terms mix in one alphabetical list. Entries with
  // identical names end up next to each other, in no guaranteed order.
  std::sort(items.begin(), items.end(), [](const Data& a, const Data& b) { return NameBefore(NameOf(a), NameOf(b)); });
  return items;
}

std::string UIHelpCodex::NameOf(const Data& data) {
  // One generic lambda serves all the alternatives because each asset type has a name member. A
  // null pointer yields an empty name instead of being dereferenced.
  return std::visit([](const auto& item) { return item ? item->name : std::string(); }, data);
}

bool UIHelpCodex::Matches(const std::string& name, const std::string& value) {
  // An empty search matches everything, which brings the full list back when the field is cleared.
  // Otherwise any part of the name will do, in any case: "BUR" finds "Burn".
  return value.empty() || engine::ToLower(name).find(engine::ToLower(value)) != std::string::npos;
}

// ---- the screen ----

UIHelpCodex* UIHelpCodex::Create(Transform* parent) {
  GameObject* root = GameObject::Create("HelpCodex", parent);
  // The screen is assembled while inactive and stays that way until Show.
  root->SetActive(false);
  MakeModalPanel(root, SORTING_ORDER);
  auto* codex = root->AddComponent<UIHelpCodex>();
  engine::Ref<UIHelpCodex> self = codex;
  engine::Image* window = screen::Box(root->transform(), "Window", {0.5f, 0.5f}, {0, 0}, WINDOW_SIZE, WINDOW_COLOR);
  codex->_window = window->gameObject();
  Transform* w = window->transform();
  codex->_titleText = screen::Label(w, "Title", 30, {0, TOP - 32}, {600, 40});
  codex->_titleText->SetFont(engine::text::kSerifFont);
  codex->_titleText->SetText(Localizer::Get("HelpCodex_Title"));

  engine::Image* field =
      screen::Box(w, "SearchInput", {0.5f, 0.5f}, {LIST_X, TOP - 84}, {LIST_SIZE.x, 40}, FIELD_COLOR);
  codex->_search = field->gameObject()->AddComponent<engine::InputField>();
  codex->_search->textComponent =
      screen::Label(field->transform(), "Text", 18, {0, 0}, {LIST_SIZE.x - 16, 36}, engine::TextAnchor::MiddleLeft);
  engine::Text* hint = screen::Label(field->transform(), "Placeholder", 18, {0, 0}, {LIST_SIZE.x - 16, 36},
                                     engine::TextAnchor::MiddleLeft);
  hint->SetText(Localizer::Get("HelpCodex_Search"));
  hint->SetColor(HINT_COLOR);
  codex->_search->placeholder = hint;
  // Listeners capture a Ref and test it before use, so a callback that arrives after the codex is
  // gone does nothing.
  codex->_search->onValueChanged.AddListener([self](const std::string& value) {
    if (self) self->OnSearch_Changed(value);
  });

  // With TOP at 330 the list's upper edge is at 216, 10 below the search field, and its lower edge
  // at -254, 20 above the close button.
  GameObject* content = screen::ScrollView(w, "List", {0.5f, 0.5f}, {LIST_X, TOP - 114 - LIST_SIZE.y / 2}, LIST_SIZE,
                                           Color(1, 1, 1, 0.02f))
                            ->content->gameObject();
  screen::StackFromTop(content, ENTRY_GAP);
  // Each entry keeps its own height; the column only stacks them.
  content->GetComponent<engine::VerticalLayoutGroup>()->childControlHeight = false;
  codex->_listRoot = content->transform();

  // The rule term's explanation, right of the list, from the top of the list down.
  GameObject* tips = GameObject::Create("ToolTips", w);
  // Leaves a gap of 30 to the right of the list and reserves 1.2 times the tip width, of which
  // half is added because the position is the box's horizontal centre.
  const float tipsX = LIST_X + LIST_SIZE.x / 2 + 30 + UIGauntletPreviewCard::TIP_WIDTH * 1.2f / 2;
  screen::Place(tips, {0.5f, 0.5f}, {tipsX, TOP - 114}, {UIGauntletPreviewCard::TIP_WIDTH, 1});
  // With the pivot on the top edge, the box stays aligned with the top of the list and extends
  // downwards whatever its height.
  engine::RectTransform::Of(tips)->SetPivot({0.5f, 1});
  codex->_toolTips = tips->AddComponent<TooltipVisual>();
  codex->_toolTips->_tipTemplate = UIGauntletPreviewCard::TooltipTemplate();
  codex->_toolTips->_totalTipCount = 2;
  codex->_toolTips->_contentWindow = tips;
  tips->SetActive(false);

  codex->_closeBtn = screen::TextButton(w, "CloseButton", {0.5f, 0.5f}, {0, -TOP + 34}, {180, 44},
                                        Localizer::Get("Backpack_Close"), 20);
  codex->_closeBtn->onClick.AddListener([self] {
    if (self) self->OnClose_Clicked();
  });
  // The codex's own details panel: its canvas stands above the codex.
  codex->_details = UIItemDetails::Create(root->transform());
  return codex;
}

void UIHelpCodex::Start() { BuildList(); }

void UIHelpCodex::BuildList() {
  if (_built) return;
  // Set before the list is checked, so a codex without a list root logs the error once and is not
  // tried again. It also keeps a second call from adding every entry twice.
  _built = true;
  if (!_listRoot) {
    GameLog::Error("Codex: no list to fill");
    return;
  }
  engine::Ref<UIHelpCodex> self = this;
  // The range-for keeps the temporary vector alive for the whole loop, so its elements can be
  // moved into the entries.
  for (Data& item : Items()) {
    engine::Image* box = screen::Box(_listRoot, "Entry", {0.5f, 1}, {0, 0}, {ENTRY_WIDTH, ENTRY_HEIGHT}, ENTRY_COLOR);
    auto* entry = box->gameObject()->AddComponent<UIHelpCodexEntry>();
    entry->_img = screen::Box(box->transform(), "Icon", {0, 0.5f}, {28, 0}, {40, 40}, Color(1, 1, 1, 1));
    entry->_img->SetPreserveAspect(true);
    // The icon lies on top of the entry's button, so it must let clicks through.
    entry->_img->raycastTarget = false;
    // The text starts 70 from the entry's left edge, clear of the icon that ends at 48, and stops
    // 10 short of the right edge.
    entry->_lbl = screen::Label(box->transform(), "Label", 18, {30, 0}, {ENTRY_WIDTH - 80, ENTRY_HEIGHT - 6},
                                engine::TextAnchor::MiddleLeft);
    entry->_lbl->SetOverflow(engine::TextOverflow::Ellipsis);
    // Load needs _img and _lbl in place, because it skips whichever is missing and is not called
    // again from here.
    entry->Load(std::move(item));
    auto* button = box->gameObject()->AddComponent<engine::Button>();
    engine::Ref<UIHelpCodexEntry> ref = entry;
    button->onClick.AddListener([self, ref] {
      if (self && ref) self->OnEntry_Clicked(ref.get());
    });
    // Buttons are stored in sorted order, which is also the order ShownEntries returns.
    _buttonList.push_back(button);
  }
}

void UIHelpCodex::Show() {
  gameObject()->SetActive(true);
  // The hold is released in OnClose_Clicked, so the codex should be closed through that method and
  // not just deactivated.
  UIHelpStatusEffects::HoldBoardAndMap(true);
}

void UIHelpCodex::OnClose_Clicked() {
  if (_details && _details->Shown()) _details->HideAll();
  // The panel is a child of the codex, so if its own active flag stayed on it would reappear with
  // the next Show. The search filter and the tooltip box are not reset here.
  if (_details) _details->gameObject()->SetActive(false);
  gameObject()->SetActive(false);
  UIHelpStatusEffects::HoldBoardAndMap(false);
  engine::Audio::PlayOneShot("event:/SFX/ui/generic/ui_menu_click");
}

void UIHelpCodex::OnSearch_Changed(const std::string& value) {
  // The comparison reads the GameObject's name, which Load set to the item's name; renaming an
  // entry's object would break the search.
  for (engine::Button* button : _buttonList)
    button->gameObject()->SetActive(Matches(button->gameObject()->name, value));
}

void UIHelpCodex::OnEntry_Clicked(UIHelpCodexEntry* entry) {
  if (!entry) return;
  // Hidden first for every kind of entry, so a rule term's explanation doesn't linger next to a
  // hero or card opened afterwards.
  if (_toolTips) _toolTips->gameObject()->SetActive(false);
  if (auto* hero = std::get_if<std::shared_ptr<HeroAsset>>(&entry->Data)) {
    // Leaving here also skips the opening sound at the end, whereas a card that can't be shown
    // still plays it.
    if (!*hero || !_details) return;
    if ((*hero)->Type == HeroType::Monster) _details->ShowMonster(*hero);
    else _details->Show(*hero, false);
  } else if (auto* card = std::get_if<std::shared_ptr<CardAsset>>(&entry->Data)) {
    if (*card && _details) _details->Show(*card, false, nullptr);
  } else if (auto* term = std::get_if<std::shared_ptr<ToolTipEntry>>(&entry->Data)) {
    if (!*term || !_toolTips) return;
    _toolTips->gameObject()->SetActive(true);
    // Tips from the previously clicked term are removed before the new one is loaded, so the box
    // explains one term at a time.
    _toolTips->ClearAllTips();
    switch ((*term)->Type) {
      case ToolTipType::ToolTipIcon: _toolTips->LoadAnyTooltipIcon((*term)->ToolTip); break;
      case ToolTipType::AffectedTarget:
        // Only the splash and the all shapes have a targeting tip; the others leave the box empty.
        if (TI tip = TooltipVisual::TargetingTip((*term)->Targets); tip != TI::None) _toolTips->LoadAnyTooltipIcon(tip);
        break;
      case ToolTipType::StatusEffect: _toolTips->LoadAnyStatusEffectIcon((*term)->Status); break;
    }
    // Stacking runs after the switch because it arranges the tips that were just loaded.
    UIGauntletPreviewCard::StackTips(*_toolTips);
  }
  engine::Audio::PlayOneShot("event:/SFX/ui/pregame/ui_openHeroPanel");
}

bool UIHelpCodex::Shown() const { return gameObject()->activeInHierarchy(); }

// Tests the whole hierarchy, so a box left on when the codex was closed doesn't count as shown.
bool UIHelpCodex::TooltipShown() const { return _toolTips && _toolTips->gameObject()->activeInHierarchy(); }

std::vector<UIHelpCodexEntry*> UIHelpCodex::ShownEntries() const {
  std::vector<UIHelpCodexEntry*> out;
  for (engine::Button* button : _buttonList)
    if (button->gameObject()->activeSelf())
      if (auto* entry = button->gameObject()->GetComponent<UIHelpCodexEntry>()) out.push_back(entry);
  return out;
}

// ---- one entry ----

void UIHelpCodexEntry::Load(UIHelpCodex::Data data) {
  // The parameter is moved from here, so everything below reads the member.
  Data = std::move(data);
  const std::string name = UIHelpCodex::NameOf(Data);
  gameObject()->name = name;
  if (_lbl) _lbl->SetText(name);
  if (!_img) return;
  std::string picture;
  if (auto* hero = std::get_if<std::shared_ptr<HeroAsset>>(&Data)) picture = *hero ? Art::PortraitOf(**hero) : "";
  else if (auto* card = std::get_if<std::shared_ptr<CardAsset>>(&Data))
    picture = *card ? Art::CardPictureOf(**card) : "";
  else if (auto* term = std::get_if<std::shared_ptr<UIHelpCodex::ToolTipEntry>>(&Data))
    picture = *term ? TermIcon(**term) : "";
  _img->SetSprite(picture);
  // The image box is plain white, so without a picture it is switched off to avoid a blank square.
  _img->SetEnabled(!picture.empty());
}
