// The backpack of a real run: the shipped first battle's run, its squad carrying the cards the run
// started with. The deck rules as every caller meets them (the assignment, the pre-check the equip
// buttons use, the removal, the closing rule); the screen as a player uses it (the menu bar's
// button, a deck row back into the backpack, a tile onto the deck, pages, tabs and keys); a saved
// and continued run bringing back the decks the player built; the hero bundle's equip button;
// and the screen at 1280 x 720.

#include <gtest/gtest.h>

#include "support/shot_sizes.h"

#include "foundation/presentation/global_settings.h"

#include "foundation/assets/gauntlet_item.h"

#include "engine/ui/rect_transform.h"

#include "engine/input/input.h"

#include "campaign/items/inventory.h"

#include "board/battle_hud_indicators.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "board/tooltip_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_save.h"
#include "engine/render/display.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/save_game.h"
#include "persistence/squad.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/map/backpack.h"
#include "ui/map/backpack_stats.h"
#include "ui/map/learn_popup.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/event_popup.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/shell/message_box.h"
#include "ui/widgets/gauntlet_slide.h"
#include "ui/widgets/item_details.h"
#include "ui/widgets/ui_card.h"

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
    for (const Item& a : UIGauntletBackpack::DeckList(Hero(hero)))
      Backpack()->RemoveArtifact(a, false, false, Hero(hero));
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
  EXPECT_TRUE(MessageShown(
      engine::Format(Localizer::Get("Backpack_Deck_Not_Enough_Cards"), hero->heroAsset->Localized_Name(), 8, 9, 14)));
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
// deck, a card's equip buttons offer only the heroes who may take it; the run saved and continued
// brings back the same decks and backpack.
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
  // A card widget's equip buttons for the card taken off: the tank, who may not take a mage's
  // card, is offered none, the cleric's deck is full; the mage is offered one, but its two copies
  // and the upgraded form already make three, so the press changes nothing.
  UICard* widget = UICard::Create(scene.root->transform());
  widget->Load(moved->ActiveCard.get(), scene.root->transform(), true, moved);
  widget->ToggleEquipButtons(true);
  EXPECT_FALSE(widget->_equipBtns[0]->activeSelf());
  EXPECT_FALSE(widget->_equipBtns[2]->activeSelf());
  ASSERT_TRUE(widget->_equipBtns[1]->activeSelf());
  widget->OnClick_EquipCardNow(1);
  EXPECT_FALSE(Deck(0)->ContainsArtifact(moved));
  widget->OnClick_EquipCardNow(2);
  EXPECT_FALSE(Deck(1)->ContainsArtifact(moved));
  EXPECT_FALSE(widget->_equippedRings[1]->activeSelf());
  engine::Destroy(widget->gameObject());
  ClickObject(b->_closeBtn->gameObject());
  EXPECT_FALSE(b->Shown());

  std::vector<std::vector<std::string>> decks;
  for (int i = 0; i < 3; ++i) decks.push_back(Ids(Deck(i)->Artifacts()));
  std::vector<std::string> backpack = Ids(run()->BackpackArtifacts);
  std::sort(backpack.begin(), backpack.end());
  ASSERT_TRUE(RunSave::SaveCampaign(false));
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
  // The deck bonuses hold again on the continued run's heroes, once: the mage's six cards or more
  // earn its elemental power.
  ASSERT_GE(UIGauntletBackpack::DeckList(Hero(1)).size(), 6u);
  EXPECT_FLOAT_EQ(Hero(1)->Effects()->ElementalPowerPercent, 0.1f);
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
  legend->Show();
  ASSERT_TRUE(legend->Shown());
  EXPECT_EQ(shot("status_legend", legend->gameObject()), std::vector<std::string>{});
}

// The mage's deck bonuses as its deck grows and shrinks: each holds from its card count on (the
// ultimate not counted), its label green while it holds; the ultimate bonus swaps the hero's
// ultimate for its upgraded form in deck and backpack and back again; recomputing never stacks.
TEST_F(BackpackTest, DeckBonusesFollowTheDeckSize) {
  StartRun();
  UIGauntletBackpack* b = Backpack();
  HeroVisual* hero = Hero(1);
  HeroAsset& asset = *hero->heroAsset;
  ASSERT_EQ(asset.DeckBonuses.size(), 3u) << "the mage's bonuses: 6 elemental power, 8 redraw, 10 ultimate";
  const std::string ult = asset.Ultimate()->ID, plus = asset.UltimatePlus()->ID;
  ASSERT_NE(ult, plus);
  b->SwitchHero(2);
  ClearDeck(1);
  // The mage carries its ultimate, as a run's squad does.
  const Item carried = asset.Ultimate()->ToArtifact();
  run()->BackpackArtifacts.push_back(carried);
  ASSERT_TRUE(b->AssignArtifact(carried, -1, hero, false));
  b->OnActiveBtn_Clicked();
  ASSERT_TRUE(b->TileOf(ult));
  HeroStatus* s = hero->Effects();
  const int draw = hero->StartAbilityCards();
  EXPECT_FLOAT_EQ(s->ElementalPowerPercent, 0.0f);
  auto green = [&](size_t i) { return b->_deckBonusLbls[i]->color() == engine::Color(0.58f, 0.82f, 0.23f, 1); };
  EXPECT_EQ(b->_deckBonusLbls[0]->text(), "+10% ElementalPower");
  EXPECT_EQ(b->_deckBonusLbls[1]->text(), "+1 " + Localizer::Get("Redraw"));
  EXPECT_EQ(b->_deckBonusLbls[2]->text(), Localizer::Get("UltimatePlus"));
  EXPECT_FALSE(green(0));

  auto holds = [&](const std::string& id) {
    const bool inDeck = std::any_of(Deck(1)->Artifacts().begin(), Deck(1)->Artifacts().end(),
                                    [&](const Item& a) { return a->ID == id; });
    const bool inBackpack = std::any_of(run()->BackpackArtifacts.begin(), run()->BackpackArtifacts.end(),
                                        [&](const Item& a) { return a->ID == id; });
    return inDeck && inBackpack;
  };
  Fill(1, 9);
  EXPECT_TRUE(green(0));
  EXPECT_TRUE(green(1));
  EXPECT_FALSE(green(2));
  EXPECT_FLOAT_EQ(s->ElementalPowerPercent, 0.1f);
  EXPECT_EQ(hero->StartAbilityCards(), draw + 1);
  EXPECT_TRUE(holds(ult));
  b->UpdateHeroDeckBonusStats();
  b->UpdateHeroDeckBonusStats();
  EXPECT_FLOAT_EQ(s->ElementalPowerPercent, 0.1f) << "recomputing leaves the stats as they are";
  EXPECT_EQ(hero->StartAbilityCards(), draw + 1);

  Fill(1, 10);
  EXPECT_TRUE(green(2));
  EXPECT_TRUE(b->_deckBonusOrbIcon->activeSelf());
  EXPECT_TRUE(Deck(1)->UseUltimatePlus);
  EXPECT_TRUE(holds(plus)) << "the upgraded ultimate is in the deck and the backpack";
  EXPECT_FALSE(holds(ult));
  ASSERT_TRUE(b->TileOf(plus));
  EXPECT_FALSE(b->TileOf(ult)) << "the plain ultimate's tile went with its copy";

  b->RemoveArtifact(UIGauntletBackpack::DeckList(hero).back(), false, true, hero);
  EXPECT_FALSE(green(2));
  EXPECT_FALSE(b->_deckBonusOrbIcon->activeSelf());
  EXPECT_FALSE(Deck(1)->UseUltimatePlus);
  EXPECT_TRUE(holds(ult)) << "below ten the plain ultimate comes back";
  EXPECT_FALSE(holds(plus));
  for (size_t n = UIGauntletBackpack::DeckList(hero).size(); n > 5; --n)
    b->RemoveArtifact(UIGauntletBackpack::DeckList(hero).back(), false, false, hero);
  EXPECT_FALSE(green(0));
  EXPECT_FLOAT_EQ(s->ElementalPowerPercent, 0.0f);
  EXPECT_EQ(hero->StartAbilityCards(), draw);
}

// Every squad hero's deck bonuses hold whichever hero the screen shows, and recomputing them keeps
// each hero's health: a hero at full health stays full as its maximum rises, a wounded one keeps
// its wounds.
TEST_F(BackpackTest, DeckBonusesHoldForEveryHeroAndKeepTheirHealth) {
  StartRun();
  UIGauntletBackpack* b = Backpack();
  HeroVisual* mage = Hero(1);
  HeroVisual* tank = Hero(0);
  b->SwitchHero(2);
  ClearDeck(1);
  ClearDeck(0);
  Fill(1, 6);
  ASSERT_FLOAT_EQ(mage->Effects()->ElementalPowerPercent, 0.1f);
  b->SwitchHero(3);
  b->RemoveArtifact(UIGauntletBackpack::DeckList(mage).back(), false, false, mage);
  EXPECT_FLOAT_EQ(mage->Effects()->ElementalPowerPercent, 0.0f) << "the mage's bonus goes, the screen on another hero";

  Fill(0, 5);
  ASSERT_EQ(tank->Health(), tank->MaxHealth());
  const int max = tank->MaxHealth();
  Fill(0, 6);
  ASSERT_GT(tank->MaxHealth(), max) << "the tank's percent health bonus at six cards";
  EXPECT_EQ(tank->Health(), tank->MaxHealth());
  tank->SetHealth(tank->MaxHealth() - 2);
  b->UpdateHeroDeckBonusStats();
  EXPECT_EQ(tank->Health(), tank->MaxHealth() - 2) << "recomputing heals no one";
}

// The stats panel: a raised value in green, an unchanged one grey; a card dragged from the
// backpack previews its bonus in green, one dragged out of the deck in red, and the drag's end
// clears the preview.
TEST_F(BackpackTest, TheStatsPanelPreviewsADraggedItem) {
  using P = UIGauntletBackpackStats;
  struct Case {
    int main, temp, start;
    std::string text;
  } cases[] = {{105, 0, 100, std::string(P::RAISED) + "105"},
               {100, 0, 100, std::string(P::PLAIN) + "100"},
               {105, 20, 100, std::string(P::RAISED) + "105" + P::RAISED + "+20"},
               {3, -2, 3, std::string(P::PLAIN) + "3" + P::LOWERED + "-2"}};
  for (const Case& c : cases) EXPECT_EQ(P::BuildFlat("", c.main, c.temp, c.start), c.text) << c.text;

  StartRun();
  UIGauntletBackpack* b = Backpack();
  b->gameObject()->SetActive(true);
  Frames(2);
  HeroVisual* hero = Hero(0);
  P* stats = b->Stats();
  ASSERT_TRUE(stats);
  const int base = hero->heroAsset->MaxHealth;
  const int flat = hero->Effects()->HealthFlat;
  hero->Effects()->HealthFlat = flat + 5;
  b->UpdateHeroDeckBonusStats();
  const int shown = base + flat + 5;
  const std::string bonus = " (+" + std::to_string(flat + 5) + ")";
  EXPECT_EQ(stats->_healthLbl->text(), P::RAISED + std::to_string(shown) + bonus);
  EXPECT_EQ(stats->_intellegenceLbl->text(),
            std::string(P::PLAIN) + std::to_string(hero->Effects()->IntelligenceFlat()));

  Item vigour = NewPassive("vigour");
  vigour->PassiveBonuses.push_back({Artifact::Stat::Health, Artifact::BoostType::Flat, "20"});
  int card = 0;  // the sender: anything but a deck row is on its way into a deck
  EventArtifactStartDrag::Trigger(&card, EventArtifactStartDrag(vigour.get()));
  EXPECT_EQ(stats->_healthLbl->text(), P::RAISED + std::to_string(shown) + P::RAISED + "+20" + bonus);
  EventArtifactEndDrag::Trigger(&card, EventArtifactEndDrag(vigour.get()));
  EXPECT_EQ(stats->_healthLbl->text(), P::RAISED + std::to_string(shown) + bonus);
  stats->TempStats(hero, *vigour, false);
  EXPECT_EQ(stats->_healthLbl->text(), P::RAISED + std::to_string(shown) + P::LOWERED + "-20" + bonus);

  stats->OnRollToggle_Armor(true);
  EXPECT_EQ(stats->TooltipStat(), static_cast<int>(Artifact::Stat::BaseArmor));
  EXPECT_TRUE(stats->_tooltipVis->gameObject()->activeSelf());
  stats->OnRollToggle_Armor(false);
  EXPECT_FALSE(stats->_tooltipVis->gameObject()->activeSelf());
}

// The deck slot bonuses: an entry holds while the deck fills its slot and the run has reached its
// act; a spirit entry is shown and changes nothing; a hero with fewer entries than labels leaves
// the others as they are.
TEST_F(BackpackTest, SlotBonusesHoldByDeckSlotAndAct) {
  using P = UIBackpackPassiveSlotBonuses;
  StartRun();
  UIGauntletBackpack* b = Backpack();
  P* slots = b->SlotBonuses();
  ASSERT_TRUE(slots);
  HeroVisual* hero = Hero(0);
  HeroStatus* s = hero->Effects();
  run()->SetTurns(static_cast<int>(static_cast<float>(run()->MaxTurns) * 0.5f));
  ASSERT_EQ(run()->CurrentAct(), ActID::Two);
  std::vector<P::Entry> entries = {{ActID::One, P::SlotID::Five, Artifact::Stat::Health, 7},
                                   {ActID::Three, P::SlotID::Six, Artifact::Stat::BaseArmor, 2},
                                   {ActID::One, P::SlotID::Six, Artifact::Stat::Spirit, 3}};
  const int health = s->HealthFlat, armour = s->BaseArmor, spirit = s->SpiritFlat;
  slots->UpdateStats(hero, entries, 5);
  EXPECT_TRUE(entries[0].Assigned);
  EXPECT_EQ(s->HealthFlat, health + 7);
  EXPECT_FALSE(entries[1].Assigned) << "an act-three entry waits in act two";
  EXPECT_FALSE(entries[2].Assigned) << "slot six needs six cards";
  slots->UpdateStats(hero, entries, 6);
  EXPECT_TRUE(entries[2].Assigned);
  EXPECT_EQ(s->SpiritFlat, spirit) << "spirit is shown only";
  EXPECT_EQ(s->BaseArmor, armour);
  slots->UpdateStats(hero, entries, 4);
  EXPECT_FALSE(entries[0].Assigned);
  EXPECT_EQ(s->HealthFlat, health);
  run()->SetTurns(static_cast<int>(static_cast<float>(run()->MaxTurns) * 0.7f));
  slots->UpdateStats(hero, entries, 6);
  EXPECT_TRUE(entries[1].Assigned) << "the first update in act three assigns it";
  EXPECT_EQ(s->BaseArmor, armour + 2);

  // The screen's own labels for the tank: its table's entries, shorter when the table is.
  b->SwitchHero(1);
  std::vector<P::Entry>& own = slots->EntriesOf(hero);
  ASSERT_EQ(own.size(), static_cast<size_t>(P::LABELS));
  own.resize(2);
  slots->_labels[2]->SetText("kept");
  slots->UpdateLabels(hero);
  EXPECT_EQ(slots->_labels[2]->text(), "kept");
  EXPECT_EQ(slots->_labels[0]->text(), std::string(own[0].Assigned ? P::ASSIGNED : P::OPEN) + "+" +
                                           std::to_string(own[0].Value) + " " + P::LabelName(own[0].Stat));
  EXPECT_EQ(P::LabelName(Artifact::Stat::Spirit), "SPI");
}

// The card widget's equip buttons, as a reward card shows them: one per hero the backpack would
// take the card for, a cover on a hero it would not; a press moves the card onto that hero's deck
// (out of any other); a card the squad does not own offers no hero.
TEST_F(BackpackTest, TheCardsEquipButtonsMoveItThroughTheBackpack) {
  StartRun();
  UIGauntletBackpack* b = Backpack();
  // The tank's passive slots are full: it may take no further passive.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(b->AssignArtifact(NewPassive("worn-" + std::to_string(i)), -1, Hero(0), false));
  const Item charm = NewPassive("charm");
  b->OnPassiveBtn_Clicked();
  UICard* card = UICard::Create(scene.root->transform());
  card->LoadArtifactAsset(charm, scene.root->transform(), true);
  card->ToggleEquipButtons(true);
  auto shown = [](engine::GameObject* go) { return go && go->activeSelf(); };
  EXPECT_FALSE(shown(card->_equipBtns[0]));
  EXPECT_TRUE(shown(card->_cantEquip[0]));
  EXPECT_EQ(card->_cantEquipPortraits[0]->sprite(), Art::PortraitOf(*Hero(0)->heroAsset))
      << "the cover shows the face of the hero the card cannot go to";
  EXPECT_TRUE(shown(card->_equipBtns[1]));
  EXPECT_TRUE(shown(card->_equipBtns[2]));
  EXPECT_FALSE(shown(card->_cantEquip[2]));

  card->OnClick_EquipCardNow(3);
  EXPECT_TRUE(Deck(2)->ContainsArtifact(charm));
  EXPECT_TRUE(shown(card->_equippedRings[2]));
  ASSERT_TRUE(b->TileOf("charm"));
  EXPECT_EQ(b->TileOf("charm")->unused(), 0);
  card->OnClick_EquipCardNow(2);
  EXPECT_FALSE(Deck(2)->ContainsArtifact(charm)) << "the card left hero 3";
  EXPECT_TRUE(Deck(1)->ContainsArtifact(charm));
  EXPECT_FALSE(shown(card->_equippedRings[2]));
  EXPECT_TRUE(shown(card->_equippedRings[1]));
  card->OnClick_EquipCardNow(1);
  EXPECT_FALSE(Deck(0)->ContainsArtifact(charm)) << "refused: the tank's passives are full";
  EXPECT_FALSE(Deck(1)->ContainsArtifact(charm));
  EXPECT_TRUE(shown(card->_cantEquip[0]));

  auto offer = std::make_shared<ArtifactAsset>();
  offer->ID = offer->name = "on-offer";
  card->LoadArtifactAsset(offer, scene.root->transform(), true);
  card->ToggleEquipButtons(true);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(shown(card->_equipBtns[i])) << "not owned: hero " << i + 1;
}

// As a player: a backpack tile dragged onto the deck side goes onto the chosen hero's deck under
// the deck rules; dragged anywhere else it only returns to its place.
// A deck row is a slide of its card: a right click shows the card's details and leaves it on the
// deck, and so does a left click during a battle; on the map the left click takes it off.
TEST_F(BackpackTest, ADeckRowShowsItsCardAndComesOffTheDeckOnlyOnTheMap) {
  StartRun();
  UIGauntletBackpack* b = Backpack();
  b->gameObject()->SetActive(true);
  Frames(2);
  ASSERT_FALSE(b->DeckRows().empty());
  UIGauntletSlide* row = b->DeckRows().front().get();
  const Item card = row->Artifact();
  ASSERT_TRUE(card && Deck(0)->ContainsArtifact(card));
  EXPECT_EQ(row->_artifactName->text(), card->Localized_Name());
  auto at = [&] {
    auto c = engine::RectTransform::Of(b->DeckRows().front()->gameObject())->GetWorldCorners();
    return engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  };
  auto click = [&](int button) {
    const engine::Vector2 p = at();
    engine::ScriptedInput::Move(p);
    Frame();
    engine::ScriptedInput::Press(p, button);
    Frame();
    engine::ScriptedInput::Release(p, button);
    Frames(2);
  };
  click(1);
  UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance();
  ASSERT_TRUE(details);
  EXPECT_TRUE(details->Shown() && details->ShowingAbility()) << "a right click shows the row's card";
  EXPECT_TRUE(Deck(0)->ContainsArtifact(card));
  details->OnClose_Click();
  Frames(2);

  GameManager::Instance->OnMap = false;
  click(0);
  EXPECT_TRUE(Deck(0)->ContainsArtifact(card)) << "in battle the deck does not change";
  GameManager::Instance->OnMap = true;
  click(0);
  EXPECT_FALSE(Deck(0)->ContainsArtifact(card));
}

TEST_F(BackpackTest, ATileDraggedOntoTheDeckIsEquipped) {
  StartRun();
  UIGauntletBackpack* b = Backpack();
  const Item charm = NewPassive("dragged-charm");
  b->gameObject()->SetActive(true);
  Frames(2);
  b->OnPassiveBtn_Clicked();
  Frames(2);
  UIBackpackArtifactHolder* tile = b->TileOf("dragged-charm");
  ASSERT_TRUE(tile && tile->gameObject()->activeInHierarchy());
  auto centre = [](engine::GameObject* go) {
    auto c = engine::RectTransform::Of(go)->GetWorldCorners();
    return engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  };
  auto drag = [&](engine::Vector2 to) {
    const engine::Vector2 from = centre(tile->Card()->gameObject());
    engine::ScriptedInput::Move(from);
    Frame();
    engine::ScriptedInput::Press(from);
    Frame();
    engine::ScriptedInput::Move({from.x - 30, from.y});
    Frame();
    engine::ScriptedInput::Move(to);
    Frames(2);
    engine::ScriptedInput::Release(to);
    Frames(2);
  };
  // Onto the tabs' row: nothing happens.
  drag(centre(b->_tabBtns[1]->gameObject()));
  EXPECT_FALSE(Deck(0)->ContainsArtifact(charm));
  EXPECT_EQ(tile->Card()->transform()->parent(), tile->transform()) << "the card went back to its tile";
  drag(centre(b->_heroPanel));
  EXPECT_TRUE(Deck(0)->ContainsArtifact(charm));
  EXPECT_EQ(tile->unused(), 0);
}

// A finger held on a tile fills the run's hold ring round it, and once the ring is full the run's
// item details open on the tile's card; lifting the finger then equips nothing, while a short tap
// equips the card. Lifted before the ring is full, nothing opens.
TEST_F(BackpackTest, AFingerHeldOnATileOpensItsDetailsOnceTheRingIsFull) {
  StartRun();
  UIGauntletBackpack* b = Backpack();
  const Item charm = NewPassive("held-charm");
  b->gameObject()->SetActive(true);
  Frames(2);
  b->OnPassiveBtn_Clicked();
  Frames(2);
  UIBackpackArtifactHolder* tile = b->TileOf("held-charm");
  ASSERT_TRUE(tile && tile->gameObject()->activeInHierarchy());
  UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance();
  ASSERT_TRUE(details);
  auto* ring = run()->TouchRingHold ? run()->TouchRingHold->GetComponent<TouchHoldRingVisual>() : nullptr;
  ASSERT_TRUE(ring && ring->_ringImg);
  auto c = engine::RectTransform::Of(tile->Card()->gameObject())->GetWorldCorners();
  const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};

  // Lifted early: the ring went, nothing opened; the tap equipped the card.
  engine::ScriptedInput::TouchDown(0, at);
  Frames(10);
  EXPECT_TRUE(ring->_ringImg->gameObject()->activeInHierarchy()) << "no ring round the finger";
  engine::ScriptedInput::TouchUp(0, at);
  Frames(2);
  EXPECT_FALSE(ring->_ringImg->gameObject()->activeInHierarchy());
  EXPECT_FALSE(details->Shown());
  EXPECT_TRUE(Deck(0)->ContainsArtifact(charm)) << "a tap equips the tile's card";
  b->RemoveArtifact(charm, false, true, Hero(0));
  Frames(2);
  ASSERT_EQ(tile->unused(), 1);

  // Held until the ring is full: the details open on the card; the lift equips nothing.
  engine::ScriptedInput::TouchDown(0, at);
  Frames(40);
  ASSERT_TRUE(details->Shown()) << "the full ring opened nothing";
  EXPECT_TRUE(details->ShowingArtifact());
  EXPECT_FALSE(ring->_ringImg->gameObject()->activeInHierarchy()) << "the ring stays once the details are open";
  engine::ScriptedInput::TouchUp(0, at);
  Frames(2);
  EXPECT_FALSE(Deck(0)->ContainsArtifact(charm)) << "the lift that ended the hold equipped the card";
  EXPECT_EQ(tile->unused(), 1);
  details->OnClose_Click();
}

// The consumables tab: a tile dragged with the mouse onto the quick slots beside the tiles takes
// its free copy onto the menu bar, and the slots show it; dropped anywhere else it goes back and
// nothing is equipped. A finger held on the tile opens the consumable's details. Read on the three
// window shapes.
TEST_F(BackpackTest, AConsumableDraggedOntoTheQuickSlotsIsEquipped) {
  StartRun();
  UIGauntletBackpack* b = Backpack();
  UIGauntletInventory* inventory = UIGauntletInventory::Current();
  ASSERT_TRUE(inventory);
  std::shared_ptr<GauntletItem> item;
  if (const GlobalSettings* gs = GlobalSettings::Instance())
    for (const auto& ref : gs->ConsumableList)
      if (auto i = ref.get(); i && !item) item = i->Clone();
  ASSERT_TRUE(item) << "the content lists no consumables";
  inventory->Add(item, false);
  b->gameObject()->SetActive(true);
  Frames(2);
  b->OnPotionsBtn_Clicked();
  Frames(2);
  UIBackpackPotionHolder* tile = b->PotionTileOf(static_cast<int>(item->ConsumableType));
  ASSERT_TRUE(tile && tile->gameObject()->activeInHierarchy());
  ASSERT_TRUE(b->_quickSlotsPanel && b->_quickSlotsPanel->activeInHierarchy()) << "no quick slots beside the tiles";
  EXPECT_FALSE(b->_heroPanel->activeInHierarchy());
  EXPECT_EQ(tile->Unused(), 1);
  auto centre = [](engine::GameObject* go) {
    auto c = engine::RectTransform::Of(go)->GetWorldCorners();
    return engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  };
  auto drag = [&](engine::Vector2 to) {
    const engine::Vector2 from = centre(tile->gameObject());
    engine::ScriptedInput::Move(from);
    Frame();
    engine::ScriptedInput::Press(from);
    Frame();
    engine::ScriptedInput::Move({from.x - 30, from.y});
    Frame();
    engine::ScriptedInput::Move(to);
    Frames(2);
    EXPECT_TRUE(tile->Dragging()) << "the tile does not follow the pointer";
    engine::ScriptedInput::Release(to);
    Frames(2);
  };
  drag(centre(b->_tabBtns[0]->gameObject()));
  EXPECT_FALSE(inventory->IsEquipped(item.get())) << "dropped on the tabs, it was equipped";
  EXPECT_FALSE(tile->Dragging());
  drag(centre(b->_quickSlotsPanel));
  EXPECT_TRUE(inventory->IsEquipped(item.get())) << "dropped on the quick slots, it is not equipped";
  EXPECT_EQ(tile->Unused(), 0);
  EXPECT_FALSE(tile->DraggingEnabled()) << "a tile with no free copy still drags";
  EXPECT_EQ(b->_quickSlotLbls[0]->text(), item->Localized_Name());
  EXPECT_EQ(test_support::LookAtEachSize("backpack_quick_slots", {b->gameObject()}, [&](int n) { Frames(n); }),
            std::vector<std::string>{});

  UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance();
  ASSERT_TRUE(details);
  const engine::Vector2 at = centre(tile->gameObject());
  engine::ScriptedInput::TouchDown(0, at);
  Frames(40);
  EXPECT_TRUE(details->Shown() && details->ShowingConsumable()) << "the held tile opened no details";
  engine::ScriptedInput::TouchUp(0, at);
  Frames(2);
  EXPECT_TRUE(inventory->IsEquipped(item.get())) << "the lift that ended the hold took the copy off";
  details->OnClose_Click();
}

}  // namespace
}  // namespace backpack_test
