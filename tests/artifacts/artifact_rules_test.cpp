// Artifacts changing the rules of a real battle: the fixture's squad against its monsters, built
// by the scene builder, with an artifact equipped on the first hero through its artifact holder
// (so the script is made by class name from the record, as at a battle's preparation).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_flag_scripts.h"
#include "artifacts/artifact_scripts_support.h"
#include "battle/battle_scene_support.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_status.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "commands/card_commands.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"

namespace {

using artifact_test::ScriptArtifact;

class ArtifactRulesTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
    gm()->IsPreGame = false;
    gm()->InBattle = true;
    wielder = scene.local.hero[0];
    foe = scene.enemy.hero[0];
  }
  void TearDown() override {
    Command::Clear();
    BattleSceneTest::TearDown();
  }

  void Equip(const std::shared_ptr<ArtifactAsset>& artifact) {
    wielder->GetComponent<HeroArtifacts>()->Activate(artifact);
  }
  void Unequip(const std::shared_ptr<ArtifactAsset>& artifact) {
    wielder->GetComponent<HeroArtifacts>()->Deactivate(artifact);
  }

  // What one queued hit of the wielder takes off the foe's health, landed on the next frame.
  int HealthLostToAHit(int amount) {
    const int before = foe->Health();
    std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, foe->ID(), wielder->ID(), amount, false,
                                        nullptr, false, false, false)
        ->AddToQueue();
    Frame();
    return before - foe->Health();
  }

  // Equips the artifact as an artifact card does: the card names it, its equip command starts the
  // hero's unlock sequence, which activates it from the hero's artifact list.
  void EquipByCard(const std::shared_ptr<ArtifactAsset>& artifact) {
    wielder->GetComponent<HeroArtifacts>()->List.push_back(artifact);
    auto asset = std::make_shared<CardAsset>();
    asset->name = artifact->name + " card";
    asset->ID = asset->name;
    asset->ArtifactCard.Set(artifact);
    cards.push_back(CardLogic::Create(asset, local(), wielder));
    std::make_shared<EquipArtifactCommand>(wielder->ID(), wielder->ID(), 0, 0, 0, cards.back().get())->AddToQueue();
    Frame();
  }

  HeroVisual* wielder = nullptr;
  HeroVisual* foe = nullptr;
  std::vector<std::shared_ptr<CardLogic>> cards;
};

// The volta blaster's flag makes the damage command pierce armour: the same hit on an armoured
// monster takes the full amount off its health while the artifact is equipped, and only what
// gets past the armour before and after.
TEST_F(ArtifactRulesTest, EquippedVoltaBlasterLetsTheHitPastTheFoesArmour) {
  auto blaster = ScriptArtifact("Artifact_VoltaBlaster");
  foe->SetArmor(4);
  EXPECT_EQ(HealthLostToAHit(6), 2);

  Equip(blaster);
  ASSERT_TRUE(wielder->Effects()->Has(HeroEffects::VoltaBlaster));
  foe->SetArmor(4);
  EXPECT_EQ(HealthLostToAHit(6), 6);

  Unequip(blaster);
  foe->SetArmor(4);
  EXPECT_EQ(HealthLostToAHit(6), 2);
}

// The razorblade makes every damage of its owner critical in the damage formula, previews
// included: a critical hit adds the owner's CritDamage share (1 = the amount again).
TEST_F(ArtifactRulesTest, EquippedRazorbladeMakesTheOwnersDamageCritical) {
  auto damage = [&](bool preview) {
    return Calculate::Damage(DamageSource::Direct, ComboType::None, 10, wielder, foe, nullptr, false, preview, true);
  };
  const int plain = damage(false);
  ASSERT_GT(plain, 0);
  auto blade = ScriptArtifact("Artifact_Razorblade");
  Equip(blade);
  EXPECT_EQ(damage(false), 2 * plain);
  EXPECT_EQ(damage(true), 2 * plain);
  Unequip(blade);
  EXPECT_EQ(damage(false), plain);
}

// The wizard's hood adds its bonus to the damage-over-time stacks its owner lays, and to no
// other kind; crowd control stays unscaled.
TEST_F(ArtifactRulesTest, EquippedWizardHoodAddsItsBonusToDamageOverTimeStacks) {
  const int dot = Calculate::EffectStacks(EffectTypeID::DoT, wielder, 3, 0, nullptr);
  const int buff = Calculate::EffectStacks(EffectTypeID::Buff, wielder, 3, 0, nullptr);
  Equip(ScriptArtifact("Artifact_WizardHood", {"2"}));
  EXPECT_EQ(Calculate::EffectStacks(EffectTypeID::DoT, wielder, 3, 0, nullptr), dot + 2);
  EXPECT_EQ(Calculate::EffectStacks(EffectTypeID::Buff, wielder, 3, 0, nullptr), buff);
  EXPECT_EQ(Calculate::EffectStacks(EffectTypeID::CC, wielder, 3, 0, nullptr), 3);
}

// The crusader's blade counts the enemy heroes whose pending cast is aimed at its owner, at every
// read: 0.2 for each, nothing for a cast aimed at another hero, and it reaches the damage percent.
TEST_F(ArtifactRulesTest, CrusadersBladeGrowsWithEveryEnemyCastAimedAtItsOwner) {
  ASSERT_EQ(scene.local.slots[0]->Character(), static_cast<ICharacter*>(wielder));
  const float before = Calculate::DamagePercent(DamageSource::Direct, ComboType::None, wielder, foe, nullptr, nullptr);
  Equip(ScriptArtifact("Artifact_CrusadersBlade", {"20"}));
  auto* blade = wielder->Effects()->Get<Artifact_CrusadersBlade>(HeroEffects::CrusadersBlade);
  ASSERT_NE(blade, nullptr);
  EXPECT_FLOAT_EQ(blade->BonusMeleeDamagePercent(), 0.0f);

  // An enemy hero starts a cast whose delay is bound to a slot of the local board.
  auto castAt = [&](HeroVisual* caster, BoardSlot* slot) {
    engine::GameObject* card = engine::GameObject::Create("Pending", caster->gameObject()->transform());
    card->AddComponent<CastDelay>()->SetTargetSlot(slot);
    caster->CastFromHero(card, true);
  };
  castAt(scene.enemy.hero[0], scene.local.slots[0]);
  EXPECT_FLOAT_EQ(blade->BonusMeleeDamagePercent(), 0.2f);
  castAt(scene.enemy.hero[1], scene.local.slots[1]);
  EXPECT_FLOAT_EQ(blade->BonusMeleeDamagePercent(), 0.2f) << "aimed at another hero";
  castAt(scene.enemy.hero[2], scene.local.slots[0]);
  EXPECT_FLOAT_EQ(blade->BonusMeleeDamagePercent(), 0.4f);
  // A card asset must be at hand for the formula to add it.
  EXPECT_FLOAT_EQ(Calculate::DamagePercent(DamageSource::Direct, ComboType::None, wielder, foe, nullptr, nullptr),
                  before);
  CardAsset melee;
  EXPECT_FLOAT_EQ(Calculate::DamagePercent(DamageSource::Direct, ComboType::None, wielder, foe, nullptr, &melee),
                  before + 0.4f);
  // Without an asset given, the card's own stands in.
  auto card = CardLogic::Create(std::make_shared<CardAsset>(), scene.local.player, wielder);
  ASSERT_TRUE(card);
  EXPECT_FLOAT_EQ(Calculate::DamagePercent(DamageSource::Direct, ComboType::None, wielder, foe, card.get(), nullptr),
                  before + 0.4f);
}

// Every battle preparation ends the side's scripts and makes them anew from the records.
// Below its threshold the executioner's axe steals back what each of its owner's card hits takes
// off a hero: the damage command queues the lifesteal, the lifesteal queues the heal.
TEST_F(ArtifactRulesTest, AnEquippedExecutionersAxeStealsBackTheHitBelowItsThreshold) {
  EquipByCard(ScriptArtifact("Artifact_ExecutionersAxe", {"30"}));
  ASSERT_TRUE(wielder->Effects()->Has(HeroEffects::ExecutionersAxe));
  EXPECT_TRUE(
      wielder->GetComponent<HeroArtifacts>()->IsActivated(wielder->GetComponent<HeroArtifacts>()->List.back().get()));
  auto cleaveAsset = std::make_shared<CardAsset>();
  cleaveAsset->name = "Cleave";
  cleaveAsset->ID = "Cleave";
  auto cleave = CardLogic::Create(cleaveAsset, local(), wielder);
  struct Case {
    int health;
    bool steals;
  };
  for (const Case c : {Case{20, true}, Case{30, false}}) {
    SCOPED_TRACE(c.health);
    wielder->SetHealth(c.health);
    const int foeBefore = foe->Health();
    std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, foe->ID(), wielder->ID(), 9, false,
                                        cleave.get(), false, false, false)
        ->AddToQueue();
    for (int i = 0; i < 4; ++i) Frame();  // the hit, the lifesteal, the heal
    const int taken = foeBefore - foe->Health();
    ASSERT_GT(taken, 0);
    EXPECT_EQ(wielder->Health(), c.steals ? c.health + taken : c.health);
  }
}

// At each of its owner's turn starts the razorblade sunders and wounds its owner.
TEST_F(ArtifactRulesTest, AnEquippedRazorbladeSundersAndWoundsItsOwnerAtItsTurnStart) {
  EquipByCard(ScriptArtifact("Artifact_Razorblade"));
  ASSERT_TRUE(wielder->Effects()->Has(HeroEffects::Razorblade));
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy()));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Wound, wielder->ID()));
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local()));
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Sunder, wielder->ID()));
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Wound, wielder->ID()));
  EXPECT_TRUE(wielder->Effects()->Has(HeroEffects::Wound));
}

TEST_F(ArtifactRulesTest, ReactivatingAnArtifactMakesAFreshScript) {
  auto amulet = ScriptArtifact("Artifact_SoultrapAmulet");
  Equip(amulet);
  auto* first = wielder->Effects()->Get<Artifact_SoultrapAmulet>(HeroEffects::SoultrapAmulet);
  ASSERT_NE(first, nullptr);
  first->TriggerEffect();
  EXPECT_FALSE(first->Active);

  auto* holder = wielder->GetComponent<HeroArtifacts>();
  holder->DeactivateAll();
  holder->ClearActivatedList();
  EXPECT_FALSE(wielder->Effects()->Has(HeroEffects::SoultrapAmulet));
  holder->List.push_back(amulet);
  holder->ActivateAll();
  auto* second = wielder->Effects()->Get<Artifact_SoultrapAmulet>(HeroEffects::SoultrapAmulet);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->Active) << "the new battle's amulet starts armed";
}

}  // namespace
