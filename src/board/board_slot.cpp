#include "board/board_slot.h"

#include <exception>

#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot_buffs.h"
#include "board/board_target_location.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"

namespace {

// The sprite of the single-target overlay; the board's registry link names it.
std::string SingleTargetSprite() { return BoardManager::Sprite("AffectedTargets_Single"); }

// The placeholder always carries its empty-slot character, and an occupant whose character is a
// hero or a minion carries none: the kept character answers the slots the board lights on every
// cast, and only an occupant that is neither is looked through.
bool HoldsEmptySlot(BoardSlot& slot, engine::GameObject* item) {
  if (item == slot.EmptyItem()) return true;
  ICharacter* c = slot.Character();
  if (CharacterAs<HeroVisual>(c) || CharacterAs<Minion>(c)) return false;
  return item->GetComponent<EmptySlot>() != nullptr;
}

}  // namespace

void BoardSlot::Start() {
  Blocked = false;
  if (!TargetAffectedLocations)
    if (engine::Transform* overlay = transform()->Find(AFFECTED_OVERLAY_NAME))
      TargetAffectedLocations = overlay->gameObject();
  if (TargetAffectedLocations && !_affectedTargetsImage)
    if (engine::Transform* image = TargetAffectedLocations->transform()->Find(AFFECTED_IMAGE_PATH))
      _affectedTargetsImage = image->gameObject()->GetComponent<engine::Image>();
  if (!PreviewDamage) {
    PreviewDamage = GetComponent<::PreviewDamage>();
    if (!PreviewDamage) PreviewDamage = gameObject()->AddComponent<::PreviewDamage>();
  }
  CreateEmptyItem();
  // A hero placed in the scene under the slot is its first occupant; the placeholder is no hero,
  // so it is never mistaken for one.
  if (HeroVisual* hero = GetComponentInChildren<HeroVisual>(true)) _item = hero->engine::Component::gameObject();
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
    // The kept face is read only while both handles still resolve to the objects it was found on.
    if (_characterOf.get() == item && _character.get()) return _characterFace;
    ICharacter* found = IDHolder::ComponentCharacter(item);
    // Only a character found is kept: one may still be added to an occupant that has none.
    _characterOf = found ? engine::Ref<engine::GameObject>(item) : engine::Ref<engine::GameObject>();
    _character = found ? dynamic_cast<engine::Component*>(found) : nullptr;
    _characterFace = found;
    return found;
  } catch (const std::exception& e) {
    GameLog::Error(std::string("The occupant of a board slot has no character: ") + e.what());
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
  // Until the side hands out its ids the slot's id is 0, the battle-wide character's; registering
  // it would take that id from its owner and leave the slot unfindable by its real id, which the
  // registry then refuses. The real id is given when it arrives (SetEmptyID).
  if (_emptyID != 0) character->SetID(_emptyID);
  character->SetOwner(Owner ? Owner->PlayerOwner : nullptr);
  empty->transform()->SetLocalPosition({});
  _emptyItem = empty;
}

void BoardSlot::Highlight(bool highlight) {
  if (TargetAffectedLocations) TargetAffectedLocations->SetActive(false);
  if (TargetLocation) TargetLocation->Highlight(highlight);
  HighlightAreaDamage(false, AffectedTargets::Single);
  if (!highlight) HighlightCombo(false);
}

void BoardSlot::HighlightAreaDamage(bool affectedTargets, AffectedTargets) {
  // Every kind of hit shows the same single-target picture on each slot it covers; the shape of
  // the area is told by which slots light up.
  const bool wasOn = _highlightOn;
  if (_affectedTargetsImage) {
    _affectedTargetsImage->SetSprite(SingleTargetSprite());
    _affectedTargetsImage->SetEnabled(affectedTargets);
  }
  if (TargetAffectedLocations) TargetAffectedLocations->SetActive(affectedTargets);
  if (affectedTargets && !wasOn && _affectedTargetsImage) {
    engine::Transform* t = _affectedTargetsImage->transform();
    engine::tween::Kill(t);
    t->SetLocalScale({OVERLAY_START_SCALE, OVERLAY_START_SCALE, OVERLAY_START_SCALE});
    engine::tween::PunchScale(t, {OVERLAY_PUNCH, OVERLAY_PUNCH, OVERLAY_PUNCH}, OVERLAY_PUNCH_SECS, 3, 1.0f);
  }
  _highlightOn = affectedTargets;
}

void BoardSlot::ResetAffectedTargets() {
  if (TargetAffectedLocations) TargetAffectedLocations->SetActive(false);
  _highlightOn = false;
}

engine::GameObject* BoardSlot::HighlightTarget(bool forCombo) {
  engine::GameObject* item = Item();
  if (!item || !HoldsEmptySlot(*this, item)) return item;
  // An empty slot has no combo; while a minion is being summoned onto it, the summoning object
  // glows in its place.
  if (forCombo) return nullptr;
  engine::Transform* spawning = transform()->Find(MINION_SPAWNING_NAME);
  return spawning ? spawning->gameObject() : nullptr;
}

void BoardSlot::BrightenColor() {
  engine::GameObject* target = HighlightTarget(false);
  if (!target) return;
  if (HeroVisual* hero = target->GetComponent<HeroVisual>()) hero->HighlightColorChange("white");
  else if (OneSummonManager* summon = OneSummonManager::ViewOn(target)) summon->HighlightColorChange("white");
}

void BoardSlot::HighlightCombo(bool on) {
  engine::GameObject* target = HighlightTarget(true);
  if (!target) return;
  // The occupant's first character, when a hero, is its first hero too.
  HeroVisual* hero = CharacterAs<HeroVisual>(Character());
  if (!hero) hero = target->GetComponent<HeroVisual>();
  if (hero) hero->HighlightCombo(on);
  else if (OneSummonManager* summon = OneSummonManager::ViewOn(target)) summon->HighlightCombo(on);
}
