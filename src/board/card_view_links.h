#pragma once
// What the card views (OneCardManager, HandVisual) ask of the parts around them that other
// modules own: the presentation registry (sprites, colours, fonts, templates and the card-text
// formatter), the card's keyword behaviours, its status icons and tooltips, the card catalogue and
// the run's preview card.
//
// Each answer is installed by its owner when it starts; tests set only what they need. Unset,
// an answer behaves as a board without that part would:
// - presentation: the live presentation registry (GlobalSettings) answers, with its placeholders
//   for pictures the content lacks; without a registry, no picture, the default font, a fixed set
//   of placeholder colours, empty placeholder objects for templates, the text unformatted;
// - keywords, icons, tooltips, preview card: nothing happens;
// - catalogue: the content registry's default card.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"

class ArtifactAsset;
class CardAsset;
class CardLogic;
class HeroVisual;
class OneCardManager;
class Player;
class TooltipVisual;
enum class ComboType : int;
enum class StatusType : int;
namespace Artifact {
enum class Rarity : int;
}
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct CardPresentationLinks {
  // The picture of a named sprite of the registry ("CardSchool_Token_Fire", ...). Unset: "".
  static std::function<std::string(const std::string& key)> Sprite;
  // A named colour ("CardTokenGlow_Playable", "UpgradedCardNameTextColor", ...). Unset: the
  // placeholder colours of PlaceholderColor.
  static std::function<engine::Color(const std::string& key)> Color;
  // A named font ("Font_Elemental", ...). Unset: "" (the default font).
  static std::function<std::string(const std::string& key)> Font;
  // The engine template registered for a named registry template ("CardGlowFX_Rare",
  // "TargetedArtifactCard", ...). Unset or "": an empty placeholder object named after the key.
  static std::function<std::string(const std::string& key)> Template;
  // Rarity gems and school icons.
  static std::function<std::string(Artifact::Rarity rarity)> AbilityRarityIcon;
  static std::function<std::string(Artifact::Rarity rarity)> ArtifactRarityIcon;
  static std::function<std::string(ComboType school)> ComboIcon;
  // The full card's frame: the school frame with its neutral and ultimate variants.
  static std::function<std::string(const CardAsset& card)> HeroCardBorder;
  // The card-text formatter. Unset: the registry's formatter; without a registry the text as it is.
  static std::function<std::string(const std::string& text)> BeautifyKeywords;
  static std::function<std::string(const std::string& text, Player* owner, const std::shared_ptr<CardAsset>& card,
                                   bool rbDown, HeroVisual* hero, bool useStats)>
      BeautifyText;
  static std::function<std::string(const std::string& text, Player* owner, const std::shared_ptr<CardAsset>& card,
                                   bool rbDown)>
      BeautifyMinionText;

  static engine::Color PlaceholderColor(const std::string& key);
  static void Reset();
};

// The card's keyword behaviours. The place, sorting and face answers are kept for the board
// views' installer; the hand reaches WhereIsTheCardOrSummon and BetterCardRotation directly and
// no longer reads them (visual states as VisualStates: Transition 0, BottomHand 1, TopHand 2).
struct CardObjectLinks {
  static std::function<void(engine::GameObject* card)> BringToFront;
  static std::function<void(engine::GameObject* card, int slot)> SetSlot;
  static std::function<void(engine::GameObject* card, int visualState)> SetVisualState;
  static std::function<void(engine::GameObject* card)> SetHandSortingOrder;
  static std::function<void(engine::GameObject* card, bool facingPlayer)> RotateCardToggle;
  // Attaches the keyword behaviour of that class name ("CardKeywordEcho", ...) to the card object.
  static std::function<void(engine::GameObject* card, const std::string& keywordClass)> AttachKeyword;
  // Whether the card object carries a CardKeywordCombo whose combo is active.
  static std::function<bool(engine::GameObject* card)> ComboKeywordActive;
  static void Reset();
};

// The enemy card's effect icons, the full card's tooltip panel, the card widget of a secondary
// card, the card catalogue and the run manager's preview card. An icon object that carries a
// StatusEffectIconCardVisual is set through it directly; the icon links serve other icon objects.
struct CardExtrasLinks {
  static std::function<void(engine::GameObject* icon, StatusType type)> InitStatusIcon;
  static std::function<void(engine::GameObject* icon)> AddPiercingIcon;
  static std::function<void(TooltipVisual*)> ClearAllTips;
  static std::function<void(TooltipVisual*, const CardAsset& card, Player* owner)> LoadCardTips;
  static std::function<void(TooltipVisual*, const ArtifactAsset& artifact, Player* owner)> LoadArtifactTooltip;
  // UICard::Load of the secondary card on a widget made from the template.
  static std::function<void(engine::GameObject* widget, const std::shared_ptr<CardAsset>& card,
                            engine::Transform* parent)>
      LoadCardWidget;
  // CardList::DefaultCard. Unset: the content registry's default card.
  static std::function<std::shared_ptr<CardAsset>()> DefaultCard;
  // The full card of the run manager's preview (GauntletPreviewCard's Card); null without one.
  static std::function<OneCardManager*()> PreviewCard;
  static void Reset();
};

// The answers the card views use: the installed link when set, else the live presentation
// registry, else the placeholder.
namespace CardPresentation {
std::string Sprite(const std::string& key);
engine::Color Color(const std::string& key);
std::string Font(const std::string& key);
std::string Template(const std::string& key);
std::string AbilityRarityIcon(Artifact::Rarity rarity);
std::string ArtifactRarityIcon(Artifact::Rarity rarity);
std::string ComboIcon(ComboType school);
std::string HeroCardBorder(const CardAsset& card);
// BeautifyKeywords, then BeautifyText.
std::string Text(const std::string& text, Player* owner, const std::shared_ptr<CardAsset>& card, bool rbDown,
                 HeroVisual* hero, bool useStats);
// "[d]" or "[h]" of a minion card; without a formatter, its printed attack or health.
std::string MinionText(const std::string& text, Player* owner, const std::shared_ptr<CardAsset>& card);
}  // namespace CardPresentation

// Every card-view link back to unset.
void ResetCardViewLinks();

// An object made from the registry template of that key under parent: the engine template the
// Template link names, else an empty placeholder object named after the key.
engine::GameObject* MakeFromRegistryTemplate(const std::string& key, engine::Transform* parent);
