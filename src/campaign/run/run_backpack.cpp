/*
 * Keeps the run's artifact lists in step as artifacts come and go, and has the menu bar's badge
 * refreshed after a removal.
 */
#include <algorithm>

#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_screens.h"
#include "foundation/assets/artifact_asset.h"

void GameManager_Gauntlet::AddArtifactToBackpack(const std::shared_ptr<ArtifactAsset>& artifact, bool openBackpack,
                                                 const engine::Vector3& position, bool flyCardToBackpack) {
  (void)openBackpack;
  if (!artifact) return;
  BackpackArtifacts.push_back(artifact);
  // Boons skip this second list, so a later removal may find its artifact in the first list alone.
  if (artifact->Rarity != Artifact::Rarity::Boon) NewArtifacts.push_back(artifact);
  if (flyCardToBackpack) CreateAndFlyCardToBackpack(position, artifact, MenuBarLocation::Backpack, 1.0f);
}

void GameManager_Gauntlet::RemoveArtifactFromBackpack(const std::shared_ptr<ArtifactAsset>& artifact) {
  if (!artifact) return;
  // One place of this very copy in each list (a list may hold the same copy twice).
  for (auto* list : {&BackpackArtifacts, &NewArtifacts}) {
    // Shared pointers compare by address, so an equal artifact in another object stays.
    auto it = std::find(list->begin(), list->end(), artifact);
    if (it != list->end()) list->erase(it);
  }
  if (RunMenuBar* bar = RunMenuBar::Instance()) bar->UpdateBackpackBadge();
}
