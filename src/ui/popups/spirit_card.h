#pragma once
// Two small widgets of the shrine's family.
//
// The spirit card: a school's spirit (its name and short description from the presentation
// registry, the school's icon and glow) with portraits of the squad's heroes that can still draw
// on it. The card brightens when chosen and darkens otherwise; its highlight fades in under the
// pointer and out after it. No screen of the run fills one yet.
//
// The stat-shard display: one stat shard (boon) a hero carries, as the hero-stats panel lists it:
// the shard's picture, name and description. The panel finds a display again by its artifact.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/types/combat_types.h"

class ArtifactAsset;
namespace engine {
class Graphic;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletSpiritCard : public engine::Component {
 public:
  static constexpr int HEROES = 3;
  static constexpr float HIGHLIGHT_ALPHA = 0.8f, HIGHLIGHT_IN_SECS = 0.1f, HIGHLIGHT_OUT_SECS = 0.3f;
  static constexpr float DARK = 0.5f;

  static UIGauntletSpiritCard* Create(engine::Transform* parent);

  // The school's spirit: name, short description, icon, and the glow of that school alone. The
  // use counts are not shown.
  void LoadCard(ComboType ct, int totalUses, int remainingUses);
  // Each squad hero's portrait shows when ct is one of its two schools and it has uses left.
  void SetHeroes(ComboType ct, int hero1Remaining, int hero2Remaining, int hero3Remaining);
  void BrightenCard();
  void DarkenCard();
  // The glow of Elemental, Arcana, Nature, Void or Light; any other school has none.
  void ShowGlow(ComboType school);
  void ResetGlows();
  void OnRollToggle_Highlight(bool on);
  void SelectCard(bool on);

  ComboType SpiritType() const { return _spiritType; }
  // The glow of a school, or null for a school without one.
  engine::GameObject* Glow(ComboType school) const;

  engine::Text *_nameLlb = nullptr, *_descLbl = nullptr;
  engine::Image* _schoolIcon = nullptr;
  engine::GameObject *_cardGlow_Arcana = nullptr, *_cardGlow_Elemental = nullptr, *_cardGlow_Light = nullptr,
                     *_cardGlow_Nature = nullptr, *_cardGlow_Void = nullptr;
  std::vector<engine::Image*> _darkenImagesGroup;
  std::vector<engine::Text*> _darkenTextGroup;
  engine::Image* _highlight = nullptr;
  engine::GameObject* _selectedHighlight = nullptr;
  engine::Image *_heroPortrait1 = nullptr, *_heroPortrait2 = nullptr, *_heroPortrait3 = nullptr;
  std::array<engine::GameObject*, HEROES> _heroPortraits{};

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  ComboType _spiritType = ComboType::None;
};

class UIGauntletStatShardDisplay : public engine::Component {
 public:
  static constexpr engine::Vector2 SIZE{100, 78};
  static UIGauntletStatShardDisplay* Create(engine::Transform* parent);

  // Shows the shard: its picture, its localized name and its description without stats. Without
  // a shard only Artifact changes.
  void Show(const std::shared_ptr<ArtifactAsset>& a);

  std::shared_ptr<ArtifactAsset> Artifact;
  engine::Image* _shardImage = nullptr;
  engine::Text *_shardTitle = nullptr, *_shardDesc = nullptr;
};
