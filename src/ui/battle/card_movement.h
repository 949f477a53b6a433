#pragma once
// The card-movement banner: a card that changes place outside normal play (drawn by an effect,
// discarded, expended, put back into the hand) is shown large in the middle of the screen with a
// line naming the hero and where it goes; it rests, then flies to that place's marker and shrinks
// away (or shrinks where it rests when the place has no marker). Announcements queue and start
// 0.1 s apart, so several overlap; the line shows the latest. The banner hides once its last card
// is gone.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "campaign/run/run_screens_battle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class CardAsset;
class HeroVisual;
class UICard;
enum class DeckLocation : int;
namespace engine {
class Text;
class Transform;
}  // namespace engine

class UICardMovement : public engine::Component, public RunCardMovement {
 public:
  enum class DestinationID : int { Discard = 0, Draw = 1, Expend = 2, Hand = 3 };
  // A queued announcement (Card, Message) or a place's marker (Target).
  struct Destination {
    DestinationID ID = DestinationID::Discard;
    engine::Ref<HeroVisual> Hero;
    engine::Ref<engine::GameObject> Target;
    std::shared_ptr<CardAsset> Card;
    std::string Message;
  };

  static constexpr float CARD_SCALE = 1.5f, NEXT_CARD_SECS = 0.1f, CLOSE_POLL_SECS = 0.1f;
  static constexpr int SORTING_ORDER = 240;

  // The live banner, or null.
  static UICardMovement* Instance() { return InstanceAs<UICardMovement>(); }
  // Builds the hidden banner under parent: its screen canvas, the cards' centre and the line.
  static UICardMovement* Create(engine::Transform* parent);

  // Queues one announcement; an empty message becomes "{hero} - {place}". Starts the play when
  // none runs.
  void Add(const std::shared_ptr<CardAsset>& card, DestinationID dest, HeroVisual* hero, const std::string& msg = {});
  // The place a deck move goes to.
  static DestinationID DestinationOf(DeckLocation to);
  // Adds the card with the destination of the pile it goes to.
  void Announce(const std::shared_ptr<CardAsset>& card, DeckLocation to, HeroVisual* hero) override;

  std::vector<Destination> _destinations;  // the places' markers
  float _showSecs = 3, _moveSecs = 1;
  engine::Transform* _center = nullptr;
  engine::Text* _msgLbl = nullptr;
  std::deque<Destination> _cardQueue;
  engine::RoutineHandle _playQueue;
  bool _playing = false;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static engine::Routine Play(UICardMovement* self);
  static engine::Routine CloseCardMovement(UICardMovement* self);
  void ShowNext();
  // Where, in the centre's space, the marker's object stands on screen; false when it cannot be seen.
  bool FlyToPoint(engine::GameObject* target, engine::Vector3& point) const;
};
