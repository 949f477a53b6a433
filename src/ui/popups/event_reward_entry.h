#pragma once
// One line of a story outcome's rewards and penalties in the story popup: a short label naming
// the reward by its kind and amount ("Gain 30 gold", "Artifact: Ember Ring"), with what it does
// behind it. Resting the pointer on the line shows it: a curse, a blessing or a consumable its
// description in a box beside the line, an artifact or an ability its card; the other kinds show
// nothing more. The texts are localization keys looked up when the line is loaded.

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "foundation/assets/gauntlet_story.h"

class UICard;
namespace engine {
class Text;
class Transform;
}  // namespace engine

class UIEventRewardEntry : public engine::Component,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
 public:
  using RewardType = GauntletStory::RewardType;
  static constexpr engine::Vector2 SIZE{900, 30};

  // A line under parent at y (its middle), with its hidden description box and preview cards
  // standing at previewAt (in parent's space).
  static UIEventRewardEntry* Create(engine::Transform* parent, const std::string& name, float y,
                                    engine::Vector2 previewAt, float previewScale);

  // Moves the line to at (in its parent's space), width wide; its previews keep their place.
  void MoveTo(engine::Vector2 at, float width);

  // Remembers the entry and writes the label (and, for some kinds, the description) by its kind.
  void Load(const GauntletStory::RewardEntry& reward);
  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;

  // What shows, for screens and tests.
  bool DescriptionShown() const;
  bool ArtifactCardShown() const;
  bool AbilityCardShown() const;
  const GauntletStory::RewardEntry& Reward() const { return _thisReward; }

  engine::Text *_lbl = nullptr, *_description = nullptr;
  UICard *_abilityCard = nullptr, *_artifactCard = nullptr;

 protected:
  void OnDisable() override;

 private:
  void Hide();
  GauntletStory::RewardEntry _thisReward;
  engine::Vector2 _previewAt{};
};
