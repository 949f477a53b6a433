/*
 * Shows the stored runs in three tabs: a paged run list, the share of each card played, and battle
 * totals. Build creates the whole object tree with empty labels and bars; Start then calls Gather,
 * which reads the store once and fills the two statistics tabs, and LoadPage, which makes the rows
 * of the current page from _entries. The tab buttons only switch the three containers on and off,
 * so changing tabs reads nothing again. Rows report clicks through callbacks, which open the
 * report panel over the tabs or ask before deleting a run.
 */
#include "ui/history/run_history_screen.h"

#include <ctime>
#include <map>

#include "engine/core/strings.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/boundary/front_end_shell.h"
#include "foundation/content/card_list.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/squad.h"
#include "ui/campaign/game_over_screen.h"
#include "ui/history/history_widgets.h"
#include "ui/shell/shell_widgets.h"
#include "ui/shell/ui_controller.h"

using namespace engine;
using history::MemberButton;
using screen::Label;

namespace {

// The run list's height is worked out from this plus 2, the default gap of Stack; a change to
// either has to keep the two in step.
constexpr float ROW_H = 23;
constexpr float LIST_W = 1060;
// The four battle types the battles tab breaks down, in the order of its rows.
constexpr BattleTypeID SHOWN_TYPES[4] = {BattleTypeID::Normal, BattleTypeID::Elite, BattleTypeID::Shard,
                                         BattleTypeID::ActBoss};
// Matched to SHOWN_TYPES by index, so both arrays must keep the same order and length. The keys
// also become part of the rows' object names.
constexpr const char* TYPE_KEYS[4] = {"RunHistory_Type_Normal", "RunHistory_Type_Elite", "RunHistory_Type_Shard",
                                      "RunHistory_Type_Boss"};

// The default date-and-time form: month/day/year and the 12-hour time with seconds, local time.
std::string DateTimeText(db::DateTime t) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  // Hours 0 and 12 both show as 12, and 13 shows as 1; the AM or PM at the end tells them apart.
  const int hour = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
  // tm_mon counts from 0 and tm_year from 1900, hence the two additions. D2 pads minutes and
  // seconds, so five past reads 05.
  return Format("{0}/{1}/{2} {3}:{4:D2}:{5:D2} {6}", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900, hour, tm.tm_min,
                tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
}

// An empty slot and a hero whose asset was not found read the same, since both have a null Asset.
std::string HeroName(const Squad::Hero& slot) { return slot.Asset ? slot.Asset->Localized_Name() : "Not Found"; }

// A caption and its count beside a bar, one line of the battles tab. A line spans x - 330 to
// x + 200, so the tab's two columns (at -280 and 330) both stay on a 1280-wide screen.
void CountRow(Transform* p, const std::string& name, const std::string& caption, float x, float y, Text** count,
              Slider** bar) {
  // The three parts sit side by side: the caption from x - 330 to x - 130, the count up to x - 50,
  // and the bar from x - 40 to x + 200.
  Label(p, name + "Caption", 18, {x - 230, y}, {200, 30}, TextAnchor::MiddleLeft)->SetText(caption);
  *count = Label(p, name + "Count", 18, {x - 90, y}, {80, 30});
  *bar = history::Bar(p, name + "Bar", {x + 80, y}, {240, 14}, Color(0.86f, 0.68f, 0.26f, 1));
}

}  // namespace

// ---------------------------------------------------------------- rows

UIRunHistoryEntry* UIRunHistoryEntry::Create(Transform* list) {
  // The grey is only a start colour; Load replaces it with one of the two shades.
  Image* bg = history::Row(list, "RunEntry", ROW_H, history::MID_GREY);
  UIRunHistoryEntry* e = bg->gameObject()->AddComponent<UIRunHistoryEntry>();
  e->_shade1 = history::ROW_SHADE_1;
  e->_shade2 = history::ROW_SHADE_2;
  e->_imgBG = bg;
  Transform* t = bg->transform();
  // In the 1140-wide list the text runs from -520 to 340, and the buttons take 360 to 450 and 455
  // to 535, so a wider label would run under the Open button.
  e->_lbl = Label(t, "Text", 15, {-90, 0}, {860, ROW_H}, TextAnchor::MiddleLeft);
  e->_lbl->SetColor(history::TEXT_COLOR);
  e->_loadBtn = history::PlainButton(t, "LoadButton", {405, 0}, {90, ROW_H - 4}, Localizer::Get("RunHistory_Open"), 15);
  e->_deleteBtn =
      history::PlainButton(t, "DeleteButton", {495, 0}, {80, ROW_H - 4}, Localizer::Get("RunHistory_Delete"), 15);
  // The listeners hold a Ref rather than a plain pointer, so a click does nothing once the row is
  // gone, nor before Load has set the callbacks.
  Ref<UIRunHistoryEntry> self = e;
  e->_loadBtn->onClick.AddListener([self] {
    if (self && self->_load) self->_load(self->Run);
  });
  e->_deleteBtn->onClick.AddListener([self] {
    if (self && self->_delete) self->_delete(self->Run);
  });
  return e;
}

std::string UIRunHistoryEntry::Text(const RunEntry& entry) {
  // Every mode other than Arena is labelled Adventure, so a new game mode needs its own case here.
  std::string text = entry.GameMode == GameModeID::Arena ? "Arena - " : "Adventure - ";
  std::shared_ptr<Squad> team = entry.Team();
  // Stands in for all three slots when the run yields no team; the line then reads "Not Found"
  // three times instead of reading through a null pointer.
  const Squad::Hero empty;
  text += HeroName(team ? team->Hero1 : empty) + ", " + HeroName(team ? team->Hero2 : empty) + ", " +
          HeroName(team ? team->Hero3 : empty);
  text += " - " + Localizer::Get(entry.InProgress ? "RunHistory_InProgress" : "RunHistory_Completed");
  text += " - " + DateTimeText(entry.StartTime);
  return text;
}

void UIRunHistoryEntry::Load(const RunEntry& entry, bool shade, Callback load, Callback remove) {
  // The row keeps its own copy of the run, and that copy is what the button callbacks pass on.
  // Code that needs the screen's entry has to find it by ID.
  Run = entry;
  _lbl->SetText(Text(entry));
  _imgBG->SetColor(history::Shade(shade, _shade1, _shade2));
  _load = std::move(load);
  _delete = std::move(remove);
}

UIRunHistoryCardPlays* UIRunHistoryCardPlays::Create(Transform* list) {
  Image* bg = history::Row(list, "CardPlays", 34, history::ROW_SHADE_1);
  UIRunHistoryCardPlays* r = bg->gameObject()->AddComponent<UIRunHistoryCardPlays>();
  Transform* t = bg->transform();
  r->_cardImage = screen::Box(t, "Card", {0, 0.5f}, {24, 0}, {30, 30}, Color(0.25f, 0.27f, 0.33f, 1));
  r->_nameLbl = Label(t, "Name", 17, {-230, 0}, {480, 32}, TextAnchor::MiddleLeft);
  r->_nameLbl->SetColor(history::TEXT_COLOR);
  r->_avgPlaysSld = history::Bar(t, "Share", {210, 0}, {300, 14}, Color(0.4f, 0.7f, 0.95f, 1));
  r->_countLbl = Label(t, "Count", 17, {430, 0}, {120, 32});
  return r;
}

void UIRunHistoryCardPlays::Load(const std::string& id, int plays, int playedCards, int) {
  // The share is of all cards the player played, over all runs: 12 plays out of 240 give 0.05.
  // With no cards played it is 0, which avoids a division by zero.
  const double share = playedCards > 0 ? static_cast<double>(plays) / playedCards : 0.0;
  _avgPlaysSld->SetValueWithoutNotify(static_cast<float>(share));
  _countLbl->SetText(Format("{0:P2}", share));
  // A card id that is no longer in the card list still keeps its row with share and bar; only the
  // name and the picture are left unset.
  if (std::shared_ptr<CardAsset> card = CardList::Instance().FromID(id, true)) {
    _nameLbl->SetText(card->Localized_Name());
    _cardImage->SetSprite(Art::CardPictureOf(*card));
    _cardImage->SetColor(Color(1, 1, 1, 1));
  }
}

// ---------------------------------------------------------------- the screen

GameObject* UIRunHistory::Build(Transform* parent) {
  GameObject* go = GameObject::Create("RunHistory", parent);
  RectTransform* rt = RectTransform::Of(go);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // Under the shell's header, which names the screen.
  rt->SetOffsetMin({0, 0});
  // The top edge is lowered by the header's height while the other edges stay on the parent's, so
  // the screen fills what the header leaves free.
  rt->SetOffsetMax({0, -UIHeader::HEIGHT});
  go->AddComponent<Image>()->SetColor(Color(0.05f, 0.055f, 0.08f, 1));
  UIRunHistory* s = go->AddComponent<UIRunHistory>();
  Transform* t = go->transform();
  s->_titleLbl = Label(t, "Title", 28, {0, 300}, {700, 40});
  s->_titleLbl->SetText(Localizer::Get("RunHistory_Title"));
  MemberButton(t, "RunListTab", {-300, 250}, {260, 38}, Localizer::Get("RunHistory_Title"), s,
               &UIRunHistory::OnRunHistory_Clicked);
  MemberButton(t, "CardsPlayedTab", {0, 250}, {260, 38}, Localizer::Get("RunHistory_PlayedCards"), s,
               &UIRunHistory::OnCardsPlayed_Clicked);
  MemberButton(t, "BattlesTab", {300, 250}, {260, 38}, Localizer::Get("RunHistory_Battles"), s,
               &UIRunHistory::OnBattles_Clicked);
  MemberButton(t, "CloseButton", {560, 300}, {120, 38}, Localizer::Get("Shell_Back"), s,
               &UIRunHistory::OnClose_Clicked);

  // The run list.
  s->_runHistoryGO = GameObject::Create("RunList", t);
  screen::Place(s->_runHistoryGO, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  Transform* list = s->_runHistoryGO->transform();
  // The view is 25 units high per entry, and a full page needs 2 less than that because Stack
  // drops the last gap, so ENTRIES_PER_PAGE rows fit without scrolling.
  s->_runListRoot = history::ScrollList(list, "Runs", {0, -5}, {LIST_W + 80, ENTRIES_PER_PAGE * (ROW_H + 2)});
  s->_totalRunsLbl = Label(list, "TotalRuns", 18, {-420, -290}, {300, 36}, TextAnchor::MiddleLeft);
  s->_pageLbl = Label(list, "Page", 20, {0, -290}, {180, 36});
  MemberButton(list, "LeftButton", {-140, -290}, {64, 36}, "<", s, &UIRunHistory::OnLeft_Clicked, 22);
  MemberButton(list, "RightButton", {140, -290}, {64, 36}, ">", s, &UIRunHistory::OnRight_Clicked, 22);

  // The cards played.
  s->_cardsPlayedGO = GameObject::Create("CardsPlayed", t);
  screen::Place(s->_cardsPlayedGO, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  Transform* cards = s->_cardsPlayedGO->transform();
  s->_playedTotalsLbl = Label(cards, "PlayedTotals", 18, {0, 200}, {1000, 30});
  s->_playsListRoot = history::ScrollList(cards, "Plays", {0, -70}, {LIST_W, 440});

  // The battle totals.
  s->_battlesGO = GameObject::Create("Battles", t);
  screen::Place(s->_battlesGO, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  Transform* b = s->_battlesGO->transform();
  s->_battleTotalsLbl = Label(b, "BattleTotals", 22, {0, 210}, {800, 36});
  CountRow(b, "Victories", Localizer::Get("RunHistory_Victories"), -280, 150, &s->_battleVictoryCountLbl,
           &s->_battleVictorySld);
  CountRow(b, "Defeats", Localizer::Get("RunHistory_Defeats"), -280, 110, &s->_battleDefeatCountLbl,
           &s->_battleDefeatSld);
  // Each column's heading starts where its captions do.
  Label(b, "BattlesCaption", 20, {-345, 50}, {530, 30}, TextAnchor::MiddleLeft)
      ->SetText(Localizer::Get("RunHistory_BattlesByType"));
  // The left edge is 265 - 530 / 2 = 0, the same as the captions' at 330 - 330; the heading on the
  // left meets its captions at -610 in the same way.
  Label(b, "CardsCaption", 20, {265, 50}, {530, 30}, TextAnchor::MiddleLeft)
      ->SetText(Localizer::Get("RunHistory_CardsPerBattle"));
  for (int i = 0; i < 4; ++i) {
    const float y = 10.0f - 40.0f * static_cast<float>(i);
    const std::string caption = Localizer::Get(TYPE_KEYS[i]);
    // Both columns use the same y for a type, so its battle count and its cards per battle stand
    // on one line, from 10 down to -110.
    CountRow(b, std::string("Battles") + TYPE_KEYS[i], caption, -280, y, &s->_battleTypeCountLbl[i],
             &s->_battleTypeSld[i]);
    CountRow(b, std::string("Cards") + TYPE_KEYS[i], caption, 330, y, &s->_cardsTypeCountLbl[i], &s->_cardsTypeSld[i]);
  }

  // The report's own Back hides it (OnBack_Clicked).
  s->_runPanel = UIRunHistoryReport::Build(t, true);
  // All three containers are active after creation, so they are hidden first and the run list
  // alone is switched on as the opening tab.
  s->Hide();
  s->_runHistoryGO->SetActive(true);
  return go;
}

void UIRunHistory::Start() {
  // Gather has to come first: LoadPage reads the filtered _entries and the _maxPages it sets.
  Gather();
  LoadPage();
}

void UIRunHistory::Gather() {
  _entries = RunHistory::Instance().All();
  int totalBattles = 0, totalCards = 0, victories = 0, defeats = 0;
  std::map<BattleTypeID, int> battlesOfType;
  std::map<BattleTypeID, std::vector<int>> cardsOfType;
  // Card ids in the order first met, with their plays.
  std::vector<std::pair<std::string, int>> plays;
  // Maps a card id to its position in plays, which keeps the order while lookups stay quick. The
  // ids A, B, A give plays of (A, 2), (B, 1).
  std::map<std::string, size_t> playIndex;
  std::vector<RunEntry> kept;
  for (RunEntry& run : _entries) {
    if (!run.SaveID || run.SaveID->empty() || !run.SquadJSON || run.SquadJSON->empty()) {
      // A row without its run's save or squad cannot be shown or opened: it leaves the store.
      RunHistory::Instance().Delete(run);
      continue;
    }
    // A run that fails to load is logged and stays in the list; one unreadable run does not stop
    // the others from being counted.
    try {
      run.Load();
    } catch (const std::exception& e) {
      GameLog::Error(std::string("Run history: a run's battles could not be read: ") + e.what());
    }
    for (const BattleEntry& battle : run.Battles) {
      ++totalBattles;
      // Any outcome other than Victory counts as a defeat, so the two counts always add up to
      // totalBattles.
      if (battle.Outcome == BattleCompleteReason::Victory) ++victories;
      else ++defeats;
      ++battlesOfType[battle.Type];
      int cards = 0;
      for (const BattleEntry::CardInfo& c : battle.CardsPlayed) {
        // Cards cast by the enemy are left out of the totals, the shares and the cards per battle.
        if (!c.CasterWasPlayer) continue;
        ++totalCards, ++cards;
        // emplace changes nothing when the id is already known and returns the existing position.
        // A new id gets plays.size(), the index that the emplace_back below then fills.
        auto [it, added] = playIndex.emplace(c.CardID, plays.size());
        if (added) plays.emplace_back(c.CardID, 0);
        ++plays[it->second].second;
      }
      // Pushed for every battle, even with 0 cards, so the vector holds as many numbers as
      // battlesOfType counts for that type; the average below relies on this.
      cardsOfType[battle.Type].push_back(cards);
    }
    kept.push_back(std::move(run));
  }
  _entries = std::move(kept);

  _totalRunsLbl->SetText(Format(Localizer::Get("RunHistory_TotalRuns"), static_cast<int>(_entries.size())));
  _playedTotalsLbl->SetText(Format(Localizer::Get("RunHistory_TotalCards"), totalCards, totalBattles));
  // Most played first; the stable sort leaves cards with equal plays in the order they were first
  // met.
  std::stable_sort(plays.begin(), plays.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [id, count] : plays)
    UIRunHistoryCardPlays::Create(_playsListRoot)->Load(id, count, totalCards, totalBattles);
  history::Stack(_playsListRoot);

  _battleTotalsLbl->SetText(Localizer::Get("RunHistory_TotalBattles") + " " + std::to_string(totalBattles));
  // Scales a bar to the number of battles: 3 victories in 4 battles fill three quarters of it.
  auto setBar = [&](Text* label, Slider* bar, int count) {
    label->SetText(std::to_string(count));
    bar->maxValue = static_cast<float>(totalBattles);
    bar->SetValueWithoutNotify(static_cast<float>(count));
  };
  setBar(_battleVictoryCountLbl, _battleVictorySld, victories);
  setBar(_battleDefeatCountLbl, _battleDefeatSld, defeats);
  for (int i = 0; i < 4; ++i) {
    auto found = battlesOfType.find(SHOWN_TYPES[i]);
    // A type without battles keeps its bar at 0, and skipping it also avoids dividing by zero
    // below. Battles of types outside SHOWN_TYPES count in the totals above but have no row here.
    if (found == battlesOfType.end()) continue;
    setBar(_battleTypeCountLbl[i], _battleTypeSld[i], found->second);
    int sum = 0;
    for (int n : cardsOfType[SHOWN_TYPES[i]]) sum += n;
    // The integer division drops the fraction: battles with 7 and 4 cards show 5.
    setBar(_cardsTypeCountLbl[i], _cardsTypeSld[i], sum / found->second);
  }
  const int n = static_cast<int>(_entries.size());
  // Rounds up, so a partly filled last page counts: at 20 entries per page, 40 runs make 2 pages
  // and 41 make 3. No runs make 0 pages, which the arrow handlers check for.
  _maxPages = (n + _entriesPerPage - 1) / _entriesPerPage;
}

void UIRunHistory::LoadPage() {
  // The old rows may still hang under the list while the new ones are added; Stack skips those
  // being destroyed, so the new rows start at the top.
  history::DestroyRowsOf<UIRunHistoryEntry>(_runListRoot);
  Ref<UIRunHistory> self = this;
  auto load = [self](const RunEntry& e) {
    if (self) self->OnEntry_Clicked(e);
  };
  auto remove = [self](const RunEntry& e) {
    if (self) self->OnEntryDelete_Clicked(e);
  };
  for (int i = 0; i < _entriesPerPage; ++i) {
    // Page numbers count from 0 inside and from 1 on the label. At 20 entries per page, page 2
    // starts at index 40, and the break ends a last page that is not full.
    const int index = _currentPage * _entriesPerPage + i;
    if (index >= static_cast<int>(_entries.size())) break;
    // Shading goes by the position on the page, so each page starts with the same shade.
    UIRunHistoryEntry::Create(_runListRoot)->Load(_entries[index], i % 2 == 0, load, remove);
  }
  history::Stack(_runListRoot);
  _pageLbl->SetText(Format("{2} {0}/{1}", _currentPage + 1, _maxPages, Localizer::Get("Page")));
}

void UIRunHistory::Hide() {
  _runHistoryGO->SetActive(false);
  _cardsPlayedGO->SetActive(false);
  _battlesGO->SetActive(false);
}

void UIRunHistory::OnRunHistory_Clicked() {
  Hide();
  _titleLbl->SetText(Localizer::Get("RunHistory_Title"));
  _runHistoryGO->SetActive(true);
}

void UIRunHistory::OnCardsPlayed_Clicked() {
  Hide();
  _titleLbl->SetText(Localizer::Get("RunHistory_PlayedCards"));
  _cardsPlayedGO->SetActive(true);
}

void UIRunHistory::OnBattles_Clicked() {
  Hide();
  _titleLbl->SetText(Localizer::Get("RunHistory_Battles"));
  _battlesGO->SetActive(true);
}

// With no page at all the arrows stay on the first page.
void UIRunHistory::OnLeft_Clicked() {
  // The pages wrap around: with three pages, left from the first goes to the third, and right from
  // the third goes back to the first.
  if (_maxPages > 0) _currentPage = _currentPage == 0 ? _maxPages - 1 : _currentPage - 1;
  LoadPage();
}

void UIRunHistory::OnRight_Clicked() {
  if (_maxPages > 0) _currentPage = _currentPage + 1 >= _maxPages ? 0 : _currentPage + 1;
  LoadPage();
}

// The run passed in is the row's copy, so the entry in _entries is looked up by ID. The panel is
// made the last sibling to be drawn over the tabs.
void UIRunHistory::OnEntry_Clicked(const RunEntry& e) {
  _runPanel->gameObject()->SetActive(true);
  _runPanel->transform()->SetAsLastSibling();
  // The report reads the run it is given: the listed row keeps its own loaded battles.
  for (RunEntry& listed : _entries)
    if (listed.ID == e.ID) {
      _runPanel->Load(&listed);
      return;
    }
  RunEntry copy = e;
  _runPanel->Load(&copy);
}

// Only the report is hidden; the tab beneath it was never switched off and shows again as it was.
void UIRunHistory::OnBack_Clicked() { _runPanel->gameObject()->SetActive(false); }

void UIRunHistory::OnEntryDelete_Clicked(const RunEntry& e) {
  UIController* shell = UIController::Instance();
  // Without a shell there is no way to ask, so nothing is deleted.
  if (!shell) return;
  Ref<UIRunHistory> self = this;
  // The answer comes in a later callback, and e belongs to a row that may be gone by then, so only
  // the id is captured. The Ref covers the screen being closed while the question is open.
  const int id = e.ID;
  shell->MessageBox("Delete run entry?", MessageBoxBtns::YesNo, [self, id](MessageBoxResult result) {
    if (result != MessageBoxResult::Yes || !self) return;
    auto& list = self->_entries;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->ID == id) {
        // The store's entry goes first, because the erase on the next line ends the life of the
        // element passed here; the break then leaves the loop before the invalid iterator is used
        // again.
        RunHistory::Instance().Delete(*it);
        list.erase(it);
        break;
      }
    self->LoadPage();
  });
}

void UIRunHistory::OnClose_Clicked() {
  // Closing goes through the shell, which pops its current screen; nothing is destroyed here
  // directly.
  if (UIController* c = UIController::Instance()) c->Pop();
}
