/*
 * Hands each question to CharacterAs, with const overloads that keep a const character const. The
 * class headers are included here, so callers can do with forward declarations.
 */
#include "battle/character_casts.h"

#include "battle/minion.h"
#include "board/hero_visual.h"
#include "foundation/characters/character.h"

HeroVisual* AsHero(ICharacter* c) { return CharacterAs<HeroVisual>(c); }
const HeroVisual* AsHero(const ICharacter* c) { return CharacterAs<HeroVisual>(c); }
Minion* AsMinion(ICharacter* c) { return CharacterAs<Minion>(c); }
const Minion* AsMinion(const ICharacter* c) { return CharacterAs<Minion>(c); }
