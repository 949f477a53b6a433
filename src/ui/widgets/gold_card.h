#pragma once
// The reward card of a pouch of gold: a gold picture, "Gold" and what was found, in the frame and
// glow of the pouch's rarity. Loading it pays its amount into the run's gold, so a card on the
// screen is gold had; an amount below 1 is rolled from the roll table's range of the rarity. The
// loot cache, the reward screen and its pick panel, the quest reward popup and the run's flying
// gold card all show their gold on it. Gold won back from elusive or thieving enemies has titles
// of its own.
//
// Made by code (Create), 170 x 252 at scale 1 like a face-down reward card; it grows into place
// the first time it shows.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

class CardRarityGlowVisual;
namespace Artifact {
enum class Rarity : int;
}
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletGoldCard : public engine::Component {
 public:
  static constexpr engine::Vector2 SIZE{170, 238};
  static constexpr const char* ELUSIVE_BODY = "You found <size=125%>{0}</size> gold from Elusives!";
  static constexpr const char* STOLEN_BODY = "You stole back <size=125%>{0}</size> gold from the enemies!";

  static UIGauntletGoldCard* Create(engine::Transform* parent, const std::string& name = "GoldCard");

  int Amount = 0;

  // The amount (rolled for the rarity when below 1) with "Gold" and "GoldCard_Found"; the run's
  // gold grows by it. The frame and the glow take the rarity; isFromChest and upgraded change
  // nothing.
  void Load(int amount, Artifact::Rarity rarity, bool isFromChest, bool upgraded);
  // Gold from elusive enemies or stolen back from thieves, with its own title and text (both
  // looked up as keys); neither: as Load. The run's gold grows by the amount in every case.
  void LoadAltSource(int amount, bool elusive, bool stolen);
  void ToggleCardGlows(bool on);
  // Darken: the card's images at half their colour and its texts at half alpha; Brighten: back.
  void Darken();
  void Brighten();
  bool Darkened() const { return _darkened; }
  bool GlowShown() const;

  engine::Image *_goldImg = nullptr, *_rarityImg = nullptr, *_border = nullptr;
  CardRarityGlowVisual* _rarityGlow = nullptr;
  engine::Text *_cardTitle = nullptr, *_cardBody = nullptr, *_upgradedLbl = nullptr;
  std::vector<engine::Image*> _darkenImagesGroup;
  std::vector<engine::Text*> _darkenTextGroup;

 protected:
  void Start() override;

 private:
  void Pay();
  void ShowRarity(Artifact::Rarity rarity);
  bool _darkened = false;
  std::vector<engine::Color> _brightColors;
};
