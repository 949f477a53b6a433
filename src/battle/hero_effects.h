#pragma once
// The rule flags of a battle hero's status sheet (HeroStatus), one bit each; the value of a flag
// is its bit number. Content stores flags as these numbers, so the numbering is fixed.
//
// Kinds: state flags that a status effect holds while it lasts (Stunned, Silenced, Burn, ...);
// immunities (ImmuneRoot, ImmunePoison, ImmuneHex, ImmuneStun, ImmuneBlind); stances (Stance...);
// enchants (Enchant_...); class-passive flags (IndomitableWill, Quickdraw, ReducedDamageFromMinions,
// ReducedAPCost, LightechSuit); rule switches (NoCrits, the NoFuryGain family, PierceShield,
// NoPierceShield, NoDestoryShield, NoOverkillDamage, ShieldNotRemovedOnEndTurn, LobAllAbilities,
// CantMove, ExtendComboWindow, Protected, ReviveOnDeath, Corrupted); and one flag per artifact whose
// script changes a rule, named after the artifact. The code that tests a flag says what it does.

// clang-format off
enum class HeroEffects : int {
  None = 0, Immoblized = 1, Immune = 2, Stunned = 3, Silenced = 4, Stealthed = 5,
  InfinitieStamina = 6, Deflect = 7, Stasis = 8, Thorns = 9, Protected = 10, HungeringPendant = 11,
  Burn = 12, Absorb = 13, Blind = 14, Corruption = 15, Daze = 16, AstralStaff = 17,
  FengsRazordshard = 18, VekorsWrath = 19, JorasVengance = 20, Curse = 21, Ignite = 22, Fury = 23,
  IndomitableWill = 24, Quickdraw = 25, Overgrowth = 26, Stance_Ally_AbsorbAllyDamage = 27,
  ReducedDamageFromMinions = 28, ReducedAPCost = 29, Stance_BloodFrenzy = 30, Slowed = 31,
  Toxic = 32, NoCrits = 33, Frenzy = 34, LightechSuit = 35, HandicapReduction = 36, VoidHeart = 37,
  VoltaBlaster = 38, ElementalMaul = 39, Weak = 40, ReturnDamage = 41, ReturnStatus = 42,
  ReviveOnDeath = 43, SyphonHealth = 44, TemplarOxblade = 45, ReturnAbility = 46, HealShield = 47,
  CantMove = 48, Thornguard = 49, PierceShield = 50, JakkirScimitar = 51, NoDmgFromMinions = 52,
  NoPierceShield = 53, NoDestoryShield = 54, NoOverkillDamage = 55, MeteorStoneplate = 56,
  ExtendComboWindow = 57, BlackbloodVial = 58, Vulnerable = 59, Wound = 60, Shock = 61,
  TrackersBreaches = 62, RustyCleaver = 63, PrecisionScope = 64, ZorasLongsight = 65,
  StuddedJerkin = 66, Poison = 67, Bleed = 68, Wrath = 69, Regeneration = 70, SkullBasher = 71,
  ExplorersBoots = 72, ImmuneRoot = 73, ClawofMaldorn = 74, SunspireHelm = 75, Dragonheart = 76,
  ChampionsChain = 77, IlasSpellbook = 78, TargetingModule = 79, RoyalBreastplate = 80,
  SilverCanon = 81, NoSunder = 82, Power = 83, SacredBastion = 84, DOT = 85,
  Mark_CrusaderStandard = 86, GuardianStance = 87, FirstAttackDamageBonus = 88,
  Enchant_Feedback = 89, Enchant_CripplingPoison = 90, Enchant_Celerity = 91,
  Enchant_GuardianStance = 92, Enchant_DoubleComboPoints = 93, Enchant_BossPassive = 94,
  Sunder = 95, TrainingBow = 96, NoFuryGain = 97, HolyChalice = 98, ExposedWeakness = 99,
  Indomitability = 100, Haste = 101, Hex = 102, Resilience = 103, VirulentBlade = 104,
  AgharsDominion = 105, JadeOracle = 106, AdrenalineRush = 107, Venomblade = 108,
  ImmunePoison = 109, ImmuneHex = 110, ImmuneStun = 111, Leech = 112,
  ShieldNotRemovedOnEndTurn = 113, LobAllAbilities = 114, Deathwish = 115, HoloCloak = 116,
  ParagonofStrength = 117, Nightveil = 118, HolyLocket = 119, Enchant_ImmovablePassive = 120,
  ArmorOfKings = 121, CataclysmicTrinket = 122, BroadSword = 123, ShortSword = 124,
  RunicSafeguard = 125, VictoriousChestguard = 126, BrassKnuckles = 127, HuntersCloak = 128,
  ThornWall = 129, Meltdown = 130, ChampionsFavor = 131, BattleMace = 132, HeavyChopper = 133,
  MimikosPhaseshifter = 134, MarchingOrders = 135, BoonofFury = 136, WizardHood = 137,
  CrusadersBlade = 138, JuggernautAura = 139, BroodyFrenzy = 140, RigorMortis = 141,
  BladeParry = 142, HuntingRifle = 143, FieryWand = 144, Juggernaut = 145, EmberlameBracers = 146,
  JakkirShield = 147, SunCirclet = 148, SnakeTooth = 149, SunshardStaff = 150, Razorblade = 151,
  PhoenixPendant = 152, ReyasHourglass = 153, StanceStrike = 154, StanceGuard = 155,
  SharpenedBlade = 156, MantraOfCelerity = 157, ImmuneBlind = 158, CorruptedSkin = 159,
  MistguardBracers = 160, Overload = 161, Toughness = 162, DuelistsRapier = 163, Tenacity = 164,
  AncestralBarrier = 165, Devotion = 166, Sleep = 167, Might = 168, PaladinArmor = 169,
  Outplay = 170, Ward = 171, SpectralEmbrace = 172, FeralInstinct = 173, JungleHacker = 174,
  Spirit = 175, VaviruianBow = 176, EmeraldLance = 177, VodooTrinket = 178, OverloadLocked = 179,
  ArcaneAvatar = 180, ArcanistsStaff = 181, ElectricOrb = 182, Hemorrhage = 183,
  BloodChalice = 184, CrimsonTalisman = 185, OblivionStaff = 186, Light_NoFuryGain = 187,
  SindrasDevourer = 188, FirestormBalista = 189, TemplarSpauldron = 190, JuggernautBracers = 191,
  WildRaiment = 192, Corrupted = 193, InspiringPresence = 194, Faith = 195,
  Enchant_Repentance = 196, PriestessTunic = 197, Rage = 198, DeathsDoor = 199,
  ExecutionersAxe = 200, PestilentGash = 201, EchoingTomb = 202, Enchant_NoMinorDebuffs = 203,
  RunicCodex = 204, Void_NoFuryGain = 205, Ammo = 206, GhostRound = 207, BlessedCanon = 208,
  ShadowslingerCap = 209, Languish = 210, EternalTorment = 211, SoultrapAmulet = 212,
  WarlockMantle = 213, ForgeHammer = 214, SteelBelt = 215, Enchant_NoMajorDebuffs = 216,
};
// clang-format on
