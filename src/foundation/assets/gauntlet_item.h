#pragma once
// The run's consumables (potions, vials, flasks, scrolls, familiars, rations): each kind is an
// authored data asset under "Gauntlet/Items" that names one effect kind and its numbers. A run owns
// copies (Clone), one object per copy; a use in battle spends one of the copy's charges, which
// refill after every battle, and the copy itself stays owned. Use (campaign/items/gauntlet_item_use.cpp)
// turns the effect kind into battle commands on its target.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"

class ICharacter;

// clang-format off
class GauntletItem : public engine::Asset {
 public:
  static constexpr const char* TYPE = "GauntletItem";
  static constexpr const char* FOLDER = "Gauntlet/Items";

  // Which consumable a copy is; the saves store this number.
  enum class ConsumableTypeID : int {
    AegisPotion, BulwarkPotion, CleansingElixer, ElixerOfLife, FlaskOfAnihilation, FlaskOfDestruction, NoxiousVial,
    PotionOfClarity, PotionOfDream, PotionOfEnergy, PotionOfMomentum, PotionOfRebirth, ScorchingVial,
    ShieldingPotion, ShrapnelVial, SpikedElixer, VialOfTheNemesis, ViciousVial, PotionOfSwiftness, PulseGrenade,
    ScrollOfPower, ScrollOfResilience, ScrollOfImmunity, AstralFamiliar, FoulFamiliar, ArcaneFamiliar,
    EnchantedFamiliar, WardenRation, HealingBalm, LethalFlask, SteelCage, PoisonVial, DragonbreathPotion,
    WarriorsFlask, VodooPotion, PacifyingPotion, CleansingVial, PotionOfRecall, PotionOfPurging, PotionOfLucidity,
    SparklyPotion, FrostyPotion
  };
  // clang-format on
  // The effect kind Use applies.
  // clang-format off
  enum class TypeID : int {
    HealthPotion, Resurrect, Armor, Cleanse, Ration, HOT, CleanseAll, CleanseLoc, Power, ResurrectImmune,
    ResurrectImmuneAll, Haste, HasteFrenzy, PowerAll, Damage, Wound, AP, Burn, Poison, Bleed, Backlash, CardDraw,
    Combo, ComboAP, CardDrawAP, Immune, BleedDamage, DOT, DOTDamage, CopyEnemyMinion, HealHOT, Summon,
    CleanseRootStun, CardDrawDeckToHand, DispelAllStacks, CleanseAllStacks, Ward, Shield, ShieldSplash, Hex,
    Resilience, Weak, CardDrawDiscardToHand, DiscardCards, DiscardAndDrawCards, CleanseAllStacksAllAllies,
    DispelAllStacksAllEnemies, Toughness, Shock, CleanseCC, Spirit, Might, Fury, Slow, Vulnerable, DamageAll,
    ReturnMinionToHandRefund
  };
  // clang-format on
  // The kind of an item whose content names no known kind: using it does nothing.
  static constexpr TypeID UnknownType = static_cast<TypeID>(-1);
  static const EnumInfo& ConsumableTypeInfo();
  static const EnumInfo& TypeInfo();

  std::string _nameKey, _descriptionKey;
  ConsumableTypeID ConsumableType = ConsumableTypeID::AegisPotion;
  TypeID Type = TypeID::HealthPotion;
  // Hero: dropped on the party's side; Monster: on the enemy's.
  HeroType TargetType = HeroType::Hero;
  Artifact::Rarity Rarity = Artifact::Rarity::Common;
  int Amount = 0;
  float DurationSeconds = 0;
  int Cost = 0;
  std::string SkinID;
  std::string Description;
  ::ComboType ComboType = ::ComboType::None;
  bool HeroesOnly = false, MinionsOnly = false;
  AssetRef<CardAsset> MinionCardAsset;
  // Uses per battle.
  int Charges = 1;
  StatusType StatusTip1{}, StatusTip2{};
  TooltipIcon Tooltip1{}, Tooltip2{};

  void Read(engine::JsonReader& r) override;

  std::string Localized_Name() const;
  std::string Localized_Desctripion() const;
  // The item's picture (the art map's entry for its name), or empty.
  std::string Image() const;
  std::string ConsumableTypeName() const { return EnumName(ConsumableType, ConsumableTypeInfo()); }
  // A copy of its own, keeping the asset's name.
  std::shared_ptr<GauntletItem> Clone() const;
  // Applies the effect kind to the target (a battle hero, a minion or an empty board slot's
  // occupant stand-in) and raises EventGauntletItemUsed; the item is not used up.
  // Whether the kind acts on that target: a hero kind on a hero (a revival on a fallen one), a
  // minion kind on a minion, and a kind with no effect in battle on nothing. An item dropped where
  // it cannot act is not used, so its charge is not wasted.
  bool ActsOn(ICharacter* target) const;
  void Use(ICharacter* target);

  // Every item asset under "Gauntlet/Items", in path order (the shared, authored objects).
  static std::vector<std::shared_ptr<GauntletItem>> ListAll();
  // The first authored item of the kind, or none.
  static std::shared_ptr<GauntletItem> Template(int consumableType);
};

void RegisterGauntletItemAssetType();
