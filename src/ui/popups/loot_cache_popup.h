#pragma once
// A loot cache: the chest of the node's rarity (rolled from the run's odds when the node has none),
// opened on request, then a row of reward cards: in the campaign a consumable (face up at once), a
// pick of one artifact out of three and a pouch of gold; in the Arena, where the same popup is the
// reward stop between rounds, the squad is healed first and the row is an heirloom pick, an
// artifact pick of the chest's rarity, a legendary ability pick and a consumable. The picks are
// drawn at the chest's odds. While the popup is open the catalogue's upgrade chance is raised by
// the economy's loot-cache raise: the picks' abilities come upgraded more often, and the same
// chance lifts the consumable and the gold a rarity higher. Close shows once every face-down card
// is done with (a pick when its choice is confirmed); it sends the row to the menu bar and, in the
// Arena, pays the shard fragments.

#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/assets/roll_table.h"
#include "ui/popups/popup_queue.h"

class ArtifactAsset;
class UIBattleWonFlip;
class UIBattleWonPick;
namespace Artifact {
enum class Rarity : int;
}
namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

class UIGauntletLootCachePopup : public BasePopup {
 public:
  static constexpr float CHEST_SCALE = 1.4f;
  static constexpr float OPEN_SECONDS = 2.3f;

  static UIGauntletLootCachePopup* Build(engine::Transform* parent, const std::string& name);

  engine::GameObject *_listRoot = nullptr, *_listHolder = nullptr;
  engine::Button *_closeBtn = nullptr, *_openChestBtn = nullptr;
  // The pick-one panel, drawn over the popup from its own canvas; it goes with the popup.
  engine::Ref<UIBattleWonPick> _pickPanel;

  void OnChest_Clicked();
  void OnClose_Clicked();
  void KeyboardCommand(KeyboardShortcuts::Commands cmd) override;

  // The row's cards (each a face-down card, or a face-up consumable).
  UIBattleWonFlip* AddFlip_Item(Artifact::Rarity rarity);
  UIBattleWonFlip* AddFlip_Artifact_Pick3(Artifact::Rarity rarity);
  UIBattleWonFlip* AddFlip_Ability_Pick3(Artifact::Rarity rarity);
  UIBattleWonFlip* AddFlip_Gold(Artifact::Rarity rarity);
  // Abilities given outright: the cache's ability draw of the rarity (one per hero of the squad
  // for the second, any rarity), each laid face up on a card of its own and put in the backpack;
  // then one loot counts as taken. The cache's own opening lays neither.
  std::vector<UIBattleWonFlip*> AddFlip_Abilities(Artifact::Rarity rarity);
  std::vector<UIBattleWonFlip*> AddFlip_Abilities_OnePerHero();
  void LootClicked();

  // What shows, for screens and tests.
  Artifact::Rarity ChestRarity() const { return _rarity; }
  const RollTableAsset::Entry* Odds() const { return _odds; }
  std::vector<UIBattleWonFlip*> Flips() const;
  bool Opened() const { return _opened; }
  bool CloseShown() const;
  int NeedToClick() const { return _needToClick; }

 protected:
  void OnShown() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetUp();
  engine::Routine OpenChest();
  UIBattleWonFlip* NewFlip();
  UIBattleWonFlip* AddPick(Artifact::Rarity rarity, bool abilityCard);
  std::vector<UIBattleWonFlip*> LayAbilitiesFaceUp(const std::vector<std::shared_ptr<ArtifactAsset>>& abilities);
  // Takes back the upgrade chance's raise, once.
  void LowerUpgradeChance();

  Artifact::Rarity _rarity{};
  const RollTableAsset::Entry* _odds = nullptr;
  int _needToClick = 0, _lootClicked = 0;
  std::vector<std::shared_ptr<ArtifactAsset>> _upgradedRarityList;
  float _upgradeChanceRaise = 0;
  bool _setUp = false, _opened = false, _closed = false;
};
