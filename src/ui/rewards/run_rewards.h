#pragma once
// The run's reward screens made when a reward is given or offered, on the run manager's object of
// every scene with the run's screens: the cards that fly from where a reward appeared to the menu
// bar's icon where it is kept (visual only; the gold card pays its amount as it is loaded), the
// pick panels of the run (a pick of three for a story, a quest's reward, a shop's offer, the start
// province's bonus, the Arena's challenges and hero bundles, the console), the transmutation
// dialog, the card-upgrade picker and the boon pick. The run's rules start them through
// RunRewardScreens; the screens call the pick panels here directly.
//
// A pick panel of the run stands over the map's popups (GameManager_Gauntlet::PickersParent),
// without the gold alternative. Confirming puts the pick in the backpack (its card flies there),
// calls the callback with the chosen entry (a card, a consumable or a hero bundle; null answers
// nothing) and the panel goes. Each answers the panel shown, or null (logged) when there is no
// screen to show it on.

#include <functional>
#include <memory>
#include <vector>

#include "campaign/run/run_screens_rewards.h"
#include "engine/core/object.h"

class GameManager_Gauntlet;
class HeroAsset;
class UIAbilityTransmutation;
class UIBattleWonPick;
class UIBoonPicker;
enum class ComboType : int;

namespace run_picks {

using PickCallback = std::function<void(engine::Component* entry)>;

// Abilities (or artifacts) drawn for the squad and the current province at the rarity (None:
// rolled from the roll table), for the hero when one is given; disableOKButton keeps OK off.
UIBattleWonPick* Pick3(GameManager_Gauntlet& run, bool pickAbilities, Artifact::Rarity rarity, PickCallback callback,
                       const HeroAsset* specificHero = nullptr, bool disableOKButton = false);
// The given artifacts, as they are.
UIBattleWonPick* Pick3(GameManager_Gauntlet& run, const std::vector<std::shared_ptr<ArtifactAsset>>& cards,
                       PickCallback callback);
// Three different minion cards of a rolled rarity; none when the catalogue has two or fewer.
UIBattleWonPick* Pick3_Minions(GameManager_Gauntlet& run, PickCallback callback);
// Three different consumables of a rolled rarity from the content's list (as many as it has,
// when fewer); the taken one joins the run's consumables, and the callback gets its card.
UIBattleWonPick* Pick3_Potions(GameManager_Gauntlet& run, PickCallback callback);
// Three bundles of numCards cards (1 to 3) drawn for the hero.
UIBattleWonPick* Pick3_HeroBundle(GameManager_Gauntlet& run, HeroVisual* hero, int numCards, PickCallback callback);
// The Arena's challenges, each card shown as a bane; taking one puts nothing in the backpack.
UIBattleWonPick* Pick3Challenge(GameManager_Gauntlet& run, const std::vector<std::shared_ptr<ArtifactAsset>>& banes,
                                PickCallback callback);

}  // namespace run_picks

class UIRunRewards : public engine::Component, public RunRewardScreens {
 public:
  // The screens on the run manager's object, or null.
  static UIRunRewards* Of(const GameManager_Gauntlet* run);
  // Puts the screens on the run manager's object of a scene with the run's screens.
  static UIRunRewards* AddTo(GameManager_Gauntlet* run);

  // ---- RunRewardScreens ----
  void FlyCard(const engine::Vector3& pos, const std::shared_ptr<ArtifactAsset>& artifact, MenuBarLocation to,
               float extraDelay) override;
  void FlySpecial(const engine::Vector3& pos, const std::shared_ptr<ArtifactAsset>& artifact, MenuBarLocation to,
                  bool injury, bool bane) override;
  void FlyConsumable(const engine::Vector3& pos, const std::shared_ptr<GauntletItem>& item, bool upgraded) override;
  bool OfferCards(bool abilities, Artifact::Rarity rarity) override;
  bool OfferMinions() override;
  bool OfferConsumables() override;
  bool OfferHeroBundles(HeroVisual* hero, int numCards, std::function<void()> taken) override;
  engine::Ref<engine::Component> OfferChallenges(const std::vector<std::shared_ptr<ArtifactAsset>>& cards,
                                                 Picked picked) override;
  // One dialog, made on first use and kept.
  void Transmute(bool artifacts) override;
  void UpgradeCards(int count, Artifact::Rarity upTo) override;
  // Made under the boon manager the first time.
  void ShowBoonPicker() override;

  // A gold card of the amount, flown from pos to the gold counter. Like every gold card it pays its
  // amount into the run's gold as it is loaded.
  void FlyGold(const engine::Vector3& pos, int amount);
  // A card of the school's province stones and their amount, flown from pos to the backpack.
  void FlyStones(const engine::Vector3& pos, ComboType combo, int amount);

  // The transmutation dialog once made, or null.
  UIAbilityTransmutation* Transmutation() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  GameManager_Gauntlet* Run() const;

  engine::Ref<UIAbilityTransmutation> _transmutation;
  engine::Ref<UIBoonPicker> _boonPicker;
};
