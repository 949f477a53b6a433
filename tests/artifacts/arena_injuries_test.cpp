// The Arena's injuries on a hero of a battle scene: each condition marks its hero with its status
// and carries its handicap; ending it gives back what it took, once.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_battle_support.h"
#include "battle/card_logic.h"
#include "battle/hero_artifacts.h"
#include "board/hero_visual.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_heroes.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"

namespace artifact_test {
namespace {

// Equips Arena conditions on the fixture's hero and checks what they cost it. The helpers raise
// the card-played and hero-moved events directly, then call Settle before returning, so a caller
// can read the result straight away. The first test walks a table in which each row names a
// condition, a trigger and a signed change to expect. The second checks that a number taken at
// equip comes back exactly once. The rows of a test share one hero, so each row has to undo what
// it did before the next begins.
class ArenaInjuriesTest : public ArtifactBattleTest {
 protected:
  bool Carries(EffectID id) const { return BaseStatusEffect::HasEffect(id, wielder->ID()); }
  void PlaysACard() {
    auto asset = std::make_shared<CardAsset>();
    asset->name = asset->ID = "Played card";
    auto card = CardLogic::Create(asset, local(), wielder);
    EventCardPlayed e(card.get(), wielder, foe, false);
    EventCardPlayed::Trigger(nullptr, e);
    Settle();
  }
  void Moves(BoardSlot* from, BoardSlot* to) {
    EventHeroMoved e(wielder, nullptr, from, to, false, false, true);
    EventHeroMoved::Trigger(nullptr, e);
    Settle();
  }
};

TEST_F(ArenaInjuriesTest, EachConditionMarksItsHeroAndCarriesItsHandicap) {
  auto health = [this] { return wielder->Health(); };
  // className and parameters go to Equip; change is the measure after the trigger minus the
  // measure before it, so a loss of 3 health is -3 and an ignored trigger is 0.
  struct Row {
    const char* name;
    const char* className;
    std::vector<std::string> parameters;
    EffectID mark;
    std::function<void()> trigger;
    std::function<int()> measure;
    int change;
  };
  // clang-format off
  const std::vector<Row> rows = {
      {"crushed armour sunders at the turn start", "Artifact_CrushedArmor", {}, EffectID::Condition_CrushedArmor,
       [this] { TurnStarts(local()); }, [this] { return Carries(EffectID::Sunder) ? 1 : 0; }, 1},
      {"gash wounds at the turn start", "Artifact_Gash", {}, EffectID::Condition_Gash,
       [this] { TurnStarts(local()); }, [this] { return Carries(EffectID::Wound) ? 1 : 0; }, 1},
      {"gash ignores the enemy's turn", "Artifact_Gash", {}, EffectID::Condition_Gash,
       [this] { TurnStarts(enemy()); }, [this] { return Carries(EffectID::Wound) ? 1 : 0; }, 0},
      {"an infected wound costs health at the turn start", "Artifact_InfectedWound", {"3"},
       EffectID::Condition_InfectedWound, [this] { TurnStarts(local()); }, health, -3},
      {"a fracture costs health for every card played, through armour", "Artifact_Fracture", {"2"},
       EffectID::Condition_Fracture,
       [this] {
         // Armour of 5 exceeds the loss of 2, so if armour absorbed the damage the change would be
         // 0 instead of -2.
         wielder->SetArmor(5);
         PlaysACard();
       },
       health, -2},
      {"a twisted ankle costs health for a change of lane", "Artifact_TwistedAnkle", {"3"},
       EffectID::Condition_TwistedAnkle, [this] { Moves(scene.local.slots[0], scene.local.slots[1]); }, health, -3},
      {"a twisted ankle ignores a move back into the same slot", "Artifact_TwistedAnkle", {"3"},
       EffectID::Condition_TwistedAnkle, [this] { Moves(scene.local.slots[0], scene.local.slots[0]); }, health, 0},
      {"a twisted ankle ignores moves outside a battle", "Artifact_TwistedAnkle", {"3"},
       EffectID::Condition_TwistedAnkle,
       [this] {
         // Moves settles before it returns, so the flag is off for the whole handling of the move
         // and on again for the unequip and the later rows.
         gm()->InBattle = false;
         Moves(scene.local.slots[0], scene.local.slots[1]);
         gm()->InBattle = true;
       },
       health, 0},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    wielder->SetHealth(30);
    // Carries yields only 0 or 1. A Wound left by an earlier row would read 1 before and after,
    // and the row expecting no wound on the enemy's turn would pass whatever happened.
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Sunder, wielder->ID(), 99);
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Wound, wielder->ID(), 99);
    auto condition = Equip(row.className, row.parameters);
    Settle();
    EXPECT_TRUE(Carries(row.mark)) << "marked with its status";
    // Read after the equip has settled, so only the trigger's effect is measured.
    const int before = row.measure();
    row.trigger();
    EXPECT_EQ(row.measure() - before, row.change);
    Unequip(condition);
    Settle();
  }
}

// Broken ribs and a concussion take a number off the hero while they last and give exactly that
// back at their end, however often they are ended.
TEST_F(ArenaInjuriesTest, BrokenRibsAndConcussionGiveBackWhatTheyTookOnce) {
  struct Row {
    const char* className;
    std::function<int()> read;
  };
  const std::vector<Row> rows = {
      {"Artifact_BrokenRibs", [this] { return wielder->StartAbilityCards(); }},
      {"Artifact_Concussion", [this] { return wielder->RefreshAP; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.className);
    const int before = row.read();
    auto condition = Equip(row.className, {"2"});
    EXPECT_EQ(row.read(), before - 2);
    BaseArtifactScript* script = wielder->GetComponent<HeroArtifacts>()->ScriptOf(condition.get());
    ASSERT_NE(script, nullptr);
    // With a reading of 5 at first, the equip leaves 3 and the first call restores 5; a second
    // call that gave back again would show 7.
    script->Deactivate();
    script->Deactivate();
    EXPECT_EQ(row.read(), before);
    // Unequipping a condition that has already ended must not add to the number either.
    Unequip(condition);
    EXPECT_EQ(row.read(), before);
  }
}

}  // namespace
}  // namespace artifact_test
