/*
 * Plays the title screen's intro and bends labels, both through coroutines that wait between
 * steps. Start picks the clip or the menu by a flag outside the component, and PlayVideo runs the
 * subtitles beside the clip. The clip's end, Escape and the close button all lead to VideoDone,
 * which sets that flag and opens the menu, so it has to bear being called more than once. For a
 * label, WarpThisText watches for changes and Bend rewrites the corners of its characters.
 */
#include "board/video_clips.h"

#include <cmath>
#include <exception>

#include "board/perlin_shaker.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/world/video_player.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/label_text_extensions.h"
#include "foundation/settings/settings.h"

namespace {

// Kept outside the component so that it outlives it: a later VideoPlayerVisual finds it set and
// its Start skips the clip.
bool g_videoPlayed = false;

}  // namespace

bool VideoPlayerVisual::VideoPlayed() { return g_videoPlayed; }
void VideoPlayerVisual::ResetVideoPlayed() { g_videoPlayed = false; }

void VideoPlayerVisual::Start() {
  try {
    engine::Audio::GetBus("bus:/").SetVolume(MasterVolume);
    engine::Audio::GetBus("bus:/SFX").SetVolume(SFXVolume);
    engine::Audio::GetBus("bus:/Music").SetVolume(MusicVolume);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("VideoPlayerVisual: setting the intro's bus volumes failed: ") + e.what());
  }
  MasterVolume = Settings::Audio::MasterVolume();
  SFXVolume = Settings::Audio::FXVolume();
  MusicVolume = Settings::Audio::MusicVolume();
  if (!g_videoPlayed) {
    StartCoroutine(PlayVideo());
    return;
  }
  VideoDone();
  DisclaimerDone();
  if (_ui) _ui->SetActive(true);
  if (_player) _player->gameObject()->SetActive(false);
}

void VideoPlayerVisual::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) VideoDone();
}

void VideoPlayerVisual::OnDestroy() {
  // The id stays -1 until PlayVideo has added its listener, so a component destroyed before that
  // has nothing to remove.
  if (_player && _endListener >= 0) _player->RemoveListener(_endListener);
}

engine::Routine VideoPlayerVisual::PlayVideo() {
  if (!_player) co_return;
  _player->Prepare();
  // One wait at most: a clip still not ready is asked to play anyway.
  if (!_player->isPrepared()) co_await engine::Seconds{1};
  // The player is checked again because the field may have changed during the wait.
  if (!_player) co_return;
  _player->Play();
  // The player holds this callback, so it goes through a checked handle instead of a bare this.
  engine::Ref<VideoPlayerVisual> self = this;
  _endListener = _player->AddLoopPointReached([self](engine::VideoPlayer*) {
    if (self) self->VideoDone();
  });
  StartCoroutine(SubtitlesCO());
}

engine::Routine VideoPlayerVisual::SubtitlesCO() {
  struct Line {
    const char* key;  // null: a blank pause
    float seconds;
  };
  // clang-format off
  static const Line kLines[] = {
      {nullptr, 7.5f},          {"Cinematic_S01_1", 9},   {"Cinematic_S01_2", 7.5f}, {nullptr, 2},
      {"Cinematic_S02_1", 5.5f}, {"Cinematic_S02_2", 6},   {"Cinematic_S02_3", 4.2f}, {nullptr, 1.8f},
      {"Cinematic_S03_1", 4.7f}, {"Cinematic_S03_2", 5.8f}, {"Cinematic_S03_3", 3.8f}, {nullptr, 2.2f},
      {"Cinematic_S04_1", 4.9f}, {"Cinematic_S04_2", 2.9f}, {nullptr, 2},            {"Cinematic_S05_1", 6.5f},
      {nullptr, 1.4f},          {"Cinematic_S06_1", 4.1f}, {"Cinematic_S06_2", 7.2f}, {nullptr, 1.6f},
      {"Cinematic_S07_1", 9.6f}, {nullptr, 1},            {"Cinematic_S08_1", 2.4f}, {"Cinematic_S08_2", 4.9f},
      {"Cinematic_S09_1", 6},   {nullptr, 1},            {"Cinematic_S10_1", 5.8f}, {"Cinematic_S10_2", 3},
      {nullptr, 1},            {"Cinematic_S11_1", 5.1f}, {"Cinematic_S11_2", 4.8f}, {nullptr, 1.2f},
      {"Cinematic_S12_1", 5.5f}, {"Cinematic_S12_2", 8.4f}};
  // clang-format on
  for (const Line& line : kLines) {
    // Checked for each line, so a missing label skips the text but the timing runs on.
    if (_subtitlesTxt) {
      if (line.key) LabelTextExtensions::SetText_Localized(*_subtitlesTxt, Localizer::Get(line.key), true, true);
      else _subtitlesTxt->SetText("");
    }
    // The waits add up: the first text shows at 7.5 s, the second at 16.5 s and the next blank at
    // 24 s. Changing one duration shifts every later line.
    co_await engine::Seconds{line.seconds};
  }
  if (_subtitlesTxt) _subtitlesTxt->SetText("");
}

void VideoPlayerVisual::StartMenuAudio() {
  // VideoDone and ShowDisclaimer both come here, possibly several times; the flag keeps the music
  // from starting over.
  if (audioStarted) return;
  Music::Play(static_cast<MusicTracks>(0));
  SFX::Play(static_cast<SFXList>(0));
  audioStarted = true;
}

void VideoPlayerVisual::VideoDone() {
  if (_fadeBlack) _fadeBlack->FadeToTransparent(2);
  g_videoPlayed = true;
  if (_player) _player->Stop();
  if (_videoGeo) _videoGeo->SetActive(false);
  StartMenuAudio();
  if (_ui) _ui->SetActive(true);
}

void VideoPlayerVisual::DisclaimerDone() {
  // Disabled at once, since the button stays on screen until DisclaimerDoneCO hides it 0.1 s later
  // and could be clicked again.
  if (_disclaimerBtn_button) _disclaimerBtn_button->interactable = false;
  g_videoPlayed = true;
  if (_fadeBlack) _fadeBlack->FadeToBlack(1);
  StartCoroutine(DisclaimerDoneCO(0.1f));
}

engine::Routine VideoPlayerVisual::DisclaimerDoneCO(float duration) {
  co_await engine::Seconds{duration};
  if (_disclaimerBtn) _disclaimerBtn->SetActive(false);
  if (_player) _player->gameObject()->SetActive(false);
}

void VideoPlayerVisual::ShowDisclaimer() {
  if (_disclaimerBtn) _disclaimerBtn->SetActive(true);
  StartMenuAudio();
}

void VideoPlayerLoopSimple::StartVideo() { StartCoroutine(Play()); }

engine::Routine VideoPlayerLoopSimple::Play() {
  if (!_videoPlayer) co_return;
  _videoPlayer->Prepare();
  // Waits 3 s only if the clip is not ready at once, then plays it whether or not it has become
  // ready.
  if (!_videoPlayer->isPrepared()) co_await engine::Seconds{3};
  if (_videoPlayer) _videoPlayer->Play();
}

// ---- warped text ----

engine::AnimationCurve WarpText::DefaultCurve() {
  // Two equal humps: height 2 at a quarter and three quarters of the span, 0 at the ends and the
  // middle, with level tangents at each key.
  return engine::AnimationCurve({{0, 0, 0, 0}, {0.25f, 2, 0, 0}, {0.5f, 0, 0, 0}, {0.75f, 2, 0, 0}, {1, 0, 0, 0}});
}

void WarpText::OnEnable() {
  m_TextComponent = GetComponent<engine::Text>();
  // Enabling again starts from the scale the component was made with, not a scale already raised.
  CurveScale = _initialCurveScale;
  if (m_TextComponent) StartCoroutine(WarpThisText());
}

namespace {
float KeyOneValue(const engine::AnimationCurve& curve) {
  // A curve with fewer than two keys counts as 0 here, so it can be compared without reading past
  // its end.
  return curve.keys().size() > 1 ? curve.keys()[1].value : 0.0f;
}
}  // namespace

engine::Routine WarpText::WarpThisText() {
  co_await engine::Seconds{0.05f};
  if (!m_TextComponent) co_return;
  // Forces the first bend: the scale and curve remembered below equal the current ones, so the
  // loop would otherwise see no change.
  m_TextComponent->MarkPropertiesChanged();
  // With a scale of 1 the default curve's humps rise 2 x 10 = 20 units.
  CurveScale *= 10;
  float oldScale = CurveScale;
  // A copy, because comparing the curve with itself would never show an edit to its keys.
  engine::AnimationCurve oldCurve = CopyAnimationCurve(VertexCurve);
  while (m_TextComponent) {
    if (!m_TextComponent->havePropertiesChanged() && oldScale == CurveScale &&
        KeyOneValue(oldCurve) == KeyOneValue(VertexCurve)) {
      co_await engine::NextFrame{};
      continue;
    }
    oldScale = CurveScale;
    oldCurve = CopyAnimationCurve(VertexCurve);
    Bend();
    co_await engine::Seconds{0.025f};
  }
}

void WarpText::Bend() {
  std::vector<engine::CharacterGeometry> geometry = m_TextComponent->GenerateCharacterGeometry();
  if (geometry.empty()) return;
  const float p = transform()->position().x;
  const float minX = p - HALF_SPAN, maxX = p + HALF_SPAN, w = maxX - minX;
  for (engine::CharacterGeometry& g : geometry) {
    if (!g.visible) continue;
    auto& c = g.corners;
    // The pivot is the character's horizontal middle on its baseline; corners are made relative to
    // it so that the turn below does not move the character sideways.
    const engine::Vector2 mid{(c[0].x + c[2].x) * 0.5f, g.baseline};
    for (engine::Vector2& corner : c) corner -= mid;
    // Position along the span as a fraction. With the object at x 0, a character at 100 gets (100
    // + 200) / 400 = 0.75, the top of the second hump. x1 lies 0.04 units further on and serves to
    // measure the slope.
    const float x0 = (mid.x - minX) / w, x1 = x0 + 0.0001f;
    const float y0 = VertexCurve.Evaluate(x0) * CurveScale, y1 = VertexCurve.Evaluate(x1) * CurveScale;
    const engine::Vector2 tangent{x1 * w + minX - mid.x, y1 - y0};
    const float length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y);
    // acos gives the angle without its sign, in degrees after the factor; a zero-length tangent
    // counts as level.
    float angle = std::acos(length > 0 ? tangent.x / length : 1.0f) * 57.29578f;
    // The z of (1, 0, 0) x tangent is the tangent's y: a rising slope turns anticlockwise.
    if (!(tangent.y > 0)) angle = 360 - angle;
    const float rad = angle / 57.29578f, cs = std::cos(rad), sn = std::sin(rad);
    // Turns each corner about the pivot, lifts it by the curve's height y0, then moves it back to
    // the character's place.
    for (engine::Vector2& corner : c)
      corner = engine::Vector2{corner.x * cs - corner.y * sn, corner.x * sn + corner.y * cs + y0} + mid;
  }
  m_TextComponent->UploadCharacterGeometry(std::move(geometry));
}
