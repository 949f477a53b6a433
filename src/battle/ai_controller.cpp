/*
 * Drives one hero of the AI side per Think and then moves the hero cursor on. A think fills the
 * hero's entry in _playCard from a pending recast, a drawn ultimate or ChooseCard; PlayCard then
 * gathers target slots, PickTarget settles on one and Cast starts the card's cast delay. The steps
 * pass their results through members (_playCard, _targets, _target, _playCardTries) rather than
 * return values, so their order matters. AIController owns the AI, forwards calls to it and clears
 * pending recasts when a battle is completed.
 */
#include "battle/ai_controller.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "commands/card_commands.h"
#include "commands/card_keywords.h"
#include "engine/core/random.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/log/game_log.h"

namespace {

// A uniform index into a list of n from the shared generator; a list of one (or none) is taken
// without a draw, so the sequence of draws depends only on real choices.
int Draw(size_t n) { return n <= 1 ? 0 : engine::Random::Range(0, static_cast<int>(n)); }

std::shared_ptr<CardAsset> UltimateOf(HeroVisual* hero) { return hero->heroUltimate(); }

bool IsStealthedHero(ICharacter* c) {
  auto* hero = CharacterAs<HeroVisual>(c);
  return hero && hero->Effects() && hero->Effects()->Has(HeroEffects::Stealthed);
}

bool IsEmptySlot(ICharacter* c) { return CharacterAs<EmptySlot>(c) != nullptr; }

ICharacter* Occupant(BoardSlot* slot) { return slot ? slot->Character() : nullptr; }

bool HoldsMinion(BoardSlot* slot) { return CharacterAs<Minion>(Occupant(slot)) != nullptr; }

bool HoldsBlocker(BoardSlot* slot) {
  auto* minion = CharacterAs<Minion>(Occupant(slot));
  if (!minion) return false;
  const CardAsset* card = minion->Card();
  return card && card->Block;
}

// The cast delay under the card's object, started at the target.
CastDelay* StartCastDelay(int playerID, int cardID, int targetID) {
  engine::GameObject* cardObject = IDHolder::GetObjectWithID(cardID);
  CastDelay* cd = cardObject ? cardObject->GetComponentInChildren<CastDelay>(true) : nullptr;
  if (cd) cd->StartDelayTargetedAbility(playerID, cardID, targetID, true);
  return cd;
}

std::string CardName(const CardLogic* card) {
  return card && card->CardAsset ? card->CardAsset->name : std::string("?");
}

}  // namespace

// ---- BaseAIPlayer ----

BaseAIPlayer::BaseAIPlayer(GameManager* gm, Player* player) : _gm(gm), _player(player) {
  // The list is copied here, once. A side without heroes leaves it empty, and the lane cursor then
  // stays at 0.
  if (_player && _player->heroes) _heroes = _player->heroes->List();
}

BaseAIPlayer::~BaseAIPlayer() = default;

// With three heroes the lane runs 0, 1, 2, 0. With an empty list the step to 1 falls straight back
// to 0.
void BaseAIPlayer::IncrementHero() {
  ++_heroLane;
  if (_heroLane >= static_cast<int>(_heroes.size())) _heroLane = 0;
}

void BaseAIPlayer::SetHeroLane(int lane) {
  if (lane >= 0 && lane < static_cast<int>(_heroes.size())) _heroLane = lane;
}

// Both throws below are caught at the end of this method, so a missing card or cast delay ends the
// same way as an exception from a called method: one log entry and false.
bool BaseAIPlayer::Cast(int cardID, int targetID) {
  try {
    // Holding the shared pointer keeps the card alive until this method returns, whatever the
    // started cast does with it.
    std::shared_ptr<CardLogic> card = CardLogic::Get(cardID);
    if (!card) throw std::runtime_error("AI Cast: no card with id " + std::to_string(cardID));
    CastDelay* cd = StartCastDelay(_player ? _player->ID() : 0, cardID, targetID);
    if (!cd) throw std::runtime_error("AI Cast: the card " + CardName(card.get()) + " has no cast delay");
    HeroVisual* hero = card->Hero.get();
    // The delay is already running for every kind of card. Instant and channelled cards let the
    // hero go on casting; the others show their AP cost, join the hero's queue and are announced
    // by an event.
    if (card->CastTurn == CastTurn::Instant || card->CastTurn == CastTurn::Channel) {
      if (hero) hero->ResumeCasting();
    } else {
      if (_player) _player->PreviewAPCost(static_cast<float>(card->CurrentAPCost()));
      if (hero) hero->QueueCasting(cd);
      EventCardEnemyQueued::Trigger(this, EventCardEnemyQueued(hero, card.get(), cd->manager));
      // With a hole in the opposing hero row the cast finds a better aim on its own, unless
      // its card fixates already.
      if (_addSmartTargeting && card->CardAsset && !card->CardAsset->Fixate &&
          !cd->GetComponent<CardKeywordSmartTarget>())
        cd->gameObject()->AddComponent<CardKeywordSmartTarget>();
    }
    return true;
  } catch (const std::exception& e) {
    GameLog::Error(e);
    return false;
  }
}

std::vector<BoardSlot*> BaseAIPlayer::GetTargets(HeroVisual* castingHero, const CardAsset* ca) {
  PlayerArea* area = _player ? _player->Board : nullptr;
  BoardSlot* castingSlot = area && castingHero ? area->GetSlot(static_cast<const ICharacter*>(castingHero)) : nullptr;
  if (!castingSlot) {
    GameLog::Error("castingSlot is null! " + (castingHero ? castingHero->Name() : std::string()));
    return {};
  }
  // A missing board manager also gives an empty list, but without a log entry.
  BoardManager* board = BoardManager::instance;
  if (!board) return {};
  // Asked, not offered: the AI lights no marker, so it has no offer to take back.
  return board->TargetingLocationsFor(castingHero, ca);
}

// ---- AI_Gauntlet ----

AI_Gauntlet::AI_Gauntlet(GameManager* gm, Player* player) : BaseAIPlayer(gm, player) {
  // Gives each hero an entry in all three maps, so PlayedCards returns an empty memory, not null,
  // for a hero that has played nothing yet.
  for (HeroVisual* hero : _heroes) {
    if (!hero) continue;
    _playCard[hero] = nullptr;
    _recastCard[hero] = CardLogic::NO_CARD;
    _playedCards[hero];
  }
}

void AI_Gauntlet::HandOf(HeroVisual* hero, std::vector<CardLogic*>& out) {
  out.clear();
  out.reserve(hero->heroCards.size());
  for (CardLogic* c : hero->heroCards)
    if (c) out.push_back(c);
}

size_t AI_Gauntlet::HandSize(HeroVisual* hero) {
  return static_cast<size_t>(
      std::count_if(hero->heroCards.begin(), hero->heroCards.end(), [](const CardLogic* c) { return c != nullptr; }));
}

// The index counts held cards only, in step with HandSize. For a hand of A, an empty place and B,
// index 1 passes A, skips the empty place without counting it and returns B. An index past the
// last card gives null.
CardLogic* AI_Gauntlet::HandCard(HeroVisual* hero, size_t index) {
  for (CardLogic* c : hero->heroCards)
    if (c && index-- == 0) return c;
  return nullptr;
}

CardLogic* AI_Gauntlet::RecastOf(HeroVisual* hero) const {
  auto it = _recastCard.find(hero);
  return it == _recastCard.end() ? nullptr : CardLogic::Find(it->second);
}

const std::deque<std::shared_ptr<CardAsset>>* AI_Gauntlet::PlayedCards(HeroVisual* hero) const {
  auto it = _playedCards.find(hero);
  return it == _playedCards.end() ? nullptr : &it->second;
}

// A null card cancels the hero's pending recast.
void AI_Gauntlet::Recast(HeroVisual* hero, CardLogic* card) {
  _recastCard[hero] = card ? card->ID : CardLogic::NO_CARD;
}

void AI_Gauntlet::ResetAllRecasts() {
  for (auto& [hero, card] : _recastCard) card = CardLogic::NO_CARD;
}

void AI_Gauntlet::Think(bool excludeLane, bool castUlt) {
  HeroVisual* hero = nullptr;
  try {
    // Smart targeting: the opposing side has a hole in its hero row.
    _addSmartTargeting = false;
    if (_gm && _player) {
      Player* opponent = _player == _gm->LocalPlayer() ? _gm->RemotePlayer() : _gm->LocalPlayer();
      if (opponent && opponent->Board) {
        const auto& row = opponent->Board->HeroPositions();
        // A hole is a slot with the empty-slot placeholder or with a dead hero still standing in
        // it. A slot without any character does not count.
        _addSmartTargeting = std::any_of(row.begin(), row.end(), [](BoardSlot* slot) {
          ICharacter* c = Occupant(slot);
          auto* h = CharacterAs<HeroVisual>(c);
          return IsEmptySlot(c) || (h && h->IsDead());
        });
      }
    }

    BoardSlot* own = _player && _player->Board ? _player->Board->GetHeroSlot(_heroLane) : nullptr;
    hero = CharacterAs<HeroVisual>(Occupant(own));
    if (hero && hero->State() == HeroState::Alive) {
      // References into a std::map stay valid when other entries are added, so what CastUltimate
      // or ChooseCard writes to _playCard[hero] is seen through toPlay. The recast id is read as a
      // truth value here, which means "none pending" only while NO_CARD is 0.
      int& recast = _recastCard[hero];
      CardLogic*& toPlay = _playCard[hero];
      // A pending recast holds the ultimate back, since it would otherwise replace the card
      // CastUltimate had just drawn.
      if (castUlt && !recast) CastUltimate(hero);
      if (toPlay || recast) {
        if (recast) {
          // The id is used up before the card is played, so a recast is tried on one think only.
          // If the card no longer exists, toPlay is null and the hero passes with a log entry.
          toPlay = CardLogic::Find(recast);
          recast = CardLogic::NO_CARD;
        }
      } else {
        ChooseCard(hero);
      }
      if (toPlay) {
        PlayCard(hero, toPlay, excludeLane);
        // A retry may have replaced the card.
        CardLogic* played = _playCard[hero];
        if (played && played->CardAsset) {
          // PlayCard reports no result, so the card enters the memory even when it found no target
          // or the hero was stunned.
          _playedCards[hero].push_back(played->CardAsset);
          if (played->CardAsset->UltimateCost <= 0 && hero->heroDeck) hero->heroDeck->DrawNext(played->CardAsset);
        }
      } else {
        GameLog::Error(hero->Name() + " had no card to play");
      }
      // Cleared after every turn, as a leftover card would be played on the hero's next think in
      // place of a fresh choice.
      _playCard[hero] = nullptr;
    }
  } catch (const std::exception& e) {
    GameLog::Error(e);
    if (hero) _playCard[hero] = nullptr;
  }
  // Runs after a dead hero, an empty slot or an exception too, so one hero that cannot act does
  // not hold up the lanes after it.
  IncrementHero();
}

void AI_Gauntlet::CastUltimate(HeroVisual* hero) {
  std::shared_ptr<CardAsset> ult = UltimateOf(hero);
  // Fury equal to the cost is enough: at a cost of 10, 9 returns here and 10 goes on. The cost
  // compared is that of the card before any elite upgrade.
  if (!ult || hero->HeroFury() < ult->UltimateCost) return;
  // A hand card makes room for the ultimate. With an empty hand there is nothing to give up, and
  // the ultimate is still drawn: refusing it would lose the hero's ultimate on every think.
  if (const size_t cards = HandSize(hero)) {
    CardLogic* discard = HandCard(hero, static_cast<size_t>(Draw(cards)));
    int sideID = _player ? _player->ID() : 0;
    // Run at once and not queued, so that the place in the hand is free before the draw below.
    std::make_shared<DestroyCardCommand>(discard->ID, sideID, true)->RunNow();
  }
  // An elite draws the upgraded ultimate, or the plain one when the card has no upgrade.
  if (hero->IsEliteMonster) {
    std::shared_ptr<CardAsset> upgraded = ult->Upgrade();
    if (upgraded) ult = upgraded;
  }
  if (!_player) return;
  std::shared_ptr<CardLogic> drawn = _player->DrawACard(hero, 0, false, ult, false);
  // A failed draw leaves _playCard empty, and Think goes on to ChooseCard.
  if (drawn) _playCard[hero] = drawn.get();
}

// Cards are compared with the memory by asset, so playing one copy of a card rules out its other
// copies in the hand as well.
void AI_Gauntlet::ChooseCard(HeroVisual* hero) {
  auto& memory = _playedCards[hero];
  auto remembered = [&memory](const CardLogic* c) {
    return std::any_of(memory.begin(), memory.end(), [c](const auto& a) { return a.get() == c->CardAsset.get(); });
  };
  std::vector<CardLogic*> candidates;
  HandOf(hero, candidates);
  std::erase_if(candidates, remembered);
  // Nothing new is left to play: the deck is rebuilt, the hand refilled and the memory cut to its
  // newest entry. A memory of A, B, C, oldest first, shrinks to C, so A and B may be chosen again
  // while C is still passed over.
  if (candidates.empty()) {
    if (hero->heroDeck) hero->heroDeck->Build();
    // Up to five cards: the refill ends once the whole deck is in hand (a small deck) or a draw
    // brings nothing (a full hand), as every further draw would only log an empty pile.
    HeroDeck* deck = hero->heroDeck;
    if (_player)
      for (int i = 0; i < 5; ++i) {
        if (deck && deck->DrawPileSize() + deck->DiscardPileSize() + deck->DrawNextSize() == 0) break;
        if (!_player->DrawACard(hero, 0, false, nullptr, false)) break;
      }
    HandOf(hero, candidates);
    while (memory.size() > 1) memory.pop_front();
    if (!memory.empty()) {
      const CardAsset* last = memory.front().get();
      std::erase_if(candidates, [last](const CardLogic* c) { return c->CardAsset.get() == last; });
    }
    // A full hand of nothing but the card played last draws nothing new: excluding that card
    // again would leave the hero idle for the rest of the battle, so it is played again.
    if (candidates.empty()) HandOf(hero, candidates);
  }
  // If even the refilled hand is empty, _playCard stays null and Think logs that the hero had no
  // card.
  if (!candidates.empty()) _playCard[hero] = candidates[Draw(candidates.size())];
}

// A hero that is inactive, dead, already casting or without cards leaves here, before any target
// is looked up.
void AI_Gauntlet::PlayCard(HeroVisual* caster, CardLogic* card, bool excludeLane) {
  if (!card || !caster || !caster->gameObject() || !caster->gameObject()->activeInHierarchy() ||
      caster->State() != HeroState::Alive || caster->casting || HandSize(caster) == 0)
    return;
  if (caster->Effects() &&
      caster->Effects()->HasOR({HeroEffects::Stasis, HeroEffects::Silenced, HeroEffects::Stunned, HeroEffects::Sleep}))
    return;

  _targets.clear();
  for (BoardSlot* slot : GetTargets(caster, card->CardAsset.get())) {
    try {
      ICharacter* occupant = Occupant(slot);
      if (!occupant) continue;
      // One living stealthed hero among the slots turns excludeLane on for the rest of this
      // attempt and for its retries, so the final aim is drawn again below.
      if (occupant->Health() > 0 && IsStealthedHero(occupant)) excludeLane = true;
      if (IsEmptySlot(occupant)) continue;
      _targets.push_back(Target{caster, card, slot});
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }

  if (PickTarget(card->CardAsset.get())) {
    BoardSlot* slot = _target.Slot;
    if (excludeLane && BoardManager::instance) {
      // The picked slot is swapped for a random one of its row, leaving out the acting hero's lane
      // and stealthed heroes. With _heroLane 1 and a row of lanes 0, 1 and 2, the draw is between
      // 0 and 2. If nothing remains, the picked slot stands.
      std::vector<BoardSlot*> row = BoardManager::instance->GetAdjacentTargets(IdOf(Occupant(slot)), true);
      std::erase_if(row, [this](BoardSlot* s) { return !s || s->Lane == _heroLane || IsStealthedHero(Occupant(s)); });
      if (!row.empty()) slot = row[Draw(row.size())];
    }
    if (!Cast(card->ID, IdOf(Occupant(slot))))
      GameLog::Error("AI " + caster->Name() + " FAILED casting " + CardName(card));
    _playCardTries = 0;
    return;
  }

  // With MAX_TRIES at 3 a think makes at most four attempts: the counter goes 0, 1, 2, 3, and the
  // fourth attempt without a target gives up and resets it.
  if (_playCardTries < MAX_TRIES) {
    // Drawn from the whole hand, so a retry may land on a remembered card or on the same card
    // again. The guard at the top has made sure the hand is not empty.
    CardLogic* other = HandCard(caster, static_cast<size_t>(Draw(HandSize(caster))));
    // Written back so that Think remembers the card tried last, not the one it started with.
    _playCard[caster] = other;
    ++_playCardTries;
    GameLog::WarningFormat("PlayCard - RECURSIVE CALL. Tries {0}", _playCardTries);
    PlayCard(caster, other, excludeLane);
    return;
  }
  _playCardTries = 0;
  GameLog::Warning("AI " + caster->Name() + " didn't cast. No targets found.");
}

// Cards for the side's own minions draw from every slot. For others, MinionTarget goes first, then
// minions are struck from the list and the draw is among the rest. A hero beside a minion that
// does not block thus always yields the hero, and a list of such minions alone yields no target.
bool AI_Gauntlet::PickTarget(const CardAsset* ca) {
  _hasTarget = false;
  _target = Target{};
  if (ca && ca->TargetsOnlyMyMinons()) RandomTarget();
  else MinionTarget();
  // _target is a copy, so a minion already picked survives this removal.
  std::erase_if(_targets, [](const Target& t) { return HoldsMinion(t.Slot); });
  if (!_hasTarget) RandomTarget();
  return _hasTarget;
}

// A single blocker narrows the draw to minions, whether they block or not: from a hero, a blocker
// and a plain minion, one of the two minions is drawn. Without a blocker no target is set.
bool AI_Gauntlet::MinionTarget() {
  if (std::none_of(_targets.begin(), _targets.end(), [](const Target& t) { return HoldsBlocker(t.Slot); }))
    return false;
  // RandomTarget reads _targets, so the full list is set aside for the draw and put back
  // afterwards for PickTarget.
  std::vector<Target> all = std::move(_targets);
  _targets.clear();
  for (const Target& t : all)
    if (HoldsMinion(t.Slot)) _targets.push_back(t);
  RandomTarget();
  _targets = std::move(all);
  return _hasTarget;
}

// An empty list leaves _target and _hasTarget as they were; PickTarget resets both before the
// first draw.
bool AI_Gauntlet::RandomTarget() {
  if (_targets.empty()) return false;
  _target = _targets[Draw(_targets.size())];
  _hasTarget = true;
  return true;
}

// ---- AIController ----

AIController::~AIController() {
  if (_currentAI) _currentAI->Dispose();
}

// The new AI takes _gm and _player as they are now, so both must be set before this call. Changing
// the level also starts over with lane 0, empty memories and no recasts.
void AIController::SetDifficulty(AI_Difficulty diff) {
  if (_currentAI) _currentAI->Dispose();
  _currentAI.reset();
  if (diff != AI_Difficulty::Off) _currentAI = std::make_unique<AI_Gauntlet>(_gm, _player);
}

void AIController::Think(bool excludeLane, bool castUlt) {
  if (_currentAI) _currentAI->Think(excludeLane, castUlt);
}
void AIController::ResetHeroLane() {
  if (_currentAI) _currentAI->ResetHeroLane();
}
void AIController::SetHeroLane(int lane) {
  if (_currentAI) _currentAI->SetHeroLane(lane);
}
void AIController::IncrementHero() {
  if (_currentAI) _currentAI->IncrementHero();
}

void AIController::Setup(Player* player, GameManager* gm, AI_Difficulty diff) {
  _player = player;
  _gm = gm;
  SetDifficulty(diff);
  Subscribe();
}

void AIController::Start() {
  // After Setup the subscription is in place, and returning here keeps the side, manager and level
  // it was given from being overwritten.
  if (_subscribed) return;  // set up already
  _player = gameObject()->GetComponent<Player>();
  _gm = GameManager::Instance;
  SetDifficulty(Settings::AI::Difficulty());
  Subscribe();
}

void AIController::Subscribe() {
  if (_subscribed) return;
  _onBattleCompleted.Keep(this, &AIController::OnBattleCompleted);
  _subscribed = true;
}

void AIController::OnDestroy() {
  _onBattleCompleted.Drop();
  _subscribed = false;
}

// Only AI_Gauntlet keeps recasts, hence the cast; at level Off the pointer is null and nothing
// happens.
void AIController::OnBattleCompleted(void*, EventGauntletBattleCompleted&) {
  if (auto* ai = dynamic_cast<AI_Gauntlet*>(_currentAI.get())) ai->ResetAllRecasts();
}

void AIController::AddTo(Player* side) {
  if (side && side->gameObject() && !side->gameObject()->GetComponent<AIController>())
    side->gameObject()->AddComponent<AIController>();
}
