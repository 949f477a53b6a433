#pragma once
// Enumerations of the campaign shared by records, the run manager, the map and the stores.
// Values are saved as integers, so members never move.

enum class Province : int {
  None = 0, Aerie = 1, Vaviru = 2, Everia = 3, Meridia = 4, Mythra = 5, Norsca = 6, Nova = 7,
  Scorched_Lands = 8, Uzir = 9, Zennegar = 10, Boss = 11, Tutorial = 12, Arena = 13
};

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

// The kind of battle a map node holds, which chooses the battle's objective.
enum class NodeBattleID : int {
  Assault = 0, Defense = 1, Breach = 2, Last_Not_A_Battle_Type = 3, WorldEvent = 4
};

enum class XPSource : int {
  Console = 0, NormalBattle = 1, EliteBattle = 2, BossBattle = 3, NodeDiscovered = 4,
  HeroBattle = 5, ShardBattle = 6, SaveLoaded = 7, BossVekorBattle = 8
};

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
static_assert(static_cast<int>(BlessingID::Blessing_of_Wandering) == 40);

enum class CurseID : int {
  None = 0, Curse_Of_Blood = 1, Curse_Of_Draining = 2, Curse_Of_Rot = 3, Curse_Of_Withering = 4,
  Noxious_Curse = 5, EnemyPower = 6, Smoldering_Curse_All = 7, EnemyHealth = 8
};

enum class BattleCompleteReason : int {
  Victory = 0, Defeat = 1, RunAway = 2, Quitting = 3, KnockedOut = 4, Enemy_RunAway = 5,
  FailBreach = 6, ShrineBattleVictory = 7
};

enum class Daytime : int { Morning = 0, Afternoon = 1, Sunset = 2, Evening = 3, Midnight = 4, Twilight = 5 };

enum class HERO_LEVEL : int {
  Level_1 = 1, Level_2, Level_3, Level_4, Level_5, Level_6, Level_7, Level_8, Level_9, Level_10,
  Level_11, Level_12, Level_13, Level_14, Level_15, Level_16, Level_17, Level_18, Level_19,
  Level_20
};
