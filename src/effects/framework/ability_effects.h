#pragma once
// The base of every card effect, and the table that makes effect objects from the class names
// authored on cards.
//
// A card names up to three effect classes, one per effect slot, each with three integer amounts.
// The card logic makes one effect object per named class when the card is made (Load), and when
// the card's spell lands it activates them in slot order. An activation works out the target
// slots from the slot's targeting kind and runs Execute once per slot, or hands each slot to the
// per-slot hook a spell effect has set (OverideFX), which then plays its own visuals and calls
// Execute(slot, false) itself, possibly on a later frame. So Execute reads everything it needs
// from the effect's fields and the slot when it runs, never from the moment of activation.
//
// Writing an effect class: derive from AbilityEffects, give it a public constructor without
// arguments, implement Execute, and add it to the table in the family's RegisterXxx() (listed in
// RegisterEffectFamilies, ability_effects.cpp). Damage effects that want a damage preview carry
// "Damage" in their class name and override EffectTotal. Three fields share their names with
// their types (CardLogic, ComboType, AffectedTargets); inside a class derived from this one, name
// those types with a leading "::" (for example `int EffectTotal(ICharacter*, ICharacter*,
// ::CardLogic*, bool) override;`). A class that overrides one ActivateEffect form should add
// `using AbilityEffects::ActivateEffect;` so the other form stays callable on it.
//
// The table is closed: it holds only the classes the effect families list. A name it does not
// hold is never guessed at; Create throws, and the card that asked leaves its slot empty.
//
// Main thread only; nothing here is locked.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/character_ref.h"

class BoardSlot;
class CardLogic;
class ICharacter;
enum class AffectedTargets : int;
enum class ComboType : int;

class AbilityEffects {
 public:
  // Factors for the damage to the extra targets of area, adjacent and in-a-line effects; at 1 every
  // target of such an effect takes the full amount.
  static constexpr float AOE_DAMAGE_REDUCTION = 1.0f;
  static constexpr float ADJACENT_DAMAGE_REDUCTION = 1.0f;
  static constexpr float INALINE_DAMAGE_REDUCTION = 1.0f;

  // What a trap card's first effect carries: the card's second and third effect objects with the
  // first two amounts of their slots (their third amounts are not carried). Effect3 may be null.
  struct TrapInfo {
    TrapInfo(AbilityEffects* effect2, int value2_1, int value2_2, AbilityEffects* effect3, int value3_1, int value3_2)
        : Effect2(effect2),
          Effect2_Value1(value2_1),
          Effect2_Value2(value2_2),
          Effect3(effect3),
          Effect3_Value1(value3_1),
          Effect3_Value2(value3_2) {}
    AbilityEffects* Effect2 = nullptr;
    int Effect2_Value1 = 0;
    int Effect2_Value2 = 0;
    AbilityEffects* Effect3 = nullptr;
    int Effect3_Value1 = 0;
    int Effect3_Value2 = 0;
  };

  using SlotHook = std::function<void(BoardSlot* slot, AbilityEffects* effect)>;

  AbilityEffects();
  virtual ~AbilityEffects();
  AbilityEffects(const AbilityEffects&) = delete;
  AbilityEffects& operator=(const AbilityEffects&) = delete;

  // The per-slot hook. When set, activation hands each target slot to it instead of running
  // Execute; a hook that throws falls back to Execute(slot, true) for that slot. Spell effects set
  // it just before they activate the slot; nothing ever clears it, so it stays in force for later
  // activations of this object until another hook replaces it.
  SlotHook OverideFX;
  // The payload of the latest trap activation; absent until one happens.
  std::optional<TrapInfo> TrapData;

  // The slot's three amounts; each family says what they mean for each class.
  int Value1 = 0;
  int Value2 = 0;
  int Value3 = 0;
  // The character the activation was aimed at (the caster for a self-cast slot), and the hero or
  // minion that casts. Kept by handle: a spell's visual may run Execute frames after the
  // activation, and a character gone by then reads null (see Land).
  KeptCharacter Target;
  KeptCharacter Caster;
  // The cast is a critical hit; damage effects pass it on to their formula and commands.
  bool IsCrit = false;
  // The slot's targeting kind.
  ::AffectedTargets AffectedTargets{};
  // The card this effect belongs to; null for an effect activated without a card.
  ::CardLogic* CardLogic = nullptr;
  // The class name the effect was created under, as the card authored it.
  std::string Name;
  // The card's combo requirement for the third slot, None for the others. Carried for the
  // classes that read it; the framework does not.
  ::ComboType ComboEffect{};
  // The slot is self-cast; the damage preview leaves such effects out.
  bool SelfCast = false;
  // The card's school (None without a card): the school of the damage, heal or status caused.
  ::ComboType ComboType{};

  // The slots of the latest activation, in processing order.
  const std::vector<BoardSlot*>& TargetList() const { return _targetList; }

  // Called once right after creation with the slot's authored values: stores the name, the card,
  // the amounts, the combo requirement, the targeting kind and the self-cast flag, and takes the
  // school from the card.
  virtual void Load(const std::string& name, int specialAmount, int specialAmount2, int specialAmount3,
                    ::CardLogic* card, ::AffectedTargets affectedTargets, ::ComboType comboEffect, bool selfCast);

  // The normal activation: stores the amounts and the references (overwriting what Load stored),
  // builds the target list and runs each slot through the hook or Execute(slot, true). For the
  // third slot (thirdEffect) of a card that requires a hero flag, a hero subject without it ends
  // the activation at that slot: neither it nor any later slot is processed. A direct Execute that
  // throws ends the activation and the failure reaches the caller.
  virtual void ActivateEffect(int specialAmount, int specialAmount2, int specialAmount3, ICharacter* target,
                              ICharacter* caster, bool isCrit, ::CardLogic* ca, ::AffectedTargets affectedTargets,
                              ::ComboType comboEffect, bool thirdEffect);

  // The trap activation: stores the payload in TrapData and the references, keeps the amounts,
  // the targeting kind and the combo fields, and runs each slot of the card's first targeting
  // kind as above, without the requirement check.
  virtual void ActivateEffect(ICharacter* target, ICharacter* caster, AbilityEffects* effectName2,
                              int effect2_SpecialAmount1, int effect2_SpecialAmount2, AbilityEffects* effectName3,
                              int effect3_SpecialAmount1, int effect3_SpecialAmount2, ::CardLogic* cardLogic);

  // What the effect does to one target slot. showDefaultFX: the effect plays its own default
  // visual (as a rule the card's projectile from a hero caster to the slot); false when a spell
  // effect has taken care of the visuals. The base does nothing.
  virtual void Execute(BoardSlot* targetSlot, bool showDefaultFX);

  // Execute(slot, false) for a per-slot hook, which may land frames after the activation (when a
  // spell's visual arrives). A target or caster that has gone by then leaves nothing to land for:
  // the slot is skipped, and that is logged. Answers whether Execute ran.
  bool Land(BoardSlot* targetSlot);

  // The effect's amount against a target. Effects that compute one override it and call it from
  // their own Execute with preview false; the damage preview calls it with preview true, when it
  // must not change the board (it may keep what it computed on the object). The base answers 0.
  virtual int EffectTotal(ICharacter* target, ICharacter* caster, ::CardLogic* card, bool preview);

  // Fills the target list from the targeting kind around the target and returns it:
  //   Single, Location: the target's own slot on its owner's board;
  //   AOE, InARow: left neighbour, the target's slot, right neighbour;
  //   InALine: the target's slot, then the same lane's slot in the other row;
  //   Adjacent: left neighbour, right neighbour, then the target's slot;
  //   AllOfType: the target's whole row on its side;
  //   All: the side's hero row, then its summon row.
  // Empty slots are listed too; Execute decides what an empty slot means. Any other kind is
  // logged (its name and " Unsupported affectedTargets!") and gives no slots; so does a target
  // that stands on no slot, or a board that cannot answer (logged).
  const std::vector<BoardSlot*>& GetTargets(ICharacter* target, ::AffectedTargets affectedTargets);

 protected:
  std::vector<BoardSlot*> _targetList;

 private:
  // Hands one slot to the hook, or to Execute(slot, true) without one or when the hook fails.
  void RunSlot(BoardSlot* slot);
};

class AbilityEffectsRegistry {
 public:
  using Factory = std::function<std::unique_ptr<AbilityEffects>()>;

  AbilityEffectsRegistry() = delete;

  // Adds a class under its name; a second registration of a name replaces the first.
  static void Register(std::string name, Factory make);
  template <class T>
  static void Register(std::string name) {
    Register(std::move(name), [] { return std::unique_ptr<AbilityEffects>(new T()); });
  }

  static bool Has(std::string_view name);
  // A new object of the class of that exact name; throws std::runtime_error
  // ("Script not found! - " + name) when the table holds no such class.
  static std::unique_ptr<AbilityEffects> Create(std::string_view name);
};

// Registers a class under its own name, so that the name content writes is always the class's.
// A class registered under another name (a template, or one class serving two content names)
// calls Register<T>("Name") itself.
#define SHARDLANE_REGISTER_EFFECT(Class) AbilityEffectsRegistry::Register<Class>(#Class)
