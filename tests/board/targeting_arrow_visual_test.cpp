// The targeting arrow and the lane drop areas in a built battle scene (knights against ghouls):
// colours by school, the line's ends toward a hero for each side, the enemy self-cast, the
// progress line, the texture cells, the enemy value text, and which slot a lane drop picks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "board/intent_visual.h"
#include "board/lane_targeting_visual.h"
#include "board/player_area.h"
#include "board/status_icon.h"
#include "board/targeting_arrow_visual.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/world/line_renderer.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/presentation/global_settings.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace {

using engine::Vector3;

// Each component is compared on its own with a tolerance of 1e-4, and a miss does not stop the
// test, so one call can report x, y and z together under the same label. The tolerance leaves room
// for float rounding in the normalised directions and fractions that the expected points are built
// from.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The run's preview card as the arrow reaches it: it keeps the card it was given.
struct PreviewRecorder : NullBattleRunHooks {
  // Calls are kept as plain words in the order they arrive, so a test can compare a whole hover
  // sequence at once and clear the list between steps.
  std::vector<std::string> calls;
  std::shared_ptr<CardAsset> held;
  std::shared_ptr<CardAsset> PreviewCardAsset() const override { return held; }
  // Storing the card in held is what lets a second hover find its card already in the preview. The
  // hero argument is ignored, so the records say nothing about which hero was passed.
  void SetPreviewCard(const std::shared_ptr<CardAsset>& c, HeroVisual*, bool stats) override {
    held = c;
    calls.push_back("set " + c->name + (stats ? " with stats" : ""));
  }
  // The flags become words: on with edge and glow is recorded as "on edge glow", and off with glow
  // alone as "off glow".
  void TogglePreviewCard(bool on, bool edge, bool glow) override {
    calls.push_back(std::string(on ? "on" : "off") + (edge ? " edge" : "") + (glow ? " glow" : ""));
  }
};

// Fixture for the arrow tests and, through LaneTargetingTest, the lane tests. SetUp opens an app
// with log capture and builds the battle, MakeArrow hangs a card with an arrow under a hero, and
// Card supplies what the arrow is given. Time moves only when a test calls app->Step, so a check
// placed before a step sees what the call itself did, and one placed after it sees what the frame
// did.
class TargetingArrowTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_targeting_arrow");
    scene = test_support::BuildKnightsAgainstGhouls();
    // The board laid out: the local rows low, the enemy rows high, lanes 4 apart.
    for (int i = 0; i < 6; ++i) {
      // The column comes from i % 3 and the row from i < 3, so slots 1 and 4 share x = 4. On the
      // enemy side slot 1 stands at y = 6 and slot 4 at y = 3. The expected distances in the tests
      // below rest on these positions.
      float x = static_cast<float>(i % 3) * 4.0f;
      scene.local.slots[static_cast<size_t>(i)]->transform()->SetPosition({x, i < 3 ? -2.0f : 0.0f, 0});
      scene.enemy.slots[static_cast<size_t>(i)]->transform()->SetPosition({x, i < 3 ? 6.0f : 3.0f, 0});
    }
    app->Step(0.05f);
  }

  void TearDown() override {
    // The scene goes first, while the app its objects live in is still open. The check covers a
    // scene that has no root.
    if (scene.root) engine::DestroyImmediate(scene.root);
    CloseApp();
  }

  // A card object of the hero with its cast delay and arrow, tagged by the hero's side.
  TargetingArrowVisual* MakeArrow(HeroVisual* hero, const Vector3& cardAt) {
    // The side is read from the hero's owner, so callers pass only a hero, and the tag that
    // BuildTargetingArrow receives cannot disagree with it.
    bool local = hero->Owner() == scene.local.player;
    // The qualified call names Component's own gameObject, whatever HeroVisual itself declares
    // under that name. The card hangs under the hero, but its place is set afterwards as a world
    // position, so cardAt does not depend on where the hero stands.
    engine::GameObject* card = engine::GameObject::Create("Card", hero->engine::Component::gameObject()->transform());
    card->tag = local ? "BottomCard" : "TopCard";
    card->transform()->SetPosition(cardAt);
    auto* cd = card->AddComponent<CastDelay>();
    TargetingArrowVisual* arrow = BuildTargetingArrow(card, card->tag);
    app->Step(0.01f);
    // Set after the frame has run, so the arrow ends up with this card's CastDelay whatever that
    // frame left in the field. The tests pass the same pointer back through arrow->cd when they
    // activate the arrow.
    arrow->cd = cd;
    return arrow;
  }

  // Makes a new asset on each call, so a test can change its card's fields without touching
  // another arrow's card. The name "Card" is the one the preview recorder writes down.
  std::shared_ptr<CardAsset> Card(ComboType school = ComboType::None) {
    auto a = std::make_shared<CardAsset>();
    a->name = "Card";
    a->comboType = school;
    a->rangeType = RangeType::Ranged;
    return a;
  }

  BattleScene scene;
};

TEST_F(TargetingArrowTest, TheSchoolPicksTheColourAndOtherSchoolsKeepTheLastOne) {
  struct Case {
    ComboType school;
    TargetingArrowColor color;
    const char* material;
    engine::Color head;
  };
  const Case cases[] = {
      {ComboType::None, TargetingArrowColor::Grey, "arrow_grey", {0.8f, 0.8f, 0.8f, 1}},
      {ComboType::Elemental, TargetingArrowColor::Red, "arrow_elemental", {1, 0.3f, 0.3f, 1}},
      {ComboType::Arcana, TargetingArrowColor::Blue, "arrow_arcana", {0.3f, 0.8f, 1, 1}},
      {ComboType::Nature, TargetingArrowColor::Green, "arrow_nature", {0, 1, 0.3f, 1}},
      {ComboType::Void, TargetingArrowColor::Purple, "arrow_void", {1, 0, 0.92f, 1}},
      {ComboType::Light, TargetingArrowColor::Yellow, "arrow_light", {1, 1, 0, 1}},
  };
  // One arrow goes through all the cases, so each school has to replace the colours left by the
  // one before it, and not merely set up a new arrow.
  TargetingArrowVisual* arrow = MakeArrow(scene.local.hero[0], {0, -4, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.school));
    arrow->ActivateTargetingArrow(nullptr, scene.enemy.slots[0], scene.local.hero[0], Card(c.school), arrow->cd);
    EXPECT_EQ(arrow->tac, c.color);
    EXPECT_EQ(arrow->lrMaterial, c.material);
    // No line picture is shipped for a material: the line is drawn plain, in the school's
    // gradient, not as a missing picture, and the self-cast mark is not drawn.
    EXPECT_EQ(arrow->lr->texture, "");
    auto* selfCastMark = arrow->SelfCastEnemy->GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(selfCastMark->enabled());
    EXPECT_EQ(arrow->triangleColor, c.head);
    EXPECT_TRUE(arrow->hasTarget);
    EXPECT_FLOAT_EQ(arrow->lrWidthMultiplier, 2.2f);
    EXPECT_FLOAT_EQ(arrow->lrProgWidthMultiplier, 0.7f);
  }
  // Shock, Wound, Arcane and Combo leave the arrow as the last school made it.
  for (ComboType other : {ComboType::Shock, ComboType::Wound, ComboType::Arcane, ComboType::Combo}) {
    arrow->ActivateTargetingArrow(nullptr, scene.enemy.slots[0], scene.local.hero[0], Card(other), arrow->cd);
    // Yellow is expected only because Light is the last row of the table above. Moving that row
    // changes what these four schools should leave behind.
    EXPECT_EQ(arrow->tac, TargetingArrowColor::Yellow);
    EXPECT_EQ(arrow->lrMaterial, "arrow_light");
  }
  // The line fades in: alpha 0 at the start, the scheme's alpha from 0.7 on.
  arrow->ChangeColor(TargetingArrowColor::Blue);
  EXPECT_FLOAT_EQ(arrow->lrGradient.Evaluate(0).a, 0.0f);
  EXPECT_FLOAT_EQ(arrow->lrGradient.Evaluate(0.7f).a, 0.8f);
  EXPECT_FLOAT_EQ(arrow->lrProgGradient.Evaluate(1).a, 0.4f);
  // A fresh arrow given another school keeps the scene's colours.
  TargetingArrowVisual* fresh = MakeArrow(scene.local.hero[1], {4, -4, 0});
  fresh->ActivateTargetingArrow(nullptr, scene.enemy.slots[1], scene.local.hero[1], Card(ComboType::Shock), fresh->cd);
  EXPECT_EQ(fresh->lrMaterial, "");
}

TEST_F(TargetingArrowTest, EachSideEndsItsLineShortOfTheHeroAndFillsTheProgress) {
  struct Case {
    const char* name;
    bool local;
    // The two fractions differ by side, and both are measured from the line's start along the full
    // way to the slot. The further pull-back of 0.95 is a length in world units, not a fraction,
    // and comes on top.
    float fraction;       // the line-end fraction toward a hero of that side
    float valueFraction;  // where along the line the value group stands
  };
  for (const Case c : {Case{"local", true, 0.95f, 0.77f}, Case{"enemy", false, 0.83f, 0.58f}}) {
    SCOPED_TRACE(c.name);
    HeroVisual* caster = c.local ? scene.local.hero[0] : scene.enemy.hero[0];
    BoardSlot* target = c.local ? scene.enemy.slots[2] : scene.local.slots[2];
    const Vector3 cardAt{1, c.local ? -4.0f : 8.0f, 0};
    TargetingArrowVisual* arrow = MakeArrow(caster, cardAt);
    // The hero is part way through a cast, held there while the arrow draws.
    caster->CastFromHero(nullptr, true);
    // Two frames of 0.05 move the cast forward so that its progress is neither empty nor full.
    app->Step(0.05f);
    app->Step(0.05f);
    // Clearing the flag holds the progress still. Without it the frame stepped after activation
    // would move the cast on, and the value read on the next line would no longer be the one the
    // progress line is drawn with.
    caster->casting = false;
    const float progress = caster->CastingProgress();
    // Both ends of the range are ruled out first: at progress 0 the progress line has no length,
    // and at 1 the checks could not tell a scaled pull-back from a fixed one.
    ASSERT_GT(progress, 0.0f);
    ASSERT_LT(progress, 1.0f);
    // The card is turned and scaled: its arrow's parts are placed in world space all the same.
    arrow->cd->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 30));
    arrow->cd->transform()->SetLocalScale({1.5f, 1.5f, 1});
    arrow->ActivateTargetingArrow(nullptr, target, caster, Card(), arrow->cd);
    app->Step(0.01f);
    // The local line starts at the card, the enemy line under the hero.
    const Vector3 start = c.local ? cardAt - Vector3{0, 0, 1} : caster->transform()->position() - Vector3{0, 1, 0};
    ExpectNear(arrow->castingPosition, start, "start");
    const Vector3 d = target->transform()->position() - start;
    const Vector3 dir = d.normalized();
    // For the local side the start is (1, -4, -1) and slot 2 stands at (8, 6, 0), so d is (7, 10,
    // 1) with a length of about 12.25. The fraction 0.95 gives 11.63, and taking 0.95 units off
    // leaves a drawn line of about 10.68.
    const Vector3 end = start + d * c.fraction;
    ASSERT_EQ(arrow->lr->positionCount(), 2);
    ExpectNear(arrow->lr->GetPosition(0), start, "line start");
    ExpectNear(arrow->lr->GetPosition(1), end - dir * 0.95f, "drawn end: pulled back by the local offset");
    // The head and the value group stand on the line.
    ExpectNear(arrow->triangle->position(), end - dir * 0.95f, "head");
    // The value group is placed from the full distance d, not from the shortened end, so the 0.95
    // pull-back does not move it.
    ExpectNear(arrow->_endOfLineValueGroup->transform()->position(), start + d * c.valueFraction, "value group");
    EXPECT_TRUE(arrow->lr->enabled());
    EXPECT_TRUE(arrow->lr_prog->enabled());
    // The pull-back grows with the progress, so the line starts out with no length instead of
    // pointing backwards. At progress 0.5 it covers half of the way to end, less 0.4. At full
    // progress it would stop 0.8 short of end, slightly beyond the main line's 0.95.
    ExpectNear(arrow->lr_prog->GetPosition(1), start + (end - start) * progress - dir * (0.8f * progress),
               "progress end");
    EXPECT_FLOAT_EQ(arrow->lrProgWidth, progress);

    // No frame is stepped after the cancel, so the target flag and both lines have to be cleared
    // by the call itself.
    arrow->CancelTargetingArrow();
    EXPECT_FALSE(arrow->hasTarget);
    EXPECT_FALSE(arrow->lr->enabled());
    EXPECT_FALSE(arrow->lr_prog->enabled());
  }
}

TEST_F(TargetingArrowTest, ATargetTooCloseHidesTheLinesInsteadOfTurningThemBack) {
  HeroVisual* caster = scene.local.hero[0];
  BoardSlot* target = scene.enemy.slots[0];
  // The z of 1 cancels the unit that a local line's start is moved by, which leaves the start
  // exactly 0.5 beside the slot. With the usual rule the end would be 0.5 * 0.95 - 0.95 = -0.475
  // along the line, which is behind its start.
  TargetingArrowVisual* arrow = MakeArrow(caster, target->transform()->position() + Vector3{0.5f, 0, 1});
  arrow->ActivateTargetingArrow(nullptr, target, caster, Card(), arrow->cd);
  app->Step(0.01f);
  EXPECT_FALSE(arrow->lr->enabled()) << "0.5 from a hero is within its 0.8";
  EXPECT_FALSE(arrow->lr_prog->enabled());
  // Being too close hides the drawing only. The arrow keeps its target, unlike after
  // CancelTargetingArrow, so hasTarget must not be read as a sign that the lines are visible.
  EXPECT_TRUE(arrow->hasTarget);
}

// The arrow follows its slot every frame; a slot that goes while it shows hides the arrow, said
// once, instead of being followed after it is freed.
TEST_F(TargetingArrowTest, ATargetSlotThatGoesHidesTheArrowOnce) {
  HeroVisual* caster = scene.local.hero[0];
  // This slot belongs to neither side's list and hangs outside the scene root, so it can be
  // destroyed without leaving a dead pointer in the board's slots.
  BoardSlot* slot = engine::GameObject::Create("Loose Slot")->AddComponent<BoardSlot>();
  slot->transform()->SetPosition({0, 6, 0});
  TargetingArrowVisual* arrow = MakeArrow(caster, {0, -3, 0});
  arrow->ActivateTargetingArrow(nullptr, slot, caster, Card(), arrow->cd);
  app->Step(0.01f);
  // The line has to be visible first, or the checks for a hidden one after the slot goes would
  // prove nothing.
  ASSERT_TRUE(arrow->lr->enabled());

  engine::Destroy(slot->gameObject());
  // Several frames are stepped so that a warning repeated on each of them would push the count
  // below past 1.
  for (int i = 0; i < 3; ++i) app->Step(0.01f);
  EXPECT_EQ(arrow->Target(), nullptr);
  EXPECT_FALSE(arrow->hasTarget);
  EXPECT_FALSE(arrow->lr->enabled());
  EXPECT_FALSE(arrow->lr_prog->enabled());
  EXPECT_EQ(Logged(engine::LogType::Warning, "is gone; the arrow is hidden"), 1);
}

TEST_F(TargetingArrowTest, AnEnemySelfCastRunsFromTheCardToTheHerosOwnSlotAndKeepsFullDistances) {
  HeroVisual* caster = scene.enemy.hero[1];
  BoardSlot* own = caster->boardSlot();
  // The caster's own slot has to be the target, since that is what makes this a self-cast. The
  // pointer is checked against the enemy list so that the slot's known place, (4, 6, 0), applies.
  ASSERT_EQ(own, scene.enemy.slots[1]);
  const Vector3 cardAt{6, 9, 0};
  TargetingArrowVisual* arrow = MakeArrow(caster, cardAt);
  arrow->ActivateTargetingArrow(nullptr, own, caster, Card(), arrow->cd);
  app->Step(0.01f);
  // The start is (6, 9, -1), one unit off the card in z, as for a local arrow. Other enemy casts
  // start below the hero, which here would leave hardly any line between the hero and its own
  // slot.
  ExpectNear(arrow->castingPosition, cardAt - Vector3{0, 0, 1}, "from the card");
  ExpectNear(arrow->lr->GetPosition(1), own->transform()->position(), "onto the slot itself");
  EXPECT_TRUE(arrow->SelfCastEnemy->activeSelf());
  // A factor of 1 leaves the distance uncut, and the end point checked above shows that the fixed
  // pull-back is left out too.
  EXPECT_FLOAT_EQ(arrow->_heroDistOffset, 1.0f);
  EXPECT_FLOAT_EQ(arrow->_minionDistOffset, 1.0f);
}

// The fixate line, shown for some casts part way through, lies on the main line from the frame
// it shows and follows it to a new target; and the progress line keeps its school's colours
// while its width grows, taking a new school's when the colour changes mid-cast.
TEST_F(TargetingArrowTest, TheFixateAndProgressLinesFollowTheMainLineAndTheSchool) {
  HeroVisual* caster = scene.local.hero[0];
  TargetingArrowVisual* arrow = MakeArrow(caster, {0, -4, 0});
  // The cast is left running here, so each later frame raises the progress. The width check at the
  // end of the test depends on that.
  caster->CastFromHero(nullptr, true);
  arrow->ActivateTargetingArrow(nullptr, scene.enemy.slots[0], caster, Card(), arrow->cd);
  app->Step(0.05f);
  auto expectOnMainLine = [&](const char* when) {
    SCOPED_TRACE(when);
    // The ASSERT leaves only the lambda, not the test, but it does keep GetPosition from being
    // asked for points that are not there.
    ASSERT_EQ(arrow->lr_fixate->positionCount(), 2);
    ExpectNear(arrow->lr_fixate->GetPosition(0), arrow->lr->GetPosition(0), "start");
    ExpectNear(arrow->lr_fixate->GetPosition(1), arrow->lr->GetPosition(1), "end");
  };
  auto expectProgressColours = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::vector<engine::LineRenderer::ColorKey>& keys = arrow->lr_prog->colorGradient;
    ASSERT_EQ(keys.size(), 3u);
    // The renderer holds the gradient as three samples, so each one is compared with the school's
    // gradient at that sample's own time. This also catches keys that still hold the previous
    // school's colours.
    for (const engine::LineRenderer::ColorKey& k : keys) EXPECT_EQ(k.color, arrow->lrProgGradient.Evaluate(k.time));
    // The drawn width is the product of three parts: the multiplier set by the weight of the hit,
    // the progress, and the world size of one width unit. With a multiplier of 0.7 and a progress
    // of 0.5 it is 0.35 units.
    EXPECT_FLOAT_EQ(arrow->lr_prog->startWidth,
                    arrow->lrProgWidthMultiplier * arrow->lrProgWidth * TargetingArrowVisual::WIDTH_UNIT);
  };
  expectProgressColours("grey, shown");

  arrow->ToggleFixate(true);
  EXPECT_TRUE(arrow->lr_fixate->enabled());
  // Checked before any frame runs, so ToggleFixate has to place the two points itself. Waiting for
  // the next frame would show the line for a moment at its old place.
  expectOnMainLine("shown");
  const Vector3 firstEnd = arrow->lr->GetPosition(1);
  arrow->SetTarget(scene.enemy.slots[2]);
  arrow->ChangeColor(TargetingArrowColor::Blue);
  // Read after the new target and colour are set, so the growth found later can only come from the
  // frame that follows.
  const float widthBefore = arrow->lr_prog->startWidth;
  app->Step(0.05f);
  // Slot 0 stands at x = 0 and slot 2 at x = 8, so the drawn end moves from x = 0 to about x = 7.
  // The margin of 1 is therefore a wide one.
  EXPECT_GT(arrow->lr->GetPosition(1).x, firstEnd.x + 1) << "the main line turned to the new target";
  expectOnMainLine("retargeted");
  expectProgressColours("blue, a frame on");
  EXPECT_GT(arrow->lr_prog->startWidth, widthBefore) << "the progress grew";
  arrow->ToggleFixate(false);
  EXPECT_FALSE(arrow->lr_fixate->enabled());
}

TEST_F(TargetingArrowTest, HeavyPhysicalHitsWidenTheProgressLine) {
  struct Case {
    StatusType type;
    int amount;
    float width;
  };
  // Both limits are inclusive: 99 keeps the base width of 0.7, 100 gives 1.75 and 300 gives 3.5.
  // The last row follows a widened one and has a large amount without a physical status, so it
  // shows that the width is put back and that the amount alone does not count.
  const Case cases[] = {
      {StatusType::Direct_Physical, 99, 0.7f},   {StatusType::Direct_Physical, 100, 1.75f},
      {StatusType::Direct_Physical, 299, 1.75f}, {StatusType::Direct_Physical, 300, 3.5f},
      {StatusType::DOT_Physical, 100, 1.75f},    {StatusType::None, 500, 0.7f},
  };
  TargetingArrowVisual* arrow = MakeArrow(scene.local.hero[0], {0, -4, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    auto card = Card();
    card->statusType = c.type;
    card->specialAbilityAmount = c.amount;
    // The card is put straight into the arrow, without activating it, so the width comes from
    // UpdateProgressLineWidth alone.
    arrow->ca = card;
    arrow->UpdateProgressLineWidth();
    EXPECT_FLOAT_EQ(arrow->lr_prog_currentLineWidth, c.width);
    EXPECT_FLOAT_EQ(arrow->lrProgWidthMultiplier, c.width);
  }
}

TEST_F(TargetingArrowTest, TheLineTextureStepsThroughEveryCellOfItsGrid) {
  TargetingArrowVisual* arrow = MakeArrow(scene.local.hero[0], {0, -4, 0});
  ASSERT_EQ(arrow->uvAnimationTileX, 4);
  ASSERT_EQ(arrow->uvAnimationTileY, 16);
  struct Case {
    int frame;  // whole frames at 30 per second
    float u, v;
  };
  // The column is frame % 4 and the row frame / 4, with rows counted down from the top. Frame 21
  // is column 1 and row 5, which gives u = 0.25 and v = 1 - 1/16 - 5/16 = 0.625. Frame 63 is
  // column 3 and row 15, where v reaches 0.
  const float cell = 1.0f / 16;
  const Case cases[] = {
      {0, 0, 1 - cell},
      {1, 0.25f, 1 - cell},
      {21, 0.25f, 1 - cell - 5 * cell},
      {63, 0.75f, 1 - cell - 15 * cell},  // the last row shows too
      {64, 0, 1 - cell},                  // and the grid repeats every 64 steps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    // The half frame puts the time in the middle of its step. On the exact border, rounding in the
    // multiplication by 30 could pick the cell before.
    arrow->AnimateLineTexture((static_cast<float>(c.frame) + 0.5f) / 30.0f);
    EXPECT_NEAR(arrow->textureOffset.x, c.u, 1e-5f);
    EXPECT_NEAR(arrow->textureOffset.y, c.v, 1e-5f);
    EXPECT_FLOAT_EQ(arrow->textureScale.x, 0.25f);
    EXPECT_FLOAT_EQ(arrow->textureScale.y, cell);
  }
}

// The value text is what the caster's intent label shows; only enemy arrows build it.
TEST_F(TargetingArrowTest, OnlyEnemyArrowsBuildTheirValueText) {
  TargetingArrowVisual* mine = MakeArrow(scene.local.hero[0], {0, -4, 0});
  mine->ActivateTargetingArrow(nullptr, scene.enemy.slots[0], scene.local.hero[0], Card(), mine->cd);
  mine->SetTurnNumber(12);
  EXPECT_EQ(mine->TurnNumberText(), "") << "a local arrow builds no value text";

  HeroVisual* caster = scene.enemy.hero[0];
  TargetingArrowVisual* theirs = MakeArrow(caster, {0, 8, 0});
  auto card = Card(ComboType::Elemental);
  card->affectedTargets = AffectedTargets::AOE;
  theirs->ActivateTargetingArrow(nullptr, scene.local.slots[0], caster, card, theirs->cd);
  // The arrow's value label, hidden as the scene keeps it.
  engine::GameObject* valueLabel = engine::GameObject::Create("ValueText", theirs->transform());
  valueLabel->SetActive(false);
  theirs->_turnNumText = valueLabel->AddComponent<engine::Text>();
  struct Case {
    const char* name;
    // A number of 0 is not written at all, and totalHits of 0 adds no hit count. Adrenaline raises
    // the count by one, so 3 hits read x4.
    int num;
    int totalHits;
    bool adrenaline;
    StatusType status;
    PierceType pierce;
    std::string text;
  };
  // A status shows the registry's line icon.
  const std::string lineIcon = GlobalSettings::Instance()->GetLineIconString(StatusType::Direct_Physical);
  // The text is the number, the hit count in smaller type, one space, then the icons. The space is
  // there even when a part is missing: a bare hit ends with it, and a card without damage starts
  // with it.
  const Case cases[] = {
      {"a single hit", 12, 0, false, StatusType::None, PierceType::None, "12 "},
      {"three hits", 7, 3, false, StatusType::None, PierceType::None, "7<size=60%>x3</size> "},
      {"adrenaline adds a hit", 7, 3, true, StatusType::None, PierceType::None, "7<size=60%>x4</size> "},
      {"no damage, a status and a pierce", 0, 0, false, StatusType::Direct_Physical, PierceType::PierceShield,
       " " + lineIcon + "<sprite name=\"shieldbreak\">"},
      {"ward piercing shows no break", 5, 0, false, StatusType::None, PierceType::PierceWard, "5 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The card the arrow was activated with is changed in place, and the arrow reads it again at
    // each SetTurnNumber, so it need not be activated anew. Each case writes all three fields, so
    // nothing is left over from the one before.
    card->TotalHits = c.totalHits;
    card->statusType = c.status;
    card->cardPierceType = c.pierce;
    if (c.adrenaline) caster->Effects()->Set(HeroEffects::AdrenalineRush, nullptr);
    theirs->SetTurnNumber(c.num);
    EXPECT_EQ(theirs->TurnNumberText(), c.text);
    ASSERT_NE(theirs->_turnNumText, nullptr);
    EXPECT_EQ(theirs->_turnNumText->text(), c.text) << "the value label carries the built text";
    EXPECT_FALSE(theirs->_turnNumText->gameObject()->activeSelf()) << "but the arrow never shows it";
    // The effect sits on the hero, not on the card, so it has to be taken off here or the later
    // cases would count an extra hit.
    if (c.adrenaline) caster->Effects()->Unset(HeroEffects::AdrenalineRush);
  }
}

// The enemy caster's intent label shows the arrow's value text while the arrow is up, marks the
// cards that strike an area, and goes with the arrow; a party hero's label never shows.
TEST_F(TargetingArrowTest, TheEnemyCastersIntentLabelShowsTheValueAndMarksAreas) {
  HeroVisual* ours = scene.local.hero[0];
  ours->view.Intent = IntentVisual::Create(ours->transform(), "");
  TargetingArrowVisual* mine = MakeArrow(ours, {0, -4, 0});
  mine->ActivateTargetingArrow(nullptr, scene.enemy.slots[0], ours, Card(), mine->cd);
  // The label is shown first, so that finding it hidden after SetTurnNumber proves that the arrow
  // hid it.
  ours->view.Intent->Show(true);
  mine->SetTurnNumber(12);
  EXPECT_FALSE(ours->view.Intent->Shown()) << "a local arrow hides its caster's intent";

  HeroVisual* caster = scene.enemy.hero[0];
  IntentVisual* intent = caster->view.Intent = IntentVisual::Create(caster->transform(), "");
  TargetingArrowVisual* theirs = MakeArrow(caster, {0, 8, 0});
  auto card = Card(ComboType::Elemental);
  theirs->ActivateTargetingArrow(nullptr, scene.local.slots[0], caster, card, theirs->cd);
  struct Case {
    AffectedTargets targets;
    bool mark;
  } cases[] = {{AffectedTargets::Single, false},   {AffectedTargets::AOE, true},       {AffectedTargets::InALine, true},
               {AffectedTargets::Adjacent, true},  {AffectedTargets::AllOfType, true}, {AffectedTargets::InARow, true},
               {AffectedTargets::Location, false}, {AffectedTargets::All, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.targets));
    card->affectedTargets = c.targets;
    theirs->SetTurnNumber(9);
    EXPECT_TRUE(intent->Shown());
    EXPECT_EQ(intent->_text->text(), theirs->TurnNumberText());
    // The mark is compared in both directions. Location comes after rows that switch the mark on,
    // so it also shows that a card without an area takes the mark off again.
    EXPECT_EQ(intent->_splashIcon->activeSelf(), c.mark);
  }
  // An empty text leaves the label and its mark as they were.
  intent->UpdateIntentText("", AffectedTargets::Single);
  EXPECT_EQ(intent->_text->text(), theirs->TurnNumberText());
  // The last row, All, left the mark on. Single would take it off if the call were carried out, so
  // a mark that is still on shows that an empty text stops the update before the mark is touched.
  EXPECT_TRUE(intent->_splashIcon->activeSelf());
  // The arrow's end hides the label.
  theirs->gameObject()->SetActive(false);
  // Switching off the arrow's object is enough to hide the label; no cancel is called first.
  EXPECT_FALSE(intent->Shown());
}

TEST_F(TargetingArrowTest, OnlyTheFirstTouchAndTheRightButtonReachTheCard) {
  TargetingArrowVisual* arrow = MakeArrow(scene.local.hero[0], {0, -4, 0});
  // These ids have to be dropped before the arrow looks for a card. The log line about the missing
  // manager is the only trace of that search here, so a count of 0 means that none of them got
  // through.
  for (int id : {-1, -3, 1}) {
    engine::PointerEventData e;
    e.pointerId = id;
    arrow->Mouse_OnButtonDown(e);
  }
  EXPECT_EQ(Logged(engine::LogType::Log, "Can't find OneCardManager"), 0);
  engine::PointerEventData right;
  right.pointerId = -2;
  arrow->Mouse_OnButtonDown(right);
  arrow->Mouse_OnButtonUp(right);
  // One line comes from the press and one from the release, so both handlers let the right button
  // pass.
  EXPECT_EQ(Logged(engine::LogType::Log, "Can't find OneCardManager"), 2) << "no card view above this arrow";
}

TEST_F(TargetingArrowTest, StatusIconsStandBesideTheLineAndMoveOntoIt) {
  HeroVisual* caster = scene.local.hero[0];
  TargetingArrowVisual* arrow = MakeArrow(caster, {0, -4, 1});
  auto card = Card(ComboType::Elemental);
  card->statusType = StatusType::Direct_Physical;
  card->specialAbilityAmount = 12;
  card->statusType_Second = StatusType::DOT_Physical;
  card->specialAbilityAmount_Second = 3;
  card->specialAbilityAmount2_Second = 2;
  card->statusType_Third = StatusType::Direct_Healing;
  card->specialAbilityAmount_Third = 5;
  card->comboEffect = ComboType::Elemental;
  BoardSlot* target = scene.enemy.slots[0];
  arrow->ActivateTargetingArrow(nullptr, target, caster, card, arrow->cd);
  // The start point is fixed by hand because no frame is stepped here, which gives the expected
  // places round numbers.
  arrow->castingPosition = {0, -4, 0};
  arrow->ApplyStatusIcon();
  // All four icons are needed from here on, and a missing one would be dereferenced below, so the
  // test stops at this point.
  ASSERT_TRUE(arrow->newStatusIcon && arrow->newStatusIcon_Second && arrow->newStatusIcon_Third &&
              arrow->newStatusIcon_Combo);
  // The start at y = -4 raised by 1.6 gives -2.4, and the pair stands half a unit to either side
  // of the line.
  ExpectNear(arrow->newStatusIcon->transform()->position(), {-0.5f, -2.4f, 0}, "first: raised 1.6, 0.5 left");
  ExpectNear(arrow->newStatusIcon_Second->transform()->position(), {0.5f, -2.4f, 0}, "second: 0.5 right");
  auto* second = arrow->newStatusIcon_Second->GetComponent<StatusIcon>();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->forTargetingArrow);
  // A status slot's first amount becomes the icon's amount and its second the duration, here 3 and
  // 2. Swapping the two card fields would show up in this pair of checks.
  EXPECT_FLOAT_EQ(second->amount, 3);
  EXPECT_FLOAT_EQ(second->duration, 2);
  EXPECT_EQ(second->statusType, StatusType::DOT_Physical);
  ExpectNear(arrow->newStatusIcon_Combo->transform()->position(), {1.0f, -1.9f, 0},
             "combo: right of and above the third");

  arrow->RepositionStatusIconsOnLine();
  const Vector3 d = target->transform()->position() - arrow->castingPosition;
  // The way from (0, -4, 0) to (0, 6, 0) is 10 long, so the first icon lands at y = 4.6 and the
  // third at y = 4.
  ExpectNear(arrow->newStatusIcon->transform()->position(), arrow->castingPosition + d * 0.86f, "first on the line");
  ExpectNear(arrow->newStatusIcon_Third->transform()->position(), arrow->castingPosition + d * 0.8f,
             "third on the line");
}

// The icons beside the line stand on their own in the scene: once one is gone (its memory with
// the frame), the arrow moves the others and passes it by.
TEST_F(TargetingArrowTest, ALineIconGoneBeforeTheArrowIsPassedBy) {
  HeroVisual* caster = scene.local.hero[0];
  TargetingArrowVisual* arrow = MakeArrow(caster, {0, -4, 1});
  auto card = Card(ComboType::Elemental);
  card->statusType = StatusType::Direct_Physical;
  card->statusType_Second = StatusType::DOT_Physical;
  card->statusType_Third = StatusType::Direct_Healing;
  card->comboEffect = ComboType::Elemental;
  BoardSlot* target = scene.enemy.slots[0];
  arrow->ActivateTargetingArrow(nullptr, target, caster, card, arrow->cd);
  arrow->castingPosition = {0, -4, 0};
  arrow->ApplyStatusIcon();
  ASSERT_TRUE(arrow->newStatusIcon && arrow->newStatusIcon_Third && arrow->newStatusIcon_Combo);
  engine::Destroy(arrow->newStatusIcon.get());
  engine::Destroy(arrow->newStatusIcon_Third.get());
  app->Step(0.01f);
  // The arrow's handles turn false by themselves once the objects are gone.
  // RepositionStatusIconsOnLine can rely on that, where a plain pointer would still look set.
  EXPECT_FALSE(arrow->newStatusIcon);
  EXPECT_FALSE(arrow->newStatusIcon_Third);

  // Taken before the move, since the check at the end is that the combo icon has not moved from
  // here.
  const Vector3 comboAt = arrow->newStatusIcon_Combo->transform()->position();
  arrow->RepositionStatusIconsOnLine();
  const Vector3 d = target->transform()->position() - arrow->castingPosition;
  ExpectNear(arrow->newStatusIcon_Second->transform()->position(), arrow->castingPosition + d * 0.8f,
             "second on the line");
  ExpectNear(arrow->newStatusIcon_Combo->transform()->position(), comboAt, "the combo icon follows only a third icon");
}

TEST_F(TargetingArrowTest, OnlyEnemyArrowsOfferAHoverPreviewAndOnlyWhileTheBoardIsOn) {
  TargetingArrowVisual* mine = MakeArrow(scene.local.hero[0], {0, -4, 0});
  TargetingArrowVisual* theirs = MakeArrow(scene.enemy.hero[0], {0, 8, 0});
  ASSERT_TRUE(mine->_tavHoverPreview && theirs->_tavHoverPreview);
  // The hover is turned off at the collider, so a local arrow still has its preview object, but no
  // pointer can hit it.
  EXPECT_FALSE(mine->_tavHoverPreview->collider->enabled()) << "the local side's own arrows show no preview";
  EXPECT_TRUE(theirs->_tavHoverPreview->collider->enabled());

  auto run = std::make_shared<PreviewRecorder>();
  BattleRunHooks::Install(run);
  std::vector<std::string>& preview = run->calls;
  theirs->ActivateTargetingArrow(nullptr, scene.local.slots[0], scene.enemy.hero[0], Card(), theirs->cd);
  engine::PointerEventData e;
  theirs->_tavHoverPreview->OnPointerEnter(e);
  theirs->_tavHoverPreview->OnPointerExit(e);
  // Entering hands over the card before showing it, so the preview does not light up with the
  // wrong card. Leaving only switches it off and does not take the card away.
  EXPECT_EQ(preview, (std::vector<std::string>{"set Card with stats", "on edge glow", "off glow"}));
  // A preview that holds the card already is only shown again.
  preview.clear();
  theirs->_tavHoverPreview->OnPointerEnter(e);
  EXPECT_EQ(preview, (std::vector<std::string>{"on edge glow"}));
  preview.clear();
  scene.board->BoardInteractionON = false;
  theirs->_tavHoverPreview->OnPointerEnter(e);
  EXPECT_TRUE(preview.empty());
  // Switched back on so that the last check depends on the missing arrow alone and not on a board
  // that is off.
  scene.board->BoardInteractionON = true;
  // A hover area whose arrow is gone shows nothing.
  theirs->_tavHoverPreview->_tav = nullptr;
  theirs->_tavHoverPreview->OnPointerEnter(e);
  theirs->_tavHoverPreview->OnPointerExit(e);
  EXPECT_TRUE(preview.empty());
}

// ---------------------------------------------------------------- lanes

class LaneTargetingTest : public TargetingArrowTest {
 protected:
  void SetUp() override {
    TargetingArrowTest::SetUp();
    for (BattleSide* side : {&scene.local, &scene.enemy})
      for (BoardSlot* slot : side->slots) {
        auto* marker = engine::GameObject::Create("Marker", slot->transform())->AddComponent<BoardTargetLocation>();
        // The link is made in both directions: the marker knows its slot, and the slot finds the
        // marker it is highlighted through.
        marker->_boardSlot = slot;
        slot->TargetLocation = marker;
      }
    lane = engine::GameObject::Create("Lane1")->AddComponent<LaneTargetingVisual>();
    // The lane number has to be set before the frame below, because the lane looks up its slots by
    // it. Set later, the lane would hold the slots of another column.
    lane->lane = 1;
    app->Step(0.01f);
  }

  static std::shared_ptr<CardAsset> Targeting(int flags) {
    auto a = std::make_shared<CardAsset>();
    // The flags go in as a plain int, which is why the tests cast the BoardTargeting values first.
    a->TargetBoardSlots = flags;
    return a;
  }

  LaneTargetingVisual* lane = nullptr;
};

TEST_F(LaneTargetingTest, ALaneDropPicksTheSideAndRowByTheCardAndOnlyALegalSlot) {
  // Lane 1 takes index 1 for the hero row and 1 + 3 = 4 for the minion row, on either side of the
  // board.
  ASSERT_EQ(lane->_topHero, scene.enemy.slots[1]);
  ASSERT_EQ(lane->_bottomMinion, scene.local.slots[4]);
  EXPECT_FALSE(lane->gameObject()->activeSelf()) << "hidden until a drag";
  const int enemyHero = static_cast<int>(BoardTargeting::EnemyHeroFront);
  const int myMinions = static_cast<int>(BoardTargeting::AllySummonFront);
  // The flag decides only the side and the row, while the column comes from the lane the card is
  // dropped on. A card flagged for the left hero still lands on slot 1 here.
  const int myHeroes = static_cast<int>(BoardTargeting::AllyHeroLeft);
  struct Case {
    const char* name;
    int flags;
    bool enemyCard;
    bool blocked;
    BoardSlot* expected;
  };
  const Case cases[] = {
      {"local card at the enemy", enemyHero, false, false, scene.enemy.slots[1]},
      {"local card at its own side", myHeroes, false, false, scene.local.slots[1]},
      {"local card at its own minions", myMinions, false, false, scene.local.slots[4]},
      {"local card at a blocked enemy lane", enemyHero, false, true, scene.enemy.slots[4]},
      {"enemy card at the local side", enemyHero, true, false, scene.local.slots[1]},
      {"enemy card at its own side", myHeroes, true, false, scene.enemy.slots[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the hero slot blocked, the drop falls through to slot 4, the minion behind the same
    // lane. Each case sets the flag anew, so the block does not reach the next one.
    scene.enemy.slots[1]->Blocked = c.blocked;
    auto card = Targeting(c.flags);
    Player* side = c.enemyCard ? scene.enemy.player : scene.local.player;
    // Sides are read from the card owner's point of view, so the same enemy flag leads a local
    // card up and an enemy card down. Until the chosen slot is highlighted the answer is null,
    // even though the flags already fit.
    EXPECT_EQ(lane->GetTarget(card.get(), side), nullptr) << "no slot is offered yet";
    c.expected->TargetLocation->Highlight(true);
    EXPECT_EQ(lane->GetTarget(card.get(), side), c.expected);
    c.expected->TargetLocation->Highlight(false);
  }
  scene.enemy.slots[1]->Blocked = false;
}

TEST_F(LaneTargetingTest, TheLaneShowsDuringADragOnlyWhenOneOfItsSlotsIsOffered) {
  EventCardStartDrag start(nullptr, scene.local.player, scene.local.hero[0]);
  EventCardEndDrag end(nullptr, nullptr, false);
  EventCardStartDrag::Trigger(nullptr, start);
  EXPECT_FALSE(lane->gameObject()->activeSelf()) << "nothing of lane 1 is offered";
  // The first drag is closed before the next begins, so the lane answers the second start from its
  // resting state.
  EventCardEndDrag::Trigger(nullptr, end);

  // Slot 4 is in lane 1's minion row, so one offered slot of the lane is enough to show it.
  scene.board->_activeTargetingLocations = {scene.enemy.slots[4]};
  EventCardStartDrag::Trigger(nullptr, start);
  EXPECT_TRUE(lane->gameObject()->activeSelf());
  engine::PointerEventData e;
  lane->OnPointerEnter(e);
  EXPECT_TRUE(lane->HoverLookShown());
  lane->OnPointerExit(e);
  EXPECT_FALSE(lane->HoverLookShown());
  // The pointer enters again so that the hover look is on when the drag ends without the pointer
  // having left.
  lane->OnPointerEnter(e);
  EventCardEndDrag::Trigger(nullptr, end);
  EXPECT_FALSE(lane->gameObject()->activeSelf());
  EXPECT_FALSE(lane->HoverLookShown()) << "the drag's end puts the off look back";
  scene.board->_activeTargetingLocations.clear();
}

}  // namespace
