/*
 * Runs a clip's clock and draws the clip's picture over the whole screen; no video is decoded
 * here. Prepare finds the length, Play starts the clock, and Advance moves it each frame and tells
 * the loop-point listeners when the end is reached. Drawing goes through a submitter held from
 * OnEnable to OnDisable, and it depends on the clip being prepared, not on its playing.
 */
#include "engine/world/video_player.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"

namespace engine {

VideoPlayer::~VideoPlayer() { OnDisable(); }

void VideoPlayer::Prepare() {
  // Preparing the same clip again neither resets the time nor notifies; a changed clip name does
  // both.
  if (prepared_ && preparedClip_ == clip) return;
  length_ = kDefaultLength;
  std::string reason;
  Application* app = Application::Instance();
  const std::optional<std::string> file =
      app && !clip.empty() ? app->resources().fileOnDisk(clip + ".json", &reason) : std::nullopt;
  if (file) {
    std::ifstream in(*file);
    // Parsing without exceptions: broken JSON yields a value that is not an object and ends in the
    // error branch.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object() && j.contains("duration") && j["duration"].is_number() && j["duration"].get<double>() > 0) {
      length_ = j["duration"].get<double>();
    } else {
      Debug::LogError("VideoPlayer: " + *file + ": \"duration\" must be a positive number of seconds; using " +
                      std::to_string(static_cast<int>(kDefaultLength)) + " s");
    }
  }
  prepared_ = true;
  preparedClip_ = clip;
  time_ = 0;
  // Last, so that listeners already see the new length and the prepared state.
  Notify(prepared_cb_);
}

void VideoPlayer::Play() {
  if (!prepared_ || preparedClip_ != clip) Prepare();
  if (time_ >= length_) time_ = 0;  // played to the end before: start over
  playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0;
}

int VideoPlayer::AddLoopPointReached(std::function<void(VideoPlayer*)> fn) {
  // Both lists draw ids from one counter, so RemoveListener can search both without removing the
  // wrong entry.
  loopPoint_.emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

int VideoPlayer::AddPrepareCompleted(std::function<void(VideoPlayer*)> fn) {
  prepared_cb_.emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

void VideoPlayer::RemoveListener(int id) {
  for (auto* v : {&loopPoint_, &prepared_cb_})
    v->erase(std::remove_if(v->begin(), v->end(), [id](auto& p) { return p.first == id; }), v->end());
}

void VideoPlayer::Notify(std::vector<std::pair<int, std::function<void(VideoPlayer*)>>>& list) {
  auto copy = list;  // a listener may add or remove listeners
  for (auto& [id, fn] : copy)
    if (fn) fn(this);
}

void VideoPlayer::Advance(float dt) {
  if (!playing_) return;
  time_ += static_cast<double>(dt) * playbackSpeed;
  if (time_ >= length_) {
    if (isLooping) {
      // Keeps the overshoot so loops do not drift: 10.2 s into a 10 s clip becomes 0.2. A step
      // spanning several loops still notifies once.
      time_ = length_ > 0 ? std::fmod(time_, length_) : 0;
    } else {
      time_ = length_;
      playing_ = false;
    }
    // Comes after the state is settled, so a listener may call Play to start over.
    Notify(loopPoint_);
  }
}

// Read at Start: the clip and settings are filled in after AddComponent, which runs Awake.
void VideoPlayer::Start() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnEnable() {
  if (submitter_) return;
  // The order is fixed here; a later switch between drawing modes counts from the next enabling,
  // whereas None is checked at each drawing.
  int order = renderMode == RenderMode::CameraNearPlane ? kRenderOrderScreenUI - 1 : kRenderOrderWorld - 1;
  Ref<VideoPlayer> self(this);
  submitter_ = RenderSystem::AddSubmitter(order, [self](RenderList& list) {
    VideoPlayer* v = self.get();
    if (!v || !v->isActiveAndEnabled() || v->renderMode == RenderMode::None || !v->prepared_ || v->clip.empty()) return;
    DrawRect r;
    r.rect = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    r.sprite = v->clip;
    r.color = {1, 1, 1, v->alpha};
    list.AddRect(r, v->gameObject()->name);
  });
}

void VideoPlayer::OnDisable() {
  if (submitter_) RenderSystem::RemoveSubmitter(submitter_);
  submitter_ = 0;
}

void VideoPlayer::Update() { Advance(Time::deltaTime()); }

}  // namespace engine
