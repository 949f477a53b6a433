#include "ui/tutorial/tutorial_screens.h"

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "ui/shell/settings_screen.h"
#include "ui/shell/ui_controller.h"
#include "ui/tutorial/tutorial_codex.h"

using namespace engine;

namespace {

const Color PANEL_COLOR(0.07f, 0.08f, 0.11f, 0.97f);

template <class C>
Button* Bound(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text, C* owner,
              void (C::*member)(), float fontSize = 22) {
  Button* b = screen::TextButton(parent, name, {0.5f, 0.5f}, at, size, text, fontSize);
  Ref<C> self = owner;
  b->onClick.AddListener([self, member] {
    if (self) (self.get()->*member)();
  });
  return b;
}

void Click() { Audio::PlayOneShot(UIController::CLICK_SOUND); }

}  // namespace

// ---------------------------------------------------------------- UITutorials

GameObject* UITutorials::Build(Transform* parent) {
  GameObject* go = GameObject::Create("Tutorials", parent);
  go->SetActive(false);
  RectTransform* rt = RectTransform::Of(go);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  go->AddComponent<Image>()->SetColor(Color(0.04f, 0.045f, 0.07f, 1));
  UITutorials* picker = go->AddComponent<UITutorials>();
  Ref<UITutorials> self = picker;
  Text* title = screen::Label(go->transform(), "Title", 40, {0, 220}, {800, 60});
  title->SetFont(text::kSerifFont);
  title->SetText(Localizer::Get("Tutorials_Title"));
  screen::Label(go->transform(), "Hint", 22, {0, 160}, {900, 40})->SetText(Localizer::Get("Tutorials_Hint"));
  float x = -440;
  for (const char* letter : LETTERS) {
    const std::string l = letter;
    Button* b = screen::TextButton(go->transform(), std::string("Scenario") + letter + "Button", {0.5f, 0.5f}, {x, 40},
                                   {200, 110}, Localizer::Get(std::string("Tutorials_Scenario_") + letter), 22);
    b->onClick.AddListener([self, l] {
      if (self) self->OnBtn_Clicked(l);
    });
    x += 220;
  }
  Bound(go->transform(), "CodexButton", {0, -120}, {360, 70}, Localizer::Get("Tutorials_Codex"), picker,
        &UITutorials::OnCodex_Clicked, 24);
  // The panel shown while a lesson loads: the load replaces the scene, so it is
  // never hidden.
  Image* loading =
      screen::Box(go->transform(), "LoadingPanel", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.9f));
  screen::Label(loading->transform(), "Caption", 28, {0, 0}, {600, 60})->SetText(Localizer::Get("Shell_Loading"));
  loading->gameObject()->SetActive(false);
  picker->_loadingPanel = loading->gameObject();
  return go;
}

void UITutorials::OnBtn_Clicked(const std::string& letter) {
  auto it = _scenes.find(letter);
  if (it == _scenes.end()) {
    if (UIController* shell = UIController::Instance()) shell->MessageBox(NOT_READY, MessageBoxBtns::Close, nullptr);
    else GameLog::Error("Tutorials: no screen stack to say that scenario \"" + letter + "\" is not ready");
    return;
  }
  if (_loadingPanel) {
    _loadingPanel->SetActive(true);
    _loadingPanel->transform()->SetAsLastSibling();
  }
  SceneManager::LoadScene(it->second);
}

void UITutorials::OnCodex_Clicked() {
  Click();
  if (UIController* shell = UIController::Instance()) shell->Load(Tutorial_Controller::SCENE);
  else GameLog::Error("Tutorials: no screen stack to load the tutorial codex from");
}

// ---------------------------------------------------------------- UIScenario

UIScenario* UIScenario::Build(Transform* parent) {
  GameObject* root = GameObject::Create("ScenarioMenu", parent);
  screen::MakeScreenCanvas(root, 260, false);
  UIScenario* menu = root->AddComponent<UIScenario>();
  Button* open = screen::TextButton(root->transform(), "MenuButton", {1, 1}, {-90, -40}, {150, 52},
                                    Localizer::Get("Scenario_Menu"), 22);
  Ref<UIScenario> self = menu;
  open->onClick.AddListener([self] {
    if (self) self->OnMenu_Clicked();
  });

  GameObject* window = GameObject::Create("MenuWindow", root->transform());
  screen::Place(window, {0.5f, 0.5f}, {0, 0}, {4000, 4000});
  window->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.6f));
  Image* panel = screen::Box(window->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {420, 380}, PANEL_COLOR);
  Transform* p = panel->transform();
  Text* title = screen::Label(p, "Title", 30, {0, 145}, {380, 50});
  title->SetFont(text::kSerifFont);
  title->SetText(Localizer::Get("Scenario_Menu"));
  Bound(p, "ResumeButton", {0, 70}, {320, 54}, Localizer::Get("Scenario_Resume"), menu, &UIScenario::OnClose_Clicked);
  Bound(p, "SettingsButton", {0, 8}, {320, 54}, Localizer::Get("Scenario_Settings"), menu,
        &UIScenario::OnSettings_Clicked);
  Bound(p, "QuitScenarioButton", {0, -54}, {320, 54}, Localizer::Get("Scenario_QuitScenario"), menu,
        &UIScenario::OnQuitScenario_Clicked);
  Bound(p, "QuitGameButton", {0, -116}, {320, 54}, Localizer::Get("Shell_Quit"), menu, &UIScenario::OnQuitGame_Clicked);
  window->SetActive(false);
  menu->_menu = window;

  GameObject* settings = UISettings::Build(root->transform(), true);
  settings->SetActive(false);
  menu->_settings = settings;
  return menu;
}

void UIScenario::OnMenu_Clicked() {
  if (!_menu) return;
  _menu->SetActive(true);
  _menu->transform()->SetAsLastSibling();
}

void UIScenario::OnClose_Clicked() {
  if (_menu) _menu->SetActive(false);
}

void UIScenario::OnSettings_Clicked() {
  if (!_settings) return;
  _settings->SetActive(true);
  _settings->transform()->SetAsLastSibling();
}

void UIScenario::OnQuitScenario_Clicked() { SceneManager::LoadScene(Settings::Scenes::MATCH_ENDED_SCENE); }

void UIScenario::OnQuitGame_Clicked() { Application::Quit(); }

// ---------------------------------------------------------------- UITutorialEnd

UITutorialEnd* UITutorialEnd::Build(Transform* parent) {
  GameObject* root = GameObject::Create("TutorialEnd", parent);
  screen::MakeScreenCanvas(root, 270, false);
  screen::Box(root->transform(), "Shade", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.7f));
  Image* panel = screen::Box(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {560, 300}, PANEL_COLOR);
  UITutorialEnd* end = root->AddComponent<UITutorialEnd>();
  end->_titleLbl = screen::Label(panel->transform(), "Title", 30, {0, 40}, {520, 150});
  end->_titleLbl->SetFont(text::kSerifFont);
  Bound(panel->transform(), "ContinueButton", {0, -95}, {240, 60}, Localizer::Get("Tutorial_Continue"), end,
        &UITutorialEnd::OnContinue_Clicked, 24);
  root->SetActive(false);
  return end;
}

void UITutorialEnd::ShowReward(int coins) {
  gameObject()->SetActive(true);
  if (_titleLbl) _titleLbl->SetText(Format("Scenario Cleared!\nYou got {0} coins.", coins));
}

void UITutorialEnd::ShowAlreadyCompleted() {
  gameObject()->SetActive(true);
  if (_titleLbl) _titleLbl->SetText("Scenario Cleared!\nYou already got the reward.");
}

void UITutorialEnd::OnContinue_Clicked() { SceneManager::LoadScene(Settings::Scenes::MATCH_ENDED_SCENE); }
