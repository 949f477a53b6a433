/*
 * Reads hero, path, skin, slate and emote assets from JSON and works out what a hero has: level,
 * cards, ultimates and deck bonuses. Whatever belongs to the player's progress (XP, chosen path,
 * heirloom, purchased abilities) is asked for through the optional hooks of AssetServices, and an
 * unset hook gives an empty answer. Levels come from one XP table, from which the level and the
 * progress towards the next are derived. The ultimates are private clones, refreshed by
 * SetUltimates on each request. Deck bonuses are applied and undone by one function with a sign,
 * and a flag in each bonus keeps the two calls paired.
 */
#include "foundation/assets/hero_asset.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/json_reader.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "foundation/assets/asset_log.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/collection_assets.h"

// ---- enumerations and the level table ----

const EnumInfo& HeroTypeInfo() {
  static const EnumInfo info{{"DoNotUse", "Hero", "Monster"}};
  return info;
}
const EnumInfo& HeroDifficultyInfo() {
  static const EnumInfo info{{"Easy", "Normal", "Difficult", "Hardcore", "Boss", "None"}};
  return info;
}
const EnumInfo& MonsterCardTypeInfo() {
  static const EnumInfo info{{"Normal", "Elite"}};
  return info;
}
const EnumInfo& HeroPassiveTypeInfo() {
  static const EnumInfo info{{"Any", "Hero", "Trash", "Elite", "SuperElite", "Boss"}};
  return info;
}
// Unlike the other tables here, this one lists its values, because levels count from 1: "Level_1"
// is 1 and not 0.
const EnumInfo& HeroLevelInfo() {
  static const EnumInfo info{{"Level_1",  "Level_2",  "Level_3",  "Level_4",  "Level_5",  "Level_6",  "Level_7",
                              "Level_8",  "Level_9",  "Level_10", "Level_11", "Level_12", "Level_13", "Level_14",
                              "Level_15", "Level_16", "Level_17", "Level_18", "Level_19", "Level_20"},
                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}};
  return info;
}

namespace {
const EnumInfo& HeroStatInfo() {
  static const EnumInfo info{{"Health", "ArcanaPower", "Base_Armor", "Base_Ward", "Spirit", "Agility", "UltimatePlus",
                              "ExtraCardDraw", "ElementalPower", "LightPower", "NaturePower", "VoidPower",
                              "UltReduceCost"}};
  return info;
}
const EnumInfo& HeroBoostTypeInfo() {
  static const EnumInfo info{{"Flat", "Percent"}};
  return info;
}
const EnumInfo& SlateTypeInfo() {
  static const EnumInfo info{{"Starter", "Player", "Monster"}};
  return info;
}
const EnumInfo& EmoteDisplayTypeInfo() {
  static const EnumInfo info{{"UI", "World", "Custom"}};
  return info;
}

// Brings a level outside the table back into it: 0 becomes Level_1 and 25 becomes Level_20.
HERO_LEVEL ClampLevel(HERO_LEVEL level) { return static_cast<HERO_LEVEL>(std::clamp(static_cast<int>(level), 1, 20)); }

// Cards are compared by ID and not by address, so separate objects with one ID count as the same
// card. An empty reference matches nothing.
bool SameId(const std::shared_ptr<CardAsset>& a, const CardAsset& b) { return a && a->ID == b.ID; }

std::shared_ptr<CardAsset> CardById(const std::string& id) {
  auto& s = AssetServices::Get();
  return s.CardFromID ? s.CardFromID(id, true) : nullptr;
}
}  // namespace

// Total XP needed to reach each level, built once on the first call. The entry for level L sits at
// index L - 1, and XPToNextLevel relies on that.
const std::vector<std::pair<HERO_LEVEL, int>>& HeroLevelXP() {
  // The XP for level L is the sum over k = 1..L-1 of 190 + 10k.
  static const std::vector<std::pair<HERO_LEVEL, int>> table = [] {
    std::vector<std::pair<HERO_LEVEL, int>> t;
    int xp = 0;
    for (int level = 1; level <= 20; ++level) {
      // Level 1 costs nothing. Level 2 adds 200 for a total of 200, level 3 adds 210 for 410,
      // level 4 adds 220 for 630, and level 20 ends at 5510.
      if (level > 1) xp += 190 + 10 * (level - 1);
      t.emplace_back(static_cast<HERO_LEVEL>(level), xp);
    }
    return t;
  }();
  return table;
}

// ---- paths ----

void HeroPathAsset::Read(engine::JsonReader& r) {
  r.Read("ID", ID);
  r.Read("_nameKey", _nameKey);
  r.Read("_descriptionKey", _descriptionKey);
  r.Read("Name", Name);
  r.Read("Image", Image);
  r.Read("Description", Description);
  ReadRef(r, "Heirloom", Heirloom);
  ReadRef(r, "Ultimate", Ultimate);
  auto entry = [&](const char* key, CardEntry& e) {
    auto c = r.Child(key);
    // A path may leave out any of its four entries; such an entry keeps its default card and
    // count.
    if (!c.valid()) return;
    ReadRef(c, "Card", e.Card);
    c.Read("Count", e.Count);
  };
  entry("A", A);
  entry("B", B);
  entry("C", C);
  entry("D", D);
  EnsureId(ID);
}

std::string HeroPathAsset::Localized_Name() const { return _nameKey.empty() ? Name : LocalizeKey(_nameKey); }

std::string HeroPathAsset::Localized_Description() const {
  return _descriptionKey.empty() ? Description : LocalizeKey(_descriptionKey);
}

std::shared_ptr<HeroPathAsset> HeroPathAsset::Clone() const { return std::make_shared<HeroPathAsset>(*this); }

// Compares addresses, so a clone of the heirloom does not count as this path's heirloom.
bool HeroPathAsset::Has(const ArtifactAsset* artifact) const { return artifact && Heirloom.get().get() == artifact; }

// Matches by address, like the heirloom check. The null test has to come first: AllCards can
// contain nulls, and a null card would otherwise be found in a path with an empty entry.
bool HeroPathAsset::Has(const CardAsset* card) const {
  if (!card) return false;
  for (const auto& c : AllCards())
    if (c.get() == card) return true;
  return false;
}

// Gives exactly five places, the ultimate and then A to D, with null for an entry that has no
// card. Callers must test each one; Deck is the list without gaps.
std::vector<std::shared_ptr<CardAsset>> HeroPathAsset::AllCards() const {
  return {Ultimate.get(), A.Card.get(), B.Card.get(), C.Card.get(), D.Card.get()};
}

std::vector<std::shared_ptr<CardAsset>> HeroPathAsset::Deck() const {
  // A path entry without a card adds nothing: a deck never holds empty cards.
  std::vector<std::shared_ptr<CardAsset>> deck;
  // The ultimate goes in once and first, followed by A to D by count. With A x2, B x1 and nothing
  // else, the deck has four cards. The copies are the same shared object, and a count of zero or
  // less adds none.
  if (auto u = Ultimate.get()) deck.push_back(u);
  for (const CardEntry* e : {&A, &B, &C, &D})
    if (auto c = e->Card.get())
      for (int i = 0; i < e->Count; ++i) deck.push_back(c);
  return deck;
}

// Uses the asset's name and not its localized text: a card asset named Strike with a count of 2
// gives "Strike x2".
std::string HeroPathAsset::CardEntry::ToString() const {
  auto c = Card.get();
  if (!c) return "Empty";
  return engine::Format("{0} x{1}", c->name, Count);
}

// Stores only card IDs and counts, under the keys FromJSON looks up; the path's name, image and
// heirloom are not written. A missing card is written as an empty ID.
std::string HeroPathAsset::ToJSON() const {
  auto idOf = [](const AssetRef<CardAsset>& ref) {
    auto c = ref.get();
    return c ? c->ID : std::string();
  };
  nlohmann::ordered_json j;
  j["ultimate"] = idOf(Ultimate);
  auto entry = [&](const CardEntry& e) { return nlohmann::ordered_json{{"id", idOf(e.Card)}, {"count", e.Count}}; };
  j["a"] = entry(A);
  j["b"] = entry(B);
  j["c"] = entry(C);
  j["d"] = entry(D);
  return j.dump();
}

// Every read makes its own record from the "Custom Hero Path" template, so the custom paths of two
// heroes never share (and overwrite) one record.
std::shared_ptr<HeroPathAsset> HeroPathAsset::FromJSON(const std::string& text) {
  auto base = engine::Resources::Load<HeroPathAsset>("Custom Hero Path");
  if (!base) {
    AssetLog::Error("FromJSON: the Custom Hero Path resource is missing");
    return nullptr;
  }
  try {
    auto j = nlohmann::json::parse(text);
    // Fields the text does not carry, such as the name and the heirloom, come from the template
    // through this clone.
    auto path = base->Clone();
    path->Ultimate.Set(CardById(j.at("ultimate").get<std::string>()));
    auto entry = [&](const char* key, CardEntry& e) {
      // The at() lookups throw when a key is missing, so incomplete text ends in the catch below
      // and never gives a half-filled path.
      const auto& v = j.at(key);
      e.Card.Set(CardById(v.at("id").get<std::string>()));
      e.Count = v.at("count").get<int>();
    };
    entry("a", path->A);
    entry("b", path->B);
    entry("c", path->C);
    entry("d", path->D);
    return path;
  } catch (const std::exception& e) {
    AssetLog::Error(std::string("HeroPathAsset.FromJSON: ") + e.what());
    // Unreadable text gives a fresh copy of the template, dropping anything already filled in.
    // Null comes back only when the template itself is missing.
    return base->Clone();
  }
}

// ---- skins, slates, expressions, emotes ----

void HeroSkinAsset::Read(engine::JsonReader& r) {
  r.Read("ID", ID);
  ReadRef(r, "ForHero", ForHero);
  r.Read("Default", Default);
  r.Read("FullImage", FullImage);
  r.Read("PortraitImage", PortraitImage);
  r.Read("PortraitLongImage", PortraitLongImage);
  r.Read("PortraitSmallImage", PortraitSmallImage);
  r.Read("PortraitDialogueImage", PortraitDialogueImage);
  r.Read("PortraitMaterial", PortraitMaterial);
  r.Read("Description", Description);
  EnsureId(ID);
}

// Starter slates belong to everyone. Any other slate needs a named achievement that the
// AchievementEarned hook confirms; with no name or no hook it counts as not owned.
bool HeroSlateSkinAsset::Owned() const {
  if (Type == TypeID::Starter) return true;
  if (AchievementNeeded.empty()) return false;
  return AchievementEarned && AchievementEarned(AchievementNeeded);
}

void HeroSlateSkinAsset::Read(engine::JsonReader& r) {
  r.Read("ID", ID);
  ReadEnum(r, "Type", Type, SlateTypeInfo());
  r.Read("AchievementNeeded", AchievementNeeded);
  r.Read("Frame", Frame);
  r.Read("Image", Image);
  EnsureId(ID);
}

void HeroEmotesAsset::Read(engine::JsonReader& r) {
  r.Read("Dead", Dead);
  r.Read("Proud", Proud);
  r.Read("Determined", Determined);
  r.Read("ScaredPercent", ScaredPercent);
  r.Read("Angry", Angry);
  r.Read("Cocky", Cocky);
  r.Read("Thankful", Thankful);
}

void EmoteAsset::Read(engine::JsonReader& r) {
  r.Read("ID", ID);
  r.Read("Starter", Starter);
  ReadEnum(r, "Type", Type, EmoteDisplayTypeInfo());
  r.Read("Image", Image);
  r.Read("Description", Description);
  r.Read("EmoteTemplate", EmoteTemplate);
  EnsureId(ID);
}

namespace {
// The shared id map, in the order the emotes were added.
std::vector<std::shared_ptr<EmoteAsset>>& EmoteMap() {
  static std::vector<std::shared_ptr<EmoteAsset>> map;
  return map;
}
}  // namespace

// Fills the map only while it is empty, so repeated calls are cheap. If no emote was found, the
// map stays empty and the next call searches again.
void EmoteAsset::Load() {
  auto& map = EmoteMap();
  if (!map.empty()) return;
  for (auto& e : engine::Resources::LoadAll<EmoteAsset>("Emotes")) {
    // When two emotes share an ID, the first one loaded stays and the later one is dropped without
    // a message.
    bool known = std::any_of(map.begin(), map.end(), [&](const auto& m) { return m->ID == e->ID; });
    if (!known) map.push_back(e);
  }
}

// Returns a copy of the list as it stands and does not load it: before Load or Get has run, or
// after ClearAll, it is empty.
std::vector<std::shared_ptr<EmoteAsset>> EmoteAsset::AllEmotes() { return EmoteMap(); }

// An empty ID means no emote and is not an error. An unknown ID is logged and also gives null.
std::shared_ptr<EmoteAsset> EmoteAsset::Get(const std::string& id) {
  if (id.empty()) return nullptr;
  Load();
  for (auto& e : EmoteMap())
    if (e->ID == id) return e;
  AssetLog::Error("Emote note found! ID: " + id);
  return nullptr;
}

// Empties the shared map, which also makes the next Load or Get read the emotes again.
void EmoteAsset::ClearAll() { EmoteMap().clear(); }

engine::GameObject* EmoteAsset::Show(engine::Transform* parent) const {
  engine::GameObject* go = engine::Instantiate(EmoteTemplate, parent);
  // Puts the new object at its parent's origin, whatever position the template had. The result can
  // be null, so callers must check it.
  if (go) go->transform()->SetLocalPosition(engine::Vector3{});
  return go;
}

// ---- hero ----

void HeroAsset::Read(engine::JsonReader& r) {
  r.Read("_nameKey", _nameKey);
  r.Read("_bioKey", _bioKey);
  r.Read("_descriptionKey", _descriptionKey);
  r.Read("Starter", Starter);
  r.Read("ComingSoon", ComingSoon);
  r.Read("ID", ID);
  ReadEnum(r, "Class", Class, HeroClassInfo());
  ReadEnum(r, "Type", Type, HeroTypeInfo());
  ReadEnum(r, "Province", Province, ProvinceInfo());
  r.Read("HeroDescription", HeroDescription);
  r.Read("HeroBio", HeroBio);
  r.Read("HeroPassiveDescription", HeroPassiveDescription);
  ReadEnum(r, "HeroDifficulty", HeroDifficulty, HeroDifficultyInfo());
  r.ReadInRange("MaxHealth", MaxHealth, 1, MAX_HEALTH_LIMIT);
  r.Read("BaseArmor", BaseArmor);
  r.Read("BaseWard", BaseWard);
  r.Read("RefreshSpeed", RefreshSpeed);
  r.Read("MaxUlt", MaxUlt);
  ReadEnum(r, "ComboType_Primary", ComboType_Primary, ComboTypeInfo());
  ReadEnum(r, "ComboType_Secondary", ComboType_Secondary, ComboTypeInfo());
  r.Read("StartingMight", StartingMight);
  r.Read("StartingSpirit", StartingSpirit);
  r.Read("StartingAgility", StartingAgility);
  r.Read("StartingIntelligence", StartingIntelligence);
  r.Read("StartingCardDraw", StartingCardDraw);
  r.Read("RefreshCardDraw", RefreshCardDraw);
  r.Read("ResistArcana", ResistArcana);
  r.Read("ResistElemental", ResistElemental);
  r.Read("ResistLight", ResistLight);
  r.Read("ResistNature", ResistNature);
  r.Read("ResistVoid", ResistVoid);
  r.Read("HeroColor", HeroColor);
  r.Read("ClassColorA", ClassColorA);
  r.Read("ClassColorB", ClassColorB);
  r.Read("StatOffense", StatOffense);
  r.Read("StatDifficulty", StatDifficulty);
  r.Read("StatUtility", StatUtility);
  r.Read("StatEndurance", StatEndurance);
  r.Read("StatCC", StatCC);
  ReadRef(r, "HeroDialgue", HeroDialgue);
  r.Read("IsBoss", IsBoss);
  r.Read("IsCorruptedHero", IsCorruptedHero);
  ReadRef(r, "UltimateCard", UltimateCard);
  if (auto c = r.Child("HeroCards"); c.valid()) {
    ReadRef(c, "Starter1", HeroCards.Starter1);
    ReadRef(c, "Starter2", HeroCards.Starter2);
    ReadRef(c, "Starter3", HeroCards.Starter3);
    c.ForEach("Unlocks", [&](engine::JsonReader& e) {
      HeroCardsEntry::UnlockCard u;
      ReadEnum(e, "Level", u.Level, HeroLevelInfo());
      ReadRef(e, "Card", u.Card);
      HeroCards.Unlocks.push_back(std::move(u));
    });
    ReadRefList(c, "Paths", HeroCards.Paths);
  }
  // The size is checked before any card is read. A list of exactly MAX_DECK_CARDS is accepted; one
  // card more and that whole list is skipped with a reported problem, while the rest of the hero
  // is still read.
  auto withinDeckSize = [&](const char* key) {
    const std::size_t n = r.Child(key).Size();
    if (n <= MAX_DECK_CARDS) return true;
    r.Problem(key, "lists " + std::to_string(n) + " cards, more than a deck holds (" + std::to_string(MAX_DECK_CARDS) +
                       "); none are read");
    return false;
  };
  if (withinDeckSize("MonsterCards"))
    r.ForEach("MonsterCards", [&](engine::JsonReader& e) {
      MonsterCard m;
      ReadEnum(e, "Type", m.Type, MonsterCardTypeInfo());
      ReadRef(e, "Card", m.Card);
      MonsterCards.push_back(std::move(m));
    });
  if (withinDeckSize("OtherCards")) ReadRefList(r, "OtherCards", OtherCards);
  r.ForEach("HeirloomArtifacts", [&](engine::JsonReader& e) {
    HeroCardsEntry::UnlockArtifact u;
    ReadEnum(e, "Level", u.Level, HeroLevelInfo());
    ReadRef(e, "Artifact", u.Artifact);
    HeirloomArtifacts.push_back(std::move(u));
  });
  ReadRef(r, "ExtraData", ExtraData);
  ReadRef(r, "Emotes", Emotes);
  r.ForEach("Passives", [&](engine::JsonReader& e) {
    PassiveEntry p;
    ReadEnum(e, "Type", p.Type, HeroPassiveTypeInfo());
    ReadRef(e, "Card", p.Card);
    Passives.push_back(std::move(p));
  });
  r.ForEach("DeckBonuses", [&](engine::JsonReader& e) {
    StatBonus b;
    e.Read("_cardSlot", b._cardSlot);
    ReadEnum(e, "_stat", b._stat, HeroStatInfo());
    ReadEnum(e, "_type", b._type, HeroBoostTypeInfo());
    // Content may give the value as a number or as text. A number is turned into text here, since
    // ToInt and ToPercent01 parse a string.
    if (e.Has("_value") && e.Child("_value").raw().is_number()) {
      float f = 0;
      if (e.Read("_value", f)) b._value = engine::ToString(f);
    } else {
      e.Read("_value", b._value);
    }
    DeckBonuses.push_back(std::move(b));
  });
  EnsureId(ID);
}

std::string HeroAsset::Localized_Name() const { return _nameKey.empty() ? name : LocalizeKey(_nameKey); }
std::string HeroAsset::Localized_Bio() const { return _bioKey.empty() ? HeroDescription : LocalizeKey(_bioKey); }
std::string HeroAsset::Localized_Description() const {
  return _descriptionKey.empty() ? HeroDescription : LocalizeKey(_descriptionKey);
}

std::shared_ptr<HeroSkinAsset> HeroAsset::Skin() const {
  auto& s = AssetServices::Get();
  return s.HeroSkin ? s.HeroSkin(*this) : nullptr;
}

// Without the hook a hero has 0 XP and is therefore at Level_1.
int HeroAsset::XP() const {
  auto& s = AssetServices::Get();
  return s.HeroXP ? s.HeroXP(*this) : 0;
}

// Walks the ascending thresholds and keeps the last one reached: 409 XP is Level_2, 410 is
// Level_3. Negative XP stays at Level_1, and anything from 5510 up is Level_20.
HERO_LEVEL HeroAsset::LevelFor(int xp) {
  HERO_LEVEL level = HERO_LEVEL::Level_1;
  for (const auto& [l, threshold] : HeroLevelXP()) {
    if (xp < threshold) break;
    level = l;
  }
  return level;
}

HERO_LEVEL HeroAsset::Level() const { return LevelFor(XP()); }

int HeroAsset::XPToNextLevel() const {
  // At the last level there is no next one; its own threshold keeps the progress full.
  const auto& table = HeroLevelXP();
  // With 300 XP the hero is at level 2, so next is 3 and table[2] gives 410. This is a total
  // counted from zero, not the amount still missing.
  int next = std::min(static_cast<int>(Level()) + 1, 20);
  return table[next - 1].second;
}

// Measures total XP against the next level's total, so the value does not restart at 0 after a
// level-up: 300 XP gives 300 / 410, about 0.73, and just after reaching level 3 it is 410 / 630,
// about 0.65.
float HeroAsset::LevelUpProgess() const {
  int needed = XPToNextLevel();
  if (needed <= 0) return 1;
  return std::clamp(static_cast<float>(XP()) / static_cast<float>(needed), 0.0f, 1.0f);
}

std::shared_ptr<HeroPathAsset> HeroAsset::CurrentPath() const {
  auto& s = AssetServices::Get();
  return s.GetCurrentPath ? s.GetCurrentPath(*this) : nullptr;
}

// Const because the hero itself does not change: the choice is passed to the service. With no hook
// set, the call does nothing.
void HeroAsset::SetCurrentPath(const std::shared_ptr<HeroPathAsset>& path) const {
  auto& s = AssetServices::Get();
  if (s.SetCurrentPath) s.SetCurrentPath(*this, path);
}

std::shared_ptr<ArtifactAsset> HeroAsset::Heirloom() const {
  auto& s = AssetServices::Get();
  return s.GetHeirloom ? s.GetHeirloom(*this) : nullptr;
}

void HeroAsset::SetHeirloom(const std::shared_ptr<ArtifactAsset>& artifact) const {
  auto& s = AssetServices::Get();
  if (s.SetHeirloom) s.SetHeirloom(*this, artifact);
}

// Picks the source card for both ultimates and clones it, so changes made during play land on the
// clone and not on the authored card.
void HeroAsset::SetUltimates() {
  std::shared_ptr<CardAsset> source;
  auto& s = AssetServices::Get();
  bool loading = s.HeroCollectionLoading && s.HeroCollectionLoading();
  // Monsters always use their own UltimateCard. Heroes prefer the ultimate of their current path,
  // but the path is not asked for while the collection is loading; a later call then switches to
  // the path's card if its ID differs.
  if (Type != HeroType::Monster && !loading)
    if (auto path = CurrentPath()) source = path->Ultimate.get();
  if (!source) source = UltimateCard.get();
  // An unchanged ID keeps the existing clone, and with it any change made to it, such as a reduced
  // cost. With no source at all, the previous ultimates stay as they are.
  if (!source || (_currentUltimate && _currentUltimate->ID == source->ID)) return;
  _currentUltimate = source->Clone();
  std::shared_ptr<CardAsset> plus;
  if (_currentUltimate->HasUpgrade()) plus = _currentUltimate->Upgrade();
  // A card without an upgrade serves as its own plus version, so both fields then point to the
  // same object.
  _currentUltimatePlus = plus ? plus : _currentUltimate;
}

std::shared_ptr<CardAsset> HeroAsset::Ultimate() {
  SetUltimates();
  return _currentUltimate;
}

std::shared_ptr<CardAsset> HeroAsset::UltimatePlus() {
  SetUltimates();
  return _currentUltimatePlus;
}

// Gives the cards the asset itself starts with, not the player's state: the authored UltimateCard
// is used instead of the path's, and level unlocks are left out.
std::vector<std::shared_ptr<CardAsset>> HeroAsset::AllCards() const {
  std::vector<std::shared_ptr<CardAsset>> all;
  if (Type == HeroType::Hero) {
    if (auto u = UltimateCard.get()) all.push_back(u);
    for (auto& c : HeroCards.Starters()) all.push_back(c);
  } else {
    for (const auto& m : MonsterCards)
      if (m.Type == MonsterCardType::Normal)
        if (auto c = m.Card.get()) all.push_back(c);
  }
  for (auto& c : Resolve(OtherCards)) all.push_back(c);
  return all;
}

std::shared_ptr<CardAsset> HeroAsset::GetPassive(HeroPassiveType type) const {
  // The first entry of the type decides, even if its card is empty; later entries of the same type
  // are not looked at.
  for (const auto& p : Passives)
    if (p.Type == type) return p.Card.get();
  return nullptr;
}

std::shared_ptr<HeroAsset> HeroAsset::Clone() const { return std::make_shared<HeroAsset>(*this); }

// ---- card sets ----

std::vector<std::shared_ptr<CardAsset>> HeroAsset::HeroCardsEntry::Starters() const {
  std::vector<std::shared_ptr<CardAsset>> out;
  for (const auto* ref : {&Starter1, &Starter2, &Starter3})
    if (auto c = ref->get()) out.push_back(c);
  return out;
}

// Starters come first, then every unlockable card whatever its level. Empty references are
// skipped, which lets Has read the ID of each card without a null check.
std::vector<std::shared_ptr<CardAsset>> HeroAsset::HeroCardsEntry::All() const {
  auto out = Starters();
  for (const auto& u : Unlocks)
    if (auto c = u.Card.get()) out.push_back(c);
  return out;
}

bool HeroAsset::HeroCardsEntry::Has(const CardAsset& card) const {
  auto all = All();
  if (std::any_of(all.begin(), all.end(), [&](const auto& c) { return c->ID == card.ID; })) return true;
  // An upgraded card may have an ID that is not listed, so it is looked up once more by its base
  // name: it belongs to the hero if the plain card does.
  if (!CardAsset::IsUpgradedName(card.name)) return false;
  const std::string base = CardAsset::BaseName(card.name);
  return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c->name == base; });
}

// Returns the starters plus each unlock that the level has reached or the player has bought. At
// level 5, an unlock of level 5 is included, and one of level 8 only if it was purchased.
std::vector<std::shared_ptr<CardAsset>> HeroAsset::HeroCardsEntry::Unlocked(HERO_LEVEL heroLevel,
                                                                            const HeroAsset& hero) const {
  const int level = static_cast<int>(ClampLevel(heroLevel));
  auto out = Starters();
  auto& s = AssetServices::Get();
  std::vector<std::shared_ptr<CardAsset>> purchased;
  if (s.PurchasedAbilities) purchased = s.PurchasedAbilities(hero);
  for (const auto& u : Unlocks) {
    auto c = u.Card.get();
    if (!c) continue;
    bool bought = std::any_of(purchased.begin(), purchased.end(), [&](const auto& p) { return SameId(p, *c); });
    if (static_cast<int>(u.Level) <= level || bought) out.push_back(c);
  }
  return out;
}

// Goes by starters and level alone; purchased abilities are not consulted here, unlike in
// Unlocked.
bool HeroAsset::HeroCardsEntry::IsUnlocked(HERO_LEVEL heroLevel, const CardAsset& card) const {
  for (auto& s : Starters())
    if (s->ID == card.ID) return true;
  const int level = static_cast<int>(ClampLevel(heroLevel));
  for (const auto& u : Unlocks)
    if (SameId(u.Card.get(), card) && static_cast<int>(u.Level) <= level) return true;
  return false;
}

// A card that is not among the unlocks also gives Level_1. That suits starters, but the result
// alone does not tell whether the hero has the card at all.
HERO_LEVEL HeroAsset::HeroCardsEntry::GetUnlockLevel(const CardAsset& card) const {
  for (const auto& u : Unlocks)
    if (SameId(u.Card.get(), card)) return u.Level;
  return HERO_LEVEL::Level_1;
}

// ---- deck bonuses ----

int HeroAsset::StatBonus::ToInt() const {
  int v = 0;
  return engine::TryParseInt(engine::Trim(_value), v) ? v : 0;
}

// The value is written in whole percent and returned as a fraction: "25" gives 0.25. Text that
// does not parse gives 0.
float HeroAsset::StatBonus::ToPercent01() const {
  float v = 0;
  return engine::TryParseFloat(engine::Trim(_value), v) ? v * 0.01f : 0.0f;
}

namespace {
// Maps the five power stats to their card school. Other stats give None, but ApplyBonus calls this
// only for those five.
ComboType SchoolOf(HeroAsset::StatBonus::HeroStat stat) {
  using S = HeroAsset::StatBonus::HeroStat;
  switch (stat) {
    case S::ArcanaPower: return ComboType::Arcana;
    case S::ElementalPower: return ComboType::Elemental;
    case S::LightPower: return ComboType::Light;
    case S::NaturePower: return ComboType::Nature;
    case S::VoidPower: return ComboType::Void;
    default: return ComboType::None;
  }
}

// Applies (sign +1) or undoes (sign -1) one deck bonus.
void ApplyBonus(const HeroAsset::StatBonus& b, DeckBonusTarget& hero, int sign) {
  using S = HeroAsset::StatBonus::HeroStat;
  const bool percent = b.Type() == HeroAsset::StatBonus::BoostType::Percent;
  HeroAsset* asset = hero.heroAsset();
  const std::string assetName = asset ? asset->name : std::string();
  switch (b.Stat()) {
    case S::Health: {
      // Has to be taken before the maximum changes, since afterwards a hero who was at full health
      // may no longer look full.
      const bool wasFull = hero.Health() == hero.MaxHealth();
      if (percent) hero.AddHealthPercent(sign * b.ToPercent01());
      else hero.AddHealthFlat(sign * b.ToInt());
      // A hero at full health stays full when a bonus raises the maximum: at 30 of 30, if +5
      // leaves 30 of 35, the gap of 5 is healed. A wounded hero gets no healing here, and neither
      // does undoing a bonus.
      if (sign > 0 && wasFull) {
        int gap = hero.MaxHealth() - hero.Health();
        if (gap > 0) hero.HealRefresh(gap);
      }
      break;
    }
    case S::ArcanaPower:
    case S::ElementalPower:
    case S::LightPower:
    case S::NaturePower:
    case S::VoidPower:
      if (percent) hero.AddPowerPercent(SchoolOf(b.Stat()), sign * b.ToPercent01());
      else hero.AddPowerFlat(SchoolOf(b.Stat()), sign * b.ToInt());
      break;
    // Armor and ward take the value as whole points; the boost type is not looked at for these
    // two.
    case S::Base_Armor: hero.AddBaseArmor(sign * b.ToInt()); break;
    case S::Base_Ward: hero.AddBaseWard(sign * b.ToInt()); break;
    case S::Spirit: break;  // the status sheet's flat spirit is not reached by deck bonuses
    case S::Agility:
      if (percent) hero.AddAgilityPercent(sign * b.ToPercent01());
      else hero.AddAgilityFlat(sign * b.ToInt());
      break;
    // A switch and not an amount: the bonus's value is ignored, and undoing it turns the plus
    // version off.
    case S::UltimatePlus: hero.SetUseUltimatePlus(sign > 0); break;
    case S::ExtraCardDraw:
      // The sign itself is the amount, so this bonus is always one card, whatever its value says.
      hero.AddStartAbilityCards(sign);
      AssetLog::Normal(std::string(sign > 0 ? "Activating and Adding 1 StartAbilityCardDraw - HeroAsset - "
                                            : "Deactivating and Removing 1 StartAbilityCardDraw - HeroAsset - ") +
                       assetName);
      break;
    case S::UltReduceCost:
      if (asset) {
        const int v = b.ToInt();
        for (auto card : {asset->Ultimate(), asset->UltimatePlus()})
          if (card) card->UltimateCost = std::max(1, card->UltimateCost - sign * v);
      }
      break;
  }
}
}  // namespace

// The flag makes a repeated call harmless, so a bonus cannot stack with itself. A null hero leaves
// the flag unset, and the bonus can still be activated later.
void HeroAsset::StatBonus::Activate(DeckBonusTarget* hero) {
  if (_activated || !hero) return;
  _activated = true;
  ApplyBonus(*this, *hero, +1);
}

// Undoes only what Activate applied. The flag does not remember which hero got the bonus, so the
// caller must pass the same one, and the value must not change in between or a different amount is
// taken off.
void HeroAsset::StatBonus::Deactivate(DeckBonusTarget* hero) {
  if (!_activated || !hero) return;
  _activated = false;
  ApplyBonus(*this, *hero, -1);
}

// Ties each type name to a factory that builds a default object, the blank state the Read methods
// above start from. HeroPathAsset must be among them for FromJSON to load its template.
void RegisterHeroAssetTypes() {
  engine::AssetTypes::Register("HeroAsset", [] { return std::make_unique<HeroAsset>(); });
  engine::AssetTypes::Register("HeroSkinAsset", [] { return std::make_unique<HeroSkinAsset>(); });
  engine::AssetTypes::Register("HeroSlateSkinAsset", [] { return std::make_unique<HeroSlateSkinAsset>(); });
  engine::AssetTypes::Register("HeroEmotesAsset", [] { return std::make_unique<HeroEmotesAsset>(); });
  engine::AssetTypes::Register("EmoteAsset", [] { return std::make_unique<EmoteAsset>(); });
  engine::AssetTypes::Register("HeroPathAsset", [] { return std::make_unique<HeroPathAsset>(); });
}
