#pragma once
// One side's half of the battle board: its six board slots, three in the hero row and three in
// the summon row, one of each per lane; its hand and discard displays; and the link to the
// opposing area. Whatever needs the slot of a lane, the summon in front of a hero or the enemy
// hero of a lane asks the area.
//
// A slot's board position is its lane in the hero row and its lane plus ROW_OFFSET in the summon
// row; lanes are numbered from 0 here.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/kept_ref.h"
#include "engine/core/object.h"

class BoardSlot;
class CardAsset;
class HandVisual;
class HeroVisual;
class ICharacter;
class OneSummonManager;
class PlayerArea;
class Player;
class TrashVisual;

// Which half of the screen an area occupies.
enum class AreaPosition : int { Top = 0, Bottom = 1 };

class PlayerArea : public engine::Component {
 public:
  static constexpr int ROW_OFFSET = 3;
  static constexpr int REMOTE_ID_OFFSET = 6;

  AreaPosition owner = AreaPosition::Top;
  // The local player may act with this side; the mode turns it off for the AI side.
  bool ControlsON = true;
  // The hand rows are children of the area: they go with it.
  HandVisual* handVisual1 = nullptr;
  HandVisual* handVisual2 = nullptr;
  HandVisual* handVisual3 = nullptr;
  TrashVisual* trashVisual = nullptr;
  engine::Transform* CardPreviewArea = nullptr;
  engine::KeptRef<PlayerArea> EnemyBoard;
  engine::KeptRef<Player> PlayerOwner;

  // The two rows by lane, filled by the scene before the area wakes. The area owns the lists; the
  // slots are scene objects under the area's object.
  std::vector<BoardSlot*> _heroPositions;
  std::vector<BoardSlot*> _summonPositions;

  // All six slots by board position: the hero row, then the summon row.
  const std::vector<BoardSlot*>& AllPositions() const { return _allPositions; }
  const std::vector<BoardSlot*>& HeroPositions() const { return _heroPositions; }
  // A copy of the summon row on every call, for the caller to change freely.
  std::vector<BoardSlot*> SummonPositions() const { return _summonPositions; }
  bool AllowedToControlThisPlayer() const { return ControlsON; }

  // By board position; null outside 0..5.
  BoardSlot* GetSlot(int position) const;
  // By lane; null outside the hero row.
  BoardSlot* GetHeroSlot(int position) const;
  // By board position (lane + ROW_OFFSET); null outside the summon row.
  BoardSlot* GetSummonSlot(int position) const;
  // The lane is clamped into the row, so a filled row always answers.
  BoardSlot* GetHeroByLane(int lane) const;
  BoardSlot* GetSummonByLane(int lane) const;
  // The opposing area's slot at that board position; null outside, or without an opposing area.
  BoardSlot* GetEnemySlot(int position) const;
  // The opposing area's hero slot of the position's lane: a hero-row position is used as it is,
  // any other has ROW_OFFSET taken off. Null outside the row, or without an opposing area.
  BoardSlot* GetEnemyHeroSlot(int position) const;
  // The first slot in board order holding that very character; null if none, or for null.
  BoardSlot* GetSlot(const ICharacter* character) const;
  // The first slot in board order whose item is that object; null if none.
  BoardSlot* GetSlot(const engine::GameObject* item) const;

  // Gives every slot, in board order, a fresh id from the side's block for its empty-slot
  // character. Run right after the side's own id is set.
  void SetSlotEmptyID(int playerID);

  // Puts the minion of card UniqueID into the slot at that board position, made from the summon
  // template (or the minion object the slot already holds), and moves it in from its caster.
  // Defined with the summon view (summon_placement.cpp).
  OneSummonManager* AddSummonAtIndex(std::shared_ptr<CardAsset> ca, int UniqueID, int boardSlot, HeroVisual* caster,
                                     int promoteAttack, int promoteHP);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<BoardSlot*> _allPositions;
};
