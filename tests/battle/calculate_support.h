#pragma once
// Battle heroes on both sides, two minions with their sheets, and a stand-in for every other
// character. A status effect a character carries is a marker of that kind in the status registry,
// under the character's id.

#include <memory>
#include <string>
#include <utility>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "battle_hero_support.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "status/base_status_effect.h"

namespace calculate_test {

// A character that is neither hero nor minion (an empty slot, the battle-wide character).
class StubCharacter : public test_support::NullCharacter {};

// Marks its target as carrying a status effect of its kind, and nothing more.
class CarriedStatus : public BaseStatusEffect {
 public:
  EffectID kind{};
  EffectID Effect() const override { return kind; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

enum class Who { Nobody, Hero, Minion, Other };

class CalculateTest : public battlehero_test::BattleAppTest {
 public:
  void SetUp() override {
    BattleAppTest::SetUp();
    CardLogic::Clear();
    Fresh();
  }

  void TearDown() override {
    hood.reset();
    BaseStatusEffect::AllEffects().clear();
    CardLogic::Clear();
    BattleAppTest::TearDown();
  }

  // The character carries an active status effect of that kind.
  void Carry(ICharacter* c, EffectID kind) {
    engine::GameObject* go = engine::GameObject::Create("Carried");
    go->SetActive(false);  // a marker only: it never starts ticking
    auto* status = go->AddComponent<CarriedStatus>();
    status->kind = kind;
    status->TargetID = IdOf(c);
    BaseStatusEffect::AllEffects()[kind].push_back(status);
  }

  // New heroes and minion sheets with nothing on them, for the next case.
  void Fresh() {
    caster = MakeHero("Caster", Asset("Caster", HeroType::Hero, 100), local);
    target = MakeHero("Target", Asset("Target", HeroType::Monster, 100), enemy);
    // Loaded as the battle loads them, so each has its id (the status registry knows characters
    // by id).
    caster->LoadHeroInfoFromAsset(true, false);
    target->LoadHeroInfoFromAsset(true, false);
    caster->SetHealth(100);
    S = caster->Effects();
    T = target->Effects();
    BaseStatusEffect::AllEffects().clear();  // the markers of the case before
    minion = MakeMinion("Minion", local, ++nextMinionID);
    minionTarget = MakeMinion("MinionTarget", enemy, ++nextMinionID);
    M = minion->Effects;
    MT = minionTarget->Effects;
  }

  // A wizard's hood of that bonus on the caster: its flag and its number are on the caster's
  // sheet while it lives.
  std::unique_ptr<Artifact_WizardHood> MakeHood(int bonus) {
    hoodAsset = std::make_shared<ArtifactAsset>();
    hoodAsset->name = "Artifact_WizardHood";
    hoodAsset->PassiveBonuses.push_back({Artifact::Stat::Custom, Artifact::BoostType::Script, "Artifact_WizardHood"});
    hoodAsset->PassiveBonuses.push_back({Artifact::Stat::Ignore, Artifact::BoostType::Flat, std::to_string(bonus)});
    return std::make_unique<Artifact_WizardHood>(caster, hoodAsset.get());
  }

  // A minion of the side with its sheet, known by its id.
  static Minion* MakeMinion(const std::string& name, Player* side, int id) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<IDHolder>()->SetUniqueID(id);
    auto* m = go->AddComponent<Minion>();
    m->SetOwner(side);
    return m;
  }

  ICharacter* Pick(Who who, bool asTarget) {
    switch (who) {
      case Who::Hero: return asTarget ? static_cast<ICharacter*>(target) : caster;
      case Who::Minion: return asTarget ? minionTarget : minion;
      case Who::Other: return &other;
      default: return nullptr;
    }
  }

  static std::shared_ptr<CardAsset> CardNamed(const std::string& id, RangeType range = RangeType::Melee) {
    auto a = std::make_shared<CardAsset>();
    a->ID = id;
    a->rangeType = range;
    return a;
  }

  HeroVisual* caster = nullptr;
  HeroVisual* target = nullptr;
  HeroStatus* S = nullptr;
  HeroStatus* T = nullptr;
  Minion* minion = nullptr;
  Minion* minionTarget = nullptr;
  StubCharacter other;
  MinionStatus* M = nullptr;
  MinionStatus* MT = nullptr;
  int nextMinionID = 700000;
  std::shared_ptr<ArtifactAsset> hoodAsset;
  std::unique_ptr<Artifact_WizardHood> hood;
};

}  // namespace calculate_test
