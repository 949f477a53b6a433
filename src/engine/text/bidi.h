#pragma once
// Right-to-left text: Arabic joined into its presentation forms and put in visual order, ready to
// be drawn as it stands (no second reordering by the renderer).

#include <string>

namespace engine::text {

// Shapes Arabic letters into their joined presentation forms and reorders the line for display
// (left to right in memory = left to right on screen). Text without right-to-left characters comes
// back unchanged. Invalid UTF-8 is returned unchanged.
std::string ShapeRightToLeft(const std::string& utf8);
// True when the text holds a right-to-left letter (Arabic, Hebrew, ...).
bool HasRightToLeft(const std::string& utf8);

}  // namespace engine::text
