/*
 * Announces a new chapter over the map. Create builds the panel hidden, and Announce lends it a
 * host component whose coroutine waits until no popup or battle is in the way, then clears the old
 * quests and switches the panel on. Being enabled refreshes the rarity text and the heroes'
 * levels, and quests are then added one by one, each filling its own line. Closing only hides the
 * object, so the same panel serves the next milestone.
 */
#include "ui/popups/milestone_popup.h"

#include "battle/battle_context.h"
#include "battle/game_manager.h"
#include "board/hero_visual.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/histories/character_level.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "ui/popups/popup_panel.h"
#include "ui/popups/popup_queue.h"

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;
using Rarity = Artifact::Rarity;

namespace {

constexpr Vector2 PANEL{780, 460};
constexpr float ICON = 84, QUEST_ICON = 40;

// The rarity the starting cards reach at a milestone (None: no icon of its own).
Rarity UpgradeRarity(Milestone m) {
  switch (m) {
    case Milestone::VeryEasy: return Rarity::Rare;
    case Milestone::Easy: return Rarity::Epic;
    case Milestone::Normal: return Rarity::Legendary;
    default: return Rarity::None;
  }
}

Milestone NextMilestone(Milestone m) {
  // Stops at Boss, so the last milestone is its own successor and the cast never leaves the enum's
  // range.
  return m >= Milestone::Boss ? Milestone::Boss : static_cast<Milestone>(static_cast<int>(m) + 1);
}

// A quest's line and its province's crest.
void ShowQuest(engine::Text* line, engine::Image* icon, const QuestAsset& quest, Province province) {
  if (line) line->SetText(engine::Format("{0}: {1}", quest.Localized_Name(), quest.Localized_ObjectiveText()));
  if (!icon) return;
  if (GlobalSettings* gs = GlobalSettings::Instance()) icon->SetSprite(gs->GetProvinceIcon(province));
  icon->gameObject()->SetActive(true);
}

}  // namespace

UIGauntletMilestonePopup* UIGauntletMilestonePopup::Create(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("MilestonePopup", parent);
  // Kept inactive while it is built, so OnEnable does not run before the widgets it writes to
  // exist; ShowWhenMapIsFree turns it on.
  root->SetActive(false);
  screen::MakeScreenCanvas(root, SORTING_ORDER, false);
  // The map behind dims and takes no clicks while the panel is up.
  screen::Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.55f));
  auto* popup = root->AddComponent<UIGauntletMilestonePopup>();
  Register(popup, popup);
  engine::Image* window =
      screen::Box(root->transform(), "Window", {0.5f, 0.5f}, {0, 0}, PANEL, popup_panel::PANEL_COLOR);
  popup->_window = window->gameObject();
  engine::Transform* t = window->transform();
  popup->_popupBG = popup_panel::FrameBackground(t, PANEL);
  const float top = PANEL.y / 2;
  popup->_titleText = screen::Label(t, "Title", 36, {0, top - 40}, {PANEL.x - 60, 52});
  popup->_titleText->SetFont(engine::text::kSerifFont);
  popup->_rarityIcon = screen::Box(t, "RarityIcon", {0.5f, 0.5f}, {-PANEL.x / 2 + 30 + ICON / 2, top - 128},
                                   {ICON, ICON}, Color(1, 1, 1, 1));
  popup->_rarityIcon->SetPreserveAspect(true);
  popup->_rarityIcon->raycastTarget = false;
  // Measured from the panel's centre: the text starts at -390 + 30 + 84 + 20 = -256, right of the
  // icon, and is 390 - 30 + 256 = 616 wide, which leaves the same 30 margin on the right.
  const float textLeft = -PANEL.x / 2 + 30 + ICON + 20, textWidth = PANEL.x / 2 - 30 - textLeft;
  popup->_newCardRarityText = screen::Label(t, "RarityText", 19, {textLeft + textWidth / 2, top - 128},
                                            {textWidth, 104}, TextAnchor::MiddleLeft);
  popup->_worldEventsText = screen::Label(t, "WorldEventsText", 22, {0, top - 212}, {PANEL.x - 60, 36});
  // With top at 230 the quest rows sit at y -32 and -82.
  float y = top - 262;
  for (auto [line, icon, name] : {std::tuple{&popup->_newQuest1Text, &popup->_province1Icon, "Quest1"},
                                  std::tuple{&popup->_newQuest2Text, &popup->_province2Icon, "Quest2"}}) {
    *icon = screen::Box(t, std::string(name) + "Province", {0.5f, 0.5f}, {-PANEL.x / 2 + 30 + QUEST_ICON / 2, y},
                        {QUEST_ICON, QUEST_ICON}, Color(1, 1, 1, 1));
    (*icon)->SetPreserveAspect(true);
    (*icon)->raycastTarget = false;
    (*icon)->gameObject()->SetActive(false);
    // Works out to -306, so the label is 666 wide and centred at 27, running from -306 to 360.
    const float left = -PANEL.x / 2 + 30 + QUEST_ICON + 14;
    *line = screen::Label(t, std::string(name) + "Text", 18, {(left + PANEL.x / 2 - 30) / 2, y},
                          {PANEL.x / 2 - 30 - left, 44}, TextAnchor::MiddleLeft);
    y -= 50;
  }
  engine::Ref<UIGauntletMilestonePopup> self = popup;
  popup->_closeButton =
      screen::TextButton(t, "CloseButton", {0.5f, 0.5f}, {0, -top + 42}, {220, 54}, Localizer::Get("Popup_Leave"), 22);
  popup->_closeButton->onClick.AddListener([self] {
    if (self) self->OnBtnClose_Click();
  });
  return popup;
}

void UIGauntletMilestonePopup::Announce(engine::Component* host) {
  if (!host) {
    GameLog::Warning("Milestone: nothing to wait on for the map; the new chapter is not announced");
    return;
  }
  // The wait runs on the host because this panel's own object is inactive until the wait is over.
  host->StartCoroutine(ShowWhenMapIsFree(this));
}

engine::Routine UIGauntletMilestonePopup::ShowWhenMapIsFree(engine::Ref<UIGauntletMilestonePopup> panel) {
  // Busy while a popup is open, while one still waits in the queue, or during a battle. The queue
  // counts too, so the panel does not slip in between two popups. A missing manager counts as
  // free.
  auto busy = [] {
    UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
    GameManager* gm = GameManager::Instance;
    return (pm && (pm->CurrentPopup() || pm->Waiting() > 0)) || (gm && gm->InBattle);
  };
  while (panel && busy()) co_await engine::NextFrame{};
  if (!panel) co_return;
  // Emptied before showing, so the next quest added makes the size 1 and lands on the first line.
  // This also writes the chapter title while the panel is still hidden.
  panel->ClearQuestList();
  panel->gameObject()->SetActive(true);
}

// The cases must stay in step with UpgradeRarity, as this word and that icon appear side by side.
std::string UIGauntletMilestonePopup::RarityWord(Milestone m) {
  switch (m) {
    case Milestone::VeryEasy: return "<color=#006BFF>Rare</color>";
    case Milestone::Easy: return "<color=#F100FF>Epic</color>";
    case Milestone::Normal: return "<color=#FFC300>Legendary</color>";
    default: return "Common";
  }
}

// Adding one and taking it off again matters only at the end: a milestone numbered 2 below Boss
// gives 3 - 1 = 2, while Boss is held back and gives its own number less one, the same chapter as
// the milestone before it.
int UIGauntletMilestonePopup::Chapter(Milestone current) { return static_cast<int>(NextMilestone(current)) - 1; }

void UIGauntletMilestonePopup::Start() {
  _gm = GameManager_Gauntlet::Instance;
  GameManager_Gauntlet* run = _gm.get();
  popup_panel::ProvinceFrame(_popupBG, run ? run->CurrentMapNode() : nullptr);
}

void UIGauntletMilestonePopup::OnEnable() {
  // Runs at each showing, not just the first, so the text and hero levels match the milestone
  // reached since the last time.
  InitEvent();
  if (_window) popup_panel::PopIn(_window->transform(), 1.0f);
}

void UIGauntletMilestonePopup::InitEvent() {
  UpdateRarityText();
  // The heroes' card power follows the milestone the run has reached.
  for (HeroVisual* hero : BattleContext::LocalHeroes())
    if (hero && hero->Level()) hero->Level()->HeroSet();
  engine::Audio::PlayOneShot("event:/SFX/ui/map/ui_event_popup");
}

void UIGauntletMilestonePopup::UpdateRarityText() {
  GameManager_Gauntlet* run = _gm ? _gm.get() : GameManager_Gauntlet::Instance.get();
  // Without a run the text falls back to Easy, the same default UpdateQuestText uses, so the
  // rarity and the chapter agree.
  const Milestone m = run ? run->CurrentMilestone() : Milestone::Easy;
  if (_newCardRarityText)
    _newCardRarityText->SetText(
        engine::Format("All your Starting Ability Cards have been upgraded to {0}.\n", RarityWord(m)) +
        "This increases the overall Power of the Card Damage, Healing, and Shielding.");
  const Rarity rarity = UpgradeRarity(m);
  if (_rarityIcon && rarity != Rarity::None)
    if (GlobalSettings* gs = GlobalSettings::Instance()) _rarityIcon->SetSprite(gs->GetAbilityRarityIcon(rarity));
}

void UIGauntletMilestonePopup::AddQuest(std::shared_ptr<QuestAsset> q, Province p) {
  // The two lists run in parallel: entry i of one belongs to entry i of the other, so they must
  // grow and be cleared together.
  _activeQuests.push_back(std::move(q));
  _activeQuestProvinces.push_back(p);
  UpdateQuestText();
}

void UIGauntletMilestonePopup::ClearQuestList() {
  _activeQuests.clear();
  _activeQuestProvinces.clear();
  UpdateQuestText();
}

void UIGauntletMilestonePopup::UpdateQuestText() {
  // On the first showing ClearQuestList gets here before Start has set _gm, hence the fallback to
  // the global instance.
  GameManager_Gauntlet* run = _gm ? _gm.get() : GameManager_Gauntlet::Instance.get();
  const int chapter = Chapter(run ? run->CurrentMilestone() : Milestone::Easy);
  if (_titleText) _titleText->SetText(engine::Format("Chapter {0}", chapter));
  if (_worldEventsText)
    _worldEventsText->SetText(engine::Format("New World Events for Chapter {0} have appeared!", chapter));
  // A line is written when its quest arrives: the first with the first quest, the second with the
  // second, which leaves the first as it stands.
  if (_activeQuests.size() == 1 && _activeQuests[0])
    ShowQuest(_newQuest1Text, _province1Icon, *_activeQuests[0], _activeQuestProvinces[0]);
  else if (_activeQuests.size() == 2 && _activeQuests[1])
    ShowQuest(_newQuest2Text, _province2Icon, *_activeQuests[1], _activeQuestProvinces[1]);
}

void UIGauntletMilestonePopup::OnBtnClose_Click() {
  engine::Audio::PlayOneShot("event:/SFX/ui/generic/ui_menu_back");
  gameObject()->SetActive(false);
}
