/*
 * Registers the battle's console commands and carries them out on the heroes, the battle manager
 * and the hooks of the current run. The constructor binds each table row to a method with this
 * object as owner; Dispose removes the rows again and drops the manager pointer. A typed line
 * arrives as words with the command itself at index 0. Hero commands turn words[1] into a hero
 * through PickHero, check the other words against fixed ranges, and only then change anything.
 * Replies go through the output callback that comes with the words, while the campaign shortcuts
 * mainly hand over to BattleRunHooks.
 */
#include "battle/game_manager_console_commands.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "battle/battle_run_hooks.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "commands/command.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/log/game_log.h"
#include "status/base_status_effect.h"
#include "status/status_classes.h"

// clang-format off
namespace {

// Fetched anew for each command rather than kept, so a command acts on the hooks that are current
// when it is typed.
BattleRunHooks& Run() { return BattleRunHooks::Current(); }

// A null side, a side without heroes and an empty lane all come back as null, so callers need a
// single test. Lanes count from 1.
HeroVisual* InLane(Player* side, int lane) { return side && side->heroes ? side->heroes->GetInLane(lane) : nullptr; }

// Status classes by name, from the game's closed table of them: a name that is not a status class
// of the game adds nothing.
bool AddStatusEffectByName(const std::string& name, int targetID, int casterID, int duration, int amount) {
  const StatusClass* type = FindStatusClass(name);
  // The null test stands first and ends the expression, so add is not reached for an unknown name.
  // A null result from add counts as not added, which lets callers report a failure instead of
  // confirming.
  return type && type->add(targetID, casterID, duration, amount) != nullptr;
}

// The member names of HeroEffects in declaration order; a member's value is its position.
constexpr std::string_view kHeroEffectNames[] = {
    "None", "Immoblized", "Immune", "Stunned", "Silenced", "Stealthed", "InfinitieStamina",
    "Deflect", "Stasis", "Thorns", "Protected", "HungeringPendant", "Burn", "Absorb", "Blind",
    "Corruption", "Daze", "AstralStaff", "FengsRazordshard", "VekorsWrath", "JorasVengance",
    "Curse", "Ignite", "Fury", "IndomitableWill", "Quickdraw", "Overgrowth",
    "Stance_Ally_AbsorbAllyDamage", "ReducedDamageFromMinions", "ReducedAPCost",
    "Stance_BloodFrenzy", "Slowed", "Toxic", "NoCrits", "Frenzy", "LightechSuit",
    "HandicapReduction", "VoidHeart", "VoltaBlaster", "ElementalMaul", "Weak", "ReturnDamage",
    "ReturnStatus", "ReviveOnDeath", "SyphonHealth", "TemplarOxblade", "ReturnAbility",
    "HealShield", "CantMove", "Thornguard", "PierceShield", "JakkirScimitar", "NoDmgFromMinions",
    "NoPierceShield", "NoDestoryShield", "NoOverkillDamage", "MeteorStoneplate",
    "ExtendComboWindow", "BlackbloodVial", "Vulnerable", "Wound", "Shock", "TrackersBreaches",
    "RustyCleaver", "PrecisionScope", "ZorasLongsight", "StuddedJerkin", "Poison", "Bleed", "Wrath",
    "Regeneration", "SkullBasher", "ExplorersBoots", "ImmuneRoot", "ClawofMaldorn", "SunspireHelm",
    "Dragonheart", "ChampionsChain", "IlasSpellbook", "TargetingModule", "RoyalBreastplate",
    "SilverCanon", "NoSunder", "Power", "SacredBastion", "DOT", "Mark_CrusaderStandard",
    "GuardianStance", "FirstAttackDamageBonus", "Enchant_Feedback", "Enchant_CripplingPoison",
    "Enchant_Celerity", "Enchant_GuardianStance", "Enchant_DoubleComboPoints",
    "Enchant_BossPassive", "Sunder", "TrainingBow", "NoFuryGain", "HolyChalice", "ExposedWeakness",
    "Indomitability", "Haste", "Hex", "Resilience", "VirulentBlade", "AgharsDominion", "JadeOracle",
    "AdrenalineRush", "Venomblade", "ImmunePoison", "ImmuneHex", "ImmuneStun", "Leech",
    "ShieldNotRemovedOnEndTurn", "LobAllAbilities", "Deathwish", "HoloCloak", "ParagonofStrength",
    "Nightveil", "HolyLocket", "Enchant_ImmovablePassive", "ArmorOfKings", "CataclysmicTrinket",
    "BroadSword", "ShortSword", "RunicSafeguard", "VictoriousChestguard", "BrassKnuckles",
    "HuntersCloak", "ThornWall", "Meltdown", "ChampionsFavor", "BattleMace", "HeavyChopper",
    "MimikosPhaseshifter", "MarchingOrders", "BoonofFury", "WizardHood", "CrusadersBlade",
    "JuggernautAura", "BroodyFrenzy", "RigorMortis", "BladeParry", "HuntingRifle", "FieryWand",
    "Juggernaut", "EmberlameBracers", "JakkirShield", "SunCirclet", "SnakeTooth", "SunshardStaff",
    "Razorblade", "PhoenixPendant", "ReyasHourglass", "StanceStrike", "StanceGuard",
    "SharpenedBlade", "MantraOfCelerity", "ImmuneBlind", "CorruptedSkin", "MistguardBracers",
    "Overload", "Toughness", "DuelistsRapier", "Tenacity", "AncestralBarrier", "Devotion", "Sleep",
    "Might", "PaladinArmor", "Outplay", "Ward", "SpectralEmbrace", "FeralInstinct", "JungleHacker",
    "Spirit", "VaviruianBow", "EmeraldLance", "VodooTrinket", "OverloadLocked", "ArcaneAvatar",
    "ArcanistsStaff", "ElectricOrb", "Hemorrhage", "BloodChalice", "CrimsonTalisman",
    "OblivionStaff", "Light_NoFuryGain", "SindrasDevourer", "FirestormBalista", "TemplarSpauldron",
    "JuggernautBracers", "WildRaiment", "Corrupted", "InspiringPresence", "Faith",
    "Enchant_Repentance", "PriestessTunic", "Rage", "DeathsDoor", "ExecutionersAxe",
    "PestilentGash", "EchoingTomb", "Enchant_NoMinorDebuffs", "RunicCodex", "Void_NoFuryGain",
    "Ammo", "GhostRound", "BlessedCanon", "ShadowslingerCap", "Languish", "EternalTorment",
    "SoultrapAmulet", "WarlockMantle", "ForgeHammer", "SteelBelt", "Enchant_NoMajorDebuffs",
};
// clang-format on
constexpr int kHeroEffectCount = static_cast<int>(std::size(kHeroEffectNames));
// Ties the length of the table to the value of the last member it names. Two swapped names would
// keep the length and still compile, so the order has to be kept by hand.
static_assert(kHeroEffectCount == static_cast<int>(HeroEffects::Enchant_NoMajorDebuffs) + 1);

// A member name (exact case) or the number of a member. Anything else names no flag: a number
// outside the members would address a flag the sheet does not have.
bool ParseHeroEffect(const std::string& word, HeroEffects& out) {
  // The index doubles as the enum value: "Stunned" sits at position 3 and becomes the member with
  // value 3. Names are tried before numbers.
  for (int i = 0; i < kHeroEffectCount; ++i)
    if (kHeroEffectNames[i] == word) {
      out = static_cast<HeroEffects>(i);
      return true;
    }
  int number = 0;
  // Valid numbers run from 0 to kHeroEffectCount - 1, so the count itself is refused.
  // HeroEffectToggle depends on this bound, since it indexes the name table with the result. On
  // failure out is left untouched.
  if (engine::TryParseInt(word, number) && number >= 0 && number < kHeroEffectCount) {
    out = static_cast<HeroEffects>(number);
    return true;
  }
  return false;
}

// Gives empty text for a missing hero or asset, so the replies can be put together without a test
// of their own.
std::string AssetName(const HeroVisual* hero) {
  return hero && hero->heroAsset ? hero->heroAsset->name : std::string();
}

// A percent stat is a share (0.2 for 20 %) that multiplies a hero's sums: held from -100 % to
// +1000 %, where the products stay far from the ends of int. Not-a-number and infinities pass
// every clamp untouched, so the value must be finite too.
constexpr float MAX_PERCENT_STAT = 10.0f;
// The upper limit comes from the constant, but the -1 is written out both here and in
// ParsePercentStat, so a new lower bound has to be entered in both places.
const std::string PERCENT_STAT_RANGE =
    " (a percent stat is a share from -1 to " + engine::ToString(MAX_PERCENT_STAT) + ")";

bool ParsePercentStat(const std::string& word, float& out) {
  float v = 0;
  // NaN compares false with both bounds, so the range tests alone would accept it. The ends -1 and
  // 10 are allowed. "0.2" passes, while "20", typed for twenty percent, is refused because 20 is
  // above 10. out is written only once all the tests have passed.
  if (!engine::TryParseFloat(word, v) || !std::isfinite(v) || v < -1.0f || v > MAX_PERCENT_STAT) return false;
  out = v;
  return true;
}

// What the battle's number commands take: a status's length (its stacks and turns are doubled and
// summed later), shock stacks, and AP.
constexpr int MAX_STATUS_DURATION = 999;
constexpr int MAX_SHOCK_STACKS = 999;
constexpr int MAX_CONSOLE_AP = 99;

// The stats hero.flat and hero.percent know; the help also lists might and spirit, which have
// no such pair on the sheet.
enum class Stat { Agility, Intellect, Health, Armor, Unknown };

// Words match exactly and in lower case, so "Armor" gives Unknown just as "might" does.
// StatCommand turns Unknown into an error before a getter or setter runs.
Stat ParseStat(const std::string& word) {
  if (word == "agility") return Stat::Agility;
  if (word == "intellect") return Stat::Intellect;
  if (word == "health") return Stat::Health;
  if (word == "armor") return Stat::Armor;
  return Stat::Unknown;
}

// Flat health is a plain field while the other three stats go through accessors; the switch hides
// that difference from StatCommand. Unknown reads as 0, which looks like a real value, so it has
// to be filtered out beforehand.
int FlatOf(const HeroStatus& s, Stat stat) {
  switch (stat) {
    case Stat::Agility: return s.AgilityFlat();
    case Stat::Intellect: return s.IntelligenceFlat();
    case Stat::Health: return s.HealthFlat;
    case Stat::Armor: return s.ArmorFlat();
    case Stat::Unknown: break;
  }
  return 0;
}

// Has to match FlatOf case by case, because StatCommand reads the stat back after setting it and
// shows what it reads.
void SetFlat(HeroStatus& s, Stat stat, int value) {
  switch (stat) {
    case Stat::Agility: s.SetAgilityFlat(value); break;
    case Stat::Intellect: s.SetIntelligenceFlat(value); break;
    case Stat::Health: s.HealthFlat = value; break;
    case Stat::Armor: s.SetArmorFlat(value); break;
    case Stat::Unknown: break;
  }
}

// Here armor is the plain field and health has an accessor, the reverse of the flat pair. Values
// are shares, so a bonus of twenty percent is held as 0.2.
float PercentOf(const HeroStatus& s, Stat stat) {
  switch (stat) {
    case Stat::Agility: return s.AgilityPercent();
    case Stat::Intellect: return s.IntelligencePercent();
    case Stat::Health: return s.HealthPercent();
    case Stat::Armor: return s.ArmorPercent;
    case Stat::Unknown: break;
  }
  return 0;
}

// Unknown is dropped without a report, since StatCommand has refused it by then. A new stat needs
// a case in this switch and the three before it, as well as a word in ParseStat.
void SetPercent(HeroStatus& s, Stat stat, float value) {
  switch (stat) {
    case Stat::Agility: s.SetAgilityPercent(value); break;
    case Stat::Intellect: s.SetIntelligencePercent(value); break;
    case Stat::Health: s.SetHealthPercent(value); break;
    case Stat::Armor: s.ArmorPercent = value; break;
    case Stat::Unknown: break;
  }
}

constexpr const char* NO_HELP = "No help";

// A list as the console prints it: a rule, the title, one entry a line as `show` words it, and a
// closing rule.
template <class Names, class Show>
std::string RuledList(std::string_view title, const Names& names, Show show) {
  // What show returns is appended at once, so it may be a view into the entry it was given. An
  // empty list still prints both rules and the title, and no newline follows the closing rule.
  std::string text = "----------\n";
  text += title;
  text += '\n';
  for (const auto& name : names) {
    text += show(name);
    text += '\n';
  }
  text += "----------";
  return text;
}

// draw and hero.effect.toggle name their hero by number (1-6) and say a bad number and an empty
// lane apart; true when a hero was picked. A template, so the class's own pick result is handed
// in as it is.
template <class Pick>
bool PickedOrSaid(Pick pick, const std::string& word, const Console::OutputDelegate& output) {
  // After a true result the hero pointer filled by PickHero is not null. Draw and HeroEffectToggle
  // rely on that and use the hero without testing it again.
  switch (pick) {
    case Pick::BadNumber: output("invalid hero index " + word, Console::ERROR); return false;
    case Pick::Empty: output("hero not found", Console::ERROR); return false;
    case Pick::Found: break;
  }
  return true;
}

// A flat stat is added into the hero's health, damage and defence sums, so the console holds it
// within what a hero may have (its health's limit): those sums then stay far from the ends of int.
constexpr int MAX_FLAT_STAT = HeroAsset::MAX_HEALTH_LIMIT;
// Both ends come from the constant that ParseFlatStat tests, so the wording follows when the limit
// changes.
const std::string FLAT_STAT_RANGE = " (a flat stat is a whole number from " + std::to_string(-MAX_FLAT_STAT) + " to " +
                                    std::to_string(MAX_FLAT_STAT) + ")";

bool ParseFlatStat(const std::string& word, int& out) {
  int v = 0;
  // Text that is no number and numbers beyond either end fail alike; the two ends themselves are
  // accepted. out keeps its old value on failure.
  if (!engine::TryParseInt(word, v) || v < -MAX_FLAT_STAT || v > MAX_FLAT_STAT) return false;
  out = v;
  return true;
}

// hero.flat and hero.percent once the hero is picked: "hero.X # stat" says the stat's value,
// "hero.X # stat value" sets it and confirms. A hero without a sheet, an unknown stat or a value
// that does not parse (or lies outside what parse takes, which expected words) changes nothing and
// is said. The texts take the hero's name, the stat word and the value.
template <class T>
void StatCommand(HeroVisual* hero, const std::vector<std::string>& words, const Console::OutputDelegate& output,
                 bool (*parse)(const std::string&, T&), T (*get)(const HeroStatus&, Stat),
                 void (*set)(HeroStatus&, Stat, T), const char* setText, const char* showText,
                 const std::string& expected = "") {
  // One test covers three cases: a number that GetHero refused, an empty lane, and a hero without
  // a sheet.
  HeroStatus* sheet = hero ? hero->Effects() : nullptr;
  if (!sheet) {
    output("Invalid hero index", Console::NORMAL);
    return;
  }
  // Index 2 exists only because HeroFlat and HeroPercent insist on three or four words before
  // calling. Any further caller has to make the same check.
  const std::string& word = words[2];
  Stat stat = ParseStat(word);
  if (stat == Stat::Unknown) {
    // Nothing was read or changed: say so rather than confirm a value.
    GameLog::Normal("Unknown stat: " + word);
    output("Unknown stat: " + word, Console::ERROR);
    return;
  }
  if (words.size() == 4) {
    T value{};
    // The value is parsed into a local, so a refused one never reaches the sheet. The range text
    // in expected is added to the reply to show what would have been accepted.
    if (!parse(words[3], value)) {
      output("Invalid number: " + words[3] + expected, Console::NORMAL);
      return;
    }
    set(*sheet, stat, value);
    // The stat is read back from the sheet rather than echoed from the input, so the reply shows
    // what the sheet holds after the setter has run.
    output(engine::Format(setText, AssetName(hero), word, get(*sheet, stat)), Console::NORMAL);
  } else {
    output(engine::Format(showText, AssetName(hero), word, get(*sheet, stat)), Console::NORMAL);
  }
}

}  // namespace

// The commands are live as soon as the object is built. The registered lambdas hold a raw this, so
// the object must stay at its address until Dispose has removed them.
GameManagerConsoleCommands::GameManagerConsoleCommands(GameManager* gm) : _gm(gm) {
  using Method = void (GameManagerConsoleCommands::*)(const Words&, const Output&);
  // One row per command: the word to type, the method it runs, the short description and the
  // longer help. A new command needs a row here and a method with the Method signature.
  struct Entry {
    const char* name;
    Method method;
    const char* description;
    std::string help;
  };
  // clang-format off
  const Entry entries[] = {
      {"draw", &GameManagerConsoleCommands::Draw, "Make a hero draw a specific card by name",
       "draw hero(1-6 bottom to top, left to right) card name. ie: draw 1 \"card name\""},
      {"hero.effect.toggle", &GameManagerConsoleCommands::HeroEffectToggle, "Toggle an effect on the specified hero",
       "hero.effect.set hero(1-6 bottom to top, left to right) effect. ie: hero.effect.set 1 Stealthed"},
      {"hero.effect.list", &GameManagerConsoleCommands::HeroEffectList, "List all possible hero effects by name", NO_HELP},
      {"statuseffect.add", &GameManagerConsoleCommands::StatusEffectAdd, "Add a status effect to the specified hero",
       "hero.effect.set effect_name target caster duration amount\n"
       "effect_name = effect name\n"
       "target and caster are hero ids (1-6 bottom to top, left to right)\n"
       "duration = length of effect in seconds\n"
       "ie: statuseffect.add StatusEffect_Stealth 2 5 10"},
      {"statuseffect.list", &GameManagerConsoleCommands::StatusEffectList, "List all status effects", NO_HELP},
      {"hero.kill", &GameManagerConsoleCommands::HeroKill, "Kill the specified hero.", "hero.kill # (1-6) ie/ hero.kill 1"},
      {"hero.flat", &GameManagerConsoleCommands::HeroFlat, "Get/Set hero's flat stat. hero.flat # stat amount",
       "hero.flat # stat amount\nhero # (1-6)\nstat(agility, might, intellect, spirit, health, armor)\nex. hero.flat 1 agility 2"},
      {"hero.percent", &GameManagerConsoleCommands::HeroPercent, "Get/Set hero's percent stat. hero.percent # stat amount",
       "hero.percent # stat amount\nhero # (1-6)\nstat(agility, might, intellect, spirit, health, armor)\nex. hero.flat 1 agility .2"},
      {"hero.stats", &GameManagerConsoleCommands::HeroStats, "Lists the hero's stats. ex hero.stats 1", NO_HELP},
      {"hero.shock", &GameManagerConsoleCommands::HeroShock, "Add stacks of shock to hero. ex. hero.shock 1 5", NO_HELP},
      {"ap", &GameManagerConsoleCommands::SetAP, "Set AP", NO_HELP},
      {"codex", &GameManagerConsoleCommands::Codex, "Show the codex", NO_HELP},
      {"teleport", &GameManagerConsoleCommands::Teleport, "Enabled teleporting to any node", NO_HELP},
      {"clearQueue", &GameManagerConsoleCommands::ClearQueue, "Clear the command queue", NO_HELP},
      {"unlockVendors", &GameManagerConsoleCommands::UnlockVendors, "Unlock all vendors at all capitals", NO_HELP},
      {"fasttravel", &GameManagerConsoleCommands::FastTravel, "Activate capital fast travel", NO_HELP},
      {"ui", &GameManagerConsoleCommands::UI, "Toggle the UI", NO_HELP},
      {"pick3_ability", &GameManagerConsoleCommands::Pick3Ability, "Show ability pick 3", NO_HELP},
      {"pick3_artifact", &GameManagerConsoleCommands::Pick3Artifact, "Show artifact pick 3", NO_HELP},
      {"pick3_minion", &GameManagerConsoleCommands::Pick3Minion, "Show minion pick 3", NO_HELP},
      {"pick3_item", &GameManagerConsoleCommands::Pick3Item, "Show item pick 3", NO_HELP},
      {"pick3_heirloom", &GameManagerConsoleCommands::Pick3Heirloom, "Show heirloom pick 3", NO_HELP},
      {"discover_all_nodes", &GameManagerConsoleCommands::DiscoverAll, "Discover All Non-Battle Nodes", NO_HELP},
      {"herobundle", &GameManagerConsoleCommands::HeroBundle, "Show random hero bundle pick", NO_HELP},
      {"transmute_ability", &GameManagerConsoleCommands::TransmuteAbility, "Show the transmute ability window", NO_HELP},
      {"transmute_artifact", &GameManagerConsoleCommands::TransmuteArtifact, "Show the transmute artifact window", NO_HELP},
  };
  // clang-format on
  for (const Entry& e : entries) {
    // Copied out of the row so that the lambda carries its own method pointer. The table is local
    // to the constructor, and a captured reference to the row would dangle as soon as the
    // constructor returns.
    Method method = e.method;
    // The this that follows the lambda is the owner key. Dispose hands the same pointer to
    // RemoveOwnerListners, which is how these rows are found again before the object goes away.
    Console::Add(
        e.name, [this, method](const Words& words, const Output& output) { (this->*method)(words, output); }, this,
        e.description, e.help);
  }
}

// Destruction goes through Dispose, so whoever holds the object may dispose of it early and still
// delete it later.
GameManagerConsoleCommands::~GameManagerConsoleCommands() { Dispose(); }

void GameManagerConsoleCommands::Dispose() {
  // Makes repeated calls harmless: an explicit Dispose followed by the destructor removes the
  // commands once.
  if (_disposed) return;
  _disposed = true;
  // From here on Side gives null and Teleport returns at once, so a method called on a disposed
  // object finds no heroes to change.
  _gm = nullptr;
  // Takes out the rows registered with this object as owner. If there is no console, nothing is
  // left to remove, hence the null test.
  if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
}

// Gives null once the manager pointer is gone. Callers pass the result straight to InLane, which
// accepts null.
Player* GameManagerConsoleCommands::Side(bool local) const {
  if (!_gm) return nullptr;
  return local ? _gm->LocalPlayer() : _gm->RemotePlayer();
}

GameManagerConsoleCommands::HeroPick GameManagerConsoleCommands::PickHero(const std::string& arg,
                                                                          HeroVisual*& hero) const {
  // Cleared before any check, so a failed pick cannot leave an earlier hero in the caller's
  // variable.
  hero = nullptr;
  int number = 0;
  if (!engine::TryParseInt(arg, number) || number < 1 || number > 6) return HeroPick::BadNumber;
  // Numbers 1 to 3 are lanes 1 to 3 of the local side, and 4 to 6 are lanes 1 to 3 of the remote
  // side. So 2 means local lane 2, and 5 becomes 5 - 3, remote lane 2.
  bool local = number <= 3;
  Player* side = Side(local);
  int lane = local ? number : number - 3;
  hero = InLane(side, lane);
  return hero ? HeroPick::Found : HeroPick::Empty;
}

// The short form of PickHero, for commands that treat both failures as null. Only an empty lane is
// logged here; a bad number returns null silently, so telling the user is left to the command.
HeroVisual* GameManagerConsoleCommands::GetHero(const std::string& arg) const {
  HeroVisual* hero = nullptr;
  if (PickHero(arg, hero) == HeroPick::Empty) GameLog::Error("Hero not found!");
  return hero;
}

// ---------------------------------------------------------------- hero commands

void GameManagerConsoleCommands::Draw(const Words& words, const Output& output) {
  if (words.size() < 3) {
    output("not enough args. See commands help. help draw", Console::ERROR);
    return;
  }
  HeroVisual* hero = nullptr;
  if (!PickedOrSaid(PickHero(words[1], hero), words[1], output)) return;
  // Only this one word is taken as the card name, which is why the help shows the name in quotes.
  // Any words after it are ignored.
  const std::string& cardName = words[2];
  std::shared_ptr<CardAsset> card;
  // The lookup is a hook that may be unset. The card then stays null and gets the same reply as a
  // name that is not known.
  if (auto& lookup = AssetServices::Get().CardFromName) card = lookup(cardName, true);
  if (!card) {
    output("card not found! " + cardName, Console::ERROR);
    return;
  }
  if (!hero->heroDeck) {
    output(AssetName(hero) + " has no deck to draw from", Console::ERROR);
    return;
  }
  // Hero, card and deck are all known to be present by now. The reply uses the name from the card
  // asset, not the word that was typed.
  hero->heroDeck->DrawNext(card);
  output(AssetName(hero) + " drawing " + card->name + " next", Console::NORMAL);
}

void GameManagerConsoleCommands::HeroEffectToggle(const Words& words, const Output& output) {
  if (words.size() < 3) {
    output("not enough args. See commands help. help hero.effect.toggle", Console::ERROR);
    return;
  }
  HeroVisual* hero = nullptr;
  if (!PickedOrSaid(PickHero(words[1], hero), words[1], output)) return;
  HeroEffects flag{};
  // The console prints a command's failure in its error colour.
  if (!ParseHeroEffect(words[2], flag))
    throw std::invalid_argument("Requested value '" + words[2] + "' was not found in HeroEffects");
  // The effect word is settled before the sheet is fetched, so a misspelt effect is reported even
  // for a hero without a sheet. Both of these failures leave by exception, while a bad number or
  // an empty lane is answered through output.
  HeroStatus* sheet = hero->Effects();
  if (!sheet) throw std::runtime_error(AssetName(hero) + " has no hero status");
  // Taken from the table and not from the typed word, so "hero.effect.toggle 1 3" answers with
  // "Stunned" and not with 3. ParseHeroEffect has already kept the index within the table.
  const std::string flagName(kHeroEffectNames[static_cast<int>(flag)]);
  if (sheet->Has(flag)) {
    sheet->Unset(flag);
    output(engine::Format("Unset {0} on {1}", flagName, AssetName(hero)), Console::NORMAL);
  } else {
    sheet->Set(flag, nullptr);
    output(engine::Format("Set {0} on {1}", flagName, AssetName(hero)), Console::NORMAL);
  }
}

void GameManagerConsoleCommands::HeroEffectList(const Words&, const Output& output) {
  // Prints the same table that ParseHeroEffect searches, so each name listed can be typed back
  // into hero.effect.toggle.
  output(RuledList("Hero Effects List", kHeroEffectNames, [](std::string_view name) { return name; }), Console::NORMAL);
}

void GameManagerConsoleCommands::StatusEffectAdd(const Words& words, const Output& output) {
  // The command takes exactly its four arguments (the amount is always 1).
  if (words.size() < 5) {
    output("Not enough args. See help statuseffect.add", Console::ERROR);
    return;
  }
  if (words.size() > 5) {
    output("Input error. see help", Console::ERROR);
    return;
  }
  try {
    // Both heroes are looked up before either is tested, so an empty target lane and an empty
    // caster lane each leave their own log line.
    HeroVisual* target = GetHero(words[2]);
    HeroVisual* caster = GetHero(words[3]);
    int duration = 0;
    bool added = false;
    // Only a duration that parses but lies out of range gets this reply: 999 passes, 1000 does
    // not. A word such as "long" skips the block, fails the second parse further down and ends in
    // the general input error.
    if (engine::TryParseInt(words[4], duration) &&
        (duration < BaseStatusEffect::DOESNT_EXPIRE || duration > MAX_STATUS_DURATION)) {
      output("the duration " + words[4] + " is not a whole number from -1 (no end) to " +
                 std::to_string(MAX_STATUS_DURATION),
             Console::ERROR);
      return;
    }
    // The typed numbers are board positions while the status code takes hero ids, hence the ID()
    // calls. The prefix is added here, so "Shock" is looked up as "StatusEffect_Shock".
    if (target && caster && engine::TryParseInt(words[4], duration))
      added = AddStatusEffectByName("StatusEffect_" + words[1], target->ID(), caster->ID(), duration, 1);
    // One reply covers a missing target or caster, a duration that is no number, an unknown status
    // name and an add that returned null.
    if (!added) {
      output("Input error. see help", Console::ERROR);
      return;
    }
    output(engine::Format("added {0} to {1}", words[1], AssetName(target)), Console::NORMAL);
  } catch (const std::exception& e) {
    // An exception raised while the status is being added stops here. The log keeps its text under
    // the command's name, and the user sees the general input error.
    GameLog::Warning(std::string("statuseffect.add: ") + e.what());
    output("Input error. see help", Console::ERROR);
  }
}

void GameManagerConsoleCommands::StatusEffectList(const Words&, const Output& output) {
  // Each class without its "StatusEffect_" prefix.
  output(RuledList("Status Effects List", StatusClasses(),
                   [](const StatusClass& c) {
                     // The prefix is 13 characters long, so "StatusEffect_Shock" is listed as
                     // "Shock", the form statuseffect.add expects. substr throws when the start
                     // lies past the end of the name, so no class name in the table may be shorter
                     // than the prefix.
                     return std::string_view(c.name).substr(std::string_view("StatusEffect_").size());
                   }),
         Console::NORMAL);
}

void GameManagerConsoleCommands::HeroKill(const Words& words, const Output& output) {
  if (words.size() < 2) {
    output("Not enough args. See help hero.kill", Console::ERROR);
    return;
  }
  HeroVisual* hero = GetHero(words[1]);
  // A bad number and an empty lane get the same reply here; the empty lane has also been logged by
  // GetHero.
  if (!hero) {
    output("invalid hero index " + words[1], Console::ERROR);
    return;
  }
  hero->Die(0);
  output("Killed " + AssetName(hero), Console::NORMAL);
}

void GameManagerConsoleCommands::HeroFlat(const Words& words, const Output& output) {
  if (words.size() != 3 && words.size() != 4) {
    output("Not enough args. See help hero.flat", Console::ERROR);
    return;
  }
  // The parser, getter and setter must belong together, and the explicit int makes the three
  // function pointers fit. For "hero.flat 1 agility 2" the hero is the one in local lane 1; the 2
  // passes ParseFlatStat, goes in through SetAgilityFlat and is read back for the reply.
  StatCommand<int>(GetHero(words[1]), words, output, &ParseFlatStat, &FlatOf, &SetFlat, "Set {0}'s flat {1} to {2}",
                   "{0}'s flat {1} is {2}", FLAT_STAT_RANGE);
}

void GameManagerConsoleCommands::HeroPercent(const Words& words, const Output& output) {
  if (words.size() != 3 && words.size() != 4) {
    output("Not enough args. See help hero.percent", Console::ERROR);
    return;
  }
  // The same path with the float functions: "hero.percent 4 armor .2" sets ArmorPercent to 0.2 on
  // the hero in remote lane 1.
  StatCommand<float>(GetHero(words[1]), words, output, &ParsePercentStat, &PercentOf, &SetPercent,
                     "Set {0}'s pecent {1} to {2}", "{0}'s percent {1} is {2}", PERCENT_STAT_RANGE);
}

void GameManagerConsoleCommands::HeroStats(const Words& words, const Output& output) {
  if (words.size() != 2) {
    output("No hero specified", Console::ERROR);
    return;
  }
  HeroVisual* hero = GetHero(words[1]);
  HeroStatus* sheet = hero ? hero->Effects() : nullptr;
  if (!sheet) {
    output("Invalid hero specified", Console::ERROR);
    return;
  }
  // Each line shows the flat value, a colon and the share, so 5 flat with a share of 0.2 reads
  // "Agility: 5:0.2". The lambda dereferences the sheet, which is why it comes after the null
  // test.
  auto line = [&](const char* label, Stat stat) {
    return std::string(label) + std::to_string(FlatOf(*sheet, stat)) + ":" + engine::ToString(PercentOf(*sheet, stat));
  };
  output(AssetName(hero) + " stats\n" + line("Agility: ", Stat::Agility) + "\n" + line("Intellect: ", Stat::Intellect) +
             "\n" + line("Health: ", Stat::Health) + "\n" + line("Armor: ", Stat::Armor),
         Console::NORMAL);
}

void GameManagerConsoleCommands::HeroShock(const Words& words, const Output& output) {
  // A wrong number of words ends the command without a reply, and so does a hero that cannot be
  // found. Only a refused amount or a failed add is answered with an error.
  if (words.size() != 3) return;
  HeroVisual* hero = GetHero(words[1]);
  if (!hero) return;
  int stacks = 1;
  // A word that is no number counts as one stack. A number outside the range is not clamped but
  // refused just below, while 0 is let through.
  if (!engine::TryParseInt(words[2], stacks)) stacks = 1;
  if (stacks < 0 || stacks > MAX_SHOCK_STACKS) {
    output(words[2] + " is not a whole number of stacks from 0 to " + std::to_string(MAX_SHOCK_STACKS), Console::ERROR);
    return;
  }
  // The typed stacks travel as the amount. The duration is fixed at 10, and 0 is passed where
  // statuseffect.add gives the id of a caster.
  bool added = AddStatusEffectByName("StatusEffect_Shock", hero->ID(), 0, 10, stacks);
  if (!added) {
    output("No shock added to " + AssetName(hero), Console::ERROR);
    return;
  }
  output(engine::Format("Added {0} stacks of shock", stacks), Console::NORMAL);
}

void GameManagerConsoleCommands::SetAP(const Words& words, const Output& output) {
  if (words.size() != 2) return;
  int ap = 6;
  // A word that is no number falls back to 6, so "ap full" sets 6 AP. Numbers are held to the
  // range instead: 0 and 99 are accepted, 100 is refused.
  if (!engine::TryParseInt(words[1], ap)) ap = 6;
  if (ap < 0 || ap > MAX_CONSOLE_AP) {
    output(words[1] + " is not a whole number of AP from 0 to " + std::to_string(MAX_CONSOLE_AP), Console::ERROR);
    return;
  }
  Player* local = Side(true);
  // Only the local side is changed, and empty lanes are skipped. Success is not reported; only a
  // refused number gets a reply.
  for (int lane = 1; lane <= 3; ++lane)
    if (HeroVisual* hero = InLane(local, lane)) hero->SetHeroAP(ap);
}

// ---------------------------------------------------------------- campaign shortcuts

void GameManagerConsoleCommands::Codex(const Words&, const Output&) { Run().ShowCodex(); }

void GameManagerConsoleCommands::Teleport(const Words&, const Output& output) {
  if (!_gm) return;
  // The new state is worked out once and used for both the flag and the reply, so the two cannot
  // disagree.
  const bool on = !_gm->CanTeleport;
  _gm->CanTeleport = on;
  output(on ? "Teleportation enabled" : "Teleportation disabled", Console::NORMAL);
}

void GameManagerConsoleCommands::ClearQueue(const Words&, const Output&) { Command::Clear(); }

void GameManagerConsoleCommands::UnlockVendors(const Words&, const Output& output) {
  // A false result is taken to mean that no run is in progress, and the command then says so
  // instead of confirming.
  if (!Run().UnlockAllVendors()) {
    output("Not on a run!", Console::ERROR);
    return;
  }
  output("All vendors unlocked", Console::NORMAL);
}

void GameManagerConsoleCommands::FastTravel(const Words&, const Output&) { Run().AddTeleportCharge(); }

void GameManagerConsoleCommands::UI(const Words&, const Output&) {
  // The state is remembered in this object and not read from the interface. If something else
  // shows or hides the interface in between, the command may ask for the state it is already in.
  _uiToggle = !_uiToggle;
  Run().ShowBattleInterface(_uiToggle);
}

// Abilities and artifacts share one hook, told apart by the first argument: true for abilities,
// false for artifacts. The second argument is the place where Pick3Heirloom passes a rarity; the
// two plain picks pass -1.
void GameManagerConsoleCommands::Pick3Ability(const Words&, const Output&) { Run().Pick3(true, -1); }

void GameManagerConsoleCommands::Pick3Artifact(const Words&, const Output&) { Run().Pick3(false, -1); }

void GameManagerConsoleCommands::Pick3Minion(const Words&, const Output&) { Run().Pick3Minions(); }

void GameManagerConsoleCommands::Pick3Item(const Words&, const Output&) { Run().Pick3Potions(); }

// Goes through the artifact form of the hook, with the heirloom rarity in place of the -1.
void GameManagerConsoleCommands::Pick3Heirloom(const Words&, const Output&) { Run().Pick3(false, HEIRLOOM_RARITY); }

void GameManagerConsoleCommands::DiscoverAll(const Words&, const Output&) { Run().DiscoverAllNodes(); }

void GameManagerConsoleCommands::HeroBundle(const Words&, const Output&) {
  // The roll starts at 0 while lanes start at 1, hence the + 1. The lane is chosen before anyone
  // looks at who stands there, so a roll that lands on an empty lane shows nothing, and typing the
  // command again rolls anew.
  int lane = engine::Random::Range(0, 3) + 1;
  Player* local = Side(true);
  HeroVisual* hero = InLane(local, lane);
  if (hero) Run().Pick3HeroBundle(hero, 3);
}

void GameManagerConsoleCommands::TransmuteAbility(const Words&, const Output&) { Run().TransmuteAbility(); }

void GameManagerConsoleCommands::TransmuteArtifact(const Words&, const Output&) { Run().TransmuteArtifact(); }
