#pragma once
// What the running challenges need of the battle manager. The battle layer installs these
// answers when a battle starts; until then every answer is a neutral default (not pre-game, not
// over, no local side).

#include <functional>

#include "foundation/events/record_types_fwd.h"

struct ChallengeServices {
  std::function<bool()> isPreGame;
  std::function<bool()> isGameOver;
  std::function<Player*()> localPlayer;
  std::function<Player*(const HeroVisual*)> heroOwner;

  static ChallengeServices& Get();
  static void Reset();
};
