/*
 * Runs the life of a status effect on a character, from its application to the destruction of its
 * component. AddCore either changes a status of the same class already on the target or makes a
 * new one, fills in its fields and enters it in the static registry; Start later launches it once.
 * From then on turn events reach Tick, which lowers the Duration or the Amount and calls End when
 * the number falls below 1. End, OnDestroy and the destructor share the _ended and _registered
 * flags, so cleanup may be reached by several routes without being repeated. Setters also refresh
 * the icon and the cards in the target's hand.
 */
#include "status/base_status_effect.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/battle_context.h"
#include "battle/battle_run_hooks.h"
#include "battle/calculate.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/id_factory.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/status_icon.h"
#include "board/status_icon_placement.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "foundation/assets/asset_support.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"

// Holds plain pointers and owns none of them, so a status has to leave its list before its memory
// goes; End, OnDestroy and the destructor all call Unregister for that.
std::map<EffectID, std::vector<BaseStatusEffect*>> BaseStatusEffect::_allEffects;

namespace {

// A character that is not a hero, or a hero without an effects object, counts as not having the
// flag.
bool HeroHas(ICharacter* c, HeroEffects flag) {
  HeroVisual* h = AsHero(c);
  return h && h->Effects() && h->Effects()->Has(flag);
}

bool IsOneOf(EffectTypeID t, std::initializer_list<EffectTypeID> set) {
  for (EffectTypeID s : set)
    if (s == t) return true;
  return false;
}

// SpectralEmbrace keeps off debuffs and damage over time; JadeOracle every ticking buff and
// debuff kind.
bool Refused(ICharacter* target, EffectTypeID t) {
  using E = EffectTypeID;
  // Kinds in neither list, such as Mark, Injury, Enchant and Channel, get past both flags.
  if (HeroHas(target, HeroEffects::SpectralEmbrace) && IsOneOf(t, {E::Debuff, E::DoT})) return true;
  return HeroHas(target, HeroEffects::JadeOracle) &&
         IsOneOf(t, {E::Buff, E::BuffDefense, E::Debuff, E::CC, E::DoT, E::Regen});
}

// Changes the caller's numbers in place, once for the target and once for the caster. If both
// heroes carry the flag, an amount of 3 becomes 12 and a duration of 2 becomes 8.
void Devour(ICharacter* target, ICharacter* caster, EffectTypeID t, int& duration, int& amount) {
  if (!IsOneOf(t, {EffectTypeID::Debuff, EffectTypeID::DoT})) return;
  for (ICharacter* c : {target, caster}) {
    if (HeroHas(c, HeroEffects::SindrasDevourer)) {
      duration *= 2;
      amount *= 2;
    }
  }
}

// Both numbers through the stack formula with the caster's intellect; the card is looked up from
// its id there. A formula that fails leaves the numbers as they were.
void ScaleByIntellect(EffectTypeID t, ICharacter* caster, int cardLogicID, int& amount, int& duration,
                      const char* failure) {
  for (int* v : {&amount, &duration}) {
    // The try sits inside the loop so that a failure on the amount still lets the duration be
    // scaled.
    try {
      *v = Calculate::EffectStacks(t, caster, *v, cardLogicID, nullptr);
    } catch (const std::exception& e) {
      GameLog::Normal(std::string(failure) + ": " + e.what());
    }
  }
}

// The target hero's soul trap, while armed, fires (disarming itself) and sends the status back.
bool SoultrapFires(HeroVisual* target) {
  // Has a side effect: a true answer means that the trap has just been used up, so call it only
  // once the status is certain to be sent back.
  Artifact_SoultrapAmulet* amulet = Artifact_SoultrapAmulet::Of(target);
  if (!amulet || !amulet->Active) return false;
  amulet->TriggerEffect();
  return true;
}

// The hand of a battle hero shows its cards' numbers anew; any other character has none.
void RefreshHand(ICharacter* target) {
  HeroVisual* hero = AsHero(target);
  if (hero && hero->handVis) hero->handVis->RefreshCardsInHandDescriptions();
}

// "Adding <n> status amount", made in place: every tick and stacking changes an amount.
void LogAmountAdded(int n) {
  constexpr std::string_view head = "Adding ", tail = " status amount";
  // 11 characters hold the longest int, -2147483648, so to_chars cannot run out of room. It writes
  // no terminator, which is why the line is passed on with its length.
  char line[head.size() + 11 + tail.size()];
  char* end = std::copy(head.begin(), head.end(), line);
  end = std::to_chars(end, end + 11, n).ptr;
  end = std::copy(tail.begin(), tail.end(), end);
  GameLog::Normal(std::string_view(line, static_cast<size_t>(end - line)));
}

// For places where a missing character must not stop the work: the failure is logged and null
// returned. AddCore looks up its caster and target directly instead, so there a failed lookup
// leaves the Add as an exception.
ICharacter* LookUpOrNull(int id) {
  try {
    return IDHolder::GetICharacter(id);
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return nullptr;
  }
}

}  // namespace

std::string BaseStatusEffect::TypeNameOf(const std::type_info& t) {
  // Every Add names its class, and a demangling costs more than the rest of the name's use: each
  // class is demangled once. Like the factories, the names outlive the battles.
  static std::unordered_map<std::type_index, std::string> names;
  if (auto known = names.find(t); known != names.end()) return known->second;
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  // The raw type name stands in when demangling fails. The text is copied before the buffer is
  // released, and the buffer comes from malloc, hence free rather than delete.
  std::string name = (status == 0 && d) ? d : t.name();
  std::free(d);
  names.emplace(t, name);
  return name;
}

// The last chance to remove this object's address from the subscriptions and the registry. Both
// calls may come after End or OnDestroy has already made them.
BaseStatusEffect::~BaseStatusEffect() {
  UnsubscribeTurns();
  Unregister();
}

// ---- properties ----

void BaseStatusEffect::SetDuration(int value) {
  // A CC never gets more than 1 from this setter, but AddCore writes the field directly. A CC
  // first applied with 5 therefore keeps 5 until its first tick, which asks for 4 and stores 1;
  // the second tick brings 0 and ends it.
  _totalDuration = (EffectType() == EffectTypeID::CC && value >= 2) ? 1 : value;
  UpdateIcon(_totalDuration);
}

void BaseStatusEffect::SetAmount(int value) {
  // The old value is kept because the stacks take the difference, not the new total: going from 5
  // to 3 passes -2.
  int old = _amount;
  _amount = value;
  UpdateIcon(value);
  UpdateEffectStacks(value - old);
  LogAmountAdded(value - old);
}

ICharacter* BaseStatusEffect::Caster() const { return _caster.get(); }
ICharacter* BaseStatusEffect::Target() const { return _target.get(); }

// An ID that cannot be resolved stores null, so users of Caster() and Target() have to check for
// it.
void BaseStatusEffect::SetCaster(int id) { _caster = LookUpOrNull(id); }

void BaseStatusEffect::SetTarget(int id) { _target = LookUpOrNull(id); }

// ---- Add ----

std::map<std::string, BaseStatusEffect::Factory>& BaseStatusEffect::Factories() {
  // Built on the first call, so registering a class does not depend on the order in which static
  // objects are initialised.
  static std::map<std::string, Factory> factories;
  return factories;
}

BaseStatusEffect::Factory BaseStatusEffect::Remember(const std::string& name, Finder find, Finder make) {
  // The summoning marks are asked for with an amount of 0 by their card effects: their number is
  // their count of turns, not an amount, so they are made all the same.
  static const std::set<std::string> kMayBeEmpty = {"StatusEffect_SetAP",
                                                    "StatusEffect_Chi",
                                                    "StatusEffect_Expire_SummonCarcass",
                                                    "StatusEffect_Expire_SummonDrakken",
                                                    "StatusEffect_Expire_SummonReptarian",
                                                    "StatusEffect_Expire_SummonSpiderlingOnDeath"};
  Factory f{name, find, make, kMayBeEmpty.count(name) > 0};
  // try_emplace keeps the first entry under a name; a later call with the same name gets its own
  // Factory back but does not replace the stored one.
  Factories().try_emplace(name, f);
  return f;
}

BaseStatusEffect* BaseStatusEffect::AddSameClass(const BaseStatusEffect& model, int targetID, int casterID,
                                                 int durationTicks, int amountPerTick, int cardLogicID,
                                                 bool applyIntellect) {
  // Goes by the model's actual class, which must have been through Remember before; otherwise
  // there is no factory to use and the call throws.
  const std::string name = ClassName(model);
  auto known = Factories().find(name);
  if (known == Factories().end()) throw std::runtime_error("no way known to add a status of class " + name);
  return AddCore(known->second, targetID, casterID, durationTicks, amountPerTick, cardLogicID, applyIntellect);
}

BaseStatusEffect* BaseStatusEffect::AddCore(const Factory& f, int targetID, int casterID, int durationTicks,
                                            int amountPerTick, int cardLogicID, bool applyIntellect) {
  GameLog::Normal("Adding SE " + f.name);
  // Amounts below 1 stop here, before any lookup, so such a call cannot set off a soul trap
  // either.
  if (amountPerTick < 1 && !f.mayBeEmpty) return nullptr;

  ICharacter* caster = IDHolder::GetICharacter(casterID);
  ICharacter* target = IDHolder::GetICharacter(targetID);
  HeroVisual* casterHero = AsHero(caster);
  HeroVisual* targetHero = AsHero(target);
  // SoultrapFires stands last because it disarms the trap: the cheaper tests must first establish
  // that both are heroes, on different sides, and that the target carries the flag.
  if (casterHero && targetHero && casterHero->Owner() != targetHero->Owner() && targetHero->Effects() &&
      targetHero->Effects()->Has(HeroEffects::SoultrapAmulet) && SoultrapFires(targetHero)) {
    // The caster becomes the target as well and stays the caster. The scene object is fetched
    // after this, so the search for an existing status also looks at the caster.
    targetID = casterID;
    target = caster;
  }

  engine::GameObject* go = IDHolder::GetObjectWithID(targetID);
  if (!go) throw std::runtime_error("The scene object of character " + std::to_string(targetID) + " no longer exists");

  if (BaseStatusEffect* existing = f.find(go)) {
    EffectTypeID type = existing->EffectType();
    // A refused re-application returns the running status unchanged, whereas a refused first
    // application returns null.
    if (Refused(target, type)) return existing;
    Devour(target, caster, type, durationTicks, amountPerTick);
    // These two kinds do not stack: the old status ends and a new one is made below with the new
    // numbers. Devour leaves both kinds alone, so its second call further down doubles nothing
    // twice.
    if (type == EffectTypeID::Mark || type == EffectTypeID::Injury) {
      existing->End();
    } else {
      if (applyIntellect)
        ScaleByIntellect(type, caster, cardLogicID, amountPerTick, durationTicks, "Failed to Add INT - Re-Application");
      // Kept for the update event, which reports the numbers before and after the change.
      int prevAmount = existing->Amount();
      int prevDuration = existing->Duration();
      // CC and Enchant stack their Duration, other kinds their Amount. A Debuff of 3 re-applied
      // with 2 becomes 5 and its Duration stays; a CC at 1 re-applied with 1 asks for 2 and is
      // held to 1.
      if (type == EffectTypeID::CC || type == EffectTypeID::Enchant)
        existing->SetDuration(prevDuration + durationTicks);
      else existing->SetAmount(prevAmount + amountPerTick);
      existing->CasterID = casterID;
      EventStatusEffectUpdated::Trigger(
          existing, EventStatusEffectUpdated(existing, LookUpOrNull(casterID), LookUpOrNull(targetID), prevAmount,
                                             prevDuration, existing->Amount(), existing->Duration()));
      // Comes after the event, so during it Caster() still answers with the earlier caster while
      // the event record carries the new one.
      existing->SetCaster(casterID);
      return existing;
    }
  }

  // An ended status of the class may still sit on the object until the end of the frame; the
  // engine allows one more component of the class, and lookups skip the ended one.
  BaseStatusEffect* s = f.make(go);
  if (!s) return nullptr;
  s->SubscribeTurns();
  // The kind is a virtual property of the instance, so the component has to exist before a refusal
  // can be decided.
  EffectTypeID type = s->EffectType();
  if (Refused(target, type)) {
    // Closed by hand instead of through End, which would announce the end of a status that was
    // never announced as added. With _ended set, Start will not launch it, and it is not in the
    // registry yet.
    s->_ended = true;
    s->UnsubscribeTurns();
    engine::Destroy(s);
    return nullptr;
  }
  Devour(target, caster, type, durationTicks, amountPerTick);
  if (applyIntellect)
    ScaleByIntellect(type, caster, cardLogicID, amountPerTick, durationTicks, "Failed to Add INT - First Application");
  s->ID = IDFactory::Next(targetID);
  s->TargetID = targetID;
  // The fields are written directly because the setters would already update icons and stacks,
  // which has to wait for the launch.
  s->_totalDuration = durationTicks;
  s->_amount = s->_remainingAmount = amountPerTick;
  s->CasterID = casterID;
  s->CardLogicID = cardLogicID;
  s->Timestamp = engine::Time::realtimeSinceStartup();
  s->SetCaster(casterID);
  s->SetTarget(targetID);
  try {
    // A card that cannot be looked up is logged and the status goes on without it.
    s->_cardLogic = CardLogic::Get(cardLogicID);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  s->DoesntExpire = durationTicks == DOESNT_EXPIRE;
  // A new application run starts with an empty registry, as every static registry does.
  static const bool resetHooked = (engine::Application::AddResetHook([] { _allEffects.clear(); }), true);
  (void)resetHooked;
  // The key is stored because Unregister also runs from the destructor, where a virtual call to
  // Effect() no longer reaches the derived class.
  s->_registeredAs = s->Effect();
  s->_registered = true;
  _allEffects[s->_registeredAs].push_back(s);
  return s;
}

// ---- turn subscription ----

void BaseStatusEffect::SubscribeTurns() {
  // UnsubscribeTurns does not clear this flag, so a status subscribes once in its life and cannot
  // be hooked up again.
  if (_subscribed) return;
  _subscribed = true;
  using E = EffectTypeID;
  E t = EffectType();
  EffectID id = Effect();
  bool buffTick = false, debuffTick = false, turnStart = false, hotTick = false, dotTick = false,
       buffDefenseTick = false;
  // The kind decides which turn event drives the status, with a few IDs as exceptions: Spirit goes
  // with the debuffs, Vulnerable and Shock with the buffs. Kinds without a branch, such as Mark,
  // Injury and Channel, hear no turn event.
  if (IsOneOf(t, {E::Buff, E::Enchant, E::Devotion, E::Hemorrhage, E::Faith, E::Rage, E::Blight})) {
    if (id == EffectID::Spirit) debuffTick = true;
    else buffTick = true;
  } else if (t == E::Debuff) {
    if (id == EffectID::Vulnerable || id == EffectID::Shock) buffTick = true;
    else debuffTick = true;
  } else if (t == E::CC) {
    debuffTick = true;
    // A stun takes both events for now, as its target is not set yet; Launch drops one of them
    // when the target's side is known.
    turnStart = id == EffectID::Stun;
  } else if (t == E::Regen) {
    hotTick = true;
  } else if (t == E::DoT) {
    dotTick = true;
  } else if (t == E::BuffDefense) {
    buffDefenseTick = true;
  }
  if (buffTick) _onBuffTick.Keep(this, &BaseStatusEffect::OnBuffTick);
  if (debuffTick) _onDebuffTick.Keep(this, &BaseStatusEffect::OnDebuffTick);
  if (turnStart) _onTurnStart.Keep(this, &BaseStatusEffect::OnTurnStart);
  if (hotTick) _onHoTTick.Keep(this, &BaseStatusEffect::OnHoTTick);
  if (dotTick) _onDoTTick.Keep(this, &BaseStatusEffect::OnDoTTick);
  if (buffDefenseTick) _onBuffDefenseTick.Keep(this, &BaseStatusEffect::OnBuffDefenseTick);
}

void BaseStatusEffect::UnsubscribeTurns() {
  _onBuffTick.Drop();
  _onDebuffTick.Drop();
  _onTurnStart.Drop();
  _onHoTTick.Drop();
  _onDoTTick.Drop();
  _onBuffDefenseTick.Drop();
}

void BaseStatusEffect::TickForSide(Player* side, const char* trigger) {
  if (_ended) return;
  ICharacter* target = Target();
  // The turn events arrive for either side, so a status ticks only on those of its target's owner,
  // and not at all once the target is gone.
  if (!target || target->Owner() != side) return;
  // A failing Tick is logged with the class and event names and goes no further, so it does not
  // break off the event for other listeners.
  try {
    Tick(1);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Status effect ") + TypeNameOf(typeid(*this)) + " failed on " + trigger + ": " +
                   e.what());
  }
}

void BaseStatusEffect::OnTurnStart(void*, EventTurnStarted& e) { TickForSide(e.Player, "EventTurnStarted"); }
void BaseStatusEffect::OnTurnEnd(void*, EventTurnEnded& e) { TickForSide(e.Player, "EventTurnEnded"); }
void BaseStatusEffect::OnBuffTick(void*, EventTurnBuffOffenseTrigger& e) {
  TickForSide(e.Player, "EventTurnBuffOffenseTrigger");
}
void BaseStatusEffect::OnBuffDefenseTick(void*, EventTurnBuffDefenseTrigger& e) {
  TickForSide(e.Player, "EventTurnBuffDefenseTrigger");
}
void BaseStatusEffect::OnDebuffTick(void*, EventTurnDebuffTrigger& e) {
  TickForSide(e.Player, "EventTurnDebuffTrigger");
}
void BaseStatusEffect::OnDoTTick(void*, EventTurnDOTTrigger& e) { TickForSide(e.Player, "EventTurnDOTTrigger"); }
void BaseStatusEffect::OnHoTTick(void*, EventTurnHOTTrigger& e) { TickForSide(e.Player, "EventTurnHOTTrigger"); }

// ---- lifecycle ----

void BaseStatusEffect::Start() {
  // Launches once, and not at all if the status was refused or ended before Start came.
  if (_ended || _launched) return;
  _launched = true;
  Launch();
}

void BaseStatusEffect::Launch() {
  ICharacter* target = Target();
  // A stun on the remote side counts down at turn start, any other stun at the debuff event;
  // keeping both would tick it twice a turn. For other kinds the turn-start subscription was never
  // made, so dropping it changes nothing.
  bool enemyStun = Effect() == EffectID::Stun && target && BattleContext::IsRemoteSide(target->Owner());
  if (enemyStun) _onDebuffTick.Drop();
  else _onTurnStart.Drop();
  // Begin comes before the hand refresh so that the cards show numbers that already include its
  // changes, and listeners hear of the status after both.
  Begin();
  RefreshHand(target);
  int shown = EffectType() == EffectTypeID::CC ? Duration() : Amount();
  EventStatusEffectAdded::Trigger(this, EventStatusEffectAdded(this, Caster(), target, shown));
}

void BaseStatusEffect::Tick(int reduceDuration) {
  if (DoesntExpire || _ended) return;
  bool byDuration = EffectType() == EffectTypeID::CC || EffectType() == EffectTypeID::Enchant;
  int prev = byDuration ? Duration() : Amount();
  if (byDuration) SetDuration(prev - reduceDuration);
  else SetAmount(prev - reduceDuration);
  // Read back rather than computed, since SetDuration may store less than it was given: a CC at 4
  // reports 1 after a tick of 1, not 3.
  int now = byDuration ? Duration() : Amount();
  EventStatusEffectDecayed::Trigger(this,
                                    EventStatusEffectDecayed(this, Caster(), Target(), prev, now, reduceDuration));
  // Checked again because a listener of the decay event may already have ended the status.
  if (now < 1 && !_ended) End();
}

void BaseStatusEffect::Unregister() {
  if (!_registered) return;
  // Cleared before the search, so a later call returns at once even if the list was not found, as
  // after a registry reset.
  _registered = false;
  auto it = _allEffects.find(_registeredAs);
  if (it == _allEffects.end()) return;
  auto& list = it->second;
  for (auto i = list.begin(); i != list.end(); ++i) {
    if (*i == this) {
      list.erase(i);
      return;
    }
  }
}

void BaseStatusEffect::End() {
  // A second End (a status class ending itself inside a decay that ends it, say) does nothing.
  if (_ended) return;
  // Set before anything else, so that a listener or an icon step that calls back into End or Tick
  // finds the status closed.
  _ended = true;
  UnsubscribeTurns();
  try {
    // Unregister passes silently over a missing list, so the check is made here first to get it
    // logged.
    if (_registered && _allEffects.find(_registeredAs) == _allEffects.end())
      throw std::runtime_error("No registry list for status effect " + std::to_string(static_cast<int>(Effect())));
    Unregister();
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  try {
    // Icons go by this status's ID and are gone before the listeners hear of the end. Each cleanup
    // step has its own try, so a failure in one still lets the later ones and the final Destroy
    // run.
    status_icons::RemoveAll(gameObject(), ID);
    EventStatusEffectEnded::Trigger(this, EventStatusEffectEnded(this));
  } catch (const std::exception& e) {
    // The status ends all the same: a failing icon or listener must not keep it alive.
    GameLog::Error(std::string("Ending status effect ") + TypeNameOf(typeid(*this)) + ": " + e.what());
  }
  try {
    RefreshHand(Target());
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  try {
    BattleRunHooks::Current().StatusEffectLabel(engine::Vector3{}, "");  // empty text hides the label
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Hiding the status-effect label failed: ") + e.what());
  }
  engine::Destroy(this);
}

// Also covers a component destroyed without End, for example along with its scene object:
// subscriptions and registry entry go, but no end event is raised.
void BaseStatusEffect::OnDestroy() {
  _ended = true;
  UnsubscribeTurns();
  Unregister();
}

// ---- icons ----

engine::GameObject* BaseStatusEffect::ApplyStatusIcon(StatusType status, bool hideNumber) {
  StatusIcon* icon = status_icons::Create(*this, status, hideNumber);
  engine::GameObject* go = icon ? icon->gameObject() : nullptr;
  // Stored even when no icon was made, so the field then holds null rather than an earlier icon.
  newStatusIcon = go;
  return go;
}

void BaseStatusEffect::UpdateIcon(int newAmount) {
  ICharacter* target = Target();
  if (!target) return;
  status_icons::Update(*this, newAmount);
  // A failing hand refresh is logged here so that SetAmount can still go on to update the effect
  // stacks.
  try {
    RefreshHand(target);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
}

// Works by target and icon type, unlike the removal in End, which goes by this status's ID.
void BaseStatusEffect::UpdateIconText(StatusType status) { status_icons::HideNumbers(Target(), status); }

void BaseStatusEffect::PopStatusIcon(StatusType status) { status_icons::Pop(Target(), status); }
