#pragma once
// The damage-preview breakdown: the forecast lines of a board slot (what its occupant will take
// when the enemy's queued casts resolve), one entry per line with the source's picture, its name
// and the net damage after the front minion, the resistance and the shield, in the school's colour.
// Shown while the pointer rests on a battle hero (or on the party's health bar, for the lines it
// gathers), hidden when it leaves and when the battle ends. Entry views are made as needed and
// reused, never destroyed.

#include <string>
#include <vector>

#include "board/preview_damage.h"
#include "campaign/run/run_screens_battle.h"
#include "engine/core/object.h"

class BoardSlot;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class UIPreviewDamageEntry : public engine::Component {
 public:
  static constexpr const char* TextColor_Neutral = "#EDE6D6FF";
  // Fills the view with the line; a line the forecast does not use hides it.
  void Show(const PreviewDamage::DamageLog& entry);
  // The line's colour: its card's school, overridden by the burn, poison or hex words.
  static std::string ColorOf(const PreviewDamage::DamageLog& entry);
  // Its name, a line break and its description (no damage) or its net damage with deductions.
  static std::string TextOf(const PreviewDamage::DamageLog& entry);

  engine::Image* _img = nullptr;
  engine::Text* _text = nullptr;
};

class UIPreviewDamageBreakdown : public engine::Component, public RunDamageBreakdown {
 public:
  static UIPreviewDamageBreakdown* Create(engine::Transform* parent);
  // The screen registered with the run, or null.
  static UIPreviewDamageBreakdown* Instance() {
    return dynamic_cast<UIPreviewDamageBreakdown*>(RunDamageBreakdown::Instance());
  }

  void Show(BoardSlot* bs) override;
  void Show(const std::vector<PreviewDamage::DamageLog>& entries);
  void Hide() override;
  void AddEntry(const PreviewDamage::DamageLog& entry);
  bool Shown() const;
  const std::vector<engine::Ref<UIPreviewDamageEntry>>& Entries() const { return _entries; }
  int Filled() const { return _lastEntry; }

  engine::GameObject* _panel = nullptr;
  engine::Transform* _listRoot = nullptr;

 private:
  void Begin();
  UIPreviewDamageEntry* MakeEntry();
  // The views are children of the list, made by the panel and destroyed with it.
  std::vector<engine::Ref<UIPreviewDamageEntry>> _entries;
  int _lastEntry = 0;
};
