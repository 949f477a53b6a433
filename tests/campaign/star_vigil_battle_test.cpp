// The star call in the shipped first battle: the shipped card Star Vigil puts it on its caster,
// and at the end of the player's turn a star (the card's shot spell) falls on the enemy's side.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/card_logic.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/first_battle_support.h"
#include "commands/command.h"
#include "engine/core/random.h"
#include "foundation/characters/id_holder.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_match.h"
#include "spells/spell_effect_turrets.h"
#include "status/base_status_effect.h"
#include "support/checkout_paths.h"
#include "ui/battle/first_battle.h"

namespace star_vigil_battle_test {
namespace {

using first_battle_support::DT;

constexpr const char* STAR_VIGIL = "4d1b0c11-c5ee-42ca-9a02-4794f78ce45f";

class StarVigilBattleTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  // True only when it is the player's turn and no command is still queued, so the test never acts
  // in the middle of the opening. It gives up with false once the battle completes or 60 seconds
  // of DT steps have been played.
  bool UntilPlayersTurn() {
    for (float t = 0; t < 60 && !completed; t += DT) {
      if (PlayersTurn() && Command::CommandQueue().empty()) return true;
      Frame();
    }
    return false;
  }
};

TEST_F(StarVigilBattleTest, AStarFallsOnTheEnemysSideWhenThePlayersTurnEnds) {
  engine::Random::InitState(11);
  scene = BuildFirstBattle();
  ASSERT_TRUE(UntilPlayersTurn());
  HeroVisual* hero = scene.local.hero[0];
  std::shared_ptr<CardAsset> asset = CardList::Instance().FromID(STAR_VIGIL, false);
  ASSERT_TRUE(asset);
  // Only entries logged from here on are checked at the end; what building the battle logged does
  // not count.
  const size_t logFrom = logs.size();

  std::vector<BoardSlot*> aimedAt;
  // Other spell effects raise this event too, so the cast keeps only star calls. The target slot
  // is noted when the effect is created, before it has played out.
  EventSpellEffectCreated::Handler onCreated([&](void*, EventSpellEffectCreated& e) {
    if (dynamic_cast<SpellEffect_Starcall*>(e.SpellEffect)) aimedAt.push_back(e.SpellEffect->DestinationSlot());
  });
  EventSpellEffectCreated::Subcribe(onCreated);

  auto* ai = scene.root->AddComponent<AIController>();
  ai->Setup(hero->Owner(), scene.manager, AI_Difficulty::Gauntlet);
  hero->Owner()->SetAPLeft(99);
  std::shared_ptr<CardLogic> card = hero->Owner()->DrawACard(hero, 0, false, asset, false);
  ASSERT_TRUE(card);
  Frames(30);
  // The hero's own ID is passed as the target, which is why the status is looked for on the
  // caster.
  ASSERT_TRUE(ai->Current()->Cast(card->ID, hero->ID()));
  for (int i = 0; i < 300 && !BaseStatusEffect::HasEffect(EffectID::Starcall, hero->ID()); ++i) Frame();
  ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::Starcall, hero->ID()))
      << "the card puts the star call on its caster";
  // The status can show while the cast is still running. Waiting for an empty queue and an idle
  // hero lets the check below cover the whole cast.
  for (int i = 0; i < 300 && !(Command::CommandQueue().empty() && !hero->casting); ++i) Frame();
  EXPECT_TRUE(aimedAt.empty()) << "no star before the turn ends";

  ClickEndTurn();
  // The wait stops in the frame the first star appears, so the count below covers stars created up
  // to then.
  for (int i = 0; i < 200 && aimedAt.empty(); ++i) Frame();
  EventSpellEffectCreated::Unsubcribe(onCreated);
  ASSERT_EQ(aimedAt.size(), 1u) << "one star at the end of the turn";
  ASSERT_TRUE(aimedAt[0]);
  EXPECT_EQ(aimedAt[0]->Owner, scene.local.player->Board->EnemyBoard);
  // These frames let the star play out, so errors it logs on the way are still caught below.
  Frames(200);
  for (size_t i = logFrom; i < logs.size(); ++i) EXPECT_NE(logs[i].first, engine::LogType::Error) << logs[i].second;
}

}  // namespace
}  // namespace star_vigil_battle_test
