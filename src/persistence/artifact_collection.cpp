/*
 * Builds the catalogue of artifacts and abilities and answers lookups on it by ID, name, province
 * and unlock state. Loading gathers pointers to entries into one list sorted by name; the entries
 * themselves live either in this object or in the province assets it holds. Nearly all queries
 * walk that list, while ownership asks the artifact's province first. One shared instance is made
 * and loaded on first use and destroyed by a profile change, so references to it must not be kept
 * across one. It also keeps the list of used artifact IDs and a console command for the upgrade
 * chance.
 */
#include "persistence/artifact_collection.h"
#include "persistence/profiles.h"

#include <cmath>
#include <optional>

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/strings.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/console/console.h"
#include "foundation/content/card_list.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/log/game_log.h"
#include "persistence/hero_collection.h"

namespace {

std::unique_ptr<ArtifactCollection>& Shared() {
  static std::unique_ptr<ArtifactCollection> instance;
  return instance;
}

// The collection held by the global data is preferred; the resource is loaded by path only when
// there is no holder or its collection is unset.
std::shared_ptr<CollectionAsset> ArtifactContent() {
  if (GlobalDataHolder* g = GlobalDataHolder::Instance())
    if (g->Artifacts) return g->Artifacts;
  return engine::Resources::Load<CollectionAsset>(ArtifactCollection::ARTIFACT_COLLECTION_PATH);
}

// The word as a number (the text of "nan" or "inf" reads as a float too); none for anything else.
std::optional<float> ParseFloat(const std::string& text) {
  try {
    size_t used = 0;
    const float v = std::stof(text, &used);
    // stof stops at the first character it cannot use, so the whole length is checked: "0.5x"
    // yields 0.5 with 3 of 4 characters used and is rejected.
    if (used == text.size()) return v;
  } catch (const std::exception&) {
    // Not a number: the command shows the chance as it is, which says as much.
  }
  return std::nullopt;
}

}  // namespace

// ClearUsedList puts these IDs back each time, so clearing never leaves the used list empty.
const std::vector<std::string>& ArtifactCollection::AlwaysUsed() {
  static const std::vector<std::string> ids = {"404dad12-ab96-4dba-9cdc-b9c38a04c7bb",
                                               "83a4ef66-5dfb-41cc-9079-cb3dec343a26",
                                               "856aee4e-6971-4591-90aa-4714457ed71e"};
  return ids;
}

ArtifactCollection& ArtifactCollection::Instance() {
  if (!Shared()) {
    ProfilesManager::HookReset();
    // The object is stored before it is loaded, so a call to Instance() made during loading gets
    // this object, still partly filled, instead of starting a second one.
    Shared().reset(new ArtifactCollection());
    Shared()->LoadArtifacts();
  }
  return *Shared();
}

// Unlike Instance(), this never creates the catalogue; it gives null before the first use and
// after a profile change.
ArtifactCollection* ArtifactCollection::Existing() { return Shared().get(); }

void ArtifactCollection::ChangeProfile() { Shared().reset(); }

ArtifactCollection::ArtifactCollection() {
  Console::Add(
      "artifact.rarityUpgrade",
      [this](const std::vector<std::string>& args, const Console::OutputDelegate& out) {
        // With no argument, or one that is not a number, the command only shows the chance; "0.25"
        // sets it and "1.5" is refused.
        const std::optional<float> chance = args.size() > 1 ? ParseFloat(args[1]) : std::nullopt;
        if (chance && !(std::isfinite(*chance) && *chance >= 0 && *chance <= 1)) {
          // A chance is rolled against: a number outside 0 to 1, or none at all, is refused.
          out(args[1] + " is not a chance from 0 to 1; the chance stays " + engine::ToString(AbilityUpgradeChance),
              Console::ERROR);
        } else if (chance) {
          AbilityUpgradeChance = *chance;
          out("Rarity Upgrade Chance set to " + engine::ToString(AbilityUpgradeChance), Console::NORMAL);
        } else {
          out("Rarity Upgrade Chance is " + engine::ToString(AbilityUpgradeChance), Console::NORMAL);
        }
      },
      this, "Get the current discovery percent for abilities and artifacts", "No help");
}

ArtifactCollection::~ArtifactCollection() {
  // The console command captured this object, so it has to be removed before the object goes;
  // otherwise running it would reach freed memory.
  if (Console* console = Console::Existing()) console->RemoveOwnerListners(this);
}

void ArtifactCollection::LoadArtifacts() {
  _all.clear();
  _own.clear();
  _provinces.clear();
  auto content = ArtifactContent();
  if (!content) {
    GameLog::Error(std::string("Artifact catalogue: the collection ") + ARTIFACT_COLLECTION_PATH + " is missing");
    return;
  }
  for (const auto& artifact : content->Artifact_Starters()) Add(artifact);
  for (const auto& ref : content->ProvinceUnlockables) {
    auto province = ref.get();
    if (!province) continue;
    _provinces.push_back(province);
    province->Unlock_Artifacts();
    province->Unlock_Abilities();
    // The list stores addresses of entries inside the province's own lists. They stay valid only
    // while those lists do not move their elements, which also binds the Unlock calls that
    // UpdateLocked repeats later.
    for (auto* list : {&province->_artifactStarters, &province->_artifactUnlocks, &province->_abilityStarters,
                       &province->_abilityUnlocks})
      for (Entry& e : *list) _all.push_back(&e);
  }
  // Entries without an artifact must go before the sort, because the sort and the later lookups
  // use Artifact() without a null check. The sort is stable, so entries of equal name keep their
  // load order and FromName finds the earliest loaded.
  _all.erase(std::remove_if(_all.begin(), _all.end(), [](const Entry* e) { return !e || !e->Artifact(); }), _all.end());
  std::stable_sort(_all.begin(), _all.end(),
                   [](const Entry* a, const Entry* b) { return a->Artifact()->name < b->Artifact()->name; });
}

// The first artifact with a given ID wins and later ones are ignored. The entry goes to the end of
// the list; LoadArtifacts sorts afterwards, so a call outside it would leave the list unsorted.
void ArtifactCollection::Add(const std::shared_ptr<ArtifactAsset>& artifact) {
  if (!artifact) return;
  for (const Entry* e : _all)
    if (e->Artifact()->ID == artifact->ID) return;
  Entry entry;
  entry.SetArtifact(artifact);
  entry.Unlock(1.0f);
  _own.push_back(std::move(entry));
  // The address of the new entry is kept, so _own needs a container that does not move its
  // elements when it grows.
  _all.push_back(&_own.back());
}

// Only the pointer leaves the list; the entry stays with its owner, so Owned can still answer
// through the province.
void ArtifactCollection::RemoveByID(const std::string& id) {
  auto it = std::find_if(_all.begin(), _all.end(), [&](const Entry* e) { return e->Artifact()->ID == id; });
  if (it != _all.end()) _all.erase(it);
}

// The entry list is not rebuilt here: changes to existing entries show through the stored
// pointers, but an entry added to a province would appear only after LoadArtifacts.
void ArtifactCollection::UpdateLocked() {
  for (const auto& p : _provinces) {
    p->Unlock_Artifacts();
    p->Unlock_Abilities();
  }
}

std::shared_ptr<ProvinceUnlocksAsset> ArtifactCollection::GetProvince(Province p) const {
  for (const auto& province : _provinces)
    if (province->Province() == p) return province;
  return nullptr;
}

bool ArtifactCollection::Owned(const ArtifactAsset& artifact) const {
  // A loaded province decides alone, even when its answer is no. The catalogue is asked only for
  // artifacts without a province or whose province is not loaded, and the hero cards only when the
  // catalogue does not know the ID.
  if (artifact.Province != Province::None)
    if (auto province = GetProvince(artifact.Province)) return province->IsUnlocked(artifact);
  for (const Entry* e : _all)
    if (e->Artifact()->ID == artifact.ID) return e->Unlocked;
  if (auto card = artifact.ActiveCard.get()) return HeroCollection::Instance().IsHeroCard(card.get()) != nullptr;
  return false;
}

int ArtifactCollection::UnlockLevel(const ArtifactAsset& artifact) const {
  for (const Entry* e : _all)
    if (e->Artifact()->ID == artifact.ID) return e->Level();
  // An unknown ID gives 0, which a caller cannot tell from an entry at level 0.
  return 0;
}

float ArtifactCollection::UnlockPercent(const ArtifactAsset& artifact) const {
  for (const Entry* e : _all)
    if (e->Artifact()->ID == artifact.ID) return e->Percent();
  return 0;
}

std::vector<const ArtifactCollection::Entry*> ArtifactCollection::Selection(Source source) const {
  std::vector<const Entry*> out;
  // Any source other than All and Unlocked makes the comparison false == Unlocked, which keeps the
  // locked entries.
  for (const Entry* e : _all)
    if (source == Source::All || (source == Source::Unlocked) == e->Unlocked) out.push_back(e);
  return out;
}

std::vector<std::shared_ptr<ArtifactAsset>> ArtifactCollection::All(Source source) const {
  std::vector<std::shared_ptr<ArtifactAsset>> out;
  for (const Entry* e : Selection(source)) out.push_back(e->Artifact());
  return out;
}

std::vector<std::shared_ptr<ArtifactAsset>> ArtifactCollection::FindAll(
    const std::function<bool(const ArtifactAsset&)>& search, Source source) const {
  std::vector<std::shared_ptr<ArtifactAsset>> out;
  for (const Entry* e : Selection(source))
    if (search(*e->Artifact())) out.push_back(e->Artifact());
  return out;
}

std::shared_ptr<ArtifactAsset> ArtifactCollection::Random(Source source) const {
  auto selection = Selection(source);
  if (selection.empty()) {
    GameLog::Warning("Artifact catalogue: a random artifact was asked of an empty selection");
    return nullptr;
  }
  // The index relies on an exclusive upper bound: three entries must give 0 to 2. An empty
  // selection has no valid index, hence the early return above.
  int i = engine::Random::Range(0, static_cast<int>(selection.size()));
  return Instantiate(*selection[static_cast<size_t>(i)]->Artifact());
}

// The name and ID are set again after cloning so that the copy still matches its original in
// lookups by either. Random hands out such copies, while All, FindAll and FromName return the
// catalogue's own objects, where a change is seen by everyone.
std::shared_ptr<ArtifactAsset> ArtifactCollection::Instantiate(const ArtifactAsset& artifact) {
  auto copy = artifact.Clone();
  copy->name = artifact.name;
  copy->ID = artifact.ID;
  return copy;
}

std::shared_ptr<ArtifactAsset> ArtifactCollection::FromID(const std::string& id) const {
  if (id.empty()) return nullptr;
  for (const Entry* e : _all)
    if (e->Artifact()->ID == id) return e->Artifact();
  // An ID outside the catalogue may still belong to a card, which is then turned into an artifact;
  // null means neither knows it.
  auto card = CardList::Instance().FromID(id, true);
  return card ? card->ToArtifact() : nullptr;
}

std::shared_ptr<ArtifactAsset> ArtifactCollection::FromName(const std::string& name) const {
  for (const Entry* e : _all)
    if (e->Artifact()->name == name) return e->Artifact();
  return nullptr;
}

void ArtifactCollection::ClearUsedList() {
  _usedArtifacts.clear();
  _usedArtifacts.insert(AlwaysUsed().begin(), AlwaysUsed().end());
}

void ArtifactCollection::AddToUsedList(const std::string& artifactID) {
  // The ID is not checked against the catalogue, so an unknown one is accepted too.
  _usedArtifacts.insert(artifactID);
  GameLog::Normal("added " + artifactID + " to used list");
}

void ArtifactCollection::AddToUsedList(const ArtifactAsset& artifact) { AddToUsedList(artifact.ID); }
