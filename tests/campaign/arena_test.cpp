// The Arena through the game's own path from the shipped content: the run scene built in the
// Arena mode starts the Arena on the final island's start node, every level opens with the
// progress popup, its buttons load the offered battle onto the node and the run manager fights
// it; the counters, threat, difficulty and saves follow the outcome. Battles are ended through
// the run manager's own completion once they have begun. At 1280 x 720 every text of the
// progress popup can be read (screenshots/arena_progress_*.png in the build folder).

#include <gtest/gtest.h>

#include "support/shot_sizes.h"

#include "ui/history/run_report_pages.h"
#include "ui/history/unlock_progress.h"

#include "ui/campaign/game_over_screen.h"

#include <algorithm>
#include <set>

#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/battle_map_widgets.h"
#include "board/hero_visual.h"
#include "board/modifier_school_wheel_icons.h"
#include "campaign/arena/gauntlet_arena.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/team_effects.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_save.h"
#include "campaign/world_map_support.h"
#include "engine/core/resources.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "persistence/arena_save_game.h"
#include "persistence/artifact_collection.h"
#include "persistence/database_manager.h"
#include "persistence/save_game.h"
#include "ui/arena/arena_progress_popup.h"
#include "ui/arena/arena_shop.h"
#include "ui/map/battle_modifier_bar.h"
#include "ui/popups/battle_popup.h"
#include "ui/popups/boss_popup.h"
#include "ui/popups/loot_cache_popup.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/shop/town_popup.h"
#include "ui/widgets/ui_card.h"

namespace arena_test {
namespace {

using T = GauntletNodeType;
using BattleType = GauntletArena::BattleType;

class ArenaTest : public world_map_support::RunSceneFixture {
 protected:
  void SetUp() override {
    RunSceneFixture::SetUp();
    Settings::GameMode = GameModeID::Arena;
    ArenaSaveGame::Delete(Settings::CurrentSaveSlot);
    ArenaSaveGame::Clear();
    EventMatchPregame::Subcribe(onPregame);
  }
  void TearDown() override {
    EventMatchPregame::Unsubcribe(onPregame);
    RunSceneFixture::TearDown();
    Settings::GameMode = GameModeID::Gauntlet;
    BaneAsset::ActiveBanes.clear();
  }

  int pregames = 0;
  EventMatchPregame::Handler onPregame{[this](void*, EventMatchPregame&) { ++pregames; }};

  GauntletArena* Arena() const { return GauntletArena::Instance; }
  UIArenaProgressPopup* Progress() const { return dynamic_cast<UIArenaProgressPopup*>(Popup()); }
  // Plays on until a progress popup is on show and has started (its first frame has run).
  UIArenaProgressPopup* NextLevel() {
    Until([&] { return Progress() && Progress()->Filled(); }, 60 * 30);
    Frames(2);
    return Progress();
  }

  // Takes the first challenge on offer, as a player confirms the pick.
  std::shared_ptr<BaneAsset> TakeFirstChallenge() {
    auto* pick = dynamic_cast<UIBattleWonPick*>(Arena()->BanePicker.get());
    if (!pick || pick->Entries().empty()) return nullptr;
    auto* card = dynamic_cast<UICard*>(pick->Entries().front().get());
    const size_t before = Arena()->PickedBanes().size();
    std::vector<int> ranks;
    for (const auto& b : Arena()->PickedBanes()) ranks.push_back(b->CurrentRank());
    pick->SelectCard(card);
    pick->OnOk_Clicked(false);
    // The taken one is the new one, or the one whose rank rose.
    const auto& picked = Arena()->PickedBanes();
    if (picked.size() > before) return picked.back();
    for (size_t i = 0; i < picked.size(); ++i)
      if (picked[i]->CurrentRank() != ranks[i]) return picked[i];
    return nullptr;
  }

  // Presses the offer's button and fights its battle to a win (or, won false, a defeat), back on
  // the map with the popups held for after the battle.
  void Fight(UIArenaBattleBtn* btn, bool won = true) {
    const BattleType kind = btn->Type();
    const int before = pregames;
    Progress()->OnBattle_Clicked(btn);
    ASSERT_TRUE(Until([&] { return Popup() && !Progress(); }, 60)) << "the battle's popup never showed";
    if (kind == BattleType::SuperElite) {
      auto* battle = dynamic_cast<UIGauntletBattlePopup*>(Popup());
      ASSERT_TRUE(battle) << "a super-elite offer opens the battle popup";
      battle->OnFight_Clicked();
    } else {
      auto* boss = dynamic_cast<UIGauntletBossPopup*>(Popup());
      ASSERT_TRUE(boss) << "a boss offer opens the boss popup";
      boss->OnClick_Fight();
    }
    ASSERT_TRUE(Until([&] { return pregames > before; }, 60 * 15)) << "the battle never began";
    Frames(2);
    EXPECT_EQ(Popup(), nullptr) << "the battle's start closes the popup on show: "
                                << (Popup() ? std::string(Popup()->gameObject()->name) : "");
    scene.gauntlet->BattleComplete(won ? BattleCompleteReason::Victory : BattleCompleteReason::Defeat);
    ASSERT_TRUE(Until([&] { return !scene.manager->InBattle; }, 60 * 30)) << "the battle never ended";
    Frames(60 * 3);
    if (won) scene.gauntlet->OnClick_EndBattleGoToMap();
  }

  void OpenLootCache(UIArenaProgressPopup* popup) {
    ASSERT_EQ(popup->_battleBtns[0]->Type(), BattleType::LootCache);
    popup->OnBattle_Clicked(popup->_battleBtns[0]);
    ASSERT_TRUE(dynamic_cast<UIGauntletLootCachePopup*>(Popup())) << "the loot cache shows first";
    Popup()->Close();
  }

  static std::shared_ptr<GauntletStage> AuthoredStage() {
    return engine::Resources::Load<GauntletStage>(GauntletArena::STAGE_PATH);
  }
  // The middle heroes a stage tier may offer.
  static std::set<std::string> Ids(const std::vector<std::shared_ptr<HeroAsset>>& heroes) {
    std::set<std::string> out;
    for (const auto& h : heroes) out.insert(h->ID);
    return out;
  }
};

TEST_F(ArenaTest, ANewArenaOpensItsFirstLevelOnTheFinalIslandWithTwoSuperEliteOffers) {
  BuildRun();
  UIArenaProgressPopup* popup = NextLevel();
  ASSERT_TRUE(popup) << "the Arena's first level never opened";
  ASSERT_TRUE(Arena());
  ASSERT_TRUE(Arena()->Node());
  EXPECT_EQ(Arena()->Node()->Province->Map(), ::Province::Boss);
  EXPECT_EQ(Current(), Arena()->Node());
  EXPECT_EQ(scene.gauntlet->Turns(), GauntletArena::STARTING_THREAT);
  EXPECT_EQ(Settings::Difficulty, GameDifficulty::Arena_Normal);
  EXPECT_EQ(Arena()->CurrentRound, BattleType::SuperElite);
  EXPECT_EQ(popup->_battleLbl->text(), Localizer::Get("Level") + " 1");
  // Both offers' super elites come from the easy tier.
  const auto easy = Ids(AuthoredStage()->_superElitesEasy);
  for (UIArenaBattleBtn* btn : popup->_battleBtns) {
    ASSERT_EQ(btn->Type(), BattleType::SuperElite);
    ASSERT_TRUE(btn->Battle() && btn->Battle()->Wave && btn->Battle()->Wave->Middle);
    EXPECT_TRUE(easy.count(btn->Battle()->Wave->Middle->ID));
    EXPECT_EQ(btn->Battle()->EnemyMutation[1], EffectID(-1)) << "the super elite never mutates";
    EXPECT_EQ(btn->_heroLbl->text(), btn->Battle()->Wave->Middle->Localized_Name());
    EXPECT_EQ(btn->_mutationLbl->gameObject()->activeSelf(), btn->Battle()->HasHazard());
  }
  // The first level has no shop and no challenge; the squad picks its starting cards.
  EXPECT_FALSE(popup->_shopBtn->gameObject()->activeSelf());
  EXPECT_FALSE(Arena()->BanePicker);
  EXPECT_TRUE(popup->_timelineNodes[0]->_fxIcon->activeSelf());
  EXPECT_FLOAT_EQ(popup->_timelineBar->fillAmount(), 0.0f);
}

// A winning Arena from its first level to its end: SE, SE, loot, three times, then the boss
// level, then the end. The difficulty steps after each super-elite battle and at the boss draw,
// stopping at the hardest Arena level; every battle but the boss adds 5 threat.
TEST_F(ArenaTest, AWinningRunClimbsTheTenLevelsAndEndsAfterTheBoss) {
  BuildRun();
  std::vector<BattleType> rounds;
  std::vector<int> threat;
  std::shared_ptr<BaneAsset> challenge;
  int challengesOffered = 0;
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    UIArenaProgressPopup* popup = NextLevel();
    ASSERT_TRUE(popup) << "level " << level << " never opened";
    rounds.push_back(Arena()->CurrentRound);
    threat.push_back(scene.gauntlet->Turns());
    EXPECT_EQ(popup->_battleLbl->text(), Localizer::Get("Level") + " " + std::to_string(level));
    EXPECT_TRUE(popup->_timelineNodes[static_cast<size_t>(level - 1)]->_fxIcon->activeSelf());
    const bool loot = Arena()->CurrentRound == BattleType::LootCache;
    EXPECT_EQ(static_cast<bool>(Arena()->BanePicker), level > 1 && !loot)
        << "a challenge opens every level but the first and the loot caches";
    if (Arena()->BanePicker) {
      ++challengesOffered;
      // The same challenge is taken again and again: it rises one rank each time.
      std::shared_ptr<BaneAsset> taken = TakeFirstChallenge();
      ASSERT_TRUE(taken);
      EXPECT_FALSE(Arena()->BanePicker);
      EXPECT_EQ(std::count(BaneAsset::ActiveBanes.begin(), BaneAsset::ActiveBanes.end(), taken), 1)
          << "a challenge joins the banes in force once";
      BattleModifierIcon* icon = UIGauntletBattleModifierManager::Of(scene.gauntlet)->HasIcon(taken);
      ASSERT_TRUE(icon) << "a challenge taken shows on the battle-modifier bar";
      EXPECT_EQ(icon->_iconText->text(), "x" + std::to_string(taken->CurrentRank()));
      if (!challenge) challenge = taken;
    }
    if (loot) {
      OpenLootCache(popup);
      continue;
    }
    if (level == 7) {
      // The third group's super elites come from the hard tier.
      const auto hard = Ids(AuthoredStage()->_superElitesHard);
      for (UIArenaBattleBtn* btn : popup->_battleBtns)
        EXPECT_TRUE(btn->Battle() && btn->Battle()->Wave->Middle && hard.count(btn->Battle()->Wave->Middle->ID));
    }
    if (level == 10) {
      EXPECT_EQ(Settings::Difficulty, GameDifficulty::Arena_Apex) << "seven steps from Arena_Normal stop at Arena_Apex";
      for (UIArenaBattleBtn* btn : popup->_battleBtns) {
        ASSERT_EQ(btn->Type(), BattleType::ProvinceBoss);
        ASSERT_TRUE(btn->Battle() && btn->Battle()->Wave && btn->Battle()->Wave->Middle);
        EXPECT_NE(btn->Battle()->Wave->Middle->Province, ::Province::Boss) << "never a final-island boss";
      }
      EXPECT_FLOAT_EQ(popup->_timelineBar->fillAmount(), 1.0f);
    }
    Fight(popup->_battleBtns[0]);
    if (HasFatalFailure()) return;
  }
  using B = BattleType;
  EXPECT_EQ(rounds, (std::vector<B>{B::SuperElite, B::SuperElite, B::LootCache, B::SuperElite, B::SuperElite,
                                    B::LootCache, B::SuperElite, B::SuperElite, B::LootCache, B::ProvinceBoss}));
  EXPECT_EQ(threat, (std::vector<int>{5, 10, 15, 15, 20, 25, 25, 30, 35, 35}));
  EXPECT_EQ(challengesOffered, 6);
  ASSERT_TRUE(challenge);
  EXPECT_GE(challenge->CurrentRank(), 1);

  // The boss beaten: the next progress popup ends the run and marks the save over.
  ASSERT_TRUE(Until([&] { return Progress() != nullptr; }, 60 * 30));
  Frames(2);
  EXPECT_EQ(scene.gauntlet->Turns(), 35) << "the boss battle adds no threat";
  EXPECT_EQ(Arena()->ProvinceBossBattlesCompleted(), 1);
  EXPECT_TRUE(Arena()->RunCompleted());
  for (UIArenaBattleBtn* btn : Progress()->_battleBtns)
    EXPECT_EQ(btn->Type(), BattleType::None) << "no level after the boss";
  ArenaSaveGame::Clear();
  EXPECT_TRUE(ArenaSaveGame::Get(Settings::CurrentSaveSlot)->Entry().GameOver);
}

// The Arena continued from its save at the second level: the counters, the two line-ups, the
// challenge taken and the quartermaster's prices come back; the level offers no new challenge.
TEST_F(ArenaTest, AContinuedArenaOffersTheSavedLevelAgain) {
  BuildRun();
  ASSERT_TRUE(NextLevel());
  Fight(Progress()->_battleBtns[1]);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(NextLevel());
  std::shared_ptr<BaneAsset> taken = TakeFirstChallenge();
  ASSERT_TRUE(taken) << "the second level offers a challenge";
  std::vector<std::string> middles;
  std::vector<NodeMutations> hazards;
  for (UIArenaBattleBtn* btn : Progress()->_battleBtns) {
    middles.push_back(btn->Battle()->Wave->Middle->ID);
    hazards.push_back(btn->Battle()->NodeMuation);
  }
  const int gold = scene.gauntlet->TotalGold();

  // The run is left and continued; the stored normal round is set in the file in between.
  auto continueWith = [&](int normalRound) {
    DestroyRun();
    Frame();
    {
      db::Connection file(DatabaseManager::USER_DB());
      file.Exec("update ArenaSaveEntry set NormalRound = " + std::to_string(normalRound));
    }
    BaneAsset::ActiveBanes.clear();
    ArenaSaveGame::Clear();
    SaveGame::Clear();
    ArtifactCollection::ChangeProfile();
    Settings::LoadSavedGame = true;
    BuildRun();
  };
  continueWith(static_cast<int>(GauntletArena::NormalRounds::EliteElite));
  UIArenaProgressPopup* popup = NextLevel();
  ASSERT_TRUE(popup);
  EXPECT_EQ(Arena()->CurrentNormalRound(), GauntletArena::NormalRounds::EliteElite);
  EXPECT_EQ(Arena()->CurrentLevel, 2);
  EXPECT_EQ(Arena()->TotalBattlesCompleted(), 1);
  EXPECT_EQ(Arena()->NormalBattlsCompleted(), 1);
  EXPECT_FALSE(Arena()->StartBattle());
  EXPECT_EQ(Arena()->CurrentRound, BattleType::SuperElite);
  EXPECT_GE(Arena()->QuarterMaster_RerollCost, GauntletArena::QuarterMasters_Reroll_Cost_Increase);
  EXPECT_EQ(scene.gauntlet->TotalGold(), gold);
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(popup->_battleBtns[i]->Battle());
    EXPECT_EQ(popup->_battleBtns[i]->Battle()->Wave->Middle->ID, middles[i]) << "the saved line-up, not a new one";
    EXPECT_EQ(popup->_battleBtns[i]->Battle()->NodeMuation, hazards[i]);
  }
  EXPECT_FALSE(Arena()->BanePicker) << "a restored level offers no challenge";
  ASSERT_EQ(Arena()->PickedBanes().size(), 1u);
  EXPECT_EQ(Arena()->PickedBanes()[0]->Effect(), taken->Effect());
  EXPECT_EQ(Arena()->PickedBanes()[0]->CurrentRank(), 1);
  EXPECT_EQ(std::count(BaneAsset::ActiveBanes.begin(), BaneAsset::ActiveBanes.end(), Arena()->PickedBanes()[0]), 1);

  // A number that names no round is reported; the Arena goes on from the first round and the
  // rest of the row still comes back.
  continueWith(9);
  ASSERT_TRUE(NextLevel());
  EXPECT_EQ(Logged(engine::LogType::Error, "the save's NormalRound 9 names no normal round"), 1);
  EXPECT_EQ(Arena()->CurrentNormalRound(), GauntletArena::NormalRounds::Normal);
  EXPECT_EQ(Arena()->CurrentLevel, 2);
}

// In an Arena battle a fallen party hero carries one of the Arena's conditions it does not carry
// yet (two different ones with the extra-condition bane at 100), a hero who carries them all gets
// none; a fallen flank enemy drops its gold at once, the middle enemy none.
TEST_F(ArenaTest, FallenHeroesAreInjuredAndFallenFlankEnemiesDropGold) {
  BuildRun();
  ASSERT_TRUE(NextLevel());
  Progress()->OnBattle_Clicked(Progress()->_battleBtns[0]);
  ASSERT_TRUE(Until([&] { return dynamic_cast<UIGauntletBattlePopup*>(Popup()) != nullptr; }, 60));
  dynamic_cast<UIGauntletBattlePopup*>(Popup())->OnFight_Clicked();
  ASSERT_TRUE(Until([&] { return scene.manager->InBattle && PlayersTurn(); }, 60 * 15));

  std::vector<int> totals;
  std::vector<std::string> given;
  EventHeroRecievedInjury::Handler onInjury{[&](void*, EventHeroRecievedInjury& e) {
    totals.push_back(e.TotalInjuries);
    given.push_back(e.Injury ? e.Injury->ID : "");
  }};
  EventHeroRecievedInjury::Subcribe(onInjury);
  const auto conditions = Arena()->ConditionArtifacts();
  ASSERT_GE(conditions.size(), 2u);
  auto heldConditions = [&](HeroVisual* hero) {
    int n = 0;
    for (const auto& c : conditions) n += hero->heroDeck->HasArtifact(c) ? 1 : 0;
    return n;
  };

  // Enemy gold: the middle enemy drops none, a flank enemy its difficulty's range.
  std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
  ASSERT_TRUE(e);
  int gold = scene.gauntlet->TotalGold();
  Heroes* enemies = scene.enemy.player->heroes;
  enemies->GetInLane(2)->Die(0);
  Frames(3);
  EXPECT_EQ(scene.gauntlet->TotalGold(), gold) << "the super elite drops no gold";
  HeroVisual* flank = enemies->GetInLane(1);
  ASSERT_TRUE(flank->heroAsset);
  auto [lo, hi] = flank->heroAsset->HeroDifficulty == HeroDifficulty::Difficult
                      ? std::pair{e->GOLD_ELLUSIVE_HARD_MIN, e->GOLD_ELLUSIVE_HARD_MAX}
                  : flank->heroAsset->HeroDifficulty == HeroDifficulty::Normal
                      ? std::pair{e->GOLD_ELLUSIVE_NORMAL_MIN, e->GOLD_ELLUSIVE_NORMAL_MAX}
                      : std::pair{e->GOLD_ELLUSIVE_EASY_MIN, e->GOLD_ELLUSIVE_EASY_MAX};
  gold = scene.gauntlet->TotalGold();
  flank->Die(0);
  Frames(3);
  const int dropped = scene.gauntlet->TotalGold() - gold;
  EXPECT_GE(dropped, lo);
  EXPECT_LT(dropped, std::max(hi, lo + 1));

  // One injury.
  HeroVisual* first = scene.local.hero[0];
  first->Die(0);
  Frames(3);
  EXPECT_EQ(heldConditions(first), 1);
  EXPECT_EQ(totals, std::vector<int>{1});

  // A hero who carries every condition gets none.
  HeroVisual* second = scene.local.hero[1];
  for (const auto& c : conditions) second->heroDeck->AddArtifact(c->Clone());
  const size_t artifacts = second->heroDeck->Artifacts().size();
  second->Die(0);
  Frames(3);
  EXPECT_EQ(second->heroDeck->Artifacts().size(), artifacts);
  EXPECT_EQ(totals.size(), 1u) << "no injury is raised for a hero who carries them all";

  // The extra-condition bane at 100: the first hero, up again and down again, takes two more,
  // different from each other and from the one it carries.
  auto bane = std::find_if(Arena()->BanesAll().begin(), Arena()->BanesAll().end(),
                           [](const auto& b) { return b->Effect() == BaneAsset::ID::Arena_ExtraConditionOnDeath; });
  ASSERT_NE(bane, Arena()->BanesAll().end()) << "the Arena's pool has the extra-condition challenge";
  (*bane)->CurrentRank((*bane)->MaxRanks());
  ASSERT_EQ(BaneAsset::ActiveBanes.size(), 0u);
  BaneAsset::ActiveBanes.push_back(*bane);
  ASSERT_EQ(BaneAsset::BaneValue(BaneAsset::ID::Arena_ExtraConditionOnDeath), 100);
  totals.clear();
  given.clear();
  first->Revive(1.0f, first->ID(), false, true, 0, false);
  Frames(3);
  first->Die(0);
  Frames(3);
  EXPECT_EQ(totals, (std::vector<int>{2, 3}));
  EXPECT_EQ(heldConditions(first), 3);
  ASSERT_EQ(given.size(), 2u);
  EXPECT_NE(given[0], given[1]);
  EventHeroRecievedInjury::Unsubcribe(onInjury);
}

// ---------------------------------------------------------------- the shop

using K = UIArenaShopButton::ID;

std::vector<UIArenaShopButton*> Shown(const std::vector<engine::GameObject*>& list) {
  std::vector<UIArenaShopButton*> out;
  for (engine::GameObject* go : list)
    if (go->activeSelf()) out.push_back(go->GetComponent<UIArenaShopButton>());
  return out;
}

bool ConditionKind(const UIArenaShopButton* o) {
  return o->Effect() == K::Remove2RandomConditions || o->Effect() == K::HeroRemoveCondition;
}

// The second level's shop as a player meets it: the shop button opens the panel with two perks of
// different kinds, one shop and one fate option; a perk is paid and taken once; the squad heal's
// price rises after each heal; the shop entry opens its town with the progress popup stepping
// aside and coming back with the same stock; a continued run shows that stock again with the taken
// perk still taken.
TEST_F(ArenaTest, TheShopSellsItsStockOnceAndComesBackWithItAfterATownAndARestore) {
  BuildRun();
  ASSERT_TRUE(NextLevel());
  Fight(Progress()->_battleBtns[0]);
  ASSERT_FALSE(HasFatalFailure());
  UIArenaProgressPopup* popup = NextLevel();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(TakeFirstChallenge());
  ASSERT_TRUE(popup->_shopBtn->gameObject()->activeSelf()) << "from the second level on the shop is open";
  UIArenaShop* shop = popup->Shop();
  ASSERT_TRUE(shop);
  EXPECT_FALSE(shop->gameObject()->activeSelf()) << "hidden until the shop button is pressed";
  popup->_shopBtn->onClick.Invoke();
  ASSERT_TRUE(shop->gameObject()->activeInHierarchy());
  ASSERT_TRUE(shop->IsSet());

  std::vector<UIArenaShopButton*> perks = Shown(shop->_shopOptions);
  ASSERT_EQ(perks.size(), 2u);
  EXPECT_NE(perks[0]->Effect(), perks[1]->Effect());
  EXPECT_EQ(Shown(shop->_shopBtns).size(), 1u);
  EXPECT_LE(Shown(shop->_fateOptions).size(), 1u);
  for (UIArenaShopButton* o : Shown(shop->_fateOptions)) EXPECT_TRUE(o->IsFate());
  ASSERT_TRUE(UIArenaShop::HeldConditions(nullptr).empty());
  for (auto* list : {&shop->_shopOptions, &shop->_fateOptions})
    for (UIArenaShopButton* o : Shown(*list)) EXPECT_FALSE(ConditionKind(o)) << "no condition to remove in the squad";

  // A perk: paid, taken once. The squad is hurt so the heal perks can be taken too.
  for (HeroVisual* h : scene.gauntlet->AllyHeroes()) h->ChangeHealth(-5);
  scene.gauntlet->SetTotalGold(1000);
  shop->Refresh();
  UIArenaShopButton* perk = perks[0];
  EXPECT_EQ(perk->_btnLbl->text(), std::to_string(perk->_actualCost) + " " + Localizer::Get("Gold"));
  ASSERT_TRUE(perk->_btn->interactable);
  int spent = 0;
  EventGoldSpent::Handler onSpent{[&](void*, EventGoldSpent& e) { spent += e.GoldSpent; }};
  EventGoldSpent::Subcribe(onSpent);
  perk->Buy();
  Frames(2);
  EXPECT_EQ(spent, perk->_actualCost);
  EXPECT_EQ(scene.gauntlet->TotalGold(), 1000 - perk->_actualCost);
  EXPECT_TRUE(perk->Used());
  EXPECT_FALSE(perk->_btn->interactable);
  // Whatever the perk opened (a pick, a hero choice, a popup) is left as a player would.
  if (shop->HeroChoiceOpen()) shop->OnHero1_Clicked();
  for (UIBattleWonPick* pick : engine::GameObject::FindObjectsOfType<UIBattleWonPick>())
    engine::Destroy(pick->gameObject());
  Frame();
  for (int i = 0; i < 5 && Popup() != popup && Popup(); ++i) {
    Popup()->Close();
    Frames(3);
  }
  ASSERT_EQ(Popup(), popup) << "the progress popup comes back after what the perk queued";
  const int gold = scene.gauntlet->TotalGold();
  perk->Buy();
  EXPECT_EQ(scene.gauntlet->TotalGold(), gold) << "a priced perk is taken once";

  // The squad heal: INN_COST, then INN_COST more for each heal.
  std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
  ASSERT_TRUE(e);
  EXPECT_EQ(shop->HealPrice(), e->INN_COST);
  HeroVisual* first = scene.gauntlet->AllyHeroes()[0];
  const int before = first->Health();
  spent = 0;
  shop->OnHealTeam_Clicked();
  EXPECT_EQ(spent, e->INN_COST);
  EXPECT_EQ(first->Health(), std::min(first->MaxHealth(), before + e->INN_HEAL_AMOUNT));
  EXPECT_EQ(shop->HealPrice(), 2 * e->INN_COST);
  EXPECT_EQ(shop->_healCostText->text(), std::to_string(2 * e->INN_COST) + " " + Localizer::Get("Gold"));
  EventGoldSpent::Unsubcribe(onSpent);

  // The shop entry: the node's town opens first, the progress popup after it with the same stock.
  const std::vector<bool> stock = shop->ShopOptions();
  UIArenaShopButton* entry = Shown(shop->_shopBtns)[0];
  EXPECT_EQ(entry->_btnLbl->text(), Localizer::Get("Button_Enter"));
  const int goldAtTown = scene.gauntlet->TotalGold();
  entry->Buy();
  ASSERT_TRUE(Until([&] { return dynamic_cast<UIGauntletVillagePopup*>(Popup()) != nullptr; }, 60))
      << "the shop entry opened no town";
  EXPECT_EQ(scene.gauntlet->TotalGold(), goldAtTown) << "a shop entry is free";
  Popup()->Close();
  ASSERT_TRUE(Until([&] { return Popup() == popup; }, 60)) << "the progress popup never came back";
  EXPECT_EQ(popup->Shop(), shop);
  EXPECT_EQ(shop->ShopOptions(), stock);
  EXPECT_FALSE(entry->Used()) << "a shop can be entered again";

  // Saved while the progress popup is on screen, and restored.
  const std::vector<bool> btns = shop->ShopBtns(), used = shop->UsedShopOptions(), fates = shop->FateOptions();
  ASSERT_TRUE(RunSave::SaveArena(false));
  DestroyRun();
  Frame();
  BaneAsset::ActiveBanes.clear();
  ArenaSaveGame::Clear();
  SaveGame::Clear();
  ArtifactCollection::ChangeProfile();
  Settings::LoadSavedGame = true;
  BuildRun();
  popup = NextLevel();
  ASSERT_TRUE(popup && popup->Shop());
  EXPECT_EQ(popup->Shop()->ShopOptions(), stock);
  EXPECT_EQ(popup->Shop()->ShopBtns(), btns);
  EXPECT_EQ(popup->Shop()->UsedShopOptions(), used);
  EXPECT_EQ(popup->Shop()->FateOptions(), fates);
  EXPECT_EQ(Arena()->Quartermaster_HealCost, e->INN_COST) << "the heal's surcharge is the run's";
}

// Prices: the perk bane adds its percentage rounded half to even; the charisma blessing takes a
// fifth off the squad heal.
TEST_F(ArenaTest, ThePerkBaneAndTheCharismaBlessingChangeThePrices) {
  BuildRun();
  ASSERT_TRUE(NextLevel());
  auto bane = std::make_shared<BaneAsset>();
  bane->_effect = BaneAsset::ID::ArenaPerksCostMore;
  bane->_maxRanks = 4;
  bane->_valuePerRank = 25;
  EXPECT_EQ(UIArenaShopButton::CostWithBane(30), 30) << "no bane, no surcharge";
  BaneAsset::ActiveBanes.push_back(bane);
  struct Case {
    int rank, cost, expected;
  };
  for (const Case& c : {Case{2, 30, 45}, Case{1, 30, 38}, Case{1, 10, 12}, Case{1, 0, 0}}) {
    bane->CurrentRank(c.rank);
    EXPECT_EQ(UIArenaShopButton::CostWithBane(c.cost), c.expected) << "value " << bane->Value() << ", price " << c.cost;
  }
  BaneAsset::ActiveBanes.clear();

  UIArenaShop* shop = Progress()->Shop();
  ASSERT_TRUE(shop);
  std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
  const int inn = e->INN_COST;
  e->INN_COST = 25;
  ASSERT_TRUE(scene.gauntlet->TeamEffects);
  scene.gauntlet->TeamEffects->Add(BlessingID::Blessing_of_Charisma, 1);
  EXPECT_EQ(shop->HealPrice(), 20);
  scene.gauntlet->SetTotalGold(100);
  shop->OnHealTeam_Clicked();
  EXPECT_EQ(scene.gauntlet->TotalGold(), 80);
  EXPECT_EQ(shop->HealPrice(), 40);
  e->INN_COST = inn;
}

// The stock leaves out what cannot be taken: the condition removals while the squad holds none,
// a fate option whose challenge is at its highest rank, and an injury every hero carries already.
// Conditions, once held, are removed from their holders.
TEST_F(ArenaTest, TheStockLeavesOutWhatCannotBeTakenAndConditionsAreRemovedFromTheirHolders) {
  BuildRun();
  UIArenaProgressPopup* popup = NextLevel();
  ASSERT_TRUE(popup);
  const std::vector<HeroVisual*> heroes = scene.gauntlet->AllyHeroes();
  // Every fate option's challenge at its highest rank, every injury carried by every hero.
  UIArenaShop* probe = UIArenaShop::Build(popup->transform(), "Probe");
  for (engine::GameObject* go : probe->_fateOptions) {
    auto* o = go->GetComponent<UIArenaShopButton>();
    if (std::shared_ptr<BaneAsset> c = o->Challenge()) {
      auto maxed = c->Clone();
      maxed->CurrentRank(maxed->MaxRanks());
      BaneAsset::ActiveBanes.push_back(maxed);
    }
    if (std::shared_ptr<ArtifactAsset> injury = o->Injury())
      for (HeroVisual* h : heroes) h->heroDeck->AddArtifact(injury->Clone());
  }
  // The injuries held are Arena conditions, so the removals may be offered now, but no fate is.
  ASSERT_FALSE(UIArenaShop::HeldConditions(nullptr).empty());
  for (int i = 0; i < 20; ++i) {
    UIArenaShop* shop = UIArenaShop::Build(popup->transform(), "Shop" + std::to_string(i));
    shop->Set();
    EXPECT_TRUE(Shown(shop->_fateOptions).empty()) << "a fate option that cannot be paid is offered";
    EXPECT_EQ(Shown(shop->_shopOptions).size(), 2u);
    engine::Destroy(shop->gameObject());
  }
  BaneAsset::ActiveBanes.clear();

  // Removing two conditions across the squad takes them from the heroes who hold them.
  std::vector<std::string> removed;
  EventHeroRemovedInjury::Handler onRemoved{
      [&](void*, EventHeroRemovedInjury& e) { removed.push_back(e.Injury->name); }};
  EventHeroRemovedInjury::Subcribe(onRemoved);
  const size_t held = UIArenaShop::HeldConditions(nullptr).size();
  UIArenaShop::RemoveConditions(2, nullptr);
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_EQ(UIArenaShop::HeldConditions(nullptr).size(), held - 2);
  // One hero's removal touches that hero only.
  const size_t others = UIArenaShop::HeldConditions(nullptr).size() - UIArenaShop::HeldConditions(heroes[2]).size();
  const size_t own = UIArenaShop::HeldConditions(heroes[2]).size();
  UIArenaShop::RemoveConditions(1, heroes[2]);
  EXPECT_EQ(UIArenaShop::HeldConditions(heroes[2]).size(), own - 1);
  EXPECT_EQ(UIArenaShop::HeldConditions(nullptr).size() - UIArenaShop::HeldConditions(heroes[2]).size(), others);
  EventHeroRemovedInjury::Unsubcribe(onRemoved);
  engine::Destroy(probe->gameObject());
}

using ArenaScreenTest = world_map_support::WithShotDisplay<ArenaTest>;

TEST_F(ArenaScreenTest, EveryTextOfTheProgressPopupCanBeRead) {
  BuildRun();
  UIArenaProgressPopup* popup = NextLevel();
  ASSERT_TRUE(popup);
  // The squad's starting picks stand over the popup; the shot is of the popup alone.
  for (UIBattleWonPick* pick : engine::GameObject::FindObjectsOfType<UIBattleWonPick>())
    pick->gameObject()->SetActive(false);
  Frames(40);
  display.Keep("arena_progress_first_level");
  EXPECT_EQ(test_support::FaultsUnder({popup->gameObject()}), std::vector<std::string>{});
  for (engine::Text* label : {popup->_battleLbl, popup->_battleBtns[0]->_heroLbl, popup->_battleBtns[1]->_heroLbl})
    EXPECT_FALSE(label->text().empty());
}

TEST_F(ArenaScreenTest, EveryTextOfTheShopCanBeRead) {
  BuildRun();
  ASSERT_TRUE(NextLevel());
  Fight(Progress()->_battleBtns[0]);
  ASSERT_FALSE(HasFatalFailure());
  UIArenaProgressPopup* popup = NextLevel();
  ASSERT_TRUE(popup);
  TakeFirstChallenge();
  // The won battle's reward screen and picks stand over the popup; the shots are of the shop alone.
  for (UIBattleWonPick* pick : engine::GameObject::FindObjectsOfType<UIBattleWonPick>())
    pick->gameObject()->SetActive(false);
  if (UIGauntletBattleWon* won = UIGauntletBattleWon::Instance()) won->gameObject()->SetActive(false);
  popup->OnShop_Clicked();
  Frames(40);
  display.Keep("arena_shop");
  EXPECT_EQ(test_support::FaultsUnder({popup->Shop()->gameObject()}), std::vector<std::string>{});
  popup->Shop()->OpenHeroChoice(UIArenaShopButton::ID::HealHero);
  Frames(5);
  display.Keep("arena_shop_hero_choice");
  EXPECT_EQ(test_support::FaultsUnder({popup->Shop()->gameObject()}), std::vector<std::string>{});
}

// An Arena run's report shows the Arena's timeline in its summary instead of the mastery and
// province bars: the levels won lit, the next one highlighted, the bar filled as far; the summary
// reads cleanly on the three window shapes.
TEST_F(ArenaScreenTest, TheReportOfAnArenaRunShowsItsTimeline) {
  BuildRun();
  ASSERT_TRUE(NextLevel());
  Fight(Progress()->_battleBtns[0]);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Arena()->TotalBattlesCompleted(), 1);
  scene.gauntlet->GameOver(GameOverReason::Hearts);
  UIGauntletGameOverScreen* over = UIGauntletGameOverScreen::Instance();
  ASSERT_TRUE(over && over->Shown());
  over->OnReport_Clicked();
  UIRunHistorySummary* summary = over->Report ? over->Report->_summary : nullptr;
  ASSERT_TRUE(summary && summary->_timeline);
  Frames(2);
  EXPECT_TRUE(summary->_timeline->activeInHierarchy());
  EXPECT_FALSE(summary->_mastery->gameObject()->activeSelf()) << "the mastery bar shows in an Arena's report";
  ASSERT_EQ(summary->_timelineNodes.size(), 10u);
  auto lit = [](ArenaTimelineNodeVisual* node) {
    return node->_superIcon->GetComponent<engine::Image>()->color() == engine::Color::white();
  };
  EXPECT_TRUE(lit(summary->_timelineNodes[0])) << "the level won is not lit";
  EXPECT_TRUE(summary->_timelineNodes[1]->_fxIcon->activeSelf()) << "the next level is not highlighted";
  EXPECT_TRUE(lit(summary->_timelineNodes[1]));
  EXPECT_FALSE(lit(summary->_timelineNodes[3]));
  EXPECT_FALSE(summary->_timelineNodes[0]->_fxIcon->activeSelf());
  EXPECT_TRUE(summary->_timelineNodes[2]->_chestIcon->activeSelf()) << "every third level is a loot cache";
  EXPECT_TRUE(summary->_timelineNodes[9]->_bossIcon->activeSelf()) << "the last level is the boss";
  EXPECT_FLOAT_EQ(summary->_timelineBar->fillAmount(), 1.0f / 9);
  EXPECT_EQ(test_support::LookAtEachSize("arena_report_timeline", {summary->gameObject()}, [&](int n) { Frames(n); }),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace arena_test
