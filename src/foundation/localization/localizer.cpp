#include "foundation/localization/localizer.h"
#include "foundation/localization/key_or_plain.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/core/resources.h"
#include "engine/core/strings.h"
#include "engine/serial/xlsx.h"
#include "engine/text/bidi.h"
#include "foundation/assets/asset_services.h"
#include "foundation/console/console.h"
#include "foundation/localization/utf8.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"

using Languages = Localizer::Languages;

// ---- LanguageChanged ----

int LanguageChanged::Add(Callback callback) {
  int id = next_++;
  list_.emplace_back(id, std::move(callback));
  return id;
}

void LanguageChanged::Remove(int id) {
  list_.erase(std::remove_if(list_.begin(), list_.end(), [id](auto& e) { return e.first == id; }), list_.end());
}

void LanguageChanged::Invoke() {
  std::vector<int> ids;
  ids.reserve(list_.size());
  for (auto& e : list_) ids.push_back(e.first);
  for (int id : ids) {
    // A callback may unsubscribe others (or itself): look each one up again before calling it.
    auto it = std::find_if(list_.begin(), list_.end(), [id](auto& e) { return e.first == id; });
    if (it == list_.end()) continue;
    Callback cb = it->second;
    if (cb) cb();
  }
}

// ---- tables ----

const std::map<Languages, std::string> Localizer::LanguageFilenames = {
    {Languages::English, "English"},
    {Languages::Arabic, "Arabic"},
    {Languages::ChineseTraditional, "Traditional Chinese"},
    {Languages::French, "French"},
    {Languages::German, "German"},
    {Languages::Italian, "Italian"},
    {Languages::Japanese, "Japanese"},
    {Languages::Korean, "Korean"},
    {Languages::Polish, "Polish"},
    {Languages::PortugueseBrazilian, "Portuguese (BR)"},
    {Languages::Spanish_ES, "Spanish (ES)"},
    {Languages::Spanish_LatinAm, "Spanish (LatAm)"},
    {Languages::Swedish, "Swedish"},
    {Languages::Thai, "Thai"},
    {Languages::Turkish, "Turkish"},
    {Languages::Leet, "Leet"},
    {Languages::W, "W"},
};

const std::vector<std::pair<std::string, Languages>> Localizer::LanguageNames = {
    {"English", Languages::English},
    {"العربية", Languages::Arabic},
    {"繁體中文", Languages::ChineseTraditional},
    {"Français", Languages::French},
    {"Deutsch", Languages::German},
    {"Italiano", Languages::Italian},
    {"日本語", Languages::Japanese},
    {"한국어", Languages::Korean},
    {"Polski", Languages::Polish},
    {"Português (Brasil)", Languages::PortugueseBrazilian},
    {"Español (España)", Languages::Spanish_ES},
    {"Español (Latino)", Languages::Spanish_LatinAm},
    {"Svenska", Languages::Swedish},
    {"ไทย", Languages::Thai},
    {"Türkçe", Languages::Turkish},
    {"Leet", Languages::Leet},
    {"W", Languages::W},
};

// clang-format off
const std::map<std::string, Languages> Localizer::Locale = {
    {"en", Languages::English},  {"ar", Languages::Arabic},
    {"zh", Languages::ChineseTraditional}, {"fr", Languages::French},
    {"de", Languages::German},   {"it", Languages::Italian},
    {"ja", Languages::Japanese}, {"ko", Languages::Korean},
    {"pl", Languages::Polish},   {"pt", Languages::PortugueseBrazilian},
    {"es", Languages::Spanish_ES}, {"sv", Languages::Swedish},
    {"th", Languages::Thai},     {"tr", Languages::Turkish},
};
// clang-format on

// clang-format off
namespace {

const char* const kMemberNames[] = {"None",    "English", "Arabic",  "ChineseTraditional",
                                    "French",  "German",  "Italian", "Japanese",
                                    "Korean",  "Polish",  "PortugueseBrazilian",
                                    "Spanish_ES", "Spanish_LatinAm", "Swedish",
                                    "Thai",    "Turkish", "Leet",    "W"};
constexpr int kFirstMember = -1;
constexpr int kLastMember = 16;

std::unique_ptr<Localizer>& InstanceSlot() {
  static std::unique_ptr<Localizer> instance;
  return instance;
}

}  // namespace

std::string Localizer::MemberName(Languages lang) {
  int v = static_cast<int>(lang);
  if (v < kFirstMember || v > kLastMember) return std::to_string(v);
  return kMemberNames[v - kFirstMember];
}

bool Localizer::TryParseLanguage(std::string_view word, Languages& out) {
  for (int v = kFirstMember; v <= kLastMember; ++v) {
    if (word == kMemberNames[v - kFirstMember]) {
      out = static_cast<Languages>(v);
      return true;
    }
  }
  // Or a member's number: a number that is no member's names no language (nor any workbook or
  // picker entry), and is refused as a word that names none.
  int n = 0;
  if (engine::TryParseInt(word, n) && n >= kFirstMember && n <= kLastMember) {
    out = static_cast<Languages>(n);
    return true;
  }
  return false;
}

// ---- lifetime ----

Localizer::Localizer() = default;

void Localizer::Init() {
  // The data assets localize their keys through the localizer.
  AssetServices::Get().Localize = [](const std::string& k) { return Localizer::Get(k); };
  // clang-format on
  // Without an application (a plain unit test) there are no preferences to read.
  int stored = engine::Application::Instance()
                   ? engine::Preferences::GetInt("CurrentLanguage", static_cast<int>(Languages::English))
                   : static_cast<int>(Languages::English);
  LoadLanguage(static_cast<Languages>(stored));
  if (engine::Application::Instance()) {
    Console::Add(
        "lang",
        [](const std::vector<std::string>& words, const Console::OutputDelegate& out) {
          Localizer::Instance().LangCommand(words, [&out](const std::string& line) { out(line, Console::NORMAL); });
        },
        this, "Get or set the current language", "No help");
  }
}

Localizer::~Localizer() {
  if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
}

Localizer& Localizer::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) {
    static bool resetHooked = false;
    if (!resetHooked) {
      resetHooked = true;
      engine::Application::AddResetHook([] { Localizer::ResetInstance(); });
    }
    // Made first and loaded second, so anything reached while the first table loads (a log line,
    // a subscriber) finds the instance instead of making another.
    slot.reset(new Localizer());
    slot->Init();
  }
  return *slot;
}

Localizer* Localizer::Existing() { return InstanceSlot().get(); }

void Localizer::ResetInstance() { InstanceSlot().reset(); }

// ---- lookups ----

bool Localizer::Lookup(const std::string& k, std::string& out) const {
  auto it = _localizations->find(k);
  if (it == _localizations->end()) return false;
  out = it->second;
  return true;
}

std::string Localizer::Get(const std::string& k) {
  Localizer& self = Instance();
  std::string text;
  if (!self.Lookup(k, text)) {
    GameLog::Warning(engine::Format("Localization key: {0} NOT FOUND!", k));
    return k;
  }
  if (self._currentLanguage == Languages::Arabic) return ArabicFixer(text);
  return text;
}

std::string KeyOrPlain(const std::string& key, const std::string& plain) {
  return key.empty() ? plain : Localizer::Get(key);
}

Languages Localizer::CurrentLanguage() { return Instance()._currentLanguage; }

std::string Localizer::GetLocalFromLang(Languages lang) const {
  for (auto& [code, l] : Locale)
    if (l == lang) return code;
  return "";
}

// ---- loading ----

namespace {

// What a language's workbook gave, kept for the process: a new application in the same process
// (a test, each battle of a bench) that loads the same bytes again takes the table from here
// instead of reading the workbook anew, which costs far more than the rest of a battle's start.
// Keyed by the path and the bytes themselves, so a workbook changed on disk is read afresh; one
// kept a path. Kept whole and read only: a load shares it (the table most of all) and copies none.
struct KeptLanguage {
  std::string path;
  std::vector<unsigned char> bytes;
  std::shared_ptr<const Localizer::TextTable> table;
  std::vector<std::string> warnings;  // the duplicate keys, said again at each load
  std::string lastKey, lastValue;     // the last row's cells, as reading the rows leaves them
};

std::mutex g_keptMutex;
std::vector<std::shared_ptr<const KeptLanguage>> g_kept;

std::shared_ptr<const KeptLanguage> KeptFor(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::lock_guard lock(g_keptMutex);
  for (const auto& k : g_kept)
    if (k->path == path && k->bytes == bytes) return k;
  return nullptr;
}

void Keep(std::shared_ptr<const KeptLanguage> language) {
  std::lock_guard lock(g_keptMutex);
  std::erase_if(g_kept, [&](const auto& k) { return k->path == language->path; });
  g_kept.push_back(std::move(language));
}

}  // namespace

std::string Localizer::FallbackText() const {
  if (_anyLoaded) return "keeping " + MemberName(_currentLanguage);
  return "no language has been loaded, so every text shows its key";
}

bool Localizer::LoadLanguage(Languages lang) {
  auto name = LanguageFilenames.find(lang);
  if (name == LanguageFilenames.end()) {
    GameLog::Error("Lang " + MemberName(lang) + " not found! Using English");
    return LoadLanguage(Languages::English);
  }
  // The zipped workbook, or the binary one an older spreadsheet program saves (the reader tells
  // them apart by their bytes).
  std::string path = "languages/" + name->second + ".xlsx";
  if (const std::string binary = "languages/" + name->second + ".xls";
      !engine::Resources::Exists(path) && engine::Resources::Exists(binary))
    path = binary;

  auto bytes = engine::Resources::LoadBytes(path);
  if (!bytes) {
    GameLog::Error("Language " + MemberName(lang) + ": workbook \"" + path + "\" is missing; " + FallbackText());
    return false;
  }
  // The new table is built aside, so the old one stays whole until the workbook has been read.
  std::shared_ptr<const KeptLanguage> kept = KeptFor(path, *bytes);
  if (!kept) {
    std::string error;
    engine::WorkbookLimits limits;
    limits.columns = 2;  // the key and the text; other columns (translators' notes) cost nothing
    auto book = engine::ReadFirstSheet(*bytes, &error, limits);
    if (!book) {
      GameLog::Error("Language " + MemberName(lang) + ": workbook \"" + path + "\" is unreadable (" + error + "); " +
                     FallbackText());
      return false;
    }
    auto read = std::make_shared<KeptLanguage>();
    auto table = std::make_shared<TextTable>();
    read->path = path;
    read->bytes = std::move(*bytes);
    table->reserve(book->rows.size());
    for (std::size_t r = 0; r < book->rows.size(); ++r) {
      const auto& row = book->rows[r];
      read->lastKey = row.size() > 0 ? row[0] : std::string();
      read->lastValue = row.size() > 1 ? row[1] : std::string();
      if (read->lastKey.empty()) continue;
      if (!table->emplace(read->lastKey, read->lastValue).second)
        read->warnings.push_back(engine::Format("{0}, row {1}: duplicate key \"{2}\" skipped; the first text stays",
                                                path, r + 1, read->lastKey));
    }
    read->table = std::move(table);
    kept = read;
    Keep(std::move(read));
  }
  for (const std::string& warning : kept->warnings) GameLog::Warning(warning);
  key = kept->lastKey;
  value = kept->lastValue;
  _localizations = kept->table;
  _anyLoaded = true;
  GameLog::Normal("Loaded " + name->second);

  _currentLanguage = lang;
  OnLangaugeChanged.Invoke();
  return true;
}

void Localizer::ChangeLanguage(Languages newLang) {
  Localizer& self = Instance();
  engine::Debug::Log("Changing Language 1 - newLang = " + MemberName(newLang) +
                     ", CurrentLanguage = " + MemberName(self._currentLanguage));
  if (newLang == self._currentLanguage) return;
  engine::Debug::Log("Changing Language 2");
  Settings::SetLanguage(newLang);
  Settings::Save();
  self.LoadLanguage(newLang);
}

void Localizer::ChangeLanguageViaLanguageCode(const std::string& code) {
  if (code.size() < 2) {
    GameLog::Error("failed to find locale: " + code);
    ChangeLanguage(Languages::English);
    return;
  }
  auto it = Locale.find(code.substr(0, 2));
  ChangeLanguage(it != Locale.end() ? it->second : Languages::English);
}

// ---- console ----

void Localizer::LangCommand(const std::vector<std::string>& words, const ConsoleOutput& output) {
  if (words.size() > 1) {
    Languages lang;
    if (!TryParseLanguage(words[1], lang))
      throw std::invalid_argument("Requested value '" + words[1] + "' was not found.");
    ChangeLanguage(lang);
    Settings::Save();
    output("Language change to: " + MemberName(CurrentLanguage()));
    return;
  }
  output("Current language: " + MemberName(CurrentLanguage()));
  for (int v = kFirstMember; v <= kLastMember; ++v) output(kMemberNames[v - kFirstMember]);
}

// ---- script helpers ----

bool Localizer::IsOpeningTag(char32_t c) { return c == U'{' || c == U'[' || c == U'<'; }

bool Localizer::IsClosingTag(char32_t open, char32_t c) {
  switch (open) {
    case U'<': return c == U'>';
    case U'[': return c == U']';
    case U'{': return c == U'}';
    default: return false;
  }
}

std::string Localizer::FlipBrackets(const std::string& str) {
  std::string out = str;
  for (char& c : out) {
    if (c == '[') c = ']';
    else if (c == ']') c = '[';
  }
  return out;
}

std::string Localizer::Reverse(const std::string& source) {
  std::u32string cps = utf8::Decode(source);
  std::reverse(cps.begin(), cps.end());
  return utf8::Encode(cps);
}

namespace {
// Working storage of the fixer, reused across calls (main thread only).
std::vector<std::string>& StringList() {
  static std::vector<std::string> list;
  return list;
}
std::u32string& TagSB() {
  static std::u32string sb;
  return sb;
}
std::u32string& WordSB() {
  static std::u32string sb;
  return sb;
}

bool HasTagCharacter(const std::string& s) { return s.find_first_of("{[<}]>") != std::string::npos; }
}  // namespace

std::string Localizer::ArabicFixer(const std::string& source) {
  auto& segments = StringList();
  auto& tag = TagSB();
  auto& word = WordSB();
  segments.clear();
  tag.clear();
  word.clear();

  char32_t open = 0;  // the opener of the tag being read, 0 outside tags
  for (char32_t c : utf8::Decode(source)) {
    if (open == 0) {
      if (IsOpeningTag(c)) {
        if (!word.empty()) segments.push_back(utf8::Encode(word));
        word.clear();
        open = c;
        tag.push_back(c);
      } else {
        word.push_back(c);
      }
    } else {
      tag.push_back(c);
      if (IsClosingTag(open, c)) {
        segments.push_back(utf8::Encode(tag));
        tag.clear();
        open = 0;
      }
    }
  }
  if (!word.empty()) segments.push_back(utf8::Encode(word));
  // A tag still open at the end of the text is dropped.

  std::string out;
  out.reserve(source.size());
  for (const std::string& s : segments) out += HasTagCharacter(s) ? s : engine::text::ShapeRightToLeft(s);
  return out;
}

std::string Localizer::Arabic_Fix(const std::string& text) {
  if (text.empty()) return text;
  std::u32string cps = utf8::Decode(text);
  std::size_t i = 0;
  while (i < cps.size()) {
    char32_t c = cps[i];
    if (IsOpeningTag(c)) {
      std::size_t j = i + 1;
      while (j < cps.size() && !IsClosingTag(c, cps[j])) ++j;
      i = j + 1;
      continue;
    }
    if (utf8::IsNumber(c)) {
      std::size_t j = i;
      while (j < cps.size() && utf8::IsNumber(cps[j])) ++j;
      if (j - i >= 2)
        std::reverse(cps.begin() + static_cast<std::ptrdiff_t>(i), cps.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
      continue;
    }
    ++i;
  }
  return utf8::Encode(cps);
}
