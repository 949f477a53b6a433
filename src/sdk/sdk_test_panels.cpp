/*
 * Builds two test screens from code and wires their buttons to the publisher library. Each Build
 * makes the named scene objects before it adds the component, and OnEnable later finds them by
 * those same names, so a name changed in one place must change in the other. The tester panel
 * blocks the main thread in Await, lets handlers on the completing thread queue text through
 * Prepare, and draws it with ShowPrepared once the wait ends. The leaderboard panel does not wait:
 * its answers come back through ThenOnMainThread, and a Ref tells whether the panel still exists.
 */
#include "sdk/sdk_test_panels.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <future>
#include <iomanip>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/java_bridge.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"

using namespace engine;
using namespace Ludavox;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

const Color PANEL_COLOR(0.07f, 0.08f, 0.12f, 1);
const Color FIELD_COLOR(0.15f, 0.16f, 0.2f, 1);

// The caption object gets the suffix "Caption", so an exact search for the field's name reaches
// the box that carries the InputField and not its label. The y axis points up: the caption sits 34
// above the box.
InputField* Field(Transform* parent, const char* name, const char* caption, Vector2 at, float width) {
  Label(parent, std::string(name) + "Caption", 16, {at.x, at.y + 34}, {width, 24}, TextAnchor::MiddleLeft)
      ->SetText(caption);
  Image* box = Box(parent, name, {0.5f, 0.5f}, at, {width, 44}, FIELD_COLOR);
  InputField* field = box->gameObject()->AddComponent<InputField>();
  field->textComponent = Label(box->transform(), "Text", 18, {0, 0}, {width - 16, 36}, TextAnchor::MiddleLeft);
  return field;
}

// Searches depth first and returns the first exact, case-sensitive match; the root itself is never
// compared. Names looked up this way must therefore be unique below the root, or an earlier object
// hides a later one. A null root gives null, which lets callers pass on a failed lookup unchecked.
GameObject* Child(GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  Transform* t = root->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* c = t->GetChild(i)->gameObject();
    if (c->name == name) return c;
    if (GameObject* deeper = Child(c, name)) return deeper;
  }
  return nullptr;
}

template <class T>
T* Find(GameObject* root, const std::string& name) {
  // A missing object and an object without the wanted component end the same way: one logged error
  // and a null the caller has to test.
  GameObject* go = Child(root, name);
  T* found = go ? go->GetComponent<T>() : nullptr;
  if (!found) GameLog::Error("SDK test panels: the scene object \"" + name + "\" is missing");
  return found;
}

template <class Int>
std::optional<Int> ParseWhole(const std::string& text) {
  Int value{};
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and takes no plus sign, and stops at the first character that does
  // not fit. "10" gives 10 and "-5" gives -5; "10x" stops before the end, "" holds no digits and a
  // number too large for Int sets ec, so those three give none.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::string HexPairs(const std::vector<std::uint8_t>& bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The dash goes before each byte but the first, so none trails: the bytes 10 and 255 give
    // "0A-FF", and an empty list gives an empty string.
    if (i) out += '-';
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// Waits on the main thread until handler(result) has run on the thread that completed the
// answer; an answer that completed with an error is logged and handed to onError.
template <class R>
void Await(const Future<R>& answer, std::function<void(const R&)> handler,
           std::function<void(const std::string&)> onError) {
  // The promise and both handlers are reached by reference from the other thread. That holds
  // because this frame stays alive until the wait below returns, and for the same reason callers
  // may capture their own locals by reference.
  std::promise<void> done;
  answer.Then([&](const Future<R>& f) {
    try {
      // Get throws when the answer carries an error, and an exception from the handler itself
      // lands in the same catch, so onError can follow a handler that has already done part of its
      // work.
      handler(f.Get());
    } catch (const std::exception& e) {
      GameLog::Error(std::string("SdkTester: the answer failed: ") + e.what());
      onError(e.what());
    }
    // Released last, after the handler or onError has finished. Setting it earlier would let the
    // caller read its result while the handler is still writing it.
    done.set_value();
  });
  // The waiting thread can do nothing else meanwhile, so the continuation must not be one that is
  // queued for this same thread: it would never run and the wait would never end.
  done.get_future().wait();
}

// One row of the leaderboard table: the player's name, rank, position, score and a cursor button.
GameObject* BuildRow(Transform* parent, const char* name) {
  // The child names made here are the ones drawEntry and renderEntries look up to fill a row. The
  // cursor button starts without text, because its label depends on the row's place in the page.
  GameObject* row = Box(parent, name, {0.5f, 0.5f}, {0, 0}, {1180, 64}, FIELD_COLOR)->gameObject();
  Transform* r = row->transform();
  Label(r, "Name", 20, {-390, 0}, {360, 56}, TextAnchor::MiddleLeft);
  Label(r, "Rank", 20, {-110, 0}, {140, 56});
  Label(r, "Pos", 20, {40, 0}, {140, 56});
  Label(r, "Score", 20, {200, 0}, {160, 56});
  TextButton(r, "CursorButton", {0.5f, 0.5f}, {440, 0}, {280, 52}, "", 16);
  return row;
}

}  // namespace

// ================================================================ LeaderboardsPanel

LeaderboardsPanel* LeaderboardsPanel::Build(Transform* parent) {
  GameObject* go = Box(parent, "LeaderboardsPanel", {0.5f, 0.5f}, {0, 0}, screen::REFERENCE, PANEL_COLOR)->gameObject();
  // Switched off before the component is added, so the panel stays hidden until ShowLeaderboard
  // activates it.
  go->SetActive(false);
  Transform* p = go->transform();
  Label(p, "Title", 28, {-300, 320}, {600, 44}, TextAnchor::MiddleLeft)->SetText("Leaderboards and stats");

  Field(p, "submitStatNameInputField", "Stat name", {-460, 240}, 280);
  Field(p, "submitStatValueInputField", "Stat value", {-190, 240}, 200);
  Field(p, "GetEntriesName", "Leaderboard", {-460, 150}, 280);
  Field(p, "GetEntriesCount", "Entries", {-190, 150}, 200);
  Field(p, "GetEntriesCursor", "Cursor", {160, 150}, 440);

  // The first argument is the key SetUp binds an action to; the second is just the text shown.
  auto button = [p](const char* name, const char* text, Vector2 at) {
    TextButton(p, name, {0.5f, 0.5f}, at, {196, 48}, text, 18);
  };
  button("SubmitStat", "Submit stat", {40, 240});
  button("SubmitStatNow", "Submit stat now", {250, 240});
  button("GetAggregatedStat", "Aggregated stat", {460, 240});
  button("Exit", "Exit", {530, 320});
  button("GetTopEntries", "Top entries", {-525, 80});
  button("GetMoreBefore", "More before", {-315, 80});
  button("GetMoreAfter", "More after", {-105, 80});
  button("GetSurrounding", "Around me", {105, 80});
  button("GetCurrentPlayerEntry", "My entry", {315, 80});
  button("GetInfo", "Board info", {525, 80});

  Text* message = Label(p, "textResult", 20, {0, -40}, {1180, 120}, TextAnchor::UpperLeft);
  message->gameObject()->SetActive(false);

  // The rows stand ROW_TOP below the content's origin, which sits that far above the table's top.
  GameObject* content = GameObject::Create("LeaderboardsPanelContent", p);
  // For row 0 the two offsets cancel: (ROW_TOP - 10) - ROW_TOP = -10, so the first row stands 10
  // below the panel's centre whatever ROW_TOP is.
  screen::Place(content, {0.5f, 0.5f}, {0, ROW_TOP - 10}, {1200, 10});
  BuildRow(p, "ResultRowTemplate")->SetActive(false);

  // Added after the children, so that SetUp finds them by name whenever OnEnable first runs.
  LeaderboardsPanel* panel = go->AddComponent<LeaderboardsPanel>();
  panel->textResult = message->gameObject();
  return panel;
}

void LeaderboardsPanel::OnEnable() {
  // The panel is hidden by exit and shown again by ShowLeaderboard, so it can be enabled many
  // times. Without this flag each showing would add the listeners again and one click would send
  // several requests.
  if (setUp_) return;
  setUp_ = true;
  SetUp();
}

void LeaderboardsPanel::SetUp() {
  Ref<LeaderboardsPanel> self(this);
  // Ties an input field to the member function that stores its text, which the request methods
  // read later instead of asking the field. A missing field is skipped, since Find has already
  // logged it.
  auto bindField = [&](const char* name, void (LeaderboardsPanel::*store)(const std::string&), const char* first) {
    InputField* field = Find<InputField>(gameObject(), name);
    if (!field) return;
    field->onValueChanged.AddListener([self, store](const std::string& text) {
      if (LeaderboardsPanel* p = self.get()) (p->*store)(text);
    });
    // Set after the listener is added, so a change raised by SetText also reaches the stored
    // value. In the other order the field could show a starting text that the requests do not use.
    if (first) field->SetText(first);
  };
  bindField("submitStatNameInputField", &LeaderboardsPanel::onSubmitStatNameChanged, "SAMPLE_STAT");
  bindField("submitStatValueInputField", &LeaderboardsPanel::onSubmitStatValueChanged, "10");
  bindField("GetEntriesName", &LeaderboardsPanel::onLeaderboardNameChanged, "SAMPLE_LEADERBOARD");
  bindField("GetEntriesCount", &LeaderboardsPanel::onLeaderboardValueChanged, "10");
  // No starting text: a cursor comes from a page already received, by way of a row's cursor button
  // or typed in by hand.
  bindField("GetEntriesCursor", &LeaderboardsPanel::onCursorChanged, nullptr);

  auto bindButton = [&](const char* name, void (LeaderboardsPanel::*action)()) {
    if (Button* b = Find<Button>(gameObject(), name))
      b->onClick.AddListener([self, action] {
        if (LeaderboardsPanel* p = self.get()) (p->*action)();
      });
  };
  bindButton("SubmitStat", &LeaderboardsPanel::onSubmitStat);
  bindButton("SubmitStatNow", &LeaderboardsPanel::onSubmitStatNow);
  bindButton("GetAggregatedStat", &LeaderboardsPanel::onGetAggregatedStat);
  bindButton("GetTopEntries", &LeaderboardsPanel::getTopEntries);
  bindButton("GetMoreBefore", &LeaderboardsPanel::getMoreEntriesBeforeSubmit);
  bindButton("GetMoreAfter", &LeaderboardsPanel::getMoreEntriesAfterSubmit);
  bindButton("GetSurrounding", &LeaderboardsPanel::getPlayerSurroundingEntries);
  bindButton("GetCurrentPlayerEntry", &LeaderboardsPanel::getCurrentPlayerEntry);
  bindButton("GetInfo", &LeaderboardsPanel::getInfo);
  bindButton("Exit", &LeaderboardsPanel::exit);
}

template <class Request>
void LeaderboardsPanel::Ask(const char* operation, Request request) {
  // Catches what the call throws before it returns a future; an error carried by the answer itself
  // arrives later and never passes through here. The request runs at once, inside this call, so
  // the lambdas handed in may capture locals by reference.
  try {
    request();
  } catch (const std::exception& e) {
    GameLog::Error(std::string("LeaderboardsPanel: ") + operation + " failed: " + e.what());
    showResultMessage(std::string(operation) + " failed: " + e.what());
  }
}

int32_t LeaderboardsPanel::convertValue() {
  // A text that is no whole number gives -1, and the callers drop every count below zero, so a
  // typed "-5" is turned down as well. Zero passes and is sent to the library.
  if (std::optional<int32_t> count = ParseWhole<int32_t>(leaderboardValue)) return *count;
  QzLog::Log("Invalid leaderboard count value " + leaderboardValue);
  return -1;
}

void LeaderboardsPanel::onSubmitStat() {
  std::optional<int64_t> value = ParseWhole<int64_t>(submitStatValue);
  // Checked before Ask, so a bad number sends nothing and leaves the result shown so far in place.
  if (!value) {
    QzLog::Log("LeaderboardsPanel: the stat value " + submitStatValue + " is no whole number; nothing is sent");
    return;
  }
  Ask("SubmitStat", [&] {
    Stats::SubmitStat(Stats::StatItem(submitStatName, *value));
    // There is no answer to wait for, so this message says that the call returned, not that the
    // stat was recorded.
    showResultMessage("Stat fired and forgotten!");
  });
}

void LeaderboardsPanel::onSubmitStatNow() {
  std::optional<int64_t> value = ParseWhole<int64_t>(submitStatValue);
  if (!value) {
    QzLog::Log("LeaderboardsPanel: the stat value " + submitStatValue + " is no whole number; nothing is sent");
    return;
  }
  Ref<LeaderboardsPanel> self(this);
  Ask("SubmitStatNow", [&] {
    // The handler outlives this click, so it takes the Ref by value; a captured this could point
    // to a destroyed panel by the time the answer comes.
    ThenOnMainThread<Stats::SubmitStatResult>(
        Stats::SubmitStatNow(Stats::StatItem(submitStatName, *value)), [self](const auto& answer) {
          LeaderboardsPanel* p = self.get();
          if (!p) return;
          const Stats::SubmitStatResult r = answer.Get();
          std::string m =
              "SubmitStatNow status: " + StatusName(r.status) + "(" + std::to_string(static_cast<int>(r.status)) + ")";
          // Either stat may be absent, even with an Ok status, when the response had none with a
          // usable name; each line is added on its own.
          if (r.submittedStat)
            m +=
                "\nsubmittedStat = (" + r.submittedStat->name() + ", " + std::to_string(r.submittedStat->value()) + ")";
          if (r.aggregatedStat)
            m += "\naggregatedStat = (" + r.aggregatedStat->name() + ", " + std::to_string(r.aggregatedStat->value()) +
                 ")";
          p->showResultMessage(m);
        });
  });
}

void LeaderboardsPanel::onGetAggregatedStat() {
  Ref<LeaderboardsPanel> self(this);
  Ask("GetAggregatedStat", [&] {
    ThenOnMainThread<Stats::AggregatedStatResult>(Stats::GetAggregatedStat(submitStatName), [self](const auto& answer) {
      LeaderboardsPanel* p = self.get();
      if (!p) return;
      const Stats::AggregatedStatResult r = answer.Get();
      std::string m = "GetAggregatedStat status: " + StatusName(r.status);
      if (r.aggregatedStat)
        m += "\n(" + r.aggregatedStat->name() + ", " + std::to_string(r.aggregatedStat->value()) + ")";
      p->showResultMessage(m);
    });
  });
}

namespace {
// Draws the answer on the main thread when it arrives, if the panel is still there.
template <class R>
void DrawWhenAnswered(const Future<R>& answer, Ref<LeaderboardsPanel> panel,
                      void (LeaderboardsPanel::*render)(const R&)) {
  // The Ref and the member pointer are copied because the caller has returned by the time this
  // runs. A panel closed by exit still exists, so its late answer is drawn while hidden. With two
  // requests under way, the answer that arrives last replaces the other's rows.
  ThenOnMainThread<R>(answer, [panel, render](const Future<R>& done) {
    LeaderboardsPanel* p = panel.get();
    if (!p) return;
    try {
      (p->*render)(done.Get());
    } catch (const std::exception& e) {
      GameLog::Error(std::string("LeaderboardsPanel: the answer failed: ") + e.what());
      p->showResultMessage(std::string("The answer failed: ") + e.what());
    }
  });
}
}  // namespace

void LeaderboardsPanel::getTopEntries() {
  const int32_t count = convertValue();
  if (count < 0) return;
  Ask("GetTopEntries", [&] {
    DrawWhenAnswered(Leaderboards::GetTopEntries(leaderboardName, count), Ref<LeaderboardsPanel>(this),
                     &LeaderboardsPanel::renderEntries);
  });
}

void LeaderboardsPanel::getMoreEntries(FetchDirection direction) {
  const int32_t count = convertValue();
  if (count < 0) return;
  Ask("GetMoreEntries", [&] {
    // The cursor is the stored text of the cursor field. A page's start cursor belongs with "More
    // before" and its end cursor with "More after"; nothing here checks that the two match.
    DrawWhenAnswered(Leaderboards::GetMoreEntries(leaderboardName, count, cursorValue, direction),
                     Ref<LeaderboardsPanel>(this), &LeaderboardsPanel::renderEntries);
  });
}

void LeaderboardsPanel::getPlayerSurroundingEntries() {
  const int32_t count = convertValue();
  if (count < 0) return;
  Ask("GetEntriesAroundCurrentPlayer", [&] {
    DrawWhenAnswered(Leaderboards::GetEntriesAroundCurrentPlayer(leaderboardName, count), Ref<LeaderboardsPanel>(this),
                     &LeaderboardsPanel::renderEntries);
  });
}

void LeaderboardsPanel::getCurrentPlayerEntry() {
  Ask("GetCurrentPlayerEntry", [&] {
    DrawWhenAnswered(Leaderboards::GetCurrentPlayerEntry(leaderboardName), Ref<LeaderboardsPanel>(this),
                     &LeaderboardsPanel::renderEntry);
  });
}

void LeaderboardsPanel::getInfo() {
  Ask("GetLeaderboardInfo", [&] {
    DrawWhenAnswered(Leaderboards::GetLeaderboardInfo(leaderboardName), Ref<LeaderboardsPanel>(this),
                     &LeaderboardsPanel::renderInfo);
  });
}

void LeaderboardsPanel::exit() { gameObject()->SetActive(false); }

// Rows are held by Ref, so one that has already been destroyed is passed over. The message is
// hidden but keeps its text, which is why ResultMessage asks whether it is active before reading
// it.
void LeaderboardsPanel::clearResultsTable() {
  for (const Ref<GameObject>& row : resultRows)
    if (GameObject* go = row.get()) Destroy(go);
  resultRows.clear();
  if (GameObject* m = textResult.get()) m->SetActive(false);
}

void LeaderboardsPanel::showResultMessage(const std::string& message) {
  // Must come before the activation below, because clearing also hides the message object. It
  // makes rows and message exclude each other.
  clearResultsTable();
  GameObject* m = textResult.get();
  if (!m) return;
  m->SetActive(true);
  m->GetComponent<Text>()->SetText(message);
}

std::string LeaderboardsPanel::ResultMessage() const {
  GameObject* m = textResult.get();
  return m && m->activeSelf() ? m->GetComponent<Text>()->text() : "";
}

void LeaderboardsPanel::renderEntries(const LeaderboardEntriesResult& result) {
  // Runs before the status is looked at, so rows of an earlier answer do not stay beside an error
  // or an answer without a page.
  clearResultsTable();
  if (result.status != LeaderboardStatus::Ok) {
    showResultMessage("Error result, status: " + StatusName(result.status));
    return;
  }
  if (!result.page) return;
  const auto& entries = result.page->leaderboardEntries;
  Ref<LeaderboardsPanel> self(this);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    GameObject* row = drawEntry(static_cast<int>(i), entries[i]);
    // drawEntry gives null when its scene objects are missing; Child passes that on as null, and
    // the row is skipped.
    GameObject* cursorButton = Child(row, "CursorButton");
    if (!cursorButton) continue;
    const bool first = i == 0, last = i + 1 == entries.size();
    // Just the ends of the page have a cursor: with 10 entries, rows 0 and 9 keep their button and
    // rows 1 to 8 hide it. A page of one entry counts as first and so offers the start cursor.
    cursorButton->SetActive(first || last);
    if (!first && !last) continue;
    const std::string cursor = first ? result.page->startCursor : result.page->endCursor;
    if (Text* label = cursorButton->GetComponentInChildren<Text>()) label->SetText(cursor);
    // The cursor is copied into the listener, as the result is gone by the time of a click. The
    // click sends nothing; it fills the cursor field, and the next "More" button uses the value
    // stored from there.
    cursorButton->GetComponent<Button>()->onClick.AddListener([self, cursor] {
      LeaderboardsPanel* p = self.get();
      if (!p) return;
      if (InputField* field = Find<InputField>(p->gameObject(), "GetEntriesCursor")) field->SetText(cursor);
    });
  }
}

void LeaderboardsPanel::renderEntry(const LeaderboardEntryResult& result) {
  clearResultsTable();
  if (result.status != LeaderboardStatus::Ok) {
    showResultMessage("Error result, status: " + StatusName(result.status));
    return;
  }
  if (result.entry) drawEntry(0, *result.entry);
}

void LeaderboardsPanel::renderInfo(const LeaderboardInfoResult& result) {
  clearResultsTable();
  if (result.status != LeaderboardStatus::Ok) {
    showResultMessage("Error result, status: " + StatusName(result.status));
    return;
  }
  // An Ok answer without info is still shown, as count 0 with an empty name.
  const LeaderboardInfo info = result.leaderboardInfo.value_or(LeaderboardInfo{});
  showResultMessage("Status: " + StatusName(result.status) + ", Count: " + std::to_string(info.count) +
                    ", Name: " + info.name);
}

GameObject* LeaderboardsPanel::drawEntry(int i, const LeaderboardEntry& entry) {
  GameObject* rowTemplate = Child(gameObject(), "ResultRowTemplate");
  GameObject* content = Child(gameObject(), "LeaderboardsPanelContent");
  if (!rowTemplate || !content) {
    GameLog::Error("LeaderboardsPanel: the row template or the row parent is missing");
    return nullptr;
  }
  // A shown copy of the template, under the row parent.
  GameObject* row = BuildRow(content->transform(), "ResultRow");
  // Recorded as soon as it is made, since clearResultsTable removes the rows on this list and no
  // others.
  resultRows.emplace_back(row);
  // Each row stands ROW_STEP lower than the one before; the negative sign moves it down.
  row->GetComponent<RectTransform>()->SetAnchoredPosition({0, -ROW_STEP * i - ROW_TOP});
  auto set = [row](const char* name, const std::string& text) {
    if (GameObject* c = Child(row, name)) c->GetComponent<Text>()->SetText(text);
  };
  set("Name", entry.playerIdentity.handle.value_or(entry.playerIdentity.playerId));
  set("Rank", std::to_string(entry.rank));
  set("Pos", std::to_string(entry.position));
  set("Score", std::to_string(entry.score));
  return row;
}

// ================================================================ SdkTester

const std::vector<std::string>& SdkTester::TestPlayerIds() {
  static const std::vector<std::string> ids = {"01HQ7ZK3M9TESTACCOUNT0001A", "01HQ7ZK3M9TESTACCOUNT0002B",
                                               "01HQ7ZK3M9TESTACCOUNT0003C"};
  return ids;
}

SdkTester* SdkTester::Build(Transform* parent) {
  GameObject* go = Box(parent, "SdkTester", {0.5f, 0.5f}, {0, 0}, screen::REFERENCE, PANEL_COLOR)->gameObject();
  Transform* p = go->transform();
  Label(p, "Title", 28, {-300, 320}, {600, 44}, TextAnchor::MiddleLeft)->SetText("Publisher library test");
  const std::pair<const char*, const char*> buttons[] = {
      {"showLudavoxUi", "Show access button"},
      {"hideLudavoxUi", "Hide access button"},
      {"setLocale", "Set locale en-US"},
      {"saveSlot", "Save slot"},
      {"readSlot", "Read slot"},
      {"deleteSlot", "Delete slot"},
      {"getSlotIds", "Slot ids"},
      {"resolveConflict", "Resolve conflict"},
      {"saveReadLoop", "Save-read loop"},
      {"getCurrentPlayer", "Current player"},
      {"getPlayerIdentities", "Player identities"},
      {"showLeaderboard", "Leaderboards"},
  };
  // Four columns, filled row by row: button 5, "deleteSlot", goes to column 1 of row 1, at x =
  // -420 + 280 = -140 and y = 240 - 70 = 170. The 12 is the length of the table above and must
  // grow with it, or a new entry gets no button.
  for (int i = 0; i < 12; ++i)
    TextButton(p, buttons[i].first, {0.5f, 0.5f}, {-420.0f + 280 * (i % 4), 240.0f - 70 * (i / 4)}, {260, 56},
               buttons[i].second, 20);
  Box(p, "debugBox", {0.5f, 0.5f}, {0, -150}, {1220, 300}, FIELD_COLOR);
  Label(p, "debugText", 16, {0, -150}, {1200, 290}, TextAnchor::UpperLeft);
  SdkTester* tester = go->AddComponent<SdkTester>();
  // Built under the same parent as the tester's buttons, so searches from the tester also walk
  // through this panel; names must not clash between the two.
  tester->leaderboardsPanel = LeaderboardsPanel::Build(p);
  Ref<SdkTester> self(tester);
  // The twelfth button is bound here and not in OnEnable's table, so an exception from it is not
  // caught and shown as a failed action. The lookup goes unchecked because the table above has
  // just made the button.
  GetChildWithName(go, "showLeaderboard")->GetComponent<Button>()->onClick.AddListener([self] {
    if (SdkTester* t = self.get()) t->ShowLeaderboard();
  });
  return tester;
}

void SdkTester::RegisterScene() {
  // Nothing is built yet; the function is kept with the scene name and makes the canvas and the
  // tester when it is called.
  SceneManager::Register(SCENE, [](Scene&) {
    GameObject* root = GameObject::Create("SdkTesterCanvas");
    screen::MakeScreenCanvas(root, 100);
    Build(root->transform());
  });
}

void SdkTester::OnEnable() {
  // Keeps a second enabling from adding the listeners again, which would run each action twice per
  // click.
  if (setUp_) return;
  setUp_ = true;
  engine::Debug::Log("SdkTester started on " + gameObject()->name);
  Ref<SdkTester> self(this);
  const std::pair<const char*, void (SdkTester::*)()> actions[] = {
      {"showLudavoxUi", &SdkTester::CallShowLudavoxUi},
      {"hideLudavoxUi", &SdkTester::CallHideLudavoxUi},
      {"setLocale", &SdkTester::CallSetLocale},
      {"saveSlot", &SdkTester::CallSaveSlot},
      {"readSlot", &SdkTester::CallReadSlot},
      {"deleteSlot", &SdkTester::CallDeleteSlot},
      {"getSlotIds", &SdkTester::CallGetSlotIds},
      {"resolveConflict", &SdkTester::CallResolveConflict},
      {"saveReadLoop", &SdkTester::SaveReadLoopTest},
      {"getCurrentPlayer", &SdkTester::CallGetCurrentPlayer},
      {"getPlayerIdentities", &SdkTester::CallGetPlayerIdentities},
  };
  // The names must match the button table in Build; one that is not found is logged by Find and
  // left without an action. The action is copied into each listener, since this table ends with
  // the function.
  for (const auto& [name, action] : actions)
    if (Button* b = Find<Button>(gameObject(), name))
      b->onClick.AddListener([self, action = action] {
        SdkTester* t = self.get();
        if (!t) return;
        try {
          (t->*action)();
        } catch (const std::exception& e) {
          // A platform without the library, or a call the library refused.
          GameLog::Error(std::string("SdkTester: the action failed: ") + e.what());
          t->ShowDebugText(std::string("failed: ") + e.what());
        }
      });
}

GameObject* SdkTester::GetChildWithName(GameObject* obj, const std::string& name) { return Child(obj, name); }

void SdkTester::ShowDebugText(const std::string& text) {
  // Characters, not bytes: a multi-byte character counts once and is never cut.
  std::size_t shown = 0, characters = 0, cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // In UTF-8 the bytes of the form 10xxxxxx continue a character, so they are not counted and
    // can never become the cut.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // The cut falls on the first byte after the allowed characters. Were the limit 2, a text of
    // "a", a two-byte letter and "b" would be cut at byte 3, showing the first two characters and
    // " ...(3)". A shorter text is kept whole but still gets its count.
    if (characters == TEST_SHOW_PAYLOAD_LEN && cut == text.size()) cut = i;
    ++characters;
  }
  shown = std::min(cut, text.size());
  const std::string debug = text.substr(0, shown) + " ...(" + std::to_string(characters) + ")";
  if (Text* label = Find<Text>(gameObject(), "debugText")) label->SetText(debug);
}

std::string SdkTester::DebugText() const {
  GameObject* go = Child(gameObject(), "debugText");
  return go ? go->GetComponent<Text>()->text() : "";
}

// Called from handlers on the library's thread, where no widget is touched; the lock covers the
// list they share with the main thread.
void SdkTester::Prepare(std::string text) {
  std::lock_guard<std::mutex> lock(preparedLock_);
  prepared_.push_back(std::move(text));
}

void SdkTester::ShowPrepared() {
  std::vector<std::string> texts;
  {
    std::lock_guard<std::mutex> lock(preparedLock_);
    // Swapped out under the lock and drawn after it is released, so drawing never holds up a
    // handler that wants to add text.
    texts.swap(prepared_);
  }
  // Each text replaces the one before on the same label, so the last one prepared is what stays
  // visible.
  for (const std::string& t : texts) ShowDebugText(t);
}

void SdkTester::CallShowLudavoxUi() { LudavoxSdk::ShowLudavoxAccessButton(); }

void SdkTester::CallHideLudavoxUi() {
  ShowDebugText("calling LudavoxSdk.HideLudavoxAccessButton");
  LudavoxSdk::HideLudavoxAccessButton();
}

void SdkTester::CallSetLocale() {
  ShowDebugText("calling LudavoxSdk.SetLocale");
  LudavoxSdk::SetLocale({"en", "US", ""});
}

std::string SdkTester::RandomStringGenerator(int length) {
  static constexpr char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
  std::string out;
  // A negative length would turn into a huge size in the cast; it is raised to 0 and the result is
  // an empty string.
  out.reserve(static_cast<std::size_t>(std::max(0, length)));
  // The alphabet has 36 characters at indices 0 to 35, so this relies on Range leaving out its
  // upper end: index 36 is the string's closing null.
  for (int i = 0; i < length; ++i) out += chars[engine::Random::Range(0, 36)];
  return out;
}

std::string SdkTester::ByteArrayToString(const std::optional<std::vector<std::uint8_t>>& bytes) {
  // A slot without data reads as "null", while a slot holding zero bytes gives an empty string.
  // The bytes are passed on unchanged, whether or not they form text.
  if (!bytes) return "null";
  return std::string(bytes->begin(), bytes->end());
}

// Saves a text with the current time and random characters, so that two saves can be told apart
// when read back. The handlers capture this without a Ref because Await does not return before
// they are done. The slot is the same one the other slot actions and the save-read loop use, so
// each overwrites what the last one stored.
void SdkTester::CallSaveSlot() {
  ShowDebugText("calling LudavoxSdk.SaveSlot");
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  std::ostringstream stamp;
  stamp << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
  const std::string text = "Hello world! Now " + stamp.str() + " - " + RandomStringGenerator(TEST_RANDOM_PAYLOAD_LEN);
  Await<LudavoxCloudSave::SaveSlotResult>(
      LudavoxCloudSave::SaveSlot(TEST_SLOT_ID,
                                 LudavoxCloudSave::SlotInfo(LudavoxCloudSave::Bytes(text.begin(), text.end()))),
      [this](const LudavoxCloudSave::SaveSlotResult& r) {
        Prepare("SaveSlot status: " + StatusName(r.status));
        // Resolving waits a second time, inside the first wait, and holds the library's thread
        // that runs this handler while the main thread is still waiting too. Its text is prepared
        // after the status, so it is the one left on the label.
        if (r.status == LudavoxCloudSave::CloudSaveStatus::SlotConflict) {
          // This thread is the library's: it calls back into Java while it resolves.
          java::AttachedThread attached;
          Prepare(ResolveConflictText());
        }
      },
      [this](const std::string& why) { Prepare("SaveSlot failed: " + why); });
  ShowPrepared();
}

void SdkTester::CallReadSlot() {
  ShowDebugText("calling LudavoxSdk.ReadSlot");
  Await<LudavoxCloudSave::ReadSlotResult>(
      LudavoxCloudSave::ReadSlot(TEST_SLOT_ID),
      [this](const LudavoxCloudSave::ReadSlotResult& r) {
        // slotInfo may be absent, for example with an error status; the empty optional then prints
        // as "null".
        Prepare("ReadSlot status: " + StatusName(r.status) +
                " data: " + ByteArrayToString(r.slotInfo ? r.slotInfo->GetDataBytes() : std::nullopt));
      },
      [this](const std::string& why) { Prepare("ReadSlot failed: " + why); });
  ShowPrepared();
}

void SdkTester::CallDeleteSlot() {
  ShowDebugText("calling LudavoxSdk.DeleteSlot");
  Await<LudavoxCloudSave::DeleteSlotResult>(
      LudavoxCloudSave::DeleteSlot(TEST_SLOT_ID),
      [this](const LudavoxCloudSave::DeleteSlotResult& r) { Prepare("DeleteSlot status: " + StatusName(r.status)); },
      [this](const std::string& why) { Prepare("DeleteSlot failed: " + why); });
  ShowPrepared();
}

// Returns the text instead of preparing it, so it serves both the main thread and the handler in
// CallSaveSlot. The local is written on another thread, but Await returns only after that write,
// so reading it afterwards needs no lock.
std::string SdkTester::ResolveConflictText() {
  std::string text;
  Await<LudavoxCloudSave::ResolveConflictResult>(
      LudavoxCloudSave::ResolveConflict(TEST_SLOT_ID, LudavoxCloudSave::CloudSaveResolution::KeepLocal),
      [&text](const LudavoxCloudSave::ResolveConflictResult& r) {
        text = "ResolveConflict status: " + StatusName(r.status);
      },
      [&text](const std::string& why) { text = "ResolveConflict failed: " + why; });
  return text;
}

void SdkTester::CallResolveConflict() {
  ShowDebugText("calling LudavoxSdk.ResolveConflict");
  Prepare(ResolveConflictText());
  ShowPrepared();
}

void SdkTester::CallGetSlotIds() {
  ShowDebugText("calling LudavoxSdk.GetSlotIds");
  Await<LudavoxCloudSave::GetSlotIdsResult>(
      LudavoxCloudSave::GetSlotIds(),
      [this](const LudavoxCloudSave::GetSlotIdsResult& r) {
        std::string text = "GetSlotIds status: " + StatusName(r.status);
        // The list is added for an Ok answer alone, so an error does not look like an empty set of
        // slots. A comma follows each id: "a" and "b" give "[a, b, ]".
        if (r.status == LudavoxCloudSave::CloudSaveStatus::Ok) {
          text += "[";
          for (const std::string& id : r.slotIds) text += id + ", ";
          text += "]";
        }
        Prepare(text);
      },
      [this](const std::string& why) { Prepare("GetSlotIds failed: " + why); });
  ShowPrepared();
}

void SdkTester::SaveScore(int64_t score) {
  QzLog::Log("calling LudavoxSdk.SaveSlot(highscores, " + std::to_string(score) + ")");
  std::vector<std::uint8_t> bytes(8);
  // Lowest byte first, whatever the machine's own order: 84 is 0x54 and gives
  // 54-00-00-00-00-00-00-00. The cast to unsigned makes the shift drop bits in a defined way for a
  // negative score too.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(static_cast<uint64_t>(score) >> (8 * i));
  QzLog::Log("   bytes: " + HexPairs(bytes));
  // A bad status or a failed answer is only logged, the latter by Await itself, which is why
  // onError is empty. SaveReadLoopTest notices a lost save when the score it reads back differs.
  Await<LudavoxCloudSave::SaveSlotResult>(
      LudavoxCloudSave::SaveSlot(TEST_SLOT_ID, LudavoxCloudSave::SlotInfo(bytes)),
      [](const LudavoxCloudSave::SaveSlotResult& r) { QzLog::Log("SaveSlot status: " + StatusName(r.status)); },
      [](const std::string&) {});
}

int64_t SdkTester::ReadScore() {
  QzLog::Log("calling LudavoxSdk.ReadSlot(highscores)");
  std::optional<LudavoxCloudSave::Bytes> data;
  Await<LudavoxCloudSave::ReadSlotResult>(
      LudavoxCloudSave::ReadSlot(TEST_SLOT_ID),
      [&data](const LudavoxCloudSave::ReadSlotResult& r) {
        QzLog::Log("ReadSlot status: " + StatusName(r.status));
        // Copied out of the answer, which is used after the handler has ended. It stays empty on a
        // failed answer, and the size check below then gives -1.
        if (r.slotInfo) data = r.slotInfo->GetDataBytes();
        if (data) {
          QzLog::Log("ReadSlot data bytes: " + HexPairs(*data));
        } else {
          QzLog::Log("ReadSlot data bytes: null");
        }
      },
      [](const std::string&) {});
  // Without four bytes the score cannot be read: -1, which no saved score equals.
  if (!data || data->size() < 4) return -1;
  uint32_t v = 0;
  // Puts the bytes back in the order SaveScore wrote them, lowest first: 54-00-00-00 gives 84.
  // Each byte is widened to unsigned before the shift, so the top one does not run into a sign
  // bit.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>((*data)[i]) << (8 * i);
  const int32_t score = static_cast<int32_t>(v);
  QzLog::Log("ReadSlot data int  : " + std::to_string(score));
  return score;
}

void SdkTester::SaveReadLoopTest() {
  ShowDebugText("start SaveReadLoopTest");
  int64_t score = 10, read = 0;
  bool passed = true;
  // Each pass waits for one save and one read, so a full run holds the main thread through 40
  // answers.
  for (int i = 0; i < 20; ++i) {
    ShowDebugText("SaveReadLoopTest Loop " + std::to_string(i));
    // Starting at 10 the scores run 20, 41, 84 and reach 11534315 in the twentieth pass, which
    // still fits the four bytes ReadScore uses. Each is larger than the last, so an old value left
    // in the slot shows up as a mismatch.
    score = 2 * score + i;
    SaveScore(score);
    read = ReadScore();
    if (read != score) {
      passed = false;
      // Stops at the first mismatch, so that score and read still hold the two values the message
      // reports.
      break;
    }
  }
  std::string text = std::string("SaveReadLoopTest result :") + (passed ? "passed" : "fail");
  if (!passed) text += "\n Saved : " + std::to_string(score) + "\n Read  : " + std::to_string(read);
  ShowDebugText(text);
}

void SdkTester::CallGetCurrentPlayer() {
  QzLog::Log("calling GetCurrentPlayer");
  // Answered directly and not through a future, so the result can be drawn at once without
  // Prepare.
  std::optional<PlayerIdentity> player = LudavoxPlayerIdentity::GetCurrentPlayer();
  const std::string text =
      player ? "Current player: playerId=" + player->playerId + ", handle=" + player->handle.value_or("")
             : "Current player: null";
  ShowDebugText(text);
  QzLog::Log(text);
}

void SdkTester::CallGetPlayerIdentities() {
  std::vector<std::string> ids = TestPlayerIds();
  // An id expected to have no player, asked for together with the test ids, so that one answer
  // exercises both outcomes. The ids are a copy, which leaves the shared list unchanged.
  ids.push_back("notfound");
  std::string joined;
  for (std::size_t i = 0; i < ids.size(); ++i) joined += (i ? ", " : "") + ids[i];
  QzLog::Log("calling GetPlayerIdentities " + joined);
  Await<GetPlayerIdentitiesResult>(
      LudavoxPlayerIdentity::GetPlayerIdentities(ids),
      [this, &ids](const GetPlayerIdentitiesResult& r) {
        // There are two levels of status: this one is for the request as a whole, and each
        // identity below carries its own. A request can be Ok while a single id in it is not
        // found.
        if (r.status != RequestStatus::Ok) {
          QzLog::Log("Status: " + StatusName(r.status));
          Prepare("GetPlayerIdentities() returned status=" + StatusName(r.status) +
                  (r.description ? ", description=" + *r.description : std::string()));
          return;
        }
        if (!r.identities) {
          QzLog::Log("Bug! result.identities is null when status is Ok");
          Prepare("Unexpected! result.identities is null when status is Ok");
          return;
        }
        QzLog::Log("Got result.identities");
        std::string text = "GetPlayerIdentities() returned [ ";
        // Goes through the ids that were asked for, not the map, so the lines keep the order of
        // the question and an id the answer left out is reported instead of vanishing.
        for (const std::string& id : ids) {
          text += id + ": ";
          auto found = r.identities->find(id);
          if (found == r.identities->end()) text += "missing from the answer";
          else if (found->second.status != PlayerIdentityStatus::Ok)
            text += "error=" + StatusName(found->second.status);
          else if (found->second.playerIdentity)
            text += "playerId=" + found->second.playerIdentity->playerId +
                    ", handle=" + found->second.playerIdentity->handle.value_or("");
          else text += "UNEXPECTED null playerIdentity";
          text += "\n";
        }
        Prepare(text + " ]");
      },
      [this](const std::string& why) { Prepare("GetPlayerIdentities failed: " + why); });
  ShowPrepared();
}

void SdkTester::ShowLeaderboard() {
  if (LeaderboardsPanel* panel = leaderboardsPanel.get()) {
    panel->gameObject()->SetActive(true);
    // The panel becomes the last child, behind the tester's buttons and debug box in sibling
    // order, so that it is drawn over them.
    panel->transform()->SetAsLastSibling();
  }
}
