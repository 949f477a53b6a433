// The battle-modifier bar: which adds make an icon and which refresh the one shown, which icon a
// kind with a curse or blessing finds, what the end of a battle leaves, the banes' own icons; and
// in the run scene, the squad's blessings and curses, a boon and the bar as a player sees it.

#include "ui/map/battle_modifier_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/modifier_school_wheel_icons.h"
#include "campaign/boons/boon_manager.h"
#include "campaign/core/team_effects.h"
#include "campaign/run/run_save.h"
#include "campaign/world_map_support.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/card_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/types/campaign_types.h"
#include "persistence/save_game.h"
#include "support/app_fixture.h"
#include "ui/battle/artifact_preview.h"
#include "ui/map/welcome_message.h"

namespace battle_modifier_bar_test {
namespace {

using B = BattleModifier;
using C = CurseID;
using L = BlessingID;

class BattleModifierBarTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_modifier_bar");
    root = engine::GameObject::Create("root");
    bar = UIGauntletBattleModifierManager::Create(root->transform());
    app->Step(1.0f / 60);
  }
  void TearDown() override {
    engine::DestroyImmediate(root);
    CloseApp();
  }
  std::vector<B> Kinds() const {
    std::vector<B> out;
    for (BattleModifierIcon* icon : bar->Icons()) out.push_back(icon->ModifierType());
    return out;
  }
  static std::shared_ptr<BaneAsset> Bane(const std::string& name) {
    auto bane = std::make_shared<BaneAsset>();
    bane->name = name;
    auto card = std::make_shared<CardAsset>();
    card->name = name;
    bane->Card.Set(card);
    bane->_maxRanks = 3;
    bane->CurrentRank(1);
    return bane;
  }

  engine::GameObject* root = nullptr;
  UIGauntletBattleModifierManager* bar = nullptr;
};

// Boons always get an icon of their own; every other kind refreshes the icon its curse, its
// blessing or (with neither) its kind finds; the holder shows with the first add.
TEST_F(BattleModifierBarTest, BoonsStackWhileOtherKindsRefreshTheirIcon) {
  EXPECT_FALSE(bar->HolderShown()) << "the bar starts hidden";
  bar->AddIcon(B::Boon, "Boon of Wisdom", "More XP", C::None, L::None, "boon.png");
  bar->AddIcon(B::Boon, "Boon of Wisdom", "More XP", C::None, L::None, "boon.png");
  EXPECT_TRUE(bar->HolderShown());
  BattleModifierIcon* blood = bar->AddIcon(B::Curse, "Curse Of Blood", "", C::Curse_Of_Blood, L::None, "", 2);
  BattleModifierIcon* rot = bar->AddIcon(B::Curse, "Curse Of Rot", "", C::Curse_Of_Rot, L::None, "", 1);
  EXPECT_NE(blood, rot) << "two curses, two icons";
  EXPECT_EQ(bar->AddIcon(B::Curse, "Curse Of Blood", "", C::Curse_Of_Blood, L::None, "", 3), blood)
      << "a second add of a curse refreshes its icon";
  EXPECT_EQ(bar->HasIcon(B::Curse, C::Curse_Of_Rot), rot);
  for (int i = 0; i < 60; ++i) app->Step(1.0f / 60);
  EXPECT_EQ(blood->transform()->localScale(), (engine::Vector3{1, 1, 1}))
      << "a refresh during the arrival's punch leaves the icon at its size";
  EXPECT_EQ(bar->HasIcon(B::Blessing, C::None, L::Blessing_of_Vitality), nullptr);
  EXPECT_EQ(Kinds(), (std::vector<B>{B::Boon, B::Boon, B::Curse, B::Curse}));

  // Three Pass icons (two told apart by a curse): the kind alone finds the last one.
  bar->AddIcon(B::Pass, "", "", C::Curse_Of_Blood);
  bar->AddIcon(B::Pass, "", "", C::Curse_Of_Rot);
  BattleModifierIcon* lastPass = bar->AddIcon(B::Pass, "", "", C::EnemyPower);
  EXPECT_EQ(bar->HasIcon(B::Pass), lastPass);
  EXPECT_EQ(bar->AddIcon(B::Pass), lastPass) << "a plain Pass refreshes the last Pass icon";

  // A custom icon carries the texts given; the count shows only when there is one.
  BattleModifierIcon* custom = bar->AddIcon(B::Custom, "Shard Blessing", "The party starts with Haste.");
  EXPECT_EQ(custom->_hoverDescTitleText->text(), "Shard Blessing");
  EXPECT_EQ(custom->_hoverDescBodyText->text(), "The party starts with Haste.");
  EXPECT_FALSE(custom->_iconText->gameObject()->activeSelf());
  EXPECT_TRUE(blood->_iconText->gameObject()->activeSelf());

  bar->RemoveSpecificIcon(B::Curse, C::Curse_Of_Rot);
  EXPECT_EQ(bar->HasIcon(B::Curse, C::Curse_Of_Rot), nullptr);
  EXPECT_EQ(bar->HasIcon(B::Curse, C::Curse_Of_Blood), blood) << "only the named curse goes";
  bar->RemoveSpecificIcon(B::HazardLavaPit);  // nothing shown: nothing happens
  bar->ToggleBattleModifier(false);
  EXPECT_FALSE(bar->HolderShown());
}

// The end of a battle keeps the run-wide icons (blessings, curses, boons) in their order and drops
// the rest, the banes' icons among them; a bane added afterwards gets a fresh icon that a second
// add refreshes with the bane's new rank.
TEST_F(BattleModifierBarTest, ABattlesEndKeepsOnlyTheRunWideIconsAndBanesStartAfresh) {
  std::shared_ptr<BaneAsset> bane = Bane("Swift Foes");
  bar->AddIcon(B::Blessing, "Blessing of Vitality", "", C::None, L::Blessing_of_Vitality, "", 2);
  bar->AddIcon(B::HazardPoison);
  BattleModifierIcon* before = bar->AddIcon(bane);
  bar->AddIcon(B::Curse, "Curse Of Rot", "", C::Curse_Of_Rot, L::None, "", 1);
  bar->AddIcon(B::Ambush);
  bar->AddIcon(B::Boon, "Boon of Wisdom", "More XP");
  bar->AddIcon(B::Pass);
  ASSERT_EQ(bar->HasIcon(bane), before);

  bar->ResetIcons();
  EXPECT_EQ(Kinds(), (std::vector<B>{B::Blessing, B::Curse, B::Boon}));
  EXPECT_EQ(bar->HasIcon(bane), nullptr);
  EXPECT_TRUE(bar->_icons.empty()) << "the banes' list drops the icons that went";
  app->Step(1.0f / 60);

  BattleModifierIcon* fresh = bar->AddIcon(bane);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->ModifierType(), B::Bane);
  EXPECT_EQ(fresh->_iconText->text(), "x1");
  bane->CurrentRank(2);
  EXPECT_EQ(bar->AddIcon(bane), fresh) << "a second add of the bane refreshes its icon";
  EXPECT_EQ(fresh->_iconText->text(), "x2");
  EXPECT_EQ(bar->_icons.size(), 1u);
  bar->RemoveIcon(bane);
  EXPECT_EQ(bar->HasIcon(bane), nullptr);
  EXPECT_EQ(Kinds(), (std::vector<B>{B::Blessing, B::Curse, B::Boon}));
}

// In the run scene: the squad's blessings and curses show, count down and leave the bar with the
// team effects, a picked boon shows its own icon; the row and its hover box stand under the run's
// welcome banner and over the map's tiles, readable with the box open.
class BattleModifierBarRunTest : public world_map_support::ShotRunSceneFixture {};

TEST_F(BattleModifierBarRunTest, TheSquadsEffectsAndBoonsShowOnTheRunsBar) {
  // Started in Vaviru, its welcome banner left open.
  BuildRun();
  run.world->OnVaviruStart_Clicked();
  ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  UIGauntletBattleModifierManager* bar = UIGauntletBattleModifierManager::Of(scene.gauntlet);
  ASSERT_NE(bar, nullptr) << "the run scene builds the bar";
  GauntletTeamEffects* effects = scene.gauntlet->TeamEffects.get();
  ASSERT_NE(effects, nullptr);

  effects->Add(C::Curse_Of_Blood, 2);
  BattleModifierIcon* curse = bar->HasIcon(B::Curse, C::Curse_Of_Blood);
  ASSERT_NE(curse, nullptr) << "a curse the squad takes shows on the bar";
  EXPECT_EQ(curse->_iconText->text(), "x2");
  effects->Add(C::Curse_Of_Blood, 1);
  EXPECT_EQ(bar->HasIcon(B::Curse, C::Curse_Of_Blood), curse);
  EXPECT_EQ(curse->_iconText->text(), "x3") << "more of a curse raises the count on its one icon";
  effects->Tick(C::Curse_Of_Blood);
  EXPECT_EQ(curse->_iconText->text(), "x2");
  effects->Add(L::Blessing_of_Fervor, 1);
  ASSERT_NE(bar->HasIcon(B::Blessing, C::None, L::Blessing_of_Fervor), nullptr);

  BoonManager* boons = BoonManager::Instance;
  ASSERT_NE(boons, nullptr);
  const auto offered = boons->GetPickList();
  ASSERT_FALSE(offered.empty()) << "the shipped squad is offered a boon";
  boons->Pick(offered.front());
  BattleModifierIcon* boon = bar->HasIcon(B::Boon);
  ASSERT_NE(boon, nullptr) << "a picked boon shows on the bar";
  EXPECT_FALSE(boon->_hoverDescTitleText->text().empty());

  Frames(60);  // the icons' punch on arrival has settled
  // The run's start shows its welcome banner over the map: an icon's hover box opened then stays
  // under the banner, whose texts read whole.
  UIGauntletWelcomeMessage* welcome = scene.gauntlet->_welcomeMessage->GetComponent<UIGauntletWelcomeMessage>();
  ASSERT_TRUE(welcome->Shown());
  boon->RollToggle_Desc(true);
  Frames(2);
  KeepShot("battle_modifier_bar_under_welcome");
  std::vector<std::string> bannerTexts;
  for (engine::Text* t : welcome->_welcomeVaviru->GetComponentsInChildren<engine::Text>(false))
    bannerTexts.push_back("\"" + t->text() + "\"");
  ASSERT_GE(bannerTexts.size(), 3u) << "the banner's title, text and button";
  for (const std::string& fault : test_support::CoveredTexts({"Title", "Body", "Label"}))
    for (const std::string& text : bannerTexts) EXPECT_EQ(fault.find(text), std::string::npos) << fault;
  boon->RollToggle_Desc(false);

  // Once the banner is closed the row stands over the map's tiles, and the pointer on an icon
  // opens its box, readable.
  ClickObject(welcome->_closeButtons.front()->gameObject());
  ASSERT_TRUE(Until([&] { return !welcome->Shown(); }));
  // The first shards fall once the banner has gone.
  ASSERT_TRUE(Until([&] { return Popup() != nullptr; }, 60)) << "no shards fell after the welcome";
  ASSERT_TRUE(Until([&] {
    world_map_support::PutAwayQuestPicker();
    return run.world->MapInteractionON && !Popup();
  }));
  Frames(30);
  const std::string count = "\"" + curse->_iconText->text() + "\"";
  for (const std::string& fault : test_support::CoveredTexts({curse->_iconText->gameObject()->name}))
    EXPECT_EQ(fault.find(count), std::string::npos) << fault;
  const auto corners = engine::RectTransform::Of(boon->_icon->gameObject())->GetWorldCorners();
  const engine::Vector2 onBoon{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  engine::ScriptedInput::Move(onBoon);
  Frames(2);
  ASSERT_TRUE(boon->_hoverDesc->activeSelf()) << "the pointer on the boon opens its box";
  KeepShot("battle_modifier_bar");
  EXPECT_EQ(test_support::FaultsUnder({bar->gameObject()}), std::vector<std::string>{});
  const std::string boxTitle = "\"" + boon->_hoverDescTitleText->text() + "\"";
  for (const std::string& fault : test_support::CoveredTexts({boon->_hoverDescTitleText->gameObject()->name}))
    EXPECT_EQ(fault.find(boxTitle), std::string::npos) << fault;
  engine::ScriptedInput::Move({onBoon.x, onBoon.y - 200});
  Frames(2);
  EXPECT_FALSE(boon->_hoverDesc->activeSelf()) << "the pointer leaving the boon closes its box";

  effects->Remove(C::Curse_Of_Blood);
  EXPECT_EQ(bar->HasIcon(B::Curse, C::Curse_Of_Blood), nullptr) << "a curse removed leaves the bar";
  ASSERT_NE(bar->HasIcon(B::Blessing, C::None, L::Blessing_of_Fervor), nullptr);

  // A run continued from its save shows its blessing and boon again, past the bar's first frame.
  ASSERT_TRUE(RunSave::SaveCampaign(false));
  ContinueSavedRun();
  Frames(2);
  bar = UIGauntletBattleModifierManager::Of(scene.gauntlet);
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(bar->HasIcon(B::Blessing, C::None, L::Blessing_of_Fervor), nullptr);
  EXPECT_NE(bar->HasIcon(B::Boon), nullptr);
  EXPECT_TRUE(bar->HolderShown()) << "the restored icons are on show";
}

// The start province's blessing shows its card on the map: the card's name, its text and its
// picture, without a count, since nothing in a run counts a blessing down; a won battle leaves it
// as it was.
TEST_F(BattleModifierBarRunTest, TheStartProvincesBlessingShowsItsCardAndStaysAfterABattle) {
  StartInVaviru();
  UIGauntletBattleModifierManager* bar = UIGauntletBattleModifierManager::Of(scene.gauntlet);
  ASSERT_NE(bar, nullptr);
  GauntletTeamEffects* effects = scene.gauntlet->TeamEffects.get();
  BattleModifierIcon* vaviru = bar->HasIcon(B::Blessing, C::None, L::Blessing_of_Vaviru);
  ASSERT_NE(vaviru, nullptr) << "the start province's blessing shows on the map";
  EXPECT_EQ(vaviru->_hoverDescTitleText->text(), "Blessing of Vaviru");
  EXPECT_NE(vaviru->_hoverDescBodyText->text().find("10 more max Health"), std::string::npos)
      << vaviru->_hoverDescBodyText->text();
  EXPECT_FALSE(vaviru->_icon->sprite().empty()) << "the blessing's picture";
  EXPECT_FALSE(vaviru->_iconText->gameObject()->activeSelf()) << "a blessing with its card shows no count";

  Frames(60);
  vaviru->RollToggle_Desc(true);
  Frames(2);
  UIGauntletArtifactPreview* preview = UIGauntletArtifactPreview::OfRun();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->Shown()) << "the pointer on the blessing shows its card";
  // The card's name is drawn, and nothing of the menu bar, whose panels stand there, lies over it.
  std::set<std::string> named;
  for (const test_support::DrawnText& t : test_support::DrawnTexts(false))
    if (t.text == "Blessing of Vaviru") named.insert(t.owner);
  EXPECT_FALSE(named.empty()) << "the blessing's card shows its name";
  for (const std::string& fault : test_support::CoveredTexts(named))
    EXPECT_EQ(fault.find("\"Blessing of Vaviru\""), std::string::npos) << fault;
  EXPECT_EQ(test_support::FaultsUnder({preview->gameObject()}), std::vector<std::string>{});
  KeepShot("start_province_blessing");
  EXPECT_EQ(test_support::FaultsUnder({bar->gameObject()}), std::vector<std::string>{});
  vaviru->RollToggle_Desc(false);

  const int count = effects->Count(L::Blessing_of_Vaviru);
  ASSERT_TRUE(FightNearby(GauntletNodeType::Monster));
  scene.gauntlet->BattleComplete(BattleCompleteReason::Victory);
  Frames(120);
  EXPECT_EQ(effects->Count(L::Blessing_of_Vaviru), count) << "a won battle does not count the blessing down";
  EXPECT_EQ(bar->HasIcon(B::Blessing, C::None, L::Blessing_of_Vaviru), vaviru) << "its icon stays after the battle";
}

// In a battle the row stands clear of what the battle shows: it covers no text of the board or its
// panels (the enemies' names and health, the objective boxes), and the box its hover opens stays
// on the screen and over the menu bar's hero panels it crosses.
TEST_F(BattleModifierBarRunTest, InABattleTheRowCoversNoTextAndItsHoverBoxIsOnTop) {
  StartInVaviru();
  UIGauntletBattleModifierManager* bar = UIGauntletBattleModifierManager::Of(scene.gauntlet);
  ASSERT_NE(bar, nullptr);
  scene.gauntlet->TeamEffects->Add(C::Curse_Of_Blood, 2);
  BattleModifierIcon* curse = bar->HasIcon(B::Curse, C::Curse_Of_Blood);
  ASSERT_NE(curse, nullptr);
  ASSERT_TRUE(FightNearby(GauntletNodeType::Monster));
  Frames(60);
  ASSERT_TRUE(curse && curse->gameObject()->activeInHierarchy()) << "the squad's curse shows in the battle";

  // Each icon of the row on the screen, top-left origin like the drawn texts, and its count.
  std::vector<engine::Rect> icons;
  std::set<std::string> counts;
  for (BattleModifierIcon* shown : bar->Icons()) {
    const auto c = engine::RectTransform::Of(shown->_icon->gameObject())->GetWorldCorners();
    icons.push_back({c[0].x, 720 - c[2].y, c[2].x - c[0].x, c[2].y - c[0].y});
    counts.insert(shown->_iconText->text());
  }
  ASSERT_GE(icons.size(), 2u) << "the start province's blessing and the curse";
  int texts = 0;
  for (const test_support::DrawnText& t : test_support::DrawnTexts(false)) {
    if (counts.count(t.text)) continue;
    ++texts;
    for (const engine::Rect& line : t.lines)
      for (const engine::Rect& icon : icons)
        EXPECT_FALSE(test_support::LinesOverlap(line, icon))
            << "an icon covers \"" << t.text << "\" (" << t.owner << ")";
  }
  EXPECT_GE(texts, 12) << "the battle's texts are drawn";

  curse->RollToggle_Desc(true);
  Frames(2);
  KeepShot("battle_modifier_bar_in_battle");
  const std::string title = curse->_hoverDescTitleText->text(), body = curse->_hoverDescBodyText->text();
  ASSERT_FALSE(title.empty() || body.empty());
  for (const std::string& fault : test_support::CoveredTexts(
           {curse->_hoverDescTitleText->gameObject()->name, curse->_hoverDescBodyText->gameObject()->name}))
    EXPECT_TRUE(fault.find("\"" + title + "\"") == std::string::npos &&
                fault.find("\"" + body + "\"") == std::string::npos)
        << fault;
  for (const auto& c : engine::RectTransform::Of(curse->_hoverDesc)->GetWorldCorners()) {
    EXPECT_GE(c.x, 0);
    EXPECT_LE(c.x, 1280);
    EXPECT_GE(c.y, 0);
  }
  EXPECT_EQ(test_support::FaultsUnder({bar->gameObject()}), std::vector<std::string>{});
  curse->RollToggle_Desc(false);
}

}  // namespace
}  // namespace battle_modifier_bar_test
