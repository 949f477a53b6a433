/*
 * Loads the run's tuning records, keeps them for reuse, and builds, saves and restores the shop
 * stock of a map node. The economy, the monster bonus tables and the currency packs sit in
 * function-local statics, which are filled on first use and emptied by Forget or ClearAll. A new
 * stock copies its uses and prices out of the shared economy, so a later change to the economy
 * does not reach a stock that already exists. The stock stores artifacts by ID, and Item::Artifact
 * turns an ID into an object through AssetServices, so that service must be set before an artifact
 * can be found.
 */
#include "foundation/assets/economy_asset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/json_reader.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_log.h"
#include "foundation/assets/asset_services.h"

// ---- economy ----

float EconomyAsset::FloatMinMaxEntry::ValueAt(float progress) const { return Min + (Max - Min) * progress; }

// Without a RunProgress service the progress counts as 0, which gives Min. Progress is not clamped
// here: with Min 10 and Max 30, a progress of 0.25 gives 15, and 1.5 would give 40.
float EconomyAsset::FloatMinMaxEntry::Value() const {
  auto& s = AssetServices::Get();
  return ValueAt(s.RunProgress ? s.RunProgress() : 0.0f);
}

// The field list is shared with the header, which expands it into member declarations; here the
// same list expands into reads. A field added to the list is therefore declared and read without
// further code, and its name is also its JSON key. The default d plays no part here, as the member
// already holds it.
void EconomyAsset::Read(engine::JsonReader& r) {
#define ECONOMY_INT(n, d) r.Read(#n, n);
#define ECONOMY_FLOAT(n, d) r.Read(#n, n);
// A range is a nested object with Min and Max. If the child is absent or not valid, both ends keep
// what they had.
#define ECONOMY_RANGE(n)                 \
  if (auto c = r.Child(#n); c.valid()) { \
    c.Read("Min", n.Min);                \
    c.Read("Max", n.Max);                \
  }
#include "foundation/assets/economy_fields.inc"
#undef ECONOMY_INT
#undef ECONOMY_FLOAT
#undef ECONOMY_RANGE
}

namespace {
// Returned by reference, so that Get can fill the pointer and Forget can empty it.
std::shared_ptr<EconomyAsset>& SharedEconomy() {
  static std::shared_ptr<EconomyAsset> economy;
  return economy;
}
}  // namespace

std::shared_ptr<EconomyAsset> EconomyAsset::Get() {
  auto& shared = SharedEconomy();
  if (!shared) {
    auto loaded = engine::Resources::Load<EconomyAsset>("Economy");
    if (!loaded) {
      AssetLog::Error("Didn't find Economy asset in Resources");
      return nullptr;
    }
    // The shared economy is changed during a run, so it must be a clone; changes written to the
    // loaded resource itself could still be there after Forget.
    shared = loaded->Clone();
  }
  return shared;
}

// Drops just this reference. A caller that still holds the old pointer keeps the old copy alive
// and does not see the next one.
void EconomyAsset::Forget() { SharedEconomy().reset(); }

// ---- monster act bonuses ----

void MonsterActBonusesAsset::Read(engine::JsonReader& r) {
  ReadMinMax(r, "_act1_HP", _act1_HP);
  ReadMinMax(r, "_act2_HP", _act2_HP);
  ReadMinMax(r, "_act3_HP", _act3_HP);
  ReadMinMax(r, "_act4_HP", _act4_HP);
}

int MonsterActBonusesAsset::HP(ActID act, float percent) const {
  switch (act) {
    case ActID::One: return _act1_HP.Progress(percent);
    case ActID::Two: return _act2_HP.Progress(percent);
    case ActID::Three: return _act3_HP.Progress(percent);
    case ActID::Four: return _act4_HP.Progress(percent);
    default: return 0;
  }
}

namespace {
// One table per difficulty, read once. Every monster's max health reads its table, so a missing
// table is a content fault named once and then remembered: looking it up again on each read would
// search the disk and log every frame.
struct SharedBonusTable {
  // Three states are possible: no table and not missing means not tried yet, a table means loaded,
  // and missing means tried and failed.
  std::shared_ptr<MonsterActBonusesAsset> table;
  bool missing = false;
};

// The tier is used as an index without a check, so it must be 0 to 3. The four accessors below
// pass fixed numbers, and a fifth difficulty needs a larger array and a higher bound in Forget.
SharedBonusTable& SharedBonus(int tier) {
  static SharedBonusTable bonuses[4];
  return bonuses[tier];
}

std::shared_ptr<MonsterActBonusesAsset> BonusOf(int tier, const char* tierName) {
  SharedBonusTable& shared = SharedBonus(tier);
  if (!shared.table && !shared.missing) {
    const std::string path = std::string("Monster Act Bonuses/") + tierName;
    auto loaded = engine::Resources::Load<MonsterActBonusesAsset>(path);
    if (!loaded) {
      // Set before returning, so later calls skip the load and return the null table without
      // another error entry. The economy differs: it tries again on each call.
      shared.missing = true;
      AssetLog::Error("Didn't find " + path +
                      " asset in Resources; monsters of that difficulty get no act health bonus");
      return nullptr;
    }
    shared.table = std::make_shared<MonsterActBonusesAsset>(*loaded);
  }
  return shared.table;
}
}  // namespace

std::shared_ptr<MonsterActBonusesAsset> MonsterActBonusesAsset::Easy() { return BonusOf(0, "Easy"); }
std::shared_ptr<MonsterActBonusesAsset> MonsterActBonusesAsset::Normal() { return BonusOf(1, "Normal"); }
std::shared_ptr<MonsterActBonusesAsset> MonsterActBonusesAsset::Difficult() { return BonusOf(2, "Difficult"); }
std::shared_ptr<MonsterActBonusesAsset> MonsterActBonusesAsset::Hardcore() { return BonusOf(3, "Hardcore"); }

void MonsterActBonusesAsset::Forget() {
  // Resets the missing mark together with the table, so a table that was not found is looked for
  // again after this.
  for (int i = 0; i < 4; ++i) SharedBonus(i) = {};
}

// ---- shop stock ----

StoreInventoryAsset::StoreInventoryAsset() {
  // Without an economy the stock keeps the zeros from its declarations. Otherwise the remaining
  // uses start equal to the total: with 3 inn charges both inn counters become 3.
  auto e = EconomyAsset::Get();
  if (!e) return;
  RemainingUpgradeUses = TotalUpgradeUses = e->ABILITY_SHOP_UPGRADE_CHARGES;
  RemainingInnUses = TotalInnUses = e->INN_CHARGES;
  InnCost = e->INN_COST;
  BonfireCost = e->TAVERN_BONFIRE_COST;
  TavernUpgadeCost = e->ABILITY_SHOP_UPGRADE_COST;
  AlchemistRerollCost = e->Alchemist_Reroll_Cost;
  ForgeRerollCost = e->Forge_Reroll_Cost;
  OutpostRerollCost = e->Outpost_Reroll_Cost;
  TrainerRerollCost = e->Trainer_Reroll_Cost;
}

std::shared_ptr<ArtifactAsset> StoreInventoryAsset::Item::Artifact() {
  // The cache is not tied to the ID: once an artifact is found, a later change of ArtifactID or
  // IsExotic on this item has no effect here. A failed lookup is not cached, so the next call
  // tries again.
  if (_artifact) return _artifact;
  auto& s = AssetServices::Get();
  auto found = s.ArtifactFromID ? s.ArtifactFromID(ArtifactID) : nullptr;
  if (!found) return nullptr;
  if (!IsExotic) {
    _artifact = found;
    return _artifact;
  }
  // The catalogue's artifact is shared by the whole run; an exotic item gets a copy to neutralize.
  _artifact = found->Clone();
  _artifact->Class = HeroClass::None;
  // The card gets its own copy too, and the artifact's reference is pointed at it. Clearing the
  // owner limits through the old reference would change the card object that was there before.
  if (auto card = _artifact->ActiveCard.get()) {
    auto copy = card->Clone();
    copy->OwnerHeroOnly = false;
    copy->heroClass = HeroClass::None;
    _artifact->ActiveCard.Set(copy);
  }
  return _artifact;
}

namespace {
using ojson = nlohmann::ordered_json;

// The cached artifact is left out; after loading it is found again from ArtifactID and IsExotic.
// The keys must match those in ItemsFromJson.
ojson ItemsToJson(const std::vector<StoreInventoryAsset::Item>& items) {
  ojson a = ojson::array();
  for (const auto& i : items)
    a.push_back(ojson{{"ArtifactID", i.ArtifactID},
                      {"ConsumableID", i.ConsumableID},
                      {"IsExotic", i.IsExotic},
                      {"IsOnSale", i.IsOnSale},
                      {"Purchased", i.Purchased},
                      {"Upgraded", i.Upgraded}});
  return a;
}

// A missing key leaves the list alone, while an empty array empties it. Items are gathered apart
// and then moved in, so the stored list replaces the old one instead of being added to it.
void ItemsFromJson(const engine::JsonReader& r, const char* key, std::vector<StoreInventoryAsset::Item>& out) {
  if (!r.Has(key)) return;
  std::vector<StoreInventoryAsset::Item> items;
  r.ForEach(key, [&](engine::JsonReader& e) {
    StoreInventoryAsset::Item i;
    e.Read("ArtifactID", i.ArtifactID);
    e.Read("ConsumableID", i.ConsumableID);
    e.Read("IsExotic", i.IsExotic);
    e.Read("IsOnSale", i.IsOnSale);
    e.Read("Purchased", i.Purchased);
    e.Read("Upgraded", i.Upgraded);
    items.push_back(std::move(i));
  });
  out = std::move(items);
}

// The stored fields, in declaration order: ints, lists, then the flags.
// clang-format off
#define STORE_INTS(X)                                                                                   \
  X(RemainingUpgradeUses) X(TotalUpgradeUses) X(RemainingInnUses) X(TotalInnUses) X(InnCost) X(BonfireCost) \
  X(TavernUpgadeCost) X(AlchemistRerollCost) X(ForgeRerollCost) X(OutpostRerollCost) X(TrainerRerollCost)
// clang-format on
#define STORE_LISTS(X) X(Consumables) X(Outpost) X(Mentor) X(Trainer) X(Trader) X(Forge) X(Quartermaster)
// clang-format off
#define STORE_FLAGS(X)                                                                                      \
  X(Alchemist_Rerolled) X(Forge_Rerolled) X(Trainer_Rerolled) X(Outpost_Rerolled) X(Alchemist_Found)     \
  X(Forge_Found) X(Trainer_Found) X(Inn_Found) X(Outpost_Found) X(Quartermaster_Found)
// clang-format on
}  // namespace

// clang-format off
std::string StoreInventoryAsset::ToJSON() const {
  ojson j;
// The field's name becomes the key in the saved text, exactly as spelled. Renaming a field
// therefore changes the format, and stocks saved under the old name would no longer fill it.
#define WRITE(f) j[#f] = f;
#define WRITE_LIST(f) j[#f] = ItemsToJson(f);
  STORE_INTS(WRITE)
  STORE_LISTS(WRITE_LIST)
  STORE_FLAGS(WRITE)
#undef WRITE
#undef WRITE_LIST
  return j.dump();
}

std::shared_ptr<StoreInventoryAsset> StoreInventoryAsset::FromJSON(const std::string& json) {
  auto stock = std::make_shared<StoreInventoryAsset>();
  // Empty text is taken as no saved stock and gives the fresh one without an error entry.
  if (json.empty()) return stock;
  engine::JsonProblems problems;
  auto r = engine::JsonReader::Parse(json, "shop stock", problems);
  if (r.valid()) {
#define READ(f) r.Read(#f, stock->f);
#define READ_LIST(f) ItemsFromJson(r, #f, stock->f);
    STORE_INTS(READ)
    STORE_LISTS(READ_LIST)
    STORE_FLAGS(READ)
#undef READ
#undef READ_LIST
  }
  // Problems are collected over the whole read and logged as one entry. The stock is returned all
  // the same, with whatever was read laid over the fresh values.
  if (!problems.empty()) AssetLog::Error("StoreInventoryAsset.FromJSON: " + problems.ToString());
  return stock;
}

void StoreInventoryAsset::Clear() {
  // The uses and costs set here come from the economy as it stands now, including changes made
  // since the stock was built. If no economy can be loaded they keep their old numbers, but the
  // lists and flags below are still reset.
  if (auto e = EconomyAsset::Get()) {
    RemainingUpgradeUses = TotalUpgradeUses = e->ABILITY_SHOP_UPGRADE_CHARGES;
    RemainingInnUses = TotalInnUses = e->INN_CHARGES;
    InnCost = e->INN_COST;
    BonfireCost = e->TAVERN_BONFIRE_COST;
    TavernUpgadeCost = e->ABILITY_SHOP_UPGRADE_COST;
  }
  // The loop goes over pointers because a braced list of the vectors themselves would hold copies,
  // and clearing those would leave the stock full.
  for (auto* list : {&Consumables, &Outpost, &Mentor, &Trainer, &Trader, &Forge, &Quartermaster}) list->clear();
  Alchemist_Found = Forge_Found = Trainer_Found = Inn_Found = Outpost_Found = Quartermaster_Found = false;
  Alchemist_Rerolled = Forge_Rerolled = Trainer_Rerolled = Outpost_Rerolled = false;
}

namespace {
// A null artifact still gives an item, with an empty ArtifactID. AddQuartermaster checks for null
// first and adds nothing in that case.
StoreInventoryAsset::Item ArtifactItem(const ArtifactAsset* artifact, bool onSale, bool exotic) {
  StoreInventoryAsset::Item i;
  i.ArtifactID = artifact ? artifact->ID : std::string();
  i.IsOnSale = onSale;
  i.IsExotic = exotic;
  return i;
}
}  // namespace

void StoreInventoryAsset::AddConsumable(int consumableType, bool onSale) {
  Item i;
  i.ConsumableID = consumableType;
  i.IsOnSale = onSale;
  Consumables.push_back(i);
}

void StoreInventoryAsset::AddOutpost(const ArtifactAsset* artifact) { Outpost.push_back(ArtifactItem(artifact, false, false)); }
void StoreInventoryAsset::AddMentor(const ArtifactAsset* a, bool onSale, bool exotic) { Mentor.push_back(ArtifactItem(a, onSale, exotic)); }
void StoreInventoryAsset::AddTrainer(const ArtifactAsset* a, bool onSale, bool exotic) { Trainer.push_back(ArtifactItem(a, onSale, exotic)); }
void StoreInventoryAsset::AddTrader(const ArtifactAsset* a, bool onSale, bool exotic) { Trader.push_back(ArtifactItem(a, onSale, exotic)); }
void StoreInventoryAsset::AddForge(const ArtifactAsset* a, bool onSale, bool exotic) { Forge.push_back(ArtifactItem(a, onSale, exotic)); }

// The two parts are independent, so a call adds no item, one, or two with the artifact first. The
// kind is optional rather than a plain number, so that 0 can be passed as a kind of its own.
void StoreInventoryAsset::AddQuartermaster(const ArtifactAsset* artifact, std::optional<int> consumableType, bool onSale) {
  if (artifact) Quartermaster.push_back(ArtifactItem(artifact, onSale, false));
  if (consumableType) {
    Item i;
    i.ConsumableID = *consumableType;
    Quartermaster.push_back(i);
  }
}

// ---- currency ----

namespace {
// Names and numbers pair up by position, Gold with 1 and Premium with 2, and must agree with
// CurrencyAsset::Types.
const EnumInfo& CurrencyTypesInfo() {
  static const EnumInfo info{{"Gold", "Premium"}, {1, 2}};
  // clang-format on
  return info;
}
std::vector<std::shared_ptr<CurrencyAsset>>& Packs() {
  static std::vector<std::shared_ptr<CurrencyAsset>> packs;
  return packs;
}
}  // namespace

void CurrencyAsset::Read(engine::JsonReader& r) {
  r.Read("ID", ID);
  ReadEnum(r, "Type", Type, CurrencyTypesInfo());
  r.Read("Amount", Amount);
  r.Read("DollarCost", DollarCost);
  r.Read("Image", Image);
  EnsureId(ID);
}

std::shared_ptr<CurrencyAsset> CurrencyAsset::Get(const std::string& id) {
  auto& packs = Packs();
  // An empty list stands for not loaded yet, so if the folder yields no packs each call loads
  // again. The search below returns the first pack whose ID matches, as the shared object and not
  // a copy.
  if (packs.empty()) packs = engine::Resources::LoadAll<CurrencyAsset>("Currency");
  for (auto& p : packs)
    if (p->ID == id) return p;
  return nullptr;
}

void CurrencyAsset::ClearAll() { Packs().clear(); }

// StoreInventoryAsset has no entry because it is not an engine asset: it is built at run time and
// restored through FromJSON.
void RegisterEconomyAssetTypes() {
  engine::AssetTypes::Register("EconomyAsset", [] { return std::make_unique<EconomyAsset>(); });
  engine::AssetTypes::Register("RollTableAsset", [] { return std::make_unique<RollTableAsset>(); });
  engine::AssetTypes::Register("MonsterActBonusesAsset", [] { return std::make_unique<MonsterActBonusesAsset>(); });
  engine::AssetTypes::Register("CurrencyAsset", [] { return std::make_unique<CurrencyAsset>(); });
}
