// The battle hero's damage pipeline: every hit on a hero ends here. In a fixed order it decides
// how much of a hit reaches health (lane minion soak, immunity, barrier and absorb, resistance,
// toughness, resilience, armour, ward, shield, allies' auras, indomitability), raises the damage
// events, keeps the damage history, queues the side effects the hit triggers (reflection, return
// status, health syphon, lifesteal) for later frames, and knocks the hero out below 1 health.

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>

#include "artifacts/artifact_rule_scripts.h"
#include "battle/battle_context.h"
#include "battle/battle_objectives_events.h"
#include "battle/card_logic.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "board/hero_visual_rules.h"
#include "board/perlin_shaker.h"
#include "board/player_area.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/world/animator.h"
#include "engine/world/camera.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/all_event_records.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/mutation_status_effects.h"
#include "status/stance_status_effects.h"

using engine::Mathf::RoundToInt;
using hero_rules::CharacterWithID;
using hero_rules::HeroWithID;
using hero_rules::Raise;

namespace {

bool IsOneOf(DamageSource s, std::initializer_list<DamageSource> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Sources that are the after-effects of an earlier hit or a ticking status: they never trigger
// the hero's own answers to an attacker.
bool IsSecondhand(DamageSource s) {
  using D = DamageSource;
  return IsOneOf(s, {D::DOT, D::Backlash, D::Shock, D::Poison, D::Bleed, D::Burn});
}

float Resistance(const HeroVisual& h, ComboType school) {
  switch (school) {
    case ComboType::Arcana: return h.ResistArcana();
    case ComboType::Elemental: return h.ResistElemental();
    case ComboType::Light: return h.ResistLight();
    case ComboType::Nature: return h.ResistNature();
    case ComboType::Void: return h.ResistVoid();
    default: return 0.0f;
  }
}

// The minion in the hero's own summon slot of its lane, found through the hero's board slot.
ICharacter* MinionInLane(HeroVisual* hero) {
  BoardSlot* slot = hero->boardSlot();
  if (!slot || !slot->Owner) return nullptr;
  BoardSlot* summon = slot->Owner->GetSummonByLane(slot->Lane);
  return summon ? CharacterAs<Minion>(summon->Character()) : nullptr;
}

ICharacter* EnemyHeroInLane(HeroVisual* hero) {
  BoardSlot* slot = hero->boardSlot();
  if (!slot || !slot->Owner || !slot->Owner->EnemyBoard) return nullptr;
  BoardSlot* enemy = slot->Owner->EnemyBoard->GetHeroByLane(slot->Lane);
  return enemy ? enemy->Character() : nullptr;
}

// The ReductionPercent of the juggernaut aura the ally carries; 0 without one.
float JuggernautPercent(int allyID) {
  auto effects = BaseStatusEffect::GetEffects(EffectID::Enchant_JuggernautAura, allyID);
  if (!effects) return 0.0f;
  for (BaseStatusEffect* e : *effects)
    if (!e->Ended()) return static_cast<float>(e->Amount()) * 0.01f;
  return 0.0f;
}

BaseStatusEffect* FirstEffect(EffectID id, int objectID) {
  auto effects = BaseStatusEffect::GetEffects(id, objectID);
  if (!effects) return nullptr;
  for (BaseStatusEffect* e : *effects)
    if (!e->Ended()) return e;
  return nullptr;
}

engine::Vector3 PositionOf(ICharacter* c) {
  engine::GameObject* go = c ? c->gameObject() : nullptr;
  return go ? go->transform()->position() : engine::Vector3{};
}

}  // namespace

int HeroVisual::Damage(DamageSource source, ComboType combo, int amount, int sourceID, bool isCrit, bool pierceArmor) {
  if (!BattleContext::InBattle()) return 0;
  if (BattleContext::TakeNoDamage() || _state == HeroState::Dead) {
    if (_damageHistory) _damageHistory->Add(source, sourceID, 0, 0);
    return 0;
  }

  Raise<EventDamageStart>(this, this, sourceID, amount, Armor(), Ward(), isCrit, source, combo);
  if (heroAsset && heroAsset->Type == HeroType::Hero)
    engine::Audio::PlayOneShot("event:/SFX/ui/combat/ui_heroTakeDamage", Position());

  // An exposed enemy in a breach battle no longer has health of its own: the shard takes the hit.
  if (!IsPlayer() && _state == HeroState::Exposed && hero_rules::BreachBattle()) {
    // The shard's handlers are not allowed to stop the hit.
    try {
      EventBreachDamage::Trigger(this, _owner, CharacterWithID(sourceID), this, source, combo, isCrit, amount);
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
    TriggerDamageEffect(amount);
    return amount;
  }
  // A handler of the start record may have knocked the hero out already.
  if (_state == HeroState::Dead) {
    UpdateHealth();
    return 0;
  }

  HeroStatus* fx = _effects;
  auto has = [fx](HeroEffects flag) { return fx && fx->Has(flag); };
  int d = amount;

  // The minion standing in front of the hero takes a direct hit first, up to its health and
  // shield; its own defences apply when that damage reaches it.
  if (source == DamageSource::Direct) {
    ICharacter* minion = MinionInLane(this);
    if (minion) {
      int pool = minion->Health() + minion->Shield();
      hero_rules::QueueDealDamage(DamageSource::Direct, combo, IdOf(minion), sourceID, std::min(d, pool), false, true,
                                  false, false);
      d = pool < d ? d - pool : 0;
    }
  }

  using D = DamageSource;
  if (IsOneOf(source, {D::Direct, D::Backlash, D::Shock, D::Artifact, D::Minion}) && has(HeroEffects::Immune)) {
    // One stack of immunity is spent on every such hit, also on one the minion soaked whole.
    DamageEffects::CreateStatusIconEffect(Position(), StatusType::Immune, 1.0f);
    d = 0;
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Immune, _id, 1);
  }

  const bool piercing = pierceArmor && !has(HeroEffects::NoPierceShield);
  // The character that dealt the hit, looked up only by the answers that need it: most hits meet
  // none of them. The first of them looks it up before anything it starts can run, and the steps
  // on the way only queue commands, so the answer is the one a lookup here would give.
  ICharacter* attacker = nullptr;
  bool attackerFound = false;
  auto dealer = [&]() {
    if (!attackerFound) {
      attacker = CharacterWithID(sourceID);
      attackerFound = true;
    }
    return attacker;
  };

  if (d >= 1 && has(HeroEffects::AncestralBarrier)) {
    std::make_shared<ApplyShieldCommand>(ComboType::None, this, dealer(), d, nullptr, false)->AddToQueue();
    FloatText(Position(), "Ancestral Barrier");
    if (BaseStatusEffect* mark = FirstEffect(EffectID::Mark_AncestralBarrier, _id)) mark->End();
    else GameLog::Write("Can't find Ancestral Barrier Script to remove", Log::EntryType::Normal);
    d = 0;
  }

  if (has(HeroEffects::Deflect) && !IsOneOf(source, {D::DOT, D::Backlash, D::Poison, D::Bleed, D::Burn})) {
    int half = RoundToInt(static_cast<float>(d) * 0.5f);
    ICharacter* enemy = EnemyHeroInLane(this);
    if (enemy)
      for (ICharacter* c : hero_rules::InALineTargets(IdOf(enemy)))
        if (c)
          hero_rules::QueueDealDamage(DamageSource::Backlash, ComboType::None, IdOf(c), _id, half, false, true, false,
                                      false);
    FloatText(Position(), "Counter!");
  }

  if (has(HeroEffects::Absorb)) {
    absorbedDamage += d;
    FloatText(Position(), "<color=blue>" + std::to_string(d));
    return 0;
  }

  try {
    if (has(HeroEffects::ReturnStatus)) {
      if (sourceID == _id || IsSecondhand(source)) {
        GameLog::Warning((heroAsset ? heroAsset->name : Name()) + " tried to damage themselves with return status");
      } else if (dealer()) {
        // The attacker gets back silence, stun or immobilize (codes 1 to 3), one stack for the
        // status's duration, named by the card of the hero's return-status status.
        const int target = IdOf(attacker);
        const int turns = fx->ReturnStatusDuration;
        std::shared_ptr<CardLogic> card;
        if (auto statuses = BaseStatusEffect::GetEffects(EffectID::ReturnStatus, _id);
            statuses && !statuses->empty() && statuses->front()->CardLogicID != CardLogic::NO_CARD)
          card = CardLogic::Get(statuses->front()->CardLogicID);
        switch (fx->ReturnStatusCode) {
          case 1: std::make_shared<ApplySilenceCommand>(target, _id, 1, turns, card.get())->AddToQueue(); break;
          case 2: std::make_shared<ApplyStunCommand>(target, _id, 1, turns, card.get())->AddToQueue(); break;
          case 3: std::make_shared<ApplyImmobilizeCommand>(target, _id, 1, turns, card.get())->AddToQueue(); break;
          default: break;
        }
        FloatText(PositionOf(attacker), "Return Status");
      }
    }
  } catch (const std::exception& e) {
    // Sending a status back is a bonus; its failure never stops the hit.
    GameLog::Error(e);
  }

  try {
    if (has(HeroEffects::SyphonHealth)) {
      if (sourceID == _id || IsSecondhand(source)) {
        GameLog::Warning((heroAsset ? heroAsset->name : Name()) + " tried to heal themselves with syphon health");
      } else if (dealer()) {
        // The sheet's read-out already holds the stacks' share.
        int heal = RoundToInt(fx->SyphonHealthPercent() * static_cast<float>(d));
        hero_rules::QueueHeal(HealType::Direct, combo, IdOf(attacker), _id, heal, true, true);
        FloatText(PositionOf(attacker), "Syphon Health");
      }
    }
  } catch (const std::exception& e) {
    // Likewise a bonus.
    GameLog::Error(e);
  }

  if (!piercing) {
    for (ComboType school :
         {ComboType::Arcana, ComboType::Elemental, ComboType::Light, ComboType::Nature, ComboType::Void}) {
      float resist = Resistance(*this, school);
      if (combo != school || resist <= 0.0f) continue;
      int before = d;
      int resisted = RoundToInt(resist * static_cast<float>(d));
      d = std::max(0, d - resisted);
      // What was resisted, never more than the hit itself.
      Raise<EventDamageResisted>(this, this, sourceID, school, std::min(before, resisted), source);
    }
  }

  if (has(HeroEffects::Toughness)) d = std::max(0, RoundToInt(static_cast<float>(d) * 0.5f));
  if (has(HeroEffects::Resilience)) d = std::max(0, d - BaseStatusEffect::GetStackCount(EffectID::Resilience, _id));

  // What the ward and the shield stopped, for the damage record.
  int wardTaken = 0;
  int shieldTaken = 0;
  if (!piercing) {
    if (int armor = Armor(); armor >= 1) d = std::max(0, d - armor);
    if (int ward = Ward(); ward >= 1) {
      wardTaken = std::min(d, ward);
      d -= wardTaken;
    }
    if (int shield = Shield(); shield >= 1) {
      shieldTaken = d < shield ? d : shield;
      DamageEffects::CreateArmorEffect(FirstShieldIconPosition(), shieldTaken, false, false, false, false);
      Raise<EventDamageShield>(this, this, shieldTaken, sourceID, source, combo);
      SetShield(shield - shieldTaken);
      d -= shieldTaken;
    }
  }

  // A guarded hero's guardian takes what is left of the hit as well; a status effect's damage (the
  // guardian's own share among them) is not passed on.
  if (source != D::StatusEffect)
    if (GuardianStance* guard = GuardianStance::Of(this)) guard->Trigger(sourceID, d);

  if (!IsOneOf(source, {D::Backlash, D::Shock, D::Artifact})) {
    std::array<ICharacter*, 3> around{};
    const int aroundCount = hero_rules::AdjacentTargetsInto(_id, true, around);
    for (int i = 0; i < aroundCount; ++i) {
      auto* ally = CharacterAs<HeroVisual>(around[static_cast<size_t>(i)]);
      if (!ally || ally == this || !ally->Effects()) continue;
      HeroStatus* allyFx = ally->Effects();
      // Each aura takes its share of what is left after the ones before it.
      auto share = [&](float percent) {
        int part = RoundToInt(percent * static_cast<float>(d));
        d = part;
        hero_rules::QueueDealDamage(DamageSource::Artifact, combo, ally->ID(), _id, part, false, true, false, false);
      };
      if (allyFx->Has(HeroEffects::JuggernautAura)) share(JuggernautPercent(ally->ID()));
      if (allyFx->Has(HeroEffects::CorruptedSkin))
        if (const auto* skin = allyFx->Get<Artifact_CorruptedSkin>(HeroEffects::CorruptedSkin))
          share(skin->ReductionPercent());
    }
  }

  if (has(HeroEffects::Indomitability)) d = RoundToInt(static_cast<float>(d) * 0.5f);

  int health = Health();
  if (_damageHistory) _damageHistory->Add(source, sourceID, d >= health ? health : d, 0);
  SetHealth(health - d);
  // SetHealth shows the health it sets; a remote side's hero, whose health its own game sets, is
  // shown as it stands.
  if (IsRemoteOwner()) UpdateHealth();
  if (auto* history = HealthHistory()) history->TakeDamage(d);
  TriggerDamageEffect(d);

  // Only a direct hit steals life back, so no other hit looks its dealer up.
  HeroVisual* thief = source == DamageSource::Direct ? HeroWithID(sourceID) : nullptr;
  if (thief && thief->Effects()) {
    HeroStatus* tfx = thief->Effects();
    // The sheet's read-out already holds the stacks' share.
    int steal = RoundToInt(tfx->LifestealPercent() * static_cast<float>(d));
    // A critical hit of a thief with the razorshard adds the shard's share of the hit.
    if (isCrit && tfx->Has(HeroEffects::FengsRazordshard))
      if (const Artifact_FengsRazorshard* shard = Artifact_FengsRazorshard::Of(tfx))
        steal += RoundToInt(shard->LifestealPercent() * static_cast<float>(d));
    if (tfx->Has(HeroEffects::BlackbloodVial)) {
      thief->AddArmor(ShieldType::Direct_Armor, steal, thief->ID());
    } else if (steal >= 1) {
      // The record names the hero the life is drawn from, as a minion's lifesteal record does.
      BaseEvent<EventLifesteal>::Trigger(this, EventLifesteal(this, steal));
      hero_rules::QueueHeal(HealType::Direct, combo, thief->ID(), thief->ID(), steal, true, true);
    }
  }

  // The record carries what the shield and the ward stopped, so that its Amount (health plus
  // shield) is the damage the hit did; the shield left over is no damage taken.
  Raise<EventDamage>(this, this, sourceID, d, shieldTaken, wardTaken, isCrit, source, combo);
  if (_state == HeroState::Alive && Health() <= 0) Die(sourceID);
  return d;
}

void HeroVisual::DamageHealthDirectly(int amount, int sourceID, ComboType combo) {
  DamageEffects::CreateDamageEffect(Position(), amount, combo, 1.0f, false, false);
  SetHealth(Health() - amount);
  UpdateHealth();
  if (auto* history = HealthHistory(); history && BattleContext::InBattle()) history->TakeDamage(amount);
  Raise<EventDamage>(this, this, sourceID, amount, 0, 0, false, DamageSource::Direct, combo);
  if (Health() < 1) Die(sourceID);
}

void HeroVisual::TriggerDamageEffect(int amount) {
  // The portrait's flash and shake belong to the hero's presentation.
  if (amount < 1) return;
  // The hit animations belong to the portrait's animator, which the view puts on the portrait.
  if (view.HeroAnimator) StartCoroutine(DamageHeroCO());
  float duration = engine::Mathf::Clamp(static_cast<float>(amount) * 0.125f, 0.0f, 0.5f);
  float magnitude = engine::Mathf::Clamp(static_cast<float>(amount) * 0.15f, 0.0f, 1.0f);
  // The battle camera's shaker, by rotation (its stored speed).
  if (!engine::Camera::main()) GameLog::Warning("_mainCamera is null");
  else if (PerlinShaker* shaker = PerlinShaker::OfMainCamera()) shaker->DoShakeRot(duration, magnitude, 0);
  else GameLog::Warning("PerlinShaker is null");
}

engine::Routine HeroVisual::DamageHeroCO() {
  static const std::string kHits[] = {"Hit_A", "Hit_B", "Hit_C", "Hit_D"};
  if (engine::Animator* animator = view.HeroAnimator)
    for (const std::string& hit : kHits) animator->SetBool(hit, false);
  co_await engine::EndOfFrame{};
  if (engine::Animator* animator = view.HeroAnimator) animator->SetBool(kHits[engine::Random::Range(0, 4)], true);
}
