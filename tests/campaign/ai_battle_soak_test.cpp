// A seeded soak of the shipped first battle, the AI on both sides: every battle plays until it
// completes, or until it has run far longer than a battle takes; then the driver flees, as a
// player would, and the state the battle was left in is read to name why it did not end. The
// soak fails on a battle that did not end for no named cause and on any error line in the log
// (a crash or a sanitizer report ends the process, which fails it too).
//
// ./test plays a few hundred battles; a larger soak is run by hand:
//   SHARDLANE_SOAK_BATTLES=2000 SHARDLANE_SOAK_FIRST_SEED=0 ./build/test/tests_campaign
//       --gtest_filter='AiBattleSoak.*'   (one command line)
// It prints, at its end, the battles played, their frames, and the battles fled with their causes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "support/ai_battle.h"
#include "support/app_fixture.h"

namespace ai_battle_soak_test {
namespace {

// Ten minutes of game time: the longest of the shipped first battles takes under four.
constexpr int kFrameLimit = 60 * 600;
// Time given to a flee: the fleeing banner waits for the local side's next resolution.
constexpr int kFleeFrames = 60 * 120;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

bool Living(const HeroVisual* hero) { return hero && !hero->IsDead() && hero->Health() > 0; }

std::vector<HeroVisual*> LivingHeroes(Player* side) {
  std::vector<HeroVisual*> out;
  if (side && side->heroes)
    for (HeroVisual* hero : side->heroes->List())
      if (Living(hero)) out.push_back(hero);
  return out;
}

// Whether a card of the hero's deck, cast from where the hero stands, can aim at a living hero
// of the other side (the board's own targeting rules, as the AI asks them).
bool ReachesALivingEnemy(HeroVisual* hero) {
  BoardManager* board = BoardManager::instance;
  if (!board || !hero->heroDeck) return false;
  for (const HeroDeck::Card& card : hero->heroDeck->Cards()) {
    if (!card) continue;
    for (BoardSlot* slot : board->TargetingLocationsFor(hero, card.get())) {
      auto* target = slot ? CharacterAs<HeroVisual>(slot->Character()) : nullptr;
      if (Living(target) && target->Owner() != hero->Owner()) return true;
    }
  }
  return false;
}

// Why the battle did not end, read from its state; empty when nothing explains it.
std::string CauseOf(const test_support::AiBattle& battle) {
  GameManager* gm = battle.scene().manager;
  if (!gm) return "";
  const std::vector<HeroVisual*> local = LivingHeroes(gm->LocalPlayer()), enemy = LivingHeroes(gm->RemotePlayer());
  if (local.empty() || enemy.empty()) return "";  // a side is beaten: the battle should have ended
  // The game keeps a beaten hero in its slot, and a card aims at slots: a hero whose every card
  // reaches only the slots of the fallen casts on them without end. Neither AI moves a hero to
  // another lane, which is how a player reaches past them.
  for (const auto* side : {&local, &enemy})
    for (HeroVisual* hero : *side)
      if (ReachesALivingEnemy(hero)) return "";
  return "out of reach: no living hero holds a card that reaches a living enemy from its lane";
}
class AiBattleSoak : public test_support::LoggedAppTest {};

TEST_F(AiBattleSoak, EveryBattleEndsOrIsFledForANamedCause) {
  const int battles = EnvInt("SHARDLANE_SOAK_BATTLES", 200);
  const int first = EnvInt("SHARDLANE_SOAK_FIRST_SEED", 1000);
  long long frames = 0;
  int fled = 0;
  std::map<std::string, std::vector<int>> causes;
  for (int seed = first; seed < first + battles; ++seed) {
    engine::ApplicationOptions options;
    options.drawFrames = false;  // the rules only: no picture is read
    OpenLoggedApp("shardlane_soak", options);
    {
      test_support::AiBattle battle(seed, test_support::AiBattle::Recording::Off);
      while (!battle.over() && battle.frames() < kFrameLimit) battle.Step(*app, kFrameLimit - battle.frames());
      if (!battle.over()) {
        const std::string cause = CauseOf(battle);
        ++fled;
        causes[cause.empty() ? "no named cause" : cause].push_back(seed);
        EXPECT_FALSE(cause.empty()) << "seed " << seed << " did not end in " << kFrameLimit << " frames";
        if (GameManager_Gauntlet* run = battle.scene().gauntlet) run->FleeBattle(true);
        const int limit = battle.frames() + kFleeFrames;
        while (!battle.over() && battle.frames() < limit) battle.Step(*app, limit - battle.frames());
        EXPECT_TRUE(battle.over()) << "seed " << seed << ": the flee did not end the battle";
      }
      frames += battle.frames();
    }
    for (const auto& [type, line] : logs)
      if (type == engine::LogType::Error || type == engine::LogType::Exception || type == engine::LogType::Assert)
        ADD_FAILURE() << "seed " << seed << ": " << line;
    CloseApp();
    logs.clear();
  }
  std::printf("soak: %d battles from seed %d, %lld frames, %d fled\n", battles, first, frames, fled);
  for (const auto& [cause, seeds] : causes) {
    std::printf("soak: fled for %s:", cause.c_str());
    for (int s : seeds) std::printf(" %d", s);
    std::printf("\n");
  }
}

}  // namespace
}  // namespace ai_battle_soak_test
