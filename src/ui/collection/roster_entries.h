#pragma once
// The small tiles that lists of heroes, monsters, minion cards and runes are made of. A tile
// shows one record and opens it in the item-details panel; the list that makes it says which team
// builder it serves and whether it may be dragged (entry_drag.h).
//
// Hero tile: portrait, name, level and XP ring for a hero (a monster shows neither), the school
// icons of an owned hero, the class icon; a hero not owned shows its cover, a coming-soon one
// its coming-soon cover as well and takes no clicks. Outside a run a right click opens the
// details; a left click (or a tap) on an owned hero puts it into the first empty slot of the
// campaign team builder it serves. A drag dropped on an object tagged "Hero" of that builder puts
// it into that slot (or the first empty one). A tile serving the front end's squad builder
// switches the builder's hero highlight on while dragged, and dropped on a slot it puts the hero
// there unless another slot holds it already (the builder says so).
//
// Minion tile: name, level and school of a minion card; a click opens the card. Dragged from the
// squad builder's list (its minion highlight on meanwhile) onto the minion strip, it takes the
// strip's first slot. Rune tile: name, path and description of a rune; a click opens the rune. A
// rune dropped on a team builder's artifact slot goes back to its list: the slot takes no runes;
// the squad builder's artifact highlight shows while it is dragged.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "foundation/events/event_subscription.h"
#include "ui/collection/entry_drag.h"

class CardAsset;
class EventHeroSkinChanged;
class HeroAsset;
class RuneAsset;
class UIGauntletTeamBuilder;
class UITeamBuilder;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// The pointer handlers every draggable tile binds the same way: a drag starts when the list allows
// it (and the tile's own rule does), and what the drop does is the tile's.
class UIDraggableEntry : public engine::Component,
                         public engine::IPointerClickHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
 public:
  static constexpr float DRAG_SCALE = 1.15f;
  bool DraggingEnabled = false;
  bool Dragging() const { return _drag.dragging; }

  virtual void OnClick(engine::PointerEventData& e) = 0;
  void OnStartDrag(engine::PointerEventData& e);
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override { OnClick(e); }
  void OnBeginDrag(engine::PointerEventData& e) override { OnStartDrag(e); }

 protected:
  virtual bool MayDrag() const { return true; }
  // The asset name the placeholder is named after.
  virtual std::string DragName() const = 0;
  // The tile's scale while dragged; 0 leaves it unchanged.
  virtual float DragScale() const { return DRAG_SCALE; }
  // How many levels above itself the tile is lifted while dragged (its parent is one).
  virtual int DragLevelsUp() const { return 4; }
  virtual void PickedUp() {}
  // After the tile went back to its list; by default it takes its normal scale again.
  virtual void Dropped(engine::PointerEventData& e);
  EntryDrag _drag;
};

class UIHeroEntry : public UIDraggableEntry, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  static constexpr engine::Vector2 SIZE{180, 210};
  static constexpr const char* DROP_TAG = "Hero";
  static UIHeroEntry* Create(engine::Transform* parent);

  engine::Ref<UIGauntletTeamBuilder> Team;
  // A list that answers the tile's clicks itself sets this: a click then calls it and does
  // nothing else.
  std::function<void(UIHeroEntry&)> ClickHandler;
  // The front end's squad builder the tile serves instead, or none.
  engine::Ref<UITeamBuilder> SquadBuilder;

  engine::Text *_heroName = nullptr, *_heroXPLbl = nullptr, *_heroLvlLbl = nullptr;
  engine::Image *_heroImageOwned = nullptr, *_heroSchoolIconA = nullptr, *_heroSchoolIconB = nullptr,
                *_heroClassIcon = nullptr, *_xpRingImg = nullptr;
  engine::GameObject *_ownedHolder = nullptr, *_ownedExtras = nullptr, *_xpHolderGO = nullptr, *_hoverRing = nullptr,
                     *_selectedRing = nullptr, *_comingSoonCover = nullptr;

  void Load(const std::shared_ptr<::HeroAsset>& hero, bool owned, bool isGauntlet, bool showXPBar, bool showUnlockBtn,
            bool showSchoolIcons);
  void Select(bool isSelected);
  // The tile's unlock button has no effect: heroes are unlocked elsewhere.
  void OnUnlockHero_Clicked() {}
  const std::shared_ptr<::HeroAsset>& HeroAsset() const { return _heroAsset; }
  bool Owned() const { return _owned; }

  void OnClick(engine::PointerEventData& e) override;
  // The hover ring grows in under the pointer and shrinks away after it.
  void OnRollOver();
  void OnRollOut();
  void OnPointerEnter(engine::PointerEventData&) override { OnRollOver(); }
  void OnPointerExit(engine::PointerEventData&) override { OnRollOut(); }

 protected:
  void Start() override;
  void OnDestroy() override;
  bool MayDrag() const override;
  std::string DragName() const override;
  void PickedUp() override;
  void Dropped(engine::PointerEventData& e) override;

 private:
  bool IsMonster() const;
  void AddToTeam();
  void OnHeroSkinChanged(void*, EventHeroSkinChanged& e);
  std::shared_ptr<::HeroAsset> _heroAsset;
  bool _owned = false, _isGauntlet = false;
  engine::Vector3 _startingScale{1, 1, 1};
  EventSubscription<EventHeroSkinChanged> _onHeroSkinChanged;
};

// The tier of a minion card, as its level label would count it.
enum class MinionLevel : int { None = 0, One = 1, Two = 2, Three = 3, Four = 4 };

class UIMinionEntry : public UIDraggableEntry {
 public:
  static constexpr engine::Vector2 SIZE{160, 200};
  static UIMinionEntry* Create(engine::Transform* parent);

  // The squad builder whose minion strip takes the tile, or none.
  engine::Ref<UITeamBuilder> Team;
  engine::Text *_nameLbl = nullptr, *_levelLbl = nullptr;
  engine::Image *_image = nullptr, *_minionColorAffinity = nullptr;

  void Load(const std::shared_ptr<CardAsset>& minion, bool draggable);
  const std::shared_ptr<CardAsset>& Card() const { return _cardAsset; }
  // Tiers One to Four as 1 to 4; any other value 0.
  static int GetTierAsNumber(MinionLevel level);

  void OnClick(engine::PointerEventData& e) override;

 protected:
  std::string DragName() const override;
  void PickedUp() override;
  void Dropped(engine::PointerEventData& e) override;

 private:
  std::shared_ptr<CardAsset> _cardAsset;
};

class UIRuneEntry : public UIDraggableEntry {
 public:
  static constexpr engine::Vector2 SIZE{200, 120};
  static UIRuneEntry* Create(engine::Transform* parent);

  engine::Ref<UIGauntletTeamBuilder> Team;
  engine::Ref<UITeamBuilder> SquadBuilder;
  engine::Text *_nameLbl = nullptr, *_runeType = nullptr, *_description = nullptr;
  engine::Image* _runeImage = nullptr;

  void Load(const std::shared_ptr<RuneAsset>& rune);
  const std::shared_ptr<RuneAsset>& Rune() const { return _runeAsset; }

  void OnClick(engine::PointerEventData& e) override;

 protected:
  std::string DragName() const override;
  void PickedUp() override;
  void Dropped(engine::PointerEventData& e) override;

 private:
  std::shared_ptr<RuneAsset> _runeAsset;
};
