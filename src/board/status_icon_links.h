#pragma once
// What the status icons, the summon view and the card hover preview ask of the presentation
// registry and of the run manager's preview card and status label. Unset, the presentation
// questions go to the live presentation registry (GlobalSettings, whose placeholders stand in for
// pictures the content lacks), texts go through the localized-text setter, the battle question
// to the battle manager, the drag and the hovered card to the hand's drag input (CardDragInput),
// and the run manager's preview card and status label (not built yet) show nothing. A test or a
// screen may answer any of them itself.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"

class CardAsset;
class HeroVisual;
enum class ComboType : int;
enum class StatusType : int;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct BoardViewLinks {
  // ---- presentation registry ----
  // The icon sprite of a status type.
  static std::function<std::string(StatusType)> Icon;
  // The localized description of a status type.
  static std::function<std::string(StatusType)> StatusDescription;
  // A sprite by its registry field ("StatusIcon_EnchantMask", "StatusIcon_Piercing",
  // "HealthBarEnemy").
  static std::function<std::string(const std::string& field)> Sprite;
  // A font by its registry field ("Font_Elemental", ...); empty: no such font.
  static std::function<std::string(const std::string& field)> Font;
  // The resistance shield icon and the resistance description of a school.
  static std::function<std::string(ComboType)> ResistanceIcon;
  static std::function<std::string(ComboType)> ResistanceDescription;
  // The localized-text setter: writes the text; outside Arabic a right alignment becomes left.
  static std::function<void(engine::Text*, const std::string&)> SetLocalizedText;

  // ---- battle manager ----
  // A battle is running (the battle manager exists and is InBattle). Unset: the battle
  // manager's own flag, false without one.
  static std::function<bool()> InBattle;

  // ---- run manager ----
  // A card drag is in progress.
  static std::function<bool()> IsDragging;
  // Records the hovered card object with the run manager; null clears it.
  static std::function<void(engine::GameObject* card)> UpdatedHoveredCard;
  // The world-canvas status label at a position, on or off, with its text.
  static std::function<void(const engine::Vector3& at, bool on, const std::string& text)>
      ShowStatusEffectLabel;
  // The run's large preview card.
  static std::function<void(const std::shared_ptr<CardAsset>&, HeroVisual*, bool showStats)>
      SetPreviewCard;
  static std::function<void(bool on, bool edgeGrad, bool showRarityGlow)> TogglePreviewCard;
  // The asset the preview card holds now (null when none).
  static std::function<std::shared_ptr<CardAsset>()> PreviewCardAsset;
  // Hold-to-read on the preview's full card: down gives it the asset when it has none and shows
  // its secondary card (and its tooltip panel when asked), up hides them; both rewrite its
  // description (on while held when `descriptionOn`).
  static std::function<void(const std::shared_ptr<CardAsset>&, bool down, bool withTooltip,
                            bool descriptionOn)>
      PreviewCardHold;
  // The shared artifact preview card: loads the artifact named like the card, anchored at the
  // object, and shows its parent; false when it cannot.
  static std::function<bool(const std::string& artifactName, engine::GameObject* anchor)>
      ShowArtifactPreview;
  static std::function<void()> HideArtifactPreview;

  // The answers as they stand, with the defaults above filled in.
  static std::string IconOrDefault(StatusType st);
  static std::string StatusDescriptionOrDefault(StatusType st);
  static std::string SpriteOrDefault(const std::string& field);
  static std::string FontOrDefault(const std::string& field);
  static std::string ResistanceIconOrDefault(ComboType ct);
  static std::string ResistanceDescriptionOrDefault(ComboType ct);
  static void SetText(engine::Text* label, const std::string& text);
  // IsDragging, else the hand input's drag flag (CardDragInput).
  static bool IsDraggingOrDefault();
  // UpdatedHoveredCard, else the hand input's hovered card (CardDragInput), from which a drag of
  // the card starts; null clears it.
  static void SetHoveredCard(engine::GameObject* card);
  static bool InBattleOrDefault();
  static void ShowLabel(const engine::Vector3& at, bool on, const std::string& text);
  static void SetPreview(const std::shared_ptr<CardAsset>& card, HeroVisual* hero, bool stats);
  static void TogglePreview(bool on, bool edgeGrad, bool rarityGlow);
  // PreviewCardHold, else the full card of the run's preview (CardExtrasLinks::PreviewCard) is
  // held: given the asset when it has none, its secondary card shown while held, its description
  // rewritten.
  static void HoldPreviewCard(const std::shared_ptr<CardAsset>& card, bool down, bool withTooltip,
                              bool descriptionOn);

  // Every answer back to unset.
  static void Reset();
};

// The school font field of a card's or resistance's school: "Font_Elemental", "Font_Arcana",
// "Font_Nature", "Font_Void", "Font_Light"; empty for the other schools, which keep their font.
std::string SchoolFontField(ComboType school);

// A number in its plain text form, to seven significant digits: 3 as "3", 2.5 as "2.5", a float
// product landing at 119.99999 as "120".
std::string NumberText(float value);

// Wires the neighbours' links that ask for these views: the card token's place, face and printed
// status icons (card and cast-delay links), the targeting arrow's status icon, the damage
// preview's lethal warning on summons, and the summon view's own minion and slot links
// (InstallSummonViewLinks). A link its owner has already answered is left as it is. The battle
// runs it once when it is set up.
void InstallBoardViewLinks();
