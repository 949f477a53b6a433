#pragma once
// The shape most artifact scripts share: handlers subscribed in the constructor through Listen
// and hero flags set through Hold, all let go of again by Deactivate (which a derived Deactivate
// ends with), so a script names each handler and flag once. With the owner tests the handler
// patterns filter by.

#include <memory>
#include <typeinfo>
#include <vector>

#include "artifacts/base_artifact_script.h"
#include "battle/hero_status.h"
#include "foundation/events/event_subscription.h"
#include "foundation/log/game_log.h"

class ICharacter;
enum class HeroEffects : int;

class ListeningArtifactScript : public BaseArtifactScript {
 public:
  using BaseArtifactScript::BaseArtifactScript;
  // Unsubscribes every handler Listen subscribed and, the first time only, unsets the flags Hold
  // set (a second end must not clear a flag another artifact has set since); then the base's end.
  void Deactivate() override;

  // Whether the character is the owner hero.
  bool IsOwner(const ICharacter* c) const;
  // Whether the character stands on a side that is not the owner's (false for none).
  bool IsFoe(const ICharacter* c) const;
  // The owner draws one card at once: no cost reduction, not a turn draw, any card, not echoed.
  void OwnerDrawsACard() const;

 protected:
  // Sets the flag on the owner (recording this script as its script when asked) until Deactivate.
  void Hold(HeroEffects flag, bool recordSelf = true);

  // Subscribes the script's handler to the event's channel until Deactivate.
  template <class E, class C>
  void Listen(void (C::*method)(void*, E&)) {
    _listening.Keep(static_cast<C*>(this), method);
  }

 private:
  std::vector<HeroEffects> _held;
  // What Listen keeps, whatever its channel.
  EventSubscriptions _listening;
};

// The script recorded under a hero flag as T; null without one. A script of another class under
// the flag is a fault of whoever set it: logged, and the rule goes on as without the script.
template <class T>
T* RecordedScript(const HeroStatus* sheet, HeroEffects flag) {
  if (!sheet) return nullptr;
  try {
    return sheet->Get<T>(flag);
  } catch (const std::bad_cast&) {
    GameLog::Error("The script under a hero flag is not the artifact the rule reads");
    return nullptr;
  }
}
