#pragma once
// The profile of one hero of the run, a squad hero or an enemy: its portrait, name ("Elite"
// before it for an elite), class and class passive, health, the resistances enemies show under
// the resistance bane, its cards and its passive card. The story encounter's profile button and
// the menu bar's super-elite portraits open it on an enemy; one object serves the run, made with
// the run scene and reached through Instance(). Its back button (or the Close_Window shortcut)
// closes it.
//
// The health shown is that of the battle hero with the asset (the enemy side first), else the
// asset's own with the monster health bonus of the run's act and difficulty.

#include <array>
#include <memory>
#include <vector>

#include "campaign/run/run_screens.h"
#include "engine/core/object.h"
#include "foundation/helpers/keyboard_shortcuts.h"
#include "ui/widgets/ui_card.h"

class CardAsset;
class HeroAsset;
class ResistanceShieldIcon;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletHeroProfilePopup : public engine::Component, public ScreenSlot<UIGauntletHeroProfilePopup> {
 public:
  static constexpr int SORTING_ORDER = 330;
  static constexpr int CARD_WIDGETS = 9;
  static constexpr const char* OPEN_SOUND = "event:/SFX/ui/pregame/ui_openHeroPanel";
  static constexpr const char* CLOSE_SOUND = "event:/SFX/ui/general/ui_menu_back";

  // Builds the hidden profile on a canvas of its own under parent; with runInstance it becomes the
  // run's profile (Instance), else it serves only the panel that made it.
  static UIGauntletHeroProfilePopup* Create(engine::Transform* parent, bool runInstance = true);

  // An enemy's profile (browsing off), shown.
  void LoadHeroAsset(const std::shared_ptr<HeroAsset>& enemy);
  // Fills the profile from the asset and shows it; nothing without an asset.
  void LoadHero(bool elite);
  // 1 to 3 (0 keeps the current): the hero of that lane, of the squad while browsing, else of
  // the enemy side.
  void SwitchHero(int switchTo, bool elite);
  // The extra health of a monster for the run's act and its progress, by the monster's difficulty.
  int GetBonusHealthAmount() const;
  void UpdateResistances();
  void ToggleBackButton(bool on);
  void OnClick_Close();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd);

  // The cards the profile lists, in order.
  const std::vector<std::shared_ptr<CardAsset>>& Cards() const { return _heroCardAssets; }
  const std::shared_ptr<HeroAsset>& Hero() const { return _heroAsset; }
  bool Shown() const { return gameObject()->activeSelf(); }

  bool BrowsingHeroes = false;
  int heroNum = 1;

  // ---- widgets (made by Create) ----
  engine::Image* _portraitFullImg = nullptr;
  engine::Text* _heroName = nullptr;
  engine::Text* _desc = nullptr;
  engine::Image* _classIcon = nullptr;
  engine::Text* _healthValue = nullptr;
  std::array<engine::Ref<UICard>, CARD_WIDGETS> _heroCards;
  engine::Ref<UICard> _heroPassive;
  engine::GameObject* _heroPassiveLabel = nullptr;
  // Arcana, Elemental, Light, Nature, Void.
  std::array<ResistanceShieldIcon*, 5> _resistanceIcons{};
  engine::Button* _backButton = nullptr;
  engine::GameObject* _blackBG = nullptr;

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<HeroAsset> _heroAsset;
  std::vector<std::shared_ptr<CardAsset>> _heroCardAssets;
  bool _subscribed = false;
};
