#include "board/one_card_manager.h"

#include "board/hero_visual.h"
#include "foundation/assets/card_asset.h"

HeroVisual* OneCardManager::HeroOwner() const { return static_cast<HeroVisual*>(_heroOwner.get()); }
void OneCardManager::SetHeroOwner(HeroVisual* hero) { _heroOwner = static_cast<engine::Component*>(hero); }

OneCardManager::~OneCardManager() = default;

bool OneCardManager::CanBePlayedNow() const { return canBePlayedNow && !(cardAsset && cardAsset->Unplayable); }
void OneCardManager::SetCanBePlayedNow(bool value) { canBePlayedNow = value; }
bool OneCardManager::UnplayableCard() const { return (cardAsset && cardAsset->Unplayable) || unplayableCard; }
void OneCardManager::SetUnplayableCard(bool value) { unplayableCard = value; }
void OneCardManager::ReadCardFromAsset(Player* owner, HeroVisual* hero, bool useStats) {
  _owner = owner;
  SetHeroOwner(hero);
  _useStats = useStats;
}
void OneCardManager::ResetCard() { ResetConnectedAssets(); }
void OneCardManager::ResetConnectedAssets() {
  cardAsset.reset();
  ArtifactData.reset();
}
void OneCardManager::SetAPCost(int) {}
void OneCardManager::ResetAPCost() {}
void OneCardManager::DazeAPCost() {}
void OneCardManager::APCostX(const CardAsset*) {}
std::string OneCardManager::RefreshCardText(bool) { return {}; }
void OneCardManager::SetDescription(bool) {}
void OneCardManager::ToggleGlows() {}
void OneCardManager::DisableGlows() {}
void OneCardManager::ToggleRarityGlow(bool) {}
void OneCardManager::OnRightMouse_Down(const engine::PointerEventData&) {}
void OneCardManager::OnRightMouse_Up(const engine::PointerEventData&) {}
std::vector<std::string> OneCardManager::KeywordBehaviours(const CardAsset&) { return {}; }
std::string OneCardManager::TokenFrameKey(const CardAsset&) { return {}; }
void OneCardManager::Awake() {}
void OneCardManager::Start() {}
void OneCardManager::OnEnable() {}
void OneCardManager::OnDisable() {}
void OneCardManager::OnDestroy() {}
void OneCardManager::OnCardAPCostChanged(void*, EventCardAPCostChanged&) {}
void OneCardManager::OnAPCostReset(void*, EventAPCostReset&) {}
void OneCardManager::OnHeroMoved(void*, EventHeroMoved&) {}
void OneCardManager::OnCardPlayed(void*, EventCardPlayed&) {}
void OneCardManager::OnComboClosed(void*, EventComboClosed&) {}
void OneCardManager::OnCardUpgraded(void*, EventCardUpgraded&) {}
void OneCardManager::RecheckPlayable() {}
void OneCardManager::Unsubscribe() {}
