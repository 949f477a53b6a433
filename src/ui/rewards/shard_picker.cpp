/*
 * Lets the player spend upgrade shards one by one, each on a card that its rarity reaches. Open
 * builds the dialog and shows it; clicking a shard swaps the shards' panel for the card list, and
 * the confirmed card is upgraded, its shard removed and the panel brought back. This goes on until
 * no remaining shard has a card to upgrade, or the player leaves. _selectedShard holds the index
 * being spent and is -1 after a choice or a cancel, while _shards shrinks, so an index is good
 * only until the next removal. Finish ends the dialog once, charges the town if one is owed, and
 * destroys it.
 */
#include "ui/rewards/shard_picker.h"

#include <algorithm>
#include <string>

#include "campaign/rewards/card_upgrades.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/squad.h"
#include "ui/map/menu_bar_widgets.h"
#include "ui/popups/popup_queue.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/card_picker.h"
#include "ui/shop/town_popup.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr Vector2 SHARD_SIZE{150, 190};
constexpr float SHARD_GAP = 30;
// Over the map's popups and under the card list it opens.
constexpr int SORTING_ORDER = 315;
// The card list's filters, right of its OK, and the upgraded card's preview.
constexpr float FILTER_X = 165, FILTER_Y = -220, FILTER_H = 52;
constexpr float HERO_FILTER_W = 60, HERO_FILTER_GAP = 10;
// PREVIEW_X is a distance from the list's middle; OnCard_RollToggle uses it with either sign.
constexpr float PREVIEW_SCALE = 1.5f, PREVIEW_X = 400, PREVIEW_Y = 10;

// Grey and None have no colour of their own and fall to the dark default.
Color RarityColor(Artifact::Rarity r) {
  switch (r) {
    case Artifact::Rarity::Common: return Color(0.55f, 0.55f, 0.58f, 1);
    case Artifact::Rarity::Rare: return Color(0.2f, 0.45f, 0.85f, 1);
    case Artifact::Rarity::Epic: return Color(0.55f, 0.25f, 0.8f, 1);
    case Artifact::Rarity::Legendary: return Color(0.9f, 0.6f, 0.15f, 1);
    default: return Color(0.4f, 0.4f, 0.4f, 1);
  }
}

}  // namespace

UIShardPicker* UIShardPicker::Create(engine::Transform* parent) {
  GameObject* root = GameObject::Create("UIShardPicker", parent);
  // Off while it is being built; Show turns it on.
  root->SetActive(false);
  MakeModalPanel(root, SORTING_ORDER);
  auto* p = root->AddComponent<UIShardPicker>();
  // The shards' panel; the card list takes its place while a shard's cards are chosen.
  engine::Transform* content =
      screen::Box(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {960, 480}, Color(0.07f, 0.08f, 0.11f, 1))
          ->transform();
  p->_content = content->gameObject();
  p->_titleLbl = screen::Label(content, "Title", 30, {0, 190}, {900, 44});
  p->_hintLbl = screen::Label(content, "Hint", 18, {0, 145}, {900, 30});
  p->_hintLbl->SetText(Localizer::Get("ShardPicker_Hint"));
  GameObject* holder = GameObject::Create("Shards", content);
  screen::Place(holder, {0.5f, 0.5f}, {0, 10}, {900, SHARD_SIZE.y});
  p->_shardHolder = holder;

  // The listeners hold this ref and test it, so a click that arrives after the picker is destroyed
  // does nothing.
  engine::Ref<UIShardPicker> self = p;
  p->_okButton = screen::TextButton(content, "OkButton", {0.5f, 0.5f}, {120, -185}, {200, 52},
                                    Localizer::Get("ShardPicker_Done"), 22);
  p->_okButton->onClick.AddListener([self] {
    // Tested here as well, because OnOk_Clicked itself does not look at the button: OnCardChosen
    // calls it directly to close a spent picker.
    if (self && self->_okButton->interactable) self->OnOk_Clicked();
  });
  p->_cancelButton = screen::TextButton(content, "CancelButton", {0.5f, 0.5f}, {-120, -185}, {200, 52},
                                        Localizer::Get("Shell_Cancel"), 22);
  p->_cancelButton->onClick.AddListener([self] {
    if (self) self->OnCancel_Clicked();
  });
  // A child of the root and not of the content panel, so it stays visible when OnShardClicked
  // turns the content off.
  p->_cardPanel = UICardPicker::Create(root->transform());
  // The card list's filters beside its OK, and the upgraded card's preview over it.
  engine::Transform* list = p->_cardPanel->transform();
  // The filters are children of the list, so they appear and vanish with it.
  engine::Button* all = screen::TextButton(list, "AllButton", {0.5f, 0.5f}, {FILTER_X, FILTER_Y}, {90, FILTER_H},
                                           Localizer::Get("ShardPicker_All"), 18);
  all->onClick.AddListener([self] {
    if (self) self->OnAll_Clicked();
  });
  for (int i = 0; i < 3; ++i) {
    // 45 is half the All button's width of 90. Its right edge is at 165 + 45 = 210, the gap ends
    // at 220, and half a hero button more gives 250; the three centres are 250, 320 and 390.
    const float x =
        FILTER_X + 45 + HERO_FILTER_GAP + HERO_FILTER_W / 2 + static_cast<float>(i) * (HERO_FILTER_W + HERO_FILTER_GAP);
    engine::Button* hero = screen::TextButton(list, "Hero" + std::to_string(i + 1) + "Button", {0.5f, 0.5f},
                                              {x, FILTER_Y}, {HERO_FILTER_W, FILTER_H}, std::string(), 16);
    engine::Image* portrait = screen::Box(hero->transform(), "Portrait", {0.5f, 0.5f}, {0, 0},
                                          {FILTER_H - 6, FILTER_H - 6}, Color(1, 1, 1, 1));
    portrait->SetPreserveAspect(true);
    // Otherwise the portrait, which covers most of the button, could take the click meant for it.
    portrait->raycastTarget = false;
    // Pushed in slot order: Show relies on image i belonging to squad slot i, as does the index
    // given to OnHero_Clicked.
    p->_heroImgs.push_back(portrait);
    hero->onClick.AddListener([self, i] {
      if (self) self->OnHero_Clicked(i);
    });
  }
  UICard* preview = UICard::Create(list, "PreviewUpgradeCard");
  preview->transform()->SetLocalScale({PREVIEW_SCALE, PREVIEW_SCALE, 1});
  // A look only: the pointer goes on to the list's card beneath it.
  preview->gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  preview->gameObject()->SetActive(false);
  p->_previewUpgradeCard = preview;
  return p;
}

// Meant for a picker fresh from Create. Shards are added to those already there, and neither
// _finished nor the count of upgrades is reset.
void UIShardPicker::Show(int numberOfShards, Artifact::Rarity specificRarity, UIGauntletVillagePopup* thisTown) {
  _titleLbl->SetText(numberOfShards > 1 ? engine::Format(Localizer::Get("NiceRewardName_UpgradeXCards"), numberOfShards)
                                        : Localizer::Get("ShardPicker_Title"));
  gameObject()->SetActive(true);
  _thisTown = thisTown;
  // Kept beside the ref because the ref can become empty while the picker is open. Finish can then
  // tell a town that is gone from a picker that never had one.
  _forTown = thisTown != nullptr;
  _cancelButton->gameObject()->SetActive(_forTown);
  // Done stands beside Cancel, or alone in the middle.
  engine::RectTransform::Of(_okButton->gameObject())->SetAnchoredPosition({_forTown ? 120.0f : 0.0f, -185});
  // The filters' portraits: the squad's heroes.
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  for (size_t i = 0; i < _heroImgs.size(); ++i) {
    Squad::Hero* slot = squad ? squad->Slot(static_cast<int>(i)) : nullptr;
    if (slot && slot->Asset) _heroImgs[i]->SetSprite(Art::PortraitOf(*slot->Asset));
    // The image's parent is the filter button, so a slot without a hero hides the whole button and
    // not just its picture.
    _heroImgs[i]->transform()->parent()->gameObject()->SetActive(slot && slot->Asset);
  }
  for (int i = 0; i < numberOfShards; ++i) AddShard(specificRarity);
  LayOutShards();
  // With a single shard there is nothing to choose between, so its card list opens at once. This
  // must follow AddShard, as index 0 has to exist.
  if (numberOfShards == 1) OnShardClicked(0);
}

void UIShardPicker::AddShard(Artifact::Rarity rarity) {
  // Rolled for each shard on its own, so three shards opened with None can have three different
  // rarities.
  if (rarity == Artifact::Rarity::None) rarity = RollTable::Rarity();
  const int index = static_cast<int>(_shards.size());
  engine::Button* view = screen::TextButton(_shardHolder->transform(), "Shard" + std::to_string(index), {0.5f, 0.5f},
                                            {0, 0}, SHARD_SIZE, std::string(), 20);
  if (auto* img = view->GetComponent<engine::Image>()) img->SetColor(RarityColor(rarity));
  screen::Label(view->transform(), "RarityName", 20, {0, 20}, {SHARD_SIZE.x - 10, 30})
      ->SetText(EnumExtensions::Localize(rarity));
  screen::Label(view->transform(), "ShardName", 18, {0, -20}, {SHARD_SIZE.x - 10, 28})
      ->SetText(Localizer::Get("ShardPicker_Shard"));
  engine::Ref<UIShardPicker> self = this;
  engine::Ref<GameObject> go = view->gameObject();
  // The listener keeps the shard's object and looks up its index at click time. A stored index
  // would go stale: once shard 0 of three is used, the view named "Shard1" sits at index 0.
  view->onClick.AddListener([self, go] {
    if (!self || !go) return;
    for (size_t i = 0; i < self->_shards.size(); ++i)
      if (self->_shards[i].view.get() == go.get()) self->OnShardClicked(static_cast<int>(i));
  });
  _shards.push_back({go, rarity});
}

void UIShardPicker::LayOutShards() {
  // Centres the row on the holder. Three shards take 3 * 180 - 30 = 510, so the first centre is
  // -255 + 75 = -180 and the others are 0 and 180; a single shard lands on 0.
  const float width = static_cast<float>(_shards.size()) * (SHARD_SIZE.x + SHARD_GAP) - SHARD_GAP;
  float x = -width / 2 + SHARD_SIZE.x / 2;
  for (const Shard& s : _shards)
    if (GameObject* v = s.view.get()) {
      engine::RectTransform::Of(v)->SetAnchoredPosition({x, 0});
      x += SHARD_SIZE.x + SHARD_GAP;
    }
  // Nothing left to upgrade: Done lets the player out.
  _okButton->interactable = Spent();
}

// Compares enum numbers, so the order of Artifact::Rarity decides what a shard reaches. A Rare
// entry passes for a Rare shard because equal is enough; Grey passes for any shard, whatever its
// number.
bool UIShardPicker::Offers(const ArtifactAsset& entry, Artifact::Rarity shard) {
  return entry.Rarity == Artifact::Rarity::Grey || static_cast<int>(entry.Rarity) <= static_cast<int>(shard);
}

// The candidates are fetched anew at each call, so upgrades made since the last one are taken into
// account. An index out of range gives an empty list.
std::vector<std::shared_ptr<ArtifactAsset>> UIShardPicker::CardsFor(int index) const {
  std::vector<std::shared_ptr<ArtifactAsset>> out;
  if (index < 0 || index >= static_cast<int>(_shards.size())) return out;
  for (const auto& a : CardUpgrades::Candidates())
    if (Offers(*a, _shards[static_cast<size_t>(index)].rarity)) out.push_back(a);
  return out;
}

std::vector<Artifact::Rarity> UIShardPicker::Shards() const {
  std::vector<Artifact::Rarity> out;
  for (const Shard& s : _shards) out.push_back(s.rarity);
  return out;
}

GameObject* UIShardPicker::ShardView(int index) const {
  return index >= 0 && index < static_cast<int>(_shards.size()) ? _shards[static_cast<size_t>(index)].view.get()
                                                                : nullptr;
}

// True when no shard is left, and also when shards remain but none of them has a card it could
// upgrade.
bool UIShardPicker::Spent() const {
  for (int i = 0; i < static_cast<int>(_shards.size()); ++i)
    if (!CardsFor(i).empty()) return false;
  return true;
}

void UIShardPicker::OnShardClicked(int index) {
  if (_finished || index < 0 || index >= static_cast<int>(_shards.size()) || !_cardPanel) return;
  _selectedShard = index;
  UICardPicker* panel = _cardPanel.get();
  // Must come first. The list adds to what it already shows and its OK calls the first action set,
  // so leftovers from the previous shard would mix in; Clear also removes the Cancel button, so
  // SetCancel has to follow it.
  panel->Clear();
  panel->_titleLbl->SetText(Localizer::Get("EventReward_UpgradeCard"));
  engine::Ref<UIShardPicker> self = this;
  // Cancel in the list goes back to the shards; a town's single shard has nothing to go back to,
  // so there it cancels the upgrade.
  const bool cancelsAll = _forTown && _shards.size() == 1;
  panel->SetCancel([self, cancelsAll] {
    if (!self) return;
    // With no shard selected, OnCardChosen returns at once, so a cancelled shard cannot be spent
    // by a late choice.
    self->_selectedShard = -1;
    self->_content->SetActive(true);
    if (cancelsAll) self->OnCancel_Clicked();
  });
  panel->ShowArtifacts(CardsFor(index), [self](std::shared_ptr<ArtifactAsset> entry) {
    if (self) self->OnCardChosen(entry);
  });
  for (const engine::Ref<UICard>& c : panel->Cards())
    if (UICard* card = c.get()) {
      card->ToggleHeroPortraits(false, false, false);
      engine::Ref<UICard> entry = c;
      // Entering and leaving an entry both arrive here, as on true and false. The closure tests
      // both refs, since the entry or the picker may be gone by then.
      card->gameObject()->AddComponent<MenuBarHover>()->toggle = [self, entry](bool on) {
        if (self && entry) self->OnCard_RollToggle(entry.get(), on);
      };
    }
  // Runs after the loop has turned the portraits off, so that whatever it shows on an entry
  // stands.
  panel->MarkEquippedHeroes();
  if (UICard* preview = _previewUpgradeCard.get()) {
    // Moved behind its siblings in order so that it is drawn over them; it starts hidden for each
    // newly opened list.
    preview->transform()->SetAsLastSibling();
    preview->gameObject()->SetActive(false);
  }
  _content->SetActive(false);
}

void UIShardPicker::OnAll_Clicked() {
  UICardPicker* panel = _cardPanel.get();
  if (!panel) return;
  for (const engine::Ref<UICard>& c : panel->Cards())
    if (UICard* card = c.get()) card->gameObject()->SetActive(true);
  panel->LayOutEntries();
}

void UIShardPicker::OnHero_Clicked(int index) {
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  Squad::Hero* slot = squad ? squad->Slot(index) : nullptr;
  if (slot && slot->Asset) FilterList(*slot->Asset);
}

// Entries are hidden, not removed, so the All button can bring them back. Each card is judged
// afresh, so choosing a second hero replaces the first filter instead of narrowing it.
void UIShardPicker::FilterList(const HeroAsset& hero) {
  UICardPicker* panel = _cardPanel.get();
  if (!panel) return;
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  for (const engine::Ref<UICard>& c : panel->Cards()) {
    UICard* view = c.get();
    if (!view || !view->ArtifactCard) continue;
    const ArtifactAsset& entry = *view->ArtifactCard;
    std::shared_ptr<CardAsset> card = entry.ActiveCard.get();
    bool show = true;
    // Classes are bit masks, and None fits everyone. An entry with mask 5 (bits 1 and 4) passes
    // for a hero with mask 4, since 5 & 4 is 4, but not for one with mask 2, where the result is
    // 0.
    if (entry.Class == HeroClass::None || (static_cast<int>(entry.Class) & static_cast<int>(hero.Class)) != 0) {
      // The card of one other squad member alone is that member's.
      if (squad && card) {
        // A card held by hero B alone is hidden under hero A even if the class fits; held by both,
        // or by nobody, it stays. The comparison is by address, which works because OnHero_Clicked
        // passes the slot's own asset.
        const std::vector<Squad::Hero*> users = squad->GetHeroes(card.get());
        if (users.size() == 1 && users[0]->Asset.get() != &hero) show = false;
      }
    } else {
      show = false;
    }
    // Tested last and able only to hide: an owner-only card needs to be among this hero's own
    // cards, even when its class fits.
    if (card && card->OwnerHeroOnly && !hero.HeroCards.Has(*card)) show = false;
    view->gameObject()->SetActive(show);
  }
  panel->LayOutEntries();
}

UICard* UIShardPicker::Preview() const { return _previewUpgradeCard.get(); }

bool UIShardPicker::PreviewShown() const {
  return _previewUpgradeCard && _previewUpgradeCard->gameObject()->activeSelf();
}

void UIShardPicker::OnCard_RollToggle(UICard* card, bool on) {
  UICard* preview = _previewUpgradeCard.get();
  if (!preview) return;
  // The artifact's active card is preferred; the view's own card is used when there is no artifact
  // or it has no active card.
  std::shared_ptr<CardAsset> shown = card && card->ArtifactCard ? card->ArtifactCard->ActiveCard.get() : nullptr;
  if (!shown && card) shown = card->Card;
  if (!on || !shown) {
    preview->gameObject()->SetActive(false);
    return;
  }
  UpdatePreviewUpgradeCard(shown);
  // Beside the list, on the other half from the card under the pointer, so that card stays seen.
  const bool cardOnLeft = card->transform()->position().x < _cardPanel->transform()->position().x;
  // A card left of the list's middle puts the preview at +400; one to the right, or exactly in the
  // middle, puts it at -400.
  engine::RectTransform::Of(preview->gameObject())
      ->SetAnchoredPosition({cardOnLeft ? PREVIEW_X : -PREVIEW_X, PREVIEW_Y});
  preview->gameObject()->SetActive(true);
}

void UIShardPicker::UpdatePreviewUpgradeCard(const std::shared_ptr<CardAsset>& card) {
  UICard* preview = _previewUpgradeCard.get();
  if (!preview || !card) return;
  // The upgraded form is found by name, the card's name with "+" added. When there is none, the
  // preview shows the card as it is.
  std::shared_ptr<CardAsset> upgraded = CardList::Instance().FromName(card->name + "+", false);
  preview->Load(upgraded ? upgraded : card, preview->transform()->parent(), false);
  preview->ToggleHeroPortraits(false, false, false);
  preview->ToggleCardGlows(false);
}

void UIShardPicker::OnCardChosen(const std::shared_ptr<ArtifactAsset>& entry) {
  // Guards against a choice that arrives after the picker is finished or with no shard selected;
  // past it, the index is valid for the erase below.
  if (_finished || _selectedShard < 0 || _selectedShard >= static_cast<int>(_shards.size())) return;
  if (entry) {
    // A null result means that nothing was upgraded: it is not counted and raises no event.
    if (std::shared_ptr<ArtifactAsset> upgraded = CardUpgrades::Upgrade(entry, transform()->position())) {
      ++_upgrades;
      EventCardUpgradePicked picked(upgraded->ActiveCard.get().get());
      // The event lives on this stack frame, so a listener can use the pointer only while Trigger
      // runs.
      EventCardUpgradePicked::Trigger(this, &picked);
    }
    // The shard is used whether or not the card had an upgrade.
    if (GameObject* v = _shards[static_cast<size_t>(_selectedShard)].view.get()) engine::Destroy(v);
    // The later shards move down by one, which is why the selection is cleared next and the row
    // laid out again.
    _shards.erase(_shards.begin() + _selectedShard);
  }
  _selectedShard = -1;
  if (UICard* preview = _previewUpgradeCard.get()) preview->gameObject()->SetActive(false);
  _content->SetActive(true);
  LayOutShards();
  // Closes by itself once nothing can be upgraded. This also ends an opening with no suitable
  // card: the empty list's OK passes a null entry, no shard is used, Spent is true and the picker
  // finishes.
  if (Spent()) OnOk_Clicked();
}

void UIShardPicker::OnOk_Clicked() { Finish(true); }

void UIShardPicker::OnCancel_Clicked() { Finish(false); }

void UIShardPicker::Finish(bool pay) {
  // The flag makes the ending happen once, so the town cannot be charged twice. OnShardClicked and
  // OnCardChosen test it too.
  if (_finished) return;
  _finished = true;
  // A town is paid for the upgrades it sold, not for a picker that upgraded nothing.
  if (pay && _forTown && _upgrades > 0) {
    // One charge covers the whole visit: three upgrades still call this once.
    if (UIGauntletVillagePopup* town = _thisTown.get()) town->UseUpgradeCharge();
    else GameLog::Error("Card-upgrade picker: the town that opened it is gone; the upgrade is not paid");
  }
  // Turned off first, so the dialog leaves the screen at once even if the destruction takes effect
  // later.
  gameObject()->SetActive(false);
  engine::Destroy(gameObject());
}

// ---- the run's picker ----

UIShardPicker* UIShardPicker::Open(int amount, Artifact::Rarity rarity, UIGauntletVillagePopup* thisTown) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  engine::Transform* parent = run ? run->PickersParent() : nullptr;
  if (!parent) {
    GameLog::Error("Card-upgrade picker: the run has no map screen to open it on");
    return nullptr;
  }
  UIShardPicker* picker = Create(parent);
  // Set before Show, so the town already knows its picker while Show runs, which for a single
  // shard goes straight on to the card list.
  if (thisTown) thisTown->_shardPicker = picker;
  picker->Show(amount, rarity, thisTown);
  return picker;
}
