#pragma once
// What the battle screens do not show yet: a result panel that shows a defeat, a rescued shrine
// or the run's end with a button (until a game-over screen exists; a won battle opens the reward
// screen instead), the large preview card of the hovered card with its keyword tooltips beside it,
// and the label that says what a hovered status icon does. The turn banner is the battle
// overlays' and the End Turn button the menu bar's. Every text is a localization key shown
// through the localizer. The run manager reaches the HUD through Instance() and does nothing
// visual without one, so a headless battle runs the same.
//
// Keys: "Battle_Victory" and "Battle_Defeat" (the panel's title), "Battle_Continue" (the panel's
// button), "Battle_CannotStart" (the overlays' banner over a battle that cannot be set up).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

class CardAsset;
class HeroVisual;
class TooltipVisual;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class BattleHud : public engine::Component {
 public:
  static constexpr const char* VICTORY_KEY = "Battle_Victory";
  static constexpr const char* DEFEAT_KEY = "Battle_Defeat";
  static constexpr const char* CONTINUE_KEY = "Battle_Continue";
  // The turn banner's title when a battle cannot be set up; the reason is its sub-text.
  static constexpr const char* CANNOT_START_KEY = "Battle_CannotStart";

  // The HUD in the scene, or null.
  static BattleHud* Instance() { return _instance.get(); }
  // Builds the HUD (a screen canvas with its panel, preview card and status label) under parent.
  static BattleHud* Create(engine::Transform* parent);

  // Shows the result panel for a victory or a defeat; HideResult takes it away.
  void ShowResult(bool victory);
  // The same panel with texts of the caller's (already localized; the run's end shows its own).
  void ShowResult(bool victory, const std::string& title, const std::string& sub);
  void HideResult();

  // The result panel's button: OnContinue when set, else the panel just closes.
  void OnContinue_Clicked();
  std::function<void()> OnContinue;

  // The preview card: loaded with a card as its hero would cast it (its numbers computed for that
  // hero), shown or hidden; the keyword tooltips beside it are the card's.
  void SetPreviewCard(const std::shared_ptr<CardAsset>& card, HeroVisual* hero, bool showStats);
  void TogglePreviewCard(bool on);
  const std::shared_ptr<CardAsset>& PreviewCardAsset() const { return _previewAsset; }
  bool PreviewCardShown() const;
  // The status label above the point of the board (a world position) with the text; an empty text
  // hides it.
  void ShowStatusLabel(const engine::Vector3& at, const std::string& text);
  bool StatusLabelShown() const;

  // What shows now, for tests and the headless bench.
  bool ResultShown() const;
  bool ResultIsVictory() const { return _victory; }

  engine::GameObject* resultPanel = nullptr;
  engine::Text* resultTitle = nullptr;
  engine::Text* resultSub = nullptr;
  engine::Button* resultButton = nullptr;
  engine::GameObject* previewCard = nullptr;
  engine::Image* previewFrame = nullptr;
  engine::Image* previewPicture = nullptr;
  engine::Text* previewName = nullptr;
  engine::Text* previewCost = nullptr;
  engine::Text* previewType = nullptr;
  engine::Text* previewText = nullptr;
  TooltipVisual* previewTips = nullptr;
  engine::GameObject* statusLabel = nullptr;
  engine::Text* statusLabelText = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<BattleHud> _instance;
  std::shared_ptr<CardAsset> _previewAsset;
  bool _victory = false;
};
