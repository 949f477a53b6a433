#pragma once
// The capital's popup: a province's capital first offers its town, or fast travel. Standing on
// the capital the squad visits the town; from elsewhere (the map's capital marker) it only
// browses it, and the town sells nothing. The fast-travel screen opens over the popup and spends
// a teleport charge per journey; the popup stays until it is left.

#include <string>

#include "ui/popups/popup_queue.h"

class UICapitalPopup : public BasePopup {
 public:
  static UICapitalPopup* Build(engine::Transform* parent, const std::string& name);

  engine::Image* _provinceBG = nullptr;
  engine::Button *_capitalBtn = nullptr, *_fastTravelBtn = nullptr;
  engine::Text* _capitalLbl = nullptr;
  // The squad does not stand on the capital: its town opens to browse.
  bool _capitalBrowse = false;

  void Show() override;
  void OnCapital_Clicked();
  void OnFastTravel_Clicked();
  void OnExit_Clicked();
  // Choice1 visits, Choice2 opens fast travel, Choice3 and Close_Window leave; nothing while the
  // fast-travel screen is open.
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;
};
