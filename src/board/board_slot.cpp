#include "board/board_slot.h"

#include <exception>

#include "board/board_slot_buffs.h"
#include "board/board_target_location.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board/id_holder.h"
#include "board/player_area.h"
#include "engine/core/scene.h"

void BoardSlot::InstallAreaLinks() {
  PlayerAreaLinks::SetUpSlot = [](BoardSlot* slot, PlayerArea* owner, int id, int lane) {
    slot->Owner = owner;
    slot->ID = id;
    slot->Lane = lane;
  };
  PlayerAreaLinks::Character = [](BoardSlot* slot) { return slot->Character(); };
  PlayerAreaLinks::Item = [](BoardSlot* slot) { return slot->Item(); };
  PlayerAreaLinks::SetEmptyID = [](BoardSlot* slot, int id) { slot->SetEmptyID(id); };
}

void BoardSlot::Awake() {
  if (!PlayerAreaLinks::SetUpSlot) InstallAreaLinks();
}

void BoardSlot::Start() {
  Blocked = false;
  CreateEmptyItem();
  // A hero placed in the scene under the slot is its first occupant; the placeholder is no hero,
  // so it is never mistaken for one.
  if (HeroVisual* hero = GetComponentInChildren<HeroVisual>(true))
    _item = hero->engine::Component::gameObject();
  else {
    _item = _emptyItem;
    Buffs = GetComponent<BoardSlotBuffs>();
  }
}

engine::GameObject* BoardSlot::Item() {
  if (engine::GameObject* item = _item.get()) return item;
  CreateEmptyItem();
  _item = _emptyItem;
  return _item.get();
}

void BoardSlot::SetItem(engine::GameObject* item) {
  if (item) {
    _item = item;
    return;
  }
  CreateEmptyItem();
  _item = _emptyItem;
}

ICharacter* BoardSlot::Character() {
  try {
    engine::GameObject* item = Item();
    if (!item) return nullptr;
    return IDHolder::CharacterOf ? IDHolder::CharacterOf(item) : IDHolder::ComponentCharacter(item);
  } catch (const std::exception&) {
    return nullptr;
  }
}

void BoardSlot::SetEmptyID(int id) {
  _emptyID = id;
  if (engine::GameObject* empty = _emptyItem.get())
    if (EmptySlot* character = empty->GetComponent<EmptySlot>()) character->SetID(id);
}

void BoardSlot::CreateEmptyItem() {
  if (_emptyItem) return;
  engine::Transform* parent = gameObject()->transform();
  engine::GameObject* empty = nullptr;
  if (engine::Templates::IsRegistered(EMPTY_SLOT_TEMPLATE)) empty = engine::Instantiate(EMPTY_SLOT_TEMPLATE, parent);
  if (!empty) empty = engine::GameObject::Create(EMPTY_SLOT_TEMPLATE, parent);
  EmptySlot* character = empty->GetComponent<EmptySlot>();
  if (!character) character = empty->AddComponent<EmptySlot>();
  empty->tag = Owner && Owner->owner == AreaPosition::Bottom ? "BottomBoard" : "TopBoard";
  character->SetID(_emptyID);
  character->SetOwner(Owner ? Owner->PlayerOwner : nullptr);
  empty->transform()->localPosition = {};
  _emptyItem = empty;
}

void BoardSlot::Highlight(bool highlight) {
  ResetAffectedTargets();
  if (TargetLocation) TargetLocation->Highlight(highlight);
}
