#pragma once
// Artifacts on the cards in the owner's hand (costs, cast timing, armour piercing, discards after
// casts), on the cards played (heals, statuses, health traded for cards, a copy of the turn's
// first card) and on the combos the owner lands (AP, cards, stealth, toughness, power, a summon).

class ArtifactScriptRegistry;

void RegisterArtifactPlayScripts(ArtifactScriptRegistry& registry);
