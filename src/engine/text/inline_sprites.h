#pragma once
// The pictures that rich text's inline sprites stand for. A <sprite name="x"> names a short name
// ("shield", "hex"); the game says which picture (a resource path, as an image's sprite is) each
// name draws. A name the game has given no picture is drawn as the picture of that path itself.
// The table is emptied when the application resets.

#include <string>

namespace engine::text {

// The picture drawn for the inline sprite name; an empty picture forgets the name.
void SetInlineSprite(const std::string& name, const std::string& picture);
// The picture to draw for an inline sprite's name.
const std::string& InlineSpritePicture(const std::string& name);

}  // namespace engine::text
