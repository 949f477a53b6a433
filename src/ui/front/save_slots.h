#pragma once
// The save-select screen: the current profile's five campaign save slots, each with the date of
// its last save and a summary of its run. A slot with a run continues it (the run scene loads
// behind the shell's loading panel); an empty slot starts a new run there and leads on to the
// difficulty screen. A slot's delete button asks first, then ends that slot's run in the run
// history and deletes only its save. A slot whose run is over is emptied when it is shown: a
// finished run does not stay in a slot. The back button closes the screen.

#include <array>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "foundation/settings/settings.h"

class SaveEntry;
class SaveGame;
class Squad;
class UISaveSlots;
namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class UISaveSlot : public engine::Component {
 public:
  SaveGameSlot _slot = SaveGameSlot::One;
  engine::Ref<engine::Text> _slotLbl, _dateTimeLbl, _detialsLbl;
  engine::Ref<engine::GameObject> _deleteBtn;
  engine::Ref<UISaveSlots> _screen;
  std::shared_ptr<SaveGame> _save;

  // Reads the slot's save again and redraws the row (an ended run's save is deleted first).
  void Display();
  bool Empty() const;
  void OnClicked();
  // Asks the player; a Yes deletes the slot's save (DeleteSave).
  void OnDelete_Clicked();
  void DeleteSave();

  // "A, B, C - Time: hh:mm:ss" then the save's numbers (or its save-error line) and the seed.
  static std::string DetailsText(const SaveEntry& entry, const Squad* team);

 protected:
  void Start() override;
};

class UISaveSlots : public engine::Component {
 public:
  static constexpr const char* DELETE_QUESTION = "SaveSelect_DeleteQuestion";

  // The screen filling parent, its five slots shown.
  static UISaveSlots* Build(engine::Transform* parent);

  std::array<engine::Ref<UISaveSlot>, 5> Slots;
  void OnBack_Clicked();
  // Popped when it is the stack's top window, else destroyed.
  void Close();
};
