#pragma once
// One side's line-up of three battle heroes (Heroes) and the group of their decks (Decks), both
// components on the side's object. They answer the everyday questions of the battle code: which
// hero stands in a lane, which hero has an id, hero asset or card, which deck belongs to a hero,
// and whether any of the side's decks carries an artifact.
//
// Lanes are numbered from 1 here and in the line-up JSON; board slots number them from 0, and
// callers convert.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

class ArtifactAsset;
class CardAsset;
class Decks;
class HeroAsset;
class HeroDeck;
class HeroVisual;
class Player;

class Heroes : public engine::Component {
 public:
  // The side's heroes, standing on its board slots: built with the scene and never destroyed
  // apart from it.
  HeroVisual* hero1 = nullptr;
  HeroVisual* hero2 = nullptr;
  HeroVisual* hero3 = nullptr;

  Player* Owner() const { return _owner; }

  // A new list [hero1, hero2, hero3] on every read, missing heroes included as null.
  std::vector<HeroVisual*> List() const;
  // 1 gives hero1, 2 hero2, 3 hero3; any other lane null.
  HeroVisual* GetInLane(int lane) const;
  // The first hero in lane order with that id; null with the warning "Didnt find hero id: {id}".
  HeroVisual* Get(int heroID) const;
  // The first hero whose hero asset has the same ID (compared exactly); null with the warning
  // "Didnt find hero id: {asset name}". Heroes without an asset never match.
  HeroVisual* Get(const HeroAsset& hero) const;
  // The first hero in lane order whose deck holds the card as a deck card or as its ultimate;
  // heroes without a deck are skipped. Null, without a warning, when none does.
  HeroVisual* Get(const std::shared_ptr<CardAsset>& card) const;

  // {"heroes":[{"id":1,"card":"<hero asset ID>"}, ...]}, one element per lane in order. A lane
  // without a hero or without a hero asset is left out, as there is nothing to restore there.
  static std::string Serialize(const Heroes& heroes);
  // Nothing for empty text. For each element of "heroes", the hero in lane "id" (default -1; an
  // element naming no lane is skipped) takes the catalogue's asset of "card" and reloads from it
  // with its health reset and the elite bonus applied. An asset the catalogue does not know
  // leaves that hero as it was, with a warning; text that is not such a list is reported as an
  // error and changes nothing.
  static void Deserialize(Heroes& heroes, const std::string& jsonData);

 protected:
  void Awake() override;

 private:
  // The side, on the parent object.
  Player* _owner = nullptr;
};

class Decks : public engine::Component {
 public:
  // Only the first three belong to the group; deckD is never answered. Each deck is a child of
  // the side's object, as this group is a component of it: they go together.
  HeroDeck* deckA = nullptr;
  HeroDeck* deckB = nullptr;
  HeroDeck* deckC = nullptr;
  HeroDeck* deckD = nullptr;

  // The group: deckA, deckB, deckC as they were when the component was created.
  const std::vector<HeroDeck*>& List() const { return _decks; }
  // The first deck of the group that belongs to the hero; null when none.
  HeroDeck* Get(const HeroVisual* owner) const;
  // The group's entry at the 0-based index; null outside the group.
  HeroDeck* Get(int heroIndex) const;
  // Whether deckA, deckB or deckC carries the artifact (tested in that order): by the artifact's
  // name, respectively by the asset's ID.
  bool HasArtifact(const std::string& artifactName) const;
  bool HasArtifact(const std::shared_ptr<ArtifactAsset>& asset) const;
  // Every artifact of that name on deckA, deckB, deckC in that order, copies included.
  std::vector<std::shared_ptr<ArtifactAsset>> GetAll(const std::string& artifactName) const;

 protected:
  void Awake() override;

 private:
  std::vector<HeroDeck*> _decks;
};
