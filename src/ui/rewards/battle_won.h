#pragma once
// The screen that follows a won battle of a run: a row of face-down reward cards (flips) that the
// player turns over one by one (the battle's gold, gold won back from elusive or thieving enemies,
// a pick of one ability or artifact out of three, a hero bundle; a consumable lies face up at
// once and needs no turn), a pick panel where a flip offers
// a choice, and Continue, which returns the view to the map, saves after ordinary battles, fades
// the screen out, pays the battle's card-upgrade fragments and shows the popups held for after the
// battle.
//
// Continue is enabled once every counted flip is done with: a gold flip when it is turned, a pick
// flip when its choice is confirmed in the pick panel. (Counting a pick flip at its turn would let
// Continue clear the open panel and lose the reward the player had not taken yet.)
//
// Amounts come from the economy asset, picks from the artifact catalogue, odds from the roll
// tables. A consumable flip is there for callers; none of the screen's own layouts lays one. A
// hero carrying the old map gets one of its own cards beside the rewards; the quest chest is a
// closed chest whose button opens it into its rewards; the battle-details button opens the last
// battle's details over the rewards. The chest has no model of its own: its button stands for it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/run/run_screens_rewards.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/assets/roll_table.h"
#include "foundation/events/base_event.h"

class ArtifactAsset;
class GameManager_Gauntlet;
class GauntletStage;
class UIBattleWonFlip;
class UIBattleResults;
class UIBattleWonPick;
class UIGauntletGoldCard;
class UICard;
class UIShardPicker;
enum class CardBack : int;
enum class GauntletNodeType : int;
enum class HeroDifficulty : int;
enum class Milestone : int;
namespace Artifact {
enum class Rarity : int;
}
namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace engine

// The reward screen opened (no data) and faded out (no data).
class EventBattleWonOpened : public BaseEvent<EventBattleWonOpened> {};
class EventBattleWonClosed : public BaseEvent<EventBattleWonClosed> {};

// Lays the active children of a row side by side, centred, shrinking the row as a whole when it
// is wider than maxWidth.
void LayOutRewardRow(engine::GameObject* row, float gap, float maxWidth);
// A gold card under parent, to be loaded (which pays its gold into the run); on a flip it
// covers the flip.
UIGauntletGoldCard* MakeGoldCard(engine::Transform* parent);
// An artifact's reward card under parent (an ability as its card with the artifact attached): on
// a flip it takes the flip's size, elsewhere the scale; its equip buttons show outside the tutorial
// province. With a pick panel it becomes an entry there, marked upgraded when the draw's upgraded
// list names it.
UICard* MakeRewardCard(const std::shared_ptr<ArtifactAsset>& artifact, engine::Transform* parent, float cardScale,
                       bool showAllPortraits, UIBattleWonPick* pickFor = nullptr,
                       const std::vector<std::shared_ptr<ArtifactAsset>>* upgraded = nullptr);
// Shows the pick panel for a face-down card: the gold alternative of the rarity paid onto the
// card; confirmed runs after the panel's OK, whatever was taken. The card is done with once the
// choice is confirmed, so a panel still open holds the rewards back (nothing pending is lost).
void ShowPickFor(UIBattleWonPick& pick, UIBattleWonFlip& flip, Artifact::Rarity rarity,
                 std::function<void()> confirmed);
// A pick flip's offer: the drawn cards into the panel (an heirloom there with all its heroes'
// portraits when listAllPortraits), the choice laid face up on the flip; then ShowPickFor.
void OfferPickOnFlip(UIBattleWonPick& pick, UIBattleWonFlip& flip,
                     const std::vector<std::shared_ptr<ArtifactAsset>>& offer,
                     const std::vector<std::shared_ptr<ArtifactAsset>>& upgraded, Artifact::Rarity rarity,
                     bool listAllPortraits, bool chosenAllPortraits, std::function<void()> confirmed);
// The reward cards of a row, in its order (those being destroyed left out).
std::vector<UIBattleWonFlip*> FlipsIn(engine::GameObject* row);
// Sends each shown reward card to where it is kept on the menu bar: gold to the gold, the rest to
// the backpack, each face without its portraits and glow. One that cannot fly does not keep the
// others back (what failed is logged with who).
void SendFlipsToMenuBar(GameManager_Gauntlet& run, const std::vector<UIBattleWonFlip*>& flips, const std::string& who);
// Makes root a modal panel over the screen: its own screen canvas at the sorting order, and a dark
// backdrop over the whole screen that takes every pointer missing the panel's parts.
void MakeModalPanel(engine::GameObject* root, int sortingOrder);

// A face-down reward card: a back with its kind's label; a click turns it over once.
class UIBattleWonFlip : public engine::Component {
 public:
  static constexpr engine::Vector2 SIZE{170, 238};

  static UIBattleWonFlip* Create(engine::Transform* parent);
  // The scale that fits a card of that size onto a flip.
  static float FitScale(engine::Vector2 size);

  engine::Text* _lbl = nullptr;
  engine::GameObject* _btn = nullptr;
  engine::Image* _cardBackImg = nullptr;

  // Sets the back by kind; a stone flip cannot be turned (its click area goes at once).
  void Load(CardBack cardBack, std::function<void()> callback);
  void OnClick();
  // Shown face up without a turn: the back's kind kept, no click area, no label (a consumable laid
  // at once).
  void ShowFaceUp(CardBack cardBack);
  CardBack CardBackReward() const { return _cardBack; }
  bool Revealed() const { return !_btn || !_btn->activeSelf(); }

 private:
  CardBack _cardBack{};
  std::function<void()> _callback;
};

class UIGauntletBattleWon : public engine::Component, public RunRewardScreen, public ScreenSlot<UIGauntletBattleWon> {
 public:
  static constexpr float PICK_SCALE = 1.4f;
  static constexpr float PICK_SCALE_FLIP = 1.2f;
  static constexpr const char* REVEAL_SOUND = "event:/SFX/ui/loot/ui_loot_reveal";
  static constexpr const char* GOLD_SOUND = "event:/SFX/ui/loot/ui_loot_gold";
  static constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
  static constexpr const char* OLD_MAP_ARTIFACT = "Old Vaviruian Map";

  // The screen in the scene, or null.
  // Builds the hidden screen (its canvas, its pick panel) under parent.
  static UIGauntletBattleWon* Create(engine::Transform* parent);

  engine::GameObject* _normalLootWindow = nullptr;
  engine::CanvasGroup* _lootWindowGroup = nullptr;
  engine::GameObject* _bgImg = nullptr;
  engine::Text* _titleText = nullptr;
  engine::Button *_continueButton = nullptr, *_battleDetailsButton = nullptr;
  engine::GameObject *_rewardsListGO = nullptr, *_rewardsHolderGO = nullptr, *_chestBtnGO = nullptr,
                     *_newHeroPanel = nullptr;
  UIBattleWonPick* _pickPanel = nullptr;
  // The last battle's details, over the rewards (its button beside Continue).
  UIBattleResults* _battleResults = nullptr;

  // Opens the screen after a won battle of the stage.
  void Show(std::shared_ptr<GauntletStage> currentStage) override;
  void BattleLoot();
  void ArenaLoot();
  // The quest chest: a closed chest of a rolled rarity, titled by it, whose button opens it.
  void QuestLoot();
  // Opens the quest chest: after its opening the rewards of its rarity (re-rolled from the loot
  // cache's odds), with the catalogue's upgrade chance raised by the loot cache's raise until
  // Continue.
  void OnChest_Clicked();
  void ToggleQuestGOs(bool visible);
  // A boss's reward counts as one turned flip.
  void BossLoot();
  UIBattleWonFlip* AddFlip_Gold(bool battle);
  UIBattleWonFlip* AddFlip_GoldAltSource(bool elusive, bool stolen);
  UIBattleWonFlip* AddFlip_Ability_Pick3(Artifact::Rarity rarity);
  UIBattleWonFlip* AddFlip_Artifact_Pick3(Artifact::Rarity rarity);
  UIBattleWonFlip* AddFlip_Artifact(Artifact::Rarity rarity);
  UIBattleWonFlip* AddFlip_HeroBundle(Artifact::Rarity rarity, bool includeNeutrals, int numCards);
  // A consumable of the rarity (None: rolled) face up on an uncounted flip, into the run's
  // consumables at once; the flip is hidden when the content has none of the rarity.
  UIBattleWonFlip* AddFlip_Item(Artifact::Rarity rarity);
  // The battle's gold, paid to the run and shown as a gold card under parent (none without one).
  engine::GameObject* AwardGold(bool battle, engine::Transform* parent, float cardScale);
  engine::GameObject* AwardGoldAltSource(engine::Transform* parent, float cardScale, bool elusive, bool stolen);
  // A consumable of the rarity, its card under parent and a copy into the run's consumables; null
  // when the content has none of the rarity.
  engine::GameObject* AwardItem(Artifact::Rarity rarity, engine::Transform* parent, float cardScale);
  std::vector<std::shared_ptr<ArtifactAsset>> AwardArtifact(Artifact::Rarity rarity, bool abilityCard,
                                                            bool addToBackpack);
  UICard* CreateArtifactGO(const std::shared_ptr<ArtifactAsset>& artifact, engine::Transform* parent, float cardScale,
                           bool selectable, bool showAllPortraits);
  // The map artifact's reward: for every hero of the local side whose deck holds it, one of the
  // hero's ability cards unlocked at its level, laid face up on an uncounted flip and put into the
  // backpack where it lies.
  void AddOldVaviruianMap();
  // Province stones are not paid on this screen: the call is kept for its callers and does nothing.
  void AddProvinceStone(int amount);
  void LootClicked();
  void AllowContinue(bool value);
  void OnContinue_Clicked();
  void OnBackpack_Clicked();
  // The shard picker for that many shards, of any rarity, outside a town, over this screen.
  UIShardPicker* ShowShardPicker(int number);
  void ShowLootWindow(bool on);
  void HideHeroPanel();
  void OnBattleDetails_Clicked();
  void OnBattleDetailsClosed_Clicked();
  // Continue's flights: each reward of the row to its icon on the menu bar.
  void SendRewardsToMenuBar(GameManager_Gauntlet& run);
  void ClearOldReward(engine::GameObject* parent);

  // The battle gold's draw for one enemy: the range by its difficulty and the node (the economy's
  // bounds; the super-elite level by the node's shard difficulty, or in the Arena by the super-elite
  // battles done).
  static std::pair<int, int> GoldRange(HeroDifficulty difficulty, bool eliteNode, Milestone shardDifficulty, bool arena,
                                       int arenaSuperElites);
  // The fragments a won battle of that node kind pays.
  static int FragmentsFor(GauntletNodeType node, bool arena);

  // What shows, for screens and tests.
  bool Shown() const { return gameObject()->activeSelf(); }
  bool ContinueClickable() const;
  std::vector<UIBattleWonFlip*> Flips() const;
  int NeedToClick() const { return _needToClick; }
  int Clicked() const { return _clicked; }
  bool Closing() const { return _closing; }
  Artifact::Rarity ChestRarity() const { return _chestRarity; }
  bool ChestShown() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnDisable() override;

 private:
  UIBattleWonFlip* NewFlip(bool counted);
  // A counted flip of that back whose turn runs reveal (while screen and flip still exist).
  UIBattleWonFlip* AddFlip(CardBack back, std::function<void(UIGauntletBattleWon&, UIBattleWonFlip&)> reveal);
  // The pick flips' reveal: the offer into the panel, its gold, its choice laid on the flip.
  void OfferPick(UIBattleWonFlip* flip, const std::vector<std::shared_ptr<ArtifactAsset>>& offer,
                 Artifact::Rarity rarity, bool listAllPortraits, bool chosenAllPortraits);
  engine::GameObject* ShowGold(engine::Transform* parent, float cardScale, int amount, bool elusive, bool stolen);
  engine::Routine FadeOutBGCO(float maxTime);
  engine::Routine FadeInBG(float seconds);
  engine::Routine ShowQuestRewards();

  engine::Ref<GameManager_Gauntlet> _gm;
  std::shared_ptr<GauntletStage> _currentStage;
  int _needToClick = 0, _clicked = 0;
  // The raise of the catalogue's upgrade chance made while the screen is open, taken back on Continue.
  float _upgradeChanceRaise = 0;
  std::vector<std::shared_ptr<ArtifactAsset>> _upgradedRarityList;
  // The picks' rarity odds of a shard reward; none otherwise.
  const RollTableAsset::Entry* _rollOdds = nullptr;
  bool _closing = false;
  Artifact::Rarity _chestRarity{};
  bool _chestOpening = false;
};
