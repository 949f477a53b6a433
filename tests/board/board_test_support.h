#pragma once
// A whole board for the targeting tests: the local area (bottom) and the remote area (top), six
// slots each with a marker (and its icon) and an affected-area overlay, and the board manager
// over both, started by one frame. Slots are named "L0".."L5" and "R0".."R5" by side and id.
//
// Occupants: heroes (HeroVisual with its sheet), stand-in minions (an object carrying an id
// holder and nothing else), or the slot's own placeholder. The local area belongs to `local`, the
// remote area to `enemy`, here real sides (the board reads their IsRemote and IsAI flags); the
// enemy side is played by the AI.

#include <string>
#include <vector>

#include "battle/battle_hero_support.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/empty_slot_character.h"
#include "board/player_area.h"
#include "engine/ui/graphic.h"
#include "foundation/characters/id_holder.h"

namespace boardtest {

class BoardTest : public battlehero_test::BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    enemy->IsAI = true;
    localArea = MakeArea("L", AreaPosition::Bottom, localSlots, local);
    remoteArea = MakeArea("R", AreaPosition::Top, remoteSlots, enemy);
    localArea->EnemyBoard = remoteArea;
    remoteArea->EnemyBoard = localArea;
    engine::GameObject* go = engine::GameObject::Create("Board");
    board = go->AddComponent<BoardManager>();
    board->LocalPlayer = localArea;
    board->RemotePlayer = remoteArea;
    app->Step(1.0f / 60);
    // Every placeholder gets a registered id, as the sides do when a battle is set up.
    localArea->SetSlotEmptyID(3);
    remoteArea->SetSlotEmptyID(2);
  }

  PlayerArea* MakeArea(const std::string& name, AreaPosition position, std::vector<BoardSlot*>& slots, Player* side) {
    engine::GameObject* go = engine::GameObject::Create(name + "Area");
    go->SetActive(false);
    auto* area = go->AddComponent<PlayerArea>();
    area->owner = position;
    area->PlayerOwner = side;
    for (int i = 0; i < 6; ++i) {
      engine::GameObject* slotGo = engine::GameObject::Create(name + std::to_string(i), go->transform());
      auto* slot = slotGo->AddComponent<BoardSlot>();
      engine::GameObject* markerGo = engine::GameObject::Create("Marker", slotGo->transform());
      auto* marker = markerGo->AddComponent<BoardTargetLocation>();
      marker->_boardSlot = slot;
      engine::GameObject* iconGo = engine::GameObject::Create("Icon", markerGo->transform());
      marker->_slotIcon = iconGo->AddComponent<engine::Image>();
      iconGo->SetActive(false);
      slot->TargetLocation = marker;
      engine::GameObject* overlay = engine::GameObject::Create(BoardSlot::AFFECTED_OVERLAY_NAME, slotGo->transform());
      engine::GameObject* canvas = engine::GameObject::Create("Canvas", overlay->transform());
      engine::GameObject::Create("AffectedTargetsImage", canvas->transform())->AddComponent<engine::Image>();
      overlay->SetActive(false);
      slots.push_back(slot);
    }
    for (int i = 0; i < 3; ++i) {
      area->_heroPositions.push_back(slots[i]);
      area->_summonPositions.push_back(slots[i + 3]);
    }
    go->SetActive(true);
    return area;
  }

  // "L3" / "R0": the slot of that side and id.
  BoardSlot* Slot(const std::string& name) const {
    const auto& slots = name[0] == 'L' ? localSlots : remoteSlots;
    return slots.at(static_cast<size_t>(name[1] - '0'));
  }
  std::string Name(BoardSlot* slot) const { return (slot->Owner == localArea ? "L" : "R") + std::to_string(slot->ID); }
  // The slots' names in order, separated by blanks.
  std::string Names(const std::vector<BoardSlot*>& slots) const {
    std::string out;
    for (BoardSlot* s : slots) out += (out.empty() ? "" : " ") + Name(s);
    return out;
  }
  // The slots showing their marker / their affected-area overlay, in board order.
  std::string Marked() const {
    return Showing([](BoardSlot* s) { return s->TargetLocation->gameObject()->activeSelf(); });
  }
  std::string Overlaid() const {
    return Showing([](BoardSlot* s) { return s->HighlightOn() && s->TargetAffectedLocations->activeSelf(); });
  }
  template <class F>
  std::string Showing(F on) const {
    std::vector<BoardSlot*> lit;
    for (BoardSlot* s : board->TargetingLocations())
      if (on(s)) lit.push_back(s);
    return Names(lit);
  }

  // A hero of the side standing in the named slot.
  HeroVisual* PlaceHero(const std::string& slotName) {
    Player* side = slotName[0] == 'L' ? local : enemy;
    HeroVisual* hero = MakeHero("Hero" + slotName, Asset("Hero" + slotName, HeroType::Hero, 30), side);
    IDHolder* holder = hero->engine::Component::gameObject()->GetComponent<IDHolder>();
    if (holder->UniqueID() == -1) holder->SetUniqueID(nextHeroID++);
    Slot(slotName)->SetItem(hero->engine::Component::gameObject());
    return hero;
  }
  // A stand-in minion with a registered id in the named slot.
  engine::GameObject* PlaceMinion(const std::string& slotName, int id) {
    engine::GameObject* go = engine::GameObject::Create("Minion" + slotName);
    go->AddComponent<IDHolder>()->SetUniqueID(id);
    Slot(slotName)->SetItem(go);
    return go;
  }

  PlayerArea* localArea = nullptr;
  PlayerArea* remoteArea = nullptr;
  std::vector<BoardSlot*> localSlots, remoteSlots;
  BoardManager* board = nullptr;
  int nextHeroID = 500;
};

}  // namespace boardtest
