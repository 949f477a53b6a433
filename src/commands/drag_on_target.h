#pragma once
// The drag of an ability card that is played onto a target. The component sits on the arrow's
// tip, a child of the card that also carries the card's Draggable and its CastDelay: the tip
// follows the pointer while the card stays in the hand.
//
// While the card is pulled out of the hand the arrow runs from the card to the tip, the slot
// under the tip is lit with the card's area and its predicted value, and on release the drop is
// judged: refused (the card falls back into its hand slot), aimless (no target under the tip) or
// cast. A cast settles the X cost, pays the AP of an instant or channelled card from the hero at
// once, reserves the AP of a delayed card on the side (paid when the side's queued casts
// resolve), and hands the cast over to the card's CastDelay. Outside a side's action phase no
// AP is paid, reserved or queued.
//
// Targets are found by one ray from the battle camera through the tip (150 world units): the
// first hit whose tag contains "TargetingLocation" that names a slot for this card decides. The
// hits are examined in the order the engine's ray cast answers them.
//
// The drag calls the card's parts (its cast delay, card view, placement and arrow, found from the
// tip), the casting hero, the damage preview, the hover previews and the presentation registry
// directly.
//
// EventCardStartDrag and EventCardEndDrag frame every drag; EventAPSpentOnCard reports AP paid
// at release. Main thread only; one drag at a time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/character_ref.h"
#include "commands/draggable.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class BaseStatusEffect;
class BoardSlot;
class CardAsset;
class CardLogic;
class CastDelay;
class HeroVisual;
class ICharacter;
class OneCardManager;
class Player;
class TargetingArrowVisual;
class WhereIsTheCardOrSummon;
enum class StatusType : int;
enum class TargetingOptions : int;
enum class VisualStates : int;
enum class TargetingArrowColor : int;
namespace engine {
class LineRenderer;
class SpriteRenderer;
class Text;
}  // namespace engine

class DragOnTarget : public DraggableActions {
 public:
  static constexpr float RAY_LENGTH = 150.0f;
  // Squared screen pixels the pointer must move before the targeting starts.
  static constexpr float DRAG_THRESHOLD_SQR = 10.0f;
  // The tip's object name.
  static constexpr const char* TIP_NAME = "DragOnTargetTip";

  TargetingOptions Targets;
  engine::Color _redLineTip{1, 0.2f, 0, 1}, _redLineBottom{1, 0.5f, 0, 1};
  engine::Color _blueLineTip{0, 0.45f, 1, 1}, _blueLineBottom{0, 0.8f, 1, 1};
  std::string _arcanaLineMtl = "ArrowLine_Arcana", _elementalLineMtl = "ArrowLine_Elemental",
              _lightLineMtl = "ArrowLine_Light", _natureLineMtl = "ArrowLine_Nature", _voidLineMtl = "ArrowLine_Void",
              _greyLineMtl = "ArrowLine_Grey", _unplayableLineMtl = "ArrowLine_Unplayable";
  std::string _arcanaFontMtl = "ArrowFont_Arcana", _elementalFontMtl = "ArrowFont_Elemental",
              _lightFontMtl = "ArrowFont_Light", _natureFontMtl = "ArrowFont_Nature", _voidFontMtl = "ArrowFont_Void",
              _noneFontMtl = "ArrowFont_None";
  // The line's material as last set.
  std::string lineMaterial;
  engine::LineRenderer* lr = nullptr;
  engine::SpriteRenderer* sr = nullptr;
  engine::Transform* triangle = nullptr;
  engine::SpriteRenderer* triangleSR = nullptr;
  engine::SpriteRenderer* _starSR = nullptr;
  engine::SpriteRenderer* _effectIcon = nullptr;
  engine::Text* _turnNumText = nullptr;
  engine::Text* _comboNumText = nullptr;
  float _bottomItemOffset1 = 0.6f, _bottomItemOffset2 = 0.77f, _bottomItemOffset3 = 0.72f, _bottomItemOffset4 = 0.67f;
  engine::GameObject* _endOfLineValueGroup = nullptr;
  engine::GameObject* _splashIcon = nullptr;
  WhereIsTheCardOrSummon* whereIsThisCard = nullptr;
  VisualStates tempVisualState;
  OneCardManager* manager = nullptr;
  ::CastDelay* cd = nullptr;
  TargetingArrowColor tac;
  TargetingArrowVisual* _tav = nullptr;
  engine::Vector3 initialPosition, endPosition;
  bool dragging = false;
  bool _debuffArrow = false, _buffArrow = false;
  float _currentAPCost = 0;
  // The font of the value number as last set.
  std::string valueFont;

  DragOnTarget();

  // The slot under the arrow during the drag; null when none.
  BoardSlot* TargetedSlot() const;
  // The character the last drop landed on; null for none (or once it is gone).
  ICharacter* Target() const;

  // ---- read-only properties ----
  // The id of the nearest id holder at or above the tip; -1 without one.
  int CardID() const;
  OneCardManager* CardManager() const { return manager; }
  ::CastDelay* CastDelay() const { return cd; }
  HeroVisual* Owner() const;

  // ---- the strategy ----
  // Not during the pre-game; else the base rule.
  bool CanDrag() const override;
  // The cast delay is running.
  bool CanRefund() const override;
  bool DragSuccessful() override { return true; }
  void OnStartDrag() override;
  void OnDraggingInUpdate() override;
  void OnEndDrag() override;
  // Refund of a waiting cast, called by the hero when it changes lanes while its cast is held.
  void ReturnCardToHand() override;

  // ---- own operations ----
  // The targeting set-up.
  void IsDragging();
  void SetTurnNumber(int num);
  void UpdateTargetingLocationColor();
  void ChangeColor(TargetingArrowColor c);
  void ResetArrow();
  void ResetCard();

  // The card's effect names contain the marker of an X cost ("PerAP", "PerOverloadAll",
  // "PerAmmo"), as a plain case-sensitive substring of any of its three effect class names.
  static bool IsXCost(const CardAsset& card, const char* kind);

 protected:
  void Awake() override;

 private:
  // Finds the card's parts again when one is missing (the card's builder may add them after
  // the tip woke).
  void FindParts();
  std::shared_ptr<CardLogic> Card() const;
  std::shared_ptr<CardAsset> Asset() const;
  // The tip's tag names the local side.
  bool IsLocalTip() const;
  // The first targeting-location hit of the ray through the tip that names a slot; null when
  // none. single: only the nearest hit counts (the per-frame highlight).
  BoardSlot* RaycastTarget(bool single) const;
  // The slot of the lane under the tip that the card is aimed at when that slot is not offered
  // (out of the card's reach); null over no lane or over an offered slot.
  BoardSlot* RefusedSlot() const;
  // A drop on a slot out of reach says so above that slot, with the card's reach.
  void SayOutOfReach(BoardSlot* slot) const;
  void RemovePreviews();
  void SettleXCostsAtStart();
  // The hero's first status of that id, or null.
  BaseStatusEffect* FirstStatus(int effectID) const;
  // Pays from the hero's AP and reports it.
  void Pay(int cost);
  // The cost and the hand-over of an allowed drop on a target found in that slot.
  void Cast(BoardSlot* found);
  void QueueCast(HeroVisual* hero);
  void HideArrowParts();

  // Kept from one frame of the drag to the next, so held as handles: a slot taken down or a
  // character gone mid-drag reads as null and is skipped (logged once per drag).
  engine::Ref<BoardSlot> _targetedSlot;
  CharacterRef _target;
  std::vector<engine::Ref<BoardSlot>> _targetingSpots;
  bool _spotGoneLogged = false;
};

// Makes the arrow's tip under the card: its sprite and line, the arrow head ("Triangle"), the
// star and effect icon, the value group with its two texts, the splash icon, the DragOnTarget
// strategy and the Draggable. The tip takes the card's tag.
engine::GameObject* AddDragOnTargetTip(engine::GameObject* card);
// The DragOnTarget on the card or under it: a card view's kept tip, else a search of its children.
DragOnTarget* DragTipOf(engine::GameObject* card);
