/*
 * Finds the board slot that belongs to an object, character or target marker, and tracks whether a
 * card is being dragged. Awake registers the shared instance, Start subscribes to the drag events
 * and gathers both sides' slots into _targetingLocations, and the lookups walk that one list.
 * Until CollectSlots has run they find nothing. The drag flag set by the events keeps highlights
 * from being cleared in the middle of a drag.
 */
#include "board/board.h"

#include <exception>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/board_effect_slot_fx.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/hero_visual.h"
#include "board/map_visual.h"
#include "board/player_area.h"
#include "engine/audio/audio.h"
#include "engine/core/kept_ref.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"

engine::KeptRef<BoardManager> BoardManager::instance;

// The battle context comes first; the board's remote area is the fallback when the context has no
// remote side. The result can still be null.
Player* BoardManager::RemoteSide() {
  if (Player* remote = BattleContext::RemoteSide()) return remote;
  BoardManager* board = instance;
  return board && board->RemotePlayer ? board->RemotePlayer->PlayerOwner : nullptr;
}

// Works without loaded settings by falling back to the placeholder for the same field.
std::string BoardManager::Sprite(const std::string& field) {
  const GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->Sprite(field) : GlobalSettings::PlaceholderSprite(field);
}

namespace {

// A character's id: its own when it carries one, else its object's registered id; -1 when it
// has neither, which no occupant matches.
int CharacterID(const ICharacter* c) {
  if (!c) return -1;
  if (auto* identifiable = dynamic_cast<const IIdentifiable*>(c)) return identifiable->ID();
  engine::GameObject* go = c->gameObject();
  IDHolder* holder = go ? go->GetComponent<IDHolder>() : nullptr;
  return holder ? holder->UniqueID() : -1;
}

}  // namespace

void BoardManager::Awake() {
  // The first board to wake keeps the place, and a later one does not replace it.
  if (!instance) instance = this;
  if (!BoardSlotFX) {
    // A component already on the object is used before a new one is added, so there is no second
    // effects manager.
    BoardSlotFX = GetComponent<BoardSlotEffectFXManager>();
    if (!BoardSlotFX) BoardSlotFX = gameObject()->AddComponent<BoardSlotEffectFXManager>();
  }
}

void BoardManager::Start() {
  _onCardStartDrag.Keep(this, &BoardManager::OnCardStartDrag);
  _onCardEndDrag.Keep(this, &BoardManager::OnCardEndDrag);
  CollectSlots();
}

void BoardManager::OnDestroy() {
  // Only the registered board clears the reference, so destroying another one leaves it intact.
  if (instance == this) instance = nullptr;
  _onCardStartDrag.Drop();
  _onCardEndDrag.Drop();
}

void BoardManager::OnCardStartDrag(void*, EventCardStartDrag&) {
  _cardDragging = true;
  engine::Audio::PlayOneShot(PICK_UP_CARD_SOUND);
}

void BoardManager::OnCardEndDrag(void*, EventCardEndDrag&) {
  _cardDragging = false;
  engine::Audio::PlayOneShot(DROP_CARD_SOUND);
}

void BoardManager::LoadMap(Province battlegroundMap) {
  if (!BattlegroundMap) {
    GameLog::Warning("The board has no battleground holder; no battleground loaded");
    return;
  }
  // Without a local area the map is still loaded, with a null owner.
  BattlegroundMap->LoadMap(LocalPlayer ? LocalPlayer->PlayerOwner : nullptr, battlegroundMap);
}

void BoardManager::DestroyMap() {
  if (BattlegroundMap) BattlegroundMap->DestroyMap();
}

// Rebuilds the list from nothing, so a repeated call adds no duplicates. Null slots are left out
// here, which is why the loops below use their slots unchecked. Local slots come first and win
// when a search could match both sides.
void BoardManager::CollectSlots() {
  _targetingLocations.clear();
  for (PlayerArea* area : {LocalPlayer, RemotePlayer}) {
    if (!area) continue;
    for (BoardSlot* slot : area->AllPositions())
      if (slot) _targetingLocations.push_back(slot);
  }
}

// Compares objects by identity and stays silent on a miss; GetItemsBoardSlot is the variant that
// logs one.
BoardSlot* BoardManager::FindWhichSlot(const engine::GameObject* target) const {
  if (!target) return nullptr;
  for (BoardSlot* slot : _targetingLocations)
    if (slot->Item() == target) return slot;
  return nullptr;
}

BoardSlot* BoardManager::GetItemsBoardSlot(const engine::GameObject* item) const {
  if (BoardSlot* slot = FindWhichSlot(item)) return slot;
  GameLog::Warning("Didn't find board slot with " + (item ? std::string(item->name) : std::string("null")));
  return nullptr;
}

// Matches by id and not by pointer, so a different object with the same id finds the same slot. An
// exception is logged and ends in null like an ordinary miss.
BoardSlot* BoardManager::GetSlot(const ICharacter* entity) const {
  try {
    const int id = CharacterID(entity);
    // An empty slot's character also yields -1, so without this check an entity with no id would
    // match the first empty slot.
    if (id != -1)
      for (BoardSlot* slot : _targetingLocations)
        if (CharacterID(slot->Character()) == id) return slot;
    GameLog::Warning("Didn't find board slot with " + std::to_string(id));
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  return nullptr;
}

void BoardManager::ResetTargetingLocations() {
  // While a card is dragged the call does nothing and is not made up for later; the highlights
  // stay until a call after the drag has ended.
  if (_cardDragging) return;
  for (BoardSlot* slot : _targetingLocations) slot->Highlight(false);
  _activeTargetingLocations.clear();
}

// Searches both sides, so the slot returned can also be a local one.
BoardSlot* BoardManager::ConvertTargetLocationToEnemy(const engine::GameObject* targetLoc) const {
  if (!targetLoc) return nullptr;
  for (BoardSlot* slot : _targetingLocations)
    if (slot->TargetLocation && slot->TargetLocation->gameObject() == targetLoc) return slot;
  return nullptr;
}

// Unlike ResetTargetingLocations, this also takes effect during a drag.
void BoardManager::ResetAllTargetingOptions() {
  for (BoardSlot* slot : _targetingLocations) slot->ResetAffectedTargets();
}
