#pragma once
// The new-run team screen of the title scene. The player fills three hero slots from the roster,
// sees the squad's stat gauges, school counts and the rune list, may edit the run's seed, and
// presses Play: the screen stores the squad and the seed, seeds the engine's random generator
// (so the new run's map typing, battles and rewards follow from the seed), saves the fresh run
// (which gives it its id) and loads the run scene behind a progress bar; Continue enters it.
//
// A tap on an owned hero in the list puts it in the first empty slot, and a hero dragged onto a
// slot takes that slot; a tap on a filled slot empties it. Play needs three heroes; with fewer it says so and loads
// nothing.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "campaign/run/run_screens.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"

class EventHeirloomEquipped;
class EventHeroPathChanged;
class EventHeroUnlocked;
class HeroAsset;
class ProvinceStonesVisual;
class RuneAsset;
namespace engine {
class AsyncOperation;
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine

class UIGauntletTeamBuilder : public engine::Component, public ScreenSlot<UIGauntletTeamBuilder> {
 public:
  static constexpr const char* SEED_ERROR = "Seed parse error! Using 0";
  static constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
  static constexpr int HERO_TOTAL_PAGES = 3;
  // The screen's canvas order: above the run scene's map view (150) and popups (200).
  static constexpr int SORTING_ORDER = 250;
  // The loading panel's: above every screen of the run scene it loads.
  static constexpr int LOADING_SORTING_ORDER = 500;

  // One hero slot: its hero (or none), drawn as a portrait and a name.
  struct HeroSlot {
    std::shared_ptr<HeroAsset> hero;
    engine::GameObject* root = nullptr;
    engine::Image* portrait = nullptr;
    engine::Text* name = nullptr;
    // The picture of the ultimate the hero takes into the run (its current path's).
    engine::Image* ultimate = nullptr;
    engine::Button* button = nullptr;
    // The hero's ID, or "" for an empty slot.
    std::string HeroID() const;
  };
  // One entry of the hero list: its hero tile (roster_entries.h) and the tile's selected ring.
  struct HeroEntry {
    std::shared_ptr<HeroAsset> hero;
    bool owned = false;
    engine::GameObject* root = nullptr;
    engine::GameObject* selected = nullptr;
  };

  // The screen of the scene (Instance), made under parent the first time and kept (hidden until
  // Show).
  static UIGauntletTeamBuilder* Build(engine::Transform* parent);
  // Brings the screen up; the set-up runs the first time only.
  void Show();
  bool SetUpDone() const { return _setUp; }

  // ---- slots and lists ----
  bool CheckHero(const HeroAsset& hero) const;
  void AddHero(const std::shared_ptr<HeroAsset>& hero);
  // Puts the hero (none empties the slot) into slot i and into the run's squad at that index.
  void SetSlotHero(int i, const std::shared_ptr<HeroAsset>& hero);
  void OnSlot_Clicked(int i);
  void OnHeroEntry_Clicked(const std::shared_ptr<HeroAsset>& hero);
  // The hero's page, or the rune's, on the shell's item-details panel (owned or not).
  void OnHeroInfo_Clicked(const std::shared_ptr<HeroAsset>& hero);
  void OnRune_Clicked(const std::shared_ptr<RuneAsset>& rune);
  void RefreshSelected();
  // Every slot's ultimate as its hero's current path gives it (after a heirloom is equipped).
  void RefreshHeirlooms();
  void UpdateUltimate(int slot);
  void UpdateColorCounts();
  void UpdateTeamStats();
  void UpdatePlayButtonStatus();
  void RefreshHeros(const std::vector<std::shared_ptr<HeroAsset>>* heroes = nullptr);
  void RefreshArtifacts(const std::vector<std::shared_ptr<RuneAsset>>* runes = nullptr);
  void Refresh();

  // ---- tabs and paging ----
  void OnHeroes_Clicked();
  void OnArtifacts_Clicked();
  void OnHerosRight_Clicked();
  void OnHerosLeft_Clicked();
  void OnHerosSlider_Clicked(int pageNum);
  void OnArtifactsRight_Clicked();
  void OnArtifactsLeft_Clicked();

  // ---- the run ----
  void OnRandomize_Clicked();
  // The seed parsed (0 and the error line when it does not parse), the squad written, and with
  // three heroes the run started; with fewer, the three-heroes message.
  void OnPlay_Clicked();
  void OnContinueBtn_Clicked();
  void OnCancel_Clicked();
  void StartGame();
  engine::Routine LoadCO(std::string level);
  // The seed a text gives: the standard integer parse, or 0 (with the error line) when it fails.
  static int ParseSeed(const std::string& text);

  // ---- state (read by the tests) ----
  std::array<HeroSlot, 3> _heroes{};
  std::vector<HeroEntry> _heroEntries;
  std::vector<std::shared_ptr<RuneAsset>> _runes;
  int _runeFillers = 0;
  int _heroCurrentPage = 0, _heroTotalPages = HERO_TOTAL_PAGES, _heroPageGap = 522;
  int _artifactCurrentPage = 0, _artifactTotalPages = 1, _artifactsPerPage = 25;
  float _artifactPageProgress = 0;
  // The rune list's scroll position: 1 the top, 0 the bottom.
  float _artifactScroll = 1;
  float _attack = 0, _speed = 0, _utility = 0, _endurance = 0;
  // Slotted heroes per school (primary and secondary): Arcana, Elemental, Light, Nature, Void.
  std::array<int, 5> _colorCounts{};

  engine::GameObject* _heroesSection = nullptr;
  engine::GameObject* _artifactsSection = nullptr;
  engine::GameObject* _heroesListRoot = nullptr;
  engine::GameObject* _artifactListRoot = nullptr;
  engine::Text* _pageLbl = nullptr;
  engine::Text* _essenceText = nullptr;
  std::array<engine::Image*, 4> _gauges{};
  std::array<engine::Text*, 5> _colorCountText{};
  ProvinceStonesVisual* _provinceStones = nullptr;
  engine::Button* _playBtn = nullptr;
  engine::GameObject* _playOnBtn = nullptr;
  engine::InputField* _seedInput = nullptr;
  engine::GameObject* _message = nullptr;
  engine::Text* _messageText = nullptr;
  engine::GameObject* _loadingPanel = nullptr;
  engine::Image* _progressSld = nullptr;
  engine::GameObject* _progressGroup = nullptr;
  engine::Button* _continueBtn = nullptr;
  std::shared_ptr<engine::AsyncOperation> _loading;
  std::string _loadingLevel;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetUp();
  void PlacePageLabel(int page, int pages);
  void MoveHeroList();
  void ShowMessage(const std::string& key);
  void OnHeroUnlocked(void*, EventHeroUnlocked&);
  void OnHeroPathChanged(void*, EventHeroPathChanged&);
  void OnHeirloomEquipped(void*, EventHeirloomEquipped&);
  bool _setUp = false;
  EventSubscription<EventHeroUnlocked> _onHeroUnlocked;
  EventSubscription<EventHeroPathChanged> _onHeroPathChanged;
  EventSubscription<EventHeirloomEquipped> _onHeirloomEquipped;
};
