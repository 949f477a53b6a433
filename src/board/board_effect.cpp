/*
 * Places timed effects on board slots and runs them until they end. AddEffect creates an object
 * under the slot, adds the component of the chosen kind and fills in its caster, card, times and
 * id. Start then loads the two timers and calls the kind's Begin, after which Update drives Tick
 * and End. The kinds look up the slot's occupant afresh through CurrentSlot and act on it largely
 * by queueing commands. A kind's End undoes its own work and then calls the base End, which marks
 * the effect as ended and destroys its object.
 */
#include "board/board_effect.h"

#include <climits>
#include <exception>
#include <stdexcept>

#include "battle/card_logic.h"
#include "battle/id_factory.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_effect_slot_fx.h"
#include "board/board_slot.h"
#include "board/fx_loop_controls.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/status_applier_commands.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"

namespace {

using Effect = BoardEffectsList::Effect;
using Position = BoardSlotEffectFXManager::Position;

// Gives each kind a plain function with one shared signature, so the table below can hold pointers
// to them.
template <class T>
BaseBoardEffect* Make(engine::GameObject* go) {
  return go->AddComponent<T>();
}

struct Kind {
  const char* name;
  BaseBoardEffect* (*make)(engine::GameObject*);
};

// Only placement by name and KindNames read this table; the templated AddEffect makes its type
// directly. A new kind needs a row here before its name is accepted. The table is built on first
// use, so it does not depend on the order in which static objects are initialised.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {BoardEffect_ArmyOfTheDead::KindName, &Make<BoardEffect_ArmyOfTheDead>},
      {BoardEffect_Bog::KindName, &Make<BoardEffect_Bog>},
      {BoardEffect_Heal::KindName, &Make<BoardEffect_Heal>},
      {BoardEffect_HealCleanse::KindName, &Make<BoardEffect_HealCleanse>},
      {BoardEffect_HealMove::KindName, &Make<BoardEffect_HealMove>},
      {BoardEffect_HungeringSouls::KindName, &Make<BoardEffect_HungeringSouls>},
      {BoardEffect_Power::KindName, &Make<BoardEffect_Power>},
      {BoardEffect_PrimalRage::KindName, &Make<BoardEffect_PrimalRage>},
      {BoardEffect_Slow::KindName, &Make<BoardEffect_Slow>},
      {BoardEffect_Trap::KindName, &Make<BoardEffect_Trap>},
      {BoardEffect_WeakenCloud::KindName, &Make<BoardEffect_WeakenCloud>},
  };
  return kinds;
}

// The id of a character: its own, or the one registered for its object; 0 for none.
int CharacterID(const ICharacter* c) {
  if (!c) return 0;
  if (int id = IdOf(c)) return id;
  engine::GameObject* go = c->gameObject();
  IDHolder* holder = go ? go->GetComponent<IDHolder>() : nullptr;
  return holder ? holder->UniqueID() : 0;
}

}  // namespace

// ---- placing ----

const std::vector<std::string>& BaseBoardEffect::KindNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Kind& k : Kinds()) out.emplace_back(k.name);
    return out;
  }();
  return names;
}

BaseBoardEffect* BaseBoardEffect::AddEffect(BoardSlot* slot, const std::string& kind, ICharacter* caster,
                                            float durtation, float tickRate, std::shared_ptr<::CardLogic> cardLogic,
                                            bool send, int uID) {
  for (const Kind& k : Kinds())
    if (kind == k.name)
      return AddEffect(slot, k.make, k.name, caster, durtation, tickRate, std::move(cardLogic), send, uID);
  // The inner throw exists to be caught at once: throw_with_nested attaches the exception being
  // handled, so the caller gets the usual error with the unknown name nested inside it.
  try {
    throw std::invalid_argument("no board effect kind is named \"" + kind + "\"");
  } catch (...) {
    std::throw_with_nested(std::runtime_error("effect was not of type BaseBoardEffect!"));
  }
}

// Both public forms end here. A caller's id may come with a null caster, but uID -1 needs a caster
// with a side, since the new id is drawn from that side. The remote-side exit comes before
// anything is created, so a null result leaves no object behind.
BaseBoardEffect* BaseBoardEffect::AddEffect(BoardSlot* slot, Maker make, const char* name, ICharacter* caster,
                                            float durtation, float tickRate, std::shared_ptr<::CardLogic> cardLogic,
                                            bool, int uID) {
  Player* side = caster ? caster->Owner() : nullptr;
  // A networked battle's remote side places its effects by message, with their ids.
  if (uID == -1 && side && side->IsRemote) return nullptr;
  engine::GameObject* go = nullptr;
  try {
    if (!slot) throw std::invalid_argument("no slot to place the board effect on");
    if (uID == -1 && !side) throw std::invalid_argument("the caster of the board effect has no side");
    go = engine::GameObject::Create(name, slot->transform());
    go->transform()->SetLocalPosition(engine::Vector3::zero());
    BaseBoardEffect* effect = make(go);
    // Start copies the two times into the timers and Begin reads the card and slot, so these
    // fields must be filled before Start runs.
    effect->CardLogic = std::move(cardLogic);
    effect->Caster = caster;
    // Kept beside the raw pointer because this reference can tell when the caster's object is
    // gone; LiveCaster tests it before handing out Caster.
    effect->_casterObject = caster ? caster->gameObject() : nullptr;
    effect->_casterID = CharacterID(caster);
    effect->CurrentSlot = slot;
    effect->DurationSec = durtation;
    effect->TickRateSec = tickRate;
    effect->_idHolder = go->AddComponent<IDHolder>();
    effect->_idHolder->SetUniqueID(uID == -1 ? IDFactory::Next(side->ID()) : uID);
    return effect;
  } catch (...) {
    // A half-made effect must not stay under the slot, so its object is destroyed before the error
    // goes on to the caller.
    if (go) engine::Destroy(go);
    std::throw_with_nested(std::runtime_error("effect was not of type BaseBoardEffect!"));
  }
}

// ---- the base ----

BaseBoardEffect::~BaseBoardEffect() = default;

ICharacter* BaseBoardEffect::LiveCaster() const { return _casterObject ? Caster : nullptr; }

// Null once the caster's object is gone. Summon then does nothing, while Move carries on as it
// does for a local side.
Player* BaseBoardEffect::Owner() const {
  ICharacter* caster = LiveCaster();
  return caster ? caster->Owner() : nullptr;
}

int BaseBoardEffect::ID() const { return _idHolder ? _idHolder->UniqueID() : -1; }

// The flag is set before the destruction, so OnDestroy sees an ended effect and does not end it
// again. When the call comes from OnDestroy itself, the object is already being destroyed and is
// not destroyed a second time.
void BaseBoardEffect::End() {
  _ended = true;
  if (!gameObject()->destroying()) engine::Destroy(gameObject());
}

void BaseBoardEffect::Start() {
  _currentTime = DurationSec;
  _currentTickTime = TickRateSec;
  Begin();
}

// A timer that lands exactly on 0 waits one more frame. With DurationSec 3, TickRateSec 1 and
// frames of 0.25 s, the tick timer reaches 0 on frame 4 and -0.25 on frame 5, so ticks come at
// 1.25 s and 2.5 s, and the effect ends at 3.25 s.
void BaseBoardEffect::Update() {
  float dt = engine::Time::deltaTime();
  _currentTime -= dt;
  _currentTickTime -= dt;
  if (_currentTime < 0 && !_ended) End();
  if (_currentTickTime < 0) {
    // The overshoot is dropped: the next tick is a full interval away.
    _currentTickTime = TickRateSec;
    Tick();
  }
}

// Covers an object destroyed before its time ran out, for example along with its slot. Only kinds
// that opt in run their End here.
void BaseBoardEffect::OnDestroy() {
  if (EndsOnDestroy() && !_ended) End();
}

ICharacter* BaseBoardEffect::Occupant() const { return CurrentSlot ? CurrentSlot->Character() : nullptr; }

HeroVisual* BaseBoardEffect::OccupantHero() const { return dynamic_cast<HeroVisual*>(Occupant()); }

Minion* BaseBoardEffect::OccupantMinion() const { return dynamic_cast<Minion*>(Occupant()); }

int BaseBoardEffect::Amount3() const {
  return CardLogic && CardLogic->CardAsset ? CardLogic->CardAsset->specialAbilityAmount3 : 0;
}

engine::GameObject* BaseBoardEffect::MakeVisual(int effect) {
  if (!CurrentSlot) return nullptr;
  engine::GameObject* visual = nullptr;
  // Without a manager the visual is made directly under the slot and has no anchor entry. The
  // later steps check for the manager again and handle the visual themselves when there is none.
  if (BoardSlotEffectFXManager* fx = BoardSlotEffectFXManager::Instance())
    visual = fx->Create(CurrentSlot, static_cast<Effect>(effect), Position::MidCenter);
  else visual = BoardEffectsList().Create(static_cast<Effect>(effect), CurrentSlot->transform());
  _currentEffect = visual;
  return visual;
}

void BaseBoardEffect::RemoveVisualFromAnchor() {
  // Visual bookkeeping never stops an effect; a failure is logged and the effect goes on.
  try {
    if (BoardSlotEffectFXManager* fx = BoardSlotEffectFXManager::Instance())
      fx->Remove(CurrentSlot, Position::MidCenter, _currentEffect.get());
  } catch (const std::exception& e) {
    GameLog::Error(std::string("A board effect's visual could not be taken off its anchor: ") + e.what());
  }
}

void BaseBoardEffect::VisualEnd() {
  RemoveVisualFromAnchor();
  // A visual with loop controls is told to end its loop and is left to finish; one without them
  // would keep looping, so it is destroyed.
  if (engine::GameObject* visual = _currentEffect.get()) {
    if (!FXLoopControls::EndLoopOf(visual)) engine::Destroy(visual);
  }
  // The qualified call matters: a plain End() would dispatch to the derived kind, which calls
  // VisualEnd again before the ended flag is set.
  BaseBoardEffect::End();
}

void BaseBoardEffect::AnchorDestroyVisual() {
  try {
    if (BoardSlotEffectFXManager* fx = BoardSlotEffectFXManager::Instance())
      fx->Destroy(CurrentSlot, Position::MidCenter, _currentEffect.get());
    else if (engine::GameObject* visual = _currentEffect.get()) engine::Destroy(visual);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

void BaseBoardEffect::HealOccupant(HealType type, int amount, bool showText) {
  ICharacter* occupant = Occupant();
  // Filters out a missing occupant as well as an empty-slot character, because dynamic_cast of
  // null gives null.
  if (!dynamic_cast<HeroVisual*>(occupant) && !dynamic_cast<Minion*>(occupant)) return;
  // Uses the caster id saved at placement, so the heal still names its caster after the caster's
  // object is gone.
  std::make_shared<HealCommand>(type, ComboType::None, CharacterID(occupant), _casterID, amount, showText, nullptr,
                                true)
      ->AddToQueue();
}

void BaseBoardEffect::Move(bool, BoardSlot* newSpot) {
  Player* side = Owner();
  // The remote side never draws its own destination: it moves only when given a slot, so a random
  // pick here cannot differ from the one made by the other side.
  if (side && side->IsRemote && !newSpot) return;
  BoardSlot* dest = newSpot;
  if (!dest) {
    std::vector<BoardSlot*> area;
    if (BoardManager* board = BoardManager::instance) try {
        // The row is found through the occupant's id, not through CurrentSlot. A lookup that
        // throws is logged and, like an empty row, leaves the effect where it is.
        area = board->GetInARowTargets(CharacterID(Occupant()));
      } catch (const std::exception& e) {
        GameLog::Error(e);
      }
    if (area.empty()) return;
    int n = static_cast<int>(area.size());
    int pick = engine::Random::Range(0, n);
    // Clamps the draw to the list. With three slots, 0 to 2 are used as drawn, 3 would become 2
    // and -1 would become 0.
    dest = area[static_cast<size_t>(pick < 0 ? 0 : pick >= n ? n - 1 : pick)];
  }
  transform()->SetParent(dest->transform(), false);
  transform()->SetLocalPosition(engine::Vector3::zero());
  if (engine::GameObject* visual = _currentEffect.get()) {
    if (BoardSlotEffectFXManager* fx = BoardSlotEffectFXManager::Instance())
      fx->Move(CurrentSlot, Position::MidCenter, dest, Position::MidCenter, visual, TickRateSec * 0.5f);
    else visual->transform()->SetParent(dest->transform(), false);
  }
  CurrentSlot = dest;
}

// ---- the kinds ----

void BoardEffect_ArmyOfTheDead::Begin() { MakeVisual(static_cast<int>(Effect::ArmyOfTheDead)); }

// Needs a living caster, because the summon is played by the caster's side. A caster that is not a
// hero is passed on as null.
void BoardEffect_ArmyOfTheDead::Summon() {
  Player* side = Owner();
  if (!side || !CurrentSlot) return;
  side->PlayASummonFromWave(SUMMON_CARD, CurrentSlot->ID, dynamic_cast<HeroVisual*>(LiveCaster()));
}

void BoardEffect_ArmyOfTheDead::Tick() {
  ICharacter* occupant = Occupant();
  // An empty slot is recognised by an occupant that is neither hero nor minion. A null occupant
  // does not count as empty, so nothing is summoned for it.
  if (occupant && !dynamic_cast<HeroVisual*>(occupant) && !dynamic_cast<Minion*>(occupant)) Summon();
}

void BoardEffect_ArmyOfTheDead::End() {
  if (Ended()) return;
  Summon();
  // The visual goes; its anchor entry stays.
  if (engine::GameObject* visual = _currentEffect.get()) engine::Destroy(visual);
  BaseBoardEffect::End();
}

// Each row expands to the class's constructor, which hands its GroundRules to the shared base. The
// commas between the braced fields would split an ordinary macro argument, which is why the macro
// takes them as variadic arguments.
SHARDLANE_BOARD_GROUND_ROW(BoardEffect_Bog, {.visual = static_cast<int>(Effect::Bog)});
SHARDLANE_BOARD_GROUND_ROW(BoardEffect_Heal, {.visual = static_cast<int>(Effect::HealCleanse), .heals = true});
SHARDLANE_BOARD_GROUND_ROW(BoardEffect_HealCleanse,
                           {.visual = static_cast<int>(Effect::HealCleanse), .heals = true, .cleanses = true});
SHARDLANE_BOARD_GROUND_ROW(BoardEffect_Power, {.visual = static_cast<int>(Effect::Power)});

void GroundBoardEffect::Begin() {
  MakeVisual(_rules.visual);
  if (!_rules.heals) return;
  // The amount is read once, so later ticks repeat it. As the first heal comes at once, an effect
  // that ticks twice before it ends heals three times.
  _damagePerTick = Amount3();
  HealAndCleanse();
}
void GroundBoardEffect::Tick() {
  if (_rules.heals) HealAndCleanse();
}
void GroundBoardEffect::HealAndCleanse() {
  HealOccupant(HealType::Regen, _damagePerTick, false);
  if (!_rules.cleanses) return;
  ICharacter* occupant = Occupant();
  // HealOccupant's own check returns only from that method, so the occupant has to be tested again
  // before it is cleansed.
  if (!dynamic_cast<HeroVisual*>(occupant) && !dynamic_cast<Minion*>(occupant)) return;
  // Every removable debuff but the major ones, the occupant named as its own cleanser.
  const int id = command_support::IDOf(occupant);
  std::make_shared<ApplyCleanseCommand>(id, id, INT_MAX, false)->AddToQueue();
}
void GroundBoardEffect::End() {
  if (!Ended()) VisualEnd();
}

void BoardEffect_HealMove::Begin() {
  MakeVisual(static_cast<int>(Effect::HealMove));
  _damagePerTick = Amount3();
  _isFirstTick = true;
  moveCount = 0;
  moveCountMax = 6;
}
// The first tick only clears the flag. Ticks 2 to 6 raise moveCount to 1 through 5 and heal in
// place; tick 7 reaches 6, moves, resets the count and then heals whoever stands in the new slot.
void BoardEffect_HealMove::Tick() {
  if (_isFirstTick) {
    _isFirstTick = false;
    return;
  }
  if (++moveCount >= moveCountMax) {
    Move(true, nullptr);
    moveCount = 0;
  }
  HealOccupant(HealType::Direct, _damagePerTick, true);
}
void BoardEffect_HealMove::End() {
  if (!Ended()) VisualEnd();
}

void BoardEffect_HungeringSouls::Begin() {
  MakeVisual(static_cast<int>(Effect::HungeringSouls));
  // The card gives whole percent and the effect stores a fraction: 25 becomes 0.25. The cast comes
  // first because integer division would give 0.
  _lifeStealPercent = static_cast<float>(Amount3()) / 100.0f;
  _appliedEfect.clear();
}
void BoardEffect_HungeringSouls::Tick() {
  if (Minion* minion = OccupantMinion()) {
    bool known = false;
    // Minions are remembered by object, so one that stays for several ticks, or leaves and
    // returns, is recorded and raised here only once. The call is qualified because ICharacter has
    // a gameObject() as well.
    for (const auto& ref : _appliedEfect)
      if (ref.get() == minion->engine::Component::gameObject()) known = true;
    if (!known && minion->Effects) {
      _appliedEfect.emplace_back(minion->engine::Component::gameObject());
      minion->Effects->LifestealPercent += _lifeStealPercent;
    }
  }
  // Runs over the recorded minions wherever they stand now. If a value has dropped below the
  // bonus, say from 0.25 to 0, the bonus is added again; 0.35 is left alone.
  for (const auto& ref : _appliedEfect) {
    engine::GameObject* go = ref.get();
    Minion* m = go ? go->GetComponent<Minion>() : nullptr;
    if (m && m->Effects && m->Effects->LifestealPercent < _lifeStealPercent)
      m->Effects->LifestealPercent += _lifeStealPercent;
  }
}
void BoardEffect_HungeringSouls::End() {
  if (Ended()) return;
  if (engine::GameObject* visual = _currentEffect.get()) engine::Destroy(visual);
  // Takes the bonus back once from each recorded minion; those whose object is gone are skipped.
  for (const auto& ref : _appliedEfect) {
    engine::GameObject* go = ref.get();
    Minion* m = go ? go->GetComponent<Minion>() : nullptr;
    if (m && m->Effects) m->Effects->LifestealPercent -= _lifeStealPercent;
  }
  BaseBoardEffect::End();
}

void BoardEffect_PrimalRage::Begin() {
  MakeVisual(static_cast<int>(Effect::PrimalRage));
  // Both amounts come from the card's second effect, and without a card they are 0.
  const CardAsset* asset = CardLogic ? CardLogic->CardAsset.get() : nullptr;
  _minionDamageIncrease = asset ? asset->specialAbilityAmount_Second : 0;
  _minionAttackSpeedPercent = asset ? asset->specialAbilityAmount3_Second : 0;
}
void BoardEffect_PrimalRage::Tick() {
  // The duration passed on is the effect's own remaining time, rounded: a minion arriving with 3.6
  // s left gets 4.
  _remainingTime = engine::Mathf::RoundToInt(_currentTime);
  Minion* minion = OccupantMinion();
  // Only the last frenzied minion is remembered. One that stays is not frenzied again, but if
  // another minion is frenzied in between, the first gets a new frenzy on its return.
  if (!minion || minion->engine::Component::gameObject() == _previouslyFrenziedMinion.get()) return;
  ICharacter* caster = LiveCaster();
  std::make_shared<ApplyMinionFrenzyCommand>(minion->ID(), caster ? command_support::IDOf(caster) : 0,
                                             _minionDamageIncrease, _remainingTime, _minionAttackSpeedPercent,
                                             CardLogic.get())
      ->AddToQueue();
  _previouslyFrenziedMinion = minion->engine::Component::gameObject();
}
void BoardEffect_PrimalRage::End() {
  if (!Ended()) VisualEnd();
}

void BoardEffect_Slow::Begin() {
  MakeVisual(static_cast<int>(Effect::Slowed));
  _isFirstTick = true;
}
void BoardEffect_Slow::Tick() {
  if (_isFirstTick) _isFirstTick = false;
}
void BoardEffect_Slow::End() {
  if (Ended()) return;
  // Destroys the visual through the anchor manager at once, without the graceful loop ending that
  // VisualEnd offers.
  AnchorDestroyVisual();
  BaseBoardEffect::End();
}

void BoardEffect_Trap::Begin() {
  MakeVisual(static_cast<int>(Effect::Trap));
  // Checks the slot at once, so a minion already standing there springs the trap without waiting a
  // full interval.
  Tick();
}
void BoardEffect_Trap::Tick() {
  Minion* minion = OccupantMinion();
  if (!minion) return;
  const CardAsset* asset = CardLogic ? CardLogic->CardAsset.get() : nullptr;
  GameLog::Normal("Activating trap " + (asset ? asset->AbilityScriptName_Second : std::string()));
  // A missing or failing second effect is logged and kept inside this block, so the trap is used
  // up by its first minion either way.
  try {
    if (CardLogic && CardLogic->effect2) CardLogic->ActivateEffect2(LiveCaster(), minion, false);
    else GameLog::Error("Trap has not effect. Assign a second effect");
  } catch (const std::exception& e) {
    GameLog::Error(std::string("The trap's second effect failed: ") + e.what());
  }
  End();
}
void BoardEffect_Trap::End() {
  if (Ended()) return;
  RemoveVisualFromAnchor();
  if (engine::GameObject* visual = _currentEffect.get()) engine::Destroy(visual);
  BaseBoardEffect::End();
}

void BoardEffect_WeakenCloud::Begin() {
  MakeVisual(static_cast<int>(Effect::WeakeningCloud));
  _isFirstTick = true;
}
// The first tick is skipped, so with a tick of 2 s the cloud first drifts after about 4 s.
void BoardEffect_WeakenCloud::Tick() {
  if (_isFirstTick) {
    _isFirstTick = false;
    return;
  }
  Move(true, nullptr);
}
void BoardEffect_WeakenCloud::End() {
  // The visual is torn down only once, however often End is called.
  if (Ended()) return;
  AnchorDestroyVisual();
  BaseBoardEffect::End();
}
