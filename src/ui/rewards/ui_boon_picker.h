#pragma once
// The screen on which the player picks one boon for the act: up to a fixed number of card places,
// each showing one record of the boon manager's pick list, and an OK button that picks the card
// last clicked and closes the screen. The card widget itself (its picture, glow and dimming) is
// the card screens' and not in the game yet: a place keeps the record it shows and whether it is
// lit, dimmed or glowing, which is what the screen's rules decide.

#include <array>
#include <memory>
#include <string>

#include "engine/core/object.h"

class ArtifactAsset;

class UIBoonPicker : public engine::Component {
 public:
  static constexpr int CARD_PLACES = 3;

  struct CardPlace {
    bool shown = false;
    std::shared_ptr<ArtifactAsset> record;
    bool dimmed = false;
    bool glowing = false;
  };

  // Shows the screen (its object on) and fills it from the pick list; an empty list closes it at
  // once.
  void Show();
  void Hide();
  void OnCard_Clicked(int place);
  void OnOK_Clicked();

  const std::string& Title() const { return _titleLbl; }
  bool OkClickable() const { return _okClickable; }
  const std::array<CardPlace, CARD_PLACES>& Cards() const { return _cards; }

 private:
  std::array<CardPlace, CARD_PLACES> _cards{};
  std::string _titleLbl;
  bool _okClickable = false;
  int _selectedBoon = -1;
};
