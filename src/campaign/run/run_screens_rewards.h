#pragma once
// What the run's rules ask of the screens that give the player rewards: the cards that fly to the
// menu bar, the pick panels and pickers made when a reward is offered, the backpack screen, the
// reward screen after a won battle and the story encounter's own pick panel and card list. The
// screens stand a layer above the run (run_screens.h says how a rule finds one); a method is here
// only because a rule of the run calls it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/run/run_screens.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class ArtifactAsset;
class CardAsset;
class GameManager_Gauntlet;
class GauntletItem;
class GauntletStage;
class HeroVisual;
namespace Artifact {
enum class Rarity : int;
}

// The reward screens the run makes when it needs one (UIRunRewards, on the run scene's run
// manager): the cards that fly where a reward is kept, the run's pick panels, the transmutation,
// the card-upgrade picker and the boon pick.
class RunRewardScreens : public ScreenSlot<RunRewardScreens> {
 public:
  // What a pick answers: the artifact chosen (null when the entry taken is none).
  using Picked = std::function<void(const std::shared_ptr<ArtifactAsset>& chosen)>;

  // ---- the cards that fly to the menu bar ----
  // A card of the artifact (its ability's face when it carries one) from the world position pos
  // (the zero position: the middle of the screen) to the icon, after the extra delay.
  virtual void FlyCard(const engine::Vector3& pos, const std::shared_ptr<ArtifactAsset>& artifact, MenuBarLocation to,
                       float extraDelay) = 0;
  // The same with the face shown as an injury or a bane, after a second's pause.
  virtual void FlySpecial(const engine::Vector3& pos, const std::shared_ptr<ArtifactAsset>& artifact,
                          MenuBarLocation to, bool injury, bool bane) = 0;
  // A consumable's card from pos to the backpack.
  virtual void FlyConsumable(const engine::Vector3& pos, const std::shared_ptr<GauntletItem>& item, bool upgraded) = 0;

  // ---- the run's pick panels (each false when there is no screen to show it on) ----
  // Abilities (or artifacts) drawn for the squad and the current province at the rarity (None:
  // rolled from the roll table).
  virtual bool OfferCards(bool abilities, Artifact::Rarity rarity) = 0;
  virtual bool OfferMinions() = 0;
  virtual bool OfferConsumables() = 0;
  // Three bundles of numCards cards drawn for the hero; taken runs once one is confirmed.
  virtual bool OfferHeroBundles(HeroVisual* hero, int numCards, std::function<void()> taken) = 0;
  // The Arena's challenges, each card shown as a bane: the panel shown (held by reference; it goes
  // once confirmed), or none.
  virtual engine::Ref<engine::Component> OfferChallenges(const std::vector<std::shared_ptr<ArtifactAsset>>& cards,
                                                         Picked picked) = 0;
  // The transmutation dialog for the backpack's ability cards, or for its artifacts.
  virtual void Transmute(bool artifacts) = 0;
  // The card-upgrade picker: count cards of the backpack upgraded, up to the rarity.
  virtual void UpgradeCards(int count, Artifact::Rarity upTo) = 0;
  // The boon pick of the run's boon manager.
  virtual void ShowBoonPicker() = 0;

 protected:
  ~RunRewardScreens() = default;
};

// The backpack screen (UIGauntletBackpack), found on the run manager's backpack object: the
// consumables and the backpack's list tell it of their changes.
class RunBackpackScreen {
 public:
  // The live run's backpack screen, or null.
  static RunBackpackScreen* Current();
  static RunBackpackScreen* Of(const GameManager_Gauntlet* run);

  // Equips the owned consumable copy on a free quick slot; true when equipped.
  virtual bool AssignPotion(const std::shared_ptr<GauntletItem>& potion) = 0;
  // The run's consumables changed: the count of new ones and the consumables' page, when it shows.
  virtual void ConsumablesChanged() = 0;
  // Unequips the artifact from every hero and deck of the squad and takes it off its tile.
  virtual void TakeOut(const std::shared_ptr<ArtifactAsset>& artifact) = 0;

 protected:
  ~RunBackpackScreen() = default;
};

// The reward screen after a won battle (UIGauntletBattleWon), found on the run manager's
// reward-screen object.
class RunRewardScreen {
 public:
  static RunRewardScreen* Of(const GameManager_Gauntlet* run);

  // Opens the screen with the stage's rewards.
  virtual void Show(std::shared_ptr<GauntletStage> stage) = 0;

 protected:
  ~RunRewardScreen() = default;
};

// A pick panel already on a screen (the story encounter's, UIBattleWonPick): a story reward shows
// its own offer on it.
class RunPickPanel {
 public:
  // The first pick panel on home or under it, or null.
  static RunPickPanel* Under(const engine::GameObject* home);

  // Shows the offer alone, without the gold alternative: the entries before go, the title key
  // (empty: the title stays), each card marked upgraded when it is in upgraded. The panel's OK
  // puts the chosen card in the backpack and flies it there; picked is told which it was.
  virtual void Offer(const std::string& titleKey, const std::vector<std::shared_ptr<ArtifactAsset>>& offer,
                     const std::vector<std::shared_ptr<ArtifactAsset>>& upgraded, RunRewardScreens::Picked picked) = 0;

 protected:
  ~RunPickPanel() = default;
};

// A card list already on a screen (the story encounter's, UICardPicker): the player chooses one
// of the cards or consumables it lists, and the story reward does the rest.
class RunCardPicker {
 public:
  // The first card list on home or under it, or null.
  static RunCardPicker* Under(const engine::GameObject* home);

  // Each clears the list first.
  // The squad's consumables.
  virtual void ChooseConsumable(std::function<void(std::shared_ptr<GauntletItem>)> chosen) = 0;
  // The given ability cards.
  virtual void ChooseAbility(const std::vector<std::shared_ptr<CardAsset>>& cards,
                             std::function<void(std::shared_ptr<CardAsset>)> chosen) = 0;
  // The backpack's passive artifacts.
  virtual void ChooseArtifact(std::function<void(std::shared_ptr<ArtifactAsset>)> chosen) = 0;

 protected:
  ~RunCardPicker() = default;
};
