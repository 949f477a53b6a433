// Every shipped monster that carries a trait as a passive, in the shipped first battle: where it
// stands in the first battle's wave it is made the kind of monster its passive is for, receives the passive the game's own way (its passive card cast on
// itself, as at the start of a battle) and fights one round against the squad. Nothing may log an
// error, the trait must be on it, and the player's next turn must come. One row per monster and
// passive, so a failure names both.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "board/hero_visual.h"
#include "campaign/battle/first_battle.h"
#include "campaign/first_battle_support.h"
#include "commands/command.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_match.h"
#include "status/base_status_effect.h"

namespace monster_sweep_test {
namespace {

using first_battle_support::DT;

struct MonsterRow {
  std::string monster;  // the asset path under the content folder, without ".json"
  std::string type;     // the passive's kind: Trash, Elite, SuperElite or Boss
  std::string card;     // the passive card's path
};

void PrintTo(const MonsterRow& row, std::ostream* os) { *os << row.monster << " as " << row.type; }

std::string RowName(const testing::TestParamInfo<MonsterRow>& info) {
  std::string s;
  for (char c : std::filesystem::path(info.param.monster).filename().string() + info.param.type)
    if (std::isalnum(static_cast<unsigned char>(c))) s += c;
  return s;
}

// The shipped monsters' passives that are traits (the trait cards stand with the monsters' cards;
// the special marks of bosses and elites are a family of their own).
std::vector<MonsterRow> TraitBearingMonsters() {
  std::vector<MonsterRow> rows;
  const std::filesystem::path root = std::filesystem::path(SHARDLANE_CONTENT_DIR) / "Monsters";
  const std::regex entry(R"re(\{\s*"Type"\s*:\s*"(\w+)"\s*,\s*"Card"\s*:\s*"(Card Importer/Monsters/[^"]+)"\s*\})re");
  for (const auto& dir : std::filesystem::directory_iterator(root)) {
    const std::string name = dir.path().filename().string();
    std::ifstream in(dir.path() / (name + ".json"));
    if (!in) continue;
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    const auto passives = json.find("\"Passives\"");
    if (passives == std::string::npos) continue;
    for (std::sregex_iterator m(json.begin() + static_cast<std::ptrdiff_t>(passives), json.end(), entry), end; m != end; ++m)
      rows.push_back({"Monsters/" + name + "/" + name, (*m)[1], (*m)[2]});
  }
  std::sort(rows.begin(), rows.end(), [](const MonsterRow& a, const MonsterRow& b) {
    return a.monster + a.type < b.monster + b.type;
  });
  return rows;
}

class MonsterSweepTest : public first_battle_support::FirstBattleFixture, public testing::WithParamInterface<MonsterRow> {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }

  void SetUp() override {
    FirstBattleFixture::SetUp();
    EventTurnStarted::Subcribe(_onTurnStarted);
  }
  void TearDown() override {
    EventTurnStarted::Unsubcribe(_onTurnStarted);
    FirstBattleFixture::TearDown();
  }

  bool UntilPlayersTurn(float limit = 60) {
    for (float t = 0; t < limit && !completed; t += DT) {
      if (PlayersTurn() && Command::CommandQueue().empty()) return true;
      Frame();
    }
    return PlayersTurn();
  }

  std::string ErrorsSince(size_t from) const {
    std::string out;
    for (size_t i = from; i < logs.size(); ++i)
      if (logs[i].first == engine::LogType::Error || logs[i].first == engine::LogType::Exception ||
          logs[i].first == engine::LogType::Assert)
        out += "\n  " + logs[i].second;
    return out;
  }

  // The status the passive card gave the hero, found by its card.
  static bool CarriesPassive(HeroVisual* hero, const CardAsset& passive) {
    for (auto& [id, list] : BaseStatusEffect::AllEffects())
      for (BaseStatusEffect* s : list)
        if (s && !s->Ended() && s->TargetID == hero->ID())
          if (auto card = s->Card(); card && card->CardAsset && card->CardAsset->ID == passive.ID) return true;
    return false;
  }

  int playerTurnsStarted = 0;

 private:
  EventTurnStarted::Handler _onTurnStarted{[this](void*, EventTurnStarted& e) {
    if (e.Player == scene.local.player) ++playerTurnsStarted;
  }};
};

TEST_P(MonsterSweepTest, BearsItsTraitThroughARound) {
  const MonsterRow& row = GetParam();
  engine::Random::InitState(20);
  scene = BuildFirstBattle();
  ASSERT_TRUE(scene.gauntlet && scene.board);
  ASSERT_TRUE(UntilPlayersTurn()) << "the player's first turn did not come";
  auto monster = engine::Resources::Load<HeroAsset>(row.monster);
  auto passive = engine::Resources::Load<CardAsset>(row.card);
  ASSERT_TRUE(monster && passive) << row.monster << " or its passive " << row.card << " does not load";

  const size_t logFrom = logs.size();
  HeroVisual* hero = nullptr;
  for (HeroVisual* h : scene.enemy.hero)
    if (h && h->heroAsset && h->heroAsset->ID == monster->ID) hero = h;
  ASSERT_TRUE(hero) << row.monster << " does not stand in the first battle's wave";
  hero->IsEllusive = row.type == "Trash";
  hero->IsEliteMonster = row.type == "Elite";
  hero->IsSuperEliteMonster = row.type == "SuperElite";
  hero->ActivatePassive();
  for (int i = 0; i < 120 && !CarriesPassive(hero, *passive); ++i) Frame();
  EXPECT_TRUE(CarriesPassive(hero, *passive)) << hero->Name() << " did not receive " << passive->name;

  const int started = playerTurnsStarted;
  ClickEndTurn();
  for (float t = 0; t < 120 && !completed && playerTurnsStarted == started; t += DT) Frame();
  EXPECT_TRUE(completed || playerTurnsStarted > started) << "the player's next turn did not start";
  EXPECT_EQ(ErrorsSince(logFrom), "") << row.monster << " as " << row.type << " logged errors";
}

INSTANTIATE_TEST_SUITE_P(ShippedMonsters, MonsterSweepTest, testing::ValuesIn(TraitBearingMonsters()), RowName);

}  // namespace
}  // namespace monster_sweep_test
