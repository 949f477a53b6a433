/*
 * Answers the owner's casts, either when a card is played or when its ability ends, with commands
 * put on the queue. The scripts share the base CastScript, which reads entry 1 into _value at
 * construction, collects the enemy heroes and queues heals and strikes. Handlers check the caster
 * first or together with target, school or cost, and queue nothing when a test fails. Little state
 * outlives an event: one script counts the cards of a turn and another keeps a once-per-turn flag,
 * both reset at the owner's turn start.
 */
#include "artifacts/artifact_cast_scripts.h"

#include <memory>
#include <vector>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/hero_effects.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/burn_commands.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "effects/damage/execute_effects.h"
#include "effects/statuses/hex_effects.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"

namespace {

// The pointer is borrowed from the card's own hold on its asset, so use it within the handler and
// do not store it. A null card gives null.
const CardAsset* RecordOf(const CardLogic* card) { return card ? card->CardAsset.get() : nullptr; }
ComboType SchoolOf(const CardLogic* card) { return RecordOf(card) ? RecordOf(card)->comboType : ComboType::None; }
// This is the cost the card has now, so a discount also shrinks whatever is scaled by it. A null
// card counts as costing 0.
int CostOf(const CardLogic* card) { return card ? card->CurrentAPCost() : 0; }

// The owner's casts, on the card's play or at the end of its ability, with entry 1 read as the
// script's number (none read for a script that takes none).
class CastScript : public ListeningArtifactScript {
 public:
  CastScript(HeroVisual* o, ArtifactAsset* a, bool readsValue = true)
      : ListeningArtifactScript(o, a), _value(readsValue ? ToInt(1) : 0) {}

 protected:
  // The characters of the enemy side's three hero positions, in board order.
  std::vector<ICharacter*> EnemyHeroes() const {
    std::vector<ICharacter*> out;
    Player* side = OwnerSide();
    // Either link to the enemy board may be null; the list then comes back empty and callers loop
    // over nothing.
    PlayerArea* enemyBoard = side && side->Board ? side->Board->EnemyBoard : nullptr;
    if (!enemyBoard) return out;
    // Empty slots are skipped, so the list can be shorter than three and an index in it is not a
    // board position.
    for (BoardSlot* slot : enemyBoard->HeroPositions())
      if (ICharacter* c = slot ? slot->Character() : nullptr) out.push_back(c);
    return out;
  }
  void QueueOwnHeal(ComboType school, int amount) const {
    std::make_shared<HealCommand>(HealType::Artifact, school, OwnerID(), OwnerID(), amount, true, nullptr, false)
        ->AddToQueue();
  }
  void QueueStrike(ICharacter* target, int amount) const {
    // Strikes are Elemental whatever the school of the artifact or the card. Source and target go
    // in as ids, not pointers.
    std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::Elemental, IdOf(target), OwnerID(), amount,
                                        false, nullptr, true, false, false)
        ->AddToQueue();
  }
  int _value;
};

// Shields the owner for entry 1 per AP of each card whose ability ends: with entry 1 at 2 and a
// cost of 3, the shield is 6. A free card still raises the trigger and queues a shield of 0.
class Artifact_AncestralBulwark : public CastScript {
 public:
  Artifact_AncestralBulwark(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a) {
    Listen(&Artifact_AncestralBulwark::OnAbilityEnded);
  }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (!IsOwner(e.Caster)) return;
    RaiseTriggered();
    std::make_shared<ApplyShieldCommand>(ComboType::None, Owner, Owner, _value * CostOf(e.Card), nullptr, false)
        ->AddToQueue();
  }
};

// A card costing at least entry 2 strikes every enemy hero position for entry 1.
class Artifact_CataclysmicTrinket : public CastScript {
 public:
  Artifact_CataclysmicTrinket(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a), _minimumCost(ToInt(2)) {
    Listen(&Artifact_CataclysmicTrinket::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    // The threshold itself counts: with entry 2 at 4, a card costing 4 strikes and one costing 3
    // does not. A discount can therefore take a card below it.
    if (!IsOwner(e.Caster) || CostOf(e.Card) < _minimumCost) return;
    RaiseTriggered();
    for (ICharacter* c : EnemyHeroes()) QueueStrike(c, _value);
  }
  int _minimumCost;
};

// Every card the owner plays cleanses up to entry-1 of its minor debuffs.
class Artifact_AstralFamiliar : public CastScript {
 public:
  Artifact_AstralFamiliar(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a) {
    Listen(&Artifact_AstralFamiliar::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (IsOwner(e.Caster)) std::make_shared<ApplyCleanseCommand>(OwnerID(), OwnerID(), _value, false)->AddToQueue();
  }
};

// Makes the owner immune on each ultimate it plays. The asset is checked before its UltimateCost
// is read, so a card without one does nothing.
class Artifact_BladeofJustice : public CastScript {
 public:
  Artifact_BladeofJustice(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a) {
    Listen(&Artifact_BladeofJustice::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (!IsOwner(e.Caster) || !RecordOf(e.Card) || RecordOf(e.Card)->UltimateCost <= 0) return;
    RaiseTriggered();
    std::make_shared<ApplyImmuneCommand>(OwnerID(), OwnerID(), _value, _value, 0, nullptr)->AddToQueue();
  }
};

// The n-th card (entry 1) of each of the owner's turns heals it for entry 2, in the artifact's
// school; the cards before and after it do nothing.
class Artifact_BrilliantRegalia : public CastScript {
 public:
  Artifact_BrilliantRegalia(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a), _heal(ToInt(2)) {
    Listen(&Artifact_BrilliantRegalia::OnTurnStarted);
    Listen(&Artifact_BrilliantRegalia::OnCardPlayed);
  }

 private:
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) _playedCount = 0;
  }
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (!IsOwner(e.Caster)) return;
    // The count goes up before the comparison, and the test is for equality, so one card per turn
    // at most can match: with entry 1 at 3 the third card heals, and the fourth makes the count 4
    // and passes by. An entry of 0 never matches, as the first card already counts as 1.
    if (++_playedCount == _value) QueueOwnHeal(Artifact ? Artifact->School : ComboType::None, _heal);
  }
  int _heal;
  int _playedCount = 0;
};

// Heals the owner for entry 1 on each Void or Arcana card it plays, whatever the target. The heal
// itself is queued with school None.
class Artifact_DustyWitchcap : public CastScript {
 public:
  Artifact_DustyWitchcap(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a) {
    Listen(&Artifact_DustyWitchcap::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    const ComboType school = SchoolOf(e.Card);
    if (!IsOwner(e.Caster) || (school != ComboType::Void && school != ComboType::Arcana)) return;
    RaiseTriggered();
    QueueOwnHeal(ComboType::None, _value);
  }
};

// Burns the enemy at which the owner plays an Elemental card; a card without an asset has school
// None and does nothing.
class Artifact_EmberflameBracers : public CastScript {
 public:
  Artifact_EmberflameBracers(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a) {
    Listen(&Artifact_EmberflameBracers::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (!IsOwner(e.Caster) || !IsFoe(e.Target) || SchoolOf(e.Card) != ComboType::Elemental) return;
    RaiseTriggered();
    std::make_shared<ApplyBurnCommand>(IdOf(e.Target), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
};

// Its poison is entry 2.
class Artifact_FireShard : public CastScript {
 public:
  Artifact_FireShard(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a), _poison(ToInt(2)) {
    Listen(&Artifact_FireShard::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (IsOwner(e.Caster) && IsFoe(e.Target))
      std::make_shared<ApplyPoisonCommand>(IdOf(e.Target), OwnerID(), _poison, 1, nullptr, false)->AddToQueue();
  }
  int _poison;
};

// A card played at an enemy strikes the enemy's slot and its row neighbours (no wrap).
class Artifact_GrenadeLauncher : public CastScript {
 public:
  Artifact_GrenadeLauncher(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a) {
    Listen(&Artifact_GrenadeLauncher::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) {
    BoardManager* board = BattleContext::Board();
    if (!board || !IsOwner(e.Caster) || !IsFoe(e.Target)) return;
    RaiseTriggered();
    // Each occupied slot takes the full entry 1; the damage is not shared out, so three occupied
    // slots mean three strikes.
    for (BoardSlot* slot : board->GetAOETargets(IdOf(e.Target), false))
      if (ICharacter* c = slot ? slot->Character() : nullptr) QueueStrike(c, _value);
  }
};

// Hexes the enemy target of the owner's Void abilities, once the ability has ended rather than
// when the card is played.
class Artifact_ObsidianRing : public CastScript {
 public:
  Artifact_ObsidianRing(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a) {
    Listen(&Artifact_ObsidianRing::OnAbilityEnded);
  }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (!IsOwner(e.Caster) || !IsFoe(e.Target) || SchoolOf(e.Card) != ComboType::Void) return;
    RaiseTriggered();
    std::make_shared<ApplyHexCommand>(IdOf(e.Target), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
};

// Every ability of the owner weakens each enemy hero position by entry 1 per AP the card costs.
class Artifact_IlasSpellbook : public CastScript {
 public:
  Artifact_IlasSpellbook(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a) {
    Listen(&Artifact_IlasSpellbook::OnAbilityEnded);
  }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    if (!IsOwner(e.Caster)) return;
    RaiseTriggered();
    // Worked out once, before the loop, and given to each enemy in full: entry 1 at 2 and a cost
    // of 3 weaken every one of them by 6.
    const int amount = _value * CostOf(e.Card);
    for (ICharacter* c : EnemyHeroes())
      std::make_shared<ApplyWeakCommand>(IdOf(c), OwnerID(), amount, 1, nullptr, false)->AddToQueue();
  }
};

// Each ability the owner ends on an enemy tries to execute it: the command finishes off a living
// hero at a quarter of its health or less, not in stasis, unless it is a boss or a breach shard,
// and the owner is its killer.
class Artifact_DreadfulExecutioner : public CastScript {
 public:
  Artifact_DreadfulExecutioner(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a, false) {
    Listen(&Artifact_DreadfulExecutioner::OnAbilityEnded);
  }

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    // The target's health is not looked at here; an attempt is queued for any enemy target, and
    // the command decides whether it succeeds.
    if (!IsOwner(e.Caster) || !IsFoe(e.Target)) return;
    std::make_shared<AbilityExecuteCommand>(IdOf(e.Target), OwnerID(), 0, 0, e.Card)->AddToQueue();
  }
};

// It hears the owner's plays and does nothing with them.
class Artifact_EnchantedFamiliar : public CastScript {
 public:
  Artifact_EnchantedFamiliar(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a, false) {
    Listen(&Artifact_EnchantedFamiliar::OnCardPlayed);
  }

 private:
  void OnCardPlayed(void*, EventCardPlayed& e) { (void)IsOwner(e.Caster); }
};

// Once per turn: the owner's first ability at an enemy shocks it.
class Artifact_FirestormBalista : public CastScript {
 public:
  Artifact_FirestormBalista(HeroVisual* o, ArtifactAsset* a) : CastScript(o, a) {
    Hold(HeroEffects::FirestormBalista);
    Listen(&Artifact_FirestormBalista::OnAbilityEnded);
    Listen(&Artifact_FirestormBalista::OnTurnStarted);
  }
  bool Used = false;

 private:
  void OnAbilityEnded(void*, EventAbilityEnded& e) {
    // An ability not aimed at an enemy leaves before Used is set, so casting on a friend first
    // does not use up the shock.
    if (Used || !IsOwner(e.Caster) || !IsFoe(e.Target)) return;
    RaiseTriggered();
    std::make_shared<ApplyShockCommand>(IdOf(e.Target), OwnerID(), _value, 1, nullptr, false)->AddToQueue();
    Used = true;
    RaiseUsed();
  }
  void OnTurnStarted(void*, EventTurnStarted& e) {
    // The enemy's turn start is passed over, so a spent shock cannot come back between two of the
    // owner's turns.
    if (!IsOwnerSide(e.Player)) return;
    Used = false;
    RaiseReset();
  }
};

}  // namespace

// CastScript is absent because it is only the shared base; each concrete script needs its own line
// here, since the unnamed namespace hides it from other files.
void RegisterArtifactCastScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_AncestralBulwark);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CataclysmicTrinket);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_AstralFamiliar);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BladeofJustice);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BrilliantRegalia);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_DustyWitchcap);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_EmberflameBracers);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_FireShard);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_GrenadeLauncher);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ObsidianRing);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_IlasSpellbook);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_DreadfulExecutioner);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_EnchantedFamiliar);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_FirestormBalista);
}
