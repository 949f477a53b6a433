// The marks on the small battle fixture: each waits for its own trigger (a hit or a card of its
// school, from the side it answers), acts once and ends, and the marks with other triggers (a
// blow, a cast, a death, an ammunition spend, a hit of the holder) do what they promise.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appliers_scene_support.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "commands/damage_commands.h"
#include "effects/marks/card_marks.h"
#include "effects/resources/ammo.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/settings/settings.h"
#include "spells/spell_effect_base.h"
#include "status/base_status_effect.h"
#include "status/effect_id.h"
#include "status/over_time_status_effects.h"
#include "support/floating_text.h"

namespace appliers_test {
namespace {

class CardMarksTest : public EffectSceneTest {
 public:
  HeroVisual* FoeHero(int lane) const { return Foe(lane); }
  HeroVisual* AllyHero(int lane) const { return Ally(lane); }

 protected:
  // Lays the mark with Ally(0)'s card on the character.
  void Mark(const std::string& cls, ICharacter* on, int v1, int v2 = 0, ICharacter* caster = nullptr) {
    auto card = MakeCard(cls, v1, v2, 0, ComboType::None, AffectedTargets::Single, AsHeroOr(caster));
    cards.push_back(card);
    Fire(*card, caster ? caster : Ally(0), SlotOf(on));
    Drain();
  }
  HeroVisual* AsHeroOr(ICharacter* c) const { return c ? dynamic_cast<HeroVisual*>(c) : nullptr; }
  // A card of that school (its cost as given) from the character.
  CardLogic* CardOf(ICharacter* from, ComboType school, int cost = 1) {
    auto card = MakeCard("ApplyAscend", 0, 0, 0, school, AffectedTargets::Single, AsHeroOr(from));
    card->CardAsset->APCost = cost;
    card->ResetAPCost();
    cards.push_back(card);
    return card.get();
  }
  // The class names of the commands waiting in the queue.
  static std::vector<std::string> Queued() {
    std::vector<std::string> out;
    for (const auto& c : Command::CommandQueue()) out.push_back(c->ToString());
    return out;
  }
  static bool Carries(ICharacter* c, EffectID id) { return BaseStatusEffect::HasEffect(id, IdOf(c)); }
  std::vector<std::shared_ptr<CardLogic>> cards;
};

// Each hit or card mark on the middle enemy: the wrong school and (for most) a card or hit from
// the marked one's own side leave it waiting; the right one acts once and ends it.
TEST_F(CardMarksTest, EachMarkAnswersItsOwnTriggerOnceAndEnds) {
  using Check = std::function<void(CardMarksTest&)>;
  struct Case {
    const char* cls;
    EffectID id;
    bool onHit;  // an EventOnHit trigger, else EventCardPlayed
    ComboType school;
    bool anySide;
    std::vector<std::string> queued;
    Check check;
  };
  const std::vector<std::string> strikeRow(3, "DealDamageCommand");
  // clang-format off
  const Case cases[] = {
      {"ApplyMarkExplosiveTrap", EffectID::Mark_ExplosiveTrap, true, ComboType::Elemental, false, strikeRow, nullptr},
      {"ApplyMarkKineticBlast", EffectID::Mark_KineticBlast, true, ComboType::Light, false, strikeRow, nullptr},
      {"ApplyMarkNoxiousTrap", EffectID::Mark_NoxiousTrap, true, ComboType::Nature, false, {"ApplyPoisonCommand"},
       [](CardMarksTest& t) { EXPECT_EQ(Stacks(t.FoeHero(1), EffectID::Poison), 2); }},
      {"ApplyMarkPacify", EffectID::Mark_Pacify, true, ComboType::Light, false, {"ApplyWeakCommand"},
       [](CardMarksTest& t) { EXPECT_EQ(Stacks(t.FoeHero(1), EffectID::Weak), 2); }},
      {"ApplyMarkSerratedTrap", EffectID::Mark_SerratedTrap, true, ComboType::Elemental, false,
       {"ApplyVulnerableCommand"}, [](CardMarksTest& t) { EXPECT_EQ(Stacks(t.FoeHero(1), EffectID::Vulnerable), 2); }},
      {"ApplyMarkThePrey", EffectID::MarkThePrey, true, ComboType::Nature, false, {"ApplyVulnerableCommand"},
       [](CardMarksTest& t) { EXPECT_EQ(Stacks(t.FoeHero(1), EffectID::Vulnerable), 2); }},
      {"ApplyMarkConcussiveBlast", EffectID::Mark_ConcussiveBlast, false, ComboType::Elemental, true,
       {"ApplyStunCommand"}, [](CardMarksTest& t) { EXPECT_TRUE(Carries(t.FoeHero(1), EffectID::Stun)); }},
      {"ApplyMarkLavaTorrent", EffectID::Mark_LavaTorrent, false, ComboType::Elemental, true,
       {"ApplyCleanseCommand", "ApplyPowerCommand"},
       [](CardMarksTest& t) { EXPECT_EQ(Stacks(t.AllyHero(0), EffectID::Power), 3); }},
      {"ApplyMarkLightDiffusion", EffectID::Mark_LightDiffusion, false, ComboType::Light, false,
       {"ApplyNullifyCommand"}, nullptr},
      {"ApplyMarkPierceheart", EffectID::Mark_Pierceheart, false, ComboType::Elemental, false, {}, nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    Mark(c.cls, Foe(1), 2, 3);
    ASSERT_TRUE(Carries(Foe(1), c.id));
    auto trigger = [&](ICharacter* from, ComboType school) {
      CardLogic* card = CardOf(from, school);
      if (c.onHit) EventOnHit::Trigger(nullptr, EventOnHit(Foe(1), from, card));
      else EventCardPlayed::Trigger(nullptr, EventCardPlayed(card, from, Foe(1), false));
    };
    trigger(Ally(0), c.school == ComboType::Nature ? ComboType::Void : ComboType::Nature);
    if (!c.anySide) trigger(Foe(0), c.school);
    EXPECT_TRUE(Command::CommandQueue().empty());
    EXPECT_TRUE(Carries(Foe(1), c.id));
    trigger(Ally(0), c.school);
    EXPECT_EQ(Queued(), c.queued);
    EXPECT_FALSE(Carries(Foe(1), c.id));
    Drain();
    if (c.check) c.check(*this);
    trigger(Ally(0), c.school);  // ended: it answers no more
    EXPECT_TRUE(Command::CommandQueue().empty());
    for (EffectID id : {EffectID::Poison, EffectID::Weak, EffectID::Vulnerable, EffectID::Stun})
      BaseStatusEffect::RemoveEffectFromObject(id, IdOf(Foe(1)), INT_MAX);
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Power, IdOf(Ally(0)), INT_MAX);
    Drain();
  }
  // A second mark of the same class replaces the first.
  Mark("ApplyMarkPacify", Foe(2), 2);
  Mark("ApplyMarkPacify", Foe(2), 4);
  EXPECT_EQ(Stacks(Foe(2), EffectID::Mark_Pacify), 4);
  EXPECT_EQ(NewErrors(), 0);
}

// The springing hero gains what its AP allows, and the text says what it gained.
TEST_F(CardMarksTest, LifeSpringGivesTheAPItCanAndSaysSo) {
  RegisterDamageEffectsTemplates();
  Settings::SetLanguage(Localizer::Languages::English);  // battle words show in English only
  struct Case {
    int ap, amount, after;
    const char* text;  // null: no text
  } cases[] = {{1, 2, 3, "+2 AP"}, {4, 2, 5, "+1 AP"}, {5, 2, 5, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ap);
    Mark("ApplyMarkLifeSpring", Foe(1), c.amount);
    test_support::ClearFloatingTexts();
    Ally(0)->SetHeroAP(c.ap);
    EventCardPlayed::Trigger(nullptr, EventCardPlayed(CardOf(Ally(0), ComboType::Nature), Ally(0), Foe(1), false));
    EXPECT_EQ(Ally(0)->HeroAP(), c.after);
    const auto texts = test_support::FloatingTexts();
    const bool shown =
        std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.find("AP") != std::string::npos; });
    EXPECT_EQ(shown, c.text != nullptr);
    if (c.text) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end());
    }
    EXPECT_FALSE(Carries(Foe(1), EffectID::Mark_LifeSpring));
  }
  // A caster that is not a battle hero leaves the mark waiting.
  Mark("ApplyMarkLifeSpring", Foe(1), 2);
  Minion* wisp = Summon(local(), 1);
  EventCardPlayed::Trigger(nullptr, EventCardPlayed(CardOf(Ally(0), ComboType::Nature), wisp, Foe(1), false));
  EXPECT_TRUE(Carries(Foe(1), EffectID::Mark_LifeSpring));
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CardMarksTest, AncestralBarrierTurnsTheNextBlowIntoShield) {
  Minion* wisp = Summon(local(), 2);  // not in front of the marked hero, which it would shield
  Mark("ApplyMarkAncestralBarrier", wisp, 1);
  EXPECT_FALSE(Carries(wisp, EffectID::Mark_AncestralBarrier));
  Mark("ApplyMarkAncestralBarrier", Ally(1), 1);
  ASSERT_TRUE(Ally(1)->Effects()->Has(HeroEffects::AncestralBarrier));
  Ally(1)->DestroyShield();
  const int health = Ally(1)->Health();
  std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, IdOf(Ally(1)), IdOf(Foe(0)), 9, false,
                                      nullptr, false, false, false)
      ->AddToQueue();
  Drain();
  EXPECT_EQ(Ally(1)->Health(), health);
  EXPECT_EQ(Ally(1)->Shield(), 9);
  EXPECT_FALSE(Carries(Ally(1), EffectID::Mark_AncestralBarrier));
  EXPECT_FALSE(Ally(1)->Effects()->Has(HeroEffects::AncestralBarrier));
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CardMarksTest, AttonementAndDeathSentenceAnswerACastAndADeath) {
  // Attonement: an ultimate passes; the next cast heals the amount per AP it cost.
  Ally(1)->SetHealth(Ally(1)->MaxHealth() - 20);
  Mark("ApplyMarkAttonement", Ally(1), 2);
  CardLogic* ultimate = CardOf(Ally(1), ComboType::None, 3);
  ultimate->CardAsset->UltimateCost = 1;
  int health = Ally(1)->Health();
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(ultimate, Ally(1), Foe(0)));
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(CardOf(Ally(2), ComboType::None, 3), Ally(2), Foe(0)));
  Drain();
  EXPECT_EQ(Ally(1)->Health(), health);
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(CardOf(Ally(1), ComboType::None, 3), Ally(1), Foe(0)));
  Drain();
  EXPECT_EQ(Ally(1)->Health(), health + 6);
  EXPECT_FALSE(Carries(Ally(1), EffectID::Mark_Attonement));

  // DeathSentence laid by an enemy: the marked hero's death cleanses and heals who laid it.
  Foe(0)->SetHealth(Foe(0)->MaxHealth() - 10);
  BaseStatusEffect::Add<StatusEffect_Burn>(IdOf(Foe(0)), IdOf(Ally(0)), 1, 3, 0, false);
  Mark("ApplyMarkDeathSentence", Ally(2), 4, 0, Foe(0));
  health = Foe(0)->Health();
  EventHeroDied::Trigger(nullptr, EventHeroDied(Ally(1), IdOf(Foe(0)), EventHeroDied::Death::Killed));
  Drain();
  EXPECT_EQ(Foe(0)->Health(), health);
  EventHeroDied::Trigger(nullptr, EventHeroDied(Ally(2), IdOf(Foe(0)), EventHeroDied::Death::Killed));
  Drain();
  EXPECT_EQ(Foe(0)->Health(), health + 4);
  EXPECT_FALSE(Carries(Foe(0), EffectID::Burn));
  EXPECT_FALSE(Carries(Ally(2), EffectID::Mark_DeathSentence));
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CardMarksTest, GhostRoundSparesOneAmmunitionSpend) {
  auto* ammo = BaseStatusEffect::Add<StatusEffect_Ammo>(IdOf(Ally(0)), IdOf(Ally(0)), 1, 3, 0, false);
  ASSERT_NE(ammo, nullptr);
  Frame();
  Mark("ApplyMarkGhostRound", Ally(0), 1);
  ASSERT_TRUE(Ally(0)->Effects()->Has(HeroEffects::GhostRound));
  ammo->SpendAmmo(1);
  EXPECT_EQ(ammo->Amount(), 3);
  EXPECT_FALSE(Carries(Ally(0), EffectID::Mark_GhostRound));
  EXPECT_FALSE(Ally(0)->Effects()->Has(HeroEffects::GhostRound));
  ammo->SpendAmmo(1);
  EXPECT_EQ(ammo->Amount(), 2);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CardMarksTest, InspiringPresenceAndMantraOfHarmonyLastAndAct) {
  Mark("ApplyInspiringPresence", Ally(1), 1);
  EXPECT_TRUE(Ally(1)->Effects()->Has(HeroEffects::InspiringPresence));
  Minion* wisp = Summon(local(), 1);
  Mark("ApplyInspiringPresence", wisp, 1);
  EXPECT_FALSE(Carries(wisp, EffectID::InspiringPresence));

  // Every enemy the holder hits gives chi; a hit on an ally or by another gives none.
  Mark("ApplyMantraOfHarmony", Ally(0), 1, 2);
  for (int lane = 0; lane < 3; ++lane) EventOnHit::Trigger(nullptr, EventOnHit(Foe(lane), Ally(0), nullptr));
  EventOnHit::Trigger(nullptr, EventOnHit(Ally(1), Ally(0), nullptr));
  EventOnHit::Trigger(nullptr, EventOnHit(Foe(0), Ally(1), nullptr));
  EXPECT_EQ(Queued(), std::vector<std::string>(3, "ChiCommand"));
  Drain();
  EXPECT_GE(Stacks(Ally(0), EffectID::Chi), 1);
  // An enchant: it counts its turns down.
  BaseStatusEffect* mantra = BaseStatusEffect::GetEffects(EffectID::MantraOfHarmony, IdOf(Ally(0)))->front();
  EXPECT_EQ(mantra->Duration(), 2);
  EXPECT_EQ(NewErrors(), 0);
}

// Aerial shot waits for an arrow of the marked one: a spell of another card of the marked one, or
// another's arrow, leaves it waiting.
TEST_F(CardMarksTest, AerialShotWaitsForTheMarkedOnesArrow) {
  Mark("ApplyMarkAerialShot", Ally(1), 1);
  auto fx = std::make_shared<SpellEffectAsset>();
  fx->Script = "SpellEffect_Instant";
  auto fly = [&](ICharacter* caster, bool arrow) {
    CardLogic* card = CardOf(caster, ComboType::None);
    card->CardAsset->Arrow = arrow;
    SpellEffectBase* spell = SpellEffectBase::Create(fx, SlotOf(caster), FoeSlot(2), caster, card, false);
    ASSERT_NE(spell, nullptr);
    EventSpellEffectEnded::Trigger(nullptr, spell);
    engine::DestroyImmediate(spell->gameObject());  // its phases are not part of this test
  };
  fly(Ally(1), false);
  fly(Ally(2), true);
  EXPECT_TRUE(Carries(Ally(1), EffectID::Mark_AerialShot));
  EXPECT_EQ(NewErrors(), 0);
}

// The crusader's standard goes on a living hero by ids and, alone of the marks, shows the card's
// projectile with Value1, only from a hero caster; a fallen hero or a minion gets no standard.
TEST_F(CardMarksTest, CrusaderStandardMarksALivingHeroAndShowsItsProjectile) {
  fx.clear();
  Mark("ApplyMarkCrusaderStandard", Ally(1), 3, 1);
  EXPECT_TRUE(Carries(Ally(1), EffectID::Mark_CrusaderStandard));
  EXPECT_TRUE(Ally(1)->Effects()->Has(HeroEffects::Mark_CrusaderStandard));
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].amount, 3);
  EXPECT_EQ(fx[0].to, AllySlot(1)->Item());

  // Laid by a minion: the standard lands, and nothing is shown.
  fx.clear();
  Minion* wisp = Summon(local(), 0);
  Mark("ApplyMarkCrusaderStandard", Ally(2), 1, 1, wisp);
  EXPECT_TRUE(Carries(Ally(2), EffectID::Mark_CrusaderStandard));
  EXPECT_TRUE(fx.empty());

  Mark("ApplyMarkCrusaderStandard", wisp, 1, 1);
  EXPECT_FALSE(Carries(wisp, EffectID::Mark_CrusaderStandard));
  Ally(0)->SetHealth(0);
  Mark("ApplyMarkCrusaderStandard", Ally(0), 1, 1);
  EXPECT_FALSE(Carries(Ally(0), EffectID::Mark_CrusaderStandard));
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace appliers_test
