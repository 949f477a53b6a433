#pragma once
// A small battle for the card and damage commands: a battle scene built by the game's scene
// builder (its battle manager, board and two sides, local id 3 and enemy id 2) whose lanes start
// empty; the tests stand their own characters in the sides' slots: heroes that record what reaches
// their damage, heal and revive operations, stand-in minions with a minion sheet, and characters
// that are neither. Cards carry recording effects; the floating numbers and words are read off
// the board.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hand.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/id_factory.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "board/board_slot.h"
#include "board/card_token_builder.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "command_fixture.h"
#include "commands/card_commands.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "status/base_status_effect.h"
#include "support/battle_fakes.h"
#include "support/floating_text.h"

namespace cmdtest {

struct DamageCall {
  DamageSource source;
  ComboType combo;
  int amount;
  int sourceID;
  bool isCrit;
  bool pierce;
};
struct HealCall {
  HealType type;
  int amount;
  int sourceID;
  bool show;
};
struct ReviveCall {
  float percent;
  int casterID;
  bool redraw;
  bool send;
  int flat;
  bool passive;
};

// What reached one character's operations.
struct Recorder {
  std::vector<DamageCall> damage;
  std::vector<HealCall> heals;
  std::vector<ReviveCall> revives;
  int dealAnswer = -1;  // -1: the character takes the amount it is handed

  int Damage(DamageSource source, ComboType combo, int amount, int sourceID, bool isCrit, bool pierce) {
    damage.push_back({source, combo, amount, sourceID, isCrit, pierce});
    return dealAnswer >= 0 ? dealAnswer : amount;
  }
  int Heal(HealType type, int amount, int sourceID, bool show) {
    heals.push_back({type, amount, sourceID, show});
    return amount;
  }
  void Revive(float percent, int casterID, bool redraw, bool send, int flat, bool passive) {
    revives.push_back({percent, casterID, redraw, send, flat, passive});
  }
};

// A character whose damage, heal and revive only record their arguments in `rec`.
template <class Character>
class Recorded : public Character {
 public:
  Recorder rec;

  int Damage(DamageSource source, ComboType combo, int amount, int sourceID, bool isCrit, bool pierce) override {
    return rec.Damage(source, combo, amount, sourceID, isCrit, pierce);
  }
  int Heal(HealType type, int amount, int sourceID, bool show) override {
    return rec.Heal(type, amount, sourceID, show);
  }
  void Revive(float percent, int casterID, bool redraw, bool send, int flat, bool passive) override {
    rec.Revive(percent, casterID, redraw, send, flat, passive);
  }
};

// A battle hero whose damage, heal and revive only record their arguments.
class RecordingHero : public Recorded<HeroVisual> {
 public:
  int id = 0;
  int maxHealth = 100;
  float healthPercent = 1.0f;

  // A damage record the test sets up; the hero's own one when null.
  ::DamageHistory* history = nullptr;

  int ID() const override { return id; }
  int MaxHealth() const override { return maxHealth; }
  float HealthPercent() const override { return healthPercent; }
  ::DamageHistory* DamageHistory() const override { return history ? history : HeroVisual::DamageHistory(); }
};

// A character that is neither hero nor minion (the battle-wide character, say).
class StandInCharacter : public engine::Component, public Recorded<test_support::NullCharacter>, public IIdentifiable {
 public:
  int id = 0;
  int health = 10;
  Player* owner = nullptr;

  int ID() const override { return id; }
  Player* Owner() const override { return owner; }
  void SetOwner(Player* p) override { owner = p; }
  engine::GameObject* gameObject() const override { return engine::Component::gameObject(); }
  int Health() const override { return health; }
  int MaxHealth() const override { return 10; }
  float HealthPercent() const override { return health / 10.0f; }
  std::string Name() const override { return gameObject()->name; }
};

// A minion (with the minion sheet on its object) whose damage, heal and revive only record their
// arguments; its id, side and health are the test's.
class StandInMinion : public Recorded<Minion> {
 public:
  int id = 0;
  int health = 10;
  Player* owner = nullptr;

  int ID() const override { return id; }
  Player* Owner() const override { return owner; }
  void SetOwner(Player* p) override { owner = p; }
  int Health() const override { return health; }
  int MaxHealth() const override { return 10; }
  float HealthPercent() const override { return health / 10.0f; }
  std::string Name() const override { return engine::Component::gameObject()->name; }
};

// A card effect that records where it was fired.
struct EffectCall {
  std::string name;
  ICharacter* target;
  ICharacter* caster;
  bool isCrit;
};
inline std::vector<EffectCall>* g_effects = nullptr;

class RecordingEffect : public AbilityEffects {
 public:
  void ActivateEffect(int, int, int, ICharacter* target, ICharacter* caster, bool isCrit, ::CardLogic*,
                      ::AffectedTargets, ::ComboType, bool) override {
    if (g_effects) g_effects->push_back({Name, target, caster, isCrit});
  }
};

// A status that only marks its target as carrying the effect of that id.
template <EffectID Id>
class MarkerStatus : public BaseStatusEffect {
 public:
  EffectID Effect() const override { return Id; }
  EffectTypeID EffectType() const override { return EffectTypeID::Debuff; }
};

class BattleCommandTest : public commandtest::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // The battle manager runs the queue: the processor of the bare fixture goes.
    engine::DestroyImmediate(processor->gameObject());
    allHook = engine::Application::AddLogMessageReceived(
        [this](const std::string& m, const std::string&, engine::LogType) { logs.push_back(m); });
    IDFactory::Clear();
    g_effects = &effects;

    scene = BuildBattleScene(BattleSceneSetup{});
    processor = scene.manager->GetComponent<CommandQueueProcessor>();
    local = scene.local.player;
    enemy = scene.enemy.player;
    localArea = scene.local.area;
    enemyArea = scene.enemy.area;
    localSlots.assign(scene.local.slots.begin(), scene.local.slots.end());
    enemySlots.assign(scene.enemy.slots.begin(), scene.enemy.slots.end());
    localHeroes = scene.local.heroes;
    enemyHeroes = scene.enemy.heroes;
    std::vector<HeroVisual*> sceneHeroes;
    for (BattleSide* side : {&scene.local, &scene.enemy})
      for (HeroVisual* hero : side->hero) sceneHeroes.push_back(hero);
    RegisterDamageEffectsTemplates();
    Settings::SetLanguage(Localizer::Languages::English);  // battle words show in English only
    Frame();                                               // the scene starts
    // The lanes start empty: the scene's own heroes leave for the tests' characters.
    for (HeroVisual* hero : sceneHeroes) engine::DestroyImmediate(hero->gameObject());
    for (BattleSide* side : {&scene.local, &scene.enemy}) {
      side->hero = {};
      side->heroes->hero1 = side->heroes->hero2 = side->heroes->hero3 = nullptr;
      for (size_t lane = 0; lane < 3; ++lane) side->slots[lane]->SetItem(nullptr);
    }
    scene.manager->InBattle = true;
  }

  void TearDown() override {
    Command::Clear();
    if (scene.root) engine::DestroyImmediate(scene.root);
    scene = {};
    CardLogic::Clear();
    IDFactory::Clear();
    g_effects = nullptr;
    engine::Application::RemoveLogMessageReceived(allHook);
    CommandTest::TearDown();
  }

  // A hero of the side standing in the lane (0 to 2) of its board, registered under the id, in
  // the side's line-up and sharing its hand list with the side's hand of that lane.
  RecordingHero* MakeHero(const std::string& name, Player* side, int lane, int id) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->tag = side == local ? "BottomHero" : "TopHero";
    go->AddComponent<HeroStatus>();
    go->AddComponent<IDHolder>()->SetUniqueID(id);
    auto* hero = go->AddComponent<RecordingHero>();
    hero->id = id;
    hero->heroAsset = std::make_shared<HeroAsset>();
    hero->heroAsset->name = name;
    hero->SetOwner(side);
    BattleSide& s = side == local ? scene.local : scene.enemy;
    s.slots[static_cast<size_t>(lane)]->SetItem(go);
    (lane == 0 ? s.heroes->hero1 : lane == 1 ? s.heroes->hero2 : s.heroes->hero3) = hero;
    s.heroHand[static_cast<size_t>(lane)]->ShareWith(hero);
    s.deck[static_cast<size_t>(lane)]->_owner = hero;
    hero->heroDeck = s.deck[static_cast<size_t>(lane)];
    return hero;
  }

  // The hand row of the hero in that lane of its side, made on first use.
  HandVisual* RowOf(HeroVisual* hero) {
    BattleSide& s = hero->Owner() == local ? scene.local : scene.enemy;
    int lane = 0;
    while (lane < 3 && s.slots[static_cast<size_t>(lane)]->Character() != hero) ++lane;
    HandVisual*& row = lane == 0 ? s.area->handVisual1 : lane == 1 ? s.area->handVisual2 : s.area->handVisual3;
    if (!row)
      row = BuildHandVisual(s.area->gameObject()->transform(), hero, s.area->owner, hero->gameObject()->name + " Hand",
                            6);
    hero->handVis = row;
    return row;
  }

  // A minion of the side in the summon slot of the lane, with the lifesteal share given.
  StandInMinion* MakeMinion(const std::string& name, Player* side, int lane, int id, float lifesteal = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->tag = side == local ? "BottomSummon" : "TopSummon";
    go->AddComponent<MinionStatus>()->LifestealPercent = lifesteal;
    go->AddComponent<IDHolder>()->SetUniqueID(id);
    auto* minion = go->AddComponent<StandInMinion>();
    minion->id = id;
    minion->owner = side;
    (side == local ? localSlots : enemySlots)[lane + 3]->SetItem(go);
    return minion;
  }

  // A registered character that is neither hero nor minion.
  StandInCharacter* MakeOther(const std::string& name, int id) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<IDHolder>()->SetUniqueID(id);
    auto* c = go->AddComponent<StandInCharacter>();
    c->id = id;
    return c;
  }

  // A card of the side's hero, with recording effects in the slots asked for.
  std::shared_ptr<CardLogic> MakeCard(const std::string& name, Player* side, HeroVisual* hero, int effectSlots = 0) {
    auto asset = std::make_shared<CardAsset>();
    asset->name = name;
    asset->ID = name;
    std::shared_ptr<CardLogic> card = CardLogic::Create(asset, side, hero);
    for (int slot = 1; slot <= effectSlots; ++slot) {
      auto effect = std::make_unique<RecordingEffect>();
      effect->Name = "Effect" + std::to_string(slot);
      (slot == 1 ? card->effect : slot == 2 ? card->effect2 : card->effect3) = std::move(effect);
    }
    return card;
  }

  // Marks the character as carrying a status of that id.
  template <EffectID Id>
  void Carry(int targetID) {
    ASSERT_NE(BaseStatusEffect::Add<MarkerStatus<Id>>(targetID, targetID, 2, 1, 0, false), nullptr);
  }

  // The side's hand list of hero 1..3.
  std::vector<CardLogic*>& HandList(Player* side, int heroSlot) {
    Hand* hand = side == local ? scene.local.hand : scene.enemy.hand;
    HeroHand* h = heroSlot == 1 ? hand->CardsInHand1 : heroSlot == 2 ? hand->CardsInHand2 : hand->CardsInHand3;
    return h->Cards();
  }

  // What floats over the board now, and nothing after.
  std::vector<std::string> TakeFloating() {
    std::vector<std::string> texts = test_support::FloatingTexts();
    test_support::ClearFloatingTexts();
    return texts;
  }

  bool LoggedAny(const std::string& part) const {
    for (auto& m : logs)
      if (m.find(part) != std::string::npos) return true;
    return false;
  }
  // The commands waiting, by name.
  static std::vector<std::string> Waiting() {
    std::vector<std::string> names;
    for (auto& c : Command::CommandQueue()) names.push_back(c->ToString());
    return names;
  }
  template <class T>
  static T* WaitingAt(size_t i) {
    auto& q = Command::CommandQueue();
    return i < q.size() ? dynamic_cast<T*>(q[i].get()) : nullptr;
  }

  int allHook = -1;
  std::vector<std::string> logs;
  std::vector<EffectCall> effects;

  BattleScene scene;
  Player* local = nullptr;
  Player* enemy = nullptr;
  PlayerArea* localArea = nullptr;
  PlayerArea* enemyArea = nullptr;
  std::vector<BoardSlot*> localSlots, enemySlots;
  Heroes* localHeroes = nullptr;
  Heroes* enemyHeroes = nullptr;
};

}  // namespace cmdtest
