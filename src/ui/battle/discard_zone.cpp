/*
 * Turns the drag of a hand card into a discard paid with fury, in three steps over two fields. The
 * start of a drag records the card and shows its cost, the end of it turns the record into a
 * pending drop if the pointer is on the zone, and the next Update carries out the discard. An id
 * of -1 means no drag or no drop. PartyCard admits the card at the start and again at the discard,
 * since the turn or the battle may have changed in between.
 */
#include "ui/battle/discard_zone.h"

#include <algorithm>
#include <exception>
#include <string>

#include "battle/battle_context.h"
#include "battle/card_logic.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "commands/card_commands.h"
#include "commands/drag_on_target.h"
#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"

using engine::Color;
using engine::GameObject;

namespace {

// The zone stands at the right, under the end-turn button and above the party's row, clear of
// the hands.
constexpr engine::Vector2 AT{-100, 355};

}  // namespace

UIGauntletTrashCard* UIGauntletTrashCard::Create(engine::Transform* parent) {
  // The component stays on an active holder (it listens from the first frame); the group in it
  // shows and hides with the battles.
  GameObject* holder = GameObject::Create("DiscardZone", parent);
  // Anchored to the bottom right corner of the parent, so AT moves the zone 100 to the left and
  // 355 up.
  screen::Place(holder, {1, 0}, AT, SIZE);
  auto* zone = holder->AddComponent<UIGauntletTrashCard>();
  engine::Image* group =
      screen::Box(holder->transform(), "Group", {0.5f, 0.5f}, {0, 0}, SIZE, Color(0.08f, 0.06f, 0.1f, 0.85f));
  // The zone takes no pointer of its own: a drop is judged by where the pointer lets go.
  group->raycastTarget = false;
  zone->_discardGroup = group->gameObject();
  engine::Image* vortex = screen::Box(group->transform(), "Vortex", {0.5f, 0.5f}, {0, 0}, SIZE - engine::Vector2{8, 8},
                                      Color(0.55f, 0.2f, 0.75f, 0.55f));
  vortex->raycastTarget = false;
  zone->_discardVortex = vortex->gameObject();
  zone->_discardVortex->SetActive(false);
  engine::Image* marker =
      screen::Box(group->transform(), "NoDiscard", {0.5f, 0.5f}, {0, 0}, SIZE, Color(0.7f, 0.08f, 0.08f, 0.35f));
  marker->raycastTarget = false;
  zone->_noDiscardImg = marker->gameObject();
  zone->_noDiscardImg->SetActive(false);
  // The label stands above the vortex and the marker.
  zone->_discardText = screen::Label(group->transform(), "Text", 18, {0, 0}, SIZE - engine::Vector2{12, 8});
  zone->_discardText->SetText(Localizer::Get("DiscardZone_Idle"));
  // Hidden until a battle's pre-game.
  zone->_discardGroup->SetActive(false);
  return zone;
}

void UIGauntletTrashCard::Start() {
  // Each subscription kept here is dropped in OnDestroy; a new one needs its line in both places.
  _onPregame.Keep(this, &UIGauntletTrashCard::OnPregame);
  _onComplete.Keep(this, &UIGauntletTrashCard::OnBattleComplete);
  _onStartDrag.Keep(this, &UIGauntletTrashCard::OnCardStartDrag);
  _onEndDrag.Keep(this, &UIGauntletTrashCard::OnCardEndDrag);
}

void UIGauntletTrashCard::OnDestroy() {
  _onPregame.Drop();
  _onComplete.Drop();
  _onStartDrag.Drop();
  _onEndDrag.Drop();
}

void UIGauntletTrashCard::OnPregame(void*, EventMatchPregame&) {
  if (_discardGroup) _discardGroup->SetActive(true);
}

void UIGauntletTrashCard::OnBattleComplete(void*, EventGauntletBattleCompleted&) {
  // The toggle writes a cost of 0 into the label, so the idle text has to be set after it.
  // Clearing both ids keeps a card dropped in the battle's last frame from being discarded
  // afterwards.
  ToggleDiscardZone(false, 0, 0, false);
  if (_discardText) _discardText->SetText(Localizer::Get("DiscardZone_Idle"));
  if (_discardGroup) _discardGroup->SetActive(false);
  _dragCardID = _dropCardID = -1;
}

void UIGauntletTrashCard::ToggleDiscardZone(bool on, int amount, int currentFury, bool shackled) {
  if (_discardVortex) _discardVortex->SetActive(on);
  if (_discardText) {
    // The text itself is the localization key, colour tag included, so the red and the plain label
    // are two entries. A cost equal to the fury is still plain: 3 of 3 is affordable, 4 of 3 is
    // red.
    const char* key = amount > currentFury ? "<color=red>Discard\n-{0} Fury" : "Discard\n-{0} Fury";
    _discardText->SetText(shackled ? Localizer::Get("Can't Discard") : engine::Format(Localizer::Get(key), amount));
  }
  if (_noDiscardImg) _noDiscardImg->SetActive(shackled);
}

// A free card still costs 1 fury, and a card of 3 AP costs 3.
int UIGauntletTrashCard::DiscardCost(const CardLogic& card) { return std::max(1, card.CurrentAPCost()); }

bool UIGauntletTrashCard::Shackled(const CardLogic& card, HeroVisual* hero) {
  const CardAsset* asset = card.CardAsset.get();
  // A card without its asset counts as shackled, so what cannot be judged is not discarded. The
  // hero's state is looked at only after the card itself has passed.
  if (!asset || asset->Ultimate() || asset->TooltipExtra1 == TooltipIcon::Shackled ||
      asset->TooltipExtra2 == TooltipIcon::Shackled)
    return true;
  HeroStatus* status = hero ? hero->Effects() : nullptr;
  return status &&
         (status->Has(HeroEffects::Stunned) || status->Has(HeroEffects::Sleep) || status->Has(HeroEffects::Stasis));
}

bool UIGauntletTrashCard::Contains(const engine::Vector2& p) const {
  if (!_discardGroup || !_discardGroup->activeInHierarchy()) return false;
  // Corner 0 is the bottom left and corner 2 the top right, and points on the edge count as
  // inside. The pointer is compared with them directly, which needs a canvas whose world units are
  // screen pixels.
  const auto corners = engine::RectTransform::Of(_discardGroup)->GetWorldCorners();
  return p.x >= corners[0].x && p.x <= corners[2].x && p.y >= corners[0].y && p.y <= corners[2].y;
}

std::shared_ptr<CardLogic> UIGauntletTrashCard::PartyCard(int cardID, HeroVisual* hero) const {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // A card comes back only when the run exists, so callers may use the run without a test once
  // they hold one.
  if (!run || !run->PlayerTurn || !hero || hero->Owner() != BattleContext::LocalSide()) return nullptr;
  if (!_discardGroup || !_discardGroup->activeInHierarchy()) return nullptr;
  return CardLogic::Get(cardID);
}

void UIGauntletTrashCard::OnCardStartDrag(void*, EventCardStartDrag& e) {
  HeroVisual* hero = e.Card ? e.Card->Owner() : nullptr;
  const int cardID = e.Card ? e.Card->CardID() : -1;
  std::shared_ptr<CardLogic> card = PartyCard(cardID, hero);
  // For any other card _dragCardID is not set here, and without a recorded drag OnCardEndDrag
  // returns at once.
  if (!card) return;
  _dragCardID = cardID;
  _dragHero = hero;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  ToggleDiscardZone(true, DiscardCost(*card), run->CurrentFury(), Shackled(*card, hero));
}

void UIGauntletTrashCard::OnCardEndDrag(void*, EventCardEndDrag& e) {
  if (_dragCardID < 0) return;
  // The record is copied and cleared before the tests below, so the drag is forgotten however it
  // ended.
  const int cardID = _dragCardID;
  HeroVisual* hero = _dragHero.get();
  _dragCardID = -1;
  _dragHero = nullptr;
  if (_discardVortex) _discardVortex->SetActive(false);
  if (e.IsValidTarget) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  if (!Contains({pointer.x, pointer.y})) return;
  // The drop is judged and paid next frame: the drag that let the card go still runs on it.
  _dropCardID = cardID;
  _dropHero = hero;
}

void UIGauntletTrashCard::Update() {
  if (_dropCardID < 0) return;
  const int cardID = _dropCardID;
  HeroVisual* hero = _dropHero.get();
  // Cleared before the discard, so a drop is tried once and a refused one is not repeated each
  // frame.
  _dropCardID = -1;
  _dropHero = nullptr;
  Discard(cardID, hero);
}

void UIGauntletTrashCard::Discard(int cardID, HeroVisual* hero) {
  // Everything is judged afresh, because the turn, the hero's state and the fury may have changed
  // since the label was shown. A hero gone by now gives no card.
  std::shared_ptr<CardLogic> card = PartyCard(cardID, hero);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!card || Shackled(*card, hero)) return;
  const int cost = DiscardCost(*card);
  if (cost > run->CurrentFury()) return;
  Player* side = hero->Owner();
  try {
    // The discard is queued ahead of the destroy, so the card still exists when its discard is
    // carried out.
    std::make_shared<DiscardCommand>(cardID, side->ID(), hero->ID(), true)->AddToQueue();
    std::make_shared<DestroyCardCommand>(cardID, side->ID(), false)->AddToQueue();
  } catch (const std::exception& e) {
    GameLog::Error("The discard of card " + std::to_string(cardID) + " failed: " + e.what());
    return;
  }
  // Reached only when both commands were queued: an exception returns above with the fury
  // untouched. With 5 fury and a cost of 2, 3 remain.
  run->SetCurrentFury(run->CurrentFury() - cost);
}
