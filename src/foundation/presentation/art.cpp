/*
 * Maps the game's card, hero, icon, school and sound names to files of an installed art library.
 * Load reads the art map, finds the library's newest usable version folder, mounts it, then hands
 * inline sprites and sound files to the engine. The lookups read the one shared State that Load
 * fills, and the functions ending in "Of" fall back to the asset's own picture when the map has no
 * entry. Before Load, or when the map is missing, the lookups give nullopt.
 */
#include "foundation/presentation/art.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/json_reader.h"
#include "engine/text/inline_sprites.h"
#include "engine/text/rich_text.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"

namespace fs = std::filesystem;

namespace {

struct State {
  bool loaded = false;
  // Can be null while loaded is true, when the map could not be loaded; the lookups check it for
  // that reason.
  std::shared_ptr<ArtMap> map;
  std::string library;  // the version folder, "" when missing
};

// The reset hook is added by the initialiser of a static, so it is registered once, at the first
// use of the state, however often St is called.
State& St() {
  static State s;
  static const bool hooked = [] {
    engine::Application::AddResetHook([] { Art::Reset(); });
    return true;
  }();
  (void)hooked;
  return s;
}

// "1.16" -> {1, 16}; nullopt for a name that is not dotted numbers.
std::optional<std::vector<int>> VersionOf(const std::string& name) {
  // Numbers are compared part by part later, so {1, 16} ranks above {1, 9}, though as text "1.9"
  // sorts after "1.16".
  std::vector<int> parts;
  std::size_t start = 0;
  // The "<=" lets a trailing dot be seen: "1." leaves an empty last part and is refused, as is an
  // empty name.
  while (start <= name.size()) {
    std::size_t dot = name.find('.', start);
    if (dot == std::string::npos) dot = name.size();
    const std::string part = name.substr(start, dot - start);
    // At most six digits keep the part at 999999 or below, so std::stoi cannot overflow an int.
    if (part.empty() || part.size() > 6 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    parts.push_back(std::stoi(part));
    start = dot + 1;
  }
  return parts;
}

// Adds the good entries under key to out and reports each one without a file, leaving the rest in
// force. A child that is not valid leaves out untouched and is not reported here.
void ReadTable(engine::JsonReader& r, const char* key, ArtMap::Table& out) {
  engine::JsonReader t = r.Child(key);
  if (!t.valid()) return;
  if (!t.isObject()) {
    r.Problem(key, "is not an object of names to files");
    return;
  }
  for (const std::string& name : t.Keys()) {
    std::string file;
    if (!t.Read(name, file)) continue;
    if (file.empty()) {
      t.Problem(name, "names no file");
      continue;
    }
    out[name] = file;
  }
}

}  // namespace

void ArtMap::Read(engine::JsonReader& r) {
  ReadTable(r, "cards", cards);
  ReadTable(r, "heroes", heroes);
  ReadTable(r, "icons", icons);
  ReadTable(r, "sounds", sounds);
  // Colours come in as text first, so that an entry enters schools only when both its name is one
  // of ComboTypeInfo's and its code parses.
  ArtMap::Table colours;
  ReadTable(r, "schools", colours);
  const EnumInfo& info = ComboTypeInfo();
  for (const auto& [school, code] : colours) {
    if (std::find(info.names.begin(), info.names.end(), school) == info.names.end()) {
      r.Child("schools").Problem(school, "is no school");
      continue;
    }
    engine::Color c;
    if (!engine::text::ParseColor(code, c)) {
      r.Child("schools").Problem(school, "\"" + code + "\" is no colour code");
      continue;
    }
    schools[school] = c;
  }
  for (auto it = sounds.begin(); it != sounds.end();) {
    // rfind with position 0 can match only at the start, so this is a test for the prefix. A key
    // that fails is erased, and erase returns the next entry, which is why the loop advances by
    // hand.
    if (it->first.rfind("event:/", 0) == 0) {
      ++it;
      continue;
    }
    r.Child("sounds").Problem(it->first, "is not an event:/ path");
    it = sounds.erase(it);
  }
}

// A base that cannot be listed sets ec, and the result is nullopt. An error part way through ends
// the scan but keeps the best folder found so far.
std::optional<std::string> Art::FindLibrary(const std::string& base) {
  std::error_code ec;
  std::optional<std::vector<int>> best;
  std::string bestPath;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec so that one unreadable entry is skipped instead of ending the loop.
    std::error_code dirEc;
    if (!it->is_directory(dirEc)) continue;
    auto version = VersionOf(it->path().filename().string());
    if (!version) continue;
    // Tested before the versions are compared: a "1.18" without the probe folder is passed over
    // and a complete "1.16" wins.
    if (!fs::is_directory(it->path() / PROBE_FOLDER, dirEc)) continue;
    if (!best || *version > *best) {
      best = version;
      bestPath = it->path().string();
    }
  }
  if (!best) return std::nullopt;
  return bestPath;
}

namespace {

// The art map's pictures for rich text's inline sprites: the icon "InlineSprite_<name>" is what
// <sprite name="<name>"> draws.
void RegisterInlineSprites(const ArtMap& map) {
  static constexpr std::string_view PREFIX = "InlineSprite_";
  for (const auto& [key, file] : map.icons) {
    if (key.rfind(PREFIX, 0) != 0) continue;
    // Icon reads the shared state, so the map and the library folder must be set before this runs.
    // Without the library it registers the placeholder's path.
    if (auto picture = Art::Icon(key)) engine::text::SetInlineSprite(key.substr(PREFIX.size()), *picture);
  }
}

}  // namespace

void Art::RegisterAssetType() {
  engine::AssetTypes::Register(ArtMap::TYPE, [] { return std::make_unique<ArtMap>(); });
}

void Art::Load(const std::string& base) {
  State& s = St();
  if (s.loaded) return;
  // Set before any work, so a failed load is not tried again, nor logged again, until Reset.
  s.loaded = true;
  // The type must be known before the resources are asked for an ArtMap on the next line.
  RegisterAssetType();
  s.map = engine::Resources::Load<ArtMap>(ArtMap::PATH);
  if (!s.map) {
    GameLog::Error(std::string("Art: no art map at \"") + ArtMap::PATH +
                   "\"; the content's own pictures and placeholders show");
    return;
  }
  if (auto found = FindLibrary(base)) {
    s.library = *found;
    engine::Resources::Mount(LIBRARY, s.library);
  } else {
    GameLog::Warning("Art: the art library is not installed (no version folder with " + std::string(PROBE_FOLDER) +
                     " under " + base +
                     "; tools/install-deps installs it); placeholders stand in for its pictures "
                     "and its sounds are silent");
    RegisterInlineSprites(*s.map);
    return;
  }
  RegisterInlineSprites(*s.map);
  for (const auto& [event, file] : s.map->sounds) engine::Audio::SetEventFile(event, std::string(LIBRARY) + "/" + file);
}

bool Art::Loaded() { return St().loaded; }
const std::string& Art::LibraryFolder() { return St().library; }
const ArtMap* Art::Map() { return St().map.get(); }

// The table is asked first, so a name the map lacks gives nullopt even without the library. For
// "Ember Bolt" mapped to "data/core/images/attacks/fireball.png" the result is
// "Library/data/core/images/attacks/fireball.png", or without the library the placeholder folder
// followed by "Card_Ember Bolt".
std::optional<std::string> Art::Picture(const ArtMap::Table& table, std::string_view key, const char* kind) {
  auto it = table.find(key);
  if (it == table.end()) return std::nullopt;
  if (St().library.empty()) return GlobalSettings::PLACEHOLDER_FOLDER + std::string(kind) + "_" + std::string(key);
  return std::string(LIBRARY) + "/" + it->second;
}

std::optional<std::string> Art::CardPicture(std::string_view cardName) {
  const ArtMap* m = Map();
  return m ? Picture(m->cards, cardName, "Card") : std::nullopt;
}

std::optional<std::string> Art::Portrait(std::string_view heroName) {
  const ArtMap* m = Map();
  return m ? Picture(m->heroes, heroName, "Portrait") : std::nullopt;
}

std::optional<std::string> Art::Icon(std::string_view pictureName) {
  const ArtMap* m = Map();
  return m ? Picture(m->icons, pictureName, "Icon") : std::nullopt;
}

// Needs the map only; colours stay available when the library is not installed.
std::optional<engine::Color> Art::SchoolColor(ComboType school) {
  const ArtMap* m = Map();
  if (!m) return std::nullopt;
  auto it = m->schools.find(ComboTypeInfo().Name(static_cast<int>(school)));
  if (it == m->schools.end()) return std::nullopt;
  return it->second;
}

// Unlike Picture there is no placeholder here: without the library a mapped event gives nullopt as
// well.
std::optional<std::string> Art::SoundFile(std::string_view eventPath) {
  const ArtMap* m = Map();
  if (!m || St().library.empty()) return std::nullopt;
  auto it = m->sounds.find(eventPath);
  if (it == m->sounds.end()) return std::nullopt;
  return std::string(LIBRARY) + "/" + it->second;
}

// A placeholder from CardPicture counts as found, so the skin's image is used only when the map
// does not name the card. With neither, the result is empty.
std::string Art::CardPictureOf(const CardAsset& card) {
  if (auto p = CardPicture(card.name)) return *p;
  auto skin = card.Skin();
  return skin ? skin->Image : std::string();
}

std::string Art::SkinPictureOf(const CardSkinAsset& skin) {
  // "Card Importer/<class>/<card>/Skin/<skin>": the segment before "/Skin/".
  const std::string& path = skin.resourcePath;
  const std::size_t at = path.rfind("/Skin/");
  if (at != std::string::npos) {
    // In "Card Importer/Mage/Ember Bolt/Skin/Default" the "/Skin/" is at 29 and the slash before
    // the card at 18, so ten characters from 19 are taken: "Ember Bolt".
    const std::size_t start = path.rfind('/', at == 0 ? 0 : at - 1);
    const std::string card =
        path.substr(start == std::string::npos ? 0 : start + 1, at - (start == std::string::npos ? 0 : start + 1));
    if (auto p = CardPicture(card)) return *p;
  }
  return skin.Image;
}

std::string Art::PortraitOf(const HeroAsset& hero) {
  if (auto p = Portrait(hero.name)) return *p;
  // A skin with an empty PortraitImage is treated like no skin, and the fallback sprite is shown.
  if (auto skin = hero.Skin(); skin && !skin->PortraitImage.empty()) return skin->PortraitImage;
  return GlobalSettings::PlaceholderSprite("HeroPortraitFallback");
}

void Art::Reset() {
  // The library's name goes with the application's resources.
  St() = State{};
}
