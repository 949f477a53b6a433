/*
 * Implements a hero on the board: its health and defences, the loading of its numbers from the
 * hero asset, and its passive. Awake fills the shared service tables and gathers the components,
 * and Start subscribes to the battle events. LoadHeroInfoFromAsset takes an id and applies status
 * percentages before it fills health, because the maximum is computed from them on every reading.
 * Setters store the value, refresh the display and raise a change event. The hero_rules functions
 * at the end look up targets and cards for other rules and queue damage, heals and discards as
 * commands.
 */
#include "board/hero_visual.h"

#include <utility>

#include "battle/ai_controller.h"
#include "battle/battle_context.h"
#include "battle/battle_objectives.h"
#include "battle/battle_objectives_events.h"
#include "battle/battle_queue.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/class_passives.h"
#include "battle/game_manager.h"
#include "battle/hand.h"
#include "battle/hero_channeling.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/id_factory.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/damage_effects.h"
#include "board/hero_visual_rules.h"
#include "board/hover_preview.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "board/status_icon_placement.h"
#include "commands/card_commands.h"
#include "commands/damage_commands.h"
#include "commands/drag_on_target.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/all_event_records.h"
#include "foundation/events/record_services.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/histories/character_level.h"
#include "foundation/histories/history_services.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/types/campaign_types.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

using engine::Mathf::Clamp;
using engine::Mathf::RoundToInt;

namespace {

int SideID(Player* side) { return side ? side->ID() : 0; }

// What the event records (and through them the commands) ask of characters and heroes. Only
// answers still unset are filled, so whoever installed one first keeps it.
void InstallRecordServices() {
  auto& s = EventRecordServices::Get();
  // None of these lambdas captures anything, so the table does not depend on the hero whose Awake
  // filled it and stays usable after that hero is gone.
  if (!s.characterId) s.characterId = [](const ICharacter* c) { return IdOf(c); };
  if (!s.characterOwner) s.characterOwner = [](const ICharacter* c) { return c ? c->Owner() : nullptr; };
  if (!s.characterOwnerId) s.characterOwnerId = [](const ICharacter* c) { return c ? SideID(c->Owner()) : 0; };
  if (!s.heroId) s.heroId = [](const HeroVisual* h) { return h ? h->ID() : 0; };
  if (!s.heroOwnerId) s.heroOwnerId = [](const HeroVisual* h) { return h ? SideID(h->Owner()) : 0; };
  if (!s.heroAssetName)
    s.heroAssetName = [](const HeroVisual* h) { return h && h->heroAsset ? h->heroAsset->name : std::string(); };
  if (!s.heroOfObject)
    s.heroOfObject = [](engine::GameObject* go) { return go ? go->GetComponent<HeroVisual>() : nullptr; };
  if (!CardAsset::ComboActiveOn)
    CardAsset::ComboActiveOn = [](ICharacter* c) {
      const HeroCombos* combo = c ? c->Combo() : nullptr;
      return combo && combo->Current() != ComboType::None;
    };
}

// What the battle histories ask of the characters and heroes they ride on; likewise only the
// answers still unset.
void InstallHistoryServices() {
  auto& s = HistoryServices::Get();
  // Gives null for a character that is not a hero. The const is cast away because the services
  // that write take a writable hero.
  if (!s.heroOf) s.heroOf = [](const ICharacter* c) { return dynamic_cast<HeroVisual*>(const_cast<ICharacter*>(c)); };
  if (!s.health) s.health = [](const ICharacter* c) { return c ? c->Health() : 0; };
  if (!s.maxHealth) s.maxHealth = [](const ICharacter* c) { return c ? c->MaxHealth() : 0; };
  if (!s.updateHealthDisplay)
    s.updateHealthDisplay = [](HeroVisual* h) {
      if (h) h->UpdateHealth();
    };
  if (!s.heroAsset)
    s.heroAsset = [](const HeroVisual* h) -> const HeroAsset* { return h ? h->heroAsset.get() : nullptr; };
  if (!s.isEliteMonster) s.isEliteMonster = [](const HeroVisual* h) { return h && h->IsEliteMonster; };
  if (!s.isSuperEliteMonster) s.isSuperEliteMonster = [](const HeroVisual* h) { return h && h->IsSuperEliteMonster; };
  if (!s.setEnergyRecoverySpeed)
    s.setEnergyRecoverySpeed = [](HeroVisual* h, float v) {
      if (h) h->EnergyRecoverySpeed = v;
    };
  if (!s.powerPercent)
    s.powerPercent = [](const HeroVisual* h) { return h && h->Effects() ? h->Effects()->PowerPercent() : 0.0f; };
  if (!s.setPowerPercent)
    s.setPowerPercent = [](HeroVisual* h, float v) {
      if (h && h->Effects()) h->Effects()->SetPowerPercent(v);
    };
  if (!s.setPowerHeroCardsBonusPercent)
    s.setPowerHeroCardsBonusPercent = [](HeroVisual* h, float v) {
      if (h && h->Effects()) h->Effects()->SetPowerHeroCardsBonusPercent(v);
    };
}

}  // namespace

HeroVisual::~HeroVisual() = default;

Player* HeroVisual::Owner() const { return _owner; }
void HeroVisual::SetOwner(Player* owner) { _owner = owner; }

// ---- life cycle ----

void HeroVisual::Awake() {
  InstallRecordServices();
  InstallHistoryServices();
  // A missing status component is logged and the hero goes on without it, which is why the methods
  // below test _effects before using it.
  _effects = GetComponent<HeroStatus>();
  if (_effects) _effects->Owner = this;
  else GameLog::ErrorFormat("Hero {0} has no HeroStatus on its object", gameObject()->name);
  _combo = GetComponent<HeroCombos>();
  if (!GetComponent<HeroPassive>()) gameObject()->AddComponent<HeroPassive>();
  _damageHistory = gameObject()->AddComponent<::DamageHistory>();
  _damageHistory->Owner = this;
  _level = std::make_unique<CharacterLevel>(this);
}

HeroChanneling* HeroVisual::Channeling() const { return GetComponent<HeroChanneling>(); }

::HealthHistory* HeroVisual::HealthHistory() const {
  ::HealthHistory* history = _healthHistory.get();
  // A miss is not kept as an answer: the lookup repeats until the component exists, so one that
  // Start adds later is still found.
  if (!history) {
    history = GetComponent<::HealthHistory>();
    _healthHistory = history;
  }
  return history;
}
::CardHistory* HeroVisual::CardHistory() const { return GetComponent<::CardHistory>(); }

void HeroVisual::Start() {
  if (heroAsset) {
    _startAbilityCards = heroAsset->StartingCardDraw;
    _refreshAbilityCards = heroAsset->RefreshCardDraw;
  }
  // The slot the hero starts on names its hand lane for the rest of the battle.
  startingBoardSlot = boardSlot();
  // Heroes of other sides get neither history here, so whoever calls HealthHistory() or
  // CardHistory() has to allow for null.
  if (IsPlayer()) {
    gameObject()->AddComponent<::HealthHistory>();
    gameObject()->AddComponent<::CardHistory>();
  }
  _onTurnInitiationStarted.Keep(this, &HeroVisual::OnTurnInitiationStarted);
  _onHit.Keep(this, &HeroVisual::OnHit);
  _onTurnEnded.Keep(this, &HeroVisual::OnTurnEnded);
  _onBattleStart.Keep(this, &HeroVisual::OnBattleStart);
}

void HeroVisual::OnDestroy() { Unsubscribe(); }

void HeroVisual::Unsubscribe() {
  _onTurnInitiationStarted.Drop();
  _onHit.Drop();
  _onTurnEnded.Drop();
  _onBattleStart.Drop();
}

void HeroVisual::OnTurnInitiationStarted(void*, EventTurnInitiationStart& e) {
  if (e.Player == _owner && _state != HeroState::Alive) CountdownRespawnTurns();
}

void HeroVisual::OnHit(void*, EventOnHit&) {}

void HeroVisual::OnTurnEnded(void*, EventTurnEnded& e) {
  // An ultimate drawn and not played goes back; it can be drawn again while the fury stays full.
  if (e.Player == _owner && IsPlayer()) DestroyUlt();
}

void HeroVisual::OnBattleStart(void*, EventBattleStarted&) {
  // The two calls split the work: ActivatePassive plays a passive card but passes over one that
  // names a passive, and the holder loaded after it runs that one.
  ActivatePassive();
  // The hero carries its passives through the battle: its class passive and the one its passive
  // card names.
  if (HeroPassive* holder = GetComponent<HeroPassive>()) holder->Load();
}

// ---- health and defences ----

int HeroVisual::MaxHealth() const {
  if (!heroAsset) return 0;
  int flat = _effects ? _effects->HealthFlat : 0;
  float percent = _effects ? _effects->HealthPercent() : 0.0f;
  float penalty = _effects ? _effects->HealthPercentPenalty() : 0.0f;
  // The percent works on the sum of the flat parts and the penalty on the boosted result. With 100
  // in the asset, 20 flat, no passive bonus, a percent of 0.25 and a penalty of 0.5: a = 120, b =
  // 120 + 30 = 150, c = 150 - 75 = 75.
  int a = heroAsset->MaxHealth + flat + GetPassiveHPBonus();
  int b = a + RoundToInt(percent * static_cast<float>(a));
  int c = b - RoundToInt(penalty * static_cast<float>(b));
  // Added last, so neither the percent nor the penalty scales the boss's extra health.
  if (heroAsset->IsBoss) c += BattleRunHooks::Current().ExtraBossHealth();
  return c;
}

int HeroVisual::HealthWithin(int max) const {
  // A read can lower the stored health for good: if the maximum drops from 100 to 80 and health is
  // read, it stays at 80 when the maximum returns to 100.
  if (_health > max) _health = max;
  return _health;
}

int HeroVisual::Health() const { return HealthWithin(MaxHealth()); }

float HeroVisual::HealthPercent() const {
  // The maximum is computed once and handed to HealthWithin, since Health() would compute it
  // again. A hero with no asset has a maximum of 0 and reads as 0 here instead of dividing by it.
  const int max = MaxHealth();
  if (max == 0) return 0.0f;
  return static_cast<float>(HealthWithin(max)) / static_cast<float>(max);
}

int HeroVisual::Ward() const {
  int ward = _ward;
  // Hex hides ward without spending it: a stored 5 with 2 stacks reads 3, with 7 stacks 0, and the
  // full 5 is back once the stacks are gone.
  if (_effects && _effects->Has(HeroEffects::Hex)) ward -= BaseStatusEffect::GetStackCount(EffectID::Hex, _id);
  return ward > 0 ? ward : 0;
}

float HeroVisual::ResistArcana() const {
  // Resistances are fractions, 0.25 for a quarter. ApplyResistances sets the base and zeroes the
  // percent part; the sum is not clamped here, and the other schools follow the same form.
  return _effects ? _effects->BaseResistArcana + _effects->ResistArcanaPercent : 0.0f;
}
float HeroVisual::ResistElemental() const {
  return _effects ? _effects->BaseResistElemental + _effects->ResistElementalPercent : 0.0f;
}
float HeroVisual::ResistLight() const {
  return _effects ? _effects->BaseResistLight + _effects->ResistLightPercent : 0.0f;
}
float HeroVisual::ResistNature() const {
  return _effects ? _effects->BaseResistNature + _effects->ResistNaturePercent : 0.0f;
}
float HeroVisual::ResistVoid() const {
  return _effects ? _effects->BaseResistVoid + _effects->ResistVoidPercent : 0.0f;
}

bool HeroVisual::IsRemoteOwner() const { return _owner && _owner->IsRemote; }

void HeroVisual::SetHealth(int value) {
  if (IsRemoteOwner()) return;
  // A loss written on the world map onto a hero already at 0 still counts as damage taken.
  if (BattleContext::Exists() && !BattleContext::InBattle() && _health == 0 && value < 0)
    if (auto* history = HealthHistory()) history->TakeDamage(0 - value);
  int old = _health;
  // Death's Door overrides the value in both directions: SetHealth(0) and SetHealth(50) both leave
  // the hero alive at 1.
  if (_effects && _effects->Has(HeroEffects::DeathsDoor)) {
    _health = 1;
    _state = HeroState::Alive;
  } else {
    // Clamped to the maximum of this moment: with a maximum of 100, -20 stores 0 and 130 stores
    // 100. Storing 0 does not change _state; a value that ends at 1 or more brings the hero back
    // to Alive.
    _health = Clamp(value, 0, MaxHealth());
    if (_health >= 1) _state = HeroState::Alive;
  }
  // Listeners run with _health and _state already written but before the display is refreshed, and
  // the event goes out even when the value did not change.
  BaseEvent<EventHealthChanged>::Trigger(this, EventHealthChanged(this, _health, old));
  UpdateHealth();
}

void HeroVisual::SetShield(int value) {
  int old = _shield;
  // A dead hero holds no shield, armor or ward: each of the three setters stores 0 while the state
  // is Dead, so a revival has to set the state before it grants them.
  _shield = _state == HeroState::Dead ? 0 : value;
  UpdateShield();
  BaseEvent<EventShieldChanged>::Trigger(this, EventShieldChanged(this, old, Shield(), false));
}

void HeroVisual::SetArmor(int value) {
  int old = _armor;
  _armor = _state == HeroState::Dead ? 0 : value;
  UpdateArmror();
  BaseEvent<EventShieldChanged>::Trigger(this, EventShieldChanged(this, old, Armor(), false));
}

void HeroVisual::SetWard(int value) {
  int old = _ward;
  _ward = _state == HeroState::Dead ? 0 : value;
  UpdateWard();
  BaseEvent<EventShieldChanged>::Trigger(this, EventShieldChanged(this, old, Ward(), true));
}

void HeroVisual::Testing_SetHealth(HeroVisual* hero, int amount) {
  if (hero) hero->SetHealth(amount);
}

// ---- operations of other rules ----

// ---- plain queries ----

std::string HeroVisual::Name() const {
  if (heroAsset) return heroAsset->Localized_Name();
  return gameObject() ? gameObject()->name : std::string();
}

BoardSlot* HeroVisual::boardSlot() const {
  engine::World* world = engine::World::Current();
  if (!world) return GetComponentInParent<BoardSlot>();
  // The walk up the parents is repeated only when the world's structure version has changed, so
  // the cached slot relies on that version moving whenever a hero changes slots.
  if (_slotAt != world->structureVersion()) {
    _slot = GetComponentInParent<BoardSlot>();
    _slotAt = world->structureVersion();
  }
  return _slot.get();
}

engine::Vector3 HeroVisual::Position() const { return transform()->position(); }

engine::Vector3 HeroVisual::FirstShieldIconPosition() const {
  engine::Text* icon = view.ShieldText.empty() ? nullptr : view.ShieldText.front();
  return icon ? icon->transform()->position() : Position();
}

void HeroVisual::FloatText(const engine::Vector3& at, const std::string& text) const {
  // Gold reads larger than the words of a rule.
  const bool gold = text.find(" Gold!") != std::string::npos;
  DamageEffects::CreateTextEffect(at, text, gold ? 2.0f : 1.0f, 0, 1.0f);
}

bool HeroVisual::IsPlayer() const { return BattleContext::IsLocalSide(_owner); }

bool HeroVisual::CanMove() const {
  if (_state == HeroState::Dead) return false;
  if (!_effects) return _heroAP >= 1;
  if (_effects->Has(HeroEffects::CantMove)) return false;
  if (_effects->HasOR({HeroEffects::Stunned, HeroEffects::Stasis, HeroEffects::Sleep}) ||
      _effects->Has(HeroEffects::Immoblized))
    return false;
  // Tested after the holding effects, so endless stamina removes the cost of a move but does not
  // free a stunned hero.
  if (_effects->Has(HeroEffects::InfinitieStamina)) return true;
  // The price is 1 less the reduction, rounded: 0 off needs 1 point, 0.25 off still needs 1 (0.75
  // rounds up), and 1 off moves with 0 points.
  return _heroAP >= RoundToInt(1.0f - _effects->ReduceMoveCost());
}

float HeroVisual::RedrawWaitTimeSeconds() const {
  if (_customRedrawWaitTimeSeconds != 0.0f) return _customRedrawWaitTimeSeconds;
  GameManager* manager = BattleContext::Manager();
  return manager ? manager->HeroRedrawTimeSeconds() : 0.0f;
}

int HeroVisual::GetPassiveHPBonus() const {
  if (!heroAsset || heroAsset->Type != HeroType::Monster) return 0;
  HeroPassive* holder = _passiveHolder.get();
  if (!holder) {
    holder = GetComponent<HeroPassive>();
    _passiveHolder = holder;
  }
  return holder ? holder->GetBonusHealthAmount() : 0;
}

// ---- loading ----

void HeroVisual::LoadHeroInfoFromAsset(bool resetHealth, bool applyEliteBonus) {
  BattleRunHooks& run = BattleRunHooks::Current();
  if (!heroAsset) {
    GameLog::ErrorFormat("Hero {0} has no hero asset to load", gameObject()->name);
    return;
  }

  // The id is taken once and kept on later loads. IDHolder carries the same number, which is how
  // CharacterWithID finds the hero. Without a side the error is logged and loading goes on without
  // an id.
  if (_id < 1) {
    if (!_owner) {
      GameLog::ErrorFormat("Hero {0} has no side to take its id from", gameObject()->name);
    } else {
      int id = IDFactory::Next(_owner->ID());
      auto* holder = GetComponent<IDHolder>();
      if (!holder) holder = gameObject()->AddComponent<IDHolder>();
      holder->SetUniqueID(id);
      _id = id;
    }
  }

  LoadPresentation();
  if (_effects) {
    // The boosts add to the percentages already there, so an elite monster in a Cataclysm gets
    // EliteHealthBoost and 0.25 together. The check for super elites keeps the elite boost from a
    // hero that carries both flags.
    if (IsEliteMonster && applyEliteBonus && !IsSuperEliteMonster)
      _effects->SetHealthPercent(_effects->HealthPercent() + EliteHealthBoost);
    if (heroAsset->Type == HeroType::Monster && run.Cataclysm()) {
      _effects->SetHealthPercent(_effects->HealthPercent() + 0.25f);
      _effects->SetPowerPercent(_effects->PowerPercent() + 0.25f);
    }
  }
  // A super elite carries the boss passive; a failure to give it is logged and loading goes on.
  if (IsSuperEliteMonster) {
    try {
      if (auto card = hero_rules::BossPassiveCard()) hero_rules::PlayPassiveCard(this, card);
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }
  if (_effects) {
    if (run.InTutorialProvince()) {
      if (heroAsset->Type == HeroType::Monster) _effects->SetHealthPercentPenalty(0.5f);
      else if (heroAsset->Type == HeroType::Hero) _effects->Set(HeroEffects::ReviveOnDeath);
    }
  }

  // Comes after the status changes above, because MaxHealth reads those percentages; filled
  // earlier, a boosted hero would start below its maximum.
  if (resetHealth) SetHealth(MaxHealth());
  // A remote side's health write does nothing, so its heroes take the clamped reading directly.
  if (IsRemoteOwner()) _health = Health();
  delayedHealth = static_cast<float>(Health());

  SetArmor(0);
  SetWard(0);
  SetShield(0);

  ApplyResistances();
  UpdateResistances();
  UpdateHealth();
  UpdateHealthBars();
  if (gameObject()->activeInHierarchy()) SetupUltBar();
  StolenGold = 0;
  if (view.CardIDLbl) view.CardIDLbl->SetText(heroAsset->ID);

  if (auto extra = heroAsset->ExtraData.get()) extra->ActivateScripts(*gameObject());
  // Null for a hero without the component, such as a local one loaded before its Start has added
  // it.
  if (auto* health = HealthHistory(); health && resetHealth) health->ResetHealthToFull();
}

void HeroVisual::ApplyResistances() {
  if (!_effects) return;
  HeroStatus& e = *_effects;
  // Cleared first, so a reload after the bane has ended leaves nothing of the earlier amounts.
  e.BaseResistArcana = e.BaseResistElemental = e.BaseResistLight = e.BaseResistNature = e.BaseResistVoid = 0;
  e.ResistArcanaPercent = e.ResistElementalPercent = e.ResistLightPercent = e.ResistNaturePercent =
      e.ResistVoidPercent = 0;
  if (!heroAsset || !BaneAsset::IsBaneActive(BaneAsset::ID::EnemiesReceiveResistances)) return;
  // The asset's numbers only choose the schools; the amount is always the bane's.
  float value = static_cast<float>(BaneAsset::BaneValue(BaneAsset::ID::EnemiesReceiveResistances)) * 0.01f;
  // With a bane value of 25, value is 0.25: an asset resistance of 40 gives 0.25, not 0.40, and
  // one of 0 gives none.
  if (heroAsset->ResistArcana > 0) e.BaseResistArcana = value;
  if (heroAsset->ResistElemental > 0) e.BaseResistElemental = value;
  if (heroAsset->ResistLight > 0) e.BaseResistLight = value;
  if (heroAsset->ResistNature > 0) e.BaseResistNature = value;
  if (heroAsset->ResistVoid > 0) e.BaseResistVoid = value;
}

std::shared_ptr<CardAsset> HeroVisual::PassiveCard(bool* rankCallsForOne) const {
  // The flag separates two null results: no passive is due at all, or one is due and the asset has
  // none. ActivatePassive can warn about the second alone.
  if (rankCallsForOne) *rankCallsForOne = false;
  if (!heroAsset) return nullptr;
  HeroPassiveType type = HeroPassiveType::Any;
  bool chosen = true;
  // The first match wins, so an elusive elite gets the Trash passive and an elite boss the Elite
  // one.
  if (IsEllusive) type = HeroPassiveType::Trash;
  else if (IsEliteMonster) type = HeroPassiveType::Elite;
  else if (IsSuperEliteMonster) type = HeroPassiveType::SuperElite;
  else if (heroAsset->HeroDifficulty == HeroDifficulty::Boss) type = HeroPassiveType::Boss;
  else chosen = false;
  if (heroAsset->Type == HeroType::Hero) {
    type = HeroPassiveType::Hero;
    chosen = true;
  }
  if (rankCallsForOne) *rankCallsForOne = chosen;
  return chosen ? heroAsset->GetPassive(type) : nullptr;
}

void HeroVisual::ActivatePassive() {
  try {
    if (!heroAsset || !_owner || !gameObject()->activeInHierarchy()) return;
    bool chosen = false;
    std::shared_ptr<CardAsset> card = PassiveCard(&chosen);
    // A card that names a passive is that passive's face: the holder runs the passive.
    if (card && HeroPassive::NamesPassive(card->ID)) return;
    if (!card) {
      // An ordinary monster has no passive, and a hero of the party whose asset names no passive
      // card has its class passive (or none, by its class) in its passive holder: only a monster
      // whose rank calls for a passive card it lacks is missing one.
      if (chosen && heroAsset->Type != HeroType::Hero)
        GameLog::WarningFormat("Passive for {0} not found!.", heroAsset->name);
      return;
    }
    // False means that no battle card could be made from the asset; exceptions end in the catch
    // below, so a failed passive does not stop the battle's start.
    if (!hero_rules::PlayPassiveCard(this, card))
      GameLog::ErrorFormat("Passive for {0} not found!. Passive Card: {1}", heroAsset->name, card->name);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

// ---- helpers of the rule files ----

namespace hero_rules {

ICharacter* CharacterWithID(int id) { return IDHolder::FindICharacter(id); }

HeroVisual* HeroWithID(int id) { return dynamic_cast<HeroVisual*>(CharacterWithID(id)); }

// The leading :: is needed: without it the name would find this very function and call itself
// without end.
int SideID(Player* side) { return ::SideID(side); }

bool BreachBattle() { return BattleRunHooks::Current().NodeBattleType() == NodeBattleID::Breach; }

std::shared_ptr<CardAsset> BossPassiveCard() {
  const GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->BossPassiveCard.get() : nullptr;
}

bool PlayPassiveCard(HeroVisual* hero, const std::shared_ptr<CardAsset>& card) {
  std::shared_ptr<CardLogic> battleCard = CardLogic::Create(card, hero->Owner(), hero, -1);
  if (!battleCard) return false;
  battleCard->ActivateEffect1(hero, hero, false);
  return true;
}

namespace {
std::vector<ICharacter*> CharactersOf(const std::vector<BoardSlot*>& slots) {
  std::vector<ICharacter*> characters;
  // Slots that are null or empty are left out, so the result can be shorter than the slot list and
  // positions in the two need not match.
  for (BoardSlot* slot : slots)
    if (ICharacter* c = slot ? slot->Character() : nullptr) characters.push_back(c);
  return characters;
}
}  // namespace

std::vector<ICharacter*> InALineTargets(int characterID) {
  BoardManager* board = BattleContext::Board();
  if (!board) return {};
  try {
    // An exception from the board is logged and read as no targets, so a caller cannot tell a
    // failure from an empty line.
    return CharactersOf(board->GetInALineTargets(characterID));
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return {};
  }
}

std::vector<ICharacter*> AdjacentTargets(int characterID, bool includeCenter) {
  std::array<ICharacter*, 3> around{};
  const int n = AdjacentTargetsInto(characterID, includeCenter, around);
  return std::vector<ICharacter*>(around.begin(), around.begin() + n);
}

int AdjacentTargetsInto(int characterID, bool includeCenter, std::array<ICharacter*, 3>& out) {
  BoardManager* board = BattleContext::Board();
  if (!board) return 0;
  try {
    std::array<BoardSlot*, 3> slots{};
    const int slotCount = board->AdjacentTargetsInto(characterID, includeCenter, slots);
    int n = 0;
    // Characters are packed to the front: with slots A, empty, C, out receives A and C and the
    // result is 2. Entries from that count on are left as the caller had them.
    for (int i = 0; i < slotCount; ++i)
      if (ICharacter* c = slots[static_cast<size_t>(i)]->Character()) out[static_cast<size_t>(n++)] = c;
    return n;
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return 0;
  }
}

std::vector<std::pair<int, bool>> HandCards(HeroVisual* hero) {
  std::vector<std::pair<int, bool>> cards;
  // Copies ids instead of handing out the cards, so a caller can walk the result while heroCards
  // changes. Null entries are skipped, and a card without an asset counts as not ultimate.
  if (hero)
    for (CardLogic* card : hero->heroCards)
      if (card) cards.emplace_back(card->ID, card->CardAsset && card->CardAsset->Ultimate());
  return cards;
}

bool LocalControlsOn() {
  Player* local = BattleContext::LocalSide();
  return local && local->Board && local->Board->ControlsON;
}

void QueueDealDamage(DamageSource source, ComboType type, int targetID, int casterID, int amount, bool isCrit,
                     bool showFX, bool comboCard, bool piercing) {
  // Nothing is applied here: the command goes to the queue with target and caster as ids.
  std::make_shared<DealDamageCommand>(source, type, targetID, casterID, amount, isCrit, nullptr, showFX, comboCard,
                                      piercing)
      ->AddToQueue();
}

void QueueHeal(HealType type, ComboType combo, int targetID, int casterID, int amount, bool showDE, bool calculate) {
  // The heal command resolves its ids when it is made; a miss is its creator's failure.
  try {
    std::make_shared<HealCommand>(type, combo, targetID, casterID, amount, showDE, nullptr, calculate)->AddToQueue();
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

void QueueDiscard(int cardID, int ownerID, int heroID, bool manualDiscard) {
  // A failure to make this command reaches the caller, as with damage and unlike a heal.
  std::make_shared<DiscardCommand>(cardID, ownerID, heroID, manualDiscard)->AddToQueue();
}

void QueueDestroyCard(int cardID, int playerID, bool killCardNow) {
  std::make_shared<DestroyCardCommand>(cardID, playerID, killCardNow)->AddToQueue();
}

}  // namespace hero_rules
