/*
 * Makes the visuals of board effects from named templates and keeps, per slot and anchor, an
 * ordered list that decides their spacing. A new visual goes through Create, Add and LayOut, and
 * LayOut asks SetPosition for the offset of each list index. Add and Remove lay their anchor out
 * again, so positions follow the list. Move keeps a visual out of the lists while a tween carries
 * it, and RemoveAll clears up at the end.
 */
#include "board/board_effect_slot_fx.h"

#include <algorithm>
#include <stdexcept>

#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_effect.h"
#include "board/board_slot.h"
#include "board/player_area.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"

namespace {
// Indexed by the numeric value of Effect, so the order must follow the enum: 3 gives HealCleanse.
// An enum value without an entry here gets an empty name, and Create then throws for it.
constexpr const char* kNames[] = {
    "None",    "Fire",        "Heal",          "HealCleanse",    "Poison",           "PoisonRed", "WeakeningCloud",
    "Slowed",  "Wind",        "ArmyOfTheDead", "HungeringSouls", "PrimalRage",       "Trap",      "Bog",
    "Volcano", "TickingBomb", "Equipment",     "HealMove",       "DesecratedGround", "Root",      "Power"};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
}  // namespace

std::string BoardEffectsList::Name(Effect id) {
  int i = static_cast<int>(id);
  return i >= 0 && i < kCount ? kNames[i] : "";
}

engine::GameObject* BoardEffectsList::Create(Effect id, engine::Transform* parent) const {
  std::string name = Name(id);
  if (name.empty()) throw std::runtime_error("Effect not found! " + std::to_string(static_cast<int>(id)));
  const std::string templateName = "BoardEffectFX_" + name;
  if (engine::Templates::IsRegistered(templateName)) return engine::Instantiate(templateName, parent);
  // No authored visual: a bare object of the value's name stands in.
  return engine::GameObject::Create(name, parent);
}

// ---- the manager ----

BoardSlotEffectFXManager* BoardSlotEffectFXManager::Instance() {
  BoardManager* board = BoardManager::instance;
  if (board && board->BoardSlotFX && !board->BoardSlotFX->destroying()) return board->BoardSlotFX;
  return nullptr;
}

std::vector<BoardSlot*> BoardSlotEffectFXManager::Slots() const {
  std::vector<BoardSlot*> out;
  BoardManager* board = GetComponent<BoardManager>();
  if (!board) board = BoardManager::instance;
  if (!board) return out;
  for (PlayerArea* area : {board->LocalPlayer, board->RemotePlayer})
    if (area)
      for (BoardSlot* slot : area->AllPositions()) out.push_back(slot);
  return out;
}

void BoardSlotEffectFXManager::Start() {
  for (BoardSlot* slot : Slots()) {
    auto& anchors = _currentEffects[slot];
    for (int p = 0; p <= static_cast<int>(Position::BottomRight); ++p) anchors[static_cast<Position>(p)];
  }
}

engine::GameObject* BoardSlotEffectFXManager::Create(BoardSlot* bs, BoardEffectsList::Effect id, Position pos) {
  engine::GameObject* visual = _effectList.Create(id, bs ? bs->transform() : nullptr);
  if (visual) {
    visual->transform()->SetLocalPosition(engine::Vector3::zero());
    Add(bs, pos, visual);
  }
  return visual;
}

void BoardSlotEffectFXManager::LayOut(BoardSlot* bs, Position pos) {
  auto& list = _currentEffects[bs][pos];
  // The index counts dead entries too, so the visuals after one keep their offsets instead of
  // closing the gap.
  for (size_t i = 0; i < list.size(); ++i)
    if (engine::GameObject* go = list[i].get())  // a visual already gone is skipped
      go->transform()->SetLocalPosition(SetPosition(pos, static_cast<int>(i)));
}

void BoardSlotEffectFXManager::Add(BoardSlot* bs, Position pos, engine::GameObject* effect) {
  auto& list = _currentEffects[bs][pos];
  // The newcomer takes index 0, the anchor's own point, and pushes the others one index on, so the
  // whole list needs a new layout. Duplicates are not checked for.
  list.insert(list.begin(), engine::Ref<engine::GameObject>(effect));
  LayOut(bs, pos);
}

void BoardSlotEffectFXManager::Remove(BoardSlot* bs, Position pos, engine::GameObject* effect) {
  auto& list = _currentEffects[bs][pos];
  engine::Ref<engine::GameObject> ref(effect);
  list.erase(std::remove(list.begin(), list.end(), ref), list.end());
  LayOut(bs, pos);
}

void BoardSlotEffectFXManager::Move(BoardSlot* curSlot, Position curPos, BoardSlot* destSlot, Position destPos,
                                    engine::GameObject* effect, float timeSeconds) {
  // Returning before Remove leaves a visual with no destination on its current anchor.
  if (!effect || !destSlot) return;
  Remove(curSlot, curPos, effect);
  // The tween ends later, when any of the three may be gone, so the callback holds Refs and
  // resolves them on arrival. Until then the visual is in no list and On does not report it.
  engine::Ref<engine::GameObject> visual(effect);
  engine::Ref<BoardSlot> dest(destSlot);
  engine::Ref<BoardSlotEffectFXManager> self(this);
  engine::tween::Move(effect->transform(), destSlot->transform()->position(), timeSeconds)
      .OnComplete([visual, dest, self, destPos] {
        engine::GameObject* go = visual.get();
        BoardSlot* slot = dest.get();
        BoardSlotEffectFXManager* manager = self.get();
        if (!go || !slot) return;
        // Reparenting comes before Add, whose layout sets a position local to the new parent.
        go->transform()->SetParent(slot->transform(), true);
        if (manager) manager->Add(slot, destPos, go);
      });
}

void BoardSlotEffectFXManager::Destroy(BoardSlot* bs, Position pos, engine::GameObject* effect) {
  Remove(bs, pos, effect);
  if (effect) engine::Destroy(effect);
}

void BoardSlotEffectFXManager::RemoveAll() {
  std::vector<BoardSlot*> slots;
  GameManager* gm = GameManager::Instance;
  for (Player* side : {gm ? gm->LocalPlayer() : nullptr, gm ? gm->RemotePlayer() : nullptr})
    if (side && side->Board)
      for (BoardSlot* slot : side->Board->AllPositions()) slots.push_back(slot);
  // The players' boards are asked first; the manager's own areas serve only when those yield no
  // slot.
  if (slots.empty()) slots = Slots();
  for (BoardSlot* slot : slots) {
    for (BaseBoardEffect* effect : slot->gameObject()->GetComponentsInChildren<BaseBoardEffect>(true))
      engine::Destroy(effect->gameObject());
    _currentEffects[slot][Position::MidCenter].clear();
  }
}

engine::Vector3 BoardSlotEffectFXManager::SetPosition(Position pos, int index) {
  const float i = static_cast<float>(index);
  switch (pos) {
    case Position::TopLeft:
    case Position::MidLeft:
    // Left anchors grow towards positive x and right anchors towards negative x: index 2 gives 0.5
    // or -0.5.
    case Position::BottomLeft: return {RIGHT_OFFSET * i, 0, 0};
    case Position::TopRight:
    case Position::MidRight:
    case Position::BottomRight: return {LEFT_OFFSET * i, 0, 0};
    case Position::TopCenter:
    case Position::MidCenter:
    case Position::BottomCenter: {
      // Alternating either side of the centre, widening every second visual (index 3 lands
      // where index 1 does).
      float s = index % 2 == 1 ? RIGHT_OFFSET : LEFT_OFFSET;
      // Indexes 0 to 5 give 0, 0.25, -0.25, 0.25, -0.5 and 0.5; for index 4, m is 2 and s is
      // -0.25.
      int m = index < 2 ? index : index / 2;
      float x = s * static_cast<float>(m);
      // Index 0 multiplies -0.25 by 0, which is negative zero; this returns plain zero.
      return {x == 0 ? 0.0f : x, 0, 0};
    }
  }
  return {0, 0, 0};
}

std::vector<engine::GameObject*> BoardSlotEffectFXManager::On(BoardSlot* bs, Position pos) const {
  std::vector<engine::GameObject*> out;
  // Unlike operator[], find adds no entry for an unknown slot and works on a const map.
  auto s = _currentEffects.find(bs);
  if (s == _currentEffects.end()) return out;
  auto p = s->second.find(pos);
  if (p == s->second.end()) return out;
  for (const auto& ref : p->second)
    if (engine::GameObject* go = ref.get()) out.push_back(go);
  return out;
}
