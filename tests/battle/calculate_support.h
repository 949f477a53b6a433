#pragma once
// Battle heroes on both sides, two stand-in minions with their sheets, and a stand-in for every
// other character. The status effects a character carries are a set the test fills; the minion
// links answer for the two stand-ins.

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle/minion_status.h"
#include "battle_hero_support.h"
#include "foundation/assets/card_asset.h"

namespace calculate_test {

// A character that is neither hero nor minion (an empty slot, the battle-wide character), or a
// minion body when a sheet is linked to it.
class StubCharacter : public test_support::NullCharacter {};

enum class Who { Nobody, Hero, Minion, Other };

class CalculateTest : public battlehero_test::BattleAppTest {
 public:
  void SetUp() override {
    BattleAppTest::SetUp();
    CardLogic::Clear();
    CardLogicLinks::BattleManagerExists = [] { return true; };
    CardLogicLinks::PlayerID = [](Player*) { return 3; };
    SetUpLinks();
    Fresh();
  }

  // The minion and status-effect links of the stand-ins.
  void SetUpLinks() {
    CalculateLinks::MinionSheetOf = [this](ICharacter* c) -> MinionStatus* {
      return c == &minion ? M : c == &minionTarget ? MT : nullptr;
    };
    CalculateLinks::MinionIsDead = [this](ICharacter* c) { return c == &minionTarget && minionDead; };
    CalculateLinks::Carries = [this](ICharacter* c, EffectID id) {
      return carried.count({c, id}) > 0;
    };
  }

  void TearDown() override {
    CalculateLinks::Reset();
    HeroStatusLinks::Damage = nullptr;
    CardLogic::Clear();
    CardLogicLinks::BattleManagerExists = nullptr;
    CardLogicLinks::PlayerID = nullptr;
    BattleAppTest::TearDown();
  }

  // New heroes and minion sheets with nothing on them, for the next case.
  void Fresh() {
    caster = MakeHero("Caster", Asset("Caster", HeroType::Hero, 100), local);
    target = MakeHero("Target", Asset("Target", HeroType::Monster, 100), enemy);
    caster->SetHealth(100);
    S = caster->Effects();
    T = target->Effects();
    M = engine::GameObject::Create("Minion")->AddComponent<MinionStatus>();
    MT = engine::GameObject::Create("MinionTarget")->AddComponent<MinionStatus>();
    carried.clear();
    minionDead = false;
  }

  ICharacter* Pick(Who who, bool asTarget) {
    switch (who) {
      case Who::Hero: return asTarget ? static_cast<ICharacter*>(target) : caster;
      case Who::Minion: return asTarget ? &minionTarget : &minion;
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
  StubCharacter minion, minionTarget, other;
  MinionStatus* M = nullptr;
  MinionStatus* MT = nullptr;
  bool minionDead = false;
  std::set<std::pair<ICharacter*, EffectID>> carried;
};

}  // namespace calculate_test
