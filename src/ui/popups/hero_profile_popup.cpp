/*
 * Shows one hero's full profile: portrait, class text, health, resistances, cards and passive.
 * Create builds the widgets once, hidden. LoadHeroAsset and SwitchHero choose the asset and pass
 * it to LoadHero, which refills the widgets, shows the panel and subscribes to the keyboard.
 * OnClick_Close hides the panel and ends the subscription but keeps the object, so the next load
 * reuses the same widgets and has to clear what the last hero left.
 */
#include "ui/popups/hero_profile_popup.h"

#include <algorithm>
#include <cmath>

#include "battle/class_passives.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "board/status_icon.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/popups/battle_popup.h"
#include "ui/rewards/battle_won.h"
#include "ui/widgets/item_details.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// The hero on the left, its cards in a grid of five by two on the right (the passive card last),
// each card at its own size so its text reads at 1280 x 720.
constexpr float LEFT_X = -470;
constexpr int GRID_COLUMNS = 5;
constexpr Vector2 GRID_ORIGIN{-235, 140};
constexpr Vector2 GRID_STEP{190, -275};

// Slots run left to right, then down. Slot 7 is column 2 of row 1: x is -235 + 2 * 190 = 145 and y
// is 140 - 275 = -135.
Vector2 GridAt(int i) {
  return {GRID_ORIGIN.x + GRID_STEP.x * static_cast<float>(i % GRID_COLUMNS),
          GRID_ORIGIN.y + GRID_STEP.y * static_cast<float>(i / GRID_COLUMNS)};
}

// Each card starts hidden and cannot be dragged; LoadHero shows those it fills.
UICard* MakeCard(engine::Transform* parent, const std::string& name, int slot) {
  UICard* card = UICard::Create(parent, name);
  screen::Place(card->gameObject(), {0.5f, 0.5f}, GridAt(slot), UICard::SIZE);
  card->DraggingEnabled = false;
  card->gameObject()->SetActive(false);
  return card;
}

// The battle hero of the side with that asset (same ID), or null.
HeroVisual* BattleHeroOf(Player* side, const HeroAsset& asset) {
  // Compares IDs and not pointers, so a separately loaded copy of the asset still finds its hero.
  if (!side || !side->heroes) return nullptr;
  for (HeroVisual* h : side->heroes->List())
    if (h && h->heroAsset && h->heroAsset->ID == asset.ID) return h;
  return nullptr;
}

// The card's upgraded form, or the card itself when the catalogue has none.
std::shared_ptr<CardAsset> UpgradedOrSame(const std::shared_ptr<CardAsset>& card) {
  // A null card comes back as null, which LoadHero later removes from the list.
  if (!card || !card->HasUpgrade()) return card;
  std::shared_ptr<CardAsset> up = card->Upgrade();
  return up ? up : card;
}

}  // namespace

UIGauntletHeroProfilePopup* UIGauntletHeroProfilePopup::Create(engine::Transform* parent, bool runInstance) {
  GameObject* root = GameObject::Create("HeroProfile", parent);
  // Switched off before the component is added, so the popup is not seen while it is being built.
  root->SetActive(false);
  MakeModalPanel(root, SORTING_ORDER);
  auto* p = root->AddComponent<UIGauntletHeroProfilePopup>();
  engine::Transform* t = root->transform();
  // The backdrop is looked up by name among the children, so MakeModalPanel has to run first. With
  // no such child the pointer stays null, and later uses test for that.
  p->_blackBG = t->Find("Backdrop") ? t->Find("Backdrop")->gameObject() : nullptr;
  if (p->_blackBG) p->_blackBG->GetComponent<engine::Image>()->SetColor(UIGauntletArtifactDetails::BACKDROP);

  engine::Image* frame =
      screen::Box(t, "PortraitFrame", {0.5f, 0.5f}, {LEFT_X, 210}, {200, 200}, screen::EMPTY_PORTRAIT);
  frame->raycastTarget = false;
  // The portrait is 192 wide in a frame of 200, so a rim of 4 shows on each side.
  p->_portraitFullImg =
      screen::Box(frame->transform(), "Portrait", {0.5f, 0.5f}, {0, 0}, {192, 192}, Color(1, 1, 1, 1));
  p->_portraitFullImg->SetPreserveAspect(true);
  p->_portraitFullImg->raycastTarget = false;
  p->_heroName = screen::Label(t, "HeroName", 28, {LEFT_X, 80}, {300, 44});
  p->_heroName->SetFont(engine::text::kSerifFont);
  p->_classIcon = screen::Box(t, "ClassIcon", {0.5f, 0.5f}, {LEFT_X - 130, 80}, {32, 32}, Color(0.8f, 0.75f, 0.5f, 1));
  p->_classIcon->SetPreserveAspect(true);
  p->_classIcon->raycastTarget = false;
  p->_desc = screen::Label(t, "Description", 17, {LEFT_X, -10}, {300, 140}, engine::TextAnchor::UpperCenter);
  p->_healthValue = screen::Label(t, "Health", 22, {LEFT_X, -110}, {300, 32});

  // The resistance badges: Arcana, Elemental, Light, Nature, Void.
  for (size_t r = 0; r < p->_resistanceIcons.size(); ++r) {
    // One index serves the schools, their names and the badges, so these arrays must keep the same
    // order and length.
    const ComboType school = UIGauntletBattlePopup::RESISTANCE_SCHOOLS[r];
    // Badges are 60 apart, from -590 to -350, which centres the third under the portrait at -470.
    // A school without a colour of its own gets grey.
    engine::Image* badge = screen::Box(t, std::string("Resist") + UIGauntletBattlePopup::RESISTANCE_NAMES[r],
                                       {0.5f, 0.5f}, {LEFT_X - 120 + 60.0f * static_cast<float>(r), -160}, {54, 40},
                                       Art::SchoolColor(school).value_or(Color(0.4f, 0.4f, 0.45f, 1)));
    auto* icon = badge->gameObject()->AddComponent<ResistanceShieldIcon>();
    icon->_shieldIcon = badge;
    icon->_lbl = screen::Label(badge->transform(), "Amount", 16, {0, 0}, {52, 36});
    badge->gameObject()->SetActive(false);
    p->_resistanceIcons[r] = icon;
  }

  GameObject* cards = GameObject::Create("Cards", t);
  screen::Place(cards, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  for (int i = 0; i < CARD_WIDGETS; ++i)
    p->_heroCards[static_cast<size_t>(i)] = MakeCard(cards->transform(), "HeroCard", i);
  // Takes the grid slot right after the last hero card, so a change to CARD_WIDGETS moves the
  // passive and its label as well.
  p->_heroPassive = MakeCard(cards->transform(), "HeroPassive", CARD_WIDGETS);
  engine::Text* passiveLabel =
      screen::Label(cards->transform(), "PassiveLabel", 16, GridAt(CARD_WIDGETS) + Vector2{0, 140}, {180, 24});
  passiveLabel->SetText(Localizer::Get("HeroProfile_Passive"));
  p->_heroPassiveLabel = passiveLabel->gameObject();
  p->_heroPassiveLabel->SetActive(false);

  // The object starts hidden (its Awake waits for its first show): it is the run's from here.
  if (runInstance) Register(p, p);
  // The button's listener tests this Ref, so a click after the popup is destroyed does nothing.
  engine::Ref<UIGauntletHeroProfilePopup> self = p;
  p->_backButton = screen::TextButton(t, "BackButton", {0.5f, 0.5f}, {LEFT_X, -300}, {200, 52},
                                      Localizer::Get("HeroProfile_Back"), 22);
  p->_backButton->onClick.AddListener([self] {
    if (self) self->OnClick_Close();
  });
  return p;
}

void UIGauntletHeroProfilePopup::OnDestroy() {
  // Covers a popup destroyed while open; one closed in the normal way has already unsubscribed.
  if (_subscribed) KeyboardShortcuts::Unsubscribe(this);
  Unregister(this);
}

void UIGauntletHeroProfilePopup::LoadHeroAsset(const std::shared_ptr<HeroAsset>& enemy) {
  // A later SwitchHero will now look for its lanes on the remote player's side. A null asset is
  // stored too, and LoadHero then returns without showing anything.
  BrowsingHeroes = false;
  _heroAsset = enemy;
  LoadHero(false);
}

// Refills the whole profile from _heroAsset and opens it. It also runs on each switch of hero
// while the popup is already open, so every step has to work on widgets that are in use.
void UIGauntletHeroProfilePopup::LoadHero(bool elite) {
  if (!_heroAsset) return;
  const HeroAsset& hero = *_heroAsset;
  if (_portraitFullImg) _portraitFullImg->SetSprite(Art::PortraitOf(hero));
  if (_heroName)
    _heroName->SetText(elite ? engine::Format("{0} {1}", Localizer::Get("Elite"), hero.Localized_Name())
                             : hero.Localized_Name());
  // May be null. The class description is then empty and the icon keeps its earlier sprite, but
  // the rest of the profile still loads.
  GlobalSettings* gs = GlobalSettings::Instance();
  // A classless hero (the monsters and bosses) has no class passive to tell: its own description
  // stands there instead.
  const bool classed = hero.Class != HeroClass::None;
  if (_desc)
    _desc->SetText(classed ? engine::Format("{0}: {1}", EnumExtensions::Localize(hero.Class),
                                            gs ? gs->GetClassPassiveDescription(hero.Class) : std::string())
                           : hero.Localized_Description());
  if (_classIcon) {
    _classIcon->gameObject()->SetActive(classed);
    if (classed && gs) _classIcon->SetSprite(gs->GetClassIcon(hero.Class));
  }

  // The health as the battle has it (the enemy side first), else the asset's with the bonus.
  GameManager* gm = GameManager::Instance;
  HeroVisual* inBattle = gm ? BattleHeroOf(gm->RemotePlayer(), hero) : nullptr;
  if (!inBattle && gm) inBattle = BattleHeroOf(gm->LocalPlayer(), hero);
  // The bonus is added only for a hero that is not in battle: an asset with 60 health and a bonus
  // of 5 shows 65. A battle hero's own maximum is shown as it stands.
  const int health = inBattle ? inBattle->MaxHealth() : hero.MaxHealth + GetBonusHealthAmount();
  if (_healthValue) _healthValue->SetText(engine::Format(Localizer::Get("HeroProfile_Health"), health));
  UpdateResistances();

  // The cards: an elite monster plays every card upgraded, and its elite cards besides.
  _heroCardAssets = hero.AllCards();
  // The list is the popup's own copy, so replacing cards with their upgrades leaves the hero asset
  // as it was.
  if (elite && hero.Type == HeroType::Monster) {
    for (auto& c : _heroCardAssets) c = UpgradedOrSame(c);
    for (const auto& m : hero.MonsterCards)
      if (m.Type == MonsterCardType::Elite)
        if (std::shared_ptr<CardAsset> c = m.Card.get()) _heroCardAssets.push_back(UpgradedOrSame(c));
  }
  // The current ultimate, unless the list has it already (a hero's list starts with it).
  if (std::shared_ptr<CardAsset> ult = _heroAsset->Ultimate())
    if (std::none_of(_heroCardAssets.begin(), _heroCardAssets.end(),
                     [&](const std::shared_ptr<CardAsset>& c) { return c && c->name == ult->name; }))
      _heroCardAssets.push_back(ult);
  // Nulls go after the last addition, so the cards fill the grid without gaps and the count in the
  // warning below is of real cards.
  _heroCardAssets.erase(std::remove(_heroCardAssets.begin(), _heroCardAssets.end(), nullptr), _heroCardAssets.end());

  // All cards are hidden first. Otherwise a hero with five cards shown after one with eight would
  // keep three of the earlier ones.
  for (const auto& w : _heroCards)
    if (w) w->gameObject()->SetActive(false);
  if (_heroPassive) _heroPassive->gameObject()->SetActive(false);
  if (_heroPassiveLabel) _heroPassiveLabel->SetActive(false);
  // Stops at whichever runs out first, the cards or the widgets.
  for (size_t i = 0; i < _heroCardAssets.size() && i < _heroCards.size(); ++i) {
    UICard* w = _heroCards[i].get();
    if (!w) continue;
    w->Load(_heroCardAssets[i], w->transform()->parent(), true, nullptr, false, false, true);
    w->gameObject()->SetActive(true);
  }
  if (_heroCardAssets.size() > _heroCards.size())
    GameLog::Warning("Hero profile: " + hero.name + " has " + std::to_string(_heroCardAssets.size()) +
                     " cards; the profile lists the first " + std::to_string(_heroCards.size()));
  // Shows the first passive in the hero's list; further ones are not displayed.
  if (!hero.Passives.empty() && _heroPassive)
    if (std::shared_ptr<CardAsset> passive = hero.Passives.front().Card.get()) {
      _heroPassive->LoadPassive(passive, _heroPassive->transform()->parent(), true, true);
      _heroPassive->gameObject()->SetActive(true);
      if (_heroPassiveLabel) _heroPassiveLabel->SetActive(true);
    }
  engine::Audio::PlayOneShot(OPEN_SOUND);
  // Moved behind its siblings in order, so the profile is drawn over them.
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
  // The flag keeps repeated loads from subscribing again: switching through three heroes leaves
  // one subscription, and one close ends it.
  if (!_subscribed) {
    _subscribed = true;
    KeyboardShortcuts::Subscribe(this,
                                 [self = engine::Ref<UIGauntletHeroProfilePopup>(this)](KeyboardShortcuts::Commands c) {
                                   if (self) self->KeyboardCommand(c);
                                 });
  }
}

int UIGauntletHeroProfilePopup::GetBonusHealthAmount() const {
  return _heroAsset ? HeroPassive::BonusHealthFor(*_heroAsset) : 0;
}

void UIGauntletHeroProfilePopup::UpdateResistances() {
  // Hidden before the early return, so a hero without resistances does not show the last hero's
  // badges.
  for (ResistanceShieldIcon* icon : _resistanceIcons)
    if (icon) icon->gameObject()->SetActive(false);
  const std::optional<int> shown = UIGauntletBattlePopup::ShownResistancePercent();
  if (!_heroAsset || !shown || *shown <= 0) return;
  const HeroAsset& h = *_heroAsset;
  // The order has to match RESISTANCE_SCHOOLS, since the same index picks the value here and the
  // school below.
  const float resist[5] = {h.ResistArcana, h.ResistElemental, h.ResistLight, h.ResistNature, h.ResistVoid};
  for (size_t r = 0; r < _resistanceIcons.size(); ++r) {
    ResistanceShieldIcon* icon = _resistanceIcons[r];
    // The hero's value only decides whether the badge shows; the number on it is the shared
    // percentage. If that is 25 and only the Arcana value is above 0, one badge appears and reads
    // "25%".
    if (!icon || resist[r] <= 0) continue;
    icon->SetIcon(UIGauntletBattlePopup::RESISTANCE_SCHOOLS[r], *shown);
    if (icon->_lbl) icon->_lbl->SetText(std::to_string(*shown) + "%");
    icon->gameObject()->SetActive(true);
  }
}

void UIGauntletHeroProfilePopup::SwitchHero(int switchTo, bool elite) {
  // Zero means the lane chosen last, which lets a caller reload the same hero, for example with
  // elite changed.
  if (switchTo != 0) heroNum = switchTo;
  if (heroNum >= 1 && heroNum <= 3) {
    GameManager* gm = GameManager::Instance;
    // The side follows BrowsingHeroes: the local player's heroes when it is set, else the remote
    // player's.
    Player* side = gm ? (BrowsingHeroes ? gm->LocalPlayer() : gm->RemotePlayer()) : nullptr;
    HeroVisual* hero = side && side->heroes ? side->heroes->GetInLane(heroNum) : nullptr;
    // An empty lane, or no battle at all, leaves the earlier asset in place, and that hero is
    // loaded again below.
    if (hero && hero->heroAsset) _heroAsset = hero->heroAsset;
  }
  LoadHero(elite);
}

// The backdrop goes with the button. With both off the close key still works, because
// KeyboardCommand does not look at the button.
void UIGauntletHeroProfilePopup::ToggleBackButton(bool on) {
  if (_backButton) _backButton->gameObject()->SetActive(on);
  if (_blackBG) _blackBG->SetActive(on);
}

void UIGauntletHeroProfilePopup::OnClick_Close() {
  engine::Audio::PlayOneShot(CLOSE_SOUND);
  // Lets go of the keyboard while hidden, so the close key no longer reaches this popup. The next
  // LoadHero subscribes again.
  if (_subscribed) {
    _subscribed = false;
    KeyboardShortcuts::Unsubscribe(this);
  }
  gameObject()->SetActive(false);
}

void UIGauntletHeroProfilePopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  if (cmd == KeyboardShortcuts::Commands::Close_Window) OnClick_Close();
}
