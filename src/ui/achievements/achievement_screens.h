#pragma once
// The achievement screens: the front end's achievements screen (a paged list of the whole
// catalogue, nine tiles a page, arrows that wrap around), one tile of it, and the reward panel, a
// full-screen card of one achievement that a tile, a hero slate or an achievement's toast opens.
//
// A scene that opens reward panels holds one hidden panel as the template; each opening makes a
// new panel over the template's parent, on top of those already open, and each panel's back
// button closes only that panel. Progress is read from the store at every load.

#include <memory>
#include <string>
#include <vector>

#include "campaign/run/run_screens_popups.h"
#include "engine/core/object.h"

class AchievementAsset;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

// The progress part a tile and a panel share: the bar (hidden once earned) and the amount
// ("{current}/{goal}" or the completed text).
struct AchievementProgressView {
  engine::Text* _progressAmount = nullptr;
  engine::Image* _progressFill = nullptr;  // its parent object is the whole bar
  void Show(const AchievementAsset& asset);
};

class UIAchievementEntry : public engine::Component {
 public:
  static constexpr float WIDTH = 360, HEIGHT = 160;
  static UIAchievementEntry* Create(engine::Transform* parent, const std::string& name);

  engine::Text *_name = nullptr, *_description = nullptr, *_reward = nullptr;
  AchievementProgressView _progress;
  std::shared_ptr<AchievementAsset> _asset;

  // Fills and shows the tile.
  void Load(std::shared_ptr<AchievementAsset> asset);
  // Opens the tile's reward panel.
  void OnClicked();
};

class UIAchievementReward : public engine::Component {
 public:
  // The scene's template: the first one found (hidden ones included), else a new hidden one on a
  // root object of its own, a screen canvas over everything else.
  static UIAchievementReward* EnsureTemplate();
  // A new panel from the scene's first template (hidden ones included), over the template's
  // parent and stretched over it, shown; null when the scene has no template.
  static UIAchievementReward* Open();
  // Opens a panel for the achievement (nothing without a template; a failure is logged).
  static void ShowFor(const AchievementAsset& asset);

  engine::Text *_name = nullptr, *_description = nullptr, *_reward = nullptr;
  AchievementProgressView _progress;
  engine::Image *_imageReward = nullptr, *_imageHeroReward = nullptr;
  bool _isHero = false;
  bool _template = false;

  void Load(const AchievementAsset& asset);
  // Closes this panel.
  void OnBack_Clicked();

 private:
  static UIAchievementReward* Build(engine::Transform* parent);
  static UIAchievementReward* FindTemplate();
};

// The toasts of earned achievements in the game scene (AchievementToasts), on the achievement
// manager's object: a toast on the scene's toaster, made under the game manager on first use,
// whose tap opens the reward panel over the scene's template.
class UIAchievementToasts : public engine::Component, public AchievementToasts {
 public:
  // The achievement manager as the start-up makes it, with the toasts on its object.
  static AchievementManager* CreateManager();
  void ShowEarned(const AchievementAsset& achievement) override;
};

class UIAchievements : public engine::Component {
 public:
  static constexpr int ENTRIES_PER_PAGE = 9;
  // Builds the screen's window under parent (and the scene's reward panel template when it has
  // none).
  static engine::GameObject* Build(engine::Transform* parent);

  engine::Transform* _listRoot = nullptr;
  engine::Text* _pagesLbl = nullptr;
  std::vector<std::shared_ptr<AchievementAsset>> _list;
  std::vector<engine::Ref<UIAchievementEntry>> _entries;
  int _entriesPerPage = ENTRIES_PER_PAGE;
  int _currentPage = 0;
  int _maxPages = 0;

  void LoadPage();
  void OnLeft_Clicked();
  void OnRight_Clicked();

 protected:
  void Start() override;
};
