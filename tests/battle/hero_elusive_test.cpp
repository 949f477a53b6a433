// Enemy swaps in place (elusive enemies and back, a fled enemy's replacement, the breach shard)
// and the gold an enemy is worth.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/hero_deck.h"
#include "board/damage_effects.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/settings/settings.h"
#include "hero_view_support.h"

namespace hero_rules_test {
namespace {

constexpr int KNIGHT = 600000;

std::shared_ptr<CardAsset> Card(const std::string& name) {
  auto a = std::make_shared<CardAsset>();
  a->name = name;
  a->ID = "card-" + name;
  return a;
}

std::shared_ptr<HeroAsset> Monster(const std::string& name, int maxHealth, const std::string& card,
                                   HeroDifficulty difficulty = HeroDifficulty::Normal) {
  auto a = std::make_shared<HeroAsset>();
  a->name = name;
  a->Type = HeroType::Monster;
  a->MaxHealth = maxHealth;
  a->HeroDifficulty = difficulty;
  HeroAsset::MonsterCard entry;
  entry.Card.Set(Card(card));
  a->MonsterCards.push_back(entry);
  return a;
}

std::vector<std::string> DeckNames(HeroDeck* deck) {
  std::vector<std::string> names;
  for (const auto& c : deck->Cards()) names.push_back(c->name);
  return names;
}

class HeroSwapTest : public HeroViewTest {
 protected:
  void SetUp() override {
    RegisterFoundationAssetTypes();
    HeroViewTest::SetUp();
    run->roll = [this](HeroDifficulty, bool elusive) {
      rolls.push_back(elusive ? "elusive" : "ordinary");
      return elusive ? Monster("Elusive Sprite", 50, "Glimmer") : Monster("Bandit", 30, "Stab");
    };
    run->elusiveMaySpawn = true;
    economy = EconomyAsset::Get();
    ASSERT_NE(economy, nullptr);
    economy->ELLUSIVE_APPEAR_CHANCE = 1.0f;
    goblin = BuildHero("Goblin", enemy, 40);
    goblin->heroAsset = Monster("Goblin", 40, "Club");
    goblin->OriginalHeroAsset = nullptr;
    goblin->LoadHeroInfoFromAsset(true, false);
    for (const auto& card : goblin->heroAsset->AllCards()) goblin->heroDeck->AddCard(card);
    GiveHand(goblin, {{31, false}});
  }
  void TearDown() override {
    EconomyAsset::Forget();
    HeroViewTest::TearDown();
  }
  void Kill(HeroVisual* hero) {
    hero->Damage(DamageSource::Direct, ComboType::Void, 500, KNIGHT, false, false);
    Frames(2);
  }
  void TurnStarts(Player* side) {
    EventTurnInitiationStart e(side);
    BaseEvent<EventTurnInitiationStart>::Trigger(nullptr, e);
  }

  std::shared_ptr<EconomyAsset> economy;
  HeroVisual* goblin = nullptr;
  std::vector<std::string> rolls;
};

// A knocked-out monster that turns elusive keeps its slot and id, gets an empty hand and a deck
// rebuilt from the new monster, shows the Arena gold icon and stands up at its side's next turn
// start. Knocked out again, it turns back into the monster it replaced, which stays down, and no
// second elusive enemy comes in that battle.
TEST_F(HeroSwapTest, AnElusiveEnemyComesAndGoes) {
  const int id = goblin->ID();
  Kill(goblin);
  EXPECT_EQ(rolls, std::vector<std::string>{"elusive"});
  EXPECT_TRUE(goblin->IsEllusive);
  EXPECT_EQ(run->elusiveMarks, 1);
  EXPECT_EQ(goblin->heroAsset->name, "Elusive Sprite");
  EXPECT_EQ(goblin->OriginalHeroAsset->name, "Goblin");
  EXPECT_EQ(goblin->ID(), id);
  EXPECT_TRUE(goblin->heroCards.empty()) << "its hand is emptied";
  EXPECT_EQ(DeckNames(goblin->heroDeck), std::vector<std::string>{"Glimmer"});
  EXPECT_EQ(goblin->heroDeck->DrawPileSize(), 1);
  EXPECT_TRUE(Shown(goblin->view.ArenaBonusGoldIcon));
  EXPECT_EQ(goblin->State(), HeroState::Dead);

  TurnStarts(enemy);
  EXPECT_EQ(goblin->State(), HeroState::Alive);
  EXPECT_EQ(goblin->Health(), 50);

  Kill(goblin);
  EXPECT_FALSE(goblin->IsEllusive);
  EXPECT_EQ(goblin->heroAsset->name, "Goblin");
  EXPECT_EQ(DeckNames(goblin->heroDeck), std::vector<std::string>{"Club"});
  EXPECT_EQ(goblin->State(), HeroState::Dead);
  EXPECT_EQ(rolls.size(), 1u);
  EXPECT_EQ(Logged(engine::LogType::Log, "Resetting Hero from Elusive back to Goblin"), 1);
  TurnStarts(enemy);
  TurnStarts(enemy);
  EXPECT_EQ(goblin->State(), HeroState::Dead);
}

// A fled enemy's replacement is rolled as an ordinary monster and keeps the hero's health; the
// elusive bookkeeping is untouched.
TEST_F(HeroSwapTest, RollNewEnemyKeepsHealthAndSlot) {
  goblin->SetHealth(25);
  goblin->RollNewEnemy();
  EXPECT_EQ(rolls, std::vector<std::string>{"ordinary"});
  EXPECT_EQ(goblin->heroAsset->name, "Bandit");
  EXPECT_EQ(goblin->Health(), 25);
  EXPECT_EQ(goblin->OriginalHeroAsset, nullptr);
  EXPECT_EQ(run->elusiveMarks, 0);
  EXPECT_EQ(DeckNames(goblin->heroDeck), std::vector<std::string>{"Stab"});
}

// Without a monster to change into (no run to roll from), the hero stays what it is.
TEST_F(HeroSwapTest, ASwapWithoutANewMonsterChangesNothing) {
  run->roll = nullptr;
  goblin->SetEllusive();
  goblin->SetBreachShard();
  EXPECT_FALSE(goblin->IsEllusive);
  EXPECT_EQ(goblin->heroAsset->name, "Goblin");
  EXPECT_EQ(DeckNames(goblin->heroDeck), std::vector<std::string>{"Club"});
  EXPECT_EQ(goblin->heroCards.size(), 1u) << "its hand is kept";
}

// The breach shard comes from the hero catalogue by its fixed id.
TEST_F(HeroSwapTest, TheBreachShardReplacesTheEnemy) {
  run->catalogue["0cb6081e-016e-474e-a38e-1ad7c6150d6b"] = Monster("Breach Shard", 100, "Pulse");
  goblin->SetBreachShard();
  EXPECT_EQ(goblin->heroAsset->name, "Breach Shard");
  EXPECT_EQ(goblin->OriginalHeroAsset->name, "Goblin");
  EXPECT_EQ(goblin->RespawnTurnCount(), 1);
}

// The bounds an enemy shows by its kind and difficulty, lowered by its gold reduction (not for an
// elusive one), raised by the wealth blessing, plus what it stole.
TEST_F(HeroSwapTest, GoldRewardBounds) {
  economy->GOLD_ELITE_NORMAL_MIN = 20, economy->GOLD_ELITE_NORMAL_MAX = 30;
  economy->GOLD_TRASH_NORMAL_MIN = 5, economy->GOLD_TRASH_NORMAL_MAX = 9;
  economy->GOLD_ELLUSIVE_NORMAL_MIN = 40, economy->GOLD_ELLUSIVE_NORMAL_MAX = 60;
  economy->GOLD_BOSS_MIN = 100, economy->GOLD_BOSS_MAX = 150;
  struct Case {
    const char* name;
    HeroDifficulty difficulty;
    bool elite, blessed;
    float reduce;
    int stolen;
    const char* shown;
  };
  const Case cases[] = {
      {"Goblin", HeroDifficulty::Normal, true, false, 0.1f, 0, "18 - 27"},
      {"Goblin", HeroDifficulty::Normal, true, false, 0.1f, 5, "23 - 32"},
      {"Goblin", HeroDifficulty::Normal, false, false, 0.0f, 0, "5 - 9"},
      {"Elusive Sprite", HeroDifficulty::Normal, true, false, 0.5f, 0, "40 - 60"},
      {"Goblin", HeroDifficulty::Normal, false, true, 0.0f, 0, "6 - 11"},
      {"Goblin", HeroDifficulty::Boss, false, false, 0.0f, 0, "100 - 150"},
      {"Goblin", HeroDifficulty::Hardcore, false, false, 0.0f, 0, "0"},
      {"Goblin", HeroDifficulty::Hardcore, false, false, 0.0f, 4, "4 - 4"},
  };
  for (const Case& c : cases) {
    goblin->heroAsset = Monster(c.name, 40, "Club", c.difficulty);
    goblin->IsEliteMonster = c.elite;
    goblin->Effects()->SetGoldReducePercent(c.reduce);
    goblin->StolenGold = c.stolen;
    run->wealth = c.blessed;
    goblin->AwardGold(false);
    EXPECT_EQ(goblin->view._goldRewardsValue->text(), c.shown) << c.name << " " << c.shown;
  }
}

// Paid gold is drawn from the bounds (the maximum excluded), added to the run and floated over
// the enemy, and the stolen gold is settled; a player's hero is worth nothing.
TEST_F(HeroSwapTest, AwardedGoldIsDrawnFromTheBounds) {
  RegisterDamageEffectsTemplates();
  Settings::SetLanguage(Localizer::Languages::English);
  economy->GOLD_TRASH_NORMAL_MIN = 10, economy->GOLD_TRASH_NORMAL_MAX = 13;
  std::multiset<std::string> paid;
  for (int i = 0; i < 40; ++i) {
    goblin->StolenGold = 2;
    goblin->AwardGold(true);
    ASSERT_EQ(goblin->StolenGold, 0);
    ASSERT_GE(run->totalGold.back(), 12);
    ASSERT_LT(run->totalGold.back(), 15);
    ASSERT_EQ(run->goldShowers.back(), (std::pair<HeroVisual*, int>{goblin, run->totalGold.back()}));
    paid.insert("<align=\"center\"><color=#FFD800FF>" + std::to_string(run->totalGold.back()) + " Gold!");
  }
  // Each payment floats over the enemy in the colour of words.
  std::multiset<std::string> floated;
  for (DamageEffects* item : engine::GameObject::FindObjectsOfType<DamageEffects>(true))
    if (item->AmountText) floated.insert(item->AmountText->text());
  EXPECT_EQ(floated, paid);
  HeroVisual* paladin = BuildHero("Paladin", local, 40);
  run->totalGold.clear();
  paladin->AwardGold(true);
  EXPECT_TRUE(run->totalGold.empty());
}

}  // namespace
}  // namespace hero_rules_test
