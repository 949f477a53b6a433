#pragma once
// What the per-ability spell-effect families share: a base whose eight hooks do nothing until a
// class gives one work, the slot steps by which a class lands the card's effect slots, the
// per-target landing (one arrival visual per target, each target taking its effect when its own
// visual arrives), and the guided flight of a projectile that a class moves itself.
//
// Slot steps. A class lists the slots it lands at a hook, in order, each with its test:
//   Always      the slot is activated without a look (slot 1 of every card);
//   IfFilled    activated only when the card has an effect in the slot, else skipped;
//   IfNamed     activated only when the card's asset names an effect class for the slot, else
//               skipped (a named class that could not be made still fails);
//   UntilEmpty  activated when the card has an effect in the slot; an empty slot ends the hook
//               there, so nothing after it at that hook happens.
// A card built without a second or third effect is ordinary content, so an empty slot is never
// an error; slot 1 without an effect is, and fails the hook (logged by the pipeline's guard).

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "spells/spell_effect_base.h"
#include "spells/spell_effect_generic.h"

class PlayerArea;

enum class SlotTest { Always, IfFilled, IfNamed, UntilEmpty };

struct SlotStep {
  int slot = 1;
  SlotTest test = SlotTest::Always;
  // Lands on the caster instead of the character in the destination slot.
  bool onCaster = false;
};

// The base of the families: every hook does nothing; a class overrides the ones it uses.
class FamilySpellEffect : public SpellEffectBase {
 public:
  void OnFire_Start(FXShoot*) override {}
  void OnFire_End() override {}
  void OnTravel_Start(FXShoot*) override {}
  void OnTravel_End() override {}
  void OnImpact_Start(FXShoot*) override {}
  void OnImpact_End() override {}
  void OnLinger_Start(FXShoot*) override {}
  void OnLinger_End() override {}

  // The card has an effect in slot 1..3.
  bool HasEffect(int slot) const;
  // The card's asset names an effect class for slot 2 or 3 (slot 1 always counts as named).
  bool NamesEffect(int slot) const;

 protected:
  // Lands the steps in order, by plain slot activation with `isCrit`, on the character in the
  // destination slot (or the caster). False when an UntilEmpty step found its slot empty: the
  // rest of the hook is skipped.
  bool LandSlots(std::initializer_list<SlotStep> steps, bool isCrit);
  bool LandSlots(const std::vector<SlotStep>& steps, bool isCrit);
  bool LandSlots(std::initializer_list<SlotStep> steps) { return LandSlots(steps, IsCrit); }

  // The caster as a battle hero; null for a minion or a caster that is gone.
  HeroVisual* CasterHero() const;
  // A critical roll against the caster hero's crit chance. A caster that is not a hero has no
  // crit chance: the roll fails with an error, as the cast cannot be resolved without it.
  bool RollCrit() const;
  // The side facing the caster's side; null when the caster stands on no side.
  PlayerArea* OpposingSide() const;
  // The lane of the destination slot (0 without one).
  int DestinationLane() const;

  // An extra visual, from `source` to `destination`; nothing waits for it. Null when the template
  // is empty or cannot be made (the making reports why).
  FXShoot* ExtraVisual(const std::string& templ, engine::GameObject* source, engine::GameObject* destination);
  // The asset's extra template i ("" when the asset has none there), and its phase templates
  // ("" without an asset).
  std::string OtherTemplate(size_t i) const;
  std::string FiringTemplate() const;
  std::string TravelingTemplate() const;
  std::string ImpactTemplate() const;
  std::string LingeringTemplate() const;

  // A visual that belongs to no spell (a bomb landing after its spell has gone): made from the
  // template when it is known (an unknown one is logged), null otherwise.
  static FXShoot* LooseVisual(const std::string& templ, engine::GameObject* source, engine::GameObject* destination);
  // Lands slot 1 of `card` on one slot only: its FX override acts (quietly, with an impact visual
  // of `impactTemplate` there) on the slot whose object is `slotObject` and leaves every other
  // slot the effect reaches alone; then the card activates slot 1 from `caster` on `target`.
  static void LandOnOneSlot(::CardLogic& card, ICharacter* caster, ICharacter* target, bool isCrit,
                            engine::GameObject* slotObject, const std::string& impactTemplate);

  // Position of a slot's object (the origin for none).
  static engine::Vector3 PositionOf(BoardSlot* slot);
  static engine::Vector3 PositionOf(engine::GameObject* go);

  // The moving part of a visual: its TravelingFX, or the visual itself when it has none.
  static engine::GameObject* MovingPart(FXShoot* fx);
  // Turns `part` about the depth axis so that its top points from `from` to `to`; nothing when
  // the two are 0.8 apart or closer.
  static void TurnAlong(engine::GameObject* part, const engine::Vector3& from, const engine::Vector3& to);
  // One frame of a guided flight: the moving part placed at the share `progress` of the way from
  // `origin` to `goal`, turned along it, then the progress advanced by the frame's game time over
  // the visual's flight time.
  static void GuidedStep(FXShoot* fx, const engine::Vector3& origin, const engine::Vector3& goal, float& progress);
  // Tweens the visual's moving part along a Catmull-Rom path through `points` over its flight
  // time, in game time, linear or with the tween library's default ease; with `finish` the visual
  // is finished when the tween is done
  // (its arrival notice then moves the spell on). Nothing for a visual that is not there.
  static void TweenAlong(FXShoot* fx, std::vector<engine::Vector3> points, bool linear, bool finish);
  // Drives a custom-style visual every frame by GuidedStep, from `origin()` to `goal()` (read
  // afresh each frame), and finishes it once `progress` reaches `finishAt`. The driver holds the
  // spell by handle: when the spell is gone the visual is finished so that it does not hang.
  template <class Spell>
  static void Guide(FXShoot* fx, Spell* spell, float finishAt, float Spell::*progress,
                    std::function<engine::Vector3(Spell&)> origin, std::function<engine::Vector3(Spell&)> goal) {
    if (!fx) return;
    engine::Ref<Spell> self(spell);
    InstallDriver(fx, [self, finishAt, progress, origin, goal](FXShoot* sender) {
      Spell* s = self.get();
      if (!s) {
        FinishVisual(sender);
        return;
      }
      GuidedStep(sender, origin(*s), goal(*s), s->*progress);
      if (s->*progress >= finishAt) FinishVisual(sender);
    });
  }
  // The visual's per-frame notice becomes `driver`.
  static void InstallDriver(FXShoot* fx, std::function<void(FXShoot*)> driver);
  static void FinishVisual(FXShoot* fx);

  // ---- per-target landing ----
 public:
  // How a per-target landing makes the arrival visual of one target slot; null when none can be
  // made (that target then lands at once).
  using ArrivalMaker = std::function<FXShoot*(FamilySpellEffect& spell, BoardSlot* target)>;
  // What a per-target landing calls when its first target lands; the spell is alive then.
  using FirstLanding = std::function<void()>;
  struct ArrivalOptions {
    // Only slots holding a living battle hero or a minion get a visual and the effect.
    bool livingOnly = false;
    // The arrival visual is attached to the target's character, so it moves with it.
    bool attachToTarget = false;
    // Made first for each target, from the caster to it; nothing waits for it.
    std::string leadTemplate{};
  };
  // Sets slot 1's FX override to a launcher and activates slot 1 on the destination's character
  // with IsCrit: each slot the effect reaches gets its arrival visual and takes the effect
  // (Execute(slot, false)) when that visual arrives, also after the spell has ended. The first
  // landing of each run calls `first` (most classes: Impact_End, which moves the spell on). A
  // target whose visual cannot be made lands at once, as if it had arrived. `then` runs right after the activation (the
  // rest of the class's step); a first landing that came inside the activation is answered after it, so that the step's
  // own landings come before the spell moves on. When the activation leaves nothing to land (no slot reached, none
  // qualifying, a refused activation), `first` is called after `then` all the same, and a card without a first effect
  // is logged and answered at once: the spell never waits for an arrival that cannot come. Arrivals in flight are
  // watched (WatchArrivals).
  void LandPerTarget(ArrivalMaker make, FirstLanding first, const ArrivalOptions& options,
                     const std::function<void()>& then = nullptr);
  void LandPerTarget(ArrivalMaker make, FirstLanding first) { LandPerTarget(std::move(make), std::move(first), {}); }
  // The most common maker: a visual of `templ` from the caster's object to the target slot.
  ArrivalMaker FromCasterTo(std::string templ);
  // The most common first landing: the pipeline's impact end step, once.
  FirstLanding CompleteImpact();

  // The caster's scene object, for the makers.
  engine::GameObject* CasterObjectOf() const { return CasterObject(); }

 protected:
  void Update() override;
  // Watches arrival visuals that a class made and waits on itself (not through the pipeline's
  // phases): once `settled()` answers true the watch is dropped; if instead every visual is gone
  // before it arrived (destroyed with the character it was stuck to) or none has arrived after
  // the pipeline's time limit plus its flight, `passOn()` is called once (logged), as if the
  // first had arrived, so that the spell cannot hang on an arrival that will never come.
  void WatchArrivals(const std::vector<FXShoot*>& visuals, std::function<bool()> settled, std::function<void()> passOn);

 private:
  struct ArrivalWatch;
  std::vector<std::shared_ptr<ArrivalWatch>> _watches;
};

// A class that lands a fixed list of slot steps at one hook and does nothing else.
class SlotLandingSpellEffect : public FamilySpellEffect {
 public:
  void OnFire_Start(FXShoot*) override { Run(SpellHook::Fire_Start); }
  void OnTravel_Start(FXShoot*) override { Run(SpellHook::Travel_Start); }
  void OnTravel_End() override { Run(SpellHook::Travel_End); }
  void OnImpact_Start(FXShoot*) override { Run(SpellHook::Impact_Start); }
  void OnImpact_End() override { Run(SpellHook::Impact_End); }

 protected:
  SlotLandingSpellEffect(SpellHook hook, std::initializer_list<SlotStep> steps) : _hook(hook), _steps(steps) {}

 private:
  void Run(SpellHook hook) {
    if (hook == _hook) LandSlots(_steps, IsCrit);
  }
  SpellHook _hook;
  std::vector<SlotStep> _steps;
};

// Declares a slot-landing class: SHARDLANE_LANDING_SPELL(SpellEffect_X, Impact_Start, {1}, {3, SlotTest::IfFilled})
// clang-format off
#define SHARDLANE_LANDING_SPELL(NAME, HOOK, ...)                                  \
  class NAME : public SlotLandingSpellEffect {                                    \
   public:                                                                        \
    NAME() : SlotLandingSpellEffect(SpellHook::HOOK, {__VA_ARGS__}) {}            \
  };
// clang-format on

// Step shorthands for the class tables.
inline constexpr SlotStep S1{1, SlotTest::Always};
inline constexpr SlotStep S2Filled{2, SlotTest::IfFilled};
inline constexpr SlotStep S3Filled{3, SlotTest::IfFilled};
inline constexpr SlotStep S2Named{2, SlotTest::IfNamed};
inline constexpr SlotStep S3Named{3, SlotTest::IfNamed};
inline constexpr SlotStep S2Until{2, SlotTest::UntilEmpty};
inline constexpr SlotStep S3Until{3, SlotTest::UntilEmpty};
