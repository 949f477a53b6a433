// The short texts of the presentation registry: province, school, class, blessing, curse, hazard
// and status descriptions. Texts by key go through the localizer (a missing key gives the key);
// tooltip texts are wrapped at _stringLength.

#include <cctype>

#include "engine/core/strings.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/types/campaign_types.h"

// Turns game enums into the short texts a player reads, by one of three routes: a localizer key, a
// fixed English string, or the enumerator's own name. Nothing here changes the registry. Coloured
// tooltips are filled in first and then go through SpliceText, which copies the text word by word
// and adds a line break once the characters since the last break exceed lineLength. With a length
// of 5, "aaa bbb ccc" counts 3, then 6, and breaks after "bbb". Every word gets a blank behind it,
// the last one too, so an empty text comes back as one blank.
std::string GlobalSettings::SpliceText(const std::string& inputText, int lineLength) {
  std::string out;
  int sum = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = inputText.find(' ', start);
    // Two blanks in a row give an empty word, which adds its blank but nothing to the count, so
    // the spacing survives. A text ending in a blank makes start equal to its size, which substr
    // still accepts and answers with an empty string.
    std::string word = inputText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    out += word;
    out += ' ';
    sum += static_cast<int>(word.size());
    // The check follows the append, so the break falls behind the word that passes the limit,
    // never inside it. Only the words count towards the limit, not the blanks between them.
    if (sum > lineLength) {
      out += '\n';
      sum = 0;
    }
    // Must come before start moves on: npos + 1 wraps to 0 and would begin the text again without
    // end.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// Spaces out a run-together enum name at its capitals: "SandStorm" becomes "Sand Storm". Each
// capital counts by itself, so "AOE" would become "A O E". Digits and underscores pass through
// unchanged.
std::string GlobalSettings::GetNiceName(const std::string& txt) {
  if (txt.empty()) return txt;
  // A capital that already starts a word (a localized name such as "Bog Lurker") gets no second
  // blank before it.
  std::string spaced;
  for (char ch : txt) {
    // The test for an empty result keeps back() from being called on an empty string, which is
    // undefined. It also gives a leading capital a blank, which the Trim at the end takes off.
    if (ch >= 'A' && ch <= 'Z' && (spaced.empty() || spaced.back() != ' ')) spaced += ' ';
    spaced += ch;
  }
  return engine::Trim(spaced);
}

// clang-format off
std::string GlobalSettings::GetProvinceSubtext(Province p) const {
  // The listed provinces build their key from the enum name, so renaming one in ProvinceInfo also
  // changes the key looked up. Tutorial is not listed and gets the fixed default text.
  switch (p) {
    case Province::Vaviru: case Province::Everia: case Province::Norsca: case Province::Nova:
    case Province::Uzir: case Province::Zennegar: case Province::Boss:
      return Localizer::Get("Province_Subtext_" + EnumName(p, ProvinceInfo()));
    // This key ends in "Land", without the enumerator's final s, so it is written out instead of
    // being built from the name.
    case Province::Scorched_Lands: return Localizer::Get("Province_Subtext_Scorched_Land");
    default: return "Unknown Province";
  }
}

std::string GlobalSettings::GetComboDescription(ComboType ct) const {
  // Arcana and Arcane are two different schools with a key each. Shock, Wound and the default
  // answer with fixed English text that does not pass through the localizer.
  switch (ct) {
    case ComboType::Elemental: return Localizer::Get("Spirit_Bio_Elemental");
    case ComboType::Arcana: return Localizer::Get("Spirit_Bio_Arcana");
    case ComboType::Nature: return Localizer::Get("Spirit_Bio_Nature");
    case ComboType::Void: return Localizer::Get("Spirit_Bio_Void");
    case ComboType::Light: return Localizer::Get("Spirit_Bio_Light");
    case ComboType::Arcane: return Localizer::Get("Spirit_Bio_Arcane");
    case ComboType::Shock: return "Shock: Area Damage and Haste.";
    case ComboType::Wound: return "Blood: Vulnerable and Wound.";
    default: return "Combo Points: Finishers consume Combo Points for big bonuses";
  }
}

std::string GlobalSettings::GetLineIconString(StatusType s) const {
  using T = StatusType;
  // Stays null only until the switch has run: each listed case sets it and the default returns at
  // once. A new case must set it too, because appending a null char pointer to a std::string is
  // undefined.
  const char* sprite = nullptr;
  switch (s) {
    case T::Shield: sprite = "shield"; break;
    case T::Direct_Healing: sprite = "heal"; break;
    case T::DOT_Physical: case T::Burn: sprite = "burn"; break;
    case T::DOT_Healing: case T::Regen: sprite = "regen"; break;
    case T::Haste: sprite = "haste"; break;
    case T::Power: sprite = "power"; break;
    case T::Silence: sprite = "silence"; break;
    case T::Slow: sprite = "slow"; break;
    case T::Stun: sprite = "stun"; break;
    case T::Wound: sprite = "wound"; break;
    case T::Summon: sprite = "minion"; break;
    case T::Weak: sprite = "weak"; break;
    case T::Stealth: sprite = "stealth"; break;
    case T::Cleanse: sprite = "cleanse"; break;
    // The sprite names are not always the status names: Nullify uses "dispel", Immobilize "root"
    // and Summon "minion".
    case T::Nullify: sprite = "dispel"; break;
    case T::Interrupt: sprite = "interrupt"; break;
    case T::Immune: sprite = "immune"; break;
    case T::Immobilize: sprite = "root"; break;
    case T::Stasis: sprite = "stasis"; break;
    case T::CardDraw: case T::CardDrawBad: sprite = "carddraw"; break;
    case T::Lifesteal: sprite = "lifesteal"; break;
    case T::Blind: sprite = "blind"; break;
    case T::Backlash: case T::Thorns: sprite = "backlash"; break;
    case T::Resilience: sprite = "resilience"; break;
    case T::Leech: sprite = "leech"; break;
    case T::Transfer: sprite = "transfer"; break;
    case T::Shock: sprite = "shock"; break;
    case T::Sunder: sprite = "sunder"; break;
    case T::Vulnerable: sprite = "vulnerable"; break;
    case T::Poison: sprite = "poison"; break;
    case T::Bleed: sprite = "bleed"; break;
    case T::Hex: sprite = "hex"; break;
    case T::Shieldsteal: sprite = "shieldsteal"; break;
    case T::Toughness: sprite = "toughness"; break;
    case T::Might: sprite = "might"; break;
    // A status without a line icon, such as Ward, gives an empty string rather than a tag with no
    // name, so the result can be joined into a line as it is.
    default: return {};
      // clang-format on
  }
  return std::string("<sprite name=\"") + sprite + "\">";
}

// Only the five schools with a spirit have a name. Arcane, Shock and Wound give an empty string
// here, although GetComboDescription has a text for them.
std::string GlobalSettings::GetSpiritName(ComboType school) const {
  switch (school) {
    case ComboType::Elemental: return "Zakkar";
    case ComboType::Arcana: return "Argos";
    case ComboType::Nature: return "Sansea";
    case ComboType::Void: return "Umbra";
    case ComboType::Light: return "Vozivu";
    default: return {};
  }
}

// Covers the same five schools as GetSpiritName, so a spirit with a name also has a description;
// extend both together.
std::string GlobalSettings::GetSpiritShortDesc(ComboType school) const {
  switch (school) {
    case ComboType::Elemental: return "Elemental Power and Resistances";
    case ComboType::Arcana: return "Arcana Power and Resistances";
    case ComboType::Nature: return "Nature Power and Resistances";
    case ComboType::Void: return "Void Power and Resistances";
    case ComboType::Light: return "Light Power and Resistances";
    default: return {};
  }
}

std::string GlobalSettings::GetClassPassiveDescription(HeroClass hc) const {
  // The classes are listed one by one so that None never reaches the localizer, which would answer
  // a missing key with the raw key.
  switch (hc) {
    case HeroClass::Tank:
    case HeroClass::Mage:
    case HeroClass::Assassin:
    case HeroClass::Support:
    case HeroClass::Marksman:
    case HeroClass::Mercenary: return Localizer::Get("ClassPassiveDescription_" + EnumName(hc, HeroClassInfo()));
    default: return {};
  }
}

std::string GlobalSettings::GetBlessingDescription(BlessingID b) const {
  // The X is part of the returned text; no number of battles is filled in here. Every other
  // blessing gives an empty string.
  if (b == BlessingID::Blessing_Of_Fortitude) return "Increase the max Health of your party by 6. Lasts X Battles";
  return {};
}

std::string GlobalSettings::GetCurseDescription(CurseID c) const {
  switch (c) {
    case CurseID::Curse_Of_Blood: return "All your Heroes Start Battles With 3 Bleed. Lasts X Battles";
    case CurseID::Curse_Of_Draining:
      // The two literals have no comma between them and join into one string; the blank at the end
      // of the first separates the sentences.
      return "All your Heroes start battles with 2x \"Energy Leech\" cards in their decks. Lasts X Battles. "
             "<b>Energy Leech</b>: Crafted. Apply 1 Weak to yourself. Expend";
    case CurseID::Curse_Of_Rot: return "Reduce your party's max AP by 1. Lasts X Battles";
    case CurseID::Curse_Of_Withering:
      return "All your Heroes start battles with 2x \"Wither\" cards in their decks. Lasts X Battles.. "
             "<b>Wither</b>: Crafted. Apply 3 Vulnerable to yourself. Expend";
    case CurseID::Noxious_Curse: return "All your Heroes Start Battles With 3 Poison. Lasts X Battles";
    case CurseID::EnemyPower: return "All Villains start the next Battle with +25% Power. Lasts X Battles";
    case CurseID::Smoldering_Curse_All: return "Everyone starts the next Battle with 3 Burn. Lasts X Battles";
    case CurseID::EnemyHealth: return "All Villains start the next Battle with +25% Max Health. Lasts X Battles";
    default: return {};
  }
}

// Fixed English names, independent of the chosen language. A value outside the six classes reads
// "None", not an empty string.
std::string GlobalSettings::GetHeroClassString(HeroClass hc) const {
  switch (hc) {
    case HeroClass::Tank: return "Tank";
    case HeroClass::Mage: return "Mage";
    case HeroClass::Assassin: return "Assassin";
    case HeroClass::Support: return "Support";
    case HeroClass::Marksman: return "Marksman";
    case HeroClass::Mercenary: return "Mercenary";
    default: return "None";
  }
}

namespace {
// The name a hazard has in its corrupted-node keys; null for the modifiers that are no such hazard.
const char* HazardKeyName(BattleModifier h) {
  using B = BattleModifier;
  // These are parts of localizer keys, not display texts, and they differ from the enumerators:
  // HazardPoison is "PoisonousCloud". Changing one moves both the title and the description key.
  switch (h) {
    case B::HazardPoison: return "PoisonousCloud";
    case B::HazardArcaneWinds: return "ArcaneWinds";
    case B::HazardSandStorm: return "SandStorm";
    case B::HazardElectricTempest: return "ElectricTempest";
    case B::HazardLavaPit: return "LavaPit";
    case B::HazardVolatileRift: return "VolatileRift";
    case B::HazardSolarZenith: return "SolarZenith";
    case B::HazardSpikedTraps: return "SpikedTraps";
    default: return nullptr;
  }
}
}  // namespace

std::string GlobalSettings::GetCorruptedBattleTitle(BattleModifier h) const {
  const char* name = HazardKeyName(h);
  // HazardPoison asks for "CorruptedNode_PoisonousCloud_Title". The null test must come first,
  // since a null name cannot be appended to a string.
  return name ? Localizer::Get(std::string("CorruptedNode_") + name + "_Title") : std::string();
}

std::string GlobalSettings::GetCorruptedBattleDesc(BattleModifier h) const {
  const char* name = HazardKeyName(h);
  // Uses the same name as the title with another ending, so a hazard needs both keys in the
  // localization.
  return name ? Localizer::Get(std::string("CorruptedNode_") + name + "_Desc") : std::string();
}

std::string GlobalSettings::GetStatusIconDescription(StatusType st) const {
  using T = StatusType;
  // Applied after Format, so the inserted colour code counts towards the line length like any
  // other characters.
  auto wrap = [this](const std::string& text) { return SpliceText(text, _stringLength); };
  switch (st) {
    case T::Shield:
    case T::Haste:
    case T::Regen:
    case T::Power:
    case T::Silence:
    case T::Slow:
    case T::Stun:
    case T::Ward:
    case T::Wound:
    case T::Weak:
    case T::Stealth:
    case T::Immune:
    case T::Stasis:
    case T::Expire:
    case T::Lifesteal:
    case T::Blind:
    case T::Resilience:
    case T::Leech:
    case T::Sunder:
    case T::Vulnerable:
    case T::Chi:
    case T::Overload:
    case T::Toughness:
    case T::Sleep:
    case T::Might:
    case T::Spirit:
    case T::Hemorrhage:
    case T::Enraged:
    case T::Corrupted:
    case T::Faith:
    case T::Rage:
    case T::Ammo:
    // For this whole group the key ends in the enum name, so a status added here needs a matching
    // StatusTip_ key.
    case T::Blight: return wrap(Localizer::Get("StatusTip_" + EnumName(st, StatusTypeInfo())));
    case T::Immobilize: return wrap(Localizer::Get("StatusTip_Root"));
    // The locked form shares the text of Overload and has no key of its own.
    case T::OverloadLocked: return wrap(Localizer::Get("StatusTip_Overload"));
    // From here on the text takes its school's damage colour as the argument of Format: Burn
    // elemental, Shock light, Backlash, Thorns and Poison nature, Hex void.
    case T::Burn: return wrap(engine::Format(Localizer::Get("StatusTip_Burn"), TextColor_Dmg_Elemental()));
    case T::Shock: return wrap(engine::Format(Localizer::Get("StatusTip_Shock"), TextColor_Dmg_Light()));
    case T::Backlash:
    case T::Thorns: return wrap(engine::Format(Localizer::Get("StatusTip_Backlash"), TextColor_Dmg_Nature()));
    case T::Poison: return wrap(engine::Format(Localizer::Get("StatusTip_Poison"), TextColor_Dmg_Nature()));
    case T::Hex: return wrap(engine::Format(Localizer::Get("StatusTip_Hex"), TextColor_Dmg_Void()));
    case T::Devotion: return Localizer::Get("StatusTip_Devotion");
    // A status without a tooltip text shows its bare enum name, neither localized nor wrapped.
    default: return EnumName(st, StatusTypeInfo());
  }
}

// clang-format off
std::string GlobalSettings::GetResistanceDescription(ComboType ct) const {
  // Key and colour are set together in each case, and the default returns before either is
  // dereferenced. The colour is a pointer to the member, so nothing is copied.
  const char* key = nullptr;
  const std::string* color = nullptr;
  switch (ct) {
    case ComboType::Elemental: key = "StatusTip_ElementalResist"; color = &_textColor_Dmg_Elemental; break;
    case ComboType::Arcana: key = "StatusTip_ArcanaResist"; color = &_textColor_Dmg_Arcana; break;
    case ComboType::Nature: key = "StatusTip_NatureResist"; color = &_textColor_Dmg_Nature; break;
    case ComboType::Void: key = "StatusTip_VoidResist"; color = &_textColor_Dmg_Void; break;
    case ComboType::Light: key = "StatusTip_LightResist"; color = &_textColor_Dmg_Light; break;
    default: return {};
      // clang-format on
  }
  // Read on each call, so the number in the text follows the current bane value instead of being
  // stored.
  const int bonus = BaneAsset::BaneValue(BaneAsset::ID::EnemiesReceiveResistances);
  // The colour is the first argument of Format and the bonus the second; the localized texts
  // depend on that order.
  return SpliceText(engine::Format(Localizer::Get(key), *color, bonus), _stringLength);
}

std::string GlobalSettings::GetNiceRewardName(GauntletStoryTypes::RewardType r) const {
  using R = GauntletStoryTypes::RewardType;
  switch (r) {
    case R::Pick3_Ability: return Localizer::Get("NiceRewardName_Pick3_Ability");
    case R::Pick3_Artifact: return Localizer::Get("NiceRewardName_Pick3_Artifact");
    case R::CorruptedBattles: return Localizer::Get("NiceRewardName_CorruptedBattles");
    // Rewards without a key of their own show their enum name with blanks put in by GetNiceName,
    // the same in every language.
    default: return GetNiceName(EnumName(r, RewardTypeInfo()));
  }
}
