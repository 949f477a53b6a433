/*
 * Loads card, card skin and spell effect records from JSON and answers questions about a card: its
 * display text, its range, the board slots it may target, and its upgraded and base versions. The
 * first functions supply the name tables that CardAsset::Read uses to turn authored enum text into
 * values. The targeting questions are bit tests on the single integer TargetBoardSlots. Other
 * cards, skins and artifacts are reached through callbacks in AssetServices; while a card or skin
 * callback is unset, its lookup comes back null instead of failing. The registration function at
 * the end ties each asset type to its name.
 */
#include "foundation/assets/card_asset.h"

#include "engine/core/json_reader.h"
#include "engine/core/strings.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_log.h"
#include "foundation/assets/asset_services.h"
#include "foundation/events/records_cards.h"

// ---- enumeration names ----

const EnumInfo& ComboTypeInfo() {
  // The table is built on the first call and lives until the program ends, so callers may keep the
  // returned reference.
  static const EnumInfo info{
      {"None", "Elemental", "Arcana", "Nature", "Void", "Shock", "Light", "Wound", "Arcane", "Combo"}};
  return info;
}
const EnumInfo& AffectedTargetsInfo() {
  // The names stand in the order of the enumerators: AOE is second for value 1, All is eighth for
  // value 7. A new enumerator needs its name at the same position here, or text and value drift
  // apart.
  static const EnumInfo info{{"Single", "AOE", "InALine", "Adjacent", "AllOfType", "InARow", "Location", "All"}};
  return info;
}
const EnumInfo& TargetingOptionsInfo() {
  static const EnumInfo info{{"NoTarget", "AllyHero", "AllySummon", "AllyHeroAndAllySummon", "EnemyHero", "EnemySummon",
                              "EnemyHeroAndEnemySummon", "Teleport", "AllAllyHeroes", "AllEnemyHeroes", "AllHeroes",
                              "AllSummons", "AllEnemyHeroesAndEnemySummons", "AllAllyHeroesAndAllySummons", "Board"}};
  return info;
}
const EnumInfo& RangeTypeInfo() {
  static const EnumInfo info{{"Self", "Melee", "Ranged", "MeleeAOE", "RangedAOE", "RangedAlly", "Minion",
                              "AllAllyHeroes", "AllEnemyHeroes", "RangedAllyHeroes", "Adjacent", "AllEnemies",
                              "RangedAllyMinion"}};
  return info;
}
const EnumInfo& PierceTypeInfo() {
  static const EnumInfo info{{"None", "PierceArmor", "PierceShield", "PierceWard"}};
  return info;
}
const EnumInfo& CastTurnInfo() {
  static const EnumInfo info{{"Instant", "Delay", "Medium", "Long", "Channel"}};
  return info;
}
const EnumInfo& CardTypeInfo() {
  static const EnumInfo info{{"Normal", "Expend", "Recycle"}};
  return info;
}
const EnumInfo& BoardTargetingInfo() {
  // Board slots are powers of two, so a name's position does not give its value and a second list
  // is needed. EnemySummonLeft, for instance, is the seventh name and takes the seventh number,
  // 64. Both lists must keep the same length and order.
  static const EnumInfo info{
      {"HeroSelf", "AllyHeroLeft", "AllyHeroRight", "AllySummonLeft", "AllySummonFront", "AllySummonRight",
       "EnemySummonLeft", "EnemySummonFront", "EnemySummonRight", "EnemyHeroLeft", "EnemyHeroFront", "EnemyHeroRight",
       "AllEnemyHeros", "AllAllyHeros", "AllEnemySummons", "AllAllySummons"},
      {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768}};
  return info;
}

// ---- skin and spell effect ----

void CardSkinAsset::Read(engine::JsonReader& r) {
  r.Read("ID", ID);
  r.Read("Image", Image);
  r.Read("PrefireTime", PrefireTime);
  r.Read("PrefireTemplate", PrefireTemplate);
  r.Read("_optionalCardBody", _optionalCardBody);
  r.Read("Description", Description);
  // Comes after the reads so that it works on the ID taken from the data.
  EnsureId(ID);
}

void SpellEffectAsset::Read(engine::JsonReader& r) {
  r.Read("ID", ID);
  r.Read("Script", Script);
  r.Read("FiringTemplate", FiringTemplate);
  r.Read("TravelingTemplate", TravelingTemplate);
  r.Read("ImpactTemplate", ImpactTemplate);
  r.Read("LingeringTemplate", LingeringTemplate);
  r.Read("OtherTemplates", OtherTemplates);
  r.Read("TravelAimAtTargets", TravelAimAtTargets);
  r.Read("TravelToAllTargets", TravelToAllTargets);
  r.Read("ImpactAllTargets", ImpactAllTargets);
  r.Read("ImpactAllTargetsOnCombo", ImpactAllTargetsOnCombo);
  r.Read("ImpactSplashTargetsOnCombo", ImpactSplashTargetsOnCombo);
  r.Read("LingeringStickToTarget", LingeringStickToTarget);
  r.Read("LingeringStickToSelf", LingeringStickToSelf);
  r.Read("FiringEvent", FiringEvent);
  r.Read("TravelingEvent", TravelingEvent);
  r.Read("ImpactEvent", ImpactEvent);
  r.Read("LingeringEvent", LingeringEvent);
  // This is one string, while OtherTemplates and Objects are lists.
  r.Read("OtherEvents", OtherEvents);
  r.Read("Objects", Objects);
  EnsureId(ID);
}

// ---- card ----

void CardAsset::Read(engine::JsonReader& r) {
  r.Read("ID", ID);
  r.Read("_nameKey", _nameKey);
  // The key must stay spelled exactly as in the card data. If the two differ, the field stays
  // empty and Localized_Description falls back to the plain Description.
  r.Read("_descripyionKey", _descripyionKey);
  ReadEnum(r, "heroClass", heroClass, HeroClassInfo());
  r.Read("OwnerHeroOnly", OwnerHeroOnly);
  r.Read("Description", Description);
  r.Read("UseSecondTextBox", UseSecondTextBox);
  r.Read("APCost", APCost);
  r.Read("CastingTime", CastingTime);
  r.Read("Channeled", Channeled);
  r.Read("UltimateCost", UltimateCost);
  ReadRef(r, "ArtifactCard", ArtifactCard);
  ReadRef(r, "SecondaryCard", SecondaryCard);
  r.Read("IsArtifact", IsArtifact);
  r.Read("IsEnemy", IsEnemy);
  r.Read("IsMinion", IsMinion);
  r.Read("IsNeutral", IsNeutral);
  // The card's own school, which ToArtifact hands on as School. comboEffect, read further down
  // with the same name table, is a separate field and the one CanCombo tests.
  ReadEnum(r, "comboType", comboType, ComboTypeInfo());
  ReadEnum(r, "CastTurn", CastTurn, CastTurnInfo());
  ReadEnum(r, "Type", Type, CardTypeInfo());
  r.Read("Retain", Retain);
  r.Read("Overload", Overload);
  r.Read("Bolster", Bolster);
  r.Read("Focus", Focus);
  r.Read("Catalyst", Catalyst);
  r.Read("Fury", Fury);
  r.Read("Enchant", Enchant);
  r.Read("Mark", Mark);
  r.Read("Breaker", Breaker);
  r.Read("Brittle", Brittle);
  r.Read("Unplayable", Unplayable);
  r.Read("Echo", Echo);
  r.Read("Echoed", Echoed);
  r.Read("Crafted", Crafted);
  r.Read("Resolve", Resolve);
  r.Read("Arrow", Arrow);
  r.Read("Combo", Combo);
  r.Read("FreeIfLastCard", FreeIfLastCard);
  r.Read("Fixate", Fixate);
  r.Read("ReduceCostPerChi", ReduceCostPerChi);
  r.Read("ReduceAPPerElementalCardInHand", ReduceAPPerElementalCardInHand);
  r.Read("PlayableIfLastCard", PlayableIfLastCard);
  r.Read("TriggerOnDiscard", TriggerOnDiscard);
  r.Read("ReduceAPPerDiscardsThisTurn", ReduceAPPerDiscardsThisTurn);
  r.Read("Cursed", Cursed);
  r.Read("Bullet", Bullet);
  r.Read("ReduceAPIfCombo", ReduceAPIfCombo);
  r.Read("AmmoCost", AmmoCost);
  r.Read("DefaultSkinID", DefaultSkinID);
  // Several slots are combined into one integer: the three enemy summon lanes together are 64 +
  // 128 + 256 = 448. The Targets... methods take this sum apart again with masks.
  ReadFlags(r, "TargetBoardSlots", TargetBoardSlots, BoardTargetingInfo());
  ReadEnum(r, "rangeType", rangeType, RangeTypeInfo());
  r.Read("Lob", Lob);
  ReadEnum(r, "EquipmentRarity", EquipmentRarity, Artifact::RarityInfo());
  ReadEnum(r, "TooltipExtra1", TooltipExtra1, TooltipIconInfo());
  ReadEnum(r, "TooltipExtra2", TooltipExtra2, TooltipIconInfo());
  r.Read("MaxHealth", MaxHealth);
  r.Read("Attack", Attack);
  ReadEnum(r, "MinionTargets", MinionTargets, AffectedTargetsInfo());
  ReadEnum(r, "MinionPierceType", MinionPierceType, PierceTypeInfo());
  r.Read("Block", Block);
  r.Read("Promote", Promote);
  r.Read("CanNotAttack", CanNotAttack);
  r.Read("DoubleMinionDamage", DoubleMinionDamage);
  r.Read("Trap", Trap);
  r.Read("Battlecry", Battlecry);
  r.Read("Deathrattle", Deathrattle);
  r.Read("PulseAbilityEffects", PulseAbilityEffects);
  r.Read("EffectTargetsMinionSelf", EffectTargetsMinionSelf);
  r.Read("EffectTargetsEnemyHero", EffectTargetsEnemyHero);
  r.Read("EffectTargetsAllyHero", EffectTargetsAllyHero);
  r.Read("EffectTargetsCaster", EffectTargetsCaster);
  r.Read("TotalHits", TotalHits);
  r.Read("HitGapDelay", HitGapDelay);

  // The first of three ability slots. Targets and cardPierceType exist only here; the second and
  // third slots have their own script, amounts, status, self-cast flag, affected targets and
  // bonus, but no targeting option or pierce type.
  r.Read("AbilityScriptName", AbilityScriptName);
  r.Read("specialAbilityAmount", specialAbilityAmount);
  r.Read("specialAbilityAmount2", specialAbilityAmount2);
  r.Read("specialAbilityAmount3", specialAbilityAmount3);
  ReadEnum(r, "statusType", statusType, StatusTypeInfo());
  ReadEnum(r, "Targets", Targets, TargetingOptionsInfo());
  ReadEnum(r, "cardPierceType", cardPierceType, PierceTypeInfo());
  r.Read("selfCast", selfCast);
  ReadEnum(r, "affectedTargets", affectedTargets, AffectedTargetsInfo());
  r.Read("Bonus", Bonus);

  r.Read("AbilityScriptName_Second", AbilityScriptName_Second);
  r.Read("specialAbilityAmount_Second", specialAbilityAmount_Second);
  r.Read("specialAbilityAmount2_Second", specialAbilityAmount2_Second);
  r.Read("specialAbilityAmount3_Second", specialAbilityAmount3_Second);
  ReadEnum(r, "statusType_Second", statusType_Second, StatusTypeInfo());
  r.Read("selfCast_Second", selfCast_Second);
  ReadEnum(r, "affectedTargets_Second", affectedTargets_Second, AffectedTargetsInfo());
  r.Read("Bonus_Second", Bonus_Second);

  // These three fields belong to the third slot and are conditions on it, not part of what its
  // script does.
  ReadEnum(r, "comboEffect", comboEffect, ComboTypeInfo());
  r.Read("ExistingStatusEffect", ExistingStatusEffect);
  r.Read("CheckSelfForRequirements", CheckSelfForRequirements);
  r.Read("AbilityScriptName_Third", AbilityScriptName_Third);
  r.Read("specialAbilityAmount_Third", specialAbilityAmount_Third);
  r.Read("specialAbilityAmount2_Third", specialAbilityAmount2_Third);
  r.Read("specialAbilityAmount3_Third", specialAbilityAmount3_Third);
  ReadEnum(r, "statusType_Third", statusType_Third, StatusTypeInfo());
  r.Read("selfCast_Third", selfCast_Third);
  ReadEnum(r, "affectedTargets_Third", affectedTargets_Third, AffectedTargetsInfo());
  r.Read("Bonus_Third", Bonus_Third);

  EnsureId(ID);
}

std::string CardAsset::ToString() const {
  // Uses the asset name, not the localised one, so the text does not change with the language.
  return engine::Format("{0} {1}", EnumName(EquipmentRarity, Artifact::RarityInfo()), name);
}

// A card without a name key shows its asset name, so the localisation table is not asked for an
// empty key.
std::string CardAsset::Localized_Name() const { return _nameKey.empty() ? name : LocalizeKey(_nameKey); }

std::string CardAsset::Localized_Description() const {
  return _descripyionKey.empty() ? Description : LocalizeKey(_descripyionKey);
}

// Null means that no skin service is set or that the service returned none. Callers have to check
// for it, as ToArtifact does before it reads the skin's ID.
std::shared_ptr<CardSkinAsset> CardAsset::Skin() const {
  auto& s = AssetServices::Get();
  return s.CardSkin ? s.CardSkin(DefaultSkinID, name) : nullptr;
}

// The three range questions never overlap, but they do not cover every range: Self, Minion and
// Adjacent answer false to IsRanged, IsRangedAlly and IsMelee alike. A new RangeType also answers
// false to all three until it is added to one of them.
bool CardAsset::IsRanged() const {
  return rangeType == RangeType::Ranged || rangeType == RangeType::RangedAOE ||
         rangeType == RangeType::AllEnemyHeroes || rangeType == RangeType::AllEnemies;
}

bool CardAsset::IsRangedAlly() const {
  return rangeType == RangeType::RangedAlly || rangeType == RangeType::AllAllyHeroes ||
         rangeType == RangeType::RangedAllyHeroes || rangeType == RangeType::RangedAllyMinion;
}

bool CardAsset::IsMelee() const { return rangeType == RangeType::Melee || rangeType == RangeType::MeleeAOE; }

// The script name is compared exactly, case included, and one match in any of the three slots is
// enough. Renaming that script means changing this text too.
bool CardAsset::IsCC() const {
  return AbilityScriptName == "InterruptCast" || AbilityScriptName_Second == "InterruptCast" ||
         AbilityScriptName_Third == "InterruptCast";
}

namespace {
// True when at least one bit is common to both. With slots 576 (64 + 512) and mask 7680 the result
// is 512, so true; with mask 7 it is 0, so false. A card with no slots set shares nothing with any
// mask.
bool Shares(int slots, int mask) { return (slots & mask) != 0; }
}  // namespace

// 41023 is 63 + 8192 + 32768: the six single ally slots from HeroSelf to AllySummonRight, plus the
// flags for all ally heroes and all ally summons. A new slot in BoardTargeting has to be added to
// the masks by hand.
bool CardAsset::TargetsMyBoard() const { return Shares(TargetBoardSlots, 41023); }
// 24512 is 4032 + 4096 + 16384: the six single enemy slots (64 to 2048) plus the flags for all
// enemy heroes and all enemy summons. It has no bit in common with the ally mask 41023.
bool CardAsset::TargetsEnemyBoard() const { return Shares(TargetBoardSlots, 24512); }
bool CardAsset::TargetsOnlyEnemyMinons() const { return !Shares(TargetBoardSlots, 15935); }
// 16832 is 64 + 128 + 256 + 16384, the three enemy summon lanes and the flag for all of them. A
// card that can also hit heroes still answers true.
bool CardAsset::TargetsEnemyMinons() const { return Shares(TargetBoardSlots, 16832); }
// 7680 is 512 + 1024 + 2048 + 4096, the three enemy hero lanes and the flag for all enemy heroes.
bool CardAsset::TargetsEnemyHeroes() const { return Shares(TargetBoardSlots, 7680); }
// 7 is 1 + 2 + 4, the single ally hero slots. The flag for all ally heroes, 8192, is not included
// and has its own question below.
bool CardAsset::TargetsMyBoardHeros() const { return Shares(TargetBoardSlots, 7); }
// 8193 is 1 + 8192: the caster is reached either directly through HeroSelf or as one of all ally
// heroes.
bool CardAsset::TargetsMyBoardSelfHero() const { return Shares(TargetBoardSlots, 8193); }
bool CardAsset::TargetsOnlyMyMinons() const { return Shares(TargetBoardSlots, 32824); }
bool CardAsset::TargetsMyBoardAllHeros() const { return Shares(TargetBoardSlots, 8192); }
bool CardAsset::TaragetsEnemyBoardAllHeros() const { return Shares(TargetBoardSlots, 4096); }
bool CardAsset::TargetsMyBoardAllSummons() const { return Shares(TargetBoardSlots, 32768); }
bool CardAsset::TargetsEnemyBoardAllSummons() const { return Shares(TargetBoardSlots, 16384); }

bool CardAsset::CanCombo(ICharacter* target) const {
  // The null check comes before the callback, so the battle side is never asked about a missing
  // target.
  if (comboEffect != ComboType::Combo || target == nullptr) return false;
  try {
    // An unset callback counts as no combo. A std::exception thrown by the battle side is logged
    // and also becomes false, so a failing tracker does not break the caller.
    return ComboActiveOn && ComboActiveOn(target);
  } catch (const std::exception& e) {
    AssetLog::Error(std::string("CanCombo: ") + e.what());
    return false;
  }
}

// The copy keeps the ID, so Equals treats it and the original as the same card. It starts with
// shared ownership of its own and can be changed without touching this card's own fields.
std::shared_ptr<CardAsset> CardAsset::Clone() const { return std::make_shared<CardAsset>(*this); }

// The counterpart of UpgradedName: "Strike" becomes "Strike+" there and "Strike" again here. A
// name without a plus comes back unchanged.
std::string CardAsset::BaseName(const std::string& n) { return engine::Replace(n, "+", ""); }

namespace {
// Sender: the card being upgraded; record: (that card, the upgraded copy).
void RaiseCardUpgraded(CardAsset* original, CardAsset* upgrade) {
  // The record lives on the stack, so a listener must not keep a pointer to it after Trigger
  // returns.
  EventCardUpgraded record(original, upgrade);
  EventCardUpgraded::Trigger(original, &record);
}

// Gives null both for a miss and for an unset lookup, so callers need only one check.
std::shared_ptr<CardAsset> FindByName(const std::string& n, bool returnDefault) {
  auto& s = AssetServices::Get();
  return s.CardFromName ? s.CardFromName(n, returnDefault) : nullptr;
}
// Asked before a lookup that may well miss (an upgrade or downgrade the content need not ship), so
// the catalogue does not log a miss that is no fault. Without the question set up, the lookup
// itself decides.
bool NameExists(const std::string& n) {
  auto& s = AssetServices::Get();
  return !s.CardNameExists || s.CardNameExists(n);
}
}  // namespace

// The catalogue's fallback would hand out its default card for a card that has no upgrade, and the
// caller would take that stand-in for the upgrade (and announce it). Upgrades are therefore looked
// up without the fallback: no upgrade is an error and null (or the empty id), never the default card.
std::shared_ptr<CardAsset> CardAsset::Upgrade() {
  // An upgraded card is answered with itself: no lookup, no change of class and no event. Callers
  // therefore cannot assume that the result is a fresh copy.
  if (IsUpgradedName(name)) {
    auto self = weak_from_this().lock();
    if (self) return self;
    return Clone();  // a card not held by a shared pointer can only be answered with a copy
  }
  auto found = FindByName(UpgradedName(name), false);
  if (!found) {
    AssetLog::Error("No upgrade card found for " + name);
    return nullptr;
  }
  // The class is set on a copy so that the card returned by the catalogue keeps its own.
  auto copy = found->Clone();
  copy->heroClass = heroClass;
  // Raised only after the class is set, so listeners see the finished card. The raw pointer is
  // valid here because copy still holds the card.
  RaiseCardUpgraded(this, copy.get());
  return copy;
}

std::string CardAsset::GetUpgradedID() const {
  // A miss is logged as an error, so code that is merely asking whether an upgrade exists should
  // call HasUpgrade instead.
  auto found = FindByName(UpgradedName(name), false);
  if (!found) {
    AssetLog::Error("No upgrade card found for " + name);
    return "";
  }
  return found->ID;
}

std::string CardAsset::GetDowngradedID() const {
  // For a name without a plus, the base name is the name itself, so this looks up the card under
  // its own name.
  auto found = FindByName(BaseName(name), false);
  if (!found) {
    AssetLog::Error("No downgrade card found for " + name);
    return "";
  }
  return found->ID;
}

bool CardAsset::HasUpgrade() const {
  // The existence question comes first so that a card without an upgrade stays quiet in the log.
  // The lookup after it confirms that the card can really be fetched.
  if (IsUpgradedName(name) || !NameExists(UpgradedName(name))) return false;
  return FindByName(UpgradedName(name), false) != nullptr;
}

bool CardAsset::HasDowngrade() const {
  if (!IsUpgradedName(name) || !NameExists(BaseName(name))) return false;
  return FindByName(BaseName(name), false) != nullptr;
}

std::shared_ptr<ArtifactAsset> CardAsset::ToArtifact() {
  auto& s = AssetServices::Get();
  // An artifact with the card's own name takes precedence and is returned as a clone, with none of
  // the card's values copied onto it. On a miss the code goes on to build a view from the card.
  if (s.ArtifactFromName)
    if (auto same = s.ArtifactFromName(name)) return same->Clone();

  auto empty = engine::Resources::Load<ArtifactAsset>("EmptyArtifact");
  if (!empty) {
    AssetLog::Error("ToArtifact: the EmptyArtifact resource is missing; " + name + " has no artifact view");
    return nullptr;
  }
  // The template is cloned because it is a loaded resource; filling it in directly would carry
  // this card's values into the next conversion.
  auto a = empty->Clone();
  a->name = Localized_Name();
  a->ID = ID;
  // weak_from_this is empty when no shared pointer owns this card. The artifact then gets a clone
  // as its active card instead of a pointer to an object it cannot share.
  auto self = weak_from_this().lock();
  a->ActiveCard.Set(self ? self : Clone());
  auto skin = Skin();
  a->SkinID = skin ? skin->ID : "";
  a->Class = heroClass;
  a->Rarity = EquipmentRarity;
  a->School = comboType;
  // The numbering shifts by one: the statuses of ability slots 1, 2 and 3 go to status tooltips 2,
  // 3 and 4, and TooltipExtra1 and TooltipExtra2 go to ExtraTooltip2 and ExtraTooltip3.
  a->ExtraStatusTooltip2 = statusType;
  a->ExtraStatusTooltip3 = statusType_Second;
  a->ExtraStatusTooltip4 = statusType_Third;
  a->ExtraTooltip2 = TooltipExtra1;
  a->ExtraTooltip3 = TooltipExtra2;
  a->SecondaryActiveCard = SecondaryCard;
  a->SetDescription(Localized_Description());
  return a;
}

// Each factory returns a unique_ptr to a default-constructed asset. Upgrade and ToArtifact can
// find the card's own shared pointer only once a shared_ptr has taken it over.
void RegisterCardAssetTypes() {
  engine::AssetTypes::Register("CardAsset", [] { return std::make_unique<CardAsset>(); });
  engine::AssetTypes::Register("CardSkinAsset", [] { return std::make_unique<CardSkinAsset>(); });
  engine::AssetTypes::Register("SpellEffectAsset", [] { return std::make_unique<SpellEffectAsset>(); });
}
