#pragma once
// One position on the battle board. A slot always has an occupant object: a hero, a minion, or,
// when nothing else stands there, the slot's own empty-slot placeholder, so that cards, commands
// and effects can aim at an empty position like at any other character. The placeholder is made
// once and kept for the whole battle scene; whenever an occupant leaves or is destroyed it comes
// back.
//
// The side's area numbers its slots when it wakes: ids 0-2 are the hero row, 3-5 the summon row,
// the lane is the column in either row.
//
// The slot's highlights: its marker (offered as a target), its affected-area overlay (covered by
// the hit under the pointer), the occupant's glow and its combo highlight.

#include <cstdint>
#include <string>

#include "engine/core/object.h"

class BoardSlot;
class BoardSlotBuffs;
class BoardTargetLocation;
class ICharacter;
class PlayerArea;
class PreviewDamage;
enum class AffectedTargets : int;
namespace engine {
class Image;
}

class BoardSlot : public engine::Component {
 public:
  // The template the placeholder is copied from when one is registered; without it the slot
  // makes a bare object carrying only the empty-slot character.
  static constexpr const char* EMPTY_SLOT_TEMPLATE = "EmptySlot";
  // The overlay child and its image below it.
  static constexpr const char* AFFECTED_OVERLAY_NAME = "TargetingAffectedLocations";
  static constexpr const char* AFFECTED_IMAGE_PATH = "Canvas/AffectedTargetsImage";
  // The object a minion being summoned onto an empty slot stands in until it arrives.
  static constexpr const char* MINION_SPAWNING_NAME = "MinionSpawning(Clone)";
  static constexpr float OVERLAY_START_SCALE = 0.85f;
  static constexpr float OVERLAY_PUNCH = 0.2f;
  static constexpr float OVERLAY_PUNCH_SECS = 0.3f;

  // The area whose child the slot is: the slot goes with it.
  PlayerArea* Owner = nullptr;
  // The slot's targeting marker, placed by the scene.
  BoardTargetLocation* TargetLocation = nullptr;
  // The affected-area overlay, found among the slot's children when it starts.
  engine::GameObject* TargetAffectedLocations = nullptr;
  int32_t ID = -1;
  int32_t Lane = -1;
  // True while a blocking minion stands in the summon slot in front of this hero slot.
  bool Blocked = false;
  // The slot's buffs, taken when the slot starts without a hero.
  BoardSlotBuffs* Buffs = nullptr;
  // The slot's damage preview, added when the slot starts.
  ::PreviewDamage* PreviewDamage = nullptr;

  // The occupant's object; never null: with no live occupant the placeholder is made if needed,
  // becomes the occupant and is returned.
  engine::GameObject* Item();
  // Null puts the placeholder back.
  void SetItem(engine::GameObject* item);
  // The character on the occupant's object; null when it carries none or the lookup fails.
  ICharacter* Character();

  int EmptyID() const { return _emptyID; }
  // Also renumbers the placeholder when it already exists.
  void SetEmptyID(int id);

  // Makes the placeholder once.
  void CreateEmptyItem();
  engine::GameObject* EmptyItem() const { return _emptyItem.get(); }

  // Shows or hides the slot's marker; the affected-area overlay goes off either way, and the
  // combo highlight too when hiding.
  void Highlight(bool highlight);
  // Shows or hides the affected-area overlay. The overlay always shows the single-target picture,
  // whatever the kind of hit; coming on, it pops in with a short punch of its scale.
  void HighlightAreaDamage(bool affectedTargets, AffectedTargets at);
  void ResetAffectedTargets();
  bool HighlightOn() const { return _highlightOn; }
  // Makes the occupant glow white: a hero (its portrait glow), a minion (its summon view), or the
  // minion being summoned onto an empty slot.
  void BrightenColor();
  // The occupant's combo highlight, on the hero's portrait or the minion's summon view; an empty
  // slot has none.
  void HighlightCombo(bool on);
  engine::Image* AffectedTargetsImage() const { return _affectedTargetsImage; }

 protected:
  void Start() override;

 private:
  // The object whose glow or combo highlight stands for the occupant; null for an empty slot
  // with nothing being summoned onto it.
  engine::GameObject* HighlightTarget(bool forCombo);

  bool _highlightOn = false;
  int32_t _emptyID = 0;
  engine::Ref<engine::GameObject> _item;
  // The character last found on the occupant, and the occupant it was found on: asked many times
  // a frame (the forecast, the targeting arrow), it is looked for again only when the occupant
  // changed or the component went. A component's class never changes and later ones come after
  // it, so while it stays it is still the first character on its object.
  engine::Ref<engine::GameObject> _characterOf;
  engine::Ref<engine::Component> _character;
  // The character face of _character (its cast, done once when it was found); read only while
  // _character still resolves, so it never outlives the component.
  ICharacter* _characterFace = nullptr;
  engine::Image* _affectedTargetsImage = nullptr;
  engine::Ref<engine::GameObject> _emptyItem;
};
