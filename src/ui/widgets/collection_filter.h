#pragma once
// The filter panel: check boxes that narrow a list of passive artifacts, ability or minion cards,
// heroes or consumables. The caller hands it a callback (and the artifact lists to filter);
// closing the panel passes the filtered list to the callback, or no list (nullopt) when no box is
// checked, meaning nothing is filtered. Opening the same kind twice in a row keeps the boxes as
// the player left them.
//
// Passive artifacts: every checked box (a rarity or a province) is an alternative. Abilities: the
// checked AP costs pick cards by cost (all cards when none is checked or none matches), then each
// checked rarity and each checked school narrows further; minions the same without schools.
// Consumables: every consumable, narrowed by each checked rarity. Heroes always give a list: the
// roster's heroes of any checked school (all with none), then of the checked classes when any
// hero is of one.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"

class ArtifactAsset;
class GauntletItem;
class HeroAsset;
// clang-format off
namespace engine {
class Text;
class Toggle;
class Transform;
}  // namespace engine

class UIFilterToggle : public engine::Component {
 public:
  enum class FilterType : int {
    Unknown = 0, Artifact_Stat = 1, Artifact_Active = 2, Artifact_Passive = 3, Artifact_IsStarter = 4,
    Artifact_Minion = 5, Artifact_Color = 6, Artifact_Rarity = 7, Card_AP = 8, Card_Abiilty = 9, Hero_Class = 10,
    Rune_Path = 11, Province = 12
  };
  // clang-format on
  int Value = 0;
  FilterType Type = FilterType::Unknown;
  bool Checked() const;
  engine::Toggle* _toggle = nullptr;
};

// clang-format off
class UICollectionFilter : public engine::Component {
 public:
  enum class FilterFor : int { Empty = 0, Artifacts = 1, Heroes = 2, Abilities = 3, Bestiary = 4, Minions = 5, Potions = 6 };
  // clang-format on
  using ArtifactList = std::vector<std::shared_ptr<ArtifactAsset>>;
  using ArtifactCallback = std::function<void(const std::optional<ArtifactList>&)>;
  using HeroList = std::vector<std::shared_ptr<HeroAsset>>;
  using HeroCallback = std::function<void(const std::optional<HeroList>&)>;
  using PotionList = std::vector<std::shared_ptr<GauntletItem>>;
  using PotionCallback = std::function<void(const std::optional<PotionList>&)>;
  static constexpr int SORTING_ORDER = 300;

  // Builds the hidden panel (its own canvas) under parent.
  static UICollectionFilter* Create(engine::Transform* parent);

  void FilterPassiveArtifacts(ArtifactCallback callback, const ArtifactList& listToFilter);
  void FilterActiveArtifacts(ArtifactCallback callback, const ArtifactList& listToFilter);
  void FilterMinions(ArtifactCallback callback, const ArtifactList& listToFilter);
  void FilterHeroes(HeroCallback callback);
  void FilterPotions(PotionCallback callback);
  // Applies the filter of the kind shown and hides the panel.
  void Close();

  // The filtered list for the kind and the boxes checked now (nullopt: no filter).
  std::optional<ArtifactList> Result() const;
  HeroList HeroResult() const;
  std::optional<PotionList> PotionResult() const;
  const std::vector<engine::Ref<UIFilterToggle>>& Toggles() const { return _statToggles; }
  UIFilterToggle* ToggleOf(UIFilterToggle::FilterType type, int value) const;
  FilterFor Current() const { return _currentFilter; }
  bool Shown() const;

  engine::Text* _title = nullptr;
  engine::GameObject* _togglesParent = nullptr;
  engine::GameObject* _window = nullptr;

 private:
  void Open(FilterFor kind, ArtifactCallback callback, const ArtifactList& list);
  void Open(FilterFor kind);
  void AddBoxes(FilterFor kind);
  std::vector<const UIFilterToggle*> Checked() const;
  void AddToggle(const std::string& label, int value, UIFilterToggle::FilterType type);
  void AddRarities();
  void AddSchools();
  void AddCosts();
  std::vector<engine::Ref<UIFilterToggle>> _statToggles;
  FilterFor _currentFilter = FilterFor::Empty, _previousFilter = FilterFor::Empty;
  ArtifactCallback _artifactCallback;
  ArtifactList _artifactsToFilter;
  HeroCallback _heroesCallback;
  PotionCallback _potionsCallback;
};
