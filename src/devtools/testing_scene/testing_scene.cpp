/*
 * Builds the testing scene in code and starts its test run. Registering the scene stores a
 * builder, which lays out a canvas with the hero settings panel, the menu and three picking
 * screens, and wakes the controller last. The controller hands its choices over through the global
 * settings and then loads the run scene additively, so both scenes stand side by side. From then
 * on a per-frame check on the canvas root links battle heroes to the settings panel: a click on a
 * hero stores it as the panel's selection, and the panel's buttons act on that selection until it
 * is cleared.
 */
#include "devtools/testing_scene/testing_scene.h"

#include "battle/battle_context.h"
#include "board/hero_visual.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "persistence/squad.h"
#include "ui/collection/hero_display.h"

using namespace engine;

// ----------------------------------------------------------------
// TestingController

void TestingController::Awake() {
  // LoadScene below receives only a scene name and a load mode, so the test run is handed over
  // through global state: profile, mode, difficulty and team must all be written before that call.
  ProfilesManager::LoadProfile(ProfileSlotID::One);
  Settings::GameMode = GameModeID::Gauntlet;
  Settings::LoadSavedGame = false;
  Settings::Difficulty = Difficulty;
  if (_bane) _bane->CurrentRank(_bane->MaxRanks());

  std::shared_ptr<Squad> squad = Squad::CreateEmpty(SQUAD_NAME);
  Settings::SetCurrentTeam(squad);
  const std::vector<std::shared_ptr<HeroAsset>> all = HeroCollection::Instance().All(HeroCollection::Source::All);
  // The drawn heroes differ from each other (one may repeat a hero set for another slot).
  std::unique_ptr<RandomNoRepeat> draw;
  // One drawer serves all the slots, which is what keeps the drawn heroes different; a new one per
  // slot would forget earlier draws. Its numbers index the roster, so with 12 heroes they run from
  // 0 to 11. An empty roster makes no drawer, and the loop then logs each slot it can't fill.
  if (!all.empty()) draw = std::make_unique<RandomNoRepeat>(0, static_cast<int>(all.size()));
  std::vector<Squad::Hero*> slots = squad->Heroes();
  for (size_t i = 0; i < slots.size() && i < _startingHeroes.size(); ++i) {
    if (!slots[i]) continue;
    if (_startingHeroes[i]) slots[i]->Asset = _startingHeroes[i];
    else if (draw) slots[i]->Asset = all[static_cast<size_t>(draw->Next())];
    else
      GameLog::Error("Testing scene: the hero collection is empty; squad slot " + std::to_string(i + 1) +
                     " stays empty");
  }
  // Cards are assigned in a second pass, once the loop above has settled the hero assets.
  for (Squad::Hero* hero : slots)
    if (hero) hero->AssignCards();

  // The additive mode keeps this scene's canvas and controller alive beside the run scene.
  SceneManager::LoadScene(
      Difficulty == GameDifficulty::Tutorial ? Settings::Scenes::TUTORIAL_SCENE : Settings::Scenes::MATCH_READY_SCENE,
      LoadSceneMode::Additive);
  Audio::GetBus("bus:/").SetVolume(Settings::Audio::MasterVolume());
  Audio::GetBus("bus:/SFX").SetVolume(Settings::Audio::FXVolume());
  Audio::GetBus("bus:/Music").SetVolume(Settings::Audio::MusicVolume());
}

// ----------------------------------------------------------------
// UITesting_Hero and UITesting_HeroBtn

void UITesting_Hero::Show(HeroVisual* hero) {
  gameObject()->SetActive(true);
  _selectedHero = hero;
  // The field is filled once, on opening; it doesn't follow later changes of the hero's health. A
  // null hero leaves the old text in place.
  if (_healthInput && hero) _healthInput->SetText(std::to_string(hero->Health()));
}

void UITesting_Hero::Hide() {
  // With the selection cleared, the heal and set handlers find no hero and do nothing until the
  // next Show.
  _selectedHero = nullptr;
  gameObject()->SetActive(false);
}

void UITesting_Hero::OnHealBtn_Clicked() {
  if (HeroVisual* hero = _selectedHero.get()) hero->Heal(HealType::Direct, hero->MaxHealth(), 0, true);
}

void UITesting_Hero::SetHealth(InputField* input) {
  HeroVisual* hero = _selectedHero.get();
  int health = 0;
  // All the checks come before the change, so a missing hero, a missing input or text that doesn't
  // parse leaves the health as it was. The parsed number is passed on as typed, with no range test
  // here.
  if (!hero || !input || !TryParseInt(input->text(), health)) return;
  HeroVisual::Testing_SetHealth(hero, health);
}

void UITesting_HeroBtn::OnPointerClick(PointerEventData& eventData) {
  // The first touch or the right mouse button.
  if (eventData.pointerId != 0 && eventData.pointerId != -2) return;
  // The code that adds this component sets only HeroSettings, so the hero is looked up on the
  // first accepted click and kept for later ones.
  if (!_hero) _hero = GetComponent<HeroVisual>();
  if (_hero && HeroSettings) HeroSettings->Show(_hero.get());
}

// ----------------------------------------------------------------
// UITesting_Menu, CoroutineGO

void UITesting_Menu::Open(GameObject* screen) {
  // The menu component sits on the parent of the menu box and the screens, so hiding the box
  // doesn't switch off the component itself.
  if (MenuGO) MenuGO->SetActive(false);
  if (screen) screen->SetActive(true);
}

Ref<CoroutineGO> CoroutineGO::_instance;

CoroutineGO* CoroutineGO::Instance() {
  // The reference is tested on each call, so a host is made on first use and again after the
  // previous one was destroyed.
  if (!_instance) _instance = GameObject::Create("CoroutineGO")->AddComponent<CoroutineGO>();
  return _instance.get();
}

void CoroutineGO::OnDestroy() {
  // Only the registered host clears the reference; destroying another CoroutineGO leaves the
  // shared one in place.
  if (_instance.get() == this) _instance = nullptr;
}

// ----------------------------------------------------------------
// The scene

namespace {

const Color PANEL_COLOR{0.07f, 0.08f, 0.11f, 0.95f};
const Color FIELD_COLOR{0.93f, 0.93f, 0.95f, 1};

// The member's parameter types and the bound arguments are deduced as separate packs, so an
// argument only has to convert to its parameter: a size_t can be bound to a handler that takes an
// int. The arguments are copied into the listener.
template <class C, class... Params, class... Args>
void Bind(Button* button, C* owner, void (C::*member)(Params...), Args... args) {
  // The listener holds a reference and not a raw pointer, because the button may still be clicked
  // after the owner is gone; the click is then ignored.
  Ref<C> self = owner;
  button->onClick.AddListener([self, member, args...] {
    if (C* c = self.get()) (c->*member)(args...);
  });
}

// Puts a hero button on each battle hero that has none, once the battle stands: the scene's
// own heroes come from the run scene it loads.
class UITesting_HeroButtons : public Component {
 public:
  Ref<UITesting_Hero> _settings;

 protected:
  // Runs every frame because the battle appears at a time this scene doesn't control. The
  // component test gives a hero one button however often the loop passes, and heroes that join
  // later are picked up too.
  void Update() override {
    if (!BattleContext::Exists()) return;
    for (Player* side : {BattleContext::LocalSide(), BattleContext::RemoteSide()})
      for (HeroVisual* hero : BattleContext::HeroesOf(side))
        if (hero && !hero->GetComponent<UITesting_HeroBtn>())
          hero->gameObject()->AddComponent<UITesting_HeroBtn>()->HeroSettings = _settings;
  }
};

// The screen is returned already hidden, and its caller adds components and content while it is
// inactive. The title is 40 high and centred at 240, so it covers 220 to 260, inside the box's
// upper edge at 280.
GameObject* PickingScreen(Transform* parent, const std::string& name, const std::string& title) {
  Image* box = screen::Box(parent, name, {0.5f, 0.5f}, {0, 0}, {900, 560}, PANEL_COLOR);
  screen::Label(box->transform(), "Title", 26, {0, 240}, {860, 40})->SetText(title);
  box->gameObject()->SetActive(false);
  return box->gameObject();
}

// The hero picks: one hero card for each hero of the roster, at its own size (its texts stay
// readable), four to a row, in a scrolled list under the screen's title.
void HeroPicks(UITesting_HeroPicking& picking) {
  // The list is centred at -30 and 470 high, so it ends at 205, below the title's lower edge at
  // 220. Four steps of 215 fill the 860 width exactly.
  constexpr float LIST_W = 860, LIST_H = 470, STEP = 215, ROW_H = 300;
  Transform* t = picking.transform();
  ScrollRect* list = screen::ScrollView(t, "HeroList", {0.5f, 0.5f}, {0, -30}, {LIST_W, LIST_H}, Color(1, 1, 1, 0.01f));
  picking._listRoot = list->content->transform();
  DB_HeroVisual* pickTemplate = DB_HeroVisual::Build(t, {0, 0});
  pickTemplate->gameObject()->name = "PickTemplate";
  pickTemplate->gameObject()->SetActive(false);
  picking._pickTemplate = pickTemplate->gameObject();
  const std::vector<std::shared_ptr<HeroAsset>> heroes = HeroCollection::Instance().All(HeroCollection::Source::All);
  GameObject* row = nullptr;
  for (size_t i = 0; i < heroes.size(); ++i) {
    const int column = static_cast<int>(i % UITesting_HeroPicking::PICKS_PER_ROW);
    // A new row starts at every fourth hero: index 5 gives row 1, column 1. Column 0 always comes
    // first, so the row pointer is set before a card is built under it.
    if (column == 0) {
      row = GameObject::Create("Row" + std::to_string(i / UITesting_HeroPicking::PICKS_PER_ROW), picking._listRoot);
      const float top = static_cast<float>(i / UITesting_HeroPicking::PICKS_PER_ROW) * ROW_H;
      // Rows hang from the top edge of the content and are placed by their centre: row 1 has its
      // top at 300 and its centre at -450.
      screen::Place(row, {0.5f, 1}, {0, -top - ROW_H / 2}, {LIST_W, ROW_H});
    }
    // Centres the four columns around 0: -322.5, -107.5, 107.5 and 322.5.
    const float x = (static_cast<float>(column) - (UITesting_HeroPicking::PICKS_PER_ROW - 1) / 2.0f) * STEP;
    DB_HeroVisual* pick = DB_HeroVisual::Build(row->transform(), {x, 0});
    pick->gameObject()->name = heroes[i]->name;
    pick->heroAsset = heroes[i];
    picking._heroPicks.emplace_back(pick);
  }
  // The list as tall as its rows, to scroll through them.
  const size_t rows = (heroes.size() + UITesting_HeroPicking::PICKS_PER_ROW - 1) / UITesting_HeroPicking::PICKS_PER_ROW;
  // The row count is rounded up: 9 heroes give (9 + 3) / 4 = 3 rows and a height of 900, while an
  // empty roster gives height 0.
  list->content->SetSizeDelta({0, static_cast<float>(rows) * ROW_H});
}

void Build() {
  GameObject* root = GameObject::Create("TestingCanvas");
  // Over the run scene's screens.
  screen::MakeScreenCanvas(root, 500);
  Transform* t = root->transform();

  // The hero settings panel.
  Image* heroPanel = screen::Box(t, "HeroSettings", {1, 0.5f}, {-170, 0}, {320, 260}, PANEL_COLOR);
  UITesting_Hero* settings = heroPanel->gameObject()->AddComponent<UITesting_Hero>();
  {
    Transform* p = heroPanel->transform();
    screen::Label(p, "Title", 22, {0, 100}, {300, 32})->SetText("Hero");
    Image* box = screen::Box(p, "Health", {0.5f, 0.5f}, {-55, 45}, {170, 40}, FIELD_COLOR);
    settings->_healthInput = box->gameObject()->AddComponent<InputField>();
    settings->_healthInput->contentType = InputField::ContentType::IntegerNumber;
    settings->_healthInput->textComponent = screen::Label(box->transform(), "Text", 18, {0, 0}, {160, 36});
    settings->_healthInput->textComponent->SetColor(Color(0, 0, 0, 1));
    // The input is passed along at click time through this reference, so the click is harmless
    // once the panel is gone.
    Ref<UITesting_Hero> self = settings;
    screen::TextButton(p, "SetHealth", {0.5f, 0.5f}, {95, 45}, {110, 40}, "Set", 18)->onClick.AddListener([self] {
      if (self) self->SetHealth(self->_healthInput);
    });
    Bind(screen::TextButton(p, "Heal", {0.5f, 0.5f}, {0, -15}, {280, 42}, "Heal to full", 18), settings,
         &UITesting_Hero::OnHealBtn_Clicked);
    Bind(screen::TextButton(p, "Close", {0.5f, 0.5f}, {0, -75}, {280, 42}, "Close", 18), settings,
         &UITesting_Hero::Hide);
  }
  heroPanel->gameObject()->SetActive(false);
  // The check sits on the canvas root, which stays active, and not on the settings panel, which
  // starts hidden.
  root->AddComponent<UITesting_HeroButtons>()->_settings = settings;

  // The menu and its three picking screens.
  GameObject* menuRoot = GameObject::Create("Menu", t);
  screen::Place(menuRoot, {0.5f, 0.5f}, {0, 0}, screen::REFERENCE);
  UITesting_Menu* menu = menuRoot->AddComponent<UITesting_Menu>();
  // In the lower left corner, clear of the run's menu bar and hero panels.
  Image* menuBox = screen::Box(menuRoot->transform(), "MenuGO", {0, 0}, {130, 150}, {240, 280}, PANEL_COLOR);
  menu->MenuGO = menuBox->gameObject();
  struct Entry {
    const char* label;
    void (UITesting_Menu::*click)();
  };
  const Entry entries[] = {{"Pick cards", &UITesting_Menu::OnPickCardsBtn_Clicked},
                           {"Pick heroes", &UITesting_Menu::OnPickHerosBtn_Clicked},
                           {"Pick equipment", &UITesting_Menu::OnPickEquipBtn_Clicked},
                           {"Play", &UITesting_Menu::OnPlayBtn_Clicked}};
  // Four buttons at 90, 30, -30 and -90 are centred in the box; at 48 high and 60 apart they leave
  // gaps of 12.
  float y = 90;
  for (const Entry& e : entries) {
    Bind(screen::TextButton(menuBox->transform(), e.label, {0.5f, 0.5f}, {0, y}, {210, 48}, e.label, 18), menu,
         e.click);
    y -= 60;
  }
  {
    GameObject* cards = PickingScreen(menuRoot->transform(), "CardPicking", "Pick cards");
    UITesting_CardPicking* c = cards->AddComponent<UITesting_CardPicking>();
    c->_menu = menu->MenuGO;
    menu->CardPickingGO = cards;
    GameObject* equip = PickingScreen(menuRoot->transform(), "EquipPicking", "Pick equipment");
    equip->AddComponent<UITesting_ArtifactPicking>()->_menu = menu->MenuGO;
    menu->EquipPickingGO = equip;
    GameObject* heroes = PickingScreen(menuRoot->transform(), "HeroPicking", "Pick heroes");
    UITesting_HeroPicking* picking = heroes->AddComponent<UITesting_HeroPicking>();
    picking->_menu = menu->MenuGO;
    HeroPicks(*picking);
    menu->HeroPickingGO = heroes;
  }

  // The controller last: its set-up loads the run scene when it wakes.
  GameObject* controller = GameObject::Create("TestingController", t);
  // Adding the controller to an active object would wake it at once. Inactive, it waits until both
  // components are in place, and this is also the spot to set its fields. Left at their defaults,
  // they give Normal difficulty, no bane and drawn heroes.
  controller->SetActive(false);
  controller->AddComponent<TestingController>();
  controller->AddComponent<TurnMaker>();
  controller->SetActive(true);
}

}  // namespace

void TestingScene::Register() {
  SceneManager::Register(Settings::Scenes::TESTING_SCENE, [](Scene&) { Build(); });
}
