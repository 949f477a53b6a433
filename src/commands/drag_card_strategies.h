#pragma once
// The two card drags besides the targeted one, on the card itself (the whole card follows the
// pointer):
//
// - DragSummonOnBoard: a minion card is dropped on a lit slot marker of its side's board; its
//   AP is paid at once from the side's pool (Overload first, when the caster carries it) and the
//   summon's cast starts into that slot. Dropped anywhere else it goes back to its hand slot and
//   nothing is paid.
// - DragAbilityNoTarget: a card without a target is played on release. It has no slot to name,
//   so it names its caster's own: the caster's slot, the caster's side and the caster, and it
//   pays its AP from the caster at once, as an instant card does.
//
// The hand gives every card token both strategies and one Draggable of its own, switched on (and
// pointed at the right strategy) for the cards that need it; the targeted drag's Draggable on
// the arrow's tip serves every other card.

#include "commands/draggable.h"
#include "engine/core/math.h"

class CardAsset;
class CastDelay;
class HeroVisual;
class OneCardManager;
class WhereIsTheCardOrSummon;
enum class VisualStates : int;

class DragSummonOnBoard : public DraggableActions {
 public:
  static constexpr float RAY_LENGTH = 30.0f;
  static constexpr float RETURN_SECONDS = 0.5f;

  int savedHandSlot = 0;
  WhereIsTheCardOrSummon* whereIsCard = nullptr;
  VisualStates tempState{};
  OneCardManager* manager = nullptr;
  CastDelay* cd = nullptr;
  bool targetValid = false;

  // The base rule, the card playable now, and a caster free to cast: not stunned, silenced or
  // asleep, not channelling and not casting.
  bool CanDrag() const override;
  void OnStartDrag() override;
  void OnEndDrag() override;
  void OnDraggingInUpdate() override {}
  void ReturnCardToHand() override {}
  bool DragSuccessful() override { return true; }

 protected:
  void Awake() override;

 private:
  void FindParts();
  HeroVisual* Caster() const;
};

class DragAbilityNoTarget : public DraggableActions {
 public:
  int savedHandSlot = 0;
  WhereIsTheCardOrSummon* whereIsCard = nullptr;
  OneCardManager* manager = nullptr;

  // The base rule and the card playable now.
  bool CanDrag() const override;
  void OnStartDrag() override;
  void OnEndDrag() override;
  void OnDraggingInUpdate() override {}
  void ReturnCardToHand() override {}
  bool DragSuccessful() override { return true; }

 protected:
  void Awake() override;

 private:
  void FindParts();
};

// Gives a card token its summon and untargeted drags and their Draggable (off until a card that
// needs one is shown on the token).
void AddCardDragStrategies(engine::GameObject* card);
// Points the token's drag at the card now shown on it: the summon drag for a minion card, the
// untargeted drag for a card without a target, else the targeted drag of the arrow's tip.
void ChooseCardDrag(engine::GameObject* card, const CardAsset& asset);
