// A status put on a battle hero: when it begins, how it stacks, which trigger takes its stacks,
// and that ending it (also inside the raise that calls it) and losing its caster are safe.

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "artifacts/artifact_flag_scripts.h"
#include "foundation/assets/artifact_asset.h"
#include "status_test_support.h"

namespace statustest {
namespace {

// The numbers after the two ids are the duration and then the amount, so this asks for a Power of
// three stacks lasting two. Add registers the status before it returns, but its beginning and the
// added event wait for the next frame, so a check on either has to step a frame first.
TEST_F(StatusBaseTest, NewStatusIsRegisteredAtOnceAndBeginsTheNextFrame) {
  auto* s = BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 3, 0, false);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Power, kHero));
  EXPECT_EQ(s->begun, 0);
  EXPECT_TRUE(added.empty());
  Frame();
  EXPECT_EQ(s->begun, 1);
  EXPECT_EQ(added, std::vector<int>{3});
  // Another frame must not begin the status again: begun counts once per status, not once per
  // frame.
  Frame();
  EXPECT_EQ(s->begun, 1);
  // An amount of 0 is turned away with a null answer even though a Power already stands on the
  // hero, and its three stacks are left alone. A caller therefore can't take null to mean that the
  // hero lacks the status.
  EXPECT_EQ(BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 0, 0, false), nullptr);
  EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Power, kHero), 3);
}

// A second Add of the same effect changes the status already there instead of making another, and
// the effect type decides which number moves: a buff sums its amounts and keeps its duration,
// while crowd control keeps its amount and has its duration rewritten.
TEST_F(StatusBaseTest, StacksByItsType) {
  std::vector<int> updated;
  ICharacter* updatedBy = nullptr;
  EventStatusEffectUpdated::Subcribe(EventStatusEffectUpdated::Handler([&](void*, EventStatusEffectUpdated& e) {
    updated = {e.PrevAmount, e.PrevDuration, e.CurrentAmount, e.CurrentDuration};
    updatedBy = e.Caster;
  }));
  auto* buff = BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 3, 0, false);
  EXPECT_EQ(BaseStatusEffect::Add<TestPower>(kHero, kHero, 5, 4, 0, false), buff);
  // Amount 3 and duration 2 become amount 3 + 4 = 7 and duration 2; the 5 turns of the second
  // application are dropped.
  EXPECT_EQ(updated, (std::vector<int>{3, 2, 7, 2}));
  EXPECT_EQ(updatedBy, hero);
  // The status now belongs to whoever applied it last, so the foe who began it is no longer its
  // caster.
  EXPECT_EQ(buff->Caster(), hero);
  EXPECT_EQ(buff->Amount(), 7);
  EXPECT_EQ(buff->Duration(), 2);
  EXPECT_EQ(buff->CasterID, kHero);

  auto* stun = BaseStatusEffect::Add<TestStun>(kHero, kFoe, 3, 1, 0, false);
  EXPECT_EQ(stun->Duration(), 3);  // the first application is written as given
  BaseStatusEffect::Add<TestStun>(kHero, kFoe, 2, 1, 0, false);
  EXPECT_EQ(stun->Duration(), 1);  // a stacked crowd control holds one turn at most
  EXPECT_EQ(stun->Amount(), 1);
  // The count is of statuses, not stacks: one Power of 7 and one Stun make 2.
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(kHero), 2);
}

// Every change of an amount is logged with its signed difference, out to the ends of an int.
TEST_F(StatusBaseTest, AmountChangeIsLoggedWithItsDifference) {
  struct Case {
    int from, to;
    const char* line;
  };
  const Case cases[] = {
      {3, 5, "Adding 2 status amount"},
      {5, 0, "Adding -5 status amount"},
      {4, 4, "Adding 0 status amount"},
      {0, std::numeric_limits<int>::max(), "Adding 2147483647 status amount"},
      {0, std::numeric_limits<int>::min(), "Adding -2147483648 status amount"},
  };
  auto* weak = BaseStatusEffect::Add<TestWeak>(kHero, kFoe, 2, 1, 0, false);
  for (const Case& c : cases) {
    weak->SetAmount(c.from);
    // Setting the starting amount writes a line of its own, so the log is emptied here; otherwise
    // a start that produces the same text could be counted with the change under test.
    logs.clear();
    weak->SetAmount(c.to);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), std::string(c.line)), 1) << c.line;
  }
}

// A trigger names the player whose turn it concerns, and a status listens for the side of the
// character it stands on, not the side of its caster. Here the two differ: the hero's buff was
// cast by the foe and the foe's stun by the hero.
TEST_F(StatusBaseTest, DecaysOnlyOnItsOwnSidesTrigger) {
  auto* buff = BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 2, 0, false);
  auto* stun = BaseStatusEffect::Add<TestStun>(kFoe, kHero, 3, 1, 0, false);
  Frame();
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(enemy));
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(local));
  EXPECT_EQ(buff->Amount(), 2);
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local));
  EXPECT_EQ(buff->Amount(), 1);

  // An enemy's stun decays when the enemy's turn opens, not on its debuff trigger.
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(enemy));
  EXPECT_EQ(stun->Duration(), 3);
  EventTurnStarted::Trigger(nullptr, EventTurnStarted(enemy));
  // One decay takes this stun from 3 straight to 1, not to 2.
  EXPECT_EQ(stun->Duration(), 1);

  // Below one stack it ends: out of the registry at once, its component gone after the frame.
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local));
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Power, kHero));
  // The lookup still answers something after the status has ended, so a non-null result does not
  // prove that the status is present; HasEffect does.
  EXPECT_NE(BaseStatusEffect::GetEffects(EffectID::Power, kHero), nullptr);
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local));
  // The three decays are the buff from 2 to 1, the stun, and the buff from 1 to 0. The raise just
  // above adds none, although the ended component is still there until the next frame.
  EXPECT_EQ(decayed.size(), 3u);
  Frame();
  EXPECT_EQ(hero->gameObject()->GetComponent<TestPower>(), nullptr);
}

// The purge is added first and so is reached before the poison within the same raise. With five
// stacks each, a single tick could exhaust neither, so both endings come from the purge, and the
// empty decay list shows that the poison was skipped once it had ended.
TEST_F(StatusBaseTest, StatusEndedInsideTheRaiseThatCallsItDoesNotTick) {
  auto* purge = BaseStatusEffect::Add<TestPurge>(kHero, kFoe, 2, 5, 0, false);
  auto* poison = BaseStatusEffect::Add<TestPoison>(kHero, kFoe, 2, 5, 0, false);
  Frame();
  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local));
  EXPECT_EQ(ended, 2);
  EXPECT_TRUE(decayed.empty());
  EXPECT_TRUE(poison->Ended());
  EXPECT_TRUE(purge->Ended());
  Frame();
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(kHero), 0);
  // Raised again after the components are gone: nobody is called on freed memory.
  EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local));
  EXPECT_EQ(ended, 2);
}

// A second damage-over-time status with an effect id of its own, so that it stands beside the
// poison on one hero and answers the same trigger instead of stacking into it.
struct TestBleed : Counted {
  EffectID Effect() const override { return EffectID::Bleed; }
  EffectTypeID EffectType() const override { return EffectTypeID::DoT; }
};

TEST_F(StatusBaseTest, TickWhoseCasterIsGoneDoesNotThrowOutOfTheTrigger) {
  // The poison has to be added before the bleed: its failing tick must come first for the bleed's
  // lost stack to show that the raise carried on.
  auto* poison = BaseStatusEffect::Add<TestPoison>(kHero, kFoe, 2, 3, 0, false);
  auto* bleed = BaseStatusEffect::Add<TestBleed>(kHero, kFoe, 2, 3, 0, false);
  auto* other = BaseStatusEffect::Add<TestPoison>(kFoe, kHero, 2, 3, 0, false);
  Frame();
  engine::Destroy(foe->gameObject());
  Frame();
  EXPECT_EQ(poison->Caster(), nullptr);
  EXPECT_NO_THROW(EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(local)));
  // The failed tick costs the poison no stack, and the failure is reported through the error log
  // instead of reaching the code that raised the trigger.
  EXPECT_EQ(poison->Amount(), 3);
  EXPECT_FALSE(errors.empty());
  // The statuses after the failing one on the same trigger still take their stack.
  EXPECT_EQ(bleed->Amount(), 2);
  // The foe's own poison went with its object and left the registry with it.
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(kFoe), 0);
  (void)other;
}

// A character can leave an object that stays (its component destroyed alone). A status it cast,
// or one standing on it, then reads it as none, and the events the status raises name no one:
// a handler that reads the caster they carry reads nothing freed.
TEST_F(StatusBaseTest, ACharacterGoneFromAnObjectThatStaysReadsAsNone) {
  // The two statuses cover both directions: one on the hero that loses its caster, and one on the
  // foe that loses its bearer.
  auto* cast = BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 3, 0, false);
  auto* borne = BaseStatusEffect::Add<TestWeak>(kFoe, kHero, 2, 3, 0, false);
  Frame();
  ASSERT_EQ(cast->Caster(), foe);
  ASSERT_EQ(borne->Target(), foe);
  const engine::Ref<engine::GameObject> foeObject = foe->gameObject();
  // This destroys the character component alone. The reference taken just before is checked below
  // to prove that the object itself stayed, which is what sets this case apart from destroying the
  // whole object.
  engine::Destroy(foe);
  Frame();
  // The fixture's own pointer is cleared so that nothing later reaches the freed component through
  // it.
  foe = nullptr;
  ASSERT_TRUE(foeObject);
  EXPECT_EQ(cast->Caster(), nullptr);
  EXPECT_EQ(cast->Target(), hero);
  EXPECT_EQ(borne->Target(), nullptr);
  EXPECT_EQ(borne->Caster(), hero);

  std::vector<const ICharacter*> casters;
  EventStatusEffectDecayed::Subcribe(EventStatusEffectDecayed::Handler([&](void*, EventStatusEffectDecayed& e) {
    casters.push_back(e.Caster);
    // Calling through the pointer makes a stale caster touch freed memory at this spot instead of
    // merely being collected.
    if (e.Caster) (void)e.Caster->gameObject();
  }));
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local));
  EXPECT_EQ(cast->Amount(), 2);
  // Only the hero's Power hears the local side's trigger, so there is exactly one event, and it
  // carries null for the vanished caster.
  EXPECT_EQ(casters, std::vector<const ICharacter*>{nullptr});
}

// Each case applies a status of duration 2 and amount 2, so the expected numbers read directly as
// factors: 2 is unchanged, 4 is doubled, 8 is doubled twice.
struct FlagCase {
  const char* name;
  HeroEffects flag;
  bool casterHasFlagToo;
  bool debuff;         // a Weak debuff, else a Power buff
  int expectedAmount;  // 0: refused
  int expectedDuration;
};

class StatusAddRulesTest : public StatusBaseTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(StatusAddRulesTest, TargetFlagsRefuseOrMultiplyANewStatus) {
  const FlagCase& c = GetParam();
  hero->Effects()->Set(c.flag);
  if (c.casterHasFlagToo) foe->Effects()->Set(c.flag);
  BaseStatusEffect* s =
      c.debuff ? static_cast<BaseStatusEffect*>(BaseStatusEffect::Add<TestWeak>(kHero, kFoe, 2, 2, 0, false))
               : BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 2, 0, false);
  if (c.expectedAmount == 0) {
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(kHero), 0);
    // The added event would only come a frame after Add, so checking without this step would pass
    // even if a refused status still announced itself.
    Frame();
    EXPECT_TRUE(added.empty());
    return;
  }
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Amount(), c.expectedAmount);
  EXPECT_EQ(s->Duration(), c.expectedDuration);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, StatusAddRulesTest,
    ::testing::Values(FlagCase{"SpectralEmbraceRefusesDebuff", HeroEffects::SpectralEmbrace, false, true, 0, 0},
                      FlagCase{"SpectralEmbraceLetsBuff", HeroEffects::SpectralEmbrace, false, false, 2, 2},
                      FlagCase{"JadeOracleRefusesBuff", HeroEffects::JadeOracle, false, false, 0, 0},
                      FlagCase{"DevourerDoublesDebuff", HeroEffects::SindrasDevourer, false, true, 4, 4},
                      FlagCase{"DevourerOnBothQuadruples", HeroEffects::SindrasDevourer, true, true, 8, 8},
                      FlagCase{"DevourerLeavesBuff", HeroEffects::SindrasDevourer, true, false, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag that refuses a new debuff with null answers differently when the debuff already stands:
// Add returns the existing status but changes nothing. Without the flag the amount would have
// become 2 + 5 = 7.
TEST_F(StatusBaseTest, FlagOnTheTargetLeavesAnExistingStatusUnchanged) {
  auto* weak = BaseStatusEffect::Add<TestWeak>(kHero, kFoe, 2, 2, 0, false);
  hero->Effects()->Set(HeroEffects::SpectralEmbrace);
  EXPECT_EQ(BaseStatusEffect::Add<TestWeak>(kHero, kHero, 2, 5, 0, false), weak);
  EXPECT_EQ(weak->Amount(), 2);
  EXPECT_EQ(weak->CasterID, kFoe);
}

TEST_F(StatusBaseTest, EnchantStacksDurationAndMarkIsReplaced) {
  auto* enchant = BaseStatusEffect::Add<TestEnchant>(kHero, kFoe, 2, 1, 0, false);
  BaseStatusEffect::Add<TestEnchant>(kHero, kFoe, 3, 4, 0, false);
  // An enchant is the reverse of a buff: the durations add up, 2 + 3 = 5, while the amount stays 1
  // and the second application's 4 is dropped.
  EXPECT_EQ(enchant->Duration(), 5);
  EXPECT_EQ(enchant->Amount(), 1);

  // The first pass uses a mark and the second an injury, since both follow the same replacement
  // rule.
  for (int phase = 0; phase < 2; ++phase) {
    int endedBefore = ended;
    BaseStatusEffect* first =
        phase == 0 ? static_cast<BaseStatusEffect*>(BaseStatusEffect::Add<TestMark>(kHero, kFoe, 2, 3, 0, false))
                   : BaseStatusEffect::Add<TestInjury>(kHero, kFoe, 2, 3, 0, false);
    Frame();
    BaseStatusEffect* second =
        phase == 0 ? static_cast<BaseStatusEffect*>(BaseStatusEffect::Add<TestMark>(kHero, kFoe, 2, 3, 0, false))
                   : BaseStatusEffect::Add<TestInjury>(kHero, kFoe, 2, 3, 0, false);
    ASSERT_NE(second, first);
    EXPECT_EQ(ended, endedBefore + 1);
    // The replaced status can still be read here because an ended component lives until the next
    // frame; this comparison has to stay ahead of the Frame call below.
    EXPECT_NE(second->ID, first->ID);
    // Replacement starts over at 3, where stacking would have given 6.
    EXPECT_EQ(second->Amount(), 3);
    EXPECT_EQ(BaseStatusEffect::GetStackCount(second->Effect(), kHero), 3);
    Frame();
    EXPECT_EQ(static_cast<Counted*>(second)->begun, 1);
  }
}

TEST_F(StatusBaseTest, StatusThatDoesntExpireNeverDecays) {
  auto* buff = BaseStatusEffect::Add<TestPower>(kHero, kFoe, BaseStatusEffect::DOESNT_EXPIRE, 1, 0, false);
  EXPECT_TRUE(buff->DoesntExpire);
  // Doubling moves the duration away from -1, so that status decays as any other.
  hero->Effects()->Set(HeroEffects::SindrasDevourer);
  auto* weak = BaseStatusEffect::Add<TestWeak>(kHero, kFoe, BaseStatusEffect::DOESNT_EXPIRE, 1, 0, false);
  EXPECT_FALSE(weak->DoesntExpire);
  Frame();
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(local));
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(local));
  EXPECT_EQ(buff->Amount(), 1);
  // The doubled weak is the only status to decay, although the trigger for each status was raised.
  EXPECT_EQ(decayed, std::vector<BaseStatusEffect*>{weak});
}

// The trap redirects a status at the moment it is applied, so the status Add returns may stand on
// someone other than the requested target. Callers have to read TargetID to learn where it landed.
TEST_F(StatusBaseTest, ArmedSoulTrapTurnsAnEnemysStatusOntoItsCaster) {
  auto record = std::make_shared<ArtifactAsset>();
  record->name = "Soultrap Amulet";
  record->PassiveBonuses.push_back({Artifact::Stat::Custom, Artifact::BoostType::Script, "Artifact_SoultrapAmulet"});
  // The amulet is handed a plain pointer to the record, which is declared earlier and therefore
  // outlives it.
  Artifact_SoultrapAmulet amulet(hero, record.get());
  // A hero's own status is never trapped.
  BaseStatusEffect::Add<TestPower>(kHero, kHero, 2, 2, 0, false);
  EXPECT_TRUE(amulet.Active);
  auto* first = BaseStatusEffect::Add<TestWeak>(kHero, kFoe, 2, 2, 0, false);
  EXPECT_EQ(first->TargetID, kFoe);
  EXPECT_EQ(first->gameObject(), foe->gameObject());
  EXPECT_FALSE(amulet.Active) << "it fires once, then is disarmed";
  auto* second = BaseStatusEffect::Add<TestWeak>(kHero, kFoe, 2, 2, 0, false);
  EXPECT_EQ(second->TargetID, kHero);
}

// An id that belongs to no character throws, unlike a refused status, which comes back as null.
TEST_F(StatusBaseTest, UnknownTargetIdReachesTheCaller) {
  EXPECT_THROW(BaseStatusEffect::Add<TestPower>(123, kFoe, 2, 2, 0, false), CharacterNotFoundException);
}

using Adder = BaseStatusEffect* (*)(int target, int caster);
// Wraps the type-specific Add in a plain function, so that a table of cases can hold the status
// type as a value. Five stacks are more than one round of triggers takes, so the status does not
// end midway through a case.
template <class S>
BaseStatusEffect* AddOne(int target, int caster) {
  return BaseStatusEffect::Add<S>(target, caster, 5, 5, 0, false);
}

// Each trigger is an event type of its own; these values let a test list and loop over them, with
// Raise turning a value back into its event.
enum class Trig { HOT, BuffOffense, BuffDefense, Started, DOT, Debuff, Ended };

void Raise(Trig t, Player* side) {
  switch (t) {
    case Trig::HOT: EventTurnHOTTrigger::Trigger(nullptr, EventTurnHOTTrigger(side)); break;
    case Trig::BuffOffense: EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(side)); break;
    case Trig::BuffDefense: EventTurnBuffDefenseTrigger::Trigger(nullptr, EventTurnBuffDefenseTrigger(side)); break;
    case Trig::Started: EventTurnStarted::Trigger(nullptr, EventTurnStarted(side)); break;
    case Trig::DOT: EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(side)); break;
    case Trig::Debuff: EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(side)); break;
    case Trig::Ended: EventTurnEnded::Trigger(nullptr, EventTurnEnded(side)); break;
  }
}

struct TriggerCase {
  const char* name;
  Adder add;
  // True puts the status on the foe with the hero as caster, which matters for effects such as
  // stun whose trigger depends on the side that bears them.
  bool onEnemy;
  std::vector<Trig> decaysOn;  // empty: never decays
};

class StatusTriggerTest : public StatusBaseTest, public ::testing::WithParamInterface<TriggerCase> {};

// Every trigger is raised for both sides; only the listed ones of the target's own side take
// a stack.
TEST_P(StatusTriggerTest, OnlyItsTriggerOfItsOwnSideTakesAStack) {
  const TriggerCase& c = GetParam();
  BaseStatusEffect* s = c.add(c.onEnemy ? kFoe : kHero, c.onEnemy ? kHero : kFoe);
  Frame();
  Player* own = c.onEnemy ? enemy : local;
  Player* other = c.onEnemy ? local : enemy;
  for (Trig t :
       {Trig::HOT, Trig::BuffOffense, Trig::BuffDefense, Trig::Started, Trig::DOT, Trig::Debuff, Trig::Ended}) {
    size_t before = decayed.size();
    Raise(t, other);
    Raise(t, own);
    bool expected = std::find(c.decaysOn.begin(), c.decaysOn.end(), t) != c.decaysOn.end();
    // The difference spans both raises, so a decay on the other side's trigger would show as 1
    // where 0 is expected, or as 2 where 1 is.
    EXPECT_EQ(decayed.size() - before, expected ? 1u : 0u) << "trigger " << static_cast<int>(t);
  }
  (void)s;
}

using E = EffectID;
using T = EffectTypeID;
// The type alone does not settle the trigger. Spirit is a buff that decays with the debuffs,
// Vulnerable and Shock are debuffs that decay with the offensive buffs, and a stun waits for the
// debuff trigger on the player's side but for the start of the turn on the enemy's.
INSTANTIATE_TEST_SUITE_P(
    Types, StatusTriggerTest,
    ::testing::Values(
        TriggerCase{"Buff", &AddOne<Kind<E::Power, T::Buff>>, false, {Trig::BuffOffense}},
        TriggerCase{"SpiritBuff", &AddOne<Kind<E::Spirit, T::Buff>>, false, {Trig::Debuff}},
        TriggerCase{"Debuff", &AddOne<Kind<E::Weak, T::Debuff>>, false, {Trig::Debuff}},
        TriggerCase{"VulnerableDebuff", &AddOne<Kind<E::Vulnerable, T::Debuff>>, false, {Trig::BuffOffense}},
        TriggerCase{"ShockDebuff", &AddOne<Kind<E::Shock, T::Debuff>>, true, {Trig::BuffOffense}},
        TriggerCase{"Enchant", &AddOne<Kind<E::Enchant_Celerity, T::Enchant>>, false, {Trig::BuffOffense}},
        TriggerCase{"Blight", &AddOne<Kind<E::Blight, T::Blight>>, true, {Trig::BuffOffense}},
        TriggerCase{"CC", &AddOne<Kind<E::Silence, T::CC>>, true, {Trig::Debuff}},
        TriggerCase{"PlayerStun", &AddOne<Kind<E::Stun, T::CC>>, false, {Trig::Debuff}},
        TriggerCase{"EnemyStun", &AddOne<Kind<E::Stun, T::CC>>, true, {Trig::Started}},
        TriggerCase{"Regen", &AddOne<Kind<E::Regen, T::Regen>>, false, {Trig::HOT}},
        TriggerCase{"DoT", &AddOne<Kind<E::DOT, T::DoT>>, true, {Trig::DOT}},
        TriggerCase{"BuffDefense", &AddOne<Kind<E::Toughness, T::BuffDefense>>, false, {Trig::BuffDefense}},
        TriggerCase{"Channel", &AddOne<Kind<E::Generic_Channeled, T::Channel>>, false, {}},
        TriggerCase{"Mark", &AddOne<Kind<E::Mark_Pacify, T::Mark>>, false, {}},
        TriggerCase{"Stance", &AddOne<Kind<E::Stance_Guard, T::Stance>>, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With intellect on, the caster's intellect goes into both numbers through the stack formula, on
// the first application and on a stack; without it, or for crowd control, nothing is added.
TEST_F(StatusBaseTest, IntellectScalesBothValuesWhenAskedFor) {
  // The intellect is set on the foe because it is the caster's value that counts, not the
  // bearer's. Here 2 intellect adds 2 to each number: amount 1 + 2 = 3 and duration 2 + 2 = 4.
  foe->Effects()->SetIntelligenceFlat(2);
  auto* scaled = BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 1, 0, true);
  EXPECT_EQ(scaled->Amount(), 3);
  EXPECT_EQ(scaled->Duration(), 4);
  BaseStatusEffect::Add<TestPower>(kHero, kFoe, 2, 1, 0, true);
  // The added stack is scaled before it is summed: 3 + (1 + 2) = 6.
  EXPECT_EQ(scaled->Amount(), 6);
  auto* plain = BaseStatusEffect::Add<TestWeak>(kHero, kFoe, 2, 1, 0, false);
  EXPECT_EQ(plain->Amount(), 1);
  auto* stun = BaseStatusEffect::Add<TestStun>(kHero, kFoe, 2, 1, 0, true);
  // Intellect was asked for here too, yet the stun keeps its plain duration of 2.
  EXPECT_EQ(stun->Duration(), 2);
}

}  // namespace
}  // namespace statustest
