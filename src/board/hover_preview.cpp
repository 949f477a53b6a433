/*
 * Turns pointer and touch events on a card token into a raised card front, a lit border and the
 * run's preview card, and undoes them when the pointer leaves or the first touch ends. Enter,
 * press and release go through StartPreview, whose two switches (one shared, one per object) must
 * both be on; exit and a lifted finger go through StopThisPreview. Parts are looked up among the
 * token's relatives by FindParts before the first use, then read through Held, which tolerates
 * parts that have disappeared. The smaller components at the end flip a card, relay drags to a
 * list, trash a card and count upgrade tokens.
 */
#include "board/hover_preview.h"

#include <cstdint>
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
#include "board/status_icon_links.h"
#include "board/targeting_arrow_visual.h"
#include "board/where_is_the_card_or_summon.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/characters/id_holder.h"
#include "foundation/log/game_log.h"

bool HoverPreview::_PreviewsAllowed = true;
engine::Ref<HoverPreview> HoverPreview::_currentlyViewing;

namespace {

// Without a board manager, interaction counts as on, so previews also work in scenes that have no
// board.
bool BoardInteractionOn() { return !BoardManager::instance || BoardManager::instance->BoardInteractionON; }

// Hover follows the first touch and the mouse pointer; other fingers and buttons do not count.
bool CountedPointer(const engine::PointerEventData& d) { return d.pointerId == 0 || d.pointerId == -1; }

std::shared_ptr<CardAsset> AssetOf(OneCardManager* view) { return view ? view->cardAsset : nullptr; }

HeroVisual* OwnerOf(OneCardManager* view) { return view ? view->HeroOwner() : nullptr; }

// The cast delay's targeting arrow shows or hides the slots its hit covers.
void DamageText(CastDelay* cd, bool on) {
  if (cd && cd->targetingArrow) cd->targetingArrow->OnRollToggle_DamageText(on);
}

void ClearHoveredCard() { board_views::SetHoveredCard(nullptr); }

// The held parts, one bit each for the note that one is gone.
enum HeldPart : unsigned { kRotationPart = 1, kPlacePart = 2, kViewPart = 4, kCastPart = 8 };

// Whether the first touch ended this frame. Every preview asks in its LateUpdate; the input is
// read again only when its state may have changed, so a frame without input reads it not at all.
bool FirstTouchEnded() {
  // These statics are shared by all previews: the first caller after an input change reads the
  // touch and the others reuse its answer. The answer stays true until the change counter moves
  // again.
  static uint64_t readAt = 0;
  static bool ended = false;
  const uint64_t changes = engine::Input::stateChanges();
  if (changes != readAt) {
    readAt = changes;
    ended = engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
  }
  return ended;
}

// Snaps the front back instead of tweening it. The kill comes first, since a rise still running
// would go on moving the front after the reset.
void LowerFront(BetterCardRotation* rotation) {
  if (!rotation || !rotation->CardFront) return;
  engine::tween::Kill(rotation->CardFront->transform());
  rotation->CardFront->transform()->SetLocalPosition({0, 0, 0});
  rotation->CardFront->transform()->SetLocalScale({1, 1, 1});
}

}  // namespace

HoverPreview* HoverPreview::currentlyViewing() { return _currentlyViewing.get(); }

template <class T>
T* HoverPreview::Held(const engine::Ref<T>& part, unsigned bit, const char* what) {
  if (T* p = part.get()) return p;
  // A handle never given a part names none; one that named a part now gone is said once.
  if (part == engine::Ref<T>() || (_goneLogged & bit)) return nullptr;
  // The bit is set so that later calls return null silently. With the place (2) and the cast delay
  // (8) both gone the mask is 10, and a lost card view (4) would still be logged.
  _goneLogged |= bit;
  GameLog::Warning(std::string("HoverPreview - the ") + what + " of " + gameObject()->name +
                   " is gone; the preview goes on without it");
  return nullptr;
}

void HoverPreview::ResetShared() {
  _PreviewsAllowed = true;
  _currentlyViewing = nullptr;
}

// The switch is stored first and stays stored even if StopViewed returns early because board
// interaction is off.
void HoverPreview::SetPreviewsAllowed(bool value) {
  _PreviewsAllowed = value;
  if (!value) StopViewed();
}

void HoverPreview::StopViewed() {
  HoverPreview* viewed = _currentlyViewing.get();
  if (!viewed || !BoardInteractionOn()) return;
  BattleRunHooks::Current().TogglePreviewCard(false, false, true);
  if (viewed->HoverBorder) viewed->HoverBorder->SetActive(false);
  LowerFront(viewed->Held(viewed->CardRotation, kRotationPart, "card rotation"));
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

// Start runs this, and PreviewThisObject does when a pointer event arrives before that. Each run
// looks the parts up afresh, forgets which losses were logged and takes the present scale as the
// one ResetScale returns to, so it belongs at a moment when the object is at its resting scale.
void HoverPreview::FindParts() {
  _partsFound = true;
  _goneLogged = 0;
  CardRotation = GetComponentInParent<BetterCardRotation>();
  whereCard = GetComponentInParent<WhereIsTheCardOrSummon>();
  HandVis = GetComponentInParent<HandVisual>();
  ocm = GetComponentInParent<OneCardManager>();
  // The token's pending cast: on the token or above it, else among its children.
  CastDelay* cd = GetComponentInParent<CastDelay>();
  _cd = cd ? cd : GetComponentInChildren<CastDelay>(true);
  _startingScale = transform()->localScale();
  // A case-sensitive match anywhere in the tag: "TopCard" counts, "topCard" does not.
  _enemyCard = gameObject()->tag.find("Top") != std::string::npos;
}

void HoverPreview::OnDestroy() {
  // Another preview may have taken over the shared handle, so it is cleared only if it still names
  // this one.
  if (_currentlyViewing == engine::Ref<HoverPreview>(this)) _currentlyViewing = nullptr;
}

void HoverPreview::StartPreview() {
  // Recorded even when the switches forbid a preview, so PreviewingSomeCard counts this object
  // once they are turned on, without a new enter event.
  OverCollider = true;
  if (_PreviewsAllowed && _thisPreviewEnabled) PreviewThisObject();
}

void HoverPreview::PreviewThisObject() {
  if (!BoardInteractionOn()) return;
  if (!_partsFound) FindParts();
  if (HoverBorder) HoverBorder->SetActive(true);
  // An enemy card gets its border only: it does not rise, does not become the hovered card and is
  // never the viewed preview.
  if (_enemyCard) return;
  if (WhereIsTheCardOrSummon* where = Held(whereCard, kPlacePart, "card place")) where->BringToFront();
  BetterCardRotation* rotation = Held(CardRotation, kRotationPart, "card rotation");
  if (rotation && rotation->CardFront) {
    engine::Transform* front = rotation->CardFront->transform();
    // Enter and press can both start a preview of the same card. Ending the earlier tweens keeps
    // two rises from running on one front; the new ones go on from wherever it stands.
    engine::tween::Kill(front);
    engine::tween::LocalMoveY(front, RISE_Y, RISE_SECS).SetEase(engine::Ease::OutQuad);
    // Read at a glance: the hovered card shows half as large again, whole on screen.
    engine::tween::Scale(front, RISE_SCALE, RISE_SECS).SetEase(engine::Ease::OutQuad);
  }
  board_views::SetHoveredCard(gameObject());
  if (OneCardManager* view = Held(ocm, kViewPart, "card view")) {
    BattleRunHooks::Current().SetPreviewCard(AssetOf(view), OwnerOf(view), true);
    BattleRunHooks::Current().TogglePreviewCard(true, true, true);
  }
  _currentlyViewing = this;
  LoadGauntletPreviewCard();
}

void HoverPreview::LoadGauntletPreviewCard() {
  // CardLoaded lets this run once per preview in battle; StopThisPreview opens it again. Outside
  // battle the flag stays false.
  if (!BattleContext::InBattle() || CardLoaded) return;
  if (OneCardManager* view = Held(ocm, kViewPart, "card view")) {
    BattleRunHooks::Current().SetPreviewCard(AssetOf(view), OwnerOf(view), true);
    BattleRunHooks::Current().TogglePreviewCard(true, true, true);
  }
  CastDelay* cd = Held(_cd, kCastPart, "cast delay");
  if (cd && cd->delayRunning) DamageText(cd, true);
  CardLoaded = true;
}

void HoverPreview::StopThisPreview() {
  // Reset ahead of the interaction check, so the next preview loads its card even if this stop
  // goes no further.
  CardLoaded = false;
  if (!BoardInteractionOn()) return;
  // A standard exception from the hooks or the views is logged here, so the shared handle below is
  // still released.
  try {
    BattleRunHooks::Current().TogglePreviewCard(false, false, true);
    if (HoverBorder) HoverBorder->SetActive(false);
    LowerFront(Held(CardRotation, kRotationPart, "card rotation"));
    if (!_enemyCard)
      if (WhereIsTheCardOrSummon* where = Held(whereCard, kPlacePart, "card place")) where->SetHandSortingOrder();
    // Hidden without asking whether the delay still runs, because it may have ended while the
    // slots were showing.
    DamageText(Held(_cd, kCastPart, "cast delay"), false);
  } catch (const std::exception& e) {
    GameLog::Error(e.what());
  }
  if (_currentlyViewing == engine::Ref<HoverPreview>(this)) _currentlyViewing = nullptr;
}

bool HoverPreview::PreviewingSomeCard() {
  if (!_PreviewsAllowed) return false;
  // Judged by the pointer, not by what is shown: an enemy card under the pointer counts too.
  for (HoverPreview* p : engine::GameObject::FindObjectsOfType<HoverPreview>())
    if (p->OverCollider && p->_thisPreviewEnabled) return true;
  return false;
}

// Scales the whole object, while the hover rise scales only the card front beneath the rotation
// part.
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
  // Must follow StartPreview, which sets both the flag and the hovered card. After a plain click
  // the preview stays up, but the card no longer counts as hovered.
  OverCollider = false;
  ClearHoveredCard();
}

void HoverPreview::OnPointerExit(engine::PointerEventData& data) {
  if (!CountedPointer(data)) return;
  OverCollider = false;
  StopThisPreview();
}

void HoverPreview::LateUpdate() {
  // Every preview that updates sees the same ended touch, so each stops itself, whether or not it
  // was the one being viewed.
  if (FirstTouchEnded()) {
    StopThisPreview();
    OverCollider = false;
    ClearHoveredCard();
  }
}

uint64_t HoverPreview::QuietFrames(const engine::FrameSpan& coming) const {
  // Zero while an ended touch is still the latest input, so LateUpdate is not passed over;
  // otherwise all the coming frames are quiet.
  return FirstTouchEnded() ? 0 : coming.frames;
}

// ---- BetterCardRotation ----

void BetterCardRotation::RotateCardToggle(bool facingPlayer) {
  if (CardFront) CardFront->SetActive(facingPlayer);
  if (CardBack) CardBack->SetActive(!facingPlayer);
  if (!facingPlayer) return;
  // A token read while face down left its text empty and its pictures for later
  // (OneCardManager::ReadCardFromAsset); turned over, it shows them as a token read face up does.
  OneCardManager* view = GetComponent<OneCardManager>();
  if (view) view->FillHiddenFront();
}

// ---- PropogateDrag ----

void PropogateDrag::Start() {
  // A list item given its ScrollView later has to call Propogate itself.
  if (ScrollView) Propogate();
}

// Only sets a flag, so repeated calls change nothing. The handlers check ScrollView at each
// gesture, and it may therefore be assigned afterwards.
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
  // The id is searched for upwards from the given object, so a child of the token can be passed as
  // the card.
  IDHolder* id = card->GetComponentInParent<IDHolder>();
  if (!id) {
    GameLog::Warning("No card id found on " + card->name + " to trash");
    return;
  }
  hero->TrashCard(id->UniqueID(), true);
}

// ---- UpgradeTokenVisual ----

void UpgradeTokenVisual::AddToken(engine::GameObject*, int tokensToAdd) {
  // The running total is kept here and the owner is given the total, not the difference: 2 tokens
  // plus 3 sets the owner to 5. Without an owner the count still changes.
  upgradeTokens += tokensToAdd;
  if (Owner) Owner->SetMinionUpgradeTokens(upgradeTokens);
}

void UpgradeTokenVisual::SpendToken(int amount) {
  // The amount is taken as given and not compared with the count; spending 2 of 5 sets the owner
  // to 3.
  upgradeTokens -= amount;
  if (Owner) Owner->SetMinionUpgradeTokens(upgradeTokens);
}
