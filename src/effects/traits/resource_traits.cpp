/*
 * Runs the traits that touch a side's cards, Ammo and ultimate costs. Two of them do their work in
 * OnTurn and keep nothing between turns. InspiringPresenceX instead changes the allies' ultimate
 * cards between a battle's start and its completion, and records each change in _lowered. Every
 * path that closes that span leads to Restore, which pays the recorded amounts back.
 */
#include "effects/traits/resource_traits.h"

#include <algorithm>
#include <memory>

#include "artifacts/artifact_flag_scripts.h"
#include "artifacts/listening_artifact_script.h"
#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "effects/resources/ammo.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/content/card_list.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/log/game_log.h"

namespace {

bool HasFlag(HeroVisual* hero, HeroEffects flag) { return hero && hero->Effects() && hero->Effects()->Has(flag); }

}  // namespace

// ---- HeartOfSteel ----

void StatusEffect_HeartOfSteel::OnTurn() {
  HeroVisual* bearer = BearerHero();
  // The copies go to the local hero with the least health, while Forge Hammer and Steel Belt are
  // looked up on the bearer.
  HeroVisual* chosen = trait_support::LowestLiving(trait_support::LocalHeroes(),
                                                   [](HeroVisual* h) { return static_cast<float>(h->Health()); });
  if (!chosen || !chosen->heroDeck) return;
  // An amount of 2 adds 2 copies, or 3 with Forge Hammer.
  const int n = Amount() + (HasFlag(bearer, HeroEffects::ForgeHammer) ? 1 : 0);
  std::shared_ptr<CardAsset> card = CardList::Instance().FromID(CARD_ID, true);
  Artifact_SteelBelt* belt = HasFlag(bearer, HeroEffects::SteelBelt)
                                 ? RecordedScript<Artifact_SteelBelt>(bearer->Effects(), HeroEffects::SteelBelt)
                                 : nullptr;
  for (int i = 0; i < n && card; ++i) {
    chosen->heroDeck->DrawPile_Add(card);
    if (belt) {
      GameLog::Normal("Steel Belt from Heart of Steel");
      belt->TriggerEffect(chosen);
    }
  }
  // Shuffled once after the loop, so the copies don't stay together where they were added.
  chosen->heroDeck->ShuffleDrawPile();
  RaisePassiveTriggered(nullptr);
}

// ---- FullyLoaded ----

void StatusEffect_FullyLoaded::OnTurn() {
  ICharacter* bearer = Target();
  if (!bearer) return;
  int n = _maxAmmoRefill;
  // Tops up and never takes away: with 1 Ammo n is 2, with 3 or more it is 0, and without an Ammo
  // status the full 3 are given.
  if (StatusEffect_Ammo* ammo = StatusEffect_Ammo::Of(bearer))
    n = ammo->Amount() < _maxAmmoRefill ? _maxAmmoRefill - ammo->Amount() : 0;
  // Runs at once and not through the queue, so the new Ammo is already there when the highlights
  // and card costs are refreshed below.
  if (n > 0) applier_common::RunNow(std::make_shared<ApplyAmmoCommand>(bearer, bearer, n, Card().get()));
  HeroVisual* hero = BearerHero();
  // This extra Ammo does not depend on the top-up, so a bearer already at 3 still gets it.
  if (HasFlag(hero, HeroEffects::BlessedCanon))
    std::make_shared<ApplyAmmoCommand>(bearer, bearer, 1, Card().get())->AddToQueue();
  if (Player* side = bearer->Owner()) side->HighlightPlayableCards(false);
  if (hero) hero->CheckCardCost();
  RaisePassiveTriggered(nullptr);
}

// ---- InspiringPresenceX ----

void StatusEffect_InspiringPresenceX::OnBegin() {
  Listen(&StatusEffect_InspiringPresenceX::OnBattleStart);
  Listen(&StatusEffect_InspiringPresenceX::OnBattleEnd);
}

void StatusEffect_InspiringPresenceX::OnBattleStart(void*, EventBattleStarted&) {
  ICharacter* bearer = Target();
  if (Ended() || !bearer) return;
  // A second start without a completion between gives back the first one's drop before lowering
  // again, so the costs never drift.
  Restore();
  for (HeroVisual* ally : trait_support::HeroesOf(bearer->Owner())) {
    if (ally->ID() == TargetID) continue;
    std::shared_ptr<CardAsset> ult = ally->heroUltimate();
    if (!ult) continue;
    // Leaves a cost of at least 1: a cost of 5 with amount 2 drops by 2 to 3, with amount 9 only
    // by 4 to 1. A cost of 1 or less is not changed.
    const int by = std::clamp(Amount(), 0, std::max(0, ult->UltimateCost - 1));
    ult->UltimateCost -= by;
    // Keeps the clamped drop and not Amount(), since giving back 9 after taking 4 would leave the
    // ultimate dearer than before.
    _lowered.push_back({ult, ally->ID(), by});
    ally->SetupUltBar();
  }
}

void StatusEffect_InspiringPresenceX::OnBattleEnd(void*, EventGauntletBattleCompleted&) {
  if (!Ended()) Restore();
}

void StatusEffect_InspiringPresenceX::OnEnd() { Restore(); }

// Safe to call repeatedly: the list is emptied at the end, so a battle's completion followed by
// the trait's end pays back once.
void StatusEffect_InspiringPresenceX::Restore() {
  for (const Lowered& l : _lowered) {
    std::shared_ptr<CardAsset> ult = l.card.lock();
    if (!ult) continue;
    ult->UltimateCost += l.by;
    // The cost is already back by now; only redrawing the bar needs the hero to be found and
    // active.
    if (auto* ally = dynamic_cast<HeroVisual*>(IDHolder::FindICharacter(l.hero));
        ally && ally->gameObject()->activeInHierarchy())
      ally->SetupUltBar();
  }
  _lowered.clear();
}

void RegisterResourceTraits() {
  SHARDLANE_REGISTER_EFFECT(ApplyHeartOfSteel);
  SHARDLANE_REGISTER_EFFECT(ApplyFullyLoaded);
  SHARDLANE_REGISTER_EFFECT(ApplyInspiringPresenceX);
}
