/*
 * Words the card and combo records for text output and turns ids into asset pointers. Constructors
 * that take an id ask the catalogue functions in EventRecordServices while the record is being
 * built, so handlers receive the pointer already resolved. The ToString methods put the base
 * record's text first and read names and ids through the record_describe helpers; the play, end
 * and miss records share CastText.
 */
#include "foundation/events/records_cards.h"

#include "engine/core/strings.h"
#include "foundation/events/record_describe.h"

using engine::Format;
using namespace record_describe;

namespace {

// "{0} Player {1} <verb> card {2} from {3} at {4}": the caster's side, the card, caster, target.
std::string CastText(const EventRecord& r, const char* verb, const CardLogic* card, const ICharacter* caster,
                     const ICharacter* target) {
  // The qualified call goes straight to the base text; a plain r.ToString() would dispatch back to
  // the record's own override and recurse without end. With owner 1, caster 4 and target 9, the
  // part after the base text reads: Player 1 played card X from 4 at 9.
  return Format("{0} Player {1} {2} card {3} from {4} at {5}", r.EventRecord::ToString(), OwnerId(caster), verb,
                CardName(card), CharId(caster), CharId(target));
}

}  // namespace

// The leading :: is needed in the cast because the member ArtifactAsset hides the class of the
// same name in this scope.
EventArtifactUnlocked::EventArtifactUnlocked(const std::string& artifactID)
    : ArtifactAsset(Ask(EventRecordServices::Get().artifactById, static_cast<::ArtifactAsset*>(nullptr), artifactID)),
      ArtifactID(artifactID) {}

// Target is a board slot here, so its slot id is printed where the play records print a character
// id.
std::string EventCardCasting::ToString() const {
  return Format("{0} {1}({2}) casting {3} at boardslot {4}", EventRecord::ToString(), HeroAssetName(Caster),
                HeroId(Caster), CardName(Card), SlotId(Target));
}

std::string EventCardPlayStart::ToString() const { return CastText(*this, "started playing", Card, Caster, Target); }
std::string EventCardPlayed::ToString() const { return CastText(*this, "played", Card, Caster, Target); }
std::string EventChannelEnded::ToString() const { return CastText(*this, "played", Card, Caster, Target); }
std::string EventAbilityEnded::ToString() const { return CastText(*this, "played", Card, Caster, Target); }
std::string EventAbilityEndedQueue::ToString() const { return CastText(*this, "played", Card, Caster, Target); }
std::string EventCardMissed::ToString() const { return CastText(*this, "missed", Card, Caster, Target); }

std::string EventCardDiscarded::ToString() const {
  return Format("{0} Player {1} Discarded card {2}", EventRecord::ToString(), OwnerId(Caster), CardName(Card));
}

std::string EventDeckChanged::ToString() const {
  return Format("{0} {1} Deck changed", EventRecord::ToString(), CharText(Target));
}

std::string EventCardRemovedFromHand::ToString() const {
  return Format("{0} {1} Card Removed from Hand", EventRecord::ToString(), CharText(Target));
}

// The id serves the lookup alone: the record keeps the card it yields, not the id. The null
// pointer is the fallback handed to Ask.
EventCardRefunded::EventCardRefunded(const std::string& cardID, float refundAmount, ::Player* player)
    : Card(Ask(EventRecordServices::Get().cardCopyById, static_cast<CardAsset*>(nullptr), cardID)),
      RefundAmount(refundAmount),
      Player(player) {}

EventCardTrashed::EventCardTrashed(const std::string& cardID, ::HeroVisual* caster, bool preGame)
    : Card(Ask(EventRecordServices::Get().cardCopyById, static_cast<CardAsset*>(nullptr), cardID)),
      Caster(caster),
      PreGame(preGame) {}

// Card is a CardAsset and not a CardLogic, hence CardAssetName; the player number is that of
// Caster's owner.
std::string EventCardTrashed::ToString() const {
  return Format("{0} Player {1} trashed card {2} for hero {3}", EventRecord::ToString(), HeroOwnerId(Caster),
                CardAssetName(Card), HeroName(Caster));
}

EventCardSkinChanged::EventCardSkinChanged(const std::string& cardID, ::CardSkinAsset* newSkin)
    : Card(Ask(EventRecordServices::Get().cardCopyById, static_cast<CardAsset*>(nullptr), cardID)), NewSkin(newSkin) {}

std::string EventComboLanded::ToString() const {
  return Format("{0} Char {1} landed combo", EventRecord::ToString(), CharName(Character));
}
