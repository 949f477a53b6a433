/*
 * Gives the game itself a character identity: Awake sets a fixed name and id and reuses or adds
 * the components it needs.
 */
#include "battle/game_character.h"

#include "battle/game_manager.h"
#include "battle/hero_combos.h"
#include "foundation/characters/id_holder.h"
#include "foundation/histories/battle_histories.h"

void GameCharacter::Awake() {
  gameObject()->name = GameManager::THE_GAME_NAME;
  _id = GetComponent<IDHolder>();
  if (!_id) _id = gameObject()->AddComponent<IDHolder>();
  _id->SetUniqueID(GameManager::THE_GAME);
  _combo = GetComponent<HeroCombos>();
  if (!_combo) _combo = gameObject()->AddComponent<HeroCombos>();
  _damageHistory = GetComponent<::DamageHistory>();
  if (!_damageHistory) _damageHistory = gameObject()->AddComponent<::DamageHistory>();
  // Outside the branch, so a history already attached gets this owner too.
  _damageHistory->Owner = this;
}

std::string GameCharacter::Name() const { return gameObject() ? gameObject()->name : std::string(); }

// Gives -1, not a fault, while no id holder is set.
int GameCharacter::ID() const { return _id ? _id->UniqueID() : -1; }
