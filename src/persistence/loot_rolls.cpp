// The loot rolls of the artifact catalogue. Every draw comes from the engine's shared generator,
// which the run seeds with its seed; the number and order of the draws below decide everything
// drawn after them, so they are part of the behaviour.

#include <algorithm>
#include <map>

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/run_answers.h"
#include "persistence/squad.h"

namespace {

using ArtifactList = std::vector<std::shared_ptr<ArtifactAsset>>;

// The run's backpack, or null outside a run.
const ArtifactList* Backpack() { return RunAnswers::Backpack ? RunAnswers::Backpack() : nullptr; }

// Classes are bit sets and match when they share a bit: 3 and 2 match, 1 and 2 do not. A value
// with no bits matches nothing, not even itself.
bool ClassesMatch(HeroClass a, HeroClass b) { return (static_cast<int>(a) & static_cast<int>(b)) != 0; }

// Accepts a null slot or one without an asset and answers false, so callers may read Asset once it
// has answered true.
bool ActiveSlot(const Squad::Hero* slot) { return slot && slot->Asset && slot->Asset->Type != HeroType::DoNotUse; }

// The pointers lead into the squad passed in and are valid only as long as it lives. The fixed
// slot order also fixes the order in which pools are filled.
std::vector<const Squad::Hero*> SquadSlots(const Squad& squad) { return {&squad.Hero1, &squad.Hero2, &squad.Hero3}; }

// A pool without repeats, in the order members were added.
struct Pool {
  ArtifactList members;
  // Repeats are recognised by address, not by ID. The order is kept because Roll_NoRepeats spends
  // its draws member by member, so another order would give other picks from the same seed. Nulls
  // are refused, which lets RemoveIf dereference each member.
  void Add(const std::shared_ptr<ArtifactAsset>& a) {
    if (a && std::find(members.begin(), members.end(), a) == members.end()) members.push_back(a);
  }
  template <class Pred>
  void RemoveIf(Pred pred) {
    members.erase(std::remove_if(members.begin(), members.end(), [&](const auto& a) { return pred(*a); }),
                  members.end());
  }
  void RemoveID(const std::string& id) {
    RemoveIf([&](const ArtifactAsset& a) { return a.ID == id; });
  }
};

// Null for an artifact without a card. The rolls use this to tell abilities from plain artifacts.
std::shared_ptr<CardAsset> ActiveCard(const ArtifactAsset& a) { return a.ActiveCard.get(); }

// Starters are matched by ID, so another object for the same card is left out as well. Null cards
// are dropped, and callers use the result without a check.
std::vector<std::shared_ptr<CardAsset>> UnlockedWithoutStarters(const HeroAsset& hero) {
  auto unlocked = hero.HeroCards.Unlocked(hero.Level(), hero);
  auto starters = hero.HeroCards.Starters();
  std::vector<std::shared_ptr<CardAsset>> out;
  for (const auto& c : unlocked) {
    bool starter = false;
    for (const auto& s : starters) starter = starter || (s && c && s->ID == c->ID);
    if (c && !starter) out.push_back(c);
  }
  return out;
}

std::string RarityName(Artifact::Rarity r) {
  switch (r) {
    case Artifact::Rarity::None: return "None";
    case Artifact::Rarity::Common: return "Common";
    case Artifact::Rarity::Rare: return "Rare";
    case Artifact::Rarity::Epic: return "Epic";
    case Artifact::Rarity::Legendary: return "Legendary";
    case Artifact::Rarity::Heirloom: return "Heirloom";
    case Artifact::Rarity::Hero: return "Hero";
    case Artifact::Rarity::Shard: return "Shard";
    case Artifact::Rarity::Boon: return "Boon";
    case Artifact::Rarity::Grey: return "Grey";
  }
  return std::to_string(static_cast<int>(r));
}

}  // namespace

// Builds a list in which each rarity appears as often as its odds say, so a uniform index is a
// weighted roll: odds 60, 30, 9 and 1 give 100 entries, and Rare is hit by 30 of them. Negative
// odds count as zero. If all are zero the list is empty, which both callers test before drawing
// from it.
std::vector<Artifact::Rarity> ArtifactCollection::CreateRarityPool(Artifact::Rarity rarity,
                                                                   const RollTableAsset::Entry* odds) const {
  // A fixed rarity still returns a list to draw from, so the callers run the same draws as with
  // odds and need no separate branch.
  if (rarity != Artifact::Rarity::None) return {rarity, rarity};
  const RollTableAsset::Entry& o = odds ? *odds : RollTable::General().Current();
  std::vector<Artifact::Rarity> pool;
  pool.insert(pool.end(), static_cast<size_t>(std::max(0, o.Common())), Artifact::Rarity::Common);
  pool.insert(pool.end(), static_cast<size_t>(std::max(0, o.Rare())), Artifact::Rarity::Rare);
  pool.insert(pool.end(), static_cast<size_t>(std::max(0, o.Epic())), Artifact::Rarity::Epic);
  pool.insert(pool.end(), static_cast<size_t>(std::max(0, o.Legendary())), Artifact::Rarity::Legendary);
  GameLog::Normal("ArtifactCollection.Pick3 - Rarity.None - Values - Pick Odds - " +
                  engine::Format("Common: {0}, Rare: {1}, Epic: {2}, Legendary: {3}", o.Common(), o.Rare(), o.Epic(),
                                 o.Legendary()));
  return pool;
}

// How many copies of a card may be owned: 3 per hero whose primary or secondary combo type matches
// it, or 1 per hero if either version of the card is legendary. With two matching heroes in the
// squad a common card may be held 6 times and a legendary one twice. A hero counts once even if
// both of its types match.
int ArtifactCollection::MaxNumberOfThisCard(const Squad* squad, CardAsset& card, const HeroAsset* specificHero) const {
  std::shared_ptr<CardAsset> other;
  // Finding the other version can throw; the card is then judged by its own rarity alone.
  try {
    if (card.HasUpgrade()) other = card.Upgrade();
    else if (card.HasDowngrade()) other = CardList::Instance().FromID(card.GetDowngradedID(), true);
  } catch (const std::exception& e) {
    GameLog::Error(std::string("ArtifactCollection.MaxNumberOfThisCard - the other version of ") + card.name +
                   " cannot be found: " + e.what());
    other = nullptr;
  }
  const bool legendary = card.EquipmentRarity == Artifact::Rarity::Legendary ||
                         (other && other->EquipmentRarity == Artifact::Rarity::Legendary);
  const int allowance = legendary ? 1 : 3;
  auto schoolOf = [&](const HeroAsset& h) {
    return card.comboType == h.ComboType_Primary || card.comboType == h.ComboType_Secondary;
  };
  // With a specific hero the squad is not looked at: the answer is that hero's allowance, or 0 for
  // a card outside its types.
  if (specificHero) return schoolOf(*specificHero) ? allowance : 0;
  int total = 0;
  if (squad)
    for (const Squad::Hero* slot : SquadSlots(*squad))
      if (slot->Asset && schoolOf(*slot->Asset)) total += allowance;
  return total;
}

// Collects what may be offered and draws nothing from the generator. The rarity matters only for
// heirlooms; otherwise Roll_NoRepeats compares rarities itself. The filters depend on their order,
// since some cards are added after the school filter and must not pass through it.
std::vector<std::shared_ptr<ArtifactAsset>> ArtifactCollection::CreatePickPool(const Squad& squad, Province province,
                                                                               Artifact::Rarity rarity,
                                                                               bool abilityOnly,
                                                                               const RollTableAsset::Entry*,
                                                                               const HeroAsset* specificHero) const {
  Pool pool;
  const ArtifactList* backpack = Backpack();
  // Heirlooms come straight from the squad's heroes, minus those in the backpack, and skip the
  // class, province and used-artifact filters below.
  if (rarity == Artifact::Rarity::Heirloom && !abilityOnly) {
    for (const Squad::Hero* slot : SquadSlots(squad))
      if (slot->Asset)
        for (const auto& h : slot->Asset->HeirloomArtifacts) pool.Add(h.Artifact.get());
    if (backpack)
      for (const auto& a : *backpack)
        if (a) pool.RemoveID(a->ID);
    return pool.members;
  }
  for (const Entry* e : Selection(Source::Unlocked)) {
    auto a = e->Artifact();
    // One match is enough: no class at all, the specific hero's class, or that of an active hero
    // in the squad.
    bool fits = a->Class == HeroClass::None || (specificHero && ClassesMatch(a->Class, specificHero->Class));
    for (const Squad::Hero* slot : SquadSlots(squad))
      fits = fits || (ActiveSlot(slot) && ClassesMatch(a->Class, slot->Asset->Class));
    if (fits) pool.Add(a);
  }
  if (abilityOnly) {
    // Must come before the OwnerHeroOnly filter, which dereferences the card of each member.
    pool.RemoveIf([](const ArtifactAsset& a) { return !ActiveCard(a); });
    std::vector<ComboType> schools;
    for (const Squad::Hero* slot : SquadSlots(squad))
      if (ActiveSlot(slot)) {
        schools.push_back(slot->Asset->ComboType_Primary);
        schools.push_back(slot->Asset->ComboType_Secondary);
      }
    // Keeps only the schools of the active heroes. The heroes' own unlocked cards are added after
    // this point, so their school is not tested.
    pool.RemoveIf(
        [&](const ArtifactAsset& a) { return std::find(schools.begin(), schools.end(), a.School) == schools.end(); });
    if (specificHero) {
      // For a specific hero, catalogue cards remain only if they are marked OwnerHeroOnly; the
      // hero's unlocked cards then join them, without the starters.
      pool.RemoveIf([](const ArtifactAsset& a) { return !ActiveCard(a)->OwnerHeroOnly; });
      for (const auto& card : UnlockedWithoutStarters(*specificHero)) {
        auto artifact = card->ToArtifact();
        if (!artifact) continue;
        int held = 0;
        if (backpack)
          for (const auto& b : *backpack) held += b && b->ID == artifact->ID;
        // With two copies in the backpack the card can still be added; with three it cannot.
        if (held <= 2) pool.Add(artifact);
      }
    } else {
      for (const Squad::Hero* slot : SquadSlots(squad))
        if (ActiveSlot(slot))
          for (const auto& card : UnlockedWithoutStarters(*slot->Asset))
            if (auto artifact = card->ToArtifact()) pool.Add(artifact);
    }
    // Takes out cards the squad already holds in full: three copies of a common card reach the
    // limit when one hero matches it, but not when two do, where the limit is 6. The limit is the
    // whole squad's, even when a specific hero is given.
    if (backpack) {
      std::map<std::string, int> counts;
      for (const auto& b : *backpack)
        if (b && ActiveCard(*b)) ++counts[b->ID];
      for (const auto& b : *backpack) {
        if (!b || !ActiveCard(*b) || !counts.count(b->ID)) continue;
        if (counts[b->ID] >= MaxNumberOfThisCard(&squad, *ActiveCard(*b), nullptr)) pool.RemoveID(b->ID);
      }
    }
  } else {
    // Plain artifacts are not offered while they are in the backpack, nor once their id is listed
    // in _usedArtifacts; no number of copies is allowed for, unlike with abilities.
    pool.RemoveIf([](const ArtifactAsset& a) { return static_cast<bool>(ActiveCard(a)); });
    if (backpack)
      for (const auto& b : *backpack)
        if (b && !ActiveCard(*b)) pool.RemoveID(b->ID);
    for (const std::string& id : _usedArtifacts) pool.RemoveID(id);
  }
  pool.RemoveIf([](const ArtifactAsset& a) {
    auto card = ActiveCard(a);
    return card && card->Ultimate();
  });
  // Province::Boss leaves all provinces in, and Tutorial is treated as Vaviru. Artifacts without a
  // province always pass, so a request for None keeps only those.
  if (province != Province::Boss) {
    const Province p = province == Province::Tutorial ? Province::Vaviru : province;
    pool.RemoveIf([&](const ArtifactAsset& a) { return a.Province != Province::None && a.Province != p; });
  }
  engine::Debug::Log("Pool contains " + std::to_string(pool.members.size()));
  // Runs after the size was logged, so the logged number can be higher than that of the members
  // returned.
  pool.RemoveIf([](const ArtifactAsset& a) {
    auto card = ActiveCard(a);
    return card && card->IsMinion;
  });
  return pool.members;
}

// A negative bonus is possible too: -1 asks for two picks, which also switches off the backpack
// rule for the first draw in Roll_NoRepeats.
std::vector<std::shared_ptr<ArtifactAsset>> ArtifactCollection::Pick3(ArtifactList& upgradedList, const Squad& squad,
                                                                      Province province, Artifact::Rarity rarity,
                                                                      bool abilityOnly, int bonusCards,
                                                                      const RollTableAsset::Entry* odds,
                                                                      const HeroAsset* specificHero) {
  return Roll_NoRepeats(upgradedList, squad, province, rarity, 3 + bonusCards, abilityOnly, odds, specificHero);
}

// Draws up to pickCount different artifacts, rolls upgrades for them, fills gaps from a second
// pool and then builds the offer. On return upgradedList holds the very objects in the offer that
// are upgrades, so a caller can recognise them by address.
std::vector<std::shared_ptr<ArtifactAsset>> ArtifactCollection::Roll_NoRepeats(
    ArtifactList& upgradedList, const Squad& squad, Province province, Artifact::Rarity rarity, int pickCount,
    bool abilityOnly, const RollTableAsset::Entry* odds, const HeroAsset* specificHero) {
  // Comes first because the pool is built from the unlocked selection.
  UpdateLocked();
  upgradedList.clear();
  ArtifactList pool = CreatePickPool(squad, province, rarity, abilityOnly, nullptr, specificHero);
  std::vector<Artifact::Rarity> rarityPool = CreateRarityPool(rarity, odds);
  ArtifactList picks;
  const ArtifactList* backpack = Backpack();
  for (int draw = 0; draw < pickCount; ++draw) {
    ArtifactList candidates;
    // Each member rolls its own rarity and becomes a candidate if it hits, so one pick costs as
    // many draws as the pool has members: 40 members and 3 picks take 120 rarity rolls. Adding or
    // removing a single member shifts everything drawn afterwards.
    for (const auto& member : pool) {
      if (rarityPool.empty()) break;
      Artifact::Rarity r =
          rarityPool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rarityPool.size())))];
      if (r == member->Rarity) candidates.push_back(member);
    }
    if (abilityOnly && !specificHero) {
      // One roll decides for the whole draw: 0.75 leaves only neutral cards, 0.4 only the others.
      // If none of that kind is left, this draw adds no pick. With a specific hero neither the
      // filter nor the roll takes place.
      const bool neutral = engine::Random::value() > 0.6f;
      candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                      [&](const auto& a) { return ActiveCard(*a)->IsNeutral != neutral; }),
                       candidates.end());
    }
    // The first of three or more abilities must be one the backpack does not hold yet. If that
    // leaves no candidate, the place stays open for the fallback.
    if (abilityOnly && draw == 0 && pickCount > 2 && backpack)
      candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                      [&](const auto& a) {
                                        for (const auto& b : *backpack)
                                          if (b && ActiveCard(*b) && b->ID == a->ID) return true;
                                        return false;
                                      }),
                       candidates.end());
    // Grey picks from earlier draws give way before the repeat check, so the same artifact may
    // become a candidate again in this draw.
    picks.erase(
        std::remove_if(picks.begin(), picks.end(), [](const auto& p) { return p->Rarity == Artifact::Rarity::Grey; }),
        picks.end());
    candidates.erase(
        std::remove_if(candidates.begin(), candidates.end(),
                       [&](const auto& a) { return std::find(picks.begin(), picks.end(), a) != picks.end(); }),
        candidates.end());
    // Only a real choice costs a draw: with a single candidate the generator is left alone, and
    // with none the gap is filled later.
    if (candidates.size() > 1)
      picks.push_back(candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
    else if (candidates.size() == 1) picks.push_back(candidates.front());
  }
  // The random value stands first in the condition, so each pick costs one draw even if its card
  // has no upgrade; swapping the tests would change all later rolls. Fallback picks are added
  // afterwards and are therefore never upgraded.
  if (abilityOnly)
    for (const auto& pick : picks)
      if (engine::Random::value() < TotalUpgradeChance() && ActiveCard(*pick)->HasUpgrade())
        upgradedList.push_back(pick);

  // A short heirloom offer stays short. In other cases the pool is built again without the
  // artifacts already picked.
  if (rarity != Artifact::Rarity::Heirloom && static_cast<int>(picks.size()) < pickCount) {
    std::string message = "Not enough for picks for count " + std::to_string(pickCount) + ". Adding random common";
    ArtifactList fallback =
        CreatePickPool(squad, province, Artifact::Rarity::Common, abilityOnly, nullptr, specificHero);
    fallback.erase(
        std::remove_if(fallback.begin(), fallback.end(),
                       [&](const auto& a) { return std::find(picks.begin(), picks.end(), a) != picks.end(); }),
        fallback.end());
    try {
      RandomNoRepeat draws(0, static_cast<int>(fallback.size()));
      // Cannot go below zero, because this branch runs only with fewer picks than asked for. With
      // 3 wanted, 1 picked and 1 fallback member, 2 are missing and 1 is added, so the offer has
      // 2.
      const size_t missing = static_cast<size_t>(pickCount) - picks.size();
      // Each fallback member is offered once at most: a pool smaller than the gap fills what it can.
      for (size_t i = 0; i < missing && i < fallback.size(); ++i) {
        const auto& member = fallback[static_cast<size_t>(draws.Next())];
        picks.push_back(member);
        message += member->name + "\n";
      }
    } catch (const std::exception& e) {
      GameLog::Error(std::string("ArtifactCollection.Roll_NoRepeats - no fallback pick could be made: ") + e.what());
    }
    GameLog::Warning(message);
  }

  ArtifactList offer;
  for (const auto& pick : picks) {
    // Until now upgradedList held the picks as drawn; here each one is exchanged for its upgraded
    // artifact or taken out again.
    auto up = std::find(upgradedList.begin(), upgradedList.end(), pick);
    if (up != upgradedList.end() && ActiveCard(*pick)) {
      auto upgraded = ActiveCard(*pick)->Upgrade();
      if (std::shared_ptr<ArtifactAsset> artifact = upgraded ? upgraded->ToArtifact() : nullptr) {
        *up = artifact;
        offer.push_back(artifact);
        continue;
      }
      // An upgrade that cannot be made leaves the pick as it was drawn: the offer keeps its count.
      GameLog::Warning("ArtifactCollection.Roll_NoRepeats - " + pick->name +
                       " cannot be offered upgraded; it is offered as it is");
      // Keeps the list true to the offer: only artifacts really offered as upgrades remain in it.
      upgradedList.erase(up);
    }
    offer.push_back(Instantiate(*pick));
  }
  return offer;
}

// Draws abilities for one hero. It works on cards instead of the artifact pool, rolls one rarity
// per attempt rather than one per member, and allows an ID to appear twice among the picks.
// Ultimates never enter the base list.
std::vector<std::shared_ptr<ArtifactAsset>> ArtifactCollection::PickForHero(HeroAsset& hero, Artifact::Rarity rarity,
                                                                            const RollTableAsset::Entry* odds,
                                                                            int pickCount, bool includeNeutrals) {
  std::vector<std::shared_ptr<CardAsset>> base;
  for (const auto& c : hero.HeroCards.Unlocked(hero.Level(), hero))
    if (c && !c->Ultimate()) base.push_back(c);
  if (includeNeutrals) {
    for (const Entry* e : Selection(Source::Unlocked)) {
      auto a = e->Artifact();
      auto card = ActiveCard(*a);
      if (!card || !card->IsNeutral) continue;
      if (card->heroClass == HeroClass::None || ClassesMatch(a->Class, hero.Class)) base.push_back(card);
    }
    // The combo type test covers the hero's own cards too, but runs only when neutrals are
    // included.
    base.erase(std::remove_if(base.begin(), base.end(),
                              [&](const auto& c) {
                                return c->comboType != hero.ComboType_Primary &&
                                       c->comboType != hero.ComboType_Secondary;
                              }),
               base.end());
  }
  if (const ArtifactList* backpack = Backpack()) {
    // A list of pairs instead of a map keeps the ids in backpack order. Cards held up to this
    // hero's allowance leave the base list: three copies of a common card of its types, or one of
    // a legendary. Outside its types the allowance is 0, so a single copy is enough.
    std::vector<std::pair<std::string, int>> counts;
    for (const auto& b : *backpack) {
      if (!b || !ActiveCard(*b)) continue;
      auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& p) { return p.first == b->ID; });
      if (it == counts.end()) counts.emplace_back(b->ID, 1);
      else ++it->second;
    }
    std::shared_ptr<Squad> team = Settings::CurrentTeam();
    for (const auto& [id, count] : counts) {
      auto artifact = FromID(id);
      auto card = artifact ? ActiveCard(*artifact) : nullptr;
      if (card && count >= MaxNumberOfThisCard(team.get(), *card, &hero))
        base.erase(std::remove_if(base.begin(), base.end(), [&](const auto& c) { return c->ID == id; }), base.end());
    }
  }
  std::vector<Artifact::Rarity> rarityPool = CreateRarityPool(rarity, odds);
  ArtifactList picks;
  // Returns before the first draw, so asking for no picks does not move the generator.
  if (pickCount <= 0) return picks;
  // An attempt can end without a pick, when an upgrade gives no artifact or the ID is already
  // there twice. The limit of 100 ends the loop if that keeps happening, and fewer picks than
  // asked for may come back.
  for (int attempt = 0; attempt < 100 && static_cast<int>(picks.size()) < pickCount; ++attempt) {
    if (rarityPool.empty() || base.empty()) break;
    Artifact::Rarity r = rarityPool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rarityPool.size())))];
    std::vector<std::shared_ptr<CardAsset>> candidates;
    for (const auto& c : base)
      if (c->EquipmentRarity == r) candidates.push_back(c);
    // Rolled in each attempt, even when neutrals were not asked for: 0.8 wants a neutral card, 0.5
    // one that is not.
    const bool neutral = engine::Random::value() > 0.7f;
    candidates.erase(
        std::remove_if(candidates.begin(), candidates.end(), [&](const auto& c) { return c->IsNeutral != neutral; }),
        candidates.end());
    std::shared_ptr<CardAsset> taken;
    if (candidates.size() > 1)
      taken = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    else if (candidates.size() == 1) taken = candidates.front();
    else {
      // Nothing fits both rolls, so any card left in the base list is taken, whatever its rarity
      // or kind. This costs one more draw.
      taken = base[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(base.size())))];
      engine::Debug::LogWarning(engine::Format(
          "ArtifactCollection.PickForHero - Not a enough {0} picks. Picking random from all unlocked cards for {1}",
          RarityName(r), hero.name));
    }
    std::shared_ptr<ArtifactAsset> pick;
    // As in Roll_NoRepeats, the value is drawn before HasUpgrade is asked, so the number of draws
    // does not depend on the card.
    if (engine::Random::value() < TotalUpgradeChance() && taken->HasUpgrade()) {
      auto upgraded = taken->Upgrade();
      pick = upgraded ? upgraded->ToArtifact() : nullptr;
    } else {
      pick = taken->ToArtifact();
    }
    if (!pick) continue;
    int same = 0;
    for (const auto& p : picks) same += p->ID == pick->ID;
    // Lets a second copy through but not a third. An accepted card loses one entry in the base
    // list, so a repeat needs another entry that yields the same ID; a rejected card stays and may
    // be drawn again.
    if (same <= 1) {
      picks.push_back(pick);
      base.erase(std::find(base.begin(), base.end(), taken));
    }
  }
  return picks;
}
