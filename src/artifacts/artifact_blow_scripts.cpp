#include "artifacts/artifact_blow_scripts.h"

#include <algorithm>
#include <memory>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/battle_context.h"
#include "battle/battle_objectives_events.h"
#include "battle/calculate.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/burn_commands.h"
#include "commands/damage_commands.h"
#include "commands/lose_health_command.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/hex_effects.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "effects/statuses/spirit_faith.h"
#include "engine/core/math.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/types/combat_types.h"
#include "spells/spell_effect_base.h"
#include "status/base_status_effect.h"

namespace {

// ---- blows ----

// The owner's damage (any target unless the script says otherwise) with its breach twin.
class OwnersDamageScript : public ListeningArtifactScript {
 public:
  OwnersDamageScript(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&OwnersDamageScript::OnDamage);
    Listen(&OwnersDamageScript::OnBreachDamage);
  }

 protected:
  // Whether the blow counts: the amount (health and shield taken, or the breach damage) and the
  // damaged character.
  virtual bool Accepts(int amount, ICharacter* target) const = 0;
  virtual void Act(ICharacter* target) = 0;

 private:
  void OnDamage(void*, EventDamage& e) {
    if (IsOwner(e.Source) && Accepts(e.Amount(), e.Target)) Act(e.Target);
  }
  void OnBreachDamage(void*, EventBreachDamage& e) {
    if (IsOwner(e.Source) && Accepts(e.Damage, e.Target)) Act(e.Target);
  }
};

// Entry 1 is the threshold or ceiling the amount is compared with, entry 2 what the script gives.
class ThresholdDamageScript : public OwnersDamageScript {
 public:
  ThresholdDamageScript(HeroVisual* o, ArtifactAsset* a)
      : OwnersDamageScript(o, a), _value1(ToInt(1)), _value2(ToInt(2)) {}

 protected:
  int _value1, _value2;
};

class Artifact_Juggernaut : public ThresholdDamageScript {
 public:
  using ThresholdDamageScript::ThresholdDamageScript;
  bool Accepts(int amount, ICharacter*) const override { return amount >= _value1; }
  void Act(ICharacter*) override {
    std::make_shared<ApplyShieldCommand>(ComboType::None, Owner, Owner, _value2, nullptr, false)->AddToQueue();
  }
};

class Artifact_RazorShard : public ThresholdDamageScript {
 public:
  using ThresholdDamageScript::ThresholdDamageScript;
  bool Accepts(int amount, ICharacter*) const override { return amount <= _value1; }
  void Act(ICharacter*) override {
    std::make_shared<ApplyMightCommand>(Owner, Owner, _value2, _value2, nullptr)->AddToQueue();
  }
};

class Artifact_SunshatterBlade : public ThresholdDamageScript {
 public:
  using ThresholdDamageScript::ThresholdDamageScript;
  bool Accepts(int amount, ICharacter* target) const override { return IsFoe(target) && amount >= _value1; }
  void Act(ICharacter* target) override {
    std::make_shared<ApplyVulnerableCommand>(IdOf(target), OwnerID(), _value2, _value2, nullptr, false)->AddToQueue();
  }
};

// Damage of the owner on a hexed enemy spreads the hex to the occupied slots beside it in its row.
class Artifact_SpectralCutlass : public OwnersDamageScript {
 public:
  Artifact_SpectralCutlass(HeroVisual* o, ArtifactAsset* a) : OwnersDamageScript(o, a), _value(ToInt(1)) {}
  bool Accepts(int, ICharacter* target) const override {
    return IsFoe(target) && BaseStatusEffect::HasEffect(EffectID::Hex, IdOf(target));
  }
  void Act(ICharacter* target) override {
    BoardManager* board = BattleContext::Board();
    if (!board) return;
    for (BoardSlot* slot : board->GetAdjacentTargets(IdOf(target), true)) {
      ICharacter* c = slot ? slot->Character() : nullptr;
      if (!c || c == target) continue;
      std::make_shared<ApplyHexCommand>(IdOf(c), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
    }
  }

 private:
  int _value;
};

// The owner's damage that reaches an enemy's health heals the owner by entry 1, up to entry 2
// of healing a turn. The count grows by the heal, so the last heal of a turn may pass the total.
class Artifact_VampiricScepter : public ListeningArtifactScript {
 public:
  Artifact_VampiricScepter(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _value(ToInt(1)), _limit(ToInt(2)) {
    Listen(&Artifact_VampiricScepter::OnDamage);
    Listen(&Artifact_VampiricScepter::OnBreachDamage);
    Listen(&Artifact_VampiricScepter::OnTurnStarted);
  }

 private:
  void Heal() {
    if (_limitCount >= _limit) return;
    RaiseTriggered();
    _limitCount += _value;
    std::make_shared<HealCommand>(HealType::Artifact, ComboType::None, OwnerID(), OwnerID(), _value, true, nullptr,
                                  false)
        ->AddToQueue();
    if (_limitCount >= _limit) RaiseUsed();
  }
  void OnDamage(void*, EventDamage& e) {
    if (IsOwner(e.Source) && IsFoe(e.Target) && e.Health >= 1) Heal();
  }
  void OnBreachDamage(void*, EventBreachDamage& e) {
    if (IsOwner(e.Source) && IsFoe(e.Target) && e.Damage >= 1) Heal();
  }
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (!IsOwnerSide(e.Player)) return;
    _limitCount = 0;
    RaiseReset();
  }
  int _value, _limit;
  int _limitCount = 0;
};

// Damage taken by the owner (not an artifact's) strikes its source back in the artifact's school;
// being artifact damage itself, the strike back never answers another artifact's.
class Artifact_SpikedGrips : public ListeningArtifactScript {
 public:
  Artifact_SpikedGrips(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _dmg(ToInt(2)) {
    Listen(&Artifact_SpikedGrips::OnDamage);
  }

 private:
  void OnDamage(void* sender, EventDamage& e) {
    if (sender != static_cast<void*>(Owner) || e.Type == DamageSource::Artifact || !e.Source) return;
    std::make_shared<DealDamageCommand>(DamageSource::Artifact, Artifact ? Artifact->School : ComboType::None,
                                        IdOf(e.Source), OwnerID(), _dmg, false, nullptr, true, false, false)
        ->AddToQueue();
    // The wound combo on the source's tracker, which combos accept and ignore.
    if (HeroCombos* combo = e.Source->Combo())
      combo->Add(ComboType::Wound, Owner, nullptr, Calculate::ComboCount(Owner, 1), ComboDuration::Normal, false);
  }
  int _dmg;
};

// A critical hit on the owner gives it armour worth a share (entry 2) of what the hit took.
class Artifact_StormgaardHacker : public ListeningArtifactScript {
 public:
  Artifact_StormgaardHacker(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _shield(ToPercent01(2)) {
    Listen(&Artifact_StormgaardHacker::OnDamage);
  }

 private:
  void OnDamage(void* sender, EventDamage& e) {
    if (!e.IsCrit || sender != static_cast<void*>(Owner)) return;
    const int share = engine::Mathf::RoundToInt(static_cast<float>(e.Amount()) * _shield);
    const int armor =
        Calculate::Armor(ShieldType::Artifact, Artifact ? Artifact->School : ComboType::None, Owner, Owner, share);
    Owner->AddArmor(ShieldType::Artifact, armor, OwnerID());
  }
  float _shield;
};

// Hits on the owner from the other side, and the owner's hits on it.
class HitStatusScript : public ListeningArtifactScript {
 public:
  HitStatusScript(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Listen(&HitStatusScript::OnHit);
  }

 protected:
  virtual void Act(const EventOnHit& e) = 0;
  int _value;

 private:
  void OnHit(void*, EventOnHit& e) { Act(e); }
};

class Artifact_MoltenCurio : public HitStatusScript {
 public:
  using HitStatusScript::HitStatusScript;
  void Act(const EventOnHit& e) override {
    if (!IsOwner(e.Target) || !e.Source || !e.Source->Owner() || !IsFoe(e.Source)) return;
    RaiseTriggered();
    std::make_shared<ApplyBurnCommand>(IdOf(e.Source), OwnerID(), _value, 1, nullptr, false)->AddToQueue();
  }
};

class Artifact_PoisonShard : public HitStatusScript {
 public:
  using HitStatusScript::HitStatusScript;
  void Act(const EventOnHit& e) override {
    if (!IsOwner(e.Source) || !IsFoe(e.Target)) return;
    RaiseTriggered();
    std::make_shared<ApplyPoisonCommand>(IdOf(e.Target), OwnerID(), _value, 1, nullptr, true)->AddToQueue();
  }
};

class Artifact_SpikedShoulders : public HitStatusScript {
 public:
  using HitStatusScript::HitStatusScript;
  void Act(const EventOnHit& e) override {
    if (IsOwner(e.Target) && IsFoe(e.Source))
      std::make_shared<ApplyBleedCommand>(IdOf(e.Source), OwnerID(), _value, _value, nullptr, false)->AddToQueue();
  }
};

// The owner's spell landing on an enemy hero interrupts that hero's cast.
class Artifact_IronguardHalberd : public ListeningArtifactScript {
 public:
  Artifact_IronguardHalberd(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_IronguardHalberd::OnImpacted);
  }

 private:
  void OnImpacted(void*, EventSpellEffectImpacted& e) {
    SpellEffectBase* spell = e.Spelleffect;
    if (!spell || !IsOwner(spell->Caster()) || !spell->DestinationSlot()) return;
    ICharacter* c = spell->DestinationSlot()->Character();
    if (auto* hero = dynamic_cast<HeroVisual*>(c); hero && IsFoe(hero)) hero->InterruptCast();
  }
};

// ---- turn starts ----

// Entries 1 and 2, used at each of the owner's turn starts.
class TurnStartScript : public ListeningArtifactScript {
 public:
  // readsEntries: how many of entries 1 and 2 the script reads.
  TurnStartScript(HeroVisual* o, ArtifactAsset* a, int readsEntries = 1)
      : ListeningArtifactScript(o, a),
        _value1(readsEntries >= 1 ? ToInt(1) : 0),
        _value2(readsEntries >= 2 ? ToInt(2) : 0) {
    Listen(&TurnStartScript::OnTurnStarted);
  }

 protected:
  virtual void Act() = 0;
  // The owner's lane; -1 off the board.
  int Lane() const {
    BoardSlot* slot = Owner->boardSlot();
    return slot ? slot->Lane : -1;
  }
  // The minions standing in the owner side's summon positions, in position order.
  std::vector<Minion*> OwnMinions() const {
    std::vector<Minion*> out;
    Player* side = OwnerSide();
    if (!side || !side->Board) return out;
    for (BoardSlot* slot : side->Board->SummonPositions())
      if (auto* m = slot ? dynamic_cast<Minion*>(slot->Character()) : nullptr) out.push_back(m);
    return out;
  }
  // Artifact damage in the Light school from the owner.
  void QueueLightStrike(ICharacter* target, int amount) const {
    std::make_shared<DealDamageCommand>(DamageSource::Artifact, ComboType::Light, IdOf(target), OwnerID(), amount,
                                        false, nullptr, true, false, false)
        ->AddToQueue();
  }
  void QueuePower(int amount) const {
    std::make_shared<ApplyPowerCommand>(OwnerID(), OwnerID(), amount, amount, nullptr, false)->AddToQueue();
  }
  int _value1, _value2;

 private:
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) Act();
  }
};

class Artifact_MeteorStoneplate : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override {
    RaiseTriggered();
    std::make_shared<ApplyImmuneCommand>(OwnerID(), OwnerID(), _value1, _value1, 0, nullptr)->AddToQueue();
    std::make_shared<ApplyImmobilizeCommand>(OwnerID(), OwnerID(), 1, 1, nullptr)->AddToQueue();
  }
};

class Artifact_ParagonofWisdom : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override {
    RaiseTriggered();
    std::make_shared<ApplySpiritCommand>(Owner, Owner, _value1, _value1, nullptr)->AddToQueue();
  }
};

// Light artifact damage on every hero of the AI-driven side, alive or not, in hero order.
class Artifact_PowderKeg : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override {
    RaiseTriggered();
    for (HeroVisual* hero : BattleContext::HeroesOf(BattleContext::RemoteSide()))
      if (hero) QueueLightStrike(hero, _value1);
  }
};

// The owner draws entry 2 fewer cards at each turn initiation while the script lives (the draw
// counts the number as 0 when it falls below); power at each of its turn starts.
class DrawCutPowerScript : public TurnStartScript {
 public:
  DrawCutPowerScript(HeroVisual* o, ArtifactAsset* a, bool flash) : TurnStartScript(o, a, 2), _flash(flash) {
    Owner->SetStartAbilityCards(Owner->StartAbilityCards() - _value2);
  }
  void Deactivate() override {
    if (!Deactivated()) Owner->SetStartAbilityCards(Owner->StartAbilityCards() + _value2);
    TurnStartScript::Deactivate();
  }
  void Act() override {
    if (_flash) RaiseTriggered();
    QueuePower(_value1);
  }

 private:
  bool _flash;
};

class Artifact_PredatorsGauntlet : public DrawCutPowerScript {
 public:
  Artifact_PredatorsGauntlet(HeroVisual* o, ArtifactAsset* a) : DrawCutPowerScript(o, a, true) {}
};
class Artifact_TomeofMysteries : public DrawCutPowerScript {
 public:
  Artifact_TomeofMysteries(HeroVisual* o, ArtifactAsset* a) : DrawCutPowerScript(o, a, false) {}
};

class Artifact_PriestBattleguard : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override {
    std::make_shared<ApplyShieldCommand>(ComboType::None, Owner, Owner, _value1, nullptr, false)->AddToQueue();
  }
};

// Fury for each minion of the owner's side on the board.
class Artifact_RadiantBanner : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override {
    const int minions = static_cast<int>(OwnMinions().size());
    Owner->SetHeroFury(Owner->HeroFury() + minions * _value1);
    if (minions > 0) RaiseTriggered();
  }
};

class Artifact_RakkisAspect : public TurnStartScript {
 public:
  Artifact_RakkisAspect(HeroVisual* o, ArtifactAsset* a) : TurnStartScript(o, a, 2) {}
  void Act() override {
    RaiseTriggered();
    QueuePower(_value1);
    std::make_shared<LoseHealthCommand>(Owner, Owner, _value2, nullptr)->AddToQueue();
  }
};

// Power every turn, and no fury gain at all while the script lives.
class Artifact_ResplendentAegis : public TurnStartScript {
 public:
  Artifact_ResplendentAegis(HeroVisual* o, ArtifactAsset* a) : TurnStartScript(o, a) {
    Hold(HeroEffects::NoFuryGain, false);
  }
  void Act() override {
    RaiseTriggered();
    QueuePower(_value1);
  }
};

// A shield worth the damage the owner took between its side's two latest turn starts.
class Artifact_ReyasHourglass : public TurnStartScript {
 public:
  Artifact_ReyasHourglass(HeroVisual* o, ArtifactAsset* a) : TurnStartScript(o, a, 0) {}
  void Act() override {
    ::HealthHistory* history = Owner->HealthHistory();
    const int taken = history ? history->PreviousTotalTurnDamage() : 0;
    if (taken > 0)
      std::make_shared<ApplyShieldCommand>(ComboType::None, Owner, Owner, taken, nullptr, false)->AddToQueue();
  }
};

// Light damage on the living enemy hero with the least health, the earlier one on a tie; nothing
// when none lives.
class Artifact_SkarosChakram : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override {
    HeroVisual* weakest = nullptr;
    for (HeroVisual* hero : BattleContext::HeroesOf(BattleContext::RemoteSide()))
      if (hero && hero->Health() >= 1 && (!weakest || hero->Health() < weakest->Health())) weakest = hero;
    if (!weakest) return;
    RaiseTriggered();
    QueueLightStrike(weakest, _value1);
  }
};

// More health, then more attack, for every minion of the owner's side on the board.
class Artifact_StandardofHope : public TurnStartScript {
 public:
  Artifact_StandardofHope(HeroVisual* o, ArtifactAsset* a) : TurnStartScript(o, a, 2) {}
  void Act() override {
    for (Minion* m : OwnMinions()) {
      m->ChangeMaxHealth(_value1);
      m->ChangeAttackDamage(_value2);
    }
  }
};

// Might every turn of a battle whose pre-game found the owner's deck at exactly entry 2 cards.
class Artifact_StoneFist : public TurnStartScript {
 public:
  Artifact_StoneFist(HeroVisual* o, ArtifactAsset* a) : TurnStartScript(o, a, 2) {
    Listen(&Artifact_StoneFist::OnPregame);
  }
  void Act() override {
    if (!_active) return;
    RaiseTriggered();
    std::make_shared<ApplyMightCommand>(Owner, Owner, _value1, _value1, nullptr)->AddToQueue();
  }

 private:
  void OnPregame(void*, EventMatchPregame&) { _active = Owner->heroDeck && Owner->heroDeck->CardCount() == _value2; }
  bool _active = false;
};

class Artifact_SunspireEmblem : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override {
    std::make_shared<ApplyImmuneCommand>(OwnerID(), OwnerID(), _value1, 1, 1, nullptr)->AddToQueue();
  }
};

// Takes up to entry 1 shield off the living enemy hero facing the owner, and shields the owner
// with it (through its intellect).
class Artifact_ThiefsPouch : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override {
    Player* side = OwnerSide();
    PlayerArea* enemyBoard = side && side->Board ? side->Board->EnemyBoard : nullptr;
    BoardSlot* facing = enemyBoard ? enemyBoard->GetHeroByLane(Lane()) : nullptr;
    auto* hero = facing ? dynamic_cast<HeroVisual*>(facing->Character()) : nullptr;
    if (!hero || hero->IsDead() || hero->Shield() < 1) return;
    RaiseTriggered();
    const int amount = std::min(_value1, hero->Shield());
    std::make_shared<ApplyShieldCommand>(ComboType::None, Owner, Owner, amount, nullptr, true)->AddToQueue();
    hero->RemoveShield(amount, OwnerID());
  }
};

class Artifact_TribalBulwark : public TurnStartScript {
 public:
  using TurnStartScript::TurnStartScript;
  void Act() override {
    RaiseTriggered();
    std::make_shared<ApplyToughnessCommand>(Owner, Owner, _value1, _value1, nullptr)->AddToQueue();
  }
};

}  // namespace

void RegisterArtifactBlowScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Juggernaut);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_RazorShard);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SunshatterBlade);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SpectralCutlass);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_VampiricScepter);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SpikedGrips);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_StormgaardHacker);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MoltenCurio);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_PoisonShard);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SpikedShoulders);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_IronguardHalberd);
}

void RegisterArtifactTurnStartScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MeteorStoneplate);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ParagonofWisdom);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_PowderKeg);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_PredatorsGauntlet);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_PriestBattleguard);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_RadiantBanner);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_RakkisAspect);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ResplendentAegis);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ReyasHourglass);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SkarosChakram);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_StandardofHope);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_StoneFist);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SunspireEmblem);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ThiefsPouch);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TomeofMysteries);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TribalBulwark);
}
