#include "commands/drag_on_target.h"

#include "battle/card_logic.h"
#include "board/id_holder.h"
#include "foundation/assets/card_asset.h"

std::function<CastDelay*(engine::GameObject*)> DragOnTargetLinks::CastDelayOf;
std::function<OneCardManager*(engine::GameObject*)> DragOnTargetLinks::CardManagerOf;
std::function<WhereIsTheCardOrSummon*(engine::GameObject*)> DragOnTargetLinks::PlacementOf;
std::function<TargetingArrowVisual*(engine::GameObject*)> DragOnTargetLinks::ArrowOf;
std::function<HeroVisual*(CastDelay*)> DragOnTargetLinks::CastHero;
std::function<std::shared_ptr<CardLogic>(CastDelay*)> DragOnTargetLinks::CastCard;
std::function<bool(CastDelay*)> DragOnTargetLinks::CardLocked;
std::function<bool(CastDelay*)> DragOnTargetLinks::CanRefund;
std::function<bool(CastDelay*)> DragOnTargetLinks::DelayRunning;
std::function<BoardSlot*(CastDelay*)> DragOnTargetLinks::CastSlot;
std::function<int(CastDelay*, BoardSlot*)> DragOnTargetLinks::GetValueNumber;
std::function<void(CastDelay*, int, int, int, bool)> DragOnTargetLinks::StartDelayTargetedAbility;
std::function<void(CastDelay*, bool)> DragOnTargetLinks::ReturnCardToHand;
std::function<void(CastDelay*)> DragOnTargetLinks::ResetXCost;
std::function<std::shared_ptr<CardAsset>(OneCardManager*)> DragOnTargetLinks::CardAssetOf;
std::function<bool(OneCardManager*)> DragOnTargetLinks::CanBePlayedNow;
std::function<void(OneCardManager*, bool)> DragOnTargetLinks::SetCanBePlayedNow;
std::function<void(OneCardManager*, const CardAsset*)> DragOnTargetLinks::APCostX;
std::function<VisualStates(WhereIsTheCardOrSummon*)> DragOnTargetLinks::VisualStateOf;
std::function<void(WhereIsTheCardOrSummon*, VisualStates)> DragOnTargetLinks::SetVisualState;
std::function<void(WhereIsTheCardOrSummon*)> DragOnTargetLinks::SetHandSortingOrder;
std::function<void(TargetingArrowVisual*, const std::shared_ptr<CardAsset>&, engine::GameObject*)>
    DragOnTargetLinks::SetArrowCard;
std::function<void(TargetingArrowVisual*, bool)> DragOnTargetLinks::SetArrowDragging;
std::function<void(TargetingArrowVisual*, const engine::Vector3&)> DragOnTargetLinks::SetArrowMousePos;
std::function<void(TargetingArrowVisual*)> DragOnTargetLinks::CancelTargetingArrow;
std::function<BoardSlot*(engine::GameObject*, const CardAsset*, Player*)> DragOnTargetLinks::TargetOfLocation;
std::function<int(HeroVisual*)> DragOnTargetLinks::HeroUsableAP;
std::function<bool(HeroVisual*)> DragOnTargetLinks::IsCasting;
std::function<bool(HeroVisual*)> DragOnTargetLinks::IsChanneling;
std::function<void(HeroVisual*, CastDelay*)> DragOnTargetLinks::QueueCasting;
std::function<void(HeroVisual*)> DragOnTargetLinks::ResumeCasting;
std::function<void(HeroVisual*, int)> DragOnTargetLinks::SetHeroAP;
std::function<void(BaseStatusEffect*, int)> DragOnTargetLinks::ChangeOverload;
std::function<void(BaseStatusEffect*, int)> DragOnTargetLinks::SpendAmmo;
std::function<void(ICharacter*, ICharacter*, CardLogic*)> DragOnTargetLinks::AddPreview;
std::function<void(ICharacter*, ICharacter*, CardLogic*)> DragOnTargetLinks::RemovePreview;
std::function<void(bool)> DragOnTargetLinks::SetPreviewsAllowed;
std::function<std::string(StatusType)> DragOnTargetLinks::LineIconString;

void DragOnTargetLinks::Reset() {
  CastDelayOf = nullptr;
  CardManagerOf = nullptr;
  PlacementOf = nullptr;
  ArrowOf = nullptr;
  CastHero = nullptr;
  CastCard = nullptr;
  CardLocked = nullptr;
  CanRefund = nullptr;
  DelayRunning = nullptr;
  CastSlot = nullptr;
  GetValueNumber = nullptr;
  StartDelayTargetedAbility = nullptr;
  ReturnCardToHand = nullptr;
  ResetXCost = nullptr;
  CardAssetOf = nullptr;
  CanBePlayedNow = nullptr;
  SetCanBePlayedNow = nullptr;
  APCostX = nullptr;
  VisualStateOf = nullptr;
  SetVisualState = nullptr;
  SetHandSortingOrder = nullptr;
  SetArrowCard = nullptr;
  SetArrowDragging = nullptr;
  SetArrowMousePos = nullptr;
  CancelTargetingArrow = nullptr;
  TargetOfLocation = nullptr;
  HeroUsableAP = nullptr;
  IsCasting = nullptr;
  IsChanneling = nullptr;
  QueueCasting = nullptr;
  ResumeCasting = nullptr;
  SetHeroAP = nullptr;
  ChangeOverload = nullptr;
  SpendAmmo = nullptr;
  AddPreview = nullptr;
  RemovePreview = nullptr;
  SetPreviewsAllowed = nullptr;
  LineIconString = nullptr;
}

DragOnTarget::DragOnTarget()
    : Targets(static_cast<TargetingOptions>(4)),
      tempVisualState(static_cast<VisualStates>(0)),
      tac(static_cast<TargetingArrowColor>(0)) {}

int DragOnTarget::CardID() const {
  IDHolder* holder = GetComponentInParent<IDHolder>();
  return holder ? holder->UniqueID() : -1;
}
HeroVisual* DragOnTarget::Owner() const { return nullptr; }
bool DragOnTarget::CanDrag() const { return DraggableActions::CanDrag(); }
bool DragOnTarget::CanRefund() const { return false; }
void DragOnTarget::OnStartDrag() {}
void DragOnTarget::OnDraggingInUpdate() {}
void DragOnTarget::OnEndDrag() {}
void DragOnTarget::ReturnCardToHand() {}
void DragOnTarget::IsDragging() {}
void DragOnTarget::SetTurnNumber(int) {}
void DragOnTarget::UpdateTargetingLocationColor() {}
void DragOnTarget::ChangeColor(TargetingArrowColor) {}
void DragOnTarget::ResetArrow() {}
void DragOnTarget::ResetCard() {}
bool DragOnTarget::IsXCost(const CardAsset& card, const char* kind) {
  return card.AbilityScriptName.find(kind) != std::string::npos ||
         card.AbilityScriptName_Second.find(kind) != std::string::npos ||
         card.AbilityScriptName_Third.find(kind) != std::string::npos;
}
void DragOnTarget::Awake() {}

void InstallDragOnTargetLinks() {}
