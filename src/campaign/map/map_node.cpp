/*
 * Gives a map node its kind, its texts and its saved form. The kind is an enum value: the family
 * tests sort it into sets, RunInitialiser picks the setup for it and WriteKindLabels picks its
 * title, body and step cost. SetNodeType starts a new kind with fresh flags, ResetNode redraws
 * from the flags held, and Load fills the fields from a record that FillRecord wrote and then
 * redraws. The label methods share the same text fields, some replacing and some appending, so
 * their order decides what is read; a full refresh comes first and added lines follow it.
 */
#include "campaign/map/map_node.h"

#include <initializer_list>

#include "campaign/core/team_effects.h"
#include "campaign/map/province.h"
#include "campaign/map/world_events.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings/settings.h"
#include "persistence/save_game.h"

namespace {

using T = GauntletNodeType;

bool In(T t, std::initializer_list<T> set) {
  for (T s : set)
    if (s == t) return true;
  return false;
}

std::string L(const std::string& key) { return Localizer::Get(key); }

// The economy asset, or a default one when it cannot be loaded (its error is logged by Get), so a
// missing asset never leaves a node without numbers.
const EconomyAsset& Economy() {
  // Built once on the first call and kept until the program ends, so a reference to it stays valid
  // for the caller.
  static const EconomyAsset fallback;
  auto e = EconomyAsset::Get();
  return e ? *e : fallback;
}

// False outside a run or before the run has team effects, so node costs then follow the normal
// rows.
bool HasWandering() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run && run->TeamEffects && run->TeamEffects->Has(BlessingID::Blessing_of_Wandering);
}

}  // namespace

// ---------------------------------------------------------------- families

bool UIGauntletNode::IsHazard(T t) { return static_cast<int>(t) >= 41 && static_cast<int>(t) <= 46; }
// NeverBlocked builds on this set, so a kind added here also becomes unblockable.
bool UIGauntletNode::IsBattleNode(T t) {
  return In(t, {T::Monster, T::MonsterElite, T::HeroBattle, T::CustomMonster, T::CustomEliteMonster});
}
// Wider than the shard labels: the boss, the super elite and Vekor count here, while
// RefreshShardNodeLabels accepts just WorldEvent_SuperElite and ShardEvent.
bool UIGauntletNode::IsShardEvent(T t) {
  return In(t, {T::WorldEvent_MonsterBoss, T::MonsterSuperElite, T::Vekor, T::WorldEvent_SuperElite, T::ShardEvent});
}
// Village and Town are not in this set, although WriteKindLabels prices them with the same
// used-store rule as the shops.
bool UIGauntletNode::IsShopNode(T t) {
  return In(t, {T::Forge, T::Capital, T::Mentor, T::Trader, T::Outpost, T::Alchemist, T::Trainer, T::Quartermaster});
}
bool UIGauntletNode::IsStoreLikeActivation(T t) {
  return IsShopNode(t) || In(t, {T::WorldEvent_MonsterBoss, T::Quest, T::Waypoint, T::Harbor, T::Portal});
}
// The shop kinds plus the boss and the portal, written out in full: a new shop kind has to be
// added here as well as in IsShopNode.
bool UIGauntletNode::IsPersistent(T t) {
  return In(t, {T::WorldEvent_MonsterBoss, T::Forge, T::Capital, T::Mentor, T::Trader, T::Outpost, T::Alchemist,
                T::Trainer, T::Portal, T::Quartermaster});
}
bool UIGauntletNode::IsReopen(T t) { return IsPersistent(t) || t == T::Town; }
// The persistent kinds without the portal.
bool UIGauntletNode::KeepsHereIcon(T t) {
  return In(t, {T::WorldEvent_MonsterBoss, T::Forge, T::Capital, T::Mentor, T::Trader, T::Outpost, T::Alchemist,
                T::Trainer, T::Quartermaster});
}
// Battle nodes plus the same five kinds as IsShardEvent. They are listed again here, so a change
// to that set does not reach this one.
bool UIGauntletNode::NeverBlocked(T t) {
  return IsBattleNode(t) ||
         In(t, {T::WorldEvent_MonsterBoss, T::MonsterSuperElite, T::Vekor, T::WorldEvent_SuperElite, T::ShardEvent});
}
// ResetNode leaves the quest marks and shard animations of these kinds standing; on other kinds it
// clears them.
bool UIGauntletNode::KeepsMarks(T t) {
  return In(t, {T::WorldEvent_MonsterBoss, T::Quest, T::Landmark, T::WorldEvent_SuperElite, T::ShardEvent});
}

GauntletNodeType UIGauntletNode::GetRandomNodeType() { return static_cast<T>(engine::Random::Range(2, 57)); }

// ---------------------------------------------------------------- data

std::vector<UIGauntletNode*> UIGauntletNode::NeighborNodes() const {
  std::vector<UIGauntletNode*> out;
  // The list holds plain pointers that own nothing, so it must not be kept longer than the nodes
  // live.
  for (const auto& n : _neighborNodes)
    if (n) out.push_back(n.get());
  return out;
}

UIGauntletWorldMap* UIGauntletNode::World() const { return Province ? Province->World.get() : nullptr; }

// False for a node without a province or a world, so label and redraw code can ask before the node
// is placed.
bool UIGauntletNode::IsCurrentNode() const {
  UIGauntletWorldMap* w = World();
  return w && w->CurrentNode() == this;
}

// The saved record is searched on the first call alone; after that the cached stock answers.
// Callers share one object, so a change made by one is seen by the others and by FillRecord.
std::shared_ptr<StoreInventoryAsset> UIGauntletNode::Inventory() {
  if (_inventory) return _inventory;
  if (Settings::LoadSavedGame && Settings::GameMode != GameModeID::Arena) {
    if (auto save = SaveGame::Get(Settings::CurrentSaveSlot))
      for (const SaveNode& r : save->NodeStates())
        if (r.ID == ID) {
          // If this yields no stock, _inventory is still null and the check after the search makes
          // an empty one, so the method does not return null.
          _inventory = StoreInventoryAsset::FromJSON(r.InventoryJSON);
          break;
        }
  }
  if (!_inventory) _inventory = std::make_shared<StoreInventoryAsset>();
  return _inventory;
}

// ---------------------------------------------------------------- labels

void UIGauntletNode::SetStepCost(int cost) {
  // The number is kept as given while the label hides anything below 1: a cost of 3 reads "+3", a
  // cost of 0 reads as an empty text.
  _thisNodeCorruption = cost;
  _stepCostLabel = cost >= 1 ? "+" + std::to_string(cost) : std::string();
}

// Writes straight into the fields the view draws. RefreshNodeLabels calls it first and lays
// hazards, use and corruption over the result; CurrentKindLabels calls it and then puts the drawn
// fields back.
void UIGauntletNode::WriteKindLabels() {
  const EconomyAsset& e = Economy();
  auto row = [&](const char* title, const char* body, int cost) {
    _title = L(title);
    _body = L(body);
    SetStepCost(cost);
  };
  // A store that has been used charges StepCost_None in place of its normal cost; its title and
  // text stay the same.
  auto store = [&](const char* title, const char* body, int cost) {
    row(title, body, _storeUsed ? e.StepCost_None : cost);
  };
  // With the Wandering blessing the step is free: the cost is 0 and the label empty, whatever the
  // economy asset says.
  auto wandering = [&](int cost) {
    if (HasWandering()) {
      _thisNodeCorruption = 0;
      _stepCostLabel.clear();
    } else {
      SetStepCost(cost);
    }
  };
  // Puts the localized battle type in front of the second text, so one key serves each battle
  // type.
  auto battleTitle = [&](const char* second) {
    return engine::Format("{0} {1}", EnumExtensions::Localize(BattleType), L(second));
  };
  auto questTitle = [&] {
    // Quests are not in the game yet: a bound quest would add its name here.
    return L("NodeText_Quest");
  };
  switch (_nodeType) {
    case T::Monster:
      _title = battleTitle("Battle");
      // Any type other than Breach and Defense reads as an assault.
      _body = L(BattleType == NodeBattleID::Breach    ? "NodeText_NormalBreach"
                : BattleType == NodeBattleID::Defense ? "NodeText_NormalSurvive"
                                                      : "NodeText_NormalAssault");
      SetStepCost(e.StepCost_Battle);
      break;
    case T::MonsterElite:
      if (ChestBattle) _title = L("NodeText_NormalLootCacheBattle");
      else if (ShrineBattle)
        _title = engine::Format("{0} {1}", EnumExtensions::Localize(ComboColor), L("NodeText_ShrineBattle"));
      else _title = battleTitle("NodeText_EliteBattle");
      _body = L(BattleType == NodeBattleID::Breach    ? "NodeText_EliteBreach"
                : BattleType == NodeBattleID::Defense ? "NodeText_EliteDefense"
                                                      : "NodeText_EliteAssault");
      // These come after the battle type's text because they replace it.
      if (ChestBattle) _body = L("NodeText_EliteAssaultChest");
      if (ShrineBattle) _body = L("NodeText_EliteAssaultShrine");
      SetStepCost(e.StepCost_EliteBattle);
      break;
    case T::WorldEvent_MonsterBoss: row("NodeText_BossBattle", "NodeText_BossFinalBattle", e.StepCost_None); break;
    case T::Village: store("NodeText_InnTitle", "NodeText_InnText", e.StepCost_Stores); break;
    case T::Forge: store("NodeText_ForgeTitle", "NodeText_ForgeText", e.StepCost_Stores); break;
    case T::Event:
    case T::Event_HeroQuest: row("NodeText_EventTitle", "NodeText_EventText", e.StepCost_Events); break;
    case T::Capital: store("NodeText_CapitalTitle", "NodeText_CapitalText", e.StepCost_Capital); break;
    case T::Quest:
    case T::Landmark:
      _title = questTitle();
      _body = L("NodeText_QuestText");
      SetStepCost(e.StepCost_Quest);
      break;
    case T::LootCache:
      _title = L("NodeText_LootCache");
      _body = L("NodeText_LootCacheText");
      wandering(e.StepCost_LootCache);
      break;
    case T::MonsterSuperElite:
      // The cost stands in the title as well as in the step label. For a cost of 2 both show "+2";
      // for 0 the title still shows "+0" while SetStepCost leaves the label empty.
      _title =
          L("NodeText_SuperEliteBattle") + " <color=#CC209E>+" + std::to_string(e.StepCost_ShardBattle) + "</color>";
      _body = L("NodeText_SuperEliteBattleDescription");
      SetStepCost(e.StepCost_ShardBattle);
      break;
    case T::Vekor: row("NodeText_BossBattle", "NodeText_BossVekorBattle", e.StepCost_None); break;
    case T::Camp: row("NodeText_CampTitle", "NodeText_CampText", e.StepCost_Default); break;
    case T::WorldEvent_SuperElite:
    case T::ShardEvent: RefreshShardNodeLabels(); break;
    case T::Explore: row("NodeText_ExploreTitle", "NodeText_ExploreText", e.StepCost_Default); break;
    case T::Shrine:
      _title = engine::Format("{0} {1}", EnumExtensions::Localize(ComboColor), L("NodeText_ShrineTitle"));
      _body = L("NodeText_ShrineText");
      wandering(e.StepCost_Shrine);
      break;
    case T::Mentor: store("NodeText_MentorTitle", "NodeText_MentorText", e.StepCost_Stores); break;
    case T::Trader: store("NodeText_TraderTitle", "NodeText_TraderText", e.StepCost_Stores); break;
    case T::Town: store("NodeText_TownTitle", "NodeText_TownText", e.StepCost_Stores); break;
    case T::Outpost:
    case T::Quartermaster: store("NodeText_OutpostTitle", "NodeText_OutpostText", e.StepCost_Stores); break;
    case T::Oracle: row("NodeText_OracleTitle", "NodeText_OracleText", e.StepCost_Oracle); break;
    case T::Empty:
      _title = L("NodeText_EmptyTitle") + (IsCorrupted ? " " + L("NodeText_EmptyCorrupted") : std::string());
      _body = L("NodeText_EmptyText");
      SetStepCost(e.StepCost_Empty);
      break;
    case T::Alchemist: store("NodeText_AlchemistTitle", "NodeText_AlchemistText", e.StepCost_Stores); break;
    case T::Trainer: store("NodeText_TrainerTitle", "NodeText_TrainerText", e.StepCost_Stores); break;
    case T::Hazard_Vaviru_SnakePit:
      row("NodeText_HazardSnakePitTitle", "NodeText_HazardSnakePitText", e.StepCost_SnakePit);
      // The localized text is a template, so row has to fetch it before the number can be put in.
      // The other hazards with numbers work the same way.
      _body = engine::Format(_body, e.Hazard_SnakePit_Damage);
      break;
    case T::Hazard_Vaviru_WanderingSpirits:
      row("NodeText_HazardWanderingSpiritsTitle", "NodeText_HazardWanderingSpiritsText", e.StepCost_Used);
      break;
    case T::Hazard_Vaviru_SpiderWebs:
      row("NodeText_HazardSpiderWebsTitle", "NodeText_HazardSpiderWebsText", e.StepCost_Used);
      break;
    case T::Hazard_Uzir_BandofTheives:
      row("NodeText_HazardBandThievesTitle", "NodeText_HazardBandThievesText", e.StepCost_Used);
      _body = engine::Format(_body, e.Hazard_BandofThieves_Steal_Gold);
      break;
    case T::Hazard_Uzir_QuickSand:
      row("NodeText_HazardQuicksandTitle", "NodeText_HazardQuicksandText", e.StepCost_Quicksand);
      // The number shown in the text is the step cost itself, so the two cannot disagree.
      _body = engine::Format(_body, e.StepCost_Quicksand);
      break;
    case T::Hazard_Uzir_SandStorm:
      row("NodeText_HazardSandStormTitle", "NodeText_HazardSandStormText", e.StepCost_Used);
      _body = engine::Format(_body, e.Hazard_SandStorm_Damage, e.Hazard_SandStorm_Essence_Loss);
      break;
    case T::Portal: row("NodeText_PortalTitle", "NodeText_PortalText", e.StepCost_Used); break;
    case T::Pick3: row("NodeText_Pick3Title", "NodeText_Pick3Text", e.StepCost_Pick3); break;
    case T::FreeCards: row("NodeText_FreeCardsTitle", "NodeText_FreeCardsText", e.StepCost_FreeCards); break;
    // The ways to another province read as their kind, as they did when they were first placed.
    case T::Waypoint:
      // Waypoint and Harbor set no step cost here; the value and label the node had before remain.
      _title = L("GauntletNodeType_Waypoint");
      _body = L("NodeText_Waypoint");
      break;
    case T::Harbor:
      _title = L("GauntletNodeType_Harbor");
      _body = L("NodeText_Harbor");
      break;
    default: break;  // no row: the hidden labels and the step cost stay
  }
  // Cached before RefreshNodeLabels adds its overlays, so KindTitle and KindBody keep the plain
  // kind text even while the node reads "you are here".
  _kindTitle = _title;
  _kindBody = _body;
}

// WriteKindLabels can write to the live fields alone, so these are saved, overwritten and restored
// around the call. The cached kind labels are not restored: they now hold the current kind's
// texts, which are also the answer.
std::pair<std::string, std::string> UIGauntletNode::CurrentKindLabels() {
  const std::string title = _title, body = _body, stepCost = _stepCostLabel;
  const int corruption = _thisNodeCorruption;
  _title.clear();  // a kind without labels of its own answers empty ones
  _body.clear();
  WriteKindLabels();
  _title = title;
  _body = body;
  _stepCostLabel = stepCost;
  _thisNodeCorruption = corruption;
  return {_kindTitle, _kindBody};
}

// Does nothing for other kinds. Called directly it leaves the cached kind labels alone; called
// through WriteKindLabels its texts are cached afterwards.
void UIGauntletNode::RefreshShardNodeLabels() {
  if (_nodeType != T::WorldEvent_SuperElite && _nodeType != T::ShardEvent) return;
  // A failure is logged and goes no further, so a redraw or a load carries on with whatever labels
  // stand by then.
  try {
    const int cost = Economy().StepCost_ShardBattle;
    _title = L("NodeText_ShardBattleTitle");
    _body = L("NodeText_ShardBattleText");
    _thisNodeCorruption = cost;
    _stepCostLabel = "+" + std::to_string(cost);  // shown even for 0
  } catch (const std::exception& ex) {
    GameLog::Write(std::string("Refresh Shard node labels failed: ") + ex.what(), Log::EntryType::Normal);
  }
}

// Builds the texts in layers, each extending or replacing the one before, so the order matters. A
// hidden, corrupted node with a sand storm gets the undiscovered text, then " - " and the sand
// storm text, then a new line with the corruption text. With revealNode false the step cost
// changes only through a hazard or a used node.
void UIGauntletNode::RefreshNodeLabels(bool revealNode) {
  const EconomyAsset& e = Economy();
  _title = _body = L("NodeText_Undiscovered");
  if (revealNode) WriteKindLabels();
  struct HazardLine {
    NodeMutations m;
    const char* key;
  };
  // clang-format off
  static constexpr HazardLine kLines[] = {
      {NodeMutations::PoisonousCloud, "NodeText_HazardPoisonCloud"}, {NodeMutations::ArcaneWinds, "NodeText_ArcaneWinds"},
      {NodeMutations::ElectricTempest, "NodeText_ElectricTempest"},  {NodeMutations::SandStorm, "NodeText_SandStorm"},
      {NodeMutations::LavaPit, "NodeText_LavaPit"},                  {NodeMutations::VolatileRift, "NodeText_VolatileRift"},
      {NodeMutations::SolarZenith, "NodeText_SolarZenith"},          {NodeMutations::SpikedTraps, "NodeText_SpikedTraps"},
  };
  // clang-format on
  for (const HazardLine& h : kLines)
    if (HasMutation(h.m)) {
      // Each hazard held adds its text, but the cost is set, not summed: three hazards still cost
      // one StepCost_Used, in place of the kind's own cost.
      _body += " - " + L(h.key);
      SetStepCost(e.StepCost_Used);
    }
  // Comes after the hazards because a used node drops their texts: the body is replaced, and
  // corruption is added below it.
  if (_used) {
    // Corruption is tested first, so a used node that is both corrupted and a rift takes the
    // corrupted title.
    if (IsCorrupted) _title = L("NodeText_Used") + " " + L("NodeText_EmptyCorrupted");
    else _title = L(IsCorruptionRift ? "NodeText_Destroyed" : "NodeText_Used");
    SetStepCost(e.StepCost_Used);
    _body = L("NodeText_Consumed");
  }
  if (IsCorrupted) AddCorruptedText();
  if (IsCorruptionRift) AddRiftText();
  // Last, so the squad's own node reads as theirs whatever lies on it. Only the cost label is
  // cleared; ThisNodeCorruption keeps its number.
  if (IsCurrentNode()) {
    _title = L("NodeText_CurrentNode");
    _body = L("NodeText_YouAreHere");
    _stepCostLabel.clear();
  }
}

// Appends without checking for an earlier copy, so the body has to be rebuilt before a second call
// or the line appears twice.
void UIGauntletNode::AddCorruptedText() {
  _body += "\n" + engine::Format(L("NodeText_CorruptedText"), Economy().RIFT_DAMAGE);
}
void UIGauntletNode::AddRiftText() { _body = "\n" + engine::Format(L("NodeText_Cataclysm"), Economy().RIFT_DAMAGE); }
void UIGauntletNode::AddCorruptedBattleText() { _body += "\n" + L("NodeText_CorruptedBattle"); }
// RefreshNodeLabels does not write this line and drops it when it rebuilds the body, which is why
// ResetNode and Load add it at their end.
void UIGauntletNode::AddCorruptionShardText() {
  if (CorruptedNextTurn && !IsCorrupted) _body += "\n" + L("NodeText_CorruptionShard");
}

// Shard nodes skip RefreshNodeLabels, so they get no hazard, used or corruption lines here.
void UIGauntletNode::WriteRevealedLabels(bool here) {
  if (_nodeType == T::WorldEvent_SuperElite || _nodeType == T::ShardEvent) RefreshShardNodeLabels();
  else RefreshNodeLabels(true);
  // Needed besides the same text in RefreshNodeLabels: shard nodes skip that method, and Load also
  // passes true for an activated node that is not the current one.
  if (here) {
    _title = L("NodeText_CurrentNode");
    _body = L("NodeText_YouAreHere");
  } else if (_nodeType == T::Vekor) {
    _title = L("NodeText_Vekor");
    _body = L("NodeText_FinalBattle");
  }
}

void UIGauntletNode::AddMutation(NodeMutations mutation) {
  // Hazards are bits, so several add up and adding one already held changes nothing: SandStorm
  // (16) on a node with PoisonousCloud (2) gives 18.
  _mutations |= static_cast<int>(mutation);
  // Some hazards share an effect, and CreateFX ignores a slot already held, so a poison cloud
  // together with spiked traps shows one effect.
  switch (mutation) {
    case NodeMutations::PoisonousCloud:
    case NodeMutations::SpikedTraps: CreateFX(NodeTypeFX::HazardPoison); break;
    case NodeMutations::SandStorm:
    case NodeMutations::SolarZenith: CreateFX(NodeTypeFX::HazardSandStorm); break;
    case NodeMutations::ElectricTempest: CreateFX(NodeTypeFX::HazardElectricTempest); break;
    case NodeMutations::ArcaneWinds: CreateFX(NodeTypeFX::HazardArcaneWinds); break;
    case NodeMutations::LavaPit: CreateFX(NodeTypeFX::HazardLavaPit); break;
    case NodeMutations::VolatileRift: CreateFX(NodeTypeFX::HazardVolatileRift); break;
    default: break;
  }
  // This writes the hidden labels even on a revealed node; a caller that wants the revealed ones
  // has to write them again, as Load does.
  RefreshNodeLabels(false);
}

// Clears the bits and the hazard texts; effects already running are not stopped here.
void UIGauntletNode::ClearMutations() {
  _mutations = 0;
  RefreshNodeLabels(false);
}

// The rarity follows the act, from Common in act one to Legendary in act four. Without a run the
// act counts as One, so the cache is Common.
void UIGauntletNode::SetLootCacheRarity() {
  ActID act = ActID::One;
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) act = run->CurrentAct();
  switch (act) {
    case ActID::One: LootCacheRarity = Artifact::Rarity::Common; break;
    case ActID::Two: LootCacheRarity = Artifact::Rarity::Rare; break;
    case ActID::Three: LootCacheRarity = Artifact::Rarity::Epic; break;
    case ActID::Four: LootCacheRarity = Artifact::Rarity::Legendary; break;
  }
  RefreshNodeLabels(false);
}

// ---------------------------------------------------------------- kinds and redraw

void UIGauntletNode::RunInitialiser(bool resetting) {
  switch (_nodeType) {
    case T::WorldEvent_MonsterBoss: InitBossNode(false); break;
    case T::Capital: InitMainCityNode(); break;
    // Start, like Empty below, has its own setup for the first placing; a redraw goes through the
    // plain InitNode instead.
    case T::Start: resetting ? InitNode(false) : InitStartNode(); break;
    case T::Quest: InitQuest(); break;
    case T::Waypoint: InitWaypointNode(); break;
    case T::Harbor: InitHarborNode(); break;
    case T::Landmark: InitLandmark(); break;
    case T::Vekor: InitVekor(); break;
    case T::WorldEvent_SuperElite:
    case T::ShardEvent: InitWorldEvent(false, resetting); break;
    case T::Empty: resetting ? InitNode(false) : InitEmpty(); break;
    default: InitNode(false); break;
  }
}

// Only the discovered and used flags start afresh. State, hazards, blocking and corruption carry
// over from the former kind, which stays readable through PrevType.
void UIGauntletNode::SetNodeType(GauntletNodeType type, std::shared_ptr<QuestAsset> questStory) {
  _prevType = _nodeType;
  _nodeType = type;
  _questStory = std::move(questStory);
  _discovered = false;
  _used = false;
  gameObject()->name = EnumName(type, GauntletNodeTypeInfo());
  // Must come before the here effect and the initialiser, or it would end effects they have just
  // started.
  TurnOffFX();
  // A rift has no case in RunInitialiser and returns early, so the here effect is not switched on
  // for it at this point.
  if (type == T::Rift) {
    InitRift();
    return;
  }
  if (type != T::None && (_nodeState == GauntletNodeState::Activated || IsCurrentNode())) ToggleHereNodeFX(true);
  RunInitialiser(false);
}

// Clears the passing marks and effects first, then draws one look from the flags: used wins over
// previewing, previewing over discovered, and a node with none of these runs its initialiser
// again.
void UIGauntletNode::ResetNode() {
  StopFX(NodeTypeFX::Preview);
  StopFX(NodeTypeFX::PreviewUnused);
  StopFX(NodeTypeFX::Quest);
  ResetParticles();
  _iconShown = false;
  if (!KeepsMarks(_nodeType)) {
    _questQuestion = _questExclamation = false;
    _shardAnim = _bossShardAnim = false;
  }
  // An activated node keeps its arrow and here effect. The squad's current node keeps the effect
  // even when it is not activated.
  if (_nodeState != GauntletNodeState::Activated) {
    _hereArrow = false;
    if (!IsCurrentNode()) StopFX(NodeTypeFX::Here);
  }
  // A used node ends here, so neither blocking nor the corruption warning is drawn over it.
  if (_used) {
    UseNode();
    return;
  }
  if (_nodeType == T::Capital) InitMainCityNode();
  if (_previewing) PreviewNode(false);
  else if (_discovered) DiscoverNode();
  else RunInitialiser(true);
  // Blocking and the warning go over the finished look; done earlier, the drawing above could
  // overwrite them.
  if (Blocked) BlockNode();
  AddCorruptionShardText();
}

// Works in two stages: the record's values go into the fields, then ResetNode draws from them.
// What follows restores parts the plain redraw does not settle, such as shard and boss nodes,
// hazards and revealed labels.
void UIGauntletNode::Load(const SaveNode& d) {
  // Set directly, since SetNodeType would clear the used and discovered flags and run the
  // initialiser before the other fields are in place.
  _nodeType = d.Type;
  _nodeState = static_cast<GauntletNodeState>(d.NodeState);
  _used = d.Used;
  _storeUsed = d.StoreUsed;
  CorruptedNextTurn = d.CorruptNext;
  IsCorrupted = d.Corrupted;
  IsCorruptionRift = d.IsCorruptionRift;
  _discovered = d.Discovered;
  _previewing = d.Previewing;
  BossUnlocked = d.BossUnlocked;
  ShopUnlocked = d.ShopUnlocked;
  Blocked = d.Blocked;
  TeleportCooldown = d.TeleportCooldown;
  BattleType = d.BattleID;
  ComboColor = d.ComboColor;
  LootCacheRarity = d.LootCacheRarity;
  ChestBattle = d.ChestBattle;
  ShrineBattle = d.ShrineBattle;
  // The quest the node carries comes back and listens again; a text that cannot be restored is
  // named by FromJSON and the node carries none.
  _questStory = nullptr;
  if (!d.QuestJSON.empty())
    if ((_questStory = QuestAsset::FromJSON(d.QuestJSON))) _questStory->Continue(this);
  ShardBattleID = d.ShardBattleID;
  ShardBattle = nullptr;
  if (!ShardBattleID.empty()) {
    WorldEvents* events = WorldEvents::Instance();
    ShardBattle = events ? events->ActStoryFromID(ShardBattleID) : nullptr;
    if (!ShardBattle)
      GameLog::Warning("Node " + Key + ": no shard story has the saved id " + ShardBattleID + "; the node has none");
  }
  ResetNode();
  if (CorruptedNextTurn) CorruptNextStep(true, false);
  ShardDifficulty = d.ShardDifficulty;
  // Shard and boss nodes are set up once more on a cleansed node. The record decides about the
  // preview here, not _previewing, which the calls above may have changed.
  if (d.Type == T::ShardEvent) {
    CleanseNode(true);
    InitWorldEvent(false, true);
    DiscoverNode();
    if (d.Previewing) PreviewNode(false);
  } else if (d.Type == T::WorldEvent_MonsterBoss) {
    CleanseNode(true);
    InitBossNode(false);
    if (d.Previewing) PreviewNode(true);
    else DiscoverNode();
    if (d.BossUnlocked) BossShardFall(true);
  }
  // Every hazard the record holds, in declaration order; Clear counts as held, so the hidden
  // labels are refreshed once even without hazards.
  for (int bit = 0; bit <= 1024; bit = bit == 0 ? 1 : bit * 2)
    if (bit == 0 || (d.Mutations & bit)) AddMutation(static_cast<NodeMutations>(bit));
  // The hazards' refresh writes the hidden labels; a node the squad had revealed reads as it did
  // before the save, not "Unexplored" again. The squad's own node reads as theirs, Vekor's too.
  if (_discovered && !_used) {
    WriteRevealedLabels(_nodeState == GauntletNodeState::Activated || IsCurrentNode());
    // WriteRevealedLabels has just rebuilt the body, so the warning added by ResetNode is gone and
    // has to be added again.
    AddCorruptionShardText();
  }
}

// Load's counterpart: a new field that must survive a save needs a line in both. Texts, icon and
// border are not written, because Load builds them again.
void UIGauntletNode::FillRecord(SaveNode& r) const {
  r.ID = ID;
  r.ProvinceID = Province ? static_cast<int>(Province->Map()) : 0;
  r.Used = _used;
  r.StoreUsed = _storeUsed;
  r.Corrupted = IsCorrupted;
  r.IsStartNode = IsCurrentNode();
  r.CorruptNext = CorruptedNextTurn;
  r.Discovered = _discovered;
  r.Previewing = _previewing;
  r.Blocked = Blocked;
  r.BossUnlocked = BossUnlocked;
  r.ShopUnlocked = ShopUnlocked;
  r.ShardDifficulty = ShardDifficulty;
  r.Type = _nodeType;
  r.NodeState = static_cast<int>(_nodeState);
  r.InventoryJSON = _inventory ? _inventory->ToJSON() : std::string();
  // All hazards go out as one integer; Load tests it bit by bit, so 18 comes back as
  // PoisonousCloud and SandStorm.
  r.Mutations = _mutations;
  r.IsCorruptionRift = IsCorruptionRift;
  r.TeleportCooldown = TeleportCooldown;
  r.ChestBattle = ChestBattle;
  r.ShrineBattle = ShrineBattle;
  r.BattleID = BattleType;
  r.ComboColor = ComboColor;
  // A completed quest is not carried on: its node keeps an empty text.
  r.QuestJSON = _questStory && !_questStory->Completed() ? _questStory->ToJSON() : std::string();
  r.LootCacheRarity = LootCacheRarity;
  // When Load found no story for the id, the id itself is written back, so it is not lost by
  // saving again.
  r.ShardBattleID = ShardBattle ? ShardBattle->ID : ShardBattleID;
}

// ---------------------------------------------------------------- lifecycle

// The node's first values are given when it is made (not on its first frame), so a province that
// loads and restores its nodes in the same frame is never overwritten by them.
void UIGauntletNode::Awake() {
  // Paired with the Drop in OnDestroy, so a destroyed node no longer hears the squad's moves.
  _onTeamMoved.Keep(this, &UIGauntletNode::OnTeamMoved);
  TeleportCooldown = Economy().CapitalTeleportStepMax;
  LootCacheRarity = Artifact::Rarity::None;
}

void UIGauntletNode::OnEnable() { ResetParticles(); }

void UIGauntletNode::OnDestroy() { _onTeamMoved.Drop(); }
