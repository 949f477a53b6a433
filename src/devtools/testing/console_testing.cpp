/*
 * Builds the testing panel in code and runs its tab switching and its ability, artifact and card
 * lists. The root holds a display, with the tabs hidden under it, and a separate button that
 * brings a hidden display back. Enabling a list tab gathers its entries, remakes the buttons if
 * their number changed, then applies the search text. A click passes an entry index to Select,
 * which stores the selected asset that the add, upgrade, pile and fill buttons work on. Battle
 * heroes are held as ids and looked up again at each click, and an action that lacks its run,
 * battle or selection returns without effect.
 */
#include "devtools/testing/console_testing.h"

#include <algorithm>
#include <cctype>

#include "battle/battle_context.h"
#include "battle/hero_deck.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "devtools/console/ui_console.h"
#include "devtools/testing/console_general.h"
#include "devtools/testing/console_heroes.h"
#include "engine/core/resources.h"
#include "engine/core/strings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/content/card_list.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/artifact_collection.h"
#include "ui/collection/artifact_entry.h"
#include "ui/shell/message_box.h"
#include "ui/widgets/ui_card.h"

using namespace engine;

namespace {

constexpr Vector2 PANEL_SIZE{1280, 720};
constexpr Vector2 LIST_SIZE{420, 580};
constexpr float BUTTON_H = 34;
const Color PANEL_COLOR{0.07f, 0.08f, 0.11f, 1};
const Color FIELD_COLOR{0.93f, 0.93f, 0.95f, 1};

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char can hold for bytes above 127.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Connects a click to a member function. The listener holds a Ref instead of a raw pointer, so a
// click that comes after the owner is gone finds null and does nothing. Extra arguments are copied
// when the button is wired: a row bound with 2 keeps passing 2, whatever the loop counter does
// later.
template <class C, class... Params, class... Args>
void Bind(Button* button, C* owner, void (C::*member)(Params...), Args... args) {
  Ref<C> self = owner;
  button->onClick.AddListener([self, member, args...] {
    if (C* c = self.get()) (c->*member)(args...);
  });
}

InputField* Field(Transform* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size) {
  Image* box = screen::Box(parent, name, anchor, at, size, FIELD_COLOR);
  InputField* field = box->gameObject()->AddComponent<InputField>();
  // The text is 16 units narrower and 4 lower than its box, so it keeps a margin inside the light
  // field; black keeps it readable there.
  field->textComponent =
      screen::Label(box->transform(), "Text", 18, {0, 0}, {size.x - 16, size.y - 4}, TextAnchor::MiddleLeft);
  field->textComponent->SetColor(Color(0, 0, 0, 1));
  return field;
}

// A clipped scroll view whose content lays its children out from the top.
Transform* ScrollList(Transform* parent, Vector2 at, Vector2 size) {
  GameObject* content =
      screen::ScrollView(parent, "List", {0, 0.5f}, at, size, Color(0.11f, 0.12f, 0.15f, 1))->content->gameObject();
  screen::StackFromTop(content, 2);
  return content->transform();
}

// A tab's body: the panel's area right of the tab buttons, hidden.
GameObject* TabBody(Transform* panel, const std::string& name) {
  GameObject* go = GameObject::Create(name, panel);
  // The body is 1090 x 680 and shifted right by 85, so it spans -460 to 630 from the panel's
  // centre. The tab buttons, centred at -560 and 140 wide, end at -490, which leaves a gap of 30.
  // Widening either one means changing both sums.
  screen::Place(go, {0.5f, 0.5f}, {85, 0}, {PANEL_SIZE.x - 190, PANEL_SIZE.y - 40});
  go->SetActive(false);
  return go;
}

// The search line, the list and the details area every list tab has.
void ListTabParts(UIConsoleListTab* tab, Transform* body) {
  // In a body 680 high the search box covers 290 to 330 above the centre and the list runs from
  // 260 down to -320, so they don't overlap. Both are 420 wide and start 10 from the left edge.
  tab->_search = Field(body, "Search", {0, 1}, {LIST_SIZE.x / 2 + 10, -30}, {LIST_SIZE.x, 40});
  tab->_listRoot = ScrollList(body, {LIST_SIZE.x / 2 + 10, -30}, LIST_SIZE);
  Ref<UIConsoleListTab> self = tab;
  tab->_search->onValueChanged.AddListener([self](const std::string& value) {
    if (self) self->OnSearch_Changed(value);
  });
  GameObject* details = GameObject::Create("Details", body);
  // Measured from the right edge, the details area covers 495 to 1085 of the body's 1090 units,
  // clear of the list, which ends at 430.
  screen::Place(details, {1, 0.5f}, {-300, 0}, {590, PANEL_SIZE.y - 40});
  tab->_detials = details;
}

}  // namespace

// ----------------------------------------------------------------
// UIConsoleTesting

UIConsoleTesting* UIConsoleTesting::Build(Transform* parent) {
  GameObject* root = GameObject::Create("Testing", parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, screen::REFERENCE);
  root->SetActive(false);
  UIConsoleTesting* t = root->AddComponent<UIConsoleTesting>();
  Image* display = screen::Box(root->transform(), "Display", {0.5f, 0.5f}, {0, 0}, PANEL_SIZE, PANEL_COLOR);
  t->_display = display->gameObject();
  Transform* p = display->transform();
  // The toaster the tabs find among their grandparent's children.
  t->_toaster = UIToaster::Create(p);
  // Its toasts stand over the panel, in its lower right corner, clear of the
  // tabs' controls.
  screen::Place(t->_toaster->_listRoot->gameObject(), {1, 0}, {-190, 325}, {360, 0});
  // The toaster's order is derived from the console's own, ten above it, so that toasts stay on
  // top if the console's order is changed.
  if (Canvas* canvas = t->_toaster->GetComponent<Canvas>()) {
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(UIConsole::SORTING_ORDER + 10);
  }

  struct TabButton {
    const char* label;
    void (UIConsoleTesting::*click)();
  };
  // Each label serves twice: as the visible text and, with "Tab" added, as the object's name, so
  // "Cards" makes "CardsTab".
  const TabButton buttons[] = {
      {"General", &UIConsoleTesting::OnGeneral_Clicked},     {"Abilities", &UIConsoleTesting::OnAbilities_Clicked},
      {"Artifacts", &UIConsoleTesting::OnArtifacts_Clicked}, {"Cards", &UIConsoleTesting::OnCards_Clicked},
      {"Heroes", &UIConsoleTesting::OnHeroes_Clicked},       {"Commands", &UIConsoleTesting::OnCommands_Clicked},
      {"Hide", &UIConsoleTesting::OnHide_Clicked},           {"Close", &UIConsoleTesting::OnClose}};
  // The first button sits at 310 and each next one 52 lower, so the eighth is at -54. With a
  // height of 42 that leaves 10 between neighbours.
  float y = PANEL_SIZE.y / 2 - 50;
  for (const TabButton& b : buttons) {
    Bind(screen::TextButton(p, std::string(b.label) + "Tab", {0.5f, 0.5f}, {-PANEL_SIZE.x / 2 + 80, y}, {140, 42},
                            b.label, 18),
         t, b.click);
    y -= 52;
  }
  // While the display is hidden this button brings it back.
  Bind(screen::TextButton(root->transform(), "ShowButton", {0, 0}, {80, 30}, {140, 40}, "Testing", 18), t,
       &UIConsoleTesting::OnShow_Clicked);

  t->_general = UIConsoleGeneral::Build(p)->gameObject();
  t->_heroes = UIConsoleHeroes::Build(p)->gameObject();

  // Abilities and Artifacts.
  for (bool abilities : {true, false}) {
    GameObject* body = TabBody(p, abilities ? "Abilities" : "Artifacts");
    UIConsoleArtifacts* tab = body->AddComponent<UIConsoleArtifacts>();
    // Must be set before the tab is first shown, because Gather reads it to choose between
    // abilities and artifacts.
    tab->_abilities = abilities;
    ListTabParts(tab, body->transform());
    Transform* d = tab->_detials->transform();
    tab->_card = UIArtifactEntry::Create(d);
    screen::Place(tab->_card->gameObject(), {0.5f, 1}, {0, -UIArtifactEntry::SIZE.y / 2 - 10}, UIArtifactEntry::SIZE);
    // The ability tab leaves both labels null; OnCard_Clicked returns before it reaches them in
    // that mode.
    if (!abilities) {
      tab->_detailsLbl = screen::Label(d, "DetailsLabel", 16, {0, 120}, {570, 50}, TextAnchor::UpperLeft);
      tab->_passiveLbl = screen::Label(d, "PassiveLabel", 16, {0, -60}, {570, 290}, TextAnchor::UpperLeft);
    }
    Bind(screen::TextButton(d, "AddButton", {0.5f, 0}, {0, 40}, {260, 48}, "Add to backpack", 20), tab,
         &UIConsoleArtifacts::OnAdd_Clicked);
    (abilities ? t->_abilities : t->_artifacts) = body;
  }

  // Cards.
  {
    GameObject* body = TabBody(p, "Cards");
    UIConsoleCards* tab = body->AddComponent<UIConsoleCards>();
    ListTabParts(tab, body->transform());
    Transform* d = tab->_detials->transform();
    tab->_card = UICard::Create(d);
    screen::Place(tab->_card->gameObject(), {0, 1}, {UICard::SIZE.x / 2 + 10, -UICard::SIZE.y / 2 - 10}, UICard::SIZE);
    Bind(screen::TextButton(d, "AddButton", {0, 1}, {100, -300}, {180, 44}, "Add to backpack", 18), tab,
         &UIConsoleCards::OnAdd_Clicked);
    Bind(screen::TextButton(d, "UpgradeButton", {0, 1}, {100, -352}, {180, 44}, "Upgrade", 18), tab,
         &UIConsoleCards::OnUpgrade_Clicked);
    Button* local = screen::TextButton(d, "LocalFillButton", {0, 1}, {100, -404}, {180, 44}, "Fill my board", 18);
    Bind(local, tab, &UIConsoleCards::OnLocalFillBoard_Clicked);
    Button* remote = screen::TextButton(d, "RemoteFillButton", {0, 1}, {100, -456}, {180, 44}, "Fill enemy board", 18);
    Bind(remote, tab, &UIConsoleCards::OnRemoteFillBoard_Clicked);
    // Kept so that OnCard_Clicked can show the two fill buttons for minion cards and hide them for
    // others.
    tab->_minionLocalBtn = local->gameObject();
    tab->_minionRemoteBtn = remote->gameObject();
    // One row per battle hero: its name, then its hand, draw pile and discard
    // pile.
    GameObject* holder = GameObject::Create("AddCards", d);
    screen::Place(holder, {1, 1}, {-190, -175}, {370, 330});
    tab->_addCardsHolder = holder;
    for (int i = 0; i < UIConsoleCards::HERO_BUTTONS; ++i) {
      // Rows step down by 54 from 140 to -130 for six heroes. The last row's buttons end at -158,
      // just inside the holder's lower edge at -165, so another row needs a taller holder. The row
      // number is also the index that the buttons pass to Hero.
      const float rowY = 140 - i * 54.0f;
      tab->_heroLbls.push_back(
          screen::Label(holder->transform(), "Hero" + std::to_string(i + 1), 16, {0, rowY + 14}, {360, 22}));
      Bind(screen::TextButton(holder->transform(), "Hand", {0.5f, 0.5f}, {-124, rowY - 12}, {116, 32}, "Hand", 16), tab,
           &UIConsoleCards::OnHeroHand_Clicked, i);
      Bind(screen::TextButton(holder->transform(), "Draw", {0.5f, 0.5f}, {0, rowY - 12}, {116, 32}, "Draw pile", 16),
           tab, &UIConsoleCards::OnHeroDraw_Clicked, i);
      Bind(screen::TextButton(holder->transform(), "Discard", {0.5f, 0.5f}, {124, rowY - 12}, {116, 32}, "Discard", 16),
           tab, &UIConsoleCards::OnHeroDiscard_Clicked, i);
    }
    t->_cards = body;
  }

  // Commands: each button sends its line to the console.
  {
    GameObject* body = TabBody(p, "Commands");
    UIConsoleCommands* commands = body->AddComponent<UIConsoleCommands>();
    commands->_testing = t;
    const char* lines[] = {"help",       "win",        "lose",          "flee",      "gold 1000",
                           "shards 100", "addxp 1000", "potion.random", "unlockAll", "unlockDifficulties",
                           "save"};
    int i = 0;
    // Reads i by reference, so each call gives the cell for the current count, four to a row. The
    // eleven lines take 0 to 10, and the turns button then gets 11: column 3, row 2, at x 905 and
    // y -160.
    auto at = [&i] { return Vector2{140 + (i % 4) * 255.0f, -40 - (i / 4) * 60.0f}; };
    for (const char* line : lines) {
      Button* b = screen::TextButton(body->transform(), "Command", {0, 1}, at(), {235, 46}, line, 18);
      Bind(b, commands, &UIConsoleCommands::CommandBtn_Clicked, std::string(line));
      ++i;
    }
    Bind(screen::TextButton(body->transform(), "TurnsButton", {0, 1}, at(), {235, 46}, "Turns +5", 18), commands,
         &UIConsoleCommands::TurnsBtn_Clicked);
    t->_commands = body;
  }
  return t;
}

// Opening the panel starts with no tab shown, whichever was open before.
void UIConsoleTesting::OnEnable() { HideAll(); }

void UIConsoleTesting::HideAll() {
  for (GameObject* go : {_general, _abilities, _artifacts, _cards, _heroes, _commands})
    if (go) go->SetActive(false);
}

void UIConsoleTesting::Show(GameObject* go) {
  // Hiding first keeps at most one tab open. It also turns the clicked tab off and on again if it
  // was already open, so its enable step runs anew and picks up changes in the battle or the
  // collection.
  HideAll();
  if (go) go->SetActive(true);
}

void UIConsoleTesting::OnClose() {
  HideAll();
  // Turns off the root, and with it the button that brings the display back; OnHide_Clicked leaves
  // the root on so that this button remains usable.
  gameObject()->SetActive(false);
}

void UIConsoleTesting::OnShow_Clicked() {
  if (_display) _display->SetActive(true);
}

void UIConsoleTesting::OnHide_Clicked() {
  // The open tab is not reset here, so it is still the chosen one when the display returns.
  if (_display) _display->SetActive(false);
}

// ----------------------------------------------------------------
// UIConsoleListTab

UIToaster* FindPanelToaster(Transform* tab) {
  // Looks among the grandparent's children first, then the parent's, and takes the first toaster
  // found. A tab placed directly under the display finds it in the second pass, among its own
  // siblings. A missing tab or parent is skipped and the result may be null.
  Transform* parent = tab ? tab->parent() : nullptr;
  Transform* grand = parent ? parent->parent() : nullptr;
  for (Transform* where : {grand, parent}) {
    if (!where) continue;
    for (int i = 0; i < where->childCount(); ++i)
      if (UIToaster* toaster = where->GetChild(i)->gameObject()->GetComponent<UIToaster>()) return toaster;
  }
  return nullptr;
}

void UIConsoleListTab::Awake() { _notify = FindPanelToaster(transform()); }

void UIConsoleListTab::Toast(const std::string& text, float fadeTime) {
  // Without a toaster the message is dropped, so callers need no check of their own.
  if (_notify) _notify->Add(text, 1, fadeTime, TipType::None);
}

// Objects marked for destruction can still be children of the list for a while. Counting them
// would make a list that was just cleared look full.
int UIConsoleListTab::ButtonCount() const {
  int n = 0;
  if (!_listRoot) return 0;
  for (int i = 0; i < _listRoot->childCount(); ++i)
    if (!_listRoot->GetChild(i)->gameObject()->destroying()) ++n;
  return n;
}

// The buttons are kept between openings, and the decision to remake them rests on the count alone.
// Each button remembers an index into what Gather returned, so an override must keep its stored
// entries in the same order for as long as the buttons are kept.
void UIConsoleListTab::OnEnable() {
  if (_detials) _detials->SetActive(false);
  std::vector<ListEntry> entries = Gather();
  if (_listRoot && static_cast<int>(entries.size()) != ButtonCount()) {
    for (int i = 0; i < _listRoot->childCount(); ++i) Destroy(_listRoot->GetChild(i)->gameObject());
    // Sorts indices and leaves the entries in place, because Select expects a position in Gather's
    // order. With entries "Bolt" and "axe" the order becomes {1, 0}: the first button reads "axe"
    // and calls Select(1).
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) order[i] = i;
    // Ignores case first, then compares the exact names so that "Axe" and "axe" have a fixed
    // order. Entries with identical names stay in Gather's order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      const std::string la = Lower(entries[a].name), lb = Lower(entries[b].name);
      return la != lb ? la < lb : entries[a].name < entries[b].name;
    });
    // The old pointers belong to buttons now being destroyed, so they go before new ones are
    // added.
    _buttonList.clear();
    Ref<UIConsoleListTab> self = this;
    for (size_t index : order) {
      const ListEntry& e = entries[index];
      // The object's name carries the search text while the label shows the plain name.
      // OnSearch_Changed filters on the object's name, so renaming these objects would break the
      // search.
      Button* b = screen::TextButton(_listRoot, e.search, {0.5f, 1}, {0, 0}, {LIST_SIZE.x - 12, BUTTON_H}, e.name, 16);
      b->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(BUTTON_H);
      b->onClick.AddListener([self, index] {
        if (self) self->Select(index);
      });
      b->gameObject()->SetActive(true);
      _buttonList.push_back(b);
    }
  }
  Enabled();
  // Runs last so that text left in the search box also filters buttons made a moment ago.
  OnSearch_Changed(_search ? _search->text() : "");
}

void UIConsoleListTab::OnSearch_Changed(const std::string& value) {
  // Both sides are lowered, so "FIRE" finds "Fire Bolt". An empty text shows the whole list again.
  const std::string needle = Lower(value);
  for (Button* b : _buttonList)
    if (b && !b->destroying())
      b->gameObject()->SetActive(needle.empty() || Lower(b->gameObject()->name).find(needle) != std::string::npos);
}

// ----------------------------------------------------------------
// UIConsoleArtifacts

std::vector<UIConsoleListTab::ListEntry> UIConsoleArtifacts::Gather() {
  // An asset counts as an ability when its ActiveCard is set and as an artifact otherwise, so the
  // two tabs split the collection with no overlap.
  const bool abilities = _abilities;
  std::vector<std::shared_ptr<ArtifactAsset>> found = ArtifactCollection::Instance().FindAll(
      [abilities](const ArtifactAsset& a) { return static_cast<bool>(a.ActiveCard) == abilities; },
      ArtifactCollection::Source::All);
  // Nulls must go before the sizes are compared, since _entries holds none and a leftover null
  // would count as a change.
  std::erase(found, nullptr);
  // A kept list keeps the entries its buttons were made for.
  if (found.size() != _entries.size() || _buttonList.empty()) _entries = std::move(found);
  std::vector<ListEntry> out;
  // Abilities and artifacts can also be found by words from their description, which is part of
  // the search text but not of the label.
  for (const auto& a : _entries) out.push_back({a->name, Format("{0} - {1}", a->name, a->GetDescription(true, true))});
  return out;
}

void UIConsoleArtifacts::Select(size_t index) {
  if (index < _entries.size()) OnCard_Clicked(_entries[index]);
}

void UIConsoleArtifacts::OnCard_Clicked(const std::shared_ptr<ArtifactAsset>& entry) {
  if (!entry) return;
  _selected = entry;
  // OnEnable hides the details area, so the first pick after opening has to show it.
  if (_detials) _detials->SetActive(true);
  if (_card) _card->Load(entry, true, nullptr, false);
  if (_abilities) return;
  if (_detailsLbl)
    _detailsLbl->SetText("ID: " + entry->ID + " - Rarity: " + EnumName(entry->Rarity, Artifact::RarityInfo()) +
                         " - Province: " + EnumName(entry->Province, ProvinceInfo()) +
                         " - Class: " + EnumName(entry->Class, HeroClassInfo()));
  if (_passiveLbl) {
    // Each bonus takes three lines, stat, boost type and value, followed by a blank line. With no
    // bonuses the text is empty, which also clears what the previous artifact left.
    std::string text;
    for (const ArtifactAsset::StatBonusEntry& bonus : entry->PassiveBonuses)
      text += EnumName(bonus.Stat, Artifact::StatInfo()) + "\n" + EnumName(bonus.Type, Artifact::BoostTypeInfo()) +
              "\n" + bonus.Value + "\n\n";
    _passiveLbl->SetText(text);
  }
}

void UIConsoleArtifacts::OnAdd_Clicked() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run || !_selected) return;
  run->AddArtifactToBackpack(ArtifactCollection::Instantiate(*_selected), false, Vector3{}, false);
  Toast("Added " + _selected->name);
}

// ----------------------------------------------------------------
// UIConsoleCards

std::vector<UIConsoleListTab::ListEntry> UIConsoleCards::Gather() {
  // A card whose asset did not load is left out of the list (the catalogue
  // logged why).
  std::vector<std::shared_ptr<CardAsset>> found = CardList::Instance().All();
  std::erase(found, nullptr);
  if (found.size() != _entries.size() || _buttonList.empty()) _entries = std::move(found);
  std::vector<ListEntry> out;
  for (const auto& c : _entries) out.push_back({c->name, c->name + " - " + c->Description});
  return out;
}

void UIConsoleCards::Select(size_t index) {
  if (index < _entries.size()) OnCard_Clicked(_entries[index]);
}

void UIConsoleCards::Enabled() {
  // Cleared before the battle check, so that outside a battle Hero finds no one and the row
  // buttons do nothing.
  _heroes.clear();
  if (!BattleContext::Exists()) {
    if (_addCardsHolder) _addCardsHolder->SetActive(false);
    return;
  }
  if (_addCardsHolder) _addCardsHolder->SetActive(true);
  for (Player* side : {BattleContext::LocalSide(), BattleContext::RemoteSide()})
    for (HeroVisual* hero : BattleContext::HeroesOf(side))
      if (hero) _heroes.push_back(hero->ID());
  // Row k belongs to _heroes[k], the local side first: with three heroes a side, row 3 is the
  // enemy's first. The loop stops at the shorter of the two lists, so a side with fewer or more
  // heroes can't run past either end.
  for (size_t k = 0; k < _heroLbls.size() && k < _heroes.size(); ++k)
    if (HeroVisual* hero = Hero(static_cast<int>(k)); hero && _heroLbls[k]) _heroLbls[k]->SetText(hero->Name());
}

// Resolves the id at the moment of use instead of keeping a pointer, since a hero can leave the
// battle while the tab is open. A row without a hero, an unknown id or an object that is no hero
// gives null, which the callers check.
HeroVisual* UIConsoleCards::Hero(int i) const {
  if (i < 0 || i >= static_cast<int>(_heroes.size())) return nullptr;
  GameObject* go = IDHolder::GetObjectWithID(_heroes[i]);
  return go ? go->GetComponent<HeroVisual>() : nullptr;
}

void UIConsoleCards::OnCard_Clicked(const std::shared_ptr<CardAsset>& card) {
  if (!card) return;
  _selected = card;
  if (_detials) _detials->SetActive(true);
  if (_card) _card->Load(card, _card->transform()->parent(), false);
  if (_minionLocalBtn) _minionLocalBtn->SetActive(card->IsMinion);
  if (_minionRemoteBtn) _minionRemoteBtn->SetActive(card->IsMinion);
}

void UIConsoleCards::OnAdd_Clicked() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run || !_selected) return;
  // Backpack items are artifacts, so a card needs one to carry it. This blank one is the template,
  // and without it the card is refused with a log line.
  auto empty = Resources::Load<ArtifactAsset>("EmptyArtifact");
  if (!empty) {
    GameLog::Error("Testing panel: the EmptyArtifact resource is missing; " + _selected->name +
                   " was not added to the backpack");
    return;
  }
  // Both the template and the card are cloned because the lines below change them; writing to the
  // loaded assets would alter them for their other users.
  std::shared_ptr<ArtifactAsset> item = empty->Clone();
  std::shared_ptr<CardAsset> card = _selected->Clone();
  // Cleared on the copy, as on the item below, so neither is tied to a hero class.
  card->heroClass = HeroClass::None;
  item->name = card->Localized_Name();
  item->ID = card->ID;
  item->ActiveCard.Set(card);
  auto skin = card->Skin();
  // A card without a skin leaves the item's skin id empty instead of reading through null.
  item->SkinID = skin ? skin->ID : "";
  item->Class = HeroClass::None;
  item->Rarity = card->EquipmentRarity;
  run->BackpackArtifacts.push_back(item);
  Toast("Added " + card->Localized_Name());
}

void UIConsoleCards::OnHeroHand_Clicked(int i) {
  HeroVisual* hero = Hero(i);
  if (!hero || !_selected || !hero->heroDeck) return;
  // The order matters: the card is first set as the deck's next draw, and the owner's draw then
  // brings it into the hand.
  hero->heroDeck->DrawNext(_selected);
  if (Player* side = hero->Owner()) side->DrawACard(hero, 0, false, nullptr, false);
  Toast(Format("Added {0} to {1}'s hand", _selected->name, hero->Name()));
}

void UIConsoleCards::OnHeroDraw_Clicked(int i) {
  HeroVisual* hero = Hero(i);
  if (!hero || !_selected || !hero->heroDeck) return;
  hero->heroDeck->DrawPile_Add(_selected);
  Toast(Format("Added {0} to {1}'s draw pile", _selected->name, hero->Name()));
}

void UIConsoleCards::OnHeroDiscard_Clicked(int i) {
  HeroVisual* hero = Hero(i);
  if (!hero || !_selected || !hero->heroDeck) return;
  hero->heroDeck->DiscardPile_Add(_selected, false);
  Toast(Format("Added {0} to {1}'s discard pile", _selected->name, hero->Name()));
}

void UIConsoleCards::OnUpgrade_Clicked() {
  if (!_selected) return;
  // Asked only of a card that names an upgrade: asking any other logs a missing
  // card.
  std::shared_ptr<CardAsset> upgrade = _selected->HasUpgrade() ? _selected->Upgrade() : nullptr;
  if (!upgrade) {
    Toast("No upgrade for " + _selected->name);
    return;
  }
  // The message comes before the switch because OnCard_Clicked replaces _selected, and the old
  // name would be lost. As the upgrade becomes the selection, repeated clicks walk up the chain
  // until a card has no further upgrade.
  Toast(_selected->name + " upgraded to " + upgrade->name);
  OnCard_Clicked(upgrade);
}

void UIConsoleCards::FillBoard(bool local) {
  // The fill buttons are hidden for other cards, but the minion check is repeated here along with
  // the one for a running battle.
  if (!_selected || !_selected->IsMinion || !BattleContext::Exists()) return;
  Player* side = local ? BattleContext::LocalSide() : BattleContext::RemoteSide();
  if (!side || !side->Board) return;
  std::vector<HeroVisual*> heroes = BattleContext::HeroesOf(side);
  std::vector<BoardSlot*> slots = side->Board->SummonPositions();
  // Slot k is paired with hero k, and slots beyond the last hero pass null. With five slots and
  // three heroes, slots 0 to 2 name a hero and slots 3 and 4 do not. Null slots are skipped
  // without shifting the pairing.
  for (size_t k = 0; k < slots.size(); ++k)
    if (slots[k]) side->PlayASummonFromWave(_selected->ID, slots[k]->ID, k < heroes.size() ? heroes[k] : nullptr);
}
