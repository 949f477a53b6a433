// The front end's squad list and squad builder on the shipped content, opened
// the way a player opens them (the home screen's Teams, then Edit): heroes and
// minions dragged from the lists onto the slots, a hero refused in a second
// slot, Done writing the slots into the squad (never into a starter squad), the
// pages of the lists and their placeholders, the school colours and the
// artifacts they allow, the filter dialog, renaming, and the list's reload,
// new-squad and delete dialogs.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "campaign/first_battle_support.h"
#include "campaign/home_screen_fixture.h"
#include "engine/ui/input_field.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_cards.h"
#include "foundation/localization/localization_components.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "persistence/squad.h"
#include "support/screen_readability.h"
#include "ui/collection/artifact_entry.h"
#include "ui/collection/roster_entries.h"
#include "ui/front/team_builder_screen.h"
#include "ui/front/team_builder_widgets.h"
#include "ui/front/team_manager.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/message_box.h"
#include "ui/shell/ui_controller.h"
#include "ui/start_up.h"
#include "ui/widgets/collection_filter.h"

namespace team_builder_test {
namespace {

using Filter = UITeamBuilderFilter::FilterFor;

class TeamBuilderTest : public first_battle_support::HomeScreenFixture {
 protected:
  // Boots the game to the home screen and presses Teams.
  UITeamManager* OpenManager() {
    if (!BootToHome()) return nullptr;
    Home()->OnTeams_Clicked();
    Frames(3);
    UIController* c = UIController::Instance();
    if (c->activeWindows.empty() || !c->activeWindows.back().Window) return nullptr;
    return c->activeWindows.back().Window->GetComponent<UITeamManager>();
  }
  // The manager's Edit: the builder on the player's current squad (every hero
  // owned first, when asked).
  UITeamBuilder* OpenBuilder(bool ownAll = false) {
    UITeamManager* m = OpenManager();
    if (!m) return nullptr;
    if (ownAll) HeroCollection::Instance().UnlockAll();
    m->OnEditTeam_Clicked();
    Frames(2);
    return m->_builder.get();
  }
  template <class T>
  static std::vector<T*> Live(engine::Transform* root) {
    std::vector<T*> out;
    for (T* e : root->gameObject()->GetComponentsInChildren<T>(true))
      if (!e->destroying()) out.push_back(e);
    return out;
  }
  static int Placeholders(engine::Transform* root) {
    int n = 0;
    for (engine::Transform* child : root->children())
      if (child->gameObject()->name == "empty") ++n;
    return n;
  }
  static std::string Shown() {
    UIMessageBox* box = UIController::Instance()->MessageBoxPanel();
    std::string text = box->Shown() ? box->Text() : "";
    box->Hide();
    return text;
  }
  // Drags the tile and lets it go over the object.
  template <class T>
  static void DragOnto(T* tile, engine::GameObject* target) {
    engine::PointerEventData e;
    tile->OnStartDrag(e);
    const engine::Vector3 at = target->transform()->position();
    e.position = {at.x, at.y};
    tile->OnEndDrag(e);
  }
  static UIHeroEntry* TileOf(UITeamBuilder* b, const std::string& id) {
    for (UIHeroEntry* e : Live<UIHeroEntry>(b->_heroesListRoot))
      if (e->HeroAsset() && e->HeroAsset()->ID == id) return e;
    return nullptr;
  }
};

// The player's path: Teams on the home screen lists no squad; Edit opens the
// builder on the current squad; heroes dragged from the list take the slot they
// are dropped on (and are the current squad's heroes at once), a hero already
// slotted is refused with a message and nothing moves, a minion takes the
// strip's first slot, and Done saves and closes.
TEST_F(TeamBuilderTest, HeroesAndMinionsDraggedOntoTheSlotsMakeTheSquad) {
  display.Open(1280, 720);
  UITeamManager* m = OpenManager();
  ASSERT_TRUE(m) << "the home screen's Teams opened no squad list";
  HeroCollection::Instance().UnlockAll();
  EXPECT_EQ(UIController::Instance()->Title(), UITeamManager::TITLE);
  EXPECT_TRUE(m->Entries().empty());
  EXPECT_FALSE(m->Reloading());
  m->OnEditTeam_Clicked();
  Frames(2);
  UITeamBuilder* b = m->_builder.get();
  ASSERT_TRUE(b && b->gameObject()->activeInHierarchy());
  ASSERT_TRUE(b->_heroesSection->activeSelf()) << "the heroes tab comes first";
  const std::vector<UIHeroEntry*> tiles = Live<UIHeroEntry>(b->_heroesListRoot);
  ASSERT_GE(tiles.size(), 3u);
  std::shared_ptr<Squad> team = Settings::CurrentTeam();

  DragOnto(tiles[0], b->_heroes[1]->gameObject());
  EXPECT_EQ(b->_heroes[1]->HeroID(), tiles[0]->HeroAsset()->ID);
  EXPECT_EQ(team->Hero2.ID(), tiles[0]->HeroAsset()->ID) << "a slotted hero is the current squad's at once";
  EXPECT_FALSE(b->_heroHighlights->activeSelf()) << "the drop switches the highlight off";
  EXPECT_EQ(Shown(), "");

  DragOnto(tiles[0], b->_heroes[0]->gameObject());
  EXPECT_EQ(Shown(), tiles[0]->HeroAsset()->name + " is already assigned to team");
  EXPECT_EQ(b->_heroes[0]->HeroID(), "");
  EXPECT_EQ(b->_heroes[1]->HeroID(), tiles[0]->HeroAsset()->ID);

  DragOnto(tiles[1], b->_heroes[0]->gameObject());
  DragOnto(tiles[2], b->_heroes[2]->gameObject());
  EXPECT_EQ(team->Hero3.ID(), tiles[2]->HeroAsset()->ID);
  // Every slotted hero shows its level and name; the counter shows the schools
  // of the three.
  for (const auto& slot : b->_heroes) EXPECT_EQ(slot->_nameLbl->text(), slot->Hero()->Localized_Name());
  int counted = 0;
  for (ComboType c : {ComboType::None, ComboType::Elemental, ComboType::Arcana, ComboType::Nature, ComboType::Void,
                      ComboType::Shock, ComboType::Light, ComboType::Wound, ComboType::Arcane, ComboType::Combo})
    counted += b->_colorCounts->Count(c);
  EXPECT_EQ(counted, 6);

  // A fresh profile owns no minion card: two tiles of the list's kind, made as
  // the list makes them.
  b->OnMinions_Clicked();
  std::vector<UIMinionEntry*> minions;
  for (const auto& card : CardList::Instance().All())
    if (card->IsMinion && minions.size() < 2) {
      minions.push_back(UIMinionEntry::Create(b->_minionListRoot));
      minions.back()->Team = b;
      minions.back()->Load(card, true);
    }
  ASSERT_EQ(minions.size(), 2u);
  DragOnto(minions[0], b->_minions->gameObject());
  DragOnto(minions[1], b->_minions->_minionImgs[2]->gameObject());
  EXPECT_EQ(b->_minions->Minion1(), minions[1]->Card()->ID) << "a minion always takes the first slot";
  EXPECT_EQ(b->_minions->Minion3(), "");
  EXPECT_FALSE(b->_minionHighlights->activeSelf());
  // No card: the slot's default, the registry's minion of that level.
  GlobalSettings::Instance()->Minion_Level2.Set(minions[0]->Card());
  b->_minions->SetMinion(1, std::shared_ptr<CardAsset>());
  EXPECT_EQ(b->_minions->Minion2(), minions[0]->Card()->ID);
  b->_minions->SetMinion(4, minions[0]->Card());
  EXPECT_EQ(b->_minions->Minion4(), "") << "an index past the strip changes nothing";
  b->OnHeroes_Clicked();
  Frames(2);
  display.Keep("team_builder");
  EXPECT_EQ(test_support::FaultsUnder({b->gameObject()}), std::vector<std::string>{});

  b->OnDone_Clicked();
  EXPECT_EQ(Shown(), "Saved Current team");
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_TRUE(m->Reloading());
  Frames(3);
  EXPECT_FALSE(m->Reloading());
  EXPECT_EQ(team->Hero1.ID(), tiles[1]->HeroAsset()->ID);
}

// Done writes each slot's hero into the squad it was shown with (an empty slot
// empties the squad's), while the current squad keeps what the slots put into
// it; a starter squad is never written and says nothing. A left click empties a
// slot without touching the current squad; a right click on an empty slot does
// nothing.
TEST_F(TeamBuilderTest, DoneWritesTheSlotsIntoTheSquadButNeverIntoAStarterSquad) {
  UITeamManager* m = OpenManager();
  ASSERT_TRUE(m);
  HeroCollection::Instance().UnlockAll();
  UITeamBuilder* b = m->_builder.get();
  const auto heroes = HeroCollection::Instance().All(HeroCollection::Source::Unlocked);
  std::vector<std::shared_ptr<HeroAsset>> three;
  for (const auto& h : heroes)
    if (h->Type == HeroType::Hero && !h->ComingSoon && three.size() < 3) three.push_back(h);
  ASSERT_EQ(three.size(), 3u);

  for (const bool starter : {false, true}) {
    SCOPED_TRACE(starter);
    std::shared_ptr<Squad> squad = Squad::CreateEmpty("Alpha");
    squad->IsStarter = starter;
    squad->SetHero(1, three[2]->ID);
    b->Show("Alpha", squad, m);
    Frames(2);
    EXPECT_EQ(b->_heroes[1]->HeroID(), three[2]->ID) << "the builder shows the squad's heroes";
    b->_heroes[0]->SetHero(three[0]);
    b->_heroes[2]->SetHero(three[1]);
    engine::PointerEventData left;
    left.pointerId = -1;
    b->_heroes[1]->OnHero_Clicked(left);
    EXPECT_EQ(b->_heroes[1]->HeroID(), "");
    EXPECT_EQ(Settings::CurrentTeam()->Hero2.ID(), three[2]->ID) << "clearing a slot leaves the current squad";
    EXPECT_EQ(Settings::CurrentTeam()->Hero3.ID(), three[1]->ID);
    engine::PointerEventData right;
    right.pointerId = -2;
    b->_heroes[1]->OnHero_Clicked(right);
    EXPECT_EQ(b->_heroes[1]->HeroID(), "");

    b->SaveTeam();
    if (starter) {
      EXPECT_EQ(Shown(), "");
      EXPECT_EQ(squad->Hero1.ID(), "");
      EXPECT_EQ(squad->Hero2.ID(), three[2]->ID);
    } else {
      EXPECT_EQ(Shown(), "Saved Alpha");
      EXPECT_EQ(squad->Hero1.ID(), three[0]->ID);
      EXPECT_EQ(squad->Hero2.ID(), "") << "an empty slot empties the squad's";
      EXPECT_EQ(squad->Hero3.ID(), three[1]->ID);
      ASSERT_TRUE(squad->Hero1.Cards) << "a hero placed in the squad receives its cards";
    }
    Frames(3);
  }
}

// Pages of a list of n entries: floor(n / 6) + 1, the last page filled with
// placeholders; a full last page (or an empty list) has one page fewer and
// none. The arrows wrap at both ends.
TEST_F(TeamBuilderTest, ListsPageBySixWithPlaceholdersAndWrapAtTheEnds) {
  UITeamBuilder* b = OpenBuilder();
  ASSERT_TRUE(b);
  HeroCollection& roster = HeroCollection::Instance();
  std::vector<std::shared_ptr<HeroAsset>> playable;
  for (const auto& h : roster.All(HeroCollection::Source::All))
    if (h->Type == HeroType::Hero && !h->ComingSoon) playable.push_back(h);
  ASSERT_GE(playable.size(), 7u);
  // Owns exactly n of the playable heroes (a cleared roster keeps its
  // starters).
  auto owned = [&] {
    std::vector<std::string> ids;
    for (const auto& h : roster.All(HeroCollection::Source::Unlocked))
      if (h->Type == HeroType::Hero && !h->ComingSoon) ids.push_back(h->ID);
    return ids;
  };
  auto own = [&](size_t n) {
    roster.ClearCollection();
    for (const auto& h : playable) {
      const auto ids = owned();
      if (ids.size() >= n) break;
      if (std::find(ids.begin(), ids.end(), h->ID) == ids.end()) roster.Unlock(h);
    }
    ASSERT_EQ(owned().size(), n);
  };
  // No hero is of the class None: a filter for it leaves the list empty.
  auto* noClass = engine::GameObject::Create("NoClass")->AddComponent<UIFilterToggle>();
  noClass->Value = static_cast<int>(HeroClass::None);
  const UITeamBuilder::Filters none{noClass};
  const struct {
    size_t owned;
    bool filtered;
    int pages, placeholders;
    std::string label;
  } rows[] = {
      {4, true, 0, 0, "1 / 0"}, {6, false, 1, 0, "1 / 1"}, {7, false, 2, 5, "1 / 2"}, {4, false, 1, 2, "1 / 1"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.owned);
    own(row.owned);
    b->_heroCurrentPage = 0;
    b->RefreshHeros(row.filtered ? &none : nullptr);
    EXPECT_EQ(Live<UIHeroEntry>(b->_heroesListRoot).size(), row.filtered ? 0 : row.owned);
    EXPECT_EQ(b->_heroTotalPages, row.pages);
    EXPECT_EQ(Placeholders(b->_heroesListRoot), row.placeholders);
    EXPECT_EQ(b->_pageLbl->text(), row.label);
  }
  // Two pages: the second shows the seventh hero alone; next from the last
  // wraps to the top.
  own(7);
  b->RefreshHeros();
  b->_heroScroll = 1;
  b->OnHerosRight_Clicked();
  EXPECT_EQ(b->_pageLbl->text(), "2 / 2");
  EXPECT_FLOAT_EQ(b->_heroScroll, 1 - 100.0f / 96);
  int shown = 0;
  for (UIHeroEntry* e : Live<UIHeroEntry>(b->_heroesListRoot)) shown += e->gameObject()->activeSelf();
  EXPECT_EQ(shown, 1);
  b->OnHerosRight_Clicked();
  EXPECT_EQ(b->_heroCurrentPage, 0);
  EXPECT_EQ(b->_heroScroll, 1);
  // One page: both arrows wrap at once, next to the top and previous to the
  // bottom.
  own(4);
  b->RefreshHeros();
  b->OnHerosRight_Clicked();
  EXPECT_EQ(b->_heroCurrentPage, 0);
  EXPECT_EQ(b->_heroScroll, 1);
  b->OnHerosLeft_Clicked();
  EXPECT_EQ(b->_heroCurrentPage, 0);
  EXPECT_EQ(b->_heroScroll, 0);
  EXPECT_EQ(b->_pageLbl->text(), "1 / 1");
}

// Each slotted hero counts once for each of its two schools; a badge reads
// x<count> and shows only above 0. An artifact is offered when the counted
// colours meet its requirements.
TEST_F(TeamBuilderTest, SchoolColoursCountTheSlotsAndGateTheArtifacts) {
  UITeamBuilder* b = OpenBuilder();
  ASSERT_TRUE(b);
  const auto heroes = HeroCollection::Instance().All(HeroCollection::Source::All);
  std::vector<std::shared_ptr<HeroAsset>> two;
  for (const auto& h : heroes)
    if (h->Type == HeroType::Hero && two.size() < 2) two.push_back(h);
  ASSERT_EQ(two.size(), 2u);
  UITeamBuilderColorCounts* counts = b->_colorCounts.get();
  auto badge = [&](ComboType c) {
    engine::GameObject* go = counts->Badge(c);
    return go && go->activeSelf() ? go->GetComponentsInChildren<engine::Text>().front()->text() : std::string("hidden");
  };
  const struct {
    ComboType a1, b1, a2, b2;
    std::vector<std::pair<ComboType, std::string>> badges;
  } rows[] = {
      {ComboType::Void,
       ComboType::Void,
       ComboType::Void,
       ComboType::Void,
       {{ComboType::Void, "x4"}, {ComboType::None, "hidden"}}},
      {ComboType::Elemental,
       ComboType::Nature,
       ComboType::Nature,
       ComboType::None,
       {{ComboType::Elemental, "x1"},
        {ComboType::Nature, "x2"},
        {ComboType::None, "x1"},
        {ComboType::Void, "hidden"},
        {ComboType::Arcana, "hidden"}}},
  };
  ArtifactAsset needsElemental, needsTwoVoid, needsNothing;
  needsElemental.ColorRequirements = {{ComboType::Elemental, 1}};
  needsTwoVoid.ColorRequirements = {{ComboType::Void, 2}};
  for (const auto& row : rows) {
    two[0]->ComboType_Primary = row.a1, two[0]->ComboType_Secondary = row.b1;
    two[1]->ComboType_Primary = row.a2, two[1]->ComboType_Secondary = row.b2;
    b->_heroes[0]->SetHero(two[0]);
    b->_heroes[1]->SetHero(two[1]);
    b->UpdateColorCounts();
    for (const auto& [color, text] : row.badges) EXPECT_EQ(badge(color), text) << static_cast<int>(color);
    EXPECT_EQ(counts->HasColors(needsElemental), row.a1 == ComboType::Elemental);
    EXPECT_EQ(counts->HasColors(needsTwoVoid), row.a1 == ComboType::Void);
    EXPECT_TRUE(counts->HasColors(needsNothing));
  }
  // One Void hero left: two Void required is too many, and the artifact list
  // leaves such out.
  b->_heroes[1]->SetHero(nullptr);
  two[0]->ComboType_Primary = ComboType::Void, two[0]->ComboType_Secondary = ComboType::None;
  b->UpdateColorCounts();
  EXPECT_EQ(badge(ComboType::Void), "x1");
  EXPECT_FALSE(counts->HasColors(needsTwoVoid));
  b->RefreshArtifacts();
  for (UIArtifactEntry* e : Live<UIArtifactEntry>(b->_artifactListRoot)) EXPECT_TRUE(counts->HasColors(*e->Artifact()));
}

// The filter dialog builds fresh unchecked toggles for its kind each time it
// opens; closing it narrows the list by the checked ones (a "Starter" toggle
// admits every entry), and with none checked shows the whole list.
TEST_F(TeamBuilderTest, TheFilterDialogNarrowsTheTabAndForgetsItsChoice) {
  display.Open(1280, 720);
  UITeamBuilder* b = OpenBuilder(true);
  ASSERT_TRUE(b);
  UITeamBuilderFilter* f = b->Filter.get();
  // The artifacts tab and its filter as a player sees them.
  b->OnArtifacts_Clicked();
  Frames(2);
  display.Keep("team_builder_artifacts");
  EXPECT_EQ(test_support::FaultsUnder({b->gameObject()}), std::vector<std::string>{});
  b->OnFilter_Clicked();
  Frames(2);
  display.Keep("team_builder_filter");
  EXPECT_EQ(test_support::FaultsUnder({f->gameObject()}), std::vector<std::string>{});
  f->Close();
  const struct {
    void (UITeamBuilder::*tab)();
    Filter kind;
    size_t toggles;
    std::string title;
  } kinds[] = {{&UITeamBuilder::OnArtifacts_Clicked, Filter::Artifacts, 35, "Filter Artifacts"},
               {&UITeamBuilder::OnMinions_Clicked, Filter::Minions, 4, "Filter Minions"},
               {&UITeamBuilder::OnHeroes_Clicked, Filter::Heroes, 7, "Filter Heroes"}};
  for (const auto& k : kinds) {
    (b->*k.tab)();
    b->OnFilter_Clicked();
    EXPECT_TRUE(f->Shown());
    EXPECT_EQ(f->Current(), k.kind);
    EXPECT_EQ(f->Toggles().size(), k.toggles);
    EXPECT_EQ(f->_titleLbl->text(), k.title);
    f->Close();
  }
  const size_t all = Live<UIHeroEntry>(b->_heroesListRoot).size();
  b->OnFilter_Clicked();
  ASSERT_EQ(f->Toggles()[1]->Value, static_cast<int>(HeroClass::Tank));
  f->Toggles()[1]->_toggle->SetIsOn(true);
  f->Close();
  const std::vector<UIHeroEntry*> tanks = Live<UIHeroEntry>(b->_heroesListRoot);
  EXPECT_LT(tanks.size(), all);
  for (UIHeroEntry* e : tanks) EXPECT_EQ(e->HeroAsset()->Class, HeroClass::Tank);

  b->OnFilter_Clicked();
  for (const auto& t : f->Toggles()) EXPECT_FALSE(t->Checked()) << "the earlier choice is gone";
  f->Toggles()[0]->_toggle->SetIsOn(true);
  f->Close();
  EXPECT_EQ(Live<UIHeroEntry>(b->_heroesListRoot).size(), all) << "Starter admits every hero";
  b->OnFilter_Clicked();
  f->Close();
  EXPECT_EQ(Live<UIHeroEntry>(b->_heroesListRoot).size(), all);

  // An unlocked artifact rebuilds the artifact list whole.
  b->OnArtifacts_Clicked();
  const size_t artifacts = Live<UIArtifactEntry>(b->_artifactListRoot).size();
  b->OnFilter_Clicked();
  f->Toggles()[2]->_toggle->SetIsOn(true);
  f->Close();
  EventArtifactUnlocked::Trigger(nullptr, EventArtifactUnlocked(""));
  EXPECT_EQ(Live<UIArtifactEntry>(b->_artifactListRoot).size(), artifacts);
}

// Renaming to a new text says so and shows it (and later messages use it); the
// squad keeps its own name. The same text says nothing.
TEST_F(TeamBuilderTest, RenamingChangesTheShownNameOnly) {
  UITeamManager* m = OpenManager();
  ASSERT_TRUE(m);
  UITeamBuilder* b = m->_builder.get();
  std::shared_ptr<Squad> squad = Squad::CreateEmpty("Alpha");
  b->Show("Alpha", squad, m);
  const struct {
    std::string typed, message, label;
  } rows[] = {{"Alpha", "", "Alpha"}, {"Beta", "Alpha renamed to Beta", "Beta"}};
  for (const auto& row : rows) {
    b->OnTeamName_Clicked();
    EXPECT_TRUE(b->_teamNameInput->gameObject()->activeSelf());
    EXPECT_EQ(b->_teamNameInput->text(), b->TeamName());
    b->_teamNameInput->SetTextWithoutNotify(row.typed);
    b->OnTeamNameEdit_Done();
    EXPECT_EQ(Shown(), row.message);
    EXPECT_EQ(b->_teamNameLbl->text(), row.label);
    EXPECT_FALSE(b->_teamNameInput->gameObject()->activeSelf());
  }
  EXPECT_EQ(squad->Name, "Alpha");
  b->SaveTeam();
  EXPECT_EQ(Shown(), "Saved Beta");
}

// The list's dialogs: OK on a new squad empties the field and reloads (the list
// stays empty); a delete confirmed reports the name and empties the list;
// declined it keeps the entry. A reload asked for while one runs is dropped,
// and the indicator goes two frame ends after the first.
TEST_F(TeamBuilderTest, TheSquadListReloadsEmptyAfterItsDialogs) {
  UITeamManager* m = OpenManager();
  ASSERT_TRUE(m);
  m->OnNewTeam_Clicked();
  EXPECT_TRUE(m->_newTeam->activeSelf());
  m->_newTeamName->SetTextWithoutNotify("Gamma");
  m->OnNewOkTeam_Clicked();
  EXPECT_FALSE(m->_newTeam->activeSelf());
  EXPECT_EQ(m->_newTeamName->text(), "");
  Frames(3);
  EXPECT_TRUE(m->Entries().empty());

  UITeamManagerEntry* kept = m->AddTeam("Alpha");
  UITeamManagerEntry* gone = m->AddTeam("Beta");
  EXPECT_EQ(kept->_nameLbl->text(), "Alpha");
  EXPECT_TRUE(kept->_deleteBtn->activeSelf());
  kept->OnSelect_Clicked();
  EXPECT_EQ(Shown(), "") << "only the starter squad warns";
  kept->OnDelete_Clicked();
  EXPECT_TRUE(kept->_confirmDelete->activeSelf());
  kept->OnDeleteNo_Clicked();
  EXPECT_FALSE(kept->_confirmDelete->activeSelf());
  EXPECT_EQ(m->Entries().size(), 2u);

  gone->OnDelete_Clicked();
  gone->OnDeleteYes_Clicked();
  EXPECT_EQ(Shown(), "Deleted Beta");
  EXPECT_TRUE(m->Reloading());
  m->LoadTeams();  // dropped: one runs
  Frame();
  EXPECT_TRUE(m->Entries().empty());
  Frames(2);
  EXPECT_FALSE(m->Reloading());
  m->AddTeam("Starter")->GetSquad()->IsStarter = true;
  m->Entries().front()->OnSelect_Clicked();
  EXPECT_EQ(Shown(), UITeamManagerEntry::STARTER_WARNING);
}

}  // namespace
}  // namespace team_builder_test
