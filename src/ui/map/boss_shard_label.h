#pragma once
// The label that counts the boss shard stones the run holds: "Shards 2/3". It shows the run's
// stones against three when it starts and follows every change of the stones after that, for as
// long as it lives (also while it is hidden). The essence portal's window carries it.

#include <string>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class EventBossStonesChanged;
namespace engine {
class Text;
}  // namespace engine

class UIBossShardLbl : public engine::Component {
 public:
  static constexpr int MAX_STONES = 3;
  // "Shards {0}/{1}".
  static std::string TextOf(int stones, int maxStones);

  // The label of the same object, taken when the component starts.
  engine::Text* _text = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnStonesChanged(void* sender, EventBossStonesChanged& e);
  void Show(int stones, int maxStones);
  EventSubscription<EventBossStonesChanged> _onStonesChanged;
};
