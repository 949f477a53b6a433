#include "effects/draws_and_cards/deck_abilities.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_context.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_deck.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "commands/card_commands.h"
#include "commands/damage_commands.h"
#include "effects/status_appliers/applier_common.h"
#include "effects/status_appliers/shield_applier_fx.h"
#include "engine/core/routine.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/content/card_list.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/log/game_log.h"

namespace {

using applier_common::SlotCharacter;

// The card a kill hands the assassin: it comes first in the caster's next draw.
constexpr const char* ASSASSINATE_REWARD_ID = "9c092659-3d67-4c9e-b241-4750e44af080";

HeroVisual* SlotHero(BoardSlot* slot) { return AsHero(SlotCharacter(slot)); }

std::shared_ptr<CardAsset> PlayedAsset(const AbilityEffects& e) {
  return e.CardLogic ? e.CardLogic->CardAsset : nullptr;
}

// The battle cards of the hero's hand in hand order, its ultimates left out: the cards these
// abilities may discard.
std::vector<CardLogic*> DiscardableHand(HeroVisual* hero) {
  std::vector<CardLogic*> out;
  if (!hero || !hero->handVis) return out;
  for (engine::GameObject* go : hero->handVis->CardsInHand) {
    CardLogic* card = HandVisual::LogicOf(go);
    if (card && !(card->CardAsset && card->CardAsset->Ultimate())) out.push_back(card);
  }
  return out;
}

// A manual discard (which fires the card's own on-discard effects and, through its notice, files
// the card on the discard pile), then the card's removal from the hand.
void Discard(HeroVisual* hero, const CardLogic& card, bool killCardNow) {
  const int player = hero->Owner() ? hero->Owner()->ID() : -1;
  applier_common::Queue(std::make_shared<DiscardCommand>(card.ID, player, hero->ID(), true));
  applier_common::Queue(std::make_shared<DestroyCardCommand>(card.ID, player, killCardNow));
}

bool InRange(int value, int last) { return value >= 0 && value <= last; }

// Opens the deck-manipulation screen for the slot's hero with the card's three choices.
class AbililtyDeckManipulation : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = SlotHero(slot);
    if (!hero) return;
    if (!InRange(Value1, static_cast<int>(DeckManipulatorCards::First2_Draw)) ||
        !InRange(Value2, static_cast<int>(DeckManipulatorLocation::None)) ||
        !InRange(Value3, static_cast<int>(DeckManipulatorEffect::SingleRequired))) {
      const std::shared_ptr<CardAsset> card = PlayedAsset(*this);
      GameLog::Error("AbililtyDeckManipulation on " + std::string(card ? card->name : "a card without an asset") +
                     ": no deck-manipulation screen for the values " + std::to_string(Value1) + ", " +
                     std::to_string(Value2) + ", " + std::to_string(Value3));
      return;
    }
    applier_common::Queue(std::make_shared<DeckManipulatorCommand>(hero, static_cast<DeckManipulatorCards>(Value1),
                                                                   static_cast<DeckManipulatorLocation>(Value2),
                                                                   static_cast<DeckManipulatorEffect>(Value3)));
  }
};

// The played card once more, into the caster's own discard pile or at the end of its draw pile.
class AddPlayedCardToOwnPile : public AbilityEffects {
 public:
  explicit AddPlayedCardToOwnPile(bool discard) : _discard(discard) {}
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    HeroVisual* caster = AsHero(Caster);
    std::shared_ptr<CardAsset> card = PlayedAsset(*this);
    if (caster && caster->heroDeck && card) {
      if (_discard) caster->heroDeck->DiscardPile_Add(card, true);
      else caster->heroDeck->DrawPile_Add(card);
    }
    applier_fx::Armor(Caster, CardLogic, slot, Value1, showDefaultFX);
  }

 private:
  bool _discard;
};

// Value1 copies of the played card into the slot hero's discard pile.
class AbilityAddCopyToDiscard : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = SlotHero(slot);
    std::shared_ptr<CardAsset> card = PlayedAsset(*this);
    if (!hero || !hero->heroDeck || !card) return;
    for (int i = 0; i < Value1; ++i) hero->heroDeck->DiscardPile_Add(card, true);
  }
};

// Steals the card the slot's hero is casting.
class AbilityCopyCastingCard : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    applier_common::Queue(std::make_shared<CopyCastingCardCommand>(slot, Caster));
    applier_fx::Armor(Caster, CardLogic, slot, Value1, showDefaultFX);
  }
};

// Two random cards of the slot hero's deck in place of the caster's hand, at 0 AP.
class AbilityCopyHand : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    applier_common::Queue(std::make_shared<CopyHandCommand>(slot, Caster));
    applier_fx::Armor(Caster, CardLogic, slot, Value1, showDefaultFX);
  }
};

// Discards from the front of the slot hero's hand: the first Value1 cards (all of them for -1),
// by the filter of Value2: 1 passes over minion cards, 2 passes over all but minion cards and
// gives a hero caster 1 AP for each minion card thrown away; a card passed over still counts.
class AbilityDiscardCard : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = SlotHero(slot);
    if (!hero) return;
    const std::vector<::CardLogic*> hand = DiscardableHand(hero);
    const int n = Value1 == -1 ? static_cast<int>(hand.size()) : std::min(Value1, static_cast<int>(hand.size()));
    for (int i = 0; i < n; ++i) {
      const bool minion = hand[i]->CardAsset && hand[i]->CardAsset->IsMinion;
      if (Value2 == 1 && minion) continue;
      if (Value2 == 2 && !minion) continue;
      if (Value2 == 2)
        if (HeroVisual* caster = AsHero(Caster)) caster->SetHeroAP(caster->HeroAP() + 1);
      Discard(hero, *hand[i], true);
    }
  }
};

// Three frames on, up to `count` of the hero's non-ultimate cards at random, while it lives in a
// running battle.
engine::Routine RandomDiscard(engine::Ref<HeroVisual> ref, int count) {
  for (int i = 0; i < 3; ++i) co_await engine::EndOfFrame{};
  HeroVisual* hero = ref.get();
  if (!hero || hero->IsDead() || hero->Health() <= 0 || !BattleContext::InBattle()) co_return;
  const std::vector<CardLogic*> hand = DiscardableHand(hero);
  const int n = std::min(count, static_cast<int>(hand.size()));
  if (n < 1) co_return;
  try {
    if (hand.size() == 1) {
      Discard(hero, *hand[0], false);
    } else {
      RandomNoRepeat positions(0, static_cast<int>(hand.size()));
      for (int i = 0; i < n; ++i) Discard(hero, *hand[positions.Next()], false);
    }
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Something broke: the random discard failed: ") + e.what());
  }
}

// Two frames on: a lone non-ultimate card is discarded; from two or more the player picks one on
// the deck-manipulation screen. The board is locked from the choice until the screen has been
// asked to open; from then on the run's screen holds the player's input until the choice is made.
// A battle without the run (no screen answers) gets its board back at once.
engine::Routine ChosenDiscard(engine::Ref<HeroVisual> ref, int required) {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  HeroVisual* hero = ref.get();
  if (!hero) co_return;
  const std::vector<CardLogic*> hand = DiscardableHand(hero);
  if (hand.empty() || required < 1) co_return;
  if (hand.size() == 1) {
    try {
      Discard(hero, *hand[0], false);
    } catch (const std::exception& e) {
      GameLog::Error(std::string("Something broke: the chosen discard failed: ") + e.what());
    }
    co_return;
  }
  if (BoardManager* board = BoardManager::instance) board->BoardInteractionON = false;
  co_await engine::Seconds{0.6f};
  hero = ref.get();
  if (!hero) co_return;
  auto open = std::make_shared<DeckManipulatorCommand>(
      hero, DeckManipulatorCards::Hand, DeckManipulatorLocation::DiscardPile, DeckManipulatorEffect::SingleRequired);
  std::weak_ptr<Command> waiting = open;
  open->AddToQueue();
  open.reset();
  engine::Until ran{[waiting] {
    std::shared_ptr<Command> command = waiting.lock();
    const Command::Queue& queue = Command::CommandQueue();
    return !command || std::find(queue.begin(), queue.end(), command) == queue.end();
  }};
  co_await ran;
  if (BattleRunHooks::Current().RunExists()) co_return;
  if (BoardManager* board = BoardManager::instance; board && BattleContext::InBattle())
    board->BoardInteractionON = true;
}

// Starts its sequence on the slot's hero when it holds a card that may be discarded.
class DiscardSequence : public AbilityEffects {
 public:
  using Sequence = engine::Routine (*)(engine::Ref<HeroVisual>, int);
  explicit DiscardSequence(Sequence sequence) : _sequence(sequence) {}
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    HeroVisual* hero = SlotHero(slot);
    if (hero && !DiscardableHand(hero).empty()) hero->StartCoroutine(_sequence(engine::Ref<HeroVisual>(hero), Value1));
    applier_common::PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }

 private:
  Sequence _sequence;
};

// Every minion card of the slot hero's discard pile, newest first, to the end of its draw pile.
class AbilityMoveMinionsFromDiscardToDraw : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    HeroVisual* hero = SlotHero(slot);
    if (hero && hero->heroDeck) {
      const std::vector<HeroDeck::Card> pile = hero->heroDeck->DiscardPile();
      for (auto it = pile.rbegin(); it != pile.rend(); ++it) {
        if (!*it || !(*it)->IsMinion) continue;
        hero->heroDeck->DrawPile_Add(*it);
        hero->heroDeck->DiscardPile_Remove(*it);
      }
    }
    applier_common::PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

// One card of the slot hero's discard pile comes next in its draw: the second-newest (the newest
// is as a rule the card just played), or the only one; nothing from an empty pile.
class AbilityMoveTopDiscardToDraw : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = SlotHero(slot);
    if (!hero || !hero->heroDeck) return;
    const std::vector<HeroDeck::Card> pile = hero->heroDeck->DiscardPile();
    if (pile.empty()) return;
    HeroDeck::Card card = pile.size() >= 2 ? pile[pile.size() - 2] : pile.front();
    if (!card) return;
    hero->heroDeck->DrawNext(card);
    BattleRunHooks::Current().ShowCardMovement(*card, DeckLocation::DrawPile, hero);
    hero->heroDeck->DiscardPile_Remove(card);
  }
};

// The card the kill hands out is pushed onto the caster's next draws.
class AbilityAssassinate : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    ICharacter* target = SlotCharacter(slot);
    HeroVisual* caster = AsHero(Caster);
    if (caster && caster->heroDeck && applier_common::SlotFallen(*this, target))
      if (std::shared_ptr<CardAsset> reward = CardList::Instance().FromID(ASSASSINATE_REWARD_ID, true))
        caster->heroDeck->DrawNext(reward);
    if (!AsHero(target)) applier_common::PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

}  // namespace

AbilityBlazingCharge::BlazingCharge::BlazingCharge(HeroVisual* hero, std::vector<std::shared_ptr<::CardLogic>> cards,
                                                   int reduceCost)
    : _cardList(std::move(cards)), _heroID(hero ? hero->ID() : 0), _reduceCost(reduceCost) {}

void AbilityBlazingCharge::BlazingCharge::StartCommandExecution() {
  CatchAndLog([this] {
    for (const std::shared_ptr<::CardLogic>& card : _cardList)
      if (card && card->CardAsset && card->CardAsset->comboType == ::ComboType::Light)
        card->SetCurrentAPCost(card->CurrentAPCost() - _reduceCost);
  });
}

void AbilityBlazingCharge::Execute(BoardSlot* slot, bool) {
  HeroVisual* hero = SlotHero(slot);
  if (!hero || !hero->Owner()) return;
  std::vector<std::shared_ptr<::CardLogic>> drawn;
  for (int i = 0; i < Value1; ++i) drawn.push_back(hero->Owner()->DrawACard(hero, 0, false, nullptr, false));
  applier_common::Queue(std::make_shared<BlazingCharge>(hero, std::move(drawn), Value2));
}

void RegisterDeckAbilityEffects() {
  using R = AbilityEffectsRegistry;
  using P = std::unique_ptr<AbilityEffects>;
  SHARDLANE_REGISTER_EFFECT(AbililtyDeckManipulation);
  R::Register("AbilityAddCardToDiscardPile", [] { return P(new AddPlayedCardToOwnPile(true)); });
  R::Register("AbilityAddCardToDrawPile", [] { return P(new AddPlayedCardToOwnPile(false)); });
  SHARDLANE_REGISTER_EFFECT(AbilityAddCopyToDiscard);
  SHARDLANE_REGISTER_EFFECT(AbilityCopyCastingCard);
  SHARDLANE_REGISTER_EFFECT(AbilityCopyHand);
  SHARDLANE_REGISTER_EFFECT(AbilityDiscardCard);
  R::Register("AbilityDiscardRandomCard", [] { return P(new DiscardSequence(&RandomDiscard)); });
  R::Register("AbilityDiscardSelectedCard", [] { return P(new DiscardSequence(&ChosenDiscard)); });
  SHARDLANE_REGISTER_EFFECT(AbilityMoveMinionsFromDiscardToDraw);
  SHARDLANE_REGISTER_EFFECT(AbilityMoveTopDiscardToDraw);
  SHARDLANE_REGISTER_EFFECT(AbilityBlazingCharge);
  SHARDLANE_REGISTER_EFFECT(AbilityAssassinate);
}
