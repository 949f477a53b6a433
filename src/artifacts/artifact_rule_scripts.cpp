#include "artifacts/artifact_rule_scripts.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "artifacts/artifact_script_registry.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/status_applier_commands.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"

using H = HeroEffects;

// clang-format off
namespace {

// The number of entries of the artifact's bonus list.
size_t Entries(const ArtifactAsset* a) { return a ? a->PassiveBonuses.size() : 0; }

}  // namespace

Artifact_ChampionsChain::Artifact_ChampionsChain(HeroVisual* o, ArtifactAsset* a)
    : ListeningArtifactScript(o, a), _targetHealth(ToInt(1)), _bonusDamage(ToInt(2)) {
  Hold(H::ChampionsChain);
}
Artifact_ChampionsChain* Artifact_ChampionsChain::Of(const HeroStatus* s) {
  return RecordedScript<Artifact_ChampionsChain>(s, H::ChampionsChain);
}

Artifact_ArmorofKings::Artifact_ArmorofKings(HeroVisual* o, ArtifactAsset* a)
    : ListeningArtifactScript(o, a), _keepArmor(ToInt(1)) {
  Hold(H::ArmorOfKings);
}
Artifact_ArmorofKings* Artifact_ArmorofKings::Of(const HeroStatus* s) {
  return RecordedScript<Artifact_ArmorofKings>(s, H::ArmorOfKings);
}

Artifact_FengsRazorshard::Artifact_FengsRazorshard(HeroVisual* o, ArtifactAsset* a)
    : ListeningArtifactScript(o, a), _lifestealPercent(ToPercent01(2)) {
  Hold(H::FengsRazordshard);
}
Artifact_FengsRazorshard* Artifact_FengsRazorshard::Of(const HeroStatus* s) {
  return RecordedScript<Artifact_FengsRazorshard>(s, H::FengsRazordshard);
}

Artifact_VekorsWrath::Artifact_VekorsWrath(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
  if (Entries(a) < 4) {
    GameLog::Error(
        "NOT enough entries in PassiveBonuses! Should be 4. Third is for Power Percent. Fourth is for Health Percent");
    return;
  }
  _gainPowerPercent = ToPercent01(2);
  _belowHealthPercent = ToPercent01(3);
  Hold(H::VekorsWrath);
}

Artifact_HungeringPendant::Artifact_HungeringPendant(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
  if (Entries(a) < 3) {
    GameLog::Error(
        "NOT enough entries in PassiveBonuses! Should be 3. Second is for Power Percent. Third is for Health Percent");
    return;
  }
  _powerPercent = ToPercent01(1);
  _healthPercent = ToPercent01(2);
  Hold(H::HungeringPendant);
}

Artifact_ArcaneOrb::Artifact_ArcaneOrb(HeroVisual* o, ArtifactAsset* a)
    : ListeningArtifactScript(o, a), _limit(ToInt(1)) {
  Hold(H::ElectricOrb);
  Listen(&Artifact_ArcaneOrb::OnTurnStarted);
}
Artifact_ArcaneOrb* Artifact_ArcaneOrb::Of(const HeroStatus* s) { return RecordedScript<Artifact_ArcaneOrb>(s, H::ElectricOrb); }

void Artifact_ArcaneOrb::TriggeredShock() {
  ++_limitCount;
  if (_limitCount < _limit) {
    RaiseTriggered();
    return;
  }
  IsActive = false;
  RaiseUsed();
}

void Artifact_ArcaneOrb::OnTurnStarted(void*, EventTurnStarted& e) {
  if (!IsOwnerSide(e.Player)) return;
  _limitCount = 0;
  IsActive = true;
  RaiseReset();
}

Artifact_HuntingRifle::Artifact_HuntingRifle(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
  Hold(H::HuntingRifle);
}
bool Artifact_HuntingRifle::ActivePreview() const { return Owner && Owner->heroCards.size() == 1; }
bool Artifact_HuntingRifle::ActiveOnPlay() const { return Owner && Owner->heroCards.empty(); }
Artifact_HuntingRifle* Artifact_HuntingRifle::Of(const HeroStatus* s) {
  return RecordedScript<Artifact_HuntingRifle>(s, H::HuntingRifle);
}

Artifact_BoonofFury::Artifact_BoonofFury(HeroVisual* o, ArtifactAsset* a)
    : ListeningArtifactScript(o, a), _extraFury(ToInt(1)) {
  Hold(H::BoonofFury);
}
Artifact_BoonofFury* Artifact_BoonofFury::Of(const HeroStatus* s) { return RecordedScript<Artifact_BoonofFury>(s, H::BoonofFury); }

Artifact_EchoingTome::Artifact_EchoingTome(HeroVisual* o, ArtifactAsset* a)
    : ListeningArtifactScript(o, a), _reduction(ToInt(1)) {
  Hold(H::EchoingTomb);
}

Artifact_JorasVengance::Artifact_JorasVengance(HeroVisual* o, ArtifactAsset* a)
    : ListeningArtifactScript(o, a), _belowHealthPercent(ToPercent01(2)) {
  Hold(H::JorasVengance);
}
Artifact_JorasVengance* Artifact_JorasVengance::Of(const HeroStatus* s) {
  return RecordedScript<Artifact_JorasVengance>(s, H::JorasVengance);
}

Artifact_OblivionStaff::Artifact_OblivionStaff(HeroVisual* o, ArtifactAsset* a)
    : ListeningArtifactScript(o, a), _multiplier(ToInt(1)) {
  Hold(H::OblivionStaff);
}
Artifact_OblivionStaff* Artifact_OblivionStaff::Of(const HeroStatus* s) {
  return RecordedScript<Artifact_OblivionStaff>(s, H::OblivionStaff);
}

Artifact_PrecisionScope::Artifact_PrecisionScope(HeroVisual* o, ArtifactAsset* a)
    : ListeningArtifactScript(o, a), _bonusDamage(ToPercent01(1)) {
  Hold(H::PrecisionScope);
}
Artifact_PrecisionScope* Artifact_PrecisionScope::Of(const HeroStatus* s) {
  return RecordedScript<Artifact_PrecisionScope>(s, H::PrecisionScope);
}

Artifact_SunCirclet::Artifact_SunCirclet(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
  ReduceCap = ToInt(1);
  Hold(H::SunCirclet);
}
Artifact_SunCirclet* Artifact_SunCirclet::Of(const HeroStatus* s) {
  return RecordedScript<Artifact_SunCirclet>(s, H::SunCirclet);
}

Artifact_SunshardStaff::Artifact_SunshardStaff(HeroVisual* o, ArtifactAsset* a)
    : ListeningArtifactScript(o, a), _multiplier(ToInt(1)) {
  Hold(H::SunshardStaff);
}
Artifact_SunshardStaff* Artifact_SunshardStaff::Of(const HeroStatus* s) {
  return RecordedScript<Artifact_SunshardStaff>(s, H::SunshardStaff);
}

namespace {

// Flags set without a script, read by their rules with Has alone.
template <HeroEffects F>
class FlagOnly : public ListeningArtifactScript {
 public:
  FlagOnly(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) { Hold(F, false); }
};
// clang-format on
using Artifact_EmeraldLance = FlagOnly<H::EmeraldLance>;
using Artifact_FieryWand = FlagOnly<H::FieryWand>;
using Artifact_Deathwish = FlagOnly<H::Deathwish>;
using Artifact_Venomblade = FlagOnly<H::Venomblade>;
using Artifact_JadeOracle = FlagOnly<H::JadeOracle>;
using Artifact_SindrasDevourer = FlagOnly<H::SindrasDevourer>;
using Artifact_SnakeTooth = FlagOnly<H::SnakeTooth>;

// Flags recorded with their script that no battle rule tests by number (card data may name them).
template <HeroEffects F>
class RecordedFlag : public ListeningArtifactScript {
 public:
  RecordedFlag(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) { Hold(F); }
};
using Artifact_StuddedJerkin = RecordedFlag<H::StuddedJerkin>;
using Artifact_TargetingModule = RecordedFlag<H::TargetingModule>;

// Keeps a bonus on one of the owner's numbers while the owner's health fraction is below a
// threshold, checked at each change of the owner's own health (not at creation).
class HealthThresholdBonus : public ListeningArtifactScript {
 public:
  // The bonus and the threshold are fractions read from the entries given.
  HealthThresholdBonus(HeroVisual* o, ArtifactAsset* a, int bonusEntry, int thresholdEntry)
      : ListeningArtifactScript(o, a), _bonus(ToPercent01(bonusEntry)), _threshold(ToPercent01(thresholdEntry)) {
    Listen(&HealthThresholdBonus::OnHealthChanged);
  }
  void Deactivate() override {
    if (!Deactivated() && _active) Apply(-_bonus);
    _active = false;
    ListeningArtifactScript::Deactivate();
  }

 protected:
  virtual void Apply(float change) = 0;

 private:
  void OnHealthChanged(void* sender, EventHealthChanged&) {
    if (!Owner || sender != static_cast<void*>(Owner)) return;
    const float health = Owner->HealthPercent();
    if (!_active && health < _threshold) {
      Apply(_bonus);
      _active = true;
    } else if (_active && health >= _threshold) {
      Apply(-_bonus);
      _active = false;
    }
  }
  float _bonus, _threshold;
  bool _active = false;
};

class Artifact_ParagonofWrath : public HealthThresholdBonus {
 public:
  Artifact_ParagonofWrath(HeroVisual* o, ArtifactAsset* a) : HealthThresholdBonus(o, a, 1, 2) {}
  void Apply(float change) override {
    if (HeroStatus* s = OwnerEffects()) s->SetPowerPercent(s->PowerPercent() + change);
  }
};

class Artifact_RavencrestHauberk : public HealthThresholdBonus {
 public:
  Artifact_RavencrestHauberk(HeroVisual* o, ArtifactAsset* a) : HealthThresholdBonus(o, a, 2, 3) {}
  void Apply(float change) override {
    if (HeroStatus* s = OwnerEffects()) s->SetDodgeChance(s->DodgeChance() + change);
  }
};

// The owner's armour percent follows its missing health: (1 - health fraction) / step x bonus per
// step, as a continuous slope. A step of 0 or below would divide by nothing: it gives no bonus.
class Artifact_MariinSteelguard : public ListeningArtifactScript {
 public:
  Artifact_MariinSteelguard(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _blockPercent(ToPercent01(1)), _healthPercent(ToPercent01(2)) {
    Listen(&Artifact_MariinSteelguard::OnHealthChanged);
  }
  void Deactivate() override {
    if (!Deactivated())
      if (HeroStatus* s = OwnerEffects()) s->ArmorPercent -= _lastValue;
    _lastValue = 0;
    ListeningArtifactScript::Deactivate();
  }

 private:
  void OnHealthChanged(void* sender, EventHealthChanged&) {
    HeroStatus* s = OwnerEffects();
    if (!s || sender != static_cast<void*>(Owner)) return;
    const float bonus = _healthPercent > 0 ? (1 - Owner->HealthPercent()) / _healthPercent * _blockPercent : 0.0f;
    s->ArmorPercent += bonus - _lastValue;
    _lastValue = bonus;
  }
  float _blockPercent, _healthPercent;
  float _lastValue = 0;
};

// Changes a hero number while it lives and takes the change back once at its end.
class Artifact_ParagonofStrength : public ListeningArtifactScript {
 public:
  Artifact_ParagonofStrength(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a) {
    Hold(H::ParagonofStrength);
    if (HeroStatus* s = OwnerEffects()) s->CritDamage += 0.5f;
  }
  void Deactivate() override {
    if (!Deactivated())
      if (HeroStatus* s = OwnerEffects()) s->CritDamage -= 0.5f;
    ListeningArtifactScript::Deactivate();
  }
};

class Artifact_HoloCloak : public ListeningArtifactScript {
 public:
  Artifact_HoloCloak(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _percent(ToPercent01(1)) {
    Hold(H::HoloCloak);
    if (HeroStatus* s = OwnerEffects()) s->SetDodgeChance(s->DodgeChance() + _percent);
  }
  void Deactivate() override {
    if (!Deactivated())
      if (HeroStatus* s = OwnerEffects()) s->SetDodgeChance(s->DodgeChance() - _percent);
    ListeningArtifactScript::Deactivate();
  }

 private:
  float _percent;
};

// Lowers the fury the owner's ultimates need by entry 1, never below 1. The cards are the hero
// record's own, shared wherever the hero is shown, so the pendant keeps what each cost was and
// puts exactly that back at its end: a cost lowered to the floor of 1 must not come back higher
// than it was, or the record would drift with every battle that makes the script anew.
class Artifact_StormcastPendant : public ListeningArtifactScript {
 public:
  Artifact_StormcastPendant(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _reduce(ToInt(1)) {
    if (!Owner || !Owner->heroAsset) return;
    _cards[0] = Owner->heroAsset->Ultimate();
    _cards[1] = Owner->heroAsset->UltimatePlus();
    // A hero whose upgraded ultimate is the same card has it lowered once.
    if (_cards[1] == _cards[0]) _cards[1] = nullptr;
    for (int i = 0; i < 2; ++i)
      if (_cards[i]) {
        _was[i] = _cards[i]->UltimateCost;
        _cards[i]->UltimateCost = std::max(1, _was[i] - _reduce);
        _set[i] = _cards[i]->UltimateCost;
      }
  }
  void Deactivate() override {
    if (!Deactivated())
      for (int i = 0; i < 2; ++i)
        // A cost someone else changed since is left as they set it.
        if (_cards[i] && _cards[i]->UltimateCost == _set[i]) _cards[i]->UltimateCost = _was[i];
    ListeningArtifactScript::Deactivate();
  }

 private:
  int _reduce;
  std::shared_ptr<CardAsset> _cards[2];
  int _was[2] = {0, 0}, _set[2] = {0, 0};
};

// The owner holds up to entry 2 cards and draws entry 1 more at each initiation; at its end the
// hand limit goes back to the game's usual 5.
class Artifact_TrackersMap : public ListeningArtifactScript {
 public:
  static constexpr int MAX_ABILITY_CARDS = 5;
  Artifact_TrackersMap(HeroVisual* o, ArtifactAsset* a)
      : ListeningArtifactScript(o, a), _draws(ToInt(1)), _maxHand(ToInt(2)) {
    if (!Owner) return;
    Owner->SetMaxAbilityCards(_maxHand);
    Owner->SetStartAbilityCards(Owner->StartAbilityCards() + _draws);
  }
  void Deactivate() override {
    if (!Deactivated() && Owner) {
      Owner->SetMaxAbilityCards(MAX_ABILITY_CARDS);
      Owner->SetStartAbilityCards(Owner->StartAbilityCards() - _draws);
    }
    ListeningArtifactScript::Deactivate();
  }

 private:
  int _draws, _maxHand;
};

// Entry 1 more card drawn at each initiation while it lives.
class Artifact_TomeofClarity : public ListeningArtifactScript {
 public:
  Artifact_TomeofClarity(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _draws(ToInt(1)) {
    if (Owner) Owner->SetStartAbilityCards(Owner->StartAbilityCards() + _draws);
  }
  void Deactivate() override {
    if (!Deactivated() && Owner) Owner->SetStartAbilityCards(Owner->StartAbilityCards() - _draws);
    ListeningArtifactScript::Deactivate();
  }

 private:
  int _draws;
};

// A ward at each of the owner's turn starts; while a battle runs the owner's heal operation turns
// every heal of the owner to 0 under the flag.
class Artifact_HolyLocket : public ListeningArtifactScript {
 public:
  Artifact_HolyLocket(HeroVisual* o, ArtifactAsset* a) : ListeningArtifactScript(o, a), _value(ToInt(1)) {
    Hold(H::HolyLocket);
    Listen(&Artifact_HolyLocket::OnTurnStarted);
  }

 private:
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (!IsOwnerSide(e.Player)) return;
    RaiseTriggered();
    std::make_shared<ApplyWardCommand>(Owner, Owner, _value, _value, nullptr)->AddToQueue();
  }
  int _value;
};

}  // namespace

void RegisterArtifactRuleScripts(ArtifactScriptRegistry& r) {
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ChampionsChain);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ParagonofStrength);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_VekorsWrath);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ArmorofKings);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_EmeraldLance);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_FengsRazorshard);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_FieryWand);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_HoloCloak);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_HungeringPendant);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_StormcastPendant);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TrackersMap);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ArcaneOrb);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Deathwish);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_Venomblade);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_EchoingTome);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_HuntingRifle);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_BoonofFury);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TomeofClarity);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_JadeOracle);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_JorasVengance);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_OblivionStaff);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_PrecisionScope);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SindrasDevourer);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SnakeTooth);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_StuddedJerkin);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_TargetingModule);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SunCirclet);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_HolyLocket);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_SunshardStaff);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_ParagonofWrath);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_RavencrestHauberk);
  SHARDLANE_ADD_ARTIFACT_SCRIPT(r, Artifact_MariinSteelguard);
}
