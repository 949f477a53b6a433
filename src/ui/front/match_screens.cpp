/*
 * Builds the match screens as widget trees in code and handles their clicks. Each Build creates an
 * object, adds its component and wires the buttons to that component's methods. In the team flow,
 * an entry stores its squad in Settings and has the picker open the details; their Ready button
 * calls back the picker's SelectTeam, which loads a scene or opens the matchmaking panel. That
 * choice rests on the match type given to the picker's Show, so Show has to come first. The score
 * screen is driven by an event instead, which starts its fade and its core display side by side.
 */
#include "ui/front/match_screens.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "battle/game_manager.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/label_text_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/profiles.h"
#include "persistence/squad.h"
#include "ui/collection/hero_display.h"
#include "ui/front/front_style.h"
#include "ui/front/legacy_screens.h"
#include "ui/shell/shell_widgets.h"
#include "ui/shell/stand_in_window.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

// Makes a text button placed relative to its parent's centre whose click calls a method of self.
// The listener captures a Ref and looks it up on each click, so a click after the component is
// destroyed does nothing.
template <class C>
Button* Action(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
               Ref<C> self, void (C::*onClick)(), float fontSize = 22) {
  Button* b = TextButton(parent, name, {0.5f, 0.5f}, at, size, text, fontSize);
  b->onClick.AddListener([self, onClick] {
    if (C* c = self.get()) (c->*onClick)();
  });
  return b;
}

// An empty name leaves the image as it is. The colour has to become opaque white because the boxes
// are built tinted or fully transparent: without this, an affinity icon built with alpha 0 would
// get its sprite and stay invisible.
void SetSprite(Image* image, const std::string& sprite) {
  if (!image || sprite.empty()) return;
  image->SetSprite(sprite);
  image->SetColor(Color(1, 1, 1, 1));
}

// Takes the lookup as a member pointer so that one place handles missing settings: the result is
// then an empty string, which SetSprite ignores.
std::string RegistryIcon(std::string (GlobalSettings::*lookup)(ComboType) const, ComboType c) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? (gs->*lookup)(c) : std::string();
}

// A dark panel filling its parent, taking the clicks behind it.
GameObject* Panel(Transform* parent, const std::string& name) { return PageWindow(parent, name); }

// A filled bar: its track and the fill that grows from the left.
Image* Bar(Transform* parent, const std::string& name, Vector2 at, Vector2 size) {
  // Track and fill share one rectangle, so the fill amount is the covered share of the track: 0.25
  // on a bar 300 wide covers 75.
  Box(parent, name + "Track", {0.5f, 0.5f}, at, size, front_style::TRACK);
  Image* fill = Box(parent, name, {0.5f, 0.5f}, at, size, front_style::GOLD);
  fill->SetType(Image::Type::Filled);
  fill->SetFillAmount(0);
  return fill;
}

// The object under the pointer tells the chapter map.
class HoverRelay : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  // The owner is looked up on each event, since it may be gone. The shown object is a plain
  // pointer, so it must live as long as the relay; Build passes a child of the relay's own object.
  Ref<UIMapChapterSelect> owner;
  GameObject* shows = nullptr;
  void OnPointerEnter(PointerEventData&) override {
    if (UIMapChapterSelect* o = owner.get()) o->OnMouse_Enter(shows);
  }
  void OnPointerExit(PointerEventData&) override {
    if (UIMapChapterSelect* o = owner.get()) o->OnMouse_Leave();
  }
};

}  // namespace

// ---------------------------------------------------------------- chapter map

std::string UIMapChapterSelect::ProgressText(float progress) {
  // The input is a fraction, not a percentage: 0.125 becomes 12.5 and 1 becomes "100.0%". snprintf
  // cuts off anything longer than the buffer instead of writing past it.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f%%", static_cast<double>(progress) * 100.0);
  return buf;
}

UIMapChapterSelect* UIMapChapterSelect::Build(Transform* parent) {
  GameObject* go = Panel(parent, "MapChapterSelect");
  // Below the shell's header, which shows the window's title.
  RectTransform* rt = RectTransform::Of(go);
  // Shrinking the panel by the header's height and moving it down by half of that frees the space
  // at the top only. If HEIGHT were 64, the panel would lose 64 and its centre would drop by 32,
  // so the top edge moves down 64 and the bottom edge stays put.
  rt->SetSizeDelta({0, -UIHeader::HEIGHT});
  rt->SetAnchoredPosition({0, -UIHeader::HEIGHT / 2});
  UIMapChapterSelect* s = go->AddComponent<UIMapChapterSelect>();
  Ref<UIMapChapterSelect> self = s;
  Transform* t = go->transform();
  Image* map = Box(t, "WorldMap", {0.5f, 0.5f}, {0, 0}, {1280, 656}, Color(0.1f, 0.16f, 0.14f, 1));
  s->_worldMap = map->gameObject();
  Transform* m = map->transform();
  Action(m, "CloseButton", {-530, -280}, {180, 48}, Localizer::Get("Shell_Back"), self,
         &UIMapChapterSelect::OnClose_Clicked);
  Image* vaviru = Box(m, "Vaviru", {0.5f, 0.5f}, {-220, 20}, {360, 300}, front_style::PANEL);
  Transform* v = vaviru->transform();
  Image* glow = Box(v, "Hover", {0.5f, 0.5f}, {0, 0}, {372, 312}, Color(0.96f, 0.82f, 0.36f, 0.25f));
  // The glow is larger than the box it covers. If it took raycasts, it would compete with the box
  // for the pointer as soon as it appeared.
  glow->raycastTarget = false;
  glow->gameObject()->SetActive(false);
  Label(v, "Name", 32, {0, 110}, {340, 50})->SetText("Vaviru");
  Action(v, "Chapter1Button", {0, 20}, {240, 56}, Localizer::Get("MapSelect_Chapter1"), self,
         &UIMapChapterSelect::OnVaviruChapter1_Clicked);
  s->_vaviruSlider = Bar(v, "VaviruSlider", {0, -70}, {300, 18});
  s->_vaviruSliderLbl = Label(v, "VaviruSliderLbl", 24, {0, -110}, {300, 40});
  HoverRelay* relay = vaviru->gameObject()->AddComponent<HoverRelay>();
  relay->owner = self;
  relay->shows = glow->gameObject();

  // Made after the map under the same parent, so it lies over the map. It is visible from the
  // start and goes away with OnWelcomeOk_Clicked.
  Image* welcome = Box(t, "PopupWelcome", {0.5f, 0.5f}, {0, 0}, {620, 300}, front_style::PANEL);
  Label(welcome->transform(), "Text", 24, {0, 40}, {580, 160})->SetText(Localizer::Get("MapSelect_Welcome"));
  Action(welcome->transform(), "OkButton", {0, -100}, {180, 52}, Localizer::Get("MapSelect_Ok"), self,
         &UIMapChapterSelect::OnWelcomeOk_Clicked);
  s->_popupWelcome = welcome->gameObject();
  return s;
}

// Builds a new popup on each call. Its Back button goes through the owner, so it works only while
// the map component that opened it is alive.
GameObject* UIMapChapterSelect::BuildVaviruPopup(Transform* parent, Ref<UIMapChapterSelect> owner) {
  GameObject* go = Panel(parent, "PopupVaviru");
  Transform* t = go->transform();
  Label(t, "Title", 36, {0, 318}, {600, 50})->SetText("Vaviru");
  Label(t, "Text", 24, {0, 60}, {900, 200})->SetText(Localizer::Get("MapSelect_VaviruChapter1"));
  Action(t, "BackButton", {-530, 318}, {180, 48}, Localizer::Get("Shell_Back"), owner,
         &UIMapChapterSelect::OnLocationBack_Clicked);
  return go;
}

void UIMapChapterSelect::Start() {
  if (_worldMap) _worldMap->SetActive(true);
  float progress = 0;
  // This text stays only when there is no current profile; a profile with no progress shows "0.0%"
  // from ProgressText.
  std::string text = "0%";
  if (Profile* profile = Profile::Current()) {
    progress = profile->GetProvinceProgress(::Province::Vaviru);
    text = ProgressText(progress);
  }
  if (_vaviruSlider) _vaviruSlider->SetFillAmount(progress);
  if (_vaviruSliderLbl) _vaviruSliderLbl->SetText(text);
}

void UIMapChapterSelect::OnWelcomeOk_Clicked() {
  if (_worldMap) _worldMap->SetActive(true);
  if (_popupWelcome) _popupWelcome->SetActive(false);
}

void UIMapChapterSelect::OnLocationBack_Clicked() {
  // Names no window, so the controller decides what is taken away. The popup's Back and the map's
  // Close both end here.
  if (UIController* c = UIController::Instance()) c->Pop();
}

void UIMapChapterSelect::OnClose_Clicked() { OnLocationBack_Clicked(); }

void UIMapChapterSelect::OnVaviruChapter1_Clicked() {
  UIController* c = UIController::Instance();
  if (!c) return;
  // The popup is parented to the controller, not to this map, before it is handed over as a
  // content item.
  GameObject* popup = BuildVaviruPopup(c->transform(), this);
  c->ShowContent(UIController::ContentItem{VAVIRU_WINDOW, popup, false, true});
}

void UIMapChapterSelect::OnMouse_Enter(GameObject* hover) {
  // Remembered so that OnMouse_Leave needs no argument. A null hover replaces the previous one
  // too, and the next leave then does nothing. The Ref covers an object destroyed while the
  // pointer is over it.
  _mouseHoverGO = hover;
  if (hover) hover->SetActive(true);
}

void UIMapChapterSelect::OnMouse_Leave() {
  if (GameObject* hover = _mouseHoverGO.get()) hover->SetActive(false);
}

// ---------------------------------------------------------------- chapter picker

UIChapterSelect* UIChapterSelect::Build(Transform* parent) {
  GameObject* go = Panel(parent, "ChapterSelect");
  UIChapterSelect* s = go->AddComponent<UIChapterSelect>();
  Ref<UIChapterSelect> self = s;
  Transform* t = go->transform();
  s->_titleLbl = Label(t, "Title", 34, {0, 200}, {900, 50});
  Action(t, "Chapter1Button", {0, 40}, {260, 60}, Localizer::Get("MapSelect_Chapter1"), self,
         &UIChapterSelect::OnChapter1_Clicked);
  Action(t, "BackButton", {0, -60}, {200, 50}, Localizer::Get("Shell_Back"), self, &UIChapterSelect::OnBack_Clicked);
  go->SetActive(false);
  return s;
}

void UIChapterSelect::Show() {
  // The name is put in before the text is handed on, so the localizing call receives "Select
  // Chapter for Vaviru" and not the pattern with its placeholder.
  if (_titleLbl)
    LabelTextExtensions::SetText_Localized(*_titleLbl, Format("Select Chapter for {0}", "Vaviru"), false, true);
  gameObject()->SetActive(true);
}

void UIChapterSelect::OnChapter1_Clicked() {
  if (UIController* c = UIController::Instance()) c->ShowContent(UIController::ScreenID::Difficulty);
}

// Show only activates this object and pushes nothing on the controller, so going back hides it
// instead of calling Pop.
void UIChapterSelect::OnBack_Clicked() { gameObject()->SetActive(false); }

// ---------------------------------------------------------------- team picker

UISelectTeamForMatchEntry* UISelectTeamForMatchEntry::Build(Transform* parent, UISelectTeamForMatch* picker) {
  // Hangs from the top centre of the parent: 90 high and centred 50 below the edge, the row leaves
  // a gap of 5. The offset is the same for each row built, so a caller that adds several has to
  // move them.
  Image* row = Box(parent, "Team", {0.5f, 1}, {0, -50}, {900, 90}, front_style::PANEL);
  UISelectTeamForMatchEntry* e = row->gameObject()->AddComponent<UISelectTeamForMatchEntry>();
  Ref<UISelectTeamForMatchEntry> self = e;
  e->SelectTeam = picker;
  Transform* r = row->transform();
  e->_nameLbl = Label(r, "Name", 24, {-320, 0}, {240, 40}, TextAnchor::MiddleLeft);
  for (int i = 0; i < 3; ++i) {
    // The heroes stand at x = -120, 30 and 180, and the icons of each are placed relative to that
    // x.
    const float x = -120 + 150.0f * static_cast<float>(i);
    const std::string n = std::to_string(i);
    e->_heroImgs[i] = Box(r, "Hero" + n, {0.5f, 0.5f}, {x, 8}, {64, 64}, front_style::TRACK);
    // The affinity, class and artifact boxes start with alpha 0, so a slot for which Load finds no
    // sprite shows nothing instead of a blank square.
    e->_heroAffinityAImg[i] = Box(r, "AffinityA" + n, {0.5f, 0.5f}, {x + 44, 24}, {22, 22}, Color(0, 0, 0, 0));
    e->_heroAffinityBImg[i] = Box(r, "AffinityB" + n, {0.5f, 0.5f}, {x + 44, 0}, {22, 22}, Color(0, 0, 0, 0));
    e->_heroClassImg[i] = Box(r, "Class" + n, {0.5f, 0.5f}, {x + 44, -24}, {22, 22}, Color(0, 0, 0, 0));
    // The artifact images lie in one flat array, hero by hero: artifact 1 of hero 2 is at 2 * 3 +
    // 1 = 7. Load has to use the same formula. On screen they stand at x - 22, x and x + 22.
    for (int a = 0; a < ARTIFACT_COUNT; ++a)
      e->_artifactImgs[i * ARTIFACT_COUNT + a] =
          Box(r, "Artifact" + n + std::to_string(a), {0.5f, 0.5f}, {x - 22 + 22.0f * static_cast<float>(a), -36},
              {20, 20}, Color(0, 0, 0, 0));
  }
  Action(r, "SelectButton", {360, 0}, {140, 50}, Localizer::Get("MatchTeam_Select"), self,
         &UISelectTeamForMatchEntry::OnSelect_Clicked);
  return e;
}

void UISelectTeamForMatchEntry::Load(const std::string& name) {
  _name = name;
  _squad = Squad::CreateEmpty(name);
  gameObject()->name = name;
  if (_nameLbl) _nameLbl->SetText(name);
  // The name is already on the row by now, so without a squad the row still shows it and only the
  // images are left alone.
  if (!_squad) return;
  // std::as_const picks the const overload of Heroes, which gives read-only hero pointers.
  const std::vector<const Squad::Hero*> heroes = std::as_const(*_squad).Heroes();
  // Stops at the shorter of the two lists, so a squad with fewer or more heroes than the row has
  // slots stays within both.
  for (size_t i = 0; i < _heroImgs.size() && i < heroes.size(); ++i) {
    const Squad::Hero* hero = heroes[i];
    if (!hero) continue;
    if (hero->Asset) SetSprite(_heroImgs[i], Art::PortraitOf(*hero->Asset));
    for (int a = 0; a < ARTIFACT_COUNT; ++a)
      if (std::shared_ptr<ArtifactAsset> artifact = hero->ArtifactAt(a))
        SetSprite(_artifactImgs[i * ARTIFACT_COUNT + static_cast<size_t>(a)], artifact->Image());
    // Tested only after the artifacts, so a hero without an asset still shows those; the affinity
    // and class icons need the asset.
    if (!hero->Asset) continue;
    SetSprite(_heroAffinityAImg[i], RegistryIcon(&GlobalSettings::GetComboIcon, hero->Asset->ComboType_Primary));
    SetSprite(_heroAffinityBImg[i], RegistryIcon(&GlobalSettings::GetComboIcon, hero->Asset->ComboType_Secondary));
    if (GlobalSettings* gs = GlobalSettings::Instance())
      SetSprite(_heroClassImg[i], gs->GetClassIcon(hero->Asset->Class));
  }
}

void UISelectTeamForMatchEntry::OnSelect_Clicked() {
  // A missing squad and an incomplete one both fall through to the message. The squad is made
  // current before the details open, so it is already set when Ready leads on to the match, and it
  // is set even if the picker has gone.
  if (_squad && _squad->IsCompleteTeam()) {
    Settings::SetCurrentTeam(_squad);
    if (UISelectTeamForMatch* picker = SelectTeam.get()) picker->ShowTeamDetails(_squad);
    return;
  }
  if (UIController* c = UIController::Instance())
    c->MessageBox(_name + " is an incomplete team and not usable", MessageBoxBtns::Close, nullptr);
}

UISelectTeamForMatch* UISelectTeamForMatch::Build(Transform* parent) {
  GameObject* go = Panel(parent, "SelectTeamForMatch");
  UISelectTeamForMatch* s = go->AddComponent<UISelectTeamForMatch>();
  Ref<UISelectTeamForMatch> self = s;
  Transform* t = go->transform();
  Label(t, "Title", 34, {0, 318}, {600, 50})->SetText(Localizer::Get("MatchTeam_Title"));
  Action(t, "CancelButton", {-530, 318}, {180, 48}, Localizer::Get("Shell_Back"), self,
         &UISelectTeamForMatch::OnCancel_Clicked);
  GameObject* list = GameObject::Create("TeamList", t);
  screen::Place(list, {0.5f, 0.5f}, {0, 20}, {920, 500});
  s->_teamListRoot = list->transform();
  Image* difficulty = Box(t, "DifficultySelect", {0.5f, 0.5f}, {0, -300}, {520, 56}, front_style::PANEL);
  Label(difficulty->transform(), "Label", 22, {0, 0}, {500, 50})->SetText(Localizer::Get("MatchTeam_Difficulty"));
  difficulty->gameObject()->SetActive(false);
  s->_difficultySelect = difficulty->gameObject();
  s->_teamDetails = UITeamDetails::Build(t);
  UIMatchMaking* matchMaking = UIMatchMaking::Build(t, s, 30);
  matchMaking->gameObject()->SetActive(false);
  s->_matchMaking = matchMaking;
  GameObject* loading = Panel(t, "LoadingPanel");
  Label(loading->transform(), "Label", 30, {0, 0}, {600, 60})->SetText(Localizer::Get("Shell_Loading"));
  loading->SetActive(false);
  s->_loadingPanel = loading;
  go->SetActive(false);
  return s;
}

void UISelectTeamForMatch::Show(UIController::MatchType match) {
  // Kept for SelectTeam, which runs later from the details' Ready button. Until Show is called the
  // type is Training, for which SelectTeam does nothing.
  _matchType = match;
  LoadDecks();
  if (_difficultySelect) _difficultySelect->SetActive(match == UIController::MatchType::SinglePlayer);
  gameObject()->SetActive(true);
}

void UISelectTeamForMatch::LoadDecks() {
  if (!_teamListRoot) return;
  // The children are collected first and destroyed afterwards, so the walk by index can't skip one
  // if destroying changes the child list.
  std::vector<GameObject*> entries;
  for (int i = 0; i < _teamListRoot->childCount(); ++i) entries.push_back(_teamListRoot->GetChild(i)->gameObject());
  for (GameObject* entry : entries) Destroy(entry);
}

void UISelectTeamForMatch::ShowTeamDetails(std::shared_ptr<Squad> squad) {
  // Passes itself along so that the details' Ready button can call SelectTeam on this picker.
  if (UITeamDetails* details = _teamDetails.get()) details->Show(std::move(squad), this);
}

void UISelectTeamForMatch::SelectTeam() {
  switch (_matchType) {
    case UIController::MatchType::SinglePlayer:
    case UIController::MatchType::Gauntlet: StartCoroutine(LoadCO(Settings::Scenes::MATCH_READY_SCENE)); break;
    case UIController::MatchType::Multiplayer:
      if (UIMatchMaking* m = _matchMaking.get()) m->gameObject()->SetActive(true);
      break;
    case UIController::MatchType::Training: break;
  }
}

void UISelectTeamForMatch::ShowLoadingScreen() {
  if (_loadingPanel) _loadingPanel->SetActive(true);
}

void UISelectTeamForMatch::OnCancel_Clicked() { gameObject()->SetActive(false); }

// The level is taken by value because the coroutine reads it again after its wait. A reference to
// a temporary string made for the call would dangle by then. The loading panel goes up before the
// wait, so it covers the whole LOAD_DELAY.
Routine UISelectTeamForMatch::LoadCO(std::string level) {
  ShowLoadingScreen();
  co_await Seconds{LOAD_DELAY};
  SceneManager::LoadScene(level);
}

// ---------------------------------------------------------------- team details

UITeamDetails* UITeamDetails::Build(Transform* parent) {
  GameObject* go = Panel(parent, "TeamDetails");
  UITeamDetails* d = go->AddComponent<UITeamDetails>();
  Ref<UITeamDetails> self = d;
  Transform* t = go->transform();
  d->_nameLbl = Label(t, "Name", 34, {0, 300}, {700, 50});
  // The three hero cards between the team's name and its bars.
  for (int i = 0; i < 3; ++i) {
    // The cards are centred at x = -300, 0 and 300. Card i keeps slot i in _heroes, and Show fills
    // the slots by the same index from the squad's hero list.
    DB_HeroVisual* card = DB_HeroVisual::Build(t, {-300 + 300.0f * static_cast<float>(i), 120});
    card->gameObject()->name = "Hero" + std::to_string(i);
    card->rowNumber = i;
    card->ColorizePortrait = true;
    d->_heroes[i].Hero = card;
  }
  // Pairs each text key with the member that will hold its bar, so the label and the fill can't
  // get out of step. A new rating needs a line here and one in the table in Show.
  const struct {
    const char* key;
    Image* UITeamDetails::*fill;
  } bars[] = {{"MatchTeam_Offense", &UITeamDetails::_offenseFill},
              {"MatchTeam_Speed", &UITeamDetails::_speedFill},
              {"MatchTeam_Utility", &UITeamDetails::_utilityFill},
              {"MatchTeam_Endurance", &UITeamDetails::_enduranceFill},
              {"MatchTeam_CrowdControl", &UITeamDetails::_ccFill}};
  // Each row is 40 lower than the last: -60, -100, -140, -180 and -220, which stays above the
  // buttons at -290.
  float y = -60;
  for (const auto& bar : bars) {
    Label(t, bar.key, 20, {-260, y}, {240, 34}, TextAnchor::MiddleRight)->SetText(Localizer::Get(bar.key));
    d->*bar.fill = Bar(t, std::string(bar.key) + "Fill", {60, y}, {360, 16});
    y -= 40;
  }
  Action(t, "ReadyButton", {120, -290}, {200, 52}, Localizer::Get("MatchTeam_Ready"), self,
         &UITeamDetails::OnReady_Clicked);
  Action(t, "BackButton", {-120, -290}, {200, 52}, Localizer::Get("Shell_Back"), self, &UITeamDetails::OnBack_Clicked);
  go->SetActive(false);
  return d;
}

void UITeamDetails::Show(std::shared_ptr<Squad> squad, UISelectTeamForMatch* selectTeam) {
  // Squad and picker are replaced before the null test, so a null squad drops the one held, while
  // the panel's texts, cards and visibility stay as they were.
  _squad = std::move(squad);
  _selectTeam = selectTeam;
  if (!_squad) return;
  if (_nameLbl) _nameLbl->SetText(_squad->Name);
  const std::vector<const Squad::Hero*> heroes = std::as_const(*_squad).Heroes();
  for (size_t i = 0; i < _heroes.size(); ++i) {
    DB_HeroVisual* card = _heroes[i].Hero;
    if (!card) continue;
    // The && binds tighter than the ?:, so the index is checked before heroes[i] is read. A list
    // that is too short, a null hero and a hero without an asset all end as null.
    card->heroAsset = i < heroes.size() && heroes[i] ? heroes[i]->Asset : nullptr;
    // A lane without a hero shows no card rather than the last team's hero.
    card->gameObject()->SetActive(card->heroAsset != nullptr);
    if (card->heroAsset) card->LoadHeroInfoFromAsset();
  }
  // The ratings go to the bars unscaled, so they are read as fractions: 0.4 fills 144 of a bar's
  // 360 units.
  const struct {
    Image* fill;
    float value;
  } bars[] = {{_offenseFill, _squad->OffenseRating()},
              {_speedFill, _squad->SpeedRating()},
              {_utilityFill, _squad->UtilityRating()},
              {_enduranceFill, _squad->EnduranceRating()},
              {_ccFill, _squad->CCRating()}};
  for (const auto& bar : bars)
    if (bar.fill) bar.fill->SetFillAmount(bar.value);
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
}

void UITeamDetails::OnReady_Clicked() {
  if (UISelectTeamForMatch* picker = _selectTeam.get()) picker->SelectTeam();
}

void UITeamDetails::OnBack_Clicked() { gameObject()->SetActive(false); }

// ---------------------------------------------------------------- match history

UIMatchHistory* UIMatchHistory::Build(Transform* parent) {
  GameObject* go = Panel(parent, "MatchHistory");
  // Switched off before the component is added, so that OnEnable does not run before the buttons
  // and labels exist. It runs when the page is activated.
  go->SetActive(false);
  UIMatchHistory* h = go->AddComponent<UIMatchHistory>();
  Ref<UIMatchHistory> self = h;
  Transform* t = go->transform();
  Label(t, "Title", 34, {0, 318}, {600, 50})->SetText(Localizer::Get("MatchHistory_Title"));
  h->_prevBtn = Action(t, "PrevButton", {-220, -300}, {160, 50}, Localizer::Get("MatchHistory_Prev"), self,
                       &UIMatchHistory::OnPrevPage_Clicked);
  h->_nextBtn = Action(t, "NextButton", {220, -300}, {160, 50}, Localizer::Get("MatchHistory_Next"), self,
                       &UIMatchHistory::OnNextPage_Clicked);
  h->_pageLbl = Label(t, "Page", 22, {0, -300}, {260, 40});
  h->_loading = Label(t, "Loading", 28, {0, 0}, {600, 50})->gameObject();
  h->_loading->GetComponent<Text>()->SetText(Localizer::Get("Shell_Loading"));
  return h;
}

// Forgets the page count but keeps _currentPage, so reopening the history stays at the same page
// index.
void UIMatchHistory::OnEnable() {
  _totalPages = 0;
  LoadMatches();
}

// Puts the page into its waiting state and starts no download itself. Both buttons stay locked, so
// no further page turn can begin until OnMatchDownloadComplete unlocks them.
void UIMatchHistory::LoadMatches() {
  if (_prevBtn) _prevBtn->interactable = false;
  if (_nextBtn) _nextBtn->interactable = false;
  if (_loading) _loading->SetActive(true);
}

void UIMatchHistory::OnMatchDownloadComplete() {
  // A row may already have been destroyed elsewhere, so each Ref is checked; the list is then
  // emptied so that no dead references remain.
  for (const Ref<UIMatch>& entry : _matchEntries)
    if (UIMatch* m = entry.get()) Destroy(m->gameObject());
  _matchEntries.clear();
  // Pages count from 0 inside and from 1 on screen: index 0 with 3 pages reads "Page 1 of 3".
  if (_pageLbl) _pageLbl->SetText(Format("Page {0} of {1}", _currentPage + 1, _totalPages));
  if (_prevBtn) _prevBtn->interactable = true;
  if (_nextBtn) _nextBtn->interactable = true;
  if (_loading) _loading->SetActive(false);
}

void UIMatchHistory::OnNextPage_Clicked() {
  // Wraps to the start after the last page: with 3 pages, index 2 gives 3 >= 3 and so 0. With no
  // pages the index becomes 0.
  _currentPage = _currentPage + 1 >= _totalPages ? 0 : _currentPage + 1;
  LoadMatches();
}

void UIMatchHistory::OnPrevPage_Clicked() {
  _currentPage = _currentPage - 1 < 0 ? _totalPages - 1 : _currentPage - 1;
  LoadMatches();
}

// ---------------------------------------------------------------- match ended

UIGameOverScreen* UIGameOverScreen::Build(Transform* parent) {
  GameObject* go = GameObject::Create("MatchGameOver", parent);
  screen::MakeScreenCanvas(go, 200, false);
  UIGameOverScreen* s = go->AddComponent<UIGameOverScreen>();
  Ref<UIGameOverScreen> self = s;
  Transform* t = go->transform();
  // A child of the root and not of Score, so the fade of the score group leaves it alone. Its 4000
  // units reach well past the 1280 by 720 area on other screen shapes.
  Box(t, "Shade", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.7f));
  GameObject* score = GameObject::Create("Score", t);
  screen::Place(score, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  s->_scoreCanvas = score->AddComponent<CanvasGroup>();
  Image* bg = Box(score->transform(), "ScoreBG", {0.5f, 0.5f}, {0, 60}, {700, 320}, front_style::PANEL);
  // Stays off until ScoreFadeIn has finished and scales it in.
  bg->gameObject()->SetActive(false);
  s->_scoreBG = bg->gameObject();
  s->_lbl = Label(score->transform(), "Title", 56, {0, 150}, {800, 80});
  s->_victoryStarsText = Label(score->transform(), "Stars", 30, {0, 60}, {800, 50});
  s->_coreAllyGroup =
      Box(score->transform(), "CoreAlly", {0.5f, 0.5f}, {-200, -60}, {120, 120}, Color(0.3f, 0.55f, 0.9f, 1))
          ->gameObject();
  s->_coreEnemyGroup =
      Box(score->transform(), "CoreEnemy", {0.5f, 0.5f}, {200, -60}, {120, 120}, Color(0.85f, 0.3f, 0.3f, 1))
          ->gameObject();
  // Decoration only: the focus glow is larger than the cores it is moved onto, and neither it nor
  // the confetti takes the pointer.
  Image* focus = Box(score->transform(), "WinFocus", {0.5f, 0.5f}, {0, -60}, {160, 160}, Color(1, 0.9f, 0.5f, 0.35f));
  focus->raycastTarget = false;
  s->_fxWinFocus = focus->gameObject();
  Image* confetti = Box(score->transform(), "Confetti", {0.5f, 0.5f}, {0, 200}, {900, 40}, Color(1, 0.85f, 0.3f, 0.4f));
  confetti->raycastTarget = false;
  s->_fxConfetti = confetti->gameObject();
  Button* cont = Action(score->transform(), "ContinueButton", {0, -230}, {240, 60},
                        Localizer::Get("MatchOver_Continue"), self, &UIGameOverScreen::OnClick, 26);
  // Hidden until the end of ShowCores, so the screen can't be left the moment it appears.
  cont->gameObject()->SetActive(false);
  s->_continueButton = cont->gameObject();
  return s;
}

// Subscribed in Awake and not on enabling, so that once Awake has run the screen hears the event
// even while its object is inactive.
void UIGameOverScreen::Awake() { _onMatchEnded.Keep(this, &UIGameOverScreen::OnMatchEnded); }

// Ends the subscription so that a later event does not reach a destroyed screen.
void UIGameOverScreen::OnDestroy() { _onMatchEnded.Drop(); }

void UIGameOverScreen::OnMatchEnded(void*, EventMatchEnded& e) {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  Player* remote = gm ? gm->RemotePlayer() : nullptr;
  _state = WinState::Lose;
  // The winner is tested for null first because the local player is null without a GameManager;
  // comparing two nulls would otherwise count as a win.
  if (e.Winner && e.Winner == local) {
    if (_lbl) {
      _lbl->SetText(Localizer::Get("RunHistory_Victory"));
      _lbl->SetColor(_winColor);
    }
    if (_victoryStarsText) _victoryStarsText->SetText(Localizer::Get("Victory Stars x3"));
    _state = WinState::Win;
  } else if (e.Winner && e.Winner == remote) {
    if (_lbl) {
      _lbl->SetText(Localizer::Get("Battle_Defeated"));
      _lbl->SetColor(_loseColor);
    }
    if (_victoryStarsText) _victoryStarsText->SetText(Localizer::Get("Victory Stars x1"));
  }
  // The object is activated before its coroutines start, since the event may arrive while the
  // screen is hidden.
  gameObject()->SetActive(true);
  StartCoroutine(ScoreFadeIn());
  StartCoroutine(ShowCores(_state));
  StartCoroutine(UpdateLabels());
}

Routine UIGameOverScreen::ScoreFadeIn() {
  float timer = 0;
  while (true) {
    // The alpha is simply the elapsed seconds, so after 0.25 seconds the score is a quarter
    // visible. The last step overshoots, to 1.02 for example, which is why the alpha is set to
    // exactly 1 after the loop.
    timer += Time::deltaTime();
    if (_scoreCanvas) _scoreCanvas->SetAlpha(timer);
    if (timer > 1) break;
    co_await NextFrame{};
  }
  if (_scoreCanvas) _scoreCanvas->SetAlpha(1);
  if (_scoreBG) {
    // Scaled down before it is activated, so it is never seen at full size before the bounce from
    // 0.65 to 1. SetLink ties the tween to the object, so it does not go on driving a destroyed
    // transform.
    _scoreBG->transform()->SetLocalScale({SCORE_BG_SCALE, SCORE_BG_SCALE, SCORE_BG_SCALE});
    _scoreBG->SetActive(true);
    tween::Scale(_scoreBG->transform(), 1.0f, 1).SetEase(Ease::OutBounce).SetLink(_scoreBG);
  }
}

Routine UIGameOverScreen::ShowCores(WinState state) {
  co_await Seconds{0.1f};
  // Uses world positions, so the glow lands on the core whatever their parents' offsets are. It
  // does nothing if either object is missing.
  auto moveFocusTo = [this](GameObject* group) {
    if (_fxWinFocus && group) _fxWinFocus->transform()->SetPosition(group->transform()->position());
  };
  // A win keeps both effects and marks the ally core, a loss marks the enemy core without
  // confetti, and a draw shows neither effect.
  switch (state) {
    case WinState::Win: moveFocusTo(_coreAllyGroup); break;
    case WinState::Lose:
      moveFocusTo(_coreEnemyGroup);
      if (_fxConfetti) _fxConfetti->SetActive(false);
      break;
    case WinState::Draw:
      if (_fxWinFocus) _fxWinFocus->SetActive(false);
      if (_fxConfetti) _fxConfetti->SetActive(false);
      break;
  }
  // Both cores get the punch whatever the result.
  for (GameObject* group : {_coreAllyGroup, _coreEnemyGroup})
    if (group) tween::PunchScale(group->transform(), {0.2f, 0.2f, 0.2f}, 1, 2, 1).SetLink(group);
  co_await Seconds{0.5f};
  // Comes 0.1 + 0.5 = 0.6 seconds after the start, while ScoreFadeIn, which takes over a second,
  // is still running.
  if (_continueButton) _continueButton->SetActive(true);
}

// Waits one frame and ends without touching a label; OnMatchEnded has already set the texts.
Routine UIGameOverScreen::UpdateLabels() { co_await NextFrame{}; }

void UIGameOverScreen::OnClick() {
  if (GameManager_Gauntlet::Instance) Music::StopAll();
  Settings::Scenes::GoToMatchEnded();
}
