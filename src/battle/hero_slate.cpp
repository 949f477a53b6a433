#include "battle/hero_slate.h"

#include "board/hero_visual.h"
#include "foundation/assets/hero_asset.h"

void HeroSlate::Awake() {
  if (gameObject()) _hero = gameObject()->GetComponent<HeroVisual>();
}

void HeroSlate::Load(const std::string& frameID) {
  _currentFrame.clear();
  std::string chosen = frameID;
  if (chosen.empty() && _hero) chosen = ChooseFrame(*_hero);
  _currentFrame = chosen;
  if (HeroSlateLinks::Show) HeroSlateLinks::Show(_hero, _currentFrame);
}

std::string HeroSlate::ChooseFrame(const HeroVisual& hero) {
  const HeroAsset* asset = hero.heroAsset.get();
  if (asset && asset->Type == HeroType::Hero)
    return HeroSlateLinks::ChosenFrame ? HeroSlateLinks::ChosenFrame(*asset) : std::string();
  if (hero.IsEllusive) return ELLUSIVE;
  if (hero.IsCorruptedHero) return CORRUPTED_HERO;
  if (hero.IsSuperEliteMonster || (asset && (asset->IsBoss || asset->HeroDifficulty == HeroDifficulty::Boss)))
    return SUPER_ELITE_MONSTER;
  if (hero.IsEliteMonster) return ELITE_MONSTER;
  return HeroSlateLinks::DefaultFrame ? HeroSlateLinks::DefaultFrame() : std::string();
}
