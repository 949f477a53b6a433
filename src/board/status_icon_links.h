#pragma once
// What the status icons, the summon view and the card hover preview read of the presentation
// registry and the hand input. The presentation questions go to the live presentation registry
// (GlobalSettings, whose placeholders stand in for pictures the content lacks); texts go through
// the localized-text setter; the drag and the hovered card are the hand input's (CardDragInput).
// The run's preview card and status label are the run's (BattleRunHooks).

#include <memory>
#include <string>

class CardAsset;
enum class ComboType : int;
enum class StatusType : int;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace board_views {
// The icon sprite of a status type; without a registry, the transparent icon.
std::string Icon(StatusType st);
// The localized description of a status type; without a registry, its name.
std::string StatusDescription(StatusType st);
// A sprite by its registry field ("StatusIcon_EnchantMask", "StatusIcon_Piercing",
// "HealthBarEnemy"); without a registry, the field's name.
std::string Sprite(const std::string& field);
// A font by its registry field ("Font_Elemental", ...); empty: no such font, or no registry.
std::string Font(const std::string& field);
// The resistance shield icon and the resistance description of a school; empty without a
// registry.
std::string ResistanceIcon(ComboType ct);
std::string ResistanceDescription(ComboType ct);
// Writes the text through the localized-text setter (outside Arabic a right alignment becomes
// left).
void SetText(engine::Text* label, const std::string& text);
// A card drag is in progress (CardDragInput).
bool IsDragging();
// Tells the hand input which card is hovered, from which a drag of the card starts; null clears
// it.
void SetHoveredCard(engine::GameObject* card);
// Hold-to-read on the run's preview card view (BattleRunHooks::PreviewCardView): down gives it the
// asset when it has none, its secondary card shows while held and hides on release, and its
// description is rewritten (on while held when `descriptionOn`). Nothing without a preview view.
void HoldPreviewCard(const std::shared_ptr<CardAsset>& card, bool down, bool descriptionOn);
}  // namespace board_views

// The school font field of a card's or resistance's school: "Font_Elemental", "Font_Arcana",
// "Font_Nature", "Font_Void", "Font_Light"; empty for the other schools, which keep their font.
std::string SchoolFontField(ComboType school);

// A number in its plain text form, to seven significant digits: 3 as "3", 2.5 as "2.5", a float
// product landing at 119.99999 as "120".
std::string NumberText(float value);
