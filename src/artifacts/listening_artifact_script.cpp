/*
 * Releases an artifact's subscriptions and flags in one Deactivate, and answers owner and foe
 * tests that are false while there is no owner.
 */
#include "artifacts/listening_artifact_script.h"

#include "battle/player.h"
#include "board/hero_visual.h"
#include "foundation/characters/character.h"

void ListeningArtifactScript::Deactivate() {
  _listening.Clear();
  // Tested ahead of the base call, so it reads the state as this call found it.
  if (!Deactivated())
    for (HeroEffects flag : _held) UnsetFlag(flag);
  _held.clear();
  BaseArtifactScript::Deactivate();
}

void ListeningArtifactScript::Hold(HeroEffects flag, bool recordSelf) {
  SetFlag(flag, recordSelf);
  _held.push_back(flag);
}

bool ListeningArtifactScript::IsOwner(const ICharacter* c) const {
  return Owner && c == static_cast<const ICharacter*>(Owner);
}

bool ListeningArtifactScript::IsFoe(const ICharacter* c) const { return c && Owner && c->Owner() != Owner->Owner(); }

void ListeningArtifactScript::OwnerDrawsACard() const {
  if (Player* side = OwnerSide()) side->DrawACard(Owner, 0, false, nullptr, false);
}
