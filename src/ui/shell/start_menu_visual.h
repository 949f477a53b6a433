#pragma once
// The title's signboard menu: the main board drops to its resting height and the four side boards
// (loot, shop, collection, journal) slide in from the sides when the menu opens, and leave the
// screen again when it hides; the player's badge shows once the main board has landed. Opening
// and hiding follow the component's enabling and disabling, and a move started later on a board
// replaces the one still running, so quick toggles end where the last one points. The menu's
// ambience plays while it is open. Logout swaps the menu for the login panel; Friends shows the
// friends list.

#include "engine/core/object.h"

class StartMenuVisual : public engine::Component {
 public:
  static constexpr float MAIN_SECS = 0.8f, LONG_SECS = 1.3f, SHORT_SECS = 1.0f;

  engine::GameObject *Sign_Main = nullptr, *Sign_Loot_Bar = nullptr, *Sign_Shop_Bar = nullptr,
                     *Sign_Collection_Bar = nullptr, *Sign_Journal_Bar = nullptr;
  float _mainMenuRestingPosY = 0, _lootRestingPosX = 0, _shopRestingPosX = 0, _collectionRestingPosX = 0,
        _journalRestingPosX = 0;
  engine::GameObject *_loginPanel = nullptr, *_playerInfo = nullptr, *_friends = nullptr;

  void OpenMainMenu();
  void OpenSideMenus();
  void Hide();
  void OnLogout_Clicked();
  void OnFriends_Clicked();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
