// The backpack's stats panel and deck slot bonuses (backpack_stats.h).

#include "ui/map/backpack_stats.h"

#include <algorithm>
#include <cmath>

#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "board/tooltip_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar_widgets.h"
#include "ui/map/preview_card.h"

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Transform;
using S = Artifact::Stat;

namespace {

const Color CAPTION_COLOR(0.62f, 0.66f, 0.74f, 1);
const Color CELL_COLOR(0.16f, 0.17f, 0.23f, 1);

// One cell of a row: a caption and its value label beside it, with a hover that calls toggle.
Text* Cell(Transform* parent, const std::string& name, const std::string& caption, float x, float y, float width,
           float height, std::function<void(bool)> toggle) {
  // The box is 4 narrower than the cell, which leaves a gap between neighbours. Child positions
  // count from the box's centre: with a width of 100 the box spans -48 to 48, the caption -48 to
  // -4 and the value -2 to 46.
  engine::Image* box = screen::Box(parent, name, {0.5f, 0.5f}, {x, y}, {width - 4, height}, CELL_COLOR);
  auto* hover = box->gameObject()->AddComponent<MenuBarHover>();
  hover->toggle = std::move(toggle);
  const float captionW = 44;
  Text* cap =
      screen::Label(box->transform(), name + "Caption", 14, {-width / 2 + 2 + captionW / 2, 0}, {captionW, height});
  cap->SetText(caption);
  cap->SetColor(CAPTION_COLOR);
  // Neither label takes the pointer, so it reaches the box beneath, which carries the hover
  // component.
  cap->raycastTarget = false;
  const float valueW = width - 8 - captionW;
  Text* value = screen::Label(box->transform(), name + "Value", 14, {-width / 2 + 4 + captionW + valueW / 2, 0},
                              {valueW, height});
  value->SetAlignment(engine::TextAnchor::MiddleLeft);
  value->raycastTarget = false;
  return value;
}

}  // namespace

// ---------------------------------------------------------------- stats panel

UIGauntletBackpackStats* UIGauntletBackpackStats::Create(Transform* parent, float y, float width) {
  GameObject* root = GameObject::Create("BackpackStats", parent);
  screen::Place(root, {0.5f, 0.5f}, {0, y}, {width, 24});
  auto* s = root->AddComponent<UIGauntletBackpackStats>();
  // The hover callbacks outlive this call, so they hold a Ref and check it before use instead of
  // keeping a raw pointer to the panel.
  engine::Ref<UIGauntletBackpackStats> self = s;
  // Health takes the widest cell: its value carries the bonus and the preview.
  const float cells[] = {0.34f, 0.17f, 0.16f, 0.16f, 0.17f};
  // Running left edge of the next cell, counted from the row's centre. With a width of 500 the
  // health cell is 170 wide and centred at -165, and the next one starts at -80. The fractions add
  // up to 1, so the cells fill the row exactly.
  float left = -width / 2;
  size_t k = 0;
  // Each call takes the next fraction through k and moves left along, so the order of the calls
  // below sets both the place and the width of a cell. A sixth call would read past the end of
  // cells.
  auto next = [&](const char* name, const char* key, void (UIGauntletBackpackStats::*toggle)(bool)) {
    const float w = cells[k++] * width;
    const float x = left + w / 2;
    left += w;
    return Cell(root->transform(), name, Localizer::Get(key), x, 0, w, 24, [self, toggle](bool on) {
      if (UIGauntletBackpackStats* p = self.get()) (p->*toggle)(on);
    });
  };
  s->_healthLbl = next("Health", "Backpack_Stats_Health", &UIGauntletBackpackStats::OnRollToggle_Health);
  s->_armorLbl = next("Armor", "Backpack_Stats_Armor", &UIGauntletBackpackStats::OnRollToggle_Armor);
  s->_intellegenceLbl =
      next("Intelligence", "Backpack_Stats_Intelligence", &UIGauntletBackpackStats::OnRollToggle_Intelligence);
  s->_commandLbl = next("Command", "Backpack_Stats_Command", &UIGauntletBackpackStats::OnRollToggle_Command);
  s->_redrawLbl = next("Redraw", "Backpack_Stats_Redraw", &UIGauntletBackpackStats::OnRollToggle_Redraw);

  // The stat tooltip stands under the row, over the deck.
  GameObject* tips = GameObject::Create("StatTooltip", root->transform());
  screen::Place(tips, {0.5f, 0.5f}, {0, -16}, {UIGauntletPreviewCard::TIP_WIDTH, 1});
  // With the pivot on the top edge the tip grows downward from 16 below the row's centre, which is
  // 4 below the lower edge of the 24 high row.
  engine::RectTransform::Of(tips)->SetPivot({0.5f, 1});
  s->_tooltipVis = tips->AddComponent<TooltipVisual>();
  s->_tooltipVis->_tipTemplate = UIGauntletPreviewCard::TooltipTemplate();
  s->_tooltipVis->_totalTipCount = 1;
  s->_tooltipVis->_contentWindow = tips;
  // Hidden until a cell's hover reaches RollToggle, which switches this object on and off.
  tips->SetActive(false);
  return s;
}

std::string UIGauntletBackpackStats::BuildFlat(const std::string& header, int main, int temp, int startingValue) {
  (void)header;
  // Only a total above its starting value gets the raised colour; an equal or lower one stays
  // plain. With main 34, temp 3 and startingValue 30 the result is a raised 34 followed by a
  // raised +3.
  std::string out = startingValue < main ? RAISED : PLAIN;
  out += std::to_string(main);
  // A positive number needs its plus sign written out, while to_string already gives a negative
  // one its minus. Zero adds nothing, so without a preview only the total shows.
  if (temp > 0) out += std::string(RAISED) + "+" + std::to_string(temp);
  else if (temp < 0) out += std::string(LOWERED) + std::to_string(temp);
  return out;
}

// TempStats adds to these fields entry by entry, so they must be zero before it starts or the
// previous artifact's preview would leak into the new one.
void UIGauntletBackpackStats::ClearTemp() {
  _tempHP = _tempArmor = _tempIntellegence = _tempCommand = 0;
  _tempWard = _tempArcanaPowerFlat = _tempAgility = _tempSpiritFlat = _tempPowerFlat = 0;
  _tempArcanaPowerPercent = _tempSpiritPercent = _tempPowerPercent = _tempDamagePercent = 0;
}

void UIGauntletBackpackStats::UpdateLabels(HeroVisual* hero, bool temp) {
  if (!hero || !hero->heroAsset) return;
  // A plain refresh drops any preview left from an earlier TempStats call; TempStats itself passes
  // true to keep the numbers it has just summed.
  if (!temp) ClearTemp();
  const HeroAsset& asset = *hero->heroAsset;
  HeroStatus* s = hero->Effects();
  if (_healthLbl) {
    // Without a status the hero shows the asset's health with no bonus. With MaxHealth 30,
    // HealthFlat 4 and a preview of 3 the label reads 34+3 (+4): the total already contains the
    // bonus, the preview is not yet part of it.
    const int b = asset.MaxHealth, f = s ? s->HealthFlat : 0;
    std::string text = BuildFlat("", b + f, _tempHP, b);
    if (f > 0) text += " (+" + std::to_string(f) + ")";
    else if (f < 0) text += " (" + std::to_string(f) + ")";
    _healthLbl->SetText(text);
  }
  if (_armorLbl) {
    // BaseArmor in the status is a full value, not a bonus like HealthFlat, so the gain is found
    // by subtracting the asset's armor. The total is passed as its own starting value and
    // therefore stays plain: asset 2 and status 3 read 3 (+1).
    const int a = s ? s->BaseArmor : asset.BaseArmor, d = a - asset.BaseArmor;
    std::string text = BuildFlat("", a, _tempArmor, a);
    if (d > 0) text += " (+" + std::to_string(d) + ")";
    _armorLbl->SetText(text);
  }
  // A starting value of 0 means that any positive intelligence, and likewise command below, is
  // drawn as raised.
  if (_intellegenceLbl) _intellegenceLbl->SetText(BuildFlat("", s ? s->IntelligenceFlat() : 0, _tempIntellegence, 0));
  if (_commandLbl) _commandLbl->SetText(BuildFlat("", s ? s->CommandFlat() : 0, _tempCommand, 0));
  if (_redrawLbl) _redrawLbl->SetText(std::to_string(hero->StartAbilityCards()));
}

// Sums what the artifact's passive bonuses would change and shows it beside the current values.
// Only the panel's preview fields change; the hero's status is not written. With adding false the
// same sums are shown as losses.
void UIGauntletBackpackStats::TempStats(HeroVisual* hero, const ArtifactAsset& artifact, bool adding) {
  ClearTemp();
  using T = Artifact::BoostType;
  for (const ArtifactAsset::StatBonusEntry& e : artifact.PassiveBonuses) {
    if (e.Stat == S::Health && e.Type == T::Percent) {
      // The share is held between -1 and 1, so one entry can shift the preview by at most the
      // hero's whole MaxHealth.
      const float v = std::clamp(ArtifactAsset::ToPercent01(e), -1.0f, 1.0f);
      // The percentage applies to the asset's MaxHealth alone, without HealthFlat. A missing hero
      // or asset gives a base of 0, so the entry then adds nothing.
      const int base = hero && hero->heroAsset ? hero->heroAsset->MaxHealth : 0;
      // Each entry is rounded on its own before it is summed, with halves going away from zero:
      // 0.25 of 30 is 7.5 and counts as 8.
      _tempHP += static_cast<int>(std::lround(v * static_cast<float>(base)));
    } else if (e.Stat == S::Health && e.Type == T::Flat) {
      _tempHP += ArtifactAsset::ToInt(e);
    } else if (e.Stat == S::BaseArmor && e.Type == T::Flat) {
      _tempArmor += ArtifactAsset::ToInt(e);
    } else if (e.Stat == S::Intelligence && e.Type == T::Flat) {
      _tempIntellegence += ArtifactAsset::ToInt(e);
    } else if (e.Stat == S::Command && e.Type == T::Flat) {
      _tempCommand += ArtifactAsset::ToInt(e);
    } else if (e.Stat == S::Spirit && e.Type != T::Percent && e.Type != T::Flat) {
      // Percent and flat Spirit bonuses pass without a preview or a warning; only another boost
      // type is logged.
      GameLog::Warning("Unsupported Type: " + Artifact::BoostTypeInfo().Name(static_cast<int>(e.Type)));
    }
  }
  // Signs are flipped once, after the sum, so percent and flat parts turn together: an artifact
  // worth +3 health previews as -3 when it is taken off.
  if (!adding) {
    _tempHP = -_tempHP;
    _tempArmor = -_tempArmor;
    _tempIntellegence = -_tempIntellegence;
    _tempCommand = -_tempCommand;
  }
  UpdateLabels(hero, true);
}

void UIGauntletBackpackStats::RollToggle(S stat, bool on) {
  if (!_tooltipVis) return;
  // While tips are shown another on call loads nothing, so when the pointer moves between cells
  // the off call of the old cell has to come before the on call of the new one.
  if (on && _tooltipVis->ShownTips().empty()) {
    _tooltipVis->ClearAllTips();
    _tooltipVis->LoadStatTooltip(stat);
    _tooltipStat = static_cast<int>(stat);
  } else if (!on) {
    _tooltipVis->ClearAllTips();
    // -1 marks that no stat's tooltip is loaded.
    _tooltipStat = -1;
  }
  _tooltipVis->gameObject()->SetActive(on);
}

// The hover passes only a bool, so each handler supplies the stat whose tooltip is wanted.
void UIGauntletBackpackStats::OnRollToggle_Health(bool on) { RollToggle(S::Health, on); }
void UIGauntletBackpackStats::OnRollToggle_Redraw(bool on) { RollToggle(S::Redraw, on); }
void UIGauntletBackpackStats::OnRollToggle_Armor(bool on) { RollToggle(S::BaseArmor, on); }
void UIGauntletBackpackStats::OnRollToggle_Might(bool on) { RollToggle(S::ArcanaPower, on); }
void UIGauntletBackpackStats::OnRollToggle_Agility(bool on) { RollToggle(S::Agility, on); }
void UIGauntletBackpackStats::OnRollToggle_Spirit(bool on) { RollToggle(S::Spirit, on); }
void UIGauntletBackpackStats::OnRollToggle_Ward(bool on) { RollToggle(S::BaseWard, on); }
void UIGauntletBackpackStats::OnRollToggle_Intelligence(bool on) { RollToggle(S::Intelligence, on); }
void UIGauntletBackpackStats::OnRollToggle_Command(bool on) { RollToggle(S::Command, on); }

// ---------------------------------------------------------------- deck slot bonuses

namespace {

using Entry = UIBackpackPassiveSlotBonuses::Entry;
using Slot = UIBackpackPassiveSlotBonuses::SlotID;

// The game's tables: each class earns its own kind of stat for the deck's sixth to tenth cards
// (and the fifth), the later ones from later acts.
std::vector<Entry> Table(S first, int firstValue, S second, int secondValue) {
  // UpdateLabels pairs entries with labels by index, so this order must follow the slots from Five
  // to Ten. The last two entries are doubled: for Tank, with armor 1 and health 4, holding all six
  // gives 4 armor and 16 health.
  return {{ActID::One, Slot::Five, first, firstValue},       {ActID::One, Slot::Six, second, secondValue},
          {ActID::Two, Slot::Seven, first, firstValue},      {ActID::Two, Slot::Eight, second, secondValue},
          {ActID::Three, Slot::Nine, first, firstValue * 2}, {ActID::Four, Slot::Ten, second, secondValue * 2}};
}

}  // namespace

UIBackpackPassiveSlotBonuses* UIBackpackPassiveSlotBonuses::Create(Transform* parent, float y, float width) {
  GameObject* root = GameObject::Create("PassiveSlotBonuses", parent);
  screen::Place(root, {0.5f, 0.5f}, {0, y}, {width, 22});
  auto* p = root->AddComponent<UIBackpackPassiveSlotBonuses>();
  // The tables must be filled before EntriesOf first meets a hero, because it copies the table at
  // that moment and does not read it again for that hero.
  p->Tank = Table(S::BaseArmor, 1, S::Health, 4);
  p->Mage = Table(S::Intelligence, 1, S::Health, 3);
  p->Assassin = Table(S::Agility, 1, S::Health, 3);
  p->Support = Table(S::Health, 3, S::Spirit, 1);
  p->Marksman = Table(S::Agility, 1, S::BaseArmor, 1);
  const float w = width / LABELS;
  for (int i = 0; i < LABELS; ++i) {
    // Names start at Slot5 because index 0 is the entry for slot Five. Adding 0.5 to the index
    // centres each box in its share of the row.
    engine::Image* box = screen::Box(root->transform(), "Slot" + std::to_string(i + 5), {0.5f, 0.5f},
                                     {-width / 2 + w * (static_cast<float>(i) + 0.5f), 0}, {w - 4, 22}, CELL_COLOR);
    box->raycastTarget = false;
    Text* label = screen::Label(box->transform(), "Label", 14, {0, 0}, {w - 6, 22});
    label->raycastTarget = false;
    p->_labels[static_cast<size_t>(i)] = label;
  }
  return p;
}

const std::vector<Entry>* UIBackpackPassiveSlotBonuses::TableOf(HeroClass c) const {
  switch (c) {
    case HeroClass::Tank: return &Tank;
    case HeroClass::Mage: return &Mage;
    case HeroClass::Assassin: return &Assassin;
    case HeroClass::Support: return &Support;
    case HeroClass::Marksman: return &Marksman;
    default: return nullptr;
  }
}

void UIBackpackPassiveSlotBonuses::Copy(const std::vector<Entry>& source, std::vector<Entry>& dest) {
  // Appends to dest without clearing it, so the caller passes an empty list. Each hero needs a
  // copy of its own because Assigned is tracked per hero.
  for (const Entry& e : source) dest.push_back(Entry{e.Act, e.Slot, e.Stat, e.Value, e.Assigned});
}

// Finds the hero's entries or creates them on first use. The returned reference points into
// _values, so another call, which may erase or add elements there, can invalidate it.
std::vector<Entry>& UIBackpackPassiveSlotBonuses::EntriesOf(HeroVisual* hero) {
  // Records whose hero reference has become null are dropped first, so the list doesn't keep
  // growing as heroes go away.
  _values.erase(std::remove_if(_values.begin(), _values.end(), [](const HeroEntries& h) { return !h.hero; }),
                _values.end());
  for (HeroEntries& h : _values)
    if (h.hero.get() == hero) return h.entries;
  // A hero of another class gets no entries.
  HeroEntries made{hero, {}};
  if (hero && hero->heroAsset)
    if (const std::vector<Entry>* table = TableOf(hero->heroAsset->Class)) Copy(*table, made.entries);
  _values.push_back(std::move(made));
  return _values.back().entries;
}

std::string UIBackpackPassiveSlotBonuses::LabelName(S stat) {
  switch (stat) {
    case S::Health: return "HP";
    case S::BaseArmor: return "ARM";
    case S::Intelligence: return "INT";
    case S::Agility: return "AGI";
    case S::Spirit: return "SPI";
    default: return "";
  }
}

void UIBackpackPassiveSlotBonuses::AddFlat(HeroVisual* hero, S stat, int value) {
  HeroStatus* s = hero ? hero->Effects() : nullptr;
  if (!s) return;
  switch (stat) {
    // Health, intelligence and agility change a flat bonus, while armor changes the status's full
    // armor value, the same one the stats panel compares with the asset's.
    case S::Health: s->HealthFlat += value; break;
    case S::BaseArmor: s->BaseArmor += value; break;
    case S::Intelligence: s->SetIntelligenceFlat(s->IntelligenceFlat() + value); break;
    case S::Agility: s->SetAgilityFlat(s->AgilityFlat() + value); break;
    default: break;  // spirit and the rest are shown only
  }
}

// Goes through AddFlat with the sign turned, so a stat added there is also taken back here by the
// same amount.
void UIBackpackPassiveSlotBonuses::RemoveFlat(HeroVisual* hero, S stat, int value) { AddFlat(hero, stat, -value); }

void UIBackpackPassiveSlotBonuses::UpdateStats(const std::vector<HeroVisual*>& heroes) {
  for (HeroVisual* hero : heroes)
    if (hero) UpdateStats(hero, EntriesOf(hero), static_cast<int>(UIGauntletBackpack::DeckList(hero).size()));
}

void UIBackpackPassiveSlotBonuses::UpdateStats(HeroVisual* hero, std::vector<Entry>& stats, int count) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  const int act = run ? static_cast<int>(run->CurrentAct()) : static_cast<int>(ActID::One);
  for (Entry& e : stats) {
    const int slot = static_cast<int>(e.Slot);
    // Both conditions must hold: the deck count must be greater than the slot's value, and the run
    // must have reached the entry's act. An entry for act Two stays off during act One however
    // large the deck is.
    const bool holds = slot < count && act >= static_cast<int>(e.Act);
    // Assigned records what the hero already has, so stats change only when an entry switches
    // over. Repeated calls with the same deck and act neither add a bonus twice nor remove it
    // twice.
    if (e.Assigned && !holds) {
      RemoveFlat(hero, e.Stat, e.Value);
      e.Assigned = false;
    } else if (!e.Assigned && holds) {
      e.Assigned = true;
      AddFlat(hero, e.Stat, e.Value);
    }
  }
  // This has to follow the loop: UpdateLabels calls EntriesOf, which may add a record to _values
  // and move the entries that stats refers to. The labels show the backpack's current hero, who
  // need not be the one just updated.
  if (UIGauntletBackpack* backpack = GetComponentInParent<UIGauntletBackpack>()) UpdateLabels(backpack->CurrentHero());
}

void UIBackpackPassiveSlotBonuses::UpdateLabels(HeroVisual* hero) {
  if (!hero) return;
  const std::vector<Entry>& entries = EntriesOf(hero);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  const int act = run ? static_cast<int>(run->CurrentAct()) : static_cast<int>(ActID::One);
  for (size_t i = 0; i < _labels.size(); ++i) {
    if (i >= entries.size()) break;
    Text* label = _labels[i];
    if (!label) continue;
    const Entry& e = entries[i];
    // Assigned wins; otherwise an act not yet reached shows as locked, and a reached act whose
    // bonus isn't assigned shows as open.
    const char* colour = e.Assigned ? ASSIGNED : act < static_cast<int>(e.Act) ? LOCKED : OPEN;
    // Tank's fifth entry, armor 1 doubled, reads +2 ARM after its colour prefix.
    label->SetText(colour + engine::Format("+{0} {1}", e.Value, LabelName(e.Stat)));
  }
}
