#pragma once
// The General tab of the testing panel: sets the profile's hero levels,
// province progress and stones, and gives the running campaign blessings,
// curses and potions, and the local heroes full AP or fury. Operations that
// need a run or a battle do nothing without one.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/types/campaign_types.h"

class GauntletItem;
class HeroAsset;
class UIToaster;
namespace engine {
class Dropdown;
class Image;
class InputField;
class Slider;
class Text;
class Transform;
}  // namespace engine

// One hero row: portrait, name, a level slider (1 to 20) and its Set button.
class UIConsoleHeroProgressEntry : public engine::Component {
 public:
  static engine::GameObject* Build(engine::Transform* parent);
  engine::Image *_bg = nullptr, *_img = nullptr;
  engine::Text *_nameLbl = nullptr, *_levelLbl = nullptr;
  engine::Slider* _levelSlider = nullptr;
  std::shared_ptr<HeroAsset> _hero;

  void Load(const std::shared_ptr<HeroAsset>& hero, bool shade);
  void OnSlider_Changed(float value);
  // The hero's XP becomes the level table's XP of the level on the slider.
  void OnSetLevel_Clicked();
};

class UIConsoleGeneral : public engine::Component {
 public:
  static constexpr int PROVINCE_XP = 20000;
  static constexpr int EFFECT_COUNT = 3;
  // Builds the hidden tab under the panel's display.
  static UIConsoleGeneral* Build(engine::Transform* panel);

  engine::Transform* _heroProgressionHolder = nullptr;
  engine::Slider *_vaviruLevelSlider = nullptr, *_scorchedLevelSlider = nullptr, *_uzirLevelSlider = nullptr;
  engine::Text *_andorLevelLbl = nullptr, *_scorchedLevelLbl = nullptr, *_uzirLevelLbl = nullptr;
  engine::Dropdown* _potionDropdown = nullptr;
  engine::InputField *_arcanaInput = nullptr, *_elementalInput = nullptr, *_natureInput = nullptr,
                     *_lightInput = nullptr, *_voidInput = nullptr;
  std::map<std::string, std::shared_ptr<GauntletItem>> _potionsDict;
  UIToaster* _notify = nullptr;

  void RefreshHeroes_Clicked();
  void RefreshProvince_Clicked();
  void OnVaviruSlider_Changed(float value);
  void OnScorchedSlider_Changed(float value);
  void OnUzirSlider_Changed(float value);
  void OnVaviruSave_Clicked();
  void OnScorchedSave_Clicked();
  void OnuzirSave_Clicked();
  void OnResetHeroCollection_Clicked();
  void OnAP_Clicked();
  void OnMaxFury_Clicked();
  void AddBlessing(BlessingID id);
  void AddCurse(CurseID id);
  void OnAddPotionClicked();
  // Adds each input's whole number (0 when it is none) to the profile's stones
  // of its school.
  void OnStonesApply_Clicked();

 protected:
  void Start() override;

 private:
  void SaveProvince(engine::Slider* slider, int province);
  void Toast(const std::string& text, float fadeTime = 5);
};
