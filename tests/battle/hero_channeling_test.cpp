// A hero's channel: its hits on the timer, each aimed at the target location's occupant at that
// moment, and its end when the hits run out, the hero moves or dies, or another channel replaces
// it. Also the RemoveImmune card effect and the preview clear.

#include <climits>

#include "battle/hero_channeling.h"
#include "battle/preview_hero_card_damage.h"
#include "board/board_target_location.h"
#include "board/preview_damage.h"
#include "commands/card_effect_index.h"
#include "effects/status_appliers/remove_immune.h"
#include "effects/statuses/hex_effects.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "minion_support.h"
#include "recorded_statuses.h"
#include "spells/game_fx_manager.h"
#include "spells/spell_effect_base.h"
#include "spells/spell_effect_generic.h"
#include "spells/spell_effect_registry.h"
#include "support/standing_projectiles.h"

namespace {

using minion_test::MinionBoardTest;

// What the channel's spell effect was aimed at, hit by hit; and the hit (1 the first) whose
// firing fails, 0 for none.
std::vector<ICharacter*> gAimed;
int gFailOnHit = 0;

// The card's spell effect, as the effect index names it: each firing notes its destination and
// ends its run at once (what a run shows and does is the spell effects' own concern).
class ChannelProbeSpell : public SpellEffect_Instant {
 protected:
  void Fire_Start() override {
    if (gFailOnHit > 0 && static_cast<int>(gAimed.size()) + 1 >= gFailOnHit) throw std::runtime_error("hit failed");
    gAimed.push_back(DestinationCharacter());
    End();
  }
};

class HeroChannelingTest : public MinionBoardTest {
 protected:
  void SetUp() override {
    MinionBoardTest::SetUp();
    gAimed.clear();
    gFailOnHit = 0;
    // The hero object brings its channel along, as the hero template does.
    channel = knight->Channeling();
    ASSERT_NE(channel, nullptr);
    // The scene's effect index hands every card the probe as its spell effect.
    SpellEffectRegistry::Register<ChannelProbeSpell>("TestChannelProbe");
    auto* index = engine::GameObject::Create("CardFX")->AddComponent<CardFXManager>();
    index->DefaultFX = std::make_shared<SpellEffectAsset>();
    index->DefaultFX->Script = "TestChannelProbe";
    // The knight's portrait, showing the cast until the channel puts the skin's picture back.
    portrait = engine::GameObject::Create("Portrait", knight->transform())->AddComponent<engine::Image>();
    knight->view.HeroPortraitImage = portrait;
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
    gAimed.clear();
    MinionBoardTest::TearDown();
  }

  // Whether the portrait shows the skin's picture again; the cast's picture is put on it first.
  void ShowCast() { portrait->SetSprite("casting"); }
  bool PortraitRestored() const { return portrait->sprite() != "casting"; }
  bool SpellEffectLeft() const { return engine::GameObject::FindObjectOfType<SpellEffectBase>() != nullptr; }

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
  engine::Image* portrait = nullptr;
  std::vector<ICharacter*>& aimed = gAimed;
  std::vector<std::shared_ptr<CardLogic>> cards;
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
  ShowCast();
  channel->StartChannel(enemySlots[4], card.get());
  EXPECT_TRUE(channel->IsActive);
  EXPECT_EQ(channel->TotalHits(), 7);
  Frames(1);
  EXPECT_EQ(aimed.size(), 1u);  // the first hit as its spell effect starts, at the empty slot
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
  EXPECT_TRUE(PortraitRestored());
  Frames(1);
  EXPECT_FALSE(SpellEffectLeft());  // one spell effect served every hit and went with the channel
}

// A multihit card's extra hits are counted when its channel starts, for the target it starts on:
// a count a preview left behind (aimed elsewhere, or long ago) does not decide them.
TEST_F(HeroChannelingTest, AMultihitCardCountsItsExtraHitsForTheTargetItStartsOn) {
  auto asset = std::make_shared<CardAsset>();
  asset->name = "Creeping Doom";
  asset->TotalHits = 2;
  asset->HitGapDelay = 0.5f;
  asset->AbilityScriptName = "DealDamageIncreaseMultihitPerHex";
  asset->specialAbilityAmount = 1;
  asset->specialAbilityAmount2 = 2;  // one more hit per 2 hex
  asset->specialAbilityAmount3 = 3;  // at most 3 more
  auto card = CardLogic::Create(asset, local, knight, 700100);
  cards.push_back(card);
  Minion* m = Summon(MinionCard("Goblin", 0, 50), enemy, 1, 400100);
  BaseStatusEffect::Add<StatusEffect_Hex>(m->ID(), knight->ID(), 1, 7, 0, false);
  Frames(1);
  for (int stale : {0, 9}) {
    SCOPED_TRACE(stale);
    card->HitBonusAmount = stale;
    channel->StartChannel(enemySlots[4], card.get());
    EXPECT_EQ(channel->TotalHits(), 2 + 3);
    channel->StopChannel();
  }
}

TEST_F(HeroChannelingTest, MovingOrDyingStopsTheChannel) {
  struct Case {
    const char* name;
    bool die;
    bool portraitRestored;
  };
  const Case cases[] = {{"moved", false, true}, {"died", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    endedCount = 0;
    aimed.clear();
    ShowCast();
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
    EXPECT_EQ(PortraitRestored(), c.portraitRestored);  // a dead hero's portrait is not put back
    SecondsPass(2.0f);
    EXPECT_EQ(aimed.size(), 2u);  // no hit after the stop
    EXPECT_FALSE(SpellEffectLeft()) << "the stopped channel's spell effect goes with it";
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
  Frames(1);
  EXPECT_FALSE(SpellEffectLeft()) << "neither channel leaves its spell effect behind";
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

  // A hit whose firing fails ends the channel through its stop, and the failure is logged.
  aimed.clear();
  gFailOnHit = 2;
  auto failing = ChannelCard(5, 0.5f);
  channel->StartChannel(enemySlots[4], failing.get());
  SecondsPass(0.75f);
  EXPECT_EQ(aimed.size(), 1u);
  EXPECT_FALSE(channel->IsActive);
  EXPECT_EQ(endedCount, 3);
  EXPECT_EQ(Logged(engine::LogType::Error, "hit failed"), 1);
}

// What a channel keeps between its hits may go while it runs: the character the last hit was
// aimed at, the lane's marker. The channel finds each gone instead of reading what is no longer
// there.
TEST_F(HeroChannelingTest, WhatTheChannelKeepsBetweenHitsMayGoWhileItRuns) {
  {
    SCOPED_TRACE("the aimed-at minion goes");
    aimed.clear();
    Minion* m = Summon(MinionCard("Goblin", 0, 10), enemy, 1, 400300);
    channel->StartChannel(enemySlots[4], ChannelCard(4, 0.5f).get());
    ASSERT_EQ(channel->ActiveTarget(), m);
    engine::Destroy(m->gameObject());
    Frames(1);
    EXPECT_EQ(channel->ActiveTarget(), nullptr);
    channel->StopChannel();
    Frames(1);
  }
  {
    SCOPED_TRACE("the lane's marker goes");
    aimed.clear();
    channel->StartChannel(enemySlots[4], ChannelCard(3, 0.5f).get());
    Frames(1);
    ASSERT_EQ(aimed.size(), 1u);
    engine::Destroy(enemySlots[4]->TargetLocation->gameObject());
    enemySlots[4]->TargetLocation = nullptr;
    Frames(1);
    SecondsPass(1.25f);
    EXPECT_EQ(channel->HitsMade(), 3);  // the later hits go on, aimed at nothing
    ASSERT_EQ(aimed.size(), 3u);
    EXPECT_EQ(aimed[2], nullptr);
  }
}

// The effect registry's looping channel effect stands on the hero while it channels and goes with
// the channel.
TEST_F(HeroChannelingTest, TheLoopingChannelEffectStandsOnTheHeroWhileItChannels) {
  static engine::GameObject* made = nullptr;
  engine::Templates::Register(std::string(GameFXManager::ROOT) + "Generic FX/FX_Gen_Loop_Channel", [] {
    made = engine::GameObject::Create("ChannelLoop");
    return made;
  });
  engine::GameObject::Create("GameFX")->AddComponent<GameFXManager>();
  auto card = ChannelCard(2, 0.5f);
  channel->StartChannel(enemySlots[4], card.get());
  engine::Ref<engine::GameObject> loop = made;
  ASSERT_TRUE(loop.get());
  EXPECT_EQ(loop->transform()->parent(), knight->transform());
  SecondsPass(0.75f);
  EXPECT_TRUE(loop.get());
  SecondsPass(0.5f);
  Frames(1);
  EXPECT_FALSE(channel->IsActive);
  EXPECT_FALSE(loop.get());
}

class RemoveImmuneTest : public MinionBoardTest {
 protected:
  void SetUp() override {
    MinionBoardTest::SetUp();
    recorded = std::make_unique<battle_test::RecordedStatuses>(calls);
  }
  void TearDown() override {
    recorded.reset();
    MinionBoardTest::TearDown();
  }
  std::vector<battle_test::StatusCall> calls;
  std::unique_ptr<battle_test::RecordedStatuses> recorded;
};

TEST_F(RemoveImmuneTest, StripsEveryImmuneStatusFromALivingHeroOnly) {
  ASSERT_TRUE(AbilityEffectsRegistry::Has("RemoveImmune"));
  auto effect = AbilityEffectsRegistry::Create("RemoveImmune");
  test_support::RegisterStandingProjectiles();
  test_support::Shots shots;
  effect->Caster = knight;
  BaseStatusEffect* ogresImmune = recorded->Put(ogre->ID(), {EffectID::Immune}, 7, EffectTypeID::Buff)[0];
  recorded->Put(ogre->ID(), {EffectID::Ward}, 2, EffectTypeID::Buff);
  effect->Execute(enemySlots[1], true);
  const int immune = static_cast<int>(EffectID::Immune);
  EXPECT_EQ(calls, (std::vector<battle_test::StatusCall>{{"remove", immune, ogre->ID(), 7}}));
  EXPECT_TRUE(ogresImmune->Ended());
  // The plain card projectile, from the caster to the slot, carrying no amount and no kind.
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].from, knight->gameObject());
  EXPECT_EQ(shots[0].to, enemySlots[1]->gameObject());
  EXPECT_EQ(shots[0].amount, 0);
  EXPECT_FALSE(shots[0].dtDamage || shots[0].dtHeal || shots[0].dtArmor);

  calls.clear();
  Minion* m = Summon(MinionCard("Goblin", 0, 10), enemy, 0, 400100);
  m->Effects->Set(MinionEffects::Immune);
  recorded->Put(m->ID(), {EffectID::Immune}, 1, EffectTypeID::Buff);
  recorded->Put(ogre->ID(), {EffectID::Immune}, 1, EffectTypeID::Buff);
  calls.clear();
  effect->Execute(enemySlots[3], false);  // a minion
  effect->Execute(enemySlots[5], false);  // an empty slot
  effect->Execute(nullptr, false);
  ogre->SetState(HeroState::Dead);
  effect->Execute(enemySlots[1], false);  // a dead hero
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(shots.size(), 1u) << "no projectile without the default visuals";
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
