#pragma once
// The battle's answers to the card texts (CardTextBattle): which hero holds a card, and what the
// hero's bonuses make of the card's printed amounts. The battle manager installs them while it
// lives.

#include <memory>
#include <optional>

#include "foundation/presentation/global_settings.h"

class CardAsset;
class HeroVisual;
class Player;

class LinkRestorer;

namespace card_text_numbers {

// Installs the answers below into CardTextBattle; the restorer puts back what they held.
void Install(LinkRestorer& links);

HeroVisual* AbilityHero(Player* owner, const std::shared_ptr<CardAsset>& card);
HeroVisual* MinionHero(Player* owner, const std::shared_ptr<CardAsset>& card);
int Value(CardTextBattle::Number number, int base, ComboType school, HeroVisual* hero, const CardAsset* card);
CardTextBattle::Bonus BonusOf(CardTextBattle::Number number, ComboType school, HeroVisual* hero, const CardAsset* card);
std::optional<CardTextBattle::MinionNumber> Minion(const CardAsset& card, HeroVisual* hero, bool health);

}  // namespace card_text_numbers
