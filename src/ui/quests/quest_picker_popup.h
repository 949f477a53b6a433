#pragma once
// The quest picker: a new run's first popup on the world map offers three starting quests, the
// first from the province the squad starts in, the other two each from a province drawn at random.
// Each offer can be rerolled once (its button goes out before the new draw); Continue begins all
// three, in offer order, and closes the picker. A province's quests come from a no-repeat source
// shared by the offers and the rerolls, so a quest drawn (kept or rerolled away) returns only once
// all of that province's quests have been drawn.
//
// The pool is the quest collection's starting quests (pick-up Starting), split by the province
// each starts in (Vaviru, the Scorched Lands, Uzir; others are left out). An offer from a province
// with no starting quest stays empty and begins nothing.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/content/random_no_repeat.h"
#include "ui/popups/popup_queue.h"

class QuestAsset;
class UIQuestReward;

class UIQuestPickerPopup : public BasePopup {
 public:
  static constexpr int OFFERS = 3;
  static UIQuestPickerPopup* Build(engine::Transform* parent, const std::string& name);
  // The collection's starting quests: the picker's pool.
  static std::vector<std::shared_ptr<QuestAsset>> StartingQuests();

  std::vector<std::shared_ptr<QuestAsset>> _quests;
  std::vector<std::shared_ptr<QuestAsset>> _questsVaviru, _questsScorchedLands, _questsUzir;
  std::optional<RandomNoRepeat> _rngVaviru, _rngScorchedLands, _rngUzir;
  // The offers: copies of pool quests (none for an offer with nothing to draw).
  std::array<std::shared_ptr<QuestAsset>, OFFERS> _pickedQuests;

  std::array<engine::Button*, OFFERS> _rerollBtns{};
  std::array<engine::Text*, OFFERS> _titleLbls{}, _provinceLbls{}, _questLbls{};
  std::array<UIQuestReward*, OFFERS> _rewards{};
  std::array<engine::Image*, OFFERS> _vaviruImages{}, _scorchedImages{}, _uzirImages{};
  engine::Button* _continueBtn = nullptr;

  // Draws the offers from the pool, then shows the popup.
  void Show() override;
  void RerollBtn_One() { Reroll(0); }
  void RerollBtn_Two() { Reroll(1); }
  void RerollBtn_Three() { Reroll(2); }
  void RollQuest(int index);
  void LoadQuests();
  // Begins the offers once and closes.
  void OnContine_Clicked();
  // No shortcut acts in the picker.
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}

 private:
  void Reroll(int index);
  // A copy of the next quest of the province's source; none for a province without one.
  std::shared_ptr<QuestAsset> Draw(::Province province);
  ::Province AnyProvince() const;
  bool _begun = false;
};
