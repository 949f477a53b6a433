/*
 * Shows queued card moves one after another as large cards over the board, each with a line of
 * text, and hides itself when the last card is gone. Announce and Add put entries in _cardQueue,
 * and the first one starts the Play routine. Play takes an entry every NEXT_CARD_SECS through
 * ShowNext, which builds the card under _center and leaves its flight and removal to a tween.
 * CloseCardMovement then waits for _center to have no children. _playing is what keeps a second
 * Play from starting while one drains the queue.
 */
#include "ui/battle/card_movement.h"

#include <algorithm>
#include <cmath>

#include "battle/hero_deck.h"
#include "board/card_rarity_glow_visual.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world/camera.h"
#include "foundation/assets/card_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/widgets/ui_card.h"

using namespace engine;

UICardMovement* UICardMovement::Create(Transform* parent) {
  GameObject* root = GameObject::Create("CardMovement", parent);
  screen::MakeScreenCanvas(root, SORTING_ORDER, false);
  UICardMovement* banner = root->AddComponent<UICardMovement>();
  // The cards rest a little above the middle; the line stands under them, clear of the hands.
  GameObject* center = GameObject::Create("Center", root->transform());
  screen::Place(center, {0.5f, 0.5f}, {0, 60}, {0, 0});
  banner->_center = center->transform();
  // On its own dark band, since it lies over the board's heroes.
  const Vector2 band{440, 40};
  // The band's top edge lies 4 units under the enlarged card. A card 200 high would be 300 at
  // scale 1.5, so its bottom is at 60 - 150 = -90, the band's centre at 60 - 150 - 20 - 4 = -114
  // and its top at -94.
  Image* back =
      screen::Box(root->transform(), "MessageBand", {0.5f, 0.5f},
                  {0, 60 - UICard::SIZE.y * CARD_SCALE / 2 - band.y / 2 - 4}, band, Color(0.05f, 0.06f, 0.09f, 1));
  back->raycastTarget = false;
  banner->_msgLbl = screen::Label(back->transform(), "Message", 22, {0, 0}, band - Vector2{20, 4});
  root->SetActive(false);
  return banner;
}

// Registration lasts from here to OnDestroy, not just while the banner is visible, because it is
// hidden between plays and must still be found for the next announcement.
void UICardMovement::Awake() { Register(this, this); }

void UICardMovement::Announce(const std::shared_ptr<CardAsset>& card, DeckLocation to, HeroVisual* hero) {
  Add(card, DestinationOf(to), hero);
}

void UICardMovement::OnDestroy() { Unregister(this); }

// _cardQueue keeps its entries here, so cards not yet shown come first in the next play.
void UICardMovement::OnDisable() {
  // Hidden from outside mid-play (the battle ended): the next announcement starts a new play.
  _playing = false;
}

// Hand is never returned, since no pile maps to it; it has to be passed to Add directly.
UICardMovement::DestinationID UICardMovement::DestinationOf(DeckLocation to) {
  switch (to) {
    case DeckLocation::DrawPile: return DestinationID::Draw;
    case DeckLocation::Expend: return DestinationID::Expend;
    case DeckLocation::DiscardPile: break;
  }
  return DestinationID::Discard;
}

namespace {
std::string PlaceName(UICardMovement::DestinationID dest) {
  using D = UICardMovement::DestinationID;
  switch (dest) {
    case D::Draw: return Localizer::Get("Draw");
    case D::Expend: return Localizer::Get("Tooltip_Expend_Name");
    case D::Hand: return Localizer::Get("Hand");
    case D::Discard: break;
  }
  return Localizer::Get("Discard");
}
}  // namespace

void UICardMovement::Add(const std::shared_ptr<CardAsset>& card, DestinationID dest, HeroVisual* hero,
                         const std::string& msg) {
  if (!card) return;
  Destination d;
  d.ID = dest;
  d.Hero = hero;
  d.Card = card;
  // A move without a hero (a discard whose caster is not one) names only the place.
  d.Message = !msg.empty() ? msg : hero ? Format("{0} - {1}", hero->Name(), PlaceName(dest)) : PlaceName(dest);
  _cardQueue.push_back(std::move(d));
  if (_playing) return;
  // The banner is hidden between plays, so it is switched on before a routine is started on it.
  gameObject()->SetActive(true);
  _playing = true;
  _playQueue = StartCoroutine(Play(this));
}

// The result is local to _center, the parent of the cards, so ShowNext can use it directly as the
// target of a local move.
bool UICardMovement::FlyToPoint(GameObject* target, Vector3& point) const {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  Camera* camera = run ? run->MainCamera : nullptr;
  RectTransform* center = RectTransform::Of(_center->gameObject());
  if (!camera || !target || !center) return false;
  const Vector3 screenPoint = camera->WorldToScreenPoint(target->transform()->position());
  if (screenPoint.z < 0) return false;  // behind the camera
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(center, {screenPoint.x, screenPoint.y}, local))
    return false;
  point = {local.x, local.y, 0};
  return true;
}

// Needs a non-empty queue. Add pushes before it starts Play, and Play loops only while entries
// remain.
void UICardMovement::ShowNext() {
  Destination next = std::move(_cardQueue.front());
  _cardQueue.pop_front();
  _msgLbl->SetText(next.Message);
  UICard* card = UICard::Create(_center, next.Card->name);
  card->Load(next.Card, _center, false);
  Transform* t = card->transform();
  t->SetLocalScale({CARD_SCALE, CARD_SCALE, CARD_SCALE});
  Ref<GameObject> go = card->gameObject();
  // Holds a Ref rather than the bare pointer, so a card that has already been destroyed is left
  // alone.
  auto gone = [go] {
    if (go) Destroy(go.get());
  };
  // Both the place and the hero must match, and the first match wins. A move without a hero
  // therefore only finds a marker that has none either.
  const auto marker = std::find_if(_destinations.begin(), _destinations.end(), [&](const Destination& m) {
    return m.ID == next.ID && m.Hero.get() == next.Hero.get();
  });
  Vector3 to;
  if (marker != _destinations.end() && marker->Target && FlyToPoint(marker->Target.get(), to)) {
    if (card->_glow) card->_glow->gameObject()->SetActive(false);
    tween::NewSequence()
        .SetDelay(_showSecs)
        .Insert(_showSecs, tween::LocalMove(t, to, _moveSecs).SetEase(Ease::InOutQuad))
        .Insert(_showSecs, tween::Scale(t, 0.0f, _moveSecs))
        .OnComplete(gone)
        .SetLink(card->gameObject());
  } else {
    tween::NewSequence()
        .SetDelay(_showSecs)
        .Append(tween::Scale(t, 0.0f, _moveSecs))
        .OnComplete(gone)
        .SetLink(card->gameObject());
  }
}

Routine UICardMovement::Play(UICardMovement* self) {
  while (true) {
    self->ShowNext();
    co_await Seconds{NEXT_CARD_SECS};
    // Tested after the wait, so a card added during the last 0.1 s still joins this play. Three
    // cards queued together start at about 0, 0.1 and 0.2 s, and the loop ends at 0.3 s.
    if (self->_cardQueue.empty()) break;
  }
  // Cleared before closing starts, so an announcement made while the last cards are still leaving
  // begins a new Play. Its cards are children of _center too, and so hold off the closing.
  self->_playing = false;
  self->_playQueue = self->StartCoroutine(CloseCardMovement(self));
}

Routine UICardMovement::CloseCardMovement(UICardMovement* self) {
  while (self->_center->childCount() > 0) co_await Seconds{CLOSE_POLL_SECS};
  self->gameObject()->SetActive(false);
}
