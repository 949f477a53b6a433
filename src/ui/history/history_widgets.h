#pragma once
// The small parts the run history's screens are made of: shaded rows, read-only bars, vertical
// lists that scroll once they hold more rows than they show, and buttons that call a member of a
// live component.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

class HeroAsset;
namespace engine {
class Slider;
class ScrollRect;
class Transform;
}  // namespace engine

namespace history {

// The engine's mid grey: the colour of a row whose shades are not set.
inline const engine::Color MID_GREY{0.5f, 0.5f, 0.5f, 1};
// The rows' two shades as the history's screens set them.
inline const engine::Color ROW_SHADE_1{0.11f, 0.12f, 0.16f, 1};
inline const engine::Color ROW_SHADE_2{0.16f, 0.17f, 0.22f, 1};
inline const engine::Color PANEL_COLOR{0.07f, 0.08f, 0.12f, 0.98f};
inline const engine::Color TEXT_COLOR{0.88f, 0.9f, 0.94f, 1};

// A button whose click calls the member on the component while it lives.
template <class C>
void OnClick(engine::Button* button, C* owner, void (C::*member)()) {
  engine::Ref<C> self = owner;
  button->onClick.AddListener([self, member] {
    if (C* c = self.get()) (c->*member)();
  });
}

// A text button centred on the parent's middle plus at, calling the member.
template <class C>
engine::Button* MemberButton(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                             engine::Vector2 size, const std::string& text, C* owner, void (C::*member)(),
                             float fontSize = 18);

engine::Button* PlainButton(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                            engine::Vector2 size, const std::string& text, float fontSize);

template <class C>
engine::Button* MemberButton(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                             engine::Vector2 size, const std::string& text, C* owner, void (C::*member)(),
                             float fontSize) {
  engine::Button* b = PlainButton(parent, name, at, size, text, fontSize);
  OnClick(b, owner, member);
  return b;
}

// A bar that shows a value and takes no input: a track with its fill, centred on the parent's
// middle plus at.
engine::Slider* Bar(engine::Transform* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                    const engine::Color& fill);

// A list of rows that scrolls up and down, centred on the parent's middle plus at: the rows go
// under the returned container, which Stack lays out.
engine::Transform* ScrollList(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                              engine::Vector2 size);
// Lays out the rows under a list's container from its top, each of its own height, gap apart,
// and sizes the container to hold them (rows being destroyed are skipped).
void Stack(engine::Transform* content, float gap = 2);

// Lays out the rows under a container in columns of perColumn rows, from the top left, each
// column columnWidth wide.
void Columns(engine::Transform* content, int perColumn, float columnWidth, float rowGap = 1);

// A row of the given height across a list's width, with its background image.
engine::Image* Row(engine::Transform* content, const std::string& name, float height, const engine::Color& color);

// Row background by the alternating shade: shade2 when shade is true, else shade1.
inline const engine::Color& Shade(bool shade, const engine::Color& shade1, const engine::Color& shade2) {
  return shade ? shade2 : shade1;
}

// Every object under root holding a T is destroyed (root itself is kept).
template <class T>
void DestroyRowsOf(engine::Transform* root) {
  if (!root) return;
  for (T* row : root->gameObject()->template GetComponentsInChildren<T>(true))
    if (row->gameObject() != root->gameObject()) engine::Destroy(row->gameObject());
}

// A hero's portrait with its name under it (a hero whose asset is missing hides both).
struct HeroPortrait {
  engine::Image* portrait = nullptr;
  engine::Text* name = nullptr;
  void Load(const HeroAsset* hero);
  void SetShown(bool shown);
};
HeroPortrait MakeHeroPortrait(engine::Transform* parent, const std::string& name, engine::Vector2 at, float side);

}  // namespace history
