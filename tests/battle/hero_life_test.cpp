// The hero's knock-out, revival, respawn countdown and escape, on the application's frames.

#include <string>
#include <vector>

#include "battle/hero_channeling.h"
#include "battle/hero_combos.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "commands/command.h"
#include "commands/flow_commands.h"
#include "effects/statuses/devotion_corrupted.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "hero_rules_support.h"

namespace hero_rules_test {
namespace {

constexpr int KNIGHT = 600000;
constexpr int OGRE = 400000;

// Records the life events as short texts, in order.
struct LifeEvents {
  std::vector<std::string> raised;
  LifeEvents() {
    BaseEvent<EventHeroDied>::Subcribe(this, &LifeEvents::OnDied);
    BaseEvent<EventDeathBlow>::Subcribe(this, &LifeEvents::OnBlow);
    BaseEvent<EventHeroRevive>::Subcribe(this, &LifeEvents::OnRevive);
    BaseEvent<EventHeroRespawned>::Subcribe(this, &LifeEvents::OnRespawned);
  }
  ~LifeEvents() {
    BaseEvent<EventHeroDied>::Unsubcribe(this, &LifeEvents::OnDied);
    BaseEvent<EventDeathBlow>::Unsubcribe(this, &LifeEvents::OnBlow);
    BaseEvent<EventHeroRevive>::Unsubcribe(this, &LifeEvents::OnRevive);
    BaseEvent<EventHeroRespawned>::Unsubcribe(this, &LifeEvents::OnRespawned);
  }
  static std::string Name(HeroVisual* h) { return h ? h->heroAsset->name : "none"; }
  void OnDied(void*, EventHeroDied& e) {
    raised.push_back("died " + Name(e.HeroKilled) + " by " + std::to_string(e.KilledByID));
  }
  void OnBlow(void*, EventDeathBlow& e) { raised.push_back("blow " + Name(e.HeroKilled) + " by " + Name(e.KilledBy)); }
  void OnRevive(void*, EventHeroRevive& e) { raised.push_back("revive " + Name(e.Revived)); }
  void OnRespawned(void*, EventHeroRespawned& e) { raised.push_back("respawned " + Name(e.Revived)); }
};

class HeroLifeTest : public HeroRulesTest {
 protected:
  void Kill(HeroVisual* hero, int by) { hero->Damage(DamageSource::Direct, ComboType::Void, 100, by, false, false); }
  void TurnStarts(Player* side) {
    EventTurnInitiationStart e(side);
    BaseEvent<EventTurnInitiationStart>::Trigger(nullptr, e);
  }
  // Cards in the hero's deck to draw from, shuffled into its draw pile.
  static void FillDeck(HeroVisual* hero, int cards) {
    for (int i = 0; i < cards; ++i) {
      auto card = std::make_shared<CardAsset>();
      card->name = "Deck card " + std::to_string(i);
      hero->heroDeck->AddCard(card);
    }
    hero->heroDeck->Build();
  }
};

// The hit knocks the hero out at once; the rest of the knock-out, with the death report, comes
// two frames later.
TEST_F(HeroLifeTest, DiedIsReportedTwoFramesAfterTheKillingHit) {
  LifeEvents events;
  Kill(ogre, KNIGHT);
  EXPECT_EQ(ogre->State(), HeroState::Dead);
  EXPECT_EQ(ogre->Health(), 0);
  Frames(1);
  EXPECT_TRUE(events.raised.empty());
  Frames(1);
  EXPECT_EQ(events.raised, (std::vector<std::string>{"died Ogre by 600000", "blow Ogre by Knight"}));
  Frames(3);
  EXPECT_EQ(events.raised.size(), 2u);
}

// A knocked-out player's hero throws its hand away (the ultimate only destroyed, at once), loses
// its action points, fury, defences and statuses, locks its hand and is given corruption.
TEST_F(HeroLifeTest, KnockOutThrowsTheHandAwayAndStripsTheHero) {
  GiveHand(knight, {{11, false}, {12, true}, {13, false}, {14, false}});
  knight->SetHeroAP(3);
  knight->SetHeroFury(2);
  knight->SetArmor(4);
  knight->SetWard(2);
  AddStacks<EffectID::Power>(knight, 2);
  knight->DamageHealthDirectly(30, OGRE, ComboType::Void);
  Frames(2);
  // The knock-out marks the hero Corrupted, itself as the caster, and throws its hand away.
  std::vector<Cmd> hand;
  int corrupted = 0;
  for (const auto& c : Command::CommandQueue())
    if (auto* k = dynamic_cast<CorruptedCommand*>(c.get()))
      corrupted += k->_target.get() == knight && k->_caster.get() == knight && k->_amount == 1;
  for (const Cmd& c : Queued())
    if (c.what == "discard" || c.what == "destroy") hand.push_back(c);
  EXPECT_EQ(corrupted, 1);
  EXPECT_EQ(hand, (std::vector<Cmd>{{"discard", 14, KNIGHT, 3, 0},
                                    {"destroy", 14, 0, 3, 0},
                                    {"discard", 13, KNIGHT, 3, 0},
                                    {"destroy", 13, 0, 3, 0},
                                    {"destroy", 12, 0, 3, 1},
                                    {"discard", 11, KNIGHT, 3, 0},
                                    {"destroy", 11, 0, 3, 0}}));
  EXPECT_EQ(knight->HeroAP(), 0);
  EXPECT_EQ(knight->HeroFury(), 0);
  EXPECT_TRUE(knight->CardsLocked());
  EXPECT_EQ(knight->Armor() + knight->Ward(), 0);
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(KNIGHT), 0);
  EXPECT_EQ(knight->State(), HeroState::Dead);
}

// A hero that revives on death stands up two frames later at full health with its statuses gone
// and its starting cards drawn for its lane; it is never reported dead.
TEST_F(HeroLifeTest, ReviveOnDeathStandsUpAtFullHealth) {
  FillDeck(knight, 3);
  knight->SetStartAbilityCards(2);
  knight->Effects()->Set(HeroEffects::ReviveOnDeath);
  AddStacks<EffectID::Power>(knight, 2);
  LifeEvents events;
  Kill(knight, OGRE);
  EXPECT_EQ(knight->State(), HeroState::Dead);
  Frames(2);
  EXPECT_EQ(knight->State(), HeroState::Alive);
  EXPECT_EQ(knight->Health(), 30);
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(KNIGHT), 0);
  EXPECT_EQ(knight->heroCards.size(), 2u);
  EXPECT_EQ(events.raised, (std::vector<std::string>{"revive Knight"}));
  EXPECT_EQ(Logged(engine::LogType::Log, "Reviving Hero Knight"), 1);
}

// An enemy that revives on death also draws a card and thinks again.
TEST_F(HeroLifeTest, EnemyRevivingOnDeathThinksAgain) {
  FillDeck(ogre, 2);
  ogre->SetStartAbilityCards(0);  // the revive itself draws nothing: the one card is the enemy's own
  ogre->Effects()->Set(HeroEffects::ReviveOnDeath);
  Kill(ogre, KNIGHT);
  Frames(2);
  EXPECT_EQ(ogre->State(), HeroState::Alive);
  EXPECT_EQ(ogre->heroCards.size(), 1u);
  ASSERT_EQ(Command::CommandQueue().size(), 1u);
  auto* think = dynamic_cast<AIThinkCommand*>(Command::CommandQueue().front().get());
  ASSERT_NE(think, nullptr);
  EXPECT_EQ(think->OwnerID(), 2);
  EXPECT_EQ(think->_heroID, ogre->ID());
  EXPECT_TRUE(think->_castUlt);
}

// A boss only reports its knock-out, once and without a death blow: it keeps its hand, its
// statuses and its unlocked cards.
TEST_F(HeroLifeTest, BossOnlyReportsItsKnockOut) {
  ogre->heroAsset->IsBoss = true;
  GiveHand(ogre, {{11, false}});
  AddStacks<EffectID::Power>(ogre, 2);
  LifeEvents events;
  Kill(ogre, KNIGHT);
  Frames(4);
  EXPECT_EQ(events.raised, (std::vector<std::string>{"died Ogre by 600000"}));
  EXPECT_TRUE(Queued().empty());
  EXPECT_FALSE(ogre->CardsLocked());
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Power, OGRE), 2);
  EXPECT_EQ(ogre->State(), HeroState::Dead);
}

// With respawning on, the count runs down at the start of its own side's turns and the hero
// stands up at full health when it falls below 0.
TEST_F(HeroLifeTest, RespawnCountsDownOnItsSidesTurnStarts) {
  ogre->SetCanRevive(true);
  Kill(ogre, KNIGHT);
  Frames(2);
  LifeEvents events;
  TurnStarts(local);
  EXPECT_EQ(ogre->RespawnTurnCount(), 2);
  TurnStarts(enemy);
  EXPECT_EQ(ogre->RespawnTextKey(), "RespawningInTurn");
  EXPECT_EQ(ogre->RespawnTextCount(), 1);
  EXPECT_TRUE(ogre->RespawnInfoShown());
  TurnStarts(enemy);
  EXPECT_EQ(ogre->RespawnTextKey(), "RespawningNextTurn");
  EXPECT_EQ(ogre->State(), HeroState::Dead);
  TurnStarts(enemy);
  EXPECT_EQ(ogre->State(), HeroState::Alive);
  EXPECT_EQ(ogre->Health(), 40);
  EXPECT_EQ(ogre->RespawnTurnCount(), 2);
  EXPECT_FALSE(ogre->RespawnInfoShown());
  EXPECT_EQ(events.raised, (std::vector<std::string>{"revive Ogre", "respawned Ogre"}));
}

// Without respawning the dead stay dead; a character that is neither hero nor monster cannot
// stand up, so it is not reported as respawned.
TEST_F(HeroLifeTest, OnlyHeroesAndMonstersThatMayReviveRespawn) {
  Kill(ogre, KNIGHT);
  Frames(2);
  for (int i = 0; i < 4; ++i) TurnStarts(enemy);
  EXPECT_EQ(ogre->State(), HeroState::Dead);
  EXPECT_EQ(ogre->RespawnTurnCount(), 2);

  ogre->heroAsset->Type = HeroType::DoNotUse;
  ogre->SetCanRevive(true);
  LifeEvents events;
  for (int i = 0; i < 3; ++i) TurnStarts(enemy);
  EXPECT_EQ(ogre->State(), HeroState::Dead);
  EXPECT_EQ(ogre->RespawnTurnCount(), 2);
  EXPECT_TRUE(events.raised.empty());
}

// Reviving early costs one action point per remaining respawn turn, only in the player's turn
// and only for a knocked-out hero.
TEST_F(HeroLifeTest, ReviveNowCostsTheRemainingTurns) {
  run->playerTurn = true;
  knight->SetHealth(10);
  knight->SetHeroAP(4);
  knight->OnClick_ReviveNowButton();  // a standing hero is neither healed nor charged
  EXPECT_EQ(knight->Health(), 10);
  EXPECT_EQ(knight->HeroAP(), 4);
  run->playerTurn = false;
  Kill(knight, OGRE);
  Frames(2);
  knight->SetHeroAP(2);
  knight->OnClick_ReviveNowButton();
  EXPECT_EQ(knight->State(), HeroState::Dead);
  run->playerTurn = true;
  knight->SetHeroAP(1);
  knight->OnClick_ReviveNowButton();
  EXPECT_EQ(knight->State(), HeroState::Dead);
  knight->SetHeroAP(2);
  knight->OnClick_ReviveNowButton();
  EXPECT_EQ(knight->State(), HeroState::Alive);
  EXPECT_EQ(knight->Health(), 30);
  EXPECT_EQ(knight->HeroAP(), 0);
}

struct ReviveCase {
  const char* name;
  float percent;
  int flat;
  int health;
  HeroState state;
};

class ReviveTest : public HeroLifeTest, public ::testing::WithParamInterface<ReviveCase> {};

// A hero of 41 health, knocked out, revived.
TEST_P(ReviveTest, SetsTheRevivedHealth) {
  const ReviveCase& c = GetParam();
  HeroVisual* monk = MakeHero("Monk", Asset("Monk", HeroType::Hero, 41), local);
  monk->LoadHeroInfoFromAsset(true, false);
  monk->StolenGold = 3;
  monk->Die(OGRE);
  LifeEvents events;
  monk->Revive(c.percent, KNIGHT, false, false, c.flat, false);
  EXPECT_EQ(monk->Health(), c.health);
  EXPECT_EQ(monk->State(), c.state);
  EXPECT_EQ(monk->HeroAP(), 2);
  EXPECT_EQ(monk->StolenGold, 0);
  EXPECT_EQ(events.raised, std::vector<std::string>{"revive Monk"});
}

INSTANTIATE_TEST_SUITE_P(Revives, ReviveTest,
                         ::testing::Values(ReviveCase{"HalfRoundsToEven", 0.5f, 0, 20, HeroState::Alive},
                                           ReviveCase{"PercentIsClamped", 3.0f, 0, 41, HeroState::Alive},
                                           ReviveCase{"FlatAboveTheMaximum", 0.1f, 500, 41, HeroState::Alive},
                                           ReviveCase{"NegativeFlatGivesOne", 0.1f, -3, 1, HeroState::Alive},
                                           ReviveCase{"FlatWins", 1.0f, 7, 7, HeroState::Alive},
                                           ReviveCase{"NothingLeavesItKnockedOut", 0.0f, 0, 0, HeroState::Dead}),
                         [](const ::testing::TestParamInfo<ReviveCase>& i) { return std::string(i.param.name); });

// An enemy that flees in a breach battle is Dead, not Exposed, is reported at once and pays
// none of the gold it stole.
TEST_F(HeroLifeTest, EscapeInABreachIsDeathWithoutGold) {
  run->battleType = NodeBattleID::Breach;
  ogre->StolenGold = 6;
  GiveHand(ogre, {{11, false}});
  LifeEvents events;
  ogre->Escape();
  EXPECT_EQ(ogre->State(), HeroState::Dead);
  EXPECT_EQ(events.raised, std::vector<std::string>{"died Ogre by 0"});
  EXPECT_EQ(Queued().size(), 2u);
  Frames(3);
  EXPECT_TRUE(run->stolenGold.empty());
  EXPECT_EQ(ogre->State(), HeroState::Dead);
}

// Stolen gold is paid back once: an exposed enemy that a heal stands up again and that falls a
// second time has nothing left to pay.
TEST_F(HeroLifeTest, StolenGoldIsPaidBackOnce) {
  RegisterDamageEffectsTemplates();
  Settings::SetLanguage(Localizer::Languages::English);
  run->battleType = NodeBattleID::Breach;
  ogre->StolenGold = 7;
  Kill(ogre, KNIGHT);
  EXPECT_EQ(ogre->State(), HeroState::Exposed);
  Frames(2);
  EXPECT_EQ(run->stolenGold, std::vector<int>{7});
  EXPECT_EQ(run->goldShowers, (std::vector<std::pair<HeroVisual*, int>>{{ogre, 7}}));
  // The gold floats over the enemy, larger than the words of a rule.
  bool floated = false;
  for (DamageEffects* item : engine::GameObject::FindObjectsOfType<DamageEffects>(true))
    if (item->AmountText && item->AmountText->text().find("7 Gold!") != std::string::npos) {
      floated = true;
      EXPECT_FLOAT_EQ(item->transform()->localScale().x, 2);
    }
  EXPECT_TRUE(floated);
  EXPECT_EQ(ogre->StolenGold, 0);
  ogre->Heal(HealType::Direct, 10, KNIGHT, false);
  EXPECT_EQ(ogre->State(), HeroState::Alive);
  run->battleType = NodeBattleID::Last_Not_A_Battle_Type;
  Kill(ogre, KNIGHT);
  Frames(2);
  EXPECT_EQ(run->stolenGold, std::vector<int>{7});
}

// An exposed enemy is reported without the knock-out sequence and keeps its state.
TEST_F(HeroLifeTest, ExposeOnlyReports) {
  LifeEvents events;
  ogre->Expose(KNIGHT);
  EXPECT_EQ(ogre->Health(), 0);
  EXPECT_EQ(ogre->State(), HeroState::Alive);
  EXPECT_EQ(events.raised, std::vector<std::string>{"died Ogre by 0"});
}

// Area effects reach a hero through its character operations: the combo is the hero's own.
TEST_F(HeroLifeTest, CharacterOperationsReachTheHerosOwnParts) {
  engine::GameObject* go = engine::GameObject::Create("Rogue");
  go->AddComponent<HeroStatus>();
  go->AddComponent<IDHolder>();
  auto* combos = go->AddComponent<HeroCombos>();
  auto* channel = go->AddComponent<HeroChanneling>();
  auto* rogue = go->AddComponent<HeroVisual>();
  ICharacter* c = rogue;
  EXPECT_EQ(c->Combo(), combos);
  EXPECT_EQ(rogue->Channeling(), channel);
}

// Elusive enemies come from the project's own economy tuning; the tests raise its appear chance.
class ElusiveTest : public HeroLifeTest {
 protected:
  void SetUp() override {
    RegisterFoundationAssetTypes();
    HeroLifeTest::SetUp();
    economy = EconomyAsset::Get();
    ASSERT_NE(economy, nullptr);
  }
  void TearDown() override {
    EconomyAsset::Forget();
    HeroLifeTest::TearDown();
  }
  std::shared_ptr<EconomyAsset> economy;
};

// A knocked-out monster may come back as an elusive enemy of the stage's pool: it stays knocked
// out, counts its respawn down from that moment and stands up as the elusive enemy when the
// count runs out; without a chance to spawn it is knocked out for good.
TEST_F(ElusiveTest, KnockedOutMonsterMayReturnAsAnElusiveEnemy) {
  economy->ELLUSIVE_APPEAR_CHANCE = 1.0f;
  run->roll = [](HeroDifficulty, bool elusive) {
    return elusive ? Asset("Elusive Wisp", HeroType::Monster, 25) : nullptr;
  };
  Kill(ogre, KNIGHT);
  Frames(2);
  EXPECT_FALSE(ogre->SpawningElusive);
  EXPECT_EQ(ogre->RespawnTurnCount(), 2);

  ogre->Revive(1.0f, OGRE, false, false, 0, false);
  run->elusiveMaySpawn = true;
  Kill(ogre, KNIGHT);
  Frames(2);
  EXPECT_TRUE(ogre->SpawningElusive);
  EXPECT_TRUE(ogre->IsEllusive);
  EXPECT_EQ(run->elusiveMarks, 1);
  EXPECT_EQ(ogre->State(), HeroState::Dead);
  EXPECT_LT(ogre->RespawnTurnCount(), 2);  // counted down once at once
  EXPECT_TRUE(ogre->RespawnInfoShown());
  for (int i = 0; i < 2 && ogre->State() != HeroState::Alive; ++i) TurnStarts(enemy);
  EXPECT_EQ(ogre->State(), HeroState::Alive);
  EXPECT_EQ(ogre->heroAsset->name, "Elusive Wisp");
}

// With no elusive enemy in the stage's pool to change into, the monster is knocked out for good
// instead of standing up again as itself.
TEST_F(ElusiveTest, WithoutAnElusiveEnemyToRollTheMonsterStaysDown) {
  economy->ELLUSIVE_APPEAR_CHANCE = 1.0f;
  run->elusiveMaySpawn = true;
  Kill(ogre, KNIGHT);
  Frames(2);
  EXPECT_FALSE(ogre->SpawningElusive);
  EXPECT_FALSE(ogre->RespawnInfoShown());
  for (int i = 0; i < 4; ++i) TurnStarts(enemy);
  EXPECT_EQ(ogre->State(), HeroState::Dead);
  EXPECT_EQ(ogre->heroAsset->name, "Ogre");
  EXPECT_EQ(Logged(engine::LogType::Error, "has no elusive monster to change into"), 1);
}

// A boss-difficulty monster never turns elusive.
TEST_F(ElusiveTest, BossDifficultyNeverTurnsElusive) {
  economy->ELLUSIVE_APPEAR_CHANCE = 1.0f;
  run->elusiveMaySpawn = true;
  ogre->heroAsset->HeroDifficulty = HeroDifficulty::Boss;
  Kill(ogre, KNIGHT);
  Frames(2);
  EXPECT_FALSE(ogre->SpawningElusive);
}

// An elusive enemy pays gold from its difficulty's range, the minimum included and the maximum
// not.
TEST_F(ElusiveTest, ElusiveEnemyPaysGoldOfItsDifficulty) {
  HeroVisual* imp = MakeHero("Imp", Asset("Elusive Imp", HeroType::Monster, 10), enemy);
  imp->heroAsset->HeroDifficulty = HeroDifficulty::Normal;
  imp->LoadHeroInfoFromAsset(true, false);
  Kill(imp, KNIGHT);
  Frames(2);
  ASSERT_EQ(run->totalGold.size(), 1u);
  EXPECT_GE(run->totalGold[0], economy->GOLD_ELLUSIVE_NORMAL_MIN);
  EXPECT_LT(run->totalGold[0], economy->GOLD_ELLUSIVE_NORMAL_MAX);
}

// A loss of health on a hero that is already knocked out does not knock it out again.
TEST_F(HeroLifeTest, LossOnAKnockedOutHeroIsNoSecondKnockOut) {
  GiveHand(ogre, {{11, false}});
  LifeEvents events;
  ogre->ChangeHealth(-50);
  Frames(2);
  ogre->ChangeHealth(-5);
  Frames(3);
  EXPECT_EQ(events.raised, std::vector<std::string>{"died Ogre by 0"});
  EXPECT_EQ(Queued().size(), 2u);  // the hand was thrown away once
}

}  // namespace
}  // namespace hero_rules_test
