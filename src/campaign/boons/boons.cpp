/*
 * Holds the boon classes and the table that turns a class name into one of them. MakeBoon looks
 * the name up and runs the constructor, which either changes the heroes, the run or the artifact
 * catalogue at once, or subscribes a handler for later turns, hits or nightfalls. SheetBoon,
 * LocalTurnBoon and SquadHitBoon carry the shared parameter reading and filtering, so a class
 * built on them supplies little more than its effect. Statuses given to characters go out as
 * queued commands, while sheet values, bonus AP and hearts are set directly.
 */
#include "campaign/boons/boons.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "battle/battle_context.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/status_applier_commands.h"
#include "effects/statuses/leech_effects.h"
#include "engine/core/math.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "persistence/artifact_collection.h"

// ---- the base ----

BaseBoon::BaseBoon(std::shared_ptr<ArtifactAsset> artifact) : Artifact(std::move(artifact)) {}

// Boons are owned and destroyed through BaseBoon pointers, so the destructor must stay virtual;
// BoonOfProsperity relies on its own being reached.
BaseBoon::~BaseBoon() = default;

std::string BaseBoon::Name() const { return Artifact ? Artifact->name : std::string(); }

std::string BaseBoon::Description() const { return Artifact ? Artifact->GetDescription(true, false) : std::string(); }

// A boon without a record reads 0 here instead of failing, and so does the fraction below.
int BaseBoon::IntParameter() const { return Artifact ? Artifact->ToInt(1) : 0; }

float BaseBoon::FractionParameter() const { return Artifact ? Artifact->ToPercent01(1) : 0; }

std::vector<HeroVisual*> BaseBoon::LocalHeroes() { return BattleContext::LocalHeroes(); }

namespace {

// A boon that changes each local hero's sheet once, at its creation.
class SheetBoon : public BaseBoon {
 public:
  // The change function is used only while this constructor runs, so holding the caller's
  // temporary by reference is enough. The parameter is read through the base's Artifact, as the
  // argument has been moved from by then.
  SheetBoon(std::shared_ptr<ArtifactAsset> a, const std::function<void(HeroVisual&, HeroStatus&, int)>& change)
      : BaseBoon(std::move(a)) {
    const int n = IntParameter();
    // Only heroes present at this moment are changed; one that joins later gets nothing from the
    // boon. Heroes without a status sheet are passed over.
    for (HeroVisual* hero : LocalHeroes())
      if (hero && hero->Effects()) change(*hero, *hero->Effects(), n);
  }
};

class BoonOfCelerity : public SheetBoon {
 public:
  // Agility is changed through its getter and setter, unlike the plain fields of the boons below.
  // With a flat agility of 10 and a parameter of 5 it becomes 15.
  explicit BoonOfCelerity(std::shared_ptr<ArtifactAsset> a)
      : SheetBoon(std::move(a), [](HeroVisual&, HeroStatus& s, int n) { s.SetAgilityFlat(s.AgilityFlat() + n); }) {}
};
class BoonOfFortitude : public SheetBoon {
 public:
  explicit BoonOfFortitude(std::shared_ptr<ArtifactAsset> a)
      : SheetBoon(std::move(a), [](HeroVisual&, HeroStatus& s, int n) { s.HealthFlat += n; }) {}
};
class BoonOfHeroism : public SheetBoon {
 public:
  explicit BoonOfHeroism(std::shared_ptr<ArtifactAsset> a)
      : SheetBoon(std::move(a), [](HeroVisual&, HeroStatus& s, int n) { s.ArcanaPowerFlat += n; }) {}
};
class BoonOfWisdom : public SheetBoon {
 public:
  explicit BoonOfWisdom(std::shared_ptr<ArtifactAsset> a)
      : SheetBoon(std::move(a), [](HeroVisual&, HeroStatus& s, int n) { s.NaturePowerFlat += n; }) {}
};
class BoonOfShielding : public SheetBoon {
 public:
  explicit BoonOfShielding(std::shared_ptr<ArtifactAsset> a)
      : SheetBoon(std::move(a), [](HeroVisual&, HeroStatus& s, int n) { s.BaseArmor += n; }) {}
};
class BoonOfKnowledge : public SheetBoon {
 public:
  // The starting hand belongs to the hero and not to its sheet, which is why the change function
  // receives both. A hero starting with 3 cards and a parameter of 1 starts with 4.
  explicit BoonOfKnowledge(std::shared_ptr<ArtifactAsset> a)
      : SheetBoon(std::move(a),
                  [](HeroVisual& h, HeroStatus&, int n) { h.SetStartAbilityCards(h.StartAbilityCards() + n); }) {}
};

// Its constructor only looks the world map's Vaviru province up and keeps nothing: what the boon
// is to do with the province is not settled. It is listed, shown and saved like any other.
class BoonOfDarkSight : public BaseBoon {
 public:
  explicit BoonOfDarkSight(std::shared_ptr<ArtifactAsset> a) : BaseBoon(std::move(a)) {
    if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
      if (UIGauntletWorldMap* map = run->WorldMapController()) (void)map->Vaviru();
  }
};

// Raises the artifact catalogue's ability-upgrade chance while the run lasts. The catalogue lives
// as long as the application, so the boon takes its share back when it goes with the run: a later
// run starts from the catalogue's own chance.
class BoonOfProsperity : public BaseBoon {
 public:
  // The fraction is kept in a field so that the destructor subtracts the same number that was
  // added here.
  explicit BoonOfProsperity(std::shared_ptr<ArtifactAsset> a) : BaseBoon(std::move(a)), _fraction(FractionParameter()) {
    ArtifactCollection::Instance().AbilityUpgradeChance += _fraction;
  }
  ~BoonOfProsperity() override {
    // Existing is asked, not Instance, because the catalogue may already be gone; then there is
    // nothing to give back.
    if (ArtifactCollection* c = ArtifactCollection::Existing()) c->AbilityUpgradeChance -= _fraction;
  }

 private:
  float _fraction;
};

// At every turn start of the local side.
class LocalTurnBoon : public BaseBoon {
 public:
  // The subscription is made before the derived part of the boon exists. Act is pure virtual here,
  // so no turn event may be raised until construction has finished.
  explicit LocalTurnBoon(std::shared_ptr<ArtifactAsset> a) : BaseBoon(std::move(a)), _value(IntParameter()) {
    Listen(&LocalTurnBoon::OnTurnStarted);
  }

 protected:
  virtual void Act(Player& local) = 0;
  int _value;

 private:
  // A turn of the other side, or an event without a player, is ignored, so Act can rely on a local
  // player.
  void OnTurnStarted(void*, EventTurnStarted& e) {
    if (e.Player && BattleContext::IsLocalSide(e.Player)) Act(*e.Player);
  }
};

class BoonOfInitiation : public LocalTurnBoon {
 public:
  using LocalTurnBoon::LocalTurnBoon;
  // Adds to the bonus already there, so other sources keep theirs: a bonus of 1 and a value of 2
  // give 3.
  void Act(Player& local) override { local.SetBonusAP(local.BonusAP() + static_cast<float>(_value)); }
};

// Every local hero is made immune for entry-1 turns.
class BoonOfIllumination : public LocalTurnBoon {
 public:
  using LocalTurnBoon::LocalTurnBoon;
  // Each hero is both the target and the caster of its own command.
  void Act(Player& local) override {
    for (HeroVisual* hero : BattleContext::HeroesOf(&local))
      if (hero)
        std::make_shared<ApplyImmuneCommand>(hero->ID(), hero->ID(), _value, _value, _value, nullptr)->AddToQueue();
  }
};

// On each hit the squad lands on an enemy.
class SquadHitBoon : public BaseBoon {
 public:
  explicit SquadHitBoon(std::shared_ptr<ArtifactAsset> a) : BaseBoon(std::move(a)), _value(IntParameter()) {
    Listen(&SquadHitBoon::OnHit);
  }

 protected:
  // Tells which targets count. OnHit has checked only that the source is local, so the derived
  // class must rule out hits on its own side.
  virtual bool Accepts(const ICharacter& target) const = 0;
  virtual void Act(ICharacter& target, ICharacter& source) = 0;
  int _value;

 private:
  void OnHit(void*, EventOnHit& e) {
    // The null tests must stand before the owner lookup, which goes through the source.
    if (!e.Source || !e.Target || !BattleContext::IsLocalSide(e.Source->Owner())) return;
    if (Accepts(*e.Target)) Act(*e.Target, *e.Source);
  }
};

// Every enemy the squad hits is made vulnerable.
class BoonOfWrath : public SquadHitBoon {
 public:
  using SquadHitBoon::SquadHitBoon;
  // Takes whatever is not on the local side, so a target belonging to neither side would count
  // too; VampiricBoon asks for the remote side outright.
  bool Accepts(const ICharacter& target) const override { return !BattleContext::IsLocalSide(target.Owner()); }
  void Act(ICharacter& target, ICharacter& source) override {
    std::make_shared<ApplyVulnerableCommand>(IdOf(&target), IdOf(&source), _value, _value, nullptr, false)
        ->AddToQueue();
  }
};

class VampiricBoon : public SquadHitBoon {
 public:
  using SquadHitBoon::SquadHitBoon;
  bool Accepts(const ICharacter& target) const override { return BattleContext::IsRemoteSide(target.Owner()); }
  void Act(ICharacter& target, ICharacter& source) override {
    std::make_shared<ApplyLeechCommand>(IdOf(&target), IdOf(&source), _value, 1, nullptr, true)->AddToQueue();
  }
};

using Factory = std::function<std::unique_ptr<BaseBoon>(std::shared_ptr<ArtifactAsset>)>;

// Wraps the constructor of T in a function, so that all classes fit the table under one type.
template <class T>
Factory Make() {
  return
      [](std::shared_ptr<ArtifactAsset> a) -> std::unique_ptr<BaseBoon> { return std::make_unique<T>(std::move(a)); };
}

// A row of the table: the class under its own name, the name a boon artifact's record writes.
#define SHARDLANE_BOON(Class) \
  { #Class, Make < Class>() }

const std::map<std::string, Factory>& Table() {
  // Built on the first call and shared afterwards. A row's key is the class's own name in the
  // source, so renaming a class also changes the name records must carry, and a new class stays
  // out of reach until it has a row.
  static const std::map<std::string, Factory> table = {
      SHARDLANE_BOON(BoonOfCelerity),   SHARDLANE_BOON(BoonOfDarkSight),    SHARDLANE_BOON(BoonOfFortitude),
      SHARDLANE_BOON(BoonOfHeroism),    SHARDLANE_BOON(BoonOfIllumination), SHARDLANE_BOON(BoonOfIndomitability),
      SHARDLANE_BOON(BoonOfInitiation), SHARDLANE_BOON(BoonOfKnowledge),    SHARDLANE_BOON(BoonOfProsperity),
      SHARDLANE_BOON(BoonOfShadows),    SHARDLANE_BOON(BoonOfShielding),    SHARDLANE_BOON(BoonOfWealth),
      SHARDLANE_BOON(BoonOfWisdom),     SHARDLANE_BOON(BoonOfWrath),        SHARDLANE_BOON(VampiricBoon),
  };
  return table;
}

}  // namespace

// ---- the published ones ----

BoonOfWealth::BoonOfWealth(std::shared_ptr<ArtifactAsset> a) : BaseBoon(std::move(a)), _percent(FractionParameter()) {}

// Halves go to the even neighbour: at a fraction of 0.25, a gain of 10 gives 2.5 and so 2, while a
// gain of 14 gives 3.5 and so 4.
int BoonOfWealth::BonusGold(int amount) const {
  return engine::Mathf::RoundToInt(_percent * static_cast<float>(amount));
}

BoonOfIndomitability::BoonOfIndomitability(std::shared_ptr<ArtifactAsset> a)
    : BaseBoon(std::move(a)), _hearts(IntParameter()) {
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) {
    // The limit goes up before the hearts, so the new hearts fit under it: 3 of 3 with a parameter
    // of 2 becomes 5 of 5. Without a run manager only the number is kept.
    run->MaxHearts += _hearts;
    run->SetHearts(run->Hearts() + static_cast<float>(_hearts));
  }
}

// Gives no hearts at creation; the first come with the next nightfall.
BoonOfShadows::BoonOfShadows(std::shared_ptr<ArtifactAsset> a) : BaseBoon(std::move(a)), _hearts(IntParameter()) {
  Listen(&BoonOfShadows::OnDayNight);
}

void BoonOfShadows::OnDayNight(void*, EventDayNight& e) {
  // Only the change to night counts. Unlike BoonOfIndomitability, this boon leaves MaxHearts as it
  // is.
  if (e.IsDay) return;
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    run->SetHearts(run->Hearts() + static_cast<float>(_hearts));
}

std::unique_ptr<BaseBoon> MakeBoon(const std::string& className, std::shared_ptr<ArtifactAsset> artifact) {
  auto it = Table().find(className);
  // An unknown name throws and does not give null, so Pick can use the result without testing it.
  if (it == Table().end()) throw std::out_of_range("No boon class named \"" + className + "\"");
  return it->second(std::move(artifact));
}

// Answers from the table alone. Making a boon to find out would already apply its effects.
bool IsBoonClass(const std::string& className) { return Table().count(className) != 0; }
