#pragma once
// The run's help popup: a window with a title, a text, a picture area and page buttons that
// explains one game topic (TipType) at a time. The run manager holds the one popup
// (_tutorialTipPopup); it stands over the map, the battle and the backpack, and while it shows
// the battle board takes no input.
//
// It remembers which topics it showed in this run scene (the scene flags), and for nine topics
// whether the player's profile has seen them (the profile's Tutorial_ flags, saved with the
// profile): those are offered once per profile. Two topics are tours of several pages, the
// welcome tour (three pages) and the basic battle tips (two), paged with Next and Prev.
//
// Who shows tips: the battle's start (the basic battle tips in a profile's first battle, the
// elite battle tip in its first elite battle), the backpack when it opens, and the welcome banner
// of a new player's first run (the welcome tour). Each asks through Offer, which shows nothing
// while the player has tips switched off in the settings.
//
// The game has no video player: the tips' clips are shown as still pictures in the picture area
// (LoadClipCO), and the area is hidden while a tip has none, its text across the window.

#include <bitset>
#include <string>

#include "campaign/run/run_screens_battle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/types/tip_type.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

enum class TutorialThreads : int { BasicBattleThread = 0, ComboThread = 1, PausingThread = 2, WelcomeThread = 3 };

// The tips' clips, as still pictures: the one shown now and whether it is "playing" (shown).
class GauntletTutorialLibrary : public engine::Component {
 public:
  std::string CurrentTutorialVideo;
  bool Playing = false;
  void PauseAll() { Playing = false; }
};

class UIGauntletTipPopup : public engine::Component, public RunTipPopup {
 public:
  static constexpr int SORTING_ORDER = 275;

  // Builds the hidden popup (its own canvas, a backdrop over the screen) under parent.
  static UIGauntletTipPopup* Create(engine::Transform* parent);
  // The live run's popup, or null.
  static UIGauntletTipPopup* Of();
  // Shows the tip when the player has tips switched on and the profile has not seen it
  // (ShowTipFirstTime); false when nothing showed. Not in the scripted tutorial.
  static bool Offer(TipType tip);
  // The same, on this popup.
  bool OfferTip(TipType tip) override;
  // The welcome tour, for a new player (one whose profile has not seen the basic battle tips),
  // once per run scene, while tips are switched on; false when nothing showed.
  static bool OfferWelcome();
  // The welcome tour once the map's popups have had their turn: at once when none shows or
  // waits in the popup queue's line, else when the line runs out (OfferDueWelcome). A new run's
  // first shards fall as its welcome banner closes, and a tour shown then would stand over them.
  static void OfferWelcomeWhenFree();
  // The popup queue's line has run out: a tour put off by OfferWelcomeWhenFree is offered now.
  static void OfferDueWelcome();

  // Writes the tip's title and text (localized), shows the popup, marks the tip seen in this
  // scene and, for a profile-tracked tip, in the profile (saved); the battle basics and the
  // welcome tip start their tours. A tip without a text only gets its scene flag.
  void ShowTip(TipType tip);
  // The profile has not seen this profile-tracked tip; false for every other tip and without a
  // profile.
  bool ShowTipFirstTime(TipType tip) const;
  // The scene flag; false for a tip without one.
  bool SeenTip(TipType tip) const;
  void SeeTip(TipType tip);
  void ResetSeenTips();
  // The tip has a scene flag (22 of them do).
  static bool HasSceneFlag(TipType tip);

  void StartBasicBattleThread();
  void StartWelcomeThread();
  // Writes the running tour's current page; any other thread or page leaves the texts.
  void LoadPage();
  void OnClicked_Next();
  void OnClicked_Prev();
  void OnClicked_Close();
  // Shows a clip's still picture in the picture area: a second after the call the library takes
  // the clip, a second later the area shows it.
  engine::Routine LoadClipCO(std::string clip);
  // Shows or hides the picture area, and lays the text out beside it or across the window.
  void ShowPicture(bool on);

  bool Shown() const { return gameObject()->activeSelf(); }

  TipType ThisTip = TipType::None;
  engine::Text* _tipTitle = nullptr;
  engine::Text* _tipBody = nullptr;
  engine::Image* _videoPlayerRawImage = nullptr;
  GauntletTutorialLibrary* _library = nullptr;
  engine::Button* _nextBtn = nullptr;
  engine::Button* _prevBtn = nullptr;
  TutorialThreads _thread = TutorialThreads::BasicBattleThread;
  int pageNum = 0, maxPages = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowPageButtons(bool prev, bool next);
  std::bitset<32> _shown;
  bool _welcomeDue = false;  // OfferWelcomeWhenFree waits for the popup queue's line to run out
  // The board's input was on when the popup showed, and is given back when it hides.
  bool _tookBoardInput = false;
};
