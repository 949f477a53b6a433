/*
 * Builds the forge window and runs its craft, scrap and upgrade panels. Build wires an inactive
 * frame, and a mode button then goes through ShowPanel, which hides the other panels before
 * showing its own. Showing the craft or scrap panel fills its entry list in OnEnable, and hiding a
 * panel empties the list in OnDisable, so entries live no longer than one showing. LayOut is the
 * common last step: after the list, the filter or the page number changes, it must run to place
 * the entries and refresh the page controls. The price tables at the top feed the entries' static
 * cost methods.
 */
#include "ui/shop/forge_screens.h"

#include <algorithm>
#include <map>

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_support.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/artifact_collection.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/popup_panel.h"
#include "ui/shell/message_box.h"
#include "ui/widgets/ui_card.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using R = Artifact::Rarity;
using Tier = Artifact::Tier;

constexpr float GAP = 16;
// Room for one page: (240 + 16) * 4 = 1024 wide, where each entry owns its width plus half a gap
// on either side. LayOut's positions rely on the same sum.
constexpr Vector2 VIEW{(UIForgeEntry::SIZE.x + GAP) * UIForgePanel::PAGE_SIZE, UIForgeEntry::SIZE.y + 8};

// What an artifact's scrap is worth before its tier, and the prices to reach or craft at a tier.
const std::map<R, int> BASE_SCRAP_VALUE{{R::Common, 1}, {R::Rare, 2}, {R::Epic, 3}, {R::Legendary, 4}};
// Keyed by the tier to reach, not the current one, so the cells start at Tier::Two.
const std::map<R, std::map<Tier, int>> UPGRADE_COST{
    {R::Common, {{Tier::Two, 7}, {Tier::Three, 9}, {Tier::Four, 11}}},
    {R::Rare, {{Tier::Two, 8}, {Tier::Three, 10}, {Tier::Four, 12}}},
    {R::Epic, {{Tier::Two, 9}, {Tier::Three, 11}, {Tier::Four, 13}}},
    {R::Legendary, {{Tier::Two, 10}, {Tier::Three, 12}, {Tier::Four, 14}}},
};
// Keyed by the tier crafted at, so unlike the upgrade table it has a Tier::One cell and stops at
// Tier::Three.
const std::map<R, std::map<Tier, int>> CRAFTING_COST{
    {R::Common, {{Tier::One, 5}, {Tier::Two, 7}, {Tier::Three, 9}}},
    {R::Rare, {{Tier::One, 6}, {Tier::Two, 8}, {Tier::Three, 10}}},
    {R::Epic, {{Tier::One, 7}, {Tier::Two, 9}, {Tier::Three, 11}}},
    {R::Legendary, {{Tier::One, 8}, {Tier::Two, 10}, {Tier::Three, 12}}},
};

// Takes the tier as a plain number because GetUpgradeCost asks for one past the current tier,
// which may have no cell. A missing row and a missing cell both give -1, which no real price in
// the tables uses.
int Lookup(const std::map<R, std::map<Tier, int>>& table, R rarity, int tier) {
  auto row = table.find(rarity);
  if (row == table.end()) return -1;
  auto cell = row->second.find(static_cast<Tier>(tier));
  return cell == row->second.end() ? -1 : cell->second;
}

std::string TierName(Tier tier) { return EnumName(tier, Artifact::TierInfo()); }

const char* ModeName(UIForgeEntry::ForgeMode mode) {
  switch (mode) {
    case UIForgeEntry::ForgeMode::Craft: return "Craft";
    case UIForgeEntry::ForgeMode::Scrap: return "Scrap";
    case UIForgeEntry::ForgeMode::Upgrade: return "Upgrade";
  }
  // Reached when the mode holds a number outside the enum; the button then gets an empty label.
  return "";
}

// A panel: its list in a row scrolled sideways, its scrap label and its back button.
template <class P>
P* MakePanel(Transform* parent, const std::string& name, const std::string& titleKey) {
  GameObject* go = GameObject::Create(name, parent);
  // Inactive while it is being wired: OnEnable of the craft and scrap panels creates entries under
  // _listRoot, which is set further down.
  go->SetActive(false);
  screen::Place(go, {0.5f, 0.5f}, {0, -30}, {UIGauntletForgePopup::PANEL.x, 560});
  P* panel = go->AddComponent<P>();
  Transform* t = go->transform();
  (void)titleKey;
  panel->_scrapLbl = screen::Label(t, "ScrapLabel", 18, {460, -235}, {120, 36});
  GameObject* list = GameObject::Create("List", t);
  screen::Place(list, {0.5f, 0.5f}, {0, 0}, VIEW);
  panel->_listRoot = list->transform();
  // The listeners keep a Ref rather than the raw pointer and test it on each click, so a click
  // that comes after the panel is gone does nothing.
  engine::Ref<P> self = panel;
  panel->_backBtn =
      screen::TextButton(t, "BackButton", {0.5f, 0.5f}, {0, -235}, {200, 48}, Localizer::Get("Popup_Back"), 20);
  panel->_backBtn->onClick.AddListener([self] {
    if (self) self->OnBack_Clicked();
  });
  panel->_prevBtn = screen::TextButton(t, "PrevButton", {0.5f, 0.5f}, {-150, -235}, {60, 48}, "<", 24);
  panel->_prevBtn->onClick.AddListener([self] {
    if (self) self->OnPrev_Clicked();
  });
  panel->_nextBtn = screen::TextButton(t, "NextButton", {0.5f, 0.5f}, {150, -235}, {60, 48}, ">", 24);
  panel->_nextBtn->onClick.AddListener([self] {
    if (self) self->OnNext_Clicked();
  });
  panel->_pageLbl = screen::Label(t, "PageLabel", 18, {300, -235}, {120, 36});
  return panel;
}

}  // namespace

// ---------------------------------------------------------------- an entry

int UIForgeEntry::BaseScrapValue(R rarity) {
  auto it = BASE_SCRAP_VALUE.find(rarity);
  return it == BASE_SCRAP_VALUE.end() ? 0 : it->second;
}

int UIForgeEntry::GetUpgradeCost(R rarity, Tier tier) {
  // Adding 1 turns the current tier into the one to reach. A Rare at Tier::One reads the Tier::Two
  // cell and costs 8; an artifact at Tier::Four finds no cell and gives -1.
  return Lookup(UPGRADE_COST, rarity, static_cast<int>(tier) + 1);
}

int UIForgeEntry::GetCraftingCost(R rarity, Tier tier) { return Lookup(CRAFTING_COST, rarity, static_cast<int>(tier)); }

int UIForgeEntry::ScrapValue(const ArtifactAsset& artifact) {
  // An Epic whose tier number is 2 is worth 3 + 2 = 5.
  return BaseScrapValue(artifact.Rarity) + static_cast<int>(artifact.Tier);
}

// Makes the frame and its button without an artifact. Load has to follow: until then the button
// has no text and a click on it returns at once, as Asset is null.
UIForgeEntry* UIForgeEntry::Create(Transform* parent, const std::string& name) {
  GameObject* go = screen::Box(parent, name, {0, 0.5f}, {0, 0}, SIZE, Color(0.14f, 0.16f, 0.22f, 1))->gameObject();
  auto* entry = go->AddComponent<UIForgeEntry>();
  entry->_btn =
      screen::TextButton(go->transform(), "UseButton", {0.5f, 0.5f}, {0, -168}, {180, 40}, "", 18, &entry->_btnLbl);
  engine::Ref<UIForgeEntry> self = entry;
  entry->_btn->onClick.AddListener([self] {
    if (self) self->OnUse_Clicked();
  });
  return entry;
}

// Can be called again on the same entry: mode, label and artifact are replaced, and the earlier
// card is destroyed before a new one is made.
void UIForgeEntry::Load(ForgeMode mode, const std::shared_ptr<ArtifactAsset>& artifact) {
  _mode = mode;
  _btnLbl->SetText(ModeName(mode));
  Asset = artifact;
  if (_card) engine::Destroy(_card->gameObject());
  UICard* card = UICard::Create(transform(), "Card");
  // First among the siblings, so the card is drawn beneath the use button, which Create made
  // earlier.
  card->transform()->SetSiblingIndex(0);
  card->transform()->SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
  RectTransform::Of(card->gameObject())->SetAnchoredPosition({0, 24});
  // Without an artifact the card is left unloaded. One with an active card is shown as that card,
  // with the artifact passed along; the rest are drawn from the artifact itself.
  if (!artifact) {
  } else if (std::shared_ptr<CardAsset> active = artifact->ActiveCard.get()) {
    card->Load(active, transform(), false, artifact);
  } else {
    card->LoadArtifactAsset(artifact, transform(), false);
  }
  _card = card;
}

void UIForgeEntry::OnUse_Clicked() {
  if (!Asset) return;
  // Made on the first click and kept for later ones, so entries that are never used cost no
  // message box.
  if (!_messageBox) {
    // The box stands at the top of the forge's screen, over every panel, last among its siblings.
    auto* forge = GetComponentInParent<UIGauntletForgePopup>();
    Transform* top = transform();
    // Outside a forge window the climb ends at the topmost transform, so the box still has a
    // parent that covers the entry.
    if (forge) top = forge->transform();
    else
      while (top->parent()) top = top->parent();
    _messageBox = UIMessageBox::Create(top);
    _messageBox->transform()->SetAsLastSibling();
    _messageBox->gameObject()->SetActive(false);
  }
  switch (_mode) {
    case ForgeMode::Scrap: {
      // The answer comes later, and switching panels in the meantime destroys this entry. The
      // callback therefore tests the Ref before it touches anything.
      engine::Ref<UIForgeEntry> self = this;
      const std::string question =
          engine::Format("Destroy {0} for {1} scrap?", Asset->Localized_Name(), ScrapValue(*Asset));
      _messageBox->Show(question, MessageBoxBtns::YesNo, [self](MessageBoxResult result) {
        if (!self || result != MessageBoxResult::Yes) return;
        if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->RemoveArtifactFromBackpack(self->Asset);
        // Taken off the list before the destruction, so LayOut passes over it even if the Ref in
        // _entries still tests as alive.
        self->Listed = false;
        // Looked up while the entry is still in the hierarchy; the pointer is needed after the
        // entry has been given up for destruction.
        auto* panel = self->GetComponentInParent<UIForgePanel>();
        engine::Destroy(self->gameObject());
        // Closes the gap. With five entries and the second page open, scrapping one leaves four,
        // hence one page, and LayOut steps back to the first.
        if (panel) panel->LayOut();
      });
      break;
    }
    case ForgeMode::Upgrade:
      if (GetUpgradeCost(Asset->Rarity, Asset->Tier) == -1)
        _messageBox->Show("ERROR - Couldn't get cost for " + TierName(Asset->Tier), MessageBoxBtns::Close, nullptr);
      break;
    case ForgeMode::Craft: break;
  }
}

void UIForgeEntry::OnDestroy() {
  // The box hangs under the forge or the topmost transform, not under this entry, so it would stay
  // behind, perhaps still open, if it were not destroyed here.
  if (_messageBox) engine::Destroy(_messageBox->gameObject());
}

// ---------------------------------------------------------------- panels

UIForgeEntry* UIForgePanel::AddEntry(UIForgeEntry::ForgeMode mode, const std::shared_ptr<ArtifactAsset>& artifact) {
  // Names count from 1. The entry is not placed yet: callers add all they need and then call
  // LayOut once, directly or through ShowEntries.
  UIForgeEntry* entry = UIForgeEntry::Create(_listRoot, "ForgeEntry" + std::to_string(_entries.size() + 1));
  entry->Load(mode, artifact);
  _entries.push_back(entry);
  return entry;
}

void UIForgePanel::ClearEntries() {
  // Scrapped entries stay in the vector as empty Refs, hence the test. Clearing the vector
  // afterwards keeps the next OnEnable from adding to an old list.
  for (const auto& e : _entries)
    if (e) engine::Destroy(e->gameObject());
  _entries.clear();
}

void UIForgePanel::OnBack_Clicked() {
  // Hiding the panel also runs OnDisable, which destroys its entries.
  gameObject()->SetActive(false);
  engine::Audio::PlayOneShot(_backSound);
}

int UIForgePanel::Pages() const {
  const auto listed = std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return e && e->Listed; });
  // Rounds up: 9 listed entries give (9 + 3) / 4 = 3 pages. An empty list gives 0, raised to 1 so
  // that the clamp in LayOut has a valid range and the label reads "1 / 1".
  return std::max(1, static_cast<int>((listed + PAGE_SIZE - 1) / PAGE_SIZE));
}

void UIForgePanel::LayOut() {
  // The one place where the page is kept in range. The page buttons step it without a check, and
  // scrapping can shorten the list under it.
  _page = std::clamp(_page, 0, Pages() - 1);
  int index = 0;
  for (const auto& e : _entries) {
    if (!e) continue;
    // The place on the open page, counted over listed entries. On the second page (_page 1) the
    // sixth listed entry has index 5 and slot 5 - 4 = 1; a slot below 0 or above 3 belongs to
    // another page.
    const int slot = index - _page * PAGE_SIZE;
    const bool shown = e->Listed && slot >= 0 && slot < PAGE_SIZE;
    // Counted after the slot is taken, and for listed entries alone, so filtered ones leave no
    // holes in the row.
    if (e->Listed) ++index;
    e->gameObject()->SetActive(shown);
    // Centres lie at 8 + 120 + 256 * slot, that is 128, 384, 640 and 896, which fills the 1024 of
    // VIEW with half a gap at each end.
    if (shown)
      RectTransform::Of(e->gameObject())
          ->SetAnchoredPosition(
              {GAP / 2 + UIForgeEntry::SIZE.x / 2 + (UIForgeEntry::SIZE.x + GAP) * static_cast<float>(slot), 0});
  }
  if (_prevBtn) _prevBtn->interactable = _page > 0;
  if (_nextBtn) _nextBtn->interactable = _page + 1 < Pages();
  if (_pageLbl) _pageLbl->SetText(engine::Format("{0} / {1}", _page + 1, Pages()));
}

void UIForgePanel::OnPrev_Clicked() {
  // May reach -1 for a moment; LayOut brings it back to 0.
  --_page;
  LayOut();
}

void UIForgePanel::OnNext_Clicked() {
  ++_page;
  LayOut();
}

void UIGauntletForgeArtifact::OnEnable() {
  // Copies at the panel's tier: the catalogue itself is left as it is.
  for (const auto& a : ArtifactCollection::Instance().All(CollectionAsset::Source::Unlocked)) {
    if (!a || a->Rarity == R::Heirloom) continue;
    std::shared_ptr<ArtifactAsset> copy = ArtifactCollection::Instantiate(*a);
    // Set on the copy before the entry loads it, so the card is drawn at the panel's tier.
    copy->Tier = _tier;
    AddEntry(UIForgeEntry::ForgeMode::Craft, copy);
  }
  // Opens on the artifacts without an active card, and does the layout that AddEntry leaves out.
  ShowEntries(false);
}

void UIGauntletForgeArtifact::ShowEntries(bool abilities) {
  // An entry is listed when having an active card matches the wanted kind. One without an asset
  // counts as having none. The others are kept and just hidden, so switching back needs no
  // rebuild.
  for (const auto& e : _entries)
    if (e) e->Listed = static_cast<bool>(e->Asset && e->Asset->ActiveCard.get()) == abilities;
  // A page number from the other filter means nothing in this list, so the view starts at the
  // first page.
  _page = 0;
  LayOut();
}

void UIGauntletForgeArtifact::OnArtifacts_Clicked() {
  ShowEntries(false);
  engine::Audio::PlayOneShot(CRAFT_SOUND);
}

void UIGauntletForgeArtifact::OnAbilities_Clicked() {
  ShowEntries(true);
  engine::Audio::PlayOneShot(CRAFT_SOUND);
}

void UIGauntletForgeScrap::OnEnable() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return;
  // These are the backpack's own artifacts, not copies as in the craft panel, because the entry
  // later hands the same pointer to RemoveArtifactFromBackpack.
  for (const auto& a : run->BackpackArtifacts)
    if (a && a->Rarity != R::Heirloom) AddEntry(UIForgeEntry::ForgeMode::Scrap, a);
  // The panel outlives its entries, so the page of the last showing would otherwise carry over.
  _page = 0;
  LayOut();
}

// ---------------------------------------------------------------- the frame

UIGauntletForgePopup* UIGauntletForgePopup::Build(Transform* parent) {
  GameObject* root = GameObject::Create("ForgeScreens", parent);
  // Stays inactive through the whole build and is returned that way; the caller has to activate
  // it.
  root->SetActive(false);
  screen::MakeScreenCanvas(root, SORTING_ORDER);
  auto* forge = root->AddComponent<UIGauntletForgePopup>();
  engine::Ref<UIGauntletForgePopup> self = forge;
  screen::Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.6f));
  Transform* p =
      screen::Box(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, PANEL, popup_panel::PANEL_COLOR)->transform();
  screen::Label(p, "Title", 28, {0, 290}, {600, 44})->SetText(Localizer::Get("Forge_Title"));
  // The helper captures by reference since it runs within Build alone. The listener it adds
  // outlives Build and so copies the Ref and the method pointer.
  auto button = [&](const char* name, const char* key, float x, void (UIGauntletForgePopup::*click)()) {
    engine::Button* b = screen::TextButton(p, name, {0.5f, 0.5f}, {x, 245}, {200, 44}, Localizer::Get(key), 20);
    b->onClick.AddListener([self, click] {
      if (self) (self.get()->*click)();
    });
    return b;
  };
  forge->_craftBtn = button("CraftButton", "Forge_Craft", -330, &UIGauntletForgePopup::OnCraft_Clicked);
  forge->_scrapBtn = button("ScrapButton", "Forge_Scrap", -110, &UIGauntletForgePopup::OnScrap_Clicked);
  forge->_upgradeBtn = button("UpgradeButton", "Forge_Upgrade", 110, &UIGauntletForgePopup::OnUpgrade_Clicked);
  forge->_leaveBtn = button("LeaveButton", "Shop_Leave", 330, &UIGauntletForgePopup::OnLeave_Clicked);

  forge->_craft = MakePanel<UIGauntletForgeArtifact>(p, "CraftPanel", "Forge_Craft");
  Transform* craft = forge->_craft->transform();
  engine::Ref<UIGauntletForgeArtifact> craftRef = forge->_craft;
  forge->_craft->_artifactsBtn = screen::TextButton(craft, "ArtifactsButton", {0.5f, 0.5f}, {-450, -235}, {150, 44},
                                                    Localizer::Get("Forge_Artifacts"), 18);
  forge->_craft->_artifactsBtn->onClick.AddListener([craftRef] {
    if (craftRef) craftRef->OnArtifacts_Clicked();
  });
  forge->_craft->_abilitiesBtn = screen::TextButton(craft, "AbilitiesButton", {0.5f, 0.5f}, {-290, -235}, {150, 44},
                                                    Localizer::Get("Forge_Abilities"), 18);
  forge->_craft->_abilitiesBtn->onClick.AddListener([craftRef] {
    if (craftRef) craftRef->OnAbilities_Clicked();
  });
  forge->_scrap = MakePanel<UIGauntletForgeScrap>(p, "ScrapPanel", "Forge_Scrap");
  forge->_upgrade = MakePanel<UIForgeUpgrade>(p, "UpgradePanel", "Forge_Upgrade");
  forge->_upgrade->_backSound = "event:/SFX/ui/ui_menu_back";
  return forge;
}

void UIGauntletForgePopup::Start() {
  // Paired with the call in OnDestroy, which passes true once the forge goes away.
  if (UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance()) bar->ToggleHideUIDuringBattle(false);
}

void UIGauntletForgePopup::OnDestroy() {
  if (UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance()) bar->ToggleHideUIDuringBattle(true);
  // Runs during teardown, so a standard exception from the audio calls is logged instead of
  // leaving OnDestroy.
  try {
    SFX::Stop(SFXList::amb_forge);
    engine::Audio::SetGlobalParameter("village_lpf", 0);
  } catch (const std::exception& e) {
    GameLog::Warning(std::string("The forge's sounds could not stop: ") + e.what());
  }
}

void UIGauntletForgePopup::ShowPanel(UIForgePanel* panel) {
  // The list type is spelled out because the three pointers have different classes and none could
  // be deduced. The others are hidden first, which clears their entries before the chosen panel
  // builds its own; panel must not be null.
  for (UIForgePanel* p : std::initializer_list<UIForgePanel*>{_craft, _scrap, _upgrade})
    if (p != panel) p->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
}

void UIGauntletForgePopup::OnCraft_Clicked() { ShowPanel(_craft); }
void UIGauntletForgePopup::OnScrap_Clicked() { ShowPanel(_scrap); }
void UIGauntletForgePopup::OnUpgrade_Clicked() { ShowPanel(_upgrade); }
// Destroying the root takes the panels along, and OnDestroy then sees to the menu bar and the
// sounds.
void UIGauntletForgePopup::OnLeave_Clicked() { engine::Destroy(gameObject()); }
