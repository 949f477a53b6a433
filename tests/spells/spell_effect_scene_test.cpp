// A cast in a built battle scene with the spell-effect links installed: the card's spell-effect
// asset comes from the effect index, the targets from the card's first effect on the real board,
// and the effects act on each slot without their default visual.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/card_logic.h"
#include "battle/hero_channeling.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/board_target_location.h"
#include "board/fx_shoot.h"
#include "board/hero_visual.h"
#include "board/preview_damage.h"
#include "commands/card_commands.h"
#include "commands/card_effect_index.h"
#include "effects/framework/ability_effects.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/types/combat_types.h"
#include "spells/spell_effect_base.h"
#include "spells/spell_effect_generic.h"
#include "support/app_fixture.h"
#include "support/knights_scene.h"

namespace {

struct Executed {
  BoardSlot* slot;
  bool showDefaultFX;
  bool isCrit;
};
std::vector<Executed> executed;

// Keeps the framework's own activation (targets, FX override) and records each slot it acts on.
class SlotRecordingEffect : public AbilityEffects {
 public:
  void Execute(BoardSlot* slot, bool showDefaultFX) override { executed.push_back({slot, showDefaultFX, IsCrit}); }
};

class SpellEffectSceneTest : public test_support::LoggedAppTest {
 protected:
  void SetUp() override {
    OpenLoggedApp("shardlane_spell_scene");
    executed.clear();
    AbilityEffectsRegistry::Register<SlotRecordingEffect>("TestSlotRecordingEffect");
    scene = test_support::BuildKnightsAgainstGhouls();
    app->Step(0.05f);

    auto* index = engine::GameObject::Create("CardFX")->AddComponent<CardFXManager>();
    index->DefaultFX = std::make_shared<SpellEffectAsset>();
    index->DefaultFX->Script = "SpellEffect_Instant";
    app->Step(0.05f);
  }
  void TearDown() override {
    EventOnHit::ClearSubcribers();
    EventSpellEffectEnded::ClearSubcribers();
    if (scene.root) engine::DestroyImmediate(scene.root);
    CardLogic::Clear();
    CloseApp();
  }

  BattleScene scene;
};

TEST_F(SpellEffectSceneTest, AnAreaCardLandsQuietlyOnEverySlotOfItsFirstEffect) {
  auto asset = std::make_shared<CardAsset>();
  asset->name = "Sweep";
  asset->ID = "sweep";
  asset->AbilityScriptName = "TestSlotRecordingEffect";
  asset->affectedTargets = AffectedTargets::AOE;
  HeroVisual* caster = scene.local.hero[0];
  auto card = CardLogic::Create(asset, scene.local.player, caster);
  ASSERT_TRUE(card);
  ASSERT_TRUE(card->effect);

  std::vector<ICharacter*> hits;
  EventOnHit::Subcribe(EventOnHit::Handler([&](void*, EventOnHit& e) { hits.push_back(e.Target); }));
  int ended = 0;
  ICharacter* endedCaster = nullptr;
  EventSpellEffectEnded::Subcribe(EventSpellEffectEnded::Handler([&](void*, EventSpellEffectEnded& e) {
    ++ended;
    endedCaster = e.SpellEffect->Caster();
  }));

  // Played as a card leaving the hand is: at the middle enemy's slot.
  PlayAnAbilityCardCommand(scene.local.player->ID(), card->ID, 1, scene.enemy.player->ID(), caster->ID(), true, -1, 0)
      .StartCommandExecution();
  app->Step(0.05f);

  // The middle enemy and its two neighbours, in row order, each without the default visual.
  ASSERT_EQ(executed.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(executed[i].slot, scene.enemy.hero[i]->boardSlot());
    EXPECT_FALSE(executed[i].showDefaultFX);
  }
  EXPECT_EQ(hits, (std::vector<ICharacter*>{scene.enemy.hero[0], scene.enemy.hero[1], scene.enemy.hero[2]}));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(endedCaster, static_cast<ICharacter*>(caster));
}

TEST_F(SpellEffectSceneTest, AHeroChannelLandsEveryHitThroughOneSpellAndDestroysItAtTheEnd) {
  auto asset = std::make_shared<CardAsset>();
  asset->name = "Barrage";
  asset->ID = "barrage";
  asset->AbilityScriptName = "TestSlotRecordingEffect";
  asset->TotalHits = 3;
  asset->HitGapDelay = 0.5f;
  HeroVisual* caster = scene.local.hero[0];
  BoardSlot* targetSlot = scene.enemy.hero[1]->boardSlot();
  auto card = CardLogic::Create(asset, scene.local.player, caster);
  ASSERT_TRUE(card);
  // The slot's targeting marker, as the board lays it in front of each slot.
  auto* marker = engine::GameObject::Create("Marker", targetSlot->transform())->AddComponent<BoardTargetLocation>();
  marker->_boardSlot = targetSlot;
  targetSlot->TargetLocation = marker;
  // A damage card whose visual travels a fifth of a second: the target's damage preview shows the
  // cast from the channel's first run until that run ends, added once and taken off once.
  engine::Templates::Register("SceneTravel", [] {
    engine::GameObject* go = engine::GameObject::Create("SceneTravel");
    auto* fx = go->AddComponent<FXShoot>();
    fx->TravelStyle = TravelStyleID::Line;
    fx->speed = 0.2f;
    fx->explode = false;
    fx->waitAfterArrived = 0.05f;
    fx->dieInstantly = true;
    return go;
  });
  CardFXManager::Get(*asset)->TravelingTemplate = "SceneTravel";
  card->effect->Name = "DealDamageToTarget";
  targetSlot->PreviewDamage = targetSlot->gameObject()->AddComponent<PreviewDamage>();
  auto previewed = [&] {
    for (auto& [dealer, c] : targetSlot->PreviewDamage->DamageDealers())
      if (dealer.get() == caster) return true;
    return false;
  };
  int spellsEnded = 0, channelsEnded = 0;
  EventSpellEffectEnded::Subcribe(
      EventSpellEffectEnded::Handler([&](void*, EventSpellEffectEnded&) { ++spellsEnded; }));
  EventChannelEnded::Subcribe(EventChannelEnded::Handler([&](void*, EventChannelEnded&) { ++channelsEnded; }));

  ASSERT_TRUE(caster->Channeling());
  // Played as a card leaving the hand is: a multi-hit card starts its caster's channel.
  PlayAnAbilityCardCommand(scene.local.player->ID(), card->ID, 1, scene.enemy.player->ID(), caster->ID(), true, -1, 0)
      .StartCommandExecution();
  for (int i = 0; i < 2; ++i) app->Step(0.05f);
  EXPECT_TRUE(previewed());
  for (int i = 0; i < 38; ++i) app->Step(0.05f);
  EXPECT_FALSE(previewed());

  ASSERT_EQ(executed.size(), 3u);
  for (const Executed& e : executed) {
    EXPECT_EQ(e.slot, targetSlot);
    EXPECT_FALSE(e.showDefaultFX);
    EXPECT_FALSE(e.isCrit) << "a channel's hits are never critical";
  }
  EXPECT_EQ(spellsEnded, 3);
  EXPECT_EQ(channelsEnded, 1);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<SpellEffectBase>(), nullptr);
  EventChannelEnded::ClearSubcribers();
}

// Leaving the battle while a spell is on its way: the board with its slots, the casting hero and
// the battle's card registry go with the battle's root, and the spell's later phases find them
// gone. They skip what went (saying so once for each), land nothing, and the spell still ends and
// goes, reading nothing that was freed.
TEST_F(SpellEffectSceneTest, ASpellInFlightWhenTheBattleGoesSkipsWhatWentAndStillEnds) {
  auto asset = std::make_shared<CardAsset>();
  asset->name = "Bolt";
  asset->ID = "bolt";
  asset->AbilityScriptName = "TestSlotRecordingEffect";
  HeroVisual* caster = scene.local.hero[0];
  const int casterID = caster->ID();
  BoardSlot* targetSlot = scene.enemy.hero[1]->boardSlot();
  auto card = CardLogic::Create(asset, scene.local.player, caster);
  ASSERT_TRUE(card);
  card->effect->Name = "DealDamageToTarget";
  targetSlot->PreviewDamage = targetSlot->gameObject()->AddComponent<PreviewDamage>();
  engine::Templates::Register("SlowTravel", [] {
    engine::GameObject* go = engine::GameObject::Create("SlowTravel");
    auto* fx = go->AddComponent<FXShoot>();
    fx->TravelStyle = TravelStyleID::Line;
    fx->speed = 1.0f;
    fx->explode = false;
    fx->dieInstantly = true;
    return go;
  });
  CardFXManager::Get(*asset)->TravelingTemplate = "SlowTravel";
  int ended = 0;
  EventSpellEffectEnded::Subcribe(EventSpellEffectEnded::Handler([&](void*, EventSpellEffectEnded&) { ++ended; }));

  PlayAnAbilityCardCommand(scene.local.player->ID(), card->ID, 1, scene.enemy.player->ID(), caster->ID(), true, -1, 0)
      .StartCommandExecution();
  for (int i = 0; i < 3; ++i) app->Step(0.05f);
  ASSERT_NE(engine::GameObject::FindObjectOfType<SpellEffectBase>(), nullptr);
  ASSERT_EQ(ended, 0) << "the bolt is still travelling";
  ASSERT_TRUE(executed.empty());

  // From here the battle's registry is the card's only owner, as in the game.
  card.reset();
  engine::Destroy(scene.root);
  scene.root = nullptr;
  for (int i = 0; i < 240 && ended == 0; ++i) app->Step(0.05f);
  app->Step(0.05f);

  EXPECT_EQ(ended, 1) << "the cast queue hears the end of a cast whose battle went";
  EXPECT_TRUE(executed.empty()) << "nothing lands on a slot that is gone";
  EXPECT_EQ(Logged(engine::LogType::Warning, "its destination slot is gone"), 1);
  EXPECT_EQ(Logged(engine::LogType::Warning, "its caster (id " + std::to_string(casterID) + ") is gone"), 1);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<SpellEffectBase>(), nullptr);
}

// However a spell effect is made, it keeps its card while it runs: a spell put together by hand
// (not through Create) whose card the battle forgets before its phases run still lands that card.
TEST_F(SpellEffectSceneTest, ASpellMadeByHandKeepsItsCardWhenTheBattleForgetsIt) {
  auto asset = std::make_shared<CardAsset>();
  asset->name = "Kept";
  asset->ID = "kept";
  asset->AbilityScriptName = "TestSlotRecordingEffect";
  HeroVisual* caster = scene.local.hero[0];
  BoardSlot* targetSlot = scene.enemy.hero[1]->boardSlot();
  auto card = CardLogic::Create(asset, scene.local.player, caster);
  ASSERT_TRUE(card);

  engine::GameObject* go = engine::GameObject::Create("Hand-made spell");
  go->SetActive(false);
  auto* spell = go->AddComponent<SpellEffect_Instant>();
  spell->SetCaster(caster);
  spell->SetStartSlot(caster->boardSlot());
  spell->SetDestinationSlot(targetSlot);
  spell->SetCard(card.get());
  card.reset();
  CardLogic::Clear();
  go->SetActive(true);
  app->Step(0.05f);

  ASSERT_EQ(executed.size(), 1u);
  EXPECT_EQ(executed[0].slot, targetSlot);
  ASSERT_TRUE(spell->Card());
  EXPECT_EQ(spell->Card()->CardAsset->name, "Kept");
  engine::Destroy(go);
  app->Step(0.05f);
}

}  // namespace
