/*
 * Runs a summoned minion's battle state, from loading its card to its death or the reuse of its
 * object. Damage, Heal and the maximum-health changes go through SetHealth, which clamps, redraws,
 * starts the death at zero and raises the change event. Load prepares the object for a card; Die
 * runs the death effects and leaves a coroutine to free the slot; Replace runs the effects but
 * keeps the object in place for the next Load. The MinionStatus component in Effects supplies the
 * maximum-health bonuses and the status flags that these steps consult.
 */
#include "battle/minion.h"

#include <algorithm>
#include <optional>
#include <string>

#include "artifacts/artifact_rule_scripts.h"
#include "battle/battle_context.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_combos.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion_helpers.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/empty_slot_character.h"
#include "board/fx_shoot.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/record_services.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"
#include "spells/game_fx_manager.h"
#include "status/base_status_effect.h"

namespace minion_detail {

// Prefers the Manager link and searches the object's components only when it is unset. The result
// can be null, so callers test it before drawing.
OneSummonManager* ViewOf(const Minion* m) {
  if (!m) return nullptr;
  if (m->Manager) return m->Manager;
  return m->GetComponent<OneSummonManager>();
}

void PlayAudio(Minion* m, const char* path) { engine::Audio::PlayOneShot(path, m->transform()->position()); }

void FloatingText(engine::GameObject* at, const std::string& text) {
  if (at) DamageEffects::CreateTextEffect(at->transform()->position(), text, 1.0f, 0, 1.0f);
}

bool InBattle() { return BattleContext::InBattle(); }

bool IsLocalSide(Player* side) { return BattleContext::IsLocalSide(side); }

}  // namespace minion_detail

using minion_detail::FloatingText;
using minion_detail::InBattle;
using minion_detail::IsLocalSide;
using minion_detail::PlayAudio;
using minion_detail::ViewOf;

namespace {

// The label shows health and shield together; the bar the health alone.
void ShowHealth(Minion* m) {
  OneSummonManager* v = ViewOf(m);
  if (!v) return;
  if (v->HealthText) v->HealthText->SetText(std::to_string(m->Health() + m->Shield()));
  v->UpdateHealth(m->Health());
}

// The green "+amount" at the object.
void ShowHealNumber(engine::GameObject* at, int amount) {
  if (at) DamageEffects::CreateHealthEffect(at->transform()->position(), amount, false, false, false, false);
}

int Round(float v) { return engine::Mathf::RoundToInt(v); }

// A heal, shield or amount halved: round(max(amount - amount x 0.5, 0)).
int Halved(int amount) {
  // An amount of 10 gives 5. A negative one such as -4 gives -2 before the floor and so ends as 0.
  float a = static_cast<float>(amount);
  return Round(std::max(a - a * 0.5f, 0.0f));
}

}  // namespace

// ---- creation and events ----

Minion::~Minion() = default;

// Its summon projectiles still in flight go with it.
void Minion::DestroyProjectiles() {
  for (FXShoot* fx : engine::GameObject::FindObjectsOfType<FXShoot>(true))
    if (fx->caster.get() == gameObject()) engine::Destroy(fx->gameObject());
}

void Minion::Awake() {
  _combo = GetComponent<HeroCombos>();
  Effects = GetComponent<MinionStatus>();
  // Both companion components are added when the object lacks them, and each gets a pointer back
  // to this minion.
  if (!Effects) Effects = gameObject()->AddComponent<MinionStatus>();
  Effects->Owner = this;
  _damageHistory = GetComponent<::DamageHistory>();
  if (!_damageHistory) _damageHistory = gameObject()->AddComponent<::DamageHistory>();
  _damageHistory->Owner = this;
  if (!_id) _id = GetComponent<IDHolder>();
  // The slot is the parent object, so the buffs are picked up here only if the minion already sits
  // under a slot when it awakes.
  if (BoardSlot* slot = MyBoardSlot()) BoardSlotBuffs = slot->Buffs;
}

// The three subscriptions last from enabling to disabling. OnDestroy drops them too, so Drop can
// run on a subscription already dropped.
void Minion::OnEnable() { Subscribe(); }
void Minion::OnDisable() { Unsubscribe(); }
void Minion::OnDestroy() { Unsubscribe(); }

void Minion::Subscribe() {
  _onTurnMinionAttack.Keep(this, &Minion::OnTurnMinionAttack);
  _onHit.Keep(this, &Minion::OnHit);
  _onTurnStarted.Keep(this, &Minion::OnTurnStarted);
}

void Minion::Unsubscribe() {
  _onTurnMinionAttack.Drop();
  _onHit.Drop();
  _onTurnStarted.Drop();
}

// ---- identity and reads ----

int Minion::ID() const { return _id ? _id->UniqueID() : -1; }

void Minion::SetID(int id) {
  // Finds or adds the holder on demand, so an id can be set before Awake has cached one. Until a
  // holder exists, ID() answers -1.
  if (!_id) _id = GetComponent<IDHolder>();
  if (!_id) _id = gameObject()->AddComponent<IDHolder>();
  _id->SetUniqueID(id);
}

// Asked of the hierarchy on each call, so the answer follows the minion when it is moved. Null
// without a parent, or when the parent is no slot.
BoardSlot* Minion::MyBoardSlot() const {
  engine::Transform* parent = gameObject() ? gameObject()->transform()->parent() : nullptr;
  return parent ? parent->gameObject()->GetComponent<BoardSlot>() : nullptr;
}

// SummonCard wins over the battle card's asset. Load relies on this: it sets SummonCard early and
// needs the new card's maximum before it assigns _cardLogic.
const ::CardAsset* Minion::Card() const {
  if (SummonCard) return SummonCard.get();
  return _cardLogic ? _cardLogic->CardAsset.get() : nullptr;
}

// Worked out on each call and not stored, so a changed bonus moves the maximum at once, while
// _health stays as it is until the next SetHealth clamps it. Without a card the base is 0.
int Minion::MaxHealth() const {
  const ::CardAsset* card = Card();
  int cardMax = card ? card->MaxHealth : 0;
  return Effects ? Effects->CalcMaxHealth(cardMax) : cardMax;
}

// A fraction, not a number out of 100: 15 of 20 gives 0.75. A maximum of 0 answers 0 and avoids
// the division.
float Minion::HealthPercent() const {
  int max = MaxHealth();
  return max == 0 ? 0.0f : static_cast<float>(_health) / static_cast<float>(max);
}

std::string Minion::Name() const {
  if (const ::CardAsset* card = Card()) return card->Localized_Name();
  return gameObject() ? gameObject()->name : std::string();
}

// ---- writable properties ----

void Minion::SetHealth(int value) {
  int previous = _health;
  int max = MaxHealth();
  // With a maximum of 20, a value of 25 becomes 20 and -3 becomes 0.
  _health = value > max ? max : std::max(value, 0);
  ShowHealth(this);
  // The whole death runs inside this call, so its events are triggered before the health event at
  // the end of this method.
  if (_health < 1) Die(_damageHistory ? _damageHistory->LastDamageDealer.SourceID : 0);
  // A hero carrying Jora's vengance sends the minion in its lane into a frenzy once the minion's
  // health falls to the artifact's share; the frenzy stays for the minion's life.
  if (Effects && !Effects->Has(MinionEffects::Frenzy) && MaxHealth() > 0)
    if (BoardSlot* slot = MyBoardSlot(); slot && slot->Owner)
      if (BoardSlot* laneHero = slot->Owner->GetHeroSlot(slot->Lane))
        if (auto* hero = CharacterAs<HeroVisual>(laneHero->Character()); hero && hero->Effects())
          if (const Artifact_JorasVengance* joras = Artifact_JorasVengance::Of(hero->Effects());
              joras && static_cast<float>(_health) / static_cast<float>(MaxHealth()) <= joras->BelowHealthPercent())
            Effects->Set(MinionEffects::Frenzy);
  // Carries the clamped value, and is raised even when the health did not change.
  EventHealthChanged::Trigger(this, EventHealthChanged(this, _health, previous));
}

void Minion::SetShield(int value) {
  int previous = _shield;
  _shield = value;
  ShowHealth(this);
  EventShieldChanged::Trigger(this, EventShieldChanged(this, previous, value, false));
}

void Minion::SetArmor(int value) {
  int previous = _armor;
  _armor = value;
  if (OneSummonManager* v = ViewOf(this)) v->UpdateArmor();
  EventShieldChanged::Trigger(this, EventShieldChanged(this, previous, value, false));
}

void Minion::SetWard(int value) {
  int previous = _ward;
  _ward = value;
  if (OneSummonManager* v = ViewOf(this)) v->UpdateWard();
  // The true marks the change as ward; shield and armour send false through the same event type.
  EventShieldChanged::Trigger(this, EventShieldChanged(this, previous, value, true));
}

// ---- damage and healing ----

int Minion::Damage(DamageSource source, ComboType combo, int amount, int sourceID, bool isCrit, bool pierceArmor) {
  // A dead minion takes nothing and raises no event. This covers hits that arrive between its
  // death and the moment DisableRoutine switches it off.
  if (_isDead) return 0;
  // Immunity turns away direct hits (and spends a stack of the immune status); damage over
  // time, splash, corruption, status and bane damage still land.
  if (Effects && Effects->Has(MinionEffects::Immune) &&
      (source == DamageSource::Direct || source == DamageSource::Backlash || source == DamageSource::Shock ||
       source == DamageSource::Artifact || source == DamageSource::Minion)) {
    DamageEffects::CreateStatusIconEffect(transform()->position(), StatusType::Immune, 1.0f);
    // The flag and the status effect are looked up separately, so a stack is spent only when an
    // effect is registered under this minion's id.
    if (BaseStatusEffect::HasEffect(EffectID::Immune, ID()))
      BaseStatusEffect::RemoveEffectFromObject(EffectID::Immune, ID(), 1);
    // The hit goes on with 0 instead of returning, so the history, the damage display and the
    // damage event still get it.
    amount = 0;
  }
  // Armour and then ward come off every hit without being used up; poison goes past both.
  // What the ward and the shield stopped, for the damage record.
  int wardTaken = 0;
  int shieldTaken = 0;
  // A hit of 10 against armour 3 and ward 4 becomes 7 and then 3, with 4 noted as taken by the
  // ward. The armour's share is not noted. Despite its name, pierceArmor skips the ward as well.
  if (source != DamageSource::Poison && !pierceArmor) {
    if (Armor() >= 1) amount = std::max(amount - Armor(), 0);
    if (Ward() >= 1) {
      wardTaken = std::min(amount, Ward());
      amount -= wardTaken;
    }
  }
  // Records the amount after armour and ward but before the shield. It must come before SetHealth
  // below, because a death there reads the last damage dealer from this history.
  if (_damageHistory) _damageHistory->Add(source, sourceID, amount, 0);
  if (OneSummonManager* v = ViewOf(this)) v->ShowDamage(amount);
  int shield = Shield();
  if (shield >= 1) {
    // Unlike armour and ward, the shield is used up: 7 against a shield of 4 clears it and leaves
    // 3 for the health, while 3 against 4 leaves a shield of 1 and nothing for the health.
    if (amount < shield) {
      SetShield(shield - amount);
      shieldTaken = amount;
      amount = 0;
    } else {
      SetShield(0);
      shieldTaken = shield;
      amount -= shield;
    }
  }
  // A hit stopped completely skips SetHealth, so it raises no health event.
  if (amount >= 1) SetHealth(_health - amount);

  // The attacking hero's lifesteal.
  ICharacter* attacker = nullptr;
  // The lookup can throw for an unknown id. Catching it here keeps the attacker null and lets the
  // hit be finished and recorded.
  try {
    attacker = IDHolder::GetICharacter(sourceID);
  } catch (const std::exception&) {
    GameLog::Warning("Can't find the attacker for Lifesteal");
  }
  if (auto* hero = CharacterAs<HeroVisual>(attacker); hero && hero->Effects()) {
    // Counts what got past the shield, without a cap at the health that was left, so overkill
    // counts too. A lifesteal of 0.25 on 8 gives 2.
    int ls = Round(hero->Effects()->LifestealPercent() * static_cast<float>(amount));
    // With the vial the stolen amount becomes armour for the hero instead of a heal, and
    // EventLifesteal is not raised.
    if (hero->Effects()->Has(HeroEffects::BlackbloodVial)) {
      hero->AddArmor(ShieldType::Direct_Armor, ls, hero->ID());
    } else if (ls >= 1) {
      ShowHealNumber(hero->gameObject(), ls);
      hero->Heal(HealType::Direct, ls, sourceID, true);
      EventLifesteal::Trigger(this, EventLifesteal(this, ls));
    }
  }
  // The record names its source too; one that cannot be found is logged and the hit still
  // counts, as a hero's does.
  std::optional<EventDamage> record;
  try {
    // As a hero's, the record carries what the shield and the ward stopped.
    record.emplace(this, sourceID, amount, shieldTaken, wardTaken, isCrit, source, combo);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("EventDamage not raised: ") + e.what());
  }
  // Raised outside the try, so an exception from a listener is not logged as a failed record.
  // After a killing hit, EventSummonDied has already been triggered by now.
  if (record) EventDamage::Trigger(this, *record);
  return amount;
}

int Minion::Heal(HealType type, int amount, int sourceID, bool showDE) {
  // The Overgrowth bonus goes in first, under the maximum as it stands, and is not part of the
  // amount shown, reported or returned.
  if (Effects && Effects->OvergrowthStacks >= 1) SetHealth(_health + Round(Effects->OvergrowthPercent()));
  if (Effects && Effects->Has(MinionEffects::Wounded) &&
      (type == HealType::Direct || type == HealType::Regen || type == HealType::Artifact))
    amount = Halved(amount);
  // A heal raises the maximum by the same amount, so it lands in full even at full health.
  if (Effects) Effects->SetHealthFlat(Effects->HealthFlat() + amount);
  // The flat bonus has to be raised before this call, since SetHealth clamps to the maximum: at 20
  // of 20, a heal of 5 would otherwise be cut back to 20.
  SetHealth(_health + amount);
  if (showDE) ShowHealNumber(gameObject(), amount);
  EventHealed::Trigger(this, EventHealed(this, amount, sourceID, type));
  return amount;
}

int Minion::AddShield(ShieldType type, int amount, int) {
  // With both flags the order matters for rounding: 20 first grows to 30 and is then halved to 15.
  // A Refresh is added unchanged.
  if (type != ShieldType::Refresh && Effects) {
    if (Effects->Has(MinionEffects::Ward)) amount += Round(static_cast<float>(amount) * 0.5f);
    if (Effects->Has(MinionEffects::Sunder)) amount = Halved(amount);
  }
  SetShield(Shield() + amount);
  return amount;
}

int Minion::AddArmor(ShieldType type, int amount, int sourceID) {
  // A wounded minion gains between 0 and 100: 130 becomes 100 and a negative amount 0. A Refresh,
  // or a minion without wounds, takes the amount as given.
  if (type != ShieldType::Refresh && Effects && Effects->Has(MinionEffects::Wounded))
    amount = engine::Mathf::Clamp(amount, 0, 100);
  SetArmor(Armor() + amount);
  // The second event of this call. SetArmor has already sent the old and new totals; this one adds
  // the amount, its source and the type.
  EventShielded::Trigger(this, EventShielded(this, amount, sourceID, type));
  return amount;
}

int Minion::AddWard(ShieldType type, int amount, int sourceID) {
  if (type != ShieldType::Refresh && Effects && Effects->Has(MinionEffects::Wounded))
    amount = engine::Mathf::Clamp(amount, 0, 100);
  SetWard(_ward + amount);
  EventShielded::Trigger(this, EventShielded(this, amount, sourceID, type));
  return amount;
}

int Minion::RemoveShield(int amount, int sourceID) {
  SetShield(Shield() - amount);
  // The Break type is what marks a loss, as the amount is sent with the sign it was given.
  EventShielded::Trigger(this, EventShielded(this, amount, sourceID, ShieldType::Break));
  return amount;
}

int Minion::RemoveArmor(int amount, int sourceID) {
  SetArmor(Armor() - amount);
  EventShielded::Trigger(this, EventShielded(this, amount, sourceID, ShieldType::Break));
  return amount;
}

int Minion::RemoveWard(int amount, int sourceID) {
  SetWard(_ward - amount);
  EventShielded::Trigger(this, EventShielded(this, amount, sourceID, ShieldType::Break));
  return amount;
}

// Differs from RemoveArmor in raising no EventShielded: listeners get only the change event from
// SetArmor, and the source id is unused.
int Minion::ReduceArmor(int amount, int) {
  SetArmor(Armor() - amount);
  return amount;
}

int Minion::ReduceWard(int amount, int) {
  SetWard(_ward - amount);
  return amount;
}

void Minion::DestroyShield() { SetShield(0); }
void Minion::DestroyArmor() { SetArmor(0); }
void Minion::DestroyWard() { SetWard(0); }

// ---- attack and health changes ----

void Minion::ChangeAttackDamage(int amount) {
  engine::Application::LogMessage("Adding Attack Damage to Minion. Base Amount = " + std::to_string(_attackDamage) +
                                      " and Bonus Amount = " + std::to_string(amount),
                                  engine::LogType::Log);
  const ::CardAsset* card = Card();
  // A trap's attack is not changed here; the call leaves before both the value and its display.
  if (card && card->Trap) return;
  _attackDamage += amount;
  if (OneSummonManager* v = ViewOf(this)) v->UpdateAttackVisual(_attackDamage);
}

void Minion::ChangeAttackDamage(float percent) {
  // The share is taken of the base set by Load, not of the current attack, so repeated bonuses do
  // not compound: a base of 4 at 0.5 gains 2 each time. The floor makes a negative percentage add
  // nothing.
  _attackDamage += std::max(0, Round(static_cast<float>(_attackDamageBase) * percent));
  if (OneSummonManager* v = ViewOf(this)) v->UpdateAttackVisual(_attackDamage);
}

void Minion::ChangeMaxHealth(int amount) {
  // The maximum moves first, so that added health is not clamped to the old one. A negative amount
  // lowers both and can kill through SetHealth.
  if (Effects) Effects->SetHealthFlat(Effects->HealthFlat() + amount);
  SetHealth(_health + amount);
  if (OneSummonManager* v = ViewOf(this)) v->UpdateHealthVisual(_health);
}

void Minion::ChangeMaxHealth(float percent) {
  if (Effects) Effects->SetHealthPercent(percent);
  const ::CardAsset* card = Card();
  int cardMax = card ? card->MaxHealth : 0;
  // The gain is measured on the card's own maximum, without bonuses: 0.5 on a card with 10 adds 5.
  SetHealth(_health + Round(static_cast<float>(cardMax) * percent));
  if (OneSummonManager* v = ViewOf(this)) v->UpdateHealthVisual(_health);
}

// Moves the health directly, past armour, ward, shield, damage history and healing events; the
// clamp and a death at zero still apply.
void Minion::ChangeHealth(int amount) { SetHealth(_health + amount); }

// Only stores the bonuses. Load applies them, so this has to be called before the Load it is meant
// for.
void Minion::Promote(int promoteAttack, int promoteHP) {
  _promotedAttack = promoteAttack;
  _promotedHP = promoteHP;
}

void Minion::Demote() {
  // The attack is taken back at once, while the promoted health is only forgotten: current health
  // and maximum stay as they are.
  if (_promotedAttack > 0) ChangeAttackDamage(-_promotedAttack);
  _promotedAttack = 0;
  _promotedHP = 0;
}

void Minion::MinionFrenzy(float, int minionAttackStr) { _attackDamage += minionAttackStr; }

void Minion::Frenzy() {
  // Queues ApplyMinionFrenzyCommand(ID(), ID(), 0, 15, 35, battle card) once that command is
  // built; until then the frenzy does nothing.
}

// ---- loading, death, replacement, revival ----

void Minion::Load(CardLogic* cardLogic) {
  // Also calls off the DisableRoutine of an earlier death on this object: it tests this flag when
  // it wakes and would otherwise switch the new minion off.
  _isDead = false;
  if (OneSummonManager* v = ViewOf(this)) v->ToggleSummoningSickness(false);
  // The card first, so the maximum below is the card's. The battle card is made of the summoned
  // card, so its asset is the card from here on: an object reused for a new summon never keeps
  // the card of the one before.
  std::shared_ptr<CardLogic> card;
  if (cardLogic) {
    try {
      card = cardLogic->shared_from_this();
    } catch (const std::bad_weak_ptr&) {
      // Every battle card is made shared (CardLogic::Create); one that is not is already going.
      GameLog::Error("Minion - " + gameObject()->name +
                     " was handed a card that is no longer held by the battle; "
                     "it loads without it");
      card = nullptr;
    }
  }
  if (card && card->CardAsset) SummonCard = card->CardAsset;
  SetHealth(MaxHealth());
  const ::CardAsset* asset = Card();
  if (asset && asset->Block) {
    ActivateBlock();
    Taunt();
  }
  _cardLogic = card;
  SetShield(0);
  // Old statuses go before the promotion and command bonuses are added, so the clearing cannot
  // take those with it.
  if (Effects) Effects->RemoveAllStatuses();
  _attackDamage = asset ? asset->Attack : 0;
  // Taken before the bonuses below, so later percentage changes count from the card's attack
  // alone.
  _attackDamageBase = _attackDamage;
  _attackType = asset ? asset->MinionTargets : AffectedTargets::Single;
  if (_promotedAttack > 0 || _promotedHP > 0) {
    ChangeAttackDamage(_promotedAttack);
    ChangeMaxHealth(_promotedHP);
  }
  // Only the local side's minions get the owning hero's command, added equally to attack and
  // maximum health. A card with attack 3, promoted by 1 under a command of 2, starts with 6 unless
  // it is a trap.
  if (IsLocalSide(_owner)) {
    int c = HeroOwner && HeroOwner->Effects() ? HeroOwner->Effects()->CommandFlat() : 0;
    ChangeAttackDamage(c);
    ChangeMaxHealth(c);
  }
  // The abilities start and the spawn is announced only after the numbers are set, so they meet
  // the minion with its bonuses in place.
  if (asset && asset->Battlecry) Battlecry();
  if (asset && asset->PulseAbilityEffects) PulseAbility();
  EventMinionSpawned::Trigger(this, EventMinionSpawned(this, HeroOwner));
}

// Shared by Die, which passes true, and Replace, which passes false. The flag decides whether
// projectiles are destroyed now, whether health is set to 0 and whether a trap can go off.
// Unblocking, the death effect and the deathrattle happen either way.
void Minion::RunDeath(bool fireTrap, int sourceID) {
  const ::CardAsset* card = Card();
  // Replacement: the object is reused at once, so its projectiles go first.
  if (!fireTrap) DestroyProjectiles();
  if (card && card->Block) {
    // Without this the hero's slot would stay marked as blocked after its blocker is gone.
    if (BoardSlot* heroSlot = OwnHeroSlot()) heroSlot->Blocked = false;
    if (OneSummonManager* v = ViewOf(this)) v->ToggleBlockIcon(false);
  }
  if (fireTrap) SetHealth(0);
  EndProtection();
  if (InBattle()) {
    if (GameFXManager::Instance)
      GameFXManager::Place(GameFXManager::Instance->FXSummonDie(), transform()->position(),
                           engine::Quaternion::identity());
    PlayAudio(this, DEATH_AUDIO);
  }
  // A promotion ends with this life; otherwise the next Load on the object would apply it again.
  // One meant for the successor therefore has to be set after Replace.
  _promotedAttack = 0;
  _promotedHP = 0;
  if (card && card->Deathrattle) DeathRattle();
  if (fireTrap && card && card->Trap) TriggerTrap(sourceID);
}

void Minion::Die(int sourceID) {
  // The steps before the _isDead test run again on a repeated call. What follows the test happens
  // once, until Load clears the flag.
  if (Effects) {
    Effects->SetHealthFlat(0);
    Effects->RemoveAllStatuses();
  }
  if (_combo) _combo->End();
  SetShield(0);
  if (_isDead) return;
  // Must be set before RunDeath, which sets the health to 0 and so calls Die again from SetHealth.
  // The test above ends that inner call; without the flag the two would keep calling each other.
  _isDead = true;
  RunDeath(true, sourceID);
  // The event names the last damage dealer from the history, or 0 without one; sourceID is used
  // only for the trap.
  int killer = _damageHistory ? _damageHistory->LastDamageDealer.SourceID : 0;
  EventSummonDied::Trigger(this, EventSummonDied(this, killer));
  StartCoroutine(DisableRoutine(this));
}

// Clears up two frame ends after the death. The slot is emptied only if it still holds this
// object, so anything else placed there meanwhile stays.
engine::Routine Minion::DisableRoutine(Minion* self) {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  // A summon may have reused the object in the meantime; the new minion stays.
  if (!self->_isDead) co_return;
  if (self->Effects) self->Effects->RemoveAllStatuses();
  self->DestroyShield();
  // The slot first: deactivating the object ends this routine.
  if (BoardSlot* slot = self->MyBoardSlot(); slot && slot->Item() == self->gameObject()) slot->SetItem(nullptr);
  self->gameObject()->SetActive(false);
}

void Minion::Replace() {
  // Set first, so that a Die call during the replacement stops at its test. No coroutine is
  // started here, and the object stays active in its slot.
  _isDead = true;
  if (Effects) {
    Effects->SetHealthFlat(0);
    Effects->RemoveAllStatuses();
  }
  if (_combo) _combo->End();
  SetShield(0);
  RunDeath(false, 0);
  // No hit caused this death, so the event names the minion's own side in the killer's place, or 0
  // without an owner.
  int sideID = _owner ? _owner->ID() : 0;
  EventSummonDied::Trigger(this, EventSummonDied(this, sideID));
}

void Minion::Revive(float percentHP, int, bool, bool, int, bool) {
  if (Effects) Effects->RemoveAllStatuses();
  _lifespanCurrent = _lifespanMax;
  if (OneSummonManager* v = ViewOf(this)) v->UpdateLifespanDots(_lifespanCurrent);
  // The share is taken of the maximum as it stands once the statuses are gone: 0.5 of 20 gives 10.
  // A share that rounds to 0 leads into Die.
  SetHealth(Round(static_cast<float>(MaxHealth()) * percentHP));
}
