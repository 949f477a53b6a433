// The run's pick screens as a player meets them on the map: the fragment picker the popup queue
// shows once enough essence fragments are gathered (a boon for a hero), the picks of three a quest's
// reward or the start province opens (abilities, artifacts, minions, consumables, hero bundles),
// the transmutation a story's outcome opens, and the
// card-upgrade picker's hero filters and upgraded-card preview. Screenshots at 1280 x 720 are kept in
// the build folder's screenshots/ and checked for texts a player could not read.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "board/hero_visual.h"
#include "campaign/items/inventory.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/rewards/card_upgrades.h"
#include "campaign/rewards/reward_consumables.h"
#include "campaign/world_map_support.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/console/console.h"
#include "foundation/localization/localizer.h"
#include "persistence/artifact_collection.h"
#include "persistence/squad.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"
#include "ui/popups/event_popup.h"
#include "ui/popups/fragment_popup.h"
#include "ui/quests/quest_reward_popup.h"
#include "ui/rewards/ability_transmutation.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/rewards/card_picker.h"
#include "ui/rewards/run_rewards.h"
#include "ui/rewards/shard_picker.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/ui_card.h"

namespace pick_screens_test {
namespace {

using Cmd = KeyboardShortcuts::Commands;
using Rarity = Artifact::Rarity;
using R = GauntletStory::RewardType;

std::shared_ptr<GauntletStory> StoryGiving(R kind) {
  GauntletStory::RewardEntry e;
  e._reward = kind;
  e._amount = 1;
  GauntletStory::Choice c;
  c.Text = "Try";
  c.SuccessPercent = 1;
  c.UseWheel = false;
  c._success.Text = "It worked.";
  c._success.Rewards = {e};
  auto story = std::make_shared<GauntletStory>();
  story->Title = "A Story";
  story->EncounterStory = "Something happens.";
  story->Choices = {c};
  return story;
}

class PickScreensTest : public world_map_support::ShotRunSceneFixture {
 protected:
  void StartOnMap() {
    BuildRun();
    run.world->OnVaviruStart_Clicked();
    CloseWelcome();
    ASSERT_TRUE(Until([&] { return run.world->MapInteractionON && !Popup(); }));
  }
  // Tells the story and takes its one choice.
  void Take(const std::shared_ptr<GauntletStory>& story) {
    UIGauntletEventPopup* popup = UIGauntletEventPopup::Build(run.popups->transform(), "TestEventPopup");
    popup->Story = story;
    run.popups->QueueExistingPopup(popup);
    Frame();
    popup->OnChoice_Clicked(0);
    Frame();
  }
  void LeaveStory() {
    Frame();
    if (auto* p = dynamic_cast<UIGauntletEventPopup*>(Popup())) p->KeyboardCommand(Cmd::Continue);
    ASSERT_TRUE(Until([&] { return !Popup(); }));
  }
  // The pick panels on show.
  static std::vector<UIBattleWonPick*> Panels() {
    std::vector<UIBattleWonPick*> out;
    for (UIBattleWonPick* p : engine::GameObject::FindObjectsOfType<UIBattleWonPick>())
      if (p->Shown()) out.push_back(p);
    return out;
  }
  static std::vector<UICard*> CardsOf(const UIBattleWonPick& panel) {
    std::vector<UICard*> out;
    for (const auto& e : panel.Entries())
      if (auto* c = dynamic_cast<UICard*>(e.get())) out.push_back(c);
    return out;
  }
  static engine::GameObject* Named(engine::GameObject* root, const std::string& name) {
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(false))
      if (b->gameObject()->name == name) return b->gameObject();
    return nullptr;
  }
  // A quest begun and completed at once, one of each reward: its reward popup shows.
  static void CompleteQuestGiving(const std::vector<QuestReward>& rewards) {
    auto quest = std::make_shared<QuestAsset>();
    quest->name = "Picks";
    quest->ID = "picks";
    for (QuestReward kind : rewards) {
      QuestAsset::RewardEntry e;
      e._reward = kind;
      e._amount = 1;
      quest->_rewards.push_back(e);
    }
    quest->Begin();
    quest->Complete();
  }
  HeroVisual* Hero(int i) const { return scene.gauntlet->AllyHeroes()[static_cast<size_t>(i)]; }
  bool Owns(const std::shared_ptr<ArtifactAsset>& a) const {
    const auto& list = scene.gauntlet->BackpackArtifacts;
    return std::find(list.begin(), list.end(), a) != list.end();
  }
  // Keeps a screenshot and says which texts under root a player could not read.
  std::vector<std::string> ShotFaults(engine::GameObject* root, const std::string& name) {
    Frames(40);  // the grow-in and fade tweens end
    KeepShot("pick_" + name);
    return test_support::ReadabilityFaults(test_support::TextKeys({root}),
                                           [](const std::string&, const std::string&, const engine::Rect& r) {
                                             // A list scrolled sideways masks the entries beyond its view.
                                             return r.x + r.width <= 0 || r.x >= 1280;
                                           });
  }
};

// Gathering the threshold of fragments queues the picker: the list's boons in order, Close until a
// boon is chosen, keys ignored. Confirm needs a boon and a hero; it equips a copy of the boon on
// that hero, flies its card to that hero's portrait on the menu bar a second later, and closes.
TEST_F(PickScreensTest, EnoughFragmentsOfferABoonThatGoesOnTheChosenHero) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  const int threshold = EconomyAsset::Get()->Fragment_Reward;
  ASSERT_GT(threshold, 0);
  const int before = g->Fragments();
  g->SetFragments(before + threshold);
  EXPECT_EQ(g->Fragments(), before);
  auto* picker = dynamic_cast<UIGauntletFragmentPopup*>(Popup());
  ASSERT_TRUE(picker) << "the fragment picker is on show";
  std::vector<std::string> offered;
  for (const auto& c : picker->Cards()) offered.push_back(c->ArtifactCard ? c->ArtifactCard->name : "(none)");
  EXPECT_EQ(offered, (std::vector<std::string>{"Boon of Vigor", "Boon of Brilliance", "Boon of Fury"}));
  EXPECT_FALSE(picker->HeroesShown());
  EXPECT_TRUE(picker->CloseShown());
  EXPECT_EQ(ShotFaults(picker->gameObject(), "fragment_picker"), std::vector<std::string>{});

  // The keys reach the popup on show (the top listener of the shortcuts).
  for (Cmd cmd : {Cmd::Continue, Cmd::Close_Window, Cmd::Choice1}) {
    ASSERT_FALSE(KeyboardShortcuts::Instance()->Listeners().empty());
    std::function<void(Cmd)> top = KeyboardShortcuts::Instance()->Listeners().back().Callback;
    top(cmd);
  }
  Frame();
  EXPECT_EQ(Popup(), picker) << "keys do nothing on the picker";
  ClickUI(Named(picker->gameObject(), "ConfirmButton"));
  EXPECT_EQ(Popup(), picker) << "Confirm without a choice does nothing";

  ClickUI(picker->Cards()[1]->gameObject());
  EXPECT_EQ(picker->SelectedCard(), picker->Cards()[1].get());
  EXPECT_TRUE(picker->Cards()[0]->Darkened());
  EXPECT_FALSE(picker->Cards()[1]->Darkened());
  EXPECT_TRUE(picker->HeroesShown());
  EXPECT_FALSE(picker->CloseShown()) << "a choice once begun is finished";
  Frames(2);
  EXPECT_EQ(ShotFaults(picker->gameObject(), "fragment_picker_heroes"), std::vector<std::string>{});
  ClickUI(Named(picker->gameObject(), "ConfirmButton"));
  EXPECT_FALSE(picker->Confirmed()) << "no hero chosen yet";

  ClickUI(Named(picker->gameObject(), "HeroMini2"));
  EXPECT_EQ(picker->SelectedHero(), 1);
  EXPECT_TRUE(picker->RingOn(1));
  EXPECT_FALSE(picker->RingOn(0) || picker->RingOn(2));
  const int flights = g->FlightsInAir();
  BasePopup* const shown = picker;  // compared only, never used: the popup goes
  ClickUI(Named(picker->gameObject(), "ConfirmButton"));
  ASSERT_TRUE(picker->Confirmed());
  int frames = 1;  // the click's release frame
  HeroVisual* hero = Hero(1);
  std::shared_ptr<ArtifactAsset> boon;
  for (const auto& a : hero->heroDeck->Artifacts())
    if (a && a->name == "Boon of Brilliance") boon = a;
  ASSERT_TRUE(boon) << "the boon is on the second hero's deck";
  EXPECT_NE(boon, picker->Cards()[1]->ArtifactCard) << "a copy, not the offered card";
  EXPECT_TRUE(hero->GetComponent<HeroArtifacts>()->IsActivated(boon.get()));
  ASSERT_EQ(g->FlightsInAir(), flights + 1);
  engine::Transform* canvas = g->FlightCanvas();
  engine::Ref<engine::GameObject> card = canvas->GetChild(canvas->childCount() - 1)->gameObject();
  const engine::Vector3 start = card->transform()->position();
  int closedAt = -1;
  engine::Vector3 last = start;
  // The picker closes a tenth of a second after Confirm; the card lands on the second hero's
  // portrait after its second's pause and a flight of 1.5 s.
  const engine::Vector3 target = UIGauntletMenuBar::Instance()->GetMenuIconLoc(MenuBarLocation::HeroMini2);
  while (card && !card->destroying() && frames < 60 * 4) {
    last = card->transform()->position();
    Frame();
    ++frames;
    if (closedAt < 0 && Popup() != shown) closedAt = frames;
  }
  EXPECT_NEAR(closedAt, 0.1f * 60, 2);
  EXPECT_NEAR(frames, 2.5f * 60, 3);
  EXPECT_LT((last - target).magnitude(), 0.05f * (start - target).magnitude()) << "it lands on the portrait";

  // The console's command shows it too.
  Console::SetEnabled(true);
  Console::Instance()->Exec("fragment");
  Console::SetEnabled(false);
  EXPECT_TRUE(dynamic_cast<UIGauntletFragmentPopup*>(Popup()));
}

// A quest's reward opens the picks of three it names: a minion pick (three different minions of
// one rarity, or none) and an heirloom pick; the console opens an ability pick and three bundles
// of one hero. Taking a pick puts it in the backpack,
// its card flying there, and the panel goes.
TEST_F(PickScreensTest, RewardsOpenPicksOfThreeWhoseChoiceGoesToTheBackpack) {
  StartOnMap();
  Console::SetEnabled(true);
  Console::Instance()->Exec("pick3_ability");
  Console::SetEnabled(false);
  std::vector<UIBattleWonPick*> panels = Panels();
  ASSERT_EQ(panels.size(), 1u) << "the console's ability pick";
  std::vector<UICard*> cards = CardsOf(*panels[0]);
  ASSERT_EQ(cards.size(), 3u);
  for (UICard* c : cards) EXPECT_TRUE(c->ArtifactCard && c->ArtifactCard->ActiveCard.get()) << "abilities only";
  EXPECT_FALSE(panels[0]->GoldShown());
  Frames(2);
  EXPECT_EQ(ShotFaults(panels[0]->gameObject(), "ability_pick"), std::vector<std::string>{});
  GameManager_Gauntlet* g = scene.gauntlet;
  ClickUI(cards[2]->gameObject());
  std::shared_ptr<ArtifactAsset> taken = cards[2]->ArtifactCard;
  const int flights = g->FlightsInAir();
  ClickUI(panels[0]->_okBtn->gameObject());
  EXPECT_TRUE(Owns(taken));
  EXPECT_EQ(g->FlightsInAir(), flights + 1);
  Frame();
  EXPECT_TRUE(Panels().empty()) << "the panel goes once taken";

  CompleteQuestGiving({QuestReward::Pick3_Minion, QuestReward::Pick3_Heirloom});
  ASSERT_TRUE(dynamic_cast<UIQuestRewardPopup*>(Popup())) << "the completed quest's reward popup";
  Frames(2);
  panels = Panels();
  ASSERT_EQ(panels.size(), 2u) << "the minion pick and the heirloom pick";
  std::set<std::string> minions;
  std::set<Rarity> rarities;
  for (UICard* c : CardsOf(*panels[0])) {
    ASSERT_TRUE(c->ArtifactCard && c->ArtifactCard->ActiveCard.get());
    EXPECT_TRUE(c->ArtifactCard->ActiveCard.get()->IsMinion);
    minions.insert(c->ArtifactCard->ID);
    rarities.insert(c->ArtifactCard->Rarity);
  }
  EXPECT_TRUE(minions.size() == 3 || minions.empty()) << minions.size() << " minion cards offered";
  EXPECT_LE(rarities.size(), 1u);
  for (UICard* c : CardsOf(*panels[1])) EXPECT_EQ(c->ArtifactCard->Rarity, Rarity::Heirloom);

  Console::SetEnabled(true);
  Console::Instance()->Exec("herobundle");
  Console::SetEnabled(false);
  panels = Panels();
  ASSERT_EQ(panels.size(), 3u);
  UIBattleWonPick* bundles = nullptr;
  for (UIBattleWonPick* p : panels)
    if (!p->Entries().empty() && dynamic_cast<UIHeroBundle*>(p->Entries()[0].get())) bundles = p;
  ASSERT_TRUE(bundles);
  ASSERT_EQ(bundles->Entries().size(), 3u);
  auto* bundle = dynamic_cast<UIHeroBundle*>(bundles->Entries()[1].get());
  ASSERT_TRUE(bundle && bundle->Hero);
  for (const auto& e : bundles->Entries())
    EXPECT_EQ(dynamic_cast<UIHeroBundle*>(e.get())->Hero, bundle->Hero) << "one hero's bundles";
  const std::vector<std::shared_ptr<ArtifactAsset>> bundleCards = bundle->Cards;
  bundles->SelectCard(bundle);
  bundles->OnOk_Clicked(true);
  for (const auto& c : bundleCards) EXPECT_TRUE(Owns(c)) << c->name;
}

// The item pick, from the console and from a quest's reward: up to three different consumables of
// one rarity (as many as the content has of it), no gold; OK waits for a choice, and the taken copy
// joins the run's consumables on a quick slot. The console's pick is kept as a screenshot.
TEST_F(PickScreensTest, TheItemPicksOfferConsumablesOfOneRarityAndTheTakenOneJoinsTheRun) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  UIGauntletInventory* inventory = UIGauntletInventory::Of(g);
  ASSERT_TRUE(inventory);
  auto consumablesOf = [](const UIBattleWonPick& panel) {
    std::vector<UIGauntletConsumableCard*> out;
    for (const auto& e : panel.Entries())
      if (auto* c = dynamic_cast<UIGauntletConsumableCard*>(e.get())) out.push_back(c);
    EXPECT_EQ(out.size(), panel.Entries().size()) << "consumables only";
    return out;
  };
  // Takes one of the panel's offer as a player does, and answers the copy taken.
  auto takeFrom = [&](UIBattleWonPick& panel, size_t index) {
    std::vector<UIGauntletConsumableCard*> offer = consumablesOf(panel);
    EXPECT_LT(index, offer.size());
    if (index >= offer.size()) return std::shared_ptr<GauntletItem>();
    EXPECT_FALSE(panel.OkClickable()) << "OK waits for a choice";
    ClickUI(offer[index]->gameObject());
    EXPECT_EQ(panel.Selected(), offer[index]);
    for (size_t i = 0; i < offer.size(); ++i) EXPECT_EQ(offer[i]->Darkened(), i != index) << i;
    std::shared_ptr<GauntletItem> taken = offer[index]->Item;
    ClickUI(panel._okBtn->gameObject());
    return taken;
  };
  auto expectOffer = [&](const UIBattleWonPick& panel) {
    std::vector<UIGauntletConsumableCard*> offer = consumablesOf(panel);
    ASSERT_FALSE(offer.empty());
    const Rarity rarity = offer[0]->Item->Rarity;
    std::set<int> kinds;
    for (UIGauntletConsumableCard* c : offer) {
      EXPECT_EQ(c->Item->Rarity, rarity) << c->Item->name;
      kinds.insert(static_cast<int>(c->Item->ConsumableType));
    }
    EXPECT_EQ(kinds.size(), offer.size()) << "no consumable twice";
    EXPECT_EQ(offer.size(), std::min<size_t>(3, reward_consumables::OfRarity(rarity).size()));
    EXPECT_FALSE(panel.GoldShown());
  };

  Console::SetEnabled(true);
  Console::Instance()->Exec("pick3_item");
  Console::SetEnabled(false);
  std::vector<UIBattleWonPick*> panels = Panels();
  ASSERT_EQ(panels.size(), 1u) << "the console's item pick";
  expectOffer(*panels[0]);
  EXPECT_EQ(ShotFaults(panels[0]->gameObject(), "item_pick"), std::vector<std::string>{});
  const std::set<std::string> drawn = test_support::DrawnStrings();
  EXPECT_TRUE(drawn.count(Localizer::Get("Pick3_Title_Item")));
  EXPECT_TRUE(drawn.count(Localizer::Get("Pick3_OK")));
  for (UIGauntletConsumableCard* c : consumablesOf(*panels[0])) {
    EXPECT_TRUE(drawn.count(c->_cardTitle->text())) << "the name of " << c->Item->name;
    EXPECT_TRUE(drawn.count(c->_cardBody->text())) << "the text of " << c->Item->name;
  }
  const size_t owned = inventory->BackpackConsumables().size();
  std::shared_ptr<GauntletItem> first = takeFrom(*panels[0], consumablesOf(*panels[0]).size() - 1);
  ASSERT_TRUE(first);
  Frame();
  EXPECT_TRUE(Panels().empty()) << "the panel goes once taken";
  ASSERT_EQ(inventory->BackpackConsumables().size(), owned + 1);
  EXPECT_EQ(inventory->BackpackConsumables().back(), first) << "the copy offered is the copy the run keeps";
  EXPECT_TRUE(inventory->IsEquipped(first.get())) << "on a free quick slot";
  EXPECT_TRUE(inventory->IsNew(first.get()));

  CompleteQuestGiving({QuestReward::Pick3_Potion});
  ASSERT_TRUE(dynamic_cast<UIQuestRewardPopup*>(Popup())) << "the completed quest's reward popup";
  Frames(2);
  panels = Panels();
  ASSERT_EQ(panels.size(), 1u) << "the quest's item pick";
  expectOffer(*panels[0]);
  std::shared_ptr<GauntletItem> second = takeFrom(*panels[0], 0);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  ASSERT_EQ(inventory->BackpackConsumables().size(), owned + 2);
  EXPECT_EQ(inventory->BackpackConsumables().back(), second);
}

// A story's transmutation lists the backpack's ability cards (no ultimate); a card a hero carries
// is exchanged for one of up to three cards of its school a rarity higher, never itself, and the
// new card goes on that hero. The artifact form lists only artifacts and keeps the chosen
// one.
TEST_F(PickScreensTest, AStorysTransmutationExchangesACarriedCardForOneOfItsSchoolARarityUp) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  HeroVisual* third = nullptr;
  std::shared_ptr<ArtifactAsset> old;
  for (int h = 0; h < 3 && !old; ++h)
    for (const auto& a : Hero(h)->heroDeck->Artifacts()) {
      std::shared_ptr<CardAsset> card = a ? a->ActiveCard.get() : nullptr;
      if (card && !card->Ultimate() && Owns(a) &&
          !UIAbilityTransmutation::AbilityPool(*a, Hero(h), UIAbilityTransmutation::OneUp(a->Rarity)).empty()) {
        old = a;
        third = Hero(h);
        break;
      }
    }
  ASSERT_TRUE(old) << "a hero carries a card with something to become";
  // The shipped start deals more cards than a deck may hold: the hero keeps ten, so its new card
  // has room.
  UIGauntletBackpack* backpack = UIGauntletBackpack::Instance();
  ASSERT_TRUE(backpack);
  for (size_t i = third->heroDeck->Artifacts().size(); i > 0 && third->heroDeck->Artifacts().size() > 10; --i) {
    std::shared_ptr<ArtifactAsset> extra = third->heroDeck->Artifacts()[i - 1];
    if (extra != old) backpack->RemoveArtifact(extra, false, false, third);
  }
  Take(StoryGiving(R::TransmuteAbility));
  UIAbilityTransmutation* dialog = UIRunRewards::Of(g)->Transmutation();
  ASSERT_TRUE(dialog && dialog->Shown());
  UICardPicker* list = dialog->List();
  UICard* entry = nullptr;
  for (const auto& c : list->Cards()) {
    ASSERT_TRUE(c->ArtifactCard && c->ArtifactCard->ActiveCard.get()) << "ability cards only";
    EXPECT_FALSE(c->ArtifactCard->ActiveCard.get()->Ultimate());
    if (c->ArtifactCard == old) entry = c.get();
  }
  ASSERT_TRUE(entry);
  EXPECT_FALSE(list->OkClickable()) << "Transmute waits for a card";
  list->OnCard_Clicked(entry);
  ClickUI(list->_okBtn->gameObject());
  EXPECT_FALSE(dialog->Shown());
  std::vector<UIBattleWonPick*> panels = Panels();
  ASSERT_EQ(panels.size(), 1u);
  std::vector<UICard*> offer = CardsOf(*panels[0]);
  ASSERT_FALSE(offer.empty());
  EXPECT_LE(offer.size(), 3u);
  std::set<std::string> ids;
  for (UICard* c : offer) {
    EXPECT_EQ(c->ArtifactCard->Rarity, UIAbilityTransmutation::OneUp(old->Rarity));
    EXPECT_EQ(c->ArtifactCard->School, old->School);
    EXPECT_NE(c->ArtifactCard->ActiveCard.get()->ID, old->ActiveCard.get()->ID) << "never the card itself";
    ids.insert(c->ArtifactCard->ID);
  }
  EXPECT_EQ(ids.size(), offer.size()) << "different cards";
  ClickUI(offer[0]->gameObject());
  std::shared_ptr<ArtifactAsset> fresh = offer[0]->ArtifactCard;
  ClickUI(panels[0]->_okBtn->gameObject());
  EXPECT_FALSE(Owns(old));
  EXPECT_FALSE(third->heroDeck->ContainsArtifact(old));
  EXPECT_FALSE(third->GetComponent<HeroArtifacts>()->IsActivated(old.get()));
  EXPECT_TRUE(Owns(fresh));
  EXPECT_TRUE(third->heroDeck->ContainsArtifact(fresh)) << "the new card goes on the hero that had the old";
  EXPECT_TRUE(third->GetComponent<HeroArtifacts>()->IsActivated(fresh.get()));
  LeaveStory();

  // The artifact form: a passive artifact chosen only sets the pick's rarity and stays.
  std::shared_ptr<ArtifactAsset> passive;
  for (const auto& a : ArtifactCollection::Instance().All(ArtifactCollection::Source::All))
    if (a && !a->ActiveCard.get() && a->Rarity == Rarity::Common) {
      passive = ArtifactCollection::Instantiate(*a);
      break;
    }
  ASSERT_TRUE(passive);
  g->AddArtifactToBackpack(passive, false, {}, false);
  Take(StoryGiving(R::TransmuteArtifact));
  ASSERT_TRUE(dialog->Shown());
  UICard* chosen = nullptr;
  for (const auto& c : list->Cards()) {
    EXPECT_FALSE(c->ArtifactCard && c->ArtifactCard->ActiveCard.get()) << "artifacts only";
    if (c->ArtifactCard == passive) chosen = c.get();
  }
  ASSERT_TRUE(chosen);
  Frames(2);
  EXPECT_EQ(ShotFaults(list->gameObject(), "transmute_artifact"), std::vector<std::string>{});
  list->OnCard_Clicked(chosen);
  list->OnClicked();
  panels = Panels();
  ASSERT_EQ(panels.size(), 1u);
  offer = CardsOf(*panels[0]);
  ASSERT_FALSE(offer.empty());
  for (UICard* c : offer) EXPECT_EQ(c->ArtifactCard->Rarity, Rarity::Rare);
  panels[0]->SelectCard(offer[0]);
  panels[0]->OnOk_Clicked(true);
  EXPECT_TRUE(Owns(passive)) << "the chosen artifact stays";
  EXPECT_TRUE(Owns(offer[0]->ArtifactCard));
}

// The card-upgrade picker's list shows only the cards a hero can carry when its portrait is
// pressed (all again with All), and the card under the pointer in its upgraded form beside it. A
// carried card upgraded stays in the backpack's list, as the upgrade, and flies to its icon.
TEST_F(PickScreensTest, TheUpgradeListFiltersByHeroAndPreviewsTheUpgrade) {
  StartOnMap();
  GameManager_Gauntlet* g = scene.gauntlet;
  UIShardPicker* picker = UIShardPicker::Open(1, Rarity::Legendary, nullptr);
  ASSERT_TRUE(picker);
  UICardPicker* list = picker->CardPanel();
  ASSERT_TRUE(list->Shown());
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  const size_t all = list->Cards().size();
  ASSERT_GT(all, 0u);
  auto shown = [&] {
    std::vector<UICard*> out;
    for (const auto& c : list->Cards())
      if (c->gameObject()->activeSelf()) out.push_back(c.get());
    return out;
  };
  // The shipped squad's upgradable cards: the second hero's Ember Bolt and the third's Mending
  // Light, each a card of that hero alone.
  auto shownNames = [&] {
    std::set<std::string> out;
    for (UICard* c : shown()) out.insert(c->ArtifactCard->ActiveCard.get()->name);
    return out;
  };
  const std::set<std::string> expected[] = {{}, {"Ember Bolt"}, {"Mending Light"}};
  for (int h = 0; h < 3; ++h) {
    ClickUI(Named(list->gameObject(), "Hero" + std::to_string(h + 1) + "Button"));
    EXPECT_EQ(shownNames(), expected[h]) << "hero " << h + 1;
  }
  ClickUI(Named(list->gameObject(), "AllButton"));
  EXPECT_EQ(shown().size(), all);

  UICard* first = shown()[0];
  HoverUI(first->gameObject());
  ASSERT_TRUE(picker->PreviewShown());
  const std::string name = first->ArtifactCard->ActiveCard.get()->name;
  EXPECT_EQ(picker->Preview()->Card->name, name + "+");
  EXPECT_GT(picker->Preview()->transform()->position().x, first->transform()->position().x)
      << "the preview stands on the other half from the card";
  // The preview stands over the list: its own texts are read.
  EXPECT_EQ(ShotFaults(picker->Preview()->gameObject(), "upgrade_preview"), std::vector<std::string>{});
  HoverUI(Named(list->gameObject(), "AllButton"));
  EXPECT_FALSE(picker->PreviewShown());

  // A card a hero carries, upgraded.
  std::shared_ptr<ArtifactAsset> carried;
  HeroVisual* carrier = nullptr;
  for (const auto& c : list->Cards())
    for (int h = 0; h < 3; ++h)
      if (Hero(h)->heroDeck->ContainsArtifact(c->ArtifactCard)) carried = c->ArtifactCard, carrier = Hero(h);
  ASSERT_TRUE(carried);
  const int flights = g->FlightsInAir();
  picker->OnCardChosen(carried);
  std::shared_ptr<ArtifactAsset> upgraded;
  for (const auto& a : carrier->heroDeck->Artifacts())
    if (a && a->name == carried->name + "+") upgraded = a;
  ASSERT_TRUE(upgraded);
  EXPECT_FALSE(Owns(carried));
  EXPECT_TRUE(Owns(upgraded)) << "a continued run puts the hero's cards back from the backpack's list";
  EXPECT_EQ(g->FlightsInAir(), flights + 1);
}

}  // namespace
}  // namespace pick_screens_test
