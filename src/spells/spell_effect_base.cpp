/*
 * Builds a spell component on a scene object of its own and drives it through a chain of steps,
 * each phase's end step starting the next phase until End. A phase with a visual registers a
 * PendingPhase and returns; the visual's arrival handler or the time check in Update then resumes
 * the chain. A phase without one calls its end step directly, so a run with no visuals completes
 * inside the single call that began it. Slots and caster are read afresh through handles at each
 * step, while the card and asset are held by shared ownership.
 */
#include "spells/spell_effect_base.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/hero_combos.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/fx_shoot.h"
#include "board/hero_visual.h"
#include "board/preview_damage.h"
#include "commands/card_effect_index.h"
#include "effects/framework/ability_effects.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "spells/spell_effect_registry.h"

namespace {

// Gives an empty name for a missing card or asset, so log lines can be built from whatever card is
// at hand.
std::string CardName(const CardLogic* card) { return card && card->CardAsset ? card->CardAsset->name : std::string(); }

engine::GameObject* SlotObject(BoardSlot* slot) { return slot ? slot->gameObject() : nullptr; }

// A class the registry does not hold still makes a spell effect, so that the cast has an end the
// cast queue can hear: it lands nothing and ends on its first frame.
class ScriptNotFoundSpellEffect : public SpellEffectBase {
 public:
  void OnFire_Start(FXShoot*) override {}
  void OnFire_End() override {}
  void OnTravel_Start(FXShoot*) override {}
  void OnTravel_End() override {}
  void OnImpact_Start(FXShoot*) override {}
  void OnImpact_End() override {}
  void OnLinger_Start(FXShoot*) override {}
  void OnLinger_End() override {}

 protected:
  // Going straight to End skips Fire_End, and with it the whole chain of phases, but still raises
  // the ended event.
  void Fire_Start() override { End(); }
};

const SpellEffectBase::Type& ScriptNotFoundType() {
  static const SpellEffectBase::Type type = [](engine::GameObject* go) -> SpellEffectBase* {
    return go->AddComponent<ScriptNotFoundSpellEffect>();
  };
  return type;
}

}  // namespace

// ---- pending phases ----

struct SpellEffectBase::PendingPhase {
  // Held as a handle, so Update can tell that the visual has gone.
  engine::Ref<FXShoot> fx;
  void (SpellEffectBase::*onEnd)() = nullptr;
  float elapsed = 0;
  float limit = PHASE_TIME_LIMIT;
  // Set before onEnd is called, both in Update and in the arrival handler. Whichever comes first
  // claims the phase, and the other then does nothing.
  bool done = false;
};

SpellEffectBase::~SpellEffectBase() = default;

FXShoot* SpellEffectBase::CurrentFX() const { return _currentFX.get(); }

// ---- the held slots and caster ----

void SpellEffectBase::NoteGone(const char* part, bool& logged) const {
  // The caller passes the flag that belongs to the part, so a missing caster is still logged after
  // a missing slot has been.
  if (logged) return;
  logged = true;
  GameLog::Warning("SpellEffectBase - " + gameObject()->name + " for card " + CardName(Card()) + ": its " + part +
                   " is gone, the cast goes on without it");
}

BoardSlot* SpellEffectBase::StartSlot() const {
  BoardSlot* slot = _startSlot.get();
  // The flag separates a slot that was set and has since gone, which is logged, from one that was
  // null from the start, which is not.
  if (!slot && _hadStartSlot) NoteGone("start slot", _startSlotGoneLogged);
  return slot;
}

BoardSlot* SpellEffectBase::DestinationSlot() const {
  BoardSlot* slot = _destinationSlot.get();
  if (!slot && _hadDestinationSlot) NoteGone("destination slot", _destinationSlotGoneLogged);
  return slot;
}

ICharacter* SpellEffectBase::Caster() const {
  ICharacter* caster = _caster.get();
  if (!caster && _caster.Gone())
    NoteGone(("caster (id " + std::to_string(_caster.ID()) + ")").c_str(), _casterGoneLogged);
  return caster;
}

void SpellEffectBase::SetStartSlot(BoardSlot* slot) {
  _startSlot = slot;
  // Both flags follow the new slot, so when a later run is given another slot, the loss of that
  // one is logged too.
  _hadStartSlot = slot != nullptr;
  _startSlotGoneLogged = false;
}

void SpellEffectBase::SetDestinationSlot(BoardSlot* slot) {
  _destinationSlot = slot;
  _hadDestinationSlot = slot != nullptr;
  _destinationSlotGoneLogged = false;
}

// Locking the weak pointer joins the card's existing shared ownership. A card that no shared
// pointer owns yields null here instead of an exception, and Card() then reads as null.
void SpellEffectBase::SetCard(::CardLogic* card) { _card = card ? card->weak_from_this().lock() : nullptr; }

void SpellEffectBase::ReportHookFailure(const char* hook, const std::string& why) const {
  GameLog::Error("SpellEffectBase - " + (gameObject() ? gameObject()->name : std::string("a spell")) + " for card " +
                 CardName(Card()) + ": " + hook + " failed (" + why + "); the cast goes on");
}

void SpellEffectBase::SetCaster(ICharacter* caster) {
  _caster = caster;
  _casterGoneLogged = false;
}

// ---- creation ----

SpellEffectBase* SpellEffectBase::Create(const Type* type, const std::string& name, BoardSlot* start,
                                         BoardSlot* destination, ICharacter* caster, ::CardLogic* cardLogic,
                                         bool isCrit) {
  return Make(type, name, start, destination, caster, cardLogic, isCrit, nullptr);
}

SpellEffectBase* SpellEffectBase::Make(const Type* type, const std::string& name, BoardSlot* start,
                                       BoardSlot* destination, ICharacter* caster, ::CardLogic* cardLogic, bool isCrit,
                                       const std::shared_ptr<SpellEffectAsset>* knownAsset) {
  // An empty std::function is refused like a null pointer. The check comes before the object is
  // created, so there is nothing to destroy on this path.
  if (!type || !*type) {
    GameLog::Error("SpellEffectBase - effect type was null or not found for card " + CardName(cardLogic));
    return nullptr;
  }
  engine::GameObject* go = engine::GameObject::Create(name);
  // A missing start slot is logged but does not stop the cast; the object just keeps the position
  // it was created with.
  if (start) go->transform()->SetPosition(start->transform()->position());
  else GameLog::Error("SpellEffectBase - " + name + " has no start slot to stand at, for card " + CardName(cardLogic));

  // The try covers the factory, the field setup and the creation event. An exception let out by a
  // listener therefore also destroys the object and returns null to the caller.
  try {
    SpellEffectBase* spell = (*type)(go);
    if (!spell) throw std::logic_error("no spell effect made");
    spell->SetStartSlot(start);
    spell->SetDestinationSlot(destination);
    spell->SetCaster(caster);
    spell->SetCard(cardLogic);
    // The outer pointer says whether the asset is already known. Null means look it up from the
    // card; a pointer to an empty shared_ptr means it is known that there is none, and no lookup
    // is made.
    if (knownAsset) {
      spell->_data = *knownAsset;
    } else {
      spell->_data = AssetOf(cardLogic);
    }
    spell->AutoDestroy = true;
    spell->IsCrit = isCrit;
    // Raised after every field above is set, so listeners see a complete spell and a change they
    // make to AutoDestroy or IsCrit is not overwritten here.
    EventSpellEffectCreated record(spell);
    EventSpellEffectCreated::Trigger(spell, record);
    return spell;
  } catch (...) {
    GameLog::Error(name + " was not a type of SpellEffectBase");
    engine::Destroy(go);
    return nullptr;
  }
}

SpellEffectBase* SpellEffectBase::Create(const std::string& script, BoardSlot* start, BoardSlot* destination,
                                         ICharacter* caster, ::CardLogic* cardLogic, bool isCrit) {
  return MakeByScript(script, start, destination, caster, cardLogic, isCrit, nullptr);
}

SpellEffectBase* SpellEffectBase::Create(const std::shared_ptr<SpellEffectAsset>& asset, BoardSlot* start,
                                         BoardSlot* destination, ICharacter* caster, ::CardLogic* cardLogic,
                                         bool isCrit) {
  return MakeByScript(asset ? asset->Script : std::string(), start, destination, caster, cardLogic, isCrit, &asset);
}

SpellEffectBase* SpellEffectBase::MakeByScript(const std::string& script, BoardSlot* start, BoardSlot* destination,
                                               ICharacter* caster, ::CardLogic* cardLogic, bool isCrit,
                                               const std::shared_ptr<SpellEffectAsset>* knownAsset) {
  if (const Type* type = SpellEffectRegistry::Find(script))
    return Make(type, script, start, destination, caster, cardLogic, isCrit, knownAsset);
  GameLog::Error("Script not found! - " + script);
  return Make(&ScriptNotFoundType(), "SpellEffect_ScriptNotFound", start, destination, caster, cardLogic, isCrit,
              knownAsset);
}

// ---- runs ----

void SpellEffectBase::Start() {
  // Keeps a second call from adding the preview again and starting a parallel run.
  if (_started) return;
  _started = true;
  try {
    BoardSlot* destination = DestinationSlot();
    PreviewDamage::AddAll(CharacterAs<HeroVisual>(Caster()), destination ? destination->Character() : nullptr, Card());
    // Reached only when AddAll returned, so End does not try to remove a preview whose adding
    // failed. The phases begin in either case.
    _previewAdded = true;
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  BeginPhases();
}

// Needs a spell that outlived its previous run, so AutoDestroy must be false when that run reaches
// End.
void SpellEffectBase::Activate(BoardSlot* start, BoardSlot* end) {
  SetStartSlot(start);
  SetDestinationSlot(end);
  BeginPhases();
}

void SpellEffectBase::BeginPhases() {
  // Counted before the phases begin, because a run without visuals reaches End, and raises
  // _runsEnded, before Fire_Start returns.
  ++_runsStarted;
  Guard("BeginRun", [this] { BeginRun(); });
  Fire_Start();
}

// Backs up the arrival handlers: it ages each waiting phase and runs the end step for those whose
// visual is gone or overdue.
void SpellEffectBase::Update() {
  if (_pending.empty()) return;
  const float dt = engine::Time::deltaTime();
  // A copy: an end step run here may begin the next phase, which adds to the list.
  std::vector<std::shared_ptr<PendingPhase>> pending = _pending;
  for (auto& p : pending) {
    // The visual may have arrived since the last frame, or during an end step run earlier in this
    // loop.
    if (p->done) continue;
    p->elapsed += dt;
    const bool gone = !p->fx.get();
    // A live visual passes only when elapsed is above the limit: with a limit of 9.5, a phase at
    // exactly 9.5 waits one more frame.
    if (!gone && p->elapsed <= p->limit) continue;
    p->done = true;
    GameLog::Warning("SpellEffectBase - " + gameObject()->name +
                     (gone ? ": a phase visual went before it arrived" : ": a phase visual did not arrive in time") +
                     ", the phase passes on");
    (this->*(p->onEnd))();
  }
  // Works on _pending itself and not on the copy, so phases added by the end steps above stay in
  // the list.
  std::erase_if(_pending, [](const std::shared_ptr<PendingPhase>& p) { return p->done; });
}

const char* SpellEffectBase::StartHookName(void (SpellEffectBase::*onStart)(FXShoot*)) {
  if (onStart == &SpellEffectBase::OnFire_Start) return "OnFire_Start";
  if (onStart == &SpellEffectBase::OnTravel_Start) return "OnTravel_Start";
  if (onStart == &SpellEffectBase::OnImpact_Start) return "OnImpact_Start";
  if (onStart == &SpellEffectBase::OnLinger_Start) return "OnLinger_Start";
  return "a phase's start hook";
}

// Takes over the visual's OnStart and OnFinished, replacing handlers set earlier. The visual must
// not be null, as its speed is read without a check.
void SpellEffectBase::AwaitVisual(FXShoot* fx, void (SpellEffectBase::*onStart)(FXShoot*),
                                  void (SpellEffectBase::*onEnd)()) {
  auto pending = std::make_shared<PendingPhase>();
  pending->fx = fx;
  pending->onEnd = onEnd;
  // The visual's speed is added as seconds: 1.5 gives a limit of 9.5, while zero or a negative
  // speed leaves it at 8.
  pending->limit = PHASE_TIME_LIMIT + (fx->speed > 0 ? fx->speed : 0);
  _pending.push_back(pending);
  engine::Ref<SpellEffectBase> self(this);
  if (onStart) {
    fx->OnStart = [self, onStart](FXShoot* sender) {
      if (SpellEffectBase* s = self.get()) s->Guard(StartHookName(onStart), [&] { (s->*onStart)(sender); });
    };
  } else {
    fx->OnStart = nullptr;
  }
  // The visual holds the phase weakly and _pending owns it. Once Update has erased the phase, or
  // the spell is gone, the lock fails and a late arrival does nothing.
  std::weak_ptr<PendingPhase> weak = pending;
  fx->OnFinished = [self, weak](FXShoot*) {
    auto p = weak.lock();
    if (!p || p->done) return;
    p->done = true;
    if (SpellEffectBase* s = self.get()) (s->*(p->onEnd))();
  };
}

FXShoot* SpellEffectBase::MakeVisual(const std::string& templ, engine::GameObject* source,
                                     engine::GameObject* destination) {
  // A missing source gives no visual, so a cast whose caster has gone passes through the fire,
  // travel and linger phases without one.
  if (templ.empty() || !source) return nullptr;
  if (!engine::Templates::IsRegistered(templ)) {
    GameLog::Error("SpellEffectBase - no effect template named " + templ + " for card " + CardName(Card()));
    return nullptr;
  }
  FXShoot* fx = nullptr;
  try {
    // If this throws, fx stays null and the calling phase goes on as it does without a template.
    fx = DamageEffects::FromTemplate(templ, source, destination);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  if (fx) {
    // The charging style and the effect-duration wait read the card.
    if (Card()) fx->ca = Card()->CardAsset;
    // The latest visual wins. Travel and impact make their extra visuals before the main one, so
    // the main one is what CurrentFX returns while they wait.
    _currentFX = fx;
  }
  return fx;
}

engine::GameObject* SpellEffectBase::CasterObject() const {
  ICharacter* caster = Caster();
  return caster ? caster->gameObject() : nullptr;
}
ICharacter* SpellEffectBase::DestinationCharacter() const {
  BoardSlot* destination = DestinationSlot();
  return destination ? destination->Character() : nullptr;
}

engine::GameObject* SpellEffectBase::DestinationObject() const { return SlotObject(DestinationSlot()); }

// There are three outcomes: a card with a first effect asks that effect for its targets; the same
// card with nobody in the destination slot reaches nothing; without a card or first effect, the
// destination slot stands alone.
std::vector<BoardSlot*> SpellEffectBase::TargetSlots() const {
  std::vector<BoardSlot*> out;
  BoardSlot* destination = DestinationSlot();
  ICharacter* target = destination ? destination->Character() : nullptr;
  try {
    if (Card() && Card()->effect) {
      AbilityEffects* first = Card()->effect.get();
      if (target) out = first->GetTargets(target, first->AffectedTargets);
    } else if (destination) {
      out.push_back(destination);
    }
  } catch (const std::exception& e) {
    GameLog::Error(e);
    out.clear();
  }
  // Callers such as Impact_End and End use the slots without a null check, so nulls are removed
  // here.
  std::erase(out, nullptr);
  return out;
}

void SpellEffectBase::PlayAudio(const std::string& path, FXShoot* fx) {
  if (path.empty() || !fx) return;
  try {
    engine::EventInstance sound = engine::Audio::CreateInstance(path);
    sound.AttachTo(fx->gameObject());
    sound.Start();
  } catch (const std::exception& e) {
    GameLog::Error("The spell sound " + path + " could not start: " + e.what());
  }
}

// A cast without a visual of its own still sounds, where it is fired from or lands.
void SpellEffectBase::PlayAudioAt(const std::string& path, engine::GameObject* at) {
  if (path.empty()) return;
  try {
    // Without an object the sound plays at a default-constructed position.
    engine::Audio::PlayOneShot(path, at ? at->transform()->position() : engine::Vector3{});
  } catch (const std::exception& e) {
    GameLog::Error("The spell sound " + path + " could not start: " + e.what());
  }
}

// ---- fire ----

void SpellEffectBase::Fire_Start() {
  GameLog::Normal("Fire Start");
  // The firing visual goes from the caster to the start slot, not to the target.
  FXShoot* fx = _data ? MakeVisual(_data->FiringTemplate, CasterObject(), SlotObject(StartSlot())) : nullptr;
  if (!fx) {
    if (_data) PlayAudioAt(_data->FiringEvent, CasterObject());
    Guard("OnFire_Start", [this] { OnFire_Start(nullptr); });
    // The later phases may all run inside this call, up to End and the destruction of the object,
    // so nothing of the spell is used after it.
    Fire_End();
    return;
  }
  Fire_PlayAudio(fx);
  // From here the phase belongs to the arrival handler and Update, and this call returns with the
  // run unfinished.
  AwaitVisual(fx, &SpellEffectBase::OnFire_Start, &SpellEffectBase::Fire_End);
}

void SpellEffectBase::Fire_PlayAudio(FXShoot* fx) {
  if (_data) PlayAudio(_data->FiringEvent, fx);
}

void SpellEffectBase::Fire_End() {
  // The hook runs before the next phase begins, so what it changes, such as the asset, is already
  // in place for the travel.
  Guard("OnFire_End", [this] { OnFire_End(); });
  Travel_Start();
}

// ---- travel ----

void SpellEffectBase::Travel_Start() {
  FXShoot* main = nullptr;
  if (_data && !_data->TravelingTemplate.empty()) {
    try {
      // The extra visuals are not awaited: only the main one's arrival ends the phase. The
      // destination slot is left out because the main visual goes there.
      if (_data->TravelToAllTargets) {
        for (BoardSlot* slot : TargetSlots()) {
          if (slot == DestinationSlot()) continue;
          FXShoot* extra = MakeVisual(_data->TravelingTemplate, CasterObject(), SlotObject(slot));
          if (extra && _data->TravelAimAtTargets) extra->TravelStyle = TravelStyleID::Line_LookAtTarget;
        }
      }
      main = MakeVisual(_data->TravelingTemplate, CasterObject(), DestinationObject());
      if (main) {
        Travel_PlayAudio(main);
        if (_data->TravelAimAtTargets) main->TravelStyle = TravelStyleID::Line_LookAtTarget;
        // The aimed line style sends no start notice, so the start hook is not called for it.
        AwaitVisual(main, _data->TravelAimAtTargets ? nullptr : &SpellEffectBase::OnTravel_Start,
                    &SpellEffectBase::Travel_End);
        return;
      }
    } catch (const std::exception& e) {
      GameLog::Error(e);
      // After a failure the end step runs without the start hook, so a class must not count on
      // OnTravel_Start having run before OnTravel_End.
      Travel_End();
      return;
    }
  }
  // Reached without a traveling template or when no main visual was made. The start hook then gets
  // a null visual.
  Guard("OnTravel_Start", [this] { OnTravel_Start(nullptr); });
  Travel_End();
}

void SpellEffectBase::Travel_PlayAudio(FXShoot* fx) {
  if (_data) PlayAudio(_data->TravelingEvent, fx);
}

void SpellEffectBase::Travel_End() {
  Guard("OnTravel_End", [this] { OnTravel_End(); });
  Impact_Start();
}

// ---- impact ----

void SpellEffectBase::Impact_Start() {
  if (_data && !_data->ImpactTemplate.empty()) {
    try {
      // Leaves out the destination slot, which gets the main visual below. These visuals start at
      // the caster, so none are made without one.
      auto extras = [this](const std::vector<BoardSlot*>& slots) {
        for (BoardSlot* slot : slots)
          if (slot && slot != DestinationSlot()) MakeVisual(_data->ImpactTemplate, CasterObject(), SlotObject(slot));
      };
      if (_data->ImpactAllTargets) extras(TargetSlots());
      const bool combo = Card() && Card()->ComboActive;
      ICharacter* target = DestinationCharacter();
      // The combo lists are built around the character in the destination slot, so an empty slot
      // adds none. They come on top of the plain target list and are not merged: a slot found in
      // two lists gets two visuals.
      if (combo && target) {
        if (BoardManager* board = BattleContext::Board()) {
          if (_data->ImpactAllTargetsOnCombo) extras(board->GetAllTargetsOfType(IdOf(target)));
          if (_data->ImpactSplashTargetsOnCombo) extras(board->GetAOETargets(IdOf(target), false));
        }
      }
      // Source and destination are the same object, so the visual plays in place. With the
      // destination slot gone both are null, no visual is made and the phase passes at once.
      FXShoot* main = MakeVisual(_data->ImpactTemplate, DestinationObject(), DestinationObject());
      if (main) {
        Impact_PlayAudio(main);
        AwaitVisual(main, &SpellEffectBase::OnImpact_Start, &SpellEffectBase::Impact_End);
        return;
      }
    } catch (const std::exception& e) {
      GameLog::Error(e);
      // As in the travel phase, a failure goes to the end step without calling the start hook.
      Impact_End();
      return;
    }
  }
  if (_data) PlayAudioAt(_data->ImpactEvent, DestinationObject());
  Guard("OnImpact_Start", [this] { OnImpact_Start(nullptr); });
  Impact_End();
}

void SpellEffectBase::Impact_PlayAudio(FXShoot* fx) {
  if (_data) PlayAudio(_data->ImpactEvent, fx);
}

// The order is the end hook, the impacted event, then one hit event per target. Effects landed by
// the hook have therefore already acted when listeners hear of the impact.
void SpellEffectBase::Impact_End() {
  Guard("OnImpact_End", [this] { OnImpact_End(); });
  // A listener that fails must not keep the spell from its end.
  try {
    EventSpellEffectImpacted record(this);
    EventSpellEffectImpacted::Trigger(this, record);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  // The targets are read after the hook, so the hits name the characters standing there now. Each
  // has its own try, so a listener failing on one target does not silence the rest.
  for (BoardSlot* slot : TargetSlots()) {
    ICharacter* target = slot->Character();
    if (!target) continue;
    try {
      EventOnHit record(target, Caster(), Card());
      EventOnHit::Trigger(this, record);
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }
  Linger_Start();
}

// ---- linger ----

void SpellEffectBase::Linger_Start() {
  FXShoot* fx = _data ? MakeVisual(_data->LingeringTemplate, CasterObject(), DestinationObject()) : nullptr;
  // Past this check fx is set, which also means _data is set, so the code below reads it without a
  // test.
  if (!fx) {
    Guard("OnLinger_Start", [this] { OnLinger_Start(nullptr); });
    Linger_End();
    return;
  }
  ICharacter* target = DestinationCharacter();
  if (_data->LingeringStickToTarget && target && target->gameObject()) {
    fx->transform()->SetParent(target->gameObject()->transform(), true);
    fx->transform()->SetLocalPosition(engine::Vector3{});
  }
  // Comes after the target's block, so when both flags are set the visual ends up on the caster.
  if (_data->LingeringStickToSelf && CasterObject()) {
    fx->transform()->SetParent(CasterObject()->transform(), true);
    fx->transform()->SetLocalPosition(engine::Vector3{});
  }
  Linger_PlayAudio(fx);
  AwaitVisual(fx, &SpellEffectBase::OnLinger_Start, &SpellEffectBase::Linger_End);
}

void SpellEffectBase::Linger_PlayAudio(FXShoot* fx) {
  if (_data) PlayAudio(_data->LingeringEvent, fx);
}

void SpellEffectBase::Linger_End() {
  Guard("OnLinger_End", [this] { OnLinger_End(); });
  End();
}

// ---- end ----

void SpellEffectBase::End() {
  // A card marked Breaker ends the running combo of each character it reaches, before the ended
  // event is raised.
  if (Card() && Card()->CardAsset && Card()->CardAsset->Breaker) {
    for (BoardSlot* slot : TargetSlots()) {
      try {
        ICharacter* c = slot->Character();
        if (c && c->Combo()) c->Combo()->End();
      } catch (const std::exception& e) {
        GameLog::Error(e);
      }
    }
  }
  // The preview is added once, by the first run, so it is taken away once: a channel's later
  // runs find nothing of this cast to remove.
  if (_previewAdded) {
    // Cleared before the removal, so a failure there is not tried again by a later run.
    _previewAdded = false;
    try {
      BoardSlot* destination = DestinationSlot();
      PreviewDamage::RemoveAll(CharacterAs<HeroVisual>(Caster()), destination ? destination->Character() : nullptr,
                               Card());
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }
  // Counted before the event, so a listener that reads RunsEnded finds this run included.
  ++_runsEnded;
  try {
    // Raised while the object still stands, since listeners are handed the spell itself.
    EventSpellEffectEnded::Trigger(this, this);
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  // Read after the event, so a listener that changes AutoDestroy still decides whether the object
  // stays for another Activate.
  if (AutoDestroy) engine::Destroy(gameObject());
}

// ---- activation procedures ----

void SpellEffectBase::PlainSlotActivation(int slot, ICharacter* target, bool isCrit) {
  // Both checks throw before the effect is touched. Called from a hook, the exception ends in
  // Guard, which logs it and lets the phases go on.
  if (!Card()) throw std::logic_error("SpellEffectBase - no card to activate slot " + std::to_string(slot) + " of");
  AbilityEffects* effect = slot == 1   ? Card()->effect.get()
                           : slot == 2 ? Card()->effect2.get()
                           : slot == 3 ? Card()->effect3.get()
                                       : nullptr;
  if (!effect)
    throw std::logic_error("SpellEffectBase - " + CardName(Card()) + " has no effect in slot " + std::to_string(slot));
  // Set before the activation below and not put back afterwards, so the effect keeps this
  // override.
  effect->OverideFX = QuietHandler();
  if (slot == 1) Card()->ActivateEffect1(Caster(), target, isCrit);
  else if (slot == 2) Card()->ActivateEffect2(Caster(), target, isCrit);
  else Card()->ActivateEffect3(Caster(), target, isCrit);
}

void SpellEffectBase::StandardEffectActivation() {
  // Read once, so slots 2 and 3 act on the same character even if slot 1 moves it out of the
  // destination slot.
  ICharacter* target = DestinationCharacter();
  PlainSlotActivation(1, target, IsCrit);
  // Card() needs no check here, because the call for slot 1 throws without a card. A failure in
  // slot 1 also means that slots 2 and 3 are not landed.
  if (Card()->effect2) PlainSlotActivation(2, target, IsCrit);
  if (Card()->effect3) PlainSlotActivation(3, target, IsCrit);
}

const std::function<void(BoardSlot*, AbilityEffects*)>& SpellEffectBase::QuietHandler() {
  // Captures nothing and works from its arguments alone, which is why one shared instance can
  // serve every cast. A null effect is ignored.
  static const std::function<void(BoardSlot*, AbilityEffects*)> quiet = [](BoardSlot* slot, AbilityEffects* effect) {
    if (effect) effect->Land(slot);
  };
  return quiet;
}

std::shared_ptr<SpellEffectAsset> SpellEffectBase::AssetOf(const ::CardLogic* card) {
  if (!card || !card->CardAsset) return nullptr;
  // Only std::logic_error becomes a null asset. Another exception leaves this method, and when the
  // call came from Make it ends in the catch there, which gives up the spell.
  try {
    return CardFXManager::Get(*card->CardAsset);
  } catch (const std::logic_error& e) {
    GameLog::Error(e);  // no effect index in the scene
    return nullptr;
  }
}
