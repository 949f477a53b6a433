#pragma once
// The pictures and sounds the game shows and plays come from an art library installed on the
// system beside the game (a packaged library of fantasy art and sound made by artists, see
// CREDITS.md), read from its installed folder at run time and never copied into the repository.
// The content maps our ids to the library's files in one place, the art map "Art/art"
// (content/Art/art.json):
//
//   {
//     "type": "ArtMap",
//     "cards":    {"Ember Bolt": "data/core/images/attacks/fireball.png", ...},   // by card name
//     "heroes":   {"Warden": "data/core/images/portraits/humans/knight.png", ...}, // heroes, monsters
//     "icons":    {"StatusIcon_Burn": "data/core/images/attacks/fire-blast.png", ...},
//     "schools":  {"Elemental": "#D9603B", ...},                                  // frame colours
//     "sounds":   {"event:/SFX/ui/combat/ui_heroTakeDamage": "data/core/sounds/human-hit-1.ogg"}
//   }
//
// "icons" are keyed by the presentation registry's picture names (its sprite fields, such as the
// status icons "StatusIcon_<kind>", and the names the board's views ask for, such as
// "APBubbleOn"). File paths are relative to the library's version folder and go through the same
// path checks as the content folder's: nothing may lead out of the library.
//
// The library is looked for once, when the map loads: under /usr/share/games/<library>/ the
// highest version folder (such as "1.16") that holds the data the map uses. Its folder is then
// known to the resources as "Library", so a picture is the resource path "Library/<file>".
//
// Without the library every lookup the map answers gives a placeholder picture instead (the
// renderer draws a tile of its own colour) and the log says so once; the game still runs. A
// file the library lacks is drawn as a placeholder and logged once by the renderer.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/resources.h"

enum class ComboType : int;
class CardAsset;
class CardSkinAsset;
class HeroAsset;

class ArtMap : public engine::Asset {
 public:
  static constexpr const char* PATH = "Art/art";
  static constexpr const char* TYPE = "ArtMap";

  using Table = std::map<std::string, std::string, std::less<>>;
  Table cards, heroes, icons, sounds;
  std::map<std::string, engine::Color, std::less<>> schools;

  void Read(engine::JsonReader& reader) override;
};

class Art {
 public:
  // The folder the packaged library installs its version folders into.
  static constexpr const char* INSTALL_BASE = "/usr/share/games/wesnoth";
  // The resource name the library's folder is known by.
  static constexpr const char* LIBRARY = "Library";
  // A file every usable version folder holds (the map's pictures and sounds live beside it).
  static constexpr const char* PROBE_FOLDER = "data/core/images";

  // The version folder under base with the highest version number that holds PROBE_FOLDER, or
  // nullopt. Version folders are named by dotted numbers ("1.16", "1.18.2"); other entries are
  // skipped.
  static std::optional<std::string> FindLibrary(const std::string& base = INSTALL_BASE);

  // Makes the data-asset type "ArtMap" known to the resources (Load does it too).
  static void RegisterAssetType();

  // Loads the art map from the content and looks for the library under base, once per
  // application (later calls do nothing until Reset). A malformed map is logged with its file and
  // field; the entries that read stay in force.
  static void Load(const std::string& base = INSTALL_BASE);
  static bool Loaded();
  // The library's version folder, or "" when it is not installed.
  static const std::string& LibraryFolder();
  static const ArtMap* Map();

  // What to draw for a card, a hero or monster, a registry picture name: the library picture
  // ("Library/<file>") the map names, its placeholder when the library is missing, or nullopt
  // when the map names none (the caller keeps its own picture).
  static std::optional<std::string> CardPicture(std::string_view cardName);
  static std::optional<std::string> Portrait(std::string_view heroName);
  static std::optional<std::string> Icon(std::string_view pictureName);
  // The frame colour of a school, when the map gives one.
  static std::optional<engine::Color> SchoolColor(ComboType school);
  // The library sound file for an audio event path ("Library/<file>"), or nullopt when the map
  // names none or the library is missing.
  static std::optional<std::string> SoundFile(std::string_view eventPath);

  // The picture of a card as the board shows it: the map's, else the skin's own.
  static std::string CardPictureOf(const CardAsset& card);
  // The picture of a card skin (shown on a caster's portrait during its cast): the map's picture
  // of the skin's card, else the skin's own. A skin lives in its card's folder
  // ("Card Importer/<class>/<card>/Skin/<skin>"), which names the card.
  static std::string SkinPictureOf(const CardSkinAsset& skin);
  // A hero's or monster's portrait: the map's, else its skin's portrait, else the placeholder.
  static std::string PortraitOf(const HeroAsset& hero);

  // Forgets the map and the library (the application's reset hook calls it).
  static void Reset();

 private:
  static std::optional<std::string> Picture(const ArtMap::Table& table, std::string_view key, const char* kind);
};
