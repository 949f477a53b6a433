#pragma once
// The testing panel: a developer overlay that the console's "testing" command
// opens, with tabs that change the game directly. The Abilities and Artifacts
// tabs put any entry of the artifact catalogue into the run's backpack; the
// Cards tab puts any card of the card catalogue into the backpack or into a
// battle hero's hand, draw pile or discard pile, upgrades it, and fills a
// side's board with a minion; the Commands tab sends ready-made lines to the
// console. Confirmations are toasts of the panel's toaster. Every opening shows
// no tab until one is picked.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

class ArtifactAsset;
class CardAsset;
class HeroVisual;
class UIArtifactEntry;
class UICard;
class UIConsoleCommands;
class UIToaster;
namespace engine {
class Button;
class InputField;
class Text;
class Transform;
}  // namespace engine

// The panel's toaster, as a tab finds it: among the children of the tab's
// parent's parent, else of its parent; null when neither holds one.
UIToaster* FindPanelToaster(engine::Transform* tab);

class UIConsoleTesting : public engine::Component {
 public:
  // Builds the hidden panel under parent.
  static UIConsoleTesting* Build(engine::Transform* parent);

  engine::GameObject *_general = nullptr, *_abilities = nullptr, *_artifacts = nullptr, *_cards = nullptr,
                     *_heroes = nullptr, *_display = nullptr, *_commands = nullptr;
  UIToaster* _toaster = nullptr;

  void HideAll();
  void Show(engine::GameObject* go);
  void OnGeneral_Clicked() { Show(_general); }
  void OnAbilities_Clicked() { Show(_abilities); }
  void OnArtifacts_Clicked() { Show(_artifacts); }
  void OnCards_Clicked() { Show(_cards); }
  void OnHeroes_Clicked() { Show(_heroes); }
  void OnCommands_Clicked() { Show(_commands); }
  // Hides every tab and the panel.
  void OnClose();
  void OnShow_Clicked();
  void OnHide_Clicked();

 protected:
  void OnEnable() override;
};

// What the list tabs share: a list of buttons, one per entry, sorted by name
// and filtered by a search over each entry's search text. The list is rebuilt
// only when the number of entries changed since it was made.
class UIConsoleListTab : public engine::Component {
 public:
  struct ListEntry {
    std::string name;
    std::string search;
  };
  engine::Transform* _listRoot = nullptr;
  engine::InputField* _search = nullptr;
  engine::GameObject* _detials = nullptr;
  std::vector<engine::Button*> _buttonList;
  UIToaster* _notify = nullptr;

  // Shows exactly the buttons whose search text holds the value, in any case.
  void OnSearch_Changed(const std::string& value);
  // Live buttons under the list.
  int ButtonCount() const;
  void Toast(const std::string& text, float fadeTime = 5);

 protected:
  void Awake() override;
  void OnEnable() override;
  // The entries to list (a tab keeps the ones its buttons were made for while
  // their number stays).
  virtual std::vector<ListEntry> Gather() = 0;
  virtual void Select(size_t index) = 0;
  virtual void Enabled() {}
};

// The Abilities tab lists the catalogue's entries that carry an active card,
// the Artifacts tab the others; together they list every entry once.
class UIConsoleArtifacts : public UIConsoleListTab {
 public:
  bool _abilities = false;  // the Abilities tab
  UIArtifactEntry* _card = nullptr;
  engine::Text *_detailsLbl = nullptr, *_passiveLbl = nullptr;
  std::shared_ptr<ArtifactAsset> _selected;

  void OnCard_Clicked(const std::shared_ptr<ArtifactAsset>& entry);
  // A copy of the selected entry into the run's backpack (only while a run
  // exists).
  void OnAdd_Clicked();
  const std::vector<std::shared_ptr<ArtifactAsset>>& Entries() const { return _entries; }

 protected:
  std::vector<ListEntry> Gather() override;
  void Select(size_t index) override;

 private:
  std::vector<std::shared_ptr<ArtifactAsset>> _entries;
};

class UIConsoleCards : public UIConsoleListTab {
 public:
  static constexpr int HERO_BUTTONS = 6;
  UICard* _card = nullptr;
  std::vector<engine::Text*> _heroLbls;
  engine::GameObject* _addCardsHolder = nullptr;
  engine::GameObject *_minionRemoteBtn = nullptr, *_minionLocalBtn = nullptr;
  std::shared_ptr<CardAsset> _selected;
  // The battle heroes: the local side's, then the enemy side's (battle ids,
  // resolved when used).
  std::vector<int> _heroes;

  void OnCard_Clicked(const std::shared_ptr<CardAsset>& card);
  // The selected card, as an ability item, into the run's backpack (only while
  // a run exists).
  void OnAdd_Clicked();
  void OnHeroHand_Clicked(int i);
  void OnHeroDraw_Clicked(int i);
  void OnHeroDiscard_Clicked(int i);
  void OnUpgrade_Clicked();
  void OnLocalFillBoard_Clicked() { FillBoard(true); }
  void OnRemoteFillBoard_Clicked() { FillBoard(false); }

 protected:
  std::vector<ListEntry> Gather() override;
  void Select(size_t index) override;
  void Enabled() override;

 private:
  HeroVisual* Hero(int i) const;
  void FillBoard(bool local);
  std::vector<std::shared_ptr<CardAsset>> _entries;
};
