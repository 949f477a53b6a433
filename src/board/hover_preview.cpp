#include "board/hover_preview.h"

#include <exception>
#include <string>

#include "battle/battle_context.h"
#include "battle/battle_run_hooks.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/targeting_arrow_visual.h"
#include "board/id_holder.h"
#include "board/status_icon_links.h"
#include "board/where_is_the_card_or_summon.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/log/game_log.h"

bool HoverPreview::_PreviewsAllowed = true;
engine::Ref<HoverPreview> HoverPreview::_currentlyViewing;

namespace {

bool BoardInteractionOn() {
  return !BoardManager::instance || BoardManager::instance->BoardInteractionON;
}


// Hover follows the first touch and the mouse pointer; other fingers and buttons do not count.
bool CountedPointer(const engine::PointerEventData& d) { return d.pointerId == 0 || d.pointerId == -1; }

std::shared_ptr<CardAsset> AssetOf(OneCardManager* view) { return view ? view->cardAsset : nullptr; }

HeroVisual* OwnerOf(OneCardManager* view) { return view ? view->HeroOwner() : nullptr; }

// The cast delay's targeting arrow shows or hides the slots its hit covers.
void DamageText(CastDelay* cd, bool on) {
  if (cd && cd->targetingArrow) cd->targetingArrow->OnRollToggle_DamageText(on);
}

void ClearHoveredCard() { board_views::SetHoveredCard(nullptr); }

void LowerFront(BetterCardRotation* rotation) {
  if (!rotation || !rotation->CardFront) return;
  engine::tween::Kill(rotation->CardFront->transform());
  rotation->CardFront->transform()->localPosition = {0, 0, 0};
  rotation->CardFront->transform()->localScale = {1, 1, 1};
}

}  // namespace

HoverPreview* HoverPreview::currentlyViewing() { return _currentlyViewing.get(); }

void HoverPreview::ResetShared() {
  _PreviewsAllowed = true;
  _currentlyViewing = nullptr;
}

void HoverPreview::SetPreviewsAllowed(bool value) {
  _PreviewsAllowed = value;
  if (!value) StopViewed();
}

void HoverPreview::StopViewed() {
  HoverPreview* viewed = _currentlyViewing.get();
  if (!viewed || !BoardInteractionOn()) return;
  BattleRunHooks::Current().TogglePreviewCard(false, false, true);
  if (viewed->HoverBorder) viewed->HoverBorder->SetActive(false);
  LowerFront(viewed->CardRotation);
  ClearHoveredCard();
  _currentlyViewing = nullptr;
}

void HoverPreview::SetThisPreviewEnabled(bool value) {
  _thisPreviewEnabled = value;
  if (!value) StopThisPreview();
}

void HoverPreview::Awake() {
  // The shared switch and the viewed preview belong to one application run.
  static const bool hooked = (engine::Application::AddResetHook([] { ResetShared(); }), true);
  (void)hooked;
  _thisPreviewEnabled = ActivateOnCreate;
  if (!_thisPreviewEnabled) StopThisPreview();
}

void HoverPreview::Start() { FindParts(); }

void HoverPreview::FindParts() {
  _partsFound = true;
  CardRotation = GetComponentInParent<BetterCardRotation>();
  whereCard = GetComponentInParent<WhereIsTheCardOrSummon>();
  HandVis = GetComponentInParent<HandVisual>();
  ocm = GetComponentInParent<OneCardManager>();
  // The token's pending cast: on the token or above it, else among its children.
  _cd = GetComponentInParent<CastDelay>();
  if (!_cd) _cd = GetComponentInChildren<CastDelay>(true);
  _startingScale = transform()->localScale;
  _enemyCard = gameObject()->tag.find("Top") != std::string::npos;
}

void HoverPreview::OnDestroy() {
  if (_currentlyViewing == engine::Ref<HoverPreview>(this)) _currentlyViewing = nullptr;
}

void HoverPreview::StartPreview() {
  OverCollider = true;
  if (_PreviewsAllowed && _thisPreviewEnabled) PreviewThisObject();
}

void HoverPreview::PreviewThisObject() {
  if (!BoardInteractionOn()) return;
  if (!_partsFound) FindParts();
  if (HoverBorder) HoverBorder->SetActive(true);
  if (_enemyCard) return;
  if (whereCard) whereCard->BringToFront();
  if (CardRotation && CardRotation->CardFront) {
    engine::Transform* front = CardRotation->CardFront->transform();
    engine::tween::Kill(front);
    engine::tween::LocalMoveY(front, RISE_Y, RISE_SECS).SetEase(engine::Ease::OutQuad);
    // Read at a glance: the hovered card shows half as large again, whole on screen.
    engine::tween::Scale(front, RISE_SCALE, RISE_SECS).SetEase(engine::Ease::OutQuad);
  }
  board_views::SetHoveredCard(gameObject());
  if (ocm) {
    BattleRunHooks::Current().SetPreviewCard(AssetOf(ocm), OwnerOf(ocm), true);
    BattleRunHooks::Current().TogglePreviewCard(true, true, true);
  }
  _currentlyViewing = this;
  LoadGauntletPreviewCard();
}

void HoverPreview::LoadGauntletPreviewCard() {
  if (!BattleContext::InBattle() || CardLoaded) return;
  if (ocm) {
    BattleRunHooks::Current().SetPreviewCard(AssetOf(ocm), OwnerOf(ocm), true);
    BattleRunHooks::Current().TogglePreviewCard(true, true, true);
  }
  if (_cd && _cd->delayRunning) DamageText(_cd, true);
  CardLoaded = true;
}

void HoverPreview::StopThisPreview() {
  CardLoaded = false;
  if (!BoardInteractionOn()) return;
  try {
    BattleRunHooks::Current().TogglePreviewCard(false, false, true);
    if (HoverBorder) HoverBorder->SetActive(false);
    LowerFront(CardRotation);
    if (!_enemyCard && whereCard) whereCard->SetHandSortingOrder();
    if (_cd) DamageText(_cd, false);
  } catch (const std::exception& e) {
    GameLog::Error(e.what());
  }
  if (_currentlyViewing == engine::Ref<HoverPreview>(this)) _currentlyViewing = nullptr;
}

bool HoverPreview::PreviewingSomeCard() {
  if (!_PreviewsAllowed) return false;
  for (HoverPreview* p : engine::GameObject::FindObjectsOfType<HoverPreview>())
    if (p->OverCollider && p->_thisPreviewEnabled) return true;
  return false;
}

void HoverPreview::PopScaleUp() { engine::tween::Scale(transform(), _scaleUpSize, POP_SECS); }

void HoverPreview::ResetScale() { engine::tween::Scale(transform(), _startingScale, RESET_SECS); }

void HoverPreview::OnPointerEnter(engine::PointerEventData& data) {
  if (CountedPointer(data)) StartPreview();
}

void HoverPreview::OnPointerDown(engine::PointerEventData& data) {
  if (CountedPointer(data)) StartPreview();
}

void HoverPreview::OnPointerClick(engine::PointerEventData& data) {
  if (!CountedPointer(data)) return;
  if (!deckBuilder) StartPreview();
  if (board_views::IsDragging()) StopThisPreview();
  OverCollider = false;
  ClearHoveredCard();
}

void HoverPreview::OnPointerExit(engine::PointerEventData& data) {
  if (!CountedPointer(data)) return;
  OverCollider = false;
  StopThisPreview();
}

void HoverPreview::LateUpdate() {
  if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended) {
    StopThisPreview();
    OverCollider = false;
    ClearHoveredCard();
  }
}

// ---- BetterCardRotation ----

void BetterCardRotation::RotateCardToggle(bool facingPlayer) {
  if (CardFront) CardFront->SetActive(facingPlayer);
  if (CardBack) CardBack->SetActive(!facingPlayer);
  if (!facingPlayer) return;
  // A token read while face down left its text empty and its pictures for later
  // (OneCardManager::ReadCardFromAsset); turned over, it shows them as a token read face up does.
  OneCardManager* view = GetComponent<OneCardManager>();
  if (view && view->IsCardToken && view->descBox1 && view->descBox1->text().empty()) view->FillCardText();
  if (view) view->FillPendingFront();
}

// ---- PropogateDrag ----

void PropogateDrag::Start() {
  if (ScrollView) Propogate();
}

void PropogateDrag::Propogate() { _relaying = true; }

void PropogateDrag::OnBeginDrag(engine::PointerEventData& data) {
  if (_relaying && ScrollView) ScrollView->OnBeginDrag(data);
}

void PropogateDrag::OnDrag(engine::PointerEventData& data) {
  if (_relaying && ScrollView) ScrollView->OnDrag(data);
}

void PropogateDrag::OnEndDrag(engine::PointerEventData& data) {
  if (_relaying && ScrollView) ScrollView->OnEndDrag(data);
}

void PropogateDrag::OnInitializePotentialDrag(engine::PointerEventData& data) {
  if (_relaying && ScrollView) ScrollView->OnInitializePotentialDrag(data);
}

void PropogateDrag::OnScroll(engine::PointerEventData& data) {
  if (_relaying && ScrollView) ScrollView->OnScroll(data);
}

// ---- TrashVisual ----

void TrashVisual::TrashCard(engine::GameObject* card, HeroVisual* hero) {
  if (!card || !hero) return;
  IDHolder* id = card->GetComponentInParent<IDHolder>();
  if (!id) {
    GameLog::Warning("No card id found on " + card->name + " to trash");
    return;
  }
  hero->TrashCard(id->UniqueID(), true);
}

// ---- UpgradeTokenVisual ----

void UpgradeTokenVisual::AddToken(engine::GameObject*, int tokensToAdd) {
  upgradeTokens += tokensToAdd;
  if (Owner) Owner->SetMinionUpgradeTokens(upgradeTokens);
}

void UpgradeTokenVisual::SpendToken(int amount) {
  upgradeTokens -= amount;
  if (Owner) Owner->SetMinionUpgradeTokens(upgradeTokens);
}
