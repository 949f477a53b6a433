/*
 * Lets a tester pick a hero of the running battle and change it: health, agility, status effects,
 * combos, card selection, or the whole hero swapped for another asset. Refresh collects the IDs of
 * both sides' heroes, a portrait click passes one of them to LoadHero, and that stores the picked
 * ID which the other operations resolve again through CurrentHero. Refresh therefore has to run
 * before the portraits respond, and an operation with no resolvable hero does nothing. The swap
 * dialog keeps its own hero ID and reports back through a callback that refreshes the portraits.
 * Dropdown positions select entries in parallel lists, so the order of those lists matters.
 */
#include "devtools/testing/console_heroes.h"

#include <iomanip>
#include <sstream>

#include "battle/battle_context.h"
#include "battle/hand.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/burn_commands.h"
#include "commands/hot_command.h"
#include "commands/shield_command.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "commands/wound_command.h"
#include "effects/resources/chi.h"
#include "effects/resources/overload_effects.h"
#include "effects/statuses/devotion_corrupted.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/leech_effects.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "effects/statuses/spirit_faith.h"
#include "engine/core/strings.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"
#include "persistence/squad.h"
#include "ui/battle/deck_manipulator.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"
#include "ui/shell/message_box.h"
#include "ui/shell/shell_widgets.h"

using namespace engine;

namespace {

const Color PANEL_COLOR{0.07f, 0.08f, 0.11f, 1};
const Color BOX_COLOR{0.2f, 0.22f, 0.28f, 1};
// Also positions the list: Build centres it at x = 420 / 2 + 20 = 230, half its width plus a
// margin of 20.
constexpr Vector2 DIALOG_LIST{420, 520};
// Height of one stat row. The stats holder is sized from it and LoadHero gives it to each row as
// preferred height, so both follow a change here.
constexpr float STAT_H = 28;

// Connects a button to a member function. The listener holds a Ref instead of a raw pointer and
// does nothing once that yields null, so a button may outlive its owner. The extra arguments are
// copied when binding, which is why a loop can pass its counter: each button keeps the value of
// its own pass.
template <class C, class... Params, class... Args>
void Bind(Button* button, C* owner, void (C::*member)(Params...), Args... args) {
  Ref<C> self = owner;
  button->onClick.AddListener([self, member, args...] {
    if (C* c = self.get()) (c->*member)(args...);
  });
}

// A dropdown's list hangs below it, a row per option: each is placed so its whole list fits
// above the screen's lower edge.
Dropdown* MakeDropdown(Transform* parent, const std::string& name, Vector2 at, Vector2 size, float itemHeight = 30) {
  Image* box = screen::Box(parent, name, {0.5f, 0.5f}, at, size, BOX_COLOR);
  Dropdown* d = box->gameObject()->AddComponent<Dropdown>();
  d->captionText = screen::Label(box->transform(), "Caption", 16, {0, 0}, {size.x - 10, size.y - 4});
  d->itemHeight = itemHeight;
  // Rows lower than 30 take the smaller font: the status effects at 20 and the combos at 24 get
  // 15, the deck lists with the default 30 get 16.
  d->itemFontSize = itemHeight >= 30 ? 16 : 15;
  return d;
}

// AddOptions is given strings, while the tables hold literals; the iterator pair converts each one
// in order, so positions are kept.
std::vector<std::string> Names(const std::vector<const char*>& names) { return {names.begin(), names.end()}; }

// The card selection screen's choices, in the order of their enumerations.
const std::vector<const char*> kDeckCards{
    "Hand", "Draw", "Discard", "WholeDeck", "First3_Draw", "Hand_ArrowCards", "First2_Draw"};
// The selected position is cast straight to UIDeckManipulator::Location. Inserting or moving a
// name here without the same change in the enumeration makes the dropdown choose a different
// location than it shows.
const std::vector<const char*> kDeckLocations{
    "TopOfDrawPile", "BottomOfDrawPile", "RandomDrawPile", "DiscardPile", "ToHand", "Expend", "None"};
// Positions become UIDeckManipulator::Effect values in the same way, so the names must keep the
// enumeration's order.
const std::vector<const char*> kDeckEffects{"Single_RemoveSelected",
                                            "x3",
                                            "Multi_DiscardSelectedAndRedraw",
                                            "Single_x2CopySelected",
                                            "x3_DiscardAbove2AP",
                                            "Single_DiscardRest",
                                            "Single_x2CopySelected_0AP",
                                            "Single_x1CopySelected_1APLess",
                                            "Single",
                                            "Single_RemoveFromDiscardPile",
                                            "SingleRequired"};

// Gives null both for an ID that finds nothing and for a character that is not a HeroVisual, such
// as a battle-wide one, because the dynamic_cast fails. Callers check this one result instead of
// two cases.
HeroVisual* HeroWithID(int id) { return dynamic_cast<HeroVisual*>(IDHolder::FindICharacter(id)); }

// The battle-wide character, the caster of the panel's status effects.
ICharacter* BattleCharacter() {
  // ID 0 belongs to the battle-wide character. This is also why the panel can use 0 as "no hero
  // picked". When it is absent the warning is logged and null is returned, and the effect is still
  // queued with a null caster.
  ICharacter* c = IDHolder::FindICharacter(0);
  if (!c) GameLog::Warning("Testing panel: the battle has no battle-wide character; the effect has no caster");
  return c;
}

// Builds a command and hands it to the queue. The shared pointer made here ends with the
// statement, so from then on the command lives only through what AddToQueue keeps.
template <class T, class... Args>
void Queue(Args&&... args) {
  std::make_shared<T>(std::forward<Args>(args)...)->AddToQueue();
}

// Each queues one command on the hero: amount 1, duration 1, no card, no
// intellect bonus.
std::vector<std::pair<std::string, std::function<void(HeroVisual*)>>> StatusEffectActions() {
  using H = HeroVisual*;
  // The order of the entries is the order of the dropdown's options, and the selected position
  // indexes this list. A new effect needs only a line here; Start derives the option names from
  // it.
  return {
      {"Backlash", [](H h) { Queue<ApplyThornsCommand>(h->ID(), 0, 1, 1, nullptr, false); }},
      {"Bleed", [](H h) { Queue<ApplyBleedCommand>(h->ID(), 0, 1, 1, nullptr, false); }},
      {"Blind", [](H h) { Queue<ApplyBlindCommand>(h->ID(), 0, 1, 1, 1, nullptr); }},
      {"Burn", [](H h) { Queue<ApplyBurnCommand>(h->ID(), 0, 1, 1, nullptr, false); }},
      {"Chi", [](H h) { Queue<ChiCommand>(h, BattleCharacter(), 1, nullptr); }},
      {"Devotion", [](H h) { Queue<ApplyDevotionCommannd>(h, BattleCharacter(), 1, 1, nullptr); }},
      {"Immune", [](H h) { Queue<ApplyImmuneCommand>(h->ID(), 0, 1, 1, 1, nullptr); }},
      {"Immobilize", [](H h) { Queue<ApplyImmobilizeCommand>(h->ID(), 0, 1, 1, nullptr); }},
      {"Haste", [](H h) { Queue<ApplyHasteCommand>(h->ID(), 0, 1, 1, nullptr); }},
      {"Hemorrhage", [](H h) { Queue<ApplyHemorrhageCommand>(h, BattleCharacter(), 1, 1, nullptr); }},
      {"Hex", [](H h) { Queue<ApplyHexCommand>(h->ID(), 0, 1, 1, nullptr, false); }},
      {"HOT", [](H h) { Queue<ApplyHOTCommand>(h->ID(), 0, 1, 1, nullptr, false); }},
      {"Leech", [](H h) { Queue<ApplyLeechCommand>(h->ID(), 0, 1, 1, nullptr, false); }},
      {"Might", [](H h) { Queue<ApplyMightCommand>(h, BattleCharacter(), 1, 1, nullptr); }},
      {"Poison", [](H h) { Queue<ApplyPoisonCommand>(h->ID(), 0, 1, 1, nullptr, false); }},
      {"Power", [](H h) { Queue<ApplyPowerCommand>(h->ID(), 0, 1, 1, nullptr, false); }},
      {"Overload", [](H h) { Queue<OverloadCommand>(h, BattleCharacter(), 1, 1, nullptr); }},
      {"Resilience", [](H h) { Queue<ApplyResilienceCommannd>(h, BattleCharacter(), 1, 1, nullptr); }},
      {"Toughness", [](H h) { Queue<ApplyToughnessCommand>(h, BattleCharacter(), 1, 1, nullptr); }},
      {"Shield", [](H h) { Queue<ApplyShieldCommand>(ComboType::None, h, BattleCharacter(), 1, nullptr, false); }},
      {"Shock", [](H h) { Queue<ApplyShockCommand>(h->ID(), 0, 1, 1, nullptr, false); }},
      {"Silence", [](H h) { Queue<ApplySilenceCommand>(h->ID(), 0, 1, 1, nullptr); }},
      {"Slow", [](H h) { Queue<ApplySlowedCommand>(h->ID(), 0, 1, 1, false, nullptr); }},
      {"Spirit", [](H h) { Queue<ApplySpiritCommand>(h, BattleCharacter(), 1, 1, nullptr); }},
      {"Stealth", [](H h) { Queue<ApplyStealthCommand>(h->ID(), 0, 1, 1, 1, nullptr); }},
      {"Stun", [](H h) { Queue<ApplyStunCommand>(h->ID(), 0, 1, 1, nullptr); }},
      {"Sunder", [](H h) { Queue<SunderCommand>(BattleCharacter(), h, 1, nullptr); }},
      {"Ward", [](H h) { Queue<ApplyWardCommand>(h, BattleCharacter(), 1, 1, nullptr); }},
      {"Weak", [](H h) { Queue<ApplyWeakCommand>(h->ID(), 0, 1, 1, nullptr, false); }},
      {"Wound", [](H h) { Queue<ApplyWoundCommand>(h->ID(), 0, 1, 1, nullptr, false); }},
      {"Vulnerable", [](H h) { Queue<ApplyVulnerableCommand>(h->ID(), 0, 1, 1, nullptr, false); }},
  };
}

// A share as a player reads it: at most four decimals, no trailing zeros.
std::string Share(float value) {
  // Without std::fixed the precision counts significant digits, not decimals, and trailing zeros
  // are dropped: 1.0 gives "1", 0.5 gives "0.5" and 1.25 gives "1.25".
  std::ostringstream out;
  out << std::setprecision(4) << value;
  return out.str();
}

// The text of the selected option, or an empty string when there is no dropdown or its value lies
// outside the options, as with an empty list.
std::string SelectedOption(const Dropdown* d) {
  if (!d || d->value() < 0 || d->value() >= static_cast<int>(d->options.size())) return "";
  return d->options[static_cast<size_t>(d->value())].text;
}

}  // namespace

// ----------------------------------------------------------------
// UIConsoleChangeHero

UIConsoleChangeHero* UIConsoleChangeHero::Build(Transform* parent) {
  // Assembles the dialog while it is hidden: the root is deactivated before the component is
  // added, and Show activates it later. It has the size of the heroes tab, 1090 by 680, and so
  // covers it while open.
  Image* bg = screen::Box(parent, "ChangeHero", {0.5f, 0.5f}, {0, 0}, {1090, 680}, PANEL_COLOR);
  GameObject* root = bg->gameObject();
  root->SetActive(false);
  UIConsoleChangeHero* d = root->AddComponent<UIConsoleChangeHero>();
  Transform* t = root->transform();
  GameObject* content = screen::ScrollView(t, "List", {0, 0.5f}, {DIALOG_LIST.x / 2 + 20, -20}, DIALOG_LIST,
                                           Color(0.11f, 0.12f, 0.15f, 1))
                            ->content->gameObject();
  // The rows are stacked from the top with a gap of 2, and the same content object becomes
  // _listRoot, the parent for the list's buttons.
  screen::StackFromTop(content, 2);
  d->_listRoot = content->transform();
  d->_titleLbl = screen::Label(t, "Title", 24, {0, 300}, {1000, 40});
  // The portrait and the buttons stand left of the toasts in the panel's lower
  // right corner.
  d->_img = screen::Box(t, "Portrait", {0.5f, 0.5f}, {40, 90}, {200, 200}, Color(1, 1, 1, 1));
  Bind(screen::TextButton(t, "OKButton", {0.5f, 0.5f}, {40, -110}, {200, 50}, "OK", 20), d,
       &UIConsoleChangeHero::OnOK_Clicked);
  Bind(screen::TextButton(t, "CancelButton", {0.5f, 0.5f}, {40, -175}, {200, 50}, "Cancel", 20), d,
       &UIConsoleChangeHero::OnCancel_Clicked);
  return d;
}

// Supplies the list's rows: the collection's heroes first, then the monsters, with null assets
// dropped. The rows are made from _entries in order, so row n stands for _entries[n], which Select
// relies on.
std::vector<UIConsoleListTab::ListEntry> UIConsoleChangeHero::Gather() {
  std::vector<std::shared_ptr<HeroAsset>> found = HeroCollection::Instance().All(HeroCollection::Source::All);
  for (auto& monster : HeroCollection::Instance().All(HeroCollection::Source::Monsters)) found.push_back(monster);
  std::erase(found, nullptr);
  // The kept entries are replaced only when the number of assets differs or there are no buttons
  // yet. Otherwise the earlier vector stays, and with it the positions that existing buttons refer
  // to. The comparison comes after the null assets are erased, since _entries never holds any.
  if (found.size() != _entries.size() || _buttonList.empty()) _entries = std::move(found);
  std::vector<ListEntry> out;
  for (const auto& h : _entries) out.push_back({h->name, h->name});
  return out;
}

// The index is a position in _entries as Gather left it; one past the end is ignored.
void UIConsoleChangeHero::Select(size_t index) {
  if (index < _entries.size()) OnHeroBtn_Clicked(_entries[index]);
}

void UIConsoleChangeHero::Enabled() {
  if (_img) _img->SetSprite("");
}

// Opens the dialog for one battle hero. A hero without an asset is refused, since the title needs
// its name. Only the ID is stored, so a hero that disappears while the dialog is open resolves to
// null later instead of leaving a dangling pointer.
void UIConsoleChangeHero::Show(HeroVisual* hero, std::function<void()> okCallback) {
  if (!hero || !hero->heroAsset) return;
  _hero = hero->ID();
  _okCallback = std::move(okCallback);
  if (_titleLbl) _titleLbl->SetText(Format("Change {0}?", hero->heroAsset->name));
  gameObject()->SetActive(true);
}

// Only records the choice and previews it in the title and portrait; the battle hero is untouched
// until OK. If that hero no longer resolves or has no asset, its name in the title becomes "?".
void UIConsoleChangeHero::OnHeroBtn_Clicked(const std::shared_ptr<HeroAsset>& hero) {
  if (!hero) return;
  _changeHero = hero;
  HeroVisual* battleHero = HeroWithID(_hero);
  if (_titleLbl)
    _titleLbl->SetText(Format("Change {0} to {1}?",
                              battleHero && battleHero->heroAsset ? battleHero->heroAsset->name : std::string("?"),
                              hero->name));
  if (_img) _img->SetSprite(Art::PortraitOf(*hero));
}

// Applies the swap to the existing HeroVisual instead of creating a new one: the squad record
// first, then the old cards removed, the new asset loaded, the deck rebuilt and the displays
// updated. Without a choice or a living reference to the hero it only closes the dialog.
void UIConsoleChangeHero::OnOK_Clicked() {
  HeroVisual* hero = HeroWithID(_hero);
  if (_changeHero && hero) {
    // The squad's own record of the hero follows, so the run keeps the new hero
    // after the battle.
    if (std::shared_ptr<Squad> squad = Settings::CurrentTeam())
      if (Squad::Hero* member = hero->heroAsset ? squad->GetHero(hero->heroAsset.get()) : nullptr) {
        // The squad member is found by the hero's old asset, so this has to come before
        // hero->heroAsset is replaced below; afterwards the lookup would search for the new asset.
        // AssignCards follows the new Asset for the same reason of order.
        member->Asset = _changeHero;
        member->AssignCards();
      }
    // The old hero's cards are held in several places: the card objects of the visual hand, the
    // hero's own heroCards, the side's HeroHand and the deck. Each is emptied, or cards of the old
    // hero would remain beside the new one's.
    if (hero->handVis) {
      for (GameObject* card : hero->handVis->CardsInHand)
        if (card) Destroy(card);
      // The list holds raw pointers to the objects just destroyed, so it is emptied before
      // RemoveAllCards or anything else can walk it.
      hero->handVis->CardsInHand.clear();
    }
    // A cast in progress belongs to the old hero's cards, so it is interrupted before the card
    // lists and the asset change.
    hero->InterruptCast();
    hero->heroCards.clear();
    if (hero->handVis) hero->handVis->RemoveAllCards();
    // The side's hand is separate from the visual one and is looked up per hero, so only this
    // hero's cards go and its allies keep theirs.
    if (Player* side = hero->Owner(); side && side->hand)
      if (HeroHand* hand = side->hand->Get(hero)) hand->Cards().clear();
    if (hero->heroDeck) hero->heroDeck->Clear();

    // LoadHeroInfoFromAsset is not given an asset, so the new one must already be in place when it
    // is called.
    hero->heroAsset = _changeHero;
    hero->LoadHeroInfoFromAsset(true, true);
    if (hero->heroDeck) {
      // Ultimate cards and null entries are left out of the deck. Build comes after the loop so
      // that it works on the complete set of cards.
      for (const std::shared_ptr<CardAsset>& card : _changeHero->AllCards())
        if (card && !card->Ultimate()) hero->heroDeck->AddCard(card);
      hero->heroDeck->Build();
    }
    // The menu bar and the backpack show the run's heroes, so they are updated only during a run,
    // and each only if it exists.
    if (GameManager_Gauntlet::Instance) {
      if (UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance()) bar->UpdateHeroMiniPortraits(false);
      if (UIGauntletBackpack* backpack = UIGauntletBackpack::Instance()) backpack->SetHeroPortraits();
    }
    // Called after the hero carries its new asset: the tab's callback runs Refresh, which reads
    // the portraits from heroAsset.
    if (_okCallback) _okCallback();
  }
  gameObject()->SetActive(false);
}

void UIConsoleChangeHero::OnCancel_Clicked() { gameObject()->SetActive(false); }

// ----------------------------------------------------------------
// UIConsoleHeroes

UIConsoleHeroes* UIConsoleHeroes::Build(Transform* panel) {
  // Creates the tab hidden, like the dialog, and wires its controls. The dropdowns are still empty
  // here; Start fills them.
  GameObject* body = GameObject::Create("Heroes", panel);
  screen::Place(body, {0.5f, 0.5f}, {85, 0}, {1090, 680});
  body->SetActive(false);
  UIConsoleHeroes* h = body->AddComponent<UIConsoleHeroes>();
  Transform* b = body->transform();

  // The portraits: the local side's three, a gap, the enemy's three.
  screen::Label(b, "LocalTitle", 18, {-390, 325}, {300, 24})->SetText("Your heroes");
  screen::Label(b, "EnemyTitle", 18, {-20, 325}, {300, 24})->SetText("Enemies");
  for (int i = 0; i < HERO_BUTTONS; ++i) {
    // The first three centres are at x = -490, -390 and -290; from index 3 on, 70 is added, which
    // gives -120, -20 and 80 and leaves the gap between the sides.
    const Vector2 at{-490 + i * 100.0f + (i >= 3 ? 70.0f : 0.0f), 265};
    Button* button = screen::TextButton(b, "Hero" + std::to_string(i + 1), {0.5f, 0.5f}, at, {90, 90}, "", 16);
    // The button passes its own position, which OnHero_Clicked uses as an index into _heroes. The
    // portraits are pushed in the same order, so picture k and button k show and load the same
    // hero.
    Bind(button, h, &UIConsoleHeroes::OnHero_Clicked, i);
    Image* img = screen::Box(button->transform(), "Portrait", {0.5f, 0.5f}, {0, 0}, {84, 84}, Color(1, 1, 1, 1));
    // The portrait covers 84 of the button's 90 units each way. As a raycast target it would catch
    // the pointer in front of the button.
    img->raycastTarget = false;
    h->_heroesImgs.push_back(img);
  }

  GameObject* details = GameObject::Create("Details", b);
  screen::Place(details, {0.5f, 0.5f}, {0, -55}, {1090, 540});
  h->_heroDetailsGO = details;
  Transform* d = details->transform();

  // Left: the hero and its stat sheet.
  h->_heroImg = screen::Box(d, "Portrait", {0.5f, 0.5f}, {-480, 195}, {110, 110}, Color(1, 1, 1, 1));
  h->_nameLbl = screen::Label(d, "HeroName", 22, {-270, 195}, {290, 40}, TextAnchor::MiddleLeft);
  {
    GameObject* stats = GameObject::Create("Stats", d);
    // The holder is 8 * (28 + 2) = 240 high. The seven lines of StatLines take 7 * 28 plus six
    // gaps of 2, 208 in all, so they fit with room for one more.
    screen::Place(stats, {0.5f, 0.5f}, {-380, -50}, {320, 8 * (STAT_H + 2)});
    screen::StackFromTop(stats, 2);
    h->_statsRoot = stats->transform();
  }

  // Middle: the agility and might fields.
  struct Field {
    const char* label;
    // A pointer to member lets the loop below store each built control in its own field of the
    // tab, so a further number field is one more row in the table.
    UINumericUpDown* UIConsoleHeroes::*field;
    UINumericUpDown::TypeID type;
    void (UIConsoleHeroes::*changed)();
  };
  const Field fields[] = {
      {"Agility flat", &UIConsoleHeroes::_agiFlat, UINumericUpDown::TypeID::Int, &UIConsoleHeroes::OnAgiFlat_Changed},
      {"Agility percent", &UIConsoleHeroes::_agiPercent, UINumericUpDown::TypeID::Float,
       &UIConsoleHeroes::OnAgiPercent_Changed},
      {"Might flat", &UIConsoleHeroes::_mightFlat, UINumericUpDown::TypeID::Int, &UIConsoleHeroes::OnMighFlat_Changed},
      {"Might percent", &UIConsoleHeroes::_mightPercent, UINumericUpDown::TypeID::Float,
       &UIConsoleHeroes::OnMightPercent_Changed},
  };
  // The controls sit at y = 75, -5, -85 and -165, each with its label 30 above.
  float y = 75;
  for (const Field& f : fields) {
    screen::Label(d, std::string(f.label) + "Label", 16, {-20, y + 30}, {230, 22})->SetText(f.label);
    UINumericUpDown* n = UINumericUpDown::Build(d, {-20, y}, f.type);
    h->*f.field = n;
    Ref<UIConsoleHeroes> self = h;
    auto changed = f.changed;
    // The callback passes no value; the handler reads it from the control. The control has to be
    // stored in its field first, or the handler would find null and return.
    n->OnValueChanged = [self, changed] {
      if (self) (self.get()->*changed)();
    };
    y -= 80;
  }

  // Right: the hero's operations, the status effects and combos, the deck.
  struct Action {
    const char* label;
    void (UIConsoleHeroes::*click)();
  };
  const Action actions[] = {{"Heal", &UIConsoleHeroes::OnHeal_Clicked},
                            {"Revive", &UIConsoleHeroes::OnRevive_Clicked},
                            {"Kill", &UIConsoleHeroes::OnKill_Clicked},
                            {"1 HP", &UIConsoleHeroes::On1HP_Clicked},
                            {"Change hero", &UIConsoleHeroes::OnChange_Clicked},
                            {"Look at cards", &UIConsoleHeroes::OnDeckManipulator_Clicked}};
  for (size_t i = 0; i < std::size(actions); ++i) {
    // Two columns filled row by row: the remainder picks x = 250 or 440, the integer quotient the
    // row, 52 apart. "1 HP" at i = 3 lands at (440, 158) and "Look at cards" at i = 5 at (440,
    // 106).
    const Vector2 at{250 + static_cast<float>(i % 2) * 190, 210 - static_cast<float>(i / 2) * 52};
    Bind(screen::TextButton(d, actions[i].label, {0.5f, 0.5f}, at, {176, 42}, actions[i].label, 17), h,
         actions[i].click);
  }
  // The 31 status effects beside the enemies' portraits, where their list has the screen's height.
  h->_statusEffectsDropdown = MakeDropdown(d, "StatusEffects", {250, 365}, {176, 40}, 20);
  Bind(screen::TextButton(d, "AddStatusEffect", {0.5f, 0.5f}, {440, 365}, {176, 40}, "Add effect", 17), h,
       &UIConsoleHeroes::OnAddStatusEffect_Clicked);
  h->_comboDropdown = MakeDropdown(d, "Combos", {250, 40}, {176, 40}, 24);
  Bind(screen::TextButton(d, "AddCombo", {0.5f, 0.5f}, {440, 40}, {176, 40}, "Add combo", 17), h,
       &UIConsoleHeroes::OnAddCombo_Clicked);
  // Middle, above the fields.
  screen::Label(d, "DeckTitle", 16, {-20, 235}, {380, 22})->SetText("Look at cards: source, destination, effect");
  h->_deckCards = MakeDropdown(d, "DeckCards", {-115, 195}, {176, 40});
  h->_deckLocation = MakeDropdown(d, "DeckLocation", {75, 195}, {176, 40});
  h->_deckEffect = MakeDropdown(d, "DeckEffect", {-20, 145}, {366, 40});

  h->_changeHero = UIConsoleChangeHero::Build(b);
  return h;
}

// Finds the toaster from the tab's place in the hierarchy. If none is found, Toast drops its
// messages and the operations still work.
void UIConsoleHeroes::Awake() { _notify = FindPanelToaster(transform()); }

// Fills the dropdowns whose positions the click handlers later turn into enumeration values or
// list indices.
void UIConsoleHeroes::Start() {
  if (_deckCards) _deckCards->AddOptions(Names(kDeckCards));
  if (_deckLocation) _deckLocation->AddOptions(Names(kDeckLocations));
  if (_deckEffect) _deckEffect->AddOptions(Names(kDeckEffects));
  // Stored before the names are read from it, and used again by OnAddStatusEffect_Clicked, so
  // names and actions come from one list and cannot drift apart.
  _statusEffectList = StatusEffectActions();
  if (_statusEffectsDropdown) {
    std::vector<std::string> names;
    for (const auto& entry : _statusEffectList) names.push_back(entry.first);
    _statusEffectsDropdown->ClearOptions();
    _statusEffectsDropdown->AddOptions(names);
  }
  if (_comboDropdown) {
    std::vector<std::string> names;
    for (std::string_view name : ComboTypeInfo().names) names.emplace_back(name);
    _comboDropdown->ClearOptions();
    _comboDropdown->AddOptions(names);
  }
}

void UIConsoleHeroes::Toast(const std::string& text, float fadeTime) {
  if (_notify) _notify->Add(text, 1, fadeTime, TipType::None);
}

// Resolves the picked hero anew on each call; 0 means none is picked. Callers must test for null,
// since a stored ID may no longer find a hero.
HeroVisual* UIConsoleHeroes::CurrentHero() const { return _currentHero ? HeroWithID(_currentHero) : nullptr; }

// Rebuilds the list of hero IDs, the local side first, then the remote one. Null heroes are
// skipped, so the list has no holes: with three local heroes, the first enemy has index 3. Without
// a battle nothing changes. The details are hidden when the picked hero can no longer be found.
void UIConsoleHeroes::Refresh() {
  if (!BattleContext::Exists()) return;
  if (_heroDetailsGO && !CurrentHero()) _heroDetailsGO->SetActive(false);
  _heroes.clear();
  for (Player* side : {BattleContext::LocalSide(), BattleContext::RemoteSide()})
    for (HeroVisual* hero : BattleContext::HeroesOf(side))
      if (hero) _heroes.push_back(hero->ID());
  // Stops at the shorter of the two lists, so more heroes than portraits, or fewer, never index
  // past an end.
  for (size_t k = 0; k < _heroes.size() && k < _heroesImgs.size(); ++k)
    if (HeroVisual* hero = HeroWithID(_heroes[k]); hero && hero->heroAsset && _heroesImgs[k])
      _heroesImgs[k]->SetSprite(Art::PortraitOf(*hero->heroAsset));
}

// A button with no hero behind it, for example the sixth in a battle of five, does nothing.
void UIConsoleHeroes::OnHero_Clicked(int index) {
  if (index < 0 || index >= static_cast<int>(_heroes.size())) return;
  if (HeroVisual* hero = HeroWithID(_heroes[static_cast<size_t>(index)])) LoadHero(hero);
}

// One line per stat, with F marking the flat part and P the percentage part. It reads CurrentHero,
// so the hero must be picked first; without one, or without its status object, the list is empty.
std::vector<std::string> UIConsoleHeroes::StatLines() const {
  HeroVisual* hero = CurrentHero();
  HeroStatus* s = hero ? hero->Effects() : nullptr;
  if (!s) return {};
  return {Format("AGI {0}F {1}P", s->AgilityFlat(), Share(s->AgilityPercent())),
          Format("HP {0}F {1}P", s->HealthFlat, Share(s->HealthPercent())),
          Format("INT {0}F {1}P", s->IntelligenceFlat(), Share(s->IntelligencePercent())),
          Format("Base Armor {0}", s->BaseArmor),
          Format("ARM {0}F {1}P", s->ArmorFlat(), Share(s->ArmorPercent)),
          Format("Power {0}F {1}P", s->PowerFlat(), Share(s->PowerPercent())),
          Format("Ward {0}F ", s->WardFlat())};
}

// Makes a hero the picked one and shows its portrait, name, stat lines and agility values. The ID
// is stored first because StatLines takes its hero from it.
void UIConsoleHeroes::LoadHero(HeroVisual* hero) {
  if (!BattleContext::Exists() || !hero) return;
  _currentHero = hero->ID();
  if (_heroDetailsGO) _heroDetailsGO->SetActive(true);
  if (hero->heroAsset) {
    if (_heroImg) _heroImg->SetSprite(Art::PortraitOf(*hero->heroAsset));
    if (_nameLbl) _nameLbl->SetText(hero->heroAsset->name);
  }
  if (_statsRoot) {
    for (int i = 0; i < _statsRoot->childCount(); ++i) Destroy(_statsRoot->GetChild(i)->gameObject());
    for (const std::string& line : StatLines()) {
      Text* row = screen::Label(_statsRoot, "Stat", 18, {0, 0}, {320, STAT_H}, TextAnchor::MiddleLeft);
      row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(STAT_H);
      row->SetText(line);
    }
  }
  if (HeroStatus* s = hero->Effects()) {
    // Written before the fields listen to the hero again: loading a hero does
    // not write its own values back.
    const int picked = _currentHero;
    // With 0 here CurrentHero returns null, so the change handlers that SetValue may trigger
    // return at once. Without this, showing a hero could write the flat agility back through its
    // int conversion. The ID must be restored afterwards, or no later operation would find the
    // hero.
    _currentHero = 0;
    if (_agiFlat) _agiFlat->SetValue(static_cast<float>(s->AgilityFlat()));
    if (_agiPercent) _agiPercent->SetValue(s->AgilityPercent());
    _currentHero = picked;
  }
}

// Writes the control's value to the picked hero's status. The control delivers a float, and the
// cast cuts off any fraction toward zero: 2.9 becomes 2.
void UIConsoleHeroes::OnAgiFlat_Changed() {
  HeroVisual* hero = CurrentHero();
  if (!hero || !hero->Effects() || !_agiFlat) return;
  hero->Effects()->SetAgilityFlat(static_cast<int>(_agiFlat->Value()));
}

void UIConsoleHeroes::OnAgiPercent_Changed() {
  HeroVisual* hero = CurrentHero();
  if (!hero || !hero->Effects() || !_agiPercent) return;
  hero->Effects()->SetAgilityPercent(_agiPercent->Value());
}

// Opens the card selection screen for the picked hero with the three chosen options. In a run the
// run's own screen is preferred; outside one, or if that is missing, any such screen in the scene
// is used, and with none a warning is logged.
void UIConsoleHeroes::OnDeckManipulator_Clicked() {
  HeroVisual* hero = CurrentHero();
  if (!hero) return;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIDeckManipulator* deck = run ? UIDeckManipulator::Instance() : nullptr;
  if (!deck) deck = GameObject::FindObjectOfType<UIDeckManipulator>();
  if (!deck) {
    GameLog::Warning("Testing panel: this battle has no card selection screen to show " + hero->Name() + "'s cards");
    return;
  }
  // Falls back to the first choice when the dropdown is missing or its value is out of range, so
  // the casts below receive only positions that have a name in the table.
  auto pick = [](const Dropdown* d, size_t count) {
    const int v = d ? d->value() : 0;
    return v >= 0 && static_cast<size_t>(v) < count ? v : 0;
  };
  deck->Show(hero, static_cast<UIDeckManipulator::Cards>(pick(_deckCards, kDeckCards.size())),
             static_cast<UIDeckManipulator::Location>(pick(_deckLocation, kDeckLocations.size())),
             static_cast<UIDeckManipulator::Effect>(pick(_deckEffect, kDeckEffects.size())));
}

void UIConsoleHeroes::OnHeal_Clicked() {
  if (HeroVisual* hero = CurrentHero()) hero->Heal(HealType::Refresh, 10000, 0, false);
}

void UIConsoleHeroes::OnRevive_Clicked() {
  if (HeroVisual* hero = CurrentHero()) hero->Revive(1.0f, 0, true, false, 0, true);
}

void UIConsoleHeroes::OnKill_Clicked() {
  if (HeroVisual* hero = CurrentHero()) hero->Die(0);
}

void UIConsoleHeroes::On1HP_Clicked() {
  if (HeroVisual* hero = CurrentHero()) HeroVisual::Testing_SetHealth(hero, 1);
}

void UIConsoleHeroes::OnChange_Clicked() {
  HeroVisual* hero = CurrentHero();
  if (!hero || !_changeHero) return;
  // The dialog keeps the callback after this method returns, so it captures a Ref and skips the
  // refresh if the tab is gone by then.
  Ref<UIConsoleHeroes> self = this;
  _changeHero->Show(hero, [self] {
    if (self) self->Refresh();
  });
}

// The dropdown's position selects the action, which queues its command. The toast therefore tells
// that the effect was queued, not that it has already taken hold.
void UIConsoleHeroes::OnAddStatusEffect_Clicked() {
  HeroVisual* hero = CurrentHero();
  if (!hero || !_statusEffectsDropdown) return;
  const int index = _statusEffectsDropdown->value();
  if (index < 0 || index >= static_cast<int>(_statusEffectList.size())) return;
  const auto& [name, action] = _statusEffectList[static_cast<size_t>(index)];
  action(hero);
  Toast("Added " + name, 1);
}

void UIConsoleHeroes::OnAddCombo_Clicked() {
  HeroVisual* hero = CurrentHero();
  if (!hero || !hero->Combo() || !_comboDropdown) return;
  const int index = _comboDropdown->value();
  const EnumInfo& info = ComboTypeInfo();
  if (index < 0 || index >= static_cast<int>(info.names.size())) return;
  // The dropdown gives a position among the names, which need not equal the enumeration's value.
  // If a values table exists it translates the position: with values {0, 5, 9}, position 1 means
  // 5. Without a table the position is the value.
  const int value = info.values.empty() ? index : info.values[static_cast<size_t>(index)];
  std::vector<HeroVisual*> side = BattleContext::HeroesOf(hero->Owner());
  // The caster is the first hero of the target's own side, which may be the target itself, or null
  // when that side has no heroes.
  HeroVisual* caster = side.empty() ? nullptr : side.front();
  hero->Combo()->Add(static_cast<ComboType>(value), caster, nullptr, 1, ComboDuration::Normal, false);
  Toast("Added Combo " + SelectedOption(_comboDropdown), 1);
}
