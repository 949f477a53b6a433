#pragma once
// The small battle fixture for the monster traits: a trait given through its card (fired the way
// the card-effect framework fires it, its command run and its status begun), and the hits, casts
// and turn records the traits hear.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "appliers_scene_support.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

namespace appliers_test {

class TraitSceneTest : public EffectSceneTest {
 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    for (int lane = 0; lane < 3; ++lane)
      for (HeroVisual* h : {Ally(lane), Foe(lane)}) {
        h->DestroyArmor();
        h->DestroyWard();
        h->DestroyShield();
      }
  }
  std::shared_ptr<CardLogic> GiveTrait(const std::string& applier, ICharacter* bearer, int amount, int amount2 = 0,
                                       int amount3 = 0) {
    HeroVisual* owner = dynamic_cast<HeroVisual*>(bearer);
    auto card =
        MakeCard(applier, amount, amount2, amount3, ComboType::None, AffectedTargets::Single, owner ? owner : Foe(0));
    Fire(*card, bearer, command_support::SlotOf(bearer));
    Drain();  // the command adds the status, which begins on the frame after
    Drain();  // what the status queued as it began
    return card;
  }
  void Hit(ICharacter* target, ICharacter* dealer, int amount, DamageSource type = DamageSource::Direct) {
    DealDamageCommand(type, ComboType::None, IdOf(target), IdOf(dealer), amount, false, nullptr, false, false, false)
        .StartCommandExecution();
    Drain();
  }
  // A landing cast or strike on the bearer.
  void Struck(ICharacter* target, ICharacter* source, CardLogic* card = nullptr) {
    EventOnHit::Trigger(nullptr, EventOnHit(target, source, card));
    Drain();
  }
  // A cast of the caster at the target that has ended.
  void CastEnded(ICharacter* caster, ICharacter* target, CardLogic* card = nullptr) {
    EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(card, caster, target));
    Drain();
  }
  static int Stacks(EffectID id, ICharacter* c) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }
  static bool Has(EffectID id, ICharacter* c) { return BaseStatusEffect::HasEffect(id, IdOf(c)); }
  template <class T>
  static T* StatusOf(EffectID id, ICharacter* c) {
    auto list = BaseStatusEffect::GetEffects(id, IdOf(c));
    return list && !list->empty() ? dynamic_cast<T*>(list->front()) : nullptr;
  }
  void NextTurn(Player* side) {
    EventTurnStarted::Trigger(nullptr, EventTurnStarted(side));
    Drain();
  }
  void TurnEnds(Player* side) {
    EventTurnEnded::Trigger(nullptr, EventTurnEnded(side));
    Drain();
  }
};

class TraitTable;

// One row of a trait family's table: the trait given to the monster in the lane through a card
// with these amounts, then what the row plays and checks.
struct TraitRow {
  std::string name;
  std::string applier;
  int v1 = 0, v2 = 0, v3 = 0;
  int lane = 1;
  std::function<void(TraitTable&, HeroVisual*)> play;
};

inline void PrintTo(const TraitRow& row, std::ostream* os) { *os << row.name; }
inline std::string TraitRowName(const testing::TestParamInfo<TraitRow>& info) { return info.param.name; }

// The fixture of the tables; a family's test derives from it and runs PlayRow.
class TraitTable : public TraitSceneTest, public testing::WithParamInterface<TraitRow> {
 public:
  using TraitSceneTest::Ally;
  using TraitSceneTest::CastEnded;
  using TraitSceneTest::Drain;
  using TraitSceneTest::enemy;
  using TraitSceneTest::Foe;
  using TraitSceneTest::GiveTrait;
  using TraitSceneTest::Has;
  using TraitSceneTest::Hit;
  using TraitSceneTest::local;
  using TraitSceneTest::MakeCard;
  using TraitSceneTest::NextTurn;
  using TraitSceneTest::scene;
  using TraitSceneTest::Stacks;
  using TraitSceneTest::StatusOf;
  using TraitSceneTest::Struck;
  using TraitSceneTest::Summon;
  using TraitSceneTest::TurnEnds;

  void Poison(ICharacter* target, int amount) {
    std::make_shared<ApplyPoisonCommand>(IdOf(target), IdOf(Ally(0)), amount, 1, nullptr, false)->AddToQueue();
    Drain();
  }
  // Health set to the share of the maximum (rounded down).
  static void HealthAt(HeroVisual* h, float share) {
    h->SetHealth(static_cast<int>(static_cast<float>(h->MaxHealth()) * share));
  }

  void PlayRow() {
    const TraitRow& row = GetParam();
    HeroVisual* bearer = Foe(row.lane);
    GiveTrait(row.applier, bearer, row.v1, row.v2, row.v3);
    ASSERT_GT(BaseStatusEffect::GetAllEffectsCount(bearer->ID()), 0) << row.applier << " gave no status";
    row.play(*this, bearer);
    EXPECT_EQ(NewErrors(), 0);
  }
};

}  // namespace appliers_test
