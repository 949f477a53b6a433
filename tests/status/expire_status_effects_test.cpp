// The expiring and on-death statuses in the small battle: the death marks' hits and heals, and the
// summoning marks' moments (by the caster side's turns, or at their end), through the summon-wave
// command to a minion in the marked slot.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/minion.h"
#include "board/damage_effects.h"
#include "commands/damage_commands.h"
#include "effects/appliers_scene_support.h"
#include "foundation/assets/asset_services.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "status/expire_status_effects.h"

namespace expire_status_test {
namespace {

using appliers_test::EffectSceneTest;

class ExpireStatusTest : public EffectSceneTest {
 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    RegisterDamageEffectsTemplates();
    // The summoned cards: a minion card under each id asked for.
    AssetServices::Get().CardFromID = [](const std::string& id, bool) -> std::shared_ptr<CardAsset> {
      auto c = std::make_shared<CardAsset>();
      c->ID = id;
      c->name = "Summoned " + id.substr(0, 4);
      c->MaxHealth = 5;
      c->Attack = 1;
      return c;
    };
  }
  static void Dies(Minion* m) { EventSummonDied::Trigger(nullptr, EventSummonDied(m, 0)); }
  // The card of the minion standing in the slot, or "" for none.
  static std::string SummonedIn(BoardSlot* slot) {
    auto* m = dynamic_cast<Minion*>(slot->Character());
    return m && m->SummonCard ? m->SummonCard->ID : std::string();
  }
  std::vector<DealDamageCommand*> QueuedHits() {
    std::vector<DealDamageCommand*> out;
    for (auto& c : Command::CommandQueue())
      if (auto* d = dynamic_cast<DealDamageCommand*>(c.get())) out.push_back(d);
    return out;
  }
};

// The mark hurts every hero or minion of the dead minion's row group by its Amount, which loses one
// at each debuff trigger of the minion's side; an empty slot only shows the number.
TEST_F(ExpireStatusTest, DeathMarkHitsTheRowGroupWithWhatIsLeftOfItsAmount) {
  Minion* marked = Summon(enemy(), 1);
  Minion* neighbour = Summon(enemy(), 0);
  ASSERT_NE(BaseStatusEffect::Add<StatusEffect_Expire_DealDamage>(marked->ID(), Ally(0)->ID(), 0, 3, 0, false),
            nullptr);
  Frame();
  EventTurnDebuffTrigger::Trigger(this, EventTurnDebuffTrigger(enemy()));
  if (auto* p = gm()->GetComponent<CommandQueueProcessor>()) engine::DestroyImmediate(p);
  Command::Clear();
  Dies(marked);
  std::vector<DealDamageCommand*> hits = QueuedHits();
  ASSERT_EQ(hits.size(), 2u) << "the neighbour and the marked minion; the empty slot takes none";
  for (DealDamageCommand* hit : hits) {
    EXPECT_EQ(hit->amount, 2);
    EXPECT_EQ(hit->casterID, Ally(0)->ID());
  }
  EXPECT_EQ(hits[0]->targetID, neighbour->ID());
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Expire_DealDamage, marked->ID()));
  Command::Clear();
  Dies(marked);
  EXPECT_TRUE(QueuedHits().empty()) << "the mark fires once";
}

TEST_F(ExpireStatusTest, HealMarkHealsTheHeroOfTheDeadMinionsLane) {
  Minion* marked = Summon(local(), 2);
  ASSERT_NE(BaseStatusEffect::Add<StatusEffect_Expire_Heal>(marked->ID(), Foe(0)->ID(), 0, 4, 0, false), nullptr);
  Frame();
  Ally(2)->SetHealth(Ally(2)->MaxHealth() - 10);
  const int before = Ally(2)->Health();
  Dies(marked);
  Drain();
  EXPECT_EQ(Ally(2)->Health(), before + 4) << "whoever placed the mark";
  EXPECT_EQ(NewErrors(), 0);
}

// Each summoning mark's moment, told by the caster side's turn starts; the enemy's turn starts
// count for nothing. The summon replaces the marked minion in its slot.
TEST_F(ExpireStatusTest, SummoningMarksSummonIntoTheMarkedSlotAtTheirMoment) {
  struct Row {
    const char* name;
    std::function<BaseStatusEffect*(int target, int caster)> put;
    const char* card;
    int turnsBeforeSummon;  // the caster side's turn starts with no summon yet
  };
  const Row rows[] = {
      {"carcass",
       [](int t, int c) { return BaseStatusEffect::Add<StatusEffect_Expire_SummonCarcass>(t, c, 3, 0, 0, false); },
       StatusEffect_Expire_SummonCarcass::CARD, 0},
      {"drakken",
       [](int t, int c) { return BaseStatusEffect::Add<StatusEffect_Expire_SummonDrakken>(t, c, 2, 0, 0, false); },
       StatusEffect_Expire_SummonDrakken::CARD, 1},
      {"spiderling",
       [](int t, int c) {
         return BaseStatusEffect::Add<StatusEffect_Expire_SummonSpiderlingOnDeath>(t, c, 0, 0, 0, false);
       },
       StatusEffect_Expire_SummonSpiderlingOnDeath::CARD, 0},
  };
  for (int lane = 0; lane < 3; ++lane) {
    const Row& r = rows[lane];
    SCOPED_TRACE(r.name);
    Minion* host = Summon(local(), lane);
    ASSERT_NE(r.put(host->ID(), Ally(lane)->ID()), nullptr) << "made with an amount of 0";
    Frame();
    for (int turn = 0; turn <= r.turnsBeforeSummon; ++turn) {
      EventTurnStarted::Trigger(this, EventTurnStarted(enemy()));
      EventTurnStarted::Trigger(this, EventTurnStarted(local()));
      for (int f = 0; f < 80; ++f) Frame();  // the spiderling's shaking takes 0.6 s
      Drain();
      if (turn < r.turnsBeforeSummon) {
        EXPECT_EQ(SummonedIn(AllySlot(3 + lane)), "") << "turn " << turn;
      }
    }
    EXPECT_EQ(SummonedIn(AllySlot(3 + lane)), r.card);
  }
  // (The turn starts raised by hand reach battle rules that look for content the small battle lacks.)
}

// The skeleton summons whenever its mark ends (a cleanse, say), but not once the battle is over;
// a caster of the remote side summons nothing.
TEST_F(ExpireStatusTest, SkeletonMarkSummonsAtItsEndWhileTheBattleLasts) {
  Minion* host = Summon(local(), 0);
  ASSERT_NE(BaseStatusEffect::Add<StatusEffect_SummonSkeletonOnDeath>(host->ID(), Ally(0)->ID(), 0, 1, 0, false),
            nullptr);
  Frame();
  BaseStatusEffect::RemoveAllFromObject(host->ID());
  Drain();
  EXPECT_EQ(SummonedIn(AllySlot(3)), StatusEffect_SummonSkeletonOnDeath::CARD);

  Minion* foeHost = Summon(enemy(), 0);
  ASSERT_NE(BaseStatusEffect::Add<StatusEffect_SummonSkeletonOnDeath>(foeHost->ID(), Foe(0)->ID(), 0, 1, 0, false),
            nullptr);
  Frame();
  enemy()->IsRemote = true;
  BaseStatusEffect::RemoveAllFromObject(foeHost->ID());
  Drain();
  EXPECT_EQ(dynamic_cast<Minion*>(FoeSlot(3)->Character()), foeHost) << "no summon for a remote caster";
  enemy()->IsRemote = false;

  Minion* late = Summon(local(), 2);
  ASSERT_NE(BaseStatusEffect::Add<StatusEffect_SummonSkeletonOnDeath>(late->ID(), Ally(2)->ID(), 0, 1, 0, false),
            nullptr);
  Frame();
  gm()->SetGameOver(true);
  BaseStatusEffect::Clear();
  Drain();
  EXPECT_EQ(dynamic_cast<Minion*>(AllySlot(5)->Character()), late) << "nothing summoned once the battle is over";
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace expire_status_test
