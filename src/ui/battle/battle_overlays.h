#pragma once
// The battle's heads-up overlays over the battleground: the action-point bar, the fury bar with
// its ultimate-card window, the end-turn button's rings, the turn banner, the battle information
// panel, the shard battle's objective panel, the centre message and the full-screen black fade.
// They read the battle and change it in two places
// only: the fury bar spends fury to draw an ultimate (and locks the board while its window is
// open), and the end-turn button ends the local turn. The run's rules reach them through the
// interfaces they implement (campaign/run/run_screens_battle.h), which the run scene registers;
// the menu bar holds the battle information panel.

#include <array>
#include <functional>
#include <string>

#include "campaign/run/run_screens_battle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/event_data.h"

class CenterMessageBattleVisual;
class FadeBlack;
class QuestAsset;
class HeroAsset;
class HeroVisual;
class Player;
class UICard;
class UIGauntletTrashCard;
enum class GauntletNodeType : int;
enum class NodeBattleID : int;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

// Pointer enter and exit of an overlay's element, for its hover box.
class UIHoverRelay : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  std::function<void(bool)> onHover;
  void OnPointerEnter(engine::PointerEventData&) override {
    if (onHover) onHover(true);
  }
  void OnPointerExit(engine::PointerEventData&) override {
    if (onHover) onHover(false);
  }
};

// A short flash of an image that stands for a particle burst on the screen canvas.
class UIPulseFX : public engine::Component {
 public:
  void Play();
  int Plays() const { return _plays; }
  engine::Image* _image = nullptr;

 private:
  engine::Routine Fade();
  engine::RoutineHandle _fade;
  int _plays = 0;
};

class UIGauntletAPBar : public engine::Component, public RunAPBar {
 public:
  // The bar registered with the run, or null.
  static UIGauntletAPBar* Instance() { return dynamic_cast<UIGauntletAPBar*>(RunAPBar::Instance()); }
  // Enemy updates are ignored; a local one shows the local side's usable and total AP ("2.5/5"),
  // the glow while AP is left, refreshes the side's playable cards and pulses. The preview
  // reaches the label through the side's usable AP.
  void UpdateAPBar(float previewAP, bool local) override;
  void OnRollOver_ToggleInfoBox(bool on);

  engine::Text* _localAPLeftText = nullptr;
  engine::GameObject* _infoBox = nullptr;
  engine::GameObject* _apBGGlow = nullptr;
  UIPulseFX* _apUsedPulseFX = nullptr;
};

class UIGauntletFuryBar : public engine::Component, public RunFuryBar {
 public:
  // The bar registered with the run, or null.
  static UIGauntletFuryBar* Instance() { return dynamic_cast<UIGauntletFuryBar*>(RunFuryBar::Instance()); }
  static constexpr int LANES = 3;

  // Fills both bars with the run's fury over its maximum, prints it, pulses, and lights the bar
  // while some local hero's ultimate is affordable.
  void UpdateFuryBar() override;
  bool Ready() const;
  // Opens or closes the ultimate window on the local side's turn (the board is locked while it
  // is open); on the enemy's turn it only hides the window.
  void ToggleUltCards(bool on);
  void LoadUltCards();
  // Draws the lane's ultimate into its hero's hand for its fury cost, then closes the window.
  void OnClick_AddUltToHand(int lane);
  void ToggleFuryWindow(bool on);
  void OnRollOver_ToggleInfoBox(bool on);
  void ToggleDiscardVortex(bool on, int amount);
  // Whether the lane's ultimate may be taken now.
  bool UltAvailable(int lane) const;

  engine::GameObject* _furyWindow = nullptr;
  engine::Image* _barFill = nullptr;
  engine::Image* _barFillAnim = nullptr;
  engine::Text* _furyText = nullptr;
  engine::GameObject* _showUltCards = nullptr;
  engine::GameObject* _infoBox = nullptr;
  // The ultimate window, one entry per lane in lane order: the hero's ultimate as a card widget,
  // the button on the card, the hero's portrait and the hand-full marker.
  std::array<UICard*, LANES> _ultCards{};
  std::array<engine::Button*, LANES> _ultCardButtons{};
  std::array<engine::Image*, LANES> _heroPortraits{};
  std::array<engine::GameObject*, LANES> _handIsFull{};
  engine::Image* _flashBar = nullptr;
  engine::GameObject* _readyFlames = nullptr;
  UIPulseFX* _fxFuryGained = nullptr;
  engine::GameObject* _discardVortex = nullptr;
  engine::Text* _discardText = nullptr;

 private:
  static HeroVisual* HeroInLane(int lane);
  std::array<bool, LANES> _available{};
};

class UIGauntletEndTurnButton : public engine::Component, public RunEndTurnRings {
 public:
  // The rings registered with the run, or null.
  static UIGauntletEndTurnButton* Instance() { return InstanceAs<UIGauntletEndTurnButton>(); }
  // The local turn shows the ready ring; the enemy's the enemy ring and the cover.
  void ToggleEndTurn(bool player) override;
  // Ignored while a cast resolves or the local board's controls are off.
  void OnClick_EndTurn();
  void OnEndTurnButtonToggle(bool on);
  void OnRollOver_ToggleInfoBox(bool on);

  engine::GameObject* _ringReady = nullptr;
  engine::GameObject* _ringEnemy = nullptr;
  engine::GameObject* _enemyTurnButtonCover = nullptr;
  engine::GameObject* _infoBox = nullptr;
};

class UIGauntletTurnOverlay : public engine::Component, public RunTurnBanner {
 public:
  // The banner registered with the run, or null.
  static UIGauntletTurnOverlay* Instance() { return dynamic_cast<UIGauntletTurnOverlay*>(RunTurnBanner::Instance()); }
  // Shows the banner with the texts as given (already localized) and the round counter, and
  // hides it after timeToShow seconds; each request hides the banner when its own wait ends.
  // While the overlay's object is inactive the banner hides at once.
  void SetTurnText(const std::string& msg, const std::string& subMsg, float timeToShow) override;
  bool Shown() const;
  // "Battle_SetUp" in turn 0; else "Battle_Round" and the turn, with "/" and the battle's rounds
  // + 1 when it has a round limit.
  static std::string RoundCounter();

  engine::Text* _turnText = nullptr;
  engine::Text* _turnSubText = nullptr;
  engine::Text* _turnCountText = nullptr;
  float _timeToShow = 1.5f;

 private:
  engine::Routine HideAfter(float seconds);
};

class UIGauntletBattleInfoOverlay : public engine::Component {
 public:
  // The title and description of a normal or elite battle of the kind.
  void SetBattleInfo(NodeBattleID bt, GauntletNodeType nt);
  // The info box pops in (0.85 to 1 over 0.3 s) or hides.
  void RollToggle_InfoBox(bool on);
  void ToggleSuperElitePortrait(bool on);
  void SummonSuperElitePortrait();

  engine::GameObject* _infoBox = nullptr;
  engine::Text* _battleTitle = nullptr;
  engine::Text* _battleDesc = nullptr;
  engine::GameObject* _superEliteGroup = nullptr;
  UIPulseFX* _summonParticles = nullptr;
};

// The shard battle's objective panel: the objective's bar (with one segment per turn or enemy
// where the objective counts them), its remaining-count label and the battle's kind; resting on it
// opens the box with the objective's title and description. Each update shows the panel's texts
// for its objective; the texts go through localization as keys and show as written without an
// entry (the remaining-count label's pattern is looked up before its number is filled in). The maxima are the
// objective's (a quest's counters for the assault, hold-the-line and breach objectives); the super elite's are its
// hero's health.
class UIGauntletWorldQuestBattleOverlay : public engine::Component, public RunObjectivePanel {
 public:
  // The panel registered with the run, or null.
  static UIGauntletWorldQuestBattleOverlay* Instance() { return InstanceAs<UIGauntletWorldQuestBattleOverlay>(); }
  void ShowPanel(bool on) override { gameObject()->SetActive(on); }
  static constexpr int SEGMENTS = 10;
  void UpdateRemainingTime(float remainingTurns, int maxTurns);
  void UpdateRemainingEnemies(float remainingEnemies, int maxEnemies);
  void UpdateRemainingBreachHealth(float remainingHealth, int maxHealth);
  void UpdateRemainingSuperEliteHealth(float remainingHealth, int maxHealth) override;
  // The same, out of the world-event quest's maxima (HoldTheLineMaxTurns, AssaultMaxEnemies,
  // ShardMaxHealth).
  void UpdateRemainingTime(float remainingTurns, const QuestAsset& quest) override;
  void UpdateRemainingEnemies(float remainingEnemies, const QuestAsset& quest) override;
  void UpdateRemainingBreachHealth(float remainingHealth, const QuestAsset& quest) override;
  // The super elite's portrait and localized name.
  void SetSuperEliteBattle(const HeroAsset& superElite) override;
  // Hides every segment of the bar.
  void ResetBarSegments();
  // The info box pops in (0.85 to 1 over 0.3 s) or hides.
  void RollToggle_InfoBox(bool on);
  int SegmentsShown() const;

  engine::Image* _timeBarImg = nullptr;
  engine::Text* _questText = nullptr;
  engine::Text* _shardEventTitleText = nullptr;
  engine::Text* _shardEventText = nullptr;
  engine::Text* _battleTypeText = nullptr;
  engine::GameObject* _shardInfoBox = nullptr;
  engine::Image* _superElitePortrait = nullptr;
  engine::Text* _superEliteNameText = nullptr;
  engine::GameObject* _respawnTip = nullptr;
  std::array<engine::GameObject*, SEGMENTS> _barSegments{};

 private:
  // The super elite's portrait and name, shown only in a battle against one.
  void ShowSuperElite(bool on);
  // One update: the fill, the texts of the objective and the first `segments` segments.
  void ShowObjective(float fill, const std::string& objective, const char* title, const char* description,
                     const char* type, bool respawnTip, int segments);
};

// The overlays a run scene shows over its battle, built as one screen canvas.
struct BattleOverlays {
  UIGauntletAPBar* apBar = nullptr;
  UIGauntletFuryBar* furyBar = nullptr;
  UIGauntletTurnOverlay* turnOverlay = nullptr;
  UIGauntletBattleInfoOverlay* battleInfo = nullptr;
  UIGauntletWorldQuestBattleOverlay* worldQuestInfo = nullptr;
  // The battle's centre message: in the band between the two sides, under the turn banner.
  CenterMessageBattleVisual* centerMessage = nullptr;
  // The battle manager's two-line game-state message in the board's middle band, a headline over
  // its line of detail; each line shows and hides on its own, over a dark strip of its own.
  engine::Text* gameStateMessage = nullptr;
  engine::Text* gameStateMessageInfo = nullptr;
  // The full-screen black image, over every screen of the battle but the message boxes; it takes
  // no pointer, so a fade never holds input.
  FadeBlack* fadeBlack = nullptr;
  // The discard zone at the lower right; the fury bar's discard vortex and label are its own.
  UIGauntletTrashCard* discardZone = nullptr;
  // The full-screen overlays over the board, each an image switched off until the run shows it:
  // the red pulse of a hero near death (with its glowing frame, the near-death effect), the
  // dimming of a paused game and the red flash of a hero who died. They take no pointer. Their
  // hue is their tint, so the run's sequences may set their colour to white and fade its alpha.
  engine::GameObject* nearDeath = nullptr;
  engine::GameObject* nearDeathFX = nullptr;
  engine::GameObject* paused = nullptr;
  engine::GameObject* heroDied = nullptr;
  static constexpr int FADE_SORTING_ORDER = 380;
  static constexpr int SCREEN_OVERLAY_SORTING_ORDER = 100;

  // Builds the layer under parent, laid out for 1280 x 720 and scaled with the window.
  static BattleOverlays Create(engine::Transform* parent);
  // Gives an end-turn button (any button object) the rings and cover of the turn.
  static UIGauntletEndTurnButton* DressEndTurnButton(engine::GameObject* button);
};
