#include "board/board_effect_slot_fx.h"

std::string BoardEffectsList::Name(Effect) { return ""; }
engine::GameObject* BoardEffectsList::Create(Effect, engine::Transform*) const { return nullptr; }
BoardSlotEffectFXManager* BoardSlotEffectFXManager::Instance() { return nullptr; }
engine::GameObject* BoardSlotEffectFXManager::Create(BoardSlot*, BoardEffectsList::Effect, Position) { return nullptr; }
void BoardSlotEffectFXManager::Add(BoardSlot*, Position, engine::GameObject*) {}
void BoardSlotEffectFXManager::Remove(BoardSlot*, Position, engine::GameObject*) {}
void BoardSlotEffectFXManager::Move(BoardSlot*, Position, BoardSlot*, Position, engine::GameObject*, float) {}
void BoardSlotEffectFXManager::Destroy(BoardSlot*, Position, engine::GameObject*) {}
void BoardSlotEffectFXManager::RemoveAll() {}
engine::Vector3 BoardSlotEffectFXManager::SetPosition(Position, int) { return {}; }
std::vector<engine::GameObject*> BoardSlotEffectFXManager::On(BoardSlot*, Position) const { return {}; }
void BoardSlotEffectFXManager::Start() {}
void BoardSlotEffectFXManager::LayOut(BoardSlot*, Position) {}
std::vector<BoardSlot*> BoardSlotEffectFXManager::Slots() const { return {}; }
