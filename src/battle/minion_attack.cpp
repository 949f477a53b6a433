// The minion's attack, its one-shot card abilities, block and taunt, and its moves.

#include <algorithm>

#include "battle/battle_context.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_combos.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/minion_helpers.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "commands/damage_commands.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "spells/game_fx_manager.h"

using minion_detail::FloatingText;
using minion_detail::InBattle;
using minion_detail::IsLocalSide;
using minion_detail::PlayAudio;

namespace {

// An empty summon slot can still answer with an EmptySlot character, so a non-null pointer alone
// does not prove that somebody stands there.
bool IsOccupied(ICharacter* c) { return c && !CharacterAs<EmptySlot>(c); }

// The queued damage of an attack hit.
void QueueDamage(DamageSource source, ComboType combo, int targetID, int casterID, int amount, bool isCrit,
                 CardLogic* card, bool showFX, bool comboCard, bool piercing) {
  // Target and caster travel in the command as ids, so callers pass ID() values here and not
  // character pointers.
  std::make_shared<DealDamageCommand>(source, combo, targetID, casterID, amount, isCrit, card, showFX, comboCard,
                                      piercing)
      ->AddToQueue();
}

// The local side's heroes.
std::vector<HeroVisual*> LocalHeroes() { return BattleContext::LocalHeroes(); }

}  // namespace

// ---- board lookups ----

BoardSlot* Minion::OwnHeroSlot() const {
  // A minion whose object has no slot parent, or whose slot has no owner, gets null; callers test
  // the result before they touch the slot.
  BoardSlot* slot = MyBoardSlot();
  if (!slot || !slot->Owner) return nullptr;
  return slot->Owner->GetHeroByLane(slot->Lane);
}

BoardSlot* Minion::LaneEnemySlot() const {
  BoardSlot* slot = MyBoardSlot();
  PlayerArea* enemy = slot && slot->Owner ? slot->Owner->EnemyBoard : nullptr;
  if (!enemy) return nullptr;
  BoardSlot* summon = enemy->GetSummonByLane(slot->Lane);
  if (summon && IsOccupied(summon->Character())) return summon;
  // The hero slot is returned without asking whether anybody stands in it, so callers still have
  // to test its Character() for null.
  return enemy->GetHeroByLane(slot->Lane);
}

std::vector<BoardSlot*> Minion::AttackSlots(BoardSlot* target) const {
  std::vector<BoardSlot*> slots;
  PlayerArea* area = target ? target->Owner : nullptr;
  // Without an owning area no neighbour can be looked up, so the target goes back alone. It may
  // itself be null, which is why Attack tests each slot before reading its character.
  if (!area) {
    slots.push_back(target);
    return slots;
  }
  // Hero slots have ids below ROW_OFFSET and summon slots start at it, so the id alone tells the
  // row. A summon in lane 2 is looked up as 2 + ROW_OFFSET, a hero in lane 2 as plain 2.
  bool heroRow = target->ID < PlayerArea::ROW_OFFSET;
  auto rowSlot = [&](int lane, bool hero) -> BoardSlot* {
    // With a target in lane 0 the left neighbour would be lane -1; it yields null, and a row
    // attack then covers two slots instead of three.
    if (lane < 0 || lane >= PlayerArea::ROW_OFFSET) return nullptr;  // no wrap-around
    return hero ? area->GetHeroSlot(lane) : area->GetSummonSlot(lane + PlayerArea::ROW_OFFSET);
  };
  switch (_attackType) {
    case AffectedTargets::AOE:
    case AffectedTargets::InARow:
      // The row around the target: left neighbour, the target, right neighbour.
      if (BoardSlot* left = rowSlot(target->Lane - 1, heroRow)) slots.push_back(left);
      // The target is added between its neighbours, so Attack deals its hits from the lower lane
      // to the higher one.
      slots.push_back(target);
      if (BoardSlot* right = rowSlot(target->Lane + 1, heroRow)) slots.push_back(right);
      break;
    case AffectedTargets::InALine:
      // The target and the slot of the same lane in the other row.
      slots.push_back(target);
      // Only the row is flipped: a summon target brings in the hero behind it, and a hero target
      // brings in the summon slot in front, even if nobody fights there.
      if (BoardSlot* other = rowSlot(target->Lane, !heroRow)) slots.push_back(other);
      break;
    default: slots.push_back(target); break;
  }
  return slots;
}

// ---- the round attack ----

void Minion::OnTurnMinionAttack(void*, EventTurnMinionAttack& e) {
  if (!IsLocalSide(e.Player)) return;
  // A minion that died this frame waits only for its disable sequence; it does not attack.
  if (_isDead) return;
  // MarchingOrders on the local side's heroes doubles the round attack of every minion, once
  // per hero that carries it.
  int marching = 0;
  for (HeroVisual* hero : LocalHeroes())
    if (hero && hero->Effects() && hero->Effects()->Has(HeroEffects::MarchingOrders)) ++marching;
  // Each carrier starts its own routine of two attacks, so two carriers give four attacks in all.
  // These replace the plain attack below, which runs only when the count is 0. The last two
  // arguments mean the minion neither dies nor loses health for the extra blows.
  for (int i = 0; i < marching; ++i) StartCoroutine(MultiAttackRoutine(this, 2, false, 0));
  if (marching == 0) Attack(false);
  if (OneSummonManager* v = minion_detail::ViewOf(this)) v->ToggleSummoningSickness(false);
}

// The refusals for no battle, a card that cannot attack, stun, silence, attack below 1 or no
// target all come before the lunge and the sound, so a refused attack shows at most a floating
// word. The dodge is rolled after them, so a dodged attack is still seen and heard.
void Minion::Attack(bool applyCombo) {
  const ::CardAsset* card = Card();
  if (!InBattle() || (card && card->CanNotAttack)) return;
  if (Effects && Effects->Has(MinionEffects::Stunned)) {
    FloatingText(gameObject(), "Stunned");
    return;
  }
  if (Effects && Effects->Has(MinionEffects::Silenced)) {
    FloatingText(gameObject(), "Silenced");
    return;
  }
  if (_attackDamage < 1) return;
  BoardSlot* targetSlot = LaneEnemySlot();
  ICharacter* target = targetSlot ? targetSlot->Character() : nullptr;
  if (!target) return;  // no enemy board, or nobody even in the enemy hero slot
  // Worked out once, against the lane's target, and dealt to every slot the attack reaches.
  int d = Calculate::Damage(DamageSource::Minion, ComboType::None, _attackDamage, this, target, nullptr, false, false,
                            true, nullptr);
  auto* hero = CharacterAs<HeroVisual>(target);
  // The sign sends both sides toward each other: an object tagged with Top moves by -0.3, any
  // other by 0.3. Against a hero the distance is tripled to 0.9.
  float lunge = gameObject()->tag.find("Top") != std::string::npos ? -0.3f : 0.3f;
  if (hero) lunge *= 3.0f;
  {
    // Lunge at the target and back: out fast, recoil past the start, settle.
    engine::Transform* t = transform();
    // The three moves take 0.1 + 0.5 + 0.4 = 1 second. The last one goes to local height 0 instead
    // of undoing an offset, so the minion settles at its slot's own height wherever it started
    // from.
    auto seq = engine::tween::NewSequence();
    seq.Append(engine::tween::LocalMoveY(t, lunge, 0.1f).SetEase(engine::Ease::InQuint))
        .Append(engine::tween::LocalMoveY(t, -lunge, 0.5f).SetEase(engine::Ease::OutQuint))
        .Append(engine::tween::LocalMoveY(t, 0.0f, 0.4f).SetEase(engine::Ease::InCubic));
  }
  PlayAudio(this, ATTACK_AUDIO);
  // Only heroes dodge, and only a minion's attack makes them roll for it.
  if (hero && hero->Effects() && hero->Effects()->DodgeChance() > engine::Random::value()) {
    // Only the lane's target rolls, and its dodge calls off the whole attack: neighbours that a
    // row attack would have reached are spared as well.
    FloatingText(hero->gameObject(), "Dodged");
    return;
  }
  // DoDamge gets d by value, so a reduction or doubling for one slot's character does not carry
  // over to the next slot.
  for (BoardSlot* slot : AttackSlots(targetSlot))
    if (ICharacter* c = slot ? slot->Character() : nullptr) DoDamge(c, d, applyCombo);
}

void Minion::DoDamge(ICharacter* target, int damage, bool applyCombo) {
  CardLogic* card = _cardLogic.get();
  const ::CardAsset* asset = Card();
  // Attack worked out the number with ComboType::None; the card's own combo type enters only here,
  // for the queued command and the target's combo tracker.
  ComboType combo = asset ? asset->comboType : ComboType::None;
  // The hit is announced before its damage is queued. OnHit listens to this event, and that is how
  // a trap minion learns who struck it.
  EventOnHit::Trigger(this, EventOnHit(target, this, card));
  // Stays false for a character that is neither a hero nor a minion, such as the EmptySlot a row
  // attack may reach; it gets no damage and no combo.
  bool character = false;
  if (auto* hero = CharacterAs<HeroVisual>(target)) {
    character = true;
    HeroStatus* st = hero->Effects();
    // The two hero reductions work one after the other, each rounded by itself. With damage 10 and
    // ArmorPercent 0.3, 3 comes off and leaves 7; ReducedDamageFromMinions then takes round(3.5) =
    // 4 and leaves 3.
    if (st && st->ArmorPercent > 0) damage -= engine::Mathf::RoundToInt(st->ArmorPercent * static_cast<float>(damage));
    if (st && st->Has(HeroEffects::ReducedDamageFromMinions))
      damage -= engine::Mathf::RoundToInt(static_cast<float>(damage) * 0.5f);
    QueueDamage(DamageSource::Minion, combo, hero->ID(), ID(), damage, false, card, true, false, false);
  } else if (auto* minion = CharacterAs<Minion>(target)) {
    character = true;
    if (asset && asset->DoubleMinionDamage) damage *= 2;
    // Doubling is for minion targets only: 6 becomes 12 here, while a hero hit by the same attack
    // is still reckoned from 6.
    QueueDamage(DamageSource::Minion, combo, minion->ID(), ID(), damage, false, card, false, false, false);
  }
  if (character && applyCombo && target->Combo())
    target->Combo()->Add(combo, HeroOwner, nullptr, 1, ComboDuration::Normal, false);
  DamageEffects::ShootFireball(gameObject(), target->gameObject(), StatusType::Summon);
}

void Minion::MultiAttack(int totalAttacks, bool killAtEnd, int reduceHealthByPercent) {
  // A total of 0 or less does nothing at all, so killAtEnd and the health cut are skipped too.
  if (totalAttacks <= 0) return;
  StartCoroutine(MultiAttackRoutine(this, totalAttacks, killAtEnd, reduceHealthByPercent));
}

engine::Routine Minion::MultiAttackRoutine(Minion* self, int n, bool killAtEnd, int reduceHealthByPercent) {
  // From here n counts the attacks still to come. Each run makes one attack, waits half a second
  // and starts the next run: a total of 3 attacks at about 0, 0.5 and 1 second and ends at 1.5. A
  // blow that Attack refuses, say because of a stun, still uses up its turn.
  n -= 1;
  self->Attack(false);
  co_await engine::Seconds{0.5f};
  if (n >= 1) {
    self->StartCoroutine(MultiAttackRoutine(self, n, killAtEnd, reduceHealthByPercent));
  } else if (killAtEnd) {
    // The kill takes precedence: when killAtEnd is set, the percentage cut is never reached.
    self->Die(self->ID());
  } else if (reduceHealthByPercent > 0) {
    // The percentage is taken from the health left after the last wait, not from the maximum. At
    // health 37 and 20 percent the cut is round(7.4) = 7, and it goes through Damage with the
    // minion's own id as the source.
    int cut = engine::Mathf::RoundToInt(static_cast<float>(reduceHealthByPercent) * 0.01f *
                                        static_cast<float>(self->Health()));
    self->Damage(DamageSource::Minion, ComboType::None, cut, self->ID(), false, false);
  }
}

// ---- turn starts and hits ----

void Minion::OnTurnStarted(void*, EventTurnStarted& e) {
  // A dead minion may still be waiting for its disable sequence, and it must not pulse; nor does
  // the other side's turn set off a pulse.
  if (_isDead || e.Player != _owner) return;
  const ::CardAsset* card = Card();
  if (card && card->PulseAbilityEffects) PulseAbility();
}

void Minion::OnHit(void*, EventOnHit& e) {
  // The event is not addressed to one minion, so hits on others are dropped first. The dead test
  // keeps a sprung trap from springing again on a later hit.
  if (e.Target != this || _isDead || !e.Source) return;
  const ::CardAsset* card = Card();
  if (!card || !card->Trap) return;
  if (e.Source->Owner() == _owner) return;
  // A trap springs on the first enemy that hits it.
  Die(IdOf(e.Source));
}

// ---- one-shot abilities ----

void Minion::FireAbility(bool targetSelfAllowed, ICharacter* caster) {
  const ::CardAsset* card = Card();
  if (!card || !_cardLogic) return;
  BoardSlot* enemySlot = LaneEnemySlot();
  // The lane's enemy is the starting choice and each card flag below may overwrite it, so the last
  // one that applies wins: caster, then ally hero, enemy hero, the minion itself and finally the
  // lane.
  ICharacter* chosen = enemySlot ? enemySlot->Character() : nullptr;
  BoardSlot* mine = MyBoardSlot();
  PlayerArea* enemy = mine && mine->Owner ? mine->Owner->EnemyBoard : nullptr;
  if (targetSelfAllowed && card->EffectTargetsMinionSelf) chosen = this;
  // The enemy area is non-null only when the minion's own slot is, so mine->Lane can be read here
  // without a further test.
  if (card->EffectTargetsEnemyHero && enemy)
    if (BoardSlot* s = enemy->GetHeroByLane(mine->Lane)) chosen = s->Character();
  if (card->EffectTargetsAllyHero)
    if (BoardSlot* s = OwnHeroSlot()) chosen = s->Character();
  if (card->EffectTargetsCaster) chosen = HeroOwner;
  // A selfCast flag overrides the choice for its own effect alone, so the second effect can land
  // on the minion while the third goes to the chosen target. The choice is made once, before
  // either effect runs.
  if (AbilityEffects* e2 = _cardLogic->effect2.get())
    e2->ActivateEffect(card->specialAbilityAmount_Second, card->specialAbilityAmount2_Second,
                       card->specialAbilityAmount3_Second, card->selfCast_Second ? this : chosen, caster, false,
                       _cardLogic.get(), card->affectedTargets_Second, ComboType::None, false);
  if (AbilityEffects* e3 = _cardLogic->effect3.get())
    e3->ActivateEffect(card->specialAbilityAmount_Third, card->specialAbilityAmount2_Third,
                       card->specialAbilityAmount3_Third, card->selfCast_Third ? this : chosen, caster, false,
                       _cardLogic.get(), card->affectedTargets_Third, ComboType::None, false);
}

// Unlike the pulse and the deathrattle, which the minion casts itself, the battlecry is cast by
// the summoning hero, and only here does EffectTargetsMinionSelf count.
void Minion::Battlecry() { FireAbility(true, HeroOwner); }

void Minion::PulseAbility() {
  // Without a GameFXManager only the visual is skipped; the ability still fires.
  if (GameFXManager::Instance)
    GameFXManager::Place(GameFXManager::Instance->FXMinionPulsePrefab(), transform()->position(),
                         engine::Quaternion::identity());
  FireAbility(false, this);
}

void Minion::DeathRattle() {
  engine::Application::LogMessage("DeathRatte Activated", engine::LogType::Log);
  FireAbility(false, this);
}

void Minion::TriggerTrap(int lastDamageDealerID) {
  FloatingText(gameObject(), "TRAP TRIGGERED!");
  // Unknown ids are not caught here: the command that sprang the trap reports them.
  ICharacter* c = IDHolder::GetICharacter(lastDamageDealerID);
  if (c && _cardLogic && _cardLogic->effect2) _cardLogic->ActivateEffect2(HeroOwner, c, false);
  // Looked up again because the second effect may have removed or killed the dealer; the third
  // effect runs only if it is still found with health above 0.
  c = IDHolder::GetICharacter(lastDamageDealerID);
  if (c && c->Health() > 0 && _cardLogic && _cardLogic->effect3) _cardLogic->ActivateEffect3(HeroOwner, c, false);
}

// ---- block and taunt ----

void Minion::ActivateBlock() {
  // The flag sits on the hero slot and not on the minion, so the minion going away does not clear
  // it by itself; EndProtection does.
  if (BoardSlot* heroSlot = OwnHeroSlot()) heroSlot->Blocked = true;
  if (OneSummonManager* v = minion_detail::ViewOf(this)) v->ToggleBlockIcon(true);
}

void Minion::EndProtection() {
  if (BoardSlot* heroSlot = OwnHeroSlot()) heroSlot->Blocked = false;
  if (OneSummonManager* v = minion_detail::ViewOf(this)) v->ToggleBlockIcon(false);
}

// The enemy AI's delayed casts aimed at the hero slot behind the minion turn to the summon row,
// each raising EventTaunted, once the cast delays can be retargeted; until then a taunt does
// nothing beyond the block.
void Minion::Taunt() {}

// ---- moving ----

void Minion::Move(int destinationSlotID) {
  BoardSlot* current = MyBoardSlot();
  PlayerArea* area = current ? current->Owner : nullptr;
  // The destination is sought in the minion's own area, so a move stays on its side of the board;
  // when no slot is found, nothing has been changed yet.
  BoardSlot* destination = area ? area->GetSlot(destinationSlotID) : nullptr;
  if (!destination) return;
  // The old slot is emptied only if it still holds this object, so another occupant is not thrown
  // out.
  if (current->Item() == gameObject()) current->SetItem(nullptr);
  destination->SetItem(gameObject());
  // MyBoardSlot reads the parent, so from this line on the lane, the enemy slot and the hero
  // behind are those of the new slot.
  transform()->SetParent(destination->gameObject()->transform(), true);
  // Once re-parented, local zero is the new slot's origin, so the tween ends exactly on it.
  engine::tween::LocalMove(transform(), engine::Vector3{}, 0.4f);
}
