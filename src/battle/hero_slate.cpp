/*
 * Decides which frame ID a hero's portrait uses and remembers it. Awake finds the HeroVisual on
 * the same object, and Load then stores either the ID it is given or the one ChooseFrame picks.
 */
#include "battle/hero_slate.h"

#include "battle/battle_run_hooks.h"
#include "board/hero_visual.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/global_data_holder.h"

void HeroSlate::Awake() {
  if (gameObject()) _hero = gameObject()->GetComponent<HeroVisual>();
}

void HeroSlate::Load(const std::string& frameID) {
  _currentFrame.clear();
  std::string chosen = frameID;
  // With no ID given and no hero found by Awake, the stored frame stays empty.
  if (chosen.empty() && _hero) chosen = ChooseFrame(*_hero);
  _currentFrame = chosen;
  // The frame's object is made under the portrait here once the hero's view holds a slate.
}

std::string HeroSlate::ChooseFrame(const HeroVisual& hero) {
  const HeroAsset* asset = hero.heroAsset.get();
  // Tested first, so a hero-type asset never reaches the monster flags below.
  if (asset && asset->Type == HeroType::Hero) return BattleRunHooks::Current().ChosenSlate(*asset);
  if (hero.IsEllusive) return ELLUSIVE;
  if (hero.IsCorruptedHero) return CORRUPTED_HERO;
  if (hero.IsSuperEliteMonster || (asset && (asset->IsBoss || asset->HeroDifficulty == HeroDifficulty::Boss)))
    return SUPER_ELITE_MONSTER;
  if (hero.IsEliteMonster) return ELITE_MONSTER;
  GlobalDataHolder* registry = GlobalDataHolder::Instance();
  std::shared_ptr<HeroSlateSkinAsset> slate = registry ? registry->Get_SlateDefault() : nullptr;
  return slate ? slate->ID : std::string();
}
