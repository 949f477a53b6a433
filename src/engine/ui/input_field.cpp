/*
 * Turns clicks, selection and per-frame keyboard input into edits of one text value and shows the
 * result in a label. Text from callers goes through Set and typed text through Append; both run
 * characters past Accepts against what has been kept so far, then refresh the label before
 * listeners hear of a change. ActivateInputField saves the text to go back to, Update works only
 * while the field is focused, and EndEdit closes the edit on every path.
 */
#include "engine/ui/input_field.h"

#include <cctype>
#include <cstring>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// Splits UTF-8 into characters; a byte that does not start a well-formed sequence counts as one
// character of its own (and no field accepts it).
std::vector<std::string> Characters(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 110xxxxx means two bytes, 1110xxxx three, 11110xxx four. A
    // stray continuation byte counts as 1, and a sequence that is cut short or has a bad
    // continuation byte falls back to 1, so the loop moves forward on any input.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + len > s.size()) len = 1;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) len = 1;
    out.push_back(s.substr(i, len));
    i += len;
  }
  return out;
}

bool WellFormed(const std::string& ch) {
  unsigned char c = static_cast<unsigned char>(ch[0]);
  return ch.size() == 1 ? c < 0x80 : true;  // longer ones were checked when split
}

size_t CharCount(const std::string& s) { return Characters(s).size(); }

bool IsAsciiAlnum(const std::string& ch) { return ch.size() == 1 && std::isalnum(static_cast<unsigned char>(ch[0])); }

}  // namespace

bool InputField::Accepts(const std::string& text, const std::string& ch) const {
  if (ch.empty() || !WellFormed(ch)) return false;
  const unsigned char c0 = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1 && (c0 < 0x20 || c0 == 0x7f)) return false;  // control characters never
  // Characters of more than one byte become '\0' here, so the digit and sign tests below turn them
  // down without a check of their own.
  const char c = ch.size() == 1 ? ch[0] : '\0';
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password: return true;
    case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && text.empty());
    case ContentType::Pin: return c >= '0' && c <= '9';
    case ContentType::DecimalNumber:
      if (c >= '0' && c <= '9') return true;
      if (c == '-') return text.empty();
      if (c == '.') return text.find('.') == std::string::npos;
      return false;
    case ContentType::Alphanumeric: return IsAsciiAlnum(ch);
    case ContentType::Name:
      if (ch.size() > 1) return true;  // letters beyond ASCII
      if (std::isalpha(static_cast<unsigned char>(c))) return true;
      if (c == ' ' || c == '\'' || c == '-') return !text.empty() && text.back() != ' ';
      return false;
    case ContentType::EmailAddress:
      if (IsAsciiAlnum(ch)) return true;
      if (c == '@') return text.find('@') == std::string::npos;
      // strchr also finds the terminating zero, so without the first test every multi-byte
      // character would pass as an email symbol.
      return c != '\0' && std::strchr("!#$%&'*+-/=?^_`{|}~.", c) != nullptr;
  }
  return false;
}

void InputField::Set(const std::string& t, bool notify) {
  std::string next;
  // Each rule looks at what was already kept, not at the whole input: for DecimalNumber "1.2.3"
  // becomes "1.23", and with characterLimit 3 it stops at "1.2".
  for (const std::string& ch : Characters(t)) {
    if (characterLimit > 0 && static_cast<int>(CharCount(next)) >= characterLimit) break;
    if (Accepts(next, ch)) next += ch;
  }
  if (next == text_) {
    UpdateLabel();
    return;
  }
  text_ = next;
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Append(const std::string& chars) {
  std::string next = text_;
  for (const std::string& ch : Characters(chars)) {
    if (characterLimit > 0 && static_cast<int>(CharCount(next)) >= characterLimit) break;
    if (Accepts(next, ch)) next += ch;
  }
  if (next == text_) return;
  text_ = next;
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent.get()) {
    bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
    t->SetText(masked ? std::string(CharCount(text_), '*') : text_);
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  // An edit already under way returns here, so a click followed by a selection does not overwrite
  // original_ with half-edited text.
  if (focused_ || !IsActive() || !IsInteractable() || readOnly) return;
  focused_ = true;
  original_ = text_;
  focusFrame_ = Time::frameCount();
}

void InputField::DeactivateInputField() {
  if (focused_) EndEdit(false);
}

void InputField::EndEdit(bool cancel) {
  // Cleared before the events run, so a listener that calls DeactivateInputField does not end the
  // edit twice. onEndEdit fires after a cancel too, with the restored text.
  focused_ = false;
  if (cancel && text_ != original_) {
    text_ = original_;
    UpdateLabel();
    onValueChanged.Invoke(text_);
  }
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void InputField::OnDisable() {
  if (focused_) EndEdit(false);
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!focused_) return;
  // The frame that gave the focus may still carry the keys that led to it.
  if (Time::frameCount() == focusFrame_) return;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    EndEdit(true);
    return;
  }
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
    EndEdit(false);
    return;
  }
  if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
    // Works on characters, not bytes, so a two-byte letter goes in one press.
    auto chars = Characters(text_);
    chars.pop_back();
    std::string next;
    for (auto& c : chars) next += c;
    text_ = next;
    UpdateLabel();
    onValueChanged.Invoke(text_);
  }
  const std::string& typed = Input::inputString();
  if (!typed.empty()) Append(typed);
}

}  // namespace engine
