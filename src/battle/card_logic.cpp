/*
 * Keeps the battle's cards in a table by id and turns each card's asset into up to three effect
 * objects that the cast calls run. Create checks for a battle and an asset, builds the card with
 * its effects, registers it, and last sets its cost, which raises the first cost event. Later
 * callers come back with an id through Get or Find. The Activate calls read their amounts from the
 * card's current asset on each call, not from stored copies.
 */
#include "battle/card_logic.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <unordered_map>

#include "battle/battle_context.h"
#include "battle/id_factory.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "engine/core/application.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"

namespace {

// Looked up by id many times a frame (every hand view asks for its card); never walked.
using CardTable = std::unordered_map<int, std::shared_ptr<CardLogic>>;

// A battle makes several hundred cards, one at a time in the middle of play. A table that
// outgrows its buckets rebuilds them all inside one card's creation (9K instructions at 541
// cards), so an empty table is given room for a long battle's cards at once.
constexpr std::size_t CARDS_A_GAME_HOLDS = 1024;

CardTable& CardsCreatedThisGame() {
  static CardTable cards = [] {
    // Registered once, on the first use of the table. The hook fetches the table again when it
    // runs; fetching it during this initialisation would re-enter the static's own setup, which is
    // undefined.
    engine::Application::AddResetHook([] { CardsCreatedThisGame().clear(); });
    CardTable table;
    table.reserve(CARDS_A_GAME_HOLDS);
    return table;
  }();
  return cards;
}

}  // namespace

CardLogic::CardLogic(Token, std::shared_ptr<::CardAsset> ca, ::Player* owner, HeroVisual* hero, int id)
    : Player(owner), ID(id), Hero(hero) {
  // Read before the asset is moved away on the next line. The asset must not be null, which Create
  // checks. While the effects load, the card is not yet in the registry and shared_from_this does
  // not work on it.
  CastTurn = ca->CastTurn;
  RefreshCardEffects(std::move(ca));
}

CardLogic::~CardLogic() = default;

std::shared_ptr<CardLogic> CardLogic::Create(std::shared_ptr<::CardAsset> card, ::Player* player, HeroVisual* hero,
                                             int id) {
  if (!BattleContext::Exists()) return nullptr;
  if (!card) {
    GameLog::Error("Card " + std::to_string(id) + " has no card asset");
    return nullptr;
  }
  if (id == -1) id = IDFactory::Next(player ? player->ID() : 0);
  auto logic = std::make_shared<CardLogic>(Token{}, std::move(card), player, hero, id);

  // A taken id keeps its first card: commands that already hold the id must keep finding it.
  auto [it, added] = CardsCreatedThisGame().emplace(id, logic);
  // The new card is still returned, so the caller holds a card whose id leads Get and Find to the
  // earlier one.
  if (!added) {
    GameLog::Error("Card " + std::to_string(id) + " " + logic->AssetName());
    GameLog::Error(std::invalid_argument("card id " + std::to_string(id) + " is already taken"));
  }
  // Comes after the registration, so a listener to the cost event can already look the card up by
  // its id. It also replaces the -1 marker with a real cost.
  logic->SetCurrentAPCost(logic->CardAsset->APCost);
  return logic;
}

std::shared_ptr<CardLogic> CardLogic::Create(const std::string& cardID, ::Player* player, HeroVisual* hero, int id) {
  if (!BattleContext::Exists()) return nullptr;
  auto& fromID = AssetServices::Get().CardFromID;
  std::shared_ptr<::CardAsset> card = fromID ? fromID(cardID, true) : nullptr;
  if (!card) {
    GameLog::Error("Card asset not found: " + cardID);
    return nullptr;
  }
  return Create(std::move(card), player, hero, id);
}

std::shared_ptr<CardLogic> CardLogic::Get(int id) {
  auto& cards = CardsCreatedThisGame();
  auto it = cards.find(id);
  if (it != cards.end()) return it->second;
  if (id != NO_CARD) GameLog::Error("Card not found: " + std::to_string(id));
  return nullptr;
}

// The plain pointer does not keep the card alive, so use it at once; to hold a card across Clear,
// take the shared pointer from Get.
CardLogic* CardLogic::Find(int id) {
  auto& cards = CardsCreatedThisGame();
  auto it = cards.find(id);
  return it != cards.end() ? it->second.get() : nullptr;
}

bool CardLogic::CardCreated(int id) { return CardsCreatedThisGame().count(id) > 0; }

void CardLogic::Clear() {
  auto& cards = CardsCreatedThisGame();
  engine::Debug::Log("cleared cardlogic count = " + std::to_string(cards.size()));
  // Moved out first: a card's destruction must not find the registry half emptied.
  auto gone = std::move(cards);
  // A moved-from map is valid but its content is unspecified, so it is emptied explicitly, and
  // room is reserved again because the old buckets may have left with the move. The cards in gone
  // are released at the end of the function, when the registry is ready for use; those still held
  // elsewhere live on.
  cards.clear();
  cards.reserve(CARDS_A_GAME_HOLDS);
}

int CardLogic::CurrentAPCost() const { return _currentAPCost == -1 ? CardAsset->APCost : _currentAPCost; }

void CardLogic::SetCurrentAPCost(int value) {
  // The floor at 0 also keeps a stored cost from ever being mistaken for the -1 marker: a value of
  // -1 is stored as 0.
  _currentAPCost = std::max(0, value);
  EventCardAPCostChanged::Trigger(this, EventCardAPCostChanged(this));
}

// Counts from the printed cost: a card of cost 3 that was lowered to 1 becomes 5, not 3.
void CardLogic::DazeAPCost() { SetCurrentAPCost(CardAsset->APCost + 2); }

void CardLogic::ResetAPCost() {
  SetCurrentAPCost(CardAsset->APCost);
  EventAPCostReset::Trigger(this, EventAPCostReset(this));
}

void CardLogic::SetOverloadedAPUsed(int value) {
  _overloadAPUsed = value;
  GameLog::Normal("OverloadAPUsed = " + std::to_string(value));
}

void CardLogic::SetAmmoUsed(int value) {
  _ammoUsed = value;
  GameLog::Normal("AmmoUsed = " + std::to_string(value));
}

std::string CardLogic::AssetName() const { return CardAsset ? CardAsset->name : std::string(); }

void CardLogic::RefreshCardEffects(std::shared_ptr<::CardAsset> ca) {
  CardAsset = std::move(ca);
  const ::CardAsset& a = *CardAsset;
  struct Slot {
    std::unique_ptr<AbilityEffects>& object;
    const std::string& className;
    int amount1, amount2, amount3;
    AffectedTargets affectedTargets;
    ComboType comboEffect;
    bool selfCast;
  };
  // The slots refer to the class names inside the asset, which the member set above keeps alive.
  // Just the third slot takes the asset's combo effect; the first two load with None.
  Slot slots[] = {
      {effect, a.AbilityScriptName, a.specialAbilityAmount, a.specialAbilityAmount2, a.specialAbilityAmount3,
       a.affectedTargets, ComboType::None, a.selfCast},
      {effect2, a.AbilityScriptName_Second, a.specialAbilityAmount_Second, a.specialAbilityAmount2_Second,
       a.specialAbilityAmount3_Second, a.affectedTargets_Second, ComboType::None, a.selfCast_Second},
      {effect3, a.AbilityScriptName_Third, a.specialAbilityAmount_Third, a.specialAbilityAmount2_Third,
       a.specialAbilityAmount3_Third, a.affectedTargets_Third, a.comboEffect, a.selfCast_Third},
  };
  for (Slot& s : slots) {
    if (s.className.empty()) continue;
    // Built in a local first, so that a throwing Create leaves the slot's previous object in
    // place.
    std::unique_ptr<AbilityEffects> made;
    try {
      made = AbilityEffectsRegistry::Create(s.className);
    } catch (const std::exception& e) {
      engine::Debug::LogError(a.name + " Script not found! - " + s.className);
      GameLog::Error(e);
      continue;
    }
    s.object = std::move(made);
    try {
      s.object->Load(s.className, s.amount1, s.amount2, s.amount3, this, s.affectedTargets, s.comboEffect, s.selfCast);
    } catch (const std::exception& e) {
      GameLog::Error(e);  // the effect keeps its slot; the other slots still load
    }
  }
}

bool CardLogic::SlotFilled(const AbilityEffects* slot, int number) const {
  if (slot) return true;
  // The slot's class was missing when the card was made (logged then); the cast goes on without it.
  GameLog::Error("Card " + std::to_string(ID) + " " + AssetName() + " has no effect in slot " + std::to_string(number));
  return false;
}

void CardLogic::ActivateEffect1(ICharacter* caster, ICharacter* target, bool isCrit) {
  const ::CardAsset& a = *CardAsset;
  // Raised before the slot check, so a combo counts as landed even when slot 1 turns out to be
  // empty.
  if (a.Combo && ComboActive) EventComboLanded::Trigger(this, EventComboLanded(caster));
  if (!SlotFilled(effect.get(), 1)) return;
  effect->ActivateEffect(a.specialAbilityAmount, a.specialAbilityAmount2, a.specialAbilityAmount3,
                         a.selfCast ? caster : target, caster, isCrit, this, a.affectedTargets, ComboType::None, false);
}

void CardLogic::ActivateEffect2(ICharacter* caster, ICharacter* target, bool isCrit) {
  const ::CardAsset& a = *CardAsset;
  if (!SlotFilled(effect2.get(), 2)) return;
  effect2->ActivateEffect(a.specialAbilityAmount_Second, a.specialAbilityAmount2_Second, a.specialAbilityAmount3_Second,
                          a.selfCast_Second ? caster : target, caster, isCrit, this, a.affectedTargets_Second,
                          ComboType::None, false);
}

void CardLogic::ActivateEffect3(ICharacter* caster, ICharacter* target, bool isCrit) {
  const ::CardAsset& a = *CardAsset;
  // A third slot with any other combo effect runs whether or not a combo is open.
  if (a.comboEffect == ComboType::Combo) {
    if (!ComboActive) return;
    EventComboLanded::Trigger(this, EventComboLanded(caster));
  }
  if (!SlotFilled(effect3.get(), 3)) return;
  effect3->ActivateEffect(a.specialAbilityAmount_Third, a.specialAbilityAmount2_Third, a.specialAbilityAmount3_Third,
                          a.selfCast_Third ? caster : target, caster, isCrit, this, a.affectedTargets_Third,
                          a.comboEffect, true);
}

void CardLogic::ActivateTrap(ICharacter* caster, ICharacter* target) {
  const ::CardAsset& a = *CardAsset;
  if (!SlotFilled(effect.get(), 1)) return;
  // Slots 2 and 3 are handed over rather than run here. Either may be null and is not logged, and
  // their third amounts and self-cast flags are not passed on.
  effect->ActivateEffect(target, caster, effect2.get(), a.specialAbilityAmount_Second, a.specialAbilityAmount2_Second,
                         effect3.get(), a.specialAbilityAmount_Third, a.specialAbilityAmount2_Third, this);
}

AbilityEffects* CardLogic::GetAbility(const std::type_info& type) const {
  // The null test must come first, since typeid on a null object throws. The exact class match is
  // what makes the static_cast in the template version valid.
  for (AbilityEffects* e : {effect.get(), effect2.get(), effect3.get()})
    if (e && typeid(*e) == type) return e;
  return nullptr;
}
