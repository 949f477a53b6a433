#include "artifacts/artifact_round_scripts.h"

#include <climits>
#include <memory>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/battle_context.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/burn_commands.h"
#include "commands/cleanse_commands.h"
#include "commands/damage_commands.h"
#include "commands/lose_health_command.h"
#include "commands/shield_command.h"
#include "commands/status_applier_commands.h"
#include "effects/resources/chi.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "effects/statuses/resilience_effects.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"

namespace {

// ---- shared pieces ----

// The owner's lane; -1 off the board.
int LaneOf(const HeroVisual* hero) {
  BoardSlot* slot = hero ? hero->boardSlot() : nullptr;
  return slot ? slot->Lane : -1;
}

void QueueArtifactHeal(HeroVisual* owner, ComboType school, int amount, bool healFormula) {
  std::make_shared<HealCommand>(HealType::Artifact, school, owner->ID(), owner->ID(), amount, true, nullptr,
                                healFormula)
      ->AddToQueue();
}

void QueueOwnShield(HeroVisual* owner, int amount, bool intellect = false) {
  std::make_shared<ApplyShieldCommand>(ComboType::None, owner, owner, amount, nullptr, intellect)->AddToQueue();
}

// ---- status stacks, overload and combos ----

// Stacks of one status kind gained by a watched character: the amount of a new status, the
// growth of a re-applied one (0 or less when it did not grow).
class StackScript : public ListeningArtifactScript {
 public:
  enum class Watch { Target, Caster };
  StackScript(HeroVisual* o, ArtifactAsset* a, EffectID kind, Watch watch, bool readsValue = true)
      : ListeningArtifactScript(o, a), _value(readsValue ? ToInt(1) : 0), _kind(kind), _watch(watch) {
    Listen(&StackScript::OnAdded);
    Listen(&StackScript::OnUpdated);
  }

 protected:
  // added: a new status (its stacks), else a re-application (its growth).
  virtual void Gained(int stacks, bool added) = 0;
  int _value;

 private:
  bool Watched(BaseStatusEffect* effect, ICharacter* caster, ICharacter* target) const {
    return effect && effect->Effect() == _kind && IsOwner(_watch == Watch::Target ? target : caster);
  }
  void OnAdded(void*, EventStatusEffectAdded& e) {
    if (Watched(e.Effect, e.Caster, e.Target)) Gained(e.Amount, true);
  }
  void OnUpdated(void*, EventStatusEffectUpdated& e) {
    if (Watched(e.Effect, e.Caster, e.Target)) Gained(e.CurrentAmount - e.PrevAmount, false);
  }
  EffectID _kind;
  Watch _watch;
};

// Each toughness stack the owner gains heals it; a re-application that did not grow heals 0.
class Artifact_BlackCuirass : public StackScript {
 public:
  Artifact_BlackCuirass(HeroVisual* o, ArtifactAsset* a) : StackScript(o, a, EffectID::Toughness, Watch::Target) {}
  void Gained(int stacks, bool added) override {
    RaiseTriggered();
    QueueArtifactHeal(Owner, ComboType::None, (added || stacks > 0 ? stacks : 0) * _value, false);
  }
};

// Each hemorrhage stack the owner gains gives it might.
class Artifact_Nightbringer : public StackScript {
 public:
  Artifact_Nightbringer(HeroVisual* o, ArtifactAsset* a) : StackScript(o, a, EffectID::Hemorrhage, Watch::Target) {}
  void Gained(int stacks, bool) override {
    const int might = stacks * _value;
    if (might <= 0) return;
    RaiseTriggered();
    std::make_shared<ApplyMightCommand>(Owner, Owner, might, 1, nullptr)->AddToQueue();
  }
};

// Each weakness stack the owner lays on anyone heals it; the flash follows the heal.
class Artifact_Souldrinker : public StackScript {
 public:
  Artifact_Souldrinker(HeroVisual* o, ArtifactAsset* a) : StackScript(o, a, EffectID::Weak, Watch::Caster) {}
  void Gained(int stacks, bool added) override {
    QueueArtifactHeal(Owner, ComboType::None, (added || stacks > 0 ? stacks : 0) * _value, false);
    RaiseTriggered(false);
  }
};

// Each poison stack the owner lays on anyone shields it, through its intellect.
class Artifact_WardenHood : public StackScript {
 public:
  Artifact_WardenHood(HeroVisual* o, ArtifactAsset* a) : StackScript(o, a, EffectID::Poison, Watch::Caster, false) {}
  void Gained(int stacks, bool) override {
    if (stacks <= 0) return;
    RaiseTriggered();
    QueueOwnShield(Owner, stacks, true);
  }
};

// A drop of the owner's overload becomes resilience of the same size.
class Artifact_MagicMantle : public ListeningArtifactScript {
 public:
  Artifact_MagicMantle(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_MagicMantle::OnOverloadChanged);
  }

 private:
  void OnOverloadChanged(void*, EventOverloadAmountChanged& e) {
    if (!IsOwner(e.Caster) || e.Amount >= 0) return;
    RaiseTriggered();
    std::make_shared<ApplyResilienceCommannd>(Owner, Owner, -e.Amount, 1, nullptr)->AddToQueue();
  }
};

// While the owner's combo runs its toughness percent is raised by the fraction, once however
// many combo cards land; the combo closing (or the script ending) takes it back.
class Artifact_WintersHeart : public ListeningArtifactScript {
 public:
  Artifact_WintersHeart(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _toughnessPercent(ToPercent01(1)) {
    Listen(&Artifact_WintersHeart::OnComboOpened);
    Listen(&Artifact_WintersHeart::OnComboLanded);
    Listen(&Artifact_WintersHeart::OnComboClosed);
  }
  void Deactivate() override {
    if (!Deactivated()) AddToughness(0);
    ListeningArtifactScript::Deactivate();
  }

 private:
  void AddToughness(int n) {
    HeroStatus* s = OwnerEffects();
    if (!s) return;
    s->SetToughnessPercent(s->ToughnessPercent() - _toughnessPercent * static_cast<float>(_lastCount));
    _lastCount = n;
    s->SetToughnessPercent(s->ToughnessPercent() + _toughnessPercent * static_cast<float>(_lastCount));
  }
  void OnComboOpened(void*, EventComboOpened& e) {
    if (IsOwner(e.Target)) AddToughness(1);
  }
  void OnComboLanded(void*, EventComboLanded& e) {
    if (IsOwner(e.Character)) AddToughness(1);
  }
  void OnComboClosed(void*, EventComboClosed& e) {
    if (IsOwner(e.Character)) AddToughness(0);
  }
  float _toughnessPercent;
  int _lastCount = 0;
};

// ---- turn start and turn end ----

// Entries 1 and 2 (as many as the script reads), at each of the owner's turn starts or ends.
template <class E>
class RoundScript : public ListeningArtifactScript {
 public:
  RoundScript(HeroVisual* o, ArtifactAsset* a, int readsEntries = 1)
      : ListeningArtifactScript(o, a),
        _value1(readsEntries >= 1 ? ToInt(1) : 0),
        _value2(readsEntries >= 2 ? ToInt(2) : 0) {
    Listen(&RoundScript::OnTurn);
  }

 protected:
  virtual void Act() = 0;
  int _value1, _value2;

 private:
  void OnTurn(void*, E& e) {
    if (IsOwnerSide(e.Player)) Act();
  }
};
using RoundStart = RoundScript<EventTurnStarted>;
using RoundEnd = RoundScript<EventTurnEnded>;

// At the owner's turn end, a heal of entry 1 for every whole entry-2 step of shield it holds.
class Artifact_PaladinArmor : public RoundEnd {
 public:
  Artifact_PaladinArmor(HeroVisual* o, ArtifactAsset* a) : RoundEnd(o, a, 2) { Hold(HeroEffects::PaladinArmor); }
  void Act() override {
    const int shield = Owner->Shield();
    if (shield <= 0) return;
    const int heal = _value2 > 0 ? shield / _value2 * _value1 : 0;
    if (heal <= 0) return;
    RaiseTriggered();
    QueueArtifactHeal(Owner, ComboType::None, heal, false);
  }
};

class Artifact_AncestralSash : public RoundStart {
 public:
  using RoundStart::RoundStart;
  void Act() override {
    RaiseTriggered();
    std::make_shared<ChiCommand>(Owner, Owner, _value1, nullptr)->AddToQueue();
  }
};

class Artifact_BersekersHelm : public RoundStart {
 public:
  Artifact_BersekersHelm(HeroVisual* o, ArtifactAsset* a) : RoundStart(o, a, 2) {}
  void Act() override {
    RaiseTriggered();
    std::make_shared<ApplyPowerCommand>(OwnerID(), OwnerID(), _value1, _value1, nullptr, false)->AddToQueue();
    std::make_shared<ApplyVulnerableCommand>(OwnerID(), OwnerID(), _value2, _value2, nullptr, false)->AddToQueue();
  }
};

class Artifact_BlackbloodVial : public RoundStart {
 public:
  Artifact_BlackbloodVial(HeroVisual* o, ArtifactAsset* a) : RoundStart(o, a, 2) {}
  void Act() override {
    RaiseTriggered();
    QueueOwnShield(Owner, _value1);
    std::make_shared<ApplyWeakCommand>(OwnerID(), OwnerID(), _value2, _value2, nullptr, false)->AddToQueue();
  }
};

class Artifact_MoltenGlaive : public RoundStart {
 public:
  Artifact_MoltenGlaive(HeroVisual* o, ArtifactAsset* a) : RoundStart(o, a, 2) {}
  void Act() override {
    RaiseTriggered();
    std::make_shared<ApplyMightCommand>(Owner, Owner, _value1, _value1, nullptr)->AddToQueue();
    std::make_shared<LoseHealthCommand>(Owner, Owner, _value2, nullptr)->AddToQueue();
  }
};

// Whatever stands in the enemy's hero slot of the owner's lane is made vulnerable.
class Artifact_JakkirScimitar : public RoundStart {
 public:
  using RoundStart::RoundStart;
  void Act() override {
    Player* side = OwnerSide();
    PlayerArea* enemyBoard = side && side->Board ? side->Board->EnemyBoard : nullptr;
    BoardSlot* facing = enemyBoard ? enemyBoard->GetHeroByLane(LaneOf(Owner)) : nullptr;
    if (!facing) return;
    RaiseTriggered();
    const int id = facing->Character() ? IdOf(facing->Character()) : facing->EmptyID();
    std::make_shared<ApplyVulnerableCommand>(id, OwnerID(), _value1, 1, nullptr, false)->AddToQueue();
  }
};

// Every hero of the AI side, alive or not, is weakened; one flash for each.
class Artifact_NetherOrb : public RoundStart {
 public:
  using RoundStart::RoundStart;
  void Act() override {
    for (HeroVisual* hero : BattleContext::HeroesOf(BattleContext::RemoteSide())) {
      if (!hero) continue;
      RaiseTriggered();
      std::make_shared<ApplyWeakCommand>(hero->ID(), OwnerID(), _value1, _value1, nullptr, false)->AddToQueue();
    }
  }
};

// The minion in the owner's lane attacks at once.
class Artifact_BannerofCommand : public RoundStart {
 public:
  Artifact_BannerofCommand(HeroVisual* o, ArtifactAsset* a) : RoundStart(o, a, 0) {}
  void Act() override {
    Player* side = OwnerSide();
    BoardSlot* summon = side && side->Board ? side->Board->GetSummonByLane(LaneOf(Owner)) : nullptr;
    if (auto* minion = summon ? dynamic_cast<Minion*>(summon->Character()) : nullptr) minion->Attack(false);
  }
};

// Below entry-1 health the owner heals entry 2 at its turn start, through its heal bonuses.
class Artifact_SandwalkerTunic : public RoundStart {
 public:
  Artifact_SandwalkerTunic(HeroVisual* o, ArtifactAsset* a) : RoundStart(o, a, 2) {}
  void Act() override {
    if (Owner->Health() < _value1)
      QueueArtifactHeal(Owner, Artifact ? Artifact->School : ComboType::None, _value2, true);
  }
};

// At the owner's turn end, a heal per stack of its resilience, through its heal bonuses.
class Artifact_IronbarkBulwark : public RoundEnd {
 public:
  using RoundEnd::RoundEnd;
  void Act() override {
    const int heal = BaseStatusEffect::GetStackCount(EffectID::Resilience, OwnerID()) * _value1;
    if (heal <= 0) return;
    RaiseTriggered();
    QueueArtifactHeal(Owner, ComboType::None, heal, true);
  }
};

// At the owner's turn end, a shield per stack of its spirit.
class Artifact_MoonstoneChoker : public RoundEnd {
 public:
  using RoundEnd::RoundEnd;
  void Act() override {
    if (!BaseStatusEffect::HasEffect(EffectID::Spirit, OwnerID())) return;
    QueueOwnShield(Owner, BaseStatusEffect::GetStackCount(EffectID::Spirit, OwnerID()) * _value1);
  }
};

// ---- moves, summons, deaths and kills ----

// Power at each of the owner's turn starts unless it moved or was swapped since the one before
// (moves in the pre-game do not count).
class Artifact_Windsplitter : public ListeningArtifactScript {
 public:
  Artifact_Windsplitter(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value1(ToInt(1)) {
    Listen(&Artifact_Windsplitter::OnHeroMoved);
    Listen(&Artifact_Windsplitter::OnTurnStarted);
  }

 private:
  void OnHeroMoved(void*, EventHeroMoved& e) {
    if (BattleContext::IsPreGame() || (e.MovingHero != Owner && e.SwappedHero != Owner) || _movedLastTurn) return;
    _movedLastTurn = true;
    RaiseUsed();
  }
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (!IsOwnerSide(e.Player)) return;
    if (!_movedLastTurn) {
      RaiseTriggered();
      std::make_shared<ApplyPowerCommand>(OwnerID(), OwnerID(), _value1, 1, nullptr, true)->AddToQueue();
    }
    _movedLastTurn = false;
    RaiseReset();
  }
  int _value1;
  bool _movedLastTurn = false;
};

// Each move record of the owner's own move (or a swap it was part of).
class MoveScript : public ListeningArtifactScript {
 public:
  MoveScript(HeroVisual* o, ArtifactAsset* a, int limitEntry)
      : ListeningArtifactScript(o, a), _value(ToInt(1)), _limit(this, limitEntry > 0 ? ToInt(limitEntry) : 0) {
    Listen(&MoveScript::OnHeroMoved);
    if (limitEntry > 0) Listen(&MoveScript::OnTurnStarted);
  }

 protected:
  virtual void Moved() = 0;
  int _value;
  ArtifactTurnLimit _limit;

 private:
  void OnHeroMoved(void*, EventHeroMoved& e) {
    if (e.Mover && (e.MovingHero == Owner || e.SwappedHero == Owner)) Moved();
  }
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (IsOwnerSide(e.Player)) _limit.TurnReset();
  }
};

// Limited per turn (entry 2): a move in battle draws a card.
class Artifact_FencingBoots : public MoveScript {
 public:
  Artifact_FencingBoots(HeroVisual* o, ArtifactAsset* a) : MoveScript(o, a, 2) {}
  void Moved() override {
    if (BattleContext::InBattle()) _limit.TryUse([this] { OwnerDrawsACard(); });
  }
};

// Limited per turn (entry 2): a move adds fury; the flash follows it.
class Artifact_WoolenBoots : public MoveScript {
 public:
  Artifact_WoolenBoots(HeroVisual* o, ArtifactAsset* a) : MoveScript(o, a, 2) {}
  void Moved() override {
    _limit.TryUse(
        [this] {
          Owner->SetHeroFury(Owner->HeroFury() + _value);
          RaiseTriggered();
        },
        false);
  }
};

class Artifact_NomadsBoots : public MoveScript {
 public:
  Artifact_NomadsBoots(HeroVisual* o, ArtifactAsset* a) : MoveScript(o, a, 0) {}
  void Moved() override {
    RaiseTriggered();
    std::make_shared<ApplyMightCommand>(Owner, Owner, _value, _value, nullptr)->AddToQueue();
  }
};

// The owner's new minions.
class SummonScript : public ListeningArtifactScript {
 public:
  SummonScript(HeroVisual* o, ArtifactAsset* a, int readsEntries)
      : ListeningArtifactScript(o, a),
        _value1(readsEntries >= 1 ? ToInt(1) : 0),
        _value2(readsEntries >= 2 ? ToInt(2) : 0) {
    Listen(&SummonScript::OnSpawned);
  }

 protected:
  virtual void Spawned(Minion& minion) = 0;
  int _value1, _value2;

 private:
  void OnSpawned(void*, EventMinionSpawned& e) {
    if (e.Caster == Owner && e.Minion) Spawned(*e.Minion);
  }
};

// Burns the character in the enemy's hero slot of the owner's lane; the flash follows, burn or not.
class Artifact_HornOfSyrus : public SummonScript {
 public:
  Artifact_HornOfSyrus(HeroVisual* o, ArtifactAsset* a) : SummonScript(o, a, 1) {}
  void Spawned(Minion&) override {
    Player* side = OwnerSide();
    PlayerArea* enemyBoard = side && side->Board ? side->Board->EnemyBoard : nullptr;
    BoardSlot* facing = enemyBoard ? enemyBoard->GetHeroByLane(LaneOf(Owner)) : nullptr;
    if (ICharacter* c = facing ? facing->Character() : nullptr)
      std::make_shared<ApplyBurnCommand>(IdOf(c), OwnerID(), _value1, 1, nullptr, false)->AddToQueue();
    RaiseTriggered(false);
  }
};

// The owner gains armour worth the new minion's maximum health.
class Artifact_JuggernautsBuckle : public SummonScript {
 public:
  Artifact_JuggernautsBuckle(HeroVisual* o, ArtifactAsset* a) : SummonScript(o, a, 0) {}
  void Spawned(Minion& minion) override {
    RaiseTriggered();
    Owner->AddArmor(ShieldType::Artifact, minion.MaxHealth(), OwnerID());
  }
};

class Artifact_WarTrophy : public SummonScript {
 public:
  Artifact_WarTrophy(HeroVisual* o, ArtifactAsset* a) : SummonScript(o, a, 2) {}
  void Spawned(Minion& minion) override {
    minion.ChangeAttackDamage(_value1);
    minion.ChangeMaxHealth(_value2);
    RaiseTriggered();
  }
};

// The new minion keeps 1 maximum health and doubles its attack.
class Artifact_GladiatorsTrident : public SummonScript {
 public:
  Artifact_GladiatorsTrident(HeroVisual* o, ArtifactAsset* a) : SummonScript(o, a, 0) {}
  void Spawned(Minion& minion) override {
    minion.ChangeMaxHealth(1 - minion.MaxHealth());
    minion.ChangeAttackDamage(minion.AttackDamage());
  }
};

// A minion dying in the owner's lane, on either side.
class LaneDeathScript : public ListeningArtifactScript {
 public:
  LaneDeathScript(HeroVisual* o, ArtifactAsset* a, bool readsValue)
      : ListeningArtifactScript(o, a), _value(readsValue ? ToInt(1) : 0) {
    Listen(&LaneDeathScript::OnSummonDied);
  }

 protected:
  virtual void Fell() = 0;
  int _value;

 private:
  void OnSummonDied(void*, EventSummonDied& e) {
    BoardSlot* slot = e.SummonKilled ? e.SummonKilled->MyBoardSlot() : nullptr;
    if (slot && slot->Lane == LaneOf(Owner)) Fell();
  }
};

class Artifact_DarkCowl : public LaneDeathScript {
 public:
  Artifact_DarkCowl(HeroVisual* o, ArtifactAsset* a) : LaneDeathScript(o, a, false) {}
  void Fell() override { std::make_shared<ApplyCleanseCommand>(OwnerID(), OwnerID(), INT_MAX, false)->AddToQueue(); }
};

class Artifact_RenegadeArmor : public LaneDeathScript {
 public:
  Artifact_RenegadeArmor(HeroVisual* o, ArtifactAsset* a) : LaneDeathScript(o, a, true) {}
  void Fell() override {
    RaiseTriggered();
    QueueArtifactHeal(Owner, ComboType::None, _value, false);
  }
};

// Every kill of the owner, hero or minion, draws a card.
class Artifact_CeremonialDagger : public ListeningArtifactScript {
 public:
  Artifact_CeremonialDagger(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Listen(&Artifact_CeremonialDagger::OnHeroDied);
    Listen(&Artifact_CeremonialDagger::OnSummonDied);
  }

 private:
  void OnHeroDied(void*, EventHeroDied& e) {
    if (IsOwner(e.KilledBy)) OwnerDrawsACard();
  }
  void OnSummonDied(void*, EventSummonDied& e) {
    if (e.KilledByID == OwnerID()) OwnerDrawsACard();
  }
};

// The owner's first death shortens its respawn time by the fraction, until the script ends.
class Artifact_WarriorsFate : public ListeningArtifactScript {
 public:
  Artifact_WarriorsFate(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _recoveryPercent(ToPercent01(1)) {
    Listen(&Artifact_WarriorsFate::OnHeroDied);
  }
  void Deactivate() override {
    if (!Deactivated() && _activated)
      if (HeroStatus* s = OwnerEffects()) s->RespawnReductionPercent -= _recoveryPercent;
    ListeningArtifactScript::Deactivate();
  }

 private:
  void OnHeroDied(void* sender, EventHeroDied&) {
    if (_activated || sender != static_cast<void*>(Owner)) return;
    _activated = true;
    if (HeroStatus* s = OwnerEffects()) s->RespawnReductionPercent += _recoveryPercent;
  }
  float _recoveryPercent;
  bool _activated = false;
};

}  // namespace

void RegisterArtifactRoundScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BlackCuirass);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Nightbringer);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Souldrinker);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_WardenHood);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MagicMantle);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_WintersHeart);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_PaladinArmor);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_AncestralSash);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BersekersHelm);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BlackbloodVial);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MoltenGlaive);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_JakkirScimitar);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_NetherOrb);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BannerofCommand);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SandwalkerTunic);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_IronbarkBulwark);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MoonstoneChoker);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Windsplitter);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_FencingBoots);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_WoolenBoots);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_NomadsBoots);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_HornOfSyrus);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_JuggernautsBuckle);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_WarTrophy);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_GladiatorsTrident);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_DarkCowl);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_RenegadeArmor);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_CeremonialDagger);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_WarriorsFate);
}
