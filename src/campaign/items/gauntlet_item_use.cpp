// What a consumable does when the player drops it on a target in battle: its effect kind becomes
// battle commands (queued, so they play in turn with the cards) or a direct change on the target.
// The use is announced with EventGauntletItemUsed in every case, also for kinds that do nothing.

#include <limits>

#include "battle/calculate.h"
#include "battle/character.h"
#include "battle/hero_combos.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/hero_visual.h"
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
    case T::Haste: Queue(std::make_shared<ApplyHasteCommand>(id, id, Amount, 1, nullptr)); break;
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
    case T::CardDraw: DrawFor(hero, Amount); break;
    case T::CardDrawAP: DrawFor(hero, Amount); break;
    case T::Combo: case T::ComboAP:
      if (target->Combo()) target->Combo()->IncreaseCount(Amount);
      break;
    case T::BleedDamage:
      Queue(std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType, id, id, Amount, false, nullptr, true,
                                                false, false));
      Queue(std::make_shared<ApplyBleedCommand>(id, 0, Amount, 1, nullptr, false));
      break;
    case T::Ration: case T::CleanseLoc: break;
    default:
      // Kinds no shipped consumable carries (AP, thorns, immunity, damage over time, minion copies
      // and summons, root and stun cleansing, the deck pick) are said so rather than done halfway.
      GameLog::Warning("Using Item " + ConsumableTypeName() + ": its effect kind " + EnumName(Type, TypeInfo()) +
                       " is not in the game; nothing happens");
      break;
  }
  EventGauntletItemUsed::Trigger(this, EventGauntletItemUsed(this, target));
}
