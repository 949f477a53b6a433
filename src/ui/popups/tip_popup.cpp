/*
 * Shows help tips and pages through the tours. An offer passes the settings and profile checks,
 * then ShowTip writes the text, records the tip and activates the popup; that takes the board's
 * input, and closing gives it back. The tip table decides what can be offered, while a separate
 * page table feeds the tours through LoadPage. One popup object serves all tips, so ShowTip clears
 * the page state before a tour sets its own.
 */
#include "ui/popups/tip_popup.h"

#include <array>
#include <utility>

#include "battle/game_manager.h"
#include "board/board.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/profiles.h"
#include "ui/popups/popup_queue.h"
#include "ui/rewards/battle_won.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

using T = TipType;

// A tip's title and text (each its own localization key) and the profile flag that records it.
struct TipText {
  T tip;
  const char* title;
  const char* body;
  // Null for a tip the profile does not track. Such a tip never passes ShowTipFirstTime, so Offer
  // cannot show it; it takes a direct ShowTip.
  bool Profile::*flag;
};

// The texts of the welcome tour's first page and of the basic battle tips' first page are the
// tips' own: a tour opens on its tip.
constexpr const char* kWelcomeTitle = "Welcome to Torvelin!";
constexpr const char* kWelcomeBody =
    "Explore the province, defeat the super elites at the fallen shards and push on to the province's boss. "
    "Every step on the map costs time, so choose your path with care.";
constexpr const char* kBattleTitle = "Basic Battle Tips";
constexpr const char* kBattleBody =
    "Drag a card onto one of the 3 lanes to play it. Its AP cost stands in its top left corner. Every card has a "
    "limited range. Your heroes' AP refills at the start of each turn.";

// The table is built on the first call and lives until the program ends, so the pointers TextOf
// returns stay valid.
const std::array<TipText, 16>& Texts() {
  static const std::array<TipText, 16> texts{{
      {T::Backpack, "Backpack",
       "Store and equip artifacts, ability and item cards here. A hero carries up to 3 artifacts and 4 extra "
       "ability cards, and a deck needs at least 8 ability cards. Ability cards belong to their hero; artifacts fit "
       "anyone. Filling certain slots grants passive bonuses.",
       &Profile::Tutorial_Backpack},
      {T::BattleBasics, kBattleTitle, kBattleBody, &Profile::Tutorial_BattleBasics},
      {T::Camping, "Camping",
       "A camp removes doom tokens or grants an ability or a blessing. Resting there carries a chance of being "
       "attacked, but the reward is always given.",
       nullptr},
      {T::Consumables, "Items",
       "Items reset at the start of each battle and have a number of charges per battle. They come from battles, "
       "loot caches and towns.",
       &Profile::Tutorial_Consumables},
      {T::DayNightCycle, "Day Night Cycle",
       "Day lasts 3 turns and night 3 more. Elusives roam by day; by night ambushes can stun your heroes.",
       &Profile::Tutorial_DayNightCycle},
      {T::EliteBattle, "Elite Battles",
       "Elites have 50% more maximum health and carry more gold. Beating one gives an artifact and an ability "
       "card, each picked from three.",
       &Profile::Tutorial_EliteBattle},
      {T::HeroBattle, "Hero Battles", "New heroes are won by defeating them in their own province.", nullptr},
      {T::LootCache, "Loot Cache",
       "Hidden caches come in 4 rarities: Common, Rare, Epic and Legendary. Their cards join you without any "
       "penalty.",
       nullptr},
      {T::Movement, "Moving",
       "Moving onto a node not yet used raises corruption by 1, advances day and night and uses 1 turn. Corrupted "
       "nodes hurt the party until the shard battle's super elite is beaten.",
       nullptr},
      {T::Minions, "Minions",
       "Minions stand in front of their heroes. Both sides' minions strike at the end of the round, and pulse "
       "effects trigger at the start of the turn.",
       &Profile::Tutorial_Minions},
      {T::Swapping, "Swapping",
       "Swap heroes between lanes to shield fragile heroes and line up melee cards. A swap costs 1 AP of the hero "
       "you drag.",
       nullptr},
      {T::Villages, "Towns",
       "Towns sell ability, artifact and item cards. The trainer upgrades abilities for an upgrade charge, and the "
       "inn restores health for an inn charge.",
       nullptr},
      {T::Ultimates, "Ultimates and the Fury Bar",
       "AP you spend becomes fury. Fury buys ultimates through the fury bar; an ultimate is expended when used. "
       "Fury empties between battles.",
       &Profile::Tutorial_Ultimates},
      {T::Welcome, kWelcomeTitle, kWelcomeBody, nullptr},
      {T::Elusive, "Elusives",
       "Scavengers show for one turn by day. Kill one to take its loot; they do not count for objectives.",
       &Profile::Tutorial_Elusives},
      {T::Shrines, "Spirit Shrines",
       "Each province holds 3 spirits, each offering 3 boons. Pick a boon and a hero to carry it; a reroll costs a "
       "spirit token of an aligned hero.",
       &Profile::Tutorial_Shrines},
  }};
  return texts;
}

// Null for a topic without a row, such as Pausing; ShowTip and ShowTipFirstTime both handle that.
const TipText* TextOf(T tip) {
  for (const TipText& t : Texts())
    if (t.tip == tip) return &t;
  return nullptr;
}

// The tours' pages after the first, as written (not localized).
struct Page {
  TutorialThreads thread;
  // Counted from 0 to match pageNum. Page 0 has a row too, so that Prev can bring the opening page
  // back.
  int page;
  const char* title;
  const char* body;
};
constexpr std::array<Page, 5> kPages{{
    {TutorialThreads::WelcomeThread, 0, kWelcomeTitle, kWelcomeBody},
    {TutorialThreads::WelcomeThread, 1, "Map Nodes",
     "Nodes are of random types. Purple nodes are corrupted; elite battles cleanse them. The shards advance the main "
     "quest line, which leads to the province's boss."},
    {TutorialThreads::WelcomeThread, 2, "Corruption Meter",
     "Every action raises corruption: enemies grow stronger, and card drops grow better. When the bar fills, the "
     "corrupted nodes left turn into rifts that hurt the party."},
    {TutorialThreads::BasicBattleThread, 0, kBattleTitle, kBattleBody},
    {TutorialThreads::BasicBattleThread, 1, "Ability Range",
     "<b>Melee</b> cards hit the enemy in the same lane. <b>Ranged</b> cards also reach the adjacent lanes. "
     "<b>Self</b> cards are cast on the hero, and <b>adjacent ally</b> cards on a neighbouring ally."},
}};

constexpr Vector2 WINDOW{860, 470};

}  // namespace

UIGauntletTipPopup* UIGauntletTipPopup::Create(engine::Transform* parent) {
  GameObject* root = GameObject::Create("TipPopup", parent);
  // Switched off before the component is added, so building it shows nothing and OnEnable does not
  // take the board's input until ShowTip activates the popup.
  root->SetActive(false);
  MakeModalPanel(root, SORTING_ORDER);
  auto* p = root->AddComponent<UIGauntletTipPopup>();
  p->_library = root->AddComponent<GauntletTutorialLibrary>();
  engine::Transform* w =
      screen::Box(root->transform(), "Window", {0.5f, 0.5f}, {0, 0}, WINDOW, Color(0.07f, 0.08f, 0.11f, 0.98f))
          ->transform();
  p->_tipTitle = screen::Label(w, "Title", 30, {0, WINDOW.y / 2 - 42}, {WINDOW.x - 60, 48});
  p->_tipTitle->SetFont(engine::text::kSerifFont);
  // The picture area, hidden until a clip's picture is shown in it: an empty frame beside the
  // text would look like a picture that failed to load. Until then the text takes its place too.
  p->_videoPlayerRawImage = screen::Box(w, "Video", {0.5f, 0.5f}, {-235, 10}, {320, 240}, Color(0.13f, 0.15f, 0.2f, 1));
  p->_videoPlayerRawImage->SetPreserveAspect(true);
  p->_tipBody = screen::Label(w, "Body", 19, {175, 10}, {450, 280}, engine::TextAnchor::UpperLeft);
  p->ShowPicture(false);
  engine::Ref<UIGauntletTipPopup> self = p;
  auto button = [&](const char* name, float x, const char* key, void (UIGauntletTipPopup::*click)()) {
    engine::Button* b =
        screen::TextButton(w, name, {0.5f, 0.5f}, {x, -WINDOW.y / 2 + 46}, {170, 50}, Localizer::Get(key), 20);
    // The listener copies self and click because it outlives this function; capturing by
    // reference, as the outer lambda does, would leave it pointing at dead locals.
    b->onClick.AddListener([self, click] {
      if (self) ((*self.get()).*click)();
    });
    return b;
  };
  p->_prevBtn = button("PrevButton", -230, "Tip_Prev", &UIGauntletTipPopup::OnClicked_Prev);
  button("CloseButton", 0, "Tip_Close", &UIGauntletTipPopup::OnClicked_Close);
  p->_nextBtn = button("NextButton", 230, "Tip_Next", &UIGauntletTipPopup::OnClicked_Next);
  p->ShowPageButtons(false, false);
  return p;
}

UIGauntletTipPopup* UIGauntletTipPopup::Of() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run && run->_tutorialTipPopup ? run->_tutorialTipPopup->GetComponent<UIGauntletTipPopup>() : nullptr;
}

// clang-format off
namespace {

// The player takes tips: switched on, and not in the scripted tutorial.
bool TakingTips() { return Settings::ShowTips() && !(GameManager::Instance && GameManager::Instance->Tutorial); }

// The run's popup, while the player takes tips.
UIGauntletTipPopup* Offering() { return TakingTips() ? UIGauntletTipPopup::Of() : nullptr; }

}  // namespace

bool UIGauntletTipPopup::Offer(TipType tip) {
  UIGauntletTipPopup* popup = Of();
  return popup && popup->OfferTip(tip);
}

bool UIGauntletTipPopup::OfferTip(TipType tip) {
  // Only tips the profile tracks and has not seen get through, and ShowTip then sets the flag, so
  // a second offer returns false.
  if (!TakingTips() || !ShowTipFirstTime(tip)) return false;
  ShowTip(tip);
  return true;
}

bool UIGauntletTipPopup::OfferWelcome() {
  UIGauntletTipPopup* popup = Offering();
  // The welcome tip has no profile flag, so unseen battle basics stand for a new player, and the
  // scene flag stops a repeat. Until the battle basics are shown, the tour can be offered again
  // once the scene flags are clear.
  if (!popup || popup->SeenTip(T::Welcome) || !popup->ShowTipFirstTime(T::BattleBasics)) return false;
  popup->ShowTip(T::Welcome);
  return true;
}

void UIGauntletTipPopup::OfferWelcomeWhenFree() {
  UIGauntletPopupManager* queue = UIGauntletPopupManager::Instance();
  // Without a queue there is nothing to wait for. Otherwise both tests are needed: a popup may be
  // showing with an empty line behind it, or the line may hold popups while none shows.
  if (!queue || (!queue->CurrentPopup() && queue->Waiting() == 0)) {
    OfferWelcome();
    return;
  }
  if (UIGauntletTipPopup* popup = Of()) popup->_welcomeDue = true;
}

void UIGauntletTipPopup::OfferDueWelcome() {
  UIGauntletTipPopup* popup = Of();
  if (!popup || !popup->_welcomeDue) return;
  // Cleared before the offer, so a put-off tour gets one try: if tips were switched off meanwhile
  // it is dropped, not kept waiting.
  popup->_welcomeDue = false;
  OfferWelcome();
}

bool UIGauntletTipPopup::HasSceneFlag(TipType tip) {
  switch (tip) {
    case T::None: case T::Pausing: case T::PauseQueue: case T::Achievement: return false;
    // The range also bounds the index into _shown, a bitset of 32 whose set and test throw beyond
    // its size. Shrines must therefore stay below 32, and a tip added after it gets no flag.
    default: return static_cast<int>(tip) > 0 && static_cast<int>(tip) <= static_cast<int>(T::Shrines);
  }
}

bool UIGauntletTipPopup::SeenTip(TipType tip) const { return HasSceneFlag(tip) && _shown.test(static_cast<size_t>(tip)); }

void UIGauntletTipPopup::SeeTip(TipType tip) {
  if (HasSceneFlag(tip)) _shown.set(static_cast<size_t>(tip));
}

void UIGauntletTipPopup::ResetSeenTips() { _shown.reset(); }

bool UIGauntletTipPopup::ShowTipFirstTime(TipType tip) const {
  const TipText* text = TextOf(tip);
  const Profile* profile = Profile::Current();
  // The order matters: text and text->flag may be null, and reading the profile through a null
  // member pointer is undefined.
  return text && text->flag && profile && !(profile->*(text->flag));
}

void UIGauntletTipPopup::ShowTip(TipType tip) {
  if (const TipText* text = TextOf(tip)) {
    _tipTitle->SetText(Localizer::Get(text->title));
    _tipBody->SetText(Localizer::Get(text->body));
    if (text->flag) {
      if (Profile* profile = Profile::Current()) {
        // The tip counts as seen when it opens, not when it is closed, and that is saved at once.
        profile->*(text->flag) = true;
        profile->Save();
      } else {
        GameLog::Warning(Localizer::Get(text->title) + std::string(" tip: no profile to remember it in"));
      }
    }
    // The popup may still hold an earlier tour's buttons and page numbers. Clearing must come
    // before the tour starts below, which turn Next on and set maxPages.
    ShowPageButtons(false, false);
    pageNum = maxPages = 0;
    if (tip == T::BattleBasics) StartBasicBattleThread();
    if (tip == T::Welcome) StartWelcomeThread();
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    engine::Audio::PlayOneShot("event:/SFX/ui/map/ui_event_popup");
  }
  SeeTip(tip);
}

void UIGauntletTipPopup::ShowPageButtons(bool prev, bool next) {
  if (_prevBtn) _prevBtn->gameObject()->SetActive(prev);
  if (_nextBtn) _nextBtn->gameObject()->SetActive(next);
}

void UIGauntletTipPopup::StartBasicBattleThread() {
  if (_nextBtn) _nextBtn->gameObject()->SetActive(true);
  // The index of the last page, not the number of pages: 1 means pages 0 and 1.
  maxPages = 1;
  _thread = TutorialThreads::BasicBattleThread;
  pageNum = 0;
}

void UIGauntletTipPopup::StartWelcomeThread() {
  if (_nextBtn) _nextBtn->gameObject()->SetActive(true);
  // Pages 0 to 2, matching the three welcome rows in kPages; a page added there needs this raised,
  // or Next stops before it.
  maxPages = 2;
  _thread = TutorialThreads::WelcomeThread;
  pageNum = 0;
}

void UIGauntletTipPopup::LoadPage() {
  for (const Page& p : kPages)
    if (p.thread == _thread && p.page == pageNum) {
      _tipTitle->SetText(p.title);
      _tipBody->SetText(p.body);
      return;
    }
}

void UIGauntletTipPopup::OnClicked_Next() {
  if (_prevBtn) _prevBtn->gameObject()->SetActive(true);
  // In the welcome tour the first press goes from 0 to 1 and keeps Next; the second reaches 2,
  // equal to maxPages, and hides it. Clamping keeps a further call on the last page.
  if (++pageNum >= maxPages) {
    pageNum = maxPages;
    if (_nextBtn) _nextBtn->gameObject()->SetActive(false);
  }
  LoadPage();
}

void UIGauntletTipPopup::OnClicked_Prev() {
  if (_nextBtn) _nextBtn->gameObject()->SetActive(true);
  // The mirror of Next: from page 1 the count drops to 0, which hides Prev; a call on page 0 would
  // give -1 and is set back to 0.
  if (--pageNum <= 0) {
    pageNum = 0;
    if (_prevBtn) _prevBtn->gameObject()->SetActive(false);
  }
  LoadPage();
}

void UIGauntletTipPopup::OnClicked_Close() {
  ShowPageButtons(false, false);
  pageNum = maxPages = 0;
  if (_library) _library->PauseAll();
  // Deactivating the popup leads to OnDisable, which hands back the board's input if the popup
  // took it.
  gameObject()->SetActive(false);
}

// The clip name is taken by value because the coroutine runs on after the caller's argument may be
// gone.
engine::Routine UIGauntletTipPopup::LoadClipCO(std::string clip) {
  co_await engine::Seconds{1.0f};
  // clang-format on
  if (!_library) co_return;
  _library->CurrentTutorialVideo = clip;
  _library->Playing = true;
  co_await engine::Seconds{1.0f};
  if (_videoPlayerRawImage) {
    _videoPlayerRawImage->SetSprite(std::move(clip));
    _videoPlayerRawImage->SetColor(Color(1, 1, 1, 1));
    ShowPicture(true);
  }
}

void UIGauntletTipPopup::ShowPicture(bool on) {
  if (_videoPlayerRawImage) _videoPlayerRawImage->gameObject()->SetActive(on);
  // The text stands right of the picture, or across the window without one.
  if (engine::RectTransform* body = _tipBody ? engine::RectTransform::Of(_tipBody->gameObject()) : nullptr) {
    body->SetAnchoredPosition(on ? Vector2{175, 10} : Vector2{0, 10});
    // With the picture, widths 320 and 450 take 770 of the window's 860; without it the text gets
    // 860 - 80 = 780.
    body->SetSizeDelta(on ? Vector2{450, 280} : Vector2{WINDOW.x - 80, 280});
  }
}

void UIGauntletTipPopup::OnEnable() {
  // The board under the popup takes no input while it shows; what it took it gives back.
  if (BoardManager::instance && BoardManager::instance->BoardInteractionON) {
    BoardManager::instance->BoardInteractionON = false;
    // Set only when the input was on, so input switched off by something else stays off after the
    // popup hides.
    _tookBoardInput = true;
  }
}

void UIGauntletTipPopup::OnDisable() {
  // The board may be gone by now; the flag is cleared either way, so a later hide cannot switch on
  // input this popup did not take.
  if (_tookBoardInput && BoardManager::instance) BoardManager::instance->BoardInteractionON = true;
  _tookBoardInput = false;
}
