/*
 * Holds the line of map popups and shows them one at a time. Queue picks and builds the popup for
 * a node kind, and the Queue_ methods build special ones; they wait hidden until ShowNext makes
 * the front one current. A popup ends itself through Close or Hide, which go to CloseCurrent; that
 * announces the closing, saves the run when the chain is over and calls ShowNext again. LateUpdate
 * keeps the backdrop in step and resumes a line held behind the welcome banner. The file also
 * holds the base popup, several small popups and the console commands.
 */
#include "ui/popups/popup_queue.h"
#include "campaign/core/mutation_manager.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_events.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_save.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/text/fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/console/console.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/arena_save_game.h"
#include "persistence/run_history.h"
#include "persistence/save_game.h"
#include "ui/arena/arena_progress_popup.h"
#include "ui/map/map_camera_controller.h"
#include "ui/map/welcome_message.h"
#include "ui/popups/battle_popup.h"
#include "ui/popups/boss_popup.h"
#include "ui/popups/camp_popup.h"
#include "ui/popups/capital_popup.h"
#include "ui/popups/cleanse_popup.h"
#include "ui/popups/corruption_popup.h"
#include "ui/popups/essence_popups.h"
#include "ui/popups/event_popup.h"
#include "ui/popups/explore_popup.h"
#include "ui/popups/fast_travel_popup.h"
#include "ui/popups/fragment_popup.h"
#include "ui/popups/free_cards_popup.h"
#include "ui/popups/hazard_popup.h"
#include "ui/popups/landmark_popup.h"
#include "ui/popups/loot_cache_popup.h"
#include "ui/popups/oracle_popup.h"
#include "ui/popups/pick3_popup.h"
#include "ui/popups/popup_panel.h"
#include "ui/popups/shrine_popup.h"
#include "ui/popups/storyline_popup.h"
#include "ui/popups/tip_popup.h"
#include "ui/popups/tutorial_hero_unlock_popup.h"
#include "ui/popups/vekor_boss_popup.h"
#include "ui/popups/waypoint_popup.h"
#include "ui/quests/quest_picker_popup.h"
#include "ui/quests/quest_reward_popup.h"
#include "ui/shop/shop_unlock_popup.h"
#include "ui/shop/town_popup.h"

using namespace engine;
using screen::Label;
using screen::Place;

// clang-format off
namespace {

using T = GauntletNodeType;

constexpr const char* OPEN_SOUND = "event:/SFX/ui/map/ui_event_popup";
constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";
// The stand-in popup's line under the node's text: what the player can do here today.
constexpr const char* BODY_NOTE_KEY = "Popup_NodeNote";

// Null outside a run or before the run has a map, so callers test the result.
UIGauntletWorldMap* World() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->WorldMapController() : nullptr;
}

// A button of a popup's panel, with its label.
Button* AddButton(Transform* panel, const char* name, Vector2 at, Vector2 size, const std::string& text,
                  Text** label = nullptr) {
  return screen::TextButton(panel, name, {0.5f, 0.5f}, at, size, text, 20, label);
}
// The panel every map popup shows: a dark box with a title, a text and one button.
template <class P>
P* MakePanel(Transform* parent, const std::string& name, const std::string& buttonKey) {
  P* popup = popup_panel::Make<P>(parent, name, {560, 300});
  Transform* t = popup->transform();
  // On the 300 tall panel the title spans 128 to 80, the text 73 to -57 and the button -76 to
  // -132, so the three do not overlap.
  popup->TitleText = Label(t, "Title", 30, {0, 104}, {520, 48}, TextAnchor::MiddleCenter);
  popup->TitleText->SetFont(engine::text::kSerifFont);
  popup->BodyText = Label(t, "Body", 20, {0, 8}, {500, 130}, TextAnchor::MiddleCenter);
  popup->LeaveButton = AddButton(t, "LeaveButton", {0, -104}, {220, 56}, Localizer::Get(buttonKey));
  return popup;
}

bool IsBattleKind(T t) {
  // These are the kinds whose popup ReturnFromBattle closes. A kind added to HasBattlePopup
  // belongs here too, or its popup would stay current after the fight and block the line.
  switch (t) {
    case T::Monster: case T::MonsterElite: case T::HeroBattle: case T::MonsterSuperElite:
    case T::WorldEvent_SuperElite: case T::CustomMonster: case T::CustomEliteMonster:
    case T::WorldEvent_MonsterBoss: case T::Vekor:
      return true;
    default:
      return false;
  }
}

// The ordinary battles, whose popup is the battle popup (the bosses have their own).
bool HasBattlePopup(T t) {
  // Make tests this list before IsBattleKind, so the two kinds missing here,
  // WorldEvent_MonsterBoss and Vekor, are the ones that reach the boss popup.
  switch (t) {
    case T::Monster: case T::MonsterElite: case T::HeroBattle: case T::MonsterSuperElite:
    case T::WorldEvent_SuperElite: case T::CustomMonster: case T::CustomEliteMonster:
      return true;
    default:
      return false;
  }
}

// The kinds the queue makes a popup for (every kind but those listed as having none).
bool HasPopup(T t) {
  switch (t) {
    case T::None: case T::Start: case T::WorldEvent_HoldTheLine: case T::WorldEvent_Assault:
    case T::WorldEvent_Breach: case T::Night: case T::Rift: case T::Empty:
      return false;
    default:
      // The range also turns away numbers that name no kind. A kind numbered 57 would be refused
      // until this bound is raised, and the two loops of pm.show stop at 56 as well.
      return static_cast<int>(t) >= 1 && static_cast<int>(t) <= 56;
  }
}

}  // namespace

// ---------------------------------------------------------------- BasePopup

void BasePopup::Show() {
  // Activation leads through OnEnable to OnShown, so the popup is set up before the first keyboard
  // command can reach it.
  gameObject()->SetActive(true);
  // The subscription lasts until Close or Hide removes it; the weak reference covers a popup that
  // is destroyed by another way.
  KeyboardShortcuts::Subscribe(this, [self = engine::Ref<BasePopup>(this)](KeyboardShortcuts::Commands c) {
    if (self) self->KeyboardCommand(c);
  });
  // clang-format on
}

void BasePopup::OnEnable() {
  Audio::PlayOneShot(OPEN_SOUND);
  // This runs on every activation of the object, not once per popup, so an OnShown that must act
  // once has to keep a flag of its own.
  OnShown();
}

namespace {
// The popup may end the queue's current popup: it is that popup (or there is no queue).
bool MayClose(BasePopup* popup, const char* what) {
  // CloseCurrent ends whatever popup is current. Without this test, a late click on a waiting
  // popup would close the one the player is reading.
  UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance();
  if (!pm || pm->CurrentPopup() == popup) return true;
  GameLog::Warning(std::string("Popup ") + popup->gameObject()->name + ": " + what +
                   " while it is not the popup on show; ignored");
  return false;
}
}  // namespace

void BasePopup::Close() {
  if (!MayClose(this, "closed")) return;
  KeyboardShortcuts::Unsubscribe(this);
  // CloseCurrent hands this object to Destroy and may show the next popup before it returns, so
  // the lines after it use the map and none of this popup's fields.
  if (UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance()) pm->CloseCurrent(true);
  else engine::Destroy(gameObject());
  if (UIGauntletWorldMap* w = World())
    if (UIGauntletNode* n = w->CurrentNode()) n->ToggleHereNodeFX(true);
}

void BasePopup::Hide() {
  if (!MayClose(this, "hidden")) return;
  KeyboardShortcuts::Unsubscribe(this);
  // Passing false keeps the object alive, so a popup that is remembered elsewhere can be queued
  // again; it is then switched off below instead of destroyed.
  if (UIGauntletPopupManager* pm = UIGauntletPopupManager::Instance()) pm->CloseCurrent(false);
  if (UIGauntletWorldMap* w = World())
    if (UIGauntletNode* n = w->CurrentNode()) n->ToggleHereNodeFX(true);
  gameObject()->SetActive(false);
}

void BasePopup::ToggleLeaveButton(bool on) {
  if (LeaveButton) LeaveButton->interactable = on;
}

// This looks at whether the button can be pressed, not at whether it is visible. A popup without a
// leave button counts as one that cannot be left by it.
bool BasePopup::LeaveActive() const { return LeaveButton && LeaveButton->interactable; }

// ---------------------------------------------------------------- the popups

namespace {
Routine ActivatePause(Ref<UIGauntletActivateNodePopup> popup) {
  co_await Seconds{UIGauntletActivateNodePopup::PAUSE_SECS};
  // During the pause the popup may have been destroyed or hidden. Closing it then would be refused
  // with a warning, or would touch a dead object.
  if (popup && popup->gameObject()->activeSelf()) popup->Close();
}
}  // namespace

void UIGauntletActivateNodePopup::OnShown() {
  // This popup closes itself after the pause, so it offers no button.
  if (LeaveButton) LeaveButton->gameObject()->SetActive(false);
  UIGauntletWorldMap* w = World();
  // The map stays locked for the length of the pause; Close unlocks it.
  if (w) w->MapInteractionON = false;
  if (UIGauntletNode* n = w ? w->CurrentNode() : nullptr) {
    n->PlayActivateNodeFX();
    n->SetHereNode();
    // A node outside a province clears the title, so the panel does not keep an old one.
    if (TitleText) TitleText->SetText(n->Province ? EnumExtensions::Localize(n->Province->Map()) : std::string());
  }
  if (BodyText) BodyText->SetText(Localizer::Get("Popup_Arriving"));
  StartCoroutine(ActivatePause(this));
}

void UIGauntletActivateNodePopup::Close() {
  // The map is unlocked before the base closes, because closing can show the next popup at once.
  // If that is another arrival pause, its own lock must be the last word.
  if (UIGauntletWorldMap* w = World()) w->MapInteractionON = true;
  BasePopup::Close();
}

namespace {
// The title and text of the kind the popup serves, worked out now: the node's own labels for its
// kind (they read "you are here" since the squad arrived, and the cached ones may be a kind's the
// node had before), or the kind's name when the popup serves another kind than the node is (a
// popup the console opens on any node).
std::pair<std::string, std::string> PopupLabels(UIGauntletNode* node, GauntletNodeType kind) {
  std::pair<std::string, std::string> labels;
  if (node && node->NodeType() == kind) labels = node->CurrentKindLabels();
  // Only the title has a fallback. The text stays empty for a popup that serves another kind than
  // the node's.
  if (labels.first.empty()) labels.first = EnumExtensions::Localize(kind);
  return labels;
}
}  // namespace

void UIGauntletNodePopup::OnShown() {
  const auto [title, body] = PopupLabels(Node.get(), Kind);
  if (TitleText) TitleText->SetText(title);
  // A node text is followed by a blank line and the note; without one, the note stands alone with
  // no gap above it.
  if (BodyText) BodyText->SetText((body.empty() ? std::string() : body + "\n\n") + Localizer::Get(BODY_NOTE_KEY));
  ToggleLeaveButton(true);
}

void UIGauntletNodePopup::OnLeave_Clicked() {
  // Both the click and the keys come through here, so a disabled leave button stops them alike and
  // no sound plays.
  if (!LeaveActive()) return;
  Audio::PlayOneShot(BACK_SOUND);
  Close();
}

void UIGauntletNodePopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  if (cmd == KeyboardShortcuts::Commands::Continue || cmd == KeyboardShortcuts::Commands::Close_Window)
    OnLeave_Clicked();
}

void UIGauntletPortalPopup::OnShown() {
  // Without the economy asset the cost keeps the value the field already had.
  if (auto economy = EconomyAsset::Get()) _portalNowCost = economy->Portal_Teleport_Cost;
  if (TitleText) TitleText->SetText(Localizer::Get("NodeText_PortalTitle"));
  if (BodyText) BodyText->SetText(Localizer::Get("NodeText_PortalText"));
  RefreshButtons();
}

void UIGauntletPortalPopup::RefreshButtons() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Without a run the gold counts as 0, so a button with a price above 0 is disabled.
  const int gold = run ? run->TotalGold() : 0;
  const int charges = run ? run->TeleportCharges() : 0;
  if (PortalNowLabel) PortalNowLabel->SetText(Format(Localizer::Get("Portal_Popup_Teleport"), _portalNowCost));
  // With 2 charges and enough gold the button is on. Buying makes it 3, and 3 < 3 is false, so it
  // goes off however much gold is left.
  if (BuyChargeButton) BuyChargeButton->interactable = gold >= _rechargePortalScrollCost && charges < 3;
  if (PortalNowButton) PortalNowButton->interactable = gold >= _portalNowCost;
}

void UIGauntletPortalPopup::OnClick_BuyScrollCharge() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // The button's state is the guard of the gold and of the 3-charge limit.
  if (!run || !BuyChargeButton || !BuyChargeButton->interactable) return;
  run->SetTeleportCharges(run->TeleportCharges() + 1);
  run->SetTotalGold(run->TotalGold() - _rechargePortalScrollCost);
  // The purchase relies on the button's state as its guard, so the state must be worked out again
  // before another click can come.
  RefreshButtons();
}

void UIGauntletPortalPopup::OnClick_PortalNow() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run || !PortalNowButton || !PortalNowButton->interactable) return;
  // The fast-travel screen takes the journey over: it moves the squad, charges the gold and leaves
  // this popup; going back from it refreshes this popup's buttons.
  UIFastTravelPopup* travel = run->FastTravel() ? run->FastTravel()->GetComponent<UIFastTravelPopup>() : nullptr;
  // The popup stays open and no gold is taken, so the player can still buy a charge or leave.
  if (!travel) {
    GameLog::Error("Portal: the run has no fast-travel screen");
    return;
  }
  travel->gameObject()->SetActive(true);
  travel->FreeTravelThisTime(this);
  RefreshButtons();
}

void UIGauntletPortalPopup::OnLeave_Clicked() {
  Audio::PlayOneShot(BACK_SOUND);
  Close();
}

void UIGauntletPortalPopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  // OnLeave_Clicked has no test of its own here, so the keys must check the leave button before
  // calling it.
  if ((cmd == KeyboardShortcuts::Commands::Continue || cmd == KeyboardShortcuts::Commands::Close_Window) &&
      LeaveActive())
    OnLeave_Clicked();
}

void UIGauntletVekorPortalPopup::OnClick_Teleport() {
  UIGauntletWorldMap* w = World();
  // The popup is closed before the province is completed, so that what CompleteProvince does next
  // does not find this popup still current.
  Close();
  if (w) w->CompleteProvince();
}

void UIGauntletVekorPortalPopup::OnLeave_Clicked() {
  Audio::PlayOneShot(BACK_SOUND);
  Close();
}

void UIGauntletVekorPortalPopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  if ((cmd == KeyboardShortcuts::Commands::Continue || cmd == KeyboardShortcuts::Commands::Close_Window) &&
      LeaveActive())
    OnLeave_Clicked();
}

void UIVkeorsIslandPopup::OnTravel_Clicked() { StartCoroutine(FadeToBlack()); }

Routine UIVkeorsIslandPopup::FadeToBlack() {
  Ref<UIVkeorsIslandPopup> self = this;
  // The timer is both the seconds passed and the blackout's opacity, so the fade takes one second.
  _timer = 0;
  while (self && _timer < 1) {
    _timer += Time::deltaTime();
    // The last step overshoots: 0.99 plus a frame of 0.016 gives 1.006, and the clamp makes it
    // exactly black.
    if (_travelingBlackout) _travelingBlackout->SetColor(Color(0, 0, 0, std::clamp(_timer, 0.0f, 1.0f)));
    co_await NextFrame{};
  }
}

Routine UIVkeorsIslandPopup::FadeToProvince() {
  // The popup can be destroyed between two frames, so the loop and the closing after it test this
  // reference before they touch a field.
  Ref<UIVkeorsIslandPopup> self = this;
  _timer = 1;
  // The same timer runs backwards from black. A last step to -0.006 is clamped to 0, which leaves
  // the blackout fully clear before the popup closes.
  while (self && _timer > 0) {
    _timer -= Time::deltaTime();
    if (_travelingBlackout) _travelingBlackout->SetColor(Color(0, 0, 0, std::clamp(_timer, 0.0f, 1.0f)));
    co_await NextFrame{};
  }
  if (self) Close();
}

// ---------------------------------------------------------------- the queue

UIGauntletPopupManager* UIGauntletPopupManager::Instance() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // The run may exist before its popup manager does; callers get null in both cases.
  if (!run || !run->PopupManager()) return nullptr;
  return run->PopupManager()->GetComponent<UIGauntletPopupManager>();
}

UIGauntletPopupManager* UIGauntletPopupManager::Build(Transform* parent) {
  GameObject* root = GameObject::Create("PopupManager", parent);
  // At 200 the popups stand above the chapter panel, whose sorting order is 190.
  screen::MakeScreenCanvas(root, 200);
  UIGauntletPopupManager* manager = root->AddComponent<UIGauntletPopupManager>();
  // Behind the popup on show, the map dims and takes no clicks.
  GameObject* backdrop = GameObject::Create("Backdrop", root->transform());
  // The box is far larger than the 1280 x 720 layout, so it covers the screen at other shapes too.
  // It is made before the popups that later join the same root, which puts it behind them.
  Place(backdrop, {0.5f, 0.5f}, {0, 0}, {4000, 4000});
  backdrop->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.55f));
  backdrop->SetActive(false);
  manager->_backdrop = backdrop;
  return manager;
}

void UIGauntletPopupManager::Awake() {
  using Args = std::vector<std::string>;
  using Out = Console::OutputDelegate;
  // The commands are registered under this pointer, and OnDestroy removes them by the same one.
  // They would otherwise outlive the queue; the weak reference guards a call in between.
  const void* owner = this;
  Ref<UIGauntletPopupManager> self = this;
  Console::Add(
      "pm.show",
      [self](const Args& a, const Out& out) {
        if (!self) return;
        // The command's own name is the first argument, so fewer than two means that no kind was
        // given, and the list of kinds is printed.
        if (a.size() < 2) {
          std::string all;
          for (int v = 0; v <= 56; ++v) all += EnumName(static_cast<T>(v), GauntletNodeTypeInfo()) + "\n";
          return out(all, Console::NORMAL);
        }
        // -1 means that nothing matched. A kind is found by its exact name or its plain number, so
        // \"3\" matches and \"03\" does not.
        int value = -1;
        const EnumInfo& info = GauntletNodeTypeInfo();
        for (int v = 0; v <= 56; ++v)
          if (info.Name(v) == a[1] || std::to_string(v) == a[1]) value = v;
        // Queue also returns null for a kind that has no popup, so such a kind gets the same
        // answer as an unknown one.
        if (value < 0 || !self->Queue(static_cast<T>(value), nullptr, nullptr))
          out(a[1] + " is not a popup type", Console::ERROR);
      },
      owner, "Show the speciefied popup", "No help");
  Console::Add(
      "village",
      [self](const Args& a, const Out& out) {
        if (!self) return;
        UIGauntletWorldMap* w = World();
        if (!w || !w->CurrentNode()) return out("not in a province", Console::NORMAL);
        if (a.size() < 2) return out("no village type specified. must be 1, 2, 3 or 4", Console::ERROR);
        int kind = 0;
        // clang-format off
    try {
      size_t used = 0;
      kind = std::stoi(a[1], &used);
      // stoi stops at the first character that is no digit: \"3x\" gives 3 with one character used
      // out of two. Comparing the lengths turns that into the same error as plain text, and a
      // number too large for an int ends in the same catch.
      if (used != a[1].size()) throw std::invalid_argument(a[1]);
    } catch (const std::exception&) {
      return out(a[1] + " is not an int", Console::ERROR);
    }
    if (kind < 1 || kind > 4) return out("invalid village type. must be between 1-4", Console::ERROR);
    self->Queue(T::Town, nullptr, nullptr);
  }, owner, "Show the village popup, 1-4 for type", "No help");
  // clang-format on
  Console::Add(
      "pm.close",
      [self](const Args&, const Out&) {
        if (self) self->CloseCurrent(true);
      },
      owner, "Close the current popup", "No help");
  Console::Add(
      "lootcache",
      [self](const Args&, const Out&) {
        if (self) self->Queue(T::LootCache, nullptr, nullptr);
      },
      owner, "Show a loot cache popup", "No help");
  Console::Add(
      "fragment",
      [self](const Args&, const Out&) {
        if (self) self->Queue_FragmentPicker();
      },
      owner, "Show the fragment upgrade picker", "No help");
  Console::Add(
      "event",
      [self](const Args& a, const Out& out) {
        if (self) self->CC_Event(a, out);
      },
      owner, "Show the named story", "No help");
}

void UIGauntletPopupManager::CC_Event(const std::vector<std::string>& args, const Console::OutputDelegate& out) {
  // The stories are loaded on the first use and kept. If no pack could be read, the list is still
  // empty and the next call tries again.
  if (_storyList.empty()) {
    for (const char* path : {"Gauntlet/Stories/Vaviru Story List", "Gauntlet/Stories/Scorched Lands Story List",
                             "Gauntlet/Stories/Uzir Story List"}) {
      auto pack = Resources::Load<ExtraDataAsset>(path);
      if (!pack) {
        GameLog::Error(std::string("Console event: no story list at \"") + path + "\"");
        // One missing pack does not stop the others from loading.
        continue;
      }
      for (size_t i = 0; i < pack->Objects.size(); ++i) {
        if (auto story = std::dynamic_pointer_cast<GauntletStory>(pack->Objects[i].get())) _storyList.push_back(story);
        else
          GameLog::Error(std::string("Console event: ") + path + " object " + std::to_string(i) +
                         " is no story; it is left out");
      }
    }
  }
  // Anything but exactly one name prints the list of stories instead.
  if (args.size() != 2) {
    for (const auto& story : _storyList) out(story->name, Console::NORMAL);
    return;
  }
  const auto it = std::find_if(_storyList.begin(), _storyList.end(), [&](const auto& s) { return s->name == args[1]; });
  if (it == _storyList.end()) return out(Format("Story {0} not found!", args[1]), Console::ERROR);
  // The encounter tells the named story as an event node tells the story it drew: on a copy,
  // into which the player's choices are written. The story is set before the popup shows, so it
  // draws none of its own.
  auto* encounter = UIGauntletEventPopup::Build(transform(), "EventPopup");
  encounter->Kind = T::Event;
  // The clone keeps the player's choices out of the shared asset, so the story can be told again
  // from its start.
  encounter->Story = (*it)->Clone();
  UIGauntletWorldMap* w = World();
  encounter->Node = w ? w->CurrentNode() : nullptr;
  QueueExistingPopup(encounter);
}

namespace {

// The run's province welcome banner is up (or still shrinking away).
bool WelcomeBannerUp() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Without a run or a banner object the answer is false, so the line is not held.
  engine::GameObject* root = run ? run->_welcomeMessage : nullptr;
  auto* banner = root ? root->GetComponent<UIGauntletWelcomeMessage>() : nullptr;
  return banner && banner->Shown();
}

}  // namespace

uint64_t UIGauntletPopupManager::QuietFrames(const engine::FrameSpan& coming) const {
  // Tells the engine how many of the coming frames LateUpdate has nothing to do in. A held line
  // whose banner has gone needs the very next LateUpdate, so none can be passed over.
  if (_heldForWelcome && !WelcomeBannerUp()) return 0;
  BasePopup* current = _current.get();
  // This must stay the same test as the one in LateUpdate. If they differed, a needed change of
  // the backdrop could be passed over.
  const bool on = current && current->gameObject()->activeSelf() && current->WindowShows();
  // If the backdrop already matches the popup, the whole span is quiet. If a popup has just shown
  // and the backdrop is still off, the answer is 0 and LateUpdate switches it on.
  return !_backdrop || _backdrop->activeSelf() == on ? coming.frames : 0;
}

void UIGauntletPopupManager::LateUpdate() {
  // The line held behind the province's welcome goes on once the banner has gone.
  if (_heldForWelcome && !WelcomeBannerUp()) {
    // The flag is cleared first, because ShowNext sets it again if another banner is up by then.
    _heldForWelcome = false;
    if (!_current) ShowNext();
  }
  // The backdrop shows while the current popup and its window do (a battle's popup hides through
  // the battle). A popup current with its window hidden would otherwise have the backdrop darken
  // what stands behind it and take the player's every click.
  const bool on = _current && _current->gameObject()->activeSelf() && _current->WindowShows();
  if (_backdrop && _backdrop->activeSelf() != on) _backdrop->SetActive(on);
}

void UIGauntletPopupManager::OnDestroy() {
  if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
}

BasePopup* UIGauntletPopupManager::Make(T kind, const std::shared_ptr<QuestAsset>& quest) {
  BasePopup* popup = nullptr;
  const std::string name = EnumName(kind, GauntletNodeTypeInfo()) + "Popup";
  // The order of the tests matters: the ordinary battles are taken here, so the later IsBattleKind
  // branch gets just the bosses, and a kind that no branch claims ends as the plain node popup.
  // The quest is used by the battle and reward popups alone.
  if (HasBattlePopup(kind)) {
    UIGauntletBattlePopup* battle = UIGauntletBattlePopup::Build(transform(), name);
    // Init runs before the common assignment at the end, so the kind is set here already.
    battle->Kind = kind;
    // The Arena sets its battle up itself and calls Init with the wave it loaded.
    if (Settings::GameMode != GameModeID::Arena) battle->Init(kind, quest, nullptr);
    popup = battle;
  } else if (kind == T::Quest) {
    // The completed quest's rewards, laid out for the quest it was queued for.
    UIQuestRewardPopup* reward = UIQuestRewardPopup::Build(transform(), name);
    // Without a quest the reward popup is still built, but it is not laid out for one.
    if (quest) reward->Init(quest);
    popup = reward;
  } else if (kind == T::Camp) popup = UICampPopup::Build(transform(), name);
  else if (kind == T::ArenaHeal) popup = UIArenaHealPopup::Build(transform(), name);
  else if (kind == T::ArenaProgress) popup = UIArenaProgressPopup::Build(transform(), name);
  else if (kind == T::LootCache) popup = UIGauntletLootCachePopup::Build(transform(), name);
  else if (kind == T::Shrine) popup = UIGauntletShrinePopup::Build(transform(), name);
  else if (kind == T::CleanseNode) popup = UIGauntletCleanseNodePopup::Build(transform(), name);
  else if (kind == T::FreeCards) popup = UIGauntletFreeCardsPopup::Build(transform(), name);
  else if (kind == T::Pick3) popup = UIGauntletPick3CardPopup::Build(transform(), name);
  else if (kind == T::Oracle) popup = UIOraclePopup::Build(transform(), name);
  else if (kind == T::Explore) popup = UIGauntletExplorePopup::Build(transform(), name);
  else if (kind == T::EssenceUnlock) popup = UIGauntletEssenceUnlockPopup::Build(transform(), name);
  else if (kind == T::Waypoint || kind == T::Harbor) popup = UIGauntletWaypointPopup::Build(transform(), name);
  else if (kind == T::Landmark) popup = UILandmarkPopup::Build(transform(), name);
  else if (UIHazardPopup::IsHazard(kind)) popup = UIHazardPopup::Build(transform(), name, kind);
  else if (kind == T::ActivateNodeDelay)
    popup = MakePanel<UIGauntletActivateNodePopup>(transform(), name, "Popup_Leave");
  else if (kind == T::Portal) {
    auto* portal = MakePanel<UIGauntletPortalPopup>(transform(), name, "Popup_Leave");
    Ref<UIGauntletPortalPopup> ref = portal;
    Transform* panel = portal->transform();
    // Three buttons need more room than the usual 560. They span -310 to -90, -90 to 90 and 110 to
    // 290, which the 620 wide panel just holds.
    RectTransform::Of(portal->gameObject())->SetSizeDelta({620, 300});
    RectTransform::Of(portal->LeaveButton->gameObject())->SetAnchoredPosition({-200, -104});
    portal->BuyChargeButton =
        AddButton(panel, "BuyChargeButton", {0, -104}, {180, 56}, Localizer::Get("Portal_Popup_BuyCharge"));
    // The button is made without text, because its label carries the price; RefreshButtons writes
    // it when the popup shows.
    portal->PortalNowButton =
        AddButton(panel, "PortalNowButton", {200, -104}, {180, 56}, std::string(), &portal->PortalNowLabel);
    portal->LeaveButton->onClick.AddListener([ref] {
      if (ref) ref->OnLeave_Clicked();
    });
    portal->BuyChargeButton->onClick.AddListener([ref] {
      if (ref) ref->OnClick_BuyScrollCharge();
    });
    portal->PortalNowButton->onClick.AddListener([ref] {
      if (ref) ref->OnClick_PortalNow();
    });
    popup = portal;
  } else if (kind == T::VekorPortal) {
    auto* gate = MakePanel<UIGauntletVekorPortalPopup>(transform(), name, "Popup_Leave");
    Ref<UIGauntletVekorPortalPopup> ref = gate;
    // Leave moves left to span -230 to -10, and the teleport button takes 20 to 220, so both fit
    // on the 560 wide panel.
    RectTransform::Of(gate->LeaveButton->gameObject())->SetAnchoredPosition({-120, -104});
    gate->TeleportButton =
        AddButton(gate->transform(), "TeleportButton", {120, -104}, {200, 56}, Localizer::Get("VekorPortal_Teleport"));
    gate->TitleText->SetText(Localizer::Get("VekorPortal_Title"));
    gate->BodyText->SetText(Localizer::Get("VekorPortal_Text"));
    gate->LeaveButton->onClick.AddListener([ref] {
      if (ref) ref->OnLeave_Clicked();
    });
    gate->TeleportButton->onClick.AddListener([ref] {
      if (ref) ref->OnClick_Teleport();
    });
    popup = gate;
  } else if (kind == T::ShardFalling || kind == T::CorruptionSpread || kind == T::RiftSpread) {
    auto* show = MakePanel<UIShardsFallingPopup>(transform(), name, "Popup_Leave");
    show->LeaveButton->gameObject()->SetActive(false);
    // The shards' own fall keeps this headline unless its set-up gives another.
    show->TitleText->SetText(Localizer::Get("GauntletNodeType_ShardFalling"));
    // A plain shard fall gets no set-up here; the two spreads each choose their own before the
    // popup is queued.
    if (kind == T::CorruptionSpread) show->InitCorruptionShard();
    else if (kind == T::RiftSpread) show->InitRiftSpread();
    popup = show;
  } else if (IsBattleKind(kind)) {
    popup = UIGauntletBossPopup::Build(transform(), name);
  } else {
    auto* node = MakePanel<UIGauntletNodePopup>(transform(), name, "Popup_Leave");
    Ref<UIGauntletNodePopup> ref = node;
    node->LeaveButton->onClick.AddListener([ref] {
      if (ref) ref->OnLeave_Clicked();
    });
    popup = node;
  }
  popup->Kind = kind;
  return popup;
}

BasePopup* UIGauntletPopupManager::Queue(T nodeType, std::shared_ptr<QuestAsset> quest, UIGauntletNode* node) {
  // Queue refuses kinds without a popup, picks or builds the popup, gives it its node and puts it
  // in the line. If nothing is current it may be shown before this returns, so a field that
  // OnShown needs cannot be set on the result; build such a popup first and use
  // QueueExistingPopup.
  if (!HasPopup(nodeType)) {
    GameLog::Error("No popup for " + EnumName(nodeType, GauntletNodeTypeInfo()));
    return nullptr;
  }
  // A shop node's first visit: the node is marked, so later visits open the shop. A shop that can
  // be found shows its discovery first, whose leave opens the shop.
  bool shopFound = false;
  if (nodeType == T::Village || nodeType == T::Forge || nodeType == T::Mentor || nodeType == T::Trader ||
      nodeType == T::Outpost || nodeType == T::Alchemist || nodeType == T::Trainer || nodeType == T::Quartermaster)
    if (node && !node->ShopUnlocked) {
      // The node is marked even when this kind of shop has no discovery to show, so the question
      // is asked once per node. A call without a node, as from the console, goes straight to the
      // shop.
      node->ShopUnlocked = true;
      shopFound = UIGauntletShopUnlockPopup::Unlocks(nodeType);
    }
  UIGauntletWorldMap* w = World();
  UIGauntletNode* here = w ? w->CurrentNode() : nullptr;
  BasePopup* popup = nullptr;
  if (nodeType == T::ShardEvent) {
    // The shard node's encounter tells the node's own story, or one of the act's stories for the
    // province; the world events keep the copy for the battle's conclusion.
    auto* encounter = UIGauntletEventPopup::Build(transform(), "ShardEventPopup");
    encounter->NodeType = encounter->Kind = T::ShardEvent;
    // The node passed in wins over the one the squad stands on. Without world events the encounter
    // is queued with no story set here.
    if (WorldEvents* events = WorldEvents::Instance()) encounter->Story = events->StoryFor(node ? node : here);
    popup = encounter;
  } else if (nodeType == T::Event && GameManager::Instance && GameManager::Instance->Tutorial) {
    // The tutorial's event nodes tell no story: each brings the squad its next companion.
    popup = UITutorialHeroUnlockPopup::Build(transform(), "TutorialHeroUnlockPopup");
  } else if (nodeType == T::Event || nodeType == T::Event_HeroQuest) {
    // An event node's encounter draws its story from the province's list when it shows; a
    // hero-quest node's tells the province's hero-quest story first.
    auto* encounter = UIGauntletEventPopup::Build(transform(), "EventPopup");
    // Both event kinds are queued as Event; IsHeroQuest is what tells them apart later.
    encounter->Kind = T::Event;
    encounter->IsHeroQuest = nodeType == T::Event_HeroQuest;
    popup = encounter;
  } else if (shopFound) {
    auto* found = UIGauntletShopUnlockPopup::Build(transform(), "ShopUnlockPopup");
    // The discovery carries the shop's kind, not one of its own.
    found->Kind = nodeType;
    found->UnlockShop(nodeType);
    popup = found;
  } else if (nodeType == T::Capital) {
    // A capital first offers its town (visited, or browsed from afar) and fast travel.
    popup = UICapitalPopup::Build(transform(), "CapitalPopup");
  } else if (UIGauntletVillagePopup::ServesKind(nodeType)) {
    // One town popup per node, kept for the next visit with the cards on its pages; a new one is
    // remembered on the node it serves (a capital browsed from afar keeps its town, and the node
    // the squad stands on keeps its own).
    UIGauntletNode* owner = node ? node : here;
    // The node passed in comes first, so browsing a distant town does not take the one that
    // belongs to the squad's node.
    UIGauntletVillagePopup* town = UIGauntletTownLink::Of(owner);
    if (!town) {
      town = UIGauntletVillagePopup::Build(transform(), EnumName(nodeType, GauntletNodeTypeInfo()) + "Popup");
      UIGauntletTownLink::Remember(owner, town);
    }
    // A remembered town was built on an earlier visit, so the kind it serves now is written each
    // time.
    town->Kind = nodeType;
    popup = town;
  } else {
    popup = Make(nodeType, quest);
  }
  // The node is set before the popup can show, since popups read it in OnShown.
  popup->Node = node ? node : here;
  popup->gameObject()->SetActive(false);
  _popups.emplace_back(popup);
  // With a popup on show the new one just waits, and CloseCurrent gets to it. While the line is
  // held for the banner nothing is current either, so ShowNext runs here and simply holds again.
  if (!_current) ShowNext();
  return popup;
}

engine::Component* UIGauntletPopupManager::Open(T kind, std::shared_ptr<QuestAsset> quest, UIGauntletNode* node) {
  return Queue(kind, std::move(quest), node);
}

engine::Component* UIGauntletPopupManager::Shown() const { return CurrentPopup(); }

void UIGauntletPopupManager::QueueExistingPopup(BasePopup* popup) {
  // This takes a popup its caller has already set up. Unlike Queue, it fills in neither Kind nor
  // Node.
  if (!popup) return;
  popup->gameObject()->SetActive(false);
  _popups.emplace_back(popup);
  if (!_current) ShowNext();
}

BasePopup* UIGauntletPopupManager::GetNextInQueue() const {
  // Waiting popups may have been destroyed, so the first live one counts. The dead entries stay in
  // the line for ShowNext to drop.
  for (const auto& p : _popups)
    if (p) return p.get();
  return nullptr;
}

void UIGauntletPopupManager::ShowNext() {
  while (!_popups.empty() && !_popups.front()) _popups.pop_front();  // destroyed while waiting
  // With the line empty, the map gets its scrolling back, and a welcome tip that is due may be
  // offered.
  if (_popups.empty()) {
    if (MapCameraController* cam = MapCameraController::Instance()) cam->EnableScrolling(true, false);
    if (!_current) UIGauntletTipPopup::OfferDueWelcome();
    return;
  }
  // The province's welcome banner is read first: a popup shown now would stand over its text.
  if (WelcomeBannerUp()) {
    // The popup stays at the front of the line, and LateUpdate calls ShowNext again once the
    // banner has gone.
    _heldForWelcome = true;
    return;
  }
  // A boss popup (a province boss's or the final battle's) waits behind what else is queued.
  auto isBoss = [](const Ref<BasePopup>& p) { return dynamic_cast<UIGauntletBossPopup*>(p.get()) != nullptr; };
  if (Settings::GameMode != GameModeID::Arena && _popups.size() > 1 && isBoss(_popups.front())) {
    // One move per call is enough: boss, A, B becomes A, B, boss, and A shows. With two bosses
    // alone, the second shows first and the first follows, since a line of one is left as it is.
    // The Arena keeps its given order.
    _popups.push_back(_popups.front());
    _popups.pop_front();
  }
  // The popup becomes current before it shows. If its OnShown queues another popup, Queue then
  // sees one on show and lets the new one wait instead of opening it on top.
  _current = _popups.front();
  _popups.pop_front();
  _current->Show();
  if (MapCameraController* cam = MapCameraController::Instance()) cam->EnableScrolling(false, false);
  // Listeners are told after Show, so they find the popup active and set up.
  EventPopupShowed shown(_current.get());
  EventPopupShowed::Trigger(this, &shown);
  // The run's history counts the story events it was shown.
  if (dynamic_cast<UIGauntletEventPopup*>(_current.get())) RunHistory::Instance().CountStoryEvent();
}

void UIGauntletPopupManager::CloseCurrent(bool destroy) {
  if (BasePopup* popup = _current.get()) {
    // Both facts are read while the popup is whole, before its object is handed to Destroy.
    const bool holdsChain = popup->HoldsChainOnClose();
    const bool activateDelay = popup->Kind == T::ActivateNodeDelay;
    if (destroy) engine::Destroy(popup->gameObject());
    EventPopupClosed closed(popup);
    EventPopupClosed::Trigger(this, &closed);
    UIGauntletWorldMap* w = World();
    UIGauntletNode* node = w ? w->CurrentNode() : nullptr;
    // The chain is over when no live popup waits, this one does not hold it open and the squad's
    // node is not corrupted. With A on show and B waiting, closing A saves nothing; closing B
    // saves once and announces that exploring may go on.
    if (!GetNextInQueue() && !holdsChain && !(node && node->IsCorrupted)) {
      GameManager* gm = GameManager::Instance;
      // The tutorial and the arrival pause are not saved, but the announcement below is still made
      // for them.
      if (!(gm && gm->Tutorial) && !activateDelay) {
        const bool saved =
            Settings::GameMode == GameModeID::Arena ? RunSave::SaveArena(false) : RunSave::SaveCampaign(false);
        // A save that failed is not counted.
        if (saved) ++AutosavesWritten;
      }
      EventExplorationReady ready(true);
      EventExplorationReady::Trigger(this, &ready);
    }
  }
  // Cleared even when nothing follows, so that the next Queue shows its popup at once. When
  // nothing was current, the call still moves the line on.
  _current = nullptr;
  ShowNext();
}

void UIGauntletPopupManager::PostBattleQueue_Add(T nodeType) { _postBattleQueue.push_back(nodeType); }

void UIGauntletPopupManager::PostBattleQueue_Show() {
  std::deque<T> kinds;
  // The list is emptied before the loop, because queueing can show a popup at once. A kind added
  // by that popup goes to the next round and does not disturb this loop.
  kinds.swap(_postBattleQueue);
  for (T k : kinds) Queue(k, nullptr, nullptr);
}

BasePopup* UIGauntletPopupManager::Queue_Cataclysm() {
  // Built here and not in Make, because no node kind stands for it; its leave button goes to a
  // handler of its own.
  auto* popup = MakePanel<UICataclysmPopup>(transform(), "CataclysmPopup", "Popup_Leave");
  Ref<UICataclysmPopup> ref = popup;
  popup->LeaveButton->onClick.AddListener([ref] {
    if (ref) ref->OnClose_Cataclysm();
  });
  popup->Kind = T::Event;
  popup->TitleText->SetText(Localizer::Get("Popup_CataclysmTitle"));
  popup->BodyText->SetText(Localizer::Get("Popup_CataclysmText"));
  QueueExistingPopup(popup);
  return popup;
}

BasePopup* UIGauntletPopupManager::Queue_ShardBattleConclusion() {
  UIStorylinePopup* popup = UIStorylinePopup::Build(transform(), "StorylinePopup");
  popup->Kind = T::Event;
  // The conclusion is set up before queueing, which may show the popup straight away.
  popup->StoryConculsion();
  QueueExistingPopup(popup);
  return popup;
}

BasePopup* UIGauntletPopupManager::Queue_QuestPicker() {
  std::vector<std::shared_ptr<QuestAsset>> pool = UIQuestPickerPopup::StartingQuests();
  // The pool is tested before anything is built, so a run without starting quests leaves no unused
  // popup behind. Callers must expect null.
  if (pool.empty()) {
    GameLog::Normal("Quest picker: the quest collection has no starting quests to offer");
    return nullptr;
  }
  UIQuestPickerPopup* popup = UIQuestPickerPopup::Build(transform(), "QuestPickerPopup");
  // The quests must be in place before queueing, as the picker may show at once.
  popup->_quests = std::move(pool);
  popup->Node = World() ? World()->CurrentNode() : nullptr;
  QueueExistingPopup(popup);
  return popup;
}

BasePopup* UIGauntletPopupManager::Queue_FragmentPicker() {
  UIGauntletFragmentPopup* popup = UIGauntletFragmentPopup::Build(transform(), "FragmentPopup");
  popup->Node = World() ? World()->CurrentNode() : nullptr;
  QueueExistingPopup(popup);
  // By the time listeners hear of it, the popup is in the line and may already be on show.
  EventFragmentsPopupQueued queued;
  EventFragmentsPopupQueued::Trigger(this, &queued);
  return popup;
}

BasePopup* UIGauntletPopupManager::Queue_VkeorsIsland() {
  auto* popup = MakePanel<UIVkeorsIslandPopup>(transform(), "VkeorsIslandPopup", "VekorsIsland_Travel");
  Ref<UIVkeorsIslandPopup> ref = popup;
  popup->LeaveButton->onClick.AddListener([ref] {
    if (ref) ref->OnTravel_Clicked();
  });
  // The blackout hangs from the queue's root, not from the panel, so that it covers the whole
  // screen, and it is made after the popup so that it lies over it.
  GameObject* blackout = GameObject::Create("Blackout", transform());
  Place(blackout, {0.5f, 0.5f}, {0, 0}, {4000, 4000});
  popup->_travelingBlackout = blackout->AddComponent<Image>();
  popup->_travelingBlackout->SetColor(Color(0, 0, 0, 0));
  // It covers the travel button while it is still clear, so it must let clicks through.
  popup->_travelingBlackout->raycastTarget = false;
  popup->Kind = T::VekorPortal;
  popup->TitleText->SetText(Localizer::Get("VekorsIsland_Title"));
  popup->BodyText->SetText(Localizer::Get("VekorsIsland_Text"));
  QueueExistingPopup(popup);
  return popup;
}

BasePopup* UIGauntletPopupManager::Queue_Corruption(UIGauntletNode* node, bool mustSpin) {
  UIGauntletCorruptionPopup* popup = UIGauntletCorruptionPopup::Build(transform(), "CorruptionPopup");
  // Set before queueing, so the popup knows it when it shows.
  popup->MustSpin = mustSpin;
  popup->Node = node ? node : World() ? World()->CurrentNode() : nullptr;
  // Without a node, given or current, the kind is None.
  popup->NodeType = popup->Node ? popup->Node->NodeType() : T::None;
  QueueExistingPopup(popup);
  return popup;
}

BasePopup* UIGauntletPopupManager::Queue_VekorBoss(UIGauntletNode* node) {
  UIGauntletVekorBossPopup* popup = UIGauntletVekorBossPopup::Build(transform(), "VekorBossPopup");
  popup->Node = node ? node : World() ? World()->CurrentNode() : nullptr;
  // Vekor counts as a battle kind, so ReturnFromBattle closes this popup after the fight.
  popup->Kind = T::Vekor;
  QueueExistingPopup(popup);
  return popup;
}

void UIGauntletPopupManager::ReturnFromBattle() {
  // A battle's popup stays current through the fight and is closed here. Popups that were already
  // waiting come next, and those gathered for after the battle join the line behind them. Another
  // kind of popup on show is left alone.
  if (BasePopup* popup = _current.get())
    if (IsBattleKind(popup->Kind)) CloseCurrent(true);
  PostBattleQueue_Show();
}
