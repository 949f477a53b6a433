// Hero passives carried through the first battle on the shipped content: the game gives each hero
// of the party the passive of its class for the battle; besides, each local hero carries the
// class passives and the kill and combo passives (the test starts them when the match starts);
// the player's own casts and kills, and the combos raised on the heroes, set them off.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "battle/card_logic.h"
#include "battle/class_passives.h"
#include "battle/hero_combos.h"
#include "battle/hero_status.h"
#include "campaign/first_battle_support.h"
#include "commands/board_commands.h"
#include "commands/drag_on_target.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_heroes.h"
#include "status/base_status_effect.h"
#include "support/checkout_paths.h"

namespace hero_passives_battle_test {
namespace {

// The monsters' sting: a hit, then a combo opened on its target.
constexpr const char* STALKER_STING_ID = "7d1c2a40-5b9e-4e61-9a43-0c8f6e2b1a22";

class HeroPassivesBattleTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }

  // One set of passives for one local hero.
  struct Carried {
    ClassPassiveMercenary mercenary;
    ClassPassiveAssasin assassin;
    ClassPassiveMarksman marksman;
    ClassPassiveMage mage;
    SoulScavengerPassive scavenger;
    ToxicMiasmaPassive miasma;
    LivingFlamePassive flame;
    VodooAuraPassive voodoo;
    std::vector<IHeroPassive*> All() {
      return {&mercenary, &assassin, &marksman, &mage, &scavenger, &miasma, &flame, &voodoo};
    }
  };
};

TEST_F(HeroPassivesBattleTest, ThePassivesActOnTheBattlesOwnKillsCastsAndCombos) {
  std::map<HeroVisual*, std::unique_ptr<Carried>> carried;
  auto isCarrier = [&](const ICharacter* c) {
    for (auto& [hero, set] : carried)
      if (c == hero) return hero;
    return static_cast<HeroVisual*>(nullptr);
  };
  // Read after the passives in each raise: they subscribe when the match starts, after these.
  int goldBeforeKill = 0;
  struct Kill {
    int gold;
    bool powered;
  };
  std::vector<Kill> kills;
  std::map<HeroVisual*, int> lastCost;
  std::map<HeroVisual*, bool> mageFlag;
  std::map<HeroVisual*, bool> blow, healedAfterBlow;
  EventHeroDied::Handler beforeKill{[&](void*, EventHeroDied&) { goldBeforeKill = run()->BattleGold; }};
  EventHeroDied::Subcribe(beforeKill);
  EventHeroDied::Handler afterKill{[&](void*, EventHeroDied& e) {
    for (auto& [hero, set] : carried)
      if (e.KilledByID == hero->ID())
        kills.push_back({run()->BattleGold - goldBeforeKill, BaseStatusEffect::HasEffect(EffectID::Power, hero->ID())});
  }};
  EventCardPlayed::Handler afterPlay{[&](void*, EventCardPlayed& e) {
    if (HeroVisual* hero = isCarrier(e.Caster); hero && e.Card) lastCost[hero] = e.Card->CurrentAPCost();
  }};
  EventCardStartDrag::Handler afterDrag{[&](void*, EventCardStartDrag& e) {
    for (auto& [hero, set] : carried)
      mageFlag[hero] = e.Card && e.Card->Owner() == hero && hero->Energy() >= hero->MaxEnergy();
  }};
  EventDeathBlow::Handler onBlow{[&](void*, EventDeathBlow& e) {
    if (HeroVisual* hero = isCarrier(e.KilledBy)) blow[hero] = true;
  }};
  EventHealed::Handler onHealed{[&](void*, EventHealed& e) {
    if (HeroVisual* hero = isCarrier(e.Target); hero && blow[hero] && e.SourceID == hero->ID() && e.Amount > 0)
      healedAfterBlow[hero] = true;
  }};
  EventMatchStarted::Handler start{[&](void*, EventMatchStarted&) {
    for (HeroVisual* hero : scene.local.hero) {
      if (!hero || !hero->heroAsset) continue;
      auto set = std::make_unique<Carried>();
      for (IHeroPassive* p : set->All()) {
        p->Start(hero);
        p->Start(hero);  // a second start changes nothing
      }
      // Wounded, so the scavenger's heal shows.
      hero->DamageHealthDirectly(8, 0, ComboType::None);
      carried[hero] = std::move(set);
    }
    EventHeroDied::Subcribe(afterKill);
    EventCardPlayed::Subcribe(afterPlay);
    EventCardStartDrag::Subcribe(afterDrag);
    EventDeathBlow::Subcribe(onBlow);
    EventHealed::Subcribe(onHealed);
  }};
  EventMatchStarted::Subcribe(start);

  scene = BuildFirstBattle();
  for (int i = 0; i < 60 * 60 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  ASSERT_FALSE(carried.empty());

  // The game's own: from the battle's start the seer, a mage, carries the mage's class passive;
  // the warden (a tank) and the cleric (a support) have none by their class, and no hero or
  // ordinary monster is said to miss a passive. Each hero carries the passive its asset's
  // passive card names, and every monster has a holder too.
  const std::map<std::string, HeroPassive::PassiveID> byContent = {{"Warden", HeroPassive::PassiveID::IndomitableWill},
                                                                   {"Cleric", HeroPassive::PassiveID::VozivusBlessing},
                                                                   {"Seer", HeroPassive::PassiveID::SanseasBlessing}};
  std::vector<std::pair<HeroVisual*, IHeroPassive*>> given;
  for (HeroVisual* hero : scene.local.hero) {
    auto* holder = hero ? hero->GetComponent<HeroPassive>() : nullptr;
    ASSERT_TRUE(holder && hero->heroAsset);
    const bool mage = hero->heroAsset->Class == HeroClass::Mage;
    ASSERT_EQ(holder->ClassPassive() != nullptr, mage) << hero->Name();
    ASSERT_TRUE(byContent.count(hero->heroAsset->name)) << hero->heroAsset->name;
    ASSERT_TRUE(holder->Passive()) << hero->Name();
    EXPECT_EQ(holder->Passive()->ID(), byContent.at(hero->heroAsset->name));
    given.emplace_back(hero, holder->Passive());
    if (!mage) continue;
    EXPECT_EQ(holder->ClassPassive()->ID(), HeroPassive::PassiveID::ClassPassiveMage);
    given.emplace_back(hero, holder->ClassPassive());
  }
  for (auto& [hero, passive] : given) {
    EXPECT_TRUE(passive->Activated()) << hero->Name();
    EXPECT_EQ(passive->Owner(), hero);
  }
  EXPECT_EQ(given.size(), 4u) << "three heroes' passives and the one mage's class passive";
  for (HeroVisual* hero : scene.enemy.hero)
    if (hero && hero->heroAsset) {
      EXPECT_TRUE(hero->GetComponent<HeroPassive>()) << hero->Name();
    }
  EXPECT_EQ(Logged(engine::LogType::Warning, "Passive for"), 0);

  // A combo an enemy opens on a local hero, with the shipped sting of the monsters (its second
  // effect hands the hero a combo point): toxic miasma gives the hero power, living flame burns the
  // enemy, voodoo aura hexes it; a combo from the player's own side sets off none of them.
  HeroVisual* owner = carried.begin()->first;
  HeroVisual* enemy = nullptr;
  for (HeroVisual* h : scene.enemy.hero)
    if (h && h->heroAsset && h->Health() > 0) enemy = h;
  ASSERT_TRUE(enemy);
  HeroVisual* ally = scene.local.hero[1] != owner ? scene.local.hero[1] : scene.local.hero[0];
  const int powerBefore = BaseStatusEffect::GetStackCount(EffectID::Power, owner->ID());
  ASSERT_TRUE(owner->Combo());
  owner->Combo()->Add(ComboType::Nature, ally, nullptr, 1, ComboDuration::Normal, false);
  auto sting = CardLogic::Create(STALKER_STING_ID, enemy->Owner(), enemy, -1);
  ASSERT_TRUE(sting);
  sting->ActivateEffect2(enemy, owner, false);
  Frames(20);
  EXPECT_GT(BaseStatusEffect::GetStackCount(EffectID::Power, owner->ID()), powerBefore) << "toxic miasma";
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Burn, enemy->ID())) << "living flame";
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Hex, enemy->ID())) << "voodoo aura";
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Burn, ally->ID()));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Hex, ally->ID()));

  // A swap of two local heroes: way of the thunder shields the mover with its one card, shared
  // blessing heals the ally that took the owner's place a quarter second later.
  WayOfTheThunderPassive thunder;
  SharingIsCaringPassive sharing;
  thunder.Start(owner);
  sharing.Start(owner);
  const int shieldBefore = owner->Shield();
  ally->DamageHealthDirectly(10, 0, ComboType::None);
  const int allyHealth = ally->Health();
  std::make_shared<TeleportCommand>(ally->ID(), owner->ID(), nullptr)->AddToQueue();
  Frames(60);
  EXPECT_GT(owner->Shield(), shieldBefore) << "way of the thunder";
  EXPECT_GT(ally->Health(), allyHealth) << "shared blessing";
  CardLogic* thunderCard = thunder.Card();
  ASSERT_TRUE(thunderCard);
  std::make_shared<TeleportCommand>(ally->ID(), owner->ID(), nullptr)->AddToQueue();
  Frames(60);
  EXPECT_EQ(thunder.Card(), thunderCard) << "the same card on every move";
  thunder.End();
  sharing.End();

  ASSERT_TRUE(PlayBattle(true)) << "no end after " << first_battle_support::BATTLE_LIMIT_SECS << " s";

  // Mercenary: 30 for an enemy hero a carrier knocks out (other rules of the kill may add their
  // own gold); Assassin: power for the killer.
  ASSERT_FALSE(kills.empty()) << "no local hero landed a kill";
  EXPECT_GE(kills.front().gold, ClassPassiveMercenary::HERO_GOLD);
  for (const Kill& k : kills) EXPECT_TRUE(k.powered);
  // Soul scavenger: its shipped card heals a hero that landed a killing blow (the last blow ends
  // the battle before its heal can come).
  ASSERT_FALSE(blow.empty());
  bool healed = false;
  for (auto& [hero, was] : healedAfterBlow) healed = healed || was;
  EXPECT_TRUE(healed);
  // Marksman: the cost in force of the carrier's last card; Mage: the flag of the last drag.
  ASSERT_FALSE(lastCost.empty());
  for (auto& [hero, set] : carried) {
    if (lastCost.count(hero)) {
      EXPECT_EQ(set->marksman.LastAPCost(), lastCost[hero]);
    }
    if (mageFlag.count(hero)) {
      EXPECT_EQ(hero->Effects()->ApplyMageExtraDamage, mageFlag[hero]);
    }
  }

  for (auto& [hero, passive] : given) EXPECT_FALSE(passive->Activated()) << "the battle's end ends it";

  for (auto& [hero, set] : carried)
    for (IHeroPassive* p : set->All()) {
      p->End();
      EXPECT_FALSE(p->Activated());
    }
  EventHealed::Unsubcribe(onHealed);
  EventDeathBlow::Unsubcribe(onBlow);
  EventMatchStarted::Unsubcribe(start);
  EventCardStartDrag::Unsubcribe(afterDrag);
  EventCardPlayed::Unsubcribe(afterPlay);
  EventHeroDied::Unsubcribe(afterKill);
  EventHeroDied::Unsubcribe(beforeKill);
}

// The passives whose cards carry their effect: each, started on a hero of the party in the shipped
// first battle and set off the way its rule says, plays its shipped card with the card's effect
// and logs no error (a payload card naming no effect is said as "has no effect in slot 1").
class PayloadPassivesTest : public first_battle_support::ShippedFirstBattleFixture {};

TEST_F(PayloadPassivesTest, EachPassiveCardLandsItsEffect) {
  HeroVisual* owner = scene.local.hero[0];
  HeroVisual* ally = scene.local.hero[1];
  HeroVisual* enemy = nullptr;
  for (HeroVisual* h : scene.enemy.hero)
    if (h && h->heroAsset && h->Health() > 0) enemy = h;
  ASSERT_TRUE(owner && ally && enemy);

  // A card the owner plays at the enemy: plating armours the owner, the shell wards it, the rend
  // bleeds the enemy.
  MecharmorPassive plating;
  RunicShellPassive shell;
  BearzerkerPassive rend;
  for (IHeroPassive* p : std::vector<IHeroPassive*>{&plating, &shell, &rend}) p->Start(owner);
  const int armorBefore = owner->Armor();
  auto played = CardLogic::Create(MecharmorPassive::CARD_ID, owner->Owner(), owner, -1);
  ASSERT_TRUE(played);
  EventCardPlayed::Trigger(this, EventCardPlayed(played.get(), owner, enemy, false));
  Frames(30);
  EXPECT_GT(owner->Armor(), armorBefore) << "Mecharmor Plating";
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Ward, owner->ID())) << "Runic Shell";
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Bleed, enemy->ID())) << "Bearzerker Rend";
  for (IHeroPassive* p : std::vector<IHeroPassive*>{&plating, &shell, &rend}) p->End();

  // A combo an enemy opens on the owner: frozen armour slows the enemy, supercharge shocks it.
  FrozenArmorPassive frozen;
  SuperchargedPassive supercharged;
  frozen.Start(owner);
  supercharged.Start(owner);
  EventComboOpened::Trigger(this, EventComboOpened(owner, enemy, ComboType::Arcana));
  Frames(30);
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Slowed, enemy->ID())) << "Frozen Armor";
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Shock, enemy->ID())) << "Supercharge";
  frozen.End();
  supercharged.End();

  // A swap with an ally: the crafted gift armours the ally that took the owner's place.
  MasterCrafterPassive crafter;
  crafter.Start(owner);
  const int allyArmor = ally->Armor();
  std::make_shared<TeleportCommand>(ally->ID(), owner->ID(), nullptr)->AddToQueue();
  Frames(60);
  EXPECT_GT(ally->Armor(), allyArmor) << "Crafted Gift";
  crafter.End();

  // Low health: the survival instinct gives Overgrowth once, and not again while it lasts.
  SurvivalistPassive survivalist;
  owner->DamageHealthDirectly(owner->Health() - owner->MaxHealth() * 3 / 10, 0, ComboType::None);
  survivalist.Start(owner);
  Frames(20);
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Overgrowth, owner->ID())) << "Survival Instinct";
  const int stacks = BaseStatusEffect::GetStackCount(EffectID::Overgrowth, owner->ID());
  Frames(40);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Overgrowth, owner->ID()), stacks);
  survivalist.End();

  EXPECT_EQ(NewErrors(), "");
}

}  // namespace
}  // namespace hero_passives_battle_test
