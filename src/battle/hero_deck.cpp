#include "battle/hero_deck.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

#include "artifacts/artifact_owner_card_scripts.h"
#include "artifacts/artifact_rule_scripts.h"
#include "battle/battle_context.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "commands/card_effect_index.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/log/game_log.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"

namespace {

bool SameCard(const CardAsset* a, const CardAsset* b) { return a && b && a->Equals(*b); }

template <class Pile>
auto FindEqual(Pile& pile, const CardAsset* card) {
  return std::find_if(pile.begin(), pile.end(), [card](const HeroDeck::Card& c) { return SameCard(c.get(), card); });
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

// The hero's side draws one card for it: no cost reduction, not a turn draw, no given card.
void DrawForOwner(HeroVisual* owner) {
  if (owner && owner->Owner()) owner->Owner()->DrawACard(owner, 0, false, nullptr, false);
}

engine::Routine DrawAfterCrafted(engine::Ref<HeroVisual> owner) {
  co_await engine::Seconds{0.1f};
  if (owner) DrawForOwner(owner.get());
}

// The card-movement banner of the run's screens.
void ShowMovement(HeroVisual* owner, const CardAsset& card, DeckLocation to) {
  BattleRunHooks::Current().ShowCardMovement(card, to, owner);
}

// The played card's object flies from the board to the pile (or out of the battle) and goes back
// to its hand's pool; a card without an object (one the AI plays unseen) has nothing to send.
void SendCardObject(const CardLogic& card, DeckLocation to) {
  if (!IDHolder::Contains(card.ID)) return;
  engine::GameObject* object = IDHolder::GetObjectWithID(card.ID);
  CastDelay* cast = object ? object->GetComponentInChildren<CastDelay>(true) : nullptr;
  if (!cast) return;
  if (to == DeckLocation::Expend) cast->SendCardToExpend();
  else cast->SendCardToDiscardPile();
}

}  // namespace

HeroVisual* HeroDeck::Owner() const { return _owner.get(); }

// ---- deck list ----

void HeroDeck::AddCard(const Card& card) {
  if (!card) throw std::invalid_argument("tried to add a null card!");
  _cards.push_back(card);
  CardFXManager::Preload(*card);
}

void HeroDeck::RemoveCard(const Card& card) {
  if (!card) throw std::invalid_argument("tried to remove a null card!");
  auto it = FindEqual(_cards, card.get());
  if (it != _cards.end()) _cards.erase(it);
}

bool HeroDeck::CardInDeck(const Card& card) const { return card && FindEqual(_cards, card.get()) != _cards.end(); }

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
  } catch (const std::exception& e) {
    GameLog::Error("HeroDeck - could not tell whether " + (card ? card->name : std::string("a card")) +
                   " is its hero's ultimate: " + e.what());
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
  if (index < 0 || index >= static_cast<int>(_artifacts.size())) _artifacts.push_back(artifact);
  else _artifacts.insert(_artifacts.begin() + index, artifact);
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
  return std::any_of(_artifacts.begin(), _artifacts.end(), [](const Artifact& a) { return a && a->InjuryCard; });
}

HeroDeck::Artifact HeroDeck::GetHeirloom() const {
  for (const Artifact& a : _artifacts)
    if (a && a->Rarity == ::Artifact::Rarity::Heirloom) return a;
  return nullptr;
}

std::vector<HeroDeck::Artifact> HeroDeck::FindAll(const std::function<bool(const ArtifactAsset&)>& predicate) const {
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
  // The ultimate is cast from outside the piles: its effect is read with the deck's cards, not at
  // its first cast in the middle of play.
  if (Card ult = Ultimate()) CardFXManager::Preload(*ult);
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
      // The hero's redraw particles play here once HeroVisual has them.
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
  if (BattleContext::InBattle()) engine::Audio::PlayOneShot(SHUFFLE_SOUND);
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
  ShowMovement(_owner.get(), *card, DeckLocation::DrawPile);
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
  if (showCardFlyAnim) ShowMovement(_owner.get(), *card, DeckLocation::DiscardPile);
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
  auto* identified = CharacterAs<IIdentifiable>(character);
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
  } catch (const std::exception& error) {
    // The fury already gained stays, and the deck still reports its change.
    GameLog::Error("Routing the played card " + asset.name + " failed: " + error.what());
  }
  if (asset.Crafted) StartCoroutine(DrawAfterCrafted(_owner));
  RaiseDeckChanged();
}

void HeroDeck::GainFury(CardLogic& card) {
  HeroVisual* owner = _owner.get();
  HeroStatus* sheet = owner ? owner->Effects() : nullptr;
  if (!owner || DisableUltimate || (sheet && sheet->Has(HeroEffects::NoFuryGain))) return;
  const CardAsset& asset = *card.CardAsset;
  const int fury = owner->HeroFury();
  const int cost = card.CurrentAPCost();
  const int overload = card._overloadAPUsed;
  const ComboType school = asset.comboType;
  // The elemental maul multiplies the cost of Elemental and Nature cards by its FuryMultiplier.
  const Artifact_ElementalMaul* maul = sheet ? Artifact_ElementalMaul::Of(sheet) : nullptr;
  int next = fury;
  if (asset.Ultimate()) {
    // An ultimate empties the fury; the fury boon gives its ExtraFury on top.
    const Artifact_BoonofFury* boon = sheet ? Artifact_BoonofFury::Of(sheet) : nullptr;
    next = boon ? boon->ExtraFury() : 0;
  } else if (maul && (school == ComboType::Elemental || school == ComboType::Nature)) {
    next = fury + std::max(0, cost * maul->FuryMultiplier() - overload);
  } else if (sheet && ((school == ComboType::Light && sheet->Has(HeroEffects::Light_NoFuryGain)) ||
                       (school == ComboType::Void && sheet->Has(HeroEffects::Void_NoFuryGain)))) {
    return;
  } else {
    next = fury + std::max(0, cost - overload);
  }
  // The hero's setter refuses a rise while the hero is blind and caps at its maximum.
  owner->SetHeroFury(next);
}

void HeroDeck::RouteCard(CardLogic& card) {
  const Card& asset = card.CardAsset;
  HeroStatus* sheet = _owner ? _owner->Effects() : nullptr;
  if (sheet && sheet->Has(HeroEffects::Mark_CrusaderStandard) && asset->comboType == ComboType::Arcana) {
    // The standard sends the card straight back to the hand instead of the discard pile, and is
    // spent: every stack of the mark goes.
    DrawNext(asset);
    DrawForOwner(_owner.get());
    SendCardObject(card, DeckLocation::DiscardPile);
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Mark_CrusaderStandard, _owner->ID(),
                                             std::numeric_limits<int>::max());
  } else if (asset->Type == CardType::Expend) {
    SendCardObject(card, DeckLocation::Expend);
    ShowMovement(_owner.get(), *asset, DeckLocation::Expend);
  } else {
    _discardPile.push_back(asset);
    SendCardObject(card, DeckLocation::DiscardPile);
  }
}

void HeroDeck::OnCardDiscarded(void*, EventCardDiscarded& e) {
  if (!IsOwner(e.Caster) || !e.Card || !e.Card->CardAsset) return;
  _discardPile.push_back(e.Card->CardAsset);
  SendCardObject(*e.Card, DeckLocation::DiscardPile);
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
  _onCardedPlayed.Keep(this, &HeroDeck::OnCardedPlayed);
  _onCardDiscarded.Keep(this, &HeroDeck::OnCardDiscarded);
  if (_owner) _owner->heroDeck = this;
}

void HeroDeck::OnDestroy() {
  _onCardedPlayed.Drop();
  _onCardDiscarded.Drop();
  if (_owner && _owner->heroDeck == this) _owner->heroDeck = nullptr;
  Clear();
  _artifacts.clear();
}
