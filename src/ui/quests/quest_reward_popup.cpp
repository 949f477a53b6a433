/*
 * Completes a quest, pays its rewards into the run, and then holds their display back behind a
 * closed chest. Build makes the widgets and connects the buttons; Init has to run next, because it
 * stores the quest and the squad's node, clears the previous rewards and has LoadRewards grant the
 * new ones. Opening the chest grants nothing: its coroutine waits, then reveals cards and boxes
 * that Init prepared. Next goes back to the node Init remembered and closes the popup.
 */
#include "ui/quests/quest_reward_popup.h"

#include <exception>

#include "campaign/map/map_node.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/roll_table.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/chest_overlay.h"
#include "ui/popups/popup_panel.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/run_rewards.h"
#include "ui/rewards/shard_picker.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/gold_card.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;

namespace {

using R = QuestReward;
constexpr engine::Vector2 PANEL{1040, 700};
// Reward cards are drawn larger than in a hand, so their texts read at 1280 x 720.
constexpr float CARD_SCALE = 1.5f;
// The row is 1000 wide in a 1040 panel, which leaves 20 free at each side; LoadRewards passes the
// same width to the row layout.
constexpr float ROW_WIDTH = 1000;

}  // namespace

UIQuestRewardPopup* UIQuestRewardPopup::Build(engine::Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIQuestRewardPopup>(parent, name, PANEL);
  engine::Transform* t = popup->transform();
  popup->TitleText = screen::Label(t, "Title", 30, {0, 318}, {980, 48});
  popup->TitleText->SetFont(engine::text::kSerifFont);
  popup->BodyText = screen::Label(t, "Body", 20, {0, 268}, {940, 48});
  // Cards are created under this root, so showing or hiding it reveals or conceals the whole row
  // at once. Its height is that of a card after scaling, since LoadRewards enlarges each card by
  // CARD_SCALE.
  popup->_rewardRoot = GameObject::Create("Rewards", t);
  screen::Place(popup->_rewardRoot, {0.5f, 0.5f}, {0, 40}, {ROW_WIDTH, UICard::SIZE.y * CARD_SCALE});
  Image* gem = screen::Box(t, "EssenceGem", {0.5f, 0.5f}, {-270, -206}, {300, 44}, Color(0.2f, 0.3f, 0.45f, 1));
  gem->raycastTarget = false;
  popup->_essenceGem = gem->gameObject();
  popup->_essenceText = screen::Label(gem->transform(), "Essence", 20, {0, 0}, {290, 40});
  popup->_essenceGem->SetActive(false);
  Image* next = screen::Box(t, "FollowUpQuest", {0.5f, 0.5f}, {190, -206}, {520, 60}, Color(0.15f, 0.13f, 0.08f, 1));
  next->raycastTarget = false;
  popup->_rewardQuestHolder = next->gameObject();
  popup->_rewardQuestText = screen::Label(next->transform(), "FollowUpText", 17, {0, 0}, {500, 56});
  popup->_rewardQuestHolder->SetActive(false);
  popup->LeaveButton =
      screen::TextButton(t, "NextButton", {0.5f, 0.5f}, {0, -296}, {220, 56}, Localizer::Get("QuestPopup_Next"), 22);
  // The listeners hold a checked reference instead of the raw pointer, so a click that arrives
  // after the popup is destroyed does nothing.
  engine::Ref<UIQuestRewardPopup> self = popup;
  popup->LeaveButton->onClick.AddListener([self] {
    if (self) self->OnNext_Clicked();
  });
  popup->_closeBtn = popup->LeaveButton->gameObject();
  // The closed chest where the rewards will lie.
  engine::Button* chest = screen::TextButton(t, "ChestButton", {0.5f, 0.5f}, {0, 40}, {320, 130},
                                             Localizer::Get("LootCache_Popup_Open"), 28);
  chest->onClick.AddListener([self] {
    if (self) self->OnChest_Clicked();
  });
  popup->_chestBtn = chest->gameObject();
  return popup;
}

// The order matters: old cards and totals go first, the quest is completed before its rewards are
// read, and the widgets are hidden last, because LoadRewards switches some of them on. A null
// quest is logged and grants nothing.
void UIQuestRewardPopup::Init(std::shared_ptr<QuestAsset> quest) {
  engine::Audio::PlayOneShot(OPEN_SOUND);
  _quest = std::move(quest);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Remembered now for OnNext_Clicked, which takes up the node the squad stood on at this moment,
  // whatever the run's current node is by then.
  _currentNode = run ? run->CurrentMapNode() : nullptr;
  if (!_quest) {
    GameLog::Error("Quest reward popup: no quest to reward");
    return;
  }
  TitleText->SetText(Localizer::Get("QuestPopup_Completed") + " " + _quest->Localized_Name());
  BodyText->SetText(_quest->Localized_CompletionText());
  ClearRewards();
  if (!_quest->Completed()) _quest->Complete();
  LoadRewards();
  // The rewards wait in the closed chest.
  _chestOpened = false;
  _rewardRoot->SetActive(false);
  _chestBtn->SetActive(true);
  _closeBtn->SetActive(false);
  // LoadRewards has just switched these two boxes on or left them off. Their state is saved before
  // they are hidden, since afterwards nothing else would tell OpenChestCO whether the quest gave
  // essence or a follow-up.
  _essenceShown = _essenceGem->activeSelf();
  _questShown = _rewardQuestHolder->activeSelf();
  _essenceGem->SetActive(false);
  _rewardQuestHolder->SetActive(false);
}

void UIQuestRewardPopup::OnChest_Clicked() {
  if (_chestOpened) return;
  // Set before the coroutine starts, so a second click during the wait can't start another
  // opening.
  _chestOpened = true;
  StartCoroutine(OpenChestCO());
}

engine::Routine UIQuestRewardPopup::OpenChestCO() {
  _chestBtn->SetActive(false);
  engine::Ref<UIGauntletChestOverlay> chest = UIGauntletChestOverlay::Of(GameManager_Gauntlet::Instance);
  if (chest) {
    chest->SetChest(_rarity);
    chest->OpenChest();
  }
  // The popup may be destroyed while the coroutine waits, so it is checked before any member is
  // touched again. The chest overlay is a separate object with its own reference and is checked
  // separately.
  engine::Ref<UIQuestRewardPopup> self = this;
  co_await engine::Seconds{CHEST_SECONDS};
  if (!self) co_return;
  if (chest) chest->OnClick_CloseWindow();
  _closeBtn->SetActive(true);
  _rewardRoot->SetActive(true);
  _essenceGem->SetActive(_essenceShown);
  _rewardQuestHolder->SetActive(_questShown);
}

bool UIQuestRewardPopup::RewardsShown() const { return _rewardRoot && _rewardRoot->activeInHierarchy(); }

void UIQuestRewardPopup::ClearRewards() {
  // Runs from the last child to the first, so removing one can't shift the index of those still to
  // be visited.
  for (int i = _rewardRoot->transform()->childCount() - 1; i >= 0; --i)
    engine::Destroy(_rewardRoot->transform()->GetChild(i)->gameObject());
  _rewardQuestHolder->SetActive(false);
  _essenceGem->SetActive(false);
  _gold.clear();
  _artifacts.clear();
  _abilities.clear();
  _essence = _items = 0;
}

// Works in two passes: the first walks the quest's entries, sums up or collects what becomes a
// card and starts the follow-up quest, queued popups and pick panels at once; the second creates
// the cards and pays the run. Essence and item counts are added to the members, and each call
// grants anew, so ClearRewards goes first and one call per quest is enough.
void UIQuestRewardPopup::LoadRewards() {
  if (!_quest) return;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
  std::vector<int> gold;
  std::vector<std::shared_ptr<ArtifactAsset>> artifacts, abilities;
  // Walk the entries in order: collect what shows as a card, act on the rest.
  for (const QuestAsset::RewardEntry& e : _quest->Rewards()) {
    switch (e.Type()) {
      case R::Gold: gold.push_back(e.Amount()); break;
      case R::Random_Artifacts:
        for (const auto& a : _quest->GetArtifacts(e.Amount(), false)) artifacts.push_back(a);
        break;
      case R::Quest: {
        // The follow-up begins as a run copy: the collection's template stays untouched.
        std::shared_ptr<QuestAsset> named = e.Quest();
        std::shared_ptr<QuestAsset> next = named ? QuestCollection::Instance().Instantiate(named) : nullptr;
        if (next) next->Begin();
        _rewardQuestText->SetText(
            next ? engine::Format("{0}\n{1}", next->Localized_Name(), next->Localized_ObjectiveText())
                 : std::string("\n"));
        _rewardQuestHolder->SetActive(true);
        break;
      }
      case R::Random:
        // One roll for each unit of the amount. The inner breaks leave only the inner switch, so
        // the loop goes on: an amount of 3 that rolls Item, Item, Ability adds 2 to _items and
        // draws one ability.
        for (int i = 0; i < e.Amount(); ++i) switch (RollTable::Item()) {
            case LootItem::Item: ++_items; break;
            case LootItem::Gold: gold.push_back(e.Amount()); break;
            case LootItem::Ability:
              for (const auto& a : _quest->GetArtifacts(1, true)) abilities.push_back(a);
              break;
            default: break;
          }
        break;
      case R::Essence: _essence += e.Amount(); break;
      case R::Camp:
      case R::Shrine:
      case R::LootCache:
        if (popups)
          popups->Queue(e.Type() == R::Camp     ? GauntletNodeType::Camp
                        : e.Type() == R::Shrine ? GauntletNodeType::Shrine
                                                : GauntletNodeType::LootCache,
                        nullptr, nullptr);
        break;
      case R::UpgradeCards: UIShardPicker::Open(e.Amount(), Artifact::Rarity::Legendary, nullptr); break;
      case R::Pick3_Minion:
        if (run) run_picks::Pick3_Minions(*run, nullptr);
        break;
      case R::Pick3_Potion:
        if (run) run_picks::Pick3_Potions(*run, nullptr);
        break;
      case R::Pick3_Heirloom:
        if (run) run_picks::Pick3(*run, false, Artifact::Rarity::Heirloom, nullptr);
        break;
      case R::Pick3_Ability:
        if (run) run_picks::Pick3(*run, true, Artifact::Rarity::None, nullptr);
        break;
      case R::Pick3_Artifact:
        if (run) run_picks::Pick3(*run, false, Artifact::Rarity::None, nullptr);
        break;
    }
  }

  // Then grant what was collected, each as a card in the row.
  engine::Transform* row = _rewardRoot->transform();
  for (int amount : gold) {
    // The card rolls an amount below 1 for the popup's rarity and pays it into the run.
    UIGauntletGoldCard* card = MakeGoldCard(row);
    card->Load(amount, _rarity, false, false);
    card->transform()->SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
    // Read back from the card after Load, so the record holds the amount the card settled on and
    // not the entry's, which may be below 1.
    _gold.push_back(card->Amount);
  }
  // Shows one artifact or ability and gives it to the run. An ability without an active card is
  // shown as an artifact card instead. The backpack receives a clone, while the popup's record
  // keeps the drawn asset itself; without a run the card still appears but nothing is added.
  auto grant = [&](const std::shared_ptr<ArtifactAsset>& a, bool ability) {
    if (!a) return;
    UICard* card = UICard::Create(row, ability ? "AbilityCard" : "ArtifactCard");
    if (ability && a->ActiveCard.get()) card->Load(a->ActiveCard.get(), row, true, a);
    else card->LoadArtifactAsset(a, row, true);
    card->ToggleEquipButtons(false);
    card->DraggingEnabled = false;
    card->transform()->SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
    if (run) run->AddArtifactToBackpack(a->Clone(), false, {}, false);
    (ability ? _abilities : _artifacts).push_back(a);
  };
  for (const auto& a : artifacts) grant(a, false);
  for (const auto& a : abilities) grant(a, true);
  // Each item won: one of the catalogue's consumables of a rarity rolled afresh for each one tested.
  std::vector<std::shared_ptr<GauntletItem>> catalogue;
  if (const GlobalSettings* gs = GlobalSettings::Instance())
    for (const auto& ref : gs->ConsumableList)
      if (auto item = ref.get()) catalogue.push_back(item);
  for (int i = 0; i < _items && !catalogue.empty(); ++i) {
    std::vector<std::shared_ptr<GauntletItem>> kept;
    // The rarity is rolled again for each candidate, so a catalogue of ten means ten rolls, and
    // the kept list can mix rarities. When no roll matches, the whole catalogue stands in, so the
    // draw below always has something to choose from. The catalogue isn't reduced, so two items
    // won can be the same.
    for (const auto& item : catalogue)
      if (RollTable::Rarity() == item->Rarity) kept.push_back(item);
    if (kept.empty()) {
      GameLog::Normal("Quest reward: no consumable of the rarities rolled; the item won is any consumable");
      kept = catalogue;
    }
    const std::shared_ptr<GauntletItem> won =
        kept[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kept.size())))];
    UIGauntletConsumableCard* card = UIGauntletConsumableCard::Create(row, "ConsumableCard");
    card->Show(static_cast<int>(won->ConsumableType), won, false, false, false);
    card->transform()->SetLocalScale({CARD_SCALE, CARD_SCALE, 1});
    // The event carries a bare pointer, so this local share keeps the clone alive until Trigger
    // returns. Giving out a clone leaves the catalogue's own item as it was.
    const std::shared_ptr<GauntletItem> copy = won->Clone();
    EventGauntletItemPurchased::Trigger(this, EventGauntletItemPurchased(copy.get()));
  }
  if (_items > 0 && catalogue.empty())
    GameLog::Error("Quest reward: the content lists no consumables; the item won is not given");
  // Essence entries are paid as one sum: entries of 10 and 15 show +25 and raise 40 fragments to
  // 65.
  if (_essence > 0) {
    _essenceGem->SetActive(true);
    _essenceText->SetText(engine::Format("+{0} {1}", _essence, Localizer::Get("Essence")));
    if (run) run->SetFragments(run->Fragments() + _essence);
  }
  LayOutRewardRow(_rewardRoot, 20, ROW_WIDTH);
}

// Reactivates the node stored by Init, then closes. The try block covers only the node, so an
// exception there is logged and the click sound and Close still follow.
void UIQuestRewardPopup::OnNext_Clicked() {
  try {
    // A node without a popup of its own (the start, a used node) has nothing to take up again.
    UIGauntletNode* node = _currentNode.get();
    const GauntletNodeType kind = node ? node->NodeType() : GauntletNodeType::None;
    if (node && kind != GauntletNodeType::None && kind != GauntletNodeType::Start && kind != GauntletNodeType::Empty) {
      node->SetNodeState(GauntletNodeState::Preview);
      node->ActivateNode(false, true);
    }
  } catch (const std::exception& e) {
    GameLog::Write(std::string("Quest reward popup: the squad's node could not be taken up again: ") + e.what(),
                   Log::EntryType::Normal);
  }
  engine::Audio::PlayOneShot(CLICK_SOUND);
  Close();
}
