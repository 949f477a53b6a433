/*
 * Builds the squad list window with its entries and runs the list's reloads. Build puts the window
 * together while it is inactive and enables it last, so the first OnEnable finds its parts in
 * place and starts a reload. Confirming a delete and pressing OK in the new-squad dialog both end
 * in LoadTeams, whose routine shows the loading indicator, destroys the entries and hides the
 * indicator again. That indicator's active state is also the lock that keeps a second reload from
 * starting. The builder is parented outside the window when a shell exists, so OnDestroy has to
 * remove it.
 */
#include "ui/front/team_manager.h"

#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/squad.h"
#include "ui/front/team_builder_screen.h"
#include "ui/shell/ui_controller.h"

using namespace engine;

namespace {

const Color WINDOW_COLOR(0.06f, 0.065f, 0.09f, 1), ENTRY_COLOR(0.12f, 0.13f, 0.18f, 1),
    PANEL_COLOR(0.08f, 0.09f, 0.13f, 0.98f), FIELD_COLOR(0.2f, 0.22f, 0.28f, 1), ICON_COLOR(0.3f, 0.32f, 0.4f, 1),
    DANGER_COLOR(0.5f, 0.15f, 0.13f, 1);

// Without a shell instance the text is dropped, so callers need no check of their own.
void Message(const std::string& text) {
  if (UIController* shell = UIController::Instance()) shell->MessageBox(text, MessageBoxBtns::Close, nullptr);
}

// Turns a member function into a button listener. The lambda holds a Ref rather than a bare
// pointer and tests it on each call, so a click that arrives after the component has gone does
// nothing.
template <class T>
std::function<void()> On(Ref<T> self, void (T::*f)()) {
  return [self, f] {
    if (self) ((*self.get()).*f)();
  };
}

}  // namespace

// ---------------------------------------------------------------- entry

UITeamManagerEntry* UITeamManagerEntry::Create(Transform* parent) {
  Image* bg = screen::Box(parent, "UITeamManagerEntry", {0.5f, 0.5f}, {0, 0}, SIZE, ENTRY_COLOR);
  auto* e = bg->gameObject()->AddComponent<UITeamManagerEntry>();
  Ref<UITeamManagerEntry> self = e;
  Transform* t = bg->transform();
  bg->gameObject()->AddComponent<Button>()->onClick.AddListener(On(self, &UITeamManagerEntry::OnSelect_Clicked));
  e->_nameLbl = screen::Label(t, "Name", 24, {-330, 0}, {300, 40}, TextAnchor::MiddleLeft);
  for (int i = 0; i < 3; ++i) {
    // The three hero pictures stand 200 apart, at x = -60, 140 and 340.
    const float x = -60.0f + 200.0f * static_cast<float>(i);
    e->_heroImgs[static_cast<size_t>(i)] =
        screen::Box(t, "Hero" + std::to_string(i + 1), {0.5f, 0.5f}, {x, 12}, {80, 80}, ICON_COLOR);
    // The picture takes no raycasts, so the pointer reaches the entry's background, which carries
    // the select button.
    e->_heroImgs[static_cast<size_t>(i)]->raycastTarget = false;
    e->_heroLevelLbls[static_cast<size_t>(i)] =
        screen::Label(t, "Level" + std::to_string(i + 1), 16, {x - 56, 36}, {30, 24});
    for (int a = 0; a < ARTIFACT_COUNT; ++a) {
      // Artifacts lie in one flat run, ARTIFACT_COUNT per hero. For the second hero (i = 1) the
      // third artifact (a = 2) has index 1 * 3 + 2 = 5, is named "Artifact6" and stands at x = 140
      // - 26 + 52 = 166.
      Image* img = screen::Box(t, "Artifact" + std::to_string(i * ARTIFACT_COUNT + a + 1), {0.5f, 0.5f},
                               {x - 26 + 26.0f * static_cast<float>(a), -42}, {22, 22}, ICON_COLOR);
      img->raycastTarget = false;
      e->_artifactImgs[static_cast<size_t>(i * ARTIFACT_COUNT + a)] = img;
    }
  }
  Button* del =
      screen::TextButton(t, "DeleteButton", {0.5f, 0.5f}, {430, 0}, {110, 44}, Localizer::Get("SaveSelect_Delete"), 18);
  del->GetComponent<Image>()->SetColor(DANGER_COLOR);
  del->onClick.AddListener(On(self, &UITeamManagerEntry::OnDelete_Clicked));
  e->_deleteBtn = del->gameObject();
  // The confirmation stands over the entry.
  Image* confirm = screen::Box(t, "ConfirmDelete", {0.5f, 0.5f}, {0, 0}, SIZE, PANEL_COLOR);
  screen::Label(confirm->transform(), "Question", 22, {-160, 0}, {560, 40})
      ->SetText(Localizer::Get("TeamManager_DeleteQuestion"));
  screen::TextButton(confirm->transform(), "YesButton", {0.5f, 0.5f}, {250, 0}, {130, 44},
                     Localizer::Get("TeamManager_Yes"), 20)
      ->onClick.AddListener(On(self, &UITeamManagerEntry::OnDeleteYes_Clicked));
  screen::TextButton(confirm->transform(), "NoButton", {0.5f, 0.5f}, {400, 0}, {130, 44},
                     Localizer::Get("TeamManager_No"), 20)
      ->onClick.AddListener(On(self, &UITeamManagerEntry::OnDeleteNo_Clicked));
  e->_confirmDelete = confirm->gameObject();
  // Hidden until OnDelete_Clicked shows it. It has the entry's full SIZE, so it covers the whole
  // row.
  e->_confirmDelete->SetActive(false);
  return e;
}

// Fills the entry from a name alone: whatever squad it held is replaced by a new empty one. A
// starter squad gets no delete button.
void UITeamManagerEntry::Load(const std::string& name) {
  _squad = Squad::CreateEmpty(name);
  // OnDeleteYes_Clicked reads the name from the object, so the object has to be renamed together
  // with the label.
  gameObject()->name = name;
  _name = name;
  if (_nameLbl) _nameLbl->SetText(name);
  if (_deleteBtn) _deleteBtn->SetActive(!_squad->IsStarter);
}

// Selecting has no effect beyond the starter's warning; an entry that has not been loaded has no
// squad and stays silent.
void UITeamManagerEntry::OnSelect_Clicked() {
  if (_squad && _squad->IsStarter) Message(STARTER_WARNING);
}

void UITeamManagerEntry::OnDelete_Clicked() {
  if (_confirmDelete) _confirmDelete->SetActive(true);
}

// The confirmation is not hidden here, because the reload destroys this entry along with the
// others. An entry without a manager only shows the message.
void UITeamManagerEntry::OnDeleteYes_Clicked() {
  Message("Deleted " + gameObject()->name);
  if (UITeamManager* manager = TeamSelect.get()) manager->LoadTeams();
}

void UITeamManagerEntry::OnDeleteNo_Clicked() {
  if (_confirmDelete) _confirmDelete->SetActive(false);
}

// ---------------------------------------------------------------- manager

GameObject* UITeamManager::Build(Transform* parent) {
  Image* bg = screen::Box(parent, "TeamManager", {0.5f, 0.5f}, {0, 0}, {0, 0}, WINDOW_COLOR);
  RectTransform* rt = RectTransform::Of(bg->gameObject());
  // Anchors in opposite corners with a zero size delta stretch the window over its parent, which
  // is why the box above could be made with no size.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  GameObject* go = bg->gameObject();
  Transform* t = go->transform();
  // Enabled once its parts are in place: its first enabling reloads the list.
  go->SetActive(false);
  auto* m = go->AddComponent<UITeamManager>();
  Ref<UITeamManager> self = m;

  screen::TextButton(t, "NewTeamButton", {0.5f, 0.5f}, {-380, 230}, {220, 50}, Localizer::Get("TeamManager_NewTeam"),
                     22)
      ->onClick.AddListener(On(self, &UITeamManager::OnNewTeam_Clicked));
  screen::TextButton(t, "EditTeamButton", {0.5f, 0.5f}, {380, 230}, {260, 50}, Localizer::Get("TeamManager_EditTeam"),
                     22)
      ->onClick.AddListener(On(self, &UITeamManager::OnEditTeam_Clicked));
  GameObject* list = GameObject::Create("Teams", t);
  screen::Place(list, {0.5f, 0.5f}, {0, -40}, {1000, 460});
  m->_teamListRoot = list->transform();
  Text* loading = screen::Label(t, "Loading", 24, {0, -40}, {400, 40});
  loading->SetText(Localizer::Get("TeamManager_Loading"));
  m->_loading = loading->gameObject();
  // This must be off before the window is enabled: Reloading reads the indicator's active state,
  // so an indicator left on would make LoadTeams return at once and the first reload would not
  // run.
  m->_loading->SetActive(false);

  // The new-squad dialog.
  Image* dialog = screen::Box(t, "NewTeam", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.7f));
  Image* panel = screen::Box(dialog->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {560, 260}, PANEL_COLOR);
  Transform* p = panel->transform();
  screen::Label(p, "Title", 24, {0, 86}, {500, 36})->SetText(Localizer::Get("TeamManager_NewTeam"));
  Image* field = screen::Box(p, "NameInput", {0.5f, 0.5f}, {0, 16}, {460, 44}, FIELD_COLOR);
  m->_newTeamName = field->gameObject()->AddComponent<InputField>();
  m->_newTeamName->textComponent =
      screen::Label(field->transform(), "Text", 22, {0, 0}, {440, 40}, TextAnchor::MiddleLeft);
  screen::TextButton(p, "OkButton", {0.5f, 0.5f}, {-110, -76}, {180, 50}, Localizer::Get("TeamManager_Ok"), 22)
      ->onClick.AddListener(On(self, &UITeamManager::OnNewOkTeam_Clicked));
  screen::TextButton(p, "CancelButton", {0.5f, 0.5f}, {110, -76}, {180, 50}, Localizer::Get("Shell_Cancel"), 22)
      ->onClick.AddListener(On(self, &UITeamManager::OnNewCancelTeam_Clicked));
  // The field keeps the backdrop, not the panel inside it, so one SetActive shows or hides the
  // whole dialog.
  m->_newTeam = dialog->gameObject();
  m->_newTeam->SetActive(false);

  // The builder stands over the whole shell (header, sidebar and all), so it is
  // the shell's child; it goes with the list.
  UIController* shell = UIController::Instance();
  // Without a shell the window itself becomes the parent.
  m->_builder = UITeamBuilder::Create(shell ? shell->transform() : t);
  // Enabling comes last because OnEnable may run from here, and the reload it starts uses _loading
  // and _teamListRoot.
  go->SetActive(true);
  return go;
}

// Does its work on the first enabling only; hiding and showing the window later does not reload
// the list.
void UITeamManager::OnEnable() {
  if (_enabledOnce) return;
  _enabledOnce = true;
  // The slots write into the player's current squad, which the front end has
  // none of until a run's team builder made one: made empty here, as the
  // settings would.
  if (!Settings::CurrentTeam()) Settings::SetCurrentTeam(Squad::CreateEmpty("empty"));
  LoadTeams();
}

// As the shell's child, the builder would outlive this window. The Ref is checked because the
// builder may already be gone.
void UITeamManager::OnDestroy() {
  if (UITeamBuilder* builder = _builder.get()) Destroy(builder->gameObject());
}

bool UITeamManager::Reloading() const { return _loading && _loading->activeSelf(); }

// A request made while the window is inactive is dropped, not put off until it is shown.
void UITeamManager::LoadTeams() {
  if (Reloading() || !gameObject()->activeInHierarchy()) return;
  StartCoroutine(LoadTeamsCO());
}

Routine UITeamManager::LoadTeamsCO() {
  _loading->SetActive(true);
  co_await EndOfFrame{};
  // Runs between the two waits, with the indicator still on, so further LoadTeams calls are
  // refused until the entries have been handed to Destroy and another frame end has passed.
  for (UITeamManagerEntry* e : Entries()) Destroy(e->gameObject());
  co_await EndOfFrame{};
  _loading->SetActive(false);
}

UITeamManagerEntry* UITeamManager::AddTeam(const std::string& name) {
  UITeamManagerEntry* e = UITeamManagerEntry::Create(_teamListRoot);
  e->transform()->SetLocalScale({1, 1, 1});
  // Entries stand in a column from the top of the list.
  const int index = static_cast<int>(_teamListRoot->children().size()) - 1;
  RectTransform::Of(e->gameObject())->SetAnchoredPosition({0, 170 - 130.0f * static_cast<float>(index)});
  e->Load(name);
  e->TeamSelect = this;
  return e;
}

// Collects the live entries. One that is being destroyed can still be found under the list root,
// so it is filtered out; before the root exists the result is empty.
std::vector<UITeamManagerEntry*> UITeamManager::Entries() const {
  std::vector<UITeamManagerEntry*> out;
  if (!_teamListRoot) return out;
  for (UITeamManagerEntry* e : _teamListRoot->gameObject()->GetComponentsInChildren<UITeamManagerEntry>())
    if (!e->destroying()) out.push_back(e);
  return out;
}

void UITeamManager::OnNewTeam_Clicked() {
  if (_newTeam) _newTeam->SetActive(true);
}

void UITeamManager::OnNewOkTeam_Clicked() {
  // Cleared without notifying, so emptying the field does not count as an edit for its listeners.
  if (_newTeamName) _newTeamName->SetTextWithoutNotify("");
  if (_newTeam) _newTeam->SetActive(false);
  LoadTeams();
}

// Unlike OK, this leaves the name field alone and starts no reload.
void UITeamManager::OnNewCancelTeam_Clicked() {
  if (_newTeam) _newTeam->SetActive(false);
}

// Passes the shared squad itself, along with this manager. OnEnable makes sure a current squad
// exists; if it or the builder is missing, the click does nothing.
void UITeamManager::OnEditTeam_Clicked() {
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  if (UITeamBuilder* builder = _builder.get(); builder && team)
    builder->Show(Localizer::Get("TeamManager_CurrentTeam"), team, this);
}
