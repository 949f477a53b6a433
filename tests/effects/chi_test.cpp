// Chi on battle heroes: granted by ChiCommand (the first grant uncapped, later ones capped),
// spent with ChangeAmount, its cap restored at the owner's turn end, and the events listeners
// count on.

#include <memory>
#include <string>
#include <vector>

#include "board/hand_visual.h"
#include "board/one_card_manager.h"
#include "effects/resources/chi.h"
#include "foundation/assets/card_asset.h"
#include "support/status_battle_scene.h"

namespace chi_test {
namespace {

class ChiTest : public status_scene::StatusSceneTest {
 protected:
  void SetUp() override {
    StatusSceneTest::SetUp();
    EventChiAmountChanged::Subcribe(
        EventChiAmountChanged::Handler([this](void*, EventChiAmountChanged& e) { changed.push_back(e.Amount); }));
    EventChiEnded::Subcribe(EventChiEnded::Handler([this](void*, EventChiEnded& e) { endedWith.push_back(e.Amount); }));
  }

  void Grant(ICharacter* target, int amount) {
    std::make_shared<ChiCommand>(hero, target, amount, nullptr)->StartCommandExecution();
  }
  StatusEffect_Chi* Chi(HeroVisual* h) { return h->gameObject()->GetComponent<StatusEffect_Chi>(); }

  std::vector<int> changed;
  std::vector<int> endedWith;
};

TEST_F(ChiTest, TheFirstGrantIsUncappedAndLaterOnesAreCapped) {
  struct Case {
    bool bracers;
    int first, second;
    int afterFirst, afterSecond;
  };
  const Case cases[] = {{false, 5, 1, 5, 4}, {false, 2, 1, 2, 3}, {true, 3, 5, 3, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second) + (c.bracers ? " with bracers" : ""));
    if (c.bracers) ally->Effects()->Set(HeroEffects::MistguardBracers);
    else ally->Effects()->Unset(HeroEffects::MistguardBracers);
    Grant(ally, c.first);
    ASSERT_TRUE(Chi(ally));
    EXPECT_EQ(Chi(ally)->Amount(), c.afterFirst);
    Frame();  // the status begins and reads the bracers
    Grant(ally, c.second);
    EXPECT_EQ(Chi(ally)->Amount(), c.afterSecond);
    Chi(ally)->End();
    Frame();
  }
}

TEST_F(ChiTest, ChangeAmountSpendsAndEndsBelowOne) {
  Grant(ally, 3);
  Frame();
  StatusEffect_Chi* chi = Chi(ally);
  chi->ChangeAmount(-1);
  EXPECT_EQ(chi->Amount(), 2);
  EXPECT_EQ(changed, std::vector<int>{-1});
  EXPECT_TRUE(endedWith.empty());

  chi->ChangeAmount(-2);
  EXPECT_EQ(changed, (std::vector<int>{-1, -2}));
  EXPECT_EQ(endedWith, std::vector<int>{0});
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Chi, ally->ID()));
  Frame();
  EXPECT_EQ(Chi(ally), nullptr);
}

TEST_F(ChiTest, TheCapReturnsAtTheOwnersTurnEndButTheChiStays) {
  Grant(ally, 1);
  Frame();
  StatusEffect_Chi* chi = Chi(ally);
  chi->MaxStacks = 8;
  chi->ChangeAmount(6);
  EXPECT_EQ(chi->Amount(), 7);
  EventTurnEnded::Trigger(nullptr, EventTurnEnded(enemy()));
  EXPECT_EQ(chi->MaxStacks, 8);
  EventTurnEnded::Trigger(nullptr, EventTurnEnded(local()));
  EXPECT_EQ(chi->MaxStacks, 4);
  EXPECT_EQ(chi->Amount(), 7);
  chi->ChangeAmount(1);
  EXPECT_EQ(chi->Amount(), 4);
}

TEST_F(ChiTest, OnlyBattleHeroesTakeChiAndAGrantOfNothingStillMakesTheStatus) {
  ASSERT_TRUE(scene.local.slots[3]);
  ICharacter* empty = scene.local.slots[3]->Character();
  ASSERT_TRUE(empty);
  Grant(empty, 2);
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(IdOf(empty)), 0);

  // Unlike other statuses, chi is made for an amount below 1.
  Grant(ally, 0);
  ASSERT_TRUE(Chi(ally));
  EXPECT_EQ(Chi(ally)->Amount(), 0);
}

}  // namespace
}  // namespace chi_test

namespace chi_test {
namespace {

class ChiAppliersTest : public ChiTest {
 protected:
  void Cast(const std::string& name, int v1, ICharacter* caster) {
    std::unique_ptr<AbilityEffects> effect = AbilityEffectsRegistry::Create(name);
    effect->Load(name, v1, 0, 0, nullptr, AffectedTargets::Single, ComboType::Light, false);
    effect->Caster = caster;
    effect->Execute(scene.local.slots[1], true);
    Settle();
  }
  // A card of the school in the caster's hand.
  void HoldCard(ComboType school) {
    engine::GameObject* go = engine::GameObject::Create("held card");
    auto asset = std::make_shared<CardAsset>();
    asset->comboType = school;
    go->AddComponent<OneCardManager>()->cardAsset = asset;
    hero->handVis->CardsInHand.push_back(go);
  }
  int ChiOf(HeroVisual* h) { return Chi(h) ? Chi(h)->Amount() : 0; }
};

TEST_F(ChiAppliersTest, GrantTheirAmountToTheSlotsHero) {
  Cast("ApplyChi", 2, hero);
  EXPECT_EQ(ChiOf(ally), 2);
  // No condition of its own: it grants on every play.
  Cast("ApplyChiIfFirstCardPlayed", 1, hero);
  Cast("ApplyChiIfFirstCardPlayed", 1, hero);
  EXPECT_EQ(ChiOf(ally), 4);
}

TEST_F(ChiAppliersTest, PerLightCardCountsTheLightCardsLeftInTheCastersHand) {
  // A battle without views has no hand view; give the caster one to hold card objects.
  ASSERT_FALSE(hero->handVis);
  hero->handVis = engine::GameObject::Create("hand")->AddComponent<HandVisual>();
  Cast("ApplyChiPerLightCardInHand", 1, hero);
  EXPECT_EQ(ChiOf(ally), 1);  // the played card itself
  Chi(ally)->End();
  Frame();

  HoldCard(ComboType::Light);
  HoldCard(ComboType::Nature);
  HoldCard(ComboType::Light);
  Cast("ApplyChiPerLightCardInHand", 1, hero);
  EXPECT_EQ(ChiOf(ally), 3);
  Chi(ally)->End();
  Frame();

  Cast("ApplyChiPerLightCardInHand", 0, hero);  // nothing below 1
  EXPECT_EQ(Chi(ally), nullptr);
  Cast("ApplyChiPerLightCardInHand", 2, scene.local.slots[4]->Character());  // not a hero
  EXPECT_EQ(Chi(ally), nullptr);
  hero->handVis = nullptr;
}

// Each enemy hit on the marked hero shocks the attacker with the mark's amount; the mark stays.
TEST_F(ChiAppliersTest, ChiMasteryXAnswersOnlyTheEnemiesWhoHitItsHero) {
  auto shock = [](ICharacter* c) { return BaseStatusEffect::GetStackCount(EffectID::Shock, IdOf(c)); };
  Cast("ApplyChiMasteryX", 3, hero);
  ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::ChiMasteryX, ally->ID()));
  Frame();

  EventOnHit::Trigger(nullptr, EventOnHit(ally, hero, nullptr));  // an ally's hit shocks nobody
  EventOnHit::Trigger(nullptr, EventOnHit(hero, foe, nullptr));   // nor a hit on someone else
  Settle();
  EXPECT_EQ(shock(hero), 0);
  EXPECT_EQ(shock(foe), 0);
  EventOnHit::Trigger(nullptr, EventOnHit(ally, foe, nullptr));
  Settle();
  EXPECT_EQ(shock(foe), 3);
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::ChiMasteryX, ally->ID()));  // it stays

  // A hero in stasis is not given it: the mark it has is not replaced.
  ally->Effects()->Set(HeroEffects::Stasis);
  Cast("ApplyChiMasteryX", 2, hero);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::ChiMasteryX, ally->ID()), 3);
}

}  // namespace
}  // namespace chi_test
