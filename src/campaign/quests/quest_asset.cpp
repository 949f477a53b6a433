/*
 * Carries a quest from its content record through a run: read from JSON, copied, begun or
 * continued, counted by events, completed or abandoned, and written to or restored from save text.
 * Begin picks a province and node, attaches the listeners its type needs and puts the quest in the
 * run's lists; the handlers then raise one shared counter. Reaching the amount either completes
 * the quest or only marks it claimable, depending on the type. Battle quests finish in two stages:
 * Complete starts the fight, and a later victory raises the finished event. A restored quest comes
 * from FromJSON and listens to nothing until Continue is called.
 */
#include "campaign/quests/quest_asset.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/game_manager.h"
#include "board/hero_visual.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/key_or_plain.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"

// The static is built on the first call and shared by later ones.
const EnumInfo& QuestTypeInfo() {
  // FromJSON accepts a saved type number only when it is below the length of this list. With these
  // 18 names, 0 to 17 pass and 18 is refused, so a new quest type needs its name here before a
  // save holding it can be restored. Saves hold the number, not the name, so existing types must
  // keep their places.
  static const EnumInfo info{{"Kill", "Location_Random", "Battle_Normal", "HeroBattle", "WorldEvent_BossBattle",
                              "WorldEvent_Assault", "WorldEvent_HoldTheLine", "Location_Specific", "Battle_SuperElite",
                              "Battle_Elite", "WorldEvent_Breach", "WorldEvent_SuperElite", "Kill_Vaviru",
                              "Kill_ScorchedLands", "Kill_Uzir", "Explore_Vaviru", "Explore_ScorchedLands",
                              "Explore_Uzir"}};
  return info;
}

const EnumInfo& QuestPickUpInfo() {
  static const EnumInfo info{{"Random", "Random_Capital", "Uzir_Capital", "WorldEvent_Normal", "WorldEvent_Boss",
                              "Vaviru_Capital", "Everia_Capital", "Starting", "Hero_Start", "Hero_Step"}};
  return info;
}

const EnumInfo& QuestTurnInInfo() {
  static const EnumInfo info{{"Random", "Uzir_Landmark", "WorldEvent", "Uzir_Random", "Vaviru_Landmark",
                              "Everia_Random", "Everia_Landmark", "Vaviru_Random", "AnyCapital", "Scorched_Random",
                              "Scorched_Landmark"}};
  return info;
}

const EnumInfo& QuestRewardInfo() {
  static const EnumInfo info{{"Gold", "Random_Artifacts", "Quest", "Random", "Essence", "Camp", "UpgradeCards",
                              "Pick3_Minion", "Pick3_Potion", "Pick3_Heirloom", "Pick3_Ability", "Shrine", "LootCache",
                              "Pick3_Artifact"}};
  return info;
}

// clang-format off
namespace quest_family {

using T = QuestType;

// WorldEvent_BossBattle is left out although it also counts kills: Begin turns its type into Kill,
// and Continue tests for it separately.
bool KillFamily(T t) { return t == T::Kill || t == T::Kill_Vaviru || t == T::Kill_ScorchedLands || t == T::Kill_Uzir; }
bool BattleFamily(T t) { return t == T::Battle_Normal || t == T::HeroBattle || t == T::Battle_SuperElite || t == T::Battle_Elite; }
bool ExploreFamily(T t) { return t == T::Explore_Vaviru || t == T::Explore_ScorchedLands || t == T::Explore_Uzir; }
// A boss quest that has been begun no longer matches here, because its type is Kill by then. Code
// that must still recognise it looks at _originalType, as Complete does.
bool WorldEventFamily(T t) {
  return t == T::WorldEvent_BossBattle || t == T::WorldEvent_Assault || t == T::WorldEvent_HoldTheLine ||
         t == T::WorldEvent_Breach || t == T::WorldEvent_SuperElite;
}
// Judged by how the quest is picked up, not by its type.
bool ShardQuest(const QuestAsset& q) {
  return q.Pickup() == QuestPickUp::WorldEvent_Normal || q.Pickup() == QuestPickUp::WorldEvent_Boss;
}

}  // namespace quest_family

namespace {

using T = QuestType;
using namespace quest_family;

// The province a Kill_* or Explore_* quest counts in.
::Province CountedProvince(T t) {
  // None means the type counts in no province. CurrentProvince answers None too when the squad
  // stands on no node, so callers must rule out None before comparing the two, or None would match
  // None and count.
  switch (t) {
    case T::Kill_Vaviru: case T::Explore_Vaviru: return ::Province::Vaviru;
    case T::Kill_ScorchedLands: case T::Explore_ScorchedLands: return ::Province::Scorched_Lands;
    case T::Kill_Uzir: case T::Explore_Uzir: return ::Province::Uzir;
    default: return ::Province::None;
  }
}

// Null when there is no run, or when the run has no current node; the callers check for it.
UIGauntletNode* CurrentNode() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->CurrentMapNode() : nullptr;
}

::Province CurrentProvince() {
  UIGauntletNode* here = CurrentNode();
  return here && here->Province ? here->Province->Map() : ::Province::None;
}

void ToggleQuestButton(bool on) {
  if (RunMenuBar* bar = RunMenuBar::Instance()) bar->ToggleQuestButton(on);
}

// Compares addresses, so another copy of the same quest stays in the list. The erase may drop the
// last reference to the quest, which is why RaiseCompleted holds one of its own first.
void RemoveFromNewQuests(const QuestAsset* q) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return;
  auto& list = run->NewQuests;
  list.erase(std::remove_if(list.begin(), list.end(), [q](const auto& e) { return e.get() == q; }), list.end());
}

}  // namespace

// ---------------------------------------------------------------- record

QuestAsset::QuestAsset(const QuestAsset& o)
    : engine::Asset(o), std::enable_shared_from_this<QuestAsset>(), _nameKey(o._nameKey),
      _descriptionKey(o._descriptionKey), _objectiveTextKey(o._objectiveTextKey),
      _completionTextKey(o._completionTextKey), ID(o.ID), _pickup(o._pickup), _turnIn(o._turnIn), _type(o._type),
      _startingProvince(o._startingProvince), _description(o._description), ObjectiveText(o.ObjectiveText),
      CompletionText(o.CompletionText), _rewards(o._rewards), _killTarget(o._killTarget), _killAmount(o._killAmount),
      _wantedHero(o._wantedHero), AssaultEnemies(o.AssaultEnemies), AssaultMaxEnemies(o.AssaultMaxEnemies),
      HoldTheLineTurns(o.HoldTheLineTurns), HoldTheLineMaxTurns(o.HoldTheLineMaxTurns), ShardHealth(o.ShardHealth),
      ShardMaxHealth(o.ShardMaxHealth), _superElites(o._superElites), _battle(o._battle),
      _landmarkName(o._landmarkName), _isLimitedTurns(o._isLimitedTurns), _turnLimit(o._turnLimit),
      _originalType(o._originalType), _province(o._province), _currentKillAmount(o._currentKillAmount),
      _pickedElite(o._pickedElite), _currentTurnCount(o._currentTurnCount), _node(o._node),
      _completed(o._completed), _canClaim(o._canClaim), _visitedNodes(o._visitedNodes), _artifacts(o._artifacts),
      _artifactsRolled(o._artifactsRolled) {}
// A copy listens to nothing and is in no list until it is begun: _attached and _active start clear.

QuestAsset::~QuestAsset() {
  // Each subscription was made with this object as its receiver, so those still attached are
  // dropped before it goes. Detach ignores the ones that were never made.
  for (Listener l : {HeroDied, TeamMove, TeamMoved, NodeActivated, BattleOver}) Detach(l);
}

// Fills the fields first and checks them together at the end, since the checks compare several
// fields. A failed check is reported to the reader and reading goes on, so one load can report
// several problems.
void QuestAsset::Read(engine::JsonReader& r) {
  r.Read("_nameKey", _nameKey);
  r.Read("_descriptionKey", _descriptionKey);
  r.Read("_objectiveTextKey", _objectiveTextKey);
  r.Read("_completionTextKey", _completionTextKey);
  r.Read("ID", ID);
  ReadEnum(r, "_pickup", _pickup, QuestPickUpInfo());
  ReadEnum(r, "_turnIn", _turnIn, QuestTurnInInfo());
  ReadEnum(r, "_type", _type, QuestTypeInfo());
  ReadEnum(r, "_startingProvince", _startingProvince, ProvinceInfo());
  r.Read("_description", _description);
  r.Read("ObjectiveText", ObjectiveText);
  r.Read("CompletionText", CompletionText);
  // Entries are appended to whatever _rewards already holds, in the order of the JSON list, and
  // the reward check below names them by that index.
  r.ForEach("_rewards", [&](engine::JsonReader& e) {
    RewardEntry entry;
    ReadEnum(e, "_reward", entry._reward, QuestRewardInfo());
    e.Read("_amount", entry._amount);
    ReadRef(e, "_quest", entry._quest);
    _rewards.push_back(std::move(entry));
  });
  // clang-format on
  ReadRef(r, "_killTarget", _killTarget);
  r.ReadInRange("_killAmount", _killAmount, 0, 1000);
  ReadRef(r, "_wantedHero", _wantedHero);
  r.ReadInRange("AssaultEnemies", AssaultEnemies, 0, 1000);
  r.ReadInRange("AssaultMaxEnemies", AssaultMaxEnemies, 0, 1000);
  r.ReadInRange("HoldTheLineTurns", HoldTheLineTurns, 0, 1000);
  r.ReadInRange("HoldTheLineMaxTurns", HoldTheLineMaxTurns, 0, 1000);
  r.ReadInRange("ShardHealth", ShardHealth, 0, 1000000);
  r.ReadInRange("ShardMaxHealth", ShardMaxHealth, 0, 1000000);
  ReadRefList(r, "_superElites", _superElites);
  ReadRef(r, "Battle", _battle);
  r.Read("_landmarkName", _landmarkName);
  r.Read("_isLimitedTurns", _isLimitedTurns);
  r.ReadInRange("_turnLimit", _turnLimit, 0, 1000);
  EnsureId(ID);
  // What a quest needs to be finished and paid: said here with the field, once, so a broken quest
  // is found when the content loads rather than by a run that cannot complete it.
  const bool paysOnCompletion = _pickup == QuestPickUp::Random || _pickup == QuestPickUp::Random_Capital ||
                                _pickup == QuestPickUp::Uzir_Capital || _pickup == QuestPickUp::Vaviru_Capital ||
                                _pickup == QuestPickUp::Everia_Capital || _pickup == QuestPickUp::Starting;
  // The pickups not listed above, the world-event and hero ones, may come without a reward.
  if (paysOnCompletion && _rewards.empty()) r.Problem("_rewards", "the quest gives no reward");
  for (size_t i = 0; i < _rewards.size(); ++i)
    if (_rewards[i]._reward == QuestReward::Quest && _rewards[i]._quest.empty())
      r.Problem("_rewards[" + std::to_string(i) + "]._quest", "a follow-up quest reward names no quest");
  // With an amount of 0 the test "count >= amount" already holds at 0 >= 0, so an explore quest
  // would be claimable after the first counted or uncounted move.
  const bool counted = _type == T::Kill_Vaviru || _type == T::Kill_Uzir || _type == T::Kill_ScorchedLands ||
                       _type == T::Explore_Vaviru || _type == T::Explore_Uzir || _type == T::Explore_ScorchedLands ||
                       _turnIn == QuestTurnIn::AnyCapital;
  if (counted && _killAmount < 1) r.Problem("_killAmount", "a counted quest needs an amount of at least 1");
  if ((_type == T::Kill || _type == T::HeroBattle) && _killTarget.empty())
    r.Problem("_killTarget", "the quest names no hero or monster to fight");
}

// The copy must be made as a shared object: JoinRun, the node calls and the popup obtain the quest
// through weak_from_this, which yields nothing for an object no shared_ptr owns.
std::shared_ptr<QuestAsset> QuestAsset::Clone() const { return std::make_shared<QuestAsset>(*this); }

void RegisterQuestAssetType() {
  engine::AssetTypes::Register("QuestAsset", [] { return std::make_unique<QuestAsset>(); });
}

// ---------------------------------------------------------------- texts and fields

std::string QuestAsset::Localized_Name() const { return _nameKey.empty() ? name : KeyOrPlain(_nameKey); }
std::string QuestAsset::Localized_ObjectiveText() const { return KeyOrPlain(_objectiveTextKey, ObjectiveText); }
std::string QuestAsset::Localized_CompletionText() const { return KeyOrPlain(_completionTextKey, CompletionText); }

// A localization key wins and is looked up again on each call. Otherwise text is made up only
// while the description is empty and then stored: a Kill quest for 3 with no target reads "Kill 3
// Unknown". Because it stores the text, the method is not const.
std::string QuestAsset::Description() {
  if (!_descriptionKey.empty()) return _description = KeyOrPlain(_descriptionKey);
  if (_type == T::Kill && _description.empty()) {
    std::shared_ptr<HeroAsset> target = KillTarget();
    _description = engine::Format("Kill {0} {1}", _killAmount, target ? target->name : std::string("Unknown"));
  } else if (_turnIn == QuestTurnIn::AnyCapital && _description.empty()) {
    _description = engine::Format("Capitals Visited {0} / {1}", _currentKillAmount, _killAmount);
  }
  return _description;
}

// Fills a gap only; a description that is already there is kept.
void QuestAsset::SetDescription(const std::string& text) {
  if (_description.empty()) _description = text;
}

std::shared_ptr<QuestAsset> QuestAsset::RewardEntry::Quest() const { return _quest.get(); }
std::shared_ptr<HeroAsset> QuestAsset::KillTarget() const { return _killTarget.get(); }
std::shared_ptr<HeroAsset> QuestAsset::WantedHero() const { return _wantedHero.get(); }
std::shared_ptr<GauntletWave> QuestAsset::Battle() const { return _battle.get(); }

// The first target stays. FromJSON therefore sets the field directly when a saved target has to
// replace the one from the content, while SetBattle below replaces its wave each time.
void QuestAsset::SetKillTarget(std::shared_ptr<HeroAsset> hero) {
  if (!_killTarget) _killTarget.Set(std::move(hero));
}

void QuestAsset::SetBattle(std::shared_ptr<GauntletWave> wave) { _battle.Set(std::move(wave)); }

// The pick is made on the first call and kept, so later calls name the same elite, and ToJSON
// saves it. A list of one is answered without drawing a random number; an empty list with no
// earlier pick gives null.
std::shared_ptr<HeroAsset> QuestAsset::SuperElite() {
  if (!_pickedElite && !_superElites.empty()) {
    const int count = static_cast<int>(_superElites.size());
    const int index = count < 2 ? 0 : engine::Random::Range(0, count);
    _pickedElite = _superElites[static_cast<size_t>(index)].get();
  }
  return _pickedElite;
}

UIGauntletNode* QuestAsset::Node() const { return _node.get(); }
void QuestAsset::SetNode(UIGauntletNode* node) { _node = node; }

// Rolls once per quest. Later calls answer the stored list whatever amount or abilityCard they
// pass, so reopening the reward does not reroll it.
std::vector<std::shared_ptr<ArtifactAsset>> QuestAsset::GetArtifacts(int amount, bool abilityCard) {
  if (_artifactsRolled) return _artifacts;
  // Set before the squad is looked up, so a call made without a squad also counts as the roll and
  // later calls answer the same list.
  _artifactsRolled = true;
  std::shared_ptr<Squad> squad = Settings::CurrentTeam();
  if (!squad) {
    GameLog::Error("Quest " + name + ": no squad to roll reward artifacts for");
    return _artifacts;
  }
  std::vector<std::shared_ptr<ArtifactAsset>> upgraded;
  _artifacts = ArtifactCollection::Instance().Roll_NoRepeats(
      upgraded, *squad, CurrentProvince(), Artifact::Rarity::None, amount, abilityCard, nullptr, nullptr);
  return _artifacts;
}

// ---------------------------------------------------------------- listening

void QuestAsset::Attach(Listener which) {
  // A second Attach for the same listener does nothing, so one event is not counted twice.
  if (_attached & which) return;
  _attached |= which;
  switch (which) {
    case HeroDied: _onHeroDied.Keep(this, &QuestAsset::OnHeroDied); break;
    case TeamMove: _onTeamMove.Keep(this, &QuestAsset::OnTeamMove); break;
    case TeamMoved: _onTeamMoved.Keep(this, &QuestAsset::OnTeamMoved); break;
    case NodeActivated: _onNodeActivated.Keep(this, &QuestAsset::OnNodeActivated); break;
    case BattleOver: _onBattleOver.Keep(this, &QuestAsset::OnBattleOver); break;
  }
}

void QuestAsset::Detach(Listener which) {
  if (!(_attached & which)) return;
  // Clearing the bit lets a later Attach subscribe again.
  _attached &= ~static_cast<unsigned>(which);
  switch (which) {
    case HeroDied: _onHeroDied.Drop(); break;
    case TeamMove: _onTeamMove.Drop(); break;
    case TeamMoved: _onTeamMoved.Drop(); break;
    case NodeActivated: _onNodeActivated.Drop(); break;
    case BattleOver: _onBattleOver.Drop(); break;
  }
}

// Counts a death in one of two ways. A death of the target itself counts wherever it happens and
// whoever owned it, and reaching the amount completes the quest. Failing that, an enemy's death
// counts in the quest's own province, and reaching the amount only makes the quest claimable.
void QuestAsset::OnHeroDied(void*, EventHeroDied& e) {
  HeroVisual* dead = e.HeroKilled;
  if (!dead) return;
  std::shared_ptr<HeroAsset> target = KillTarget();
  // Compared by ID, so a separate copy of the target's asset still matches.
  if (target && dead->heroAsset && dead->heroAsset->ID == target->ID) {
    ++_currentKillAmount;
    // Raised before Complete, so listeners see the final count while the quest is still running.
    EventQuestUpdated::Trigger(this, this);
    // Complete can release the last reference to this quest, so nothing after it may touch a
    // member.
    if (_currentKillAmount >= _killAmount) Complete();
    return;
  }
  GameManager* battle = GameManager::Instance;
  const bool enemy = battle && battle->RemotePlayer() && dead->Owner() == battle->RemotePlayer();
  const ::Province counted = CountedProvince(_type);
  // For Kill_Uzir with an amount of 3, the third enemy killed in Uzir sets _canClaim, and the
  // quest stays active. A plain Kill quest leaves here, since its counted province is None.
  if (!enemy || counted == ::Province::None || CurrentProvince() != counted) return;
  ++_currentKillAmount;
  _canClaim = _currentKillAmount >= _killAmount;
  EventQuestUpdated::Trigger(this, this);
}

// A move made with StoreUsed set changes nothing. Other moves raise the count only inside the
// quest's province, but the claim flag is worked out again and the update is raised either way.
void QuestAsset::OnTeamMove(void*, EventGauntletTeamMoved& e) {
  if (e.StoreUsed) return;
  const ::Province counted = CountedProvince(_type);
  if (counted != ::Province::None && CurrentProvince() == counted) ++_currentKillAmount;
  _canClaim = _currentKillAmount >= _killAmount;
  EventQuestUpdated::Trigger(this, this);
}

void QuestAsset::OnTeamMoved(void*, EventGauntletTeamMoved&) {
  ++_currentTurnCount;
  // Reaching the limit is enough: with a limit of 5, the fifth move abandons the quest. Abandon
  // may release the last reference, so it comes last.
  if (_currentTurnCount >= _turnLimit) Abandon();
}

// Activating the quest's own node completes it at once. For an AnyCapital quest, capitals are
// counted once per node ID: with an amount of 3, visiting A, B, A, C counts 1, 2, 2, 3 and
// completes at C.
void QuestAsset::OnNodeActivated(void*, EventNodeActivated& e) {
  if (!e.Node) return;
  if (_node && e.Node == _node.get()) {
    Complete();
    return;
  }
  if (_turnIn != QuestTurnIn::AnyCapital || e.Node->NodeType() != GauntletNodeType::Capital) return;
  if (std::find(_visitedNodes.begin(), _visitedNodes.end(), e.Node->ID) != _visitedNodes.end()) return;
  _visitedNodes.push_back(e.Node->ID);
  ++_currentKillAmount;
  EventQuestUpdated::Trigger(this, this);
  if (_currentKillAmount >= _killAmount) Complete();
}

// Goes to RaiseCompleted and not to Complete, which would return at once because _completed was
// set when the battle was started.
void QuestAsset::OnBattleOver(void*, EventGauntletBattleCompleted& e) {
  // A fled or lost battle leaves the quest pending: the next won battle finishes it.
  if (e.Reason == BattleCompleteReason::Victory) RaiseCompleted();
}

// ---------------------------------------------------------------- life

UIGauntletProvince* QuestAsset::GetTurnIn() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletWorldMap* map = run ? run->WorldMapController() : nullptr;
  UIGauntletNode* here = CurrentNode();
  UIGauntletProvince* province = here && here->Province ? here->Province.get() : nullptr;
  switch (_turnIn) {
    case QuestTurnIn::Random: {
      const bool vaviru = engine::Random::Range(0, 2) == 0;
      if (map) province = vaviru ? map->Vaviru() : map->Uzir();
      // The description is a format whose "{0}" names the province; one without it stays as it is.
      const std::string provinceName = EnumName(vaviru ? ::Province::Vaviru : ::Province::Uzir, ProvinceInfo());
      // Filling in the name consumes the "{0}", so a later call with another draw leaves the text
      // alone.
      if (_description.find("{0}") != std::string::npos) _description = engine::Format(_description, provinceName);
      break;
    }
    case QuestTurnIn::Uzir_Random:
      if (map) province = map->Uzir();
      break;
    case QuestTurnIn::Vaviru_Random:
    case QuestTurnIn::Everia_Random:
      if (map) province = map->Vaviru();
      break;
    case QuestTurnIn::Scorched_Random:
      if (map) province = map->Scorched();
      break;
    case QuestTurnIn::Uzir_Landmark:
    case QuestTurnIn::Vaviru_Landmark:
    case QuestTurnIn::Everia_Landmark:
    case QuestTurnIn::Scorched_Landmark:
      // No landmark node is assigned: the quest has none.
      _node = nullptr;
      break;
    case QuestTurnIn::WorldEvent:
    case QuestTurnIn::AnyCapital: break;
  }
  // Only an unset province is filled in, so one chosen earlier is kept.
  if (_province == ::Province::None && province) _province = province->Map();
  return province;
}

void QuestAsset::JoinRun() {
  _active = true;
  // Both lists hold shared references, so an object without a shared owner cannot be added. It is
  // still marked active.
  std::shared_ptr<QuestAsset> self = weak_from_this().lock();
  if (!self) {
    GameLog::Error("Quest " + name + " is begun outside a shared copy; it joins no list");
    return;
  }
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->NewQuests.push_back(self);
  QuestCollection::Instance().AddToActive(self);
}

void QuestAsset::Begin() {
  _completed = false;
  // Must be taken before the switch below, which rewrites the type of a boss quest.
  _originalType = _type;
  // Runs before the switch because the location and battle kinds ask this province for their node,
  // and because a landmark turn-in clears the node that Location_Specific reads.
  UIGauntletProvince* turnIn = GetTurnIn();
  switch (_type) {
    case T::Kill:
    case T::WorldEvent_BossBattle:
      Attach(HeroDied);
      // A boss quest counts as a kill quest from here on; OriginalType keeps what it was.
      _type = T::Kill;
      break;
    case T::Location_Random:
      SetNode(turnIn ? turnIn->SetRandomQuestNode_Location(weak_from_this().lock()) : nullptr);
      break;
    case T::Battle_Normal:
    case T::Battle_SuperElite:
    case T::Battle_Elite: SetNode(turnIn ? turnIn->SetRandomQuestNode_Battle(weak_from_this().lock()) : nullptr); break;
    case T::Location_Specific:
      Attach(NodeActivated);
      if (UIGauntletNode* node = Node()) node->SetNodeType(GauntletNodeType::Landmark, weak_from_this().lock());
      break;
    case T::Kill_Vaviru:
    case T::Kill_ScorchedLands:
    case T::Kill_Uzir: Attach(HeroDied); break;
    case T::Explore_Vaviru:
    case T::Explore_ScorchedLands:
    case T::Explore_Uzir: Attach(TeamMove); break;
    default: break;  // the world events and the run drive the world-event kinds
  }
  if (_isLimitedTurns) Attach(TeamMoved);
  // Joins the lists before the started event is raised, so its listeners already find the quest
  // among the active ones.
  JoinRun();
  ToggleQuestButton(true);
  EventQuestStarted::Trigger(this, this);
  if (_type == T::HeroBattle) {
    // The hero battle is fought where the squad stands: its node is activated at once, which
    // completes the quest into its battle.
    if (UIGauntletNode* here = CurrentNode()) {
      SetNode(here);
      here->SetNodeType(GauntletNodeType::Quest, weak_from_this().lock());
      here->SetNodeState(GauntletNodeState::Preview);
      here->ActivateNode(false, true);
    }
  }
}

// Takes up a restored quest. Unlike Begin it chooses no province or node, keeps the saved type and
// counters, and starts no hero battle; it only attaches the listeners and joins the lists again.
// Call it on a quest that FromJSON has filled in, because the listeners are chosen by the type.
void QuestAsset::Continue(UIGauntletNode* node) {
  SetNode(node);
  if (KillFamily(_type) || _type == T::WorldEvent_BossBattle) Attach(HeroDied);
  if (ExploreFamily(_type)) Attach(TeamMove);
  if (_type == T::Location_Specific) Attach(NodeActivated);
  if (_isLimitedTurns) Attach(TeamMoved);
  JoinRun();
  EventQuestStarted::Trigger(this, this);
}

// Turns the node under the squad into this quest's battle: type first, then the preview state,
// then the activation, the same order as in Begin.
void QuestAsset::ActivateCurrentNode(GauntletNodeType type) {
  UIGauntletNode* here = CurrentNode();
  if (!here) {
    GameLog::Error("Quest " + name + ": the squad stands on no node to turn into its battle");
    return;
  }
  here->SetNodeType(type, weak_from_this().lock());
  here->SetNodeState(GauntletNodeState::Preview);
  here->ActivateNode(false, true);
}

void QuestAsset::Complete() {
  if (_completed) return;
  // Set before any of the steps below, so a repeated call, even one made from inside them, returns
  // at the top.
  _completed = true;
  if (BattleFamily(_type)) {
    // The four types of BattleFamily are covered; the last branch is Battle_SuperElite.
    const GauntletNodeType battle = _type == T::Battle_Normal  ? GauntletNodeType::Monster
                                    : _type == T::HeroBattle   ? GauntletNodeType::HeroBattle
                                    : _type == T::Battle_Elite ? GauntletNodeType::MonsterElite
                                                               : GauntletNodeType::MonsterSuperElite;
    ActivateCurrentNode(battle);
    // The quest is not finished yet. It stays in the active list until OnBattleOver sees a
    // victory.
    Attach(BattleOver);
    return;
  }
  // The type held at the start is tested as well, because a boss quest has the type Kill by now
  // and would otherwise open the reward popup.
  if (!WorldEventFamily(_type) && _originalType != T::HeroBattle && _originalType != T::WorldEvent_BossBattle)
    if (RunPopupQueue* popups = RunPopupQueue::Instance())
      popups->Open(GauntletNodeType::Quest, weak_from_this().lock(), nullptr);
  // The quest itself still counts here: it leaves the active list when it is finished below.
  if (QuestCollection::Instance().ActiveQuests().empty()) ToggleQuestButton(false);
  RaiseCompleted();
}

void QuestAsset::RaiseCompleted() {
  // Held for the raise: the lists may hold the last reference.
  std::shared_ptr<QuestAsset> keep = weak_from_this().lock();
  // Leaves both lists and drops its listeners before the event, so a listener that looks at the
  // active quests no longer finds this one.
  RemoveFromNewQuests(this);
  Dispose();
  EventQuestFinished::Trigger(this, this, EventQuestFinished::ReasonID::Completed);
}

// Picks the listeners by the current type, so the type must not leave its family between attaching
// and here. A boss quest fits because Begin changed it to Kill while attaching HeroDied. Detaching
// one that is not attached is harmless.
void QuestAsset::Dispose() {
  if (_isLimitedTurns) Detach(TeamMoved);
  if (KillFamily(_type)) Detach(HeroDied);
  if (_type == T::Location_Specific) Detach(NodeActivated);
  if (BattleFamily(_type)) Detach(BattleOver);
  if (ExploreFamily(_type)) Detach(TeamMove);
  _active = false;
  // There may be no collection, and then there is no list to leave.
  if (QuestCollection* collection = QuestCollection::Existing()) collection->RemoveActive(this);
}

void QuestAsset::Abandon() {
  // Held until the event has been raised, since Dispose may drop the last reference and the node
  // and event steps still use the quest.
  std::shared_ptr<QuestAsset> keep = weak_from_this().lock();
  Dispose();
  // A node still showing the quest goes back to an ordinary monster node with no quest; a node
  // that has since become another type is left alone.
  if (UIGauntletNode* node = Node(); node && node->NodeType() == GauntletNodeType::Quest)
    node->SetNodeType(GauntletNodeType::Monster, nullptr);
  EventQuestFinished::Trigger(this, this, EventQuestFinished::ReasonID::Abandoned);
}

// ---------------------------------------------------------------- save text

std::string QuestAsset::ToJSON() const {
  nlohmann::ordered_json j;
  j["id"] = ID;
  j["name"] = name;
  j["type"] = static_cast<int>(_type);
  // FromJSON requires the key in exactly this spelling, so the two must change together, and
  // renaming it would make existing saves unreadable.
  j["orignalType"] = static_cast<int>(_originalType);
  j["province"] = static_cast<int>(_province);
  j["killAmount"] = _killAmount;
  j["currentKillCount"] = _currentKillAmount;
  j["currentTurnCount"] = _currentTurnCount;
  if (std::shared_ptr<HeroAsset> h = KillTarget()) j["killTarget"] = h->ID;
  if (std::shared_ptr<HeroAsset> h = WantedHero()) j["wantedHero"] = h->ID;
  if (_pickedElite) j["pickedElite"] = _pickedElite->ID;
  return j.dump();
}

// Answers null, after logging, when the text is broken, the type is out of range or the id is
// unknown. These checks run before a quest is made, so no half-filled one comes out.
std::shared_ptr<QuestAsset> QuestAsset::FromJSON(const std::string& jsonText) {
  engine::JsonProblems problems;
  engine::JsonReader r = engine::JsonReader::Parse(jsonText, "saved quest", problems);
  std::string id, heroKeys[3];
  int type = 0, original = 0, province = 0, killAmount = 0, kills = 0, turns = 0;
  if (r.valid()) {
    r.Require("id", id);
    r.Require("type", type);
    r.Require("orignalType", original);
    r.Require("province", province);
    r.Require("killAmount", killAmount);
    r.Require("currentKillCount", kills);
    r.Require("currentTurnCount", turns);
    // Read as optional, matching ToJSON, which omits these keys when there is no such hero.
    r.Read("killTarget", heroKeys[0]);
    r.Read("wantedHero", heroKeys[1]);
    r.Read("pickedElite", heroKeys[2]);
  }
  if (!problems.empty()) {
    GameLog::Error("QuestAsset.FromJSON: the saved quest is not restored: " + problems.ToString());
    return nullptr;
  }
  const EnumInfo& types = QuestTypeInfo();
  if (type < 0 || type >= static_cast<int>(types.names.size()) || original < 0 ||
      original >= static_cast<int>(types.names.size())) {
    GameLog::Error("QuestAsset.FromJSON: quest " + id + " has an unknown type; it is not restored");
    return nullptr;
  }
  std::shared_ptr<QuestAsset> templ = QuestCollection::Instance().FromID(id);
  if (!templ) {
    GameLog::Error("QuestAsset.FromJSON: no quest has the saved id \"" + id + "\"; it is not restored");
    return nullptr;
  }
  std::shared_ptr<QuestAsset> q = QuestCollection::Instance().Instantiate(templ);
  if (!q) return nullptr;
  // The saved type replaces the one from the content, so a boss quest that was already begun comes
  // back as Kill and keeps its first type in _originalType.
  q->_type = static_cast<T>(type);
  q->_originalType = static_cast<T>(original);
  q->_province = static_cast<::Province>(province);
  q->_killAmount = killAmount;
  q->_currentKillAmount = kills;
  q->_currentTurnCount = turns;
  // Not saved but worked out from the two numbers: 3 of 3 is claimable, 2 of 3 is not.
  q->_canClaim = kills >= killAmount;
  HeroCollection& heroes = HeroCollection::Instance();
  // Without a saved key, the target that came with the content stays.
  if (!heroKeys[0].empty()) q->_killTarget.Set(heroes.FromID(heroKeys[0]));
  if (!heroKeys[1].empty()) q->_wantedHero.Set(heroes.FromID(heroKeys[1]));
  if (!heroKeys[2].empty()) q->_pickedElite = heroes.FromID(heroKeys[2]);
  return q;
}
