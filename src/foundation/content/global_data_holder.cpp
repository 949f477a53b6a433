/*
 * Keeps one registry per application run, parses its five skin indexes into tables and loads skins
 * through them. A lookup makes sure the indexes are parsed, tries the cache, then the indexed
 * path, and finally logs an error and answers the default asset. Awake publishes the registry and
 * installs the skin hooks in AssetServices; OnDestroy takes both back. Index texts must be set
 * before the first parse, because parsing happens once. The card and arrow card texts are only
 * held here for the card list to read.
 */
#include "foundation/content/global_data_holder.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/strings.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/log/game_log.h"

namespace {

engine::Ref<GlobalDataHolder>& InstanceRef() {
  static engine::Ref<GlobalDataHolder> ref;
  return ref;
}

std::string Where(const TextResource& index, const ContentIndexLine& line) {
  return "content index \"" + index.name + "\", line " + std::to_string(line.number);
}

}  // namespace

// Answers null with no application, before a registry has registered itself, and once the registry
// is being destroyed, so callers must check the result.
GlobalDataHolder* GlobalDataHolder::Instance() {
  if (!engine::Application::Instance()) return nullptr;
  GlobalDataHolder* g = InstanceRef().get();
  return g && !g->destroying() ? g : nullptr;
}

// ---- creation ----

void GlobalDataHolder::Awake() {
  GlobalDataHolder* first = Instance();
  // A second registry removes its whole game object and returns before touching the shared
  // reference or the hooks, so the first one stays in charge.
  if (first && first != this) {
    engine::Destroy(gameObject());
    return;
  }
  InstanceRef() = engine::Ref<GlobalDataHolder>(this);
  engine::DontDestroyOnLoad(gameObject());

  // The data assets reach their skins through the registry of the run.
  AssetServices& services = AssetServices::Get();
  // The hooks look the registry up on each call instead of capturing this, so they answer null,
  // not a dangling pointer, when no registry is live.
  services.CardSkin = [](const std::string& id, const std::string& name) -> std::shared_ptr<CardSkinAsset> {
    GlobalDataHolder* g = Instance();
    return g ? g->Get_Skin<CardSkinAsset>(id, name) : nullptr;
  };
  services.HeroSkin = [](const HeroAsset& hero) -> std::shared_ptr<HeroSkinAsset> {
    GlobalDataHolder* g = Instance();
    return g ? g->Get_HeroSkinDefault<HeroSkinAsset>(hero) : nullptr;
  };
}

void GlobalDataHolder::Start() { ParseSkinIndexes(); }

void GlobalDataHolder::OnDestroy() {
  // A duplicate discarded by Awake never became the registered one, so it leaves here without
  // clearing the reference and hooks of the registry still in use.
  if (InstanceRef().get() != this) return;
  InstanceRef() = nullptr;
  AssetServices& services = AssetServices::Get();
  services.CardSkin = nullptr;
  services.HeroSkin = nullptr;
}

void GlobalDataHolder::LoadIndexTexts(const std::string& folder) {
  // "Indexes" gives paths like "Indexes/CardSkins"; an empty folder gives the bare name without a
  // leading slash.
  const std::string base = folder.empty() ? "" : folder + "/";
  CardSkins = TextResource::Load(base + "CardSkins");
  ArtifactSkins = TextResource::Load(base + "ArtifactSkins");
  ItemSkins = TextResource::Load(base + "ItemSkins");
  HeroSkins = TextResource::Load(base + "HeroSkins");
  SlateSkins = TextResource::Load(base + "SlateSkins");
  Cards = TextResource::Load(base + "Cards");
  ArrowCards = TextResource::Load(base + "ArrowCards");
}

namespace {
// Where the shipped content keeps the registry's authored references.
constexpr const char* kHeroCatalogue = "Collections/Heroes";
constexpr const char* kMonsterCatalogue = "Collections/Monsters";
constexpr const char* kArtifactCatalogue = "Collections/Artifacts";
constexpr const char* kDefaultCard = "Card Importer/System/Default Card/Card/Default Card";
constexpr const char* kDefaultCardSkin = "Card Importer/System/Default Card/Skin/Default";
constexpr const char* kDefaultHeroSkin = "Heroes/Warden/Skins/Warden Default";
constexpr const char* kDefaultSlateSkin = "Heroes/Slates/Bronze Frame";

// Logs a missing asset but does not stop, so one bad reference leaves a null member and the others
// still load.
template <class T>
std::shared_ptr<T> LoadReference(const char* path) {
  auto asset = engine::Resources::Load<T>(path);
  if (!asset) GameLog::Error(std::string("Content registry: no usable asset at \"") + path + "\"");
  return asset;
}
}  // namespace

void GlobalDataHolder::LoadAuthoredReferences() {
  Heros = LoadReference<CollectionAsset>(kHeroCatalogue);
  Monsters = LoadReference<CollectionAsset>(kMonsterCatalogue);
  Artifacts = LoadReference<CollectionAsset>(kArtifactCatalogue);
  DefaultCard = LoadReference<CardAsset>(kDefaultCard);
  DefaultCardSkin = LoadReference<CardSkinAsset>(kDefaultCardSkin);
  DefaultHeroSkin = LoadReference<HeroSkinAsset>(kDefaultHeroSkin);
  DefaultSlateSkin = LoadReference<HeroSlateSkinAsset>(kDefaultSlateSkin);
  LoadIndexTexts();
}

GlobalDataHolder* GlobalDataHolder::CreateFromContent() {
  // An existing registry is returned as it is; its references are not loaded again.
  if (GlobalDataHolder* existing = Instance()) return existing;
  auto* g = engine::GameObject::Create("GlobalDataHolder")->AddComponent<GlobalDataHolder>();
  g->LoadAuthoredReferences();
  // Must follow the loading of the index texts: the parse runs once, and on empty texts it would
  // leave the tables empty for good. When Start calls it later, it returns at once.
  g->ParseSkinIndexes();
  return g;
}

void GlobalDataHolder::ParseSkinIndexes() {
  if (_parsed) return;
  // Set before the work starts, so index texts assigned after this point are never parsed.
  _parsed = true;
  // An authoring error on one line is reported with its place and that line alone is skipped; the
  // rest of the index and the indexes after it still load.
  ParseCardSkinIndex(CardSkins, 1, 2);
  // The order of these three calls decides who keeps an id that appears in more than one of the
  // texts, since they fill one table and the first entry stays. Item lines carry their path part
  // in field 0, the other two in field 2.
  ParseCardSkinIndex(ArtifactSkins, 1, 2);
  ParseCardSkinIndex(ItemSkins, 1, 0);
  ParseHeroSkinIndex(HeroSkins);
  ParseSlateIndex(SlateSkins);
}

void GlobalDataHolder::ParseCardSkinIndex(const TextResource& index, int idField, int pathField) {
  // The line must reach the higher of the two columns: columns 1 and 2 need 3 fields, columns 1
  // and 0 need 2.
  const std::size_t needed = static_cast<std::size_t>(std::max(idField, pathField)) + 1;
  for (const ContentIndexLine& line : ParseContentIndex(index.text)) {
    if (line.fields.size() < needed) {
      GameLog::Error(Where(index, line) + ": " + std::to_string(line.fields.size()) + " field(s), " +
                     std::to_string(needed) + " needed; line skipped");
      continue;
    }
    const std::string& id = line.fields[static_cast<std::size_t>(idField)];
    // emplace leaves an existing entry untouched, so a repeated id is reported and the earlier
    // path is kept.
    if (!_cardSkinsIDPaths.emplace(id, line.fields[static_cast<std::size_t>(pathField)]).second) {
      GameLog::Error(Where(index, line) + ": skin id \"" + id +
                     "\" is already in the card, artifact and item skins; line skipped");
    }
  }
}

// Fields 1 to 4 are the skin id, the hero id, the default flag and the full resource path; field 0
// is not read. Entries keep index order, which matters because the lookups take the first match.
// Repeated ids are not rejected here.
void GlobalDataHolder::ParseHeroSkinIndex(const TextResource& index) {
  for (const ContentIndexLine& line : ParseContentIndex(index.text)) {
    if (line.fields.size() < 5) {
      GameLog::Error(Where(index, line) + ": " + std::to_string(line.fields.size()) +
                     " field(s), 5 needed; line skipped");
      continue;
    }
    HeroSkin entry;
    const std::string& def = line.fields[3];
    // The flag is compared without regard to case. Any other word, even an empty one, drops the
    // line instead of counting as False.
    if (engine::EqualsIgnoreCase(def, "True")) {
      entry.Default = true;
    } else if (!engine::EqualsIgnoreCase(def, "False")) {
      GameLog::Error(Where(index, line) + ": default field \"" + def + "\" is neither True nor False; line skipped");
      continue;
    }
    entry.ID = line.fields[1];
    entry.ForHero = line.fields[2];
    entry.Path = line.fields[4];
    _heroSkins.push_back(std::move(entry));
  }
}

void GlobalDataHolder::ParseSlateIndex(const TextResource& index) {
  for (const ContentIndexLine& line : ParseContentIndex(index.text)) {
    if (line.fields.size() < 3) {
      GameLog::Error(Where(index, line) + ": " + std::to_string(line.fields.size()) +
                     " field(s), 3 needed; line skipped");
      continue;
    }
    const std::string& id = line.fields[1];
    if (!_slateSkins.emplace(id, line.fields[2]).second) {
      GameLog::Error(Where(index, line) + ": slate id \"" + id + "\" is already indexed; line skipped");
      continue;
    }
    // Reached only for a newly added id, so the order list names each slate once and matches the
    // table.
    _slateOrder.push_back(id);
  }
}

// ---- cache ----

std::shared_ptr<engine::Asset> GlobalDataHolder::Cache::Hit(const std::string& id) {
  auto it = assets.find(id);
  if (it == assets.end()) return nullptr;
  // The count starts at 1 in Put, so a skin asked for three times shows 3: one load and two hits.
  ++counts[id];
  return it->second;
}

void GlobalDataHolder::Cache::Put(const std::string& id, std::shared_ptr<engine::Asset> asset) {
  // Call this only after Hit has missed. A second Put for the same id would restart its count and
  // list it twice in the order, and size() is taken from that list.
  assets[id] = std::move(asset);
  counts[id] = 1;
  order.push_back(id);
}

std::shared_ptr<engine::Asset> GlobalDataHolder::LoadTyped(const std::string& path, TypeCheck isType) {
  // Asked first, so a path that holds nothing is a quiet miss rather than a load error.
  if (!engine::Resources::Exists(path)) return nullptr;
  auto asset = engine::Resources::Load(path);
  // The type is checked before the caller caches the result, so an asset of the wrong class never
  // takes the id's place in the cache.
  if (asset && !isType(*asset)) {
    GameLog::Error("Resource \"" + path + "\" is not a skin of the kind asked for");
    return nullptr;
  }
  return asset;
}

// ---- lookups ----

std::shared_ptr<engine::Asset> GlobalDataHolder::SkinAsset(const std::string& id, const std::string& name,
                                                           TypeCheck isType) {
  ParseSkinIndexes();
  if (auto hit = _cardSkins.Hit(id)) return hit;
  auto indexed = _cardSkinsIDPaths.find(id);
  if (indexed != _cardSkinsIDPaths.end()) {
    const std::string& part = indexed->second;
    // The shared table does not say which index an id came from, so each layout is tried in turn.
    // With part "Mage" and name "Fireball" these are "Card Importer/Mage/Fireball/Skin/Default",
    // "Artifacts/Mage/Skins/Fireball Skin" and "Gauntlet/Items/Skins/Mage Skin".
    const std::string paths[] = {
        "Card Importer/" + part + "/" + name + "/Skin/Default",
        "Artifacts/" + part + "/Skins/" + name + " Skin",
        "Gauntlet/Items/Skins/" + part + " Skin",
    };
    for (const std::string& path : paths) {
      if (auto asset = LoadTyped(path, isType)) {
        _cardSkins.Put(id, asset);
        return asset;
      }
    }
  }
  // The fallback is not cached, so a failing id is searched and logged again on each request and
  // does not add to the load count.
  GameLog::Error("No skin found for " + name);
  return DefaultCardSkin;
}

std::shared_ptr<engine::Asset> GlobalDataHolder::HeroSkinAsset_(const std::string& id, TypeCheck isType) {
  ParseSkinIndexes();
  if (auto hit = _heroSkinCache.Hit(id)) return hit;
  for (const HeroSkin& entry : _heroSkins) {
    if (entry.ID != id) continue;
    if (auto asset = LoadTyped(entry.Path, isType)) {
      _heroSkinCache.Put(id, asset);
      return asset;
    }
    break;  // the first entry with the id decides
  }
  GameLog::Error("Hero skin not found! ID: " + id);
  return DefaultHeroSkin;
}

// An unknown hero gives an empty list and no log line.
std::vector<std::string> GlobalDataHolder::HeroSkinIDs(const std::string& heroID) {
  ParseSkinIndexes();
  std::vector<std::string> ids;
  for (const HeroSkin& entry : _heroSkins)
    if (entry.ForHero == heroID) ids.push_back(entry.ID);
  return ids;
}

// The first entry flagged as default for the hero decides, and loading goes through the id lookup
// so both share one cache. The hero's name serves only the error message.
std::shared_ptr<engine::Asset> GlobalDataHolder::HeroSkinDefault_(const std::string& heroID,
                                                                  const std::string& heroName, TypeCheck isType) {
  ParseSkinIndexes();
  for (const HeroSkin& entry : _heroSkins)
    if (entry.ForHero == heroID && entry.Default) return HeroSkinAsset_(entry.ID, isType);
  GameLog::Error("No default skin for " + heroName);
  return DefaultHeroSkin;
}

std::shared_ptr<engine::Asset> GlobalDataHolder::SlateAsset(const std::string& id, TypeCheck isType) {
  ParseSkinIndexes();
  if (auto hit = _slateCache.Hit(id)) return hit;
  auto indexed = _slateSkins.find(id);
  if (indexed != _slateSkins.end()) {
    // The slate index holds complete resource paths, so nothing is assembled here, unlike for card
    // skins.
    if (auto asset = LoadTyped(indexed->second, isType)) {
      _slateCache.Put(id, asset);
      return asset;
    }
  }
  GameLog::Error("Hero slate not found! ID: " + id);
  return DefaultSlateSkin;
}

// ---- report and purge ----

int GlobalDataHolder::LoadCount() const {
  // The card count comes through a callback that may be unset, in which case cards count as 0.
  int cards = CardListLoadCount ? CardListLoadCount() : 0;
  return _cardSkins.size() + _heroSkinCache.size() + _slateCache.size() + cards;
}

std::string GlobalDataHolder::LoadCountReport() const {
  auto section = [](std::string& out, const char* title, const Cache& cache) {
    out += engine::Format(title, cache.size()) + "\n";
    // Walks the order list because an unordered_map has no stable order. Each entry prints whether
    // an asset is held and its use count, for example "  True x3".
    for (const std::string& id : cache.order) {
      auto it = cache.assets.find(id);
      bool loaded = it != cache.assets.end() && it->second != nullptr;
      out += std::string("  ") + (loaded ? "True" : "False") + " x" + std::to_string(cache.counts.at(id)) + "\n";
    }
  };
  std::string out = "Global Data Holder Loaded Items\n";
  section(out, "Artifact, Card, and Item Skins {0}", _cardSkins);
  section(out, "Hero Skins {0}", _heroSkinCache);
  section(out, "Slates {0}", _slateCache);
  int cards = CardListLoadCount ? CardListLoadCount() : 0;
  out += engine::Format("Cards {0}", cards) + "\n";
  out += engine::Format("Total {0}", LoadCount());
  return out;
}

void GlobalDataHolder::Log_LoadCount() const { GameLog::Normal(LoadCountReport()); }

void GlobalDataHolder::Purge_Loaded() {
  Log_LoadCount();
  // The total includes the card list's loaded cards: 200 skins and 51 cards make 251 and trigger
  // the unload, while exactly 250 does not. The skin caches are not emptied, so their assets stay
  // referenced.
  if (LoadCount() > PURGE_THRESHOLD) {
    engine::Resources::UnloadUnusedAssets();
    GameLog::Normal("Unloaded unused assets");
  }
}
