/*
 * Carries the shared part of an artifact script's life: parameter and owner lookups that fall back
 * to 0, null or false when the artifact or hero is missing, flag changes on the hero's sheet, and
 * the raising of artifact events. One deactivated mark lets the destructors skip a teardown
 * already done. The turn limit reports through its script's Raise methods, in the order Spend,
 * effect, FinishUse.
 */
#include "artifacts/base_artifact_script.h"

#include <exception>

#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/log/game_log.h"

BaseArtifactScript::~BaseArtifactScript() {
  if (!_deactivated) BaseArtifactScript::Deactivate();
}

void BaseArtifactScript::Deactivate() { _deactivated = true; }

void BaseArtifactScript::EndOfLife() {
  if (_deactivated) return;
  try {
    Deactivate();
  } catch (const std::exception& e) {
    GameLog::Error(e);
  } catch (...) {
    GameLog::Error("An artifact script failed to let go at its end");
  }
  // Set here too, because a Deactivate that threw may not have reached the base version; the base
  // destructor then has nothing left to do.
  _deactivated = true;
}

int BaseArtifactScript::ToInt(int index) const {
  if (!Artifact) {
    GameLog::Error("ToInt: the script has no artifact");
    return 0;
  }
  return Artifact->ToInt(index);
}

float BaseArtifactScript::ToPercent01(int index) const {
  if (!Artifact) {
    GameLog::Error("ToPercent01: the script has no artifact");
    return 0;
  }
  return Artifact->ToPercent01(index);
}

HeroStatus* BaseArtifactScript::OwnerEffects() const { return Owner ? Owner->Effects() : nullptr; }

Player* BaseArtifactScript::OwnerSide() const { return Owner ? Owner->Owner() : nullptr; }

// Two nulls do not match: a null side gives false even when the hero itself has no side.
bool BaseArtifactScript::IsOwnerSide(const Player* side) const { return Owner && side && side == Owner->Owner(); }

int BaseArtifactScript::OwnerID() const { return Owner ? Owner->ID() : 0; }

void BaseArtifactScript::SetFlag(HeroEffects flag, bool recordSelf) const {
  if (HeroStatus* sheet = OwnerEffects())
    sheet->Set(flag, recordSelf ? const_cast<BaseArtifactScript*>(this) : nullptr);
}

void BaseArtifactScript::UnsetFlag(HeroEffects flag) const {
  if (HeroStatus* sheet = OwnerEffects()) sheet->Unset(flag);
}

void BaseArtifactScript::RaiseTriggered(bool withOwner) {
  EventArtifactTriggered record(Artifact, withOwner ? static_cast<ICharacter*>(Owner) : nullptr);
  EventArtifactTriggered::Trigger(this, record);
}

void BaseArtifactScript::RaiseUsed() {
  EventArtifactUsed record(Artifact);
  EventArtifactUsed::Trigger(this, record);
}

void BaseArtifactScript::RaiseReset() {
  EventArtifactReset record(Artifact);
  EventArtifactReset::Trigger(this, record);
}

bool ArtifactTurnLimit::Spend(bool raiseTriggered) {
  if (_count >= _limit) return false;
  // Counted before the event and the effect, so an occasion raised from inside either already sees
  // this use. With a limit of 2, calls at counts 0 and 1 pass and a third is refused until
  // TurnReset.
  ++_count;
  if (raiseTriggered && _script) _script->RaiseTriggered();
  return true;
}

void ArtifactTurnLimit::FinishUse() {
  // With a limit of 2, the first use leaves the count at 1 and raises nothing here; the second
  // reaches 2 and raises the event.
  if (_count >= _limit && _script) _script->RaiseUsed();
}

void ArtifactTurnLimit::TurnReset() {
  _count = 0;
  if (_script) _script->RaiseReset();
}
