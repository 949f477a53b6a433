/*
 * Fills the places from the boon manager's pick list and holds one choice until it is confirmed.
 * Show clears the previous choice before filling, a card click marks one place and unlocks OK, and
 * OK hands that place's record to the manager and hides the screen.
 */
#include "ui/rewards/ui_boon_picker.h"

#include "campaign/boons/boon_manager.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/log/game_log.h"

void UIBoonPicker::Show() {
  gameObject()->SetActive(true);
  // "I" once more than the act's number: "II" in act One.
  const GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  const int act = run ? static_cast<int>(run->CurrentAct()) : static_cast<int>(ActID::One);
  _titleLbl = "Pick a Boon for Act " + std::string(static_cast<size_t>(act + 1), 'I');
  _okClickable = false;
  _selectedBoon = -1;
  _cards = {};
  BoonManager* boons = BoonManager::Instance;
  const auto list = boons ? boons->GetPickList() : std::vector<std::shared_ptr<ArtifactAsset>>{};
  // A list longer than the places is cut: with five boons the first three show. Places beyond a
  // shorter list stay unshown and ignore clicks.
  for (size_t i = 0; i < list.size() && i < _cards.size(); ++i) {
    _cards[i].shown = true;
    _cards[i].record = list[i];
  }
  // A missing boon manager also gives an empty list, so it closes the screen too.
  if (list.empty()) Hide();
}

void UIBoonPicker::Hide() { gameObject()->SetActive(false); }

void UIBoonPicker::OnCard_Clicked(int place) {
  if (place < 0 || place >= CARD_PLACES || !_cards[static_cast<size_t>(place)].shown) return;
  for (CardPlace& card : _cards) {
    card.dimmed = true;
    card.glowing = false;
  }
  CardPlace& clicked = _cards[static_cast<size_t>(place)];
  clicked.dimmed = false;
  clicked.glowing = true;
  _selectedBoon = place;
  _okClickable = true;
}

void UIBoonPicker::OnOK_Clicked() {
  if (!_okClickable || _selectedBoon < 0) return;
  if (BoonManager* boons = BoonManager::Instance) boons->Pick(_cards[static_cast<size_t>(_selectedBoon)].record);
  else GameLog::Error("Boon picker: there is no boon manager to pick the boon");
  Hide();
}
