#pragma once
// The card visual-effect index: ties each card to the spell-effect asset that draws it on the
// battlefield. An authored text of "@"-separated records names, per card id, an effect id and
// the folder of that effect below "Card Importer/"; the asset itself is loaded from the
// resources when its card joins a deck (or else on first use) and kept for the rest of the scene.
//
// One record per line (line feed, carriage return plus line feed, or carriage return; empty
// lines skipped); fields: 1 unread, 2 card id, 3 effect id, 4 effect folder (needed only in the
// first record of an effect id), 5 and later unread. Keys compare exactly.

#include <map>
#include <memory>
#include <string>

#include "engine/core/kept_ref.h"
#include "engine/core/object.h"

class CardAsset;
class SpellEffectAsset;

class CardFXManager : public engine::Component {
 public:
  // The index text and the fallback effect, both set by the scene.
  std::string CardFXList;
  std::shared_ptr<SpellEffectAsset> DefaultFX;

  // The spell effect of a card on the shared instance. Without an instance in the scene the
  // caller's step fails (std::logic_error).
  static std::shared_ptr<SpellEffectAsset> Get(const CardAsset& card);
  // The spell effect of the card with this id and name; DefaultFX (possibly null) when the card
  // has no record or nothing is stored under its path, which is logged on every such call.
  std::shared_ptr<SpellEffectAsset> Get(const std::string& id, std::string name);

  static CardFXManager* Instance() { return _instance; }

  // Loads and keeps the effect of a card that joins a deck of this battle, so that its first
  // cast reads no file in the middle of play: the lookup of Get, without its fallback and
  // without its log line when nothing is found (Get still reports that at the cast). The table of
  // spell-effect classes, where the cast finds the effect's class by name, is filled here too.
  // Nothing happens without an index in the scene.
  static void Preload(const CardAsset& card);

  // The resource path of a card's effect: "Card Importer/<folder>/<name>/Effect/Default".
  static std::string EffectPath(const std::string& folder, const std::string& name);

  const std::map<std::string, std::string>& CardEffects() const { return _cardID_FXID; }
  const std::map<std::string, std::string>& EffectFolders() const { return _spellEffectIDPaths; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Reads CardFXList; a malformed or duplicate line stops the reading with an error, keeping
  // the records read before it.
  void BuildIndex();
  // The stored effect of the card with this id and name, loaded once and kept; null when it has
  // no record or nothing is stored under its path.
  std::shared_ptr<SpellEffectAsset> Find(const std::string& id, std::string name);

  std::map<std::string, std::string> _cardID_FXID;
  std::map<std::string, std::string> _spellEffectIDPaths;
  std::map<std::string, std::shared_ptr<SpellEffectAsset>> _loadedEffects;
  static engine::KeptRef<CardFXManager> _instance;
};
