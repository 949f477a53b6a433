/*
 * Aims a card by pulling an arrow out of it and casts it on the character in the slot under the
 * arrow's tip. The start of a drag settles variable costs and lights the targets, the frame step
 * redraws the line and previews the slot under the tip, and the release makes its own ray test and
 * either calls Cast or puts the card back. Cast settles overload, ammo and AP and hands over to
 * the cast delay, from which ReturnCardToHand can take the card back. The dragging flag tells a
 * press from a drag, and tempVisualState holds the state to return to.
 */
#include "commands/drag_on_target.h"

#include <cmath>
#include <exception>

#include "battle/battle_context.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_channeling.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/cast_delay.h"
#include "board/damage_effects.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/hover_preview.h"
#include "board/lane_targeting_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "board/preview_damage.h"
#include "board/status_icon_links.h"
#include "board/targeting_arrow_visual.h"
#include "board/where_is_the_card_or_summon.h"
#include "commands/card_commands.h"
#include "commands/draggable_hand_input.h"
#include "effects/resources/ammo.h"
#include "effects/resources/overload_effects.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/graphic.h"
#include "engine/world/camera.h"
#include "engine/world/line_renderer.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "status/base_status_effect.h"

namespace {

// The values of the neighbours' enumerations the drag uses (fixed numbers).
constexpr VisualStates kDraggingState = static_cast<VisualStates>(5);
// These values are cast to TargetingArrowColor and cast back in ChangeColor's switch, so the
// numbers, not the names, link the two enumerations.
enum Arrow : int { Blue = 0, Yellow = 1, Red = 2, Grey = 3, Purple = 4, Green = 5, Orange = 6, Unplayable = 7 };

// Looked for inside a card's ability script names; a match makes its cost or ammo depend on what
// the hero holds at that moment.
constexpr const char* PER_AP = "PerAP";
constexpr const char* PER_OVERLOAD_ALL = "PerOverloadAll";
constexpr const char* PER_AMMO = "PerAmmo";

// Child names of the tip, as its builder makes them.
constexpr const char* TRIANGLE = "Triangle";
constexpr const char* STAR = "Star";
constexpr const char* EFFECT_ICON = "EffectIcon";
constexpr const char* VALUE_GROUP = "ValueGroup";
// This text and the next one hang under the value group, so Awake searches for them there and not
// directly under the tip.
constexpr const char* TURN_NUM = "TurnNum";
constexpr const char* COMBO_NUM = "ComboNum";
constexpr const char* SPLASH_ICON = "SplashIcon";

// Gives null for a missing root, a missing child or a child without the component, so a tip built
// with fewer parts still wakes.
template <class T>
T* ChildComponent(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

BoardManager* Board() { return BoardManager::instance; }

bool TurnHold() { return GameManager::Instance && GameManager::Instance->TurnHold; }

bool HasFlag(HeroVisual* hero, HeroEffects flag) { return hero && hero->Effects() && hero->Effects()->Has(flag); }

// The id of a character: its own, or the one registered for its object.
int TargetID(ICharacter* c) {
  // -1 means no character at all, while 0 means a character for which neither IdOf nor an id
  // holder gives an id.
  if (!c) return -1;
  if (int id = IdOf(c)) return id;
  engine::GameObject* go = c->gameObject();
  IDHolder* holder = go ? go->GetComponent<IDHolder>() : nullptr;
  return holder ? holder->UniqueID() : 0;
}

// The card the cast delay carries: its battle card, else the one registered under its id.
std::shared_ptr<CardLogic> CastCardOf(CastDelay* cd) {
  if (!cd) return nullptr;
  if (cd->cl) return cd->cl;
  return cd->UniqueID > 0 && CardLogic::CardCreated(cd->UniqueID) ? CardLogic::Get(cd->UniqueID) : nullptr;
}

bool Channeling(HeroVisual* hero) { return hero && hero->Channeling() && hero->Channeling()->IsActive; }

// The drag hands the previews the battle hero; a caster of another kind previews nothing.
void AddPreview(ICharacter* caster, ICharacter* target, CardLogic* card) {
  PreviewDamage::AddAll(dynamic_cast<HeroVisual*>(caster), target, card);
}
void RemovePreview(ICharacter* caster, ICharacter* target, CardLogic* card) {
  PreviewDamage::RemoveAll(dynamic_cast<HeroVisual*>(caster), target, card);
}

}  // namespace

DragOnTarget::DragOnTarget()
    : Targets(static_cast<TargetingOptions>(4)),
      tempVisualState(static_cast<VisualStates>(0)),
      tac(static_cast<TargetingArrowColor>(Grey)) {}

// ---- parts ----

void DragOnTarget::Awake() {
  sr = GetComponent<engine::SpriteRenderer>();
  // Only the tip's own line: the card's other lines (its cast's arrow) are not the drag's.
  lr = GetComponent<engine::LineRenderer>();
  if (engine::Transform* t = transform()->Find(TRIANGLE)) {
    triangle = t;
    triangleSR = t->gameObject()->GetComponent<engine::SpriteRenderer>();
  }
  _starSR = ChildComponent<engine::SpriteRenderer>(transform(), STAR);
  _effectIcon = ChildComponent<engine::SpriteRenderer>(transform(), EFFECT_ICON);
  if (engine::Transform* g = transform()->Find(VALUE_GROUP)) {
    _endOfLineValueGroup = g->gameObject();
    _turnNumText = ChildComponent<engine::Text>(g, TURN_NUM);
    _comboNumText = ChildComponent<engine::Text>(g, COMBO_NUM);
  }
  if (engine::Transform* s = transform()->Find(SPLASH_ICON)) _splashIcon = s->gameObject();
  // The arrow draws above the board, in the casting layer; the line is off until a drag.
  for (engine::WorldRenderer* r : {static_cast<engine::WorldRenderer*>(lr), static_cast<engine::WorldRenderer*>(sr),
                                   static_cast<engine::WorldRenderer*>(triangleSR)})
    if (r) r->sortingLayerName = "Casting";
  // At rest the arrow is folded into the card, as after a drag: its head and the tip's mark are
  // not drawn over the card.
  if (sr) sr->SetEnabled(false);
  // Has to follow the lookups above, since it can hide only the parts whose links are already
  // filled.
  HideArrowParts();
  FindParts();
}

void DragOnTarget::FindParts() {
  // The cast delay and the card view sit on the card (the tip's parent), the arrow among the
  // card's children.
  if (!cd) cd = GetComponent<::CastDelay>();
  // The tip's own object is tried first, then the parents, where the card keeps its cast delay.
  if (!cd) cd = GetComponentInParent<::CastDelay>();
  if (!manager) manager = GetComponentInParent<OneCardManager>();
  // The cast delay's own link to the card view wins over the search through the parents, which is
  // why cd is looked up first.
  if (!whereIsThisCard)
    whereIsThisCard = cd && cd->whereCard ? cd->whereCard : GetComponentInParent<WhereIsTheCardOrSummon>();
  if (!_tav)
    if (engine::Transform* card = transform()->parent())
      _tav = card->gameObject()->GetComponentInChildren<TargetingArrowVisual>(true);
}

BoardSlot* DragOnTarget::TargetedSlot() const { return _targetedSlot.get(); }
ICharacter* DragOnTarget::Target() const { return _target.get(); }

int DragOnTarget::CardID() const {
  IDHolder* holder = GetComponentInParent<IDHolder>();
  return holder ? holder->UniqueID() : -1;
}

HeroVisual* DragOnTarget::Owner() const { return cd ? cd->HeroOwner() : nullptr; }

// The card carried by the cast delay wins over the id found on the parents. The result is null
// when neither leads to a created card, so callers have to test it.
std::shared_ptr<CardLogic> DragOnTarget::Card() const {
  if (std::shared_ptr<CardLogic> card = CastCardOf(cd)) return card;
  int id = CardID();
  return id > 0 && CardLogic::CardCreated(id) ? CardLogic::Get(id) : nullptr;
}

// The asset shown on the card view comes first; the battle card's asset is used only when the view
// has none.
std::shared_ptr<CardAsset> DragOnTarget::Asset() const {
  if (manager && manager->cardAsset) return manager->cardAsset;
  std::shared_ptr<CardLogic> card = Card();
  return card ? card->CardAsset : nullptr;
}

// The side is read from the tag, which AddDragOnTargetTip copies from the card.
bool DragOnTarget::IsLocalTip() const { return gameObject()->tag.find("Bottom") != std::string::npos; }

// One match in any of the three script names is enough: a second script called "DamagePerAP" would
// make the card a PER_AP card. The search is case-sensitive.
bool DragOnTarget::IsXCost(const CardAsset& card, const char* kind) {
  return card.AbilityScriptName.find(kind) != std::string::npos ||
         card.AbilityScriptName_Second.find(kind) != std::string::npos ||
         card.AbilityScriptName_Third.find(kind) != std::string::npos;
}

// Skips null entries and effects that have already ended, so a status that has run out but is
// still listed is not counted. Without a hero the answer is null.
BaseStatusEffect* DragOnTarget::FirstStatus(int effectID) const {
  HeroVisual* hero = Owner();
  if (!hero) return nullptr;
  auto list = BaseStatusEffect::GetEffects(static_cast<EffectID>(effectID), hero->ID());
  if (!list) return nullptr;
  for (BaseStatusEffect* s : *list)
    if (s && !s->Ended()) return s;
  return nullptr;
}

// ---- the strategy ----

bool DragOnTarget::CanDrag() const {
  // Before the battle begins a targeted card cannot be pulled. Without a game manager this test
  // does not block, and the base rule alone decides.
  if (GameManager::Instance && GameManager::Instance->IsPreGame) return false;
  return DraggableActions::CanDrag();
}

// A refund is possible only while the cast delay is still running.
bool DragOnTarget::CanRefund() const { return cd && cd->delayRunning; }

namespace {
int UsableAP(HeroVisual* hero) { return hero ? hero->HeroUsableAP() : 0; }
}  // namespace

// Takes X from what the hero holds now: with 4 usable AP a PER_AP card costs 4. The values are
// provisional, because Cast reads the hero's resources again at the release and a refused drop
// sets them back to 0.
void DragOnTarget::SettleXCostsAtStart() {
  std::shared_ptr<CardLogic> card = Card();
  std::shared_ptr<CardAsset> asset = Asset();
  if (!card || !asset) return;
  if (IsXCost(*asset, PER_AP)) {
    int x = UsableAP(Owner());
    GameLog::Normal("Energy Cost is " + std::to_string(x) + " on this card");
    card->SetCurrentAPCost(x);
  }
  if (IsXCost(*asset, PER_OVERLOAD_ALL))
    if (BaseStatusEffect* overload = FirstStatus(static_cast<int>(EffectID::Overload))) {
      // The whole stock of overload becomes the cost, so the same number is stored as overload
      // used and as AP cost. Without an overload status both keep their former values.
      int x = overload->Amount();
      GameLog::Normal("Overload Cost is " + std::to_string(x) + " on this card");
      card->SetOverloadedAPUsed(x);
      card->SetCurrentAPCost(x);
    }
  if (IsXCost(*asset, PER_AMMO))
    if (BaseStatusEffect* ammo = FirstStatus(static_cast<int>(EffectID::Ammo))) {
      // Ammo is recorded apart from the AP cost, which stays as it is.
      int n = ammo->Amount();
      GameLog::Normal("Ammo Cost is " + std::to_string(n) + " on this card");
      card->SetAmmoUsed(n);
    }
}

void DragOnTarget::OnStartDrag() {
  FindParts();
  engine::Vector3 mouse = engine::Input::mousePosition();
  // The threshold in OnDraggingInUpdate is measured from this point.
  initialPosition = mouse;
  dragging = false;
  SetTurnNumber(cd ? cd->GetValueNumber(nullptr) : 0);
  SettleXCostsAtStart();
  IsDragging();
  // Raised even when IsDragging has refused the drag, because that call merely returns. OnEndDrag
  // raises the matching end event on both of its main paths.
  EventCardStartDrag record(this, playerOwner(), Owner());
  EventCardStartDrag::Trigger(this, record);
}

void DragOnTarget::IsDragging() {
  BoardManager* board = Board();
  if (!CanDrag()) {
    if (board) board->ResetTargetingLocations();
    return;
  }
  if (whereIsThisCard) {
    // The set-up runs twice per drag; the state to go back to is the one before the first.
    VisualStates now = whereIsThisCard->VisualState();
    if (now != kDraggingState) tempVisualState = now;
    whereIsThisCard->SetVisualState(kDraggingState);
  }
  if (lr) lr->SetEnabled(true);
  HeroVisual* hero = Owner();
  std::shared_ptr<CardAsset> asset = Asset();
  if (board && hero && asset) {
    // Rebuilt from the slots lit just now, since RemovePreviews walks this list. A slot that
    // disappears later reads as null through its reference and is skipped there.
    _targetingSpots.clear();
    for (BoardSlot* slot : board->CreateTargetingLocations(hero, asset.get(), false, true))
      if (slot) _targetingSpots.emplace_back(slot);
    _spotGoneLogged = false;
  }
  if (_tav) {
    _tav->ca = asset;
    _tav->SetCaster(hero);
    _tav->isDragging = true;
  }
  CardDragInput::SetIsDragging(true);
}

// Clears the preview on every slot that was offered, not just the last one aimed at, so nobody has
// to remember where the previews were shown.
void DragOnTarget::RemovePreviews() {
  std::shared_ptr<CardLogic> card = Card();
  HeroVisual* hero = Owner();
  for (const engine::Ref<BoardSlot>& spot : _targetingSpots) {
    BoardSlot* slot = spot.get();
    if (!slot) {
      // This runs in every dragged frame, so the flag limits the warning to one until IsDragging
      // sets up the slots again.
      if (!_spotGoneLogged)
        GameLog::Warning("DragOnTarget - a slot offered to card " + std::to_string(CardID()) +
                         " went during the drag; it is skipped");
      _spotGoneLogged = true;
      continue;
    }
    if (ICharacter* c = slot->Character()) RemovePreview(hero, c, card.get());
  }
}

// With single set, only the first hit counts and its answer is final, even null. Otherwise the
// hits are walked until one names a slot. If the ray meets an untagged object and then a marker,
// single gives null and the other mode gives the marker's slot.
BoardSlot* DragOnTarget::RaycastTarget(bool single) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return nullptr;
  engine::Vector3 from = cam->transform()->position();
  engine::Ray ray(from, transform()->position() - from);
  std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(ray, RAY_LENGTH);
  if (single && hits.size() > 1) hits.resize(1);
  std::shared_ptr<CardAsset> asset = Asset();
  Player* side = playerOwner();
  for (const engine::RaycastHit& hit : hits) {
    engine::GameObject* go = hit.gameObject();
    if (!go || go->tag.find(BoardTargetLocation::TAG) == std::string::npos) continue;
    // A lane's drop area answers for its lane, a slot's marker for its slot.
    BoardSlot* slot = nullptr;
    if (auto* lane = go->GetComponent<LaneTargetingVisual>()) slot = lane->GetTarget(asset.get(), side);
    else if (auto* marker = go->GetComponent<BoardTargetLocation>()) slot = marker->GetTarget(side, asset.get());
    if (slot || single) return slot;
  }
  return nullptr;
}

// Finds the slot the player evidently aimed at but was not offered, so that a failed drop can be
// explained. The first lane or hero hit decides, and other objects are passed over. Null means
// there is nothing to explain.
BoardSlot* DragOnTarget::RefusedSlot() const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return nullptr;
  engine::Vector3 from = cam->transform()->position();
  engine::Ray ray(from, transform()->position() - from);
  std::shared_ptr<CardAsset> asset = Asset();
  Player* side = playerOwner();
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, RAY_LENGTH)) {
    engine::GameObject* go = hit.gameObject();
    if (!go) continue;
    // A lane's drop area names the slot it aims at; a hero under the tip names its own slot.
    BoardSlot* aimed = nullptr;
    if (auto* lane = go->GetComponent<LaneTargetingVisual>()) aimed = lane->AimedSlot(asset.get(), side);
    else if (auto* hero = go->GetComponent<HeroVisual>()) {
      // Only a hero on the side the card aims at: an enemy for an attack, an ally for the rest.
      const bool enemy = hero->Owner() != side;
      if (!asset || enemy != asset->TargetsEnemyBoard()) return nullptr;
      aimed = hero->boardSlot();
    } else {
      continue;
    }
    // An active marker means the slot was on offer, so the drop did not fail for reach and no
    // notice is due.
    if (!aimed || !aimed->TargetLocation || aimed->TargetLocation->gameObject()->activeInHierarchy()) return nullptr;
    return aimed;
  }
  return nullptr;
}

void DragOnTarget::SayOutOfReach(BoardSlot* slot) const {
  // Callers may pass RefusedSlot's result straight on; null stays silent.
  if (!slot) return;
  std::shared_ptr<CardAsset> asset = Asset();
  const bool melee = asset && asset->IsMelee();
  engine::Vector3 at = slot->transform()->position();
  // The notice appears over whatever stands on the slot, and over the slot itself only when it is
  // empty.
  if (engine::GameObject* item = slot->Item()) at = item->transform()->position();
  DamageEffects::CreateNoticeEffect(at, Localizer::Get(melee ? "Drag_OutOfReach_Melee" : "Drag_OutOfReach"), 0.7f, 4,
                                    1.0f);
}

// The splash icon is not among these parts; ResetArrow and ResetCard hide it themselves.
void DragOnTarget::HideArrowParts() {
  if (lr) lr->SetEnabled(false);
  Show(triangleSR ? static_cast<engine::Component*>(triangleSR) : nullptr, false);
  // A triangle without a sprite cannot be hidden through its renderer, so its whole object is
  // switched off.
  if (triangle && !triangleSR) triangle->gameObject()->SetActive(false);
  Show(_starSR, false);
  Show(_effectIcon, false);
  Show(_turnNumText, false);
  Show(_comboNumText, false);
}

void DragOnTarget::OnDraggingInUpdate() {
  BoardManager* board = Board();
  if (!dragging) {
    engine::Vector3 mouse = engine::Input::mousePosition();
    endPosition = mouse;
    float dx = endPosition.x - initialPosition.x, dy = endPosition.y - initialPosition.y;
    // Below the threshold the press stays a click, which OnEndDrag settles without judging a
    // target or paying.
    if (dx * dx + dy * dy < DRAG_THRESHOLD_SQR) return;
    // The set-up from the press is repeated, so the offered slots are those of the moment the real
    // drag begins.
    IsDragging();
    dragging = true;
    // Held off only for the length of the drag; OnEndDrag allows the hover previews again on every
    // path.
    HoverPreview::SetPreviewsAllowed(false);
  }
  if (!CanDrag()) {
    // Control was taken away mid-drag: the arrow folds back into the card.
    if (whereIsThisCard) {
      whereIsThisCard->SetVisualState(tempVisualState);
      whereIsThisCard->SetHandSortingOrder();
    }
    transform()->SetLocalPosition(engine::Vector3::zero());
    if (sr) sr->SetEnabled(false);
    HideArrowParts();
    if (board) {
      board->ResetTargetingLocations();
      board->ResetAllTargetingOptions();
    }
    // The dragging flag stays set, so the release still takes the full path, where the card is
    // judged again and the end event is raised.
    return;
  }
  for (engine::SpriteRenderer* r : {_starSR, _effectIcon})
    if (r) r->sortingLayerName = "AboveEverything";
  engine::Transform* card = transform()->parent();
  engine::Vector3 tip = transform()->position();
  // Without a parent both ends start at the tip, and the two z offsets leave them 0.5 apart. That
  // is under the minimum length of 1 below, so no line is drawn.
  engine::Vector3 from = card ? card->position() : tip;
  from.z -= 1;
  tip.z -= 0.5f;
  if (lr) {
    if ((tip - from).magnitude() > 1) {
      lr->SetPositions({from, tip});
      lr->SetEnabled(true);
      // Places the number at a fraction of the way from the card to the tip: 0 is the card, 1 the
      // tip, 0.5 the middle. Clamping keeps it on the line for values outside that range.
      if (_endOfLineValueGroup)
        _endOfLineValueGroup->transform()->SetPosition(
            engine::Vector3::Lerp(from, tip, engine::Mathf::Clamp01(_bottomItemOffset1)));
    } else {
      lr->SetEnabled(false);
    }
  }
  if (_tav) _tav->mousePos = tip;
  if (IsLocalTip()) UpdateTargetingLocationColor();

  engine::Camera* cam = engine::Camera::main();
  bool onLocation = false;
  if (cam) {
    engine::Vector3 eye = cam->transform()->position();
    engine::RaycastHit hit;
    // Only the hit this ray reports is looked at, so something else in front of a marker keeps the
    // tip from counting as being on it.
    if (engine::Physics::Raycast(engine::Ray(eye, transform()->position() - eye), hit, RAY_LENGTH) &&
        hit.gameObject() && hit.gameObject()->tag.find(BoardTargetLocation::TAG) != std::string::npos)
      onLocation = true;
  }
  std::shared_ptr<CardLogic> cardLogic = Card();
  if (onLocation) {
    BoardSlot* slot = RaycastTarget(true);
    _targetedSlot = slot;
    if (!slot) return;
    // Has to come before AddPreview: it clears what the previous frame showed, so previews neither
    // pile up on one target nor stay behind when the tip moves to another.
    RemovePreviews();
    if (board) board->BrightenColorSingle(slot);
    AddPreview(Owner(), slot->Character(), cardLogic.get());
    SetTurnNumber(cd ? cd->GetValueNumber(slot) : 0);
    std::shared_ptr<CardAsset> asset = Asset();
    // The aimed slot is already bright. This adds the slots the card would hit besides it, and
    // kinds not listed keep the single slot.
    if (board && asset) switch (asset->affectedTargets) {
        case AffectedTargets::AOE: board->BrightenColorAOE(slot); break;
        case AffectedTargets::InALine: board->BrightenColorInALine(slot); break;
        case AffectedTargets::AllOfType: board->BrightenColorAllOfType(slot); break;
        case AffectedTargets::InARow: board->BrightenColorInARow(slot); break;
        case AffectedTargets::All: board->BrightenColorAll(slot); break;
        default: break;
      }
  } else {
    // Off any target the slot, the brightening and the previews all go, and the number falls back
    // to the card's value without a target.
    _targetedSlot = nullptr;
    if (board) board->ResetAllTargetingOptions();
    RemovePreviews();
    SetTurnNumber(cd ? cd->GetValueNumber(nullptr) : 0);
  }
}

// Colours the arrow, not the slots. It also writes to the card view: a caster that is casting,
// channelling or under one of the tested effects makes the card unplayable, and OnEndDrag reads
// that same flag at the release. It never sets the flag back to true.
void DragOnTarget::UpdateTargetingLocationColor() {
  HeroVisual* hero = Owner();
  bool casting = hero && hero->casting;
  if (HasFlag(hero, HeroEffects::Spirit) || Channeling(hero) || casting || HasFlag(hero, HeroEffects::Silenced))
    if (manager) manager->SetCanBePlayedNow(false);
  bool playable = manager && manager->CanBePlayedNow();
  if (!playable) {
    ChangeColor(static_cast<TargetingArrowColor>(Unplayable));
    return;
  }
  std::shared_ptr<CardAsset> asset = Asset();
  if (!asset) return;
  switch (asset->comboType) {
    case ComboType::None: ChangeColor(static_cast<TargetingArrowColor>(Grey)); break;
    case ComboType::Elemental: ChangeColor(static_cast<TargetingArrowColor>(Red)); break;
    case ComboType::Arcana: ChangeColor(static_cast<TargetingArrowColor>(Blue)); break;
    case ComboType::Nature: ChangeColor(static_cast<TargetingArrowColor>(Green)); break;
    case ComboType::Void: ChangeColor(static_cast<TargetingArrowColor>(Purple)); break;
    case ComboType::Light: ChangeColor(static_cast<TargetingArrowColor>(Yellow)); break;
    default: break;
  }
}

void DragOnTarget::ChangeColor(TargetingArrowColor c) {
  // bottom is the colour at the card and tip the one at the point; the line's opacity starts at
  // alphaStart and is full from alphaFullAt onwards. material points at one of this object's own
  // names, so a Look must not outlive the call.
  struct Look {
    engine::Color bottom, tip;
    float alphaStart, alphaFullAt;
    engine::Color head;
    const std::string* material;
  };
  const engine::Color grey0{0.5f, 0.5f, 0.5f, 1}, grey1{0.6f, 0.6f, 0.6f, 1};
  const engine::Color purple{1, 0, 0.92f, 1}, green{0, 1, 0.3f, 1}, yellow{1, 1, 0, 1};
  Look look;
  switch (static_cast<int>(c)) {
    // Blue alone is opaque from the card onwards; the other looks start transparent and reach full
    // opacity at 0.7 of the line.
    case Blue: look = {_blueLineBottom, _blueLineTip, 1, 0.9f, {0, 0.45f, 1, 1}, &_arcanaLineMtl}; break;
    case Red: look = {_redLineBottom, _redLineTip, 0, 0.7f, {1, 0.2f, 0, 1}, &_elementalLineMtl}; break;
    case Grey: look = {grey0, grey1, 0, 0.7f, grey1, &_greyLineMtl}; break;
    case Purple: look = {purple, purple, 0, 0.7f, purple, &_voidLineMtl}; break;
    case Green: look = {green, green, 0, 0.7f, green, &_natureLineMtl}; break;
    case Unplayable: look = {grey0, grey1, 0, 0.7f, grey1, &_unplayableLineMtl}; break;
    case Yellow:
    case Orange: look = {yellow, yellow, 0, 0.7f, yellow, &_lightLineMtl}; break;
    default: return;  // no such colour: the arrow keeps its look
  }
  tac = c;
  if (lr) {
    // Two colour keys (card end, tip end) and two alpha keys, merged into one gradient.
    engine::Color start = look.bottom, mid = engine::Color::Lerp(look.bottom, look.tip, look.alphaFullAt),
                  end = look.tip;
    // For Grey the middle key's colour is 0.5 + 0.7 * 0.1 = 0.57, just what a plain blend has at
    // that point, so the extra key shapes only the opacity: 0 at the card, 1 from 0.7 to the tip.
    start.a = look.alphaStart;
    mid.a = 1;
    end.a = 1;
    lr->colorGradient = {{0, start}, {look.alphaFullAt, mid}, {1, end}};
    lr->startColor = start;
    lr->endColor = end;
    // The art map's picture for the material; with none (no line picture is shipped) a plain line
    // in the colour's gradient.
    lr->texture = Art::Icon(*look.material).value_or("");
  }
  if (triangleSR) triangleSR->color = look.head;
  lineMaterial = *look.material;
}

// Builds the label piece by piece. For num 3 on a critical card with 2 hits, AdrenalineRush and a
// hit bonus of 1, the hits become 2 + 1 + 1 = 4 and the text is "3!" followed by a smaller "x4"
// and the status icons.
void DragOnTarget::SetTurnNumber(int num) {
  if (!_turnNumText) return;
  Show(_turnNumText, true);
  _turnNumText->SetText("");
  std::shared_ptr<CardAsset> asset = Asset();
  std::shared_ptr<CardLogic> card = Card();
  std::string text;
  // A value below 1 shows as a blank, but the status icons are still added after it.
  if (num < 1) {
    text = " ";
  } else {
    text = std::to_string(num);
    const std::string* font = nullptr;
    if (asset) switch (asset->comboType) {
        case ComboType::None: font = &_noneFontMtl; break;
        case ComboType::Elemental: font = &_elementalFontMtl; break;
        case ComboType::Arcana: font = &_arcanaFontMtl; break;
        case ComboType::Nature: font = &_natureFontMtl; break;
        case ComboType::Void: font = &_voidFontMtl; break;
        case ComboType::Light: font = &_lightFontMtl; break;
        default: break;
      }
    // A combo type without a font of its own keeps the font set before.
    if (font) {
      valueFont = *font;
      _turnNumText->SetFont(*font);
    }
    if (card && card->IsCritical) text += "!";
    if (!asset || asset->TotalHits < 1) {
      text += " ";
    } else {
      HeroVisual* hero = Owner();
      int hits = asset->TotalHits;
      if (HasFlag(hero, HeroEffects::AdrenalineRush)) ++hits;
      if (HasFlag(hero, HeroEffects::MantraOfCelerity)) ++hits;
      // A negative bonus is ignored, so it cannot lower the number of hits.
      if (card && card->HitBonusAmount >= 0) hits += card->HitBonusAmount;
      text += "<size=60%>x" + std::to_string(hits) + "</size> ";
    }
  }
  // Settings are asked for only when there is an asset, so the loop below can read its three
  // status types without a test.
  if (GlobalSettings* settings = asset ? GlobalSettings::Instance() : nullptr)
    for (StatusType type : {asset->statusType, asset->statusType_Second, asset->statusType_Third})
      if (type != StatusType::None) text += settings->GetLineIconString(type);
  _turnNumText->SetText(text);
  // Shown for cards that reach beyond one target and its neighbours. Without an asset the icon
  // keeps its present state.
  if (asset)
    Show(_splashIcon,
         asset->affectedTargets != AffectedTargets::Single && asset->affectedTargets != AffectedTargets::Adjacent);
}

// ---- release ----

void DragOnTarget::OnEndDrag() {
  FindParts();
  HoverPreview::SetPreviewsAllowed(true);
  BoardManager* board = Board();
  if (!dragging) {
    // A press that never became a drag: nothing is judged or paid.
    ResetArrow();
    // The card goes back to its hand state: the set-up at drag start put it into the dragging
    // state and told the arrow it was dragged.
    ResetCard();
    // The press may already have settled an X cost in OnStartDrag, and it has to be undone because
    // nothing was cast.
    if (cd) cd->ResetXCost();
    EventCardEndDrag record(this, nullptr, false);
    EventCardEndDrag::Trigger(this, record);
    CardDragInput::SetIsDragging(false);
  } else {
    dragging = false;
    // Looks past the first hit, unlike the frame step, so the drop does not rest on the slot
    // remembered there.
    BoardSlot* found = RaycastTarget(false);
    // A slot with nobody on it gives no target and is handled as a miss.
    _target = found ? found->Character() : nullptr;
    ICharacter* target = _target.get();
    RemovePreviews();

    HeroVisual* hero = Owner();
    std::shared_ptr<CardAsset> asset = Asset();
    std::shared_ptr<CardLogic> card = Card();
    bool playable = manager && manager->CanBePlayedNow();
    bool channeling = Channeling(hero);
    bool casting = hero && hero->casting;
    bool locked = cd && cd->CardLocked;
    // Silence does not stop artifact and minion cards.
    bool silencedOk = !HasFlag(hero, HeroEffects::Silenced) || (asset && (asset->IsArtifact || asset->IsMinion));
    // hero, card and asset are part of this test, so the branches below and Cast can use them
    // without testing again.
    bool allowed = DraggableActions::CanDrag() && playable && hero && card && asset &&
                   !HasFlag(hero, HeroEffects::Stunned) && !HasFlag(hero, HeroEffects::Sleep) && !channeling &&
                   !casting && !HasFlag(hero, HeroEffects::Stasis) && !locked && silencedOk;
    bool valid = false;
    if (!allowed) {
      if (card && asset &&
          (IsXCost(*asset, PER_AP) || IsXCost(*asset, PER_OVERLOAD_ALL) || IsXCost(*asset, PER_AMMO))) {
        // No cast follows, so the amounts settled at the drag's start are dropped and the card
        // view shows its X cost again.
        card->SetCurrentAPCost(0);
        card->SetOverloadedAPUsed(0);
        card->SetAmmoUsed(0);
        if (manager) manager->APCostX(asset.get());
      }
      ResetCard();
      ResetArrow();
    } else if (!target) {
      // Let go over a lane whose target the card cannot reach: the player is told why nothing
      // happened.
      if (IsLocalTip()) SayOutOfReach(RefusedSlot());
      if (IsXCost(*asset, PER_AP) || IsXCost(*asset, PER_OVERLOAD_ALL)) {
        card->SetCurrentAPCost(0);
        card->SetOverloadedAPUsed(0);
        if (manager) manager->APCostX(asset.get());
      }
      ResetArrow();
      ResetCard();
    } else {
      valid = true;
      Cast(found);
    }
    ResetArrow();
    // Raised once the outcome is known, so valid is true only when Cast has run.
    EventCardEndDrag record(this, target, valid);
    EventCardEndDrag::Trigger(this, record);
    CardDragInput::SetIsDragging(false);
    CardDragInput::HidePreviewCard();
  }
  if ((board = Board())) {
    board->ResetTargetingLocations();
    board->ResetAllTargetingOptions();
  }
}

// Needs a hero, which OnEndDrag has made sure of. The AP is taken before the event is raised.
void DragOnTarget::Pay(int cost) {
  HeroVisual* hero = Owner();
  hero->SetHeroAP(hero->HeroAP() - cost);
  EventAPSpentOnCard record(Card().get(), hero, cost);
  EventAPSpentOnCard::Trigger(this, record);
}

// Called only for an allowed drop with a target. The cost is worked out first, then ammo and AP
// are settled by the card's cast turn, and the cast delay starts last. side may be null and is
// tested where it is used.
void DragOnTarget::Cast(BoardSlot* found) {
  HeroVisual* hero = Owner();
  std::shared_ptr<CardAsset> asset = Asset();
  std::shared_ptr<CardLogic> card = Card();
  Player* side = IsLocalTip() ? BattleContext::LocalSide() : BattleContext::RemoteSide();

  int cost = 0;
  const bool perAP = IsXCost(*asset, PER_AP), perOverload = IsXCost(*asset, PER_OVERLOAD_ALL);
  if (perAP) {
    // Read again here, because the hero's AP may have changed since the drag began.
    cost = UsableAP(hero);
    GameLog::Normal("Energy Cost is " + std::to_string(cost) + " on this card");
    card->SetCurrentAPCost(cost);
  }
  if (!perAP && !perOverload) cost = card->CurrentAPCost();
  if (perOverload) {
    if (BaseStatusEffect* overload = FirstStatus(static_cast<int>(EffectID::Overload))) {
      cost = overload->Amount();
      GameLog::Normal("Overload Cost is " + std::to_string(cost) + " on this card");
      card->SetOverloadedAPUsed(cost);
      card->SetCurrentAPCost(cost);
    } else {
      // Without any overload such a card costs nothing.
      cost = 0;
    }
  }
  // A reduction never turns a cost into a gain of AP.
  if (HasFlag(hero, HeroEffects::ReducedAPCost) && cost > 0) --cost;
  BaseStatusEffect* ammo = FirstStatus(static_cast<int>(EffectID::Ammo));
  // A PER_AMMO card has its whole stock recorded here without spending it, while a Bullet card's
  // fixed AmmoCost is recorded and spent at once.
  if (IsXCost(*asset, PER_AMMO) && ammo) {
    card->SetAmmoUsed(ammo->Amount());
    GameLog::Normal("Ammo Cost is " + std::to_string(ammo->Amount()) + " on this card");
  } else if (asset->Bullet && ammo) {
    card->SetAmmoUsed(asset->AmmoCost);
    if (auto* stock = dynamic_cast<StatusEffect_Ammo*>(ammo)) stock->SpendAmmo(asset->AmmoCost);
  }

  // Without a game manager, or while it does not hold the turn, no AP is paid, previewed or queued
  // here; the cast delay below starts all the same.
  if (TurnHold()) {
    switch (card->CastTurn) {
      case CastTurn::Instant: {
        hero->ResumeCasting();
        if (HasFlag(hero, HeroEffects::Overload))
          if (BaseStatusEffect* overload = FirstStatus(static_cast<int>(EffectID::Overload))) {
            int b = overload->Amount();
            // Overload pays first and AP covers the rest. With a cost of 5 and 3 overload, used is
            // 3, the status loses 3 and the hero pays 2; with 7 overload, used is 5 and the hero
            // pays 0.
            int used = cost > b ? b : cost;
            cost -= used;
            card->SetOverloadedAPUsed(used);
            if (auto* stacks = dynamic_cast<StatusEffect_Overload*>(overload)) stacks->ChangeAmount(-used);
          }
        Pay(cost);
        break;
      }
      // A channelled card is paid at once, although its cast is queued like a delayed one.
      case CastTurn::Channel:
        Pay(cost);
        QueueCast(hero);
        break;
      default:
        // Nothing is taken from the hero yet; the side only shows the coming cost, which
        // ReturnCardToHand takes back if the cast is called off.
        if (side) side->PreviewAPCost(static_cast<float>(cost));
        QueueCast(hero);
        break;
    }
  }

  if (_tav) _tav->isDragging = false;
  ResetArrow();
  // A missing side is passed as -1, and the last argument is true unless the side is remote.
  if (cd)
    cd->StartDelayTargetedAbility(side ? side->ID() : -1, CardID(), TargetID(_target.get()), !(side && side->IsRemote));
  // A channelled card also queues its play command now instead of leaving that to the delay alone.
  // The slot is asked from the cast delay after it has started, with the slot found by the drop as
  // fallback, and -1 stands in for a missing slot or side.
  if (card->CastTurn == CastTurn::Channel) {
    BoardSlot* slot = cd ? cd->TargetSlot() : nullptr;
    if (!slot) slot = found;
    Player* slotSide = slot && slot->Owner ? slot->Owner->PlayerOwner : nullptr;
    std::make_shared<PlayAnAbilityCardCommand>(hero->Owner() ? hero->Owner()->ID() : -1, card->ID, slot ? slot->ID : -1,
                                               slotSide ? slotSide->ID() : -1, hero->ID(), true, -1, -1)
        ->AddToQueue();
  }
}

void DragOnTarget::QueueCast(HeroVisual* hero) { hero->QueueCasting(cd); }

// Folds the arrow into the card and puts out the markers, but leaves the card's own state alone. A
// successful release runs it twice, from Cast and from OnEndDrag; the second run finds the tip
// already at the card.
void DragOnTarget::ResetArrow() {
  engine::Transform* card = transform()->parent();
  engine::Vector3 tip = transform()->position();
  engine::Vector3 from = card ? card->position() : tip;
  from.z -= 1;
  tip.z -= 0.5f;
  if (lr) lr->SetPositions({from, tip});
  transform()->SetLocalPosition(engine::Vector3::zero());
  if (_endOfLineValueGroup) _endOfLineValueGroup->transform()->SetLocalPosition(engine::Vector3::zero());
  HideArrowParts();
  Show(_splashIcon, false);
  if (BoardManager* board = Board()) {
    board->ResetTargetingLocations();
    board->ResetAllTargetingOptions();
  }
}

// Gives the card the state saved before the drag and cancels the targeting arrow. A failed drop
// needs this together with ResetArrow; a cast uses only ResetArrow, because the card must not go
// back to its hand state.
void DragOnTarget::ResetCard() {
  if (whereIsThisCard) {
    whereIsThisCard->SetVisualState(tempVisualState);
    whereIsThisCard->SetHandSortingOrder();
  }
  if (_tav) {
    _tav->isDragging = false;
    _tav->CancelTargetingArrow();
  }
  Show(_splashIcon, false);
}

void DragOnTarget::ReturnCardToHand() {
  FindParts();
  // Does nothing once the delay has ended or when the cast delay does not allow a refund.
  if (!cd || !cd->delayRunning || !cd->CanRefund) return;
  if (whereIsThisCard) {
    whereIsThisCard->SetVisualState(tempVisualState);
    whereIsThisCard->SetHandSortingOrder();
  }
  // The cost is read before the cast delay takes the card back, which resets an X cost.
  std::shared_ptr<CardLogic> card = Card();
  std::shared_ptr<CardAsset> asset = Asset();
  int cost = card ? card->CurrentAPCost() : 0;
  cd->ReturnCardToHand(true);
  HeroVisual* hero = Owner();
  // A channelled card was paid in Cast and left no previewed cost on the side, so there is none to
  // take back for it.
  if (asset && asset->CastTurn != CastTurn::Channel && hero && hero->Owner())
    hero->Owner()->PreviewAPCost(-static_cast<float>(cost));
  Show(_splashIcon, false);
}

// ---- the card token's part ----

DragOnTarget* DragTipOf(engine::GameObject* card) {
  if (!card) return nullptr;
  // When the card has a view, its answer is final, even null; the children are searched only
  // without one.
  if (OneCardManager* view = card->GetComponent<OneCardManager>()) return view->DragTip();
  return card->GetComponentInChildren<DragOnTarget>(true);
}

engine::GameObject* AddDragOnTargetTip(engine::GameObject* card) {
  if (!card) return nullptr;
  engine::GameObject* tip = engine::GameObject::Create(DragOnTarget::TIP_NAME, card->transform());
  // IsLocalTip reads the side from this copy, so the card must carry its tag before the tip is
  // built.
  tip->tag = card->tag;
  tip->AddComponent<engine::SpriteRenderer>();
  tip->AddComponent<engine::LineRenderer>();
  // The arrow's head: a small mark at the point, not a board-unit square, and hidden from the
  // start (a token whose tip never woke would otherwise show it at its card).
  engine::GameObject* head = engine::GameObject::Create(TRIANGLE, tip->transform());
  head->AddComponent<engine::SpriteRenderer>()->size = {0.4f, 0.4f};
  head->SetActive(false);
  engine::GameObject::Create(STAR, tip->transform())
      ->AddComponent<engine::SpriteRenderer>()
      ->gameObject()
      ->SetActive(false);
  engine::GameObject::Create(EFFECT_ICON, tip->transform())
      ->AddComponent<engine::SpriteRenderer>()
      ->gameObject()
      ->SetActive(false);
  engine::GameObject* group = engine::GameObject::Create(VALUE_GROUP, tip->transform());
  engine::GameObject::Create(TURN_NUM, group->transform())->AddComponent<engine::Text>();
  engine::GameObject::Create(COMBO_NUM, group->transform())->AddComponent<engine::Text>();
  engine::GameObject::Create(SPLASH_ICON, tip->transform())->SetActive(false);
  // Added after the renderers and all the named children, because Awake looks them up just once;
  // FindParts does not search for them again, and a part added later would stay unlinked.
  tip->AddComponent<DragOnTarget>();
  // The arrow's point is where the pointer is, wherever on the card the pull began.
  tip->AddComponent<Draggable>()->usePointerDisplacement = false;
  return tip;
}
