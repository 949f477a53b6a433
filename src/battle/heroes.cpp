/*
 * Answers lookups over a side's three lanes and its decks by short linear scans, and turns the
 * line-up into JSON and back. The card lookup crosses both classes: Heroes goes through its
 * owner's Decks, which matches a deck by the hero it belongs to, so it finds nothing until Awake
 * has set the owner. Decks answers by hero or index from the list its Awake copied, but reads the
 * deck fields directly for artifacts. Deserialize alters heroes already standing in their lanes
 * and creates none.
 */
#include "battle/heroes.h"

#include <nlohmann/json.hpp>

#include "battle/battle_run_hooks.h"
#include "battle/hero_deck.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/log/game_log.h"

// ---- Heroes ----

void Heroes::Awake() { _owner = gameObject()->GetComponentInParent<Player>(); }

std::vector<HeroVisual*> Heroes::List() const { return {hero1, hero2, hero3}; }

HeroVisual* Heroes::GetInLane(int lane) const {
  switch (lane) {
    case 1: return hero1;
    case 2: return hero2;
    case 3: return hero3;
    default: return nullptr;
  }
}

HeroVisual* Heroes::Get(int heroID) const {
  for (HeroVisual* h : List())
    if (h && h->ID() == heroID) return h;
  GameLog::Warning("Didnt find hero id: " + std::to_string(heroID));
  return nullptr;
}

HeroVisual* Heroes::Get(const HeroAsset& hero) const {
  for (HeroVisual* h : List())
    if (h && h->heroAsset && h->heroAsset->ID == hero.ID) return h;
  GameLog::Warning("Didnt find hero id: " + hero.name);
  return nullptr;
}

HeroVisual* Heroes::Get(const std::shared_ptr<CardAsset>& card) const {
  Decks* decks = _owner ? _owner->decks : nullptr;
  if (!decks || !card) return nullptr;
  for (HeroVisual* h : List()) {
    if (!h) continue;
    HeroDeck* deck = decks->Get(h);
    if (!deck) continue;
    if (deck->CardInDeck(card) || deck->UltInDeck(card)) return h;
  }
  return nullptr;
}

std::string Heroes::Serialize(const Heroes& heroes) {
  nlohmann::json list = nlohmann::json::array();
  auto entries = heroes.List();
  for (size_t i = 0; i < entries.size(); ++i) {
    HeroVisual* h = entries[i];
    if (!h || !h->heroAsset) continue;
    // The stored id is the list position plus one, the lane number GetInLane expects, so a missing
    // hero leaves a gap instead of shifting the rest: with lane 2 empty, the ids are 1 and 3.
    list.push_back({{"id", static_cast<int>(i) + 1}, {"card", h->heroAsset->ID}});
  }
  return nlohmann::json{{"heroes", list}}.dump();
}

void Heroes::Deserialize(Heroes& heroes, const std::string& jsonData) {
  if (jsonData.empty()) return;
  // With exceptions off, malformed text gives a discarded value, which the next check reports
  // together with a wrong shape.
  nlohmann::json doc = nlohmann::json::parse(jsonData, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("heroes") || !doc["heroes"].is_array()) {
    GameLog::Error("Heroes list is not a JSON object with a \"heroes\" list: " + jsonData);
    return;
  }
  for (const auto& element : doc["heroes"]) {
    if (!element.is_object()) continue;
    int id = -1;
    // The -1 stays when the id is missing or not an integer; GetInLane then answers null and the
    // element is skipped.
    if (auto it = element.find("id"); it != element.end() && it->is_number_integer()) id = it->get<int>();
    HeroVisual* hero = heroes.GetInLane(id);
    if (!hero) continue;
    std::string card;
    if (auto it = element.find("card"); it != element.end() && it->is_string()) card = it->get<std::string>();
    // The hero catalogue is the run's.
    std::shared_ptr<HeroAsset> asset = BattleRunHooks::Current().HeroByID(card);
    if (!asset) {
      GameLog::Warning("Heroes list names an unknown hero \"" + card + "\" in lane " + std::to_string(id));
      continue;
    }
    hero->heroAsset = std::move(asset);
    hero->LoadHeroInfoFromAsset(/*resetHealth=*/true, /*applyEliteBonus=*/true);
  }
}

// ---- Decks ----

void Decks::Awake() { _decks = {deckA, deckB, deckC}; }

HeroDeck* Decks::Get(const HeroVisual* owner) const {
  if (!owner) return nullptr;
  for (HeroDeck* d : _decks)
    if (d && d->Owner() == owner) return d;
  return nullptr;
}

HeroDeck* Decks::Get(int heroIndex) const {
  // The list is empty until Awake has run, so before that every index gives null. Afterwards 0 to
  // 2 are valid, though an entry can itself be null if its deck was not set.
  if (heroIndex < 0 || heroIndex >= static_cast<int>(_decks.size())) return nullptr;
  return _decks[heroIndex];
}

bool Decks::HasArtifact(const std::string& artifactName) const {
  for (HeroDeck* d : {deckA, deckB, deckC})
    if (d && d->HasArtifact(artifactName)) return true;
  return false;
}

bool Decks::HasArtifact(const std::shared_ptr<ArtifactAsset>& asset) const {
  for (HeroDeck* d : {deckA, deckB, deckC})
    if (d && d->HasArtifact(asset)) return true;
  return false;
}

std::vector<std::shared_ptr<ArtifactAsset>> Decks::GetAll(const std::string& artifactName) const {
  std::vector<std::shared_ptr<ArtifactAsset>> out;
  for (HeroDeck* d : {deckA, deckB, deckC}) {
    if (!d || !d->HasArtifact(artifactName)) continue;
    for (const auto& a : d->Artifacts())
      if (a && a->name == artifactName) out.push_back(a);
  }
  return out;
}
