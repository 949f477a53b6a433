#pragma once
// A small battle board for minion tests: the local side's area (Bottom) facing the enemy's area
// (Top), each with three hero slots and three summon slots, one battle hero in the middle lane
// of each side, and minions placed in summon slots the way the board does it (under the slot, as
// its item). The battle manager says InBattle, the local side is `local`, the damage commands the
// minions queue wait in the command queue (nothing runs it), the floating words and the sounds
// are the board's and the audio's own, and the status registry is the real one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/hero_channeling.h"
#include "battle/hero_combos.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "battle_hero_support.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/empty_slot_character.h"
#include "board/player_area.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "engine/audio/audio.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/all_event_records.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "status/base_status_effect.h"
#include "status/status_registry.h"
#include "support/floating_text.h"

namespace minion_test {

// A damage command the minions queued.
struct Hit {
  int target = 0;
  int caster = 0;
  int amount = 0;
  bool showFX = false;
  bool operator==(const Hit&) const = default;
};

inline void PrintTo(const Hit& h, std::ostream* os) {
  *os << "hit(target " << h.target << ", caster " << h.caster << ", amount " << h.amount << ", fx " << h.showFX << ")";
}

// A card effect that records each firing: which slot, on whom, by whom, with what amounts.
struct Fired {
  std::string effect;
  ICharacter* target = nullptr;
  ICharacter* caster = nullptr;
  int amount1 = 0;
  bool operator==(const Fired&) const = default;
};

inline std::vector<Fired>* gFired = nullptr;

class RecordingEffect : public AbilityEffects {
 public:
  void ActivateEffect(int amount1, int, int, ICharacter* target, ICharacter* caster, bool, ::CardLogic*,
                      ::AffectedTargets, ::ComboType, bool) override {
    if (gFired) gFired->push_back({Name, target, caster, amount1});
  }
};

// A status of any id, for real stacks on a character.
template <EffectID I, EffectTypeID T = EffectTypeID::Buff>
struct TestStatus : BaseStatusEffect {
  EffectID Effect() const override { return I; }
  EffectTypeID EffectType() const override { return T; }
};

// The records the minion raises, kept in order.
struct MinionEvents {
  std::vector<std::string> raised;
  std::vector<int> summonDiedKillers;
  std::vector<ICharacter*> hitTargets;
  MinionEvents() {
    EventSummonDied::Subcribe(this, &MinionEvents::OnDied);
    EventDamage::Subcribe(this, &MinionEvents::OnDamage);
    EventHealed::Subcribe(this, &MinionEvents::OnHealed);
    EventShielded::Subcribe(this, &MinionEvents::OnShielded);
    EventLifesteal::Subcribe(this, &MinionEvents::OnLifesteal);
    EventOnHit::Subcribe(this, &MinionEvents::OnHit);
    EventMinionSpawned::Subcribe(this, &MinionEvents::OnSpawned);
  }
  ~MinionEvents() {
    EventSummonDied::Unsubcribe(this, &MinionEvents::OnDied);
    EventDamage::Unsubcribe(this, &MinionEvents::OnDamage);
    EventHealed::Unsubcribe(this, &MinionEvents::OnHealed);
    EventShielded::Unsubcribe(this, &MinionEvents::OnShielded);
    EventLifesteal::Unsubcribe(this, &MinionEvents::OnLifesteal);
    EventOnHit::Unsubcribe(this, &MinionEvents::OnHit);
    EventMinionSpawned::Unsubcribe(this, &MinionEvents::OnSpawned);
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& r : raised)
      if (r.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  void OnDied(void*, EventSummonDied& e) {
    raised.push_back("died");
    summonDiedKillers.push_back(e.KilledByID);
  }
  void OnDamage(void*, EventDamage& e) {
    raised.push_back("damage " + std::to_string(e.Health) + "/" + std::to_string(e.Shield));
  }
  void OnHealed(void*, EventHealed& e) { raised.push_back("healed " + std::to_string(e.Amount)); }
  void OnShielded(void*, EventShielded& e) {
    raised.push_back("shielded " + std::to_string(e.Amount) + " type " + std::to_string(static_cast<int>(e.Type)));
  }
  void OnLifesteal(void*, EventLifesteal& e) { raised.push_back("lifesteal " + std::to_string(e.Amount)); }
  void OnHit(void*, EventOnHit& e) {
    raised.push_back("onhit");
    hitTargets.push_back(e.Target);
  }
  void OnSpawned(void*, EventMinionSpawned&) { raised.push_back("spawned"); }
};

class MinionBoardTest : public battlehero_test::BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    InstallStatusRecordAnswers();
    AbilityEffectsRegistry::Register<RecordingEffect>("RecordSecond");
    AbilityEffectsRegistry::Register<RecordingEffect>("RecordThird");
    gFired = &fired;
    manager->InBattle = true;
    RegisterDamageEffectsTemplates();
    Settings::SetLanguage(Localizer::Languages::English);  // battle words show in English only

    bottom = MakeArea("Bottom", AreaPosition::Bottom, localSlots);
    top = MakeArea("Top", AreaPosition::Top, enemySlots);
    bottom->EnemyBoard = top;
    top->EnemyBoard = bottom;
    bottom->SetSlotEmptyID(3);
    top->SetSlotEmptyID(2);

    knight = PlaceHero("Knight", 30, local, localSlots[1]);
    ogre = PlaceHero("Ogre", 40, enemy, enemySlots[1]);
    app->Step(0.02f);
  }

  void TearDown() override {
    gFired = nullptr;
    BaseStatusEffect::Clear();
    Command::Clear();
    CardLogic::Clear();
    BattleAppTest::TearDown();
  }

  PlayerArea* MakeArea(const std::string& name, AreaPosition position, std::vector<BoardSlot*>& slots) {
    return test_support::MakeBoardArea(name, position, slots);
  }

  HeroVisual* PlaceHero(const std::string& name, int health, Player* side, BoardSlot* slot) {
    HeroVisual* hero = MakeHero(name, Asset(name, HeroType::Hero, health), side);
    hero->gameObject()->AddComponent<HeroChanneling>();  // part of every hero's object
    hero->gameObject()->transform()->SetParent(slot->gameObject()->transform());
    hero->LoadHeroInfoFromAsset(true, false);
    slot->SetItem(hero->gameObject());
    hero->startingBoardSlot = slot;
    return hero;
  }

  // A minion card: attack, health and whatever the test sets on it afterwards.
  static std::shared_ptr<CardAsset> MinionCard(const std::string& name, int attack, int health) {
    auto c = std::make_shared<CardAsset>();
    c->name = name;
    c->Attack = attack;
    c->MaxHealth = health;
    return c;
  }

  // Summons the card into the summon slot of the lane for the side, as the board does: the
  // minion object under the slot, owner, id, card and casting hero set, then Load with a battle
  // card made of the same asset.
  Minion* Summon(std::shared_ptr<CardAsset> card, Player* side, int lane, int id, HeroVisual* caster = nullptr) {
    BoardSlot* slot = (side == local ? localSlots : enemySlots)[3 + lane];
    engine::GameObject* go = engine::GameObject::Create(card->name, slot->gameObject()->transform());
    if (side == enemy) go->tag = "TopSummon";
    go->AddComponent<HeroCombos>();
    go->AddComponent<IDHolder>();
    auto* m = go->AddComponent<Minion>();
    m->SetOwner(side);
    m->SetID(id);
    m->SummonCard = card;
    m->HeroOwner = caster ? caster : (side == local ? knight : ogre);
    slot->SetItem(go);
    auto logic = CardLogic::Create(card, side, m->HeroOwner, id + 1);
    m->Load(logic.get());
    return m;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Step(0.02f);
  }
  void SecondsPass(float s) {
    for (float t = 0; t < s - 1e-4f; t += 0.05f) app->Step(0.05f);
  }

  // Real stacks of a status on a character.
  template <EffectID I>
  void AddStacks(int targetID, int amount) {
    BaseStatusEffect::Add<TestStatus<I>>(targetID, targetID, 3, amount, 0, false);
  }

  // The damage commands the minions queued, oldest first.
  static std::vector<Hit> Hits() {
    std::vector<Hit> out;
    for (const auto& c : Command::CommandQueue())
      if (auto* d = dynamic_cast<DealDamageCommand*>(c.get()))
        out.push_back({d->targetID, d->casterID, d->amount, d->_showFX});
    return out;
  }
  static void ClearHits() { Command::Clear(); }
  // The battle words floating over the board.
  static std::vector<std::string> Texts() { return test_support::FloatingTexts(); }
  static void ClearTexts() { test_support::ClearFloatingTexts(); }
  // The sounds started, by event path.
  static std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const auto& v : engine::Audio::Voices()) out.push_back(v.path);
    return out;
  }
  std::vector<Fired> fired;
  PlayerArea* bottom = nullptr;
  PlayerArea* top = nullptr;
  std::vector<BoardSlot*> localSlots, enemySlots;
  HeroVisual* knight = nullptr;
  HeroVisual* ogre = nullptr;
};

}  // namespace minion_test
