#pragma once
// The run history screen of the front end: the stored runs of the current profile, newest first,
// in pages (each row opens the run's report or deletes the run), the cards the player's heroes
// played over all stored runs by how often, and the battle totals over them. The screen reads the
// runs once when it starts; only paging and deleting change it afterwards. Rows with no save id or
// no squad cannot be shown and are deleted from the store when the screen starts.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "persistence/run_history.h"

class UIRunHistoryReport;
namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

// One row of the run list.
class UIRunHistoryEntry : public engine::Component {
 public:
  using Callback = std::function<void(const RunEntry&)>;
  static UIRunHistoryEntry* Create(engine::Transform* list);

  engine::Color _shade1{0.5f, 0.5f, 0.5f, 1}, _shade2{0.5f, 0.5f, 0.5f, 1};
  engine::Image* _imgBG = nullptr;
  engine::Text* _lbl = nullptr;
  engine::Button *_loadBtn = nullptr, *_deleteBtn = nullptr;
  RunEntry Run;

  void Load(const RunEntry& entry, bool shade, Callback load, Callback remove);
  // The row's text: the mode, the squad's three heroes, in progress or completed, the start time.
  static std::string Text(const RunEntry& entry);

 private:
  Callback _load, _delete;
};

// One row of the cards-played tab.
class UIRunHistoryCardPlays : public engine::Component {
 public:
  static UIRunHistoryCardPlays* Create(engine::Transform* list);

  engine::Text *_nameLbl = nullptr, *_countLbl = nullptr;
  engine::Image* _cardImage = nullptr;
  engine::Slider* _avgPlaysSld = nullptr;

  // The card's name and picture and its share of all plays (totalBattles is not used).
  void Load(const std::string& id, int plays, int playedCards, int totalBattles);
};

class UIRunHistory : public engine::Component {
 public:
  static constexpr int ENTRIES_PER_PAGE = 18;
  // Builds the screen's window under parent.
  static engine::GameObject* Build(engine::Transform* parent);

  engine::Text* _titleLbl = nullptr;
  engine::GameObject *_runHistoryGO = nullptr, *_cardsPlayedGO = nullptr, *_battlesGO = nullptr;
  engine::Text* _pageLbl = nullptr;
  UIRunHistoryReport* _runPanel = nullptr;
  engine::Transform* _runListRoot = nullptr;
  engine::Text* _totalRunsLbl = nullptr;
  engine::Transform* _playsListRoot = nullptr;
  engine::Text* _playedTotalsLbl = nullptr;
  engine::Text* _battleTotalsLbl = nullptr;
  engine::Text *_battleVictoryCountLbl = nullptr, *_battleDefeatCountLbl = nullptr;
  engine::Slider *_battleVictorySld = nullptr, *_battleDefeatSld = nullptr;
  // Per battle type, in the order Normal, Elite, Shard, ActBoss: battles and average player cards.
  engine::Text* _battleTypeCountLbl[4] = {};
  engine::Slider* _battleTypeSld[4] = {};
  engine::Text* _cardsTypeCountLbl[4] = {};
  engine::Slider* _cardsTypeSld[4] = {};

  int _maxPages = 0;
  int _entriesPerPage = ENTRIES_PER_PAGE;
  int _currentPage = 0;
  std::vector<RunEntry> _entries;

  void LoadPage();
  void Hide();
  void OnRunHistory_Clicked();
  void OnCardsPlayed_Clicked();
  void OnBattles_Clicked();
  void OnLeft_Clicked();
  void OnRight_Clicked();
  void OnEntry_Clicked(const RunEntry& e);
  void OnBack_Clicked();
  void OnEntryDelete_Clicked(const RunEntry& e);
  void OnClose_Clicked();

 protected:
  void Start() override;

 private:
  void Gather();
};
