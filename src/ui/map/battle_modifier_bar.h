#pragma once
// The row of battle-modifier icons the run shows over the battle and the map: the hazards of a
// corrupted battle, the pass or fail of a roll, the battle wheel's ambushes and passives, the
// squad's blessings and curses, its boons and the Arena's banes. The run manager holds the one
// bar; the boon manager, the hazards, the battle wheel and the Arena add and take away icons, and
// the run drops the battle-only ones when a battle ends. Hovering an icon shows what it does.

#include <memory>
#include <string>
#include <vector>

#include "campaign/run/run_screens.h"
#include "engine/core/object.h"

class BaneAsset;
class BattleModifierIcon;
class GameManager_Gauntlet;
enum class BattleModifier : int;
enum class BlessingID : int;
enum class CurseID : int;
namespace engine {
class Transform;
}  // namespace engine

// The bar implements what the run's rules ask of it (RunModifierBar).
class UIGauntletBattleModifierManager : public engine::Component, public RunModifierBar {
 public:
  // Over the map's tiles (150), which would hide the row; under the map's windows and the hero
  // reorder window (160), whose corners the row would cross at the top left, and under the menu
  // bar (170), whose hover boxes open over the icons.
  static constexpr int SORTING_ORDER = 155;
  // An icon's hover box: on the map just over the row, so it stays under the map's windows (the
  // welcome banner of a run's start among them); in a battle over the menu bar's hero panels,
  // which it crosses there.
  static int HoverBoxSortingOrder(bool battle);
  static constexpr float ICON_SIZE = 44;
  static constexpr float ICON_SPACING = 52;
  static constexpr float ROW_LEFT = 270;  // the first icon's centre from the screen's left edge
  // In a battle the row stands at the top between the second and third lanes' enemies: at the
  // map's place it would cover the first lane's enemy and its health, and the top left holds the
  // battle's objective boxes.
  static constexpr float BATTLE_ROW_X = 122;   // the first icon's centre right of the screen's middle
  static constexpr float BATTLE_ROW_TOP = 56;  // the icons' centre below the screen's top edge

  // Builds the bar (its own canvas, the holder hidden) under parent.
  static UIGauntletBattleModifierManager* Create(engine::Transform* parent);
  // The run's bar, or none outside a run or before its scene is built.
  static UIGauntletBattleModifierManager* Of(const GameManager_Gauntlet* run);
  static UIGauntletBattleModifierManager* Current();

  void ToggleBattleModifier(bool on);
  // Puts the row in its battle place or back in its map place.
  void LayOutForBattle(bool battle);

  // Adds the icon of a modifier, or refreshes the one already shown for it (a boon always gets
  // an icon of its own). A blessing known to the presentation registry shows its card's name,
  // description and image in place of the texts given.
  BattleModifierIcon* AddIcon(BattleModifier bm, const std::string& customTitle = {},
                              const std::string& customMessage = {}, CurseID curse = {}, BlessingID blessing = {},
                              const std::string& icon = {}, int count = 0);
  // The icon of that kind with that curse, else that blessing; with neither, the last of its kind.
  BattleModifierIcon* HasIcon(BattleModifier bm, CurseID curse = {}, BlessingID blessing = {}) const;
  void RemoveSpecificIcon(BattleModifier bm, CurseID curse = {}, BlessingID blessing = {});

  // A bane in force: one icon per bane, refreshed (its rank as the count) when added again.
  BattleModifierIcon* AddIcon(const std::shared_ptr<BaneAsset>& bane);
  BattleModifierIcon* HasIcon(const std::shared_ptr<BaneAsset>& bane) const;
  void RemoveIcon(const std::shared_ptr<BaneAsset>& bane);

  // After a battle: every icon but the blessings, curses and boons goes.
  void ResetIcons() override;

  // ---- what the run's rules ask (RunModifierBar) ----
  void AddModifier(BattleModifier bm, const std::string& customTitle, const std::string& customMessage, CurseID curse,
                   BlessingID blessing, const std::string& icon) override {
    AddIcon(bm, customTitle, customMessage, curse, blessing, icon);
  }
  void AddModifierCount(BattleModifier bm, const std::string& customTitle, CurseID curse, BlessingID blessing,
                        int count) override;
  void SetModifierCount(BattleModifier bm, CurseID curse, BlessingID blessing, int count) override;
  void AddBane(const std::shared_ptr<BaneAsset>& bane) override { AddIcon(bane); }

  // The icons on show, in display order (those being destroyed left out).
  std::vector<BattleModifierIcon*> Icons() const;
  bool HolderShown() const;

  engine::GameObject* _iconHolder = nullptr;
  bool _battleLayout = false;                           // the row stands in its battle place
  std::vector<engine::Ref<BattleModifierIcon>> _icons;  // the banes' icons, in the order made

 protected:
  void Start() override;

 private:
  // A fresh icon under the holder (the code-built template), at scale 1.
  BattleModifierIcon* MakeIcon();
  void DestroyIcon(BattleModifierIcon* icon);
  // Lays the live icons out in a row from the left.
  void Relayout();
};
