// What a consumable does when the player drops it on a target in battle: its effect kind becomes
// battle commands (queued, so they play in turn with the cards) or a direct change on the target.
// The use is announced with EventGauntletItemUsed in every case, also for kinds that do nothing.

#include <limits>

#include "battle/battle_context.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_combos.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "commands/burn_commands.h"
#include "commands/card_commands.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/hot_command.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "commands/wound_command.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "effects/statuses/spirit_faith.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "status/effect_id.h"

namespace {

using T = GauntletItem::TypeID;

// Queued commands play later and in the order they were added. Code that calls a target's methods
// directly takes effect at once, so it can run ahead of a command queued before it.
void Queue(std::shared_ptr<Command> c) { c->AddToQueue(); }

// A hero brought back at full health with a flat 10 on top.
void ReviveAsTen(HeroVisual* hero) {
  // A living hero is left untouched, so the kinds that revive and then add immunity can also be
  // used on a hero who never fell.
  if (hero && hero->State() != HeroState::Alive) hero->Revive(1.0f, 0, true, true, 10, true);
}

// Draws count cards one at a time from the hero's owner. A null hero, a hero without an owner or a
// count below 1 draws nothing, so callers may pass the result of DiscardHand even when it is 0.
void DrawFor(HeroVisual* hero, int count) {
  if (!hero || !hero->Owner() || count < 1) return;
  for (int i = 0; i < count; ++i) hero->Owner()->DrawACard(hero, 0, false, nullptr, false);
}

// Asks the hero's owner to work out again which cards can be played, for effects that change what
// the hero may do. A null hero is accepted, because the target of these kinds may be a minion.
void Recheck(HeroVisual* hero) {
  if (hero && hero->Owner()) hero->Owner()->CheckPlayableCards();
}

// The largest int stands for "no limit" where a command or a status removal takes a stack count.
// It must be passed on as it is: adding to it would overflow.
constexpr int ALL_STACKS = std::numeric_limits<int>::max();

// The party's heroes and the enemy's, in lane order (absent or fallen ones as null or dead).
std::vector<HeroVisual*> LocalHeroes() { return BattleContext::LocalHeroes(); }
std::vector<HeroVisual*> EnemyHeroes() { return BattleContext::HeroesOf(BattleContext::RemoteSide()); }

// The battle-wide character, the caster of the buffs an item gives; null outside a battle.
ICharacter* TheGame() { return GameManager::Instance ? GameManager::Instance->TheGame() : nullptr; }

// The characters standing on the target's side of the board: its hero row, then its summon row.
std::vector<ICharacter*> SideCharacters(int targetID) {
  std::vector<ICharacter*> out;
  BoardManager* board = BattleContext::Board();
  if (!board) return out;
  try {
    for (BoardSlot* slot : board->GetAllTargets(targetID))
      if (ICharacter* c = slot ? slot->Character() : nullptr) out.push_back(c);
  } catch (const std::exception& e) {
    GameLog::Warning(std::string("An item's splash found no side for its target: ") + e.what());
  }
  return out;
}

// Adds to the AP the hero has now: 2 AP and an amount of 3 set it to 5. A null hero is ignored,
// which lets the combo and refund kinds call this without testing for one.
void RaiseAP(HeroVisual* hero, int amount) {
  if (hero) hero->SetHeroAP(hero->HeroAP() + amount);
}

// The battle hero standing in the lane's hero slot of the area, or none.
HeroVisual* LaneHero(PlayerArea* area, int lane) {
  BoardSlot* slot = area ? area->GetHeroByLane(lane) : nullptr;
  return slot ? CharacterAs<HeroVisual>(slot->Character()) : nullptr;
}

// The minion changes sides: the board facing its owner summons a copy of its card into the
// summon slot of the minion's lane, cast by that board's hero of the lane, and the original dies.
void CopyToFacingBoard(Minion* minion) {
  // Everything the copy needs is gathered first. If the slot, the facing board or the card is
  // absent, the method returns before changing anything.
  BoardSlot* own = minion->MyBoardSlot();
  Player* owner = minion->Owner();
  PlayerArea* facing = owner && owner->Board ? owner->Board->EnemyBoard : nullptr;
  const CardAsset* card = minion->Card();
  if (!own || !facing || !card) {
    GameLog::Warning(std::string("The minion copy found no ") + (!card ? "card" : "board facing its owner") +
                     "; the minion stays");
    return;
  }
  // A facing board without a player of its own is played by the local side.
  Player* side = facing->PlayerOwner ? facing->PlayerOwner.get() : BattleContext::LocalSide();
  // The copy keeps its lane: a minion in lane 1 is copied to the summon slot of lane 1 across the
  // board.
  BoardSlot* slot = facing->GetSummonByLane(own->Lane);
  if (side && slot) side->PlayASummonFromWave(card->ID, slot->ID, LaneHero(facing, own->Lane));
  // The slot and the card were obtained through the minion, so it dies only after the summon has
  // used them.
  minion->Die(minion->ID());
}

// The item's minion card summoned into the target's own slot by the target's side, cast by that
// side's hero of the slot's lane.
void SummonInto(ICharacter* target, const CardAsset& card) {
  // The board is asked for the slot the target stands in, so the summon goes to that exact slot
  // and not to the first free one. A target without an owner, a board or a slot ends in a warning.
  Player* side = target->Owner();
  BoardSlot* slot = side && side->Board ? side->Board->GetSlot(target) : nullptr;
  if (!slot) {
    GameLog::Warning("The summon found no board slot for its target; nothing is summoned");
    return;
  }
  side->PlayASummonFromWave(card.ID, slot->ID, LaneHero(side->Board, slot->Lane));
}

// The hero's hand cards, last to first, except its ultimates, are discarded and destroyed on the
// spot (not through the queue, so that a draw after it sees the emptied hand); the count of cards
// that went.
int DiscardHand(HeroVisual* hero) {
  // A hero without a hand visual has nothing to discard, and the 0 makes a following DrawFor draw
  // nothing.
  if (!hero->handVis) return 0;
  const int sideID = hero->Owner() ? hero->Owner()->ID() : 0;
  // The two commands take the card out of the hand, so the walk runs over a copy.
  const std::vector<engine::GameObject*> cards = hero->handVis->CardsInHand;
  int discarded = 0;
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    CardLogic* logic = *it ? HandVisual::LogicOf(*it) : nullptr;
    if (!logic) continue;
    // The ultimate test needs the card's registered logic and its asset. A card for which either
    // is absent counts as an ordinary card and is discarded.
    std::shared_ptr<CardLogic> known = CardLogic::Get(logic->ID);
    if (known && known->CardAsset && known->CardAsset->Ultimate()) continue;
    // The id is copied out before the commands run, because the loop still needs it for the second
    // command and for the error text once the card may be gone.
    const int cardID = logic->ID;
    // Each card has its own try block, so a failure is logged and the walk goes on with the next
    // card. The failed card is not counted, even if its discard ran and only the destruction
    // threw.
    try {
      std::make_shared<DiscardCommand>(cardID, sideID, hero->ID(), true)->RunNow();
      std::make_shared<DestroyCardCommand>(cardID, sideID, false)->RunNow();
      ++discarded;
    } catch (const std::exception& e) {
      GameLog::Error("The hand discard of card " + std::to_string(cardID) + " failed: " + e.what());
    }
  }
  return discarded;
}

// The minion goes back to its hero's hand as its card, and the hero gets the card's AP back.
void ReturnToHand(Minion* minion) {
  // The card comes from the minion's manager when that has one, otherwise from the card the minion
  // was summoned with.
  std::shared_ptr<CardAsset> card = minion->Manager ? minion->Manager->cardAsset : nullptr;
  if (!card) card = minion->SummonCard;
  HeroVisual* hero = minion->HeroOwner;
  // A minion that names no hero falls back to the hero standing in its lane on its owner's board.
  if (!hero) {
    BoardSlot* own = minion->MyBoardSlot();
    Player* side = minion->Owner();
    hero = own && side ? LaneHero(side->Board, own->Lane) : nullptr;
  }
  if (hero && hero->Owner()) hero->Owner()->DrawACard(hero, 0, false, card, false);
  else GameLog::Normal("Caster isn't a HeroVisual");
  // The refund is the asset's APCost: a card costing 3 returned to a hero with 1 AP leaves the
  // hero at 4.
  if (hero && card) RaiseAP(hero, card->APCost);
  minion->Die(minion->ID());
}

// Passes the item's Amount on as written, without calling Calculate::Damage as the Damage and
// DamageAll kinds do. The combined bleed and DOT kinds use it for their direct hit.
void DamageWithoutFormula(const GauntletItem& item, int id) {
  Queue(std::make_shared<DealDamageCommand>(DamageSource::Direct, item.ComboType, id, id, item.Amount, false, nullptr,
                                            true, false, false));
}

}  // namespace

// Answers whether dropping the item on this target makes sense, without changing anything. Use
// does not call it and repeats the type tests it needs, so a change to the targets a kind accepts
// has to be made in both methods.
bool GauntletItem::ActsOn(ICharacter* target) const {
  if (!target) return false;
  HeroVisual* hero = CharacterAs<HeroVisual>(target);
  switch (Type) {
    // Plain resurrection needs a fallen hero. The kind below, which also gives immunity, accepts a
    // living one, since the immunity still applies.
    case T::Resurrect: return hero && hero->State() != HeroState::Alive;
    case T::ResurrectImmune:
    case T::AP:
    case T::CardDraw:
    case T::CardDrawAP:
    case T::CleanseRootStun:
    case T::CardDrawDeckToHand:
    case T::CardDrawDiscardToHand:
    case T::Fury:
    case T::DiscardCards:
    case T::DiscardAndDrawCards: return hero != nullptr;
    case T::CopyEnemyMinion:
    case T::ReturnMinionToHandRefund: return CharacterAs<Minion>(target) != nullptr;
    // Any character will do as the target here; what counts is that the item carries a minion
    // card.
    case T::Summon: return MinionCardAsset.get() != nullptr;
    case T::Ration:
    case T::CleanseLoc:
    case T::Ward: return false;
    default:
      // The remaining kinds accept any character. The range test rejects numbers outside the enum,
      // which relies on ReturnMinionToHandRefund staying the last kind: one added after it would
      // be refused here until this bound is moved.
      return static_cast<int>(Type) >= 0 && static_cast<int>(Type) <= static_cast<int>(T::ReturnMinionToHandRefund);
  }
}

// Carries out the effect at once or queues it, then raises the event. It does not take the item
// out of the inventory.
void GauntletItem::Use(ICharacter* target) {
  engine::GameObject* go = target ? target->gameObject() : nullptr;
  GameLog::Normal("Using Item " + ConsumableTypeName() + " on " + (go ? go->name : std::string("nothing")));
  HeroVisual* hero = CharacterAs<HeroVisual>(target);
  const int id = IdOf(target);
  // Without a target the whole switch is skipped and only the event is raised. hero is null when
  // the target is a minion, which is why the cases for heroes test it again.
  if (target) switch (Type) {
      case T::HealthPotion:
      case T::HealHOT:
        Queue(std::make_shared<HealCommand>(HealType::Direct, ComboType, id, id, Amount, true, nullptr, true));
        if (Type == T::HealHOT) {
          const int turns = engine::Mathf::RoundToInt(DurationSeconds);
          Queue(std::make_shared<ApplyHOTCommand>(id, id, turns, turns, nullptr, false));
        }
        break;
      case T::Resurrect:
        if (hero && hero->State() != HeroState::Alive) hero->Revive(1.0f, 0, true, true, 0, true);
        break;
      case T::Armor:
      case T::Shield: {
        // One formula for both; the kind says which defence it fills.
        const int amount = Calculate::Armor(ShieldType::Refresh, ComboType, target, target, Amount);
        if (Type == T::Armor) target->AddArmor(ShieldType::Direct_Armor, amount, id);
        else target->AddShield(ShieldType::Direct_Armor, amount, id);
        break;
      }
      // Only Amount limits this cleanse; the all-stacks kinds send ALL_STACKS through the same
      // command.
      case T::Cleanse: Queue(std::make_shared<ApplyCleanseCommand>(id, 0, Amount, false)); break;
      case T::CleanseAll:
      case T::CleanseAllStacksAllAllies:
        // The party kinds go through the local side's heroes, whoever the item was dropped on.
        // Absent heroes are null in that list and are skipped.
        for (HeroVisual* h : LocalHeroes())
          if (h) Queue(std::make_shared<ApplyCleanseCommand>(IdOf(h), 0, ALL_STACKS, false));
        if (Type == T::CleanseAll) Recheck(hero);
        break;
      case T::HOT:
        Queue(std::make_shared<ApplyHOTCommand>(id, id, Amount, engine::Mathf::RoundToInt(DurationSeconds), nullptr,
                                                false));
        break;
      case T::Power: Queue(std::make_shared<ApplyPowerCommand>(id, 0, Amount, 1, nullptr, false)); break;
      case T::PowerAll:
        for (HeroVisual* h : LocalHeroes())
          if (h) Queue(std::make_shared<ApplyPowerCommand>(IdOf(h), 0, Amount, 1, nullptr, false));
        break;
      case T::ResurrectImmune:
        if (hero) {
          // The revival happens immediately and the immunity is queued after it, so the hero is
          // already standing when the immunity command plays.
          ReviveAsTen(hero);
          Queue(std::make_shared<ApplyImmuneCommand>(id, id, 1, 1, 0, nullptr));
        }
        break;
      case T::ResurrectImmuneAll:
        for (HeroVisual* h : LocalHeroes())
          if (h) {
            ReviveAsTen(h);
            Queue(std::make_shared<ApplyImmuneCommand>(IdOf(h), IdOf(h), 1, 1, 0, nullptr));
          }
        break;
      case T::Haste:
      case T::HasteFrenzy:
        Queue(std::make_shared<ApplyHasteCommand>(id, id, Amount, 1, nullptr));
        // Amount sets the haste only; the frenzy has fixed values, so a stronger item of this kind
        // does not give more of it.
        if (Type == T::HasteFrenzy) Queue(std::make_shared<ApplyFrenzyCommand>(id, id, 1, 1, 25, false, nullptr));
        break;
      case T::Damage: {
        // The damage formula runs when the item is used, not when the command plays, so the queued
        // command carries a number fixed at this moment.
        const int amount =
            Calculate::Damage(DamageSource::Direct, ComboType, Amount, nullptr, target, nullptr, false, false, true);
        Queue(std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType, id, 0, amount, false, nullptr, true,
                                                  false, false));
        break;
      }
      case T::Wound: Queue(std::make_shared<ApplyWoundCommand>(id, 0, Amount, 1, nullptr, false)); break;
      case T::Burn: Queue(std::make_shared<ApplyBurnCommand>(id, 0, Amount, 1, nullptr, false)); break;
      case T::Poison: Queue(std::make_shared<ApplyPoisonCommand>(id, 0, Amount, 1, nullptr, false)); break;
      case T::Bleed: Queue(std::make_shared<ApplyBleedCommand>(id, 0, Amount, 1, nullptr, false)); break;
      case T::AP: RaiseAP(hero, Amount); break;
      case T::Backlash: Queue(std::make_shared<ApplyThornsCommand>(id, 0, Amount, 1, nullptr, false)); break;
      case T::CardDraw: DrawFor(hero, Amount); break;
      case T::CardDrawAP:
        if (hero) {
          DrawFor(hero, Amount);
          RaiseAP(hero, 1);
        }
        break;
      case T::Combo:
      case T::ComboAP:
        // A target may have no combo counter, and then only the AP part of ComboAP remains. With
        // Amount 2, ComboAP asks for 2 more combo and gives a hero 1 AP.
        if (target->Combo()) target->Combo()->IncreaseCount(Amount);
        if (Type == T::ComboAP) RaiseAP(hero, 1);
        break;
      case T::Immune: Queue(std::make_shared<ApplyImmuneCommand>(id, 0, Amount, 1, 1, nullptr)); break;
      case T::BleedDamage:
        // The direct hit is queued before the bleed, so it plays first. DOTDamage below keeps the
        // same order.
        DamageWithoutFormula(*this, id);
        Queue(std::make_shared<ApplyBleedCommand>(id, 0, Amount, 1, nullptr, false));
        break;
      case T::DOT:
      case T::DOTDamage:
        if (Type == T::DOTDamage) DamageWithoutFormula(*this, id);
        Queue(std::make_shared<ApplyDOTCommand>(id, 0, Amount, 1, nullptr, true));
        break;
      case T::CopyEnemyMinion:
        // The cast gives null for a target that is not a minion. Nothing is copied then, but the
        // use is still announced.
        if (auto* minion = CharacterAs<Minion>(target)) CopyToFacingBoard(minion);
        break;
      case T::Summon:
        if (std::shared_ptr<CardAsset> card = MinionCardAsset.get()) SummonInto(target, *card);
        break;
      case T::CleanseRootStun:
        if (hero && hero->Effects()) {
          // Both effects are removed on the spot and not through the queue, so the recheck that
          // follows already sees the hero without them.
          hero->Effects()->RemoveSpecificStatus(EffectID::Immobilize, ALL_STACKS);
          hero->Effects()->RemoveSpecificStatus(EffectID::Stun, ALL_STACKS);
          Recheck(hero);
        }
        break;
      case T::CardDrawDeckToHand:
      case T::CardDrawDiscardToHand:
        // The two kinds differ only in the pile the player picks from, the whole deck or the
        // discard pile; the destination and the rest of the command are the same.
        Queue(std::make_shared<DeckManipulatorCommand>(
            hero, Type == T::CardDrawDeckToHand ? DeckManipulatorCards::WholeDeck : DeckManipulatorCards::Discard,
            DeckManipulatorLocation::ToHand, DeckManipulatorEffect::Single_RemoveSelected));
        break;
      case T::DispelAllStacks: Queue(std::make_shared<ApplyNullifyCommand>(id, 0, ALL_STACKS)); break;
      case T::DispelAllStacksAllEnemies:
        // This walks the remote side's heroes, so the effect reaches them even if the item was
        // dropped on a character of the local side.
        for (HeroVisual* h : EnemyHeroes())
          if (h) Queue(std::make_shared<ApplyNullifyCommand>(IdOf(h), 0, ALL_STACKS));
        break;
      case T::CleanseAllStacks: Queue(std::make_shared<ApplyCleanseCommand>(id, 0, ALL_STACKS, false)); break;
      case T::CleanseCC:
        Queue(std::make_shared<ApplyCleanseCommand>(id, 0, ALL_STACKS, true));
        Recheck(hero);
        break;
      case T::ShieldSplash:
        for (ICharacter* c : SideCharacters(id)) {
          // The shield is worked out anew for each character on the side, with that character as
          // the receiver, so the amounts can differ. DamageAll instead applies one amount to
          // everyone.
          const int shield = Calculate::Armor(ShieldType::Refresh, ComboType, target, c, Amount);
          c->AddShield(ShieldType::Direct_Armor, shield, IdOf(c));
        }
        break;
      case T::DamageAll: {
        // Worked out once, against the character the flask was thrown at.
        const int amount =
            Calculate::Damage(DamageSource::Direct, ComboType, Amount, nullptr, target, nullptr, false, false, true);
        for (ICharacter* c : SideCharacters(id))
          Queue(std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType, IdOf(c), 0, amount, false, nullptr,
                                                    true, false, false));
        break;
      }
      case T::Hex: Queue(std::make_shared<ApplyHexCommand>(id, 0, Amount, 1, nullptr, false)); break;
      case T::Weak: Queue(std::make_shared<ApplyWeakCommand>(id, 0, Amount, 1, nullptr, false)); break;
      case T::Shock: Queue(std::make_shared<ApplyShockCommand>(id, 0, Amount, 1, nullptr, false)); break;
      case T::Slow: Queue(std::make_shared<ApplySlowedCommand>(id, 0, Amount, 1, false, nullptr)); break;
      case T::Vulnerable: Queue(std::make_shared<ApplyVulnerableCommand>(id, 0, Amount, 1, nullptr, false)); break;
      // This command and the three after it take the characters themselves instead of their ids.
      // Resilience and toughness name the target as its own caster, while spirit and might name
      // the battle-wide character.
      case T::Resilience: Queue(std::make_shared<ApplyResilienceCommannd>(target, target, Amount, 1, nullptr)); break;
      case T::Toughness: Queue(std::make_shared<ApplyToughnessCommand>(target, target, Amount, 1, nullptr)); break;
      case T::Spirit: Queue(std::make_shared<ApplySpiritCommand>(target, TheGame(), Amount, 1, nullptr)); break;
      case T::Might: Queue(std::make_shared<ApplyMightCommand>(target, TheGame(), Amount, 1, nullptr)); break;
      case T::Fury:
        // Fury is added to what the hero already has: 3 fury and an Amount of 2 make 5.
        if (hero) hero->SetHeroFury(hero->HeroFury() + Amount);
        break;
      case T::DiscardCards:
        if (hero) DiscardHand(hero);
        break;
      case T::DiscardAndDrawCards:
        // DiscardHand finishes before DrawFor starts, so no newly drawn card is discarded. A hand
        // of five with one ultimate loses four cards, draws four and keeps the ultimate.
        if (hero) DrawFor(hero, DiscardHand(hero));
        break;
      case T::ReturnMinionToHandRefund:
        if (auto* minion = CharacterAs<Minion>(target)) ReturnToHand(minion);
        break;
      // These kinds have no effect in battle. They are listed so that they do not reach the
      // warning for unknown numbers below.
      case T::Ration:
      case T::CleanseLoc:
      case T::Ward: break;
      default:
        // A number the content wrote outside the known kinds.
        GameLog::Warning("Using Item " + ConsumableTypeName() + ": effect kind " +
                         std::to_string(static_cast<int>(Type)) + " is unknown; nothing happens");
        break;
    }
  // Raised after the switch, when direct changes are done but queued commands may still be
  // waiting. A listener must not assume that the target already shows the item's effect.
  EventGauntletItemUsed::Trigger(this, EventGauntletItemUsed(this, target));
}
