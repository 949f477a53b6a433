#pragma once
// Internal to the record sources: the installed services with their neutral defaults, so a
// record's text form never fails for want of a service or for a missing object.

#include <string>

#include "foundation/events/record_services.h"

namespace record_describe {

template <class R, class F, class... A>
R Ask(const F& fn, R fallback, const A&... args) {
  if (!fn) return fallback;
  return fn(args...);
}

inline int CharId(const ICharacter* c) { return c ? Ask(EventRecordServices::Get().characterId, 0, c) : 0; }
inline int OwnerId(const ICharacter* c) { return c ? Ask(EventRecordServices::Get().characterOwnerId, 0, c) : 0; }
inline std::string CharText(const ICharacter* c) {
  return c ? Ask(EventRecordServices::Get().characterText, std::string(), c) : std::string("null");
}
inline std::string CharName(const ICharacter* c) {
  return c ? Ask(EventRecordServices::Get().characterName, std::string(), c) : std::string();
}
inline bool IsHeroOrMinion(const ICharacter* c) {
  return c && Ask(EventRecordServices::Get().characterIsHeroOrMinion, false, c);
}
inline int HeroId(const HeroVisual* h) { return h ? Ask(EventRecordServices::Get().heroId, 0, h) : 0; }
inline int HeroOwnerId(const HeroVisual* h) { return h ? Ask(EventRecordServices::Get().heroOwnerId, 0, h) : 0; }
inline std::string HeroAssetName(const HeroVisual* h) {
  return h ? Ask(EventRecordServices::Get().heroAssetName, std::string(), h) : std::string();
}
inline std::string HeroName(const HeroVisual* h) {
  return h ? Ask(EventRecordServices::Get().heroDisplayedName, std::string(), h) : std::string();
}
inline std::string CardName(const CardLogic* c) {
  return c ? Ask(EventRecordServices::Get().cardName, std::string(), c) : std::string();
}
inline std::string CardAssetName(const CardAsset* c) {
  return c ? Ask(EventRecordServices::Get().cardAssetName, std::string(), c) : std::string();
}
inline int MinionId(const Minion* m) { return m ? Ask(EventRecordServices::Get().minionId, 0, m) : 0; }
inline std::string MinionCardName(const Minion* m) {
  return m ? Ask(EventRecordServices::Get().minionCardName, std::string(), m) : std::string();
}
inline int SlotId(const BoardSlot* s) { return s ? Ask(EventRecordServices::Get().slotId, 0, s) : 0; }

// The hero of the object registered under the id: null when the object carries none; throws
// the registry's not-found error for an unregistered id.
HeroVisual* HeroWithId(int id);

}  // namespace record_describe
