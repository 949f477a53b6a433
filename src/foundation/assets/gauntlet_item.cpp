/*
 * Reads consumable items from their records and finds them by kind. Read turns names into enum
 * values through the two tables here and several shared ones, and reports unknown or contradictory
 * content as problems while the item itself is kept. ListAll loads the item folder, Template
 * searches that list for a kind number such as the one a shop item stores, and Clone gives a
 * caller a separate object to change. Name, description and picture are worked out on each call,
 * so no translated text is stored in the item.
 */
#include "foundation/assets/gauntlet_item.h"

#include "engine/core/json_reader.h"
#include "foundation/assets/asset_services.h"
#include "foundation/presentation/art.h"

// The names come without numbers, unlike the currency table, so position is all that links a name
// to its value. Keep the order in step with the enum: a name inserted in the middle would shift
// those after it, and with them the kind numbers that saved shop items hold.
const EnumInfo& GauntletItem::ConsumableTypeInfo() {
  static const EnumInfo info{
      {"AegisPotion",        "BulwarkPotion",      "CleansingElixer",    "ElixerOfLife",      "FlaskOfAnihilation",
       "FlaskOfDestruction", "NoxiousVial",        "PotionOfClarity",    "PotionOfDream",     "PotionOfEnergy",
       "PotionOfMomentum",   "PotionOfRebirth",    "ScorchingVial",      "ShieldingPotion",   "ShrapnelVial",
       "SpikedElixer",       "VialOfTheNemesis",   "ViciousVial",        "PotionOfSwiftness", "PulseGrenade",
       "ScrollOfPower",      "ScrollOfResilience", "ScrollOfImmunity",   "AstralFamiliar",    "FoulFamiliar",
       "ArcaneFamiliar",     "EnchantedFamiliar",  "WardenRation",       "HealingBalm",       "LethalFlask",
       "SteelCage",          "PoisonVial",         "DragonbreathPotion", "WarriorsFlask",     "VodooPotion",
       "PacifyingPotion",    "CleansingVial",      "PotionOfRecall",     "PotionOfPurging",   "PotionOfLucidity",
       "SparklyPotion",      "FrostyPotion"}};
  return info;
}

// Position counts here as well. A name missing from this table makes Read mark the item as
// UnknownType, so a new effect kind needs its entry here too.
const EnumInfo& GauntletItem::TypeInfo() {
  static const EnumInfo info{{"HealthPotion",
                              "Resurrect",
                              "Armor",
                              "Cleanse",
                              "Ration",
                              "HOT",
                              "CleanseAll",
                              "CleanseLoc",
                              "Power",
                              "ResurrectImmune",
                              "ResurrectImmuneAll",
                              "Haste",
                              "HasteFrenzy",
                              "PowerAll",
                              "Damage",
                              "Wound",
                              "AP",
                              "Burn",
                              "Poison",
                              "Bleed",
                              "Backlash",
                              "CardDraw",
                              "Combo",
                              "ComboAP",
                              "CardDrawAP",
                              "Immune",
                              "BleedDamage",
                              "DOT",
                              "DOTDamage",
                              "CopyEnemyMinion",
                              "HealHOT",
                              "Summon",
                              "CleanseRootStun",
                              "CardDrawDeckToHand",
                              "DispelAllStacks",
                              "CleanseAllStacks",
                              "Ward",
                              "Shield",
                              "ShieldSplash",
                              "Hex",
                              "Resilience",
                              "Weak",
                              "CardDrawDiscardToHand",
                              "DiscardCards",
                              "DiscardAndDrawCards",
                              "CleanseAllStacksAllAllies",
                              "DispelAllStacksAllEnemies",
                              "Toughness",
                              "Shock",
                              "CleanseCC",
                              "Spirit",
                              "Might",
                              "Fury",
                              "Slow",
                              "Vulnerable",
                              "DamageAll",
                              "ReturnMinionToHandRefund"}};
  return info;
}

void GauntletItem::Read(engine::JsonReader& r) {
  r.Read("_nameKey", _nameKey);
  r.Read("_descriptionKey", _descriptionKey);
  ReadEnum(r, "ConsumableType", ConsumableType, ConsumableTypeInfo());
  // A kind this game does not know must not fall back to the default (a heal): the item keeps
  // no kind, its use does nothing, and the content is told which item it is.
  if (r.Has("Type") && !ReadEnum(r, "Type", Type, TypeInfo())) {
    // Reached when the key is present but its name is not in the table. A record with no Type key
    // at all skips this branch and keeps the default kind without a problem entry.
    Type = UnknownType;
    r.Problem("Type", "the item \"" + name + "\" has no effect kind this game knows; using it does nothing");
  }
  ReadEnum(r, "TargetType", TargetType, HeroTypeInfo());
  ReadEnum(r, "Rarity", Rarity, Artifact::RarityInfo());
  r.Read("Amount", Amount);
  r.Read("DurationSeconds", DurationSeconds);
  r.Read("Cost", Cost);
  r.Read("SkinID", SkinID);
  r.Read("Description", Description);
  ReadEnum(r, "ComboType", ComboType, ComboTypeInfo());
  r.Read("HeroesOnly", HeroesOnly);
  r.Read("MinionsOnly", MinionsOnly);
  ReadRef(r, "MinionCardAsset", MinionCardAsset);
  r.Read("Charges", Charges);
  // A count below zero is reported and then raised to 0, so -2 becomes 0. Code that reads Charges
  // after loading can rely on it not being negative.
  if (Charges < 0) {
    r.Problem("Charges", "a negative number of charges; the item has none");
    Charges = 0;
  }
  ReadEnum(r, "StatusTip1", StatusTip1, StatusTypeInfo());
  ReadEnum(r, "StatusTip2", StatusTip2, StatusTypeInfo());
  ReadEnum(r, "Tooltip1", Tooltip1, TooltipIconInfo());
  ReadEnum(r, "Tooltip2", Tooltip2, TooltipIconInfo());
  // Checked after both flags have been read. The contradiction is just reported; both flags stay
  // set.
  if (HeroesOnly && MinionsOnly) r.Problem("MinionsOnly", "an item for heroes only and minions only fits no target");
}

// An item without a name key shows its asset name, untranslated.
std::string GauntletItem::Localized_Name() const { return _nameKey.empty() ? name : LocalizeKey(_nameKey); }

// Falls back to the Description text of the record when there is no key, so an item can be
// authored without a translation entry.
std::string GauntletItem::Localized_Desctripion() const {
  return _descriptionKey.empty() ? Description : LocalizeKey(_descriptionKey);
}

// The picture is looked up by the asset's name, so renaming an item also changes which picture it
// gets. With no picture the result is an empty string.
std::string GauntletItem::Image() const { return Art::CardPicture(name).value_or(std::string()); }

std::shared_ptr<GauntletItem> GauntletItem::Clone() const { return std::make_shared<GauntletItem>(*this); }

// Nothing is kept here between calls: each one asks Resources for the whole folder, and so does
// each call of Template. Keep the result when several lookups are needed.
std::vector<std::shared_ptr<GauntletItem>> GauntletItem::ListAll() {
  return engine::Resources::LoadAll<GauntletItem>(FOLDER);
}

// The first item of that kind in load order wins, and a number that no item carries gives null.
// The result is the listed object itself, so clone it before changing things such as Charges.
std::shared_ptr<GauntletItem> GauntletItem::Template(int consumableType) {
  for (auto& item : ListAll())
    if (static_cast<int>(item->ConsumableType) == consumableType) return item;
  return nullptr;
}

void RegisterGauntletItemAssetType() {
  engine::AssetTypes::Register(GauntletItem::TYPE, [] { return std::make_unique<GauntletItem>(); });
}
