/*
 * Builds a scene with controls beside a square, and turns what the square shows into PNG files,
 * one entry after another. A button click reaches Export, which stores the folder, hides the
 * controls and starts ExportCO; that coroutine loads each entry into a reused widget and calls
 * Write, which names the file and has TakeTransparentScreenshot draw it. The controls stay hidden
 * until the run ends or an image fails, so no button can start a second run over the first. Build
 * has to fill the member pointers before Start uses them.
 */
#include "devtools/exporter/card_image_exporter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_backend.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "ui/collection/roster_entries.h"
#include "ui/widgets/ui_card.h"

using namespace engine;

namespace {

const Color PANEL_COLOR{0.07f, 0.08f, 0.11f, 1};
const Color FIELD_COLOR{0.93f, 0.93f, 0.95f, 1};
const Color BOX_COLOR{0.2f, 0.22f, 0.28f, 1};
// The square's middle, right of the controls.
constexpr Vector2 VIEW_AT{250, 0};
const std::vector<std::string> kSizes{"256", "512", "1024"};

// The listener holds a Ref instead of the raw owner, so a click that arrives after the owner is
// gone finds null and does nothing.
template <class C>
void Bind(Button* button, C* owner, void (C::*member)()) {
  Ref<C> self = owner;
  button->onClick.AddListener([self, member] {
    if (C* c = self.get()) (c->*member)();
  });
}

// The square's pixels on the screen (y down, as the frame is drawn).
Rect ScreenRect(RectTransform* rt) {
  // World corners count y upwards, so the top edge becomes the screen height minus the largest y:
  // on a screen 1080 high, corners from y 300 to 860 give a rectangle at y 220, 560 high. Taking
  // the minimum and maximum makes the order of the corners irrelevant.
  const auto c = rt->GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, static_cast<float>(Screen::height()) - y1, x1 - x0, y1 - y0};
}

}  // namespace

void CardImageExporter::RegisterScene() {
  SceneManager::Register(SCENE, [](Scene&) {
    GameObject* root = GameObject::Create("CardImageExporterCanvas");
    screen::MakeScreenCanvas(root, 100);
    Build(root->transform());
  });
}

CardImageExporter* CardImageExporter::Build(Transform* parent) {
  GameObject* go = GameObject::Create("CardImageExporter", parent);
  screen::Place(go, {0.5f, 0.5f}, {0, 0}, screen::REFERENCE);
  CardImageExporter* e = go->AddComponent<CardImageExporter>();
  Transform* t = go->transform();

  // What the camera sees: the square with the widgets in its middle, nothing behind them.
  GameObject* view = GameObject::Create("Camera", t);
  e->_camera = screen::Place(view, {0.5f, 0.5f}, VIEW_AT, {VIEW_SIZE, VIEW_SIZE});
  // The card's height fills the square, and the same factor on its width keeps the proportions.
  const float cardScale = VIEW_SIZE / UICard::SIZE.y;
  e->_ability = UICard::Create(view->transform(), "Ability");
  e->_artifact = UICard::Create(view->transform(), "Artifact");
  for (UICard* card : {e->_ability, e->_artifact}) {
    screen::Place(card->gameObject(), {0.5f, 0.5f}, {0, 0}, UICard::SIZE);
    card->transform()->SetLocalScale({cardScale, cardScale, 1});
  }
  e->_hero = UIHeroEntry::Create(view->transform());
  // Dividing by the longer side fits the whole entry into the square, whether it is wide or tall.
  const float heroScale = VIEW_SIZE / std::max(UIHeroEntry::SIZE.x, UIHeroEntry::SIZE.y);
  screen::Place(e->_hero->gameObject(), {0.5f, 0.5f}, {0, 0}, UIHeroEntry::SIZE);
  e->_hero->transform()->SetLocalScale({heroScale, heroScale, 1});

  // The controls, left of the square.
  Image* panel = screen::Box(t, "Controls", {0, 0.5f}, {190, 0}, {360, 700}, PANEL_COLOR);
  e->_uiPanel = panel->gameObject();
  Transform* p = panel->transform();
  screen::Label(p, "Title", 24, {0, 310}, {340, 36})->SetText("Card images");
  screen::Label(p, "FolderCaption", 18, {0, 266}, {340, 26})->SetText("Save folder");
  {
    // Room for three lines of a long path.
    Image* box = screen::Box(p, "SaveFolder", {0.5f, 0.5f}, {0, 215}, {340, 66}, FIELD_COLOR);
    e->_saveFolder = box->gameObject()->AddComponent<InputField>();
    e->_saveFolder->textComponent =
        screen::Label(box->transform(), "Text", 14, {0, 0}, {330, 62}, TextAnchor::MiddleLeft);
    e->_saveFolder->textComponent->SetColor(Color(0, 0, 0, 1));
  }
  screen::Label(p, "SizeCaption", 18, {-80, 155}, {160, 26}, TextAnchor::MiddleLeft)->SetText("Image size");
  {
    Image* box = screen::Box(p, "Size", {0.5f, 0.5f}, {90, 155}, {150, 40}, BOX_COLOR);
    e->_sizeSelect = box->gameObject()->AddComponent<Dropdown>();
    e->_sizeSelect->captionText = screen::Label(box->transform(), "Caption", 18, {0, 0}, {140, 36});
    e->_sizeSelect->itemHeight = 36;
    e->_sizeSelect->itemFontSize = 18;
    e->_sizeSelect->AddOptions(kSizes);
  }
  screen::Label(p, "NameCaption", 18, {-30, 105}, {260, 26}, TextAnchor::MiddleLeft)->SetText("Name files by ID");
  {
    Image* box = screen::Box(p, "UseID", {0.5f, 0.5f}, {140, 105}, {34, 34}, BOX_COLOR);
    Image* check =
        screen::Box(box->transform(), "Check", {0.5f, 0.5f}, {0, 0}, {22, 22}, Color(0.86f, 0.68f, 0.26f, 1));
    // The tick lies over the box that carries the toggle, so it must let clicks through to it.
    check->raycastTarget = false;
    e->_useIDforName = box->gameObject()->AddComponent<Toggle>();
    e->_useIDforName->graphic = check;
    e->_useIDforName->SetIsOnWithoutNotify(false);
  }
  struct Action {
    const char* label;
    void (CardImageExporter::*click)();
  };
  const Action actions[] = {{"Ability cards", &CardImageExporter::OnAbilities_Clicked},
                            {"Artifact cards", &CardImageExporter::OnArtifacts_Clicked},
                            {"Heroes", &CardImageExporter::OnHeroes_Clicked},
                            {"Monsters", &CardImageExporter::OnMonsters_Clicked}};
  float y = 40;
  for (const Action& a : actions) {
    Bind(screen::TextButton(p, a.label, {0.5f, 0.5f}, {0, y}, {300, 48}, a.label, 20), e, a.click);
    y -= 60;
  }
  // The status line stands under the controls, outside the panel it hides with them.
  e->_lbl = screen::Label(t, "Status", 18, {-450, -320}, {360, 50});
  return e;
}

void CardImageExporter::Start() {
  ProfilesManager::LoadProfile(ProfileSlotID::One);
  ArtifactCollection::Instance();
  HeroCollection::Instance();
  if (_saveFolder) _saveFolder->SetText(Preferences::GetString(SAVE_PATH_KEY, ""));
  // Build leaves the widgets active; they go off here so that the square is empty until Export
  // shows one.
  _ability->gameObject()->SetActive(false);
  _artifact->gameObject()->SetActive(false);
  _hero->gameObject()->SetActive(false);
}

// Clears the status line too, and skips pointers that are null. All three widgets have to go off,
// because they share the middle of the square and one left from the last run would show up in the
// new images.
void CardImageExporter::HideAll() {
  if (_lbl) _lbl->SetText("");
  for (GameObject* go : {_uiPanel, _ability ? _ability->gameObject() : nullptr,
                         _artifact ? _artifact->gameObject() : nullptr, _hero ? _hero->gameObject() : nullptr})
    if (go) go->SetActive(false);
}

void CardImageExporter::Export(Kind kind) {
  const std::string folder = _saveFolder ? _saveFolder->text() : "";
  if (folder.empty()) {
    if (_lbl) _lbl->SetText("No save path specified");
    return;
  }
  Preferences::SetString(SAVE_PATH_KEY, folder);
  Preferences::Save();
  // This has to come before the activation below, since it also switches off the widget this run
  // needs. Heroes and monsters share _hero.
  HideAll();
  GameObject* widget = kind == Kind::Abilities   ? _ability->gameObject()
                       : kind == Kind::Artifacts ? _artifact->gameObject()
                                                 : _hero->gameObject();
  widget->SetActive(true);
  StartCoroutine(ExportCO(this, kind));
}

// Falls back to 512 when there is no dropdown, no option, or an option that is not a positive
// number. The index is clamped, so a value of -1 would pick the first option.
int CardImageExporter::SelectedSize() const {
  if (!_sizeSelect || _sizeSelect->options.empty()) return 512;
  const int index = std::clamp(_sizeSelect->value(), 0, static_cast<int>(_sizeSelect->options.size()) - 1);
  int size = 0;
  if (!TryParseInt(_sizeSelect->options[static_cast<size_t>(index)].text, size) || size <= 0) {
    GameLog::Error("Card image exporter: the size option \"" + _sizeSelect->options[static_cast<size_t>(index)].text +
                   "\" is no number of pixels; the images are 512 pixels");
    return 512;
  }
  return size;
}

std::string CardImageExporter::ImagePath(const std::string& folder, const std::string& name) {
  std::string safe;
  for (char ch : name) {
    // std::isalnum is undefined for negative values other than EOF, and a plain char can be
    // negative, hence the cast.
    const unsigned char u = static_cast<unsigned char>(ch);
    // Slashes, backslashes and colons are among the characters replaced, so a name cannot add a
    // directory: "Fire/Ice" ends up as "Fire_Ice.png".
    const bool keep = std::isalnum(u) || std::string_view(" -_.+'()").find(ch) != std::string_view::npos;
    safe += keep ? ch : '_';
  }
  // True for an empty name or one made of dots alone. The first dot, if there is one, gives way to
  // "_": "" and "." both become "_", and ".." becomes "_.".
  if (safe.find_first_not_of('.') == std::string::npos) safe = "_" + safe.substr(std::min<size_t>(safe.size(), 1));
  return (std::filesystem::path(folder) / (safe + ".png")).string();
}

std::vector<std::shared_ptr<ArtifactAsset>> CardImageExporter::ArtifactEntries() {
  std::vector<std::shared_ptr<ArtifactAsset>> list =
      ArtifactCollection::Instance().All(ArtifactCollection::Source::All);
  if (auto boons = Resources::Load<CollectionAsset>("Boons"))
    for (const auto& boon : boons->Artifact_Starters()) list.push_back(boon);
  else GameLog::Warning("Card image exporter: no \"Boons\" collection; the boons are left out");
  // Runs after the boons are appended so that it filters them as well; null entries go, and so
  // does anything with an ActiveCard.
  std::erase_if(list, [](const std::shared_ptr<ArtifactAsset>& a) { return !a || a->ActiveCard; });
  return list;
}

bool CardImageExporter::TakeTransparentScreenshot(RectTransform* camera, int width, int height,
                                                  const std::string& savePath, std::string* error) {
  // This text stands as the reason when camera is null; otherwise the drawing call is given the
  // string to report its own. The caller's error is written only on failure.
  std::string why = "no camera square";
  bool ok = false;
  if (camera) {
    // The frame as it stands now, the widget just loaded included.
    RenderSystem::RenderFrame();
    RenderSystem::EnsureFrame();
    ok = SdlBackend::DrawTransparentPNG(RenderSystem::lastFrame(),
                                        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                                        ScreenRect(camera), width, height, savePath, &why);
  }
  if (!ok) GameLog::Error("Card image exporter: no image at " + savePath + ": " + why);
  if (!ok && error) *error = why;
  return ok;
}

// _filename takes the path before anything is drawn, so after a failure it names the file that
// could not be written. A caller that gets false must end the run, because the controls are
// already back.
bool CardImageExporter::Write(const std::string& name, int size) {
  _filename = ImagePath(_saveFolder ? _saveFolder->text() : "", name);
  std::string why;
  if (TakeTransparentScreenshot(_camera, size, size, _filename, &why)) return true;
  // The run stops at this entry; the controls come back with the reason.
  if (_lbl) _lbl->SetText("Could not write " + _filename + ": " + why);
  if (_uiPanel) _uiPanel->SetActive(true);
  return false;
}

// Static, with a Ref to the exporter, because the exporter can be destroyed while the coroutine is
// suspended; self has to be tested again after the waits before it is used.
Routine CardImageExporter::ExportCO(Ref<CardImageExporter> self, Kind kind) {
  co_await EndOfFrame{};
  co_await EndOfFrame{};
  if (!self) co_return;
  int count = 0;
  // Size and naming are read once, so all the images of a run follow the same choice.
  const int size = self->SelectedSize();
  const bool byID = self->_useIDforName && self->_useIDforName->isOn();
  if (kind == Kind::Abilities) {
    for (const std::shared_ptr<CardAsset>& card : CardList::Instance().All()) {
      if (!self) co_return;
      if (!card) continue;
      self->_ability->Load(card, self->_ability->transform()->parent(), false);
      // Counted before the write, but a failed write ends the run before the total is shown, so
      // the status line reports only images that were written.
      ++count;
      if (!self->Write(byID ? card->ID : card->name, size)) co_return;
      co_await EndOfFrame{};
      co_await EndOfFrame{};
    }
  } else if (kind == Kind::Artifacts) {
    for (const std::shared_ptr<ArtifactAsset>& entry : ArtifactEntries()) {
      if (!self) co_return;
      self->_artifact->LoadArtifactAsset(entry, self->_artifact->transform()->parent(), false, false, false, false,
                                         false, false, false, false, true);
      ++count;
      co_await EndOfFrame{};
      co_await EndOfFrame{};
      // self is tested first, so Write is not called on an exporter destroyed during the two
      // waits.
      if (!self || !self->Write(byID ? entry->ID : entry->name, size)) co_return;
    }
  } else {
    const bool monsters = kind == Kind::Monsters;
    for (const std::shared_ptr<HeroAsset>& hero :
         HeroCollection::Instance().All(monsters ? HeroCollection::Source::Monsters : HeroCollection::Source::All)) {
      if (!self) co_return;
      if (!hero) continue;
      self->_hero->Load(hero, true, false, false, false, true);
      ++count;
      co_await EndOfFrame{};
      co_await EndOfFrame{};
      if (!self || !self->Write(byID ? hero->ID : hero->name, size)) co_return;
    }
  }
  if (!self) co_return;
  const std::string text = kind == Kind::Abilities   ? Format("Screenshotted {0} ability cards", count)
                           : kind == Kind::Artifacts ? Format("Screenshotted {0} artifact cards", count)
                                                     : Format("Screenshotted {0} {1} cards", count,
                                                              std::string(kind == Kind::Monsters ? "monster" : "hero"));
  if (self->_lbl) self->_lbl->SetText(text);
  if (self->_uiPanel) self->_uiPanel->SetActive(true);
  const std::string folder = self->_saveFolder ? self->_saveFolder->text() : "";
  std::error_code ec;
  // A file URL needs an absolute path, so a relative folder such as "out" is resolved against the
  // working directory. If that fails, ec is set and the text is used as typed.
  const std::filesystem::path shown = std::filesystem::absolute(folder, ec);
  Application::OpenURL("file://" + (ec ? folder : shown.string()));
}
