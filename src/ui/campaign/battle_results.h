#pragma once
// The details of the last battle, opened from the reward screen: the run history's three views of
// one battle, read from the battle log's last record each time the panel shows, one shown at a
// time by its tab.
//
// - Heroes: the squad that fought, with its thirteen statistics per hero (deaths, damage taken
//   and dealt by kind, enemies destroyed, stacks applied, crowd control, armour given).
// - Cards: the cards the local side played (and recycled), each with its casters and AP costs.
// - Artifacts: the local side's artifacts with the heroes that carried them.
//
// Without a record the pages stay empty.

#include "engine/core/object.h"

class UIRunHistoryArtifactDetails;
class UIRunHistoryCardDetails;
class UIRunHistoryHeroDetails;
namespace engine {
class Transform;
}  // namespace engine

class UIBattleResults : public engine::Component {
 public:
  enum class Page : int { Details = 0, Cards = 1, Artifacts = 2 };

  // Builds the hidden panel filling parent.
  static UIBattleResults* Build(engine::Transform* parent);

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
  UIRunHistoryHeroDetails* HeroDetails() const;
  UIRunHistoryCardDetails* CardDetails() const;
  UIRunHistoryArtifactDetails* ArtifactDetails() const;

  engine::GameObject* _pages[3] = {};
  engine::GameObject* _tabHighlights[3] = {};

 protected:
  void OnEnable() override;

 private:
  void Load();
  void ShowPage(Page page);
  Page _page = Page::Details;
  engine::Ref<UIRunHistoryHeroDetails> _heroDetails;
  engine::Ref<UIRunHistoryCardDetails> _cardDetails;
  engine::Ref<UIRunHistoryArtifactDetails> _artifactDetails;
};
