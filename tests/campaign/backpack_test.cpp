// The backpack of a real run: the shipped first battle's run, its squad carrying the cards the run
// started with. The deck rules as every caller meets them (the assignment, the pre-check the equip
// buttons use, the removal, the closing rule); the screen as a player uses it (the menu bar's
// button, a deck row back into the backpack, a tile onto the deck, pages, tabs and keys); a saved
// and continued run bringing back the decks the player built; the hero bundle's equip button;
// and the screen at 1280 x 720.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/map/event_popup.h"
#include "campaign/rewards/battle_won_pick.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/squad.h"
#include "campaign/widgets/ui_card.h"
#include "engine/render/display.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/save_game.h"
#include "support/screen_readability.h"
#include "ui/map/backpack.h"
#include "ui/map/learn_popup.h"
#include "ui/map/menu_bar.h"
#include "ui/shell/message_box.h"

namespace backpack_test {
namespace {

using Item = std::shared_ptr<ArtifactAsset>;
using R = Artifact::Rarity;

class BackpackTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void TearDown() override {
    display.Close();
    FirstBattleFixture::TearDown();
  }

  // Builds the run scene and steps until its start sequence (the backpack's warm-up with it) is
  // over; the squad then stands on the map between battles.
  void StartRun() {
    scene = BuildFirstBattle();
    ASSERT_TRUE(run());
    for (int i = 0; i < 2000 && !run()->CanSave; ++i) Frame();
    ASSERT_TRUE(run()->CanSave) << "the start sequence did not finish";
    ASSERT_TRUE(Backpack()) << "the run scene has its backpack";
    ASSERT_FALSE(Backpack()->Shown()) << "the warm-up leaves it closed";
    GameManager::Instance->OnMap = true;
  }
  void LeaveRun() {
    engine::DestroyImmediate(scene.root);
    scene = {};
    Frame();
  }
  static UIGauntletBackpack* Backpack() { return UIGauntletBackpack::Instance(); }
  HeroVisual* Hero(int i) const { return scene.local.hero[static_cast<size_t>(i)]; }
  HeroDeck* Deck(int i) const { return scene.local.deck[static_cast<size_t>(i)]; }

  static std::vector<std::string> Ids(const std::vector<Item>& list) {
    std::vector<std::string> out;
    for (const auto& a : list) out.push_back(a ? a->ID : "<null>");
    return out;
  }
  // A backpack item of a new ability card (a copy of one the hero carries, under a new id).
  Item NewAbility(const std::string& id, R rarity = R::Common) {
    std::shared_ptr<CardAsset> base;
    for (const Item& a : run()->BackpackArtifacts)
      if (!base && a->ActiveCard.get() && !a->ActiveCard.get()->Ultimate()) base = a->ActiveCard.get();
    auto card = base->Clone();
    card->ID = id;
    card->name = id;
    auto item = std::make_shared<ArtifactAsset>();
    item->ID = item->name = id;
    item->Rarity = rarity;
    item->ActiveCard.Set(card);
    run()->BackpackArtifacts.push_back(item);
    return item;
  }
  Item NewPassive(const std::string& id, R rarity = R::Common) {
    auto item = std::make_shared<ArtifactAsset>();
    item->ID = item->name = id;
    item->Rarity = rarity;
    run()->BackpackArtifacts.push_back(item);
    return item;
  }
  // A new backpack copy of an ability item.
  Item Copy(const Item& a) {
    Item copy = a->ActiveCard.get()->ToArtifact();
    run()->BackpackArtifacts.push_back(copy);
    return copy;
  }
  // Unequips every card of the hero's deck besides its ultimate, back into the backpack.
  void ClearDeck(int hero) {
    for (const Item& a : UIGauntletBackpack::DeckList(Hero(hero))) Backpack()->RemoveArtifact(a, false, false, Hero(hero));
    ASSERT_TRUE(UIGauntletBackpack::DeckList(Hero(hero)).empty());
  }
  // New cards onto the hero's deck until it holds n.
  void Fill(int hero, size_t n) {
    static int made = 0;
    while (UIGauntletBackpack::DeckList(Hero(hero)).size() < n)
      ASSERT_TRUE(Backpack()->AssignArtifact(NewAbility("filler-" + std::to_string(made++)), -1, Hero(hero), false));
  }
  // The first card of the hero's deck that has an upgraded form in the catalogue.
  Item WithUpgrade(int hero) {
    for (const Item& a : UIGauntletBackpack::DeckList(Hero(hero)))
      if (a->ActiveCard.get()->HasUpgrade()) return a;
    return nullptr;
  }
  int Count(int hero, const std::string& id) const {
    const auto list = UIGauntletBackpack::DeckList(Hero(hero));
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const Item& a) { return a->ID == id; }));
  }
  bool MessageShown(const std::string& text) const {
    UIMessageBox* box = Backpack()->MessageBox();
    return box && box->Shown() && box->Text() == text;
  }
  void CloseMessage() {
    if (UIMessageBox* box = Backpack()->MessageBox()) box->Hide();
  }

  test_support::ShotDisplay display;
};

// The ability rules: copies (the upgraded form counted with its card, except by the pre-check),
// one legendary, fourteen cards besides the ultimate; a refusal without messages shows none; and
// each hero's own deck counts, whichever hero the screen shows.
TEST_F(BackpackTest, AbilityCardsFollowTheCopyLegendaryAndSizeLimits) {
  StartRun();
  UIGauntletBackpack* b = Backpack();
  HeroVisual* hero = Hero(1);
  const Item x = WithUpgrade(1);
  ASSERT_TRUE(x) << "the mage carries a card with an upgrade";
  ClearDeck(1);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(b->AssignArtifact(Copy(x), -1, hero, true)) << i;
  const Item fourth = Copy(x);
  EXPECT_FALSE(b->CheckIfArtifactCanBeAssigned(fourth, hero));
  EXPECT_FALSE(b->AssignArtifact(fourth, -1, hero, true));
  EXPECT_TRUE(MessageShown(engine::Format(Localizer::Get("Backpack_Duplicate_Card_Limit"), 3)));
  CloseMessage();

  // Two copies and the upgraded form make three: the assignment refuses a further copy, while the
  // pre-check, counting exact copies, still offers it.
  b->RemoveArtifact(UIGauntletBackpack::DeckList(hero).front(), false, false, hero);
  ASSERT_EQ(Count(1, x->ID), 2);
  const Item upgraded = x->ActiveCard.get()->Upgrade()->ToArtifact();
  run()->BackpackArtifacts.push_back(upgraded);
  ASSERT_TRUE(b->AssignArtifact(upgraded, -1, hero, true));
  EXPECT_TRUE(b->CheckIfArtifactCanBeAssigned(fourth, hero));
  EXPECT_FALSE(b->AssignArtifact(fourth, -1, hero, false));
  EXPECT_FALSE(b->MessageBox() && b->MessageBox()->Shown()) << "no message unless asked for";

  // One legendary of a kind.
  ASSERT_TRUE(b->AssignArtifact(NewAbility("legendary-card", R::Legendary), -1, hero, true));
  const Item legend2 = NewAbility("legendary-card", R::Legendary);
  EXPECT_TRUE(b->CheckIfArtifactCanBeAssigned(legend2, hero)) << "the pre-check knows no legendary limit";
  EXPECT_FALSE(b->AssignArtifact(legend2, -1, hero, true));
  EXPECT_TRUE(MessageShown(engine::Format(Localizer::Get("Backpack_Legendary_Card_Limit"), 1)));
  CloseMessage();

  // Up to fourteen: at thirteen one more goes in, at fourteen neither test takes one.
  Fill(1, 13);
  const Item last = NewAbility("fourteenth");
  EXPECT_TRUE(b->CheckIfArtifactCanBeAssigned(last, hero));
  EXPECT_TRUE(b->AssignArtifact(last, -1, hero, false));
  const Item over = NewAbility("fifteenth");
  EXPECT_FALSE(b->CheckIfArtifactCanBeAssigned(over, hero));
  EXPECT_FALSE(b->AssignArtifact(over, -1, hero, true));
  EXPECT_FALSE(b->MessageBox() && b->MessageBox()->Shown()) << "the size limit shows no message";
  EXPECT_EQ(UIGauntletBackpack::DeckList(hero).size(), 14u);

  // Copies equipped on a hero the screen does not show count at once (the screen shows hero 1).
  ASSERT_EQ(b->HeroNum(), 1);
  ClearDeck(2);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(b->AssignArtifact(Copy(x), -1, Hero(2), false));
  EXPECT_FALSE(b->CheckIfArtifactCanBeAssigned(Copy(x), Hero(2)));
  EXPECT_FALSE(b->AssignArtifact(Copy(x), -1, Hero(2), false));
  EXPECT_EQ(Count(2, x->ID), 3);
}

// Passives: three ordinary ones; heirlooms and boons beside them; one copy of a passive but boons
// may repeat; a second heirloom swaps the first back into the backpack.
TEST_F(BackpackTest, PassivesHeirloomsAndBoons) {
  StartRun();
  UIGauntletBackpack* b = Backpack();
  HeroVisual* hero = Hero(0);
  HeroArtifacts* active = hero->GetComponent<HeroArtifacts>();
  ASSERT_TRUE(active);
  Item p1 = NewPassive("passive-1");
  ASSERT_TRUE(b->AssignArtifact(p1, -1, hero, true));
  Item p1again = NewPassive("passive-1");
  EXPECT_FALSE(b->CheckIfArtifactCanBeAssigned(p1again, hero));
  EXPECT_FALSE(b->AssignArtifact(p1again, -1, hero, true));
  EXPECT_TRUE(MessageShown(Localizer::Get("Backpack_Duplicate_Artifact_Limit")));
  CloseMessage();
  ASSERT_TRUE(b->AssignArtifact(NewPassive("passive-2"), -1, hero, true));
  ASSERT_TRUE(b->AssignArtifact(NewPassive("passive-3"), -1, hero, true));
  Item p4 = NewPassive("passive-4");
  EXPECT_FALSE(b->CheckIfArtifactCanBeAssigned(p4, hero));
  EXPECT_FALSE(b->AssignArtifact(p4, -1, hero, true));
  EXPECT_FALSE(b->MessageBox() && b->MessageBox()->Shown());

  Item boon = NewPassive("boon", R::Boon);
  EXPECT_FALSE(b->CheckIfArtifactCanBeAssigned(boon, hero)) << "the pre-check does not exempt boons";
  EXPECT_TRUE(b->AssignArtifact(boon, -1, hero, true));
  EXPECT_TRUE(b->AssignArtifact(NewPassive("boon", R::Boon), -1, hero, true)) << "a boon may repeat";

  Item h1 = NewPassive("heirloom-1", R::Heirloom);
  EXPECT_TRUE(b->CheckIfArtifactCanBeAssigned(h1, hero));
  ASSERT_TRUE(b->AssignArtifact(h1, -1, hero, true));
  Item h2 = NewPassive("heirloom-2", R::Heirloom);
  EXPECT_FALSE(b->CheckIfArtifactCanBeAssigned(h2, hero)) << "the pre-check refuses where the assignment swaps";
  ASSERT_TRUE(b->AssignArtifact(h2, -1, hero, true));
  EXPECT_FALSE(Deck(0)->ContainsArtifact(h1));
  EXPECT_FALSE(active->IsActivated(h1.get()));
  EXPECT_TRUE(Deck(0)->ContainsArtifact(h2));
  EXPECT_EQ(Settings::CurrentTeam()->Slot(0)->Heirloom, h2);
  EXPECT_TRUE(std::find(run()->BackpackArtifacts.begin(), run()->BackpackArtifacts.end(), h1) !=
              run()->BackpackArtifacts.end())
      << "the old heirloom is back in the backpack";
}

// The screen keeps a deck made smaller than nine from closing and names the hero with its count
// and the limits; a deck that opened smaller may close as it is but not smaller. A removed copy
// leaves every deck that lists it.
TEST_F(BackpackTest, ADeckTooSmallKeepsTheScreenOpen) {
  StartRun();
  UIGauntletBackpack* b = Backpack();
  HeroVisual* hero = Hero(1);
  ClearDeck(1);
  Fill(1, 9);
  UIGauntletMenuBar* bar = run()->MenuBar()->GetComponent<UIGauntletMenuBar>();
  bar->OnBackback_Clicked(-1);
  Frames(3);
  ASSERT_TRUE(b->Shown());
  std::vector<Item> list = UIGauntletBackpack::DeckList(hero);
  // Another deck lists one of the copies too: removing it takes it out of both.
  Deck(2)->AddArtifact(list[0], -1);
  b->RemoveArtifact(list[0], false, true, hero);
  EXPECT_FALSE(Deck(1)->ContainsArtifact(list[0]));
  EXPECT_FALSE(Deck(2)->ContainsArtifact(list[0]));
  ASSERT_EQ(UIGauntletBackpack::DeckList(hero).size(), 8u);
  b->CloseBackpack_OnClick();
  EXPECT_TRUE(b->Shown());
  EXPECT_TRUE(MessageShown(engine::Format(Localizer::Get("Backpack_Deck_Not_Enough_Cards"),
                                          hero->heroAsset->Localized_Name(), 8, 9, 14)));
  CloseMessage();
  ASSERT_TRUE(b->AssignArtifact(list[0], -1, hero, false));
  b->CloseBackpack_OnClick();
  EXPECT_FALSE(b->Shown()) << "at nine the screen closes";

  ClearDeck(1);
  Fill(1, 5);
  bar->OnBackback_Clicked(-1);
  Frames(2);
  b->RemoveArtifact(UIGauntletBackpack::DeckList(hero).front(), false, true, hero);
  b->CloseBackpack_OnClick();
  EXPECT_TRUE(b->Shown()) << "four is fewer than it opened with";
  CloseMessage();
  Fill(1, 5);
  b->CloseBackpack_OnClick();
  EXPECT_FALSE(b->Shown()) << "a deck that opened with five may close with five";
}

// As a player: the menu bar's button opens the screen on the squad's first hero; a click on a
// deck row puts that card back into the backpack, a click on another card's tile puts that on the
// deck; the run saved and continued brings back the same decks and backpack.
TEST_F(BackpackTest, CardsMovedOnTheScreenComeBackWithTheContinuedRun) {
  StartRun();
  UIGauntletMenuBar* bar = run()->MenuBar()->GetComponent<UIGauntletMenuBar>();
  bar->ToggleBattleMenuBar(false);  // the map's bar
  Frame();
  ClickObject(bar->_backpackBtn);
  Frames(3);
  UIGauntletBackpack* b = Backpack();
  ASSERT_TRUE(b->Shown());
  EXPECT_EQ(b->HeroNum(), 1);
  EXPECT_EQ(b->CurrentTab(), UIGauntletBackpack::Tab::Abilities);
  const size_t before = UIGauntletBackpack::DeckList(Hero(0)).size();
  ASSERT_EQ(b->DeckRows().size(), before) << "one row per card besides the ultimate";

  // Hero 2's tab: its first row goes back into the backpack; its tile shows a copy to equip.
  ClickObject(b->_heroBtns[1]->gameObject());
  EXPECT_EQ(b->HeroNum(), 2);
  const Item moved = UIGauntletBackpack::DeckList(Hero(1)).front();
  ClickObject(b->DeckRows().front()->gameObject());
  EXPECT_FALSE(Deck(1)->ContainsArtifact(moved));
  UIBackpackArtifactHolder* tile = b->TileOf(moved->ID);
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->unused(), 1);
  // A card of the backpack no hero carries goes onto hero 2's deck from its tile.
  Item extra = moved->ActiveCard.get()->Upgrade()->ToArtifact();
  ASSERT_TRUE(extra);
  run()->AddArtifactToBackpack(extra, false, {}, false);
  b->OnActiveBtn_Clicked();
  UIBackpackArtifactHolder* extraTile = b->TileOf(extra->ID);
  ASSERT_TRUE(extraTile && extraTile->gameObject()->activeInHierarchy()) << "hero 2 may take the upgraded card";
  ClickObject(extraTile->Card()->gameObject());
  EXPECT_TRUE(Deck(1)->ContainsArtifact(extra));
  EXPECT_EQ(extraTile->unused(), 0);
  ClickObject(b->_closeBtn->gameObject());
  EXPECT_FALSE(b->Shown());

  std::vector<std::vector<std::string>> decks;
  for (int i = 0; i < 3; ++i) decks.push_back(Ids(Deck(i)->Artifacts()));
  std::vector<std::string> backpack = Ids(run()->BackpackArtifacts);
  std::sort(backpack.begin(), backpack.end());
  ASSERT_TRUE(SaveGame::Save(false));
  LeaveRun();

  SaveGame::Clear();
  ArtifactCollection::ChangeProfile();
  Settings::LoadSavedGame = true;
  StartRun();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Ids(Deck(i)->Artifacts()), decks[static_cast<size_t>(i)]) << "hero " << i + 1;
  std::vector<std::string> again = Ids(run()->BackpackArtifacts);
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, backpack);
  // The continued run's screen counts the copies the decks hold as used.
  run()->MenuBar()->GetComponent<UIGauntletMenuBar>()->OnBackback_Clicked(-1);
  Frames(2);
  Backpack()->HeroMid_OnClick();
  ASSERT_TRUE(Backpack()->Shown());
  EXPECT_EQ(Backpack()->HeroNum(), 2);
  ASSERT_TRUE(Backpack()->TileOf(moved->ID));
  EXPECT_EQ(Backpack()->TileOf(moved->ID)->unused(), 1);
  ASSERT_TRUE(Backpack()->TileOf(extra->ID));
  EXPECT_EQ(Backpack()->TileOf(extra->ID)->unused(), 0);
}

// Pages of eight (eight tiles make an empty second page), the arrows, the wheel turning round,
// the tab keys going round, hero buttons ignored on the consumables tab.
TEST_F(BackpackTest, PagesTabsAndKeys) {
  StartRun();
  UIGauntletBackpack* b = Backpack();
  b->gameObject()->SetActive(true);
  Frames(2);
  b->OnPassiveBtn_Clicked();
  EXPECT_EQ(b->TotalPages(), 1) << "no passives: one page";
  EXPECT_FALSE(b->LeftArrowShown());
  EXPECT_FALSE(b->RightArrowShown());
  for (int i = 0; i < 7; ++i) NewPassive("p" + std::to_string(i));
  b->OnPassiveBtn_Clicked();
  EXPECT_EQ(b->TotalPages(), 1);
  EXPECT_EQ(b->VisibleTiles().size(), 7u);
  NewPassive("p7");
  b->OnPassiveBtn_Clicked();
  EXPECT_EQ(b->TotalPages(), 2);
  EXPECT_TRUE(b->RightArrowShown());
  EXPECT_FALSE(b->LeftArrowShown());
  b->BackpackArrowRight_OnClick();
  EXPECT_EQ(b->CurrentPage(), 2);
  EXPECT_TRUE(b->VisibleTiles().empty());
  EXPECT_TRUE(b->LeftArrowShown());
  EXPECT_FALSE(b->RightArrowShown());
  engine::ScriptedInput::Scroll(1);
  Frame();
  EXPECT_EQ(b->CurrentPage(), 1) << "wheel up on the last page goes to the first";

  using C = KeyboardShortcuts::Commands;
  b->KeyboardCommand(C::Tab_Next);
  EXPECT_EQ(b->CurrentTab(), UIGauntletBackpack::Tab::Consumables);
  b->KeyboardCommand(C::Choice3);
  EXPECT_EQ(b->HeroNum(), 1) << "hero buttons do nothing on the consumables tab";
  b->KeyboardCommand(C::Tab_Next);
  EXPECT_EQ(b->CurrentTab(), UIGauntletBackpack::Tab::Abilities);
  b->KeyboardCommand(C::Tab_Prev);
  EXPECT_EQ(b->CurrentTab(), UIGauntletBackpack::Tab::Consumables);
  b->KeyboardCommand(C::Tab_Prev);
  b->KeyboardCommand(C::Choice3);
  EXPECT_EQ(b->HeroNum(), 3);
  b->KeyboardCommand(C::Close_Window);
  EXPECT_FALSE(b->Shown());
}

// New items come first with their counts on the tabs and on the heroes who may take them (a
// hero-only card on its owner alone, a class card on every hero of its class); the menu bar's
// right click on the backpack clears the marks.
TEST_F(BackpackTest, NewItemsAreCountedUntilTheBadgeIsCleared) {
  StartRun();
  UIGauntletBackpack* b = Backpack();
  auto newItem = [&](Item a) {
    run()->BackpackArtifacts.pop_back();  // the helpers put it in; the run's own way marks it new
    run()->AddArtifactToBackpack(a, false, {}, false);
    return a;
  };
  const Item passive = newItem(NewPassive("new-passive"));
  // A hero-only copy of one of the tank's hero cards counts for the tank alone.
  Item own = NewAbility("owned-card");
  ASSERT_FALSE(Hero(0)->heroAsset->HeroCards.All().empty());
  auto ownCard = Hero(0)->heroAsset->HeroCards.All().front()->Clone();
  ownCard->OwnerHeroOnly = true;
  own->ActiveCard.Set(ownCard);
  newItem(own);
  const Item classCard = newItem(NewAbility("mage-card"));
  classCard->Class = Hero(1)->heroAsset->Class;
  b->gameObject()->SetActive(true);
  Frames(2);
  b->OnPassiveBtn_Clicked();
  auto shown = [](engine::Text* t) { return t->transform()->parent()->gameObject()->activeSelf() ? t->text() : "-"; };
  EXPECT_EQ(shown(b->_newArtifactsLbl), "1");
  EXPECT_EQ(shown(b->_newAbilitesLbl), "2");
  EXPECT_EQ(shown(b->_heroBadgeTexts[0]), "1");
  EXPECT_EQ(shown(b->_heroBadgeTexts[1]), "1");
  EXPECT_EQ(shown(b->_heroBadgeTexts[2]), "-");
  ASSERT_FALSE(b->VisibleTiles().empty());
  EXPECT_EQ(b->VisibleTiles().front(), b->TileOf(passive->ID)) << "a new tile comes first";
  EXPECT_TRUE(b->TileOf(passive->ID)->IsNew);
  run()->MenuBar()->GetComponent<UIGauntletMenuBar>()->OnBackback_Clicked(-2);
  EXPECT_FALSE(b->TileOf(passive->ID)->IsNew);
  b->UpdateNewCount();
  EXPECT_EQ(shown(b->_newArtifactsLbl), "-");
}

// A copy the run gives away elsewhere (an upgrade, a sale) leaves its tile when the screen next
// builds it, so it can never be equipped from there.
TEST_F(BackpackTest, ACopyTheRunNoLongerOwnsLeavesItsTile) {
  StartRun();
  UIGauntletBackpack* b = Backpack();
  const Item one = NewPassive("given-away");
  const Item two = NewPassive("given-away");
  b->gameObject()->SetActive(true);
  Frames(2);
  b->OnPassiveBtn_Clicked();
  ASSERT_TRUE(b->TileOf("given-away"));
  EXPECT_EQ(b->TileOf("given-away")->count(), 2);
  auto& list = run()->BackpackArtifacts;
  list.erase(std::find(list.begin(), list.end(), one));
  b->OnPassiveBtn_Clicked();
  ASSERT_TRUE(b->TileOf("given-away"));
  EXPECT_EQ(b->TileOf("given-away")->count(), 1);
  EXPECT_EQ(b->TileOf("given-away")->FirstUnused(), two);
  list.erase(std::find(list.begin(), list.end(), two));
  b->OnPassiveBtn_Clicked();
  EXPECT_FALSE(b->TileOf("given-away"));
}

// A story's popup opens the backpack through the menu bar's button handler.
TEST_F(BackpackTest, TheStoryPopupOpensTheBackpack) {
  StartRun();
  UIGauntletEventPopup* popup = UIGauntletEventPopup::Build(scene.root->transform(), "EventPopup");
  popup->gameObject()->SetActive(true);
  ASSERT_TRUE(popup->_backpackBtn);
  popup->_backpackBtn->onClick.Invoke();
  Frames(2);
  EXPECT_TRUE(Backpack()->Shown());
}

// A taken hero bundle's copy equips its cards on its hero, those the rules take, once.
TEST_F(BackpackTest, TheHeroBundleEquipsWhatTheRulesTake) {
  StartRun();
  HeroVisual* hero = Hero(2);
  ClearDeck(2);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Backpack()->AssignArtifact(NewAbility("triple"), -1, hero, false));
  Item fresh = NewAbility("bundle-card");
  Item copy = NewAbility("triple");  // a fourth copy: refused
  UIHeroBundle* bundle = UIHeroBundle::Create(scene.root->transform());
  bundle->Hero = hero;
  bundle->Cards = {fresh, copy};
  UIHeroBundle* shown = UIHeroBundle::Create(scene.root->transform());
  shown->Load(*bundle);
  ASSERT_TRUE(shown->_equipBtn && shown->_equipBtn->gameObject()->activeSelf());
  EXPECT_FALSE(bundle->_equipBtn->gameObject()->activeSelf()) << "a bundle on offer has no equip button";
  shown->OnEquip_Clicked();
  EXPECT_TRUE(Deck(2)->ContainsArtifact(fresh));
  EXPECT_FALSE(Deck(2)->ContainsArtifact(copy));
  EXPECT_FALSE(shown->_equipBtn->interactable) << "one use";
  EXPECT_FALSE(Backpack()->MessageBox() && Backpack()->MessageBox()->Shown()) << "the bundle equips silently";
}

// The screen and the status legend at 1280 x 720: every text they draw whole and readable; the
// screenshots are kept.
TEST_F(BackpackTest, TheScreenAndTheLegendCanBeReadAt1280x720) {
  display.Open(1280, 720);
  StartRun();
  auto shot = [&](const std::string& name, engine::GameObject* root) {
    Frames(4);
    display.Keep(name + "_1280x720");
    return test_support::FaultsUnder({root});
  };
  UIGauntletBackpack* b = Backpack();
  // A full deck of the mage's cards beside its backpack.
  Fill(1, 14);
  b->gameObject()->SetActive(true);
  b->HeroMid_OnClick();
  ASSERT_TRUE(b->Shown());
  ASSERT_FALSE(b->VisibleTiles().empty());
  EXPECT_EQ(shot("backpack", b->gameObject()), std::vector<std::string>{});
  b->CloseBackpack_OnClick();

  UIGauntletLearnPopup* legend = run()->_learnPopup->GetComponent<UIGauntletLearnPopup>();
  run()->MenuBar()->GetComponent<UIGauntletMenuBar>()->OnHelpStatusEffect_Clicked();
  ASSERT_TRUE(legend->Shown());
  EXPECT_EQ(shot("status_legend", legend->gameObject()), std::vector<std::string>{});
}

}  // namespace
}  // namespace backpack_test
