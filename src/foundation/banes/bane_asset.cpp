/*
 * Holds the data of run modifiers, creates their behaviour scripts and answers questions about the
 * banes in force. An asset carries kind, rank and value per rank, and passes Activate, Deactivate,
 * Reset and ToString on to a script that it builds from its kind when first needed. The script
 * points back to its asset, so its numbers follow the current rank. The static queries look
 * through ActiveBanes and judge a kind by its first entry, while ClearBanes switches off every
 * entry before emptying the list.
 */
#include "foundation/banes/bane_asset.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "engine/core/application.h"
#include "engine/core/json_reader.h"
#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "foundation/assets/card_asset.h"
#include "foundation/banes/bane_scripts.h"
#include "foundation/log/game_log.h"

// Holding a kind twice is possible: the queries then see only the earlier entry, but ClearBanes
// handles both.
std::vector<std::shared_ptr<BaneAsset>> BaneAsset::ActiveBanes;

namespace {
// The banes in force belong to one application run: the reset hooks forget them.
[[maybe_unused]] const bool kBanesResetHooked =
    (engine::Application::AddResetHook([] { BaneAsset::ActiveBanes.clear(); }), true);
}  // namespace

const EnumInfo& BaneAsset::IDInfo() {
  // The names follow the numbers of ID from 0 without gaps: position 12 is
  // NormalEnemiesGetEliteCard, the value 12. The table serves both for reading _effect and for
  // printing a kind, so a name out of place would shift the ones after it.
  static const EnumInfo info{{"None",
                              "HerosLessHealth",
                              "EliteHealth",
                              "EliteDamage",
                              "SuperEliteBossDamage",
                              "SuperEliteBossHealth",
                              "MaxTurnsPerAct",
                              "WrathofUmbra",
                              "NoElusives",
                              "CorruptedDamageIncreased",
                              "EnemiesDropLessGold",
                              "LessUpgradeCards",
                              "NormalEnemiesGetEliteCard",
                              "MoreCorruptionAtDusk",
                              "TakeDamageAtBattleStart",
                              "SuperElitesBossesUltMore",
                              "CampsiteInnHealingReduced",
                              "CapitalInnChargesReduced",
                              "HealsLessAfterShardBattles",
                              "LessShrinesAtStart",
                              "LessLootcachesAtStart",
                              "LessOraclesAtStart",
                              "LessCampfiresAtStart",
                              "HazardsAppearOnMap",
                              "PriceSoldGoodsIncreased",
                              "EnemyMinionsAttackHPBuff",
                              "AddDeadCardsToPartysDeck",
                              "CursesLastLonger",
                              "NormalHealth",
                              "NormalDamage",
                              "PortalTakesStep",
                              "HeroesReviveHealth",
                              "OneUseShops",
                              "NormalEliteMinionHealth",
                              "NormalEliteMinionDamage",
                              "HealLessShardBattleCampInns",
                              "LessShrinesLootCacheCampAtStart",
                              "EnemiesDropLessGoldShopsMoreExpensive",
                              "NormalEnemiesGetEliteCardSuperElitesBossesUltMore",
                              "EssenceCostMore",
                              "EnemyMutations",
                              "LessHealthShrineLootCacheCamps",
                              "AllEnemiesMoreHealth",
                              "AllEnemiesMoreDamage",
                              "AllEnemiesMoreHealthDamage",
                              "NormalEnemiesGetEliteCardPassive",
                              "ElitesUltSuperElitesBossesUltMore",
                              "PortalTeleportCostMore",
                              "EnemiesReceiveResistances",
                              "RerollShopCostIncrease",
                              "CorruptionSpreadsOnStep",
                              "MoreWoundDamage",
                              "NormalEnemiesGetPassive",
                              "HeroUltsCostMore",
                              "CorruptBattles",
                              "AllEnemiesLessHealth",
                              "CampsiteInnHealingIncreased",
                              "HerosMoreHealth",
                              "WrathOfUmbraSuperElitesAndBosses",
                              "ArenaPerksCostMore",
                              "Arena_ExtraConditionOnDeath",
                              "Arena_MoreEliteBattles",
                              "Arena_EnemyMutationChance",
                              "Arena_MoreBattleMutations",
                              "Arena_NormalEliteEnemiesINT",
                              "Arena_SuperEliteBossEnemiesINT"}};
  return info;
}

std::string BaneAsset::IDName(ID id) { return EnumName(id, IDInfo()); }

// ---- script base ----

int BaneAsset::BaseBane::value() const { return _data->Value(); }
int BaneAsset::BaseBane::valuePerRank() const { return _data->_valuePerRank; }
int BaneAsset::BaseBane::rank() const { return _data->_currentRank; }
float BaneAsset::BaseBane::percent() const {
  // Turns whole percents into a fraction: 15 per rank at rank 2 gives 0.30. Both integers become
  // floats first, so nothing is lost to integer division.
  return static_cast<float>(_data->_valuePerRank) * 0.01f * static_cast<float>(_data->_currentRank);
}

// ---- asset ----

BaneAsset::BaneAsset() = default;
BaneAsset::~BaneAsset() = default;

void BaneAsset::Read(engine::JsonReader& r) {
  r.Read("_unlockLevel", _unlockLevel);
  r.Read("_maxRanks", _maxRanks);
  // A negative maximum would give CurrentRank a range whose top lies below its bottom. It is
  // reported and becomes 0, which leaves rank 0 as the only one CurrentRank can set.
  if (_maxRanks < 0) {
    r.Problem("_maxRanks", "must be 0 or more");
    _maxRanks = 0;
  }
  r.Read("_costPerRank", _costPerRank);
  r.Read("_bonusXPPerRank", _bonusXPPerRank);
  r.Read("_valuePerRank", _valuePerRank);
  ReadEnum(r, "_effect", _effect, IDInfo());
  ReadRef(r, "Card", Card);
  r.Read("Icon", Icon);
}

// With three ranks, 5 becomes 3 and -1 becomes 0. Only the number changes: the script is neither
// activated nor deactivated here.
void BaneAsset::CurrentRank(int rank) { _currentRank = engine::Mathf::Clamp(rank, 0, _maxRanks); }

BaneAsset::BaseBane* BaneAsset::Script() {
  // The script is kept for the life of the asset, so changing _effect after this point does not
  // change the behaviour.
  if (_script) return _script.get();
  // The campaign scripts are asked first and the battle scripts only if they have none, so a kind
  // known to both gets the campaign one. The script receives a plain pointer to this asset, which
  // owns it.
  _script = MakeCampaignBaneScript(this, _effect);
  if (!_script) _script = MakeBattleBaneScript(this, _effect);
  if (!_script) engine::Debug::LogError(engine::Format("Bane script {0} not found on {1}!", IDName(_effect), name));
  return _script.get();
}

void BaneAsset::Activate() {
  // A kind without a script does nothing here beyond the error line that Script() logs.
  if (auto* s = Script()) s->Activate();
}

void BaneAsset::Deactivate() {
  if (auto* s = Script()) s->Deactivate();
}

void BaneAsset::Reset() {
  if (auto* s = Script()) s->Reset();
}

std::string BaneAsset::ToString() {
  if (auto* s = Script()) return s->ToString();
  return name + " (BaneAsset)";
}

std::shared_ptr<BaneAsset> BaneAsset::Clone() const {
  // Fields are copied one by one, so a new authored field must be added here too. The script is
  // left out on purpose of ownership: it points at its own asset, and the copy needs one that
  // reads the copy's rank.
  auto copy = std::make_shared<BaneAsset>();
  copy->name = name;
  copy->resourcePath = resourcePath;
  copy->_unlockLevel = _unlockLevel;
  copy->_maxRanks = _maxRanks;
  copy->_currentRank = _currentRank;
  copy->_costPerRank = _costPerRank;
  copy->_bonusXPPerRank = _bonusXPPerRank;
  copy->_valuePerRank = _valuePerRank;
  copy->_effect = _effect;
  copy->Card = Card;
  copy->Icon = Icon;
  return copy;
}

namespace {
BaneAsset* FirstOfKind(BaneAsset::ID id) {
  for (auto& b : BaneAsset::ActiveBanes)
    if (b && b->_effect == id) return b.get();
  return nullptr;
}
}  // namespace

bool BaneAsset::IsBaneActive(ID id) {
  auto* b = FirstOfKind(id);
  // Being listed is not enough. If a rank 0 entry stands before a rank 2 entry of the same kind,
  // the first one decides and the answer is false.
  return b && b->_currentRank > 0;
}

int BaneAsset::BaneValue(ID id) {
  auto* b = FirstOfKind(id);
  // At rank 2 with 15 per rank this gives 30. A result of 0 does not tell an absent bane from one
  // at rank 0.
  return b ? b->Value() : 0;
}

bool BaneAsset::IsBaneMaxed(ID id) {
  auto* b = FirstOfKind(id);
  // A bane whose maximum is 0 counts as maxed at rank 0, although IsBaneActive says no for it.
  return b && b->_maxRanks == b->_currentRank;
}

void BaneAsset::ClearBanes() {
  // A script may touch the list while it is switched off; walk a copy.
  auto banes = ActiveBanes;
  for (auto& b : banes) {
    if (!b) continue;
    try {
      // Runs whether or not the bane was ever activated, and creates the script if none exists
      // yet, so scripts must accept Deactivate without a prior Activate. If it throws, Reset is
      // skipped for this bane and the loop goes on.
      b->Deactivate();
      b->Reset();
    } catch (const std::exception& e) {
      GameLog::Error(e);
    } catch (...) {
      GameLog::Error("Clearing bane " + b->name + " failed");
    }
  }
  // Emptied only after the loop, so scripts can still query the banes in force while they are
  // being switched off.
  ActiveBanes.clear();
}

void RegisterBaneAssetTypes() {
  engine::AssetTypes::Register("BaneAsset", [] { return std::make_unique<BaneAsset>(); });
}
