/*
 * Runs a boss battle from set-up to victory, as a behaviour attached to the boss hero's own game
 * object. Start subscribes to battle events, and those handlers drive what follows: turn starts
 * rotate the boss's passive and may begin a phase change, health changes redraw the boss bar, and
 * deaths and revivals update the bond effects. Phase changes and victory run as coroutines spread
 * over several frames, with _changingPhase and _completing keeping them from starting twice. The
 * tables at the top link script names to passive cards, and RegisterBossBehaviours must run before
 * those names can be attached. The content checks use the same tables without a battle.
 */
#include "campaign/core/boss_behaviour.h"

#include <algorithm>
#include <exception>
#include <set>

#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hand.h"
#include "battle/hero_channeling.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_slate.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/fx_loop_controls.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens_battle.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "spells/game_fx_manager.h"
#include "status/base_status_effect.h"
#include "status/effect_type_id.h"

namespace {

// The wait between the explosion at the boss's death and the report of victory to the run.
constexpr float VICTORY_DELAY_SECS = 3.5f;
constexpr float PASSIVE_MESSAGE_SECS = 2.5f;
// The phase change's beats: the board cleared, the reinforcements in, the dialogue opened.
constexpr float PHASE_STEP_SECS = 0.1f;
constexpr float PHASE_ARRIVAL_SECS = 1.5f;

// A row ties a script name to its three passives. All three must be set: unlike the final boss's
// table, this one is read without a null check, and a null would go straight into a std::string.
struct BossClass {
  const char* name;
  const char* passives[3];
};
// The order within a row matters, because a passive's index also picks the stage colour whose
// resistance goes with it.
constexpr BossClass kBosses[] = {
    {"Gauntlet_BossOgar",
     {"3bf66a43-2fe0-4580-b3de-dc993ca0f049", "7b478548-938d-4902-a425-29503ac39084",
      "254f19c4-b6e3-4203-b28b-3a9204bdbc10"}},
    {"Gauntlet_BossHemlock",
     {"8c9c2322-0b9a-466c-abce-36ac7c4c47ce", "8e4bfa4a-53ed-4c60-b349-ed3434cb285c",
      "f564a1e2-e572-41dc-998b-ea5e7f0668fc"}},
    {"Gauntlet_BossNoctus",
     {"bf6206dc-6753-44ee-b454-276a638c200b", "d53086ef-72d7-42c7-b5a8-c265d8270c9c",
      "9ad7b87d-bb33-4bb5-9bc1-365afc42716c"}},
    {"Gauntlet_BossSparks",
     {"fb2c82e3-1dc5-4ee3-ab94-284bc8ad12a7", "f7eb3168-bc10-4e63-bd29-6ab2eabad475",
      "60da5a87-00a6-4294-a3f0-ee2010db4858"}},
    {"Gauntlet_SpiderBoss",
     {"f6814d84-a185-4e13-a7b3-cf6562b05740", "e3058408-1b7e-4676-822d-0908342acabb",
      "19322929-afe1-4514-9c2a-47b25d5f515c"}},
    {"Gauntlet_SunGodBoss",
     {"52f0d069-0d6b-48b6-906a-ea0bb04fac5d", "f9c4da03-05c8-4a10-913b-7ffac3d94507",
      "cd2a0b7c-7a20-4050-b4c1-d91204b10bdb"}},
};

// The final boss's passives by the run's primary school; Nature's form has two.
struct FinalBossRow {
  ComboType school;
  // A null entry marks an unused slot, which readers of this table skip.
  const char* passives[3];
};
// Some ids also stand in kBosses: Nature's second passive is the spider's third, and Light's first
// two are the sun god's. Changing one of those cards changes both bosses.
constexpr FinalBossRow kFinalBoss[] = {
    {ComboType::Elemental,
     {"ddc7dc31-cd08-4e7c-b8ae-23a124e76f16", "d19d1f82-1cb0-4708-8906-b08514f10a7c",
      "94279d32-6b7b-4bf8-83c6-347936dee67c"}},
    {ComboType::Arcana,
     {"a033bce8-bd65-4e0c-b99e-4e9ef48796f2", "95b8ca5a-863e-44df-a48d-68fd8e8c8d25",
      "a168555f-8ffc-4628-ae5c-79832bf37ac6"}},
    {ComboType::Nature, {"a44d73e0-874b-4d45-9b31-c3aa097d7d83", "19322929-afe1-4514-9c2a-47b25d5f515c", nullptr}},
    {ComboType::Void,
     {"9ad7b87d-bb33-4bb5-9bc1-365afc42716c", "bf6206dc-6753-44ee-b454-276a638c200b",
      "9b6a5a5d-ae42-4a2a-82dc-c90f6ec49ea0"}},
    {ComboType::Light,
     {"52f0d069-0d6b-48b6-906a-ea0bb04fac5d", "f9c4da03-05c8-4a10-913b-7ffac3d94507",
      "dbe12f17-22a3-4eb9-8c1b-eaa4147ea99c"}},
};
// Kept out of kBosses because its passives depend on the school, so code that looks up a boss by
// name has to compare with this one separately.
constexpr const char* FINAL_BOSS_CLASS = "Gauntlet_BossVekor";

// A null hero places nothing, so callers can pass a lane's hero unchecked. They still have to test
// the effects manager themselves, since they read the template's name from it before calling.
void PlaceFX(const std::string& templ, HeroVisual* at) {
  if (GameFXManager::Instance && at)
    GameFXManager::Place(templ, at->transform()->position(), engine::Quaternion::identity());
}

// The mark a rotating passive's card instance put on the boss. What the mark gives its bearer in
// turn (a toughness, a resilience) carries the same card and may come first in the registry: the
// rotation ends the mark itself, whose gifts then run out by their own rules. A passive that makes
// no mark ends the status its card made.
BaseStatusEffect* PassiveMark(const CardLogic* passive) {
  if (!passive) return nullptr;
  for (const auto& [id, list] : BaseStatusEffect::AllEffects())
    for (BaseStatusEffect* s : list)
      if (s && s->CardLogicID == passive->ID && s->EffectType() == EffectTypeID::Mark) return s;
  return BaseStatusEffect::GetFromCardLogic(passive);
}

}  // namespace

BossBehaviour::BossBehaviour() = default;
// Defined here, where RandomNoRepeat is a complete type, as the unique_ptr that holds it needs in
// order to delete it.
BossBehaviour::~BossBehaviour() = default;

// Returns the ids in table order, leaving out empty slots: three for Arcana, two for Nature. A
// school without a row gives an empty list, which Start reports.
std::vector<std::string> BossBehaviour::FinalBossPassiveIDs(ComboType primarySchool) {
  std::vector<std::string> ids;
  for (const FinalBossRow& row : kFinalBoss)
    if (row.school == primarySchool)
      for (const char* id : row.passives)
        if (id) ids.push_back(id);
  return ids;
}

namespace {

// The content file an asset was read from, as a player's content folder names it.
std::string FileOf(const engine::Asset& asset) {
  // An asset without a resource path falls back on its name; a path of "Heroes/X" becomes
  // "Heroes/X.json".
  return (asset.resourcePath.empty() ? asset.name : asset.resourcePath) + ".json";
}

// Null for a name outside kBosses, which includes the final boss's.
const BossClass* BossClassNamed(const std::string& name) {
  for (const BossClass& boss : kBosses)
    if (name == boss.name) return &boss;
  return nullptr;
}

}  // namespace

// Words the problem by how far the chain reaches: no hero at all, a hero without extra data (the
// hero's file is named), or extra data without a boss script (the extra data's file is named).
std::string BossBehaviour::MissingBehaviourProblem(const HeroAsset* boss) {
  if (!boss) return "Boss battle: the boss's lane holds no hero asset";
  const ExtraDataAsset* data = boss->ExtraData.get().get();
  if (!data)
    return "Boss " + boss->name + ": " + FileOf(*boss) + ", field ExtraData: names no extra data with a boss behaviour";
  return "Boss " + boss->name + ": " + FileOf(*data) + ", field Scripts: names no boss behaviour";
}

// Needs no battle, as it reads just the asset, the tables and the card catalogue. A boss without a
// known script yields that single problem, since there are then no passives to look up.
std::vector<std::string> BossBehaviour::ContentProblems(const HeroAsset& boss) {
  std::vector<std::string> problems;
  const ExtraDataAsset* data = boss.ExtraData.get().get();
  const std::string* behaviour = nullptr;
  if (data)
    for (const auto& script : data->Scripts)
      if (BossClassNamed(script.Value) || script.Value == FINAL_BOSS_CLASS) behaviour = &script.Value;
  if (!behaviour) {
    problems.push_back(MissingBehaviourProblem(&boss));
    return problems;
  }
  // The final boss's form is rolled per run, so the passives of all its schools are checked here,
  // not just those one run would use.
  std::vector<std::string> ids;
  if (const BossClass* row = BossClassNamed(*behaviour))
    for (const char* id : row->passives) ids.push_back(id);
  else
    for (const FinalBossRow& row : kFinalBoss)
      for (const char* id : row.passives)
        if (id) ids.push_back(id);
  for (const std::string& id : ids)
    if (!CardList::Instance().HasID(id))
      problems.push_back("Boss " + boss.name + ": " + FileOf(*data) + ", field Scripts: " + *behaviour +
                         "'s passive card " + id +
                         " is not in the card catalogue (Indexes/Cards.txt); the catalogue's default card stands in");
  return problems;
}

// Logs the problems of the bosses found in the stages' waves, taking the hero in the middle of a
// wave as its boss. The final boss's waves are separate fields of the stage, so they are added to
// the list by hand.
void BossBehaviour::CheckBosses(const std::vector<std::shared_ptr<GauntletStage>>& stages) {
  std::set<const HeroAsset*> checked;
  for (const std::shared_ptr<GauntletStage>& stage : stages) {
    if (!stage) continue;
    std::vector<std::shared_ptr<GauntletWave>> waves = stage->Bosses();
    for (const auto& wave : {stage->_monstersBoss, stage->_vekorArcanaBattle, stage->_vekorElementalBattle,
                             stage->_vekorLightBattle, stage->_vekorNatureBattle, stage->_vekorVoidBattle})
      waves.push_back(wave);
    for (const std::shared_ptr<GauntletWave>& wave : waves) {
      const HeroAsset* boss = wave ? wave->Middle.get() : nullptr;
      // The set lets a hero shared by several waves or stages be reported once; insert returns
      // false in second for one already seen.
      if (!boss || !checked.insert(boss).second) continue;
      for (const std::string& problem : ContentProblems(*boss)) GameLog::Error(problem);
    }
  }
}

// Null outside a gauntlet run. Callers ask for it afresh instead of storing it, and test the
// result.
RunBossDisplay* BossBehaviour::BossDisplay() {
  return GameManager_Gauntlet::Instance ? RunBossDisplay::Instance() : nullptr;
}

// The boss hero this behaviour sits on. HeroVisual has an Owner of its own, which returns the
// Player, so boss->Owner() below means the boss's side.
HeroVisual* BossBehaviour::Owner() const { return gameObject()->GetComponent<HeroVisual>(); }

// Lanes count from 0 to 2 here, with the boss in 1 and its allies in 0 and 2. The result is null
// when a link on the way is absent or when the slot's character is not a HeroVisual, so callers
// test it.
HeroVisual* BossBehaviour::LaneHero(int lane) const {
  HeroVisual* boss = Owner();
  Player* side = boss ? boss->Owner() : nullptr;
  BoardSlot* slot = side && side->Board ? side->Board->GetHeroByLane(lane) : nullptr;
  return slot ? dynamic_cast<HeroVisual*>(slot->Character()) : nullptr;
}

// Binds the display, subscribes, finds the allies, loads the passives and then gives the allies
// theirs. The boss itself gets no passive here; that comes with its side's first turn in
// OnTurnStart.
void BossBehaviour::Start() {
  HeroVisual* boss = Owner();
  GameManager* gm = GameManager::Instance;
  if (!boss || !gm) {
    GameLog::Error(ClassName + ": no boss hero or battle to set up; the behaviour is removed");
    engine::Destroy(this);
    return;
  }
  gm->IsPreGame = true;
  // The run's boss display: bound to this boss and shown, its first phase's dialogue opens after
  // a moment and its end starts the battle.
  if (RunBossDisplay* display = BossDisplay()) {
    display->SetCurrentBossFight(boss);
    display->ShowDisplay(true);
    display->StartPhase(1);
    if (ClassName == "Gauntlet_SunGodBoss") display->UpdateBossHealthBar(1, 1);
  }
  if (Player* local = gm->LocalPlayer()) local->ToggleMinions(true);
  // What is kept here is dropped in OnDestroy; a new subscription needs its line in both places.
  _onHeroDied.Keep(this, &BossBehaviour::OnHeroDied);
  _onBattleComplete.Keep(this, &BossBehaviour::OnBattleComplete);
  _onTurnStart.Keep(this, &BossBehaviour::OnTurnStart);
  _onHeroRevive.Keep(this, &BossBehaviour::OnHeroRevive);
  _onHealthChanged.Keep(this, &BossBehaviour::OnHealthChanged);
  // The bond handlers are subscribed only for bosses that have a bond, and the check after turn
  // initiation only for the sun god.
  if (BondKind != Bond::None) _onMatchStarted.Keep(this, &BossBehaviour::OnMatchStarted);
  if (BondKind == Bond::SunGod) _onTurnInitiationEnd.Keep(this, &BossBehaviour::OnTurnInitiationEnd);
  // Tells OnDestroy that there is something to undo. On the early return above it stays unset, so
  // the removed behaviour leaves without touching subscriptions or effects.
  _setUp = true;

  // The allies cannot revive until ContinueBattle allows it.
  for (int lane : {0, 2})
    if (HeroVisual* ally = LaneHero(lane)) {
      ally->SetCanRevive(false);
      ally->SetRespawnCount(2);
    }
  // Remembered so that death and revival events can be matched to a side by comparing pointers.
  // ActivatePhase takes them again once the reinforcements are in.
  _ally1 = LaneHero(0);
  _ally3 = LaneHero(2);

  if (FinalBoss) {
    // The final boss's passives come with the form the run rolled for it.
    GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
    // Without a run there is no rolled school, and Arcana is used.
    const ComboType school = run ? run->VekorsPrimaryType() : ComboType::Arcana;
    PassiveCardIDs = FinalBossPassiveIDs(school);
    if (PassiveCardIDs.empty())
      GameLog::Error(ClassName + ": the final boss has no passives for the school " +
                     EnumName(school, ComboTypeInfo()));
  }
  for (const std::string& id : PassiveCardIDs)
    if (auto card = CardList::Instance().FromID(id, true)) _bossPassives.push_back(card);
  // The colours run parallel to the passives: pick 1 means the second passive and the second
  // colour. AdjustResistance ignores a pick beyond the end of this list.
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    if (std::shared_ptr<GauntletStage> stage = run->GetCurrentStage()) _restienceColor = stage->Colors();
  // If the picker cannot be built, _passivePicking stays null. The battle goes on, and
  // ActivateBossPassive stops after the shared boss passive instead of indexing the list.
  try {
    _passivePicking = std::make_unique<RandomNoRepeat>(0, static_cast<int>(_bossPassives.size()));
  } catch (const std::exception& e) {
    GameLog::Error(ClassName + ": the boss's passives cannot rotate: " + e.what());
  }
  ActivateAllyPassive(_ally1.get());
  ActivateAllyPassive(_ally3.get());
}

void BossBehaviour::OnDestroy() {
  if (!_setUp) return;
  _onHeroDied.Drop();
  _onBattleComplete.Drop();
  _onTurnStart.Drop();
  _onHeroRevive.Drop();
  _onHealthChanged.Drop();
  _onMatchStarted.Drop();
  _onTurnInitiationEnd.Drop();
  // The spider's bond goes with it at once; the sun god's light fades out over its own delay.
  if (BondKind == Bond::Spider) DestroyBondEffects();
  else if (BondKind == Bond::SunGod)
    for (int lane = 0; lane < 3; ++lane) EndBondEffect(lane);
}

// Lifts the ban on revival that Start put on the allies. The lanes are looked up again, so it
// applies to whoever stands there now.
void BossBehaviour::ContinueBattle() {
  for (int lane : {0, 2})
    if (HeroVisual* ally = LaneHero(lane)) {
      ally->SetCanRevive(true);
      ally->SetRespawnCount(2);
    }
}

// The presentation registry's card played on the hero by the hero itself, as its passives are; an
// unset card plays nothing.
void BossBehaviour::PlaySharedPassive(const std::shared_ptr<CardAsset>& card, HeroVisual* hero) {
  if (!card || !hero) return;
  // A card that throws costs the hero this passive and a log line; the set-up or turn that asked
  // for it carries on.
  try {
    if (std::shared_ptr<CardLogic> played = CardLogic::Create(card, hero->Owner(), hero, -1))
      played->ActivateEffect1(hero, hero, false);
  } catch (const std::exception& e) {
    GameLog::Error(ClassName + ": the passive " + card->name + " could not be given to " +
                   (hero->heroAsset ? hero->heroAsset->name : std::string("a hero")) + ": " + e.what());
  }
}

// Each ally holds its lane: the registry's immovable passive.
void BossBehaviour::ActivateAllyPassive(HeroVisual* ally) {
  const GlobalSettings* gs = GlobalSettings::Instance();
  PlaySharedPassive(gs ? gs->ImmovablePassiveCard.get() : nullptr, ally);
}

// Called with +1 when a passive comes in and -1 when it goes, so the two cancel out while the bane
// and its value stay the same. A bane value of 25 gives 0.25, added to the picked colour's
// resistance and later taken off again. Without the bane it does nothing.
void BossBehaviour::AdjustResistance(int pick, float sign) {
  if (!BaneAsset::IsBaneActive(BaneAsset::ID::EnemiesReceiveResistances)) return;
  if (pick < 0 || pick >= static_cast<int>(_restienceColor.size())) return;
  HeroVisual* boss = Owner();
  if (!boss || !boss->Effects()) return;
  const float f = static_cast<float>(BaneAsset::BaneValue(BaneAsset::ID::EnemiesReceiveResistances)) * 0.01f;
  boss->Effects()->AdjustResistancePercent(_restienceColor[static_cast<size_t>(pick)], sign * f);
}

// Rotates the passive: the old pick's status and resistance go first, then a new pick is drawn,
// played by the boss on itself and given its resistance. Ending the old one must come before the
// draw, because _lastPassivePick and _lastPassiveCL are overwritten by it.
void BossBehaviour::ActivateBossPassive(bool announce) {
  HeroVisual* boss = Owner();
  if (!boss) return;
  // Every boss carries the registry's boss passive afresh at each of its turns.
  const GlobalSettings* gs = GlobalSettings::Instance();
  PlaySharedPassive(gs ? gs->BossPassiveCard.get() : nullptr, boss);
  // -1 means that nothing has been picked yet, so the first call has nothing to end.
  if (_lastPassivePick != -1) {
    if (BaseStatusEffect* status = PassiveMark(_lastPassiveCL.get())) status->End();
    AdjustResistance(_lastPassivePick, -1.0f);
  }
  if (!_passivePicking) return;
  _lastPassivePick = _passivePicking->Next();
  const std::shared_ptr<CardAsset>& card = _bossPassives[static_cast<size_t>(_lastPassivePick)];
  // The played instance is kept because the next rotation finds the status to end by this
  // instance's ID.
  _lastPassiveCL = CardLogic::Create(card, boss->Owner(), boss, -1);
  if (_lastPassiveCL) _lastPassiveCL->ActivateEffect1(boss, boss, false);
  if (GameFXManager::Instance) PlaceFX(GameFXManager::Instance->FXBossPassiveRotatePrefab(), boss);
  if (announce) AnnounceBossPassive();
  AdjustResistance(_lastPassivePick, 1.0f);
  boss->UpdateResistances();
}

// Separate from the rotation so that a phase change can rotate at once and show the banner later.
// Before the first pick, or outside a run, it shows nothing.
void BossBehaviour::AnnounceBossPassive() {
  if (_lastPassivePick < 0 || _lastPassivePick >= static_cast<int>(_bossPassives.size())) return;
  const std::shared_ptr<CardAsset>& card = _bossPassives[static_cast<size_t>(_lastPassivePick)];
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance; run && card)
    run->ShowTurnText(card->Localized_Name(), Localizer::Get("BossPassiveRotation"), PASSIVE_MESSAGE_SECS);
}

// The lanes are fixed again at the start of either side's turn, which also covers heroes that
// arrived, or lost their statuses, since the last one.
void BossBehaviour::OnTurnStart(void*, EventTurnStarted& e) {
  for (int lane = 0; lane < 3; ++lane)
    if (HeroVisual* hero = LaneHero(lane))
      if (HeroStatus* s = hero->Effects()) s->Set(HeroEffects::CantMove);
  HeroVisual* boss = Owner();
  if (boss && e.Player == boss->Owner()) ActivateBossPassive();
  // The phase changes wait for the party's turn to begin: nothing of either side is resolving
  // then, and the party gives that turn up to the change.
  GameManager* gm = GameManager::Instance;
  if (boss && gm && e.Player == gm->LocalPlayer() && PhaseDue()) {
    // Set before the coroutine starts, so that PhaseDue refuses a second change while this one is
    // under way.
    _changingPhase = true;
    StartCoroutine(ActivatePhase(_currentPhase));
  }
}

void BossBehaviour::OnHeroDied(void*, EventHeroDied& e) {
  HeroVisual* boss = Owner();
  if (!e.HeroKilled || !boss) return;
  if (e.HeroKilled == boss) {
    // A repeated death event for the boss must not start a second completion. The flag also stops
    // the health bar updates and phase changes.
    if (!_completing) {
      _completing = true;
      if (BondKind == Bond::SunGod && GameFXManager::Instance)
        PlaceFX(GameFXManager::Instance->FXRaKhzarLightExplosionPrefab(), boss);
      StartCoroutine(CompleteBattle());
    }
    EndBossBondIfAlone();
    return;
  }
  Heroes* side = boss->Owner() ? boss->Owner()->heroes : nullptr;
  // These compare with the remembered allies, not with the lanes' present occupants. Other heroes
  // match neither side and leave the tethers alone.
  const bool left = e.HeroKilled == _ally1.get(), right = e.HeroKilled == _ally3.get();
  if (BondKind != Bond::None && (left || right)) EndBondEffect(left ? 0 : 2);
  // The sun god's allies fall without the egg sacks.
  if (BondKind != Bond::SunGod && GameFXManager::Instance && side && (left || right))
    PlaceFX(GameFXManager::Instance->FXEggSackExplosionPrefab(), left ? side->hero1 : side->hero3);
  // The spider's stasis hears only its own side's deaths; the sun god's shield every death.
  if (BondKind == Bond::SunGod || e.HeroKilled->Owner() == boss->Owner()) EndBossBondIfAlone();
}

void BossBehaviour::OnHeroRevive(void*, EventHeroRevive& e) {
  HeroVisual* boss = Owner();
  // Revivals on the party's side are ignored. With a bond, RestoreBond also gives the ally its
  // passive back, so the second branch serves just the bosses without one.
  if (!e.Revived || !boss || e.Revived->Owner() != boss->Owner()) return;
  if (BondKind != Bond::None) RestoreBond(e.Revived);
  else if (e.Revived == _ally1.get() || e.Revived == _ally3.get()) ActivateAllyPassive(e.Revived);
}

// ---------------------------------------------------------------- the bond's effects

engine::GameObject* BossBehaviour::BondEffect(int lane) const {
  // The effect held for a lane: the tethers or beams in 0 and 2, the boss's stasis or shield in 1.
  // A lane out of range gives null.
  return lane >= 0 && lane < 3 ? _fxBond[lane].get() : nullptr;
}

const std::string& BossBehaviour::BondTemplate(int lane) const {
  // The function returns a reference, so the empty result has to outlive the call.
  static const std::string none;
  GameFXManager* fx = GameFXManager::Instance;
  if (!fx || BondKind == Bond::None) return none;
  if (BondKind == Bond::Spider)
    return lane == 0   ? fx->FXAranaxLeftTetherLoopPrefab()
           : lane == 2 ? fx->FXAranaxRightTetherLoopPrefab()
                       : fx->FXAranaxStasisLoopPrefab();
  return lane == 0   ? fx->FXRaKhzarLeftBeamPrefab()
         : lane == 2 ? fx->FXRaKhzarRightBeamPrefab()
                     : fx->FXRaKhzarImmunePrefab();
}

// A loop stays as long as its hero shows the bond: made where the hero of that lane stands,
// unrotated, and carried along with it.
void BossBehaviour::MakeBondEffect(int lane) {
  HeroVisual* boss = Owner();
  Heroes* side = boss && boss->Owner() ? boss->Owner()->heroes : nullptr;
  HeroVisual* at = !side ? nullptr : lane == 0 ? side->hero1 : lane == 2 ? side->hero3 : side->hero2;
  const std::string& templ = BondTemplate(lane);
  // Forgets the old effect without ending it. Callers end or destroy it first; a loop still fading
  // out is no longer reachable from here.
  _fxBond[lane] = nullptr;
  if (!at || templ.empty()) return;
  engine::GameObject* fx = engine::Instantiate(templ);
  if (!fx) {
    GameLog::Error(ClassName + ": the effect " + templ + " could not be made");
    return;
  }
  fx->transform()->SetPosition(at->transform()->position());
  fx->transform()->SetRotation(engine::Quaternion::identity());
  fx->transform()->SetParent(at->transform());
  _fxBond[lane] = fx;
}

// Lets an effect with loop controls run out by itself and keeps the reference meanwhile, which
// RestoreBond reads to tell whether the old shield is still there. An effect without controls
// cannot fade, so it is destroyed and forgotten at once.
void BossBehaviour::EndBondEffect(int lane) {
  engine::GameObject* fx = _fxBond[lane].get();
  if (fx && !FXLoopControls::EndLoopOf(fx) && !fx->GetComponent<FXLoopControls>()) {
    engine::Destroy(fx);
    _fxBond[lane] = nullptr;
  }
}

// Cuts all three effects off without a fade.
void BossBehaviour::DestroyBondEffects() {
  for (engine::Ref<engine::GameObject>& fx : _fxBond) {
    if (engine::GameObject* go = fx.get()) engine::Destroy(go);
    fx = nullptr;
  }
}

bool BossBehaviour::AnAllyAlive() const {
  for (const engine::Ref<HeroVisual>& ally : {_ally1, _ally3})
    if (HeroVisual* hero = ally.get(); hero && hero->State() == HeroState::Alive) return true;
  return false;
}

// The effect on the boss lasts while at least one ally lives. With one ally dead and the other
// standing this does nothing; the second death ends it.
void BossBehaviour::EndBossBondIfAlone() {
  if (BondKind != Bond::None && !AnAllyAlive()) EndBondEffect(1);
}

// Builds all three effects anew, the boss's own first.
void BossBehaviour::OnMatchStarted(void*, EventMatchStarted&) {
  for (int lane : {1, 0, 2}) {
    // The spider's old loops go at once; the sun god's fade out beside the new ones.
    if (BondKind == Bond::Spider) {
      if (engine::GameObject* go = _fxBond[lane].get()) engine::Destroy(go);
    } else {
      EndBondEffect(lane);
    }
    MakeBondEffect(lane);
  }
}

void BossBehaviour::OnTurnInitiationEnd(void*, EventTurnInitiationEnd&) { EndBossBondIfAlone(); }

// A revived hero that is neither remembered ally gives lane -1 and changes nothing. Otherwise its
// own tether or beam is renewed first, then the effect on the boss.
void BossBehaviour::RestoreBond(HeroVisual* revived) {
  const int lane = revived == _ally1.get() ? 0 : revived == _ally3.get() ? 2 : -1;
  if (lane < 0) return;
  EndBondEffect(lane);
  MakeBondEffect(lane);
  ActivateAllyPassive(revived);
  if (BondKind == Bond::Spider) {
    // The stasis is made afresh with every ally that comes back, even while the old one runs.
    EndBondEffect(1);
    MakeBondEffect(1);
    return;
  }
  // The shield returns only once the ended one has gone.
  const bool allyStands = (_ally1 && _ally1->Health() > 0) || (_ally3 && _ally3->Health() > 0);
  if (allyStands && !_fxBond[1]) MakeBondEffect(1);
}

// Undoes the CantMove that OnTurnStart sets. Both ways out of the battle call it.
void BossBehaviour::ReleaseLanes() {
  for (int lane = 0; lane < 3; ++lane)
    if (HeroVisual* hero = LaneHero(lane))
      if (HeroStatus* s = hero->Effects()) s->Unset(HeroEffects::CantMove);
}

// Reached when the battle completes while this behaviour still listens. The spider's loops are
// told to end first; destroying the component then leads to OnDestroy, which clears up the rest.
void BossBehaviour::OnBattleComplete(void*, EventGauntletBattleCompleted&) {
  ReleaseLanes();
  if (BondKind == Bond::Spider)
    for (int lane = 0; lane < 3; ++lane) EndBondEffect(lane);
  engine::Destroy(this);
}

// Started once by the boss's death. It stops play and clears both sides at once, then waits before
// telling the run, so the explosion is seen before the battle is left.
engine::Routine BossBehaviour::CompleteBattle() {
  GameManager* gm = GameManager::Instance;
  if (gm) {
    // Controls are locked and the battle flag lowered before the wait, or the party could go on
    // playing against a dead boss for its length.
    if (Player* local = gm->LocalPlayer(); local && local->Board) local->Board->ControlsON = false;
    gm->IsPreGame = true;
    gm->InBattle = false;
    for (Player* side : {gm->LocalPlayer(), gm->RemotePlayer()}) {
      if (!side || !side->heroes) continue;
      for (HeroVisual* hero : side->heroes->List()) {
        if (!hero) continue;
        hero->CancelCast();
        if (HeroStatus* s = hero->Effects()) {
          s->RemoveAllStatuses();
          s->RemoveInjuries();
        }
      }
    }
  }
  // Set directly, because UpdateHealthBar returns early once _completing is set. The bar is left
  // empty in its last segment.
  if (RunBossDisplay* display = BossDisplay()) display->UpdateBossHealthBar(0, 3);
  if (GameFXManager::Instance) PlaceFX(GameFXManager::Instance->FXAranaxExplosionPrefab(), Owner());
  co_await engine::Seconds{VICTORY_DELAY_SECS};
  // The run's completion goes on without this behaviour, which leaves before the completion is
  // heard: the lanes are freed here, or the next battle's enemies would stay fixed in theirs.
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->BattleComplete(BattleCompleteReason::Victory);
  ReleaseLanes();
  engine::Destroy(this);
}

// ---------------------------------------------------------------- the phases

void BossBehaviour::OnHealthChanged(void*, EventHealthChanged& e) {
  HeroVisual* boss = Owner();
  if (boss && e.Character == boss) UpdateHealthBar();
}

// With marks at two thirds and one third, a health of 0.5 lies in segment 2 and fills (0.5 -
// 0.333) * 3, about half of it. Health exactly on a mark counts as the next segment, which shows
// full, and PhaseDue treats that same value as reached.
void BossBehaviour::UpdateHealthBar() {
  HeroVisual* boss = Owner();
  RunBossDisplay* display = BossDisplay();
  if (!boss || !display || _completing) return;
  // A segment per third of the boss's health: the one its health stands in shows how much of
  // that third is left.
  const float health = std::clamp(boss->HealthPercent(), 0.0f, 1.0f);
  const int segment = health > PhaseMark(1) ? 1 : health > PhaseMark(2) ? 2 : 3;
  display->UpdateBossHealthBar(std::clamp((health - PhaseMark(segment)) * 3.0f, 0.0f, 1.0f), segment);
}

// Phases count from 1 and the list from 0, so phase 1 reads Objects[0]. A boss with fewer entries
// gets null silently; an entry that does not load as a hero is logged as well.
std::shared_ptr<HeroAsset> BossBehaviour::Reinforcement(int phase) const {
  HeroVisual* boss = Owner();
  const ExtraDataAsset* data = boss && boss->heroAsset ? boss->heroAsset->ExtraData.get().get() : nullptr;
  if (!data || phase < 1 || phase > static_cast<int>(data->Objects.size())) return nullptr;
  const std::string& path = data->Objects[static_cast<size_t>(phase - 1)].path();
  std::shared_ptr<HeroAsset> hero = path.empty() ? nullptr : engine::Resources::Load<HeroAsset>(path);
  if (!hero)
    GameLog::Error(ClassName + ": the reinforcements of phase " + std::to_string(phase) + " (\"" + path +
                   "\") are not a hero; the boss stays in its phase");
  return hero;
}

// Tells whether the current phase's mark has been reached. Phases are taken one at a time: a boss
// brought from 0.9 to 0.2 in one turn leaves phase 1 now and, if still that low, phase 2 at a
// later turn of the party. Phase 3 is the last.
bool BossBehaviour::PhaseDue() const {
  HeroVisual* boss = Owner();
  if (!PhaseChanges || _completing || _changingPhase || _currentPhase > 2) return false;
  if (!boss || boss->IsDead() || boss->Health() <= 0) return false;
  if (boss->HealthPercent() > PhaseMark(_currentPhase)) return false;
  // Asked last, since it loads an asset and may log an error; a boss above its mark never gets
  // this far.
  return Reinforcement(_currentPhase) != nullptr;
}

// Ends the party's turn, clears the board, brings in the reinforcements and opens the next phase,
// waiting between the steps. The phase number comes in as an argument and _currentPhase moves on
// only after the arrivals are in.
engine::Routine BossBehaviour::ActivatePhase(int phase) {
  GameManager* gm = GameManager::Instance;
  RunBossDisplay* display = BossDisplay();
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  HeroVisual* boss = Owner();
  // The party gives its turn up; nothing can be played while the boss's side changes.
  EventTurnEnded::Trigger(this, EventTurnEnded(local));
  if (display) display->PhaseTriggerOverlayToggle(true);
  if (local && local->Board) local->Board->ControlsON = false;
  if (gm) gm->IsPreGame = true;
  if (GameFXManager::Instance && boss && boss->Owner() && boss->Owner()->heroes) {
    Heroes* side = boss->Owner()->heroes;
    for (HeroVisual* at : {side->hero2, side->hero1, side->hero3})
      PlaceFX(GameFXManager::Instance->FXEggSackExplosionPrefab(), at);
  }
  co_await engine::Seconds{PHASE_STEP_SECS};

  ResetBoardForPhase();
  co_await engine::Seconds{PHASE_STEP_SECS};

  if (std::shared_ptr<HeroAsset> arrivals = Reinforcement(phase)) {
    LoadReinforcement(0, arrivals, phase);
    LoadReinforcement(2, arrivals, phase);
  }
  // The revival and death handlers compare with these, so they must name the heroes now in the
  // lanes.
  _ally1 = LaneHero(0);
  _ally3 = LaneHero(2);
  co_await engine::Seconds{PHASE_ARRIVAL_SECS};

  // Asked for again because the display may have gone during the waits; the boss is looked up
  // afresh below for the same reason.
  display = BossDisplay();
  if (display) {
    display->PhaseTriggerOverlayToggle(false);
    display->CompletePhase(phase);
  }
  _currentPhase = phase + 1;
  co_await engine::Seconds{PHASE_STEP_SECS};

  boss = Owner();
  // The decks are built only now, after LoadReinforcement has put the new cards into them.
  if (boss && boss->Owner() && boss->Owner()->heroes)
    for (HeroVisual* enemy : boss->Owner()->heroes->List())
      if (enemy && enemy->heroDeck) enemy->heroDeck->Build();
  // The phase's dialogue is open over the board now: the new passive's banner waits until the
  // window is gone, or it would show through it.
  ActivateBossPassive(false);
  UpdateHealthBar();
  // Cleared before the wait for the window, which lasts as long as the dialogue stays open. By now
  // _currentPhase has moved on, so a further change is measured against the next mark.
  _changingPhase = false;
  while ((display = BossDisplay()) && display->PhaseWindowShown()) co_await engine::NextFrame{};
  AnnounceBossPassive();
}

// Stops whatever either side is doing and empties the boss side's lanes for new heroes. The
// party's heroes keep their statuses and have their running casts refunded; the boss's side loses
// its statuses and has its casts cancelled.
void BossBehaviour::ResetBoardForPhase() {
  engine::Time::SetTimeScale(1);
  GameManager* gm = GameManager::Instance;
  HeroVisual* boss = Owner();
  if (!gm || !boss) return;
  if (Player* local = gm->LocalPlayer(); local && local->heroes)
    for (HeroVisual* hero : local->heroes->List()) {
      if (!hero) continue;
      if (HeroChanneling* channel = hero->Channeling()) channel->StopChannel();
      hero->InterruptAndRefund();
      hero->SwapAndRefundCard();
    }
  Player* side = boss->Owner();
  if (!side || !side->heroes) return;
  for (HeroVisual* enemy : side->heroes->List()) {
    if (!enemy) continue;
    if (HeroStatus* s = enemy->Effects()) s->RemoveAllStatuses();
    if (HeroChanneling* channel = enemy->Channeling()) channel->StopChannel();
    enemy->CancelCast();
    // The fallen are brought back because the reinforcements take over the existing hero objects
    // instead of creating new ones.
    if (enemy->IsDead() || enemy->Health() <= 0) enemy->Revive(1.0f, enemy->ID(), false, false, 0, true);
  }
  if (BoardManager::instance) {
    BoardManager::instance->ResetTargetingLocations();
    BoardManager::instance->ResetAllTargetingOptions();
  }
  if (HeroStatus* s = boss->Effects()) s->RemoveAllStatuses();
  // Injuries survive the removal of statuses above; just the final boss's side is rid of them too.
  if (FinalBoss)
    for (HeroVisual* enemy : side->heroes->List())
      if (enemy && enemy->Effects()) enemy->Effects()->RemoveInjuries();
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) {
    run->RemoveRemotePlayerMinions();
    run->ReviveRemoteEnemyLane(0);
    run->ReviveRemoteEnemyLane(2);
  }
  // The boss side's hands go; the allies' decks make way for the reinforcements' cards.
  for (HeroVisual* enemy : side->heroes->List()) {
    if (!enemy) continue;
    if (HandVisual* row = enemy->handVis) {
      // Walks a copy of the list, so that destroying a card cannot disturb the loop if the row's
      // own list changes.
      for (engine::GameObject* card : std::vector<engine::GameObject*>(row->CardsInHand))
        if (card) engine::Destroy(card);
      row->RemoveAllCards();
    }
    enemy->heroCards.clear();
  }
  for (int lane : {0, 2}) {
    // GetInLane counts from 1, so lanes 0 and 2 become 1 and 3.
    HeroVisual* ally = side->heroes->GetInLane(lane + 1);
    if (!ally) continue;
    if (side->hand)
      if (HeroHand* hand = side->hand->Get(ally)) hand->Cards().clear();
    if (side->decks)
      if (HeroDeck* deck = side->decks->Get(ally)) deck->Clear();
  }
}

// Turns the ally already in the lane into the new hero by swapping its asset, so its place on the
// board is kept. The lane counts from 0 and is raised by one for GetInLane.
void BossBehaviour::LoadReinforcement(int lane, const std::shared_ptr<HeroAsset>& asset, int phase) {
  HeroVisual* boss = Owner();
  Player* side = boss ? boss->Owner() : nullptr;
  HeroVisual* hero = side && side->heroes ? side->heroes->GetInLane(lane + 1) : nullptr;
  if (!hero) {
    GameLog::Error(ClassName + ": no ally hero in lane " + std::to_string(lane) + " to take the reinforcements");
    return;
  }
  hero->gameObject()->SetActive(true);
  hero->heroAsset = asset;
  if (HeroStatus* s = hero->Effects()) s->SetHealthHandicapPercent(0);
  // The phase being left sets the rank: the arrivals after phase 1 are elite, those after phase 2
  // super elite. The slate below follows the same choice.
  hero->IsEliteMonster = phase == 1;
  hero->IsSuperEliteMonster = phase == 2;
  hero->LoadHeroInfoFromAsset(true, true);
  if (HeroSlate* slate = hero->gameObject()->GetComponentInChildren<HeroSlate>()) {
    if (phase == 1) slate->EliteMonster();
    else slate->SuperEliteMonster();
  }
  // A side without a deck collection uses the hero's own deck. ResetBoardForPhase has emptied the
  // collection's deck beforehand, so the old hero's cards do not mix with these.
  if (GameManager* gm = GameManager::Instance)
    if (HeroDeck* deck = side->decks ? side->decks->Get(hero) : hero->heroDeck.get()) gm->LoadHerosCards(*asset, deck);
  // Healing comes after the load, so that it fills up to the new hero's maximum and not the old
  // one's.
  hero->HealToValue(hero->MaxHealth());
  hero->SetCanRevive(true);
}

// Makes the boss scripts known by name, so that extra data can attach them to a hero. One
// component class serves all of them; what differs is set on it right after it is added, since
// Start reads those fields.
void RegisterBossBehaviours() {
  for (const BossClass& boss : kBosses) {
    ExtraDataScripts::ScriptType type;
    type.name = boss.name;
    // Looks for the component and not for its ClassName, so a hero carrying one boss script counts
    // as having the others too.
    type.has = [](const engine::GameObject& go) { return go.GetComponent<BossBehaviour>() != nullptr; };
    // The row is captured by copy, so the stored function does not refer to the loop variable
    // after the loop has ended.
    type.add = [boss](engine::GameObject& go) -> engine::Component* {
      auto* behaviour = go.AddComponent<BossBehaviour>();
      behaviour->ClassName = boss.name;
      // The sun god has no phase changes, so PhaseDue refuses them for it at every turn.
      behaviour->PhaseChanges = std::string(boss.name) != "Gauntlet_SunGodBoss";
      if (std::string(boss.name) == "Gauntlet_SpiderBoss") behaviour->BondKind = BossBehaviour::Bond::Spider;
      else if (std::string(boss.name) == "Gauntlet_SunGodBoss") behaviour->BondKind = BossBehaviour::Bond::SunGod;
      for (const char* id : boss.passives) behaviour->PassiveCardIDs.push_back(id);
      return behaviour;
    };
    ExtraDataScripts::Register(type);
  }
  ExtraDataScripts::ScriptType finalBoss;
  finalBoss.name = FINAL_BOSS_CLASS;
  finalBoss.has = [](const engine::GameObject& go) { return go.GetComponent<BossBehaviour>() != nullptr; };
  // PassiveCardIDs is left empty here, because the school is known only from the run; Start fills
  // it when FinalBoss is set.
  finalBoss.add = [](engine::GameObject& go) -> engine::Component* {
    auto* behaviour = go.AddComponent<BossBehaviour>();
    behaviour->ClassName = FINAL_BOSS_CLASS;
    behaviour->FinalBoss = true;
    return behaviour;
  };
  ExtraDataScripts::Register(finalBoss);
}
