/*
 * Declares the layer through which a battle reads and changes the campaign without holding the
 * run's objects itself. Nearly all of it forwards to whatever is live at the moment of the call.
 * The object's own state is the pair of private members, which link EquipConsumable to
 * RemoveConsumable, so the same instance has to serve both calls: another one would not know the
 * numbers. Missing data is reported as a default value, an empty optional or a null handle,
 * depending on the method.
 */
#pragma once
// The run manager's answers to the battle's questions (BattleRunHooks): installed while a run
// manager is active, from its activation to its teardown. Each answer reads the live run manager
// (GameManager_Gauntlet::Instance) and, without one, gives the null answer. Where the part of the
// run that owns an answer is not built yet, the answer comes from its placeholder in
// campaign/placeholders.

#include <map>
#include <memory>

#include "battle/battle_run_hooks.h"
#include "engine/core/object.h"

// A forward declaration is enough because the header uses just pointers and shared handles to this
// type; the source file includes the full class before it clones or reads an item.
class GauntletItem;

// Each method is marked override, so a signature changed in BattleRunHooks fails to compile here
// and does not quietly leave the base version in use.
class RunBattleHooks : public BattleRunHooks {
 public:
  // Separates a real zero from a missing run: Hearts, TeamFury and TotalGold answer 0 in both
  // cases.
  bool RunExists() const override;
  ActID CurrentAct() const override;
  float ActTurnPercent() const override;
  float TurnPercent() const override;
  bool PlayerTurn() const override;
  bool ReorderingHeroes() const override;
  int ExtraBossHealth() const override;
  int PreviousTeamFury() const override;
  int TeamFury() const override;
  void SetTeamFury(int value) override;
  float Hearts() const override;
  void SetHearts(float value) override;
  bool Cataclysm() const override;
  void BattleComplete(BattleCompleteReason reason) override;
  void AddStolenGold(int amount) override;
  void AddBattleGold(int amount) override;
  void AddTotalGold(int amount) override;
  int TotalGold() const override;
  bool HasDetectionBlessing() const override;
  bool HasWealthBlessing() const override;
  bool ElusiveMaySpawn() const override;
  void MarkElusiveSpawned() override;
  void SetNoElusives(bool on) override;
  bool InTutorialProvince() const override;
  bool ShrineBattle() const override;
  std::optional<Milestone> CurrentNodeShardDifficulty() const override;
  GauntletNodeType NodeType() const override;
  NodeBattleID NodeBattleType() const override;
  std::optional<int> TotalEnemies() const override;
  void SetBattleInfo(NodeBattleID type, int totalRounds) override;
  std::shared_ptr<HeroAsset> RollEnemy(HeroDifficulty difficulty, bool elusive) override;
  std::shared_ptr<HeroAsset> HeroByID(const std::string& id) const override;
  int ConsumableItemCount() const override;
  // Returns the number to hand to RemoveConsumable, which is neither the item index nor a slot
  // position: the first successful call returns 1 whatever its itemIndex. Empty when the index is
  // out of range, no inventory is current or the inventory refuses the item.
  std::optional<int> EquipConsumable(int itemIndex) override;
  void RemoveConsumable(int entry) override;
  std::optional<RunItem> ItemOf(GauntletItem* item) const override;
  void BattlegroundPlaced(engine::GameObject* battleground) override;
  std::shared_ptr<CardAsset> PreviewCardAsset() const override;
  void SetPreviewCard(const std::shared_ptr<CardAsset>& card, HeroVisual* hero, bool showStats) override;
  void TogglePreviewCard(bool on, bool edgeGradient, bool rarityGlow) override;
  // Answers null even during a run, so callers must accept having no card view.
  OneCardManager* PreviewCardView() override;
  bool ShowArtifactPreview(const std::string& artifactName, engine::GameObject* anchor) override;
  bool ShowArtifactCardPreview(const std::shared_ptr<ArtifactAsset>& artifact, engine::GameObject* anchor) override;
  void HideArtifactPreview() override;
  // Callers have two things to check: whether the optional holds a value, and whether the handle
  // inside it is null.
  std::optional<std::shared_ptr<ArtifactAsset>> SquadHeirloom(const HeroVisual* hero) const override;
  std::string ChosenSlate(const HeroAsset& hero) const override;
  std::vector<std::shared_ptr<HeroAsset>> AllHeroes() const override;
  std::vector<std::shared_ptr<ArtifactAsset>> AllArtifacts() const override;
  std::shared_ptr<Squad> CreateEmptySquad(const std::string& name) override;
  std::shared_ptr<HeroAsset> SquadHeroAsset(Squad& squad, int index) const override;
  std::vector<std::shared_ptr<CardAsset>> SquadHeroCards(Squad& squad, int index) const override;
  void SetSquadHero(Squad& squad, int index, const std::string& heroID) override;
  void AddSquadCard(Squad& squad, int index, const std::shared_ptr<CardAsset>& card) override;
  // Accepts artifactIndex 0 to 2 and ignores others; a null artifact empties the chosen place.
  void SetSquadArtifact(Squad& squad, int index, int artifactIndex,
                        const std::shared_ptr<ArtifactAsset>& artifact) override;
  std::string SquadToJson(Squad& squad) const override;
  bool UseAssignedCards() const override;
  bool CardTesting() const override;
  void ShowHeroDiedOverlay(HeroVisual* hero) override;
  void GoldShower(HeroVisual* hero, int amount) override;
  void UpdateMiniPortraits() override;
  void ShowBoon(HeroVisual* hero, ArtifactAsset* boon, bool shown) override;
  // Shows the card, or hides the preview when the card is null.
  void PreviewCard(const CardAsset* card, HeroVisual* hero) override;
  void DamageBreakdown(BoardSlot* slot) override;
  void StatusEffectLabel(const engine::Vector3& position, const std::string& text) override;
  void ShowCardMovement(const CardAsset& card, DeckLocation to, HeroVisual* hero) override;
  void ShowDeckManipulator(HeroVisual* hero, DeckManipulatorCards source, DeckManipulatorLocation destination,
                           DeckManipulatorEffect effect) override;
  void UpdateRemainingObjectives(const std::string& title, int num, int max) override;
  void UpdateBattleTypeTitle(const std::string& title) override;
  void UpdateBattleIcon(NodeBattleID type) override;
  void UpdateAPBar(float previewAP, bool local) override;
  void ShowCenterMessage(bool show, const std::string& mainText, const std::string& subText, float seconds) override;
  void ShowBattleChallenges(bool shown) override;
  void ShowCodex() override;
  bool UnlockAllVendors() override;
  void AddTeleportCharge() override;
  void ShowBattleInterface(bool show) override;
  void Pick3(bool abilities, int rarity) override;
  void Pick3Minions() override;
  void Pick3Potions() override;
  void Pick3HeroBundle(HeroVisual* hero, int numCards) override;
  void DiscoverAllNodes() override;
  void TransmuteAbility() override;
  void TransmuteArtifact() override;

 private:
  // The copies equipped as quick slots for one battle, by the entry number handed out for each.
  std::map<int, std::shared_ptr<GauntletItem>> _lentSlots;
  // The next number to hand out. It starts at 1 and only rises, so 0 does not name an entry.
  int _nextEntry = 1;
};
