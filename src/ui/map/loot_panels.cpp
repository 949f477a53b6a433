/*
 * Puts loot chests on offer and shows an opened chest as a scrolling list of loot lines.
 * UILootPanel::OpenChest creates a UIOpenLootPanel and calls its Show, which empties the list and
 * hands the window to the UIController's screen stack. Lines go in after that, through AddLine,
 * which places each UILootItem and grows the list. A line holds an artifact view and a fragment
 * view and shows one of them, the second serving for currency too. Going back pops the screen
 * stack.
 */
#include "ui/map/loot_panels.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/combat_types.h"
#include "ui/shell/ui_controller.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;

namespace {

const Color LINE_COLOR(0.12f, 0.13f, 0.17f, 0.96f);
const Color WINDOW_COLOR(0.07f, 0.08f, 0.11f, 1);
constexpr float LINE_SPACING = 8;
// Room for five lines, each with its spacing; AddLine uses the same pitch, so the view ends on a
// whole line.
constexpr float LIST_HEIGHT = 5 * (UILootItem::HEIGHT + LINE_SPACING);

// The identifier form, used for the stack entry's name and in log messages; ChestTitle gives the
// form for the player. The switch has no default, which lets a compiler warn when a new chest type
// is not handled, and a value outside the enum falls through to "Unknown".
const char* ChestName(ChestTypes type) {
  switch (type) {
    case ChestTypes::WinnersChest: return "WinnersChest";
    case ChestTypes::RamChest: return "RamChest";
  }
  return "Unknown";
}

const char* ChestTitle(ChestTypes type) {
  switch (type) {
    case ChestTypes::WinnersChest: return "Winners Chest";
    case ChestTypes::RamChest: return "Ram Chest";
  }
  return "Unknown";
}

// The global settings decide the colour when they exist; the fallback lets a line be built without
// them.
Color RarityColor(Artifact::Rarity rarity, const Color& fallback) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->GetArtifactRarityColor(rarity) : fallback;
}

}  // namespace

// ---- the artifact view ----

UILootArtifact* UILootArtifact::Create(Transform* parent) {
  GameObject* root = GameObject::Create("Artifact", parent);
  // Shifted left by 60 and 120 narrower than the line, the view ends 120 short of the line's right
  // edge. That strip holds the count label, and the fragment view is placed the same way.
  screen::Place(root, {0.5f, 0.5f}, {-60, 0}, {UILootItem::WIDTH - 120, UILootItem::HEIGHT});
  auto* view = root->AddComponent<UILootArtifact>();
  Transform* t = root->transform();
  const float w = UILootItem::WIDTH - 120;
  view->_image = screen::Box(t, "Image", {0.5f, 0.5f}, {-w / 2 + 44, 0}, {70, 70}, Color(1, 1, 1, 1));
  view->_rarityIcon = screen::Box(t, "RarityIcon", {0.5f, 0.5f}, {-w / 2 + 70, -26}, {22, 22}, Color(1, 1, 1, 1));
  view->_elementalIcon = screen::Box(t, "SchoolIcon", {0.5f, 0.5f}, {-w / 2 + 18, -26}, {22, 22}, Color(1, 1, 1, 1));
  view->_name1 = screen::Label(t, "Name", 20, {40, 24}, {w - 100, 28}, TextAnchor::MiddleLeft);
  view->_name1->SetFont(engine::text::kSerifFont);
  // The second name label is the compact line's, under the picture; the full line shows the first.
  view->_name2 = screen::Label(t, "CompactName", 14, {-w / 2 + 44, -30}, {80, 20});
  view->_name2->gameObject()->SetActive(false);
  view->_description = screen::Label(t, "Description", 15, {40, -14}, {w - 100, 46}, TextAnchor::UpperLeft);
  view->_tierLbl = screen::Label(t, "Tier", 15, {w / 2 - 18, 24}, {36, 24}, TextAnchor::MiddleRight);
  // The pictures take no pointer input, so they don't stand between the pointer and what lies
  // behind them.
  for (Image* i : {view->_image, view->_rarityIcon, view->_elementalIcon}) i->raycastTarget = false;
  return view;
}

// Can be called again on the same view: texts and picture are replaced. The rarity icon and school
// icon need the global settings, and without them keep the sprite they had.
void UILootArtifact::Load(const ArtifactAsset& artifact) {
  const std::string name = artifact.Localized_Name();
  if (_name1) _name1->SetText(name);
  if (_name2) _name2->SetText(name);
  if (_description) _description->SetText(artifact.GetDescription(true, false));
  if (_image) _image->SetSprite(artifact.Image());
  GlobalSettings* gs = GlobalSettings::Instance();
  if (_rarityIcon && gs) _rarityIcon->SetSprite(gs->GetArtifactRarityIcon(artifact.Rarity));
  // Held in a local shared_ptr, so the card stays alive while its combo type is read. An artifact
  // without an active card, or whose card has ComboType::None, gets no school icon.
  std::shared_ptr<CardAsset> card = artifact.ActiveCard.get();
  const bool school = card && card->comboType != ComboType::None;
  if (_elementalIcon) {
    // Set in both directions, so loading an artifact without a school hides the icon left by an
    // earlier one.
    _elementalIcon->gameObject()->SetActive(school);
    if (school && gs) _elementalIcon->SetSprite(gs->GetComboIcon(card->comboType));
  }
  if (_tierLbl) _tierLbl->SetText(std::to_string(static_cast<int>(artifact.Tier)));
}

// ---- a loot line ----

UILootItem* UILootItem::Create(Transform* parent) {
  // Anchored at the list's top centre with its middle half a height down, so a new line's top edge
  // meets the top of the list until AddLine moves it.
  Image* box = screen::Box(parent, "LootItem", {0.5f, 1}, {0, -HEIGHT / 2}, {WIDTH, HEIGHT}, LINE_COLOR);
  box->raycastTarget = false;
  auto* item = box->gameObject()->AddComponent<UILootItem>();
  Transform* t = box->transform();
  item->_countLbl = screen::Label(t, "Count", 24, {WIDTH / 2 - 60, 0}, {100, 36}, TextAnchor::MiddleRight);
  item->_artifact = UILootArtifact::Create(t);
  // Both views start hidden, and the Load methods show one and hide the other. A new line
  // therefore shows no loot until one of them runs.
  item->_artifact->gameObject()->SetActive(false);
  item->_wildFrag = GameObject::Create("WildFragment", t);
  screen::Place(item->_wildFrag, {0.5f, 0.5f}, {-60, 0}, {WIDTH - 120, HEIGHT});
  item->_wildFragImg = screen::Box(item->_wildFrag->transform(), "Image", {0.5f, 0.5f}, {-(WIDTH - 120) / 2 + 44, 0},
                                   {64, 64}, Color(1, 1, 1, 1));
  item->_wildFragImg->raycastTarget = false;
  item->_wildFragLbl =
      screen::Label(item->_wildFrag->transform(), "Label", 19, {40, 0}, {WIDTH - 220, 64}, TextAnchor::MiddleLeft);
  item->_wildFrag->SetActive(false);
  using R = Artifact::Rarity;
  // Each look pairs a sprite with a colour, and an empty sprite leaves the colour to tell the
  // looks apart. The rarity colours are read here once, so a line keeps those that were set when
  // it was made.
  item->_commonFrag = {"", RarityColor(R::Common, Color(0.75f, 0.75f, 0.75f, 1))};
  item->_rareFrag = {"", RarityColor(R::Rare, Color(0.09f, 0.7f, 0.99f, 1))};
  item->_epicFrag = {"", RarityColor(R::Epic, Color(0.74f, 0, 0.9f, 1))};
  item->_legendaryFrag = {"", RarityColor(R::Legendary, Color(1, 0.8f, 0, 1))};
  // If the coin icon can't be found the sprite stays empty, and LoadCurrency falls back on the
  // gold colour.
  item->_coins = {Art::Icon("GoldIcon").value_or(std::string()), Color(1, 0.84f, 0.3f, 1)};
  item->_premium = {"", Color(0.35f, 0.9f, 0.95f, 1)};
  return item;
}

void UILootItem::LoadArtifact(const std::shared_ptr<ArtifactAsset>& artifact, int count) {
  // A null artifact leaves the line exactly as it was, count included.
  if (!artifact) return;
  if (_countLbl) _countLbl->SetText("x" + std::to_string(count));
  if (_artifact) {
    _artifact->Load(*artifact);
    Show(_artifact, true);
  }
  if (_wildFrag) _wildFrag->SetActive(false);
}

void UILootItem::LoadWildFragment(int count, Artifact::Rarity rarity) {
  using R = Artifact::Rarity;
  // Points at the look instead of copying it; null stands for a rarity outside these four. The
  // label and the count are still updated in that case.
  const Look* look = rarity == R::Common      ? &_commonFrag
                     : rarity == R::Rare      ? &_rareFrag
                     : rarity == R::Epic      ? &_epicFrag
                     : rarity == R::Legendary ? &_legendaryFrag
                                              : nullptr;
  if (_wildFragLbl) _wildFragLbl->SetText(EnumName(rarity, Artifact::RarityInfo()) + "\nWild Fragments");
  if (_countLbl) _countLbl->SetText("x" + std::to_string(count));
  // Another rarity keeps the picture shown before.
  if (_wildFragImg && look) {
    _wildFragImg->SetSprite(look->sprite);
    _wildFragImg->SetColor(look->color);
  }
  // The artifact view has to be hidden here because the line may have shown an artifact before,
  // and the two views cover the same area.
  Show(_artifact, false);
  if (_wildFrag) _wildFrag->SetActive(true);
}

void UILootItem::LoadCurrency(int count, bool premium) {
  // Currency shows the bare number, so 250 coins read "250", while 3 artifacts or fragments read
  // "x3".
  if (_countLbl) _countLbl->SetText(std::to_string(count));
  const Look& look = premium ? _premium : _coins;
  if (_wildFragLbl) _wildFragLbl->SetText(premium ? "Torvela" : "Coins");
  if (_wildFragImg) {
    _wildFragImg->SetSprite(look.sprite);
    // The colour tints the picture, so a real icon gets white to keep its own colours. Only a look
    // without a sprite uses its colour, as a plain swatch.
    _wildFragImg->SetColor(look.sprite.empty() ? look.color : Color(1, 1, 1, 1));
  }
  Show(_artifact, false);
  if (_wildFrag) _wildFrag->SetActive(true);
}

// ---- an opened chest ----

UIOpenLootPanel* UIOpenLootPanel::Create() {
  // Created with no parent and inactive; Show passes it to the screen stack.
  GameObject* root = GameObject::Create("OpenLootPanel");
  root->SetActive(false);
  // The window fills the screen stack's content area, opaque over the windows under it.
  engine::RectTransform* rt = engine::RectTransform::Of(root);
  // Anchors at opposite corners with no size delta make the window follow its parent's size,
  // whatever that is.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  root->AddComponent<Image>()->SetColor(WINDOW_COLOR);
  auto* panel = root->AddComponent<UIOpenLootPanel>();
  Transform* w = root->transform();
  panel->_titleLbl = screen::Label(w, "Title", 30, {0, 282}, {UILootItem::WIDTH, 44});
  panel->_titleLbl->SetFont(engine::text::kSerifFont);
  // The closed chest, before its loot is laid out.
  panel->_contents =
      screen::Box(w, "Contents", {0.5f, 0.5f}, {0, 20}, {200, 140}, Color(0.45f, 0.31f, 0.18f, 1))->gameObject();
  // Five lines at a time; more scroll.
  engine::ScrollRect* list = screen::ScrollView(w, "Loot", {0.5f, 0.5f}, {0, 0}, {UILootItem::WIDTH + 20, LIST_HEIGHT},
                                                Color(0, 0, 0, 0), "LootRoot");
  panel->_lootRoot = list->content->transform();
  engine::Ref<UIOpenLootPanel> self = panel;
  engine::Button* back =
      screen::TextButton(w, "BackButton", {0.5f, 0.5f}, {0, -274}, {200, 44}, Localizer::Get("Shell_Back"), 22);
  back->onClick.AddListener([self] {
    if (self) self->OnClicked_Back();
  });
  return panel;
}

// Empties the window, opens it on the stack and sets the title. It must come before any AddLine
// for this chest, since it destroys the lines already there.
void UIOpenLootPanel::Show(ChestTypes type, UILootPanel* owner) {
  _lootPanel = owner;
  // The Refs are tested because a line may already have been destroyed elsewhere.
  for (engine::Ref<UILootItem>& item : _lootItems)
    if (item) engine::Destroy(item->gameObject());
  // AddLine takes the next line's position from this list's size, so it must be back at zero or
  // the new lines would start below a gap.
  _lootItems.clear();
  if (engine::RectTransform* list = _lootRoot ? engine::RectTransform::Of(_lootRoot->gameObject()) : nullptr)
    list->SetSizeDelta({0, 0});
  // With no screen stack this only logs an error; the chest type and title are still set below.
  // OpenChest checks for the stack beforehand and does not get this far without one.
  if (UIController* controller = UIController::Instance())
    controller->ShowContent(
        UIController::ContentItem{std::string("Opening ") + ChestName(type), gameObject(), true, false});
  else GameLog::Error(std::string("UIOpenLootPanel::Show - no screen stack to open the ") + ChestName(type) + " on");
  _reward = type;
  // The closed chest's picture lies in the same place as the list, so it is hidden before lines
  // are added.
  if (_contents) _contents->SetActive(false);
  if (_titleLbl) {
    _titleLbl->gameObject()->SetActive(true);
    _titleLbl->SetText(Localizer::Get(std::string("Opening a ") + ChestTitle(type)));
  }
}

// Adds an empty line at the bottom of the list and returns it for the caller to fill, or null when
// there is no list to hold it.
UILootItem* UIOpenLootPanel::AddLine() {
  if (!_lootRoot) return nullptr;
  UILootItem* item = UILootItem::Create(_lootRoot);
  item->transform()->SetLocalScale({1, 1, 1});
  // Worked out before the line joins _lootItems, so the size is the new line's index counted from
  // zero. The third line has index 2 and its centre lies 2.5 heights plus two spacings below the
  // top.
  const float y = -UILootItem::HEIGHT / 2 - static_cast<float>(_lootItems.size()) * (UILootItem::HEIGHT + LINE_SPACING);
  engine::RectTransform::Of(item->gameObject())->SetAnchoredPosition({0, y});
  _lootItems.emplace_back(item);
  // Counted after the line is added, so the content now covers it and the list can scroll to it;
  // three lines give three heights and three spacings.
  if (engine::RectTransform* list = engine::RectTransform::Of(_lootRoot->gameObject()))
    list->SetSizeDelta({0, static_cast<float>(_lootItems.size()) * (UILootItem::HEIGHT + LINE_SPACING)});
  return item;
}

// Passes AddLine's null on to the caller, as AddCurrency does, so the result needs a check before
// use.
UILootItem* UIOpenLootPanel::AddWildFrags(int count, Artifact::Rarity rarity) {
  UILootItem* item = AddLine();
  if (item) item->LoadWildFragment(count, rarity);
  return item;
}

UILootItem* UIOpenLootPanel::AddCurrency(int count, bool premium) {
  UILootItem* item = AddLine();
  if (item) item->LoadCurrency(count, premium);
  return item;
}

// Takes the top entry off the screen stack rather than hiding this window itself; without a stack
// nothing happens.
void UIOpenLootPanel::OnClicked_Back() {
  if (UIController* controller = UIController::Instance()) controller->Pop();
}

// ---- the chests on offer ----

UILootPanel* UILootPanel::Create(Transform* parent) {
  GameObject* root = GameObject::Create("LootPanel", parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, {560, 260});
  auto* panel = root->AddComponent<UILootPanel>();
  // The button listeners hold this Ref and test it, so a click after the panel is destroyed is
  // ignored.
  engine::Ref<UILootPanel> self = panel;
  Transform* t = root->transform();
  screen::TextButton(t, "WinnersChestButton", {0.5f, 0.5f}, {-140, 40}, {240, 120},
                     Localizer::Get("LootPanel_WinnersChest"), 22)
      ->onClick.AddListener([self] {
        if (self) self->OnWinnerChest_Clicked();
      });
  screen::TextButton(t, "RamChestButton", {0.5f, 0.5f}, {140, 40}, {240, 120}, Localizer::Get("LootPanel_RamChest"), 22)
      ->onClick.AddListener([self] {
        if (self) self->OnRamChest_Clicked();
      });
  screen::TextButton(t, "GiveLootButton", {0.5f, 0.5f}, {0, -90}, {240, 52}, Localizer::Get("LootPanel_GiveLoot"), 20)
      ->onClick.AddListener([self] {
        if (self) self->OnGiveLoot_Clicked();
      });
  return panel;
}

UIOpenLootPanel* UILootPanel::OpenChest(ChestTypes type) {
  // Checked before the window is created, because without a stack to take it the new object would
  // be left with no parent and never shown.
  if (!UIController::Instance()) {
    GameLog::Error(std::string("UILootPanel::OpenChest - no screen stack to open the ") + ChestName(type) + " on");
    return nullptr;
  }
  // Each call makes a new window rather than reusing an earlier one. The caller gets it back to
  // add the loot lines, and must allow for null.
  UIOpenLootPanel* panel = UIOpenLootPanel::Create();
  panel->Show(type, this);
  return panel;
}

// Only announces the opening to the event's listeners, with this panel as the sender; showing the
// window is OpenChest's part.
void UILootPanel::ChestOpened(ChestTypes type) {
  EventChestOpened opened(type);
  EventChestOpened::Trigger(this, opened);
}

void UILootPanel::OnGiveLoot_Clicked() { engine::Audio::PlayOneShot(REVEAL_SOUND); }
