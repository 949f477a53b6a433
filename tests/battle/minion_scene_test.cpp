// A minion made from the game's summon template on a built battle's board: its sheet names the
// minion itself to the status registry and redraws the minion's own view.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "battle/game_character.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "battle_scene_support.h"
#include "board/board_slot.h"
#include "board/one_summon_manager.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "status/base_status_effect.h"

namespace {

using battlescene_test::BattleSceneTest;

struct ScenePoison : BaseStatusEffect {
  EffectID Effect() const override { return EffectID::Poison; }
  EffectTypeID EffectType() const override { return EffectTypeID::DoT; }
};

struct SceneWard : BaseStatusEffect {
  EffectID Effect() const override { return EffectID::Ward; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

class MinionSceneTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
    gm()->InBattle = true;
    BoardSlot* slot = scene.local.slots[3];
    engine::GameObject* go = engine::Instantiate(OneSummonManager::TemplateName(), slot->transform());
    wolf = go->GetComponent<Minion>();
    view = go->GetComponent<OneSummonManager>();
    ASSERT_TRUE(wolf && view && view->HealthBarImage);
    auto card = std::make_shared<CardAsset>();
    card->name = "Wolf";
    card->IsMinion = true;
    card->Attack = 2;
    card->MaxHealth = 20;
    wolf->SetOwner(local());
    wolf->SetID(500100);
    wolf->SummonCard = card;
    wolf->HeroOwner = scene.local.hero[0];
    slot->SetItem(go);
    logic = CardLogic::Create(card, local(), wolf->HeroOwner, 500101);
    wolf->Load(logic.get());
    Frame();
  }

  void TearDown() override {
    BaseStatusEffect::Clear();
    logic.reset();
    BattleSceneTest::TearDown();
  }

  Minion* wolf = nullptr;
  OneSummonManager* view = nullptr;
  std::shared_ptr<CardLogic> logic;
};

// A cleanse takes the minion's own poison, not the same poison on another character, and redraws
// the minion's health bar; its death ends what it still carries and nothing of the battle-wide
// character's (id 0), which an unnamed minion would have stood for.
TEST_F(MinionSceneTest, ItsSheetWorksOnTheMinionsOwnStatusesAndView) {
  HeroVisual* foe = scene.enemy.hero[0];
  auto* game = dynamic_cast<GameCharacter*>(gm()->TheGame());
  ASSERT_TRUE(foe && game);
  ASSERT_EQ(game->ID(), 0);
  auto* poison = BaseStatusEffect::Add<ScenePoison>(wolf->ID(), foe->ID(), 3, 2, 0, false);
  auto* foesPoison = BaseStatusEffect::Add<ScenePoison>(foe->ID(), foe->ID(), 3, 2, 0, false);
  ASSERT_TRUE(poison && foesPoison);

  view->HealthBarImage->SetFillAmount(0.125f);
  wolf->Effects->RemoveAllNegativeStatuses(INT_MAX);
  EXPECT_TRUE(poison->Ended());
  EXPECT_FALSE(foesPoison->Ended());
  EXPECT_FLOAT_EQ(view->HealthBarImage->fillAmount(), wolf->HealthPercent());

  auto* ward = BaseStatusEffect::Add<SceneWard>(wolf->ID(), wolf->ID(), 3, 1, 0, false);
  auto* gamesWard = BaseStatusEffect::Add<SceneWard>(game->ID(), game->ID(), 3, 1, 0, false);
  ASSERT_TRUE(ward && gamesWard);
  wolf->Die(foe->ID());
  EXPECT_TRUE(ward->Ended());
  EXPECT_FALSE(gamesWard->Ended());
  EXPECT_FALSE(foesPoison->Ended());
}

}  // namespace
