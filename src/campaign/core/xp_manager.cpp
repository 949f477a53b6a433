/*
 * Turns won battles and direct calls to Add into XP for the run, the session, the profile's
 * province and the heroes. A victory event goes through BattleSource to pick a source, then to
 * Add, which takes the base from AmountOf, adds the difficulty's share and raises the events. Team
 * level is worked out from the heroes' stored XP whenever it is asked for. One shared instance
 * holds the totals, and it hears battle events once Reset has subscribed it.
 */
#include "campaign/core/xp_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/core/difficulty.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/application.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"

namespace {

// The static flag registers the reset hook once, on first use. The hook empties the pointer rather
// than the static itself, so the next Instance call builds a new manager and references taken
// earlier no longer hold.
std::unique_ptr<XPManager>& Shared() {
  static std::unique_ptr<XPManager> shared;
  static const bool hooked = (engine::Application::AddResetHook([] { XPManager::ResetStatics(); }), true);
  (void)hooked;
  return shared;
}

// Within int: every award is added to running totals, which must never wrap.
int Held(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// The difficulty's share of an award, rounded half to even; held within what converts to a whole
// number before it is one.
int64_t DifficultyShare(int xp) {
  const float share = std::nearbyint(DifficultyManager::CurrentXPMultiplier() * static_cast<float>(xp));
  // A NaN or infinite product counts as no share, so the award stays at its base. The clamp comes
  // before the cast because converting an out-of-range float to an integer is undefined.
  return std::isfinite(share) ? static_cast<int64_t>(std::clamp(share, -1e15f, 1e15f)) : 0;
}

std::string SourceName(XPSource source) {
  static const EnumInfo info({"Console", "NormalBattle", "EliteBattle", "BossBattle", "NodeDiscovered", "HeroBattle",
                              "ShardBattle", "SaveLoaded", "BossVekorBattle"});
  return EnumName(source, info);
}

}  // namespace

XPManager& XPManager::Instance() {
  auto& shared = Shared();
  if (!shared) shared.reset(new XPManager());
  return *shared;
}

void XPManager::ResetStatics() { Shared().reset(); }

XPManager::XPManager() { GameLog::Normal("**** XP Manager Created"); }

XPManager::~XPManager() = default;

// Base amounts, before the difficulty's share and the team factor. Console and SaveLoaded fall to
// 0, which Add logs as missing when it was given no amount either.
int XPManager::AmountOf(XPSource source) {
  switch (source) {
    case XPSource::NormalBattle: return 15;
    case XPSource::EliteBattle: return 30;
    case XPSource::BossBattle: return 150;
    case XPSource::NodeDiscovered: return 6;
    case XPSource::HeroBattle: return 100;
    case XPSource::ShardBattle: return 60;
    case XPSource::BossVekorBattle: return 240;
    default: return 0;
  }
}

void XPManager::Add(XPSource source, HeroVisual* hero, int amount) {
  GameLog::Normal("**** 1. Adding XP");
  // A restored total replaces RunTotal and is no award: no event, no list entry, no hero XP, and
  // SessionTotal stays as it was.
  if (source == XPSource::SaveLoaded) {
    RunTotal = amount;
    return;
  }
  int xp = amount;
  if (xp == 0) {
    xp = AmountOf(source);
    if (xp == 0) GameLog::Warning("XP missing for " + SourceName(source));
  }
  // The share comes on top of the base: with a multiplier of 0.5, 15 gives 7.5, rounded to 8, so
  // 23.
  xp = Held(xp + DifficultyShare(xp));
  GameLog::Normal("**** 2. Adding XP " + std::to_string(xp));
  const int heroShare = xp;
  // Without a hero the award is for the team: 23 counts as 69 in the totals, the event and the
  // profile, while each listed hero gets 23. The factor is a fixed 3, not the list's size.
  if (!hero) xp = Held(int64_t{xp} * 3);
  RunTotal = Held(int64_t{RunTotal} + xp);
  SessionTotal = Held(int64_t{SessionTotal} + xp);
  GameLog::Normal("**** 3. Adding XP " + std::to_string(xp));

  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  const Province province = run ? run->CurrentNodeProvince() : Province::None;
  EventXP award(source, xp, RunTotal, SessionTotal, province);
  _xpEventList.push_back(award);
  EventXP::Trigger(this, award);

  if (Profile* profile = ProfilesManager::CurrentProfile()) profile->AddXP_Province(province, xp);

  // Must be read before the heroes gain their XP, or the comparison below would never see a
  // change.
  const int teamLevelBefore = TeamLevel();
  if (hero) {
    if (hero->heroAsset) HeroCollection::Instance().AddXP(*hero->heroAsset, xp);
  } else {
    GameManager* gm = GameManager::Instance;
    Player* local = gm ? gm->LocalPlayer() : nullptr;
    if (local && local->heroes)
      for (HeroVisual* h : local->heroes->List())
        if (h && h->heroAsset) HeroCollection::Instance().AddXP(*h->heroAsset, heroShare);
  }
  if (const int teamLevel = TeamLevel(); teamLevel != teamLevelBefore)
    EventTeamLevel::Trigger(this, EventTeamLevel(teamLevel, teamLevelBefore));
  ArtifactCollection::Instance().UpdateLocked();
}

// Level of the heroes' average XP, with the fraction dropped: 100, 101 and 0 give 67. The sum is
// 64-bit so that several large values cannot overflow it.
int XPManager::TeamLevel() {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  long long total = 0;
  int heroes = 0;
  if (local && local->heroes)
    for (HeroVisual* h : local->heroes->List())
      if (h && h->heroAsset) {
        total += HeroCollection::Instance().GetXP(*h->heroAsset);
        ++heroes;
      }
  if (heroes == 0) return static_cast<int>(HERO_LEVEL::Level_1);
  return static_cast<int>(XPToLevel(static_cast<int>(total / heroes)));
}

// Leaves out untouched when it returns false. In the arena every node gives an award, and the
// province matters only for a boss outside it.
bool XPManager::BattleSource(GauntletNodeType node, Province province, bool arena, XPSource& out) {
  if (arena) {
    out = node == GauntletNodeType::WorldEvent_MonsterBoss ? XPSource::BossBattle : XPSource::ShardBattle;
    return true;
  }
  switch (node) {
    case GauntletNodeType::Monster:
    case GauntletNodeType::CustomMonster: out = XPSource::NormalBattle; return true;
    case GauntletNodeType::MonsterElite:
    case GauntletNodeType::CustomEliteMonster: out = XPSource::EliteBattle; return true;
    case GauntletNodeType::WorldEvent_MonsterBoss:
      out = province == Province::Boss ? XPSource::BossVekorBattle : XPSource::BossBattle;
      return true;
    case GauntletNodeType::Event: out = XPSource::NodeDiscovered; return true;
    case GauntletNodeType::HeroBattle: out = XPSource::HeroBattle; return true;
    case GauntletNodeType::MonsterSuperElite:
    case GauntletNodeType::WorldEvent_SuperElite:
    case GauntletNodeType::ShardEvent: out = XPSource::ShardBattle; return true;
    default: return false;
  }
}

void XPManager::OnBattleCompleted(void*, EventGauntletBattleCompleted& e) {
  if (e.Reason != BattleCompleteReason::Victory) return;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  const GauntletNodeType node = run ? run->CurrentNodeType() : GauntletNodeType::None;
  const Province province = run ? run->CurrentNodeProvince() : Province::None;
  XPSource source{};
  // Amount 0 makes Add use the table, and the null hero makes it a team award. With no run the
  // node is None, which earns nothing outside the arena.
  if (BattleSource(node, province, Settings::GameMode == GameModeID::Arena, source)) Add(source, nullptr, 0);
}

// Call it before restoring a saved total, since it sets RunTotal to 0.
void XPManager::Reset() {
  _onBattleCompleted.Drop();
  _xpEventList.clear();
  RunTotal = 0;
  SessionTotal = 0;
  GameLog::Normal("**** XP - Resetting XP");
  _onBattleCompleted.Keep(this, &XPManager::OnBattleCompleted);
}

int XPManager::LevelToXP(HERO_LEVEL level) {
  for (const auto& [l, xp] : HeroLevelXP())
    if (l == level) return xp;
  return 0;
}

// At the top level INT_MAX keeps the next step out of reach. A 0 from LevelToXP is taken as a
// level without an entry, and MAX_HERO_XP stands in.
int XPManager::NextLevelToXP(HERO_LEVEL currentLevel) {
  if (static_cast<int>(currentLevel) >= static_cast<int>(MAX_LEVEL)) return INT_MAX;
  const int next = LevelToXP(static_cast<HERO_LEVEL>(static_cast<int>(currentLevel) + 1));
  return next == 0 ? MAX_HERO_XP : next;
}

// Relies on the table's thresholds ascending, as it stops at the first one above xp. Reaching a
// threshold exactly is enough: were they 0, 100 and 250, both 100 and 249 would give the second
// level.
HERO_LEVEL XPManager::XPToLevel(int xp) {
  HERO_LEVEL level = HERO_LEVEL::Level_1;
  for (const auto& [l, threshold] : HeroLevelXP()) {
    if (threshold > xp) break;
    level = l;
  }
  return level;
}
