/*
 * Keeps one record per battle: Start opens a BattleEntry, writes its row and subscribes to the
 * battle's events; each handler appends to the lists of the open entry; End unsubscribes, packs
 * the lists into byte columns and writes the row again. Reading runs the other way: FindAll
 * fetches rows with their bytes still packed, and BattleEntry::Load unpacks them and works out the
 * totals. The same shapes serve both directions, so a list is read back with the layout it was
 * written in. Without an open entry the handlers do nothing.
 */
#include "persistence/battle_history.h"

#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/empty_slot_character.h"
#include "board/hero_visual.h"
#include "board/one_summon_manager.h"
#include "engine/core/time.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/settings/settings.h"
#include "persistence/blob_records.h"
#include "persistence/squad.h"
#include "status/base_status_effect.h"
#include "status/effect_names.h"

// clang-format off
namespace {

using namespace battle_records;

// Holds the one shared history. It sits behind a function so that it is made on first use, and it
// may be empty: before the first Instance() and again after a profile change.
std::unique_ptr<BattleHistory>& Shared() {
  static std::unique_ptr<BattleHistory> instance;
  return instance;
}

// The layout of one card record, built on the first call and shared from then on. It serves two
// columns, cards played and cards recycled. The quoted names belong to the stored form and may
// differ from the member, as "WasPlayer" does for CasterWasPlayer, so renaming a member does not
// call for renaming its key.
const BlobShape<CardInfo>& CardShape() {
  static const BlobShape<CardInfo> s = [] {
    BlobShape<CardInfo> b("BattleHistory+CardInfo");
    b.Str("CardID", &CardInfo::CardID).Str("CardName", &CardInfo::CardName).Str("CasterID", &CardInfo::CasterID)
        .Str("CasterName", &CardInfo::CasterName).Int("APCost", &CardInfo::APCost)
        .Bool("WasPlayer", &CardInfo::CasterWasPlayer).Float("TimeStamp", &CardInfo::TimeStamp)
        .Str("TargetID", &CardInfo::TargetID).Str("TargetName", &CardInfo::TargetName)
        .Bool("TargetWasPlayer", &CardInfo::TargetWasPlayer);
    return b;
  }();
  // clang-format on
  return s;
}

// Heroes and minions share this layout and one list; IsHero tells them apart.
const BlobShape<DeathInfo>& DeathShape() {
  static const BlobShape<DeathInfo> s = [] {
    BlobShape<DeathInfo> b("BattleHistory+DeathInfo");
    b.Str("DiedID", &DeathInfo::DiedID)
        .Str("DiedName", &DeathInfo::DiedName)
        .Str("KilledByID", &DeathInfo::KilledByID)
        .Str("KilledByName", &DeathInfo::KilledByName)
        .Bool("IsHero", &DeathInfo::IsHero)
        .Bool("IsEnemy", &DeathInfo::IsEnemy)
        .Float("TimeStamp", &DeathInfo::TimeStamp);
    return b;
  }();
  return s;
}

// IsMinion, OwnerID, OwnerName and IsPlayer describe the source of the hit, not its target.
const BlobShape<DamageInfo>& DamageShape() {
  static const BlobShape<DamageInfo> s = [] {
    BlobShape<DamageInfo> b("BattleHistory+DamageInfo");
    // The kind is kept twice, as the enum's number and as its name, here and in the other records
    // that have a Type.
    b.IntEnum("Type", &DamageInfo::Type)
        .Str("TypeName", &DamageInfo::TypeName)
        .Str("SourceID", &DamageInfo::SourceID)
        .Str("SourceName", &DamageInfo::SourceName)
        .Str("TargetID", &DamageInfo::TargetID)
        .Str("TargetName", &DamageInfo::TargetName)
        .Int("Health", &DamageInfo::Health)
        .Int("Shield", &DamageInfo::Shield)
        .Float("TimeStamp", &DamageInfo::TimeStamp)
        .Bool("IsMinion", &DamageInfo::IsMinion)
        .Str("OwnerID", &DamageInfo::OwnerID)
        .Str("OwnerName", &DamageInfo::OwnerName)
        .Bool("IsPlayer", &DamageInfo::IsPlayer);
    return b;
  }();
  return s;
}

const BlobShape<HealingInfo>& HealingShape() {
  static const BlobShape<HealingInfo> s = [] {
    BlobShape<HealingInfo> b("BattleHistory+HealingInfo");
    b.IntEnum("Type", &HealingInfo::Type)
        .Str("TypeName", &HealingInfo::TypeName)
        .Str("SourceID", &HealingInfo::SourceID)
        .Str("SourceName", &HealingInfo::SourceName)
        .Str("TargetID", &HealingInfo::TargetID)
        .Str("TargetName", &HealingInfo::TargetName)
        .Int("Amount", &HealingInfo::Amount)
        .Float("TimeStamp", &HealingInfo::TimeStamp)
        .Bool("IsMinion", &HealingInfo::IsMinion)
        .Str("OwnerID", &HealingInfo::OwnerID)
        .Bool("IsPlayer", &HealingInfo::IsPlayer);
    return b;
  }();
  return s;
}

// Gains and removals share this list: Applied is true for an effect added or raised and false for
// stacks taken away, and Amount means something different in each case.
const BlobShape<StatusEffectInfo>& StatusShape() {
  static const BlobShape<StatusEffectInfo> s = [] {
    BlobShape<StatusEffectInfo> b("BattleHistory+StatusEffectInfo");
    b.Str("SourceID", &StatusEffectInfo::SourceID)
        .Str("SourceName", &StatusEffectInfo::SourceName)
        .Str("TargetID", &StatusEffectInfo::TargetID)
        .Str("TargetName", &StatusEffectInfo::TargetName)
        .Int("Amount", &StatusEffectInfo::Amount)
        .Float("TimeStamp", &StatusEffectInfo::TimeStamp)
        .IntEnum("Effect", &StatusEffectInfo::Effect)
        .Str("EffectName", &StatusEffectInfo::EffectName)
        .IntEnum("Type", &StatusEffectInfo::Type)
        .Str("TypeName", &StatusEffectInfo::TypeName)
        .Bool("Applied", &StatusEffectInfo::Applied)
        .Bool("SourceIsPlayer", &StatusEffectInfo::SourceIsPlayer)
        .Bool("TargetIsPlayer", &StatusEffectInfo::TargetIsPlayer);
    return b;
  }();
  return s;
}

const BlobShape<ShieldInfo>& ShieldShape() {
  static const BlobShape<ShieldInfo> s = [] {
    BlobShape<ShieldInfo> b("BattleHistory+ShieldInfo");
    b.IntEnum("Type", &ShieldInfo::Type)
        .Str("TypeName", &ShieldInfo::TypeName)
        .Str("SourceID", &ShieldInfo::SourceID)
        .Str("SourceName", &ShieldInfo::SourceName)
        .Str("TargetID", &ShieldInfo::TargetID)
        .Str("TargetName", &ShieldInfo::TargetName)
        .Int("Amount", &ShieldInfo::Amount)
        .Float("TimeStamp", &ShieldInfo::TimeStamp)
        .Bool("IsPlayer", &ShieldInfo::IsPlayer)
        .Bool("IsMinion", &ShieldInfo::IsMinion)
        .Str("OwnerID", &ShieldInfo::OwnerID)
        .Str("OwnerName", &ShieldInfo::OwnerName);
    return b;
  }();
  return s;
}

// Has no time stamp, because these records are made together in Start and describe what each side
// brought into the battle.
const BlobShape<ArtifactInfo>& ArtifactShape() {
  static const BlobShape<ArtifactInfo> s = [] {
    BlobShape<ArtifactInfo> b("BattleHistory+ArtifactInfo");
    b.Str("ArtifactID", &ArtifactInfo::ArtifactID)
        .Str("ArtifactName", &ArtifactInfo::ArtifactName)
        .Str("HeroID", &ArtifactInfo::HeroID)
        .Str("HeroName", &ArtifactInfo::HeroName)
        .Bool("Player", &ArtifactInfo::Player);
    return b;
  }();
  return s;
}

template <class T>
void Decode(const std::optional<db::Bytes>& bytes, std::vector<T>& list, const BlobShape<T>& shape,
            const char* column) {
  // A null column leaves the list as it stands, so an entry whose lists were filled during play
  // and not yet encoded does not lose them here.
  if (!bytes) return;
  std::string why;
  if (auto decoded = shape.ReadList(*bytes, &why)) {
    // The list is replaced as a whole, and only after the complete column was read; a failed read
    // leaves the earlier content in place.
    list = std::move(*decoded);
    return;
  }
  // Asks for Existing() rather than Instance(), so that reporting a bad column does not create a
  // history and open its database. With no history the error goes to the log instead.
  if (BattleHistory* h = BattleHistory::Existing()) h->ReportUnreadable(column, why);
  else
    GameLog::Error(std::string("Battle history: the column BattleEntry.") + column + " cannot be read (" + why + ")");
}

// ---- identifying the characters of a record ----

struct Who {
  // The asset's ID and name, not the runtime id of the character: two minions summoned from the
  // same card give the same values. Empty strings mean that the character could not be identified.
  std::string id, name;
  bool isMinion = false;
  std::string ownerID, ownerName;
};

// Writes who the character is straight into a record's fields (a hit records two characters):
// a hero's asset, or a minion's card and, where the record keeps them, the minion flag and its
// hero's asset as the owner; the fields of anyone else stay as they are.
void IdentifyInto(ICharacter* c, std::string& id, std::string& name, bool* isMinion = nullptr,
                  std::string* ownerID = nullptr, std::string* ownerName = nullptr) {
  // A hero leaves the minion flag and the owner fields alone, so a record keeps its defaults
  // there.
  if (auto* hero = CharacterAs<HeroVisual>(c)) {
    if (hero->heroAsset) id = hero->heroAsset->ID, name = hero->heroAsset->name;
  } else if (auto* minion = CharacterAs<Minion>(c)) {
    // The flag is set before the card is looked at, so a minion without a card asset is still
    // marked as one although its id and name stay empty.
    if (isMinion) *isMinion = true;
    if (minion->Manager && minion->Manager->cardAsset)
      id = minion->Manager->cardAsset->ID, name = minion->Manager->cardAsset->name;
    // The owner is written as a pair: a caller that passes only one of the two pointers gets
    // neither.
    if (ownerID && ownerName && minion->HeroOwner && minion->HeroOwner->heroAsset)
      *ownerID = minion->HeroOwner->heroAsset->ID, *ownerName = minion->HeroOwner->heroAsset->name;
  }
}

// The form for records whose fields are moved in afterwards. A null character gives an empty Who.
Who Identify(ICharacter* c) {
  Who who;
  IdentifyInto(c, who.id, who.name, &who.isMinion, &who.ownerID, &who.ownerName);
  return who;
}

// The owner is tested before the comparison because an ownerless character would otherwise match a
// local player that is null.
bool Local(ICharacter* c) {
  GameManager* gm = GameManager::Instance;
  return c && gm && c->Owner() && c->Owner() == gm->LocalPlayer();
}

// Not the opposite of Local: a null or ownerless character gives false in both, so false here does
// not mean that the character is on the player's side.
bool Enemy(ICharacter* c) {
  GameManager* gm = GameManager::Instance;
  return c && gm && c->Owner() && c->Owner() == gm->RemotePlayer();
}

// The registry's character for an id; null (the fields stay empty) when it holds none.
ICharacter* Lookup(int id) {
  // An id may have no character behind it, for example when the source of a hit is gone. The
  // exception is stopped here so that the event is still recorded, without that name.
  try {
    return IDHolder::GetICharacter(id);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Counts from startup, not from the start of the battle: subtract two stamps of the same session
// to get a duration, and do not compare stamps across sessions.
float Now() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

// ---------------------------------------------------------------- BattleEntry

const db::RecordMap<BattleEntry>& BattleEntry::Map() {
  // Built once and used for creating the table, inserting, updating and reading, so a column added
  // here takes part in all four. The record lists are not mapped; what reaches the database is
  // their *Bytes counterpart, filled by EncodeLists.
  static const db::RecordMap<BattleEntry> map = [] {
    db::RecordMap<BattleEntry> m("BattleEntry");
    m.Int("ID", &BattleEntry::ID)
        .Key()
        .AutoIncrement()
        .Text("RunID", &BattleEntry::RunID)
        .Enum("Type", &BattleEntry::Type)
        .Int("Turns", &BattleEntry::Turns)
        .Text("Log", &BattleEntry::Log)
        .Int("Seconds", &BattleEntry::Seconds)
        .Enum("Outcome", &BattleEntry::Outcome)
        .Blob("DeathsBytes", &BattleEntry::DeathsBytes)
        .Blob("CardsPlayedBytes", &BattleEntry::CardsPlayedBytes)
        .Blob("CardsRecycledBytes", &BattleEntry::CardsRecycledBytes)
        .Blob("DamageBytes", &BattleEntry::DamageBytes)
        .Blob("HealingBytes", &BattleEntry::HealingBytes)
        .Blob("StatusEffectBytes", &BattleEntry::StatusEffectBytes)
        .Enum("Province", &BattleEntry::Province)
        .Enum("Act", &BattleEntry::Act)
        .Int("Steps", &BattleEntry::Steps)
        .Enum("Milestone", &BattleEntry::Milestone)
        .Text("TeamJSON", &BattleEntry::TeamJSON)
        .Bool("Completed", &BattleEntry::Completed)
        .Blob("ShieldBytes", &BattleEntry::ShieldBytes)
        .Blob("ArtifactBytes", &BattleEntry::ArtifactBytes);
    return m;
  }();
  return map;
}

// Unpacks the lists of a row and derives the totals from them. The totals are not columns, so they
// have to be worked out again for each entry that is read.
void BattleEntry::Load() {
  if (_loaded) return;
  // Set before the work starts: the totals below are added up with +=, and a second pass would
  // double them. It also means that an unreadable column is reported once per entry and not tried
  // again.
  _loaded = true;
  Decode(DeathsBytes, Deaths, DeathShape(), "DeathsBytes");
  Decode(CardsPlayedBytes, CardsPlayed, CardShape(), "CardsPlayedBytes");
  Decode(CardsRecycledBytes, CardsRecycled, CardShape(), "CardsRecycledBytes");
  Decode(DamageBytes, Damage, DamageShape(), "DamageBytes");
  Decode(HealingBytes, Healing, HealingShape(), "HealingBytes");
  Decode(StatusEffectBytes, StatusEffects, StatusShape(), "StatusEffectBytes");
  Decode(ShieldBytes, Shield, ShieldShape(), "ShieldBytes");
  Decode(ArtifactBytes, Artifacts, ArtifactShape(), "ArtifactBytes");
  for (const CardInfo& c : CardsPlayed) APSpent_Total += c.APCost;
  // One fifth of the points not yet counted as overload is moved there, and the rest is regular.
  // With a total of 25 and an overload of 0 this gives 5 and 20. The order matters, as the next
  // line needs the new overload value.
  APSpent_Overload += (APSpent_Total - APSpent_Overload) / 5;
  APSpent_Regular = APSpent_Total - APSpent_Overload;
  // The condition picks which total receives the sum. A hit by the local player for 7 health and 3
  // shield adds 10 to TotalDamage_Dealt; a hit whose source is not the local player's, or is
  // unknown, goes to TotalDamage_Taken.
  for (const DamageInfo& d : Damage) (d.IsPlayer ? TotalDamage_Dealt : TotalDamage_Taken) += d.Health + d.Shield;
  for (const StatusEffectInfo& s : StatusEffects) {
    // Leaves the removed stacks whose effect was not cast by the local player. Buff and
    // BuffDefense are summed together, Debuff separately, and other types, such as CC, count in
    // neither total.
    if (s.Applied || s.SourceIsPlayer) continue;
    if (s.Type == EffectTypeID::Buff || s.Type == EffectTypeID::BuffDefense) TotalBuffs_Removed += s.Amount;
    else if (s.Type == EffectTypeID::Debuff) TotalDebuffs_Removed += s.Amount;
  }
  // Shield of other types stays in the list but is left out of this total.
  for (const ShieldInfo& s : Shield)
    if (s.Type == ShieldType::Direct_Shield && s.IsPlayer) TotalShield_Applied += s.Amount;
}

// Parses the JSON stored at the start on every call, so callers that need the squad repeatedly
// should keep the result.
std::shared_ptr<Squad> BattleEntry::Team() const { return Squad::FromJsonOrEmpty("player", TeamJSON.value_or("")); }

// The counterpart of Load. It must run before the row is written, as changes to the lists are
// invisible to the database until they are packed here.
void BattleEntry::EncodeLists() {
  DeathsBytes = DeathShape().WriteList(Deaths);
  CardsPlayedBytes = CardShape().WriteList(CardsPlayed);
  CardsRecycledBytes = CardShape().WriteList(CardsRecycled);
  DamageBytes = DamageShape().WriteList(Damage);
  HealingBytes = HealingShape().WriteList(Healing);
  StatusEffectBytes = StatusShape().WriteList(StatusEffects);
  ShieldBytes = ShieldShape().WriteList(Shield);
  ArtifactBytes = ArtifactShape().WriteList(Artifacts);
}

// ---------------------------------------------------------------- BattleHistory

BattleHistory& BattleHistory::Instance() {
  // Creating the history opens its database, so the first caller pays for that; use Existing()
  // where a history is not needed.
  if (!Shared()) Shared().reset(new BattleHistory());
  return *Shared();
}

BattleHistory* BattleHistory::Existing() { return Shared().get(); }

// Does nothing when no history was made, rather than creating one just to close it.
void BattleHistory::ChangeProfileOfInstance() {
  if (Shared()) Shared()->ChangeProfile();
}

BattleHistory::BattleHistory() : DatabaseManager("the battle history") {
  // When the database does not open, the object lives on with a null _db. Start then logs that,
  // End skips the write and FindAll returns an empty list.
  if (Open()) CreateTable(BattleEntry::Map());
}

BattleHistory::~BattleHistory() = default;

// Ends the life of the shared history, and the next Instance() builds a new one. A battle still
// open is not written by this; call End first to keep its records.
void BattleHistory::ChangeProfile() {
  Unsubscribe();
  if (_db) Close();
  // Destroys this very object when it is the shared one, so it has to stay the last statement, and
  // callers must not use their reference afterwards.
  Shared().reset();
}

void BattleHistory::Subscribe() {
  // Taken off first: a return to the title empties the channels behind the tokens, and a start
  // that follows must hear them again, once.
  Unsubscribe();
  // The channels hold a pointer to this object, which is why ChangeProfile unsubscribes before it
  // destroys the history.
  _onHeroKilled.Keep(this, &BattleHistory::OnHeroKilled);
  _onMinionKilled.Keep(this, &BattleHistory::OnMinionKilled);
  _onDamage.Keep(this, &BattleHistory::OnDamage);
  _onHealed.Keep(this, &BattleHistory::OnHealed);
  _onShield.Keep(this, &BattleHistory::OnShield);
  _onStatusEffectAdded.Keep(this, &BattleHistory::OnStatusEffectAdded);
  _onStatusEffectUpdated.Keep(this, &BattleHistory::OnStatusEffectUpdated);
  _onStatusEffectStacksRemoved.Keep(this, &BattleHistory::OnStatusEffectStacksRemoved);
  _onCardPlayed.Keep(this, &BattleHistory::OnCardPlayed);
  _onCardRecycled.Keep(this, &BattleHistory::OnCardRecycled);
  _onBattleOver.Keep(this, &BattleHistory::OnBattleOver);
}

// Mirrors Subscribe: a channel added there needs its Drop here, or its handler stays connected
// after the battle. Subscribe, End and ChangeProfile all rely on this list being complete.
void BattleHistory::Unsubscribe() {
  _onHeroKilled.Drop();
  _onMinionKilled.Drop();
  _onDamage.Drop();
  _onHealed.Drop();
  _onShield.Drop();
  _onStatusEffectAdded.Drop();
  _onStatusEffectUpdated.Drop();
  _onStatusEffectStacksRemoved.Drop();
  _onCardPlayed.Drop();
  _onCardRecycled.Drop();
  _onBattleOver.Drop();
}

// Opens the record of a new battle. The returned entry is owned by the history: _last keeps it
// alive after End, until the next Start replaces it or the history is dropped, so callers should
// not hold the pointer longer. A battle still open is replaced without being ended, and its row
// stays as it was inserted.
BattleEntry* BattleHistory::Start(const std::string& runID, const RunPlace& place) {
  GameManager* gm = GameManager::Instance;
  // Kept for the status effect handlers, which compare owners with this player instead of asking
  // the game manager again.
  _player = engine::Ref<Player>(gm ? gm->LocalPlayer() : nullptr);
  auto entry = std::make_shared<BattleEntry>();
  entry->RunID = runID;
  // The team is stored as text taken at this moment, so later changes to the squad do not reach
  // the record.
  if (auto team = Settings::CurrentTeam()) entry->TeamJSON = team->ToJson();
  entry->Province = place.Province;
  entry->Act = place.Act;
  entry->Milestone = place.Milestone;
  entry->Steps = place.Steps;
  entry->Completed = false;
  // A battle appends a hundred or more records to these lists, one at a time in the middle of
  // play; each time a list outgrows its room it moves every record it holds (up to 20K
  // instructions in one frame). Room for a long battle is made here, before play.
  entry->Damage.reserve(256);
  entry->CardsPlayed.reserve(256);
  entry->StatusEffects.reserve(256);
  entry->Shield.reserve(128);
  entry->Healing.reserve(64);
  entry->Deaths.reserve(32);
  // Without a game manager both sides are null and skipped, which is why the loop body may use gm
  // unchecked. The opponent's artifacts come first in the list.
  for (Player* side : {gm ? gm->RemotePlayer() : nullptr, gm ? gm->LocalPlayer() : nullptr}) {
    if (!side || !side->decks) continue;
    for (HeroDeck* deck : side->decks->List()) {
      if (!deck) continue;
      HeroVisual* owner = deck->Owner();
      for (const auto& artifact : deck->Artifacts()) {
        // Artifacts that have an active card are left out; their use shows up among the cards
        // played instead.
        if (!artifact || artifact->ActiveCard.get()) continue;
        ArtifactInfo info;
        info.Player = side == gm->LocalPlayer();
        // A deck without an owner or hero asset still has its artifacts recorded, with the hero
        // fields empty.
        if (owner && owner->heroAsset) info.HeroID = owner->heroAsset->ID, info.HeroName = owner->heroAsset->name;
        info.ArtifactID = artifact->ID;
        info.ArtifactName = artifact->name;
        entry->Artifacts.push_back(std::move(info));
      }
    }
  }
  // The row is written before the battle goes on; a row that cannot be written leaves the record
  // in memory (reported), and the battle starts all the same.
  if (_db) {
    try {
      _db->Insert(BattleEntry::Map(), *entry);
    } catch (const std::exception& e) {
      // Report decides whether a second attempt is worthwhile. _db is tested again after it, since
      // the retry needs a connection that is still there. A second failure is only reported.
      if (Report(e, "recording the battle's start") && _db) {
        try {
          _db->Insert(BattleEntry::Map(), *entry);
        } catch (const std::exception& again) {
          Report(again, "recording the battle's start");
        }
      }
    }
  } else {
    GameLog::Error(SlotLabel() + ", the battle history: the battle is not recorded: the database is not open");
  }
  // Set before Subscribe, because the handlers drop events while there is no open entry, and
  // before the event below, whose listeners may ask for the current battle.
  _current = entry;
  _last = entry;
  Subscribe();
  EventBattleStarted::Trigger(this, EventBattleStarted(entry.get()));
  return entry.get();
}

// Closes the open battle. Calling it again is harmless: _current is empty by then, so nothing is
// written and no second event goes out. Without a value for turns the entry keeps the count it
// has.
void BattleHistory::End(std::optional<int> turns) {
  // Comes first so that no event can add to the lists while they are being packed.
  Unsubscribe();
  if (!_current) return;
  std::shared_ptr<BattleEntry> entry = std::move(_current);
  if (turns) entry->Turns = *turns;
  try {
    entry->EncodeLists();
    // Follows the packing, so if that throws, the entry is not marked as completed.
    entry->Completed = true;
    // An ID above 0 means that Start's insert gave the entry a row, which is updated. Otherwise
    // the whole battle is inserted now, so a failed write at the start does not lose it.
    if (_db && entry->ID > 0) _db->Update(BattleEntry::Map(), *entry);
    else if (_db) _db->Insert(BattleEntry::Map(), *entry);
  } catch (const std::exception& e) {
    Report(e, "recording the battle's end");
  }
  // Sent even when the write failed; listeners get the full record from memory.
  EventBattleEnded::Trigger(this, EventBattleEnded(entry.get()));
}

// Rows come back with their lists packed: call Load on an entry before reading its lists or
// totals. A closed database or a failed read gives an empty result, which looks the same as a run
// without battles.
std::vector<BattleEntry> BattleHistory::FindAll(const std::string& runID) {
  if (!_db) return {};
  try {
    return _db->FindAll(BattleEntry::Map(), "RunID", db::Value{runID});
  } catch (const std::exception& e) {
    Report(e, "reading the battles of a run");
    return {};
  }
}

// ---- handlers ----

void BattleHistory::OnHeroKilled(void*, EventHeroDied& e) {
  if (!_current || !e.HeroKilled) return;
  DeathInfo d;
  Who died = Identify(e.HeroKilled);
  d.DiedID = std::move(died.id);
  d.DiedName = std::move(died.name);
  d.IsHero = true;
  d.IsEnemy = Enemy(e.HeroKilled);
  // The event carries the killer's runtime id, while the record keeps the asset ID. A killer that
  // is no longer registered leaves both fields empty.
  Who killer = Identify(Lookup(e.KilledByID));
  d.KilledByID = std::move(killer.id);
  d.KilledByName = std::move(killer.name);
  d.TimeStamp = Now();
  _current->Deaths.push_back(std::move(d));
}

void BattleHistory::OnMinionKilled(void*, EventSummonDied& e) {
  if (!_current || !e.SummonKilled) return;
  DeathInfo d;
  Who died = Identify(e.SummonKilled);
  d.DiedID = std::move(died.id);
  d.DiedName = std::move(died.name);
  d.IsHero = false;
  // False covers the local player's minions as well as those without an owner.
  d.IsEnemy = Enemy(e.SummonKilled);
  Who killer = Identify(Lookup(e.KilledByID));
  d.KilledByID = std::move(killer.id);
  d.KilledByName = std::move(killer.name);
  d.TimeStamp = Now();
  _current->Deaths.push_back(std::move(d));
}

void BattleHistory::OnDamage(void*, EventDamage& e) {
  if (!_current) return;
  // The record is filled in place to spare moving its strings. The reference holds only until the
  // list grows again, so nothing in this handler may add to Damage after this line.
  DamageInfo& d = _current->Damage.emplace_back();
  d.Type = e.Type;
  d.TypeName = EnumName(e.Type, DamageSourceInfo());
  d.Health = e.Health;
  d.Shield = e.Shield;
  d.IsPlayer = Local(e.Source);
  IdentifyInto(e.Source, d.SourceID, d.SourceName, &d.IsMinion, &d.OwnerID, &d.OwnerName);
  // No minion or owner pointers are passed for the target, as those fields already describe the
  // source.
  IdentifyInto(e.Target, d.TargetID, d.TargetName);
  d.TimeStamp = Now();
}

void BattleHistory::OnHealed(void*, EventHealed& e) {
  if (!_current) return;
  HealingInfo h;
  h.Type = e.Type;
  h.TypeName = EnumName(e.Type, HealTypeInfo());
  h.Amount = e.Amount;
  // The event gives the source as an id, unlike damage, so it is looked up once and used both for
  // the side and for the identity.
  ICharacter* sourceCharacter = Lookup(e.SourceID);
  h.IsPlayer = Local(sourceCharacter);
  Who source = Identify(sourceCharacter);
  h.SourceID = std::move(source.id);
  h.SourceName = std::move(source.name);
  h.IsMinion = source.isMinion;
  h.OwnerID = std::move(source.ownerID);
  h.OwnerName = std::move(source.ownerName);
  Who target = Identify(e.Target);
  h.TargetID = std::move(target.id);
  h.TargetName = std::move(target.name);
  h.TimeStamp = Now();
  _current->Healing.push_back(std::move(h));
}

void BattleHistory::OnShield(void*, EventShielded& e) {
  if (!_current) return;
  ShieldInfo s;
  s.Type = e.Type;
  s.TypeName = EnumName(e.Type, ShieldTypeInfo());
  s.Amount = e.Amount;
  // A source that cannot be found makes IsPlayer false, and Load then leaves this shield out of
  // TotalShield_Applied.
  ICharacter* sourceCharacter = Lookup(e.SourceID);
  s.IsPlayer = Local(sourceCharacter);
  Who source = Identify(sourceCharacter);
  s.SourceID = std::move(source.id);
  s.SourceName = std::move(source.name);
  s.IsMinion = source.isMinion;
  s.OwnerID = std::move(source.ownerID);
  s.OwnerName = std::move(source.ownerName);
  Who target = Identify(e.Target);
  s.TargetID = std::move(target.id);
  s.TargetName = std::move(target.name);
  s.TimeStamp = Now();
  _current->Shield.push_back(std::move(s));
}

namespace {

// Shared by the three status handlers, which differ in the amount they pass and in applied. A null
// effect leaves the kind and its names at their defaults, and a null local player makes both side
// flags false.
StatusEffectInfo StatusRecord(BaseStatusEffect* effect, ICharacter* caster, ICharacter* target, Player* local,
                              int amount, bool applied) {
  StatusEffectInfo s;
  s.Amount = amount;
  if (effect) {
    s.Effect = effect->Effect();
    s.EffectName = EffectIDName(s.Effect);
    s.Type = effect->EffectType();
    s.TypeName = EffectTypeIDName(s.Type);
  }
  s.Applied = applied;
  s.SourceIsPlayer = caster && local && caster->Owner() == local;
  s.TargetIsPlayer = target && local && target->Owner() == local;
  Who source = Identify(caster);
  s.SourceID = std::move(source.id);
  s.SourceName = std::move(source.name);
  Who who = Identify(target);
  s.TargetID = std::move(who.id);
  s.TargetName = std::move(who.name);
  s.TimeStamp = Now();
  return s;
}

}  // namespace

void BattleHistory::OnStatusEffectAdded(void*, EventStatusEffectAdded& e) {
  if (!_current) return;
  _current->StatusEffects.push_back(StatusRecord(e.Effect, e.Caster, e.Target, _player.get(), e.Amount, true));
}

void BattleHistory::OnStatusEffectUpdated(void*, EventStatusEffectUpdated& e) {
  if (!_current) return;
  // Records an update only if the amount or the duration grew. Going from 3 stacks to 3 while the
  // duration drops from 2 to 1 is the effect running down and is skipped; 3 stacks to 2 with the
  // duration rising from 1 to 2 is kept.
  if (e.CurrentAmount <= e.PrevAmount && e.CurrentDuration <= e.PrevDuration) return;
  // For CC the duration is stored as the amount, for other types the stacks. Both are the new
  // value, not the increase: going from 2 stacks to 5 records 5.
  const bool cc = e.Effect && e.Effect->EffectType() == EffectTypeID::CC;
  _current->StatusEffects.push_back(
      StatusRecord(e.Effect, e.Caster, e.Target, _player.get(), cc ? e.CurrentDuration : e.CurrentAmount, true));
}

void BattleHistory::OnStatusEffectStacksRemoved(void*, EventStatusEffectStacksRemoved& e) {
  if (!_current) return;
  // Recorded with applied false, which is what Load looks for when it adds up removed buffs and
  // debuffs.
  _current->StatusEffects.push_back(StatusRecord(e.Effect, e.Caster(), e.Target(), _player.get(), e.Amount, false));
}

void BattleHistory::OnCardPlayed(void*, EventCardPlayed& e) {
  if (!_current || !e.Target) return;
  const bool emptySlot = CharacterAs<EmptySlot>(e.Target) != nullptr;
  // A card played on some other kind of character is not recorded at all, so its cost is missing
  // from the AP totals too.
  if (!emptySlot && !CharacterAs<HeroVisual>(e.Target) && !CharacterAs<Minion>(e.Target)) return;
  CardInfo c;
  if (e.Card && e.Card->CardAsset) {
    c.CardID = e.Card->CardAsset->ID;
    c.CardName = e.Card->CardAsset->name;
    // The cost at the moment of the event, which may differ from the one on the card's asset. Load
    // sums these values into APSpent_Total.
    c.APCost = e.Card->CurrentAPCost();
  }
  Who caster = Identify(e.Caster);
  c.CasterID = std::move(caster.id);
  c.CasterName = std::move(caster.name);
  c.CasterWasPlayer = Local(e.Caster);
  // An empty slot has no asset to identify, so it gets a fixed name, no id, and counts as the
  // player's side.
  if (emptySlot) {
    c.TargetName = "Empty Slot";
    c.TargetWasPlayer = true;
  } else {
    Who target = Identify(e.Target);
    c.TargetID = std::move(target.id);
    c.TargetName = std::move(target.name);
    c.TargetWasPlayer = Local(e.Target);
  }
  c.TimeStamp = Now();
  _current->CardsPlayed.push_back(std::move(c));
}

// Keeps just the ids and the time; names, cost and target stay at their defaults, and Load does
// not count these cards as AP spent.
void BattleHistory::OnCardRecycled(void*, EventCardRecycled& e) {
  if (!_current) return;
  CardInfo c;
  if (e.Card && e.Card->CardAsset) c.CardID = e.Card->CardAsset->ID;
  if (e.Hero && e.Hero->heroAsset) c.CasterID = e.Hero->heroAsset->ID;
  c.TimeStamp = Now();
  _current->CardsRecycled.push_back(std::move(c));
}

// Notes the result in the open entry but neither closes nor writes it. It has to arrive before
// End, which unsubscribes and then saves these values.
void BattleHistory::OnBattleOver(void*, EventGauntletBattleCompleted& e) {
  if (!_current) return;
  _current->Type = e.Type;
  _current->Outcome = e.Reason;
  if (GameManager* gm = GameManager::Instance) _current->Seconds = gm->BattleTime();
}

// Must be called between Start and End to reach the database; a text given while no battle is open
// is dropped.
void BattleHistory::RecordLog(std::string text) {
  if (_current) _current->Log = std::move(text);
}
