/*
 * Builds the Arena shop panel, draws or restores the stock of a level and carries out what the
 * player buys. The tables at the top become hidden options, and Set or Load decides which of them
 * show. A click runs Buy, which takes the price, and Execute, which applies the effect and a fate
 * option's injury or challenge, then refreshes the panel so that the buttons follow the gold,
 * health and conditions left. Effects aimed at one hero swap the options for a hero choice, and
 * OnHero_Clicked finishes them. Options and panel share the run manager's gold and squad and the
 * Arena's state.
 */
#include "ui/arena/arena_shop.h"

#include <algorithm>
#include <cmath>

#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "board/hero_visual.h"
#include "campaign/arena/gauntlet_arena.h"
#include "campaign/core/team_effects.h"
#include "campaign/map/map_node.h"
#include "campaign/rewards/card_upgrades.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/artifact_collection.h"
#include "ui/arena/arena_progress_popup.h"
#include "ui/map/dialogue_manager.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/camp_popup.h"
#include "ui/popups/popup_queue.h"
#include "ui/rewards/card_picker.h"
#include "ui/rewards/run_rewards.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using K = UIArenaShopButton::ID;
using T = GauntletNodeType;

constexpr Color OPTION_BG{0.14f, 0.16f, 0.22f, 1};
constexpr Color FATE_BG{0.24f, 0.12f, 0.14f, 1};
constexpr Color SHOP_BG{0.12f, 0.2f, 0.18f, 1};
constexpr Color DOWNSIDE_COLOR{0.95f, 0.5f, 0.45f, 1};
constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";

// One option of the panel as the Arena authors it: what it does, its price and
// amount, the keys of its texts and, for a fate option, the condition or the
// challenge it costs.
struct Authored {
  K kind;
  // Price in gold before the ArenaPerksCostMore surcharge. Zero makes the option free, which also
  // switches Show to its free texts.
  int cost;
  // The amount the effect works with: gold, fragments, health, conditions or upgrades. It is 0
  // where Execute reads no amount, as for the three hero choices, whose amounts are members of the
  // shop.
  int value;
  const char* title;
  const char* text;
  // Injury and challenge exclude each other in the table; an option with neither is an ordinary
  // perk or shop.
  const char* injury = nullptr;     // a condition artifact's path
  const char* challenge = nullptr;  // a bane's path
  // Key of the downside text, given for challenges alone: for an injury, Show composes the text
  // from the artifact's description and the hero's name.
  const char* fateBad = nullptr;
};

// The perks, of which two are drawn per level.
const std::vector<Authored>& Perks() {
  // The order matters beyond this table. Set finds an option by its position, and the saved lists
  // are plain flags by position, for which Load compares sizes only. Reordering entries would
  // therefore restore different perks from an existing save, while adding or removing one makes
  // Load refuse the lists.
  static const std::vector<Authored> list{
      {K::HeroPick3, 60, 0, "ArenaShop_HeroPick3_Title", "ArenaShop_HeroPick3_Text"},
      {K::CardPile, 50, 0, "ArenaShop_CardPile_Title", "ArenaShop_CardPile_Text"},
      {K::UpgradeAbility, 50, 1, "ArenaShop_UpgradeAbility_Title", "ArenaShop_UpgradeAbility_Text"},
      {K::TransmuteAbility, 30, 0, "ArenaShop_TransmuteAbility_Title", "ArenaShop_TransmuteAbility_Text"},
      {K::Shrine, 60, 0, "ArenaShop_Shrine_Title", "ArenaShop_Shrine_Text"},
      {K::HealHero, 25, 0, "ArenaShop_HealHero_Title", "ArenaShop_HealHero_Text"},
      {K::HealTeam, 40, 15, "ArenaShop_HealTeam_Title", "ArenaShop_HealTeam_Text"},
      {K::Remove2RandomConditions, 40, 2, "ArenaShop_RemoveConditions_Title", "ArenaShop_RemoveConditions_Text"},
      {K::HeroRemoveCondition, 30, 0, "ArenaShop_HeroRemoveCondition_Title", "ArenaShop_HeroRemoveCondition_Text"},
      {K::Essence, 40, 3, "ArenaShop_Essence_Title", "ArenaShop_Essence_Text"},
      {K::ItemPick3, 40, 0, "ArenaShop_ItemPick3_Title", "ArenaShop_ItemPick3_Text"},
      {K::Duplicate_Ability, 60, 0, "ArenaShop_Duplicate_Title", "ArenaShop_Duplicate_Text"},
      {K::Artifact_Pick3, 70, 0, "ArenaShop_ArtifactPick3_Title", "ArenaShop_ArtifactPick3_Text"},
      {K::HeroRandomAbility, 50, 0, "ArenaShop_HeroRandomAbility_Title", "ArenaShop_HeroRandomAbility_Text"},
      {K::UpgradeRandomAbility, 60, 2, "ArenaShop_UpgradeRandom_Title", "ArenaShop_UpgradeRandom_Text"},
  };
  return list;
}

// The shops, one drawn per level; free to enter.
const std::vector<Authored>& Shops() {
  // Position matters here as in Perks, since the drawn shop is saved as a flag by index. With cost
  // 0 and no downside, Buy does not mark a shop as used.
  static const std::vector<Authored> list{
      {K::Shop_Trainer, 0, 0, "Village_Popup_Trainer", "ArenaShop_Trainer_Text"},
      {K::Shop_Alchemist, 0, 0, "Village_Popup_Alchemist", "ArenaShop_Alchemist_Text"},
      {K::Shop_Forge, 0, 0, "Village_Popup_Forge", "ArenaShop_Forge_Text"},
      {K::Shop_Trader, 0, 0, "Village_Popup_Trader", "ArenaShop_Trader_Text"},
      {K::Shop_Mentor, 0, 0, "Village_Popup_Mentor", "ArenaShop_Mentor_Text"},
      {K::Shop_Outpost, 0, 0, "Village_Popup_Outpost", "ArenaShop_Outpost_Text"},
      {K::Shop_Quartermaster, 0, 0, "Village_Popup_Quartermaster", "ArenaShop_Quartermaster_Text"},
  };
  return list;
}

// The fate options, one drawn per level: free, paid with an injury or a
// challenge.
const std::vector<Authored>& Fates() {
  // Gold stands here twice, once for an injury and once for a challenge, so the kind alone does
  // not identify a fate option; its index in the list does.
  static const std::vector<Authored> list{
      {K::Gold, 0, 150, "ArenaShop_FateGold_Title", "ArenaShop_FateGold_Text", "Artifacts/Conditions/Gash"},
      {K::Essence, 0, 5, "ArenaShop_FateEssence_Title", "ArenaShop_Essence_Text", "Artifacts/Conditions/Fracture"},
      {K::UpgradeRandomAbility, 0, 2, "ArenaShop_FateUpgrade_Title", "ArenaShop_UpgradeRandom_Text",
       "Artifacts/Conditions/Concussion"},
      {K::Gold, 0, 100, "ArenaShop_FateGold_Title", "ArenaShop_FateGold_Text", nullptr, "Arena/Banes/Grievous Wounds",
       "ArenaShop_Fate_GrievousWounds"},
      {K::Artifact_Pick3, 0, 0, "ArenaShop_FateArtifact_Title", "ArenaShop_ArtifactPick3_Text", nullptr,
       "Arena/Banes/Restless Foes", "ArenaShop_Fate_RestlessFoes"},
      {K::Remove2RandomConditions, 0, 2, "ArenaShop_FateCleanse_Title", "ArenaShop_RemoveConditions_Text", nullptr,
       "Arena/Banes/Wild Battlefields", "ArenaShop_Fate_WildBattlefields"},
  };
  return list;
}

// Stands outside the three drawn groups: it is on offer at every level, and the saved lists hold
// no flag for it.
const Authored TRANSMUTE{K::TransmuteArtifact, 30, 0, "ArenaShop_TransmuteArtifact_Title",
                         "ArenaShop_TransmuteArtifact_Text"};

GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }

// The first three heroes of the run, nulls skipped, or an empty list without a run. The order is
// what ties a hero to a portrait button, a mini portrait and a slot number, so callers that work
// with slots must all take their list from here.
std::vector<HeroVisual*> SquadHeroes() {
  std::vector<HeroVisual*> out;
  if (GameManager_Gauntlet* run = Run())
    for (HeroVisual* h : run->AllyHeroes())
      if (h && out.size() < 3) out.push_back(h);
  return out;
}

// Expects a hero that is not null; the lists from SquadHeroes meet that, which is why it can serve
// directly as the predicate in Interactable.
bool FullHealth(const HeroVisual* h) { return h->Health() >= h->MaxHealth(); }

bool Blessed(BlessingID blessing) {
  GameManager_Gauntlet* run = Run();
  return run && run->TeamEffects && run->TeamEffects->Has(blessing);
}

void Say(QuatermasterDialogueType line) {
  GameManager_Gauntlet* run = Run();
  if (UIGauntletDialogueManager* d = run ? UIGauntletDialogueManager::Instance() : nullptr) d->ShowQMDialog(line);
}

// Creates one option at its place, filled from its table entry but hidden. The texts are not
// written here: Show does that when the option is enabled, in the language and at the price of
// that moment.
UIArenaShopButton* MakeOption(Transform* parent, const Authored& a, Vector2 at, const Color& bg) {
  engine::Image* box =
      screen::Box(parent, std::string("Option_") + a.title, {0.5f, 0.5f}, at, UIArenaShopButton::SIZE, bg);
  GameObject* go = box->gameObject();
  // Must come before the component is added: OnEnable calls Show, which writes to _lbl and _btnLbl
  // without a null check, and those labels are created only further down.
  go->SetActive(false);
  auto* o = go->AddComponent<UIArenaShopButton>();
  o->_effect = a.kind;
  o->_goldCost = a.cost;
  o->_value = a.value;
  o->_titleText = a.title;
  o->_text = a.text;
  if (a.fateBad) o->_fateBadText = a.fateBad;
  if (a.injury) {
    // When the asset fails to load, the option has no injury and no longer counts as a fate, so
    // the IsFate test in Set leaves it out of the draw. Otherwise the reward would be handed out
    // for free.
    o->_injury = engine::Resources::Load<ArtifactAsset>(a.injury);
    if (!o->_injury)
      GameLog::Error(std::string("Arena shop: the injury ") + a.injury +
                     " cannot be loaded; its fate option is never offered");
  }
  if (a.challenge) {
    o->_challenge = engine::Resources::Load<BaneAsset>(a.challenge);
    if (!o->_challenge)
      GameLog::Error(std::string("Arena shop: the challenge ") + a.challenge +
                     " cannot be loaded; its fate option is never offered");
  }
  Transform* t = go->transform();
  const float w = UIArenaShopButton::SIZE.x - 14;
  o->_image = screen::Box(t, "Picture", {0.5f, 0.5f}, {0, 112}, {50, 50}, Color(1, 1, 1, 0.15f));
  o->_titleLbl = screen::Label(t, "Title", 19, {0, 60}, {w, 50});
  o->_lbl = screen::Label(t, "Text", 16, {0, 8}, {w, 64});
  o->_fateBadLbl = screen::Label(t, "Downside", 15, {0, -64}, {w, 72});
  o->_fateBadLbl->SetColor(DOWNSIDE_COLOR);
  o->_fateBadLbl->gameObject()->SetActive(a.injury || a.challenge);
  o->_btn = screen::TextButton(t, "BuyButton", {0.5f, 0.5f}, {0, -124}, {w, 40}, "", 18, &o->_btnLbl);
  // The listener holds a Ref rather than the bare pointer, so a click that arrives after the
  // option is destroyed does nothing.
  engine::Ref<UIArenaShopButton> ref = o;
  o->_btn->onClick.AddListener([ref] {
    if (ref) ref->Buy();
  });
  return o;
}

}  // namespace

// ---------------------------------------------------------------- an option

int UIArenaShopButton::CostWithBane(int goldCost) {
  // The bane's value is a percentage added to the price and rounded to the nearest whole number,
  // halves going to the even one by default. With a value of 25, a price of 60 becomes 75, 30
  // becomes 38 (7.5 rounds to 8) and 50 becomes 62 (12.5 rounds to 12). A price of 0 stays 0.
  if (!BaneAsset::IsBaneActive(BaneAsset::ID::ArenaPerksCostMore)) return goldCost;
  const double v = BaneAsset::BaneValue(BaneAsset::ID::ArenaPerksCostMore);
  return goldCost + static_cast<int>(std::lrint(v / 100.0 * goldCost));
}

UIArenaShop* UIArenaShopButton::Shop() const { return GetComponentInParent<UIArenaShop>(); }

// The squad's heroes who can still take this injury: not the exempt hero, and nobody whose deck
// already holds it. The deck is searched by name because Execute hands out clones, which a
// comparison of pointers would miss. An empty result keeps the option out of the draw in Set.
std::vector<HeroVisual*> UIArenaShopButton::InjuryCandidates() const {
  std::vector<HeroVisual*> out;
  if (!_injury) return out;
  for (HeroVisual* h : SquadHeroes())
    if (h->heroAsset && h->heroAsset->ID != GauntletArena::EXEMPT_HERO_ID &&
        !(h->heroDeck && h->heroDeck->HasArtifact(_injury->name)))
      out.push_back(h);
  return out;
}

void UIArenaShopButton::OnEnable() { Show(); }

// Works out the price and writes the texts, then sets the button. It runs when the option is
// enabled and again after a purchase.
void UIArenaShopButton::Show() {
  // The price is kept until the next Show. Interactable and Buy both use the kept number, so the
  // gold taken is the amount written on the button even if the bane changes in between.
  _actualCost = CostWithBane(_goldCost);
  if (_titleLbl) _titleLbl->SetText(Localizer::Get(_titleText));
  if (_image && !_sprite.empty()) _image->SetSprite(_sprite);
  if (_actualCost < 1) {
    _lbl->SetText(_effect == ID::Gold ? engine::Format(Localizer::Get(_text), _value) : Localizer::Get(_text));
    _btnLbl->SetText(Localizer::Get(IsFate() ? "Arena_Cost_Free" : "Button_Enter"));
    if (_fateBadLbl && _injury) {
      // The victim is drawn once and then kept, so showing the option again names the same hero,
      // and Execute injures the one the player was shown. A new draw on each call would break that
      // promise.
      if (!_heroToGetInjury) {
        std::vector<HeroVisual*> heroes = InjuryCandidates();
        if (!heroes.empty())
          _heroToGetInjury = heroes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(heroes.size())))];
      }
      HeroVisual* hero = _heroToGetInjury.get();
      _fateBadLbl->SetText(engine::Format("{0}\n({1})", _injury->GetDescription(true, false),
                                          hero && hero->heroAsset ? hero->heroAsset->Localized_Name() : std::string()));
    } else if (_fateBadLbl && _challenge) {
      _fateBadLbl->SetText(Localizer::Get(_fateBadText));
    }
  } else {
    _lbl->SetText(engine::Format("{0}", Localizer::Get(_text)));
    _btnLbl->SetText(engine::Format("{0} {1}", _actualCost, Localizer::Get("Gold")));
  }
  Refresh();
}

bool UIArenaShopButton::Interactable() const {
  GameManager_Gauntlet* run = Run();
  // Without Show having run, _actualCost would not yet hold the price. That is why the panel
  // refreshes active options only.
  if (!run || run->TotalGold() < _actualCost || _used) return false;
  // A cleanse with nothing to remove is refused before gold is taken. For the hero choice this
  // also guarantees that at least one portrait will accept the click.
  if (_effect == ID::Remove2RandomConditions || _effect == ID::HeroRemoveCondition)
    if (UIArenaShop::HeldConditions(nullptr).empty()) return false;
  if (_effect == ID::HealHero || _effect == ID::HealTeam) {
    const std::vector<HeroVisual*> heroes = SquadHeroes();
    // One wounded hero is enough to allow a heal. An empty squad blocks it too, because all_of is
    // true for an empty range.
    if (std::all_of(heroes.begin(), heroes.end(), FullHealth)) return false;
  }
  return true;
}

void UIArenaShopButton::Refresh() {
  if (_btn) _btn->interactable = Interactable();
}

// Pays first, then applies the effect, then steps the popup aside if a new popup was queued.
// Interactable is asked again here, so a click on a button whose state is out of date costs
// nothing.
void UIArenaShopButton::Buy() {
  GameManager_Gauntlet* run = Run();
  if (!run || !Interactable()) return;
  if (_actualCost > 0) {
    run->SetTotalGold(run->TotalGold() - _actualCost);
    EventGoldSpent::Trigger(this, EventGoldSpent(_actualCost, GoldSpentLocation::ArenaPerk));
    // Set before Execute, whose closing refresh of the panel must already see the option as used.
    // A fate option costs no gold and is marked separately below.
    _used = true;
  }
  if (IsFate()) _used = true;
  if (Execute(_effect)) Requeue();
  Show();
}

// Sends the progress popup to the back of the queue so that the shrine, pick or town just queued
// comes forward. If another kind of popup is current, nothing happens.
void UIArenaShopButton::Requeue() {
  UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
  if (auto* progress = pm ? dynamic_cast<UIArenaProgressPopup*>(pm->CurrentPopup()) : nullptr) progress->Requeue();
}

// Applies the effect, then the injury or challenge that pays for it, and returns true if a popup
// was queued that the progress popup has to make way for. Payment is no part of it: Buy has dealt
// with gold and use beforehand.
bool UIArenaShopButton::Execute(ID effect) {
  GameManager_Gauntlet* run = Run();
  UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
  UIArenaShop* shop = Shop();
  GauntletArena* arena = GauntletArena::Instance;
  UIGauntletNode* node = arena ? arena->Node() : nullptr;
  auto queue = [&](T kind) {
    if (!pm) return false;
    pm->Queue(kind, nullptr, nullptr);
    return true;
  };
  // The Arena's node becomes the shop and its town opens on that page.
  auto town = [&](T kind) {
    if (!node || !pm) return false;
    node->SetNodeTypeField(kind);
    pm->Queue(kind, nullptr, node);
    return true;
  };
  // Stays false for effects that finish on the spot or go on inside the shop, such as the hero
  // choice; Buy then leaves the progress popup where it is.
  bool aside = false;
  switch (effect) {
    case ID::HeroPick3: aside = queue(T::Pick3); break;
    case ID::CardPile: aside = queue(T::FreeCards); break;
    case ID::Shrine: aside = queue(T::Shrine); break;
    case ID::UpgradeAbility: upgrade_offers::OpenPicker(); break;
    case ID::TransmuteArtifact:
      if (run) run->TransmuteArtifact();
      break;
    case ID::TransmuteAbility:
      if (run) run->TransmuteAbility();
      break;
    case ID::HealHero:
    case ID::HeroRemoveCondition:
    case ID::HeroRandomAbility:
      // The gold is already paid when the choice opens. The effect itself follows in
      // OnHero_Clicked, once a portrait is chosen.
      if (shop) shop->OpenHeroChoice(effect);
      break;
    case ID::HealTeam:
      for (HeroVisual* h : SquadHeroes()) h->Heal(HealType::Refresh, _value, 0, true);
      if (UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance()) bar->UpdateHeroMiniPortraits(false);
      break;
    case ID::Shop_Trainer: aside = town(T::Trainer); break;
    case ID::Shop_Alchemist: aside = town(T::Alchemist); break;
    case ID::Shop_Forge: aside = town(T::Forge); break;
    case ID::Shop_Trader: aside = town(T::Trader); break;
    case ID::Shop_Mentor: aside = town(T::Mentor); break;
    case ID::Shop_Outpost: aside = town(T::Outpost); break;
    case ID::Shop_Quartermaster: aside = town(T::Quartermaster); break;
    case ID::Remove2RandomConditions: UIArenaShop::RemoveConditions(_value, nullptr); break;
    case ID::Essence:
      if (run) run->SetFragments(run->Fragments() + _value);
      break;
    case ID::ItemPick3:
      if (run && !run_picks::Pick3_Potions(*run, nullptr))
        GameLog::Error("Arena shop: the consumables' pick of three cannot be shown");
      break;
    case ID::Duplicate_Ability:
      if (shop) shop->DuplicateAbility();
      break;
    case ID::Artifact_Pick3:
      if (run && !run_picks::Pick3(*run, false, RollTable::Rarity(), nullptr))
        GameLog::Error("Arena shop: the artifacts' pick of three cannot be shown");
      break;
    case ID::Gold:
      if (run) run->SetTotalGold(run->TotalGold() + _value);
      break;
    case ID::UpgradeRandomAbility:
      for (const auto& artifact : CardUpgrades::DrawRandom(_value, "Arena shop")) CardUpgrades::Upgrade(artifact, {});
      break;
  }
  if (_injury) {
    if (HeroVisual* hero = _heroToGetInjury.get()) {
      // One clone goes to both the deck and the hero's active artifacts. RemoveConditions relies
      // on this: it takes the pointer from the deck and passes the same one to Deactivate.
      std::shared_ptr<ArtifactAsset> copy = _injury->Clone();
      if (hero->heroDeck) hero->heroDeck->AddArtifact(copy);
      if (auto* carried = hero->GetComponent<HeroArtifacts>()) carried->Activate(copy);
      if (run) {
        const std::vector<HeroVisual*> heroes = SquadHeroes();
        // The position in the squad picks the mini portrait the injury flies to: the second hero
        // has index 1 and gets HeroMini1 + 1. This needs the HeroMini values of MenuBarLocation to
        // follow one another in squad order.
        const auto slot = static_cast<int>(std::find(heroes.begin(), heroes.end(), hero) - heroes.begin());
        run->CreateAndFlySpecialToBackpack(
            {}, copy, static_cast<MenuBarLocation>(static_cast<int>(MenuBarLocation::HeroMini1) + slot), true, false);
      }
    } else {
      GameLog::Error(
          "Arena shop: the fate option names no hero for its "
          "injury; none is given");
    }
  }
  if (_challenge && arena) {
    std::shared_ptr<BaneAsset> copy = _challenge->Clone();
    // Checked again at the moment of purchase, although Set leaves out challenges that are maxed
    // when the stock is drawn: the bane may have grown since then.
    if (!arena->ContainsMaxBane(copy)) arena->ActivateFateBane(copy);
  }
  if (IsFate()) Event_ArenaFateCardPicked::Trigger(this, Event_ArenaFateCardPicked());
  // Comes last, so that the buttons are judged by the gold, conditions and health the effect has
  // left behind.
  if (shop) shop->Refresh();
  return aside;
}

// ---------------------------------------------------------------- the panel

UIArenaShop* UIArenaShop::Build(Transform* parent, const std::string& name) {
  // Builds the whole panel hidden, with the options, the squad heal, the back button and the hero
  // choice as its parts. Which options show is left to Set or Load.
  engine::Image* bg = screen::Box(parent, name, {0.5f, 0.5f}, {0, 0}, PANEL, Color(0.07f, 0.08f, 0.11f, 1));
  GameObject* go = bg->gameObject();
  go->SetActive(false);
  auto* shop = go->AddComponent<UIArenaShop>();
  engine::Ref<UIArenaShop> self = shop;
  Transform* t = go->transform();
  screen::Label(t, "ShopTitle", 28, {0, 262}, {600, 44})->SetText(Localizer::Get("Village_Popup_Quartermaster"));

  shop->_optionsHolder = GameObject::Create("Options", t);
  screen::Place(shop->_optionsHolder, {0.5f, 0.5f}, {0, 60}, {PANEL.x, 320});
  Transform* options = shop->_optionsHolder->transform();
  // Every option of a group stands in its group's place; only the drawn ones
  // show.
  constexpr float X[5] = {-390, -195, 0, 195, 390};
  // Both places get a full set of perks, the first place's set before the second's, so an option's
  // index is place * 15 + kind. HealHero, kind 5, is number 5 in the first place and 20 in the
  // second. Set and the saved lists count on this layout.
  for (int place = 0; place < 2; ++place)
    for (const Authored& a : Perks())
      shop->_shopOptions.push_back(MakeOption(options, a, {X[place], 0}, OPTION_BG)->gameObject());
  for (const Authored& a : Shops()) shop->_shopBtns.push_back(MakeOption(options, a, {X[2], 0}, SHOP_BG)->gameObject());
  for (const Authored& a : Fates())
    shop->_fateOptions.push_back(MakeOption(options, a, {X[3], 0}, FATE_BG)->gameObject());
  shop->_transmuteBtn = MakeOption(options, TRANSMUTE, {X[4], 0}, OPTION_BG);
  shop->_transmuteBtn->gameObject()->SetActive(true);

  shop->_healthHolder = screen::Box(t, "SquadHeal", {0.5f, 0.5f}, {-110, -180}, {600, 70}, OPTION_BG)->gameObject();
  Transform* heal = shop->_healthHolder->transform();
  shop->_healText = screen::Label(heal, "HealText", 18, {-100, 0}, {370, 60});
  shop->_healBtn =
      screen::TextButton(heal, "HealButton", {0.5f, 0.5f}, {190, 0}, {190, 48}, "", 18, &shop->_healCostText);
  shop->_healBtn->onClick.AddListener([self] {
    if (self) self->OnHealTeam_Clicked();
  });
  shop->_backBtn =
      screen::TextButton(t, "BackButton", {0.5f, 0.5f}, {330, -180}, {180, 56}, Localizer::Get("Popup_Back"), 22);
  shop->_backBtn->onClick.AddListener([self] {
    if (!self) return;
    engine::Audio::PlayOneShot(BACK_SOUND);
    // Inside a progress popup the popup itself handles the return; a panel built under any other
    // parent simply hides.
    if (auto* progress = self->GetComponentInParent<UIArenaProgressPopup>()) progress->OnShopBack_Clicked();
    else self->gameObject()->SetActive(false);
  });

  shop->_heroesGO = GameObject::Create("HeroChoice", t);
  screen::Place(shop->_heroesGO, {0.5f, 0.5f}, {0, 0}, {PANEL.x, 400});
  for (int i = 0; i < 3; ++i) {
    const float x = -280.0f + 280.0f * static_cast<float>(i);
    engine::Image* portrait = screen::Box(shop->_heroesGO->transform(), "Hero" + std::to_string(i + 1), {0.5f, 0.5f},
                                          {x, 50}, {200, 200}, Color::white());
    shop->_heroImages[static_cast<size_t>(i)] = portrait;
    auto* btn = portrait->gameObject()->AddComponent<engine::Button>();
    shop->_heroBtns[static_cast<size_t>(i)] = btn;
    btn->onClick.AddListener([self, i] {
      if (self) self->OnHero_Clicked(i);
    });
    shop->_heroLbls[static_cast<size_t>(i)] =
        screen::Label(shop->_heroesGO->transform(), "HeroCaption" + std::to_string(i + 1), 18, {x, -100}, {260, 64});
  }
  shop->_heroesGO->SetActive(false);
  return shop;
}

UIArenaShopButton* UIArenaShop::Option(GameObject* go) const {
  return go ? go->GetComponent<UIArenaShopButton>() : nullptr;
}

// Pairs of hero and condition, in squad order and then deck order, for the whole squad or for one
// hero. A deck artifact counts as a condition when its name matches one of the Arena's condition
// artifacts. Without an Arena the list is empty, which also turns off the cleansing options.
std::vector<std::pair<HeroVisual*, std::shared_ptr<ArtifactAsset>>> UIArenaShop::HeldConditions(HeroVisual* only) {
  std::vector<std::pair<HeroVisual*, std::shared_ptr<ArtifactAsset>>> out;
  GauntletArena* arena = GauntletArena::Instance;
  if (!arena) return out;
  const std::vector<std::shared_ptr<ArtifactAsset>> conditions = arena->ConditionArtifacts();
  for (HeroVisual* h : SquadHeroes()) {
    if ((only && h != only) || !h->heroDeck) continue;
    for (const auto& a : h->heroDeck->Artifacts())
      if (a &&
          std::any_of(conditions.begin(), conditions.end(), [&](const auto& c) { return c && c->name == a->name; }))
        out.emplace_back(h, a);
  }
  return out;
}

// Removes up to count randomly drawn conditions and stops early when none are left: asked for two
// with one held, it removes one. With a hero given, the draw covers that hero's conditions alone.
void UIArenaShop::RemoveConditions(int count, HeroVisual* only) {
  auto candidates = HeldConditions(only);
  for (int i = 0; i < count && !candidates.empty(); ++i) {
    const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
    // Copies, not references: the entry is erased on the next line, and the artifact has to
    // outlive its removal from the deck until the event has been raised.
    auto [holder, artifact] = candidates[pick];
    candidates.erase(candidates.begin() + static_cast<long>(pick));
    if (!only) {
      // The first hero, in squad order, who carries a condition of that kind
      // gives it up.
      for (HeroVisual* h : SquadHeroes()) {
        // The draw thus decides the kind, not the bearer. If the second and third hero both carry
        // the same condition and the third one's is drawn, the second hero loses it.
        if (!h->heroDeck) continue;
        auto it = std::find_if(h->heroDeck->Artifacts().begin(), h->heroDeck->Artifacts().end(),
                               [&](const auto& a) { return a && a->ID == artifact->ID; });
        if (it == h->heroDeck->Artifacts().end()) continue;
        holder = h;
        artifact = *it;
        break;
      }
      // The condition taken instead may still be in the list under its own entry; without this a
      // later turn could draw it although it is already gone.
      candidates.erase(
          std::remove_if(candidates.begin(), candidates.end(), [&](const auto& c) { return c.second == artifact; }),
          candidates.end());
    }
    // The effect is switched off on the hero before the artifact leaves the deck, and listeners
    // hear of it when both are done.
    if (auto* carried = holder->GetComponent<HeroArtifacts>()) carried->Deactivate(artifact);
    if (holder->heroDeck) holder->heroDeck->RemoveArtifact(artifact);
    EventHeroRemovedInjury::Trigger(nullptr, EventHeroRemovedInjury(holder->heroAsset.get(), artifact.get()));
  }
}

// Backpack artifacts whose card may be copied. Artifacts without a card, ultimates and the
// rarities Legendary, Heirloom, Shard and Boon are left out. Since every entry returned has a
// card, DuplicateAbility can read ActiveCard without testing it.
std::vector<std::shared_ptr<ArtifactAsset>> UIArenaShop::DuplicableAbilities() {
  std::vector<std::shared_ptr<ArtifactAsset>> out;
  GameManager_Gauntlet* run = Run();
  if (!run) return out;
  using R = Artifact::Rarity;
  for (const auto& a : run->BackpackArtifacts) {
    if (!a) continue;
    std::shared_ptr<CardAsset> card = a->ActiveCard.get();
    if (!card || card->Ultimate() || a->Rarity == R::Legendary || a->Rarity == R::Heirloom || a->Rarity == R::Shard ||
        a->Rarity == R::Boon)
      continue;
    out.push_back(a);
  }
  return out;
}

UICardPicker* UIArenaShop::CardPicker() {
  // Created on first use and then reused, which is why DuplicateAbility clears it before filling
  // it. It hangs under the run's parent for pickers if there is one, and under the shop otherwise.
  if (!_cardPicker) {
    GameManager_Gauntlet* run = Run();
    Transform* parent = run ? run->PickersParent() : nullptr;
    _cardPicker = UICardPicker::Create(parent ? parent : transform());
  }
  return _cardPicker.get();
}

void UIArenaShop::DuplicateAbility() {
  UICardPicker* picker = CardPicker();
  if (!picker) return;
  picker->Clear();
  std::vector<std::shared_ptr<CardAsset>> cards;
  for (const auto& a : DuplicableAbilities()) cards.push_back(a->ActiveCard.get());
  picker->ShowAbilities(cards, [](std::shared_ptr<CardAsset> chosen) {
    // The callback runs later, when the player chooses, so it looks the run up anew and captures
    // nothing of the shop.
    GameManager_Gauntlet* run = Run();
    if (!chosen || !run) return;
    // The card is cloned before it becomes an artifact, so the backpack receives a separate
    // ability and the chosen one stays as it is.
    std::shared_ptr<ArtifactAsset> copy = chosen->Clone()->ToArtifact();
    if (!copy) return;
    run->CreateAndFlyCardToBackpack({}, copy, MenuBarLocation::Backpack, 1.0f);
    run->AddArtifactToBackpack(copy, false, {}, false);
  });
}

// The inn's cost plus what earlier heals have added to Quartermaster_HealCost, less a fifth with
// the Blessing of Charisma. The discount is rounded before it is subtracted: 53 gives 10.6,
// rounded to 11, so the price is 42.
int UIArenaShop::HealPrice() const {
  std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
  GauntletArena* arena = GauntletArena::Instance;
  const int sum = (arena ? arena->Quartermaster_HealCost : 0) + (e ? e->INN_COST : 0);
  if (!Blessed(BlessingID::Blessing_of_Charisma)) return sum;
  return sum - static_cast<int>(std::lrint(sum * 0.2));
}

// Draws the level's stock once: two perks, one shop and at most one fate option. Later calls
// return at once, and so do calls after a successful Load, so opening the shop again does not
// reroll it.
void UIArenaShop::Set() {
  if (_set) return;
  _set = true;
  for (GameObject* o : _shopOptions) o->SetActive(false);
  const bool conditions = !HeldConditions(nullptr).empty();
  auto allowed = [&](UIArenaShopButton* o) {
    // Without a condition in the squad the cleansing options would only fill a place with a dead
    // button, so perks and fates of those kinds sit out the draw.
    return conditions || (o->Effect() != K::Remove2RandomConditions && o->Effect() != K::HeroRemoveCondition);
  };
  // The two perks: two different kinds, one in each place.
  const size_t perKind = Perks().size();
  std::vector<size_t> kinds;
  // Testing the first place's options is enough, as the second place repeats the same kinds in the
  // same order.
  for (size_t k = 0; k < perKind; ++k)
    if (allowed(Option(_shopOptions[k]))) kinds.push_back(k);
  if (kinds.size() >= 2) {
    RandomNoRepeat draw(0, static_cast<int>(kinds.size()));
    // The draw yields a position in kinds, not a kind. With no conditions held, kinds 7 and 8 are
    // missing, so position 7 stands for kind 9, Essence; in the second place that is option 15 + 9
    // = 24.
    for (size_t place = 0; place < 2; ++place)
      _shopOptions[place * perKind + kinds[static_cast<size_t>(draw.Next())]]->SetActive(true);
  }
  for (GameObject* o : _shopBtns) o->SetActive(false);
  if (!_shopBtns.empty())
    _shopBtns[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_shopBtns.size())))]->SetActive(true);

  for (GameObject* o : _fateOptions) o->SetActive(false);
  std::vector<GameObject*> fates;
  for (GameObject* go : _fateOptions) {
    UIArenaShopButton* o = Option(go);
    // A fate needs a downside that can still take effect: a challenge not yet at its maximum, or
    // an injury that some hero can receive.
    if (!allowed(o) || !o->IsFate()) continue;
    if (o->Challenge() && BaneAsset::IsBaneMaxed(o->Challenge()->Effect())) continue;
    if (o->Injury() && o->InjuryCandidates().empty()) continue;
    fates.push_back(go);
  }
  // With no fate option left the level offers none.
  if (!fates.empty())
    fates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fates.size())))]->SetActive(true);

  std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
  _healText->SetText(engine::Format(Localizer::Get("Arena_HealSpecificHero"), e ? e->INN_HEAL_AMOUNT : 0));
  _healCostText->SetText(engine::Format("{0} " + Localizer::Get("Gold"), HealPrice()));
}

// Restores a saved stock by position. If a list is missing or has the wrong size, nothing is
// changed and _set stays as it was, so a shop not yet stocked still gets its draw from Set.
void UIArenaShop::Load(const std::vector<bool>* shopOptions, const std::vector<bool>* shopBtns,
                       const std::vector<bool>* usedShopOptions, const std::vector<bool>* fateOptions) {
  if (!shopOptions || !shopBtns || !usedShopOptions || !fateOptions) return;
  if (shopOptions->size() != _shopOptions.size() || shopBtns->size() != _shopBtns.size() ||
      usedShopOptions->size() != _shopOptions.size() || fateOptions->size() != _fateOptions.size()) {
    GameLog::Error(
        "Arena save: the shop's saved lists do not fit the shop's "
        "options; the level keeps a new stock");
    return;
  }
  _set = true;
  for (size_t i = 0; i < _shopOptions.size(); ++i) {
    // The used flag is set before the option is activated, so that Show, if activation triggers
    // it, already finds the right state.
    Option(_shopOptions[i])->SetUsed((*usedShopOptions)[i]);
    _shopOptions[i]->SetActive((*shopOptions)[i]);
  }
  for (size_t i = 0; i < _shopBtns.size(); ++i) _shopBtns[i]->SetActive((*shopBtns)[i]);
  for (size_t i = 0; i < _fateOptions.size(); ++i) _fateOptions[i]->SetActive((*fateOptions)[i]);
  Refresh();
}

namespace {
// One flag per option, in list order, as Load expects them back. It reads the option's own active
// flag, so the result is right even while the panel around it is hidden.
std::vector<bool> Flags(const std::vector<GameObject*>& list, bool used) {
  std::vector<bool> out;
  for (GameObject* go : list) {
    UIArenaShopButton* o = go->GetComponent<UIArenaShopButton>();
    out.push_back(used ? o && o->Used() : go->activeSelf());
  }
  return out;
}
}  // namespace

std::vector<bool> UIArenaShop::ShopOptions() const { return Flags(_shopOptions, false); }
std::vector<bool> UIArenaShop::ShopBtns() const { return Flags(_shopBtns, false); }
std::vector<bool> UIArenaShop::UsedShopOptions() const { return Flags(_shopOptions, true); }
std::vector<bool> UIArenaShop::FateOptions() const { return Flags(_fateOptions, false); }

// Brings the buttons and the heal price up to date without redrawing the stock or the options'
// texts. Call it after anything that changes gold, health or conditions.
void UIArenaShop::Refresh() {
  for (const auto* list : {&_shopOptions, &_shopBtns, &_fateOptions})
    for (GameObject* go : *list)
      if (go->activeSelf()) Option(go)->Refresh();
  if (_transmuteBtn) _transmuteBtn->Refresh();
  GameManager_Gauntlet* run = Run();
  if (_healBtn) _healBtn->interactable = run && run->TotalGold() >= HealPrice();
  if (_healCostText) _healCostText->SetText(engine::Format("{0} " + Localizer::Get("Gold"), HealPrice()));
}

void UIArenaShop::OnEnable() {
  Refresh();
  GameManager_Gauntlet* run = Run();
  const bool artifactWithoutCard = run && std::any_of(run->BackpackArtifacts.begin(), run->BackpackArtifacts.end(),
                                                      [](const auto& a) { return a && !a->ActiveCard.get(); });
  // Has to follow Refresh, which sets this button by gold and use alone. Here it must also find a
  // backpack artifact without a card, since there is otherwise nothing for it to transmute.
  if (_transmuteBtn && _transmuteBtn->_btn)
    _transmuteBtn->_btn->interactable = artifactWithoutCard && _transmuteBtn->Interactable();
  Say(QuatermasterDialogueType::Perk);
}

// Heals the squad for gold, and can be bought repeatedly while the gold lasts, at a rising price.
void UIArenaShop::OnHealTeam_Clicked() {
  GameManager_Gauntlet* run = Run();
  const int price = HealPrice();
  if (!run || run->TotalGold() < price) return;
  run->SetTotalGold(run->TotalGold() - price);
  EventGoldSpent::Trigger(this, EventGoldSpent(price, GoldSpentLocation::Inn));
  std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
  const int heal = e ? e->INN_HEAL_AMOUNT : 0;
  for (HeroVisual* h : SquadHeroes()) ReviveAndHeal(h, heal, HealType::Camp, h->ID(), false);
  if (UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance()) bar->UpdateHeroMiniPortraits(false);
  // Raised after paying and before Refresh, so the button shows the next price. If INN_COST is 30
  // and nothing has been added yet, the heals cost 30, 60 and then 90 without the blessing.
  if (GauntletArena* arena = GauntletArena::Instance) arena->Quartermaster_HealCost += e ? e->INN_COST : 0;
  Refresh();
}

bool UIArenaShop::HeroChoiceOpen() const { return _heroesGO && _heroesGO->activeSelf(); }

// Swaps the options for the hero portraits and remembers which of three effects waits for the
// click; exactly one of the flags is meant to be true. A squad of fewer than three leaves the
// spare portraits hidden.
void UIArenaShop::OpenHeroChoice(K kind) {
  _healHero = kind == K::HealHero;
  _removeCondition = kind == K::HeroRemoveCondition;
  _randomAbilities = kind == K::HeroRandomAbility;
  const std::vector<HeroVisual*> heroes = SquadHeroes();
  std::string caption;
  if (_healHero) caption = engine::Format(Localizer::Get("Arena_HealSpecificHero"), _healHeroFor);
  else if (_removeCondition)
    caption = engine::Format(Localizer::Get("Arena_RemoveSpecificCondition"), _removeConditionsHero);
  else caption = engine::Format(Localizer::Get("Arena_GainRandomAbility"), _gainRandomAbility);
  for (size_t i = 0; i < 3; ++i) {
    HeroVisual* h = i < heroes.size() ? heroes[i] : nullptr;
    std::shared_ptr<HeroSkinAsset> skin = h && h->heroAsset ? h->heroAsset->Skin() : nullptr;
    _heroImages[i]->SetSprite(skin ? skin->PortraitImage : std::string());
    _heroImages[i]->gameObject()->SetActive(h != nullptr);
    _heroLbls[i]->SetText(h && h->heroAsset ? h->heroAsset->Localized_Name() + "\n" + caption : std::string());
  }
  _optionsHolder->SetActive(false);
  _healthHolder->SetActive(false);
  // The option has been paid for, so the way back is hidden until a hero is chosen;
  // ShowOptionsView brings it back.
  _backBtn->gameObject()->SetActive(false);
  _heroesGO->SetActive(true);
}

namespace {
// The random abilities run on the run manager, so they land even when the shop
// closes meanwhile.
engine::Routine GiveRandomAbilities(engine::Ref<HeroVisual> hero, int count) {
  // One roll selects the chest odds for the whole batch; a rarity without a case of its own below
  // falls back to the common chest. If the hero is gone by then, picks stays empty and nothing is
  // given.
  const Artifact::Rarity rarity = RollTable::Rarity();
  const RollTableAsset::Entry* odds = &RollTable::Chest_Common();
  if (rarity == Artifact::Rarity::Rare) odds = &RollTable::Chest_Rare();
  else if (rarity == Artifact::Rarity::Epic) odds = &RollTable::Chest_Epic();
  else if (rarity == Artifact::Rarity::Legendary) odds = &RollTable::Chest_Legendary();
  std::vector<std::shared_ptr<ArtifactAsset>> picks;
  if (HeroVisual* h = hero.get(); h && h->heroAsset)
    picks = ArtifactCollection::Instance().PickForHero(*h->heroAsset, Artifact::Rarity::None, odds, count, true);
  for (const auto& pick : picks) {
    // The run is looked up again for each ability, because half a second passes between two of
    // them and it may have ended meanwhile.
    if (GameManager_Gauntlet* run = Run()) run->AddArtifactToBackpack(pick, false, {}, true);
    co_await engine::Seconds{0.5f};
  }
  co_await engine::NextFrame{};
}
}  // namespace

void UIArenaShop::OnHero_Clicked(int slot) {
  const std::vector<HeroVisual*> heroes = SquadHeroes();
  // The slot is matched against a fresh squad list, so it means the hero on the portrait as long
  // as the squad has not changed since OpenHeroChoice. A slot beyond the squad is ignored.
  HeroVisual* hero = slot >= 0 && slot < static_cast<int>(heroes.size()) ? heroes[static_cast<size_t>(slot)] : nullptr;
  if (!hero) return;
  if (_removeCondition) {
    // A hero who cannot benefit leaves the choice open, so the player can pick another and the
    // paid effect is not wasted. The same goes for a hero at full health below.
    if (HeldConditions(hero).empty()) return;
    RemoveConditions(_removeConditionsHero, hero);
  } else if (_healHero) {
    if (FullHealth(hero)) return;
    hero->Heal(HealType::Refresh, _healHeroFor, 0, true);
    if (UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance()) {
      bar->PFX_Heal(hero->heroAsset.get());
      bar->UpdateHeroMiniPortraits(false);
    }
  } else if (_randomAbilities) {
    // Runs on the run manager, not on the shop; the choice closes at once while the abilities are
    // still arriving.
    if (GameManager_Gauntlet* run = Run()) run->StartCoroutine(GiveRandomAbilities(hero, _gainRandomAbility));
  }
  ShowOptionsView();
  // The effect may have used up what other options need: once the last wounded hero is healed, the
  // remaining heal perks must turn off.
  Refresh();
}

// The exact reverse of the end of OpenHeroChoice. A part hidden there has to be shown again here,
// or it stays missing after a hero is chosen.
void UIArenaShop::ShowOptionsView() {
  _heroesGO->SetActive(false);
  _optionsHolder->SetActive(true);
  _healthHolder->SetActive(true);
  _backBtn->gameObject()->SetActive(true);
}
