#pragma once
// Audio events by path, in the manner of an audio middleware.
//
// The content's bank description (content/Audio/banks.json) maps event paths ("event:/SFX/ui/...")
// and snapshot paths ("snapshot:/paused") to sound files, with loop, volume, fade-out time, default
// parameters and the bus they play on. Buses form a tree by path: "bus:/" is the master, "bus:/SFX"
// plays under it, and a sound's volume is the product of the volumes along its bus path.
//
// Sounds play through SDL_mixer when an audio device opens, and silently otherwise. Either way the
// state is kept on the frame clock (unscaled time) and is readable: which instances play, in what
// state, at what volume, with what parameters; so a test checks what would be heard.
//
// An unknown path is a warning, not a failure: it answers an invalid instance whose calls do nothing.
// Main thread only.
//
// Bank file:
//   {
//     "buses": ["bus:/SFX/ui"],                           // optional, beyond the standard four
//     "globalParameters": {"day_night_cycle": 0},         // optional defaults
//     "events": [
//       {"path": "event:/SFX/ui/click", "file": "Audio/click.wav", "volume": 0.8},
//       {"path": "event:/Music/menu", "file": "Audio/menu.ogg", "loop": true, "bus": "bus:/Music",
//        "fadeOut": 1.5, "parameters": {"intensity": 0}},
//       {"path": "snapshot:/paused", "buses": {"bus:/SFX": 0.5}}  // bus volume factors while active
//     ]
//   }
// "file" is relative to the content folder; "bus" defaults to "bus:/SFX"; "loop" to false;
// "volume" to 1; "fadeOut" (seconds, for stops that allow a fade) to 0.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Sustaining (held at a sustain point) belongs to the vocabulary callers switch over; bank entries
// have no sustain points, so no instance reports it.
enum class PlaybackState { Playing, Sustaining, Stopped, Starting, Stopping };
enum class StopMode { AllowFadeOut, Immediate };

// Handle of one event instance. Valid from CreateInstance until the instance is released and has
// stopped; then every call does nothing and the getters answer defaults.
class EventInstance {
 public:
  EventInstance() = default;

  bool IsValid() const;
  // Starts (or restarts) the instance: Starting now, Playing from the next frame.
  void Start();
  // AllowFadeOut fades over the bank entry's fadeOut time (Stopping, then Stopped); Immediate stops
  // now, and so does any stop of an instance that is still Starting (nothing has been heard yet).
  void Stop(StopMode mode = StopMode::AllowFadeOut);
  // Fades out over the given seconds (0 or less: at once).
  void StopWithFade(float fadeSeconds);
  // Frees the instance once it has stopped (at once when it is not playing).
  void Release();

  PlaybackState GetPlaybackState() const;  // Stopped for an invalid handle
  std::string GetPath() const;             // "" for an invalid handle
  void SetParameter(std::string_view name, float value);
  float GetParameter(std::string_view name) const;  // the bank default, or 0 when never set
  void SetVolume(float volume);                     // own factor, 1 by default
  float GetVolume() const;
  void SetPaused(bool paused);
  bool GetPaused() const;
  void Set3DPosition(const Vector3& position);
  Vector3 Get3DPosition() const;
  // The position follows the object's world position every frame; once the object is gone the
  // instance plays on where it last was. nullptr detaches.
  void AttachTo(GameObject* object);
  // What would be heard now: bank volume x own volume x fade x buses x snapshots; 0 once Stopped.
  float EffectiveVolume() const;

  uint32_t id() const { return id_; }
  bool operator==(const EventInstance& o) const { return id_ == o.id_ && gen_ == o.gen_; }

 private:
  friend class Audio;
  EventInstance(uint32_t id, uint32_t gen) : id_(id), gen_(gen) {}
  uint32_t id_ = 0;
  uint32_t gen_ = 0;
};

// Handle of a bus by path. An unknown bus path gives an invalid handle whose calls do nothing.
class Bus {
 public:
  Bus() = default;
  bool IsValid() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  void SetVolume(float volume);
  float GetVolume() const;  // own volume, 1 by default
  void SetPaused(bool paused);
  bool GetPaused() const;
  // Stops every instance playing on this bus or a bus under it.
  void StopAllEvents(StopMode mode = StopMode::AllowFadeOut);
  // Product of the volumes from "bus:/" down to this bus, with active snapshots applied.
  float EffectiveVolume() const;

 private:
  friend class Audio;
  explicit Bus(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

// One live instance, as the state readers report it.
struct AudioVoice {
  uint32_t id = 0;
  std::string path;
  std::string bus;
  PlaybackState state = PlaybackState::Stopped;
  float volume = 0;  // effective, as EffectiveVolume
  std::map<std::string, float, std::less<>> parameters;
  Vector3 position;
  bool paused = false;  // by itself or by a bus
  bool released = false;
  bool snapshot = false;
};

class Audio {
 public:
  static EventInstance CreateInstance(std::string_view path);
  // Creates, places, starts and releases an instance.
  static void PlayOneShot(std::string_view path, const Vector3& position = {});
  static Bus GetBus(std::string_view path);
  static void SetGlobalParameter(std::string_view name, float value);
  static float GetGlobalParameter(std::string_view name);  // bank default, or 0 when never set
  static bool HasEvent(std::string_view path);
  // Plays the event from another sound file from now on (a resource path with its extension, in
  // the content folder or a mounted one), its bank description otherwise kept. An event the bank
  // does not describe is a warning; a file that is not there leaves the event silent, with an error.
  static void SetEventFile(std::string_view path, const std::string& file);
  // A snapshot is active while an instance of it is starting, playing or fading out.
  static bool IsSnapshotActive(std::string_view path);

  // Every instance not yet freed, oldest first.
  static std::vector<AudioVoice> Voices();
  // Instances of path (any path when empty) that are starting, playing or fading out.
  static int PlayingCount(std::string_view path = {});
  // Whether SDL_mixer output is open (false: silent, state only).
  static bool deviceOpen();
  // Reads the bank description again (it is read on first use); live instances are stopped.
  static void ReloadBanks();
};

}  // namespace engine
