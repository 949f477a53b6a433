// The team builder of the title scene: its slots, lists and pages, the seed it parses, and the new
// run it starts through the game's own path (Play saves the fresh run, loads the run scene behind
// the progress bar, Continue leaves the title scene). The same seed gives the same run: the same
// map typing and the same first battle.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "campaign/core/gauntlet_stage.h"
#include "campaign/world_map_support.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/rune_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/presentation/art.h"
#include "persistence/hero_collection.h"
#include "persistence/squad.h"
#include "persistence/store_answers.h"
#include "support/screen_readability.h"
#include "ui/collection/roster_entries.h"
#include "ui/front/team_builder.h"
#include "ui/popups/battle_popup.h"

namespace team_builder_test {
namespace {

using T = GauntletNodeType;

class TeamBuilderTest : public world_map_support::RunSceneFixture {
 protected:
  void SetUp() override {
    RunSceneFixture::SetUp();
    engine::SceneManager::Register(Settings::Scenes::MATCH_ENDED_SCENE, [](engine::Scene&) {
      UIGauntletTeamBuilder::Build(engine::GameObject::Create("Start")->transform());
    });
    engine::SceneManager::Register(Settings::Scenes::MATCH_READY_SCENE, [](engine::Scene&) { BuildRunScene(); });
    Settings::GameMode = GameModeID::Gauntlet;
    OpenTitle();
  }
  void TearDown() override {
    builder = nullptr;
    RunSceneFixture::TearDown();
  }
  void OpenTitle() {
    engine::SceneManager::LoadScene(Settings::Scenes::MATCH_ENDED_SCENE);
    builder = UIGauntletTeamBuilder::Instance();
    ASSERT_TRUE(builder);
    builder->Show();
  }
  std::vector<std::shared_ptr<HeroAsset>> Owned() const {
    return HeroCollection::Instance().All(HeroCollection::Source::Unlocked);
  }
  std::vector<std::string> SquadIDs() const {
    std::vector<std::string> ids;
    for (const Squad::Hero* h : std::as_const(*Settings::CurrentTeam()).Heroes()) ids.push_back(h->ID());
    return ids;
  }

  // What a run started from the team builder with that seed gives: the map's node kinds by id,
  // and the heroes of the first monster battle beside the start.
  struct RunPrint {
    std::map<int, std::pair<GauntletNodeType, bool>> map;
    std::vector<std::string> wave;
    bool operator==(const RunPrint&) const = default;
  };
  RunPrint PlayFromTeamBuilder(const std::string& seed) {
    RunPrint print;
    SaveGame::Delete(Settings::CurrentSaveSlot);
    OpenTitle();
    for (const auto& hero : Owned()) builder->OnHeroEntry_Clicked(hero);
    builder->_seedInput->SetText(seed);
    builder->OnPlay_Clicked();
    EXPECT_TRUE(builder->_loadingPanel->activeSelf());
    EXPECT_TRUE(Until([&] { return builder && builder->_continueBtn->gameObject()->activeSelf(); }, 600))
        << "the run scene never finished loading";
    if (!builder) return print;
    builder->OnContinueBtn_Clicked();
    Frame();
    EXPECT_EQ(UIGauntletTeamBuilder::Instance(), nullptr) << "the title scene stayed";
    GameManager_Gauntlet* g = GameManager_Gauntlet::Instance;
    EXPECT_TRUE(g);
    if (!g) return print;
    UIGauntletWorldMap* world = g->WorldMapController();
    EXPECT_TRUE(Until([&] { return world->Started && g->CanSave; }));
    world->OnVaviruStart_Clicked();
    EXPECT_TRUE(world_map_support::PressWelcomeClose()) << "no welcome for the new run";
    // The shards fall once the banner has shrunk away.
    EXPECT_TRUE(Until([&] { return UIGauntletPopupManager::Instance()->CurrentPopup() != nullptr; }, 120));
    EXPECT_TRUE(Until([&] {
      world_map_support::PutAwayQuestPicker();
      return world->MapInteractionON && !UIGauntletPopupManager::Instance()->CurrentPopup();
    }));
    for (UIGauntletNode* n : world->AllNodes()) print.map[n->ID] = {n->NodeType(), n->Used()};
    UIGauntletNode* battle = nullptr;
    for (UIGauntletNode* n : world->CurrentNode()->NeighborNodes())
      if (!battle && n->NodeType() == T::Monster && n->NodeState() == GauntletNodeState::Preview && !n->Blocked)
        battle = n;
    EXPECT_TRUE(battle) << "no monster battle beside the start";
    if (!battle) return print;
    battle->MoveToNode();
    EXPECT_TRUE(Until(
        [&] {
          auto* p = UIGauntletPopupManager::Instance()->CurrentPopup();
          return p && p->Kind == T::Monster;
        },
        120));
    auto* popup = dynamic_cast<UIGauntletBattlePopup*>(UIGauntletPopupManager::Instance()->CurrentPopup());
    if (popup && popup->Battle())
      for (const auto& h : popup->Battle()->ToSquad()) print.wave.push_back(h ? h->ID : "");
    return print;
  }

  engine::Ref<UIGauntletTeamBuilder> builder;
};

TEST_F(TeamBuilderTest, TheSeedParsesAsAnIntegerOrFallsBackToZero) {
  const struct {
    const char* text;
    int seed;
    bool error;
  } cases[] = {{" 42", 42, false}, {"-7", -7, false}, {"+5", 5, false}, {"999999999", 999999999, false},
               {"", 0, true},      {"-", 0, true},    {"12a", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const int errors = Logged(engine::LogType::Error, UIGauntletTeamBuilder::SEED_ERROR);
    EXPECT_EQ(UIGauntletTeamBuilder::ParseSeed(c.text), c.seed);
    EXPECT_EQ(Logged(engine::LogType::Error, UIGauntletTeamBuilder::SEED_ERROR), errors + (c.error ? 1 : 0));
  }
  // The field comes prefilled with a fresh seed of at most nine characters.
  const std::string prefilled = builder->_seedInput->text();
  EXPECT_FALSE(prefilled.empty());
  EXPECT_LE(prefilled.size(), 9u);
  EXPECT_EQ(builder->_seedInput->characterLimit, Settings::SEED_LENGTH);
}

TEST_F(TeamBuilderTest, SlotsTakeEachHeroOnceAndPlayNeedsThree) {
  const auto owned = Owned();
  ASSERT_GE(owned.size(), 3u) << "the shipped profile owns fewer than three heroes";
  EXPECT_EQ(Settings::CurrentTeam()->Name, "sp");
  EXPECT_FALSE(builder->_playBtn->interactable);
  builder->OnHeroEntry_Clicked(owned[0]);
  builder->OnHeroEntry_Clicked(owned[0]);  // already in a slot: nothing changes
  builder->OnHeroEntry_Clicked(owned[1]);
  EXPECT_EQ(builder->_heroes[0].HeroID(), owned[0]->ID);
  EXPECT_EQ(builder->_heroes[1].HeroID(), owned[1]->ID);
  EXPECT_EQ(builder->_heroes[2].HeroID(), "");
  // A slotted hero's portrait shows in its own colours; the empty slot's grey is for no picture.
  EXPECT_FLOAT_EQ(builder->_heroes[0].portrait->color().r, 1.0f) << "the portrait is darkened";
  EXPECT_LT(builder->_heroes[2].portrait->color().r, 0.5f);
  EXPECT_FALSE(builder->_playBtn->interactable);
  // The gauges share the slotted heroes' stats by three whatever the number of heroes.
  EXPECT_FLOAT_EQ(builder->_attack, static_cast<float>(owned[0]->StatOffense + owned[1]->StatOffense) / 15.0f);
  int selected = 0;
  for (const auto& e : builder->_heroEntries) selected += e.selected->activeSelf() ? 1 : 0;
  EXPECT_EQ(selected, 2);

  // Play with two heroes: the seed and the two heroes are kept, the three-heroes notice shows and
  // nothing loads.
  builder->_seedInput->SetText("31337");
  builder->OnPlay_Clicked();
  EXPECT_EQ(Settings::LastSeed, 31337);
  EXPECT_EQ(SquadIDs(), (std::vector<std::string>{owned[0]->ID, owned[1]->ID, ""}));
  EXPECT_TRUE(builder->_message->activeSelf());
  EXPECT_EQ(builder->_messageText->text(), "Choose three heroes for your squad.");
  EXPECT_FALSE(builder->_loadingPanel->activeSelf());
  EXPECT_FALSE(builder->_loading);

  // A tap on a filled slot empties it; a third hero enables Play.
  builder->OnSlot_Clicked(0);
  EXPECT_EQ(builder->_heroes[0].HeroID(), "");
  EXPECT_LT(builder->_heroes[0].portrait->color().r, 0.5f) << "an emptied slot is a grey panel again";
  builder->OnHeroEntry_Clicked(owned[2]);
  builder->OnHeroEntry_Clicked(owned[0]);
  EXPECT_EQ(builder->_heroes[0].HeroID(), owned[2]->ID);
  EXPECT_EQ(builder->_heroes[2].HeroID(), owned[0]->ID);
  EXPECT_TRUE(builder->_playBtn->interactable);
  EXPECT_TRUE(builder->_playOnBtn->activeSelf());
}

// The hero tiles as a player uses them: the hover ring follows the pointer, a tap on an owned
// tile puts its hero in the first empty slot (a second tap changes nothing), an owned tile
// dragged onto the third slot takes that slot and goes back to its list, and a locked tile
// neither taps in nor drags.
TEST_F(TeamBuilderTest, HeroTilesGoIntoTheSlotsByTapAndByDrag) {
  const auto owned = Owned();
  ASSERT_GE(owned.size(), 2u);
  Frames(2);
  auto tile = [&](const std::shared_ptr<HeroAsset>& h) -> UIHeroEntry* {
    for (const auto& e : builder->_heroEntries)
      if (e.hero == h) return e.root->GetComponent<UIHeroEntry>();
    return nullptr;
  };
  auto centre = [](engine::GameObject* go) {
    auto corners = engine::RectTransform::Of(go)->GetWorldCorners();
    return engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  };
  auto drag = [&](engine::GameObject* from, engine::GameObject* to) {
    const engine::Vector2 a = centre(from), b = centre(to);
    engine::ScriptedInput::Press(a);
    Frame();
    engine::ScriptedInput::Move({a.x, a.y + 40});
    Frame();
    engine::ScriptedInput::Move(b);
    Frame();
    engine::ScriptedInput::Release(b);
    Frames(2);
  };
  UIHeroEntry* first = tile(owned[0]);
  ASSERT_TRUE(first);
  // The hover ring comes under the pointer and goes once the pointer has left.
  engine::ScriptedInput::Move(centre(first->gameObject()));
  Frames(2);
  EXPECT_TRUE(first->_hoverRing->activeSelf());
  engine::ScriptedInput::Move({2, 2});
  Frames(45);
  EXPECT_FALSE(first->_hoverRing->activeSelf());
  ClickObject(first->gameObject());
  EXPECT_EQ(builder->_heroes[0].HeroID(), owned[0]->ID);
  ClickObject(first->gameObject());
  EXPECT_EQ(builder->_heroes[1].HeroID(), "") << "a hero in a slot is not added twice";
  EXPECT_TRUE(first->_selectedRing->activeSelf());

  UIHeroEntry* second = tile(owned[1]);
  ASSERT_TRUE(second);
  drag(second->gameObject(), builder->_heroes[2].root);
  EXPECT_EQ(builder->_heroes[2].HeroID(), owned[1]->ID);
  EXPECT_EQ(builder->_heroes[1].HeroID(), "");
  EXPECT_EQ(second->transform()->parent(), builder->_heroesListRoot->transform()) << "the tile went back to its list";
  EXPECT_FALSE(second->Dragging());
  EXPECT_TRUE(second->_selectedRing->activeSelf());

  UIHeroEntry* locked = nullptr;
  for (const auto& e : builder->_heroEntries)
    if (!e.owned && e.root->activeInHierarchy()) locked = e.root->GetComponent<UIHeroEntry>();
  if (!locked) GTEST_SKIP() << "no locked hero on the first page";
  ClickObject(locked->gameObject());
  drag(locked->gameObject(), builder->_heroes[1].root);
  EXPECT_EQ(builder->_heroes[1].HeroID(), "") << "a locked hero joins no slot";
}

// A random squad: three different owned heroes, and Play ready.
TEST_F(TeamBuilderTest, ARandomSquadFillsTheSlotsWithThreeDifferentOwnedHeroes) {
  ASSERT_GE(Owned().size(), 3u);
  builder->OnHeroEntry_Clicked(Owned()[0]);
  builder->OnRandomize_Clicked();
  std::set<std::string> placed;
  for (const auto& s : builder->_heroes) {
    ASSERT_TRUE(s.hero);
    EXPECT_TRUE(HeroCollection::Instance().Unlocked(*s.hero));
    placed.insert(s.HeroID());
  }
  EXPECT_EQ(placed.size(), 3u);
  EXPECT_EQ(SquadIDs(), (std::vector<std::string>{builder->_heroes[0].HeroID(), builder->_heroes[1].HeroID(),
                                                  builder->_heroes[2].HeroID()}));
  EXPECT_TRUE(builder->_playBtn->interactable);
}

TEST_F(TeamBuilderTest, PagesOfTheHeroAndRuneLists) {
  // The hero list always has three pages; left from the first goes to the last.
  EXPECT_EQ(builder->_pageLbl->text(), "Page 1 / 3");
  builder->OnHerosLeft_Clicked();
  EXPECT_EQ(builder->_heroCurrentPage, 2);
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(builder->_heroesListRoot)->anchoredPosition().y, 3.0f * 522.0f);
  EXPECT_EQ(builder->_pageLbl->text(), "Page 3 / 3");
  builder->OnHerosRight_Clicked();
  EXPECT_EQ(builder->_heroCurrentPage, 0);

  // A page's worth of runes fills one page; one more makes a second page filled up with empty cells.
  const int page = builder->_artifactsPerPage;
  ASSERT_GT(page, 1);
  const struct { int runes, pages, fillers; } cases[] = {{page, 1, 0}, {page + 1, 2, page - 1}, {page - 1, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runes);
    std::vector<std::shared_ptr<RuneAsset>> runes;
    for (int i = 0; i < c.runes; ++i) {
      auto r = std::make_shared<RuneAsset>();
      r->name = "Rune " + std::to_string(100 + i);
      runes.push_back(r);
    }
    builder->RefreshArtifacts(&runes);
    EXPECT_EQ(builder->_artifactTotalPages, c.pages);
    EXPECT_EQ(builder->_runeFillers, c.fillers);
    // One page has no page to scroll to: its scroll step is none, not a division by zero.
    EXPECT_FLOAT_EQ(builder->_artifactPageProgress,
                    c.pages > 1 ? 100.0f / static_cast<float>(c.pages - 1) / 98.0f : 0.0f);
  }
  builder->OnArtifacts_Clicked();
  EXPECT_EQ(builder->_pageLbl->text(), "Page 1 / 1");
}

// A slot shows the ultimate of its hero's current path; a path stored behind the builder's back
// shows once an heirloom is equipped, whose announcement refreshes every slot's ultimate.
TEST_F(TeamBuilderTest, AnEquippedHeirloomRefreshesTheSlotsUltimate) {
  Art::Load();  // the cards' pictures, by which the slot shows the ultimate
  // As the game at its boot: the hero roster answers the heroes' paths.
  store_answers::Install();
  struct Uninstall {
    ~Uninstall() { store_answers::Uninstall(); }
  } uninstall;
  // A hero of the profile and a path (any hero's: the roster stores a path by its id) whose
  // ultimate looks different from the one of the hero's current path.
  std::shared_ptr<HeroAsset> hero;
  std::shared_ptr<HeroPathAsset> other;
  for (const auto& h : Owned()) {
    std::shared_ptr<HeroPathAsset> current = h->CurrentPath();
    if (!current || !current->Ultimate.get()) continue;
    for (const auto& owner : HeroCollection::Instance().All(HeroCollection::Source::All))
      for (const auto& ref : owner->HeroCards.Paths) {
        std::shared_ptr<HeroPathAsset> p = ref.get();
        if (!other && p && p->Ultimate.get() &&
            Art::CardPictureOf(*p->Ultimate.get()) != Art::CardPictureOf(*current->Ultimate.get()))
          other = p;
      }
    if (other) {
      hero = h;
      break;
    }
  }
  ASSERT_TRUE(hero) << "no path has an ultimate that looks different";
  builder->OnHeroEntry_Clicked(hero);
  engine::Image* ultimate = builder->_heroes[0].ultimate;
  ASSERT_TRUE(ultimate->gameObject()->activeInHierarchy()) << "the slot shows no ultimate";
  const std::string before = Art::CardPictureOf(*hero->CurrentPath()->Ultimate.get());
  EXPECT_EQ(ultimate->sprite(), before);

  HeroCollection::Instance().SetCurrentPath(*hero, other.get());
  ASSERT_EQ(hero->CurrentPath()->Ultimate.get(), other->Ultimate.get());
  EXPECT_EQ(ultimate->sprite(), before) << "nothing was announced yet";
  EventHeirloomEquipped::Trigger(nullptr, EventHeirloomEquipped(hero.get(), nullptr));
  EXPECT_EQ(ultimate->sprite(), Art::CardPictureOf(*other->Ultimate.get()));
}

// Through the game's own path twice with one seed and once with another: the same seed gives the
// same map and the same first battle.
TEST_F(TeamBuilderTest, TheSameSeedGivesTheSameRun) {
  ASSERT_GE(Owned().size(), 3u);
  int started = 0;
  EventGauntletStarted::Handler onStart([&](void*, EventGauntletStarted&) { ++started; });
  EventGauntletStarted::Subcribe(onStart);
  const RunPrint first = PlayFromTeamBuilder("424242");
  EXPECT_EQ(started, 1);
  EXPECT_EQ(Settings::LastSeed, 424242);
  EXPECT_EQ(SaveGame::Get(Settings::CurrentSaveSlot)->Entry().Seed, 424242) << "the save keeps the run's seed";
  ASSERT_FALSE(first.map.empty());
  ASSERT_EQ(first.wave.size(), 3u);
  const RunPrint again = PlayFromTeamBuilder("424242");
  EXPECT_TRUE(again == first) << "the same seed gave another run";
  const RunPrint other = PlayFromTeamBuilder("7");
  EXPECT_FALSE(other == first) << "another seed gave the same run";
  EventGauntletStarted::Unsubcribe(onStart);
}

// The team builder as a player sees it at 1280 x 720: the hero tab with two heroes slotted, the
// three-heroes notice, the rune tab and the loading panel. Every text stands whole, unclipped, apart
// from the others and at least 14 pixels high. Screenshots go to screenshots/team_builder_*.png in
// the build folder under SDL's dummy video driver.
class TeamBuilderScreenTest : public TeamBuilderTest {
 protected:
  void SetUp() override {
    TeamBuilderTest::SetUp();
    display = test_support::OpenShotDisplay(1280, 720);
    Art::Load();
    OpenTitle();
  }
  void TearDown() override {
    TeamBuilderTest::TearDown();
    if (display) engine::Display::Close();
  }
  std::vector<std::string> Shot(const std::string& name) {
    Frames(2);
    if (display) {
      std::filesystem::create_directories("screenshots");
      std::string error;
      EXPECT_TRUE(engine::Display::Screenshot("screenshots/team_builder_" + name + ".png", &error)) << error;
    }
    // With the notice or the loading panel up, what lies under it is covered.
    engine::GameObject* cover = builder->_loadingPanel->activeSelf() ? builder->_loadingPanel
                                : builder->_message->activeSelf()    ? builder->_message
                                                                     : nullptr;
    const auto onTop = cover ? test_support::TextKeys({cover}) : std::set<std::pair<std::string, std::string>>{};
    engine::Rect box{};
    if (cover) {
      const engine::Vector2 size = engine::RectTransform::Of(cover)->sizeDelta();
      box = engine::Rect(640 - size.x / 2, 360 - size.y / 2, size.x, size.y);
    }
    return test_support::ReadabilityFaults(
        test_support::TextKeys({builder->gameObject()}),
        [&](const std::string& owner, const std::string& text, const engine::Rect& r) {
          if (!cover || onTop.count({owner, text})) return false;
          return r.x < box.xMax() && box.x < r.xMax() && r.y < box.yMax() && box.y < r.yMax();
        });
  }
  bool display = false;
};

TEST_F(TeamBuilderScreenTest, EveryNameNumberAndButtonCanBeRead) {
  const auto owned = Owned();
  ASSERT_GE(owned.size(), 2u);
  EXPECT_EQ(Shot("empty"), std::vector<std::string>{});
  builder->OnHeroEntry_Clicked(owned[0]);
  builder->OnHeroEntry_Clicked(owned[1]);
  EXPECT_EQ(Shot("heroes"), std::vector<std::string>{});
  builder->OnPlay_Clicked();
  EXPECT_EQ(Shot("three_heroes"), std::vector<std::string>{});
  builder->_message->SetActive(false);
  builder->OnArtifacts_Clicked();
  EXPECT_EQ(Shot("runes"), std::vector<std::string>{});
  // The rune list is made of rune tiles, one per rune, each the list's own and draggable, with its
  // name and path drawn.
  const std::vector<UIRuneEntry*> tiles = builder->_artifactListRoot->GetComponentsInChildren<UIRuneEntry>(false);
  ASSERT_EQ(tiles.size(), RuneAsset::All().size());
  const std::set<std::string> drawn = test_support::DrawnStrings();
  for (UIRuneEntry* tile : tiles) {
    ASSERT_TRUE(tile->Rune());
    EXPECT_EQ(tile->Team.get(), builder);
    EXPECT_TRUE(tile->DraggingEnabled);
    EXPECT_TRUE(drawn.count(tile->Rune()->name)) << tile->Rune()->name;
    EXPECT_TRUE(drawn.count(tile->Rune()->PathName())) << tile->Rune()->PathName();
  }
}

}  // namespace
}  // namespace team_builder_test
