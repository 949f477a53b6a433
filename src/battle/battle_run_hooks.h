#pragma once
// What the battle asks of the run it is part of: the run manager's state (act, threat, gold,
// blessings, the current map node and its battle), the run's catalogues and squad, and the run's
// screens around the board. The battle folders may not include the campaign, so these questions
// go through this one interface; the run manager implements it while it is active
// (RunBattleHooks, installed by GameManager_Gauntlet::Activate and taken back at its teardown).
//
// Without a run (a battle scene on its own, the tests, the benches) the null implementation
// answers: no run, act one, no threat, no gold, no blessings, no map node, no screens. The
// application's reset hooks put the null implementation back, so no test inherits a run.
//
// A method is added here only when the battle needs an answer that lives above it; a question a
// battle class can answer is a direct call to that class.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

class ArtifactAsset;
class BoardSlot;
class CardAsset;
class GauntletItem;
class HeroAsset;
class HeroVisual;
class OneCardManager;
class Squad;
enum class ActID : int;
enum class BattleCompleteReason : int;
enum class ComboType : int;
enum class DeckLocation : int;
enum class DeckManipulatorCards : int;
enum class DeckManipulatorEffect : int;
enum class DeckManipulatorLocation : int;
enum class GauntletNodeType : int;
enum class HeroDifficulty : int;
enum class Milestone : int;
enum class NodeBattleID : int;
namespace engine {
class GameObject;
}

class BattleRunHooks {
 public:
  virtual ~BattleRunHooks() = default;

  // The installed implementation: the active run's, else the null one. Never null.
  static BattleRunHooks& Current();
  // Installs the run's implementation (null puts the null one back).
  static void Install(std::shared_ptr<BattleRunHooks> hooks);
  // Puts the null implementation back if `hooks` is the one installed.
  static void Uninstall(const BattleRunHooks* hooks);
  // Whether a run's implementation is installed (not the null one).
  static bool RunInstalled();

  // ---- the run manager ----
  // A run manager is active (GameManager_Gauntlet::Instance).
  virtual bool RunExists() const = 0;
  // The run's act and its threat fraction (0..1) within the act; the whole run's threat fraction.
  virtual ActID CurrentAct() const = 0;
  virtual float ActTurnPercent() const = 0;
  virtual float TurnPercent() const = 0;
  // The party's side is acting (the run manager's PlayerTurn).
  virtual bool PlayerTurn() const = 0;
  // The run manager is reordering the heroes before a battle (moves raise no events).
  virtual bool ReorderingHeroes() const = 0;
  // The run manager's ExtraBossHealth.
  virtual int ExtraBossHealth() const = 0;
  // The squad's fury bar before its last change (the run manager's PreviousFury).
  virtual int PreviousTeamFury() const = 0;
  // The squad's fury bar (the run manager's CurrentFury); setting it goes through the run
  // manager's setter, which clamps it and raises EventFuryChanged.
  virtual int TeamFury() const = 0;
  virtual void SetTeamFury(int value) = 0;
  // The run's hearts; setting them goes through the run manager's setter, which clamps them to
  // the run's maximum and, below 1, ends the battle as a defeat.
  virtual float Hearts() const = 0;
  virtual void SetHearts(float value) = 0;
  // The run's corruption has reached the cataclysm.
  virtual bool Cataclysm() const = 0;
  // Starts the run manager's battle-completion sequence.
  virtual void BattleComplete(BattleCompleteReason reason) = 0;

  // ---- gold and blessings ----
  virtual void AddStolenGold(int amount) = 0;
  // Gold gained (or, below 0, lost) in the current battle.
  virtual void AddBattleGold(int amount) = 0;
  virtual void AddTotalGold(int amount) = 0;
  // The run's gold (0 without a run).
  virtual int TotalGold() const = 0;
  virtual bool HasDetectionBlessing() const = 0;
  virtual bool HasWealthBlessing() const = 0;

  // ---- elusive enemies ----
  // An elusive enemy may appear now (the run's NoElusives and ElusiveSpawnedThisBattle are off).
  virtual bool ElusiveMaySpawn() const = 0;
  virtual void MarkElusiveSpawned() = 0;
  virtual void SetNoElusives(bool on) = 0;

  // ---- the current map node and its battle ----
  // The current world-map node lies in the Tutorial province.
  virtual bool InTutorialProvince() const = 0;
  virtual bool ShrineBattle() const = 0;
  // The shard difficulty of the world map's current node; none without a node.
  virtual std::optional<Milestone> CurrentNodeShardDifficulty() const = 0;
  virtual GauntletNodeType NodeType() const = 0;
  virtual NodeBattleID NodeBattleType() const = 0;
  // The current battle's enemy count (none without a current battle), and its type and rounds
  // as the objective sets them.
  virtual std::optional<int> TotalEnemies() const = 0;
  virtual void SetBattleInfo(NodeBattleID type, int totalRounds) = 0;
  // A hero of the current stage's enemy pool (GauntletStage::Roll); null without a run.
  virtual std::shared_ptr<HeroAsset> RollEnemy(HeroDifficulty difficulty, bool elusive) = 0;

  // ---- catalogues, the squad and the collection ----
  // The hero catalogue's hero with that id; null when none.
  virtual std::shared_ptr<HeroAsset> HeroByID(const std::string& id) const = 0;
  // The heirloom of the hero's entry in the current squad (null when the entry has none); none
  // when the squad has no entry for the hero's asset.
  virtual std::optional<std::shared_ptr<ArtifactAsset>> SquadHeirloom(const HeroVisual* hero) const = 0;
  // The id of the slate the player chose for the hero in the hero collection; "" for none.
  virtual std::string ChosenSlate(const HeroAsset& hero) const = 0;
  // The whole hero catalogue and the whole artifact catalogue (the battle manager's random heroes
  // and decks draw from them).
  virtual std::vector<std::shared_ptr<HeroAsset>> AllHeroes() const = 0;
  virtual std::vector<std::shared_ptr<ArtifactAsset>> AllArtifacts() const = 0;

  // ---- the run's consumables, which an artifact may lend for one battle ----
  // How many consumable item records the run knows (every item under "Gauntlet/Items").
  virtual int ConsumableItemCount() const = 0;
  // Equips a copy of the item record at that index (0..count-1) into the consumables inventory;
  // the new inventory entry's number, or none when the inventory's menu is full.
  virtual std::optional<int> EquipConsumable(int itemIndex) = 0;
  // Takes the entry out of the inventory and destroys it, when it is still among the entries
  // added to it; nothing otherwise.
  virtual void RemoveConsumable(int entry) = 0;

  // ---- the battle manager: the sides' squad records and the scene's map settings ----
  // An empty squad of that name; null without a run.
  virtual std::shared_ptr<Squad> CreateEmptySquad(const std::string& name) = 0;
  // The hero asset and the cards of the squad's entry at 0..2 (null and none for an entry
  // without them).
  virtual std::shared_ptr<HeroAsset> SquadHeroAsset(Squad& squad, int index) const = 0;
  virtual std::vector<std::shared_ptr<CardAsset>> SquadHeroCards(Squad& squad, int index) const = 0;
  // The entry takes the catalogue's hero of that id; a card is appended to the entry's cards; the
  // entry's artifact 0..2 is stored.
  virtual void SetSquadHero(Squad& squad, int index, const std::string& heroID) = 0;
  virtual void AddSquadCard(Squad& squad, int index, const std::shared_ptr<CardAsset>& card) = 0;
  virtual void SetSquadArtifact(Squad& squad, int index, int artifactIndex,
                                const std::shared_ptr<ArtifactAsset>& artifact) = 0;
  // The squad's JSON text; empty without a run.
  virtual std::string SquadToJson(Squad& squad) const = 0;
  // The map settings: load the decks assigned in the scene; the enemy plays without AI, its cards
  // shown (card testing).
  virtual bool UseAssignedCards() const = 0;
  virtual bool CardTesting() const = 0;

  // ---- asked by the board's views ----
  // A run item as the damage forecast reads it.
  struct RunItem {
    bool isDamage = false;  // a damage potion
    int amount = 0;
    ComboType combo{};
    std::string name;         // its localized name
    std::string description;  // its localized description
    std::string image;
  };
  // The run's item (GauntletItem) as the battle reads it; none for an item the run does not know.
  virtual std::optional<RunItem> ItemOf(GauntletItem* item) const = 0;
  // A battleground copy has just been placed on the board: the run takes it as the current
  // battle's battleground (and switches its shard on in a shard battle).
  virtual void BattlegroundPlaced(engine::GameObject* battleground) = 0;
  // The run's large preview card: the asset it holds now (null when none); loading a card into
  // it for a hero (with the hero's numbers when asked); showing or hiding it (with its edge
  // gradient and rarity glow).
  virtual std::shared_ptr<CardAsset> PreviewCardAsset() const = 0;
  virtual void SetPreviewCard(const std::shared_ptr<CardAsset>& card, HeroVisual* hero, bool showStats) = 0;
  virtual void TogglePreviewCard(bool on, bool edgeGradient, bool rarityGlow) = 0;
  // The preview's full card view, which a held card or icon fills and reveals; null without one.
  virtual OneCardManager* PreviewCardView() = 0;
  // The shared artifact preview card: loads the artifact named like the card, anchored at the
  // object, and shows it; false when it cannot. Hiding it again.
  virtual bool ShowArtifactPreview(const std::string& artifactName, engine::GameObject* anchor) = 0;
  // The same for the artifact itself, which the catalogue need not hold (a blessing's card).
  virtual bool ShowArtifactCardPreview(const std::shared_ptr<ArtifactAsset>& artifact, engine::GameObject* anchor);
  virtual void HideArtifactPreview() = 0;

  // ---- the run's screens around the board ----
  virtual void ShowHeroDiedOverlay(HeroVisual* hero) = 0;
  virtual void GoldShower(HeroVisual* hero, int amount) = 0;
  virtual void UpdateMiniPortraits() = 0;
  // A boon shown on (or taken off) the hero's mini portrait.
  virtual void ShowBoon(HeroVisual* hero, ArtifactAsset* boon, bool shown) = 0;
  // The card preview (card null hides it), the damage breakdown of a slot (null hides it), the
  // status-effect label (empty text hides it).
  virtual void PreviewCard(const CardAsset* card, HeroVisual* hero) = 0;
  virtual void DamageBreakdown(BoardSlot* slot) = 0;
  virtual void StatusEffectLabel(const engine::Vector3& position, const std::string& text) = 0;
  // The card-movement banner: the card goes to one of the hero's piles or out of the battle.
  virtual void ShowCardMovement(const CardAsset& card, DeckLocation to, HeroVisual* hero) = 0;
  // The deck-manipulation screen for the hero: where its cards come from, where the chosen ones
  // go and what the choice does.
  virtual void ShowDeckManipulator(HeroVisual* hero, DeckManipulatorCards source, DeckManipulatorLocation destination,
                                   DeckManipulatorEffect effect) = 0;
  // The menu bar's objective counter, battle title and icon.
  virtual void UpdateRemainingObjectives(const std::string& title, int num, int max) = 0;
  virtual void UpdateBattleTypeTitle(const std::string& title) = 0;
  virtual void UpdateBattleIcon(NodeBattleID type) = 0;
  // The local or enemy side's AP bar with that much AP previewed.
  virtual void UpdateAPBar(float previewAP, bool local) = 0;
  // The battle's centre message.
  virtual void ShowCenterMessage(bool show, const std::string& mainText, const std::string& subText, float seconds) = 0;
  // The run's battle challenges, shown under the pause message while the battle is paused.
  virtual void ShowBattleChallenges(bool shown) = 0;

  // ---- the battle's console commands: the run's shortcuts ----
  virtual void ShowCodex() = 0;
  // Marks the vendors of every capital found; false when there is no world map.
  virtual bool UnlockAllVendors() = 0;
  // One more fast-travel charge (the run keeps them within 0..3).
  virtual void AddTeleportCharge() = 0;
  // Shows or hides the menu bar, battle-modifier panel, turn overlay and end-turn button.
  virtual void ShowBattleInterface(bool show) = 0;
  // Pick-3 screens: abilities or artifacts of a rarity (-1: rolled from the roll table), minion
  // cards and consumable items of a rolled rarity, three bundles of numCards for a hero.
  virtual void Pick3(bool abilities, int rarity) = 0;
  virtual void Pick3Minions() = 0;
  virtual void Pick3Potions() = 0;
  virtual void Pick3HeroBundle(HeroVisual* hero, int numCards) = 0;
  virtual void DiscoverAllNodes() = 0;
  virtual void TransmuteAbility() = 0;
  virtual void TransmuteArtifact() = 0;
};

// The answers of a battle without a run. Tests derive from it and override what they stage.
class NullBattleRunHooks : public BattleRunHooks {
 public:
  bool RunExists() const override { return false; }
  ActID CurrentAct() const override;
  float ActTurnPercent() const override { return 0; }
  float TurnPercent() const override { return 0; }
  bool PlayerTurn() const override { return false; }
  bool ReorderingHeroes() const override { return false; }
  int ExtraBossHealth() const override { return 0; }
  int PreviousTeamFury() const override { return 0; }
  int TeamFury() const override { return 0; }
  void SetTeamFury(int) override {}
  float Hearts() const override { return 0; }
  void SetHearts(float) override {}
  bool Cataclysm() const override { return false; }
  void BattleComplete(BattleCompleteReason) override {}
  void AddStolenGold(int) override {}
  void AddBattleGold(int) override {}
  void AddTotalGold(int) override {}
  int TotalGold() const override { return 0; }
  bool HasDetectionBlessing() const override { return false; }
  bool HasWealthBlessing() const override { return false; }
  bool ElusiveMaySpawn() const override { return false; }
  void MarkElusiveSpawned() override {}
  void SetNoElusives(bool) override {}
  bool InTutorialProvince() const override { return false; }
  bool ShrineBattle() const override { return false; }
  std::optional<Milestone> CurrentNodeShardDifficulty() const override { return std::nullopt; }
  GauntletNodeType NodeType() const override;
  NodeBattleID NodeBattleType() const override;
  std::optional<int> TotalEnemies() const override { return std::nullopt; }
  void SetBattleInfo(NodeBattleID, int) override {}
  std::shared_ptr<HeroAsset> RollEnemy(HeroDifficulty, bool) override { return nullptr; }
  std::shared_ptr<HeroAsset> HeroByID(const std::string&) const override { return nullptr; }
  int ConsumableItemCount() const override { return 0; }
  std::optional<int> EquipConsumable(int) override { return std::nullopt; }
  void RemoveConsumable(int) override {}
  std::optional<RunItem> ItemOf(GauntletItem*) const override { return std::nullopt; }
  void BattlegroundPlaced(engine::GameObject*) override {}
  std::shared_ptr<CardAsset> PreviewCardAsset() const override { return nullptr; }
  void SetPreviewCard(const std::shared_ptr<CardAsset>&, HeroVisual*, bool) override {}
  void TogglePreviewCard(bool, bool, bool) override {}
  OneCardManager* PreviewCardView() override { return nullptr; }
  bool ShowArtifactPreview(const std::string&, engine::GameObject*) override { return false; }
  void HideArtifactPreview() override {}
  std::optional<std::shared_ptr<ArtifactAsset>> SquadHeirloom(const HeroVisual*) const override { return std::nullopt; }
  std::string ChosenSlate(const HeroAsset&) const override { return {}; }
  std::vector<std::shared_ptr<HeroAsset>> AllHeroes() const override { return {}; }
  std::vector<std::shared_ptr<ArtifactAsset>> AllArtifacts() const override { return {}; }
  std::shared_ptr<Squad> CreateEmptySquad(const std::string&) override { return nullptr; }
  std::shared_ptr<HeroAsset> SquadHeroAsset(Squad&, int) const override { return nullptr; }
  std::vector<std::shared_ptr<CardAsset>> SquadHeroCards(Squad&, int) const override { return {}; }
  void SetSquadHero(Squad&, int, const std::string&) override {}
  void AddSquadCard(Squad&, int, const std::shared_ptr<CardAsset>&) override {}
  void SetSquadArtifact(Squad&, int, int, const std::shared_ptr<ArtifactAsset>&) override {}
  std::string SquadToJson(Squad&) const override { return {}; }
  bool UseAssignedCards() const override { return false; }
  bool CardTesting() const override { return false; }
  void ShowHeroDiedOverlay(HeroVisual*) override {}
  void GoldShower(HeroVisual*, int) override {}
  void UpdateMiniPortraits() override {}
  void ShowBoon(HeroVisual*, ArtifactAsset*, bool) override {}
  void PreviewCard(const CardAsset*, HeroVisual*) override {}
  void DamageBreakdown(BoardSlot*) override {}
  void StatusEffectLabel(const engine::Vector3&, const std::string&) override {}
  void ShowCardMovement(const CardAsset&, DeckLocation, HeroVisual*) override {}
  void ShowDeckManipulator(HeroVisual*, DeckManipulatorCards, DeckManipulatorLocation, DeckManipulatorEffect) override {
  }
  void UpdateRemainingObjectives(const std::string&, int, int) override {}
  void UpdateBattleTypeTitle(const std::string&) override {}
  void UpdateBattleIcon(NodeBattleID) override {}
  void UpdateAPBar(float, bool) override {}
  void ShowCenterMessage(bool, const std::string&, const std::string&, float) override {}
  void ShowBattleChallenges(bool) override {}
  void ShowCodex() override {}
  bool UnlockAllVendors() override { return false; }
  void AddTeleportCharge() override {}
  void ShowBattleInterface(bool) override {}
  void Pick3(bool, int) override {}
  void Pick3Minions() override {}
  void Pick3Potions() override {}
  void Pick3HeroBundle(HeroVisual*, int) override {}
  void DiscoverAllNodes() override {}
  void TransmuteAbility() override {}
  void TransmuteArtifact() override {}
};
