// A whole battle from fixture content, as a player meets it: the squad against the wave on a
// board with its views, the enemy AI on its side and a scripted player who casts by dragging hand
// cards through the event system and ends the turn with the HUD's button. Once to victory (the
// player plays every card it can), once to defeat (the player only ends its turns).

#include <gtest/gtest.h>

#include "ui/rewards/battle_won.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/first_battle_support.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/localization/localizer.h"
#include "foundation/types/combat_types.h"
#include "persistence/battle_history.h"
#include "persistence/save_game.h"
#include "support/checkout_paths.h"
#include "ui/battle/battle_overlays.h"
#include "ui/battle/first_battle.h"
#include "ui/map/backpack.h"
#include "ui/map/preview_card.h"

// clang-format off
namespace first_battle_test {
namespace {

using FirstBattleTest = first_battle_support::FirstBattleFixture;
using first_battle_support::BATTLE_LIMIT_SECS;
using engine::Vector2;

// The first full round as the turn sequences order it: the enemy side's turn, then the local
// side's, with the once-a-round triggers at the end of the local turn.
const std::vector<std::string> kFirstRound = {
    "ResolutionStart E", "HOT E",         "BuffOffense E",     "ResolutionEnded E", "InitiationStart E",
    "InitiationEnd E",   "ReadyGame E",   "OverloadConvert E", "TurnStarted E",     "AIThinkEnd E",
    "TurnEnded E",       "Debuff E",      "ResolutionStart L", "ResolutionEnded L", "InitiationStart L",
    "HOT L",             "Enchant L",     "Enchant E",         "BuffOffense L",     "BuffDefense L",
    "InitiationEnd L",   "ReadyGame L",   "OverloadConvert L", "TurnStarted L",     "TurnEnded L",
    "RoundEnd L",        "MinionAttack L", "DOT E",            "DOT L",             "BuffDefense E",
    "Debuff L",          "RoundEndLate L"};
// clang-format on

TEST_F(FirstBattleTest, APlayerWhoCastsItsCardsBeatsTheWave) {
  EventCardPlayed::Handler onPlayed{[this](void*, EventCardPlayed& e) {
    if (e.Caster && scene.local.player && e.Caster->Owner() == scene.local.player) ++cardsPlayed;
  }};
  EventCardPlayed::Subcribe(onPlayed);
  scene = BuildFirstBattle();
  ASSERT_TRUE(scene.camera);
  ASSERT_TRUE(PlayBattle(true)) << "no end after " << BATTLE_LIMIT_SECS << " s; player turns " << playerTurns;
  EventCardPlayed::Unsubcribe(onPlayed);

  EXPECT_EQ(reason, BattleCompleteReason::Victory);
  for (HeroVisual* enemy : scene.enemy.hero)
    if (enemy && enemy->heroAsset) {
      EXPECT_LT(enemy->Health(), 1) << enemy->heroAsset->name;
    }
  EXPECT_GT(cardsPlayed, 0);
  EXPECT_GE(dragsTried, cardsPlayed);
  ASSERT_TRUE(UIGauntletBattleWon::Instance());
  EXPECT_TRUE(UIGauntletBattleWon::Instance()->Shown()) << "the victory opens the rewards";

  // The battle ends inside the first local turn: what came before follows the round's order.
  ASSERT_FALSE(turnEvents.empty());
  const size_t n = std::min(turnEvents.size(), kFirstRound.size());
  EXPECT_EQ(std::vector<std::string>(turnEvents.begin(), turnEvents.begin() + static_cast<long>(n)),
            std::vector<std::string>(kFirstRound.begin(), kFirstRound.begin() + static_cast<long>(n)));
}

// An enemy that rises again from its knock-out thinks again at once, as the risen hero it is: the
// enemy AI casts or queues a card for it while the player's turn goes on.
TEST_F(FirstBattleTest, AnEnemyThatRisesFromItsKnockOutThinksAgain) {
  HeroVisual* riser = nullptr;
  bool rose = false;
  bool acted = false;
  EventMatchStarted::Handler arm{[this, &riser](void*, EventMatchStarted&) {
    for (HeroVisual* enemy : scene.enemy.hero)
      if (enemy && enemy->heroAsset && !riser) {
        riser = enemy;
        riser->Effects()->Set(HeroEffects::ReviveOnDeath);
      }
  }};
  EventHeroRevive::Handler onRevive{[&](void*, EventHeroRevive& e) {
    if (e.Revived != riser || rose) return;
    rose = true;
    riser->Effects()->Unset(HeroEffects::ReviveOnDeath);  // once, so that the battle can still be won
  }};
  // The enemy's own turn would make it think anyway: only what it does in the player's turn counts.
  int healthWhenActing = 0;
  auto act = [&](HeroVisual* hero) {
    if (acted || !rose || hero != riser || !run() || !run()->PlayerTurn) return;
    acted = true;
    healthWhenActing = riser->Health();
  };
  EventCardEnemyQueued::Handler onQueued{[&](void*, EventCardEnemyQueued& e) { act(e.Hero); }};
  EventCardCasting::Handler onCast{[&](void*, EventCardCasting& e) { act(e.Caster); }};
  EventMatchStarted::Subcribe(arm);
  EventHeroRevive::Subcribe(onRevive);
  EventCardEnemyQueued::Subcribe(onQueued);
  EventCardCasting::Subcribe(onCast);
  scene = BuildFirstBattle();
  float clock = 0;
  while (!completed && !acted && clock < BATTLE_LIMIT_SECS) {
    if (PlayersTurn()) PlayTurn();
    Frame();
    clock += first_battle_support::DT;
  }
  EventMatchStarted::Unsubcribe(arm);
  EventHeroRevive::Unsubcribe(onRevive);
  EventCardEnemyQueued::Unsubcribe(onQueued);
  EventCardCasting::Unsubcribe(onCast);

  ASSERT_TRUE(riser);
  ASSERT_TRUE(rose) << "the enemy was never knocked out";
  EXPECT_TRUE(acted) << "the risen enemy never thought again";
  EXPECT_GT(healthWhenActing, 0);
}

TEST_F(FirstBattleTest, APlayerWhoOnlyEndsItsTurnsLosesToTheAI) {
  // The party enters worn down, so the wave finishes it within a few rounds.
  EventMatchStarted::Handler worn{[this](void*, EventMatchStarted&) {
    for (HeroVisual* hero : scene.local.hero)
      if (hero && hero->heroAsset) hero->SetHealth(12);
  }};
  EventMatchStarted::Subcribe(worn);
  scene = BuildFirstBattle();
  ASSERT_TRUE(PlayBattle(false)) << "no end after " << BATTLE_LIMIT_SECS << " s; player turns " << playerTurns;

  EventMatchStarted::Unsubcribe(worn);
  EXPECT_EQ(reason, BattleCompleteReason::Defeat);
  // Every hero went down; after a lost battle the party stands up again with 1 health.
  for (HeroVisual* hero : scene.local.hero)
    if (hero && hero->heroAsset) {
      EXPECT_LE(hero->Health(), 1) << hero->heroAsset->name;
    }
  EXPECT_GT(playerTurns, 1);
  ASSERT_GE(turnEvents.size(), kFirstRound.size());
  EXPECT_EQ(std::vector<std::string>(turnEvents.begin(), turnEvents.begin() + static_cast<long>(kFirstRound.size())),
            kFirstRound);
  GameManager* gm = GameManager::Instance;
  ASSERT_TRUE(gm && gm->_defeatPanel && gm->_victoryPanel);
  EXPECT_TRUE(gm->_defeatPanel->activeSelf()) << "the lost battle shows no defeat panel";
  EXPECT_FALSE(gm->_victoryPanel->activeSelf());

  // The battle fought is the account's battle history's row, under the run's id, with its result
  // and what happened in it; the lost run is saved as over.
  ASSERT_FALSE(Settings::RunID.empty());
  std::vector<BattleEntry> battles = BattleHistory::Instance().FindAll(Settings::RunID);
  ASSERT_EQ(battles.size(), 1u);
  BattleEntry& row = battles[0];
  EXPECT_TRUE(row.Completed);
  EXPECT_EQ(row.Outcome, BattleCompleteReason::Defeat);
  EXPECT_GT(row.Turns, 1);
  row.Load();
  size_t partyDeaths = 0;
  for (const auto& death : row.Deaths) partyDeaths += death.IsHero && !death.IsEnemy ? 1 : 0;
  EXPECT_GE(partyDeaths, 3u) << "every party hero went down";
  EXPECT_FALSE(row.Damage.empty());
  SaveGame::Clear();
  auto save = SaveGame::Get(Settings::CurrentSaveSlot);
  ASSERT_TRUE(save->Exists());
  EXPECT_TRUE(save->Entry().GameOver);
  EXPECT_EQ(save->Entry().RunID, Settings::RunID);
}

// Against a wave that outlasts several turns, hand cards come and go: each casts the card its face
// shows, none is played more often than it was drawn, and each played card leaves the board.
TEST_F(FirstBattleTest, OverSeveralTurnsEveryHandCardCastsItsOwnCardOncePerDraw) {
  auto brute = engine::Resources::Load<HeroAsset>("Monsters/Cinder Brute/Cinder Brute");
  ASSERT_TRUE(brute);
  brute->MaxHealth = 400;
  scene = BuildFirstBattle();
  Frame();
  WatchCardFiling();
  PlayBattle(true, 4);
  ASSERT_GE(playerTurns, 4) << "the battle ended after " << playerTurns << " player turns";
  // The last casts finish their flights.
  Frames(120);
  ExpectPlayedCardsLeftTheBoard();
}

// A full fury bar shows its hero's ready button; resting the pointer on it shows the ultimate on
// the preview card, and clicking it through the pointer draws the ultimate into that hero's hand,
// hides the button and takes the preview away with it.
TEST_F(FirstBattleTest, TheFullFuryBarsReadyButtonPreviewsAndDrawsTheUltimate) {
  scene = BuildFirstBattle();
  for (int i = 0; i < 6000 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  HeroVisual* hero = nullptr;
  for (HeroVisual* h : scene.local.hero)
    if (Alive(h) && h->heroUltimate() && !hero) hero = h;
  ASSERT_TRUE(hero) << "no hero of the squad has an ultimate";
  auto ultimatesInHand = [hero] {
    int n = 0;
    for (engine::GameObject* c : hero->handVis->CardsInHand)
      if (CardLogic* logic = HandVisual::LogicOf(c); logic && logic->CardAsset && logic->CardAsset->Ultimate()) ++n;
    return n;
  };
  ASSERT_EQ(ultimatesInHand(), 0);

  hero->SetHeroFury(hero->MaxFury);
  Frame();
  engine::GameObject* button = hero->view.UltReadyButton;
  ASSERT_TRUE(button && button->activeInHierarchy()) << "the full bar shows no ready button";
  const Vector2 at = ScreenOf(button->transform()->position());
  UIGauntletPreviewCard* preview = UIGauntletPreviewCard::Instance();
  ASSERT_TRUE(preview);
  ASSERT_FALSE(preview->Shown());
  engine::ScriptedInput::Move(at);
  Frame();
  EXPECT_TRUE(preview->Shown()) << "the hovered ready button shows no ultimate";
  EXPECT_EQ(preview->Asset(), hero->heroUltimate());
  engine::ScriptedInput::Press(at);
  Frame();
  engine::ScriptedInput::Release(at);
  Frames(30);

  EXPECT_EQ(ultimatesInHand(), 1) << "the click drew no ultimate";
  EXPECT_FALSE(button->activeInHierarchy());
  EXPECT_FALSE(preview->Shown()) << "the preview stayed after its button went";
}

// Casting an ultimate dims the board beyond a window around its caster, at full strength while it
// casts, and clears again after.
TEST_F(FirstBattleTest, AnUltimatesCastDarkensTheBoardAroundItsCaster) {
  scene = BuildFirstBattle();
  for (int i = 0; i < 6000 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  HeroVisual* hero = nullptr;
  for (HeroVisual* h : scene.local.hero)
    if (Alive(h) && h->heroUltimate() && !hero) hero = h;
  ASSERT_TRUE(hero);
  hero->SetHeroFury(hero->MaxFury);
  Frame();
  hero->OnClick_DrawUlt();
  Frames(30);
  engine::GameObject* ult = nullptr;
  for (engine::GameObject* c : hero->handVis->CardsInHand)
    if (CardLogic* logic = HandVisual::LogicOf(c); logic && logic->CardAsset && logic->CardAsset->Ultimate()) ult = c;
  ASSERT_TRUE(ult) << "no ultimate drawn";
  engine::CanvasGroup* dark = scene.manager->_screenDarkenFocus;
  ASSERT_TRUE(dark) << "the battle scene has no darkening";
  EXPECT_EQ(dark->alpha(), 0);
  // Onto whichever hero the ultimate takes, its own side first.
  auto inHand = [&] {
    const auto& cards = hero->handVis->CardsInHand;
    return std::find(cards.begin(), cards.end(), ult) != cards.end();
  };
  for (BattleSide* side : {&scene.local, &scene.enemy})
    for (HeroVisual* h : side->hero)
      if (Alive(h) && inHand() && !hero->casting) DragCard(ult, h);
  ASSERT_TRUE(hero->casting || !inHand()) << "the ultimate was cast at nobody";
  float strongest = 0;
  engine::Vector3 at;
  for (int i = 0; i < 120; ++i) {
    Frame();
    if (dark->alpha() > strongest) {
      strongest = dark->alpha();
      at = dark->transform()->position();
    }
  }
  EXPECT_FLOAT_EQ(strongest, 1) << "the ultimate's cast did not darken the board";
  EXPECT_NEAR(at.x, hero->transform()->position().x, 1e-3f);
  EXPECT_NEAR(at.y, hero->transform()->position().y, 1e-3f);
  Frames(240);
  EXPECT_EQ(dark->alpha(), 0);
}

// The shipped first battle, from its first frame to the player's first turn, logs no error: its
// setup looks up every card the content ships (an ultimate shipped without an upgraded form is
// asked about, not fetched and missed).
class ShippedFirstBattleTest : public first_battle_support::ShippedFirstBattleFixture {};

TEST_F(ShippedFirstBattleTest, LogsNoErrorFromItsFirstFrame) { EXPECT_EQ(NewErrors(), ""); }

// An elusive enemy rolled into a battle is one of the shipped elusive monsters, one per difficulty,
// each with the passive it plays as an elusive one.
TEST_F(ShippedFirstBattleTest, EachDifficultysElusiveMonsterIsShipped) {
  auto stage = engine::Resources::Load<GauntletStage>("Stages/Boss");
  ASSERT_TRUE(stage);
  for (HeroDifficulty d : {HeroDifficulty::Easy, HeroDifficulty::Normal, HeroDifficulty::Difficult}) {
    std::shared_ptr<HeroAsset> elusive = stage->Roll(d, true);
    ASSERT_TRUE(elusive) << static_cast<int>(d);
    EXPECT_EQ(elusive->HeroDifficulty, d) << elusive->name;
    EXPECT_TRUE(elusive->GetPassive(HeroPassiveType::Trash)) << elusive->name;
  }
  EXPECT_EQ(NewErrors(), "");
}

// The shipped squad starts its run with decks the backpack allows: at most 14 ability cards and
// 3 copies of a card each (a hero without a path takes each of its cards three times).
TEST_F(ShippedFirstBattleTest, EveryHeroStartsWithADeckTheBackpackAllows) {
  for (HeroVisual* hero : scene.local.hero) {
    ASSERT_TRUE(hero && hero->heroAsset);
    const std::vector<std::shared_ptr<ArtifactAsset>> deck = UIGauntletBackpack::DeckList(hero);
    EXPECT_GE(deck.size(), 1u) << hero->Name();
    EXPECT_LE(deck.size(), static_cast<size_t>(UIGauntletBackpack::MAX_ACTIVE_ARTIFACTS)) << hero->Name();
    for (const auto& card : deck)
      EXPECT_LE(std::count_if(deck.begin(), deck.end(), [&](const auto& a) { return a->ID == card->ID; }),
                UIGauntletBackpack::MAX_DUPLICATES)
          << hero->Name() << ": " << card->name;
  }
}

// The shipped wave: three monsters, so one can be knocked out while the battle goes on.
class ShippedWaveTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
};

// A knocked-out monster keeps its slot (it may still come back) and stays a target like any
// character there: the Ember Bolt dragged onto it is cast and paid for, and its hit is refused,
// recorded as nothing and floated as "-0"; the monster stays down.
TEST_F(ShippedWaveTest, AKnockedOutMonsterIsStillATargetAndABoltOnItDealsNothing) {
  std::vector<std::pair<std::string, ICharacter*>> played;
  EventCardPlayed::Handler onPlayed{[&played](void*, EventCardPlayed& e) {
    played.emplace_back(e.Card && e.Card->CardAsset ? e.Card->CardAsset->name : std::string(), e.Target);
  }};
  EventCardPlayed::Subcribe(onPlayed);
  scene = BuildFirstBattle();
  for (int i = 0; i < 6000 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());

  // The hero holding the Ember Bolt, and the monster across its lane. A hero on its path owns the
  // bolt once, so it may still be in the deck: the hero draws until it holds it.
  HeroVisual* caster = nullptr;
  engine::GameObject* bolt = nullptr;
  size_t lane = 0;
  auto findBolt = [&] {
    for (size_t l = 0; l < scene.local.hero.size() && !bolt; ++l)
      for (engine::GameObject* c : scene.local.hero[l]->handVis->CardsInHand) {
        CardLogic* logic = HandVisual::LogicOf(c);
        if (logic && logic->CardAsset && logic->CardAsset->name == "Ember Bolt") {
          bolt = c;
          caster = scene.local.hero[l];
          lane = l;
          break;
        }
      }
  };
  findBolt();
  for (size_t l = 0; l < scene.local.hero.size() && !bolt; ++l) {
    HeroDeck* deck = scene.local.hero[l]->heroDeck;
    const auto& cards = deck->Cards();
    if (std::none_of(cards.begin(), cards.end(), [](const auto& c) { return c && c->name == "Ember Bolt"; })) continue;
    for (int draw = 0; draw < 20 && !bolt; ++draw) {
      scene.local.player->DrawACard(static_cast<int>(l) + 1, true, false, 0, false, nullptr, false);
      Frames(2);
      findBolt();
    }
  }
  ASSERT_TRUE(bolt) << "the squad has its Ember Bolt";
  HeroVisual* monster = scene.enemy.hero[lane];
  for (int i = 0; i < 5 && monster->Health() > 0; ++i)
    monster->Damage(DamageSource::Direct, ComboType::None, 999, caster->ID(), false, true);
  Frames(5);  // the knockout runs two frames after the killing hit
  ASSERT_TRUE(monster->IsDead());
  EXPECT_EQ(scene.enemy.slots[lane]->Character(), static_cast<ICharacter*>(monster)) << "it keeps its slot";
  ASSERT_FALSE(completed) << "two monsters still stand";

  const int apBefore = caster->HeroAP();
  const size_t hitsBefore = monster->DamageHistory()->Entries().size();
  played.clear();
  DragCard(bolt, monster);
  std::vector<std::string> floated;
  for (int f = 0; f < 120; ++f) {
    Frame();
    for (DamageEffects* item : engine::GameObject::FindObjectsOfType<DamageEffects>(true))
      if (item->AmountText && std::find(floated.begin(), floated.end(), item->AmountText->text()) == floated.end())
        floated.push_back(item->AmountText->text());
  }
  EventCardPlayed::Unsubcribe(onPlayed);

  ASSERT_EQ(played.size(), 1u) << "the knocked-out monster was offered and the bolt cast at it";
  EXPECT_EQ(played[0].first, "Ember Bolt");
  EXPECT_EQ(played[0].second, static_cast<ICharacter*>(monster));
  EXPECT_EQ(caster->HeroAP(), apBefore - 2) << "the cast is paid";
  const auto& hits = monster->DamageHistory()->Entries();
  ASSERT_EQ(hits.size(), hitsBefore + 1);
  EXPECT_EQ(hits.back().SourceID, caster->ID());
  EXPECT_EQ(hits.back().Total(), 0) << "a hit on a knocked-out hero is recorded as nothing";
  EXPECT_NE(std::find(floated.begin(), floated.end(), "-0"), floated.end());
  EXPECT_TRUE(monster->IsDead());
  EXPECT_EQ(monster->Health(), 0);
}

// A wave whose lane names the wave itself: the loop is one error naming the file, the lane stays
// empty, and the battle is fought against the rest of the wave.
TEST_F(FirstBattleTest, AWaveThatNamesItselfIsReportedAndItsOtherLanesFight) {
  FirstBattleSetup setup;
  setup.wavePath = "Waves/Self";
  scene = BuildFirstBattle(setup);
  EXPECT_EQ(Logged(engine::LogType::Error, "reference loop Waves/Self.json -> Waves/Self.json"), 1);
  EXPECT_EQ(Logged(engine::LogType::Error, "Left names no hero asset"), 1);
  for (int i = 0; i < 600 && !PlayersTurn(); ++i) Frame();
  EXPECT_TRUE(PlayersTurn());
  ASSERT_TRUE(scene.enemy.hero[1] && scene.enemy.hero[1]->heroAsset);
  EXPECT_EQ(scene.enemy.hero[1]->heroAsset->name, "Cinder Brute");
  EXPECT_FALSE(scene.enemy.hero[0]->gameObject()->activeSelf());
}

struct SetUpFault {
  const char* name;
  const char* squad;
  const char* wave;
  const char* why;  // a part of the banner's sub-text
};
void PrintTo(const SetUpFault& c, std::ostream* os) { *os << c.name; }

class FirstBattleSetUpFault : public FirstBattleTest, public ::testing::WithParamInterface<SetUpFault> {};

TEST_P(FirstBattleSetUpFault, IsNotStartedAndThePlayerIsToldWhy) {
  int matches = 0;
  EventMatchStarted::Handler onMatch{[&](void*, EventMatchStarted&) { ++matches; }};
  EventMatchStarted::Subcribe(onMatch);
  FirstBattleSetup setup;
  setup.squadPath = GetParam().squad;
  setup.wavePath = GetParam().wave;
  scene = BuildFirstBattle(setup);
  Frames(300);
  EventMatchStarted::Unsubcribe(onMatch);

  EXPECT_EQ(matches, 0);
  EXPECT_TRUE(turnEvents.empty());
  UIGauntletTurnOverlay* banner = run() ? UIGauntletTurnOverlay::Instance() : nullptr;
  ASSERT_TRUE(banner);
  EXPECT_TRUE(banner->Shown());  // and it stays
  EXPECT_EQ(banner->_turnText->text(), Localizer::Get(FirstBattleSetup::CANNOT_START_KEY));
  EXPECT_NE(banner->_turnSubText->text().find(GetParam().why), std::string::npos) << banner->_turnSubText->text();
  EXPECT_EQ(Logged(engine::LogType::Error, "First battle: not started: "), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstBattleSetUpFault,
                         ::testing::Values(SetUpFault{"BrokenSquad", "Squads/Broken", FirstBattleSetup::WAVE_PATH,
                                                      "Squad JSON of \"Squads/Broken\": not JSON at byte"},
                                           SetUpFault{"UnknownHeroes", "Squads/Strangers", FirstBattleSetup::WAVE_PATH,
                                                      "names no hero this game knows"},
                                           SetUpFault{"NoSquad", "Squads/None", FirstBattleSetup::WAVE_PATH,
                                                      "no squad text at \"Squads/None\""},
                                           SetUpFault{"NoWave", FirstBattleSetup::SQUAD_PATH, "Waves/None",
                                                      "no wave at \"Waves/None\""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixture content without the empty artifact every starting card takes its backpack form from:
// the squad's heroes get no card, so the battle is not started, and the player is told why.
class FirstBattleWithoutEmptyArtifact : public FirstBattleTest {
 protected:
  std::string ContentPath() const override { return content.string(); }
  void SetUp() override {
    content = std::filesystem::temp_directory_path() / ("shardlane_no_empty_artifact_" + std::to_string(::getpid()));
    std::filesystem::remove_all(content);
    std::filesystem::copy(std::string(SHARDLANE_FIXTURES_DIR) + "/first_battle", content,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(content / "EmptyArtifact.json");
    FirstBattleTest::SetUp();
  }
  void TearDown() override {
    FirstBattleTest::TearDown();
    std::filesystem::remove_all(content);
  }
  std::filesystem::path content;
};

TEST_F(FirstBattleWithoutEmptyArtifact, IsNotStartedAndThePlayerIsToldWhy) {
  int matches = 0;
  EventMatchStarted::Handler onMatch{[&](void*, EventMatchStarted&) { ++matches; }};
  EventMatchStarted::Subcribe(onMatch);
  scene = BuildFirstBattle(FirstBattleSetup{});
  Frames(900);
  EventMatchStarted::Unsubcribe(onMatch);

  EXPECT_EQ(matches, 0);
  EXPECT_TRUE(turnEvents.empty());
  UIGauntletTurnOverlay* banner = run() ? UIGauntletTurnOverlay::Instance() : nullptr;
  ASSERT_TRUE(banner);
  EXPECT_TRUE(banner->Shown());
  EXPECT_EQ(banner->_turnText->text(), Localizer::Get(FirstBattleSetup::CANNOT_START_KEY));
  EXPECT_NE(banner->_turnSubText->text().find("no hero of your side"), std::string::npos)
      << banner->_turnSubText->text();
  EXPECT_EQ(Logged(engine::LogType::Error, "Battle: not started: no hero of your side ("), 1);
  EXPECT_EQ(Logged(engine::LogType::Error, "has no cards!"), 0) << "no turn draws from an empty deck";
}

}  // namespace
}  // namespace first_battle_test
