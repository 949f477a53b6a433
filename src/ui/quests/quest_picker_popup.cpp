/*
 * Offers a set of starting quests, lets each offer be rerolled once, and begins the ones on show
 * when the player continues. Show sorts _quests into three province lists, builds a random source
 * over each, draws the offers and fills the labels before the popup appears. A list and its source
 * belong together: Draw uses the source's number as an index into the list, and an empty source
 * means the province has nothing to offer. Rerolls go on drawing from the sources that Show made.
 */
#include "ui/quests/quest_picker_popup.h"

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/popups/popup_panel.h"
#include "ui/quests/quest_screens.h"

using namespace engine;

namespace {

constexpr Vector2 SIZE{1080, 560};
constexpr Vector2 OFFER_SIZE{330, 400};
constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
const Color OFFER_COLOR(0.12f, 0.13f, 0.17f, 1);
const Color CAPTION_COLOR(0.75f, 0.72f, 0.62f, 1);

// The source over a province's list; none for an empty list.
void MakeSource(const std::vector<std::shared_ptr<QuestAsset>>& list, std::optional<RandomNoRepeat>& source) {
  // Emptied first, so a source left from an earlier Show cannot outlive its list; an empty list
  // then simply leaves no source.
  source.reset();
  if (list.empty()) return;
  try {
    source.emplace(0, static_cast<int>(list.size()));
  } catch (const std::exception& e) {
    // When the constructor throws, the optional stays empty, so the province is treated like one
    // without quests.
    GameLog::Error(std::string("Quest picker: no quest source for a province: ") + e.what());
  }
}

}  // namespace

std::vector<std::shared_ptr<QuestAsset>> UIQuestPickerPopup::StartingQuests() {
  // Returns the matching quests without storing them; Show works from whatever _quests holds when
  // it is called.
  return QuestCollection::Instance().FindAll([](const QuestAsset& q) { return q.Pickup() == QuestPickUp::Starting; });
}

UIQuestPickerPopup* UIQuestPickerPopup::Build(Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIQuestPickerPopup>(parent, name, SIZE);
  Ref<UIQuestPickerPopup> self = popup;
  Transform* t = popup->transform();
  popup_panel::Frame(popup, SIZE, false);
  popup->TitleText->SetText(Localizer::Get("QuestPicker_Title"));
  for (int i = 0; i < OFFERS; ++i) {
    const size_t k = static_cast<size_t>(i);
    // Columns are 350 apart and 330 wide, which leaves gaps of 20: offer 0 is centred at -350 and
    // offer 1 at 0.
    Image* box = screen::Box(t, "Offer" + std::to_string(i + 1), {0.5f, 0.5f}, {-350.0f + 350.0f * i, 10}, OFFER_SIZE,
                             OFFER_COLOR);
    box->raycastTarget = false;
    Transform* o = box->transform();
    quest_display::MakeProvinceImages(o, {0.5f, 1}, {0, -4}, {OFFER_SIZE.x - 16, 6}, &popup->_vaviruImages[k],
                                      &popup->_scorchedImages[k], &popup->_uzirImages[k]);
    popup->_titleLbls[k] = screen::Label(o, "Title", 22, {0, 160}, {OFFER_SIZE.x - 20, 56});
    popup->_titleLbls[k]->SetFont(text::kSerifFont);
    popup->_provinceLbls[k] = screen::Label(o, "Province", 16, {0, 122}, {OFFER_SIZE.x - 20, 22});
    popup->_provinceLbls[k]->SetColor(CAPTION_COLOR);
    popup->_questLbls[k] = screen::Label(o, "Objective", 17, {0, 30}, {OFFER_SIZE.x - 30, 150});
    popup->_rewards[k] = UIQuestReward::Create(o, "Reward");
    RectTransform::Of(popup->_rewards[k]->gameObject())->SetAnchoredPosition({0, -90});
    popup->_rerollBtns[k] = screen::TextButton(o, "RerollButton", {0.5f, 0.5f}, {0, -160}, {180, 42},
                                               Localizer::Get("QuestPicker_Reroll"), 18);
    // The index is captured by value, so each button keeps the number of its own offer after the
    // loop has moved on.
    popup->_rerollBtns[k]->onClick.AddListener([self, i] {
      if (self) self->Reroll(i);
    });
  }
  popup->_continueBtn = screen::TextButton(t, "ContinueButton", {0.5f, 0.5f}, {0, -SIZE.y / 2 + 36}, {240, 48},
                                           Localizer::Get("QuestPicker_Continue"), 20);
  popup->_continueBtn->onClick.AddListener([self] {
    if (self) self->OnContine_Clicked();
  });
  // Beginning the quests is the picker's one way out.
  popup->LeaveButton = popup->_continueBtn;
  return popup;
}

// Picks the list and the source as a pair and returns a clone of the drawn quest, so the offer
// that is later begun is not the object in the list. Returns null for a province outside the three
// or one without a source.
std::shared_ptr<QuestAsset> UIQuestPickerPopup::Draw(::Province province) {
  std::vector<std::shared_ptr<QuestAsset>>* list = nullptr;
  std::optional<RandomNoRepeat>* source = nullptr;
  switch (province) {
    case ::Province::Vaviru: list = &_questsVaviru, source = &_rngVaviru; break;
    case ::Province::Scorched_Lands: list = &_questsScorchedLands, source = &_rngScorchedLands; break;
    case ::Province::Uzir: list = &_questsUzir, source = &_rngUzir; break;
    default: return nullptr;
  }
  if (!*source) return nullptr;
  const std::shared_ptr<QuestAsset>& quest = (*list)[static_cast<size_t>((*source)->Next())];
  return quest ? quest->Clone() : nullptr;
}

namespace {
::Province HereProvince() {
  // The province the squad stands in. Without a run, a node or a province it is None, for which
  // Draw returns null and the offer stays without a quest.
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  const UIGauntletNode* here = run ? run->CurrentMapNode() : nullptr;
  return here && here->Province ? here->Province->Map() : ::Province::None;
}
}  // namespace

// A province for an offer of its own, uniformly among Vaviru, the Scorched Lands and Uzir (in that
// order) that have starting quests: a province with none would leave its offer blank.
::Province UIQuestPickerPopup::AnyProvince() const {
  // A source exists only for a list with quests, so testing the sources is enough. The choice is
  // among provinces, not quests: one with a single quest is as likely as one with ten.
  std::vector<::Province> provinces;
  if (_rngVaviru) provinces.push_back(::Province::Vaviru);
  if (_rngScorchedLands) provinces.push_back(::Province::Scorched_Lands);
  if (_rngUzir) provinces.push_back(::Province::Uzir);
  if (provinces.empty()) return ::Province::None;
  return provinces[static_cast<size_t>(Random::Range(0, static_cast<int>(provinces.size())))];
}

void UIQuestPickerPopup::Show() {
  // Cleared because Show may run again, and the quests would otherwise be listed twice.
  _questsVaviru.clear(), _questsScorchedLands.clear(), _questsUzir.clear();
  for (const std::shared_ptr<QuestAsset>& q : _quests) {
    if (!q) continue;
    switch (q->StartingProvince()) {
      case ::Province::Uzir: _questsUzir.push_back(q); break;
      case ::Province::Scorched_Lands: _questsScorchedLands.push_back(q); break;
      case ::Province::Vaviru: _questsVaviru.push_back(q); break;
      // Quests that start in another province, or in none, are left out of the draw.
      default: break;
    }
  }
  MakeSource(_questsVaviru, _rngVaviru);
  MakeSource(_questsScorchedLands, _rngScorchedLands);
  MakeSource(_questsUzir, _rngUzir);
  // The first offer is tied to the squad's own province; the others may come from any province
  // with quests.
  _pickedQuests[0] = Draw(HereProvince());
  for (int i = 1; i < OFFERS; ++i) _pickedQuests[static_cast<size_t>(i)] = Draw(AnyProvince());
  // The labels are filled before the base shows the popup, so it does not appear with stale or
  // empty offers.
  LoadQuests();
  BasePopup::Show();
  popup_panel::PopIn(transform(), 1.0f);
}

void UIQuestPickerPopup::Reroll(int index) {
  Button* b = _rerollBtns[static_cast<size_t>(index)];
  // Each offer rerolls once: the button goes out before the draw.
  if (!b || !b->interactable) return;
  b->interactable = false;
  Audio::PlayOneShot(CLICK_SOUND);
  RollQuest(index);
}

void UIQuestPickerPopup::RollQuest(int index) {
  // Guards the array access below: a number outside the offers changes nothing.
  if (index < 0 || index >= OFFERS) return;
  // Follows the same rule as Show, so a reroll of offer 0 stays in the squad's province.
  _pickedQuests[static_cast<size_t>(index)] = Draw(index == 0 ? HereProvince() : AnyProvince());
  // Refreshes every offer; those not rerolled get the same texts again.
  LoadQuests();
}

void UIQuestPickerPopup::LoadQuests() {
  for (size_t i = 0; i < _pickedQuests.size(); ++i) {
    const std::shared_ptr<QuestAsset>& q = _pickedQuests[i];
    // An offer without a quest is not an error: its texts are blanked, its reward is hidden and
    // the loop goes on.
    if (!q) {
      _titleLbls[i]->SetText(std::string());
      _provinceLbls[i]->SetText(std::string());
      _questLbls[i]->SetText(std::string());
      _rewards[i]->gameObject()->SetActive(false);
      continue;
    }
    _titleLbls[i]->SetText(q->Localized_Name());
    _provinceLbls[i]->SetText(quest_display::ProvinceName(*q));
    quest_display::ShowProvinceImage(q->StartingProvince(), _vaviruImages[i], _scorchedImages[i], _uzirImages[i]);
    _questLbls[i]->SetText(q->Localized_ObjectiveText());
    const auto rewards = q->Rewards();
    _rewards[i]->gameObject()->SetActive(!rewards.empty());
    // Shows the first reward only; the check also keeps front() off an empty list.
    if (!rewards.empty()) _rewards[i]->Load(rewards.front());
  }
}

void UIQuestPickerPopup::OnContine_Clicked() {
  // Continuing twice would begin the same quests twice, so only the first call gets through.
  if (_begun) return;
  _begun = true;
  Audio::PlayOneShot(CLICK_SOUND);
  // Begins every offer that holds a quest, not one chosen among them; empty offers are passed
  // over.
  for (const std::shared_ptr<QuestAsset>& q : _pickedQuests)
    if (q) q->Begin();
  Close();
}
