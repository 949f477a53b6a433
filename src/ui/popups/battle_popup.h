#pragma once
// The popup before every ordinary battle of the campaign (monster, elite, hero, super-elite and
// shard battles) and before an Arena battle. Setting it up is what sets the battle up: for a map
// node it asks the run manager for the next battle of the node's kind, which picks the wave from
// the province's stage and loads it onto the enemy side; the popup then shows the battle's title,
// victory condition, rewards and hazard, and the three enemies with their level, health, armour,
// ward, class, school, passive and resistances. Fight hands the battle to the run manager, which
// prepares the board and starts it. A monster or elite battle of the map may instead be started
// by the battle wheel, which decides how it starts (event_wheel.h).
//
// A node whose stage has no battle to give (an empty pool, a province without a stage) says so in
// the log; its popup shows the plain "Battle" title without enemies and Fight only leaves it, so
// the map goes on.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign/run/run_screens_popups.h"
#include "foundation/types/combat_types.h"
#include "ui/popups/event_wheel.h"
#include "ui/popups/popup_queue.h"

class BattleModifierIcon;
class CardAsset;
class UICard;
class GauntletWave;
class HeroVisual;
class QuestAsset;
enum class NodeMutations : int;

class UIGauntletBattlePopup : public BasePopup, public RunBattlePopup {
 public:
  // The width of the health bar that the ticks divide, in canvas units: one tick per 5 health.
  static constexpr float HEALTH_BAR_WIDTH = 300;
  static constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";

  GauntletNodeType NodeType = GauntletNodeType::Monster;

  // One enemy's panel: left (0), middle (1), right (2).
  struct EnemySlot {
    engine::GameObject* panel = nullptr;
    engine::Text* name = nullptr;
    engine::Image* portrait = nullptr;
    engine::Image* frame = nullptr;
    engine::Image* classIcon = nullptr;
    engine::Image* schoolIcon = nullptr;
    engine::Text* classText = nullptr;
    engine::Text* level = nullptr;
    engine::Text* health = nullptr;
    engine::Text* armor = nullptr;
    engine::Text* ward = nullptr;
    engine::GameObject* healthBarLinesStartPoint = nullptr;
    engine::GameObject* passiveGroup = nullptr;
    engine::Image* passiveIcon = nullptr;
    engine::Text* passiveDesc = nullptr;
    // Arcana, Elemental, Light, Nature, Void.
    std::array<engine::GameObject*, 5> resistances{};
    std::array<engine::Text*, 5> resistanceText{};
    // The enemy's first mutation: its card's picture in a panel beside the portrait, with a glowing
    // frame; resting on it shows the mutation's card.
    engine::GameObject* mutationPanel = nullptr;
    engine::Image* mutationImage = nullptr;
    engine::GameObject* mutationFXFrame = nullptr;
  };

  // ---- widgets (made by Build) ----
  engine::GameObject* _window = nullptr;
  engine::Image* _provinceBG = nullptr;
  engine::Text* _titleText = nullptr;
  engine::Text* _subTitleText = nullptr;
  engine::Text* _defeatEnemiesText = nullptr;
  engine::Text* _bodyText = nullptr;
  engine::Image* _battleTypeIcon = nullptr;
  engine::Image* _enemyPortrait = nullptr;
  engine::GameObject* _enemiesRoot = nullptr;
  engine::GameObject* _hazardBorder = nullptr;
  BattleModifierIcon* _hazardIcon = nullptr;
  engine::GameObject* _bonusGoldGroup = nullptr;
  engine::Text* _bonusGoldText = nullptr;
  engine::GameObject* _rewardsNormalBattle = nullptr;
  engine::GameObject* _rewardsEliteBattle = nullptr;
  engine::GameObject* _rewardsShardBattle = nullptr;
  engine::GameObject* _arenaBonusGoldIcons = nullptr;
  engine::Button* _fightBtn = nullptr;
  engine::Button* _backBtn = nullptr;
  // The card of an enemy's mutation, shown while the pointer rests on its picture.
  UICard* _previewCard = nullptr;
  // An ordinary battle of the map (a monster or elite battle) may be started by the battle wheel
  // instead: a sneak attack, an ambush, a class passive or a normal battle.
  engine::Button* _wheelBtn = nullptr;
  std::array<EnemySlot, 3> _enemies{};

  // Makes the popup's panel under parent, hidden; the queue sets it up with Init.
  static UIGauntletBattlePopup* Build(engine::Transform* parent, const std::string& name);

  // Sets the battle and the popup up. battle given: the caller has loaded that wave already (the
  // Arena); absent: the popup asks the run manager for the next battle of the node's kind.
  void Init(GauntletNodeType type, std::shared_ptr<QuestAsset> quest, std::shared_ptr<GauntletWave> battle) override;
  // The battle that will be fought (the run manager's current battle after the set-up), or null.
  const std::shared_ptr<GauntletWave>& Battle() const { return _battle; }
  GauntletNodeType SetUpKind() const { return _nodeType; }

  // Fight (and the Continue shortcut): the battle is prepared, a hazard battle announced, the
  // popup closed. Without a battle the popup only closes.
  void OnFight_Clicked();
  // The start without the preview (after a shard story is left): the battle is prepared at once
  // and the panel hides; the popup stays current until the run is back on the map.
  void SkipBattlePopup_Fight();
  // The battle wheel: it decides how the battle starts, prepares it, and closes the popup a
  // second later. Only while the wheel button shows.
  void OnBattleWheel_Clicked();
  UI_RandomWheel* BattleWheel() const { return _wheel.get(); }
  // The Arena's way back: the set-up undone, the popup closed.
  void OnBack_Clicked();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;
  bool HoldsChainOnClose() const override { return _battle != nullptr; }
  // Skipped into its battle (after a shard story) the popup stays current with its window hidden.
  bool WindowShows() const override { return !_window || _window->activeSelf(); }

  void LoadEnemyInfo();
  void LoadInfo(int slot, HeroVisual* hero);
  // Remakes the ticks under the start point: floor(maxHealth / 5) + 1 of them, one per 5 health,
  // every fourth (one per 20 health) wider and taller.
  void UpdateHealthBars(engine::GameObject* linesStartPoint, int maxHealth);
  void UpdateResistances(HeroVisual* hero, int slot);
  // Enemy num's (0 left, 1 middle, 2 right) first mutation's card on the preview card; nothing
  // while the preview already shows or when the enemy carries no mutation.
  void ShowMutationInfo(int num);
  void DisableMutationInfo();
  // The card of the hero's first mutation, or none.
  static std::shared_ptr<CardAsset> MutationCardOf(HeroVisual* hero);
  // The schools of the five resistance icons an enemy's panel shows, in icon order, with their
  // names; the story encounter's super elite shows the same row.
  static constexpr std::array<const char*, 5> RESISTANCE_NAMES{"Arcana", "Elemental", "Light", "Nature", "Void"};
  static constexpr std::array<ComboType, 5> RESISTANCE_SCHOOLS{ComboType::Arcana, ComboType::Elemental,
                                                               ComboType::Light, ComboType::Nature, ComboType::Void};
  // The percent each shown resistance icon reads: the value of the bane that gives enemies
  // resistances. None while that bane is not active: resistances count only under it, and a row of
  // 0 % icons would tell the player nothing, so no icon shows.
  static std::optional<int> ShownResistancePercent();
  void ToggleHazardBorder(bool on, int mutations) override;
  // The hazard icon's kind for a node's hazards: a single known hazard flag names its kind; none
  // (0) for no hazard or several at once.
  static int HazardModifierOf(int mutations);

 protected:
  void OnShown() override;

 private:
  std::shared_ptr<QuestAsset> _quest;
  GauntletNodeType _nodeType = GauntletNodeType::Monster;
  std::shared_ptr<GauntletWave> _battle;
  bool _fought = false;
  bool _shownOnce = false;
  engine::Ref<UI_RandomWheel> _wheel;
};
