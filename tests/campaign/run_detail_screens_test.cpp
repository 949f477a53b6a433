// The run's detail screens as a player opens them on the campaign map: the enlarged item view a
// right click on a card opens (with its upgrade toggle), the hero profile of an enemy, and the
// boss popup before a province boss and the final battle. Screenshots of each at 1280x720 are
// kept in build/test/screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/status_icon.h"
#include "board/tooltip_visual.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_events.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/world_map_support.h"
#include "engine/render/display.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_cards.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "support/screen_readability.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/boss_popup.h"
#include "ui/popups/boss_profile_panel.h"
#include "ui/popups/event_popup.h"
#include "ui/popups/hero_profile_popup.h"
#include "ui/widgets/item_details.h"
#include "ui/widgets/ui_card.h"

namespace run_detail_screens_test {
namespace {

using T = GauntletNodeType;

class RunDetailScreensTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void StartOnMap() {
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    CloseWelcome();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  }
  // Presses and releases the right button on the middle of a screen element.
  void RightClickUI(engine::GameObject* element) {
    ASSERT_TRUE(element && element->activeInHierarchy());
    const engine::Vector2 at = CentreOf(*engine::RectTransform::Of(element));
    engine::ScriptedInput::Move(at);
    Frame();
    engine::ScriptedInput::Press(at, 1);
    Frame();
    engine::ScriptedInput::Release(at, 1);
    Frames(2);
  }
  // Keeps a screenshot and says which texts under root a player could not read.
  std::vector<std::string> ShotFaults(engine::GameObject* root, const std::string& name) {
    Frames(30);  // the grow-in tweens end
    KeepShot("run_details_" + name);
    return test_support::ReadabilityFaults(test_support::TextKeys({root}), [](const std::string&, const std::string&,
                                                                              const engine::Rect&) { return false; });
  }
  // A card widget of the run's screens, on a canvas of its own in the middle of the screen.
  UICard* RunCard(const std::shared_ptr<CardAsset>& card) {
    engine::GameObject* root = engine::GameObject::Create("TestCardScreen", scene.root->transform());
    screen::MakeScreenCanvas(root, 250);
    UICard* widget = UICard::Create(root->transform());
    widget->Load(card, root->transform(), true);
    return widget;
  }
  static engine::Button* ButtonNamed(engine::GameObject* root, const std::string& name) {
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(false))
      if (b->gameObject()->name == name) return b;
    return nullptr;
  }
};

// A right click on an ability card opens its details on the form clicked, the toggle switching
// to the other form; the labels tell the other form all along. Close puts the views away.
TEST_F(RunDetailScreensTest, ARightClickOnACardOpensItsDetailsWithTheUpgradeToggle) {
  StartOnMap();
  UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance();
  ASSERT_TRUE(details) << "the run scene has no item details";
  ASSERT_EQ(scene.gauntlet->_artifactDetails, details->gameObject());
  std::shared_ptr<CardAsset> base = CardList::Instance().FromName("Ember Bolt", false);
  std::shared_ptr<CardAsset> plus = CardList::Instance().FromName("Ember Bolt+", false);
  ASSERT_TRUE(base && plus);

  UICard* widget = RunCard(base);
  Frames(30);
  RightClickUI(widget->gameObject());
  ASSERT_TRUE(details->Shown());
  EXPECT_TRUE(details->ShowingAbility());
  EXPECT_TRUE(details->NormalViewShown());
  EXPECT_FALSE(details->UpgradeViewShown());
  EXPECT_EQ(details->NormalView()->Card->name, "Ember Bolt");
  EXPECT_EQ(details->_showUpgradeText->text(), Localizer::Get("ArtifactDetails_ShowUpgrade"));
  EXPECT_EQ(details->_nameLbl->text(), plus->Localized_Name());
  EXPECT_EQ(ShotFaults(details->gameObject(), "ability"), std::vector<std::string>{});
  EXPECT_TRUE(test_support::DrawnStrings(false).count(base->Localized_Name()))
      << "the card's own name is not drawn on its face";

  ClickUI(details->_showUpgradeButton->gameObject());
  EXPECT_TRUE(details->UpgradeViewShown());
  EXPECT_FALSE(details->NormalViewShown());
  EXPECT_EQ(details->UpgradeView()->Card->name, "Ember Bolt+");
  EXPECT_EQ(details->_showUpgradeText->text(), Localizer::Get("ArtifactDetails_ShowNormal"));
  EXPECT_EQ(details->_nameLbl->text(), plus->Localized_Name());

  ClickUI(ButtonNamed(details->gameObject(), "CloseButton")->gameObject());
  EXPECT_FALSE(details->Shown());
  EXPECT_EQ(details->NormalView(), nullptr);
  EXPECT_EQ(details->UpgradeView(), nullptr);
  // Escape closes the details, not opening the in-game menu behind them.
  RightClickUI(widget->gameObject());
  ASSERT_TRUE(details->Shown());
  engine::ScriptedInput::KeyDown(engine::KeyCode::Escape);
  Frame();
  engine::ScriptedInput::KeyUp(engine::KeyCode::Escape);
  Frame();
  EXPECT_FALSE(details->Shown());

  // The upgraded form opens on its own view, telling the base form; a card without an upgrade has
  // no toggle.
  details->ShowAbility(plus, nullptr, nullptr, false);
  EXPECT_TRUE(details->UpgradeViewShown());
  EXPECT_TRUE(details->ShowingUpgrade());
  EXPECT_EQ(details->_nameLbl->text(), base->Localized_Name());
  std::shared_ptr<CardAsset> single;
  for (const auto& c : CardList::Instance().All())
    if (c && !CardAsset::IsUpgradedName(c->name) && !c->HasUpgrade() && !c->Ultimate()) {
      single = c;
      break;
    }
  ASSERT_TRUE(single);
  details->ShowAbility(single, nullptr, nullptr, false);
  EXPECT_FALSE(details->UpgradeButtonShown());
  EXPECT_TRUE(details->NormalViewShown());
  EXPECT_EQ(details->UpgradeView(), nullptr);
  EXPECT_EQ(details->_nameLbl->text(), single->Localized_Name());
  details->OnClose_Click();
}

// An icon of a hero panel's item row opens the details of what it holds; its picture greys while
// its item is used up in a battle and comes back when the item recovers.
TEST_F(RunDetailScreensTest, AHeroPanelsItemIconOpensItsDetailsAndGreysWhileUsed) {
  StartOnMap();
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  ASSERT_TRUE(bar);
  bar->UpdateHeroMiniPortraits(true);
  bar->ToggleHeroArtifactIcons(true);
  Frame();
  UIGauntletArtifactMini* passive = bar->HeroArtifacts(0)[0].get();
  ASSERT_TRUE(passive && passive->Card()) << "the first icon is the hero's passive";
  ASSERT_TRUE(passive->ArtifactInSlot);
  ClickUI(passive->gameObject());
  UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance();
  ASSERT_TRUE(details->Shown()) << "a click on the icon opens the details";
  EXPECT_EQ(details->NormalView()->Card->name, passive->Card()->name);
  EXPECT_EQ(details->_nameLbl->text(), passive->Card()->Localized_Name());
  details->OnClose_Click();

  UIGauntletArtifactMini* item = bar->HeroArtifacts(0)[1].get();
  std::shared_ptr<ArtifactAsset> orb =
      ArtifactCollection::Instantiate(*engine::Resources::Load<ArtifactAsset>("Artifacts/Arcane Orb"));
  item->LoadArtifact(orb);
  item->gameObject()->SetActive(true);  // as the row shows an icon that holds an item
  Frame();
  const engine::Color shown = item->_artifactImage->color();
  std::shared_ptr<ArtifactAsset> another = orb->Clone();
  EventArtifactUsed other(another.get());
  EventArtifactUsed::Trigger(this, other);
  EXPECT_FALSE(item->Greyed()) << "another item's use leaves the icon as it is";
  EventArtifactUsed used(orb.get());
  EventArtifactUsed::Trigger(this, used);
  EXPECT_TRUE(item->Greyed());
  EXPECT_LT(item->_artifactImage->color().r, shown.r);
  EventArtifactReset reset(orb.get());
  EventArtifactReset::Trigger(this, reset);
  EXPECT_FALSE(item->Greyed());
  EXPECT_EQ(item->_artifactImage->color().r, shown.r);
}

// A right click on a story choice that promises a card opens that card's details; one that
// promises an item, the item's.
TEST_F(RunDetailScreensTest, ARightClickOnAChoiceOpensThePromisedCardsDetails) {
  StartOnMap();
  std::shared_ptr<ArtifactAsset> chakram =
      ArtifactCollection::Instantiate(*engine::Resources::Load<ArtifactAsset>("Artifacts/Arcane Chakram"));
  std::shared_ptr<ArtifactAsset> orb =
      ArtifactCollection::Instantiate(*engine::Resources::Load<ArtifactAsset>("Artifacts/Arcane Orb"));
  ASSERT_TRUE(chakram && orb && !orb->ActiveCard.get());
  auto story = std::make_shared<GauntletStory>();
  story->Title = "A Story";
  story->EncounterStory = "Something happens.";
  for (const auto& [text, kind, item] :
       {std::tuple{"Take the chakram", GauntletStory::RewardType::AbilitySpecific, chakram},
        std::tuple{"Take the orb", GauntletStory::RewardType::ArtifactSpecific, orb}}) {
    GauntletStory::Choice c;
    c.Text = text;
    c.SuccessPercent = 1;
    c.UseWheel = false;
    GauntletStory::RewardEntry e;
    e._reward = kind;
    e._amount = 1;
    e.AwardedArtifacts = {item};
    c._success.Rewards = {e};
    story->Choices.push_back(c);
  }
  UIGauntletEventPopup* popup = UIGauntletEventPopup::Build(run.popups->transform(), "TestEventPopup");
  popup->Story = story;
  run.popups->QueueExistingPopup(popup);
  Frames(30);
  ASSERT_EQ(popup->ChoiceButtons().size(), 2u);
  UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance();
  RightClickUI(popup->ChoiceButtons()[0].button->gameObject());
  ASSERT_TRUE(details->Shown());
  EXPECT_TRUE(details->ShowingAbility());
  EXPECT_EQ(details->NormalView()->Card->name, chakram->ActiveCard.get()->name);
  EXPECT_FALSE(popup->ChoiceTaken()) << "a right click takes no choice";
  details->OnClose_Click();
  RightClickUI(popup->ChoiceButtons()[1].button->gameObject());
  ASSERT_TRUE(details->Shown());
  EXPECT_TRUE(details->ShowingArtifact());
  EXPECT_EQ(details->NormalView()->ArtifactCard, orb);
  details->OnClose_Click();
}

// An item: one with an ability shows as that ability's card carrying the item, a boon's stays an
// item card; an item with bonuses lists its own tips alone.
TEST_F(RunDetailScreensTest, ItemsShowAsTheirCardsWithTheirOwnTips) {
  StartOnMap();
  UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance();
  ASSERT_TRUE(details);
  std::shared_ptr<ArtifactAsset> chakram =
      ArtifactCollection::Instantiate(*engine::Resources::Load<ArtifactAsset>("Artifacts/Arcane Chakram"));
  ASSERT_TRUE(chakram && chakram->ActiveCard.get());
  details->Show(chakram, nullptr, nullptr, false);
  EXPECT_TRUE(details->ShowingArtifact());
  EXPECT_EQ(details->NormalView()->ArtifactCard, chakram);
  EXPECT_EQ(details->NormalView()->Card->name, chakram->ActiveCard.get()->name) << "an ability's item shows its card";
  EXPECT_FALSE(details->UpgradeButtonShown());
  EXPECT_EQ(details->_nameLbl->text(), chakram->Localized_Name());
  EXPECT_EQ(ShotFaults(details->gameObject(), "item"), std::vector<std::string>{});

  // A right click's rule: an item whose ability is no boon's opens on the ability.
  details->ShowFor(nullptr, chakram, nullptr, nullptr, false);
  EXPECT_TRUE(details->ShowingAbility());

  // A boon with an ability is an item card, and bonus lines name stats: only the item's tips.
  std::shared_ptr<ArtifactAsset> boon = chakram->Clone();
  boon->Rarity = Artifact::Rarity::Boon;
  ArtifactAsset::StatBonusEntry bonus;
  bonus.Stat = Artifact::Stat::Health;
  bonus.Type = Artifact::BoostType::Flat;
  bonus.Value = "5";
  boon->PassiveBonuses = {bonus};
  boon->SecondaryActiveCard = chakram->ActiveCard;
  details->Show(boon, nullptr, nullptr, false);
  EXPECT_TRUE(details->ShowingArtifact());
  EXPECT_EQ(details->NormalView()->ArtifactCard, boon);
  engine::GameObject* probeRoot = engine::GameObject::Create("Probe", scene.root->transform());
  probeRoot->SetActive(false);
  auto* probe = probeRoot->AddComponent<TooltipVisual>();
  probe->_tipTemplate = details->_tooltipVis->_tipTemplate;
  probe->_totalTipCount = details->_tooltipVis->_totalTipCount;
  probe->_contentWindow = probeRoot;
  probeRoot->SetActive(true);
  probe->ClearAllTips();
  probe->LoadArtifactTooltip(*boon);
  EXPECT_EQ(details->_tooltipVis->ShownTips().size(), probe->ShownTips().size())
      << "the secondary card's tips are not listed for an item with bonuses";
  details->OnClose_Click();
}

// The story encounter's profile button opens the super elite's profile; its cards and passive
// show, and "Elite" names an elite with its cards upgraded and its elite cards added.
TEST_F(RunDetailScreensTest, AnEnemysProfileShowsItsCardsAndAnEliteItsUpgrades) {
  StartOnMap();
  UIGauntletHeroProfilePopup* profile = UIGauntletHeroProfilePopup::Instance();
  ASSERT_TRUE(profile);
  ASSERT_TRUE(scene.gauntlet->GetCurrentStage());
  std::shared_ptr<HeroAsset> boss = scene.gauntlet->GetCurrentStage()->Boss();
  ASSERT_TRUE(boss);
  profile->LoadHeroAsset(boss);
  ASSERT_TRUE(profile->Shown());
  EXPECT_EQ(profile->_heroName->text(), boss->Localized_Name());
  const std::vector<std::shared_ptr<CardAsset>> plain = profile->Cards();
  ASSERT_FALSE(plain.empty());
  EXPECT_TRUE(profile->_heroCards[0]->gameObject()->activeSelf());
  EXPECT_EQ(profile->_heroCards[0]->Card->name, plain[0]->name);
  EXPECT_EQ(profile->_heroPassive->gameObject()->activeSelf(), !boss->Passives.empty());
  EXPECT_EQ(ShotFaults(profile->gameObject(), "profile"), std::vector<std::string>{});

  profile->LoadHero(true);
  EXPECT_EQ(profile->_heroName->text(), Localizer::Get("Elite") + " " + boss->Localized_Name());
  size_t eliteCards = 0;
  for (const auto& m : boss->MonsterCards)
    if (m.Type == MonsterCardType::Elite && m.Card.get()) ++eliteCards;
  EXPECT_EQ(profile->Cards().size(), plain.size() + eliteCards);
  for (const auto& c : profile->Cards()) {
    EXPECT_FALSE(c->HasUpgrade()) << c->name << " is not upgraded";
  }

  // Resistance badges only under the bane that gives enemies resistances, only for schools
  // resisted.
  for (const auto* icon : profile->_resistanceIcons) EXPECT_FALSE(icon->gameObject()->activeSelf());
  auto bane = std::make_shared<BaneAsset>();
  bane->_effect = BaneAsset::ID::EnemiesReceiveResistances;
  bane->_valuePerRank = 5;
  bane->_maxRanks = 5;
  bane->CurrentRank(3);
  BaneAsset::ActiveBanes.push_back(bane);
  profile->UpdateResistances();
  const float resists[5] = {boss->ResistArcana, boss->ResistElemental, boss->ResistLight, boss->ResistNature,
                            boss->ResistVoid};
  ASSERT_GT(resists[3], 0) << "Vaviru's boss resists Nature";
  for (size_t r = 0; r < 5; ++r) {
    EXPECT_EQ(profile->_resistanceIcons[r]->gameObject()->activeSelf(), resists[r] > 0) << r;
    if (resists[r] > 0) {
      EXPECT_EQ(profile->_resistanceIcons[r]->_lbl->text(), "15%");
    }
  }
  BaneAsset::ActiveBanes.clear();

  ClickUI(profile->_backButton->gameObject());
  EXPECT_FALSE(profile->Shown());
}

// A boss node's popup tells the boss its province's stage fields, with the count of shard
// battles won; Fight sets the boss battle up and the popup waits, hidden, through the battle.
TEST_F(RunDetailScreensTest, TheBossPopupTellsTheStagesBossAndFightsItsBattle) {
  StartOnMap();
  scene.gauntlet->SetCompletedShardBattles(5);
  auto* boss = dynamic_cast<UIGauntletBossPopup*>(run.popups->Queue(T::WorldEvent_MonsterBoss, nullptr, nullptr));
  ASSERT_TRUE(boss);
  Frame();
  EXPECT_EQ(boss->ShownProvince(), ::Province::Vaviru);
  EXPECT_EQ(boss->_titleText->text(), Localizer::Get("BossPopup_Aranax_Title")) << "Vaviru's stage fields Aranax";
  EXPECT_EQ(boss->_bodyText->text(), Localizer::Get("Aranax_PreBattleText"));
  EXPECT_EQ(boss->ShownPanel(), 0) << "Aranax's panel";
  EXPECT_EQ(boss->_shardsText->text(), "5/3") << "the count is not capped";
  EXPECT_FALSE(boss->_backBtn->gameObject()->activeSelf()) << "the back button is the Arena's";
  EXPECT_EQ(ShotFaults(boss->gameObject(), "boss"), std::vector<std::string>{});
  const std::set<std::string> drawn = test_support::DrawnStrings(false);
  for (const std::string& text :
       {Localizer::Get("BossPopup_Aranax_Title"), Localizer::Get("Popup_Fight"), std::string("5/3")})
    EXPECT_TRUE(drawn.count(text)) << "not drawn: " << text;

  ClickUI(boss->_fightBtn->gameObject());
  EXPECT_TRUE(boss->Fighting);
  EXPECT_EQ(Popup(), boss) << "the popup stays current through the battle";
  EXPECT_FALSE(boss->gameObject()->activeSelf());
  EXPECT_EQ(Current()->BattleType, NodeBattleID::WorldEvent);
  ASSERT_TRUE(scene.gauntlet->GetCurrentBattle());
  EXPECT_EQ(scene.gauntlet->GetCurrentStage()->Boss()->name, scene.gauntlet->GetCurrentBattle()->Middle->name);
}

// The boss popup's Profile opens the boss's profile over it. Before the final battle it describes
// the form of the run's primary school: its portrait, biography and three passives, readable at
// 1280 x 720, and Show Cards opens that form's full profile; a form with fewer passives leaves the
// missing lines out. In the Arena the panel describes the current battle's middle enemy. Before a
// province boss it describes the stage's boss, and Show Cards opens that boss.
TEST_F(RunDetailScreensTest, TheBossProfileDescribesTheFinalBossFormOrTheProvinceBoss) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  UIGauntletNode* finalNode = nullptr;
  ASSERT_TRUE(run.world->VekorsIsland());
  for (UIGauntletNode* n : run.world->VekorsIsland()->Nodes())
    if (n->NodeType() == T::Vekor) finalNode = n;
  ASSERT_TRUE(finalNode) << "the final island has no final battle";
  g->_vekorsPrimaryType = ComboType::Void;
  auto* popup = dynamic_cast<UIGauntletBossPopup*>(run.popups->Queue(T::Vekor, nullptr, finalNode));
  ASSERT_TRUE(popup);
  Frame();
  ASSERT_TRUE(popup->_profileBtn->gameObject()->activeInHierarchy());
  ClickUI(popup->_profileBtn->gameObject());
  UIGauntletBossProfilePanel* panel = popup->_profilePanel.get();
  ASSERT_TRUE(panel && panel->Shown()) << "Profile opened no profile";
  EXPECT_TRUE(panel->_vekorsPopup);
  const std::shared_ptr<HeroAsset> devourer = g->GetVekorForm(true);
  ASSERT_EQ(devourer->name, "Vekor the Devourer");
  ASSERT_GE(devourer->Passives.size(), 3u);
  EXPECT_EQ(panel->_vekorSubtitle->text(), devourer->Localized_Bio());
  EXPECT_EQ(panel->_vekorFullsizeImg->sprite(), Art::PortraitOf(*devourer));
  const std::vector<engine::Text*> lines{panel->_vekorPassiveDesc1, panel->_vekorPassiveDesc2,
                                         panel->_vekorPassiveDesc3};
  const std::vector<engine::Image*> pictures{panel->_passiveImg1, panel->_passiveImg2, panel->_passiveImg3};
  for (size_t i = 0; i < 3; ++i) {
    const std::shared_ptr<CardAsset> passive = devourer->Passives[i].Card.get();
    ASSERT_TRUE(passive);
    EXPECT_EQ(lines[i]->text(), "<b>" + passive->Localized_Name() + "</b>: " + passive->Localized_Description());
    EXPECT_EQ(pictures[i]->sprite(), Art::CardPictureOf(*passive));
  }
  EXPECT_FALSE(panel->_allyPassiveDesc->gameObject()->activeSelf()) << "the final boss has no ally line";
  EXPECT_EQ(ShotFaults(panel->gameObject(), "boss_profile"), std::vector<std::string>{});
  {
    const std::set<std::string> drawn = test_support::DrawnStrings(false);
    for (const std::string& text :
         {Localizer::Get("BossProfile_ShowCards"), Localizer::Get("Popup_Back"), devourer->Localized_Bio()})
      EXPECT_TRUE(drawn.count(text)) << "not drawn: " << text;
  }
  ClickUI(panel->_showCardsBtn->gameObject());
  UIGauntletHeroProfilePopup* profile = UIGauntletHeroProfilePopup::Instance();
  ASSERT_TRUE(profile && profile->Shown());
  EXPECT_EQ(profile->Hero(), devourer);
  EXPECT_FALSE(profile->BrowsingHeroes);
  profile->OnClick_Close();

  // A form of two passives: the third line stays out.
  ClickUI(panel->_backBtn->gameObject());
  EXPECT_FALSE(panel->Shown());
  g->_vekorsPrimaryType = ComboType::Nature;
  ASSERT_EQ(g->GetVekorForm(true)->Passives.size(), 2u) << "the evolved form's passives changed";
  ClickUI(popup->_profileBtn->gameObject());
  EXPECT_TRUE(panel->_vekorPassiveDesc2->gameObject()->activeSelf());
  EXPECT_FALSE(panel->_vekorPassiveDesc3->gameObject()->activeSelf());
  EXPECT_FALSE(panel->_passiveImg3->gameObject()->activeSelf());

  // The Arena's boss is its current battle's middle enemy, not the rolled form.
  const std::shared_ptr<HeroAsset> ogar = HeroCollection::Instance().FromName("Ogar the Breaker");
  ASSERT_TRUE(ogar);
  auto stage = std::make_shared<GauntletStage>();
  stage->CurrentBattle = std::make_shared<GauntletWave>();
  stage->CurrentBattle->Middle = ogar;
  const std::shared_ptr<GauntletStage> before = g->GetCurrentStage();
  g->SetNextStage(stage);
  const GameModeID mode = Settings::GameMode;
  Settings::GameMode = GameModeID::Arena;
  EXPECT_EQ(UIGauntletBossProfilePanel::FinalBoss(), ogar);
  Settings::GameMode = mode;
  g->SetNextStage(before);
  EXPECT_EQ(UIGauntletBossProfilePanel::FinalBoss(), g->GetVekorForm(true));
  popup->Close();
  Frame();

  // A province boss: the stage's boss, its own portrait and biography.
  auto* boss = dynamic_cast<UIGauntletBossPopup*>(run.popups->Queue(T::WorldEvent_MonsterBoss, nullptr, nullptr));
  ASSERT_TRUE(boss);
  Frame();
  ClickUI(boss->_profileBtn->gameObject());
  UIGauntletBossProfilePanel* own = boss->_profilePanel.get();
  ASSERT_TRUE(own && own->Shown());
  EXPECT_FALSE(own->_vekorsPopup);
  EXPECT_TRUE(own->_usePassiveInfo);
  const std::shared_ptr<HeroAsset> aranax = HeroCollection::Instance().FromName("Aranax");
  ASSERT_TRUE(aranax) << "Vaviru's boss";
  EXPECT_EQ(own->_vekorSubtitle->text(), aranax->Localized_Bio());
  EXPECT_EQ(own->_vekorPassiveDesc1->gameObject()->activeSelf(), !aranax->Passives.empty());
  ClickUI(own->_showCardsBtn->gameObject());
  ASSERT_TRUE(profile->Shown());
  EXPECT_EQ(profile->Hero()->name, "Aranax");
  profile->OnClick_Close();
}

// A boss node the world events placed carries its boss quest, begun: Fight picks no boss again,
// so the run holds one boss quest, and the node's quest stays the one it had.
TEST_F(RunDetailScreensTest, FightOnAPlacedBossNodeBeginsNoSecondBossQuest) {
  StartOnMap();
  UIGauntletProvince* vaviru = run.world->Vaviru();
  WorldEvents::Instance()->PickBoss(vaviru, nullptr);
  UIGauntletNode* node = vaviru->ShardNode.get();
  ASSERT_TRUE(node);
  ASSERT_EQ(node->NodeType(), T::WorldEvent_MonsterBoss);
  const std::shared_ptr<QuestAsset> quest = node->Quest();
  ASSERT_TRUE(quest);
  const size_t active = QuestCollection::Instance().ActiveQuests().size();
  auto* boss = dynamic_cast<UIGauntletBossPopup*>(run.popups->Queue(T::WorldEvent_MonsterBoss, nullptr, node));
  ASSERT_TRUE(boss);
  Frame();
  boss->KeyboardCommand(KeyboardShortcuts::Commands::Continue);
  EXPECT_TRUE(boss->Fighting);
  EXPECT_TRUE(node->Quest() == quest) << "the node keeps its boss quest";
  EXPECT_EQ(QuestCollection::Instance().ActiveQuests().size(), active);
}

// The table follows the boss, then the province: the final island tells the final boss.
TEST_F(RunDetailScreensTest, TheBossRowFollowsTheBossThenTheProvince) {
  const struct {
    const char* boss;
    ::Province province;
    const char* title;
  } cases[] = {{"Ogar the Breaker", ::Province::Uzir, "BossPopup_Ogar_Title"},
               {"Vekor the Destroyer", ::Province::Boss, "BossPopup_Vekor_Title"},
               {"", ::Province::Boss, "BossPopup_Vekor_Title"},
               {"", ::Province::Meridia, "BossPopup_Hemlock_Title"},
               {"Someone Else", ::Province::Scorched_Lands, "BossPopup_Noctus_Title"}};
  for (const auto& c : cases) {
    const UIGauntletBossPopup::BossRow* row = UIGauntletBossPopup::RowFor(c.boss, c.province);
    ASSERT_TRUE(row) << c.boss;
    EXPECT_STREQ(row->titleKey, c.title) << c.boss;
  }
  EXPECT_EQ(UIGauntletBossPopup::RowFor("", ::Province::Aerie), nullptr);
}

}  // namespace
}  // namespace run_detail_screens_test
