/*
 * Holds a set of unrelated card abilities and the table entries that make them available by name.
 * Each Execute takes its hero or character from the slot or from Caster, and gives up or skips the
 * part it cannot do when that is missing. Some change state on the spot, such as card costs and
 * pooled health, while others queue a command that acts later. The draw-and-discard ability does
 * both: it draws inside Execute and leaves the discarding to DiscardCardsUnderAP.
 */
#include "effects/draws_and_cards/card_cost_abilities.h"

#include <memory>
#include <utility>
#include <vector>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "commands/card_commands.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "engine/core/math.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/crowd_control_status_effects.h"
#include "status/stance_status_effects.h"

// Keeps the hero's ID instead of the pointer, because the command runs later than it is built. Run
// looks the hero up again and does nothing if none is found.
DiscardCardsUnderAP::DiscardCardsUnderAP(HeroVisual* hero, std::vector<std::shared_ptr<CardLogic>> drawn, int apCost)
    : _cardList(std::move(drawn)), _heroID(hero ? hero->ID() : 0), _apCost(apCost) {}

void DiscardCardsUnderAP::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void DiscardCardsUnderAP::Run() {
  HeroVisual* hero = AsHero(command_support::Resolve(_heroID));
  if (!hero || !hero->Owner()) return;
  const int player = hero->Owner()->ID();
  for (const std::shared_ptr<CardLogic>& card : _cardList) {
    // The limit is inclusive and is compared with the asset's cost, not the card's current one:
    // with a limit of 2, cards printed at 1 and 2 go and a 3 stays. Empty entries, left by draws
    // that gave no card, are passed over.
    if (!card || !card->CardAsset || card->CardAsset->APCost > _apCost) continue;
    // The discard's notice files the card on the discard pile; adding it here as well would put
    // it there twice.
    std::make_shared<DestroyCardCommand>(card->ID, player, false)->AddToQueue();
    std::make_shared<DiscardCommand>(card->ID, player, hero->ID(), true)->AddToQueue();
  }
}

namespace {

using applier_common::SlotCharacter;

// Arcana is tested on the asset of the card's view, Elemental on the asset of its battle card;
// Every tests no school.
enum class CostRule { Every, Arcana, Elemental };

// Value1 off the AP cost of the matching cards of the hero's hand, never below 0.
class ReduceCostInHand : public AbilityEffects {
 public:
  explicit ReduceCostInHand(CostRule rule) : _rule(rule) {}
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = AsHero(SlotCharacter(slot));
    if (!hero || !hero->handVis) return;
    for (engine::GameObject* go : hero->handVis->CardsInHand) {
      if (!go) continue;
      auto* view = go->GetComponent<OneCardManager>();
      auto* delay = go->GetComponentInChildren<CastDelay>(true);
      // Without a CastDelay the card stays empty, which the checks below turn into a log line and
      // a skip.
      std::shared_ptr<::CardLogic> card = delay ? delay->cl : nullptr;
      if (_rule == CostRule::Arcana && !(view && view->cardAsset)) {
        GameLog::Normal("Card didn't have a CastDelay on it");
        continue;
      }
      // The test above has already passed over cards without a view or asset under this rule, so
      // both can be read here.
      if (_rule == CostRule::Arcana && view->cardAsset->comboType != ::ComboType::Arcana) continue;
      // A card that is not fully made yet has no cost to lower; the log says so for every rule.
      if (!card) {
        GameLog::Normal("Card didn't have a CastDelay on it");
        continue;
      }
      // This reads the battle card, so it has to stay below the check for an empty one.
      if (_rule == CostRule::Elemental && !(card->CardAsset && card->CardAsset->comboType == ::ComboType::Elemental))
        continue;
      // Nothing is clamped here: a card at 1 with Value1 2 passes on -1, so the floor of 0 rests
      // on SetCurrentAPCost.
      card->SetCurrentAPCost(card->CurrentAPCost() - Value1);
    }
  }

 private:
  CostRule _rule;
};

// Value1 cards drawn at once; those whose printed cost is at most Value2 are then discarded.
class Ability_DrawAndDiscardAPBelow : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = AsHero(SlotCharacter(slot));
    if (!hero || !hero->Owner()) return;
    std::vector<std::shared_ptr<::CardLogic>> drawn;
    // Failed draws are stored as empty entries and do not end the loop, so Value1 counts attempts,
    // not cards gained.
    for (int i = 0; i < Value1; ++i) drawn.push_back(hero->Owner()->DrawACard(hero, 0, false, nullptr, false));
    // Value2 becomes the command's cost limit. The list is moved into the command, so drawn must
    // not be used after this.
    applier_common::Queue(std::make_shared<DiscardCardsUnderAP>(hero, std::move(drawn), Value2));
  }
};

// The revival itself is left to the queued command, which gets the slot character and the caster
// by ID along with Value1 and Value2.
class AbilityReviveHero : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    applier_common::Queue(
        std::make_shared<ReviveHeroCommand>(applier_common::SlotCharacterID(slot), IdOf(Caster), Value1, Value2, true));
  }
};

class AbilityRewindHealth : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    applier_common::Queue(std::make_shared<RewindHealthCommand>(SlotCharacter(slot), Value1));
  }
};

// The target's own shield times (Value1 - 1) more.
class AbilityShieldMult : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    if (!target) return;
    // Only the difference is added, since the target keeps the shield it has: with 10 shield and
    // Value1 3 the command carries 20. The shield is read now, not when the command runs.
    const int amount = target->Shield() * (Value1 - 1);
    applier_common::Queue(std::make_shared<ApplyShieldCommand>(ComboType, target, Caster, amount, CardLogic, true));
    applier_fx::Armor(Caster, CardLogic, slot, amount, showDefaultFX);
  }
};

// Both heroes end with Value1 per cent of their pooled health, each within its own maximum.
class AbilitySpiritualBond : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    // Both healths are read before either is set, otherwise the second hero would be pooled with
    // an already changed value. With Value1 50 and healths of 30 and 14, the pool is 44 and each
    // hero is set to 22.
    const int pooled = (target ? target->Health() : 0) + (Caster ? Caster->Health() : 0);
    const int amount = engine::Mathf::RoundToInt(static_cast<float>(Value1) * 0.01f * static_cast<float>(pooled));
    HeroVisual* a = AsHero(target);
    HeroVisual* b = AsHero(Caster);
    // Health changes only when both sides are heroes; otherwise just the visuals play, still with
    // the computed amount.
    if (a && b) {
      a->SetHealth(amount);
      b->SetHealth(amount);
    }
    applier_common::PlayDefaultFX(*this, slot, amount, showDefaultFX);
  }
};

// The caster stuns itself for a turn.
class AbilityPlayCardMult : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    // The stun goes to the caster as both target and source; the slot is used only for the visuals
    // below. A cast without a card gives 0 as the card ID.
    if (Caster)
      BaseStatusEffect::Add<StatusEffect_Stun>(IdOf(Caster), IdOf(Caster), 1, 1, CardLogic ? CardLogic->ID : 0, false);
    applier_fx::Armor(Caster, CardLogic, slot, Value1, showDefaultFX);
  }
};

// The Deadly Flurry stance (Value1, for Value2) on the caster, only when cast on itself.
class AbilityStanceDeadlyFlurry : public AbilityEffects {
 public:
  void Execute(BoardSlot*, bool) override {
    if (!Caster || Target != Caster) return;
    // Add takes the duration ahead of the strength, so Value2 comes before Value1 here.
    BaseStatusEffect::Add<StatusEffect_Stance_DeadlyFlurry>(IdOf(Target), IdOf(Caster), Value2, Value1,
                                                            CardLogic ? CardLogic->ID : 0, true);
  }
};

}  // namespace

// The three cost entries share one class whose constructor needs a rule, so each name gets its own
// factory that passes it. The other classes take no arguments and register under their own names.
void RegisterCardCostAbilityEffects() {
  using R = AbilityEffectsRegistry;
  using P = std::unique_ptr<AbilityEffects>;
  R::Register("AbilityReduceCardCostInHand", [] { return P(new ReduceCostInHand(CostRule::Every)); });
  R::Register("AbilityReduceArcanaCostInHand", [] { return P(new ReduceCostInHand(CostRule::Arcana)); });
  R::Register("AbilityReduceElementalCostInHand", [] { return P(new ReduceCostInHand(CostRule::Elemental)); });
  SHARDLANE_REGISTER_EFFECT(Ability_DrawAndDiscardAPBelow);
  SHARDLANE_REGISTER_EFFECT(AbilityReviveHero);
  SHARDLANE_REGISTER_EFFECT(AbilityRewindHealth);
  SHARDLANE_REGISTER_EFFECT(AbilityShieldMult);
  SHARDLANE_REGISTER_EFFECT(AbilitySpiritualBond);
  SHARDLANE_REGISTER_EFFECT(AbilityPlayCardMult);
  SHARDLANE_REGISTER_EFFECT(AbilityStanceDeadlyFlurry);
}
