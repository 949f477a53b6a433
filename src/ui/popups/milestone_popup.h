#pragma once
// The chapter panel of the campaign map: when the run's threat clock enters a new act it tells the
// player which rarity the squad's starting ability cards have reached (Common from the Hard
// milestone on), that new world events (the act's shards) have appeared, and lists up to two newly
// active quests with their provinces.
//
// It is a screen of the run scene, not one of the queued popups: it shows whenever its object is
// activated (re-applying each hero's card power bonus for the run's milestone) and hides when its
// close button is pressed. The corruption manager announces it when act Two or act Three begins
// (the acts whose shards fall, once each, not again in a continued run); the panel then
// waits until the map is free (no popup on show or waiting, no battle) so that it does not stand
// over the shards' fall it announces. The run scene makes the one panel.

#include <memory>
#include <string>
#include <vector>

#include "campaign/run/run_screens_popups.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class GameManager_Gauntlet;
class QuestAsset;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
enum class Milestone : int;
enum class Province : int;

// The panel is what the corruption clock announces (RunChapterPanel); it registers itself as it
// is made.
class UIGauntletMilestonePopup : public engine::Component, public RunChapterPanel {
 public:
  // Over the map and the menu bar, under the popups (which never show with it).
  static constexpr int SORTING_ORDER = 190;

  // Builds the hidden panel, on a screen canvas of its own, under parent.
  static UIGauntletMilestonePopup* Create(engine::Transform* parent);
  // The panel of the live run scene, or null.
  static UIGauntletMilestonePopup* Instance() { return InstanceAs<UIGauntletMilestonePopup>(); }
  // Shows the panel for the chapter just begun once the map is free; the routine runs on host (a
  // component that stays active, such as the corruption manager).
  void Announce(engine::Component* host) override;

  // The upgrade line's rarity word (colour tags included) for a milestone: Rare, Epic, Legendary
  // for the first three, Common after them.
  static std::string RarityWord(Milestone m);
  // The chapter written in the title: the act the run is in, that is the number of the milestone
  // ahead of the current one, less one.
  static int Chapter(Milestone current);

  void InitEvent();
  void UpdateRarityText();
  void AddQuest(std::shared_ptr<QuestAsset> q, Province p);
  void ClearQuestList();
  void UpdateQuestText();
  void OnBtnClose_Click();

  engine::Image *_popupBG = nullptr, *_rarityIcon = nullptr, *_province1Icon = nullptr, *_province2Icon = nullptr;
  engine::Text *_titleText = nullptr, *_worldEventsText = nullptr, *_newQuest1Text = nullptr, *_newQuest2Text = nullptr,
               *_newCardRarityText = nullptr;
  engine::Button* _closeButton = nullptr;
  engine::GameObject* _window = nullptr;
  std::vector<std::shared_ptr<QuestAsset>> _activeQuests;
  std::vector<Province> _activeQuestProvinces;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  static engine::Routine ShowWhenMapIsFree(engine::Ref<UIGauntletMilestonePopup> panel);
  engine::Ref<GameManager_Gauntlet> _gm;
};
