#pragma once
// A battle hero made by the hero-view builder, so its on-screen parts exist: the player's
// Paladin (id 600001, 40 health) beside the fixture's Knight and Ogre. Without a presentation
// registry the sprites are the placeholders of their field names.

#include <memory>
#include <string>

#include "battle/hero_deck.h"
#include "board/hero_visual.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "hero_rules_support.h"

namespace hero_rules_test {

class HeroViewTest : public HeroRulesTest {
 protected:
  // A built hero with its deck, loaded and through its first frames.
  HeroVisual* BuildHero(const std::string& name, Player* side, int maxHealth,
                        std::shared_ptr<CardAsset> ultimate = nullptr) {
    HeroVisual* hero = BuildHeroView(nullptr, name);
    auto asset = Asset(name, side == local ? HeroType::Hero : HeroType::Monster, maxHealth);
    if (ultimate) asset->UltimateCard.Set(ultimate);
    hero->heroAsset = asset;
    hero->SetOwner(side);
    hero->heroDeck = engine::GameObject::Create(name + " Deck")->AddComponent<HeroDeck>();
    hero->heroDeck->_owner = hero;
    hero->LoadHeroInfoFromAsset(true, false);
    Frames(8);  // the fury bar is set up over several frames
    return hero;
  }

  static std::shared_ptr<CardAsset> Ultimate(int cost) {
    auto a = std::make_shared<CardAsset>();
    a->name = "Ultimate";
    a->ID = "card-ultimate";
    a->UltimateCost = cost;
    return a;
  }

  static bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
};

}  // namespace hero_rules_test
