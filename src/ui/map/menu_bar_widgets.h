#pragma once
// The menu bar's two pointer pieces: a hover that switches its info box (roll-over on, roll-out
// off) and a click that hands on which pointer pressed it (the backpack tells the left button
// from the right).

#include <functional>

#include "engine/core/object.h"
#include "engine/ui/event_data.h"

class MenuBarHover : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  std::function<void(bool on)> toggle;
  void OnPointerEnter(engine::PointerEventData&) override {
    if (toggle) toggle(true);
  }
  void OnPointerExit(engine::PointerEventData&) override {
    if (toggle) toggle(false);
  }
};

class MenuBarClick : public engine::Component, public engine::IPointerClickHandler {
 public:
  std::function<void(int pointerId)> click;
  void OnPointerClick(engine::PointerEventData& e) override {
    if (click) click(e.pointerId);
  }
};
