// The testing panel over the shipped content: the start-up makes the console
// screen, BackQuote shows it and the typed "testing" opens the panel; the
// Abilities and Artifacts tabs list the artifact catalogue between them once
// each, keep their buttons while the catalogue stays, and search in any case;
// in the first battle the Cards tab puts a card into a hero's piles and hand
// and into the run's backpack, and says when a card has no upgrade.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/hero_combos.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "campaign/core/team_effects.h"
#include "campaign/first_battle_support.h"
#include "campaign/home_screen_fixture.h"
#include "campaign/items/inventory.h"
#include "commands/command.h"
#include "devtools/console/ui_console.h"
#include "devtools/testing/console_general.h"
#include "devtools/testing/console_heroes.h"
#include "devtools/testing/console_testing.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/console/console.h"
#include "foundation/content/card_list.h"
#include "foundation/localization/localization_components.h"
#include "foundation/presentation/art.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "persistence/squad.h"
#include "support/screen_readability.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/message_box.h"
#include "ui/shell/shell_widgets.h"
#include "ui/shell/ui_controller.h"
#include "ui/start_up.h"

namespace testing_panel_test {
namespace {

using engine::KeyCode;
using engine::ScriptedInput;

// Gives the buttons the search has left on, in list order. It reads each button's own active flag,
// so an inactive parent does not change the answer, and its size can be compared with _buttonList,
// which keeps the hidden buttons too.
std::vector<engine::Button*> Shown(const UIConsoleListTab* tab) {
  std::vector<engine::Button*> out;
  for (engine::Button* b : tab->_buttonList)
    if (b->gameObject()->activeSelf()) out.push_back(b);
  return out;
}

// Collects the labels of the active toasts under the toaster's list root. Children without a
// UIToast are passed over. Callers look for one text among the results, so toasts from earlier
// steps do no harm.
std::vector<std::string> ToastTexts(UIToaster* toaster) {
  std::vector<std::string> out;
  for (engine::Transform* t : toaster->_listRoot->children())
    if (UIToast* toast = t->gameObject()->GetComponent<UIToast>(); toast && t->gameObject()->activeSelf())
      out.push_back(toast->Label->text());
  return out;
}

// The rows of a list that its scroll view shows (the rest are clipped by it)
// added to roots.
std::vector<engine::GameObject*> WithShownRows(std::vector<engine::GameObject*> roots, engine::Transform* list) {
  // Corner 0 is the bottom left and corner 2 the top right, so the test below compares bottom with
  // bottom and top with top. A row counts only when it lies wholly inside by height, with one unit
  // of slack for rounding. With a view from 100 to 500, a row from 99.5 to 140 is kept and one
  // from 80 to 120 is left out. Width is not looked at.
  auto view = engine::RectTransform::Of(list->parent()->gameObject())->GetWorldCorners();
  for (engine::Transform* t : list->children()) {
    if (!t->gameObject()->activeSelf()) continue;
    auto row = engine::RectTransform::Of(t->gameObject())->GetWorldCorners();
    if (row[0].y >= view[0].y - 1 && row[2].y <= view[2].y + 1) roots.push_back(t->gameObject());
  }
  return roots;
}

// A list tab as a player sees it: the panel's tab buttons, the tab's search
// line, its details and the list's shown rows.
std::vector<engine::GameObject*> TabAsSeen(UIConsoleTesting* panel, UIConsoleListTab* tab) {
  // The display's other children are the tabs' own contents, so only direct children that carry a
  // Button are added. The list itself is never a root: its rows come in one by one through
  // WithShownRows, which leaves out those cut by the view.
  std::vector<engine::GameObject*> roots{tab->_search->gameObject(), tab->_detials};
  for (engine::Transform* t : panel->_display->transform()->children())
    if (t->gameObject()->GetComponent<engine::Button>()) roots.push_back(t->gameObject());
  return WithShownRows(roots, tab->_listRoot);
}

class TestingPanelTest : public first_battle_support::HomeScreenFixture {
 protected:
  // Press and release each get a frame of their own. Code that reads input once a frame then sees
  // the key go down, and sees it up again before the next key is pressed.
  void Key(KeyCode key) {
    ScriptedInput::KeyDown(key);
    Frame();
    ScriptedInput::KeyUp(key);
    Frame();
  }
};

TEST_F(TestingPanelTest, TheStartUpsConsoleOpensThePanelAndItsCatalogueTabsListEveryEntryOnce) {
  display.Open(1280, 720);
  // The console must come from the start-up itself here, so nothing in this test creates one. The
  // battle tests below call UIConsole::Create instead.
  ASSERT_TRUE(BootToHome());
  UIConsole* console = UIConsole::Instance();
  ASSERT_TRUE(console) << "a debug build's start-up made no console screen";

  // BackQuote shows the console; a typed "testing" opens the panel.
  Key(UIConsole::TOGGLE_KEY);
  ASSERT_TRUE(console->Showing());
  // Another key pressed after the console opens must leave the input field focused, because the
  // typing that follows relies on that focus.
  Key(KeyCode::LeftShift);
  ASSERT_TRUE(console->_consoleInput->isFocused());
  // The text gets a frame of its own before Return, so the field holds the whole command when it
  // is submitted.
  ScriptedInput::Type("help");
  Frame();
  Key(KeyCode::Return);
  Frames(4);
  display.Keep("developer_console");
  // Rows cut by the view are left out, since half a line of text would count as a fault. Comparing
  // with an empty list instead of testing for emptiness makes a failure print the faults
  // themselves.
  EXPECT_EQ(test_support::FaultsUnder(WithShownRows({console->_consoleInput->gameObject()}, console->_listRoot)),
            std::vector<std::string>{});
  ScriptedInput::Type("testing");
  Frame();
  Key(KeyCode::Return);
  // The panel is read only after the command has run, as the command opens it. It stays usable
  // when BackQuote hides the console again, and the rest of the test works on it with the console
  // closed.
  UIConsoleTesting* panel = console->_testing.get();
  ASSERT_TRUE(panel && panel->gameObject()->activeInHierarchy());
  Key(UIConsole::TOGGLE_KEY);
  EXPECT_FALSE(console->Showing());

  // Both tabs carry the same component class, UIConsoleArtifacts, on different objects. Each is
  // opened and given two frames before its list is read, so both lists are filled when they are
  // compared.
  panel->OnAbilities_Clicked();
  Frames(2);
  auto* abilities = panel->_abilities->GetComponent<UIConsoleArtifacts>();
  panel->OnArtifacts_Clicked();
  Frames(2);
  auto* artifacts = panel->_artifacts->GetComponent<UIConsoleArtifacts>();
  // These are ASSERTs because the sorted check and the comparisons below would pass on empty
  // lists, and front() is called on the artifact list later.
  ASSERT_FALSE(abilities->_buttonList.empty());
  ASSERT_FALSE(artifacts->_buttonList.empty());

  // Between them the two tabs list every catalogue entry once, each list sorted
  // by name.
  std::multiset<std::string> listed;
  for (const UIConsoleArtifacts* tab : {abilities, artifacts}) {
    std::vector<std::string> names;
    for (const auto& e : tab->Entries()) listed.insert(e->ID);
    // The label is the Text on the button's first child. Names are lowered before the order is
    // checked, because plain string order puts capitals first: "Zeal" would stand before "amulet".
    for (engine::Button* b : tab->_buttonList)
      names.push_back(engine::ToLower(b->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text()));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  }
  // Multisets keep repeats, so an entry listed by both tabs, or twice by one, makes the two sides
  // differ. Plain sets would hide that.
  std::multiset<std::string> catalogue;
  for (const auto& a : ArtifactCollection::Instance().All(ArtifactCollection::Source::All)) catalogue.insert(a->ID);
  EXPECT_EQ(listed, catalogue);

  // A second opening keeps the very buttons.
  const std::vector<engine::Button*> before = artifacts->_buttonList;
  // The comparison is between button pointers, not labels, so a rebuilt list with the same texts
  // would still fail. The vector saved above is a copy and does not follow later changes.
  panel->OnAbilities_Clicked();
  panel->OnArtifacts_Clicked();
  Frames(1);
  EXPECT_EQ(artifacts->_buttonList, before);

  // The search ignores case and reads the name and the description.
  artifacts->_search->SetText("fIrE");
  std::vector<engine::Button*> shown = Shown(artifacts);
  // The search must hide at least one button, or the checks that follow would say nothing about
  // filtering.
  EXPECT_LT(shown.size(), artifacts->_buttonList.size());
  for (engine::Button* b : shown) EXPECT_NE(engine::ToLower(b->gameObject()->name).find("fire"), std::string::npos);
  // The expected number is worked out from the entries, apart from the buttons. Each entry adds 0
  // or 1, so one with "fire" in both its name and its description still counts once, and the " - "
  // between them stops a match from forming across the join.
  size_t withFire = 0;
  for (const auto& e : artifacts->Entries())
    withFire += engine::ToLower(e->name + " - " + e->GetDescription(true, true)).find("fire") != std::string::npos;
  EXPECT_EQ(shown.size(), withFire);
  // Clearing the search must bring every hidden button back.
  artifacts->_search->SetText("");
  EXPECT_EQ(Shown(artifacts).size(), artifacts->_buttonList.size());

  // Picking an entry shows it with its details; without a run, Add does
  // nothing.
  artifacts->_buttonList.front()->onClick.Invoke();
  Frames(2);
  ASSERT_TRUE(artifacts->_selected);
  EXPECT_TRUE(artifacts->_detials->activeSelf());
  // Searching backwards from position 0 can only match at position 0, so this checks the start of
  // the text and leaves the rest of the details free.
  EXPECT_EQ(artifacts->_detailsLbl->text().rfind("ID: " + artifacts->_selected->ID + " - Rarity: ", 0), 0u);
  artifacts->OnAdd_Clicked();
  display.Keep("developer_testing_artifacts");
  EXPECT_EQ(test_support::FaultsUnder(TabAsSeen(panel, artifacts)), std::vector<std::string>{});
}

class TestingPanelBattleTest : public first_battle_support::ShippedFirstBattleFixture {
 protected:
  // The display closes before the base fixture takes its scene down, so the picture is let go
  // while the things it draws still exist.
  void TearDown() override {
    display.Close();
    ShippedFirstBattleFixture::TearDown();
  }
  test_support::ShotDisplay display;
};

TEST_F(TestingPanelBattleTest, TheCardsTabPutsACardIntoAHerosPilesHandAndTheBackpack) {
  display.Open(1280, 720);
  Settings::SetShowTips(true);  // the panel confirms with toasts
  // The console is made by hand and the command goes straight to Console::Exec, so this test does
  // not depend on keys or on input focus.
  UIConsole* console = UIConsole::Create(nullptr);
  Frames(2);
  Console::Instance()->Exec("testing");
  UIConsoleTesting* panel = console->_testing.get();
  panel->OnCards_Clicked();
  Frames(2);
  auto* cards = panel->_cards->GetComponent<UIConsoleCards>();
  ASSERT_TRUE(cards);
  // The tab has one button for each card the card list counts. The cast only brings the unsigned
  // size to the type of Count().
  EXPECT_EQ(static_cast<int>(cards->_buttonList.size()), CardList::Instance().Count());
  ASSERT_TRUE(cards->_addCardsHolder->activeSelf());
  ASSERT_GE(cards->_heroes.size(), 4u);  // the squad's three, then the enemy's
  HeroVisual* hero = scene.local.hero[0];
  // Label 0 belongs to hero[0], which fixes what index 0 means in the draw and hand clicks below.
  EXPECT_EQ(cards->_heroLbls[0]->text(), hero->Name());

  // front() on an empty pile would be undefined, so the size is asserted first. The card comes
  // from the hero's own pile.
  ASSERT_GT(hero->heroDeck->DrawPileSize(), 0);
  std::shared_ptr<CardAsset> card = hero->heroDeck->DrawPile().front();
  ASSERT_TRUE(card);
  // The selection has to come first: the draw, hand and Add buttons all work on the card picked
  // here. The pile is counted after it, so the difference of one belongs to the draw click alone.
  cards->OnCard_Clicked(card);
  const int pile = hero->heroDeck->DrawPileSize();
  cards->OnHeroDraw_Clicked(0);
  EXPECT_EQ(hero->heroDeck->DrawPileSize(), pile + 1);
  int intoHand = 0;
  // Other heroes' events are ignored, so a card reaching another hand cannot raise the count. The
  // handler is subscribed after the draw pile click and sees only the hand click.
  EventCardAddedToHand::Handler onHand{[&](void*, EventCardAddedToHand& e) {
    if (e.Hero == hero) ++intoHand;
  }};
  EventCardAddedToHand::Subcribe(onHand);
  cards->OnHeroHand_Clicked(0);
  // The count is read only after thirty frames, which leaves time for the hand to take the card.
  Frames(30);
  // The handler holds references to locals of this test, so it must be unsubscribed before they go
  // out of scope. Keep ASSERTs out of the stretch between the two calls: a failing one returns at
  // once and would leave the handler behind.
  EventCardAddedToHand::Unsubcribe(onHand);
  EXPECT_EQ(intoHand, 1);
  // A button past the heroes there are does nothing.
  cards->OnHeroDraw_Clicked(UIConsoleCards::HERO_BUTTONS + 3);

  const size_t backpack = run()->BackpackArtifacts.size();
  cards->OnAdd_Clicked();
  ASSERT_EQ(run()->BackpackArtifacts.size(), backpack + 1);
  // The new item stands at the end of the backpack. This is a reference into the container, so use
  // it before anything else is added.
  const auto& item = run()->BackpackArtifacts.back();
  EXPECT_EQ(item->ID, card->ID);
  // A card in the backpack is an artifact entry under the card's ID that carries an active card
  // and belongs to no class.
  ASSERT_TRUE(item->ActiveCard);
  EXPECT_EQ(item->Class, HeroClass::None);

  // A card without an upgrade says so and stays selected; one with an upgrade
  // moves on to it.
  std::shared_ptr<CardAsset> plain, upgradable;
  for (const auto& c : CardList::Instance().All()) {
    if (!c) continue;
    // An upgrade is the card with the same name and a "+" at the end: "Strike" has one if the list
    // holds "Strike+". The plain card must fail this lookup and HasUpgrade() as well; the first
    // card of each kind is kept.
    const bool upgrades = CardList::Instance().HasName(c->name + "+");
    if (!plain && !upgrades && !c->HasUpgrade()) plain = c;
    if (!upgradable && upgrades) upgradable = c;
  }
  ASSERT_TRUE(plain && upgradable);
  cards->OnCard_Clicked(plain);
  cards->OnUpgrade_Clicked();
  // Shared pointers compare by address, so the selection must still be the very same asset, not
  // one that merely looks alike.
  EXPECT_EQ(cards->_selected, plain);
  cards->OnCard_Clicked(upgradable);
  cards->OnUpgrade_Clicked();
  EXPECT_NE(cards->_selected, upgradable);
  Frames(2);
  // The toasts are read once for several clicks, so the one from the draw pile click must still be
  // showing. Long waits added above this line could let it go.
  const std::vector<std::string> toasts = ToastTexts(panel->_toaster);
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "No upgrade for " + plain->name), toasts.end());
  EXPECT_NE(
      std::find(toasts.begin(), toasts.end(), engine::Format("Added {0} to {1}'s draw pile", card->name, hero->Name())),
      toasts.end());
  display.Keep("developer_testing_cards");
  EXPECT_EQ(test_support::FaultsUnder(TabAsSeen(panel, cards)), std::vector<std::string>{});
  EXPECT_EQ(NewErrors(), "");
}

}  // namespace
}  // namespace testing_panel_test

namespace testing_panel_test {
namespace {

TEST_F(TestingPanelBattleTest, TheGeneralTabSetsTheProfileAndGivesTheRunAndTheBattle) {
  display.Open(1280, 720);
  Settings::SetShowTips(true);
  Profile* profile = ProfilesManager::CurrentProfile();
  ASSERT_TRUE(profile);
  const ComboType schools[] = {ComboType::Arcana, ComboType::Elemental, ComboType::Nature, ComboType::Light,
                               ComboType::Void};
  // The stones are set before the tab opens, because the inputs take their starting text from the
  // profile then. The counts run 3, 4, 5, 6 and 7 from Arcana to Void, all different, so an input
  // wired to the wrong school shows up.
  for (int i = 0; i < 5; ++i) profile->SetStones(schools[i], 3 + i);
  UIConsole* console = UIConsole::Create(nullptr);
  Frames(2);
  Console::Instance()->Exec("testing");
  UIConsoleTesting* panel = console->_testing.get();
  panel->OnGeneral_Clicked();
  Frames(2);
  auto* general = panel->_general->GetComponent<UIConsoleGeneral>();
  ASSERT_TRUE(general);

  // The stone inputs start with the counts, so applying them unchanged doubles
  // every count; a field without a whole number adds nothing.
  EXPECT_EQ(general->_arcanaInput->text(), "3");
  // Apply adds the number in each field to the stored count, it does not replace it: Arcana goes
  // from 3 to 3 + 3 = 6 and Void from 7 to 7 + 7 = 14.
  general->OnStonesApply_Clicked();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(profile->GetStones(schools[i]), 2 * (3 + i)) << i;
  // A lone "-" and an empty field hold no number, so Void stays at 14 and Arcana at 6. The other
  // three fields are still applied by this click and are not checked again.
  general->_voidInput->SetText("-");
  general->_arcanaInput->SetText("");
  general->OnStonesApply_Clicked();
  EXPECT_EQ(profile->GetStones(ComboType::Arcana), 6);
  EXPECT_EQ(profile->GetStones(ComboType::Void), 14);

  // A province slider at one half saves 10000 XP and reads fifty percent.
  general->_vaviruLevelSlider->SetValue(0.5f);
  // The Vaviru slider writes its text into _andorLevelLbl, so that is the label to read here in
  // spite of its name.
  EXPECT_NE(general->_andorLevelLbl->text().find("50"), std::string::npos) << general->_andorLevelLbl->text();
  EXPECT_EQ(general->_andorLevelLbl->text().rfind("Progress ", 0), 0u);
  general->OnVaviruSave_Clicked();
  EXPECT_EQ(profile->GetXP_Province(Province::Vaviru), 10000);

  // A hero row sets the hero's XP to its level's XP; rows alternate their
  // shade.
  std::vector<UIConsoleHeroProgressEntry*> rows;
  // A destroyed object can remain a child for a while, so rows on their way out are skipped.
  // Counting them would break the comparison with the collection.
  for (engine::Transform* t : general->_heroProgressionHolder->children())
    if (!t->gameObject()->destroying()) rows.push_back(t->gameObject()->GetComponent<UIConsoleHeroProgressEntry>());
  // The list has a row for every hero of the collection, unlocked or not, which is why an unlocked
  // one has to be looked for below.
  ASSERT_EQ(rows.size(), HeroCollection::Instance().All(HeroCollection::Source::All).size());
  ASSERT_GE(rows.size(), 2u);
  EXPECT_NE(rows[0]->_bg->color().r, rows[1]->_bg->color().r);
  auto owned = std::find_if(rows.begin(), rows.end(), [](UIConsoleHeroProgressEntry* r) {
    return HeroCollection::Instance().Unlocked(*r->_hero);
  });
  ASSERT_NE(owned, rows.end());
  (*owned)->_levelSlider->SetValue(5);
  EXPECT_EQ((*owned)->_levelLbl->text(), "Level 5");
  (*owned)->OnSetLevel_Clicked();
  // The level table starts at index 0, so level 5 is entry 4, and the second half of the pair is
  // its XP.
  EXPECT_EQ(HeroCollection::Instance().GetXP(*(*owned)->_hero), HeroLevelXP()[4].second);

  // The run's blessings and curses, and the battle's AP and fury.
  general->AddBlessing(BlessingID::Blessing_Of_Fortitude);
  general->AddCurse(CurseID::Curse_Of_Rot);
  EXPECT_TRUE(run()->TeamEffects->Has(BlessingID::Blessing_Of_Fortitude));
  EXPECT_TRUE(run()->TeamEffects->Has(CurseID::Curse_Of_Rot));
  general->OnAP_Clicked();
  general->OnMaxFury_Clicked();
  // Both clicks serve the whole local side, so each hero is checked for full AP and fury. The
  // player's own AP is a separate number, checked after the loop.
  for (HeroVisual* hero : scene.local.hero) {
    EXPECT_EQ(hero->HeroAP(), hero->MaxHeroAP);
    EXPECT_EQ(hero->HeroFury(), hero->MaxFury);
  }
  EXPECT_FLOAT_EQ(scene.local.player->APLeft(), 1000);
  // With no potion on offer there is nothing to add, so this step is passed over when the dropdown
  // is empty.
  if (!general->_potionDropdown->options.empty()) {
    UIGauntletInventory* inventory = UIGauntletInventory::Of(run());
    ASSERT_TRUE(inventory);
    const size_t before = inventory->BackpackConsumables().size();
    general->OnAddPotionClicked();
    EXPECT_EQ(inventory->BackpackConsumables().size(), before + 1);
  }
  Frames(2);
  const std::vector<std::string> toasts = ToastTexts(panel->_toaster);
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Added Blessing_Of_Fortitude"), toasts.end());

  // Each of the seven buttons gives its own blessing or curse, three times over, and no other.
  const struct {
    // The name serves twice: as the child object looked up under the tab and as the end of the
    // toast. Both are matched exactly, capitals included. Each row fills in either a blessing or a
    // curse and leaves the other at None.
    const char* button;
    BlessingID blessing;
    CurseID curse;
  } effects[] = {{"Blessing_Of_Fortitude", BlessingID::Blessing_Of_Fortitude, CurseID::None},
                 {"Blessing_of_Cleansing", BlessingID::Blessing_of_Cleansing, CurseID::None},
                 {"Curse_Of_Blood", BlessingID::None, CurseID::Curse_Of_Blood},
                 {"Curse_Of_Draining", BlessingID::None, CurseID::Curse_Of_Draining},
                 {"Curse_Of_Rot", BlessingID::None, CurseID::Curse_Of_Rot},
                 {"Curse_Of_Withering", BlessingID::None, CurseID::Curse_Of_Withering},
                 {"Noxious_Curse", BlessingID::None, CurseID::Noxious_Curse}};
  // Gives the run's count for every row of the table, in table order. A curse of None marks a
  // blessing row and decides which kind is counted.
  auto counts = [&] {
    std::vector<int> n;
    for (const auto& e : effects)
      n.push_back(e.curse == CurseID::None ? run()->TeamEffects->Count(e.blessing)
                                           : run()->TeamEffects->Count(e.curse));
    return n;
  };
  for (size_t i = 0; i < std::size(effects); ++i) {
    engine::Transform* button = panel->_general->transform()->Find(effects[i].button);
    ASSERT_TRUE(button) << effects[i].button;
    // Fortitude and Rot were already added above, so totals would mislead. Only the change made by
    // one click is compared.
    const std::vector<int> before = counts();
    button->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    const std::vector<int> after = counts();
    // Every count is checked after every click. For Curse_Of_Blood, the third row, the differences
    // must be 0, 0, 3, 0, 0, 0, 0, so a button wired to a neighbour's effect fails in two places.
    for (size_t j = 0; j < std::size(effects); ++j)
      EXPECT_EQ(after[j] - before[j], i == j ? UIConsoleGeneral::EFFECT_COUNT : 0)
          << effects[i].button << " gave " << effects[j].button;
    const std::vector<std::string> now = ToastTexts(panel->_toaster);
    EXPECT_NE(std::find(now.begin(), now.end(), std::string("Added ") + effects[i].button), now.end());
  }
  display.Keep("developer_testing_general");
  // The controls beside the hero list.
  std::vector<engine::GameObject*> seen;
  // The holder's parent is the view of the hero list. It is left out because its rows may be cut
  // by the view, which would be reported as faults.
  for (engine::Transform* t : panel->_general->transform()->children())
    if (t != general->_heroProgressionHolder->parent()) seen.push_back(t->gameObject());
  EXPECT_EQ(test_support::FaultsUnder(seen), std::vector<std::string>{});
  EXPECT_EQ(NewErrors(), "");
}

}  // namespace
}  // namespace testing_panel_test

namespace testing_panel_test {
namespace {

// The tab's hero operations, status effects and combos on a hero of the first
// battle, then the hero-change dialog swapping that hero in place.
TEST_F(TestingPanelBattleTest, TheHeroesTabEditsABattleHeroAndSwapsItForAnotherHero) {
  display.Open(1280, 720);
  Settings::SetShowTips(true);
  UIConsole* console = UIConsole::Create(nullptr);
  Frames(2);
  Console::Instance()->Exec("testing");
  UIConsoleTesting* panel = console->_testing.get();
  panel->OnHeroes_Clicked();
  Frames(2);
  auto* tab = panel->_heroes->GetComponent<UIConsoleHeroes>();
  ASSERT_TRUE(tab);
  HeroVisual* hero = scene.local.hero[0];
  ASSERT_GE(tab->_heroes.size(), 4u);
  // The tab keeps hero ids, not pointers, in the same order as its portraits, so entry 0, portrait
  // 0 and hero[0] belong together.
  EXPECT_EQ(tab->_heroes[0], hero->ID());
  EXPECT_EQ(tab->_heroesImgs[0]->sprite(), Art::PortraitOf(*hero->heroAsset));
  EXPECT_FALSE(tab->_heroDetailsGO->activeSelf());
  // A portrait past the heroes there are picks nothing.
  tab->OnHero_Clicked(UIConsoleHeroes::HERO_BUTTONS);
  EXPECT_FALSE(tab->CurrentHero());

  tab->OnHero_Clicked(0);
  Frames(1);
  ASSERT_EQ(tab->CurrentHero(), hero);
  EXPECT_TRUE(tab->_heroDetailsGO->activeSelf());
  EXPECT_EQ(tab->_nameLbl->text(), hero->heroAsset->name);
  std::vector<std::string> rows;
  for (engine::Transform* t : tab->_statsRoot->children())
    if (!t->gameObject()->destroying()) rows.push_back(t->gameObject()->GetComponent<engine::Text>()->text());
  // The size is asserted first because rows[3] is read below. Comparing with StatLines() checks
  // both the texts and their order.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows, tab->StatLines());
  EXPECT_EQ(rows[3], engine::Format("Base Armor {0}", hero->Effects()->BaseArmor));
  // The sliders act on the hero as soon as their value changes, with no button to confirm. The
  // percent is a fraction: 0.5 stands for fifty percent.
  tab->_agiFlat->SetValue(4);
  tab->_agiPercent->SetValue(0.5f);
  EXPECT_EQ(hero->Effects()->AgilityFlat(), 4);
  EXPECT_FLOAT_EQ(hero->Effects()->AgilityPercent(), 0.5f);

  // Health, death and revival.
  tab->On1HP_Clicked();
  // Health goes to 1 first so that healing has something to restore. The order matters again
  // below: the hero must be dead before Revive is tried.
  EXPECT_EQ(hero->Health(), 1);
  tab->OnHeal_Clicked();
  EXPECT_EQ(hero->Health(), hero->MaxHealth());
  tab->OnKill_Clicked();
  Frames(10);
  EXPECT_TRUE(hero->IsDead());
  tab->OnRevive_Clicked();
  Frames(2);
  EXPECT_FALSE(hero->IsDead());
  EXPECT_EQ(hero->Health(), hero->MaxHealth());

  // Every option names its status; a few are checked on the hero's sheet.
  ASSERT_EQ(tab->_statusEffectList.size(), 31u);
  // The dropdown's index is used as an index into _statusEffectList, so the two must have the same
  // length and order.
  EXPECT_EQ(tab->_statusEffectsDropdown->options.size(), 31u);
  struct Case {
    const char* option;
    // The statuses end up in different places: some are flags among the effects, some raise a flat
    // number, and the shield stands on the hero itself. So each case brings its own check.
    std::function<bool(HeroVisual*)> took;
  };
  const Case cases[] = {
      {"Bleed", [](HeroVisual* h) { return h->Effects()->Has(HeroEffects::Bleed); }},
      {"Silence", [](HeroVisual* h) { return h->Effects()->Has(HeroEffects::Silenced); }},
      {"Ward", [](HeroVisual* h) { return h->Effects()->WardFlat() > 0; }},
      {"Might", [](HeroVisual* h) { return h->Effects()->PowerFlat() > 0; }},
      {"Shield", [](HeroVisual* h) { return h->Shield() > 0; }},
  };
  for (const Case& c : cases) {
    size_t index = 0;
    while (index < tab->_statusEffectList.size() && tab->_statusEffectList[index].first != c.option) ++index;
    ASSERT_LT(index, tab->_statusEffectList.size()) << c.option;
    tab->_statusEffectsDropdown->SetValue(static_cast<int>(index));
    tab->OnAddStatusEffect_Clicked();
    Frames(10);
    EXPECT_TRUE(c.took(hero)) << c.option;
  }

  // A combo stack opens a combo on the hero, cast by its side's first hero.
  int opened = 0;
  EventComboOpened::Handler onCombo{[&](void*, EventComboOpened& e) {
    // The hero under test is hero[0] itself, so source and target are the same hero here. The type
    // is checked too, so other combos are not counted.
    if (e.Target == hero && e.Source == scene.local.hero[0] && e.Type == ComboType::Arcana) ++opened;
  }};
  EventComboOpened::Subcribe(onCombo);
  // The enum's value is used directly as the option index, so the dropdown must list the combos in
  // enum order.
  tab->_comboDropdown->SetValue(static_cast<int>(ComboType::Arcana));
  tab->OnAddCombo_Clicked();
  EventComboOpened::Unsubcribe(onCombo);
  EXPECT_EQ(opened, 1);
  Frames(2);
  const std::vector<std::string> toasts = ToastTexts(panel->_toaster);
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Added Shield"), toasts.end());
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Added Combo Arcana"), toasts.end());
  // Every dropdown's list lies wholly on the screen.
  for (engine::Dropdown* d :
       {tab->_statusEffectsDropdown, tab->_comboDropdown, tab->_deckCards, tab->_deckLocation, tab->_deckEffect}) {
    // The items are read a frame after Show, once the list has been built. Each list is hidden
    // again before the next one opens, so it covers nothing in the final picture.
    d->Show();
    Frames(1);
    const auto items = d->items();
    ASSERT_EQ(items.size(), d->options.size());
    // The options run downwards, so if the last one's lower edge is on the screen the ones above
    // it clear the bottom as well. Half a unit is allowed for rounding.
    const auto last = engine::RectTransform::Of(items.back())->GetWorldCorners();
    EXPECT_GE(last[0].y, -0.5f) << d->gameObject()->name;
    if (d == tab->_statusEffectsDropdown) display.Keep("developer_testing_heroes_effects");
    d->Hide();
  }
  Frames(1);
  display.Keep("developer_testing_heroes");
  EXPECT_EQ(test_support::FaultsUnder({tab->gameObject()}), std::vector<std::string>{});

  // The change: same id and slot, the new hero's cards but its ultimate, an
  // empty hand, the squad's record following, and the tab refreshed.
  const int id = hero->ID();
  BoardSlot* slot = hero->boardSlot();
  tab->OnChange_Clicked();
  UIConsoleChangeHero* dialog = tab->_changeHero;
  ASSERT_TRUE(dialog->gameObject()->activeSelf());
  EXPECT_EQ(dialog->_titleLbl->text(), "Change " + hero->heroAsset->name + "?");
  Frames(1);
  // The dialog offers the heroes of the collection and the monsters together, so its length is the
  // sum of both.
  EXPECT_EQ(dialog->_buttonList.size(), HeroCollection::Instance().All(HeroCollection::Source::All).size() +
                                            HeroCollection::Instance().All(HeroCollection::Source::Monsters).size());
  std::shared_ptr<HeroAsset> picked;
  // The loop does not stop at a match, so the last suitable entry wins. It must differ from the
  // current hero, be of type Hero, which rules out monsters, and own cards, so that the deck
  // comparison has something to compare.
  for (const auto& h : dialog->Entries())
    if (h->ID != hero->heroAsset->ID && h->Type == HeroType::Hero && !h->AllCards().empty()) picked = h;
  ASSERT_TRUE(picked);
  const std::string before = hero->heroAsset->name;
  // Picking only changes the title; the swap waits for OK. That is why the old asset can still be
  // read from the hero below.
  dialog->OnHeroBtn_Clicked(picked);
  EXPECT_EQ(dialog->_titleLbl->text(), "Change " + before + " to " + picked->name + "?");
  Frames(2);
  display.Keep("developer_testing_change_hero");
  EXPECT_EQ(test_support::FaultsUnder(
                WithShownRows({dialog->_titleLbl->gameObject(), dialog->_img->gameObject()}, dialog->_listRoot)),
            std::vector<std::string>{});
  // This shared pointer keeps the old asset at hand after the swap, when the hero no longer points
  // to it and the squad is asked whether it still holds it.
  const std::shared_ptr<HeroAsset> old = hero->heroAsset;
  dialog->OnOK_Clicked();
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  EXPECT_EQ(hero->heroAsset, picked);
  EXPECT_EQ(hero->ID(), id);
  EXPECT_EQ(hero->boardSlot(), slot);
  EXPECT_TRUE(hero->handVis->CardsInHand.empty());
  // Decks are compared by card ID as multisets: order does not matter, but the number of copies
  // does.
  std::multiset<std::string> expected, deck;
  for (const auto& c : picked->AllCards())
    if (c && !c->Ultimate()) expected.insert(c->ID);
  for (const auto& c : hero->heroDeck->Cards()) deck.insert(c->ID);
  EXPECT_EQ(deck, expected);
  EXPECT_TRUE(Settings::CurrentTeam()->GetHero(picked.get()));
  EXPECT_FALSE(Settings::CurrentTeam()->GetHero(old.get()));
  EXPECT_EQ(tab->_heroesImgs[0]->sprite(), Art::PortraitOf(*picked));
  // The new hero draws and its hand shows the card.
  hero->Owner()->DrawACard(hero, 0, false, nullptr, false);
  Frames(30);
  EXPECT_EQ(hero->handVis->CardsInHand.size(), 1u);
  Frames(5);
  EXPECT_EQ(NewErrors(), "");
}

}  // namespace
}  // namespace testing_panel_test
