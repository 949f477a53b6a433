#pragma once
// Small authored records loaded by resource path: a province's unlocks, a hero's or boss's lines,
// collections of records, a hero's extra behaviours and values, and the loading-screen tips.

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/resources.h"
#include "foundation/assets/artifact_asset.h"

class HeroAsset;
namespace engine {
class Component;
class GameObject;
}  // namespace engine

class ProvinceUnlocksAsset : public engine::Asset {
 public:
  struct ArtifactEntry {
    float _percent = 0;
    int _level = 0;
    AssetRef<ArtifactAsset> _artifact;
    bool Unlocked = false;
    ::Province Province = ::Province::None;

    float Percent() const { return _percent; }
    int Level() const { return _level; }
    std::shared_ptr<ArtifactAsset> Artifact() const { return _artifact.get(); }
    void SetArtifact(std::shared_ptr<ArtifactAsset> a) { _artifact.Set(std::move(a)); }
    bool Unlock(float percent) { return Unlocked = percent >= _percent; }
    bool Unlock(int level) { return Unlocked = level >= _level; }
    std::string ToString() const;
  };

  ::Province _province = ::Province::None;
  std::string _image;
  std::vector<ArtifactEntry> _artifactStarters, _artifactUnlocks, _abilityStarters, _abilityUnlocks;

  void Read(engine::JsonReader& r) override;
  ::Province Province() const { return _province; }
  const std::string& Image() const { return _image; }
  std::vector<ArtifactEntry> Artifact_Starters() const { return _artifactStarters; }
  std::vector<ArtifactEntry> Artifact_Unlocks() const { return _artifactUnlocks; }
  std::vector<ArtifactEntry> Ability_Starters() const { return _abilityStarters; }
  std::vector<ArtifactEntry> Ability_Unlocks() const { return _abilityUnlocks; }
  void Unlock_Artifacts();
  void Unlock_Abilities();
  bool IsUnlocked(const ArtifactAsset& artifact) const;
};

class DialogueAsset : public engine::Asset {
 public:
  std::vector<std::string> ExplorationList, BattleList, QuipList, VillageList, VictoryList, WorldEventList, QuestList,
      GameOverList, WelcomeList, ShardList, CorruptionList;

  void Read(engine::JsonReader& r) override;
  std::string GetRandomExplorationText() const;
  std::string GetRandomBattleText() const;
  std::string GetRandomQuipText() const;
  std::string GetRandomVictoryText() const;
  std::string GetRandomWorldEventText() const;
  std::string GetRandomQuestText() const;
  std::string GetRandomGameOverText() const;
  std::string GetRandomWelcomeText() const;
  std::string GetRandomShardText() const;
  std::string GetRandomCorruptionText() const;
  // The localized line at position num of BattleList; the empty text after an error entry when
  // there is no such position.
  std::string GetVekorBattleText(int num) const;
};

class CollectionAsset : public engine::Asset {
 public:
  enum class Source : int { All = 0, Unlocked = 1, Locked = 2 };
  std::vector<AssetRef<engine::Asset>> Starters, Unlockables;
  std::vector<AssetRef<ProvinceUnlocksAsset>> ProvinceUnlockables;

  void Read(engine::JsonReader& r) override;
  // Drops (with an error entry) every starter that is not an artifact; the same objects.
  std::vector<std::shared_ptr<ArtifactAsset>> Artifact_Starters();
  // Drops every starter that is not a hero; copies of the rest.
  std::vector<std::shared_ptr<HeroAsset>> Hero_Starters();
  std::vector<std::shared_ptr<HeroAsset>> Hero_Unlockables() const;
  // The starters viewed as records of type T (quests, consumables), unchecked; entries of another
  // type are skipped. Their owners copy them as their records require.
  template <class T>
  std::vector<std::shared_ptr<T>> StartersAs() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& s : Starters)
      if (auto t = std::dynamic_pointer_cast<T>(s.get())) out.push_back(std::move(t));
    return out;
  }
};

// Component classes an extra-data record may add to a battle hero, by class name.
class ExtraDataScripts {
 public:
  struct ScriptType {
    std::string name;
    std::function<bool(const engine::GameObject&)> has;  // the object already carries one
    std::function<engine::Component*(engine::GameObject&)> add;
  };
  static void Register(ScriptType type);
  static const ScriptType* Find(const std::string& name);
  static void Clear();
};

class ExtraDataAsset : public engine::Asset {
 public:
  struct StringEntry {
    std::string Value;
    std::string _description;
  };
  std::vector<StringEntry> Scripts, Values;
  std::vector<AssetRef<engine::Asset>> Objects;

  void Read(engine::JsonReader& r) override;
  // The class named by script i; null after an error entry.
  const ExtraDataScripts::ScriptType* GetScript(int i) const;
  int Value_Int(int i) const;
  float Value_Float(int i) const;
  bool Value_Bool(int i) const;
  void ActivateScripts(engine::GameObject& owner) const;
};

class TipsAsset : public engine::Asset {
 public:
  enum class TipType : int { GameTip = 0 };
  std::vector<std::string> Tips;

  void Read(engine::JsonReader& r) override;
  static std::vector<std::string> All(TipType type);
  // A localized tip picked by a generator seeded from the clock; empty (after an error entry) when
  // there are no tips.
  static std::string Random_Localized(TipType type);
};

// Registers the province unlocks, dialogue, collection, extra-data and tips asset types.
void RegisterCollectionAssetTypes();
