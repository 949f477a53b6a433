// The damage forecast on a small built board: three knights (the local side) against three
// ghouls (the enemy side), every board slot with its PreviewDamage, the updater computing them in
// its order. A stand-in damage effect (named as the plain damage class) computes its amount with
// the battle's damage formula and, when fired, queues the real damage command, so a forecast can
// be set against the damage that then lands.

#include <gtest/gtest.h>

#include <optional>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/battle_scene.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_combos.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "board/preview_damage_updater.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace {

constexpr float kDt = 0.05f;

// A plain damage effect: its first amount through the damage formula, dealt as a direct hit of
// the card's school.
class StandInDamage : public AbilityEffects {
 public:
  void Load(const std::string& name, int amount1, int amount2, int amount3, ::CardLogic* card, ::AffectedTargets at,
            ::ComboType combo, bool selfCast) override {
    AbilityEffects::Load(name, amount1, amount2, amount3, card, at, combo, selfCast);
    _amount = amount1;
  }
  int EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview) override {
    return Calculate::Damage(DamageSource::Direct, card->CardAsset->comboType, _amount, caster, target, card, false,
                             preview, true);
  }
  void ActivateEffect(int, int, int, ICharacter* target, ICharacter* caster, bool, ::CardLogic* card, ::AffectedTargets,
                      ::ComboType, bool) override {
    int d = EffectTotal(target, caster, card, false);
    std::make_shared<DealDamageCommand>(DamageSource::Direct, card->CardAsset->comboType, IdOf(target), IdOf(caster), d,
                                        false, card, false, false, false)
        ->AddToQueue();
  }

 private:
  int _amount = 0;
};

// An effect that deals nothing the forecast knows of.
class NotDamage : public AbilityEffects {};

template <EffectID I>
struct Stacks : BaseStatusEffect {
  EffectID Effect() const override { return I; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

class PreviewDamageTest : public test_support::LoggedAppTest {
 protected:
  // The application's options; a fixture for a run that draws no picture changes them.
  virtual engine::ApplicationOptions Options() const { return {}; }

  void SetUp() override {
    OpenLoggedApp("shardlane_preview", Options());
    AbilityEffectsRegistry::Register<StandInDamage>("DealDamageToTarget");
    AbilityEffectsRegistry::Register<StandInDamage>("ComboFinisherDamage");
    AbilityEffectsRegistry::Register<NotDamage>("ApplyPoison");
    AbilityEffectsRegistry::Register<NotDamage>("AbilityBreakShield");
    scene = test_support::BuildKnightsAgainstGhouls();
    // Each hero's damage preview on its health bar: the number and the group that shows it.
    for (auto* side : {&scene.local, &scene.enemy})
      for (HeroVisual* h : side->hero) {
        engine::Transform* at = h->engine::Component::gameObject()->transform();
        h->view.DamagePreviewGroup = engine::GameObject::Create("DamagePreviewGroup", at);
        h->view.DamageLbl = engine::GameObject::Create("DamageLbl", h->view.DamagePreviewGroup->transform())
                                ->AddComponent<engine::Text>();
      }
    app->Step(kDt);
    scene.manager->InBattle = true;
    updater = scene.manager->gameObject()->AddComponent<PreviewDamageUpdater>();
    app->Step(kDt);
    updater->BuildSlotOrder();
    for (auto* side : {&scene.local, &scene.enemy})
      for (HeroVisual* h : side->hero) h->SetArmor(0);
  }

  void TearDown() override {
    Command::Clear();
    if (scene.root) engine::DestroyImmediate(scene.root);
    BaseStatusEffect::Clear();
    CardLogic::Clear();
    CloseApp();
  }

  std::shared_ptr<CardLogic> Card(HeroVisual* caster, int amount, ComboType school = ComboType::Nature,
                                  const std::string& effect = "DealDamageToTarget") {
    auto c = std::make_shared<CardAsset>();
    c->name = "Strike" + std::to_string(++cards);
    c->comboType = school;
    c->AbilityScriptName = effect;
    c->specialAbilityAmount = amount;
    c->TargetBoardSlots = 1024;
    return CardLogic::Create(c, caster->Owner(), caster);
  }

  PreviewDamage* PreviewOf(HeroVisual* h) const { return h->boardSlot()->PreviewDamage; }
  PreviewDamage* SlotPreview(BattleSide& side, int position) {
    return side.slots[static_cast<size_t>(position)]->PreviewDamage;
  }

  Minion* Summon(BattleSide& side, int lane, int attack, int health, bool block = false) {
    auto card = std::make_shared<CardAsset>();
    card->name = "Pup" + std::to_string(lane);
    card->IsMinion = true;
    card->Attack = attack;
    card->MaxHealth = health;
    card->Block = block;
    card->comboType = ComboType::Nature;
    BoardSlot* slot = side.slots[static_cast<size_t>(3 + lane)];
    engine::GameObject* go = engine::GameObject::Create(card->name, slot->gameObject()->transform());
    go->AddComponent<HeroCombos>();
    go->AddComponent<IDHolder>();
    auto* m = go->AddComponent<Minion>();
    m->SetOwner(side.player);
    const int base = side.player->ID() * 200000 + 700 + 10 * lane;
    m->SetID(base);
    m->SummonCard = card;
    m->HeroOwner = side.hero[static_cast<size_t>(lane)];
    slot->SetItem(go);
    auto logic = CardLogic::Create(card, side.player, m->HeroOwner, base + 1);
    m->Load(logic.get());
    return m;
  }

  template <EffectID I>
  void AddStacks(ICharacter* c, int amount) {
    BaseStatusEffect::Add<Stacks<I>>(IdOf(c), IdOf(c), 3, amount, 0, false);
    app->Step(kDt);
  }

  void Cycle() { updater->RunCycle(); }

  // The run's items as the forecast reads them: one damage potion, a firebomb (Elemental) whose
  // amount the run reads from the item itself, as the run's item catalogue would.
  struct ItemsOfTheRun : NullBattleRunHooks {
    GauntletItem* potion = nullptr;
    std::optional<RunItem> ItemOf(GauntletItem* item) const override {
      if (item != potion) return std::nullopt;
      RunItem firebomb;
      firebomb.isDamage = true;
      firebomb.amount = *reinterpret_cast<const int*>(item);
      firebomb.combo = ComboType::Elemental;
      firebomb.name = "Firebomb";
      return firebomb;
    }
  };

  // The forecast the hero's health bar shows; "" while its damage preview is hidden.
  static std::string Shown(HeroVisual* h) {
    return h->view.DamagePreviewGroup->activeSelf() ? h->view.DamageLbl->text() : std::string();
  }

  BattleScene scene;
  PreviewDamageUpdater* updater = nullptr;
  int cards = 0;
  HeroVisual* knight(int lane) { return scene.local.hero[static_cast<size_t>(lane)]; }
  HeroVisual* ghoul(int lane) { return scene.enemy.hero[static_cast<size_t>(lane)]; }
};

// The forecast of a cast equals the damage that lands when the same caster's same card hits the
// same target: through the caster's power, the target's school resistance and its shield.
TEST_F(PreviewDamageTest, TheForecastMatchesTheDamageThatLands) {
  struct Case {
    int amount;
    int powerFlat;
    float resist;
    int shield;
  };
  const Case cases[] = {{10, 0, 0.0f, 0}, {12, 3, 0.0f, 4}, {9, 0, 0.25f, 0}, {14, 2, 0.5f, 5}, {5, 0, 0.0f, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount * 1000 + c.powerFlat * 100 + c.shield);
    HeroVisual* caster = knight(1);
    HeroVisual* target = ghoul(1);
    target->SetShield(c.shield);
    target->SetHealth(target->MaxHealth());
    target->Effects()->BaseResistNature = c.resist;
    caster->Effects()->SetPowerFlat(c.powerFlat);
    auto card = Card(caster, c.amount);

    PreviewDamage::AddAll(caster, target, card.get());
    ASSERT_EQ(PreviewOf(target)->TotalDamageSources(), 1);
    Cycle();
    const int forecast = PreviewOf(target)->PredictedDamage();
    EXPECT_EQ(Shown(target), std::to_string(forecast)) << "the forecast reaches the target's health bar";

    const int before = target->Health();
    card->ActivateEffect1(caster, target, false);
    for (int i = 0; i < 3; ++i) app->Step(kDt);
    EXPECT_EQ(before - target->Health(), forecast);
    // The landing hit takes the cast off the target's forecast.
    EXPECT_EQ(PreviewOf(target)->TotalDamageSources(), 0);
  }
}

// The shield absorbs line by line until it is spent: 10 against hits of 6, 6 and 6 absorbs 6,
// then 4, then nothing. A break-shield effect anywhere on the card removes it for every later line.
TEST_F(PreviewDamageTest, TheShieldIsSpentLineByLineAndABreakerRemovesIt) {
  ghoul(0)->SetShield(10);
  for (int lane = 0; lane < 3; ++lane) {
    auto card = Card(knight(lane), 6, ComboType::None);
    PreviewDamage::Add(knight(lane), scene.enemy.slots[0], card.get());
  }
  Cycle();
  auto log = PreviewOf(ghoul(0))->Log();
  ASSERT_EQ(PreviewOf(ghoul(0))->LogEntries(), 3);
  EXPECT_EQ(log[0].Armor, 6);
  EXPECT_EQ(log[1].Armor, 4);
  EXPECT_EQ(log[2].Armor, 0);
  EXPECT_EQ(PreviewOf(ghoul(0))->PredictedDamage(), 8);

  PreviewOf(ghoul(0))->Clear();
  auto breaker = Card(knight(0), 6, ComboType::None);
  breaker->CardAsset->AbilityScriptName_Second = "AbilityBreakShield";
  breaker->RefreshCardEffects(breaker->CardAsset);
  PreviewDamage::Add(knight(0), scene.enemy.slots[0], breaker.get());
  auto plain = Card(knight(1), 6, ComboType::None);
  PreviewDamage::Add(knight(1), scene.enemy.slots[0], plain.get());
  Cycle();
  log = PreviewOf(ghoul(0))->Log();
  EXPECT_EQ(log[0].Armor, 0);
  EXPECT_EQ(log[1].Armor, 0);
  EXPECT_EQ(PreviewOf(ghoul(0))->PredictedDamage(), 12);
}

// Resistance: the school's share, half again with Toughness (pierce or not), and Resilience
// stacks that resist a whole hit they cover and otherwise add on top, which may resist more than
// the hit.
TEST_F(PreviewDamageTest, ResistanceToughnessResilienceAndPierce) {
  struct Case {
    const char* name;
    float resist;
    int toughness;
    int resilience;
    bool pierce;
    int resisted;  // of a 10 Nature hit
  };
  const Case cases[] = {
      {"school", 0.3f, 0, 0, false, 3},
      {"toughness", 0.0f, 1, 0, false, 5},
      {"both", 0.3f, 2, 0, false, 8},
      {"resilience covers", 0.3f, 0, 10, false, 10},
      {"resilience adds", 0.5f, 1, 4, false, 14},
      {"pierce skips school", 0.5f, 1, 0, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BaseStatusEffect::RemoveAllFromObject(ghoul(2)->ID());
    app->Step(kDt);
    ghoul(2)->Effects()->BaseResistNature = c.resist;
    if (c.toughness) AddStacks<EffectID::Toughness>(ghoul(2), c.toughness);
    if (c.resilience) AddStacks<EffectID::Resilience>(ghoul(2), c.resilience);
    auto card = Card(knight(2), 10);
    card->CardAsset->cardPierceType = c.pierce ? PierceType::PierceShield : PierceType::None;
    PreviewOf(ghoul(2))->Clear();
    PreviewDamage::Add(knight(2), ghoul(2)->boardSlot(), card.get());
    Cycle();
    auto log = PreviewOf(ghoul(2))->Log();
    ASSERT_GE(PreviewOf(ghoul(2))->LogEntries(), 1);
    EXPECT_EQ(log[0].Damage, 10);
    EXPECT_EQ(log[0].Resistance, c.resisted);
  }
}

// Two Immune stacks block the first two blockable hits of the cycle (minion passes before card
// passes) and never a damage-over-time line.
TEST_F(PreviewDamageTest, ImmuneStacksBlockTheFirstBlockableHits) {
  AddStacks<EffectID::Immune>(knight(0), 2);
  AddStacks<EffectID::Poison>(knight(0), 3);
  Minion* pup = Summon(scene.enemy, 0, 4, 10);
  (void)pup;
  auto a = Card(ghoul(0), 5);
  auto b = Card(ghoul(1), 7);
  PreviewDamage::Add(ghoul(0), knight(0)->boardSlot(), a.get());
  PreviewDamage::Add(ghoul(1), knight(0)->boardSlot(), b.get());
  app->Step(kDt);
  Cycle();
  auto* p = PreviewOf(knight(0));
  auto log = p->Log();
  ASSERT_EQ(p->LogEntries(), 4);
  // The minion's attack and the first card are blocked; the poison is not.
  EXPECT_EQ(log[0].Damage, 0);
  EXPECT_EQ(log[1].Type, PreviewDamage::DamageLog::TypeID::DoT);
  EXPECT_EQ(log[1].Damage, 3);
  EXPECT_EQ(log[2].Damage, 0);
  EXPECT_EQ(log[3].Damage, 7);
  EXPECT_EQ(p->PredictedDamage(), 10);
}

// Damage over time is forecast kind by kind (burn, poison, hex) whatever order the statuses came
// in, each slot only its own; a line the forecast no longer has reads as unused.
TEST_F(PreviewDamageTest, DamageOverTimeComesKindByKindAndALineDroppedReadsUnused) {
  AddStacks<EffectID::Hex>(knight(0), 4);
  AddStacks<EffectID::Poison>(knight(0), 3);
  AddStacks<EffectID::Burn>(knight(0), 2);
  AddStacks<EffectID::Burn>(knight(1), 5);
  auto hit = Card(ghoul(0), 6, ComboType::None);
  PreviewDamage::Add(ghoul(0), knight(0)->boardSlot(), hit.get());
  Cycle();
  auto* p = PreviewOf(knight(0));
  ASSERT_EQ(p->LogEntries(), 4);
  auto log = p->Log();
  const int overTime[] = {2, 3, 4};
  for (size_t i = 0; i < std::size(overTime); ++i) {
    EXPECT_EQ(log[i].Type, PreviewDamage::DamageLog::TypeID::DoT) << i;
    EXPECT_EQ(log[i].Damage, overTime[i]) << i;
  }
  EXPECT_EQ(log[3].Damage, 6);
  ASSERT_EQ(PreviewOf(knight(1))->LogEntries(), 1);
  EXPECT_EQ(PreviewOf(knight(1))->Log()[0].Damage, 5);

  PreviewDamage::Remove(ghoul(0), knight(0)->boardSlot(), hit.get());
  Cycle();
  EXPECT_EQ(p->LogEntries(), 3);
  log = p->Log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_TRUE(log[2].Used);
  EXPECT_FALSE(log[3].Used) << "the cast's line is gone with the cast";
}

// A minion in front of a hero takes a card's damage first, up to its health and shield; the rest
// goes to the hero, and the minion's bar is told its part. The enemy minion's own attack on the
// hero is forecast only while the hero's summon slot of that lane is empty.
TEST_F(PreviewDamageTest, TheFrontMinionProtectsAndEnemyMinionsAttackOnlyOpenLanes) {
  Minion* guard = Summon(scene.enemy, 1, 2, 6);
  guard->SetShield(2);
  // The guard's summon view with its lethal warning.
  auto* guardView = guard->gameObject()->AddComponent<OneSummonManager>();
  guardView->HPSkullImage =
      engine::GameObject::Create("Skull", guard->gameObject()->transform())->AddComponent<engine::Image>();
  guardView->HPSkullImage->SetEnabled(false);
  auto card = Card(knight(1), 11, ComboType::None);
  PreviewDamage::Add(knight(1), ghoul(1)->boardSlot(), card.get());
  Cycle();
  auto log = PreviewOf(ghoul(1))->Log();
  EXPECT_EQ(log[0].MinionProtection, 8);
  EXPECT_EQ(PreviewOf(ghoul(1))->PredictedDamage(), 3);
  EXPECT_EQ(PreviewOf(ghoul(1))->PredictedMinionDamage(), 8);
  EXPECT_TRUE(guardView->HPSkullImage->enabled()) << "the guard's view is told it takes all it has";

  // The enemy minion's attack on the knight of that lane: forecast while the knight's summon slot
  // is empty, not once a minion of its own stands there.
  Cycle();
  EXPECT_EQ(PreviewOf(knight(1))->PredictedDamage(), 2);
  Summon(scene.local, 1, 1, 5);
  Cycle();
  EXPECT_EQ(PreviewOf(knight(1))->PredictedDamage(), 0);
  // After the enemy's minion attack phase the attack is no longer forecast.
  EventTurnMinionAttack::Trigger(nullptr, EventTurnMinionAttack(scene.enemy.player));
  Cycle();
  EXPECT_EQ(SlotPreview(scene.local, 4)->PredictedDamage(), 0);
  EXPECT_FALSE(SlotPreview(scene.local, 4)->ShowMinionDamage());
}

// Hits and passes: a card of no hits still makes one pass; extra hits add passes; an effect that
// is not damage adds no line. A registered caster is counted once per slot.
TEST_F(PreviewDamageTest, PassesAndRegistration) {
  auto one = Card(knight(0), 4, ComboType::None);
  one->CardAsset->AbilityScriptName_Second = "ApplyPoison";
  one->RefreshCardEffects(one->CardAsset);
  PreviewDamage::Add(knight(0), ghoul(0)->boardSlot(), one.get());
  PreviewDamage::Add(knight(0), ghoul(0)->boardSlot(), Card(knight(0), 9).get());
  EXPECT_EQ(PreviewOf(ghoul(0))->TotalDamageSources(), 1);
  auto multi = Card(knight(1), 3, ComboType::None);
  multi->CardAsset->TotalHits = 2;
  multi->HitBonusAmount = 1;
  PreviewDamage::Add(knight(1), ghoul(0)->boardSlot(), multi.get());
  auto finisher = Card(knight(2), 2, ComboType::None, "ComboFinisherDamage");
  PreviewDamage::Add(knight(2), ghoul(0)->boardSlot(), finisher.get());
  Cycle();
  EXPECT_EQ(PreviewOf(ghoul(0))->LogEntries(), 1 + 3 + 1);
  EXPECT_EQ(PreviewOf(ghoul(0))->PredictedDamage(), 4 + 9 + 2);

  PreviewDamage::Remove(knight(1), ghoul(0)->boardSlot(), multi.get());
  EXPECT_EQ(PreviewOf(ghoul(0))->TotalDamageSources(), 2);
  PreviewDamage::Remove(knight(0), ghoul(0)->boardSlot(), Card(knight(0), 0, ComboType::None, "ApplyPoison").get());
  EXPECT_EQ(PreviewOf(ghoul(0))->TotalDamageSources(), 2);
}

// A card's area is worked out only when it deals damage, but a kind of area the forecast does not
// know is reported either way, once a call.
TEST_F(PreviewDamageTest, AnUnknownKindOfAreaIsReportedWhetherTheCardDealsDamageOrNot) {
  struct Case {
    const char* effect;
    AffectedTargets kind;
    int reports;
  };
  const Case cases[] = {
      {"DealDamageToTarget", static_cast<AffectedTargets>(42), 1},
      {"ApplyPoison", static_cast<AffectedTargets>(42), 1},
      {"ApplyPoison", AffectedTargets::AOE, 0},
      {"DealDamageToTarget", AffectedTargets::AOE, 0},
  };
  int before = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.effect) + " " + std::to_string(static_cast<int>(c.kind)));
    auto card = Card(knight(0), 3, ComboType::None, c.effect);
    card->CardAsset->affectedTargets = c.kind;
    PreviewDamage::RemoveAll(knight(0), ghoul(0), card.get());
    const int now = Logged(engine::LogType::Error, "Unsupported affectedTargets!");
    EXPECT_EQ(now - before, c.reports);
    before = now;
  }
}

// A cast stays in the forecast for many frames; a caster that goes meanwhile takes its cast out
// of every forecast it was in, said once, and the forecast reads nothing of it.
TEST_F(PreviewDamageTest, ACasterThatGoesLeavesTheForecastOnce) {
  auto card = Card(knight(0), 6, ComboType::None);
  PreviewDamage::AddAll(knight(0), ghoul(0), card.get());
  Cycle();
  ASSERT_EQ(PreviewOf(ghoul(0))->PredictedDamage(), 6);

  engine::Destroy(knight(0)->engine::Component::gameObject());
  app->Step(kDt);
  Cycle();
  Cycle();
  EXPECT_EQ(PreviewOf(ghoul(0))->TotalDamageSources(), 0);
  EXPECT_EQ(PreviewOf(ghoul(0))->PredictedDamage(), 0);
  EXPECT_EQ(Logged(engine::LogType::Warning, "is gone; its forecast is dropped"), 1);
}

// A hit on a shocked character shocks its whole row (Light); a hit on a thorned character sends
// its backlash (Nature, through resistance and shield) back to the attacker's slot. A damage
// potion of the run over a slot is a direct hit from the local side's second hero.
TEST_F(PreviewDamageTest, ShockBacklashAndPotion) {
  // The status registry's shock (3) on the middle ghoul, thorns on the first, whose sheet counts 4.
  AddStacks<EffectID::Shock>(ghoul(1), 3);
  AddStacks<EffectID::Thorns>(ghoul(0), 1);
  ghoul(0)->Effects()->SetThornStacks(4);
  // The run owns its item; the forecast only looks at it.
  std::shared_ptr<int> firebombOf8(new int(8));  // its own allocation: freed with its last owner
  std::shared_ptr<GauntletItem> potion(firebombOf8, reinterpret_cast<GauntletItem*>(firebombOf8.get()));
  auto run = std::make_shared<ItemsOfTheRun>();
  run->potion = potion.get();
  BattleRunHooks::Install(run);
  knight(0)->SetShield(1);
  knight(0)->Effects()->BaseResistNature = 0.25f;

  PreviewDamage::Add(knight(0), ghoul(0)->boardSlot(), Card(knight(0), 5, ComboType::None).get());
  PreviewDamage::Add(knight(1), ghoul(1)->boardSlot(), Card(knight(1), 5, ComboType::None).get());
  PreviewDamage::AddPotion(potion, ghoul(2));
  Cycle();

  // Backlash 4 on the attacker: 1 resisted, 1 absorbed by its shield.
  auto knightLog = PreviewOf(knight(0))->Log();
  ASSERT_EQ(PreviewOf(knight(0))->LogEntries(), 1);
  EXPECT_EQ(knightLog[0].Type, PreviewDamage::DamageLog::TypeID::Backlash);
  EXPECT_EQ(knightLog[0].Resistance, 1);
  EXPECT_EQ(knightLog[0].Armor, 1);
  EXPECT_EQ(PreviewOf(knight(0))->PredictedDamage(), 2);
  // The shock reaches the shocked ghoul's whole row, the shocked one included.
  EXPECT_EQ(PreviewOf(ghoul(0))->PredictedDamage(), 5 + 3);
  EXPECT_EQ(PreviewOf(ghoul(1))->PredictedDamage(), 5 + 3);
  EXPECT_EQ(PreviewOf(ghoul(2))->PredictedDamage(), 8 + 3);
  EXPECT_EQ(PreviewOf(ghoul(2))->Log()[0].Name, "Firebomb");

  PreviewDamage::RemovePotion();
  EXPECT_EQ(PreviewOf(ghoul(2))->Potion(), nullptr);

  // An item the run uses up while it is forecast leaves the forecast, said once, and nothing of
  // it is read after it is gone.
  PreviewDamage::AddPotion(potion, ghoul(2));
  Cycle();
  ASSERT_EQ(PreviewOf(ghoul(2))->PredictedDamage(), 8 + 3);
  potion.reset();
  firebombOf8.reset();
  Cycle();
  Cycle();
  EXPECT_EQ(PreviewOf(ghoul(2))->PredictedDamage(), 3);
  EXPECT_EQ(Logged(engine::LogType::Warning, "item forecast on"), 1);
}

// A local cast that kills an enemy hero turns that hero's pending hit on the local side into a
// zero line within the same cycle, because the enemy slots are computed first.
TEST_F(PreviewDamageTest, ACasterForecastToDieShowsItsHitsAsKilled) {
  ghoul(0)->SetHealth(5);
  auto kill = Card(knight(0), 9, ComboType::None);
  PreviewDamage::Add(knight(0), ghoul(0)->boardSlot(), kill.get());
  auto doomed = Card(ghoul(0), 6, ComboType::None);
  PreviewDamage::Add(ghoul(0), knight(0)->boardSlot(), doomed.get());
  Cycle();
  EXPECT_TRUE(PreviewOf(ghoul(0))->OwnerIsDead());
  auto log = PreviewOf(knight(0))->Log();
  ASSERT_EQ(PreviewOf(knight(0))->LogEntries(), 1);
  EXPECT_EQ(log[0].Damage, 0);
  EXPECT_NE(log[0].Description.find("</color>)"), std::string::npos);
  EXPECT_EQ(PreviewOf(knight(0))->PredictedDamage(), 0);
}

// What a hero's health bar shows of a pending hit by the hero's state: a standing hero the
// forecast, its health and, for a lethal hit, the skull; a knocked-out one neither forecast nor
// skull, and its health as it stands (exposed) or KO (dead). Each cycle finds the display as the
// one before left it.
TEST_F(PreviewDamageTest, TheHealthBarShowsTheForecastByTheHeroesState) {
  struct Case {
    HeroState state;
    bool forecastShown;
    std::string health;
    bool skull;
  };
  const Case cases[] = {{HeroState::Alive, true, "5", true},
                        {HeroState::Exposed, false, "5", false},
                        {HeroState::Dead, false, Localizer::Get("KO"), false}};
  HeroVisual* target = ghoul(1);
  engine::Transform* at = target->engine::Component::gameObject()->transform();
  target->view.HealthText = engine::GameObject::Create("HealthText", at)->AddComponent<engine::Text>();
  target->view.HPSkullImage = engine::GameObject::Create("Skull", at);
  auto hit = Card(knight(1), 6, ComboType::None);
  PreviewDamage::Add(knight(1), target->boardSlot(), hit.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    target->SetHealth(5);
    target->SetState(c.state);
    for (int i = 0; i < 2; ++i) {
      Cycle();
      EXPECT_EQ(target->view.DamagePreviewGroup->activeSelf(), c.forecastShown);
      EXPECT_EQ(target->view.DamageLbl->text(), "6");
      EXPECT_EQ(target->view.HealthText->text(), c.health);
      EXPECT_EQ(target->view.HPSkullImage->activeSelf(), c.skull);
    }
  }
}

// Each cycle reads a hero's health and maximum as they stand then: the bar follows a maximum
// raised between two cycles, and a caster whose health falls between them is forecast to die at
// the next one, its pending hit then shown as killed.
TEST_F(PreviewDamageTest, EachCycleReadsTheHeroesHealthAnew) {
  HeroVisual* target = ghoul(0);
  engine::Transform* at = target->engine::Component::gameObject()->transform();
  target->view.HealthBarImage = engine::GameObject::Create("HealthBar", at)->AddComponent<engine::Image>();
  target->view.HPSkullImage = engine::GameObject::Create("Skull", at);
  const int max = target->MaxHealth();
  target->SetHealth(max);
  auto hit = Card(knight(0), 6, ComboType::None);
  PreviewDamage::Add(knight(0), target->boardSlot(), hit.get());
  auto back = Card(target, 4, ComboType::None);
  PreviewDamage::Add(target, knight(0)->boardSlot(), back.get());

  Cycle();
  EXPECT_FLOAT_EQ(target->view.HealthBarImage->fillAmount(), static_cast<float>(max - 6) / static_cast<float>(max));
  EXPECT_FALSE(target->view.HPSkullImage->activeSelf());
  ASSERT_EQ(PreviewOf(knight(0))->LogEntries(), 1);
  EXPECT_EQ(PreviewOf(knight(0))->Log()[0].Damage, 4);

  target->Effects()->HealthFlat += 10;
  Cycle();
  EXPECT_FLOAT_EQ(target->view.HealthBarImage->fillAmount(),
                  static_cast<float>(max - 6) / static_cast<float>(max + 10));

  target->SetHealth(5);
  Cycle();
  EXPECT_TRUE(target->view.HPSkullImage->activeSelf());
  EXPECT_TRUE(PreviewOf(target)->OwnerIsDead());
  ASSERT_EQ(PreviewOf(knight(0))->LogEntries(), 1);
  EXPECT_EQ(PreviewOf(knight(0))->Log()[0].Damage, 0) << "the caster's hit shows as killed";
  EXPECT_EQ(PreviewOf(knight(0))->PredictedDamage(), 0);
}

// A cycle reads each slot's occupant once for all its steps; after the cycle the slot is asked
// again, so a minion that goes and the one that takes its place are read as they are.
TEST_F(PreviewDamageTest, AfterACycleTheSlotsPresentOccupantIsRead) {
  Minion* first = Summon(scene.enemy, 0, 1, 6);
  BoardSlot* front = scene.enemy.slots[3];
  auto card = Card(knight(0), 4, ComboType::None);
  PreviewDamage::Add(knight(0), front, card.get());
  Cycle();
  ASSERT_EQ(front->PreviewDamage->PredictedDamage(), 4);
  EXPECT_FALSE(front->PreviewDamage->OwnerIsDead());
  engine::DestroyImmediate(first->gameObject());
  Summon(scene.enemy, 0, 1, 3);
  EXPECT_TRUE(front->PreviewDamage->OwnerIsDead()) << "the forecast 4 against the new minion's 3 health";
}

// The updater: slots enemy first in board order, then the local slots lane by lane; nothing
// before its first second; outside a battle the pushed forecast is zero; a new match clears every
// pending cast.
TEST_F(PreviewDamageTest, TheUpdaterOrderTimingAndClear) {
  const auto& order = updater->BoardSlots();
  ASSERT_EQ(order.size(), 12u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], scene.enemy.slots[static_cast<size_t>(i)]);
  const int localOrder[] = {0, 3, 1, 4, 2, 5};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(order[static_cast<size_t>(6 + i)], scene.local.slots[static_cast<size_t>(localOrder[i])]);

  auto* fresh = scene.manager->gameObject()->AddComponent<PreviewDamageUpdater>();
  for (int i = 0; i < 19; ++i) app->Step(kDt);
  EXPECT_TRUE(fresh->BoardSlots().empty());
  for (int i = 0; i < 3; ++i) app->Step(kDt);
  EXPECT_EQ(fresh->BoardSlots().size(), 12u);

  auto card = Card(knight(0), 9, ComboType::None);
  PreviewDamage::Add(knight(0), ghoul(0)->boardSlot(), card.get());
  scene.manager->InBattle = false;
  Cycle();
  EXPECT_EQ(Shown(ghoul(0)), "0") << "a pending cast shows, with no damage outside a battle";
  // The updater that has passed its first second listens for a new match.
  EventMatchStarted::Trigger(nullptr, EventMatchStarted());
  EXPECT_EQ(PreviewOf(ghoul(0))->TotalDamageSources(), 0);

  // Back in battle, a summon in front takes its part of the same cast.
  scene.manager->InBattle = true;
  Summon(scene.enemy, 0, 2, 6);
  PreviewDamage::Add(knight(0), ghoul(0)->boardSlot(), card.get());
  Cycle();
  EXPECT_EQ(PreviewOf(ghoul(0))->PredictedDamage(), 3);
  EXPECT_EQ(Shown(ghoul(0)), "3");
}

// An updater on an object of its own (as the run adds one) outlives the battle scene whose slots
// it orders: the slots gone are skipped, said once, and nothing freed is read.
TEST_F(PreviewDamageTest, AnUpdaterThatOutlivesItsBoardReadsNothingOfIt) {
  engine::GameObject* runObject = engine::GameObject::Create("Run");
  auto* longLived = runObject->AddComponent<PreviewDamageUpdater>();
  for (int i = 0; i < 22; ++i) app->Step(kDt);
  ASSERT_EQ(longLived->BoardSlots().size(), 12u);

  engine::Destroy(scene.root);
  scene.root = nullptr;
  for (int i = 0; i < 10; ++i) app->Step(kDt);
  EXPECT_TRUE(longLived->BoardSlots().empty());
  EXPECT_EQ(Logged(engine::LogType::Warning, "forecast order is gone"), 1);
  engine::Destroy(runObject);
  app->Step(kDt);
}

// A run that draws no picture keeps no beat of the forecast: while nothing it reads changes, the
// headless clock passes over the beats; a change is forecast in the next frame that runs.
class UndrawnPreviewDamageTest : public PreviewDamageTest {
 protected:
  engine::ApplicationOptions Options() const override {
    engine::ApplicationOptions o;
    o.drawFrames = false;
    return o;
  }
};

TEST_F(UndrawnPreviewDamageTest, TheForecastRunsOnChangeAndNotOnABeat) {
  for (int i = 0; i < 70; ++i) app->Step(kDt);  // past the updater's first second
  // Nothing changes: the clock passes over more frames at once than a beat holds.
  const auto beat = static_cast<uint64_t>(PreviewDamageUpdater::CYCLE_SECS / kDt + 0.5f);
  EXPECT_GT(app->Advance(kDt, 60), beat);

  auto card = Card(knight(0), 10);
  PreviewDamage::Add(knight(0), ghoul(0)->boardSlot(), card.get());
  EXPECT_EQ(PreviewOf(ghoul(0))->PredictedDamage(), 0) << "nothing is forecast before a frame runs";
  app->Advance(kDt, 60);
  EXPECT_EQ(PreviewOf(ghoul(0))->PredictedDamage(), 10);
  EXPECT_EQ(Shown(ghoul(0)), "10");

  // A status the forecast reads, given by the rules: the forecast of the same cast follows it.
  app->Advance(kDt, 60);
  AddStacks<EffectID::Toughness>(ghoul(0), 1);
  app->Advance(kDt, 60);
  EXPECT_EQ(PreviewOf(ghoul(0))->PredictedDamage(), 5);
}

}  // namespace
