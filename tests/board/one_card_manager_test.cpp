// The card view on tokens of the hand rows: reading a card from its asset (frames, names, costs,
// badges, enemy icons, keywords), the cost label following the card's cost, the playable glow
// following the side's AP, upgrades, hold-to-read and the rarity glow.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/card_rarity_glow_visual.h"
#include "board/hover_preview.h"
#include "board/status_icon.h"
#include "board/tooltip_visual.h"
#include "board/where_is_the_card_or_summon.h"
#include "commands/cost_keywords.h"
#include "engine/core/scene.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/presentation/global_settings.h"
#include "status/effect_type_id.h"
#include "support/card_views_scene.h"
#include "support/run_screens_recorder.h"

namespace {

using test_support::CardViewsTest;

// The table pins which input wins when several apply. Ultimate beats neutral: Nature with both
// flags gives the _Ult frame, while Arcana with neutral alone gives _Neutral. Without a school the
// neutral flag changes nothing, and Shock and Combo, which have no token frame, answer with an
// empty key rather than falling back to the neutral one.
TEST(OneCardManagerFramesTest, TokenFrameBySchoolThenNeutralThenUltimate) {
  struct Case {
    ComboType school;
    bool neutral, ultimate;
    const char* frame;
  } cases[] = {
      {ComboType::None, false, false, "CardSchool_Token_Neutral"},
      {ComboType::None, true, false, "CardSchool_Token_Neutral"},
      {ComboType::None, false, true, "CardSchool_Token_Neutral_Ult"},
      {ComboType::Elemental, false, false, "CardSchool_Token_Fire"},
      {ComboType::Arcana, true, false, "CardSchool_Token_Frost_Neutral"},
      {ComboType::Nature, true, true, "CardSchool_Token_Nature_Ult"},
      {ComboType::Void, false, true, "CardSchool_Token_Void_Ult"},
      {ComboType::Light, true, true, "CardSchool_Token_Light_Ult"},
      {ComboType::Shock, true, true, ""},
      {ComboType::Combo, false, false, ""},
  };
  // The failure message runs the three inputs together: the school's number, then 1 or 0 for
  // neutral and for ultimate, so a message ending in 10 means a neutral card that is not an
  // ultimate.
  for (const Case& c : cases)
    EXPECT_EQ(OneCardManager::TokenFrameKey(c.school, c.neutral, c.ultimate), c.frame)
        << static_cast<int>(c.school) << c.neutral << c.ultimate;
}

// The whole vector is compared, so a missing, extra or moved name fails. The flags are set in
// another sequence than the expected one: Cursed is set first and comes last.
TEST(OneCardManagerKeywordsTest, KeywordBehavioursInTheirOrder) {
  CardAsset card;
  EXPECT_TRUE(OneCardManager::KeywordBehaviours(card).empty());
  card.Cursed = true;
  card.Echo = true;
  card.Bolster = true;
  card.ReduceAPPerElementalCardInHand = true;
  EXPECT_EQ(OneCardManager::KeywordBehaviours(card),
            (std::vector<std::string>{"CardKeywordBolster", "CardKeywordEcho", "CardKeywordReduceCostPerElemental",
                                      "CardKeywordCursed"}));
}

// The card views' pictures by name and by value: every registry answers with its own fields,
// asked once or again, and no kind of picture answers with another kind's of the same value.
class CardPresentationTest : public test_support::AppTest {};

TEST_F(CardPresentationTest, EachRegistryAnswersWithItsOwnPictures) {
  namespace CP = CardPresentation;
  using R = Artifact::Rarity;
  // Each case pairs a settings field with the question that must read it. The two rarity cases ask
  // with the same value, R::Common, so a lookup that remembered pictures by rarity alone would
  // hand one registry's picture to the other.
  struct Case {
    std::string GlobalSettings::*field;
    std::string (*ask)();
  } cases[] = {
      {&GlobalSettings::CardSchool_Token_Fire, [] { return CP::Sprite("CardSchool_Token_Fire"); }},
      {&GlobalSettings::AbilityRarity_Common, [] { return CP::AbilityRarityIcon(R::Common); }},
      {&GlobalSettings::ArtifactRarity_Common, [] { return CP::ArtifactRarityIcon(R::Common); }},
      {&GlobalSettings::ComboType_Fire, [] { return CP::ComboIcon(ComboType::Elemental); }},
  };
  // The second run opens the app again and writes other paths into the same fields. An answer kept
  // from the first run would still read "first/1.png" where "second/1.png" is expected, so lookups
  // must not carry pictures from one app to the next.
  for (const std::string run : {"first", "second"}) {
    OpenApp("shardlane_card_pictures");
    // Fetched again in each run, after OpenApp, as the settings are reached through the app that
    // is open at that moment.
    GlobalSettings* gs = GlobalSettings::Instance();
    ASSERT_NE(gs, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) gs->*cases[i].field = run + "/" + std::to_string(i) + ".png";
    // Asking starts after all four fields are written, and each question is put twice in a row:
    // the first answer may fill a cache, the second may come from it, and both must match the
    // field.
    for (size_t i = 0; i < std::size(cases); ++i)
      for (int ask = 0; ask < 2; ++ask)
        EXPECT_EQ(cases[i].ask(), run + "/" + std::to_string(i) + ".png") << run << " case " << i << " ask " << ask;
    CloseApp();
  }
}

// Adds tokens that belong to no hand to the scene of CardViewsTest, for tests about what a read
// puts on a card. Tests that need a logic card behind the token use Draw and ViewOf instead.
class OneCardManagerTest : public CardViewsTest {
 protected:
  // A loose token read for the local side's first hero.
  OneCardManager* Token(const std::shared_ptr<CardAsset>& card, Player* side = nullptr) {
    // The asset has to be on the view before the read, because ReadCardFromAsset takes it from
    // there and falls back to the default card when it finds none. Passing a side changes the
    // player alone; the hero stays the local first hero, so a test that compares sides compares
    // just that.
    engine::GameObject* go = BuildCardToken(nullptr);
    auto* view = go->GetComponent<OneCardManager>();
    view->cardAsset = card;
    view->ReadCardFromAsset(side ? side : scene.local.player, scene.local.hero[0], true);
    return view;
  }
};

// A card's text stands inside the card, under its type line, which stands under the picture;
// the longest texts the game's cards carry take four lines at the card's size, and fit.
TEST_F(OneCardManagerTest, TheLongestCardTextsFitOnTheCardUnderItsTypeLine) {
  OneCardManager* view = Token(Card("Volley", 3));
  // A part's bottom and top in the card's canvas units.
  auto span = [](engine::Component* part) {
    // The edges are the anchored y plus and minus half the height: y 10 with height 6 spans 7 to
    // 13. That is right for a part with a centred pivot and a fixed size, and spans can be
    // compared with each other as long as the parts are anchored to the same origin.
    engine::RectTransform* rt = engine::RectTransform::Of(part->gameObject());
    const float y = rt->anchoredPosition().y, h = rt->sizeDelta().y / 2;
    return std::pair{y - h, y + h};
  };
  const auto [textBottom, textTop] = span(view->descBox1);
  const auto [typeBottom, typeTop] = span(view->CardTypeText);
  const auto [pictureBottom, pictureTop] = span(view->CardGraphicImage);
  const float cardBottom = span(view->CardBodyImages).first;
  // Going up the card the order is card bottom, text, type line, picture. Edges may touch, since
  // equality passes, but may not overlap.
  EXPECT_LE(typeTop, pictureBottom);
  EXPECT_LE(textTop, typeBottom);
  EXPECT_GE(textBottom, cardBottom);
  // Each text goes straight onto the label without another card read, so the shrinking that a read
  // applies to long text cannot be what makes it fit. The box height comes from the spans measured
  // above.
  for (const char* text :
       {"Deal 5 damage three times around the target.", "Deal 5 damage and interrupt the target's cast.",
        "Deal 8 arcane damage and stun the target."}) {
    view->descBox1->SetText(text);
    EXPECT_LE(view->descBox1->preferredHeight(), textTop - textBottom) << "runs past the card: " << text;
  }
}

// A text too long for the card at its size is set smaller until it fits; a run that draws no
// picture keeps the text and its size, and lays none of it out.
class UndrawnOneCardManagerTest : public OneCardManagerTest {
 protected:
  // Turning frame drawing off is the sole difference from the parent fixture, so the two long-text
  // tests can run the same steps and differ in their result for this reason alone.
  engine::ApplicationOptions Options() const override {
    engine::ApplicationOptions o;
    o.drawFrames = false;
    return o;
  }
};

// Shared by the drawn and the undrawn test. It must stay too long for the description box:
// shorter, the drawn test fails, while the undrawn one would still pass and prove nothing.
constexpr const char* kTooLongForTheCard =
    "Deal 5 damage three times around the target, then stun it, burn it, poison it, wound it and "
    "shock it, and draw two cards for every hero standing in its lane at the end of the turn.";

TEST_F(OneCardManagerTest, ATextTooLongForTheCardIsSetSmaller) {
  auto card = Card("Volley", 3);
  card->Description = kTooLongForTheCard;
  OneCardManager* view = Token(card);
  // A short card read in the same way supplies the normal size, so the test needs no font size of
  // its own and survives a change of the card's layout.
  OneCardManager* plain = Token(Card("Jab", 1));
  EXPECT_EQ(view->descBox1->text(), kTooLongForTheCard);
  EXPECT_LT(view->descBox1->fontSize(), plain->descBox1->fontSize());
}

// The same steps as the drawn test, with equality in place of less-than: the full text is still
// written, but its size stays that of the short card.
TEST_F(UndrawnOneCardManagerTest, WithoutAPictureTheTextKeepsItsSize) {
  auto card = Card("Volley", 3);
  card->Description = kTooLongForTheCard;
  OneCardManager* view = Token(card);
  OneCardManager* plain = Token(Card("Jab", 1));
  EXPECT_EQ(view->descBox1->text(), kTooLongForTheCard);
  EXPECT_EQ(view->descBox1->fontSize(), plain->descBox1->fontSize());
}

TEST_F(OneCardManagerTest, AnUltimateNeutralLightTokenShowsItsUltimateParts) {
  auto card = Card("Sunburst", 2);
  card->comboType = ComboType::Light;
  card->IsNeutral = true;
  // The card has an AP cost of 2 and an ultimate cost of 3, and the label must show 3. The
  // different numbers tell which of the two was read. Neutral is set as well, to show that the
  // ultimate frame wins over it on a real token.
  card->UltimateCost = 3;
  OneCardManager* view = Token(card);
  EXPECT_EQ(view->CardBodyImages->sprite(), GlobalSettings::PlaceholderSprite("CardSchool_Token_Light_Ult"));
  EXPECT_TRUE(view->UltFireFX->activeSelf());
  EXPECT_TRUE(view->APCostOrbOrange->activeSelf());
  EXPECT_FALSE(view->APCostOrbBlue->activeSelf());
  EXPECT_EQ(view->APCostTextMP->text(), "3");
  EXPECT_TRUE(view->_comboElementalIcon->gameObject()->activeSelf());

  // A plain card on the same token after a reset shows none of it.
  view->ResetCard();
  // Reading a plain card has to undo each ultimate part: hide the fire effect, the orange orb and
  // the combo icon, and bring the blue orb back. A read that just switched on what the new card
  // needs would leave old parts showing on a reused token.
  view->cardAsset = Card("Jab", 1);
  view->ReadCardFromAsset(scene.local.player, scene.local.hero[0], true);
  EXPECT_EQ(view->CardBodyImages->sprite(), GlobalSettings::PlaceholderSprite("CardSchool_Token_Neutral"));
  EXPECT_FALSE(view->UltFireFX->activeSelf());
  EXPECT_TRUE(view->APCostOrbBlue->activeSelf());
  EXPECT_FALSE(view->APCostOrbOrange->activeSelf());
  EXPECT_EQ(view->APCostTextMP->text(), "1");
  EXPECT_FALSE(view->_comboElementalIcon->gameObject()->activeSelf());
}

TEST_F(OneCardManagerTest, NameColourMarksUpgradesAndSuperEliteCards) {
  GlobalSettings* gs = GlobalSettings::Instance();
  ASSERT_NE(gs, nullptr);
  // Both colours are set before the table copies them and before a token is read, and they differ
  // from each other and from white, so a wrong choice cannot pass by chance.
  gs->UpgradedCardNameTextColor = engine::Color(0, 1, 0, 1);
  gs->SuperEliteCardNameTextColor = engine::Color(1, 0.8f, 0, 1);
  const std::pair<const char*, engine::Color> cases[] = {
      {"Bolt", engine::Color::white()},
      {"Bolt+", gs->UpgradedCardNameTextColor},
      {"BoltX", gs->SuperEliteCardNameTextColor},
      {"Bolt+X", gs->SuperEliteCardNameTextColor},
  };
  // The ending of the name picks the colour: a plus marks an upgrade, an X a super elite card.
  // "Bolt+X" carries both marks, and the X decides.
  for (const auto& [name, colour] : cases) {
    OneCardManager* view = Token(Card(name));
    EXPECT_EQ(view->NameText->text(), name);
    EXPECT_EQ(view->NameText->color(), colour) << name;
  }
}

TEST_F(OneCardManagerTest, CostLabelShowsChangedResetDazedAndChosenCosts) {
  OneCardManager* view = Token(Card("Strike", 2));
  // The steps run in order on one view, so each starts from the cost the last one left. The card's
  // own cost is 2: -3 is held at 0 and is green for being cheaper, 1 is green too, 2 is white
  // again, dazing turns that into a black 4, and the reset brings back a white 2.
  struct Step {
    void (*act)(OneCardManager*);
    const char* text;
    engine::Color colour;
  } steps[] = {
      {[](OneCardManager* v) { v->SetAPCost(-3); }, "0", OneCardManager::COST_GREEN},
      {[](OneCardManager* v) { v->SetAPCost(1); }, "1", OneCardManager::COST_GREEN},
      {[](OneCardManager* v) { v->SetAPCost(2); }, "2", OneCardManager::COST_WHITE},
      {[](OneCardManager* v) { v->DazeAPCost(); }, "4", OneCardManager::COST_BLACK},
      {[](OneCardManager* v) { v->ResetAPCost(); }, "2", OneCardManager::COST_WHITE},
  };
  for (const Step& s : steps) {
    s.act(view);
    EXPECT_EQ(view->APCostTextMP->text(), s.text);
    EXPECT_EQ(view->APCostTextMP->color(), s.colour) << s.text;
  }

  // A card whose second effect scales with the AP spent shows X, and X again after a reset.
  auto x = Card("Torrent", 0);
  // The asset's cost is 0, so a label filled from the number alone would show 0. A cost set later
  // replaces the X with its number, and the reset must go back to the X, not to 0.
  x->AbilityScriptName_Second = "DealDamagePerAP";
  OneCardManager* xv = Token(x);
  EXPECT_EQ(xv->APCostTextMP->text(), "X");
  xv->SetAPCost(2);
  EXPECT_EQ(xv->APCostTextMP->text(), "2");
  xv->ResetAPCost();
  EXPECT_EQ(xv->APCostTextMP->text(), "X");

  // Without a card nothing changes.
  view->ResetConnectedAssets();
  // With the asset gone there is no cost to compare 7 with, so the call must leave the label
  // alone; the "2" expected here is what the last step of the table wrote.
  view->SetAPCost(7);
  EXPECT_EQ(view->APCostTextMP->text(), "2");
}

TEST_F(OneCardManagerTest, TheCostLabelFollowsTheCardsCostEvenOnceHidden) {
  auto a = Draw(1, Card("A", 3));
  auto b = Draw(1, Card("B", 2));
  OneCardManager* va = ViewOf(a);
  OneCardManager* vb = ViewOf(b);
  Seconds(0.3f);

  // The label refresh is delayed. At 0.05 seconds the old 3 must still stand, and at 0.15 the new
  // 1 must be there, so the delay has to end between those two moments.
  a->SetCurrentAPCost(1);
  Seconds(0.05f);
  EXPECT_EQ(va->APCostTextMP->text(), "3");
  Seconds(0.1f);
  EXPECT_EQ(va->APCostTextMP->text(), "1");
  EXPECT_EQ(va->APCostTextMP->color(), OneCardManager::COST_GREEN);
  EXPECT_EQ(vb->APCostTextMP->text(), "2");  // another card's change is not this card's

  // The refresh runs on the battle manager: a token hidden in the meantime still gets it.
  a->SetCurrentAPCost(0);
  // Hidden right after the change, while the refresh is still pending. A delay counted on the
  // token itself would be at risk of stopping with it, leaving the label at 1.
  va->gameObject()->SetActive(false);
  Seconds(0.15f);
  EXPECT_EQ(va->APCostTextMP->text(), "0");
  va->gameObject()->SetActive(true);

  // The card's cost reset brings the asset's cost back at once.
  a->ResetAPCost();
  EXPECT_EQ(va->APCostTextMP->text(), "3");
  EXPECT_EQ(va->APCostTextMP->color(), OneCardManager::COST_WHITE);
}

TEST_F(OneCardManagerTest, ThePlayableStateAndGlowFollowTheHerosAP) {
  GlobalSettings* gs = GlobalSettings::Instance();
  // Three different colours let each check below tell which rule chose the glow, and not just that
  // one is lit.
  gs->CardTokenGlow_Playable = engine::Color(0, 1, 0, 1);
  gs->CardTokenGlow_Unplayable = engine::Color(1, 0, 0, 1);
  gs->CardTokenGlow_Echoed = engine::Color(0, 0, 1, 1);
  HeroVisual* hero = scene.local.hero[0];
  // With 2 AP the two cards stand on either side of the limit: the card costing 1 is playable and
  // glows, the one costing 3 is not and stays dark.
  hero->SetHeroAP(2);
  auto cheap = Draw(1, Card("Cheap", 1));
  auto dear = Draw(1, Card("Dear", 3));
  Seconds(0.1f);
  OneCardManager* vc = ViewOf(cheap);
  OneCardManager* vd = ViewOf(dear);
  EXPECT_TRUE(vc->CanBePlayedNow());
  EXPECT_TRUE(vc->TokenBorderGlow->gameObject()->activeSelf());
  EXPECT_EQ(vc->TokenBorderGlow->color(), gs->CardTokenGlow_Playable);
  EXPECT_FALSE(vd->CanBePlayedNow());
  EXPECT_FALSE(vd->TokenBorderGlow->gameObject()->activeSelf());

  // Exactly enough AP counts as playable: 3 AP for a card that costs 3.
  hero->SetHeroAP(3);
  scene.local.player->CheckPlayableCards();
  Seconds(0.05f);
  EXPECT_TRUE(vd->CanBePlayedNow());

  hero->SetHeroAP(0);
  scene.local.player->CheckPlayableCards();
  Seconds(0.05f);
  EXPECT_FALSE(vc->CanBePlayedNow());
  EXPECT_FALSE(vd->CanBePlayedNow());
  EXPECT_FALSE(vc->TokenBorderGlow->gameObject()->activeSelf());

  // Marked unplayable: the red glow, and never playable, whatever the AP (an AP write re-marks
  // the side's cards at once).
  vc->SetUnplayableCard(true);
  // There is no CheckPlayableCards call or wait before the first colour check, so the red glow has
  // to be in place directly after the AP write. The check and wait that follow make sure a later
  // pass over the hand does not turn the card playable again.
  hero->SetHeroAP(5);
  EXPECT_EQ(vc->TokenBorderGlow->color(), gs->CardTokenGlow_Unplayable);
  scene.local.player->CheckPlayableCards();
  Seconds(0.05f);
  EXPECT_FALSE(vc->CanBePlayedNow());
  EXPECT_EQ(vc->TokenBorderGlow->color(), gs->CardTokenGlow_Unplayable);
  // An echoed copy glows in its own colour; a locked card does not glow as playable.
  dear->Echoed = true;
  // Writing the echoed or the locked field does not redraw the glow by itself in this test, so
  // ToggleGlows is called after each. With 5 AP the card costing 3 is affordable, which means the
  // echo colour takes precedence over the playable one, and the lock then puts the glow out
  // altogether.
  vd->ToggleGlows();
  EXPECT_EQ(vd->TokenBorderGlow->color(), gs->CardTokenGlow_Echoed);
  vd->CastDelay()->CardLocked = true;
  vd->ToggleGlows();
  EXPECT_FALSE(vd->TokenBorderGlow->gameObject()->activeSelf());

  // An Unplayable asset is never playable now.
  dear->CardAsset->Unplayable = true;
  // Asking for playable outright is the strongest case: the setter must refuse because of the
  // asset's flag. UnplayableCard answers true as well, although SetUnplayableCard was not called
  // on this view.
  vd->SetCanBePlayedNow(true);
  EXPECT_FALSE(vd->CanBePlayedNow());
  EXPECT_TRUE(vd->UnplayableCard());
}

// A pooled token serves its next card without the marks of the card it showed before.
TEST_F(OneCardManagerTest, AReusedTokenForgetsThePlayableMarksOfItsLastCard) {
  auto first = Draw(1, Card("First", 1));
  OneCardManager* view = ViewOf(first);
  view->SetUnplayableCard(true);
  engine::GameObject* token = view->gameObject();
  // The command is queued, not run on the spot, so frames have to pass before the card is gone and
  // its token is back in the pool for the next draw.
  std::make_shared<DestroyCardCommand>(first->ID, scene.local.player->ID(), true)->AddToQueue();
  Frame();
  Frame();
  auto next = Draw(1, Card("Next", 1));
  // Guards the checks after it: on a different token the mark would be absent anyway and the test
  // would prove nothing about reuse.
  ASSERT_EQ(ObjectOf(next), token);
  EXPECT_FALSE(view->UnplayableCard());
  Seconds(0.1f);
  EXPECT_TRUE(view->CanBePlayedNow());
}

TEST_F(OneCardManagerTest, EnemyCardsShowTheirEffectIcons) {
  auto card = Card("Scorch");
  card->statusType = StatusType::CardDraw;
  card->statusType_Second = StatusType::Burn;
  card->cardPierceType = PierceType::PierceArmor;

  OneCardManager* enemyView = Token(card, scene.enemy.player);
  // The first status is CardDraw, which lights no icon, so A stays dark although the field is set.
  // B shows the second status, Burn, and D goes with the armour pierce. C has no cause on this
  // card.
  EXPECT_FALSE(enemyView->StatusEffectIconA->activeSelf());
  EXPECT_TRUE(enemyView->StatusEffectIconB->activeSelf());
  EXPECT_FALSE(enemyView->StatusEffectIconC->activeSelf());
  EXPECT_TRUE(enemyView->StatusEffectIconD->activeSelf());
  EXPECT_EQ(enemyView->StatusEffectIconB->GetComponent<StatusEffectIconCardVisual>()->_statusType, StatusType::Burn);

  // The local side's card shows none.
  OneCardManager* localView = Token(card);
  EXPECT_FALSE(localView->StatusEffectIconB->activeSelf());
  EXPECT_FALSE(localView->StatusEffectIconD->activeSelf());
}

TEST_F(OneCardManagerTest, RangeAndAreaBadgesByTheCard) {
  // Range and area are read independently: the range picks one badge, the area decides whether the
  // area holder shows. AOE, InALine, All and InARow show it; Single, Adjacent and Location do not.
  // Self uses the ally melee badge, and an ally minion target has its own badge in place of the
  // ally ranged one.
  struct Case {
    RangeType range;
    AffectedTargets area;
    engine::Image* OneCardManager::*badge;
    bool areaShown;
  } cases[] = {
      {RangeType::Self, AffectedTargets::Single, &OneCardManager::Range_Ally_Melee, false},
      {RangeType::MeleeAOE, AffectedTargets::AOE, &OneCardManager::Range_Enemy_Melee, true},
      {RangeType::AllEnemies, AffectedTargets::InALine, &OneCardManager::Range_Enemy_Ranged, true},
      {RangeType::RangedAllyHeroes, AffectedTargets::All, &OneCardManager::Range_Ally_Ranged, true},
      {RangeType::RangedAllyMinion, AffectedTargets::Adjacent, &OneCardManager::Range_Minion, false},
      {RangeType::Adjacent, AffectedTargets::Location, &OneCardManager::Range_Enemy_Adjacent, false},
      {RangeType::Ranged, AffectedTargets::InARow, &OneCardManager::Range_Enemy_Ranged, true},
  };
  // The full set of badges checked below. A badge added to the card has to be added here too, or a
  // case that wrongly lights it would go unnoticed.
  engine::Image* OneCardManager::*all[] = {&OneCardManager::Range_Enemy_Melee,    &OneCardManager::Range_Enemy_Ranged,
                                           &OneCardManager::Range_Enemy_Adjacent, &OneCardManager::Range_Ally_Melee,
                                           &OneCardManager::Range_Ally_Ranged,    &OneCardManager::Range_Minion};
  for (const Case& c : cases) {
    auto card = Card("Ranged");
    card->rangeType = c.range;
    card->affectedTargets = c.area;
    OneCardManager* view = Token(card);
    // Comparing the active state with badge == c.badge demands both halves at once: the expected
    // badge is on and the other five are off.
    for (auto badge : all)
      EXPECT_EQ((view->*badge)->gameObject()->activeSelf(), badge == c.badge) << static_cast<int>(c.range);
    EXPECT_EQ(view->AOEHolderImage->gameObject()->activeSelf(), c.areaShown) << static_cast<int>(c.area);
  }
}

// The behaviours a token will carry once the keyword classes exist, in the order they attach.
TEST_F(OneCardManagerTest, ACardsKeywordsNameItsTokensBehaviours) {
  // The answer comes from the asset alone through a static call, so no token is built here. Cursed
  // is set before Bolster but named after it.
  auto card = Card("Haunt");
  EXPECT_TRUE(OneCardManager::KeywordBehaviours(*card).empty());
  card->Echo = true;
  card->Cursed = true;
  card->Bolster = true;
  EXPECT_EQ(OneCardManager::KeywordBehaviours(*card),
            (std::vector<std::string>{"CardKeywordBolster", "CardKeywordEcho", "CardKeywordCursed"}));
}

// A full card with a tooltip panel explains what it shows: a card its own keywords and statuses,
// an artifact its artifact entries in place of those of its active card.
TEST_F(OneCardManagerTest, AFullCardsTooltipPanelExplainsItsCardOrItsArtifact) {
  engine::Templates::Register("TestTipEntry", [] {
    auto* go = engine::GameObject::Create("TipEntry");
    // The bare template has no parts of its own, so the text label an entry writes to is created
    // and handed over here.
    go->AddComponent<TooltipBoxVisual>()->_descText =
        engine::GameObject::Create("Desc", go->transform())->AddComponent<engine::Text>();
    return go;
  });
  engine::GameObject* go = BuildCardToken(nullptr);
  auto* view = go->GetComponent<OneCardManager>();
  view->IsCardToken = false;
  engine::GameObject* panelGo = engine::GameObject::Create("Tips", go->transform());
  // The panel is inactive while its component is added and its template name is set, and is
  // switched on when complete, so it does not wake without knowing what to build its entries from.
  panelGo->SetActive(false);
  view->TooltipVis = panelGo->AddComponent<TooltipVisual>();
  view->TooltipVis->_tipTemplate = "TestTipEntry";
  panelGo->SetActive(true);
  // Collects the icons in the order the tips are shown; the comparisons below therefore check
  // order and count as well as content.
  auto icons = [&] {
    std::vector<TooltipIcon> out;
    for (TooltipBoxVisual* tip : view->TooltipVis->ShownTips()) out.push_back(tip->Icon);
    return out;
  };

  auto card = Card("Cinder", 1);
  card->comboType = ComboType::Elemental;
  card->rangeType = RangeType::Melee;
  card->statusType = StatusType::Burn;
  card->CastTurn = CastTurn::Delay;  // the casting mark on its face has its entry
  view->cardAsset = card;
  view->ReadCardFromAsset(scene.local.player, scene.local.hero[0], true);
  // The entries follow a fixed order: the school, the range, the casting mark, then the status.
  EXPECT_EQ(icons(), (std::vector<TooltipIcon>{TooltipIcon::SchoolElemental, TooltipIcon::Melee, TooltipIcon::Delay,
                                               TooltipIcon::Burn}));

  auto artifact = std::make_shared<ArtifactAsset>();
  artifact->Rarity = Artifact::Rarity::Rare;
  // The arcana entry expected below can come from this bonus alone, since the active card is
  // elemental. None of the card's four entries, such as Burn or Melee, may remain.
  artifact->PassiveBonuses = {{Artifact::Stat::ArcanaPower}};
  artifact->ActiveCard = AssetRef<CardAsset>(card);
  view->ResetCard();
  // After the reset just the artifact is set, not the card, so the view has to reach the card
  // through the artifact's ActiveCard.
  view->ArtifactData = artifact;
  view->ReadCardFromAsset(scene.local.player, scene.local.hero[0], true);
  EXPECT_EQ(icons(), (std::vector<TooltipIcon>{TooltipIcon::Artifact, TooltipIcon::SchoolArcana}));
}

// The tooltip panel and the preview copy are other objects than the card: once they are gone (and
// their memory with the frame), reading a card or an artifact and following the playable state
// pass them by and fill the card's own parts.
TEST_F(OneCardManagerTest, AFullCardOutlivesItsTooltipPanelAndItsPreviewCopy) {
  engine::GameObject* go = BuildCardToken(nullptr);
  auto* view = go->GetComponent<OneCardManager>();
  view->IsCardToken = false;
  // The panel is created without the card as its parent, and so is the copy, so each can be
  // destroyed while the card lives on.
  view->TooltipVis = engine::GameObject::Create("Tips")->AddComponent<TooltipVisual>();
  OneCardManager* copy = BuildCardToken(nullptr)->GetComponent<OneCardManager>();
  copy->IsCardToken = false;
  view->PreviewManager = copy;
  engine::Destroy(view->TooltipVis->gameObject());
  engine::Destroy(copy->gameObject());
  // Destroyed objects go at the end of the frame. After it the view's two members test as empty
  // although nobody cleared them, and that is what lets the reads below skip them with a plain
  // check.
  Frame();
  EXPECT_FALSE(view->TooltipVis);
  EXPECT_FALSE(view->PreviewManager);

  auto card = Card("Cinder", 1);
  view->cardAsset = card;
  view->ReadCardFromAsset(scene.local.player, scene.local.hero[0], true);
  EXPECT_EQ(view->NameText->text(), "Cinder");
  // The playable state is passed on to the preview copy as well, so this call would reach the
  // destroyed object if the view did not check for it first.
  view->SetCanBePlayedNow(true);
  EXPECT_TRUE(view->CanBePlayedNow());

  auto artifact = std::make_shared<ArtifactAsset>();
  artifact->Rarity = Artifact::Rarity::Rare;
  artifact->ActiveCard = AssetRef<CardAsset>(card);
  view->ResetCard();
  view->ArtifactData = artifact;
  view->ReadCardFromAsset(scene.local.player, scene.local.hero[0], true);
  EXPECT_EQ(view->ArtifactRarityImage->sprite(), CardPresentation::ArtifactRarityIcon(Artifact::Rarity::Rare));
}

TEST_F(OneCardManagerTest, AnUpgradeOfTheShownCardReplacesIt) {
  auto card = Draw(1, Card("Bolt", 2));
  OneCardManager* view = ViewOf(card);
  Frame();
  auto upgrade = Card("Bolt+", 1);
  auto other = Card("Other");
  // Subscribers hear of each upgrade, whichever card it concerns. The token has to compare the
  // event's old card with the one it shows and ignore the rest.
  EventCardUpgraded unrelated(other.get(), Card("Other+").get());
  EventCardUpgraded::Trigger(nullptr, unrelated);
  EXPECT_EQ(view->cardAsset->name, "Bolt");

  // The old card is given by the very pointer the view holds. The view must then take the new
  // asset and read it again: name and cost change together, from "Bolt" at 2 to "Bolt+" at 1.
  EventCardUpgraded upgraded(view->cardAsset.get(), upgrade.get());
  EventCardUpgraded::Trigger(nullptr, upgraded);
  EXPECT_EQ(view->cardAsset, upgrade);
  EXPECT_EQ(view->NameText->text(), "Bolt+");
  EXPECT_EQ(view->APCostTextMP->text(), "1");
}

TEST_F(OneCardManagerTest, HoldToReadAnswersTheFirstTouchAndTheRightButtonOnly) {
  engine::GameObject* previewGo = BuildCardToken(nullptr);
  auto* preview = previewGo->GetComponent<OneCardManager>();
  preview->IsCardToken = false;
  // The recorder stands in for the run's screens and hands out the preview built above, so a press
  // that is answered shows up as a card on that preview.
  auto screens = test_support::RunScreensRecorder::Install();
  screens->view = preview;
  OneCardManager* view = Token(Card("Read me"));

  engine::PointerEventData left;
  left.pointerId = -1;
  view->OnRightMouse_Down(left);
  EXPECT_EQ(preview->cardAsset, nullptr);
  // Pointer -2 is the right button and 0 the first touch; -1, tried above, is the left button and
  // must do nothing. The preview is emptied before each press, so the second cannot pass on the
  // result of the first.
  for (int id : {-2, 0}) {
    preview->cardAsset = nullptr;
    engine::PointerEventData press;
    press.pointerId = id;
    view->OnRightMouse_Down(press);
    EXPECT_EQ(preview->cardAsset, view->cardAsset) << id;
  }
}

TEST_F(OneCardManagerTest, WithoutACardTheDefaultCardIsShown) {
  auto fallback = Card("Default Card", 0);
  // The content registry's default card.
  auto* holder = engine::GameObject::Create("ContentRegistry")->AddComponent<GlobalDataHolder>();
  holder->DefaultCard = fallback;
  engine::GameObject* go = BuildCardToken(nullptr);
  auto* view = go->GetComponent<OneCardManager>();
  // Neither a card nor an artifact is set on the view, and the hero is null too. The read has to
  // put the default card into cardAsset itself, not just show it, and warn exactly once.
  view->ReadCardFromAsset(scene.local.player, nullptr, true);
  EXPECT_EQ(view->cardAsset, fallback);
  EXPECT_EQ(view->NameText->text(), "Default Card");
  EXPECT_EQ(Logged(engine::LogType::Warning, "cardAsset and ArtifactData is null! Loading a random neutral"), 1);
}

TEST_F(OneCardManagerTest, OneRarityGlowShowsAtATime) {
  engine::GameObject* go = engine::GameObject::Create("Glow");
  auto* glow = go->AddComponent<CardRarityGlowVisual>();
  using R = Artifact::Rarity;
  // A glow object is made when it is first asked for: the rare one exists after this call, while
  // the common one, never asked for, is still null further down.
  glow->ShowGlow(R::Rare);
  ASSERT_NE(glow->_rareGlow, nullptr);
  EXPECT_TRUE(glow->_rareGlow->activeSelf());
  glow->ShowGlow(R::Epic);
  EXPECT_FALSE(glow->_rareGlow->activeSelf());
  EXPECT_TRUE(glow->_epicGlow->activeSelf());
  glow->ShowGlow(R::Rare);
  EXPECT_TRUE(glow->_rareGlow->activeSelf());
  EXPECT_FALSE(glow->_epicGlow->activeSelf());
  // Hero and Boon share the boon glow; Shard only ends the glows; Injury has its own.
  glow->ShowGlow(R::Hero);
  EXPECT_TRUE(glow->_boonGlow->activeSelf());
  glow->ShowGlow(R::Shard);
  EXPECT_FALSE(glow->_boonGlow->activeSelf());
  EXPECT_EQ(glow->_commonGlow, nullptr);
  glow->ShowGlowEffectType(EffectTypeID::Injury);
  EXPECT_TRUE(glow->_injuryGlow->activeSelf());
  // An effect type without a glow leaves things as they are, so the injury glow stays lit until
  // EndGlow. This differs from ShowGlow with Shard, which puts the current glow out.
  glow->ShowGlowEffectType(EffectTypeID::Buff);
  EXPECT_TRUE(glow->_injuryGlow->activeSelf());
  glow->EndGlow();
  EXPECT_FALSE(glow->_injuryGlow->activeSelf());
}

}  // namespace

namespace {

TEST_F(OneCardManagerTest, AFullCardWritesItsFormattedDescriptionATokenNone) {
  auto card = Card("Lore");
  card->Description = "Deal [d1] damage";
  card->specialAbilityAmount = 4;
  engine::GameObject* go = BuildCardToken(nullptr);
  auto* full = go->GetComponent<OneCardManager>();
  full->IsCardToken = false;
  // A label of its own replaces the one the token builder made, so the text found in it later was
  // written by this full card's read.
  full->descBox1 = engine::GameObject::Create("Desc", go->transform())->AddComponent<engine::Text>();
  full->cardAsset = card;
  HeroVisual* hero = scene.local.hero[0];
  full->ReadCardFromAsset(scene.local.player, hero, true);
  // The registry's formatter, in its plain form and in its break-down form.
  const std::string plain = CardPresentation::Text(card->Description, scene.local.player, card, false, hero, true);
  const std::string breakDown = CardPresentation::Text(card->Description, scene.local.player, card, true, hero, true);
  // Without this guard a formatter that left the placeholder in place would still satisfy the
  // comparisons, as both sides would hold the same unfilled text.
  ASSERT_EQ(plain.find("[d1]"), std::string::npos) << "the formatter fills the number";
  EXPECT_EQ(full->descBox1->text(), plain);
  full->SetDescription(true);
  EXPECT_EQ(full->descBox1->text(), plain) << "the description never shows the break-down form from here";
  EXPECT_EQ(full->RefreshCardText(true), breakDown);

  // The same card on a token gives an empty string, so the difference comes from the token flag
  // and not from a card without a description.
  OneCardManager* token = Token(card);
  EXPECT_EQ(token->RefreshCardText(false), "");
}

TEST_F(CardViewsTest, HandRowsOfAnAreaStandOnTheirSide) {
  // The order of the heroes decides the rows: hero k gets row k, and the link is checked from both
  // ends, row to hero and hero to row. The enemy's area is the top one, hence the positive local
  // height.
  BuildHandRows(scene.enemy.area, scene.enemy.hero[0], scene.enemy.hero[1], scene.enemy.hero[2]);
  HandVisual* rows[] = {scene.enemy.area->handVisual1, scene.enemy.area->handVisual2, scene.enemy.area->handVisual3};
  for (size_t k = 0; k < 3; ++k) {
    ASSERT_NE(rows[k], nullptr);
    EXPECT_EQ(rows[k]->owner, AreaPosition::Top);
    EXPECT_EQ(rows[k]->connectedHero, scene.enemy.hero[k]);
    EXPECT_EQ(scene.enemy.hero[k]->handVis, rows[k]);
    EXPECT_GT(rows[k]->transform()->localPosition().y, 0.0f);
  }
}

}  // namespace

namespace {

TEST_F(OneCardManagerTest, TheGlowIsRecomputedWhenTheOwnSidePlaysOrAnEnemyComboCloses) {
  auto card = Draw(1, Card("Glowing", 1));
  Seconds(0.1f);
  OneCardManager* view = ViewOf(card);
  // Set the mark without the setter, so only the handlers below can light the glow.
  view->canBePlayedNow = false;
  view->ToggleGlows();
  view->canBePlayedNow = true;

  EventCardPlayed byEnemy(nullptr, scene.enemy.hero[0], scene.local.hero[0], false);
  EventCardPlayed::Trigger(nullptr, byEnemy);
  EXPECT_FALSE(view->TokenBorderGlow->gameObject()->activeSelf());
  // Played by the side's second hero while the card was drawn for the first: what counts is the
  // side, not the hero the card belongs to. The enemy's play just before must leave the glow dark.
  EventCardPlayed byOwnSide(nullptr, scene.local.hero[1], scene.enemy.hero[0], false);
  EventCardPlayed::Trigger(nullptr, byOwnSide);
  EXPECT_TRUE(view->TokenBorderGlow->gameObject()->activeSelf());

  // The disagreement is turned round: the mark is false while the glow is still lit. For closed
  // combos the sides are reversed too: the own side's combo changes nothing, and the enemy's makes
  // the token recompute and go dark.
  view->canBePlayedNow = false;
  EventComboClosed ownCombo(scene.local.hero[2], ComboType::Arcana);
  EventComboClosed::Trigger(nullptr, ownCombo);
  EXPECT_TRUE(view->TokenBorderGlow->gameObject()->activeSelf());
  EventComboClosed enemyCombo(scene.enemy.hero[2], ComboType::Arcana);
  EventComboClosed::Trigger(nullptr, enemyCombo);
  EXPECT_FALSE(view->TokenBorderGlow->gameObject()->activeSelf());
}

// A primed combo keyword lights its token in the combo colour; the token given back and drawn
// again for a card without the keyword glows in the playable colour, and for a combo card again
// follows that card's keyword.
TEST_F(OneCardManagerTest, APrimedComboGlowsInItsColourOnTheTokenThatCarriesIt) {
  GlobalSettings* gs = GlobalSettings::Instance();
  gs->CardTokenGlow_Playable = engine::Color(0, 1, 0, 1);
  gs->CardTokenGlow_Combo = engine::Color(1, 0.5f, 0, 1);
  auto comboCard = [this](const char* name) {
    auto c = Card(name, 1);
    c->Combo = true;
    return c;
  };
  // The three rounds use one token in turn. The first primes its combo, the second has no keyword,
  // and the third has the keyword again but is not primed, so it must glow as playable: the
  // priming of the first round may not come back with the token.
  struct Step {
    const char* name;
    bool combo, prime;
    engine::Color glow;
  } steps[] = {
      {"Chain", true, true, gs->CardTokenGlow_Combo},
      {"Plain", false, false, gs->CardTokenGlow_Playable},
      {"Chain Again", true, false, gs->CardTokenGlow_Playable},
  };
  engine::GameObject* token = nullptr;
  for (const Step& step : steps) {
    auto drawn = Draw(1, step.combo ? comboCard(step.name) : Card(step.name, 1));
    Seconds(0.1f);
    OneCardManager* view = ViewOf(drawn);
    ASSERT_NE(view, nullptr) << step.name;
    if (token) {
      EXPECT_EQ(view->gameObject(), token) << step.name << " takes the token given back";
    }
    token = view->gameObject();
    // The keyword lives on the token as a component, so it has to appear for a combo card and be
    // gone once the token serves a plain one.
    auto* combo = token->GetComponent<CardKeywordCombo>();
    EXPECT_EQ(combo != nullptr, step.combo) << step.name;
    if (step.prime && combo) combo->ActivateCombo();
    // Setting the playable mark recomputes the glow, which is what makes a combo primed just
    // before show its colour.
    view->SetCanBePlayedNow(true);
    EXPECT_TRUE(view->TokenBorderGlow->gameObject()->activeSelf()) << step.name;
    EXPECT_EQ(view->TokenBorderGlow->color(), step.glow) << step.name;
    std::make_shared<DestroyCardCommand>(drawn->ID, scene.local.player->ID(), true)->AddToQueue();
    Frame();
    Frame();
    // The next round relies on the token being given back, and an inactive object is the sign of
    // that. Stopping here gives a clearer failure than a wrong glow one round later.
    ASSERT_FALSE(token->activeSelf()) << step.name;
  }
}

TEST_F(CardViewsTest, AnArtifactCardGetsAFreshObjectOutsideThePool) {
  auto card = Card("Relic");
  card->ArtifactCard.Set(std::make_shared<ArtifactAsset>());
  auto logic = Draw(1, card);
  ASSERT_TRUE(logic);
  engine::GameObject* object = ObjectOf(logic);
  ASSERT_NE(object, nullptr);
  // The pool still counts ten tokens after the draw, and the loop shows that none of them is the
  // artifact card's object, so it was made apart from the pool.
  EXPECT_EQ(hands[0]->_cardTokenPool.size(), 10u);
  for (const auto& token : hands[0]->_cardTokenPool) EXPECT_NE(token.get(), object);
  EXPECT_EQ(HandVisual::ViewOf(object)->cardAsset, card);
}

// A token's place-keeper is handed its parts by the builder instead of searching for them when it
// wakes: what it holds is what the search finds (the preview, the front's canvas, every sprite of
// the card in order), for a token of a hand's pool and for one built on its own. And every part
// stands where a placement through its whole chain of rectangles puts it.
TEST_F(CardViewsTest, ATokensPartsAreWhatASearchFindsAndWhereAPlacementPutsThem) {
  ASSERT_FALSE(hands[0]->_cardTokenPool.empty());
  const struct {
    const char* made;
    engine::GameObject* token;
  } cases[] = {{"from a hand's pool", hands[0]->_cardTokenPool.front().get()}, {"on its own", BuildCardToken(nullptr)}};
  for (const auto& c : cases) {
    ASSERT_NE(c.token, nullptr) << c.made;
    auto* where = c.token->GetComponent<WhereIsTheCardOrSummon>();
    ASSERT_NE(where, nullptr) << c.made;
    // What the builder handed over is copied before FindParts overwrites it. The sprite list is
    // copied by value and compared as a whole, so the order of the sprites has to match as well.
    const HoverPreview* hover = where->hover;
    const engine::Canvas* canvas = where->canvas;
    const std::vector<engine::SpriteRenderer*> sprites = where->sr;
    where->FindParts();
    EXPECT_NE(hover, nullptr) << c.made;
    EXPECT_NE(canvas, nullptr) << c.made;
    EXPECT_FALSE(sprites.empty()) << c.made;
    EXPECT_EQ(hover, where->hover) << c.made;
    EXPECT_EQ(canvas, where->canvas) << c.made;
    EXPECT_EQ(sprites, where->sr) << c.made;

    // The true argument takes in inactive children, so parts that are hidden on a fresh token are
    // checked too.
    for (engine::RectTransform* rt : c.token->GetComponentsInChildren<engine::RectTransform>(true)) {
      const engine::Vector3 at = rt->transform()->localPosition();
      // Writing the anchored position back unchanged makes the engine place the part anew. The
      // result is compared exactly, with no tolerance, so a builder that sets positions directly
      // must reach the very same floats.
      rt->SetAnchoredPosition(rt->anchoredPosition());
      const engine::Vector3 placed = rt->transform()->localPosition();
      EXPECT_TRUE(at.x == placed.x && at.y == placed.y && at.z == placed.z)
          << c.made << ": " << rt->gameObject()->name << " stands at " << at.x << ", " << at.y << ", " << at.z
          << " and is placed at " << placed.x << ", " << placed.y << ", " << placed.z;
    }
  }
}

// Without an installed template answer the live registry names the artifact card template.
TEST_F(CardViewsTest, AnArtifactCardIsMadeFromTheRegistrysArtifactCardTemplate) {
  // A static counter can be reached from a lambda without captures and is still there if the
  // template is called after the test's end. It is set to zero on entry because its value would
  // otherwise carry over when the test is repeated in one process.
  static int built = 0;
  built = 0;
  engine::Templates::Register("Test Targeted Artifact Card", [] {
    ++built;
    return BuildCardToken(nullptr);
  });
  GlobalSettings* gs = GlobalSettings::Instance();
  ASSERT_NE(gs, nullptr);
  // The name has to equal the registered one; the counter further down proves that this template
  // was used, and used once.
  gs->TargetedArtifactCardTemplate = "Test Targeted Artifact Card";
  auto card = Card("Relic");
  card->ArtifactCard.Set(std::make_shared<ArtifactAsset>());
  auto logic = Draw(1, card);
  ASSERT_TRUE(logic);
  EXPECT_EQ(built, 1);
  ASSERT_NE(ObjectOf(logic), nullptr);
  EXPECT_EQ(HandVisual::ViewOf(ObjectOf(logic))->cardAsset, card);
}

// A full card read again by an upgrade keeps one secondary card widget, not one per reading.
TEST_F(OneCardManagerTest, AReadAgainFullCardKeepsOneSecondaryCardWidget) {
  engine::Templates::Register("Test Secondary Card Widget", [] { return engine::GameObject::Create("Secondary"); });
  engine::GameObject* go = BuildCardToken(nullptr);
  auto* full = go->GetComponent<OneCardManager>();
  full->IsCardToken = false;
  full->_secondaryCardTemplate = "Test Secondary Card Widget";
  // The widget's place is a child created empty, so the number of its children later is the number
  // of widgets.
  full->_secondaryCardLocation = engine::GameObject::Create("Secondary Location", go->transform());
  Frame();
  auto card = Card("Twin");
  card->SecondaryCard.Set(Card("Twin Echo"));
  auto upgrade = Card("Twin+");
  upgrade->SecondaryCard.Set(Card("Twin Echo+"));
  full->cardAsset = card;
  full->ReadCardFromAsset(scene.local.player, scene.local.hero[0], true);
  ASSERT_NE(full->SecondCardGO(), nullptr);

  EventCardUpgraded upgraded(card.get(), upgrade.get());
  EventCardUpgraded::Trigger(nullptr, upgraded);
  // The upgrade reads the card again inside the trigger. The frame gives a replaced widget time to
  // be destroyed, so the count after it sees just the one that stays, which is present but not
  // shown.
  Frame();
  EXPECT_EQ(full->cardAsset, upgrade);
  EXPECT_EQ(full->_secondaryCardLocation->transform()->children().size(), 1u);
  ASSERT_NE(full->SecondCardGO(), nullptr);
  EXPECT_EQ(full->SecondCardGO()->transform()->parent(), full->_secondaryCardLocation->transform());
  EXPECT_FALSE(full->SecondCardGO()->activeSelf());
}

}  // namespace
