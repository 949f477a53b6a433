// The statuses that act on what a hero or a minion does, in the small battle: the fixed AP cost of
// a hand (through the set-AP card effect), the card played twice, a minion's frenzy, the traps'
// moments, and the dark seed's hits on its own clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/minion.h"
#include "battle/minion_status.h"
#include "board/hand_visual.h"
#include "commands/card_commands.h"
#include "effects/appliers_scene_support.h"
#include "effects/status_appliers/buff_appliers.h"
#include "foundation/assets/asset_services.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "status/action_status_effects.h"
#include "status/marker_debuffs.h"
#include "status/return_status_effects.h"

namespace card_action_statuses_test {
namespace {

using appliers_test::EffectSceneTest;

// A card effect that counts where it went off.
struct CountingEffect : AbilityEffects {
  std::vector<ICharacter*>* fired = nullptr;
  void ActivateEffect(int, int, int, ICharacter* target, ICharacter*, bool, ::CardLogic*, ::AffectedTargets,
                      ::ComboType, bool) override {
    if (fired) fired->push_back(target);
  }
};

class CardActionStatusTest : public EffectSceneTest {};

// Every card in the hand, and every card added to it meanwhile, costs the status's amount; at its
// end the hand has its own costs again.
TEST_F(CardActionStatusTest, SetAPCostFixesTheHandsCostsWhileItLasts) {
  HeroVisual* hero = Ally(0);
  if (!savedHands.count(hero)) savedHands[hero] = hero->handVis;
  hero->handVis = engine::GameObject::Create("hand")->AddComponent<HandVisual>();
  std::vector<std::shared_ptr<CardLogic>> held;
  for (int cost : {1, 3}) {
    auto card = MakeCard("ApplySetAPCost", 0, 0, 0, ComboType::None, AffectedTargets::Single, hero);
    card->CardAsset->APCost = cost;
    card->ResetAPCost();
    engine::GameObject* go = engine::GameObject::Create("held card");
    go->AddComponent<IDHolder>()->SetUniqueID(card->ID);
    hero->handVis->CardsInHand.push_back(go);
    held.push_back(card);
  }
  auto costs = [&] {
    std::vector<int> out;
    for (auto& c : held) out.push_back(c->CurrentAPCost());
    return out;
  };
  ASSERT_EQ(costs(), (std::vector<int>{1, 3}));
  auto card = MakeCard("ApplySetAPCost", 2, 1, 0, ComboType::Arcana, AffectedTargets::Single, Foe(0));
  Fire(*card, Foe(0), AllySlot(0));
  Drain();
  auto status = BaseStatusEffect::GetEffects(EffectID::SetAP, hero->ID());
  ASSERT_TRUE(status && status->size() == 1u);
  const int fixed = status->front()->Amount();
  EXPECT_EQ(costs(), (std::vector<int>{fixed, fixed}));
  auto drawn = MakeCard("ApplySetAPCost", 0, 0, 0, ComboType::None, AffectedTargets::Single, hero);
  EventCardAddedToHand::Trigger(this, EventCardAddedToHand(hero, drawn.get(), nullptr, true));
  EXPECT_EQ(drawn->CurrentAPCost(), fixed) << "a card drawn meanwhile costs the same";
  BaseStatusEffect::RemoveAllFromObject(hero->ID());
  EXPECT_EQ(costs(), (std::vector<int>{1, 3}));
  EXPECT_EQ(NewErrors(), 0);
}

// The next card the hero plays is played again from a free copy, and the status is gone; unplayed,
// it ends with its side's turn.
TEST_F(CardActionStatusTest, PlayTwicePlaysTheNextCardAgainForFree) {
  HeroVisual* hero = Ally(1);
  auto played = MakeCard("ApplySetAPCost", 0, 1, 0, ComboType::None, AffectedTargets::Single, hero);
  std::shared_ptr<CardAsset> asset = played->CardAsset;
  AssetServices::Get().CardFromID = [asset](const std::string& id, bool) { return id == asset->ID ? asset : nullptr; };
  ASSERT_NE(BaseStatusEffect::Add<StatusEffect_PlayCardMult>(hero->ID(), hero->ID(), 1, 1, played->ID, false), nullptr);
  Frame();
  if (auto* p = gm()->GetComponent<CommandQueueProcessor>()) engine::DestroyImmediate(p);
  Command::Clear();
  EventCardPlayed::Trigger(this, EventCardPlayed(played.get(), hero, Foe(1), false));
  ASSERT_FALSE(Command::CommandQueue().empty());
  auto* replay = dynamic_cast<PlayAnAbilityCardCommand*>(Command::CommandQueue().front().get());
  ASSERT_NE(replay, nullptr);
  std::shared_ptr<CardLogic> copy = CardLogic::Get(replay->_playedCardID);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->ID, played->ID);
  EXPECT_EQ(copy->CurrentAPCost(), 0);
  EXPECT_EQ(replay->_targetedBoardSlotNum, AllySlot(3 + hero->startingBoardSlot->Lane)->ID);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Generic_Channeled, hero->ID()));
  Command::Clear();

  ASSERT_NE(BaseStatusEffect::Add<StatusEffect_PlayCardMult>(hero->ID(), hero->ID(), 1, 1, played->ID, false), nullptr);
  Frame();
  EventTurnEnded::Trigger(this, EventTurnEnded(enemy()));
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Generic_Channeled, hero->ID()));
  EventTurnEnded::Trigger(this, EventTurnEnded(local()));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Generic_Channeled, hero->ID()));
  Command::Clear();
}

// Amount 2 from a card whose frenzy effect has a third value of 1: the minion keeps +2 attack (a
// second application adds nothing), and its removal takes exactly that back with the flag.
TEST_F(CardActionStatusTest, MinionFrenzyRaisesAttackUntilItEnds) {
  Minion* wolf = Summon(local(), 0);
  const int attack = wolf->AttackDamage();
  auto card = MakeCard("ApplyFrenzy", 2, 0, 1);
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(BaseStatusEffect::Add<StatusEffect_Minion_Frenzy>(wolf->ID(), Ally(0)->ID(), 0, 2, card->ID, false),
              nullptr);
    Frame();
  }
  EXPECT_EQ(wolf->AttackDamage(), attack + 2);
  EXPECT_TRUE(wolf->Effects->Has(MinionEffects::Frenzy));
  auto frenzy = BaseStatusEffect::GetEffects(EffectID::Minion_Frenzy, wolf->ID());
  EXPECT_FLOAT_EQ(static_cast<StatusEffect_Minion_Frenzy*>(frenzy->front())->_atkSpeedIncrease, 1.0f);
  EXPECT_TRUE(frenzy->front()->DoesntExpire) << "made for a duration of 0";
  BaseStatusEffect::RemoveAllFromObject(wolf->ID());
  EXPECT_EQ(wolf->AttackDamage(), attack);
  EXPECT_FALSE(wolf->Effects->Has(MinionEffects::Frenzy));
  EXPECT_EQ(NewErrors(), 0);
}

// A trap of kind 0 springs when its hero moves, once; one of kind 1 waits for the hero's cast.
TEST_F(CardActionStatusTest, TrapSpringsOnceOnItsMoment) {
  std::vector<ICharacter*> fired;
  auto trapCard = [&](int kind) {
    auto card = MakeCard("ApplySetAPCost", kind, 0, 0, ComboType::None, AffectedTargets::Single, Foe(0));
    return card;
  };
  auto lay = [&](HeroVisual* on, int kind) {
    auto card = trapCard(kind);
    auto* trap = BaseStatusEffect::Add<StatusEffect_Trap>(on->ID(), Foe(0)->ID(), BaseStatusEffect::DOESNT_EXPIRE, 1,
                                                          card->ID, false);
    auto effect = std::make_shared<CountingEffect>();
    effect->fired = &fired;
    trap->effect = effect;
    trap->cardLogic = card;
    return trap;
  };
  HeroVisual* hero = Ally(1);
  lay(hero, 0);
  lay(Ally(2), 1);
  Frame();
  hero->ActivateTrap(false, true, false);
  EXPECT_TRUE(fired.empty()) << "a move trap waits for a move";
  hero->ActivateTrap(true, false, false);
  ASSERT_EQ(fired, std::vector<ICharacter*>{hero});
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Trap, hero->ID()));
  hero->ActivateTrap(true, false, false);
  EXPECT_EQ(fired.size(), 1u) << "sprung once";
  Ally(2)->ActivateTrap(false, true, false);
  EXPECT_EQ(fired.size(), 2u);
}

// Amount 10 over a Duration of 5 with a tick time of 500 ms: 4 every half second of battle time,
// the first at once, 10 in all. Its bearer's death sends half of it to a living neighbour, once.
TEST_F(CardActionStatusTest, DarkSeedHitsOnItsClockUpToItsAmountAndJumpsOnce) {
  Minion* bearer = Summon(enemy(), 1, 50);
  Minion* neighbour = Summon(enemy(), 0, 50);
  auto card = MakeCard("ApplySetAPCost", 0, 0, 500, ComboType::None, AffectedTargets::Single, Ally(0));
  ASSERT_NE(BaseStatusEffect::Add<StatusEffect_Darkseed>(bearer->ID(), Ally(0)->ID(), 5, 10, card->ID, false), nullptr);
  Frame();
  EXPECT_EQ(bearer->Health(), 46);
  for (int i = 0; i < 52; ++i) Frame();  // 0.5 s
  EXPECT_EQ(bearer->Health(), 42);
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_EQ(bearer->Health(), 40) << "no more than its amount";

  EventSummonDied::Trigger(this, EventSummonDied(bearer, 0));
  auto* seed = static_cast<StatusEffect_Darkseed*>(BaseStatusEffect::GetEffects(EffectID::DOT, bearer->ID())->front());
  auto onNeighbour = BaseStatusEffect::GetEffects(EffectID::DOT, neighbour->ID());
  ASSERT_EQ(onNeighbour->size(), 1u) << "the empty slot beside it is no candidate";
  const int jumped = onNeighbour->front()->Amount();
  EXPECT_GE(jumped, 5) << "half of 10, before the caster's intellect";
  seed->MoveToNewTarget();
  EXPECT_EQ(onNeighbour->front()->Amount(), jumped) << "it jumps only once";

  // A card with no tick time gives a seed that deals nothing, and says so.
  auto bare = MakeCard("ApplySetAPCost", 0, 0, 0, ComboType::None, AffectedTargets::Single, Ally(0));
  Minion* other = Summon(enemy(), 2, 50);
  ASSERT_NE(BaseStatusEffect::Add<StatusEffect_Darkseed>(other->ID(), Ally(0)->ID(), 5, 10, bare->ID, false), nullptr);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(other->Health(), 50);
  EXPECT_EQ(Logged(engine::LogType::Warning, "give no damage per hit"), 1);
}

}  // namespace
}  // namespace card_action_statuses_test
