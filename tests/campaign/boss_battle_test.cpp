// A province boss battle built by the game's own path from fixture content: the boss's hero asset
// names its behaviour, which opens the boss display's opening dialogue (the battle starts when the
// player has read it through), holds the boss side in its lanes, keeps the allies from reviving,
// rotates the boss's passives at its side's turns and ends the battle in victory once the boss
// dies, while its allies still stand; the victory dialogue then leads to the rewards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/fx_loop_controls.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/core/boss_behaviour.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/types/combat_types.h"
#include "spells/game_fx_manager.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/battle/boss_info.h"
#include "ui/rewards/battle_won.h"

namespace boss_battle_test {
namespace {

class BossBattleTest : public first_battle_support::FirstBattleFixture {
 protected:
  // Ogar's battle from the fixture content, up to its opening dialogue (or a long wait for it).
  UIGauntletBossInfo* OpenBossBattle() {
    FirstBattleSetup setup;
    setup.wavePath = "Waves/Boss Battle";
    scene = BuildFirstBattle(setup);
    UIGauntletBossInfo* display = UIGauntletBossInfo::Instance();
    for (int i = 0; display && i < 600 && !display->ChatOpen(); ++i) Frame();
    return display;
  }
  // The boss battle past its opening dialogue, at the party's first turn (null when it never came).
  UIGauntletBossInfo* ReachThePartysTurn() {
    UIGauntletBossInfo* display = OpenBossBattle();
    if (!display) return nullptr;
    for (int i = 0; i < 10 && display->ChatOpen(); ++i) ClickUI(display->_nextButton->gameObject());
    for (int i = 0; i < 3000 && !PlayersTurn(); ++i) Frame();
    return PlayersTurn() ? display : nullptr;
  }
};

// Takes the hero's health to exactly that much: its passives' marks (toughness, resilience) are
// taken off first so that the piercing hit lands as dealt.
void BringTo(HeroVisual* hero, HeroVisual* striker, int health) {
  hero->Effects()->RemoveAllStatuses();
  std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, hero->ID(), striker->ID(),
                                      hero->Health() - health, false, nullptr, false, false, true)
      ->AddToQueue();
}

TEST_F(BossBattleTest, TheBossRotatesItsPassivesAndItsDeathWinsTheBattle) {
  // The opening dialogue: its window fades in a moment after the boss is set up, the battle
  // waits and no damage lands while it is open.
  UIGauntletBossInfo* display = OpenBossBattle();
  ASSERT_TRUE(display);
  ASSERT_TRUE(display->ChatOpen()) << "the boss opens its dialogue";
  EXPECT_EQ(display->_infoLeftBoxText->text(), Localizer::Get("Ogar_Name"));
  EXPECT_EQ(display->_phaseText->text(), engine::Format("{0} {1}", Localizer::Get("Phase"), 1));
  EXPECT_EQ(display->_chatText->text(), Localizer::Get("Dialog_Ogar_BossDialogue_Start_1"));
  EXPECT_TRUE(display->_bossChatWindowNameText->gameObject()->activeSelf()) << "the boss speaks first";
  EXPECT_FALSE(display->_heroChatWindowNameText->gameObject()->activeSelf());
  EXPECT_TRUE(scene.manager->TakeNoDamage);
  Frames(120);
  EXPECT_FALSE(PlayersTurn()) << "the battle waits for the dialogue";
  ClickUI(display->_nextButton->gameObject());
  EXPECT_EQ(display->_chatText->text(), Localizer::Get("Dialog_Ogar_BossDialogue_Start_2"));
  EXPECT_EQ(display->_heroChatWindowNameText->text(), scene.local.hero[1]->heroAsset->Localized_Name())
      << "the middle lane's hero answers";
  EXPECT_TRUE(display->_heroChatWindowNameText->gameObject()->activeSelf());
  ClickUI(display->_nextButton->gameObject());
  ClickUI(display->_nextButton->gameObject());
  EXPECT_EQ(display->PhaseNum(), UIGauntletBossInfo::NO_SCRIPT);
  for (int i = 0; i < 3000 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn()) << "the dialogue's end starts the boss battle";
  EXPECT_FALSE(display->ChatOpen());
  EXPECT_FALSE(scene.manager->TakeNoDamage);
  EXPECT_TRUE(display->gameObject()->activeSelf()) << "the boss bar stays up through the battle";

  HeroVisual* boss = scene.enemy.hero[1];
  ASSERT_TRUE(boss && boss->heroAsset && boss->heroAsset->IsBoss);
  auto* behaviour = boss->gameObject()->GetComponent<BossBehaviour>();
  ASSERT_TRUE(behaviour && behaviour->SetUp()) << "the boss's extra data names its behaviour";
  EXPECT_EQ(behaviour->Passives().size(), 3u);
  for (int lane : {0, 2}) EXPECT_FALSE(scene.enemy.hero[lane]->CanRevive()) << "lane " << lane;
  for (HeroVisual* enemy : scene.enemy.hero) EXPECT_TRUE(enemy->Effects()->Has(HeroEffects::CantMove));

  // The boss side has had its first turn: one passive is active, and its mark is on the boss.
  ASSERT_NE(behaviour->LastPassivePick(), -1);
  const EffectID marks[] = {EffectID::DemonicShroud, EffectID::AcidFumes, EffectID::PlatedSkin};
  for (int i = 0; i < 60; ++i) Frame();
  const EffectID active = marks[behaviour->LastPassivePick()];
  EXPECT_TRUE(BaseStatusEffect::HasEffect(active, boss->ID()));
  const int firstPick = behaviour->LastPassivePick();

  // Another round: the next passive replaces the first, whose mark ends.
  ClickEndTurn();
  for (int i = 0; i < 3000 && !PlayersTurn() && !completed; ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  ASSERT_NE(behaviour->LastPassivePick(), firstPick) << "three passives: no repeat within a cycle";
  EXPECT_FALSE(BaseStatusEffect::HasEffect(marks[firstPick], boss->ID()));

  // The boss falls: the battle is won a few seconds later, its allies still standing.
  std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, boss->ID(), scene.local.hero[0]->ID(),
                                      9999, false, nullptr, false, false, true)
      ->AddToQueue();
  for (int i = 0; i < 60 * 10 && !completed; ++i) Frame();
  ASSERT_TRUE(completed);
  EXPECT_EQ(reason, BattleCompleteReason::Victory);
  EXPECT_TRUE(scene.enemy.hero[0]->Health() > 0 || scene.enemy.hero[2]->Health() > 0)
      << "the boss's death alone won it";
  Frames(30);
  EXPECT_EQ(boss->gameObject()->GetComponent<BossBehaviour>(), nullptr) << "the behaviour leaves with the battle";
  EXPECT_FALSE(scene.enemy.hero[0]->Effects()->Has(HeroEffects::CantMove));
  for (engine::Image* segment : display->_healthBarImg) {
    EXPECT_EQ(segment->fillAmount(), 0.0f) << "the bar is emptied";
  }

  // The victory dialogue: two lines of the boss, two of the party, then the rewards.
  for (int i = 0; i < 600 && !display->ChatOpen(); ++i) Frame();
  ASSERT_TRUE(display->ChatOpen()) << "the victory opens the boss's last words";
  EXPECT_EQ(display->_phaseText->text(), Localizer::Get("GameManager_Victory"));
  EXPECT_EQ(display->_chatText->text(), Localizer::Get("Dialog_Ogar_BossDialogue_End_1"));
  ASSERT_TRUE(run()->_battleWon);
  UIGauntletBattleWon* rewards = run()->_battleWon->GetComponent<UIGauntletBattleWon>();
  ASSERT_TRUE(rewards);
  EXPECT_FALSE(rewards->Shown()) << "the rewards wait for the dialogue";
  for (int line = 2; line <= 4; ++line) ClickUI(display->_nextButton->gameObject());
  EXPECT_EQ(display->_chatText->text(), Localizer::Get("Dialog_Ogar_BossDialogue_End_4"));
  EXPECT_TRUE(display->_heroChatWindowNameText->gameObject()->activeSelf()) << "a hero has the last word";
  ClickUI(display->_nextButton->gameObject());
  EXPECT_TRUE(rewards->Shown());
  EXPECT_FALSE(display->gameObject()->activeSelf());
  EXPECT_EQ(display->PhaseNum(), UIGauntletBossInfo::NO_SCRIPT);
  EXPECT_EQ(display->CurrentChatNum(), 1);
}

// Whatever order the passives are drawn in, each boss-side turn leaves exactly the mark of the
// passive it drew on the boss: the one it replaces ends, also across the end of a cycle.
TEST_F(BossBattleTest, EachRotationLeavesOnlyTheDrawnPassivesMark) {
  UIGauntletBossInfo* display = ReachThePartysTurn();
  ASSERT_TRUE(display);
  HeroVisual* boss = scene.enemy.hero[1];
  auto* behaviour = boss->gameObject()->GetComponent<BossBehaviour>();
  ASSERT_TRUE(behaviour && behaviour->Passives().size() == 3u);
  const EffectID marks[] = {EffectID::DemonicShroud, EffectID::AcidFumes, EffectID::PlatedSkin};
  // Nobody falls while the rounds go by: only the rotation is watched.
  scene.manager->TakeNoDamage = true;
  std::vector<int> picks;
  for (int round = 0; round < 7; ++round) {
    SCOPED_TRACE(round);
    Frames(60);
    const int pick = behaviour->LastPassivePick();
    ASSERT_GE(pick, 0);
    picks.push_back(pick);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(BaseStatusEffect::HasEffect(marks[i], boss->ID()), i == pick)
          << "passive " << i << " with passive " << pick << " drawn";
    // Another draw order for the next rounds.
    engine::Random::InitState(97 + round * 31);
    ClickEndTurn();
    for (int i = 0; i < 3000 && !PlayersTurn() && !completed; ++i) Frame();
    ASSERT_TRUE(PlayersTurn());
  }
  EXPECT_EQ(std::set<int>(picks.begin(), picks.begin() + 3).size(), 3u) << "a cycle draws each passive once";
}

TEST_F(BossBattleTest, TheBossChangesPhaseAtEachThirdOfItsHealth) {
  UIGauntletBossInfo* display = ReachThePartysTurn();
  ASSERT_TRUE(display);
  HeroVisual* boss = scene.enemy.hero[1];
  auto* behaviour = boss->gameObject()->GetComponent<BossBehaviour>();
  ASSERT_TRUE(behaviour);
  EXPECT_EQ(behaviour->CurrentPhase(), 1);
  // Piercing damage from the party's first hero, let land.
  auto hit = [&](HeroVisual* target, int amount) {
    std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, target->ID(), scene.local.hero[0]->ID(),
                                        amount, false, nullptr, false, false, true)
        ->AddToQueue();
    Frames(30);
  };

  // Each phase: the boss's health brought to the middle of the next third (and one guard felled);
  // the change waits for the party's next turn, which it takes.
  struct PhaseCase {
    int phase;
    float health;  // the boss's health fraction the hit leaves
    const char* arrivals;
    const char* firstLine;
    float bar[3];
  } phases[] = {{1, 0.5f, "Cinder Brute", "Dialog_Ogar_BossDialogue_Phase1_1", {0, 0.5f, 1}},
                {2, 1 / 6.0f, "Sand Stalker", "Dialog_Ogar_BossDialogue_Phase2_1", {0, 0, 0.5f}}};
  for (const PhaseCase& c : phases) {
    SCOPED_TRACE(c.phase);
    hit(scene.enemy.hero[0], 9999);
    EXPECT_FALSE(Alive(scene.enemy.hero[0])) << "the guard falls";
    const int target = static_cast<int>(std::lround(c.health * static_cast<float>(boss->MaxHealth())));
    BringTo(boss, scene.local.hero[0], target);
    Frames(30);
    ASSERT_EQ(boss->Health(), target);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(display->_healthBarImg[i]->fillAmount(), c.bar[i], 0.01f) << "segment " << i + 1;
    EXPECT_FALSE(display->ChatOpen()) << "no change in the middle of the party's turn";
    const int round = run()->BattleTurnCount;

    ClickEndTurn();
    for (int i = 0; i < 6000 && !display->ChatOpen() && !completed; ++i) Frame();
    ASSERT_TRUE(display->ChatOpen()) << "the party's next turn opens the phase's dialogue";
    EXPECT_EQ(display->_phaseText->text(), engine::Format("{0} {1}", Localizer::Get("Phase"), c.phase));
    EXPECT_EQ(display->_chatText->text(), Localizer::Get(c.firstLine));
    EXPECT_FALSE(display->Returning());
    EXPECT_TRUE(scene.manager->TakeNoDamage);
    EXPECT_FALSE(display->_phaseTriggerOverlay->activeSelf());
    EXPECT_EQ(behaviour->CurrentPhase(), c.phase + 1);
    for (int lane : {0, 2}) {
      HeroVisual* guard = scene.enemy.hero[lane];
      EXPECT_EQ(guard->heroAsset->name, c.arrivals) << "lane " << lane;
      EXPECT_TRUE(Alive(guard));
      EXPECT_EQ(guard->Health(), guard->MaxHealth());
      EXPECT_EQ(guard->IsEliteMonster, c.phase == 1);
      EXPECT_EQ(guard->IsSuperEliteMonster, c.phase == 2);
      EXPECT_TRUE(guard->heroDeck && !guard->heroDeck->Cards().empty()) << "the guard brings its cards";
    }
    EXPECT_EQ(boss->Health(), target) << "the boss is not healed";

    EXPECT_FALSE(scene.local.player->Board->ControlsON) << "the party's turn is given up";
    const int roundNow = run()->BattleTurnCount;
    Frames(240);
    EXPECT_TRUE(display->ChatOpen());
    EXPECT_EQ(run()->BattleTurnCount, roundNow) << "the battle waits for the dialogue";

    for (int i = 0; i < 10 && display->ChatOpen(); ++i) ClickUI(display->_nextButton->gameObject());
    EXPECT_EQ(display->PhaseNum(), UIGauntletBossInfo::NO_SCRIPT);
    for (int i = 0; i < 6000 && !(PlayersTurn() && run()->BattleTurnCount > roundNow) && !completed; ++i) Frame();
    ASSERT_TRUE(PlayersTurn());
    EXPECT_GT(run()->BattleTurnCount, roundNow) << "the boss's side took the turn the party gave up";
    EXPECT_GT(roundNow, round);
    EXPECT_FALSE(scene.manager->TakeNoDamage);
    EXPECT_FALSE(scene.manager->IsPreGame);
    for (int lane : {0, 2}) EXPECT_TRUE(scene.enemy.hero[lane]->CanRevive()) << "lane " << lane;
  }

  // Past its second phase the boss changes no more: its death wins the battle.
  Frames(60);
  EXPECT_FALSE(display->ChatOpen());
  hit(boss, 9999);
  for (int i = 0; i < 60 * 10 && !completed; ++i) Frame();
  ASSERT_TRUE(completed);
  EXPECT_EQ(reason, BattleCompleteReason::Victory);
}

// The display's own rules on a battle that has not begun: the bar's segments by phase, a fade
// replaced by the other, the bosses known by their asset's name.
TEST_F(BossBattleTest, TheDisplaysBarFadesAndBossesFollowItsTables) {
  scene = BuildFirstBattle(FirstBattleSetup{});
  UIGauntletBossInfo* display = UIGauntletBossInfo::Instance();
  ASSERT_TRUE(display);
  display->gameObject()->SetActive(true);
  Frame();

  struct BarCase {
    float percent;
    int phase;
    float expected[3];
  } bars[] = {{1, 1, {1, 1, 1}},        {0.5f, 2, {0, 0.5f, 1}},  {0.25f, 3, {0, 0, 0.25f}},
              {0.9f, 4, {0, 0, 0.25f}}, {0.9f, 0, {0, 0, 0.25f}}, {0, 3, {0, 0, 0}}};
  for (const BarCase& c : bars) {
    display->UpdateBossHealthBar(c.percent, c.phase);
    for (int i = 0; i < 3; ++i)
      EXPECT_FLOAT_EQ(display->_healthBarImg[i]->fillAmount(), c.expected[i]) << c.percent << " in phase " << c.phase;
  }

  // A fade-out asked for right after a fade-in replaces it: the window only fades away.
  display->ToggleChat(true);
  display->ToggleChat(false);
  float last = 1;
  for (int i = 0; i < 120 && display->_phaseWindow->activeSelf(); ++i) {
    Frame();
    EXPECT_LE(display->_phaseCompleteCG->alpha(), last);
    last = display->_phaseCompleteCG->alpha();
  }
  EXPECT_FALSE(display->_phaseWindow->activeSelf());
  EXPECT_EQ(display->_phaseCompleteCG->alpha(), 0.0f);

  // The final boss's forms share one name; only the Calamity has an information panel.
  HeroVisual* bossHero = nullptr;
  for (HeroVisual* enemy : scene.enemy.hero)
    if (enemy && enemy->heroAsset && !bossHero) bossHero = enemy;
  ASSERT_TRUE(bossHero);
  struct NameCase {
    const char* assetName;
    std::string nameBox;
    int panel;  // -1: none
  } names[] = {{"Vekor the Deceiver", Localizer::Get("BossPopup_Vekor_Title"), -1},
               {"Vekor the Calamity", Localizer::Get("BossPopup_Vekor_Title"), UIGauntletBossInfo::Vekor},
               {"Ogar the Breaker", Localizer::Get("Ogar_Name"), UIGauntletBossInfo::Ogar},
               {"A Stranger", "", -1}};
  for (const NameCase& c : names) {
    SCOPED_TRACE(c.assetName);
    auto asset = std::make_shared<HeroAsset>(*bossHero->heroAsset);
    asset->name = c.assetName;
    bossHero->heroAsset = asset;
    display->_infoLeftBoxText->SetText("");
    display->SetCurrentBossFight(bossHero);
    EXPECT_EQ(display->_infoLeftBoxText->text(), c.nameBox);
    display->OnRollToggle_Info(true);
    for (int p = 0; p < UIGauntletBossInfo::PANELS; ++p)
      EXPECT_EQ(display->_info[p]->activeSelf(), p == c.panel) << "panel " << p;
    display->OnRollToggle_Info(false);
    for (engine::GameObject* panel : display->_info) EXPECT_FALSE(panel->activeSelf());
  }
}

// The shipped final boss changes phase as Ogar does: his throne guards from his extra data take
// the ally lanes and he speaks his own keyed phase lines.
class ShippedBossTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
};

// Whatever school the run rolls, the final island's battle fields the final boss's form of that
// school, the form the run shows for it, carrying the school's rotating passives for its profile.
TEST_F(ShippedBossTest, EverySchoolsFinalBattleFieldsItsOwnFormOfTheFinalBoss) {
  scene = BuildFirstBattle();
  Frames(2);  // the run manager takes over the run on the battle's first frame
  ASSERT_TRUE(run() && GameManager_Gauntlet::Instance == run());
  auto stage = engine::Resources::Load<GauntletStage>("Stages/Boss");
  ASSERT_TRUE(stage);
  std::set<std::string> forms;
  for (ComboType school :
       {ComboType::Arcana, ComboType::Elemental, ComboType::Light, ComboType::Nature, ComboType::Void}) {
    SCOPED_TRACE(static_cast<int>(school));
    run()->_vekorsPrimaryType = school;
    std::shared_ptr<HeroAsset> form = run()->GetVekorForm(true);
    ASSERT_TRUE(form) << "no form of the final boss for this school";
    forms.insert(form->name);
    std::shared_ptr<GauntletWave> battle = stage->GetVekorBattle();
    ASSERT_TRUE(battle && battle->Middle);
    EXPECT_EQ(battle->Middle->name, form->name);
    std::vector<std::string> passives;
    for (const auto& entry : form->Passives)
      if (auto card = entry.Card.get()) passives.push_back(card->ID);
    EXPECT_EQ(passives, BossBehaviour::FinalBossPassiveIDs(school));
  }
  EXPECT_EQ(forms.size(), 5u);
  EXPECT_EQ(Logged(engine::LogType::Error, "Couldn't find hero"), 0);
}

TEST_F(ShippedBossTest, TheFinalBossChangesPhaseWithHisThroneGuardsAndLines) {
  FirstBattleSetup setup;
  setup.wavePath = "Waves/Final Boss";
  scene = BuildFirstBattle(setup);
  UIGauntletBossInfo* display = UIGauntletBossInfo::Instance();
  ASSERT_TRUE(display);
  for (int i = 0; i < 600 && !display->ChatOpen(); ++i) Frame();
  for (int i = 0; i < 10 && display->ChatOpen(); ++i) ClickUI(display->_nextButton->gameObject());
  for (int i = 0; i < 3000 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  HeroVisual* boss = scene.enemy.hero[1];
  ASSERT_EQ(boss->heroAsset->name, "Vekor the Deceiver");
  const struct {
    int phase;
    float health;
    const char* guard;
  } phases[] = {{1, 0.5f, "Throne Deathblade"}, {2, 1 / 6.0f, "Throne Revenant"}};
  for (const auto& c : phases) {
    SCOPED_TRACE(c.phase);
    BringTo(boss, scene.local.hero[0], static_cast<int>(std::lround(c.health * static_cast<float>(boss->MaxHealth()))));
    Frames(30);
    ClickEndTurn();
    for (int i = 0; i < 6000 && !display->ChatOpen() && !completed; ++i) Frame();
    ASSERT_TRUE(display->ChatOpen()) << "no phase change";
    const std::string key = "Dialog_Vekor_BossDialogue_Phase" + std::to_string(c.phase) + "_1";
    EXPECT_EQ(display->_chatText->text(), Localizer::Get(key));
    EXPECT_NE(Localizer::Get(key), key) << "the line has no English text";
    for (int lane : {0, 2}) EXPECT_EQ(scene.enemy.hero[lane]->heroAsset->name, c.guard) << "lane " << lane;
    for (int line = 2; line <= 3; ++line) {
      ClickUI(display->_nextButton->gameObject());
      const std::string next = "Dialog_Vekor_BossDialogue_Phase" + std::to_string(c.phase) + "_" + std::to_string(line);
      EXPECT_EQ(display->_chatText->text(), Localizer::Get(next));
      EXPECT_NE(Localizer::Get(next), next);
    }
    ClickUI(display->_nextButton->gameObject());
    EXPECT_EQ(display->PhaseNum(), UIGauntletBossInfo::NO_SCRIPT) << "the third line ends the dialogue";
    for (int i = 0; i < 6000 && !PlayersTurn() && !completed; ++i) Frame();
    for (int i = 0; i < 6000 && (!PlayersTurn() || !scene.local.player->Board->ControlsON) && !completed; ++i) Frame();
    ASSERT_TRUE(PlayersTurn());
  }
}

// ---- the spider's and the sun god's bond with their allies ----

// Ogar's fixture battle fought by another boss's behaviour: his extra data names the class, and
// the bond's effects are looping templates that fade out over a second once ended.
class BondBossTest : public BossBattleTest {
 protected:
  void Fight(const char* bossClass) {
    ogar = engine::Resources::Load<HeroAsset>("Monsters/Ogar the Breaker/Ogar the Breaker");
    ASSERT_TRUE(ogar && ogar->ExtraData.get());
    ogar->ExtraData.get()->Scripts[0].Value = bossClass;
    for (const char* name :
         {"FX_PF_Aranax_Shield_Loop", "FX_PF_Aranax_StringLeft_Loop", "FX_PF_Aranax_StringRight_Loop",
          "FX_PF_RaKhzar_Shield_Loop", "FX_PF_RaKhzar_BeamLeft_Loop", "FX_PF_RaKhzar_BeamRight_Loop",
          "FX_Imp_LightExplosion", "FX_Imp_EggSackExplosion"})
      engine::Templates::Register(std::string(GameFXManager::ROOT) + "Monster FX/" + name, [this, name] {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<FXLoopControls>()->SecondsUntilDestroy = 1;
        ++made[name];
        return go;
      });
    if (!GameFXManager::Instance) engine::GameObject::Create("GameFX")->AddComponent<GameFXManager>();
    ASSERT_TRUE(ReachThePartysTurn());
    boss = scene.enemy.hero[1]->gameObject()->GetComponent<BossBehaviour>();
    ASSERT_TRUE(boss && boss->SetUp());
  }
  engine::GameObject* Fx(int lane) const { return boss->BondEffect(lane); }
  static bool Ending(engine::GameObject* fx) { return fx && fx->GetComponent<FXLoopControls>()->Ending(); }
  void Kill(HeroVisual* hero) {
    std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, hero->ID(), scene.local.hero[0]->ID(),
                                        9999, false, nullptr, false, false, true)
        ->AddToQueue();
    for (int i = 0; i < 600 && hero->State() == HeroState::Alive; ++i) Frame();
    ASSERT_NE(hero->State(), HeroState::Alive);
    Frames(2);
  }
  void Revive(HeroVisual* hero) {
    hero->Revive(1.0f, hero->ID(), false, false, 0, true);
    Frames(2);
  }
  std::shared_ptr<HeroAsset> ogar;
  BossBehaviour* boss = nullptr;
  std::map<std::string, int> made;
};

// The match start puts the stasis on the spider and a tether on each ally, each following its
// hero; an ally's death ends its own tether only, the second death ends the stasis; a revived
// ally brings a fresh tether and a fresh stasis even beside one still fading.
TEST_F(BondBossTest, TheSpidersTethersFollowItsAlliesLives) {
  Fight("Gauntlet_SpiderBoss");
  HeroVisual* left = scene.enemy.hero[0];
  HeroVisual* right = scene.enemy.hero[2];
  for (int lane = 0; lane < 3; ++lane) {
    SCOPED_TRACE(lane);
    ASSERT_TRUE(Fx(lane));
    EXPECT_EQ(Fx(lane)->transform()->parent(), scene.enemy.hero[lane]->transform()) << "carried by its hero";
    EXPECT_FALSE(Ending(Fx(lane)));
  }
  EXPECT_EQ(Fx(0)->name.find("FX_PF_Aranax_StringLeft_Loop"), 0u);
  EXPECT_EQ(Fx(1)->name.find("FX_PF_Aranax_Shield_Loop"), 0u);

  Kill(left);
  EXPECT_TRUE(Ending(Fx(0)));
  EXPECT_FALSE(Ending(Fx(1))) << "the other ally still stands";
  EXPECT_FALSE(Ending(Fx(2)));
  EXPECT_EQ(made["FX_Imp_EggSackExplosion"], 1) << "the spider's allies burst as they fall";
  Kill(right);
  EXPECT_TRUE(Ending(Fx(2)));
  EXPECT_TRUE(Ending(Fx(1))) << "neither ally stands";

  engine::GameObject* fading = Fx(1);
  Revive(left);
  ASSERT_TRUE(Fx(0) && Fx(1));
  EXPECT_FALSE(Ending(Fx(0))) << "a fresh tether";
  EXPECT_NE(Fx(1), fading) << "a fresh stasis beside the fading one";
  EXPECT_FALSE(Ending(Fx(1)));
  EXPECT_EQ(made["FX_PF_Aranax_Shield_Loop"], 2);

  // The behaviour goes with the battle, and the spider's loops vanish at once.
  engine::Ref<engine::GameObject> stasis = Fx(1);
  run()->BattleComplete(BattleCompleteReason::Defeat);
  for (int i = 0; i < 60 * 10 && !completed; ++i) Frame();
  ASSERT_TRUE(completed);
  Frames(2);
  EXPECT_EQ(scene.enemy.hero[1]->gameObject()->GetComponent<BossBehaviour>(), nullptr);
  EXPECT_FALSE(stasis) << "gone without fading";
}

// The sun god: beams on its allies and a shield on itself. Its allies fall without egg sacks; an
// ally revived while the ended shield still fades gets its beam but no shield, and one revived
// after it has gone brings the shield back. Its death plays the light explosion.
TEST_F(BondBossTest, TheSunGodsShieldReturnsOnlyOnceTheOldOneHasGone) {
  Fight("Gauntlet_SunGodBoss");
  HeroVisual* left = scene.enemy.hero[0];
  HeroVisual* right = scene.enemy.hero[2];
  for (int lane = 0; lane < 3; ++lane) ASSERT_TRUE(Fx(lane)) << lane;
  EXPECT_EQ(Fx(1)->name.find("FX_PF_RaKhzar_Shield_Loop"), 0u);
  EXPECT_EQ(Fx(2)->name.find("FX_PF_RaKhzar_BeamRight_Loop"), 0u);

  Kill(left);
  EXPECT_TRUE(Ending(Fx(0)));
  EXPECT_FALSE(Ending(Fx(1)));
  Kill(right);
  EXPECT_TRUE(Ending(Fx(1)));
  EXPECT_EQ(made["FX_Imp_EggSackExplosion"], 0);

  Revive(left);
  EXPECT_TRUE(Fx(0) && !Ending(Fx(0))) << "the beam is back";
  EXPECT_TRUE(Ending(Fx(1))) << "the old shield still fades: no new one";
  EXPECT_EQ(made["FX_PF_RaKhzar_Shield_Loop"], 1);
  // The old shield removes itself after its delay (on the clock a death slows down).
  for (int i = 0; i < 600 && Fx(1); ++i) Frame();
  EXPECT_EQ(Fx(1), nullptr);
  Revive(right);
  ASSERT_TRUE(Fx(1));
  EXPECT_FALSE(Ending(Fx(1)));
  EXPECT_EQ(made["FX_PF_RaKhzar_Shield_Loop"], 2);

  // The boss falls: its light bursts once, and the battle is won.
  Kill(scene.enemy.hero[1]);
  EXPECT_EQ(made["FX_Imp_LightExplosion"], 1);
  for (int i = 0; i < 60 * 10 && !completed; ++i) Frame();
  ASSERT_TRUE(completed);
  EXPECT_EQ(reason, BattleCompleteReason::Victory);
}

// The sun god's shield is asked to end at each turn's initiation while no ally stands, deaths or
// not; the behaviour's loops fade out when it goes.
TEST_F(BondBossTest, TheSunGodsShieldEndsAtATurnsInitiationWithoutAllies) {
  Fight("Gauntlet_SunGodBoss");
  for (int lane : {0, 2}) scene.enemy.hero[lane]->SetState(HeroState::Exposed);
  EXPECT_FALSE(Ending(Fx(1))) << "no death was heard yet";
  ClickEndTurn();
  for (int i = 0; i < 600 && !Ending(Fx(1)); ++i) Frame();
  EXPECT_TRUE(Ending(Fx(1))) << "an exposed ally does not stand";

  // Once the behaviour has gone, its loops fade out over their delay instead of vanishing.
  engine::Ref<engine::GameObject> beam = Fx(2);
  ASSERT_TRUE(beam && !Ending(beam.get()));
  engine::Destroy(boss);
  Frames(2);
  ASSERT_TRUE(beam) << "still fading once the behaviour has gone";
  EXPECT_TRUE(Ending(beam.get()));
}

// ---- the campaign's province bosses ----

// The shipped content's province bosses: Vaviru's spider and Uzir's sun god, each in its
// province's boss battle. Each gives its allies the presentation registry's immovable passive (a
// revived ally takes it again), carries the registry's boss passive from its side's first turn on,
// and shows its bond with its allies by its looping effects on all three lanes.
class ProvinceBossTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void Fight(const char* wavePath, const char* bossName, BossBehaviour::Bond bond) {
    FirstBattleSetup setup;
    setup.wavePath = wavePath;
    scene = BuildFirstBattle(setup);
    UIGauntletBossInfo* display = UIGauntletBossInfo::Instance();
    ASSERT_TRUE(display);
    for (int i = 0; i < 600 && !display->ChatOpen(); ++i) Frame();
    ASSERT_TRUE(display->ChatOpen()) << bossName << " opens its dialogue";
    for (int i = 0; i < 10 && display->ChatOpen(); ++i) ClickUI(display->_nextButton->gameObject());
    for (int i = 0; i < 3000 && !PlayersTurn(); ++i) Frame();
    ASSERT_TRUE(PlayersTurn());

    HeroVisual* boss = scene.enemy.hero[1];
    ASSERT_EQ(boss->heroAsset->name, bossName);
    auto* behaviour = boss->gameObject()->GetComponent<BossBehaviour>();
    ASSERT_TRUE(behaviour && behaviour->SetUp());
    EXPECT_EQ(behaviour->BondKind, bond);
    EXPECT_EQ(behaviour->Passives().size(), 3u);
    for (const auto& card : behaviour->Passives()) EXPECT_NE(card->name, CardList::Instance().DefaultCard()->name);
    EXPECT_TRUE(boss->Effects()->Has(HeroEffects::Enchant_BossPassive)) << "the boss passive at its side's turn";
    for (int lane : {0, 2}) {
      HeroVisual* ally = scene.enemy.hero[lane];
      EXPECT_TRUE(ally->Effects()->Has(HeroEffects::Enchant_ImmovablePassive)) << "lane " << lane;
      EXPECT_FALSE(ally->Effects()->Has(HeroEffects::Enchant_BossPassive)) << "lane " << lane;
    }
    for (int lane = 0; lane < 3; ++lane) EXPECT_TRUE(behaviour->BondEffect(lane)) << "the bond on lane " << lane;

    // A revived ally is given the immovable passive again.
    HeroVisual* ally = scene.enemy.hero[0];
    ally->Effects()->RemoveAllStatuses();
    ASSERT_FALSE(ally->Effects()->Has(HeroEffects::Enchant_ImmovablePassive));
    ally->Revive(1.0f, ally->ID(), false, false, 0, true);
    Frames(5);
    EXPECT_TRUE(ally->Effects()->Has(HeroEffects::Enchant_ImmovablePassive));
  }
};

TEST_F(ProvinceBossTest, VavirusSpiderBindsHerNests) {
  Fight("Waves/Vaviru Boss", "Aranax", BossBehaviour::Bond::Spider);
}

TEST_F(ProvinceBossTest, UzirsSunGodBindsHisDiscs) {
  Fight("Waves/Uzir Boss", "Ra'Khzar", BossBehaviour::Bond::SunGod);
}

// A boss whose content cannot fight as its behaviour says is named with its file and field: no
// extra data, extra data naming no boss behaviour, or passive cards the catalogue lacks (here the
// fixture's catalogue, which holds only Ogar's).
TEST_F(BossBattleTest, ABossThatCannotFightAsItsBehaviourSaysIsNamedWithFileAndField) {
  std::shared_ptr<HeroAsset> ogar = engine::Resources::Load<HeroAsset>("Monsters/Ogar the Breaker/Ogar the Breaker");
  ASSERT_TRUE(ogar);
  EXPECT_EQ(BossBehaviour::ContentProblems(*ogar), std::vector<std::string>{}) << "Ogar is sound";

  HeroAsset bare = *ogar;
  bare.ExtraData = {};
  const auto none = BossBehaviour::ContentProblems(bare);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_NE(none[0].find("Monsters/Ogar the Breaker/Ogar the Breaker.json, field ExtraData"), std::string::npos)
      << none[0];

  auto spider = std::make_shared<ExtraDataAsset>(*ogar->ExtraData.get());
  spider->Scripts[0].Value = "Gauntlet_SpiderBoss";
  HeroAsset other = *ogar;
  other.ExtraData = spider;
  const auto missing = BossBehaviour::ContentProblems(other);
  ASSERT_EQ(missing.size(), 3u) << "the fixture holds none of the spider's passives";
  EXPECT_NE(missing[0].find("Ogar the Breaker Extra.json, field Scripts: Gauntlet_SpiderBoss's passive card "
                            "f6814d84-a185-4e13-a7b3-cf6562b05740 is not in the card catalogue"),
            std::string::npos)
      << missing[0];

  auto unknown = std::make_shared<ExtraDataAsset>(*ogar->ExtraData.get());
  unknown->Scripts[0].Value = "Gauntlet_NoSuchBoss";
  other.ExtraData = unknown;
  const auto named = BossBehaviour::ContentProblems(other);
  ASSERT_EQ(named.size(), 1u);
  EXPECT_NE(named[0].find("Ogar the Breaker Extra.json, field Scripts: names no boss behaviour"), std::string::npos)
      << named[0];
}

// A boss battle whose boss has no behaviour (its extra data gone) still starts: nothing would open
// the dialogue whose end starts it, so the battle starts at once and the log says why.
TEST_F(BossBattleTest, ABossWithoutItsBehaviourStillFightsItsBattle) {
  std::shared_ptr<HeroAsset> ogar = engine::Resources::Load<HeroAsset>("Monsters/Ogar the Breaker/Ogar the Breaker");
  ASSERT_TRUE(ogar);
  const auto extra = ogar->ExtraData;
  ogar->ExtraData = {};
  FirstBattleSetup setup;
  setup.wavePath = "Waves/Boss Battle";
  scene = BuildFirstBattle(setup);
  for (int i = 0; i < 3600 && !PlayersTurn(); ++i) Frame();
  ogar->ExtraData = extra;
  ASSERT_TRUE(PlayersTurn()) << "the boss battle was held for ever";
  EXPECT_FALSE(scene.enemy.hero[1]->gameObject()->GetComponent<BossBehaviour>());
  EXPECT_EQ(Logged(engine::LogType::Error,
                   "field ExtraData: names no extra data with a boss behaviour; the boss battle starts without it"),
            1);
}

// ---- as a player sees it ----

// Ogar's battle from the shipped content (his gate, the Arena's boss battle) at 1280 x 720: the opening dialogue and
// then the boss bar over the battle, each text drawn where it can be read (screenshots in the build folder).
class BossBattleScreenTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void SetUp() override {
    FirstBattleFixture::SetUp();
    display.Open(1280, 720);
  }
  void TearDown() override {
    FirstBattleFixture::TearDown();
    display.Close();
  }
  void Shot(const std::string& name) { display.Keep(name); }
  static void Readable(engine::GameObject* root) {
    const auto faults = test_support::FaultsUnder({root});
    for (const std::string& f : faults) ADD_FAILURE() << f;
  }
  // What the last frame drew over the window from outside it: a picture after it, not one of the
  // window's own, that lies on its box hides a part of it.
  static std::vector<std::string> DrawnOver(engine::GameObject* window) {
    std::set<std::string> inside;
    for (engine::Graphic* g : window->GetComponentsInChildren<engine::Graphic>(true))
      inside.insert(g->gameObject()->name);
    const auto& commands = engine::RenderSystem::lastFrame().commands();
    size_t i = 0;
    while (i < commands.size() &&
           !(commands[i].kind == engine::DrawCommand::Kind::Rect && commands[i].owner == window->name))
      ++i;
    if (i == commands.size()) return {"the window was not drawn"};
    const engine::Rect box = commands[i].rect.rect;
    std::vector<std::string> over;
    for (size_t j = i + 1; j < commands.size(); ++j) {
      const engine::DrawCommand& c = commands[j];
      if (c.kind == engine::DrawCommand::Kind::Rect && !inside.count(c.owner) && c.rect.color.a > 0.05f &&
          test_support::LinesOverlap(box, c.rect.rect))
        over.push_back(c.owner);
    }
    return over;
  }
  // What the last frame wrote in the phase window's boss box, read whole and within the box: his
  // name and what he is while he speaks ("" when nothing is written there).
  static std::string BossBoxText() {
    const auto& commands = engine::RenderSystem::lastFrame().commands();
    const auto box = std::find_if(commands.begin(), commands.end(), [](const engine::DrawCommand& c) {
      return c.kind == engine::DrawCommand::Kind::Rect && c.owner == "BossChatWindow";
    });
    if (box == commands.end()) return "";
    for (const test_support::DrawnText& t : test_support::DrawnTexts(false)) {
      const bool inside = std::all_of(t.lines.begin(), t.lines.end(), [&](const engine::Rect& line) {
        return line.x >= box->rect.rect.x && line.y >= box->rect.rect.y && line.xMax() <= box->rect.rect.xMax() &&
               line.yMax() <= box->rect.rect.yMax();
      });
      if (t.owner == "Name" && !t.truncated && inside) return t.text;
    }
    return "";
  }
  test_support::ShotDisplay display;
};

TEST_F(BossBattleScreenTest, TheDialogueAndTheBossBarCanBeRead) {
  FirstBattleSetup setup;
  setup.wavePath = "Waves/Ogar's Gate";
  scene = BuildFirstBattle(setup);
  UIGauntletBossInfo* boss = UIGauntletBossInfo::Instance();
  ASSERT_TRUE(boss);
  // The window fully faded in.
  for (int i = 0; i < 900 && !(boss->ChatOpen() && boss->_phaseCompleteCG->alpha() >= 1); ++i) Frame();
  ASSERT_TRUE(boss->ChatOpen());
  HeroVisual* ogar = scene.enemy.hero[1];
  const std::string named =
      ogar->heroAsset->Localized_Name() + "\n<size=70%>" + ogar->heroAsset->Localized_Description();
  EXPECT_EQ(BossBoxText(), named) << "the boss speaks first: his box names him";
  ClickUI(boss->_nextButton->gameObject());  // the hero's answer: both speakers' names are set
  Frames(40);
  Shot("boss_dialogue_1280x720");
  std::set<std::string> drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count("Ogar the Breaker")) << "the name box";
  EXPECT_TRUE(drawn.count("Phase 1")) << "the phase title";
  EXPECT_TRUE(drawn.count(Localizer::Get("Dialog_Ogar_BossDialogue_Start_2"))) << "the line";
  EXPECT_NE(Localizer::Get("Dialog_Ogar_BossDialogue_Start_2"), "Dialog_Ogar_BossDialogue_Start_2");
  EXPECT_TRUE(drawn.count(scene.local.hero[1]->heroAsset->Localized_Name())) << "the hero who speaks";
  EXPECT_TRUE(drawn.count("Next"));
  Readable(boss->gameObject());

  for (int i = 0; i < 10 && boss->ChatOpen(); ++i) ClickUI(boss->_nextButton->gameObject());
  for (int i = 0; i < 3600 && !PlayersTurn(); ++i) Frame();
  ASSERT_TRUE(PlayersTurn());
  Frames(150);  // the passive's banner gone
  boss->OnRollToggle_Info(true);
  Frames(3);
  Shot("boss_battle_1280x720");
  drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count("Ogar the Breaker")) << "the boss bar's name box";
  EXPECT_TRUE(drawn.count(Localizer::Get("BossInfo_Ogar"))) << "the boss's information panel";
  Readable(boss->gameObject());
  boss->OnRollToggle_Info(false);

  // Ogar brought to half his health: the party's next turn opens his first phase change, and
  // his new guards stand beside him.
  const int target = ogar->MaxHealth() / 2;
  BringTo(ogar, scene.local.hero[0], target);
  Frames(30);
  ASSERT_EQ(ogar->Health(), target);
  ClickEndTurn();
  for (int i = 0; i < 6000 && !(boss->ChatOpen() && boss->_phaseCompleteCG->alpha() >= 1) && !completed; ++i) Frame();
  ASSERT_TRUE(boss->ChatOpen());
  EXPECT_EQ(BossBoxText(), named) << "the phase change opens with the boss's line, under his name";
  ClickUI(boss->_nextButton->gameObject());  // a hero answers
  Frames(40);
  Shot("boss_phase_1280x720");
  EXPECT_EQ(DrawnOver(boss->_phaseWindow), std::vector<std::string>{}) << "drawn over the phase window";
  drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count("Phase 1"));
  EXPECT_TRUE(drawn.count(Localizer::Get("Dialog_Ogar_BossDialogue_Phase1_2"))) << "the hero's line";
  EXPECT_NE(Localizer::Get("Dialog_Ogar_BossDialogue_Phase1_2"), "Dialog_Ogar_BossDialogue_Phase1_2");
  EXPECT_EQ(scene.enemy.hero[0]->heroAsset->name, "Gate Shieldbearer");
  Readable(boss->gameObject());
  const std::string passiveBanner = Localizer::Get("BossPassiveRotation");
  EXPECT_FALSE(drawn.count(passiveBanner)) << "the passive's banner is drawn under the phase window";

  // Once the dialogue has been read and its window is gone, the new passive is announced.
  for (int i = 0; i < 10 && boss->ChatOpen(); ++i) ClickUI(boss->_nextButton->gameObject());
  bool announced = false;
  for (int i = 0; i < 600 && !announced && !completed; ++i) {
    Frame();
    announced = test_support::DrawnStrings().count(passiveBanner) > 0;
  }
  EXPECT_TRUE(announced) << "no passive banner after the phase change";
}

}  // namespace
}  // namespace boss_battle_test
