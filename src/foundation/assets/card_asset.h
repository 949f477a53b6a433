#pragma once
// The authored record of one card (an ability, a minion, an artifact's active card or an enemy
// card), with its skin and the spell-effect recipe played when it is cast.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/boundary/boundary_answer.h"

class ArtifactAsset;
class ICharacter;

enum class AffectedTargets : int {
  Single = 0,
  AOE = 1,
  InALine = 2,
  Adjacent = 3,
  AllOfType = 4,
  InARow = 5,
  Location = 6,
  All = 7
};
// clang-format off
enum class TargetingOptions : int {
  NoTarget = 0, AllyHero = 1, AllySummon = 2, AllyHeroAndAllySummon = 3, EnemyHero = 4, EnemySummon = 5,
  EnemyHeroAndEnemySummon = 6, Teleport = 7, AllAllyHeroes = 8, AllEnemyHeroes = 9, AllHeroes = 10, AllSummons = 11,
  AllEnemyHeroesAndEnemySummons = 12, AllAllyHeroesAndAllySummons = 13, Board = 14
};
// clang-format on
// clang-format off
enum class RangeType : int {
  Self = 0, Melee = 1, Ranged = 2, MeleeAOE = 3, RangedAOE = 4, RangedAlly = 5, Minion = 6, AllAllyHeroes = 7,
  AllEnemyHeroes = 8, RangedAllyHeroes = 9, Adjacent = 10, AllEnemies = 11, RangedAllyMinion = 12
};
// clang-format on
enum class PierceType : int { None = 0, PierceArmor = 1, PierceShield = 2, PierceWard = 3 };
enum class CastTurn : int { Instant = 0, Delay = 1, Medium = 2, Long = 3, Channel = 4 };
enum class CardType : int { Normal = 0, Expend = 1, Recycle = 2 };
// Board positions a card may be dropped on; "Left", "Front" and "Right" are lanes relative to the caster.
// clang-format off
enum class BoardTargeting : int {
  HeroSelf = 1, AllyHeroLeft = 2, AllyHeroRight = 4, AllySummonLeft = 8, AllySummonFront = 16, AllySummonRight = 32,
  EnemySummonLeft = 64, EnemySummonFront = 128, EnemySummonRight = 256, EnemyHeroLeft = 512, EnemyHeroFront = 1024,
  EnemyHeroRight = 2048, AllEnemyHeros = 4096, AllAllyHeros = 8192, AllEnemySummons = 16384, AllAllySummons = 32768
};
// clang-format on

const EnumInfo& ComboTypeInfo();
const EnumInfo& AffectedTargetsInfo();
const EnumInfo& TargetingOptionsInfo();
const EnumInfo& RangeTypeInfo();
const EnumInfo& PierceTypeInfo();
const EnumInfo& CastTurnInfo();
const EnumInfo& CardTypeInfo();
const EnumInfo& BoardTargetingInfo();

class CardSkinAsset : public engine::Asset, public std::enable_shared_from_this<CardSkinAsset> {
 public:
  std::string ID;
  std::string Image;  // sprite path of the card art
  float PrefireTime = 0;
  std::string PrefireTemplate;  // visual template spawned on the caster; none when empty
  std::string _optionalCardBody;
  std::string Description = "Default";

  const std::string& OptionalCardBody() const { return _optionalCardBody; }
  void SetID() { EnsureId(ID); }
  void Read(engine::JsonReader& r) override;
};

class SpellEffectAsset : public engine::Asset {
 public:
  std::string ID;
  std::string Script;
  std::string FiringTemplate, TravelingTemplate, ImpactTemplate, LingeringTemplate;
  std::vector<std::string> OtherTemplates;
  bool TravelAimAtTargets = false;
  bool TravelToAllTargets = false;
  bool ImpactAllTargets = false;
  bool ImpactAllTargetsOnCombo = false;
  bool ImpactSplashTargetsOnCombo = false;
  bool LingeringStickToTarget = false;
  bool LingeringStickToSelf = false;
  std::string FiringEvent, TravelingEvent, ImpactEvent, LingeringEvent;
  std::string OtherEvents;
  std::vector<std::string> Objects;

  void Read(engine::JsonReader& r) override;
};

class CardAsset : public engine::Asset, public std::enable_shared_from_this<CardAsset> {
 public:
  std::string ID;
  std::string _nameKey;
  std::string _descripyionKey;
  HeroClass heroClass = HeroClass::None;
  bool OwnerHeroOnly = false;
  std::string Description;
  bool UseSecondTextBox = false;
  int APCost = 0;
  float CastingTime = 0.5f;
  bool Channeled = false;
  int UltimateCost = 0;
  AssetRef<ArtifactAsset> ArtifactCard;
  AssetRef<CardAsset> SecondaryCard;
  bool IsArtifact = false;
  bool IsEnemy = false;
  bool IsMinion = false;
  bool IsNeutral = false;
  ComboType comboType = ComboType::None;
  ::CastTurn CastTurn = ::CastTurn::Instant;
  CardType Type = CardType::Normal;
  bool Retain = false;
  bool Overload = false;
  bool Bolster = false;
  bool Focus = false;
  bool Catalyst = false;
  bool Fury = false;
  bool Enchant = false;
  bool Mark = false;
  bool Breaker = false;
  bool Brittle = false;
  bool Unplayable = false;
  bool Echo = false;
  bool Echoed = false;
  bool Crafted = false;
  bool Resolve = false;
  bool Arrow = false;
  bool Combo = false;
  bool FreeIfLastCard = false;
  bool Fixate = false;
  bool ReduceCostPerChi = false;
  bool ReduceAPPerElementalCardInHand = false;
  bool PlayableIfLastCard = false;
  bool TriggerOnDiscard = false;
  bool ReduceAPPerDiscardsThisTurn = false;
  bool Cursed = false;
  bool Bullet = false;
  int ReduceAPIfCombo = 0;
  int AmmoCost = 0;
  std::string DefaultSkinID;
  int TargetBoardSlots = 0;  // BoardTargeting flag set
  RangeType rangeType = RangeType::Self;
  bool Lob = false;
  Artifact::Rarity EquipmentRarity = Artifact::Rarity::Common;
  TooltipIcon TooltipExtra1 = TooltipIcon::None;
  TooltipIcon TooltipExtra2 = TooltipIcon::None;
  int MaxHealth = 0;
  int Attack = 0;
  AffectedTargets MinionTargets = AffectedTargets::Single;
  PierceType MinionPierceType = PierceType::None;
  bool Block = false;
  bool Promote = false;
  bool CanNotAttack = false;
  bool DoubleMinionDamage = false;
  bool Trap = false;
  bool Battlecry = false;
  bool Deathrattle = false;
  bool PulseAbilityEffects = false;
  bool EffectTargetsMinionSelf = false;
  bool EffectTargetsEnemyHero = false;
  bool EffectTargetsAllyHero = false;
  bool EffectTargetsCaster = false;
  int TotalHits = 0;
  float HitGapDelay = 0;

  // Slot 1.
  std::string AbilityScriptName;
  int specialAbilityAmount = 0, specialAbilityAmount2 = 0, specialAbilityAmount3 = 0;
  StatusType statusType = StatusType::None;
  TargetingOptions Targets = TargetingOptions::NoTarget;
  PierceType cardPierceType = PierceType::None;
  bool selfCast = false;
  AffectedTargets affectedTargets = AffectedTargets::Single;
  bool Bonus = false;
  // Slot 2.
  std::string AbilityScriptName_Second;
  int specialAbilityAmount_Second = 0, specialAbilityAmount2_Second = 0, specialAbilityAmount3_Second = 0;
  StatusType statusType_Second = StatusType::None;
  bool selfCast_Second = false;
  AffectedTargets affectedTargets_Second = AffectedTargets::Single;
  bool Bonus_Second = false;
  // Slot 3 and its conditions.
  ComboType comboEffect = ComboType::None;
  int ExistingStatusEffect = 0;  // HeroEffects value slot 3 requires, when not 0
  bool CheckSelfForRequirements = false;
  std::string AbilityScriptName_Third;
  int specialAbilityAmount_Third = 0, specialAbilityAmount2_Third = 0, specialAbilityAmount3_Third = 0;
  StatusType statusType_Third = StatusType::None;
  bool selfCast_Third = false;
  AffectedTargets affectedTargets_Third = AffectedTargets::Single;
  bool Bonus_Third = false;

  void Read(engine::JsonReader& r) override;

  // "<rarity> <asset name>".
  std::string ToString() const;
  // Cards are the same card when their ids are equal.
  bool Equals(const CardAsset& other) const { return ID == other.ID; }
  std::string Localized_Name() const;
  std::string Localized_Description() const;
  bool Ultimate() const { return UltimateCost > 0; }
  std::shared_ptr<CardSkinAsset> Skin() const;
  bool IsRanged() const;
  bool IsRangedAlly() const;
  bool IsMelee() const;
  bool IsCC() const;

  bool TargetsMyBoard() const;
  bool TargetsEnemyBoard() const;
  bool TargetsOnlyEnemyMinons() const;
  bool TargetsEnemyMinons() const;
  bool TargetsEnemyHeroes() const;
  bool TargetsMyBoardHeros() const;
  bool TargetsMyBoardSelfHero() const;
  bool TargetsOnlyMyMinons() const;
  bool TargetsMyBoardAllHeros() const;
  bool TaragetsEnemyBoardAllHeros() const;
  bool TargetsMyBoardAllSummons() const;
  bool TargetsEnemyBoardAllSummons() const;
  // No flag of the board targeting stands for every slot, so these answer false for every card.
  bool TargetsMyBoardAllSlots() const { return false; }
  bool TargetsEnemyBoardAllSlots() const { return false; }
  bool TargetsAllBoardSlots() const { return false; }

  // Whether the card's own combo is on for the target; needs the battle model's combo trackers.
  bool CanCombo(ICharacter* target) const;

  std::shared_ptr<CardAsset> Clone() const;
  // The upgraded copy ("<name>+") carrying this card's class, or this card when it is already an
  // upgrade; null when the catalogue has no upgrade of it.
  std::shared_ptr<CardAsset> Upgrade();
  std::string GetUpgradedID() const;
  std::string GetDowngradedID() const;
  bool HasUpgrade() const;
  bool HasDowngrade() const;
  std::shared_ptr<ArtifactAsset> ToArtifact();

  // The name of the upgraded / base version of a card name.
  static std::string UpgradedName(const std::string& name) { return name + "+"; }
  static std::string BaseName(const std::string& name);
  static bool IsUpgradedName(const std::string& name) { return name.find('+') != std::string::npos; }

  // Whether the character's combo tracker has a current school, for CanCombo; answered by the
  // battle (the characters' combo trackers), false while unset.
  static inline BoundaryAnswer<bool(ICharacter* target)> ComboActiveOn{"CardAsset.ComboActiveOn"};
};

// Registers the card, skin and spell-effect asset types.
void RegisterCardAssetTypes();
