#pragma once
// A small stage for spell effects: a caster and a target standing in the slots of one board area
// on the shared board (so a card's targeting finds the slot a character stands in), the scene's
// card effect index answering every card with the stage's spell-effect asset, a card whose three
// effect slots record when and how they land, projectile templates that arrive, never arrive or
// make no projectile, and a log of the pipeline's events. The engine clock is stepped by hand.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_combos.h"
#include "battle/id_factory.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/fx_shoot.h"
#include "board/player_area.h"
#include "commands/card_effect_index.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "spells/spell_effect_base.h"
#include "support/app_fixture.h"
#include "support/battle_fakes.h"

namespace spells_test {

// A character with a scene object of its own, so that visuals can fly from and to it.
class StageCharacter : public engine::Component, public test_support::NullCharacter, public IIdentifiable {
 public:
  engine::GameObject* gameObject() const override { return engine::Component::gameObject(); }
  int ID() const override { return id; }
  HeroCombos* Combo() const override { return engine::Component::gameObject()->GetComponent<HeroCombos>(); }
  std::string Name() const override { return engine::Component::gameObject()->name; }
  int id = 0;
};

// What a recording effect saw when it landed.
struct Landing {
  int slot = 0;  // the slot's first amount, which the stage sets to the slot number
  ICharacter* target = nullptr;
  bool isCrit = false;
  std::string moment;  // what the stage's Moment answered at that time
};

struct Stage {
  static inline std::vector<Landing> landings;
  static inline std::vector<std::string> events;
  static inline std::function<std::string()> Moment;
};

class RecordingEffect : public AbilityEffects {
 public:
  using AbilityEffects::ActivateEffect;
  void ActivateEffect(int amount1, int, int, ICharacter* target, ICharacter*, bool isCrit, ::CardLogic*,
                      ::AffectedTargets, ::ComboType, bool) override {
    Stage::landings.push_back({amount1, target, isCrit, Stage::Moment ? Stage::Moment() : std::string()});
    Stage::events.push_back("land" + std::to_string(amount1));
  }
};

constexpr const char* RECORDING_EFFECT = "TestRecordingEffect";

class SpellStageTest : public test_support::LoggedAppTest {
 public:
  static constexpr float DT = 0.05f;

  // The application's options; a fixture with content of its own sets the content folder.
  virtual engine::ApplicationOptions AppOptions() { return {}; }

  void SetUp() override {
    OpenLoggedApp("shardlane_spells", AppOptions());
    Stage::landings.clear();
    Stage::events.clear();
    Stage::Moment = nullptr;
    AbilityEffectsRegistry::Register<RecordingEffect>(RECORDING_EFFECT);
    sides.MakeSides();  // a battle for the cards to be made in
    RegisterTemplates();

    caster = MakeCharacter("Caster", {-3, 0, 0}, 11);
    target = MakeCharacter("Target", {3, 0, 0}, 21);
    other = MakeCharacter("Other", {5, 0, 0}, 22);
    engine::GameObject* areaObject = engine::GameObject::Create("Stage Area");
    areaObject->SetActive(false);
    area = areaObject->AddComponent<PlayerArea>();
    startSlot = MakeSlot("StartSlot", {-3, 0, 0});
    destSlot = MakeSlot("DestSlot", {3, 0, 0});
    otherSlot = MakeSlot("OtherSlot", {5, 0, 0});
    area->_heroPositions = {startSlot, destSlot, otherSlot};
    areaObject->SetActive(true);
    engine::GameObject::Create("Board")->AddComponent<BoardManager>()->LocalPlayer = area;
    // The slots take their occupants once they have started (a starting slot puts its
    // placeholder in).
    Frame();
    startSlot->SetItem(caster->engine::Component::gameObject());
    destSlot->SetItem(target->engine::Component::gameObject());
    otherSlot->SetItem(other->engine::Component::gameObject());

    asset = std::make_shared<SpellEffectAsset>();
    index = engine::GameObject::Create("CardFX")->AddComponent<CardFXManager>();
    index->DefaultFX = asset;

    EventSpellEffectImpacted::Subcribe(EventSpellEffectImpacted::Handler(
        [](void*, EventSpellEffectImpacted&) { Stage::events.push_back("impacted"); }));
    EventOnHit::Subcribe(EventOnHit::Handler([](void*, EventOnHit& e) {
      Stage::events.push_back("hit " + (e.Target ? e.Target->Name() : std::string("?")));
    }));
    EventSpellEffectEnded::Subcribe(
        EventSpellEffectEnded::Handler([](void*, EventSpellEffectEnded&) { Stage::events.push_back("ended"); }));
  }

  void TearDown() override {
    sides.ClearSides();
    EventSpellEffectCreated::ClearSubcribers();
    EventSpellEffectImpacted::ClearSubcribers();
    EventOnHit::ClearSubcribers();
    EventSpellEffectEnded::ClearSubcribers();
    CardLogic::Clear();
    IDFactory::Clear();
    Stage::Moment = nullptr;
    cards.clear();
    CloseApp();
  }

  // Travelling templates of 0.5 s (travel and impact told apart by name), one of 10 s, one in the
  // custom style that nobody moves, one whose object is inactive, and one without a projectile.
  static void RegisterTemplates() {
    auto line = [](const char* name, float speed) {
      engine::Templates::Register(name, [name, speed] {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* fx = go->AddComponent<FXShoot>();
        fx->TravelStyle = TravelStyleID::Line;
        fx->speed = speed;
        fx->explode = false;
        fx->waitAfterArrived = 0.1f;
        fx->dieInstantly = true;
        return go;
      });
    };
    line("TestTravel", 0.5f);
    line("TestImpact", 0.5f);
    line("TestFire", 0.5f);
    line("TestLinger", 0.5f);
    line("TestSlowTravel", 10.0f);
    engine::Templates::Register("TestStuck", [] {
      engine::GameObject* go = engine::GameObject::Create("TestStuck");
      go->AddComponent<FXShoot>()->TravelStyle = TravelStyleID::Custom;
      return go;
    });
    engine::Templates::Register("TestInactive", [] {
      engine::GameObject* go = engine::GameObject::Create("TestInactive");
      go->AddComponent<FXShoot>()->TravelStyle = TravelStyleID::Line;
      go->SetActive(false);
      return go;
    });
    engine::Templates::Register("TestNoProjectile", [] { return engine::GameObject::Create("TestNoProjectile"); });
  }

  StageCharacter* MakeCharacter(const std::string& name, engine::Vector3 at, int id) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<IDHolder>()->SetUniqueID(id);
    auto* c = go->AddComponent<StageCharacter>();
    c->id = id;
    return c;
  }

  BoardSlot* MakeSlot(const std::string& name, engine::Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name, area->gameObject()->transform());
    go->transform()->SetPosition(at);
    return go->AddComponent<BoardSlot>();
  }

  // A card whose listed slots (1..3) hold recording effects with the slot number as first amount.
  CardLogic* MakeCard(std::vector<int> slots, bool breaker = false) {
    auto a = std::make_shared<CardAsset>();
    a->name = "Test Card";
    a->ID = "card-" + std::to_string(cards.size());
    a->Breaker = breaker;
    for (int s : slots) {
      if (s == 1) {
        a->AbilityScriptName = RECORDING_EFFECT;
        a->specialAbilityAmount = 1;
      }
      if (s == 2) {
        a->AbilityScriptName_Second = RECORDING_EFFECT;
        a->specialAbilityAmount_Second = 2;
      }
      if (s == 3) {
        a->AbilityScriptName_Third = RECORDING_EFFECT;
        a->specialAbilityAmount_Third = 3;
      }
    }
    auto card = CardLogic::Create(a, nullptr, nullptr, static_cast<int>(100 + cards.size()));
    EXPECT_TRUE(card);
    cards.push_back(card);
    return card.get();
  }

  void Frame() { app->Step(DT); }
  void Seconds(float s) {
    for (float t = 0; t < s - 1e-4f; t += DT) Frame();
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (auto& e : Stage::events) n += e == event;
    return n;
  }
  std::vector<int> LandedSlots() const {
    std::vector<int> out;
    for (auto& l : Stage::landings) out.push_back(l.slot);
    return out;
  }

  test_support::BattleSides sides;
  StageCharacter* caster = nullptr;
  StageCharacter* target = nullptr;
  StageCharacter* other = nullptr;
  PlayerArea* area = nullptr;
  CardFXManager* index = nullptr;  // answers every card with `asset`
  BoardSlot* startSlot = nullptr;
  BoardSlot* destSlot = nullptr;
  BoardSlot* otherSlot = nullptr;
  std::shared_ptr<SpellEffectAsset> asset;
  std::vector<std::shared_ptr<CardLogic>> cards;
};

}  // namespace spells_test
