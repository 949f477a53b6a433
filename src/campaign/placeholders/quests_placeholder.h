#pragma once
// The quests are not in the game yet. Until they are, the run and the loading scene ask these
// answers, which nothing installs: no quest exists, none is continued and a quest names no hero to
// defeat. This file goes when the quests are built and the run calls them directly.

#include <memory>
#include <string>

#include "foundation/boundary/boundary_answer.h"

class HeroAsset;
class QuestAsset;

struct QuestsPlaceholder {
  static inline BoundaryAnswer<void()> Clear{"Quests.Clear"};
  // Makes the quest collection's shared instance (the loading scene does, before a profile loads).
  static inline BoundaryAnswer<void()> MakeCollection{"Quests.MakeCollection"};
  // The id of the quest the JSON text holds; empty when it holds none.
  static inline BoundaryAnswer<std::string(const std::string& json)> QuestID{"Quests.QuestID"};
  static inline BoundaryAnswer<bool(const std::string& id)> QuestActive{"Quests.QuestActive"};
  // Rebuilds the quest from the text and continues it with no node.
  static inline BoundaryAnswer<void(const std::string& json)> ContinueQuest{"Quests.ContinueQuest"};
  // The hero a quest asks to defeat.
  static inline BoundaryAnswer<std::shared_ptr<HeroAsset>(QuestAsset* quest)> KillTarget{"Quests.KillTarget"};
};
