#pragma once
// The scene components of localization: the start-up language choice, the label that shows a key's
// text and follows language changes, and the language picker.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "foundation/boundary/boundary_answer.h"

namespace engine {
class Text;
class Dropdown;
}  // namespace engine
#include "foundation/localization/localizer.h"

// What the start-up choice asks of the publisher's SDK bridge.
class IPublisherLocale {
 public:
  virtual ~IPublisherLocale() = default;
  // The account profile's language code; empty when no account profile is known.
  virtual std::string Locale() const = 0;
  virtual void SetLocale(const std::string& locale) = 0;
};

// Applies the first language when it is created.
class SetInitLanguage : public engine::Component {
 public:
  // The publisher's account locale, or null while there is none. The publisher's bridge is not in
  // the game yet: unset, the language is the player's choice alone.
  static inline BoundaryAnswer<IPublisherLocale*()> PublisherHandler{"Localization.PublisherHandler"};
  // The start-up choice itself.
  static void Apply();

 protected:
  void Awake() override;
};

// Shows the text of a key and shows it again after every language change. _tmpLbl gets the text
// with the current language's script rules (right-to-left and number flipping for Arabic), _lbl
// as it stands. An unset _tmpLbl is the text label on the same object; _lbl is used only when set.
class UILocalize : public engine::Component {
 public:
  std::string _key;
  engine::Ref<engine::Text> _tmpLbl;
  engine::Ref<engine::Text> _lbl;

  // Stores the key and shows its text at once.
  void SetKey(const std::string& key);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Show();
  int _subscription = 0;
};

class UISelectLanguage : public engine::Component {
 public:
  // The picker's list; the drop-down on the same object when unset.
  engine::Ref<engine::Dropdown> _dropdown;
  // Bound to the picker's confirm button.
  void OnOK_Clicked();
  // Fills the list (done on the first update).
  void Fill();

 protected:
  void Start() override;
};
