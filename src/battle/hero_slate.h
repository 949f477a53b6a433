#pragma once
// The decorative frame under a hero's portrait, and the hero's rune holder. A hero's frame is the
// one the player chose in the hero collection (the run's, asked through BattleRunHooks); a
// monster's follows its kind, else the content registry's default slate.

#include <string>

#include "engine/core/object.h"

class HeroAsset;
class HeroVisual;

class HeroSlate : public engine::Component {
 public:
  static inline const std::string ELLUSIVE = "11053a41-1d14-4d4c-9b8e-6e19f70c2a10";
  static inline const std::string CORRUPTED_HERO = "123452b5-c0bd-44ed-b5cb-117c0ec25169";
  static inline const std::string SUPER_ELITE_MONSTER = "b8b45449-4908-415a-b2da-9958ec720e57";
  static inline const std::string ELITE_MONSTER = "2053c7fa-f3d2-415d-b80b-dafd80e5eab1";

  void Awake() override;

  // Shows the given frame, or the one the hero's kind calls for when frameID is "".
  void Load(const std::string& frameID = "");
  void SuperEliteMonster() { Load(SUPER_ELITE_MONSTER); }
  void EliteMonster() { Load(ELITE_MONSTER); }

  // The frame a hero shows when none is given; first match wins.
  static std::string ChooseFrame(const HeroVisual& hero);

  const std::string& CurrentFrame() const { return _currentFrame; }

 private:
  // The hero on the same object.
  HeroVisual* _hero = nullptr;
  std::string _currentFrame;
};

// Runes change no rule; the holder's operations do nothing.
class HeroRunes : public engine::Component {
 public:
  void Activate() {}
  void Deactivate() {}
};
