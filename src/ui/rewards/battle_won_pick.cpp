/*
 * Runs the modal panel on which the player takes one reward out of several: a card, a consumable,
 * a hero bundle or a sum of gold. Entries are enlisted in one row, a click marks one as the
 * selection, and OK hands it to the run, tells the callbacks and closes the panel. An empty
 * selection stands for the gold, so OK stays off until something is clicked, unless the offer has
 * no entries. A paid reroll replaces the entries and withdraws the gold. While the panel is active
 * it holds Settings::CanExit at false.
 */
#include "ui/rewards/battle_won_pick.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "board/hero_visual.h"
#include "campaign/battle/turn_sequences_support.h"
#include "campaign/items/inventory.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"
#include "ui/rewards/battle_won.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/gold_card.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;

namespace {

// GoldDarkened tells a darkened gold card by a red tint below 1, so the red here has to stay under
// that.
constexpr Color GREY{0.5f, 0.5f, 0.5f, 1};
constexpr float ROW_Y = 10;
constexpr float ROW_GAP = 28;
// LayOutRewardRow shrinks the whole row once it is wider than this, so further entries make the
// cards smaller rather than spilling over the sides.
constexpr float ROW_WIDTH = 1220;

}  // namespace

// ---- the hero bundle ----

UIHeroBundle* UIHeroBundle::Create(engine::Transform* parent, const std::string& name) {
  GameObject* root = GameObject::Create(name, parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, SIZE);
  UIHeroBundle* b = root->AddComponent<UIHeroBundle>();
  // Twelve units larger than the panel on both axes and centred with it, which leaves a rim of six
  // units showing around the panel. Brighten and Darken switch it on and off as the mark of the
  // chosen bundle.
  b->_heroBorder = screen::Box(root->transform(), "HeroBorder", {0.5f, 0.5f}, {0, 0}, {SIZE.x + 12, SIZE.y + 12},
                               Color(1, 0.85f, 0.3f, 1))
                       ->gameObject();
  Image* panel = screen::Box(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, SIZE, Color(0.1f, 0.11f, 0.15f, 1));
  b->_heroImg = screen::Box(root->transform(), "HeroImage", {0.5f, 0.5f}, {0, 78}, {120, 120}, Color(1, 1, 1, 1));
  b->_heroImg->SetPreserveAspect(true);
  b->_heroImg->raycastTarget = false;
  b->_heroName = screen::Label(root->transform(), "HeroName", 18, {0, 2}, {SIZE.x - 20, 26});
  // The images that Darken fades together: the panel here and the three slides added in the loop
  // below. The portrait is left out because it gets its own grey tint.
  b->_darken = {panel};
  for (int i = 0; i < 3; ++i) {
    // The slides stand at x = -120, 0 and 120; at 112 wide that leaves 8 units between neighbours.
    Image* slide = screen::Box(root->transform(), "Slide" + std::to_string(i + 1), {0.5f, 0.5f},
                               {static_cast<float>(i - 1) * 120, -62}, {112, 82}, Color(0.22f, 0.24f, 0.32f, 1));
    slide->raycastTarget = false;
    b->_slides.push_back(slide->gameObject());
    b->_slideLabels.push_back(screen::Label(slide->transform(), "SlideName", 14, {0, 0}, {104, 76}));
    b->_darken.push_back(slide);
  }
  b->_selectBtn = screen::TextButton(root->transform(), "SelectButton", {0.5f, 0.5f}, {0, -124}, {150, 36},
                                     Localizer::Get("Pick3_Select"), 16);
  // The listeners hold a Ref and test it, so a click that arrives after the bundle is destroyed
  // does nothing instead of reaching a dead object.
  engine::Ref<UIHeroBundle> self = b;
  b->_selectBtn->onClick.AddListener([self] {
    if (self) self->OnSelect_Clicked();
  });
  // The copy of a taken bundle equips its cards on its hero at once (one use); a bundle on offer
  // shows only its select button.
  b->_equipBtn = screen::TextButton(root->transform(), "EquipButton", {0.5f, 0.5f}, {0, -124}, {150, 36},
                                    Localizer::Get("Pick3_Equip"), 16);
  b->_equipBtn->onClick.AddListener([self] {
    if (self) self->OnEquip_Clicked();
  });
  b->_equipBtn->gameObject()->SetActive(false);
  return b;
}

// Draws the bundle's cards for the hero and fills the view. With no hero, or a hero without an
// asset, nothing is drawn: Cards stays empty, the name is blank and the slides are hidden. The
// callback is what the select button runs; the panel passes its own SelectCard there.
void UIHeroBundle::Load(HeroVisual* hero, Artifact::Rarity rarity, bool includeNeutrals, int numCards,
                        std::function<void(UIHeroBundle*)> callback) {
  // Kept within the three slides that Create builds: a request for 5 becomes 3, and 0 becomes 1.
  _numCards = std::clamp(numCards, 1, 3);
  _callback = std::move(callback);
  Hero = hero;
  Cards.clear();
  std::shared_ptr<HeroAsset> asset = hero ? hero->heroAsset : nullptr;
  if (_heroImg && asset) _heroImg->SetSprite(Art::PortraitOf(*asset));
  if (_heroName) _heroName->SetText(asset ? asset->Localized_Name() : "");
  // The four named rarities use the odds of the chest of the same rarity; anything else, None
  // included, falls back to the current entry of the general table. The rarity itself is still
  // passed on to the draw beside the odds.
  const RollTableAsset::Entry* odds = nullptr;
  switch (rarity) {
    case Artifact::Rarity::Common: odds = &RollTable::Chest_Common(); break;
    case Artifact::Rarity::Rare: odds = &RollTable::Chest_Rare(); break;
    case Artifact::Rarity::Epic: odds = &RollTable::Chest_Epic(); break;
    case Artifact::Rarity::Legendary: odds = &RollTable::Chest_Legendary(); break;
    default: odds = &RollTable::General().Current(); break;
  }
  if (asset) Cards = ArtifactCollection::Instance().PickForHero(*asset, rarity, odds, _numCards, includeNeutrals);
  ShowSlides();
}

// Copies a bundle that has already been drawn. The cards are taken over and not drawn again, since
// a second draw could show other cards than the player took. The copy has no callback, which is
// why its select button gives way to the equip button in the same place.
void UIHeroBundle::Load(const UIHeroBundle& bundle) {
  Hero = bundle.Hero;
  Cards = bundle.Cards;
  _numCards = bundle._numCards;
  if (_heroImg && bundle._heroImg) _heroImg->SetSprite(bundle._heroImg->sprite());
  if (_heroName && bundle._heroName) _heroName->SetText(bundle._heroName->text());
  ShowSlides();
  ToggleSelectBtn(false);
  ToggleEquipBtn(true);
}

// A slide without a card is hidden, so a bundle of two shows the first two slides. An artifact
// with an active card is labelled with that card's name, otherwise with its own.
void UIHeroBundle::ShowSlides() {
  for (size_t i = 0; i < _slides.size(); ++i) {
    std::shared_ptr<ArtifactAsset> card = i < Cards.size() ? Cards[i] : nullptr;
    if (_slides[i]) _slides[i]->SetActive(card != nullptr);
    if (card && i < _slideLabels.size() && _slideLabels[i]) {
      std::shared_ptr<CardAsset> active = card->ActiveCard.get();
      _slideLabels[i]->SetText(active ? active->Localized_Name() : card->Localized_Name());
    }
  }
}

void UIHeroBundle::OnSelect_Clicked() {
  if (_callback) _callback(this);
}

void UIHeroBundle::OnEquip_Clicked() {
  UIGauntletBackpack* backpack = UIGauntletBackpack::Instance();
  HeroVisual* hero = Hero.get();
  if (!backpack || !hero || !_equipBtn || !_equipBtn->interactable) return;
  // Each card the deck rules take goes on the hero; the others stay in the backpack.
  for (const auto& card : Cards)
    if (backpack->CheckIfArtifactCanBeAssigned(card, hero) && backpack->AssignArtifact(card, -1, hero, false))
      backpack->UseArtifact(card);
  // Switched off after one pass, whatever number of cards the hero took. The early return above
  // leaves it usable, so a click made without a backpack or a hero can be repeated later.
  _equipBtn->interactable = false;
}

void UIHeroBundle::Brighten() {
  if (_heroImg) _heroImg->SetTintColor(Color::white());
  for (Image* i : _darken)
    if (i) i->SetTintColor(Color::white());
  if (_heroBorder) _heroBorder->SetActive(true);
}

void UIHeroBundle::Darken() {
  if (_heroImg) _heroImg->SetTintColor(GREY);
  for (Image* i : _darken)
    if (i) i->SetTintColor(Color(1, 1, 1, 0.5f));
  if (_heroBorder) _heroBorder->SetActive(false);
}

void UIHeroBundle::ToggleSelectBtn(bool on) {
  if (_selectBtn) _selectBtn->gameObject()->SetActive(on);
}

void UIHeroBundle::ToggleEquipBtn(bool on) {
  if (_equipBtn) _equipBtn->gameObject()->SetActive(on);
}

// ---- the panel ----

UIBattleWonPick* UIBattleWonPick::Create(engine::Transform* parent) {
  GameObject* root = GameObject::Create("UIBattleWonPick", parent);
  // Switched off before the component is added, so that OnEnable, which locks Settings::CanExit,
  // waits until Show.
  root->SetActive(false);
  MakeModalPanel(root, 320);
  UIBattleWonPick* p = root->AddComponent<UIBattleWonPick>();
  p->_titleLbl = screen::Label(root->transform(), "Title", 30, {0, 300}, {900, 44});
  p->_listRoot = GameObject::Create("Holder", root->transform());
  screen::Place(p->_listRoot, {0.5f, 0.5f}, {0, ROW_Y}, {ROW_WIDTH, 420});
  p->Holder = p->_listRoot->transform();

  // The gold alternative: a card of its own at the row's end.
  GameObject* gold = GameObject::Create("GoldCard", p->Holder);
  screen::Place(gold, {0.5f, 0.5f}, {0, 0}, GOLD_SIZE);
  p->_goldHighlight = screen::Box(gold->transform(), "GoldHighlight", {0.5f, 0.5f}, {0, 0},
                                  {GOLD_SIZE.x + 16, GOLD_SIZE.y + 16}, Color(1, 0.85f, 0.3f, 1))
                          ->gameObject();
  p->_goldHighlight->GetComponent<Image>()->raycastTarget = false;
  auto* face = gold->AddComponent<engine::Button>();
  screen::Box(gold->transform(), "GoldFace", {0.5f, 0.5f}, {0, 0}, GOLD_SIZE, Color(0.55f, 0.42f, 0.12f, 1))
      ->raycastTarget = false;
  // Fully transparent, yet it is what catches the pointer for the button: the highlight and the
  // face both have raycastTarget off.
  gold->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  p->_goldLbl = screen::Label(gold->transform(), "GoldAmount", 22, {0, 0}, {GOLD_SIZE.x - 16, 90});
  p->_goldCard = gold;
  engine::Ref<UIBattleWonPick> self = p;
  face->onClick.AddListener([self] {
    if (self) self->OnGoldClicked();
  });

  p->_reRollBtn = screen::TextButton(root->transform(), "RerollButton", {0.5f, 0.5f}, {-260, -300}, {240, 52}, "", 20,
                                     &p->_reRollLbl);
  p->_reRollBtn->onClick.AddListener([self] {
    if (self) self->OnReroll_Clicked();
  });
  p->_reRollBtn->gameObject()->SetActive(false);
  p->_okBtn = screen::TextButton(root->transform(), "OkButton", {0.5f, 0.5f}, {0, -300}, {200, 52},
                                 Localizer::Get("Pick3_OK"), 22);
  p->_okBtn->onClick.AddListener([self] {
    // OkFliesCard is read at the click, not captured here, so a caller can still change it after
    // the panel is built.
    if (self) self->OnOk_Clicked(self->OkFliesCard);
  });
  return p;
}

void UIBattleWonPick::SetTitle(const std::string& titleKey) {
  if (_titleLbl) _titleLbl->SetText(Localizer::Get(titleKey));
}

// Makes a card entry for an artifact. One with an active card is shown as that card with the
// artifact attached; one without, or any bane, is shown as the artifact itself. Equip buttons and
// dragging are turned off for the active card, because a click here has to mean choosing. A null
// artifact adds nothing and returns null.
UICard* UIBattleWonPick::Add(const std::shared_ptr<ArtifactAsset>& artifact, bool upgraded, bool bane) {
  if (!artifact) return nullptr;
  UICard* card = UICard::Create(_listRoot->transform());
  std::shared_ptr<CardAsset> active = artifact->ActiveCard.get();
  if (!active || bane) {
    card->LoadArtifactAsset(artifact, _listRoot->transform(), true, false, false, false, false, true, false, false,
                            false, nullptr, nullptr, false, bane);
  } else {
    card->Load(active, _listRoot->transform(), true, artifact, false, false, true);
    card->ToggleEquipButtons(false);
    card->DraggingEnabled = false;
  }
  card->transform()->SetLocalScale({ADD_SCALE, ADD_SCALE, ADD_SCALE});
  Add(card, upgraded);
  return card;
}

// No artifact is attached to this card. OnOk_Clicked puts into the backpack only what has an
// artifact, so what such a pick does is left to SelectedCallback.
UICard* UIBattleWonPick::Add(const std::shared_ptr<CardAsset>& cardAsset) {
  if (!cardAsset) return nullptr;
  UICard* card = UICard::Create(_listRoot->transform());
  card->Load(cardAsset, _listRoot->transform(), true, nullptr, false, false, true);
  card->ToggleEquipButtons(false);
  card->DraggingEnabled = false;
  card->transform()->SetLocalScale({ADD_SCALE, ADD_SCALE, ADD_SCALE});
  Add(card, false);
  return card;
}

UIGauntletConsumableCard* UIBattleWonPick::Add(const std::shared_ptr<GauntletItem>& item) {
  if (!item) return nullptr;
  UIGauntletConsumableCard* card = UIGauntletConsumableCard::Create(_listRoot->transform(), "ConsumableCard");
  card->Show(static_cast<int>(item->ConsumableType), item, false, false, false);
  card->ToggleEquipButton(false);
  card->DraggingEnabled = false;
  card->transform()->SetLocalScale({ADD_SCALE, ADD_SCALE, ADD_SCALE});
  EnlistSelectable(card);
  return card;
}

// A bundle is chosen by its select button rather than by a click on the whole entry, so SelectCard
// is handed over as its load callback and no OnSelected is set.
UIHeroBundle* UIBattleWonPick::Add(HeroVisual* hero, Artifact::Rarity rarity, bool includeNeutrals, int numCards) {
  UIHeroBundle* bundle = UIHeroBundle::Create(_listRoot->transform());
  engine::Ref<UIBattleWonPick> self = this;
  bundle->Load(hero, rarity, includeNeutrals, numCards, [self](UIHeroBundle* b) {
    if (self) self->SelectCard(b);
  });
  Enlist(bundle);
  return bundle;
}

void UIBattleWonPick::Add(UICard* card, bool upgraded) {
  (void)upgraded;  // an upgraded pick looks as any other here
  if (!card) return;
  card->ShowOwnedLlb("", false);
  card->ShowTypeLabel();
  EnlistSelectable(card);
}

void UIBattleWonPick::LayoutRow() { LayOutRewardRow(_listRoot, ROW_GAP, ROW_WIDTH); }

// The common end of the Add methods. The entry is held by Ref, so one destroyed elsewhere reads as
// null, which the loops over _rewardCards allow for. The new entry lands behind the gold card in
// the holder, hence the gold is moved to the end again before the row is laid out.
void UIBattleWonPick::Enlist(engine::Component* entry) {
  _rewardCards.push_back(engine::Ref<engine::Component>(entry));
  if (_goldCard) _goldCard->transform()->SetAsLastSibling();
  LayoutRow();
}

// For entries that report a click through OnSelected. The callback is stored in the entry itself,
// so both ends are held by Ref and checked before use.
template <class Entry>
void UIBattleWonPick::EnlistSelectable(Entry* entry) {
  engine::Ref<UIBattleWonPick> self = this;
  engine::Ref<Entry> held = entry;
  entry->OnSelected = [self, held] {
    if (self && held) self->SelectCard(held.get());
  };
  Enlist(entry);
}

// Sets the gold alternative and where its card will be made on OK; without a parent no gold card
// is made and nothing is paid. None rolls a rarity first, and the amount is then rolled for that
// rarity.
void UIBattleWonPick::SetGold(Artifact::Rarity rarity, engine::Transform* parent) {
  _goldParent = parent ? parent->gameObject() : nullptr;
  if (rarity == Artifact::Rarity::None) rarity = RollTable::Rarity();
  _goldRarity = rarity;
  _gold = RollTable::Gold(rarity);
  if (Settings::GameMode == GameModeID::Arena)
    if (auto e = EconomyAsset::Get())
      _gold = engine::Mathf::RoundToInt(e->ARENA_GOLD_BONUS_PERCENT * static_cast<float>(_gold));
  if (_goldLbl) _goldLbl->SetText(engine::Format(Localizer::Get("Pick3_Gold"), _gold));
  if (_goldCard) _goldCard->transform()->SetAsLastSibling();
  LayoutRow();
}

// The wish is kept in _showGold as well, because OnEnable applies it again when the panel opens.
// The row lays out active children only, so it closes up when the gold is hidden.
void UIBattleWonPick::ToggleGold(bool show) {
  _showGold = show;
  if (_goldCard) _goldCard->SetActive(show);
  LayoutRow();
}

bool UIBattleWonPick::GoldShown() const { return _goldCard && _goldCard->activeSelf(); }
bool UIBattleWonPick::GoldHighlighted() const { return _goldHighlight && _goldHighlight->activeSelf(); }
bool UIBattleWonPick::GoldDarkened() const {
  Image* face = _goldCard ? _goldCard->transform()->Find("GoldFace")->gameObject()->GetComponent<Image>() : nullptr;
  return face && face->tintColor().r < 1;
}

// Keeps the draw's settings for OnReroll_Clicked and shows the button. Call it after Clear or
// Offer, since both hide the button again.
void UIBattleWonPick::EnableReroll(int bonusCards, bool abilityOnly) {
  _bonusCards = bonusCards;
  _abilityOnly = abilityOnly;
  if (_reRollBtn) _reRollBtn->gameObject()->SetActive(true);
  RefreshGoldCost();
}

// The first price is also the step by which it rises: starting at 50, the rerolls cost 50, 100,
// 150. The start depends on how far the run has come, or on 0 without a run.
void UIBattleWonPick::RefreshGoldCost() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  const int price = RollTable::RerollCost().Progress(run ? run->TurnPercent() : 0.0f);
  _rerollCurrentCost = price;
  _rerollIncreaseCost = price;
  RefreshRerollButton();
}

void UIBattleWonPick::RefreshRerollButton() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (_reRollLbl) _reRollLbl->SetText(engine::Format(Localizer::Get("Pick3_Reroll"), _rerollCurrentCost));
  // Gold equal to the price is enough. Without a run the button stays off.
  if (_reRollBtn) _reRollBtn->interactable = run && run->TotalGold() >= _rerollCurrentCost;
}

bool UIBattleWonPick::RerollShown() const { return _reRollBtn && _reRollBtn->gameObject()->activeSelf(); }
bool UIBattleWonPick::RerollClickable() const { return RerollShown() && _reRollBtn->interactable; }

void UIBattleWonPick::ToggleOKButton(bool on) {
  if (_okBtn) _okBtn->interactable = on;
}

bool UIBattleWonPick::OkClickable() const { return _okBtn && _okBtn->interactable; }

// Marks the chosen entry and darkens the others. Entries are brightened first, so one darkened by
// an earlier click recovers when it is chosen now. The selection is recorded only when the
// component is found among the enlisted entries.
void UIBattleWonPick::SelectCard(engine::Component* chosen) {
  if (chosen) {
    if (_goldHighlight) _goldHighlight->SetActive(false);
    if (_goldCard)
      if (engine::Transform* f = _goldCard->transform()->Find("GoldFace"))
        f->gameObject()->GetComponent<Image>()->SetTintColor(GREY);
  }
  for (const engine::Ref<engine::Component>& entry : _rewardCards) {
    engine::Component* c = entry.get();
    if (!c) continue;
    if (auto* card = dynamic_cast<UICard*>(c)) {
      card->BrightenCard(true);
      if (c == chosen) {
        card->HighlightCard(true);
        _selectedCard = entry;
      } else {
        card->HighlightCard(false);
        card->DarkenCard();
      }
    } else if (auto* consumable = dynamic_cast<UIGauntletConsumableCard*>(c)) {
      consumable->BrightenCard();
      if (c == chosen) _selectedCard = entry;
      else consumable->DarkenCard();
    } else if (auto* bundle = dynamic_cast<UIHeroBundle*>(c)) {
      bundle->Brighten();
      if (c == chosen) _selectedCard = entry;
      else bundle->Darken();
    }
  }
  ToggleOKButton(true);
}

void UIBattleWonPick::OnGoldClicked() {
  if (_goldHighlight) _goldHighlight->SetActive(true);
  if (_goldCard)
    if (engine::Transform* f = _goldCard->transform()->Find("GoldFace"))
      f->gameObject()->GetComponent<Image>()->SetTintColor(Color::white());
  // Every entry is put out: none is the chosen one.
  for (const engine::Ref<engine::Component>& entry : _rewardCards) {
    if (auto* card = dynamic_cast<UICard*>(entry.get())) {
      card->HighlightCard(false);
      card->DarkenCard();
    } else if (auto* consumable = dynamic_cast<UIGauntletConsumableCard*>(entry.get())) {
      consumable->DarkenCard();
    } else if (auto* bundle = dynamic_cast<UIHeroBundle*>(entry.get())) {
      bundle->Darken();
    }
  }
  // Null is how OnOk_Clicked recognises the gold, so a card picked before must be dropped here or
  // it would be taken instead.
  _selectedCard = nullptr;
  ToggleOKButton(true);
}

// The gold card is not in _rewardCards, so it outlives this and is reused by the next offer.
void UIBattleWonPick::DestroyEntries() {
  for (const engine::Ref<engine::Component>& entry : _rewardCards)
    if (engine::Component* c = entry.get()) engine::Destroy(c->gameObject());
  _rewardCards.clear();
}

void UIBattleWonPick::OnReroll_Clicked() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run || run->TotalGold() < _rerollCurrentCost) return;
  _selectedCard = nullptr;
  // The old choice is gone, and with OK still on the empty selection would be read as taking the
  // gold.
  ToggleOKButton(false);
  DestroyEntries();
  // After a reroll the gold can no longer be taken.
  ToggleGold(false);
  if (_reRollBtn) _reRollBtn->gameObject()->SetActive(true);
  run->SetTotalGold(run->TotalGold() - _rerollCurrentCost);
  // With 120 gold and a price of 50, this reroll leaves 70 and raises the price to 100. The button
  // is refreshed only after both have changed, and so goes off.
  _rerollCurrentCost += _rerollIncreaseCost;
  RefreshRerollButton();
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  if (!squad) {
    GameLog::Error("Pick panel: a reroll found no squad to draw the offer for");
    return;
  }
  std::vector<std::shared_ptr<ArtifactAsset>> upgraded;
  auto offer =
      ArtifactCollection::Instance().Pick3(upgraded, *squad, run->CurrentNodeProvince(), Artifact::Rarity::None,
                                           _abilityOnly, _bonusCards, nullptr, nullptr);
  for (const auto& artifact : offer) {
    // An upgraded artifact is recognised by being the same object as in the draw's list, not by
    // name.
    const bool up = std::any_of(upgraded.begin(), upgraded.end(), [&](const auto& u) { return u == artifact; });
    Add(artifact, up, false);
  }
}

// Carries out the choice by the kind of the selected entry. What is taken joins the run whether or
// not it is also shown flying; the flight is only for the eye.
void UIBattleWonPick::OnOk_Clicked(bool flyCardToBackpack) {
  if (!OkClickable()) return;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  engine::Component* chosen = _selectedCard.get();
  // A bane goes to the callback alone: it is not put into the backpack, raises no pick event and
  // does not fly.
  if (auto* card = BaneOffer ? dynamic_cast<UICard*>(chosen) : nullptr) {
    if (SelectedCallback) SelectedCallback(card);
  } else if (auto* card = dynamic_cast<UICard*>(chosen)) {
    std::shared_ptr<ArtifactAsset> artifact = card->ArtifactCard;
    if (artifact) {
      // New is what the profile does not own yet: the run history counts new picks by it.
      const bool isNew = !ArtifactCollection::Instance().Owned(*artifact);
      turn_support::Raise<EventLootPick>(this, artifact.get(), isNew, false);
    }
    if (SelectedCallback) SelectedCallback(card);
    if (run && artifact) run->AddArtifactToBackpack(artifact, false, card->transform()->position(), false);
    if (run && flyCardToBackpack) {
      // The choice is shown going where it is kept, from the middle of the screen: an injury of
      // the Arena to the hero it hurts, anything else to the backpack.
      std::shared_ptr<ArtifactAsset> shown = artifact ? artifact : card->Card ? card->Card->ToArtifact() : nullptr;
      if (shown && Settings::GameMode == GameModeID::Arena && shown->InjuryCard)
        run->CreateAndFlySpecialToBackpack({}, shown, MenuBarLocation::HeroMini2, true, false);
      else if (shown) run->CreateAndFlyCardToBackpack({}, shown, MenuBarLocation::Backpack, 1.0f);
    }
    if (artifact) turn_support::Raise<EventChosenCardPick3>(this, artifact.get());
  } else if (auto* consumable = dynamic_cast<UIGauntletConsumableCard*>(chosen)) {
    if (SelectedCallback) SelectedCallback(consumable);
    // The taken copy joins the run's consumables, on a quick slot when one is free.
    if (UIGauntletInventory* inventory = UIGauntletInventory::Of(run)) inventory->Add(consumable->Item, true);
    else GameLog::Error("Pick panel: the run has no consumables to put the taken one in");
    if (run && flyCardToBackpack)
      run->CreateAndFlyPotionCardToBackpack({}, consumable->ItemType, consumable->Item, false);
  } else if (auto* bundle = dynamic_cast<UIHeroBundle*>(chosen)) {
    if (run)
      for (const auto& c : bundle->Cards) run->AddArtifactToBackpack(c, false, {}, false);
    if (run && flyCardToBackpack) {
      // The bundle's cards fly side by side from where it stands.
      const float centre = bundle->Cards.size() == 2 ? 0.5f : 1.0f;
      for (size_t i = 0; i < bundle->Cards.size(); ++i)
        run->CreateAndFlyCardToBackpack(
            bundle->transform()->position() + engine::Vector3{(static_cast<float>(i) - centre) * 6, 0, 0},
            bundle->Cards[i], MenuBarLocation::Backpack, 0);
    }
    if (SelectedCallback) SelectedCallback(bundle);
  } else {
    // The gold alternative, or OK on an empty offer.
    if (GameObject* place = _goldParent.get()) {
      // The card pays the gold into the run as it is loaded.
      MakeGoldCard(place->transform())->Load(_gold, _goldRarity, false, false);
      // The flip becomes a gold one, so that its CardBackReward matches what was taken. A parent
      // that is no flip just keeps the gold card.
      if (auto* flip = place->GetComponent<UIBattleWonFlip>()) flip->Load(CardBack::Gold, nullptr);
      turn_support::Raise<EventLootPick>(this, nullptr, false, true);
    }
  }
  _selectedCard = nullptr;
  Settings::CanExit = true;
  Clear();
  gameObject()->SetActive(false);
  // Comes last, so the code it runs finds the panel emptied and hidden and exit allowed again.
  if (ConfirmedCallback) ConfirmedCallback();
}

// Opens the panel for a caller that only wants to learn which artifact was picked. An empty title
// key keeps the present title.
void UIBattleWonPick::Offer(const std::string& titleKey, const std::vector<std::shared_ptr<ArtifactAsset>>& offer,
                            const std::vector<std::shared_ptr<ArtifactAsset>>& upgraded,
                            RunRewardScreens::Picked picked) {
  Clear();
  if (!titleKey.empty()) SetTitle(titleKey);
  for (const auto& artifact : offer)
    Add(artifact, std::find(upgraded.begin(), upgraded.end(), artifact) != upgraded.end(), false);
  // Has to follow Clear, which turns the gold back on.
  ToggleGold(false);
  SelectedCallback = [picked = std::move(picked)](engine::Component* entry) {
    auto* card = dynamic_cast<UICard*>(entry);
    if (picked) picked(card ? card->ArtifactCard : nullptr);
  };
  // Dropped so that the callback of an earlier offer does not run when this one is confirmed.
  ConfirmedCallback = nullptr;
  Show();
}

// Back to the starting state: no entries, gold shown, reroll hidden and at its first price. The
// callbacks and the gold amount are left as they were, so a caller sets up an offer after this,
// not before.
void UIBattleWonPick::Clear() {
  DestroyEntries();
  ToggleGold(true);
  RefreshGoldCost();
  if (_reRollBtn) _reRollBtn->gameObject()->SetActive(false);
}

void UIBattleWonPick::Show() {
  gameObject()->SetActive(true);
  // Activation runs OnEnable, which shows or hides the gold card; laying out afterwards counts the
  // right children.
  LayoutRow();
}

void UIBattleWonPick::OnEnable() {
  Settings::CanExit = false;
  ToggleOKButton(false);
  if (_goldHighlight) _goldHighlight->SetActive(false);
  if (_goldCard) _goldCard->SetActive(_showGold);
  for (const engine::Ref<engine::Component>& entry : _rewardCards)
    if (auto* card = dynamic_cast<UICard*>(entry.get())) card->ToggleEquipButtons(false);
  // With nothing to choose, OK is the only way out. The panel judges this as it opens, so entries
  // must be added before Show or OK would be on without a choice.
  if (_rewardCards.empty()) ToggleOKButton(true);
}

// Written again on every update, so that a true set elsewhere while the panel is open does not
// last.
void UIBattleWonPick::Update() { Settings::CanExit = false; }

// Frees the exit however the panel is switched off, not just through OK.
void UIBattleWonPick::OnDisable() { Settings::CanExit = true; }
