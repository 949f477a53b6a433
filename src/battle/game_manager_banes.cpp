/*
 * Serves the battle banes by passing their questions and orders on to the battle manager's two
 * players and to the heroes, decks and minions they are given. A caller takes a side from
 * EnemySide or LocalSide, lists its heroes or decks, and hands those entries back to the other
 * methods. Null runs through the whole chain: no manager gives a null side, a null side an empty
 * list, and a null hero a neutral value or no action. The manager pointer is the one piece of
 * state and is not owned.
 */
#include "battle/game_manager_banes.h"

#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "foundation/log/game_log.h"

Player* GameManagerBaneBattle::EnemySide() { return _gm ? _gm->RemotePlayer() : nullptr; }
Player* GameManagerBaneBattle::LocalSide() { return _gm ? _gm->LocalPlayer() : nullptr; }

std::vector<HeroVisual*> GameManagerBaneBattle::Heroes(Player* side) {
  // The list is a fresh copy of pointers, so a caller can loop over it while the side's own list
  // changes. The heroes themselves are not kept alive by it.
  std::vector<HeroVisual*> out;
  if (side && side->heroes)
    for (HeroVisual* h : side->heroes->List())
      if (h) out.push_back(h);
  return out;
}

Player* GameManagerBaneBattle::Owner(HeroVisual* hero) { return hero ? hero->Owner() : nullptr; }
int GameManagerBaneBattle::ID(HeroVisual* hero) { return hero ? hero->ID() : 0; }
HeroAsset* GameManagerBaneBattle::Asset(HeroVisual* hero) { return hero ? hero->heroAsset.get() : nullptr; }
bool GameManagerBaneBattle::IsEliteMonster(HeroVisual* hero) { return hero && hero->IsEliteMonster; }
bool GameManagerBaneBattle::IsSuperEliteMonster(HeroVisual* hero) { return hero && hero->IsSuperEliteMonster; }

float GameManagerBaneBattle::GetStat(HeroVisual* hero, Stat stat) {
  HeroStatus* s = hero ? hero->Effects() : nullptr;
  // A missing hero or sheet reads as 0, the same as a real stat of 0. Adding to the result and
  // passing it to SetStat stays harmless, because SetStat ignores such a hero too.
  if (!s) return 0;
  switch (stat) {
    case Stat::HealthPercent: return s->HealthPercent();
    case Stat::PowerPercent: return s->PowerPercent();
    case Stat::IntelligencePercent: return s->IntelligencePercent();
    case Stat::HealthPercentPenalty: return s->HealthPercentPenalty();
  }
  return 0;
}

void GameManagerBaneBattle::SetStat(HeroVisual* hero, Stat stat, float value) {
  HeroStatus* s = hero ? hero->Effects() : nullptr;
  if (!s) return;
  switch (stat) {
    case Stat::HealthPercent: s->SetHealthPercent(value); break;
    case Stat::PowerPercent: s->SetPowerPercent(value); break;
    case Stat::IntelligencePercent: s->SetIntelligencePercent(value); break;
    case Stat::HealthPercentPenalty: s->SetHealthPercentPenalty(value); break;
  }
}

int GameManagerBaneBattle::MaxHealth(HeroVisual* hero) { return hero ? hero->MaxHealth() : 0; }

void GameManagerBaneBattle::SetHealth(HeroVisual* hero, int health) {
  if (hero) hero->SetHealth(health);
}

void GameManagerBaneBattle::UpdateHealth(HeroVisual* hero) {
  if (hero) hero->UpdateHealth();
}

void GameManagerBaneBattle::ChangeMaxHealth(Minion* minion, float fraction) {
  if (minion) minion->ChangeMaxHealth(fraction);
}

void GameManagerBaneBattle::ChangeAttackDamage(Minion* minion, float fraction) {
  if (minion) minion->ChangeAttackDamage(fraction);
}

std::vector<HeroDeck*> GameManagerBaneBattle::Decks(Player* side) {
  std::vector<HeroDeck*> out;
  if (side && side->decks)
    for (HeroDeck* d : side->decks->List())
      if (d) out.push_back(d);
  return out;
}

void GameManagerBaneBattle::AddCard(HeroDeck* deck, const std::shared_ptr<CardAsset>& card) {
  if (deck && card) deck->AddCard(card);
}

void GameManagerBaneBattle::DrawPileAdd(HeroDeck* deck, const std::shared_ptr<CardAsset>& card) {
  if (deck && card) deck->DrawPile_Add(card);
}

void GameManagerBaneBattle::QueueBaneDamage(int targetID, int amount) {
  // The queue is a hook that may be unset. Testing it first turns lost damage into a log line with
  // its amount and target instead of a call through an empty hook.
  const auto& queue = HeroVisualServices::Get().queueDealDamage;
  if (!queue) {
    GameLog::Warning("Bane damage of " + std::to_string(amount) + " on " + std::to_string(targetID) +
                     " not dealt: no damage command queue");
    return;
  }
  queue(DamageSource::Bane, ComboType::None, targetID, GameManager::THE_GAME, amount, false, true, false, false);
}

void GameManagerBaneBattle::AddMutationComponent(HeroVisual* hero) {
  GameLog::Warning("No random-mutation component to add to " + (hero ? hero->Name() : std::string("no hero")));
}

void GameManagerBaneBattle::RemoveMutationComponent(HeroVisual*) {}
