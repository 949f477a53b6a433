#pragma once
// The fragment upgrade picker: when the run's essence fragments reach the reward threshold the
// popup queue shows it. It offers a fixed set of boon cards (the "Gauntlet/Fragment Boons" list,
// the same on every showing); the player chooses one, then one of the squad's three heroes, and
// Confirm equips a copy of that boon on the hero (through the backpack's deck rules), flies its
// card to the hero's portrait on the menu bar and closes the picker a tenth of a second later.
// Choosing a card shows the heroes and hides Close, so a choice once begun is finished; before
// that, Close leaves without a boon. The picker takes no keyboard commands.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "ui/popups/popup_queue.h"

class ArtifactAsset;
class UICard;
namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class UIGauntletFragmentPopup : public BasePopup {
 public:
  static constexpr const char* BOON_LIST = "Gauntlet/Fragment Boons";
  static constexpr float FADE_SECS = 0.5f;
  static constexpr float CLOSE_DELAY_SECS = 0.1f;
  static constexpr float FLIGHT_DELAY_SECS = 1.0f;

  // Makes the hidden picker under parent.
  static UIGauntletFragmentPopup* Build(engine::Transform* parent, const std::string& name);

  // The cards offered: the boon list, in its order.
  std::vector<std::shared_ptr<ArtifactAsset>> _boonList;

  void OnClick_Card(UICard* card);
  // Hero panel 0..2 chosen (its ring lit).
  void OnHero_Clicked(int index);
  // Ring num (1 to 3) lit, the others off; any other number puts all out.
  void OnHeroRing_Clicked(int num);
  void OnClick_Confirm();
  void OnClick_Close();
  void KeyboardCommand(KeyboardShortcuts::Commands) override {}

  const std::vector<engine::Ref<UICard>>& Cards() const { return _cards; }
  UICard* SelectedCard() const;
  int SelectedHero() const { return _selectedHero; }
  bool HeroesShown() const;
  bool CloseShown() const;
  bool RingOn(int index) const;
  bool Confirmed() const { return _confirmed; }

 protected:
  void OnShown() override;

 private:
  engine::Routine ClosePopupCO();

  engine::CanvasGroup* _cg = nullptr;
  engine::Image* _popupBG = nullptr;
  engine::GameObject* _holder = nullptr;
  engine::GameObject* _heroesParent = nullptr;
  engine::Button* _closeButton = nullptr;
  engine::Button* _confirmButton = nullptr;
  std::array<engine::Button*, 3> _heroes{};
  std::array<engine::Image*, 3> _heroPortraits{};
  std::array<engine::Text*, 3> _heroNames{};
  std::array<engine::GameObject*, 3> _selectionRings{};
  std::vector<engine::Ref<UICard>> _cards;
  engine::Ref<UICard> _selectedCard;
  int _selectedHero = -1;
  bool _confirmed = false;
};
