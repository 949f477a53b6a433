/*
 * Finds the squad's abilities that can still be upgraded, draws some of them at random, and swaps
 * one for its upgraded copy wherever the squad holds it. Candidates gathers from the backpack's
 * list and the local decks, DrawRandom picks from that result, and Upgrade makes the swap, asking
 * CarrierOf whether a hero carries the card. Nothing is kept here between calls, so a drawn list
 * describes the squad only as it was at the draw.
 */
#include "campaign/rewards/card_upgrades.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/log/game_log.h"

namespace CardUpgrades {

// Heroes and decks are paired by index, so both lists must keep the same order; the tail of a
// longer list is ignored. The two pointers are set together or both null, which lets Upgrade test
// only the deck.
std::pair<HeroVisual*, HeroDeck*> CarrierOf(const std::shared_ptr<ArtifactAsset>& artifact) {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->heroes || !local->decks) return {nullptr, nullptr};
  const std::vector<HeroVisual*> heroes = local->heroes->List();
  const std::vector<HeroDeck*> decks = local->decks->List();
  for (size_t i = 0; i < heroes.size() && i < decks.size(); ++i)
    if (heroes[i] && decks[i] && decks[i]->ContainsArtifact(artifact)) return {heroes[i], decks[i]};
  return {nullptr, nullptr};
}

std::vector<std::shared_ptr<ArtifactAsset>> Candidates() {
  std::vector<std::shared_ptr<ArtifactAsset>> out;
  auto consider = [&out](const std::shared_ptr<ArtifactAsset>& a) {
    if (!a || a->name.find('+') != std::string::npos) return;
    std::shared_ptr<CardAsset> card = a->ActiveCard.get();
    // A card the catalogue has no upgrade of would spend an upgrade on nothing.
    if (!card || card->Ultimate() || !card->HasUpgrade()) return;
    // Compares pointers: a carried card that the backpack also lists counts once, while two
    // separate copies of one ability are two candidates.
    if (std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
  };
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance)
    for (const auto& a : run->BackpackArtifacts) consider(a);
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (local && local->decks)
    for (HeroDeck* deck : local->decks->List())
      if (deck)
        for (const auto& a : deck->Artifacts()) consider(a);
  return out;
}

std::vector<std::shared_ptr<ArtifactAsset>> DrawRandom(int count, const std::string& who) {
  const std::vector<std::shared_ptr<ArtifactAsset>> candidates = Candidates();
  // Asking for 3 with 2 candidates gives 2 draws and a warning; a negative count gives 0 draws and
  // no warning.
  const int draws = std::min<int>(std::max(count, 0), static_cast<int>(candidates.size()));
  if (draws < count)
    GameLog::Warning(who + ": upgrade " + std::to_string(count) + " abilities: the squad has " +
                     std::to_string(candidates.size()) + " that can be upgraded");
  std::vector<std::shared_ptr<ArtifactAsset>> out;
  if (draws == 0) return out;
  RandomNoRepeat source(0, static_cast<int>(candidates.size()));
  for (int i = 0; i < draws; ++i) out.push_back(candidates[static_cast<size_t>(source.Next())]);
  return out;
}

std::shared_ptr<ArtifactAsset> Upgrade(const std::shared_ptr<ArtifactAsset>& artifactToUpgrade,
                                       const engine::Vector3& from) {
  std::shared_ptr<CardAsset> oldCard = artifactToUpgrade ? artifactToUpgrade->ActiveCard.get() : nullptr;
  std::shared_ptr<CardAsset> upgraded = oldCard ? oldCard->Upgrade() : nullptr;
  if (!upgraded || upgraded == oldCard) {
    GameLog::Warning("Upgrade: " + (artifactToUpgrade ? artifactToUpgrade->name : std::string("no ability")) +
                     " has no upgrade; it stays as it is");
    return nullptr;
  }
  std::shared_ptr<ArtifactAsset> upgradedArtifact = upgraded->ToArtifact();
  // The last exit before anything changes: the removals below start only once the replacement
  // exists.
  if (!upgradedArtifact) return nullptr;
  // The old card was open to every class, so the restriction is lifted on the new artifact and on
  // its card alike. Any other card keeps the class and owner rule its upgrade came with.
  if (!oldCard->OwnerHeroOnly && oldCard->heroClass == HeroClass::None) {
    upgradedArtifact->Class = HeroClass::None;
    if (std::shared_ptr<CardAsset> c = upgradedArtifact->ActiveCard.get()) {
      c->heroClass = HeroClass::None;
      c->OwnerHeroOnly = false;
    }
  }
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // The backpack's list holds every card the squad owns, the carried ones too (a continued run
  // puts each saved deck's cards back from it): the old card leaves it either way.
  if (run) run->RemoveArtifactFromBackpack(artifactToUpgrade);
  if (auto [hero, deck] = CarrierOf(artifactToUpgrade); deck) {
    HeroArtifacts* carried = hero->GetComponent<HeroArtifacts>();
    // The old artifact is deactivated while the deck still holds it, and the new one is activated
    // only after the deck has it. Without a HeroArtifacts component the deck is still swapped.
    if (carried) carried->Deactivate(artifactToUpgrade);
    deck->RemoveArtifact(artifactToUpgrade);
    deck->AddArtifact(upgradedArtifact);
    if (carried) carried->Activate(upgradedArtifact);
    // Kept in the backpack's list, not new there (it is on its hero); its card flies to the
    // backpack's icon as a backpack card's does, so every upgrade is seen landing.
    if (run) {
      run->BackpackArtifacts.push_back(upgradedArtifact);
      run->CreateAndFlyCardToBackpack(from, upgradedArtifact, MenuBarLocation::Backpack, 1.0f);
    }
  } else if (run) {
    // A card no hero carries goes through the ordinary add, which can also mark it as not yet
    // seen, unlike the direct push above.
    run->AddArtifactToBackpack(upgradedArtifact, false, from, true);
  }
  GameLog::Normal("Upgraded " + artifactToUpgrade->name + " to " + upgradedArtifact->name);
  return upgradedArtifact;
}

}  // namespace CardUpgrades
