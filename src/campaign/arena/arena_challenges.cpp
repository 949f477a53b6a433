// The Arena's challenges (banes the player takes at most levels), its injuries (a condition
// artifact for a party hero who falls) and the gold a fallen flank enemy drops.

#include <algorithm>

#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/damage_effects.h"
#include "board/hero_visual.h"
#include "campaign/arena/gauntlet_arena.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "campaign/run/run_screens_battle.h"
#include "campaign/run/run_screens_rewards.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/events/records_heroes.h"
#include "foundation/log/game_log.h"
#include "persistence/arena_save_game.h"

namespace {

// The card a challenge is offered on: the bane's own card when it has one, else a card of its
// name and what it does.
std::shared_ptr<ArtifactAsset> ChallengeCard(BaneAsset& bane) {
  if (std::shared_ptr<CardAsset> card = bane.Card.get())
    if (std::shared_ptr<ArtifactAsset> a = card->ToArtifact()) return a;
  // Reached when the bane has no card or its card gives no artifact. Each call makes a new object,
  // so cards built here for the same bane are equal in content but not in identity.
  auto a = std::make_shared<ArtifactAsset>();
  a->name = bane.name;
  a->ID = "Bane_" + BaneAsset::IDName(bane.Effect());
  a->SetDescription(bane.ToString());
  return a;
}

// Only the effect decides; rank and object identity do not. A separate copy of a bane therefore
// still matches the one already picked.
bool SameKind(const BaneAsset& a, const BaneAsset& b) { return a.Effect() == b.Effect(); }

}  // namespace

std::shared_ptr<BaneAsset> GauntletArena::Taken(const BaneAsset& kind) const {
  for (const auto& b : _pickedBanes)
    if (b && SameKind(*b, kind)) return b;
  return nullptr;
}

// Takes one rank of a kind. The first pick enters _pickedBanes at rank 1; another of the same
// effect raises that entry to 2 instead of adding a second one. The rank goes up on the stored
// object, which need not be the one passed in. bane must not be null, as it is dereferenced at
// once.
void GauntletArena::AddBane(const std::shared_ptr<BaneAsset>& bane) {
  if (std::shared_ptr<BaneAsset> taken = Taken(*bane)) {
    taken->CurrentRank(taken->CurrentRank() + 1);
  } else {
    bane->CurrentRank(1);
    _pickedBanes.push_back(bane);
  }
  // ActiveBanes is shared through BaneAsset, so it may already hold this effect; appending only
  // when none matches keeps a repeated pick from listing it twice.
  if (std::none_of(BaneAsset::ActiveBanes.begin(), BaneAsset::ActiveBanes.end(),
                   [&](const auto& a) { return a && SameKind(*a, *bane); }))
    BaneAsset::ActiveBanes.push_back(bane);
}

void GauntletArena::RefreshBaneIcons() const {
  RunModifierBar* bar = RunModifierBar::Of(_gm.get());
  for (const auto& b : _pickedBanes)
    if (b && bar) bar->AddBane(b);
}

// Returns true only when a picker was really opened. With fewer than three banes, no rank left to
// take or no reward screens it returns false, and no choice will arrive.
bool GauntletArena::ShowBanePick3() {
  if (_banes.size() <= 2) return false;
  std::vector<std::shared_ptr<BaneAsset>> candidates;
  // A bane with 3 ranks is still offered at rank 2 and drops out at rank 3.
  for (const auto& b : _banes)
    if (b->CurrentRank() < b->MaxRanks()) candidates.push_back(b);
  if (candidates.empty()) {
    // Every challenge is at its highest rank: there is nothing left to take.
    GameLog::Normal("Arena: every challenge is at its highest rank; no challenge is offered");
    return false;
  }
  RunRewardScreens* screens = _gm ? RunRewardScreens::Instance() : nullptr;
  if (!screens) return false;
  // A short list repeats a challenge rather than offering fewer than three.
  RandomNoRepeat draw(0, static_cast<int>(candidates.size()));
  // The picker reports only the chosen card, so each card is kept with the bane it stands for.
  std::vector<std::pair<std::shared_ptr<ArtifactAsset>, std::shared_ptr<BaneAsset>>> offer;
  for (int i = 0; i < 3; ++i) {
    std::shared_ptr<BaneAsset> bane = candidates[static_cast<size_t>(draw.Next())];
    offer.emplace_back(ChallengeCard(*bane), bane);
  }
  // The callback can run after this function has returned. It therefore holds a reference that
  // tests false once the arena is gone, and its own copy of the offer.
  engine::Ref<GauntletArena> self = this;
  BanePicker = screens->OfferChallenges(
      [&] {
        std::vector<std::shared_ptr<ArtifactAsset>> cards;
        for (const auto& [card, bane] : offer) cards.push_back(card);
        return cards;
      }(),
      [self, offer](const std::shared_ptr<ArtifactAsset>& chosen) {
        if (!self) return;
        // Cards are matched by pointer, so the picker has to hand back one of the objects it was
        // given. The break takes a single rank even if a repeated challenge shares its card
        // object. A null choice takes nothing, but the picker is still cleared below.
        for (const auto& [shown, bane] : offer)
          if (chosen && chosen == shown) {
            self->TakeChallenge(bane);
            break;
          }
        self->BanePicker = nullptr;
      });
  return static_cast<bool>(BanePicker);
}

// The bane is added first, so that the icons and the save that follow work from the new rank.
void GauntletArena::TakeChallenge(const std::shared_ptr<BaneAsset>& bane) {
  if (!bane) return;
  AddBane(bane);
  RefreshBaneIcons();
  SaveArena(false);
}

// Judges the picked entry of the same effect, not the rank on the object passed in. A null bane,
// or one whose kind is not picked yet, gives false.
bool GauntletArena::ContainsMaxBane(const std::shared_ptr<BaneAsset>& bane) const {
  std::shared_ptr<BaneAsset> taken = bane ? Taken(*bane) : nullptr;
  return taken && taken->CurrentRank() == MAX_BANE_RANK;
}

// Adds a bane without the picker, and does nothing when its kind is already at MAX_BANE_RANK. The
// loop then shows every picked bane, not just the new one, and each step is skipped when its bar
// or run is absent.
void GauntletArena::ActivateFateBane(const std::shared_ptr<BaneAsset>& bane) {
  if (!bane || ContainsMaxBane(bane)) return;
  AddBane(bane);
  GameManager_Gauntlet* run = _gm.get();
  for (const auto& b : _pickedBanes) {
    if (!b) continue;
    if (RunModifierBar* bar = RunModifierBar::Of(run)) bar->AddBane(b);
    if (run) run->CreateAndFlySpecialToBackpack({}, ChallengeCard(*b), MenuBarLocation::BattleModifiers, false, true);
  }
}

// ---------------------------------------------------------------- deaths

void GauntletArena::OnHeroDied(void*, EventHeroDied& e) {
  HeroVisual* hero = e.HeroKilled;
  GameManager* gm = GameManager::Instance;
  if (!hero || !gm) return;
  // A fallen hero of the local player is injured and one of the remote player drops gold. A hero
  // without an owner causes neither.
  if (hero->Owner() && hero->Owner() == gm->LocalPlayer()) InjureOnDeath(hero);
  else if (hero->Owner() && hero->Owner() == gm->RemotePlayer()) EnemyGoldOnDeath(hero);
}

// Puts the condition in the hero's deck, activates it on the hero's object and announces it. The
// first two steps are skipped when the hero lacks that part, but the event is sent in any case.
// total is the number of conditions including this one, so callers count the held ones beforehand.
void GauntletArena::ApplyInjury(HeroVisual* hero, const std::shared_ptr<ArtifactAsset>& condition, int total) {
  if (hero->heroDeck) hero->heroDeck->AddArtifact(condition);
  if (auto* carried = hero->GetComponent<HeroArtifacts>()) carried->Activate(condition);
  EventHeroRecievedInjury::Trigger(this, EventHeroRecievedInjury(hero->heroAsset.get(), condition.get(), total));
}

void GauntletArena::InjureOnDeath(HeroVisual* hero) {
  if (!hero->heroAsset || hero->heroAsset->ID == EXEMPT_HERO_ID) return;
  std::vector<std::shared_ptr<ArtifactAsset>> available;
  int held = 0;
  for (const auto& c : _conditions) {
    if (!c) continue;
    if (hero->heroDeck && hero->heroDeck->HasArtifact(c)) ++held;
    else available.push_back(c);
  }
  // A hero who already holds every condition gets no further injury and no quartermaster dialogue.
  if (available.empty()) return;
  if (available.size() == 1) {
    ApplyInjury(hero, available.front(), held + 1);
  } else {
    // Both injuries come from the same draw, so the second differs from the first; this branch has
    // at least two conditions to draw from. A hero holding 1 of 4 conditions has 3 available, and
    // the totals sent are 2 and then 3.
    RandomNoRepeat draw(0, static_cast<int>(available.size()));
    ApplyInjury(hero, available[static_cast<size_t>(draw.Next())]->Clone(), held + 1);
    // The bane's value is a percentage: 25 gives a threshold of 0.25 for the random roll. With one
    // condition left this roll is never made, as there is no second one to give.
    if (BaneAsset::IsBaneActive(BaneAsset::ID::Arena_ExtraConditionOnDeath) &&
        engine::Random::value() <=
            static_cast<float>(BaneAsset::BaneValue(BaneAsset::ID::Arena_ExtraConditionOnDeath)) / 100.0f)
      ApplyInjury(hero, available[static_cast<size_t>(draw.Next())]->Clone(), held + 2);
  }
  GameManager_Gauntlet* run = _gm.get();
  if (RunDialogue* d = run ? RunDialogue::Instance() : nullptr) d->ShowQMDialog(QuatermasterDialogueType::Injury);
}

// Unlike InjureOnDeath, this draws from all conditions, including those the hero already holds.
// Returns the clone that was applied, or null when nothing was given.
std::shared_ptr<ArtifactAsset> GauntletArena::GiveRandomCondition(HeroVisual* hero) {
  if (!hero || !hero->heroAsset || hero->heroAsset->ID == EXEMPT_HERO_ID || _conditions.empty()) return nullptr;
  std::shared_ptr<ArtifactAsset> condition =
      _conditions[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_conditions.size())))];
  if (!condition) return nullptr;
  // Starts at 1 for the condition about to be given, so a hero holding two reports 3. The count
  // has to be done before ApplyInjury changes the deck.
  int total = 1;
  for (const auto& c : _conditions)
    if (c && hero->heroDeck && hero->heroDeck->HasArtifact(c)) ++total;
  std::shared_ptr<ArtifactAsset> copy = condition->Clone();
  ApplyInjury(hero, copy, total);
  return copy;
}

void GauntletArena::EnemyGoldOnDeath(HeroVisual* hero) {
  GameManager* gm = GameManager::Instance;
  Player* enemy = gm ? gm->RemotePlayer() : nullptr;
  // Lanes count from 1: the middle lane is the second.
  HeroVisual* middle = enemy && enemy->heroes ? enemy->heroes->GetInLane(2) : nullptr;
  // The middle hero drops no gold here; only the flanks do. If the middle lane is empty, the
  // comparison is skipped and the fallen hero counts as a flank.
  if (middle && middle->ID() == hero->ID()) return;
  std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
  if (!e || !hero->heroAsset) return;
  int lo = 0, hi = 0;
  // The hero's difficulty picks the gold range from the economy asset; any other difficulty leaves
  // both bounds at 0.
  switch (hero->heroAsset->HeroDifficulty) {
    case HeroDifficulty::Difficult: lo = e->GOLD_ELLUSIVE_HARD_MIN, hi = e->GOLD_ELLUSIVE_HARD_MAX; break;
    case HeroDifficulty::Normal: lo = e->GOLD_ELLUSIVE_NORMAL_MIN, hi = e->GOLD_ELLUSIVE_NORMAL_MAX; break;
    case HeroDifficulty::Easy: lo = e->GOLD_ELLUSIVE_EASY_MIN, hi = e->GOLD_ELLUSIVE_EASY_MAX; break;
    default: break;
  }
  const int amount = engine::Random::Range(lo, hi);
  GameManager_Gauntlet* run = _gm.get();
  if (run) run->SetTotalGold(run->TotalGold() + amount);
  const engine::Vector3 at = hero->transform()->position();
  if (RunMenuBar* bar = RunMenuBar::Instance()) bar->CreateGoldShower(at, amount);
  DamageEffects::CreateTextEffect(at + engine::Vector3{0, 2.5f, 0}, std::to_string(amount) + " Gold!", 2.0f, 0, 1.0f);
}
