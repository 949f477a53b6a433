#pragma once
// A marker over a map node: a pulsing icon with an information box shown while the pointer
// rests on it. The map view puts one on each node's tile and sets it from the node's state: the
// squad's own position ("you are here"), a quest to turn in on the node (the question-mark
// icon, drawn half size), or a world event's quest (its kind's world-event icon); a node with
// none of them shows no marker. The title and text of a quest's marker are the quest's own
// name and description.
//
// While the marker shows, its icon punches its scale every two seconds.

#include <memory>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/event_data.h"

class QuestAsset;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

enum class MapIconType : int { Here = 0, WorldEvent = 1, QuestTurnIn = 2, QuestPickup = 3 };

class UIGauntletWorldEventIcon : public engine::Component,
                                 public engine::IPointerEnterHandler,
                                 public engine::IPointerExitHandler {
 public:
  static constexpr float ICON_SIZE = 40, PULSE = 0.1f, PULSE_SECS = 0.3f, PULSE_WAIT_SECS = 2.0f;
  static constexpr float QUEST_ICON_SCALE = 0.5f;

  // Builds the hidden marker under parent (a tile of the map view), standing on its top edge.
  static UIGauntletWorldEventIcon* Create(engine::Transform* parent);

  void SetEventIcon(std::shared_ptr<QuestAsset> q);
  void SetHereIcon();
  void SetQuestIcon(std::shared_ptr<QuestAsset> q);
  // Shows or hides the information box.
  void RollToggle(bool on);
  void StartPopScale();
  void StopPopScale();
  bool Pulsing() const { return _pulse.running(); }

  void OnPointerEnter(engine::PointerEventData&) override { RollToggle(true); }
  void OnPointerExit(engine::PointerEventData&) override { RollToggle(false); }

  MapIconType IconType = MapIconType::Here;
  engine::Image* _iconImg = nullptr;
  engine::GameObject* _infoGroup = nullptr;
  engine::Text* _eventText = nullptr;
  engine::Text* _descText = nullptr;
  engine::GameObject* _iconGrp = nullptr;
  std::shared_ptr<QuestAsset> Quest;

 protected:
  void OnEnable() override;

 private:
  engine::Routine PopScaleIcon();
  void SetQuestTexts();
  void SetIconScale(float scale);
  engine::RoutineHandle _pulse;
};
