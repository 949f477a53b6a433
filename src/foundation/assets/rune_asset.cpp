/*
 * Reads rune assets from JSON and hands them out from one shared list. Read fills a single rune,
 * with helper tables turning the text names of paths, stats and effect types into enum values. All
 * loads the catalogue on demand, and Get searches that same list, so a lookup may itself trigger
 * the load. After ClearAll the next All or Get loads everything afresh.
 */
#include "foundation/assets/rune_asset.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/json_reader.h"
#include "engine/core/strings.h"

namespace Rune {
const EnumInfo& PathInfo() {
  // The names stand in the order of Rune::Path, which counts up from 0 without gaps: position 2 is
  // Cunning, the value 2. A new path needs the same position in both.
  static const EnumInfo info{{"Might", "Wrath", "Cunning", "Mastery", "Wisdom"}};
  return info;
}
namespace {
const EnumInfo& EffectInfo() {
  static const EnumInfo info{{"Flat", "Percent", "Script"}};
  return info;
}
const EnumInfo& StatInfo() {
  static const EnumInfo info{{"None", "MaxHealth", "DrawSpeed", "AdditionalAbilitySlots", "Toughness", "HealingBonus",
                              "ReduceDrawUtlCountBy", "ReduceRespawnTimeBy", "ReduceCastTimeBy", "LifestealPercent",
                              "Dodge", "CritChance", "PowerPercent", "ArmorBonus"}};
  return info;
}
}  // namespace
}  // namespace Rune

void RuneAsset::Read(engine::JsonReader& r) {
  r.Read("ID", ID);
  r.Read("Image", Image);
  ReadEnum(r, "_path", _path, Rune::PathInfo());
  r.Read("Description", Description);
  r.ForEach("ColorRequirements", [&](engine::JsonReader& e) {
    ArtifactAsset::ColorRequirement c;
    ReadEnum(e, "Color", c.Color, ComboTypeInfo());
    e.Read("Count", c.Count);
    // Entries are appended, so reading into a rune that already holds data would add to its
    // requirements and effects, not replace them.
    ColorRequirements.push_back(c);
  });
  r.ForEach("_effects", [&](engine::JsonReader& e) {
    StatBonusEntry s;
    ReadEnum(e, "Stat", s.Stat, Rune::StatInfo());
    ReadEnum(e, "Type", s.Type, Rune::EffectInfo());
    // Value is kept as text but may be authored as a number. A number is read as a float and
    // converted; anything else is read as a string.
    if (e.Has("Value") && e.Child("Value").raw().is_number()) {
      float f = 0;
      if (e.Read("Value", f)) s.Value = engine::ToString(f);
    } else {
      e.Read("Value", s.Value);
    }
    e.Read("Description", s.Description);
    _effects.push_back(std::move(s));
  });
  Activated = false;
  EnsureId(ID);
}

bool RuneAsset::HasColor(ComboType color) const {
  return std::any_of(ColorRequirements.begin(), ColorRequirements.end(),
                     [&](const auto& c) { return c.Color == color; });
}

namespace {
std::vector<std::shared_ptr<RuneAsset>>& Catalogue() {
  static std::vector<std::shared_ptr<RuneAsset>> runes;
  return runes;
}
}  // namespace

std::vector<std::shared_ptr<RuneAsset>>& RuneAsset::All() {
  auto& runes = Catalogue();
  // A load that finds nothing leaves the list empty, so the next call tries again.
  if (runes.empty()) runes = engine::Resources::LoadAll<RuneAsset>("Runes");
  return runes;
}

std::shared_ptr<RuneAsset> RuneAsset::Get(const std::string& id) {
  for (auto& r : All())
    if (r->ID == id) return r;
  return nullptr;
}

void RuneAsset::ClearAll() {
  // Emptied in place: All() hands out this same list object.
  Catalogue().clear();
}

void RegisterRuneAssetTypes() {
  engine::AssetTypes::Register("RuneAsset", [] { return std::make_unique<RuneAsset>(); });
}
