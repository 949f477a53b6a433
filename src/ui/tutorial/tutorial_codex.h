#pragma once
// The tutorial codex: a reference scene of its own with three topic lists
// (combat basics, combat advanced, map exploration) and one page per topic,
// pictures and text, most with an explanation video. At most one list and one
// page show at a time: opening a list closes the shown page and pauses every
// video; opening a page keeps the list and plays the page's video when it has
// one. Two pages hold charts whose parts explain themselves in the page's tip
// line when pointed at: the parts of a card, and the parts of a battle hero.
// The charts' texts are fixed English texts.

#include <array>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Slider;
class Text;
class Transform;
class VideoPlayer;
}  // namespace engine

// The codex's topics, one page each.
enum class CodexTopic : int {
  Acts,
  APCost,
  BoardLayout,
  Backpack,
  BattleRewards,
  BattleChallenges,
  Camping,
  CardAnatomyAbility,
  CardAnatomyArtifact,
  CardDiscovery,
  CastingTime,
  Classes,
  ComboFinishers,
  ComboWindows,
  Consumables,
  DayNightCycle,
  Defeat,
  Elusive,
  HealthHandicap,
  HeroAnatomy,
  HeroBattle,
  LootCache,
  MapNodes,
  Minions,
  Pausing,
  PausingQueue,
  PlayingCards,
  PlayingMinions,
  ProvinceChoose,
  ProvinceBoss,
  Range,
  RefundCast,
  Respawn,
  Schools,
  Shrines,
  Swapping,
  Threat,
  Victory,
  Village,
  Ultimates,
  Count
};
constexpr int CODEX_TOPICS = static_cast<int>(CodexTopic::Count);

class Tutorial_Controller : public engine::Component {
 public:
  static constexpr const char* SCENE = "Tutorials";
  static constexpr const char* BASIC_TITLE = "Combat Basics";
  static constexpr const char* ADVANCED_TITLE = "Combat Advanced";
  static constexpr const char* EXPLORATION_TITLE = "Map Exploration";

  engine::Ref<engine::GameObject> _loadingPanel;
  engine::Slider* _progressSld = nullptr;
  engine::Text* _listTitle = nullptr;
  engine::Ref<engine::GameObject> _basicList, _advancedList, _explorationList;
  // The page of each topic, and its video (none for a topic without one).
  std::array<engine::Ref<engine::GameObject>, CODEX_TOPICS> _content{};
  std::array<engine::Ref<engine::VideoPlayer>, CODEX_TOPICS> _video{};
  // Every page and every video, as the screen registers them.
  std::vector<engine::Ref<engine::GameObject>> _allContent;
  std::vector<engine::Ref<engine::VideoPlayer>> _allVideos;

  // Builds the codex screen in the active scene.
  static Tutorial_Controller* Build();

  void ResetAll();
  void ResetAllLists();
  void OnClick_List_Basic();
  void OnClick_List_Advanced();
  void OnClick_List_Exploration();
  // Leaves the codex for the title by the loading sequence.
  void OnClick_MainMenu();
  // Every page shut and every video paused, then the topic's page shown and its
  // video played.
  void OnClick_Topic(CodexTopic topic);
  // The loading sequence: the panel shown, half a second, then the scene loaded
  // in place of this one with its progress on the slider each frame.
  engine::Routine LoadCO(std::string level);

  void OnClick_Acts() { OnClick_Topic(CodexTopic::Acts); }
  void OnClick_APCost() { OnClick_Topic(CodexTopic::APCost); }
  void OnClick_BoardLayout() { OnClick_Topic(CodexTopic::BoardLayout); }
  void OnClick_Backpack() { OnClick_Topic(CodexTopic::Backpack); }
  void OnClick_BattleRewards() { OnClick_Topic(CodexTopic::BattleRewards); }
  void OnClick_BattleChallenges() { OnClick_Topic(CodexTopic::BattleChallenges); }
  void OnClick_Camping() { OnClick_Topic(CodexTopic::Camping); }
  void OnClick_CardAnatomyAbility() { OnClick_Topic(CodexTopic::CardAnatomyAbility); }
  void OnClick_CardAnatomyArtifact() { OnClick_Topic(CodexTopic::CardAnatomyArtifact); }
  void OnClick_CardDiscovery() { OnClick_Topic(CodexTopic::CardDiscovery); }
  void OnClick_CastingTime() { OnClick_Topic(CodexTopic::CastingTime); }
  void OnClick_Classes() { OnClick_Topic(CodexTopic::Classes); }
  void OnClick_ComboFinishers() { OnClick_Topic(CodexTopic::ComboFinishers); }
  void OnClick_ComboWindows() { OnClick_Topic(CodexTopic::ComboWindows); }
  void OnClick_Consumables() { OnClick_Topic(CodexTopic::Consumables); }
  void OnClick_DayNightCycle() { OnClick_Topic(CodexTopic::DayNightCycle); }
  void OnClick_Defeat() { OnClick_Topic(CodexTopic::Defeat); }
  void OnClick_Elusive() { OnClick_Topic(CodexTopic::Elusive); }
  void OnClick_HealthHandicap() { OnClick_Topic(CodexTopic::HealthHandicap); }
  void OnClick_HeroAnatomy() { OnClick_Topic(CodexTopic::HeroAnatomy); }
  void OnClick_HeroBattle() { OnClick_Topic(CodexTopic::HeroBattle); }
  void OnClick_LootCache() { OnClick_Topic(CodexTopic::LootCache); }
  void OnClick_MapNodes() { OnClick_Topic(CodexTopic::MapNodes); }
  void OnClick_Minions() { OnClick_Topic(CodexTopic::Minions); }
  void OnClick_Pausing() { OnClick_Topic(CodexTopic::Pausing); }
  void OnClick_PausingQueue() { OnClick_Topic(CodexTopic::PausingQueue); }
  void OnClick_PlayingCards() { OnClick_Topic(CodexTopic::PlayingCards); }
  void OnClick_PlayingMinions() { OnClick_Topic(CodexTopic::PlayingMinions); }
  void OnClick_ProvinceChoose() { OnClick_Topic(CodexTopic::ProvinceChoose); }
  void OnClick_ProvinceBoss() { OnClick_Topic(CodexTopic::ProvinceBoss); }
  void OnClick_Range() { OnClick_Topic(CodexTopic::Range); }
  void OnClick_RefundCast() { OnClick_Topic(CodexTopic::RefundCast); }
  void OnClick_Respawn() { OnClick_Topic(CodexTopic::Respawn); }
  void OnClick_Schools() { OnClick_Topic(CodexTopic::Schools); }
  void OnClick_Shrines() { OnClick_Topic(CodexTopic::Shrines); }
  void OnClick_Swapping() { OnClick_Topic(CodexTopic::Swapping); }
  void OnClick_Threat() { OnClick_Topic(CodexTopic::Threat); }
  void OnClick_Victory() { OnClick_Topic(CodexTopic::Victory); }
  void OnClick_Village() { OnClick_Topic(CodexTopic::Village); }
  void OnClick_Ultimates() { OnClick_Topic(CodexTopic::Ultimates); }
};

// The card chart: each part's rollover sets the tip line; leaving the chart
// puts its prompt back.
class Tutorial_CardAnatomy : public engine::Component {
 public:
  static constexpr const char* PROMPT = "Hover over the Cards to learn more";
  engine::Text* _tipText = nullptr;
  engine::Ref<engine::GameObject> _statusIconWindow;  // optional

  void OnRollToggle(bool on);
  void OnRollover_APCost();
  void OnRollover_CastTime();
  void OnRollover_TargetingPatternIcon();
  void OnRollover_Range();
  // Also shows the status-icon window, which the chart never hides again.
  void OnRollover_StatusIcon();
  void OnRollover_Rarity();
  void OnRollover_ClassRequirements();

 private:
  void Tip(const char* text);
};

class Tutorial_HeroAnatomy : public engine::Component {
 public:
  static constexpr const char* PROMPT = "Hover over the Hero to learn more";
  engine::Text* _tipText = nullptr;

  void OnRollToggle(bool on);
  void OnRollover_ArmorBar();
  void OnRollover_HealthBar();
  void OnRollover_DelayedHealthBar();
  void OnRollover_DOTHealthBar();
  void OnRollover_EmptyHealthBar();
  void OnRollover_HandicapBar();
  void OnRollover_UltBar();
  void OnRollover_Class();
  void OnRollover_APBar();
  void OnRollover_ComboBar();
  void OnRollover_ComboMult();

 private:
  void Tip(const char* text);
};
