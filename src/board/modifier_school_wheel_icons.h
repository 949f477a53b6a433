#pragma once
// Small icons other screens place and drive: one icon of the active battle modifiers' bar, a
// school's icon with its description, one outcome of a pass/fail roll or the reward wheel, and a
// drawer that slides its content in and out. None reads game state by itself.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

class ArtifactAsset;
class BaneAsset;
enum class BattleModifier : int;
enum class BlessingID : int;
enum class ComboType : int;
enum class CurseID : int;
enum class WheelItem : int;
namespace engine {
class Image;
class Text;
}  // namespace engine

class BattleModifierIcon : public engine::Component {
 public:
  engine::Image* _icon = nullptr;
  engine::Text* _iconText = nullptr;
  engine::GameObject* _hoverDesc = nullptr;
  engine::Text* _hoverDescTitleText = nullptr;
  engine::Text* _hoverDescBodyText = nullptr;
  std::shared_ptr<ArtifactAsset> _artifact;
  std::shared_ptr<BaneAsset> Bane;

  BattleModifier ModifierType() const { return _modType; }
  CurseID Curse() const { return _curse; }
  BlessingID Blessing() const { return _blessing; }

  // Sets the icon up for a modifier: its picture and texts by kind, a custom message in place of
  // the kind's own where one is given.
  void UpdateIcon(BattleModifier modType, const std::string& customTitle, const std::string& customMessage,
                  CurseID curse, BlessingID blessing, const std::string& icon, int count,
                  std::shared_ptr<ArtifactAsset> artifact);
  void UpdateBane(std::shared_ptr<BaneAsset> bane);
  void UpdateCount(int newCount);
  void ToggleIconText(bool on);
  // The hover: the description box of an icon without an artifact, else its preview card.
  void RollToggle_Desc(bool on);
  // The run's shared preview card shows the artifact behind the icon, else its bane's card, once
  // while the pointer stays; off (or with neither) it is hidden.
  void TogglePreviewCard(bool on);
  bool CardLoaded() const { return _cardLoaded; }

 private:
  bool _cardLoaded = false;
  BattleModifier _modType{};
  CurseID _curse{};
  BlessingID _blessing{};
};

class SchoolIconVisual : public engine::Component {
 public:
  engine::Image* _image = nullptr;
  engine::GameObject* _descBox = nullptr;
  engine::Text* _text = nullptr;

  ComboType School() const { return _school; }
  void SetSchool(ComboType school);
  bool Used() const { return _used; }
  void SetUsed(bool used);
  void DarkenIcon();
  void BrightenIcon();
  void OnRollover_ShowDescription();
  void OnRollout_HideDescription();

 protected:
  void Start() override;

 private:
  ComboType _school{};
  bool _used = false;
  engine::Vector3 _startingScale{1, 1, 1};
};

class WheelIconVisual : public engine::Component {
 public:
  engine::Image* _wheelIcon = nullptr;
  engine::Text* _wheelText = nullptr;
  engine::GameObject* _popupDesc = nullptr;
  engine::Text* _descTitleText = nullptr;
  engine::Text* _descText = nullptr;
  // The winning slot's particles by colour.
  engine::GameObject *_particle_Purple = nullptr, *_particle_Red = nullptr, *_particle_Blue = nullptr,
                     *_particle_Yellow = nullptr, *_particle_Green = nullptr, *_particle_Seafoam = nullptr,
                     *_particle_Orange = nullptr, *_particle_White = nullptr;

  WheelItem Item() const { return _item; }
  void SetWheelIcon(WheelItem item, int amount);
  void SetDescriptionText(WheelItem item, const std::string& text);
  void SetEventPassFailResult(WheelItem item);
  void SetAsWinningPrize();
  void ToggleSubtext(bool on);
  void TogglePopup(bool on);

 private:
  WheelItem _item{};
};

class IconSliderVisual : public engine::Component {
 public:
  engine::GameObject* _controller = nullptr;
  float _offsetSize = 400;
  bool Open() const { return _open; }
  void OnClick_ToggleDrawer();
  void OpenDrawer();
  void CloseDrawer();

 private:
  bool _open = true;
};
