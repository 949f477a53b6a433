#pragma once
// The end of a won shard battle: the story's title and conclusion, and three buttons that unlock in
// a fixed order. Choice 1 takes the story's reward held for after the battle (the first one of the
// chosen outcome that names no node); the heal revives the fallen heroes and heals the squad by the
// economy's after-shard-battle heal; choice 2 continues to the node the story leads to and becomes
// pressable only once the heal was used and choice 1 taken (or never offered). When nothing is left
// to press the popup closes itself. Closing uses up the squad's node. The run counts the shard
// battle as completed when the conclusion is shown.
//
// Keys: 1 takes the heal while it can be pressed (choice 1 has no key once the conclusion shows, as
// no story is selected then); 2 continues while choice 2 can be pressed.

#include <memory>
#include <string>

#include "ui/popups/popup_queue.h"

class GauntletStory;

class UIStorylinePopup : public BasePopup {
 public:
  engine::Text* _titleTopText = nullptr;
  engine::Text* _bodyText = nullptr;
  engine::Button* _choice1Btn = nullptr;
  engine::Text* _choice1Lbl = nullptr;
  engine::Button* _choice2Btn = nullptr;
  engine::Text* _choice2Lbl = nullptr;
  engine::Button* _healTeamBtn = nullptr;
  engine::Text* _healLbl = nullptr;

  // Makes the popup's panel under parent, hidden.
  static UIStorylinePopup* Build(engine::Transform* parent, const std::string& name);

  // Fills the popup from the story whose conclusion is due (the world events' Conclusion, else the
  // squad's node's shard story) and counts the completed shard battle.
  void StoryConculsion();
  void OnChoice1_Clicked();
  void OnHealTeam_Clicked();
  void OnChoice2_Clicked();
  // Marks the squad's node used, then closes.
  void Close() override;
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;

  const std::shared_ptr<GauntletStory>& Story() const { return _story; }
  bool HealUsed() const { return _healUsed; }
  bool Choice1Taken() const { return _choice1Taken; }

 private:
  bool Shown(engine::Button* b) const;
  bool Clickable(engine::Button* b) const;
  std::shared_ptr<GauntletStory> _story;
  bool _healUsed = false, _choice1Taken = false, _closed = false;
};
