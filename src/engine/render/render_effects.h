#pragma once
// A post effect over one canvas's drawing: the canvas is drawn into a layer of its own, which is
// then put on the screen blurred (a cheap box blur, with a band across its middle kept sharp: a
// tilt-shift depth of field) and split into its colour channels (red drawn a little to the left of
// green, blue a little to the right). A canvas takes one by carrying a CanvasEffect.
//
// In the frame's list the layer is a pair of full-screen clips whose owner names the effect, so
// that the headless backend (and a reader of the list) keeps it with no new kind of command, and
// a change of the effect is a change of the frame. Where the backend cannot draw into a layer the
// canvas is drawn as it is. The layer is meant for a canvas that covers the screen: a backend
// splitting the colours replaces what lies under it.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class RenderList;

struct ScreenEffect {
  float blur = 0;           // the blur's radius in screen pixels (below half a pixel: none)
  float sharpBand = 0;      // the part of the layer's height, about its middle, kept sharp (0 to 1)
  float channelOffset = 0;  // how far red and blue stand from green, in screen pixels
  bool Blurs() const { return blur >= 0.5f && sharpBand < 1; }
  bool Splits() const { return channelOffset >= 0.5f; }
  bool Active() const { return Blurs() || Splits(); }
  bool operator==(const ScreenEffect&) const = default;
};

namespace render_effects {
// The owner name of the clips that open and close a layer through the effect.
std::string OwnerOf(const ScreenEffect& effect);
// The effect an owner name stands for, or none.
std::optional<ScreenEffect> EffectOf(std::string_view owner);
// Opens a layer through the effect over the whole screen (w x h pixels), and closes it.
void Open(RenderList& list, const ScreenEffect& effect, float w, float h);
void Close(RenderList& list, const ScreenEffect& effect);
}  // namespace render_effects

// On a canvas's object: its drawing goes through the effect while the effect is active.
class CanvasEffect : public Component {
 public:
  ScreenEffect effect;
};

}  // namespace engine
