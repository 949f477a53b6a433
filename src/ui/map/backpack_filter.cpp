// The backpack's filter: the panel narrows the current tab's tiles (ability cards by cost, rarity
// and school; passives by rarity or province) until a tab is chosen again.

#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/assets/artifact_asset.h"
#include "ui/map/backpack.h"
#include "ui/widgets/collection_filter.h"

UICollectionFilter* UIGauntletBackpack::Filter() const { return _filter.get(); }

void UIGauntletBackpack::OnFilter_Clicked() {
  GameManager_Gauntlet* run = Run();
  if (!run || _tab == Tab::Consumables) return;
  // The panel is made once, over the screen, and kept.
  if (!_filter) _filter = UICollectionFilter::Create(transform());
  UICollectionFilter* filter = _filter.get();
  if (!filter) return;
  _filterList.reset();
  const bool passive = _tab == Tab::Artifacts;
  std::vector<std::shared_ptr<ArtifactAsset>> items;
  for (const auto& a : run->BackpackArtifacts)
    if (a && static_cast<bool>(a->ActiveCard.get()) != passive) items.push_back(a);
  engine::Ref<UIGauntletBackpack> self = this;
  auto apply = [self](const std::optional<std::vector<std::shared_ptr<ArtifactAsset>>>& filtered) {
    if (self) self->ApplyFilter(filtered);
  };
  if (passive) filter->FilterPassiveArtifacts(apply, items);
  else filter->FilterActiveArtifacts(apply, items);
}

void UIGauntletBackpack::ApplyFilter(const std::optional<std::vector<std::shared_ptr<ArtifactAsset>>>& filtered) {
  _filterList = filtered;
  _currentPage = 1;
  if (_tab != Tab::Consumables) LoadBackpackArtifacts();
}
