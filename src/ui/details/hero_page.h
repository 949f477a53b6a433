#pragma once
// The hero page: one hero record (a monster record too) with its portrait, level and XP, province,
// class and schools, passive, statistics, description and biography, and its cards. It is the
// item-details panel's hero page and, during a run, the run manager's own hero page (which its
// hero entries and the backpack's hero portraits open); its back button closes the panel's page
// when it sits under a panel, else hides the page.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

class CardAsset;
class HeroAsset;
class UICard;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

// "Max" at the last level, else the XP over the cumulative threshold of the next level.
std::string HeroXPText(const HeroAsset& hero);

class UIItemDetailsHero : public engine::Component {
 public:
  static constexpr const char* OPEN_SOUND = "event:/SFX/ui/pregame/ui_openHeroPanel";
  static constexpr float CARD_SCALE = 0.8f;
  // The grey of a hero the profile has not unlocked.
  static constexpr float LOCKED_TINT = 0.3f;

  static UIItemDetailsHero* Create(engine::Transform* parent);

  // Fills the page with the hero and shows it; nothing without a hero.
  void Show(const std::shared_ptr<HeroAsset>& hero, bool heirloomPage);
  void OnBackBtn_Clicked();
  void OnBackBtn_InGame_Clicked();

  // The cards the card list shows, in order: each card once (by ID), the ultimates last.
  static std::vector<std::shared_ptr<CardAsset>> ListedCards(const HeroAsset& hero);

  const std::shared_ptr<HeroAsset>& Hero() const { return _hero; }
  const std::vector<engine::Ref<UICard>>& CardWidgets() const { return _cardWidgets; }

  // ---- widgets (made by Create) ----
  engine::Image* _portrait = nullptr;
  engine::Text *_nameLbl = nullptr, *_shortDescLbl = nullptr, *_heroLvlLbl = nullptr, *_heroProvince = nullptr,
               *_xpLbl = nullptr, *_passiveDesc = nullptr;
  // The XP bar: a filled image.
  engine::Image* _xpSlider = nullptr;
  engine::Text *_heroHealth = nullptr, *_heroArmor = nullptr, *_heroWard = nullptr, *_heroMight = nullptr,
               *_heroSpirit = nullptr, *_heroClass = nullptr, *_descriptionLbl = nullptr, *_bioLbl = nullptr;
  engine::Transform* _heroCards = nullptr;
  engine::Button* _backBtn = nullptr;

 private:
  void LoadCards();
  std::shared_ptr<HeroAsset> _hero;
  std::vector<engine::Ref<UICard>> _cardWidgets;
};
