#include <stdexcept>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/class_passives.h"
#include "battle/hero_effects.h"
#include "battle_hero_support.h"
#include "board/board_slot.h"
#include "commands/damage_commands.h"
#include "effects/framework/ability_effects.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/all_event_records.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/histories/character_level.h"
#include "foundation/presentation/global_settings.h"
#include "status/base_status_effect.h"

namespace battlehero_test {
namespace {

using BattleHeroTest = BattleAppTest;

// Stacks of Hex, put on a hero through the status registry.
struct HexStacks : BaseStatusEffect {
  EffectID Effect() const override { return EffectID::Hex; }
  EffectTypeID EffectType() const override { return EffectTypeID::Buff; }
};

// A passive card's first effect as these tests see it: it records the card it was played from
// and the hero it reached, and fails when told to.
std::vector<std::string>* gPassivesPlayed = nullptr;
bool gPassiveFails = false;
class RecordPassive : public AbilityEffects {
 public:
  void ActivateEffect(int, int, int, ICharacter* target, ICharacter*, bool, ::CardLogic* card, ::AffectedTargets,
                      ::ComboType, bool) override {
    if (gPassiveFails) throw std::runtime_error("the passive has no first effect");
    if (gPassivesPlayed) gPassivesPlayed->push_back(target->gameObject()->name + " " + card->CardAsset->name);
  }
};

// Passive cards are made into battle cards (as a battle does) and their first effect played.
class PassiveTest : public BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    AbilityEffectsRegistry::Register<RecordPassive>("RecordPassive");
    gPassivesPlayed = &played;
    gPassiveFails = false;
  }
  void TearDown() override {
    gPassivesPlayed = nullptr;
    gPassiveFails = false;
    CardLogic::Clear();
    BattleAppTest::TearDown();
  }
  static std::shared_ptr<CardAsset> PassiveCard(const std::string& name) {
    auto card = std::make_shared<CardAsset>();
    card->name = name;
    card->AbilityScriptName = "RecordPassive";
    return card;
  }
  std::vector<std::string> played;
};

// Records every EventShieldChanged and EventHealthChanged raised while it lives.
struct DefenceEvents {
  struct Change {
    int previous, current;
    bool isWard;
    bool operator==(const Change&) const = default;
  };
  std::vector<Change> shields;
  std::vector<std::pair<int, int>> health;  // (current, previous)
  DefenceEvents() {
    BaseEvent<EventShieldChanged>::Subcribe(this, &DefenceEvents::OnShield);
    BaseEvent<EventHealthChanged>::Subcribe(this, &DefenceEvents::OnHealth);
  }
  ~DefenceEvents() {
    BaseEvent<EventShieldChanged>::Unsubcribe(this, &DefenceEvents::OnShield);
    BaseEvent<EventHealthChanged>::Unsubcribe(this, &DefenceEvents::OnHealth);
  }
  void OnShield(void*, EventShieldChanged& e) { shields.push_back({e.Previous, e.Current, e.IsWard}); }
  void OnHealth(void*, EventHealthChanged& e) { health.emplace_back(e.CurrentHealth, e.PreviousHealth); }
};

// Every hero carries its damage history and level from creation; only the local side's heroes get
// health and card histories, with their first frame, and a full-health load fills the former.
TEST_F(BattleHeroTest, HeroCarriesItsHistoriesAndLevel) {
  HeroVisual* knight = MakeHero("Knight", Asset("Knight", HeroType::Hero, 30), local);
  HeroVisual* ogre = MakeHero("Ogre", Asset("Ogre", HeroType::Monster, 60), enemy);
  for (HeroVisual* h : {knight, ogre}) {
    ICharacter* c = h;
    ASSERT_NE(c->DamageHistory(), nullptr);
    EXPECT_EQ(c->DamageHistory()->Owner, c);
    ASSERT_NE(h->Level(), nullptr);
    EXPECT_EQ(h->Level()->Owner, c);
    EXPECT_EQ(h->Level()->Current(), 1);
    EXPECT_EQ(h->HealthHistory(), nullptr);
  }
  app->Step(0.1f);
  ASSERT_NE(knight->HealthHistory(), nullptr);
  EXPECT_NE(knight->CardHistory(), nullptr);
  EXPECT_EQ(ogre->HealthHistory(), nullptr);
  EXPECT_EQ(ogre->CardHistory(), nullptr);

  knight->LoadHeroInfoFromAsset(true, false);
  EXPECT_EQ(knight->HealthHistory()->CurrentHealth(), 30);
}

// The health history read is the one the hero carries at the time: a destroyed one is no longer
// answered, and a new one is found.
TEST_F(BattleHeroTest, HealthHistoryIsTheOneTheHeroCarriesNow) {
  HeroVisual* knight = MakeHero("Knight", Asset("Knight", HeroType::Hero, 30), local);
  app->Step(0.1f);
  ::HealthHistory* first = knight->HealthHistory();
  ASSERT_NE(first, nullptr);
  engine::DestroyImmediate(first);
  EXPECT_EQ(knight->HealthHistory(), nullptr);
  auto* second = knight->gameObject()->AddComponent<::HealthHistory>();
  EXPECT_EQ(knight->HealthHistory(), second);
}

// The hero keeps the slot it stood on when its first frame began, also after it moves.
TEST_F(BattleHeroTest, FirstFrameRemembersTheStartingSlot) {
  auto* first = engine::GameObject::Create("Slot 1")->AddComponent<BoardSlot>();
  auto* second = engine::GameObject::Create("Slot 2")->AddComponent<BoardSlot>();
  HeroVisual* knight = MakeHero("Knight", Asset("Knight", HeroType::Hero, 30), local);
  knight->transform()->SetParent(first->transform(), false);
  EXPECT_EQ(knight->startingBoardSlot, nullptr);
  app->Step(0.1f);
  EXPECT_EQ(knight->startingBoardSlot, first);
  knight->transform()->SetParent(second->transform(), false);
  app->Step(0.1f);
  EXPECT_EQ(knight->boardSlot(), second);
  EXPECT_EQ(knight->startingBoardSlot, first);
}

// Each side's heroes number from the side's block, register under that id and keep it through
// reloads; a destroyed hero is no longer found.
TEST_F(BattleHeroTest, LoadTakesAnIdFromTheSideAndRegistersIt) {
  HeroVisual* knight = MakeHero("Knight", Asset("Knight", HeroType::Hero, 30), local);
  HeroVisual* archer = MakeHero("Archer", Asset("Archer", HeroType::Hero, 25), local);
  HeroVisual* ogre = MakeHero("Ogre", Asset("Ogre", HeroType::Monster, 60), enemy);
  for (HeroVisual* h : {knight, archer, ogre}) h->LoadHeroInfoFromAsset(true, false);
  EXPECT_EQ(knight->ID(), 600000);
  EXPECT_EQ(archer->ID(), 600001);
  EXPECT_EQ(ogre->ID(), 400000);
  EXPECT_EQ(knight->GetComponent<IDHolder>()->UniqueID(), 600000);
  EXPECT_EQ(IDHolder::GetICharacter(400000), static_cast<ICharacter*>(ogre));
  EXPECT_EQ(IDHolder::GetObjectWithID(600001), archer->gameObject());

  knight->LoadHeroInfoFromAsset(true, false);
  EXPECT_EQ(knight->ID(), 600000);
  EXPECT_EQ(IDFactory::Next(3), 600002);  // the reload drew nothing

  engine::Destroy(knight->gameObject());
  app->Step(0.1f);
  EXPECT_THROW(IDHolder::GetICharacter(600000), IDHolder::ICharNotFoundException);
  EXPECT_EQ(IDHolder::GetICharacter(600001), static_cast<ICharacter*>(archer));
}

// Records and commands name a hero by the id and side it loaded with and find it on its object.
TEST_F(BattleHeroTest, RecordsAndCommandsKnowTheHero) {
  HeroVisual* ogre = MakeHero("Ogre Object", Asset("Ogre", HeroType::Monster, 60), enemy);
  ogre->LoadHeroInfoFromAsset(true, false);
  auto& records = EventRecordServices::Get();
  EXPECT_EQ(records.characterId(ogre), 400000);
  EXPECT_EQ(records.characterOwnerId(ogre), 2);
  EXPECT_EQ(records.heroAssetName(ogre), "Ogre");
  EXPECT_EQ(records.heroOfObject(ogre->gameObject()), ogre);
  EXPECT_EQ(command_support::IDOf(ogre), 400000);
  EXPECT_EQ(EventShieldChanged::Next(ogre, 1, 0, false)->Player, enemy);
}

TEST_F(BattleHeroTest, HeroWithoutASideTakesNoId) {
  HeroVisual* stray = MakeHero("Stray", Asset("Stray", HeroType::Hero, 30), nullptr);
  stray->LoadHeroInfoFromAsset(true, false);
  EXPECT_EQ(stray->ID(), 0);
  EXPECT_EQ(stray->GetComponent<IDHolder>()->UniqueID(), -1);
  EXPECT_EQ(Logged(engine::LogType::Error, "Hero Stray has no side to take its id from"), 1);
  EXPECT_EQ(stray->Health(), 30);  // the rest of the load still happens
}

// Loading fills health, clears the three defences in the order armour, ward, shield, and leaves
// the stored health alone unless asked to reset it.
TEST_F(BattleHeroTest, LoadResetsHealthAndClearsDefences) {
  HeroVisual* hero = MakeHero("Knight", Asset("Knight", HeroType::Hero, 30), local);
  hero->SetArmor(4);
  hero->SetWard(2);
  hero->SetShield(6);
  DefenceEvents events;
  hero->LoadHeroInfoFromAsset(true, false);
  EXPECT_EQ(hero->Health(), 30);
  EXPECT_EQ(hero->delayedHealth, 30.0f);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{30, 0}}), events.health);
  EXPECT_EQ((std::vector<DefenceEvents::Change>{{4, 0, false}, {2, 0, true}, {6, 0, false}}), events.shields);
  EXPECT_EQ(hero->Armor() + hero->Ward() + hero->Shield(), 0);

  hero->SetHealth(12);
  hero->LoadHeroInfoFromAsset(false, false);
  EXPECT_EQ(hero->Health(), 12);
}

// What the load adds to the modifier sheet for what the hero is and where the run stands.
TEST_F(BattleHeroTest, LoadAppliesEliteCataclysmAndTutorialModifiers) {
  struct Case {
    const char* what;
    HeroType type;
    bool elite, superElite, applyElite, cataclysm, tutorial;
    int maxHealth;
    float powerPercent;
    bool reviveOnDeath;
  };
  const Case cases[] = {
      {"plain monster", HeroType::Monster, false, false, true, false, false, 40, 0, false},
      {"elite", HeroType::Monster, true, false, true, false, false, 60, 0, false},
      {"elite, bonus not asked", HeroType::Monster, true, false, false, false, false, 40, 0, false},
      {"super elite", HeroType::Monster, true, true, true, false, false, 40, 0, false},
      {"monster in the cataclysm", HeroType::Monster, false, false, true, true, false, 50, 0.25f, false},
      {"hero in the cataclysm", HeroType::Hero, false, false, true, true, false, 40, 0, false},
      {"monster in the tutorial", HeroType::Monster, false, false, true, false, true, 20, 0, false},
      {"hero in the tutorial", HeroType::Hero, false, false, true, false, true, 40, 0, true},
  };
  auto run = std::make_shared<StagedRun>();
  BattleRunHooks::Install(run);
  for (const Case& c : cases) {
    run->cataclysm = c.cataclysm;
    run->tutorial = c.tutorial;
    HeroVisual* hero = MakeHero(c.what, Asset("Brute", c.type, 40), enemy);
    hero->IsEliteMonster = c.elite;
    hero->IsSuperEliteMonster = c.superElite;
    hero->LoadHeroInfoFromAsset(true, c.applyElite);
    EXPECT_EQ(hero->MaxHealth(), c.maxHealth) << c.what;
    EXPECT_EQ(hero->Health(), c.maxHealth) << c.what;
    EXPECT_FLOAT_EQ(hero->Effects()->PowerPercent(), c.powerPercent) << c.what;
    EXPECT_EQ(hero->Effects()->Has(HeroEffects::ReviveOnDeath), c.reviveOnDeath) << c.what;
  }
}

// A super elite is given the boss passive while it loads, and no other hero is; a failure to give
// it is logged and the load goes on.
TEST_F(PassiveTest, SuperEliteLoadsWithTheBossPassive) {
  GlobalSettings::Instance()->BossPassiveCard.Set(PassiveCard("BossPassive"));
  HeroVisual* elite = MakeHero("Elite", Asset("Brute", HeroType::Monster, 40), enemy);
  elite->IsEliteMonster = true;
  HeroVisual* super = MakeHero("Super", Asset("Brute", HeroType::Monster, 40), enemy);
  super->IsEliteMonster = true;
  super->IsSuperEliteMonster = true;
  elite->LoadHeroInfoFromAsset(true, true);
  super->LoadHeroInfoFromAsset(true, true);
  EXPECT_EQ(played, (std::vector<std::string>{"Super BossPassive"}));

  gPassiveFails = true;
  super->SetHealth(3);
  super->LoadHeroInfoFromAsset(true, true);
  EXPECT_EQ(Logged(engine::LogType::Error, "the passive has no first effect"), 1);
  EXPECT_EQ(super->Health(), 40);
}

// Maximum health: asset + flat + a monster's passive bonus, then the percent, then the penalty,
// then a boss's extra health.
TEST_F(BattleHeroTest, MaxHealthFollowsTheSheetAndTheRun) {
  RegisterFoundationAssetTypes();
  auto run = std::make_shared<StagedRun>();
  run->extraBossHealth = 7;
  // Late in the act an easy monster's passive holder adds the content's full act bonus.
  run->actTurnPercent = 1.0f;
  BattleRunHooks::Install(run);
  auto bonuses = MonsterActBonusesAsset::Easy();
  ASSERT_TRUE(bonuses);
  const int bonus = bonuses->HP(ActID::One, 1.0f);
  ASSERT_GT(bonus, 0);
  HeroVisual* hero = MakeHero("Knight", Asset("Knight", HeroType::Hero, 100), local);
  hero->Effects()->HealthFlat = 10;
  hero->Effects()->SetHealthPercent(0.1f);
  hero->Effects()->SetHealthPercentPenalty(0.5f);
  EXPECT_EQ(hero->GetPassiveHPBonus(), 0);  // only monsters have the bonus
  EXPECT_EQ(hero->MaxHealth(), 61);         // 110, 121, 121 - round(60.5)

  auto boss = Asset("Lich", HeroType::Monster, 95);
  boss->IsBoss = true;
  HeroVisual* lich = MakeHero("Lich", boss, enemy);
  ASSERT_TRUE(lich->GetComponent<HeroPassive>()) << "every hero carries a passive holder from its creation";
  EXPECT_EQ(lich->GetPassiveHPBonus(), bonus);
  EXPECT_EQ(lich->MaxHealth(), 95 + bonus + 7);
}

// A monster's bonus comes from the passive holder it carries at the time of the read: a holder
// destroyed takes its bonus with it, and one added later brings it back.
TEST_F(BattleHeroTest, MonsterBonusFollowsThePassiveHolderItCarriesNow) {
  RegisterFoundationAssetTypes();
  auto run = std::make_shared<StagedRun>();
  run->actTurnPercent = 1.0f;
  BattleRunHooks::Install(run);
  auto bonuses = MonsterActBonusesAsset::Easy();
  ASSERT_TRUE(bonuses);
  const int bonus = bonuses->HP(ActID::One, 1.0f);
  ASSERT_GT(bonus, 0);
  HeroVisual* ogre = MakeHero("Ogre", Asset("Ogre", HeroType::Monster, 50), enemy);
  ASSERT_EQ(ogre->MaxHealth(), 50 + bonus);
  engine::DestroyImmediate(ogre->GetComponent<HeroPassive>());
  EXPECT_EQ(ogre->GetPassiveHPBonus(), 0);
  EXPECT_EQ(ogre->MaxHealth(), 50);
  ogre->gameObject()->AddComponent<HeroPassive>();
  EXPECT_EQ(ogre->MaxHealth(), 50 + bonus);
}

// Health writes clamp to the maximum, never kill, revive from 1 up, hold at 1 at death's door
// and do nothing on a remote side; a read lowers a stored health above a fallen maximum.
TEST_F(BattleHeroTest, HealthWritesAndReads) {
  struct Row {
    const char* what;
    bool remoteSide;
    HeroState before;
    bool deathsDoor;
    int write, health;
    HeroState after;
    bool raised;
  };
  const Row rows[] = {
      {"plain write", false, HeroState::Alive, false, 12, 12, HeroState::Alive, true},
      {"above the maximum", false, HeroState::Alive, false, 500, 30, HeroState::Alive, true},
      {"below zero", false, HeroState::Alive, false, -4, 0, HeroState::Alive, true},
      {"zero does not kill", false, HeroState::Alive, false, 0, 0, HeroState::Alive, true},
      {"one revives", false, HeroState::Dead, false, 1, 1, HeroState::Alive, true},
      {"zero leaves the dead dead", false, HeroState::Dead, false, 0, 0, HeroState::Dead, true},
      {"death's door at 0", false, HeroState::Dead, true, 0, 1, HeroState::Alive, true},
      {"death's door at 500", false, HeroState::Alive, true, 500, 1, HeroState::Alive, true},
      {"remote side", true, HeroState::Alive, false, 12, 20, HeroState::Alive, false},
  };
  for (const Row& r : rows) {
    HeroVisual* hero = MakeHero(r.what, Asset("Knight", HeroType::Hero, 30), local);
    hero->SetHealth(20);
    hero->SetOwner(r.remoteSide ? remote : local);
    hero->SetState(r.before);
    if (r.deathsDoor) hero->Effects()->Set(HeroEffects::DeathsDoor);
    DefenceEvents events;
    hero->SetHealth(r.write);
    EXPECT_EQ(hero->Health(), r.health) << r.what;
    EXPECT_EQ(hero->State(), r.after) << r.what;
    EXPECT_EQ(events.health.size(), r.raised ? 1u : 0u) << r.what;
  }

  HeroVisual* hero = MakeHero("Knight", Asset("Knight", HeroType::Hero, 40), local);
  hero->SetHealth(40);
  hero->Effects()->SetHealthPercentPenalty(0.5f);
  EXPECT_EQ(hero->Health(), 20);
  EXPECT_FLOAT_EQ(hero->HealthPercent(), 1.0f);
  hero->Effects()->SetHealthPercentPenalty(0);
  EXPECT_EQ(hero->Health(), 20);  // the lowered value was kept
  EXPECT_FLOAT_EQ(hero->HealthPercent(), 0.5f);
}

// Readers clamp negative defences at 0; a dead hero stores 0; ward reads less the Hex stacks
// only while the Hex flag is set. Each write reports the old raw value and the new reading.
TEST_F(BattleHeroTest, DefencesClampAndWardLosesHexStacks) {
  HeroVisual* hero = MakeHero("Knight", Asset("Knight", HeroType::Hero, 30), local);
  hero->LoadHeroInfoFromAsset(true, false);
  auto hex = [hero](int stacks) { BaseStatusEffect::Add<HexStacks>(hero->ID(), hero->ID(), 3, stacks, 0, false); };
  hex(2);
  DefenceEvents events;
  hero->SetShield(-3);
  hero->SetArmor(-1);
  EXPECT_EQ(hero->Shield(), 0);
  EXPECT_EQ(hero->Armor(), 0);

  hero->SetWard(5);
  EXPECT_EQ(hero->Ward(), 5);  // stacks without the flag do not count
  hero->Effects()->Set(HeroEffects::Hex);
  EXPECT_EQ(hero->Ward(), 3);
  hex(4);
  EXPECT_EQ(hero->Ward(), 0);
  hero->SetWard(8);
  EXPECT_EQ(events.shields.back(), (DefenceEvents::Change{5, 2, true}));

  hero->SetState(HeroState::Dead);
  hero->SetShield(7);
  EXPECT_EQ(hero->Shield(), 0);
  EXPECT_EQ(events.shields.back(), (DefenceEvents::Change{-3, 0, false}));
  BaseStatusEffect::Clear();
}

// Nobody resists anything without the bane EnemiesReceiveResistances; with it each school the
// asset lists resists by the bane's value, whatever number the asset gives.
TEST_F(BattleHeroTest, ResistancesComeOnlyFromTheBane) {
  auto asset = Asset("Golem", HeroType::Monster, 50);
  asset->ResistArcana = 0.9f;
  asset->ResistVoid = 3;
  HeroVisual* golem = MakeHero("Golem", asset, enemy);
  golem->Effects()->BaseResistLight = 0.4f;
  golem->LoadHeroInfoFromAsset(true, false);
  for (float r : {golem->ResistArcana(), golem->ResistElemental(), golem->ResistLight(), golem->ResistNature(),
                  golem->ResistVoid()})
    EXPECT_EQ(r, 0.0f);

  auto bane = std::make_shared<BaneAsset>();
  bane->_effect = BaneAsset::ID::EnemiesReceiveResistances;
  bane->_maxRanks = 2;
  bane->_currentRank = 1;
  bane->_valuePerRank = 25;
  BaneAsset::ActiveBanes.push_back(bane);
  golem->ApplyResistances();
  BaneAsset::ActiveBanes.clear();
  golem->Effects()->ResistVoidPercent = 0.1f;
  EXPECT_FLOAT_EQ(golem->ResistArcana(), 0.25f);
  EXPECT_FLOAT_EQ(golem->ResistVoid(), 0.35f);  // base and percent fields add up
  EXPECT_EQ(golem->ResistElemental(), 0.0f);
  EXPECT_EQ(golem->ResistLight(), 0.0f);
  EXPECT_EQ(golem->ResistNature(), 0.0f);
}

TEST_F(BattleHeroTest, CanMove) {
  struct Case {
    const char* what;
    std::vector<HeroEffects> flags;
    int ap;
    float reduceMoveCost;
    bool dead;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"no action point", {}, 0, 0, false, false},
      {"one action point", {}, 1, 0, false, true},
      {"infinite stamina", {HeroEffects::InfinitieStamina}, 0, 0, false, true},
      {"move cost halved rounds to 0", {}, 0, 0.5f, false, true},
      {"dead", {HeroEffects::InfinitieStamina}, 5, 0, true, false},
      {"cannot move", {HeroEffects::CantMove, HeroEffects::InfinitieStamina}, 5, 0, false, false},
      {"stunned", {HeroEffects::Stunned, HeroEffects::InfinitieStamina}, 5, 0, false, false},
      {"in stasis", {HeroEffects::Stasis}, 5, 0, false, false},
      {"asleep", {HeroEffects::Sleep}, 5, 0, false, false},
      {"rooted", {HeroEffects::Immoblized, HeroEffects::InfinitieStamina}, 5, 0, false, false},
  };
  for (const Case& c : cases) {
    HeroVisual* hero = MakeHero(c.what, Asset("Knight", HeroType::Hero, 30), local);
    for (HeroEffects f : c.flags) hero->Effects()->Set(f);
    hero->Effects()->SetReduceMoveCost(c.reduceMoveCost);
    hero->SetHeroAP(c.ap);
    if (c.dead) hero->SetState(HeroState::Dead);
    EXPECT_EQ(hero->CanMove(), c.expected) << c.what;
  }
}

// The plain answers of the character interface, read through the interface as commands do.
TEST_F(BattleHeroTest, PlainCharacterAnswers) {
  manager->_heroRedrawTimeSeconds = 1.5f;
  HeroVisual* hero = MakeHero("Knight Object", Asset("Knight", HeroType::Hero, 30), local);
  hero->LoadHeroInfoFromAsset(true, false);
  hero->SetHealth(15);
  ICharacter* c = hero;
  EXPECT_EQ(c->Owner(), local);
  EXPECT_EQ(c->gameObject(), hero->engine::Component::gameObject());
  EXPECT_EQ(c->Name(), "Knight");
  EXPECT_EQ(c->MaxHealth(), 30);
  EXPECT_FLOAT_EQ(c->HealthPercent(), 0.5f);
  EXPECT_TRUE(hero->IsPlayer());
  EXPECT_FALSE(hero->IsDead());
  EXPECT_EQ(hero->RedrawWaitTimeSeconds(), 1.5f);
  hero->SetRedrawWaitTimeSeconds(0.25f);
  EXPECT_EQ(hero->RedrawWaitTimeSeconds(), 0.25f);
  c->SetOwner(enemy);
  EXPECT_FALSE(hero->IsPlayer());

  HeroVisual* bare = MakeHero("Empty Hero", nullptr, local);
  EXPECT_EQ(bare->Name(), "Empty Hero");
  EXPECT_EQ(bare->MaxHealth(), 0);
  EXPECT_EQ(bare->HealthPercent(), 0.0f);
}

// Outside a battle (no battle manager says InBattle) a hit is refused: nothing is taken and
// nothing is recorded, whatever the hero's defences.
TEST_F(BattleHeroTest, OutsideBattleAHitIsRefusedWithoutARecord) {
  HeroVisual* hero = MakeHero("Knight", Asset("Knight", HeroType::Hero, 30), local);
  hero->LoadHeroInfoFromAsset(true, false);
  hero->SetArmor(3);
  hero->SetWard(2);
  ICharacter* c = hero;
  EXPECT_EQ(c->Damage(DamageSource::Direct, ComboType::Void, 10, 400000, false, false), 0);
  EXPECT_EQ(c->Health(), 30);
  EXPECT_EQ(c->Armor(), 3);
  EXPECT_EQ(c->Ward(), 2);
  EXPECT_EQ(hero->State(), HeroState::Alive);
  EXPECT_TRUE(c->DamageHistory()->Entries().empty());
}

// The battle start activates the passive card that fits the hero; a hero's own passive wins.
// The hero listens from its first frame until it is destroyed.
TEST_F(PassiveTest, BattleStartActivatesTheFittingPassive) {
  auto withPassives = [](std::shared_ptr<HeroAsset> a, std::vector<HeroPassiveType> types) {
    for (HeroPassiveType t : types) {
      auto card = PassiveCard(t == HeroPassiveType::Hero         ? "HeroPassive"
                              : t == HeroPassiveType::Trash      ? "TrashPassive"
                              : t == HeroPassiveType::Elite      ? "ElitePassive"
                              : t == HeroPassiveType::SuperElite ? "SuperPassive"
                                                                 : "BossPassive");
      a->Passives.push_back({t, AssetRef<CardAsset>(card)});
    }
    return a;
  };
  const std::vector<HeroPassiveType> all = {HeroPassiveType::Hero, HeroPassiveType::Trash, HeroPassiveType::Elite,
                                            HeroPassiveType::SuperElite, HeroPassiveType::Boss};
  struct Case {
    const char* what;
    HeroType type;
    HeroDifficulty difficulty;
    bool elusive, elite, superElite;
    const char* passive;  // empty: none
  };
  const Case cases[] = {
      {"elusive", HeroType::Monster, HeroDifficulty::Boss, true, true, false, "TrashPassive"},
      {"elite", HeroType::Monster, HeroDifficulty::Boss, false, true, true, "ElitePassive"},
      {"super elite", HeroType::Monster, HeroDifficulty::Boss, false, false, true, "SuperPassive"},
      {"boss", HeroType::Monster, HeroDifficulty::Boss, false, false, false, "BossPassive"},
      {"common monster", HeroType::Monster, HeroDifficulty::Normal, false, false, false, ""},
      {"hero", HeroType::Hero, HeroDifficulty::Normal, true, false, false, "HeroPassive"},
  };
  std::vector<std::string> expected;
  std::vector<engine::GameObject*> made;
  for (const Case& c : cases) {
    auto asset = withPassives(Asset(c.what, c.type, 30), all);
    asset->HeroDifficulty = c.difficulty;
    HeroVisual* hero = MakeHero(c.what, asset, enemy);
    hero->IsEllusive = c.elusive;
    hero->IsEliteMonster = c.elite;
    hero->IsSuperEliteMonster = c.superElite;
    made.push_back(hero->gameObject());
    // The passive is played on the hero itself.
    if (*c.passive) expected.push_back(std::string(c.what) + " " + c.passive);
  }
  // Assets that name no passive card: an elite monster lacks the one its rank calls for; a hero of
  // the party has its class passive in its holder instead.
  HeroVisual* bareElite = MakeHero("bare elite", Asset("bare elite", HeroType::Monster, 30), enemy);
  bareElite->IsEliteMonster = true;
  made.push_back(bareElite->gameObject());
  made.push_back(MakeHero("bare hero", Asset("bare hero", HeroType::Hero, 30), local)->gameObject());
  EventBattleStarted start(nullptr);
  BaseEvent<EventBattleStarted>::Trigger(nullptr, start);
  EXPECT_TRUE(played.empty());  // nobody listens before the first frame
  app->Step(0.1f);
  BaseEvent<EventBattleStarted>::Trigger(nullptr, start);
  EXPECT_EQ(played, expected);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Passive for bare elite not found!."), 1);
  EXPECT_EQ(Logged(engine::LogType::Warning, "Passive for common monster not found!."), 0) << "none by design";
  EXPECT_EQ(Logged(engine::LogType::Warning, "Passive for bare hero not found!."), 0);

  played.clear();
  for (engine::GameObject* go : made) engine::Destroy(go);
  app->Step(0.1f);
  auto brokenAsset = Asset("Broken", HeroType::Hero, 30);
  brokenAsset->Passives.push_back({HeroPassiveType::Hero, AssetRef<CardAsset>(PassiveCard("Broken"))});
  MakeHero("Broken", brokenAsset, local);
  app->Step(0.1f);
  // Without a battle manager to make it no battle card comes of the passive.
  GameManager::Instance = nullptr;
  BaseEvent<EventBattleStarted>::Trigger(nullptr, start);
  GameManager::Instance = manager;
  EXPECT_TRUE(played.empty()) << "the destroyed heroes no longer listen";
  EXPECT_EQ(Logged(engine::LogType::Error, "Passive for Broken not found!. Passive Card: Broken"), 1);
}

}  // namespace
}  // namespace battlehero_test
