/*
 * Sets and clears the rule bits a status holds on its bearer's sheet. SetFlag and UnsetFlag both
 * find the bearer through FlagTarget and work on either the hero sheet or the minion sheet, never
 * both. A bit carries no count of its holders, so UnsetFlag asks the other statuses on the
 * bearer's game object which bits they still need before it clears its own.
 */
#include "status/flag_status_effect.h"

#include <algorithm>
#include <vector>

#include "battle/character_casts.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion_effects.h"
#include "battle/minion_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "foundation/characters/character.h"

ICharacter* FlagStatusEffect::FlagTarget() const { return _flagTarget ? _flagTarget : Target(); }

void FlagStatusEffect::SetFlag() {
  ICharacter* target = FlagTarget();
  if (HeroVisual* hero = AsHero(target)) {
    if (HeroStatus* fx = hero->Effects())
      for (int flag : HeroFlags()) fx->Set(static_cast<HeroEffects>(flag));
  } else if (MinionStatus* sheet = command_support::MinionSheet(target)) {
    for (int flag : MinionFlags()) sheet->Set(static_cast<MinionEffects>(flag));
  }
}

void FlagStatusEffect::UnsetFlag() {
  ICharacter* target = FlagTarget();
  if (!target) return;
  HeroVisual* hero = AsHero(target);
  HeroStatus* fx = hero ? hero->Effects() : nullptr;
  MinionStatus* sheet = hero ? nullptr : command_support::MinionSheet(target);
  if (!fx && !sheet) return;
  const std::vector<int> flags = hero ? HeroFlags() : MinionFlags();
  if (flags.empty()) return;
  // The flags the character's other live statuses hold, read once for all of this one's: a
  // character carries many statuses, and clearing a bit changes none of theirs.
  std::vector<int> heldElsewhere;
  if (engine::GameObject* go = target->gameObject())
    go->ForEachComponent<FlagStatusEffect>([&](FlagStatusEffect* other) {
      // Leaving this status out makes the result the same whether or not it is already marked as
      // ended. When two live statuses share a bit, the first to end leaves it set and the second,
      // finding no live holder, clears it.
      if (other == this || other->Ended()) return;
      for (int otherFlag : hero ? other->HeroFlags() : other->MinionFlags()) heldElsewhere.push_back(otherFlag);
    });
  for (int flag : flags) {
    if (std::find(heldElsewhere.begin(), heldElsewhere.end(), flag) != heldElsewhere.end()) continue;
    if (fx) fx->Unset(static_cast<HeroEffects>(flag));
    else sheet->Unset(static_cast<MinionEffects>(flag));
  }
}
