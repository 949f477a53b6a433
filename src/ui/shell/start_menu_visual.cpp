/*
 * Drives the title menu's signboards with tweens, one axis for each board. Enabling the component
 * slides the boards to their resting positions and starts the ambience; disabling it sends them
 * off by distances taken from the current screen size and stops the sound.
 */
#include "ui/shell/start_menu_visual.h"

#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "foundation/audio/audio_manager.h"

using namespace engine;

namespace {

// A board's move on one axis, replacing any move still running on it.
void Slide(GameObject* board, bool vertical, float to, float secs, std::function<void()> done = nullptr) {
  if (!board) return;
  Transform* t = board->transform();
  // Two moves left running would both write this transform's position, so the old one ends first.
  tween::Kill(t);
  Tween move = vertical ? tween::LocalMoveY(t, to, secs) : tween::LocalMoveX(t, to, secs);
  move.SetEase(Ease::OutQuint).SetLink(board);
  if (done) move.OnComplete(std::move(done));
}

}  // namespace

void StartMenuVisual::OnEnable() { OpenMainMenu(); }
void StartMenuVisual::OnDisable() { Hide(); }

void StartMenuVisual::OpenMainMenu() {
  // The callback runs after the slide, so it holds a Ref and checks that the badge still exists.
  Ref<GameObject> info = _playerInfo;
  Slide(Sign_Main, true, _mainMenuRestingPosY, MAIN_SECS, [info] {
    if (GameObject* i = info.get()) i->SetActive(true);
  });
  OpenSideMenus();
  SFX::Play(SFXList::amb_menu);
}

void StartMenuVisual::OpenSideMenus() {
  Slide(Sign_Loot_Bar, false, _lootRestingPosX, LONG_SECS);
  Slide(Sign_Shop_Bar, false, _shopRestingPosX, SHORT_SECS);
  Slide(Sign_Collection_Bar, false, _collectionRestingPosX, LONG_SECS);
  Slide(Sign_Journal_Bar, false, _journalRestingPosX, SHORT_SECS);
}

void StartMenuVisual::Hide() {
  if (_playerInfo) _playerInfo->SetActive(false);
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Slide(Sign_Main, true, h, MAIN_SECS);
  // On a 1920 wide screen the left boards go to -960 and the right ones to 960.
  Slide(Sign_Loot_Bar, false, -w / 2, LONG_SECS);
  Slide(Sign_Shop_Bar, false, -w / 2, SHORT_SECS);
  Slide(Sign_Collection_Bar, false, w / 2, LONG_SECS);
  Slide(Sign_Journal_Bar, false, w / 2, SHORT_SECS);
  SFX::Stop(SFXList::amb_menu);
}

void StartMenuVisual::OnLogout_Clicked() {
  gameObject()->SetActive(false);
  if (_loginPanel) _loginPanel->SetActive(true);
}

void StartMenuVisual::OnFriends_Clicked() {
  if (_friends) _friends->SetActive(true);
}
