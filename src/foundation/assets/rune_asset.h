#pragma once
// Runes: an authored catalogue shown by the team builder and the item details. They change no rule.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "foundation/assets/artifact_asset.h"

namespace Rune {
enum class Path : int { Might = 0, Wrath = 1, Cunning = 2, Mastery = 3, Wisdom = 4 };
enum class Effect : int { Flat = 0, Percent = 1, Script = 2 };
// clang-format off
enum class Stat : int {
  None = 0, MaxHealth = 1, DrawSpeed = 2, AdditionalAbilitySlots = 3, Toughness = 4, HealingBonus = 5,
  ReduceDrawUtlCountBy = 6, ReduceRespawnTimeBy = 7, ReduceCastTimeBy = 8, LifestealPercent = 9, Dodge = 10,
  CritChance = 11, PowerPercent = 12, ArmorBonus = 13
};
// clang-format on
const EnumInfo& PathInfo();
}  // namespace Rune

class RuneAsset : public engine::Asset {
 public:
  struct StatBonusEntry {
    Rune::Stat Stat = Rune::Stat::None;
    Rune::Effect Type = Rune::Effect::Flat;
    std::string Value;
    std::string Description;
  };

  std::string ID;
  std::string Image;
  Rune::Path _path = Rune::Path::Might;
  std::string Description;
  std::vector<ArtifactAsset::ColorRequirement> ColorRequirements;
  std::vector<StatBonusEntry> _effects;
  bool Activated = false;

  void Read(engine::JsonReader& r) override;
  Rune::Path Path() const { return _path; }
  std::string PathName() const { return EnumName(_path, Rune::PathInfo()); }
  std::vector<StatBonusEntry> Effects() const { return _effects; }
  bool HasColor(ComboType color) const;

  // The shared catalogue: every rune under "Runes", loaded while it is empty; the same list object
  // every time (the team builder sorts it in place).
  static std::vector<std::shared_ptr<RuneAsset>>& All();
  static std::shared_ptr<RuneAsset> Get(const std::string& id);
  static void ClearAll();
};

void RegisterRuneAssetTypes();
