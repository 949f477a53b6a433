#include "artifacts/artifact_combat_scripts.h"

#include <memory>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/battle_context.h"
#include "battle/battle_objectives_events.h"
#include "battle/card_logic.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/hot_command.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/resilience_effects.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"

namespace {

// A script with one whole-number parameter (entry 1) that answers hits.
class HitScript : public ListeningArtifactScript {
 public:
  HitScript(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {}

 protected:
  // A hit from the other side on the owner.
  bool HitOnOwner(const EventOnHit& e) const { return IsOwner(e.Target) && IsFoe(e.Source); }
  // A hit of the owner on the other side.
  bool OwnersHit(const EventOnHit& e) const { return IsOwner(e.Source) && IsFoe(e.Target); }
  // Damage the owner dealt to the other side.
  bool OwnersDamage(const EventDamage& e) const { return IsOwner(e.Source) && IsFoe(e.Target); }
  int _value;
};

// Strikes the attacker back with Nature damage worth a share of the shield the owner has left.
class Artifact_NaturesMight : public HitScript {
 public:
  Artifact_NaturesMight(HeroVisual* o, ArtifactAsset* a) : HitScript(o, a), _share(ToPercent01(1)) {
    Listen(&Artifact_NaturesMight::OnHit);
  }

 private:
  void OnHit(void*, EventOnHit& e) {
    if (!HitOnOwner(e) || Owner->Shield() <= 0) return;
    const int amount = engine::Mathf::RoundToInt(_share * static_cast<float>(Owner->Shield()));
    if (amount <= 0) return;
    RaiseTriggered();
    std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::Nature, IdOf(e.Source), OwnerID(), amount,
                                        false, e.Card, true, false, false)
        ->AddToQueue();
  }
  float _share;
};

class Artifact_VileBranch : public HitScript {
 public:
  Artifact_VileBranch(HeroVisual* o, ArtifactAsset* a) : HitScript(o, a) { Listen(&Artifact_VileBranch::OnHit); }

 private:
  void OnHit(void*, EventOnHit& e) {
    if (HitOnOwner(e)) std::make_shared<ApplyNullifyCommand>(IdOf(e.Source), OwnerID(), _value)->AddToQueue();
  }
};

class Artifact_WardenTunic : public HitScript {
 public:
  Artifact_WardenTunic(HeroVisual* o, ArtifactAsset* a) : HitScript(o, a) { Listen(&Artifact_WardenTunic::OnHit); }

 private:
  void OnHit(void*, EventOnHit& e) {
    if (HitOnOwner(e))
      std::make_shared<ApplyHOTCommand>(OwnerID(), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
};

class Artifact_TimewornStaff : public HitScript {
 public:
  Artifact_TimewornStaff(HeroVisual* o, ArtifactAsset* a) : HitScript(o, a) { Listen(&Artifact_TimewornStaff::OnHit); }

 private:
  void OnHit(void*, EventOnHit& e) {
    if (!OwnersHit(e)) return;
    RaiseTriggered();
    std::make_shared<ApplyHexCommand>(IdOf(e.Target), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
};

// Direct Nature damage of the owner cleanses its minor debuffs.
class Artifact_DruidStaff : public HitScript {
 public:
  Artifact_DruidStaff(HeroVisual* o, ArtifactAsset* a) : HitScript(o, a) { Listen(&Artifact_DruidStaff::OnDamage); }

 private:
  void OnDamage(void*, EventDamage& e) {
    if (OwnersDamage(e) && e.Type == DamageSource::Direct && e.Combo == ComboType::Nature)
      std::make_shared<ApplyCleanseCommand>(OwnerID(), OwnerID(), _value, false)->AddToQueue();
  }
};

// Direct or splash damage of the owner heals it, in the artifact's own school.
class Artifact_SparringStaff : public HitScript {
 public:
  Artifact_SparringStaff(HeroVisual* o, ArtifactAsset* a) : HitScript(o, a) {
    Listen(&Artifact_SparringStaff::OnDamage);
  }

 private:
  void OnDamage(void*, EventDamage& e) {
    if (!OwnersDamage(e) || (e.Type != DamageSource::Direct && e.Type != DamageSource::Splash)) return;
    std::make_shared<HealCommand>(HealType::Artifact, Artifact ? Artifact->School : ComboType::None, OwnerID(),
                                  OwnerID(), _value, true, nullptr, false)
        ->AddToQueue();
  }
};

// Damage of the owner that reaches health gives the owner resilience; in a breach battle, damage
// on the exposed hero counts the same.
class Artifact_Trunksplitter : public HitScript {
 public:
  Artifact_Trunksplitter(HeroVisual* o, ArtifactAsset* a) : HitScript(o, a) {
    Listen(&Artifact_Trunksplitter::OnDamage);
    Listen(&Artifact_Trunksplitter::OnBreachDamage);
  }

 private:
  void Give() {
    RaiseTriggered();
    std::make_shared<ApplyResilienceCommannd>(Owner, Owner, _value, _value, nullptr)->AddToQueue();
  }
  void OnDamage(void*, EventDamage& e) {
    if (OwnersDamage(e) && e.Health > 0) Give();
  }
  void OnBreachDamage(void*, EventBreachDamage& e) {
    if (IsOwner(e.Source) && IsFoe(e.Target) && e.Damage > 0) Give();
  }
};

// Limited per turn (entry 2): each critical direct hit of the owner, on anyone, draws a card.
class Artifact_ReptarianHatchet : public ListeningArtifactScript {
 public:
  Artifact_ReptarianHatchet(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _limit(this, ToInt(2)) {
    Listen(&Artifact_ReptarianHatchet::OnDamage);
    Listen(&Artifact_ReptarianHatchet::OnBreachDamage);
    Listen(&Artifact_ReptarianHatchet::OnTurnStarted);
  }

 private:
  void Draw() {
    // The flash follows the draw.
    _limit.TryUse(
        [this] {
          OwnerDrawsACard();
          RaiseTriggered();
        },
        false);
  }
  void OnDamage(void*, EventDamage& e) {
    if (IsOwner(e.Source) && e.IsCrit && e.Type == DamageSource::Direct) Draw();
  }
  void OnBreachDamage(void*, EventBreachDamage& e) {
    if (IsOwner(e.Source) && e.IsCrit && e.Type == DamageSource::Direct) Draw();
  }
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) _limit.TurnReset();
  }
  ArtifactTurnLimit _limit;
};

// A hero the owner kills hexes its own slot and its row neighbours.
class Artifact_ChaoticHarp : public HitScript {
 public:
  Artifact_ChaoticHarp(HeroVisual* o, ArtifactAsset* a) : HitScript(o, a) { Listen(&Artifact_ChaoticHarp::OnHeroDied); }

 private:
  void OnHeroDied(void*, EventHeroDied& e) {
    BoardManager* board = BattleContext::Board();
    if (!board || !e.HeroKilled || !IsOwner(e.KilledBy)) return;
    for (BoardSlot* slot : board->GetAOETargets(e.HeroKilled->ID(), false))
      if (ICharacter* c = slot ? slot->Character() : nullptr)
        std::make_shared<ApplyHexCommand>(IdOf(c), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
};

// A kill of the owner (hero or summon) makes one random card in its hand cheaper.
class Artifact_FeatheredHat : public HitScript {
 public:
  Artifact_FeatheredHat(HeroVisual* o, ArtifactAsset* a) : HitScript(o, a) {
    Listen(&Artifact_FeatheredHat::OnHeroDied);
    Listen(&Artifact_FeatheredHat::OnSummonDied);
  }

 private:
  void Cheapen() {
    const auto& hand = Owner->heroCards;
    if (hand.empty()) return;
    CardLogic* card = hand[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(hand.size())))];
    if (card) card->SetCurrentAPCost(card->CurrentAPCost() - _value);
  }
  void OnHeroDied(void*, EventHeroDied& e) {
    if (e.KilledByID == OwnerID()) Cheapen();
  }
  void OnSummonDied(void*, EventSummonDied& e) {
    if (e.KilledByID == OwnerID()) Cheapen();
  }
};

// A move the owner makes itself draws a card.
class Artifact_ExploreresBoots : public ListeningArtifactScript {
 public:
  Artifact_ExploreresBoots(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_ExploreresBoots::OnMoved);
  }

 private:
  void OnMoved(void*, EventHeroMovedDelayed& e) {
    if (e.MovingHero != Owner || !e.Mover) return;
    RaiseTriggered();
    OwnerDrawsACard();
  }
};

// A hit from the other side poisons the attacker.
class Artifact_Thornguard : public HitScript {
 public:
  Artifact_Thornguard(HeroVisual* o, ArtifactAsset* a) : HitScript(o, a) { Listen(&Artifact_Thornguard::OnHit); }

 private:
  void OnHit(void*, EventOnHit& e) {
    if (!HitOnOwner(e)) return;
    RaiseTriggered();
    std::make_shared<ApplyPoisonCommand>(IdOf(e.Source), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
};

// An enemy that plays a card at the owner is poisoned for it once; damage from anyone else (not
// an artifact's) poisons its source. The card's own damage does not poison its caster a second
// time: the caster is remembered until another card play at the owner replaces it.
class Artifact_ToxicCaltrops : public HitScript {
 public:
  Artifact_ToxicCaltrops(HeroVisual* o, ArtifactAsset* a) : HitScript(o, a) {
    Listen(&Artifact_ToxicCaltrops::OnCardPlayed);
    Listen(&Artifact_ToxicCaltrops::OnDamage);
  }

 private:
  void Poison(int targetID) {
    std::make_shared<ApplyPoisonCommand>(targetID, OwnerID(), _value, 1, nullptr, false)->AddToQueue();
  }
  void OnCardPlayed(void*, EventCardPlayed& e) {
    if (IdOf(e.Target) != OwnerID() || !IsFoe(e.Caster)) return;
    _lastPoisoned = IdOf(e.Caster);
    Poison(_lastPoisoned);
  }
  void OnDamage(void*, EventDamage& e) {
    if (!e.Source || IdOf(e.Target) != OwnerID() || e.Type == DamageSource::Artifact) return;
    if (IdOf(e.Source) != _lastPoisoned) Poison(IdOf(e.Source));
  }
  int _lastPoisoned = 0;
};

// Each combo the owner lands poisons every hero of the enemy (AI) side.
class Artifact_NoxiousCenser : public HitScript {
 public:
  Artifact_NoxiousCenser(HeroVisual* o, ArtifactAsset* a) : HitScript(o, a) {
    Listen(&Artifact_NoxiousCenser::OnComboLanded);
  }

 private:
  void OnComboLanded(void*, EventComboLanded& e) {
    if (!IsOwner(e.Character)) return;
    RaiseTriggered();
    for (HeroVisual* hero : BattleContext::HeroesOf(BattleContext::RemoteSide()))
      if (hero)
        std::make_shared<ApplyPoisonCommand>(hero->ID(), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
};

// Thorns each time the owner's health falls below the threshold from at or above it.
class Artifact_ThornbarkArmor : public ListeningArtifactScript {
 public:
  Artifact_ThornbarkArmor(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _threshold(ToInt(1)), _thorns(ToInt(2)) {
    Listen(&Artifact_ThornbarkArmor::OnHealthChanged);
  }

 private:
  void OnHealthChanged(void* sender, EventHealthChanged&) {
    if (!Owner || sender != static_cast<void*>(Owner)) return;
    const int health = Owner->Health();
    if (_above && health < _threshold) {
      _above = false;
      std::make_shared<ApplyThornsCommand>(OwnerID(), OwnerID(), _thorns, _thorns, nullptr, false)->AddToQueue();
    } else if (!_above && health >= _threshold) {
      _above = true;
    }
  }
  int _threshold, _thorns;
  bool _above = true;
};

}  // namespace

void RegisterArtifactCombatScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_NaturesMight);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_VileBranch);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_WardenTunic);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TimewornStaff);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_DruidStaff);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SparringStaff);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Trunksplitter);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ReptarianHatchet);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ChaoticHarp);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_FeatheredHat);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ExploreresBoots);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Thornguard);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ToxicCaltrops);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_NoxiousCenser);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ThornbarkArmor);
}
