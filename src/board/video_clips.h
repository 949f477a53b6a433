#pragma once
// The title screen's intro cinematic, played once per application run with timed localized
// subtitles, skipped by Escape or its close button; when it ends (or has already played) the
// title screen's interface shows and the menu music starts. A short clip played on request. And a
// label bent along a curve.

#include <string>

#include "engine/core/curve.h"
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

// Bends the label on its object along VertexCurve: each visible character is lifted onto the
// curve over a span of 400 units centred on the object's world x, and turned to follow its slope.
// The curve's height is CurveScale x 10. It re-bends when the label's text or size, the scale or
// the value of key 1 of the curve changes (at most every 0.025 s), and otherwise only compares.
class WarpText : public engine::Component {
 public:
  static constexpr float HALF_SPAN = 200;
  engine::Text* m_TextComponent = nullptr;
  engine::AnimationCurve VertexCurve = DefaultCurve();
  float AngleMultiplier = 1, SpeedMultiplier = 1;
  float CurveScale = 1;

  static engine::AnimationCurve DefaultCurve();
  static engine::AnimationCurve CopyAnimationCurve(const engine::AnimationCurve& curve) { return curve.Copy(); }

 protected:
  void Awake() override { _initialCurveScale = CurveScale; }
  void OnEnable() override;

 private:
  engine::Routine WarpThisText();
  void Bend();
  float _initialCurveScale = 1;
};
