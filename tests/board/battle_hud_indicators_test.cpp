// The battle's small indicators on the frame clock: the press-and-hold ring's timing, the
// end-turn button's triggers, the AP bar's whole-point label and exact fill, the gems' order, and
// the power orbs a player drops on a hero.

#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "board/battle_hud_indicators.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "commands/command.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world/animator.h"
#include "foundation/characters/id_holder.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"
#include "support/app_fixture.h"
#include "support/floating_text.h"
#include "support/knights_scene.h"

namespace {

// Frame counts below are durations at 60 frames a second: 3 frames are 0.05 s, 8 are about 0.13 s
// and 60 are one second.
constexpr float DT = 1.0f / 60;

class HudIndicatorsTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_hud_indicators");
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  void TearDown() override { CloseApp(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(DT);
  }
  engine::Image* NewImage(const char* name) {
    return engine::GameObject::Create(name, canvas->transform())->AddComponent<engine::Image>();
  }
  engine::GameObject* canvas = nullptr;
};

TEST_F(HudIndicatorsTest, TheRingShowsAfterATenthFillsInAThirdAndStaysReadyTwoFrameEndsAfterRelease) {
  auto* ring = engine::GameObject::Create("Ring", canvas->transform())->AddComponent<TouchHoldRingVisual>();
  ring->_ringImg = NewImage("RingImage");
  ring->_ringImg->gameObject()->SetActive(false);

  // Released before the tenth: never shown.
  ring->StartRing({1, 2, 0});
  // Three frames are 0.05 s, half the delay before the ring appears. StopRing has to cancel the
  // pending show as well, or the ten further frames (0.17 s) would bring the image up after the
  // release.
  Frames(3);
  ring->StopRing();
  Frames(10);
  EXPECT_FALSE(ring->_ringImg->gameObject()->activeSelf());
  EXPECT_FALSE(ring->HoldReady());

  ring->StartRing({0, 0, 0});
  // Eight frames are 0.133 s: past the 0.1 s delay, so the image is on, but well short of the
  // 0.433 s a full hold takes.
  Frames(8);
  EXPECT_TRUE(ring->_ringImg->gameObject()->activeSelf());
  EXPECT_FALSE(ring->HoldReady());
  Frames(24);  // 0.1 s + 1/3 s at the default speed, with a frame to spare
  EXPECT_TRUE(ring->HoldReady());
  ring->StopRing();
  EXPECT_TRUE(ring->HoldReady()) << "still ready on the frame of the release";
  EXPECT_FALSE(ring->_ringImg->gameObject()->activeSelf());
  // The release hides the image at once, but HoldReady outlives it by two frame ends, so code that
  // asks later in the release frame still learns that the hold was completed.
  Frames(2);
  EXPECT_FALSE(ring->HoldReady());
}

TEST_F(HudIndicatorsTest, TheEndTurnButtonSetsOneTriggerForWhoseTurnItIs) {
  auto* go = engine::GameObject::Create("EndTurn", canvas->transform());
  auto* visual = go->AddComponent<EndTurnButtonVisual>();
  visual->anim = go->AddComponent<engine::Animator>();
  visual->_endTurnText = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
  visual->ToggleEndTurn(false);
  EXPECT_TRUE(visual->anim->GetTrigger("Pause_On"));
  visual->ToggleEndTurn(true);
  // Switching sides has to clear the opposite trigger as well as set its own; otherwise both would
  // be pending and the animator could still play the old one.
  EXPECT_FALSE(visual->anim->GetTrigger("Pause_On"));
  EXPECT_TRUE(visual->anim->GetTrigger("Pause_Off"));
  EXPECT_EQ(visual->_endTurnText->text(), Localizer::Get(EndTurnButtonVisual::PLAYER_TURN_KEY));
}

TEST_F(HudIndicatorsTest, TheAPBarShowsWholePointsFillsExactlyAndSpendsOnlyWhatItHas) {
  auto* bar = engine::GameObject::Create("AP", canvas->transform())->AddComponent<APPoolVisual>();
  bar->apText = engine::GameObject::Create("Text", canvas->transform())->AddComponent<engine::Text>();
  bar->apLiquid = NewImage("Liquid");
  Frames(1);
  // The label cuts the fraction off instead of rounding, so 9.99 reads 9 and a point shows only
  // once it can be spent. The fill keeps the fraction: 9.99 / 10 = 0.999.
  bar->SetCurrentAP(9.99f);
  EXPECT_EQ(bar->apText->text(), "9/10");
  EXPECT_NEAR(bar->apLiquid->fillAmount(), 0.999f, 1e-5f);
  bar->SetCurrentAP(14);
  EXPECT_FLOAT_EQ(bar->CurrentAP(), 10);
  bar->SetCurrentAP(2);
  // A cost of 3 against 2 points is refused whole: nothing is deducted and one log entry is
  // written. The later cost of 1.5 fits and leaves 0.5.
  bar->UseMana(3);
  EXPECT_FLOAT_EQ(bar->CurrentAP(), 2);
  EXPECT_EQ(Logged(engine::LogType::Log, "Can't Afford that Ability"), 1);
  bar->UseMana(1.5f);
  EXPECT_FLOAT_EQ(bar->CurrentAP(), 0.5f);
  // Outside the pre-game phase it fills by itself.
  Frames(60);
  // One second adds about 0.45 points to the 0.5 left, giving 0.95. A frame adds about 0.0075, so
  // the tolerance allows a difference of two frames but not a wrong rate.
  EXPECT_NEAR(bar->CurrentAP(), 0.5f + 0.45f, 0.02f);
}

TEST_F(HudIndicatorsTest, AMatchingPairOfGemsMovesToTheFirstTwo) {
  auto* gems = engine::GameObject::Create("Gems", canvas->transform())->AddComponent<SpecialsVisual>();
  // The gems go in as a, b, c and are expected to come out as x, y, z.
  struct Case {
    ComboType a, b, c, x, y, z;
  };
  using C = ComboType;
  // The first two rows have the pair split or at the back, so the odd gem must end up third. In
  // the last two rows nothing may move: the pair already leads, or no two gems match.
  for (const Case& k : {Case{C::Arcana, C::Void, C::Arcana, C::Arcana, C::Arcana, C::Void},
                        Case{C::Void, C::Arcana, C::Arcana, C::Arcana, C::Arcana, C::Void},
                        Case{C::Light, C::Light, C::Nature, C::Light, C::Light, C::Nature},
                        Case{C::Light, C::Void, C::Nature, C::Light, C::Void, C::Nature}}) {
    gems->_gem1Color = k.a;
    gems->_gem2Color = k.b;
    gems->_gem3Color = k.c;
    // SetAllGems writes the new order back into the same three colour fields, which is why each
    // case fills all of them again first.
    gems->SetAllGems();
    EXPECT_EQ(gems->_gem1Color, k.x);
    EXPECT_EQ(gems->_gem2Color, k.y);
    EXPECT_EQ(gems->_gem3Color, k.z);
  }
}

}  // namespace

namespace orbs {

class PowerOrbTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_power_orb");
    Settings::SetLanguage(Localizer::Languages::English);  // the orbs' words are English texts
    scene = test_support::BuildKnightsAgainstGhouls();
    RegisterDamageEffectsTemplates();
    for (int i = 0; i < 2; ++i) app->Step(DT);
  }
  void TearDown() override {
    // The scene is destroyed and the shared commands are cleared while the app is still open, so
    // that nothing pending reaches the next test. The check covers a SetUp that stopped before the
    // scene was built.
    if (scene.root) engine::DestroyImmediate(scene.root);
    Command::Clear();
    CloseApp();
  }
  // Type and amount are set before the step, so the orb's first frame already sees them. The
  // returned pointer is good only until the orb is dropped on a hero, since that destroys it.
  OrbPowerVisual* NewOrb(OrbTypes type, int amount) {
    auto* go = engine::GameObject::Create("Orb");
    go->tag = "BottomOrb";
    auto* orb = go->AddComponent<OrbPowerVisual>();
    orb->orbType = type;
    orb->orbEffectAmount = amount;
    app->Step(DT);
    return orb;
  }
  BattleScene scene;
};

// Dropped on a hero, each kind gives its boost and says so; an XP orb goes without a word, an AP
// orb only says its amount. The orb is gone in every case.
TEST_F(PowerOrbTest, EachOrbGivesItsBoostOnceAndGoes) {
  HeroVisual* hero = scene.local.hero[0];
  ASSERT_TRUE(hero);
  struct Case {
    OrbTypes type;
    int amount;
    bool heals;
    int armor;         // what the hero gains
    const char* text;  // the floating text, "" for none
  };
  // Health and armour orbs are worth 100 a point, so amount 2 reads "HP +200", while an AP orb
  // shows its amount unchanged.
  for (const Case& k :
       {Case{OrbTypes::Health, 2, true, 0, "HP +200"}, Case{OrbTypes::Armor, 1, false, 100, "Armor +100"},
        Case{OrbTypes::AP, 3, false, 0, "AP +3"}, Case{OrbTypes::XP, 1, false, 0, ""}}) {
    test_support::ClearFloatingTexts();
    // Health starts low so that a heal has room to show. The hero is shared by all the cases and
    // keeps the armour from an earlier one, so both values are read afresh each round.
    hero->SetHealth(10);
    const int health = hero->Health(), armor = hero->Armor();
    OrbPowerVisual* orb = NewOrb(k.type, k.amount);
    // The reference turns false once its object is destroyed, so the check after the drop never
    // touches the dead orb.
    engine::Ref<engine::GameObject> object = orb->gameObject();
    orb->AddOrbToHero(hero, true);
    app->Step(DT);
    EXPECT_FALSE(object) << "the orb stayed";
    // The armour figure serves only as a flag here: non-zero means the hero must have more than
    // before, zero means no change at all.
    if (k.armor) EXPECT_GT(hero->Armor(), armor);
    else EXPECT_EQ(hero->Armor(), armor);
    if (k.heals) EXPECT_GT(hero->Health(), health);
    else EXPECT_EQ(hero->Health(), health);
    const std::vector<std::string> texts = test_support::FloatingTexts();
    const bool said = std::find(texts.begin(), texts.end(), std::string(k.text)) != texts.end();
    // An empty expected text turns the check round: no floating text may have appeared. The
    // message's front() is evaluated only when the check fails, and then the list is not empty.
    if (*k.text) EXPECT_TRUE(said) << k.text;
    else EXPECT_TRUE(texts.empty()) << "an XP orb said " << texts.front();
  }
}

// A power orb gives its hero the power status for 8 turns, a haste orb the haste for 4, each with
// the orb's amount.
TEST_F(PowerOrbTest, PowerAndHasteOrbsGiveTheirStatus) {
  HeroVisual* hero = scene.local.hero[1];
  ASSERT_TRUE(hero);
  for (auto [type, id, turns, text] : {std::tuple{OrbTypes::Power, EffectID::Power, 8, "Power +2"},
                                       std::tuple{OrbTypes::Haste, EffectID::Haste, 4, "Haste +2"}}) {
    test_support::ClearFloatingTexts();
    NewOrb(type, 2)->AddOrbToHero(hero, true);
    app->Step(DT);
    auto status = BaseStatusEffect::GetEffects(id, hero->ID());
    // This has to be an ASSERT, because the lines below read the first status of the list. Exactly
    // one entry also shows that a single drop did not apply the status twice.
    ASSERT_TRUE(status && status->size() == 1u) << text;
    // Amount and turns are lower bounds, so a status that comes out stronger or longer passes too.
    EXPECT_GE(status->front()->Amount(), 2) << text;
    EXPECT_GE(status->front()->Duration(), turns) << text;
    const std::vector<std::string> texts = test_support::FloatingTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(text)), texts.end()) << text;
  }
}

TEST_F(PowerOrbTest, TheSizeStepsAndTheRandomDropAreNeverPower) {
  EXPECT_FLOAT_EQ(OrbPowerVisual::ScaleOf(1), 1);
  EXPECT_FLOAT_EQ(OrbPowerVisual::ScaleOf(3), 1.4f);
  // Growth levels off: 0.2 a point, as from 1 to 3, would give 2.2 for 7, but the size is 1.6.
  EXPECT_FLOAT_EQ(OrbPowerVisual::ScaleOf(7), 1.6f);
  OrbPowerVisual* orb = NewOrb(OrbTypes::Power, 1);
  auto* text = engine::GameObject::Create("Text", orb->transform())->AddComponent<engine::Text>();
  orb->orbText = text;
  // The orb starts as Power, so the first drop must already change its type. The draw is random,
  // hence 40 rounds: one alone could miss a Power result by luck.
  for (int i = 0; i < 40; ++i) {
    orb->DropRandomOrb(2);
    EXPECT_NE(orb->orbType, OrbTypes::Power);
  }
  // The label follows the amount given to DropRandomOrb, not the 1 the orb was made with.
  EXPECT_EQ(text->text(), "x2");
}

}  // namespace orbs
