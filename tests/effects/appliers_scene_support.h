#pragma once
// The small battle fixture (three heroes against three monsters, built by the scene builder) for
// the card-effect tests: cards made in code with one effect slot, fired at a board slot the way
// the card-effect framework fires them, the command queue drained frame by frame, and the
// projectiles the effects shoot read off the board (the effect registry's projectile templates
// stand still where they are made, so they can be counted).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "artifacts/base_artifact_script.h"
#include "battle/battle_scene_support.h"
#include "battle/card_logic.h"
#include "battle/hero_combos.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "commands/command.h"
#include "effects/framework/ability_effects.h"
#include "effects/status_appliers/applier_common.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "support/standing_projectiles.h"

namespace appliers_test {

using test_support::FXCall;
using test_support::RegisterStandingProjectiles;
using test_support::Shots;

class EffectSceneTest : public battlescene_test::BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    Build();
    gm()->IsPreGame = false;
    gm()->InBattle = true;
    Command::Clear();
    RegisterStandingProjectiles();
    errorsAtStart = Errors("");
  }

  void TearDown() override {
    for (auto& [hero, hand] : savedHands) hero->handVis = hand;
    scripts.clear();
    Command::Clear();
    BattleSceneTest::TearDown();
  }

  HeroVisual* Ally(int lane) const { return scene.local.hero[lane]; }
  HeroVisual* Foe(int lane) const { return scene.enemy.hero[lane]; }
  BoardSlot* AllySlot(int lane) const { return scene.local.slots[lane]; }
  BoardSlot* FoeSlot(int lane) const { return scene.enemy.slots[lane]; }

  // A card of the local side's hero in that lane whose first slot names the class.
  std::shared_ptr<CardLogic> MakeCard(const std::string& effectClass, int v1, int v2 = 0, int v3 = 0,
                                      ComboType school = ComboType::None,
                                      AffectedTargets area = AffectedTargets::Single, HeroVisual* owner = nullptr) {
    auto asset = std::make_shared<CardAsset>();
    asset->ID = "test-" + effectClass;
    asset->name = effectClass;
    asset->comboType = school;
    asset->AbilityScriptName = effectClass;
    asset->specialAbilityAmount = v1;
    asset->specialAbilityAmount2 = v2;
    asset->specialAbilityAmount3 = v3;
    asset->affectedTargets = area;
    HeroVisual* hero = owner ? owner : Ally(0);
    auto card = CardLogic::Create(asset, hero->Owner(), hero);
    EXPECT_TRUE(card && card->effect) << effectClass;
    return card;
  }

  // Fires the card's first effect at the character in the slot through the card-effect framework
  // (its activation resolves the card's target slots and runs each through Execute with the
  // default visuals on). With showFX false the activation's fields are set the same way and the
  // slot goes to Execute directly with the visuals off, as a spell effect's hook hands it over.
  void Fire(CardLogic& card, ICharacter* caster, BoardSlot* slot, bool showFX = true, bool isCrit = false) {
    AbilityEffects* e = card.effect.get();
    ASSERT_NE(e, nullptr);
    const CardAsset& a = *card.CardAsset;
    if (showFX) {
      e->ActivateEffect(a.specialAbilityAmount, a.specialAbilityAmount2, a.specialAbilityAmount3, slot->Character(),
                        caster, isCrit, &card, a.affectedTargets, ComboType::None, false);
      return;
    }
    e->Caster = caster;
    e->Target = slot->Character();
    e->CardLogic = &card;
    e->IsCrit = isCrit;
    e->ComboType = a.comboType;
    e->AffectedTargets = a.affectedTargets;
    e->Execute(slot, false);
  }

  // A card of the class made for the caster, fired from it at the slot, and the queue run out; the
  // card lives until the test ends.
  void CastCard(const std::string& effectClass, HeroVisual* caster, BoardSlot* slot, int v1 = 0, int v2 = 0,
                int v3 = 0) {
    auto card = MakeCard(effectClass, v1, v2, v3, ComboType::None, AffectedTargets::Single, caster);
    castCards.push_back(card);
    Fire(*card, caster, slot);
    Drain();
  }

  BoardSlot* SlotOf(ICharacter* c) const {
    for (int i = 0; i < 6; ++i) {
      if (scene.local.slots[i]->Character() == c) return scene.local.slots[i];
      if (scene.enemy.slots[i]->Character() == c) return scene.enemy.slots[i];
    }
    return nullptr;
  }
  static BaseStatusEffect* Status(ICharacter* c, EffectID id) {
    auto list = BaseStatusEffect::GetEffects(id, IdOf(c));
    return list && !list->empty() ? list->front() : nullptr;
  }
  static int Stacks(ICharacter* c, EffectID id) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }

  // One row of a status trio's table: the class fired from Ally(0) at Ally(1) (held in Stasis for
  // the row) or at the minion, and the status that lands there (amount 0: none).
  struct TrioRow {
    const char* cls;
    int v1, v2;
    bool onMinion, inStasis;
    EffectID id;
    int amount, duration;
  };
  // Fires each row's class at its character, checks what landed and takes it off again.
  void ExpectTrioRows(const std::vector<TrioRow>& rows, ICharacter* minion) {
    for (const TrioRow& c : rows) {
      SCOPED_TRACE(std::string(c.cls) + (c.onMinion ? " on a minion" : " on a hero") +
                   (c.inStasis ? " in stasis" : ""));
      ICharacter* on = c.onMinion ? minion : static_cast<ICharacter*>(Ally(1));
      if (c.inStasis) Ally(1)->Effects()->Set(HeroEffects::Stasis);
      auto card = MakeCard(c.cls, c.v1, c.v2);
      Fire(*card, Ally(0), SlotOf(on));
      Drain();
      Ally(1)->Effects()->Unset(HeroEffects::Stasis);
      BaseStatusEffect* s = Status(on, c.id);
      if (c.amount == 0) {
        EXPECT_EQ(s, nullptr);
      } else if (s) {
        EXPECT_EQ(s->Amount(), c.amount);
        EXPECT_EQ(s->Duration(), c.duration);
      } else {
        ADD_FAILURE() << "nothing landed";
      }
      BaseStatusEffect::RemoveEffectFromObject(c.id, IdOf(on), 2147483647);
      Drain();
    }
  }

  // An artifact script of class T on the hero, its first parameter as given; it lives until the
  // test ends.
  template <class T>
  T* Equip(HeroVisual* owner, const std::string& className, const std::string& parameter) {
    auto asset = std::make_shared<ArtifactAsset>();
    asset->name = className;
    asset->PassiveBonuses.push_back({Artifact::Stat::Custom, Artifact::BoostType::Script, className});
    asset->PassiveBonuses.push_back({Artifact::Stat::Ignore, Artifact::BoostType::Flat, parameter});
    artifactAssets.push_back(asset);
    auto script = std::make_unique<T>(owner, asset.get());
    T* raw = script.get();
    scripts.push_back(std::move(script));
    return raw;
  }

  // A minion of the side in the summon slot of that lane, placed as the board places one, with its
  // own battle card; ids come from the side's block, past anything the scene has drawn.
  Minion* Summon(Player* side, int lane, int health = 10) {
    auto card = std::make_shared<CardAsset>();
    card->name = "Test Wisp " + std::to_string(lane);
    card->Attack = 1;
    card->MaxHealth = health;
    bool mine = side == local();
    BoardSlot* slot = (mine ? scene.local.slots : scene.enemy.slots)[3 + lane];
    engine::GameObject* go = engine::GameObject::Create(card->name, slot->gameObject()->transform());
    if (!mine) go->tag = "TopSummon";
    go->AddComponent<HeroCombos>();
    go->AddComponent<IDHolder>();
    auto* m = go->AddComponent<Minion>();
    m->SetOwner(side);
    int id = (mine ? 3 : 2) * 200000 + 9000 + 2 * lane;
    m->SetID(id);
    m->SummonCard = card;
    m->HeroOwner = mine ? Ally(lane) : Foe(lane);
    slot->SetItem(go);
    auto logic = CardLogic::Create(card, side, m->HeroOwner, id + 1);
    m->Load(logic.get());
    minionCards.push_back(logic);
    return m;
  }

  // Cards of these schools (with these arrow flags) in the hero's hand, in place of what it held
  // (given back when the test ends).
  void Hand(HeroVisual* hero, const std::vector<ComboType>& schools, const std::vector<bool>& arrows = {}) {
    if (!savedHands.count(hero)) savedHands[hero] = hero->handVis;
    hero->handVis = engine::GameObject::Create("hand")->AddComponent<HandVisual>();
    for (size_t i = 0; i < schools.size(); ++i) {
      engine::GameObject* go = engine::GameObject::Create("held card");
      auto asset = std::make_shared<CardAsset>();
      asset->comboType = schools[i];
      asset->Arrow = i < arrows.size() && arrows[i];
      go->AddComponent<OneCardManager>()->cardAsset = asset;
      hero->handVis->CardsInHand.push_back(go);
    }
  }

  // Runs frames until the command queue is empty (and one more, for statuses to begin).
  void Drain(int maxFrames = 60) {
    for (int i = 0; i < maxFrames && !Command::CommandQueue().empty(); ++i) Frame();
    Frame();
  }

  // Errors logged since the scene was built (the fixture content lacks a presentation template,
  // which the scene reports while it is built).
  int NewErrors() const { return Errors("") - errorsAtStart; }

  Shots fx;
  int errorsAtStart = 0;
  std::vector<std::shared_ptr<ArtifactAsset>> artifactAssets;
  std::vector<std::unique_ptr<BaseArtifactScript>> scripts;
  std::vector<std::shared_ptr<CardLogic>> minionCards;
  std::vector<std::shared_ptr<CardLogic>> castCards;
  std::map<HeroVisual*, HandVisual*> savedHands;
};

}  // namespace appliers_test
