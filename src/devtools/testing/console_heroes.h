#pragma once
// The Heroes tab of the testing panel: the six battle heroes (the local side's,
// then the enemy's) as portraits; a picked hero shows its stat sheet and can be
// healed, revived, killed, set to 1 health, given a status effect or a combo,
// have its cards looked through, or be replaced by any hero or monster of the
// collection through the hero-change dialog. Without a battle it does nothing.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devtools/testing/console_testing.h"
#include "engine/core/object.h"

class HeroAsset;
class HeroVisual;
class UIDeckManipulator;
class UINumericUpDown;
namespace engine {
class Dropdown;
class Image;
class Text;
class Transform;
}  // namespace engine

// Asks which hero or monster a battle hero becomes; OK swaps it in place: the
// same slot and id, the new hero's deck without its ultimate, an empty hand.
class UIConsoleChangeHero : public UIConsoleListTab {
 public:
  // Builds the hidden dialog under parent.
  static UIConsoleChangeHero* Build(engine::Transform* parent);

  engine::Text* _titleLbl = nullptr;
  engine::Image* _img = nullptr;
  int _hero = 0;  // battle id of the hero to replace
  std::shared_ptr<HeroAsset> _changeHero;
  std::function<void()> _okCallback;

  void Show(HeroVisual* hero, std::function<void()> okCallback);
  void OnHeroBtn_Clicked(const std::shared_ptr<HeroAsset>& hero);
  void OnOK_Clicked();
  void OnCancel_Clicked();
  const std::vector<std::shared_ptr<HeroAsset>>& Entries() const { return _entries; }

 protected:
  std::vector<ListEntry> Gather() override;
  void Select(size_t index) override;
  void Enabled() override;

 private:
  std::vector<std::shared_ptr<HeroAsset>> _entries;
};

class UIConsoleHeroes : public engine::Component {
 public:
  static constexpr int HERO_BUTTONS = 6;
  // Builds the hidden tab under the panel's display.
  static UIConsoleHeroes* Build(engine::Transform* panel);

  engine::GameObject* _heroDetailsGO = nullptr;
  std::vector<engine::Image*> _heroesImgs;
  engine::Image* _heroImg = nullptr;
  engine::Text* _nameLbl = nullptr;
  engine::Transform* _statsRoot = nullptr;
  UINumericUpDown *_mightFlat = nullptr, *_mightPercent = nullptr, *_agiFlat = nullptr, *_agiPercent = nullptr;
  engine::Dropdown *_deckCards = nullptr, *_deckLocation = nullptr, *_deckEffect = nullptr;
  engine::Dropdown *_statusEffectsDropdown = nullptr, *_comboDropdown = nullptr;
  UIConsoleChangeHero* _changeHero = nullptr;
  UIToaster* _notify = nullptr;
  // Battle ids: the local side's heroes, then the enemy side's.
  std::vector<int> _heroes;
  int _currentHero = 0;  // battle id; 0 while none is picked
  // Option text and what it queues on the picked hero, in the dropdown's order.
  std::vector<std::pair<std::string, std::function<void(HeroVisual*)>>> _statusEffectList;

  // Takes the battle heroes anew (what enabling the tab does).
  void Refresh();
  // Hero index (from 0) of the list; nothing when the list has no such hero.
  void OnHero_Clicked(int index);
  void OnHero1_Clicked() { OnHero_Clicked(0); }
  void OnHero2_Clicked() { OnHero_Clicked(1); }
  void OnHero3_Clicked() { OnHero_Clicked(2); }
  void OnHero4_Clicked() { OnHero_Clicked(3); }
  void OnHero5_Clicked() { OnHero_Clicked(4); }
  void OnHero6_Clicked() { OnHero_Clicked(5); }
  void LoadHero(HeroVisual* hero);
  HeroVisual* CurrentHero() const;
  void OnAgiFlat_Changed();
  void OnAgiPercent_Changed();
  void OnMighFlat_Changed() {}
  void OnMightPercent_Changed() {}
  void OnDeckManipulator_Clicked();
  void OnHeal_Clicked();
  void OnRevive_Clicked();
  void OnKill_Clicked();
  void On1HP_Clicked();
  void OnChange_Clicked();
  void OnAddStatusEffect_Clicked();
  void OnAddCombo_Clicked();
  // The texts of the stat rows, in order.
  std::vector<std::string> StatLines() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override { Refresh(); }

 private:
  void Toast(const std::string& text, float fadeTime);
};
