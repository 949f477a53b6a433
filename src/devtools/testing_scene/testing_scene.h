#pragma once
// The testing scene ("Testing_MainGame"), a developer scene that starts a campaign battle at
// once: TestingController prepares a test run (profile slot One, the Gauntlet mode, a
// difficulty, an optional bane at its highest rank, a squad "test" of three heroes, chosen or
// drawn without repeats) and loads the run scene beside itself. Its small screens: a battle
// hero's settings panel (set health, heal), opened by a touch or a right click on the hero, and a
// menu that switches between three picking screens that carry only their wiring.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "foundation/types/campaign_types.h"

class BaneAsset;
class DB_HeroVisual;
class HeroAsset;
class HeroVisual;
namespace engine {
class Dropdown;
class InputField;
class Transform;
}  // namespace engine

class TestingController : public engine::Component {
 public:
  static constexpr const char* SQUAD_NAME = "test";
  // Heroes for the squad's slots 1 to 3; an empty slot gets a hero drawn at random.
  std::array<std::shared_ptr<HeroAsset>, 3> _startingHeroes;
  std::shared_ptr<BaneAsset> _bane;
  GameDifficulty Difficulty = GameDifficulty::Normal;

 protected:
  // The set-up runs when the object wakes: its fields are set before it is activated.
  void Awake() override;
};

// The hero settings panel: the picked battle hero's health to set, and a full heal.
class UITesting_Hero : public engine::Component {
 public:
  engine::InputField* _healthInput = nullptr;
  engine::Ref<HeroVisual> _selectedHero;

  void Show(HeroVisual* hero);
  void Hide();
  // Heals the hero by its maximum health (Direct, source 0, with the heal effect).
  void OnHealBtn_Clicked();
  // A whole number in the input becomes the hero's health; anything else changes nothing.
  void SetHealth(engine::InputField* input);
};

// On a battle hero's object: a touch (pointer 0) or a right click (pointer -2) opens the hero's
// settings; a left click does nothing.
class UITesting_HeroBtn : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<UITesting_Hero> HeroSettings;
  engine::Ref<HeroVisual> _hero;  // taken from the same object on first use when empty

  void OnPointerClick(engine::PointerEventData& eventData) override;
};

class UITesting_Menu : public engine::Component {
 public:
  engine::GameObject *MenuGO = nullptr, *CardPickingGO = nullptr, *HeroPickingGO = nullptr, *EquipPickingGO = nullptr;
  void OnPickCardsBtn_Clicked() { Open(CardPickingGO); }
  void OnPickHerosBtn_Clicked() { Open(HeroPickingGO); }
  void OnPickEquipBtn_Clicked() { Open(EquipPickingGO); }
  void OnPlayBtn_Clicked() {}

 private:
  void Open(engine::GameObject* screen);
};

// The picking screens: scene wiring only, no operations.
class UITesting_CardPicking : public engine::Component {
 public:
  engine::GameObject *_menu = nullptr, *_cardTemplate = nullptr, *_cards = nullptr;
  engine::Transform *_heroCardsRoot = nullptr, *_allCardsRoot = nullptr;
  engine::Dropdown* _typeDropdown = nullptr;
  engine::InputField* _search = nullptr;
  int _side = 0, _deck = 0, _deckIndex = 0;
};

class UITesting_ArtifactPicking : public engine::Component {
 public:
  engine::GameObject *_menu = nullptr, *_cardTemplate = nullptr, *_cards = nullptr;
  engine::Transform *_heroCardsRoot = nullptr, *_allCardsRoot = nullptr;
  engine::Dropdown* _tierDropdown = nullptr;
  int _side = 0, _deck = 0, _deckIndex = 0;
};

// The hero-picking screen: a hero card for each hero of the roster, in rows of a scrolled list, and
// a hidden card of the same look as the pick template.
class UITesting_HeroPicking : public engine::Component {
 public:
  static constexpr int PICKS_PER_ROW = 4;

  engine::GameObject *_menu = nullptr, *_pickTemplate = nullptr;
  engine::Transform* _listRoot = nullptr;
  std::vector<engine::Ref<DB_HeroVisual>> _heroPicks;
  int _side = 0, _hero = 0;
};

// A shared host for sequences, made on first use.
class CoroutineGO : public engine::Component {
 public:
  static CoroutineGO* Instance();

 protected:
  void OnDestroy() override;

 private:
  static engine::Ref<CoroutineGO> _instance;
};

// Does nothing.
class TurnMaker : public engine::Component {};

namespace TestingScene {
// Registers the scene Settings::Scenes::TESTING_SCENE: its controller, the menu and its picking
// screens, the hero settings panel, and the hero buttons put on each battle hero once the battle
// stands.
void Register();
}  // namespace TestingScene
