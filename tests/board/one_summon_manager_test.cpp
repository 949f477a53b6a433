// The summon view: built from the summon template, driven by its minion (health, shield, armour,
// attack, lifespan, hits), the damage preview's lethal warning, the slot's highlights, the
// bounty, the upgrade arrows and the hover preview of the minion's card.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/card_token_builder.h"
#include "board/one_card_manager.h"
#include "commands/draggable_hand_input.h"
#include "engine/ui/graphic.h"
#include "engine/world/sprite_renderer.h"
#include "summon_view_support.h"

namespace icons_test {
namespace {

// Drives a summon view through its minion, its slot and pointer events, then reads the view's
// texts, images and active flags. Most tests start from a view made by Wolf, change the minion or
// call the view directly, and compare what is displayed. Changes on the minion reach the view
// without a frame in between, while animated bars and destroyed objects need frames or seconds to
// pass first. Hover tests read the calls recorded in the shared screens object, so they clear its
// list before counting again.
class OneSummonManagerTest : public SummonViewTest {
 protected:
  // A null side means the local player. Ids start at 200100 for the enemy and 300100 for the local
  // side, with 10 per lane, so local lane 1 gets 300110. Two wolves on the same side and lane
  // would share an id, so a test that needs two picks another lane or side.
  OneSummonManager* Wolf(int attack = 3, int health = 20, Player* side = nullptr, int lane = 0) {
    return SummonView(MinionBoardTest::MinionCard("Wolf", attack, health), side ? side : local, lane,
                      side == enemy ? 200100 + 10 * lane : 300100 + 10 * lane);
  }
  // Lines already marked for destruction stay children until the frame ends. Skipping them lets a
  // test rebuild the lines several times without running a frame and still see the latest set.
  static std::vector<float> LinePositions(const OneSummonManager* view) {
    std::vector<float> xs;
    for (engine::Transform* t : view->HealthBarLinesStart->transform()->children())
      if (!t->gameObject()->destroying()) xs.push_back(t->localPosition().x);
    return xs;
  }
  // The id alone tells the view which device acted: -1 is the left mouse button, -2 the right one,
  // 0 the first touch, and 1 and up are further touches.
  static engine::PointerEventData Pointer(int id) {
    engine::PointerEventData d;
    d.pointerId = id;
    return d;
  }
};

TEST_F(OneSummonManagerTest, TheViewFollowsItsMinion) {
  OneSummonManager* view = Wolf(3, 20);
  Minion* minion = view->owner();
  ASSERT_NE(minion, nullptr);
  EXPECT_EQ(minion->Manager, view);
  EXPECT_EQ(view->AttackText->text(), "3");
  EXPECT_EQ(view->HealthText->text(), "20");
  EXPECT_FLOAT_EQ(view->transform()->localScale().x, OneSummonManager::VIEW_SCALE);
  // The bar is 222 wide, so with 20 health the line for 10 sits at 222 * 10 / 20 = 111 and the
  // line for 20 at the far end.
  EXPECT_EQ(LinePositions(view), (std::vector<float>{111, 222}));
  Frames(1);

  minion->Damage(DamageSource::Direct, ComboType::None, 5, ogre->ID(), false, false);
  EXPECT_EQ(minion->Health(), 15);
  EXPECT_EQ(view->HealthText->text(), "15");
  // No frame runs between the hit and these checks, so the minion has to update its view within
  // the call: 15 of 20 is 0.75.
  EXPECT_FLOAT_EQ(view->HealthBarImage->fillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(view->HealthFlashingRedBarImage->fillAmount(), 0.75f);

  minion->AddShield(ShieldType::Direct_Shield, 4, knight->ID());
  EXPECT_EQ(view->HealthText->text(), "19") << "the label shows health and shield together";

  EXPECT_FALSE(view->ArmorText->transform()->parent()->gameObject()->activeSelf());
  minion->AddArmor(ShieldType::Direct_Armor, 2, knight->ID());
  EXPECT_TRUE(view->ArmorText->transform()->parent()->gameObject()->activeSelf());
  EXPECT_EQ(view->ArmorText->text(), "2");

  minion->ChangeAttackDamage(2);
  EXPECT_EQ(view->AttackText->text(), "5");

  minion->ChangeMaxHealth(10);
  EXPECT_EQ(view->HealthText->text(), std::to_string(minion->Health()));
}

TEST_F(OneSummonManagerTest, AHitShakesByItsSizeAndASurvivedHitLeavesATrailingBar) {
  OneSummonManager* view = Wolf(3, 20);
  view->owner()->SetHealth(12);
  Frames(1);

  // ShowDamage takes the health of 12 as the value before the hit. The trail therefore starts at
  // 12 / 20 = 0.6 and shrinks to (12 - 5) / 20 = 0.35.
  view->ShowDamage(5);
  EXPECT_FLOAT_EQ(view->LastHitShake().Duration(false), 0.21f);
  EXPECT_FLOAT_EQ(view->LastHitShakeStrength().x, 4.5f);
  EXPECT_FLOAT_EQ(view->LastHitShakeStrength().y, 2.5f);
  engine::Image* trail = view->DelayedHealthBarImage;
  EXPECT_TRUE(trail->enabled());
  EXPECT_FLOAT_EQ(trail->fillAmount(), 0.6f);
  SecondsPass(0.5f);
  // Halfway through its shrink the trail is midway between 0.6 and 0.35. The wide tolerance leaves
  // room for the frame step; the final value below is checked tightly.
  EXPECT_NEAR(trail->fillAmount(), 0.475f, 0.03f);
  SecondsPass(0.6f);
  EXPECT_NEAR(trail->fillAmount(), 0.35f, 1e-4f);

  OneSummonManager* other = Wolf(3, 20, local, 1);
  other->owner()->SetHealth(12);
  other->ShowDamage(12);  // lethal: no trailing bar
  EXPECT_FALSE(other->DelayedHealthBarImage->enabled());
  other->ShowDamage(0);  // nothing to show
  EXPECT_FALSE(other->DelayedHealthBarImage->enabled());
}

TEST_F(OneSummonManagerTest, TickLinesMarkEveryTenHealth) {
  OneSummonManager* view = Wolf();
  struct Case {
    int maxHealth;
    std::vector<float> xs;
  };
  // A line stands at 222 * 10k / maxHealth for each full ten. With 35 the step is 63.43 and three
  // lines fit, 9 gives none, and 10 gives a single line at the very end.
  for (const Case& c : {Case{9, {}}, Case{35, {63.428574f, 126.85715f, 190.28572f}}, Case{10, {222}}}) {
    // The maximum comes from the card passed in, not from the minion, which keeps its 20 health
    // throughout.
    view->UpdateHealthLines(MinionBoardTest::MinionCard("Wolf", 1, c.maxHealth));
    std::vector<float> xs = LinePositions(view);
    // This has to stop the test on a mismatch, because the loop below indexes both lists by the
    // same count.
    ASSERT_EQ(xs.size(), c.xs.size()) << c.maxHealth;
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-3f) << c.maxHealth;
  }
  view->UpdateHealthLines(MinionBoardTest::MinionCard("Wolf", 1, 100));
  std::vector<float> xs = LinePositions(view);
  ASSERT_EQ(xs.size(), 10u);
  EXPECT_NEAR(xs.back(), 222.0f, 1e-3f);
}

TEST_F(OneSummonManagerTest, TheSkullWarnsWhenIncomingDamageCoversHealthAndShield) {
  OneSummonManager* view = Wolf(3, 20);
  Minion* minion = view->owner();
  minion->SetHealth(5);
  minion->SetShield(2);
  // Health 5 and shield 2 make 7, so 7 is just lethal and 6 leaves one point. The skull has to go
  // out again on the smaller preview.
  view->PreviewHealthFromDamage(7);
  EXPECT_TRUE(view->HPSkullImage->enabled());
  EXPECT_FLOAT_EQ(view->HealthBarImage->fillAmount(), 0.0f);
  view->PreviewHealthFromDamage(6);
  EXPECT_FALSE(view->HPSkullImage->enabled());
  view->PreviewHealthFromDamage(1);
  // The bar takes the previewed damage from health alone, without the shield: (5 - 1) / 20 = 0.2.
  EXPECT_FLOAT_EQ(view->HealthBarImage->fillAmount(), 0.2f);
}

TEST_F(OneSummonManagerTest, TheArmourBadgeShowsArmourOnlyAndWardRedrawsIt) {
  OneSummonManager* view = Wolf();
  Minion* minion = view->owner();
  engine::GameObject* badge = view->ArmorText->transform()->parent()->gameObject();
  minion->SetArmor(3);
  EXPECT_TRUE(badge->activeSelf());
  minion->SetArmor(0);
  EXPECT_FALSE(badge->activeSelf());
  // The text is rewritten even though the badge is hidden, so no old number remains when the badge
  // next appears.
  EXPECT_EQ(view->ArmorText->text(), "0");
  minion->SetWard(5);  // the view has no ward display: the armour badge stays as the armour says
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(view->ArmorText->text(), "0");
}

TEST_F(OneSummonManagerTest, SlotHighlightsReachTheSummonAndTheHero) {
  OneSummonManager* view = Wolf();
  // Slot 3 is the local summon slot of lane 0, where the wolf stands; the knight's hero slot is 1.
  BoardSlot* slot = localSlots[3];
  slot->BrightenColor();
  EXPECT_EQ(view->SummonPortraitGlow_COLOR->color, (engine::Color{1, 1, 1, 1}));
  slot->HighlightCombo(true);
  EXPECT_TRUE(view->SummonPortraitComboGlow->enabled());
  // The hero slot's occupant glows on its portrait.
  knight->view.HeroPortraitGlow_COLOR =
      engine::GameObject::Create("Glow", knight->gameObject()->transform())->AddComponent<engine::Image>();
  // Starting from a colour other than white makes the check below prove that brightening the slot
  // changed it.
  knight->view.HeroPortraitGlow_COLOR->SetColor({0.4f, 1, 0.1f, 1});
  localSlots[1]->BrightenColor();
  EXPECT_EQ(knight->view.HeroPortraitGlow_COLOR->color(), (engine::Color{1, 1, 1, 1}));

  // Several names share a colour: magenta looks like red, and blue looks like green.
  const std::vector<std::pair<std::string, engine::Color>> colours = {
      {"green", {0.55f, 1, 0.4f, 1}},  {"red", {1, 0.1f, 0.1f, 1}}, {"magenta", {1, 0.1f, 0.1f, 1}},
      {"yellow", {1, 0.6f, 0.05f, 1}}, {"teal", {0, 1, 0.7f, 1}},   {"blue", {0.55f, 1, 0.4f, 1}},
  };
  for (const auto& [name, colour] : colours) {
    view->HighlightCharacter(true, name);
    EXPECT_EQ(view->SummonPortraitGlow_COLOR->color, colour) << name;
  }
  EXPECT_TRUE(view->SummonPortraitGlow_ADD->enabled());
  view->HighlightCharacter(false, "white");
  EXPECT_FALSE(view->SummonPortraitGlow_ADD->enabled());
  EXPECT_FALSE(view->SummonPortraitGlow_COLOR->enabled());
}

TEST_F(OneSummonManagerTest, TrapsHideTheirNumbersAndEnemySummonsUseTheEnemyBar) {
  auto trap = MinionBoardTest::MinionCard("Snare", 0, 5);
  trap->Trap = true;
  // The id 300900 lies outside the numbering that Wolf uses for its lanes.
  OneSummonManager* snare = SummonView(trap, local, 2, 300900);
  EXPECT_FALSE(snare->AttackText->transform()->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(snare->HealthText->transform()->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(snare->HPSkullImage->gameObject()->activeSelf());
  EXPECT_FALSE(snare->SummoningSickness->activeSelf());

  OneSummonManager* foe = Wolf(3, 20, enemy, 0);
  EXPECT_EQ(foe->HealthBarImage->sprite(), RegistrySprite("HealthBarEnemy"));
  EXPECT_EQ(foe->HealthFlashingRedBarImage->sprite(), RegistrySprite("HealthBarEnemy"));
  EXPECT_EQ(foe->SummonDeathTimerRingImage->color(), (engine::Color{0.6f, 0, 0, 0.6f}));
  OneSummonManager* friendly = Wolf(3, 20, local, 0);
  EXPECT_NE(friendly->HealthBarImage->sprite(), RegistrySprite("HealthBarEnemy"));
}

TEST_F(OneSummonManagerTest, ReadingWithoutACardLogsAndLeavesTheView) {
  OneSummonManager* view = Wolf(3, 20);
  view->cardAsset = nullptr;
  // The marker text would be overwritten by a read that went on past the error, so finding it
  // intact shows that the read stopped early.
  view->AttackText->SetText("kept");
  view->ReadSummonFromAsset(local, nullptr);
  EXPECT_EQ(Logged(engine::LogType::Error, "cardAsset is null!"), 1);
  EXPECT_EQ(view->AttackText->text(), "kept");
}

// The card view that shows the summon's card stands apart from the summon: reading fills it while
// it is there, and once it is gone (its memory with the frame) reading passes it by.
TEST_F(OneSummonManagerTest, ReadingFillsItsPreviewCardAndPassesOneThatIsGone) {
  OneSummonManager* view = Wolf(3, 20);
  OneCardManager* copy = BuildCardToken(nullptr)->GetComponent<OneCardManager>();
  ASSERT_TRUE(copy && copy->NameText);
  copy->IsCardToken = false;
  view->PreviewManager = copy;
  view->ReadSummonFromAsset(local, nullptr);
  EXPECT_EQ(copy->cardAsset, view->cardAsset);
  EXPECT_EQ(copy->NameText->text(), "Wolf");

  // Destruction takes effect with the frame, so one must run before PreviewManager tests as false.
  engine::Destroy(copy->gameObject());
  Frames(1);
  EXPECT_FALSE(view->PreviewManager);
  // Blanking the text first means the 3 can come only from the second read, which must finish
  // although the preview card is gone.
  view->AttackText->SetText("");
  view->ReadSummonFromAsset(local, nullptr);
  EXPECT_EQ(view->AttackText->text(), "3");
}

TEST_F(OneSummonManagerTest, HoverLoadsThePreviewOncePerHoverAndNotDuringADrag) {
  OneSummonManager* view = Wolf();
  view->OnPointer_Enter();
  view->OnPointer_Enter();
  // Two enters leave one pair of calls, since the card counts as loaded until the pointer exits.
  EXPECT_EQ(screens->shown, (std::vector<std::string>{"preview Wolf for Knight", "preview on"}));
  EXPECT_TRUE(view->SummonBorderHighlight->gameObject()->activeSelf());
  view->OnPointer_Exit();
  EXPECT_FALSE(view->SummonBorderHighlight->gameObject()->activeSelf());
  EXPECT_FALSE(view->_cardLoaded);

  CardDragInput::SetIsDragging(true);  // the hand input says a drag is under way
  screens->shown.clear();
  view->OnPointer_Enter();
  EXPECT_TRUE(screens->shown.empty());
  EXPECT_FALSE(view->SummonBorderHighlight->gameObject()->activeSelf());

  // The drag flag is static and would outlast this test's objects, so it is put back here.
  CardDragInput::SetIsDragging(false);

  // Hold-to-read on the run's preview card counts the first touch and the right button, not the
  // left button.
  auto* preview = engine::GameObject::Create("PreviewCard")->AddComponent<OneCardManager>();
  preview->_secondCardGO = engine::GameObject::Create("SecondCard", preview->gameObject()->transform());
  // The second card starts hidden so that its showing can be put down to the press.
  preview->_secondCardGO->SetActive(false);
  screens->view = preview;
  view->OnRightMouse_Down(Pointer(-1));
  EXPECT_EQ(preview->cardAsset, nullptr);
  view->OnRightMouse_Down(Pointer(-2));
  EXPECT_EQ(preview->cardAsset, view->cardAsset);
  EXPECT_TRUE(preview->_secondCardGO->activeSelf());
  // The release comes from the first touch although the right button pressed: the view does not
  // match a release to the pointer that began the hold.
  view->OnRightMouse_Up(Pointer(0));
  EXPECT_FALSE(preview->_secondCardGO->activeSelf());
}

TEST_F(OneSummonManagerTest, OnlyTheFirstTouchAndTheMouseHoverASummon) {
  OneSummonManager* view = Wolf();
  const std::pair<int, bool> cases[] = {{0, true}, {-1, true}, {1, false}, {2, false}};
  for (const auto& [id, hovers] : cases) {
    // The list is emptied per case, so an entry left by the previous pointer cannot pass for a
    // hover.
    screens->shown.clear();
    engine::PointerEventData d = Pointer(id);
    view->OnPointerEnter(d);
    EXPECT_EQ(!screens->shown.empty(), hovers) << id;
    EXPECT_EQ(view->SummonBorderHighlight->gameObject()->activeSelf(), hovers) << id;
    // A second finger leaving does not end the first one's hover.
    if (hovers) {
      engine::PointerEventData other = Pointer(1);
      view->OnPointerExit(other);
      EXPECT_TRUE(view->SummonBorderHighlight->gameObject()->activeSelf()) << id;
    }
    view->OnPointerExit(d);
    EXPECT_FALSE(view->SummonBorderHighlight->gameObject()->activeSelf()) << id;
  }
}

TEST_F(OneSummonManagerTest, BountyAndUpgradeArrowsFollowTheSide) {
  OneSummonManager* mine = Wolf(3, 20, local, 0);
  OneSummonManager* theirs = Wolf(3, 20, enemy, 0);
  // The flag says which side the bounty belongs to. A view ignores a token whose flag does not fit
  // its own side, so the enemy's holder stays hidden for true and opens for false.
  theirs->ApplyBountyToken(2, true);
  EXPECT_FALSE(theirs->BountyHolder->activeSelf());
  theirs->ApplyBountyToken(2, false);
  EXPECT_TRUE(theirs->BountyHolder->activeSelf());
  mine->ApplyBountyToken(1.5f, true);
  mine->ApplyBountyToken(2, true);
  // Tokens add up, 1.5 + 2 = 3.5, and claiming them resets the total to zero as well as hiding the
  // holder.
  EXPECT_EQ(mine->BountyText->text(), "3.5");
  mine->ClaimBounty();
  EXPECT_FALSE(mine->BountyHolder->activeSelf());
  EXPECT_FLOAT_EQ(mine->bountyTotal, 0.0f);

  // Returns the available arrow first and the unavailable one second; exactly one of them is
  // expected to be active after a call.
  auto arrows = [](OneSummonManager* v) {
    return std::pair{v->UpgradeAvailable->gameObject()->activeSelf(),
                     v->UpgradeUnavailableArrow->gameObject()->activeSelf()};
  };
  mine->UpgradeArrow(true);
  EXPECT_EQ(arrows(mine), (std::pair{true, false}));
  mine->UpgradeArrow(false);
  EXPECT_EQ(arrows(mine), (std::pair{false, true}));
  theirs->UpgradeArrow(true);
  // An enemy summon shows the unavailable arrow even when told that an upgrade is available.
  EXPECT_EQ(arrows(theirs), (std::pair{false, true}));
}

}  // namespace
}  // namespace icons_test
