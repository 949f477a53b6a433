/*
 * Builds the tutorial codex, a screen with three topic lists on the left and the topic pages on
 * the right, and answers its clicks. The topic table drives the build: each row yields a button in
 * its list and a hidden page, filed under the topic's value so that a click finds the page and its
 * clip again. The pages share one place on the screen, so opening a topic or changing the list
 * first hides them all and pauses the clips. The anatomy pages hold charts instead of plain text,
 * whose parts write an explanation into a tip label when pointed at. Leaving runs a coroutine that
 * covers the screen with a loading panel while the next scene loads.
 */
#include "ui/tutorial/tutorial_codex.h"

#include <functional>

#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/text/fonts.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world/video_player.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "ui/shell/ui_controller.h"

using namespace engine;

namespace {

// The values serve as indices into the arrays of lists, list names and row heights in Build, so
// their order must match the order there.
enum class CodexList { Basic, Advanced, Exploration };

// One row makes one button and one page. The order of the rows sets the order of the buttons
// within a list, while the topic's value alone decides the slot its page is filed under.
struct TopicRow {
  CodexTopic topic;
  const char* name;  // the page's keys "Codex_<name>" and "Codex_<name>_Text";
                     // the clip "Tutorials/<name>"
  CodexList list;
  // With a clip the page's text moves into a smaller box beneath it. Keep this false for the
  // anatomy pages: the clip is added whatever else the page holds, and would lie over the chart.
  bool video;
};

// In list order within each list.
constexpr TopicRow kTopics[] = {
    {CodexTopic::BoardLayout, "BoardLayout", CodexList::Basic, false},
    {CodexTopic::PlayingCards, "PlayingCards", CodexList::Basic, true},
    {CodexTopic::APCost, "APCost", CodexList::Basic, true},
    {CodexTopic::CastingTime, "CastingTime", CodexList::Basic, true},
    {CodexTopic::CardAnatomyAbility, "CardAnatomyAbility", CodexList::Basic, false},
    {CodexTopic::CardAnatomyArtifact, "CardAnatomyArtifact", CodexList::Basic, false},
    {CodexTopic::HeroAnatomy, "HeroAnatomy", CodexList::Basic, false},
    {CodexTopic::Range, "Range", CodexList::Basic, true},
    {CodexTopic::Classes, "Classes", CodexList::Basic, false},
    {CodexTopic::Schools, "Schools", CodexList::Basic, false},
    {CodexTopic::Swapping, "Swapping", CodexList::Basic, true},
    {CodexTopic::Victory, "Victory", CodexList::Basic, true},
    {CodexTopic::Defeat, "Defeat", CodexList::Basic, true},
    {CodexTopic::Respawn, "Respawn", CodexList::Basic, true},
    {CodexTopic::HealthHandicap, "HealthHandicap", CodexList::Basic, true},
    {CodexTopic::Ultimates, "Ultimates", CodexList::Basic, true},
    {CodexTopic::ComboWindows, "ComboWindows", CodexList::Advanced, true},
    {CodexTopic::ComboFinishers, "ComboFinishers", CodexList::Advanced, true},
    {CodexTopic::Pausing, "Pausing", CodexList::Advanced, true},
    {CodexTopic::PausingQueue, "PausingQueue", CodexList::Advanced, true},
    {CodexTopic::RefundCast, "RefundCast", CodexList::Advanced, true},
    {CodexTopic::Minions, "Minions", CodexList::Advanced, true},
    {CodexTopic::PlayingMinions, "PlayingMinions", CodexList::Advanced, true},
    {CodexTopic::Threat, "Threat", CodexList::Advanced, false},
    {CodexTopic::Elusive, "Elusive", CodexList::Advanced, true},
    {CodexTopic::HeroBattle, "HeroBattle", CodexList::Advanced, true},
    {CodexTopic::BattleChallenges, "BattleChallenges", CodexList::Advanced, false},
    {CodexTopic::Acts, "Acts", CodexList::Exploration, false},
    {CodexTopic::MapNodes, "MapNodes", CodexList::Exploration, false},
    {CodexTopic::ProvinceChoose, "ProvinceChoose", CodexList::Exploration, true},
    {CodexTopic::ProvinceBoss, "ProvinceBoss", CodexList::Exploration, true},
    {CodexTopic::Village, "Village", CodexList::Exploration, true},
    {CodexTopic::Camping, "Camping", CodexList::Exploration, true},
    {CodexTopic::Shrines, "Shrines", CodexList::Exploration, false},
    {CodexTopic::Backpack, "Backpack", CodexList::Exploration, true},
    {CodexTopic::BattleRewards, "BattleRewards", CodexList::Exploration, true},
    {CodexTopic::LootCache, "LootCache", CodexList::Exploration, true},
    {CodexTopic::Consumables, "Consumables", CodexList::Exploration, true},
    {CodexTopic::CardDiscovery, "CardDiscovery", CodexList::Exploration, false},
    {CodexTopic::DayNightCycle, "DayNightCycle", CodexList::Exploration, true},
};
// Only the number of rows is compared. A topic entered twice in place of another would still
// compile, and the slot of the topic left out would stay empty.
static_assert(sizeof(kTopics) / sizeof(kTopics[0]) == CODEX_TOPICS, "every topic has its row");

const Color PANEL_COLOR(0.07f, 0.08f, 0.11f, 0.97f);
const Color PART_COLOR(0.2f, 0.24f, 0.33f, 1);

void Click() { Audio::PlayOneShot(UIController::CLICK_SOUND); }

// Calls its functions when the pointer enters and leaves the object.
class PointerHover : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  // Either may stay empty, as both are tested before the call; the parts of a chart set only
  // onEnter.
  std::function<void()> onEnter, onExit;
  void OnPointerEnter(PointerEventData&) override {
    if (onEnter) onEnter();
  }
  void OnPointerExit(PointerEventData&) override {
    if (onExit) onExit();
  }
};

// Turns a member function into a handler for a button or a hover. It holds the owner through a Ref
// that is tested at each call, so a handler that fires after the Ref has gone empty does nothing.
template <class C>
std::function<void()> Call(C* owner, void (C::*member)()) {
  Ref<C> self = owner;
  return [self, member] {
    if (self) (self.get()->*member)();
  };
}

// onClick must hold a function: it is called without a test, and calling an empty std::function
// throws.
Button* CodexButton(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const std::string& text,
                    std::function<void()> onClick, float fontSize = 18) {
  Button* b = screen::TextButton(parent, name, {0.5f, 0.5f}, at, size, text, fontSize);
  // The action runs before the sound. Handlers called straight from code, as Build does with the
  // first list, therefore make no sound.
  b->onClick.AddListener([onClick] {
    onClick();
    Click();
  });
  return b;
}

// A labelled part of a chart: pointing at it calls rollover.
void ChartPart(Transform* chart, const char* name, const char* label, Vector2 at, Vector2 size,
               std::function<void()> rollover) {
  Image* part = screen::Box(chart, name, {0.5f, 0.5f}, at, size, PART_COLOR);
  // The label is a little smaller than its box, so the text keeps off the edge: a part of 150 by
  // 60 gets a label of 142 by 56.
  screen::Label(part->transform(), "Label", 15, {0, 0}, {size.x - 8, size.y - 4})->SetText(label);
  // No onExit is set, so leaving a part does not itself clear the tip; the text stays until
  // another part or the chart's own exit handler replaces it.
  part->gameObject()->AddComponent<PointerHover>()->onEnter = std::move(rollover);
}

// The chart's area: entering and leaving it toggles the chart's prompt.
template <class C>
GameObject* Chart(Transform* page, C* chart) {
  // The returned object is the parent of the chart's parts, so their positions count from the
  // middle of this area and not from the middle of the page.
  Image* area = screen::Box(page, "Chart", {0.5f, 0.5f}, {0, 10}, {720, 330}, Color(0.1f, 0.11f, 0.15f, 1));
  PointerHover* hover = area->gameObject()->AddComponent<PointerHover>();
  Ref<C> self = chart;
  hover->onEnter = [self] {
    if (self) self->OnRollToggle(true);
  };
  hover->onExit = [self] {
    if (self) self->OnRollToggle(false);
  };
  return area->gameObject();
}

// Serves both the ability and the artifact page; each gets its own chart component and its own tip
// label, so the two share no state.
void BuildCardChart(Transform* page) {
  Tutorial_CardAnatomy* chart = page->gameObject()->AddComponent<Tutorial_CardAnatomy>();
  // The tip label must be set before the closing OnRollToggle(false), which writes the prompt
  // through it; without a label the text would be dropped silently.
  chart->_tipText = screen::Label(page, "Tip", 17, {0, -225}, {740, 110});
  Transform* c = Chart(page, chart)->transform();
  ChartPart(c, "APCost", "AP", {-300, 120}, {90, 60}, Call(chart, &Tutorial_CardAnatomy::OnRollover_APCost));
  ChartPart(c, "CastTime", "Cast time", {-180, 120}, {120, 60},
            Call(chart, &Tutorial_CardAnatomy::OnRollover_CastTime));
  ChartPart(c, "TargetingPattern", "Pattern", {-40, 120}, {120, 60},
            Call(chart, &Tutorial_CardAnatomy::OnRollover_TargetingPatternIcon));
  ChartPart(c, "Range", "Range", {100, 120}, {120, 60}, Call(chart, &Tutorial_CardAnatomy::OnRollover_Range));
  ChartPart(c, "StatusIcon", "Status icon", {240, 120}, {130, 60},
            Call(chart, &Tutorial_CardAnatomy::OnRollover_StatusIcon));
  ChartPart(c, "Rarity", "Arcana / rarity", {-150, 0}, {220, 60},
            Call(chart, &Tutorial_CardAnatomy::OnRollover_Rarity));
  ChartPart(c, "ClassRequirements", "Classes", {150, 0}, {220, 60},
            Call(chart, &Tutorial_CardAnatomy::OnRollover_ClassRequirements));
  // A legend of the icon colours, hidden until the pointer reaches the "Status icon" part. Its
  // four colours repeat those in that part's tip, so change them together.
  Image* icons = screen::Box(c, "StatusIconWindow", {0.5f, 0.5f}, {0, -110}, {600, 80}, Color(0.14f, 0.12f, 0.18f, 1));
  screen::Label(icons->transform(), "Icons", 16, {0, 0}, {580, 70})
      ->SetText(
          "<color=#EE1919FF>Damage</color>   <color=#5ABE0AFF>Healing</color>  "
          " <color=#FBC700FF>Buffs</color>   "
          "<color=#B940F1FF>Debuffs</color>");
  icons->gameObject()->SetActive(false);
  chart->_statusIconWindow = icons->gameObject();
  // Called by hand once so that the prompt already stands in the tip before the pointer has
  // touched the chart.
  chart->OnRollToggle(false);
}

// Works like the card chart, but its parts come from a table: a new part needs a row here and a
// rollover method in the class.
void BuildHeroChart(Transform* page) {
  Tutorial_HeroAnatomy* chart = page->gameObject()->AddComponent<Tutorial_HeroAnatomy>();
  chart->_tipText = screen::Label(page, "Tip", 17, {0, -225}, {740, 110});
  Transform* c = Chart(page, chart)->transform();
  struct Part {
    const char* name;
    const char* label;
    Vector2 at;
    void (Tutorial_HeroAnatomy::*rollover)();
  };
  // Parts are 150 wide and stand 160 apart, which leaves 10 between neighbours: the one at -240
  // ends at -165 and the one at -80 begins at -155. The last row has three parts, so it starts at
  // -160 to stay centred.
  const Part parts[] = {
      {"ArmorBar", "Armor", {-240, 120}, &Tutorial_HeroAnatomy::OnRollover_ArmorBar},
      {"HealthBar", "Health", {-80, 120}, &Tutorial_HeroAnatomy::OnRollover_HealthBar},
      {"DelayedHealthBar", "Health preview", {80, 120}, &Tutorial_HeroAnatomy::OnRollover_DelayedHealthBar},
      {"DOTHealthBar", "Damage over time", {240, 120}, &Tutorial_HeroAnatomy::OnRollover_DOTHealthBar},
      {"EmptyHealthBar", "Empty health", {-240, 40}, &Tutorial_HeroAnatomy::OnRollover_EmptyHealthBar},
      {"HandicapBar", "Handicap", {-80, 40}, &Tutorial_HeroAnatomy::OnRollover_HandicapBar},
      {"UltBar", "Ultimate bar", {80, 40}, &Tutorial_HeroAnatomy::OnRollover_UltBar},
      {"Class", "Class", {240, 40}, &Tutorial_HeroAnatomy::OnRollover_Class},
      {"APBar", "AP bar", {-160, -40}, &Tutorial_HeroAnatomy::OnRollover_APBar},
      {"ComboBar", "Combo bar", {0, -40}, &Tutorial_HeroAnatomy::OnRollover_ComboBar},
      {"ComboMult", "Combo multiplier", {160, -40}, &Tutorial_HeroAnatomy::OnRollover_ComboMult},
  };
  // The member pointer of each row is bound to this chart here, so the table itself needs no
  // object.
  for (const Part& p : parts) ChartPart(c, p.name, p.label, p.at, {150, 60}, Call(chart, p.rollover));
  chart->OnRollToggle(false);
}

}  // namespace

// ---------------------------------------------------------------- Tutorial_Controller

Tutorial_Controller* Tutorial_Controller::Build() {
  GameObject* root = GameObject::Create("TutorialCodex");
  screen::MakeScreenCanvas(root, 0);
  screen::Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0.04f, 0.045f, 0.07f, 1));
  Tutorial_Controller* codex = root->AddComponent<Tutorial_Controller>();
  Transform* r = root->transform();

  // The three list tabs over the list column on the left, the pages on the
  // right.
  CodexButton(r, "BasicTab", {-520, 320}, {150, 46}, Localizer::Get("Codex_List_Basic"),
              Call(codex, &Tutorial_Controller::OnClick_List_Basic));
  CodexButton(r, "AdvancedTab", {-360, 320}, {150, 46}, Localizer::Get("Codex_List_Advanced"),
              Call(codex, &Tutorial_Controller::OnClick_List_Advanced));
  CodexButton(r, "ExplorationTab", {-200, 320}, {150, 46}, Localizer::Get("Codex_List_Exploration"),
              Call(codex, &Tutorial_Controller::OnClick_List_Exploration));
  codex->_listTitle = screen::Label(r, "ListTitle", 26, {-360, 270}, {460, 44});
  codex->_listTitle->SetFont(text::kSerifFont);
  CodexButton(r, "MainMenuButton", {-360, -320}, {300, 50}, Localizer::Get("Codex_MainMenu"),
              Call(codex, &Tutorial_Controller::OnClick_MainMenu), 20);

  // Pointers to the codex's own fields, so that the loop below fills them in place. The order is
  // that of CodexList.
  Ref<GameObject>* lists[] = {&codex->_basicList, &codex->_advancedList, &codex->_explorationList};
  const char* listNames[] = {"BasicList", "AdvancedList", "ExplorationList"};
  // The height at which the next button of each list goes; each list counts down on its own, so
  // rows of different lists could be mixed in the table.
  float y[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    GameObject* list = GameObject::Create(listNames[i], r);
    screen::Place(list, {0.5f, 0.5f}, {-360, -10}, {460, 560});
    *lists[i] = list;
    // The first button stands at 232 and each further one 33 lower. The 16 basic topics end at 232
    // - 15 * 33 = -263, just inside the list's lower edge at -280; a seventeenth would stand at
    // -296, below it.
    y[i] = 232;
  }
  for (const TopicRow& row : kTopics) {
    const int l = static_cast<int>(row.list);
    const std::string name = row.name;
    // The click handler outlives this loop, so it keeps a Ref to the codex and its own copy of the
    // topic.
    Ref<Tutorial_Controller> self = codex;
    const CodexTopic topic = row.topic;
    CodexButton((*lists[l])->transform(), name + "Button", {0, y[l]}, {420, 31}, Localizer::Get("Codex_" + name),
                [self, topic] {
                  if (self) self->OnClick_Topic(topic);
                },
                17);
    // Buttons are 31 high, so a step of 33 leaves a gap of 2.
    y[l] -= 33;

    // Every page gets the same place, which is why no more than one may be active at a time. At
    // 740 wide around 255 it begins at -115, clear of the lists, which end at -130.
    Image* page = screen::Box(r, name + "Page", {0.5f, 0.5f}, {255, 0}, {740, 660}, PANEL_COLOR);
    Transform* p = page->transform();
    Text* title = screen::Label(p, "Title", 30, {0, 290}, {720, 50});
    title->SetFont(text::kSerifFont);
    title->SetText(Localizer::Get("Codex_" + name));
    // These pages take their words from the chart's rollovers, so they never look up a "_Text"
    // key.
    if (row.topic == CodexTopic::CardAnatomyAbility || row.topic == CodexTopic::CardAnatomyArtifact) {
      BuildCardChart(p);
    } else if (row.topic == CodexTopic::HeroAnatomy) {
      BuildHeroChart(p);
    } else {
      // The clip reaches down to 80 - 157.5 = -77.5, and the text box beneath it spans -90 to
      // -290. Without a clip the box is 500 high and centred on the page.
      screen::Label(p, "Text", 20, {0.f, row.video ? -190.f : 0.f}, {700.f, row.video ? 200.f : 500.f},
                    TextAnchor::UpperLeft)
          ->SetText(Localizer::Get("Codex_" + name + "_Text"));
    }
    if (row.video) {
      // The clip's frames show in the upper half of the page.
      Image* screenImage = screen::Box(p, "Video", {0.5f, 0.5f}, {0, 80}, {560, 315}, Color(0, 0, 0, 1));
      // The size above is 16 to 9, as 560 / 16 * 9 = 315. The clip is only prepared here;
      // OnClick_Topic calls Play when the page opens.
      VideoPlayer* player = screenImage->gameObject()->AddComponent<VideoPlayer>();
      player->clip = "Tutorials/" + name;
      player->isLooping = true;
      player->renderMode = VideoPlayer::RenderMode::None;
      // Slots of topics without a clip stay empty, so readers must test them. The second list
      // holds just the players that exist, for pausing them all.
      codex->_video[static_cast<size_t>(row.topic)] = player;
      codex->_allVideos.emplace_back(player);
    }
    // Hidden only after its contents are in place; the page waits for its topic's click.
    page->gameObject()->SetActive(false);
    codex->_content[static_cast<size_t>(row.topic)] = page->gameObject();
    codex->_allContent.emplace_back(page->gameObject());
  }

  // Made after the lists and pages so that it lies over them, and large enough to cover the whole
  // screen.
  Image* loading = screen::Box(r, "LoadingPanel", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.92f));
  screen::Label(loading->transform(), "Caption", 28, {0, 30}, {600, 50})->SetText(Localizer::Get("Shell_Loading"));
  Image* track =
      screen::Box(loading->transform(), "Progress", {0.5f, 0.5f}, {0, -20}, {600, 16}, Color(0.2f, 0.22f, 0.28f, 1));
  GameObject* fill = GameObject::Create("Fill", track->transform());
  // Anchors at both corners and no extra size stretch the fill over the whole track; the slider
  // then drives this rect to show the progress.
  RectTransform* frt = RectTransform::Of(fill);
  frt->SetAnchorMin({0, 0});
  frt->SetAnchorMax({1, 1});
  frt->SetSizeDelta({0, 0});
  fill->AddComponent<Image>()->SetColor(Color(0.86f, 0.68f, 0.26f, 1));
  codex->_progressSld = track->gameObject()->AddComponent<Slider>();
  codex->_progressSld->fillRect = frt;
  // The bar only reports progress, so the player must not be able to drag it.
  codex->_progressSld->interactable = false;
  codex->_progressSld->SetValueWithoutNotify(0);
  loading->gameObject()->SetActive(false);
  codex->_loadingPanel = loading->gameObject();

  // Has to come last, as it needs the lists, the title and the pages. All three lists are still
  // active at this point, and this call hides the other two. The codex opens with a list but no
  // page.
  codex->OnClick_List_Basic();
  return codex;
}

// Leaves the lists and their title alone, so OnClick_Topic can change the page while the current
// list stays up. Clips must be paused as well as hidden with their page, and a null entry is
// skipped.
void Tutorial_Controller::ResetAll() {
  for (const auto& page : _allContent)
    if (page) page->SetActive(false);
  for (const auto& video : _allVideos)
    if (video) video->Pause();
}

// Leaves no list showing, so the caller has to activate one afterwards, as ShowList does.
void Tutorial_Controller::ResetAllLists() {
  for (const auto* list : {&_basicList, &_advancedList, &_explorationList})
    if (*list) (*list)->SetActive(false);
}

namespace {
// Changing the list also closes the open page, so a page from one list never stands beside
// another. The list is activated after the reset, which would otherwise hide it again.
void ShowList(Tutorial_Controller& codex, const Ref<GameObject>& list, const char* title) {
  codex.ResetAll();
  codex.ResetAllLists();
  if (list) list->SetActive(true);
  if (codex._listTitle) codex._listTitle->SetText(title);
}
}  // namespace

void Tutorial_Controller::OnClick_List_Basic() { ShowList(*this, _basicList, BASIC_TITLE); }
void Tutorial_Controller::OnClick_List_Advanced() { ShowList(*this, _advancedList, ADVANCED_TITLE); }
void Tutorial_Controller::OnClick_List_Exploration() { ShowList(*this, _explorationList, EXPLORATION_TITLE); }

// The load runs as a coroutine, so this returns at once and the screen can go on drawing the
// loading panel.
void Tutorial_Controller::OnClick_MainMenu() { StartCoroutine(LoadCO(Settings::Scenes::MATCH_ENDED_SCENE)); }

// Shows the topic's page without switching lists: opening a topic from another list by code would
// leave the old list beside it.
void Tutorial_Controller::OnClick_Topic(CodexTopic topic) {
  const auto i = static_cast<size_t>(topic);
  // A value outside the page slots is ignored. The same index is then used on the clips without a
  // second test, so both containers must be the same length.
  if (i >= _content.size()) return;
  ResetAll();
  // The page is activated before Play because the player sits on an object inside it. Clicking the
  // topic already open passes through the reset too, so its clip is paused and then played again.
  if (_content[i]) _content[i]->SetActive(true);
  if (_video[i]) _video[i]->Play();
}

// The name is taken by value on purpose: the coroutine reads it after its first wait, when a
// reference to the caller's temporary string would no longer be valid.
Routine Tutorial_Controller::LoadCO(std::string level) {
  if (_loadingPanel) {
    _loadingPanel->SetActive(true);
    // Moved behind its siblings in order, and so drawn over them, even if something was added to
    // the root after Build.
    _loadingPanel->transform()->SetAsLastSibling();
  }
  // Gives the loading panel half a second on screen before the load begins.
  co_await Seconds{0.5f};
  std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(level, LoadSceneMode::Single);
  // If the load cannot start, the panel is taken down again, so the player is back at the codex
  // instead of stuck behind the cover.
  if (!load) {
    GameLog::Error("Tutorial codex: the scene \"" + level + "\" could not be loaded");
    if (_loadingPanel) _loadingPanel->SetActive(false);
    co_return;
  }
  // Updates the bar once a frame until the load is done. The panel is not hidden afterwards,
  // because a load in Single mode replaces this scene.
  while (!load->isDone()) {
    if (_progressSld) _progressSld->SetValue(load->progress());
    co_await EndOfFrame{};
  }
}

// ---------------------------------------------------------------- the charts

void Tutorial_CardAnatomy::Tip(const char* text) {
  // A chart without a tip label ignores its texts, so the rollovers need no test of their own.
  if (_tipText) _tipText->SetText(text);
}

// Only leaving changes the text. On entering, the prompt stays until the pointer reaches a part.
void Tutorial_CardAnatomy::OnRollToggle(bool on) {
  if (!on) Tip(PROMPT);
}
void Tutorial_CardAnatomy::OnRollover_APCost() {
  // Adjacent literals are joined without a gap, so each piece carries its own space at the break.
  // The rollovers below follow the same pattern.
  Tip("AP Cost: Your Hero must have at least this much AP (Action Points) to "
      "play this card.");
}
void Tutorial_CardAnatomy::OnRollover_CastTime() {
  Tip("Casting Time: Each card takes a certain amount of time to charge and "
      "cast. During this time, the card can "
      "still be interrupted and canceled.");
}
void Tutorial_CardAnatomy::OnRollover_TargetingPatternIcon() {
  Tip("Targeting Pattern: Some card hit more than one target. This icon "
      "indicates if it's an AOE (Area of Effect), "
      "In a Line, Cleave, or a Location Effect.");
}
void Tutorial_CardAnatomy::OnRollover_Range() {
  Tip("Range: This indicates the Lanes this card can target, relative to the "
      "Caster. Red targets the enemy side of "
      "the board, green targets your allies.");
}
void Tutorial_CardAnatomy::OnRollover_StatusIcon() {
  // The colour tags are rich text markup and must be closed in each text. The length of about 20
  // seconds is plain wording, not read from a setting.
  Tip("Status Icon: Indicates what the card does. There are many status icons, "
      "<color=#EE1919FF>Damage "
      "(Red)</color> and <color=#5ABE0AFF>Healing (Green)</color> are most "
      "common. They can also indicate "
      "<color=#FBC700FF>Buffs (Yellow)</color>, and <color=#B940F1FF>Debuffs "
      "(Purple)</color> which typically last "
      "around 20 seconds.");
  // This is the one rollover that does more than set the tip: it also reveals the colour legend.
  if (_statusIconWindow) _statusIconWindow->SetActive(true);
}
void Tutorial_CardAnatomy::OnRollover_Rarity() {
  Tip("Arcana Value: The number represents the card level. Each Arcana point "
      "increases the wearers HP and Power "
      "significantly. \n\nRarity Color: The color indicates the drop rate and "
      "quality of the card. "
      "<color=#FFFFFF>Common</color>, <color=#006BFF>Rare</color>, "
      "<color=#F100FF>Epic</color>, "
      "<color=#FFC300>Legendary</color>.");
}
void Tutorial_CardAnatomy::OnRollover_ClassRequirements() {
  Tip("Class Requirements: Ability cards can only be equipped onto specific "
      "Hero Classes.");
}

void Tutorial_HeroAnatomy::Tip(const char* text) {
  if (_tipText) _tipText->SetText(text);
}

// Same rule as in the card chart: the prompt returns on leaving, and entering changes nothing.
void Tutorial_HeroAnatomy::OnRollToggle(bool on) {
  if (!on) Tip(PROMPT);
}
void Tutorial_HeroAnatomy::OnRollover_ArmorBar() {
  Tip("Armor Bar: Armor protects against incoming damage. It is temporary and "
      "wears away slowly over time.");
}
void Tutorial_HeroAnatomy::OnRollover_HealthBar() {
  Tip("Health Bar: Represents your Hero's Health. When all these bars are "
      "empty, the Hero is Taken Down. While on "
      "Takedown, all damage is dealt to the Health Handicap bar.");
}
void Tutorial_HeroAnatomy::OnRollover_DelayedHealthBar() {
  Tip("Health Preview: Shows where the Hero's Health will be after an incoming "
      "attack hits the Hero.");
}
void Tutorial_HeroAnatomy::OnRollover_DOTHealthBar() {
  Tip("Damage Over Time Preview: Shows the remaining damage to be delivered to "
      "the Hero from lasting damage effects.");
}
void Tutorial_HeroAnatomy::OnRollover_EmptyHealthBar() {
  Tip("Empty Health Bar: Normal missing Health. When Revived, Health will fill "
      "this whole area again.");
}
void Tutorial_HeroAnatomy::OnRollover_HandicapBar() {
  Tip("Health Handicap Bar: Shows the amount of un-recoverable Health on the "
      "Hero. When healed or revived, this will "
      "not refill. Heroes can remove Health Handicap at Inns, and various "
      "other places around the map.");
}
void Tutorial_HeroAnatomy::OnRollover_UltBar() {
  Tip("Ultimate Bar: Each Hero has an Ultimate card that will draw next "
      "whenever this bar is full. Each AP (Action "
      "Point) this Hero spends contributes 1 point to their Ult Bar.");
}
void Tutorial_HeroAnatomy::OnRollover_Class() {
  Tip("Hero Class: Each Hero belongs to a Class. The Class indicates the play "
      "style and inherit strengths and "
      "weaknesses of that Hero.");
}
void Tutorial_HeroAnatomy::OnRollover_APBar() {
  Tip("AP Bar: AP (Action Points) are required to play all cards. They "
      "recharge slowly over time for each Hero.");
}
void Tutorial_HeroAnatomy::OnRollover_ComboBar() {
  // The 2 seconds are written into the text and not taken from the battle rules, so a change to
  // the rule needs a change here too.
  Tip("Combo Bar: Every card leaves behind a Combo Window for several seconds. "
      "More hits reopen the Combo Windows. "
      "Minion hits also add 2 seconds to the Window per hit.");
}
void Tutorial_HeroAnatomy::OnRollover_ComboMult() {
  Tip("Combo Multiplier: Combos stack up with each hit. Combo Finisher Cards "
      "can consume the stacks for big rewards.");
}
