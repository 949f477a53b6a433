// Enemy swaps and gold: an enemy hero changes into another monster in its slot (an elusive
// enemy, the monster an elusive replaced, a freshly rolled enemy, the breach shard), keeping its
// slot, id and current health; and the gold an enemy is worth.

#include <memory>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "battle/hand.h"
#include "battle/heroes.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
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

using hero_rules::Ask;

namespace {

HeroVisualServices& S() { return HeroVisualServices::Get(); }

bool Elusive(const HeroAsset& asset) { return asset.name.find("Elusive") != std::string::npos; }

}  // namespace

std::shared_ptr<HeroAsset> HeroVisual::RollEnemy(bool elusive) const {
  auto difficulties = RollTable::WaveDifficulty();
  int pick = engine::Random::Range(0, static_cast<int>(difficulties.size()));
  return Ask(S().rollEnemy, std::shared_ptr<HeroAsset>{}, difficulties[static_cast<size_t>(pick)], elusive);
}

void HeroVisual::SwapTo(const std::shared_ptr<HeroAsset>& asset, const std::function<void()>& afterLoad,
                        const std::function<void()>& beforeSmoke) {
  // Without a new monster the hero stays what it is: an empty hand and deck would leave it a
  // husk that can never act again.
  if (!asset) {
    GameLog::ErrorFormat("{0} has no monster to change into; it stays as it is", Name());
    return;
  }
  heroCards.clear();
  if (S().removeAllHandCards) S().removeAllHandCards(this);
  else if (handVis) handVis->RemoveAllCards();
  Player* side = GameManager::Instance ? _owner : nullptr;
  if (heroDeck) heroDeck->Clear();
  if (side && side->hand)
    if (HeroHand* hand = side->hand->Get(this)) hand->Cards().clear();

  heroAsset = asset;
  LoadHeroInfoFromAsset(false, false);
  if (afterLoad) afterLoad();

  if (heroDeck) {
    if (GameManager::Instance) GameManager::Instance->LoadHerosCards(*asset, heroDeck);
    else
      for (const auto& card : asset->AllCards())
        if (card) heroDeck->AddCard(card);
    heroDeck->Build();
  }
  if (beforeSmoke) beforeSmoke();
  if (S().spawnEffect) S().spawnEffect("ElusiveSmoke", transform()->position(), transform()->rotation());
}

void HeroVisual::SetEllusive() {
  auto rolled = RollEnemy(true);
  if (!rolled) {
    GameLog::ErrorFormat("{0} has no elusive monster to change into; it stays as it is", Name());
    return;
  }
  IsEllusive = true;
  if (S().markElusiveSpawned) S().markElusiveSpawned();
  OriginalHeroAsset = heroAsset;
  SwapTo(
      rolled, [this] { if (view.ArenaBonusGoldIcon) view.ArenaBonusGoldIcon->SetActive(true); },
      [this] { _respawnTurnCount = 1; });
}

void HeroVisual::RollNewEnemy() {
  IsEllusive = false;
  SwapTo(RollEnemy(false), nullptr, nullptr);
}

void HeroVisual::ResetEnemyFromElusive() {
  GameLog::Write("Resetting Hero from Elusive back to " + (OriginalHeroAsset ? OriginalHeroAsset->name : std::string()),
                 Log::EntryType::Normal);
  IsEllusive = false;
  SwapTo(OriginalHeroAsset, nullptr, nullptr);
}

void HeroVisual::SetBreachShard() {
  auto shard = Ask(S().heroByID, std::shared_ptr<HeroAsset>{}, std::string(BREACH_SHARD_ID));
  if (!shard) {
    GameLog::ErrorFormat("The breach shard {0} is not in the hero catalogue; {1} stays as it is", BREACH_SHARD_ID,
                         Name());
    return;
  }
  OriginalHeroAsset = heroAsset;
  SwapTo(shard, nullptr, [this] { _respawnTurnCount = 1; });
}

void HeroVisual::AwardGold(bool applyGold) {
  if (!heroAsset || !hero_rules::IsRemotePlayer(_owner)) return;
  const bool elusive = Elusive(*heroAsset);
  auto economy = EconomyAsset::Get();
  int lo = 0, hi = 0;
  if (economy) {
    const EconomyAsset& e = *economy;
    switch (heroAsset->HeroDifficulty) {
      case HeroDifficulty::Easy:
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
  if (!elusive && _effects) {
    const float reduce = _effects->GoldReducePercent();
    lo -= engine::Mathf::RoundToInt(reduce * static_cast<float>(lo));
    hi -= engine::Mathf::RoundToInt(reduce * static_cast<float>(hi));
  }
  if (Ask(S().hasWealthBlessing, false)) {
    lo += engine::Mathf::RoundToInt(static_cast<float>(lo) * 0.2f);
    hi += engine::Mathf::RoundToInt(static_cast<float>(hi) * 0.2f);
  }
  GoldRewardMin = lo + StolenGold;
  GoldRewardMax = hi + StolenGold;
  if (view._goldRewardsValue)
    view._goldRewardsValue->SetText(GoldRewardMin == 0 && GoldRewardMax == 0
                                        ? std::string("0")
                                        : engine::Format("{0} - {1}", GoldRewardMin, GoldRewardMax));
  if (!applyGold) return;
  int gold = engine::Random::Range(GoldRewardMin, GoldRewardMax);
  if (S().addTotalGold) S().addTotalGold(gold);
  if (S().goldShower) S().goldShower(this, gold);
  const std::string text = std::to_string(gold) + " Gold!";
  if (S().heroText) S().heroText(this, text, 2.0f, 0, 1.0f);
  else DamageEffects::CreateTextEffect(transform()->position() + engine::Vector3{0, 2.5f, 0}, text, 2.0f, 0, 1.0f);
  StolenGold = 0;
}
