/*
 * Fills the testing panel's General tab: hero rows in a scrolling list on the left, and on the
 * right controls for provinces, stones, potions, team effects and battle resources. Build creates
 * the widgets, many of them from the tables below, and wires them with Bind; Start then fills them
 * from the assets, the hero collection and the current profile. Moving a slider only rewrites its
 * label, and the stored value changes when the button beside it is clicked. Handlers that need a
 * profile, a run or a battle return quietly when there is none.
 */
#include "devtools/testing/console_general.h"

#include "devtools/testing/console_testing.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/battle_context.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/core/team_effects.h"
#include "campaign/core/xp_manager.h"
#include "campaign/items/inventory.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "ui/shell/message_box.h"
#include "ui/shell/shell_widgets.h"

using namespace engine;

namespace {

constexpr float ROW_H = 52;
constexpr Vector2 LIST_SIZE{470, 560};
const Color ROW_COLOR{0.14f, 0.15f, 0.19f, 1};
const Color GREY{0.24f, 0.25f, 0.29f, 1};
const Color TRACK{0.2f, 0.22f, 0.28f, 1};
const Color FILL{0.86f, 0.68f, 0.26f, 1};

// Extra arguments are copied into the listener, which lets one handler serve several buttons: each
// effect button passes its own ID to AddBlessing or AddCurse. The owner is held by Ref, so a click
// after it is gone does nothing.
template <class C, class... Params, class... Args>
void Bind(Button* button, C* owner, void (C::*member)(Params...), Args... args) {
  Ref<C> self = owner;
  button->onClick.AddListener([self, member, args...] {
    if (C* c = self.get()) (c->*member)(args...);
  });
}

InputField* NumberField(Transform* parent, const std::string& name, Vector2 at) {
  Image* box = screen::Box(parent, name, {0.5f, 0.5f}, at, {100, 36}, Color(0.93f, 0.93f, 0.95f, 1));
  InputField* field = box->gameObject()->AddComponent<InputField>();
  field->contentType = InputField::ContentType::IntegerNumber;
  field->textComponent = screen::Label(box->transform(), "Text", 18, {0, 0}, {90, 32});
  field->textComponent->SetColor(Color(0, 0, 0, 1));
  return field;
}

// The provinces the tab sets, with their sliders and labels.
struct ProvinceRow {
  const char* name;
  Province province;
  Slider* UIConsoleGeneral::*slider;
  Text* UIConsoleGeneral::*label;
  void (UIConsoleGeneral::*changed)(float);
  void (UIConsoleGeneral::*save)();
};
// Build creates a province's slider, label and button from its row, and RefreshProvince_Clicked
// fills them again through the same member pointers. A new province needs a row here besides its
// own members and handlers. Vaviru's label is the member _andorLevelLbl.
const ProvinceRow kProvinces[] = {
    {"Vaviru", Province::Vaviru, &UIConsoleGeneral::_vaviruLevelSlider, &UIConsoleGeneral::_andorLevelLbl,
     &UIConsoleGeneral::OnVaviruSlider_Changed, &UIConsoleGeneral::OnVaviruSave_Clicked},
    {"Scorched Lands", Province::Scorched_Lands, &UIConsoleGeneral::_scorchedLevelSlider,
     &UIConsoleGeneral::_scorchedLevelLbl, &UIConsoleGeneral::OnScorchedSlider_Changed,
     &UIConsoleGeneral::OnScorchedSave_Clicked},
    {"Uzir", Province::Uzir, &UIConsoleGeneral::_uzirLevelSlider, &UIConsoleGeneral::_uzirLevelLbl,
     &UIConsoleGeneral::OnUzirSlider_Changed, &UIConsoleGeneral::OnuzirSave_Clicked},
};

// The order of kStones is also the order of the input fields from left to right, and the title
// above them spells the schools out in a fixed text, so both have to change together.
struct StoneRow {
  ComboType school;
  InputField* UIConsoleGeneral::*input;
};
// In the order the stones are applied.
const StoneRow kStones[] = {{ComboType::Arcana, &UIConsoleGeneral::_arcanaInput},
                            {ComboType::Elemental, &UIConsoleGeneral::_elementalInput},
                            {ComboType::Nature, &UIConsoleGeneral::_natureInput},
                            {ComboType::Light, &UIConsoleGeneral::_lightInput},
                            {ComboType::Void, &UIConsoleGeneral::_voidInput}};

// The blessing flag tells which of the two IDs counts; the other is None. The label is the
// button's text and, through NameOf, the name shown in the toast.
struct EffectButton {
  const char* label;
  bool blessing;
  BlessingID blessingID;
  CurseID curseID;
};
const EffectButton kEffects[] = {
    {"Blessing_Of_Fortitude", true, BlessingID::Blessing_Of_Fortitude, CurseID::None},
    {"Blessing_of_Cleansing", true, BlessingID::Blessing_of_Cleansing, CurseID::None},
    {"Curse_Of_Blood", false, BlessingID::None, CurseID::Curse_Of_Blood},
    {"Curse_Of_Draining", false, BlessingID::None, CurseID::Curse_Of_Draining},
    {"Curse_Of_Rot", false, BlessingID::None, CurseID::Curse_Of_Rot},
    {"Curse_Of_Withering", false, BlessingID::None, CurseID::Curse_Of_Withering},
    {"Noxious_Curse", false, BlessingID::None, CurseID::Noxious_Curse},
};

// An ID without a row in kEffects is named by its number.
std::string NameOf(BlessingID id) {
  for (const EffectButton& e : kEffects)
    if (e.blessing && e.blessingID == id) return e.label;
  return std::to_string(static_cast<int>(id));
}
std::string NameOf(CurseID id) {
  for (const EffectButton& e : kEffects)
    if (!e.blessing && e.curseID == id) return e.label;
  return std::to_string(static_cast<int>(id));
}

}  // namespace

// ----------------------------------------------------------------
// UIConsoleHeroProgressEntry

GameObject* UIConsoleHeroProgressEntry::Build(Transform* parent) {
  Image* bg = screen::Box(parent, "HeroRow", {0.5f, 1}, {0, 0}, {LIST_SIZE.x - 10, ROW_H}, ROW_COLOR);
  bg->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(ROW_H);
  UIConsoleHeroProgressEntry* row = bg->gameObject()->AddComponent<UIConsoleHeroProgressEntry>();
  row->_bg = bg;
  Transform* t = bg->transform();
  row->_img = screen::Box(t, "Portrait", {0, 0.5f}, {26, 0}, {44, 44}, Color(1, 1, 1, 1));
  row->_nameLbl = screen::Label(t, "Name", 16, {-120, 10}, {150, 22}, TextAnchor::MiddleLeft);
  row->_levelLbl = screen::Label(t, "Level", 16, {-120, -12}, {150, 22}, TextAnchor::MiddleLeft);
  row->_levelSlider = ShellSlider(t, "LevelSlider", {60, 0}, {180, 14}, TRACK, FILL);
  row->_levelSlider->minValue = 1;
  row->_levelSlider->maxValue = 20;
  // Whole steps only, because OnSetLevel_Clicked looks the value up as an exact level.
  row->_levelSlider->wholeNumbers = true;
  Ref<UIConsoleHeroProgressEntry> self = row;
  row->_levelSlider->onValueChanged.AddListener([self](float v) {
    if (self) self->OnSlider_Changed(v);
  });
  Bind(screen::TextButton(t, "SetLevel", {1, 0.5f}, {-40, 0}, {64, 34}, "Set", 16), row,
       &UIConsoleHeroProgressEntry::OnSetLevel_Clicked);
  return bg->gameObject();
}

// A null hero leaves the row looking as it did but clears _hero, so its Set button does nothing.
void UIConsoleHeroProgressEntry::Load(const std::shared_ptr<HeroAsset>& hero, bool shade) {
  _hero = hero;
  if (!hero) return;
  if (_img) _img->SetSprite(Art::PortraitOf(*hero));
  if (_nameLbl) _nameLbl->SetText(hero->name);
  if (_levelSlider) {
    _levelSlider->minValue = 1;
    _levelSlider->maxValue = 20;
    _levelSlider->SetValue(static_cast<float>(static_cast<int>(hero->Level())));
  }
  // Called directly so that the label is right whether or not SetValue raised the change event,
  // for instance when the slider already stood at that level. Without a slider the label reads
  // level 1.
  OnSlider_Changed(_levelSlider ? _levelSlider->value() : 1);
  if (_bg) _bg->SetColor(shade ? GREY : ROW_COLOR);
}

void UIConsoleHeroProgressEntry::OnSlider_Changed(float value) {
  if (_levelLbl) _levelLbl->SetText(Format("Level {0}", static_cast<int>(value)));
}

// What gets stored is XP, so the chosen level is first turned into the XP the level table gives
// for it. A level missing from the table is logged and the hero's XP stays as it was.
void UIConsoleHeroProgressEntry::OnSetLevel_Clicked() {
  if (!_hero || !_levelSlider) return;
  const int level = static_cast<int>(_levelSlider->value());
  const auto& table = HeroLevelXP();
  const auto it = std::find_if(table.begin(), table.end(),
                               [level](const auto& row) { return static_cast<int>(row.first) == level; });
  if (it == table.end()) {
    GameLog::Error("Testing panel: the level table has no XP for level " + std::to_string(level) + "; " + _hero->name +
                   " keeps its XP");
    return;
  }
  HeroCollection::Instance().SetXP(*_hero, it->second);
}

// ----------------------------------------------------------------
// UIConsoleGeneral

UIConsoleGeneral* UIConsoleGeneral::Build(Transform* panel) {
  GameObject* body = GameObject::Create("General", panel);
  screen::Place(body, {0.5f, 0.5f}, {85, 0}, {1090, 680});
  body->SetActive(false);
  UIConsoleGeneral* g = body->AddComponent<UIConsoleGeneral>();
  Transform* b = body->transform();

  // The hero rows, with their two buttons above.
  Bind(screen::TextButton(b, "RefreshHeroes", {0, 1}, {120, -30}, {220, 42}, "Refresh heroes", 18), g,
       &UIConsoleGeneral::RefreshHeroes_Clicked);
  Bind(screen::TextButton(b, "ResetHeroes", {0, 1}, {360, -30}, {240, 42}, "Reset hero collection", 18), g,
       &UIConsoleGeneral::OnResetHeroCollection_Clicked);
  {
    // The position is the list's centre, measured from the body's top left corner: x is 470 / 2 +
    // 10 = 245 and y is -60 - 560 / 2 = -340. That leaves a margin of 10 at the left and 60 above
    // for the two buttons.
    GameObject* content = screen::ScrollView(b, "Heroes", {0, 1}, {LIST_SIZE.x / 2 + 10, -60 - LIST_SIZE.y / 2},
                                             LIST_SIZE, Color(0.11f, 0.12f, 0.15f, 1))
                              ->content->gameObject();
    screen::StackFromTop(content, 2);
    g->_heroProgressionHolder = content->transform();
  }

  // The right column: provinces, stones, potions, blessings and curses, AP and
  // fury.
  constexpr float X = 265;  // the column's middle, from the body's middle
  // y is the running centre line of the column, lowered after each block: 300 for the title, 260,
  // 220 and 180 for the provinces, 140 for their refresh button, 90 to 6 for the stones and -48
  // for the potions. A block added in between pushes the later ones down, and the body ends at
  // -340.
  float y = 300;
  screen::Label(b, "ProvincesTitle", 20, {X, y}, {500, 30})->SetText("Province progress");
  y -= 40;
  for (const ProvinceRow& p : kProvinces) {
    screen::Label(b, std::string(p.name) + "Name", 16, {X - 180, y}, {150, 24}, TextAnchor::MiddleLeft)
        ->SetText(p.name);
    Slider* s = ShellSlider(b, std::string(p.name) + "Slider", {X - 20, y}, {150, 14}, TRACK, FILL);
    g->*p.slider = s;
    g->*p.label =
        screen::Label(b, std::string(p.name) + "Progress", 16, {X + 125, y}, {130, 24}, TextAnchor::MiddleLeft);
    Ref<UIConsoleGeneral> self = g;
    auto changed = p.changed;
    s->onValueChanged.AddListener([self, changed](float v) {
      if (self) (self.get()->*changed)(v);
    });
    Bind(screen::TextButton(b, std::string(p.name) + "Save", {0.5f, 0.5f}, {X + 220, y}, {70, 32}, "Save", 16), g,
         p.save);
    y -= 40;
  }
  Bind(screen::TextButton(b, "RefreshProvinces", {0.5f, 0.5f}, {X, y}, {220, 36}, "Refresh provinces", 16), g,
       &UIConsoleGeneral::RefreshProvince_Clicked);
  y -= 50;

  screen::Label(b, "StonesTitle", 20, {X, y}, {500, 30})->SetText("Stones: Arcana, Elemental, Nature, Light, Void");
  y -= 40;
  // Fields 100 wide stand 108 apart, centred on the column at x 49, 157, 265, 373 and 481.
  for (size_t i = 0; i < std::size(kStones); ++i)
    g->*kStones[i].input = NumberField(b, "Stones" + std::to_string(i), {X - 216 + static_cast<float>(i) * 108, y});
  y -= 44;
  Bind(screen::TextButton(b, "ApplyStones", {0.5f, 0.5f}, {X, y}, {200, 36}, "Add stones", 16), g,
       &UIConsoleGeneral::OnStonesApply_Clicked);
  y -= 54;

  {
    Image* box = screen::Box(b, "Potions", {0.5f, 0.5f}, {X - 75, y}, {300, 38}, TRACK);
    Dropdown* d = box->gameObject()->AddComponent<Dropdown>();
    d->captionText = screen::Label(box->transform(), "Caption", 16, {0, 0}, {310, 34});
    d->itemHeight = 34;
    d->itemFontSize = 16;
    g->_potionDropdown = d;
    Bind(screen::TextButton(b, "AddPotion", {0.5f, 0.5f}, {X + 175, y}, {170, 36}, "Add potion", 16), g,
         &UIConsoleGeneral::OnAddPotionClicked);
  }
  y -= 50;

  for (size_t i = 0; i < std::size(kEffects); ++i) {
    const EffectButton& e = kEffects[i];
    // Two columns filled row by row: i % 2 picks x 128 or 402 and i / 2 picks the row, so i = 3
    // stands on the right of the second row.
    const Vector2 at{X - 137 + static_cast<float>(i % 2) * 274, y - static_cast<float>(i / 2) * 40};
    Button* button = screen::TextButton(b, e.label, {0.5f, 0.5f}, at, {264, 34}, e.label, 16);
    if (e.blessing) Bind(button, g, &UIConsoleGeneral::AddBlessing, e.blessingID);
    else Bind(button, g, &UIConsoleGeneral::AddCurse, e.curseID);
  }
  // Adding 1 before halving rounds an odd count up: 7 effects take 4 rows, so y drops by 40 * 4 +
  // 10 = 170, from -98 to -268.
  y -= 40 * ((std::size(kEffects) + 1) / 2) + 10;
  Bind(screen::TextButton(b, "FullAP", {0.5f, 0.5f}, {X - 90, y}, {170, 38}, "Full AP", 16), g,
       &UIConsoleGeneral::OnAP_Clicked);
  Bind(screen::TextButton(b, "MaxFury", {0.5f, 0.5f}, {X + 90, y}, {170, 38}, "Max fury", 16), g,
       &UIConsoleGeneral::OnMaxFury_Clicked);
  return g;
}

void UIConsoleGeneral::Start() {
  _notify = FindPanelToaster(transform());
  if (_potionDropdown) {
    std::vector<std::string> names;
    for (const std::shared_ptr<GauntletItem>& potion : GauntletItem::ListAll()) {
      if (!potion) continue;
      names.push_back(potion->name);
      // OnAddPotionClicked finds the item again by the option's text, so potion names have to
      // differ: with two alike, the later one would answer for both options.
      _potionsDict[potion->name] = potion;
    }
    _potionDropdown->ClearOptions();
    _potionDropdown->AddOptions(names);
  }
  RefreshHeroes_Clicked();
  RefreshProvince_Clicked();
  if (Profile* profile = ProfilesManager::CurrentProfile())
    for (const StoneRow& s : kStones)
      if (InputField* input = this->*s.input) input->SetText(std::to_string(profile->GetStones(s.school)));
}

void UIConsoleGeneral::Toast(const std::string& text, float fadeTime) {
  if (_notify) _notify->Add(text, 1, fadeTime, TipType::None);
}

void UIConsoleGeneral::RefreshHeroes_Clicked() {
  if (!_heroProgressionHolder) return;
  // The index runs up while rows are destroyed, which relies on Destroy leaving a row under its
  // parent for the moment. If rows left at once, the ones behind would move up and every second
  // row would be missed.
  for (int i = 0; i < _heroProgressionHolder->childCount(); ++i)
    Destroy(_heroProgressionHolder->GetChild(i)->gameObject());
  bool shade = false;
  for (const std::shared_ptr<HeroAsset>& hero : HeroCollection::Instance().All(HeroCollection::Source::All)) {
    if (!hero) continue;
    GameObject* row = UIConsoleHeroProgressEntry::Build(_heroProgressionHolder);
    row->GetComponent<UIConsoleHeroProgressEntry>()->Load(hero, shade);
    // Flipped only after a row is made, so a skipped null hero does not break the alternating
    // shades.
    shade = !shade;
  }
}

void UIConsoleGeneral::RefreshProvince_Clicked() {
  Profile* profile = ProfilesManager::CurrentProfile();
  for (const ProvinceRow& p : kProvinces) {
    Slider* s = this->*p.slider;
    if (!s) continue;
    // Both numbers become floats before the division; as integers, anything short of PROVINCE_XP
    // would give 0. Half of PROVINCE_XP gives 0.5, XP beyond it is held at 1, and without a
    // profile the slider goes to 0.
    const float progress =
        profile ? std::clamp(static_cast<float>(profile->GetXP_Province(p.province)) / static_cast<float>(PROVINCE_XP),
                             0.0f, 1.0f)
                : 0.0f;
    // The row's change handler is called as well, so the label is right even if SetValue raises no
    // event for an unchanged value.
    s->SetValue(progress);
    (this->*p.changed)(progress);
  }
}

void UIConsoleGeneral::OnVaviruSlider_Changed(float value) {
  if (_andorLevelLbl) _andorLevelLbl->SetText(Format("Progress {0:P0}", value));
}
void UIConsoleGeneral::OnScorchedSlider_Changed(float value) {
  if (_scorchedLevelLbl) _scorchedLevelLbl->SetText(Format("Progress {0:P0}", value));
}
void UIConsoleGeneral::OnUzirSlider_Changed(float value) {
  if (_uzirLevelLbl) _uzirLevelLbl->SetText(Format("Progress {0:P0}", value));
}

// Turns the slider's 0 to 1 back into XP, the reverse of RefreshProvince_Clicked: 0.25 stores a
// quarter of PROVINCE_XP. Rounding keeps a product that float arithmetic left just under a whole
// number from losing a point. UpdateLocked comes last so that it runs with the new XP in place.
void UIConsoleGeneral::SaveProvince(Slider* slider, int province) {
  Profile* profile = ProfilesManager::CurrentProfile();
  if (!profile || !slider) return;
  profile->SetXP_Province(static_cast<Province>(province),
                          static_cast<int>(std::lround(slider->value() * static_cast<float>(PROVINCE_XP))));
  ArtifactCollection::Instance().UpdateLocked();
}
void UIConsoleGeneral::OnVaviruSave_Clicked() { SaveProvince(_vaviruLevelSlider, static_cast<int>(Province::Vaviru)); }
void UIConsoleGeneral::OnScorchedSave_Clicked() {
  SaveProvince(_scorchedLevelSlider, static_cast<int>(Province::Scorched_Lands));
}
void UIConsoleGeneral::OnuzirSave_Clicked() { SaveProvince(_uzirLevelSlider, static_cast<int>(Province::Uzir)); }

void UIConsoleGeneral::OnResetHeroCollection_Clicked() {
  HeroCollection::Instance().ClearCollection();
  // The rows read their levels when they were loaded, so they are rebuilt to show the collection
  // after clearing.
  RefreshHeroes_Clicked();
}

void UIConsoleGeneral::OnAP_Clicked() {
  if (!BattleContext::Exists()) return;
  for (HeroVisual* hero : BattleContext::LocalHeroes())
    if (hero) hero->SetHeroAP(hero->MaxHeroAP);
  if (Player* side = BattleContext::LocalSide()) side->SetAPLeft(1000);
}

void UIConsoleGeneral::OnMaxFury_Clicked() {
  if (!BattleContext::Exists()) return;
  for (HeroVisual* hero : BattleContext::LocalHeroes())
    if (hero) hero->SetHeroFury(hero->MaxFury);
}

// Without a run that has team effects it returns before the toast, so the toast appears only once
// the blessing has been handed to Add.
void UIConsoleGeneral::AddBlessing(BlessingID id) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run || !run->TeamEffects) return;
  run->TeamEffects->Add(id, EFFECT_COUNT);
  Toast("Added " + NameOf(id));
}

void UIConsoleGeneral::AddCurse(CurseID id) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run || !run->TeamEffects) return;
  run->TeamEffects->Add(id, EFFECT_COUNT);
  Toast("Added " + NameOf(id));
}

void UIConsoleGeneral::OnAddPotionClicked() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run || !_potionDropdown) return;
  const int index = _potionDropdown->value();
  // This also covers an empty dropdown, for which no index is in range.
  if (index < 0 || index >= static_cast<int>(_potionDropdown->options.size())) return;
  const auto it = _potionsDict.find(_potionDropdown->options[static_cast<size_t>(index)].text);
  UIGauntletInventory* inventory = UIGauntletInventory::Of(run);
  if (it == _potionsDict.end() || !it->second || !inventory) return;
  // A clone goes into the inventory, so the item in _potionsDict stays there for the next click.
  inventory->Add(it->second->Clone(), false);
  Toast("Added " + it->second->name + " to backpack", 1);
}

// The numbers go to AddStones as amounts to add, not as new totals, and the fields keep their
// text, so a second click adds the same amounts again.
void UIConsoleGeneral::OnStonesApply_Clicked() {
  Profile* profile = ProfilesManager::CurrentProfile();
  if (!profile) return;
  for (const StoneRow& s : kStones) {
    InputField* input = this->*s.input;
    // A field that holds no whole number adds nothing.
    int amount = 0;
    if (input) {
      const std::string& text = input->text();
      // The whole text has to be one number that fits an int: "12" gives 12 and "-5" gives -5,
      // while an empty field, "12a" and "99999999999" all end as 0. Comparing end with the end of
      // the text is what rejects "12a", since from_chars stops at the letter without an error.
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
      if (error != std::errc() || end != text.data() + text.size()) amount = 0;
    }
    profile->AddStones(s.school, amount);
  }
}
