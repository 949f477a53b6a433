#pragma once
// The run's backpack: every item the squad owns (ability cards and passive artifacts, one object
// per copy) and the screen in which the three heroes' decks are built from it. The screen owns the
// deck rules: how many ability cards and passives a deck may hold, how many copies of one card
// (its upgraded or downgraded form counted with it; one of a legendary), one copy of a passive
// (boons may repeat), the heirloom swap, and the rule that keeps the screen open while a deck is
// too small. Every screen that equips an item on a hero goes through AssignArtifact; the card
// widget and the hero bundle ask CheckIfArtifactCanBeAssigned first, which changes nothing.
//
// The rules change run state only (the heroes' decks and active artifacts, the squad's
// heirlooms, the tiles' used copies): the campaign save stores the backpack list and each hero's
// deck at its next save, so a continued run brings back the same decks.
//
// The screen (backpack_screen.cpp) shows the squad's portraits, the chosen hero's deck as rows
// (slides: a click on a row puts the card back in the backpack) with its count, and the backpack as pages
// of eight tiles in three tabs; a click on a tile equips its first unused copy on the chosen hero.
// A tile can also be dragged onto the deck side, and the card widget's equip buttons put a card
// on a given hero; both go through AssignArtifact. Beside the deck: the hero's deck-size bonuses
// (backpack_bonuses.cpp), its stats with the preview of a dragged card and the class's deck slot
// bonuses (backpack_stats.h); over the tiles, a filter (backpack_filter.cpp).
// Tiles and rows equip and unequip only while the squad is on the map; in battle the screen only
// shows, with a notice. The rules live in backpack_rules.cpp, the tiles in backpack_tile.cpp.
//
// The consumables tab (backpack_potions.cpp) shows one tile per consumable kind the squad owns,
// with its count, and beside them the three quick slots of the menu bar (the drop area "Potions");
// a click on a tile, or dragging it onto the quick slots, equips its first free copy there, a click
// on an equipped tile's ring takes one off again. A right click, or a press held until the hold
// ring is full, opens the consumable's details.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/run/run_screens_rewards.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/event_data.h"
#include "foundation/events/base_event.h"
#include "foundation/events/event_subscription.h"
#include "foundation/helpers/keyboard_shortcuts.h"

class ArtifactAsset;
class GameManager_Gauntlet;
class GauntletItem;
class HeroAsset;
class HeroVisual;
class UICard;
class UIGauntletConsumableCard;
class UIGauntletSlide;
class UIMessageBox;
class UIGauntletBackpack;
class UIGauntletBackpackStats;
class UICollectionFilter;
class UIBackpackPassiveSlotBonuses;
class EventArtifactStartDrag;
class EventArtifactEndDrag;
namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

// Raised each time the backpack screen opens, and when its close button or key closes it. Both
// keep their handlers across the title scene's sweep of the event channels.
class EventBackpackOpened : public BaseEvent<EventBackpackOpened> {};
class EventBackpackClosed : public BaseEvent<EventBackpackClosed> {};

// One backpack tile: all copies of one item ID, drawn as one card with its count. A copy is in
// use while a hero's deck holds it; the tile is darkened when no copy is left or the hero shown
// may not take the card.
class UIBackpackArtifactHolder : public engine::Component {
 public:
  // Builds a tile under parent with its card and count label.
  static UIBackpackArtifactHolder* Create(engine::Transform* parent, const std::string& name);

  // Shows the item for the hero (1 to 3) and adds the copy.
  void Load(const std::shared_ptr<ArtifactAsset>& artifact, int hero);
  // Adds a copy once (to the copies and the unused copies); the tile is new when the run's
  // new-item list holds it.
  void Add(const std::shared_ptr<ArtifactAsset>& artifact);
  // Drops a copy.
  void Remove(const std::shared_ptr<ArtifactAsset>& artifact);
  // Takes the copy off the unused ones.
  void Use(const std::shared_ptr<ArtifactAsset>& artifact);
  // Puts the copy back among the unused ones.
  void Unuse(const std::shared_ptr<ArtifactAsset>& artifact);
  // Copies any deck of the squad holds are used; Usable for that hero; darkened when not usable
  // or nothing is left to equip.
  void UpdateStatus(const HeroAsset* hero);
  void MarkAsSeen();
  // A click: the first unused copy is equipped on the screen's hero (only on the map).
  void OnClicked();
  // Equips the first unused copy on the hero (the screen's when none) through the backpack's
  // rules, only on the map; true when it went on.
  bool EquipOn(HeroVisual* hero, bool showMessages);

  // The first copy, or none.
  std::shared_ptr<ArtifactAsset> Artifact() const;
  std::shared_ptr<ArtifactAsset> FirstUnused() const;
  int count() const { return static_cast<int>(_copies.size()); }
  const std::vector<std::shared_ptr<ArtifactAsset>>& Copies() const { return _copies; }
  int unused() const { return static_cast<int>(_unused.size()); }
  UICard* Card() const;
  bool Usable = true;
  bool IsNew = false;
  int CurrentHero = 1;
  engine::Ref<UIGauntletBackpack> Backpack;

  // Whether the hero may take the item at all: its class and schools, hero-only cards of its own,
  // heirlooms of its class. Passive artifacts fit anyone.
  static bool UsableBy(const ArtifactAsset& item, const HeroAsset& hero);

 private:
  void Refresh();
  std::vector<std::shared_ptr<ArtifactAsset>> _copies, _unused;
  engine::Ref<UICard> _card;
  engine::Text* _countLbl = nullptr;
};

// One tile of the consumables tab: all owned copies of one consumable kind, drawn as one
// consumable card with the count of free copies. A copy is in use while a quick slot holds it.
// The tile takes the pointer itself (its card only shows): clicks, a held press and a drag.
class UIBackpackPotionHolder : public engine::Component,
                               public engine::IPointerClickHandler,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IPointerEnterHandler,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler {
 public:
  static UIBackpackPotionHolder* Create(engine::Transform* parent, const std::string& name);
  // Shows the item and adds the copy.
  void Load(const std::shared_ptr<GauntletItem>& item);
  // Adds the copy once; the tile is new when the inventory's new list holds it.
  void Add(const std::shared_ptr<GauntletItem>& item);
  void Remove(const std::shared_ptr<GauntletItem>& item);
  // Equips the free copy on a quick slot; false when it is not free or no slot is.
  bool Use(const std::shared_ptr<GauntletItem>& item);
  // Takes the copy off its quick slot; it is free again.
  void Unuse(const std::shared_ptr<GauntletItem>& item);
  // The free copies are those no quick slot holds; darkened when none is free.
  void UpdateStatus();
  // A click equips the first free copy, or when none is free takes one off its quick slot (only
  // on the map).
  void OnClicked();
  // The consumable's details in the run's item details.
  void ShowDetails();
  // The tile is seen: the inventory's new copies of its name are no longer new.
  void MarkAsSeen();

  // Pointer: the right button opens the details; the left one (or a touch, or the middle button,
  // unless its press was held until the ring filled) clicks; every click marks the tile seen. The
  // first touch or the middle button held opens the details once the hold ring is full. A drag
  // (off battles, while a copy is free) carries the tile; dropped on the quick slots it equips.
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  bool Dragging() const { return _dragging; }
  bool DraggingEnabled() const { return _draggingEnabled; }
  bool HoldingTouch() const { return _holdingTouch; }

  int Count() const { return static_cast<int>(_list.size()); }
  int Unused() const { return static_cast<int>(_unused.size()); }
  const std::vector<std::shared_ptr<GauntletItem>>& Copies() const { return _list; }
  std::shared_ptr<GauntletItem> Item() const { return _list.empty() ? nullptr : _list.front(); }
  UIGauntletConsumableCard* Card() const;
  bool IsNew = false;
  engine::Ref<UIGauntletBackpack> Backpack;

 protected:
  void OnDisable() override;

 private:
  void Refresh();
  engine::Routine HoldCO();
  std::vector<std::shared_ptr<GauntletItem>> _list, _unused;
  engine::Ref<UIGauntletConsumableCard> _card;
  engine::Text* _countLbl = nullptr;
  bool _holdingTouch = false, _draggingEnabled = true, _dragging = false;
  engine::Ref<engine::GameObject> _oldParent, _tempGO;
  int _childIndex = 0;
  engine::Vector2 _dragStartAt;
  engine::RoutineHandle _holdCO;
};

class UIGauntletBackpack : public engine::Component, public RunBackpackScreen {
 public:
  // The deck limits (the ultimate never counted).
  static constexpr int MIN_ACTIVE_ARTIFACTS = 9;
  static constexpr int MAX_ACTIVE_ARTIFACTS = 14;
  static constexpr int MAX_PASSIVE_ARTIFACTS = 3;
  static constexpr int MAX_DUPLICATES = 3;
  static constexpr int MAX_LEGENDARY_ABILITIES = 1;
  static constexpr int TOTAL_PER_PAGE = 8;

  // Builds the hidden screen (its own canvas over the map and the menu bar) under parent.
  static UIGauntletBackpack* Create(engine::Transform* parent);
  // The run's backpack screen, or none.
  static UIGauntletBackpack* Instance();

  // ---- the deck rules (backpack_rules.cpp) ----
  // Equips the item on the hero (the screen's hero when none); true when equipped. index is not
  // used. Refusals are logged, and shown in a message box when showMessages is set. The caller
  // marks the backpack copy used (UseArtifact or the tile's own use).
  bool AssignArtifact(const std::shared_ptr<ArtifactAsset>& artifact, int index, HeroVisual* assignToHero,
                      bool showMessages);
  // Whether AssignArtifact would take the item, with no side effect and no message: the
  // equip buttons use it.
  bool CheckIfArtifactCanBeAssigned(const std::shared_ptr<ArtifactAsset>& artifact, HeroVisual* assignToHero) const;
  // Unequips the item from the hero (the screen's hero when none) and from every deck of the
  // squad that holds it; with removeFromHolder the copy leaves its tile, else it is unused again.
  void RemoveArtifact(const std::shared_ptr<ArtifactAsset>& artifact, bool removeFromHolder, bool reloadBackpack,
                      HeroVisual* specificHero);
  // Marks one copy of the item's tile used.
  void UseArtifact(const std::shared_ptr<ArtifactAsset>& artifact);
  // Equips the consumable copy on a free quick slot (the copy must be owned and not equipped
  // yet); true when equipped.
  bool AssignPotion(const std::shared_ptr<GauntletItem>& potion) override;
  // The count of new consumables, and the consumables' page when it shows.
  void ConsumablesChanged() override;
  // RemoveArtifact from every hero and deck, off its tile, the screen reloaded.
  void TakeOut(const std::shared_ptr<ArtifactAsset>& artifact) override;
  // Takes the copy off its quick slot; with removeFromHolder it leaves the inventory too.
  void RemovePotion(const std::shared_ptr<GauntletItem>& potion, bool removeFromHolder);
  // Rebuilds the screen hero's deck list and its rows.
  void LoadHeroArtifacts();
  // Every tile recomputes its status for the screen's hero.
  void UpdateArtifactCardStatus();
  // The closing rule: the first hero (in slot order) whose deck holds fewer than the minimum of
  // ability cards, or 0 when every deck is large enough; its message is shown. A deck already
  // below the minimum when the screen opened must only not be smaller than it was then.
  int HeroWithTooFewCards(bool showMessage);
  // A hero's ability cards besides its ultimate (and heirlooms and boons), in deck order: read
  // from the hero's deck each time, so an equip on a hero the screen does not show counts at once.
  static std::vector<std::shared_ptr<ArtifactAsset>> DeckList(HeroVisual* hero);

  // ---- the screen (backpack_screen.cpp) ----
  enum class Tab { Abilities, Artifacts, Consumables };
  void OnActiveBtn_Clicked();
  void OnPassiveBtn_Clicked();
  void OnPotionsBtn_Clicked();
  void HeroLeft_OnClick() { HeroClicked(1); }
  void HeroMid_OnClick() { HeroClicked(2); }
  void HeroRight_OnClick() { HeroClicked(3); }
  void BackpackArrowLeft_OnClick();
  void BackpackArrowRight_OnClick();
  void BackpackSlider_OnClick();
  // Opens the filter panel over the current tab's items; closing it shows the tiles it keeps.
  void OnFilter_Clicked();
  void CloseBackpack_OnClick();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd);

  // Selects hero 1 to 3 (0 keeps the current one) at page 1: header, deck rows and tiles.
  void SwitchHero(int assignNew);
  void SwitchHeroBorders();
  void SetHeroPortraits();
  // The run's hero page for the squad hero of that lane (1 to 3).
  void OnHeroInfo_Clicked(int num);
  void LoadHeroes();
  // Rebuilds the tiles of the abilities or artifacts tab from the run's backpack.
  void LoadBackpackArtifacts();
  void LoadBackpackPotions();
  void UpdateNewCount();
  void MarkAllCardsAsSeen();
  void UpdateAllBackpackCards();
  void OpenBackpack();

  // ---- the deck bonuses and stats (backpack_bonuses.cpp) ----
  // Recomputes the chosen hero's deck-size bonuses (taken off, then put back on as far as the
  // deck holds them), the squad's deck slot bonuses and the stats panel.
  void UpdateHeroDeckBonusStats();
  // Upgrades (true) or downgrades (false) the chosen hero's ultimate in its deck and the backpack.
  void UpdateUltimate(bool isPlus);
  void ToggleDeckBonusInfo(bool on);
  UIGauntletBackpackStats* Stats() const;
  UIBackpackPassiveSlotBonuses* SlotBonuses() const;
  UICollectionFilter* Filter() const;
  // The tiles shown are those of this list (none: every item of the tab).
  void ApplyFilter(const std::optional<std::vector<std::shared_ptr<ArtifactAsset>>>& filtered);

  // ---- what shows, for screens and tests ----
  bool Shown() const { return gameObject()->activeInHierarchy(); }
  Tab CurrentTab() const { return _tab; }
  int HeroNum() const { return heroNum; }
  HeroVisual* CurrentHero() const;
  int CurrentPage() const { return _currentPage; }
  int TotalPages() const { return _totalPages; }
  // The tiles on show, in page order.
  std::vector<UIBackpackArtifactHolder*> VisibleTiles() const;
  UIBackpackArtifactHolder* TileOf(const std::string& id) const;
  // The consumables tab's tiles on show, in page order; the tile of a consumable kind, or none.
  std::vector<UIBackpackPotionHolder*> VisiblePotionTiles() const;
  UIBackpackPotionHolder* PotionTileOf(int consumableType) const;
  // The deck rows of the screen's hero (ability rows first), each a slide of its item.
  const std::vector<engine::Ref<UIGauntletSlide>>& DeckRows() const { return _deckRows; }
  UIMessageBox* MessageBox() const;
  bool LeftArrowShown() const;
  bool RightArrowShown() const;

  // ---- parts ----
  engine::Text *_heroNameText = nullptr, *_classPassiveDesc = nullptr, *_deckCountLbl = nullptr,
               *_passiveCountLbl = nullptr, *_pageNumText = nullptr, *_backpackStateText = nullptr,
               *_heirloomLbl = nullptr;
  std::array<engine::Image*, 3> _heroImgs{}, _classIcons{}, _heroHighlights{};
  std::array<engine::Button*, 3> _heroBtns{};
  std::array<engine::Text*, 3> _heroBadgeTexts{};
  engine::Text *_newAbilitesLbl = nullptr, *_newArtifactsLbl = nullptr, *_newPotionsLbl = nullptr;
  std::array<engine::Button*, 3> _tabBtns{};
  std::array<engine::GameObject*, 3> _tabBorders{};
  engine::GameObject *_heroPanel = nullptr, *_tilesHolder = nullptr, *_abilityRowsHolder = nullptr,
                     *_passiveRowsHolder = nullptr, *_emptyTabText = nullptr;
  // The consumables tab's quick slots, in the hero panel's place: the drop area of the tiles
  // ("Potions"), showing the menu bar's slots as they stand.
  engine::GameObject* _quickSlotsPanel = nullptr;
  std::array<engine::Text*, 3> _quickSlotLbls{};
  std::array<engine::Image*, 3> _quickSlotImgs{};
  void UpdateQuickSlots();
  engine::Button *_backpackLeftArrowBtn = nullptr, *_backpackRightArrowBtn = nullptr, *_closeBtn = nullptr,
                 *_filterBtn = nullptr;
  engine::Slider* _pageSlider = nullptr;
  // The deck bonuses: one label per bonus of the hero in list order, the explanation panel and
  // the orb shown while a bonus upgrades the ultimate.
  std::vector<engine::Text*> _deckBonusLbls;
  engine::GameObject *_deckBonusInfo = nullptr, *_deckBonusOrbIcon = nullptr;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class UIBackpackArtifactHolder;
  friend class UIBackpackPotionHolder;
  void HeroClicked(int num);
  void AssignHero();
  void RebuildCurrentTab();
  void ShowPage(const std::vector<UIBackpackArtifactHolder*>& visible);
  void ShowPage(const std::vector<engine::GameObject*>& visible);
  // The consumable tile of the copy's kind, made when the kind has none yet.
  UIBackpackPotionHolder* PotionHolderFor(const std::shared_ptr<GauntletItem>& potion);
  void UpdateArrows();
  void ShowMessage(const std::string& text);
  void AddDeckRow(engine::GameObject* holder, const std::shared_ptr<ArtifactAsset>& item, int index, int columns);
  engine::Routine StartSequence();
  GameManager_Gauntlet* Run() const;
  // The bonus panels beside the deck (backpack_bonuses.cpp).
  void BuildBonusPanels(engine::Transform* side);
  // Bonuses a hero asset kept applied from an earlier run scene are taken off the asset's part,
  // the first time this screen meets the asset.
  void ForgetEarlierBonuses(const std::shared_ptr<HeroAsset>& asset);
  // One hero's deck bonuses by its deck; the labels and the orb only for the hero shown.
  void ApplyDeckBonuses(HeroVisual& hero, bool shown);
  void UpdateUltimate(HeroVisual* hero, bool isPlus);
  void OnArtifactStartDrag(void* sender, EventArtifactStartDrag& e);
  void OnArtifactEndDrag(void* sender, EventArtifactEndDrag& e);
  // Puts replacement in the item's place in every deck, active list, the run's backpack and tiles.
  void SwapItem(const std::shared_ptr<ArtifactAsset>& item, const std::shared_ptr<ArtifactAsset>& replacement);

  Tab _tab = Tab::Abilities;
  int heroNum = 1;
  int _currentPage = 1, _totalPages = 1;
  int backpackInitialized = 0;
  bool _started = false;
  // Shown unseen: the run's warm-up at its start.
  bool _warmingUp = false;
  // The board's input was switched off by this screen (given back when it hides).
  bool _tookBoardInput = false;
  std::map<std::string, engine::Ref<UIBackpackArtifactHolder>> _holders;
  // One consumable tile per consumable kind, and the ones on the tab's current page.
  std::map<int, engine::Ref<UIBackpackPotionHolder>> _potionHolders;
  std::vector<engine::Ref<UIBackpackPotionHolder>> _potionsShown;
  // Each hero's deck size when the screen last opened.
  std::array<int, 3> _openDeckSizes{MIN_ACTIVE_ARTIFACTS, MIN_ACTIVE_ARTIFACTS, MIN_ACTIVE_ARTIFACTS};
  // The tiles in the order they are laid out: newest marks and ultimates first.
  std::vector<engine::Ref<UIBackpackArtifactHolder>> _tileOrder;
  std::vector<engine::Ref<UIGauntletSlide>> _deckRows;
  engine::Ref<UIMessageBox> _msgBox;
  engine::Ref<UIGauntletBackpackStats> _stats;
  engine::Ref<UIBackpackPassiveSlotBonuses> _slotBonuses;
  bool _updatingBonuses = false;
  // The hero assets whose bonuses this screen has taken over.
  std::vector<std::weak_ptr<HeroAsset>> _bonusAssets;
  engine::Ref<UICollectionFilter> _filter;
  std::optional<std::vector<std::shared_ptr<ArtifactAsset>>> _filterList;
  EventSubscription<EventArtifactStartDrag> _onArtifactStartDrag;
  EventSubscription<EventArtifactEndDrag> _onArtifactEndDrag;
};
