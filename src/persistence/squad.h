#pragma once
// A squad: the three heroes a player takes into a campaign run or an Arena match, each with its
// deck of ability cards, its ultimate, its heirloom and three equipped artifacts. Every store that
// keeps a team (save games, the Arena save, the run and battle histories) keeps it as the one JSON
// text written and read here, so the key names, their nesting and the reading rules are fixed
// across versions:
//
//   {"squad":{"Starter":false,"heroes":["h1","h2","h3"],
//             "decks":{"A":{"cards":[...],"ultimate":"","heirloom":"","artifacts":["","",""]},
//                      "B":{...},"C":{...}}}}
//
// written compactly, members in that order. IDs are written as JSON strings with escaping, so an
// ID holding a quote or a backslash reads back as itself and cannot break the text.
//
// Reading: an empty text, or a text without "squad", gives an empty squad. Once "squad" is
// present, "heroes", "decks", "A", "B", "C" and each deck's "artifacts" are required; a text
// without them, or a text that is not JSON, throws SquadJsonError naming what is missing and where
// (the caller decides what to keep). An unknown hero ID leaves its slot empty; an unknown card ID
// gives the catalogue's default card. An empty "ultimate" ID gives no ultimate (an empty slot
// does not gain the default card as its ultimate).

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class ArtifactAsset;
class CardAsset;
class HeroAsset;
class RuneAsset;
enum class ComboType : int;

// A squad JSON text that cannot be read: what is wrong and where in the text.
class SquadJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Squad {
 public:
  static constexpr float MAX_RATING = 5.0f;

  class Hero {
   public:
    std::shared_ptr<HeroAsset> Asset;
    std::shared_ptr<CardAsset> Ultimate;
    // Deck order. Null for a slot that never had a card list.
    std::shared_ptr<std::vector<std::shared_ptr<CardAsset>>> Cards;
    std::shared_ptr<ArtifactAsset> Heirloom;
    std::shared_ptr<ArtifactAsset> Artifact1, Artifact2, Artifact3;

    // The hero asset's ID; "" for an empty slot.
    std::string ID() const;

    // No asset: nothing. A hero (type Hero) with a current path: the path's ultimate and deck.
    // Any other: the asset's current ultimate and a new copy of its full card list.
    void AssignCards();
    // Index 0..2 sets Artifact1..3 from the artifact catalogue (null for an empty ID); other
    // indexes do nothing.
    void SetArtifact(int index, const std::string& artifactID);
    // Artifact1..3 by index 0..2; null for other indexes.
    std::shared_ptr<ArtifactAsset> ArtifactAt(int index) const;

    // ---- stat calculations on a base value ----
    float CalcHealing(float base) const { return base; }
    float CalcCastingTime(float base) const { return base; }
    // base + ArtifactArmor of the three artifacts.
    float CalcArmor(float base) const;
    // base + ArtifactDuration of the three artifacts.
    float CalcEffectDuration(float base) const;
    // Sum over the artifact's Percent entries of BaseArmor of round-half-even(percent x base);
    // 0 without an artifact.
    static float ArtifactArmor(const ArtifactAsset* artifact, float base);
    // As ArtifactArmor for Intelligence, unrounded.
    static float ArtifactDuration(const ArtifactAsset* artifact, float base);
    // Sum over the rune's HealingBonus (ArmorBonus) entries of round-half-even(value x base).
    static float RuneHealing(const RuneAsset* rune, float base);
    static float RuneArmor(const RuneAsset* rune, float base);
    // As above for ReduceCastTimeBy, unrounded.
    static float RuneCasting(const RuneAsset* rune, float base);
  };

  std::string Name;
  bool IsStarter = false;
  bool IsDirty = false;
  Hero Hero1, Hero2, Hero3;

  Squad() = default;
  Squad(const Squad&) = delete;
  Squad& operator=(const Squad&) = delete;

  // Hero1, Hero2, Hero3: slot index 0, 1, 2.
  std::vector<Hero*> Heroes();
  std::vector<const Hero*> Heroes() const;
  // The slot at 0..2; null for other indexes.
  Hero* Slot(int index);

  static std::shared_ptr<Squad> CreateEmpty(const std::string& name);
  // Index outside 0..2: nothing. Otherwise the slot's asset becomes the catalogue hero of that ID
  // (null for an empty or unknown ID) and the slot's cards are assigned.
  void SetHero(int index, const std::string& heroID);

  // The first slot whose Cards hold a card with that card's ID; null for a null card or no match.
  Hero* GetHero(const CardAsset* card);
  // Every slot whose Cards hold a card with that ID, each once, in slot order.
  std::vector<Hero*> GetHeroes(const CardAsset* card);
  // The first slot whose asset is that asset.
  Hero* GetHero(const HeroAsset* hero);

  // Every slot has an asset and all three artifacts.
  bool IsCompleteTeam() const;
  // Sum of the stat over the slots with an asset, divided by 3 and by MAX_RATING.
  float OffenseRating() const;
  float SpeedRating() const;
  float EnduranceRating() const;
  float UtilityRating() const;
  float CCRating() const;
  // One count for each slot's primary and one for its secondary school.
  std::map<ComboType, int> ColorCounts() const;

  std::string ToJson() const;
  // Reads a squad written by ToJson (see the top of this file for the rules); throws
  // SquadJsonError for a text that is not JSON or lacks a required member.
  static std::shared_ptr<Squad> FromJson(const std::string& name, const std::string& text);
  // As FromJson, but a text that cannot be read is logged as an error naming the store (`name`)
  // and gives an empty squad of that name.
  static std::shared_ptr<Squad> FromJsonOrEmpty(const std::string& name, const std::string& text);
};

// Lets the settings make the current team's empty squad (Settings::MakeEmptySquad). Calling it
// again changes nothing.
void InstallSquadLinks();
// Sets the answer InstallSquadLinks set back to unset.
void UninstallSquadLinks();
