#pragma once
// The battle hero or the minion a character is, or null: what dynamic_cast answers, asked once
// per class of character (CharacterAs), so rules may ask it of every character they touch.

class HeroVisual;
class ICharacter;
class Minion;

HeroVisual* AsHero(ICharacter* c);
const HeroVisual* AsHero(const ICharacter* c);
Minion* AsMinion(ICharacter* c);
const Minion* AsMinion(const ICharacter* c);
