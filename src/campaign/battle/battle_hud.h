#pragma once
// The least battle HUD a person can play with until the battle screens come: a centre banner for
// the turn and result texts, a result panel that shows a defeat, a rescued shrine or the run's
// end with a button (a won battle opens the reward screen instead), the large preview card of the
// hovered card with its keyword tooltips beside it, and the label that says what a hovered status
// icon does (the End Turn button is the menu bar's). Every text is a localization key shown
// through the localizer. The run manager reaches the HUD through Instance() and does nothing
// visual without one, so a headless battle runs the same.
//
// Keys: "Battle_Victory" and "Battle_Defeat" (the panel's title),
// "Battle_Continue" (the panel's button), "Battle_CannotStart" (the banner of a battle that cannot be
// set up); the banners show the texts the run manager hands over.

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
  // The banner's title when a battle cannot be set up; the reason is its sub-text.
  static constexpr const char* CANNOT_START_KEY = "Battle_CannotStart";

  // The HUD in the scene, or null.
  static BattleHud* Instance() { return _instance.get(); }
  // Builds the HUD (a screen canvas with its banner, button and panel) under parent.
  static BattleHud* Create(engine::Transform* parent);

  // The centre banner with the title and sub-text as given (the run manager localizes them; an
  // empty text shows nothing), hidden again after seconds of game time; a newer banner replaces an
  // older one.
  void SetTurnText(const std::string& title, const std::string& sub, float seconds);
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
  bool BannerShown() const;
  const std::string& BannerTitle() const { return _bannerTitle; }
  const std::string& BannerSub() const { return _bannerSub; }
  bool ResultShown() const;
  bool ResultIsVictory() const { return _victory; }

  engine::GameObject* banner = nullptr;
  engine::Text* bannerTitle = nullptr;
  engine::Text* bannerSub = nullptr;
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
  std::string _bannerTitle, _bannerSub;
  bool _victory = false;
  int _bannerSerial = 0;
};
