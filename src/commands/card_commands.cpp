#include "commands/card_commands.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/hand.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/id_holder.h"
#include "board/player_area.h"
#include "commands/card_effect_index.h"
#include "commands/command_services.h"
#include "commands/damage_commands.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/log/game_log.h"

using namespace command_support;

// ---- links ----

std::function<Heroes*(Player*)> CardCommandLinks::HeroesOf;
std::function<std::vector<CardLogic*>*(Player*, int)> CardCommandLinks::HandList;
std::function<void(Player*, int, bool, bool, int, bool, std::shared_ptr<CardAsset>, bool)> CardCommandLinks::DrawACard;
std::function<void(HandVisual*, CardLogic*, bool, bool, int, bool)> CardCommandLinks::GivePlayerACard;
std::function<void(HandVisual*, engine::GameObject*)> CardCommandLinks::RemoveCard;
std::function<void(HandVisual*, engine::GameObject*)> CardCommandLinks::ResetCardToken;
std::function<void(HandVisual*)> CardCommandLinks::RemoveAllCards;
std::function<void(HandVisual*, int)> CardCommandLinks::SetAPCost;
std::function<void(HandVisual*, int, const CardAsset&)> CardCommandLinks::SetAPCostSpecificCard;
std::function<std::vector<engine::GameObject*>(HandVisual*)> CardCommandLinks::CardsInHand;
std::function<CastDelay*(HeroVisual*)> CardCommandLinks::CastDelayOf;
std::function<std::shared_ptr<CardAsset>(CastDelay*)> CardCommandLinks::CastDelayCard;
std::function<void(const std::string&, BoardSlot*, BoardSlot*, ICharacter*, CardLogic*, bool)>
    CardCommandLinks::CreateSpellEffect;
std::function<void(HeroVisual*, BoardSlot*, CardLogic*)> CardCommandLinks::StartChannel;
std::function<void(int, int, int, int, int)> CardCommandLinks::ApplySetAP;
std::function<void(HeroVisual*, std::shared_ptr<ArtifactAsset>)> CardCommandLinks::StartArtifactUnlockSequence;
std::function<bool()> CardCommandLinks::RunManagerExists;
std::function<void(HeroVisual*, DeckManipulatorCards, DeckManipulatorLocation, DeckManipulatorEffect)>
    CardCommandLinks::ShowDeckManipulator;
std::function<void(const CardAsset&, CardMovementDestination, HeroVisual*, const std::string&)>
    CardCommandLinks::AddCardMovement;

void CardCommandLinks::Reset() {
  HeroesOf = nullptr;
  HandList = nullptr;
  DrawACard = nullptr;
  GivePlayerACard = nullptr;
  RemoveCard = nullptr;
  ResetCardToken = nullptr;
  RemoveAllCards = nullptr;
  SetAPCost = nullptr;
  SetAPCostSpecificCard = nullptr;
  CardsInHand = nullptr;
  CastDelayOf = nullptr;
  CastDelayCard = nullptr;
  CreateSpellEffect = nullptr;
  StartChannel = nullptr;
  ApplySetAP = nullptr;
  StartArtifactUnlockSequence = nullptr;
  RunManagerExists = nullptr;
  ShowDeckManipulator = nullptr;
  AddCardMovement = nullptr;
}

namespace {

using L = CardCommandLinks;

std::string AssetName(const CardLogic* card) {
  return card && card->CardAsset ? card->CardAsset->name : std::string();
}

Heroes* HeroesOfSide(Player* side) {
  if (!side) return nullptr;
  return L::HeroesOf ? L::HeroesOf(side) : side->heroes;
}

std::vector<CardLogic*>* HandListOf(Player* side, int heroSlot) {
  if (!side) return nullptr;
  if (L::HandList) return L::HandList(side, heroSlot);
  Hand* hands = side->hand;
  HeroHand* hand = !hands                ? nullptr
                   : heroSlot == 1 ? hands->CardsInHand1
                   : heroSlot == 2 ? hands->CardsInHand2
                   : heroSlot == 3 ? hands->CardsInHand3
                                   : nullptr;
  return hand ? &hand->Cards() : nullptr;
}

// The side's hand row of hero 1, 2 or 3.
HandVisual* HandRow(Player* side, int heroSlot) {
  PlayerArea* board = BoardOf(side);
  if (!board) return nullptr;
  switch (heroSlot) {
    case 1: return board->handVisual1;
    case 2: return board->handVisual2;
    case 3: return board->handVisual3;
    default: return nullptr;
  }
}

// The hero's deck from its side's deck group, else the one the hero holds itself.
HeroDeck* DeckOf(HeroVisual* hero) {
  if (!hero) return nullptr;
  if (HeroesLinks::DecksOf && hero->Owner())
    if (Decks* decks = HeroesLinks::DecksOf(hero->Owner()))
      if (HeroDeck* deck = decks->Get(hero)) return deck;
  return hero->heroDeck;
}

// The hero's place in its side's line-up, 1 to 3 (its hand's number); 0 when it has none.
int HeroSlotOf(HeroVisual* hero) {
  Heroes* heroes = hero ? HeroesOfSide(hero->Owner()) : nullptr;
  if (!heroes) return 0;
  std::vector<HeroVisual*> list = heroes->List();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == hero) return static_cast<int>(i) + 1;
  return 0;
}

// The side draws one card for the hero's lane (lanes count from 0 on the board, from 1 here).
void DrawForLane(HeroVisual* hero) {
  BoardSlot* slot = SlotOf(hero);
  if (!slot) throw std::runtime_error("the hero " + hero->Name() + " stands on no board slot");
  Player* side = hero->Owner();
  if (!side) throw std::runtime_error("the hero " + hero->Name() + " belongs to no side");
  if (L::DrawACard)
    L::DrawACard(side, slot->Lane + 1, true, false, 0, false, nullptr, false);
  else
    side->DrawACard(slot->Lane + 1, true, false, 0, false, nullptr, false);
}

// What stands in for the visual casting while it does not exist: the card's effects land at once,
// from the caster at the character in the destination slot.
void FinishAtOnce(ICharacter* caster, BoardSlot* destination, CardLogic* card, bool isCrit) {
  if (!card) return;
  ICharacter* target = destination ? destination->Character() : nullptr;
  if (card->effect) card->ActivateEffect1(caster, target, isCrit);
  if (card->effect2) card->ActivateEffect2(caster, target, isCrit);
  if (card->effect3) card->ActivateEffect3(caster, target, isCrit);
}

}  // namespace

// ---- the side's card commands ----

void RegisterCardCommandLinks() {
  PlayerLinks::ExecuteDrawCommand = [](int cardID, int sideID, bool fast, bool fromDeck, int heroLane, bool send,
                                       int reduceCost, bool isTurnDraw) {
    DrawACardCommand(cardID, sideID, fast, fromDeck, heroLane, send, reduceCost, isTurnDraw).StartCommandExecution();
  };
  PlayerLinks::QueuePlayCommand = [](int sideID, int cardID, int slotID, int slotOwnerID, int heroID, bool send) {
    std::make_shared<PlayAnAbilityCardCommand>(sideID, cardID, slotID, slotOwnerID, heroID, send, -1, -1)
        ->AddToQueue();
  };
  PlayerLinks::QueueDestroyCommand = [](int cardID, int sideID, bool killCardNow) {
    std::make_shared<DestroyCardCommand>(cardID, sideID, killCardNow)->AddToQueue();
  };
}

// ---- PlayAnAbilityCardCommand ----

PlayAnAbilityCardCommand::PlayAnAbilityCardCommand(int playerID, int cardlogicID, int boardSlot, int slotOwnerID,
                                                   int heroID, bool /*send*/, int /*dodged*/, int isCrit)
    : Command(playerID),
      _targetedBoardSlotNum(boardSlot),
      _targetedSlotOwnerID(slotOwnerID),
      _playerID(playerID),
      _playedCardID(cardlogicID),
      _boardSlot(boardSlot),
      _slotOwnerID(slotOwnerID),
      _heroID(heroID) {
  _card = CardLogic::Get(cardlogicID);
  if (Heroes* heroes = HeroesOfSide(Owner())) _caster = heroes->Get(heroID);
  _casterRef = _caster;
  RefreshTarget();

  // The crit: the caster's chance, raised against a toxic hero and by the scimitar against a
  // target below 40 % health.
  HeroStatus* casterFX = _caster ? _caster->Effects() : nullptr;
  float chance = casterFX ? casterFX->CritChance() : 0.0f;
  HeroVisual* heroTarget = AsHero(_target);
  if (heroTarget && heroTarget->Effects() && heroTarget->Effects()->Has(HeroEffects::Toxic))
    chance = (casterFX ? casterFX->CritChance() : 0.0f) + 0.5f;
  if (casterFX && casterFX->Has(HeroEffects::JakkirScimitar) && _target && _target->HealthPercent() < 0.4f)
    chance += 0.15f;
  _critChance = chance;
  if (isCrit == -1)
    _isCrit = chance > engine::Random::value();
  else
    _isCrit = isCrit != 0;
}

void PlayAnAbilityCardCommand::RefreshTarget() {
  _targetedBoardSlot = nullptr;
  _target = nullptr;
  PlayerArea* board = BoardOf(CommandServices::Get().getPlayer(_targetedSlotOwnerID));
  if (board) _targetedBoardSlot = board->GetSlot(_targetedBoardSlotNum);
  if (_targetedBoardSlot) _target = _targetedBoardSlot->Character();
  _slotRef = _targetedBoardSlot;
  _targetObject = _target ? _target->gameObject() : nullptr;
}

HeroVisual* PlayAnAbilityCardCommand::LiveCaster() const { return _casterRef ? _caster : nullptr; }
BoardSlot* PlayAnAbilityCardCommand::LiveSlot() const { return _slotRef ? _targetedBoardSlot : nullptr; }
ICharacter* PlayAnAbilityCardCommand::LiveTarget() const { return _targetObject ? _target : nullptr; }

void PlayAnAbilityCardCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
  Command::CommandExecutionComplete();
}

void PlayAnAbilityCardCommand::Run() {
  CardLogic* card = _card.get();
  const CardAsset* asset = card ? card->CardAsset.get() : nullptr;
  if (asset) GameLog::Normal("Playing Card - " + asset->name);

  // Without its card or its caster there is nothing to play, and nothing to tell the listeners
  // of the card events (which read both).
  HeroVisual* caster = LiveCaster();
  if (!card)
    throw std::runtime_error("PlayAnAbilityCardCommand - card " + std::to_string(_playedCardID) + " not found");
  if (!caster)
    throw std::runtime_error("PlayAnAbilityCardCommand - the caster " + std::to_string(_heroID) + " of " +
                             AssetName(card) + " is not in the battle");
  ICharacter* target = LiveTarget();
  {
    EventCardPlayStart record(card, caster, target, _isCrit);
    EventCardPlayStart::Trigger(this, record);
  }

  // Frenzy: the caster pays 3 % of its maximum health per AP of the card, in a later frame.
  if (caster->Effects() && caster->Effects()->Has(HeroEffects::Frenzy)) {
    int cost = card->CurrentAPCost();
    int selfDamage = engine::Mathf::RoundToInt(static_cast<float>(cost) * 0.03f *
                                               static_cast<float>(caster->MaxHealth()));
    std::make_shared<DealDamageCommand>(DamageSource::Direct, asset ? asset->comboType : ComboType::None, caster->ID(),
                                        caster->ID(), selfDamage, false, card, true, false, false)
        ->AddToQueue();
    ShowText(caster->gameObject(), "FRENZY");
  }

  std::shared_ptr<SpellEffectAsset> fx;
  if (asset) {
    try {
      fx = CardFXManager::Get(*asset);
    } catch (const std::logic_error& e) {
      GameLog::Error(e);  // no index in the scene: the card has no spell effect
    }
  }
  if (fx) {
    RefreshTarget();
    target = LiveTarget();
    BoardSlot* destination = LiveSlot();
    // A cast that fails to start is logged; the play is still announced, since the deck files the
    // played card on that notice and a card that misses it is gone for the battle.
    try {
      if (asset->TotalHits < 1) {
        BoardSlot* start = SlotOf(caster);
        if (L::CreateSpellEffect)
          L::CreateSpellEffect(fx->Script, start, destination, caster, card, _isCrit);
        else
          FinishAtOnce(caster, destination, card, _isCrit);
      } else {
        if (L::StartChannel)
          L::StartChannel(caster, destination, card);
        else
          FinishAtOnce(caster, destination, card, _isCrit);
      }
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  } else {
    GameLog::Error(AssetName(card) + " has no spell effect");
  }

  EventCardPlayed record(card, caster, target, _isCrit);
  EventCardPlayed::Trigger(this, record);
}

// ---- DrawACardCommand ----

DrawACardCommand::DrawACardCommand(int playedCardID, int playerID, bool fast, bool fromDeck, int heroSlot,
                                   bool /*send*/, int reduceCost, bool isTurnDraw)
    : Command(playerID),
      cl(CardLogic::Get(playedCardID)),
      fast(fast),
      fromDeck(fromDeck),
      heroSlot(heroSlot),
      reduceCost(reduceCost),
      _isTurnDraw(isTurnDraw) {}

std::string DrawACardCommand::ToString() const {
  return "DrawACardCommand - " + std::to_string(heroSlot) + " - " + AssetName(cl.get());
}

void DrawACardCommand::StartCommandExecution() {
  CatchAndLog([this] {
    if (heroSlot < 1 || heroSlot > 3) return;
    if (!cl) throw std::runtime_error("DrawACardCommand - there is no card to draw");
    Player* side = Owner();
    if (!side) return;
    if (std::vector<CardLogic*>* list = HandListOf(side, heroSlot)) list->push_back(cl.get());
    HandVisual* row = HandRow(side, heroSlot);
    if (row && L::GivePlayerACard) L::GivePlayerACard(row, cl.get(), fast, fromDeck, reduceCost, _isTurnDraw);
  });
  Command::CommandExecutionComplete();
}

// ---- DestroyCardCommand ----

DestroyCardCommand::DestroyCardCommand(int playedCardID, int playerID, bool killCardNow)
    : Command(playerID), targetID(playedCardID), _killCardNow(killCardNow) {}

void DestroyCardCommand::StartCommandExecution() {
  // Taking a card off a hand is tidying up after its play: nothing here is worth a log entry.
  try {
    std::shared_ptr<CardLogic> card = CardLogic::Get(targetID);
    Player* side = card ? Owner() : nullptr;
    if (!side) return;
    for (int slot = 1; slot <= 3; ++slot) {
      std::vector<CardLogic*>* list = HandListOf(side, slot);
      if (!list) continue;
      auto it = std::find(list->begin(), list->end(), card.get());
      if (it == list->end()) continue;
      list->erase(it);
      try {
        engine::GameObject* object = IDHolder::GetObjectWithID(targetID);
        HandVisual* row = HandRow(side, slot);
        if (row && L::RemoveCard) L::RemoveCard(row, object);
        if (_killCardNow && row && L::ResetCardToken) L::ResetCardToken(row, object);
      } catch (...) {
      }
      break;
    }
  } catch (...) {
  }
  Command::CommandExecutionComplete();
}

// ---- DiscardCommand ----

DiscardCommand::DiscardCommand(int cardID, int ownerID, int heroID, bool manualDiscard)
    : Command(ownerID), _cardID(cardID), _heroID(heroID), _manualDiscard(manualDiscard) {}

void DiscardCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
  Command::CommandExecutionComplete();
}

namespace {

// A melee or ranged card's discard effects hit the discarding hero's opponents: the second hero of
// the other side (for the player's heroes the enemy side, for an enemy hero the player's). Any
// other card's land on the discarding hero itself.
void FireDiscardEffects(ICharacter* hero, CardLogic& card) {
  const CardAsset& asset = *card.CardAsset;
  ICharacter* effectTarget = hero;
  if (asset.rangeType == RangeType::Melee || asset.rangeType == RangeType::Ranged) {
    PlayerArea* own = BoardOf(hero->Owner());
    PlayerArea* other = own ? own->EnemyBoard : nullptr;
    if (!other && BoardManager::instance) other = BoardManager::instance->RemotePlayer;
    Heroes* heroes = other ? HeroesOfSide(other->PlayerOwner) : nullptr;
    effectTarget = heroes ? heroes->hero2 : nullptr;
    if (!effectTarget)
      throw std::runtime_error("DiscardCommand - the side opposing " + hero->Name() +
                               " has no second hero for the discard effects of " + asset.name);
  }
  if (card.effect) card.ActivateEffect1(hero, effectTarget, false);
  if (card.effect2) card.ActivateEffect2(hero, effectTarget, false);
  if (card.effect3) card.ActivateEffect3(hero, effectTarget, false);
}

}  // namespace

void DiscardCommand::Run() {
  ICharacter* hero = Resolve(_heroID);
  std::shared_ptr<CardLogic> card = CardLogic::Get(_cardID);
  if (!hero || !card) return;
  const CardAsset* asset = card->CardAsset.get();

  if (asset && asset->TriggerOnDiscard) {
    // The discard itself must still be announced whatever its effects do: the deck puts the card
    // on its discard pile on that notice, and a card that misses it is gone for the battle.
    try {
      FireDiscardEffects(hero, *card);
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }

  {
    EventCardDiscarded record(card.get(), hero, _manualDiscard);
    EventCardDiscarded::Trigger(this, record);
  }

  HeroVisual* battleHero = AsHero(hero);
  if (battleHero && _manualDiscard && asset && L::AddCardMovement)
    L::AddCardMovement(*asset, CardMovementDestination::Discard, battleHero, "");
}

// ---- CopyCastingCardCommand ----

SlotCasterCommand::SlotCasterCommand(BoardSlot* targetSlot, ICharacter* caster)
    : _targetSlot(targetSlot), _caster(AsHero(caster)) {
  _slotRef = _targetSlot;
  _casterRef = _caster;
}

BoardSlot* SlotCasterCommand::LiveSlot() const { return _slotRef ? _targetSlot : nullptr; }
HeroVisual* SlotCasterCommand::LiveCaster() const { return _casterRef ? _caster : nullptr; }

CopyCastingCardCommand::CopyCastingCardCommand(BoardSlot* targetSlot, ICharacter* caster)
    : SlotCasterCommand(targetSlot, caster) {}

void CopyCastingCardCommand::StartCommandExecution() {
  BoardSlot* slot = LiveSlot();
  HeroVisual* caster = LiveCaster();
  HeroVisual* target = slot ? AsHero(slot->Character()) : nullptr;
  if (!target || !target->casting) {
    Command::CommandExecutionComplete();
    return;
  }
  std::shared_ptr<CardAsset> stolen;
  try {
    if (target->heroAsset && target->heroAsset->IsBoss) {
      _canSteal = false;
      ShowText(slot->Item(), "Can't Steal");
    } else {
      _cd = L::CastDelayOf ? L::CastDelayOf(target) : nullptr;
      std::shared_ptr<CardAsset> cast = _cd && L::CastDelayCard ? L::CastDelayCard(_cd) : nullptr;
      if (!cast) throw std::runtime_error("CopyCastingCardCommand - " + target->Name() + " casts no card");
      if (!caster) throw std::runtime_error("CopyCastingCardCommand - the stealing hero has left the battle");
      HeroDeck* deck = DeckOf(caster);
      if (!deck) throw std::runtime_error("CopyCastingCardCommand - " + caster->Name() + " has no deck");
      deck->DrawNext(cast);
      stolen = cast;
      DrawForLane(caster);
    }
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  if (stolen && caster && caster->handVis && L::SetAPCostSpecificCard) {
    try {
      L::SetAPCostSpecificCard(caster->handVis, stolen->APCost - 1, *stolen);
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }
  Command::CommandExecutionComplete();
}

// ---- CopyHandCommand ----

CopyHandCommand::CopyHandCommand(BoardSlot* targetSlot, ICharacter* caster)
    : SlotCasterCommand(targetSlot, caster) {}

void CopyHandCommand::StartCommandExecution() {
  BoardSlot* slot = LiveSlot();
  HeroVisual* caster = LiveCaster();
  try {
    HeroVisual* target = slot ? AsHero(slot->Character()) : nullptr;
    if (target) {
      if (!caster) throw std::runtime_error("CopyHandCommand - the copying hero has left the battle");
      HeroDeck* targetDeck = DeckOf(target);
      HeroDeck* casterDeck = DeckOf(caster);
      if (!targetDeck || !casterDeck) throw std::runtime_error("CopyHandCommand - a hero has no deck");
      std::shared_ptr<CardAsset> first = targetDeck->GetRandomCardFromDeck();
      std::shared_ptr<CardAsset> second = targetDeck->GetRandomCardFromDeck();
      if (!first || !second) throw std::runtime_error("CopyHandCommand - " + target->Name() + "'s deck is empty");
      if (caster->handVis && L::CardsInHand)
        for (engine::GameObject* cardObject : L::CardsInHand(caster->handVis))
          if (cardObject) engine::Destroy(cardObject);
      // The hero's card list and its side's hand list are one list; both views are emptied.
      caster->heroCards.clear();
      if (std::vector<CardLogic*>* list = HandListOf(caster->Owner(), HeroSlotOf(caster)))
        list->clear();
      if (caster->handVis && L::RemoveAllCards) L::RemoveAllCards(caster->handVis);
      casterDeck->DrawNext(first);
      casterDeck->DrawNext(second);
      DrawForLane(caster);
      DrawForLane(caster);
    }
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  // Whatever happened above, the hand now costs nothing.
  if (caster && caster->handVis && L::SetAPCost) {
    try {
      L::SetAPCost(caster->handVis, 0);
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }
  Command::CommandExecutionComplete();
}

// ---- DeckManipulatorCommand ----

DeckManipulatorCommand::DeckManipulatorCommand(HeroVisual* hero, DeckManipulatorCards source,
                                               DeckManipulatorLocation destination, DeckManipulatorEffect effect)
    : _hero(hero), _cards(source), _location(destination), _effect(effect) {
  _heroRef = _hero;
}

void DeckManipulatorCommand::StartCommandExecution() {
  CatchAndLog([this] {
    HeroVisual* hero = _heroRef ? _hero : nullptr;
    if (!hero || !L::RunManagerExists || !L::RunManagerExists()) return;
    if (L::ShowDeckManipulator) L::ShowDeckManipulator(hero, _cards, _location, _effect);
  });
  Command::CommandExecutionComplete();
}

// ---- SetAPCostCommand ----

SetAPCostCommand::SetAPCostCommand(HeroVisual* target, ICharacter* caster, int setAPCost, int forTurns,
                                   CardLogic* cl)
    : _caster(caster), _target(target), _apCost(setAPCost), _turns(std::max(1, forTurns)), _cl(Share(cl)) {
  _targetRef = _target;
  _casterObject = _caster ? _caster->gameObject() : nullptr;
}

void SetAPCostCommand::StartCommandExecution() {
  // The status reports its own refusals; a failure here changes nothing worth a log entry.
  try {
    HeroVisual* target = _targetRef ? _target : nullptr;
    if (target && L::ApplySetAP) {
      int casterID = _casterObject ? IDOf(_caster) : 0;
      L::ApplySetAP(target->ID(), casterID, _turns, _apCost, _cl ? _cl->ID : CardLogic::NO_CARD);
    }
  } catch (...) {
  }
  Command::CommandExecutionComplete();
}

// ---- EquipArtifactCommand ----

EquipArtifactCommand::EquipArtifactCommand(int targetID, int casterID, int amount, int duration, int /*numTicks*/,
                                           CardLogic* ca)
    : targetID(targetID), casterID(casterID), amount(amount), duration(duration), cardLogic(Share(ca)) {}

void EquipArtifactCommand::StartCommandExecution() {
  CatchAndLog([this] {
    HeroVisual* hero = AsHero(Resolve(targetID));
    if (!hero || hero->IsDead()) return;
    if (!cardLogic || !cardLogic->CardAsset)
      throw std::runtime_error("EquipArtifactCommand - no artifact card to equip on " + hero->Name());
    std::shared_ptr<ArtifactAsset> artifact = cardLogic->CardAsset->ArtifactCard.get();
    if (!artifact)
      throw std::runtime_error("EquipArtifactCommand - " + cardLogic->CardAsset->name + " names no artifact");
    if (L::StartArtifactUnlockSequence) L::StartArtifactUnlockSequence(hero, artifact);
  });
  Command::CommandExecutionComplete();
}
