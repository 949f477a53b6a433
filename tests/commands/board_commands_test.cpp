// The board, cast, channel and minion commands in the small battle (three heroes against three
// monsters): who moves where and who refuses to, what an interruption does to each side's cast,
// the channel markers the channel commands leave, and the minions a summon wave and an upgrade
// make.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/ai_controller.h"
#include "battle/minion_status.h"
#include "board/damage_effects.h"
#include "commands/board_commands.h"
#include "commands/channel_commands.h"
#include "commands/flow_commands.h"
#include "commands/minion_commands.h"
#include "effects/appliers_scene_support.h"
#include "engine/core/random.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/settings/settings.h"
#include "status/channel_status_effects.h"
#include "support/floating_text.h"

namespace board_commands_test {
namespace {

using appliers_test::EffectSceneTest;

class BoardCommandsTest : public EffectSceneTest {
 protected:
  void SetUp() override {
    EffectSceneTest::SetUp();
    Settings::SetLanguage(Localizer::Languages::English);  // battle words show in English only
    RegisterDamageEffectsTemplates();
    test_support::ClearFloatingTexts();
    // The enemy's AI would think again after a move and cast cards whose scripts the small battle
    // lacks; its think is the AI's own business.
    if (auto* ai = enemy()->GetComponent<AIController>()) engine::DestroyImmediate(ai);
  }
  void Run(const std::shared_ptr<Command>& c) {
    c->AddToQueue();
    Drain();
    Frame();  // the move runs at the ends of the next two frames
    Frame();
  }
  bool ShowsStasis() {
    for (const std::string& w : test_support::FloatingTexts())
      if (w == "STASIS") return true;
    return false;
  }
  static void Stasis(HeroVisual* h) { h->Effects()->Set(HeroEffects::Stasis); }
  static void Flag(HeroVisual* h, HeroEffects f) { h->Effects()->Set(f); }
  static void Boss(HeroVisual* h) { h->heroAsset->IsBoss = true; }
};

// The pull swaps the target with the enemy hero of the caster's lane, unless either is held in
// place; only the target's own stasis says so.
TEST_F(BoardCommandsTest, PullSwapsTheTargetIntoTheCastersLaneUnlessEitherIsHeld) {
  struct Row {
    const char* name;
    std::function<void(HeroVisual* target, HeroVisual* other)> hold;
    bool moves;
    bool stasisShown;
  };
  const Row rows[] = {
      {"free", [](HeroVisual*, HeroVisual*) {}, true, false},
      {"other is a boss", [](HeroVisual*, HeroVisual* o) { Boss(o); }, false, false},
      {"other in stasis", [](HeroVisual*, HeroVisual* o) { Stasis(o); }, false, false},
      {"target in stasis", [](HeroVisual* t, HeroVisual*) { Stasis(t); }, false, true},
      {"target has the boss passive", [](HeroVisual* t, HeroVisual*) { Flag(t, HeroEffects::Enchant_BossPassive); },
       false, false},
      {"other is immovable", [](HeroVisual*, HeroVisual* o) { Flag(o, HeroEffects::Enchant_ImmovablePassive); }, false,
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    HeroVisual* target = Foe(1);
    HeroVisual* other = Foe(0);
    r.hold(target, other);
    test_support::ClearFloatingTexts();
    Run(std::make_shared<ApplyPullCommand>(target, Ally(0), nullptr));
    EXPECT_EQ(FoeSlot(0)->Character() == target, r.moves);
    EXPECT_EQ(FoeSlot(1)->Character() == other, r.moves);
    EXPECT_EQ(ShowsStasis(), r.stasisShown);
    // Back to the start for the next row.
    if (r.moves) Run(std::make_shared<ApplyPullCommand>(other, Ally(0), nullptr));
    ASSERT_EQ(FoeSlot(0)->Character(), Foe(0));
    for (HeroVisual* h : {target, other}) {
      h->heroAsset->IsBoss = false;
      for (HeroEffects f :
           {HeroEffects::Stasis, HeroEffects::Enchant_BossPassive, HeroEffects::Enchant_ImmovablePassive})
        h->Effects()->Unset(f);
    }
  }
  EXPECT_EQ(NewErrors(), 0);
}

// A pulled minion takes the summon slot of the caster's lane; the minion there takes its place.
TEST_F(BoardCommandsTest, PulledMinionTradesPlacesWithTheMinionOfTheCastersLane) {
  Minion* far = Summon(enemy(), 2);
  Minion* near = Summon(enemy(), 0);
  Run(std::make_shared<ApplyPullCommand>(far, Ally(0), nullptr));
  EXPECT_EQ(far->MyBoardSlot(), FoeSlot(3));
  EXPECT_EQ(near->MyBoardSlot(), FoeSlot(5));
  EXPECT_EQ(NewErrors(), 0);
}

// The neighbour of the left lane is the middle one, of the middle lane either side with even odds;
// a minion moves into an empty neighbour slot.
TEST_F(BoardCommandsTest, DisruptSwapsWithTheNeighbourOfTheLane) {
  HeroVisual* left = Foe(0);
  Run(std::make_shared<DisruptCommand>(local()->ID(), left->ID(), -1, true));
  EXPECT_EQ(FoeSlot(1)->Character(), left);
  Run(std::make_shared<DisruptCommand>(local()->ID(), left->ID(), 0, true));  // a named neighbour
  ASSERT_EQ(FoeSlot(0)->Character(), left);

  int sawLeft = 0, sawRight = 0;
  for (int seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    auto disrupt = std::make_shared<DisruptCommand>(local()->ID(), Foe(1)->ID(), -1, true);
    const int neighbour = disrupt->_neighborBS->ID;
    EXPECT_TRUE(neighbour == 0 || neighbour == 2) << neighbour;
    (neighbour == 0 ? sawLeft : sawRight)++;
  }
  EXPECT_GT(sawLeft, 0);
  EXPECT_GT(sawRight, 0);

  Minion* m = Summon(enemy(), 2);
  Run(std::make_shared<DisruptCommand>(local()->ID(), m->ID(), -1, true));
  EXPECT_EQ(m->MyBoardSlot(), FoeSlot(4)) << "into the empty slot of the middle lane";
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BoardCommandsTest, TeleportTradesSlotsAndCountsAsADashUnlessEitherIsInStasis) {
  HeroVisual* caster = Ally(0);
  HeroVisual* target = Ally(2);
  Stasis(target);
  Run(std::make_shared<TeleportCommand>(target->ID(), caster->ID(), nullptr));
  EXPECT_TRUE(ShowsStasis());
  EXPECT_EQ(AllySlot(0)->Character(), caster);
  target->Effects()->Unset(HeroEffects::Stasis);

  std::make_shared<TeleportCommand>(target->ID(), caster->ID(), nullptr)->StartCommandExecution();
  EXPECT_EQ(AllySlot(2)->Character(), caster);
  EXPECT_EQ(AllySlot(0)->Character(), target);
  EXPECT_TRUE(caster->Effects()->Dashed);
  EXPECT_EQ(NewErrors(), 0);
}

// An enemy loses its cast, draws and thinks again; an ally gets its card back. A hero that carries
// the boss passive is left alone.
TEST_F(BoardCommandsTest, InterruptStopsACastByItsSide) {
  auto cast = [](HeroVisual* h) {
    h->CastFromHero(engine::GameObject::Create("Bare card", h->gameObject()->transform()), true);
  };
  HeroVisual* boss = Foe(2);
  cast(boss);
  Flag(boss, HeroEffects::Enchant_BossPassive);
  std::make_shared<InterruptCastCommand>(boss->ID())->StartCommandExecution();
  EXPECT_TRUE(boss->casting);
  boss->InterruptAndRefund();

  HeroVisual* foe = Foe(1);
  cast(foe);
  Command::Clear();
  std::make_shared<InterruptCastCommand>(foe->ID())->StartCommandExecution();
  EXPECT_FALSE(foe->casting);
  ASSERT_FALSE(Command::CommandQueue().empty());
  EXPECT_NE(dynamic_cast<AIThinkCommand*>(Command::CommandQueue().back().get()), nullptr);
  Command::Clear();

  HeroVisual* ally = Ally(1);
  cast(ally);
  std::make_shared<InterruptCastCommand>(ally->ID())->StartCommandExecution();
  EXPECT_FALSE(ally->casting);
  EXPECT_TRUE(Command::CommandQueue().empty()) << "a refund throws nothing away";
  // The bare cards carry no battle card, which the refunds log; nothing else is asked of them.
}

// The damage and heal channels keep their tick count and refuse a hero in stasis; the generic one
// does not. Markers stack in amount, never decay, and count among a hero's statuses.
TEST_F(BoardCommandsTest, ChannelCommandsLeaveMarkersThatNeverDecay) {
  HeroVisual* hero = Foe(0);
  const int id = hero->ID();
  const int caster = Ally(0)->ID();
  Run(std::make_shared<ChannelDealDamageCommand>(id, caster, 6, 3, 3, nullptr));
  Run(std::make_shared<ChannelDealDamageCommand>(id, caster, 4, 5, 2, nullptr));
  Run(std::make_shared<ChannelHealCommand>(id, caster, 0, 3, 3, nullptr));  // amount 0: nothing
  auto damage = BaseStatusEffect::GetEffects(EffectID::Damage_Channeled, id);
  ASSERT_EQ(damage->size(), 1u);
  auto* marker = static_cast<StatusEffect_ChanneledDamage*>(damage->front());
  EXPECT_EQ(marker->Amount(), 10);
  EXPECT_EQ(marker->Duration(), 3) << "the first duration stays";
  EXPECT_EQ(marker->numTicks, 2) << "the last channel's ticks";
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Heal_Channeled, id));

  Stasis(hero);
  Run(std::make_shared<ChannelHealCommand>(id, caster, 5, 3, 3, nullptr));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Heal_Channeled, id));
  EXPECT_TRUE(ShowsStasis());
  Run(std::make_shared<ChannelCommand>(id, caster, 2, 3, 3, nullptr));
  ASSERT_TRUE(BaseStatusEffect::HasEffect(EffectID::Generic_Channeled, id)) << "no stasis check";
  auto* generic =
      static_cast<StatusEffect_Channel*>(BaseStatusEffect::GetEffects(EffectID::Generic_Channeled, id)->front());
  EXPECT_EQ(generic->numTicks, 0);
  EXPECT_FLOAT_EQ(generic->figures.tickInterval, 0) << "no ticks: no interval, nothing divided by 0";
  hero->Effects()->Unset(HeroEffects::Stasis);

  for (int turn = 0; turn < 3; ++turn) {
    EventTurnStarted::Trigger(this, EventTurnStarted(enemy()));
    EventTurnEnded::Trigger(this, EventTurnEnded(enemy()));
    Frame();
  }
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(id), 2);
  EXPECT_EQ(NewErrors(), 0);
}

// A summon wave over a living minion of a promoting card carries its health and attack; over a
// dead one it does not. The minion there dies to make room.
TEST_F(BoardCommandsTest, SummonWavePromotesOnlyOverALivingMinion) {
  auto wave = std::make_shared<CardAsset>();
  wave->ID = "test-wave";
  wave->name = "Test Wave";
  wave->Attack = 2;
  wave->MaxHealth = 5;
  wave->Promote = true;
  AssetServices::Get().CardFromID = [&](const std::string& id, bool) { return id == wave->ID ? wave : nullptr; };
  int deaths = 0;
  EventSummonDied::Handler onDied{[&](void*, EventSummonDied&) { ++deaths; }};
  EventSummonDied::Subcribe(onDied);
  for (int lane : {1, 2}) {
    const bool oldAlive = lane == 1;
    SCOPED_TRACE(oldAlive ? "over a living minion" : "over a dead minion");
    Minion* old = Summon(local(), lane, 7);
    if (!oldAlive) old->Replace();
    deaths = 0;
    local()->PlayASummonFromWave(wave->ID, 3 + lane, Ally(lane));
    Drain();
    EXPECT_EQ(deaths, 1) << "the minion there is replaced";
    auto* fresh = dynamic_cast<Minion*>(AllySlot(3 + lane)->Character());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->SummonCard, wave);
    EXPECT_EQ(fresh->PromotedHP(), oldAlive ? 7 : 0);
    EXPECT_EQ(fresh->PromotedAttack(), oldAlive ? 1 : 0);
  }
  EventSummonDied::Unsubcribe(onDied);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(BoardCommandsTest, UpgradeMinionAddsFlatAttackAndHealth) {
  Minion* m = Summon(local(), 0, 10);
  const int attack = m->AttackDamage();
  const int health = m->Health();
  Run(std::make_shared<UpgradeMinionCommand>(m, 3, 4));
  EXPECT_EQ(m->AttackDamage(), attack + 3);
  EXPECT_EQ(m->Health(), health + 4);
  Run(std::make_shared<UpgradeMinionCommand>(m, -2, 0));
  EXPECT_EQ(m->AttackDamage(), attack + 3) << "values of 0 or below change nothing";
  m->SummonCard->Trap = true;
  Run(std::make_shared<UpgradeMinionCommand>(m, 3, 0));
  EXPECT_EQ(m->AttackDamage(), attack + 3) << "a trap keeps its attack";
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace board_commands_test
