#pragma once
// The playing time of a sound file read from its header, without decoding it, so a sound's end is
// known on the frame clock whether or not an audio device is open.

#include <optional>
#include <string>

namespace engine::audio_detail {

// Seconds of a RIFF/WAVE or Ogg Vorbis file; nullopt when the file is unreadable or not one of those.
std::optional<double> SoundLengthSeconds(const std::string& file);

}  // namespace engine::audio_detail
