/*
 * Carries a status from Begin to End. Begin shows the icon and sets the flags before the derived
 * OnBegin runs, and End calls OnEnd while handlers and flags are still in place, then takes them
 * down. _heldFlags and _flagsSet link the two halves by recording what this status set, so that
 * End clears nothing else. The remaining methods are helpers for derived classes that look up the
 * bearer or card on each call.
 */
#include "effects/status_appliers/trio_status.h"

#include "battle/card_logic.h"
#include "battle/character_casts.h"
#include "battle/hero_status.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "board/status_icon.h"
#include "commands/damage_commands.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_cards.h"

void TrioStatusBase::Begin() {
  if (OwnIcon() != StatusType::None) _iconObject = ApplyStatusIcon(OwnIcon(), false);
  SetFlags(true);
  OnBegin();
}

void TrioStatusBase::End() {
  if (Ended()) return;
  OnEnd();
  // Handlers go before the base End, so this status does not hear the events its own ending
  // raises.
  _subscriptions.Clear();
  SetFlags(false);
  BaseStatusEffect::End();
}

void TrioStatusBase::SetFlags(bool on) {
  // Only a status that set its flag clears it, so ending a status that never began leaves the
  // flag another status holds alone.
  if (on == _flagsSet) return;
  ICharacter* bearer = Target();
  if (HeroVisual* hero = AsHero(bearer)) {
    if (!hero->Effects()) return;
    if (on) {
      if (HeroFlag() != HeroEffects::None) HoldHeroFlag(HeroFlag());
    } else {
      // When two statuses hold the same flag, the first to end leaves it set and the second clears
      // it.
      for (HeroEffects flag : _heldFlags)
        if (!HeldByAnother(flag)) hero->Effects()->Unset(flag);
      _heldFlags.clear();
    }
    _flagsSet = on;
  } else if (MinionStatus* sheet = command_support::MinionSheet(bearer)) {
    if (MinionFlag() == NO_MINION_FLAG) return;
    if (on) sheet->Set(static_cast<MinionEffects>(MinionFlag()));
    else sheet->Unset(static_cast<MinionEffects>(MinionFlag()));
    _flagsSet = on;
  }
}

void TrioStatusBase::HoldHeroFlag(HeroEffects flag) {
  HeroVisual* hero = AsHero(Target());
  if (!hero || !hero->Effects() || flag == HeroEffects::None) return;
  hero->Effects()->Set(flag);
  _heldFlags.push_back(flag);
  // Needed when SetFlags found no Effects at Begin and left this false: SetFlags(false) would
  // otherwise return early and never clear the flag.
  _flagsSet = true;
}

bool TrioStatusBase::HeldByAnother(HeroEffects flag) const {
  ICharacter* bearer = Target();
  if (!bearer || !bearer->gameObject()) return false;
  bool held = false;
  // Only trio statuses are searched, so a flag set by any other code does not count as held.
  bearer->gameObject()->ForEachComponent<TrioStatusBase>([&](TrioStatusBase* other) {
    if (other == this || other->Ended()) return;
    for (HeroEffects f : other->_heldFlags) held = held || f == flag;
  });
  return held;
}

HeroVisual* TrioStatusBase::BearerHero() const { return AsHero(Target()); }

bool TrioStatusBase::IsBearer(const ICharacter* character) const { return character && character == Target(); }

bool TrioStatusBase::IsOtherSide(const ICharacter* character) const {
  ICharacter* bearer = Target();
  return character && bearer && character->Owner() != bearer->Owner();
}

void TrioStatusBase::RaisePassiveTriggered(ICharacter* owner) {
  std::shared_ptr<::CardLogic> card = Card();
  // The local shared pointer keeps the card alive while the handlers run, since the event carries
  // only a raw pointer to its asset.
  if (!card || !card->CardAsset) return;
  EventPassiveTriggered::Trigger(this, EventPassiveTriggered(card->CardAsset.get(), owner));
}

void TrioStatusBase::PopOwnIcon() {
  engine::GameObject* go = _iconObject.get();
  if (StatusIcon* icon = go ? go->GetComponent<StatusIcon>() : nullptr) icon->PopIcon();
}

bool TrioStatusBase::IsBearersSide(const Player* side) const {
  ICharacter* bearer = Target();
  return side && bearer && bearer->Owner() == side;
}

int TrioStatusBase::CardAmount2() const {
  std::shared_ptr<::CardLogic> card = Card();
  return card && card->CardAsset ? card->CardAsset->specialAbilityAmount2 : 0;
}

int TrioStatusBase::CardAmount3() const {
  std::shared_ptr<::CardLogic> card = Card();
  return card && card->CardAsset ? card->CardAsset->specialAbilityAmount3 : 0;
}
