#pragma once
// What the card views (OneCardManager, HandVisual) read of the presentation registry: sprites,
// colours, fonts, templates and the card-text formatter. Without a registry: no picture, the
// default font, a fixed set of placeholder colours, empty placeholder objects for templates, the
// text unformatted.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

class CardAsset;
class HeroVisual;
class Player;
enum class ComboType : int;
namespace Artifact {
enum class Rarity : int;
}
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The answers the card views use: the live presentation registry, else the placeholder. The
// keys are views: the glows ask for their colours by name every time a hand is re-marked. A
// picture (Sprite and the rarity and school icons) is asked of a registry once and its answer kept
// while that registry lives: its authored pictures do not change.
namespace CardPresentation {
// The picture answers are the kept ones: a reference valid until the next registry answers.
const std::string& Sprite(std::string_view key);
engine::Color Color(std::string_view key);
std::string Font(std::string_view key);
std::string Template(std::string_view key);
const std::string& AbilityRarityIcon(Artifact::Rarity rarity);
const std::string& ArtifactRarityIcon(Artifact::Rarity rarity);
const std::string& ComboIcon(ComboType school);
std::string HeroCardBorder(const CardAsset& card);
// BeautifyKeywords, then BeautifyText.
std::string Text(const std::string& text, Player* owner, const std::shared_ptr<CardAsset>& card, bool rbDown,
                 HeroVisual* hero, bool useStats);
// "[d]" or "[h]" of a minion card; without a formatter, its printed attack or health.
std::string MinionText(const std::string& text, Player* owner, const std::shared_ptr<CardAsset>& card);
// The registry font key of a minion card's attack number by its school; a neutral card has one
// only with neutralFont; null keeps the label's font.
const char* MinionAttackFontKey(ComboType school, bool neutralFont);
// The stand-in colours for the named glows and name colours on a board without presentation
// content; white for any other name.
engine::Color PlaceholderColor(std::string_view key);
}  // namespace CardPresentation

// An object made from the registry template of that key under parent: the engine template the
// registry names, else an empty placeholder object named after the key.
engine::GameObject* MakeFromRegistryTemplate(const std::string& key, engine::Transform* parent);
