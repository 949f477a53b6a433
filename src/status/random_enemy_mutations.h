#pragma once
// The component on an enemy hero that chooses that hero's random mutations, remembers the
// statuses it gave, gives those that ended again when the battle's pregame begins and ends them
// on request.
//
// Ways in: the EnemyMutations bane adds the component to every enemy hero of a battle and raises
// MutationCount; the run then calls PickRandom on each enemy that carries it while it loads the
// wave, before the pregame (without that call the bane would give nothing). SetMutation gives
// one named mutation (the Arena, a story reward).
//
// The component destroys itself when a map battle completes; destroying it leaves the statuses
// to the battle's end, which clears every status.

#include <vector>

#include "engine/core/object.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "status/effect_id.h"

class BaseStatusEffect;
class HeroVisual;
enum class HeroDifficulty : int;

class RandomEnemyMutations : public engine::Component {
 public:
  // How many mutations PickRandom gives; 0 at start, raised and lowered by the EnemyMutations
  // bane (never below 0).
  static int MutationCount;

  // The pools of PickRandom, by the hero's difficulty, in list order (empty for Hardcore, whose
  // pool is named by the map node's shard difficulty, and for Boss and None).
  static const std::vector<EffectID>& Pool(HeroDifficulty diff);
  // One mutation of the difficulty's pool drawn uniformly; EffectID(-1) for a difficulty without
  // a pool of its own.
  static EffectID GetRandom(HeroDifficulty diff);
  // Gives the mutation class of the id to the character (target and caster), never decaying, with
  // an amount of 1; null for an id that is no mutation or a refusal. The id's class is logged by
  // the callers that need it.
  static BaseStatusEffect* Give(EffectID mutation, int characterID);

  // The remembered statuses still alive, in the order given.
  std::vector<BaseStatusEffect*> List() const;
  // The remembered mutations' ids in the order given (ended ones included).
  std::vector<EffectID> Remembered() const;

  // Ends the current mutations and, by chance, draws MutationCount new ones.
  void PickRandom();
  // Gives the hero one of the eleven mutations that can be named; any other id (Extra Arms
  // included) does nothing. It does not clear first.
  void SetMutation(EffectID mutation);
  // Gives again every remembered mutation that has ended, which begins anew; one still on the
  // hero is left as it is, so a mutation is never given twice.
  void ApplyMutation();
  // Ends every remembered status (a failure of one is logged and the others go on) and forgets
  // them.
  void Clear();

  void OnPregame(void* sender, EventMatchPregame& e);
  void OnBattleComplete(void* sender, EventGauntletBattleCompleted& e);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  struct Entry {
    EffectID id;
    engine::Ref<BaseStatusEffect> status;
  };
  void Remember(EffectID id, BaseStatusEffect* status);
  // The hero on the component's object.
  HeroVisual* Owner() const;
  // The pool PickRandom draws from for the owner (none for a boss or a hero without a pool).
  const std::vector<EffectID>* PoolOfOwner();

  std::vector<Entry> _currentList;
  // Kept from the first enable until the component goes.
  EventSubscription<EventMatchPregame> _onPregame;
  EventSubscription<EventGauntletBattleCompleted> _onBattleComplete;
};
