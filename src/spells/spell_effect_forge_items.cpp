#include "spells/spell_effect_forge_items.h"

#include "spells/spell_effect_registry.h"

void RegisterForgeAndItemSpellEffects() {
  SpellEffectRegistry::Register<SpellEffect_IronWall>("SpellEffect_IronWall");
  SpellEffectRegistry::Register<SpellEffect_ForgeSpirit>("SpellEffect_ForgeSpirit");
  SpellEffectRegistry::Register<SpellEffect_MasterCrafter>("SpellEffect_MasterCrafter");
  SpellEffectRegistry::Register<SpellEffect_RunicSmash>("SpellEffect_RunicSmash");
  SpellEffectRegistry::Register<SpellEffect_GiantMagnetoBomb>("SpellEffect_GiantMagnetoBomb");
  SpellEffectRegistry::Register<SpellEffect_AncestralBulwark>("SpellEffect_AncestralBulwark");
  SpellEffectRegistry::Register<SpellEffect_ArcaneLasso>("SpellEffect_ArcaneLasso");
  SpellEffectRegistry::Register<SpellEffect_Blunderbuster>("SpellEffect_Blunderbuster");
  SpellEffectRegistry::Register<SpellEffect_DragonbreathPotion>("SpellEffect_DragonbreathPotion");
  SpellEffectRegistry::Register<SpellEffect_MedusasGaze>("SpellEffect_MedusasGaze");
  SpellEffectRegistry::Register<SpellEffect_MeteorStoneplate>("SpellEffect_MeteorStoneplate");
  SpellEffectRegistry::Register<SpellEffect_OblivionStaff>("SpellEffect_OblivionStaff");
  SpellEffectRegistry::Register<SpellEffect_PhantomBlades>("SpellEffect_PhantomBlades");
  SpellEffectRegistry::Register<SpellEffect_PocketMagnetoBomb>("SpellEffect_PocketMagnetoBomb");
  SpellEffectRegistry::Register<SpellEffect_RestorationFlask>("SpellEffect_RestorationFlask");
  SpellEffectRegistry::Register<SpellEffect_SharpenedWoodaxe>("SpellEffect_SharpenedWoodaxe");
  SpellEffectRegistry::Register<SpellEffect_SindrasDevourer>("SpellEffect_SindrasDevourer");
  SpellEffectRegistry::Register<SpellEffect_SpectralCloak>("SpellEffect_SpectralCloak");
  SpellEffectRegistry::Register<SpellEffect_SunshatterBlade>("SpellEffect_SunshatterBlade");
  SpellEffectRegistry::Register<SpellEffect_VampiricStaff>("SpellEffect_VampiricStaff");
  SpellEffectRegistry::Register<SpellEffect_VenomStinger>("SpellEffect_VenomStinger");
  SpellEffectRegistry::Register<SpellEffect_WhisperingShard>("SpellEffect_WhisperingShard");
}
