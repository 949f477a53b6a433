#pragma once
// The run's quest catalogue and bookkeeping: a copy of every authored quest of the "Quest
// Collection" content (a CollectionAsset whose starters are QuestAssets), the quests active now
// and the quests used in this run, and the picks that hand out run copies by pick-up kind. One
// shared instance made on first use (the loading scene makes it before a profile loads) and
// dropped by ClearAll at the end of a run, so the next run starts with fresh lists.
//
// Console commands: "quest.list", "quest.start <name>", "quest.details <name>".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/quests/quest_asset.h"

class QuestCollection {
 public:
  static constexpr const char* ASSET_PATH = "Quest Collection";

  // The shared instance, made (templates loaded, console commands registered) when first asked.
  static QuestCollection& Instance();
  // The shared instance when it has been made, else null (never makes one).
  static QuestCollection* Existing();

  std::vector<std::shared_ptr<QuestAsset>> ActiveQuests() const { return _activeQuests; }
  std::vector<std::shared_ptr<QuestAsset>> UsedQuests() const { return _usedQuests; }
  const std::vector<std::shared_ptr<QuestAsset>>& Templates() const { return _quests; }
  // The active copy with that id, or null.
  std::shared_ptr<QuestAsset> ActiveWithID(const std::string& id) const;

  void AddToActive(std::shared_ptr<QuestAsset> q);
  void RemoveActive(const QuestAsset* quest);

  std::shared_ptr<QuestAsset> FromID(const std::string& id) const;
  std::shared_ptr<QuestAsset> FromName(const std::string& name) const;
  std::vector<std::shared_ptr<QuestAsset>> FindAll(const std::function<bool(const QuestAsset&)>& predicate) const;
  // A run copy with the same asset name; null (the error logged) for none.
  std::shared_ptr<QuestAsset> Instantiate(const std::shared_ptr<QuestAsset>& q) const;

  // A copy of a random Random-pick-up quest whose template this run has not used; null when none is left.
  std::shared_ptr<QuestAsset> Random_Normal() const;
  // The capital board's offer: the province's landmark quest first (none outside Uzir, Everia and
  // Vaviru), then count - 1 different quests of the province's capital and the random-capital pool.
  std::vector<std::shared_ptr<QuestAsset>> Random_Capital_NoRepeat(Province current, int count) const;
  // A copy of the first WorldEvent_Boss quest; null (the error logged) when there is none.
  std::shared_ptr<QuestAsset> Get_WorldEvent_Boss() const;
  // A copy of a random WorldEvent_Normal quest; null when there is none.
  std::shared_ptr<QuestAsset> Random_WorldEvent() const;
  // A copy of the first WorldEvent_Normal quest of that type; null (the error logged) when none.
  std::shared_ptr<QuestAsset> WorldEventOfType(QuestType type) const;
  // The hero quest for the province, preferring heroes still locked; the template itself.
  std::shared_ptr<QuestAsset> GetHeroQuest(Province province) const;

  // Ends the run's quests: every active and then every used quest is abandoned, and the shared
  // instance goes.
  static void ClearAll();

  // Takes its console commands off: they call into this instance.
  ~QuestCollection();
  QuestCollection(const QuestCollection&) = delete;
  QuestCollection& operator=(const QuestCollection&) = delete;

 private:
  QuestCollection();
  void RegisterCommands();

  std::vector<std::shared_ptr<QuestAsset>> _quests, _activeQuests, _usedQuests;
};
