// A channelled card played from the hand in the shipped first battle: the hero channels it, one
// pulse after another, and each pulse's command places the status's channelled form (not the plain
// one), which stays past the turn's end.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/battle_queue.h"
#include "battle/card_logic.h"
#include "battle/hero_channeling.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "commands/command.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/content/card_list.h"
#include "status/base_status_effect.h"

namespace channelled_cards_test {
namespace {

class ChannelledCardsTest : public first_battle_support::ShippedFirstBattleFixture {};

TEST_F(ChannelledCardsTest, EachPulsePlacesTheChannelledFormAndItOutlastsTheTurn) {
  HeroVisual* caster = nullptr;
  for (HeroVisual* h : scene.local.hero)
    if (Alive(h) && h->heroAsset->Class == HeroClass::Mage) caster = h;
  HeroVisual* target = nullptr;
  for (HeroVisual* h : scene.enemy.hero)
    if (!target && Alive(h)) target = h;
  ASSERT_TRUE(caster && target);
  std::shared_ptr<CardAsset> asset = CardList::Instance().FromName("Withering Chant", false);
  ASSERT_TRUE(asset && asset->Channeled);
  ASSERT_EQ(asset->TotalHits, 3);

  caster->Owner()->SetAPLeft(10);
  std::shared_ptr<CardLogic> card = caster->Owner()->DrawACard(caster, 0, false, asset, false);
  ASSERT_TRUE(card);
  for (int i = 0; i < 120 && !IDHolder::GetObjectWithID(card->ID); ++i) Frame();
  Frames(30);
  ASSERT_TRUE(IDHolder::GetObjectWithID(card->ID));
  DragCard(IDHolder::GetObjectWithID(card->ID), target);

  // The channel runs its three pulses, then the queue empties.
  HeroChanneling* channel = caster->Channeling();
  ASSERT_TRUE(channel);
  bool channelled = false;
  for (int i = 0; i < 600 && !(channelled && !channel->IsActive && Command::CommandQueue().empty()); ++i) {
    channelled |= channel->IsActive;
    Frame();
  }
  ASSERT_TRUE(channelled) << "the card was not channelled";
  EXPECT_EQ(channel->HitsMade(), 3);
  EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Weak_Channeled, target->ID()));
  EXPECT_FALSE(BaseStatusEffect::HasEffect(EffectID::Weak, target->ID())) << "a pulse placed the plain form";
  const int stacks = BaseStatusEffect::GetStackCount(EffectID::Weak_Channeled, target->ID());
  EXPECT_GE(stacks, 1);

  // A channelled form does not wear off with the turns.
  const bool wasPlayers = PlayersTurn();
  ClickEndTurn();
  for (int i = 0; i < 3600 && !(PlayersTurn() && Command::CommandQueue().empty() && !completed); ++i) Frame();
  ASSERT_TRUE(wasPlayers && PlayersTurn());
  if (Alive(target)) {
    EXPECT_TRUE(BaseStatusEffect::HasEffect(EffectID::Weak_Channeled, target->ID()));
    EXPECT_EQ(BaseStatusEffect::GetStackCount(EffectID::Weak_Channeled, target->ID()), stacks);
  }
  EXPECT_EQ(NewErrors(), "");
}

}  // namespace
}  // namespace channelled_cards_test
