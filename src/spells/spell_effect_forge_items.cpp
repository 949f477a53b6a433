/*
 * Enters the forge and item spell classes in the spell registry, one line per class, and holds no
 * behaviour of its own, since what each class does is settled in the header by its base class or
 * by the hook and slots given to its macro.
 */
#include "spells/spell_effect_forge_items.h"

#include "spells/spell_effect_registry.h"

// Declaring a spell in the header and registering it are separate steps, so a new class needs a
// line here as well, and renaming one there means changing its line here.
void RegisterForgeAndItemSpellEffects() {
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_IronWall);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ForgeSpirit);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_MasterCrafter);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_RunicSmash);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_GiantMagnetoBomb);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_AncestralBulwark);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_ArcaneLasso);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_Blunderbuster);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_DragonbreathPotion);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_MedusasGaze);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_MeteorStoneplate);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_OblivionStaff);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_PhantomBlades);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_PocketMagnetoBomb);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_RestorationFlask);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_SharpenedWoodaxe);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_SindrasDevourer);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_SpectralCloak);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_SunshatterBlade);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_VampiricStaff);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_VenomStinger);
  SHARDLANE_REGISTER_SPELL_EFFECT(SpellEffect_WhisperingShard);
}
