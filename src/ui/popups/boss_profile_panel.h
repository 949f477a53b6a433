#pragma once
// A boss's profile: its full portrait, its biography and its passives, each passive as its card's
// picture beside "<b>name</b>: description". A panel set for the final boss describes the boss
// the final battle will field (in the Arena the middle enemy of the current battle, elsewhere the
// form of the run's primary school); any other panel describes the passive cards its layout sets
// on it. The show-cards handlers open the run's hero profile on a named boss, cards included.
//
// The boss popup holds one: its Profile button shows the panel over the popup.

#include <array>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

class CardAsset;
class HeroAsset;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIGauntletBossProfilePanel : public engine::Component {
 public:
  // Makes the hidden panel under parent, at size, centred offset by at.
  static UIGauntletBossProfilePanel* Build(engine::Transform* parent, engine::Vector2 size, engine::Vector2 at);

  // Fills the panel from the run; nothing without a run manager. Runs each time it is shown.
  void Refresh();
  // The boss a final-boss panel describes now, or null.
  static std::shared_ptr<HeroAsset> FinalBoss();

  // Opens the run's hero profile on the villain, out of browsing the squad.
  void ShowCards(const std::shared_ptr<HeroAsset>& villain);
  void OnClick_ShowCardsAranax() { ShowCardsNamed("Aranax"); }
  void OnClick_ShowCardsHatchingNest() { ShowCardsNamed("Broodling Nest"); }
  void OnClick_ShowCardsRakhzar() { ShowCardsNamed("Ra'Khzar"); }
  void OnClick_ShowCardsSunDisc() { ShowCardsNamed("Sun Disc"); }
  void OnClick_ShowCardsNoctus() { ShowCardsNamed("Noctus"); }
  void OnClick_ShowCardsSpectralGargoyle() { ShowCardsNamed("Spectral Gargoyle"); }
  void OnClick_ShowCardsOgar() { ShowCardsNamed("Ogar the Breaker"); }
  void OnClick_ShowCardsBattleGrizzly() { ShowCardsNamed("Battle Grizzly"); }
  void OnClick_ShowCardsHemlock() { ShowCardsNamed("Hemlock the Plaguebearer"); }
  void OnClick_ShowCardsRatSwarm() { ShowCardsNamed("Rat Swarm"); }
  void OnClick_ShowCardsSparks() { ShowCardsNamed("Sparks the Mad Genius"); }
  void OnClick_ShowCardsAutoTurret() { ShowCardsNamed("Auto-Turret Mk IV"); }
  void OnClick_ShowCardsVekor();
  // The handler of the show-cards button for a boss: the one whose boss's name the given name
  // starts with (the final boss by "Vekor"), or null.
  using Handler = void (UIGauntletBossProfilePanel::*)();
  static Handler ShowCardsHandlerFor(const std::string& bossName);
  // Points the panel's show-cards button at a handler (none hides it).
  void SetShowCards(Handler handler);
  void OnBack_Clicked();

  bool Shown() const { return gameObject()->activeSelf(); }

  bool _vekorsPopup = false;
  engine::Image* _vekorFullsizeImg = nullptr;
  engine::Text* _vekorSubtitle = nullptr;
  engine::Text* _vekorPassiveDesc1 = nullptr;
  engine::Text* _vekorPassiveDesc2 = nullptr;
  engine::Text* _vekorPassiveDesc3 = nullptr;
  engine::Image* _passiveImg1 = nullptr;
  engine::Image* _passiveImg2 = nullptr;
  engine::Image* _passiveImg3 = nullptr;
  engine::Text* _allyPassiveDesc = nullptr;
  engine::Image* _passiveAllyImg = nullptr;
  bool _usePassiveInfo = false;
  std::shared_ptr<CardAsset> _bossPassive1, _bossPassive2, _bossPassive3, _allyPassive;
  engine::Button* _showCardsBtn = nullptr;
  engine::Button* _backBtn = nullptr;

 protected:
  void OnEnable() override;

 private:
  void ShowCardsNamed(const std::string& bossName);
  // One passive line: the card's picture and "<b>name</b>: description"; no card hides the line.
  static void FillPassive(engine::Text* label, engine::Image* image, const std::shared_ptr<CardAsset>& card);
  Handler _showCards = nullptr;
};
