// The heroes' emotes in the first battle: the battle scene carries the controller, and the
// battle's own records (a spell of a local hero ending, a hero falling) make the local heroes show
// their pictures by chance; the remote side's heroes never do.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <array>
#include "board/hero_emotes.h"
#include "board/hero_visual.h"
#include "campaign/first_battle_support.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/character.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "spells/spell_effect_base.h"

namespace hero_emotes_test {
namespace {

class HeroEmotesTest : public first_battle_support::FirstBattleFixture {
 protected:
  void SetUp() override {
    FirstBattleFixture::SetUp();
    scene = BuildFirstBattle();
    ASSERT_TRUE(scene.root);
    emotes = scene.root->GetComponent<HeroEmoteController>();
    ASSERT_TRUE(emotes) << "the battle scene carries the emote controller";
    Frames(2);
  }

  void SetChances(float chance) {
    for (float* c :
         {&emotes->_deadPercent, &emotes->_proudPercent, &emotes->_determinedPercent, &emotes->_scaredPercent,
          &emotes->_angryPercent, &emotes->_cockyPercent, &emotes->_thankfulPercent})
      *c = chance;
  }
  int Shown(const std::array<HeroVisual*, 3>& heroes) const {
    int n = 0;
    for (HeroVisual* h : heroes)
      if (emotes->EmoteOn(h)) ++n;
    return n;
  }

  HeroEmoteController* emotes = nullptr;
};

TEST_F(HeroEmotesTest, EveryQualifyingRecordShowsOneAtFullChanceAndNoneAtNone) {
  SetChances(0);
  EventHeroDied::Trigger(nullptr, EventHeroDied(scene.local.hero[0], 0, EventHeroDied::Death::Killed));
  EXPECT_EQ(Shown(scene.local.hero), 0);

  SetChances(1);
  EventHeroDied::Trigger(nullptr, EventHeroDied(scene.local.hero[0], 0, EventHeroDied::Death::Killed));
  EventHeroRespawned::Trigger(nullptr, EventHeroRespawned(scene.local.hero[1]));
  EXPECT_EQ(Shown(scene.local.hero), 2);
  engine::Ref<engine::GameObject> first(emotes->EmoteOn(scene.local.hero[0]));
  ASSERT_TRUE(first.get());

  // A newer emote replaces the hero's last one; it shrinks away after its time.
  EventHeroRespawned::Trigger(nullptr, EventHeroRespawned(scene.local.hero[0]));
  Frame();
  EXPECT_TRUE(emotes->EmoteOn(scene.local.hero[0]));
  EXPECT_FALSE(first.get()) << "the replaced emote is gone";
  Frames(static_cast<int>((emotes->_displayTime + 0.5f) * 60));
  EXPECT_EQ(Shown(scene.local.hero), 0);

  // The remote side's heroes never react.
  EventHeroRespawned::Trigger(nullptr, EventHeroRespawned(scene.enemy.hero[0]));
  EventHeroDied::Trigger(nullptr, EventHeroDied(scene.enemy.hero[0], 0, EventHeroDied::Death::Killed));
  EXPECT_EQ(Shown(scene.enemy.hero), 0);
  EXPECT_EQ(Shown(scene.local.hero), 0) << "an enemy death without a local killer shows no pride";
}

// Each spell a local hero casts ends with that hero showing an emote at full chance.
TEST_F(HeroEmotesTest, APlayerCastingSpellsMakesItsHeroesCocky) {
  SetChances(1);
  int localSpells = 0, shownOnCaster = 0;
  EventSpellEffectEnded::Handler watch([&](void*, EventSpellEffectEnded& e) {
    auto* caster = e.SpellEffect ? CharacterAs<HeroVisual>(e.SpellEffect->Caster()) : nullptr;
    if (!caster || caster->Owner() != scene.local.player) return;
    ++localSpells;
    if (emotes->EmoteOn(caster)) ++shownOnCaster;
  });
  EventSpellEffectEnded::Subcribe(watch);
  PlayBattle(true, 1);
  EventSpellEffectEnded::Unsubcribe(watch);
  ASSERT_GT(localSpells, 0) << "the player cast nothing";
  EXPECT_EQ(shownOnCaster, localSpells);
}

TEST(HeroEmotePicturesTest, OwnPicturesFirstThenTheDefaults) {
  const std::vector<std::string> one{"own"}, none, defaults{"default"};
  EXPECT_EQ(HeroEmoteController::SpecificImage(&one, &defaults), "own");
  EXPECT_EQ(HeroEmoteController::SpecificImage(&none, &defaults), "default");
  EXPECT_EQ(HeroEmoteController::SpecificImage(nullptr, &defaults), "default");
  EXPECT_EQ(HeroEmoteController::SpecificImage(&none, &none), "");
}

}  // namespace
}  // namespace hero_emotes_test
