#pragma once
// The popup before a boss: a province boss's node and the final island's last battle. It shows
// the boss's title and pre-battle text with its portrait, and how many shard battles the run has
// won ("{0}/3", not capped); Fight sets the node's battle up (the run manager picks the boss wave
// of the node's province stage, loads it and prepares the board) and the popup stays current,
// hidden, until the battle flow brings the squad back to the map. In the Arena the Arena's flow
// fills it and Fight fights the Arena's current battle; its back button returns.
//
// Which boss a popup tells is the boss its province's stage fields: the content places one boss
// in more than one province (Ogar guards both Vaviru and Uzir), so the texts follow the boss and
// not the province. A province whose stage names none of the known bosses falls back to the boss
// of the province's own row.

#include <array>
#include <memory>
#include <string>

#include "ui/popups/popup_queue.h"

class GameManager_Gauntlet;
class HeroAsset;
class UIGauntletBossProfilePanel;
enum class Province : int;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletBossPopup : public BasePopup {
 public:
  static constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
  static constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";
  static constexpr float SHOWN_SCALE = 1.25f;

  // One boss the popup can tell: the stem its monster's asset name starts with, its province,
  // its title and pre-battle text keys.
  struct BossRow {
    const char* stem;
    ::Province province;
    const char* titleKey;
    const char* textKey;
  };
  static const std::array<BossRow, 7> BOSSES;
  // The row of the boss a province's stage fields (by the boss's name), else the province's own
  // row; null when neither has one.
  static const BossRow* RowFor(const std::string& bossName, ::Province province);

  // Makes the popup's panel under parent, hidden.
  static UIGauntletBossPopup* Build(engine::Transform* parent, const std::string& name);

  // Fills the popup for the province's boss; None means the current node's province.
  void InitEvent(::Province province);
  // The default texts of the province's own row (the six province bosses only).
  void SetBossDefaultText();
  // Outside the Arena the node becomes a world-event battle; in Uzir, Scorched Lands and Vaviru
  // the world events pick the province's boss for the node, unless the node carries its boss
  // quest already.
  void ActivateBossInfo();
  // Fight (and the Continue shortcut): the boss battle is set up, loaded and prepared. A battle
  // that cannot be set up closes the popup so the map goes on.
  void OnClick_Fight();
  // The Arena's back button.
  void OnClick_Close();
  // Shows the boss's profile over the popup.
  void OnClick_Profile();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;
  bool HoldsChainOnClose() const override { return true; }

  ::Province ShownProvince() const { return _province; }
  // The boss panel shown (its index in BOSSES), or -1.
  int ShownPanel() const;
  bool Fighting = false;

  engine::Image* _provinceBG = nullptr;
  engine::Text* _titleText = nullptr;
  engine::Text* _bodyText = nullptr;
  engine::Text* _shardsText = nullptr;
  engine::Button* _fightBtn = nullptr;
  engine::Button* _backBtn = nullptr;
  // One panel per row of BOSSES, each with the boss's portrait.
  std::array<engine::GameObject*, 7> _bossPanels{};
  std::array<engine::Image*, 7> _bossPortraits{};
  // The same panels by their bosses.
  engine::GameObject *_aranaxPopup = nullptr, *_hemlockPopup = nullptr, *_ogarPopup = nullptr, *_sparksPopup = nullptr,
                     *_noctusPopup = nullptr, *_rakhzarPopup = nullptr, *_vekorPopup = nullptr;
  // The run manager, taken as the popup is filled.
  engine::Ref<GameManager_Gauntlet> _gm;
  // Kept with the popup; Fight does not ask it (the count shows in _shardsText).
  bool _hasAllShards = false;
  engine::Button* _profileBtn = nullptr;
  engine::Ref<UIGauntletBossProfilePanel> _profilePanel;

 protected:
  void OnShown() override;

 private:
  // Sets the profile panel for the boss the popup tells.
  void SetUpProfile(const BossRow& row, const std::shared_ptr<HeroAsset>& boss);
  ::Province _province{};
  bool _shownOnce = false;
};
