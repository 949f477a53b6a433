#include "battle/hero_deck.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "artifacts/base_artifact_script.h"
#include "battle/card_logic.h"
#include "battle/character.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"

std::function<void(HeroVisual*, int)> HeroDeckLinks::SetFury;
std::function<std::optional<float>(HeroVisual*)> HeroDeckLinks::ElementalMaulFuryMultiplier;
std::function<std::optional<int>(HeroVisual*)> HeroDeckLinks::BoonofFuryExtraFury;
std::function<void(HeroVisual*)> HeroDeckLinks::DrawACard;
std::function<void(HeroVisual*)> HeroDeckLinks::RemoveCrusaderStandardMarks;
std::function<bool()> HeroDeckLinks::InBattle;
std::function<void(HeroVisual*)> HeroDeckLinks::PlayRedrawEffect;
std::function<void(HeroVisual*, const CardAsset&, DeckLocation)> HeroDeckLinks::AnimateCard;
std::function<void(CardLogic*, DeckLocation)> HeroDeckLinks::SendCardObject;

namespace {

template <class F, class... A>
void Call(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

bool SameCard(const CardAsset* a, const CardAsset* b) { return a && b && a->Equals(*b); }

template <class Pile>
auto FindEqual(Pile& pile, const CardAsset* card) {
  return std::find_if(pile.begin(), pile.end(),
                      [card](const HeroDeck::Card& c) { return SameCard(c.get(), card); });
}

// An index of 0 or less is the top, one at or past the end the bottom. A null card is refused
// like DrawPile_Add does: a pile never holds a hole that a later draw would hand out.
bool InsertAt(std::vector<HeroDeck::Card>& pile, const HeroDeck::Card& card, int index) {
  if (!card) {
    GameLog::Error("card is null!");
    return false;
  }
  size_t at = index <= 0 ? 0 : std::min(static_cast<size_t>(index), pile.size());
  pile.insert(pile.begin() + static_cast<std::ptrdiff_t>(at), card);
  return true;
}

engine::Routine DrawAfterCrafted(engine::Ref<HeroVisual> owner) {
  co_await engine::Seconds{0.1f};
  if (owner) Call(HeroDeckLinks::DrawACard, owner.get());
}

}  // namespace

HeroVisual* HeroDeck::Owner() const { return _owner.get(); }

// ---- deck list ----

void HeroDeck::AddCard(const Card& card) {
  if (!card) throw std::invalid_argument("tried to add a null card!");
  _cards.push_back(card);
}

void HeroDeck::RemoveCard(const Card& card) {
  if (!card) throw std::invalid_argument("tried to remove a null card!");
  auto it = FindEqual(_cards, card.get());
  if (it != _cards.end()) _cards.erase(it);
}

bool HeroDeck::CardInDeck(const Card& card) const {
  return card && FindEqual(_cards, card.get()) != _cards.end();
}

HeroDeck::Card HeroDeck::Find(const std::function<bool(const CardAsset&)>& predicate) const {
  for (const Card& c : _cards)
    if (c && predicate(*c)) return c;
  return nullptr;
}

bool HeroDeck::UltInDeck(const Card& card) const {
  try {
    HeroAsset* hero = _owner ? _owner->heroAsset.get() : nullptr;
    if (!card || !hero) return false;
    auto path = hero->CurrentPath();
    if (!path) return false;
    auto ult = path->Ultimate.get();
    return ult && ult->ID == card->ID;
  } catch (const std::exception&) {
    return false;
  }
}

HeroDeck::Card HeroDeck::GetRandomCardFromDeck() const {
  if (_cards.empty()) return nullptr;
  return _cards[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_cards.size())))];
}

HeroDeck::Card HeroDeck::Ultimate() const {
  HeroAsset* hero = _owner ? _owner->heroAsset.get() : nullptr;
  if (!hero) return nullptr;
  return UseUltimatePlus ? hero->UltimatePlus() : hero->Ultimate();
}

// ---- artifacts ----

void HeroDeck::AddArtifact(const Artifact& artifact, int index) {
  if (index < 0 || index >= static_cast<int>(_artifacts.size()))
    _artifacts.push_back(artifact);
  else
    _artifacts.insert(_artifacts.begin() + index, artifact);
}

void HeroDeck::RemoveArtifact(const Artifact& artifact) {
  auto it = std::find(_artifacts.begin(), _artifacts.end(), artifact);
  if (it != _artifacts.end()) _artifacts.erase(it);
}

bool HeroDeck::HasArtifact(const std::string& artifactName) const {
  return std::any_of(_artifacts.begin(), _artifacts.end(),
                     [&](const Artifact& a) { return a && a->name == artifactName; });
}

bool HeroDeck::HasArtifact(const Artifact& artifact) const {
  if (!artifact) return false;
  return std::any_of(_artifacts.begin(), _artifacts.end(),
                     [&](const Artifact& a) { return a && a->ID == artifact->ID; });
}

bool HeroDeck::ContainsArtifact(const Artifact& artifact) const {
  return std::find(_artifacts.begin(), _artifacts.end(), artifact) != _artifacts.end();
}

bool HeroDeck::ContainsInjury() const {
  return std::any_of(_artifacts.begin(), _artifacts.end(),
                     [](const Artifact& a) { return a && a->InjuryCard; });
}

HeroDeck::Artifact HeroDeck::GetHeirloom() const {
  for (const Artifact& a : _artifacts)
    if (a && a->Rarity == ::Artifact::Rarity::Heirloom) return a;
  return nullptr;
}

std::vector<HeroDeck::Artifact> HeroDeck::FindAll(
    const std::function<bool(const ArtifactAsset&)>& predicate) const {
  std::vector<Artifact> out;
  for (const Artifact& a : _artifacts)
    if (a && predicate(*a)) out.push_back(a);
  return out;
}

HeroDeck::Artifact HeroDeck::GetArtifact(int index) const {
  if (index < 0 || index >= static_cast<int>(_artifacts.size())) {
    GameLog::Normal("GetArtifact - index out of bounds " + std::to_string(index));
    return nullptr;
  }
  return _artifacts[static_cast<size_t>(index)];
}

// ---- piles ----

void HeroDeck::Build() {
  _drawPile = _cards;
  _discardPile.clear();
  ShuffleDrawPile();
}

void HeroDeck::Clear() {
  _cards.clear();
  _drawNext.clear();
  _drawPile.clear();
  _discardPile.clear();
}

void HeroDeck::DrawNext(const Card& card) {
  if (!card) throw std::invalid_argument("tried to add a null card!");
  _drawNext.push_back(card);
}

bool HeroDeck::DrawNextContainsUlt(const Card& ultCard) const {
  return ultCard && FindEqual(_drawNext, ultCard.get()) != _drawNext.end();
}

HeroDeck::Card HeroDeck::Draw() {
  if (_cards.empty()) {
    engine::GameObject* object = _owner ? _owner->gameObject() : nullptr;
    if (object) object->SetActive(false);
    GameLog::Error((object ? object->name : std::string("null hero")) + " has no cards!");
    return nullptr;
  }
  Card result;
  if (!_drawNext.empty()) {
    result = _drawNext.back();
    _drawNext.pop_back();
  } else {
    if (_drawPile.empty()) {
      // Runs even when the discard pile is empty too: the player sees the reshuffle either way.
      _drawPile.insert(_drawPile.end(), _discardPile.begin(), _discardPile.end());
      _discardPile.clear();
      ShuffleDrawPile();
      Call(HeroDeckLinks::PlayRedrawEffect, _owner.get());
    }
    if (_drawPile.empty()) {
      HeroAsset* hero = _owner ? _owner->heroAsset.get() : nullptr;
      GameLog::Warning((hero ? hero->name : std::string()) + " has no cards to draw");
    } else {
      result = _drawPile.front();
      _drawPile.erase(_drawPile.begin());
    }
  }
  RaiseDeckChanged();
  return result;
}

// Every position swaps with a position drawn from the whole pile, visited ones included. This is
// not an even shuffle, and is kept so: a seeded run must deal the same hands it always dealt.
void HeroDeck::Shuffle(std::vector<Card>& pile) {
  const int n = static_cast<int>(pile.size());
  for (int i = 0; i < n; ++i) {
    int j = engine::Random::Range(0, n);
    std::swap(pile[static_cast<size_t>(i)], pile[static_cast<size_t>(j)]);
  }
}

void HeroDeck::ShuffleDrawPile() {
  Shuffle(_drawPile);
  if (HeroDeckLinks::InBattle && HeroDeckLinks::InBattle()) engine::Audio::PlayOneShot(SHUFFLE_SOUND);
  RaiseDeckChanged();
}

void HeroDeck::ShuffleDiscardToDrawPile() {
  Shuffle(_discardPile);
  _drawPile.insert(_drawPile.end(), _discardPile.begin(), _discardPile.end());
  _discardPile.clear();
  RaiseDeckChanged();
}

void HeroDeck::DrawPile_Add(const Card& card) {
  if (!card) {
    GameLog::Error("card is null!");
    return;
  }
  _drawPile.push_back(card);
  Call(HeroDeckLinks::AnimateCard, _owner.get(), *card, DeckLocation::DrawPile);
  RaiseDeckChanged();
}

void HeroDeck::DrawPile_Remove(const Card& card) {
  auto it = FindEqual(_drawPile, card.get());
  if (it != _drawPile.end()) _drawPile.erase(it);
  RaiseDeckChanged();
}

void HeroDeck::DrawPile_Insert(const Card& card, int index) {
  if (InsertAt(_drawPile, card, index)) RaiseDeckChanged();
}

void HeroDeck::DiscardPile_Add(const Card& card, bool showCardFlyAnim) {
  if (!card) {
    GameLog::Error("card is null!");
    return;
  }
  _discardPile.push_back(card);
  if (showCardFlyAnim) Call(HeroDeckLinks::AnimateCard, _owner.get(), *card, DeckLocation::DiscardPile);
  RaiseDeckChanged();
}

void HeroDeck::DiscardPile_Remove(const Card& card) {
  auto it = FindEqual(_discardPile, card.get());
  if (it != _discardPile.end()) _discardPile.erase(it);
  RaiseDeckChanged();
}

void HeroDeck::DiscardPile_Insert(const Card& card, int index) {
  if (InsertAt(_discardPile, card, index)) RaiseDeckChanged();
}

// ---- played and discarded cards ----

bool HeroDeck::IsOwner(ICharacter* character) const {
  if (!_owner || !character) return false;
  if (character == static_cast<ICharacter*>(_owner.get())) return true;
  auto* identified = dynamic_cast<const IIdentifiable*>(character);
  return identified && identified->ID() == _owner->ID();
}

void HeroDeck::OnCardedPlayed(void*, EventCardPlayed& e) {
  if (!IsOwner(e.Caster) || !e.Card || !e.Card->CardAsset) return;
  CardLogic& card = *e.Card;
  const CardAsset& asset = *card.CardAsset;
  // A passive artifact's card is not a card of the deck: it neither gains fury nor joins a pile.
  if (asset.IsArtifact) {
    auto artifact = asset.ArtifactCard.get();
    if (artifact && !artifact->ActiveCard) return;
  }
  GainFury(card);
  try {
    RouteCard(card);
  } catch (const std::exception&) {
    // The card's object may already be gone; the deck's piles stay as they are.
  }
  if (asset.Crafted) StartCoroutine(DrawAfterCrafted(_owner));
  RaiseDeckChanged();
}

void HeroDeck::GainFury(CardLogic& card) {
  HeroStatus* sheet = _owner ? _owner->Effects() : nullptr;
  if (DisableUltimate || (sheet && sheet->Has(HeroEffects::NoFuryGain))) return;
  const CardAsset& asset = *card.CardAsset;
  const int fury = _owner ? _owner->HeroFury() : 0;
  const int cost = card.CurrentAPCost();
  const int overload = card._overloadAPUsed;
  const ComboType school = asset.comboType;
  std::optional<float> maul = HeroDeckLinks::ElementalMaulFuryMultiplier
                                  ? HeroDeckLinks::ElementalMaulFuryMultiplier(_owner.get())
                                  : std::nullopt;
  int next = fury;
  if (asset.Ultimate()) {
    next = 0;
    // The fury boon raises fury by its extra amount first; the ultimate's reset to 0 follows, so
    // the boon leaves no fury behind. How the extra should outlast an ultimate is still open.
    std::optional<int> boon = sheet && sheet->Has(HeroEffects::BoonofFury) && HeroDeckLinks::BoonofFuryExtraFury
                                  ? HeroDeckLinks::BoonofFuryExtraFury(_owner.get())
                                  : std::nullopt;
    if (boon) Call(HeroDeckLinks::SetFury, _owner.get(), fury + *boon);
  } else if (maul && (school == ComboType::Elemental || school == ComboType::Nature)) {
    next = fury + std::max(0, static_cast<int>(static_cast<float>(cost) * *maul - static_cast<float>(overload)));
  } else if (sheet && ((school == ComboType::Light && sheet->Has(HeroEffects::Light_NoFuryGain)) ||
                       (school == ComboType::Void && sheet->Has(HeroEffects::Void_NoFuryGain)))) {
    return;
  } else {
    next = fury + std::max(0, cost - overload);
  }
  Call(HeroDeckLinks::SetFury, _owner.get(), next);
}

void HeroDeck::RouteCard(CardLogic& card) {
  const Card& asset = card.CardAsset;
  HeroStatus* sheet = _owner ? _owner->Effects() : nullptr;
  if (sheet && sheet->Has(HeroEffects::Mark_CrusaderStandard) && asset->comboType == ComboType::Arcana) {
    // The standard sends the card straight back to the hand instead of the discard pile.
    DrawNext(asset);
    Call(HeroDeckLinks::DrawACard, _owner.get());
    Call(HeroDeckLinks::SendCardObject, &card, DeckLocation::DiscardPile);
    Call(HeroDeckLinks::RemoveCrusaderStandardMarks, _owner.get());
  } else if (asset->Type == CardType::Expend) {
    Call(HeroDeckLinks::SendCardObject, &card, DeckLocation::Expend);
    Call(HeroDeckLinks::AnimateCard, _owner.get(), *asset, DeckLocation::Expend);
  } else {
    _discardPile.push_back(asset);
    Call(HeroDeckLinks::SendCardObject, &card, DeckLocation::DiscardPile);
  }
}

void HeroDeck::OnCardDiscarded(void*, EventCardDiscarded& e) {
  if (!IsOwner(e.Caster) || !e.Card || !e.Card->CardAsset) return;
  _discardPile.push_back(e.Card->CardAsset);
  Call(HeroDeckLinks::SendCardObject, e.Card, DeckLocation::DiscardPile);
  RaiseDeckChanged();
}

void HeroDeck::RaiseDeckChanged() {
  ICharacter* target = _owner.get();
  EventDeckChanged::Trigger(this, EventDeckChanged(target));
}

// ---- lifecycle ----

void HeroDeck::Start() {
  ReduceDrawUltAtBy = 0;
  DisableUltimate = false;
  if (!_subscribed) {
    EventCardPlayed::Subcribe(this, &HeroDeck::OnCardedPlayed);
    EventCardDiscarded::Subcribe(this, &HeroDeck::OnCardDiscarded);
    _subscribed = true;
  }
  if (_owner) _owner->heroDeck = this;
}

void HeroDeck::OnDestroy() {
  if (_subscribed) {
    EventCardPlayed::Unsubcribe(this, &HeroDeck::OnCardedPlayed);
    EventCardDiscarded::Unsubcribe(this, &HeroDeck::OnCardDiscarded);
    _subscribed = false;
  }
  if (_owner && _owner->heroDeck == this) _owner->heroDeck = nullptr;
  Clear();
  _artifacts.clear();
}
