#pragma once
// A progress track of milestones: province XP (percent marks 5 to 50), the profile's mastery
// level (marks 4 to 130) or a hero's level (marks 1 to 10). Each milestone shows its mark and up
// to two awards. When the track is enabled it refreshes: after a second the gained bar grows from
// the start value to the end value over two seconds, each milestone reached lights up, and on a
// run summary the awards of milestones passed beyond the start join the summary's unlock list.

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
  static constexpr float WAIT_SECONDS = 1, GROW_SECONDS = 2;

  // Builds a track of that width and height, centred on the parent's middle plus at.
  static UIUnlockProgress* Create(engine::Transform* parent, const std::string& name, engine::Vector2 at,
                                  engine::Vector2 size);

  std::shared_ptr<ProvinceUnlocksAsset> _province;
  Kind _kind = Kind::Hero;
  engine::Slider *_slider = nullptr, *_sliderBG = nullptr;
  engine::ScrollRect* _scrollView = nullptr;
  std::map<int, engine::Ref<UIUnlockProgressEntry>> _unlocks;
  float _start = 0, _end = 0;
  engine::Ref<UIRunHistorySummary> _owner;

  // A province track (province None: the mastery track) with the province's unlocks as awards.
  void LoadProvince(std::shared_ptr<ProvinceUnlocksAsset> unlocks, Province province, UIRunHistorySummary* owner);
  // A hero's level track.
  void LoadHero(const std::shared_ptr<HeroAsset>& hero, UIRunHistorySummary* owner);
  void UpdateProgress(float start, float end);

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
  void MakeEntries(int count, int first, int step, bool isLevel);
  engine::Routine Refresh();
  engine::Transform* _content = nullptr;
  float _contentWidth = 0;
  engine::Ref<UIItemDetails> _details;
};
