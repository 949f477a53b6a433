// The card widget's rules of look (price, the X cost, the range icon, the name colour, the status
// line, the squad portraits) and the pick panel's (selection and gold, rerolls, the loot events),
// on the first battle's run where a rule reads the run.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/heroes.h"
#include "campaign/core/team_effects.h"
#include "campaign/first_battle_support.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/content/card_list.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "support/checkout_paths.h"
#include "ui/rewards/battle_won.h"
#include "ui/rewards/battle_won_pick.h"
#include "ui/widgets/ui_card.h"

namespace card_widget_test {
namespace {

using R = Artifact::Rarity;
using engine::Text;

// Holds the in-memory assets and the widget the tests below share. StartRun is kept out of set-up,
// so a test of pure looks never builds a battle; a test that reads the run manager or the squad
// must call it first.
class CardWidgetTest : public first_battle_support::FirstBattleFixture {
 protected:
  // The first battle's run, up to its first frame: the squad on the board, the run manager live.
  void StartRun() {
    scene = BuildFirstBattle();
    Frames(3);
    ASSERT_TRUE(GameManager_Gauntlet::Instance);
  }
  // The ID is the name, so two assets made with the same name count as the same one wherever IDs
  // are compared. Other fields keep their defaults, and a test sets only those its rule reads.
  static std::shared_ptr<CardAsset> Card(const std::string& name) {
    auto c = std::make_shared<CardAsset>();
    c->name = name;
    c->ID = name;
    return c;
  }
  static std::shared_ptr<ArtifactAsset> Artifact(const std::string& name, R rarity) {
    auto a = std::make_shared<ArtifactAsset>();
    a->name = name;
    a->ID = name;
    a->Rarity = rarity;
    return a;
  }
  UICard* Widget() { return UICard::Create(nullptr); }
};

// Common takes the first cost (50), Heirloom and Legendary both the last (125). Charisma leaves
// four fifths: 125 becomes 100 and 50 becomes 40. A rarity without a cost of its own gives back
// the old price, as Shard does with 7.
TEST(CardWidgetRules, PricesFollowTheRarityAndCharismaTakesAFifth) {
  // The four costs all differ, so a wrong price tells which entry was picked by mistake.
  const std::array<int, 4> costs{50, 75, 100, 125};
  struct Case {
    R rarity;
    int old;
    bool charisma;
    int price;
  } cases[] = {
      {R::Common, 0, false, 50}, {R::Heirloom, 0, false, 125}, {R::Legendary, 0, true, 100},
      {R::Common, 0, true, 40},  {R::Hero, 0, false, 0},       {R::Shard, 7, false, 7},
      {R::Boon, 0, true, 0},     {R::Grey, 0, false, 0},       {R::None, 0, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UICard::PriceOf(c.rarity, costs, c.old, c.charisma), c.price) << static_cast<int>(c.rarity);
}

// Several range types share one icon: Ranged and AllEnemies both show Ranged. The name colour is
// read from the marks in the name alone, a plus sign or an X.
TEST(CardWidgetRules, RangeIconsAndNameColoursFollowTheirTables) {
  struct Range {
    RangeType type;
    int icon;
  } ranges[] = {{RangeType::Ranged, UICard::Ranged},
                {RangeType::AllEnemies, UICard::Ranged},
                {RangeType::MeleeAOE, UICard::Melee},
                {RangeType::Adjacent, UICard::Adjacent},
                {RangeType::AllAllyHeroes, UICard::Support},
                {RangeType::RangedAllyMinion, UICard::MinionIcon},
                {RangeType::Self, UICard::Self}};
  for (const Range& r : ranges) {
    // A new asset for each row, so the range type is the only thing that differs between them.
    CardAsset card;
    card.rangeType = r.type;
    EXPECT_EQ(UICard::RangeIconOf(card), r.icon) << static_cast<int>(r.type);
  }
  EXPECT_EQ(UICard::NameColorKey("Ember Bolt+"), "UpgradedCardNameTextColor");
  // This name carries both marks, so it settles which rule is asked first.
  EXPECT_EQ(UICard::NameColorKey("Ember Bolt+X"), "UpgradedCardNameTextColor") << "the upgrade wins";
  EXPECT_EQ(UICard::NameColorKey("Brute X"), "SuperEliteCardNameTextColor");
  EXPECT_EQ(UICard::NameColorKey("Ember Bolt"), "");
}

TEST_F(CardWidgetTest, ACostPaidPerAPReadsXAndAnUltimateShowsItsCostOnTheOrangeOrb) {
  UICard* w = Widget();
  auto ultimate = Card("Nova");
  ultimate->UltimateCost = 3;
  w->Load(ultimate, nullptr, false);
  EXPECT_EQ(w->_apLbl->text(), "3");
  EXPECT_TRUE(w->_apOrbOrange->activeSelf());
  EXPECT_FALSE(w->_apOrbBlue->activeSelf());

  auto perAP = Card("Drain");
  perAP->UltimateCost = 3;
  // The third ability slot alone is enough to turn the cost into X. The ultimate cost stays 3, so
  // the label would read 3 if that rule came first.
  perAP->AbilityScriptName_Third = "DamagePerAP";
  w->Load(perAP, nullptr, false);
  EXPECT_EQ(w->_apLbl->text(), "X") << "the X rule holds for an ultimate too";

  // A plain artifact keeps the price it had and shows no AP at all.
  UICard* plain = Widget();
  // Hero rarity has no cost in the price table, so the widget's earlier price stands. A fresh
  // widget is used because its price is still 0, untouched by the loads above.
  plain->LoadArtifactAsset(Artifact("Relic", R::Hero), nullptr, false);
  EXPECT_EQ(plain->Cost, 0);
  EXPECT_FALSE(plain->_apGroup->activeSelf());
}

TEST_F(CardWidgetTest, TheStatusLineShowsBrokenBeforeUsedBeforeNew) {
  UICard* w = Widget();
  w->Load(Card("Spark"), nullptr, false);
  // Two flags at once, so the label has to choose. New stays set when Broken is dropped below,
  // which makes the second check one of Used against New.
  w->New = w->Broken = true;
  w->UpdateCardStatus();
  EXPECT_EQ(w->_statusLbl->text(), Localizer::Get("Broken"));
  w->Broken = false;
  w->Used = true;
  w->UpdateCardStatus();
  EXPECT_EQ(w->_statusLbl->text(), Localizer::Get("Used"));
  w->ResetCardStatus();
  EXPECT_EQ(w->_statusLbl->text(), "");
  // No UpdateCardStatus call follows: marking the card writes the label by itself and lights the
  // highlight too.
  w->MarkCardAsNew(true);
  EXPECT_EQ(w->_statusLbl->text(), Localizer::Get("New"));
  EXPECT_TRUE(w->Highlighted());
}

// A rules text too long for the face at the card's size is written smaller, in half units, until
// it fits, and never below the legible minimum; a short one keeps the card's size. A description
// that ends its last line leaves no blank line under the text.
TEST_F(CardWidgetTest, ALongRulesTextShrinksToFitTheFaceButNoFurtherThanTheMinimum) {
  UICard* w = Widget();
  Text* desc = w->_descLbl;
  auto card = Card("Wordy");
  struct Case {
    std::string text;
    bool shrinks, fits;
  };
  const std::string sentence = "Deal 4 damage to the target and 2 damage to each of its neighbours. ";
  // The three texts cover the three outcomes: one that fits at full size, one that fits after
  // shrinking, and one of four sentences that stops at the minimum and still runs over.
  for (const Case& c : {Case{"Deal 4 damage.", false, true}, Case{sentence + sentence + "Draw a card.", true, true},
                        Case{sentence + sentence + sentence + sentence, true, false}}) {
    card->Description = c.text;
    w->Load(card, nullptr, false);
    EXPECT_EQ(desc->fontSize() < UICard::DESCRIPTION_SIZE, c.shrinks) << c.text;
    EXPECT_GE(desc->fontSize(), UICard::DESCRIPTION_MIN_SIZE) << c.text;
    EXPECT_EQ(UICard::TextFits(*desc, desc->fontSize()), c.fits) << c.text;
    if (c.shrinks && c.fits) {
      // One step larger must no longer fit, or the text was shrunk too far. This is asked only of
      // the middle text: the short one never shrank, and the longest fits at no allowed size.
      EXPECT_FALSE(UICard::TextFits(*desc, desc->fontSize() + UICard::FIT_STEP)) << "not the largest size that fits";
    }
  }
  // Loading a short text again brings the card's own size back.
  card->Description = "Deal 4 damage.";
  // The widget comes from the longest text, at its smallest size. Fitting must therefore start
  // from the card's own size on each load, not from what the last load left.
  w->Load(card, nullptr, false);
  EXPECT_EQ(desc->fontSize(), UICard::DESCRIPTION_SIZE);

  auto relic = Artifact("Relic", R::Rare);
  relic->SetDescription("Gain 1 Shield.");
  w->LoadArtifactAsset(relic, nullptr, false);
  // The last character that is neither a space nor a line break must be the very last one of the
  // text.
  EXPECT_EQ(desc->text().find_last_not_of(" \n"), desc->text().size() - 1) << desc->text();
}

TEST_F(CardWidgetTest, InARunAnHeirloomShowsTheHeroesThatListItAndCharismaLowersTheShopPrice) {
  StartRun();
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // The frames of the heroes that list the Ancestral Band among their heirlooms are lit.
  std::shared_ptr<ArtifactAsset> band;
  // Lanes count from 1. The band is taken from a hero's own list, not made here, so its ID is one
  // the squad really holds; the search ends with the first lane that has it.
  for (int lane = 1; lane <= 3 && !band; ++lane)
    for (const auto& h : scene.local.player->heroes->GetInLane(lane)->heroAsset->HeirloomArtifacts)
      if (auto a = h.Artifact.get(); a && a->name == "Ancestral Band") band = a;
  ASSERT_TRUE(band);
  UICard* heirloom = Widget();
  heirloom->LoadArtifactAsset(band, nullptr, false, false, false, true, true);
  std::vector<bool> shown;
  for (int i = 0; i < 3; ++i) shown.push_back(heirloom->PortraitFrameShown(i));
  std::vector<bool> lists;
  // Built in lane order to match the frames: frame 0 stands for lane 1, frame 2 for lane 3.
  // Comparing the whole lists also catches a frame lit for the wrong hero.
  for (int lane = 1; lane <= 3; ++lane) {
    HeroVisual* hero = scene.local.player->heroes->GetInLane(lane);
    bool has = false;
    for (const auto& h : hero->heroAsset->HeirloomArtifacts) has = has || (h.Artifact && h.Artifact->ID == band->ID);
    lists.push_back(has);
  }
  EXPECT_EQ(shown, lists);
  // An heirloom no hero lists lights none.
  UICard* unlisted = Widget();
  unlisted->LoadArtifactAsset(Artifact("Stray Heirloom", R::Heirloom), nullptr, false, false, false, true, true);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(unlisted->PortraitFrameShown(i)) << i;

  UICard* rare = Widget();
  // Only heirlooms are tied to the heroes that list them; for a rare artifact all three frames are
  // lit.
  rare->LoadArtifactAsset(Artifact("Charm", R::Rare), nullptr, false, false, false, true, true);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(rare->PortraitFrameShown(i)) << i;

  // An ability carried by an heirloom, in a merchant's row: the legendary ability price, a fifth off
  // with the charisma blessing.
  auto carried = Artifact("Carried", R::Heirloom);
  carried->ActiveCard.Set(Card("Spark"));
  auto economy = EconomyAsset::Get();
  ASSERT_TRUE(economy);
  UICard* sold = Widget();
  // The carrying artifact is passed along with its card, and the price follows the artifact's
  // rarity: the card itself was given none.
  sold->Load(carried->ActiveCard.get(), nullptr, false, carried, false, false, false, true);
  EXPECT_EQ(sold->Cost, economy->ABILITY_LEGENDARY_COST);
  ASSERT_TRUE(run->TeamEffects);
  // The blessing comes after the first widget has its price, so a second widget is loaded to see
  // the lower one.
  run->TeamEffects->Add(BlessingID::Blessing_of_Charisma, 1);
  UICard* blessed = Widget();
  blessed->Load(carried->ActiveCard.get(), nullptr, false, carried, false, false, false, true);
  // Only the fourth cost is filled in, since that is the one an heirloom reads. The size of the
  // reduction is held by the price table test; this one shows that the shop applies it.
  EXPECT_EQ(blessed->Cost, UICard::PriceOf(R::Heirloom, {0, 0, 0, economy->ABILITY_LEGENDARY_COST}, 0, true));
}

// ---- the pick panel ----

class PickPanelTest : public CardWidgetTest {
 protected:
  // The battle has to stand before the panel is made, because the panel hangs under the scene's
  // root.
  void SetUp() override {
    CardWidgetTest::SetUp();
    StartRun();
    panel = UIBattleWonPick::Create(scene.root->transform());
  }
  UIBattleWonPick* panel = nullptr;
};

TEST_F(PickPanelTest, TheGoldAndAnEntryTakeTurnsAsTheChoiceAndOKGrantsTheChosenOne) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Events are copied as they arrive, so they can be looked at after the handler is gone. The
  // handler writes to this local list and must be unsubscribed before the test ends.
  std::vector<EventLootPick> picks;
  EventLootPick::Handler onPick{[&](void*, EventLootPick& e) { picks.push_back(e); }};
  EventLootPick::Subcribe(onPick);
  auto a = Artifact("Charm", R::Rare), b = Artifact("Relic", R::Rare);
  UICard* first = panel->Add(a, false, false);
  UICard* second = panel->Add(b, false, false);
  // A bare object is enough as the gold's place here, because this test never confirms the gold.
  // The next test does, and needs a real flip.
  engine::GameObject* flipPlace = engine::GameObject::Create("Place", scene.root->transform());
  panel->SetGold(R::Rare, flipPlace->transform());
  panel->Show();
  EXPECT_FALSE(panel->OkClickable()) << "nothing is chosen yet";
  EXPECT_FALSE(Settings::CanExit) << "the panel is modal";

  // Gold is chosen first so that picking an entry afterwards has to take the choice away from it.
  panel->OnGoldClicked();
  EXPECT_TRUE(panel->GoldHighlighted());
  EXPECT_FALSE(first->Highlighted());
  EXPECT_FALSE(first->GlowShown()) << "every entry is put out";
  panel->SelectCard(second);
  EXPECT_FALSE(panel->GoldHighlighted());
  EXPECT_TRUE(panel->GoldDarkened());
  EXPECT_TRUE(second->Highlighted());
  EXPECT_FALSE(first->Highlighted());
  EXPECT_EQ(panel->Selected(), second);
  ASSERT_TRUE(panel->OkClickable());

  std::vector<engine::Component*> chosen;
  panel->SelectedCallback = [&](engine::Component* c) { chosen.push_back(c); };
  const size_t backpack = run->BackpackArtifacts.size();
  panel->OnOk_Clicked(false);
  EventLootPick::Unsubcribe(onPick);
  // Confirming empties the panel, so the chosen entry is compared by address only and not read
  // again.
  EXPECT_EQ(chosen, std::vector<engine::Component*>{second});
  ASSERT_EQ(run->BackpackArtifacts.size(), backpack + 1);
  // The backpack holds the very asset that was offered, not a copy, and it is listed among the new
  // artifacts as well.
  EXPECT_EQ(run->BackpackArtifacts.back(), b);
  EXPECT_EQ(run->NewArtifacts.back(), b);
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].Card, b.get());
  EXPECT_TRUE(picks[0].IsNew) << "an artifact the profile does not own is a new pick";
  EXPECT_FALSE(picks[0].IsGold);
  EXPECT_FALSE(panel->Shown());
  EXPECT_TRUE(Settings::CanExit);
  EXPECT_TRUE(panel->Entries().empty());
}

TEST_F(PickPanelTest, TakingTheGoldPaysItOnTheFlipAndAnEmptyOfferCanOnlyBeGold) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  std::vector<EventLootPick> picks;
  EventLootPick::Handler onPick{[&](void*, EventLootPick& e) { picks.push_back(e); }};
  EventLootPick::Subcribe(onPick);
  UIBattleWonFlip* flip = UIBattleWonFlip::Create(scene.root->transform());
  // The flip starts as an ability card, so its turning into gold below can be told from how it
  // began.
  flip->Load(CardBack::Ability, [] {});
  // No entry is added before the panel is shown, which leaves gold as the only thing to confirm.
  panel->SetGold(R::Epic, flip->transform());
  panel->Show();
  EXPECT_TRUE(panel->OkClickable()) << "an empty offer is confirmed at once";
  const int gold = run->TotalGold();
  std::vector<engine::Component*> chosen;
  panel->SelectedCallback = [&](engine::Component* c) { chosen.push_back(c); };
  panel->OnOk_Clicked(false);
  EventLootPick::Unsubcribe(onPick);
  EXPECT_EQ(run->TotalGold(), gold + panel->Gold());
  EXPECT_GT(panel->Gold(), 0);
  EXPECT_TRUE(chosen.empty()) << "the gold is no chosen entry";
  EXPECT_EQ(flip->CardBackReward(), CardBack::Gold) << "the flip now holds gold";
  EXPECT_TRUE(flip->transform()->Find("GoldCard"));
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_TRUE(picks[0].IsGold);
  EXPECT_EQ(picks[0].Card, nullptr);
}

TEST_F(PickPanelTest, RerollsCostOneStepMoreEachTimeAndTakeTheGoldAway) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Enabled once just to learn the first price, from which the run's gold is then worked out.
  panel->EnableReroll(0, true);
  const int p = panel->RerollCost();
  ASSERT_GT(p, 0) << "the fixture's roll table prices rerolls";
  // Enough for three rerolls (p + 2p + 3p) and not for a fourth.
  run->SetTotalGold(7 * p - 1);
  panel->EnableReroll(0, true);
  panel->Show();
  ASSERT_TRUE(panel->RerollClickable());
  std::vector<int> paid;
  for (int i = 0; i < 3; ++i) {
    const int before = run->TotalGold();
    panel->OnReroll_Clicked();
    paid.push_back(before - run->TotalGold());
  }
  EXPECT_EQ(paid, (std::vector<int>{p, 2 * p, 3 * p}));
  EXPECT_FALSE(panel->GoldShown()) << "after a reroll the gold can no longer be taken";
  EXPECT_EQ(run->TotalGold(), p - 1);
  EXPECT_FALSE(panel->RerollClickable()) << "the next reroll costs more than the run has";
  // The handler is called directly, past the greyed button, so it has to refuse by itself when the
  // gold falls short.
  panel->OnReroll_Clicked();
  EXPECT_EQ(run->TotalGold(), p - 1) << "a refused reroll takes nothing";
  panel->Clear();
  EXPECT_TRUE(panel->GoldShown());
  EXPECT_FALSE(panel->RerollShown());
  // Three rerolls were paid, so without the reset the price would stand at four steps.
  EXPECT_EQ(panel->RerollCost(), p) << "prices start again";
}

TEST_F(PickPanelTest, AHeroBundleAsksForOneToThreeCardsAndItsCopyShowsTheSame) {
  HeroVisual* seer = scene.local.player->heroes->GetInLane(2);
  ASSERT_TRUE(seer);
  // Each pair is the number asked for and the number the bundle settles on: 5 is cut to 3, 0 is
  // raised to 1, and 2 stays.
  for (const auto& [asked, drawn] : {std::pair{5, 3}, std::pair{0, 1}, std::pair{2, 2}}) {
    UIHeroBundle* bundle = panel->Add(seer, R::Common, true, asked);
    EXPECT_EQ(bundle->NumCards(), drawn) << asked;
    // The draw may find fewer cards than the bundle settled on, so this is an upper bound, and the
    // slides are counted against the cards really drawn.
    EXPECT_LE(bundle->Cards.size(), static_cast<size_t>(drawn));
    int slides = 0;
    for (auto* s : bundle->_slides) slides += s->activeSelf();
    EXPECT_EQ(slides, static_cast<int>(bundle->Cards.size())) << "a short draw shows only the cards drawn";
    UIHeroBundle* copy = UIHeroBundle::Create(scene.root->transform());
    // The copy takes over the cards already drawn and makes no draw of its own, and its select
    // button is hidden.
    copy->Load(*bundle);
    EXPECT_EQ(copy->Cards, bundle->Cards);
    EXPECT_FALSE(copy->_selectBtn->gameObject()->activeSelf());
  }
}

// Every shipped card and artifact, laid out on the game's card face as the shops, rewards and
// previews show it: its rules text fits the face's box at the legible minimum or larger. Read
// from the engine's text layout, so no screen has to happen to show the longest card.
class ShippedCardsTest : public CardWidgetTest {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }
};

TEST_F(ShippedCardsTest, EveryShippedRulesTextFitsTheCardFace) {
  StartRun();
  // One widget serves every load, which relies on each load starting again from the card's own
  // size.
  UICard* w = Widget();
  std::vector<std::string> overflowing;
  int checked = 0;
  // Reads whatever the widget shows now, so it must run straight after a load. Misfits are
  // gathered, not failed one by one, so a single run names them all with their sizes.
  auto check = [&](const std::string& what) {
    ++checked;
    const Text& desc = *w->_descLbl;
    if (desc.fontSize() < UICard::DESCRIPTION_MIN_SIZE || !UICard::TextFits(desc, desc.fontSize()))
      overflowing.push_back(what + " (" + std::to_string(desc.fontSize()) + "): " + desc.text());
  };
  for (const auto& card : CardList::Instance().All()) {
    if (!card) continue;
    w->Load(card, nullptr, false);
    check(card->name);
  }
  for (const auto& artifact : ArtifactCollection::Instance().All(ArtifactCollection::Source::All)) {
    if (!artifact) continue;
    w->LoadArtifactAsset(artifact, nullptr, false);
    check("artifact " + artifact->name);
  }
  // Without this floor an empty catalogue would pass, since nothing checked means nothing
  // overflowing. Null entries are skipped before they are counted.
  EXPECT_GT(checked, 1000);
  EXPECT_EQ(overflowing, std::vector<std::string>{});
}

}  // namespace
}  // namespace card_widget_test
