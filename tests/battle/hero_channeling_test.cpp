// A hero's channel: its hits on the timer, each aimed at the target location's occupant at that
// moment, and its end when the hits run out, the hero moves or dies, or another channel replaces
// it. Also the RemoveImmune card effect and the preview clear.

#include <climits>

#include "battle/hero_channeling.h"
#include "battle/preview_hero_card_damage.h"
#include "board/preview_damage.h"
#include "board/board_target_location.h"
#include "effects/remove_immune.h"
#include "minion_support.h"
#include "status_registry_recorder.h"
#include "support/standing_projectiles.h"

namespace {

using minion_test::MinionBoardTest;

class HeroChannelingTest : public MinionBoardTest {
 protected:
  void SetUp() override {
    MinionBoardTest::SetUp();
    // The hero object brings its channel along, as the hero template does.
    channel = knight->gameObject()->GetComponent<HeroChanneling>();
    if (!channel) channel = knight->gameObject()->AddComponent<HeroChanneling>();
    if (!ogre->gameObject()->GetComponent<HeroChanneling>()) ogre->gameObject()->AddComponent<HeroChanneling>();
    HeroChannelingLinks::GetTarget = [this](BoardTargetLocation* loc, Player*, CardLogic*) {
      if (failOnHit > 0 && ++resolved >= failOnHit) throw std::runtime_error("target gone");
      return loc ? loc->_boardSlot : nullptr;
    };
    HeroChannelingLinks::CreateSpellEffect = [this](CardLogic*, BoardSlot*, BoardSlot* target, HeroVisual*) {
      aimed.push_back(target ? target->Character() : nullptr);
      spell = engine::GameObject::Create("Spell");
      return spell;
    };
    HeroChannelingLinks::ActivateSpellEffect = [this](engine::GameObject* fx, BoardSlot*, BoardSlot* target) {
      EXPECT_EQ(fx, spell);
      aimed.push_back(target ? target->Character() : nullptr);
    };
    HeroChannelingLinks::RestorePortrait = [this](HeroVisual* hero) { portraits += hero == knight; };
    EventChannelEnded::Subcribe(ended);
    // A marker on the enemy's middle summon slot.
    engine::GameObject* marker = engine::GameObject::Create("Marker", enemySlots[4]->gameObject()->transform());
    auto* loc = marker->AddComponent<BoardTargetLocation>();
    loc->_boardSlot = enemySlots[4];
    enemySlots[4]->TargetLocation = loc;
    Frames(1);  // the channel listens from its start
  }

  void TearDown() override {
    EventChannelEnded::Unsubcribe(ended);
    HeroChannelingLinks::Reset();
    MinionBoardTest::TearDown();
  }

  std::shared_ptr<CardLogic> ChannelCard(int totalHits, float gap, int bonus = 0) {
    auto c = std::make_shared<CardAsset>();
    c->name = "Beam";
    c->TotalHits = totalHits;
    c->HitGapDelay = gap;
    auto logic = CardLogic::Create(c, local, knight, 700000 + static_cast<int>(cards.size()));
    logic->HitBonusAmount = bonus;
    cards.push_back(logic);
    return logic;
  }

  HeroChanneling* channel = nullptr;
  engine::GameObject* spell = nullptr;
  std::vector<ICharacter*> aimed;
  std::vector<std::shared_ptr<CardLogic>> cards;
  int portraits = 0;
  int failOnHit = 0;
  int resolved = 0;
  int endedCount = 0;
  CardLogic* endedCard = nullptr;
  EventHandler<EventChannelEnded> ended{[this](void*, EventChannelEnded& e) {
    ++endedCount;
    endedCard = e.Card;
  }};
};

TEST_F(HeroChannelingTest, SevenHitsOnTheTimerEachAtWhateverStandsThere) {
  knight->Effects()->Set(HeroEffects::AdrenalineRush);
  knight->Effects()->Set(HeroEffects::MantraOfCelerity);
  auto card = ChannelCard(3, 0.5f, 2);
  channel->StartChannel(enemySlots[4], card.get());
  EXPECT_TRUE(channel->IsActive);
  EXPECT_EQ(channel->TotalHits(), 7);
  EXPECT_EQ(aimed.size(), 1u);  // the first hit at once, at the empty slot
  ICharacter* placeholder = aimed[0];
  EXPECT_NE(dynamic_cast<EmptySlot*>(placeholder), nullptr);
  // A minion steps into the location: the later hits go to it.
  Minion* m = Summon(MinionCard("Goblin", 0, 10), enemy, 1, 400100);
  SecondsPass(0.25f);
  EXPECT_EQ(aimed.size(), 1u);
  SecondsPass(0.5f);
  EXPECT_EQ(aimed.size(), 2u);
  EXPECT_EQ(aimed[1], m);
  EXPECT_EQ(channel->ActiveTarget(), m);
  SecondsPass(2.5f);
  EXPECT_EQ(aimed.size(), 7u);
  EXPECT_EQ(endedCount, 0);
  SecondsPass(0.5f);
  EXPECT_EQ(aimed.size(), 7u);
  EXPECT_EQ(endedCount, 1);
  EXPECT_EQ(endedCard, card.get());
  EXPECT_FALSE(channel->IsActive);
  EXPECT_EQ(channel->Card(), nullptr);
  EXPECT_EQ(portraits, 1);
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("Spell"), nullptr);  // the spell effect went with it
}

TEST_F(HeroChannelingTest, MovingOrDyingStopsTheChannel) {
  struct Case {
    const char* name;
    bool die;
    int portraits;
  };
  const Case cases[] = {{"moved", false, 1}, {"died", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    endedCount = 0;
    portraits = 0;
    aimed.clear();
    auto card = ChannelCard(5, 0.5f);
    channel->StartChannel(enemySlots[4], card.get());
    SecondsPass(0.75f);
    ASSERT_EQ(aimed.size(), 2u);
    // Another hero's move leaves the channel running.
    EventHeroMoved::Trigger(nullptr, EventHeroMoved(ogre, nullptr, nullptr, nullptr, false, false, true));
    EXPECT_TRUE(channel->IsActive);
    if (c.die) {
      knight->SetState(HeroState::Dead);
      EventHeroDied::Trigger(nullptr, EventHeroDied(knight, ogre->ID(), EventHeroDied::Death::Killed));
    } else {
      EventHeroMoved::Trigger(nullptr, EventHeroMoved(knight, nullptr, nullptr, nullptr, false, false, true));
    }
    EXPECT_FALSE(channel->IsActive);
    EXPECT_EQ(endedCount, 1);
    EXPECT_EQ(portraits, c.portraits);  // a dead hero's portrait is not put back
    SecondsPass(2.0f);
    EXPECT_EQ(aimed.size(), 2u);  // no hit after the stop
    knight->SetState(HeroState::Alive);
  }
}

TEST_F(HeroChannelingTest, ASecondChannelReplacesTheFirstWithoutAnEndRecord) {
  auto first = ChannelCard(4, 0.5f);
  auto second = ChannelCard(2, 0.5f);
  channel->StartChannel(enemySlots[4], first.get());
  channel->StartChannel(enemySlots[4], second.get());
  EXPECT_EQ(endedCount, 0);
  EXPECT_EQ(channel->Card(), second.get());
  SecondsPass(2.0f);
  EXPECT_EQ(aimed.size(), 3u);  // first's opening hit, then second's two
  EXPECT_EQ(endedCount, 1);
  EXPECT_EQ(endedCard, second.get());
}

TEST_F(HeroChannelingTest, AuthoringErrorsAndFailingHits) {
  // No hits: logged, nothing aimed, and the channel ends at once, leaving the hero idle.
  auto none = ChannelCard(0, 0.5f);
  channel->StartChannel(enemySlots[4], none.get());
  EXPECT_EQ(Logged(engine::LogType::Error, "Total Hits is zero! Beam"), 1);
  EXPECT_TRUE(aimed.empty());
  EXPECT_FALSE(channel->IsActive);
  EXPECT_EQ(endedCount, 1);

  // No delay: logged, and the hits come a frame apart.
  auto quick = ChannelCard(3, 0.0f);
  channel->StartChannel(enemySlots[4], quick.get());
  EXPECT_EQ(Logged(engine::LogType::Error, "Delay is zero! Beam"), 1);
  Frames(5);
  EXPECT_EQ(aimed.size(), 3u);
  EXPECT_EQ(endedCount, 2);

  // A hit whose target cannot be resolved ends the channel through its stop.
  aimed.clear();
  failOnHit = 2;
  auto failing = ChannelCard(5, 0.5f);
  channel->StartChannel(enemySlots[4], failing.get());
  SecondsPass(0.75f);
  EXPECT_EQ(aimed.size(), 1u);
  EXPECT_FALSE(channel->IsActive);
  EXPECT_EQ(endedCount, 3);
  EXPECT_EQ(Logged(engine::LogType::Error, "target gone"), 1);
}

class RemoveImmuneTest : public MinionBoardTest {
 protected:
  void SetUp() override {
    MinionBoardTest::SetUp();
    battle_test::RecordStatusRegistryCalls(calls);
  }
  std::vector<battle_test::LinkCall> calls;
};

TEST_F(RemoveImmuneTest, StripsEveryImmuneStatusFromALivingHeroOnly) {
  ASSERT_TRUE(AbilityEffectsRegistry::Has("RemoveImmune"));
  auto effect = AbilityEffectsRegistry::Create("RemoveImmune");
  test_support::RegisterStandingProjectiles();
  test_support::Shots shots;
  effect->Caster = knight;
  effect->Execute(enemySlots[1], true);
  const int immune = static_cast<int>(EffectID::Immune);
  EXPECT_EQ(calls, (std::vector<battle_test::LinkCall>{{"remove", immune, ogre->ID(), INT_MAX}}));
  // The plain card projectile, from the caster to the slot, carrying no amount and no kind.
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].from, knight->gameObject());
  EXPECT_EQ(shots[0].to, enemySlots[1]->gameObject());
  EXPECT_EQ(shots[0].amount, 0);
  EXPECT_FALSE(shots[0].dtDamage || shots[0].dtHeal || shots[0].dtArmor);

  calls.clear();
  Minion* m = Summon(MinionCard("Goblin", 0, 10), enemy, 0, 400100);
  m->Effects->Set(MinionEffects::Immune);
  calls.clear();
  effect->Execute(enemySlots[3], false);  // a minion
  effect->Execute(enemySlots[5], false);  // an empty slot
  effect->Execute(nullptr, false);
  ogre->SetState(HeroState::Dead);
  effect->Execute(enemySlots[1], false);  // a dead hero
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(shots.size(), 1u) << "no projectile without the default visuals";
  battle_test::ClearStatusRegistryLinks();
}

TEST_F(MinionBoardTest, ClearHeroRemovesTheFirstCardsPreviewFromEverySlot) {
  auto* preview = knight->gameObject()->AddComponent<PreviewHeroCardDamage>();
  for (BoardSlot* slot : {enemySlots[0], enemySlots[1]})
    slot->PreviewDamage = slot->gameObject()->AddComponent<PreviewDamage>();
  Frames(1);
  // The knight's first hand card is a damage card, forecast on both slots.
  AbilityEffectsRegistry::Register<minion_test::RecordingEffect>("DealDamageToTarget");
  auto asset = std::make_shared<CardAsset>();
  asset->name = "Cleave";
  asset->AbilityScriptName = "DealDamageToTarget";
  auto card = CardLogic::Create(asset, local, knight);
  ASSERT_TRUE(card);
  for (BoardSlot* slot : {enemySlots[0], enemySlots[1]}) PreviewDamage::Add(knight, slot, card.get());
  ASSERT_EQ(enemySlots[0]->PreviewDamage->TotalDamageSources(), 1);

  preview->_list = {enemySlots[0], enemySlots[1]};
  preview->ClearHero();
  EXPECT_EQ(enemySlots[0]->PreviewDamage->TotalDamageSources(), 1) << "no card in hand: nothing to clear";
  knight->heroCards = {card.get()};
  preview->ClearHero();
  for (BoardSlot* slot : {enemySlots[0], enemySlots[1]}) EXPECT_EQ(slot->PreviewDamage->TotalDamageSources(), 0);
  knight->heroCards.clear();
}

}  // namespace
