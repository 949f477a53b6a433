#pragma once
// Enumerations of the campaign shared by records, the run manager, the map and the stores.
// Values are saved as integers, so members never move.

// clang-format off
enum class Province : int {
  None = 0, Aerie = 1, Vaviru = 2, Everia = 3, Meridia = 4, Mythra = 5, Norsca = 6, Nova = 7,
  Scorched_Lands = 8, Uzir = 9, Zennegar = 10, Boss = 11, Tutorial = 12, Arena = 13
};
// clang-format on

// clang-format off
enum class GauntletNodeType : int {
  None = 0, Monster = 1, MonsterElite = 2, WorldEvent_MonsterBoss = 3, Village = 4, Forge = 5,
  Event = 6, Capital = 7, Start = 8, Quest = 9, HeroBattle = 10, LootCache = 11, Waypoint = 12,
  Harbor = 13, Landmark = 14, WorldEvent_HoldTheLine = 15, WorldEvent_Assault = 16,
  MonsterSuperElite = 17, Vekor = 18, Event_HeroQuest = 19, Camp = 20, WorldEvent_Breach = 21,
  WorldEvent_SuperElite = 22, CustomMonster = 23, CustomEliteMonster = 24, Night = 25,
  ShardEvent = 26, Rift = 27, Explore = 28, Shrine = 29, ShardFalling = 30, EssenceUnlock = 31,
  CleanseNode = 32, Mentor = 33, Trader = 34, Town = 35, Outpost = 36, Oracle = 37, Empty = 38,
  Alchemist = 39, Trainer = 40, Hazard_Vaviru_SnakePit = 41, Hazard_Vaviru_WanderingSpirits = 42,
  Hazard_Vaviru_SpiderWebs = 43, Hazard_Uzir_BandofTheives = 44, Hazard_Uzir_QuickSand = 45,
  Hazard_Uzir_SandStorm = 46, Portal = 47, CorruptionSpread = 48, RiftSpread = 49, Pick3 = 50,
  VekorPortal = 51, ActivateNodeDelay = 52, FreeCards = 53, ArenaProgress = 54,
  Quartermaster = 55, ArenaHeal = 56
};
// clang-format on

// The kind of battle a map node holds, which chooses the battle's objective.
enum class NodeBattleID : int { Assault = 0, Defense = 1, Breach = 2, Last_Not_A_Battle_Type = 3, WorldEvent = 4 };

// clang-format off
enum class XPSource : int {
  Console = 0, NormalBattle = 1, EliteBattle = 2, BossBattle = 3, NodeDiscovered = 4,
  HeroBattle = 5, ShardBattle = 6, SaveLoaded = 7, BossVekorBattle = 8
};
// clang-format on

// clang-format off
enum class BlessingID : int {
  None = 0, Blessing_Of_Fortitude, Blessing_of_Vitality, Blessing_of_Mastery,
  Blessing_of_Abundance, Blessing_of_Fervor, Blessing_of_Elemental_Power,
  Blessing_of_Light_Power, Blessing_of_Arcana_Power, Blessing_of_Nature_Power,
  Blessing_of_Void_Power,  // 10
  Blessing_of_Withering, Blessing_of_Breaching, Blessing_of_Leeching, Blessing_of_Efficiency,
  Blessing_of_Cleansing, Blessing_of_Empowerment, Blessing_of_Resilience, Blessing_of_Thorns,
  Blessing_of_Dampening, Blessing_of_Seeking,  // 20
  Blessing_of_Survival, Blessing_of_Detection, Blessing_of_Charisma, Blessing_of_Wealth,
  Blessing_of_Recovery, Blessing_of_Unity, Blessing_of_Wrath, Blessing_of_Protection,
  Blessing_of_Mending, Blessing_of_Clarity,  // 30
  Blessing_of_Vigor, Blessing_of_Scorching, Blessing_of_Smiting, Blessing_of_Toxicity,
  Blessing_of_Lethality, Blessing_of_Hexing, Blessing_of_Vaviru, Blessing_of_ScorchedLands,
  Blessing_of_Uzir, Blessing_of_Wandering  // 40
};
// clang-format on
static_assert(static_cast<int>(BlessingID::Blessing_of_Wandering) == 40);

// clang-format off
enum class CurseID : int {
  None = 0, Curse_Of_Blood = 1, Curse_Of_Draining = 2, Curse_Of_Rot = 3, Curse_Of_Withering = 4,
  Noxious_Curse = 5, EnemyPower = 6, Smoldering_Curse_All = 7, EnemyHealth = 8
};
// clang-format on

// clang-format off
enum class BattleCompleteReason : int {
  Victory = 0, Defeat = 1, RunAway = 2, Quitting = 3, KnockedOut = 4, Enemy_RunAway = 5,
  FailBreach = 6, ShrineBattleVictory = 7
};
// clang-format on

// What a change marker of the map's menu bar shows; only Gold, Threat, Health and Essence are
// drawn.
// clang-format off
enum class GauntletChanges : int {
  Rations = 0, Turns = 1, Daytime = 2, Gold = 3, Blessing = 4, Disease = 5, Handicap = 6, Threat = 7,
  Health = 8, Essence = 9
};
// clang-format on

// The world event a battle belongs to.
// clang-format off
enum class WorldEventID : int {
  None = 0, BossBattle = 1, HeroBattle = 2, HoldTheLine = 3, Assault = 4, Breach = 5, SuperElite = 6
};
// clang-format on

// What a quest asks for.
// clang-format off
enum class QuestType : int {
  Kill = 0, Location_Random = 1, Battle_Normal = 2, HeroBattle = 3, WorldEvent_BossBattle = 4,
  WorldEvent_Assault = 5, WorldEvent_HoldTheLine = 6, Location_Specific = 7, Battle_SuperElite = 8,
  Battle_Elite = 9, WorldEvent_Breach = 10, WorldEvent_SuperElite = 11, Kill_Vaviru = 12,
  Kill_ScorchedLands = 13, Kill_Uzir = 14, Explore_Vaviru = 15, Explore_ScorchedLands = 16,
  Explore_Uzir = 17
};
// clang-format on

enum class Daytime : int { Morning = 0, Afternoon = 1, Sunset = 2, Evening = 3, Midnight = 4, Twilight = 5 };

// clang-format off
enum class HERO_LEVEL : int {
  Level_1 = 1, Level_2, Level_3, Level_4, Level_5, Level_6, Level_7, Level_8, Level_9, Level_10,
  Level_11, Level_12, Level_13, Level_14, Level_15, Level_16, Level_17, Level_18, Level_19,
  Level_20
};
// clang-format on

// The difficulty of a run: the campaign levels 0 to 9 and the Arena levels, negative.
// clang-format off
enum class GameDifficulty : int {
  None = -2, Tutorial = 0, Casual = 1, Normal = 2, Hard = 3, Expert = 4, Challenger = 5, Heroic = 6,
  Mythic = 7, Nightmare = 8, Apex = 9, Arena_Normal = -3, Arena_Medium = -4, Arena_Hard = -5,
  Arena_Expert = -6, Arena_Challenger = -7, Arena_Nightmare = -8, Arena_Apex = -9
};
// clang-format on

// The stage of a run by its progress.
enum class Milestone : int { VeryEasy = 0, Easy = 1, Normal = 2, Hard = 3, Cataclysm = 4, Boss = 5 };

// The kind of a battle as the run records it.
enum class BattleTypeID : int {
  Normal = 0,
  Elite = 1,
  Hero = 2,
  Shard = 3,
  ActBoss = 4,
  SuperElite = 5,
  FinalBoss = 6
};

// What an icon of the battle-modifier strip stands for; the hazards are battle mutations.
// clang-format off
enum class BattleModifier : int {
  Pass = 0, Fail = 1, Ambush = 2, SneakAttack = 3, PassiveAssassin = 4, PassiveMage = 5,
  PassiveMarksman = 6, PassiveMercenary = 7, PassiveSupport = 8, PassiveTank = 9, Blessing = 10,
  Curse = 11, Custom = 12, Elite = 13, ShardBattle = 14, HeroBattle = 15, CustomFail = 16, Boon = 17,
  HazardPoison = 18, HazardWebs = 19, HazardPurifyingFloods = 20, Ellusive = 21,
  HazardArcaneWinds = 22, HazardSandStorm = 23, HazardElectricTempest = 24, HazardLavaPit = 25,
  HazardVolatileRift = 26, HazardSolarZenith = 27, HazardSpikedTraps = 28, Bane = 29
};
// clang-format on

// The back of a card shown face down.
enum class CardBack : int { Ability = 0, Artifact = 1, Consumable = 2, Gold = 3, Stone = 4, HeroBundle = 5 };

// An outcome slot of the pass/fail wheel.
// clang-format off
enum class WheelItem : int {
  Nothing = 0, Success = 1, Fail = 2, AmbushPlayer = 3, AmbushEnemy = 4, Corruption = 5,
  CorruptionSafe = 6, Heart = 7, BonusHeal = 8, BonusArmor = 9, Safe = 10, DamageEnemy = 11,
  NormalBattle = 12, PassiveAssassin = 13, PassiveMarksman = 14, PassiveMage = 15,
  PassiveMercenary = 16, PassiveSupport = 17, PassiveTank = 18, Attacked = 19
};
// clang-format on

// Enumerations of the story records (GauntletStory), stored as integers. The story record derives
// from this, so they read GauntletStory::RewardType where the record is known.
// clang-format off
struct GauntletStoryTypes {
  enum class ChoiceRequirement : int {
    None = 0, Assassin = 1, Mage = 2, Marksman = 3, Mercenary = 4, Support = 5, Tank = 6, Daytime = 7,
    Nighttime = 8, Angorn = 9, Aurora = 10, Milady = 11, Ragnarok = 12, Shinzo = 13, Tara = 14, Item = 15,
    Gold = 16, AnyArtifact = 17, AnyPotion = 18, ArcanaHero = 19, ElementalHero = 20, LightHero = 21,
    NatureHero = 22, VoidHero = 23, LoseHealth = 24, Essence = 25
  };
  // clang-format on

  // clang-format off
  enum class RewardType : int {
    None, Ration, Disease, Blessing, WellRested, Gold, Aritfact, RemovePercentHandicap,
    IncreasePercentHandicap, Merchant, Quest, Turns, Consumable, XP, AddHealth, RemoveHealth,
    CurseOfTheCrow, CurseOfTheHyena, CurseOfTheSerpent, CurseOfBlight, NoxiousCurse, SmolderingCurse,
    CurseOfBlood, CurseOfDecay, BlessingOfFortitude, BlessingOfProtection, BlessingOfLife,
    BlessingOfStrength, BlessingOfLuck, BlessingOfFortune, BlessingOfTheOwl, BlessingOfTheEagle,
    BlessingOfTheCheetah, Camp, RandomCurse, RandomBlessing, Ability, Battle, ShardEvent, AddHearts,
    RemoveHearts, PartyDamageFlat, PartyDamagePercent, Pick3_Ability, Pick3_Artifact, RemoveCurses,
    RemoveBlessings, ArtifactSpecific, AbilitySpecific, DoubleStacksBlessingCurses,
    DiscoverAllLootCaches, DiscoverAllExplores, DiscoverAllBattles, DiscoverAllBosses,
    DiscoverAllStories, DiscoverAllShrines, AddCorruption, RemoveCorruption, BlessingOfDarkRitual,
    CurseOfDraining, CurseOfWithering, PowerBonusEnemy, SmolderingCurseAll, HealthBonusEnemy25Percent,
    CurseOfRot, UpgradeCard, BossHealthBonus, GainStones, ShardDrop, BossHealthReduce,
    HazardPoisonCloud, HazardWebs, DiscoverAllTowns, HealthReduceEnemy25Percent, HazardPurifyingFloods,
    CorruptedBattles, DiscoverAllElites, UnlockShrineNature, UnlockShrineArcana, UnlockShrineLight,
    UnlockShrineElemental, UnlockShrineVoid, UnlockLootCache, AddEssence, RemoveEssence,
    TransmuteAbility, BattleAssault, BattleBreach, BattleDefense, BattleAssaultElite,
    BattleBreachElite, BattleDefenseElite, UnlockAlchemist, UpgradeRandom, ArtifactRandomCommon,
    ArtifactRandomRare, ArtifactRandomEpic, ArtifactRandomLegendary, RandomAbility,
    DiscoverAllOracles, TransmuteArtifact, MutationGigantism, MutationSoulstealer, MutationTentacles,
    MutationThickSkull, MutationApexPredator, MutationCorruptedSkin, MutationMimic, MutationVoidWings,
    MutationHightenedSenses, MutationUnbearableStench, MutationVolatileBlood
  };
  // clang-format on
  static_assert(static_cast<int>(RewardType::Pick3_Ability) == 43);
  static_assert(static_cast<int>(RewardType::Pick3_Artifact) == 44);
  static_assert(static_cast<int>(RewardType::CorruptedBattles) == 75);
  static_assert(static_cast<int>(RewardType::MutationVolatileBlood) == 111);
};
