// The random enemy mutations in the small battle: what each mutation changes on its hero and
// undoes, what its trigger queues, and how the mutation component picks, names, gives again and
// ends them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_run_hooks.h"
#include "battle/calculate.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "board/cast_delay.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "board/status_icon.h"
#include "board/status_icon_placement.h"
#include "commands/board_commands.h"
#include "commands/card_keywords.h"
#include "commands/command.h"
#include "commands/damage_commands.h"
#include "commands/flow_commands.h"
#include "commands/status_applier_commands.h"
#include "effects/appliers_scene_support.h"
#include "effects/lasting_buffs/blossom_and_bone_trios.h"
#include "engine/core/random.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/campaign_types.h"
#include "spells/spell_effect_base.h"
#include "spells/spell_effect_generic.h"
#include "status/mutation_status_effects.h"
#include "status/random_enemy_mutations.h"
#include "status/stat_status_effects.h"

namespace mutation_status_effects_test {
namespace {

template <class T>
std::vector<T*> QueuedOf() {
  std::vector<T*> out;
  for (auto& c : Command::CommandQueue())
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

class MutationTest : public appliers_test::EffectSceneTest {
 protected:
  BaseStatusEffect* Mutate(EffectID id, ICharacter* bearer) {
    BaseStatusEffect* s = RandomEnemyMutations::Give(id, IdOf(bearer));
    EXPECT_NE(s, nullptr) << static_cast<int>(id);
    Frame();
    return s;
  }
  void TurnStarts(Player* side) { EventTurnStarted::Trigger(this, EventTurnStarted(side)); }
};

// On a hero each mutation makes its change of the hero's sheet (its picture card is shown in the
// run test, on the shipped cards); its end undoes the change (Gigantism's health stays). A minion
// bearer gets no change.
TEST_F(MutationTest, EachMutationChangesItsHeroUntilItEnds) {
  struct Row {
    EffectID id;
    std::function<void(HeroVisual*, bool begun)> check;
  };
  HeroVisual* foe = Foe(1);
  HeroStatus* fx = foe->Effects();
  const float lifesteal = fx->LifestealPercent();
  const float reduction = fx->ReduceDamagePercent;
  const int maxHealth = foe->MaxHealth();
  const Row rows[] = {
      {EffectID::Soulstealer,
       [&](HeroVisual*, bool on) { EXPECT_FLOAT_EQ(fx->LifestealPercent(), lifesteal + (on ? 0.5f : 0.0f)); }},
      {EffectID::ThickSkull,
       [&](HeroVisual*, bool on) { EXPECT_EQ(fx->Has(HeroEffects::Enchant_NoMinorDebuffs), on); }},
      {EffectID::CorruptedSkin,
       [&](HeroVisual*, bool on) {
         EXPECT_EQ(fx->Has(HeroEffects::CorruptedSkin), on);
         if (on) {
           auto* skin = fx->Get<Artifact_CorruptedSkin>(HeroEffects::CorruptedSkin);
           ASSERT_NE(skin, nullptr);
           EXPECT_FLOAT_EQ(skin->ReductionPercent(), 0.5f);
           EXPECT_EQ(skin->Artifact, nullptr);
         }
       }},
      {EffectID::HightenedSenses,
       [&](HeroVisual*, bool on) { EXPECT_FLOAT_EQ(fx->ReduceDamagePercent, reduction + (on ? 0.5f : 0.0f)); }},
      {EffectID::Gigantism,
       [&](HeroVisual* h, bool) {
         const int grown = maxHealth + static_cast<int>(std::nearbyint(0.25f * static_cast<float>(maxHealth)));
         EXPECT_EQ(h->MaxHealth(), grown);
         EXPECT_EQ(h->Health(), grown);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.id));
    BaseStatusEffect* s = Mutate(r.id, foe);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->EffectType(), EffectTypeID::Mutation);
    EXPECT_TRUE(s->DoesntExpire);
    r.check(foe, true);
    // A mutation never decays on its side's triggers.
    EventTurnBuffOffenseTrigger::Trigger(this, EventTurnBuffOffenseTrigger(enemy()));
    EventTurnDebuffTrigger::Trigger(this, EventTurnDebuffTrigger(enemy()));
    EXPECT_FALSE(s->Ended());
    s->End();
    r.check(foe, false);
  }
  Minion* wisp = Summon(enemy(), 0);
  BaseStatusEffect* onMinion = Mutate(EffectID::Soulstealer, wisp);
  ASSERT_TRUE(onMinion);
  onMinion->End();
  EXPECT_FLOAT_EQ(fx->LifestealPercent(), lifesteal);
}

// A mutation ended before it began (in the frame it was given) takes nothing off its hero.
TEST_F(MutationTest, AMutationEndedBeforeItBeganUndoesNothing) {
  HeroVisual* foe = Foe(0);
  const float lifesteal = foe->Effects()->LifestealPercent();
  BaseStatusEffect* s = RandomEnemyMutations::Give(EffectID::Soulstealer, foe->ID());
  ASSERT_TRUE(s);
  s->End();
  Frame();
  EXPECT_FLOAT_EQ(foe->Effects()->LifestealPercent(), lifesteal);
}

// Volatile Blood counts the carrier's side's turn starts (icon 3, 2, 1, 0) and at the fourth, and
// every fourth after, hits the player's heroes and minions for 30 % of their current health; the
// other side's turns do not count, and a dead carrier never explodes.
TEST_F(MutationTest, VolatileBloodExplodesAtEveryFourthTurnStartUntilItsCarrierDies) {
  HeroVisual* carrier = Foe(0);
  Minion* wisp = Summon(local(), 1, 7);
  auto* blood = static_cast<StatusEffect_VolatileBlood*>(Mutate(EffectID::VolatileBlood, carrier));
  ASSERT_TRUE(blood);
  Command::Clear();
  for (int turn = 1; turn <= 8; ++turn) {
    SCOPED_TRACE(turn);
    TurnStarts(local());
    TurnStarts(enemy());
    const std::vector<DealDamageCommand*> hits = QueuedOf<DealDamageCommand>();
    if (turn % 4 != 0) {
      EXPECT_TRUE(hits.empty());
      EXPECT_EQ(blood->TurnCount(), turn % 4);
      continue;
    }
    ASSERT_EQ(hits.size(), 4u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(hits[i]->targetID, Ally(i)->ID());
      EXPECT_EQ(hits[i]->amount, static_cast<int>(std::nearbyint(0.3f * static_cast<float>(Ally(i)->Health()))));
      EXPECT_EQ(hits[i]->_dmgSource, DamageSource::StatusEffect);
      EXPECT_EQ(hits[i]->casterID, carrier->ID());
    }
    EXPECT_EQ(hits[3]->targetID, wisp->ID());
    EXPECT_EQ(hits[3]->amount, 2);  // 0.3 x 7 = 2.1
    EXPECT_EQ(blood->TurnCount(), 0);
    Command::Clear();
  }
  EventHeroDied::Trigger(this, EventHeroDied(carrier, Ally(0)->ID(), EventHeroDied::Death::Killed));
  EXPECT_TRUE(blood->Ended());
  for (int i = 0; i < 4; ++i) TurnStarts(enemy());
  EXPECT_TRUE(QueuedOf<DealDamageCommand>().empty());
}

// The turn count shows on the mutation's icon, which stands under its hero's icon holder, not on
// the status: once the holder has lost it (and its memory went with the frame), the count goes on
// without it.
TEST_F(MutationTest, VolatileBloodCountsOnOnceItsIconIsGone) {
  HeroVisual* carrier = Foe(0);
  if (!status_icons::HolderOf(carrier))
    engine::GameObject::Create(status_icons::HERO_HOLDER_NAME, carrier->gameObject()->transform());
  auto* blood = static_cast<StatusEffect_VolatileBlood*>(Mutate(EffectID::VolatileBlood, carrier));
  ASSERT_TRUE(blood);
  StatusIcon* icon = nullptr;
  for (StatusIcon* each : status_icons::HolderOf(carrier)->GetComponentsInChildren<StatusIcon>(true))
    if (each->effectID == blood->ID) icon = each;
  ASSERT_NE(icon, nullptr);
  TurnStarts(enemy());
  EXPECT_EQ(icon->LabelText(), "2") << "the turns left before the blast";

  engine::Destroy(icon->gameObject());
  Frame();
  TurnStarts(enemy());
  EXPECT_EQ(blood->TurnCount(), 2);
  EXPECT_FALSE(blood->Ended());
}

// Unbearable Stench: thorns of 2 stacks for 2 turns at each turn start of the bearer's side only.
TEST_F(MutationTest, UnbearableStenchGrowsThornsAtItsSidesTurnStart) {
  HeroVisual* bearer = Foe(2);
  Mutate(EffectID::UnbearableStench, bearer);
  Command::Clear();
  TurnStarts(local());
  EXPECT_TRUE(QueuedOf<ApplyThornsCommand>().empty());
  TurnStarts(enemy());
  const auto thorns = QueuedOf<ApplyThornsCommand>();
  ASSERT_EQ(thorns.size(), 1u);
  EXPECT_EQ(thorns[0]->_targetID, bearer->ID());
  EXPECT_EQ(thorns[0]->_casterID, bearer->ID());
  EXPECT_EQ(thorns[0]->_amount, 2);
  EXPECT_EQ(thorns[0]->_duration, 2);
}

// Mimic copies the other side's buffs onto its bearer: a buff of 3 gives 3 (amount and duration), a
// restack from 3 to 5 gives 2 more; a debuff, a buff of its own side and the battle-wide
// character's buffs give nothing, and its copies are not copied again.
TEST_F(MutationTest, MimicCopiesTheOtherSidesBuffs) {
  HeroVisual* mimic = Foe(0);
  Mutate(EffectID::Mimic, mimic);
  HeroVisual* player = Ally(0);
  auto power = [&] { return BaseStatusEffect::GetStackCount(EffectID::Power, mimic->ID()); };
  auto* own = BaseStatusEffect::Add<StatusEffect_Power>(player->ID(), player->ID(), 3, 3, 0, false);
  ASSERT_TRUE(own);
  Frame();
  Frame();
  auto copy = BaseStatusEffect::GetEffects(EffectID::Power, mimic->ID());
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->size(), 1u);
  EXPECT_EQ((*copy)[0]->Amount(), 3);
  EXPECT_EQ((*copy)[0]->Duration(), 3);
  BaseStatusEffect::Add<StatusEffect_Power>(player->ID(), player->ID(), 2, 2, 0, false);
  Frame();
  EXPECT_EQ((*BaseStatusEffect::GetEffects(EffectID::Power, mimic->ID()))[0]->Amount(), 5);
  const int before = power();
  BaseStatusEffect::Add<StatusEffect_Weak>(player->ID(), player->ID(), 2, 2, 0, false);
  BaseStatusEffect::Add<StatusEffect_Power>(Foe(1)->ID(), Foe(1)->ID(), 2, 2, 0, false);
  BaseStatusEffect::Add<StatusEffect_Power>(Ally(1)->ID(), 0, 2, 2, 0, false);
  Frame();
  Frame();
  EXPECT_EQ(power(), before);
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Weak, mimic->ID()));
}

// Heightened senses: 0.5 reduction, 0.1 off with each enemy hit down to 0 (single-precision
// steps), back to 0.5 at its side's turn start; an ally's hit takes nothing.
TEST_F(MutationTest, HeightenedSensesWearsDownWithEnemyHits) {
  HeroVisual* bearer = Foe(1);
  const float base = bearer->Effects()->ReduceDamagePercent;
  auto* senses = static_cast<StatusEffect_HightenedSenses*>(Mutate(EffectID::HightenedSenses, bearer));
  ASSERT_TRUE(senses);
  auto hit = [&](ICharacter* source) { EventOnHit::Trigger(this, EventOnHit(bearer, source, nullptr)); };
  hit(Foe(0));
  EXPECT_FLOAT_EQ(senses->CurrentDamageReduction(), 0.5f);
  float expected = 0.5f;
  for (int i = 0; i < 6; ++i) {
    hit(Ally(0));
    expected = expected - 0.1f < 0.0f ? 0.0f : expected - 0.1f;
    EXPECT_EQ(senses->CurrentDamageReduction(), expected) << i;
  }
  EXPECT_EQ(senses->CurrentDamageReduction(), 0.0f);
  TurnStarts(local());
  EXPECT_EQ(senses->CurrentDamageReduction(), 0.0f);
  TurnStarts(enemy());
  EXPECT_FLOAT_EQ(senses->CurrentDamageReduction(), 0.5f);
  EXPECT_NEAR(bearer->Effects()->ReduceDamagePercent, base + 0.5f, 1e-6f);
  senses->End();
  EXPECT_NEAR(bearer->Effects()->ReduceDamagePercent, base, 1e-6f);
}

// Tentacles: each hit of the bearer on a hero of the other side adds the tentacle card to the
// bottom of that hero's draw pile; hits on its allies add nothing.
TEST_F(MutationTest, TentaclesFillTheVictimsDrawPile) {
  HeroVisual* bearer = Foe(0);
  Mutate(EffectID::Tentacles, bearer);
  HeroDeck* deck = Ally(1)->heroDeck;
  ASSERT_TRUE(deck);
  const size_t pile = deck->DrawPile().size();
  EventOnHit::Trigger(this, EventOnHit(Ally(1), bearer, nullptr));
  EventOnHit::Trigger(this, EventOnHit(Ally(1), bearer, nullptr));
  EventOnHit::Trigger(this, EventOnHit(Foe(1), bearer, nullptr));
  EventOnHit::Trigger(this, EventOnHit(Ally(1), Foe(1), nullptr));
  ASSERT_EQ(deck->DrawPile().size(), pile + 2);
  EXPECT_EQ(deck->DrawPile().back(), deck->DrawPile()[deck->DrawPile().size() - 2]) << "the same card each time";
}

// Extra Arms: on every third turn start of its side, the bearer's first spell to end earns one
// think (and the floating words); other spells and other turns earn none.
TEST_F(MutationTest, ExtraArmsGivesOneMoreThinkEveryThirdTurn) {
  HeroVisual* bearer = Foe(1);
  auto* arms = static_cast<StatusEffect_ExtraArms*>(Mutate(EffectID::ExtraArms, bearer));
  ASSERT_TRUE(arms);
  engine::GameObject* go = engine::GameObject::Create("spell");
  go->SetActive(false);
  auto* spell = go->AddComponent<SpellEffect_Instant>();
  spell->SetCaster(bearer);
  auto spellEnds = [&] { EventSpellEffectEnded::Trigger(this, spell); };
  Command::Clear();
  for (int turn = 1; turn <= 6; ++turn) {
    SCOPED_TRACE(turn);
    TurnStarts(enemy());
    EXPECT_EQ(arms->CanProc(), turn % 3 == 0);
    spellEnds();
    spellEnds();
    EXPECT_EQ(QueuedOf<AIThinkCommand>().size(), turn % 3 == 0 ? 1u : 0u);
    Command::Clear();
  }
}

// Corrupted skin: a hit on a hero beside the bearer is halved (to the even neighbour) and the other
// half comes to the bearer as artifact damage; the bearer's own hits and backlash are not shared.
TEST_F(MutationTest, CorruptedSkinSharesTheHitsOfItsNeighbours) {
  HeroVisual* bearer = Foe(1);
  HeroVisual* beside = Foe(0);
  Mutate(EffectID::CorruptedSkin, bearer);
  bearer->DestroyArmor();
  beside->DestroyArmor();
  bearer->DestroyShield();
  beside->DestroyShield();
  beside->DestroyWard();
  Command::Clear();
  const int health = beside->Health();
  beside->Damage(DamageSource::Direct, ComboType::None, 5, Ally(0)->ID(), false, true);
  EXPECT_EQ(beside->Health(), health - 2);  // round(2.5) = 2
  auto shared = QueuedOf<DealDamageCommand>();
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0]->targetID, bearer->ID());
  EXPECT_EQ(shared[0]->amount, 2);
  EXPECT_EQ(shared[0]->_dmgSource, DamageSource::Artifact);
  Command::Clear();
  beside->Damage(DamageSource::Backlash, ComboType::None, 4, Ally(0)->ID(), false, true);
  EXPECT_TRUE(QueuedOf<DealDamageCommand>().empty());
}

// Void wings: a direct hit from the other side swaps the bearer with a random ally a few frames
// later and lets both think again; a hit of another kind does nothing, and with every ally under
// the boss passive there is no one to swap with.
TEST_F(MutationTest, VoidWingsSwapTheBearerWithAnAllyWhenHit) {
  HeroVisual* bearer = Foe(0);
  Mutate(EffectID::VoidWings, bearer);
  if (auto* processor = gm()->GetComponent<CommandQueueProcessor>()) engine::DestroyImmediate(processor);
  Command::Clear();
  auto hit = [&](DamageSource type) {
    EventDamage::Trigger(this, EventDamage(bearer, Ally(0)->ID(), 3, 0, 0, false, type, ComboType::None));
    for (int i = 0; i < 8; ++i) Frame();
  };
  hit(DamageSource::DOT);
  EXPECT_TRUE(Command::CommandQueue().empty());
  hit(DamageSource::Direct);
  const auto swaps = QueuedOf<TeleportCommand>();
  ASSERT_EQ(swaps.size(), 1u);
  EXPECT_EQ(IdOf(swaps[0]->_caster.get()), bearer->ID());
  const int partner = IdOf(swaps[0]->_target.get());
  EXPECT_TRUE(partner == Foe(1)->ID() || partner == Foe(2)->ID()) << partner;
  EXPECT_EQ(QueuedOf<AIThinkCommand>().size(), 2u);
  Command::Clear();
  for (HeroVisual* ally : {Foe(1), Foe(2)})
    BaseStatusEffect::Add<StatusEffect_BossPassive>(ally->ID(), ally->ID(), -1, 1, 0, false);
  Frame();
  hit(DamageSource::Direct);
  EXPECT_TRUE(QueuedOf<TeleportCommand>().empty());
}

// Apex predator: the cards the bearer holds when it begins, and every card it queues at the enemy
// board after, fixate; a card at its own side does not.
TEST_F(MutationTest, ApexPredatorFixatesTheBearersEnemyCasts) {
  HeroVisual* bearer = Foe(0);
  Hand(bearer, {ComboType::None, ComboType::None});
  Mutate(EffectID::ApexPredator, bearer);
  for (engine::GameObject* card : bearer->handVis->CardsInHand)
    EXPECT_NE(card->GetComponent<CardKeywordFixate>(), nullptr);
  auto queue = [&](BoardTargeting targets) {
    engine::GameObject* go = engine::GameObject::Create("queued card");
    auto* token = go->AddComponent<OneCardManager>();
    auto asset = std::make_shared<CardAsset>();
    asset->TargetBoardSlots = static_cast<int>(targets);
    token->cardAsset = asset;
    auto card = CardLogic::Create(asset, enemy(), bearer);
    EventCardEnemyQueued::Trigger(this, EventCardEnemyQueued(bearer, card.get(), token));
    return go;
  };
  EXPECT_NE(queue(BoardTargeting::EnemyHeroFront)->GetComponent<CardKeywordFixate>(), nullptr);
  EXPECT_EQ(queue(BoardTargeting::AllyHeroLeft)->GetComponent<CardKeywordFixate>(), nullptr);
}

// ---- the mutation component ----

class MutationComponentTest : public MutationTest {
 protected:
  RandomEnemyMutations* On(HeroVisual* hero) { return hero->gameObject()->AddComponent<RandomEnemyMutations>(); }
  struct ShardRun : NullBattleRunHooks {
    std::optional<Milestone> shard;
    std::optional<Milestone> CurrentNodeShardDifficulty() const override { return shard; }
  };
};

// The pools by difficulty and GetRandom's draws from them; Boss and None have none (-1).
TEST_F(MutationComponentTest, ThePoolsByDifficulty) {
  using D = HeroDifficulty;
  EXPECT_EQ(RandomEnemyMutations::Pool(D::Easy), (std::vector<EffectID>{EffectID::Gigantism, EffectID::Soulstealer,
                                                                        EffectID::Tentacles, EffectID::ThickSkull}));
  EXPECT_EQ(
      RandomEnemyMutations::Pool(D::Normal),
      (std::vector<EffectID>{EffectID::ApexPredator, EffectID::CorruptedSkin, EffectID::Mimic, EffectID::VoidWings}));
  EXPECT_EQ(RandomEnemyMutations::Pool(D::Difficult),
            (std::vector<EffectID>{EffectID::HightenedSenses, EffectID::UnbearableStench, EffectID::VolatileBlood}));
  for (D d : {D::Hardcore, D::Boss, D::None}) EXPECT_EQ(static_cast<int>(RandomEnemyMutations::GetRandom(d)), -1);
  for (int i = 0; i < 20; ++i) {
    const EffectID drawn = RandomEnemyMutations::GetRandom(D::Difficult);
    const auto& pool = RandomEnemyMutations::Pool(D::Difficult);
    EXPECT_NE(std::find(pool.begin(), pool.end(), drawn), pool.end());
  }
}

// PickRandom: a super-elite always passes the chance and, with a count of 4 over a pool of three,
// repeats one class, which stacks; a count of 0 ends the old mutations and gives none; a boss gets
// none; a hardcore monster takes the pool its node's shard difficulty names.
TEST_F(MutationComponentTest, PickRandomByChancePoolAndCount) {
  HeroVisual* foe = Foe(0);
  auto asset = std::make_shared<HeroAsset>(*foe->heroAsset);
  asset->HeroDifficulty = HeroDifficulty::Difficult;
  asset->IsBoss = false;
  foe->heroAsset = asset;
  foe->IsSuperEliteMonster = true;
  RandomEnemyMutations* m = On(foe);
  RandomEnemyMutations::MutationCount = 4;
  m->PickRandom();
  ASSERT_EQ(m->Remembered().size(), 4u);
  EXPECT_EQ(Logged(engine::LogType::Log, "Picked Enemy Mutation - StatusEffect_"), 4);
  Frame();
  int stacked = 0;
  for (EffectID id : {EffectID::HightenedSenses, EffectID::UnbearableStench, EffectID::VolatileBlood}) {
    auto live = BaseStatusEffect::GetEffects(id, foe->ID());
    ASSERT_TRUE(live && live->size() == 1u) << static_cast<int>(id);
    stacked += (*live)[0]->Amount();
  }
  EXPECT_EQ(stacked, 4);
  EXPECT_EQ(m->List().size(), 4u);

  RandomEnemyMutations::MutationCount = 0;
  m->PickRandom();
  EXPECT_TRUE(m->Remembered().empty());
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(foe->ID()), 0);

  RandomEnemyMutations::MutationCount = 1;
  asset->IsBoss = true;
  m->PickRandom();
  EXPECT_TRUE(m->Remembered().empty());
  asset->IsBoss = false;

  auto run = std::make_shared<ShardRun>();
  BattleRunHooks::Install(run);
  asset->HeroDifficulty = HeroDifficulty::Hardcore;
  struct ShardRow {
    std::optional<Milestone> shard;
    HeroDifficulty pool;
  };
  const ShardRow shards[] = {{Milestone::Hard, HeroDifficulty::Difficult}, {Milestone::Normal, HeroDifficulty::Normal},
                             {Milestone::Easy, HeroDifficulty::Easy},      {Milestone::VeryEasy, HeroDifficulty::None},
                             {Milestone::Cataclysm, HeroDifficulty::None}, {Milestone::Boss, HeroDifficulty::None},
                             {std::nullopt, HeroDifficulty::None}};
  for (const ShardRow& r : shards) {
    SCOPED_TRACE(r.shard ? static_cast<int>(*r.shard) : -1);
    run->shard = r.shard;
    m->PickRandom();
    const auto& pool = RandomEnemyMutations::Pool(r.pool);
    ASSERT_EQ(m->Remembered().size(), pool.empty() ? 0u : 1u);
    if (!pool.empty()) {
      EXPECT_NE(std::find(pool.begin(), pool.end(), m->Remembered()[0]), pool.end());
    }
  }
  BattleRunHooks::Install(nullptr);
}

// The chance: an ordinary monster passes at a draw of 0.25 or less, an elite at 0.5 or less.
TEST_F(MutationComponentTest, TheChanceOfOrdinaryAndEliteMonsters) {
  HeroVisual* foe = Foe(0);
  auto asset = std::make_shared<HeroAsset>(*foe->heroAsset);
  asset->HeroDifficulty = HeroDifficulty::Easy;
  asset->IsBoss = false;
  foe->heroAsset = asset;
  RandomEnemyMutations* m = On(foe);
  RandomEnemyMutations::MutationCount = 1;
  for (bool elite : {false, true}) {
    foe->IsEliteMonster = elite;
    int mutated = 0;
    const int tries = 400;
    for (int i = 0; i < tries; ++i) {
      m->PickRandom();
      mutated += static_cast<int>(m->Remembered().size());
    }
    const float share = static_cast<float>(mutated) / tries;
    EXPECT_NEAR(share, elite ? 0.5f : 0.25f, 0.08f) << (elite ? "elite" : "ordinary");
  }
}

// SetMutation gives one of the eleven named mutations without clearing; Extra Arms and any other
// id give nothing. ApplyMutation at the pregame leaves the living ones as they are (once given, once
// on the hero) and begins an ended one anew;
// Clear ends them all, and the component goes when the map battle completes.
TEST_F(MutationComponentTest, SetApplyAndClear) {
  HeroVisual* foe = Foe(2);
  RandomEnemyMutations* m = On(foe);
  m->SetMutation(EffectID::ExtraArms);
  m->SetMutation(EffectID::Poison);
  EXPECT_TRUE(m->Remembered().empty());
  m->SetMutation(EffectID::Soulstealer);
  m->SetMutation(EffectID::ThickSkull);
  Frame();
  ASSERT_EQ(m->List().size(), 2u);
  m->List()[1]->End();
  const float lifesteal = foe->Effects()->LifestealPercent();
  EventMatchPregame::Trigger(this, EventMatchPregame{});
  Frame();
  ASSERT_EQ(m->List().size(), 2u);
  EXPECT_EQ(m->List()[0]->Amount(), 1) << "the living one is not given again";
  EXPECT_FLOAT_EQ(foe->Effects()->LifestealPercent(), lifesteal) << "and does not begin again";
  EXPECT_TRUE(foe->Effects()->Has(HeroEffects::Enchant_NoMinorDebuffs)) << "the ended one begins anew";
  m->Clear();
  EXPECT_TRUE(m->Remembered().empty());
  EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(foe->ID()), 0);
  EXPECT_FALSE(foe->Effects()->Has(HeroEffects::Enchant_NoMinorDebuffs));
  EventGauntletBattleCompleted::Trigger(this, EventGauntletBattleCompleted(BattleCompleteReason::Victory, nullptr));
  Frame();
  EXPECT_EQ(foe->GetComponent<RandomEnemyMutations>(), nullptr);
}

}  // namespace
}  // namespace mutation_status_effects_test
