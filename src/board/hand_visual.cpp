#include "board/hand_visual.h"

#include <stdexcept>

void HandVisual::GivePlayerACard(CardLogic*, bool, bool, int, bool) {}
void HandVisual::AddCard(engine::GameObject* c) { CardsInHand.insert(CardsInHand.begin(), c); }
void HandVisual::RemoveCard(engine::GameObject*) {}
void HandVisual::RemoveCardAtIndex(int) {}
void HandVisual::RemoveAllCards() { CardsInHand.clear(); }
void HandVisual::ClearLeftoverCardTokens() {}
void HandVisual::ResetCardToken(engine::GameObject*) {}
void HandVisual::PositionCards() {}
void HandVisual::PlaceCardsOnNewSlots() {}
void HandVisual::UpdatePlacementOfSlots() {}
void HandVisual::UpdateCardSlotPositions() {}
void HandVisual::UpdateCardRange() {}
bool HandVisual::HandContainsUlt() const { return false; }
engine::GameObject* HandVisual::GetACardAtIndex(int index) const { return CardsInHand.at(static_cast<size_t>(index)); }
void HandVisual::EnableCardsInHand() {}
void HandVisual::DisableCardsInHand() {}
CardLogic* HandVisual::LogicOf(engine::GameObject*) { return nullptr; }
OneCardManager* HandVisual::ViewOf(engine::GameObject*) { return nullptr; }
void HandVisual::SetAPCost(int) {}
void HandVisual::SetAPCostSpecificCard(int, const CardAsset*) {}
void HandVisual::ReduceAPCost(int) {}
void HandVisual::ResetAPCost() {}
void HandVisual::DazeAPCost() {}
void HandVisual::RefreshCardsInHandDescriptions() {}
engine::GameObject* HandVisual::CreateACardAtPosition(const CardAsset&, const engine::Vector3&, const engine::Vector3&) {
  return nullptr;
}
engine::GameObject* HandVisual::GetNewCardToken() { return nullptr; }
void HandVisual::PlayAnAbilityFromHand(int) {}
void HandVisual::PlayAnAbilityFromHand(engine::GameObject*) {}
int HandVisual::RangeMarksFor(int) { return 0; }
void HandVisual::Start() {}
engine::GameObject* HandVisual::MakePooledToken() { return nullptr; }
engine::Routine HandVisual::DelayedPositionCO() { co_return; }
engine::Routine HandVisual::ReduceCostCO(int, int) { co_return; }
bool HandVisual::IsEnemySideHand() const { return false; }

void InstallHandLinks() {}
