#pragma once
// The tutorial's hero unlock. On the tutorial island an event node tells no story: the popup queue
// makes this popup instead, and each one brings the squad its next companion. The tutorial starts
// with Milady alone in the middle place; the first unlock puts Aurora into the first place, the
// next one Leon into the third, whatever the order the event nodes are visited in. A squad with
// all three places filled unlocks nothing: the popup only grows in and waits to be closed.
//
// The unlock happens the first time the popup shows: the hero joins the squad place (which gives
// it its cards), the battle hero of that place is shown and loaded from the hero, and the hero's
// starting cards go into its deck and the backpack. A hero with few cards (fewer than five) gets
// three copies of each so that its deck is playable, otherwise one of each; its ultimate comes
// once either way. The backpack screen
// and the menu bar's hero panels are told of the new hero.

#include <memory>
#include <string>

#include "ui/popups/popup_queue.h"

class HeroAsset;
namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class UITutorialHeroUnlockPopup : public BasePopup {
 public:
  static constexpr float OPEN_SCALE = 0.8f, SHOWN_SCALE = 1.2f, GROW_SECS = 0.5f;
  // A hero with fewer cards than this gets COPIES_OF_FEW copies of each.
  static constexpr size_t FEW_CARDS = 5;
  static constexpr int COPIES_OF_FEW = 3;
  static constexpr const char* FIRST_HERO = "Aurora";
  static constexpr const char* THIRD_HERO = "Leon";

  static UITutorialHeroUnlockPopup* Build(engine::Transform* parent, const std::string& name);

  // How many copies of each starting card a hero with that many cards receives.
  static int CopiesPerCard(size_t cardCount) { return cardCount < FEW_CARDS ? COPIES_OF_FEW : 1; }

  engine::Text *_titleTopText = nullptr, *_titleText = nullptr, *_bodyText = nullptr;
  engine::Image* _eventImg = nullptr;
  // The per-hero windows: the one of the hero unlocked is shown.
  engine::GameObject *_auroraUnlockWindow = nullptr, *_leonUnlockWindow = nullptr;

  // The hero the popup brought and its squad place (0 or 2); none and -1 before the first show
  // and when the squad was complete.
  const std::shared_ptr<HeroAsset>& Unlocked() const { return _unlocked; }
  int UnlockedPlace() const { return _place; }

  void OnContinue_Clicked();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;

 protected:
  void OnShown() override;

 private:
  void Unlock();
  void ShowTexts(const HeroAsset& hero);
  void GiveStartingCards(int place);
  bool _shownOnce = false;
  std::shared_ptr<HeroAsset> _unlocked;
  int _place = -1;
};
