#pragma once
// The building blocks the game's code-made screens share: a screen canvas laid out for 1280 x 720
// and scaled with the window by the smaller ratio, and the placed boxes, labels and buttons the
// screens are made of. Every placement is by anchor, anchored position and size, so a screen reads
// as a list of where each part stands.

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace screen {

// The reference size every screen is laid out for.
inline constexpr engine::Vector2 REFERENCE{1280, 720};
// The colour of a screen's plain buttons.
extern const engine::Color BUTTON_COLOR;
// The plain grey panel a portrait shows while it has no picture.
extern const engine::Color EMPTY_PORTRAIT;

// Gives root a canvas drawn at that sorting order, scaled from the reference size, and (with
// eventSystem) an event system under it when the scene has none.
void MakeScreenCanvas(engine::GameObject* root, int sortingOrder, bool eventSystem = true);
// Anchors go (both corners at anchor), then its size and anchored position.
engine::RectTransform* Place(engine::GameObject* go, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size);
// A white label centred on its parent's middle plus at, in a box of that size; it takes no clicks.
engine::Text* Label(engine::Transform* parent, const std::string& name, float fontSize, engine::Vector2 at,
                    engine::Vector2 box, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A plain coloured box.
engine::Image* Box(engine::Transform* parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 at,
                   engine::Vector2 size, const engine::Color& color);
// A piece of a widget's face: a coloured box centred on its parent's middle plus at, which lets
// the pointer through to the widget.
engine::Image* FacePart(engine::Transform* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                        const engine::Color& color);
// Shows picture on a portrait: in its own colours (a white tint) when there is one, else the
// portrait is the empty grey panel. A null portrait is left alone.
void SetPortrait(engine::Image* portrait, const std::string& picture);
// A button: a box with its text in a label filling it (the label handed back through label).
engine::Button* TextButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 at, engine::Vector2 size, const std::string& text, float fontSize = 20,
                           engine::Text** label = nullptr);

// A clipped box of that colour that scrolls vertically, held at its ends, over a content object
// (its scroll's content) spanning its width from the top, whose height its children decide.
engine::ScrollRect* ScrollView(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 at, engine::Vector2 size, const engine::Color& color,
                               const std::string& contentName = "Content");
// A clipped box of that colour that scrolls sideways, held at its ends, over a row object (its
// scroll's content) of rowWidth standing at its left edge, as tall as the box.
engine::ScrollRect* RowScrollView(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                                  engine::Vector2 at, engine::Vector2 size, const engine::Color& color, float rowWidth,
                                  const std::string& rowName = "Row");
// Lays content's children out in a column from its top with that spacing, its height fitted to them.
void StackFromTop(engine::GameObject* content, float spacing);

// Where a box of boxSize stands on a screen canvas (its anchored position from the middle, in
// reference units) to be offset from a point given in screen pixels, kept whole on the canvas.
engine::Vector2 CanvasPointNear(const engine::Vector3& screenPoint, engine::Vector2 offset, engine::Vector2 boxSize);

// Sets the group transparent and fades it in to full alpha over secs; the fade ends with link.
void FadeIn(engine::CanvasGroup* group, float secs, engine::GameObject* link);

}  // namespace screen
