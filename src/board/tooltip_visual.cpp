/*
 * Fills a tooltip panel with entries that explain a card's, a status's or an artifact's keywords.
 * The entries come from a pool of boxes built once from a template. The loaders turn an enum value
 * into a text stem and an icon through fixed tables, take the next box, and write localized title
 * and description into it. Each box remembers the icon and status it was filled with, and the
 * duplicate checks read those marks. The loaders append to what is already listed, so ClearAllTips
 * has to run before the panel is filled for another subject.
 */
#include "board/tooltip_visual.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/label_text_extensions.h"

namespace {

using TI = TooltipIcon;
using ST = StatusType;

// The member name is also part of the localization key (see Title and Desc), so renaming an enum
// member that has no explicit stem changes which text is looked up.
std::string Name(TI t) { return EnumName(t, TooltipIconInfo()); }
std::string Name(ST s) { return EnumName(s, StatusTypeInfo()); }

// The keyword icon of that member name, None when there is none.
TI IconNamed(const std::string& name) {
  const EnumInfo& info = TooltipIconInfo();
  // An enum info without a values list is numbered by position, so the index itself is the value;
  // otherwise the value is read from the parallel list.
  for (size_t i = 0; i < info.names.size(); ++i)
    if (info.names[i] == name) return static_cast<TI>(info.values.empty() ? static_cast<int>(i) : info.values[i]);
  return TI::None;
}

// The colour goes into localized text as a format argument. Without global settings, and for None,
// it is white, so the text still gets a valid colour. A value not named in the switch takes the
// void colour, which is also how SchoolVoid gets its own.
std::string SchoolColour(TI school) {
  GlobalSettings* gs = GlobalSettings::Instance();
  if (!gs) return "#FFFFFF";
  switch (school) {
    case TI::None: return "#FFFFFF";
    case TI::SchoolArcana: return gs->TextColor_Dmg_Arcana();
    case TI::SchoolElemental: return gs->TextColor_Dmg_Elemental();
    case TI::SchoolLight: return gs->TextColor_Dmg_Light();
    case TI::SchoolNature: return gs->TextColor_Dmg_Nature();
    default: return gs->TextColor_Dmg_Void();
  }
}

// The stem is the middle of the key: "Area", the stem for Splash, gives "Tooltip_Area_Name" here
// and "Tooltip_Area_Desc" below.
std::string Title(const std::string& stem) { return Localizer::Get("Tooltip_" + stem + "_Name"); }
std::string Desc(const std::string& stem) { return Localizer::Get("Tooltip_" + stem + "_Desc"); }

}  // namespace

// A box starts with both marks at None, so one that is in the pool but not yet taken does not
// count as an existing entry for a real keyword or status.
TooltipBoxVisual::TooltipBoxVisual() : Icon(TooltipIcon::None), statusType(StatusType::None) {}

// ---- the pool ----

void TooltipVisual::InitTooltips() {
  // The pool is built once. If building stops part way because the template yields no entry, the
  // boxes made so far stay and the pool is not extended later; if none was made, the next
  // CreateNewTip tries again and logs again.
  if (!_allTipBoxes.empty() || _tipTemplate.empty()) return;
  engine::Transform* parent = _contentWindow ? _contentWindow->transform() : transform();
  for (int i = 0; i < _totalTipCount; ++i) {
    engine::GameObject* go = engine::Instantiate(_tipTemplate, parent);
    TooltipBoxVisual* box = go ? go->GetComponent<TooltipBoxVisual>() : nullptr;
    if (!box) {
      GameLog::Error("The tooltip entry template " + _tipTemplate + " makes no entry");
      return;
    }
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    // Pool boxes wait switched off; CreateNewTip switches one on when it is taken.
    go->SetActive(false);
    _allTipBoxes.push_back(box);
  }
}

int TooltipVisual::ContentCount() const {
  // The entries live under the panel itself when it has no content window.
  return (_contentWindow ? _contentWindow->transform() : transform())->childCount();
}

// Hands out the next box, still holding its previous text and marks, so the caller must fill it at
// once. Returns null when the pool is empty, which SetTooltip, LoadTipInfo and the other fillers
// accept and ignore.
TooltipBoxVisual* TooltipVisual::CreateNewTip() {
  InitTooltips();
  if (_allTipBoxes.empty()) return nullptr;
  // _tipIndex is the number of boxes taken, which is one past the last one used. Once the pool is
  // used up, counting restarts and the first box is taken over. The second test covers a pool that
  // came out shorter than _totalTipCount; without it the index below would run past the end.
  if (_tipIndex >= _totalTipCount || _tipIndex >= static_cast<int>(_allTipBoxes.size())) _tipIndex = 0;
  ++_tipIndex;
  // The scale applies to the whole panel, not to the new entry: with one to five entries it is
  // drawn at 1.2, and taking the sixth brings it, with the entries already shown, down to 1.0.
  const float s = _tipIndex < 6 ? 1.2f : 1.0f;
  transform()->SetLocalScale({s, s, s});
  TooltipBoxVisual* tip = _allTipBoxes[static_cast<size_t>(_tipIndex - 1)];
  tip->gameObject()->SetActive(true);
  // Shown in the order taken: a reused entry moves to the end.
  tip->transform()->SetAsLastSibling();
  return tip;
}

// The marks have to be reset along with hiding the boxes, because the duplicate checks look
// through the whole pool without asking whether a box is shown. A mark left behind would keep that
// keyword out of the next card's list.
void TooltipVisual::ClearAllTips() {
  for (TooltipBoxVisual* tip : _allTipBoxes) {
    tip->Icon = TI::None;
    tip->statusType = ST::None;
    tip->gameObject()->SetActive(false);
  }
  _tipIndex = 0;
  transform()->SetLocalScale({1, 1, 1});
}

// clang-format off
std::vector<TooltipBoxVisual*> TooltipVisual::ShownTips() const {
  std::vector<TooltipBoxVisual*> out;
  // Boxes are taken from the front of the pool, so the first _tipIndex of them are the ones in
  // use; one that was switched off since is left out. The second bound matters when the pool is
  // shorter than the count.
  for (int i = 0; i < _tipIndex && i < static_cast<int>(_allTipBoxes.size()); ++i)
    if (_allTipBoxes[static_cast<size_t>(i)]->gameObject()->activeSelf()) out.push_back(_allTipBoxes[static_cast<size_t>(i)]);
  return out;
}

// Compares with the recorded icon, which KeywordRow may set to something other than the keyword
// asked for. Asking for None matches any box without an icon, free ones included, so callers test
// for None first.
bool TooltipVisual::CheckForExistingTooltip(TI t) const {
  for (const TooltipBoxVisual* tip : _allTipBoxes)
    if (tip->Icon == t) return true;
  return false;
}

// Finds entries by status, including keyword entries that record one: after the Minion keyword is
// listed, Summon counts as present.
bool TooltipVisual::CheckForExistingStatusTypeTooltip(ST st) const {
  for (const TooltipBoxVisual* tip : _allTipBoxes)
    if (tip->statusType == st) return true;
  return false;
}

// ---- filling ----

void TooltipVisual::SetTooltip(TooltipBoxVisual* tip, const std::string& title, const std::string& desc, TI icon,
                               bool flavorText, ST statusType) {
  // A null box means the pool had none to give; the entry is dropped without a message here.
  if (!tip) return;
  tip->Icon = icon;
  GlobalSettings* gs = GlobalSettings::Instance();
  if (tip->_statusIcon) tip->_statusIcon->SetSprite(gs ? gs->GetTooltipIcon(icon) : std::string());
  // Boxes are reused, so the text field that is not used must be emptied, or an entry would show
  // an earlier one's description beside its own flavour text. In flavour mode the title is not
  // shown.
  if (!flavorText) {
    if (tip->_descText)
      LabelTextExtensions::SetText_Localized(
          *tip->_descText,
          engine::Format("<size=150%><smallcaps>{0}</smallcaps></size>\n<size=100%>{1}</size>", title, desc), true,
          false);
    if (tip->_flavorText) tip->_flavorText->SetText("");
  } else {
    if (tip->_descText) tip->_descText->SetText("");
    if (tip->_flavorText) LabelTextExtensions::SetText_Localized(*tip->_flavorText, desc, true, false);
  }
  tip->statusType = statusType;
}

// Looks up what a keyword entry needs: the stem of its text, the icon to draw and record, and a
// matching status if there is one. On false the outputs are left untouched, and callers take no
// box or leave theirs as it is.
bool TooltipVisual::KeywordRow(TI ti, std::string* stem, TI* recorded, ST* recordedStatus) {
  // Keywords whose text stem or recorded icon is not simply their own name. Block, for example,
  // uses the "Block" text but is drawn and recorded as DamageTrue. Those recorded as None show no
  // keyword icon and are not found by CheckForExistingTooltip.
  static const std::map<TI, std::pair<const char*, TI>> differing = {
      {TI::Splash, {"Area", TI::Splash}},       {TI::Pierce, {"Piercing", TI::Pierce}},
      {TI::Block, {"Block", TI::DamageTrue}},    {TI::Echoed, {"Echoed", TI::Echo}},
      {TI::ProcCast, {"ProcCase", TI::None}},    {TI::ProcHit, {"ProcHit", TI::None}},
      {TI::ProcDamage, {"ProcDamage", TI::None}}, {TI::ProcTargeted, {"ProcTargeted", TI::None}},
      {TI::Villain, {"Villain", TI::None}},      {TI::Enemy, {"Enemy", TI::None}},
      {TI::Ally, {"Ally", TI::None}},            {TI::Redraw, {"Redraw", TI::None}},
      {TI::Draw, {"Draw", TI::None}},            {TI::Overkill, {"Overkill", TI::None}},
      {TI::Elusive, {"Elusive", TI::None}},      {TI::Unplayable, {"Unplayable", TI::None}},
  };
  // clang-format on
  static const std::vector<TI> plain = {
      TI::Minion,      TI::Expend,       TI::Melee,      TI::Ranged,         TI::Self,         TI::RangedAlly,
      TI::Lob,         TI::All,          TI::Overload,   TI::Echo,           TI::Combo,        TI::Promote,
      TI::Pulse,       TI::Focus,        TI::Bolster,    TI::Ultimate,       TI::Enchant,      TI::Instant,
      TI::Resolve,     TI::Multistrike,  TI::Fury,       TI::Mark,           TI::SchoolArcana, TI::SchoolElemental,
      TI::SchoolLight, TI::SchoolNature, TI::SchoolVoid, TI::Fixate,         TI::Execute,      TI::Retain,
      TI::Critical,    TI::Rage,         TI::Cursed,     TI::LockedOverload, TI::Arrow,        TI::Bullet,
      TI::Blight,      TI::Ammo,         TI::Expire,     TI::Delay,
  };
  // These two keywords also exist as statuses. Recording the status lets LoadAnyStatusEffectIcon
  // see that the subject is already explained and skip it.
  ST status = ST::None;
  if (ti == TI::Minion) status = ST::Summon;
  if (ti == TI::Fury) status = ST::Fury;
  if (auto it = differing.find(ti); it != differing.end()) {
    *stem = it->second.first;
    *recorded = it->second.second;
  } else if (std::find(plain.begin(), plain.end(), ti) != plain.end()) {
    *stem = Name(ti);
    *recorded = ti;
  } else {
    return false;
  }
  *recordedStatus = status;
  return true;
}

// Writes a keyword entry into a box the caller has already taken. Returns false, with the box
// unchanged, for a null box or a keyword without a row, so a caller that takes a pooled box should
// check the row first, as AddFilled does.
bool TooltipVisual::LoadCardDetailsTip(TI ti, TooltipBoxVisual* tip) {
  std::string stem;
  TI recorded = TI::None;
  ST status = ST::None;
  if (!tip || !KeywordRow(ti, &stem, &recorded, &status)) return false;
  std::string title = Title(stem);
  const bool school = ti == TI::SchoolArcana || ti == TI::SchoolElemental || ti == TI::SchoolLight ||
                      ti == TI::SchoolNature || ti == TI::SchoolVoid;
  // Only the school titles are formatted, with the school's colour as the argument; other titles
  // go through as localized.
  if (school) title = engine::Format(title, SchoolColour(ti));
  SetTooltip(tip, title, Desc(stem), recorded, false, status);
  return true;
}

// The status counterpart of KeywordRow. A plain status uses its own name as stem and the keyword
// icon of the same name, or None where no such icon exists: Fury gives the stem "Fury" and the
// Fury icon. Statuses in the first table share another's text or icon, as Summon does with Minion.
bool TooltipVisual::StatusRow(ST st, std::string* stem, TI* icon) {
  // clang-format off
  static const std::map<ST, std::pair<const char*, TI>> differing = {
      {ST::Regen, {"Regen", TI::Regenerate}},        {ST::Summon, {"Minion", TI::Minion}},
      {ST::Nullify, {"Dispel", TI::Dispel}},         {ST::Disrupt, {"Displace", TI::Displace}},
      {ST::Immobilize, {"Root", TI::Root}},          {ST::Expire, {"Expire", TI::Pulse}},
      {ST::Lifesteal, {"LifestealEffect", TI::Lifesteal}}, {ST::CritChance, {"Critical", TI::Critical}},
      {ST::Resilience, {"Resilience", TI::Resilient}}, {ST::Thorns, {"Backlash", TI::Backlash}},
      {ST::OverloadLocked, {"LockedOverload", TI::LockedOverload}},
  };
  // clang-format on
  static const std::vector<ST> plain = {
      ST::Shield,   ST::Haste,     ST::Power,    ST::Silence,     ST::Slow,       ST::Stun,     ST::Ward,
      ST::Wound,    ST::Weak,      ST::Stealth,  ST::Cleanse,     ST::Interrupt,  ST::Teleport, ST::Immune,
      ST::Stasis,   ST::Combo,     ST::Upgrade,  ST::Burn,        ST::Blind,      ST::Backlash, ST::Leech,
      ST::Transfer, ST::Shock,     ST::Fury,     ST::Sunder,      ST::Vulnerable, ST::Poison,   ST::Dash,
      ST::Pull,     ST::Taunt,     ST::Hex,      ST::Shieldsteal, ST::Redirect,   ST::Chi,      ST::Execute,
      ST::Overload, ST::Toughness, ST::Devotion, ST::Sleep,       ST::Might,      ST::Spirit,   ST::Hemorrhage,
      ST::Enraged,  ST::Corrupted, ST::Faith,    ST::Rage,        ST::Ammo,       ST::Blight,
  };
  // The table of differing rows is asked first, so a status added there does not depend on its
  // enum name matching a text key.
  if (auto it = differing.find(st); it != differing.end()) {
    *stem = it->second.first;
    *icon = it->second.second;
    return true;
  }
  if (std::find(plain.begin(), plain.end(), st) == plain.end()) return false;
  *stem = Name(st);
  *icon = IconNamed(*stem);
  return true;
}

void TooltipVisual::LoadTipInfo(ST st, TooltipBoxVisual* tip) {
  if (!tip) return;
  std::string stem;
  TI icon = TI::None;
  // A status without a row is shown by its bare member name with no description. It is recorded as
  // None, so a later duplicate check for that status will not find it.
  if (!StatusRow(st, &stem, &icon)) {
    SetTooltip(tip, Name(st), "", TI::None, false, ST::None);
    return;
  }
  std::string desc = Desc(stem);
  GlobalSettings* gs = GlobalSettings::Instance();
  if (gs) {
    // The descriptions of these statuses take a damage colour as their argument. Thorns stands
    // with Backlash because StatusRow gives both the Backlash text. Without global settings the
    // description stays as the localizer returned it.
    if (st == ST::Burn) desc = engine::Format(desc, gs->TextColor_Dmg_Elemental());
    else if (st == ST::Backlash || st == ST::Thorns || st == ST::Poison)
      desc = engine::Format(desc, gs->TextColor_Dmg_Nature());
    else if (st == ST::Shock) desc = engine::Format(desc, gs->TextColor_Dmg_Light());
    else if (st == ST::Hex) desc = engine::Format(desc, gs->TextColor_Dmg_Void());
  }
  // The status itself is recorded, not the one whose text is borrowed, so Thorns and Backlash
  // count as two different entries even though they read the same.
  SetTooltip(tip, Title(stem), desc, icon, false, st);
}

// ---- a card's entries ----

TI TooltipVisual::RangeTip(RangeType range) {
  using R = RangeType;
  switch (range) {
    case R::Self: return TI::Self;
    case R::Melee: return TI::Melee;
    case R::Ranged:
    case R::RangedAOE:
    case R::Adjacent: return TI::Ranged;
    case R::RangedAlly:
    case R::RangedAllyHeroes: return TI::RangedAlly;
    case R::Minion:
    case R::RangedAllyMinion: return TI::Minion;
    case R::AllAllyHeroes:
    case R::AllEnemyHeroes:
    case R::AllEnemies: return TI::All;
    default: return TI::None;
  }
}

// Folds area shapes into Splash and the two all-target kinds into All; for other values it returns
// None, which callers read as no entry.
TI TooltipVisual::TargetingTip(AffectedTargets targets) {
  using A = AffectedTargets;
  switch (targets) {
    case A::AOE:
    case A::Adjacent:
    case A::InARow: return TI::Splash;
    case A::AllOfType:
    case A::All: return TI::All;
    default: return TI::None;
  }
}

bool TooltipVisual::LoadRangeTip(RangeType range, TooltipBoxVisual* tip) {
  const TI keyword = RangeTip(range);
  // The None test comes first, so a range without a keyword leaves the box untouched and returns
  // false.
  return keyword != TI::None && LoadCardDetailsTip(keyword, tip);
}

bool TooltipVisual::LoadTargetingTip(AffectedTargets targeting, TooltipBoxVisual* tip) {
  const TI keyword = TargetingTip(targeting);
  return keyword != TI::None && LoadCardDetailsTip(keyword, tip);
}

bool TooltipVisual::LoadTargetingTip(const CardAsset& card, TooltipBoxVisual* tip) {
  return LoadTargetingTip(card.affectedTargets, tip);
}

// Tells by name whether an effect script deals damage: it is enough that one of the parts occurs
// somewhere in the name, with matching case. "DealExtraDamage" needs its own item because it does
// not contain "DealDamage".
bool TooltipVisual::ValidateDamage(const std::string& scriptName) {
  static constexpr const char* DAMAGING[] = {
      "DealDamage",    "DealExtraDamage", "DealStealthDamage", "DealMissingHPPercentDamage",
      "ComboFinisher", "ApplyBurn",       "ApplyBleed",        "ApplyPoison"};
  for (const char* part : DAMAGING)
    if (scriptName.find(part) != std::string::npos) return true;
  return false;
}

// Adds a keyword without looking for duplicates; Add is the variant that looks. The row is checked
// before a box is taken, since CreateNewTip already switches the box on and counts it.
void TooltipVisual::AddFilled(TI t) {
  std::string stem;
  TI recorded = TI::None;
  ST status = ST::None;
  // A keyword without text of its own gets no entry: a taken entry would show an earlier card's text.
  if (!KeywordRow(t, &stem, &recorded, &status)) return;
  LoadCardDetailsTip(t, CreateNewTip());
}

void TooltipVisual::Add(TI t) {
  // None is ruled out before the check, because None would match any box that has no icon.
  if (t != TI::None && !CheckForExistingTooltip(t)) AddFilled(t);
}

// Lists a card's keywords in display order: school, range, targets, extra keywords, summoning,
// then the flags. A keyword recorded under its own icon appears once even if several fields lead
// to it.
void TooltipVisual::LoadBasicTips(const CardAsset& card) {
  switch (card.comboType) {
    case ComboType::Arcana: Add(TI::SchoolArcana); break;
    case ComboType::Elemental: Add(TI::SchoolElemental); break;
    case ComboType::Light: Add(TI::SchoolLight); break;
    case ComboType::Nature: Add(TI::SchoolNature); break;
    case ComboType::Void: Add(TI::SchoolVoid); break;
    default: break;
  }
  // The range entry is left out for enemy cards. For the others it can already list All: a card
  // with range AllEnemies that affects All gets that entry here, and the target check below then
  // finds it and adds no second one.
  if (!card.IsEnemy) Add(RangeTip(card.rangeType));
  if ((card.affectedTargets == AffectedTargets::All || card.affectedTargets == AffectedTargets::AllOfType) &&
      !CheckForExistingTooltip(TI::All))
    AddFilled(TI::All);
  else if (TargetingTip(card.affectedTargets) == TI::Splash && !CheckForExistingTooltip(TI::Splash))
    AddFilled(TI::Splash);
  if (card.TooltipExtra1 != TI::None) Add(card.TooltipExtra1);
  if (card.TooltipExtra2 != TI::None) Add(card.TooltipExtra2);
  // Summoning in any of the three status slots is explained by the Minion keyword, which is why
  // LoadStatusEffectTooltips passes over Summon.
  if (card.statusType == ST::Summon || card.statusType_Second == ST::Summon || card.statusType_Third == ST::Summon)
    Add(TI::Minion);
  const std::pair<bool, TI> flags[] = {
      {card.Retain, TI::Retain},
      {card.Type == CardType::Expend, TI::Expend},
      {card.cardPierceType == PierceType::PierceArmor || card.cardPierceType == PierceType::PierceShield, TI::Pierce},
      {card.Promote, TI::Promote},
      {card.PulseAbilityEffects, TI::Pulse},
      {card.Battlecry, TI::Instant},
      // A delayed card carries the casting-type mark on its face; this entry explains it.
      {card.CastTurn != CastTurn::Instant && card.CastTurn != CastTurn::Channel, TI::Delay},
      {card.Deathrattle, TI::Expire},
      {card.Focus, TI::Focus},
      {card.Echo, TI::Echo},
      {card.Echoed, TI::Echoed},
      {card.Combo, TI::Combo},
      {card.Fury, TI::Fury},
      {card.Bolster, TI::Bolster},
      {card.Resolve, TI::Resolve},
      {card.Arrow, TI::Arrow},
      {card.Bonus || card.Bonus_Second || card.Bonus_Third, TI::Bonus},
      {card.Lob, TI::Lob},
      {card.Enchant, TI::Enchant},
      {card.Mark, TI::Mark},
      {card.Crafted, TI::Crafted},
      {card.TotalHits >= 1, TI::Multistrike},
      {card.Fixate, TI::Fixate},
      {card.Cursed, TI::Cursed},
      {card.Unplayable, TI::Unplayable},
  };
  // Table order is the order in which the entries appear. A flag whose keyword was already named
  // in TooltipExtra1, such as Retain, adds nothing here.
  for (const auto& [on, icon] : flags)
    if (on) Add(icon);
}

// Run this after LoadBasicTips when both fill the same list: the Ultimate check at the end sees
// only entries taken earlier.
void TooltipVisual::LoadStatusEffectTooltips(const CardAsset& card) {
  // Each slot that is not skipped takes a box of its own; unlike LoadAnyStatusEffectIcon, this
  // loop does not look for an entry with the same status.
  for (ST st : {card.statusType, card.statusType_Second, card.statusType_Third}) {
    // Plain damage and healing need no entry; the magic kind of damage is left out with the
    // physical one, or a spell would list a bare "Direct_Magic".
    if (st == ST::None || st == ST::Direct_Physical || st == ST::Direct_Magic || st == ST::Direct_Healing ||
        st == ST::Summon || st == ST::CardDraw || st == ST::CardImage || st == ST::CardDrawBad)
      continue;
    LoadTipInfo(st, CreateNewTip());
  }
  // An ultimate card that names Ultimate among its keywords already lists it once.
  if (card.Ultimate() && !CheckForExistingTooltip(TI::Ultimate))
    SetTooltip(CreateNewTip(), Localizer::Get("Tooltip_Ultimate_Name"), Localizer::Get("Tooltip_Ultimate_Desc"),
               TI::Ultimate, false, ST::None);
}

void TooltipVisual::LoadAnyTooltipIcon(TI t) { Add(t); }

void TooltipVisual::LoadAnyStatusEffectIcon(ST st) {
  // Both marks matter here: a status already shown through LoadTipInfo or through a keyword that
  // records it is not listed again.
  if (st != ST::None && !CheckForExistingStatusTypeTooltip(st)) LoadTipInfo(st, CreateNewTip());
}

// ---- stats and artifacts ----

bool TooltipVisual::StatRow(Artifact::Stat stat, std::string* stem) {
  using S = Artifact::Stat;
  // Stats accepted here use their enum member name as the stem. For the rest the function returns
  // false and leaves the stem alone, and LoadStatTooltip then takes no box.
  switch (stat) {
    case S::Health:
    case S::Redraw:
    case S::NatureResistance:
    case S::ArcanaResistance:
    case S::ElementalResistance:
    case S::VoidResistance:
    case S::LightResistance: *stem = EnumName(stat, Artifact::StatInfo()); return true;
    default: return false;
  }
}

// Health and Redraw show their text as localized. The resistances are formatted with their
// school's colour, and their description also with a percentage that comes from the bane value,
// not from the artifact.
bool TooltipVisual::LoadTipArtifactInfo(Artifact::Stat stat, TooltipBoxVisual* tip) {
  using S = Artifact::Stat;
  std::string stem;
  if (!tip || !StatRow(stat, &stem)) return false;
  TI school = TI::None;
  switch (stat) {
    case S::NatureResistance: school = TI::SchoolNature; break;
    case S::ArcanaResistance: school = TI::SchoolArcana; break;
    case S::ElementalResistance: school = TI::SchoolElemental; break;
    case S::VoidResistance: school = TI::SchoolVoid; break;
    case S::LightResistance: school = TI::SchoolLight; break;
    default: break;
  }
  // The entry is recorded without an icon, and the resistance entries below are too. An artifact
  // with both arcana resistance and arcana power therefore still gets the SchoolArcana keyword
  // from LoadArtifactTooltip.
  if (school == TI::None) {
    SetTooltip(tip, Title(stem), Desc(stem), TI::None, false, ST::None);
    return true;
  }
  // The resistance enemies get from the bane, worked in single precision and shown with at most
  // seven significant digits (a bane value of 15 reads 15).
  const float percent =
      static_cast<float>(BaneAsset::BaneValue(BaneAsset::ID::EnemiesReceiveResistances)) * 0.01f * 100.0f;
  // Seven significant digits with sign, point and exponent take well under 32 characters, so the
  // number is not cut off.
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.7g", static_cast<double>(percent));
  const std::string colour = SchoolColour(school);
  SetTooltip(tip, engine::Format(Title(stem), colour), engine::Format(Desc(stem), colour, std::string(shown)), TI::None,
             false, ST::None);
  return true;
}

void TooltipVisual::LoadStatTooltip(Artifact::Stat stat) {
  std::string stem;
  // As with keywords, a stat without text takes no entry rather than show an earlier one's text.
  if (StatRow(stat, &stem)) LoadTipArtifactInfo(stat, CreateNewTip());
}

bool TooltipVisual::SkipTooltip(TI tt) { return tt == TI::None || tt == TI::CardImage; }

// Applies to artifact fields and, unlike the card loop, lets Summon through: no other step turns
// an artifact's Summon into the Minion keyword, so LoadTipInfo shows the Minion text for it.
bool TooltipVisual::SkipStatusTip(ST st) {
  return st == ST::None || st == ST::Direct_Physical || st == ST::Direct_Healing || st == ST::CardDraw ||
         st == ST::CardImage || st == ST::CardDrawBad;
}

// Builds an artifact's list in display order: the general artifact entry, stats, schools, its own
// keywords and statuses, and the flavour text last.
void TooltipVisual::LoadArtifactTooltip(const ArtifactAsset& art) {
  using S = Artifact::Stat;
  // Hero and Boon artifacts go without the general entry that explains what an artifact is.
  if (art.Rarity != Artifact::Rarity::Hero && art.Rarity != Artifact::Rarity::Boon)
    SetTooltip(CreateNewTip(), Localizer::Get("Tooltip_Artifact_Name"), Localizer::Get("Tooltip_Artifact_Desc"),
               TI::Artifact, false, ST::None);
  for (S stat : {S::Health, S::Power, S::Redraw, S::ArcanaResistance, S::ElementalResistance, S::LightResistance,
                 S::NatureResistance, S::VoidResistance})
    if (art.HasStat(stat)) LoadStatTooltip(stat);
  const std::pair<S, TI> schools[] = {{S::ArcanaPower, TI::SchoolArcana},
                                      {S::ElementalPower, TI::SchoolElemental},
                                      {S::LightPower, TI::SchoolLight},
                                      {S::NaturePower, TI::SchoolNature},
                                      {S::VoidPower, TI::SchoolVoid}};
  // School power is explained by the school's keyword, through Add, so a school already listed is
  // not repeated.
  for (const auto& [stat, school] : schools)
    if (art.HasStat(stat)) Add(school);
  // The artifact's own keywords and statuses are listed as named, once per field.
  for (TI t : {art.ProcTooltip, art.ProcTooltip2})
    if (!SkipTooltip(t)) AddFilled(t);
  for (ST st : {art.ExtraTooltip1, art.ExtraStatusTooltip2, art.ExtraStatusTooltip3, art.ExtraStatusTooltip4})
    if (!SkipStatusTip(st)) LoadTipInfo(st, CreateNewTip());
  for (TI t : {art.ExtraTooltip2, art.ExtraTooltip3, art.ExtraTooltip4})
    if (!SkipTooltip(t)) AddFilled(t);
  const std::string flavour = art.Localized_FlavorText();
  // The flavour flag sends the text to the box's flavour field, so the empty title is not used.
  if (!flavour.empty()) SetTooltip(CreateNewTip(), "", flavour, TI::None, true, ST::None);
}
