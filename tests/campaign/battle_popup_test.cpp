// The battle popup through the run's own path: the popup queue makes it for an ordinary battle
// node, its set-up draws the battle from the province's stage and loads it onto the enemy side,
// and what it shows follows the node's kind; Fight starts the battle. A stage with nothing to give
// leaves no soft lock: the popup says so and only leaves.

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_objectives.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "board/modifier_school_wheel_icons.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/map/map_node.h"
#include "campaign/world_map_support.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "status/effect_id.h"
#include "status/random_enemy_mutations.h"
#include "support/shot_sizes.h"
#include "ui/popups/battle_popup.h"
#include "ui/widgets/ui_card.h"

namespace battle_popup_test {
namespace {

using T = GauntletNodeType;

class BattlePopupTest : public world_map_support::RunSceneFixture {
 protected:
  // A run on the map, the squad on its start node with the province's stage current.
  void StartOnMap() {
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    CloseWelcome();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  }
  UIGauntletBattlePopup* Queue(T kind) {
    return dynamic_cast<UIGauntletBattlePopup*>(run.popups->Queue(kind, nullptr, nullptr));
  }
  static int ActiveChildren(engine::GameObject* go) {
    int n = 0;
    for (engine::Transform* c : go->transform()->children()) n += c->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(BattlePopupTest, AMonsterNodeDrawsItsWaveFromTheStageShowsItAndFightStartsIt) {
  StartOnMap();
  UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return n->NodeType() == T::Monster; });
  ASSERT_TRUE(target);
  int opened = 0;
  EventBattlePopupOpened::Handler onOpen([&](void*, EventBattlePopupOpened& e) { opened += e.NodeType == T::Monster; });
  EventBattlePopupOpened::Subcribe(onOpen);
  target->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == T::Monster; }, 120));
  EventBattlePopupOpened::Unsubcribe(onOpen);
  EXPECT_EQ(opened, 1);
  auto* popup = dynamic_cast<UIGauntletBattlePopup*>(Popup());
  ASSERT_TRUE(popup);
  ASSERT_TRUE(popup->Battle());
  EXPECT_EQ(popup->Battle(), scene.gauntlet->GetCurrentBattle());
  EXPECT_EQ(popup->Battle()->NodeType, T::Monster);

  // The wave stands on the enemy side, and each slot shows its hero.
  const auto enemies = scene.gauntlet->EnemyHeroes();
  const std::shared_ptr<HeroAsset> lanes[3] = {popup->Battle()->Left, popup->Battle()->Middle, popup->Battle()->Right};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const UIGauntletBattlePopup::EnemySlot& s = popup->_enemies[static_cast<size_t>(i)];
    ASSERT_EQ(s.panel->activeSelf(), lanes[i] != nullptr);
    if (!lanes[i]) continue;
    ASSERT_TRUE(enemies[static_cast<size_t>(i)]->heroAsset);
    EXPECT_EQ(enemies[static_cast<size_t>(i)]->heroAsset->ID, lanes[i]->ID);
    EXPECT_EQ(s.name->text(), lanes[i]->Localized_Name())
        << "a plain battle has no elites; a name reads as it is written";
    EXPECT_EQ(s.health->text(), "Health " + std::to_string(enemies[static_cast<size_t>(i)]->MaxHealth()));
    EXPECT_FALSE(s.frame->gameObject()->activeSelf());
    EXPECT_EQ(s.passiveDesc->text(), Localizer::Get("None"));
    EXPECT_EQ(s.portrait->color(), engine::Color(1, 1, 1, 1)) << "the enemy's portrait is darkened";
  }
  EXPECT_EQ(popup->_titleText->text(), "Battle");
  EXPECT_EQ(popup->_defeatEnemiesText->text(), "Defeat " + std::to_string(popup->Battle()->TotalEnemies) + " enemies")
      << "the assault's kill target";
  EXPECT_TRUE(popup->_rewardsNormalBattle->activeSelf());
  EXPECT_FALSE(popup->_rewardsEliteBattle->activeSelf());
  EXPECT_FALSE(popup->_backBtn->gameObject()->activeSelf()) << "the back button is the Arena's";

  const int autosaves = run.popups->AutosavesWritten;
  popup->KeyboardCommand(KeyboardShortcuts::Commands::Continue);
  EXPECT_EQ(Popup(), nullptr) << "Fight closes the popup";
  EXPECT_EQ(run.popups->AutosavesWritten, autosaves) << "the battle holds the chain";
  ASSERT_TRUE(Until([&] { return scene.manager->InBattle; }, 60 * 10)) << "the battle never began";
}

// The kinds that draw a battle of their own, and the one that fights the battle already held.
TEST_F(BattlePopupTest, EachKindSetsUpItsBattleAndItsTexts) {
  StartOnMap();
  struct Case {
    T queued, shown;
    const char* title;  // empty: the wave's middle hero's name
    bool eliteNames, eliteRewards;
  } cases[] = {
      {T::Monster, T::Monster, "Battle", false, false},
      {T::CustomEliteMonster, T::MonsterElite, "Elite Battle", true, true},
      {T::HeroBattle, T::HeroBattle, "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.queued, GauntletNodeTypeInfo()));
    UIGauntletBattlePopup* popup = Queue(c.queued);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->SetUpKind(), c.shown);
    ASSERT_TRUE(popup->Battle());
    const std::string middle = popup->Battle()->Middle ? popup->Battle()->Middle->Localized_Name() : "";
    EXPECT_EQ(popup->_titleText->text(), *c.title ? std::string(c.title) : middle);
    EXPECT_EQ(popup->_rewardsEliteBattle->activeSelf(), c.eliteRewards);
    if (popup->Battle()->Left) {
      const std::string name = GlobalSettings::GetNiceName(popup->Battle()->Left->Localized_Name());
      EXPECT_EQ(popup->_enemies[0].name->text(), c.eliteNames ? "Elite " + name : name);
      EXPECT_EQ(popup->_enemies[0].frame->gameObject()->activeSelf(), c.eliteNames);
    }
    popup->OnBack_Clicked();  // outside the Arena: it only leaves
    EXPECT_EQ(Popup(), nullptr);
  }

  // A custom monster node fights the battle the run already holds, relabelled a plain battle.
  auto held = scene.gauntlet->GetCurrentBattle();
  ASSERT_TRUE(held);
  held->NodeType = T::MonsterElite;
  UIGauntletBattlePopup* custom = Queue(T::CustomMonster);
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->Battle(), held);
  EXPECT_EQ(held->NodeType, T::Monster);
  EXPECT_EQ(custom->SetUpKind(), T::Monster);
  custom->OnBack_Clicked();
}

// A plain or elite node states the objective of the battle it fights: an elite breach, the hidden
// shard (not the assault's kill count), and Fight starts a breach.
TEST_F(BattlePopupTest, AnEliteBreachNodeStatesTheBreachsObjectiveAndFightsABreach) {
  StartOnMap();
  UIGauntletNode* node = scene.gauntlet->CurrentMapNode();
  ASSERT_TRUE(node);
  node->BattleType = NodeBattleID::Breach;
  UIGauntletBattlePopup* popup = Queue(T::CustomEliteMonster);
  ASSERT_TRUE(popup && popup->Battle());
  EXPECT_EQ(popup->_titleText->text(), "Elite Battle");
  EXPECT_EQ(popup->_defeatEnemiesText->text(), Localizer::Get("Battle_Popup_Breach_Victory_Condition"));
  EXPECT_EQ(popup->_defeatEnemiesText->text(), "Destroy the hidden shard");
  popup->KeyboardCommand(KeyboardShortcuts::Commands::Continue);
  ASSERT_TRUE(Until([&] { return scene.manager->InBattle; }, 60 * 10)) << "the battle never began";
  EXPECT_TRUE(scene.gauntlet->gameObject()->GetComponent<Battle_Breach>()) << "the battle fought is no breach";
  EXPECT_FALSE(scene.gauntlet->gameObject()->GetComponent<Battle_Assault>());
}

TEST_F(BattlePopupTest, HealthTicksResistancesAndHazards) {
  StartOnMap();
  UIGauntletBattlePopup* popup = Queue(T::Monster);
  ASSERT_TRUE(popup && popup->Battle());
  // One tick per 5 health from 0 to 100, every fourth (one per 20 health) enlarged; a new bar
  // replaces the old one.
  engine::GameObject* bar = popup->_enemies[1].healthBarLinesStartPoint;
  popup->UpdateHealthBars(bar, 37);
  popup->UpdateHealthBars(bar, 100);
  Frame();
  EXPECT_EQ(ActiveChildren(bar), 21);
  int enlarged = 0;
  for (engine::Transform* c : bar->transform()->children())
    if (c->gameObject()->activeSelf() && engine::RectTransform::Of(c->gameObject())->sizeDelta().x > 2) ++enlarged;
  EXPECT_EQ(enlarged, 6);

  // Without the bane that gives enemies resistances no resistance shows, whatever they resist.
  HeroVisual* middle = scene.gauntlet->EnemyHeroes()[1];
  ASSERT_TRUE(middle && middle->Effects());
  middle->Effects()->BaseResistArcana = 0.5f;
  popup->UpdateResistances(middle, 1);
  for (engine::GameObject* icon : popup->_enemies[1].resistances) EXPECT_FALSE(icon->activeSelf());

  // A single hazard names its kind; several at once show the border and leave the icon as it was.
  using M = NodeMutations;
  EXPECT_EQ(UIGauntletBattlePopup::HazardModifierOf(static_cast<int>(M::Root)),
            static_cast<int>(BattleModifier::HazardWebs));
  EXPECT_EQ(UIGauntletBattlePopup::HazardModifierOf(static_cast<int>(M::SpikedTraps)),
            static_cast<int>(BattleModifier::HazardSpikedTraps));
  EXPECT_EQ(UIGauntletBattlePopup::HazardModifierOf(static_cast<int>(M::Root) | static_cast<int>(M::LavaPit)), 0);
  popup->ToggleHazardBorder(true, static_cast<int>(M::Root));
  const std::string webs = popup->_hazardIcon->_iconText->text();
  EXPECT_EQ(webs, "Hazard: Webs");
  popup->ToggleHazardBorder(true, static_cast<int>(M::PoisonousCloud) | static_cast<int>(M::SandStorm));
  EXPECT_TRUE(popup->_hazardBorder->activeSelf());
  EXPECT_TRUE(popup->_hazardIcon->gameObject()->activeSelf());
  EXPECT_EQ(popup->_hazardIcon->_iconText->text(), webs);
  popup->ToggleHazardBorder(false, 0);
  EXPECT_FALSE(popup->_hazardBorder->activeSelf());
  EXPECT_FALSE(popup->_hazardIcon->gameObject()->activeSelf());
  popup->OnBack_Clicked();
}

// An enemy that mutated shows its first mutation's card picture in a glowing frame on its panel
// (the others none); resting the pointer on the picture shows the mutation's card, leaving it hides
// the card. The popup reads cleanly on the three window shapes.
TEST_F(BattlePopupTest, AnEnemysMutationShowsOnItsPanelAndItsCardOnHover) {
  StartOnMap();
  UIGauntletBattlePopup* popup = Queue(T::Monster);
  ASSERT_TRUE(popup && popup->Battle());
  HeroVisual* left = scene.gauntlet->EnemyHeroes()[0];
  ASSERT_TRUE(left && popup->Battle()->Left);
  // As the enemy-mutations bane gives each enemy its mutations and has the wave draw them, before
  // the popup's first look at its heroes.
  auto* mutations = left->gameObject()->AddComponent<RandomEnemyMutations>();
  mutations->SetMutation(EffectID::Gigantism);
  Frames(3);
  const std::shared_ptr<CardAsset> card = UIGauntletBattlePopup::MutationCardOf(left);
  ASSERT_TRUE(card) << "the mutation has no card";
  const UIGauntletBattlePopup::EnemySlot& slot = popup->_enemies[0];
  ASSERT_TRUE(slot.mutationPanel->activeInHierarchy()) << "the mutated enemy shows no mutation";
  EXPECT_TRUE(slot.mutationFXFrame->activeSelf());
  EXPECT_EQ(slot.mutationImage->sprite(), Art::CardPictureOf(*card));
  for (int i = 1; i < 3; ++i)
    EXPECT_FALSE(popup->_enemies[static_cast<size_t>(i)].mutationPanel->activeInHierarchy()) << i;
  EXPECT_EQ(test_support::LookAtEachSize("battle_popup_mutation", {popup->gameObject()}, [&](int n) { Frames(n); }),
            std::vector<std::string>{});

  HoverUI(slot.mutationImage->gameObject());
  ASSERT_TRUE(popup->_previewCard->gameObject()->activeInHierarchy()) << "the mutation's card does not show";
  EXPECT_EQ(popup->_previewCard->Card, card);
  engine::ScriptedInput::Move({20, 20});
  Frames(2);
  EXPECT_FALSE(popup->_previewCard->gameObject()->activeInHierarchy());
  // An enemy without a mutation shows no card.
  popup->ShowMutationInfo(1);
  EXPECT_FALSE(popup->_previewCard->gameObject()->activeSelf());
  popup->OnBack_Clicked();
}

// A stage with no monsters gives no battle: the popup says why, shows no enemies, and Fight ends
// the chain as a plain popup would (autosave, the map made ready) instead of waiting for a battle.
TEST_F(BattlePopupTest, AStageWithoutBattlesLeavesNoSoftLock) {
  StartOnMap();
  scene.gauntlet->SetNextStage(std::make_shared<GauntletStage>());
  UIGauntletBattlePopup* popup = Queue(T::Monster);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->Battle(), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Error, "Battle popup: no battle for a Monster node of Vaviru"), 1);
  EXPECT_FALSE(popup->_enemiesRoot->activeSelf());
  const int autosaves = run.popups->AutosavesWritten;
  popup->OnFight_Clicked();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(run.popups->AutosavesWritten, autosaves + 1);
  Frames(30);
  EXPECT_FALSE(scene.manager->InBattle);
}

// Leaving a shard story asks the next battle to start without its preview: the battle starts at
// once, the panel hides, and the popup stays the current one until the run is back on the map.
TEST_F(BattlePopupTest, AHiddenPopupStartsItsBattleAtOnceAndStaysCurrent) {
  StartOnMap();
  Settings::HideBattlePopupTemp = true;
  UIGauntletBattlePopup* popup = Queue(T::Monster);
  ASSERT_TRUE(popup && popup->Battle());
  EXPECT_FALSE(Settings::HideBattlePopupTemp);
  EXPECT_FALSE(popup->_window->activeSelf());
  EXPECT_EQ(Popup(), popup);
  ASSERT_TRUE(Until([&] { return scene.manager->InBattle; }, 60 * 10)) << "the battle never began";
  Frame();
  engine::Transform* backdrop = run.popups->transform()->Find("Backdrop");
  ASSERT_TRUE(backdrop);
  EXPECT_FALSE(backdrop->gameObject()->activeSelf())
      << "the hidden popup's backdrop darkens the battle and takes its clicks";
  scene.gauntlet->BattleComplete(BattleCompleteReason::Victory);
  ASSERT_TRUE(Until([&] { return !scene.manager->InBattle; }, 60 * 30));
  Frames(60 * 3);
  scene.gauntlet->OnClick_EndBattleGoToMap();
  Frame();
  EXPECT_EQ(Popup(), nullptr) << "the return to the map closes the popup";
}

}  // namespace
}  // namespace battle_popup_test
