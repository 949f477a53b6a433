#pragma once
// The forge's screens over a town's forge page: a frame with three panels over the run's
// artifacts. The craft panel browses the unlocked artifacts and abilities of the catalogue, the
// scrap panel lists the backpack's artifacts to destroy, and the upgrade panel lists nothing yet.
// Each listed artifact is a forge entry with one button named after its panel's mode.
//
// Only scrapping changes the run: it asks first and takes the artifact out of the backpack. The
// run keeps no scrap balance, so the scrap an artifact is worth is only what the question names.
// Crafting does nothing, and upgrading only reports a missing price. The price tables are the
// forge's own.
//
// The craft panel shows copies of the catalogue's artifacts at the tier it crafts at, so browsing
// never changes the catalogue that rewards and shops draw from.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/assets/asset_enums.h"

class ArtifactAsset;
class UICard;
class UIMessageBox;
namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class UIForgeEntry : public engine::Component {
 public:
  enum class ForgeMode : int { Craft = 0, Scrap = 1, Upgrade = 2 };
  // The card is drawn a quarter larger than the card widget's own size, so its texts read at
  // 1280x720.
  static constexpr float CARD_SCALE = 1.25f;
  static constexpr engine::Vector2 SIZE{240, 390};

  // The scrap an artifact of the rarity is worth before its tier; 0 for a rarity without one.
  static int BaseScrapValue(Artifact::Rarity rarity);
  // The price to reach the next tier; -1 when the table has none.
  static int GetUpgradeCost(Artifact::Rarity rarity, Artifact::Tier tier);
  // The price to craft at the tier; -1 when the table has none.
  static int GetCraftingCost(Artifact::Rarity rarity, Artifact::Tier tier);
  // The scrap the entry's artifact is worth: its rarity's base value plus its tier number.
  static int ScrapValue(const ArtifactAsset& artifact);

  static UIForgeEntry* Create(engine::Transform* parent, const std::string& name);
  void Load(ForgeMode mode, const std::shared_ptr<ArtifactAsset>& artifact);
  void OnUse_Clicked();

  std::shared_ptr<ArtifactAsset> Asset;
  // In the panel's list as it is filtered (the craft panel's artifacts or abilities).
  bool Listed = true;
  ForgeMode Mode() const { return _mode; }
  engine::Button* _btn = nullptr;
  engine::Text* _btnLbl = nullptr;
  engine::Ref<UICard> _card;
  engine::Ref<UIMessageBox> _messageBox;

 protected:
  void OnDestroy() override;

 private:
  ForgeMode _mode = ForgeMode::Craft;
};

// What the three panels share: a list of entries made when the panel shows and destroyed when it
// hides, shown a page at a time, a scrap label, and the back button.
class UIForgePanel : public engine::Component {
 public:
  static constexpr int PAGE_SIZE = 4;
  engine::Transform* _listRoot = nullptr;
  engine::Text* _scrapLbl = nullptr;
  engine::Text* _pageLbl = nullptr;
  engine::Button *_backBtn = nullptr, *_prevBtn = nullptr, *_nextBtn = nullptr;
  std::vector<engine::Ref<UIForgeEntry>> _entries;
  const char* _backSound = "event:/SFX/ui/generic/ui_menu_back";

  UIForgeEntry* AddEntry(UIForgeEntry::ForgeMode mode, const std::shared_ptr<ArtifactAsset>& artifact);
  void ClearEntries();
  void OnBack_Clicked();
  // The listed entries of the page shown, side by side; the others hidden.
  void LayOut();
  int Page() const { return _page; }
  int Pages() const;
  void OnPrev_Clicked();
  void OnNext_Clicked();

 protected:
  void OnDisable() override { ClearEntries(); }
  int _page = 0;
};

class UIGauntletForgeArtifact : public UIForgePanel {
 public:
  static constexpr const char* CRAFT_SOUND = "event:/SFX/ui/villages/ui_village_forge_craftItem";
  // The tier the panel crafts at: the artifacts' own default tier.
  Artifact::Tier _tier = Artifact::Tier::One;
  engine::Button *_artifactsBtn = nullptr, *_abilitiesBtn = nullptr;
  // Exactly the entries without an ability card, or exactly those with one.
  void OnArtifacts_Clicked();
  void OnAbilities_Clicked();

 protected:
  void OnEnable() override;

 private:
  void ShowEntries(bool abilities);
};

class UIGauntletForgeScrap : public UIForgePanel {
 protected:
  void OnEnable() override;
};

class UIForgeUpgrade : public UIForgePanel {};

class UIGauntletForgePopup : public engine::Component {
 public:
  static constexpr int SORTING_ORDER = 240;
  static constexpr engine::Vector2 PANEL{1100, 640};
  static UIGauntletForgePopup* Build(engine::Transform* parent);

  UIGauntletForgeArtifact* _craft = nullptr;
  UIGauntletForgeScrap* _scrap = nullptr;
  UIForgeUpgrade* _upgrade = nullptr;
  engine::Button *_craftBtn = nullptr, *_scrapBtn = nullptr, *_upgradeBtn = nullptr, *_leaveBtn = nullptr;

  // Each shows its panel and hides the others.
  void OnCraft_Clicked();
  void OnScrap_Clicked();
  void OnUpgrade_Clicked();
  // Leaving destroys the forge.
  void OnLeave_Clicked();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowPanel(UIForgePanel* panel);
};
