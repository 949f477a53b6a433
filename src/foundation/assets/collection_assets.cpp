/*
 * Reads the content lists that surround the cards and heroes: unlocks per province, dialogue
 * lines, starter collections, scripts with loose values, and tips. Each asset fills its lists in
 * Read, and its other methods then pick from them, by position, at random or by type. Unlock state
 * is not part of what is read: the two Unlock_ methods work it out from the player's progress, and
 * IsUnlocked reports what they stored. Bad positions, unknown scripts and unparsable values are
 * logged and answered with an empty, zero, false or null result. Scripts are resolved by name in a
 * registry that must be filled before they are activated.
 */
#include "foundation/assets/collection_assets.h"

#include <algorithm>
#include <chrono>

#include "engine/core/json_reader.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "foundation/assets/asset_log.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/hero_asset.h"

// ---- province unlocks ----

namespace {
// Appends to the list without clearing it, so reading twice into the same asset would double the
// entries.
void ReadEntries(const engine::JsonReader& r, const char* key, std::vector<ProvinceUnlocksAsset::ArtifactEntry>& out) {
  r.ForEach(key, [&](engine::JsonReader& e) {
    ProvinceUnlocksAsset::ArtifactEntry entry;
    e.Read("_percent", entry._percent);
    e.Read("_level", entry._level);
    ReadRef(e, "_artifact", entry._artifact);
    out.push_back(std::move(entry));
  });
}
}  // namespace

void ProvinceUnlocksAsset::Read(engine::JsonReader& r) {
  ReadEnum(r, "_province", _province, ProvinceInfo());
  r.Read("_image", _image);
  ReadEntries(r, "_artifactStarters", _artifactStarters);
  ReadEntries(r, "_artifactUnlocks", _artifactUnlocks);
  ReadEntries(r, "_abilityStarters", _abilityStarters);
  ReadEntries(r, "_abilityUnlocks", _abilityUnlocks);
  // The province is written once at the top of the record, not in each entry, so it is copied down
  // after all four lists are filled. ToString prints this copy.
  for (auto* list : {&_artifactStarters, &_artifactUnlocks, &_abilityStarters, &_abilityUnlocks})
    for (auto& e : *list) e.Province = _province;
}

// clang-format off
std::string ProvinceUnlocksAsset::ArtifactEntry::ToString() const {
  // The reference may resolve to nothing, in which case the name is printed as empty text.
  auto a = Artifact();
  return engine::Format("{0:P0} {1} {2} {3}", _percent, a ? a->name : std::string(), Unlocked,
                        EnumName(Province, ProvinceInfo()));
}

void ProvinceUnlocksAsset::Unlock_Artifacts() {
  for (auto& e : _artifactStarters) e.Unlock(1.0f);
  auto& s = AssetServices::Get();
  // Progress is asked for only when a profile exists. Without one, or without the progress
  // callback, it counts as 0.
  const bool profile = s.HasProfile && s.HasProfile();
  const float progress = profile && s.ProvinceProgress ? s.ProvinceProgress(_province) : 0.0f;
  for (auto& e : _artifactUnlocks) e.Unlock(progress);
}

void ProvinceUnlocksAsset::Unlock_Abilities() {
  // A starter opens when its percent is at most 1, as for artifacts.
  for (auto& e : _abilityStarters) e.Unlocked = e._percent <= 1.0f;
  auto& s = AssetServices::Get();
  const bool profile = s.HasProfile && s.HasProfile();
  // Abilities open by mastery level, not by province progress as artifacts do. The level is 0 when
  // there is no profile.
  const int level = profile && s.MasteryLevel ? s.MasteryLevel() : 0;
  for (auto& e : _abilityUnlocks) e.Unlock(level);
}

// Compares IDs, not pointers, so a clone of a listed artifact matches too. Starters count as
// unlocked without a look at their flag; for the others the first matching entry decides, with the
// state left by the last Unlock_Artifacts call. An artifact in neither list is locked, and the
// ability lists are not consulted.
bool ProvinceUnlocksAsset::IsUnlocked(const ArtifactAsset& artifact) const {
  for (const auto& e : _artifactStarters)
    if (auto a = e.Artifact(); a && a->ID == artifact.ID) return true;
  for (const auto& e : _artifactUnlocks)
    if (auto a = e.Artifact(); a && a->ID == artifact.ID) return e.Unlocked;
  return false;
}

// ---- dialogue ----

void DialogueAsset::Read(engine::JsonReader& r) {
  r.Read("ExplorationList", ExplorationList);
  r.Read("BattleList", BattleList);
  r.Read("QuipList", QuipList);
  r.Read("VillageList", VillageList);
  r.Read("VictoryList", VictoryList);
  r.Read("WorldEventList", WorldEventList);
  r.Read("QuestList", QuestList);
  r.Read("GameOverList", GameOverList);
  r.Read("WelcomeList", WelcomeList);
  r.Read("ShardList", ShardList);
  r.Read("CorruptionList", CorruptionList);
}

namespace {
std::string RandomLine(const std::vector<std::string>& list, const char* fallbackKey) {
  // Returns before the draw, since there is nothing to index. An empty list therefore leaves the
  // shared random sequence where it was.
  if (list.empty()) return LocalizeKey(fallbackKey);
  // The entries are localisation keys, not finished text. Passing the size relies on Range leaving
  // out its upper end: three lines give index 0, 1 or 2.
  return LocalizeKey(list[engine::Random::Range(0, static_cast<int>(list.size()))]);
}
}  // namespace

std::string DialogueAsset::GetRandomExplorationText() const { return RandomLine(ExplorationList, "Dialog_Exploration_Default"); }
std::string DialogueAsset::GetRandomBattleText() const { return RandomLine(BattleList, "Dialog_Random_Battle_Text"); }
std::string DialogueAsset::GetRandomQuipText() const { return RandomLine(QuipList, "Dialog_Random_Quip_Text"); }
std::string DialogueAsset::GetRandomVictoryText() const { return RandomLine(VictoryList, "Dialog_Random_Victory_Text"); }
std::string DialogueAsset::GetRandomWorldEventText() const { return RandomLine(WorldEventList, "Dialog_Random_WorldEvent_Text"); }
std::string DialogueAsset::GetRandomQuestText() const { return RandomLine(QuestList, "Dialog_Random_Quest_Text"); }
std::string DialogueAsset::GetRandomGameOverText() const { return RandomLine(GameOverList, "Dialog_Random_GameOver_Text"); }
std::string DialogueAsset::GetRandomWelcomeText() const { return RandomLine(WelcomeList, "Dialog_Random_Welcome_Text"); }
std::string DialogueAsset::GetRandomShardText() const { return RandomLine(ShardList, "Dialog_Random_Shard_Text"); }
std::string DialogueAsset::GetRandomCorruptionText() const { return RandomLine(CorruptionList, "Dialog_Random_Corruption_Text"); }

// Takes a fixed line from the same BattleList that GetRandomBattleText draws from, counted from 0,
// so reordering that list changes what callers get. A bad number gives empty text, not the
// fallback line.
std::string DialogueAsset::GetVekorBattleText(int num) const {
  if (num < 0 || num >= static_cast<int>(BattleList.size())) {
    AssetLog::Error(engine::Format("GetVekorBattleText: {0} has no battle line {1}", name, num));
    return "";
  }
  return LocalizeKey(BattleList[num]);
}

// ---- collections ----

void CollectionAsset::Read(engine::JsonReader& r) {
  ReadRefList(r, "Starters", Starters);
  ReadRefList(r, "Unlockables", Unlockables);
  ReadRefList(r, "ProvinceUnlockables", ProvinceUnlockables);
}

namespace {
// Keeps the starters of exactly type T, logging and dropping the others (an empty entry has no
// type and is dropped too); positions are those at the time of the check.
template <class T>
std::vector<std::shared_ptr<T>> CheckStarters(std::vector<AssetRef<engine::Asset>>& starters, const char* what) {
  std::vector<std::shared_ptr<T>> out;
  for (std::size_t i = 0; i < starters.size();) {
    auto a = starters[i].get();
    // The type must match exactly, so a class derived from T is dropped as well. This check is
    // also what allows the unchecked static cast below.
    if (!a || typeid(*a) != typeid(T)) {
      AssetLog::Error("Starters " + std::to_string(i) + " : is not " + what + "!");
      // The entry is removed from the asset's own list, so later calls see the shorter one. The
      // index stays put because the next entry moves into the gap: after dropping position 1 of
      // three, the former position 2 is checked as 1.
      starters.erase(starters.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    out.push_back(std::static_pointer_cast<T>(a));
    ++i;
  }
  return out;
}
}  // namespace

// Returns the referenced artifacts themselves, not clones as the hero lists do, so a change made
// by the caller is seen by everyone who shares them.
std::vector<std::shared_ptr<ArtifactAsset>> CollectionAsset::Artifact_Starters() {
  return CheckStarters<ArtifactAsset>(Starters, "an artifact");
}

std::vector<std::shared_ptr<HeroAsset>> CollectionAsset::Hero_Starters() {
  std::vector<std::shared_ptr<HeroAsset>> out;
  for (auto& h : CheckStarters<HeroAsset>(Starters, "a HeroAsset")) out.push_back(h->Clone());
  return out;
}

// Unlike the starters, this list may mix types: entries that are empty or not heroes are skipped
// without a log and stay in the list. Classes derived from HeroAsset are accepted.
std::vector<std::shared_ptr<HeroAsset>> CollectionAsset::Hero_Unlockables() const {
  std::vector<std::shared_ptr<HeroAsset>> out;
  for (const auto& u : Unlockables)
    if (auto h = std::dynamic_pointer_cast<HeroAsset>(u.get())) out.push_back(h->Clone());
  return out;
}

// ---- extra data ----

namespace {
std::vector<ExtraDataScripts::ScriptType>& ScriptTypes() {
  // Created on first use, so types can be registered even while other static objects are still
  // being set up.
  static std::vector<ExtraDataScripts::ScriptType> types;
  return types;
}
}  // namespace

void ExtraDataScripts::Register(ScriptType type) {
  auto& types = ScriptTypes();
  // Registering a known name replaces the old type in place, so the registry never holds two with
  // the same name.
  for (auto& t : types)
    if (t.name == type.name) { t = std::move(type); return; }
  types.push_back(std::move(type));
}

// The pointer leads into the registry's vector. Do not keep it across Register, which may move the
// elements, or Clear, which destroys them.
const ExtraDataScripts::ScriptType* ExtraDataScripts::Find(const std::string& name) {
  for (auto& t : ScriptTypes())
    if (t.name == name) return &t;
  return nullptr;
}

void ExtraDataScripts::Clear() { ScriptTypes().clear(); }

void ExtraDataAsset::Read(engine::JsonReader& r) {
  // Used for both lists. The authored order is kept, because scripts and values are addressed by
  // position.
  auto entries = [&](const char* key, std::vector<StringEntry>& out) {
    r.ForEach(key, [&](engine::JsonReader& e) {
      StringEntry s;
      e.Read("Value", s.Value);
      e.Read("_description", s._description);
      out.push_back(std::move(s));
    });
    // clang-format on
  };
  entries("Scripts", Scripts);
  entries("Values", Values);
  ReadRefList(r, "Objects", Objects);
}

const ExtraDataScripts::ScriptType* ExtraDataAsset::GetScript(int i) const {
  const ExtraDataScripts::ScriptType* type = nullptr;
  if (i >= 0 && i < static_cast<int>(Scripts.size())) type = ExtraDataScripts::Find(Scripts[i].Value);
  if (!type) {
    AssetLog::Error("GetScriptType() " + std::to_string(i));
    // The range is tested again because a null type has two causes, and Scripts[i] may be read
    // only when the position is valid.
    AssetLog::Error(i >= 0 && i < static_cast<int>(Scripts.size())
                        ? "no script class named \"" + Scripts[i].Value + "\" (" + name + ")"
                        : "no script at position " + std::to_string(i) + " (" + name + ")");
  }
  return type;
}

namespace {
// Returns a pointer, not a copy, so that null can mark a bad position. An empty string remains a
// valid value.
const std::string* ValueAt(const std::vector<ExtraDataAsset::StringEntry>& values, int i, const std::string& owner) {
  if (i < 0 || i >= static_cast<int>(values.size())) {
    AssetLog::Error(engine::Format("{0}: no value at position {1}", owner, i));
    return nullptr;
  }
  return &values[i].Value;
}
}  // namespace

int ExtraDataAsset::Value_Int(int i) const {
  const std::string* v = ValueAt(Values, i, name);
  int out = 0;
  // Surrounding blanks are trimmed, so " 12 " reads as 12. A missing value skips the parse and
  // leaves 0, so only the log tells a failure from an authored 0.
  if (v && !engine::TryParseInt(engine::Trim(*v), out)) {
    AssetLog::Error(engine::Format("{0}: value {1} \"{2}\" is not an integer", name, i, *v));
    return 0;
  }
  return out;
}

float ExtraDataAsset::Value_Float(int i) const {
  const std::string* v = ValueAt(Values, i, name);
  float out = 0;
  if (v && !engine::TryParseFloat(engine::Trim(*v), out)) {
    AssetLog::Error(engine::Format("{0}: value {1} \"{2}\" is not a number", name, i, *v));
    return 0;
  }
  return out;
}

// Accepts only "true" and "false", in any letter case. Text such as "1" or "yes" is logged and
// counts as false.
bool ExtraDataAsset::Value_Bool(int i) const {
  const std::string* v = ValueAt(Values, i, name);
  if (!v) return false;
  const std::string t = engine::Trim(*v);
  if (engine::EqualsIgnoreCase(t, "true")) return true;
  if (engine::EqualsIgnoreCase(t, "false")) return false;
  AssetLog::Error(engine::Format("{0}: value {1} \"{2}\" is not a boolean", name, i, *v));
  return false;
}

void ExtraDataAsset::ActivateScripts(engine::GameObject& owner) const {
  for (int i = 0; i < static_cast<int>(Scripts.size()); ++i) {
    // The try block is inside the loop, so a script that throws a std::exception is logged and the
    // remaining ones still run.
    try {
      const auto* type = GetScript(i);
      if (!type) continue;
      // Keeps a repeated activation from adding the same script twice. A type registered without
      // this check is added on every call.
      if (type->has && type->has(owner)) continue;
      if (type->add) type->add(owner);
    } catch (const std::exception& e) {
      AssetLog::Error(std::string("ActivateScripts: ") + e.what());
    }
  }
}

// ---- tips ----

void TipsAsset::Read(engine::JsonReader& r) { r.Read("Tips", Tips); }

// The tip type is ignored, so every type gets the same full list. A missing resource gives an
// empty list.
std::vector<std::string> TipsAsset::All(TipType) {
  auto tips = engine::Resources::Load<TipsAsset>("Tips/GameTips");
  return tips ? tips->Tips : std::vector<std::string>{};
}

std::string TipsAsset::Random_Localized(TipType type) {
  auto all = All(type);
  if (all.empty()) {
    AssetLog::Error("Random_Localized: Tips/GameTips holds no tips");
    return "";
  }
  // A generator of its own, so showing a tip never moves the shared (seeded) sequence.
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // The millisecond count is far larger than an int, so the cast keeps only its low bits, which is
  // enough for a seed. Two calls within the same millisecond get the same seed and thus the same
  // tip.
  engine::Random gen(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
  return LocalizeKey(all[gen.NextRange(0, static_cast<int>(all.size()))]);
}

void RegisterCollectionAssetTypes() {
  engine::AssetTypes::Register("ProvinceUnlocksAsset", [] { return std::make_unique<ProvinceUnlocksAsset>(); });
  engine::AssetTypes::Register("DialogueAsset", [] { return std::make_unique<DialogueAsset>(); });
  engine::AssetTypes::Register("CollectionAsset", [] { return std::make_unique<CollectionAsset>(); });
  engine::AssetTypes::Register("ExtraDataAsset", [] { return std::make_unique<ExtraDataAsset>(); });
  engine::AssetTypes::Register("TipsAsset", [] { return std::make_unique<TipsAsset>(); });
}
