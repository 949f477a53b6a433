#pragma once
// What the run's rules ask of the screens over a battle and of the character dialogue, in the
// manner of run_screens.h: each screen implements its interface here, and the scene that builds
// the run's screens registers it in the interface's ScreenSlot (the run scene, as it builds its
// battle layer). A rule asks for the screen registered, and in a scene without one (a battle on
// its own, a test of the rules alone) gets none and carries on. The application's reset forgets
// them all.
//
// A method is added here only when a rule of the run must reach the screen.

#include <memory>
#include <string>

#include "campaign/run/run_screens.h"
#include "engine/core/object.h"

class ArtifactAsset;
class BoardSlot;
class CardAsset;
class GauntletItem;
class HeroAsset;
class HeroVisual;
class QuestAsset;
enum class DeckLocation : int;
enum class DeckManipulatorCards : int;
enum class DeckManipulatorEffect : int;
enum class DeckManipulatorLocation : int;
enum class TipType : int;

// The Arena quartermaster's tips, by the moment that brings them.
enum class QuatermasterDialogueType : int {
  None = 0,
  StartOfArena = 1,
  Backpack = 2,
  FirstBattle = 3,
  Mutation = 4,
  Hazard = 5,
  LootCache = 6,
  Injury = 7,
  Shop = 8,
  Perk = 9,
  Boss = 10,
  Challenges = 11,
};

// ---- the character dialogue (UIGauntletDialogueManager) ----

class RunDialogue : public ScreenSlot<RunDialogue> {
 public:
  // Dialogues of kinds may be shown (entering a province allows them again after a tutorial).
  virtual void SetDialogueEnabled(bool on) = 0;
  virtual void CheckForBattleDialogue() = 0;
  virtual void CheckForVekorBattleDialogue() = 0;
  virtual void CheckForVictoryDialogue() = 0;
  virtual void CheckForWelcomeDialogue() = 0;
  // A two-line exchange between a party hero and an enemy (null: a random hero of that side).
  virtual void CreateBattleDialogue(std::shared_ptr<HeroAsset> talkingHero, std::shared_ptr<HeroAsset> talkingEnemy,
                                    const std::string& customHeroText, const std::string& customEnemyText) = 0;
  virtual void ShowQMDialog(QuatermasterDialogueType msgType, const std::string& customMsg = "") = 0;

 protected:
  ~RunDialogue() = default;
};

// ---- the battle's overlays ----

// The turn banner (UIGauntletTurnOverlay).
class RunTurnBanner : public ScreenSlot<RunTurnBanner> {
 public:
  // The texts as given (already localized), hidden after timeToShow seconds.
  virtual void SetTurnText(const std::string& msg, const std::string& subMsg, float timeToShow) = 0;

 protected:
  ~RunTurnBanner() = default;
};

// The squad's AP bar (UIGauntletAPBar).
class RunAPBar : public ScreenSlot<RunAPBar> {
 public:
  virtual void UpdateAPBar(float previewAP, bool local) = 0;

 protected:
  ~RunAPBar() = default;
};

// The squad's fury bar (UIGauntletFuryBar), redrawn from the run's fury.
class RunFuryBar : public ScreenSlot<RunFuryBar> {
 public:
  virtual void UpdateFuryBar() = 0;

 protected:
  ~RunFuryBar() = default;
};

// The rings of the menu bar's End Turn button (UIGauntletEndTurnButton).
class RunEndTurnRings : public ScreenSlot<RunEndTurnRings> {
 public:
  virtual void ToggleEndTurn(bool player) = 0;

 protected:
  ~RunEndTurnRings() = default;
};

// The shard battle's objective panel (UIGauntletWorldQuestBattleOverlay).
class RunObjectivePanel : public ScreenSlot<RunObjectivePanel> {
 public:
  virtual void ShowPanel(bool on) = 0;
  virtual void UpdateRemainingTime(float remainingTurns, const QuestAsset& quest) = 0;
  virtual void UpdateRemainingEnemies(float remainingEnemies, const QuestAsset& quest) = 0;
  virtual void UpdateRemainingBreachHealth(float remainingHealth, const QuestAsset& quest) = 0;
  virtual void UpdateRemainingSuperEliteHealth(float remainingHealth, int maxHealth) = 0;
  virtual void SetSuperEliteBattle(const HeroAsset& superElite) = 0;

 protected:
  ~RunObjectivePanel() = default;
};

// The boss battle's display (UIGauntletBossInfo).
class RunBossDisplay : public ScreenSlot<RunBossDisplay> {
 public:
  virtual void ShowDisplay(bool on) = 0;
  virtual void SetCurrentBossFight(HeroVisual* bossHV) = 0;
  virtual void StartPhase(int phaseNum) = 0;
  virtual void UpdateBossHealthBar(float healthPercent, int phaseNum) = 0;
  virtual void PhaseTriggerOverlayToggle(bool on) = 0;
  virtual void CompletePhase(int phaseNum) = 0;
  // The phase's dialogue window is on show.
  virtual bool PhaseWindowShown() const = 0;
  // The victory chat; its last line shows the victory panel and the rewards.
  virtual void ShowVictoryDialogue() = 0;

 protected:
  ~RunBossDisplay() = default;
};

// ---- what the battle shows of cards, artifacts and damage ----

// The damage-preview breakdown of a hovered hero's slot (UIPreviewDamageBreakdown).
class RunDamageBreakdown : public ScreenSlot<RunDamageBreakdown> {
 public:
  virtual void Show(BoardSlot* bs) = 0;
  virtual void Hide() = 0;

 protected:
  ~RunDamageBreakdown() = default;
};

// The in-battle card selection (UIDeckManipulator).
class RunDeckManipulator : public ScreenSlot<RunDeckManipulator> {
 public:
  virtual void Show(HeroVisual* hero, DeckManipulatorCards cards, DeckManipulatorLocation location,
                    DeckManipulatorEffect effect) = 0;

 protected:
  ~RunDeckManipulator() = default;
};

// The large preview of the hovered card or consumable (UIGauntletPreviewCard).
class RunCardPreview : public ScreenSlot<RunCardPreview> {
 public:
  // The card shown, or null.
  virtual const std::shared_ptr<CardAsset>& Asset() const = 0;
  virtual void SetPreviewCard(const std::shared_ptr<CardAsset>& card, HeroVisual* hero, bool showStats) = 0;
  virtual void TogglePreviewCard(bool on, bool edgeGrad, bool showRarityGlow) = 0;
  virtual void TogglePreviewItemCard(bool on, bool edgeGrad, bool showRarityGlow) = 0;

 protected:
  ~RunCardPreview() = default;
};

// The artifact preview beside a hovered artifact (UIGauntletArtifactPreview).
class RunArtifactPreview : public ScreenSlot<RunArtifactPreview> {
 public:
  // Shows the artifact (by name, or the asset) at the anchor; false when there is none to show.
  virtual bool Show(const std::string& artifactName, engine::GameObject* anchor) = 0;
  virtual bool Show(const std::shared_ptr<ArtifactAsset>& artifact, engine::GameObject* anchor) = 0;
  virtual void Hide() = 0;

 protected:
  ~RunArtifactPreview() = default;
};

// The banner of cards moved between piles (UICardMovement).
class RunCardMovement : public ScreenSlot<RunCardMovement> {
 public:
  virtual void Announce(const std::shared_ptr<CardAsset>& card, DeckLocation to, HeroVisual* hero) = 0;

 protected:
  ~RunCardMovement() = default;
};

// The menu bar's column of quick slots (UIGauntletQuickSlots), on the object the inventory names
// as its item holder: the inventory says which equipped copy gains or loses its slot.
class RunQuickSlots {
 public:
  // The column on the object home, or null.
  static RunQuickSlots* On(const engine::GameObject* home) { return ScreenOn<RunQuickSlots>(home); }

  virtual void AddSlot(const std::shared_ptr<GauntletItem>& item) = 0;
  virtual void RemoveSlot(const GauntletItem* item) = 0;

 protected:
  ~RunQuickSlots() = default;
};

// ---- help ----

// The help codex (UIHelpCodex).
class RunCodex : public ScreenSlot<RunCodex> {
 public:
  virtual void Show() = 0;

 protected:
  ~RunCodex() = default;
};

// The tip popup (UIGauntletTipPopup).
class RunTipPopup : public ScreenSlot<RunTipPopup> {
 public:
  // Shows the tip if the player takes tips and has not seen it; whether it shows.
  virtual bool OfferTip(TipType tip) = 0;

 protected:
  ~RunTipPopup() = default;
};
