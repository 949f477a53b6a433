/*
 * Keeps one health number for the whole party and mirrors it in a slider, a label and an event.
 * Damage, Heal and Reset change it through SetCurrent, so the clamp, the redraw and the event stay
 * together. A separate map holds forecast damage per hero; it feeds the label and leaves the
 * health untouched. Hovering gathers the forecast lines from the hero slots for the breakdown
 * panel.
 */
#include "ui/battle/team_health.h"

#include <algorithm>
#include <vector>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/events/records_campaign.h"
#include "foundation/presentation/label_text_extensions.h"
#include "foundation/types/combat_types.h"
#include "ui/battle/damage_breakdown.h"

void TeamHealth::Awake() {
  if (Instance() && Instance() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Register(this, this);
}

void TeamHealth::OnDestroy() { Unregister(this); }

void TeamHealth::Start() {
  // A bar that is not the registered instance stops here, so it raises no health event.
  if (Instance() != this) return;
  if (Player* local = GameManager::Instance ? GameManager::Instance->LocalPlayer() : nullptr)
    if (local->heroes)
      for (HeroVisual* hero : local->heroes->List())
        if (hero) _previewDamage[hero->ID()] = 0;
  Reset();
}

void TeamHealth::SetMax(int value) {
  _maxHealth = value;
  if (_slider) {
    _slider->minValue = 0;
    _slider->maxValue = static_cast<float>(value);
    _slider->wholeNumbers = true;
    // The health is not clamped to the new maximum here; UpdateMax does that after the call.
    _slider->SetValueWithoutNotify(static_cast<float>(_currentHealth));
  }
}

void TeamHealth::SetReduce_Max(int value) {
  _reduceMax = value;
  UpdateMax();
}

void TeamHealth::SetCurrent(int value) {
  // The inner max keeps the upper bound from falling below 0, since std::clamp needs ordered
  // bounds. Damage of 45 at 30 health gives -15, stored as 0.
  _currentHealth = std::clamp(value, 0, std::max(0, _maxHealth));
  if (_slider) _slider->SetValueWithoutNotify(static_cast<float>(_currentHealth));
  RefreshLabel();
  EventTeamHealthChanged::Trigger(this, EventTeamHealthChanged(_currentHealth));
}

void TeamHealth::UpdateMax() {
  // Both values are read before SetMax overwrites the maximum. A bar at 80 of 80 counts as full
  // and goes to 100, while 60 of 80 stays at 60.
  const int current = _currentHealth, oldMax = _maxHealth;
  SetMax(100);
  if (current == oldMax || current > _maxHealth) SetCurrent(_maxHealth);
}

// From 40 of 100, UpdateMax leaves the 40 and SetCurrent fills the bar. On a full bar both steps
// call SetCurrent, so the event is raised twice.
void TeamHealth::Reset() {
  UpdateMax();
  SetCurrent(_maxHealth);
}

void TeamHealth::Damage(DamageSource, ComboType, int amount, int) { SetCurrent(_currentHealth - amount); }

void TeamHealth::Heal(HealType type, int amount, int) {
  if (type == HealType::Refresh) return;
  SetCurrent(_currentHealth + amount);
}

void TeamHealth::PreviewDamage(HeroVisual* hero, int amount) {
  if (!hero) return;
  // Replaces the hero's earlier forecast instead of adding to it: 8 followed by 5 leaves 5, and 0
  // clears it.
  _previewDamage[hero->ID()] = amount;
  RefreshLabel();
}

int TeamHealth::PreviewTotal() const {
  int sum = 0;
  for (const auto& [id, amount] : _previewDamage) sum += amount;
  return sum;
}

void TeamHealth::RefreshLabel() {
  if (!_lbl) return;
  const int forecast = PreviewTotal();
  std::string text = std::to_string(_currentHealth);
  // With 40 health and a forecast of 12 the label reads "40 -12". The color tag stays open because
  // the forecast ends the text.
  if (forecast >= 1) text += " <color=#FF3737>-" + std::to_string(forecast);
  LabelTextExtensions::SetText_Localized(*_lbl, text, false, false);
}

void TeamHealth::ShowPreviewDamage() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIPreviewDamageBreakdown* breakdown = run ? UIPreviewDamageBreakdown::Instance() : nullptr;
  PlayerArea* area = BoardManager::instance ? BoardManager::instance->LocalPlayer : nullptr;
  if (!breakdown || !area) return;
  std::vector<PreviewDamage::DamageLog> lines;
  for (BoardSlot* slot : area->HeroPositions()) {
    if (!slot || !slot->PreviewDamage) continue;
    // The bar forecasts what its living heroes will take; a downed or empty slot has nothing to
    // lose from the bar.
    HeroVisual* hero = CharacterAs<HeroVisual>(slot->Character());
    if (!hero || hero->State() == HeroState::Dead || hero->State() == HeroState::Exposed) continue;
    for (const PreviewDamage::DamageLog& line : slot->PreviewDamage->Log()) {
      // Each damage-over-time line goes to the very front, so those lines end up in reverse order:
      // D1, H1, D2 becomes D2, D1, H1.
      if (line.Type == PreviewDamage::DamageLog::TypeID::DoT) lines.insert(lines.begin(), line);
      else lines.push_back(line);
    }
  }
  // Show is called even when no line was gathered.
  breakdown->Show(lines);
}

void TeamHealth::OnPointerExit(engine::PointerEventData&) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (UIPreviewDamageBreakdown* breakdown = run ? UIPreviewDamageBreakdown::Instance() : nullptr) breakdown->Hide();
}
