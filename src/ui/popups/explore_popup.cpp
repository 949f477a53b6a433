/*
 * Rolls one find for an explored node, gives it to the player and shows it in its own section of
 * the popup. OnShown passes a random number to Draw, which calls one of the Show methods;
 * ShowSection makes the matching section visible and records the type of find. Gold, healing, a
 * consumable and stones are handed out as soon as they are shown, while reduced corruption waits
 * for OnClose. OnClose then reads the recorded type to show the change or send the find's card to
 * the backpack, and closes the popup.
 */
#include "ui/popups/explore_popup.h"

#include <algorithm>

#include "battle/battle_context.h"
#include "board/hero_visual.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/roll_table.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"
#include "persistence/profiles.h"
#include "ui/collection/card_companions.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/popup_panel.h"
#include "ui/widgets/consumable_card.h"

using namespace engine;

namespace {

constexpr Vector2 PANEL{560, 320};

GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }

// A find's amount from the economy's range, the maximum not included. A range that is empty or
// below 0 is reported with the fields' names and read as its minimum, at least 0.
int Amount(int min, int max, const char* minName, const char* maxName) {
  if (min < 0 || max <= min)
    GameLog::Error(engine::Format("Economy: the explore range {0} {1} to {2} {3} is empty or below 0; the find is {4}",
                                  minName, min, maxName, max, std::max(0, min)));
  // A range of 5 to 10 finds 5 to 9. The clamp keeps a negative draw from turning a find into a
  // loss.
  return std::max(0, engine::Random::Range(min, max));
}

// One outcome's group: its line of text and its amount under it, hidden until the outcome shows.
GameObject* Section(Transform* parent, const char* name, const char* key, const Color& color, Text** value) {
  GameObject* section = GameObject::Create(name, parent);
  screen::Place(section, {0.5f, 0.5f}, {0, -30}, {PANEL.x - 60, 120});
  Transform* s = section->transform();
  screen::Label(s, "Text", 18, {0, 30}, {PANEL.x - 80, 48})->SetText(Localizer::Get(key));
  *value = screen::Label(s, "Value", 40, {0, -28}, {240, 56});
  (*value)->SetColor(color);
  section->SetActive(false);
  return section;
}

}  // namespace

UIGauntletExplorePopup* UIGauntletExplorePopup::Build(Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIGauntletExplorePopup>(parent, name, PANEL);
  popup_panel::Frame(popup, PANEL);
  popup->TitleText->SetText(Localizer::Get("Explore_Popup_Title"));
  popup->BodyText->SetText(Localizer::Get("Explore_Popup_Description"));
  engine::Ref<UIGauntletExplorePopup> self = popup;
  popup->LeaveButton->onClick.AddListener([self] {
    if (self) self->OnClose();
  });
  Transform* t = popup->transform();
  popup->_goldSection = Section(t, "GoldSection", "Explore_Popup_Gold", Color(1, 0.81f, 0.2f, 1), &popup->_goldValue);
  popup->_healthSection =
      Section(t, "HealthSection", "Explore_Popup_Health", Color(0.58f, 0.82f, 0.23f, 1), &popup->_healthValue);
  popup->_corruptionSection = Section(t, "CorruptionSection", "Explore_Popup_Corruption", Color(0.74f, 0.5f, 0.95f, 1),
                                      &popup->_corruptionValue);
  // The consumable and the stones show their card beside the popup's text, over its lower half.
  auto cardSection = [&](const char* name, const char* key) {
    GameObject* section = GameObject::Create(name, t);
    screen::Place(section, {0.5f, 0.5f}, {0, -20}, {PANEL.x - 60, 150});
    screen::Label(section->transform(), "Text", 18, {0, 52}, {PANEL.x - 80, 40})->SetText(Localizer::Get(key));
    section->SetActive(false);
    return section;
  };
  popup->_itemSection = cardSection("ItemSection", "Explore_Popup_Item");
  popup->_stoneSection = cardSection("StoneSection", "Explore_Popup_Stones");
  return popup;
}

void UIGauntletExplorePopup::OnShown() {
  // The find is handed out while it is drawn, so showing the popup again must not draw a second
  // one.
  if (_shownOnce) return;
  _shownOnce = true;
  popup_panel::PopIn(transform(), 1.0f);
  // Skipped if one of the Show methods was called before the popup came up, since ShowSection sets
  // _drawn too.
  if (!_drawn) Draw(engine::Random::value());
}

void UIGauntletExplorePopup::Draw(float v) {
  _drawn = true;
  // The limits are running totals and have to rise in this order, as each test sees only what the
  // ones before it let through: the chance of a heal is HEALTH_BELOW less GOLD_BELOW.
  if (v < GOLD_BELOW) ShowGold();
  else if (v < HEALTH_BELOW) ShowHealth();
  else if (v < CONSUMABLE_BELOW) ShowItem();
  else if (v < 1) ShowStones();
}

void UIGauntletExplorePopup::ShowSection(GameObject* section, ExploreType type) {
  for (GameObject* s : {_goldSection, _healthSection, _corruptionSection, _itemSection, _stoneSection})
    if (s) s->SetActive(s == section);
  // OnClose decides by this type what is left to do, so it has to match the section on show.
  _exploreType = type;
  _drawn = true;
}

void UIGauntletExplorePopup::ShowGold() {
  ShowSection(_goldSection, ExploreType::Gold);
  auto e = EconomyAsset::Get();
  // Without an economy asset the find is 0 and nothing is drawn from the generator.
  _goldAmount = e ? Amount(e->EXPLORE_GOLD_MIN, e->EXPLORE_GOLD_MAX, "EXPLORE_GOLD_MIN", "EXPLORE_GOLD_MAX") : 0;
  // The gold is paid here; OnClose only shows the change in the menu bar, so it must not add the
  // amount again.
  if (GameManager_Gauntlet* run = Run()) run->SetTotalGold(run->TotalGold() + _goldAmount);
  _goldValue->SetText(engine::Format("+{0}", _goldAmount));
}

void UIGauntletExplorePopup::ShowHealth() {
  ShowSection(_healthSection, ExploreType::Health);
  auto e = EconomyAsset::Get();
  _healAmt = e ? Amount(e->EXPLORE_HEAL_MIN, e->EXPLORE_HEAL_MAX, "EXPLORE_HEAL_MIN", "EXPLORE_HEAL_MAX") : 0;
  // The amount is drawn once, so each hero is offered the same healing: a draw of 6 gives 6 to all
  // of them.
  for (HeroVisual* hero : BattleContext::LocalHeroes())
    if (hero) hero->Heal(HealType::Camp, _healAmt, 0, true);
  MenuBarRefresh("UpdateHeroMiniPortraits", &UIGauntletMenuBar::UpdateHeroMiniPortraits, false);
  _healthValue->SetText(engine::Format("+{0}", _healAmt));
}

void UIGauntletExplorePopup::ShowCorruption() {
  ShowSection(_corruptionSection, ExploreType::Corruption);
  // Nothing happens to the run yet: OnClose passes this amount to DecreaseTurns.
  _corruptionReduce = CORRUPTION_REDUCE;
  _corruptionValue->SetText(engine::Format("-{0}", _corruptionReduce));
}

void UIGauntletExplorePopup::ShowItem() {
  ShowSection(_itemSection, ExploreType::Consumable);
  std::vector<std::shared_ptr<GauntletItem>> catalogue;
  // References that do not resolve are left out, so the code below can use each item without a
  // check.
  if (const GlobalSettings* gs = GlobalSettings::Instance())
    for (const auto& ref : gs->ConsumableList)
      if (auto item = ref.get()) catalogue.push_back(item);
  if (catalogue.empty()) {
    GameLog::Error("Explore: the content lists no consumables (GlobalSettings ConsumableList); the find is empty");
    // No card has been made at this point, so OnClose finds none to send and just closes.
    return;
  }
  // A rarity rolled from the run's loot table; the items of that rarity, or any when it has none.
  const Artifact::Rarity rarity = RollTable::Rarity();
  std::vector<std::shared_ptr<GauntletItem>> kept;
  for (const auto& item : catalogue)
    if (item->Rarity == rarity) kept.push_back(item);
  // Keeps the list from being empty, as the draw below needs at least one item for a valid index.
  // With two items of the rolled rarity the index is 0 or 1.
  if (kept.empty()) kept = catalogue;
  _item = kept[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kept.size())))];
  _consumableCard = UIGauntletConsumableCard::Create(_itemSection->transform(), "ConsumableCard");
  _consumableCard->Show(static_cast<int>(_item->ConsumableType), _item, false, false, false);
  _consumableCard->transform()->SetLocalScale({0.55f, 0.55f, 1});
  engine::RectTransform::Of(_consumableCard->gameObject())->SetAnchoredPosition({0, -22});
  // The event carries a bare pointer, so the copy is held in a local to stay alive while Trigger
  // runs. The catalogue's own item is not passed on.
  const std::shared_ptr<GauntletItem> copy = _item->Clone();
  EventGauntletItemPurchased::Trigger(this, EventGauntletItemPurchased(copy.get()));
}

void UIGauntletExplorePopup::ShowStones() {
  ShowSection(_stoneSection, ExploreType::Stones);
  auto e = EconomyAsset::Get();
  _stonesAmount =
      e ? Amount(e->EXPLORE_STONES_MIN, e->EXPLORE_STONES_MAX, "EXPLORE_STONES_MIN", "EXPLORE_STONES_MAX") : 0;
  UIGauntletNode* node = Node.get();
  // The school depends on the province of the node, so Node has to be set before the draw; without
  // a node or a province it stays None.
  _stonesSchool = node && node->Province ? node->Province->RandomStoneDrop() : ComboType::None;
  if (_stonesSchool == ComboType::None) {
    GameLog::Error("Explore: the province of the node names no stone schools (StoneDrops); no stones are found");
    // With the amount at 0 no stones reach the profile; the card is still built and loaded with 0.
    _stonesAmount = 0;
  }
  if (Profile* profile = Profile::Current(); profile && _stonesAmount > 0)
    profile->AddStones(_stonesSchool, _stonesAmount);
  _stoneCard = UIProvinceStoneCard::Build(_stoneSection->transform(), {0, -30});
  _stoneCard->Load(_stonesSchool, _stonesAmount);
  _stoneCard->transform()->SetLocalScale({0.45f, 0.45f, 1});
}

void UIGauntletExplorePopup::OnClose() {
  // Closing twice would lower the turns or send the card a second time.
  if (_closed) return;
  _closed = true;
  GameManager_Gauntlet* run = Run();
  switch (_exploreType) {
    case ExploreType::Corruption:
      if (run) run->DecreaseTurns(_corruptionReduce, true);
      break;
    case ExploreType::Gold:
      MenuBarRefresh("ShowChanges", &UIGauntletMenuBar::ShowChanges, GauntletChanges::Gold, _goldAmount);
      break;
    case ExploreType::Health:
      MenuBarRefresh("ShowChanges", &UIGauntletMenuBar::ShowChanges, GauntletChanges::Health, _healAmt);
      break;
    case ExploreType::Consumable:
    case ExploreType::Stones: {
      // The find's card leaves the popup (which goes) and flies to the backpack.
      Component* card = _exploreType == ExploreType::Consumable ? static_cast<Component*>(_consumableCard)
                                                                : static_cast<Component*>(_stoneCard);
      if (run && card) {
        if (Transform* parent = transform()->parent()) card->transform()->SetParent(parent, true);
        // The consumable waits CARD_FLIGHT_DELAY before it leaves, while the stones' card is sent
        // with no delay.
        run->SendObjectToMenuBarLoc(card->gameObject(), MenuBarLocation::Backpack,
                                    _exploreType == ExploreType::Consumable ? CARD_FLIGHT_DELAY : 0.0f);
      }
      // Dropped in either case: a card sent off no longer belongs to the popup, and one left
      // behind goes with it.
      _consumableCard = nullptr;
      _stoneCard = nullptr;
      break;
    }
  }
  Close();
}
