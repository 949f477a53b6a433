#pragma once
// A progress track of milestones: province XP (percent marks 5 to 50), the profile's mastery
// level (marks 4 to 130) or a hero's level (marks 1 to 10). Each milestone shows its mark and up
// to two awards. When the track is enabled it refreshes: after a second the gained bar grows from
// the start value to the end value over two seconds, each milestone reached lights up, and on a
// run summary the awards of milestones passed beyond the start join the summary's unlock list.
// The unlock overview (UIAllUnlockProgress) lists a track per province and per unlocked hero, on
// two tabs, each growing from nothing to the profile's progress.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"

class ArtifactAsset;
class CardAsset;
class HeroAsset;
class ProvinceUnlocksAsset;
class UIItemDetails;
class UIRunHistorySummary;
class UIUnlockProgress;
enum class Province : int;
namespace engine {
class Image;
class ScrollRect;
class Slider;
class Text;
class Transform;
}  // namespace engine

class UIUnlockProgressEntry : public engine::Component {
 public:
  engine::Ref<UIUnlockProgress> _progress;
  engine::Text* _percentLbl = nullptr;
  engine::Image *_award1 = nullptr, *_award2 = nullptr;
  std::vector<engine::GameObject*> _hideObjects;

  static UIUnlockProgressEntry* Create(engine::Transform* parent, UIUnlockProgress* track);

  void Load(int percent, bool isLevel);
  void Darken();
  void Brighten();
  void Hide();
  void Show();
  void AddAward(const std::shared_ptr<CardAsset>& card);
  void AddAward(const std::shared_ptr<ArtifactAsset>& artifact);
  void AddAward(const std::shared_ptr<HeroAsset>& hero);
  void SetAward(const std::string& sprite, std::shared_ptr<engine::Asset> award);
  // An award's click shows it on the track's details panel.
  void OnAward1_Clicked() { ShowDetails(_item1); }
  void OnAward2_Clicked() { ShowDetails(_item2); }
  void ShowDetails(const std::shared_ptr<engine::Asset>& award);
  std::shared_ptr<engine::Asset> Item1() const { return _item1; }
  std::shared_ptr<engine::Asset> Item2() const { return _item2; }
  bool Bright() const { return _bright; }

 private:
  std::shared_ptr<engine::Asset> _item1, _item2;
  bool _bright = false;
};

class UIUnlockProgress : public engine::Component {
 public:
  enum class Kind { Province, Mastery, Hero };
  static constexpr int PROVINCE_LEVELS = 10, MASTERY_LEVELS = 43, HERO_LEVELS = 10;
  // The strip's width for each kind of track: the milestones stand about 175 units apart.
  static constexpr float PROVINCE = 1915, HERO = 1810, MASTERY = 7550;
  static constexpr float WAIT_SECONDS = 1, GROW_SECONDS = 2;
  // The width of a row's heading (picture, title, XP) left of its strip.
  static constexpr float HEADING_W = 250;

  // Builds a bare track of that width and height, centred on the parent's middle plus at (its
  // owner screen captions it).
  static UIUnlockProgress* Create(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                                  engine::Vector2 size);
  // A track with its own heading: the picture, the title, the XP label and, for a hero, the XP
  // ring with the level, left of the strip; the row is that size, anchored at its top left.
  static UIUnlockProgress* CreateRow(engine::Transform* parent, const std::string& name, engine::Vector2 size);

  std::shared_ptr<ProvinceUnlocksAsset> _province;
  std::shared_ptr<HeroAsset> _hero;
  Kind _kind = Kind::Hero;
  // The heading's parts; a bare track has none.
  engine::Image* _image = nullptr;
  engine::Text *_name = nullptr, *_xpLbl = nullptr, *_currentLevel = nullptr;
  engine::Image* _xpRing = nullptr;
  engine::GameObject* _heroXPGroup = nullptr;
  engine::Slider *_slider = nullptr, *_sliderBG = nullptr;
  engine::ScrollRect* _scrollView = nullptr;
  std::map<int, engine::Ref<UIUnlockProgressEntry>> _unlocks;
  float _start = 0, _end = 0;
  engine::Ref<UIRunHistorySummary> _owner;

  // A province track with the province's artifact unlocks as awards at their percent; the asset
  // of province None is the mastery track, with the active cards of its ability unlocks at their
  // level. Without an asset the track stays empty.
  void LoadProvince(std::shared_ptr<ProvinceUnlocksAsset> unlocks, UIRunHistorySummary* owner);
  // A hero's level track, the hero's unlock cards above level 1 as awards at their level.
  void LoadHero(const std::shared_ptr<HeroAsset>& hero, UIRunHistorySummary* owner);
  // The progress before and after (a province's share of 20000 XP, the mastery level's share of
  // 130, or a hero's level with its fraction); the milestones below the start light up at once.
  void UpdateProgress(float start, float end);
  // The nearest whole number, halves going to the even one.
  static int RoundToInt(float v);

  // The track's own details panel, made on first use over the track's screen.
  UIItemDetails* Details();
  float Maximum() const;
  float Scale() const;
  // One update of the growing bar at the unscaled value v.
  void Reach(float v);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  // Shows the milestones wholly inside the visible part of the track; the others are cut by its
  // edges or scrolled away.
  void ShowEntriesInView();
  void MakeEntries(int count, int first, int step, bool isLevel, float width, bool hide);
  // The track's clipped strip, scrolling sideways over a content as wide as the strip at first.
  static engine::ScrollRect* StripView(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                                       engine::Vector2 size);
  static void BuildStrip(UIUnlockProgress* t, engine::ScrollRect* strip, engine::Vector2 size);
  engine::Routine Refresh();
  engine::Transform* _view = nullptr;
  engine::Transform* _content = nullptr;
  float _contentWidth = 0;
  engine::Ref<UIItemDetails> _details;
};

// The unlock overview: a track per province of the content's unlock list (the mastery track among
// them) and per unlocked hero of the roster, made on its first frame, on two tabs.
class UIAllUnlockProgress : public engine::Component {
 public:
  // Builds the window filling parent, hidden tabs and all, its tracks made on its first frame.
  static UIAllUnlockProgress* Build(engine::Transform* parent);

  std::vector<std::shared_ptr<ProvinceUnlocksAsset>> _provinces;
  engine::GameObject *_provincesGO = nullptr, *_heroesGO = nullptr;
  engine::Transform *_provinceList = nullptr, *_heroList = nullptr;
  engine::Text* _titleLbl = nullptr;
  std::vector<engine::Ref<UIUnlockProgress>> _provinceTracks, _heroTracks;

  void OnProvinces_Clicked();
  void OnHeroes_Clicked();
  void OnClose_Clicked();

 protected:
  void Start() override;

 private:
  UIUnlockProgress* AddTrack(engine::Transform* list, const std::string& name);
};
