#include "foundation/presentation/global_settings.h"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/json_reader.h"
#include "engine/core/strings.h"
#include "engine/text/rich_text.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"

engine::Ref<GlobalSettings> GlobalSettings::_instance;
bool GlobalSettings::_destroyed = false;

namespace {

constexpr const char* kAssetType = "GlobalSettings";
// Entries of comboColors the school colour lookup reads (Arcane to Wound).
constexpr std::size_t kSchoolColours = 8;

// The sprite fields by name, for the lookup by field name.
const std::unordered_map<std::string_view, std::string GlobalSettings::*>& SpriteFields() {
  static const std::unordered_map<std::string_view, std::string GlobalSettings::*> table = {
#define GS_CARD(n)
#define GS_ARTIFACT(n)
#define GS_COLOR(n)
#define GS_TEXT(n, d)
#define GS_FONT(n)
#define GS_FLOAT(n, d)
#define GS_INTLIST(n, d)
#define GS_COLORLIST(n)
#define GS_TEMPLATE(n)
#define GS_ITEMLIST(n)
#define GS_SPRITE(n) {#n, &GlobalSettings::n},
#define GS_INT(n, d)
#include "foundation/presentation/global_settings_fields.inc"
#include "foundation/presentation/global_settings_kinds_end.inc"
  };
  return table;
}

// Every field name a template may carry, besides the asset's "type".
const std::unordered_map<std::string_view, bool>& KnownFields() {
  static const std::unordered_map<std::string_view, bool> table = {
#define GS_ONE(n) {#n, true},
#include "foundation/presentation/global_settings_each_field.inc"
#undef GS_ONE
  };
  return table;
}

// A colour authored as a colour code ("#RRGGBBAA", "#RRGGBB") or a colour name.
bool ParseColorText(const std::string& text, engine::Color& out) { return engine::text::ParseColor(text, out); }

void ReadColor(const engine::JsonReader& r, std::string_view key, engine::Color& out) {
  if (!r.Has(key)) return;
  std::string text;
  if (!r.Read(key, text)) return;  // the wrong type is reported by the reader
  engine::Color c;
  if (!ParseColorText(text, c)) {
    r.Problem(key, "\"" + text + "\" is no colour (a code such as \"#FFE000FF\" is expected); kept " + "the default");
    return;
  }
  out = c;
}

void ReadColorList(const engine::JsonReader& r, std::string_view key, std::vector<engine::Color>& out) {
  if (!r.Has(key)) return;
  engine::JsonReader list = r.Child(key);
  if (!list.isArray()) {
    r.Problem(key, "a list of colour codes is expected");
    return;
  }
  std::vector<engine::Color> colors;
  bool good = true;
  for (std::size_t i = 0; i < list.Size(); ++i) {
    std::string text;
    engine::Color c;
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    const engine::JsonReader element = list.At(i);
    if (element.valid() && element.raw().is_null()) {
      r.Problem(where, "null is no colour (a code such as \"#FFE000FF\" is expected)");
      good = false;
      continue;
    }
    if (!ReadElement(element, text)) {  // the reader reports the element
      good = false;
      continue;
    }
    if (!ParseColorText(text, c)) {
      r.Problem(where, "\"" + text + "\" is no colour (a code such as \"#FFE000FF\" is expected)");
      good = false;
      continue;
    }
    colors.push_back(c);
  }
  // A list with a bad entry would shift every later school onto the wrong colour, so the whole
  // list keeps its default.
  if (!good) return;
  if (colors.size() < kSchoolColours)
    r.Problem(key, "holds " + std::to_string(colors.size()) + " colour(s), " + std::to_string(kSchoolColours) +
                       " needed (one per school); the schools without one are white");
  out = std::move(colors);
}

// A rich-text colour code goes into the markup of every text that carries it, so a code that is
// no colour keeps the default instead of breaking those texts.
void ReadColorCode(const engine::JsonReader& r, std::string_view key, std::string& out) {
  std::string text;
  if (!r.Read(key, text)) return;  // absent, or the wrong type (reported by the reader)
  engine::Color c;
  if (!ParseColorText(text, c)) {
    r.Problem(key, "\"" + text + "\" is no colour code (such as \"#FFE000FF\"); kept \"" + out + "\"");
    return;
  }
  out = text;
}

// A reference that names nothing in the content would leave its card or item unset without a word
// until some screen asks for it.
template <class T>
void CheckRef(const engine::JsonReader& r, const std::string& where, const AssetRef<T>& ref) {
  if (!ref.path().empty() && !engine::Resources::Exists(ref.path()))
    r.Problem(where, "\"" + ref.path() + "\" names nothing in the content");
}

template <class T>
void ReadCheckedRef(const engine::JsonReader& r, std::string_view key, AssetRef<T>& out) {
  if (!r.Has(key)) return;
  ReadRef(r, key, out);
  CheckRef(r, std::string(key), out);
}

template <class T>
void ReadCheckedRefList(const engine::JsonReader& r, std::string_view key, std::vector<AssetRef<T>>& out) {
  if (!r.Has(key)) return;
  ReadRefList(r, key, out);
  for (std::size_t i = 0; i < out.size(); ++i) CheckRef(r, std::string(key) + "[" + std::to_string(i) + "]", out[i]);
}

// A picture path that names no picture draws as a placeholder tile; reported here, the message
// names the template's field. Pictures are PNG files, the extension optional in the path.
void ReadSprite(const engine::JsonReader& r, std::string_view key, std::string& out) {
  std::string path;
  if (!r.Read(key, path)) return;
  out = path;
  if (path.empty()) return;
  const bool hasExtension = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
  if (!engine::Resources::Exists(hasExtension ? path : path + ".png"))
    r.Problem(key, "no picture \"" + path + "\" in the content; a placeholder stands in");
}

// A duration in seconds; a negative one would run its tween backwards.
void ReadDuration(const engine::JsonReader& r, std::string_view key, float& out) {
  float seconds = out;
  if (!r.Read(key, seconds)) return;
  if (seconds < 0) {
    r.Problem(key, engine::Format("{0} is no duration (0 or more seconds); kept {1}", seconds, out));
    return;
  }
  out = seconds;
}

// The line length of wrapped tooltip texts; below 1 every word would get a line of its own.
void ReadLineLength(const engine::JsonReader& r, std::string_view key, int& out) {
  int length = out;
  if (!r.Read(key, length)) return;
  if (length < 1) {
    r.Problem(key, std::to_string(length) + " is no line length (1 or more); kept " + std::to_string(out));
    return;
  }
  out = length;
}

}  // namespace

GlobalSettings::GlobalSettings() = default;
GlobalSettings::~GlobalSettings() = default;

// ---- the template ----

void GlobalSettings::RegisterAssetType() {
  if (engine::AssetTypes::IsRegistered(kAssetType)) return;
  engine::AssetTypes::Register(kAssetType, [] { return std::make_unique<GlobalSettings>(); });
}

void GlobalSettings::Read(engine::JsonReader& r) {
#define GS_CARD(n) ReadCheckedRef(r, #n, n);
#define GS_ARTIFACT(n) ReadCheckedRef(r, #n, n);
#define GS_COLOR(n) ReadColor(r, #n, n);
#define GS_TEXT(n, d) ReadColorCode(r, #n, n);
#define GS_FONT(n) r.Read(#n, n);
#define GS_FLOAT(n, d) ReadDuration(r, #n, n);  // the float fields are the card durations
#define GS_INTLIST(n, d) r.Read(#n, n);
#define GS_COLORLIST(n) ReadColorList(r, #n, n);
#define GS_TEMPLATE(n) r.Read(#n, n);
#define GS_ITEMLIST(n) ReadCheckedRefList(r, #n, n);
#define GS_SPRITE(n) ReadSprite(r, #n, n);
#define GS_INT(n, d) ReadLineLength(r, #n, n);  // the one whole-number field is the line length
#include "foundation/presentation/global_settings_fields.inc"
#include "foundation/presentation/global_settings_kinds_end.inc"
  ReadColorCode(r, "_textColor_Dmg_Arcana", _textColor_Dmg_Arcana);
  ReadColorCode(r, "_textColor_Dmg_Elemental", _textColor_Dmg_Elemental);
  ReadColorCode(r, "_textColor_Dmg_Light", _textColor_Dmg_Light);
  ReadColorCode(r, "_textColor_Dmg_Nature", _textColor_Dmg_Nature);
  ReadColorCode(r, "_textColor_Dmg_Void", _textColor_Dmg_Void);

  // A misspelt field would otherwise leave its picture or colour unset without a word.
  const auto& known = KnownFields();
  for (const std::string& key : r.Keys())
    if (key != "type" && !known.count(key)) r.Problem(key, "no such field of the presentation registry; ignored");
}

void GlobalSettings::CopyAuthoredFrom(const GlobalSettings& o) {
#define GS_ONE(n) n = o.n;
#include "foundation/presentation/global_settings_each_field.inc"
#undef GS_ONE
}

std::shared_ptr<GlobalSettings> GlobalSettings::LoadTemplate(std::string_view path) {
  RegisterAssetType();
  const std::string where(path);
  if (!engine::Resources::Exists(path)) {
    GameLog::Error("GlobalSettings: no presentation template \"" + where + "\" in the content");
    return nullptr;
  }
  auto asset = engine::Resources::Load(path);
  auto settings = std::dynamic_pointer_cast<GlobalSettings>(asset);
  if (!settings)
    GameLog::Error("GlobalSettings: \"" + where + "\" is no readable presentation template (" +
                   (asset ? "an asset of another type" : "see the errors above") + ")");
  return settings;
}

// ---- the live registry ----

namespace {
// The template the live registry copies: the content registry's, loaded into it when it holds
// none; without a content registry, the resource itself.
std::shared_ptr<GlobalSettings> TemplateFromContent() {
  GlobalDataHolder* holder = GlobalDataHolder::Instance();
  if (holder && holder->GlobalSettings) return holder->GlobalSettings;
  std::shared_ptr<GlobalSettings> loaded = GlobalSettings::LoadTemplate();
  if (holder && loaded) holder->GlobalSettings = loaded;
  return loaded;
}
}  // namespace

GlobalSettings* GlobalSettings::Instance() {
  if (_destroyed) return nullptr;
  if (GlobalSettings* live = _instance.get()) return live;
  if (!engine::Application::Instance()) return nullptr;

  // The flags belong to one application run; the next one makes its own registry.
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    engine::Application::AddResetHook([] {
      _instance = nullptr;
      _destroyed = false;
    });
  }

  std::shared_ptr<GlobalSettings> tmpl = TemplateFromContent();
  engine::GameObject* go = engine::GameObject::Create("GlobalSettings");
  engine::DontDestroyOnLoad(go);
  GlobalSettings* live = go->AddComponent<GlobalSettings>();
  _instance = live;
  if (tmpl) {
    live->CopyAuthoredFrom(*tmpl);
  } else {
    GameLog::Error("GlobalSettings: the registry starts with its defaults; placeholders stand in for its pictures");
  }
  return live;
}

std::shared_ptr<CardAsset> GlobalSettings::WrathOfUmbraCard() {
  if (!_wrathOfUmbraCardCopied) {
    _wrathOfUmbraCardCopied = true;
    if (auto wrath = WrathOfUmbraPassiveCard.get()) WrathOfUmbraPassiveCard.Set(wrath->Clone());
  }
  return WrathOfUmbraPassiveCard.get();
}

void GlobalSettings::OnDestroy() {
  if (!(_instance == engine::Ref<GlobalSettings>(this))) return;
  _destroyed = true;
  _instance = nullptr;
  if (engine::GameObject* go = gameObject(); go && !go->destroying()) engine::Destroy(go);
}

// ---- sprites by field ----

std::string GlobalSettings::PlaceholderSprite(std::string_view fieldName) {
  if (auto art = Art::Icon(fieldName)) return *art;
  return std::string(PLACEHOLDER_FOLDER) + std::string(fieldName);
}

void GlobalSettings::ReportMissing(const std::string& what, const std::string& message) const {
  if (_reported.insert(what).second) GameLog::Warning(message);
}

std::string GlobalSettings::Pick(const std::string& field, const char* fieldName) const {
  if (!field.empty()) return field;
  if (auto art = Art::Icon(fieldName)) return *art;
  // The same fields are asked for many times a battle (every card token, every icon): the warning
  // is written, and so made, only the first time.
  std::string name(fieldName);
  if (!_reported.contains(name))
    ReportMissing(name, "GlobalSettings: no picture for " + name + " in the content; a placeholder stands in");
  // No art of that name (asked above): the placeholder folder's picture.
  return std::string(PLACEHOLDER_FOLDER) + name;
}

bool GlobalSettings::HasSpriteField(std::string_view fieldName) { return SpriteFields().count(fieldName) > 0; }

std::string GlobalSettings::Sprite(std::string_view fieldName) const {
  const auto& table = SpriteFields();
  auto it = table.find(fieldName);
  if (it == table.end()) {
    const std::string name(fieldName);
    if (_reported.insert("?" + name).second)
      GameLog::Error("GlobalSettings: no sprite field is named \"" + name + "\"; a placeholder stands in");
    return PlaceholderSprite(name);
  }
  return Pick(this->*(it->second), it->first.data());
}
