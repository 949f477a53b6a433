// Bane scripts that act on a battle: the stat percentages of enemy heroes and their minions, the
// squad's health, ultimate costs, decks, damage at the start of a battle and enemy mutations,
// and the flags that the battle code consults. They reach the battle through BaneBattle; with no
// battle in progress they only switch on and off.
//
// Stat scripts compute their fraction when they activate and keep it, so that deactivation takes
// off exactly what activation added even if the rank changed in between. Event handlers are
// subscribed only while a script is on, and never outlive their script.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/strings.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_battle.h"
#include "foundation/banes/bane_scripts.h"
#include "foundation/banes/bane_services.h"
#include "foundation/events/event_subscription.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"

namespace {

using Stat = BaneBattle::Stat;

enum class Group { EliteOnly, NormalOnly, NormalAndElite, SuperEliteOrBoss, All };

bool InGroup(BaneBattle& b, HeroVisual* h, Group g) {
  const bool elite = b.IsEliteMonster(h);
  const bool super = b.IsSuperEliteMonster(h);
  auto* asset = b.Asset(h);
  const bool boss = asset && asset->IsBoss;
  switch (g) {
    case Group::EliteOnly: return elite && !super && !boss;
    case Group::NormalOnly: return !elite && !super && !boss;
    case Group::NormalAndElite: return !super && !boss;
    case Group::SuperEliteOrBoss: return super || boss;
    case Group::All: return true;
  }
  return false;
}

// A float as the game's texts show one: at most seven significant digits, so 0.15 x 100 reads 15.
std::string ShortFloat(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

std::vector<HeroVisual*> EnemyHeroes(BaneBattle& b) { return b.Heroes(b.EnemySide()); }
std::vector<HeroVisual*> LocalHeroes(BaneBattle& b) { return b.Heroes(b.LocalSide()); }

void AddToStat(BaneBattle& b, HeroVisual* h, Stat stat, float amount) {
  b.SetStat(h, stat, b.GetStat(h, stat) + amount);
}

// ---- scripts that listen to one record while they are on ----

// Subscribes its own non-virtual handler, keyed on this base, so that the subscription comes off
// with this base's token without a downcast of a half-destroyed script.
template <class Record>
class ListeningBane : public BaneAsset::BaseBane {
 public:
  using BaseBane::BaseBane;
  void Activate() override {
    if (Activated) return;
    Activated = true;
    _onRecord.Keep(this, &ListeningBane::Heard);
  }
  void Deactivate() override {
    if (!Activated) return;
    Activated = false;
    StopListening();
  }
  void Reset() override {}

 protected:
  virtual void OnHeard(Record& r) = 0;
  void StopListening() { _onRecord.Drop(); }

 private:
  void Heard(void*, Record& r) { OnHeard(r); }
  EventSubscription<Record> _onRecord;
};

// ---- stat scripts ----

class StatBane : public BaneAsset::BaseBane {
 public:
  struct Shape {
    Group group;
    Stat stat;
    float sign;         // +1 raises the stat, -1 lowers it
    bool minions;       // also handles enemy minions as they spawn
    bool quietRestore;  // unsubscribes first and ends the restoring silently on a failure
  };
  StatBane(BaneAsset* d, Shape shape) : BaseBane(d), _shape(shape) {}

  void Activate() override {
    if (Activated) return;
    Activated = true;
    _percent = percent();
    if (auto* b = BaneBattle::Current())
      for (auto* h : EnemyHeroes(*b))
        if (InGroup(*b, h, _shape.group)) Change(*b, h, 1.0f);
    if (_shape.minions) _onMinionSpawned.Keep(this, &StatBane::OnMinionSpawned);
  }

  void Deactivate() override {
    if (!Activated) return;
    Activated = false;
    if (_shape.quietRestore) {
      _onMinionSpawned.Drop();
      try {
        Restore();
      } catch (const std::exception&) {
        // The battle is being torn down; what was not restored goes with it.
      }
    } else {
      Restore();
      _onMinionSpawned.Drop();
    }
  }

  void Reset() override {}

 protected:
  // Changes one hero by _percent in the script's direction (sign -1 undoes it).
  virtual void Change(BaneBattle& b, HeroVisual* h, float sign) {
    AddToStat(b, h, _shape.stat, sign * _shape.sign * _percent);
    if (_shape.stat == Stat::HealthPercent) b.SetHealth(h, b.MaxHealth(h));
  }
  virtual void OnEnemyMinion(BaneBattle&, Minion*) {}
  float _percent = 0;

 private:
  void Restore() {
    if (auto* b = BaneBattle::Current())
      for (auto* h : EnemyHeroes(*b))
        if (InGroup(*b, h, _shape.group)) Change(*b, h, -1.0f);
  }
  void OnMinionSpawned(void*, EventMinionSpawned& r) {
    auto* b = BaneBattle::Current();
    if (b && r.Caster && b->Owner(r.Caster) == b->EnemySide()) OnEnemyMinion(*b, r.Minion);
  }
  Shape _shape;
  EventSubscription<EventMinionSpawned> _onMinionSpawned;
};

// A stat script with one number in its text: the value or the value per rank.
class TextStatBane : public StatBane {
 public:
  TextStatBane(BaneAsset* d, Shape shape, const char* text, bool perRank)
      : StatBane(d, shape), _text(text), _perRank(perRank) {}
  std::string ToString() const override { return engine::Format(_text, _perRank ? valuePerRank() : value()); }

 private:
  const char* _text;
  bool _perRank;
};

}  // namespace

#define BANE_STAT(Name, group, stat, sign, minions, quiet, text, perRank)                                             \
  class BaneAsset::Name : public TextStatBane {                                                                       \
   public:                                                                                                            \
    explicit Name(BaneAsset* d) : TextStatBane(d, {Group::group, Stat::stat, sign, minions, quiet}, text, perRank) {} \
                                                                                                                      \
   protected:                                                                                                         \
    void OnEnemyMinion(BaneBattle& b, Minion* m) override;                                                            \
  };

BANE_STAT(EliteHealth, EliteOnly, HealthPercent, 1.0f, false, false, "Elite enemies have {0}% more health", false)
BANE_STAT(EliteDamage, EliteOnly, PowerPercent, 1.0f, false, false, "Elite enemies do {0}% damage", false)
BANE_STAT(SuperEliteBossDamage, SuperEliteOrBoss, PowerPercent, 1.0f, false, false,
          "Super Elite and Boss enemies do {0}% damage", true)
BANE_STAT(SuperEliteBossHealth, SuperEliteOrBoss, HealthPercent, 1.0f, false, false,
          "Super Elite and Boss Enemies have {0}% more Health", true)
BANE_STAT(NormalHealth, NormalOnly, HealthPercent, 1.0f, false, false, "Normal enemies have {0}% more health", false)
BANE_STAT(NormalDamage, NormalOnly, PowerPercent, 1.0f, false, false, "Normal enemies do {0}% damage", true)
BANE_STAT(NormalEliteMinionHealth, NormalAndElite, HealthPercent, 1.0f, true, false,
          "Normal and Elite Enemies and their Minions have {0}% more health", true)
BANE_STAT(NormalEliteMinionDamage, NormalAndElite, PowerPercent, 1.0f, true, false,
          "Normal and Elite Enemies and their Minions do {0}% more damage", true)
BANE_STAT(AllEnemiesMoreHealth, All, HealthPercent, 1.0f, true, true,
          "All Enemies and their Minions have {0}% more health", true)
BANE_STAT(AllEnemiesMoreDamage, All, PowerPercent, 1.0f, true, true,
          "All Enemies and their Minions do {0}% more damage", true)
BANE_STAT(AllEnemiesLessHealth, All, HealthPercent, -1.0f, true, true,
          "All Enemies and their Minions have {0}% less health", true)
BANE_STAT(Arena_NormalEliteEnemiesINT, NormalAndElite, IntelligencePercent, 1.0f, false, false,
          "Arena %{0} Int for Normal and Elite Enemies", false)
BANE_STAT(Arena_SuperEliteBossEnemiesINT, SuperEliteOrBoss, IntelligencePercent, 1.0f, false, false,
          "Arena %{0} Int for Super Elite and Boss Enemies", false)
#undef BANE_STAT

void BaneAsset::EliteHealth::OnEnemyMinion(BaneBattle&, Minion*) {}
void BaneAsset::EliteDamage::OnEnemyMinion(BaneBattle&, Minion*) {}
void BaneAsset::SuperEliteBossDamage::OnEnemyMinion(BaneBattle&, Minion*) {}
void BaneAsset::SuperEliteBossHealth::OnEnemyMinion(BaneBattle&, Minion*) {}
void BaneAsset::NormalHealth::OnEnemyMinion(BaneBattle&, Minion*) {}
void BaneAsset::NormalDamage::OnEnemyMinion(BaneBattle&, Minion*) {}
void BaneAsset::Arena_NormalEliteEnemiesINT::OnEnemyMinion(BaneBattle&, Minion*) {}
void BaneAsset::Arena_SuperEliteBossEnemiesINT::OnEnemyMinion(BaneBattle&, Minion*) {}
// The normal-and-elite minion scripts use the live value; the all-enemies ones the kept fraction.
void BaneAsset::NormalEliteMinionHealth::OnEnemyMinion(BaneBattle& b, Minion* m) {
  b.ChangeMaxHealth(m, static_cast<float>(value()) * 0.01f);
}
void BaneAsset::NormalEliteMinionDamage::OnEnemyMinion(BaneBattle& b, Minion* m) {
  b.ChangeAttackDamage(m, static_cast<float>(value()) * 0.01f);
}
void BaneAsset::AllEnemiesMoreHealth::OnEnemyMinion(BaneBattle& b, Minion* m) { b.ChangeMaxHealth(m, _percent); }
void BaneAsset::AllEnemiesMoreDamage::OnEnemyMinion(BaneBattle& b, Minion* m) { b.ChangeAttackDamage(m, _percent); }
void BaneAsset::AllEnemiesLessHealth::OnEnemyMinion(BaneBattle& b, Minion* m) { b.ChangeMaxHealth(m, -_percent); }

// Enemies get a fixed 15 % more power and the bane's percent more health; their minions 15 % more
// attack and the percent more health.
class BaneAsset::AllEnemiesMoreHealthDamage : public StatBane {
 public:
  explicit AllEnemiesMoreHealthDamage(BaneAsset* d)
      : StatBane(d, {Group::All, Stat::HealthPercent, 1.0f, true, true}) {}
  std::string ToString() const override {
    return engine::Format("All Enemies and their Minions do {1}% more damage and have {0}% more health", valuePerRank(),
                          ShortFloat(_percentDamage * 100.0f));
  }

 protected:
  void Change(BaneBattle& b, HeroVisual* h, float sign) override {
    AddToStat(b, h, Stat::PowerPercent, sign * _percentDamage);
    AddToStat(b, h, Stat::HealthPercent, sign * _percent);
    b.SetHealth(h, b.MaxHealth(h));
  }
  void OnEnemyMinion(BaneBattle& b, Minion* m) override {
    b.ChangeAttackDamage(m, _percentDamage);
    b.ChangeMaxHealth(m, _percent);
  }

 private:
  float _percentDamage = 0.15f;
};

class BaneAsset::EnemyMinionsAttackHPBuff : public ListeningBane<EventMinionSpawned> {
 public:
  using ListeningBane::ListeningBane;
  std::string ToString() const override {
    return engine::Format("Enemy Minions Attack and HP increased by {0}%", value());
  }

 private:
  void OnHeard(EventMinionSpawned& r) override {
    auto* b = BaneBattle::Current();
    if (!b || !r.Caster || b->Owner(r.Caster) != b->EnemySide()) return;
    const float fraction = static_cast<float>(value()) * 0.01f;
    b->ChangeMaxHealth(r.Minion, fraction);
    b->ChangeAttackDamage(r.Minion, fraction);
  }
};

// ---- squad health ----
//
// The change is kept when it is made and exactly that is taken off again, so a rank raised in
// between (the Arena raises ranks of banes in force) leaves no penalty or bonus behind.

namespace {
class SquadHealthBane : public BaneAsset::BaseBane {
 public:
  SquadHealthBane(BaneAsset* d, Stat stat, const char* text) : BaseBane(d), _stat(stat), _text(text) {
    AlwaysActivate = true;
  }
  std::string ToString() const override { return engine::Format(_text, valuePerRank()); }

 protected:
  void Apply() {
    Activated = true;
    _applied = static_cast<float>(value()) * 0.01f;
    auto* b = BaneBattle::Current();
    if (!b) return;
    for (auto* h : LocalHeroes(*b)) {
      AddToStat(*b, h, _stat, _applied);
      if (_stat == Stat::HealthPercent) b->SetHealth(h, b->MaxHealth(h));
      b->UpdateHealth(h);
    }
  }
  void Undo() {
    Activated = false;
    auto* b = BaneBattle::Current();
    if (!b) return;
    for (auto* h : LocalHeroes(*b)) {
      AddToStat(*b, h, _stat, -_applied);
      b->UpdateHealth(h);
    }
  }

 private:
  Stat _stat;
  const char* _text;
  float _applied = 0;
};
}  // namespace

// Lasts from the first activation to the run's reset.
class BaneAsset::HerosLessHealth : public SquadHealthBane {
 public:
  explicit HerosLessHealth(BaneAsset* d)
      : SquadHealthBane(d, Stat::HealthPercentPenalty, "Heroes have -{0}% Max Health") {}
  void Activate() override {
    if (!Activated) Apply();
  }
  void Deactivate() override {}
  void Reset() override {
    if (Activated) Undo();
  }
};

// Lasts from each wave's activation to the end of that battle.
class BaneAsset::LessHealthShrineLootCacheCamps : public SquadHealthBane {
 public:
  explicit LessHealthShrineLootCacheCamps(BaneAsset* d)
      : SquadHealthBane(d, Stat::HealthPercentPenalty,
                        "Hero have -{0}% Max Health, Less Campsites, Loot Caches, and Shrines") {}
  void Activate() override {
    if (!Activated) Apply();
  }
  void Deactivate() override {
    if (Activated) Undo();
  }
  void Reset() override {}
};

class BaneAsset::HerosMoreHealth : public SquadHealthBane {
 public:
  explicit HerosMoreHealth(BaneAsset* d) : SquadHealthBane(d, Stat::HealthPercent, "Heroes have +{0}% Max Health") {}
  void Activate() override {
    if (!Activated) Apply();
  }
  void Deactivate() override {}
  void Reset() override {
    if (Activated) Undo();
  }
};

// ---- ultimate costs ----
//
// The ultimate cards are the hero assets' shared cards, so a changed cost holds in every later
// battle until it is undone. Each card's cost change is kept as made and undone exactly: a cost
// held at 1 by the floor goes back to what it was, not above it.

namespace {
class UltCostBane : public BaneAsset::BaseBane {
 public:
  using BaseBane::BaseBane;

 protected:
  // The side's heroes' current ultimates and their upgraded forms, each once. The upgraded form
  // is the hero asset's own (the card its deck plays when it uses the upgrade): the catalogue
  // hands out copies, so a cost changed on a fetched copy would reach no battle, and an ultimate
  // the content ships without an upgrade is its own upgraded form.
  void Collect(BaneBattle& b, const std::vector<HeroVisual*>& heroes) {
    for (auto* h : heroes) {
      auto* asset = b.Asset(h);
      if (!asset) continue;
      auto ult = asset->Ultimate();
      if (!ult) continue;
      Note(ult);
      Note(asset->UltimatePlus());
    }
  }
  void ChangeCosts(int delta) {
    for (auto& [card, change] : _adjustedUlts) {
      const int before = card->UltimateCost;
      card->UltimateCost = std::max(1, before + delta);
      change += card->UltimateCost - before;
    }
  }
  void RestoreCosts() {
    for (auto& [card, change] : _adjustedUlts) {
      try {
        card->UltimateCost = std::max(1, card->UltimateCost - change);
      } catch (const std::exception& e) {
        // One card that cannot be restored leaves the others to be restored.
        GameLog::Error("UltCostBane - the ultimate cost of " + (card ? card->name : std::string("a missing card")) +
                       " could not be restored: " + e.what());
      }
    }
    _adjustedUlts.clear();
  }
  int _amt = 0;

 private:
  void Note(const std::shared_ptr<CardAsset>& card) {
    if (!card) return;
    for (auto& [c, change] : _adjustedUlts)
      if (c == card) return;
    _adjustedUlts.emplace_back(card, 0);
  }
  std::vector<std::pair<std::shared_ptr<CardAsset>, int>> _adjustedUlts;
};
}  // namespace

class BaneAsset::ElitesUltSuperElitesBossesUltMore : public UltCostBane {
 public:
  explicit ElitesUltSuperElitesBossesUltMore(BaneAsset* d) : UltCostBane(d) { _amt = valuePerRank(); }
  std::string ToString() const override {
    return engine::Format("Elites, Super Elites, and Bosses Ult's Cost {0} Less Fury", valuePerRank());
  }
  void Activate() override {
    if (Activated) return;
    Activated = true;
    auto* b = BaneBattle::Current();
    if (!b) return;
    try {
      auto heroes = EnemyHeroes(*b);
      Collect(*b, heroes);
      ChangeCosts(-_amt);
      for (auto* h : heroes) b->SetupUltBar(h);
    } catch (const std::exception& e) {
      GameLog::Normal(
          "Something broke in finding ult cards or something in Elites Ult Super Elites Bosses Ult More Bane");
      GameLog::Error(e);
    }
  }
  void Deactivate() override {
    Activated = false;
    RestoreCosts();
  }
  void Reset() override { RestoreCosts(); }
};

// Lasts from the first activation to the run's reset.
class BaneAsset::HeroUltsCostMore : public UltCostBane {
 public:
  explicit HeroUltsCostMore(BaneAsset* d) : UltCostBane(d) { _amt = value(); }
  std::string ToString() const override { return engine::Format("Heroes Ultimates cost {0} extra Fury", value()); }
  void Activate() override {
    if (Activated) return;
    Activated = true;
    auto* b = BaneBattle::Current();
    if (!b) return;
    try {
      auto heroes = LocalHeroes(*b);
      Collect(*b, heroes);
      ChangeCosts(_amt);
      for (auto* h : heroes) b->SetupUltBar(h);
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }
  void Deactivate() override {}
  void Reset() override {
    Activated = false;
    RestoreCosts();
  }
};

// ---- event scripts ----

// Hits every hero of the squad once per activation, at the local side's first turn start.
class BaneAsset::TakeDamageAtBattleStart : public ListeningBane<EventTurnStarted> {
 public:
  using ListeningBane::ListeningBane;
  std::string ToString() const override { return engine::Format("Take {0} Damage At Battle Start", value()); }

 private:
  void OnHeard(EventTurnStarted& r) override {
    auto* b = BaneBattle::Current();
    if (!b || r.Player != b->LocalSide()) return;
    for (auto* h : LocalHeroes(*b)) b->QueueBaneDamage(b->ID(h), value());
    StopListening();
  }
};

class BaneAsset::AddDeadCardsToPartysDeck : public ListeningBane<EventMatchStarted> {
 public:
  using ListeningBane::ListeningBane;
  std::string ToString() const override { return engine::Format("Add {0} dead cards to each hero's deck", value()); }

 private:
  void OnHeard(EventMatchStarted&) override {
    auto* b = BaneBattle::Current();
    auto& catalogue = AssetServices::Get().CardFromID;
    if (!b || !catalogue) return;
    auto card = catalogue(_cardID, true);
    if (!card) return;
    for (auto* deck : b->Decks(b->LocalSide()))
      for (int i = 0; i < value(); ++i) {
        b->AddCard(deck, card);
        b->DrawPileAdd(deck, card);
      }
  }
  std::string _cardID = "3a75e556-22a6-4b75-97be-2bd2521dee38";
};

class BaneAsset::EnemyMutations : public BaneAsset::BaseBane {
 public:
  using BaseBane::BaseBane;
  std::string ToString() const override {
    return "Enemies have a chance to gain a random Mutation. Normal 25%, Elite 50%, Super Elite 100% chance";
  }
  void Activate() override {
    if (Activated) return;
    Activated = true;
    SetCount(Count() + 1);
    if (auto* b = BaneBattle::Current())
      for (auto* h : EnemyHeroes(*b)) b->AddMutationComponent(h);
  }
  void Deactivate() override {
    if (!Activated) return;
    Activated = false;
    if (Count() > 0) SetCount(Count() - 1);
    if (auto* b = BaneBattle::Current())
      for (auto* h : EnemyHeroes(*b)) b->RemoveMutationComponent(h);
  }
  void Reset() override { SetCount(0); }

 private:
  static int Count() {
    auto& s = BaneServices::Get();
    return s.GetMutationCount ? s.GetMutationCount() : 0;
  }
  static void SetCount(int n) {
    auto& s = BaneServices::Get();
    if (s.SetMutationCount) s.SetMutationCount(n);
  }
};

class BaneAsset::NoElusives : public BaneAsset::BaseBane {
 public:
  using BaseBane::BaseBane;
  std::string ToString() const override {
    return engine::Format("No Elusives {0}", _data->CurrentRank() == _data->MaxRanks());
  }
  void Activate() override {
    if (Activated) return;
    Set(true);
  }
  void Deactivate() override {
    if (!Activated) return;
    Set(false);
  }
  void Reset() override {}

 private:
  void Set(bool on) {
    auto& s = BaneServices::Get();
    if (s.SetNoElusives) s.SetNoElusives(on);
    Activated = on;
  }
};

// ---- flags consulted by the battle code ----

namespace {
class BattleFlagBane : public BaneAsset::BaseBane {
 public:
  using BaseBane::BaseBane;
  void Activate() override { Activated = true; }
  void Deactivate() override { Activated = false; }
  void Reset() override {}
};
}  // namespace

#define BANE_BATTLE_FLAG(Name, body)               \
  class BaneAsset::Name : public BattleFlagBane {  \
   public:                                         \
    using BattleFlagBane::BattleFlagBane;          \
    std::string ToString() const override { body } \
  };

BANE_BATTLE_FLAG(WrathofUmbra, return engine::Format("Wrath of Umbra adds +{0}% damage per turn", valuePerRank());)
BANE_BATTLE_FLAG(WrathOfUmbraSuperElitesAndBosses, return "Wrath of Umbra appears on Super Elites and Bosses";)
BANE_BATTLE_FLAG(NormalEnemiesGetEliteCard,
                 return engine::Format("Normal Enemies Get Elite Card {0}", _data->CurrentRank() == _data->MaxRanks());)
BANE_BATTLE_FLAG(NormalEnemiesGetEliteCardSuperElitesBossesUltMore,
                 return engine::Format("Enemies have access to their special Elite only card. Super Elites and "
                                       "Bosses Ult's Cost {0} Less Fury",
                                       value());)
BANE_BATTLE_FLAG(NormalEnemiesGetEliteCardPassive,
                 return "Enemies have access to their special Elite only card, and Passive";)
BANE_BATTLE_FLAG(SuperElitesBossesUltMore,
                 return engine::Format("Super Elites and Bosses Ult's Cost {0} Less Fury", value());)
BANE_BATTLE_FLAG(NormalEnemiesGetPassive, return "Normal Enemies have a their passive";)
// "True" whenever the bane has any strength, the same test its rule makes.
// The text reads "True" only above 1, although the rule is in force from 1 on; kept as the game
// words it.
BANE_BATTLE_FLAG(HeroesReviveHealth, return engine::Format("Heroes Revive with 1hp: {0}", value() > 1);)
#undef BANE_BATTLE_FLAG

class BaneAsset::EnemiesReceiveResistances : public BattleFlagBane {
 public:
  using BattleFlagBane::BattleFlagBane;
  std::string ToString() const override {
    return engine::Format("Enemies receive {0}% Resistances to their Colors", value());
  }
  void Reset() override { Activated = false; }
};

std::unique_ptr<BaneAsset::BaseBane> MakeBattleBaneScript(BaneAsset* data, BaneAsset::ID id) {
  using ID = BaneAsset::ID;
  using B = BaneAsset;
  switch (id) {
    case ID::HerosLessHealth: return std::make_unique<B::HerosLessHealth>(data);
    case ID::EliteHealth: return std::make_unique<B::EliteHealth>(data);
    case ID::EliteDamage: return std::make_unique<B::EliteDamage>(data);
    case ID::SuperEliteBossDamage: return std::make_unique<B::SuperEliteBossDamage>(data);
    case ID::SuperEliteBossHealth: return std::make_unique<B::SuperEliteBossHealth>(data);
    case ID::WrathofUmbra: return std::make_unique<B::WrathofUmbra>(data);
    case ID::NoElusives: return std::make_unique<B::NoElusives>(data);
    case ID::NormalEnemiesGetEliteCard: return std::make_unique<B::NormalEnemiesGetEliteCard>(data);
    case ID::TakeDamageAtBattleStart: return std::make_unique<B::TakeDamageAtBattleStart>(data);
    case ID::SuperElitesBossesUltMore: return std::make_unique<B::SuperElitesBossesUltMore>(data);
    case ID::EnemyMinionsAttackHPBuff: return std::make_unique<B::EnemyMinionsAttackHPBuff>(data);
    case ID::AddDeadCardsToPartysDeck: return std::make_unique<B::AddDeadCardsToPartysDeck>(data);
    case ID::NormalHealth: return std::make_unique<B::NormalHealth>(data);
    case ID::NormalDamage: return std::make_unique<B::NormalDamage>(data);
    case ID::HeroesReviveHealth: return std::make_unique<B::HeroesReviveHealth>(data);
    case ID::NormalEliteMinionHealth: return std::make_unique<B::NormalEliteMinionHealth>(data);
    case ID::NormalEliteMinionDamage: return std::make_unique<B::NormalEliteMinionDamage>(data);
    case ID::NormalEnemiesGetEliteCardSuperElitesBossesUltMore:
      return std::make_unique<B::NormalEnemiesGetEliteCardSuperElitesBossesUltMore>(data);
    case ID::EnemyMutations: return std::make_unique<B::EnemyMutations>(data);
    case ID::LessHealthShrineLootCacheCamps: return std::make_unique<B::LessHealthShrineLootCacheCamps>(data);
    case ID::AllEnemiesMoreHealth: return std::make_unique<B::AllEnemiesMoreHealth>(data);
    case ID::AllEnemiesMoreDamage: return std::make_unique<B::AllEnemiesMoreDamage>(data);
    case ID::AllEnemiesMoreHealthDamage: return std::make_unique<B::AllEnemiesMoreHealthDamage>(data);
    case ID::NormalEnemiesGetEliteCardPassive: return std::make_unique<B::NormalEnemiesGetEliteCardPassive>(data);
    case ID::ElitesUltSuperElitesBossesUltMore: return std::make_unique<B::ElitesUltSuperElitesBossesUltMore>(data);
    case ID::EnemiesReceiveResistances: return std::make_unique<B::EnemiesReceiveResistances>(data);
    case ID::NormalEnemiesGetPassive: return std::make_unique<B::NormalEnemiesGetPassive>(data);
    case ID::HeroUltsCostMore: return std::make_unique<B::HeroUltsCostMore>(data);
    case ID::AllEnemiesLessHealth: return std::make_unique<B::AllEnemiesLessHealth>(data);
    case ID::HerosMoreHealth: return std::make_unique<B::HerosMoreHealth>(data);
    case ID::WrathOfUmbraSuperElitesAndBosses: return std::make_unique<B::WrathOfUmbraSuperElitesAndBosses>(data);
    case ID::Arena_NormalEliteEnemiesINT: return std::make_unique<B::Arena_NormalEliteEnemiesINT>(data);
    case ID::Arena_SuperEliteBossEnemiesINT: return std::make_unique<B::Arena_SuperEliteBossEnemiesINT>(data);
    default: return nullptr;
  }
}
