#pragma once
// The keyword label of a rich-text label: while the pointer rests on a link inside the label (a
// keyword the story texts mark up), the run manager's keyword label shows that keyword's
// description, and it hides again off the link, when the pointer leaves or when the label goes.
// A link whose keyword has no description leaves the keyword label as it stands. Without a run
// manager nothing shows.

#include "engine/core/object.h"
#include "engine/ui/event_data.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class TextHoverVisual : public engine::Component,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
 public:
  // Puts the hover on a label: the label takes the pointer so that it hears it come and go.
  static TextHoverVisual* AddTo(engine::Text* label);
  // The run manager's keyword label, hidden, on its own canvas over the run's screens, for
  // GameManager_Gauntlet::_keywordLabelText.
  static engine::Text* BuildKeywordLabel(engine::Transform* parent);

  void OnPointerEnter(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
  bool hovering() const { return _hovering; }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Show(bool on, const std::string& text);
  bool _hovering = false;
  engine::Ref<engine::Text> _textObj;
};
