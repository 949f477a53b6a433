#pragma once
// What a story's outcome gives when the player takes a choice: the success roll of the choice, and
// the granting of the outcome's reward entries in list order. Entries held for after the battle are
// not granted with their outcome: the storyline popup offers the first of them when the shard battle
// is won. An entry that names a node type to follow queues that node's popup for after the next
// battle.
//
// The kinds granted: gold, rations, hearts, the heroes' health and health handicaps, the threat
// clock, essence, the boss's extra health, blessings and curses, the cards (a pick of three in the
// encounter, the card the choice names, rolled artifacts or abilities, random upgrades in the
// encounter, the card-upgrade picker), popups to follow (a town, a camp, a loot cache, a shrine of a
// school, a battle of an objective), the map (discovering every node of a kind, hazards, shards,
// corrupted battles, an alchemist), a quest begun, the story's own battle, the shard story's battle
// (its world-event quest begins and the squad's node becomes the shard battle carrying it) and the
// enemy mutations of the coming battle (on the enemy side's second hero). Random
// consumables are gained or lost. The pre-battle party damage kinds add to the run's flat or
// percent party damage, which no battle spends; the kinds that give nothing of their own give
// nothing.
//
// A choice may name a roll script (a success rule the chance cannot say: gold held, the battle's
// gold, a marksman in the squad, ...) and an entry a reward script, run after its kind: copies of
// the squad's cards chosen in the encounter's card list, battles the story stages (the encounter
// shows an outcome's text and Continue, the battle of the story's extra data loads and its popup
// follows), the same story told again, the wishing well's battle that starts at once. A name no
// script has is logged: the roll fails, the entry's kind is already granted.

#include "foundation/assets/gauntlet_story.h"

namespace StoryRewards {

// The choice succeeds: a random number in [0, 1] below its chance clamped to [0, 1], or what its
// roll script says (given the chance unclamped; a script may change the story's chances).
bool RollSuccess(GauntletStory& story, const GauntletStory::Choice& choice);
// Grants every entry of the choice's success or failure outcome that is not held for after the
// battle, in list order.
void ActivateOutcome(GauntletStory& story, int choiceIndex, bool success);
// The story a hero-quest node tells in the province: a copy of the first story of the hero-quest
// list ("Gauntlet/Stories/Hero Quest Stories") of that province with a choice whose success begins
// the province's hero quest (QuestCollection::GetHeroQuest); null when there is none, and the
// encounter then draws as on any event node.
std::shared_ptr<GauntletStory> HeroQuestStory(::Province province);
// Grants one entry (its node type to follow first, then its kind).
void ActivateEntry(GauntletStory& story, GauntletStory::RewardEntry& entry, bool success);

}  // namespace StoryRewards
