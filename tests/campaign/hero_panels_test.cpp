// The hero panels on the shipped first run's squad: the compact panel's damage preview, piles and
// injury marks; the stats panel's colours and stat shards; the hero pick panel's start button; a
// squad hero's entry taking an artifact into its next free slot after the yes/no question. And the
// backpack's filter as a player uses it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/render/display.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_heroes.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/squad.h"
#include "support/checkout_paths.h"
#include "support/screen_readability.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/spirit_card.h"
#include "ui/widgets/collection_filter.h"
#include "ui/widgets/hero_panels.h"

namespace hero_panels_test {
namespace {

using Item = std::shared_ptr<ArtifactAsset>;

// Tests call StartRun themselves, because the scene, the run and the squad behind Hero() exist
// only after it. SetUp is not overridden, so a test can open a display before the scene is built,
// as the last one does.
class HeroPanelsTest : public first_battle_support::FirstBattleFixture {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
  void StartRun() {
    scene = BuildFirstBattle();
    ASSERT_TRUE(run());
    // Frames are pumped until the run reports CanSave, at most 2000 of them. Running out of frames
    // without it is a failure, caught by the check after the loop.
    for (int i = 0; i < 2000 && !run()->CanSave; ++i) Frame();
    ASSERT_TRUE(run()->CanSave) << "the start sequence did not finish";
    GameManager::Instance->OnMap = true;
  }
  // The display closes before the base fixture tears down, and only if the test opened one; the
  // flag stays false in the tests that need no picture.
  void TearDown() override {
    if (display) engine::Display::Close();
    FirstBattleFixture::TearDown();
  }
  // What a player could not read of the texts under root; the screenshot is kept.
  std::vector<std::string> Shot(const std::string& name, engine::GameObject* root) {
    // A few frames pass first, so that what the test has just changed is laid out before it is
    // read. Without a display the picture is skipped, but the texts are still checked.
    Frames(4);
    if (display) {
      std::filesystem::create_directories("screenshots");
      std::string error;
      EXPECT_TRUE(engine::Display::Screenshot("screenshots/" + name + "_1280x720.png", &error)) << error;
    }
    // The predicate answers false for every text, so it singles none out. Callers compare the
    // returned list with an empty one, which prints each fault when the check fails.
    return test_support::ReadabilityFaults(test_support::TextKeys({root}), [](const std::string&, const std::string&,
                                                                              const engine::Rect&) { return false; });
  }
  bool display = false;
  HeroVisual* Hero(int i) const { return scene.local.hero[static_cast<size_t>(i)]; }
  // The id doubles as the name. Each call makes a new object, and items are compared by pointer,
  // so a test that needs the same artifact twice must keep the first one.
  Item Passive(const std::string& id, Artifact::Rarity rarity = Artifact::Rarity::Common) {
    auto item = std::make_shared<ArtifactAsset>();
    item->ID = item->name = id;
    item->Rarity = rarity;
    return item;
  }
};

TEST_F(HeroPanelsTest, TheCompactPanelPreviewsDamageAndFollowsItsHero) {
  StartRun();
  HeroVisual* hero = Hero(0);
  UIGauntletHeroMini* mini = UIGauntletHeroMini::Create(scene.root->transform(), "Mini", true);
  // Health is fixed at 20 before the panel loads the hero, so the texts and fractions below don't
  // depend on the content's own numbers.
  HeroVisual::Testing_SetHealth(hero, 20);
  mini->SetHeroStats(hero);
  EXPECT_EQ(mini->_heroName->text(), hero->heroAsset->Localized_Name());
  EXPECT_EQ(mini->_healthText->text(), "20");
  // The preview stops at zero: 20 health less 30 damage reads 0 in red, not -10.
  mini->ShowPreviewDamage(30);
  EXPECT_EQ(mini->_healthText->text(), "<color=red>0</color>");
  EXPECT_FLOAT_EQ(mini->_healthBarImage->fillAmount(), 0.0f);
  // The two bars part during a preview. The front one shows what would be left, here nothing,
  // while the one behind stays at the current health, 20 out of the maximum.
  EXPECT_FLOAT_EQ(mini->_healthBarBGImage->fillAmount(), 20.0f / static_cast<float>(hero->MaxHealth()));
  mini->ShowPreviewDamage(0);
  EXPECT_EQ(mini->_healthText->text(), "20");

  // The piles and the health bar take turns: showing the one hides the other.
  mini->ToggleDrawDiscardPile(true);
  EXPECT_TRUE(mini->_drawDiscardPile->activeSelf());
  EXPECT_FALSE(mini->_healthBar->activeSelf());

  // An injury of another hero leaves the marks as they are; the hero's own shows them.
  for (engine::GameObject* fx : mini->_injuryEffects) fx->SetActive(true);
  // All marks were switched on by hand, so a panel that wrongly reacted to another hero's injury
  // could be seen switching them off.
  EventHeroRecievedInjury::Trigger(nullptr, EventHeroRecievedInjury(Hero(1)->heroAsset.get(), nullptr, 1));
  EXPECT_TRUE(mini->_injuryEffects[0]->activeSelf());
  EventHeroRecievedInjury::Trigger(nullptr, EventHeroRecievedInjury(hero->heroAsset.get(), nullptr, 1));
  // The raised event puts no injury into the deck itself. The mark has to follow what the deck
  // holds, so the expected value is read from there and not from the event.
  EXPECT_EQ(mini->_injuryEffects[0]->activeSelf(), hero->heroDeck->ContainsInjury());
}

TEST_F(HeroPanelsTest, TheStatsPanelColoursChangedStatsAndListsStatShards) {
  StartRun();
  HeroVisual* hero = Hero(1);
  HeroStatus* s = hero->Effects();
  UIGauntletHeroMini* mini = UIGauntletHeroMini::Create(scene.root->transform(), "Mini", true);
  mini->SetHeroStats(hero);
  UIGauntletHeroStats* stats = mini->Stats();
  ASSERT_TRUE(stats);
  const int base = hero->heroAsset->MaxHealth;
  // The prefix depends on how the maximum compares with the asset's own value. With a base of B, a
  // flat 5 reads B+5 behind RAISED, -5 reads B-5 behind LOWERED, and 0 has no prefix.
  struct Case {
    int flat;
    std::string prefix;
  } cases[] = {{0, ""}, {5, UIGauntletHeroStats::RAISED}, {-5, UIGauntletHeroStats::LOWERED}};
  const int before = s->HealthFlat;
  for (const Case& c : cases) {
    s->HealthFlat = c.flat;
    // HealthFlat is written directly, so each pass toggles the panel on again to have the label
    // show the new maximum.
    mini->ToggleStats(true);
    EXPECT_EQ(stats->_healthLbl->text(), c.prefix + std::to_string(hero->MaxHealth())) << c.flat;
    // This ties the label to the case: if another bonus changed the maximum, the prefix would no
    // longer follow from c.flat alone.
    ASSERT_EQ(hero->MaxHealth() - base, c.flat) << "no other health bonus in the way";
  }
  s->HealthFlat = before;
  EXPECT_TRUE(stats->gameObject()->activeSelf());
  // The share is set while the panel is open and read after the call that hides it, with no frame
  // between, so the label must be up to date even on a hidden panel. 0.1 reads as 10%.
  s->ElementalPowerPercent = 0.1f;
  mini->ToggleStats(false);
  EXPECT_FALSE(stats->gameObject()->activeSelf());
  EXPECT_EQ(stats->_powerLbls[1]->text(), "10%");

  const Item a = Passive("shard-a"), b = Passive("shard-b");
  mini->AddBoonDisplay(a);
  mini->AddBoonDisplay(b);
  // The same artifact is added twice on purpose: displays are not merged, so the list is a, b, a.
  // Removing a takes one display only and leaves b, a.
  mini->AddBoonDisplay(a);
  ASSERT_EQ(stats->Displays().size(), 3u);
  mini->RemoveBoonDisplay(a);
  ASSERT_EQ(stats->Displays().size(), 2u);
  EXPECT_EQ(stats->Displays()[0]->Artifact, b) << "the first display of a went";
  mini->ClearBoonDisplay();
  EXPECT_TRUE(stats->Displays().empty());
  stats->LoadStatsForHero(nullptr);
  EXPECT_FALSE(stats->gameObject()->activeSelf()) << "without a hero the panel hides";
}

TEST_F(HeroPanelsTest, ThePickPanelStartsOnceAHeroIsPicked) {
  StartRun();
  UIGauntletHeroSelect* select = UIGauntletHeroSelect::Create(scene.root->transform());
  select->gameObject()->SetActive(true);
  EXPECT_FALSE(select->_startBtn->interactable);
  // Only the second pick is filled: any one hero is enough to start, and the first place may stay
  // empty.
  select->SetHero2(Hero(1)->heroAsset);
  EXPECT_TRUE(select->_startBtn->interactable);
  // Another mode is set first, so that Gauntlet afterwards can only come from the start button.
  Settings::GameMode = GameModeID::Singleplayer;
  select->OnStart_Clicked();
  EXPECT_EQ(Settings::GameMode, GameModeID::Gauntlet);
  select->OnBack_Clicked();
  select->gameObject()->SetActive(true);
  EXPECT_FALSE(select->_startBtn->interactable) << "shown again, nothing is picked";
}

// Yes puts the artifact into the first free slot, onto the hero's deck and list (not active) and
// hides the panel around the entries; with three slots full a further artifact is ignored.
TEST_F(HeroPanelsTest, AnEntryTakesArtifactsIntoItsFreeSlots) {
  StartRun();
  Squad::Hero* squadHero = Settings::CurrentTeam()->Slot(2);
  ASSERT_TRUE(squadHero && squadHero->Asset);
  // The slots are emptied first, so that the first free one is Artifact1 whatever the squad began
  // with.
  squadHero->Artifact1 = squadHero->Artifact2 = squadHero->Artifact3 = nullptr;
  engine::GameObject* panel = engine::GameObject::Create("Panel", scene.root->transform());
  // The nesting matters: the entry sits in the list and the list in the panel. Accepting an
  // artifact hides the panel two levels above the entry, which is checked below.
  engine::GameObject* list = engine::GameObject::Create("Entries", panel->transform());
  UIGauntletAssignArtifact* confirm = UIGauntletAssignArtifact::Create(scene.root->transform());
  UIGauntletHeroEntry* entry = UIGauntletHeroEntry::Create(list->transform());
  entry->Load(2, confirm);
  HeroVisual* hero = Hero(2);
  const Item first = Passive("entry-1");
  // This only asks; the slot is filled by the yes answer. AssignArtifact, used further down, fills
  // it without a question.
  entry->SetNextArtifact(first);
  ASSERT_TRUE(confirm->gameObject()->activeSelf());
  EXPECT_EQ(confirm->_label->text(),
            "Assign " + first->Localized_Name() + " to " + squadHero->Asset->Localized_Name() + "?");
  confirm->OnYes_Clicked();
  EXPECT_FALSE(confirm->gameObject()->activeSelf());
  EXPECT_EQ(squadHero->Artifact1, first);
  EXPECT_TRUE(hero->heroDeck->ContainsArtifact(first));
  HeroArtifacts* artifacts = hero->GetComponent<HeroArtifacts>();
  // Owning and activating are separate steps: the artifact is in the hero's deck, yet it must not
  // count as activated.
  EXPECT_FALSE(artifacts->IsActivated(first.get()));
  EXPECT_FALSE(entry->_artifact1Img->raycastTarget) << "a filled slot takes no pointer";
  EXPECT_FALSE(panel->activeSelf());

  // entry-1 holds the first slot, so these two fill the second and third, and the fourth artifact
  // finds none free.
  entry->AssignArtifact(Passive("entry-2"));
  entry->AssignArtifact(Passive("entry-3"));
  const Item fourth = Passive("entry-4");
  entry->AssignArtifact(fourth);
  EXPECT_EQ(squadHero->Artifact3->ID, "entry-3");
  EXPECT_FALSE(hero->heroDeck->ContainsArtifact(fourth)) << "three slots full: ignored";

  entry->SetNextArtifact(Passive("declined"));
  confirm->OnNo_Clicked();
  EXPECT_FALSE(confirm->gameObject()->activeSelf());
}

// The backpack's filter as a player uses it: the filter button over the passives, a rarity
// checked, Done: only that rarity's tiles show; choosing the tab again shows them all.
TEST_F(HeroPanelsTest, TheBackpackFilterNarrowsTheTiles) {
  StartRun();
  UIGauntletBackpack* b = UIGauntletBackpack::Instance();
  // The artifacts go in before the backpack is shown. The count of three below also relies on the
  // run starting with no passives of its own.
  for (const char* id : {"common-1", "common-2"}) run()->BackpackArtifacts.push_back(Passive(id));
  const Item rare = Passive("rare-1", Artifact::Rarity::Rare);
  run()->BackpackArtifacts.push_back(rare);
  b->gameObject()->SetActive(true);
  Frames(2);
  b->OnPassiveBtn_Clicked();
  ASSERT_EQ(b->VisibleTiles().size(), 3u);
  ClickObject(b->_filterBtn->gameObject());
  UICollectionFilter* filter = b->Filter();
  ASSERT_TRUE(filter && filter->Shown());
  // Value 1 stands for Rare here, so of the three tiles only rare-1 may remain.
  UIFilterToggle* rareBox = filter->ToggleOf(UIFilterToggle::FilterType::Artifact_Rarity, 1);
  ASSERT_TRUE(rareBox);
  ClickObject(rareBox->gameObject());
  EXPECT_TRUE(rareBox->Checked());
  // Checking a box is not enough: the tiles are compared only after Close, which hands the result
  // over.
  filter->Close();
  ASSERT_EQ(b->VisibleTiles().size(), 1u);
  EXPECT_EQ(b->VisibleTiles()[0], b->TileOf("rare-1"));
  b->OnPassiveBtn_Clicked();
  EXPECT_EQ(b->VisibleTiles().size(), 3u);
  // Opened again on the same kind, the panel keeps what the player checked.
  b->OnFilter_Clicked();
  EXPECT_TRUE(filter->ToggleOf(UIFilterToggle::FilterType::Artifact_Rarity, 1)->Checked());
}

// The ability filter: the checked costs pick cards by cost (all of them when none matches), then
// each checked rarity and school narrows further; no box checked is no filter.
TEST_F(HeroPanelsTest, TheAbilityFilterNarrowsByCostThenRarityAndSchool) {
  StartRun();
  // Cost and school sit on the card inside the artifact, rarity on the artifact itself, so the
  // filter has to look at both.
  auto ability = [](const std::string& id, int ap, Artifact::Rarity r, ComboType school) {
    auto card = std::make_shared<CardAsset>();
    card->ID = card->name = id;
    card->APCost = ap;
    card->comboType = school;
    auto item = std::make_shared<ArtifactAsset>();
    item->ID = item->name = id;
    item->Rarity = r;
    item->ActiveCard.Set(card);
    return item;
  };
  using R = Artifact::Rarity;
  const std::vector<Item> list = {
      ability("a1", 1, R::Common, ComboType::Arcana), ability("a2", 2, R::Rare, ComboType::Arcana),
      ability("a3", 1, R::Rare, ComboType::Void), ability("a4", 3, R::Common, ComboType::Void)};
  UICollectionFilter* filter = UICollectionFilter::Create(scene.root->transform());
  // An absent list means no filter, while an empty one means that nothing passed. The called flag
  // tells an absent result apart from a callback that never ran.
  std::optional<std::vector<Item>> got;
  bool called = false;
  filter->FilterActiveArtifacts(
      [&](const std::optional<std::vector<Item>>& r) {
        got = r;
        called = true;
      },
      list);
  using T = UIFilterToggle::FilterType;
  auto set = [&](T type, int value, bool on) { filter->ToggleOf(type, value)->_toggle->SetIsOn(on); };
  // Both an absent and an empty result come out as no ids, so this helper can't tell them apart;
  // the unfiltered case is checked on got itself.
  auto ids = [&] {
    std::vector<std::string> out;
    if (got)
      for (const Item& a : *got) out.push_back(a->ID);
    return out;
  };
  filter->Close();
  EXPECT_TRUE(called);
  EXPECT_FALSE(got) << "nothing checked: no filter";
  // Costs are joined, the other kinds applied one after another. Cost 1 gives a1 and a3, and Rare
  // then keeps a3. Common alone leaves a1 and a4, and Rare after it leaves nothing, hence the
  // empty last case.
  struct Case {
    std::vector<std::pair<T, int>> boxes;
    std::vector<std::string> expected;
  } cases[] = {
      {{{T::Card_AP, 2}, {T::Card_AP, 1}}, {"a1", "a3", "a2"}},  // grouped by cost, in panel order
      {{{T::Card_AP, 4}}, {"a1", "a2", "a3", "a4"}},             // no card of that cost: all of them
      {{{T::Card_AP, 1}, {T::Artifact_Rarity, 1}}, {"a3"}},
      {{{T::Artifact_Color, 4}}, {"a3", "a4"}},
      {{{T::Artifact_Rarity, 0}, {T::Artifact_Rarity, 1}}, {}},  // two rarities leave nothing
  };
  for (const Case& c : cases) {
    filter->FilterActiveArtifacts([&](const std::optional<std::vector<Item>>& r) { got = r; }, list);
    // The boxes are cleared for each case because the panel keeps its checks between openings;
    // otherwise one case would narrow the next.
    for (const auto& t : filter->Toggles()) t->_toggle->SetIsOn(false);
    for (const auto& [type, value] : c.boxes) set(type, value, true);
    filter->Close();
    EXPECT_EQ(ids(), c.expected);
  }
}

// The panels and the filter at 1280 x 720: every text they draw whole and readable.
TEST_F(HeroPanelsTest, ThePanelsAndTheFilterCanBeReadAt1280x720) {
  // The flag records whether a display could be opened; Shot and TearDown both go by it.
  display = test_support::OpenShotDisplay(1280, 720);
  Art::Load();
  StartRun();
  // The backdrop covers the whole screen: the menu bar's own hero panels under it are put away,
  // or their texts would count as these panels'.
  if (UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance()) bar->gameObject()->SetActive(false);
  engine::GameObject* canvas = engine::GameObject::Create("PanelsCanvas", scene.root->transform());
  screen::MakeScreenCanvas(canvas, 400);
  screen::Box(canvas->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720},
              engine::Color(0.05f, 0.05f, 0.07f, 1));
  // The three panels stand at x -420, 0 and 420, each in another state: plain stats, a damage
  // preview, and the piles in place of the health bar, so one picture covers them all.
  for (int i = 0; i < 3; ++i) {
    UIGauntletHeroMini* mini = UIGauntletHeroMini::Create(canvas->transform(), "Mini" + std::to_string(i + 1), true);
    engine::RectTransform::Of(mini->gameObject())->SetAnchoredPosition({-420.0f + static_cast<float>(i) * 420, 250});
    mini->SetHeroStats(Hero(i));
    mini->AddBoonDisplay(Passive("Stat Shard of Might"));
    mini->ToggleStats(true);
    if (i == 1) mini->ShowPreviewDamage(7);
    if (i == 2) mini->ToggleDrawDiscardPile(true);
  }
  UIGauntletHeroSelect* select = UIGauntletHeroSelect::Create(canvas->transform());
  engine::RectTransform::Of(select->gameObject())->SetAnchoredPosition({-300, -200});
  select->gameObject()->SetActive(true);
  select->SetHero1(Hero(0)->heroAsset);
  UIGauntletHeroEntry* entry = UIGauntletHeroEntry::Create(canvas->transform());
  engine::RectTransform::Of(entry->gameObject())->SetAnchoredPosition({250, -130});
  // No question panel is passed, as this entry is only looked at and never offered an artifact.
  entry->Load(0, nullptr);
  UIGauntletAssignArtifact* confirm = UIGauntletAssignArtifact::Create(canvas->transform());
  engine::RectTransform::Of(confirm->gameObject())->SetAnchoredPosition({250, -270});
  confirm->Show(Hero(0)->heroAsset->Localized_Name(), Passive("Ancestral Band"), nullptr);
  EXPECT_EQ(Shot("hero_panels", canvas), std::vector<std::string>{});
  // The canvas with its full-screen backdrop is put away, or it could cover the backpack in the
  // second picture.
  canvas->SetActive(false);

  UIGauntletBackpack* b = UIGauntletBackpack::Instance();
  b->gameObject()->SetActive(true);
  Frames(2);
  b->OnFilter_Clicked();
  ASSERT_TRUE(b->Filter() && b->Filter()->Shown());
  EXPECT_EQ(Shot("backpack_filter", b->Filter()->gameObject()), std::vector<std::string>{});
}

}  // namespace
}  // namespace hero_panels_test
