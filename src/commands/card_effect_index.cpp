/*
 * Parses the authored index text into two maps when the component wakes, card id to effect id and
 * effect id to folder, and answers lookups by joining them into a resource path. Both forms of
 * Get, and Preload, end in Find, which keeps loaded effects in one cache keyed by card id. Awake
 * must have run before the static calls: without an instance Get throws, while Preload returns
 * quietly.
 */
#include "commands/card_effect_index.h"

#include <stdexcept>
#include <vector>

#include "engine/core/kept_ref.h"
#include "engine/core/resources.h"
#include "foundation/assets/card_asset.h"
#include "foundation/log/game_log.h"
#include "spells/spell_effect_registry.h"

engine::KeptRef<CardFXManager> CardFXManager::_instance;

namespace {

// Blank lines are kept as empty strings so that the line numbers in BuildIndex's errors match the
// text: "a\r\n\r\nb" gives "a", "" and "b". A line break at the very end adds no extra entry.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it is emptied before the next line is
      // collected.
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

// Empty fields are kept, so positions stay fixed: "x@@7" gives "x", "" and "7". The result has at
// least one field.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t at; (at = line.find('@', start)) != std::string::npos; start = at + 1)
    fields.push_back(line.substr(start, at - start));
  fields.push_back(line.substr(start));
  return fields;
}

}  // namespace

void CardFXManager::Awake() {
  _instance = this;
  BuildIndex();
}

void CardFXManager::OnDestroy() {
  // A newer instance may have registered itself in Awake meanwhile; the older one must not
  // unregister it.
  if (_instance == this) _instance = nullptr;
}

void CardFXManager::BuildIndex() {
  const std::vector<std::string> lines = SplitLines(CardFXList);
  int lineNumber = 0;
  for (const std::string& line : lines) {
    ++lineNumber;
    if (line.empty()) continue;
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.size() < 3) {
      GameLog::ErrorFormat("Card effect index, line {0}: a record needs at least three fields: \"{1}\"", lineNumber,
                           line);
      return;
    }
    const std::string& cardId = fields[1];
    const std::string& effectId = fields[2];
    // emplace leaves an existing entry alone, so the first record of a card id stands.
    if (!_cardID_FXID.emplace(cardId, effectId).second) {
      GameLog::ErrorFormat("Card effect index, line {0}: card id {1} is listed twice", lineNumber, cardId);
      return;
    }
    // The first folder given for an effect id counts; one named in a later record is ignored.
    if (_spellEffectIDPaths.count(effectId)) continue;
    if (fields.size() < 4) {
      // The card entry of this line stays; only its effect's folder is unknown.
      GameLog::ErrorFormat("Card effect index, line {0}: effect {1} is new but names no folder", lineNumber, effectId);
      return;
    }
    _spellEffectIDPaths.emplace(effectId, fields[3]);
  }
}

std::string CardFXManager::EffectPath(const std::string& folder, const std::string& name) {
  return "Card Importer/" + folder + "/" + name + "/Effect/Default";
}

std::shared_ptr<SpellEffectAsset> CardFXManager::Get(const CardAsset& card) {
  if (!_instance) throw std::logic_error("No card effect index in the scene to look up " + card.name);
  return _instance->Get(card.ID, card.name);
}

void CardFXManager::Preload(const CardAsset& card) {
  if (!_instance) return;
  // The result is dropped on purpose: Find has already put it in the cache.
  _instance->Find(card.ID, card.name);
  SpellEffectRegistry::Prepare();
}

std::shared_ptr<SpellEffectAsset> CardFXManager::Get(const std::string& id, std::string name) {
  if (auto asset = Find(id, name)) return asset;
  if (name.find('+') != std::string::npos) name.pop_back();
  GameLog::Error("No effect found for " + name);
  return DefaultFX;
}

// The cache is checked by id alone, before the name matters. Failures are not cached, so a later
// call searches the resources again.
std::shared_ptr<SpellEffectAsset> CardFXManager::Find(const std::string& id, std::string name) {
  if (auto cached = _loadedEffects.find(id); cached != _loadedEffects.end()) return cached->second;
  // An upgraded card ("Name+") has its own id but is stored under its base card's name.
  if (name.find('+') != std::string::npos) name.pop_back();

  if (auto effect = _cardID_FXID.find(id); effect != _cardID_FXID.end()) {
    auto folder = _spellEffectIDPaths.find(effect->second);
    if (folder != _spellEffectIDPaths.end()) {
      const std::string path = EffectPath(folder->second, name);
      // An effect is stored as JSON: that file is looked for first, which needs no listing of
      // the effect's folder; the search by name alone then covers any other way it is stored.
      if (engine::Resources::Exists(path + ".json") || engine::Resources::Exists(path)) {
        if (auto asset = engine::Resources::Load<SpellEffectAsset>(path)) {
          _loadedEffects[id] = asset;
          return asset;
        }
      }
    }
  }
  return nullptr;
}
