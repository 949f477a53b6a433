#pragma once
// A small battle for the card and damage commands: two stand-in sides (ids 3 and 2) with their
// boards, heroes that record what reaches their damage, heal and revive operations, stand-in
// minions with a minion sheet, cards with recording effects, and every link of the commands
// installed to write what it is asked to a list. Sides are never dereferenced; only their
// addresses matter.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/id_factory.h"
#include "battle/minion_status.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/id_holder.h"
#include "board/player_area.h"
#include "command_fixture.h"
#include "commands/card_commands.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/record_services.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "support/battle_fakes.h"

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

  int ID() const override { return id; }
  int MaxHealth() const override { return maxHealth; }
  float HealthPercent() const override { return healthPercent; }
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

// A minion: a stand-in character with a minion sheet on its object.
class StandInMinion : public StandInCharacter {};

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

class BattleCommandTest : public commandtest::CommandTest, public test_support::FakeSides {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    allHook = engine::Application::AddLogMessageReceived(
        [this](const std::string& m, const std::string&, engine::LogType) { logs.push_back(m); });
    IDFactory::Clear();
    g_effects = &effects;

    CommandServices& s = CommandServices::Get();
    s.getPlayer = [this](int id) -> Player* {
      if (id == 3) return local;
      if (id == 2) return enemy;
      GameLog::Error("Player NOT found: " + std::to_string(id));
      return nullptr;
    };
    CardLogicLinks::BattleManagerExists = [] { return true; };
    CardLogicLinks::PlayerID = [this](Player* p) { return p == local ? 3 : p == enemy ? 2 : 0; };
    CalculateLinks::MinionSheetOf = [](ICharacter* c) -> MinionStatus* {
      auto* m = dynamic_cast<StandInMinion*>(c);
      return m ? m->GetComponent<MinionStatus>() : nullptr;
    };

    localArea = MakeArea("Bottom", AreaPosition::Bottom, localSlots, local);
    enemyArea = MakeArea("Top", AreaPosition::Top, enemySlots, enemy);
    localArea->EnemyBoard = enemyArea;
    enemyArea->EnemyBoard = localArea;

    using D = DamageCommandLinks;
    D::BoardOf = [this](Player* p) -> PlayerArea* { return p == local ? localArea : p == enemy ? enemyArea : nullptr; };
    D::RemovePreview = [this](HeroVisual* caster, BoardSlot* slot, CardLogic* card) {
      shown.push_back("preview off " + caster->gameObject()->name + " at " + slot->gameObject()->name + " for " +
                      (card ? card->CardAsset->name : std::string("-")));
    };
    D::FloatingText = [this](engine::GameObject* at, const std::string& text, float, int) {
      shown.push_back("text " + text + " at " + at->name);
    };
    D::DamageNumber = [this](engine::GameObject* at, int amount, ComboType, float, bool isCrit, bool) {
      shown.push_back("-" + std::to_string(amount) + (isCrit ? "!" : "") + " at " + at->name);
    };
    D::HealthNumber = [this](engine::GameObject* at, int amount) {
      shown.push_back("+" + std::to_string(amount) + " at " + at->name);
    };

    using C = CardCommandLinks;
    C::HeroesOf = [this](Player* p) -> Heroes* { return p == local ? localHeroes : p == enemy ? enemyHeroes : nullptr; };
    C::HandList = [this](Player* p, int slot) -> std::vector<CardLogic*>* {
      if (slot < 1 || slot > 3) return nullptr;
      if (p == local) return &localHands[slot - 1];
      if (p == enemy) return &enemyHands[slot - 1];
      return nullptr;
    };
    C::GivePlayerACard = [this](HandVisual* row, CardLogic* card, bool fast, bool fromDeck, int reduceCost,
                                bool isTurnDraw) {
      shown.push_back("give " + card->CardAsset->name + " to row " + RowName(row) + (fast ? " fast" : "") +
                      (fromDeck ? " fromDeck" : "") + " reduce " + std::to_string(reduceCost) +
                      (isTurnDraw ? " turnDraw" : ""));
    };
    C::RemoveCard = [this](HandVisual* row, engine::GameObject* card) {
      shown.push_back("remove " + card->name + " from row " + RowName(row));
    };
    C::ResetCardToken = [this](HandVisual* row, engine::GameObject* card) {
      shown.push_back("reset " + card->name + " in row " + RowName(row));
    };

    localHeroes = engine::GameObject::Create("LocalHeroes")->AddComponent<Heroes>();
    enemyHeroes = engine::GameObject::Create("EnemyHeroes")->AddComponent<Heroes>();
    // Stand-in hand rows: only their addresses matter.
    localArea->handVisual1 = Row(0);
    localArea->handVisual2 = Row(1);
    localArea->handVisual3 = Row(2);
    enemyArea->handVisual1 = Row(3);
    enemyArea->handVisual2 = Row(4);
    enemyArea->handVisual3 = Row(5);
    Frame();  // the slots start, with their placeholders, before anyone stands in them
  }

  void TearDown() override {
    Command::Clear();
    CardLogic::Clear();
    IDHolder::Clear();
    IDFactory::Clear();
    DamageCommandLinks::Reset();
    CardCommandLinks::Reset();
    CardLogicLinks::BattleManagerExists = nullptr;
    CardLogicLinks::PlayerID = nullptr;
    CalculateLinks::Reset();
    HeroVisualServices::Reset();
    HeroesLinks::Reset();
    EventRecordServices::Get() = EventRecordServices{};
    test_support::ResetHeroStatusLinks();
    HeroStatusLinks::Damage = nullptr;
    g_effects = nullptr;
    engine::Application::RemoveLogMessageReceived(allHook);
    CommandTest::TearDown();
  }

  PlayerArea* MakeArea(const std::string& name, AreaPosition position, std::vector<BoardSlot*>& slots, Player* side) {
    return test_support::MakeBoardArea(name, position, slots, side);
  }

  // A hero of the side standing in the lane (0 to 2) of its board, registered under the id.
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
    (side == local ? localSlots : enemySlots)[lane]->SetItem(go);
    Heroes* heroes = side == local ? localHeroes : enemyHeroes;
    (lane == 0 ? heroes->hero1 : lane == 1 ? heroes->hero2 : heroes->hero3) = hero;
    hero->handVis = Row((side == local ? 0 : 3) + lane);
    return hero;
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

  HandVisual* Row(int i) { return reinterpret_cast<HandVisual*>(&rowTokens[i]); }
  std::string RowName(HandVisual* row) {
    for (int i = 0; i < 6; ++i)
      if (Row(i) == row) return (i < 3 ? "local" : "enemy") + std::to_string(i % 3 + 1);
    return "?";
  }

  bool Shown(const std::string& line) const {
    for (auto& s : shown)
      if (s == line) return true;
    return false;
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
  std::vector<std::string> shown;
  std::vector<EffectCall> effects;

  PlayerArea* localArea = nullptr;
  PlayerArea* enemyArea = nullptr;
  std::vector<BoardSlot*> localSlots, enemySlots;
  Heroes* localHeroes = nullptr;
  Heroes* enemyHeroes = nullptr;
  std::vector<CardLogic*> localHands[3], enemyHands[3];
  int rowTokens[6] = {};
};

}  // namespace cmdtest
