#pragma once
// The table of the current language: key to text, loaded from the language's workbook (column A the
// key, column B the text, first worksheet, every row including a heading row). One localizer lives
// for the whole application run, made on first use.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// A callback list without arguments, notified after every language load.
class LanguageChanged {
 public:
  using Callback = std::function<void()>;
  int Add(Callback callback);
  void Remove(int id);
  // Runs the callbacks subscribed when the call began, in subscription order; one removed during
  // the run is skipped.
  void Invoke();
  std::size_t Count() const { return list_.size(); }

 private:
  std::vector<std::pair<int, Callback>> list_;
  // Ids are unique across lists, so an id kept past a new application run never names another.
  static inline int next_ = 1;
};

class Localizer {
 public:
  enum class Languages : int {
    None = -1,
    English = 0,
    Arabic = 1,
    ChineseTraditional = 2,
    French = 3,
    German = 4,
    Italian = 5,
    Japanese = 6,
    Korean = 7,
    Polish = 8,
    PortugueseBrazilian = 9,
    Spanish_ES = 10,
    Spanish_LatinAm = 11,
    Swedish = 12,
    Thai = 13,
    Turkish = 14,
    Leet = 15,
    W = 16,
  };

  // Workbook file name per language ("languages/" + name); None has no entry.
  static const std::map<Languages, std::string> LanguageFilenames;
  // Picker name to language, in picker order (English first, W last).
  static const std::vector<std::pair<std::string, Languages>> LanguageNames;
  // Two-letter locale code to language.
  static const std::map<std::string, Languages> Locale;

  // The member name of a language ("English", "Spanish_ES"); a number that is no member gives its
  // digits.
  static std::string MemberName(Languages lang);
  // Parses a member name (exact case) or a member's number.
  static bool TryParseLanguage(std::string_view word, Languages& out);

  static Localizer& Instance();
  // The instance when one exists, without making it (for subscribers that leave during shut-down).
  static Localizer* Existing();
  // Drops the instance (a new application run starts with a fresh localizer).
  static void ResetInstance();

  // The text of the key in the current language (Arabic texts pass the Arabic fixer); for a missing
  // key, the warning "Localization key: {0} NOT FOUND!" and the key itself.
  static std::string Get(const std::string& key);
  static Languages CurrentLanguage();
  static void ChangeLanguage(Languages newLang);
  static void ChangeLanguageViaLanguageCode(const std::string& code);

  // Loads the table of a language. A duplicated key is skipped with a warning (the first text
  // stays) and the rest of the workbook loads. When the workbook is missing or unreadable the
  // previous language and its table stay in force, the error is logged and false is answered.
  bool LoadLanguage(Languages lang);
  std::string GetLocalFromLang(Languages lang) const;

  static std::string ArabicFixer(const std::string& source);
  static std::string Arabic_Fix(const std::string& text);
  static std::string FlipBrackets(const std::string& str);
  static std::string Reverse(const std::string& source);
  static bool IsOpeningTag(char32_t current);
  static bool IsClosingTag(char32_t currentOpen, char32_t current);

  // The "lang" developer command (registered with the console when the localizer is made):
  // words[0] is the command's name. A word that names no language throws std::invalid_argument,
  // which the console prints as the command's failure.
  using ConsoleOutput = std::function<void(const std::string& text)>;
  void LangCommand(const std::vector<std::string>& words, const ConsoleOutput& output);

  LanguageChanged OnLangaugeChanged;

  // The loaded table (for reports and tests).
  using TextTable = std::unordered_map<std::string, std::string>;
  const TextTable& Table() const { return *_localizations; }
  std::size_t Count() const { return _localizations->size(); }

  Localizer(const Localizer&) = delete;
  Localizer& operator=(const Localizer&) = delete;
  ~Localizer();

 private:
  Localizer();
  void Init();
  bool Lookup(const std::string& key, std::string& out) const;

  // What a failed load falls back to, for its message: the language loaded, or the keys.
  std::string FallbackText() const;

  Languages _currentLanguage = Languages::English;
  bool _anyLoaded = false;  // a workbook was read once: the table is a language's
  // Shared with the process's kept copy of the workbook's table (see LoadLanguage): read only,
  // so a new application's localizer takes it without copying it.
  std::shared_ptr<const TextTable> _localizations = std::make_shared<const TextTable>();
  std::string key;
  std::string value;
};
