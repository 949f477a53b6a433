// The chest overlay (a chest per rarity, its sound and its opening), the run's battle challenges
// with the panel that lists them, and both in the run scene: a loot cache shows its chest over the
// popup and opens it, and pausing a battle shows the challenges under the pause message.

#include "ui/map/chest_overlay.h"

#include <gtest/gtest.h>

#include "foundation/assets/artifact_asset.h"
#include "foundation/localization/localizer.h"
#include "support/shot_sizes.h"
#include "ui/rewards/battle_won.h"
#include "ui/widgets/gold_card.h"
#include "ui/widgets/ui_card.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "campaign/core/battle_challenges_list.h"
#include "campaign/world_map_support.h"
#include "engine/audio/audio.h"
#include "engine/ui/graphic.h"
#include "engine/world/animator.h"
#include "foundation/assets/asset_enums.h"
#include "support/app_fixture.h"
#include "support/screen_readability.h"
#include "ui/map/battle_challenges_panel.h"
#include "ui/popups/loot_cache_popup.h"

namespace chest_overlay_test {
namespace {

using Rarity = Artifact::Rarity;

int Played(const std::string& path) {
  int n = 0;
  for (const auto& v : engine::Audio::Voices()) n += v.path == path;
  return n;
}

class ChestOverlayTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_chest_overlay");
    root = engine::GameObject::Create("root");
    overlay = UIGauntletChestOverlay::Create(root->transform());
  }
  void TearDown() override {
    engine::DestroyImmediate(root);
    CloseApp();
  }
  std::vector<bool> PanelsShown() const {
    std::vector<bool> out;
    for (engine::Animator* a : {overlay->_commonAnim, overlay->_rareAnim, overlay->_eliteAnim, overlay->_legendaryAnim})
      out.push_back(a->gameObject()->activeSelf());
    return out;
  }

  engine::GameObject* root = nullptr;
  UIGauntletChestOverlay* overlay = nullptr;
};

// Each rarity with a chest shows only that chest and remembers its sound; one without a chest
// shows the overlay empty and keeps the sound of the chest before.
TEST_F(ChestOverlayTest, EachRarityShowsItsOwnChestAndSound) {
  EXPECT_FALSE(overlay->Shown());
  struct Case {
    Rarity rarity;
    int panel;  // -1: none
    const char* sound;
  };
  const Case cases[] = {
      {Rarity::Common, 0, "event:/SFX/ui/loot/ui_loot_chest_common"},
      {Rarity::Rare, 1, "event:/SFX/ui/loot/ui_loot_chest_rare"},
      {Rarity::Epic, 2, "event:/SFX/ui/loot/ui_loot_chest_epic"},
      {Rarity::Legendary, 3, "event:/SFX/ui/loot/ui_loot_chest_legendary"},
      {Rarity::Heirloom, -1, "event:/SFX/ui/loot/ui_loot_chest_legendary"},
      {Rarity::None, -1, "event:/SFX/ui/loot/ui_loot_chest_legendary"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rarity));
    overlay->OnClick_CloseWindow();
    overlay->SetChest(c.rarity);
    EXPECT_TRUE(overlay->Shown());
    std::vector<bool> expected(4, false);
    if (c.panel >= 0) expected[static_cast<size_t>(c.panel)] = true;
    EXPECT_EQ(PanelsShown(), expected);
    EXPECT_EQ(overlay->CurrentChest() != nullptr, c.panel >= 0);
    EXPECT_EQ(overlay->ChestSound(), c.sound);
  }
  overlay->SetChest(Rarity::Rare);
  overlay->OpenChestPopup();
  EXPECT_TRUE(overlay->Shown());
  EXPECT_EQ(overlay->CurrentChest(), nullptr);
  EXPECT_EQ(PanelsShown(), std::vector<bool>(4, false));
}

// Opening plays the sound and the chest's opening, which ends open with its lid raised; without a
// chest nothing plays. A chest set again for the next loot shows closed.
TEST_F(ChestOverlayTest, OpeningPlaysTheSoundAndLiftsTheLidOnlyWithAChest) {
  const std::string sound = "event:/SFX/ui/loot/ui_loot_chest_epic";
  overlay->SetChest(Rarity::Epic);
  overlay->SetChest(Rarity::Heirloom);
  overlay->OpenChest();
  EXPECT_EQ(Played(sound), 0) << "no chest, no sound";

  overlay->SetChest(Rarity::Epic);
  engine::Animator* chest = overlay->_eliteAnim;
  app->Step(1.0f / 60);
  EXPECT_EQ(chest->GetCurrentStateName(), "Closed");
  auto* lid = engine::RectTransform::Of(chest->transform()->Find("Lid")->gameObject());
  const float closedY = lid->anchoredPosition().y;
  overlay->OnClick_OpenChest();
  EXPECT_EQ(Played(sound), 1);
  for (int i = 0; i < 60; ++i) app->Step(1.0f / 60);
  EXPECT_EQ(chest->GetCurrentStateName(), "Open");
  EXPECT_GT(lid->anchoredPosition().y, closedY + 20);

  overlay->SetChest(Rarity::Epic);
  app->Step(1.0f / 60);
  app->Step(1.0f / 60);
  EXPECT_EQ(chest->GetCurrentStateName(), "Closed");
  EXPECT_FLOAT_EQ(lid->anchoredPosition().y, closedY);
  overlay->OnClick_CloseWindow();
  EXPECT_FALSE(overlay->Shown());
}

class BattleChallengesTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_battle_challenges");
    holder = engine::GameObject::Create("RunManager");
    challenges = holder->AddComponent<GauntletBattleChallenges>();
  }
  void TearDown() override {
    engine::DestroyImmediate(holder);
    CloseApp();
  }
  static std::shared_ptr<BattleChallengeAsset> Asset(const std::string& title, BattleChallengeID kind) {
    auto a = std::make_shared<BattleChallengeAsset>();
    a->Set(title, kind, 10);
    return a;
  }

  engine::GameObject* holder = nullptr;
  GauntletBattleChallenges* challenges = nullptr;
};

// Draws go through the list without repeats; the text gives each challenge a line coloured by its
// state (failed wins over completed); a reset drops the active ones and lets every one be drawn.
TEST_F(BattleChallengesTest, DrawsWithoutRepeatsAndListsEachChallengeInItsColour) {
  challenges->_challenges = {Asset("No Swaps", BattleChallengeID::NoHeroSwap),
                             Asset("Nobody Falls", BattleChallengeID::NoHeroDeaths),
                             Asset("Quick Win", BattleChallengeID::MatchTimeGoal)};
  app->Step(1.0f / 60);
  EXPECT_EQ(challenges->DisplayActiveChallenges(), "");
  EXPECT_EQ(challenges->NumberCompleted(), 0);
  std::vector<std::string> drawn;
  for (int i = 0; i < 3; ++i) drawn.push_back(challenges->Random()->Title());
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<std::string>{"No Swaps", "Nobody Falls", "Quick Win"}));

  const auto& active = challenges->ActiveChallenges();
  ASSERT_EQ(active.size(), 3u);
  for (const auto& c : active) c->Completed = c->Failed = false;
  active[0]->Failed = true;
  active[1]->Completed = true;
  active[2]->Completed = active[2]->Failed = true;
  const std::string n0 = active[0]->GetName(), n1 = active[1]->GetName(), n2 = active[2]->GetName();
  EXPECT_EQ(challenges->DisplayActiveChallenges(), "<color=red>Challenge 1: " + n0 + "\n<color=green>Challenge 2: " +
                                                       n1 + "\n<color=red>Challenge 3: " + n2 + "\n");
  EXPECT_EQ(challenges->NumberCompleted(), 2);
  active[0]->Failed = false;
  EXPECT_EQ(challenges->DisplayActiveChallenges().rfind("<color=white>Challenge 1: " + n0 + "\n", 0), 0u)
      << "neither failed nor completed";

  challenges->ResetChallenges();
  EXPECT_TRUE(challenges->ActiveChallenges().empty());
  EXPECT_EQ(challenges->DisplayActiveChallenges(), "");
  drawn.clear();
  for (int i = 0; i < 3; ++i) drawn.push_back(challenges->Random()->Title());
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<std::string>{"No Swaps", "Nobody Falls", "Quick Win"})) << "all three again";
}

// Without authored challenges nothing is drawn (reported); an unknown kind is refused by name.
TEST_F(BattleChallengesTest, NothingToDrawIsReportedAndAnUnknownKindRefused) {
  app->Step(1.0f / 60);
  EXPECT_EQ(challenges->Random(), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Error, "no challenges to draw from"), 1);

  engine::GameObject* other = engine::GameObject::Create("Other");
  auto* odd = other->AddComponent<GauntletBattleChallenges>();
  odd->_challenges = {Asset("Odd", static_cast<BattleChallengeID>(7)), Asset("Odd", static_cast<BattleChallengeID>(7))};
  app->Step(1.0f / 60);
  try {
    odd->Random();
    ADD_FAILURE() << "an unknown kind was drawn";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "7");
  }
  EXPECT_TRUE(odd->ActiveChallenges().empty());
  engine::DestroyImmediate(other);
}

class ChestInTheRunTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void SetUp() override {
    ShotRunSceneFixture::SetUp();
    StartInVaviru();
    if (!HasFatalFailure()) GameManager::Instance->OnMap = true;
  }
};

// A rare loot cache shows the rare chest over its popup, above the open button; opening the cache
// opens the chest with its sound, and the chest gives way to the loot.
TEST_F(ChestInTheRunTest, ALootCacheShowsItsChestAndOpensIt) {
  UIGauntletChestOverlay* overlay = UIGauntletChestOverlay::Of(scene.gauntlet);
  ASSERT_TRUE(overlay) << "the run has its chest overlay";
  EXPECT_FALSE(overlay->Shown());
  UIGauntletNode* node = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
  ASSERT_TRUE(node);
  node->SetNodeTypeField(GauntletNodeType::LootCache);
  node->LootCacheRarity = Rarity::Rare;
  node->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == GauntletNodeType::LootCache; }, 180));
  auto* cache = dynamic_cast<UIGauntletLootCachePopup*>(Popup());
  ASSERT_TRUE(cache);
  EXPECT_TRUE(overlay->Shown());
  EXPECT_EQ(overlay->CurrentChest(), overlay->_rareAnim);
  Frames(30);
  KeepShot("chest_overlay_loot_cache_1280x720");
  EXPECT_EQ(test_support::FaultsUnder({cache->gameObject(), overlay->gameObject()}), std::vector<std::string>{});

  ClickUI(cache->_openChestBtn->gameObject());
  EXPECT_EQ(Played("event:/SFX/ui/loot/ui_loot_chest_rare"), 1);
  Frames(50);
  EXPECT_EQ(overlay->_rareAnim->GetCurrentStateName(), "Open");
  KeepShot("chest_overlay_opened_1280x720");
  ASSERT_TRUE(Until([&] { return !cache->Flips().empty(); }, 60 * 4));
  EXPECT_FALSE(overlay->Shown()) << "the loot takes the chest's place";
}

// The cache's pouch, turned, is a gold card that pays what it says in the glow of its rarity and
// darkens and brightens whole; abilities given outright lie face up on cards of their own, go to
// the backpack and count as one loot taken. The cache reads cleanly on the three window shapes.
TEST_F(ChestInTheRunTest, TheCachesGoldCardPaysItsPouchAndGivenAbilitiesGoToTheBackpack) {
  UIGauntletNode* node = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
  ASSERT_TRUE(node);
  node->SetNodeTypeField(GauntletNodeType::LootCache);
  node->LootCacheRarity = Rarity::Rare;
  node->MoveToNode();
  ASSERT_TRUE(Until([&] { return Popup() && Popup()->Kind == GauntletNodeType::LootCache; }, 180));
  auto* cache = dynamic_cast<UIGauntletLootCachePopup*>(Popup());
  ASSERT_TRUE(cache);
  ClickUI(cache->_openChestBtn->gameObject());
  ASSERT_TRUE(Until([&] { return cache->Flips().size() >= 3; }, 60 * 4));
  UIBattleWonFlip* pouch = nullptr;
  for (UIBattleWonFlip* flip : cache->Flips())
    if (flip->CardBackReward() == CardBack::Gold) pouch = flip;
  ASSERT_TRUE(pouch);
  GameManager_Gauntlet* g = scene.gauntlet;
  const int gold = g->TotalGold();
  ClickUI(pouch->_btn);
  UIGauntletGoldCard* card = pouch->GetComponentInChildren<UIGauntletGoldCard>(false);
  ASSERT_TRUE(card) << "the pouch shows no gold card";
  EXPECT_GT(card->Amount, 0);
  EXPECT_EQ(g->TotalGold(), gold + card->Amount) << "the card pays what it shows";
  EXPECT_EQ(card->_cardTitle->text(), Localizer::Get("Gold"));
  EXPECT_TRUE(card->GlowShown());
  const engine::Color bright = card->_goldImg->color();
  card->Darken();
  EXPECT_FLOAT_EQ(card->_cardTitle->color().a, 0.5f);
  EXPECT_FLOAT_EQ(card->_goldImg->color().r, bright.r * 0.5f);
  card->Brighten();
  EXPECT_FLOAT_EQ(card->_cardTitle->color().a, 1);
  EXPECT_TRUE(card->_goldImg->color() == bright);
  Frames(30);
  EXPECT_EQ(test_support::LookAtEachSize("loot_cache_gold_card", {cache->gameObject()}, [&](int n) { Frames(n); }),
            std::vector<std::string>{});

  const size_t owned = g->BackpackArtifacts.size();
  const int taken = cache->NeedToClick();
  const std::vector<UIBattleWonFlip*> given = cache->AddFlip_Abilities(Rarity::Rare);
  ASSERT_FALSE(given.empty()) << "no ability drawn";
  EXPECT_EQ(g->BackpackArtifacts.size(), owned + given.size());
  for (UIBattleWonFlip* flip : given) {
    EXPECT_TRUE(flip->Revealed()) << "a given ability waits for a click";
    UICard* ability = flip->GetComponentInChildren<UICard>(false);
    ASSERT_TRUE(ability && ability->ArtifactCard && ability->ArtifactCard->ActiveCard.get());
  }
  EXPECT_EQ(cache->NeedToClick(), taken) << "a given card asks for no click";
}

// The run draws from the content's challenges; pausing shows the list under the pause message and
// resuming hides it.
TEST_F(ChestInTheRunTest, PausingShowsTheBattleChallenges) {
  GameManager_Gauntlet* g = scene.gauntlet;
  ASSERT_TRUE(g->BattleChallenge) << "the run keeps its battle challenges";
  UIGauntletChallengesManager* panel = UIGauntletChallengesManager::Of(g);
  ASSERT_TRUE(panel);
  ASSERT_EQ(g->BattleChallenge->_challenges.size(), 3u) << "the content's three challenges";
  // The campaign draws none; a mode that does shows them while paused.
  EXPECT_EQ(g->BattleChallenge->DisplayActiveChallenges(), "");
  Frame();

  scene.manager->GamePause();
  EXPECT_FALSE(panel->_plate->activeSelf()) << "nothing drawn yet: nothing shows";
  scene.manager->GameUnpause();
  ASSERT_TRUE(g->BattleChallenge->Random());
  scene.manager->GamePause();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(panel->_plate->activeSelf());
  const std::string title = g->BattleChallenge->ActiveChallenges().front()->GetName();
  ASSERT_FALSE(title.empty());
  EXPECT_EQ(panel->ChallengeText->text(), g->BattleChallenge->DisplayActiveChallenges());
  EXPECT_NE(panel->ChallengeText->text().find("Challenge 1: " + title + "\n"), std::string::npos);
  if (g->_welcomeMessage) g->_welcomeMessage->SetActive(false);  // the map's first banner, not the battle's
  Frame();
  KeepShot("battle_challenges_paused_1280x720");
  EXPECT_EQ(test_support::FaultsUnder({panel->gameObject()}), std::vector<std::string>{});
  EXPECT_TRUE(test_support::DrawnStrings().count(panel->ChallengeText->text())) << "the list is on screen";
  scene.manager->GameUnpause();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
}  // namespace chest_overlay_test
