// A minion as a character: damage through immunity, armour, ward and shield; heals that raise the
// maximum; shield, armour and ward gains and losses; the health setter's bounds; death once below
// 1 health with its record and disable sequence; replacement; the attacker's lifesteal.

#include <climits>

#include "board/fx_shoot.h"
#include "minion_support.h"

namespace {

using minion_test::MinionBoardTest;
using minion_test::MinionEvents;

constexpr int kMinionID = 600100;

class MinionCharacterTest : public MinionBoardTest {
 protected:
  // Stands in lane 0 of the local board, which is localSlots[3]; the hero slot behind lane n is
  // localSlots[n], as the blocker tests rely on.
  Minion* Grunt(int attack = 3, int health = 20) {
    return Summon(MinionCard("Grunt", attack, health), local, 0, kMinionID);
  }
};

TEST_F(MinionCharacterTest, DamageThroughImmunityArmourWardAndShield) {
  // One hit on a fresh 20-health minion. The hit is measured at two points: history is what
  // armour, ward and immunity let through, taken is what is left once the shield has absorbed its
  // part.
  struct Case {
    const char* name;
    int armor, ward, shield;
    bool immune;
    DamageSource source;
    bool pierce;
    int amount;
    int taken;    // returned and reported by the damage record
    int history;  // the damage history's entry
    int health;   // left of 20
    int shieldLeft;
  };
  // First row traced: 10 - 3 armour - 2 ward = 5 goes into the history, the shield of 4 absorbs 4
  // of it, so 1 is taken and health goes from 20 to 19. The poison and piercing rows carry no
  // shield, so they say nothing about how a shield meets those hits.
  const Case cases[] = {
      {"armour, ward, then the shield absorbs", 3, 2, 4, false, DamageSource::Direct, false, 10, 1, 5, 19, 0},
      {"shield larger than the hit", 0, 0, 8, false, DamageSource::Direct, false, 5, 0, 5, 20, 3},
      {"armour larger than the hit", 12, 0, 0, false, DamageSource::Direct, false, 10, 0, 0, 20, 0},
      {"poison goes past armour and ward", 3, 2, 0, false, DamageSource::Poison, false, 10, 10, 10, 10, 0},
      {"piercing goes past armour and ward", 3, 2, 0, false, DamageSource::Direct, true, 10, 10, 10, 10, 0},
      {"immune turns away a direct hit", 0, 0, 0, true, DamageSource::Direct, false, 10, 0, 0, 20, 0},
      {"immune turns away a minion hit", 0, 0, 0, true, DamageSource::Minion, false, 10, 0, 0, 20, 0},
      {"immune turns away backlash", 0, 0, 0, true, DamageSource::Backlash, false, 10, 0, 0, 20, 0},
      {"immune turns away shock", 0, 0, 0, true, DamageSource::Shock, false, 10, 0, 0, 20, 0},
      {"immune turns away artifact damage", 0, 0, 0, true, DamageSource::Artifact, false, 10, 0, 0, 20, 0},
      {"immune still takes poison", 0, 0, 0, true, DamageSource::Poison, false, 6, 6, 6, 14, 0},
      {"immune still takes damage over time", 0, 0, 0, true, DamageSource::DOT, false, 6, 6, 6, 14, 0},
      {"immune still takes bleed", 0, 0, 0, true, DamageSource::Bleed, false, 6, 6, 6, 14, 0},
      {"immune still takes burn", 0, 0, 0, true, DamageSource::Burn, false, 6, 6, 6, 14, 0},
      {"immune still takes splash", 0, 0, 0, true, DamageSource::Splash, false, 6, 6, 6, 14, 0},
      {"immune still takes corruption", 0, 0, 0, true, DamageSource::Corruption, false, 6, 6, 6, 14, 0},
      {"immune still takes status damage", 0, 0, 0, true, DamageSource::StatusEffect, false, 6, 6, 6, 14, 0},
      {"immune still takes hex", 0, 0, 0, true, DamageSource::Hex, false, 6, 6, 6, 14, 0},
      {"immune still takes bane damage", 0, 0, 0, true, DamageSource::Bane, false, 6, 6, 6, 14, 0},
  };
  int id = kMinionID;
  int lane = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    id += 10;
    Minion* m = Summon(MinionCard("Target", 0, 20), enemy, lane, id);
    // Cycles through lanes 0, 1 and 2, so from the fourth case on a lane is used again and must
    // have been emptied by then.
    lane = (lane + 1) % 3;
    m->SetArmor(c.armor);
    m->SetWard(c.ward);
    m->SetShield(c.shield);
    // Only the flag is set here, with no Immune status behind it; spending the status has its own
    // test below.
    if (c.immune) m->Effects->Set(MinionEffects::Immune);
    MinionEvents events;
    int taken = m->Damage(c.source, ComboType::None, c.amount, ogre->ID(), false, c.pierce);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(m->Health(), c.health);
    EXPECT_EQ(m->Shield(), c.shieldLeft);
    // Armour and ward are never used up by a hit.
    EXPECT_EQ(m->Armor(), c.armor);
    EXPECT_EQ(m->Ward(), c.ward);
    // A hit that is stopped completely still leaves an entry, with 0 in it. The assertion also
    // protects back() on the next line, which is undefined on an empty list.
    ASSERT_FALSE(m->DamageHistory()->Entries().empty());
    EXPECT_EQ(m->DamageHistory()->Entries().back().Health, c.history);
    // The dealer is noted even when the hit took nothing, so this holds for the immune and fully
    // armoured rows too.
    EXPECT_EQ(m->DamageHistory()->LastDamageDealer.SourceID, ogre->ID());
    // Exactly one record per hit, including hits that took 0. It is fatal because the next check
    // reads the last record.
    ASSERT_EQ(events.Count("damage"), 1);
    // The record carries what the shield stopped, so its amount is the damage the hit did.
    EXPECT_EQ(events.raised.back(),
              "damage " + std::to_string(c.taken) + "/" + std::to_string(c.shield - c.shieldLeft));
    // Empties the lane for a later case. The disable sequence waits two frames after a death, so
    // three are run.
    m->Die(0);
    Frames(3);
  }
}

// A hit turned away costs one stack whatever its size: 9 damage brings the count from 2 to 1, and
// health stays at 20.
TEST_F(MinionCharacterTest, ImmunitySpendsOneStackOfTheImmuneStatus) {
  Minion* m = Grunt();
  AddStacks<EffectID::Immune>(m->ID(), 2);
  Frames(2);  // the status launches
  ASSERT_EQ(BaseStatusEffect::GetStackCount(EffectID::Immune, m->ID()), 2);
  // The flag is what the damage call is shown to obey, so the test sets it itself rather than
  // count on the status having done so.
  m->Effects->Set(MinionEffects::Immune);
  EXPECT_EQ(m->Damage(DamageSource::Direct, ComboType::None, 9, ogre->ID(), false, false), 0);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Immune, m->ID()), 1);
  EXPECT_EQ(m->Health(), 20);
}

// A heal adds the healed amount to the maximum as well as to health, even when the minion is below
// its maximum: from 10 of 20, a heal of 5 gives 15 of 25.
TEST_F(MinionCharacterTest, HealsRaiseTheMaximumAndWoundsHalveSomeKinds) {
  struct Case {
    const char* name;
    bool wounded;
    int overgrowth;
    HealType type;
    int startHealth;
    int amount;
    // The heal's own amount after wounds, as returned and recorded; it leaves out the health that
    // overgrowth adds.
    int healed;
    int health;
    int maxHealth;
  };
  // In the overgrowth row 3 stacks x 0.5 = 1.5 rounds to 2, so health goes 10 + 2 + 5 = 17, while
  // the return value stays 5 and the maximum rises only by the 5, to 25. The wounded rows show
  // both roundings: 7 halves to 3.5 and heals 4, 5 halves to 2.5 and heals 2.
  const Case cases[] = {
      {"a plain heal", false, 0, HealType::Direct, 10, 5, 5, 15, 25},
      {"at full health the whole amount lands", false, 0, HealType::Direct, 20, 6, 6, 26, 26},
      {"wounded direct heal: round(3.5) = 4", true, 0, HealType::Direct, 10, 7, 4, 14, 24},
      {"wounded regen heal is halved", true, 0, HealType::Regen, 10, 7, 4, 14, 24},
      {"wounded artifact heal is halved", true, 0, HealType::Artifact, 10, 5, 2, 12, 22},
      {"wounded camp heal is not halved", true, 0, HealType::Camp, 10, 7, 7, 17, 27},
      {"wounded refresh heal is not halved", true, 0, HealType::Refresh, 10, 7, 7, 17, 27},
      {"three overgrowth stacks add round(1.5) = 2 first", false, 3, HealType::Direct, 10, 5, 5, 17, 25},
  };
  int id = kMinionID;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    id += 10;
    Minion* m = Summon(MinionCard("Patient", 0, 20), local, 1, id);
    // Lowers health only; the maximum stays 20, which is the base for the expected maximums.
    m->SetHealth(c.startHealth);
    if (c.wounded) m->Effects->Set(MinionEffects::Wounded);
    m->Effects->OvergrowthStacks = c.overgrowth;
    MinionEvents events;
    EXPECT_EQ(m->Heal(c.type, c.amount, knight->ID(), false), c.healed);
    EXPECT_EQ(m->Health(), c.health);
    EXPECT_EQ(m->MaxHealth(), c.maxHealth);
    EXPECT_EQ(events.raised.back(), "healed " + std::to_string(c.healed));
    m->Die(0);
    Frames(3);
  }
}

// Shield, armour and ward go through one table because their gains differ in what alters them and
// in whether a record is raised: the Ward and Sunder flags are tried on shields, the wounded cap
// on armour and ward.
TEST_F(MinionCharacterTest, ShieldArmourAndWardGains) {
  enum What { kShield, kArmor, kWard };
  struct Case {
    const char* name;
    What what;
    bool wardFlag, sunder, wounded;
    ShieldType type;
    int amount;
    int added;
    // True for armour and ward gains, false for shield gains, which raise no "shielded" record.
    bool shieldedRecord;
  };
  // The flags multiply: 10 x 1.5 = 15 with Ward, then x 0.5 = 7.5 with Sunder, rounded to 8.
  // Sunder alone turns 5 into 2.5, rounded to 2. The Refresh type skips both the multipliers and
  // the wounded cap.
  const Case cases[] = {
      {"plain shield, no record", kShield, false, false, false, ShieldType::Direct_Shield, 10, 10, false},
      {"ward flag adds half", kShield, true, false, false, ShieldType::Direct_Shield, 10, 15, false},
      {"ward then sunder: round(7.5) = 8", kShield, true, true, false, ShieldType::Direct_Shield, 10, 8, false},
      {"sunder alone halves", kShield, false, true, false, ShieldType::Direct_Shield, 5, 2, false},
      {"a refresh shield is never changed", kShield, true, true, false, ShieldType::Refresh, 10, 10, false},
      {"wounded armour is capped at 100", kArmor, false, false, true, ShieldType::Direct_Armor, 150, 100, true},
      {"wounded refresh armour is not capped", kArmor, false, false, true, ShieldType::Refresh, 150, 150, true},
      {"plain armour", kArmor, false, false, false, ShieldType::Direct_Armor, 150, 150, true},
      {"wounded ward is capped at 100", kWard, false, false, true, ShieldType::Direct_Ward, 120, 100, true},
  };
  int id = kMinionID;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    id += 10;
    Minion* m = Summon(MinionCard("Guard", 0, 20), local, 2, id);
    if (c.wardFlag) m->Effects->Set(MinionEffects::Ward);
    if (c.sunder) m->Effects->Set(MinionEffects::Sunder);
    if (c.wounded) m->Effects->Set(MinionEffects::Wounded);
    MinionEvents events;
    int added = c.what == kShield  ? m->AddShield(c.type, c.amount, 0)
                : c.what == kArmor ? m->AddArmor(c.type, c.amount, 0)
                                   : m->AddWard(c.type, c.amount, 0);
    EXPECT_EQ(added, c.added);
    int now = c.what == kShield ? m->Shield() : c.what == kArmor ? m->Armor() : m->Ward();
    // The guard starts with none of the three, so the current value must equal what was added. For
    // the same reason the capped rows do not tell a cap on the gain from a cap on the total.
    EXPECT_EQ(now, c.added);
    EXPECT_EQ(events.Count("shielded"), c.shieldedRecord ? 1 : 0);
    m->Die(0);
    Frames(3);
  }
}

TEST_F(MinionCharacterTest, RemovalsRaiseABreakRecordReductionsDoNot) {
  Minion* m = Grunt();
  m->SetShield(6);
  m->SetArmor(5);
  m->SetWard(4);
  MinionEvents events;
  std::vector<std::pair<int, int>> changes;  // shield-changed records: previous, current
  EventHandler<EventShieldChanged> onChange(
      [&](void*, EventShieldChanged& e) { changes.emplace_back(e.Previous, e.Current); });
  // Subscribed after the three setters, so their writes are not among the changes counted at the
  // end.
  EventShieldChanged::Subcribe(onChange);
  EXPECT_EQ(m->RemoveShield(2, 0), 2);
  EXPECT_EQ(m->RemoveArmor(3, 0), 3);
  EXPECT_EQ(m->RemoveWard(1, 0), 1);
  EXPECT_EQ(m->Shield(), 4);
  EXPECT_EQ(m->Armor(), 2);
  EXPECT_EQ(m->Ward(), 3);
  // The records print the shield type as a number, hence the cast.
  const std::string brk = " type " + std::to_string(static_cast<int>(ShieldType::Break));
  EXPECT_EQ(events.raised, (std::vector<std::string>{"shielded 2" + brk, "shielded 3" + brk, "shielded 1" + brk}));
  // Cleared so that the emptiness check below covers the two reductions alone.
  events.raised.clear();
  // Returns the full 5 although only 2 armour stood: the amount is not cut to what is there, and
  // the stored value goes below zero.
  EXPECT_EQ(m->ReduceArmor(5, 0), 5);
  EXPECT_EQ(m->ReduceWard(1, 0), 1);
  EXPECT_TRUE(events.raised.empty());
  // Armour reads as 0 below zero; ward is read as stored.
  EXPECT_EQ(m->Armor(), 0);
  EXPECT_EQ(m->Ward(), 2);
  m->DestroyShield();
  m->DestroyArmor();
  m->DestroyWard();
  EXPECT_EQ(m->Shield() + m->Armor() + m->Ward(), 0);
  // Every write reported its change.
  EXPECT_EQ(changes.size(), 8u);
  // The first change is RemoveShield taking 2 from 6. The eight are three removals, two reductions
  // and three destructions.
  EXPECT_EQ(changes.front(), std::make_pair(6, 4));
  // The handler holds a reference to the local list, so it must be taken off before the list goes
  // out of scope, or a later shield change would write into dead memory.
  EventShieldChanged::Unsubcribe(onChange);
}

// The setter clamps at both ends, 50 to the maximum of 12 and -5 to 0, and a result below 1 starts
// the death by itself, with no damage call.
TEST_F(MinionCharacterTest, HealthIsKeptInsideItsBoundsAndBelowOneTheMinionDiesOnce) {
  Minion* m = Grunt(3, 12);
  m->SetHealth(50);
  EXPECT_EQ(m->Health(), 12);
  MinionEvents events;
  // Leaves 8 health and, more to the point, names a dealer: SetHealth takes no attacker, so the
  // death record can only get its killer from the damage history.
  m->Damage(DamageSource::Direct, ComboType::None, 4, ogre->ID(), false, false);
  m->SetHealth(-5);
  EXPECT_EQ(m->Health(), 0);
  EXPECT_TRUE(m->IsDead());
  EXPECT_EQ(events.Count("died"), 1);
  // The record names the last damage dealer.
  EXPECT_EQ(events.summonDiedKillers, std::vector<int>{ogre->ID()});
  // A dead minion takes nothing and raises nothing.
  events.raised.clear();
  EXPECT_EQ(m->Damage(DamageSource::Direct, ComboType::None, 5, ogre->ID(), false, false), 0);
  // Die on a minion that is already dead must not raise a second death record.
  m->Die(0);
  EXPECT_TRUE(events.raised.empty());
}

TEST_F(MinionCharacterTest, DeathClearsTheSheetAndTheSlotAfterTwoFrames) {
  auto card = MinionCard("Wall", 1, 10);
  card->Block = true;
  Minion* m = Summon(card, local, 0, kMinionID);
  // The shield, the flat health and the promotion are given so that the zero checks after the
  // death have something to prove.
  m->SetShield(5);
  m->Effects->SetHealthFlat(4);
  m->Promote(2, 2);
  ASSERT_TRUE(localSlots[0]->Blocked);  // the blocker guards the hero slot behind it
  MinionEvents events;
  // Fatal whatever the bonuses count for: 10 + 5 + 4 + 2 + 2 is 23, still under 30.
  m->Damage(DamageSource::Direct, ComboType::None, 30, ogre->ID(), false, false);
  EXPECT_TRUE(m->IsDead());
  EXPECT_EQ(m->Shield(), 0);
  EXPECT_EQ(m->Effects->HealthFlat(), 0);
  EXPECT_EQ(m->PromotedAttack(), 0);
  EXPECT_FALSE(localSlots[0]->Blocked);
  EXPECT_EQ(events.Count("died"), 1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{Minion::DEATH_AUDIO});
  // Still standing in its slot until the disable sequence has waited two frames.
  EXPECT_EQ(localSlots[3]->Item(), m->gameObject());
  // One frame more than the sequence waits. After it the object is inactive and an EmptySlot
  // stands in its place.
  Frames(3);
  EXPECT_FALSE(m->gameObject()->activeSelf());
  EXPECT_NE(localSlots[3]->Item(), m->gameObject());
  EXPECT_NE(dynamic_cast<EmptySlot*>(localSlots[3]->Character()), nullptr);
}

// Guards against the first death's pending disable sequence switching off the minion that now uses
// the same object.
TEST_F(MinionCharacterTest, ASummonReusingTheObjectRightAfterADeathStays) {
  Minion* m = Grunt(3, 10);
  m->Damage(DamageSource::Direct, ComboType::None, 30, ogre->ID(), false, false);
  ASSERT_TRUE(m->IsDead());
  // The next summon into the slot reuses the object before the disable sequence has run.
  auto next = CardLogic::Create(MinionCard("Grunt", 3, 10), local, knight, kMinionID + 7);
  // Replace comes before Load, and no frame runs between the death and the two calls, so the
  // sequence is still waiting when the new card arrives.
  m->Replace();
  m->Load(next.get());
  // Goes past the two-frame wait, so a sequence that was not called off would have emptied the
  // slot by now.
  Frames(4);
  EXPECT_TRUE(m->gameObject()->activeSelf());
  EXPECT_EQ(localSlots[3]->Character(), m);
  EXPECT_EQ(m->Health(), 10);
}

TEST_F(MinionCharacterTest, ReplacementKeepsTheObjectAndTheNextLoadRevivesIt) {
  auto card = MinionCard("Wall", 1, 10);
  card->Block = true;
  // Without a trap on the card, the check below that no trap text appeared would prove nothing.
  card->Trap = true;
  Minion* m = Summon(card, local, 1, kMinionID);
  // 6 is neither 0 nor the full 10, so the later checks can tell health left alone from health
  // cleared or refilled.
  m->SetHealth(6);
  MinionEvents events;
  // The summon projectiles it shot go with it; another minion's stay.
  auto shot = [](engine::GameObject* by) {
    auto* fx = engine::GameObject::Create("SummonShot")->AddComponent<FXShoot>();
    fx->caster = by;
    // A Ref tests false once its object is destroyed, so the shots can be checked afterwards
    // without touching a dangling pointer.
    return engine::Ref<engine::GameObject>(fx->gameObject());
  };
  auto mine = shot(m->gameObject());
  auto theirs = shot(ogre->gameObject());
  m->Replace();
  Frames(1);
  EXPECT_FALSE(mine);
  EXPECT_TRUE(theirs);
  EXPECT_TRUE(m->IsDead());
  EXPECT_EQ(m->Health(), 6);  // health is left as it was
  EXPECT_FALSE(localSlots[1]->Blocked);
  EXPECT_EQ(Texts(), std::vector<std::string>{});  // no trap fired
  // The record names the owner side.
  EXPECT_EQ(events.summonDiedKillers, std::vector<int>{3});
  // Long enough for the disable sequence that follows an ordinary death; a replaced minion's
  // object has to stay active.
  Frames(3);
  EXPECT_TRUE(m->gameObject()->activeSelf());
  // Loading the same card again gives full health, 10, and not the 6 it was replaced with.
  m->Load(m->BattleCard());
  EXPECT_FALSE(m->IsDead());
  EXPECT_EQ(m->Health(), 10);
  // The object serves the next summon into the slot with that summon's card.
  m->Replace();
  // Kept in a local because Load gets a bare pointer and BattleCard() later returns that same
  // pointer; the card has to outlive its use by the minion.
  auto next = CardLogic::Create(MinionCard("Ogre Guard", 6, 16), local, knight, kMinionID + 7);
  m->Load(next.get());
  EXPECT_EQ(m->Health(), 16);
  EXPECT_EQ(m->AttackDamage(), 6);
  EXPECT_EQ(m->BattleCard(), next.get());
  EXPECT_EQ(m->Name(), "Ogre Guard");
  EXPECT_FALSE(localSlots[1]->Blocked);  // the new card does not block
}

TEST_F(MinionCharacterTest, AttackerLifesteal) {
  struct Case {
    const char* name;
    float lifesteal;
    bool blackblood;
    int damage;
    const char* raised;  // the lifesteal record, or empty for none
    int knightArmor;
  };
  const Case cases[] = {
      {"half of 9: round(4.5) = 4 healed", 0.5f, false, 9, "lifesteal 4", 0},
      {"nothing to steal below 1", 0.05f, false, 9, "", 0},
      {"blackblood vial turns it into armour", 0.5f, true, 9, "", 4},
  };
  int id = kMinionID;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    id += 10;
    Minion* m = Summon(MinionCard("Prey", 0, 30), enemy, 0, id);
    knight->Effects()->SetLifestealPercent(c.lifesteal);
    // The same knight attacks in each case, so the vial is set or unset explicitly and his armour
    // zeroed below; otherwise one row would leak into the next.
    if (c.blackblood) knight->Effects()->Set(HeroEffects::BlackbloodVial);
    else knight->Effects()->Unset(HeroEffects::BlackbloodVial);
    knight->SetArmor(0);
    MinionEvents events;
    m->Damage(DamageSource::Direct, ComboType::None, c.damage, knight->ID(), false, false);
    EXPECT_EQ(events.Count("lifesteal"), std::string(c.raised).empty() ? 0 : 1);
    if (!std::string(c.raised).empty()) {
      EXPECT_EQ(events.raised[events.raised.size() - 2], c.raised);  // just before the damage record
    }
    EXPECT_EQ(knight->Armor(), c.knightArmor);
    m->Die(0);
    Frames(3);
  }
}

// No character has the attacker ID used here. Lifesteal and the damage record both fail to find
// it, each logging once, yet 5 is returned and health drops from 20 to 15.
TEST_F(MinionCharacterTest, AnUnknownAttackerIsWarnedAboutAndTheHitStillLands) {
  Minion* m = Grunt();
  MinionEvents events;
  // The damage record resolves its source too and cannot be made; that is logged, and the hit
  // has landed and is answered.
  EXPECT_EQ(m->Damage(DamageSource::Direct, ComboType::None, 5, 987654, false, false), 5);
  EXPECT_EQ(m->Health(), 15);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Can't find the attacker for Lifesteal"), 1);
  EXPECT_EQ(Logged(engine::LogType::Error, "EventDamage not raised"), 1);
  EXPECT_EQ(events.Count("damage"), 0);
}

TEST_F(MinionCharacterTest, ReviveAndMaxHealthChanges) {
  Minion* m = Grunt(4, 10);
  // A whole number picks the flat change, which raises maximum and health alike; the float below
  // picks the percent change.
  m->ChangeMaxHealth(5);
  EXPECT_EQ(m->MaxHealth(), 15);
  EXPECT_EQ(m->Health(), 15);
  // A percent change replaces the percent and adds round(card max x percent) of health.
  m->ChangeMaxHealth(0.25f);
  EXPECT_EQ(m->MaxHealth(), 15 + 4);  // 15 + round(3.75)
  EXPECT_EQ(m->Health(), 15 + 2);     // 15 + round(2.5)
  m->ChangeAttackDamage(0.5f);
  EXPECT_EQ(m->AttackDamage(), 6);
  // Starts from 3 so that the result shows Revive sets health rather than adding to it, which
  // would give 13.
  m->SetHealth(3);
  m->Revive(0.5f, 0, false, false, 0, false);
  EXPECT_EQ(m->Health(), 10);  // round(19 x 0.5) = round(9.5)
  EXPECT_EQ(m->LifespanCurrent(), Minion::LIFESPAN_MAX);
}

// The vengeance's share comes from its artifact script, which is not built yet: the hero's flag
// alone frenzies no minion, however low its health.
TEST_F(MinionCharacterTest, TheHeroBehindsVengeanceFlagAloneFrenziesNothing) {
  Minion* guarded = Summon(MinionCard("Squire", 3, 20), local, 1, kMinionID + 50);
  knight->Effects()->Set(HeroEffects::JorasVengance);
  // 1 is the lowest health at which the minion is still alive.
  guarded->SetHealth(1);
  EXPECT_FALSE(guarded->Effects->Has(MinionEffects::Frenzy));
}

TEST_F(MinionCharacterTest, MovingToAnotherSlotOfItsBoard) {
  Minion* m = Grunt();
  m->Move(5);
  EXPECT_EQ(m->MyBoardSlot(), localSlots[5]);
  EXPECT_EQ(localSlots[5]->Character(), m);
  EXPECT_NE(dynamic_cast<EmptySlot*>(localSlots[3]->Character()), nullptr);
  // It glides to the new slot's origin.
  m->transform()->SetLocalPosition(engine::Vector3{1, 0, 0});
  m->Move(4);
  SecondsPass(0.5f);
  EXPECT_NEAR(m->transform()->localPosition().x, 0.0f, 1e-4f);
}

// Reached through the ICharacter interface, the minion answers the shared formulas and the ID
// lookup as a character. The same armour gain of 4 is granted while it lives and comes to 0 after
// Die.
TEST_F(MinionCharacterTest, TheBattleAsksTheMinionWhatItIs) {
  Minion* m = Grunt(3, 12);
  ICharacter* asCharacter = m;
  // The formulas read its card's health and, once it is dead, grant it no armour.
  EXPECT_EQ(Calculate::MaxHealth(asCharacter), 12);
  EXPECT_EQ(Calculate::Armor(ShieldType::Direct_Armor, ComboType::None, nullptr, asCharacter, 4), 4);
  EXPECT_EQ(IDHolder::GetICharacter(kMinionID), asCharacter);
  EXPECT_EQ(m->Effects->Owner, m);
  m->Die(0);
  EXPECT_EQ(Calculate::Armor(ShieldType::Direct_Armor, ComboType::None, nullptr, asCharacter, 4), 0);
}

}  // namespace
