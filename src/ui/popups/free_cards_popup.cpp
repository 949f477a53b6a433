/*
 * Builds the free cards popup on the shared hero-choice layout and runs its one choice. The first
 * showing rolls a rarity, takes the odds from it and binds the hero buttons. A hero button leads
 * through OnClick_GainCards to AddFlip_Abilities_OnePerHero, which draws with those odds, so
 * OnShown has to come before a choice. Hiding the heroes' group and showing the leave button moves
 * the popup from choosing to leaving, and both click handlers test that state first.
 */
#include "ui/popups/free_cards_popup.h"

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/artifact_collection.h"
#include "ui/rewards/battle_won.h"
#include "ui/widgets/ui_card.h"

using Rarity = Artifact::Rarity;

namespace {

// Laid out at this size before the pop-in's growth to 1.25: 950 x 587 on the 1280 x 720 screen.
constexpr engine::Vector2 PANEL{760, 470};
constexpr float ROW_GAP = 30;
// The 760 wide panel gives a row of 700, which leaves 30 free at each side.
constexpr float ROW_WIDTH = PANEL.x - 60;

}  // namespace

UIGauntletFreeCardsPopup* UIGauntletFreeCardsPopup::Build(engine::Transform* parent, const std::string& name) {
  auto* popup = UIHeroChoicePopup::Build<UIGauntletFreeCardsPopup>(parent, name, PANEL, -30);
  engine::Transform* t = popup->transform();
  popup->_listHolder = engine::GameObject::Create("ListHolder", t);
  screen::Place(popup->_listHolder, {0.5f, 0.5f}, {0, -8}, {ROW_WIDTH, UIBattleWonFlip::SIZE.y * CHEST_SCALE});
  popup->_listRoot = engine::GameObject::Create("ListRoot", popup->_listHolder->transform());
  screen::Place(popup->_listRoot, {0.5f, 0.5f}, {0, 0}, {ROW_WIDTH, UIBattleWonFlip::SIZE.y * CHEST_SCALE});
  return popup;
}

// Returns a reference to the table's entry, and OnShown keeps its address in _odds, so the entry
// has to outlive the popup.
const RollTableAsset::Entry& UIGauntletFreeCardsPopup::OddsFor(Rarity rarity) {
  switch (rarity) {
    case Rarity::Rare: return RollTable::Chest_Rare();
    case Rarity::Epic: return RollTable::Chest_Epic();
    case Rarity::Legendary: return RollTable::Chest_Legendary();
    default: return RollTable::Chest_Common();
  }
}

void UIGauntletFreeCardsPopup::OnShown() {
  // A later showing changes nothing: the rolled rarity, the odds and a choice already made all
  // stay as they were.
  if (_setUp) return;
  _setUp = true;
  popup_panel::PopIn(transform());
  LeaveButton->gameObject()->SetActive(false);
  _rarity = RollTable::Rarity();
  _odds = &OddsFor(_rarity);
  TitleText->SetText(Localizer::Get("NodeText_FreeCardsTitle"));
  BodyText->SetText(Localizer::Get("Popup_FreeCards_Body"));
  const std::string caption = Localizer::Get("Popup_FreeCards_ButtonText");
  // The caption is captured by reference. That holds because BindHeroes calls the function before
  // it returns and does not keep it.
  BindHeroes([&caption](const HeroAsset& hero) { return engine::Format(caption, hero.Localized_Name()); });
}

void UIGauntletFreeCardsPopup::OnClick_GainCards(UIGauntletHeroMini* h) {
  // Once the group is hidden below, a second click stops here, so the cards are given once. A
  // panel without a hero stops here too.
  if (!ChoicesShown() || !HeroOf(h)) return;
  AddFlip_Abilities_OnePerHero(h);
  // The cards stand where the heroes and the text were.
  _choices->SetActive(false);
  BodyText->gameObject()->SetActive(false);
  LeaveButton->gameObject()->SetActive(true);
}

void UIGauntletFreeCardsPopup::AddFlip_Abilities_OnePerHero(UIGauntletHeroMini* h) {
  HeroAsset* hero = HeroOf(h);
  if (!hero) return;
  const auto picks = ArtifactCollection::Instance().PickForHero(*hero, Rarity::None, _odds, CARDS, true);
  if (picks.size() < CARDS)
    GameLog::Warning("Free cards: the catalogue has " + std::to_string(picks.size()) + " cards for " + hero->name +
                     "; those are given");
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // The loop ends at the shorter of the two, so a draw of two cards fills two places.
  for (size_t i = 0; i < picks.size() && i < CARDS; ++i) {
    UIBattleWonFlip* flip = UIBattleWonFlip::Create(_listRoot->transform());
    flip->transform()->SetLocalScale({CHEST_SCALE, CHEST_SCALE, 1});
    CreateArtifactGO(picks[i], flip->transform(), false, false);
    flip->ShowFaceUp(CardBack::Ability);
    // The run owns the cards from this point, not from the moment the player leaves. Without a run
    // they are only shown.
    if (run) run->AddArtifactToBackpack(picks[i], false, flip->transform()->position(), false);
  }
  // The row is laid out after the loop so that its spacing counts all the new flips.
  LayOutRewardRow(_listRoot, ROW_GAP, ROW_WIDTH);
}

UICard* UIGauntletFreeCardsPopup::CreateArtifactGO(const std::shared_ptr<ArtifactAsset>& artifact,
                                                   engine::Transform* parent, bool, bool) {
  // The card is in the backpack already and all three are the chosen hero's: no equip buttons
  // and no heroes' portraits under it (they would stand on the leave button).
  UICard* card = MakeRewardCard(artifact, parent, CHEST_SCALE, false);
  if (card) {
    card->ToggleEquipButtons(false);
    card->ToggleHeroPortraits(false, false, false);
  }
  return card;
}

std::vector<UIBattleWonFlip*> UIGauntletFreeCardsPopup::Flips() const { return FlipsIn(_listRoot); }

void UIGauntletFreeCardsPopup::OnClose_Clicked() {
  if (!LeaveShown()) return;
  // The flips are sent first, while the popup is still open; the base handler then plays the sound
  // and closes.
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) SendFlipsToMenuBar(*run, Flips(), "Free cards");
  UIHeroChoicePopup::OnClose_Clicked();
}
