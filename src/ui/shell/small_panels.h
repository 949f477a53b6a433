#pragma once
// Small panels of the shell: the tip line of the loading panel, a label whose
// box grows to its text, the academy (the lesson picker and the compendium
// pushed on the screen stack), the battle board's card-recycle overlay, the
// hero profile frames marker and the journal with its time format.
//
// UILoadingTips shows a random game tip each time it is shown and each time it
// is clicked; a tip that cannot be picked leaves the line empty.
// UIAutoExpandText keeps its label's box as tall as the label's text every
// frame: a plain label's box takes the text's height at its width, a rich-text
// label's box its height along the vertical axis (its anchors kept).

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/event_data.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class BoardManager;

class UILoadingTips : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Text* _lbl = nullptr;

  void LoadTip();
  void OnClick() { LoadTip(); }
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }

 protected:
  void OnEnable() override { LoadTip(); }
};

class UIAutoExpandText : public engine::Component {
 public:
  engine::RectTransform* _rect = nullptr;
  engine::Text* _lbl1 = nullptr;  // a plain label on the object
  engine::Text* _lbl2 = nullptr;  // a rich-text label on the object

 protected:
  void Start() override;
  void Update() override;

 private:
  bool _found = false;
};

// The academy: pushes the lesson picker ("Tutorials") or the compendium (the
// collection browser, "Compendium") on the screen stack as a window with the
// back button. The stack destroys a window it pops, so a panel that is gone is
// made anew from its builder when it is asked for again.
class UIAcademy : public engine::Component {
 public:
  using PanelBuilder = std::function<engine::GameObject*(engine::Transform*)>;
  static constexpr const char* WINDOW_NAME = "Academy";
  static constexpr const char* TUTORIALS = "Tutorials";
  static constexpr const char* COMPENDIUM = "Compendium";
  // Builds the academy's window (its three buttons) under parent.
  static UIAcademy* Build(engine::Transform* parent);

  engine::Ref<engine::GameObject> _tutorialsPanel, _compendiumPanel;
  PanelBuilder _makeTutorials, _makeCompendium;

  void OnTutorial_Clicked();
  void OnCompendium_Clicked();
  // Training has no panel: the button does nothing.
  void OnTraining_Clicked() {}

 private:
  void Push(engine::Ref<engine::GameObject>& panel, const PanelBuilder& make, const char* title);
};

// The battle board's card-recycle overlay (the board's RecycleCardOverlay): its
// vortex is hidden on the first frame, and its effect shows or hides on
// request unless the overlay is shackled. The board holds it but calls it not.
class UIRecycle : public engine::Component {
 public:
  // Builds the overlay, its effect hidden, under parent.
  static UIRecycle* Build(engine::Transform* parent);
  // Builds the board's overlay on the board (what a battle scene's board parts add).
  static void BuildOn(BoardManager& board);

  engine::GameObject *_vortex = nullptr, *_recycleFX = nullptr;
  bool _shackled = false;

  void ToggleRecycleFX(bool on);

 protected:
  void Start() override;
};

// Marks the object that holds a hero profile's frames; it has no behaviour.
class UIHeroProfileFrames : public engine::Component {};

// The journal: when shown it reads the run history's entries and shows nothing
// of them.
class UIJournal : public engine::Component {
 public:
  // A span of seconds as "{0} Days" (with days), "{0}hrs, " (with hours) and
  // "{1}mins, {2}secs": 3725 gives "1hrs, 2mins, 5secs".
  static std::string FormatTime(int seconds);
  // How many entries the last showing read.
  std::size_t _entriesRead = 0;

 protected:
  void OnEnable() override;
};
