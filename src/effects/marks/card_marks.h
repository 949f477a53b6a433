#pragma once
// The marks: statuses that wait on a character for one trigger, act once and end. Each is a trio
// (applier ApplyMark<Name>, command Mark<Name>Command, status StatusEffect_Mark_<Name>; the
// spellings MarkThePrey, KineticBlastCommand and AttonementCommand are the card data's own). The
// applier hands the caster, the slot's character, Value1 as the amount, Value2 as the duration and
// the card to the command and plays nothing; the command adds the mark to a living hero or minion
// (a hero in Stasis shows "STASIS"), intellect on. A mark shows the picture of the card that laid
// it, never counts down, and a second one replaces the first.
//
// Marks that answer a hit on the marked character from the other side, by the hit card's school:
//   ExplosiveTrap  (Elemental) the attacker's card strikes the marked one's row for the amount.
//   KineticBlast   (Light) the mark's card strikes the marked one's row for the amount, as the
//                  marked one's blow.
//   NoxiousTrap    (Nature) poison of the amount for one turn on the marked one.
//   Pacify         (Light) weak of the amount, for as many turns, on the marked one.
//   SerratedTrap   (Elemental) vulnerable of the amount for one turn (the hit's card).
//   MarkThePrey    (Nature) vulnerable of the amount for one turn (the mark's card).
// Marks that answer a card played at the marked character, by the card's school:
//   ConcussiveBlast (Elemental, anyone's) a stun on the marked one, from who laid the mark.
//   LavaTorrent     (Elemental, anyone's) the card's caster loses up to the amount of its debuffs
//                   and gains the mark's duration in power.
//   LifeSpring      (Nature, an enemy's) the card's caster, a battle hero, gains the amount in AP;
//                   any other caster leaves the mark waiting.
//   LightDiffusion  (Light, an enemy's) the marked one loses up to the amount of its buffs.
//   Pierceheart     (Elemental, an enemy's) the amount goes to the marked one's combo, which
//                   opens no combo.
// Marks with other triggers:
//   AerialShot       the marked one's next arrow card is played again, free, by who laid the mark.
//   AncestralBarrier (hero only) the hero's next hit becomes shield (the hero's damage rule).
//   Attonement       after the marked one's next cast that is not an ultimate, it heals the amount
//                    for each AP the card cost.
//   DeathSentence    when the marked hero dies, who laid the mark is cleansed and heals the amount.
//   GhostRound       the hero's next ammunition spend costs nothing (the ammo status's rule).
//   CrusaderStandard (hero only, by ids, its status with the enchantments) the hero's next Arcana
//                    card goes back to its hand (the deck's rule); its applier alone of the marks
//                    shows the card's projectile.
// With them: InspiringPresence (hero only, no icon, lasting) holds the flag that lets a summon onto
// a living minion take over its health and attack; MantraOfHarmony (an enchant that counts down
// by turns) gives its holder chi of its amount for every enemy it hits.

#include "commands/trio_command.h"
#include "effects/lasting_buffs/stances_and_auras.h"
#include "effects/status_appliers/trio_status.h"

class CardLogic;
class EventAbilityEnded;
class EventCardPlayed;
class EventHeroDied;
class EventOnHit;
class EventSpellEffectEnded;
class SpellEffectBase;

constexpr StatusIdentity MarkIdentity(EffectID id, HeroEffects flag = HeroEffects::None) {
  return StatusIdentity{.id = id, .type = EffectTypeID::Mark, .icon = StatusType::CardImage, .heroFlag = flag};
}

// ---- marks that answer hits ----

#define SHARDLANE_HIT_MARK(Class, Id)                           \
  class Class : public TrioStatus<MarkIdentity(EffectID::Id)> { \
   protected:                                                   \
    void OnBegin() override;                                    \
                                                                \
   private:                                                     \
    void OnHit(void*, EventOnHit& e);                           \
  };

SHARDLANE_HIT_MARK(StatusEffect_Mark_ExplosiveTrap, Mark_ExplosiveTrap)
SHARDLANE_HIT_MARK(StatusEffect_Mark_KineticBlast, Mark_KineticBlast)
SHARDLANE_HIT_MARK(StatusEffect_Mark_NoxiousTrap, Mark_NoxiousTrap)
SHARDLANE_HIT_MARK(StatusEffect_Mark_Pacify, Mark_Pacify)
SHARDLANE_HIT_MARK(StatusEffect_Mark_SerratedTrap, Mark_SerratedTrap)
SHARDLANE_HIT_MARK(StatusEffect_MarkThePrey, MarkThePrey)

#undef SHARDLANE_HIT_MARK

// ---- marks that answer cards ----

#define SHARDLANE_CARD_MARK(Class, Id)                          \
  class Class : public TrioStatus<MarkIdentity(EffectID::Id)> { \
   protected:                                                   \
    void OnBegin() override;                                    \
                                                                \
   private:                                                     \
    void OnCardPlayed(void*, EventCardPlayed& e);               \
  };

SHARDLANE_CARD_MARK(StatusEffect_Mark_ConcussiveBlast, Mark_ConcussiveBlast)
SHARDLANE_CARD_MARK(StatusEffect_Mark_LavaTorrent, Mark_LavaTorrent)
SHARDLANE_CARD_MARK(StatusEffect_Mark_LifeSpring, Mark_LifeSpring)
SHARDLANE_CARD_MARK(StatusEffect_Mark_LightDiffusion, Mark_LightDiffusion)
SHARDLANE_CARD_MARK(StatusEffect_Mark_Pierceheart, Mark_Pierceheart)

#undef SHARDLANE_CARD_MARK

// ---- marks with other triggers ----

class StatusEffect_Mark_AerialShot : public TrioStatus<MarkIdentity(EffectID::Mark_AerialShot)> {
 protected:
  void OnBegin() override;

 private:
  void OnSpellEffectEnded(void*, EventSpellEffectEnded& e);
  // Plays the arrow card again toward where it flew; false when it could not be played.
  bool Replay(const SpellEffectBase& ended);
};

class StatusEffect_Mark_AncestralBarrier
    : public TrioStatus<MarkIdentity(EffectID::Mark_AncestralBarrier, HeroEffects::AncestralBarrier)> {};

class StatusEffect_Mark_Attonement : public TrioStatus<MarkIdentity(EffectID::Mark_Attonement)> {
 protected:
  void OnBegin() override;

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e);
};

class StatusEffect_Mark_DeathSentence : public TrioStatus<MarkIdentity(EffectID::Mark_DeathSentence)> {
 protected:
  void OnBegin() override;

 private:
  void OnHeroDied(void*, EventHeroDied& e);
};

class StatusEffect_Mark_GhostRound
    : public TrioStatus<MarkIdentity(EffectID::Mark_GhostRound, HeroEffects::GhostRound)> {};

class StatusEffect_InspiringPresence
    : public TrioStatus<StatusIdentity{
          .id = EffectID::InspiringPresence, .type = EffectTypeID::Mark, .heroFlag = HeroEffects::InspiringPresence}> {
};

class StatusEffect_MantraOfHarmony
    : public TrioStatus<StatusIdentity{
          .id = EffectID::MantraOfHarmony, .type = EffectTypeID::Enchant, .icon = StatusType::CardImage}> {
 protected:
  void OnBegin() override;

 private:
  void OnHit(void*, EventOnHit& e);
};

// ---- the commands ----

// Marks go on heroes and minions, with their duration and amount.
inline constexpr TrioRules kMarkRules = kHeroOrMinion;

#define SHARDLANE_MARK_COMMAND(Command, Status, Rules) \
  class Command : public TrioCommand<Status, Rules> {  \
   public:                                             \
    using TrioCommand::TrioCommand;                    \
  };

SHARDLANE_MARK_COMMAND(MarkExplosiveTrapCommand, StatusEffect_Mark_ExplosiveTrap, kMarkRules)
SHARDLANE_MARK_COMMAND(KineticBlastCommand, StatusEffect_Mark_KineticBlast, kMarkRules)
SHARDLANE_MARK_COMMAND(MarkNoxiousTrapCommand, StatusEffect_Mark_NoxiousTrap, kMarkRules)
SHARDLANE_MARK_COMMAND(MarkPacifyCommand, StatusEffect_Mark_Pacify, kMarkRules)
SHARDLANE_MARK_COMMAND(MarkSerratedTrapCommand, StatusEffect_Mark_SerratedTrap, kMarkRules)
SHARDLANE_MARK_COMMAND(MarkConcussiveBlastCommand, StatusEffect_Mark_ConcussiveBlast, kMarkRules)
SHARDLANE_MARK_COMMAND(MarkLavaTorrentCommand, StatusEffect_Mark_LavaTorrent, kMarkRules)
SHARDLANE_MARK_COMMAND(MarkLifeSpringCommand, StatusEffect_Mark_LifeSpring, kMarkRules)
SHARDLANE_MARK_COMMAND(MarkLightDiffusionCommand, StatusEffect_Mark_LightDiffusion, kMarkRules)
SHARDLANE_MARK_COMMAND(MarkPierceheartCommand, StatusEffect_Mark_Pierceheart, kMarkRules)
SHARDLANE_MARK_COMMAND(MarkAerialShotCommand, StatusEffect_Mark_AerialShot, kMarkRules)
SHARDLANE_MARK_COMMAND(MarkAncestralBarrierCommand, StatusEffect_Mark_AncestralBarrier, kAmountAndDuration)
SHARDLANE_MARK_COMMAND(AttonementCommand, StatusEffect_Mark_Attonement, kMarkRules)
SHARDLANE_MARK_COMMAND(MarkDeathSentenceCommand, StatusEffect_Mark_DeathSentence, kMarkRules)
SHARDLANE_MARK_COMMAND(MarkGhostRoundCommand, StatusEffect_Mark_GhostRound, kMarkRules)
SHARDLANE_MARK_COMMAND(InspiringPresenceCommand, StatusEffect_InspiringPresence, kAmountOnly)
SHARDLANE_MARK_COMMAND(MantraOfHarmonyCommand, StatusEffect_MantraOfHarmony, kMarkRules)

#undef SHARDLANE_MARK_COMMAND

// As the other mark commands, with a third number after the duration that it keeps and nothing
// reads.
class MarkThePreyCommand : public TrioCommand<StatusEffect_MarkThePrey, kMarkRules> {
 public:
  MarkThePreyCommand(ICharacter* caster, ICharacter* target, int amount, int duration, int damage, ::CardLogic* card)
      : TrioCommand(caster, target, amount, duration, card), _damage(damage) {}
  int _damage = 0;
};

// Adds the mark appliers to the card-effect table.
void RegisterCardMarkEffects();
