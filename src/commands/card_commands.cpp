#include "commands/card_commands.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hand.h"
#include "battle/hero_channeling.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/cast_delay.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/player_area.h"
#include "commands/card_effect_index.h"
#include "commands/damage_commands.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/log/game_log.h"
#include "spells/spell_effect_base.h"
#include "status/action_status_effects.h"

using namespace command_support;

namespace {

std::string AssetName(const CardLogic* card) { return card && card->CardAsset ? card->CardAsset->name : std::string(); }

Heroes* HeroesOfSide(Player* side) { return side ? side->heroes : nullptr; }

// The side's list of the cards in hero `heroSlot`'s hand (1 to 3); null for another slot or a
// side without hands.
std::vector<CardLogic*>* HandListOf(Player* side, int heroSlot) {
  if (!side) return nullptr;
  Hand* hands = side->hand;
  HeroHand* hand = !hands          ? nullptr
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
  if (hero->Owner())
    if (Decks* decks = hero->Owner()->decks)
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
  side->DrawACard(slot->Lane + 1, true, false, 0, false, nullptr, false);
}

}  // namespace

// ---- the side's card commands ----

// ---- PlayAnAbilityCardCommand ----

PlayAnAbilityCardCommand::PlayAnAbilityCardCommand(int playerID, int cardlogicID, int boardSlot, int slotOwnerID,
                                                   int heroID, bool /*send*/, int /*dodged*/, int isCrit)
    : Command(playerID),
      _targetedBoardSlotNum(boardSlot),
      _targetedSlotOwnerID(slotOwnerID),
      _playedCardID(cardlogicID),
      _heroID(heroID) {
  _card = CardLogic::Get(cardlogicID);
  if (Heroes* heroes = HeroesOfSide(Owner())) _caster = heroes->Get(heroID);
  RefreshTarget();

  // The crit: the caster's chance, raised against a toxic hero and by the scimitar against a
  // target below 40 % health.
  HeroVisual* caster = Caster();
  ICharacter* target = Target();
  HeroStatus* casterFX = caster ? caster->Effects() : nullptr;
  float chance = casterFX ? casterFX->CritChance() : 0.0f;
  HeroVisual* heroTarget = AsHero(target);
  if (heroTarget && heroTarget->Effects() && heroTarget->Effects()->Has(HeroEffects::Toxic))
    chance = (casterFX ? casterFX->CritChance() : 0.0f) + 0.5f;
  if (casterFX && casterFX->Has(HeroEffects::JakkirScimitar) && target && target->HealthPercent() < 0.4f)
    chance += 0.15f;
  _critChance = chance;
  if (isCrit == -1) _isCrit = chance > engine::Random::value();
  else _isCrit = isCrit != 0;
}

void PlayAnAbilityCardCommand::RefreshTarget() {
  PlayerArea* board = BoardOf(BattleContext::Side(_targetedSlotOwnerID));
  BoardSlot* slot = board ? board->GetSlot(_targetedBoardSlotNum) : nullptr;
  ICharacter* target = slot ? slot->Character() : nullptr;
  _targetedBoardSlot = slot;
  _targetObject = target ? target->gameObject() : nullptr;
}

HeroVisual* PlayAnAbilityCardCommand::Caster() const { return _caster.get(); }
BoardSlot* PlayAnAbilityCardCommand::TargetSlot() const { return _targetedBoardSlot.get(); }
ICharacter* PlayAnAbilityCardCommand::Target() const {
  engine::GameObject* object = _targetObject.get();
  return object ? IDHolder::ComponentCharacter(object) : nullptr;
}

void PlayAnAbilityCardCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
}

void PlayAnAbilityCardCommand::Run() {
  CardLogic* card = _card.get();
  const CardAsset* asset = card ? card->CardAsset.get() : nullptr;
  if (asset) GameLog::Normal("Playing Card - " + asset->name);

  // Without its card or its caster there is nothing to play, and nothing to tell the listeners
  // of the card events (which read both).
  HeroVisual* caster = Caster();
  if (!card)
    throw std::runtime_error("PlayAnAbilityCardCommand - card " + std::to_string(_playedCardID) + " not found");
  if (!caster)
    throw std::runtime_error("PlayAnAbilityCardCommand - the caster " + std::to_string(_heroID) + " of " +
                             AssetName(card) + " is not in the battle");
  ICharacter* target = Target();
  {
    EventCardPlayStart record(card, caster, target, _isCrit);
    EventCardPlayStart::Trigger(this, record);
  }

  // Frenzy: the caster pays 3 % of its maximum health per AP of the card, in a later frame.
  if (caster->Effects() && caster->Effects()->Has(HeroEffects::Frenzy)) {
    int cost = card->CurrentAPCost();
    int selfDamage =
        engine::Mathf::RoundToInt(static_cast<float>(cost) * 0.03f * static_cast<float>(caster->MaxHealth()));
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
    target = Target();
    BoardSlot* destination = TargetSlot();
    // A cast that fails to start is logged; the play is still announced, since the deck files the
    // played card on that notice and a card that misses it is gone for the battle.
    try {
      if (asset->TotalHits < 1) {
        // The effect found above goes with the spell, which would otherwise look it up again.
        SpellEffectBase::Create(fx, SlotOf(caster), destination, caster, card, _isCrit);
      } else if (HeroChanneling* channel = caster->Channeling()) {
        channel->StartChannel(destination, card);
      } else {
        GameLog::Error(caster->Name() + " cannot channel " + asset->name + ": the hero has no channeling");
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
    if (HandVisual* row = HandRow(side, heroSlot))
      row->GivePlayerACard(cl.get(), fast, fromDeck, reduceCost, _isTurnDraw);
  });
}

// ---- DestroyCardCommand ----

DestroyCardCommand::DestroyCardCommand(int playedCardID, int playerID, bool killCardNow)
    : Command(playerID), targetID(playedCardID), _killCardNow(killCardNow) {}

void DestroyCardCommand::StartCommandExecution() {
  CatchAndLog([this] {
    std::shared_ptr<CardLogic> card = CardLogic::Get(targetID);
    Player* side = card ? Owner() : nullptr;
    if (!side) return;
    for (int slot = 1; slot <= 3; ++slot) {
      std::vector<CardLogic*>* list = HandListOf(side, slot);
      if (!list) continue;
      auto it = std::find(list->begin(), list->end(), card.get());
      if (it == list->end()) continue;
      list->erase(it);
      // A card the hand row never showed has no object to take away.
      HandVisual* row = HandRow(side, slot);
      if (row && IDHolder::Contains(targetID)) {
        engine::GameObject* object = IDHolder::GetObjectWithID(targetID);
        row->RemoveCard(object);
        if (_killCardNow) row->ResetCardToken(object);
      }
      break;
    }
  });
}

// ---- DiscardCommand ----

DiscardCommand::DiscardCommand(int cardID, int ownerID, int heroID, bool manualDiscard)
    : Command(ownerID), _cardID(cardID), _heroID(heroID), _manualDiscard(manualDiscard) {}

void DiscardCommand::StartCommandExecution() {
  CatchAndLog([this] { Run(); });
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
  if (battleHero && _manualDiscard && asset)
    BattleRunHooks::Current().ShowCardMovement(*asset, DeckLocation::DiscardPile, battleHero);
}

// ---- CopyCastingCardCommand ----

SlotCasterCommand::SlotCasterCommand(BoardSlot* targetSlot, ICharacter* caster)
    : _targetSlot(targetSlot), _caster(AsHero(caster)) {}

BoardSlot* SlotCasterCommand::TargetSlot() const { return _targetSlot.get(); }
HeroVisual* SlotCasterCommand::Caster() const { return _caster.get(); }

CopyCastingCardCommand::CopyCastingCardCommand(BoardSlot* targetSlot, ICharacter* caster)
    : SlotCasterCommand(targetSlot, caster) {}

void CopyCastingCardCommand::StartCommandExecution() {
  BoardSlot* slot = TargetSlot();
  HeroVisual* caster = Caster();
  HeroVisual* target = slot ? AsHero(slot->Character()) : nullptr;
  if (!target || !target->casting) return;
  std::shared_ptr<CardAsset> stolen;
  try {
    if (target->heroAsset && target->heroAsset->IsBoss) {
      _canSteal = false;
      ShowText(slot->Item(), "Can't Steal");
    } else {
      CastDelay* cd = target->castDelay();
      _cd = cd;
      std::shared_ptr<CardAsset> cast = cd && cd->manager ? cd->manager->cardAsset : nullptr;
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
  if (stolen && caster && caster->handVis) {
    try {
      caster->handVis->SetAPCostSpecificCard(stolen->APCost - 1, stolen.get());
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }
}

// ---- CopyHandCommand ----

CopyHandCommand::CopyHandCommand(BoardSlot* targetSlot, ICharacter* caster) : SlotCasterCommand(targetSlot, caster) {}

void CopyHandCommand::StartCommandExecution() {
  BoardSlot* slot = TargetSlot();
  HeroVisual* caster = Caster();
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
      if (caster->handVis)
        for (engine::GameObject* cardObject : std::vector<engine::GameObject*>(caster->handVis->CardsInHand))
          if (cardObject) engine::Destroy(cardObject);
      // The hero's card list and its side's hand list are one list; both views are emptied.
      caster->heroCards.clear();
      if (std::vector<CardLogic*>* list = HandListOf(caster->Owner(), HeroSlotOf(caster))) list->clear();
      if (caster->handVis) caster->handVis->RemoveAllCards();
      casterDeck->DrawNext(first);
      casterDeck->DrawNext(second);
      DrawForLane(caster);
      DrawForLane(caster);
    }
  } catch (const std::exception& e) {
    GameLog::Error(e);
  }
  // Whatever happened above, the hand now costs nothing.
  if (caster && caster->handVis) {
    try {
      caster->handVis->SetAPCost(0);
    } catch (const std::exception& e) {
      GameLog::Error(e);
    }
  }
}

// ---- DeckManipulatorCommand ----

DeckManipulatorCommand::DeckManipulatorCommand(HeroVisual* hero, DeckManipulatorCards source,
                                               DeckManipulatorLocation destination, DeckManipulatorEffect effect)
    : _hero(hero), _cards(source), _location(destination), _effect(effect) {}

void DeckManipulatorCommand::StartCommandExecution() {
  CatchAndLog([this] {
    HeroVisual* hero = _hero.get();
    BattleRunHooks& run = BattleRunHooks::Current();
    if (!hero || !run.RunExists()) return;
    run.ShowDeckManipulator(hero, _cards, _location, _effect);
  });
}

// ---- SetAPCostCommand ----

SetAPCostCommand::SetAPCostCommand(HeroVisual* target, ICharacter* caster, int setAPCost, int forTurns, CardLogic* cl)
    : _targetID(IDOf(target)),
      _casterID(IDOf(caster)),
      _apCost(setAPCost),
      _turns(std::max(1, forTurns)),
      _cl(Share(cl)) {}

void SetAPCostCommand::StartCommandExecution() {
  CatchAndLog([this] {
    BaseStatusEffect::Add<StatusEffect_SetAP>(_targetID, _casterID, _turns, _apCost, _cl ? _cl->ID : CardLogic::NO_CARD,
                                              true);
  });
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
    hero->StartArtifactUnlockSequence(artifact);
  });
}
