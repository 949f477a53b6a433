#pragma once
// What the map's hero-choice popups share (the free cards and the pick of three): a title and a
// text, the squad's heroes side by side, each with a button under its panel that chooses that
// hero, and a leave button with the back sound. The heroes' group is the popup's choice: a
// derived popup hides it once a hero is chosen, so a hero is chosen once per popup.

#include <array>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "ui/popups/popup_panel.h"
#include "ui/popups/popup_queue.h"

class HeroAsset;
class UIGauntletHeroMini;
namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class UIHeroChoicePopup : public BasePopup {
 public:
  static constexpr int HEROES = 3;

  // The heroes' group: the three hero panels and their buttons.
  engine::GameObject* _choices = nullptr;
  std::array<UIGauntletHeroMini*, HEROES> _heroes{};
  std::array<engine::Button*, HEROES> _heroButtons{};
  // The captions of the three hero buttons.
  std::array<engine::Text*, HEROES> _buttonTexts{};

  // A hero's button: that hero's panel chosen while the heroes' group shows.
  virtual void OnHeroChosen(UIGauntletHeroMini* h) = 0;
  // The back sound, then Close; nothing unless LeaveShown.
  virtual void OnClose_Clicked();
  // The leave button shows and takes clicks.
  bool LeaveShown() const;
  // No keyboard command: a hero is chosen with the mouse.
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}

  bool ChoicesShown() const;
  // The hero of a panel (null for none or a slot the squad does not fill).
  static HeroAsset* HeroOf(const UIGauntletHeroMini* h);

 protected:
  // The popup's panel of that size under parent: the title at its top, the text under it, the
  // heroes' group at heroesY and the leave button at its bottom.
  template <class P>
  static P* Build(engine::Transform* parent, const std::string& name, engine::Vector2 size, float heroesY) {
    P* popup = popup_panel::Make<P>(parent, name, size);
    popup->Lay(size, heroesY);
    return popup;
  }
  // Binds the panels to the squad's heroes in order and writes each button's caption from its
  // hero; a slot without a hero hides its panel and button.
  void BindHeroes(const std::function<std::string(const HeroAsset&)>& caption);
  // Lays the panel's parts out (Build's second step).
  void Lay(engine::Vector2 size, float heroesY);
};
