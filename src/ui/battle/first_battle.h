#pragma once
// The battle the game opens into until the start screen and the campaign's map exist: the shipped
// squad against the shipped wave on a battleground of its province. The scene is the one a player
// sees (board views, camera, the battle's screens, menu bar); the run manager activates on the first frame, as in any
// run, and then fights the wave as a battle that no map node holds.
//
// Content it reads: the squad's JSON text (SQUAD_PATH), the wave (WAVE_PATH, a GauntletWave), the
// battleground catalogue (BATTLEGROUNDS_PATH) and the card effect index (CARD_FX_PATH) with its
// fallback effect (DEFAULT_FX_PATH). Anything missing or malformed is logged with its path; the
// scene is still built, so the game shows its board rather than nothing. Without a squad, a hero
// in it or a wave the battle is not started, and the HUD's banner says why.

#include <string>

#include "battle/battle_scene.h"

enum class Province : int;
namespace engine {
class GameObject;
}

struct FirstBattleSetup {
  static constexpr const char* SQUAD_PATH = "Squads/First Battle";
  static constexpr const char* WAVE_PATH = "Waves/First Battle";
  static constexpr const char* BATTLEGROUNDS_PATH = "Battlegrounds";
  static constexpr const char* CARD_FX_PATH = "Indexes/CardFX";
  static constexpr const char* DEFAULT_FX_PATH = "Spell Effects/Default";
  // The turn banner's title when a battle cannot be set up; the reason is its sub-text.
  static constexpr const char* CANNOT_START_KEY = "Battle_CannotStart";

  std::string squadPath = SQUAD_PATH;
  std::string wavePath = WAVE_PATH;
  // The province whose battleground the battle is fought on.
  Province battleground{};
  // Builds the battle's and the run's screens (the overlays with the banner, the result panels,
  // the preview card, the status label, the reward and game-over screens, the menu bar with the End
  // Turn button); the bench plays without.
  bool hud = true;
  // Keeps the run's team when one is chosen (Settings::CurrentTeam holds a hero) instead of the
  // squad text.
  bool keepTeam = false;
};

// Registers the content types and templates the first battle needs: the wave asset type, the
// battleground catalogue type and the battleground templates the shipped catalogue names.
void RegisterFirstBattleContent();

// The card effect index (CARD_FX_PATH with its fallback DEFAULT_FX_PATH) under root; a missing
// text or effect is logged with its path.
void AddCardEffectIndex(engine::GameObject* root);

// Builds the scene in the active scene. The battle itself starts once the run manager has
// activated (the first frame): StartFirstBattle is queued for that moment.
BattleScene BuildFirstBattle(const FirstBattleSetup& setup = {});

// The run scene's battle part, as the first battle, the campaign map and the Arena share it (in
// the campaign mode unless the Arena's is set): the squad (the
// run's chosen team with keepTeam, else the squad text; a problem is written to problem), the
// board, its views, the card effect index, the battleground and the HUD; no battle is started.
BattleScene BuildRunBattleScene(const FirstBattleSetup& setup, std::string& problem);
