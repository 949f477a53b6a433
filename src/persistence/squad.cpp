/*
 * Fills, queries and stores a team of three hero slots. Heroes come from the hero roster; cards,
 * artifacts, paths and heirlooms come through the function slots of AssetServices, each tested
 * before it is called. SetHero puts the asset in a slot and then has AssignCards derive deck and
 * ultimate from it. FromJson runs that same step first and then replaces the results deck by deck
 * with what the text lists, so heroes must be read before decks. The stat helpers only compute
 * from a base value and change nothing in the slot.
 */
#include "persistence/squad.h"

#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/rune_asset.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "foundation/types/combat_types.h"
#include "persistence/hero_collection.h"

// clang-format off
namespace {

using Cards = std::vector<std::shared_ptr<CardAsset>>;

// The catalogues the squad reads: the profile's hero roster, and the card and artifact catalogues
// of the asset services (unset, these find nothing: no card, no artifact, no path, no heirloom).
std::shared_ptr<HeroAsset> FindHero(const std::string& id) {
  if (id.empty()) return nullptr;
  return HeroCollection::Instance().FromID(id);
}
// A copy of the card, or of the default card for an unknown ID.
std::shared_ptr<CardAsset> FindCard(const std::string& id) {
  auto& services = AssetServices::Get();
  // The true asks for the default card when the ID is unknown. There is no test for an empty ID
  // here, so callers that want an empty ID to mean "none" must test it before the call.
  return services.CardFromID ? services.CardFromID(id, true) : nullptr;
}
// The artifact of that ID; else the card of that ID (or the default card) carried as an artifact.
std::shared_ptr<ArtifactAsset> FindArtifact(const std::string& id) {
  // This test must come first: an empty ID would otherwise fall through to FindCard, which can
  // answer with the default card, and an unequipped place would gain an artifact.
  if (id.empty()) return nullptr;
  auto& services = AssetServices::Get();
  if (services.ArtifactFromID)
    if (auto a = services.ArtifactFromID(id)) return a;
  if (auto c = FindCard(id)) return c->ToArtifact();
  return nullptr;
}
std::shared_ptr<HeroPathAsset> CurrentPathOf(const HeroAsset& hero) {
  auto& services = AssetServices::Get();
  return services.GetCurrentPath ? services.GetCurrentPath(hero) : nullptr;
}
std::shared_ptr<ArtifactAsset> HeirloomOf(const HeroAsset& hero) {
  auto& services = AssetServices::Get();
  return services.GetHeirloom ? services.GetHeirloom(hero) : nullptr;
}

// Whole-number rounding with halves to the even neighbour (6.5 gives 6, 7.5 gives 8).
float RoundHalfEven(float v) { return std::nearbyint(v); }

// A rune entry's value as a number; text that is no number is logged and read as 0.
float RuneValue(const RuneAsset::StatBonusEntry& entry) {
  try {
    size_t used = 0;
    float v = std::stof(entry.Value, &used);
    return v;
  } catch (const std::exception&) {
    // std::stof throws both for text that doesn't start with a number and for a number beyond a
    // float's range. Both end here, so one bad entry adds 0 and the rest of the rune still counts.
    GameLog::Error("Parse error: " + entry.Value);
    return 0;
  }
}

float ArtifactPercentSum(const ArtifactAsset* artifact, Artifact::Stat stat, float base, bool round) {
  if (!artifact) return 0;
  float sum = 0;
  for (const auto& entry : artifact->PassiveBonuses) {
    if (entry.Stat != stat || entry.Type != Artifact::BoostType::Percent) continue;
    float v = ArtifactAsset::ToPercent01(entry) * base;
    // Each entry is rounded by itself before it is added. Two entries of 0.25 on a base of 10 are
    // 2.5 each and round to 2 + 2 = 4, while rounding the total would give 5. The half-to-even
    // result relies on the default floating-point rounding mode.
    sum += round ? RoundHalfEven(v) : v;
  }
  return sum;
}

float RuneSum(const RuneAsset* rune, Rune::Stat stat, float base, bool round) {
  if (!rune) return 0;
  float sum = 0;
  for (const auto& entry : rune->Effects()) {
    if (entry.Stat != stat) continue;
    // The value is used as a plain factor, with no percent conversion and no check of a boost type
    // as for artifacts: "0.5" on a base of 13 gives 6.5, which rounds to 6.
    float v = RuneValue(entry) * base;
    sum += round ? RoundHalfEven(v) : v;
  }
  return sum;
}

// The two IdOf overloads turn a null pointer into "", which lets ToJson write a slot with nothing
// in it without testing each member.
std::string IdOf(const std::shared_ptr<CardAsset>& c) { return c ? c->ID : std::string(); }
std::string IdOf(const std::shared_ptr<ArtifactAsset>& a) { return a ? a->ID : std::string(); }

}  // namespace

// ---- one slot ----

std::string Squad::Hero::ID() const { return Asset ? Asset->ID : std::string(); }

// Works from Asset, so that must be set before the call. Heirloom and the three artifacts are not
// touched.
void Squad::Hero::AssignCards() {
  if (!Asset) return;
  std::shared_ptr<HeroPathAsset> path;
  // Only assets of type Hero are asked for a path. For other types, for a hero without a current
  // path and while GetCurrentPath is unset, path stays null and the asset's own cards are used.
  if (Asset->Type == HeroType::Hero) path = CurrentPathOf(*Asset);
  if (path) {
    Ultimate = path->Ultimate.get();
    // The leading :: picks the vector alias at the top of the file; inside Hero the plain name
    // Cards means the member. The slot gets a vector of its own, so adding or removing cards here
    // leaves the source list as it was.
    Cards = std::make_shared<::Cards>(path->Deck());
  } else {
    Ultimate = Asset->Ultimate();
    Cards = std::make_shared<::Cards>(Asset->AllCards());
  }
}

void Squad::Hero::SetArtifact(int index, const std::string& artifactID) {
  // Without this return, any index other than 0 and 1 would land in Artifact3 through the last
  // branch below. It also skips the catalogue lookup for surplus entries.
  if (index < 0 || index > 2) return;
  std::shared_ptr<ArtifactAsset> artifact = FindArtifact(artifactID);
  (index == 0 ? Artifact1 : index == 1 ? Artifact2 : Artifact3) = std::move(artifact);
}

std::shared_ptr<ArtifactAsset> Squad::Hero::ArtifactAt(int index) const {
  return index == 0 ? Artifact1 : index == 1 ? Artifact2 : index == 2 ? Artifact3 : nullptr;
}

// Each artifact's share is taken from the original base, not from a running total, so bonuses add
// up and don't compound: three artifacts of 10% on a base of 100 give 130, not 133.1. Rune bonuses
// are not part of this sum; RuneArmor returns them separately.
float Squad::Hero::CalcArmor(float base) const {
  return base + ArtifactArmor(Artifact1.get(), base) + ArtifactArmor(Artifact2.get(), base) +
         ArtifactArmor(Artifact3.get(), base);
}

float Squad::Hero::CalcEffectDuration(float base) const {
  return base + ArtifactDuration(Artifact1.get(), base) + ArtifactDuration(Artifact2.get(), base) +
         ArtifactDuration(Artifact3.get(), base);
}

float Squad::Hero::ArtifactArmor(const ArtifactAsset* artifact, float base) {
  return ArtifactPercentSum(artifact, Artifact::Stat::BaseArmor, base, true);
}
float Squad::Hero::ArtifactDuration(const ArtifactAsset* artifact, float base) {
  return ArtifactPercentSum(artifact, Artifact::Stat::Intelligence, base, false);
}
float Squad::Hero::RuneHealing(const RuneAsset* rune, float base) {
  return RuneSum(rune, Rune::Stat::HealingBonus, base, true);
}
float Squad::Hero::RuneArmor(const RuneAsset* rune, float base) {
  return RuneSum(rune, Rune::Stat::ArmorBonus, base, true);
}
float Squad::Hero::RuneCasting(const RuneAsset* rune, float base) {
  return RuneSum(rune, Rune::Stat::ReduceCastTimeBy, base, false);
}

// ---- the squad ----

std::vector<Squad::Hero*> Squad::Heroes() { return {&Hero1, &Hero2, &Hero3}; }
// The pointers lead into this squad's own members, so they are valid only as long as the squad
// lives.
std::vector<const Squad::Hero*> Squad::Heroes() const { return {&Hero1, &Hero2, &Hero3}; }

Squad::Hero* Squad::Slot(int index) {
  return index == 0 ? &Hero1 : index == 1 ? &Hero2 : index == 2 ? &Hero3 : nullptr;
}

std::shared_ptr<Squad> Squad::CreateEmpty(const std::string& name) {
  auto squad = std::make_shared<Squad>();
  squad->Name = name;
  return squad;
}

void Squad::SetHero(int index, const std::string& heroID) {
  Hero* slot = Slot(index);
  if (!slot) return;
  // The asset has to be in place before AssignCards runs, because the deck and ultimate are
  // derived from it.
  slot->Asset = FindHero(heroID);
  slot->AssignCards();
}

Squad::Hero* Squad::GetHero(const CardAsset* card) {
  std::vector<Hero*> found = GetHeroes(card);
  return found.empty() ? nullptr : found.front();
}

std::vector<Squad::Hero*> Squad::GetHeroes(const CardAsset* card) {
  std::vector<Hero*> out;
  if (!card) return out;
  for (Hero* slot : Heroes()) {
    if (!slot->Cards) continue;
    // Cards are matched by ID and not by address, since a deck can hold its own copy of a card.
    // The break below keeps a slot with duplicates of the card from being listed twice.
    for (const auto& c : *slot->Cards)
      if (c && c->ID == card->ID) {
        out.push_back(slot);
        break;
      }
  }
  return out;
}

Squad::Hero* Squad::GetHero(const HeroAsset* hero) {
  if (!hero) return nullptr;
  // Unlike the card search this compares addresses: another asset object with the same ID does not
  // match. If two slots share one asset, the lower slot wins.
  for (Hero* slot : Heroes())
    if (slot->Asset.get() == hero) return slot;
  return nullptr;
}

// Cards, ultimate and heirloom play no part in the answer, so a team can be complete with an empty
// deck.
bool Squad::IsCompleteTeam() const {
  for (const Hero* slot : Heroes())
    if (!slot->Asset || !slot->Artifact1 || !slot->Artifact2 || !slot->Artifact3) return false;
  return true;
}

namespace {
template <class Get>
float Rating(const Squad& squad, Get get) {
  float sum = 0;
  for (const Squad::Hero* slot : squad.Heroes())
    if (slot->Asset) sum += static_cast<float>(get(*slot->Asset));
  // The divisor is 3 even when slots are empty, so a missing hero pulls the rating down: stats of
  // 5 and 5 with one empty slot give 10 / 3 / 5, about 0.67, where a full team of fives gives 1.
  return sum / 3.0f / Squad::MAX_RATING;
}
}  // namespace

float Squad::OffenseRating() const { return Rating(*this, [](const HeroAsset& h) { return h.StatOffense; }); }
float Squad::SpeedRating() const { return Rating(*this, [](const HeroAsset& h) { return h.StatDifficulty; }); }
float Squad::EnduranceRating() const { return Rating(*this, [](const HeroAsset& h) { return h.StatEndurance; }); }
float Squad::UtilityRating() const { return Rating(*this, [](const HeroAsset& h) { return h.StatUtility; }); }
float Squad::CCRating() const { return Rating(*this, [](const HeroAsset& h) { return h.StatCC; }); }

std::map<ComboType, int> Squad::ColorCounts() const {
  std::map<ComboType, int> counts;
  for (const Hero* slot : Heroes()) {
    if (!slot->Asset) continue;
    // A new key starts at 0. A hero whose two schools are the same adds 2 to that one, so the
    // counts add up to twice the number of filled slots.
    ++counts[slot->Asset->ComboType_Primary];
    ++counts[slot->Asset->ComboType_Secondary];
  }
  return counts;
}

// ---- JSON ----

std::string Squad::ToJson() const {
  // ordered_json keeps the members in the order they are set, which the format fixes; dump()
  // writes compactly and escapes every string.
  nlohmann::ordered_json heroes = nlohmann::ordered_json::array();
  for (const Hero* slot : Heroes()) heroes.push_back(slot->ID());
  nlohmann::ordered_json decks = nlohmann::ordered_json::object();
  const char* keys[] = {"A", "B", "C"};
  // clang-format on
  int i = 0;
  for (const Hero* slot : Heroes()) {
    nlohmann::ordered_json deck = nlohmann::ordered_json::object();
    nlohmann::ordered_json cards = nlohmann::ordered_json::array();
    // A slot without a card list is written as an empty array. Reading that back gives an empty
    // list, not null, and does not bring in the hero's full card list, which happens only when
    // "cards" is absent.
    if (slot->Cards)
      for (const auto& c : *slot->Cards) cards.push_back(IdOf(c));
    deck["cards"] = std::move(cards);
    deck["ultimate"] = IdOf(slot->Ultimate);
    deck["heirloom"] = IdOf(slot->Heirloom);
    deck["artifacts"] =
        nlohmann::ordered_json::array({IdOf(slot->Artifact1), IdOf(slot->Artifact2), IdOf(slot->Artifact3)});
    decks[keys[i++]] = std::move(deck);
  }
  nlohmann::ordered_json inner = nlohmann::ordered_json::object();
  inner["Starter"] = IsStarter;
  inner["heroes"] = std::move(heroes);
  inner["decks"] = std::move(decks);
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  root["squad"] = std::move(inner);
  return root.dump();
}

namespace {

[[noreturn]] void Fail(const std::string& store, const std::string& what) {
  throw SquadJsonError("Squad JSON of \"" + store + "\": " + what);
}

// Returns a reference into the parsed document, so the document must outlive the result and stay
// unchanged; FromJson keeps it in root until it returns. The where text serves only the error
// message.
const nlohmann::json& Member(const std::string& store, const nlohmann::json& obj, const char* key,
                             const std::string& where) {
  if (!obj.is_object()) Fail(store, where + " is not an object");
  auto it = obj.find(key);
  if (it == obj.end()) Fail(store, "missing \"" + std::string(key) + "\" in " + where);
  return *it;
}

std::string Text(const std::string& store, const nlohmann::json& v, const std::string& where) {
  if (!v.is_string()) Fail(store, where + " is not a string");
  return v.get<std::string>();
}

const nlohmann::json& Array(const std::string& store, const nlohmann::json& v, const std::string& where) {
  if (!v.is_array()) Fail(store, where + " is not an array");
  return v;
}

}  // namespace

std::shared_ptr<Squad> Squad::FromJson(const std::string& name, const std::string& text) {
  // The squad is built in a local pointer, so an error thrown halfway discards it and the caller
  // never sees a partly read team.
  std::shared_ptr<Squad> squad = CreateEmpty(name);
  if (text.empty()) return squad;

  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // This handler has to precede the more general one, since parse_error derives from
    // json::exception and only it carries the byte position.
    Fail(name, "not JSON at byte " + std::to_string(e.byte) + " (" + e.what() + ")");
  } catch (const nlohmann::json::exception& e) {
    // Well-formed text the parser still refuses: a number beyond a double.
    Fail(name, std::string("not readable JSON (") + e.what() + ")");
  }
  if (!root.is_object()) Fail(name, "the text is not a JSON object");
  auto sq = root.find("squad");
  if (sq == root.end()) return squad;
  const nlohmann::json& s = *sq;
  if (!s.is_object()) Fail(name, "\"squad\" is not an object");

  if (auto st = s.find("Starter"); st != s.end()) {
    if (!st->is_boolean()) Fail(name, "squad.Starter is not true or false");
    squad->IsStarter = st->get<bool>();
  }

  const nlohmann::json& heroes = Array(name, Member(name, s, "heroes", "\"squad\""), "squad.heroes");
  // Entries past the third are ignored without a type check, and a shorter array leaves the
  // remaining slots empty. The deck and ultimate that SetHero assigns here are replaced in the
  // loop below.
  for (size_t i = 0; i < heroes.size() && i < 3; ++i)
    squad->SetHero(static_cast<int>(i), Text(name, heroes[i], "squad.heroes[" + std::to_string(i) + "]"));

  const nlohmann::json& decks = Member(name, s, "decks", "\"squad\"");
  const char* keys[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    const std::string where = std::string("squad.decks.") + keys[i];
    const nlohmann::json& deck = Member(name, decks, keys[i], "squad.decks");
    if (!deck.is_object()) Fail(name, where + " is not an object");
    Hero* slot = squad->Slot(i);

    const nlohmann::json& artifacts = Array(name, Member(name, deck, "artifacts", where), where + ".artifacts");
    // The whole array is walked, so a fourth entry that is not a string still fails, while a
    // fourth string is dropped by SetArtifact. Fewer than three entries leave the later artifacts
    // null.
    for (size_t a = 0; a < artifacts.size(); ++a)
      slot->SetArtifact(static_cast<int>(a), Text(name, artifacts[a], where + ".artifacts[" + std::to_string(a) + "]"));

    if (auto cards = deck.find("cards"); cards != deck.end()) {
      Array(name, *cards, where + ".cards");
      // The size is checked before the first lookup, so an oversized list is refused as a whole
      // and not cut short.
      if (cards->size() > HeroAsset::MAX_DECK_CARDS)
        Fail(name, where + ".cards lists " + std::to_string(cards->size()) + " cards, more than a deck holds (" +
                       std::to_string(HeroAsset::MAX_DECK_CARDS) + ")");
      auto list = std::make_shared<Cards>();
      for (size_t c = 0; c < cards->size(); ++c)
        list->push_back(FindCard(Text(name, (*cards)[c], where + ".cards[" + std::to_string(c) + "]")));
      slot->Cards = std::move(list);
    } else {
      // Without "cards" the slot gets the asset's full list, even if SetHero had given it the deck
      // of a current path. An empty slot gets an empty list, so Cards is not null after this step.
      slot->Cards = std::make_shared<Cards>(slot->Asset ? slot->Asset->AllCards() : Cards{});
    }

    if (auto ult = deck.find("ultimate"); ult != deck.end()) {
      // An empty ID stands for no ultimate: the writer puts "" for a slot without one, and
      // reading it as the catalogue's default card would give an empty slot an ultimate.
      std::string id = Text(name, *ult, where + ".ultimate");
      slot->Ultimate = id.empty() ? nullptr : FindCard(id);
    } else {
      slot->Ultimate = slot->Asset ? slot->Asset->Ultimate() : nullptr;
    }

    if (auto heir = deck.find("heirloom"); heir != deck.end()) {
      slot->Heirloom = FindArtifact(Text(name, *heir, where + ".heirloom"));
    } else {
      // A missing member asks for the hero's heirloom through the services, while a present but
      // empty ID means none, because FindArtifact returns null for it.
      slot->Heirloom = slot->Asset ? HeirloomOf(*slot->Asset) : nullptr;
    }
  }
  squad->IsDirty = false;
  return squad;
}

std::shared_ptr<Squad> Squad::FromJsonOrEmpty(const std::string& name, const std::string& text) {
  try {
    return FromJson(name, text);
  } catch (const SquadJsonError& e) {
    // Only SquadJsonError is turned into an empty squad; other exceptions pass on to the caller.
    // The store's name is in the message because Fail puts it there.
    GameLog::Error(e);
    return CreateEmpty(name);
  }
}

// ---- links ----

void InstallSquadLinks() {
  // The lambda captures nothing and so holds no squad alive; each call makes a new one.
  Settings::MakeEmptySquad = [](const std::string& name) { return Squad::CreateEmpty(name); };
}

void UninstallSquadLinks() { Settings::MakeEmptySquad = nullptr; }
