#pragma once
// The Arena's shop between battles: a panel inside the level's progress popup,
// hidden until the player presses the popup's shop button. Each progress popup
// brings a new panel whose stock is made when the popup first shows: two perks
// with a price, one shop entry (a town shop or the quartermaster, free to enter
// again and again), one fate option (a free benefit paid with an injury or a
// challenge) and a squad heal whose price rises for the whole Arena run. The
// transmutation of an artifact stands beside them.
//
// Every option is a UIArenaShopButton whose fields say what it does and what it
// costs; the panel lays out all the options the Arena knows (the table in
// arena_shop.cpp) and shows the drawn ones. Options that open a map popup (a
// town shop, the pick of three, the free cards, the shrine) send the progress
// popup to the back of the queue, so the opened popup shows first and the
// progress popup comes back after it with the shop as it was.
//
// The stock's flags (which options are shown, which perks are taken) are
// written with the Arena's save while the progress popup is on screen, and a
// restored level shows the same stock.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "campaign/run/run_screens_popups.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class ArtifactAsset;
class BaneAsset;
class HeroVisual;
class UIArenaShop;
class UICardPicker;
namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

class UIArenaShopButton : public engine::Component {
 public:
  enum class ID : int {
    HeroPick3 = 0,
    CardPile = 1,
    UpgradeAbility = 2,
    TransmuteArtifact = 3,
    TransmuteAbility = 4,
    Shrine = 5,
    HealHero = 6,
    HealTeam = 7,
    Shop_Trainer = 8,
    Shop_Alchemist = 9,
    Shop_Forge = 10,
    Shop_Trader = 11,
    Shop_Mentor = 12,
    Shop_Outpost = 13,
    Remove2RandomConditions = 14,
    HeroRemoveCondition = 15,
    Essence = 16,
    Shop_Quartermaster = 17,
    ItemPick3 = 18,
    Duplicate_Ability = 19,
    Artifact_Pick3 = 20,
    Gold = 21,
    HeroRandomAbility = 22,
    UpgradeRandomAbility = 23
  };
  static constexpr engine::Vector2 SIZE{180, 300};

  // ---- authored ----
  ID _effect = ID::Gold;
  std::shared_ptr<ArtifactAsset> _injury;
  std::shared_ptr<BaneAsset> _challenge;
  std::string _sprite;
  std::string _titleText, _text, _fateBadText;
  int _goldCost = 0;
  int _value = 0;
  engine::Text *_titleLbl = nullptr, *_lbl = nullptr, *_fateBadLbl = nullptr, *_btnLbl = nullptr;
  engine::Button* _btn = nullptr;
  engine::Image* _image = nullptr;

  // ---- set while shown ----
  int _actualCost = 0;
  engine::Ref<HeroVisual> _heroToGetInjury;
  bool _used = false;

  ID Effect() const { return _effect; }
  const std::shared_ptr<ArtifactAsset>& Injury() const { return _injury; }
  const std::shared_ptr<BaneAsset>& Challenge() const { return _challenge; }
  bool Used() const { return _used; }
  void SetUsed(bool used) { _used = used; }
  bool Interactable() const;
  bool IsFate() const { return _injury || _challenge; }

  // The option's price after the Arena's perk bane: the authored price plus its
  // percentage, rounded half to even.
  static int CostWithBane(int goldCost);
  // Labels, price and usable state, as every showing and purchase redraws them.
  void Show();
  void Refresh();
  void Buy();
  // The kind's action; answers whether the progress popup steps aside for a
  // popup it queued.
  bool Execute(ID effect);
  // The progress popup to the back of the queue, so what was queued shows
  // first.
  void Requeue();

  // The squad's heroes who could receive the injury: neither the exempt hero
  // nor one who carries it already.
  std::vector<HeroVisual*> InjuryCandidates() const;

 protected:
  void OnEnable() override;

 private:
  UIArenaShop* Shop() const;
};

// The shop is what the Arena stocks and saves (RunArenaShop).
class UIArenaShop : public engine::Component, public RunArenaShop {
 public:
  static constexpr engine::Vector2 PANEL{1000, 600};
  static UIArenaShop* Build(engine::Transform* parent, const std::string& name);

  std::vector<engine::GameObject*> _shopOptions, _shopBtns, _fateOptions;
  UIArenaShopButton* _transmuteBtn = nullptr;
  engine::GameObject* _heroesGO = nullptr;
  std::array<engine::Image*, 3> _heroImages{};
  std::array<engine::Text*, 3> _heroLbls{};
  std::array<engine::Button*, 3> _heroBtns{};
  engine::GameObject *_optionsHolder = nullptr, *_healthHolder = nullptr;
  engine::Button* _backBtn = nullptr;
  engine::Text *_healText = nullptr, *_healCostText = nullptr;
  engine::Button* _healBtn = nullptr;
  engine::Ref<UICardPicker> _cardPicker;
  int _healHeroFor = 20;
  int _removeConditionsHero = 1;
  int _gainRandomAbility = 2;
  bool _healHero = false, _removeCondition = false, _randomAbilities = false;

  bool IsSet() const { return _set; }
  // Makes the stock, once per panel.
  void Set() override;
  // Restores a saved stock (nothing when a list is missing or does not fit the
  // panel's options).
  void Load(const std::vector<bool>* shopOptions, const std::vector<bool>* shopBtns,
            const std::vector<bool>* usedShopOptions, const std::vector<bool>* fateOptions) override;
  void Refresh();
  int HealPrice() const;
  std::vector<bool> ShopOptions() const override;
  std::vector<bool> ShopBtns() const override;
  std::vector<bool> UsedShopOptions() const override;
  std::vector<bool> FateOptions() const override;
  UICardPicker* CardPicker();
  UIArenaShopButton* Option(engine::GameObject* go) const;

  void OnHealTeam_Clicked();
  // The hero choice of the heal, remove-condition and random-ability options.
  void OpenHeroChoice(UIArenaShopButton::ID kind);
  void OnHero_Clicked(int slot);
  void OnHero1_Clicked() { OnHero_Clicked(0); }
  void OnHero2_Clicked() { OnHero_Clicked(1); }
  void OnHero3_Clicked() { OnHero_Clicked(2); }
  bool HeroChoiceOpen() const;

  // The Arena's conditions the squad holds (kind 14) or one hero holds, as
  // (holder, artifact).
  static std::vector<std::pair<HeroVisual*, std::shared_ptr<ArtifactAsset>>> HeldConditions(HeroVisual* only);
  // Removes count random held conditions (from the hero when one is given),
  // each from its holder.
  static void RemoveConditions(int count, HeroVisual* only);
  // Abilities of the duplicate option: backpack abilities that are no
  // ultimates, leaving out legendary, heirloom, shard and boon artifacts.
  static std::vector<std::shared_ptr<ArtifactAsset>> DuplicableAbilities();
  void DuplicateAbility();

 protected:
  void OnEnable() override;

 private:
  void ShowOptionsView();
  bool _set = false;
};
