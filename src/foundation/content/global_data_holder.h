#pragma once
// The content registry: the authored entry points into the content (catalogues, defaults, the
// presentation template and seven index texts) and the skin loader. The five skin indexes are parsed
// when the registry is created; skins are loaded by path on first request and cached for the rest of
// the run with a use count.
//
// Skins come back typed: the lookups are templates over the skin asset class, so this header needs
// only the engine's asset base. A cached or default asset of another class answers null.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "foundation/boundary/boundary_answer.h"
#include "foundation/content/content_index.h"

class CardSkinAsset;
class HeroSkinAsset;
class HeroSlateSkinAsset;
class CardAsset;
class CollectionAsset;
class GlobalSettings;

class GlobalDataHolder : public engine::Component {
 public:
  // One hero skin index entry.
  struct HeroSkin {
    std::string ID;
    std::string ForHero;
    bool Default = false;
    std::string Path;
  };

  // The registry of the run, or null before one is created.
  static GlobalDataHolder* Instance();

  // ---- authored references, set on the registry's object when it is built ----
  std::shared_ptr<::GlobalSettings> GlobalSettings;
  std::shared_ptr<CollectionAsset> Heros;
  std::shared_ptr<CollectionAsset> Monsters;
  std::shared_ptr<CollectionAsset> Artifacts;
  TextResource ArtifactSkins;
  TextResource CardSkins;
  TextResource ItemSkins;
  TextResource HeroSkins;
  TextResource SlateSkins;
  std::shared_ptr<engine::Asset> DefaultCardSkin;
  std::shared_ptr<engine::Asset> DefaultHeroSkin;
  std::shared_ptr<engine::Asset> DefaultSlateSkin;
  std::shared_ptr<CardAsset> DefaultCard;
  TextResource Cards;
  TextResource ArrowCards;

  // Fills the seven index texts from the content's "Indexes" folder.
  void LoadIndexTexts(const std::string& folder = "Indexes");
  // Fills the authored references from the shipped content (catalogues, defaults, index texts);
  // the presentation template is left to its owner. A missing resource is logged and left null.
  void LoadAuthoredReferences();
  // Makes the registry of the run on its own object, with its references from the content.
  static GlobalDataHolder* CreateFromContent();

  // The card list's number of loaded cards, asked of the card list above the content registry;
  // 0 while unset.
  static inline BoundaryAnswer<int()> CardListLoadCount{"GlobalDataHolder.CardListLoadCount"};
  // Cached skins above which Purge_Loaded asks the engine to drop unreferenced assets.
  static constexpr int PURGE_THRESHOLD = 250;

  // ---- lookups ----
  template <class T = CardSkinAsset>
  std::shared_ptr<T> Get_Skin(const std::string& id, const std::string& name) {
    return std::dynamic_pointer_cast<T>(SkinAsset(id, name, &IsA<T>));
  }
  template <class T = HeroSkinAsset>
  std::shared_ptr<T> Get_HeroSkin(const std::string& id) {
    return std::dynamic_pointer_cast<T>(HeroSkinAsset_(id, &IsA<T>));
  }
  // Every skin of the hero (matched on its ID), in index order; a skin that cannot be loaded is
  // the default hero skin in its place.
  template <class T = HeroSkinAsset, class Hero>
  std::vector<std::shared_ptr<T>> Get_HeroSkins(const Hero& hero) {
    std::vector<std::shared_ptr<T>> out;
    for (const std::string& id : HeroSkinIDs(hero.ID)) out.push_back(Get_HeroSkin<T>(id));
    return out;
  }
  template <class T = HeroSkinAsset, class Hero>
  std::shared_ptr<T> Get_HeroSkinDefault(const Hero& hero) {
    return std::dynamic_pointer_cast<T>(HeroSkinDefault_(hero.ID, hero.name, &IsA<T>));
  }
  template <class T = HeroSlateSkinAsset>
  std::shared_ptr<T> Get_Slate(const std::string& id) {
    return std::dynamic_pointer_cast<T>(SlateAsset(id, &IsA<T>));
  }
  template <class T = HeroSlateSkinAsset>
  std::vector<std::shared_ptr<T>> Get_SlatesAll() {
    ParseSkinIndexes();
    std::vector<std::shared_ptr<T>> out;
    for (const std::string& id : _slateOrder) out.push_back(Get_Slate<T>(id));
    return out;
  }
  template <class T = HeroSlateSkinAsset>
  std::shared_ptr<T> Get_SlateDefault() {
    return std::dynamic_pointer_cast<T>(DefaultSlateSkin);
  }

  int LoadCount() const;
  std::string LoadCountReport() const;
  void Log_LoadCount() const;
  void Purge_Loaded();

  // ---- index tables (read-only after creation) ----
  const std::unordered_map<std::string, std::string>& CardSkinPaths() {
    ParseSkinIndexes();
    return _cardSkinsIDPaths;
  }
  const std::vector<HeroSkin>& HeroSkinEntries() {
    ParseSkinIndexes();
    return _heroSkins;
  }
  const std::unordered_map<std::string, std::string>& SlatePaths() {
    ParseSkinIndexes();
    return _slateSkins;
  }

  // Parses the five skin indexes, once. The registry's builder sets the index texts after adding
  // the component, so this runs when the registry starts, or at the first lookup if that comes
  // sooner.
  void ParseSkinIndexes();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  using TypeCheck = bool (*)(const engine::Asset&);
  template <class T>
  static bool IsA(const engine::Asset& a) {
    return dynamic_cast<const T*>(&a) != nullptr;
  }

  // A cache that remembers the order ids were first cached in, for the report.
  struct Cache {
    std::unordered_map<std::string, std::shared_ptr<engine::Asset>> assets;
    std::unordered_map<std::string, int> counts;
    std::vector<std::string> order;
    std::shared_ptr<engine::Asset> Hit(const std::string& id);
    void Put(const std::string& id, std::shared_ptr<engine::Asset> asset);
    int size() const { return static_cast<int>(order.size()); }
  };

  std::shared_ptr<engine::Asset> SkinAsset(const std::string& id, const std::string& name, TypeCheck isType);
  std::shared_ptr<engine::Asset> HeroSkinAsset_(const std::string& id, TypeCheck isType);
  std::shared_ptr<engine::Asset> HeroSkinDefault_(const std::string& heroID, const std::string& heroName,
                                                  TypeCheck isType);
  std::shared_ptr<engine::Asset> SlateAsset(const std::string& id, TypeCheck isType);
  std::vector<std::string> HeroSkinIDs(const std::string& heroID);
  static std::shared_ptr<engine::Asset> LoadTyped(const std::string& path, TypeCheck isType);

  void ParseCardSkinIndex(const TextResource& index, int idField, int pathField);
  void ParseHeroSkinIndex(const TextResource& index);
  void ParseSlateIndex(const TextResource& index);

  std::unordered_map<std::string, std::string> _cardSkinsIDPaths;
  Cache _cardSkins;
  std::vector<HeroSkin> _heroSkins;
  Cache _heroSkinCache;
  std::unordered_map<std::string, std::string> _slateSkins;
  std::vector<std::string> _slateOrder;
  Cache _slateCache;
  bool _parsed = false;
};
