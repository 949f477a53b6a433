// The backpack screen: the squad's portraits, the chosen hero's deck rows, the tabs and pages of
// tiles, opening and closing. Made by code on its own canvas laid out for 1280 x 720.

#include <algorithm>
#include <cmath>

#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/hero_visual.h"
#include "campaign/items/inventory.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/text/fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/details/hero_page.h"
#include "ui/map/backpack.h"
#include "ui/map/backpack_stats.h"
#include "ui/map/map_camera_controller.h"
#include "ui/map/menu_bar.h"
#include "ui/map/preview_card.h"
#include "ui/popups/tip_popup.h"
#include "ui/rewards/battle_won.h"
#include "ui/shell/message_box.h"
#include "ui/widgets/consumable_card.h"
#include "ui/widgets/gauntlet_slide.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

using Item = std::shared_ptr<ArtifactAsset>;

constexpr int SORTING_ORDER = 260;
constexpr const char* OPEN_SOUND = "event:/SFX/ui/map/ui_backpack_open";
constexpr const char* CLOSE_SOUND = "event:/SFX/ui/map/ui_backpack_close";
const Color PANEL_COLOR(0.08f, 0.09f, 0.12f, 0.97f);
const Color SIDE_COLOR(0.12f, 0.13f, 0.18f, 1);
const Color ROW_COLOR(0.2f, 0.22f, 0.3f, 1);
const Color HIGHLIGHT_COLOR(1, 0.85f, 0.3f, 1);
const Color CAPTION_COLOR(0.75f, 0.78f, 0.85f, 1);
const Color LOW_COUNT_COLOR(0.95f, 0.3f, 0.3f, 1);

// The deck side (left) and the tiles side (right), by their middles.
constexpr float DECK_X = -410, TILES_X = 230;
constexpr float TILE_SCALE = 1.0f;
// The row heights are measured from the middle of the window. ShowPage subtracts the 26 by which
// the tiles' holder is raised, so a tile in the first row sits at 158 - 26 = 132 inside the
// holder.
constexpr float TILE_STEP_X = 194, TILE_ROW1_Y = 158, TILE_ROW2_Y = -104;
// Two columns with their middles 212 apart leave a gap of 6 between rows of this width, and a step
// of 30 leaves 2 between rows of this height.
constexpr Vector2 ROW_SIZE{206, 28};
constexpr float ROW_STEP = 30;

std::vector<HeroVisual*> LocalHeroes() {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->heroes) return {};
  return local->heroes->List();
}

// Hero numbers run from 1 while the list runs from 0, so number 1 is the first entry. Numbers
// outside the list give null, which callers must test.
HeroVisual* LocalHero(int num) {
  const std::vector<HeroVisual*> heroes = LocalHeroes();
  return num >= 1 && num <= static_cast<int>(heroes.size()) ? heroes[static_cast<size_t>(num - 1)] : nullptr;
}

// A slot may hold a hero whose type is DoNotUse. It exists in the list but is not part of the
// squad.
bool InSquad(HeroVisual* hero) { return hero && hero->heroAsset && hero->heroAsset->Type != HeroType::DoNotUse; }

// Without a game manager the answer is yes, so the notice about not being on the map stays hidden.
bool OnMap() {
  GameManager* gm = GameManager::Instance;
  return !gm || gm->OnMap;
}

// Without a game manager there is no battle, the opposite default to OnMap.
bool InBattle() {
  GameManager* gm = GameManager::Instance;
  return gm && gm->InBattle;
}

// The item's kind for the tabs.
bool IsAbility(const ArtifactAsset& a) { return static_cast<bool>(a.ActiveCard.get()); }
bool IsUltimate(const ArtifactAsset& a) {
  std::shared_ptr<CardAsset> card = a.ActiveCard.get();
  return card && card->Ultimate();
}

}  // namespace

// ---------------------------------------------------------------- building

UIGauntletBackpack* UIGauntletBackpack::Create(Transform* parent) {
  GameObject* root = GameObject::Create("Backpack", parent);
  // Create leaves the screen switched off. The first showing, which OnEnable treats as the
  // warm-up, therefore comes later, when the widgets below are in place.
  root->SetActive(false);
  MakeModalPanel(root, SORTING_ORDER);
  // OnEnable and OnDisable look this group up to make the screen invisible and deaf to the pointer
  // during the warm-up.
  root->AddComponent<engine::CanvasGroup>();
  UIGauntletBackpack* b = root->AddComponent<UIGauntletBackpack>();
  // The listeners below capture this reference and test it before use, so a click that arrives
  // after the screen is gone does nothing.
  engine::Ref<UIGauntletBackpack> self = b;
  Transform* w = screen::Box(root->transform(), "Window", {0.5f, 0.5f}, {0, 0}, {1250, 704}, PANEL_COLOR)->transform();

  // ---- the consumables' side: the menu bar's quick slots, where a tile dropped is equipped ----
  {
    // Has the same place and size as the hero panel made below. The tab handlers show one and hide
    // the other, and a change to one panel's layout should be matched in the other.
    Image* panel = screen::Box(w, "QuickSlots", {0.5f, 0.5f}, {DECK_X, 0}, {440, 690}, SIDE_COLOR);
    panel->gameObject()->tag = UIGauntletConsumableCard::POTIONS_DROP_TAG;
    b->_quickSlotsPanel = panel->gameObject();
    Transform* p = panel->transform();
    Text* title = screen::Label(p, "Title", 24, {0, 290}, {400, 36});
    title->SetFont(engine::text::kSerifFont);
    title->SetText(Localizer::Get("Backpack_QuickSlots"));
    screen::Label(p, "Info", 16, {0, 234}, {400, 64})->SetText(Localizer::Get("Backpack_QuickSlots_Info"));
    // The slots stand at heights 110, -40 and -190, which leaves 20 between boxes 130 high.
    for (int i = 0; i < 3; ++i) {
      Image* slot = screen::Box(p, "QuickSlot" + std::to_string(i + 1), {0.5f, 0.5f},
                                {0, 110.0f - 150.0f * static_cast<float>(i)}, {360, 130}, Color(0.1f, 0.11f, 0.15f, 1));
      // The slot and its picture let the pointer through, so a drop lands on the panel behind
      // them, which carries the drop tag.
      slot->raycastTarget = false;
      Image* picture = screen::Box(slot->transform(), "Picture", {0.5f, 0.5f}, {-120, 0}, {96, 96}, Color(1, 1, 1, 1));
      picture->raycastTarget = false;
      picture->SetPreserveAspect(true);
      b->_quickSlotImgs[static_cast<size_t>(i)] = picture;
      b->_quickSlotLbls[static_cast<size_t>(i)] = screen::Label(slot->transform(), "Name", 18, {56, 0}, {220, 110});
    }
    panel->gameObject()->SetActive(false);
  }

  // ---- the deck side ----
  b->_heroPanel = screen::Box(w, "HeroPanel", {0.5f, 0.5f}, {DECK_X, 0}, {440, 690}, SIDE_COLOR)->gameObject();
  Transform* side = b->_heroPanel->transform();
  // A card dropped anywhere on the deck side goes onto the chosen hero's deck.
  b->_heroPanel->tag = UICard::BACKPACK_DROP_TAG;
  // Gives middles at -120, 0 and 120 for heroes 1, 2 and 3.
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i - 1) * 120;
    // An invisible parent for everything that belongs to one hero: highlight, button, badge and
    // info button. SetHeroPortraits hides a whole slot by hiding this frame, which it reaches as
    // the button's parent.
    Image* frame =
        screen::Box(side, "HeroFrame" + std::to_string(i + 1), {0.5f, 0.5f}, {x, 292}, {100, 100}, Color(0, 0, 0, 0));
    frame->raycastTarget = false;
    // Made before the button so that it lies behind it. At 100 against the button's 90 it shows as
    // a rim 5 wide.
    b->_heroHighlights[static_cast<size_t>(i)] =
        screen::Box(frame->transform(), "Highlight", {0.5f, 0.5f}, {0, 0}, {100, 100}, HIGHLIGHT_COLOR);
    b->_heroHighlights[static_cast<size_t>(i)]->raycastTarget = false;
    engine::Button* btn = screen::TextButton(frame->transform(), "HeroButton", {0.5f, 0.5f}, {0, 0}, {90, 90}, "");
    b->_heroBtns[static_cast<size_t>(i)] = btn;
    Image* img = screen::Box(btn->transform(), "Portrait", {0.5f, 0.5f}, {0, 0}, {84, 84}, Color(1, 1, 1, 1));
    img->SetPreserveAspect(true);
    img->raycastTarget = false;
    b->_heroImgs[static_cast<size_t>(i)] = img;
    Image* icon = screen::Box(btn->transform(), "ClassIcon", {0.5f, 0.5f}, {-32, -32}, {26, 26}, Color(1, 1, 1, 1));
    icon->raycastTarget = false;
    b->_classIcons[static_cast<size_t>(i)] = icon;
    // The hero's count of new cards it may take.
    Image* badge =
        screen::Box(frame->transform(), "Badge", {0.5f, 0.5f}, {38, 38}, {30, 26}, Color(0.85f, 0.2f, 0.2f, 1));
    badge->raycastTarget = false;
    b->_heroBadgeTexts[static_cast<size_t>(i)] = screen::Label(badge->transform(), "BadgeText", 15, {0, 0}, {30, 26});
    badge->gameObject()->SetActive(false);
    // A copy for each pass of the loop: the listeners capture it by value and keep their own hero
    // number after i has moved on.
    const int num = i + 1;
    btn->onClick.AddListener([self, num] {
      if (self) self->HeroClicked(num);
    });
    screen::TextButton(frame->transform(), "HeroInfoButton", {0.5f, 0.5f}, {-38, 38}, {28, 28}, "?", 17)
        ->onClick.AddListener([self, num] {
          if (self) self->OnHeroInfo_Clicked(num);
        });
  }
  b->_heroNameText = screen::Label(side, "BackpackHeroName", 24, {0, 222}, {420, 32});
  b->_heroNameText->SetFont(engine::text::kSerifFont);
  b->_classPassiveDesc = screen::Label(side, "BackpackClassPassive", 14, {0, 182}, {420, 42});
  b->_classPassiveDesc->SetColor(CAPTION_COLOR);
  b->_deckCountLbl = screen::Label(side, "DeckCount", 18, {0, 66}, {420, 24});
  // The two holders keep ability and passive rows apart. LoadHeroArtifacts later tells the rows'
  // kinds by which holder is their parent.
  b->_abilityRowsHolder = GameObject::Create("AbilityRows", side);
  screen::Place(b->_abilityRowsHolder, {0.5f, 0.5f}, {0, 0}, {420, 240});
  b->_passiveCountLbl = screen::Label(side, "PassiveCount", 18, {0, -170}, {420, 24});
  b->_passiveRowsHolder = GameObject::Create("PassiveRows", side);
  screen::Place(b->_passiveRowsHolder, {0.5f, 0.5f}, {0, -176}, {420, 100});
  b->_heirloomLbl = screen::Label(side, "Heirloom", 16, {0, -322}, {420, 24});
  b->_heirloomLbl->SetColor(HIGHLIGHT_COLOR);
  b->BuildBonusPanels(side);

  // ---- the tiles side: tabs, close, tiles, pages ----
  const char* tabKeys[] = {"Backpack_Tab_Abilities", "Backpack_Tab_Artifacts", "Backpack_Tab_Consumables"};
  // Addresses of the label fields, in the same order as the tab keys, so that the loop can fill
  // them. The order must also match the buttons wired after the loop.
  Text** badges[] = {&b->_newAbilitesLbl, &b->_newArtifactsLbl, &b->_newPotionsLbl};
  for (int i = 0; i < 3; ++i) {
    // The tabs' middles come to -20, 176 and 372.
    const float x = TILES_X - 250 + static_cast<float>(i) * 196;
    // Made before the button and larger by 8 each way, so it shows as a rim 4 wide around the
    // chosen tab.
    Image* border = screen::Box(w, std::string("TabBorder") + std::to_string(i + 1), {0.5f, 0.5f}, {x, 310}, {188, 46},
                                HIGHLIGHT_COLOR);
    border->raycastTarget = false;
    b->_tabBorders[static_cast<size_t>(i)] = border->gameObject();
    b->_tabBtns[static_cast<size_t>(i)] =
        screen::TextButton(w, std::string("Tab") + std::to_string(i + 1), {0.5f, 0.5f}, {x, 310}, {180, 38},
                           Localizer::Get(tabKeys[i]), 18);
    Image* badge = screen::Box(b->_tabBtns[static_cast<size_t>(i)]->transform(), "Badge", {0.5f, 0.5f}, {80, 16},
                               {30, 24}, Color(0.85f, 0.2f, 0.2f, 1));
    badge->raycastTarget = false;
    *badges[i] = screen::Label(badge->transform(), "BadgeText", 14, {0, 0}, {30, 24});
    // Hidden until UpdateNewCount finds something new to count.
    badge->gameObject()->SetActive(false);
  }
  b->_tabBtns[0]->onClick.AddListener([self] {
    if (self) self->OnActiveBtn_Clicked();
  });
  b->_tabBtns[1]->onClick.AddListener([self] {
    if (self) self->OnPassiveBtn_Clicked();
  });
  b->_tabBtns[2]->onClick.AddListener([self] {
    if (self) self->OnPotionsBtn_Clicked();
  });
  b->_closeBtn = screen::TextButton(w, "CloseButton", {0.5f, 0.5f}, {TILES_X + 320, 310}, {120, 38},
                                    Localizer::Get("Backpack_Close"), 18);
  b->_closeBtn->onClick.AddListener([self] {
    if (self) self->CloseBackpack_OnClick();
  });
  // Its height of 26 is the same number ShowPage takes off the tile rows. Moving the holder means
  // changing both.
  b->_tilesHolder = GameObject::Create("Tiles", w);
  screen::Place(b->_tilesHolder, {0.5f, 0.5f}, {TILES_X, 26}, {780, 500});
  b->_emptyTabText = screen::Label(w, "EmptyTab", 20, {TILES_X, 26}, {600, 60})->gameObject();
  b->_emptyTabText->SetActive(false);

  b->_backpackLeftArrowBtn = screen::TextButton(w, "ArrowLeft", {0.5f, 0.5f}, {TILES_X - 200, -262}, {60, 40}, "<", 24);
  b->_backpackLeftArrowBtn->onClick.AddListener([self] {
    if (self) self->BackpackArrowLeft_OnClick();
  });
  b->_backpackRightArrowBtn =
      screen::TextButton(w, "ArrowRight", {0.5f, 0.5f}, {TILES_X + 200, -262}, {60, 40}, ">", 24);
  b->_backpackRightArrowBtn->onClick.AddListener([self] {
    if (self) self->BackpackArrowRight_OnClick();
  });
  b->_pageNumText = screen::Label(w, "PageNum", 20, {TILES_X, -262}, {160, 30});
  b->_filterBtn = screen::TextButton(w, "FilterButton", {0.5f, 0.5f}, {TILES_X + 330, -262}, {110, 40},
                                     Localizer::Get("Backpack_Filter"), 18);
  b->_filterBtn->onClick.AddListener([self] {
    if (self) self->OnFilter_Clicked();
  });
  Image* track = screen::Box(w, "PageSlider", {0.5f, 0.5f}, {TILES_X, -298}, {300, 10}, ROW_COLOR);
  GameObject* handle = GameObject::Create("Handle", track->transform());
  screen::Place(handle, {0, 0.5f}, {0, 0}, {26, 22});
  handle->AddComponent<Image>()->SetColor(Color(0.9f, 0.9f, 0.95f, 1));
  b->_pageSlider = track->gameObject()->AddComponent<engine::Slider>();
  b->_pageSlider->handleRect = RectTransform::Of(handle);
  // The slider's value is the page number itself, counted from 1. The range stays 1 to 1 until
  // ShowPage knows how many pages there are.
  b->_pageSlider->wholeNumbers = true;
  b->_pageSlider->minValue = 1;
  b->_pageSlider->maxValue = 1;
  b->_pageSlider->SetValueWithoutNotify(1);
  // The value passed in is ignored because the handler reads the slider itself.
  b->_pageSlider->onValueChanged.AddListener([self](float) {
    if (self) self->BackpackSlider_OnClick();
  });
  b->_backpackStateText = screen::Label(w, "StateNotice", 17, {TILES_X, -328}, {760, 26});
  // The text is set once here. OpenBackpack decides at each opening whether it shows.
  b->_backpackStateText->SetText(Localizer::Get("Backpack_State_NotOnMap"));
  b->_backpackStateText->SetColor(HIGHLIGHT_COLOR);
  b->_backpackStateText->gameObject()->SetActive(false);
  return b;
}

// Null while there is no run or the run has no backpack object, so callers have to test it.
UIGauntletBackpack* UIGauntletBackpack::Instance() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run && run->Backpack() ? run->Backpack()->GetComponent<UIGauntletBackpack>() : nullptr;
}

GameManager_Gauntlet* UIGauntletBackpack::Run() const { return GameManager_Gauntlet::Instance; }

// Null when the chosen number has no hero in the local list. The methods that use it test for
// that.
HeroVisual* UIGauntletBackpack::CurrentHero() const { return LocalHero(heroNum); }

// ---------------------------------------------------------------- lifecycle

void UIGauntletBackpack::Start() { StartCoroutine(StartSequence()); }

// Spreads the first loading over several frames, then opens the screen itself, because OnEnable
// does not open it while _started is still false.
engine::Routine UIGauntletBackpack::StartSequence() {
  // Selecting every hero once loads every hero's deck view before the screen is first used.
  LoadHeroes();
  SwitchHero(3);
  co_await engine::NextFrame{};
  SwitchHero(2);
  co_await engine::NextFrame{};
  SwitchHero(1);
  co_await engine::NextFrame{};
  // Visits the heroes again, this time just those that are in the squad, before the starting hero
  // is chosen.
  for (int num = 1; num <= 3; ++num)
    if (InSquad(LocalHero(num))) SwitchHero(num);
  co_await engine::NextFrame{};
  GameManager_Gauntlet* run = Run();
  // In the tutorial province the screen starts on the second hero, elsewhere on the first.
  SwitchHero(run && run->CurrentNodeProvince() == Province::Tutorial ? 2 : 1);
  // From here on OnEnable opens the screen and OnDisable undoes what opening took. Both leave that
  // out before this point.
  _started = true;
  OpenBackpack();
  Show(_heroPanel, true);
  // The stats preview follows a card dragged on the screen.
  _onArtifactStartDrag.Keep(this, &UIGauntletBackpack::OnArtifactStartDrag);
  // Both drag handlers stay registered while the screen is hidden and are dropped in OnDestroy.
  _onArtifactEndDrag.Keep(this, &UIGauntletBackpack::OnArtifactEndDrag);
}

void UIGauntletBackpack::OnEnable() {
  // The first showing is the run's warm-up at its start: the screen builds its tiles unseen and
  // opens at the end of the start sequence.
  if (!_started && backpackInitialized == 0) {
    // Remembered until OnDisable, which makes the screen visible again. Meanwhile OpenBackpack
    // skips the shortcuts and the tip.
    _warmingUp = true;
    if (engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>()) {
      group->SetAlpha(0);
      group->blocksRaycasts = false;
    }
  }
  // Covers the later showings. The first opening comes from StartSequence.
  if (_started) OpenBackpack();
}

// Prepares the screen for one showing and takes the board's input, the map's scrolling and the
// shortcuts, which OnDisable gives back. Anything more that is taken here needs its counterpart
// there.
void UIGauntletBackpack::OpenBackpack() {
  _currentPage = 1;
  // Taken before the player can change a deck, as these sizes are what HeroWithTooFewCards
  // compares against at closing. A missing hero gives an empty list and so 0.
  for (int num = 1; num <= 3; ++num)
    _openDeckSizes[static_cast<size_t>(num - 1)] = static_cast<int>(DeckList(LocalHero(num)).size());
  LoadHeroArtifacts();
  // Each opening starts on the abilities tab, without a filter.
  OnActiveBtn_Clicked();
  SwitchHeroBorders();
  if (_backpackStateText) Show(_backpackStateText->gameObject(), !OnMap());
  // The board under the screen takes no input while it shows.
  if (BoardManager::instance && BoardManager::instance->BoardInteractionON) {
    BoardManager::instance->BoardInteractionON = false;
    // Set only when this screen was the one to switch the input off. If it was off already,
    // OnDisable must leave it off.
    _tookBoardInput = true;
  }
  // In a battle the map's camera is left alone, here and in OnDisable.
  if (!InBattle())
    if (MapCameraController* cam = MapCameraController::Instance()) cam->EnableScrolling(false, false);
  // Dropping an earlier subscription first keeps a repeated opening from leaving two, which would
  // run a command twice.
  KeyboardShortcuts::Unsubscribe(this);
  engine::Ref<UIGauntletBackpack> self = this;
  if (!_warmingUp)
    KeyboardShortcuts::Subscribe(this, [self](KeyboardShortcuts::Commands c) {
      if (self) self->KeyboardCommand(c);
    });
  // The warm-up at the run's start is the first showing: it is silent.
  if (backpackInitialized++ > 0) engine::Audio::PlayOneShot(OPEN_SOUND);
  // Sent for the warm-up opening too, so listeners also hear of a showing the player does not see.
  EventBackpackOpened::Trigger(this, EventBackpackOpened{});
  // A profile's first look into the backpack explains it.
  if (!_warmingUp) UIGauntletTipPopup::Offer(TipType::Backpack);
}

void UIGauntletBackpack::OnDisable() {
  // Ends the warm-up: the first hiding restores the look and the pointer input, so the next
  // showing is a normal one. This comes before the test of _started, so it also happens if the
  // screen is hidden before the start sequence is over.
  if (_warmingUp) {
    _warmingUp = false;
    if (engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>()) {
      group->SetAlpha(1);
      group->blocksRaycasts = true;
    }
  }
  // Before the start sequence has finished, OpenBackpack has not run and there is nothing to give
  // back.
  if (!_started) return;
  if (Run() && !InBattle())
    if (MapCameraController* cam = MapCameraController::Instance()) cam->EnableScrolling(true, false);
  // What the screen took, it gives back: the board's input (switched off while it showed).
  if (_tookBoardInput && BoardManager::instance) BoardManager::instance->BoardInteractionON = true;
  // Cleared so that a later hiding does not switch the board's input on without having taken it.
  _tookBoardInput = false;
  KeyboardShortcuts::Unsubscribe(this);
  // The counter rises at opening and at hiding. The warm-up opens at 0 and hides at 1, both
  // silent; the first real opening finds 2 and the hiding after it 3, so both are heard.
  if (backpackInitialized++ > 1) engine::Audio::PlayOneShot(CLOSE_SOUND);
}

// The shortcuts and the two drag handlers point at this screen and must not outlive it.
void UIGauntletBackpack::OnDestroy() {
  KeyboardShortcuts::Unsubscribe(this);
  _onArtifactStartDrag.Drop();
  _onArtifactEndDrag.Drop();
}

void UIGauntletBackpack::CloseBackpack_OnClick() {
  // A deck too small for a battle keeps the screen open, its hero named in the message.
  if (HeroWithTooFewCards(true) != 0) return;
  // The card preview is an object of its own and would otherwise stay on show after the screen
  // closes.
  if (Run())
    if (UIGauntletPreviewCard* preview = UIGauntletPreviewCard::Instance()) preview->gameObject()->SetActive(false);
  // Hiding the object leads to OnDisable, which hands back input and scrolling. The event follows,
  // so its listeners hear of a screen that is already hidden.
  gameObject()->SetActive(false);
  EventBackpackClosed::Trigger(this, EventBackpackClosed{});
}

// Turns the wheel into a change of the slider. SetValue notifies, so BackpackSlider_OnClick picks
// up the new page and rebuilds the tab.
void UIGauntletBackpack::Update() {
  if (!_started || !_pageSlider) return;
  const float wheel = engine::Input::mouseScrollDelta().y;
  if (wheel == 0) return;
  // With three pages, a turn up on page 3 goes to 1 and a turn down on page 1 goes to 3. With one
  // page both limits are 1 and the value stays put.
  const float lo = _pageSlider->minValue, hi = _pageSlider->maxValue;
  const float v = _pageSlider->value();
  // The wheel turns the pages round: past the last comes the first.
  if (wheel > 0) _pageSlider->SetValue(v >= hi ? lo : v + 1);
  else _pageSlider->SetValue(v <= lo ? hi : v - 1);
}

void UIGauntletBackpack::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  using C = KeyboardShortcuts::Commands;
  // A command can arrive while the screen is not on show and must not change it then.
  if (!Shown()) return;
  switch (cmd) {
    case C::Choice1: HeroLeft_OnClick(); break;
    case C::Choice2: HeroMid_OnClick(); break;
    case C::Choice3: HeroRight_OnClick(); break;
    case C::Page_Prev: BackpackArrowLeft_OnClick(); break;
    case C::Page_Next: BackpackArrowRight_OnClick(); break;
    case C::Tab_Next:
      // The tabs go round: abilities, artifacts, consumables, then abilities again. Tab_Prev takes
      // the same ring backwards.
      if (_tab == Tab::Abilities) OnPassiveBtn_Clicked();
      else if (_tab == Tab::Artifacts) OnPotionsBtn_Clicked();
      else OnActiveBtn_Clicked();
      break;
    case C::Tab_Prev:
      if (_tab == Tab::Abilities) OnPotionsBtn_Clicked();
      else if (_tab == Tab::Artifacts) OnActiveBtn_Clicked();
      else OnPassiveBtn_Clicked();
      break;
    case C::Close_Window: CloseBackpack_OnClick(); break;
    default: break;  // Choice4 and Continue do nothing here
  }
}

// ---------------------------------------------------------------- heroes

void UIGauntletBackpack::HeroClicked(int num) {
  // The consumables tab hides the hero panel, so the chosen hero must not change unseen.
  if (_tab == Tab::Consumables) return;
  heroNum = num;
  // Zero is outside 1 to 3, so the number set above stays and just the reloading is done.
  SwitchHero(0);
  SwitchHeroBorders();
}

// Changes the chosen hero and redraws what depends on it. The portrait highlight is not moved
// here: callers that need it call SwitchHeroBorders afterwards.
void UIGauntletBackpack::SwitchHero(int assignNew) {
  if (assignNew >= 1 && assignNew <= 3) heroNum = assignNew;
  // Another hero may take other cards, so the old page number would mean nothing for the new list.
  _currentPage = 1;
  for (auto& [id, ref] : _holders)
    if (UIBackpackArtifactHolder* tile = ref.get()) tile->CurrentHero = heroNum;
  AssignHero();
  RebuildCurrentTab();
}

// Fills the texts for the chosen hero, or empties them when there is none, then loads the deck
// rows.
void UIGauntletBackpack::AssignHero() {
  HeroVisual* hero = CurrentHero();
  std::shared_ptr<HeroAsset> asset = hero ? hero->heroAsset : nullptr;
  if (_heroNameText) _heroNameText->SetText(asset ? asset->Localized_Name() : "");
  if (_classPassiveDesc) {
    std::string passive;
    if (asset)
      if (GlobalSettings* gs = GlobalSettings::Instance()) passive = gs->GetClassPassiveDescription(asset->Class);
    // Reads as the class name, a colon and the passive's description. Without global settings the
    // part after the colon stays empty.
    _classPassiveDesc->SetText(asset ? engine::Format("{0}: {1}", EnumExtensions::Localize(asset->Class), passive)
                                     : "");
  }
  // Does nothing without a hero, so the previous rows then stay as they are.
  LoadHeroArtifacts();
}

void UIGauntletBackpack::SwitchHeroBorders() {
  for (int i = 0; i < 3; ++i)
    if (Image* frame = _heroHighlights[static_cast<size_t>(i)]) Show(frame->gameObject(), heroNum == i + 1);
}

// Pictures are set for a hero of type DoNotUse as well, but its slot is hidden at the end of the
// pass.
void UIGauntletBackpack::SetHeroPortraits() {
  for (int i = 0; i < 3; ++i) {
    HeroVisual* hero = LocalHero(i + 1);
    const size_t k = static_cast<size_t>(i);
    if (hero && hero->heroAsset) {
      if (_heroImgs[k]) _heroImgs[k]->SetSprite(Art::PortraitOf(*hero->heroAsset));
      if (_classIcons[k])
        if (GlobalSettings* gs = GlobalSettings::Instance())
          _classIcons[k]->SetSprite(gs->GetClassIcon(hero->heroAsset->Class));
    }
    // A slot without a squad hero shows no portrait.
    if (_heroBtns[k]) Show(_heroBtns[k]->transform()->parent()->gameObject(), InSquad(hero));
  }
}

void UIGauntletBackpack::OnHeroInfo_Clicked(int num) {
  HeroVisual* hero = LocalHero(num);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // The details page belongs to the run, so without a run or its page the click has no effect.
  if (!hero || !hero->heroAsset || !run || !run->_heroInfoPage) return;
  if (auto* page = run->_heroInfoPage->GetComponent<UIItemDetailsHero>()) page->Show(hero->heroAsset, false);
}

void UIGauntletBackpack::LoadHeroes() { SetHeroPortraits(); }

// ---------------------------------------------------------------- deck rows

void UIGauntletBackpack::LoadHeroArtifacts() {
  HeroVisual* hero = CurrentHero();
  if (!hero) return;
  // Rows are rebuilt from nothing at each call. The references are tested because a row may
  // already have been destroyed elsewhere.
  for (const engine::Ref<UIGauntletSlide>& row : _deckRows)
    if (UIGauntletSlide* r = row.get()) engine::Destroy(r->gameObject());
  _deckRows.clear();
  HeroArtifacts* artifacts = hero->GetComponent<HeroArtifacts>();
  Item heirloom;
  int abilities = 0, passives = 0;
  // The loop walks a copy of the deck's list, so a change to the deck while its items are being
  // activated cannot upset the iteration.
  if (HeroDeck* deck = hero->heroDeck)
    for (const Item& a : std::vector<Item>(deck->Artifacts())) {
      if (!a || a->Rarity == Artifact::Rarity::Boon) continue;
      if (a->Rarity == Artifact::Rarity::Heirloom) {
        // There is room for one heirloom label, so the first one found is shown.
        if (!heirloom) heirloom = a;
        continue;
      }
      // An ultimate gets no row and does not count towards the deck's size, as in DeckList.
      if (IsUltimate(*a)) continue;
      // Keeps the hero's active list in step with the deck. The limits in AssignArtifact are
      // counted on that list, not on the deck.
      if (artifacts) artifacts->Activate(a);
      // The counter serves twice: its value before the increment is the row's index, and after the
      // loop it is the total shown in the caption.
      if (IsAbility(*a)) AddDeckRow(_abilityRowsHolder, a, abilities++, 2);
      else AddDeckRow(_passiveRowsHolder, a, passives++, 1);
    }
  // Ability rows first, as the deck holds them.
  std::stable_partition(_deckRows.begin(), _deckRows.end(), [this](const engine::Ref<UIGauntletSlide>& r) {
    // The deck may mix the two kinds. The stable partition puts ability rows in front and keeps
    // the order inside each group.
    return r && r->transform()->parent() == _abilityRowsHolder->transform();
  });
  if (_heirloomLbl) {
    Show(_heirloomLbl->gameObject(), static_cast<bool>(heirloom));
    if (heirloom) _heirloomLbl->SetText(Localizer::Get("Backpack_Heirloom") + ": " + heirloom->Localized_Name());
  }
  if (_deckCountLbl) {
    _deckCountLbl->SetText(Localizer::Get("Backpack_Tab_Abilities") + "  " +
                           engine::Format("{0}/{1}", abilities, MAX_ACTIVE_ARTIFACTS));
    // Turns red below the normal minimum, even for a deck that HeroWithTooFewCards lets pass
    // because it was already that small at opening.
    _deckCountLbl->SetColor(abilities >= MIN_ACTIVE_ARTIFACTS ? Color(1, 1, 1, 1) : LOW_COUNT_COLOR);
  }
  if (_passiveCountLbl)
    _passiveCountLbl->SetText(Localizer::Get("Backpack_Tab_Artifacts") + "  " +
                              engine::Format("{0}/{1}", passives, MAX_PASSIVE_ARTIFACTS));
  UpdateHeroDeckBonusStats();
}

// Places one row by its index, filling the columns from left to right and then downwards.
void UIGauntletBackpack::AddDeckRow(GameObject* holder, const Item& item, int index, int columns) {
  if (!holder) return;
  // Ability index 3 in two columns gives column 1, row 1, so x 106 and y 40 - 30 = 10. Passive
  // index 2 in one column gives row 2, so x 0 and y -20 - 60 = -80.
  const int col = index % columns, row = index / columns;
  const float x = columns == 1 ? 0 : (col == 0 ? -106.0f : 106.0f);
  // Rows stand from the top of their list: the abilities under the deck count, the passives
  // under theirs.
  const float top = holder == _abilityRowsHolder ? 40 : -20;
  UIGauntletSlide* slide = UIGauntletSlide::Create(holder->transform(), "Row " + item->name, ROW_SIZE);
  if (auto* rt = RectTransform::Of(slide->gameObject()))
    rt->SetAnchoredPosition({x, top - static_cast<float>(row) * ROW_STEP});
  // A click on the row puts its card back into the backpack (only on the map): the slide's own
  // rule, through this screen.
  slide->Load(item, this, false, nullptr, CurrentHero());
  slide->DraggingEnabled = true;
  // Recorded so that the next LoadHeroArtifacts can destroy it.
  _deckRows.emplace_back(slide);
}

// ---------------------------------------------------------------- tabs and tiles

void UIGauntletBackpack::OnActiveBtn_Clicked() {
  // A filter belongs to the tab it was chosen on, so changing tabs drops it.
  _filterList.reset();
  // Set before loading, because LoadBackpackArtifacts reads _tab to decide which kind of item to
  // list.
  _tab = Tab::Abilities;
  _currentPage = 1;
  for (int i = 0; i < 3; ++i) Show(_tabBorders[static_cast<size_t>(i)], i == 0);
  Show(_heroPanel, true);
  Show(_quickSlotsPanel, false);
  LoadBackpackArtifacts();
}

// Uses the same loader as the abilities tab; the value of _tab alone makes it list passives.
void UIGauntletBackpack::OnPassiveBtn_Clicked() {
  _filterList.reset();
  _tab = Tab::Artifacts;
  _currentPage = 1;
  for (int i = 0; i < 3; ++i) Show(_tabBorders[static_cast<size_t>(i)], i == 1);
  Show(_heroPanel, true);
  Show(_quickSlotsPanel, false);
  LoadBackpackArtifacts();
}

void UIGauntletBackpack::OnPotionsBtn_Clicked() {
  _filterList.reset();
  _tab = Tab::Consumables;
  _currentPage = 1;
  for (int i = 0; i < 3; ++i) Show(_tabBorders[static_cast<size_t>(i)], i == 2);
  // Heroes have no part in this tab, so the quick slots take the place of the deck side. That also
  // takes away the deck's drop area.
  Show(_heroPanel, false);
  Show(_quickSlotsPanel, true);
  LoadBackpackPotions();
}

// Redraws the tab without touching the page, the filter or the chosen tab. The arrows and the
// slider rely on this after setting a page.
void UIGauntletBackpack::RebuildCurrentTab() {
  if (_tab == Tab::Consumables) LoadBackpackPotions();
  else LoadBackpackArtifacts();
}

// Brings the tiles in line with what the run owns, in this order: drop lost copies, add missing
// ones, sort, refresh the status for the chosen hero, then show one page. Tiles are kept between
// calls, so their order and state last.
void UIGauntletBackpack::LoadBackpackArtifacts() {
  GameManager_Gauntlet* run = Run();
  if (!run || !_tilesHolder) return;
  // Hides the consumables' tiles left from the other tab, so the two kinds do not show together.
  for (auto& [type, ref] : _potionHolders)
    if (ref) ref->gameObject()->SetActive(false);
  // Items that no longer exist leave the run's list.
  run->BackpackArtifacts.erase(std::remove(run->BackpackArtifacts.begin(), run->BackpackArtifacts.end(), nullptr),
                               run->BackpackArtifacts.end());
  // A copy the run no longer owns (sold, upgraded, taken by a story) leaves its tile: equipping it
  // would put a card on a deck that the saved backpack does not hold, and a continued run would
  // lose it.
  for (auto it = _holders.begin(); it != _holders.end();) {
    // Copies are matched by pointer, not by ID. If the run owns two copies of a card and one is
    // sold, only that copy leaves the tile. The inner loop walks a copy of the list because Remove
    // changes it.
    UIBackpackArtifactHolder* tile = it->second.get();
    if (tile)
      for (const Item& copy : std::vector<Item>(tile->Copies()))
        if (std::find(run->BackpackArtifacts.begin(), run->BackpackArtifacts.end(), copy) ==
            run->BackpackArtifacts.end())
          tile->Remove(copy);
    if (tile && tile->count() > 0) {
      ++it;
      continue;
    }
    if (tile) engine::Destroy(tile->gameObject());
    // Erase returns the next entry, which is why this path does not also advance the iterator.
    it = _holders.erase(it);
  }
  const bool passive = _tab == Tab::Artifacts;
  std::vector<Item> list;
  // The filter's list, as far as the run still owns its items; else the whole tab.
  for (const Item& a : run->BackpackArtifacts) {
    // On the artifacts tab passive is true, so an ability gives true == true and is skipped. On
    // the abilities tab passive is false and items without a card are skipped. Null entries were
    // removed above, so the item can be read directly.
    if (IsAbility(*a) == passive || a->Rarity == Artifact::Rarity::Boon) continue;
    if (_filterList && std::find(_filterList->begin(), _filterList->end(), a) == _filterList->end()) continue;
    list.push_back(a);
  }
  for (const Item& a : list) {
    // One tile stands for all listed copies of an ID, so three equal cards make one tile holding
    // three. On a later rebuild Add is also called for copies the tile holds already.
    auto it = _holders.find(a->ID);
    if (it != _holders.end() && it->second) {
      it->second->Add(a);
      continue;
    }
    UIBackpackArtifactHolder* tile = UIBackpackArtifactHolder::Create(_tilesHolder->transform(), a->name);
    tile->Backpack = this;
    tile->transform()->SetLocalScale({TILE_SCALE, TILE_SCALE, 1});
    tile->Load(a, heroNum);
    _holders[a->ID] = tile;
    // Tiles for new items go to the front, so of several made in one pass the last comes first.
    if (tile->IsNew) _tileOrder.insert(_tileOrder.begin(), tile);
    else _tileOrder.emplace_back(tile);
  }
  // Destroyed tiles leave empty references here, since only the map entry is erased where a tile
  // is destroyed.
  _tileOrder.erase(std::remove_if(_tileOrder.begin(), _tileOrder.end(), [](const auto& t) { return !t; }),
                   _tileOrder.end());
  // Ultimates come first, before the new tiles.
  std::stable_partition(_tileOrder.begin(), _tileOrder.end(), [](const engine::Ref<UIBackpackArtifactHolder>& t) {
    // The partition is stable, so new tiles still lead within each of the two groups.
    Item a = t ? t->Artifact() : nullptr;
    return a && IsUltimate(*a);
  });
  // Must come before the list below is built, which reads the Usable flag this call refreshes.
  UpdateArtifactCardStatus();
  // The tiles on show: the listed kind, and only what the chosen hero may take.
  HeroVisual* hero = CurrentHero();
  std::vector<UIBackpackArtifactHolder*> visible;
  for (const auto& ref : _tileOrder) {
    UIBackpackArtifactHolder* tile = ref.get();
    if (!tile) continue;
    // Tiles of both kinds stay in the order list, so they are switched off first. ShowPage then
    // turns on just those of the current page.
    tile->gameObject()->SetActive(false);
    Item a = tile->Artifact();
    // Compared by ID, because the tile's own artifact may be a different copy from the one listed.
    const bool listed = a && std::any_of(list.begin(), list.end(), [&](const Item& l) { return l->ID == a->ID; });
    // Without a chosen hero nothing is shown and the page counts as empty.
    if (listed && hero && hero->heroAsset && tile->Usable) visible.push_back(tile);
  }
  ShowPage(visible);
  UpdateNewCount();
}

// Turns the tiles into plain objects, so that the version below needs to know nothing about the
// kind of tile it lays out.
void UIGauntletBackpack::ShowPage(const std::vector<UIBackpackArtifactHolder*>& tiles) {
  std::vector<GameObject*> visible;
  for (UIBackpackArtifactHolder* tile : tiles) visible.push_back(tile->gameObject());
  ShowPage(visible);
}

// Expects the objects handed in to be switched off already: it switches on those of the current
// page and hides none.
void UIGauntletBackpack::ShowPage(const std::vector<GameObject*>& visible) {
  const int count = static_cast<int>(visible.size());
  // A whole page more than the tiles fill: eight tiles make a second, empty page.
  _totalPages = count / TOTAL_PER_PAGE + 1;
  // The page may have been asked for before the list shrank or its length was known, so it is
  // brought into range here.
  _currentPage = std::clamp(_currentPage, 1, _totalPages);
  if (_pageNumText) _pageNumText->SetText(std::to_string(_currentPage) + "/" + std::to_string(_totalPages));
  if (_pageSlider) {
    _pageSlider->maxValue = static_cast<float>(_totalPages);
    // Without notice on purpose: a notification would run BackpackSlider_OnClick, rebuild the tab
    // and come back to this method.
    _pageSlider->SetValueWithoutNotify(static_cast<float>(_currentPage));
  }
  UpdateArrows();
  // With eight tiles to a page, page 2 starts at index 8. For ten tiles the loop then covers
  // indexes 8 and 9.
  const int first = (_currentPage - 1) * TOTAL_PER_PAGE;
  for (int i = first; i < std::min(count, first + TOTAL_PER_PAGE); ++i) {
    GameObject* tile = visible[static_cast<size_t>(i)];
    const int slot = i - first;
    // Four columns centred on the holder. Slot 5 is column 1 of the second row: x = (1 - 1.5) *
    // 194 = -97 and y = -104 - 26 = -130.
    const float x = (static_cast<float>(slot % 4) - 1.5f) * TILE_STEP_X;
    const float y = (slot < 4 ? TILE_ROW1_Y : TILE_ROW2_Y) - 26;
    RectTransform::Of(tile)->SetAnchoredPosition({x, y});
    tile->SetActive(true);
  }
  if (_emptyTabText) {
    // Depends on the whole list and not on the page, so an empty last page shows no notice.
    Show(_emptyTabText, count == 0);
    if (auto* t = _emptyTabText->GetComponent<Text>())
      t->SetText(Localizer::Get(_tab == Tab::Consumables ? "Backpack_NoConsumables" : "Backpack_Empty"));
  }
}

// Arrows disappear at the ends and do not go round, unlike the mouse wheel.
void UIGauntletBackpack::UpdateArrows() {
  if (_backpackLeftArrowBtn) Show(_backpackLeftArrowBtn->gameObject(), _currentPage > 1);
  if (_backpackRightArrowBtn)
    Show(_backpackRightArrowBtn->gameObject(), _totalPages >= 2 && _currentPage < _totalPages);
}

bool UIGauntletBackpack::LeftArrowShown() const {
  return _backpackLeftArrowBtn && _backpackLeftArrowBtn->gameObject()->activeSelf();
}
bool UIGauntletBackpack::RightArrowShown() const {
  return _backpackRightArrowBtn && _backpackRightArrowBtn->gameObject()->activeSelf();
}

void UIGauntletBackpack::BackpackArrowLeft_OnClick() {
  _currentPage = std::max(1, _currentPage - 1);
  RebuildCurrentTab();
}

void UIGauntletBackpack::BackpackArrowRight_OnClick() {
  // Uses the page count of the last layout. ShowPage checks the number again after the rebuild.
  _currentPage = std::min(_totalPages, _currentPage + 1);
  RebuildCurrentTab();
}

void UIGauntletBackpack::BackpackSlider_OnClick() {
  if (!_pageSlider) return;
  // The slider holds a float, so it is rounded to the nearest page. The upper limit is left to
  // ShowPage.
  _currentPage = std::max(1, static_cast<int>(std::lround(_pageSlider->value())));
  RebuildCurrentTab();
}

// Gives the tiles of the current page in display order, because LoadBackpackArtifacts hides all of
// them and ShowPage turns on one page.
std::vector<UIBackpackArtifactHolder*> UIGauntletBackpack::VisibleTiles() const {
  std::vector<UIBackpackArtifactHolder*> out;
  for (const auto& ref : _tileOrder)
    if (UIBackpackArtifactHolder* tile = ref.get(); tile && tile->gameObject()->activeSelf()) out.push_back(tile);
  return out;
}

UIBackpackArtifactHolder* UIGauntletBackpack::TileOf(const std::string& id) const {
  auto it = _holders.find(id);
  return it == _holders.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- badges

void UIGauntletBackpack::UpdateNewCount() {
  GameManager_Gauntlet* run = Run();
  if (!run) {
    GameLog::Error("Backpack: no run manager to count the new items of");
    return;
  }
  int abilities = 0, artifacts = 0;
  std::array<int, 3> perHero{};
  for (const Item& a : run->NewArtifacts) {
    if (!a) continue;
    std::shared_ptr<CardAsset> card = a->ActiveCard.get();
    if (!card) {
      // Items without a card count for the tab and not for a hero's badge.
      ++artifacts;
      continue;
    }
    ++abilities;
    // Heroes are counted separately, so one card may raise more than one badge: with two heroes of
    // the card's class both go up by 1, while the abilities tab goes up by 1 in total.
    for (int i = 0; i < 3; ++i) {
      HeroVisual* hero = LocalHero(i + 1);
      if (!hero || !hero->heroAsset) continue;
      if (card->OwnerHeroOnly) {
        // A hero-only card counts for its owner alone.
        if (hero->heroAsset->HeroCards.Has(*card)) {
          ++perHero[static_cast<size_t>(i)];
          // Stops at the first owner, so a hero-only card raises at most one hero badge.
          break;
        }
      } else if (hero->heroAsset->Class == a->Class) {
        ++perHero[static_cast<size_t>(i)];
      }
    }
  }
  // Hides the label's parent, the coloured box, so that a count of 0 leaves no empty badge behind.
  auto show = [](Text* label, int n) {
    if (!label) return;
    label->SetText(std::to_string(n));
    Show(label->transform()->parent()->gameObject(), n >= 1);
  };
  show(_newAbilitesLbl, abilities);
  show(_newArtifactsLbl, artifacts);
  const UIGauntletInventory* consumables = UIGauntletInventory::Of(run);
  show(_newPotionsLbl, consumables ? static_cast<int>(consumables->NewBackpackConsumables().size()) : 0);
  for (size_t i = 0; i < 3; ++i) show(_heroBadgeTexts[i], perHero[i]);
}

// Clears the new marks on tiles and consumables. The badge numbers do not change until
// UpdateNewCount runs again.
void UIGauntletBackpack::MarkAllCardsAsSeen() {
  for (auto& [id, ref] : _holders)
    if (UIBackpackArtifactHolder* tile = ref.get()) tile->MarkAsSeen();
  for (auto& [type, ref] : _potionHolders)
    if (ref) ref->IsNew = false;
  if (UIGauntletInventory* consumables = UIGauntletInventory::Of(Run())) consumables->MarkAllSeen();
}

void UIGauntletBackpack::UpdateAllBackpackCards() {
  for (int num = 1; num <= 3; ++num)
    if (HeroVisual* hero = LocalHero(num))
      for (auto& [id, ref] : _holders)
        if (UIBackpackArtifactHolder* tile = ref.get()) tile->UpdateStatus(hero->heroAsset.get());
}
