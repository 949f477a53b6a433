#pragma once
// The authored record of a hero the player recruits or a monster the enemy fields, with its skins,
// frame (slate), expressions, emotes and named builds (paths).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/boundary/boundary_answer.h"

class DialogueAsset;
class ExtraDataAsset;
class HeroAsset;
namespace engine {
class Transform;
class GameObject;
}  // namespace engine

enum class HeroType : int { DoNotUse = 0, Hero = 1, Monster = 2 };
enum class HeroDifficulty : int { Easy = 0, Normal = 1, Difficult = 2, Hardcore = 3, Boss = 4, None = 5 };
enum class MonsterCardType : int { Normal = 0, Elite = 1 };
enum class HeroPassiveType : int { Any = 0, Hero = 1, Trash = 2, Elite = 3, SuperElite = 4, Boss = 5 };
const EnumInfo& HeroTypeInfo();
const EnumInfo& HeroDifficultyInfo();
const EnumInfo& MonsterCardTypeInfo();
const EnumInfo& HeroPassiveTypeInfo();
const EnumInfo& HeroLevelInfo();

// The XP at which each hero level begins, level 1 to 20 in order (the XP manager's level table).
const std::vector<std::pair<HERO_LEVEL, int>>& HeroLevelXP();

// A named build of a hero: ultimate, heirloom and four card entries.
class HeroPathAsset : public engine::Asset, public std::enable_shared_from_this<HeroPathAsset> {
 public:
  struct CardEntry {
    AssetRef<CardAsset> Card;
    int Count = 0;
    std::string ToString() const;
  };

  std::string ID;
  std::string _nameKey, _descriptionKey;
  std::string Name;
  std::string Image;
  std::string Description;
  AssetRef<ArtifactAsset> Heirloom;
  AssetRef<CardAsset> Ultimate;
  CardEntry A, B, C, D;

  void Read(engine::JsonReader& r) override;
  std::string Localized_Name() const;
  std::string Localized_Description() const;
  std::shared_ptr<HeroPathAsset> Clone() const;
  bool Has(const ArtifactAsset* artifact) const;
  bool Has(const CardAsset* card) const;
  // The ultimate then the cards of A, B, C, D (five entries; empty ones kept as null).
  std::vector<std::shared_ptr<CardAsset>> AllCards() const;
  // The ultimate, then each card of A..D repeated its count.
  std::vector<std::shared_ptr<CardAsset>> Deck() const;
  // {"ultimate": id, "a".."d": {"id", "count"}}.
  std::string ToJSON() const;
  // A new path record read from the stored text; a copy of "Custom Hero Path" after an error entry
  // when the text cannot be read.
  static std::shared_ptr<HeroPathAsset> FromJSON(const std::string& text);
};

class HeroSkinAsset : public engine::Asset {
 public:
  std::string ID;
  AssetRef<HeroAsset> ForHero;
  bool Default = false;
  std::string FullImage, PortraitImage, PortraitLongImage, PortraitSmallImage, PortraitDialogueImage;
  std::string PortraitMaterial;
  std::string Description;

  bool Owned() const { return Default; }
  void Read(engine::JsonReader& r) override;
};

class HeroSlateSkinAsset : public engine::Asset {
 public:
  enum class TypeID : int { Starter = 0, Player = 1, Monster = 2 };
  std::string ID;
  TypeID Type = TypeID::Starter;
  std::string AchievementNeeded;  // resource path of the achievement; empty for none
  std::string Frame;
  std::string Image;

  // Starter slates are owned; the others once their achievement is earned.
  bool Owned() const;
  bool Equals(const HeroSlateSkinAsset& other) const { return ID == other.ID; }
  void Read(engine::JsonReader& r) override;
  // Whether an achievement (by resource path) has been earned by the current profile; the stores
  // answer it (unset, none is earned).
  static inline BoundaryAnswer<bool(const std::string& achievement)> AchievementEarned{"Achievements.Earned"};
};

class HeroEmotesAsset : public engine::Asset {
 public:
  std::vector<std::string> Dead, Proud, Determined, ScaredPercent, Angry, Cocky, Thankful;
  void Read(engine::JsonReader& r) override;
};

class EmoteAsset : public engine::Asset, public std::enable_shared_from_this<EmoteAsset> {
 public:
  enum class DisplayType : int { UI = 0, World = 1, Custom = 2 };
  std::string ID;
  bool Starter = false;
  DisplayType Type = DisplayType::UI;
  std::string Image;
  std::string Description;
  std::string EmoteTemplate;

  bool Owned() const { return Starter; }
  void Read(engine::JsonReader& r) override;

  // Fills the shared id map from the "Emotes" folder when it is empty.
  static void Load();
  static std::vector<std::shared_ptr<EmoteAsset>> AllEmotes();
  static std::shared_ptr<EmoteAsset> Get(const std::string& id);
  static void ClearAll();
  // Makes an instance of the emote's template under parent at local position zero.
  engine::GameObject* Show(engine::Transform* parent) const;
};

// The battle hero as a deck bonus changes it: the hero's status sheet, deck and health.
class DeckBonusTarget {
 public:
  virtual ~DeckBonusTarget() = default;
  virtual HeroAsset* heroAsset() = 0;
  virtual int Health() const = 0;
  virtual int MaxHealth() const = 0;
  virtual void HealRefresh(int amount) = 0;
  virtual void AddHealthPercent(float fraction) = 0;
  virtual void AddHealthFlat(int amount) = 0;
  virtual void AddPowerPercent(ComboType school, float fraction) = 0;
  virtual void AddPowerFlat(ComboType school, int amount) = 0;
  virtual void AddBaseArmor(int amount) = 0;
  virtual void AddBaseWard(int amount) = 0;
  virtual void AddAgilityPercent(float fraction) = 0;
  virtual void AddAgilityFlat(int amount) = 0;
  virtual void SetUseUltimatePlus(bool on) = 0;
  virtual void AddStartAbilityCards(int count) = 0;
};

class HeroAsset : public engine::Asset, public std::enable_shared_from_this<HeroAsset> {
 public:
  // What content may set. A hero's health bar draws marks by its maximum health and battle
  // preparation works through every card of a deck, so numbers far beyond any real hero's are
  // damaged or hostile data: they are refused with the file and the field.
  static constexpr int MAX_HEALTH_LIMIT = 9999;
  static constexpr std::size_t MAX_DECK_CARDS = 100;

  struct HeroCardsEntry {
    struct UnlockCard {
      HERO_LEVEL Level = HERO_LEVEL::Level_1;
      AssetRef<CardAsset> Card;
    };
    struct UnlockArtifact {
      HERO_LEVEL Level = HERO_LEVEL::Level_1;
      AssetRef<ArtifactAsset> Artifact;
    };
    AssetRef<CardAsset> Starter1, Starter2, Starter3;
    std::vector<UnlockCard> Unlocks;
    std::vector<AssetRef<HeroPathAsset>> Paths;

    std::vector<std::shared_ptr<CardAsset>> Starters() const;
    std::vector<std::shared_ptr<CardAsset>> All() const;
    bool Has(const CardAsset& card) const;
    std::vector<std::shared_ptr<CardAsset>> Unlocked(HERO_LEVEL heroLevel, const HeroAsset& hero) const;
    bool IsUnlocked(HERO_LEVEL heroLevel, const CardAsset& card) const;
    HERO_LEVEL GetUnlockLevel(const CardAsset& card) const;
  };
  struct MonsterCard {
    MonsterCardType Type = MonsterCardType::Normal;
    AssetRef<CardAsset> Card;
  };
  struct PassiveEntry {
    HeroPassiveType Type = HeroPassiveType::Any;
    AssetRef<CardAsset> Card;
  };
  // clang-format off
  struct StatBonus {
    enum class HeroStat : int {
      Health = 0, ArcanaPower = 1, Base_Armor = 2, Base_Ward = 3, Spirit = 4, Agility = 5, UltimatePlus = 6,
      ExtraCardDraw = 7, ElementalPower = 8, LightPower = 9, NaturePower = 10, VoidPower = 11, UltReduceCost = 12
    };
    // clang-format on
    enum class BoostType : int { Flat = 0, Percent = 1 };
    int _cardSlot = 0;
    HeroStat _stat = HeroStat::Health;
    BoostType _type = BoostType::Flat;
    std::string _value;
    bool _activated = false;

    int CardSlot() const { return _cardSlot; }
    HeroStat Stat() const { return _stat; }
    BoostType Type() const { return _type; }
    const std::string& Value() const { return _value; }
    int ToInt() const;
    float ToPercent01() const;
    void Activate(DeckBonusTarget* hero);
    void Deactivate(DeckBonusTarget* hero);
  };

  std::string _nameKey, _bioKey, _descriptionKey;
  bool Starter = false;
  bool ComingSoon = true;
  std::string ID;
  HeroClass Class = HeroClass::None;
  HeroType Type = HeroType::DoNotUse;
  ::Province Province = ::Province::None;
  std::string HeroDescription;
  std::string HeroBio, HeroPassiveDescription;
  ::HeroDifficulty HeroDifficulty = ::HeroDifficulty::Easy;
  int MaxHealth = 50;
  int BaseArmor = 0, BaseWard = 0;
  int RefreshSpeed = 10;
  int MaxUlt = 10;
  ComboType ComboType_Primary = ComboType::None, ComboType_Secondary = ComboType::None;
  int StartingMight = 0, StartingSpirit = 0;
  int StartingAgility = 0, StartingIntelligence = 0;
  int StartingCardDraw = 2;
  int RefreshCardDraw = 1;
  float ResistArcana = 0, ResistElemental = 0, ResistLight = 0, ResistNature = 0, ResistVoid = 0;
  std::vector<int> HeroColor, ClassColorA, ClassColorB;  // four 8-bit channels each
  int StatOffense = 0, StatDifficulty = 0, StatUtility = 0, StatEndurance = 0, StatCC = 0;
  AssetRef<DialogueAsset> HeroDialgue;
  bool IsBoss = false;
  bool IsCorruptedHero = false;
  std::shared_ptr<CardAsset> _currentUltimate, _currentUltimatePlus;
  AssetRef<CardAsset> UltimateCard;
  HeroCardsEntry HeroCards;
  std::vector<MonsterCard> MonsterCards;
  std::vector<AssetRef<CardAsset>> OtherCards;
  std::vector<HeroCardsEntry::UnlockArtifact> HeirloomArtifacts;
  AssetRef<ExtraDataAsset> ExtraData;
  AssetRef<HeroEmotesAsset> Emotes;
  std::vector<PassiveEntry> Passives;
  std::vector<StatBonus> DeckBonuses;

  void Read(engine::JsonReader& r) override;

  bool Equals(const HeroAsset& other) const { return ID == other.ID; }
  std::string Localized_Name() const;
  std::string Localized_Bio() const;
  std::string Localized_Description() const;
  std::shared_ptr<HeroSkinAsset> Skin() const;
  int XP() const;
  HERO_LEVEL Level() const;
  int XPToNextLevel() const;
  float LevelUpProgess() const;
  std::shared_ptr<HeroPathAsset> CurrentPath() const;
  void SetCurrentPath(const std::shared_ptr<HeroPathAsset>& path) const;
  std::shared_ptr<ArtifactAsset> Heirloom() const;
  void SetHeirloom(const std::shared_ptr<ArtifactAsset>& artifact) const;
  std::shared_ptr<CardAsset> Ultimate();
  std::shared_ptr<CardAsset> UltimatePlus();
  std::vector<std::shared_ptr<CardAsset>> AllCards() const;
  std::shared_ptr<CardAsset> GetPassive(HeroPassiveType type) const;
  std::shared_ptr<HeroAsset> Clone() const;

  // The level reached with an amount of XP: the last level whose threshold is not above it.
  static HERO_LEVEL LevelFor(int xp);

 private:
  void SetUltimates();
};

// Registers the hero, skin, slate, expression, emote and path asset types.
void RegisterHeroAssetTypes();
