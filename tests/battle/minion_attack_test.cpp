// The minion's round attack (once per round, at the local side's minion-attack record), its
// spread over slots, the hero dodge, the multi-attack sequence, the one-shot card abilities at
// their moments, the trap, block, and the load-time bonuses.

#include "battle/heroes.h"
#include "minion_support.h"

namespace {

using minion_test::Fired;
using minion_test::Hit;
using minion_test::MinionBoardTest;
using minion_test::MinionEvents;

class MinionAttackTest : public MinionBoardTest {
 protected:
  void RoundAttack(Player* side) { EventTurnMinionAttack::Trigger(nullptr, EventTurnMinionAttack(side)); }
};

TEST_F(MinionAttackTest, EveryMinionOfBothSidesAttacksOnceAtTheLocalSidesRoundAttack) {
  Minion* mine = Summon(MinionCard("Archer", 4, 10), local, 0, 600100);
  Minion* theirs = Summon(MinionCard("Goblin", 2, 10), enemy, 0, 400100);
  Minion* middle = Summon(MinionCard("Brute", 5, 10), local, 1, 600200);
  RoundAttack(enemy);  // not the local side's record: nobody moves
  EXPECT_TRUE(Hits().empty());
  RoundAttack(local);
  // Minion against minion in lane 0 (no effects shown), minion against the enemy hero in lane 1.
  EXPECT_EQ(Hits(), (std::vector<Hit>{{theirs->ID(), mine->ID(), 4, false},
                                      {mine->ID(), theirs->ID(), 2, false},
                                      {ogre->ID(), middle->ID(), 5, true}}));
  Frames(5);
  EXPECT_EQ(Hits().size(), 3u);  // nothing more follows on later frames

  // A minion that died this frame is still on the board until its disable sequence has run; it
  // does not attack.
  ClearHits();
  middle->Die(0);
  RoundAttack(local);
  EXPECT_EQ(Hits().size(), 2u);
}

TEST_F(MinionAttackTest, WhatKeepsAMinionFromAttacking) {
  struct Case {
    const char* name;
    int attack;
    bool stunned, silenced, cannotAttack, inBattle;
    const char* text;  // floating text at the minion, or empty
  };
  const Case cases[] = {
      {"no attack damage, no text", 0, false, false, false, true, ""},
      {"stunned shows it even with 0 attack", 0, true, false, false, true, "Stunned"},
      {"stunned wins over silenced", 3, true, true, false, true, "Stunned"},
      {"silenced", 3, false, true, false, true, "Silenced"},
      {"a card that cannot attack", 3, false, false, true, true, ""},
      {"no battle running", 3, false, false, false, false, ""},
  };
  int id = 600100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    id += 10;
    auto card = MinionCard("Idle", c.attack, 10);
    card->CanNotAttack = c.cannotAttack;
    Minion* m = Summon(card, local, 2, id);
    if (c.stunned) m->Effects->Set(MinionEffects::Stunned);
    if (c.silenced) m->Effects->Set(MinionEffects::Silenced);
    manager->InBattle = c.inBattle;
    ClearHits();
    ClearTexts();
    m->Attack(false);
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(Texts(), std::string(c.text).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text});
    manager->InBattle = true;
    m->Die(0);
    Frames(3);
  }
}

// The object lunges out in its first 0.1 s, recoils past its start and settles back.
TEST_F(MinionAttackTest, TheLungeGoesTowardsTheEnemyFartherAtAHero) {
  Minion* atHero = Summon(MinionCard("Archer", 4, 10), local, 1, 600100);
  Minion* enemyOne = Summon(MinionCard("Goblin", 2, 10), enemy, 0, 400100);
  Minion* atMinion = Summon(MinionCard("Scout", 2, 10), local, 0, 600200);
  atHero->Attack(false);
  atMinion->Attack(false);
  enemyOne->Attack(false);  // the enemy side's board is on top: downwards
  for (int i = 0; i < 5; ++i) app->Step(0.02f);
  EXPECT_NEAR(atHero->transform()->localPosition().y, 0.9f, 1e-3f);
  EXPECT_NEAR(atMinion->transform()->localPosition().y, 0.3f, 1e-3f);
  EXPECT_NEAR(enemyOne->transform()->localPosition().y, -0.3f, 1e-3f);
  SecondsPass(0.15f);
  EXPECT_LT(atHero->transform()->localPosition().y, 0.9f);
  SecondsPass(1.0f);
  EXPECT_NEAR(atHero->transform()->localPosition().y, 0.0f, 1e-4f);
}

TEST_F(MinionAttackTest, AHeroTargetMayDodgeAMinionNever) {
  Minion* m = Summon(MinionCard("Archer", 4, 10), local, 1, 600100);
  ogre->Effects()->SetDodgeChance(1.5f);  // above every roll
  MinionEvents events;
  m->Attack(false);
  EXPECT_TRUE(Hits().empty());
  EXPECT_EQ(events.Count("onhit"), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Dodged"});
  // With a minion in front of the hero, the minion is hit and never dodges.
  Minion* front = Summon(MinionCard("Shield", 0, 10), enemy, 1, 400100);
  m->Attack(false);
  EXPECT_EQ(Hits(), (std::vector<Hit>{{front->ID(), m->ID(), 4, false}}));
}

TEST_F(MinionAttackTest, HeroDefencesAgainstMinionsAndDoubleDamageOnMinions) {
  // 10 - round(2.5) = 8, then 8 - round(4.0) = 4.
  Minion* m = Summon(MinionCard("Brute", 10, 10), local, 1, 600100);
  ogre->Effects()->ArmorPercent = 0.25f;
  ogre->Effects()->Set(HeroEffects::ReducedDamageFromMinions);
  m->Attack(false);
  EXPECT_EQ(Hits(), (std::vector<Hit>{{ogre->ID(), m->ID(), 4, true}}));

  ClearHits();
  m->Die(0);
  Frames(3);
  ogre->Effects()->ArmorPercent = 0;
  ogre->Effects()->Unset(HeroEffects::ReducedDamageFromMinions);
  auto card = MinionCard("Slayer", 3, 10);
  card->DoubleMinionDamage = true;
  Minion* slayer = Summon(card, local, 1, 600200);
  Minion* victim = Summon(MinionCard("Victim", 0, 10), enemy, 1, 400100);
  slayer->Attack(false);
  EXPECT_EQ(Hits(), (std::vector<Hit>{{victim->ID(), slayer->ID(), 6, false}}));
  ClearHits();
  victim->Die(0);
  Frames(3);
  slayer->Attack(false);  // the lane is empty now: the hero takes plain damage
  EXPECT_EQ(Hits(), (std::vector<Hit>{{ogre->ID(), slayer->ID(), 3, true}}));
}

TEST_F(MinionAttackTest, SpreadOverTheRowOrTheLine) {
  Minion* left = Summon(MinionCard("Left", 0, 10), enemy, 0, 400100);
  Minion* mid = Summon(MinionCard("Mid", 0, 10), enemy, 1, 400200);
  Minion* right = Summon(MinionCard("Right", 0, 10), enemy, 2, 400300);
  struct Case {
    const char* name;
    AffectedTargets type;
    int lane;
    std::vector<int> targets;
  };
  const std::vector<Case> cases = {
      {"single", AffectedTargets::Single, 1, {mid->ID()}},
      {"area, middle slot: all three", AffectedTargets::AOE, 1, {left->ID(), mid->ID(), right->ID()}},
      {"row, middle slot: all three", AffectedTargets::InARow, 1, {left->ID(), mid->ID(), right->ID()}},
      {"row, corner slot: two", AffectedTargets::InARow, 0, {left->ID(), mid->ID()}},
      {"area, other corner: two", AffectedTargets::AOE, 2, {mid->ID(), right->ID()}},
      {"line: the minion, then the hero behind it", AffectedTargets::InALine, 1, {mid->ID(), ogre->ID()}},
  };
  int id = 600100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    id += 10;
    auto card = MinionCard("Spreader", 5, 10);
    card->MinionTargets = c.type;
    Minion* m = Summon(card, local, c.lane, id);
    ClearHits();
    m->Attack(false);
    std::vector<int> targets;
    for (const Hit& h : Hits()) {
      targets.push_back(h.target);
      EXPECT_EQ(h.amount, 5);  // the same damage for every slot
    }
    EXPECT_EQ(targets, c.targets);
    m->Die(0);
    Frames(3);
  }
}

TEST_F(MinionAttackTest, MarchingOrdersMakesEveryMinionAttackTwicePerCarrier) {
  HeroVisual* second = PlaceHero("Captain", 30, local, localSlots[0]);
  knight->Effects()->Set(HeroEffects::MarchingOrders);
  second->Effects()->Set(HeroEffects::MarchingOrders);
  // The local side's line-up: the Captain in the first lane, the knight in the second.
  auto* lineUp = local->gameObject()->AddComponent<Heroes>();
  lineUp->hero1 = second;
  lineUp->hero2 = knight;
  local->heroes = lineUp;
  Summon(MinionCard("Archer", 4, 10), local, 1, 600100);  // at the enemy hero
  Summon(MinionCard("Goblin", 2, 10), enemy, 0, 400100);  // at the Captain
  RoundAttack(local);
  EXPECT_EQ(Hits().size(), 4u);  // two sequences started, each attacking at once
  SecondsPass(0.25f);
  EXPECT_EQ(Hits().size(), 4u);
  SecondsPass(0.5f);
  EXPECT_EQ(Hits().size(), 8u);  // and once more half a second later
  SecondsPass(2.0f);
  EXPECT_EQ(Hits().size(), 8u);
}

TEST_F(MinionAttackTest, MultiAttackTimingThenDeathOrASelfHit) {
  Minion* m = Summon(MinionCard("Berserker", 2, 20), local, 1, 600100);
  MinionEvents events;
  m->MultiAttack(3, true, 0);
  EXPECT_EQ(Hits().size(), 1u);
  SecondsPass(0.25f);
  EXPECT_EQ(Hits().size(), 1u);
  SecondsPass(0.5f);
  EXPECT_EQ(Hits().size(), 2u);
  SecondsPass(0.5f);
  EXPECT_EQ(Hits().size(), 3u);
  EXPECT_FALSE(m->IsDead());
  SecondsPass(0.5f);
  EXPECT_TRUE(m->IsDead());
  EXPECT_EQ(events.summonDiedKillers.size(), 1u);
  EXPECT_EQ(Hits().size(), 3u);

  // With a health cut instead: 50 % of 9 is round(4.5) = 4, less the armour.
  Minion* n = Summon(MinionCard("Zealot", 2, 20), local, 0, 600200);
  n->SetHealth(9);
  n->SetArmor(1);
  n->MultiAttack(1, false, 50);
  SecondsPass(0.75f);
  EXPECT_EQ(n->Health(), 6);
  ASSERT_FALSE(n->DamageHistory()->Entries().empty());
  EXPECT_EQ(n->DamageHistory()->Entries().back().SourceID, n->ID());
}

TEST_F(MinionAttackTest, AbilitiesFireAtTheirMoments) {
  auto card = MinionCard("Shaman", 0, 10);
  card->AbilityScriptName_Second = "RecordSecond";
  card->specialAbilityAmount_Second = 7;
  card->AbilityScriptName_Third = "RecordThird";
  card->specialAbilityAmount_Third = 9;
  card->selfCast_Third = true;
  card->Battlecry = true;
  card->PulseAbilityEffects = true;
  card->Deathrattle = true;
  Minion* enemyFront = Summon(MinionCard("Front", 0, 10), enemy, 0, 400100);
  fired.clear();
  Minion* m = Summon(card, local, 0, 600100);
  // Battlecry (caster the summoning hero), then the pulse (caster the minion); the second effect
  // aims at the lane's enemy, the self-cast third at the minion.
  EXPECT_EQ(fired, (std::vector<Fired>{{"RecordSecond", enemyFront, knight, 7},
                                       {"RecordThird", m, knight, 9},
                                       {"RecordSecond", enemyFront, m, 7},
                                       {"RecordThird", m, m, 9}}));
  fired.clear();
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy));
  EXPECT_TRUE(fired.empty());  // only its own side's turn starts pulse
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local));
  EXPECT_EQ(fired.size(), 2u);
  fired.clear();
  m->Die(0);
  EXPECT_EQ(fired, (std::vector<Fired>{{"RecordSecond", enemyFront, m, 7}, {"RecordThird", m, m, 9}}));
  fired.clear();
  Frames(3);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(local));
  EXPECT_TRUE(fired.empty());  // a dead minion does not pulse
}

TEST_F(MinionAttackTest, AbilityTargetFlags) {
  struct Case {
    const char* name;
    bool self, enemyHero, allyHero, caster;
    ICharacter* battlecry;
    ICharacter* deathrattle;
  };
  Minion* front = Summon(MinionCard("Front", 0, 10), enemy, 1, 400100);
  const std::vector<Case> cases = {
      {"lane enemy by default", false, false, false, false, front, front},
      {"self: battlecry only", true, false, false, false, nullptr, front},
      {"enemy hero", false, true, false, false, ogre, ogre},
      {"ally hero wins over enemy hero", false, true, true, false, knight, knight},
      {"the caster wins over everything", true, true, true, true, knight, knight},
  };
  int id = 600100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    id += 10;
    auto card = MinionCard("Totem", 0, 10);
    card->AbilityScriptName_Second = "RecordSecond";
    card->Battlecry = true;
    card->Deathrattle = true;
    card->EffectTargetsMinionSelf = c.self;
    card->EffectTargetsEnemyHero = c.enemyHero;
    card->EffectTargetsAllyHero = c.allyHero;
    card->EffectTargetsCaster = c.caster;
    fired.clear();
    Minion* m = Summon(card, local, 1, id);
    m->Die(0);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].target, c.battlecry ? c.battlecry : m);
    EXPECT_EQ(fired[1].target, c.deathrattle);
    Frames(3);
  }
}

TEST_F(MinionAttackTest, ATrapSpringsOnTheFirstEnemyHit) {
  auto card = MinionCard("Snare", 5, 10);
  card->Trap = true;
  card->AbilityScriptName_Second = "RecordSecond";
  card->AbilityScriptName_Third = "RecordThird";
  Minion* trap = Summon(card, local, 1, 600100);
  EXPECT_EQ(trap->AttackDamage(), 5);
  trap->ChangeAttackDamage(3);
  EXPECT_EQ(trap->AttackDamage(), 5);  // a trap keeps its attack
  Minion* ally = Summon(MinionCard("Ally", 0, 10), local, 0, 600200);
  EventOnHit::Trigger(nullptr, EventOnHit(trap, ally, nullptr));
  EXPECT_FALSE(trap->IsDead());  // a hit from its own side does nothing
  MinionEvents events;
  EventOnHit::Trigger(nullptr, EventOnHit(trap, ogre, nullptr));
  EXPECT_TRUE(trap->IsDead());
  EXPECT_EQ(Texts(), std::vector<std::string>{"TRAP TRIGGERED!"});
  // The second effect on the enemy, then the third since the enemy survived; caster the hero.
  EXPECT_EQ(fired, (std::vector<Fired>{{"RecordSecond", ogre, knight, 0}, {"RecordThird", ogre, knight, 0}}));
  EXPECT_EQ(events.Count("died"), 1);

  // A dead enemy does not get the third effect.
  fired.clear();
  Minion* second = Summon(card, local, 2, 600300);
  Minion* goblin = Summon(MinionCard("Goblin", 0, 1), enemy, 2, 400100);
  goblin->SetHealth(0);
  second->TriggerTrap(goblin->ID());
  EXPECT_EQ(fired, (std::vector<Fired>{{"RecordSecond", goblin, knight, 0}}));
}

TEST_F(MinionAttackTest, LoadBonusesCommandAndPromotion) {
  knight->Effects()->SetCommandFlat(2);
  ogre->Effects()->SetCommandFlat(2);
  Minion* mine = Summon(MinionCard("Soldier", 3, 10), local, 0, 600100);
  EXPECT_EQ(mine->AttackDamage(), 5);
  EXPECT_EQ(mine->MaxHealth(), 12);
  EXPECT_EQ(mine->Health(), 12);
  Minion* theirs = Summon(MinionCard("Soldier", 3, 10), enemy, 0, 400100);
  EXPECT_EQ(theirs->AttackDamage(), 3);
  EXPECT_EQ(theirs->MaxHealth(), 10);

  // A promotion taken over from a minion with 6 health and 3 attack.
  knight->Effects()->SetCommandFlat(0);
  BoardSlot* slot = localSlots[4];
  engine::GameObject* go = engine::GameObject::Create("Veteran", slot->gameObject()->transform());
  go->AddComponent<IDHolder>();
  auto* m = go->AddComponent<Minion>();
  m->SetOwner(local);
  m->SetID(600300);
  m->SummonCard = MinionCard("Veteran", 4, 8);
  m->HeroOwner = knight;
  slot->SetItem(go);
  m->Promote(3, 6);
  MinionEvents events;
  m->Load(CardLogic::Create(m->SummonCard, local, knight, 600301).get());
  EXPECT_EQ(m->AttackDamage(), 7);
  EXPECT_EQ(m->MaxHealth(), 14);
  EXPECT_EQ(m->Health(), 14);
  EXPECT_EQ(events.raised.back(), "spawned");
  m->Demote();
  EXPECT_EQ(m->AttackDamage(), 4);
}

TEST_F(MinionAttackTest, BlockGuardsTheHeroSlotOfItsLane) {
  auto card = MinionCard("Wall", 0, 10);
  card->Block = true;
  Minion* wall = Summon(card, local, 2, 600100);
  EXPECT_TRUE(localSlots[2]->Blocked);
  EXPECT_FALSE(localSlots[1]->Blocked);
  wall->Die(0);
  EXPECT_FALSE(localSlots[2]->Blocked);
}

}  // namespace
