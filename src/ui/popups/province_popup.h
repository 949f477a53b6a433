#pragma once
// The information window of one province on the world map: a row of tabs (lore, boss, artifacts,
// bestiary, heroes, difficulty) over one page area. The lore page tells the province's story, the
// boss page its boss with a panel of the boss's abilities, and the three list pages show, eight to
// a page, the province's artifacts (those that carry no ability card, by rarity), its monsters (no
// corrupted ones, by difficulty) and the roster's heroes of the province (dimmed while the profile
// does not own them). The list pages turn with the arrows or the page slider, which pages as it
// is dragged while held. The window keeps its page between openings; the list tabs start at page 1.
//
// The window is a plain screen of the world-map view, one per province, fixed when it is made.
// What its travel, close-map and back buttons do is the view's to wire; the window only shows
// or hides them.

#include <memory>
#include <string>
#include <vector>

#include "campaign/run/run_screens_popups.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/types/campaign_types.h"

class ArtifactAsset;
class HeroAsset;
namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

// The page is what the world map opens and closes (RunProvincePage).
class UIGauntletProvincePopup : public engine::Component, public RunProvincePage {
 public:
  static constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";
  // The window's size on the 1280 x 720 view, between the menu bar's rows and panels.
  static constexpr engine::Vector2 SIZE{1030, 568};

  // Makes the hidden window of the province under parent.
  static UIGauntletProvincePopup* Build(engine::Transform* parent, ::Province province);

  // The lists of the three list tabs, in their order.
  static std::vector<std::shared_ptr<ArtifactAsset>> ProvinceArtifacts(::Province province);
  static std::vector<std::shared_ptr<HeroAsset>> ProvinceMonsters(::Province province);
  static std::vector<std::shared_ptr<HeroAsset>> ProvinceHeroes(::Province province);
  // How many pages a list of count entries fills at size per page: at least one, and no empty
  // page after a full one.
  static int PageCount(int count, int size);

  ::Province _currentProvince = ::Province::None;
  engine::GameObject *_lorePage = nullptr, *_bossPage = nullptr, *_artifactPage = nullptr, *_beastiaryPage = nullptr,
                     *_heroesPage = nullptr;
  engine::GameObject *_borderLore = nullptr, *_borderBoss = nullptr, *_borderArtifacts = nullptr,
                     *_borderBeastiary = nullptr, *_borderHeroes = nullptr, *_borderDifficulty = nullptr;
  engine::Transform *_contentArtifacts = nullptr, *_contentBeastiary = nullptr, *_contentHeroes = nullptr;
  engine::GameObject* _arrowGroup = nullptr;
  engine::Button *_leftArrowBtn = nullptr, *_rightArrowBtn = nullptr;
  engine::Text* _pageNumText = nullptr;
  engine::Slider* _pageSlider = nullptr;
  engine::GameObject* _bossAbilityPanel = nullptr;
  engine::Button* _bossAbilitiesBtn = nullptr;
  // The travel button's holder, and the buttons the view wires.
  engine::GameObject* _travelButton = nullptr;
  engine::Button *_travelBtn = nullptr, *_closeWorldMapButton = nullptr, *_backBtn = nullptr;
  engine::Text *_titleText = nullptr, *_loreText = nullptr, *_subText = nullptr, *_bossName = nullptr,
               *_bossText = nullptr, *_bossAbilitiesText = nullptr;
  engine::Image* _bossPortrait = nullptr;

  int _currentPage = 1, _totalPages = 1, _totalCardsPerPage = 8, _totalBeastsPerPage = 8;
  // The tiles' scales: the cards at their own size, so that their rules can be read.
  engine::Vector3 _cardScale{1, 1, 1}, _heroScale{1.2f, 1.2f, 1.2f}, _bestiaryScale{1.2f, 1.2f, 1.2f};
  bool _pageUpdateRunning = false;

  // ---- tabs ----
  void OnClick_Lore() { ShowLore(); }
  void OnClick_Boss() { ShowBoss(); }
  // Page 1, then the tab.
  void OnClick_Artifacts();
  void OnClick_Beastiary();
  void OnClick_Heroes();
  void ShowLore() override;
  void ShowBoss();
  void ShowCards();
  void ShowBeastiary();
  void ShowHeroes();
  // Only the difficulty border lit, no page and no arrows.
  void ShowDifficulty();

  // ---- paging ----
  void OnClick_ArrowRight();
  void OnClick_ArrowLeft();
  // The slider held: every frame a moved slider turns to its page; released: the paging stops.
  void OnClickHold_PageUpdate();
  void OnReleaseHold_PageUpdate();
  void UpdateArrows();

  // ---- other buttons ----
  void OnClick_BossAbilitiesToggle(bool on);
  // The travel button's holder and the close-map button, together.
  void ToggleTravelButton(bool on) override;
  // Hides the travel and close-map buttons, the boss's abilities and the window.
  void OnClick_Back() override;

  // What shows, for the view and the tests.
  bool Shown() const override;
  void SetShown(bool on) override { gameObject()->SetActive(on); }
  bool TravelShown() const;
  // The tiles of the list tab on show (empty for the other tabs).
  std::vector<engine::GameObject*> Tiles() const;

 private:
  engine::Routine PageUpdate();
  // Hides every border and page, then lights the border and shows the page (either may be none).
  void ShowTab(engine::GameObject* border, engine::GameObject* page, bool arrows);
  // Rebuilds the first list tab on show of artifacts, bestiary and heroes.
  void RebuildShownList();
  // The boss page from the province's stage (loaded with the map, after the window is made).
  void FillBoss();
  // Empties the container, counts the pages of count entries at size, sets the label, the slider
  // and the arrows, and answers the range of entries on the page.
  std::pair<int, int> StartPage(engine::Transform* content, int count, int size);
  engine::RoutineHandle _pageUpdateCO;
};
