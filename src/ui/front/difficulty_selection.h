#pragma once
// The difficulty screen shown before a new campaign run: the campaign's levels side by side
// (scrolled with the arrows or the bar), each with its modifiers and its XP bonus. The player may
// choose any level up to one above the highest level the profile has beaten (the tutorial counts
// as Casual beaten); the levels above are locked. A choice stores the level in the settings,
// clears the active banes and opens the campaign team builder. The tutorial button starts the
// tutorial run with its fixed squad. Banes and Fixed Banes open the two bane windows, where the
// Apex level's banes are ranked with apex levels; they are usable once Apex is, and store Apex as
// the run's level. Back returns to the screen below.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "foundation/types/campaign_types.h"

class UIBanes;
class UIFixedBanes;
namespace engine {
class Button;
class Scrollbar;
class Text;
class Transform;
}  // namespace engine

class UIDifficultySelection : public engine::Component {
 public:
  // The bane list the bane windows offer.
  static constexpr const char* BANE_LIST = "Difficulties/Apex";

  // One level of the list.
  struct Entry {
    GameDifficulty Difficulty = GameDifficulty::Normal;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> XPLbl, ModifiersLbl;
    engine::Ref<engine::GameObject> LockGO;
    // Usable up to one level above diff.
    void SetLocked(GameDifficulty diff);
    void UpdateLbl();
  };

  // The screen filling parent.
  static UIDifficultySelection* Build(engine::Transform* parent);

  std::vector<Entry> _difficulties;
  engine::Ref<UIBanes> _banesWindow;
  engine::Ref<UIFixedBanes> _fixedBanesWindow;
  engine::Ref<engine::Scrollbar> _difficultySlider;
  engine::Ref<engine::Button> _banesBtn, _fixedBanesBtn;
  float _arrowMoveDist = 0.202f;

  // The entry of a level, or null.
  const Entry* EntryOf(GameDifficulty d) const;

  void OnCasual_Clicked() { Choose(GameDifficulty::Casual); }
  void OnNormal_Clicked() { Choose(GameDifficulty::Normal); }
  void OnHard_Clicked() { Choose(GameDifficulty::Hard); }
  void OnExpert_Clicked() { Choose(GameDifficulty::Expert); }
  void OnChallenger_Clicked() { Choose(GameDifficulty::Challenger); }
  void OnHeroic_Clicked() { Choose(GameDifficulty::Heroic); }
  void OnMythic_Clicked() { Choose(GameDifficulty::Mythic); }
  void OnNightmare_Clicked() { Choose(GameDifficulty::Nightmare); }
  void OnApex_Clicked() { Choose(GameDifficulty::Apex); }
  void OnTutorial_Clicked();
  void OnLeft_Clicked();
  void OnRight_Clicked();
  void OnBack_Clicked();
  void OnBanes_Clicked();
  void OnFixedBanes_Clicked();

  // Stores the level (a locked one is refused and logged) and goes on to the team builder.
  void Choose(GameDifficulty d);
  void ClearBanes();
  void TeamBuilder();

 protected:
  void Start() override;

 private:
  void ScrollTo(float value);
};
