// The hero's on-screen parts, as the hero-view builder makes them: health bar, trailing bar,
// tick marks and damage preview, defence icons, glows, status-icon holders, the outgoing damage
// number, the banner, and the pointer.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "board/card_token_builder.h"
#include "board/card_view_links.h"
#include "board/hand_visual.h"
#include "board/one_card_manager.h"
#include "board/status_icon.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_data.h"
#include "engine/ui/event_system.h"
#include "engine/world/camera.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/presentation/global_settings.h"
#include "hero_view_support.h"

namespace hero_rules_test {
namespace {

int LiveChildren(engine::Transform* t) {
  int n = 0;
  for (engine::Transform* c : t->children()) n += c->gameObject()->destroying() ? 0 : 1;
  return n;
}

// A mark every 5 health over 508 units, three times as wide every 20 health: 41 health gives
// marks at 0, 5, ... 40 (9 of them), large at 0, 20 and 40.
TEST_F(HeroViewTest, HealthBarHasAMarkEveryFiveHealth) {
  HeroVisual* paladin = BuildHero("Paladin", local, 41);
  engine::Transform* start = paladin->view.HealthBarLinesStart;
  ASSERT_EQ(LiveChildren(start), 9);
  std::vector<float> wide;
  for (engine::Transform* mark : start->children()) {
    if (mark->gameObject()->destroying()) continue;
    if (mark->localScale().x == 3.0f) wide.push_back(mark->localPosition().x);
  }
  const float step = 508.0f / 8.2f;
  ASSERT_EQ(wide.size(), 3u);
  EXPECT_NEAR(wide[0], 0.0f, 1e-3f);
  EXPECT_NEAR(wide[1], 4 * step, 1e-3f);
  EXPECT_NEAR(wide[2], 8 * step, 1e-3f);

  // A new maximum redraws the marks rather than adding to them.
  paladin->UpdateHealthBars();
  Frames(1);
  EXPECT_EQ(LiveChildren(start), 9);
}

// However large the maximum health, the bar holds a bounded number of marks across its width
// (the step grows fourfold until it fits) and a large one every fourth.
TEST_F(HeroViewTest, AHugeMaximumHealthKeepsTheMarksBounded) {
  struct Case {
    int maxHealth, marks;
  };
  // 1,000,000: a mark every 20,480 health, 48 intervals; 2^31-1: every 83,886,080, 25 intervals.
  for (const Case c : {Case{1000000, 49}, Case{std::numeric_limits<int>::max(), 26}}) {
    HeroVisual* hero = BuildHero("Titan " + std::to_string(c.maxHealth), local, c.maxHealth);
    engine::Transform* start = hero->view.HealthBarLinesStart;
    ASSERT_EQ(LiveChildren(start), c.marks) << c.maxHealth;
    float last = 0;
    int large = 0;
    for (engine::Transform* mark : start->children()) {
      if (mark->gameObject()->destroying()) continue;
      last = std::max(last, mark->localPosition().x);
      large += mark->localScale().x == 3.0f;
    }
    EXPECT_LE(last, 508.0f) << c.maxHealth;
    EXPECT_EQ(large, (c.marks + 3) / 4) << c.maxHealth;
  }
}

// After a loss the trailing bar waits half a second, then slides down faster the larger the gap
// (30 to 10 health: 90 health a second at first), and stops at the health.
TEST_F(HeroViewTest, TheTrailingBarWaitsThenSlides) {
  HeroVisual* paladin = BuildHero("Paladin", local, 30);
  paladin->SetHealth(10);
  EXPECT_NEAR(paladin->view.HealthBarImage->fillAmount(), 10.0f / 30.0f, 1e-4f);
  int frames = 0;
  while (paladin->delayedHealth >= 30.0f && frames < 60) {
    Frames(1);
    ++frames;
  }
  EXPECT_GE(frames * 0.02f, 0.5f - 1e-4f);
  EXPECT_LE(frames * 0.02f, 0.56f);
  const float first = 30.0f - paladin->delayedHealth;
  EXPECT_NEAR(first, 90.0f * 0.02f, 1e-3f);
  EXPECT_NEAR(paladin->view.DelayedHealthBarImage->fillAmount(), paladin->delayedHealth / 30.0f, 1e-4f);
  const float before = paladin->delayedHealth;
  Frames(1);
  EXPECT_LT(before - paladin->delayedHealth, first);
  Frames(100);
  EXPECT_EQ(paladin->delayedHealth, 10.0f);
  EXPECT_NEAR(paladin->view.DelayedHealthBarImage->fillAmount(), 10.0f / 30.0f, 1e-4f);
}

// The incoming damage lowers the bar, shows its number and, when it would be lethal, the skull.
TEST_F(HeroViewTest, DamagePreviewOnTheHealthBar) {
  HeroVisual* paladin = BuildHero("Paladin", local, 40);
  const HeroViewRefs& v = paladin->view;
  struct Case {
    int incoming, dealers;
    bool group, skull;
    const char* label;
  };
  for (const Case& c : {Case{10, 1, true, false, "10"}, Case{40, 2, true, true, "40"}, Case{0, 0, false, false, ""},
                        Case{0, 1, true, false, "0"}}) {
    paladin->PreviewHealthFromDamage(c.incoming, c.dealers);
    EXPECT_NEAR(v.HealthBarImage->fillAmount(), (40.0f - static_cast<float>(c.incoming)) / 40.0f, 1e-4f);
    EXPECT_EQ(Shown(v.DamagePreviewGroup), c.group) << c.incoming;
    EXPECT_EQ(Shown(v.HPSkullImage), c.skull) << c.incoming;
    EXPECT_EQ(v.DamageLbl->text(), c.label) << c.incoming;
  }

  // A maximum lowered below the health: the preview shows the health held within it, and the
  // health stays lowered once the maximum is back.
  paladin->Effects()->SetHealthPercentPenalty(0.5f);
  paladin->PreviewHealthFromDamage(5, 1);
  EXPECT_NEAR(v.HealthBarImage->fillAmount(), 15.0f / 20.0f, 1e-4f);
  EXPECT_EQ(v.HealthText->text(), "20");
  paladin->Effects()->SetHealthPercentPenalty(0);
  EXPECT_EQ(paladin->Health(), 20);
}

// Each defence shows its icons by the stored value and its number by the reading; ward reads
// after Hex, so 2 stored ward under 3 Hex stacks shows its icon with 0.
TEST_F(HeroViewTest, DefenceIconsFollowTheStoredValue) {
  HeroVisual* paladin = BuildHero("Paladin", local, 40);
  const HeroViewRefs& v = paladin->view;
  paladin->SetShield(3);
  paladin->SetArmor(-1);
  AddStacks<EffectID::Hex>(paladin, 3);
  paladin->Effects()->Set(HeroEffects::Hex);
  paladin->SetWard(2);
  EXPECT_TRUE(Shown(v.ShieldIcon[0]));
  EXPECT_EQ(v.ShieldText[0]->text(), "3");
  EXPECT_FALSE(Shown(v.ArmorShieldIcon[0]));
  EXPECT_TRUE(Shown(v.WardShieldIcon[0]));
  EXPECT_EQ(v.WardText[0]->text(), "0");
  paladin->SetShield(0);
  EXPECT_FALSE(Shown(v.ShieldIcon[0]));
}

// The colour glow takes a named colour; an unknown name leaves it green.
TEST_F(HeroViewTest, HighlightColours) {
  HeroVisual* paladin = BuildHero("Paladin", local, 40);
  engine::Image* glow = paladin->view.HeroPortraitGlow_COLOR;
  struct Case {
    const char* name;
    engine::Color colour;
  };
  for (const Case& c : {Case{"red", {1, 0.1f, 0.1f, 1}}, Case{"magenta", {0.62f, 0.23f, 1, 1}},
                        Case{"teal", {0, 1, 0.7f, 1}}, Case{"blue", {0.4f, 1, 0.1f, 1}}}) {
    paladin->HighlightCharacter(true, c.name);
    EXPECT_TRUE(glow->enabled()) << c.name;
    EXPECT_EQ(glow->color().r, c.colour.r) << c.name;
    EXPECT_EQ(glow->color().g, c.colour.g) << c.name;
    EXPECT_EQ(glow->color().b, c.colour.b) << c.name;
  }
  paladin->HighlightCharacter(false, "green");
  EXPECT_FALSE(glow->enabled());
  EXPECT_FALSE(paladin->view.HeroPortraitGlow_ADD->enabled());
}

// A status type's icon is looked for in its own holder only, the last stack of that type there.
TEST_F(HeroViewTest, StatusIconsAreFoundInTheirTypesHolder) {
  HeroVisual* paladin = BuildHero("Paladin", local, 40);
  auto stack = [](engine::GameObject* holder, StatusType type) {
    auto* icons = engine::GameObject::Create("Stack", holder->transform())->AddComponent<StatusIconStack>();
    icons->statusType = type;
    return icons;
  };
  const HeroViewRefs& v = paladin->view;
  stack(v.StatusIconHolder_Debuff, StatusType::Wound);
  StatusIconStack* lastWound = stack(v.StatusIconHolder_Debuff, StatusType::Wound);
  StatusIconStack* haste = stack(v.StatusIconHolder, StatusType::Haste);
  StatusIconStack* stun = stack(v.StatusIconHolder_Combo, StatusType::Stun);
  stack(v.StatusIconHolder, StatusType::Burn);  // in the wrong holder: not found

  EXPECT_EQ(paladin->GetStatusEffectIcon(StatusType::Wound), lastWound);
  EXPECT_EQ(paladin->GetStatusEffectIcon(StatusType::Haste), haste);
  EXPECT_EQ(paladin->GetStatusEffectIcon(StatusType::Stun), stun);
  EXPECT_EQ(paladin->GetStatusEffectIcon(StatusType::Burn), nullptr);
  EXPECT_EQ(paladin->GetStatusEffectIcon(StatusType::Shield), nullptr);
}

// The number an enemy is about to deal, with its hits and the shape of what it hits; a player's
// hero shows none.
TEST_F(HeroViewTest, OutgoingDamageNumber) {
  HeroVisual* imp = BuildHero("Imp", enemy, 20);
  HeroVisual* paladin = BuildHero("Paladin", local, 40);
  CardAsset card;
  card.TotalHits = 2;
  card.affectedTargets = AffectedTargets::InARow;
  imp->Effects()->Set(HeroEffects::AdrenalineRush);
  imp->UpdateOutgoingDamageNumber(7, &card);
  EXPECT_EQ(imp->view._damageValueText->text(), "7<size=60%>x3");
  EXPECT_TRUE(Shown(imp->view._damageValueText));
  EXPECT_EQ(imp->view._affectedTargetsIcon->sprite(), GlobalSettings::PlaceholderSprite("AffectedTargets_InARow"));
  card.affectedTargets = AffectedTargets::Single;
  imp->UpdateOutgoingDamageNumber(0, &card);
  EXPECT_FALSE(Shown(imp->view._damageValueText));
  EXPECT_FALSE(Shown(imp->view._affectedTargetsIcon));

  paladin->UpdateOutgoingDamageNumber(7, &card);
  EXPECT_FALSE(Shown(paladin->view._damageValueText));
}

// The banner folds the player's hand away and opens it again; an enemy's hand stays.
TEST_F(HeroViewTest, TheBannerMovesOnlyThePlayersHand) {
  HeroVisual* paladin = BuildHero("Paladin", local, 40);
  HeroVisual* imp = BuildHero("Imp", enemy, 20);
  // Each took its side's tag when it loaded.
  EXPECT_EQ(paladin->gameObject()->tag, "BottomHero");
  EXPECT_EQ(imp->gameObject()->tag, "TopHero");
  for (HeroVisual* h : {paladin, imp})
    BuildHandVisual(nullptr, h, h == paladin ? AreaPosition::Bottom : AreaPosition::Top, h->Name() + " Hand", 6);
  engine::Transform* mine = paladin->handVis->transform();
  engine::Transform* theirs = imp->handVis->transform();
  const float theirsAt = theirs->localPosition().y;
  paladin->ToggleBanner(false);
  imp->ToggleBanner(false);
  Frames(30);
  EXPECT_NEAR(mine->localPosition().y, 1.5f, 1e-3f);
  EXPECT_NEAR(mine->localScale().x, 0.3f, 1e-3f);
  EXPECT_EQ(theirs->localPosition().y, theirsAt);
  paladin->ToggleBanner(true);
  Frames(30);
  EXPECT_NEAR(mine->localPosition().y, 0.0f, 1e-3f);
  EXPECT_NEAR(mine->localScale().x, 1.0f, 1e-3f);
}

engine::PointerEventData Pointer(int id) {
  engine::PointerEventData p;
  p.pointerId = id;
  return p;
}

// The first touch acts as a hover and shows the details; the right mouse button on a casting
// enemy shows its card in the run's preview card; other pointers do nothing.
TEST_F(HeroViewTest, PointerInput) {
  HeroVisual* paladin = BuildHero("Paladin", local, 40);
  HeroVisual* imp = BuildHero("Imp", enemy, 20);
  auto* preview = engine::GameObject::Create("Preview card")->AddComponent<OneCardManager>();
  preview->_secondCardGO = engine::GameObject::Create("Second card");
  preview->_secondCardGO->SetActive(false);
  run->previewCard = preview;

  paladin->Mouse_OnButtonDown(Pointer(-1));
  EXPECT_FALSE(Shown(paladin->view._heroHoverGroup));
  paladin->Mouse_OnButtonDown(Pointer(0));
  EXPECT_TRUE(Shown(paladin->view._heroHoverGroup));
  EXPECT_TRUE(Shown(paladin->view._heroBorder));
  EXPECT_EQ(paladin->view.HealthText->text(), "<size=75%>40/40 (100%)</size>");
  paladin->Mouse_OnButtonUp(Pointer(0));
  EXPECT_FALSE(Shown(paladin->view._heroHoverGroup));
  EXPECT_EQ(paladin->view.HealthText->text(), "40");

  engine::GameObject* card = BuildCardToken();
  auto castCard = std::make_shared<CardAsset>();
  castCard->name = "Bite";
  card->GetComponent<OneCardManager>()->cardAsset = castCard;
  imp->CastFromHero(card, true);
  paladin->Mouse_OnButtonDown(Pointer(-2));
  EXPECT_EQ(preview->cardAsset, nullptr) << "the player's hero casts nothing";
  imp->Mouse_OnButtonDown(Pointer(-2));
  imp->Mouse_OnButtonUp(Pointer(-2));
  EXPECT_EQ(preview->cardAsset, castCard);
  EXPECT_TRUE(Shown(preview->_secondCardGO));

  // Outside a battle the hover shows nothing.
  manager->InBattle = false;
  paladin->Mouse_OnRollOver();
  EXPECT_FALSE(Shown(paladin->view._heroHoverGroup));
}

// Through the engine's pointer events: the mouse over the hero's box shows its details, leaving
// hides them.
TEST_F(HeroViewTest, TheMouseOverTheHeroShowsItsDetails) {
  engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
  camObject->tag = "MainCamera";
  camObject->transform()->SetPosition({0, 0, -10});
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->orthographicSize = 5;
  camObject->AddComponent<engine::PhysicsRaycaster>();
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  HeroVisual* paladin = BuildHero("Paladin", local, 40);
  paladin->transform()->SetPosition({0, 0, 0});
  auto screen = [cam](engine::Vector3 world) {
    engine::Vector3 s = cam->WorldToScreenPoint(world);
    return engine::Vector2{s.x, s.y};
  };
  engine::ScriptedInput::Move(screen({4, 4, 0}));
  Frames(2);
  engine::ScriptedInput::Move(screen({0.5f, 0.5f, 0}));
  Frames(2);
  EXPECT_TRUE(Shown(paladin->view._heroHoverGroup));
  EXPECT_TRUE(Shown(paladin->view._heroBorder));
  // The border frames the portrait from behind: the hero's face is drawn over it, not hidden.
  {
    const auto& commands = engine::RenderSystem::lastFrame().commands();
    auto drawnAt = [&](const std::string& owner) {
      for (size_t i = 0; i < commands.size(); ++i)
        if (commands[i].owner == owner) return static_cast<int>(i);
      return -1;
    };
    ASSERT_GE(drawnAt("HeroBorder"), 0) << "the hover border is not drawn";
    EXPECT_GT(drawnAt("HeroPortraitImage"), drawnAt("HeroBorder"));
  }
  engine::ScriptedInput::Move(screen({4, 4, 0}));
  Frames(2);
  EXPECT_FALSE(Shown(paladin->view._heroHoverGroup));
  EXPECT_FALSE(Shown(paladin->view._heroBorder));
}

}  // namespace
}  // namespace hero_rules_test
