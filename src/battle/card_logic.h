#pragma once
// One card in a battle: the instance drawn into a hand, cast, queued and resolved, as opposed to
// the authored CardAsset it is made from (one asset can stand behind many cards in a battle).
//
// A card carries its battle id, its side and hero, its current AP cost, the up to three effect
// objects its asset names, and the flags a cast sets and reads. Every card made goes into a
// registry by id, because commands and effects carry card ids; a card stays resolvable until the
// battle scene is torn down and Clear() runs, even after it has left the hand.
//
// Main thread only; the registry is not locked.

#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "effects/framework/ability_effects.h"
#include "engine/core/kept_ref.h"
#include "engine/core/object.h"

class BoardSlot;
class CardAsset;
class HeroVisual;
class ICharacter;
class Player;
enum class CastTurn : int;

class CardLogic : public std::enable_shared_from_this<CardLogic> {
 public:
  // The id that stands for no card.
  static constexpr int NO_CARD = 0;

  // A new card registered under its id, or null outside a battle (no battle manager) or without an
  // asset. With id -1 the id is drawn from the block of the side's id (0 without a side).
  static std::shared_ptr<CardLogic> Create(std::shared_ptr<::CardAsset> card, ::Player* player, HeroVisual* hero,
                                           int id = -1);
  // As above, with the asset looked up in the card catalogue (the default card for an unknown id).
  static std::shared_ptr<CardLogic> Create(const std::string& cardID, ::Player* player, HeroVisual* hero, int id = -1);

  // The registered card; null for an unknown id, which is logged unless it is NO_CARD.
  static std::shared_ptr<CardLogic> Get(int id);
  // The registered card, or null for an unknown id, with no log: for the views that ask of every
  // card object they hold, many times a frame, whether it stands for a card.
  static CardLogic* Find(int id);
  static bool CardCreated(int id);
  // Forgets every registered card (battle scene teardown).
  static void Clear();

  // The AP cost now in force: the asset's APCost until something sets it.
  int CurrentAPCost() const;
  // Stores max(0, value) and raises EventCardAPCostChanged, even when the value is unchanged.
  void SetCurrentAPCost(int value);
  // A dazed hero's cards cost the asset's cost plus 2, whatever they were lowered to before.
  void DazeAPCost();
  // Back to the asset's cost; raises EventCardAPCostChanged, then EventAPCostReset.
  void ResetAPCost();

  int OverloadedAPUsed() const { return _overloadAPUsed; }
  void SetOverloadedAPUsed(int value);
  int AmmoUsed() const { return _ammoUsed; }
  void SetAmmoUsed(int value);

  void ComboFinisherExecuted(bool on) { FinisherExecuted = on; }

  // Makes the effect object of each slot whose class name is set and loads it with the slot's
  // values. A class the effect table does not hold is logged and leaves that slot as it was.
  void RefreshCardEffects(std::shared_ptr<::CardAsset> ca);

  // Slot 1 on the target (the caster for a self-cast slot); a Combo card landing inside an open
  // combo raises EventComboLanded first. A card without a slot-1 effect logs it and does nothing.
  void ActivateEffect1(ICharacter* caster, ICharacter* target, bool isCrit);
  // Slot 2, no combo test.
  void ActivateEffect2(ICharacter* caster, ICharacter* target, bool isCrit);
  // Slot 3. When its combo effect is Combo it is the combo payoff: nothing at all outside an open
  // combo, EventComboLanded and the effect inside one.
  void ActivateEffect3(ICharacter* caster, ICharacter* target, bool isCrit);
  // A trap card's slot 1 in its trap form, carrying slots 2 and 3.
  void ActivateTrap(ICharacter* caster, ICharacter* target);

  // The first filled slot whose object is exactly of that class (subclasses do not match).
  AbilityEffects* GetAbility(const std::type_info& type) const;
  template <class T>
  T* GetAbility() const {
    return static_cast<T*>(GetAbility(typeid(T)));
  }

  // The card's side. A card can outlive it (a queued command or a status still holds it when the
  // scene goes), so it reads null once the side has gone.
  engine::KeptRef<::Player> Player;
  std::shared_ptr<::CardAsset> CardAsset;
  std::unique_ptr<AbilityEffects> effect, effect2, effect3;
  int ID = 0;
  int _currentAPCost = -1;  // -1: the asset's APCost
  int _overloadAPUsed = 0;
  int _ammoUsed = 0;
  ::CastTurn CastTurn{};
  int ComboMultiplier = 0;
  bool FinisherExecuted = false;
  engine::Ref<HeroVisual> Hero;  // reads as none once the hero is gone
  bool ComboActive = false;
  std::map<BoardSlot*, bool> Dodged;
  bool IsCritical = false;
  bool VaviruianBow = false;
  bool BroadSword = false;
  bool Echoed = false;
  int HitBonusAmount = 0;

  CardLogic(const CardLogic&) = delete;
  CardLogic& operator=(const CardLogic&) = delete;
  ~CardLogic();

 private:
  struct Token {};

 public:
  // Made through Create only, which registers the card before its first cost is set.
  CardLogic(Token, std::shared_ptr<::CardAsset> ca, ::Player* owner, HeroVisual* hero, int id);

 private:
  // Logs a call on an empty slot and answers whether the slot is filled.
  bool SlotFilled(const AbilityEffects* slot, int number) const;
  std::string AssetName() const;
};
