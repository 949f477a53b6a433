/*
 * Runs a reward chest from its opening to the payout. SetUp fixes the rarity and the odds and
 * raises the catalogue's shared upgrade chance; OpenChest then waits out the chest and lays a row
 * of flips under _listRoot. Face-down flips add to _needToClick as they are made and report to
 * LootClicked when done, and the close button appears once the two counts meet. Closing hands the
 * row to the menu bar. The raised chance is global state, so both closing and destruction go
 * through LowerUpgradeChance.
 */
#include "ui/popups/loot_cache_popup.h"

#include <string>
#include <utility>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/map/map_node.h"
#include "campaign/rewards/reward_consumables.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"
#include "persistence/artifact_collection.h"
#include "persistence/squad.h"
#include "ui/map/chest_overlay.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/popup_panel.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/gold_card.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Rarity = Artifact::Rarity;

namespace {

// Between the menu bar's hero panels on the left and its quick slots on the right.
constexpr Vector2 PANEL{860, 580};
constexpr float ROW_GAP = 36;
// Narrower than the panel: (860 - 800) / 2 leaves 30 on either side. The holder, the root and
// LayOutRewardRow share this width.
constexpr float ROW_WIDTH = 800;

bool Arena() { return Settings::GameMode == GameModeID::Arena; }

// The chest's rarity raised a step by the catalogue's upgrade chance.
Rarity MaybeUpgraded(Rarity rarity) {
  // The comparison is strict, so a roll equal to the chance keeps the rarity. With a chance of
  // 0.25, a roll of 0.1 moves it up one step and a roll of 0.6 leaves it. The chance read here
  // includes the raise made in SetUp, which stays until the cache closes.
  if (ArtifactCollection::Instance().AbilityUpgradeChance > engine::Random::value())
    return static_cast<Rarity>(static_cast<int>(rarity) + 1);
  return rarity;
}

}  // namespace

UIGauntletLootCachePopup* UIGauntletLootCachePopup::Build(engine::Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIGauntletLootCachePopup>(parent, name, PANEL);
  engine::Transform* t = popup->transform();
  popup->TitleText = screen::Label(t, "Title", 32, {0, 240}, {PANEL.x - 60, 50});
  popup->TitleText->SetFont(engine::text::kSerifFont);
  popup->_listHolder = GameObject::Create("ListHolder", t);
  screen::Place(popup->_listHolder, {0.5f, 0.5f}, {0, 30}, {ROW_WIDTH, 320});
  // Hidden until OpenChest has finished its wait, so the row cannot show behind the closed chest.
  popup->_listHolder->SetActive(false);
  popup->_listRoot = GameObject::Create("ListRoot", popup->_listHolder->transform());
  screen::Place(popup->_listRoot, {0.5f, 0.5f}, {0, 0}, {ROW_WIDTH, 320});
  engine::Ref<UIGauntletLootCachePopup> self = popup;
  popup->_openChestBtn = screen::TextButton(t, "OpenChestButton", {0.5f, 0.5f}, {0, 0}, {260, 64},
                                            Localizer::Get("LootCache_Popup_Open"), 26);
  popup->_openChestBtn->onClick.AddListener([self] {
    if (self) self->OnChest_Clicked();
  });
  popup->_closeBtn = screen::TextButton(t, "CloseButton", {0.5f, 0.5f}, {0, -236}, {240, 58},
                                        Localizer::Get("LootCache_Popup_Close"), 22);
  popup->_closeBtn->onClick.AddListener([self] {
    if (self) self->OnClose_Clicked();
  });
  popup->_closeBtn->gameObject()->SetActive(false);
  popup->LeaveButton = popup->_closeBtn;
  // The pick panel hangs from parent, not from this popup, so destroying the popup does not take
  // it along; OnDestroy removes it by hand.
  UIBattleWonPick* pick = UIBattleWonPick::Create(parent);
  pick->OkFliesCard = false;
  popup->_pickPanel = pick;
  return popup;
}

void UIGauntletLootCachePopup::OnShown() {
  // Showing the popup again must not repeat SetUp, which would heal the Arena squad twice and add
  // the upgrade raise on top of itself.
  if (!_setUp) SetUp();
}

void UIGauntletLootCachePopup::SetUp() {
  _setUp = true;
  if (_openChestBtn) _openChestBtn->gameObject()->SetActive(!_opened);
  if (_closeBtn) _closeBtn->gameObject()->SetActive(false);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // A node set on the popup wins over the run's current node. With neither, the rarity stays None
  // and is rolled just below.
  UIGauntletNode* node = Node ? Node.get() : run ? run->CurrentMapNode() : nullptr;
  _rarity = node ? node->LootCacheRarity : Rarity::None;
  if (_rarity == Rarity::None) _rarity = RollTable::Rarity();
  std::string title;
  switch (_rarity) {
    case Rarity::Rare:
      title = "<color=#16B3FDFF>" + Localizer::Get("LootCache_Popup_Rare");
      _odds = &RollTable::Chest_Rare();
      break;
    case Rarity::Epic:
      title = "<color=#BD00E7FF>" + Localizer::Get("LootCache_Popup_Epic");
      _odds = &RollTable::Chest_Epic();
      break;
    case Rarity::Legendary:
      title = "<color=#FFCE00FF>" + Localizer::Get("LootCache_Popup_Legendary");
      _odds = &RollTable::Chest_Legendary();
      break;
    // Whatever is not rare, epic or legendary gets the common title and odds, so _odds is set on
    // every path through the switch.
    default:
      title = Localizer::Get("LootCache_Popup_Common");
      _odds = &RollTable::Chest_Common();
      break;
  }
  std::shared_ptr<EconomyAsset> economy = EconomyAsset::Get();
  // In the Arena the heal text replaces the rarity title built above, while the rarity and odds
  // chosen there still hold for the rewards.
  if (Arena()) {
    // The Arena's reward stop heals the squad before the chest is opened.
    const int heal = economy ? economy->ShardBattle_AfterBattleHeal : 0;
    title = engine::Format(Localizer::Get("Storyline_Popup_Heal"), heal);
    GameManager* gm = GameManager::Instance;
    Player* local = gm ? gm->LocalPlayer() : nullptr;
    if (local && local->heroes)
      for (HeroVisual* hero : local->heroes->List())
        if (hero) hero->Heal(HealType::Refresh, heal, 0, true);
    if (UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance()) bar->PFX_Heal(nullptr);
  }
  if (TitleText) TitleText->SetText(title);
  // The chest of the cache's rarity stands over the popup until it is opened.
  if (UIGauntletChestOverlay* chest = UIGauntletChestOverlay::Of(run)) chest->SetChest(_rarity);
  // The amount is remembered so that exactly this much can be taken back later, even if other code
  // changes the chance in between. Without an economy asset it is 0 and the chance stays put.
  _upgradeChanceRaise = economy ? economy->LOOT_CACHE_UPGRADE_CHANCE : 0.0f;
  ArtifactCollection::Instance().AbilityUpgradeChance += _upgradeChanceRaise;
}

void UIGauntletLootCachePopup::Update() {
  // Set again on each update, so exit stays blocked and the threat bar hidden even if something
  // else switches them while the popup is up; OnDisable reverses both.
  Settings::CanExit = false;
  if (UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance()) bar->ToggleThreatBar(false);
}

void UIGauntletLootCachePopup::OnDisable() {
  Settings::CanExit = true;
  if (UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance()) bar->ToggleThreatBar(true);
}

void UIGauntletLootCachePopup::OnDestroy() {
  // A cache taken down unclosed (the run ending) leaves the upgrade chance as it found it.
  LowerUpgradeChance();
  // The Ref is tested first because the panel may already have gone with its parent.
  if (UIBattleWonPick* pick = _pickPanel.get()) engine::Destroy(pick->gameObject());
}

void UIGauntletLootCachePopup::LowerUpgradeChance() {
  ArtifactCollection::Instance().AbilityUpgradeChance -= _upgradeChanceRaise;
  // Zeroing makes a second call harmless: after a normal close, OnDestroy subtracts 0. Without it
  // a raise of 0.1 would be taken off twice and leave the chance 0.1 too low.
  _upgradeChanceRaise = 0;
}

void UIGauntletLootCachePopup::OnChest_Clicked() {
  if (_opened) return;
  // Set before the coroutine starts, so a second click or key press during the wait cannot lay a
  // second row.
  _opened = true;
  StartCoroutine(OpenChest());
}

engine::Routine UIGauntletLootCachePopup::OpenChest() {
  if (_openChestBtn) _openChestBtn->gameObject()->SetActive(false);
  if (TitleText) TitleText->SetText("");
  engine::Ref<UIGauntletChestOverlay> chest = UIGauntletChestOverlay::Of(GameManager_Gauntlet::Instance);
  if (chest) chest->OpenChest();
  // The popup can be destroyed during the wait below, so the coroutine keeps Refs to itself and to
  // the chest and tests them before touching any member afterwards.
  engine::Ref<UIGauntletLootCachePopup> self = this;
  co_await engine::Seconds{OPEN_SECONDS};
  if (!self) co_return;
  // The opened chest gives way to its loot.
  if (chest) chest->OnClick_CloseWindow();
  if (_listHolder) _listHolder->SetActive(true);
  // The flips are added without another wait, so _needToClick is complete before a card can be
  // clicked: 3 in the Arena for its three picks, 2 in the campaign for the artifact pick and the
  // gold. The consumable adds nothing to the count.
  if (Arena()) {
    AddFlip_Artifact_Pick3(Rarity::Heirloom);
    AddFlip_Artifact_Pick3(_rarity);
    AddFlip_Ability_Pick3(Rarity::Legendary);
    AddFlip_Item(_rarity);
  } else {
    AddFlip_Item(_rarity);
    AddFlip_Artifact_Pick3(_rarity);
    AddFlip_Gold(_rarity);
  }
}

std::vector<UIBattleWonFlip*> UIGauntletLootCachePopup::Flips() const { return FlipsIn(_listRoot); }

UIBattleWonFlip* UIGauntletLootCachePopup::NewFlip() {
  UIBattleWonFlip* flip = UIBattleWonFlip::Create(_listRoot->transform());
  flip->transform()->SetLocalScale({UIGauntletBattleWon::PICK_SCALE_FLIP, UIGauntletBattleWon::PICK_SCALE_FLIP, 1});
  return flip;
}

UIBattleWonFlip* UIGauntletLootCachePopup::AddFlip_Item(Rarity rarity) {
  UIBattleWonFlip* flip = NewFlip();
  engine::Audio::PlayOneShot(UIGauntletBattleWon::REVEAL_SOUND);
  // The consumable shows at once and needs no click; none of the rarity hides its card.
  if (UIGauntletConsumableCard::Grant(reward_consumables::Draw(rarity), flip->transform(),
                                      UIBattleWonFlip::FitScale(UIGauntletConsumableCard::SIZE)))
    flip->ShowFaceUp(CardBack::Consumable);
  else flip->gameObject()->SetActive(false);
  LayOutRewardRow(_listRoot, ROW_GAP, ROW_WIDTH);
  return flip;
}

UIBattleWonFlip* UIGauntletLootCachePopup::AddPick(Rarity rarity, bool abilityCard) {
  UIBattleWonFlip* flip = NewFlip();
  // Counted when the card is laid and matched by one LootClicked when the choice is confirmed; a
  // flip without that pair would leave the close button hidden or bring it up early.
  ++_needToClick;
  engine::Ref<UIGauntletLootCachePopup> self = this;
  engine::Ref<UIBattleWonFlip> at = flip;
  // The draw sits in the callback, so the offer comes from the squad and province as they are when
  // the card is turned, not when the row was laid.
  flip->Load(abilityCard ? CardBack::Ability : CardBack::Artifact, [self, at, rarity, abilityCard] {
    UIBattleWonPick* pick = self ? self->_pickPanel.get() : nullptr;
    if (!pick || !at) return;
    engine::Audio::PlayOneShot(UIGauntletBattleWon::REVEAL_SOUND);
    std::vector<std::shared_ptr<ArtifactAsset>> offer;
    if (std::shared_ptr<Squad> squad = Settings::CurrentTeam()) {
      GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
      // The picks share this list, so it is emptied before each draw; otherwise the upgrades of an
      // earlier pick would carry over into this one.
      self->_upgradedRarityList.clear();
      offer = ArtifactCollection::Instance().Pick3(self->_upgradedRarityList, *squad,
                                                   run ? run->CurrentNodeProvince() : Province::None, rarity,
                                                   abilityCard, 0, self->_odds, nullptr);
    } else {
      GameLog::Error("Loot cache: no squad to draw the pick for; only its gold is offered");
    }
    // The offer is made even when it is empty, since this card reaches LootClicked only through
    // the callback passed here.
    OfferPickOnFlip(*pick, *at, offer, self->_upgradedRarityList, rarity, !abilityCard, !abilityCard, [self] {
      if (self) self->LootClicked();
    });
  });
  LayOutRewardRow(_listRoot, ROW_GAP, ROW_WIDTH);
  return flip;
}

UIBattleWonFlip* UIGauntletLootCachePopup::AddFlip_Artifact_Pick3(Rarity rarity) { return AddPick(rarity, false); }

UIBattleWonFlip* UIGauntletLootCachePopup::AddFlip_Ability_Pick3(Rarity rarity) { return AddPick(rarity, true); }

// Draws through _odds, which is null until SetUp has run, so the popup must have been shown first.
std::vector<UIBattleWonFlip*> UIGauntletLootCachePopup::AddFlip_Abilities(Rarity rarity) {
  engine::Audio::PlayOneShot(UIGauntletBattleWon::REVEAL_SOUND);
  std::vector<std::shared_ptr<ArtifactAsset>> drawn;
  if (std::shared_ptr<Squad> squad = Settings::CurrentTeam()) {
    GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
    _upgradedRarityList.clear();
    drawn = ArtifactCollection::Instance().Pick3(_upgradedRarityList, *squad,
                                                 run ? run->CurrentNodeProvince() : Province::None, rarity, true, 0,
                                                 _odds, nullptr);
  } else {
    GameLog::Error("Loot cache: no squad to draw the abilities for; none is given");
  }
  return LayAbilitiesFaceUp(drawn);
}

std::vector<UIBattleWonFlip*> UIGauntletLootCachePopup::AddFlip_Abilities_OnePerHero() {
  // Draws one ability per hero that has an asset, instead of three for the whole squad. Without a
  // squad the list stays empty and the shared tail still counts one loot.
  std::vector<std::shared_ptr<ArtifactAsset>> drawn;
  if (std::shared_ptr<Squad> squad = Settings::CurrentTeam())
    for (const Squad::Hero* h : std::as_const(*squad).Heroes())
      if (h && h->Asset)
        for (const auto& a : ArtifactCollection::Instance().PickForHero(*h->Asset, Rarity::None, _odds, 1, true))
          drawn.push_back(a);
  return LayAbilitiesFaceUp(drawn);
}

std::vector<UIBattleWonFlip*> UIGauntletLootCachePopup::LayAbilitiesFaceUp(
    const std::vector<std::shared_ptr<ArtifactAsset>>& abilities) {
  std::vector<UIBattleWonFlip*> laid;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  for (const std::shared_ptr<ArtifactAsset>& a : abilities) {
    // Null entries get no flip, so the returned list can be shorter than the one passed in.
    if (!a) continue;
    UIBattleWonFlip* flip = NewFlip();
    if (UICard* card = MakeRewardCard(a, flip->transform(), CHEST_SCALE, false)) card->ToggleEquipButtons(false);
    // Face up with no click to take: the card is given.
    flip->ShowFaceUp(CardBack::Ability);
    // The ability enters the backpack here, as its card is laid, and does not wait for the close
    // button.
    if (run) run->AddArtifactToBackpack(a, false, flip->transform()->position(), false);
    laid.push_back(flip);
  }
  LayOutRewardRow(_listRoot, ROW_GAP, ROW_WIDTH);
  // One count for the whole batch, however many cards it holds and even if it holds none. With no
  // face-down card in the row, 1 >= 0 brings up the close button at once.
  LootClicked();
  return laid;
}

UIBattleWonFlip* UIGauntletLootCachePopup::AddFlip_Gold(Rarity rarity) {
  UIBattleWonFlip* flip = NewFlip();
  ++_needToClick;
  engine::Ref<UIGauntletLootCachePopup> self = this;
  engine::Ref<UIBattleWonFlip> at = flip;
  flip->Load(CardBack::Gold, [self, at, rarity] {
    if (!self || !at) return;
    engine::Audio::PlayOneShot(UIGauntletBattleWon::REVEAL_SOUND);
    engine::Audio::PlayOneShot(UIGauntletBattleWon::GOLD_SOUND);
    // The pouch's amount is the roll table's for its rarity (an heirloom pays the legendary range),
    // rolled and paid into the run by the card.
    const Rarity shown = MaybeUpgraded(rarity);
    // The last argument is true only if the roll raised the rarity: an epic chest that comes up
    // legendary passes Legendary and true, an unraised one Epic and false.
    MakeGoldCard(at->transform())->Load(0, shown, true, shown != rarity);
    self->LootClicked();
  });
  LayOutRewardRow(_listRoot, ROW_GAP, ROW_WIDTH);
  return flip;
}

void UIGauntletLootCachePopup::LootClicked() {
  ++_lootClicked;
  // In the campaign the first finished card gives 1 >= 2 and the button stays hidden; the second
  // gives 2 >= 2 and shows it.
  if (_closeBtn) _closeBtn->gameObject()->SetActive(_lootClicked >= _needToClick);
}

bool UIGauntletLootCachePopup::CloseShown() const { return _closeBtn && _closeBtn->gameObject()->activeSelf(); }

void UIGauntletLootCachePopup::OnClose_Clicked() {
  // The key command and the button both end here. _closed lets only the first call through, so the
  // row is sent and the Arena fragments are paid once.
  if (!CloseShown() || _closed) return;
  _closed = true;
  LowerUpgradeChance();
  engine::Audio::PlayOneShot(UIGauntletBattleWon::CLICK_SOUND);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Must come before Close, as the flips are read from the children of _listRoot.
  if (run) SendFlipsToMenuBar(*run, Flips(), "Loot cache");
  Settings::CanExit = true;
  Close();
  // After Close only the local run and global settings are used, no member of the popup, so this
  // holds even if closing destroys it.
  if (Arena() && run)
    if (std::shared_ptr<EconomyAsset> economy = EconomyAsset::Get())
      run->SetFragments(run->Fragments() + economy->Fragment_Battle_Shard);
}

void UIGauntletLootCachePopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  using C = KeyboardShortcuts::Commands;
  // Continue serves both steps: it opens the chest while that button is active and closes once the
  // close button shows. The else keeps one press from doing both, and during the opening wait the
  // key does nothing.
  if (cmd == C::Continue && _openChestBtn && _openChestBtn->gameObject()->activeSelf()) OnChest_Clicked();
  else if ((cmd == C::Continue || cmd == C::Close_Window) && CloseShown()) OnClose_Clicked();
}
