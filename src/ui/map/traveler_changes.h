#pragma once
// The floating indicator of a change of the run's gold, threat, health or essence, shown where the
// squad stands on the map: the resource's icon with the signed amount in the resource's colour
// ("+50"). It pops, rises a little, then fades and shrinks on its way into the menu bar's counter
// of that resource, where a burst marks its arrival; three seconds later it is hidden. The menu
// bar owns one and shows it for each change (UIGauntletMenuBar::ShowChanges). A change while one
// is still in flight takes over the text; each flight still ends in its own burst and hide.
//
// The other kinds of change (rations, turns, time of day, blessings, diseases, handicaps) keep
// the icon and text as they were.

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

class GameManager_Gauntlet;
enum class GauntletChanges : int;
namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class UIGauntletTravelerChanges : public engine::Component {
 public:
  // Rise before the flight (canvas units) and the flight's timings.
  static constexpr float RISE = 50, RISE_SECONDS = 1, FADE_SECONDS = 1, FLIGHT_SECONDS = 0.75f, BURST_SECONDS = 3;
  static constexpr float LANDED_SCALE = 0.5f;

  // Makes a hidden indicator under parent, with its four bursts beside it (a burst stays visible
  // while the indicator has faded out).
  static UIGauntletTravelerChanges* Create(engine::Transform* parent);

  // Shows the change: icon and text by kind, the pop and the rise, then the flight. Nothing
  // without a run.
  void CreateChange(GauntletChanges change, float amount);
  // Flies to the change's counter of the menu bar: gold, health or essence, the threat bar's edge
  // for threat, the origin for another kind.
  void FlyToMenuBar();
  // The change's burst at the counter, only while the indicator shows; it hides the indicator
  // when it is over.
  void BurstParticles();
  // Every burst stopped and hidden, the indicator opaque again and hidden.
  void DisableMe();

  // The amount as the indicator prints it: whole, "+" before a gain, the loss's own minus sign.
  static std::string SignedAmount(float amount);

  engine::Image* _img = nullptr;
  engine::Text* _text = nullptr;
  // The icons of the four resources (pictures of the art library, or none: then the icon is the
  // resource's colour).
  std::string _threatSpr, _goldIcon, _healthIcon, _essenceSpr;
  engine::GameObject *_burstParticles = nullptr, *_burstGoldParticles = nullptr, *_burstHealthParticles = nullptr,
                     *_burstEssenceParticles = nullptr;
  engine::CanvasGroup* _cg = nullptr;
  GauntletChanges _thisChange{};
  std::string _threatColor = "#CC209E";
  std::string _goldColor = "#FFAF20";
  std::string _healthColor = "#ADFF2F";

 protected:
  void Start() override;

 private:
  GameManager_Gauntlet* Run();
  void TakeRun();
  void ShowIcon(const std::string& picture, const std::string& color);
  // The burst sequences of the four kinds: threat first flashes the menu bar's threat bar; each
  // shows its burst where the indicator landed, waits BURST_SECONDS and puts the indicator away.
  engine::Routine BurstParticlesCO();
  engine::Routine BurstGoldCO();
  engine::Routine BurstHealthCO();
  engine::Routine BurstEssenceCO();
  engine::Routine Burst(engine::Ref<engine::GameObject> burst);
  // The run manager, taken on the first frame and again on each change.
  engine::Ref<GameManager_Gauntlet> _gm;
};
