#pragma once
// The chest panels: a panel offering two chests (a Winners Chest and a Ram Chest) whose buttons
// open the chest as a window pushed on the front end's screen stack, titled and listing its loot
// lines; and the loot lines themselves: an artifact, a stack of wild fragments of one rarity, or
// an amount of coins or of the premium currency (Torvela). Nothing in the game opens the panel yet.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/events/record_enums.h"

class ArtifactAsset;
namespace Artifact {
enum class Rarity : int;
}  // namespace Artifact
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// An artifact as a loot line shows it: its name, description, picture, rarity, school and tier.
class UILootArtifact : public engine::Component {
 public:
  static UILootArtifact* Create(engine::Transform* parent);
  // The school's icon shows only for an artifact with an ability card of a school.
  void Load(const ArtifactAsset& artifact);

  engine::Text *_name1 = nullptr, *_name2 = nullptr, *_description = nullptr, *_tierLbl = nullptr;
  engine::Image *_image = nullptr, *_rarityIcon = nullptr, *_elementalIcon = nullptr;
};

// One line of a chest's loot.
class UILootItem : public engine::Component {
 public:
  static constexpr float WIDTH = 640, HEIGHT = 88;
  static UILootItem* Create(engine::Transform* parent);

  // Nothing for no artifact.
  void LoadArtifact(const std::shared_ptr<ArtifactAsset>& artifact, int count);
  void LoadWildFragment(int count, Artifact::Rarity rarity);
  void LoadCurrency(int count, bool premium);

  engine::Text* _countLbl = nullptr;
  UILootArtifact* _artifact = nullptr;
  engine::GameObject* _wildFrag = nullptr;
  engine::Text* _wildFragLbl = nullptr;
  engine::Image* _wildFragImg = nullptr;
  // The pictures of the fragment and currency view (an empty picture shows its colour).
  struct Look {
    std::string sprite;
    engine::Color color;
  };
  Look _commonFrag, _rareFrag, _epicFrag, _legendaryFrag, _coins, _premium;
};

class UILootPanel;

// An opened chest: its title over the loot lines, pushed on the screen stack until Back.
class UIOpenLootPanel : public engine::Component {
 public:
  // A new panel window (hidden until shown).
  static UIOpenLootPanel* Create();

  // Pushes the panel as the window "Opening <type>" with the back button, titled from the key
  // "Opening a " + the chest's name, its loot emptied.
  void Show(ChestTypes type, UILootPanel* owner);
  UILootItem* AddWildFrags(int count, Artifact::Rarity rarity);
  UILootItem* AddCurrency(int count, bool premium);
  // Pops the top window of the screen stack.
  void OnClicked_Back();

  const std::vector<engine::Ref<UILootItem>>& LootItems() const { return _lootItems; }
  ChestTypes Reward() const { return _reward; }

  engine::Text* _titleLbl = nullptr;
  engine::GameObject* _contents = nullptr;
  engine::Transform* _lootRoot = nullptr;
  engine::Ref<UILootPanel> _lootPanel;

 private:
  UILootItem* AddLine();

  ChestTypes _reward = ChestTypes::WinnersChest;
  std::vector<engine::Ref<UILootItem>> _lootItems;
};

// The two chests on offer.
class UILootPanel : public engine::Component {
 public:
  static constexpr const char* REVEAL_SOUND = "event:/SFX/ui/loot/ui_loot_reveal";
  static UILootPanel* Create(engine::Transform* parent);

  void OnWinnerChest_Clicked() { OpenChest(ChestTypes::WinnersChest); }
  void OnRamChest_Clicked() { OpenChest(ChestTypes::RamChest); }
  // A new open-chest panel, shown for the chest; none without a screen stack (logged).
  UIOpenLootPanel* OpenChest(ChestTypes type);
  // Raises EventChestOpened for the chest.
  void ChestOpened(ChestTypes type);
  void OnGiveLoot_Clicked();
};
