#pragma once
// The first live status of a class on a character, looked up afresh at each call: statuses come and
// go between frames, so callers never keep the answer.

#include "engine/core/object.h"
#include "foundation/characters/character.h"

template <class S>
S* StatusOn(ICharacter* c) {
  if (!c || !c->gameObject()) return nullptr;
  for (S* s : c->gameObject()->GetComponents<S>())
    if (!s->Ended()) return s;
  return nullptr;
}
