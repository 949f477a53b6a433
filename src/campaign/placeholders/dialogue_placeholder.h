#pragma once
// The battle dialogues are not in the game yet. Until they are, the run hands its checks to these
// answers, which nothing installs: no dialogue opens. This file goes when the dialogues are built
// and the run calls them directly.

#include <string>

#include "foundation/boundary/boundary_answer.h"

class HeroAsset;

struct DialoguePlaceholder {
  // The dialogue checks at the start of a battle: the final boss's, or a common battle's.
  static inline BoundaryAnswer<void()> CheckForVekorBattle{"Dialogue.CheckForVekorBattle"};
  static inline BoundaryAnswer<void()> CheckForBattle{"Dialogue.CheckForBattle"};
  // The quartermaster's line on the battle popup: the coming battle has a hazard or a mutation.
  enum class QMTip : int { Hazard = 0, Mutation = 1 };
  static inline BoundaryAnswer<void(QMTip tip)> ShowQMDialog{"Dialogue.ShowQMDialog"};
  // A two-line exchange in a battle between a party hero and an enemy (either may be none: a
  // random one of its side speaks), with custom texts or, empty, the speakers' own battle lines.
  static inline BoundaryAnswer<void(HeroAsset* talkingHero, HeroAsset* talkingEnemy, const std::string& heroText,
                                    const std::string& enemyText)>
      CreateBattleDialogue{"Dialogue.CreateBattleDialogue"};
};
