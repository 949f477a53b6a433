#pragma once
// The hero page: one hero record (a monster record too) in tabs. The left column always shows the
// portrait, name, level and XP, province and schools; the tabs show the statistics with the hero's
// cards, an overview, the paged card list, the ultimates with the hero's paths, the heirlooms, the
// skins and the card frames. Choosing a path or a frame is written to the hero roster at once;
// during a run the frame and ultimate tabs are hidden, so nothing is changed in a run.
//
// The ultimates tab also opens the editor of the hero's custom path (custom_hero_path.h).
//
// It is the item-details panel's hero page and, during a run, the run manager's own hero page
// (which the backpack's hero portraits open); its back button closes the panel's page when it
// sits under a panel, else hides the page.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class CardAsset;
class EventCardsSaved;
class HeroAsset;
class HeroPathAsset;
class HeroSkinAsset;
class HeroSlateSkinAsset;
class UIAchievementEntry;
class UICard;
class UICustomHeroPath;
class UIHeroCardChoice;
class UIHeroCards;
class UIHeroDetailsCard;
class UIHeroHeirloom;
namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

// "Max" at the last level, else the XP over the cumulative threshold of the next level.
std::string HeroXPText(const HeroAsset& hero);

// One skin of the skins tab: its picture, locked unless owned; a click on an owned skin shows it in
// the page's portrait with its description (nothing is saved).
class UIHeroSkinEntry : public engine::Component {
 public:
  static UIHeroSkinEntry* Create(engine::Transform* parent);
  void Load(engine::Text* lbl, engine::Image* img, const std::shared_ptr<HeroSkinAsset>& skin);
  void OnClicked();
  void OnPurchased(bool result);
  bool Locked() const;

  engine::Image* _skinImg = nullptr;
  engine::GameObject* _locked = nullptr;

 private:
  std::shared_ptr<HeroSkinAsset> _skin;
  engine::Ref<engine::Text> _descLbl;
  engine::Ref<engine::Image> _heroImg;
};

// One frame tile of the frames tab.
class UIHeroSlateEntry : public engine::Component {
 public:
  static UIHeroSlateEntry* Create(engine::Transform* parent);
  void Load(const std::shared_ptr<HeroSlateSkinAsset>& slate, bool selected);
  const std::shared_ptr<HeroSlateSkinAsset>& Slate() const { return _slate; }
  bool Selected() const;
  void SetSelected(bool on);
  bool Unlocked() const { return _unlocked; }

  engine::Image* _slateImage = nullptr;
  engine::GameObject *_lockImage = nullptr, *_selectedGO = nullptr;
  engine::Button* _button = nullptr;

 private:
  std::shared_ptr<HeroSlateSkinAsset> _slate;
  bool _unlocked = false;
};

class UIItemDetailsHero : public engine::Component {
 public:
  static constexpr const char* OPEN_SOUND = "event:/SFX/ui/pregame/ui_openHeroPanel";
  static constexpr float CARD_SCALE = 0.8f;
  // The grey of a hero the profile has not unlocked.
  static constexpr float LOCKED_TINT = 0.3f;
  // The run's own page draws at the item-details panel's order, above the backpack and profiles.
  static constexpr int SORTING_ORDER = 335;
  static constexpr int FRAMES_PER_PAGE = 8;
  static constexpr int PATHS = 3;

  // The page hidden under parent; with ownCanvas on a screen canvas and backdrop of its own (the
  // run's hero page, outside any panel).
  static UIItemDetailsHero* Create(engine::Transform* parent, bool ownCanvas = false);

  // Fills every tab with the hero and shows the page on the information tab (the ultimates tab with
  // heirloomPage); nothing without a hero.
  void Show(const std::shared_ptr<HeroAsset>& hero, bool heirloomPage);

  // ---- tabs ----
  void OnInfoBtn_Clicked();
  void OnOverviewBtn_Clicked();
  void OnCardsBtn_Clicked();
  // Shows the three paths' ultimates, saving the current path again.
  void OnUltimateBtn_Clicked();
  void OnHeirloomsBtn_Clicked();
  void OnSkinsBtn_Clicked();
  void OnSlateBtn_Clicked();
  void OnBuyBtn_Clicked();
  // The starting cards: the hero's three card places and a tile for each of its cards.
  void OnChoicesBtn_Clicked();
  void HideAll();

  // ---- paths ----
  void OnPathA_Clicked() { OnPath_Clicked(0); }
  void OnPathB_Clicked() { OnPath_Clicked(1); }
  void OnPathC_Clicked() { OnPath_Clicked(2); }
  // Shows the path and makes it the hero's current path (announced); none hides the path's details.
  void LoadPath(const std::shared_ptr<HeroPathAsset>& path);
  // Opens the custom path's editor; its saved path is then shown as the current one.
  void OnCustomPath_Clicked();
  void ResetUltButtonStates();

  // ---- frames ----
  void UpdatePageFrames();
  void OnFrame_Clicked(const std::shared_ptr<HeroSlateSkinAsset>& slate);
  void OnLeftFrames_Clicked();
  void OnRightFrames_Clicked();
  void PageSliderFrames_Clicked();
  int FramePages() const;

  void OnBackBtn_Clicked();
  void OnBackBtn_InGame_Clicked();
  void ItemBought_Callback(bool result);

  // The cards the statistics tab lists, in order: each card once (by ID), the ultimates last.
  static std::vector<std::shared_ptr<CardAsset>> ListedCards(const HeroAsset& hero);

  // ---- what shows ----
  const std::shared_ptr<HeroAsset>& Hero() const { return _hero; }
  const std::vector<engine::Ref<UICard>>& CardWidgets() const { return _cardWidgets; }
  const std::vector<std::shared_ptr<HeroSlateSkinAsset>>& FrameList() const { return _frameList; }
  int CurrentFramePage() const { return _currentFramePage; }
  bool EquippedMarkShown(int path) const;
  const std::vector<engine::Ref<UIHeroCardChoice>>& ChoiceTiles() const { return _choiceTiles; }

  // ---- widgets (made by Create) ----
  engine::GameObject *_infoPanel = nullptr, *_overview = nullptr, *_skins = nullptr, *_slates = nullptr,
                     *_buy = nullptr, *_pathsPanel = nullptr, *_commonBGPanel = nullptr, *_schoolIconPanel = nullptr,
                     *_ultimatePanel = nullptr;
  UIHeroCards* _cardsPanel = nullptr;
  UIHeroHeirloom* _heirloomsPanel = nullptr;
  // Info, abilities, ultimates, heirlooms, frame.
  std::array<engine::GameObject*, 5> _activeButtonBorders{};
  engine::Button *_buttonFrame = nullptr, *_buttonEquipUltimates = nullptr;

  engine::Image *_portrait = nullptr, *_heroClassImage = nullptr, *_heroSchool_A = nullptr, *_heroSchool_B = nullptr;
  engine::Text *_nameLbl = nullptr, *_shortDescLbl = nullptr, *_heroLvlLbl = nullptr, *_heroProvince = nullptr,
               *_xpLbl = nullptr, *_passiveDesc = nullptr;
  // The XP bar: a filled image.
  engine::Image* _xpSlider = nullptr;
  UICard* _passiveCard = nullptr;
  UIAchievementEntry* _unlockHeroAchievement = nullptr;

  engine::Text *_heroHealth = nullptr, *_heroArmor = nullptr, *_heroWard = nullptr, *_heroMight = nullptr,
               *_heroSpirit = nullptr, *_heroClass = nullptr, *_descriptionLbl = nullptr, *_bioLbl = nullptr;
  // Offence, difficulty, endurance, utility.
  std::array<engine::Image*, 4> _statBars{};
  engine::Transform* _heroCards = nullptr;

  engine::Image* _heroOverviewPortrait = nullptr;
  engine::Text *_heroOverviewName = nullptr, *_heroOverviewDesc = nullptr, *_heroOverviewClass = nullptr,
               *_heroOverviewProvince = nullptr, *_heroOverviewHealth = nullptr, *_heroOverviewArmor = nullptr,
               *_heroOverviewWard = nullptr, *_xpOverviewLbl = nullptr, *_heroOverviewLvlLbl = nullptr;
  // Attack, speed, endurance, utility.
  std::array<engine::Image*, 4> _overviewBars{};
  engine::Image* _xpOverviewSlider = nullptr;

  engine::GameObject* _pathDetails = nullptr;
  engine::Text *_pathName = nullptr, *_pathDescription = nullptr;
  UIHeroDetailsCard *_pathUltimate = nullptr, *_pathCardA = nullptr, *_pathCardB = nullptr, *_pathCardC = nullptr,
                    *_pathCardD = nullptr;
  UICustomHeroPath* _customPath = nullptr;
  engine::Button* _customPathBtn = nullptr;
  std::array<UICard*, PATHS> _ultCards{};
  std::array<engine::Button*, PATHS> _ultEquipButtons{};
  std::array<engine::GameObject*, PATHS> _ultEquipOverlays{};
  // Paths B and C show when their ultimate unlocks.
  std::array<engine::Text*, PATHS> _ultUnlocked{};

  engine::Transform* _skinRootList = nullptr;
  engine::Text* _skinsLbl = nullptr;

  engine::Transform* _frameListRoot = nullptr;
  engine::Button *_leftFrameBtn = nullptr, *_rightFrameBtn = nullptr;
  engine::Text* _pgFrameLbl = nullptr;
  engine::Slider* _pageFrameSlider = nullptr;

  // The starting-cards tab: its three places ("CardA" to "CardC") and the row of tiles.
  engine::GameObject* _choicesPanel = nullptr;
  std::array<engine::Text*, 3> _choiceSlotLbls{};
  engine::Transform* _choiceRow = nullptr;

  std::vector<engine::GameObject*> _disableForMonster;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPath_Clicked(int path);
  void ShowTab(engine::GameObject* panel, int marker);
  void LoadCards();
  void LoadSkins();
  void LoadChoices();
  void OnCardsSaved(void* sender, EventCardsSaved& e);
  std::shared_ptr<HeroPathAsset> Path(int i) const;

  std::shared_ptr<HeroAsset> _hero;
  std::vector<engine::Ref<UICard>> _cardWidgets;
  std::vector<engine::Ref<UIHeroCardChoice>> _choiceTiles;
  std::vector<std::shared_ptr<HeroSlateSkinAsset>> _frameList;
  int _currentFramePage = 0;
  EventSubscription<EventCardsSaved> _onCardsSaved;
};
