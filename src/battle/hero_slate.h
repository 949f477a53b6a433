#pragma once
// The decorative frame under a hero's portrait, and the hero's rune holder.

#include <functional>
#include <string>

#include "engine/core/object.h"

class HeroAsset;
class HeroVisual;

// What the frame choice asks of the hero collection and the content registry. Unset: no
// frame chosen in the collection and no default frame (both answer "").
struct HeroSlateLinks {
  // The id of the frame the player chose for this hero in the hero collection.
  static inline std::function<std::string(const HeroAsset&)> ChosenFrame;
  // The id of the registry's default frame.
  static inline std::function<std::string()> DefaultFrame;
  // Shows the frame of that id under the holder, replacing the one shown ("" shows none).
  static inline std::function<void(HeroVisual*, const std::string& frameID)> Show;
};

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
  HeroVisual* _hero = nullptr;
  std::string _currentFrame;
};

// Runes change no rule; the holder's operations do nothing.
class HeroRunes : public engine::Component {
 public:
  HeroVisual* Owner = nullptr;
  void Activate() {}
  void Deactivate() {}
};
