// Every shipped monster fights three rounds against the squad in the shipped content: in a shipped
// wave that fields it (the first battle's when that one does), made the kind of monster each of its
// passives is for and given that passive the game's own way (its passive card cast on itself, as at
// the start of a battle; the commands that gives it are the passive card's, see command_users.h). The squad plays its
// cards at the wave and the enemy AI casts the monsters' cards. Nothing may throw or log an error, the passive must be
// on the monster, every spell cast must reach its end, and the player's turns must keep coming. One row per monster and
// passive (one for a monster without any), so a failure names both. A boss fights with its boss
// behaviour, which rotates its passive cards at the start of each of its side's turns; before the
// fight, each of those cards is given to it as the rotation gives it, and each form of the final
// boss fights in the battle of its school, which draws its passives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "board/hero_visual.h"
#include "board/hero_visual_rules.h"
#include "campaign/command_users.h"
#include "campaign/core/boss_behaviour.h"
#include "campaign/first_battle_support.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/command.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_match.h"
#include "spells/spell_effect_base.h"
#include "status/base_status_effect.h"
#include "support/checkout_paths.h"
#include "ui/battle/first_battle.h"

namespace monster_sweep_test {
namespace {

using first_battle_support::DT;

struct MonsterRow {
  std::string monster;  // the asset path under the content folder, without ".json"
  std::string wave;     // a shipped wave that fields it
  std::string type;     // the passive's kind: Trash, Elite, SuperElite or Boss; "" for none
  std::string card;     // the passive card's path; "" for none (and for a boss's rotating passives)
  std::string school;   // the final boss's: the run's final-boss school that picks its passives
};

void PrintTo(const MonsterRow& row, std::ostream* os) {
  *os << row.monster << (row.type.empty() ? "" : " as " + row.type) << (row.school.empty() ? "" : " of " + row.school);
}

std::string RowName(const testing::TestParamInfo<MonsterRow>& info) {
  std::string s;
  for (char c : std::filesystem::path(info.param.monster).filename().string() + info.param.type + info.param.school)
    if (std::isalnum(static_cast<unsigned char>(c))) s += c;
  return s;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped waves that field a monster, the first battle's first.
std::string WaveFielding(const std::string& monster) {
  const std::filesystem::path root = std::filesystem::path(SHARDLANE_CONTENT_DIR) / "Waves";
  std::vector<std::string> waves;
  for (const auto& file : std::filesystem::directory_iterator(root))
    if (file.path().extension() == ".json" && ReadText(file.path()).find("\"" + monster + "\"") != std::string::npos)
      waves.push_back("Waves/" + file.path().stem().string());
  std::sort(waves.begin(), waves.end(), [](const std::string& a, const std::string& b) {
    const bool aFirst = a == FirstBattleSetup::WAVE_PATH, bFirst = b == FirstBattleSetup::WAVE_PATH;
    return aFirst != bFirst ? aFirst : a < b;
  });
  return waves.empty() ? std::string() : waves.front();
}

// The boss behaviour the monster's extra data names ("" for none).
std::string BossBehaviourOf(const std::string& monsterJson) {
  static const std::regex extra(R"re("ExtraData"\s*:\s*"([^"]+)")re");
  static const std::regex script(R"re("Value"\s*:\s*"(Gauntlet_\w*Boss\w*)")re");
  std::smatch m;
  if (!std::regex_search(monsterJson, m, extra)) return "";
  const std::string data = ReadText(std::filesystem::path(SHARDLANE_CONTENT_DIR) / (m[1].str() + ".json"));
  return std::regex_search(data, m, script) ? m[1].str() : "";
}

// The schools the final boss's passives are drawn by, as the run rolls them.
const std::pair<const char*, ComboType> kFinalBossSchools[] = {{"Arcana", ComboType::Arcana},
                                                               {"Elemental", ComboType::Elemental},
                                                               {"Light", ComboType::Light},
                                                               {"Nature", ComboType::Nature},
                                                               {"Void", ComboType::Void}};

// The final island's battle for a final-boss school, as its stage names it ("" for none): each
// school's battle fields the final boss's form of that school.
std::string FinalBattleOf(const std::string& school) {
  const std::string stage = ReadText(std::filesystem::path(SHARDLANE_CONTENT_DIR) / "Stages/Boss.json");
  const std::regex battle("\"_vekor" + school + R"re(Battle"\s*:\s*"([^"]+)")re");
  std::smatch m;
  return std::regex_search(stage, m, battle) ? m[1].str() : std::string();
}

// Every shipped monster with each passive a kind of monster can be given (an "Any" passive is for
// no kind, so no battle gives it); a boss with its boss behaviour, each form of the final boss in
// its school's battle; a monster without either fights as itself.
std::vector<MonsterRow> ShippedMonsters() {
  std::vector<MonsterRow> rows;
  const std::filesystem::path root = std::filesystem::path(SHARDLANE_CONTENT_DIR) / "Monsters";
  const std::regex entry(R"re(\{\s*"Type"\s*:\s*"(Trash|Elite|SuperElite|Boss)"\s*,\s*"Card"\s*:\s*"([^"]+)"\s*\})re");
  for (const auto& dir : std::filesystem::directory_iterator(root)) {
    const std::string name = dir.path().filename().string();
    const std::string json = ReadText(dir.path() / (name + ".json"));
    if (json.find("\"HeroAsset\"") == std::string::npos) continue;
    const std::string monster = "Monsters/" + name + "/" + name;
    const std::string wave = WaveFielding(monster);
    const size_t before = rows.size();
    if (const std::string boss = BossBehaviourOf(json); boss == "Gauntlet_BossVekor") {
      for (const auto& [school, value] : kFinalBossSchools)
        if (const std::string formWave = FinalBattleOf(school);
            ReadText(std::filesystem::path(SHARDLANE_CONTENT_DIR) / (formWave + ".json")).find("\"" + monster + "\"") !=
            std::string::npos)
          rows.push_back({monster, formWave, "Boss", "", school});
    } else if (!boss.empty()) {
      rows.push_back({monster, wave, "Boss", "", ""});
    }
    const auto passives = json.find("\"Passives\"");
    if (passives != std::string::npos)
      for (std::sregex_iterator m(json.begin() + static_cast<std::ptrdiff_t>(passives), json.end(), entry), end;
           m != end; ++m)
        rows.push_back({monster, wave, (*m)[1], (*m)[2], ""});
    if (rows.size() == before) rows.push_back({monster, wave, "", "", ""});
  }
  std::sort(rows.begin(), rows.end(), [](const MonsterRow& a, const MonsterRow& b) {
    return a.monster + a.type + a.school < b.monster + b.type + b.school;
  });
  return rows;
}

class MonsterSweepTest : public first_battle_support::FirstBattleFixture,
                         public testing::WithParamInterface<MonsterRow> {
 protected:
  std::string ContentPath() const override { return SHARDLANE_CONTENT_DIR; }

  void SetUp() override {
    FirstBattleFixture::SetUp();
    EventSpellEffectCreated::Subcribe(_onSpellCreated);
    EventSpellEffectEnded::Subcribe(_onSpellEnded);
  }
  void TearDown() override {
    EventSpellEffectEnded::Unsubcribe(_onSpellEnded);
    EventSpellEffectCreated::Unsubcribe(_onSpellCreated);
    FirstBattleFixture::TearDown();
  }

  bool UntilPlayersTurn(float limit = 60) {
    for (float t = 0; t < limit && !completed; t += DT) {
      if (PlayersTurn() && Command::CommandQueue().empty()) return true;
      // A boss opens its battle with a dialogue, read through before the fight starts.
      if (!ReadBossDialogue()) Frame();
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

  // The status the passive card gave the hero, found by its card (null when none).
  static BaseStatusEffect* PassiveStatus(HeroVisual* hero, const CardAsset& passive) {
    for (auto& [id, list] : BaseStatusEffect::AllEffects())
      for (BaseStatusEffect* s : list)
        if (s && !s->Ended() && s->TargetID == hero->ID())
          if (auto card = s->Card(); card && card->CardAsset && card->CardAsset->ID == passive.ID) return s;
    return nullptr;
  }
  static bool CarriesPassive(HeroVisual* hero, const CardAsset& passive) { return PassiveStatus(hero, passive); }

  // Gives the hero the passive card by `give`, waits for its status and records the commands that
  // gave it: the passive card is their shipped user.
  template <class Give>
  void GivePassive(HeroVisual* hero, const CardAsset& passive, Give give) {
    const auto runsBefore = Command::RunsByClass();
    give();
    for (int i = 0; i < 120 && !CarriesPassive(hero, passive); ++i) Frame();
    EXPECT_TRUE(CarriesPassive(hero, passive)) << hero->Name() << " did not receive " << passive.name;
    std::set<std::string> ran;
    command_users::NoteRunSince(runsBefore, ran);
    EXPECT_EQ(command_users::NotRun(passive.name, ran), "")
        << passive.name << " is the shipped user of these, and giving it ran none";
    command_users::Record(ran, passive.name, "passive");
  }

  // The cards of the spells cast so far that have not reached their end.
  std::string SpellsNotEnded() const {
    std::string out;
    for (const Cast& c : _casts)
      if (!c.ended) out += "\n  " + c.card;
    return out;
  }
  int SpellsCast() const { return static_cast<int>(_casts.size()); }

 private:
  struct Cast {
    engine::Ref<SpellEffectBase> spell;
    std::string card;
    bool ended = false;
  };
  std::vector<Cast> _casts;
  EventSpellEffectCreated::Handler _onSpellCreated{[this](void*, EventSpellEffectCreated& e) {
    CardLogic* card = e.SpellEffect ? e.SpellEffect->Card() : nullptr;
    _casts.push_back({e.SpellEffect, card && card->CardAsset ? card->CardAsset->name : std::string("(no card)")});
  }};
  EventSpellEffectEnded::Handler _onSpellEnded{[this](void*, EventSpellEffectEnded& e) {
    for (Cast& c : _casts)
      if (!c.ended && c.spell.get() && c.spell.get() == e.SpellEffect) {
        c.ended = true;
        break;
      }
  }};
};

TEST_P(MonsterSweepTest, FightsThreeRoundsAgainstTheSquad) {
  const MonsterRow& row = GetParam();
  ASSERT_FALSE(row.wave.empty()) << "no shipped wave fields " << row.monster;
  engine::Random::InitState(20);
  FirstBattleSetup setup;
  setup.wavePath = row.wave;
  scene = BuildFirstBattle(setup);
  ASSERT_TRUE(scene.gauntlet && scene.board);
  // The final boss reads the run's school when its behaviour sets up, on its first frame.
  for (const auto& [school, value] : kFinalBossSchools)
    if (row.school == school) run()->_vekorsPrimaryType = value;
  ASSERT_TRUE(row.school.empty() || EnumName(run()->VekorsPrimaryType(), ComboTypeInfo()) == row.school) << row.school;
  ASSERT_TRUE(UntilPlayersTurn()) << "the player's first turn did not come";
  auto monster = engine::Resources::Load<HeroAsset>(row.monster);
  ASSERT_TRUE(monster) << row.monster << " does not load";

  const size_t logFrom = logs.size();
  HeroVisual* hero = nullptr;
  for (HeroVisual* h : scene.enemy.hero)
    if (h && h->heroAsset && h->heroAsset->ID == monster->ID) hero = h;
  ASSERT_TRUE(hero) << row.monster << " does not stand in " << row.wave;
  if (!row.card.empty()) {
    auto passive = engine::Resources::Load<CardAsset>(row.card);
    ASSERT_TRUE(passive) << "the passive " << row.card << " does not load";
    hero->IsEllusive = row.type == "Trash";
    hero->IsEliteMonster = row.type == "Elite";
    hero->IsSuperEliteMonster = row.type == "SuperElite";
    GivePassive(hero, *passive, [hero] { hero->ActivatePassive(); });
  }
  engine::Ref<BossBehaviour> boss;
  if (row.type == "Boss") {
    // Each rotating passive as the rotation gives it (its card played by the boss on itself), then
    // ended as the rotation ends it; the fight below rotates them again at the boss's turn starts.
    BossBehaviour* behaviour = hero->GetComponent<BossBehaviour>();
    ASSERT_TRUE(behaviour && behaviour->SetUp()) << row.monster << " has no boss behaviour set up";
    boss = behaviour;
    ASSERT_GE(behaviour->Passives().size(), 2u) << row.monster << " has too few rotating passives";
    if (!row.school.empty()) {
      // The final boss took the passives of the row's school, not those of the default one.
      std::vector<std::string> ids;
      for (const auto& p : behaviour->Passives()) ids.push_back(p ? p->ID : "");
      EXPECT_EQ(ids, BossBehaviour::FinalBossPassiveIDs(run()->VekorsPrimaryType())) << row.school;
    }
    for (const std::shared_ptr<CardAsset>& passive : behaviour->Passives()) {
      ASSERT_TRUE(passive);
      // One the rotation already gave is ended first, so the wait below sees this giving's status.
      if (BaseStatusEffect* status = PassiveStatus(hero, *passive)) status->End();
      GivePassive(hero, *passive, [hero, passive] { hero_rules::PlayPassiveCard(hero, passive); });
      if (BaseStatusEffect* status = PassiveStatus(hero, *passive)) status->End();
      Frames(2);
    }
  }

  // The squad's three turns, each followed by the wave's; the battle may end before.
  PlayBattle(true, 3);
  if (!completed) {
    EXPECT_TRUE(UntilPlayersTurn(120)) << "the player's fourth turn did not start";
  }
  Frames(60);
  // The boss's turns rotated its passives in (the behaviour is gone once the battle is won).
  if (boss) {
    EXPECT_NE(boss->LastPassivePick(), -1) << "no rotating passive was given at the boss's turns";
  }
  EXPECT_GT(SpellsCast(), 0) << "no spell was cast";
  EXPECT_EQ(SpellsNotEnded(), "") << "spells that never ended";
  EXPECT_EQ(ErrorsSince(logFrom), "") << row.monster << (row.type.empty() ? "" : " as " + row.type) << " logged errors";
}

INSTANTIATE_TEST_SUITE_P(ShippedMonsters, MonsterSweepTest, testing::ValuesIn(ShippedMonsters()), RowName);

}  // namespace
}  // namespace monster_sweep_test
