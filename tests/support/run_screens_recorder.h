#pragma once
// The run's screens around the board as the board's views reach them (BattleRunHooks), kept as
// text in `shown`: "preview <card> for <hero object>" ("nobody" without a hero), "preview on" /
// "preview off", "label <text>" / "label off". The preview card keeps the card it was last given,
// and hands out the full card view a test gives it for hold-to-read.

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "board/hero_visual.h"
#include "foundation/assets/card_asset.h"

namespace test_support {

struct RunScreensRecorder : NullBattleRunHooks {
  std::vector<std::string> shown;
  std::shared_ptr<CardAsset> held;
  OneCardManager* view = nullptr;

  std::shared_ptr<CardAsset> PreviewCardAsset() const override { return held; }
  void SetPreviewCard(const std::shared_ptr<CardAsset>& card, HeroVisual* hero, bool) override {
    held = card;
    shown.push_back("preview " + (card ? card->name : std::string("none")) + " for " +
                    (hero ? hero->engine::Component::gameObject()->name : std::string("nobody")));
  }
  void TogglePreviewCard(bool on, bool, bool) override { shown.push_back(on ? "preview on" : "preview off"); }
  void StatusEffectLabel(const engine::Vector3&, const std::string& text) override {
    shown.push_back(text.empty() ? "label off" : "label " + text);
  }
  OneCardManager* PreviewCardView() override { return view; }

  // Installs a fresh recorder as the run's answers (the application's reset takes it back).
  static std::shared_ptr<RunScreensRecorder> Install() {
    auto recorder = std::make_shared<RunScreensRecorder>();
    BattleRunHooks::Install(recorder);
    return recorder;
  }
};

}  // namespace test_support
