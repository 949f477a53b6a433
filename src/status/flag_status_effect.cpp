#include "status/flag_status_effect.h"

#include "battle/character.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion_effects.h"
#include "battle/minion_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"

ICharacter* FlagStatusEffect::FlagTarget() const { return _flagTarget ? _flagTarget : Target(); }

void FlagStatusEffect::SetFlag() {
  ICharacter* target = FlagTarget();
  if (HeroVisual* hero = command_support::AsHero(target)) {
    if (HeroStatus* fx = hero->Effects())
      for (int flag : HeroFlags()) fx->Set(static_cast<HeroEffects>(flag));
  } else if (MinionStatus* sheet = command_support::MinionSheet(target)) {
    for (int flag : MinionFlags()) sheet->Set(static_cast<MinionEffects>(flag));
  }
}

void FlagStatusEffect::UnsetFlag() {
  ICharacter* target = FlagTarget();
  if (!target) return;
  HeroVisual* hero = command_support::AsHero(target);
  HeroStatus* fx = hero ? hero->Effects() : nullptr;
  MinionStatus* sheet = hero ? nullptr : command_support::MinionSheet(target);
  if (!fx && !sheet) return;
  engine::GameObject* go = target->gameObject();
  for (int flag : hero ? HeroFlags() : MinionFlags()) {
    bool heldElsewhere = false;
    if (go) {
      for (FlagStatusEffect* other : go->GetComponents<FlagStatusEffect>()) {
        if (other == this || other->Ended()) continue;
        for (int otherFlag : hero ? other->HeroFlags() : other->MinionFlags())
          heldElsewhere = heldElsewhere || otherFlag == flag;
      }
    }
    if (heldElsewhere) continue;
    if (fx) fx->Unset(static_cast<HeroEffects>(flag));
    else sheet->Unset(static_cast<MinionEffects>(flag));
  }
}
