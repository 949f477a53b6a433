#include "effects/draws_and_cards/draw_picks.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_deck.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/content/card_list.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/log/game_log.h"

namespace {
using Card = HeroDeck::Card;

HeroVisual* TargetHero(BoardSlot* slot) {
  HeroVisual* hero = AsHero(applier_common::SlotCharacter(slot));
  return hero && hero->heroDeck && hero->Owner() ? hero : nullptr;
}

bool HandFull(const HeroVisual* hero) {
  const int held = hero->handVis ? static_cast<int>(hero->handVis->CardsInHand.size()) : 0;
  return held >= hero->MaxAbilityCards();
}

bool Upgraded(const AbilityEffects& e) {
  return e.CardLogic && e.CardLogic->CardAsset && e.CardLogic->CardAsset->name.find('+') != std::string::npos;
}

// Puts the card on top of the hero's draw and draws it (the hero form of the draw).
void DrawThis(HeroVisual* hero, const Card& card, int reduceCost) {
  hero->heroDeck->DrawNext(card);
  hero->Owner()->DrawACard(hero, reduceCost, false, nullptr, false);
}

// The lane form of the draw: the hero's lane, fast.
std::shared_ptr<CardLogic> DrawInLane(HeroVisual* hero, int reduceCost, const Card& specific) {
  if (!hero->startingBoardSlot) return nullptr;
  return hero->Owner()->DrawACard(hero->startingBoardSlot->Lane + 1, true, false, reduceCost, false, specific, false);
}

// One arrow card of the catalogue, of the played card's grade (upgraded or not), with Value2 off
// its cost.
class AbilityDrawArrowRandom : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = TargetHero(slot);
    if (!hero) return;
    std::vector<Card> arrows = CardList::Instance().ArrowCards();
    const bool plus = Upgraded(*this);
    std::erase_if(arrows, [plus](const Card& c) { return !c || (c->name.find('+') != std::string::npos) != plus; });
    if (arrows.empty()) {
      GameLog::Normal("No Arrow Cards");
      return;
    }
    const Card pick =
        arrows.size() == 1 ? arrows.front() : arrows[engine::Random::Range(0, static_cast<int>(arrows.size()))];
    if (!HandFull(hero)) DrawThis(hero, pick, Value2);
  }
};

// Which pile a candidate came from, so a move takes it out of that one.
struct Candidate {
  Card card;
  bool fromDraw;
};

// Up to `wanted` different matches of the pile, picked at random. A match is offered once: a
// pick that could come round again would hand the same card object to the hand twice.
void AddMatches(std::vector<Candidate>& out, const std::vector<Card>& pile, bool (*matches)(const CardAsset&),
                int wanted, bool fromDraw) {
  std::vector<Card> found;
  for (const Card& c : pile)
    if (c && matches(*c)) found.push_back(c);
  if (found.empty() || wanted < 1) return;
  RandomNoRepeat order(0, static_cast<int>(found.size()));
  const int n = std::min<int>(wanted, static_cast<int>(found.size()));
  for (int i = 0; i < n; ++i) out.push_back({found[static_cast<size_t>(order.Next())], fromDraw});
}

struct PilePick {
  const char* cls;
  bool (*matches)(const CardAsset&);
  bool (*moves)(int value3);
  const char* missing;
  bool minion;  // Value3 picks the pile (0 draw, 1 discard) and every drawn card moves
};

class PilePickAbility : public AbilityEffects {
 public:
  explicit PilePickAbility(const PilePick& p) : _p(p) {}

  void Execute(BoardSlot* slot, bool) override {
    try {
      HeroVisual* hero = TargetHero(slot);
      if (!hero) return;
      HeroDeck* deck = hero->heroDeck;
      std::vector<Candidate> candidates;
      const bool searchDraw = !_p.minion || Value3 == 0;
      const bool searchDiscard = !_p.minion || Value3 == 1;
      if (searchDraw) AddMatches(candidates, deck->DrawPile(), _p.matches, Value1, true);
      if (searchDiscard) AddMatches(candidates, deck->DiscardPile(), _p.matches, Value1, false);
      if (candidates.empty()) return;
      const int count = std::min<int>(Value1, static_cast<int>(candidates.size()));
      const bool move = _p.minion || _p.moves(Value3);
      for (int i = 0; i < count; ++i) {
        if (HandFull(hero)) continue;
        const size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        const Candidate pick = candidates[at];
        DrawThis(hero, pick.card, Value2);
        if (move) {
          if (pick.fromDraw) deck->DrawPile_Remove(pick.card);
          else deck->DiscardPile_Remove(pick.card);
        }
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
      }
      deck->ShuffleDrawPile();
    } catch (const std::exception& ex) {
      GameLog::Normal(std::string(_p.missing) + ": " + ex.what());
    }
  }

 private:
  const PilePick& _p;
};

const std::vector<PilePick>& PilePicks() {
  static const std::vector<PilePick> picks = {
      {"AbilityDrawArrowRandomFromDeck", [](const CardAsset& c) { return c.Arrow; }, [](int v3) { return v3 > 0; },
       "No Arrow Cards", false},
      {"AbilityDrawBolsterRandomFromDeck", [](const CardAsset& c) { return c.Bolster; }, [](int v3) { return v3 == 1; },
       "No Bolster Cards", false},
      {"AbilityDrawBulletRandomFromDraw", [](const CardAsset& c) { return c.Bullet; }, [](int v3) { return v3 > 0; },
       "No Bullet Cards", false},
      {"AbilityDrawMinionRandomFromDeck", [](const CardAsset& c) { return c.IsMinion; }, [](int) { return true; },
       "No Minion Cards", true},
  };
  return picks;
}

// Fills the hand's room, measured once: Value1 0 with ordinary draws, 1 with different minion
// cards of the draw pile, taken out of it.
class AbilityDrawFullHand : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = TargetHero(slot);
    if (!hero) return;
    const int held = hero->handVis ? static_cast<int>(hero->handVis->CardsInHand.size()) : 0;
    const int room = hero->MaxAbilityCards() - held;
    if (Value1 == 0) {
      for (int i = 0; i < room; ++i) DrawInLane(hero, Value2, nullptr);
      return;
    }
    if (Value1 != 1) return;
    std::vector<Card> minions;
    for (const Card& c : hero->heroDeck->DrawPile())
      if (c && c->IsMinion) minions.push_back(c);
    const int count = std::min<int>(room, static_cast<int>(minions.size()));
    if (count < 1) return;
    std::vector<Card> taken;
    if (count == 1) {
      taken.push_back(minions.front());
    } else {
      RandomNoRepeat order(0, static_cast<int>(minions.size()));
      for (int i = 0; i < count; ++i) taken.push_back(minions[static_cast<size_t>(order.Next())]);
    }
    for (const Card& c : taken) {
      DrawInLane(hero, Value2, c);
      hero->heroDeck->DrawPile_Remove(c);
    }
  }
};

// A copy of the hero's ultimate that costs no ultimate points, so the ordinary hand limit holds.
class AbilityDrawUltAsRegularCard : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool) override {
    HeroVisual* hero = TargetHero(slot);
    if (!hero) return;
    Card ult = hero->heroDeck->Ultimate();
    if (!ult) return;
    Card copy = ult->Clone();
    copy->UltimateCost = 0;
    hero->Owner()->DrawACard(hero, 0, false, copy, false);
  }
};

// Once its card is in the hand, it casts at once.
engine::Routine MakeInstantCO(std::shared_ptr<CardLogic> card) {
  co_await engine::Seconds{0.1f};
  if (card) card->CastTurn = CastTurn::Instant;
}

// The minion in the slot is given up: its attack x Value1 in shield for the caster, Value1 copies
// of its own card drawn for the caster that cast at once, then it dies.
class AbilityDrawMinionGainShieldFromAttack : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override {
    if (auto* minion = dynamic_cast<Minion*>(applier_common::SlotCharacter(slot))) {
      const ::ComboType school =
          CardLogic && CardLogic->CardAsset ? CardLogic->CardAsset->comboType : ::ComboType::None;
      std::make_shared<ApplyShieldCommand>(school, Caster, Caster, minion->AttackDamage() * Value1, CardLogic, true)
          ->AddToQueue();
      HeroVisual* hero = AsHero(Caster);
      if (hero && hero->heroDeck && hero->Owner() && minion->SummonCard) {
        for (int i = 0; i < Value1; ++i) {
          hero->heroDeck->DrawNext(minion->SummonCard);
          if (std::shared_ptr<::CardLogic> drawn = DrawInLane(hero, 0, nullptr))
            hero->StartCoroutine(MakeInstantCO(drawn));
        }
      }
      minion->Die(IdOf(Caster));
    }
    applier_common::PlayDefaultFX(*this, slot, Value1, showDefaultFX);
  }
};

}  // namespace

void RegisterDrawPickEffects() {
  using R = AbilityEffectsRegistry;
  SHARDLANE_REGISTER_EFFECT(AbilityDrawArrowRandom);
  for (const PilePick& p : PilePicks())
    R::Register(p.cls, [&p] { return std::unique_ptr<AbilityEffects>(new PilePickAbility(p)); });
  SHARDLANE_REGISTER_EFFECT(AbilityDrawFullHand);
  SHARDLANE_REGISTER_EFFECT(AbilityDrawUltAsRegularCard);
  SHARDLANE_REGISTER_EFFECT(AbilityDrawMinionGainShieldFromAttack);
}
