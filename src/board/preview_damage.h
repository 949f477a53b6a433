#pragma once
// The damage forecast of one board slot: what the slot's character is about to take from the
// casts pending on the slot (cards in their cast delay, cards dragged over a target, spell
// effects on their way), a damage potion dragged over it, the attack of the enemy minion in its
// lane, its damage over time, and the shock and backlash those hits set off; less what its
// Immune stacks, school resistances, Toughness, Resilience, shield and (for a hero) the minion
// in front of it would take off. Armour and ward are not part of the forecast.
//
// Presentation only: it reads the battle and never changes it. The updater recomputes every
// slot from scratch each cycle by calling the per-slot steps in a fixed order; a slot keeps only
// its pending casts, its potion, its log records (reused) and its minion-attack flag between
// cycles. The other parts only register and unregister what is pending (AddAll, RemoveAll, Add,
// Remove, AddPotion, RemovePotion).
//
// Rounding: nearest integer, halves to even, of single-precision products.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"

class AbilityEffects;
class BaseStatusEffect;
class BoardSlot;
class CardAsset;
class CardLogic;
class EventTurnMinionAttack;
class EventTurnStarted;
class GauntletItem;
class HeroVisual;
class ICharacter;
class Minion;
class PlayerArea;
enum class ComboType : int;

// The forecast pushes its numbers to the hero's health bar (PreviewHealthFromDamage) and the
// front minion's summon view; a character's Shock amount and Thorns backlash come from the status
// registry; a potion is read through the run's items (BattleRunHooks::ItemOf).
class PreviewDamage : public engine::Component {
 public:
  // One forecast line.
  struct DamageLog {
    enum class TypeID : int { DoT = 0, Damage = 1, Shock = 2, Backlash = 3 };
    bool Used = false;
    const CardAsset* Card = nullptr;
    std::string Name;
    std::string Description;
    int Damage = 0;            // the full hit before any reduction
    int Armor = 0;             // absorbed by the shield
    int Resistance = 0;        // resisted
    int MinionProtection = 0;  // taken by the front minion
    std::string Image;         // sprite path; empty for none
    TypeID Type = TypeID::Damage;
  };

  // A shock or backlash hit this slot will take in this cycle.
  struct ShockBacklashEntry {
    ShockBacklashEntry(ICharacter* source, ICharacter* triggerer, int amount)
        : Source(source), Triggerer(triggerer), Amount(amount) {}
    ICharacter* Source = nullptr;
    ICharacter* Triggerer = nullptr;
    int Amount = 0;
  };

  // ---- registration (class-wide) ----
  // Registers the cast on every slot the card's first effect's area covers around the target.
  static void AddAll(HeroVisual* caster, ICharacter* target, CardLogic* ca);
  static void RemoveAll(HeroVisual* caster, ICharacter* target, CardLogic* ca);
  // Registers the caster with the card on the slot once, when any of the card's effects is a
  // damage effect and the caster has no entry on the slot yet.
  static void Add(HeroVisual* caster, BoardSlot* bs, CardLogic* ca);
  static void Remove(HeroVisual* caster, BoardSlot* bs, CardLogic* ca);
  // Forecasts the run's damage item over the target's slot. The item is held weakly: the run
  // owns it, and one used up or dropped meanwhile leaves the forecast (logged once).
  static void AddPotion(const std::shared_ptr<GauntletItem>& potion, ICharacter* target);
  // Clears the potion on every slot of the enemy side.
  static void RemovePotion();
  // Whether the effect counts as a damage effect for the forecast (a damage effect class or a
  // combo-finisher damage class, by its class name); false for none.
  static bool HasAbility(const AbilityEffects* ability);
  static bool HasComboFinisher(const AbilityEffects* ability);

  // ---- per-slot steps, in the updater's order ----
  // The registry's lists of the stacks every slot's defence reads (Immune, Resilience, Toughness),
  // each null when none of that kind was ever registered; looked up once for a whole cycle, as
  // the damage-over-time lists are.
  struct StackLists {
    enum Kind : size_t { Immune, Resilience, Toughness };
    const std::vector<BaseStatusEffect*>* of[3] = {nullptr, nullptr, nullptr};
    // The kind's stacks on the character, as the registry counts them.
    int StacksOn(Kind kind, int id) const;
    static StackLists Find();
  };
  void InitDamage(const StackLists& stacks);
  void PotionDamage();
  void MinionDamage();
  // The registry's statuses of the three damage-over-time kinds (burn, poison, hex), with the
  // character each is on, gathered once for a whole cycle (nothing registers or ends a status
  // within one): each slot then picks its own from one short list instead of walking the
  // registry's three. The updater keeps one and gathers it anew every cycle.
  class DamageOverTimeLists {
   public:
    struct Status {
      int target = 0;
      size_t kind = 0;  // index into burn, poison, hex
      BaseStatusEffect* effect = nullptr;
    };
    // Reads the registry again and forgets the names of the cycle before.
    void Gather();
    // Lets go of the statuses (at a cycle's end: none is held past it).
    void Release() { _statuses.clear(); }
    // Kind by kind, each kind in the registry's order.
    const std::vector<Status>& statuses() const { return _statuses; }
    // Each kind's forecast line name, looked up for the cycle's first status of that kind.
    const std::string& NameOf(size_t kind) const;

   private:
    std::vector<Status> _statuses;
    mutable std::string _names[3];
  };
  void DOTDamage(const DamageOverTimeLists& lists);
  // What the casts pending on the slots share within one cycle, found for the first slot that
  // reads them and held for that cycle only (nothing of a caster or a card changes within one):
  // a caster's own slot, looked up through its parents; a card's name, the effects of it the
  // forecast computes, in their order, and whether one of them breaks the shield; the line of a
  // hit whose caster is forecast to die. The updater keeps one for each cycle.
  class PendingCasts {
   public:
    struct Card {
      const CardLogic* card = nullptr;
      std::string name;
      AbilityEffects* damaging[3] = {nullptr, nullptr, nullptr};
      size_t damagingCount = 0;
      bool breaksShield = false;
    };
    BoardSlot* SlotOf(HeroVisual* caster);
    // Good until the next call.
    const Card& Of(CardLogic* card);
    const std::string& KilledLine();

   private:
    std::vector<std::pair<HeroVisual*, BoardSlot*>> _slots;
    std::vector<Card> _cards;
    std::string _killed;
  };
  void CardDamage(PendingCasts& casts);
  // False once no shock (backlash) entry is left to show.
  bool ShowShock();
  bool ShowBacklash();
  void UpdateDamage();
  void Clear();
  // Forgets the character InitDamage took for the cycle; UpdateDamage does it at a cycle's end,
  // the updater calls it for a cycle cut short.
  void EndCycle() { _cycle = {}; }

  // ---- readers ----
  BoardSlot* Owner() const { return _slot; }
  // The forecast reaches the character's health.
  bool OwnerIsDead() const;
  int TotalDamageSources() const { return static_cast<int>(_damageDealers.size()); }
  // A new list of all log records, used or not.
  std::vector<DamageLog> Log() const { return _log; }
  int PredictedDamage() const { return _damage; }
  int PredictedMinionDamage() const { return _minionDamage; }
  int LogEntries() const { return _lastLogEntry; }
  // A pending cast: its caster, held as a handle because a cast stays registered for many
  // frames, and its card.
  using DamageDealer = std::pair<engine::Ref<HeroVisual>, CardLogic*>;
  // The pending casts in the order they were registered: one card per caster.
  const std::vector<DamageDealer>& DamageDealers() const { return _damageDealers; }
  bool ShowMinionDamage() const { return _showMinionDamage; }
  GauntletItem* Potion() const { return _potion.lock().get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  friend class PreviewDamageTestAccess;

  // Any of the card's effects is a damage effect; false for none.
  static bool DealsDamage(const CardLogic* ca);
  // Registers the caster with the card on the slot unless the caster has an entry there already.
  static void AddDealer(HeroVisual* caster, BoardSlot* bs, CardLogic* card);
  static void RemoveDealer(HeroVisual* caster, BoardSlot* bs);
  static std::vector<BoardSlot*> AreaOf(ICharacter* target, CardLogic* ca, bool engineLog);
  static void SlotsOf(ICharacter* target, CardLogic* ca, bool engineLog, std::vector<BoardSlot*>* out);

  int ApplyResistance(ComboType combo, int damage, bool hasPierce);
  int ApplyArmor(int damage, int pierceDmg);
  int ApplyMinionProtection(int damage, int pierceDmg);
  bool HasPierce(ICharacter* target, CardLogic* card);
  // One pass of a damage effect of the card; breaksShield and name are the card's, the same for
  // all its passes.
  void AbilityDamage(AbilityEffects* effect, bool hasPierce, bool breaksShield, CardLogic* card,
                     const std::string& name);
  void UpdateEntry(const CardAsset* card, const std::string& name, const std::string& description, int damage,
                   int armor, int resistance, int minionProtection, DamageLog::TypeID type, const std::string& img);
  void AddShock(ICharacter* triggerer);
  void AddBacklash(ICharacter* attacker);
  // A hit of d in school c that only resistance and the shield reduce, with its line.
  void PlainHit(int d, ComboType c, const CardAsset* card, const std::string& name, const std::string& description,
                DamageLog::TypeID type, const std::string& img);
  // Uses an Immune stack for a blockable hit and writes the blocked line; false when none is left.
  bool BlockedByImmune(const CardAsset* card, const std::string& name, const std::string& img);
  // The slot's character; during a cycle (InitDamage to UpdateDamage) the one InitDamage found.
  ICharacter* Character() const;
  void OnTurnStarted(void* sender, EventTurnStarted& e);
  void OnTurnMinionAttack(void* sender, EventTurnMinionAttack& e);

  // The slot on this object: the forecast goes with it.
  BoardSlot* _slot = nullptr;
  // What the steps of one cycle ask of their slot many times over, found once by InitDamage: the
  // forecast changes nothing, so the slot's character is the same from InitDamage to
  // UpdateDamage. Held only within the cycle (UpdateDamage and EndCycle forget it).
  struct Cycle {
    bool active = false;
    ICharacter* character = nullptr;
    HeroVisual* hero = nullptr;  // the character as a hero; null for any other
    int id = 0;                  // its id; 0 without a character
    // A hero's health as Health() reads it, for the casts on other slots that ask once a pass
    // whether it dies; read at the first such question.
    mutable bool healthRead = false;
    mutable int health = 0;
    // The registry's stack lists of the cycle, and whether the defences were read from them and
    // the character yet (ReadDefences, at the slot's first hit).
    StackLists stacks;
    bool defencesRead = false;
  };
  // The character's defences (Immune stacks, shield, resistances, Resilience, Toughness, the front
  // minion's health for a hero) into the fields below, once a cycle.
  void ReadDefences();
  // The character on another slot, as that slot's cycle found it while one runs; read from the
  // slot itself otherwise.
  static ICharacter* CharacterOn(BoardSlot* slot);
  // The minion in the summon slot of the lane on the area; null when it holds none.
  static Minion* LaneMinion(PlayerArea* area, int lane);
  Cycle _cycle;
  int _damage = 0;
  int _immuneStacksHit = 0;
  int _immuneStacks = 0;
  int _resilience = 0;
  int _shield = 0;
  int _toughness = 0;
  int _minionHealth = 0;
  int _minionDamage = 0;
  float _resistArcana = 0, _resistElemental = 0, _resistLight = 0, _resistNature = 0, _resistVoid = 0;
  std::weak_ptr<GauntletItem> _potion;
  bool _hasPotion = false;
  std::vector<ShockBacklashEntry> _shockDealers;
  int _lastShockEntry = 0;
  std::vector<ShockBacklashEntry> _backlashDealers;
  int _lastBlacklashEntry = 0;
  bool _showMinionDamage = true;
  // Drops the pending casts whose caster is gone, logging each once as it goes.
  void DropGoneDealers();

  std::vector<DamageDealer> _damageDealers;
  // Per lane, the index in _damageDealers of the cast that lane's caster has pending; -1 none.
  std::vector<int> _damageDealersLaneOrder = std::vector<int>(3, -1);
  // Beside it, the same size and filled where it is: the slot that lane's caster stands on,
  // found once per cycle (a hero's slot is looked up through its parents); null for none.
  std::vector<BoardSlot*> _damageDealersLaneSlot = std::vector<BoardSlot*>(3, nullptr);
  int _lastLogEntry = 0;
  std::vector<DamageLog> _log;
  EventSubscription<EventTurnStarted> _onTurnStarted;
  EventSubscription<EventTurnMinionAttack> _onTurnMinionAttack;
};
