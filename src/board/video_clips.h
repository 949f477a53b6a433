#pragma once
// The title screen's intro cinematic, played once per application run with timed localized
// subtitles, skipped by Escape or its close button; when it ends (or has already played) the
// title screen's interface shows and the menu music starts. And a short clip played on request.

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

class FadeBlack;
namespace engine {
class Button;
class Text;
class VideoPlayer;
}  // namespace engine

class VideoPlayerVisual : public engine::Component {
 public:
  // Shown or skipped in this application run (the next title screen goes straight to its menu).
  static bool VideoPlayed();
  static void ResetVideoPlayed();

  engine::GameObject* _ui = nullptr;
  engine::GameObject* _videoGeo = nullptr;
  engine::GameObject* _disclaimerBtn = nullptr;
  engine::Button* _disclaimerBtn_button = nullptr;
  engine::VideoPlayer* _player = nullptr;
  FadeBlack* _fadeBlack = nullptr;
  engine::Text* _subtitlesTxt = nullptr;
  float MasterVolume = 1, SFXVolume = 1, MusicVolume = 1;
  bool audioStarted = false;

  void VideoDone();
  void DisclaimerDone();
  void ShowDisclaimer();
  void OnCloseClick() { VideoDone(); }
  void OnClickCloseDisclaimer() { DisclaimerDone(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine PlayVideo();
  engine::Routine SubtitlesCO();
  engine::Routine DisclaimerDoneCO(float duration);
  void StartMenuAudio();
  int _endListener = -1;
};

class VideoPlayerLoopSimple : public engine::Component {
 public:
  engine::VideoPlayer* _videoPlayer = nullptr;
  void StartVideo();

 private:
  engine::Routine Play();
};
