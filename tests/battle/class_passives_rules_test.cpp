/*
 * Runs hero passives against hand-raised battle events and checks which cards they fire, on whom,
 * and what they change on the hero or in the hand. Card lookups are redirected to assets whose
 * ability script is a probe, so an activation ends up as a record in the shared hits list instead
 * of a real effect. The fixture builds two heroes on each side, a board slot and a hand with one
 * card, and tests step the app by hand for anything that waits on time. Passives are started
 * directly on a hero, outside its holder component, so each test decides when they start, end or
 * are destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "class_passives_support.h"
#include "effects/framework/ability_effects.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/all_event_records.h"

namespace passives_test {
namespace {

// Each first-effect activation a passive's card makes: which card, on whom, by whom.
struct Hit {
  std::string cardID;
  ICharacter* target;
  ICharacter* caster;
  // Compared only by address, to tell one reused card from a fresh one; the tests never look
  // inside it.
  CardLogic* card;
};
// Kept at file level because the effect is registered by type, which leaves a test no instance to
// ask. It outlives each test, so the fixture empties it on both sides.
std::vector<Hit> hits;

class ProbeEffect : public AbilityEffects {
 public:
  void ActivateEffect(int, int, int, ICharacter* target, ICharacter* caster, bool, ::CardLogic* card, ::AffectedTargets,
                      ::ComboType, bool) override {
    // The ID is copied at once, so it stays readable even if the card is gone by the time a test
    // looks; a missing card is recorded as an empty ID.
    hits.push_back({card ? card->CardAsset->ID : "", target, caster, card});
  }
};

class ClassPassivesRulesTest : public ClassPassivesTest {
 protected:
  // The probe and the card lookup are put in place before any card is created, because cards made
  // by ID take their cost and script from what this lookup returns.
  void SetUp() override {
    ClassPassivesTest::SetUp();
    hits.clear();
    AbilityEffectsRegistry::Register<ProbeEffect>("PassiveProbe");
    AssetServices::Get().CardFromID = [](const std::string& id, bool) {
      // Any ID gets a fresh asset that costs 3 AP, so each discount in these tests is measured
      // from 3.
      auto a = std::make_shared<CardAsset>();
      a->ID = id;
      a->name = id;
      a->APCost = 3;
      a->AbilityScriptName = "PassiveProbe";
      return a;
    };
    owner = Loaded("Owner", local);
    ally = Loaded("Ally", local);
    foe = Loaded("Foe", enemy);
    rival = Loaded("Rival", enemy);
    slot = engine::GameObject::Create("Slot")->AddComponent<BoardSlot>();
    // The owner's hand row, holding one card of 3 AP.
    owner->handVis = engine::GameObject::Create("Hand")->AddComponent<HandVisual>();
    held = CardLogic::Create("held", local, owner, -1);
    engine::GameObject* heldObject = engine::GameObject::Create("Held");
    // The hand row lists scene objects, not cards; the unique ID is the link from this object to
    // the held card.
    heldObject->AddComponent<IDHolder>()->SetUniqueID(held->ID);
    owner->handVis->CardsInHand.push_back(heldObject);
    app->Step(0.01f);  // the slot starts with its placeholder
  }
  void TearDown() override {
    // The hits point at heroes and cards without owning them, so they are dropped before the base
    // teardown.
    hits.clear();
    ClassPassivesTest::TearDown();
  }

  // A health of 100 makes later SetHealth values read directly as percentages.
  HeroVisual* Loaded(const std::string& name, Player* side) {
    HeroVisual* h = MakeHero(Asset(HeroType::Hero, HeroDifficulty::Normal, 100), side, name);
    h->LoadHeroInfoFromAsset(true, false);
    return h;
  }

  // Time moves in whole ticks of 0.05 s, rounded up: Run(0.12f) takes three steps and covers 0.15
  // s. Summing floats can also add a step, so the timing checks below stay clear of the exact
  // limit.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) app->Step(0.05f);
  }

  // Raises every record a passive reacts to, each naming the owner where a record can.
  void RaiseEverything(HeroVisual* who) {
    // The card lives only until this call returns while the records carry a raw pointer to it, so
    // a listener must be done with it by then.
    auto card = CardLogic::Create("probe-card", who->Owner(), who, -1);
    EventCardPlayed::Trigger(nullptr, EventCardPlayed(card.get(), who, foe, false));
    EventComboOpened::Trigger(nullptr, EventComboOpened(who, foe, ComboType{}));
    EventHeroMoved::Trigger(who, EventHeroMoved(who, ally, slot, nullptr, false, true, true));
    // The foe is the one who dies, since an enemy's death is what HeadCollector counts.
    EventHeroDied::Trigger(nullptr, EventHeroDied(foe, 0, EventHeroDied::Death::Killed));
    EventHeroRevive::Trigger(nullptr, EventHeroRevive(who, 0));
    EventCardAddedToHand::Trigger(nullptr, EventCardAddedToHand(who, card.get(), nullptr, false));
  }

  HeroVisual* owner = nullptr;
  HeroVisual* ally = nullptr;
  HeroVisual* foe = nullptr;
  HeroVisual* rival = nullptr;
  BoardSlot* slot = nullptr;
  std::shared_ptr<CardLogic> held;
};

using Factory = std::function<std::unique_ptr<IHeroPassive>()>;
template <class T>
Factory Make() {
  // Each call builds a new passive, so a factory kept in a static table or a test parameter shares
  // no state between runs.
  return [] { return std::unique_ptr<IHeroPassive>(new T()); };
}

struct PassiveKind {
  Factory make;
  // The ID the made object must report, which ties each class to its entry in the enum.
  HeroPassive::PassiveID id;
};

const std::vector<PassiveKind>& AllPassives() {
  static const std::vector<PassiveKind> all = {
      {Make<BloodThirstPassive>(), HeroPassive::PassiveID::BloodThirst},
      {Make<MecharmorPassive>(), HeroPassive::PassiveID::Mecharmor},
      {Make<QuickdrawPassive>(), HeroPassive::PassiveID::Quickdraw},
      {Make<BearzerkerPassive>(), HeroPassive::PassiveID::Bearzerker},
      {Make<RunicShellPassive>(), HeroPassive::PassiveID::RunicShell},
      {Make<SharingIsCaringPassive>(), HeroPassive::PassiveID::SharingIsCaring},
      {Make<FrozenArmorPassive>(), HeroPassive::PassiveID::FrozenArmor},
      {Make<SuperchargedPassive>(), HeroPassive::PassiveID::Supercharged},
      {Make<MasterCrafterPassive>(), HeroPassive::PassiveID::MasterCrafter},
      {Make<HiddenTechniquePassive>(), HeroPassive::PassiveID::HiddenTechnique},
      {Make<SurvivalistPassive>(), HeroPassive::PassiveID::Survivalist},
      {Make<HeadCollectorPassive>(), HeroPassive::PassiveID::HeadCollector},
  };
  return all;
}

TEST_F(ClassPassivesRulesTest, NeverStartedPassivesStayInert) {
  // An ally in the slot and an owner at 10 percent health give the move and low-health passives
  // something to act on, so silence can only come from their not having been started.
  slot->SetItem(ally->gameObject());
  owner->SetHealth(10);  // deep in Survivalist's range

  std::vector<std::unique_ptr<IHeroPassive>> passives;
  for (auto& k : AllPassives()) {
    passives.push_back(k.make());
    EXPECT_EQ(passives.back()->ID(), k.id);
    EXPECT_FALSE(passives.back()->Activated());
    EXPECT_EQ(passives.back()->Owner(), nullptr);
  }
  EXPECT_EQ(owner->GetComponent<HeroPassive>()->Passive(), nullptr);

  RaiseEverything(owner);
  // One second is well past the quarter-second wait of the move passives, so a delayed reaction
  // would have shown up too.
  Run(1.0f);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(held->CurrentAPCost(), 3) << "the hand's costs are untouched";
  HeroStatus* s = owner->Effects();
  EXPECT_FLOAT_EQ(s->LifestealPercent(), 0.0f);
  EXPECT_FALSE(s->Has(HeroEffects::Quickdraw));
  EXPECT_FLOAT_EQ(s->RespawnReductionPercent, 0.0f);
  EXPECT_EQ(Logged(engine::LogType::Log, "hidden tech"), 0);
}

// A passive that goes while it runs (its hero torn down mid-battle, End never called) takes its
// handlers with it: the records it answered reach nothing of it afterwards.
TEST_F(ClassPassivesRulesTest, APassiveDestroyedWithoutEndingIsNoLongerCalled) {
  // Adds up the handlers of the listed events. One total is enough, because a passive that listens
  // to any of them raises it and a clean exit brings it back to the starting value.
  const auto listeners = [] {
    return EventCardPlayed::SubcriberCount() + EventComboOpened::SubcriberCount() + EventHeroMoved::SubcriberCount() +
           EventHeroDied::SubcriberCount() + EventHeroRevive::SubcriberCount() +
           EventCardAddedToHand::SubcriberCount() + EventDamage::SubcriberCount() + EventHealed::SubcriberCount() +
           EventDeathBlow::SubcriberCount() + EventSummonDied::SubcriberCount() + EventCardStartDrag::SubcriberCount();
  };
  const Factory listening[] = {
      Make<MecharmorPassive>(),       Make<BearzerkerPassive>(),       Make<RunicShellPassive>(),
      Make<FrozenArmorPassive>(),     Make<SharingIsCaringPassive>(),  Make<HiddenTechniquePassive>(),
      Make<HeadCollectorPassive>(),   Make<WayOfTheMountainPassive>(), Make<NecroticBondPassive>(),
      Make<VozivusBlessingPassive>(), Make<WayOfTheThunderPassive>(),  Make<SoulScavengerPassive>(),
      Make<ClassPassiveMercenary>(),  Make<ClassPassiveMarksman>(),    Make<ClassPassiveMage>()};
  const int before = listeners();
  for (const Factory& make : listening) {
    std::unique_ptr<IHeroPassive> passive = make();
    const int id = static_cast<int>(passive->ID());
    // Start is called directly and End never is, so the destructor alone has to unsubscribe.
    passive->Start(owner);
    EXPECT_GT(listeners(), before) << "passive " << id << " listens while it runs";
    passive.reset();
    EXPECT_EQ(listeners(), before) << "passive " << id << " left a handler behind";
    // A handler left behind would run on the freed passive here.
    RaiseEverything(owner);
    EXPECT_TRUE(hits.empty()) << "passive " << id;
  }
}

TEST_F(ClassPassivesRulesTest, SheetPassivesApplyOnceAndUndoOnEnd) {
  HeroStatus* s = owner->Effects();
  BloodThirstPassive blood;
  QuickdrawPassive quick;
  blood.Start(owner);
  // A second application would show as a lifesteal of 0.5 instead of 0.25.
  blood.Start(owner);  // already running: nothing more
  quick.Start(owner);
  EXPECT_TRUE(blood.Activated());
  EXPECT_EQ(blood.Owner(), owner);
  EXPECT_FLOAT_EQ(s->LifestealPercent(), 0.25f);
  EXPECT_TRUE(s->Has(HeroEffects::Quickdraw));

  blood.End();
  quick.End();
  EXPECT_FALSE(blood.Activated());
  EXPECT_FLOAT_EQ(s->LifestealPercent(), 0.0f);
  EXPECT_FALSE(s->Has(HeroEffects::Quickdraw));
}

TEST_F(ClassPassivesRulesTest, HeadCollectorCountsEnemyDeathsUntilTheOwnerRevives) {
  HeroStatus* s = owner->Effects();
  HeadCollectorPassive heads;
  heads.Start(owner);
  EventHeroDied::Trigger(nullptr, EventHeroDied(foe, 0, EventHeroDied::Death::Killed));
  EventHeroDied::Trigger(nullptr, EventHeroDied(rival, 0, EventHeroDied::Death::Killed));
  EventHeroDied::Trigger(nullptr, EventHeroDied(ally, 0, EventHeroDied::Death::Killed));  // own side
  EXPECT_EQ(heads.HeadCount(), 2);
  // Two heads give 0.4, so each is worth 0.2; the ally's death must not bring it to 0.6.
  EXPECT_NEAR(s->RespawnReductionPercent, 0.4f, 1e-5f);

  EventHeroRevive::Trigger(nullptr, EventHeroRevive(ally, 0));  // not the owner
  EXPECT_EQ(heads.HeadCount(), 2);
  EventHeroRevive::Trigger(nullptr, EventHeroRevive(owner, 0));
  EXPECT_EQ(heads.HeadCount(), 0);
  EXPECT_NEAR(s->RespawnReductionPercent, 0.0f, 1e-5f);

  // End takes the heads' share off but leaves the count.
  EventHeroDied::Trigger(nullptr, EventHeroDied(foe, 0, EventHeroDied::Death::Killed));
  // One head is held at this point: End takes its 0.2 back, and the death raised afterwards must
  // not be heard, so the count stays at 1.
  heads.End();
  EXPECT_EQ(heads.HeadCount(), 1);
  EXPECT_NEAR(s->RespawnReductionPercent, 0.0f, 1e-5f);
  EventHeroDied::Trigger(nullptr, EventHeroDied(foe, 0, EventHeroDied::Death::Killed));
  EXPECT_EQ(heads.HeadCount(), 1);
}

// Roles are relative to the hero carrying the passive, not to the fixture's fields. When the
// carrier is on the enemy side, Owner means foe, Ally means rival and Foe means owner.
enum class Who { Owner, Ally, Foe };

struct CardPlayCase {
  const char* name;
  Factory make;
  const char* cardID;
  bool ownerLocal;
  Who caster;
  Who target;
  int expectedHits;
  // Read only when hits are expected, so rows with 0 carry a value that is not checked. The flag
  // below matters only when there are exactly two hits.
  Who hitTarget;
  bool sameCardEachTime;
};

class CardPlayedTest : public ClassPassivesRulesTest, public ::testing::WithParamInterface<CardPlayCase> {
 protected:
  HeroVisual* Pick(Who w, HeroVisual* self, HeroVisual* friendOf, HeroVisual* enemyOf) {
    return w == Who::Owner ? self : w == Who::Ally ? friendOf : enemyOf;
  }
};

TEST_P(CardPlayedTest, CardsPlayedByTheOwnerFireThePassiveCard) {
  const CardPlayCase& c = GetParam();
  HeroVisual* self = c.ownerLocal ? owner : foe;
  HeroVisual* friendOf = c.ownerLocal ? ally : rival;
  HeroVisual* enemyOf = c.ownerLocal ? foe : owner;
  auto passive = c.make();
  passive->Start(self);
  HeroVisual* caster = Pick(c.caster, self, friendOf, enemyOf);
  HeroVisual* target = Pick(c.target, self, friendOf, enemyOf);
  auto played = CardLogic::Create("played", caster->Owner(), caster, -1);
  // Two plays are needed to see whether the passive reuses its card or makes another one.
  for (int i = 0; i < 2; ++i) EventCardPlayed::Trigger(nullptr, EventCardPlayed(played.get(), caster, target, false));

  ASSERT_EQ(static_cast<int>(hits.size()), c.expectedHits);
  for (auto& h : hits) {
    EXPECT_EQ(h.cardID, c.cardID);
    EXPECT_EQ(h.caster, static_cast<ICharacter*>(self));
    EXPECT_EQ(h.target, static_cast<ICharacter*>(Pick(c.hitTarget, self, friendOf, enemyOf)));
  }
  // Both outcomes are pinned: Mecharmor and Bearzerker must fire the same card twice, and
  // RunicShell two different ones.
  if (hits.size() == 2) {
    EXPECT_EQ(hits[0].card == hits[1].card, c.sameCardEachTime);
  }

  passive->End();
  // The same play that counted before must add nothing once the passive has ended.
  EventCardPlayed::Trigger(nullptr, EventCardPlayed(played.get(), caster, target, false));
  EXPECT_EQ(static_cast<int>(hits.size()), c.expectedHits);
}

INSTANTIATE_TEST_SUITE_P(
    ClassPassivesCardPlayed, CardPlayedTest,
    ::testing::Values(CardPlayCase{"MecharmorArmsTheOwnerWithOneCard", Make<MecharmorPassive>(),
                                   MecharmorPassive::CARD_ID, true, Who::Owner, Who::Foe, 2, Who::Owner, true},
                      CardPlayCase{"MecharmorIgnoresOtherCasters", Make<MecharmorPassive>(), MecharmorPassive::CARD_ID,
                                   true, Who::Ally, Who::Foe, 0, Who::Owner, true},
                      CardPlayCase{"MecharmorSleepsOnTheEnemySide", Make<MecharmorPassive>(), MecharmorPassive::CARD_ID,
                                   false, Who::Owner, Who::Foe, 0, Who::Owner, true},
                      CardPlayCase{"RunicShellMakesAFreshCardEachTime", Make<RunicShellPassive>(),
                                   RunicShellPassive::CARD_ID, true, Who::Owner, Who::Ally, 2, Who::Owner, false},
                      CardPlayCase{"BearzerkerHitsAnEnemyTarget", Make<BearzerkerPassive>(), BearzerkerPassive::CARD_ID,
                                   true, Who::Owner, Who::Foe, 2, Who::Foe, true},
                      CardPlayCase{"BearzerkerSparesAnAllyTarget", Make<BearzerkerPassive>(),
                                   BearzerkerPassive::CARD_ID, true, Who::Owner, Who::Ally, 0, Who::Foe, true}),
    [](const ::testing::TestParamInfo<CardPlayCase>& i) { return std::string(i.param.name); });

TEST_F(ClassPassivesRulesTest, ComboPassivesAnswerTheSourceUnlessItStandsBelow) {
  FrozenArmorPassive frozen;
  SuperchargedPassive charged;
  // Start order matters here, because the hits are expected in the order the passives began to
  // listen: FrozenArmor first, Supercharged second.
  frozen.Start(owner);
  charged.Start(owner);
  EventComboOpened::Trigger(nullptr, EventComboOpened(owner, foe, ComboType{}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].target, static_cast<ICharacter*>(foe));
  EXPECT_EQ(hits[0].cardID, FrozenArmorPassive::CARD_ID);
  EXPECT_EQ(hits[1].cardID, SuperchargedPassive::CARD_ID);

  // The tag sits on the combo's source, and with it neither passive may answer.
  foe->gameObject()->tag = "HeroBottomRow";
  EventComboOpened::Trigger(nullptr, EventComboOpened(owner, foe, ComboType{}));
  // The rival has not been given the tag, so what must keep this combo quiet is that it was opened
  // on the ally.
  EventComboOpened::Trigger(nullptr, EventComboOpened(ally, rival, ComboType{}));  // not on the owner
  EXPECT_EQ(hits.size(), 2u);
}

TEST_F(ClassPassivesRulesTest, MovePassivesServeWhoeverTookTheOwnersSlotAQuarterSecondLater) {
  // The passives look for whoever stands in the slot once the wait is over, so the ally has to be
  // in it beforehand.
  slot->SetItem(ally->gameObject());
  MasterCrafterPassive crafter;
  SharingIsCaringPassive sharing;
  crafter.Start(owner);
  sharing.Start(owner);
  EventHeroMoved::Trigger(owner, EventHeroMoved(owner, ally, slot, nullptr, false, true, true));
  EventHeroMoved::Trigger(ally, EventHeroMoved(ally, owner, slot, nullptr, false, true, true));  // another mover
  // At 0.15 s the quarter second has not passed; the next run brings the total to about 0.45 s,
  // when both must have fired once for the owner's move and not for the ally's.
  Run(0.15f);
  EXPECT_TRUE(hits.empty());
  Run(0.3f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].cardID, MasterCrafterPassive::CARD_ID);
  EXPECT_EQ(hits[1].cardID, SharingIsCaringPassive::CARD_ID);
  for (auto& h : hits) {
    EXPECT_EQ(h.target, static_cast<ICharacter*>(ally));
    EXPECT_EQ(h.caster, static_cast<ICharacter*>(owner));
  }

  // A move pending when the passive ends is dropped.
  EventHeroMoved::Trigger(owner, EventHeroMoved(owner, ally, slot, nullptr, false, true, true));
  // Both passives now have a move waiting, but only the crafter ends. One more hit, from 2 to 3,
  // shows that its own wait was dropped and the other's was left alone.
  crafter.End();
  Run(0.5f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[2].cardID, SharingIsCaringPassive::CARD_ID);
}

TEST_F(ClassPassivesRulesTest, HiddenTechniqueDiscountsTheHandForSixAndAHalfSeconds) {
  HiddenTechniquePassive hidden;
  hidden.Start(owner);
  EventComboOpened::Trigger(nullptr, EventComboOpened(owner, foe, ComboType{}));
  // If the second combo stacked, the held card would cost 1 instead of 2, and the log would show
  // two activations.
  EventComboOpened::Trigger(nullptr, EventComboOpened(owner, foe, ComboType{}));  // timer already runs
  EXPECT_TRUE(hidden.EffectRunning());
  EXPECT_EQ(held->CurrentAPCost(), 2) << "the hand's cards cost one less, once";
  EXPECT_EQ(Logged(engine::LogType::Log, "hidden tech active"), 1);

  auto drawn = CardLogic::Create("drawn", local, owner, -1);
  // A card that joins the hand while the discount runs must get it too, going from 3 to 2,
  // although the combo opened before it was drawn.
  EventCardAddedToHand::Trigger(nullptr, EventCardAddedToHand(owner, drawn.get(), nullptr, false));
  EXPECT_EQ(drawn->CurrentAPCost(), 2);

  hidden.End();  // the running discount goes on
  // The checks sit on either side of the 6.5 s limit, at about 6.3 s and 6.7 s, which leaves room
  // for the size of the steps.
  Run(6.3f);
  EXPECT_TRUE(hidden.EffectRunning());
  Run(0.4f);
  EXPECT_FALSE(hidden.EffectRunning());
  EXPECT_EQ(held->CurrentAPCost(), 3) << "and their own cost again afterwards";
  EXPECT_EQ(Logged(engine::LogType::Log, "hidden tech expired"), 1);
}

TEST_F(ClassPassivesRulesTest, HiddenTechniqueEndsEarlyWhenTheOwnerDies) {
  HiddenTechniquePassive hidden;
  hidden.Start(owner);
  EventComboOpened::Trigger(nullptr, EventComboOpened(owner, foe, ComboType{}));
  ASSERT_TRUE(hidden.EffectRunning());
  ASSERT_EQ(held->CurrentAPCost(), 2);
  // Set by hand so that its removal can be seen: the owner's death must clear this status along
  // with the discount.
  owner->Effects()->Set(HeroEffects::ReducedAPCost);
  EventHeroDied::Trigger(nullptr, EventHeroDied(owner, 0, EventHeroDied::Death::Killed));
  EXPECT_FALSE(hidden.EffectRunning());
  EXPECT_FALSE(owner->Effects()->Has(HeroEffects::ReducedAPCost));
  EXPECT_EQ(held->CurrentAPCost(), 3) << "the discount ends with the hero";
  // A cost of 1 is neither the card's own 3 nor the discounted 2, so a reset arriving late would
  // overwrite it and be noticed. The seven seconds that follow outlast the 6.5 s timer.
  held->SetCurrentAPCost(1);
  Run(7.0f);
  EXPECT_EQ(held->CurrentAPCost(), 1) << "and no later reset follows";
  EXPECT_EQ(Logged(engine::LogType::Log, "hidden tech expired"), 0);
}

struct SurvivalCase {
  const char* name;
  // Out of a maximum of 100, so this is also the percentage.
  int health;
  bool overgrowth;
  bool fires;
};

class SurvivalistTest : public ClassPassivesRulesTest, public ::testing::WithParamInterface<SurvivalCase> {};

TEST_P(SurvivalistTest, WatchFiresAtFortyPercentOrLess) {
  // Health and Overgrowth are set before Start, so the passive's very first look already sees
  // them.
  const SurvivalCase& c = GetParam();
  owner->SetHealth(c.health);
  if (c.overgrowth) owner->Effects()->Set(HeroEffects::Overgrowth);
  SurvivalistPassive survivalist;
  survivalist.Start(owner);
  Run(0.5f);  // the first step and two more
  if (!c.fires) {
    EXPECT_TRUE(hits.empty());
    return;
  }
  // Only a lower bound is checked, since the watch fires again on each of its steps while health
  // stays low.
  ASSERT_GE(hits.size(), 3u);
  EXPECT_EQ(hits[0].cardID, SurvivalistPassive::CARD_ID);
  EXPECT_EQ(hits[0].target, static_cast<ICharacter*>(owner));
  EXPECT_EQ(hits[0].card, hits.back().card);  // one card, made once

  survivalist.End();
  // A step already waiting when End is called may still land. The count is taken after a short run
  // and then has to hold still for a full second.
  Run(0.3f);
  const size_t afterEnd = hits.size();
  Run(1.0f);
  EXPECT_EQ(hits.size(), afterEnd);
  // A later start runs a single step: the end mark stays.
  survivalist.Start(owner);
  Run(1.0f);
  EXPECT_EQ(hits.size(), afterEnd + 1);
}

// The limit is inclusive: 40 of 100 fires and 41 does not. The Overgrowth row is at 10, far inside
// the range, so only the status can be holding it back.
INSTANTIATE_TEST_SUITE_P(ClassPassivesSurvivalist, SurvivalistTest,
                         ::testing::Values(SurvivalCase{"AtFortyPercent", 40, false, true},
                                           SurvivalCase{"AtFortyOnePercent", 41, false, false},
                                           SurvivalCase{"OvergrowthHoldsItBack", 10, true, false}),
                         [](const ::testing::TestParamInfo<SurvivalCase>& i) { return std::string(i.param.name); });

TEST_F(ClassPassivesRulesTest, SurvivalistOnTheEnemySideWatchesOnce) {
  foe->SetHealth(10);
  SurvivalistPassive survivalist;
  survivalist.Start(foe);
  Run(1.0f);
  // The foe stays at 10 percent for the whole second, so a repeating watch would have fired
  // several times; on this side it must act once and stop.
  EXPECT_EQ(hits.size(), 1u);
}

}  // namespace
}  // namespace passives_test
