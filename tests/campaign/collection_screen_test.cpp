// The collection screen from the shipped content on a fresh profile, opened through the home
// screen: every tab pages through its catalogue with the owned look where the profile owns the
// item, the search and the filter narrow the list and choosing the tab again brings it back whole,
// the arrows wrap around at the ends, the bestiary keeps its province order, and an emote dropped
// on a slot is stored for that slot.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/battle_hud_indicators.h"
#include "campaign/first_battle_support.h"
#include "campaign/home_screen_fixture.h"
#include "engine/core/resources.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/localization/localization_components.h"
#include "foundation/localization/localizer.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "support/screen_readability.h"
#include "ui/collection/artifact_entry.h"
#include "ui/collection/card_companions.h"
#include "ui/collection/collection_screen.h"
#include "ui/collection/emotes.h"
#include "ui/collection/roster_entries.h"
#include "ui/details/detail_pages.h"
#include "ui/details/hero_page.h"
#include "ui/details/item_details_panel.h"
#include "ui/popups/hero_profile_popup.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/ui_controller.h"
#include "ui/start_up.h"
#include "ui/widgets/collection_filter.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/ui_card.h"

namespace collection_screen_test {
namespace {

using engine::Split;
using engine::ToLower;
using Tab = UICollection::Tab;

class CollectionScreenTest : public first_battle_support::HomeScreenFixture {
 protected:
  // Boots the game to the home screen and opens the collection with its own button.
  UICollection* Open() {
    if (!BootToHome()) return nullptr;
    Home()->OnCollection_Clicked();
    Frames(2);
    return UICollection::Shown();
  }
  template <class T>
  static std::vector<T*> Entries(UICollection* c, Tab tab) {
    std::vector<T*> out;
    for (T* e : c->_entryParents[static_cast<int>(tab)]->gameObject()->GetComponentsInChildren<T>())
      if (!e->destroying()) out.push_back(e);
    return out;
  }
  static std::string PageText(UICollection* c) { return c->_pageLbl->text(); }
  // The tab as a player sees it: its shot kept and its texts readable.
  void Look(UICollection* c, const std::string& name) {
    Frames(2);
    display.Keep("collection_" + name);
    EXPECT_EQ(test_support::FaultsUnder({c->gameObject()}), std::vector<std::string>{}) << name;
  }
};

// Every tab of the shipped content, paged from the first page to the last and around again: the
// page label and slider follow, each page holds its share of the list, and what the profile owns
// shows bright (heroes without their cover, abilities and artifacts undarkened) while the rest
// does not.
TEST_F(CollectionScreenTest, TabsPageThroughTheShippedListsShowingWhatTheProfileOwns) {
  display.Open(1280, 720);
  UICollection* c = Open();
  ASSERT_TRUE(c) << "the home screen's collection button opened no collection";
  ASSERT_EQ(c->Visible(), Tab::Abilities) << "the home screen opens the abilities";
  EXPECT_FALSE(UIController::Instance()->_header->activeSelf());

  ArtifactCollection& artifacts = ArtifactCollection::Instance();
  HeroCollection& roster = HeroCollection::Instance();
  const auto catalogue = artifacts.All(ArtifactCollection::Source::All);
  std::set<bool> heroLooks;
  const struct {
    Tab tab;
    std::function<void()> open;
    size_t count;
    int perPage;
    bool heroes;
  } tabs[] = {
      {Tab::Abilities, [c] { c->OnAbilities_Clicked(); },
       static_cast<size_t>(std::count_if(catalogue.begin(), catalogue.end(),
                                         [](const auto& a) {
                                           const auto card = a->ActiveCard.get();
                                           return card && !card->IsMinion;
                                         })),
       c->_abilitiesPerPage, false},
      {Tab::Artifacts, [c] { c->OnArtifacts_Clicked(); }, 0, c->_artifactsPerPage, false},
      {Tab::Minions, [c] { c->OnMinions_Clicked(); }, 0, c->_minionsPerPage, false},
      {Tab::Items, [c] { c->OnItems_Clicked(); }, GauntletItem::ListAll().size(), c->_itemsPerPage, false},
      {Tab::Heroes, [c] { c->OnHeroes_Clicked(); }, 0, c->_heroesPerPage, true},
      {Tab::Bestiary, [c] { c->OnBestiary_Clicked(); }, UICollection::BestiaryList().size(), c->_bestiaryPerPage,
       false},
  };
  for (const auto& row : tabs) {
    SCOPED_TRACE(static_cast<int>(row.tab));
    row.open();
    ASSERT_EQ(c->Visible(), row.tab);
    size_t n = row.count;
    if (row.tab == Tab::Artifacts) n = c->_allArtifacts.size();
    if (row.tab == Tab::Minions) n = c->_allMinions.size();
    if (row.tab == Tab::Heroes) n = c->_shownHeroes.size();
    // No shipped artifact carries a minion card: that tab shows its one empty page.
    if (row.tab != Tab::Minions) {
      ASSERT_GT(n, 0u) << "the shipped content has nothing for the tab";
    }
    const int pages =
        row.heroes ? static_cast<int>((n + row.perPage - 1) / row.perPage) : static_cast<int>(n / row.perPage) + 1;
    EXPECT_EQ(c->TotalPages(), pages);
    if (row.tab == Tab::Abilities) {
      EXPECT_EQ(c->_allAbilities.size(), n);
    }
    size_t seen = 0;
    for (int page = 1; page <= pages; ++page) {
      EXPECT_EQ(c->CurrentPage(), page);
      EXPECT_EQ(PageText(c), std::to_string(page) + " / " + std::to_string(pages));
      EXPECT_EQ(static_cast<int>(c->_pageSlider->value()), page);
      const size_t expected = std::min<size_t>(row.perPage, n - std::min(n, seen));
      if (row.tab == Tab::Heroes || row.tab == Tab::Bestiary) {
        const auto tiles = Entries<UIHeroEntry>(c, row.tab);
        EXPECT_EQ(tiles.size(), expected) << "page " << page;
        for (UIHeroEntry* t : tiles) {
          const bool owned = row.tab == Tab::Bestiary || roster.Unlocked(*t->HeroAsset());
          if (row.tab == Tab::Heroes) heroLooks.insert(owned);
          EXPECT_EQ(t->_ownedHolder->activeSelf(), !owned || t->HeroAsset()->ComingSoon) << t->HeroAsset()->name;
          EXPECT_EQ(t->_ownedExtras->activeSelf(), owned && !t->HeroAsset()->ComingSoon) << t->HeroAsset()->name;
          if (row.tab == Tab::Bestiary) {
            EXPECT_FALSE(t->_xpHolderGO->activeSelf()) << "a monster shows no XP";
          }
          if (owned && !t->HeroAsset()->ComingSoon) {
            EXPECT_EQ(t->_heroSchoolIconB->gameObject()->activeSelf(),
                      t->HeroAsset()->ComboType_Secondary != ComboType::None)
                << t->HeroAsset()->name << ": a school icon for each school it has";
          }
        }
      } else if (row.tab == Tab::Items) {
        EXPECT_EQ(Entries<UIGauntletConsumableCard>(c, row.tab).size(), expected) << "page " << page;
      } else {
        const auto tiles = Entries<UIArtifactEntry>(c, row.tab);
        EXPECT_EQ(tiles.size(), expected) << "page " << page;
        for (UIArtifactEntry* t : tiles) {
          EXPECT_EQ(t->Darkened(), !t->Owned()) << t->Artifact()->name;
          if (row.tab == Tab::Artifacts) {
            EXPECT_EQ(t->Owned(), artifacts.Owned(*t->Artifact())) << t->Artifact()->name;
          }
        }
      }
      if (page == 1) Look(c, std::to_string(static_cast<int>(row.tab)));
      if (page == pages && row.tab == Tab::Heroes) Look(c, "0_last");
      seen += expected;
      if (page < pages) c->OnRight_Clicked();
    }
    EXPECT_EQ(seen, n);
    // Past the last page the arrow comes back to the first, and before the first to the last.
    c->OnRight_Clicked();
    EXPECT_EQ(c->CurrentPage(), 1);
    c->OnLeft_Clicked();
    EXPECT_EQ(c->CurrentPage(), pages);
  }

  EXPECT_EQ(heroLooks.size(), 2u) << "a fresh profile owns some heroes, not all: both looks were seen";

  // The items tab opens on its first page again; the heroes tab keeps its page.
  c->OnItems_Clicked();
  c->OnLeft_Clicked();
  c->OnHeroes_Clicked();
  c->OnItems_Clicked();
  EXPECT_EQ(c->CurrentPage(), 1);

  // The keyboard's commands: pages on the abilities tab, and from it to the artifacts and back.
  using K = KeyboardShortcuts::Commands;
  c->OnAbilities_Clicked();
  c->OnKeyboardShortcut(K::Page_Next);
  EXPECT_EQ(c->CurrentPage(), std::min(2, c->TotalPages()));
  c->OnKeyboardShortcut(K::Page_Prev);
  EXPECT_EQ(c->CurrentPage(), 1);
  c->OnKeyboardShortcut(K::Tab_Next);
  EXPECT_EQ(c->Visible(), Tab::Artifacts);
  c->OnKeyboardShortcut(K::Tab_Prev);
  EXPECT_EQ(c->Visible(), Tab::Abilities);

  c->OnEmotes_Clicked();
  EXPECT_EQ(c->Visible(), Tab::Emotes);
  EXPECT_EQ(c->_emoteSlots.size(), 5u);
  Look(c, "6");
  c->_backBtn->onClick.Invoke();
  Frames(2);
  EXPECT_TRUE(Home()) << "the back button leads home";
  Home()->OnBestiary_Clicked();
  Frames(2);
  ASSERT_TRUE(UICollection::Shown());
  EXPECT_EQ(UICollection::Shown()->Visible(), Tab::Bestiary) << "the home screen's bestiary opens that tab";
  UICollection::Shown()->OnKeyboardShortcut(K::Close_Window);
  Frames(2);
  EXPECT_TRUE(Home()) << "the close command leads home";
}

// The search narrows the abilities by the cards' names and texts without regard to case, and the
// artifacts likewise; on the heroes tab it changes nothing. The artifact filter keeps what its
// boxes choose through paging, until the tab is chosen again.
TEST_F(CollectionScreenTest, SearchAndFilterNarrowTheListUntilTheTabIsChosenAgain) {
  UICollection* c = Open();
  ASSERT_TRUE(c);
  ASSERT_FALSE(c->_allAbilities.empty());
  // A word of some card's text, capitalised there, searched in lower case.
  std::string word;
  for (const auto& a : c->_allAbilities) {
    const std::string text = a->ActiveCard.get()->Localized_Description();
    for (const std::string& w : Split(text, ' '))
      if (w.size() > 4 && std::isupper(static_cast<unsigned char>(w[0])) &&
          std::all_of(w.begin(), w.end(), ::isalpha)) {
        word = w;
        break;
      }
    if (!word.empty()) break;
  }
  ASSERT_FALSE(word.empty());
  c->_searchInput->SetText(ToLower(word));
  ASSERT_FALSE(c->_filteredAbilities.empty());
  EXPECT_LT(c->_filteredAbilities.size(), c->_allAbilities.size());
  for (const auto& a : c->_filteredAbilities) {
    const auto card = a->ActiveCard.get();
    EXPECT_NE(ToLower(card->Localized_Name() + " - " + card->Localized_Description()).find(ToLower(word)),
              std::string::npos);
  }
  for (UIArtifactEntry* e : Entries<UIArtifactEntry>(c, Tab::Abilities))
    EXPECT_NE(std::find(c->_filteredAbilities.begin(), c->_filteredAbilities.end(), e->Artifact()),
              c->_filteredAbilities.end());
  c->_searchInput->SetText("no card says this");
  EXPECT_TRUE(Entries<UIArtifactEntry>(c, Tab::Abilities).empty());
  EXPECT_EQ(PageText(c), "1 / 1") << "nothing found is one empty page";

  c->OnHeroes_Clicked();
  const size_t heroes = Entries<UIHeroEntry>(c, Tab::Heroes).size();
  c->_searchInput->SetText("zzz");
  EXPECT_EQ(Entries<UIHeroEntry>(c, Tab::Heroes).size(), heroes) << "the heroes take no search";

  // The artifact filter with Rare checked: only rare artifacts, through paging too.
  c->OnArtifacts_Clicked();
  const size_t all = c->_allArtifacts.size();
  c->OnFilterClicked();
  UICollectionFilter* filter = c->_filter.get();
  ASSERT_TRUE(filter && filter->Shown());
  UIFilterToggle* rare =
      filter->ToggleOf(UIFilterToggle::FilterType::Artifact_Rarity, static_cast<int>(Artifact::Rarity::Rare));
  ASSERT_TRUE(rare);
  rare->_toggle->SetIsOn(true);
  filter->Close();
  ASSERT_FALSE(c->_filteredArtifacts.empty());
  EXPECT_LT(c->_filteredArtifacts.size(), all);
  for (const auto& a : c->_filteredArtifacts) EXPECT_EQ(a->Rarity, Artifact::Rarity::Rare) << a->name;
  c->OnRight_Clicked();
  for (UIArtifactEntry* e : Entries<UIArtifactEntry>(c, Tab::Artifacts))
    EXPECT_EQ(e->Artifact()->Rarity, Artifact::Rarity::Rare);
  c->OnArtifacts_Clicked();
  EXPECT_EQ(c->_filteredArtifacts.size(), all) << "choosing the tab again shows every artifact";
}

// The filter panel on the heroes and items tabs: heroes of the checked schools, each once, and of
// the checked class among them; the hero filter lasts until the hero page changes. Items narrow
// by the checked rarity; with nothing checked the whole list comes back.
TEST_F(CollectionScreenTest, TheHeroAndItemFiltersNarrowTheirTabs) {
  UICollection* c = Open();
  ASSERT_TRUE(c);
  using FT = UIFilterToggle::FilterType;
  auto filter = [c](std::initializer_list<std::pair<FT, int>> boxes) {
    c->OnFilterClicked();
    UICollectionFilter* f = c->_filter.get();
    for (const auto& t : f->Toggles()) t->_toggle->SetIsOn(false);
    for (const auto& [type, value] : boxes) {
      UIFilterToggle* box = f->ToggleOf(type, value);
      ASSERT_TRUE(box) << static_cast<int>(type) << " " << value;
      box->_toggle->SetIsOn(true);
    }
    f->Close();
  };
  const int arcana = static_cast<int>(ComboType::Arcana), voidSchool = static_cast<int>(ComboType::Void);
  auto has = [](const HeroAsset& h, int school) {
    return static_cast<int>(h.ComboType_Primary) == school || static_cast<int>(h.ComboType_Secondary) == school;
  };
  c->OnHeroes_Clicked();
  const size_t roster = c->_shownHeroes.size();
  filter({{FT::Artifact_Color, arcana}, {FT::Artifact_Color, voidSchool}});
  ASSERT_FALSE(c->_shownHeroes.empty());
  EXPECT_LT(c->_shownHeroes.size(), roster);
  for (size_t i = 0; i < c->_shownHeroes.size(); ++i) {
    const auto& h = c->_shownHeroes[i];
    EXPECT_TRUE(has(*h, arcana) || has(*h, voidSchool)) << h->name;
    EXPECT_EQ(std::count(c->_shownHeroes.begin(), c->_shownHeroes.end(), h), 1) << h->name << " twice";
  }
  const auto withSchools = c->_shownHeroes;
  const HeroClass cls = withSchools.front()->Class;
  filter({{FT::Artifact_Color, arcana}, {FT::Artifact_Color, voidSchool}, {FT::Hero_Class, static_cast<int>(cls)}});
  for (const auto& h : c->_shownHeroes) EXPECT_EQ(h->Class, cls) << h->name;
  c->OnPageSlider_Clicked();
  EXPECT_EQ(c->_shownHeroes.size(), roster) << "a page change shows the whole roster";
  filter({});
  EXPECT_EQ(c->_shownHeroes.size(), roster);

  c->OnItems_Clicked();
  const size_t items = c->_filteredItems.size();
  filter({{FT::Artifact_Rarity, static_cast<int>(Artifact::Rarity::Rare)}});
  ASSERT_FALSE(c->_filteredItems.empty());
  EXPECT_LT(c->_filteredItems.size(), items);
  for (const auto& i : c->_filteredItems) EXPECT_EQ(i->Rarity, Artifact::Rarity::Rare) << i->name;
  filter({});
  EXPECT_EQ(c->_filteredItems.size(), items);
}

// Page counts at the ends of a page: an exact multiple of the page size adds an empty last page
// (heroes excepted), and an empty hero list has no page at all.
TEST_F(CollectionScreenTest, PageCountsAtTheEndsOfAPage) {
  UICollection* c = Open();
  ASSERT_TRUE(c);
  c->OnArtifacts_Clicked();
  const auto all = c->_allArtifacts;
  ASSERT_GE(all.size(), 20u);
  for (const auto& [count, pages] : std::vector<std::pair<size_t, int>>{{20, 3}, {19, 2}, {0, 1}}) {
    c->RefreshArtifacts(UICollection::ArtifactList(all.begin(), all.begin() + static_cast<long>(count)));
    EXPECT_EQ(c->_artifactTotalPages, pages) << count;
  }
  c->OnHeroes_Clicked();
  c->RefreshHeroes(UICollection::HeroList{});
  EXPECT_EQ(c->_heroTotalPages, 0);
  EXPECT_EQ(PageText(c), "1 / 0");
}

// What an artifact tile says for the kinds of record it shows: an heirloom reads "Unlocked"
// wherever it comes from, a province-less artifact the neutral text; a locked one is darkened and
// names the level its hero unlocks it at (" ??" when the hero's heirloom list does not name it);
// a minion card shows its attack and health and no class icons; an ultimate shows its ultimate
// cost on the orange orb. A language change loads the tile again.
TEST_F(CollectionScreenTest, AnArtifactTileSaysWhatItsRecordIs) {
  UICollection* c = Open();
  ASSERT_TRUE(c);
  c->OnArtifacts_Clicked();
  ASSERT_FALSE(c->_allArtifacts.empty());
  const auto base = c->_allArtifacts.front();
  std::shared_ptr<CardAsset> minion, ultimate;
  for (const auto& card : engine::Resources::LoadAll<CardAsset>("Card Importer")) {
    if (card->IsMinion && !card->Trap && !minion) minion = card;
    if (card->UltimateCost > 0 && !ultimate) ultimate = card;
  }
  ASSERT_TRUE(minion && ultimate);
  auto variant = [&](const std::function<void(ArtifactAsset&)>& change) {
    auto a = std::make_shared<ArtifactAsset>(*base);
    change(*a);
    return a;
  };
  const auto hero = HeroCollection::Instance().All(HeroCollection::Source::All).front();
  const struct {
    const char* name;
    std::shared_ptr<ArtifactAsset> artifact;
    bool owned;
    std::shared_ptr<HeroAsset> hero;
    std::function<void(UIArtifactEntry*)> check;
  } rows[] = {
      {"heirloom", variant([](ArtifactAsset& a) {
         a.Rarity = Artifact::Rarity::Heirloom;
         a.Province = Province::Uzir;
       }),
       true, nullptr, [](UIArtifactEntry* e) { EXPECT_EQ(e->_provinceLbl->text(), Localizer::Get("Unlocked")); }},
      {"neutral", variant([](ArtifactAsset& a) { a.Province = Province::None; }), true, nullptr,
       [](UIArtifactEntry* e) {
         EXPECT_EQ(e->_provinceLbl->text(), Localizer::Get("Province_Neutral"));
         EXPECT_FALSE(e->Darkened());
         EXPECT_FALSE(e->_apHolder->activeSelf()) << "a passive has no cost";
       }},
      {"locked heirloom", variant([](ArtifactAsset& a) { a.ID = "not in any heirloom list"; }), false, hero,
       [](UIArtifactEntry* e) {
         EXPECT_TRUE(e->Darkened());
         EXPECT_EQ(e->_lockedLbl->text(), Localizer::Get("Artifact_Unlocks_At") + " ??");
       }},
      {"minion", variant([&](ArtifactAsset& a) { a.ActiveCard.Set(minion); }), true, nullptr,
       [&](UIArtifactEntry* e) {
         EXPECT_FALSE(e->_classIconHolder->activeSelf());
         EXPECT_TRUE(e->MinionAttackGroup->activeSelf() && e->MinionHealthGroup->activeSelf());
         EXPECT_EQ(e->MinionAttackText->text(), std::to_string(minion->Attack));
         EXPECT_EQ(e->MinionHealthText->text(), std::to_string(minion->MaxHealth));
       }},
      {"ultimate", variant([&](ArtifactAsset& a) { a.ActiveCard.Set(ultimate); }), true, nullptr,
       [&](UIArtifactEntry* e) {
         EXPECT_EQ(e->_apLbl->text(), std::to_string(ultimate->UltimateCost));
         EXPECT_TRUE(e->_apCostOrbOrange->activeSelf());
         EXPECT_FALSE(e->_apCostOrbBlue->activeSelf() || e->_apCostOrbYellow->activeSelf());
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    UIArtifactEntry* e = UIArtifactEntry::Create(c->transform());
    e->Load(row.artifact, row.owned, row.hero, true);
    row.check(e);
    engine::DestroyImmediate(e->gameObject());
  }
  // A language change loads a tile again in the new language.
  UIArtifactEntry* e = UIArtifactEntry::Create(c->transform());
  e->Load(base, true, nullptr, true);
  Frame();
  e->_artifactName->SetText("stale");
  Localizer::Instance().OnLangaugeChanged.Invoke();
  EXPECT_EQ(e->_artifactName->text(), base->Localized_Name());
}

// In the abilities tab, a locked ability of an unlocked hero shows its stone price over the
// darkened tile. Without the stones the button cannot be pressed; with them a click buys it: the
// stones are spent, the hero has the card and the tile shows it as had.
TEST_F(CollectionScreenTest, ALockedAbilityIsBoughtWithStonesOnItsTile) {
  display.Open(1280, 720);
  UICollection* c = Open();
  ASSERT_TRUE(c);
  c->OnAbilities_Clicked();
  Frames(2);
  // A new profile has every shipped ability: the Warden's card of level 3 (a level-1 Warden has
  // not got it) stands for one it has not, listed as the tab's search lists what it finds.
  std::shared_ptr<HeroAsset> hero = HeroCollection::Instance().FromName("Warden");
  std::shared_ptr<CardAsset> card = CardList::Instance().FromName("Stone Guard+", false);
  ASSERT_TRUE(hero && card && !c->_allAbilities.empty());
  ASSERT_EQ(hero->Level(), HERO_LEVEL::Level_1);
  card = card->Clone();
  card->OwnerHeroOnly = true;
  auto ability = std::make_shared<ArtifactAsset>(*c->_allAbilities.front());
  ability->ActiveCard.Set(card);
  auto show = [&]() -> UIArtifactEntry* {
    c->RefreshAbilities(UICollection::ArtifactList{ability});
    Frames(2);
    const auto tiles = Entries<UIArtifactEntry>(c, Tab::Abilities);
    return tiles.empty() ? nullptr : tiles.front();
  };
  UIArtifactEntry* tile = show();
  ASSERT_TRUE(tile);
  auto* buy = tile->_lockedGO->GetComponentInChildren<UIBuyCardBtn>(true);
  ASSERT_TRUE(buy && buy->gameObject()->activeInHierarchy()) << "the locked ability offers no price";
  ASSERT_TRUE(buy->_hero && buy->_cost > 0);
  hero = buy->_hero;
  EXPECT_TRUE(tile->Darkened());
  EXPECT_EQ(buy->_lbl->text(), std::to_string(buy->_cost) + " " + Localizer::Get(UIBuyCardBtn::STONES_KEY));
  const ComboType school = card->comboType;
  Profile* profile = Profile::Current();
  ASSERT_TRUE(profile);
  profile->SetStones(school, buy->_cost - 1);
  tile = show();
  buy = tile->_lockedGO->GetComponentInChildren<UIBuyCardBtn>(true);
  EXPECT_FALSE(buy->_button->interactable) << "the price can be paid without the stones";
  ClickUI(buy->_button->gameObject());
  EXPECT_EQ(profile->GetStones(school), buy->_cost - 1);

  profile->SetStones(school, buy->_cost + 2);
  tile = show();
  buy = tile->_lockedGO->GetComponentInChildren<UIBuyCardBtn>(true);
  ASSERT_TRUE(buy->_button->interactable);
  display.Keep("collection_ability_price");
  EXPECT_EQ(test_support::FaultsUnder({tile->gameObject()}), std::vector<std::string>{});
  ClickUI(buy->_button->gameObject());
  EXPECT_EQ(profile->GetStones(school), 2) << "the price was not spent";
  const auto bought = HeroCollection::Instance().GetPurchasedAbilities(*hero);
  EXPECT_TRUE(std::any_of(bought.begin(), bought.end(), [&](const auto& b) { return b && b->ID == card->ID; }))
      << "the hero did not get the card";
  EXPECT_FALSE(buy->gameObject()->activeSelf());
  EXPECT_FALSE(tile->_lockedGO->activeSelf()) << "the bought ability still shows locked";
}

// A finger held on a card of the hero page the collection opens starts the screen stack's ring
// round it; lifted early nothing opens, held until the ring is full the card opens in the
// item-details panel, and the lift that ends the hold opens nothing more.
TEST_F(CollectionScreenTest, AFingerHeldOnAHeroPagesCardOpensItOnceTheRingIsFull) {
  UICollection* c = Open();
  ASSERT_TRUE(c);
  UIItemDetails* panel = UIController::Instance()->ItemDetails();
  ASSERT_TRUE(panel);
  auto* ring = UIController::Instance()->TouchRingHold
                   ? UIController::Instance()->TouchRingHold->GetComponent<TouchHoldRingVisual>()
                   : nullptr;
  ASSERT_TRUE(ring && ring->_ringImg);
  c->OnHeroes_Clicked();
  Frames(2);
  UIHeroEntry* hero = Entries<UIHeroEntry>(c, Tab::Heroes).front();
  auto centre = [](engine::GameObject* go) {
    auto corners = engine::RectTransform::Of(go)->GetWorldCorners();
    return engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  };
  engine::ScriptedInput::Press(centre(hero->gameObject()), 1);
  Frame();
  engine::ScriptedInput::Release(centre(hero->gameObject()), 1);
  Frames(3);
  ASSERT_TRUE(panel->HeroPage() && panel->HeroPage()->gameObject()->activeInHierarchy());
  ASSERT_FALSE(panel->HeroPage()->CardWidgets().empty());
  UICard* card = panel->HeroPage()->CardWidgets().front().get();
  const engine::Vector2 at = centre(card->gameObject());
  // The card page is made the first time a card is shown.
  auto cardShown = [&] { return panel->CardPage() && panel->CardPage()->gameObject()->activeInHierarchy(); };

  engine::ScriptedInput::TouchDown(0, at);
  Frames(10);
  EXPECT_TRUE(ring->_ringImg->gameObject()->activeInHierarchy()) << "no ring round the finger";
  engine::ScriptedInput::TouchUp(0, at);
  Frames(2);
  EXPECT_FALSE(ring->_ringImg->gameObject()->activeInHierarchy());
  EXPECT_FALSE(cardShown()) << "a short touch opened the card";

  engine::ScriptedInput::TouchDown(0, at);
  Frames(40);
  ASSERT_TRUE(cardShown()) << "the full ring opened nothing";
  EXPECT_EQ(panel->CardPage()->ShownCard(), card->Card);
  EXPECT_FALSE(ring->_ringImg->gameObject()->activeInHierarchy());
  engine::ScriptedInput::TouchUp(0, at);
  Frames(2);
  EXPECT_TRUE(cardShown());
  EXPECT_EQ(panel->CardPage()->ShownCard(), card->Card);
}

// A tile opens its record in the shell's item-details panel as a player clicks it: a right click
// on a hero its hero page, on a monster the monster page, a click on an artifact its artifact
// page; a left click on a hero with no team to join opens nothing.
TEST_F(CollectionScreenTest, TilesOpenTheirRecordInTheItemDetailsPanel) {
  UICollection* c = Open();
  ASSERT_TRUE(c);
  UIItemDetails* panel = UIController::Instance()->ItemDetails();
  ASSERT_TRUE(panel);
  panel->HideAll();
  panel->gameObject()->SetActive(false);
  auto click = [this](engine::GameObject* go, int button) {
    auto corners = engine::RectTransform::Of(go)->GetWorldCorners();
    const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    engine::ScriptedInput::Press(at, button);
    Frame();
    engine::ScriptedInput::Release(at, button);
    Frames(2);
  };
  c->OnHeroes_Clicked();
  Frames(2);
  UIHeroEntry* hero = Entries<UIHeroEntry>(c, Tab::Heroes).front();
  click(hero->gameObject(), 0);
  EXPECT_FALSE(panel->Shown()) << "a left click with no team opens nothing";
  click(hero->gameObject(), 1);
  ASSERT_TRUE(panel->Shown() && panel->HeroPage());
  EXPECT_TRUE(panel->HeroPage()->gameObject()->activeSelf());
  panel->OnClose_Clicked();

  c->OnBestiary_Clicked();
  Frames(2);
  click(Entries<UIHeroEntry>(c, Tab::Bestiary).front()->gameObject(), 1);
  ASSERT_TRUE(panel->Shown() && panel->MonsterPage());
  EXPECT_EQ(panel->MonsterPage()->Hero(), Entries<UIHeroEntry>(c, Tab::Bestiary).front()->HeroAsset());
  panel->OnClose_Clicked();

  c->OnArtifacts_Clicked();
  Frames(2);
  click(Entries<UIArtifactEntry>(c, Tab::Artifacts).front()->gameObject(), 0);
  ASSERT_TRUE(panel->Shown() && panel->ArtifactPage());
  EXPECT_TRUE(panel->ArtifactPage()->gameObject()->activeSelf());
}

// The bestiary: every Vaviru monster before any of the Scorched Lands, none of the provinces the
// collection leaves out, easy ones first within a province.
TEST_F(CollectionScreenTest, TheBestiaryKeepsItsProvinceOrder) {
  ASSERT_TRUE(Open());
  const auto list = UICollection::BestiaryList();
  ASSERT_FALSE(list.empty());
  int lastGroup = 0;
  const Province order[] = {Province::Vaviru, Province::Scorched_Lands, Province::Uzir, Province::None, Province::Boss};
  for (size_t i = 0; i < list.size(); ++i) {
    const int group =
        static_cast<int>(std::find(std::begin(order), std::end(order), list[i]->Province) - std::begin(order));
    ASSERT_LT(group, 5) << list[i]->name;
    EXPECT_GE(group, lastGroup) << list[i]->name;
    if (i > 0 && group == lastGroup) {
      EXPECT_GE(list[i]->HeroDifficulty, list[i - 1]->HeroDifficulty) << list[i]->name;
    }
    lastGroup = group;
    EXPECT_FALSE(list[i]->IsCorruptedHero) << list[i]->name;
  }
}

// An emote dragged onto a slot goes there and is stored for the slot at once; one dropped on
// nothing goes back to its place. A slot cleared shows "Unassigned" and keeps the stored id.
TEST_F(CollectionScreenTest, AnEmoteDroppedOnASlotIsStoredForIt) {
  UICollection* c = Open();
  ASSERT_TRUE(c);
  c->OnEmotes_Clicked();
  Frames(2);
  const auto tiles = Entries<UIEmoteEntry>(c, Tab::Emotes);
  ASSERT_GE(tiles.size(), 2u);
  UIEmoteEntry* tile = tiles.back();
  UIAssignEmote* slot = c->_emoteSlots[2].get();
  ASSERT_NE(slot->EmoteID(), tile->Emote()->ID);
  engine::Transform* home = tile->transform()->parent();
  engine::PointerEventData e;
  tile->OnStartDrag(e);
  EXPECT_NE(tile->transform()->parent(), home) << "the tile is lifted out of its list";
  const engine::Vector3 at = slot->transform()->position();
  e.position = {at.x, at.y};
  tile->OnEndDrag(e);
  EXPECT_EQ(tile->transform()->parent(), home);
  EXPECT_EQ(slot->EmoteID(), tile->Emote()->ID);
  EXPECT_EQ(UIAssignEmote::Stored(Settings::Emote::Spot::Three), tile->Emote()->ID);
  EXPECT_EQ(slot->_description->text(), tile->Emote()->Description);

  UIEmoteEntry* other = tiles.front();
  other->OnStartDrag(e);
  e.position = {5, 5};
  other->OnEndDrag(e);
  EXPECT_EQ(other->transform()->parent(), home);
  EXPECT_EQ(slot->EmoteID(), tile->Emote()->ID);

  slot->Set(nullptr);
  EXPECT_EQ(slot->_description->text(), "Unassigned");
  EXPECT_EQ(UIAssignEmote::Stored(Settings::Emote::Spot::Three), tile->Emote()->ID);
}

}  // namespace
}  // namespace collection_screen_test
