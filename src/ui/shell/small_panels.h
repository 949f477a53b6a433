#pragma once
// Small panels of the shell: the tip line of the loading panel, a label whose
// box grows to its text, and the journal's time format.
//
// UILoadingTips shows a random game tip each time it is shown and each time it
// is clicked; a tip that cannot be picked leaves the line empty.
// UIAutoExpandText keeps its label's box as tall as the label's text every
// frame: a plain label's box takes the text's height at its width, a rich-text
// label's box its height along the vertical axis (its anchors kept).

#include <string>

#include "engine/core/object.h"
#include "engine/ui/event_data.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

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

struct UIJournal {
  // A span of seconds as "{0} Days" (with days), "{0}hrs, " (with hours) and
  // "{1}mins, {2}secs": 3725 gives "1hrs, 2mins, 5secs".
  static std::string FormatTime(int seconds);
};
