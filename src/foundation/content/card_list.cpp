/*
 * Turns two index texts into lookup tables, then loads cards lazily and answers each FromID,
 * FromName or default lookup with a clone. Names resolve to ids, ids to folders, and the folder
 * and name together form the resource path. Loaded assets stay in one map shared by both kinds of
 * lookup until Purge_Loaded or Reset drops them. The texts come from the registry if it holds
 * them, so the registry's texts must be in place before the first Instance call; later changes are
 * seen only after a Reset.
 */
#include "foundation/content/card_list.h"

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "foundation/assets/card_asset.h"
#include "foundation/content/content_index.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/log/game_log.h"

namespace {

constexpr const char* kCardIndexPath = "Indexes/Cards";
constexpr const char* kArrowIndexPath = "Indexes/ArrowCards";
constexpr const char* kDefaultCardPath = "Card Importer/System/Default Card/Card/Default Card";

// A function-local static is built on first use, so the slot does not depend on the initialization
// order of other source files.
std::unique_ptr<CardList>& Shared() {
  static std::unique_ptr<CardList> instance;
  return instance;
}

// The registry's text wins when it is non-empty. Without a registry, or with an empty text there,
// the index is read by path, and a missing resource then yields an empty list plus a logged error.
std::string IndexText(bool arrows) {
  if (GlobalDataHolder* g = GlobalDataHolder::Instance()) {
    const TextResource& t = arrows ? g->ArrowCards : g->Cards;
    if (!t.text.empty()) return t.text;
  }
  return TextResource::Load(arrows ? kArrowIndexPath : kCardIndexPath).text;
}

}  // namespace

CardList& CardList::Instance() {
  // A fresh application reads the indexes again (its content may differ).
  static const bool hooked = (engine::Application::AddResetHook([] { Reset(); }), true);
  (void)hooked;
  // The constructor is private, so std::make_unique could not reach it. Reset destroys this
  // object, so a reference obtained earlier must not be used after it.
  if (!Shared()) Shared().reset(new CardList());
  return *Shared();
}

void CardList::Reset() { Shared().reset(); }

CardList::CardList() { ReadIndexes(); }

void CardList::ReadIndexes() {
  // The parsed lines own their strings, so the temporary index text may be gone while the loop
  // runs.
  for (const ContentIndexLine& line : ParseContentIndex(IndexText(false))) {
    if (line.fields.size() < 3) {
      GameLog::Error("Card index, line " + std::to_string(line.number) + ": a card needs a name, an id and a folder");
      continue;
    }
    const std::string& name = line.fields[0];
    const std::string& id = line.fields[1];
    // A second line for a name or id already indexed is an authoring slip; the first one wins.
    if (_card_IDPaths.count(id) || _card_NameID.count(name)) {
      GameLog::Error("Card index, line " + std::to_string(line.number) + ": the card " + name +
                     " or its id is indexed twice");
      continue;
    }
    // These four writes belong together: a card that passed the checks above is in all three maps
    // and in the order list, which lets Load read the name of any id that has a folder.
    _card_NameID[name] = id;
    _card_IDPaths[id] = line.fields[2];
    _card_IDName[id] = name;
    _order.push_back(id);
  }
  // Only the id field matters here. It is not compared with the card index, so an unknown id shows
  // up later, when ArrowCards looks it up and gets the default card.
  for (const ContentIndexLine& line : ParseContentIndex(IndexText(true))) {
    if (line.fields.size() < 2) {
      GameLog::Error("Arrow card index, line " + std::to_string(line.number) + ": a card needs an id");
      continue;
    }
    _arrowCards.push_back(line.fields[1]);
  }
}

std::shared_ptr<CardAsset> CardList::Load(const std::string& id) {
  auto folder = _card_IDPaths.find(id);
  if (folder == _card_IDPaths.end()) return nullptr;
  const std::string& name = _card_IDName[id];
  // For the index line "Fireball@c1@Mage", id c1 gives "Card
  // Importer/Mage/Fireball/Card/Fireball". A failed load is not remembered, so the next lookup
  // tries again.
  auto card = engine::Resources::Load<CardAsset>("Card Importer/" + folder->second + "/" + name + "/Card/" + name);
  if (!card) return nullptr;
  _cards_Loaded[card->ID] = card;
  return card;
}

// The registry's default is preferred and the fixed path is the fallback. The result is null only
// when neither gives a card.
std::shared_ptr<CardAsset> CardList::DefaultCard() const {
  std::shared_ptr<CardAsset> def;
  if (GlobalDataHolder* g = GlobalDataHolder::Instance()) def = g->DefaultCard;
  if (!def) def = engine::Resources::Load<CardAsset>(kDefaultCardPath);
  return def ? def->Clone() : nullptr;
}

std::shared_ptr<CardAsset> CardList::FromID(const std::string& id, bool returnDefault) {
  auto it = _cards_Loaded.find(id);
  std::shared_ptr<CardAsset> card = it != _cards_Loaded.end() ? it->second : Load(id);
  if (card) return card->Clone();
  GameLog::Error("Couldn't find card by id: " + id);
  return returnDefault ? DefaultCard() : nullptr;
}

std::shared_ptr<CardAsset> CardList::FromName(const std::string& cardName, bool returnDefault) {
  auto named = _card_NameID.find(cardName);
  std::shared_ptr<CardAsset> card;
  if (named != _card_NameID.end()) {
    // Going through the id lets a card first loaded by FromID be reused here, and the other way
    // round.
    auto it = _cards_Loaded.find(named->second);
    card = it != _cards_Loaded.end() ? it->second : Load(named->second);
  }
  if (card) return card->Clone();
  GameLog::Error("Couldn't find card by name: " + cardName);
  return returnDefault ? DefaultCard() : nullptr;
}

// The result has Count() entries in index order. A card that cannot be loaded keeps its place as a
// copy of the default card, or as null if there is no default either.
std::vector<std::shared_ptr<CardAsset>> CardList::All() {
  std::vector<std::shared_ptr<CardAsset>> out;
  for (const std::string& id : _order) out.push_back(FromID(id, true));
  return out;
}

std::vector<std::shared_ptr<CardAsset>> CardList::ArrowCards() {
  std::vector<std::shared_ptr<CardAsset>> out;
  for (const std::string& id : _arrowCards) out.push_back(FromID(id, true));
  return out;
}

void CardList::Purge_Loaded() {
  // The list's own references go first, since an asset still held here would count as used during
  // the unload. The index tables stay, so later lookups load the cards again.
  _cards_Loaded.clear();
  engine::Resources::UnloadUnusedAssets();
}
