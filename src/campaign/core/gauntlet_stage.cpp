/*
 * Builds the enemy waves of a province's battles from its authored stage asset. ForProvince hands
 * out a private clone, whose battle methods roll monsters or pick an authored wave, store the
 * result in CurrentBattle and return it. Rolled waves are written into two scratch objects,
 * _blankBattle and _heroBattle, so a new battle of the same kind overwrites the wave returned
 * before it. Roll reads the sides already in _blankBattle to avoid repeats, which makes the order
 * of clearing and filling the lanes matter. Super-elites are used up as they are drawn.
 */
#include "campaign/core/gauntlet_stage.h"

#include <algorithm>
#include <array>
#include <exception>

#include "campaign/arena/gauntlet_arena.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/random.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/localization/key_or_plain.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "persistence/hero_collection.h"

// ---- waves ----

std::shared_ptr<GauntletWave> GauntletWave::Of(const std::vector<std::shared_ptr<HeroAsset>>& heroes,
                                               GauntletNodeType nodeType, NodeBattleID battleType) {
  // Heroes fill the lanes from left to right and any past the third are ignored. A null entry
  // leaves its lane empty and uncounted: {a, null, c} gives a total of 2.
  auto wave = std::make_shared<GauntletWave>();
  wave->NodeType = nodeType;
  wave->BattleType = battleType;
  if (heroes.size() > 0) wave->Left = heroes[0];
  if (heroes.size() > 1) wave->Middle = heroes[1];
  if (heroes.size() > 2) wave->Right = heroes[2];
  wave->TotalEnemies = (wave->Left ? 1 : 0) + (wave->Middle ? 1 : 0) + (wave->Right ? 1 : 0);
  return wave;
}

std::string GauntletWave::Localized_Title() const { return KeyOrPlain(_titleKey, Title); }

std::shared_ptr<HeroAsset> GauntletWave::Lane(int i) const {
  switch (i) {
    case 0: return Left;
    case 1: return Middle;
    case 2: return Right;
    default: return nullptr;
  }
}

// A copy of the wave's fields; the heroes in its lanes are shared with the original, not copied.
std::shared_ptr<GauntletWave> GauntletWave::Clone() const { return std::make_shared<GauntletWave>(*this); }

void GauntletWave::Read(engine::JsonReader& r) {
  r.Read("_titleKey", _titleKey);
  r.Read("Title", Title);
  r.Read("Desc", Desc);
  ReadEnum(r, "NodeType", NodeType, GauntletNodeTypeInfo());
  ReadEnum(r, "BattleType", BattleType, NodeBattleIDInfo());
  r.Read("ShardBattle", ShardBattle);
  r.Read("ChestBattle", ChestBattle);
  r.Read("ShrineBattle", ShrineBattle);
  r.Read("TotalRounds", TotalRounds);
  std::shared_ptr<HeroAsset>* lanes[] = {&Left, &Middle, &Right};
  const char* keys[] = {"Left", "Middle", "Right"};
  // A lane without a path is simply empty; only a path that leads to no hero is reported, and that
  // lane stays empty too.
  for (int i = 0; i < 3; ++i) {
    AssetRef<HeroAsset> ref;
    ReadRef(r, keys[i], ref);
    *lanes[i] = ref.get();
    if (!ref.path().empty() && !*lanes[i])
      GameLog::Error(resourcePath + ": " + keys[i] + " names no hero asset: \"" + ref.path() + "\"");
  }
  // Counted from the heroes that were really loaded, so a lane with a broken reference does not
  // count as an enemy.
  TotalEnemies = (Left ? 1 : 0) + (Middle ? 1 : 0) + (Right ? 1 : 0);
}

// ---- stages ----

GauntletStage::GauntletStage()
    : _blankBattle(std::make_shared<GauntletWave>()), _heroBattle(std::make_shared<GauntletWave>()) {
  // Both scratch waves exist from construction on; Clone and the battle methods use them without a
  // null test.
  _blankBattle->name = "Blank Battle";
  _heroBattle->name = "Hero Battle";
  _heroBattle->NodeType = GauntletNodeType::HeroBattle;
}

std::shared_ptr<GauntletStage> GauntletStage::ForProvince(Province province) {
  const std::string path = "Stages/" + EnumName(province, ProvinceInfo());
  auto authored = engine::Resources::Load<GauntletStage>(path);
  if (!authored) {
    GameLog::Error(path + ": the province has no stage; its nodes have no battles");
    return nullptr;
  }
  // The clone is what a run may change: drawing a super-elite erases it from the stage's list, and
  // the loaded asset must keep its full lists for the next run.
  return authored->Clone();
}

std::shared_ptr<GauntletStage> GauntletStage::Clone() const {
  // The copy constructor shares the scratch waves between both stages, so they are cloned next;
  // otherwise a battle rolled on one stage would rewrite the other's. The monster lists are
  // separate vectors that still point to the same hero assets.
  auto copy = std::make_shared<GauntletStage>(*this);
  copy->_blankBattle = _blankBattle->Clone();
  copy->_heroBattle = _heroBattle->Clone();
  // A fresh stage has no battle yet, so the methods that answer CurrentBattle on failure can
  // answer null.
  copy->CurrentBattle = nullptr;
  return copy;
}

std::string GauntletStage::Name() const { return Localizer::Get("Province_" + EnumName(_province, ProvinceInfo())); }

// Reads only _monstersBoss, not the _bosses list; null when the stage has no such wave.
std::shared_ptr<HeroAsset> GauntletStage::Boss() const { return _monstersBoss ? _monstersBoss->Middle : nullptr; }

namespace {

// A null never matches, so an empty lane excludes nobody. Two separate objects count as the same
// hero when they share an ID, but two empty IDs do not match.
bool SameHero(const std::shared_ptr<HeroAsset>& a, const std::shared_ptr<HeroAsset>& b) {
  return a && b && (a == b || (!a->ID.empty() && a->ID == b->ID));
}

// The list must not be empty. The answer refers into the list, so copy it before the list is
// changed or goes out of scope.
template <class T>
const T& PickOne(const std::vector<T>& list) {
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// Draws a monster of the asked difficulty that is on neither side of the blank wave; the middle
// lane is not compared. None as the difficulty means one drawn from the roll table.
std::shared_ptr<HeroAsset> GauntletStage::Roll(HeroDifficulty specificDifficulty, bool isEllusive) {
  if (specificDifficulty == HeroDifficulty::None) specificDifficulty = RollTable::Difficulty();
  // Elusive heroes come from the hero collection by a fixed ID, so they need no monsters in the
  // stage. A difficulty other than Easy, Normal or Difficult has no such hero and gives null.
  if (isEllusive) {
    const char* id = specificDifficulty == HeroDifficulty::Easy        ? ELUSIVE_EASY
                     : specificDifficulty == HeroDifficulty::Normal    ? ELUSIVE_NORMAL
                     : specificDifficulty == HeroDifficulty::Difficult ? ELUSIVE_DIFFICULT
                                                                       : nullptr;
    return id ? HeroCollection::Instance().FromID(id) : nullptr;
  }
  if (_monsters.empty()) {
    GameLog::Error(resourcePath + ": _monsters is empty; no monster can be rolled for " + Name());
    return nullptr;
  }
  std::vector<std::shared_ptr<HeroAsset>> candidates;
  for (const auto& m : _monsters)
    if (m && m->HeroDifficulty == specificDifficulty && !SameHero(m, _blankBattle->Left) &&
        !SameHero(m, _blankBattle->Right))
      candidates.push_back(m);
  // When nothing fits, any monster of the stage will do, even one of another difficulty or one
  // already on a side: a stage with only Easy monsters still answers a Difficult roll.
  if (candidates.empty()) candidates = _monsters;
  return PickOne(candidates);
}

// The battle methods that test this answer CurrentBattle unchanged when it fails, which is the
// previous battle or null.
bool GauntletStage::EnoughMonsters() const {
  if (_monsters.size() >= 2) return true;
  GameLog::Error(resourcePath + ": _monsters: not enough monsters for " + Name() + " (at least 2 are needed)");
  return false;
}

// Shuffles the roll table's band of three difficulties over the lanes: three draws without
// repetition from 0 to 2 use each entry once, so draws of 2, 0, 1 give band[2], band[0], band[1].
std::vector<HeroDifficulty> GauntletStage::WaveDifficulties() const {
  const std::array<HeroDifficulty, 3> band = RollTable::WaveDifficulty();
  RandomNoRepeat order(0, 3);
  std::vector<HeroDifficulty> out;
  for (int i = 0; i < 3; ++i) out.push_back(band[static_cast<size_t>(order.Next())]);
  return out;
}

std::shared_ptr<GauntletWave> GauntletStage::GetRandomMonsterBattle(QuestAsset*, bool shardBattle) {
  if (!EnoughMonsters()) return CurrentBattle;
  // Emptied before rolling, because Roll avoids the heroes on the sides; left in place, those of
  // the last battle would be excluded from this one. The left lane is filled first, so the right
  // one avoids it.
  _blankBattle->Left = _blankBattle->Middle = _blankBattle->Right = nullptr;
  const std::vector<HeroDifficulty> d = WaveDifficulties();
  _blankBattle->Left = Roll(d[0], false);
  _blankBattle->Middle = Roll(d[1], false);
  _blankBattle->Right = Roll(d[2], false);
  _blankBattle->NodeType = GauntletNodeType::Monster;
  _blankBattle->ShardBattle = shardBattle;
  _blankBattle->TotalEnemies = 3;
  CurrentBattle = _blankBattle;
  return CurrentBattle;
}

std::shared_ptr<GauntletWave> GauntletStage::GetRandomMonsterEliteBattle(QuestAsset* q, bool shardBattle) {
  if (!EnoughMonsters()) return CurrentBattle;
  // Does the whole roll, then the lines below relabel the same wave object. The shard flag is
  // passed as false here and set to the caller's value afterwards.
  GetRandomMonsterBattle(q, false);
  _blankBattle->NodeType = GauntletNodeType::MonsterElite;
  _blankBattle->ShardBattle = shardBattle;
  _blankBattle->TotalEnemies = 3;
  CurrentBattle = _blankBattle;
  return CurrentBattle;
}

std::shared_ptr<GauntletWave> GauntletStage::GetShardBattle(QuestAsset*, std::shared_ptr<HeroAsset> superElite) {
  if (!EnoughMonsters()) return CurrentBattle;
  // The blank wave is not cleared first: the new sides avoid the last wave's sides.
  const std::vector<HeroDifficulty> d = WaveDifficulties();
  _blankBattle->Left = Roll(d[0], false);
  // Without a given super-elite the middle lane gets an ordinary monster of the second difficulty.
  _blankBattle->Middle = superElite ? std::move(superElite) : Roll(d[1], false);
  _blankBattle->Right = Roll(d[2], false);
  _blankBattle->NodeType = GauntletNodeType::MonsterSuperElite;
  _blankBattle->ShardBattle = true;
  CurrentBattle = _blankBattle;
  return CurrentBattle;
}

// Chooses the super-elite list: 0 easy, 1 normal, 2 or more hard. A running Arena takes precedence
// over a campaign run, and without either the tier is 0.
int GauntletStage::SuperEliteTier() const {
  // The Arena's pool tier is its groups finished.
  if (GauntletArena* arena = GauntletArena::Instance) return arena->SuperEliteBattlesCompleted();
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->CompletedShardBattles() : 0;
}

std::shared_ptr<GauntletWave> GauntletStage::GetSuperEliteMonsterBattle(QuestAsset*, bool shardBattle,
                                                                        bool corruptedHero) {
  if (!EnoughMonsters()) return CurrentBattle;
  const std::vector<HeroDifficulty> d = WaveDifficulties();
  const int tier = SuperEliteTier();
  // A reference, not a copy: the erase below has to shorten the stage's own list.
  std::vector<std::shared_ptr<HeroAsset>>& list = tier <= 0   ? _superElitesEasy
                                                  : tier == 1 ? _superElitesNormal
                                                              : _superElitesHard;
  // Once a tier's list is used up, the middle lane falls back to an ordinary monster.
  if (list.empty()) {
    _blankBattle->Middle = Roll(d[1], false);
  } else {
    std::vector<std::shared_ptr<HeroAsset>> matching;
    for (const auto& h : list)
      if (h && h->IsCorruptedHero == corruptedHero) matching.push_back(h);
    // A tier without a hero of the asked kind offers any of its heroes.
    std::shared_ptr<HeroAsset> chosen = PickOne(matching.empty() ? list : matching);
    _blankBattle->Middle = chosen;
    // Removing the hero keeps it from being drawn again from this list. The find cannot miss, as
    // both possible sources hold only entries of the list.
    list.erase(std::find(list.begin(), list.end(), chosen));
  }
  // The sides take the first two entries of a second shuffle, so their difficulties do not depend
  // on the one drawn for the middle.
  const std::vector<HeroDifficulty> sides = WaveDifficulties();
  _blankBattle->Left = Roll(sides[0], false);
  _blankBattle->Right = Roll(sides[1], false);
  _blankBattle->ShardBattle = shardBattle;
  _blankBattle->NodeType = GauntletNodeType::Monster;
  CurrentBattle = _blankBattle;
  return CurrentBattle;
}

std::shared_ptr<GauntletWave> GauntletStage::GetRandomMonsterSuperEliteBattle(QuestAsset* q, bool shardBattle,
                                                                              bool corruptedHero) {
  if (!EnoughMonsters()) return CurrentBattle;
  // The inner call labels the wave as Monster, so the type has to be set after it.
  GetSuperEliteMonsterBattle(q, false, corruptedHero);
  _blankBattle->NodeType = GauntletNodeType::MonsterSuperElite;
  _blankBattle->ShardBattle = shardBattle;
  CurrentBattle = _blankBattle;
  return CurrentBattle;
}

std::shared_ptr<GauntletWave> GauntletStage::GetRandomHeroBattle(std::shared_ptr<HeroAsset> hero) {
  const std::vector<HeroDifficulty> d = WaveDifficulties();
  _heroBattle->Left = Roll(d[0], false);
  // The given hero is placed as it comes; a null leaves the middle lane empty.
  _heroBattle->Middle = std::move(hero);
  _heroBattle->Right = Roll(d[2], false);
  _heroBattle->NodeType = GauntletNodeType::HeroBattle;
  CurrentBattle = _heroBattle;
  return CurrentBattle;
}

// The _bosses list goes first and _monstersBoss serves only when that list is empty. With neither,
// the error is logged and the previous CurrentBattle is answered. Authored waves are returned
// themselves, not copied, so a change to one reaches the loaded asset.
std::shared_ptr<GauntletWave> GauntletStage::GetBossBattle() {
  if (!_bosses.empty()) CurrentBattle = PickOne(_bosses);
  else if (_monstersBoss) CurrentBattle = _monstersBoss;
  else GameLog::Error(resourcePath + ": _bosses and _monstersBoss are empty; " + Name() + " has no boss battle");
  return CurrentBattle;
}

std::shared_ptr<GauntletWave> GauntletStage::GetVekorBattle() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Without a campaign run the Arcana form is used.
  const ComboType school = run ? run->VekorsPrimaryType() : ComboType::Arcana;
  std::shared_ptr<GauntletWave> form;
  switch (school) {
    case ComboType::Elemental: form = _vekorElementalBattle; break;
    case ComboType::Arcana: form = _vekorArcanaBattle; break;
    case ComboType::Nature: form = _vekorNatureBattle; break;
    case ComboType::Void: form = _vekorVoidBattle; break;
    case ComboType::Light: form = _vekorLightBattle; break;
    default: break;
  }
  // A school without an authored wave leaves CurrentBattle as it was.
  if (form) CurrentBattle = form;
  GameLog::Normal("Loaded Vekors Form " + EnumName(school, ComboTypeInfo()));
  return CurrentBattle;
}

namespace {

template <class T>
std::shared_ptr<T> ReadOne(engine::JsonReader& r, const std::string& file, const char* key) {
  AssetRef<T> ref;
  ReadRef(r, key, ref);
  std::shared_ptr<T> asset = ref.get();
  // An absent or empty reference is allowed and gives null silently; only a path that fails to
  // load is reported.
  if (!ref.path().empty() && !asset)
    GameLog::Error(file + ": " + key + " names nothing that can be loaded: \"" + ref.path() + "\"");
  return asset;
}

template <class T>
std::vector<std::shared_ptr<T>> ReadMany(engine::JsonReader& r, const std::string& file, const char* key) {
  std::vector<AssetRef<T>> refs;
  ReadRefList(r, key, refs);
  std::vector<std::shared_ptr<T>> out;
  // Entries that fail to load are dropped, so the answered list holds no nulls and may be shorter
  // than the file's. The logged index is the position in the file.
  for (size_t i = 0; i < refs.size(); ++i) {
    if (auto asset = refs[i].get()) out.push_back(asset);
    else
      GameLog::Error(file + ": " + key + "[" + std::to_string(i) + "] names nothing that can be loaded: \"" +
                     refs[i].path() + "\"");
  }
  return out;
}

}  // namespace

void GauntletStage::Read(engine::JsonReader& r) {
  const std::string& file = resourcePath;
  ReadEnum(r, "_province", _province, ProvinceInfo());
  r.Read("_description", _description);
  _monstersBoss = ReadOne<GauntletWave>(r, file, "_monstersBoss");
  _vekorArcanaBattle = ReadOne<GauntletWave>(r, file, "_vekorArcanaBattle");
  _vekorElementalBattle = ReadOne<GauntletWave>(r, file, "_vekorElementalBattle");
  _vekorLightBattle = ReadOne<GauntletWave>(r, file, "_vekorLightBattle");
  _vekorNatureBattle = ReadOne<GauntletWave>(r, file, "_vekorNatureBattle");
  _vekorVoidBattle = ReadOne<GauntletWave>(r, file, "_vekorVoidBattle");
  _bosses = ReadMany<GauntletWave>(r, file, "_bosses");
  _monsters = ReadMany<HeroAsset>(r, file, "_monsters");
  _superElitesEasy = ReadMany<HeroAsset>(r, file, "_superElitesEasy");
  _superElitesNormal = ReadMany<HeroAsset>(r, file, "_superElitesNormal");
  _superElitesHard = ReadMany<HeroAsset>(r, file, "_superElitesHard");
  std::vector<std::string> colors;
  if (r.Read("_provinceColors", colors)) {
    const EnumInfo& info = ComboTypeInfo();
    for (const std::string& c : colors) {
      auto it = std::find(info.names.begin(), info.names.end(), c);
      // An unknown school name is reported and skipped; the remaining names are still read.
      if (it == info.names.end()) {
        GameLog::Error(file + ": _provinceColors: \"" + c + "\" is no school");
        continue;
      }
      const size_t index = static_cast<size_t>(it - info.names.begin());
      // Without a values table the name's position is the enum value, so the third name gives 2;
      // with one, the value at that position is used.
      _provinceColors.push_back(
          static_cast<ComboType>(info.values.empty() ? static_cast<int>(index) : info.values[index]));
    }
  }
  // Counts the monsters that were loaded, not those listed. It only reports: the stage stays
  // usable for its boss waves, and EnoughMonsters tests again at each monster battle.
  if (_monsters.size() < 2) GameLog::Error(file + ": _monsters: a stage needs at least 2 monsters for its battles");
}

// The factories make default-built objects, so a loaded stage already owns its scratch waves when
// ForProvince clones it.
void RegisterGauntletStageTypes() {
  engine::AssetTypes::Register("GauntletWave", [] { return std::make_unique<GauntletWave>(); });
  engine::AssetTypes::Register("GauntletStage", [] { return std::make_unique<GauntletStage>(); });
}
