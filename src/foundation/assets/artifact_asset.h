/*
 * Holds an artifact's authored fields and the queries on them. Fields are public and start at the
 * defaults given here, which Read then replaces from the content. Card references load on first
 * use, so holding a record does not load its cards. Display text prefers the localization keys
 * over the plain text fields.
 */
#pragma once
// The authored record of one artifact; also the record of boons, heirlooms, injuries and shard
// rewards (told apart by their rarity and their cards).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "foundation/assets/card_asset.h"

class ArtifactAsset : public engine::Asset, public std::enable_shared_from_this<ArtifactAsset> {
 public:
  struct StatBonusEntry {
    Artifact::Stat Stat = Artifact::Stat::Power;
    Artifact::BoostType Type = Artifact::BoostType::Percent;
    // Kept as text; ToPercent01 and ToInt trim and parse it on each call.
    std::string Value{};
    std::string ToString() const;
  };
  struct ColorRequirement {
    ComboType Color = ComboType::None;
    int Count = 0;
  };

  std::string ID;
  std::string _nameKey, _descripyionKey, _flavorTextKey;
  std::string SkinID;
  Artifact::Rarity Rarity = Artifact::Rarity::Common;
  Artifact::Tier Tier = Artifact::Tier::One;
  HeroClass Class = HeroClass::None;
  ::Province Province = ::Province::None;
  ComboType School = ComboType::None;
  std::string _description;
  TooltipIcon ProcTooltip = TooltipIcon::None, ProcTooltip2 = TooltipIcon::None;
  // The numbering hides a change of type: ExtraTooltip1 is a StatusType, while ExtraTooltip2 to
  // ExtraTooltip4 are TooltipIcons and use another name table.
  StatusType ExtraTooltip1 = StatusType::None, ExtraStatusTooltip2 = StatusType::None,
             ExtraStatusTooltip3 = StatusType::None, ExtraStatusTooltip4 = StatusType::None;
  TooltipIcon ExtraTooltip2 = TooltipIcon::None, ExtraTooltip3 = TooltipIcon::None, ExtraTooltip4 = TooltipIcon::None;
  std::vector<StatBonusEntry> PassiveBonuses;
  AssetRef<CardAsset> ActiveCard;
  AssetRef<CardAsset> SecondaryActiveCard;
  AssetRef<CardAsset> InjuryCard;
  std::vector<ColorRequirement> ColorRequirements;
  std::string FlavorText;

  void Read(engine::JsonReader& r) override;

  std::string Localized_Name() const;
  std::string Localized_Description() const;
  std::string Localized_FlavorText() const;
  // The art of the artifact's skin (a sprite path).
  std::string Image() const;
  // The copy has the same ID. A card object held by a reference is shared with the original, not
  // copied.
  std::shared_ptr<ArtifactAsset> Clone() const;
  // Replaces the plain text only; while _descripyionKey is set, Localized_Description still
  // answers from the key.
  void SetDescription(const std::string& text) { _description = text; }
  std::string GetDescription(bool includeDescription, bool includeStats) const;
  float ToPercent01(int passiveIndex) const;
  static float ToPercent01(const StatBonusEntry& entry);
  int ToInt(int passiveIndex) const;
  static int ToInt(const StatBonusEntry& entry);
  bool HasStat(Artifact::Stat stat) const;
  bool HasColor(ComboType color) const;
  // Orders artifacts by tier; 0 when either is missing.
  static int Compare(const ArtifactAsset* x, const ArtifactAsset* y);
  int CompareTo(const ArtifactAsset& other) const;
  std::string ToString() const;
};

void RegisterArtifactAssetTypes();
