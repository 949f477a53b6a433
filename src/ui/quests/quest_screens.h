#pragma once
// The quest screens of the world map: the quest log (opened from the menu bar's quest button) with
// its overview of the active quests, one quest's details with its rewards and the Claim button;
// the quest line the overview lists; the reward tile the log and the quest lines show; and a
// capital's quest board, which offers three quests in its town.
//
// The screens only read quests and follow the quest events; the changes they make are Claim, which
// completes the quest shown (QuestAsset::Complete, which queues its reward popup), and the board's
// take, which begins the quest taken.
//
// World-event quests (the shard battles) are fought, not tracked: the log never lists them. A
// province-boss quest counts as a kill quest once begun and is listed.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/quests/quest_asset.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class EventQuestFinished;
class EventQuestStarted;
class EventQuestUpdated;
class HeroAsset;
class UIGauntletVillagePopup;
class UIQuestLog;
namespace engine {
class Button;
class Image;
class Text;
class Toggle;
class Transform;
}  // namespace engine

// What the quest screens show of a quest's province: its localized name (empty for none) and a
// coloured picture for each of Vaviru, the Scorched Lands and Uzir, of which only the quest's shows
// (another province leaves the pictures as they were).
namespace quest_display {
std::string ProvinceName(const QuestAsset& q);
void MakeProvinceImages(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size,
                        engine::Image** vaviru, engine::Image** scorched, engine::Image** uzir);
void ShowProvinceImage(::Province p, engine::Image* vaviru, engine::Image* scorched, engine::Image* uzir);
}  // namespace quest_display

// One reward tile: a picture of the reward's kind and a short label.
class UIQuestReward : public engine::Component {
 public:
  static constexpr float WIDTH = 200, HEIGHT = 56;
  static UIQuestReward* Create(engine::Transform* parent, const std::string& name);

  engine::Text* _label = nullptr;
  engine::Image* _image = nullptr;

  void Load(const QuestAsset::RewardEntry& entry);
  // A wanted hero: its portrait and name.
  void Load(const HeroAsset& hero);
  // The picture shown: a reward kind's icon name ("QuestReward_Gold", ...) or the hero's portrait.
  const std::string& Picture() const { return _picture; }

 private:
  void Show(const std::string& picture);
  std::string _picture;
};

// The first reward that is not a link to a follow-up quest: a Quest reward that names a quest
// stands for that quest's first reward, followed as far as the links go (a loop stops where it
// closes).
QuestAsset::RewardEntry GetQuestReward(const QuestAsset::RewardEntry& reward);

// One line of the quest log: the quest's name (marked when it can be claimed), its province, its
// objective, its first real reward and its progress. A click shows the quest in its log.
class UIQuestEntry : public engine::Component {
 public:
  static constexpr float WIDTH = 820, HEIGHT = 92;
  static UIQuestEntry* Create(engine::Transform* parent, const std::string& name);

  engine::Ref<UIQuestLog> QuestLog;
  engine::Text *_titleLbl = nullptr, *_provinceLbl = nullptr, *_questLbl = nullptr, *_progressText = nullptr;
  UIQuestReward* _reward = nullptr;
  engine::GameObject* _progressGroup = nullptr;
  // The bar's frame, hidden once the goal is reached.
  engine::GameObject* _progressHolder = nullptr;
  engine::Image* _progressBar = nullptr;
  engine::Image *_vaviruImage = nullptr, *_scorchedImage = nullptr, *_uzirImage = nullptr;

  // Ignored for none.
  void LoadQuest(std::shared_ptr<QuestAsset> quest);
  // The bar and text from the quest's count: hidden for a random-location quest; full, its frame
  // hidden and "Achievement_Completed" once the count reaches the goal (a goal of 0 included),
  // else "{kills} / {goal}".
  void UpdateProgress();
  void OnQuestShow_Click();
  const std::shared_ptr<QuestAsset>& Quest() const { return _quest; }

 private:
  std::shared_ptr<QuestAsset> _quest;
};

// The quest log window: the overview lists the active quests (a line per quest, kept as quests
// start and finish); a line's click shows the details: title, what is done and what is left, the
// rewards (and the wanted hero of a kill quest), and Claim for a quest that can be claimed (not
// during a battle). While it is open the map does not scroll and the board takes no input.
class UIQuestLog : public engine::Component {
 public:
  // Builds the hidden log (its own canvas, over the map and the menu bar) under parent.
  static UIQuestLog* Create(engine::Transform* parent);

  engine::GameObject *_window = nullptr, *_questOverviewWindow = nullptr, *_questDetailsWindow = nullptr;
  engine::Button* _backButton = nullptr;
  engine::Button* _closeButton = nullptr;
  engine::Transform* _questListRoot = nullptr;
  UIQuestEntry* _questEntryDetails = nullptr;
  engine::GameObject* _detailedRewardsGroup = nullptr;
  engine::Text *_title = nullptr, *_body = nullptr, *_emptyLbl = nullptr;
  engine::Button* _claimBtn = nullptr;
  std::shared_ptr<QuestAsset> _currentQuest;

  void Show();
  void UpdateDisplay(std::shared_ptr<QuestAsset> quest);
  void AddQuest(std::shared_ptr<QuestAsset> quest);
  void LoadRewards(const std::shared_ptr<QuestAsset>& quest);
  void OnBack_Clicked();
  void OnClose_Clicked();
  void OnClaimBtn_Clicked();

  bool Shown() const { return _window && _window->activeSelf(); }
  // The quest lines listed now, top to bottom.
  std::vector<UIQuestEntry*> Lines() const;
  std::vector<UIQuestReward*> RewardTiles() const;
  // The details' body for a quest (title and body as the details show them).
  static std::string TitleFor(const QuestAsset& quest);
  static std::string BodyFor(QuestAsset& quest);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnQuestStarted(void* sender, EventQuestStarted& e);
  void OnQuestFinished(void* sender, EventQuestFinished& e);
  void OnQuestUpdated(void* sender, EventQuestUpdated& e);
  void LayOutLines();
  void ListActiveQuests();
  EventSubscription<EventQuestStarted> _onQuestStarted;
  EventSubscription<EventQuestFinished> _onQuestFinished;
  EventSubscription<EventQuestUpdated> _onQuestUpdated;
};

// The map's quest tracker: a line per active quest (not the shard battles'), its name with the
// count of a kill quest; an abandoned quest's line reads "FAILED" and stays, a completed quest's
// goes. When a quest becomes claimable the notification icon shows and shakes; the next update of
// a quest that is not claimable hides it, and so does opening the log.
class UIQuestTracker : public engine::Component {
 public:
  static UIQuestTracker* Create(engine::Transform* parent, engine::GameObject* notifyIcon);

  engine::Transform* _listRoot = nullptr;
  engine::GameObject* _notifyIcon = nullptr;

  void AddEntry(std::shared_ptr<QuestAsset> quest);
  void OnShow_Clicked();
  // The line's text of a tracked quest, or null for one not tracked.
  engine::Text* LineOf(const QuestAsset* quest) const;
  bool NotifyShown() const { return _notifyIcon && _notifyIcon->activeSelf(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnQuestStarted(void* sender, EventQuestStarted& e);
  void OnQuestFinished(void* sender, EventQuestFinished& e);
  void OnQuestUpdate(void* sender, EventQuestUpdated& e);
  void LayOut();
  struct Entry {
    std::shared_ptr<QuestAsset> quest;
    engine::Ref<engine::Text> label;
  };
  std::vector<Entry> _entries;
  EventSubscription<EventQuestStarted> _onQuestStarted;
  EventSubscription<EventQuestFinished> _onQuestFinished;
  EventSubscription<EventQuestUpdated> _onQuestUpdate;
};

// A selectable quest line: the quest's name, marked once it can be claimed; a shard quest's name
// reads in gold as a shard.
class UIQuest : public engine::Component {
 public:
  static constexpr float WIDTH = 360, HEIGHT = 40;
  static UIQuest* Create(engine::Transform* parent, const std::string& name);

  engine::Text* _nameLbl = nullptr;
  engine::Toggle* Toggle = nullptr;
  void Load(std::shared_ptr<QuestAsset> quest);
  const std::shared_ptr<QuestAsset>& Story() const { return _quest; }
  // The line's text for a quest.
  static std::string NameFor(const QuestAsset& quest);

 private:
  std::shared_ptr<QuestAsset> _quest;
};

// A capital's quest board, a panel of the capital's town: three quests of the province's capital
// (its landmark quest first), drawn once when the board first shows. Taking one begins it, hides
// its offer for the board's lifetime and lowers the town's remaining quests; a board with no offer
// left says so and drops its badge.
class UIQuestBoard : public engine::Component {
 public:
  static constexpr int OFFERS = 3;
  static constexpr float WIDTH = 1000, HEIGHT = 400;
  // The hidden board over the town's pages, for that town.
  static UIQuestBoard* Create(engine::Transform* parent, UIGauntletVillagePopup* town);

  engine::Text* _bodyLbl = nullptr;
  // The town's mark that quests are on offer (the board's button shows it).
  engine::GameObject* _badge = nullptr;
  engine::Ref<UIGauntletVillagePopup> ConnectedCapital;
  struct Offer {
    engine::GameObject* holder = nullptr;
    engine::Button* button = nullptr;
    engine::Text *btnLbl = nullptr, *descLbl = nullptr;
    std::shared_ptr<QuestAsset> quest;
  };
  std::array<Offer, OFFERS> _offers;

  void Quest1Btn_Clicked() { Take(0); }
  void Quest2Btn_Clicked() { Take(1); }
  void Quest3Btn_Clicked() { Take(2); }
  void OnClose_Clicked();
  bool Shown() const { return gameObject()->activeSelf(); }

 protected:
  // The town's page under the board hides while the board is open.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Draw();
  void Take(int index);
  // The no-quests line and the badge, from the offers still shown.
  void RefreshEmpty();
  bool _drawn = false;
  // The town's page the board covers (its index), or -1.
  int _coveredPage = -1;
};
