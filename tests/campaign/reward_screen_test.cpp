// The screen after a won battle, played as a player plays it through the event system: the first
// battle won on a super elite's node opens the rewards, each face-down card is turned by a click,
// the artifact pick is chosen and confirmed in the pick panel, Continue brings the map back with
// the card in the run's backpack. And the screen as a player sees it at 1280 x 720: every text
// whole and readable, the screenshot kept in the build folder.

#include <gtest/gtest.h>

#include "engine/core/strings.h"
#include "ui/rewards/run_rewards.h"
#include "ui/widgets/gold_card.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/map/world_events.h"
#include "campaign/map/world_map.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/render/display.h"
#include "engine/world/animator.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/settings/settings.h"
#include "foundation/types/combat_types.h"
#include "persistence/artifact_collection.h"
#include "support/one_node_map.h"
#include "support/screen_readability.h"
#include "ui/map/backpack.h"
#include "ui/map/chest_overlay.h"
#include "ui/map/menu_bar.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/widgets/ui_card.h"

namespace reward_screen_test {
namespace {

using R = Artifact::Rarity;

class RewardScreenTest : public first_battle_support::FirstBattleFixture {
 protected:
  void TearDown() override {
    if (display) engine::Display::Close();
    FirstBattleFixture::TearDown();
  }
  // The first battle on a map node of that kind, won by playing it.
  void WinOn(GauntletNodeType kind) {
    scene = BuildFirstBattle();
    map = test_support::AttachOneNodeMap(run(), scene.root->transform(), kind);
    ASSERT_TRUE(PlayBattle(true));
    ASSERT_EQ(reason, BattleCompleteReason::Victory);
    for (int i = 0; i < 600 && !(Screen() && Screen()->Shown()); ++i) Frame();
    ASSERT_TRUE(Screen() && Screen()->Shown()) << "a won battle opens the rewards";
  }
  static UIGauntletBattleWon* Screen() { return UIGauntletBattleWon::Instance(); }
  UIBattleWonPick* Panel() const { return Screen()->_pickPanel; }
  void Click(engine::GameObject* go) { ClickObject(go); }
  void Open() { display = test_support::OpenShotDisplay(1280, 720); }
  // The readability faults of the last frame's texts under the roots; with a display, the frame's
  // screenshot under that name.
  std::vector<std::string> Shot(const std::string& name, const std::vector<engine::GameObject*>& roots) {
    Frames(3);
    if (display) {
      std::filesystem::create_directories("screenshots");
      std::string error;
      EXPECT_TRUE(engine::Display::Screenshot("screenshots/reward_screen_" + name + ".png", &error)) << error;
    }
    return test_support::ReadabilityFaults(test_support::TextKeys(roots), [](const std::string&, const std::string&,
                                                                             const engine::Rect&) { return false; });
  }
  static std::set<std::string> DrawnTexts() {
    std::set<std::string> out;
    for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands())
      if (c.kind == engine::DrawCommand::Kind::Text && c.text.color.a > 0.05f) out.insert(c.text.text);
    return out;
  }

  // The reward screen's backdrop in the last frame (null when it was not drawn) and what the frame
  // draws over it that is not the screen's own or its pick panel's.
  struct OverBackdrop {
    const engine::DrawCommand* backdrop = nullptr;
    std::vector<std::string> strangers;
  };
  OverBackdrop DrawnOverBackdrop() const {
    std::set<std::string> own;
    std::function<void(engine::Transform*)> collect = [&](engine::Transform* t) {
      own.insert(t->gameObject()->name);
      for (engine::Transform* c : t->children()) collect(c);
    };
    collect(Screen()->transform());
    collect(Panel()->transform());
    OverBackdrop out;
    for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands()) {
      if (!out.backdrop) {
        if (c.kind == engine::DrawCommand::Kind::Rect && c.owner == Screen()->_bgImg->name) out.backdrop = &c;
        continue;
      }
      if (c.kind != engine::DrawCommand::Kind::PushClip && c.kind != engine::DrawCommand::Kind::PopClip &&
          !own.count(c.owner))
        out.strangers.push_back(c.owner +
                                (c.kind == engine::DrawCommand::Kind::Text ? " \"" + c.text.text + "\"" : ""));
    }
    return out;
  }

  test_support::OneNodeMap map;
  bool display = false;
};

TEST_F(RewardScreenTest, AWonBattleOpensTheRewardsThePlayerTakesThemAndTheMapComesBack) {
  const float chanceBefore = ArtifactCollection::Instance().AbilityUpgradeChance;
  int closed = 0;
  EventBattleWonClosed::Handler onClosed{[&](void*, EventBattleWonClosed&) { ++closed; }};
  EventBattleWonClosed::Subcribe(onClosed);
  WinOn(GauntletNodeType::MonsterSuperElite);
  GameManager_Gauntlet* g = run();
  ASSERT_TRUE(GameManager::Instance && GameManager::Instance->_victoryPanel);
  EXPECT_FALSE(GameManager::Instance->_victoryPanel->activeSelf()) << "the rewards take the victory panel's place";
  EXPECT_FALSE(Settings::CanExit);

  // A super elite pays its shard reward, drawn for its node: the gold, an heirloom artifact pick and
  // an ability pick.
  ASSERT_TRUE(WorldEvents::Instance());
  EXPECT_NE(WorldEvents::Instance()->GetAward(map.node), ShardEventReward::None);
  std::vector<UIBattleWonFlip*> flips = Screen()->Flips();
  ASSERT_EQ(flips.size(), 3u);
  EXPECT_EQ(flips[0]->CardBackReward(), CardBack::Gold);
  EXPECT_EQ(flips[1]->CardBackReward(), CardBack::Artifact);
  EXPECT_EQ(flips[2]->CardBackReward(), CardBack::Ability);
  EXPECT_FALSE(Screen()->ContinueClickable());

  const int gold = g->TotalGold();
  Click(flips[0]->_btn);
  EXPECT_TRUE(flips[0]->Revealed());
  EXPECT_GT(g->TotalGold(), gold) << "the battle's gold is paid when its card is turned";
  // The gold card tells what it paid, in the glow of the richest pouch.
  UIGauntletGoldCard* goldCard = flips[0]->GetComponentInChildren<UIGauntletGoldCard>(false);
  ASSERT_TRUE(goldCard);
  EXPECT_EQ(g->TotalGold(), gold + goldCard->Amount);
  EXPECT_EQ(goldCard->_cardTitle->text(), Localizer::Get("Gold"));
  EXPECT_EQ(goldCard->_cardBody->text(), engine::Format(Localizer::Get("GoldCard_Found"), goldCard->Amount));
  EXPECT_TRUE(goldCard->GlowShown());
  EXPECT_FALSE(Screen()->ContinueClickable());

  // The artifact pick: the Seer's heirloom is offered; it is chosen and confirmed.
  Click(flips[1]->_btn);
  ASSERT_TRUE(Panel()->Shown());
  ASSERT_EQ(Panel()->Entries().size(), 1u);
  auto* band = dynamic_cast<UICard*>(Panel()->Entries()[0].get());
  ASSERT_TRUE(band && band->ArtifactCard);
  EXPECT_EQ(band->ArtifactCard->name, "Ancestral Band");
  EXPECT_FALSE(Screen()->ContinueClickable()) << "a pick still open holds Continue back";
  Click(band->gameObject());
  EXPECT_EQ(Panel()->Selected(), band);
  Click(Panel()->_okBtn->gameObject());
  EXPECT_FALSE(Panel()->Shown());
  ASSERT_FALSE(g->BackpackArtifacts.empty());
  EXPECT_EQ(g->BackpackArtifacts.back()->name, "Ancestral Band");
  ASSERT_TRUE(flips[1]->transform()->childCount() > 0);
  UICard* laid = flips[1]->GetComponentInChildren<UICard>(false);
  ASSERT_TRUE(laid) << "the chosen card lies face up on its flip";
  // Laid on its flip before the backpack holds it, the card covers only a hero its rules refuse:
  // the Seer it was offered for reads as free to take it.
  int uncovered = 0;
  for (int lane = 1; lane <= 3; ++lane) {
    HeroVisual* hero = GameManager::Instance->LocalPlayer()->heroes->GetInLane(lane);
    ASSERT_TRUE(hero && hero->heroAsset);
    engine::GameObject* cover = laid->_cantEquip[static_cast<size_t>(lane - 1)];
    const bool refused = !UIBackpackArtifactHolder::UsableBy(*laid->ArtifactCard, *hero->heroAsset);
    EXPECT_EQ(cover && cover->activeSelf(), refused) << hero->heroAsset->name;
    uncovered += !refused;
  }
  EXPECT_GE(uncovered, 1) << "the hero the card was offered for is shown as refused";

  // The ability pick: whatever it offers, taking its first entry (or its gold) confirms it.
  Click(flips[2]->_btn);
  ASSERT_TRUE(Panel()->Shown());
  if (!Panel()->Entries().empty()) Click(Panel()->Entries()[0]->gameObject());
  else Click(Panel()->_goldCard);
  Click(Panel()->_okBtn->gameObject());
  EXPECT_FALSE(Panel()->Shown());

  ASSERT_TRUE(Screen()->ContinueClickable()) << "every card is done with";
  const int fragments = g->Fragments();
  // Continue sends every reward to the menu bar: the gold to the gold, the cards to the backpack.
  // Each is last seen in the final step of its move (the move speeds up to the end).
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  ASSERT_TRUE(bar);
  std::vector<engine::Ref<UIBattleWonFlip>> flying;
  std::vector<engine::Vector3> start, last, icon;
  for (UIBattleWonFlip* flip : Screen()->Flips()) {
    flying.emplace_back(flip);
    start.push_back(flip->transform()->position());
    icon.push_back(bar->GetMenuIconLoc(flip->CardBackReward() == CardBack::Gold ? MenuBarLocation::Gold
                                                                                : MenuBarLocation::Backpack));
  }
  ASSERT_EQ(flying.size(), 3u);
  last = start;
  // A hero panel left open goes with the screen.
  Screen()->_newHeroPanel->SetActive(true);
  Click(Screen()->_continueButton->gameObject());
  EXPECT_FALSE(Screen()->_newHeroPanel->activeSelf()) << "Continue left the new-hero panel up";
  EXPECT_EQ(g->FlightsInAir(), 3);
  for (int i = 0; i < 240 && (Screen()->Shown() || closed == 0 || g->FlightsInAir() > 0); ++i) {
    for (size_t f = 0; f < flying.size(); ++f)
      if (flying[f]) last[f] = flying[f]->transform()->position();
    Frame();
  }
  Frames(20);
  EXPECT_EQ(g->FlightsInAir(), 0) << "a reward is still in the air";
  for (size_t f = 0; f < flying.size(); ++f) {
    EXPECT_FALSE(flying[f]) << "reward " << f << " was not put away on landing";
    const float way = engine::Vector3::Distance(start[f], icon[f]);
    EXPECT_LT(engine::Vector3::Distance(last[f], icon[f]), 0.05f * way + 1)
        << "reward " << f << " did not land on its icon";
  }
  EventBattleWonClosed::Unsubcribe(onClosed);
  EXPECT_FALSE(Screen()->Shown());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(WorldEvents::Instance()->GetAward(map.node), ShardEventReward::None) << "the paid reward is forgotten";
  EXPECT_TRUE(GameManager::Instance->OnMap);
  EXPECT_TRUE(map.world->MapInteractionON) << "the map takes input again";
  EXPECT_TRUE(Settings::CanExit);
  EXPECT_EQ(g->Fragments(), fragments + UIGauntletBattleWon::FragmentsFor(GauntletNodeType::MonsterSuperElite, false));
  EXPECT_FLOAT_EQ(ArtifactCollection::Instance().AbilityUpgradeChance, chanceBefore)
      << "the screen's raise of the upgrade chance is taken back";
  EXPECT_TRUE(std::any_of(g->BackpackArtifacts.begin(), g->BackpackArtifacts.end(), [](const auto& a) {
    return a && a->name == "Ancestral Band";
  })) << "the run keeps the card";
}

// A card flies from where it appeared (the screen's middle for the zero position) to its icon on
// the menu bar: a punch, the extra delay, a second's move while it turns along its path and
// shrinks; on arrival the icon pops and the card is gone. The turn points along the path, or
// -90 degrees once on the icon.
TEST_F(RewardScreenTest, ACardFliesToItsMenuBarIconAndIsPutAwayOnArrival) {
  struct Turn {
    engine::Vector3 from, to;
    float angle;
  };
  for (const Turn& t : {Turn{{0, 0, 0}, {100, 0, 0}, -90}, Turn{{0, 0, 0}, {0, 100, 0}, 0},
                        Turn{{0, 0, 0}, {-100, 0, 0}, 90}, Turn{{10, 10, 0}, {10.5f, 10, 0}, -90}})
    EXPECT_NEAR(GameManager_Gauntlet::FlightAngle(t.from, t.to), t.angle, 0.01f) << t.to.x << "," << t.to.y;

  scene = BuildFirstBattle();
  Frames(3);
  GameManager_Gauntlet* g = run();
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  ASSERT_TRUE(bar);
  auto artifact = ArtifactCollection::Instance().All(ArtifactCollection::Source::All).front();
  const float start = engine::Time::time();
  g->CreateAndFlyCardToBackpack({}, artifact, MenuBarLocation::Backpack, 1.0f);
  ASSERT_EQ(g->FlightsInAir(), 1);
  engine::Transform* canvas = g->FlightCanvas();
  engine::Ref<UICard> card = canvas->GetChild(0)->gameObject()->GetComponent<UICard>();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->ArtifactCard, artifact);
  EXPECT_FALSE(card->GlowShown());
  EXPECT_NEAR(card->transform()->localScale().x, GameManager_Gauntlet::FLIGHT_CARD_SCALE, 0.01f);
  EXPECT_LT(engine::Vector3::Distance(card->transform()->position(), canvas->position()), 1.0f)
      << "not from the middle";
  const engine::Vector3 icon = bar->GetMenuIconLoc(MenuBarLocation::Backpack);
  const float way = engine::Vector3::Distance(card->transform()->position(), icon);
  engine::Vector3 last;
  float landed = 0;
  for (int i = 0; i < 400 && card; ++i) {
    last = card->transform()->position();
    Frame();
    if (!card) landed = engine::Time::time() - start;
  }
  EXPECT_FALSE(card) << "the card was not put away";
  EXPECT_NEAR(landed, 2.5f, 0.1f) << "half a second's punch, a second's pause, a second's move";
  EXPECT_LT(engine::Vector3::Distance(last, icon), 0.05f * way + 1) << "the card did not land on the icon";
  EXPECT_EQ(g->FlightsInAir(), 0);
}

// A gold card pays its amount and flies to the gold counter; a card of province stones flies to
// the backpack; each shows its amount. A landing on the backpack or on a hero panel bursts there.
TEST_F(RewardScreenTest, GoldAndStoneCardsFlyToTheirIconsAndTheLandingsBurst) {
  scene = BuildFirstBattle();
  Frames(3);
  GameManager_Gauntlet* g = run();
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  ASSERT_TRUE(bar);
  const int gold = g->TotalGold();
  UIRunRewards::Of(g)->FlyGold({}, 50);
  UIRunRewards::Of(g)->FlyStones({}, ComboType::Arcana, 2);
  g->CreateAndFlyCardToBackpack({}, ArtifactCollection::Instance().All(ArtifactCollection::Source::All).front(),
                                MenuBarLocation::HeroMini2, 0);
  EXPECT_EQ(g->TotalGold(), gold + 50);
  ASSERT_EQ(g->FlightsInAir(), 3);
  auto texts = [&](int child) {
    std::vector<std::string> out;
    for (engine::Text* t :
         g->FlightCanvas()->GetChild(child)->gameObject()->GetComponentsInChildren<engine::Text>(false))
      out.push_back(t->text());
    return out;
  };
  // The gold card flies without its glow; the stones' card names the school and the amount.
  EXPECT_EQ(texts(0),
            (std::vector<std::string>{Localizer::Get("Gold"), engine::Format(Localizer::Get("GoldCard_Found"), 50)}));
  auto* goldCard = g->FlightCanvas()->GetChild(0)->gameObject()->GetComponent<UIGauntletGoldCard>();
  ASSERT_TRUE(goldCard);
  EXPECT_FALSE(goldCard->GlowShown());
  EXPECT_EQ(texts(1),
            (std::vector<std::string>{Localizer::Get("ComboType_Arcana") + " " + Localizer::Get("ProvinceStone"),
                                      engine::Format(Localizer::Get("GainedProvinceStones"), 2, "Arcana")}));
  bool backpackBurst = false, panelBurst = false, otherPanelBurst = false;
  for (int i = 0; i < 200 && g->FlightsInAir() > 0; ++i) {
    Frame();
    backpackBurst = backpackBurst || bar->_pfx_backpack->activeSelf();
    panelBurst = panelBurst || bar->_pfx_heroMini2->activeSelf();
    otherPanelBurst = otherPanelBurst || bar->_pfx_heroMini1->activeSelf() || bar->_pfx_heroMini3->activeSelf();
  }
  EXPECT_EQ(g->FlightsInAir(), 0);
  EXPECT_TRUE(backpackBurst);
  EXPECT_TRUE(panelBurst);
  EXPECT_FALSE(otherPanelBurst);
  Frames(40);
  EXPECT_FALSE(bar->_pfx_backpack->activeSelf()) << "the burst is a moment's";
}

TEST_F(RewardScreenTest, TheRewardsAndTheirPickCanBeReadAt1280x720) {
  Open();
  Art::Load();
  WinOn(GauntletNodeType::MonsterSuperElite);
  std::vector<UIBattleWonFlip*> flips = Screen()->Flips();
  ASSERT_EQ(flips.size(), 3u);
  Click(flips[0]->_btn);
  Frames(40);  // the backdrop faded in
  EXPECT_EQ(Shot("flips", {Screen()->gameObject()}), std::vector<std::string>{});
  // The battle is behind an opaque backdrop over the whole screen, and nothing of it over that.
  {
    const OverBackdrop over = DrawnOverBackdrop();
    ASSERT_TRUE(over.backdrop) << "the backdrop was not drawn";
    EXPECT_GE(over.backdrop->rect.color.a, 0.99f);
    const engine::Rect& r = over.backdrop->rect.rect;
    EXPECT_TRUE(r.x <= 0 && r.y <= 0 && r.x + r.width >= 1280 && r.y + r.height >= 720)
        << r.x << "," << r.y << " " << r.width << "x" << r.height;
    EXPECT_EQ(over.strangers, std::vector<std::string>{});
  }
  std::set<std::string> texts = DrawnTexts();
  for (const char* key : {"Battle_Victory", "FlipCard_Artifact", "FlipCard_Ability", "Battle_Continue"})
    EXPECT_TRUE(texts.count(Localizer::Get(key))) << key;

  Click(flips[1]->_btn);
  ASSERT_TRUE(Panel()->Shown());
  EXPECT_EQ(Shot("pick", {Panel()->gameObject()}), std::vector<std::string>{});
  // While the pick is open the screen's own Continue and Battle details are hidden: the pick's OK
  // and Reroll stand in their places, and a player reads one button in each.
  texts = DrawnTexts();
  for (const std::string& covered : {Localizer::Get("Battle_Continue"), Localizer::Get("BattleWon_BattleDetails")})
    EXPECT_FALSE(texts.count(covered)) << covered << " drawn under the pick";
  auto* band = dynamic_cast<UICard*>(Panel()->Entries().front().get());
  ASSERT_TRUE(band);
  EXPECT_TRUE(texts.count(band->_nameLbl->text())) << "the offered card's name is drawn";
  EXPECT_TRUE(texts.count(band->_descLbl->text())) << "and its text";
  EXPECT_TRUE(texts.count(engine::Format(Localizer::Get("Pick3_Gold"), Panel()->Gold())));
}

// The map artifact in a hero's deck lays one of that hero's unlocked cards face up beside the
// rewards, uncounted (Continue does not wait on it), and puts it into the backpack; a hero without
// it gets nothing.
TEST_F(RewardScreenTest, TheMapArtifactLaysOneOfItsHerosUnlockedCardsAndKeepsIt) {
  scene = BuildFirstBattle();
  map = test_support::AttachOneNodeMap(run(), scene.root->transform(), GauntletNodeType::Monster);
  HeroVisual* bearer = scene.local.hero[1];
  ASSERT_TRUE(bearer && bearer->heroDeck && bearer->heroAsset);
  auto oldMap = std::make_shared<ArtifactAsset>();
  oldMap->name = UIGauntletBattleWon::OLD_MAP_ARTIFACT;
  bearer->heroDeck->AddArtifact(oldMap);
  HeroAsset& hero = *bearer->heroAsset;
  std::set<std::string> unlocked;
  for (const auto& card : hero.HeroCards.Unlocked(hero.Level(), hero))
    if (card) unlocked.insert(card->ID);
  ASSERT_FALSE(unlocked.empty());

  ASSERT_TRUE(PlayBattle(true));
  ASSERT_EQ(reason, BattleCompleteReason::Victory);
  for (int i = 0; i < 600 && !(Screen() && Screen()->Shown()); ++i) Frame();
  ASSERT_TRUE(Screen() && Screen()->Shown());

  std::vector<UIBattleWonFlip*> flips = Screen()->Flips();
  ASSERT_EQ(flips.size(), 3u) << "the map's card, the gold, the ability pick";
  EXPECT_TRUE(flips[0]->Revealed()) << "laid face up, nothing to turn";
  auto* card = flips[0]->GetComponentInChildren<UICard>();
  ASSERT_TRUE(card);
  EXPECT_EQ(Screen()->NeedToClick(), 2) << "Continue waits only on the gold and the pick";
  const std::shared_ptr<ArtifactAsset> kept = card->ArtifactCard;
  ASSERT_TRUE(kept && kept->ActiveCard.get());
  EXPECT_TRUE(unlocked.count(kept->ActiveCard.get()->ID)) << kept->name << " is not one of the bearer's cards";
  EXPECT_TRUE(std::find(run()->BackpackArtifacts.begin(), run()->BackpackArtifacts.end(), kept) !=
              run()->BackpackArtifacts.end())
      << "the laid card is kept in the backpack";
}

// The quest chest: closed under its rarity's title until its button is pressed, then after the
// opening its gold and its two picks, the catalogue's upgrade chance raised by the loot cache's
// raise until Continue takes it back; a later screen is titled as a victory again.
TEST_F(RewardScreenTest, TheQuestChestOpensIntoItsRewardsAndItsRaiseIsTakenBack) {
  const float chanceBefore = ArtifactCollection::Instance().AbilityUpgradeChance;
  WinOn(GauntletNodeType::Monster);
  UIGauntletBattleWon* s = Screen();
  s->ClearOldReward(s->_rewardsListGO);
  Frame();
  s->QuestLoot();
  ASSERT_TRUE(s->ChestShown());
  EXPECT_FALSE(s->_rewardsHolderGO->activeSelf());
  const std::set<std::string> titles{Localizer::Get("Battle_Won_Chest_Common"), Localizer::Get("Battle_Won_Chest_Rare"),
                                     Localizer::Get("Battle_Won_Chest_Epic"),
                                     Localizer::Get("Battle_Won_Chest_Legendary")};
  if (s->ChestRarity() != R::Heirloom) {
    EXPECT_TRUE(titles.count(s->_titleText->text())) << s->_titleText->text();
  }
  UIGauntletChestOverlay* overlay = UIGauntletChestOverlay::Of(run());
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->Shown()) << "the chest stands over the screen";
  EXPECT_EQ(overlay->CurrentChest() != nullptr, s->ChestRarity() >= R::Common && s->ChestRarity() <= R::Legendary);

  const float chanceClosed = ArtifactCollection::Instance().AbilityUpgradeChance;
  Click(s->_chestBtnGO);
  EXPECT_FALSE(s->ChestShown());
  Frames(60);
  EXPECT_TRUE(s->Flips().empty()) << "the chest is still opening";
  if (overlay->CurrentChest()) {
    EXPECT_EQ(overlay->CurrentChest()->GetCurrentStateName(), "Open");
  }
  Frames(60);
  ASSERT_TRUE(s->_rewardsHolderGO->activeSelf());
  EXPECT_FALSE(overlay->Shown()) << "the opened chest gives way to its rewards";
  std::vector<UIBattleWonFlip*> flips = s->Flips();
  ASSERT_GE(flips.size(), 3u);
  EXPECT_EQ(flips.front()->CardBackReward(), CardBack::Gold);
  EXPECT_EQ(flips[flips.size() - 2]->CardBackReward(), CardBack::Ability);
  EXPECT_EQ(flips.back()->CardBackReward(), CardBack::Artifact);
  EXPECT_EQ(s->NeedToClick(), static_cast<int>(flips.size()));
  ASSERT_TRUE(EconomyAsset::Get());
  EXPECT_FLOAT_EQ(ArtifactCollection::Instance().AbilityUpgradeChance,
                  chanceClosed + EconomyAsset::Get()->LOOT_CACHE_UPGRADE_CHANCE);
  for (int i = 0; i < s->NeedToClick(); ++i) s->BossLoot();
  ASSERT_TRUE(s->ContinueClickable());
  s->OnContinue_Clicked();
  EXPECT_FLOAT_EQ(ArtifactCollection::Instance().AbilityUpgradeChance, chanceBefore);
  Frames(90);
  EXPECT_FALSE(s->Shown());
  s->Show(nullptr);
  EXPECT_EQ(s->_titleText->text(), Localizer::Get("Battle_Victory"));
}

TEST_F(RewardScreenTest, BattleGoldRangesAndFragmentsFollowTheEnemyAndTheNode) {
  auto e = EconomyAsset::Get();
  ASSERT_TRUE(e);
  using D = HeroDifficulty;
  using M = Milestone;
  // clang-format off
  struct Case {
    D difficulty;
    bool elite;
    M shard;
    bool arena;
    int arenaSuperElites;
    std::pair<int, int> range;
  } cases[] = {
      {D::Easy, false, M::Easy, false, 0, {e->GOLD_TRASH_EASY_MIN, e->GOLD_TRASH_EASY_MAX}},
      {D::Easy, true, M::Easy, false, 0, {e->GOLD_ELITE_EASY_MIN, e->GOLD_ELITE_EASY_MAX}},
      {D::Difficult, false, M::Easy, false, 0, {e->GOLD_TRASH_HARD_MIN, e->GOLD_TRASH_HARD_MAX}},
      {D::Boss, false, M::Easy, false, 0, {e->GOLD_ELITE_NORMAL_MIN, e->GOLD_ELITE_NORMAL_MAX}},
      {D::Hardcore, false, M::Normal, false, 0, {e->GOLD_SUPER_ELITE_NORMAL_MIN, e->GOLD_SUPER_ELITE_NORMAL_MAX}},
      {D::Hardcore, false, M::Cataclysm, false, 0, {0, 0}},
      {D::Hardcore, false, M::Easy, true, 2,
       {engine::Mathf::RoundToInt(e->GOLD_SUPER_ELITE_HARD_MIN * 0.75f),
        engine::Mathf::RoundToInt(e->GOLD_SUPER_ELITE_HARD_MAX * 0.75f)}},
      {D::None, true, M::Easy, false, 0, {0, 0}},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(UIGauntletBattleWon::GoldRange(c.difficulty, c.elite, c.shard, c.arena, c.arenaSuperElites), c.range)
        << static_cast<int>(c.difficulty) << " elite " << c.elite;
  using T = GauntletNodeType;
  EXPECT_EQ(UIGauntletBattleWon::FragmentsFor(T::Monster, false), e->Fragment_Battle_Normal);
  EXPECT_EQ(UIGauntletBattleWon::FragmentsFor(T::MonsterElite, false), e->Fragment_Battle_Elite);
  EXPECT_EQ(UIGauntletBattleWon::FragmentsFor(T::HeroBattle, false), e->Fragment_Battle_Shard);
  EXPECT_EQ(UIGauntletBattleWon::FragmentsFor(T::MonsterSuperElite, true), e->Fragment_Battle_Elite);
}

}  // namespace
}  // namespace reward_screen_test
