// The campsite on the run scene as a player meets it: a move onto a camp node opens it, its squad
// rest gets a fallen hero up before the heal, each offer is taken once and announces itself, the
// blessings of survival and recovery change its amounts, its random upgrades pick only upgradable
// abilities and never one twice, and the menu bar's camp button opens a campsite that spends a
// camp charge. The Arena's rest heals the squad the same way. At 1280 x 720 every text of the
// campsite and of the Arena's rest can be read (screenshots/camp_*.png in the build folder under
// SDL's dummy video driver).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "board/hero_visual.h"
#include "campaign/core/team_effects.h"
#include "campaign/rewards/card_upgrades.h"
#include "campaign/world_map_support.h"
#include "engine/core/resources.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "persistence/artifact_collection.h"
#include "support/screen_readability.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/battle_popup.h"
#include "ui/popups/camp_popup.h"
#include "ui/rewards/shard_picker.h"
#include "ui/widgets/hero_panels.h"

namespace camp_popup_test {
namespace {

using T = GauntletNodeType;
using Cmd = KeyboardShortcuts::Commands;
using Option = EventCampUsed::Option;
using Artifacts = std::vector<std::shared_ptr<ArtifactAsset>>;

class CampTest : public world_map_support::RunSceneFixture {
 protected:
  void TearDown() override {
    EventCampUsed::Unsubcribe(_onCamp);
    RunSceneFixture::TearDown();
  }
  // The run on its map, the campsite's announcements heard.
  void StartOnMap() {
    EventCampUsed::Subcribe(_onCamp);
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    CloseWelcome();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  }
  // Moves the squad onto a reachable node made a camp, and waits for its campsite to grow in.
  UICampPopup* EnterCamp() {
    UIGauntletNode* target = Reachable([](UIGauntletNode* n) { return !n->IsBattleNode(); });
    if (!target) return nullptr;
    target->SetNodeTypeField(T::Camp);
    target->MoveToNode();
    Until([&] { return dynamic_cast<UICampPopup*>(Popup()) != nullptr; }, 180);
    Frames(30);
    return dynamic_cast<UICampPopup*>(Popup());
  }
  template <class P>
  P* QueueShown(T kind) {
    auto* popup = dynamic_cast<P*>(run.popups->Queue(kind, nullptr, nullptr));
    Frame();
    return popup && Popup() == popup ? popup : nullptr;
  }
  // A press and release in the middle of the button, where it stands on the screen.
  void Click(engine::Selectable* button) {
    ASSERT_TRUE(button);
    ClickUI(button->gameObject());
  }
  void Leave(BasePopup* popup) {
    Click(popup->LeaveButton);
    // A night the camping wheel brought monsters to: their battle's popup follows, not fought here.
    if (auto* attack = dynamic_cast<UIGauntletBattlePopup*>(Popup()); attack && attack != popup)
      run.popups->CloseCurrent(true);
    ASSERT_TRUE(Until([&] { return !Popup(); }));
  }
  std::vector<HeroVisual*> Heroes() const { return scene.gauntlet->AllyHeroes(); }
  static void Kill(HeroVisual* hero) {
    hero->SetHealth(0);
    hero->SetState(HeroState::Dead);
  }
  static std::shared_ptr<ArtifactAsset> Shipped(const std::string& path) {
    auto a = engine::Resources::Load<ArtifactAsset>(path);
    return a ? ArtifactCollection::Instantiate(*a) : nullptr;
  }
  // The squad owns exactly these cards: the heroes' decks give up their abilities and the
  // backpack's list is the given one.
  void Own(const Artifacts& list) {
    for (size_t i = 0; i < scene.local.player->decks->List().size(); ++i) {
      HeroDeck* deck = scene.local.player->decks->List()[i];
      HeroArtifacts* carried = scene.local.player->heroes->List()[i]->GetComponent<HeroArtifacts>();
      for (const auto& a : Artifacts(deck->Artifacts()))
        if (a && a->ActiveCard.get()) {
          if (carried) carried->Deactivate(a);
          deck->RemoveArtifact(a);
        }
    }
    scene.gauntlet->BackpackArtifacts = list;
  }
  bool Owns(const std::shared_ptr<ArtifactAsset>& a) const {
    const Artifacts& list = scene.gauntlet->BackpackArtifacts;
    return std::find(list.begin(), list.end(), a) != list.end();
  }
  long OwnedNamed(const std::string& name) const {
    const Artifacts& list = scene.gauntlet->BackpackArtifacts;
    return std::count_if(list.begin(), list.end(), [&](const auto& a) { return a && a->name == name; });
  }
  void Upgrade(UICampPopup* camp) {
    camp->OnRandomUpgrade_Clicked();
    ASSERT_TRUE(Until([&] { return !camp->Upgrading(); }, 60 * 4));
  }

  std::vector<Option> used;

 private:
  EventHandler<EventCampUsed> _onCamp{[this](void*, EventCampUsed& e) { used.push_back(e.Choice); }};
};

// A move onto a camp node opens the campsite with its amounts; the squad rest gets the fallen hero
// up with 1 health before the heal, heals the others, announces itself once and leaves the
// offers gone (the shortcut does not rest twice); leaving ends the chain with an autosave.
TEST_F(CampTest, ACampNodeOpensTheCampsiteWhoseRestGetsTheFallenUpFirst) {
  StartOnMap();
  auto economy = EconomyAsset::Get();
  const int team = engine::Mathf::RoundToInt(economy->Campsite_Team_Heal_All);
  const int single = engine::Mathf::RoundToInt(economy->Campsite_Single_Hero_Heal);
  ASSERT_GT(team, 0) << "the shipped campsite heals";
  std::vector<HeroVisual*> heroes = Heroes();
  ASSERT_EQ(heroes.size(), 3u);
  Kill(heroes[0]);
  heroes[1]->SetHealth(heroes[1]->MaxHealth() - team - 5);
  const int hurt = heroes[1]->Health();

  UICampPopup* camp = EnterCamp();
  ASSERT_TRUE(camp) << "the camp node opened no campsite";
  EXPECT_EQ(camp->Kind, T::Camp);
  EXPECT_EQ(camp->TitleText->text(), Localizer::Get("Campsite_Popup_Title"));
  EXPECT_EQ(camp->BodyText->text(), Localizer::Get("Campsite_Popup_Description"));
  EXPECT_EQ(camp->_healTeamLbl->text(), engine::Format(Localizer::Get("Campsite_Popup_TeamHealBigWound"), team));
  EXPECT_EQ(camp->_healSingleLbl->text(), engine::Format(Localizer::Get("Campsite_Popup_HealSpecificHero"), single));
  EXPECT_TRUE(camp->_gainCampsiteBtn->gameObject()->activeSelf());
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(camp->_heroes[i]->Hero(), heroes[i]);

  Click(camp->_teamHealBtn);
  EXPECT_FALSE(heroes[0]->IsDead());
  EXPECT_EQ(heroes[0]->Health(), 1 + team);
  EXPECT_EQ(heroes[1]->Health(), hurt + team);
  EXPECT_EQ(heroes[2]->Health(), heroes[2]->MaxHealth());
  EXPECT_FALSE(camp->OffersShown());
  // The squad camped: the camping wheel turned, and a night it brought monsters says so.
  ASSERT_TRUE(camp->CampingWheel());
  const bool attacked = camp->CampingWheel()->Result() == WheelItem::Attacked;
  std::string healed = engine::Format(Localizer::Get("Campsite_Popup_TeamHealed"), team);
  if (attacked) healed += "\n" + Localizer::Get("Campsite_Popup_Attacked");
  EXPECT_EQ(camp->BodyText->text(), healed);
  EXPECT_EQ(camp->_heroes[0]->_healthText->text(), std::to_string(1 + team)) << "the panels show the heal";
  camp->KeyboardCommand(Cmd::Choice1);
  EXPECT_EQ(heroes[0]->Health(), 1 + team);
  EXPECT_EQ(used, std::vector<Option>{Option::HealTeam});

  const int saves = run.popups->AutosavesWritten;
  Leave(camp);
  // The attack's battle stands between the camp and the chain's end.
  EXPECT_EQ(run.popups->AutosavesWritten, saves + (attacked ? 0 : 1));
}

// The blessing of survival adds a fifth to every heal of the campsite and of the Arena's rest
// (25 -> 30, 12 -> 14); the blessing of recovery gets a fallen hero up with 10 health instead of 1.
TEST_F(CampTest, TheBlessingsChangeTheHealsAndTheHealthAFallenHeroGetsUpWith) {
  StartOnMap();
  auto economy = EconomyAsset::Get();
  economy->Campsite_Team_Heal_All = 25;
  economy->Campsite_Single_Hero_Heal = 12;
  economy->ShardBattle_AfterBattleHeal = 12;
  GauntletTeamEffects* effects = scene.gauntlet->TeamEffects.get();
  ASSERT_TRUE(effects);
  const struct {
    bool survival, recovery;
    int team, single, arena, revived;
  } cases[] = {{false, false, 25, 12, 12, 1},
               {true, false, 30, 14, 14, 1},
               {false, true, 25, 12, 12, 10},
               {true, true, 30, 14, 14, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("survival ") + (c.survival ? "on" : "off") + ", recovery " + (c.recovery ? "on" : "off"));
    effects->RemoveAllBlessings();
    if (c.survival) effects->Add(BlessingID::Blessing_of_Survival, 1);
    if (c.recovery) effects->Add(BlessingID::Blessing_of_Recovery, 1);
    std::vector<HeroVisual*> heroes = Heroes();

    // The squad rest.
    Kill(heroes[0]);
    UICampPopup* camp = QueueShown<UICampPopup>(T::Camp);
    ASSERT_TRUE(camp);
    EXPECT_EQ(camp->TeamHeal(), c.team);
    EXPECT_EQ(camp->SingleHeroHeal(), c.single);
    EXPECT_EQ(camp->_healTeamLbl->text(), engine::Format(Localizer::Get("Campsite_Popup_TeamHealBigWound"), c.team));
    camp->OnClick_TeamHeal();
    EXPECT_EQ(heroes[0]->Health(), c.revived + c.team);
    Leave(camp);

    // One hero's rest: only the clicked hero, got up first; a second click heals nobody.
    Kill(heroes[1]);
    const int other = heroes[2]->MaxHealth() - 20;
    heroes[2]->SetHealth(other);
    camp = QueueShown<UICampPopup>(T::Camp);
    ASSERT_TRUE(camp);
    Click(camp->_heroes[1]->GetComponent<engine::Button>());
    EXPECT_EQ(heroes[1]->Health(), c.revived + c.single);
    EXPECT_EQ(heroes[2]->Health(), other);
    EXPECT_EQ(camp->BodyText->text(), engine::Format(Localizer::Get("Campsite_Popup_HeroHealed"),
                                                     heroes[1]->heroAsset->Localized_Name(), c.single));
    camp->OnHealHero_Clicked(camp->_heroes[2]);
    EXPECT_EQ(heroes[2]->Health(), other);
    Leave(camp);

    // The Arena's rest: the squad, from the shard battles' heal, and no campsite event.
    Kill(heroes[0]);
    used.clear();
    auto* arena = QueueShown<UIArenaHealPopup>(T::ArenaHeal);
    ASSERT_TRUE(arena) << "the queue makes the Arena's rest for its kind";
    EXPECT_EQ(arena->TitleText->text(), Localizer::Get("ArenaHeal_Popup_Title"));
    EXPECT_EQ(arena->_healTeamLbl->text(), engine::Format(Localizer::Get("Campsite_Popup_TeamHealBigWound"), c.arena));
    arena->KeyboardCommand(Cmd::Choice1);
    EXPECT_EQ(heroes[0]->Health(), c.revived + c.arena);
    EXPECT_FALSE(arena->HealShown());
    EXPECT_EQ(arena->BodyText->text(), engine::Format(Localizer::Get("Campsite_Popup_TeamHealed"), c.arena));
    arena->KeyboardCommand(Cmd::Choice1);
    EXPECT_EQ(heroes[0]->Health(), c.revived + c.arena);
    EXPECT_TRUE(used.empty());
    Leave(arena);
  }
  // The amounts are those of the showing: a blessing gained while it is open changes nothing.
  effects->RemoveAllBlessings();
  UICampPopup* camp = QueueShown<UICampPopup>(T::Camp);
  ASSERT_TRUE(camp);
  effects->Add(BlessingID::Blessing_of_Survival, 1);
  EXPECT_EQ(camp->TeamHeal(), 25);
}

// Each offer is taken once per showing and announces itself; keeping a camp charge adds one and
// says nothing; the chosen upgrade opens the card-upgrade picker over the campsite.
TEST_F(CampTest, EachOfferAnnouncesItselfButTheKeptCampCharge) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  std::shared_ptr<ArtifactAsset> amulet = Shipped("Artifacts/Emberheart Amulet");
  ASSERT_TRUE(amulet);
  Own({amulet, Shipped("Artifacts/Emberheart Amulet")});
  const int charges = g->CampCharges();
  const struct {
    const char* offer;
    std::vector<Option> said;
  } cases[] = {{"team", {Option::HealTeam}},
               {"hero", {Option::HealSpecificHero}},
               {"charge", {}},
               {"upgrade", {Option::UpgradeChosenCard}},
               {"random", {Option::UpgradeRandomCards}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offer);
    used.clear();
    UICampPopup* camp = QueueShown<UICampPopup>(T::Camp);
    ASSERT_TRUE(camp);
    const std::string offer = c.offer;
    if (offer == "team") Click(camp->_teamHealBtn);
    if (offer == "hero") Click(camp->_heroes[0]->GetComponent<engine::Button>());
    if (offer == "charge") Click(camp->_gainCampsiteBtn);
    if (offer == "upgrade") Click(camp->_upgradeBtn);
    if (offer == "random") {
      Click(camp->_randomUpgradeBtn);
      EXPECT_TRUE(camp->Upgrading());
      EXPECT_FALSE(camp->LeaveActive()) << "the leave button waits for the upgrades";
      EXPECT_TRUE(used.empty()) << "announced when the upgrades are done";
      ASSERT_TRUE(Until([&] { return !camp->Upgrading(); }, 60 * 4));
    }
    EXPECT_FALSE(camp->OffersShown());
    EXPECT_EQ(used, c.said);
    EXPECT_TRUE(camp->LeaveActive());
    if (offer == "charge") {
      EXPECT_EQ(g->CampCharges(), charges + 1);
      EXPECT_EQ(camp->BodyText->text(), Localizer::Get("Campsite_Popup_GainCampsite"));
    }
    if (offer == "upgrade") {
      std::vector<UIShardPicker*> pickers = engine::GameObject::FindObjectsOfType<UIShardPicker>();
      ASSERT_EQ(pickers.size(), 1u);
      EXPECT_EQ(pickers[0]->Shards(), std::vector<Artifact::Rarity>{Artifact::Rarity::Legendary});
      EXPECT_EQ(Popup(), camp) << "the campsite stays open behind the picker";
      pickers[0]->OnCardChosen(amulet);
      Frame();
      EXPECT_FALSE(Owns(amulet)) << "the chosen card is upgraded";
      EXPECT_TRUE(engine::GameObject::FindObjectsOfType<UIShardPicker>().empty()) << "its one upgrade ends the picker";
    }
    Leave(camp);
  }
  EXPECT_EQ(g->CampCharges(), charges + 1) << "only the kept charge changed the count";
}

// The random upgrades take two different abilities that can be upgraded: never an ultimate, a
// passive artifact or a card already upgraded. With one such ability it is upgraded once; with
// none the offer cannot be pressed, and taking it anyway upgrades nothing and leaves the leave
// button usable.
TEST_F(CampTest, TheRandomUpgradesPickTwoUpgradableAbilitiesAndNeverOneTwice) {
  StartOnMap();
  std::shared_ptr<ArtifactAsset> amulet = Shipped("Artifacts/Emberheart Amulet");
  std::shared_ptr<ArtifactAsset> amulet2 = Shipped("Artifacts/Emberheart Amulet");
  std::shared_ptr<ArtifactAsset> passive = Shipped("Artifacts/Arcane Orb");
  ASSERT_TRUE(amulet && amulet2 && passive && !passive->ActiveCard.get());
  std::shared_ptr<CardAsset> card = amulet->ActiveCard.get();
  ASSERT_TRUE(card && card->HasUpgrade() && !card->Ultimate());
  std::shared_ptr<ArtifactAsset> already = card->Upgrade()->ToArtifact();
  // An ultimate with an upgrade in the catalogue.
  std::shared_ptr<ArtifactAsset> ultimate = Shipped("Artifacts/Emberheart Amulet");
  std::shared_ptr<CardAsset> ultimateCard = card->Clone();
  ultimateCard->UltimateCost = 2;
  ultimate->ActiveCard.Set(ultimateCard);
  ASSERT_TRUE(already && ultimateCard->HasUpgrade());
  const std::string upgraded = already->name;

  // Two upgradable among the others: exactly those two, each once.
  Own({ultimate, passive, amulet, already, amulet2});
  UICampPopup* camp = QueueShown<UICampPopup>(T::Camp);
  ASSERT_TRUE(camp && camp->_randomUpgradeBtn->interactable);
  Upgrade(camp);
  EXPECT_FALSE(Owns(amulet) || Owns(amulet2));
  EXPECT_TRUE(Owns(ultimate) && Owns(passive) && Owns(already));
  EXPECT_EQ(OwnedNamed(upgraded), 3) << "the two amulets' upgrades and the upgrade that was there";
  EXPECT_EQ(OwnedNamed(upgraded + "+"), 0);
  Leave(camp);

  // One upgradable: upgraded once, not its upgrade after it.
  std::shared_ptr<ArtifactAsset> lone = Shipped("Artifacts/Emberheart Amulet");
  Own({lone, passive, ultimate});
  camp = QueueShown<UICampPopup>(T::Camp);
  ASSERT_TRUE(camp && camp->_randomUpgradeBtn->interactable);
  Upgrade(camp);
  EXPECT_FALSE(Owns(lone));
  EXPECT_EQ(OwnedNamed(upgraded), 1);
  EXPECT_EQ(used.back(), Option::UpgradeRandomCards);
  EXPECT_TRUE(camp->LeaveActive());
  Leave(camp);

  // None.
  Own({passive, ultimate, already});
  camp = QueueShown<UICampPopup>(T::Camp);
  ASSERT_TRUE(camp);
  EXPECT_FALSE(camp->_randomUpgradeBtn->interactable);
  Upgrade(camp);
  EXPECT_EQ(scene.gauntlet->BackpackArtifacts, (Artifacts{passive, ultimate, already}));
  EXPECT_TRUE(camp->LeaveActive());
  Leave(camp);
}

// With no camp charge the menu bar's camp button does nothing. With one it opens a campsite that
// offers no camp charge of its own and spends the charge when an offer is taken (leaving without
// one keeps it); a second campsite queued from the same charge offers nothing.
TEST_F(CampTest, TheCampButtonOpensACampsiteThatSpendsACharge) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance();
  ASSERT_TRUE(bar && bar->_campBtn);
  g->SetCampCharges(0);
  bar->OnCamp_Clicked();
  Frame();
  EXPECT_EQ(Popup(), nullptr);

  g->SetCampCharges(1);
  Click(bar->_campBtn);
  auto* camp = dynamic_cast<UICampPopup*>(Popup());
  ASSERT_TRUE(camp);
  EXPECT_TRUE(camp->UsableCamp());
  EXPECT_FALSE(camp->_gainCampsiteBtn->gameObject()->activeSelf());
  Leave(camp);
  EXPECT_EQ(g->CampCharges(), 1) << "left without an offer";

  bar->OnCamp_Clicked();
  bar->OnCamp_Clicked();
  camp = dynamic_cast<UICampPopup*>(Popup());
  ASSERT_TRUE(camp && run.popups->Waiting() == 1);
  camp->OnClick_TeamHeal();
  EXPECT_EQ(g->CampCharges(), 0);
  EXPECT_EQ(used, std::vector<Option>{Option::HealTeam});
  Click(camp->LeaveButton);
  auto* second = dynamic_cast<UICampPopup*>(Popup());
  ASSERT_TRUE(second && second != camp);
  Frame();
  EXPECT_FALSE(second->OffersShown());
  EXPECT_EQ(second->BodyText->text(), Localizer::Get("Campsite_Popup_NoCharge"));
  second->OnClick_TeamHeal();
  EXPECT_EQ(used.size(), 1u);
  EXPECT_EQ(g->CampCharges(), 0);
  Leave(second);
}

class CampScreenTest : public CampTest {
 protected:
  void SetUp() override {
    CampTest::SetUp();
    display.Open(1280, 720);
  }
  void TearDown() override {
    CampTest::TearDown();
    display.Close();
  }
  test_support::ShotDisplay display;
};

TEST_F(CampScreenTest, EveryTextOfTheCampsiteAndTheArenasRestCanBeRead) {
  StartOnMap();
  Kill(Heroes()[0]);
  UICampPopup* camp = EnterCamp();
  ASSERT_TRUE(camp);
  Frames(2);
  display.Keep("camp_offers");
  EXPECT_EQ(test_support::FaultsUnder({camp->gameObject()}), std::vector<std::string>{}) << "the offers";
  std::set<std::string> drawn = test_support::DrawnStrings();
  for (const char* key : {"Campsite_Popup_Title", "Campsite_Popup_Description", "Campsite_Popup_Option_GainCampsite",
                          "Campsite_Popup_Option_UpgradeCard", "Campsite_Popup_Option_UpgradeRandom", "Popup_Leave"})
    EXPECT_TRUE(drawn.count(Localizer::Get(key))) << key;
  for (engine::Text* label : {camp->_healTeamLbl, camp->_healSingleLbl})
    EXPECT_TRUE(drawn.count(label->text())) << label->text();
  for (UIGauntletHeroMini* mini : camp->_heroes) {
    EXPECT_TRUE(drawn.count(mini->_heroName->text())) << mini->_heroName->text();
    EXPECT_TRUE(drawn.count(mini->_healthText->text())) << mini->_healthText->text();
  }

  Click(camp->_heroes[0]->GetComponent<engine::Button>());
  Frames(2);
  display.Keep("camp_rested");
  EXPECT_EQ(test_support::FaultsUnder({camp->gameObject()}), std::vector<std::string>{}) << "the rest's result";
  drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count(camp->BodyText->text())) << camp->BodyText->text();
  EXPECT_TRUE(drawn.count(camp->_heroes[0]->_healthText->text()));
  Leave(camp);

  // The Arena's rest.
  auto* arena = QueueShown<UIArenaHealPopup>(T::ArenaHeal);
  ASSERT_TRUE(arena);
  Frames(30);
  display.Keep("camp_arena_rest");
  EXPECT_EQ(test_support::FaultsUnder({arena->gameObject()}), std::vector<std::string>{}) << "the Arena's rest";
  drawn = test_support::DrawnStrings();
  for (engine::Text* label : {arena->TitleText, arena->BodyText, arena->_healTeamLbl})
    EXPECT_TRUE(drawn.count(label->text())) << label->text();
}

}  // namespace
}  // namespace camp_popup_test
