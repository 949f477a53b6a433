/*
 * Turns how far a run has got into loot rarities, enemy tiers and gold amounts. Read fills a table
 * of weights and ranges from JSON, and the facade at the end loads one shared copy and forwards to
 * it. A banded lookup takes the current progress, rounds it to a whole percentage, finds the band
 * whose range holds it, and picks that band's weights or tiers. Draws go through the engine's
 * shared random generator, so each one advances its state. The At variants take the progress as an
 * argument, while their plain counterparts ask the asset services for it.
 */
#include "foundation/assets/roll_table.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "foundation/assets/asset_log.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/hero_asset.h"

namespace {
// With no progress provider set, the run counts as being at its very start.
float CurrentProgress() {
  auto& s = AssetServices::Get();
  return s.RunProgress ? s.RunProgress() : 0.0f;
}

// A missing key leaves the entry as it was, so a fresh table keeps zero weights there.
void ReadEntry(const engine::JsonReader& r, const char* key, RollTableAsset::Entry& e) {
  auto c = r.Child(key);
  if (!c.valid()) return;
  c.Read("_common", e._common);
  c.Read("_rare", e._rare);
  c.Read("_epic", e._epic);
  c.Read("_legendary", e._legendary);
}

void ReadRange(const engine::JsonReader& r, const char* key, RollTableAsset::MinMaxEntry& e) {
  auto c = r.Child(key);
  if (!c.valid()) return;
  c.Read("_min", e._min);
  c.Read("_max", e._max);
}

void ReadBands(const engine::JsonReader& r, RollTableAsset::RollDifficulty& d) {
  ReadRange(r, "_a1aRange", d._a1aRange);
  ReadRange(r, "_a1bRange", d._a1bRange);
  ReadRange(r, "_a2aRange", d._a2aRange);
  ReadRange(r, "_a2bRange", d._a2bRange);
  ReadRange(r, "_a3aRange", d._a3aRange);
  ReadRange(r, "_a3bRange", d._a3bRange);
  ReadRange(r, "_a4aRange", d._a4aRange);
  ReadRange(r, "_a4bRange", d._a4bRange);
}
}  // namespace

void ReadMinMax(const engine::JsonReader& r, const char* key, RollTableAsset::MinMaxEntry& e) { ReadRange(r, key, e); }

// ---- entries ----

Artifact::Rarity RollTableAsset::Entry::Rarity() const {
  // Negative weights count as zero, so they cannot shrink the total or shift the limits tested
  // below. The weights need not add up to 100.
  const int c = std::max(0, _common), r = std::max(0, _rare), e = std::max(0, _epic), l = std::max(0, _legendary);
  const int total = c + r + e + l;
  if (total <= 0) {
    // Nothing to draw from: the table has no positive weight here.
    AssetLog::Error("Roll table entry has no positive weight (" + ToString() + "); answering Common");
    return Artifact::Rarity::Common;
  }
  // Same as drawing one position of a list holding each rarity its weight's times, in order.
  int i = engine::Random::Range(0, total);
  // The limits are running sums. With weights 70, 20, 8 and 2, a draw of 0 to 69 is Common, 70 to
  // 89 Rare, 90 to 97 Epic and 98 to 99 Legendary. The strict comparisons mean that a rarity of
  // weight zero is never drawn.
  if (i < c) return Artifact::Rarity::Common;
  if (i < c + r) return Artifact::Rarity::Rare;
  if (i < c + r + e) return Artifact::Rarity::Epic;
  return Artifact::Rarity::Legendary;
}

std::string RollTableAsset::Entry::ToString() const {
  return engine::Format("Common: {0}, Rare: {1}, Epic: {2}, Legendary: {3}", _common, _rare, _epic, _legendary);
}

int RollTableAsset::MinMaxEntry::Value() const { return engine::Random::Range(_min, _max); }

// Unlike Value, this draws nothing and can reach Max. From 10 to 15 at 0.5 gives 12.5, which
// rounds to the even 12.
int RollTableAsset::MinMaxEntry::Progress(float percent) const {
  const float t = std::clamp(percent, 0.0f, 1.0f);
  const float v = static_cast<float>(_min) + (static_cast<float>(_max) - static_cast<float>(_min)) * t;
  return static_cast<int>(std::nearbyint(v));
}

// ---- bands ----

int RollTableAsset::BandValue(float progress) { return static_cast<int>(std::nearbyint(progress * 100.0f)); }

RollTableAsset::Band RollTableAsset::RollDifficulty::BandOf(float progress) const {
  const int p = BandValue(progress);
  // Both ends belong to the range, unlike the draw in Value. Where two ranges share a value, the
  // later band wins because it is tested first: with a1b at 13 to 25 and a2a at 25 to 38, a
  // progress of 0.25 lands in a2a.
  auto holds = [p](const MinMaxEntry& e) { return e._min <= p && p <= e._max; };
  if (holds(_a4bRange)) return Band::a4b;
  if (holds(_a4aRange)) return Band::a4a;
  if (holds(_a3bRange)) return Band::a3b;
  if (holds(_a3aRange)) return Band::a3a;
  if (holds(_a2bRange)) return Band::a2b;
  if (holds(_a2aRange)) return Band::a2a;
  if (holds(_a1bRange)) return Band::a1b;
  // Also reached when the value lies in a gap between ranges or beyond them all, so _a1aRange
  // itself is never tested.
  return Band::a1a;
}

HeroDifficulty RollTableAsset::RollDifficulty::DifficultyAt(float progress) const {
  switch (BandOf(progress)) {
    case Band::a4b:
    case Band::a4a: return HeroDifficulty::Difficult;
    case Band::a3b:
    case Band::a3a:
    case Band::a2b:
    case Band::a2a: return HeroDifficulty::Normal;
    default: return HeroDifficulty::Easy;
  }
}

HeroDifficulty RollTableAsset::RollDifficulty::Difficulty() const { return DifficultyAt(CurrentProgress()); }

// The tiers are in wave order and need not rise: a2a puts an Easy wave between two Normal ones.
// They are set apart from DifficultyAt, which answers Normal for a3b although two of its waves are
// Difficult.
std::array<HeroDifficulty, 3> RollTableAsset::RollDifficulty::WaveDifficultiesAt(float progress) const {
  using D = HeroDifficulty;
  switch (BandOf(progress)) {
    case Band::a4b:
    case Band::a4a: return {D::Difficult, D::Difficult, D::Difficult};
    case Band::a3b: return {D::Difficult, D::Normal, D::Difficult};
    case Band::a3a: return {D::Normal, D::Normal, D::Difficult};
    case Band::a2b: return {D::Normal, D::Normal, D::Normal};
    case Band::a2a: return {D::Normal, D::Easy, D::Normal};
    case Band::a1b: return {D::Easy, D::Easy, D::Normal};
    default: return {D::Easy, D::Easy, D::Easy};
  }
}

std::array<HeroDifficulty, 3> RollTableAsset::RollDifficulty::WaveDifficulties() const {
  return WaveDifficultiesAt(CurrentProgress());
}

// Uses the band ranges stored beside these weights, not those of _difficulty, so the same progress
// may fall in different bands for loot and for enemies. The result refers into this object and
// lives as long as it does.
const RollTableAsset::Entry& RollTableAsset::RollData::CurrentAt(float progress) const {
  switch (BandOf(progress)) {
    case Band::a4b: return _a4b;
    case Band::a4a: return _a4a;
    case Band::a3b: return _a3b;
    case Band::a3a: return _a3a;
    case Band::a2b: return _a2b;
    case Band::a2a: return _a2a;
    case Band::a1b: return _a1b;
    default: return _a1a;
  }
}

const RollTableAsset::Entry& RollTableAsset::RollData::Current() const { return CurrentAt(CurrentProgress()); }

// ---- the table ----

void RollTableAsset::Read(engine::JsonReader& r) {
  // The general object holds the band ranges and the weights side by side, whereas "_difficulty"
  // below supplies ranges alone.
  if (auto g = r.Child("_general"); g.valid()) {
    ReadBands(g, _general);
    ReadEntry(g, "_a1a", _general._a1a);
    ReadEntry(g, "_a1b", _general._a1b);
    ReadEntry(g, "_a2a", _general._a2a);
    ReadEntry(g, "_a2b", _general._a2b);
    ReadEntry(g, "_a3a", _general._a3a);
    ReadEntry(g, "_a3b", _general._a3b);
    ReadEntry(g, "_a4a", _general._a4a);
    ReadEntry(g, "_a4b", _general._a4b);
  }
  ReadEntry(r, "_chestCommon", _chestCommon);
  ReadEntry(r, "_chestRare", _chestRare);
  ReadEntry(r, "_chestEpic", _chestEpic);
  ReadEntry(r, "_chestLegendary", _chestLegendary);
  ReadEntry(r, "_shardCommon", _shardCommon);
  ReadEntry(r, "_shardRare", _shardRare);
  ReadEntry(r, "_shardEpic", _shardEpic);
  ReadEntry(r, "_shardLegendary", _shardLegendary);
  if (auto d = r.Child("_difficulty"); d.valid()) ReadBands(d, _difficulty);
  ReadRange(r, "_goldCommon", _goldCommon);
  ReadRange(r, "_goldRare", _goldRare);
  ReadRange(r, "_goldEpic", _goldEpic);
  ReadRange(r, "_goldLegendary", _goldLegendary);
  ReadRange(r, "_rerollCost", _rerollCost);
}

int RollTableAsset::Gold(Artifact::Rarity type) const {
  switch (type) {
    case Artifact::Rarity::Common: return _goldCommon.Value();
    case Artifact::Rarity::Rare: return _goldRare.Value();
    case Artifact::Rarity::Epic: return _goldEpic.Value();
    case Artifact::Rarity::Legendary:
    // Heirlooms have no range of their own and draw from the legendary one.
    case Artifact::Rarity::Heirloom: return _goldLegendary.Value();
    default: return 0;
  }
}

// ---- facade ----

namespace {
std::shared_ptr<RollTableAsset>& Shared() {
  static std::shared_ptr<RollTableAsset> table;
  return table;
}

// Without the resource every read answers the empty table's values (after the loader's error).
const RollTableAsset& Table() {
  // Static because callers receive references into it.
  static const RollTableAsset empty;
  auto t = RollTable::Instance();
  // The local pointer ends here, but the shared slot still owns the table, so the reference stays
  // good until Forget releases it.
  return t ? *t : empty;
}
}  // namespace

std::shared_ptr<RollTableAsset> RollTable::Instance() {
  auto& t = Shared();
  // A load that yields null is not remembered, so the next call tries again.
  if (!t) t = engine::Resources::Load<RollTableAsset>("Roll Table");
  return t;
}

// The next access loads the resource afresh. Do not keep entries or ranges obtained from the
// facade across this call.
void RollTable::Forget() { Shared().reset(); }

const RollTableAsset::RollData& RollTable::General() { return Table().General(); }
Artifact::Rarity RollTable::Rarity() { return Table().General().Current().Rarity(); }
const RollTableAsset::Entry& RollTable::Chest_Common() { return Table().Chest_Common(); }
const RollTableAsset::Entry& RollTable::Chest_Rare() { return Table().Chest_Rare(); }
const RollTableAsset::Entry& RollTable::Chest_Epic() { return Table().Chest_Epic(); }
const RollTableAsset::Entry& RollTable::Chest_Legendary() { return Table().Chest_Legendary(); }
const RollTableAsset::Entry& RollTable::Shard_Common() { return Table().Shard_Common(); }
const RollTableAsset::Entry& RollTable::Shard_Rare() { return Table().Shard_Rare(); }
const RollTableAsset::Entry& RollTable::Shard_Epic() { return Table().Shard_Epic(); }
const RollTableAsset::Entry& RollTable::Shard_Legendary() { return Table().Shard_Legendary(); }

Artifact::Rarity RollTable::LootCache_ItemRarity(Artifact::Rarity rarity) {
  const auto& t = Table();
  switch (rarity) {
    case Artifact::Rarity::Rare: return t.Chest_Rare().Rarity();
    case Artifact::Rarity::Epic: return t.Chest_Epic().Rarity();
    case Artifact::Rarity::Legendary: return t.Chest_Legendary().Rarity();
    // Common and any rarity not named above, Heirloom included, use the common chest's weights.
    default: return t.Chest_Common().Rarity();
  }
}

// The upper bound is excluded, so this gives 0 to 4, matching the LootItem values. A new item
// needs the bound raised with it.
LootItem RollTable::Item() { return static_cast<LootItem>(engine::Random::Range(0, 5)); }
// Hands back the range itself, leaving the caller to choose between a random Value and a Progress
// along it.
const RollTableAsset::MinMaxEntry& RollTable::RerollCost() { return Table().RerollCost(); }
HeroDifficulty RollTable::Difficulty() { return Table().Difficulty().Difficulty(); }
std::array<HeroDifficulty, 3> RollTable::WaveDifficulty() { return Table().Difficulty().WaveDifficulties(); }
int RollTable::Gold(Artifact::Rarity type) { return Table().Gold(type); }
