#pragma once
// Drawn UI elements: the Graphic base, images, texts, and the masks that clip their children.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/render_list.h"
#include "engine/ui/layout.h"

namespace engine {

class Canvas;
class RectTransform;

// Where a graphic lands on the screen this frame, as the canvas walk found it.
struct UiDrawContext {
  // The element's corners in render-list pixels (origin top-left): lower-left, upper-left,
  // upper-right, lower-right of the element itself.
  Vector2 corners[4];
  float alpha = 1;       // product of the canvas groups above
  float pixelScale = 1;  // screen pixels per local unit (vertical)
};

// The unrotated rectangle, its rotation (degrees about its centre, counter-clockwise as seen on
// screen) and whether it is mirrored left-right, that a set of corners describes.
Rect ScreenRectOf(const UiDrawContext& ctx, float* rotationDeg = nullptr, bool* mirrored = nullptr);

class Graphic : public Component {
 public:
  // What a canvas draws of a graphic is changed only through the setters of the graphic
  // classes, each of which marks the object (GameObject::NoteDrawnChange) when a value changes.
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { Set(color_, c); }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { Set(color_.a, a); }
  // The tint a selectable's transition multiplies in (white when none).
  const Color& tintColor() const { return tint_; }
  void SetTintColor(const Color& c) { Set(tint_, c); }
  // Whether the pointer sees this graphic (and so the object and its handlers).
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // color × tint × group alpha.
  Color FinalColor(float groupAlpha) const;

  virtual void Draw(RenderList& list, const UiDrawContext& ctx) = 0;

 protected:
  // Tells the object that what it draws changed.
  void NoteDrawnChange() {
    if (GameObject* go = gameObject()) go->NoteDrawnChange();
  }
  // Puts the value in the field, marking the object when it differs (numbers to the bit).
  template <class T, class V>
  void Set(T& field, V&& value) {
    if constexpr (requires { Identical(field, value); }) {
      if (Identical(field, value)) return;
    } else if (field == value) {
      return;
    }
    field = std::forward<V>(value);
    NoteDrawnChange();
  }
  Color color_{1, 1, 1, 1};
  Color tint_{1, 1, 1, 1};
};

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };

  // What a canvas draws of an image is changed only through these setters, which tell the
  // object of a change.
  // The content path of the picture, "" for a plain colour.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string s) { Set(sprite_, std::move(s)); }
  Type type() const { return type_; }
  void SetType(Type t) { Set(type_, t); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { Set(fillMethod_, m); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool c) { Set(fillClockwise_, c); }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { Set(fillOrigin_, o); }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool p) { Set(preserveAspect_, p); }
  // The nine-slice border in pixels, for Sliced.
  float spriteBorder() const { return spriteBorder_; }
  void SetSpriteBorder(float b) { Set(spriteBorder_, b); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);  // clamped to [0, 1]

  // The picture's size in pixels, read from its PNG header; (0, 0) when unknown.
  Vector2 spriteSize() const;
  void SetNativeSize();

  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

  void Draw(RenderList& list, const UiDrawContext& ctx) override;

 private:
  std::string sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  bool preserveAspect_ = false;
  float spriteBorder_ = 0;
  float fillAmount_ = 1;
  mutable std::string sizeOf_;
  mutable Vector2 size_;
};

// One character of a label in the label's own units (x right, y up, the rectangle's pivot at the
// origin): its quad's corners lower-left, upper-left, upper-right, lower-right, and its baseline.
struct CharacterGeometry {
  bool visible = true;
  std::array<Vector2, 4> corners;
  float baseline = 0;
};

class Text : public Graphic, public ILayoutElement {
 public:
  Text();
  const std::string& text() const { return text_; }
  void SetText(std::string t) {
    if (t == text_) return;
    propertiesChanged_ = true;
    text_ = std::move(t);
    NoteDrawnChange();
  }

  // The label's characters as its text lays them out in its rectangle now; reading it counts as
  // regenerating the geometry, so havePropertiesChanged() is false until something changes again.
  std::vector<CharacterGeometry> GenerateCharacterGeometry();
  // Draws the visible characters onto these quads (as GenerateCharacterGeometry gave them, moved)
  // for as long as the text, font, size and rectangle stay as they are now.
  void UploadCharacterGeometry(std::vector<CharacterGeometry> geometry);
  void ClearCharacterGeometry() {
    if (uploaded_.empty()) return;
    uploaded_.clear();
    NoteDrawnChange();
  }
  const std::vector<CharacterGeometry>& UploadedCharacterGeometry() const { return uploaded_; }
  // The text, font, size or rectangle changed (or MarkPropertiesChanged was called) since the
  // geometry was last generated.
  bool havePropertiesChanged() const;
  void MarkPropertiesChanged() { propertiesChanged_ = true; }
  // What a canvas draws of a text is changed only through these setters, which tell the object of
  // a change.
  // "" for the default font.
  const std::string& font() const { return font_; }
  void SetFont(std::string f) { Set(font_, std::move(f)); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float s) { Set(fontSize_, s); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { Set(alignment_, a); }
  TextOverflow overflow() const { return overflow_; }
  void SetOverflow(TextOverflow o) { Set(overflow_, o); }
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool r) { Set(supportRichText_, r); }
  // The text is in visual order already; align from the right.
  bool rightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool r) { Set(rightToLeft_, r); }

  float preferredWidth() const override;
  float preferredHeight() const override;  // wrapped at the current width
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

  // The id of the link under a screen point (bottom-left pixels), "" when none.
  std::string GetLinkAt(const Vector2& screenPoint) const;
  // The command this text would draw in the given render-list rectangle.
  DrawText MakeDrawText(const Rect& screenRect, float pixelScale, float groupAlpha) const;

  void Draw(RenderList& list, const UiDrawContext& ctx) override;

 private:
  struct PreferredCache {
    bool valid = false;
    std::string text, font;
    float size = 0, width = 0;
    bool rich = true;
    TextOverflow overflow = TextOverflow::Wrap;
    Vector2 value;
  };
  Vector2 Preferred(float maxWidth) const;
  struct GeometryKey {
    std::string text, font;
    float size = 0, width = 0, height = 0;
    bool operator==(const GeometryKey&) const = default;
  };
  GeometryKey CurrentGeometryKey() const;
  std::string text_;
  std::string font_;
  float fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  TextOverflow overflow_ = TextOverflow::Wrap;
  bool supportRichText_ = true;
  bool rightToLeft_ = false;
  mutable PreferredCache unwrappedCache_, wrappedCache_;
  bool propertiesChanged_ = true;
  GeometryKey generatedFor_, uploadedFor_;
  std::vector<CharacterGeometry> uploaded_;
};

// Clips its children to its own rectangle, for drawing and for the pointer.
class RectMask2D : public Component {};

// As RectMask2D, with the object's own graphic as the mask's shape (its rectangle); the graphic
// itself is drawn only with showMaskGraphic.
class Mask : public Component {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) {
    if (on == showMaskGraphic_) return;
    showMaskGraphic_ = on;
    if (GameObject* go = gameObject()) go->NoteDrawnChange();
  }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
