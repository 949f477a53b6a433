// The Sigil of Syrus in the shipped first battle, with the shipped catalogue: Syrus is summoned
// into the lane of its hero bearer when the sigil begins and again at each enchant trigger of the
// bearer's side, and a side marked remote summons nothing by it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/first_battle_support.h"
#include "commands/command.h"
#include "effects/lasting_buffs/stances_and_auras.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace sigil_of_syrus_test {
namespace {

class SigilOfSyrusTest : public first_battle_support::ShippedFirstBattleFixture {
 protected:
  // Steps until the queue is empty, then a few frames more for what the commands started.
  void Settle() {
    for (int i = 0; i < 300 && !Command::CommandQueue().empty(); ++i) Frame();
    Frames(10);
  }
  static BoardSlot* SummonSlotOf(HeroVisual* hero) {
    PlayerArea* board = hero->Owner()->Board;
    return board->GetSummonByLane(board->GetSlot(hero)->Lane);
  }
  static bool SyrusStandsIn(BoardSlot* slot) {
    auto* minion = dynamic_cast<Minion*>(slot->Character());
    return minion && !minion->IsDead() && minion->SummonCard && minion->SummonCard->ID == SYRUS_CARD_ID;
  }
};

TEST_F(SigilOfSyrusTest, SummonsSyrusForAHeroOfThePlayerAtOnceAndAtEachEnchantTrigger) {
  HeroVisual* hero = scene.local.hero[0];
  BoardSlot* summon = SummonSlotOf(hero);
  ASSERT_FALSE(SyrusStandsIn(summon));
  std::make_shared<SigilOfSyrusCommand>(hero, hero, 1, 2, nullptr)->AddToQueue();
  Settle();
  ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::SigilOfSyrus, hero->ID()));
  EXPECT_TRUE(SyrusStandsIn(summon));

  // Syrus falls; the enemy side's trigger brings nobody, the player's brings Syrus back.
  summon->Character()->Die(0);
  Settle();
  ASSERT_FALSE(SyrusStandsIn(summon));
  EventEnchantEffectTrigger::Trigger(nullptr, EventEnchantEffectTrigger(scene.enemy.player));
  Settle();
  EXPECT_FALSE(SyrusStandsIn(summon));
  EventEnchantEffectTrigger::Trigger(nullptr, EventEnchantEffectTrigger(scene.local.player));
  Settle();
  EXPECT_TRUE(SyrusStandsIn(summon));

  // A side marked remote (the networked mode's opponent) summons nothing from a wave: on its hero
  // the sigil only stands.
  HeroVisual* foe = nullptr;
  for (HeroVisual* h : scene.enemy.hero)
    if (!foe && Alive(h)) foe = h;
  ASSERT_TRUE(foe);
  ICharacter* before = SummonSlotOf(foe)->Character();
  scene.enemy.player->IsRemote = true;
  std::make_shared<SigilOfSyrusCommand>(foe, foe, 1, 2, nullptr)->AddToQueue();
  Settle();
  scene.enemy.player->IsRemote = false;
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::SigilOfSyrus, foe->ID()));
  EXPECT_EQ(SummonSlotOf(foe)->Character(), before);
  EXPECT_EQ(NewErrors(), "");
}

}  // namespace
}  // namespace sigil_of_syrus_test
