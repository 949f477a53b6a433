#pragma once
// The spell effect: one component per cast, on a scene object of its own, that shows the cast in
// five phases (fire, travel, impact, linger, end) from the card's spell-effect asset and decides
// the moment at which the card's effects land. The base lands nothing: each spell-effect class
// (SpellEffect_Instant and the others, made by class name through SpellEffectRegistry) lands the
// card's effect slots from one of its eight hooks, most often with StandardEffectActivation.
//
// A phase whose template makes a projectile visual waits for that visual: its start notice calls
// the phase's start hook, its arrival notice runs the phase's end step. A phase without a
// template passes at once, inside the same call. So that no cast can hold the cast queue, a phase
// also passes at once when its template is unknown or makes no projectile visual, and passes
// after PHASE_TIME_LIMIT game seconds, or as soon as its visual is gone, when the visual never
// arrives. Every run of the phases therefore ends, and raises EventSpellEffectEnded, which the
// cast queue waits for before the next cast.
//
// The hooks are guarded: a failure inside a hook is logged, with the hook and its reason, and the
// pipeline goes on as if the hook had returned.
//
// Visual notices can come after the spell effect has ended or gone; the handlers hold only a
// handle to it and do nothing once it is gone. Everything runs on the main thread and on the
// engine clock (scaled game seconds).

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/character_ref.h"
#include "engine/core/object.h"

class AbilityEffects;
class BoardSlot;
class CardLogic;
class FXShoot;
class HeroVisual;
class ICharacter;
class SpellEffectAsset;
class SpellEffectBase;

class SpellEffectBase : public engine::Component {
 public:
  // A phase whose visual has not arrived after this many game seconds passes on.
  static constexpr float PHASE_TIME_LIMIT = 8.0f;

  // How a spell-effect class is made: the registry's factory adds the class's component to the
  // new object. Null for a name the registry does not hold.
  using Type = std::function<SpellEffectBase*(engine::GameObject*)>;

  ~SpellEffectBase() override;

  // Makes a scene object named `name` at the start slot, adds the class, fills the fields (the
  // card's asset through AssetOf, AutoDestroy true) and raises
  // EventSpellEffectCreated. The phases begin on the next frame. Null type: the error
  // "SpellEffectBase - effect type was null or not found for card " + the card's name, and null.
  // A factory that fails or makes no spell effect: "<name> was not a type of SpellEffectBase",
  // the object is destroyed, and null.
  static SpellEffectBase* Create(const Type* type, const std::string& name, BoardSlot* start, BoardSlot* destination,
                                 ICharacter* caster, CardLogic* cardLogic, bool isCrit);
  // The class named by `script` in SpellEffectRegistry. An unknown name logs
  // "Script not found! - <name>" and makes a spell effect that lands nothing and ends on its
  // first frame, so that the cast queue hears the cast's end at once.
  static SpellEffectBase* Create(const std::string& script, BoardSlot* start, BoardSlot* destination,
                                 ICharacter* caster, CardLogic* cardLogic, bool isCrit);
  // As above, with the card's asset already at hand (its Script names the class), so that it is
  // not looked up again.
  static SpellEffectBase* Create(const std::shared_ptr<SpellEffectAsset>& asset, BoardSlot* start,
                                 BoardSlot* destination, ICharacter* caster, CardLogic* cardLogic, bool isCrit);

  // The card's spell-effect asset from the scene's card effect index (CardFXManager); null for no
  // card, and null with the index's error when the scene has no index.
  static std::shared_ptr<SpellEffectAsset> AssetOf(const ::CardLogic* card);

  // Runs the phases again, from the fire phase, from `start` to `end` (a channel's next hit).
  // No new damage preview.
  void Activate(BoardSlot* start, BoardSlot* end);

  // ---- state ----
  FXShoot* CurrentFX() const;
  bool AutoDestroy = false;
  // The slots and the caster are kept as handles and read when used: a phase runs frames after
  // the cast began, and a slot or caster gone by then reads as null (logged once) and is skipped.
  BoardSlot* StartSlot() const;
  BoardSlot* DestinationSlot() const;
  ICharacter* Caster() const;
  void SetStartSlot(BoardSlot* slot);
  void SetDestinationSlot(BoardSlot* slot);
  void SetCaster(ICharacter* caster);
  // The card the spell lands. The spell keeps it alive for as long as it runs: a battle taken
  // down mid-cast forgets its cards, and the spell's later phases still read this one.
  ::CardLogic* Card() const { return _card.get(); }
  void SetCard(::CardLogic* card);
  bool IsCrit = false;
  const SpellEffectAsset* Data() const { return _data.get(); }
  void SetData(std::shared_ptr<SpellEffectAsset> data) { _data = std::move(data); }

  // The board slots the card's first effect reaches from the character in DestinationSlot, read
  // at the moment of the call.
  std::vector<BoardSlot*> TargetSlots() const;

  // ---- the two activation procedures ----
  // Plain slot activation of slot 1..3 on `target`: the slot's effect gets the quiet FX override
  // (QuietHandler), then the card activates that slot with Caster, target and isCrit. An empty slot (or a slot
  // outside 1..3, or no card) fails with std::logic_error before anything is activated.
  void PlainSlotActivation(int slot, ICharacter* target, bool isCrit);
  // Slot 1 on the character in DestinationSlot with IsCrit, then slots 2 and 3 each when the card
  // has it. Slot 1 is not looked at first, so a card without it fails there.
  void StandardEffectActivation();

  // The FX override of plain slot activation: the effect acts on each slot it reaches with
  // Execute(slot, false), without its default visual, since the spell shows the cast. One handler
  // serves every cast.
  static const std::function<void(BoardSlot*, AbilityEffects*)>& QuietHandler();

  // Plays a sound event on a visual (following it); an empty path does nothing and a failure is
  // logged.
  static void PlayAudio(const std::string& path, FXShoot* fx);
  // Plays it once where the object stands, for a phase that has no visual.
  static void PlayAudioAt(const std::string& path, engine::GameObject* at);

  // Runs of the phases so far, and runs ended.
  int RunsStarted() const { return _runsStarted; }
  int RunsEnded() const { return _runsEnded; }

  // ---- the eight hooks, in slot order ----
  virtual void OnFire_Start(FXShoot* fx) = 0;
  virtual void OnFire_End() = 0;
  virtual void OnTravel_Start(FXShoot* fx) = 0;
  virtual void OnTravel_End() = 0;
  virtual void OnImpact_Start(FXShoot* fx) = 0;
  virtual void OnImpact_End() = 0;
  virtual void OnLinger_Start(FXShoot* fx) = 0;
  virtual void OnLinger_End() = 0;

  // ---- end steps (a class that drives a phase itself calls them directly) ----
  void Fire_End();
  void Travel_End();
  void Impact_End();
  void Linger_End();

 protected:
  // The start step: the damage preview, then the fire phase.
  void Start() override;
  void Update() override;

  // Called at the start of every run of the phases (the first and each Activate), before the
  // fire phase. A class that keeps once-per-run flags clears them here, so that a channel's
  // later hits run like the first. The base does nothing.
  virtual void BeginRun() {}

  virtual void Fire_Start();
  virtual void Fire_PlayAudio(FXShoot* fx);
  virtual void Travel_Start();
  virtual void Travel_PlayAudio(FXShoot* fx);
  virtual void Impact_Start();
  virtual void Impact_PlayAudio(FXShoot* fx);
  virtual void Linger_Start();
  virtual void Linger_PlayAudio(FXShoot* fx);
  virtual void End();

  // Makes a phase visual from a template, from `source` to `destination`; null when the template
  // is empty or unknown, or makes no projectile visual. Becomes CurrentFX when made.
  FXShoot* MakeVisual(const std::string& templ, engine::GameObject* source, engine::GameObject* destination);
  // The caster's and the destination's scene objects (null when missing).
  engine::GameObject* CasterObject() const;
  engine::GameObject* DestinationObject() const;
  // The character now standing in the destination slot; null without one.
  ICharacter* DestinationCharacter() const;

  // Calls the hook named `hook`. A failure is logged once, with the hook, the spell, its card and
  // the reason, and the pipeline goes on as if the hook had returned.
  template <class F>
  void Guard(const char* hook, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      ReportHookFailure(hook, e.what());
    } catch (...) {
      ReportHookFailure(hook, "an unknown error");
    }
  }
  void ReportHookFailure(const char* hook, const std::string& why) const;

  // Waits for the visual's start and arrival; `onStart` is the phase's start hook, `onEnd` its
  // end step. Arrival, a gone visual or the time limit runs onEnd once. A class that makes a
  // phase's visual itself waits on it through this, so its phase cannot hang either.
  void AwaitVisual(FXShoot* fx, void (SpellEffectBase::*onStart)(FXShoot*), void (SpellEffectBase::*onEnd)());

 private:
  struct PendingPhase;
  static SpellEffectBase* Make(const Type* type, const std::string& name, BoardSlot* start, BoardSlot* destination,
                               ICharacter* caster, ::CardLogic* cardLogic, bool isCrit,
                               const std::shared_ptr<SpellEffectAsset>* knownAsset);
  static SpellEffectBase* MakeByScript(const std::string& script, BoardSlot* start, BoardSlot* destination,
                                       ICharacter* caster, ::CardLogic* cardLogic, bool isCrit,
                                       const std::shared_ptr<SpellEffectAsset>* knownAsset);
  void BeginPhases();
  // The name of a phase's start hook, for the log.
  static const char* StartHookName(void (SpellEffectBase::*onStart)(FXShoot*));

  // Logs, once per spell effect and part, that the part was there when the cast began and is gone.
  void NoteGone(const char* part, bool& logged) const;

  std::shared_ptr<::CardLogic> _card;
  engine::Ref<BoardSlot> _startSlot;
  engine::Ref<BoardSlot> _destinationSlot;
  bool _hadStartSlot = false;
  bool _hadDestinationSlot = false;
  CharacterRef _caster;
  mutable bool _startSlotGoneLogged = false;
  mutable bool _destinationSlotGoneLogged = false;
  mutable bool _casterGoneLogged = false;
  engine::Ref<FXShoot> _currentFX;
  std::shared_ptr<SpellEffectAsset> _data;
  std::vector<std::shared_ptr<PendingPhase>> _pending;
  bool _previewAdded = false;
  bool _started = false;
  int _runsStarted = 0;
  int _runsEnded = 0;
};
