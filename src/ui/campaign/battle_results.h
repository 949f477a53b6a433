#pragma once
// The details of the last battle, opened from the reward screen: three pages read from the battle
// log's last record each time the panel shows, one shown at a time by its tab.
//
// - Heroes: the squad that fought (from the record's team), each with the cards it played, the
//   damage it dealt and the healing it gave, then the battle's turns, length and damage totals.
// - Cards: the cards the local side played, in the order first played, with how often.
// - Artifacts: the local side's artifacts with the hero that carried each.
//
// A page holds at most MAX_ROWS lines; what does not fit is summed up in its last line. Without a
// record every page says there is none.

#include <string>
#include <vector>

#include "engine/core/object.h"

class BattleEntry;
namespace engine {
class Text;
class Transform;
}  // namespace engine

class UIBattleResults : public engine::Component {
 public:
  enum class Page : int { Details = 0, Cards = 1, Artifacts = 2 };
  static constexpr int MAX_ROWS = 12;

  // Builds the hidden panel filling parent.
  static UIBattleResults* Build(engine::Transform* parent);

  // The pages' lines of a record (null: the none line on each).
  static std::vector<std::string> HeroLines(BattleEntry* record);
  static std::vector<std::string> CardLines(BattleEntry* record);
  static std::vector<std::string> ArtifactLines(BattleEntry* record);

  void OnDetails_Clicked() { ShowPage(Page::Details); }
  void OnCards_Clicked() { ShowPage(Page::Cards); }
  void OnArtifacts_Clicked() { ShowPage(Page::Artifacts); }
  // Hides the three pages and their tab highlights.
  void HideAll();
  void OnShow_Clicked();
  void OnClose_Clicked();

  // What shows, for screens and tests.
  bool Shown() const { return gameObject()->activeSelf(); }
  Page ShownPage() const { return _page; }
  // The lines of a page as they stand.
  std::vector<std::string> Lines(Page page) const;

  engine::GameObject* _pages[3] = {};
  engine::GameObject* _tabHighlights[3] = {};

 protected:
  void OnEnable() override;

 private:
  void Load();
  void ShowPage(Page page);
  void Fill(Page page, std::vector<std::string> lines);
  Page _page = Page::Details;
};
