// What a consumable does when the player drops it on a target in battle: its effect kind becomes
// battle commands (queued, so they play in turn with the cards) or a direct change on the target.
// The use is announced with EventGauntletItemUsed in every case, also for kinds that do nothing.

#include <limits>

#include "battle/battle_context.h"
#include "battle/calculate.h"
#include "battle/character.h"
#include "battle/hero_combos.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/card_commands.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/burn_commands.h"
#include "effects/hot_command.h"
#include "effects/wound_command.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/events/records_campaign.h"
#include "foundation/log/game_log.h"
#include "status/effect_id.h"

namespace {

using T = GauntletItem::TypeID;

void Queue(std::shared_ptr<Command> c) { c->AddToQueue(); }

// A hero brought back at full health with a flat 10 on top.
void ReviveAsTen(HeroVisual* hero) {
  if (hero && hero->State() != HeroState::Alive) hero->Revive(1.0f, 0, true, true, 10, true);
}

void DrawFor(HeroVisual* hero, int count) {
  if (!hero || !hero->Owner() || count < 1) return;
  for (int i = 0; i < count; ++i) hero->Owner()->DrawACard(hero, 0, false, nullptr, false);
}

void Recheck(HeroVisual* hero) {
  if (hero && hero->Owner()) hero->Owner()->CheckPlayableCards();
}

std::vector<HeroVisual*> LocalHeroes(ICharacter* target) {
  Player* side = target ? target->Owner() : nullptr;
  return side && side->heroes ? side->heroes->List() : std::vector<HeroVisual*>{};
}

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
  BoardSlot* own = minion->MyBoardSlot();
  Player* owner = minion->Owner();
  PlayerArea* facing = owner && owner->Board ? owner->Board->EnemyBoard : nullptr;
  const CardAsset* card = minion->Card();
  if (!own || !facing || !card) {
    GameLog::Warning(std::string("The minion copy found no ") + (!card ? "card" : "board facing its owner") +
                     "; the minion stays");
    return;
  }
  Player* side = facing->PlayerOwner ? facing->PlayerOwner : BattleContext::LocalSide();
  BoardSlot* slot = facing->GetSummonByLane(own->Lane);
  if (side && slot) side->PlayASummonFromWave(card->ID, slot->ID, LaneHero(facing, own->Lane));
  minion->Die(minion->ID());
}

// The item's minion card summoned into the target's own slot by the target's side, cast by that
// side's hero of the slot's lane.
void SummonInto(ICharacter* target, const CardAsset& card) {
  Player* side = target->Owner();
  BoardSlot* slot = side && side->Board ? side->Board->GetSlot(target) : nullptr;
  if (!slot) {
    GameLog::Warning("The summon found no board slot for its target; nothing is summoned");
    return;
  }
  side->PlayASummonFromWave(card.ID, slot->ID, LaneHero(side->Board, slot->Lane));
}

void DamageWithoutFormula(const GauntletItem& item, int id) {
  Queue(std::make_shared<DealDamageCommand>(DamageSource::Direct, item.ComboType, id, id, item.Amount, false, nullptr,
                                            true, false, false));
}

}  // namespace

void GauntletItem::Use(ICharacter* target) {
  engine::GameObject* go = target ? target->gameObject() : nullptr;
  GameLog::Normal("Using Item " + ConsumableTypeName() + " on " + (go ? go->name : std::string("nothing")));
  HeroVisual* hero = CharacterAs<HeroVisual>(target);
  const int id = IdOf(target);
  if (target) switch (Type) {
    case T::HealthPotion: case T::HealHOT:
      Queue(std::make_shared<HealCommand>(HealType::Direct, ComboType, id, id, Amount, true, nullptr, true));
      if (Type == T::HealHOT) {
        const int turns = engine::Mathf::RoundToInt(DurationSeconds);
        Queue(std::make_shared<ApplyHOTCommand>(id, id, turns, turns, nullptr, false));
      }
      break;
    case T::Resurrect:
      if (hero && hero->State() != HeroState::Alive) hero->Revive(1.0f, 0, true, true, 0, true);
      break;
    case T::Armor: {
      const int armor = Calculate::Armor(ShieldType::Refresh, ComboType, target, target, Amount);
      target->AddArmor(ShieldType::Direct_Armor, armor, id);
      break;
    }
    case T::Cleanse: Queue(std::make_shared<ApplyCleanseCommand>(id, 0, Amount, false)); break;
    case T::CleanseAll:
      for (HeroVisual* h : LocalHeroes(target))
        if (h) Queue(std::make_shared<ApplyCleanseCommand>(IdOf(h), 0, std::numeric_limits<int>::max(), false));
      Recheck(hero);
      break;
    case T::HOT:
      Queue(std::make_shared<ApplyHOTCommand>(id, id, Amount, engine::Mathf::RoundToInt(DurationSeconds), nullptr, false));
      break;
    case T::Power: Queue(std::make_shared<ApplyPowerCommand>(id, 0, Amount, 1, nullptr, false)); break;
    case T::PowerAll:
      for (HeroVisual* h : LocalHeroes(target))
        if (h) Queue(std::make_shared<ApplyPowerCommand>(IdOf(h), 0, Amount, 1, nullptr, false));
      break;
    case T::ResurrectImmune:
      if (hero) {
        ReviveAsTen(hero);
        Queue(std::make_shared<ApplyImmuneCommand>(id, id, 1, 1, 0, nullptr));
      }
      break;
    case T::ResurrectImmuneAll:
      for (HeroVisual* h : LocalHeroes(target))
        if (h) {
          ReviveAsTen(h);
          Queue(std::make_shared<ApplyImmuneCommand>(IdOf(h), IdOf(h), 1, 1, 0, nullptr));
        }
      break;
    case T::Haste: case T::HasteFrenzy:
      Queue(std::make_shared<ApplyHasteCommand>(id, id, Amount, 1, nullptr));
      if (Type == T::HasteFrenzy) Queue(std::make_shared<ApplyFrenzyCommand>(id, id, 1, 1, 25, false, nullptr));
      break;
    case T::Damage: {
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
    case T::Combo: case T::ComboAP:
      if (target->Combo()) target->Combo()->IncreaseCount(Amount);
      if (Type == T::ComboAP) RaiseAP(hero, 1);
      break;
    case T::Immune: Queue(std::make_shared<ApplyImmuneCommand>(id, 0, Amount, 1, 1, nullptr)); break;
    case T::BleedDamage:
      DamageWithoutFormula(*this, id);
      Queue(std::make_shared<ApplyBleedCommand>(id, 0, Amount, 1, nullptr, false));
      break;
    case T::DOT: case T::DOTDamage:
      if (Type == T::DOTDamage) DamageWithoutFormula(*this, id);
      Queue(std::make_shared<ApplyDOTCommand>(id, 0, Amount, 1, nullptr, true));
      break;
    case T::CopyEnemyMinion:
      if (auto* minion = CharacterAs<Minion>(target)) CopyToFacingBoard(minion);
      break;
    case T::Summon:
      if (std::shared_ptr<CardAsset> card = MinionCardAsset.get()) SummonInto(target, *card);
      break;
    case T::CleanseRootStun:
      if (hero && hero->Effects()) {
        hero->Effects()->RemoveSpecificStatus(EffectID::Immobilize, std::numeric_limits<int>::max());
        hero->Effects()->RemoveSpecificStatus(EffectID::Stun, std::numeric_limits<int>::max());
        Recheck(hero);
      }
      break;
    case T::CardDrawDeckToHand:
      Queue(std::make_shared<DeckManipulatorCommand>(hero, DeckManipulatorCards::WholeDeck,
                                                     DeckManipulatorLocation::ToHand,
                                                     DeckManipulatorEffect::Single_RemoveSelected));
      break;
    case T::Ration: case T::CleanseLoc: break;
    default:
      // A number the content wrote outside the known kinds.
      GameLog::Warning("Using Item " + ConsumableTypeName() + ": effect kind " +
                       std::to_string(static_cast<int>(Type)) + " is unknown; nothing happens");
      break;
  }
  EventGauntletItemUsed::Trigger(this, EventGauntletItemUsed(this, target));
}
