#pragma once
// The small cards that show a hero record or a summon card in team lists and pickers: a hero's
// card (name, health with a divider per hundred on its bar, portrait, class and school icons,
// level), a summon's card (name, attack, health, picture, growing under the pointer), a squad's
// row, and the empty marker a summon token carries. Owner screens set the record and ask the card
// to load; a card given its record before its first frame loads itself then.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_data.h"

class ArtifactAsset;
class CardAsset;
class HeroAsset;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class DB_HeroVisual : public engine::Component {
 public:
  static constexpr const char* NO_HERO_ERROR = "heroAsset is null!";
  // The health bar's length at full health and the health one divider stands for.
  static constexpr float BAR_LENGTH = 2 * 203, HEALTH_PER_LINE = 100;
  // Builds a hero card of the default look, centred on the parent's middle plus at.
  static DB_HeroVisual* Build(engine::Transform* parent, engine::Vector2 at);

  std::shared_ptr<HeroAsset> heroAsset;
  std::shared_ptr<CardAsset> heroUltimate;  // wired for the owner screen; the card reads it not
  engine::Text *NameText = nullptr, *HealthText = nullptr, *LevelText = nullptr;
  engine::Image *HeroPortraitImage = nullptr, *HeroPortraitOutline = nullptr, *HeroPortraitSelectedOutline = nullptr,
                *HeroPortraitBorder = nullptr, *HeroClassIconImage = nullptr, *HeroAffinityAImage = nullptr,
                *HeroAffinityBImage = nullptr;
  engine::GameObject *HealthBarLinesStart = nullptr, *HealthBarLinesImage = nullptr;
  engine::GameObject *TargetToScale = nullptr, *RolloverContents = nullptr;
  engine::Vector3 ScaleTo{1.2f, 1.2f, 1.2f};
  float ScaleTime = 0.2f;
  engine::Vector3 initialScale{1, 1, 1};
  int rowNumber = 0;
  // Set for the owner screens; of these the card reads only ColorizePortrait.
  bool TopMenu = false, CharInfoAvailable = false, ColorizePortrait = false, SwapOverwriteHeroAsset = false;
  std::vector<std::shared_ptr<ArtifactAsset>> Artifacts;

  // Fills the card from heroAsset; without one it logs the error and changes nothing.
  void LoadHeroInfoFromAsset();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
};

class DB_OverviewSummon : public engine::Component,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler {
 public:
  static DB_OverviewSummon* Build(engine::Transform* parent, engine::Vector2 at);

  std::shared_ptr<CardAsset> heroSummon;
  engine::Text *NameText = nullptr, *HealthText = nullptr, *AttackText = nullptr;
  engine::Image *SummonPortraitImage = nullptr, *SummonPortraitOutlineImage = nullptr, *SummonEffectImage = nullptr;
  engine::GameObject* TargetToScale = nullptr;
  engine::Vector3 ScaleTo{1.2f, 1.2f, 1.2f};
  float ScaleTime = 0.2f;
  engine::Vector3 initialScale{1, 1, 1};
  int rowNumber = 0;
  bool TopMenu = false;  // the card grows under the pointer

  void LoadHeroInfoFromAsset();
  void ResetInfo();
  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;

 protected:
  void Start() override;
  void OnDisable() override;
};

// A row of a squad list; its owner screen fills it.
class DB_SquadRow : public engine::Component {
 public:
  std::vector<engine::GameObject*> squadHeroes;
  engine::Text* squadName = nullptr;
  engine::GameObject *selectSquadButton = nullptr, *deleteSquadButton = nullptr;
};

// Marks a summon token's object; it has no behaviour.
class DB_SummonToken : public engine::Component {};
