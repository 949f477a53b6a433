// The sprite, colour, card and template lookups of the presentation registry. Every value the
// tables do not list gets the table's fallback field; an empty sprite field answers its
// placeholder (Pick), so a lookup always names something drawable.

#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/types/campaign_types.h"

// The field's picture, or its placeholder when the content left it empty.
#define S(field) Pick(field, #field)

// Maps gameplay enums to the registry's authored fields: sprites, colours, effects and blessing
// cards. Most lookups are one switch that selects a field and hands it through S to Pick, together
// with the field's spelled name, so renaming a field also changes the name Pick receives. Colours,
// fanfare effects and cards skip Pick and are returned as they are, and several tables answer an
// empty string or null for values that have no picture, which callers must expect. The lookups
// only read the registry and need no order among themselves. GetTextSchoolColor finds the registry
// through Instance() instead of being called on one.
std::string GlobalSettings::GetTextSchoolColor(ComboType ct) {
  const GlobalSettings* gs = Instance();
  // With no registry the switch is skipped and the fixed colour below is returned, so text can be
  // coloured even before one exists.
  if (gs) {
    switch (ct) {
      case ComboType::Elemental: return gs->TextColor_Dmg_Elemental();
      case ComboType::Arcana: return gs->TextColor_Dmg_Arcana();
      case ComboType::Nature: return gs->TextColor_Dmg_Nature();
      case ComboType::Void: return gs->TextColor_Dmg_Void();
      case ComboType::Light: return gs->TextColor_Dmg_Light();
      default: break;
    }
  }
  // Reached in two ways: there is no registry, or the school has no damage colour of its own, as
  // with Shock, Wound or Arcane.
  return "#16B3FDFF";
}

// clang-format off
std::string GlobalSettings::GetIcon(StatusType st, const CardAsset* /*card*/) const {
  using T = StatusType;
  // The card parameter is unnamed and not read, so the icon depends on the status alone and a null
  // card makes no difference. Several statuses share a field, so replacing one picture can change
  // more than one status.
  switch (st) {
    case T::Shield: case T::HealShield: return S(StatusIcon_Armor);
    // Magic and physical hits are not told apart here; both show the physical icon.
    case T::Direct_Magic: case T::Direct_Physical: return S(StatusIcon_Direct_Physical);
    case T::Direct_Healing: case T::SyphonHealth: return S(StatusIcon_Direct_Healing);
    case T::DOT_Physical: return S(StatusIcon_DOT);
    case T::Regen: return S(StatusIcon_HOT);
    case T::Power: case T::Wrath: return S(StatusIcon_Power);
    // Seven statuses share the general positive icon. Giving one of them its own picture means
    // taking its label out of this group, as a switch accepts each value only once.
    case T::Utility_Positive: case T::Channel_Generic: case T::Endurance: case T::CritChance:
    case T::DodgeChance: case T::Command: case T::Artifact_Passive:
      return S(StatusIcon_Utility_Positive);
    case T::Return_Health: case T::Lifesteal: return S(StatusIcon_Lifesteal);
    case T::Teleport: case T::Pull: return S(StatusIcon_Teleport);
    case T::Immobilize: return S(StatusIcon_Immobilized);
    case T::CardDraw: case T::CardDrawBad: return S(StatusIcon_Card_Draw);
    case T::Expire: case T::ReviveOnDeath: return S(StatusIcon_Expire);
    // The two ultimate statuses differ by side: the ally's is green, the enemy's red.
    case T::Ult_Ally: return S(StatusIcon_Ult_Green);
    case T::Ult_Enemy: return S(StatusIcon_Ult_Red);
    // Delayed damage borrows the death timer icon of minions.
    case T::DelayedDamage: return S(StatusIcon_Minion_DeathTimer);
    // All four ways of striking back share one icon, while GetLineIconString has a sprite for
    // Backlash and Thorns only.
    case T::Backlash: case T::Thorns: case T::ReturnDamage: case T::ReturnAbility:
      return S(StatusIcon_Backlash);
    case T::Resilience: return S(StatusIcon_Resilient);
    // The armour-steal icon shows shield stealing; Armorsteal itself has no icon of its own.
    case T::Shieldsteal: return S(StatusIcon_Armorsteal);
    case T::Haste: return S(StatusIcon_Haste);
    case T::Silence: return S(StatusIcon_Silence);
    case T::Slow: return S(StatusIcon_Slow);
    case T::Stun: return S(StatusIcon_Stun);
    case T::Ward: return S(StatusIcon_Ward);
    case T::Wound: return S(StatusIcon_Wound);
    case T::Summon: return S(StatusIcon_Summon);
    case T::Utility_Negative: return S(StatusIcon_Utility_Negative);
    case T::Trap: return S(StatusIcon_Trap);
    case T::Weak: return S(StatusIcon_Weak);
    case T::Stealth: return S(StatusIcon_Stealth);
    case T::Cleanse: return S(StatusIcon_Cleanse);
    case T::Nullify: return S(StatusIcon_Nullify);
    case T::Interrupt: return S(StatusIcon_Interrupt);
    case T::Disrupt: return S(StatusIcon_Disrupt);
    case T::Immune: return S(StatusIcon_Immune);
    case T::Stasis: return S(StatusIcon_Stasis);
    case T::Combo: return S(StatusIcon_Combo);
    case T::Deflect: return S(StatusIcon_Deflect);
    case T::Upgrade: return S(StatusIcon_Upgrade);
    case T::Burn: return S(StatusIcon_Burn);
    case T::Direct_Physical_Summon: return S(StatusIcon_Direct_Physical_Summon);
    case T::Frenzy: return S(StatusIcon_Frenzy);
    case T::Blind: return S(StatusIcon_Blind);
    case T::Leech: return S(StatusIcon_Leech);
    case T::Transfer: return S(StatusIcon_Transfer);
    case T::Shock: return S(StatusIcon_Shock);
    case T::Sunder: return S(StatusIcon_Sunder);
    case T::Overgrowth: return S(StatusIcon_Overgrowth);
    case T::Toxic: return S(StatusIcon_Toxic);
    case T::Vulnerable: return S(StatusIcon_Vulnerable);
    case T::Poison: return S(StatusIcon_Poison);
    case T::Bleed: return S(StatusIcon_Bleed);
    case T::Taunt: return S(StatusIcon_Taunt);
    case T::Wardsteal: return S(StatusIcon_Wardsteal);
    case T::Dampen: return S(StatusIcon_Dampen);
    case T::Hex: return S(StatusIcon_Hex);
    case T::Stance_Strike: return S(StatusIcon_Stance_Strike);
    case T::Stance_Guard: return S(StatusIcon_Stance_Guard);
    case T::Redirect: return S(StatusIcon_Redirect);
    case T::Chi: return S(StatusIcon_Chi);
    case T::Overload: return S(StatusIcon_Overload);
    case T::Toughness: return S(StatusIcon_Toughness);
    case T::Devotion: return S(StatusIcon_Devotion);
    case T::Might: return S(StatusIcon_Might);
    case T::Spirit: return S(StatusIcon_Spirit);
    case T::OverloadLocked: return S(StatusIcon_OverloadLocked);
    case T::Hemorrhage: return S(StatusIcon_Hemorrhage);
    case T::Enraged: return S(StatusIcon_Enraged);
    case T::Corrupted: return S(StatusIcon_Corrupted);
    case T::Faith: return S(StatusIcon_Faith);
    case T::Rage: return S(StatusIcon_Rage);
    case T::Ammo: return S(StatusIcon_Ammo);
    case T::Blight: return S(StatusIcon_Blight);
    // An unlisted status still gets a sprite, the transparent one, so a new enumerator shows
    // nothing until it is given a case here.
    default: return S(StatusIcon_Transparent);
  }
}

std::string GlobalSettings::GetTooltipIcon(TooltipIcon ti) const {
  using T = TooltipIcon;
  // T stands for TooltipIcon here, not for StatusType as in GetIcon, and the two enums have
  // separate fields even where the names agree: Shock reads TooltipIcon_Shock here and
  // StatusIcon_Shock there. Changing a picture for both places means changing both fields.
  switch (ti) {
    // Shock to Instant.
    case T::Shock: return S(TooltipIcon_Shock);
    case T::Vulnerable: return S(TooltipIcon_Vulnerable);
    case T::Wound: return S(TooltipIcon_Wound);
    case T::Backlash: return S(TooltipIcon_Backlash);
    case T::Bleed: return S(TooltipIcon_Bleed);
    case T::Burn: return S(TooltipIcon_Burn);
    case T::Poison: return S(TooltipIcon_Poison);
    case T::Regenerate: return S(TooltipIcon_Regenerate);
    case T::Lifesteal: return S(TooltipIcon_Lifesteal);
    case T::Interrupt: return S(TooltipIcon_Interrupt);
    case T::Immune: return S(TooltipIcon_Immune);
    case T::Silence: return S(TooltipIcon_Silence);
    case T::Stun: return S(TooltipIcon_Stun);
    case T::Root: return S(TooltipIcon_Root);
    case T::Blind: return S(TooltipIcon_Blind);
    case T::Power: return S(TooltipIcon_Power);
    case T::Weak: return S(TooltipIcon_Weak);
    case T::Stealth: return S(TooltipIcon_Stealth);
    case T::Minion: return S(TooltipIcon_Minion);
    case T::Channel: return S(TooltipIcon_Channel);
    case T::Delay: return S(TooltipIcon_Delay);
    case T::Sunder: return S(TooltipIcon_Sunder);
    case T::Cleanse: return S(TooltipIcon_Cleanse);
    case T::Dispel: return S(TooltipIcon_Dispel);
    case T::Dash: return S(TooltipIcon_Dash);
    case T::Teleport: return S(TooltipIcon_Teleport);
    case T::Trap: return S(TooltipIcon_Trap);
    case T::Shackled: return S(TooltipIcon_Shackled);
    case T::Expend: return S(TooltipIcon_Expend);
    case T::ComboBreaker: return S(TooltipIcon_ComboBreaker);
    case T::Melee: return S(TooltipIcon_Melee);
    case T::Ranged: return S(TooltipIcon_Ranged);
    case T::Self: return S(TooltipIcon_Self);
    case T::RangedAlly: return S(TooltipIcon_RangedAlly);
    case T::Lob: return S(TooltipIcon_Lob);
    case T::Cleave: return S(TooltipIcon_Cleave);
    case T::Line: return S(TooltipIcon_Line);
    case T::Splash: return S(TooltipIcon_Splash);
    case T::All: return S(TooltipIcon_All);
    case T::Pierce: return S(TooltipIcon_Pierce);
    case T::Overload: return S(TooltipIcon_Overload);
    case T::Echo: return S(TooltipIcon_Echo);
    case T::Combo: return S(TooltipIcon_Combo);
    case T::Block: return S(TooltipIcon_Block);
    case T::Promote: return S(TooltipIcon_Promote);
    case T::Pulse: return S(TooltipIcon_Pulse);
    case T::Focus: return S(TooltipIcon_Focus);
    case T::Bolster: return S(TooltipIcon_Bolster);
    case T::Transfer: return S(TooltipIcon_Transfer);
    case T::Bonus: return S(TooltipIcon_Bonus);
    case T::Ultimate: return S(TooltipIcon_Ultimate);
    case T::Pull: return S(TooltipIcon_Pull);
    case T::Enchant: return S(TooltipIcon_Enchant);
    case T::Armorsteal: return S(TooltipIcon_Armorsteal);
    case T::DOT: return S(TooltipIcon_DOT);
    case T::Haste: return S(TooltipIcon_Haste);
    case T::Taunt: return S(TooltipIcon_Taunt);
    case T::Ward: return S(TooltipIcon_Ward);
    case T::Instant: return S(TooltipIcon_Instant);
    // Resolve to Fury.
    case T::Resolve: return S(TooltipIcon_Resolve);
    case T::Wardsteal: return S(TooltipIcon_Wardsteal);
    case T::Dampen: return S(TooltipIcon_Dampen);
    case T::Armor: return S(TooltipIcon_Armor);
    case T::Multistrike: return S(TooltipIcon_Multistrike);
    case T::Hex: return S(TooltipIcon_Hex);
    case T::Resilient: return S(TooltipIcon_Resilient);
    case T::Shield: return S(TooltipIcon_Shield);
    case T::Shieldsteal: return S(TooltipIcon_Shieldsteal);
    case T::Fury: return S(TooltipIcon_Fury);
    // The later keywords that have their own icon.
    case T::Leech: return S(TooltipIcon_Leech);
    case T::Stasis: return S(TooltipIcon_Stasis);
    case T::Redirect: return S(TooltipIcon_Redirect);
    case T::Chi: return S(TooltipIcon_Chi);
    case T::Fixate: return S(TooltipIcon_Fixate);
    case T::Execute: return S(TooltipIcon_Execute);
    case T::Slow: return S(TooltipIcon_Slow);
    case T::Toughness: return S(TooltipIcon_Toughness);
    case T::Devotion: return S(TooltipIcon_Devotion);
    case T::Might: return S(TooltipIcon_Might);
    case T::Spirit: return S(TooltipIcon_Spirit);
    case T::Retain: return S(TooltipIcon_Retain);
    case T::Hemorrhage: return S(TooltipIcon_Hemorrhage);
    case T::Critical: return S(TooltipIcon_Critical);
    case T::Artifact: return S(TooltipIcon_Artifact);
    case T::Faith: return S(TooltipIcon_Faith);
    case T::Rage: return S(TooltipIcon_Rage);
    case T::Cursed: return S(TooltipIcon_Cursed);
    case T::LockedOverload: return S(TooltipIcon_LockedOverload);
    case T::Arrow: return S(TooltipIcon_Arrow);
    case T::Blight: return S(TooltipIcon_Blight);
    case T::Ammo: return S(TooltipIcon_Ammo);
    // Keywords shown with another keyword's or a school's icon.
    case T::Mark: return S(TooltipIcon_Enchant);
    // The school keywords use the same fields as GetComboIcon, so a school looks alike in a
    // tooltip and elsewhere. The field names differ from the schools: Arcana is held in the Frost
    // field and Elemental in the Fire field.
    case T::SchoolArcana: return S(ComboType_Frost);
    case T::SchoolElemental: return S(ComboType_Fire);
    case T::SchoolLight: return S(ComboType_Light);
    case T::SchoolNature: return S(ComboType_Nature);
    case T::SchoolVoid: return S(ComboType_Void);
    // Bullet shares the picture of Ammo, so a new Ammo sprite changes both keywords.
    case T::Bullet: return S(TooltipIcon_Ammo);
    // Both show the minion icon as keywords, although GetIcon has a separate field for each of
    // them as a status.
    case T::Expire: case T::Upgrade: return S(TooltipIcon_Minion);
    case T::Displace: return S(TooltipIcon_Pull);
    // The fallback is the status set's transparent sprite; the tooltip set has no such field in
    // use here.
    default: return S(StatusIcon_Transparent);
  }
}

std::string GlobalSettings::GetClassIcon(HeroClass hc) const {
  switch (hc) {
    // None needs its own case because the default is the fighter picture. Without it, a missing
    // class would be shown as a fighter.
    case HeroClass::None: return S(StatusIcon_Transparent);
    case HeroClass::Tank: return S(HeroClassIcon_Tank);
    case HeroClass::Mage: return S(HeroClassIcon_Mage);
    case HeroClass::Support: return S(HeroClassIcon_Support);
    case HeroClass::Marksman: return S(HeroClassIcon_Marksman);
    case HeroClass::Mercenary: return S(HeroClassIcon_Mercenary);
    default: return S(HeroClassIcon_Fighter);  // Assassin too
  }
}

std::string GlobalSettings::GetClassIconNoBorder(HeroClass hc) const {
  // The same choices as GetClassIcon with the borderless fields. Keep the two switches alike, or a
  // class will change its picture with its border.
  switch (hc) {
    case HeroClass::None: return S(StatusIcon_Transparent);
    case HeroClass::Tank: return S(HeroClassIconNoBorder_Tank);
    case HeroClass::Mage: return S(HeroClassIconNoBorder_Mage);
    case HeroClass::Support: return S(HeroClassIconNoBorder_Support);
    case HeroClass::Marksman: return S(HeroClassIconNoBorder_Marksman);
    case HeroClass::Mercenary: return S(HeroClassIconNoBorder_Mercenary);
    // Assassin ends up here, as it does in GetClassIcon.
    default: return S(HeroClassIconNoBorder_Fighter);
  }
}

std::string GlobalSettings::GetComboIcon(ComboType ct) const {
  // Arcana and Arcane are easily confused: Arcana takes the Frost field and Arcane the field of
  // its own name. Swapping them still compiles and only shows as a wrong picture.
  switch (ct) {
    case ComboType::Elemental: return S(ComboType_Fire);
    case ComboType::Arcana: return S(ComboType_Frost);
    case ComboType::Nature: return S(ComboType_Nature);
    case ComboType::Void: return S(ComboType_Void);
    case ComboType::Shock: return S(ComboType_Shock);
    case ComboType::Light: return S(ComboType_Light);
    case ComboType::Wound: return S(ComboType_Wound);
    case ComboType::Arcane: return S(ComboType_Arcane);
    case ComboType::Combo: return S(ComboType_Combo);
    // A school without a case gets the None picture, which is a field of its own and not the
    // transparent status sprite.
    default: return S(ComboType_None);
  }
}

// Colours are returned directly, since Pick deals with sprite names. A rarity without a colour is
// white, which leaves a tinted picture unchanged.
engine::Color GlobalSettings::GetArtifactRarityColor(Artifact::Rarity r) const {
  using R = Artifact::Rarity;
  switch (r) {
    case R::Common: return RarityColor_Common;
    case R::Rare: return RarityColor_Rare;
    case R::Epic: return RarityColor_Epic;
    case R::Legendary: return RarityColor_Legendary;
    case R::Heirloom: return RarityColor_Heirloom;
    case R::Hero: return RarityColor_Hero;
    case R::Grey: return RarityColor_Grey;
    default: return engine::Color::white();
  }
}

std::string GlobalSettings::GetArtifactRarityIcon(Artifact::Rarity r) const {
  using R = Artifact::Rarity;
  // Common has no case and comes from the default. Hero also lands there, although it has its own
  // colour and its own ability icon.
  switch (r) {
    case R::Rare: return S(ArtifactRarity_Rare);
    case R::Epic: return S(ArtifactRarity_Epic);
    case R::Legendary: return S(ArtifactRarity_Legendary);
    case R::Heirloom: return S(ArtifactRarity_Heirloom);
    case R::Grey: return S(ArtifactRarity_Grey);
    default: return S(ArtifactRarity_Common);
  }
}

std::string GlobalSettings::GetAbilityRarityIcon(Artifact::Rarity r) const {
  using R = Artifact::Rarity;
  // Unlike the artifact table, this one lists Common and Hero, because its default leads to
  // another set of pictures: dropping the Common case would show the artifact gem on common
  // abilities.
  switch (r) {
    case R::Common: return S(AbilityRarity_Common);
    case R::Rare: return S(AbilityRarity_Rare);
    case R::Epic: return S(AbilityRarity_Epic);
    case R::Legendary: return S(AbilityRarity_Legendary);
    case R::Heirloom: return S(AbilityRarity_Heirloom);
    case R::Hero: return S(AbilityRarity_Hero);
    case R::Grey: return S(AbilityRarity_Grey);
    // Shards and boons show the artifact gem.
    default: return S(ArtifactRarity_Common);
  }
}

std::string GlobalSettings::GetConsumableRarityIcon(Artifact::Rarity r) const {
  using R = Artifact::Rarity;
  // Consumables have pictures for four rarities only. Heirloom, Hero and Grey fall back to the
  // common one.
  switch (r) {
    case R::Rare: return S(ConsumableRarity_Rare);
    case R::Epic: return S(ConsumableRarity_Epic);
    case R::Legendary: return S(ConsumableRarity_Legendary);
    default: return S(ConsumableRarity_Common);
  }
}

std::string GlobalSettings::GetResistanceIcon(ComboType ct) const {
  switch (ct) {
    case ComboType::Elemental: return S(ResistanceIcon_Elemental);
    case ComboType::Nature: return S(ResistanceIcon_Nature);
    case ComboType::Void: return S(ResistanceIcon_Void);
    case ComboType::Light: return S(ResistanceIcon_Light);
    // Arcana has no case and is served by the default, so Shock, Wound or None also show the
    // arcana picture. GetResistanceDescription gives an empty text for those, so an icon from here
    // does not prove that there is a description.
    default: return S(ResistanceIcon_Arcana);
  }
}

std::string GlobalSettings::GetArtifactCardBorder(Province p) const {
  // Only Vaviru, Everia and Uzir have a border of their own; the other provinces, such as Norsca
  // or Scorched_Lands, share the neutral one.
  switch (p) {
    case Province::Vaviru: return S(ArtifactBorder_Vaviru);
    case Province::Everia: return S(ArtifactBorder_Everia);
    case Province::Uzir: return S(ArtifactBorder_Uzir);
    default: return S(ArtifactBorder_Neutral);
  }
}

std::string GlobalSettings::GetBoonCardBorder(ComboType school) const {
  switch (school) {
    case ComboType::Elemental: return S(BoonBorder_Elemental);
    case ComboType::Arcana: return S(BoonBorder_Arcana);
    case ComboType::Nature: return S(BoonBorder_Nature);
    case ComboType::Void: return S(BoonBorder_Void);
    case ComboType::Light: return S(BoonBorder_Light);
    // Anything outside the five main schools, including Arcane, Shock and Wound, gets the essence
    // border.
    default: return S(BoonBorder_Essence);
  }
}

std::string GlobalSettings::GetHeroCardBorder(const CardAsset* ca) const {
  // A missing card gets the plain arcane border, the same as a card of an unlisted school. This
  // must stay ahead of the two reads below, which dereference the card.
  if (!ca) return S(CardSchool_Arcane);
  const bool ult = ca->Ultimate();
  const bool neutral = ca->IsNeutral;
  // (ultimate, neutral and not ultimate, otherwise) per school.
  switch (ca->comboType) {
    // The neutral flag is not asked for here: a card without a school has the neutral border
    // already, and only the ultimate form differs.
    case ComboType::None: return ult ? S(CardSchool_Neutral_Ult) : S(CardSchool_Neutral);
    case ComboType::Elemental:
      // Ultimate is tested first and wins over neutral. An elemental card that is both gets
      // CardSchool_Fire_Ult; one that is only neutral gets CardSchool_Fire_Neutral. Only the
      // chosen branch runs, so Pick is not called for the other borders.
      return ult ? S(CardSchool_Fire_Ult) : neutral ? S(CardSchool_Fire_Neutral) : S(CardSchool_Fire);
    case ComboType::Arcana:
      return ult ? S(CardSchool_Frost_Ult) : neutral ? S(CardSchool_Frost_Neutral) : S(CardSchool_Frost);
    case ComboType::Nature:
      return ult ? S(CardSchool_Nature_Ult) : neutral ? S(CardSchool_Nature_Neutral) : S(CardSchool_Nature);
    case ComboType::Void:
      return ult ? S(CardSchool_Void_Ult) : neutral ? S(CardSchool_Void_Neutral) : S(CardSchool_Void);
    // Shock, like Wound, has no neutral border, so a neutral card of either school looks like any
    // other card of that school.
    case ComboType::Shock: return ult ? S(CardSchool_Shock_Ult) : S(CardSchool_Shock);
    case ComboType::Light:
      return ult ? S(CardSchool_Light_Ult) : neutral ? S(CardSchool_Light_Neutral) : S(CardSchool_Light);
    case ComboType::Wound: return ult ? S(CardSchool_Wound_Ult) : S(CardSchool_Wound);
    case ComboType::Arcane:
      return ult ? S(CardSchool_Arcane_Ult) : neutral ? S(CardSchool_Arcane_Neutral) : S(CardSchool_Arcane);
    // The ultimate flag has no effect here: an ultimate card of the Combo school gets the plain
    // arcane border.
    default: return S(CardSchool_Arcane);
  }
}

// All minion cards share one border. The card is not read, so null is accepted.
std::string GlobalSettings::GetMinionCardBorder(const CardAsset* /*ca*/) const { return S(MinionCard_Neutral); }

std::string GlobalSettings::GetFanfareTopFX(Artifact::Rarity r) const {
  using R = Artifact::Rarity;
  // These fields are returned without S, so one left empty by the content stays empty and gets no
  // placeholder. An empty result therefore means either an unset field or a rarity without an
  // effect, such as Heirloom, and callers cannot tell the two apart.
  switch (r) {
    case R::Common: return FanfareTopFX_Common;
    case R::Rare: return FanfareTopFX_Rare;
    case R::Epic: return FanfareTopFX_Epic;
    case R::Legendary: return FanfareTopFX_Legendary;
    default: return {};
      // clang-format on
  }
}

std::string GlobalSettings::GetHeroFrame(GauntletNodeType t) const {
  using N = GauntletNodeType;
  // Only these five node types have a portrait frame. The others give an empty string that does
  // not go through Pick, so no placeholder appears and the caller has to treat empty as no frame.
  switch (t) {
    case N::Monster: return S(PortraitFrame_Normal);
    case N::MonsterElite: return S(PortraitFrame_Elite);
    case N::WorldEvent_MonsterBoss: return S(PortraitFrame_Boss);
    case N::MonsterSuperElite: return S(PortraitFrame_SuperElite);
    // The hero quest is the one node type here that uses the corrupted frame.
    case N::Event_HeroQuest: return S(PortraitFrame_Corrupted);
    default: return {};
  }
}

std::string GlobalSettings::GetCardBack(CardBack cb) const {
  switch (cb) {
    case CardBack::Artifact: return S(CardBack_Artifact);
    case CardBack::Consumable: return S(CardBack_Consumable);
    case CardBack::Gold: return S(CardBack_Gold);
    // The ability back stands for every other value, so a new kind of card shows it until it gets
    // a case.
    default: return S(CardBack_Ability);
  }
}

std::string GlobalSettings::GetProvinceIcon(Province p) const {
  switch (p) {
    case Province::Everia: return S(ProvinceIcon_Everia);
    case Province::Norsca: return S(ProvinceIcon_Norsca);
    case Province::Nova: return S(ProvinceIcon_Nova);
    case Province::Uzir: return S(ProvinceIcon_Uzir);
    case Province::Zennegar: return S(ProvinceIcon_Zennegar);
    case Province::Scorched_Lands: return S(ProvinceIcon_ScorchedLands);
    case Province::Boss: return S(ProvinceIcon_FinalBoss);
    // Vaviru is the default, so Tutorial shows its icon, in line with the popup and portal lookups
    // that name Tutorial beside Vaviru.
    default: return S(ProvinceIcon_Vaviru);
  }
}

std::string GlobalSettings::GetProvincePopupFrame(Province p) const {
  // Four pictures serve five provinces, as Tutorial shares that of Vaviru. Everia, Norsca, Nova
  // and Zennegar get an empty string without a placeholder. The background and portal lookups
  // below list the same provinces; a province added to just one of them would have a frame without
  // a background, or the reverse.
  switch (p) {
    case Province::Vaviru:
    case Province::Tutorial: return S(ProvinceFrame_Vaviru);
    case Province::Scorched_Lands: return S(ProvinceFrame_ScorchedLands);
    case Province::Uzir: return S(ProvinceFrame_Uzir);
    case Province::Boss: return S(ProvinceFrame_FinalBoss);
    default: return {};
  }
}

std::string GlobalSettings::GetProvincePopupBG(Province p) const {
  // Lists the same provinces as GetProvincePopupFrame, so a popup has either both a frame and a
  // background or neither.
  switch (p) {
    case Province::Vaviru:
    case Province::Tutorial: return S(ProvinceBG_Vaviru);
    case Province::Scorched_Lands: return S(ProvinceBG_ScorchedLands);
    case Province::Uzir: return S(ProvinceBG_Uzir);
    case Province::Boss: return S(ProvinceBG_FinalBoss);
    default: return {};
  }
}

std::string GlobalSettings::GetProvincePortalFrame(Province p) const {
  // Follows the two popup lookups case by case; a province missing there is missing here too.
  switch (p) {
    case Province::Vaviru:
    case Province::Tutorial: return S(ProvincePortalFrame_Vaviru);
    case Province::Scorched_Lands: return S(ProvincePortalFrame_ScorchedLands);
    case Province::Uzir: return S(ProvincePortalFrame_Uzir);
    case Province::Boss: return S(ProvincePortalFrame_FinalBoss);
    default: return {};
  }
}

std::string GlobalSettings::GetEssenceGem(HeroDifficulty d) const {
  // The gem rises with the difficulty, but Difficult and Hardcore share the epic one. Together
  // with GetDifficultyFromMilestone, Milestone::Hard gives Difficult and so the epic gem, while a
  // milestone that maps to Easy reaches the default and gets the common gem.
  switch (d) {
    case HeroDifficulty::Normal: return S(EssenceGem_Rare);
    case HeroDifficulty::Difficult:
    case HeroDifficulty::Hardcore: return S(EssenceGem_Epic);
    case HeroDifficulty::Boss: return S(EssenceGem_Legendary);
    default: return S(EssenceGem_Common);
  }
}

std::string GlobalSettings::GetWheelItemImg(WheelItem w) const {
  switch (w) {
    case WheelItem::Success: return S(WheelItem_Success);
    case WheelItem::Fail: return S(WheelItem_Fail);
    case WheelItem::Corruption: return S(WheelItem_Corruption);
    // Every outcome other than the three above shows the picture for nothing, so a new wheel item
    // looks like a blank until it has a case.
    default: return S(WheelItem_Nothing);
  }
}

std::string GlobalSettings::GetHazardImg(BattleModifier h) const {
  using B = BattleModifier;
  // Lists the same eight hazards as HazardKeyName, which supplies their titles and descriptions. A
  // new hazard needs a case in both, or it will have a picture without a text or a text with the
  // general picture.
  switch (h) {
    case B::HazardPoison: return S(Hazard_PoisonCloud);
    case B::HazardArcaneWinds: return S(Hazard_ArcaneWinds);
    case B::HazardSandStorm: return S(Hazard_SandStorm);
    case B::HazardElectricTempest: return S(Hazard_ElectricTempest);
    case B::HazardLavaPit: return S(Hazard_LavaPit);
    case B::HazardVolatileRift: return S(Hazard_VolatileRift);
    case B::HazardSolarZenith: return S(Hazard_SolarZenith);
    case B::HazardSpikedTraps: return S(Hazard_SpikedTraps);
    // Shared with GetWheelItemImg: a modifier that is no listed hazard shows the wheel's
    // corruption picture, while its title and description are empty.
    default: return S(WheelItem_Corruption);
  }
}

std::string GlobalSettings::GetAOEIcon(AffectedTargets a) const {
  using A = AffectedTargets;
  switch (a) {
    case A::AOE: return S(AffectedTargets_AOE_Holder);
    case A::InALine: return S(AffectedTargets_InALine_Holder);
    // Both values show the same icon, so the picture does not say whether the targets are limited
    // to one type.
    case A::AllOfType:
    case A::All: return S(AffectedTargets_AllOfType_Holder);
    case A::InARow: return S(AffectedTargets_InARow_Holder);
    case A::Location: return S(AffectedTargets_LEA_Holder);
    // Target kinds without an area get the transparent sprite, so the icon slot can be filled in
    // the same way for every card.
    default: return S(StatusIcon_Transparent);
  }
}

engine::Color GlobalSettings::GetComboColor(ComboType ct) const {
  // The index is a position in comboColors, so the order of the authored list is part of the
  // contract: arcane first, wound last. Reordering the list, or inserting a colour in the middle,
  // recolours the schools without an error. The -1 never reaches the list, because each case sets
  // the index or returns.
  int index = -1;
  switch (ct) {
    case ComboType::Arcane: index = 0; break;
    case ComboType::Elemental: index = 1; break;
    case ComboType::Arcana: index = 2; break;
    case ComboType::Light: index = 3; break;
    case ComboType::Nature: index = 4; break;
    case ComboType::Shock: index = 5; break;
    case ComboType::Void: index = 6; break;
    case ComboType::Wound: index = 7; break;
    // Values without a place in the list, such as Combo and None, are white by design and are not
    // reported as missing.
    default: return engine::Color::white();
  }
  // The authored list should hold all eight school colours; a shorter one must not read past its
  // end, so a school without its entry is white.
  if (index >= static_cast<int>(comboColors.size())) {
    // With five colours in the list, Nature at index 4 still gets its own, while Shock at 5, Void
    // at 6 and Wound at 7 come here and are white. The message gives the size found, so the
    // content can be completed.
    ReportMissing("comboColors", "GlobalSettings: comboColors holds " + std::to_string(comboColors.size()) +
                                     " colour(s), 8 needed; the schools without one are white");
    return engine::Color::white();
  }
  // The index now lies between 0 and the last entry, so the cast to an unsigned type cannot turn a
  // negative number into a huge one.
  return comboColors[static_cast<std::size_t>(index)];
}

std::string GlobalSettings::GetDifficultyIcon(GameDifficulty d) const {
  // Apex alone has its own picture; every other difficulty shows the normal one.
  if (d == GameDifficulty::Apex) return S(DifficultyIcon_Impossible);
  return S(DifficultyIcon_Normal);
}

std::shared_ptr<ArtifactAsset> GlobalSettings::GetBlessingCard(BlessingID id) const {
  using B = BlessingID;
  // Null is a regular answer, so callers must check before using the card. The get() of these
  // fields yields something that converts to a shared_ptr; a std::shared_ptr field would not fit
  // in its place, since its get() gives a raw pointer that does not convert implicitly.
  switch (id) {
    case B::Blessing_Of_Fortitude: return BlessingOfFortitudeCard.get();
    case B::Blessing_of_Vitality: return BlessingOfVitalityCard.get();
    // The mastery blessing has a card field, but the blessing is shown without a card.
    case B::Blessing_of_Mastery: return nullptr;
    case B::Blessing_of_Abundance: return BlessingOfAbundanceCard.get();
    case B::Blessing_of_Fervor: return BlessingOfFervorCard.get();
    // The five school blessings each have a separate card, so a new school needs a field and a
    // case here.
    case B::Blessing_of_Elemental_Power: return BlessingOfElementalPowerCard.get();
    case B::Blessing_of_Light_Power: return BlessingOfLightPowerCard.get();
    case B::Blessing_of_Arcana_Power: return BlessingOfArcanaPowerCard.get();
    case B::Blessing_of_Nature_Power: return BlessingOfNaturePowerCard.get();
    case B::Blessing_of_Void_Power: return BlessingOfVoidPowerCard.get();
    case B::Blessing_of_Withering: return BlessingOfWitheringCard.get();
    case B::Blessing_of_Breaching: return BlessingOfBreachingCard.get();
    case B::Blessing_of_Leeching: return BlessingOfLeechingCard.get();
    case B::Blessing_of_Efficiency: return BlessingOfEfficiencyCard.get();
    case B::Blessing_of_Cleansing: return BlessingOfCleansingCard.get();
    case B::Blessing_of_Empowerment: return BlessingOfEmpowermentCard.get();
    case B::Blessing_of_Resilience: return BlessingOfResilienceCard.get();
    case B::Blessing_of_Thorns: return BlessingOfThornsCard.get();
    case B::Blessing_of_Dampening: return BlessingOfDampeningCard.get();
    case B::Blessing_of_Seeking: return BlessingOfSeekingCard.get();
    case B::Blessing_of_Survival: return BlessingOfSurvivalCard.get();
    case B::Blessing_of_Detection: return BlessingOfDetectionCard.get();
    case B::Blessing_of_Charisma: return BlessingOfCharismaCard.get();
    case B::Blessing_of_Wealth: return BlessingOfWealthCard.get();
    case B::Blessing_of_Recovery: return BlessingOfRecoveryCard.get();
    case B::Blessing_of_Unity: return BlessingOfUnityCard.get();
    case B::Blessing_of_Wrath: return BlessingOfWrathCard.get();
    case B::Blessing_of_Protection: return BlessingOfProtectionCard.get();
    case B::Blessing_of_Mending: return BlessingOfMendingCard.get();
    case B::Blessing_of_Clarity: return BlessingOfClarityCard.get();
    case B::Blessing_of_Vigor: return BlessingOfVigorCard.get();
    case B::Blessing_of_Scorching: return BlessingOfScorchingCard.get();
    case B::Blessing_of_Smiting: return BlessingOfSmitingCard.get();
    case B::Blessing_of_Toxicity: return BlessingOfToxicityCard.get();
    case B::Blessing_of_Lethality: return BlessingOfLethalityCard.get();
    case B::Blessing_of_Hexing: return BlessingOfHexingCard.get();
    case B::Blessing_of_Vaviru: return BlessingOfVaviruCard.get();
    case B::Blessing_of_ScorchedLands: return BlessingOfScorchedLandsCard.get();
    case B::Blessing_of_Uzir: return BlessingOfUzirCard.get();
    case B::Blessing_of_Wandering: return BlessingOfWanderingCard.get();
    // A blessing without a case gives the same null as the mastery blessing, so a forgotten case
    // looks just like a deliberate one.
    default: return nullptr;
  }
}

HeroDifficulty GlobalSettings::GetDifficultyFromMilestone(Milestone m) const {
  // Hard and Cataclysm become the same difficulty, so the milestone cannot be worked out again
  // from the result. Hardcore and Boss are never returned.
  switch (m) {
    case Milestone::Normal: return HeroDifficulty::Normal;
    case Milestone::Hard:
    case Milestone::Cataclysm: return HeroDifficulty::Difficult;
    // Any other milestone counts as Easy, the lowest step, so a new one stays easy until it is
    // listed.
    default: return HeroDifficulty::Easy;
  }
}
