#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "events_test_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/all_event_records.h"
#include "foundation/events/record_services.h"
#include "support/battle_fakes.h"

namespace {

// Stand-ins for the battle objects: records only carry their addresses, and the installed
// services answer for them.
struct FakeChar {
  int id = 0;
  // Shows up in the card records' texts: a source with owner 3 reads as "Player 3".
  int owner = 0;
  std::string name;   // hero asset name or minion card name; empty for anything else
  std::string label;  // displayed name of a hero
};

// The character on a stand-in's object, found there as the game finds a character on an object:
// by its component.
class StandInCharacter : public engine::Component, public test_support::NullCharacter {
 public:
  // The qualified call is needed: a plain gameObject() here would find this override again and
  // recurse without end.
  engine::GameObject* gameObject() const override { return engine::Component::gameObject(); }
};

// The services read the maps at the moment they are asked, so a fake added later by Make is found
// without installing anything again.
class RecordsTest : public FreshAppTest {
 protected:
  // Keyed by the address Make returns, which is that of the ICharacter part. Looking up another
  // pointer makes at() throw.
  std::map<const void*, FakeChar> fakes;
  std::map<engine::GameObject*, const void*> heroes;  // objects that carry a battle hero

  void SetUp() override {
    // The base SetUp chooses the folder that StartApp hands on as the data path, so it has to run
    // first.
    FreshAppTest::SetUp();
    StartApp();
    auto& s = EventRecordServices::Get();
    // Takes a const void* so that one lambda serves characters, heroes and minions alike. The
    // HeroVisual and Minion pointers are only addresses here; no object of those types stands
    // behind them.
    auto find = [this](const void* p) { return fakes.at(p); };
    s.characterId = [find](const ICharacter* c) { return find(c).id; };
    s.characterOwnerId = [find](const ICharacter* c) { return find(c).owner; };
    s.characterName = [find](const ICharacter* c) { return find(c).name; };
    // A fake without a name counts as neither hero nor minion, which sends the damage texts to the
    // bare id or to characterText.
    s.characterIsHeroOrMinion = [find](const ICharacter* c) { return !find(c).name.empty(); };
    s.characterText = [find](const ICharacter* c) { return "slot#" + std::to_string(find(c).id); };
    s.heroId = [find](const HeroVisual* h) { return find(h).id; };
    s.heroDisplayedName = [find](const HeroVisual* h) { return find(h).label; };
    s.minionId = [find](const Minion* m) { return find(m).id; };
    s.minionCardName = [find](const Minion* m) { return find(m).name; };
    // Answers null for an object that Make did not mark as a hero; that is how a record can tell a
    // hero from a summon.
    s.heroOfObject = [this](engine::GameObject* go) {
      auto it = heroes.find(go);
      return it == heroes.end() ? nullptr : static_cast<HeroVisual*>(const_cast<void*>(it->second));
    };
  }

  // Registers a fake under its id, with its character on its object; a hero's object also
  // answers as a battle hero.
  void* Make(FakeChar f, bool hero) {
    // A hero's object takes the displayed name, so the registry's log line about id 600001 names
    // "Sir Knight" and not "Knight".
    engine::GameObject* go = engine::GameObject::Create(f.label.empty() ? f.name : f.label);
    go->AddComponent<IDHolder>()->SetUniqueID(f.id);
    // The cast to ICharacter* comes before the type is dropped, because Char() turns the void*
    // straight back into an ICharacter*. With two base classes, the component's own address need
    // not be the same one.
    void* p = static_cast<ICharacter*>(go->AddComponent<StandInCharacter>());
    fakes[p] = f;
    if (hero) heroes[go] = p;
    return p;
  }
  ICharacter* Char(void* p) { return static_cast<ICharacter*>(p); }
  // The qualified name calls the base class's version even when the record has its own ToString,
  // which leaves just the shared prefix.
  std::string Base(const EventRecord& r) { return r.EventRecord::ToString(); }
};

TEST_F(RecordsTest, DamageTextFormsByWhatTheSidesAre) {
  void* hero = Make({600001, 3, "Knight", "Sir Knight"}, true);
  void* imp = Make({400002, 2, "Imp", ""}, false);
  void* slot = Make({400003, 2, "", ""}, false);

  // The source is given as an id and resolved to the imp during construction. The amounts add up
  // as 5 + 2 = 7.
  EventDamage both(Char(hero), 400002, 5, 2, 0, false, DamageSource::Direct, ComboType::None);
  EXPECT_EQ(both.Source, Char(imp));
  EXPECT_EQ(both.Amount(), 7);
  EXPECT_EQ(both.ToString(), Base(both) + " Knight(600001) took 7 damage from Imp(400002)");

  // The source 400003 is registered but nameless, so the text falls back to its bare number while
  // the target keeps its name.
  EventDamage targetOnly(Char(hero), 400003, 4, 0, 0, false, DamageSource::DOT, ComboType::Void);
  EXPECT_EQ(targetOnly.ToString(), Base(targetOnly) + " Knight(600001) took 4 damage from 400003");

  // With a nameless target the source is printed as a number too, although 600001 is a named hero.
  // The amount is 3 + 2 = 5; the third number, 1, does not count.
  EventDamageStart neither(Char(slot), 600001, 3, 2, 1, false, DamageSource::Direct, ComboType::None);
  EXPECT_EQ(neither.Amount(), 5);
  EXPECT_EQ(neither.ToString(), Base(neither) + " slot#400003 took 5 damage from 600001");
  // Compares from the first space on, because what precedes it in the prefix is not fixed by this
  // test.
  EXPECT_EQ(Base(neither).substr(Base(neither).find(' ')), " Event: EventDamageStart");
}

TEST_F(RecordsTest, UnknownIdsThrowExceptWhereRecordsStoreNull) {
  void* hero = Make({600001, 3, "Knight", "Sir Knight"}, true);
  EXPECT_THROW(EventDamage(Char(hero), 777, 1, 0, 0, false, DamageSource::Direct, ComboType::None),
               CharacterNotFoundException);
  // Here the first id is known and the second is not; one unknown id is enough to refuse the
  // record.
  EXPECT_THROW(EventBurned(600001, 777, 2), CharacterNotFoundException);
  EventBurned burned(600001, 600001, 2);
  EXPECT_EQ(burned.Target, Char(hero));

  auto* heroVisual = static_cast<HeroVisual*>(hero);
  EventHeroDied died(heroVisual, 777, EventHeroDied::Death::KnockedDown);
  EXPECT_EQ(died.KilledBy, nullptr);
  EventHeroRevive revived(heroVisual, 777);
  EXPECT_EQ(revived.Caster, nullptr);
  // The unknown caster is shown as "Server(0)"; the 777 that was passed in does not reach the
  // text.
  EXPECT_EQ(revived.ToString(), Base(revived) + " Server(0) revived Sir Knight(600001)");
}

TEST_F(RecordsTest, HeroDiedNamesItsKiller) {
  void* victim = Make({600001, 3, "Knight", "Sir Knight"}, true);
  // The results are dropped on purpose: the records reach these two through their ids alone.
  Make({200001, 2, "Ogre", "Big Ogre"}, true);
  Make({400002, 2, "Imp", ""}, false);
  auto* hero = static_cast<HeroVisual*>(victim);
  struct Case {
    int killer;
    std::string text;
  };
  // One row per outcome: 0 is no killer at all, a registered hero gives its displayed name,
  // another registered object is a summon, and an unregistered id is still called a hero.
  for (const Case& c : {Case{0, "suddend death(0"}, Case{200001, "Big Ogre(200001"}, Case{400002, "a summon(400002"},
                        Case{999, "a hero(999"}}) {
    EventHeroDied died(hero, c.killer, EventHeroDied::Death::KnockedDown);
    EXPECT_EQ(died.ToString(), Base(died) + " Sir Knight(600001) killed by " + c.text);
  }
}

TEST_F(RecordsTest, SummonDeathIsBlamedByWhoKilledIt) {
  void* summon = Make({400005, 2, "Wolf", ""}, false);
  Make({600001, 3, "Knight", "Sir Knight"}, true);
  auto* minion = static_cast<Minion*>(summon);
  struct Case {
    int killer;
    EventSummonDied::Reason reason;
    std::string suffix;
  };
  // The dead summon's own id, 400005, means it expired. 0 is sudden death, 600001 belongs to a
  // hero, and 3 is registered to nobody, so it counts as a summon.
  for (const Case& c : {Case{400005, EventSummonDied::Reason::Expired, " Wolf expired"},
                        Case{0, EventSummonDied::Reason::SuddenDeath, " Wolf killed by sudden death"},
                        Case{600001, EventSummonDied::Reason::Hero, " Wolf killed by Sir Knight"},
                        Case{3, EventSummonDied::Reason::Summon, " Wolf killed by a summon"}}) {
    EventSummonDied died(minion, c.killer);
    EXPECT_EQ(died.CauseOfDeath, c.reason) << c.killer;
    EXPECT_EQ(died.ToString(), Base(died) + c.suffix);
  }
}

TEST_F(RecordsTest, ComputedFieldsAndSmallTextForms) {
  EventMatchTime t(90);
  EXPECT_EQ(t.Seconds(), 90);
  // 90 seconds are 1 minute and 30 seconds, each padded to two digits.
  EXPECT_EQ(t.ToString(), Base(t) + " Time: 01:30");

  EXPECT_NEAR(EventBossStonesChanged(2, 3).Percent, 0.6667f, 1e-3f);
  // A maximum of zero gives 0 instead of a division by zero.
  EXPECT_EQ(EventBossStonesChanged(2, 0).Percent, 0.0f);

  void* hero = Make({600001, 3, "Knight", "Sir Knight"}, true);
  // 200001 is not registered in this test, yet nothing throws: these two records print both sides
  // as plain ids.
  EventHealed healed(Char(hero), 6, 200001, HealType::Regen);
  EXPECT_EQ(healed.ToString(), Base(healed) + " 600001 healed for 6 by 200001");
  EventDamageShield shield(Char(hero), 3, 200001, DamageSource::Direct, ComboType::Light);
  EXPECT_EQ(shield.Combo, ComboType::Light);
  EXPECT_EQ(shield.ToString(), Base(shield) + " 600001 shielded for 3 by 200001");
  EventShieldChanged built(Char(hero), 4, 0, true);
  EXPECT_EQ(built.Player, nullptr);
  EXPECT_EQ(built.Previous, 4);
  EXPECT_EQ(built.Current, 0);
  // The pooled form fills in the character's side.
  int side = 0;
  // The address of a local serves as a distinct Player pointer; it is compared and never followed.
  EventRecordServices::Get().characterOwner = [&side](const ICharacter*) { return reinterpret_cast<Player*>(&side); };
  EXPECT_EQ(EventShieldChanged::Next(Char(hero), 4, 0, true)->Player, reinterpret_cast<Player*>(&side));
}

// Records written as rows over one payload are still records of their own: each is its own
// channel, carries its own class name and keeps its own text form.
TEST_F(RecordsTest, RowsOfOneShapeStayRecordsOfTheirOwn) {
  std::vector<Player*> started;
  EventTurnStarted::Handler onStarted([&](void*, EventTurnStarted& e) { started.push_back(e.Player); });
  EventTurnStarted::Subcribe(onStarted);
  int side = 0;
  Player* player = reinterpret_cast<Player*>(&side);
  // Neither of these two triggers may reach the handler, even though the records carry the same
  // payload.
  EventTurnEnded::Trigger(nullptr, EventTurnEnded(player));
  EventRoundEnd::Trigger(nullptr, EventRoundEnd(player));
  EXPECT_TRUE(started.empty());
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(player));
  EXPECT_EQ(started, std::vector<Player*>{player});
  // The handler refers to the local list, so it is taken off the channel before that list goes
  // away.
  EventTurnStarted::Unsubcribe(onStarted);

  void* hero = Make({600001, 3, "Knight", "Sir Knight"}, true);
  void* imp = Make({400002, 2, "Imp", ""}, false);
  const EventCardPlayStart playStart(nullptr, Char(hero), Char(imp), false);
  const EventCardPlayed played(nullptr, Char(hero), Char(imp), true);
  const EventChannelEnded channelEnded(nullptr, Char(hero), Char(imp));
  const EventCardMissed missed(nullptr, Char(hero), Char(imp));
  const EventDeckChanged deckChanged(Char(imp));
  struct Case {
    // A reference keeps the record's real type; a copy into the base would lose its own name and
    // text.
    const EventRecord& record;
    const char* name;
    const char* text;
  };
  // The null card has no name to print, hence the two spaces after "card". EventCardPlayed and
  // EventChannelEnded share one text, so only the class name tells them apart.
  const Case cases[] = {
      {playStart, "EventCardPlayStart", " Player 3 started playing card  from 600001 at 400002"},
      {played, "EventCardPlayed", " Player 3 played card  from 600001 at 400002"},
      {channelEnded, "EventChannelEnded", " Player 3 played card  from 600001 at 400002"},
      {missed, "EventCardMissed", " Player 3 missed card  from 600001 at 400002"},
      {deckChanged, "EventDeckChanged", " slot#400002 Deck changed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.record.TypeName(), c.name);
    EXPECT_EQ(c.record.ToString(), Base(c.record) + c.text) << c.name;
  }
}

TEST_F(RecordsTest, RegistryRefusesTakenIdsAndForgetsDestroyedObjects) {
  void* hero = Make({600001, 3, "Knight", "Sir Knight"}, true);
  engine::GameObject* first = IDHolder::GetSceneObjectWithID(600001);
  engine::GameObject* other = engine::GameObject::Create("Intruder");
  auto* holder = other->AddComponent<IDHolder>();
  holder->SetUniqueID(600001);  // taken: refused, the first object keeps the id
  // A refused holder is left with -1, its state without an id, and can still take a free id
  // afterwards.
  EXPECT_EQ(holder->UniqueID(), -1);
  EXPECT_EQ(IDHolder::GetSceneObjectWithID(600001), first);
  EXPECT_EQ(IDHolder::GetICharacter(600001), Char(hero));
  holder->SetUniqueID(0);  // the battle-wide character's id registers like any other
  EXPECT_TRUE(IDHolder::Contains(0));
  auto log = GameLogEntries();
  EXPECT_NE(std::find(log.begin(), log.end(), "00:00:00,***ERROR***,ID:600001 already in list with name: Sir Knight"),
            log.end());

  // The lookups below follow without an application step, so the id must be released during this
  // call.
  engine::DestroyImmediate(first);
  EXPECT_THROW(IDHolder::GetSceneObjectWithID(600001), IDNotFoundException);
  EXPECT_THROW(IDHolder::GetICharacter(600001), CharacterNotFoundException);
}

TEST_F(RecordsTest, XPRecordRoundTripsItsFiveIntegers) {
  EventXP xp(XPSource::BossBattle, 120, 900, 1500, static_cast<Province>(9));
  EventXP back = EventXP::Deserialize(xp.Serialize());
  EXPECT_EQ(back.Earned, 120);
  EXPECT_EQ(back.RunTotal, 900);
  EXPECT_EQ(back.SessionTotal, 1500);
  EXPECT_EQ(back.XPSource, XPSource::BossBattle);
  EXPECT_EQ(static_cast<int>(back.Province), 9);
  // The last text has all five keys but a string where "earned" needs a number, so a wrong type is
  // refused as well as a missing key.
  for (const char* bad : {"", "[1,2]", "{\"earned\":1}",
                          "{\"earned\":\"x\",\"total\":1,\"source\":1,"
                          "\"SessionTotal\":1,\"Province\":1}"})
    EXPECT_THROW(EventXP::Deserialize(bad), std::runtime_error) << bad;
}

}  // namespace
