/*
 * Shows the squad's heroes side by side, each with a button that buys the hero's next ability slot
 * for gold. Build creates the widgets once and leaves names, portraits and prices blank; Refresh
 * fills them in when the panel is enabled and when the gold changes. A click leads to Unlock,
 * which pays through the run, and the resulting gold change brings the new prices back through
 * Refresh. Heroes are looked up by index on each use, so the panel stores no hero pointers.
 */
#include "ui/shop/trainer_panel.h"

#include <string>
#include <vector>

#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/popups/popup_panel.h"

using engine::Color;
using engine::Vector2;

namespace {

constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
// Laid out on the town popup's panel, which is drawn at 1.15: 1081 x 437 on the 1280 x 720 canvas, over the whole row
// of cards.
constexpr Vector2 PANEL{940, 380};
// Distance between column centres. Columns are 220 wide, which leaves 20 free between neighbours.
constexpr float COLUMN_GAP = 240;

}  // namespace

UIGauntletTrainer* UIGauntletTrainer::Build(engine::Transform* parent) {
  auto* panel = popup_panel::Make<UIGauntletTrainer>(parent, "UnlockTrainer", PANEL, Color(0.05f, 0.06f, 0.09f, 1));
  // The click listeners capture this reference instead of the raw pointer, so they can test
  // whether the panel still exists before calling it.
  engine::Ref<UIGauntletTrainer> self = panel;
  engine::Transform* t = panel->transform();
  engine::Text* title = screen::Label(t, "Title", 26, {0, 160}, {700, 40});
  title->SetFont(engine::text::kSerifFont);
  title->SetText(Localizer::Get("Trainer_UnlockSlots_Title"));
  screen::Label(t, "Subtitle", 16, {0, 124}, {700, 26})->SetText(Localizer::Get("Trainer_UnlockSlots_Text"));
  for (int i = 0; i < HEROES; ++i) {
    const size_t k = static_cast<size_t>(i);
    engine::GameObject* column = engine::GameObject::Create("Hero" + std::to_string(i + 1), t);
    // Index 1 sits in the middle: the offsets for 0, 1 and 2 are -240, 0 and 240.
    screen::Place(column, {0.5f, 0.5f}, {COLUMN_GAP * (i - 1), -10}, {220, 240});
    panel->_columns[k] = column;
    engine::Image* frame =
        screen::Box(column->transform(), "Frame", {0.5f, 0.5f}, {0, 40}, {130, 130}, Color(0.3f, 0.26f, 0.14f, 1));
    frame->raycastTarget = false;
    panel->_heroImgs[k] =
        screen::Box(frame->transform(), "Portrait", {0.5f, 0.5f}, {0, 0}, {122, 122}, Color(1, 1, 1, 1));
    panel->_heroImgs[k]->SetPreserveAspect(true);
    panel->_heroImgs[k]->raycastTarget = false;
    panel->_names[k] = screen::Label(column->transform(), "Name", 17, {0, -40}, {220, 26});
    // The caption starts empty, and its label is kept in _labels so that Refresh can write the
    // price into it.
    panel->_buttons[k] = screen::TextButton(column->transform(), "UnlockButton", {0.5f, 0.5f}, {0, -84}, {190, 44},
                                            std::string(), 18, &panel->_labels[k]);
    panel->_buttons[k]->onClick.AddListener([self, i] {
      if (!self) return;
      if (i == 0) self->OnHero1_Clicked();
      else if (i == 1) self->OnHero2_Clicked();
      else self->OnHero3_Clicked();
    });
  }
  panel->_backButton =
      screen::TextButton(t, "BackButton", {0.5f, 0.5f}, {0, -165}, {180, 42}, Localizer::Get("Popup_Back"), 18);
  panel->_backButton->onClick.AddListener([self] {
    if (self) self->OnBack_Clicked();
  });
  return panel;
}

// The subscription lasts until OnDestroy, not just while the panel is visible, so Refresh can also
// run on a hidden panel.
void UIGauntletTrainer::Awake() { _onGold.Keep(this, &UIGauntletTrainer::OnGoldChanged); }

void UIGauntletTrainer::OnEnable() { Refresh(); }

void UIGauntletTrainer::OnDestroy() { _onGold.Drop(); }

void UIGauntletTrainer::OnGoldChanged(void*, EventPlayerGoldChanged&) { Refresh(); }

// Returns null for an index outside the squad, a hero without an asset or an inactive one. Callers
// rely on this and use heroAsset without checking it again.
HeroVisual* UIGauntletTrainer::SquadHero(int i) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run || i < 0) return nullptr;
  const std::vector<HeroVisual*> heroes = run->AllyHeroes();
  if (i >= static_cast<int>(heroes.size())) return nullptr;
  HeroVisual* hero = heroes[static_cast<size_t>(i)];
  return hero && hero->heroAsset && hero->gameObject()->activeSelf() ? hero : nullptr;
}

void UIGauntletTrainer::Refresh() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return;
  const int gold = run->TotalGold();
  for (int i = 0; i < HEROES; ++i) {
    const size_t k = static_cast<size_t>(i);
    HeroVisual* hero = SquadHero(i);
    // A column without a hero is hidden whole, so the old name and price left in it don't show.
    if (_columns[k]) _columns[k]->SetActive(hero != nullptr);
    if (!hero) continue;
    if (_heroImgs[k]) _heroImgs[k]->SetSprite(Art::PortraitOf(*hero->heroAsset));
    if (_names[k]) _names[k]->SetText(hero->heroAsset->Localized_Name());
    const int price = run->GetUnlockCost(hero);
    // A price below 1 means there is no slot left to buy: 0 reads as fully unlocked, while 1 or
    // more is shown as the number.
    if (_labels[k]) _labels[k]->SetText(price < 1 ? Localizer::Get("Fully Unlocked") : std::to_string(price));
    if (_buttons[k]) _buttons[k]->interactable = gold >= price;
  }
}

// Looks up the hero and the price afresh instead of trusting what the button showed, since either
// may have changed since the last Refresh.
void UIGauntletTrainer::Unlock(int i) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  HeroVisual* hero = SquadHero(i);
  if (!run || !hero) return;
  // Read once before the unlock and reused for the payment. Asking again afterwards would give the
  // cost of the following slot.
  const int price = run->GetUnlockCost(hero);
  // The button only takes clicks the gold covers; a call past it must not unlock on credit.
  if (run->TotalGold() < price) {
    GameLog::Warning("Trainer: " + hero->heroAsset->name + "'s next ability slot costs " + std::to_string(price) +
                     " gold and the run holds " + std::to_string(run->TotalGold()) + "; nothing is unlocked");
    return;
  }
  engine::Audio::PlayOneShot(CLICK_SOUND);
  // Must come before the payment: the gold change triggers Refresh, which would otherwise still
  // show the price of the slot just bought.
  run->UnlockNextSlot(hero);
  // The gold's change refreshes the panel.
  run->SetTotalGold(run->TotalGold() - price);
}

// Only hides the panel. The widgets stay, and OnEnable refreshes them when it is shown again.
void UIGauntletTrainer::OnBack_Clicked() {
  engine::Audio::PlayOneShot(CLICK_SOUND);
  gameObject()->SetActive(false);
}
