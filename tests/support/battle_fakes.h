#pragma once
// What the battle tests share: real sides under a battle manager that has not started, a
// character that answers nothing, a board area built as the scene builds it, and the reset of the
// hero sheet's links.

#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/player_area.h"
#include "engine/core/object.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/characters/character.h"

namespace test_support {

// Three real sides and a battle manager on an inactive object, made the battle's manager: it
// answers the battle-wide questions (its LocalPlayer is `local`, id 3; its RemotePlayer `enemy`,
// id 2, the side at the top of the board; its flags, all off), while its own start-up (its
// links, its command processor, a game mode) does not run. `remote` (id 1) is the remote side of
// a networked battle, whose health writes do nothing. The sides have no board, line-up or hands.
// The content's asset types are registered first, as the game registers them when it boots: a
// monster's max health reads its difficulty's act bonus table.
struct BattleSides {
  engine::GameObject* battle = nullptr;
  GameManager* manager = nullptr;
  Player* local = nullptr;
  Player* enemy = nullptr;
  Player* remote = nullptr;

  void MakeSides() {
    RegisterFoundationAssetTypes();
    battle = engine::GameObject::Create("Battle");
    battle->SetActive(false);
    manager = battle->AddComponent<GameManager>();
    GameManager::Instance = manager;
    local = MakeSide("Local Side", 3);
    enemy = MakeSide("Enemy Side", 2);
    remote = MakeSide("Remote Side", 1);
    remote->IsRemote = true;
    manager->_localPlayer = local;
    manager->_remotePlayer = enemy;
  }
  // The battle manager stops being the battle's; the objects go with the application.
  void ClearSides() {
    if (GameManager::Instance == manager) GameManager::Instance = nullptr;
    battle = nullptr;
    manager = nullptr;
    local = enemy = remote = nullptr;
  }

 private:
  static Player* MakeSide(const std::string& name, int id) {
    Player* side = engine::GameObject::Create(name)->AddComponent<Player>();
    side->SetID(id);
    return side;
  }
};

// A character with no body, no side and nothing on it; every operation does nothing. Stand-ins
// override the few answers they need.
class NullCharacter : public ICharacter {
 public:
  Player* Owner() const override { return nullptr; }
  void SetOwner(Player*) override {}
  engine::GameObject* gameObject() const override { return nullptr; }
  int Health() const override { return 0; }
  int MaxHealth() const override { return 0; }
  float HealthPercent() const override { return 0; }
  int Shield() const override { return 0; }
  int Armor() const override { return 0; }
  int Ward() const override { return 0; }
  float ResistArcana() const override { return 0; }
  float ResistElemental() const override { return 0; }
  float ResistLight() const override { return 0; }
  float ResistNature() const override { return 0; }
  float ResistVoid() const override { return 0; }
  void Die(int) override {}
  int Damage(DamageSource, ComboType, int, int, bool, bool) override { return 0; }
  int Heal(HealType, int, int, bool) override { return 0; }
  int AddShield(ShieldType, int, int) override { return 0; }
  int AddArmor(ShieldType, int, int) override { return 0; }
  int AddWard(ShieldType, int, int) override { return 0; }
  void Revive(float, int, bool, bool, int, bool) override {}
  HeroCombos* Combo() const override { return nullptr; }
  void DestroyShield() override {}
  void DestroyArmor() override {}
  void DestroyWard() override {}
  std::string Name() const override { return "stub"; }
  ::DamageHistory* DamageHistory() const override { return nullptr; }
  int ReduceWard(int, int) override { return 0; }
  int ReduceArmor(int, int) override { return 0; }
};

// A board area as the scene builds it: inactive while its six slots are hung under it (three
// hero positions, then three summon positions), then woken all at once.
inline PlayerArea* MakeBoardArea(const std::string& name, AreaPosition position, std::vector<BoardSlot*>& slots,
                                 Player* side = nullptr) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  auto* area = go->AddComponent<PlayerArea>();
  area->owner = position;
  area->PlayerOwner = side;
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* slotGo = engine::GameObject::Create(name + "Slot" + std::to_string(i), go->transform());
    slots.push_back(slotGo->AddComponent<BoardSlot>());
  }
  for (int i = 0; i < 3; ++i) {
    area->_heroPositions.push_back(slots[i]);
    area->_summonPositions.push_back(slots[i + 3]);
  }
  go->SetActive(true);
  return area;
}

}  // namespace test_support
