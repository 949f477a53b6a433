// Enemy swaps and gold: an enemy hero changes into another monster in its slot (an elusive
// enemy, the monster an elusive replaced, a freshly rolled enemy, the breach shard), keeping its
// slot, id and current health; and the gold an enemy is worth.

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "battle/battle_run_hooks.h"
#include "battle/game_manager.h"
#include "battle/hand.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/damage_effects.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/hero_visual_rules.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/roll_table.h"
#include "foundation/log/game_log.h"
#include "spells/game_fx_manager.h"

namespace {

// Tests the asset's name, not the IsEllusive flag, so the answer follows whichever monster the
// hero currently is; AwardGold picks its gold row by it.
bool Elusive(const HeroAsset& asset) { return asset.name.find("Elusive") != std::string::npos; }

}  // namespace

// Rolls in two stages: first a difficulty from the wave's table, then a monster of that
// difficulty. Each entry of the table is equally likely, so a difficulty listed twice comes up
// twice as often.
std::shared_ptr<HeroAsset> HeroVisual::RollEnemy(bool elusive) const {
  auto difficulties = RollTable::WaveDifficulty();
  // The pick is used directly as an index, so the size given as upper bound relies on Range
  // leaving that bound out.
  int pick = engine::Random::Range(0, static_cast<int>(difficulties.size()));
  return BattleRunHooks::Current().RollEnemy(difficulties[static_cast<size_t>(pick)], elusive);
}

// The shared path of every swap. The old monster's cards go first, then the new asset is loaded,
// then the deck is filled and built. afterLoad runs once the new hero info is in place,
// beforeSmoke once the deck is ready too; either may be empty.
void HeroVisual::SwapTo(const std::shared_ptr<HeroAsset>& asset, const std::function<void()>& afterLoad,
                        const std::function<void()>& beforeSmoke) {
  // Without a new monster the hero stays what it is: an empty hand and deck would leave it a
  // husk that can never act again.
  if (!asset) {
    GameLog::ErrorFormat("{0} has no monster to change into; it stays as it is", Name());
    return;
  }
  // The cards are held in several places: the hero's own list, the hand's visuals, the deck and
  // the owner's hand. Clearing them all keeps cards of the old monster from being played by the
  // new one.
  heroCards.clear();
  if (handVis) handVis->RemoveAllCards();
  if (heroDeck) heroDeck->Clear();
  if (_owner && _owner->hand)
    if (HeroHand* hand = _owner->hand->Get(this)) hand->Cards().clear();

  // Must come before the load, which is handed no asset and works from the hero itself.
  heroAsset = asset;
  LoadHeroInfoFromAsset(false, false);
  if (afterLoad) afterLoad();

  if (heroDeck) {
    // Without a game manager the deck is filled straight from the asset, skipping empty entries.
    // Build follows either way, after the last card is in.
    if (GameManager::Instance) GameManager::Instance->LoadHerosCards(*asset, heroDeck);
    else
      for (const auto& card : asset->AllCards())
        if (card) heroDeck->AddCard(card);
    heroDeck->Build();
  }
  if (beforeSmoke) beforeSmoke();
  if (GameFXManager* fx = GameFXManager::Instance)
    GameFXManager::Place(fx->FXEllusiveSmokePoof(), transform()->position(), transform()->rotation());
}

// Nothing is changed until the roll has succeeded. DieCO relies on this: it reads IsEllusive
// afterwards to learn whether the enemy comes back or stays down.
void HeroVisual::SetEllusive() {
  auto rolled = RollEnemy(true);
  if (!rolled) {
    GameLog::ErrorFormat("{0} has no elusive monster to change into; it stays as it is", Name());
    return;
  }
  IsEllusive = true;
  BattleRunHooks::Current().MarkElusiveSpawned();
  // Has to be saved before SwapTo overwrites heroAsset; ResetEnemyFromElusive needs it to find the
  // way back.
  OriginalHeroAsset = heroAsset;
  SwapTo(
      rolled,
      [this] {
        if (view.ArenaBonusGoldIcon) view.ArenaBonusGoldIcon->SetActive(true);
      },
      [this] { _respawnTurnCount = 1; });
}

void HeroVisual::RollNewEnemy() {
  IsEllusive = false;
  SwapTo(RollEnemy(false), nullptr, nullptr);
}

// DieCO calls this only while OriginalHeroAsset is set. With none, SwapTo would log an error and
// leave the monster in place.
void HeroVisual::ResetEnemyFromElusive() {
  GameLog::Write("Resetting Hero from Elusive back to " + (OriginalHeroAsset ? OriginalHeroAsset->name : std::string()),
                 Log::EntryType::Normal);
  IsEllusive = false;
  SwapTo(OriginalHeroAsset, nullptr, nullptr);
}

void HeroVisual::SetBreachShard() {
  auto shard = BattleRunHooks::Current().HeroByID(BREACH_SHARD_ID);
  if (!shard) {
    GameLog::ErrorFormat("The breach shard {0} is not in the hero catalogue; {1} stays as it is", BREACH_SHARD_ID,
                         Name());
    return;
  }
  // IsEllusive is not touched here. DieCO goes back to the saved asset only while that flag is
  // set, so a shard that was not elusive before is not swapped back when it falls.
  OriginalHeroAsset = heroAsset;
  SwapTo(shard, nullptr, [this] { _respawnTurnCount = 1; });
}

// Works out the reward range and its label on every call, but rolls and pays only with applyGold.
// Example with a base of 10 to 20, a reduction of 0.5, the blessing and 4 stolen gold: 5 to 10,
// then 6 to 12, then 10 to 16.
void HeroVisual::AwardGold(bool applyGold) {
  if (!heroAsset || !BattleContext::IsRemoteSide(_owner)) return;
  BattleRunHooks& run = BattleRunHooks::Current();
  const bool elusive = Elusive(*heroAsset);
  auto economy = EconomyAsset::Get();
  // Without an economy asset, or with a difficulty not listed below, the base stays 0 and only
  // stolen gold is left to award.
  int lo = 0, hi = 0;
  if (economy) {
    const EconomyAsset& e = *economy;
    switch (heroAsset->HeroDifficulty) {
      case HeroDifficulty::Easy:
        // Elusive is asked before elite, so an elite enemy that is elusive gets the elusive row.
        // Bosses have one row for all.
        if (elusive) lo = e.GOLD_ELLUSIVE_EASY_MIN, hi = e.GOLD_ELLUSIVE_EASY_MAX;
        else if (IsEliteMonster) lo = e.GOLD_ELITE_EASY_MIN, hi = e.GOLD_ELITE_EASY_MAX;
        else lo = e.GOLD_TRASH_EASY_MIN, hi = e.GOLD_TRASH_EASY_MAX;
        break;
      case HeroDifficulty::Normal:
        if (elusive) lo = e.GOLD_ELLUSIVE_NORMAL_MIN, hi = e.GOLD_ELLUSIVE_NORMAL_MAX;
        else if (IsEliteMonster) lo = e.GOLD_ELITE_NORMAL_MIN, hi = e.GOLD_ELITE_NORMAL_MAX;
        else lo = e.GOLD_TRASH_NORMAL_MIN, hi = e.GOLD_TRASH_NORMAL_MAX;
        break;
      case HeroDifficulty::Difficult:
        if (elusive) lo = e.GOLD_ELLUSIVE_HARD_MIN, hi = e.GOLD_ELLUSIVE_HARD_MAX;
        else if (IsEliteMonster) lo = e.GOLD_ELITE_HARD_MIN, hi = e.GOLD_ELITE_HARD_MAX;
        else lo = e.GOLD_TRASH_HARD_MIN, hi = e.GOLD_TRASH_HARD_MAX;
        break;
      case HeroDifficulty::Boss: lo = e.GOLD_BOSS_MIN, hi = e.GOLD_BOSS_MAX; break;
      default: break;
    }
  }
  // Elusive enemies are exempt from the reduction, though not from the blessing below.
  if (!elusive && _effects) {
    const float reduce = _effects->GoldReducePercent();
    lo -= engine::Mathf::RoundToInt(reduce * static_cast<float>(lo));
    hi -= engine::Mathf::RoundToInt(reduce * static_cast<float>(hi));
  }
  if (run.HasWealthBlessing()) {
    lo += engine::Mathf::RoundToInt(static_cast<float>(lo) * 0.2f);
    hi += engine::Mathf::RoundToInt(static_cast<float>(hi) * 0.2f);
  }
  // Stolen gold is added last, so neither the reduction nor the blessing changes it.
  GoldRewardMin = lo + StolenGold;
  GoldRewardMax = hi + StolenGold;
  if (view._goldRewardsValue)
    view._goldRewardsValue->SetText(GoldRewardMin == 0 && GoldRewardMax == 0
                                        ? std::string("0")
                                        : engine::Format("{0} - {1}", GoldRewardMin, GoldRewardMax));
  if (!applyGold) return;
  int gold = engine::Random::Range(GoldRewardMin, GoldRewardMax);
  run.AddTotalGold(gold);
  run.GoldShower(this, gold);
  DamageEffects::CreateTextEffect(transform()->position(), std::to_string(gold) + " Gold!", 2.0f, 0, 1.0f);
  // The stolen gold was part of the range just paid. Clearing it keeps a later award, or
  // PayStolenGold at the knock-out, from paying it again.
  StolenGold = 0;
}
