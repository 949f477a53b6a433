/*
 * Keeps one lazily made glow object per kind and sends both entry points through Show, which hides
 * the others before lighting a hidden one.
 */
#include "board/card_rarity_glow_visual.h"

#include "board/card_view_links.h"
#include "foundation/assets/asset_enums.h"
#include "status/effect_type_id.h"

// The pointer comes by reference so that a glow made here lands in its member, where the next call
// reuses it and EndGlow can hide it.
void CardRarityGlowVisual::Show(engine::GameObject*& glow, const char* templateKey) {
  if (glow) {
    if (!glow->activeSelf()) EndGlow();
    glow->SetActive(true);
    return;
  }
  // A glow made now was hidden until now, so it too replaces whichever glow was showing.
  EndGlow();
  glow = MakeFromRegistryTemplate(templateKey, transform());
  glow->SetActive(true);
}

void CardRarityGlowVisual::ShowGlow(Artifact::Rarity rarity) {
  using R = Artifact::Rarity;
  switch (rarity) {
    case R::Common: Show(_commonGlow, "CardGlowFX_Common"); return;
    case R::Rare: Show(_rareGlow, "CardGlowFX_Rare"); return;
    case R::Epic: Show(_epicGlow, "CardGlowFX_Epic"); return;
    case R::Legendary: Show(_legendaryGlow, "CardGlowFX_Legendary"); return;
    case R::Heirloom: Show(_heirloomGlow, "CardGlowFX_Heirloom"); return;
    case R::Hero:
    case R::Boon: Show(_boonGlow, "CardGlowFX_Boon"); return;
    default: EndGlow(); return;
  }
}

void CardRarityGlowVisual::ShowGlowEffectType(EffectTypeID effect) {
  // Other effects leave a showing glow as it is, unlike the default case of ShowGlow, which hides
  // them all.
  if (effect == EffectTypeID::Injury) Show(_injuryGlow, "CardGlowFX_Injury");
}

void CardRarityGlowVisual::EndGlow() {
  // A kind not shown so far is still null.
  for (engine::GameObject* g :
       {_commonGlow, _rareGlow, _epicGlow, _legendaryGlow, _heirloomGlow, _boonGlow, _injuryGlow})
    if (g) g->SetActive(false);
}
