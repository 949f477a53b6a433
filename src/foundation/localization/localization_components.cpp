#include "foundation/localization/localization_components.h"

#include "engine/core/application.h"
#include "engine/core/strings.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"

using Languages = Localizer::Languages;

// ---- SetInitLanguage ----

void SetInitLanguage::Apply() {
  if (IPublisherLocale* handler = PublisherHandler ? PublisherHandler() : nullptr) {
    if (Settings::Profile()) {
      handler->SetLocale(Localizer::Instance().GetLocalFromLang(Localizer::CurrentLanguage()));
      GameLog::Normal("Ludavox Locale " + handler->Locale());
    } else {
      Localizer::ChangeLanguageViaLanguageCode(engine::ToLower(handler->Locale()));
    }
  }
  Languages chosen = Settings::Language();
  Localizer::ChangeLanguage(chosen == Languages::None ? Languages::English : chosen);
}

void SetInitLanguage::Awake() { Apply(); }

// ---- UILocalize ----

namespace {

engine::TextAnchor Mirrored(engine::TextAnchor a, bool toRight) {
  using A = engine::TextAnchor;
  switch (a) {
    case A::UpperLeft: return toRight ? A::UpperRight : a;
    case A::MiddleLeft: return toRight ? A::MiddleRight : a;
    case A::LowerLeft: return toRight ? A::LowerRight : a;
    case A::UpperRight: return toRight ? a : A::UpperLeft;
    case A::MiddleRight: return toRight ? a : A::MiddleLeft;
    case A::LowerRight: return toRight ? a : A::LowerLeft;
    default: return a;
  }
}

// Puts localized text on a label with the script rules of the current language: Arabic is aligned
// right, marked right-to-left when asked and, when asked, number-flipped; every other language
// turns a right alignment back to left and clears the right-to-left mark.
void ShowLocalizedText(engine::Text& label, const std::string& text, bool useRTL, bool flipNumbers) {
  if (Localizer::CurrentLanguage() != Languages::Arabic) {
    label.SetAlignment(Mirrored(label.alignment(), false));
    label.SetRightToLeft(false);
    label.SetText(text);
    return;
  }
  label.SetAlignment(Mirrored(label.alignment(), true));
  label.SetRightToLeft(useRTL);
  label.SetText(flipNumbers ? Localizer::Arabic_Fix(text) : text);
}

}  // namespace

void UILocalize::Start() {
  if (!_tmpLbl) _tmpLbl = GetComponent<engine::Text>();
  Show();
  _subscription = Localizer::Instance().OnLangaugeChanged.Add([this] { Show(); });
}

void UILocalize::OnDestroy() {
  if (Localizer* localizer = Localizer::Existing(); localizer && _subscription != 0)
    localizer->OnLangaugeChanged.Remove(_subscription);
  _subscription = 0;
}

void UILocalize::SetKey(const std::string& key) {
  _key = key;
  Show();
}

void UILocalize::Show() {
  if (_key.empty()) return;
  std::string text = Localizer::Get(_key);
  if (text.empty()) return;
  if (engine::Text* rich = _tmpLbl.get()) ShowLocalizedText(*rich, text, true, true);
  if (engine::Text* plain = _lbl.get(); plain && plain != _tmpLbl.get()) plain->SetText(text);
}

// ---- UISelectLanguage ----

void UISelectLanguage::Start() { Fill(); }

void UISelectLanguage::Fill() {
  if (!_dropdown) _dropdown = GetComponent<engine::Dropdown>();
  if (!_dropdown) return;
  _dropdown->ClearOptions();
  std::vector<std::string> names;
  for (auto& [name, lang] : Localizer::LanguageNames) names.push_back(name);
  // The two test languages are offered only inside the editor.
  if (!engine::Application::isEditor() && names.size() >= 2) names.resize(names.size() - 2);
  _dropdown->AddOptions(names);
  int setting = static_cast<int>(Settings::Language());
  // An entry's index is its language's value; with no language chosen yet (-1) the first entry.
  int count = static_cast<int>(_dropdown->options.size());
  _dropdown->SetValue(setting >= 0 && setting < count ? setting : 0);
}

void UISelectLanguage::OnOK_Clicked() {
  engine::Dropdown* list = _dropdown.get();
  if (!list) return;
  int chosen = list->value();
  if (chosen < 0 || chosen >= static_cast<int>(list->options.size())) return;
  const std::string name = list->options[static_cast<std::size_t>(chosen)].text;
  for (auto& [picker, lang] : Localizer::LanguageNames) {
    if (picker != name) continue;
    // Stored even when it is the language already in use (the localizer starts in English), so
    // the picker does not come back at the next start.
    Settings::SetLanguage(lang);
    Localizer::ChangeLanguage(lang);
    break;
  }
  Settings::Save();
  gameObject()->SetActive(false);
}
