#include "board/card_view_links.h"

#include <map>

#include "engine/core/object.h"
#include "engine/core/scene.h"

std::function<std::string(const std::string&)> CardPresentationLinks::Sprite;
std::function<engine::Color(const std::string&)> CardPresentationLinks::Color;
std::function<std::string(const std::string&)> CardPresentationLinks::Font;
std::function<std::string(const std::string&)> CardPresentationLinks::Template;
std::function<std::string(Artifact::Rarity)> CardPresentationLinks::AbilityRarityIcon;
std::function<std::string(Artifact::Rarity)> CardPresentationLinks::ArtifactRarityIcon;
std::function<std::string(ComboType)> CardPresentationLinks::ComboIcon;
std::function<std::string(const CardAsset&)> CardPresentationLinks::HeroCardBorder;
std::function<std::string(const std::string&)> CardPresentationLinks::BeautifyKeywords;
std::function<std::string(const std::string&, Player*, const CardAsset*, bool, HeroVisual*, bool)>
    CardPresentationLinks::BeautifyText;
std::function<std::string(const std::string&, Player*, const CardAsset*, bool)> CardPresentationLinks::BeautifyMinionText;

engine::Color CardPresentationLinks::PlaceholderColor(const std::string& key) {
  // Distinct enough to tell the glows apart on a board drawn without presentation content.
  static const std::map<std::string, engine::Color> colours = {
      {"CardTokenGlow_Playable", {0.2f, 0.9f, 0.3f, 1}}, {"CardTokenGlow_Combo", {1.0f, 0.6f, 0.1f, 1}},
      {"CardTokenGlow_Echoed", {0.5f, 0.4f, 1.0f, 1}},   {"CardTokenGlow_Unplayable", {0.9f, 0.1f, 0.1f, 1}},
      {"UpgradedCardNameTextColor", {0.3f, 1.0f, 0.3f, 1}}, {"SuperEliteCardNameTextColor", {1.0f, 0.8f, 0.2f, 1}},
  };
  auto it = colours.find(key);
  return it != colours.end() ? it->second : engine::Color::white();
}

void CardPresentationLinks::Reset() {
  Sprite = nullptr;
  Color = nullptr;
  Font = nullptr;
  Template = nullptr;
  AbilityRarityIcon = nullptr;
  ArtifactRarityIcon = nullptr;
  ComboIcon = nullptr;
  HeroCardBorder = nullptr;
  BeautifyKeywords = nullptr;
  BeautifyText = nullptr;
  BeautifyMinionText = nullptr;
}

std::function<CastDelay*(engine::GameObject*)> CardCastDelayLinks::Find;
std::function<CardLogic*(CastDelay*)> CardCastDelayLinks::Card;
std::function<HeroVisual*(CastDelay*)> CardCastDelayLinks::Hero;
std::function<void(CastDelay*, HeroVisual*)> CardCastDelayLinks::SetHero;
std::function<bool(CastDelay*)> CardCastDelayLinks::Locked;
std::function<bool(CastDelay*)> CardCastDelayLinks::Running;

void CardCastDelayLinks::Reset() {
  Find = nullptr;
  Card = nullptr;
  Hero = nullptr;
  SetHero = nullptr;
  Locked = nullptr;
  Running = nullptr;
}

std::function<void(engine::GameObject*)> CardObjectLinks::BringToFront;
std::function<void(engine::GameObject*, int)> CardObjectLinks::SetSlot;
std::function<void(engine::GameObject*, int)> CardObjectLinks::SetVisualState;
std::function<void(engine::GameObject*)> CardObjectLinks::SetHandSortingOrder;
std::function<void(engine::GameObject*, bool)> CardObjectLinks::RotateCardToggle;
std::function<void(engine::GameObject*, TargetingOptions)> CardObjectLinks::SetDragTargets;
std::function<void(engine::GameObject*, const std::string&)> CardObjectLinks::AttachKeyword;
std::function<bool(engine::GameObject*)> CardObjectLinks::ComboKeywordActive;

void CardObjectLinks::Reset() {
  BringToFront = nullptr;
  SetSlot = nullptr;
  SetVisualState = nullptr;
  SetHandSortingOrder = nullptr;
  RotateCardToggle = nullptr;
  SetDragTargets = nullptr;
  AttachKeyword = nullptr;
  ComboKeywordActive = nullptr;
}

std::function<void(engine::GameObject*, StatusType)> CardExtrasLinks::InitStatusIcon;
std::function<void(engine::GameObject*)> CardExtrasLinks::AddPiercingIcon;
std::function<void(TooltipVisual*)> CardExtrasLinks::ClearAllTips;
std::function<void(TooltipVisual*, const CardAsset&, Player*)> CardExtrasLinks::LoadCardTips;
std::function<void(TooltipVisual*, const ArtifactAsset&, Player*)> CardExtrasLinks::LoadArtifactTooltip;
std::function<void(engine::GameObject*, const std::shared_ptr<CardAsset>&, engine::Transform*)>
    CardExtrasLinks::LoadCardWidget;
std::function<std::shared_ptr<CardAsset>()> CardExtrasLinks::DefaultCard;
std::function<OneCardManager*()> CardExtrasLinks::PreviewCard;

void CardExtrasLinks::Reset() {
  InitStatusIcon = nullptr;
  AddPiercingIcon = nullptr;
  ClearAllTips = nullptr;
  LoadCardTips = nullptr;
  LoadArtifactTooltip = nullptr;
  LoadCardWidget = nullptr;
  DefaultCard = nullptr;
  PreviewCard = nullptr;
}

void ResetCardViewLinks() {
  CardPresentationLinks::Reset();
  CardCastDelayLinks::Reset();
  CardObjectLinks::Reset();
  CardExtrasLinks::Reset();
}

engine::GameObject* MakeFromRegistryTemplate(const std::string& key, engine::Transform* parent) {
  const std::string name = CardPresentationLinks::Template ? CardPresentationLinks::Template(key) : std::string();
  if (!name.empty() && engine::Templates::IsRegistered(name)) {
    if (engine::GameObject* go = engine::Instantiate(name, parent)) return go;
  }
  return engine::GameObject::Create(key, parent);
}
