// Floating combat text: what each floating item shows, how it moves and fades on the engine
// clock, words only in English, and the projectiles started from templates.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/hero_status.h"
#include "board/damage_effects.h"
#include "board/fx_shoot.h"
#include "board/hero_visual.h"
#include "engine/core/scene.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world/camera.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/settings/settings.h"
#include "foundation/types/combat_types.h"
#include "spells/game_fx_manager.h"
#include "support/app_fixture.h"

namespace {

constexpr float TEMPLATE_SIZE_DAMAGE = 48;

class DamageEffectsTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_damage_effects");
    RegisterDamageEffectsTemplates();
    gs = GlobalSettings::Instance();
    ASSERT_NE(gs, nullptr);
    gs->Font_Neutral = "Fonts/neutral.ttf";
    gs->Font_Elemental = "Fonts/elemental.ttf";
    gs->Font_Arcana = "Fonts/arcana.ttf";
    gs->Font_Nature = "Fonts/nature.ttf";
    gs->Font_Void = "Fonts/void.ttf";
    gs->Font_Light = "Fonts/light.ttf";
    gs->StatusIcon_Immune = "Icons/immune.png";
    Settings::SetLanguage(Localizer::Languages::English);

    engine::Templates::Register("TestShot", [] {
      engine::GameObject* go = engine::GameObject::Create("TestShot");
      go->AddComponent<FXShoot>()->TravelStyle = TravelStyleID::Custom;
      return go;
    });
    engine::Templates::Register("TestNoShot", [] { return engine::GameObject::Create("TestNoShot"); });
  }
  void TearDown() override { CloseApp(); }

  static std::vector<DamageEffects*> Items() { return engine::GameObject::FindObjectsOfType<DamageEffects>(true); }
  DamageEffects* OnlyItem() {
    auto items = Items();
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? nullptr : items.front();
  }
  void Steps(float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) app->Step(dt);
  }

  // The shared effect registry, its projectile templates registered as test shots by name
  // ("FX_Generic", "FX_Fly_Fireball", "FX_Summon_Attack").
  static GameFXManager* Registry(std::initializer_list<const char*> shots) {
    for (const char* name : shots)
      engine::Templates::Register(std::string(GameFXManager::ROOT) + "Ability FX/" + name, [] {
        engine::GameObject* go = engine::GameObject::Create("TestShot");
        go->AddComponent<FXShoot>()->TravelStyle = TravelStyleID::Custom;
        return go;
      });
    return engine::GameObject::Create("GameFX")->AddComponent<GameFXManager>();
  }

  GlobalSettings* gs = nullptr;
};

}  // namespace

// The number reads minus and the amount (a critical hit adds "!"), takes its school's font (other
// schools keep the template's), and grows by the amount, at most 100, before the size factor.
TEST_F(DamageEffectsTest, DamageNumberShowsTheAmountInTheSchoolFontGrownByTheAmount) {
  struct Case {
    int amount;
    ComboType school;
    float textSize;
    bool crit;
    std::string text;
    std::string font;
    float size;
  };
  const Case cases[] = {
      {250, ComboType::None, 1, false, "-250", "Fonts/neutral.ttf", TEMPLATE_SIZE_DAMAGE + 100},
      {12, ComboType::Elemental, 1, true, "-12!", "Fonts/elemental.ttf", TEMPLATE_SIZE_DAMAGE + 12},
      {30, ComboType::Void, 2, false, "-30", "Fonts/void.ttf", (TEMPLATE_SIZE_DAMAGE + 30) * 2},
      {5, ComboType::Shock, 1, false, "-5", "", TEMPLATE_SIZE_DAMAGE + 5},
      {-3, ComboType::Light, 1, false, "--3", "Fonts/light.ttf", TEMPLATE_SIZE_DAMAGE},
  };
  for (const Case& c : cases) {
    DamageEffects::CreateDamageEffect({1, 2, 0}, c.amount, c.school, c.textSize, c.crit, false);
    DamageEffects* item = OnlyItem();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->AmountText, nullptr);
    EXPECT_EQ(item->AmountText->text(), c.text);
    EXPECT_EQ(item->AmountText->font(), c.font) << c.text;
    EXPECT_FLOAT_EQ(item->AmountText->fontSize(), c.size) << c.text;
    EXPECT_FALSE(item->DamageImage2->gameObject()->activeSelf());
    const engine::Vector3 at = item->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.y, 2.2f);
    EXPECT_FLOAT_EQ(at.z, -0.3f);
    engine::DestroyImmediate(item->gameObject());
  }
}

TEST_F(DamageEffectsTest, HealAndArmourNumbersHaveTheirColourSizeAndRise) {
  DamageEffects::CreateHealthEffect({0, 1, 0}, 250, true, true, true, true);
  DamageEffects* heal = OnlyItem();
  EXPECT_EQ(heal->AmountText->text(), "+250");
  EXPECT_EQ(heal->AmountText->color(), engine::Color::green());
  EXPECT_FLOAT_EQ(heal->AmountText->fontSize(), TEMPLATE_SIZE_DAMAGE + 110);  // 250 limited to 100, x 1.1
  engine::Ref<engine::GameObject> healRef = heal->gameObject();
  // Two seconds later (the item is gone by then) it had risen 0.3 to 3.5 above the position.
  float top = 0;
  for (int i = 0; i < 38; ++i) {
    app->Step(0.05f);
    if (healRef) top = healRef->transform()->localPosition().y;
  }
  EXPECT_GE(top, 1.3f - 0.05f);
  EXPECT_LE(top, 4.5f);
  Steps(1.0f);

  DamageEffects::CreateArmorEffect({2, 0, 0}, 500, false, false, false, false);
  DamageEffects* armor = OnlyItem();
  EXPECT_EQ(armor->AmountText->text(), "-500");
  EXPECT_EQ(armor->AmountText->color(), engine::Color::white());
  EXPECT_EQ(armor->AmountText->font(), "Fonts/neutral.ttf");
  EXPECT_FLOAT_EQ(armor->AmountText->fontSize(), TEMPLATE_SIZE_DAMAGE + 200);  // 500 limited to 400, halved
  EXPECT_TRUE(armor->DamageImage2->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(armor->transform()->position().x, 1.5f);
  armor->ComboShowTime = 5;  // kept long enough to see the whole rise
  Steps(2.0f);
  EXPECT_NEAR(armor->transform()->localPosition().y, 2.0f, 1e-4f);
}

// Every item is fully visible for its show time, then loses ComboFadeSpeed every 0.03 s and is
// destroyed once invisible: about 0.5 s plus 34 steps with the defaults.
TEST_F(DamageEffectsTest, ItemsFadeAfterTheirShowTimeAndAreDestroyed) {
  DamageEffects::CreateDamageEffect({0, 0, 0}, 3, ComboType::None, 1, false, false);
  DamageEffects* item = OnlyItem();
  engine::Ref<engine::GameObject> ref = item->gameObject();
  engine::CanvasGroup* cg = item->cg;
  const float dt = 0.01f;
  float t = 0, fadeStartedAt = -1;
  while (ref && t < 3) {
    app->Step(dt);
    t += dt;
    if (ref && fadeStartedAt < 0 && cg->alpha() < 1) fadeStartedAt = t;
  }
  EXPECT_NEAR(fadeStartedAt, 0.5f, 0.02f);
  EXPECT_NEAR(t, 0.5f + 34 * 0.03f, 0.15f);

  // A fade that takes nothing off would keep the item for ever: it goes after its show time.
  DamageEffects::CreateDamageEffect({0, 0, 0}, 3, ComboType::None, 1, false, false);
  DamageEffects* still = OnlyItem();
  still->ComboFadeSpeed = 0;
  ref = still->gameObject();
  t = 0;
  while (ref && t < 3) {
    app->Step(dt);
    t += dt;
  }
  EXPECT_NEAR(t, 0.5f, 0.03f);
}

TEST_F(DamageEffectsTest, WordsShowOnlyInEnglishBehindTheirColourPrefix) {
  struct Case {
    int colorChange;
    std::string expected;
  };
  const Case cases[] = {
      {0, "<align=\"center\"><color=#FFD800FF>Counter!"},
      {1, "<align=\"center\"><color=#2B8500FF>Counter!"},
      {2, "<align=\"center\"><color=#F00000FF>Counter!"},
      {3, "<align=\"center\"><color=#FF00C3FF>Counter!"},
      {4, "<align=\"center\"><color=#FFC72DFF>Counter!"},
      {5, "<align=\"center\"><color=#FFFFFFFF>Counter!"},
      {6, ""},  // the template's own label
  };
  for (const Case& c : cases) {
    DamageEffects::CreateTextEffect({3, 1, 2}, "Counter!", 2, c.colorChange, 1);
    DamageEffects* item = OnlyItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->AmountText->text(), c.expected);
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 2);
    EXPECT_FLOAT_EQ(item->transform()->localScale().z, 1);
    EXPECT_FLOAT_EQ(item->transform()->position().z, 1);
    engine::DestroyImmediate(item->gameObject());
  }

  for (auto lang : {Localizer::Languages::French, Localizer::Languages::None}) {
    Settings::SetLanguage(lang);
    DamageEffects::CreateTextEffect({0, 0, 0}, "Counter!", 1, 0, 1);
    EXPECT_TRUE(Items().empty());
    // Numbers and icons still show.
    DamageEffects::CreateDamageEffect({0, 0, 0}, 4, ComboType::None, 1, false, false);
    DamageEffects::CreateStatusIconEffect({0, 0, 0}, StatusType::Immune, 1);
    EXPECT_EQ(Items().size(), 2u);
    for (DamageEffects* d : Items()) engine::DestroyImmediate(d->gameObject());
  }
}

// Words and icons drift to a point a little above the given one (x within 0.1, y 0.2 to 0.4 times
// the speed factor higher) and to depth 0, in 0.7 s.
TEST_F(DamageEffectsTest, StatusIconShowsItsIconAndDriftsUpAsAWordDoes) {
  DamageEffects::CreateStatusIconEffect({1, 1, 3}, StatusType::Immune, 2);
  DamageEffects* icon = OnlyItem();
  ASSERT_NE(icon->StatusImg, nullptr);
  EXPECT_EQ(icon->StatusImg->sprite(), "Icons/immune.png");
  EXPECT_FLOAT_EQ(icon->transform()->position().z, 2);
  Steps(0.75f);
  const engine::Vector3 at = icon->transform()->localPosition();
  EXPECT_GE(at.x, 0.9f - 1e-4f);
  EXPECT_LE(at.x, 1.1f + 1e-4f);
  EXPECT_GE(at.y, 1.4f - 1e-4f);
  EXPECT_LE(at.y, 1.8f + 1e-4f);
  EXPECT_NEAR(at.z, 0, 1e-4f);
}

TEST_F(DamageEffectsTest, RegistryTemplatesArePreferredOverThePlaceholders) {
  engine::Templates::Register("AuthoredDamage", [] {
    engine::GameObject* go = engine::GameObject::Create("AuthoredDamage");
    go->AddComponent<DamageEffects>();
    return go;
  });
  gs->DamageEffectTemplate = "AuthoredDamage";
  DamageEffects::CreateDamageEffect({0, 0, 0}, 4, ComboType::None, 1, false, false);
  EXPECT_EQ(OnlyItem()->gameObject()->name, "AuthoredDamage(Clone)");

  // A template without the component shows nothing and leaves nothing behind.
  engine::DestroyImmediate(OnlyItem()->gameObject());
  gs->DamageEffectTemplate = "TestNoShot";
  DamageEffects::CreateDamageEffect({0, 0, 0}, 4, ComboType::None, 1, false, false);
  app->Step(0.02f);
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(engine::GameObject::Find("TestNoShot(Clone)"), nullptr);
  EXPECT_GE(Logged(engine::LogType::Error, "TestNoShot has no DamageEffects"), 1);
}

TEST_F(DamageEffectsTest, FromTemplateAimsANewProjectileOrReportsATemplateWithoutOne) {
  engine::GameObject* source = engine::GameObject::Create("Source");
  source->transform()->SetPosition({2, 3, 1});
  engine::GameObject* destination = engine::GameObject::Create("Destination");
  FXShoot* fx = DamageEffects::FromTemplate("TestShot", source, destination);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->caster.get(), source);
  EXPECT_EQ(fx->target.get(), destination);
  EXPECT_NEAR(fx->transform()->position().z, 0.9f, 1e-5f);

  EXPECT_EQ(DamageEffects::FromTemplate("TestNoShot", source, destination), nullptr);
  EXPECT_EQ(Logged(engine::LogType::Error, "Prefab did not have an FXShoot component."), 1);
  app->Step(0.02f);
  EXPECT_EQ(engine::GameObject::Find("TestNoShot(Clone)"), nullptr);
}

TEST_F(DamageEffectsTest, CardProjectileUsesTheGenericTemplateElseTheFireball) {
  engine::GameObject* caster = engine::GameObject::Create("Caster");
  caster->transform()->SetPosition({0, 0, 0});
  engine::GameObject* target = engine::GameObject::Create("Target");
  auto card = std::make_shared<CardAsset>();

  DamageEffects::PlayCardFX(caster, target, card, 9, true, false, true);
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<FXShoot>().empty());  // no registry: nothing shot
  GameFXManager* registry = Registry({});
  DamageEffects::PlayCardFX(caster, target, card, 9, true, false, true);
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<FXShoot>().empty());  // no templates: nothing shot

  engine::DestroyImmediate(registry->gameObject());
  Registry({"FX_Fly_Fireball"});
  DamageEffects::PlayCardFX(caster, target, card, 9, true, false, true);
  auto shots = engine::GameObject::FindObjectsOfType<FXShoot>();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->ca, card);
  EXPECT_EQ(shots[0]->amount, 9);
  EXPECT_TRUE(shots[0]->dtDamage);
  EXPECT_FALSE(shots[0]->dtHeal);
  EXPECT_TRUE(shots[0]->dtArmor);
  EXPECT_NEAR(shots[0]->transform()->position().z, -0.1f, 1e-5f);
}

TEST_F(DamageEffectsTest, SummonProjectileTurnsOverForTheTopSideAndDoesNotExplode) {
  Registry({"FX_Summon_Attack"});
  engine::GameObject* top = engine::GameObject::Create("TopHero");
  top->tag = "TopSummon";
  engine::GameObject* bottom = engine::GameObject::Create("BottomHero");
  bottom->tag = "BottomSummon";

  DamageEffects::ShootFireball(top, bottom, StatusType::Immune);  // only Summon is taken
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<FXShoot>().empty());

  DamageEffects::ShootFireball(top, bottom, StatusType::Summon);
  DamageEffects::ShootFireball(bottom, top, StatusType::Summon);
  auto shots = engine::GameObject::FindObjectsOfType<FXShoot>();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NEAR(shots[0]->transform()->rotation().eulerAngles().z, 180, 1e-3f);
  EXPECT_NEAR(shots[1]->transform()->rotation().eulerAngles().z, 0, 1e-3f);
  for (FXShoot* s : shots) {
    EXPECT_FALSE(s->explode);
    EXPECT_EQ(s->st, StatusType::Summon);
  }
}

// The placeholder template draws its number over the board, fading with its canvas group.
TEST_F(DamageEffectsTest, PlaceholderNumberIsDrawnOverTheBoardAndFades) {
  engine::DisplayOptions d;
  d.width = 320;
  d.height = 180;
  d.backend = engine::DisplayBackend::Headless;
  ASSERT_TRUE(engine::Display::Open(d));
  struct CloseDisplay {
    ~CloseDisplay() { engine::Display::Close(); }
  } closeDisplay;
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform()->SetPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>()->orthographicSize = 5;

  DamageEffects::CreateDamageEffect({0, 0, 0}, 12, ComboType::None, 1, true, false);
  auto drawnNumber = []() -> const engine::DrawCommand* {
    for (const engine::DrawCommand& c : engine::RenderSystem::lastFrame().commands())
      if (c.kind == engine::DrawCommand::Kind::Text && c.text.text == "-12!") return &c;
    return nullptr;
  };
  app->Step(0.05f);
  const engine::DrawCommand* shown = drawnNumber();
  ASSERT_NE(shown, nullptr);
  EXPECT_FLOAT_EQ(shown->text.color.a, 1.0f);
  // The number sits near the middle of the screen, where the board's origin is.
  EXPECT_NEAR(shown->text.rect.center().x, 160, 40);
  Steps(0.8f);
  const engine::DrawCommand* fading = drawnNumber();
  ASSERT_NE(fading, nullptr);
  EXPECT_LT(fading->text.color.a, 1.0f);
}

// A faded placeholder item leaves its canvas part for the next item of its template: the next item
// is a new object (the faded one is destroyed as before) and looks as the template builds it, not
// as the last one left it. A kept part destroyed from outside is simply built anew.
TEST_F(DamageEffectsTest, TheNextItemReusesAFadedItemsPartsLookingAsBuilt) {
  auto fadeAway = [&](DamageEffects* item) {
    engine::Ref<engine::GameObject> ref = item->gameObject();
    for (int i = 0; ref && i < 300; ++i) app->Step(0.02f);
    EXPECT_FALSE(ref) << "the faded item itself is destroyed";
  };

  // An armour number leaves its label white in the neutral font, grown, with the badge shown.
  DamageEffects::CreateArmorEffect({2, 0, 0}, 40, false, false, false, false);
  DamageEffects* armor = OnlyItem();
  ASSERT_NE(armor, nullptr);
  engine::Ref<engine::GameObject> label = armor->AmountText->gameObject();
  fadeAway(armor);
  ASSERT_TRUE(label) << "the canvas part is kept";
  EXPECT_TRUE(Items().empty()) << "a kept part is no floating item";

  // A damage number of a school without a font of its own takes it, as a fresh one.
  DamageEffects::CreateDamageEffect({1, 2, 0}, 5, ComboType::Shock, 1, false, false);
  DamageEffects* number = OnlyItem();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->AmountText->gameObject(), label.get()) << "the kept part is used";
  EXPECT_EQ(number->gameObject()->name, std::string(DamageEffects::DAMAGE_TEMPLATE) + "(Clone)");
  EXPECT_EQ(number->AmountText->text(), "-5");
  EXPECT_EQ(number->AmountText->font(), "");
  EXPECT_FLOAT_EQ(number->AmountText->fontSize(), TEMPLATE_SIZE_DAMAGE + 5);
  EXPECT_EQ(number->AmountText->color(), (engine::Color{1, 0.2f, 0.2f, 1}));
  EXPECT_FALSE(number->DamageImage2->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(number->cg->alpha(), 1.0f);
  EXPECT_TRUE(number->AmountText->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(number->transform()->position().y, 2.2f);

  // Heal numbers keep their own parts: a heal after the damage number is built, not given the
  // damage number's part.
  fadeAway(number);
  DamageEffects::CreateHealthEffect({0, 0, 0}, 3, false, false, false, false);
  DamageEffects* heal = OnlyItem();
  ASSERT_NE(heal, nullptr);
  EXPECT_NE(heal->AmountText->gameObject(), label.get());
  EXPECT_EQ(heal->DamageImage2, nullptr);
  engine::DestroyImmediate(heal->gameObject());

  // The kept damage part's label destroyed from outside: the broken part goes, and the next
  // number is built from the template.
  ASSERT_TRUE(label);
  engine::Ref<engine::GameObject> part = label->transform()->parent()->gameObject();
  engine::DestroyImmediate(label.get());
  DamageEffects::CreateDamageEffect({0, 0, 0}, 7, ComboType::None, 1, false, false);
  DamageEffects* rebuilt = OnlyItem();
  ASSERT_NE(rebuilt, nullptr);
  ASSERT_NE(rebuilt->AmountText, nullptr);
  EXPECT_EQ(rebuilt->AmountText->text(), "-7");
  EXPECT_FALSE(rebuilt->DamageImage2->gameObject()->activeSelf());
  app->Step(0.02f);
  EXPECT_FALSE(part);
}

// Numbers prepared ahead of a battle: the damage and heal placeholders get parts kept ready (the
// items built for them are gone at once), the first numbers use them and look as the template
// builds them, and preparing again only tops the parts up to what is kept. A number of a content
// template gets nothing prepared.
TEST_F(DamageEffectsTest, PreparedNumbersAreReadyForTheFirstHits) {
  // How many parts of the template are kept now; taking them uses them up.
  auto takeKept = [](const char* templ) {
    int n = 0;
    while (DamageEffects* item = ReuseFloatingItemParts(templ)) {
      ++n;
      engine::DestroyImmediate(item->gameObject());
    }
    return n;
  };
  DamageEffects::PrepareNumbers();
  EXPECT_TRUE(Items().empty()) << "the items built to fill the parts are gone";

  DamageEffects::CreateDamageEffect({0, 0, 0}, 6, ComboType::None, 1, false, false);
  DamageEffects* number = OnlyItem();
  ASSERT_NE(number, nullptr);
  ASSERT_NE(number->AmountText, nullptr);
  EXPECT_EQ(number->AmountText->text(), "-6");
  EXPECT_FLOAT_EQ(number->AmountText->fontSize(), TEMPLATE_SIZE_DAMAGE + 6);
  EXPECT_FALSE(number->DamageImage2->gameObject()->activeSelf());
  EXPECT_TRUE(number->AmountText->gameObject()->activeInHierarchy());
  engine::DestroyImmediate(number->gameObject());

  const int damageKept = takeKept(DamageEffects::DAMAGE_TEMPLATE);
  const int healKept = takeKept(DamageEffects::HEALTH_TEMPLATE);
  EXPECT_GT(damageKept, 1) << "a burst of hits finds parts for each of its numbers";
  EXPECT_EQ(healKept, damageKept + 1) << "one damage part went to the number shown";
  EXPECT_EQ(takeKept(DamageEffects::GENERIC_TEMPLATE), 0);

  DamageEffects::PrepareNumbers();
  DamageEffects::PrepareNumbers();
  EXPECT_EQ(takeKept(DamageEffects::DAMAGE_TEMPLATE), healKept);
  EXPECT_EQ(takeKept(DamageEffects::HEALTH_TEMPLATE), healKept);

  engine::Templates::Register("AuthoredDamage", [] {
    engine::GameObject* go = engine::GameObject::Create("AuthoredDamage");
    go->AddComponent<DamageEffects>();
    return go;
  });
  gs->DamageEffectTemplate = "AuthoredDamage";
  DamageEffects::PrepareNumbers();
  EXPECT_EQ(takeKept(DamageEffects::DAMAGE_TEMPLATE), 0);
  EXPECT_EQ(takeKept("AuthoredDamage"), 0);
  EXPECT_EQ(takeKept(DamageEffects::HEALTH_TEMPLATE), healKept);
  EXPECT_EQ(Logged(engine::LogType::Warning, "no canvas part"), 0);
}
