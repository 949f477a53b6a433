// The card-text formatter of the presentation registry: placeholders become the numbers the card
// would really produce for its hero (coloured by school, marked when they differ from the
// printed base), game keywords become bold, damage kinds and schools take their colours, and in
// story texts map words and lore names become hover links whose help text is supplied here too.
// The keyword and link passes apply only in English, since the words they look for are English.
//
// Word replacement works on the text outside rich-text tags only. Later entries still wrap words
// inside the text that earlier entries wrapped (Armor inside a wrapped Armorsteal), but never a
// tag's own contents, so a link id such as "fragment" can never be rewritten into broken markup.
// Monster names are matched as plain text, never as patterns.

#include <algorithm>
#include <cctype>
#include <exception>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "foundation/assets/card_asset.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

namespace {

bool English() { return Settings::Language() == Localizer::Languages::English; }

// ---- plain-text replacement outside tags ----

// Replaces every occurrence of `word` in the parts of `text` outside rich-text tags ("<...>").
// A '<' without a closing '>' is plain text.
std::string ReplaceOutsideTags(const std::string& text, std::string_view word, std::string_view replacement) {
  if (word.empty()) return text;
  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    size_t runEnd;
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      if (close != std::string::npos) {
        out.append(text, i, close - i + 1);
        i = close + 1;
        continue;
      }
      runEnd = n;  // no tag closes any more: the rest is plain text
    } else {
      runEnd = text.find('<', i);
      if (runEnd == std::string::npos) runEnd = n;
    }
    const std::string_view run(text.data() + i, runEnd - i);
    size_t pos = 0;
    for (size_t hit = run.find(word); hit != std::string_view::npos; hit = run.find(word, pos)) {
      out.append(run.substr(pos, hit - pos));
      out.append(replacement);
      pos = hit + word.size();
    }
    out.append(run.substr(pos));
    i = runEnd;
  }
  return out;
}

// The contains-then-replace step of every keyword and link entry.
void ApplyEntry(std::string& text, const std::string& word, const std::string& replacement) {
  if (text.find(word) == std::string::npos) return;
  text = ReplaceOutsideTags(text, word, replacement);
}

std::string Keyword(const std::string& word) { return "<b><size=110%>" + word + "</size></b>"; }

std::string ColouredKeyword(const std::string& word, const std::string& colour) {
  return "<color=" + colour + "><b><size=110%>" + word + "</size></b></color>";
}

std::string LinkMarkup(const std::string& id, const std::string& shown) {
  return "<b><size=110%><link=\"" + id + "\">" + shown + "</link></size></b>";
}

// "Loot Cache" gives "lootCache": the first word in lower case, each further word capitalised,
// blanks removed.
std::string LowerCamel(const std::string& words) {
  std::string out;
  bool firstWord = true, startOfWord = true;
  for (char c : words) {
    if (c == ' ') {
      if (!out.empty()) firstWord = false;
      startOfWord = true;
      continue;
    }
    const auto u = static_cast<unsigned char>(c);
    if (firstWord) out += static_cast<char>(std::tolower(u));
    else if (startOfWord) out += static_cast<char>(std::toupper(u));
    else out += c;
    startOfWord = false;
  }
  return out;
}

// ---- pattern replacement for the placeholders ----

// The compiled expression of a placeholder pattern. The patterns are a handful of fixed strings
// and every card text is run through them, so each is compiled once (compiling one costs far more
// than searching a card's text with it). An invalid pattern throws, as compiling it always did,
// and is not kept.
const std::regex& Compiled(const std::string& pattern) {
  static std::unordered_map<std::string, std::regex> compiled;
  auto it = compiled.find(pattern);
  if (it == compiled.end()) it = compiled.emplace(pattern, std::regex(pattern)).first;
  return it->second;
}

// The texts a placeholder pattern stands for, when it is one: an escaped '[', letters or digits,
// at most one class of digits ("[1-3]"), and the closing ']', as in "\\[d1]" or "\\[d[1-3]]". A
// card text is searched for those as plain text, which answers what the expression would at a
// small part of its cost. Any other pattern answers nothing and goes through the expression.
std::vector<std::string> PlaceholderTexts(std::string_view pattern) {
  if (pattern.size() < 3 || pattern.substr(0, 2) != "\\[" || pattern.back() != ']') return {};
  const std::string_view inner = pattern.substr(2, pattern.size() - 3);
  std::string head, tail;
  char from = 0, to = 0;
  for (size_t i = 0; i < inner.size(); ++i) {
    const char ch = inner[i];
    if (ch == '[') {
      if (from || i + 4 >= inner.size() || inner[i + 2] != '-' || inner[i + 4] != ']') return {};
      from = inner[i + 1];
      to = inner[i + 3];
      if (!std::isdigit(static_cast<unsigned char>(from)) || !std::isdigit(static_cast<unsigned char>(to)) || from > to)
        return {};
      i += 4;
    } else if (std::isalnum(static_cast<unsigned char>(ch))) {
      (from ? tail : head) += ch;
    } else {
      return {};
    }
  }
  std::vector<std::string> texts;
  if (!from) {
    texts.push_back("[" + head + "]");
  } else {
    for (char d = from; d <= to; ++d) texts.push_back("[" + head + d + tail + "]");
  }
  return texts;
}

// PlaceholderTexts, worked out once for each pattern.
const std::vector<std::string>& PlaceholderTextsOf(const std::string& pattern) {
  static std::unordered_map<std::string, std::vector<std::string>> known;
  auto it = known.find(pattern);
  if (it == known.end()) it = known.emplace(pattern, PlaceholderTexts(pattern)).first;
  return it->second;
}

bool Contains(const std::string& text, const std::string& pattern) {
  const std::vector<std::string>& plain = PlaceholderTextsOf(pattern);
  if (plain.empty()) return std::regex_search(text, Compiled(pattern));
  for (const std::string& p : plain)
    if (text.find(p) != std::string::npos) return true;
  return false;
}

// Every match of the pattern replaced by the replacement taken literally. Nothing changes when the
// pattern does not match; a pattern that is not a valid expression is reported to the caller.
bool ReplacePattern(const std::string& text, const std::string& pattern, const std::string& replacement,
                    std::string& out) {
  if (const std::vector<std::string>& plain = PlaceholderTextsOf(pattern); plain.size() == 1) {
    const std::string& p = plain.front();
    size_t at = text.find(p);
    if (at == std::string::npos) return false;
    out.clear();
    size_t last = 0;
    for (; at != std::string::npos; at = text.find(p, last)) {
      out.append(text, last, at - last);
      out.append(replacement);
      last = at + p.size();
    }
    out.append(text, last, std::string::npos);
    return true;
  }
  const std::regex& rx = Compiled(pattern);
  if (!std::regex_search(text, rx)) return false;
  out.clear();
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.cbegin(), text.cend(), rx), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    out.append(replacement);
    last = (*it)[0].second;
  }
  out.append(last, text.cend());
  return true;
}

bool Matches(const std::string& text, const char* pattern) { return Contains(text, pattern); }

// A whole percent as a decimal fraction: 20 gives "0.2", 5 gives "0.05", 150 gives "1.5".
std::string PercentAsFraction(int percent) {
  const bool negative = percent < 0;
  const long magnitude = negative ? -static_cast<long>(percent) : percent;
  std::string out = (negative ? "-" : "") + std::to_string(magnitude / 100);
  const long cents = magnitude % 100;
  if (cents != 0) {
    std::string frac = (cents < 10 ? "0" : "") + std::to_string(cents);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    out += "." + frac;
  }
  return out;
}

int WholePercent(float fraction) { return engine::Mathf::RoundToInt(fraction * 100.0f); }

// The plus-style break-down of healing, armour, intellect and minion numbers.
std::string PlusBreakDown(int base, int flat, int percent) {
  const std::string b = std::to_string(base);
  if (flat >= 1 && percent >= 1) return b + " [+" + std::to_string(flat) + "] [+" + std::to_string(percent) + "%]";
  if (flat >= 1) return b + " [+" + std::to_string(flat) + "]";
  if (percent >= 1) return b + " [+" + std::to_string(percent) + "%]";
  return b;
}

// A number that could not be filled is logged with what it was and the pattern it was for.
void Failed(const char* what, const std::string& regx, const std::exception& e) {
  GameLog::Error(std::string("Card text: the ") + what + " for the pattern \"" + regx + "\" failed: " + e.what());
}

// Whether the text holds the placeholder "[<family><number>]" as written. Every card text is
// run past all twelve numbered placeholders and holds one or two of them: this look needs no
// pattern built and no table searched, so a placeholder the text lacks costs next to nothing.
bool HoldsPlaceholder(const std::string& text, char family, char number) {
  const char placeholder[4] = {'[', family, number, ']'};
  return text.find(placeholder, 0, sizeof placeholder) != std::string::npos;
}

// A card whose second or third slot carries no effect of its own writes the first effect's second
// and third values there: "[d2]" in "Deal [d1] damage, plus [d2] for each Shock on the target" is
// the first effect's amount per stack. Such a value (a per-stack amount, a count, a cap, a
// threshold, a percent) is shown as written, in or out of battle: the slot's own amount of 0, or a
// damage roll worked out from it with no target, would read "plus 0 for each Shock".
std::string FillFirstEffectNumbers(std::string text, const CardAsset& card, const std::string& schoolColour) {
  struct Slot {
    const std::string& script;
    int value;
    char number;
  };
  const Slot slots[] = {{card.AbilityScriptName_Second, card.specialAbilityAmount2, '2'},
                        {card.AbilityScriptName_Third, card.specialAbilityAmount3, '3'}};
  for (const Slot& slot : slots) {
    if (!slot.script.empty()) continue;
    const std::string value = std::to_string(slot.value);
    for (const char family : {'d', 'h', 'a', 'i'}) {
      if (!HoldsPlaceholder(text, family, slot.number)) continue;
      const std::string placeholder = std::string("\\[") + family + slot.number + "]";
      const std::string shown = family == 'd' ? "<color=" + schoolColour + ">" + value + "</color>" : value;
      std::string out;
      if (ReplacePattern(text, placeholder, shown, out)) text = std::move(out);
    }
  }
  return text;
}

using Number = CardTextBattle::Number;

// The number a base amount comes to for the hero, and its bonus; the printed number without the
// battle's answer.
int ValueOf(Number number, int base, ComboType school, HeroVisual* hero, const CardAsset* card) {
  return CardTextBattle::Value ? CardTextBattle::Value(number, base, school, hero, card) : base;
}

CardTextBattle::Bonus BonusOf(Number number, ComboType school, HeroVisual* hero, const CardAsset* card) {
  return CardTextBattle::BonusOf ? CardTextBattle::BonusOf(number, school, hero, card) : CardTextBattle::Bonus{};
}

// The number as a breakdown (base, flat bonus, percentage) or as the value it comes to.
std::string BonusOrValue(Number number, int base, ComboType school, HeroVisual* hero, const CardAsset* card,
                         bool showBreakDown) {
  if (!showBreakDown) return std::to_string(ValueOf(number, base, school, hero, card));
  const CardTextBattle::Bonus bonus = BonusOf(number, school, hero, card);
  return PlusBreakDown(base, bonus.flat, WholePercent(bonus.percent));
}

std::string BeautifyMinion(const std::string& text, const std::string& regx, const std::shared_ptr<CardAsset>& card,
                           HeroVisual* hero, bool showBreakDown, bool health) {
  if (!card) return text;
  std::string replacement;
  try {
    const int base = health ? card->MaxHealth : card->Attack;
    std::optional<CardTextBattle::MinionNumber> number;
    if (CardTextBattle::Minion) number = CardTextBattle::Minion(*card, hero, health);
    if (!number) replacement = std::to_string(base);
    else if (!showBreakDown) replacement = std::to_string(number->value);
    else replacement = PlusBreakDown(base, number->bonus.flat, WholePercent(number->bonus.percent));
  } catch (const std::exception& e) {
    Failed("minion number", regx, e);
    replacement = std::to_string(health ? card->MaxHealth : card->Attack);
  }
  std::string out;
  try {
    // Only the placeholder takes the number; the rest of the text stays.
    if (ReplacePattern(text, regx, replacement, out)) return out;
  } catch (const std::exception& e) {
    Failed("minion number", regx, e);
  }
  return text;
}

// ---- help texts ----

struct HelpText {
  const char* id;
  const char* text;
};

// Fixed English texts of the link ids; the curse and blessing ids are answered from their
// descriptions instead.
constexpr HelpText HELP_TEXTS[] = {
    {"trader", "Trade your items and \nartifacts for Gold"},
    {"vekor", "The corrupted god whose \nShards poison the land"},
    {"shardBattle", "A battle against a Shard guardian. \nWin it to claim a story reward"},
    {"anadorian", "A lush, mystical forest filled with \nglowing streams, and powerful wildlife"},
    {"vaviru", "A lush, mystical forest filled with \nglowing streams, and powerful wildlife"},
    {"hero", "The members of your party. \nEach brings a deck of abilities"},
    {"town", "A safe place to rest, \nshop and recruit"},
    {"akkamar", "An ancient name spoken \nwith fear across the provinces"},
    {"superElite", "An elite enemy empowered by Corruption. \nHarder to beat, richer in rewards"},
    {"randomBlessing", "Grants one Blessing \nchosen at random"},
    {"umbra", "The spirit of the Void school"},
    {"village", "A small settlement offering \naid to travellers"},
    {"outpost", "A fortified camp where \nsupplies can be bought"},
    {"uzir", "A scorched desert province \nof ruins and sandstorms"},
    {"essence", "Gaining 5 of these earns any \nHero a permanent upgrade for the run"},
    {"cataclysm",
     "Cataclysm occurs when the Corruption spreads too deep into the land. \nIt will Corrupt 3 nodes per step, "
     "leaving behind Rifts. \nThese Rifts damage your whole party, so step carefully"},
    {"trainer", "Teaches your Heroes \nnew abilities"},
    {"lootCache", "A hidden stash of \nitems and Gold"},
    {"health", "When this drops to 0 on \nany Hero, your run ends"},
    {"malevolantCurse", "Missing Description... Heroes supposed to start with 4 Hex... WIP?"},
    {"transmute", "Turn an ability or artifact \ninto a new one"},
    {"aranax", "An ancient spider queen \nlurking in the dark"},
    {"artifact", "Equipment that changes \nhow your Heroes fight"},
    {"stones", "Precious stones used \nto pay for upgrades"},
    {"forge", "Upgrade your abilities \nand artifacts here"},
    {"item", "A consumable that can be \nused once on the map"},
    {"randomCurse", "Inflicts one Curse \nchosen at random"},
    {"poisonCloudHazard",
     "Poison Cloud: All Characters receieve 2 Poison at the start of the Round. \nHazards only affect Battle "
     "nodes, and remaing until the end of the Run"},
    {"scout", "Reveals the nodes \naround you"},
    {"shrine", "Pray here to receive \na Blessing"},
    {"ability", "A card your Hero \ncan cast in battle"},
    {"mentor", "Shares wisdom that \nstrengthens your Heroes"},
    {"scorchedLands", "A burning wasteland \nof fire and ash"},
    {"alchemist", "Brews and sells \nconsumable items"},
    {"capital", "Every Province has one! Can Teleport \nhere every 20 Corruption gained"},
    {"corruption", "Rises with every step. \nThe higher it is, the harder the enemies"},
    {"gold", "The currency of the \nprovinces"},
    {"cleanse", "Removes harmful \neffects"},
    {"shardsDrop", "Shards fall on the map \nwhere Corruption spreads"},
    {"websHazard",
     "Webs: All Characters receieve Root at the start of the Round. \nHazards only affect Battle nodes, and "
     "remaing until the end of the Run"},
    {"purifyingFloodsHazard",
     "Purifying Floods: All Characters receive 2 Cleanse and 2 Dispel at the start of the Round. \nHazards only "
     "affect Battle nodes, and remaing until the end of the Run"},
    {"fragment", "Shard Fragments are used to \nupgrade your abilities"},
};

struct LinkEntry {
  const char* word;
  const char* id;     // null: the word in lower camel case
  const char* shown;  // null: the word itself
};

constexpr LinkEntry LINK_ENTRIES[] = {
    {"Capital", nullptr, nullptr},
    {"Town", nullptr, nullptr},
    {"Village", nullptr, nullptr},
    {"Mentor", nullptr, nullptr},
    {"Outpost", nullptr, nullptr},
    {"Shrine", nullptr, nullptr},
    {"Trader", nullptr, nullptr},
    {"Loot Cache", nullptr, nullptr},
    {"LootCache", "lootCache", "Loot Cache"},
    {"Alchemist", nullptr, nullptr},
    {"Forge", nullptr, nullptr},
    {"Trainer", nullptr, nullptr},
    {"Ability", nullptr, nullptr},
    {"Artifact", nullptr, nullptr},
    {"Gold", nullptr, nullptr},
    {"Heroes", "hero", "Heroes"},
    {"Hero", nullptr, nullptr},
    {"Scout", nullptr, nullptr},
    {"Corrupted", "corruption", "Corrupted"},
    {"Corruption", nullptr, nullptr},
    {"Essence", nullptr, nullptr},
    {"Shards Drop", nullptr, nullptr},
    {"Shard Drop", "shardsDrop", "Shard Drop"},
    {"Fragment", nullptr, nullptr},
    {"fragment", "fragment", "Fragment"},
    {"Stones", nullptr, nullptr},
    {"Transmute", nullptr, nullptr},
    {"Consumable", "item", "Item"},
    {"Potion", "item", "Item"},
    {"Item", nullptr, nullptr},
    {"Cataclysm", nullptr, nullptr},
    {"Cleanse", nullptr, nullptr},
    {"Super Elite", nullptr, nullptr},
    {"Shard Battle", nullptr, nullptr},
    {"Vekor", nullptr, nullptr},
    {"Umbra", nullptr, nullptr},
    {"Aranax", nullptr, nullptr},
    {"Vaviruian", "vaviru", "Vaviruian"},
    {"Vaviru", nullptr, nullptr},
    {"Scorched Lands", nullptr, nullptr},
    {"Uzir", nullptr, nullptr},
    {"Akkamar", nullptr, nullptr},
    {"Random Blessing", nullptr, nullptr},
    {"Random Curse", nullptr, nullptr},
    {"Blessing of Cleansing", nullptr, nullptr},
    {"Blessing of Luck", nullptr, nullptr},
    {"Blessing of Fortitude", nullptr, nullptr},
    {"Blessing of Fortune", nullptr, nullptr},
    {"Blessing of Dark Ritual", nullptr, nullptr},
    {"Blessing of Valiance", nullptr, nullptr},
    {"Blessing of Strength", nullptr, nullptr},
    {"Curse of Withering", nullptr, nullptr},
    {"Curse of Draining", nullptr, nullptr},
    {"Curse of Rot", nullptr, nullptr},
    {"Curse of Blood", nullptr, nullptr},
    {"Smoldering Curse", nullptr, nullptr},
    {"Malevolant Curse", nullptr, nullptr},
    {"Noxious Curse", nullptr, nullptr},
    {"Poison Cloud Hazard", nullptr, nullptr},
    {"Webs Hazard", nullptr, nullptr},
    {"Purifying Floods Hazard", nullptr, nullptr},
};
static_assert(std::size(LINK_ENTRIES) == 61);

// The plain keywords, in their order of application (entries 4 to 107 and 113 to 140).
constexpr const char* KEYWORDS_FIRST[] = {
    "Regenerate", "Regeneration", "Ammo",          "Armorsteal",  "Armor",       "Backlash",  "Bleeding",
    "Bleed",      "Blight",       "Bolster",       "Break Armor", "Brittle",     "Burned",    "Burn",
    "Cleanse",    "Combo",        "Core Target",   "Corruption",  "Crafted",     "Critical",  "Cursed",
    "Dampen",     "Dash",         "Destroy Armor", "Dispel",      "Dispelled",   "Displace",  "Disrupt",
    "DOT",        "Echoed",       "Echo",          "Execute",     "Focus",       "Fury",      "Guard",
    "Hexxed",     "Hex",          "Immune",        "Leech",       "Lifesteal",   "Mark",      "Might",
    "Nullify",    "Pierce",       "Piercing",      "Polymorph",   "Poisoned",    "Poison",    "Power",
    "Redirect",   "Resilience",   "Resistance",    "Resolve",     "Shieldsteal", "Shielding", "Shields",
    "Shield",     "Shock",        "Slow",          "Spirit",      "Stance",      "Strike",    "Stasis",
    "Sunder",     "Taunt",        "Teleport",      "Toughness",   "Trap",        "Transfer",  "Ultimate",
    "Unplayable", "Vulnerable",   "Weak",          "Wound",       "Wardsteal",   "Ward",      "CC",
    "Blind",      "Haste",        "Immobilize",    "Interrupt",   "Pull",        "Root",      "Silence",
    "Stealth",    "Stealthed",    "Stun",          "Block",       "Expire",      "Instant",   "Promote",
    "Pulse",      "Minions",      "Minion",        "Arrow",       "Blight",      "Bolster",   "Bullet",
    "Chi",        "Faith",        "Hemorrhage",    "Locked",      "Overload",    "Rage",
};
static_assert(std::size(KEYWORDS_FIRST) == 104);

constexpr const char* KEYWORDS_LAST[] = {
    "Expend",  "Recycle", "Finisher",  "Shackled", "Area",        "Channel", "Cleave",
    "Line",    "Splash",  "Lob",       "Instant",  "Delay",       "Bonus",   "Breaker",
    "Enchant", "Mark",    "Pierce",    "Piercing", "Multistrike", "Fixate",  "Retain",
    "Melee",   "Ranged",  "Challenge", "Injuries", "Injury",      "Hazards", "Hazard",
};
static_assert(std::size(KEYWORDS_LAST) == 28);

struct ArtifactWord {
  const char* word;
  const char* shown;
};

constexpr ArtifactWord ARTIFACT_WORDS[] = {
    {"Agility", "Agility"},
    {"AGI", "Agility"},
    {"AP", "AP"},
    {"AP Regen", "AP Regen"},
    {"Block", "Block"},
    {"DAM", "Damage"},
    {"Command", "Command"},
    {"Critical Chance", "Critical Chance"},
    {"Crit Chance", "Critical Chance"},
    {"Crit", "Critical Chance"},
    {"Dodge", "Dodge Chance"},
    {"Dodge Chance", "Dodge Chance"},
    {"Health Regeneration", "Health Regeneration"},
    {"Healing", "Healing"},
    {"Health", "Health"},
    {"HP", "HP"},
    {"Intelligence", "Intelligence"},
    {"Intellect", "Intellect"},
    {"Lifesteal", "Lifesteal"},
    {"Resilient", "Resilient"},
    {"Recovery", "Recovery"},
    {"Regeneration", "Regen"},
    {"Regen", "Regen"},
    {"Respawn Reduction", "Respawn Reduction"},
    {"Restore", "Restore"},
    {"Spirit", "Spirit"},
    {"Toughness", "Toughness"},
    {"Vitality", "Vitality"},
    {"XP", "XP"},
};

// ---- filled card texts, kept ----

// A card text is filled each time a card is drawn or shown, and the same few texts come back
// all battle long with the same numbers. The filled text is kept under everything it is made
// of: the text as given, the school's colour, the card's three amounts, the first effect's
// values for a slot without an effect of its own, and the number each placeholder comes to for
// the hero. Those numbers are worked out on every call, so a changed hero or card gives a new
// entry rather than an old text.
constexpr char FAMILIES[4] = {'d', 'h', 'a', 'i'};

struct FilledTextKey {
  ComboType school = ComboType::None;
  int amounts[3] = {};
  bool ownEffect[2] = {};         // the second and third slots
  int firstEffectValues[2] = {};  // 0 where the slot has an effect of its own
  // By family (FAMILIES) and slot: whether the text holds the placeholder once the first
  // effect's values are in, whether its number failed (the placeholder then stays), the number.
  bool held[4][3] = {};
  bool failed[4][3] = {};
  int numbers[4][3] = {};
  bool operator==(const FilledTextKey&) const = default;
};

struct FilledText {
  FilledTextKey key;
  std::string colour;
  std::string text;
};

// A battle brings few texts with few variants each; past this many variants in all, what is kept
// starts over, so a long run with ever-changing numbers does not pile them up.
constexpr size_t KEPT_TEXTS_MAX = 4096;

struct KeptTexts {
  std::unordered_map<std::string, std::vector<FilledText>> byText;
  size_t count = 0;  // the variants of all texts
};

KeptTexts& Kept() {
  thread_local KeptTexts kept;
  return kept;
}

// Which numbered placeholders the text holds, when every '[' in it opens one. Then filling one
// placeholder never makes another out of its neighbours (the numbers and their markup hold no
// '['), so the text can be kept by what it holds at the start; any other text is filled step by
// step as it changes.
bool PlainPlaceholders(const std::string& text, bool (&held)[4][3]) {
  for (size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
    if (at + 3 >= text.size() || text[at + 3] != ']') return false;
    const char* family = std::char_traits<char>::find(FAMILIES, 4, text[at + 1]);
    const char slot = text[at + 2];
    if (!family || slot < '1' || slot > '3') return false;
    held[family - FAMILIES][slot - '1'] = true;
  }
  return true;
}

// The damage number as the card shows it: in the school's colour, bold and larger above the
// printed base, in italics below it.
std::string DamageMarkup(int value, int base, const std::string& colour) {
  const std::string coloured = "<color=" + colour + ">" + std::to_string(value) + "</color>";
  if (value > base) return "<b><size=120%>" + coloured + "</size></b>";
  if (value < base) return "<i>" + coloured + "</i>";
  return coloured;
}

}  // namespace

// ---- numbers ----

std::string GlobalSettings::BeautifyText(const std::string& changedText, Player* owner,
                                         const std::shared_ptr<CardAsset>& card, bool showBreakDown, HeroVisual* hero,
                                         bool useHeroStats) const {
  // Every number the text can hold is written in brackets. Most card texts hold none, and every
  // way of filling gives them back as they are: neither their hero nor their numbers are sought.
  if (changedText.find('[') == std::string::npos) return changedText;
  if (!useHeroStats) {
    hero = nullptr;
  } else if (!hero && CardTextBattle::AbilityHero) {
    try {
      hero = CardTextBattle::AbilityHero(owner, card);
    } catch (const std::exception& e) {
      GameLog::Error(std::string("Card text: finding the hero of the card failed: ") + e.what());
    }
  }
  if (!card) return changedText;

  const int amounts[3] = {card->specialAbilityAmount, card->specialAbilityAmount_Second,
                          card->specialAbilityAmount_Third};
  const ComboType school = card->comboType;
  const std::string colour = GetTextSchoolColor(school);

  // The fill step by step: the first effect's values, then each placeholder the text holds, in the
  // order damage, healing, armour, intellect, each by slot. A placeholder the text does not hold,
  // or one marked in `leave`, stays as it is.
  auto fill = [&](const bool(&leave)[4][3]) {
    std::string text = FillFirstEffectNumbers(changedText, *card, colour);
    auto holds = [&](int family, int slot) {
      return !leave[family][slot] && HoldsPlaceholder(text, FAMILIES[family], static_cast<char>('1' + slot));
    };
    auto pattern = [](int family, int slot) {
      return std::string("\\[") + FAMILIES[family] + static_cast<char>('1' + slot) + "]";
    };
    for (int slot = 0; slot < 3; ++slot)
      if (holds(0, slot))
        text = BeautifyDamage(text, pattern(0, slot), amounts[slot], school, hero, showBreakDown, card);
    for (int slot = 0; slot < 3; ++slot)
      if (holds(1, slot)) text = BeautifyHealing(text, pattern(1, slot), amounts[slot], school, hero, showBreakDown);
    for (int slot = 0; slot < 3; ++slot)
      if (holds(2, slot)) text = BeautifyArmor(text, pattern(2, slot), amounts[slot], school, hero, showBreakDown);
    for (int slot = 0; slot < 3; ++slot)
      if (holds(3, slot))
        text = BeautifyIntellect(text, pattern(3, slot), amounts[slot], ComboType::None, hero, showBreakDown, card);
    return text;
  };

  // A text is kept only when its placeholders are all it holds in brackets (see PlainPlaceholders)
  // and the numbers are shown whole.
  FilledTextKey key;
  if (showBreakDown || colour.find('[') != std::string::npos || !PlainPlaceholders(changedText, key.held)) {
    static constexpr bool leaveNone[4][3] = {};
    return fill(leaveNone);
  }

  key.school = school;
  std::copy(std::begin(amounts), std::end(amounts), key.amounts);
  key.ownEffect[0] = !card->AbilityScriptName_Second.empty();
  key.ownEffect[1] = !card->AbilityScriptName_Third.empty();
  key.firstEffectValues[0] = key.ownEffect[0] ? 0 : card->specialAbilityAmount2;
  key.firstEffectValues[1] = key.ownEffect[1] ? 0 : card->specialAbilityAmount3;
  // The first effect's values take the second and third slots of a slot without an effect.
  for (int f = 0; f < 4; ++f)
    for (int slot = 1; slot < 3; ++slot)
      if (!key.ownEffect[slot - 1]) key.held[f][slot] = false;
  // The numbers the placeholders come to, as the fill works them out. One that fails is reported
  // here and marked, and the fill leaves its placeholder, so it is reported once.
  for (int f = 0; f < 4; ++f) {
    for (int slot = 0; slot < 3; ++slot) {
      if (!key.held[f][slot]) continue;
      int& number = key.numbers[f][slot];
      try {
        switch (FAMILIES[f]) {
          case 'd': number = ValueOf(Number::Damage, amounts[slot], school, hero, card.get()); break;
          case 'h': number = ValueOf(Number::Healing, amounts[slot], school, hero, card.get()); break;
          case 'a': number = ValueOf(Number::Armour, amounts[slot], school, hero, card.get()); break;
          default: number = ValueOf(Number::Intellect, amounts[slot], school, hero, card.get()); break;
        }
      } catch (const std::exception& e) {
        static const char* const what[4] = {"damage number", "healing number", "armour number", "intellect number"};
        Failed(what[f], "\\[" + std::string(1, FAMILIES[f]) + std::to_string(slot + 1) + "]", e);
        number = 0;
        key.failed[f][slot] = true;
      }
    }
  }
  KeptTexts& kept = Kept();
  std::vector<FilledText>& variants = kept.byText[changedText];
  for (const FilledText& entry : variants)
    if (entry.key == key && entry.colour == colour) return entry.text;

  std::string text = fill(key.failed);
  if (kept.count >= KEPT_TEXTS_MAX) {
    kept = KeptTexts{};
    kept.byText[changedText].push_back(FilledText{key, colour, text});
  } else {
    variants.push_back(FilledText{key, colour, text});
  }
  ++kept.count;
  return text;
}

std::string GlobalSettings::BeautifyDamage(const std::string& text, const std::string& regx, int baseDamage,
                                           ComboType combo, HeroVisual* hero, bool showBreakDown,
                                           const std::shared_ptr<CardAsset>& cardAsset) const {
  try {
    if (!Contains(text, regx)) return text;
    const std::string colour = GetTextSchoolColor(combo);
    std::string replacement;
    if (!showBreakDown) {
      const int value = ValueOf(Number::Damage, baseDamage, combo, hero, cardAsset.get());
      replacement = DamageMarkup(value, baseDamage, colour);
    } else {
      const CardTextBattle::Bonus bonus = BonusOf(Number::Damage, combo, hero, cardAsset.get());
      const int flat = bonus.flat;
      const int percent = WholePercent(bonus.percent);
      const std::string b = "<color=" + colour + ">" + std::to_string(baseDamage) + "</color>";
      const std::string f = std::to_string(flat), fraction = PercentAsFraction(percent);
      if (flat >= 1 && percent >= 1) replacement = "[" + b + "+" + f + "] + [" + b + "*" + fraction + "]";
      else if (flat < 0 && percent < 0) replacement = "[" + b + f + "] + [" + b + "*" + fraction + "]";
      else if (flat >= 1) replacement = "[" + b + "+" + f + "]";
      else if (flat < 0) replacement = "[" + b + f + "]";
      else if (percent != 0) replacement = "[" + b + "] + [" + b + "*" + fraction + "]";
      else replacement = "[" + b + "]";
    }
    std::string out;
    return ReplacePattern(text, regx, replacement, out) ? out : text;
  } catch (const std::exception& e) {
    Failed("damage number", regx, e);
    return text;
  }
}

std::string GlobalSettings::BeautifyHealing(const std::string& text, const std::string& regx, int baseValue,
                                            ComboType combo, HeroVisual* hero, bool showBreakDown) const {
  try {
    if (!Contains(text, regx)) return text;
    const std::string replacement = BonusOrValue(Number::Healing, baseValue, combo, hero, nullptr, showBreakDown);
    std::string out;
    return ReplacePattern(text, regx, replacement, out) ? out : text;
  } catch (const std::exception& e) {
    Failed("healing number", regx, e);
    return text;
  }
}

std::string GlobalSettings::BeautifyArmor(const std::string& text, const std::string& regx, int baseValue,
                                          ComboType type, HeroVisual* hero, bool showBreakDown) const {
  try {
    if (!Contains(text, regx)) return text;
    const std::string replacement = BonusOrValue(Number::Armour, baseValue, type, hero, nullptr, showBreakDown);
    std::string out;
    return ReplacePattern(text, regx, replacement, out) ? out : text;
  } catch (const std::exception& e) {
    Failed("armour number", regx, e);
    return text;
  }
}

std::string GlobalSettings::BeautifyIntellect(const std::string& text, const std::string& regx, int baseValue,
                                              ComboType /*combo*/, HeroVisual* hero, bool showBreakDown,
                                              const std::shared_ptr<CardAsset>& cardAsset) const {
  try {
    if (!Contains(text, regx)) return text;
    const std::string replacement =
        BonusOrValue(Number::Intellect, baseValue, ComboType::None, hero, cardAsset.get(), showBreakDown);
    std::string out;
    return ReplacePattern(text, regx, replacement, out) ? out : text;
  } catch (const std::exception& e) {
    Failed("intellect number", regx, e);
    return text;
  }
}

std::string GlobalSettings::BeautifyMinionText(const std::string& changedText, Player* owner,
                                               const std::shared_ptr<CardAsset>& card, bool showBreakDown) const {
  if (!card) return changedText;
  HeroVisual* hero = nullptr;
  if (CardTextBattle::MinionHero) {
    try {
      hero = CardTextBattle::MinionHero(owner, card);
    } catch (const std::exception& e) {
      GameLog::Error(std::string("Card text: finding the hero of the minion card failed: ") + e.what());
      hero = nullptr;
    }
  }
  std::string text = changedText;
  if (Matches(text, "\\[d]")) text = BeautifyMinionDamage(text, "\\[d]", card, hero, showBreakDown);
  if (Matches(text, "\\[h]")) text = BeautifyMinionHealing(text, "\\[h]", card, hero, showBreakDown);
  return text;
}

std::string GlobalSettings::BeautifyMinionDamage(const std::string& text, const std::string& regx,
                                                 const std::shared_ptr<CardAsset>& card, HeroVisual* hero,
                                                 bool showBreakDown) const {
  return BeautifyMinion(text, regx, card, hero, showBreakDown, false);
}

std::string GlobalSettings::BeautifyMinionHealing(const std::string& text, const std::string& regx,
                                                  const std::shared_ptr<CardAsset>& card, HeroVisual* hero,
                                                  bool showBreakDown) const {
  return BeautifyMinion(text, regx, card, hero, showBreakDown, true);
}

// ---- keywords and links ----

std::string GlobalSettings::BeautifyKeywords(const std::string& changedText) const {
  if (!English()) return changedText;
  std::string text = changedText;
  ApplyEntry(text, "Physical", ColouredKeyword("Physical", TextColor_Physical));
  ApplyEntry(text, "Magical", ColouredKeyword("Magical", TextColor_Magical));
  ApplyEntry(text, "True", ColouredKeyword("True", TextColor_True));
  for (const char* word : KEYWORDS_FIRST) ApplyEntry(text, word, Keyword(word));
  ApplyEntry(text, "Arcana", ColouredKeyword("Arcana", TextColor_Dmg_Arcana()));
  ApplyEntry(text, "Elemental", ColouredKeyword("Elemental", TextColor_Dmg_Elemental()));
  if (text.find("Wisp") == std::string::npos) {
    ApplyEntry(text, "Light", ColouredKeyword("Light", TextColor_Dmg_Light()));
    ApplyEntry(text, "Nature", ColouredKeyword("Nature", TextColor_Dmg_Nature()));
  }
  ApplyEntry(text, "Void", ColouredKeyword("Void", TextColor_Dmg_Void()));
  for (const char* word : KEYWORDS_LAST) ApplyEntry(text, word, Keyword(word));
  return text;
}

std::string GlobalSettings::BeautifyEventText(const std::string& txt) const {
  if (txt.empty() || !English()) return txt;
  std::string text = txt;
  for (const std::string& name : GlobalSettingsTextLinks::CurrentProvinceMonsterNames
                                     ? GlobalSettingsTextLinks::CurrentProvinceMonsterNames()
                                     : std::vector<std::string>{})
    if (!name.empty()) ApplyEntry(text, name, "<b><size=110%>" + name + "</size></b>");
  for (const LinkEntry& e : LINK_ENTRIES) {
    const std::string word = e.word;
    ApplyEntry(text, word, LinkMarkup(e.id ? e.id : LowerCamel(word), e.shown ? e.shown : word));
  }
  return text;
}

std::string GlobalSettings::GetKeywordDescription(const std::string& keyword) const {
  if (keyword == "curseOfBlood") return GetCurseDescription(CurseID::Curse_Of_Blood);
  if (keyword == "curseOfDraining") return GetCurseDescription(CurseID::Curse_Of_Draining);
  if (keyword == "curseOfRot") return GetCurseDescription(CurseID::Curse_Of_Rot);
  if (keyword == "curseOfWithering") return GetCurseDescription(CurseID::Curse_Of_Withering);
  if (keyword == "noxiousCurse") return GetCurseDescription(CurseID::Noxious_Curse);
  if (keyword == "smolderingCurse") return GetCurseDescription(CurseID::Smoldering_Curse_All);
  if (keyword == "blessingOfCleansing") return GetBlessingDescription(BlessingID::Blessing_of_Cleansing);
  for (const HelpText& h : HELP_TEXTS)
    if (keyword == h.id) return h.text;
  return std::string();
}

std::string GlobalSettings::BeautifyArtifactText(const std::string& txt, Player* /*owner*/,
                                                 const std::shared_ptr<CardAsset>& /*card*/) const {
  if (txt.empty()) return txt;
  for (const ArtifactWord& w : ARTIFACT_WORDS)
    if (txt == w.word) return "<b><size=110%>" + std::string(w.shown) + "</size></b>";
  return txt;
}

void GlobalSettingsTextLinks::Reset() { CurrentProvinceMonsterNames = nullptr; }
