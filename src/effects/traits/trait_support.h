#pragma once
// What the monster trait families share beyond the trio status: a trait's identity in one line
// (a mark that never ticks, its picture shown or not) over a family base, and the board questions
// the traits ask (the bearer's row, a side's heroes, its weakest living hero).
//
//   class StatusEffect_Erosion : public TraitOf<TurnStartTrait, EffectID::Erosion> { ... };
//   class StatusEffect_HolyFervor
//       : public TraitOf<TurnStartTrait, EffectID::HolyFervor, StatusType::None, StatusType::None> {...};

#include <functional>
#include <vector>

#include "effects/status_appliers/trio_status.h"

class EventTurnStarted;
class HeroVisual;
class ICharacter;
class Player;

// A family base (derived from TrioStatusBase) with a trait's identity: EffectType Mark, the icon
// Begin shows (None: none), the icon the status reports, and the hero flag it holds while it lasts.
template <class Base, EffectID Id, StatusType Shown = StatusType::CardImage,
          StatusType Reported = StatusType::CardImage, HeroEffects Flag = HeroEffects::None>
class TraitOf : public Base {
 public:
  EffectID Effect() const override { return Id; }
  EffectTypeID EffectType() const override { return EffectTypeID::Mark; }
  StatusType Icon() const override { return Reported; }

 protected:
  StatusType OwnIcon() const override { return Shown; }
  HeroEffects HeroFlag() const override { return Flag; }
  int MinionFlag() const override { return NO_MINION_FLAG; }
};

// A trait that acts at a turn start: by default its own side's (Hears decides).
class TurnStartTrait : public TrioStatusBase {
 protected:
  void OnBegin() override;
  virtual bool Hears(const Player* side) const { return IsBearersSide(side); }
  virtual void OnTurn() = 0;

 private:
  void OnTurnStart(void*, EventTurnStarted& e);
};

namespace trait_support {
// The characters of the row neighbourhood of the character with the id (left, itself, right; the
// board's placeholder for an empty slot included, which the commands ignore). Empty without a board.
std::vector<ICharacter*> RowOf(int characterID);
// The side's battle heroes in hero order (hero1, hero2, hero3), those missing left out.
std::vector<HeroVisual*> HeroesOf(const Player* side);
// The side's heroes of the local player (the person's side).
std::vector<HeroVisual*> LocalHeroes();
// Among the heroes in order, the living one (health at least 1) with the lowest score; a later
// hero wins only with a strictly lower score; with none alive the first one; null for none.
HeroVisual* LowestLiving(const std::vector<HeroVisual*>& heroes, const std::function<float(HeroVisual*)>& score);
// The icon object's number, shown and set (nothing without an icon).
void ShowIconNumber(engine::GameObject* icon, int value);
}  // namespace trait_support
