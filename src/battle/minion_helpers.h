#pragma once
// Small answers shared by the minion's own source files (minion.cpp, minion_attack.cpp, its sheet
// in minion_status.cpp): its view, its floating words and effects, its sounds, and the battle
// questions it asks.

#include <string>

namespace engine {
class GameObject;
}

class Minion;
class OneSummonManager;
class Player;

namespace minion_detail {

// The minion's display on the board (its view, else a view on its own object); null without one,
// as for a minion made without its view.
OneSummonManager* ViewOf(const Minion* m);

// A one-shot sound at the minion.
void PlayAudio(Minion* m, const char* path);

// A floating battle word at the object (scale 1, no colour change, speed 1).
void FloatingText(engine::GameObject* at, const std::string& text);

// A battle is running.
bool InBattle();

// The side is the battle's local side.
bool IsLocalSide(Player* side);

}  // namespace minion_detail
