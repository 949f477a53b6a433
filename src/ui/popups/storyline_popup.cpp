/*
 * Drives the end of a won shard battle as a small state machine over three buttons. Build lays the
 * widgets out, StoryConculsion fills them from the due story, and the click handlers do the rest.
 * The reward and the heal share _choice1Taken and _healUsed: when both are offered, whichever is
 * pressed second unlocks the button that continues. The handlers leave through Close, which uses
 * the map node before the base class closes.
 */
#include "ui/popups/storyline_popup.h"

#include <string>

#include "board/hero_visual.h"
#include "campaign/map/map_node.h"
#include "campaign/map/story_rewards.h"
#include "campaign/map/world_events.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/combat_types.h"
#include "ui/map/dialogue_manager.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/popup_panel.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::Place;

namespace {

constexpr Vector2 PANEL{900, 560};
using popup_panel::PANEL_COLOR;
constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
// A fallen hero comes back with this much health before the heal is added.
constexpr int REVIVE_FLAT_HEALTH = 5;

std::string Beautify(const std::string& text) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->BeautifyEventText(text) : text;
}

// Supplies the heal for both the button's label and the healing itself, so the number promised is
// the number given. Without an economy asset it is 12.
int AfterBattleHeal() {
  auto economy = EconomyAsset::Get();
  return economy ? economy->ShardBattle_AfterBattleHeal : 12;
}

// The name of the reward the first button offers: the reward's own name and its amount.
std::string RewardName(const GauntletStory::RewardEntry& e) {
  GlobalSettings* gs = GlobalSettings::Instance();
  std::string name = gs ? gs->GetNiceRewardName(e.Reward()) : EnumName(e.Reward(), RewardTypeInfo());
  // The amount is cut to a whole number before the test, so 25.0 adds +25 to the name, while 0.5
  // becomes 0 and shows the name alone.
  const int amount = static_cast<int>(e.Amount());
  return amount > 0 ? Format("{0} +{1}", name, amount) : name;
}

}  // namespace

UIStorylinePopup* UIStorylinePopup::Build(Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UIStorylinePopup>(parent, name, PANEL, std::nullopt);
  Transform* w = Box(popup->transform(), "Frame", {0.5f, 0.5f}, {0, 0}, PANEL, PANEL_COLOR)->transform();
  popup->_titleTopText = Label(w, "Title", 32, {0, 236}, {820, 48});
  popup->_titleTopText->SetFont(text::kSerifFont);
  popup->_bodyText = Label(w, "Body", 20, {0, 80}, {800, 240});
  popup->TitleText = popup->_titleTopText;
  popup->BodyText = popup->_bodyText;
  // The listeners outlive this call, so they hold a Ref and test it before each use instead of
  // keeping the raw pointer.
  Ref<UIStorylinePopup> self = popup;
  popup->_choice1Btn = screen::TextButton(w, "Choice1", {0.5f, 0.5f}, {0, -92}, {600, 50}, "", 20, &popup->_choice1Lbl);
  popup->_choice1Btn->onClick.AddListener([self] {
    if (self) self->OnChoice1_Clicked();
  });
  popup->_healTeamBtn = screen::TextButton(w, "HealTeam", {0.5f, 0.5f}, {0, -152}, {600, 50}, "", 20, &popup->_healLbl);
  popup->_healTeamBtn->onClick.AddListener([self] {
    if (self) self->OnHealTeam_Clicked();
  });
  popup->_choice2Btn =
      screen::TextButton(w, "Choice2", {0.5f, 0.5f}, {0, -212}, {600, 50}, "", 20, &popup->_choice2Lbl);
  popup->_choice2Btn->onClick.AddListener([self] {
    if (self) self->OnChoice2_Clicked();
  });
  // The queue's plain close is choice 2 here.
  popup->LeaveButton = popup->_choice2Btn;
  popup->_choice1Btn->gameObject()->SetActive(false);
  return popup;
}

bool UIStorylinePopup::Shown(Button* b) const { return b && b->gameObject()->activeSelf(); }
// The handlers ask this first because they can also be called directly, and a locked or hidden
// button must then do nothing.
bool UIStorylinePopup::Clickable(Button* b) const { return Shown(b) && b->interactable; }

void UIStorylinePopup::StoryConculsion() {
  _healUsed = _choice1Taken = false;
  _choice1Btn->interactable = true;
  _choice2Btn->interactable = true;
  _story = WorldEvents::ConclusionStory();
  if (!_story) GameLog::Error("Storyline popup: no shard story to conclude; only the heal is offered");
  _titleTopText->SetText(_story ? _story->Localized_Title() : std::string());
  _bodyText->SetText(_story ? Beautify(_story->Localized_EncounterConclusion()) : std::string());

  // Without a story both the reward and the continuation stay null, which hides choices 1 and 2
  // and leaves the heal as the button that ends the popup.
  const GauntletStory::RewardEntry* reward = _story ? _story->ConclusionReward() : nullptr;
  if (reward) _choice1Lbl->SetText(Beautify(RewardName(*reward)));
  _choice1Btn->gameObject()->SetActive(reward != nullptr);

  _healTeamBtn->gameObject()->SetActive(true);
  _healTeamBtn->interactable = true;

  const GauntletStory::RewardEntry* next = _story ? _story->ConclusionContinuation() : nullptr;
  if (next) {
    _choice2Lbl->SetText(Beautify(Localizer::Get("Storyline_Popup_ContinueTo") + " " +
                                  EnumExtensions::Localize(next->AfterBattleNodeType)));
    // Locked until the reward and the heal are both dealt with; OnChoice1_Clicked or
    // OnHealTeam_Clicked unlocks it, whichever completes the pair.
    _choice2Btn->interactable = false;
  }
  _choice2Btn->gameObject()->SetActive(next != nullptr);

  const std::string heal = Localizer::Get("Storyline_Popup_Heal");
  // When the heal stands alone, pressing it also closes the popup, so its label gets the continue
  // text added.
  _healLbl->SetText(
      Beautify(reward || next ? Format(heal, AfterBattleHeal())
                              : Format(heal + " " + Localizer::Get("Storyline_Popup_AndContinue"), AfterBattleHeal())));

  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) {
    // Each call adds one, so running this method again just to refresh the texts would count the
    // same battle twice.
    run->SetCompletedShardBattles(run->CompletedShardBattles() + 1);
    // Each shard battle won, the final boss answers.
    if (UIGauntletDialogueManager* dialogue = UIGauntletDialogueManager::Instance())
      dialogue->CheckForVekorTauntDialogue();
  }
}

void UIStorylinePopup::OnChoice1_Clicked() {
  if (!Clickable(_choice1Btn) || _choice1Taken) return;
  Audio::PlayOneShot(CLICK_SOUND);
  _choice1Taken = true;
  if (_story)
    if (GauntletStory::RewardEntry* reward = const_cast<GauntletStory::RewardEntry*>(_story->ConclusionReward()))
      StoryRewards::ActivateEntry(*_story, *reward, true);
  if (!Shown(_choice2Btn)) {
    // Nothing to continue to: the reward ends the story (a heal not taken is given up).
    Close();
    return;
  }
  _choice1Btn->interactable = false;
  if (_healUsed) _choice2Btn->interactable = true;
}

void UIStorylinePopup::OnHealTeam_Clicked() {
  if (!Clickable(_healTeamBtn)) return;
  Audio::PlayOneShot(CLICK_SOUND);
  _healUsed = true;
  _healTeamBtn->interactable = false;
  // A reward that was never offered counts as done; otherwise the heal could not unlock choice 2
  // for a story that has only a continuation.
  const bool choice1Done = !Shown(_choice1Btn) || _choice1Taken;
  if (choice1Done) _choice2Btn->interactable = true;
  const int amount = AfterBattleHeal();
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    for (HeroVisual* hero : run->AllyHeroes()) {
      if (!hero) continue;
      // The revival comes before the heal so that the heal falls on a living hero: with the
      // fallback amount, 5 health plus 12.
      if (hero->IsDead()) hero->Revive(0.0f, hero->ID(), false, true, REVIVE_FLAT_HEALTH, true);
      hero->Heal(HealType::Refresh, amount, hero->ID(), true);
      if (bar && hero->heroAsset) bar->PFX_Heal(hero->heroAsset.get());
    }
  // Choice 2 was just unlocked if the reward is done, so it can fail this test only by being
  // hidden: nothing is left to press. With a reward still waiting the popup stays open.
  if (choice1Done && !Clickable(_choice2Btn)) Close();
}

void UIStorylinePopup::OnChoice2_Clicked() {
  if (!Clickable(_choice2Btn)) return;
  Audio::PlayOneShot(CLICK_SOUND);
  Close();
}

void UIStorylinePopup::Close() {
  // A second call returns here, so the node is used once per popup.
  if (_closed) return;
  _closed = true;
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    if (UIGauntletNode* node = run->CurrentMapNode()) node->UseNode();
  BasePopup::Close();
}

void UIStorylinePopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  using C = KeyboardShortcuts::Commands;
  if (cmd == C::Choice1 && Clickable(_healTeamBtn)) OnHealTeam_Clicked();
  else if (cmd == C::Choice2 && Clickable(_choice2Btn)) OnChoice2_Clicked();
}
