#pragma once
// The artifact families in a battle scene: one row per script and case, with the artifact
// equipped on the first hero through its holder, the trigger raised as the battle raises it, and
// what changed read off the board once the queue has run.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "artifacts/artifact_battle_support.h"
#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/minion.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "engine/core/object.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_heroes.h"
#include "foundation/types/combat_types.h"
#include "status/base_status_effect.h"

namespace artifact_test {

struct Row {
  const char* name;  // the case
  const char* className;
  std::vector<std::string> parameters;
  std::function<void()> arrange;  // before the artifact is equipped
  std::function<void()> trigger;
  std::function<int()> measure;  // read before the trigger and after the queue has run
  int change;
  const char* events;
};

class ArtifactFamiliesTest : public ArtifactBattleTest {
 protected:
  void Run(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      if (row.arrange) row.arrange();
      auto artifact = Equip(row.className, row.parameters);
      ASSERT_NE(wielder->GetComponent<HeroArtifacts>()->ScriptOf(artifact.get()), nullptr) << row.className;
      events.clear();
      const int before = row.measure();
      row.trigger();
      EXPECT_EQ(row.measure() - before, row.change);
      EXPECT_EQ(Events(), row.events);
      Unequip(artifact);
      Settle();
    }
  }

  // A battle card of the wielder's side with the asset's range, school and ultimate cost.
  std::shared_ptr<CardLogic> Card(RangeType range, ComboType school = ComboType::None, int ultimateCost = 0,
                                  int apCost = 2) {
    auto asset = std::make_shared<CardAsset>();
    asset->name = "Test card " + std::to_string(cards.size());
    asset->ID = asset->name;
    asset->rangeType = range;
    asset->comboType = school;
    asset->UltimateCost = ultimateCost;
    asset->APCost = apCost;
    cards.push_back(CardLogic::Create(asset, local(), wielder));
    return cards.back();
  }

  void Hit(ICharacter* target, ICharacter* source) {
    EventOnHit e(target, source, nullptr);
    EventOnHit::Trigger(nullptr, e);
    Settle();
  }
  void Damaged(ICharacter* target, ICharacter* source, int health, DamageSource type, ComboType combo,
               bool crit = false) {
    EventDamage e(target, IdOf(source), health, 0, 0, crit, type, combo);
    EventDamage::Trigger(nullptr, e);
    Settle();
  }
  void Played(CardLogic* card, ICharacter* caster, ICharacter* target) {
    EventCardPlayed e(card, caster, target, false);
    EventCardPlayed::Trigger(nullptr, e);
    Settle();
  }
  void AbilityEnded(CardLogic* card) {
    EventAbilityEnded e(card, wielder, foe);
    EventAbilityEnded::Trigger(nullptr, e);
    Settle();
  }
  void AddedToHand(CardLogic* card, bool turnDraw) {
    EventCardAddedToHand e(wielder, card, nullptr, turnDraw);
    EventCardAddedToHand::Trigger(nullptr, e);
    Settle();
  }

  int Health(HeroVisual* h) const { return h->Health(); }
  int Stacks(EffectID id, ICharacter* c) const { return BaseStatusEffect::HasEffect(id, IdOf(c)) ? 1 : 0; }
  int Count(EffectID id, ICharacter* c) const { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }
  int HexedEnemies() const {
    int n = 0;
    for (HeroVisual* h : scene.enemy.hero) n += Stacks(EffectID::Hex, h);
    return n;
  }
  int Lane(HeroVisual* h) const { return h->boardSlot() ? h->boardSlot()->Lane : -1; }
  // A minion of the side standing in the summon slot of the lane, placed as the board places it.
  Minion* PlaceMinion(Player* side, int lane) {
    BoardSlot* slot = side->Board->GetSummonByLane(lane);
    engine::GameObject* go = engine::GameObject::Create("Minion", slot->transform());
    go->AddComponent<IDHolder>();
    auto* m = go->AddComponent<Minion>();
    m->SetOwner(side);
    m->SetID(nextMinionID++);
    slot->SetItem(go);
    return m;
  }
  // The cards the wielder has drawn from its draw pile.
  int HandSize() const { return -wielder->heroDeck->DrawPileSize(); }

  std::vector<std::shared_ptr<CardLogic>> cards;
  int nextMinionID = 700100;
};

}  // namespace artifact_test
