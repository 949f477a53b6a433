#pragma once
// The party's shared health bar: one bar for the whole side, out of 100, with the damage the
// enemy's queued casts will deal shown in red after the number while any is forecast. Resting the
// pointer on the bar lists the forecast lines of the party's living heroes in the damage-preview
// breakdown (damage over time first). Only one bar lives at a time: a second one that wakes while
// the first lives removes itself.

#include <map>
#include <string>

#include "campaign/run/run_screens.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"

class HeroVisual;
enum class ComboType : int;
enum class DamageSource : int;
enum class HealType : int;
namespace engine {
class Slider;
class Text;
}  // namespace engine

class TeamHealth : public engine::Component,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public ScreenSlot<TeamHealth> {
 public:
  int Max() const { return _maxHealth; }
  void SetMax(int value);
  int Reduce_Max() const { return _reduceMax; }
  // Stored; the maximum stays 100 (UpdateMax does not read it).
  void SetReduce_Max(int value);
  int Current() const { return _currentHealth; }
  // Clamped to 0..Max; the bar and label follow and EventTeamHealthChanged is raised.
  void SetCurrent(int value);

  // The maximum back to 100; a full bar, or one above the new maximum, is filled to it.
  void UpdateMax();
  void Reset();
  void SetHealth(int h) { SetCurrent(h); }
  void Damage(DamageSource source, ComboType type, int amount, int sourceID);
  // A refreshing heal changes nothing.
  void Heal(HealType type, int amount, int sourceID);
  void PreviewDamage(HeroVisual* hero, int amount);
  int PreviewTotal() const;
  void ShowPreviewDamage();

  void OnPointerEnter(engine::PointerEventData&) override { ShowPreviewDamage(); }
  void OnPointerExit(engine::PointerEventData&) override;

  engine::Slider* _slider = nullptr;
  engine::Text* _lbl = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RefreshLabel();
  int _maxHealth = 100;
  int _reduceMax = 0;
  int _currentHealth = 0;
  // Forecast damage per party hero, by the hero's battle id.
  std::map<int, int> _previewDamage;
};
