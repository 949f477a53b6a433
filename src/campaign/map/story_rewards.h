#pragma once
// What a story's outcome gives when the player takes a choice: the success roll of the choice, and
// the granting of the outcome's reward entries in list order. Entries held for after the battle are
// not granted with their outcome: the storyline popup offers the first of them when the shard battle
// is won. An entry that names a node type to follow queues that node's popup for after the next
// battle.
//
// The kinds granted today: Gold; ShardEvent (the shard story's battle: its world-event quest
// begins and the squad's node becomes the shard battle carrying it, activated at once, so its
// battle follows the encounter); the cards: a pick of three abilities or artifacts in the
// encounter, the specific card the choice names (a copy), random artifacts or abilities rolled for
// the squad, and random abilities upgraded by the encounter. Any other kind is logged as not
// granted yet and gives nothing.
//
// An entry may name a reward script as well, run after its kind: MiracleMackReward (a copy of
// one of the squad's abilities, chosen in the encounter's card list) and MiracleMackArtifactReward
// (a copy of one of the backpack's passive artifacts). A name no script has is logged.

#include "foundation/assets/gauntlet_story.h"

namespace StoryRewards {

// The choice succeeds: a random number in [0, 1] below its chance clamped to [0, 1]. A custom roll
// script cannot be made (no roll classes are shipped): it is logged and the roll fails.
bool RollSuccess(const GauntletStory::Choice& choice);
// Grants every entry of the choice's success or failure outcome that is not held for after the
// battle, in list order.
void ActivateOutcome(GauntletStory& story, int choiceIndex, bool success);
// Grants one entry (its node type to follow first, then its kind).
void ActivateEntry(GauntletStory& story, GauntletStory::RewardEntry& entry, bool success);

}  // namespace StoryRewards
