#include "board/cast_delay.h"

std::function<void(HeroVisual*, engine::GameObject*, bool)> CastDelayLinks::CastFromHero;
std::function<void(HeroVisual*)> CastDelayLinks::ResumeCasting;
std::function<void(HeroVisual*)> CastDelayLinks::CastingComplete;
std::function<void(HeroVisual*)> CastDelayLinks::RefundCast;
std::function<float(HeroVisual*)> CastDelayLinks::CastingProgress;
std::function<int(HeroVisual*)> CastDelayLinks::HeroUsableAP;
std::function<int(HeroVisual*)> CastDelayLinks::AmmoAmount;
std::function<void(HeroVisual*, const std::shared_ptr<CardSkinAsset>&)> CastDelayLinks::ShowCastPortrait;
std::function<std::shared_ptr<CardAsset>(OneCardManager*)> CastDelayLinks::CardAssetOf;
std::function<engine::GameObject*(OneCardManager*)> CastDelayLinks::CardFrontOf;
std::function<engine::GameObject*(OneCardManager*)> CastDelayLinks::UnplayableDarkenOf;
std::function<void(OneCardManager*, const CardImageMaterial&)> CastDelayLinks::ApplyMaterial;
std::function<void(OneCardManager*, const std::shared_ptr<CardAsset>&)> CastDelayLinks::APCostX;
std::function<BetterCardRotation*(OneCardManager*)> CastDelayLinks::CardFaceOf;
std::function<void(BetterCardRotation*, bool)> CastDelayLinks::RotateCardToggle;
std::function<VisualStates(WhereIsTheCardOrSummon*)> CastDelayLinks::GetVisualState;
std::function<void(WhereIsTheCardOrSummon*, VisualStates)> CastDelayLinks::SetVisualState;
std::function<void(WhereIsTheCardOrSummon*)> CastDelayLinks::SetCastingSortingOrder;
std::function<void(WhereIsTheCardOrSummon*)> CastDelayLinks::SetHandSortingOrder;
std::function<void(HandVisual*)> CastDelayLinks::PlaceCards;
std::function<void(HandVisual*, engine::GameObject*)> CastDelayLinks::ResetCardToken;
std::function<void(HeroVisual*, ICharacter*, CardLogic*)> CastDelayLinks::PreviewAddAll;
std::function<void(HeroVisual*, ICharacter*, CardLogic*)> CastDelayLinks::PreviewRemoveAll;
std::function<bool(AbilityEffects*)> CastDelayLinks::PreviewHasAbility;

void CastDelayLinks::Reset() {
  CastFromHero = nullptr;
  ResumeCasting = nullptr;
  CastingComplete = nullptr;
  RefundCast = nullptr;
  CastingProgress = nullptr;
  HeroUsableAP = nullptr;
  AmmoAmount = nullptr;
  ShowCastPortrait = nullptr;
  CardAssetOf = nullptr;
  CardFrontOf = nullptr;
  UnplayableDarkenOf = nullptr;
  ApplyMaterial = nullptr;
  APCostX = nullptr;
  CardFaceOf = nullptr;
  RotateCardToggle = nullptr;
  GetVisualState = nullptr;
  SetVisualState = nullptr;
  SetCastingSortingOrder = nullptr;
  SetHandSortingOrder = nullptr;
  PlaceCards = nullptr;
  ResetCardToken = nullptr;
  PreviewAddAll = nullptr;
  PreviewRemoveAll = nullptr;
  PreviewHasAbility = nullptr;
}

void CastDelay::StartDelayTargetedAbility(int, int, int, bool) {}
void CastDelay::StartDelaySummon(int, int, int, bool) {}
void CastDelay::PlayCardNow() {}
void CastDelay::EndDelay() {}
void CastDelay::ReturnCardToHand(bool) {}
void CastDelay::RetargetToMinionRow() {}
void CastDelay::ResumeCasting() {}
void CastDelay::SendCardToDiscardPile() {}
void CastDelay::SendCardToExpend() {}
void CastDelay::ShowCardCostPlayable() {}
void CastDelay::LightUpCardPortrait() {}
void CastDelay::SetValueNumber() {}
int CastDelay::GetValueNumber(::BoardSlot*) const { return 0; }
void CastDelay::ResetXCost() {}
void CastDelay::EndRefund() {}
void CastDelay::UpdateCardLogic(int) {}
bool CastDelay::IsTop() const { return gameObject()->tag.find("Top") != std::string::npos; }
bool CastDelay::IsBottom() const { return gameObject()->tag.find("Bottom") != std::string::npos; }
void CastDelay::Awake() {}
void CastDelay::Start() {}
void CastDelay::Update() {}
void CastDelay::FindParts() {}
void CastDelay::MoveCardToCastingLocation() {}
void CastDelay::ToggleCardPlayable(bool) {}
VisualStates CastDelay::CurrentVisualState() const { return tempState; }
void CastDelay::SetVisualState(VisualStates) {}
void CastDelay::ResetHandOrder() {}
engine::GameObject* CastDelay::Token() const { return nullptr; }
engine::Routine CastDelay::RefreshPositionCO() { co_return; }
void CastDelay::Recheck() {}
