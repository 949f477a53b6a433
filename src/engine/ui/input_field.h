#pragma once
// A one-line text entry. Pressing it gives it the keyboard; typed characters are checked against
// the content type and the character limit; Backspace removes the last character; Return ends
// the edit (onEndEdit), Escape ends it putting back the text it had when the edit began. Pressing
// anywhere else ends the edit too.

#include <string>

#include "engine/core/object.h"
#include "engine/ui/selectable.h"

// clang-format off
namespace engine {

class Text;
class Graphic;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name,
                           EmailAddress, Password, Pin };

  Ref<Text> textComponent;         // shows the text (masked for Password and Pin)
  Ref<Graphic> placeholder;        // shown while the text is empty
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;          // in characters (not bytes); 0: no limit
  bool readOnly = false;
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text, cut to the limit and to what the content type accepts.
  void SetText(const std::string& t) { Set(t, true); }
  void SetTextWithoutNotify(const std::string& t) { Set(t, false); }
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // True when ch (one UTF-8 character) may be appended to text under this field's content type.
  // Control characters and malformed UTF-8 are never taken.
  bool Accepts(const std::string& text, const std::string& ch) const;

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void Start() override { UpdateLabel(); }
  void Update() override;
  void OnDisable() override;

 private:
  void Set(const std::string& t, bool notify);
  void Append(const std::string& chars);
  void UpdateLabel();
  void EndEdit(bool cancel);
  std::string text_;
  std::string original_;
  bool focused_ = false;
  uint64_t focusFrame_ = 0;
};
// clang-format on

}  // namespace engine
