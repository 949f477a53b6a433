/*
 * Fills an artifact record from JSON and answers questions about it: display text, art, bonus
 * numbers and tier order. Read sets the public fields, and the other methods work from them at
 * each call without storing a result. Text goes through LocalizeKey and art through AssetServices,
 * so both depend on what is set up when they are asked. A bonus value stays text until ToPercent01
 * or ToInt parses it, so a malformed number is logged then and not while reading.
 */
#include "foundation/assets/artifact_asset.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/json_reader.h"
#include "engine/core/strings.h"
#include "foundation/assets/asset_log.h"
#include "foundation/assets/asset_services.h"

// Expects a freshly made asset: bonuses and color requirements are appended, so a second Read on
// the same object would list them twice. The strings are the names looked up in the record, so
// _descripyionKey must keep the spelling the content uses.
void ArtifactAsset::Read(engine::JsonReader& r) {
  r.Read("ID", ID);
  r.Read("_nameKey", _nameKey);
  r.Read("_descripyionKey", _descripyionKey);
  r.Read("_flavorTextKey", _flavorTextKey);
  r.Read("SkinID", SkinID);
  ReadEnum(r, "Rarity", Rarity, Artifact::RarityInfo());
  ReadEnum(r, "Tier", Tier, Artifact::TierInfo());
  ReadEnum(r, "Class", Class, HeroClassInfo());
  ReadEnum(r, "Province", Province, ProvinceInfo());
  ReadEnum(r, "School", School, ComboTypeInfo());
  r.Read("_description", _description);
  ReadEnum(r, "ProcTooltip", ProcTooltip, TooltipIconInfo());
  ReadEnum(r, "ProcTooltip2", ProcTooltip2, TooltipIconInfo());
  ReadEnum(r, "ExtraTooltip1", ExtraTooltip1, StatusTypeInfo());
  ReadEnum(r, "ExtraStatusTooltip2", ExtraStatusTooltip2, StatusTypeInfo());
  ReadEnum(r, "ExtraStatusTooltip3", ExtraStatusTooltip3, StatusTypeInfo());
  ReadEnum(r, "ExtraStatusTooltip4", ExtraStatusTooltip4, StatusTypeInfo());
  ReadEnum(r, "ExtraTooltip2", ExtraTooltip2, TooltipIconInfo());
  ReadEnum(r, "ExtraTooltip3", ExtraTooltip3, TooltipIconInfo());
  ReadEnum(r, "ExtraTooltip4", ExtraTooltip4, TooltipIconInfo());
  r.ForEach("PassiveBonuses", [&](engine::JsonReader& e) {
    StatBonusEntry entry;
    ReadEnum(e, "Stat", entry.Stat, Artifact::StatInfo());
    ReadEnum(e, "Type", entry.Type, Artifact::BoostTypeInfo());
    // A value is text in the content; a plain number is accepted as its text.
    if (e.Has("Value") && e.Child("Value").raw().is_number()) {
      // The number passes through a float before it becomes text, so an integer above 16777216 can
      // lose its last digits.
      float f = 0;
      if (e.Read("Value", f)) entry.Value = engine::ToString(f);
    } else {
      e.Read("Value", entry.Value);
    }
    PassiveBonuses.push_back(entry);
  });
  ReadRef(r, "ActiveCard", ActiveCard);
  ReadRef(r, "SecondaryActiveCard", SecondaryActiveCard);
  ReadRef(r, "InjuryCard", InjuryCard);
  r.ForEach("ColorRequirements", [&](engine::JsonReader& e) {
    ColorRequirement c;
    ReadEnum(e, "Color", c.Color, ComboTypeInfo());
    e.Read("Count", c.Count);
    ColorRequirements.push_back(c);
  });
  r.Read("FlavorText", FlavorText);
  // Comes after ID is read, so that only a record without one gets a generated id. That id is
  // random and will not be the same in the next run.
  EnsureId(ID);
}

// Only an empty key selects the plain text. Once a key is set, the answer is whatever LocalizeKey
// returns for it.
std::string ArtifactAsset::Localized_Name() const { return _nameKey.empty() ? name : LocalizeKey(_nameKey); }

std::string ArtifactAsset::Localized_Description() const {
  return _descripyionKey.empty() ? _description : LocalizeKey(_descripyionKey);
}

std::string ArtifactAsset::Localized_FlavorText() const {
  return _flavorTextKey.empty() ? FlavorText : LocalizeKey(_flavorTextKey);
}

// Gives an empty path when no skin service is set or when it has no skin for this SkinID and asset
// name.
std::string ArtifactAsset::Image() const {
  auto& s = AssetServices::Get();
  std::shared_ptr<CardSkinAsset> skin;
  if (s.CardSkin) skin = s.CardSkin(SkinID, name);
  return skin ? skin->Image : "";
}

std::shared_ptr<ArtifactAsset> ArtifactAsset::Clone() const { return std::make_shared<ArtifactAsset>(*this); }

// Joins the bonuses one per line with no newline after the last: Power/Percent/"10" and
// Arcana_AddAmount/Flat/"2" give "Power +10%" and "Arcana AddAmount +2". The description brings
// its own newline, which stays at the end when stats are left out.
std::string ArtifactAsset::GetDescription(bool includeDescription, bool includeStats) const {
  std::string text;
  if (includeDescription) text += Localized_Description() + "\n";
  if (includeStats) {
    for (std::size_t i = 0; i < PassiveBonuses.size(); ++i) {
      const auto& e = PassiveBonuses[i];
      text += engine::Replace(EnumName(e.Stat, Artifact::StatInfo()), "_", " ") + " +";
      if (e.Type == Artifact::BoostType::Percent) text += e.Value + "%";
      else if (e.Type == Artifact::BoostType::Flat) text += e.Value;
      if (i + 1 < PassiveBonuses.size()) text += "\n";
    }
  }
  return text;
}

// Scales and then clamps: "25" gives 0.25, "150" gives 1 and "-250" gives -1. The entry's Type is
// not looked at.
float ArtifactAsset::ToPercent01(const StatBonusEntry& entry) {
  float f = 0;
  if (!engine::TryParseFloat(engine::Trim(entry.Value), f)) {
    AssetLog::Error("ToPercent01: \"" + entry.Value + "\" is not a number");
    return 0;
  }
  return std::clamp(f / 100.0f, -1.0f, 1.0f);
}

int ArtifactAsset::ToInt(const StatBonusEntry& entry) {
  int v = 0;
  if (!engine::TryParseInt(engine::Trim(entry.Value), v)) {
    AssetLog::Error("ToInt: \"" + entry.Value + "\" is not an integer");
    return 0;
  }
  return v;
}

float ArtifactAsset::ToPercent01(int passiveIndex) const {
  if (passiveIndex < 0 || passiveIndex >= static_cast<int>(PassiveBonuses.size())) {
    AssetLog::Error(engine::Format("ToPercent01: {0} has no passive bonus {1}", name, passiveIndex));
    return 0;
  }
  return ToPercent01(PassiveBonuses[passiveIndex]);
}

int ArtifactAsset::ToInt(int passiveIndex) const {
  if (passiveIndex < 0 || passiveIndex >= static_cast<int>(PassiveBonuses.size())) {
    AssetLog::Error(engine::Format("ToInt: {0} has no passive bonus {1}", name, passiveIndex));
    return 0;
  }
  return ToInt(PassiveBonuses[passiveIndex]);
}

bool ArtifactAsset::HasStat(Artifact::Stat stat) const {
  return std::any_of(PassiveBonuses.begin(), PassiveBonuses.end(), [&](const auto& e) { return e.Stat == stat; });
}

// Count plays no part: a requirement of this color matches even with a count of 0.
bool ArtifactAsset::HasColor(ComboType color) const {
  return std::any_of(ColorRequirements.begin(), ColorRequirements.end(),
                     [&](const auto& c) { return c.Color == color; });
}

int ArtifactAsset::Compare(const ArtifactAsset* x, const ArtifactAsset* y) {
  if (!x || !y) return 0;
  return x->CompareTo(*y);
}

// Looks at the tier alone, so two different artifacts of one tier compare as 0; do not use it as a
// test for equality.
int ArtifactAsset::CompareTo(const ArtifactAsset& other) const {
  int a = static_cast<int>(Tier), b = static_cast<int>(other.Tier);
  return a < b ? -1 : (a > b ? 1 : 0);
}

std::string ArtifactAsset::ToString() const {
  std::string s = EnumName(Rarity, Artifact::RarityInfo()) + " " + name + " ";
  if (!_description.empty()) s += " " + _description;
  return s;
}

// Keeps underscores and adds no plus sign, unlike GetDescription: "Power 10%" for Percent, "Power
// 10" for Flat.
std::string ArtifactAsset::StatBonusEntry::ToString() const {
  const std::string stat = EnumName(Stat, Artifact::StatInfo());
  switch (Type) {
    case Artifact::BoostType::Percent: return engine::Format("{0} {1}%", stat, Value);
    case Artifact::BoostType::Flat: return engine::Format("{0} {1}", stat, Value);
    default: return engine::Format("{0} - {1} - {2}", stat, EnumName(Type, Artifact::BoostTypeInfo()), Value);
  }
}

void RegisterArtifactAssetTypes() {
  engine::AssetTypes::Register("ArtifactAsset", [] { return std::make_unique<ArtifactAsset>(); });
}
