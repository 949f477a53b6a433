#pragma once
// The rarity glow around a card frame: one glow object per rarity kind, each made on first use
// from the presentation registry's template and placed under the glow's own object. Showing a
// glow that was hidden ends every other glow first; ending hides them all.

#include "engine/core/object.h"

class Animator;
enum class EffectTypeID : int;
namespace Artifact {
enum class Rarity : int;
}

class CardRarityGlowVisual : public engine::Component {
 public:
  engine::GameObject* _commonGlow = nullptr;
  engine::GameObject* _rareGlow = nullptr;
  engine::GameObject* _epicGlow = nullptr;
  engine::GameObject* _legendaryGlow = nullptr;
  engine::GameObject* _heirloomGlow = nullptr;
  engine::GameObject* _boonGlow = nullptr;
  engine::GameObject* _injuryGlow = nullptr;
  engine::Component* _anim = nullptr;  // not used

  // Common, Rare, Epic, Legendary and Heirloom pick their own glow; Hero and Boon the boon glow;
  // None, Shard and Grey only end all glows.
  void ShowGlow(Artifact::Rarity rarity);
  // Only the Injury effect type has a glow.
  void ShowGlowEffectType(EffectTypeID effect);
  void EndGlow();

 protected:
  void OnDisable() override { EndGlow(); }

 private:
  void Show(engine::GameObject*& glow, const char* templateKey);
};
