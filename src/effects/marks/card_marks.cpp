/*
 * Gives the marks their reactions to battle events and registers the card effects that lay them. A
 * mark subscribes one handler through Listen when it begins; the handler tests whether the event
 * concerns its bearer, brings about the outcome and calls End. A failed test returns before End,
 * so the mark stays and waits for the next event. Outcomes mostly go out as queued commands, while
 * the AP gain, the combo amount and the arrow's replay happen inside the handler itself. The
 * mantra differs: its handler does not end it, so it answers again and again.
 */
#include "effects/marks/card_marks.h"

#include <climits>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_channeling.h"
#include "battle/hero_combos.h"
#include "battle/minion.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/card_effect_index.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/enchantments/enchant_trios.h"
#include "effects/resources/chi.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/applier_trio.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "spells/spell_effect_base.h"
using command_support::IDOf;

namespace {

// No card, or a card without its asset, counts as school None. The marks ask for Elemental, Light
// or Nature, so such a hit sets none of them off.
ComboType SchoolOf(const CardLogic* card) {
  return card && card->CardAsset ? card->CardAsset->comboType : ComboType::None;
}

// A hit or card of the school aimed at the marked one; from the other side only, unless anySide.
bool Triggers(const ICharacter* marked, const ICharacter* aimedAt, const ICharacter* from, const CardLogic* card,
              ComboType school, bool anySide) {
  // The null test on the bearer has to come first: with the bearer gone and an event aimed at
  // nobody, the two null pointers would compare equal.
  if (!marked || aimedAt != marked || SchoolOf(card) != school) return false;
  // With anySide the origin is not looked at, so it may be null. Without it, an unknown origin
  // fails the test, which lets callers that pass false rely on a non-null origin afterwards.
  return anySide || (from && from->Owner() != marked->Owner());
}

// The characters of the row around the marked one: its lower neighbour, itself and its higher
// neighbour; an empty slot gives its placeholder character, which takes nothing.
std::vector<ICharacter*> RowGroup(ICharacter* marked) {
  std::vector<ICharacter*> out;
  // An empty row makes StrikeRow queue nothing, but the calling mark still ends.
  if (!marked || !BoardManager::instance) return out;
  try {
    for (BoardSlot* slot : BoardManager::instance->GetAOETargets(IDOf(marked), false))
      if (ICharacter* c = slot ? slot->Character() : nullptr) out.push_back(c);
  } catch (const std::exception& e) {
    // The failure goes no further than the log, so the handler runs on to End. Characters gathered
    // before the failure are still returned and struck.
    GameLog::Error(std::string("A mark could not find the row of its bearer: ") + e.what());
  }
  return out;
}

// The amount is not shared out: with amount 3 and three characters in the row, three commands of 3
// are queued. School, caster and card are the same for each of them.
void StrikeRow(ICharacter* marked, ComboType school, int casterID, int amount, CardLogic* card) {
  for (ICharacter* c : RowGroup(marked))
    std::make_shared<DealDamageCommand>(DamageSource::Direct, school, IDOf(c), casterID, amount, false, card, true,
                                        false, false)
        ->AddToQueue();
}

}  // namespace

// ---- marks that answer hits ----

void StatusEffect_Mark_ExplosiveTrap::OnBegin() { Listen(&StatusEffect_Mark_ExplosiveTrap::OnHit); }
void StatusEffect_Mark_KineticBlast::OnBegin() { Listen(&StatusEffect_Mark_KineticBlast::OnHit); }
void StatusEffect_Mark_NoxiousTrap::OnBegin() { Listen(&StatusEffect_Mark_NoxiousTrap::OnHit); }
void StatusEffect_Mark_Pacify::OnBegin() { Listen(&StatusEffect_Mark_Pacify::OnHit); }
void StatusEffect_Mark_SerratedTrap::OnBegin() { Listen(&StatusEffect_Mark_SerratedTrap::OnHit); }
void StatusEffect_MarkThePrey::OnBegin() { Listen(&StatusEffect_MarkThePrey::OnHit); }

// The attacker's own card strikes the row, so the attacker's bonuses apply.
void StatusEffect_Mark_ExplosiveTrap::OnHit(void*, EventOnHit& e) {
  ICharacter* marked = Target();
  if (!Triggers(marked, e.Target, e.Source, e.Card, ComboType::Elemental, false)) return;
  // Triggers has passed with anySide false, so the hit's card and its source are both known to
  // exist here.
  StrikeRow(marked, SchoolOf(e.Card), IDOf(e.Source), Amount(), e.Card);
  End();
}

// The blast is the marked one's own, with the mark's card.
void StatusEffect_Mark_KineticBlast::OnHit(void*, EventOnHit& e) {
  ICharacter* marked = Target();
  if (!Triggers(marked, e.Target, e.Source, e.Card, ComboType::Light, false)) return;
  // Held in a local so that the card outlives both uses of its raw pointer below. Its school is
  // read from the mark's own card, so the blast is Light only if that card is, and None if there
  // is no card.
  std::shared_ptr<CardLogic> card = Card();
  // TargetID stands in the caster's place, so the damage is dealt in the name of the marked one
  // and not of the attacker who set it off.
  StrikeRow(marked, SchoolOf(card.get()), TargetID, Amount(), card.get());
  End();
}

// The poison comes from the striker and carries the striker's card; who laid the mark plays no
// part in it.
void StatusEffect_Mark_NoxiousTrap::OnHit(void*, EventOnHit& e) {
  if (!Triggers(Target(), e.Target, e.Source, e.Card, ComboType::Nature, false)) return;
  std::make_shared<ApplyPoisonCommand>(TargetID, IDOf(e.Source), Amount(), 1, e.Card, false)->AddToQueue();
  End();
}

// The amount serves as both strength and length: amount 2 gives weak 2 for 2 turns. The mark's own
// duration is not read. The striker is named as the source although the card is the mark's.
void StatusEffect_Mark_Pacify::OnHit(void*, EventOnHit& e) {
  if (!Triggers(Target(), e.Target, e.Source, e.Card, ComboType::Light, false)) return;
  std::make_shared<ApplyWeakCommand>(TargetID, IDOf(e.Source), Amount(), Amount(), Card().get(), false)->AddToQueue();
  End();
}

// Source and card both belong to the striker, so the vulnerable is wholly the striker's doing.
void StatusEffect_Mark_SerratedTrap::OnHit(void*, EventOnHit& e) {
  if (!Triggers(Target(), e.Target, e.Source, e.Card, ComboType::Elemental, false)) return;
  std::make_shared<ApplyVulnerableCommand>(TargetID, IDOf(e.Source), Amount(), 1, e.Card, false)->AddToQueue();
  End();
}

// Differs from the serrated trap in its school and in the card handed on: the striker is still the
// source, but the card is the one that laid the mark.
void StatusEffect_MarkThePrey::OnHit(void*, EventOnHit& e) {
  if (!Triggers(Target(), e.Target, e.Source, e.Card, ComboType::Nature, false)) return;
  std::make_shared<ApplyVulnerableCommand>(TargetID, IDOf(e.Source), Amount(), 1, Card().get(), false)->AddToQueue();
  End();
}

// ---- marks that answer cards ----

void StatusEffect_Mark_ConcussiveBlast::OnBegin() { Listen(&StatusEffect_Mark_ConcussiveBlast::OnCardPlayed); }
void StatusEffect_Mark_LavaTorrent::OnBegin() { Listen(&StatusEffect_Mark_LavaTorrent::OnCardPlayed); }
void StatusEffect_Mark_LifeSpring::OnBegin() { Listen(&StatusEffect_Mark_LifeSpring::OnCardPlayed); }
void StatusEffect_Mark_LightDiffusion::OnBegin() { Listen(&StatusEffect_Mark_LightDiffusion::OnCardPlayed); }
void StatusEffect_Mark_Pierceheart::OnBegin() { Listen(&StatusEffect_Mark_Pierceheart::OnCardPlayed); }

// A card from the bearer's own side sets this off as well. The stun's two numbers are fixed at 1,
// so neither the mark's amount nor its duration changes it.
void StatusEffect_Mark_ConcussiveBlast::OnCardPlayed(void*, EventCardPlayed& e) {
  if (!Triggers(Target(), e.Target, e.Caster, e.Card, ComboType::Elemental, true)) return;
  std::make_shared<ApplyStunCommand>(TargetID, CasterID, 1, 1, Card().get())->AddToQueue();
  End();
}

// The card's caster is cleansed first, then empowered.
void StatusEffect_Mark_LavaTorrent::OnCardPlayed(void*, EventCardPlayed& e) {
  if (!Triggers(Target(), e.Target, e.Caster, e.Card, ComboType::Elemental, true)) return;
  const int casterID = IDOf(e.Caster);
  // The order of queueing is the order of effect. With amount 2 and duration 3, the caster first
  // loses up to 2 debuffs and then gains 3 power.
  std::make_shared<ApplyCleanseCommand>(casterID, casterID, Amount(), false)->AddToQueue();
  // Duration() is the strength of the power here, not a number of turns. A mark does not count
  // down, so the value is still the one it was laid with.
  std::make_shared<ApplyPowerCommand>(casterID, casterID, Duration(), 1, Card().get(), true)->AddToQueue();
  End();
}

// The text shows the AP the hero actually gained: a hero already near its maximum gains less than
// the amount, and one at its maximum gains nothing and is shown nothing.
void StatusEffect_Mark_LifeSpring::OnCardPlayed(void*, EventCardPlayed& e) {
  if (!Triggers(Target(), e.Target, e.Caster, e.Card, ComboType::Nature, false)) return;
  HeroVisual* hero = AsHero(e.Caster);
  if (!hero) return;  // the mark waits for a hero's card
  // Read before the change, because SetHeroAP may keep less than it is given. With a maximum of
  // 10, a hero at 9 and an amount of 3, the setter gets 12, the hero ends at 10 and the text reads
  // "+1 AP".
  const int before = hero->HeroAP();
  hero->SetHeroAP(before + Amount());
  if (const int gained = hero->HeroAP() - before; gained > 0)
    command_support::ShowText(hero->gameObject(), "+" + std::to_string(gained) + " AP");
  // Reached even when nothing was gained: a hero already at its maximum still uses up the mark.
  End();
}

// The nullify falls on the bearer and names the card's caster, an enemy by the test, as its
// source. Unlike most of the other outcomes it is given no card.
void StatusEffect_Mark_LightDiffusion::OnCardPlayed(void*, EventCardPlayed& e) {
  if (!Triggers(Target(), e.Target, e.Caster, e.Card, ComboType::Light, false)) return;
  std::make_shared<ApplyNullifyCommand>(TargetID, IDOf(e.Caster), Amount())->AddToQueue();
  End();
}

// The combo tracker opens no combo, so what shows is the mark's end.
void StatusEffect_Mark_Pierceheart::OnCardPlayed(void*, EventCardPlayed& e) {
  ICharacter* marked = Target();
  if (!Triggers(marked, e.Target, e.Caster, e.Card, ComboType::Elemental, false)) return;
  // A bearer without a combo tracker gets nothing, yet the mark is spent all the same. The school
  // comes from the card just played, while the card handed on is the mark's.
  if (HeroCombos* combo = marked->Combo())
    combo->Add(SchoolOf(e.Card), AsHero(e.Caster), Card().get(), Amount(), ComboDuration::Normal, false);
  End();
}

// ---- AerialShot ----

void StatusEffect_Mark_AerialShot::OnBegin() { Listen(&StatusEffect_Mark_AerialShot::OnSpellEffectEnded); }

// Waits for the end of the spell effect, since the replay needs the place where the arrow went and
// reads it from the finished effect.
void StatusEffect_Mark_AerialShot::OnSpellEffectEnded(void*, EventSpellEffectEnded& e) {
  ICharacter* marked = Target();
  const SpellEffectBase* ended = e.SpellEffect;
  // The bearer is the shooter here, not the one aimed at as with the hit and card marks above.
  if (!marked || !ended || ended->Caster() != marked) return;
  const CardLogic* card = ended->Card();
  if (!card || !card->CardAsset || !card->CardAsset->Arrow) return;
  bool played = false;
  try {
    played = Replay(*ended);
  } catch (const std::exception& ex) {
    GameLog::Normal(std::string("Can't Play Card from Aerial Shot: ") + ex.what());
    // Leaving without End keeps the mark, so a later arrow card of the bearer can try again.
    return;
  }
  if (!played) {
    GameLog::Normal("Can't Play Card from Aerial Shot");
    return;
  }
  End();
}

// The replay is free: it passes neither the hand nor the cast queue and raises no card-played
// event. A multi-hit card is channelled by the marked hero; any other flies from the slot of who
// laid the mark.
bool StatusEffect_Mark_AerialShot::Replay(const SpellEffectBase& ended) {
  // Each thing the replay lacks is reported by throwing, which OnSpellEffectEnded catches and
  // logs. Nothing is cast before these checks have passed, so a failed attempt leaves the mark as
  // it was.
  ICharacter* marked = Target();
  BoardSlot* destination = nullptr;
  // Goes by the character now standing in the destination slot and then by that character's own
  // slot. If the slot has emptied by the time the effect ends, no destination is found and the
  // replay is refused.
  ICharacter* aimedAt = ended.DestinationSlot() ? ended.DestinationSlot()->Character() : nullptr;
  if (HeroVisual* hero = AsHero(aimedAt)) destination = hero->boardSlot();
  else if (auto* minion = dynamic_cast<Minion*>(aimedAt)) destination = minion->MyBoardSlot();
  if (!destination) throw std::runtime_error("the arrow's destination holds no hero or minion");

  HeroVisual* markedHero = AsHero(marked);
  // Makes a new card from the same asset instead of reusing the played one, owned by the bearer's
  // side. The ended effect's card and asset are used unchecked, so the caller must have tested
  // both, as OnSpellEffectEnded does.
  std::shared_ptr<CardLogic> replay = CardLogic::Create(ended.Card()->CardAsset->ID, marked->Owner(), markedHero, -1);
  if (!replay || !replay->CardAsset) throw std::runtime_error("the card could not be made again");
  std::shared_ptr<SpellEffectAsset> fx = CardFXManager::Get(*replay->CardAsset);
  if (!fx) return true;  // nothing to cast; the mark is spent all the same
  // One hit or more means a channel, which only a hero can carry; a marked minion cannot replay
  // such a card and keeps its mark. A total of 0 takes the single flight below.
  if (replay->CardAsset->TotalHits >= 1) {
    if (!markedHero || !markedHero->Channeling()) throw std::runtime_error("a channel needs a hero to channel it");
    markedHero->Channeling()->StartChannel(destination, replay.get());
    return true;
  }
  ICharacter* layer = Caster();
  PlayerArea* area = marked->Owner() ? command_support::BoardOf(marked->Owner()) : nullptr;
  // The layer is looked up on the bearer's board, so the flight needs both on the same side. A
  // mark laid from across the board finds no start slot and is not spent here.
  BoardSlot* start = area && layer ? area->GetSlot(layer) : nullptr;
  if (!start) throw std::runtime_error("who laid the mark holds no slot on the marked one's board");
  // The effect is given the layer as its character although the card was made for the marked hero.
  // When it ends it therefore does not pass for the bearer's own shot, unless the bearer laid the
  // mark on itself.
  if (!SpellEffectBase::Create(fx, start, destination, layer, replay.get(), false))
    throw std::runtime_error("the spell effect could not be made");
  return true;
}

// ---- Attonement ----

void StatusEffect_Mark_Attonement::OnBegin() { Listen(&StatusEffect_Mark_Attonement::OnAbilityEnded); }

void StatusEffect_Mark_Attonement::OnAbilityEnded(void*, EventAbilityEnded& e) {
  // An ultimate, or an ability without a card, leaves the mark waiting for the next cast.
  if (!IsBearer(e.Caster) || !e.Card || !e.Card->CardAsset || e.Card->CardAsset->Ultimate()) return;
  // Amount 2 and a card costing 3 AP heal 6. A card that costs 0 queues a heal of 0 and still uses
  // up the mark. The bearer is both healer and healed.
  std::make_shared<HealCommand>(HealType::Direct, ComboType::None, TargetID, TargetID,
                                Amount() * e.Card->CurrentAPCost(), true, Card().get(), true)
      ->AddToQueue();
  End();
}

// ---- DeathSentence ----

void StatusEffect_Mark_DeathSentence::OnBegin() { Listen(&StatusEffect_Mark_DeathSentence::OnHeroDied); }

// Who laid the mark is cleansed of every debuff first, then healed.
void StatusEffect_Mark_DeathSentence::OnHeroDied(void*, EventHeroDied& e) {
  if (!IsBearer(e.HeroKilled)) return;
  // INT_MAX serves as a limit no number of debuffs reaches, so all of them go. The fallen bearer
  // is named as the source of both the cleanse and the heal.
  std::make_shared<ApplyCleanseCommand>(CasterID, TargetID, INT_MAX, false)->AddToQueue();
  std::make_shared<HealCommand>(HealType::Direct, ComboType::None, CasterID, TargetID, Amount(), true, Card().get(),
                                true)
      ->AddToQueue();
  End();
}

// ---- MantraOfHarmony ----

void StatusEffect_MantraOfHarmony::OnBegin() { Listen(&StatusEffect_MantraOfHarmony::OnHit); }

// One chi per enemy struck, so an area card gives it once for every enemy it reaches.
void StatusEffect_MantraOfHarmony::OnHit(void*, EventOnHit& e) {
  ICharacter* holder = Target();
  // Neither school nor card is tested, so any hit by the holder on the other side counts. With
  // amount 1, a card that hits three enemies queues three commands of 1 chi.
  if (!holder || !IsBearer(e.Source) || !IsOtherSide(e.Target)) return;
  std::make_shared<ChiCommand>(holder, holder, Amount(), Card().get())->AddToQueue();
}

// ---- the appliers ----

namespace {

// Used for the ancestral barrier alone; the other trio appliers here leave the rules at their
// default.
constexpr ApplierRules kOnlyHeroes{.heroGuard = true};

// The bodies stay empty because ApplierTrio does the work and its template argument picks the
// command. Each mark still needs a class of its own, since registration takes a class; a new one
// has to be added to RegisterCardMarkEffects too.
class ApplyMarkExplosiveTrap : public ApplierTrio<MarkExplosiveTrapCommand> {};
class ApplyMarkKineticBlast : public ApplierTrio<KineticBlastCommand> {};
class ApplyMarkNoxiousTrap : public ApplierTrio<MarkNoxiousTrapCommand> {};
class ApplyMarkPacify : public ApplierTrio<MarkPacifyCommand> {};
class ApplyMarkSerratedTrap : public ApplierTrio<MarkSerratedTrapCommand> {};
class ApplyMarkConcussiveBlast : public ApplierTrio<MarkConcussiveBlastCommand> {};
class ApplyMarkLavaTorrent : public ApplierTrio<MarkLavaTorrentCommand> {};
class ApplyMarkLifeSpring : public ApplierTrio<MarkLifeSpringCommand> {};
class ApplyMarkLightDiffusion : public ApplierTrio<MarkLightDiffusionCommand> {};
class ApplyMarkPierceheart : public ApplierTrio<MarkPierceheartCommand> {};
class ApplyMarkAerialShot : public ApplierTrio<MarkAerialShotCommand> {};
class ApplyMarkAncestralBarrier : public ApplierTrio<MarkAncestralBarrierCommand, kOnlyHeroes> {};
class ApplyMarkAttonement : public ApplierTrio<AttonementCommand> {};
class ApplyMarkDeathSentence : public ApplierTrio<MarkDeathSentenceCommand> {};
class ApplyMarkGhostRound : public ApplierTrio<MarkGhostRoundCommand> {};
class ApplyInspiringPresence : public ApplierTrio<InspiringPresenceCommand> {};
class ApplyMantraOfHarmony : public ApplierTrio<MantraOfHarmonyCommand> {};

// The prey mark hands its third value on; the command keeps it.
class ApplyMarkThePrey : public ApplierTrioBase {
 public:
  ApplyMarkThePrey() : ApplierTrioBase(ApplierRules{}) {}

 protected:
  // Written out because the third value has to reach the command. Target, amount and duration
  // arrive as arguments; the caster, Value3 and the card come from the applier's own members.
  std::shared_ptr<Command> MakeCommand(ICharacter* target, int amount, int duration) override {
    return std::make_shared<MarkThePreyCommand>(Caster, target, amount, duration, Value3, CardLogic);
  }
};

// The crusader's standard goes by ids (its command finds the hero when it runs, and lays nothing on
// a fallen one) and, unlike the other marks, shows the card's projectile carrying Value1.
class ApplyMarkCrusaderStandard : public AbilityEffects {
 public:
  // Value1 is used twice, as the command's amount and as the number the projectile carries, so a
  // change to one use should be matched in the other.
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    applier_common::Queue(std::make_shared<ApplyMarkCrusaderStandardCommand>(applier_common::SlotCharacterID(slot),
                                                                             IDOf(Caster), Value1, Value2, CardLogic));
    applier_common::PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

}  // namespace

// Has to stand in this source file, because the applier classes sit in an unnamed namespace and
// cannot be named from elsewhere.
void RegisterCardMarkEffects() {
  SHARDLANE_REGISTER_EFFECT(ApplyMarkExplosiveTrap);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkKineticBlast);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkNoxiousTrap);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkPacify);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkSerratedTrap);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkThePrey);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkConcussiveBlast);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkLavaTorrent);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkLifeSpring);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkLightDiffusion);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkPierceheart);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkAerialShot);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkAncestralBarrier);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkAttonement);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkDeathSentence);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkGhostRound);
  SHARDLANE_REGISTER_EFFECT(ApplyInspiringPresence);
  SHARDLANE_REGISTER_EFFECT(ApplyMantraOfHarmony);
  SHARDLANE_REGISTER_EFFECT(ApplyMarkCrusaderStandard);
}
