#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/assets/artifact_asset.h"

void GameManager_Gauntlet::AddArtifactToBackpack(const std::shared_ptr<ArtifactAsset>& artifact, bool openBackpack,
                                                 const engine::Vector3& position, bool flyCardToBackpack) {
  (void)openBackpack;
  (void)position;
  (void)flyCardToBackpack;
  if (!artifact) return;
  BackpackArtifacts.push_back(artifact);
  if (artifact->Rarity != Artifact::Rarity::Boon) NewArtifacts.push_back(artifact);
}
