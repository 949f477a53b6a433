#include "battle/preview_hero_card_damage.h"

std::function<void(HeroVisual*, BoardSlot*, CardLogic*)> PreviewHeroCardDamageLinks::RemovePreview;

void PreviewHeroCardDamageLinks::Reset() { RemovePreview = nullptr; }

void PreviewHeroCardDamage::ClearHero() {}
void PreviewHeroCardDamage::Start() {}
