#pragma once
// The visuals of the board effects: one template per kind of visual (BoardEffectsList), and the
// manager that lays the visuals of every slot out on nine anchors (BoardSlotEffectFXManager).
// All board effects use the MidCenter anchor; the visuals on one anchor are spaced along the
// slot's x axis, newest first.

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

class BoardSlot;
class BoardManager;

// The visual templates of the board effects. A value's template is the engine template
// registered under "BoardEffectFX_" followed by the value's name; where content has none, a bare
// object named after the value stands in, so the effects run with placeholder visuals.
// clang-format off
class BoardEffectsList {
 public:
  // The resource path the templates are loaded from.
  static constexpr const char* RESOURCE_PATH = "Board Effects";

  enum class Effect : int {
    None = 0, Fire = 1, Heal = 2, HealCleanse = 3, Poison = 4, PoisonRed = 5, WeakeningCloud = 6,
    Slowed = 7, Wind = 8, ArmyOfTheDead = 9, HungeringSouls = 10, PrimalRage = 11, Trap = 12, Bog = 13,
    Volcano = 14, TickingBomb = 15, Equipment = 16, HealMove = 17, DesecratedGround = 18, Root = 19,
    Power = 20
  };
  // clang-format on

  // The value's name ("HealCleanse"); "" for a value outside the enumeration.
  static std::string Name(Effect id);
  // A new copy of the template of id; a value outside the enumeration throws std::runtime_error
  // "Effect not found! " followed by its number.
  engine::GameObject* Create(Effect id, engine::Transform* parent = nullptr) const;
};

// clang-format off
class BoardSlotEffectFXManager : public engine::Component {
 public:
  static constexpr float RIGHT_OFFSET = 0.25f;
  static constexpr float LEFT_OFFSET = -0.25f;

  enum class Position : int {
    TopLeft = 0, TopCenter = 1, TopRight = 2, MidLeft = 3, MidCenter = 4, MidRight = 5,
    BottomLeft = 6, BottomCenter = 7, BottomRight = 8
  };
  // clang-format on

  BoardEffectsList _effectList;
  // The visuals on each anchor of each slot, newest first.
  std::map<BoardSlot*, std::map<Position, std::vector<engine::Ref<engine::GameObject>>>> _currentEffects;

  // The manager of the shared board, or null.
  static BoardSlotEffectFXManager* Instance();

  // A copy of the template, as a child of the slot, added to the anchor.
  engine::GameObject* Create(BoardSlot* bs, BoardEffectsList::Effect id, Position pos);
  // Insert at the front of, or take out of, the anchor's list, and lay the anchor out again.
  void Add(BoardSlot* bs, Position pos, engine::GameObject* effect);
  void Remove(BoardSlot* bs, Position pos, engine::GameObject* effect);
  // Takes the visual off its anchor, slides it to the destination slot in timeSeconds and puts
  // it on the destination's anchor when it arrives.
  void Move(BoardSlot* curSlot, Position curPos, BoardSlot* destSlot, Position destPos, engine::GameObject* effect,
            float timeSeconds);
  // Remove, then destroy the visual.
  void Destroy(BoardSlot* bs, Position pos, engine::GameObject* effect);
  // The end-of-battle clean-up: every board effect below the twelve slots is destroyed (the kinds
  // that end on destruction end), and every slot's MidCenter list is emptied.
  void RemoveAll();
  // The local position of the visual at index of an anchor.
  static engine::Vector3 SetPosition(Position pos, int index);

  // The visuals on an anchor, newest first (live ones only).
  std::vector<engine::GameObject*> On(BoardSlot* bs, Position pos) const;

 protected:
  void Start() override;

 private:
  void LayOut(BoardSlot* bs, Position pos);
  std::vector<BoardSlot*> Slots() const;
};
