#pragma once
// The pages of a run's report, each loaded with the same stored run: the summary (the progress
// tracks of mastery, three provinces and the squad's heroes from the run's start to its end, and
// the things unlocked on the way, presented page by page a few seconds after the page shows), the
// team overview (the heroes with the XP they earned and the run's statistics lines), the hero
// details (one row per statistic, one column per hero, summed over the run's battles or of one
// battle), and the card and artifact details (one expandable row per card the player's side
// played or recycled, per artifact its heroes carried into battle).
//
// Rows of the statistics pages alternate their shade by a count that runs on across loads.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/strings.h"
#include "persistence/run_history.h"
#include "ui/history/history_widgets.h"

class ArenaTimelineNodeVisual;
class ArtifactAsset;
class Squad;
class CardAsset;
class HeroAsset;
class UIUnlockProgress;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// A map whose keys keep the order they were first met.
template <class V>
class FirstMetMap {
 public:
  V& operator[](const std::string& key) {
    for (auto& [k, v] : _items)
      if (k == key) return v;
    return _items.emplace_back(key, V{}).second;
  }
  bool contains(const std::string& key) const {
    for (const auto& kv : _items)
      if (kv.first == key) return true;
    return false;
  }
  V* find(const std::string& key) {
    for (auto& [k, v] : _items)
      if (k == key) return &v;
    return nullptr;
  }
  auto begin() { return _items.begin(); }
  auto end() { return _items.end(); }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }
  size_t size() const { return _items.size(); }

 private:
  std::vector<std::pair<std::string, V>> _items;
};

// ---------------------------------------------------------------- team overview

class UIRunHistoryLineEntry : public engine::Component {
 public:
  static UIRunHistoryLineEntry* Create(engine::Transform* list);
  engine::Color _shade1 = history::MID_GREY, _shade2 = history::MID_GREY;
  engine::Image* _imgBG = nullptr;
  engine::Text* _lbl = nullptr;
  void Text(const std::string& txt, bool shade);
};

class UIRunHistoryTeamOverview : public engine::Component {
 public:
  static UIRunHistoryTeamOverview* Build(engine::Transform* parent, engine::Vector2 size);

  history::HeroPortrait _heroes[3];
  engine::Text* _heroLbls[3] = {};
  engine::Transform* _listRoot = nullptr;
  int _entryCount = 0;
  // A run was loaded: the page's own start-up no longer loads the last run over it.
  bool _loaded = false;

  void Load(RunEntry& run);
  // Adds a line: txt (already localized) as a format pattern with the arguments.
  template <class... A>
  void AddEntry(const std::string& txt, const A&... args);
  // The statistics lines as shown, in order.
  std::vector<std::string> Lines() const;

 protected:
  void Start() override;
};

// ---------------------------------------------------------------- hero details

class UIRunHistoryHeroLineEntry : public engine::Component {
 public:
  static UIRunHistoryHeroLineEntry* Create(engine::Transform* list);
  engine::Color _shade1 = history::MID_GREY, _shade2 = history::MID_GREY;
  engine::Image* _imgBG = nullptr;
  engine::Text *_titleLbl = nullptr, *_hero1Lbl = nullptr, *_hero2Lbl = nullptr, *_hero3Lbl = nullptr;
  void Text(const std::string& title, const std::string& hero1, const std::string& hero2, const std::string& hero3,
            bool shade);
};

class UIRunHistoryHeroDetails : public engine::Component {
 public:
  static constexpr int STATISTICS = 13;
  // The statistics' localization keys, in the order of the rows.
  static const char* const KEYS[STATISTICS];

  static UIRunHistoryHeroDetails* Build(engine::Transform* parent, engine::Vector2 size);

  history::HeroPortrait _heroes[3];
  engine::Transform* _listRoot = nullptr;
  int _entryCount = 0;
  bool _loaded = false;

  void Load(RunEntry& run);
  void Load(BattleEntry& battle);
  void AddEntry(const std::string& title, const std::string& hero1, const std::string& hero2, const std::string& hero3);

  // The 13 statistics of the hero (by its asset's id) in one battle, in row order.
  static std::vector<int> Statistics(const BattleEntry& battle, const std::string& heroID);

 protected:
  void Start() override;

 private:
  void Fill(const Squad* squad, const std::vector<const BattleEntry*>& battles);
};

// ---------------------------------------------------------------- card and artifact details

class UIRunHistoryCardEntry;
class UIRunHistoryArtifactEntry;

class UIRunHistoryCardDetails : public engine::Component {
 public:
  struct Data {
    std::shared_ptr<CardAsset> Card;
    int Count = 0;
    std::vector<int> APCost;
    FirstMetMap<int> Casters;
    std::map<int, int> PerBattleCount;  // by battle id; see BattleOrder
    std::vector<int> BattleOrder;       // battle ids in the order first met
    std::vector<LootPick> Picks;
  };

  static UIRunHistoryCardDetails* Build(engine::Transform* parent, engine::Vector2 size);

  engine::Transform *_playedListRoot = nullptr, *_recycledListRoot = nullptr;
  engine::Text* _titleLbl = nullptr;
  engine::GameObject *_playedGO = nullptr, *_recycledGO = nullptr;

  void Load(RunEntry& run);
  void Load(BattleEntry& battle);
  void OnPlayed_Clicked();
  void OnRecycled_Clicked();

 protected:
  void Start() override;

 private:
  void Fill(const std::vector<const BattleEntry*>& battles, std::vector<LootPick>* picks);
};

class UIRunHistoryArtifactDetails : public engine::Component {
 public:
  struct Data {
    std::shared_ptr<ArtifactAsset> Card;
    int Count = 0;
    FirstMetMap<int> Hero;
    std::map<int, int> PerBattleCount;
    std::vector<int> BattleOrder;
    std::vector<LootPick> Picks;
  };

  static UIRunHistoryArtifactDetails* Build(engine::Transform* parent, engine::Vector2 size);

  engine::Transform* _listRoot = nullptr;

  void Load(RunEntry& run);
  void Load(BattleEntry& battle);

 private:
  void Fill(const std::vector<const BattleEntry*>& battles, std::vector<LootPick>* picks);
};

// One expandable row of the card or artifact page: its title, and under it (when expanded) the
// heroes that used it, the AP costs it was used at (cards only), the battles and the loot picks.
class UIRunHistoryItemEntry : public engine::Component {
 public:
  static constexpr float COLLAPSED_H = 100, EXPANDED_H = 400;
  engine::Color _shade1 = history::MID_GREY, _shade2 = history::MID_GREY;
  engine::Image* _imgBG = nullptr;
  engine::Image* _cardImg = nullptr;
  engine::Text* _titleLbl = nullptr;
  engine::GameObject* _details = nullptr;
  engine::Transform *_casterRoot = nullptr, *_apRoot = nullptr, *_battleRoot = nullptr, *_lootRoot = nullptr;
  engine::GameObject* _lootGO = nullptr;

  void AddCaster(const std::string& id, int count);
  void AddBattle(int count, int uses);
  void OnEntry_Clicked();

 protected:
  static void Make(UIRunHistoryItemEntry* e, bool withAP);
  void AddPickLine(const LootPick& p, bool markNew);
};

class UIRunHistoryCardEntry : public UIRunHistoryItemEntry {
 public:
  static UIRunHistoryCardEntry* Create(engine::Transform* list);
  void Load(const UIRunHistoryCardDetails::Data& card, bool shade);
  void AddAPCost(int cost);
  void AddPick(const LootPick& p) { AddPickLine(p, true); }
};

class UIRunHistoryArtifactEntry : public UIRunHistoryItemEntry {
 public:
  static UIRunHistoryArtifactEntry* Create(engine::Transform* list);
  void Load(const UIRunHistoryArtifactDetails::Data& card, bool shade);
  void AddPick(const LootPick& p) { AddPickLine(p, false); }
};

// ---------------------------------------------------------------- summary

class UIRunHistorySummary : public engine::Component {
 public:
  static constexpr float FANFARE_SCALE = 1.5f;
  static constexpr float maxUnlocks = 10;

  static UIRunHistorySummary* Build(engine::Transform* parent, engine::Vector2 size);

  UIUnlockProgress* _heroes[3] = {};
  UIUnlockProgress *_mastery = nullptr, *_vaviru = nullptr, *_scorchedLands = nullptr, *_uzir = nullptr;
  // The Arena's timeline, shown instead of the mastery and province bars when the run was an
  // Arena's: its ten levels' nodes and the bar of the battles won.
  engine::GameObject* _timeline = nullptr;
  engine::Image* _timelineBar = nullptr;
  std::vector<ArenaTimelineNodeVisual*> _timelineNodes;
  engine::GameObject* _unlockedPanel = nullptr;
  engine::Transform* _unlockedList = nullptr;
  bool _unlocksShown = false;
  std::vector<std::shared_ptr<engine::Asset>> _fanFareItems;
  int _itemsPerPage = 1;
  int _currentUnlockPage = 0;
  float _fanFareDelay = 3;
  bool _loaded = false;

  void Load(RunEntry& run);
  void AddFanFare(const std::shared_ptr<engine::Asset>& item);
  void NextFanFareItems();
  void OnFanFareContinue_Clicked();
  void UpdateProgress(const HeroAsset* hero, UIUnlockProgress* entry, int startXP, int endXP);
  // The nodes' kinds (super elites, a loot cache every third level, the boss last).
  void SetTimeline();
  // The levels the active Arena has won lit, the next one highlighted, the bar filled as far.
  void UpdateTimeline();
  // The hero bar's two positions for two XP amounts (see UpdateProgress).
  static std::pair<float, float> HeroPositions(int startXP, int endXP);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  engine::Routine ShowFanFare();
};

// ---------------------------------------------------------------- template members

template <class... A>
void UIRunHistoryTeamOverview::AddEntry(const std::string& txt, const A&... args) {
  UIRunHistoryLineEntry::Create(_listRoot)->Text(engine::Format(txt, args...), _entryCount % 2 == 0);
  ++_entryCount;
}
