#pragma once
// The catalogue of every card asset of the game. It knows every card from the content's card
// index ("name@id@folder" per line), loads each card from "Card Importer/<folder>/<name>/Card/
// <name>" on its first lookup, and never hands out its own asset: every lookup answers a copy the
// caller may change. It holds nothing per profile and lives for the whole application run.

#include <map>
#include <memory>
#include <string>
#include <vector>

class CardAsset;

class CardList {
 public:
  // The shared catalogue; the first use reads both index texts (nothing is loaded yet).
  static CardList& Instance();
  // Forgets the shared catalogue (a fresh application).
  static void Reset();

  // A copy of the card with that id; for an unknown or unloadable id, an error line and a copy of
  // the default card (returnDefault) or null.
  std::shared_ptr<CardAsset> FromID(const std::string& id, bool returnDefault);
  std::shared_ptr<CardAsset> FromName(const std::string& cardName, bool returnDefault);
  // Whether the index names a card so; asks without loading it or logging a miss.
  bool HasName(const std::string& cardName) const { return _card_NameID.count(cardName) != 0; }
  bool HasID(const std::string& id) const { return _card_IDPaths.count(id) != 0; }
  std::shared_ptr<CardAsset> DefaultCard() const;
  // The catalogue's own asset of an indexed id, loading it; not for handing out.
  std::shared_ptr<CardAsset> Load(const std::string& id);
  // One copy per indexed card (index order), and per arrow card.
  std::vector<std::shared_ptr<CardAsset>> All();
  std::vector<std::shared_ptr<CardAsset>> ArrowCards();
  int Count() const { return static_cast<int>(_order.size()); }
  int LoadCount() const { return static_cast<int>(_cards_Loaded.size()); }
  void Purge_Loaded();

 private:
  CardList();
  void ReadIndexes();

  std::map<std::string, std::shared_ptr<CardAsset>> _cards_Loaded;
  std::map<std::string, std::string> _card_IDPaths;
  std::map<std::string, std::string> _card_NameID;
  std::map<std::string, std::string> _card_IDName;
  std::vector<std::string> _order;  // indexed ids in index order
  std::vector<std::string> _arrowCards;
};
