/*
 * Does the work the spell families share: landing the card's slots in tested steps, moving and
 * turning visuals, and landing the first slot target by target as each visual arrives. For the
 * last, LandPerTarget puts a launcher on the card's first effect and activates it; the launcher
 * makes a visual per target, and each visual's finish lands its slot. The first landing moves the
 * spell on, once. If none has come by the end of the activation, a watch checked in Update steps
 * in when the visuals vanish or take too long.
 */
#include "spells/spell_family.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/fx_shoot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/log/game_log.h"

// ---- slots ----

bool FamilySpellEffect::HasEffect(int slot) const {
  const ::CardLogic* card = Card();
  if (!card) return false;
  switch (slot) {
    case 1: return card->effect != nullptr;
    case 2: return card->effect2 != nullptr;
    case 3: return card->effect3 != nullptr;
    default: return false;
  }
}

// Reads the asset's text where HasEffect looks at the card's live effects, so the two can differ
// for the same slot. Slot 1 counts as named whenever the card has an asset.
bool FamilySpellEffect::NamesEffect(int slot) const {
  const ::CardLogic* card = Card();
  if (!card || !card->CardAsset) return false;
  switch (slot) {
    case 1: return true;
    case 2: return !card->CardAsset->AbilityScriptName_Second.empty();
    case 3: return !card->CardAsset->AbilityScriptName_Third.empty();
    default: return false;
  }
}

bool FamilySpellEffect::LandSlots(std::initializer_list<SlotStep> steps, bool isCrit) {
  return LandSlots(std::vector<SlotStep>(steps), isCrit);
}

// Returns false only when an UntilEmpty step finds its slot empty and ends the list; steps skipped
// by the other tests do not count. With slot 1 as Always and slot 3 as UntilEmpty on a card
// without a third effect, slot 1 lands and the result is false.
bool FamilySpellEffect::LandSlots(const std::vector<SlotStep>& steps, bool isCrit) {
  for (const SlotStep& step : steps) {
    switch (step.test) {
      case SlotTest::Always: break;
      case SlotTest::IfFilled:
        // Inside the switch, continue goes on to the next step of the loop, while break leaves the
        // switch and lands the slot.
        if (!HasEffect(step.slot)) continue;
        break;
      case SlotTest::IfNamed:
        if (!NamesEffect(step.slot)) continue;
        break;
      case SlotTest::UntilEmpty:
        if (!HasEffect(step.slot)) return false;
        break;
    }
    // The character is read at each step: an earlier slot may have changed who stands there.
    PlainSlotActivation(step.slot, step.onCaster ? Caster() : DestinationCharacter(), isCrit);
  }
  return true;
}

// ---- the caster and the board ----

HeroVisual* FamilySpellEffect::CasterHero() const { return CharacterAs<HeroVisual>(Caster()); }

bool FamilySpellEffect::RollCrit() const {
  HeroVisual* hero = CasterHero();
  if (!hero || !hero->Effects())
    throw std::logic_error("the caster is not a battle hero, so it has no crit chance to roll against");
  // The comparison is strict: with a chance of 0.25 a draw of 0.24 is a crit and 0.25 is not, and
  // a chance of 0 never crits.
  return engine::Random::value() < hero->Effects()->CritChance();
}

// The side is taken from the caster's owner, not from the local player, and is null as soon as one
// link of the chain is missing.
PlayerArea* FamilySpellEffect::OpposingSide() const {
  ICharacter* caster = Caster();
  Player* owner = caster ? caster->Owner() : nullptr;
  return owner && owner->Board ? owner->Board->EnemyBoard : nullptr;
}

int FamilySpellEffect::DestinationLane() const {
  BoardSlot* destination = DestinationSlot();
  // Lane 0 is the answer without a destination slot, so a lookup by lane then searches lane 0
  // instead of failing.
  return destination ? destination->Lane : 0;
}

// ---- visuals ----

FXShoot* FamilySpellEffect::ExtraVisual(const std::string& templ, engine::GameObject* source,
                                        engine::GameObject* destination) {
  return templ.empty() ? nullptr : MakeVisual(templ, source, destination);
}

std::string FamilySpellEffect::OtherTemplate(size_t i) const {
  const SpellEffectAsset* data = Data();
  // An index past the end gives an empty name, which ExtraVisual and LooseVisual take as nothing
  // to show.
  return data && i < data->OtherTemplates.size() ? data->OtherTemplates[i] : std::string();
}

std::string FamilySpellEffect::FiringTemplate() const { return Data() ? Data()->FiringTemplate : std::string(); }
std::string FamilySpellEffect::TravelingTemplate() const { return Data() ? Data()->TravelingTemplate : std::string(); }
std::string FamilySpellEffect::ImpactTemplate() const { return Data() ? Data()->ImpactTemplate : std::string(); }
std::string FamilySpellEffect::LingeringTemplate() const { return Data() ? Data()->LingeringTemplate : std::string(); }

FXShoot* FamilySpellEffect::LooseVisual(const std::string& templ, engine::GameObject* source,
                                        engine::GameObject* destination) {
  if (templ.empty() || !source) return nullptr;
  if (!engine::Templates::IsRegistered(templ)) {
    GameLog::Error("SpellEffectBase - no effect template named " + templ);
    return nullptr;
  }
  // A visual that cannot be made is logged and dropped, so the finish or landing callback that
  // asked for it carries on.
  try {
    return DamageEffects::FromTemplate(templ, source, destination);
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return nullptr;
  }
}

void FamilySpellEffect::LandOnOneSlot(::CardLogic& card, ICharacter* caster, ICharacter* target, bool isCrit,
                                      engine::GameObject* slotObject, const std::string& impactTemplate) {
  if (!card.effect) throw std::logic_error("the card has no first effect to land");
  engine::Ref<engine::GameObject> only(slotObject);
  // Must be installed before the activation below, which hands it the slots. Any slot other than
  // the wanted one returns without landing, and if the wanted object has gone, none lands.
  card.effect->OverideFX = [only, impactTemplate](BoardSlot* slot, AbilityEffects* effect) {
    engine::GameObject* at = only.get();
    if (!slot || !at || slot->gameObject() != at) return;
    effect->Land(slot);
    LooseVisual(impactTemplate, at, at);
  };
  card.ActivateEffect1(caster, target, isCrit);
}

engine::Vector3 FamilySpellEffect::PositionOf(BoardSlot* slot) {
  // A missing slot reads as the world origin, so callers that must tell the two apart have to
  // check the slot first.
  return slot ? slot->transform()->position() : engine::Vector3{};
}

engine::Vector3 FamilySpellEffect::PositionOf(engine::GameObject* go) {
  return go ? go->transform()->position() : engine::Vector3{};
}

engine::GameObject* FamilySpellEffect::MovingPart(FXShoot* fx) {
  if (!fx) return nullptr;
  return fx->TravelingFX ? fx->TravelingFX : fx->gameObject();
}

void FamilySpellEffect::TurnAlong(engine::GameObject* part, const engine::Vector3& from, const engine::Vector3& to) {
  if (!part) return;
  const engine::Vector3 d = to - from;
  // Close by, the direction means little: the template keeps its own turn.
  if (d.magnitude() <= 0.8f) return;
  constexpr float DEGREES_PER_RADIAN = 57.29578f;
  // Templates are taken to point upwards, hence the 90 degrees: a flight straight up gives 90 - 90
  // = 0 and no turn, one to the right gives 0 - 90 = -90.
  part->transform()->SetRotation(engine::Quaternion::Euler(0, 0, std::atan2(d.y, d.x) * DEGREES_PER_RADIAN - 90.0f));
}

void FamilySpellEffect::GuidedStep(FXShoot* fx, const engine::Vector3& origin, const engine::Vector3& goal,
                                   float& progress) {
  engine::GameObject* part = MovingPart(fx);
  if (!part) return;
  // Only the position is clamped; progress itself may run past 1.
  const float t = progress < 0 ? 0 : (progress > 1 ? 1 : progress);
  part->transform()->SetPosition(origin + (goal - origin) * t);
  TurnAlong(part, origin, goal);
  const float flight = fx->speed > 0 ? fx->speed : 1e-3f;
  // Progress is added after the placing, so a fresh flight shows first at its origin. The speed
  // field acts as the flight's duration: at 0.5 a frame of 0.02 adds 0.04, which makes 25 steps
  // for the whole way. Zero or less becomes 0.001, so the division holds and the flight ends
  // almost at once.
  progress += engine::Time::deltaTime() / flight;
}

void FamilySpellEffect::InstallDriver(FXShoot* fx, std::function<void(FXShoot*)> driver) {
  if (fx) fx->OnCustom = std::move(driver);
}

void FamilySpellEffect::FinishVisual(FXShoot* fx) {
  if (fx) fx->Finished();
}

void FamilySpellEffect::TweenAlong(FXShoot* fx, std::vector<engine::Vector3> points, bool linear, bool finish) {
  engine::GameObject* part = MovingPart(fx);
  if (!part) return;
  engine::Tween tween = engine::tween::Path(part->transform(), std::move(points), fx->speed);
  if (linear) tween.SetEase(engine::Ease::Linear);
  if (finish) {
    // Held by handle because the visual may be gone before the tween completes.
    engine::Ref<FXShoot> visual(fx);
    tween.OnComplete([visual] {
      if (FXShoot* v = visual.get()) v->Finished();
    });
  }
}

// ---- per-target landing ----

namespace {

bool LivingHeroOrMinion(ICharacter* c) {
  if (auto* hero = CharacterAs<HeroVisual>(c)) return !hero->IsDead();
  // A minion counts whatever its health; only heroes are tested for being dead.
  return CharacterAs<Minion>(c) != nullptr;
}

// One run of a per-target landing: what its launcher and its arrivals share. It outlives the
// spell when arrivals come after the end, so it holds the spell by handle. The launcher sits on
// the card's own effect, so the run only watches the card; each arrival in flight keeps it alive.
struct PerTargetRun {
  engine::Ref<FamilySpellEffect> spell;
  std::weak_ptr<::CardLogic> card;
  FamilySpellEffect::FirstLanding first;
  bool landedOnce = false;
  bool inActivation = false;
  bool owed = false;
  int launched = 0;
  // The arrival visuals of this run, read right after the activation that made them.
  std::vector<FXShoot*> visuals;

  void Landed() {
    if (landedOnce) return;
    landedOnce = true;
    // The activation is still running, and answering now could end the spell in the middle of it.
    // The debt is noted and paid once the activation is over.
    if (inActivation) {
      owed = true;
      return;
    }
    Answer();
  }
  void Answer() {
    if (spell.get() && first) first();
  }
};

}  // namespace

FamilySpellEffect::ArrivalMaker FamilySpellEffect::FromCasterTo(std::string templ) {
  // The spell comes in as an argument, so the maker holds no pointer to it. An empty template
  // gives no visual, and the launcher then lands that target at once.
  return [templ](FamilySpellEffect& spell, BoardSlot* target) -> FXShoot* {
    return spell.ExtraVisual(templ, spell.CasterObjectOf(), target ? target->gameObject() : nullptr);
  };
}

FamilySpellEffect::FirstLanding FamilySpellEffect::CompleteImpact() {
  // Arrivals can outlast the spell; through the handle a late call does nothing.
  engine::Ref<FamilySpellEffect> self(this);
  return [self] {
    if (FamilySpellEffect* s = self.get()) s->Impact_End();
  };
}

void FamilySpellEffect::LandPerTarget(ArrivalMaker make, FirstLanding first, const ArrivalOptions& options,
                                      const std::function<void()>& then) {
  ::CardLogic* card = Card();
  if (!card || !card->effect) {
    // Nothing can land, but the spell still moves on rather than wait for an arrival.
    GameLog::Error("SpellEffectBase - " + gameObject()->name + " for card " +
                   (card && card->CardAsset ? card->CardAsset->name : std::string("(none)")) +
                   ": the card has no first effect to land target by target; the cast goes on");
    if (first) first();
    return;
  }
  auto run = std::make_shared<PerTargetRun>();
  run->spell = this;
  run->card = card->weak_from_this();
  run->first = std::move(first);

  // Set before the activation, which calls it for the slots it reaches. Suppose it reaches three
  // and one gets no visual: that one lands at once and leaves the answer owed, the answer is given
  // after the activation, and the other two later only land their own slots.
  card->effect->OverideFX = [run, make, options](BoardSlot* slot, AbilityEffects* effect) {
    if (!slot || !effect) return;
    ICharacter* character = slot->Character();
    // A skipped slot is not counted as launched, so when all are skipped the spell moves on at
    // once.
    if (options.livingOnly && !LivingHeroOrMinion(character)) return;
    ++run->launched;
    FamilySpellEffect* spell = run->spell.get();
    FXShoot* fx = nullptr;
    if (spell) {
      // The lead visual is not tracked: the landing waits only for the visual made below.
      if (!options.leadTemplate.empty())
        spell->ExtraVisual(options.leadTemplate, spell->CasterObjectOf(), slot->gameObject());
      if (make) fx = make(*spell, slot);
    }
    if (!fx) {
      // No visual to wait for: the target lands now, as if its visual had arrived.
      effect->Land(slot);
      run->Landed();
      return;
    }
    if (options.attachToTarget && character && character->gameObject())
      fx->transform()->SetParent(character->gameObject()->transform(), true);
    run->visuals.push_back(fx);
    engine::Ref<BoardSlot> target(slot);
    // The callback uses the effect by plain pointer, so it keeps the card alive until the visual
    // is done. The run may hold the card only weakly, since it hangs on that card's effect and
    // would otherwise keep its own owner alive.
    std::shared_ptr<::CardLogic> keep = run->card.lock();
    fx->OnFinished = [run, keep, effect, target](FXShoot*) {
      // The target lands before the run is told, because the first answer may take the spell to
      // its end.
      if (BoardSlot* s = target.get()) effect->Land(s);
      run->Landed();
    };
  };

  // After the activation (or its failure): answer a first landing that came inside it, answer at
  // once when nothing was launched, else watch what is in flight.
  auto settle = [this, run] {
    // Cleared first, so that from here on a first arrival answers directly instead of leaving a
    // debt nobody collects.
    run->inActivation = false;
    if (run->owed) {
      run->Answer();
    } else if (run->launched == 0) {
      run->landedOnce = true;
      run->Answer();
    } else if (!run->landedOnce) {
      // The watch passes on through Landed, so whichever comes first, arrival or time limit,
      // answers alone. A visual arriving after the limit still lands its target.
      WatchArrivals(
          run->visuals, [run] { return run->landedOnce; }, [run] { run->Landed(); });
    }
    run->visuals.clear();
  };
  run->inActivation = true;
  try {
    card->ActivateEffect1(Caster(), DestinationCharacter(), IsCrit);
    // Still counts as part of the activation, so an owed answer waits until this has run as well.
    if (then) then();
  } catch (...) {
    // A failed activation is settled too, so the spell does not hang on targets already launched;
    // the error then goes on to the caller.
    settle();
    throw;
  }
  settle();
}

// ---- watched arrivals ----

struct FamilySpellEffect::ArrivalWatch {
  std::vector<engine::Ref<FXShoot>> visuals;
  std::function<bool()> settled;
  std::function<void()> passOn;
  float elapsed = 0;
  float limit = PHASE_TIME_LIMIT;
};

void FamilySpellEffect::WatchArrivals(const std::vector<FXShoot*>& visuals, std::function<bool()> settled,
                                      std::function<void()> passOn) {
  auto watch = std::make_shared<ArrivalWatch>();
  float flight = 0;
  for (FXShoot* fx : visuals) {
    if (!fx) continue;
    watch->visuals.emplace_back(fx);
    flight = std::max(flight, fx->speed);
  }
  // The longest flight is added to the phase limit: for flights of 0.5 and 1.2 the watch waits 1.2
  // beyond it.
  watch->limit += flight;
  watch->settled = std::move(settled);
  watch->passOn = std::move(passOn);
  _watches.push_back(std::move(watch));
}

void FamilySpellEffect::Update() {
  SpellEffectBase::Update();
  if (_watches.empty()) return;
  const float dt = engine::Time::deltaTime();
  // A copy: passing on may run the spell to its end and start a watch of the next run.
  std::vector<std::shared_ptr<ArrivalWatch>> watches = _watches;
  std::vector<ArrivalWatch*> done;
  for (auto& w : watches) {
    // Asked before the visuals are looked at, so one that arrived and was then destroyed is not
    // taken for lost.
    if (w->settled && w->settled()) {
      done.push_back(w.get());
      continue;
    }
    w->elapsed += dt;
    // True for an empty list as well, so a watch without visuals passes on at its first update.
    const bool allGone = std::none_of(w->visuals.begin(), w->visuals.end(),
                                      [](const engine::Ref<FXShoot>& v) { return v.get() != nullptr; });
    if (!allGone && w->elapsed <= w->limit) continue;
    done.push_back(w.get());
    GameLog::Warning(
        "SpellEffectBase - " + gameObject()->name +
        (allGone ? ": its arrival visuals went before any arrived" : ": no arrival visual arrived in time") +
        ", the spell goes on");
    if (w->passOn) w->passOn();
  }
  // Erases from the live list, not the copy, so a watch added while passing on survives. The copy
  // still holds the finished watches, which keeps the pointers compared here valid.
  std::erase_if(_watches, [&](const std::shared_ptr<ArrivalWatch>& w) {
    return std::find(done.begin(), done.end(), w.get()) != done.end();
  });
}
