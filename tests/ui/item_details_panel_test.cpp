// The item-details panel on the shipped content: which page a close goes back to (the one level
// of origin), and what each page shows of a shipped hero, card, artifact, consumable and rune.

#include <gtest/gtest.h>

#include "engine/render/render_system.h"

#include "engine/ui/rect_transform.h"

#include "engine/input/input.h"

#include "support/shot_sizes.h"

#include "ui/collection/artifact_entry.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/rune_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "persistence/hero_collection.h"
#include "persistence/store_answers.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/details/detail_pages.h"
#include "ui/details/hero_cards.h"
#include "ui/details/hero_page.h"
#include "ui/details/item_details_panel.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/hero_profile_popup.h"
#include "ui/widgets/ui_card.h"

namespace item_details_panel_test {
namespace {

// Holds the one details panel a test works on and the shipped content around it. The tests create
// the panel themselves, drive it through its Show overloads, its close handler and the pages'
// click handlers, and then read the page widgets or the hero roster. ItemDetailsPagesTest builds
// on this class and adds a display for the drawn pages. The asset helpers give null when the
// content has none, so a test asserts on them before use.
class ItemDetailsPanelTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void SetUp() override {
    // The base fixture comes first and the store answers go on top of it. TearDown runs the other
    // way round, so the panel is destroyed while the answers and the base fixture are still in
    // place.
    FirstBattleFixture::SetUp();
    // As the game at its boot: the hero roster answers the heroes' paths and levels.
    store_answers::Install();
  }
  void TearDown() override {
    // Null when a test made no panel or has already destroyed it and cleared the pointer, as
    // TheGamesCallersOpenThePages does.
    if (panel) engine::DestroyImmediate(panel->gameObject());
    store_answers::Uninstall();
    FirstBattleFixture::TearDown();
  }
  std::shared_ptr<HeroAsset> AHero() {
    // The first hero of the roster is handed on without cloning it, unlike a test that wants a
    // private record to change.
    auto heroes = HeroCollection::Instance().All(HeroCollection::Source::All);
    return heroes.empty() ? nullptr : heroes.front();
  }
  std::shared_ptr<CardAsset> ACard() {
    auto cards = CardList::Instance().All();
    return cards.empty() ? nullptr : cards.front();
  }
  std::shared_ptr<RuneAsset> ARune() {
    auto& runes = RuneAsset::All();
    return runes.empty() ? nullptr : runes.front();
  }
  UIItemDetails* panel = nullptr;
};

// The page on screen after each step, and whether the panel is still up.
std::string OnScreen(const UIItemDetails& p) {
  // Asked first, so a hidden panel reads "closed" whatever its pages' own active flags say.
  if (!p.Shown()) return "closed";
  std::string out;
  // Joins the names of the active pages with "+": hero and card both active would read
  // "hero+card". An exact match with one name therefore also proves that the other pages are
  // hidden. The parameter is generic because the pages have different types, and a page that is
  // null is skipped.
  auto add = [&](const auto* page, const char* name) {
    if (page && page->gameObject()->activeSelf()) out += out.empty() ? name : std::string("+") + name;
  };
  add(p.HeroPage(), "hero");
  add(p.MonsterPage(), "monster");
  add(p.CardPage(), "card");
  add(p.ArtifactPage(), "artifact");
  add(p.ConsumablePage(), "consumable");
  add(p.RunePage(), "rune");
  // "empty" is a panel that is up with no page active, kept apart from "closed" so that the two
  // cannot be confused in a failure.
  return out.empty() ? "empty" : out;
}

// Walks one panel through tables of steps and compares the page on screen after each of them. The
// panel is shared by all the cases, so each table ends with a close that reads "closed"; a new
// case must do the same, or the next one starts with a page still up.
TEST_F(ItemDetailsPanelTest, ClosingGoesBackOneLevelToTheHeroOrMonsterPage) {
  panel = UIItemDetails::Create(nullptr);
  const std::shared_ptr<HeroAsset> hero = AHero();
  const std::shared_ptr<CardAsset> card = ACard();
  const std::shared_ptr<RuneAsset> rune = ARune();
  ASSERT_TRUE(hero && card && rune);

  // Hero and Monster show the same hero record and differ only in the call, so the page that
  // appears depends on the way in and not on the record.
  enum class Step { Hero, Monster, Card, NoCard, Rune, Close };
  struct Case {
    const char* name;
    // For the hero shown over the hero page, the second Show records the hero page as the origin,
    // so the first close still reads "hero" and only the second reads "closed". The two cards in a
    // row leave no origin, so there a single close is enough.
    std::vector<std::pair<Step, const char*>> steps;  // each step and the page on screen after it
  } cases[] = {
      {"hero, its card, back to the hero, closed",
       {{Step::Hero, "hero"}, {Step::Card, "card"}, {Step::Close, "hero"}, {Step::Close, "closed"}}},
      {"monster, its card, back to the monster",
       {{Step::Monster, "monster"}, {Step::Card, "card"}, {Step::Close, "monster"}, {Step::Close, "closed"}}},
      {"a rune from the hero page closes all", {{Step::Hero, "hero"}, {Step::Rune, "rune"}, {Step::Close, "closed"}}},
      {"a card with none changes nothing", {{Step::Hero, "hero"}, {Step::NoCard, "hero"}, {Step::Close, "closed"}}},
      {"a hero over the hero page keeps the hero origin",
       {{Step::Hero, "hero"}, {Step::Hero, "hero"}, {Step::Close, "hero"}, {Step::Close, "closed"}}},
      {"a card straight after a card records no origin",
       {{Step::Card, "card"}, {Step::Card, "card"}, {Step::Close, "closed"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int i = 0;
    for (const auto& [step, expected] : c.steps) {
      switch (step) {
        case Step::Hero: panel->Show(hero, false); break;
        case Step::Monster: panel->ShowMonster(hero); break;
        case Step::Card: panel->Show(card, false, nullptr); break;
        // The empty pointer keeps the card type, so this takes the same overload as Step::Card,
        // only without a card.
        case Step::NoCard: panel->Show(std::shared_ptr<CardAsset>(), false, nullptr); break;
        case Step::Rune: panel->Show(rune); break;
        case Step::Close: panel->OnClose_Clicked(); break;
      }
      EXPECT_EQ(OnScreen(*panel), expected) << "after step " << i++;
    }
  }
  EXPECT_NE(UIGauntletHeroProfilePopup::Instance(), panel->MonsterPage()) << "the panel's monster page is its own";
}

// Adds a display to the panel fixture, so that the pages are drawn and their texts can be read
// back from the screen.
class ItemDetailsPagesTest : public ItemDetailsPanelTest {
 protected:
  void SetUp() override {
    ItemDetailsPanelTest::SetUp();
    // The display is opened at its size before the panel is created. TearDown destroys the panel
    // through the base class first and closes the display last.
    display.Open(1280, 720);
    panel = UIItemDetails::Create(nullptr);
  }
  void TearDown() override {
    ItemDetailsPanelTest::TearDown();
    display.Close();
  }
  // Draws the panel and keeps the shot; the texts drawn come back.
  std::set<std::string> Shot(const std::string& name) {
    // Card widgets grow into place over half a second.
    Frames(40);
    display.Keep("item_details_" + name);
    // An expectation and not an assertion: a page with faults still returns its texts, and the
    // checks after it still run. The name tells which shot failed.
    EXPECT_EQ(test_support::FaultsUnder({panel->gameObject()}), std::vector<std::string>{}) << name;
    return test_support::DrawnStrings();
  }
  test_support::ShotDisplay display;
};

// Each page from a shipped asset, drawn at 1280 x 720 and readable: the Warden's statistics, its
// cards and its path (chosen on the ultimates tab), the Mending Light's cost and text, the
// Ancestral Band, the Bulwark Potion and the Rune of Focus.
TEST_F(ItemDetailsPagesTest, EachPageShowsTheNumbersOfAShippedItem) {
  // Gives back the texts that were not drawn, each as " [text]", so comparing with "" passes when
  // all are there and otherwise prints the missing ones: a lost armour value of 4 reads " [4]".
  // Whole strings are matched, so "70" does not count as "7".
  auto has = [](const std::set<std::string>& drawn, const std::vector<std::string>& texts) {
    std::string missing;
    for (const std::string& t : texts)
      if (!drawn.count(t)) missing += " [" + t + "]";
    return missing;
  };
  std::shared_ptr<HeroAsset> warden = HeroCollection::Instance().FromName("Warden");
  ASSERT_TRUE(warden);
  panel->Show(warden, false);
  std::set<std::string> drawn = Shot("hero_info");
  EXPECT_EQ(has(drawn, {"Warden", "Level 1", "0/200", "70", "4", "Tank", "Stone Guard", "Shield Bash", "Second Wind",
                        "Bulwark"}),
            "");
  EXPECT_EQ(test_support::CoveredTexts({"HeroStats_Health", "HeroStats_Armor", "HeroStats_Ward", "Might", "Spirit"}),
            std::vector<std::string>{})
      << "the statistics stand clear of the cards beside them";
  // Asserted before back() is used, which needs a list that is not empty. The four are the card
  // names looked for in the shot above.
  ASSERT_EQ(panel->HeroPage()->CardWidgets().size(), 4u);
  EXPECT_EQ(panel->HeroPage()->CardWidgets().back()->Card->name, "Bulwark") << "the ultimate ends the list";

  UIItemDetailsHero* page = panel->HeroPage();
  // The path has to be chosen before the ultimates tab is drawn, since that shot looks for the
  // chosen path's name and the equipped mark.
  page->OnPathA_Clicked();
  ASSERT_TRUE(warden->CurrentPath());
  EXPECT_EQ(warden->CurrentPath()->name, "Bulwark Path") << "the chosen path is the hero's";
  page->OnUltimateBtn_Clicked();
  drawn = Shot("hero_ultimates");
  EXPECT_EQ(has(drawn, {"Bulwark", warden->CurrentPath()->Localized_Name(), "Ultimate"}), "");
  // Entries count from 0: entry 0 is the path just chosen, and entry 1 is the one whose button
  // must be hidden.
  EXPECT_TRUE(page->EquippedMarkShown(0));
  EXPECT_FALSE(page->_ultEquipButtons[1]->gameObject()->activeSelf()) << "a path the hero does not have has no button";

  page->OnCardsBtn_Clicked();
  drawn = Shot("hero_cards");
  EXPECT_EQ(has(drawn, {"Starter", "Ultimate", "Page 1/1"}), "");
  // The returned texts of this and the next three tabs are dropped on purpose of the call alone:
  // Shot still draws each tab and fails on anything unreadable in it.
  page->OnOverviewBtn_Clicked();
  Shot("hero_overview");
  page->OnHeirloomsBtn_Clicked();
  Shot("hero_heirlooms");
  page->OnSlateBtn_Clicked();
  Shot("hero_frames");
  page->OnSkinsBtn_Clicked();
  Shot("hero_skins");

  std::shared_ptr<CardAsset> mending = CardList::Instance().FromName("Mending Light", false);
  ASSERT_TRUE(mending);
  // Shown in the same panel without closing the hero page first, so the card page has to replace
  // it; the shot then checks what is left on screen.
  panel->Show(mending, false, nullptr);
  drawn = Shot("card");
  EXPECT_EQ(has(drawn, {"Mending Light", "Ability", "AP", "2", "Support", "Heal an ally hero for 7."}), "");
  // The drawn texts only say that a "2" stands somewhere on the page; this ties the number to the
  // cost label.
  EXPECT_EQ(panel->CardPage()->_apCostText->text(), "2");
  EXPECT_FALSE(panel->CardPage()->_castTimeImage->gameObject()->activeSelf()) << "an instant card has no cast time";

  std::shared_ptr<ArtifactAsset> band = engine::Resources::Load<ArtifactAsset>("Artifacts/Ancestral Band");
  ASSERT_TRUE(band);
  panel->Show(band, nullptr);
  drawn = Shot("artifact");
  EXPECT_EQ(has(drawn, {"Ancestral Band", "Artifact", "Passed from hero to hero."}), "");

  std::shared_ptr<GauntletItem> potion = engine::Resources::Load<GauntletItem>("Gauntlet/Items/Bulwark Potion");
  ASSERT_TRUE(potion);
  panel->Show(potion, nullptr);
  drawn = Shot("consumable");
  EXPECT_EQ(has(drawn, {"Bulwark Potion", "A hero of your party gains 12 Armor."}), "");

  std::shared_ptr<RuneAsset> rune = RuneAsset::Get("Rune of Focus");
  // When the lookup by name finds nothing, the whole list is searched by the asset's name field.
  // If that fails too, the assertion below ends the test before the rune is shown.
  if (!rune)
    for (const auto& r : RuneAsset::All())
      if (r && r->name == "Rune of Focus") rune = r;
  ASSERT_TRUE(rune);
  panel->Show(rune);
  drawn = Shot("rune");
  EXPECT_EQ(has(drawn, {"Rune of Focus", "Mastery", "Faster casting."}), "");
}

// The heirloom page and the card list on the Warden as it levels: its heirloom (unlocked at level
// 5) cannot be equipped before, equips and unequips with the roster's answer announced after; its
// level-3 card is locked at level 1 unless bought, and had from level 3 on.
TEST_F(ItemDetailsPanelTest, HeirloomsAndCardsOpenWithTheHerosLevel) {
  std::shared_ptr<HeroAsset> warden = HeroCollection::Instance().FromName("Warden");
  ASSERT_TRUE(warden);
  // The level checks below only mean something for a hero the player has, so a locked Warden stops
  // the test here.
  ASSERT_TRUE(HeroCollection::Instance().Unlocked(*warden));
  // Filled by the handler in the order the events arrive. An event without an heirloom is written
  // as "none", which is how taking one off shows up.
  std::vector<std::string> announced;
  EventHeirloomEquipped::Handler onEquipped(
      [&](void*, EventHeirloomEquipped& e) { announced.push_back(e.Heirloom ? e.Heirloom->name : "none"); });
  EventHeirloomEquipped::Subcribe(onEquipped);
  panel = UIItemDetails::Create(nullptr);
  panel->Show(warden, false);
  UIItemDetailsHero* page = panel->HeroPage();
  UIHeroHeirloom* heirlooms = page->_heirloomsPanel;
  UIHeroCards* cards = page->_cardsPanel;
  // Reads the list afresh at each call and returns whether the card is unlocked. A card that is
  // not listed adds a failure of its own, so the false returned then cannot pass for a locked
  // card.
  auto stoneGuardPlus = [&] {
    for (const UIHeroCards::Entry& e : cards->List())
      if (e.Card && e.Card->name == "Stone Guard+") return e.Unlocked;
    ADD_FAILURE() << "no Stone Guard+ in the list";
    return false;
  };

  ASSERT_TRUE(heirlooms->EntryArtifact(0));
  EXPECT_EQ(heirlooms->EntryArtifact(0)->name, "Ancestral Band");
  EXPECT_FALSE(heirlooms->EntryOwned(0)) << "level 1 is below the heirloom's level 5";
  EXPECT_FALSE(heirlooms->EntryArtifact(1)) << "the Warden has one heirloom: the other entries stay empty";
  // The click handler counts entries from 1, while EntryArtifact, EntryOwned and EquippedMarkShown
  // count from 0. Here 1 is the locked Ancestral Band at index 0, and 3 is the empty entry at
  // index 2.
  heirlooms->OnClick_Equip(1);
  heirlooms->OnClick_Equip(3);
  EXPECT_TRUE(announced.empty()) << "a locked or empty entry equips nothing";
  // One more than the four card widgets of the info tab: this list also holds a card that is still
  // locked.
  ASSERT_EQ(cards->List().size(), 5u) << "three starters, the ultimate and the level-3 card";
  EXPECT_FALSE(stoneGuardPlus());

  HeroCollection::Instance().AddPurchasedAbility(*warden, *CardList::Instance().FromName("Stone Guard+", false));
  // The page is shown again after each change to the roster, before its lists are read. The hero
  // is still at level 1 here, so only the purchase can have opened the card.
  page->Show(warden, false);
  EXPECT_TRUE(stoneGuardPlus()) << "a bought card is had below its level";

  // 860 experience brings the Warden to level 5, as checked below, which is just the level its
  // heirloom asks for.
  HeroCollection::Instance().SetXP(*warden, 860);
  page->Show(warden, false);
  EXPECT_EQ(static_cast<int>(warden->Level()), 5);
  EXPECT_TRUE(heirlooms->EntryOwned(0));
  heirlooms->OnClick_Equip(1);
  ASSERT_TRUE(HeroCollection::Instance().GetHeirloom(*warden));
  EXPECT_EQ(HeroCollection::Instance().GetHeirloom(*warden)->name, "Ancestral Band");
  EXPECT_TRUE(heirlooms->EquippedMarkShown(0));
  heirlooms->OnClick_Unequip();
  // Exactly two announcements, one for the equip and one for the unequip. Comparing the whole list
  // also shows that the earlier clicks on the locked and empty entries added nothing.
  EXPECT_EQ(announced, (std::vector<std::string>{"Ancestral Band", "none"}));
  // The handler writes to the local list by reference, so it is taken off before both go out of
  // scope.
  EventHeirloomEquipped::Unsubcribe(onEquipped);
}

// On the heirloom page, an unlocked heirloom's tile dragged onto the heirloom slot becomes the one
// the hero carries (announced), and dragged off the page onto nothing it is carried no longer; a
// locked tile does not drag. The page reads cleanly on the three window shapes.
TEST_F(ItemDetailsPanelTest, AnHeirloomDraggedOntoItsSlotIsCarriedAndDraggedOffItIsNot) {
  std::shared_ptr<HeroAsset> warden = HeroCollection::Instance().FromName("Warden");
  ASSERT_TRUE(warden);
  std::vector<std::string> announced;
  EventHeirloomEquipped::Handler onEquipped(
      [&](void*, EventHeirloomEquipped& e) { announced.push_back(e.Heirloom ? e.Heirloom->name : "none"); });
  EventHeirloomEquipped::Subcribe(onEquipped);
  panel = UIItemDetails::Create(nullptr);
  panel->Show(warden, false);
  UIItemDetailsHero* page = panel->HeroPage();
  UIHeroHeirloom* heirlooms = page->_heirloomsPanel;
  page->OnHeirloomsBtn_Clicked();
  Frames(3);
  // This pointer is used for the rest of the test, across a second Show of the page, so the page
  // has to keep its entry objects and refill them instead of creating new ones.
  UIArtifactEntry* band = heirlooms->Entry(0);
  ASSERT_TRUE(band && band->gameObject()->activeInHierarchy());
  EXPECT_FALSE(band->DraggingEnabled) << "a locked heirloom drags";
  // The middle of two opposite corners: corners at (100, 50) and (180, 130) give (140, 90). The
  // result is used directly as a pointer position.
  auto centre = [](engine::GameObject* go) {
    auto c = engine::RectTransform::Of(go)->GetWorldCorners();
    return engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  };
  // Plays a drag as a player would make it, with at least one frame after each input so that the
  // steps are handled one by one. The pointer first moves 30 units sideways with the button held
  // and only then goes to the target, and the frames after the release let the drop take effect
  // before the caller checks it.
  auto drag = [&](engine::Vector2 from, engine::Vector2 to) {
    engine::ScriptedInput::Move(from);
    Frame();
    engine::ScriptedInput::Press(from);
    Frame();
    engine::ScriptedInput::Move({from.x + 30, from.y});
    Frame();
    engine::ScriptedInput::Move(to);
    Frames(2);
    engine::ScriptedInput::Release(to);
    Frames(2);
  };
  // The locked tile is dragged over the same route as the unlocked one later, so the only
  // difference between the two results is the hero's level.
  drag(centre(band->gameObject()), centre(heirlooms->_slot));
  EXPECT_TRUE(announced.empty()) << "a locked heirloom was equipped";

  HeroCollection::Instance().SetXP(*warden, 860);
  page->Show(warden, true);
  // The heirloom tab is chosen again after the page is shown, and the frames let it settle before
  // positions are read from the tile and the slot.
  page->OnHeirloomsBtn_Clicked();
  Frames(3);
  ASSERT_TRUE(band->DraggingEnabled) << "the unlocked heirloom does not drag";
  // Taken before the drag, to check afterwards that the tile itself returns to its place and that
  // only the slot's content changes.
  const engine::Vector2 home = engine::RectTransform::Of(band->gameObject())->anchoredPosition();
  drag(centre(band->gameObject()), centre(heirlooms->_slot));
  // The whole list is compared, so the drop has to announce the heirloom once and not a second
  // time.
  ASSERT_EQ(announced, std::vector<std::string>{"Ancestral Band"});
  ASSERT_TRUE(HeroCollection::Instance().GetHeirloom(*warden));
  EXPECT_EQ(HeroCollection::Instance().GetHeirloom(*warden)->name, "Ancestral Band");
  EXPECT_TRUE(heirlooms->EquippedMarkShown(0));
  EXPECT_TRUE(engine::RectTransform::Of(band->gameObject())->anchoredPosition() == home) << "the tile did not go back";
  // Runs with the heirloom carried, so the filled slot is looked at too. The callback lets the
  // helper advance this fixture's frames, and the list that comes back names the faults found.
  EXPECT_EQ(
      test_support::LookAtEachSize("item_details_heirloom_slot", {panel->gameObject()}, [&](int n) { Frames(n); }),
      std::vector<std::string>{});

  // Off the page, onto the panel's empty top corner: carried no longer.
  drag(centre(band->gameObject()), {4, static_cast<float>(engine::Screen::height()) - 4});
  // The first name is left from the drop on the slot, so the drag off the page adds just "none".
  // Its target is worked out from the current screen height and not from a fixed one, because the
  // sizes were changed in between: at a height of 720 it is (4, 716).
  EXPECT_EQ(announced, (std::vector<std::string>{"Ancestral Band", "none"}));
  EventHeirloomEquipped::Unsubcribe(onEquipped);
}

// The game's own callers: a right click on a card of the hero page opens its card page over the
// hero page (and closing goes back); in a run, the backpack's portrait opens the run's hero page,
// whose back button only hides it.
TEST_F(ItemDetailsPanelTest, TheGamesCallersOpenThePages) {
  std::shared_ptr<HeroAsset> warden = HeroCollection::Instance().FromName("Warden");
  ASSERT_TRUE(warden);
  panel = UIItemDetails::Create(nullptr);
  panel->Show(warden, false);
  ASSERT_FALSE(panel->HeroPage()->CardWidgets().empty());
  UICard* first = panel->HeroPage()->CardWidgets().front().get();
  engine::PointerEventData right;
  // The event is built by hand and given straight to the widget; the pointer id -2 is what marks
  // it as a right click.
  right.pointerId = -2;
  first->OnClicked(right);
  EXPECT_EQ(OnScreen(*panel), "card");
  // Compared as pointers: the page shows the very card the widget holds, not another with the same
  // name.
  EXPECT_EQ(panel->CardPage()->ShownCard(), first->Card);
  panel->OnClose_Clicked();
  EXPECT_EQ(OnScreen(*panel), "hero");
  // The panel must be gone before the battle scene is built, and the pointer is cleared because
  // TearDown would otherwise destroy the panel a second time.
  engine::DestroyImmediate(panel->gameObject());
  panel = nullptr;

  scene = BuildFirstBattle();
  GameManager_Gauntlet* run = scene.gauntlet;
  ASSERT_TRUE(run && run->_heroInfoPage && run->_backpack);
  // Waits until the run can be saved, for 2000 frames at most. Running out of frames does not fail
  // here; the checks that follow then meet a run that is not ready.
  for (int i = 0; i < 2000 && !run->CanSave; ++i) Frame();
  // Set by hand to put the run on its map before the menu bar's backpack button is used.
  GameManager::Instance->OnMap = true;
  run->MenuBar()->GetComponent<UIGauntletMenuBar>()->OnBackback_Clicked(-1);
  Frames(3);
  // Found by the names of the objects along the path, so renaming one of them in the backpack
  // window breaks this lookup.
  engine::Transform* info = run->_backpack->transform()->Find("Window/HeroPanel/HeroFrame1/HeroInfoButton");
  ASSERT_TRUE(info);
  ClickObject(info->gameObject());
  // This hero page belongs to the run and not to a details panel, which is why its back button is
  // tested on its own.
  auto* page = run->_heroInfoPage->GetComponent<UIItemDetailsHero>();
  ASSERT_TRUE(page);
  EXPECT_TRUE(run->_heroInfoPage->activeInHierarchy());
  ASSERT_TRUE(page->Hero());
  EXPECT_FALSE(page->_buttonFrame->gameObject()->activeSelf()) << "frames are not chosen in a run";
  page->OnBackBtn_Clicked();
  EXPECT_FALSE(run->_heroInfoPage->activeSelf());
}

// The card page's rules of what it shows: the cost ("X" for a card paying per AP, the ultimate's
// cost for an ultimate even then), the cast time (not for instant or channelled cards), the range
// image, and a trap's type without minion numbers.
TEST_F(ItemDetailsPanelTest, TheCardPageShowsCostCastTimeRangeAndType) {
  // One row is one card and what its page must show. The second row has a per-AP script, an AP
  // cost of 1 and an ultimate cost of 5: the ultimate cost wins over both, so the label reads "5".
  // A range image of -1 means that none is lit, which the trap row gets from a range value of 99
  // that matches no image.
  struct Case {
    const char* name;
    std::string script;
    int ap, ultimate;
    CastTurn cast;
    RangeType range;
    bool minion, trap;
    const char* cost;
    bool castShown;
    int rangeImage;
    const char* type;
    bool minionNumbers;
  } cases[] = {
      {"per AP", "DamagePerAP", 2, 0, CastTurn::Delay, RangeType::AllEnemies, false, false, "X", true,
       UIItemDetailsCard::RangeRanged, "FlipCard_Ability", false},
      {"ultimate per AP", "HealPerOverloadAll", 1, 5, CastTurn::Instant, RangeType::Melee, false, false, "5", false,
       UIItemDetailsCard::RangeMelee, "FlipCard_Ability", false},
      {"channelled", "", 3, 0, CastTurn::Channel, RangeType::RangedAllyMinion, false, false, "3", false,
       UIItemDetailsCard::RangeMinion, "FlipCard_Ability", false},
      {"minion", "", 1, 0, CastTurn::Long, RangeType::AllAllyHeroes, true, false, "1", true,
       UIItemDetailsCard::RangeSupport, "Minion", true},
      {"trap", "", 1, 0, CastTurn::Medium, static_cast<RangeType>(99), true, true, "1", true, -1, "Minion", false},
  };
  panel = UIItemDetails::Create(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new card for each row, so no field is carried over from the row before. All fields are set
    // before Show, which fills the page from them.
    auto card = std::make_shared<CardAsset>();
    // Named after the row, which no catalogue card is, so no upgraded form can be found and the
    // upgrade button has to stay hidden.
    card->name = card->ID = c.name;
    card->AbilityScriptName_Third = c.script;
    card->APCost = c.ap;
    card->UltimateCost = c.ultimate;
    card->CastTurn = c.cast;
    card->rangeType = c.range;
    card->IsMinion = c.minion;
    card->Trap = c.trap;
    panel->Show(card, false, nullptr);
    UIItemDetailsCard* page = panel->CardPage();
    EXPECT_EQ(page->_apCostText->text(), c.cost);
    EXPECT_EQ(page->_castTimeImage->gameObject()->activeSelf(), c.castShown);
    EXPECT_EQ(page->LitRangeImage(), c.rangeImage);
    // The expected type is a localization key, looked up in the same way as the page's text, so
    // the check does not depend on the language in use.
    EXPECT_EQ(page->_cardTypeLbl->text(), Localizer::Get(c.type));
    // The trap row is flagged as a minion as well, so these two checks show that the trap flag
    // hides the numbers even then.
    EXPECT_EQ(page->MinionAttackGroup->activeSelf(), c.minionNumbers);
    EXPECT_EQ(page->MinionHealthGroup->activeSelf(), c.minionNumbers);
    EXPECT_FALSE(page->_upgradeButton->gameObject()->activeSelf()) << "no form of it in the catalogue";
  }
}

// The upgrade toggles: the card page goes to the catalogue's upgraded form and back; an artifact's
// ability card does the same with its tips, twice returning to the regular card; a boon shows as
// its plain card with no toggle, and an upgraded card opened directly keeps itself.
TEST_F(ItemDetailsPanelTest, UpgradeTogglesGoToTheUpgradedFormAndBack) {
  std::shared_ptr<CardAsset> guard = CardList::Instance().FromName("Stone Guard", false);
  std::shared_ptr<CardAsset> guardPlus = CardList::Instance().FromName("Stone Guard+", false);
  ASSERT_TRUE(guard && guardPlus);
  panel = UIItemDetails::Create(nullptr);
  panel->Show(guard, false, nullptr);
  // The panel keeps one card page and refills it, so this pointer is still good after the second
  // card is shown below.
  UIItemDetailsCard* page = panel->CardPage();
  ASSERT_TRUE(page->_upgradeButton->gameObject()->activeSelf());
  EXPECT_EQ(page->_upgradeButtonLbl->text(), UpgradeButtonText(false));
  page->OnUpgradeButton_Clicked();
  EXPECT_EQ(page->ShownCard()->name, "Stone Guard+");
  EXPECT_EQ(page->_upgradeButtonLbl->text(), UpgradeButtonText(true));
  page->OnUpgradeButton_Clicked();
  EXPECT_EQ(page->ShownCard()->name, "Stone Guard");
  panel->Show(guardPlus, false, nullptr);
  page->OnUpgradeButton_Clicked();
  EXPECT_EQ(page->ShownCard()->name, "Stone Guard+") << "no regular form of its own to go back to";

  // Built by hand around the regular Stone Guard, so that the artifact page has to find the
  // upgraded form in the catalogue, as the card page did.
  auto relic = std::make_shared<ArtifactAsset>();
  relic->name = relic->ID = "Guarding Relic";
  relic->Rarity = Artifact::Rarity::Rare;
  relic->ActiveCard = guard;
  panel->Show(relic, nullptr);
  UIItemDetailsArtifact* art = panel->ArtifactPage();
  ASSERT_TRUE(art->_upgradeButton->gameObject()->activeSelf());
  art->OnUpgradeButton_Clicked();
  EXPECT_TRUE(art->ShowingPlus());
  EXPECT_EQ(art->CardView()->Card->name, "Stone Guard+");
  art->OnUpgradeButton_Clicked();
  EXPECT_FALSE(art->ShowingPlus());
  EXPECT_EQ(art->CardView()->Card->name, "Stone Guard");

  // Only the rarity changes and the ability card stays set, so the missing toggle and the empty
  // card view come from the rarity alone. The artifact is shown again for the page to take it in.
  relic->Rarity = Artifact::Rarity::Boon;
  panel->Show(relic, nullptr);
  EXPECT_FALSE(art->_upgradeButton->gameObject()->activeSelf()) << "a boon is its plain card";
  EXPECT_FALSE(art->CardView()->Card) << "shown as the artifact, not its ability";
}

}  // namespace
}  // namespace item_details_panel_test
