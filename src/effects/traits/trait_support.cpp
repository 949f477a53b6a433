/*
 * Gives the trait families a turn-start hook and a handful of board queries. The base subscribes
 * when the status begins and passes a turn start on to OnTurn only while the status has not ended
 * and Hears accepts the side. A derived trait that overrides OnBegin must therefore call this one,
 * or its OnTurn is not reached.
 */
#include "effects/traits/trait_support.h"

#include "battle/battle_context.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/status_icon.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_match.h"

void TurnStartTrait::OnBegin() { Listen(&TurnStartTrait::OnTurnStart); }

void TurnStartTrait::OnTurnStart(void*, EventTurnStarted& e) {
  if (!Ended() && Hears(e.Player)) OnTurn();
}

namespace trait_support {

std::vector<ICharacter*> RowOf(int characterID) {
  std::vector<ICharacter*> out;
  if (BoardManager* board = BattleContext::Board())
    for (BoardSlot* slot : board->GetAOETargets(characterID, false))
      if (ICharacter* c = slot ? slot->Character() : nullptr) out.push_back(c);
  return out;
}

std::vector<HeroVisual*> HeroesOf(const Player* side) { return BattleContext::HeroesOf(side); }

std::vector<HeroVisual*> LocalHeroes() { return BattleContext::LocalHeroes(); }

HeroVisual* LowestLiving(const std::vector<HeroVisual*>& heroes, const std::function<float(HeroVisual*)>& score) {
  HeroVisual* chosen = nullptr;
  // Not compared until chosen is set, so the first living hero is taken whatever its score; scores
  // of 0.5, 0.3 and 0.3 pick the second hero.
  float best = 0;
  for (HeroVisual* h : heroes) {
    if (!h || h->Health() < 1) continue;
    const float s = score(h);
    if (!chosen || s < best) chosen = h, best = s;
  }
  // With everybody fallen the front entry comes back, so a result is no proof of a living hero.
  if (!chosen && !heroes.empty()) chosen = heroes.front();
  return chosen;
}

void ShowIconNumber(engine::GameObject* icon, int value) {
  if (StatusIcon* i = icon ? icon->GetComponent<StatusIcon>() : nullptr) {
    i->ShowDuration();
    i->SetValue(value);
  }
}

}  // namespace trait_support
