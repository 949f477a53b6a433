// Campaign, economy and Arena bane scripts: tuning scripts that rewrite campaign-wide values of the
// run's economy copy (and the run manager's threat limits, and the artifact collection's upgrade
// reduction), and flag scripts whose rules live in the map, shop, curse and Arena code that asks
// IsBaneActive and BaneValue.
//
// A tuning script copies the values it changes when it is made; those copies are its bases.
// Activation always computes from the bases, so activating again never stacks; deactivation is
// empty (or only switches off), so the change lasts through the run; reset writes the bases back.
// The values written are those of EconomyAsset::Get(), the run's own copy of the economy: the
// loaded resource itself is content and never changes.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/banes/bane_scripts.h"
#include "foundation/banes/bane_services.h"
#include "foundation/log/game_log.h"

namespace {

using IntField = int EconomyAsset::*;
using FloatField = float EconomyAsset::*;

// Both ends of each drop range are listed, so a bane that walks this list moves minimum and
// maximum by the same percentage. A drop value left out here would keep its normal amount under
// both gold banes.
const std::vector<IntField> kGoldDrops = {
    &EconomyAsset::GOLD_TRASH_EASY_MIN,         &EconomyAsset::GOLD_TRASH_EASY_MAX,
    &EconomyAsset::GOLD_TRASH_NORMAL_MIN,       &EconomyAsset::GOLD_TRASH_NORMAL_MAX,
    &EconomyAsset::GOLD_TRASH_HARD_MIN,         &EconomyAsset::GOLD_TRASH_HARD_MAX,
    &EconomyAsset::GOLD_ELITE_EASY_MIN,         &EconomyAsset::GOLD_ELITE_EASY_MAX,
    &EconomyAsset::GOLD_ELITE_NORMAL_MIN,       &EconomyAsset::GOLD_ELITE_NORMAL_MAX,
    &EconomyAsset::GOLD_ELITE_HARD_MIN,         &EconomyAsset::GOLD_ELITE_HARD_MAX,
    &EconomyAsset::GOLD_SUPER_ELITE_EASY_MIN,   &EconomyAsset::GOLD_SUPER_ELITE_EASY_MAX,
    &EconomyAsset::GOLD_SUPER_ELITE_NORMAL_MIN, &EconomyAsset::GOLD_SUPER_ELITE_NORMAL_MAX,
    &EconomyAsset::GOLD_SUPER_ELITE_HARD_MIN,   &EconomyAsset::GOLD_SUPER_ELITE_HARD_MAX};

// Holds the prices by kind and rarity only. Reroll costs and the portal cost are left out because
// RerollShopCostIncrease and PortalTeleportCostMore tune them on their own.
const std::vector<IntField> kShopPrices = {
    &EconomyAsset::ABILITY_COMMON_COST,    &EconomyAsset::ABILITY_RARE_COST,
    &EconomyAsset::ABILITY_EPIC_COST,      &EconomyAsset::ABILITY_LEGENDARY_COST,
    &EconomyAsset::ARTIFACT_COMMON_COST,   &EconomyAsset::ARTIFACT_RARE_COST,
    &EconomyAsset::ARTIFACT_EPIC_COST,     &EconomyAsset::ARTIFACT_LEGENDARY_COST,
    &EconomyAsset::CONSUMABLE_COMMON_COST, &EconomyAsset::CONSUMABLE_RARE_COST,
    &EconomyAsset::CONSUMABLE_EPIC_COST,   &EconomyAsset::CONSUMABLE_LEGENDARY_COST};

// These are fractions, and the healing banes shift them by percentage points instead of scaling
// them: a change of 10 moves 0.30 to 0.20 or 0.40, not to 0.27 or 0.33.
const std::vector<FloatField> kCampsiteHeals = {&EconomyAsset::Campsite_Team_Heal_All,
                                                &EconomyAsset::Campsite_Team_Heal_All_Battles,
                                                &EconomyAsset::Campsite_Single_Hero_Heal};

// The first list is taken by value, so the append grows a private copy and the shared constant
// lists stay as they are.
std::vector<IntField> Join(std::vector<IntField> a, const std::vector<IntField>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

int Scaled(int base, float fraction) { return engine::Mathf::RoundToInt(static_cast<float>(base) * fraction); }

// A script that changes values of the economy copy.
class TuningBane : public BaneAsset::BaseBane {
 public:
  // Whatever stands in the listed fields at this moment becomes the base, and so also what Reset
  // later puts back. A script therefore has to be made before anything it should not preserve is
  // written to those fields. A field that a subclass wants to write must be in one of these two
  // lists.
  TuningBane(BaneAsset* data, const std::vector<IntField>& ints, const std::vector<FloatField>& floats = {})
      : BaseBane(data) {
    AlwaysActivate = true;
    // Without an economy the bases are still entered, each as 0, so the lists keep their full
    // length and Base finds the field.
    auto economy = EconomyAsset::Get();
    for (auto f : ints) _ints.emplace_back(f, economy ? (*economy).*f : 0);
    for (auto f : floats) _floats.emplace_back(f, economy ? (*economy).*f : 0.0f);
  }
  // Leaves Activated as it was, too. A subclass whose Activate turns back while the switch is on,
  // as MaxTurnsPerAct does, has to override this and clear the switch, or it could never activate
  // a second time.
  void Deactivate() override {}
  // Restores values only and does not touch Activated; the switch changes only in Activate and
  // Deactivate.
  void Reset() override { RestoreBases(); }

 protected:
  // Writes base -> value for every int copy from the given list (all of them when the list is
  // empty); nothing while there is no economy.
  template <class Fn>
  void WriteInts(Fn fn, const std::vector<IntField>& only = {}) {
    // The economy is asked for at every write and no pointer to it is kept, so the values go into
    // the copy that Get returns now, not the one seen by the constructor.
    auto economy = EconomyAsset::Get();
    if (!economy) return;
    // The function receives the stored base, never the value now in the economy, which is what
    // makes repeated activation give the same result. The filter can only narrow the set: a field
    // named in it but not given to the constructor is not written.
    for (auto& [field, base] : _ints)
      if (only.empty() || std::find(only.begin(), only.end(), field) != only.end()) (*economy).*field = fn(base);
  }
  // Works as WriteInts does but has no filter, so one function is applied to every float the
  // script holds.
  template <class Fn>
  void WriteFloats(Fn fn) {
    auto economy = EconomyAsset::Get();
    if (!economy) return;
    for (auto& [field, base] : _floats) (*economy).*field = fn(base);
  }
  // Writing each base back unchanged reuses the null check and the loops above. A subclass that
  // overrides Reset calls this to keep the restoring part.
  void RestoreBases() {
    WriteInts([](int base) { return base; });
    WriteFloats([](float base) { return base; });
  }
  // Gives the value copied at construction, not the current one, so a text or a calculation that
  // uses it does not shift once the bane has written. A field the constructor was not given yields
  // 0.
  int Base(IntField field) const {
    for (auto& [f, base] : _ints)
      if (f == field) return base;
    return 0;
  }

  // base raised (a negative value lowers it) or lowered by value %
  int RaisedByValue(int base) const { return base + Scaled(base * value(), 0.01f); }
  // The product is formed in whole numbers before the 0.01 is applied, so base times value has to
  // fit an int. Base 40 with value 15 gives 600, scaled to 6, and so 34. The raising twin reaches
  // the same 34 when its value is -15.
  int LoweredByValue(int base) const { return base - Scaled(base * value(), 0.01f); }
  // base raised or lowered by value per rank x rank %
  int RaisedByRank(int base) const { return base + Scaled(base, percent()); }
  // percent() is already a fraction, so no 0.01 is applied here: base 50 at 0.2 gives a step of 10
  // and so 40. The step is rounded first and then subtracted, which keeps the result a whole
  // number.
  int LoweredByRank(int base) const { return base - Scaled(base, percent()); }

 private:
  // Pairs of field and base, filled by the constructor and only read afterwards. Changing a base
  // later would break both the promise that activation does not stack and the restoring in Reset.
  std::vector<std::pair<IntField, int>> _ints;
  std::vector<std::pair<FloatField, float>> _floats;
};

// A script with no effect of its own: it only switches on and off; the rule lives where the game
// asks IsBaneActive and BaneValue.
class FlagBane : public BaneAsset::BaseBane {
 public:
  using BaseBane::BaseBane;
  // Needs no guard against a second call, since setting the switch again changes nothing.
  void Activate() override { Activated = true; }
  void Deactivate() override { Activated = false; }
  // There are no bases to write back, and the switch is left to Deactivate.
  void Reset() override {}
};

}  // namespace

// ---- tuning scripts ----

class BaneAsset::MaxTurnsPerAct : public TuningBane {
 public:
  explicit MaxTurnsPerAct(BaneAsset* d) : TuningBane(d, {&EconomyAsset::MAX_CORRUPTION}) {}
  std::string ToString() const override { return engine::Format("Max Threat reduced by {0}", valuePerRank()); }
  void Activate() override {
    // Once on, further calls do nothing until Deactivate clears the switch. Reset does not clear
    // it, so activating again after a Reset needs a Deactivate in between.
    if (Activated) return;
    Activated = true;
    GameLog::Normal("Act Turns Reduced");
    // Without an economy there is no threat limit to shorten (Get has reported it).
    if (!EconomyAsset::Get()) return;
    // A count of turns, not a percentage: base 90 with 6 per rank at rank 2 gives 78. It is worked
    // out here, outside the write, because the run manager is given the same number below.
    const int maxCorruption = Base(&EconomyAsset::MAX_CORRUPTION) - valuePerRank() * rank();
    WriteInts([&](int) { return maxCorruption; });
    auto& s = BaneServices::Get();
    // The economy has already been changed by this point, so without a run manager the bane still
    // shortens MAX_CORRUPTION and skips only the manager's own limits. The answer is tested for
    // being set before it is called.
    if (!s.HasRunManager || !s.HasRunManager()) return;
    // Has to come before MaxActTurns is asked, so that the share per act can be taken from the
    // shortened limit.
    if (s.SetMaxTurns) s.SetMaxTurns(maxCorruption);
    // A third of the limit, with the remainder dropped: 78 gives 26, and 80 gives 26 as well. When
    // nobody answers MaxActTurns the 90 stands in and gives 30.
    const int turnsPerAct = (s.MaxActTurns ? s.MaxActTurns() : 90) / 3;
    if (s.SetTurnsPerAct) s.SetTurnsPerAct(turnsPerAct);
    GameLog::Normal("TurnsPerAct set to " + std::to_string(turnsPerAct));
  }
  // Clears the switch so that a later Activate gets past its guard; the limits already written
  // stay shortened.
  void Deactivate() override {
    if (!Activated) return;
    Activated = false;
    GameLog::Normal("Act Turns Deactivated");
  }
};

class BaneAsset::CorruptedDamageIncreased : public TuningBane {
 public:
  explicit CorruptedDamageIncreased(BaneAsset* d) : TuningBane(d, {&EconomyAsset::RIFT_DAMAGE}) {}
  std::string ToString() const override { return engine::Format("Corrupted Tile Damage Increased by {0}%", value()); }
  void Activate() override {
    Activated = true;
    // Base 20 with value 25 becomes 25. No guard is needed, because a second call starts from 20
    // again.
    WriteInts([&](int base) { return RaisedByValue(base); });
  }
};

class BaneAsset::EnemiesDropLessGold : public TuningBane {
 public:
  explicit EnemiesDropLessGold(BaneAsset* d) : TuningBane(d, kGoldDrops) {}
  // Authored with a negative value per rank; the text shows the reduction as a positive number.
  std::string ToString() const override { return engine::Format("Enemies Drop {0}% Less Gold", -value()); }
  void Activate() override {
    Activated = true;
    // The raising helper is right here because the value is negative: base 15 with value -20 gives
    // a step of -3 and so 12, while the text shows 20. Using the lowering helper would increase
    // the drops.
    WriteInts([&](int base) { return RaisedByValue(base); });
  }
};

// Not a TuningBane, because its value is reached through BaneServices and is no field of the
// economy. It follows the same plan by hand: copy at construction, write on activation, put back
// on reset.
class BaneAsset::LessUpgradeCards : public BaneAsset::BaseBane {
 public:
  explicit LessUpgradeCards(BaneAsset* d) : BaseBane(d) {
    AlwaysActivate = true;
    auto& s = BaneServices::Get();
    // With no getter installed the base is 0, and Reset then writes 0.
    _base = s.GetReduceUpdgradeChance ? s.GetReduceUpdgradeChance() : 0.0f;
  }
  std::string ToString() const override { return engine::Format("-{0}% Upgrade Card Chance", valuePerRank()); }
  void Activate() override {
    if (Activated) return;
    Activated = true;
    // Replaces the reduction and does not add to _base. The rank plays no part: a value per rank
    // of 5 writes 0.05, the same number the text shows.
    Write(static_cast<float>(valuePerRank()) * 0.01f);
  }
  // The reduction stays in place until Reset; only the switch goes off, which lets Activate write
  // again.
  void Deactivate() override { Activated = false; }
  void Reset() override { Write(_base); }

 private:
  // Does nothing while no setter is installed, so Activate and Reset need no check of their own.
  static void Write(float v) {
    auto& s = BaneServices::Get();
    if (s.SetReduceUpdgradeChance) s.SetReduceUpdgradeChance(v);
  }
  float _base = 0;
};

namespace {
// Inn healing and the three campsite heals, changed by a healing bane.
class CampsiteInnHealingBane : public TuningBane {
 public:
  // The sign is 1 to increase healing and -1 to reduce it, and the bane's value is expected to be
  // positive in both cases.
  CampsiteInnHealingBane(BaneAsset* d, int sign)
      : TuningBane(d, {&EconomyAsset::INN_HEAL_AMOUNT}, kCampsiteHeals), _sign(sign) {}
  void Activate() override {
    Activated = true;
    // The inn amount is a whole number and changes by a percentage of itself: base 50 with value
    // 10 becomes 55 or 45.
    WriteInts([&](int base) { return _sign > 0 ? RaisedByValue(base) : LoweredByValue(base); });
    // The campsite fractions shift by points instead. Value 10 with sign -1 gives -0.10, so a base
    // of 0.35 becomes 0.25.
    const float change = static_cast<float>(_sign * value()) * 0.01f;
    WriteFloats([&](float base) { return base + change; });
  }

 private:
  int _sign;
};
}  // namespace

class BaneAsset::CampsiteInnHealingReduced : public CampsiteInnHealingBane {
 public:
  explicit CampsiteInnHealingReduced(BaneAsset* d) : CampsiteInnHealingBane(d, -1) {}
  std::string ToString() const override { return engine::Format("Campsite and Inn Healing Reduced by {0}%", value()); }
};

class BaneAsset::CampsiteInnHealingIncreased : public CampsiteInnHealingBane {
 public:
  explicit CampsiteInnHealingIncreased(BaneAsset* d) : CampsiteInnHealingBane(d, 1) {}
  std::string ToString() const override {
    return engine::Format("Campsite and Inn Healing Increased by {0}%", value());
  }
};

// Takes the value as a count off both charge counts, never below 0 charges.
class BaneAsset::CapitalInnChargesReduced : public TuningBane {
 public:
  explicit CapitalInnChargesReduced(BaneAsset* d)
      : TuningBane(d, {&EconomyAsset::INN_CHARGES, &EconomyAsset::ABILITY_SHOP_UPGRADE_CHARGES}) {}
  std::string ToString() const override { return engine::Format("Capital and Inn Charges Reduced by {0}", value()); }
  void Activate() override {
    Activated = true;
    // Base 3 with value 1 leaves 2, while base 1 with value 2 would come to -1 and is held at 0.
    WriteInts([&](int base) { return std::max(0, base - value()); });
  }
};

class BaneAsset::HealsLessAfterShardBattles : public TuningBane {
 public:
  explicit HealsLessAfterShardBattles(BaneAsset* d) : TuningBane(d, {&EconomyAsset::ShardBattle_AfterBattleHeal}) {}
  std::string ToString() const override { return engine::Format("Heal {0}% Less After Shard Battles", valuePerRank()); }
  void Activate() override {
    Activated = true;
    WriteInts([&](int base) { return LoweredByValue(base); });
  }
};

class BaneAsset::HealLessShardBattleCampInns : public TuningBane {
 public:
  explicit HealLessShardBattleCampInns(BaneAsset* d)
      : TuningBane(d, {&EconomyAsset::INN_HEAL_AMOUNT, &EconomyAsset::ShardBattle_AfterBattleHeal}, kCampsiteHeals) {}
  std::string ToString() const override {
    return engine::Format("Campsite and Post Shard Battles Healing Reduced by {0}%", valuePerRank());
  }
  void Activate() override {
    Activated = true;
    // One percent() drives two kinds of change. At 0.1 the whole-number heals are scaled, so 40
    // becomes 36, while the campsite fractions below lose 0.1 outright, so 0.35 becomes 0.25.
    WriteInts([&](int base) { return LoweredByRank(base); });
    const float change = percent();
    WriteFloats([&](float base) { return base - change; });
  }
};

class BaneAsset::PriceSoldGoodsIncreased : public TuningBane {
 public:
  explicit PriceSoldGoodsIncreased(BaneAsset* d) : TuningBane(d, kShopPrices) {}
  std::string ToString() const override { return engine::Format("Price Sold Goods Increased by {0}%", valuePerRank()); }
  void Activate() override {
    engine::Debug::Log("Activating Bane and Price Hiking PricesSoldGoodsIncreased");
    Activated = true;
    // A price of 75 at percent() 0.2 becomes 90. Each price is rounded by itself from its own
    // base.
    WriteInts([&](int base) { return RaisedByRank(base); });
  }
  // Overridden only to add the log line; the restoring is the same as in the inherited version.
  void Reset() override {
    engine::Debug::Log("Resetting Bane PricesSoldGoodsIncreased");
    RestoreBases();
  }
};

class BaneAsset::EnemiesDropLessGoldShopsMoreExpensive : public TuningBane {
 public:
  // Both lists go to the constructor together, since a field without a stored base would be
  // skipped by the filtered writes in Activate.
  explicit EnemiesDropLessGoldShopsMoreExpensive(BaneAsset* d) : TuningBane(d, Join(kGoldDrops, kShopPrices)) {}
  std::string ToString() const override {
    return engine::Format("Enemies drop -{0}% Gold and Shops cost +{0}% Gold", valuePerRank());
  }
  void Activate() override {
    Activated = true;
    // The filters keep the two changes apart. Without them each write would cover gold and prices
    // alike, and the second would replace the first, raising the drops too. With value 10 a drop
    // of 40 falls to 36, and at percent() 0.1 a price of 80 rises to 88.
    WriteInts([&](int base) { return LoweredByValue(base); }, kGoldDrops);
    WriteInts([&](int base) { return RaisedByRank(base); }, kShopPrices);
  }
};

class BaneAsset::EssenceCostMore : public TuningBane {
 public:
  explicit EssenceCostMore(BaneAsset* d) : TuningBane(d, {&EconomyAsset::Fragment_Reward}) {}
  std::string ToString() const override {
    return engine::Format("Essence upgrades cost +{0} more Essence points", valuePerRank());
  }
  void Activate() override {
    Activated = true;
    // Adds points, not a percentage: base 100 with 5 per rank at rank 3 becomes 115.
    WriteInts([&](int base) { return base + valuePerRank() * rank(); });
  }
};

class BaneAsset::PortalTeleportCostMore : public TuningBane {
 public:
  explicit PortalTeleportCostMore(BaneAsset* d) : TuningBane(d, {&EconomyAsset::Portal_Teleport_Cost}) {}
  std::string ToString() const override {
    return engine::Format("Portal Teleporting cost +{0}%, Can't purchase Teleport Charges at Portals", valuePerRank());
  }
  void Activate() override {
    Activated = true;
    WriteInts([&](int base) { return RaisedByRank(base); });
  }
  // Unlike the inherited version this clears the switch, while the raised cost stays in the
  // economy until Reset.
  void Deactivate() override { Activated = false; }
};

class BaneAsset::RerollShopCostIncrease : public TuningBane {
 public:
  explicit RerollShopCostIncrease(BaneAsset* d)
      : TuningBane(d, {&EconomyAsset::Alchemist_Reroll_Cost, &EconomyAsset::Forge_Reroll_Cost,
                       &EconomyAsset::Trainer_Reroll_Cost, &EconomyAsset::Outpost_Reroll_Cost}) {}
  std::string ToString() const override {
    return engine::Format("Shop Reroll costs increased by +{0}%", valuePerRank());
  }
  void Activate() override {
    Activated = true;
    // The four costs are raised separately, each from its own base, so shops with different prices
    // keep their differences in proportion, apart from rounding.
    WriteInts([&](int base) { return RaisedByRank(base); });
  }
};

class BaneAsset::MoreWoundDamage : public TuningBane {
 public:
  // The empty first list says that no whole-number field is touched; the inherited Reset then has
  // only the float to restore.
  explicit MoreWoundDamage(BaneAsset* d) : TuningBane(d, {}, {&EconomyAsset::Wound_Damage_Percent}) {}
  std::string ToString() const override {
    return engine::Format("Wound Damage Percent increased by +{0}%", valuePerRank());
  }
  // Leaves the switch as it is: the value it writes is the whole effect.
  void Activate() override {
    // Added as points: a base of 0.10 at percent() 0.05 becomes 0.15.
    const float change = percent();
    WriteFloats([&](float base) { return base + change; });
  }
};

// The interval ignores the rank: hazards drop every (base - value per rank) steps.
class BaneAsset::HazardsAppearOnMap : public TuningBane {
 public:
  explicit HazardsAppearOnMap(BaneAsset* d) : TuningBane(d, {&EconomyAsset::Hazard_Drop_Steps}) {}
  // Reads the stored base so that the text is the same before and after activation. With base 12
  // and 4 per rank it says 8 both times; taking the current economy value would subtract twice and
  // say 4.
  std::string ToString() const override {
    return engine::Format("Hazards drop on the Map every {0} steps",
                          Base(&EconomyAsset::Hazard_Drop_Steps) - valuePerRank());
  }
  void Activate() override {
    Activated = true;
    WriteInts([&](int base) { return base - valuePerRank(); });
  }
};

// ---- map, shop and curse flags ----

namespace {
// A flag script whose text shows one number: the value or the value per rank.
class NumberFlagBane : public FlagBane {
 public:
  // Keeps the pointer and does not copy the text, so the text has to outlive the script. The
  // string literals passed through the macro below do.
  NumberFlagBane(BaneAsset* d, const char* text, bool perRank) : FlagBane(d), _text(text), _perRank(perRank) {
    AlwaysActivate = true;
  }
  std::string ToString() const override { return engine::Format(_text, _perRank ? valuePerRank() : value()); }

 private:
  const char* _text;
  bool _perRank;
};
}  // namespace

// clang-format off
#define BANE_NUMBER_FLAG(Name, text, perRank)                                 \
  class BaneAsset::Name : public NumberFlagBane {                             \
   public:                                                                    \
    explicit Name(BaneAsset* d) : NumberFlagBane(d, text, perRank) {}         \
  };
// clang-format on

BANE_NUMBER_FLAG(LessShrinesAtStart, "{0} Less Shrines At Start", false)
BANE_NUMBER_FLAG(LessLootcachesAtStart, "{0} Less Lootcaches At Start", false)
BANE_NUMBER_FLAG(LessCampfiresAtStart, "{0} Less Campfires At Start", false)
BANE_NUMBER_FLAG(LessOraclesAtStart, "{0} Less Oracles At Start", false)
BANE_NUMBER_FLAG(LessShrinesLootCacheCampAtStart,
                 "{0} Less Shrines, Loot Caches, and Campsites at the Start of the Run", true)
BANE_NUMBER_FLAG(CorruptBattles, "{0} Corrupted Normal Battles per Province at the start of each run", false)
BANE_NUMBER_FLAG(CursesLastLonger, "Curses Last {0} Battles Longer", false)
BANE_NUMBER_FLAG(MoreCorruptionAtDusk, "+{0} More Corruption At Dusk", false)
BANE_NUMBER_FLAG(CardUpgradeCostMore, "Arena Perks Cost {0}% More", false)
BANE_NUMBER_FLAG(Arena_ExtraConditionOnDeath, "Arena Extra Condition On Death: %{0}", false)
BANE_NUMBER_FLAG(Arena_MoreEliteBattles, "Arena %{0} More Elite Battles", false)
BANE_NUMBER_FLAG(Arena_EnemyMutationChance, "Arena {0}% More Enemy Mutations", false)
BANE_NUMBER_FLAG(Arena_MoreBattleMutations, "Arena %{0} More Battle Mutations", false)
#undef BANE_NUMBER_FLAG

class BaneAsset::CorruptionSpreadsOnStep : public FlagBane {
 public:
  explicit CorruptionSpreadsOnStep(BaneAsset* d) : FlagBane(d) { AlwaysActivate = true; }
  std::string ToString() const override { return "Corrupted Nodes appear on used nodes every Morning and Evening"; }
};

// "True" whenever the bane has any strength, the same test its rule makes.
class BaneAsset::PortalTakesStep : public FlagBane {
 public:
  explicit PortalTakesStep(BaneAsset* d) : FlagBane(d) { AlwaysActivate = true; }
  std::string ToString() const override { return engine::Format("Portal Uses Step: {0}", value() > 0); }
};

class BaneAsset::OneUseShops : public FlagBane {
 public:
  explicit OneUseShops(BaneAsset* d) : FlagBane(d) { AlwaysActivate = true; }
  // "True" only above 1, although the bane is in force from 1 on; kept as the game words it.
  std::string ToString() const override { return engine::Format("Shops disappear after one use: {0}", value() > 1); }
};

// Makes the script for one id and hands its ownership to the caller. Tuning scripts copy their
// bases inside this call, so the economy and the bane services should be in place before it. A new
// campaign script needs a case here as well as its class, or its id falls through to the null
// result.
std::unique_ptr<BaneAsset::BaseBane> MakeCampaignBaneScript(BaneAsset* data, BaneAsset::ID id) {
  using ID = BaneAsset::ID;
  switch (id) {
    case ID::MaxTurnsPerAct: return std::make_unique<BaneAsset::MaxTurnsPerAct>(data);
    case ID::CorruptedDamageIncreased: return std::make_unique<BaneAsset::CorruptedDamageIncreased>(data);
    case ID::EnemiesDropLessGold: return std::make_unique<BaneAsset::EnemiesDropLessGold>(data);
    case ID::LessUpgradeCards: return std::make_unique<BaneAsset::LessUpgradeCards>(data);
    case ID::MoreCorruptionAtDusk: return std::make_unique<BaneAsset::MoreCorruptionAtDusk>(data);
    case ID::CampsiteInnHealingReduced: return std::make_unique<BaneAsset::CampsiteInnHealingReduced>(data);
    case ID::CapitalInnChargesReduced: return std::make_unique<BaneAsset::CapitalInnChargesReduced>(data);
    case ID::HealsLessAfterShardBattles: return std::make_unique<BaneAsset::HealsLessAfterShardBattles>(data);
    case ID::LessShrinesAtStart: return std::make_unique<BaneAsset::LessShrinesAtStart>(data);
    case ID::LessLootcachesAtStart: return std::make_unique<BaneAsset::LessLootcachesAtStart>(data);
    case ID::LessOraclesAtStart: return std::make_unique<BaneAsset::LessOraclesAtStart>(data);
    case ID::LessCampfiresAtStart: return std::make_unique<BaneAsset::LessCampfiresAtStart>(data);
    case ID::HazardsAppearOnMap: return std::make_unique<BaneAsset::HazardsAppearOnMap>(data);
    case ID::PriceSoldGoodsIncreased: return std::make_unique<BaneAsset::PriceSoldGoodsIncreased>(data);
    case ID::CursesLastLonger: return std::make_unique<BaneAsset::CursesLastLonger>(data);
    case ID::PortalTakesStep: return std::make_unique<BaneAsset::PortalTakesStep>(data);
    case ID::OneUseShops: return std::make_unique<BaneAsset::OneUseShops>(data);
    case ID::HealLessShardBattleCampInns: return std::make_unique<BaneAsset::HealLessShardBattleCampInns>(data);
    case ID::LessShrinesLootCacheCampAtStart: return std::make_unique<BaneAsset::LessShrinesLootCacheCampAtStart>(data);
    case ID::EnemiesDropLessGoldShopsMoreExpensive:
      return std::make_unique<BaneAsset::EnemiesDropLessGoldShopsMoreExpensive>(data);
    case ID::EssenceCostMore: return std::make_unique<BaneAsset::EssenceCostMore>(data);
    case ID::PortalTeleportCostMore: return std::make_unique<BaneAsset::PortalTeleportCostMore>(data);
    case ID::RerollShopCostIncrease: return std::make_unique<BaneAsset::RerollShopCostIncrease>(data);
    case ID::CorruptionSpreadsOnStep: return std::make_unique<BaneAsset::CorruptionSpreadsOnStep>(data);
    case ID::MoreWoundDamage: return std::make_unique<BaneAsset::MoreWoundDamage>(data);
    case ID::CorruptBattles: return std::make_unique<BaneAsset::CorruptBattles>(data);
    case ID::CampsiteInnHealingIncreased: return std::make_unique<BaneAsset::CampsiteInnHealingIncreased>(data);
    // The Arena perks bane shares its script with the upgrade-cost rule.
    case ID::ArenaPerksCostMore: return std::make_unique<BaneAsset::CardUpgradeCostMore>(data);
    case ID::Arena_ExtraConditionOnDeath: return std::make_unique<BaneAsset::Arena_ExtraConditionOnDeath>(data);
    case ID::Arena_MoreEliteBattles: return std::make_unique<BaneAsset::Arena_MoreEliteBattles>(data);
    case ID::Arena_EnemyMutationChance: return std::make_unique<BaneAsset::Arena_EnemyMutationChance>(data);
    case ID::Arena_MoreBattleMutations: return std::make_unique<BaneAsset::Arena_MoreBattleMutations>(data);
    // Null means that the id has no campaign script here, so the caller has to check the result
    // before using it.
    default: return nullptr;
  }
}
