#pragma once
// The battle's discard zone: an area of the battle overlays onto which the player drops a hand
// card to discard it, for fury. It shows from a battle's pre-game until the battle is complete.
// While a hand card of the party is dragged in the party's turn, the zone's vortex turns and its
// label tells the fury the discard costs (red when the party has too little), or that the card
// cannot be discarded (the marker shows). A card released over the zone, played on no target, is
// discarded the frame after (the drag that let it go is done by then): the fury is paid, the
// card goes to its hero's discard pile through the discard command (its discard effects run and
// the card-movement banner announces it) and leaves the hand.
//
// The cost is the card's AP cost as it stands, at least 1. A card cannot be discarded
// ("shackled") when it is an ultimate or carries the Shackled keyword, or when its hero cannot
// act (stunned, asleep or in stasis).
//
// The fury bar's discard vortex and label are the zone's: the bar shows the same zone.

#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class CardLogic;
class EventCardEndDrag;
class EventCardStartDrag;
class EventGauntletBattleCompleted;
class EventMatchPregame;
class HeroVisual;
namespace engine {
class Text;
class Transform;
}  // namespace engine

class UIGauntletTrashCard : public engine::Component {
 public:
  static constexpr engine::Vector2 SIZE{176, 66};

  // Builds the hidden zone under the battle overlays' root (a screen canvas laid out for
  // 1280 x 720).
  static UIGauntletTrashCard* Create(engine::Transform* parent);

  // The vortex as on asks; the label the cost (red when amount exceeds currentFury) or, when
  // shackled, "Can't Discard" with the marker.
  void ToggleDiscardZone(bool on, int amount, int currentFury, bool shackled);

  // The fury a discard of the card costs.
  static int DiscardCost(const CardLogic& card);
  // The card may not be discarded by its hero.
  static bool Shackled(const CardLogic& card, HeroVisual* hero);
  // The screen point (pixels, from the bottom left) lies on the zone while it shows.
  bool Contains(const engine::Vector2& screenPoint) const;

  engine::GameObject* _discardGroup = nullptr;
  engine::GameObject* _discardVortex = nullptr;
  engine::Text* _discardText = nullptr;
  engine::GameObject* _noDiscardImg = nullptr;

 protected:
  void Start() override;
  void Update() override;
  // Its Update only serves a card dropped on it.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override { return _dropCardID < 0 ? coming.frames : 0; }
  void OnDestroy() override;

 private:
  void OnPregame(void*, EventMatchPregame&);
  void OnBattleComplete(void*, EventGauntletBattleCompleted&);
  void OnCardStartDrag(void*, EventCardStartDrag&);
  void OnCardEndDrag(void*, EventCardEndDrag&);
  // The dragged card of the party's hero in the party's turn, or null.
  std::shared_ptr<CardLogic> PartyCard(int cardID, HeroVisual* hero) const;
  void Discard(int cardID, HeroVisual* hero);

  EventSubscription<EventMatchPregame> _onPregame;
  EventSubscription<EventGauntletBattleCompleted> _onComplete;
  EventSubscription<EventCardStartDrag> _onStartDrag;
  EventSubscription<EventCardEndDrag> _onEndDrag;
  // The card being dragged and its hero (by battle id), and a drop to discard next frame.
  int _dragCardID = -1;
  engine::Ref<HeroVisual> _dragHero;
  int _dropCardID = -1;
  engine::Ref<HeroVisual> _dropHero;
};
