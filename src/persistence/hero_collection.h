#pragma once
// The hero roster of the current profile: every playable hero (unlocked or still locked) and
// every monster of the content, and per hero, in the table HeroDBEntry of the slot's database,
// what the player has earned and chosen: unlocked, experience (its level follows from it), the
// equipped heirloom, the abilities bought for it, the chosen or custom hero path and the portrait
// frame. One roster per profile; its connection stays open while it lives.
//
// Rows are read two ways: a find answers nothing for a hero without a row; a get treats a missing
// row as a failure, which each get-kind operation absorbs as its documented answer.
//
// The roster is the table's only reader and writer while it lives, so it keeps each row as it last
// read or wrote it and asks the file once per hero: the battle asks for a hero's path (its
// ultimate) many times a turn. A failed read or write forgets every kept row, so the next question
// goes to the file again.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "persistence/database_manager.h"

class ArtifactAsset;
class CardAsset;
class HeroAsset;
class HeroPathAsset;
class HeroSlateSkinAsset;
enum class Province : int;

class HeroCollection : public DatabaseManager {
 public:
  enum class Source : int { All = 0, Unlocked = 1, Locked = 2, Monsters = 3 };

  struct HeroDBEntry {
    std::optional<std::string> ID;
    int XP = 0;
    std::optional<std::string> Heirloom;
    bool Unlocked = false;
    std::optional<std::string> PurchasedAbilitiesJSON;
    std::optional<std::string> PathID;
    std::optional<std::string> CustomPathJSON;
    std::optional<std::string> SlateID;

    static const db::RecordMap<HeroDBEntry>& Map();
    // The ids of PurchasedAbilitiesJSON ({"id":[...]}); empty for an empty or unreadable column.
    std::vector<std::string> PurchasedAblityIDs() const;
    void SetPurchasedAblityIDs(const std::vector<std::string>& ids);
  };

  static constexpr int MAX_XP = 5510;
  static constexpr const char* DEFAULT_HEIRLOOM_ID = "e9da8180-06f9-4118-9bcf-0f3f507e442c";
  static constexpr const char* CUSTOM_PATH_ID = "CUSTOM";

  static HeroCollection& Instance();
  static HeroCollection* Existing();
  static void ChangeProfileOfInstance();
  static inline bool Loading = false;

  // Closes the connection and drops the shared roster.
  void ChangeProfile() override;
  void LoadHeroes();
  void Unlock(const std::shared_ptr<HeroAsset>& hero);
  void UnlockAll();
  void ClearCollection();
  bool Unlocked(const HeroAsset& hero) const;
  std::vector<std::shared_ptr<HeroAsset>> All(Source source) const;
  std::vector<std::shared_ptr<HeroAsset>> FindAll(const std::function<bool(const HeroAsset&)>& search,
                                                  Source source) const;
  std::shared_ptr<HeroAsset> Random(Source source, Province province) const;
  std::shared_ptr<HeroAsset> FromID(const std::string& id) const;
  std::shared_ptr<HeroAsset> FromName(const std::string& name) const;
  std::shared_ptr<HeroAsset> IsHeroCard(const CardAsset* card) const;
  std::shared_ptr<HeroAsset> IsHeroUlt(const CardAsset* card) const;
  int MaxMasteryLevel() const;

  int GetXP(const HeroAsset& hero);
  void SetXP(const HeroAsset& hero, int xp);
  void AddXP(HeroAsset& hero, int amount);
  std::vector<std::shared_ptr<CardAsset>> GetPurchasedAbilities(const HeroAsset& hero);
  void AddPurchasedAbility(const HeroAsset& hero, const CardAsset& card);
  bool PurchasedAbility(const HeroAsset& hero, const CardAsset& card);
  std::shared_ptr<HeroPathAsset> GetCurrentPath(const HeroAsset& hero);
  void SetCurrentPath(const HeroAsset& hero, const HeroPathAsset* path);
  std::shared_ptr<HeroPathAsset> GetCustomPath(const HeroAsset& hero);
  std::shared_ptr<HeroPathAsset> SaveCustomPath(const HeroAsset& hero, const HeroPathAsset& path);
  std::shared_ptr<ArtifactAsset> GetHeirloom(const HeroAsset& hero);
  void SetHeirloom(const HeroAsset& hero, const ArtifactAsset* artifact);
  std::shared_ptr<HeroSlateSkinAsset> GetFrame(const HeroAsset& hero);
  void SetFrame(const HeroAsset& hero, const std::string& slateID);

 protected:
  void WritesLost() override { _rows.clear(); }

 private:
  HeroCollection();
  std::optional<HeroDBEntry> Find(const HeroAsset& hero);
  // The kept row itself (read from the file first when it is not kept), or null for a hero with
  // no row; valid until the next change of the kept rows.
  const HeroDBEntry* KeptRow(const HeroAsset& hero);
  void Write(const HeroDBEntry& row);
  const std::vector<std::shared_ptr<HeroAsset>>* List(Source source) const;

  std::vector<std::shared_ptr<HeroAsset>> _all, _unlocked, _locked, _monsters;
  std::vector<std::shared_ptr<HeroPathAsset>> _paths;
  // By hero id: the row as last read or written; an empty optional for a hero with no row.
  std::unordered_map<std::string, std::optional<HeroDBEntry>> _rows;
};
