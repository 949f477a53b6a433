#pragma once
// Plays a clip by content path. There is no decoder: a clip is the still image "<clip>.png"
// shown for the clip's duration, read from "<clip>.json" ({"duration": seconds}; 3 s when the
// file is missing). The end of the clip sends loopPointReached (and loops when asked).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class VideoPlayer : public Component {
 public:
  enum class RenderMode { CameraFarPlane, CameraNearPlane, None };
  ~VideoPlayer() override;

  std::string clip;
  bool isLooping = false;
  bool playOnAwake = false;
  float playbackSpeed = 1;
  RenderMode renderMode = RenderMode::CameraFarPlane;  // drawn over the whole screen
  float alpha = 1;

  // Reads the clip's duration; prepareCompleted follows at once.
  void Prepare();
  void Play();
  void Pause();
  void Stop();

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }
  double length() const { return length_; }
  // The still shown for the clip (a sprite path), for an image that displays the video.
  std::string frameSprite() const { return clip; }

  static constexpr double kDefaultLength = 3.0;

  int AddLoopPointReached(std::function<void(VideoPlayer*)> fn);
  int AddPrepareCompleted(std::function<void(VideoPlayer*)> fn);
  void RemoveListener(int id);

  void Advance(float dt);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Notify(std::vector<std::pair<int, std::function<void(VideoPlayer*)>>>& list);
  bool prepared_ = false;
  bool playing_ = false;
  double time_ = 0;
  double length_ = kDefaultLength;
  std::string preparedClip_;
  int submitter_ = 0;
  std::vector<std::pair<int, std::function<void(VideoPlayer*)>>> loopPoint_, prepared_cb_;
  int nextId_ = 1;
};

}  // namespace engine
