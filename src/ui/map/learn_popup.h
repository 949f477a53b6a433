#pragma once
// The map's status legend: a help panel that explains the status icons of the game, one entry
// (icon, name and what it does) per status kind it covers. The run manager holds the one panel;
// the menu bar's status-help button opens it and its close button hides it.

#include <vector>

#include "engine/core/object.h"

enum class StatusType : int;
namespace engine {
class Transform;
}  // namespace engine

class UIGauntletLearnPopup : public engine::Component {
 public:
  // The status kinds the panel covers, in the order it lists them.
  static const std::vector<StatusType>& Kinds();

  // Builds the hidden panel (its own canvas over the map) under parent.
  static UIGauntletLearnPopup* Create(engine::Transform* parent);

  // Shows the panel; the first showing fills the list and lays out its entries.
  void Show();
  void OnClose_Clicked();

  const std::vector<StatusType>& Icons() const { return _icons; }
  bool Shown() const { return gameObject()->activeSelf(); }

  engine::GameObject* _iconHolder = nullptr;

 private:
  std::vector<StatusType> _icons;
};
