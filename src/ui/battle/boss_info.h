#pragma once
// The province boss battle's display: a three-segment health bar (one segment per phase of the
// boss), the boss's name box and information panel, and a phase window with a two-sided chat in
// which the boss and one of the party's heroes trade scripted lines before the fight, at phase
// changes and after the victory. The boss's behaviour binds it and opens the first phase; the run
// opens the victory chat when the boss battle is won; the player moves through the lines with
// Next. A script's last line hands control back: it starts the battle, continues it, or shows
// the victory panel. The Sun God and the spider speak their own lines at their phase changes; the
// other bosses' phase lines are keyed ("Dialog_<boss>_BossDialogue_Phase<n>_1" to "_3": the boss,
// one of the party, the boss), and their end continues the battle.
//
// Bosses are known by their hero asset's name (the seven province bosses and the final boss's
// forms); any other boss gets no name, no panel and no lines. The run's rules reach the display
// as RunBossDisplay, which the run scene registers it as.

#include <array>
#include <memory>
#include <string>

#include "campaign/run/run_screens_battle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class HeroAsset;
class HeroVisual;
namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletBossInfo : public engine::Component, public RunBossDisplay {
 public:
  // The screen registered with the run, or null.
  static UIGauntletBossInfo* Instance() { return dynamic_cast<UIGauntletBossInfo*>(RunBossDisplay::Instance()); }
  void ShowDisplay(bool on) override { gameObject()->SetActive(on); }
  // The chat scripts in progress (_phaseNum): none, the first phase (start or completion), the
  // second phase, the victory.
  static constexpr int NO_SCRIPT = 0, VICTORY_SCRIPT = 99;
  static constexpr float PHASE_START_DELAY_SECS = 1.5f;

  // Binds the display to the boss hero and fills the name box.
  void SetCurrentBossFight(HeroVisual* bossHV) override;
  // Segments already fought are empty, the current one at healthPercent, later ones full; a
  // phase other than 1 to 3 changes nothing.
  void UpdateBossHealthBar(float healthPercent, int phaseNum) override;
  void PhaseTriggerOverlayToggle(bool on) override;
  // After 1.5 s the phase window fades in with its title and the phase's first line; no damage
  // lands while it is open.
  void StartPhase(int phaseNum) override;
  void CompletePhase(int phaseNum) override;
  bool PhaseWindowShown() const override { return _phaseWindow && _phaseWindow->activeInHierarchy(); }
  // Fades the phase window in or out; a running fade is stopped first.
  void ToggleChat(bool on);
  // Shows one line of a chat script (or, past its last line, hands control back).
  void PhaseChat(int phaseNum, int textNum);
  void ResetChatWindow();
  void ContinueBattle();
  void StartBattle();
  void ShowVictoryPanel();
  void ShowVictoryDialogue() override;
  // true lights the hero's side, false the boss's.
  void HighlightSide(bool left);
  void OnClick_Next();
  void OnRollToggle_Info(bool on);
  void OnRollToggle_Breakpoint(bool on);

  // What the display shows, for the screens around it and the tests.
  int PhaseNum() const { return _phaseNum; }
  int CurrentChatNum() const { return _currentChatNum; }
  bool Returning() const { return _returning; }
  // The phase window is up and takes presses (not on its way out).
  bool ChatOpen() const;
  const HeroAsset* ThisBoss() const { return _thisBoss.get(); }

  // The seven information panels, in the order of the boss table.
  enum Panel { Aranax, RaKhzar, Noctus, Vekor, Ogar, Hemlock, Sparks, PANELS };

  std::array<engine::Image*, 3> _healthBarImg{};  // phase 1, 2, 3
  engine::Image* _healthBarLockedImg = nullptr;
  engine::Text* _infoLeftBoxText = nullptr;
  std::array<engine::GameObject*, PANELS> _info{};
  engine::CanvasGroup* _phaseCompleteCG = nullptr;
  engine::GameObject* _phaseTriggerOverlay = nullptr;
  engine::GameObject* _phaseWindow = nullptr;
  engine::Text* _phaseText = nullptr;
  engine::Text* _centerMessageText = nullptr;
  float _chatFadeSpeed = 1;
  engine::GameObject* _chatBubble = nullptr;
  engine::Text* _chatText = nullptr;
  engine::GameObject* _bossChatWindow = nullptr;
  engine::Text* _bossChatWindowNameText = nullptr;
  engine::Image* _bossChatWindowPortrait = nullptr;
  engine::Image* _vekorChatWindowPortrait = nullptr;
  engine::GameObject* _heroChatWindow = nullptr;
  engine::Text* _heroChatWindowNameText = nullptr;
  engine::Image* _heroChatWindowPortrait = nullptr;
  engine::GameObject* _chatBoxWindowBG = nullptr;
  engine::Button* _nextButton = nullptr;

  // Builds the display under parent (hidden), laid out for 1280 x 720 and scaled with the window.
  static UIGauntletBossInfo* Create(engine::Transform* parent);

 protected:
  void Start() override;

 private:
  engine::Routine StartPhaseCO(int phaseNum);
  engine::Routine ToggleChatOnCO();
  engine::Routine ToggleChatOffCO();
  void BossInfo(const HeroAsset& boss);
  // Puts the party hero of that lane (1 to 3) into the hero side of the chat.
  void SetHeroSpeaker(int lane);
  void SetHeroSpeakerRandom();
  void BossLine(const std::string& text);
  void HeroLine(const std::string& text);
  std::string ChatKey(const std::string& suffix) const;

  std::shared_ptr<HeroAsset> _thisBoss;
  engine::Ref<HeroVisual> _thisBossHV;
  int _currentChatNum = 1;
  int _phaseNum = NO_SCRIPT;
  bool _returning = false;
  engine::RoutineHandle _toggleChatOnCO, _toggleChatOffCO, _startPhaseCO;
};
