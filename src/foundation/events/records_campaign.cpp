/*
 * Turns XP awards into JSON text and back, and decides and words the cause of a summon's death.
 * EventXP::Serialize and Deserialize have to agree on the five key names, capitals included, and
 * on enums being stored as integers. EventSummonDied settles the blame once in its constructor,
 * and ToString only words what was stored.
 */
#include "foundation/events/records_campaign.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/core/strings.h"
#include "foundation/events/record_describe.h"

using engine::Format;
using namespace record_describe;

std::string EventXP::Serialize() const {
  nlohmann::json j = {{"earned", Earned},
                      {"total", RunTotal},
                      {"source", static_cast<int>(XPSource)},
                      {"SessionTotal", SessionTotal},
                      {"Province", static_cast<int>(Province)}};
  return j.dump();
}

EventXP EventXP::Deserialize(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // With exceptions switched off in parse, malformed text comes back as a discarded value, so this
  // test has to come before the first find.
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error("XP record: not a JSON object: " + text);
  auto field = [&](const char* key) {
    auto it = j.find(key);
    // A value written as 3.0 is rejected too, since JSON holds it as a float.
    if (it == j.end() || !it->is_number_integer())
      throw std::runtime_error(std::string("XP record: missing or non-integer field \"") + key + "\"");
    return it->get<int>();
  };
  return EventXP(static_cast<::XPSource>(field("source")), field("earned"), field("total"), field("SessionTotal"),
                 static_cast<::Province>(field("Province")));
}

EventSummonDied::EventSummonDied(::Minion* summon, int killedBy) : SummonKilled(summon), KilledByID(killedBy) {
  if (killedBy == MinionId(summon)) {
    // For an expired summon _killerName holds the whole sentence, which ToString returns
    // unchanged; the other causes store just the killer's words.
    _killerName = Format("{0} {1} expired", EventRecord::ToString(), MinionCardName(summon));
    CauseOfDeath = Reason::Expired;
  } else if (killedBy == 0) {
    _killerName = "sudden death";
    CauseOfDeath = Reason::SuddenDeath;
  } else {
    HeroVisual* hero = nullptr;
    try {
      // A lookup that throws counts as finding no hero, so the death is then blamed on a summon.
      hero = HeroWithId(killedBy);
    } catch (...) {
      hero = nullptr;
    }
    if (hero) {
      _killerName = HeroName(hero);
      CauseOfDeath = Reason::Hero;
    } else {
      _killerName = "a summon";
      CauseOfDeath = Reason::Summon;
    }
  }
}

std::string EventSummonDied::ToString() const {
  if (CauseOfDeath == Reason::Expired) return _killerName;
  return Format("{0} {1} killed by {2}", EventRecord::ToString(), MinionCardName(SummonKilled), _killerName);
}
