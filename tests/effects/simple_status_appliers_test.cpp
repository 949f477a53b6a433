// The simple status appliers on the small battle fixture, fired through the card-effect framework
// by the first local hero: the commands each queues, the stacks that land once the queue has run,
// and whether the projectile flies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace appliers_test {
namespace {

class SimpleStatusAppliersTest : public EffectSceneTest {};

TEST_F(SimpleStatusAppliersTest, EachLaysItsStatusAsOftenAsItsRuleSays) {
  enum class At { Mate, Foe, Minion };
  struct Row {
    const char* cls;
    int v1;
    At at;
    bool channelled;
    EffectID status;
    size_t queued;
    int stacks;
    size_t shots;
  };
  const std::vector<Row> rows = {
      {"ApplyCommandStat", 2, At::Mate, false, EffectID::CommandStat, 1, 2, 1},
      {"ApplyCritChance", 1, At::Mate, false, EffectID::CritChance, 1, 1, 1},
      {"ApplyDodgeChance", 20, At::Mate, false, EffectID::DodgeChance, 1, 20, 1},
      {"ApplyDeflect", 2, At::Mate, false, EffectID::Deflect, 1, 2, 1},
      {"ApplyDelayedDamage", 4, At::Foe, false, EffectID::DelayedDamage, 1, 4, 1},
      // Value1 commands of Value1 each: Value1 x Value1 stacks.
      {"ApplyCorruption", 3, At::Foe, false, EffectID::Corruption, 3, 9, 1},
      {"ApplyCorruption", 0, At::Foe, false, EffectID::Corruption, 0, 0, 1},
      {"ApplyDaze", 3, At::Foe, false, EffectID::Daze, 3, 9, 1},
      // A channelled card lays one a pulse and shows nothing.
      {"ApplyDaze", 3, At::Mate, true, EffectID::Daze, 1, 3, 0},
      // Deflect is for heroes only, though its projectile flies; delayed damage takes a minion,
      // crit chance does not (its command refuses it).
      {"ApplyDeflect", 2, At::Minion, false, EffectID::Deflect, 0, 0, 1},
      {"ApplyDelayedDamage", 4, At::Minion, false, EffectID::DelayedDamage, 1, 4, 1},
      {"ApplyCritChance", 1, At::Minion, false, EffectID::CritChance, 1, 0, 1},
  };
  Minion* minion = Summon(enemy(), 0);
  for (const Row& r : rows) {
    ICharacter* target = r.at == At::Mate  ? static_cast<ICharacter*>(Ally(1))
                         : r.at == At::Foe ? static_cast<ICharacter*>(Foe(1))
                                           : static_cast<ICharacter*>(minion);
    BoardSlot* slot = r.at == At::Mate ? AllySlot(1) : r.at == At::Foe ? FoeSlot(1) : scene.enemy.slots[3];
    const int before = BaseStatusEffect::GetStackCount(r.status, IdOf(target));
    auto card = MakeCard(r.cls, r.v1, 2);
    card->CardAsset->Channeled = r.channelled;
    fx.clear();
    Fire(*card, Ally(0), slot);
    EXPECT_EQ(Command::CommandQueue().size(), r.queued) << r.cls << " v1 " << r.v1;
    EXPECT_EQ(fx.size(), r.shots) << r.cls;
    Drain();
    EXPECT_EQ(BaseStatusEffect::GetStackCount(r.status, IdOf(target)) - before, r.stacks) << r.cls << " v1 " << r.v1;
  }
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
