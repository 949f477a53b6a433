/*
 * Fills the next empty squad place during the tutorial and passes the new hero on to the battle
 * board, the deck, the backpack and the menu bar. Build lays out the widgets, OnShown runs Unlock
 * on the first show, and Unlock reads the squad itself to decide what is due, so no progress is
 * kept between popups. The squad place index ties the steps together: battle lanes and backpack
 * heroes are numbered one higher. The squad has to be changed first, because the card step reads
 * the hero's cards back from that place.
 */
#include "ui/popups/tutorial_hero_unlock_popup.h"

#include <vector>

#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"
#include "persistence/squad.h"
#include "ui/map/backpack.h"
#include "ui/map/menu_bar.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";
// Laid out at this size before the grow-in to 1.2: 744 x 456 on the 1280 x 720 screen.
constexpr Vector2 PANEL{620, 380};
const Color PANEL_COLOR(0.07f, 0.08f, 0.11f, 1);
const Color WINDOW_COLOR(0.16f, 0.18f, 0.24f, 1);

// A hero's own window: a framed line on what the hero brings to the squad.
GameObject* HeroWindow(Transform* panel, const char* name, const char* key) {
  // Sits to the right of the picture: the picture ends at x = -200 + 85 = -115, and this box spans
  // -100 to 290 inside a panel that ends at 310.
  engine::Image* box = screen::Box(panel, name, {0.5f, 0.5f}, {95, -78}, {390, 58}, WINDOW_COLOR);
  box->raycastTarget = false;
  screen::Label(box->transform(), "Text", 16, {0, 0}, {370, 52})->SetText(Localizer::Get(key));
  // Both hero windows take the same spot, so each starts hidden until ShowTexts turns on the one
  // that fits.
  box->gameObject()->SetActive(false);
  return box->gameObject();
}

// The next empty place the tutorial fills and the hero for it; place -1 when the squad is full.
struct Choice {
  int place = -1;
  const char* hero = nullptr;
};
// The first place is tested before the third, so a squad with both empty gets {0, FIRST_HERO}. The
// middle place is not looked at.
Choice NextPlace(const Squad& squad) {
  if (!squad.Hero1.Asset) return {0, UITutorialHeroUnlockPopup::FIRST_HERO};
  if (!squad.Hero3.Asset) return {2, UITutorialHeroUnlockPopup::THIRD_HERO};
  return {};
}

// Finds the battle hero that stands for a squad place, or null when there is no game manager,
// local player or hero set. Lanes count from 1, so place 2 is lane 3.
HeroVisual* LocalHero(int place) {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  return local && local->heroes ? local->heroes->GetInLane(place + 1) : nullptr;
}

}  // namespace

UITutorialHeroUnlockPopup* UITutorialHeroUnlockPopup::Build(Transform* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name, parent);
  // Switched off before the children are added, so the popup is not on screen while it is half
  // built.
  go->SetActive(false);
  screen::Place(go, {0.5f, 0.5f}, {0, 0}, PANEL);
  go->AddComponent<engine::Image>()->SetColor(PANEL_COLOR);
  auto* popup = go->AddComponent<UITutorialHeroUnlockPopup>();
  Transform* t = go->transform();
  // Offsets run from the panel's centre, so top is 190: the small title line sits at 164, the
  // title at 128 and the button at -154.
  const float top = PANEL.y / 2;
  popup->_titleTopText = screen::Label(t, "TitleTop", 16, {0, top - 26}, {PANEL.x - 60, 24});
  popup->_titleTopText->SetText(Localizer::Get("Tutorial_HeroFoundPopup_Title"));
  popup->_titleText = screen::Label(t, "Title", 28, {0, top - 62}, {PANEL.x - 60, 40});
  popup->_titleText->SetFont(engine::text::kSerifFont);
  popup->_eventImg = screen::Box(t, "EventImage", {0.5f, 0.5f}, {-200, -20}, {170, 200}, Color(1, 1, 1, 1));
  popup->_eventImg->SetPreserveAspect(true);
  popup->_eventImg->raycastTarget = false;
  popup->_bodyText = screen::Label(t, "Body", 18, {95, 10}, {390, 96});
  popup->_auroraUnlockWindow = HeroWindow(t, "AuroraUnlockWindow", "Tutorial_HeroFoundPopup_Aurora");
  popup->_leonUnlockWindow = HeroWindow(t, "LeonUnlockWindow", "Tutorial_HeroFoundPopup_Leon");
  // The inherited handles point at the same labels as this class's own fields; text set through
  // either one shows in the same place.
  popup->TitleText = popup->_titleText;
  popup->BodyText = popup->_bodyText;
  popup->LeaveButton = screen::TextButton(t, "ContinueButton", {0.5f, 0.5f}, {0, -top + 36}, {220, 48},
                                          Localizer::Get("Tutorial_Continue"), 20);
  // The listener keeps a Ref and tests it, so a click that arrives after the popup is gone does
  // nothing.
  engine::Ref<UITutorialHeroUnlockPopup> self = popup;
  popup->LeaveButton->onClick.AddListener([self] {
    if (self) self->OnContinue_Clicked();
  });
  return popup;
}

void UITutorialHeroUnlockPopup::OnShown() {
  if (!_shownOnce) {
    // Set before Unlock, so even an unlock that failed is not tried again. Without the flag,
    // showing the same popup twice could bring in two heroes.
    _shownOnce = true;
    Unlock();
  }
  Transform* t = transform();
  // The scale is put back at each show, so the grow-in starts from 496 x 304 every time and not
  // from the size the last one ended at.
  t->SetLocalScale({OPEN_SCALE, OPEN_SCALE, OPEN_SCALE});
  engine::tween::Scale(t, {SHOWN_SCALE, SHOWN_SCALE, SHOWN_SCALE}, GROW_SECS)
      .SetEase(engine::Ease::OutQuart)
      .SetLink(gameObject());
}

// All the early returns come before SetHero, so a missing squad or hero leaves the squad untouched
// and Unlocked() empty.
void UITutorialHeroUnlockPopup::Unlock() {
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  if (!squad) {
    GameLog::Error("Tutorial hero unlock: there is no squad; nothing is unlocked");
    return;
  }
  const Choice choice = NextPlace(*squad);
  if (choice.place < 0) return;  // the squad is complete: the popup only shows itself
  std::shared_ptr<HeroAsset> asset = HeroCollection::Instance().FromName(choice.hero);
  if (!asset) {
    GameLog::Error(std::string("Tutorial hero unlock: the hero ") + choice.hero +
                   " is not in the content; nothing is unlocked");
    return;
  }
  // Must precede GiveStartingCards, which takes the cards from this squad place and not from the
  // asset.
  squad->SetHero(choice.place, asset->ID);
  _unlocked = asset;
  _place = choice.place;

  // A missing battle hero is logged but does not undo the unlock: the texts, the backpack and the
  // menu bar still follow, and the cards then go to the backpack without a deck.
  if (HeroVisual* hero = LocalHero(choice.place)) {
    hero->gameObject()->SetActive(true);
    // An empty place left its board slot to the placeholder; the hero stands on it again.
    if (BoardSlot* slot = hero->startingBoardSlot ? hero->startingBoardSlot.get() : hero->boardSlot())
      slot->SetItem(hero->gameObject());
    // Assigned before the load call, which is given no asset of its own.
    hero->heroAsset = asset;
    hero->LoadHeroInfoFromAsset(true, true);
  } else {
    GameLog::Error("Tutorial hero unlock: the squad has no battle hero in place " + std::to_string(choice.place) +
                   " for " + asset->name);
  }
  ShowTexts(*asset);
  GiveStartingCards(choice.place);

  // The backpack and the menu bar show the squad as it is now.
  if (UIGauntletBackpack* backpack = UIGauntletBackpack::Instance()) {
    backpack->LoadHeroes();
    // The backpack numbers heroes from 1, so place 0 is hero 1 and place 2 is hero 3.
    backpack->SwitchHero(choice.place + 1);
    backpack->SetHeroPortraits();
  }
  MenuBarRefresh("UpdateHeroMiniPortraits", &UIGauntletMenuBar::UpdateHeroMiniPortraits, false);
}

void UITutorialHeroUnlockPopup::ShowTexts(const HeroAsset& hero) {
  const std::string name = hero.Localized_Name();
  if (_titleText) _titleText->SetText(engine::Format(Localizer::Get("Tutorial_HeroFoundPopup_Subtitle"), name));
  if (_bodyText) _bodyText->SetText(engine::Format(Localizer::Get("Tutorial_HeroFoundPopup_Body"), name));
  if (_eventImg) {
    // The art map's picture of the hero when it names one, else the skin's full picture.
    std::string picture = Art::Portrait(hero.name).value_or("");
    if (picture.empty())
      if (std::shared_ptr<HeroSkinAsset> skin = hero.Skin()) picture = skin->FullImage;
    // The last resort, when neither the art map nor the skin names a picture.
    _eventImg->SetSprite(picture.empty() ? Art::PortraitOf(hero) : picture);
  }
  // The asset's name is compared with the same constants NextPlace hands out, so at most one of
  // the two windows is on.
  if (_auroraUnlockWindow) _auroraUnlockWindow->SetActive(hero.name == FIRST_HERO);
  if (_leonUnlockWindow) _leonUnlockWindow->SetActive(hero.name == THIRD_HERO);
}

// Gives the cards twice over: each copy goes into the battle hero's deck and into the run's
// backpack. Either target may be absent, and the other is still served.
void UITutorialHeroUnlockPopup::GiveStartingCards(int place) {
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  Squad::Hero* slot = squad ? squad->Slot(place) : nullptr;
  if (!slot || !slot->Cards) return;
  HeroVisual* hero = LocalHero(place);
  HeroDeck* deck = hero ? hero->heroDeck : nullptr;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // A copy of the list, so the loop does not depend on the squad's own list staying unchanged
  // while cards are handed out.
  const std::vector<std::shared_ptr<CardAsset>> cards = *slot->Cards;
  // The count takes in the whole list, the ultimate included. Four cards with one ultimate give 3
  // x 3 + 1 = 10 artifacts; five cards give one each, so 5.
  const int copies = CopiesPerCard(cards.size());
  for (const std::shared_ptr<CardAsset>& card : cards) {
    if (!card) continue;
    // The ultimate comes once, as at a run's start: a hero has one ultimate.
    for (int c = 0, n = card->Ultimate() ? 1 : copies; c < n; ++c) {
      std::shared_ptr<ArtifactAsset> artifact = card->ToArtifact();
      if (!artifact) {
        GameLog::Error("Tutorial hero unlock: " + card->name + " has no backpack form and is left out");
        // Leaves only this card's copies; the loop goes on with the next card.
        break;
      }
      if (deck) deck->AddArtifact(artifact, -1);
      if (run) run->AddArtifactToBackpack(artifact, false, engine::Vector3{}, false);
    }
  }
}

void UITutorialHeroUnlockPopup::OnContinue_Clicked() {
  engine::Audio::PlayOneShot(BACK_SOUND);
  Close();
}

void UITutorialHeroUnlockPopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  // Takes the same path as the button, sound included.
  if (cmd == KeyboardShortcuts::Commands::Continue) OnContinue_Clicked();
}
