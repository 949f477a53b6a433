// The character of an empty board slot: its plain answers, every operation an area effect may
// send it (none may throw, change anything or log), and its registration by id.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle_hero_support.h"
#include "board/empty_slot_character.h"

namespace {

class EmptySlotTest : public battlehero_test::BattleAppTest {
 protected:
  EmptySlot* MakeSlot(const std::string& name = "EmptySlot") {
    engine::GameObject* go = engine::GameObject::Create(name);
    return go->AddComponent<EmptySlot>();
  }
};

// Everything an empty slot reports, for comparing before and after an operation.
struct Reading {
  Player* owner;
  int health, maxHealth, shield, armor, ward;
  float arcana, elemental, light, nature, voidResist;
  int id;
  bool operator==(const Reading&) const = default;
};

Reading Read(const EmptySlot& s) {
  return {s.Owner(),        s.Health(),          s.MaxHealth(),   s.Shield(),       s.Armor(),      s.Ward(),
          s.ResistArcana(), s.ResistElemental(), s.ResistLight(), s.ResistNature(), s.ResistVoid(), s.ID()};
}

TEST_F(EmptySlotTest, PlainAnswers) {
  EmptySlot* slot = MakeSlot();
  EXPECT_EQ(slot->Name(), "Board Slot");
  EXPECT_EQ(slot->gameObject(), static_cast<engine::Component*>(slot)->gameObject());
  EXPECT_NE(slot->gameObject(), nullptr);
  EXPECT_EQ(slot->Combo(), nullptr);
  EXPECT_EQ(slot->DamageHistory(), nullptr);
  EXPECT_EQ(Read(*slot), (Reading{nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  // Untouched, the health percent is NaN, so no threshold test picks the slot.
  float pct = slot->HealthPercent();
  EXPECT_TRUE(std::isnan(pct));
  EXPECT_FALSE(pct < 0.5f);
  EXPECT_FALSE(pct > 0.5f);
  EXPECT_FALSE(pct <= 1.0f);

  slot->SetOwner(enemy);
  slot->SetHealth(3);
  slot->SetMaxHealth(4);
  slot->SetShield(5);
  slot->SetArmor(6);
  slot->SetWard(7);
  slot->SetResistArcana(0.1f);
  slot->SetResistElemental(0.2f);
  slot->SetResistLight(0.3f);
  slot->SetResistNature(0.4f);
  slot->SetResistVoid(0.5f);
  EXPECT_EQ(Read(*slot), (Reading{enemy, 3, 4, 5, 6, 7, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0}));
  EXPECT_FLOAT_EQ(slot->HealthPercent(), 0.75f);
}

// Area effects reach empty slots along with everyone else: every operation answers 0 or
// nothing, leaves every stored value as it was, and neither throws nor logs.
TEST_F(EmptySlotTest, EveryOperationIsHarmless) {
  struct Case {
    const char* name;
    std::function<int(EmptySlot&)> run;  // the answer, 0 for operations without one
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"Die", [](EmptySlot& s) { s.Die(42); return 0; }},
      {"Damage direct", [](EmptySlot& s) { return s.Damage(DamageSource::Direct, ComboType::None, 10, 42, false, false); }},
      {"Damage huge crit piercing", [](EmptySlot& s) { return s.Damage(DamageSource::Splash, ComboType::Void, 1 << 30, 42, true, true); }},
      {"Damage negative", [](EmptySlot& s) { return s.Damage(DamageSource::DOT, ComboType::Elemental, -5, 0, false, false); }},
      {"Damage from a bane", [](EmptySlot& s) { return s.Damage(DamageSource::Bane, ComboType::Light, 3, 0, false, true); }},
      {"Heal", [](EmptySlot& s) { return s.Heal(HealType::Direct, 9, 42, true); }},
      {"Heal regen", [](EmptySlot& s) { return s.Heal(HealType::Regen, 1, 42, false); }},
      {"AddShield", [](EmptySlot& s) { return s.AddShield(ShieldType::Direct_Shield, 4, 42); }},
      {"AddArmor", [](EmptySlot& s) { return s.AddArmor(ShieldType::Direct_Armor, 4, 42); }},
      {"AddWard", [](EmptySlot& s) { return s.AddWard(ShieldType::Direct_Ward, 4, 42); }},
      {"Revive", [](EmptySlot& s) { s.Revive(1.0f, 42, true, true, 50, true); return 0; }},
      {"DestroyShield", [](EmptySlot& s) { s.DestroyShield(); return 0; }},
      {"DestroyArmor", [](EmptySlot& s) { s.DestroyArmor(); return 0; }},
      {"DestroyWard", [](EmptySlot& s) { s.DestroyWard(); return 0; }},
      {"DamageHistory", [](EmptySlot& s) { return s.DamageHistory() ? 1 : 0; }},
      {"ReduceWard", [](EmptySlot& s) { return s.ReduceWard(3, 42); }},
      {"ReduceArmor", [](EmptySlot& s) { return s.ReduceArmor(3, 42); }},
  };
  // clang-format on

  EmptySlot* slot = MakeSlot();
  slot->SetOwner(local);
  slot->SetHealth(7);
  slot->SetMaxHealth(10);
  slot->SetShield(3);
  slot->SetArmor(2);
  slot->SetWard(1);
  slot->SetResistNature(0.25f);
  slot->SetID(400001);
  const Reading before = Read(*slot);
  const size_t logsBefore = logs.size();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int answer = -1;
    EXPECT_NO_THROW(answer = c.run(*slot));
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(Read(*slot), before);
  }
  EXPECT_EQ(logs.size(), logsBefore);
}

TEST_F(EmptySlotTest, IdRegistersWithTheHolder) {
  EmptySlot* slot = MakeSlot();
  slot->SetID(600000);
  EXPECT_EQ(slot->ID(), 600000);
  EXPECT_EQ(IDHolder::GetICharacter(600000), slot);
  EXPECT_EQ(slot->GetComponent<IDHolder>()->UniqueID(), 600000);

  // A later id is refused by the holder, which keeps the first; the slot stores it regardless.
  slot->SetID(600001);
  EXPECT_EQ(slot->ID(), 600001);
  EXPECT_EQ(IDHolder::GetICharacter(600000), slot);
  EXPECT_FALSE(IDHolder::Contains(600001));
  EXPECT_EQ(Logged(engine::LogType::Error, "Tried to change ID:600000"), 1);
}

// A slot made before its side's ids are drawn writes 0 first; the battle-wide character already
// holds 0, so that write is dropped and the side's real id registers when it comes.
TEST_F(EmptySlotTest, EarlyZeroIdGivesWayToTheRealOne) {
  engine::GameObject* battle = engine::GameObject::Create("Battle");
  battle->AddComponent<IDHolder>()->SetUniqueID(0);

  EmptySlot* slot = MakeSlot();
  slot->SetID(0);
  EXPECT_EQ(slot->ID(), 0);
  slot->SetID(400002);
  EXPECT_EQ(slot->ID(), 400002);
  EXPECT_EQ(IDHolder::GetICharacter(400002), slot);
  EXPECT_EQ(IDHolder::GetObjectWithID(0), battle);
  EXPECT_EQ(Logged(engine::LogType::Error, "ID:"), 0);
}

}  // namespace
