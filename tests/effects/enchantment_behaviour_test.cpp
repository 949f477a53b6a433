// What the enchantments do while they last, in the small battle: each row lays one enchantment
// through its command, raises the battle record it answers, and reads what landed; then the
// enchantment is ended, the record raised again, and nothing more may land (every handler is
// unhooked and every flag cleared at the end).

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "commands/damage_commands.h"
#include "commands/shield_command.h"
#include "commands/shock_command.h"
#include "commands/status_applier_commands.h"
#include "effects/appliers_scene_support.h"
#include "effects/enchantments/enchant_trios.h"
#include "effects/lasting_buffs/stances_and_auras.h"
#include "effects/resources/chi.h"
#include "effects/statuses/might_rage_hemorrhage.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "status/defensive_status_effects.h"
#include "status/over_time_status_effects.h"
#include "status/stat_status_effects.h"

namespace enchantment_behaviour_test {
namespace {

// Lays an enchantment through its command, raises the battle records it listens for and measures
// what changed on the board. Most enchantments are rows of a table that one runner takes through
// the same steps: reset, lay, measure a trigger, end, and trigger again with no change allowed.
// The records are mostly raised by hand, so no real turn, hit or death takes place and the
// measured change comes from the enchantment's answer. Effects with state of their own, such as
// flags, pinned health or card costs, have separate tests. Statuses need a frame to begin, and
// what they queue needs a drain before it can be read.
class EnchantmentBehaviourTest : public appliers_test::EffectSceneTest {
 protected:
  // Takes the target first and the caster second, the reverse of the command's own order. The
  // frame lets the status begin, but whatever it queues at that moment still waits for a drain.
  template <class Cmd>
  void Lay(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card = nullptr) {
    std::make_shared<Cmd>(caster, target, amount, duration, card)->StartCommandExecution();
    Frame();
  }

  // The three commands that carry the card's third amount as well.
  template <class Cmd>
  void Lay3(ICharacter* target, ICharacter* caster, int amount, int duration, CardLogic* card = nullptr) {
    // The third amount is fixed at 9, a number that no row expects as its gain.
    std::make_shared<Cmd>(caster, target, amount, duration, 9, card)->StartCommandExecution();
    Frame();
  }

  static int Stacks(EffectID id, ICharacter* c) { return BaseStatusEffect::GetStackCount(id, IdOf(c)); }
  static bool Has(EffectID id, ICharacter* c) { return BaseStatusEffect::HasEffect(id, IdOf(c)); }

  // Shield, armour and ward would absorb damage or add to a reading, so rows that measure health
  // or shield start without them.
  void Bare(HeroVisual* h) {
    h->DestroyArmor();
    h->DestroyWard();
    h->DestroyShield();
  }

  // Every hero of both sides back to full health, without statuses, shield, armour or ward, and
  // nothing left in the queue, so each row starts from the same board.
  void Reset() {
    // Statuses go first because their end can change health, as with Cripple, and the health set
    // afterwards overrides that. The queue is cleared last, so that commands queued by those
    // endings do not reach the next row.
    for (int lane = 0; lane < 3; ++lane)
      for (HeroVisual* h : {Ally(lane), Foe(lane)}) {
        BaseStatusEffect::RemoveAllFromObject(h->ID());
        Bare(h);
        HeroVisual::Testing_SetHealth(h, h->MaxHealth());
      }
    Command::Clear();
    Frame();
  }

  // One enchantment: how it is laid on its host, the record that sets it off, what is read, and
  // how much that reading moves per trigger.
  struct Case {
    std::string name;
    EffectID id;
    // Returns the character that bears the enchantment, which is not the same in each row: the
    // marks sit on an enemy.
    std::function<ICharacter*()> lay;  // lays the enchantment, answers its host
    std::function<void()> fire;
    // Gives one number for the whole effect. Losses are read as negated health so that they count
    // upwards, and some rows weight one character by 10 so that a single number checks two of
    // them.
    std::function<int()> read;
    // The expected difference for one call of fire, which may raise several records. Records that
    // must be ignored are raised beside the one that counts, so a wrong answer to them changes the
    // sum.
    int gain;
  };

  // Each row is measured twice with the same trigger, once while the enchantment lasts and once
  // after its end. A failed ASSERT leaves this function, so the rows after it are not run.
  void Run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Reset();
      ICharacter* host = c.lay();
      // Some enchantments grant something as they begin, such as the power of InspiringAura.
      // Draining before the first reading keeps that grant out of the gain.
      Drain();  // what the enchantment grants as it begins
      ASSERT_TRUE(Has(c.id, host));
      int before = c.read();
      c.fire();
      Drain();
      EXPECT_EQ(c.read() - before, c.gain) << "while it lasts";
      // INT_MAX takes off the whole effect whatever its amount or duration, so the row does not
      // have to wait for it to run out.
      BaseStatusEffect::RemoveEffectFromObject(c.id, IdOf(host), INT_MAX);
      Drain();
      EXPECT_FALSE(Has(c.id, host));
      // Read again because the first trigger has already moved the value and the ending may have
      // moved it too.
      before = c.read();
      c.fire();
      Drain();
      EXPECT_EQ(c.read(), before) << "after its end";
      Command::Clear();
    }
    // Checked once after all rows, so an error logged by any one of them fails the test.
    EXPECT_EQ(NewErrors(), 0);
  }
};

// Raises the record alone. The subscribed handlers answer it, but no cards are drawn and no turn
// changes hands.
void TurnStart(Player* side) { EventTurnStarted::Trigger(nullptr, EventTurnStarted(side)); }
void EnchantStep(Player* side) { EventEnchantEffectTrigger::Trigger(nullptr, EventEnchantEffectTrigger(side)); }
// Only reports a hit and deals no damage. A change of health after it is therefore the
// enchantment's own doing.
void Hit(ICharacter* target, ICharacter* source, CardLogic* card = nullptr) {
  EventOnHit::Trigger(nullptr, EventOnHit(target, source, card));
}

// The host stands in lane 0, so it has one row neighbour. The lambdas refer to locals of this
// test, which is sound because the table is run before they go out of scope.
TEST_F(EnchantmentBehaviourTest, EachAnswersItsRecordUntilItEnds) {
  HeroVisual* host = Ally(0);
  HeroVisual* foe = Foe(0);
  // The cards are held here for the length of the test, since the commands and records receive
  // only raw pointers to them.
  std::shared_ptr<CardLogic> chrysalis = MakeCard("ApplyEnchantChrysalis", 2, 3, 0, ComboType::Nature);
  std::shared_ptr<CardLogic> single = MakeCard("DealDamageToTarget", 1);
  std::shared_ptr<CardLogic> area = MakeCard("DealDamageToTarget", 1, 0, 0, ComboType::Elemental, AffectedTargets::AOE);
  // Wraps a laying step so that it also returns the host. The inner lambda keeps its own copy of
  // the step, as the parameter is gone once this returns.
  auto laid = [this, host](auto lay) {
    return [this, host, lay] {
      lay();
      return static_cast<ICharacter*>(host);
    };
  };
  std::vector<Case> cases = {
      {"AcrobaticManeuver: a hit on a Vulnerable enemy gives toughness", EffectID::Enchant_AcrobaticManeuver, laid([&] {
         // The foe must already be Vulnerable when it is hit, otherwise no toughness is given.
         BaseStatusEffect::Add<StatusEffect_Vulnerable>(foe->ID(), foe->ID(), 3, 1, CardLogic::NO_CARD, false);
         Lay<AcrobaticManeuverCommand>(host, host, 2, 3);
       }),
       [&] {
         // Only the first of the three hits counts. Toughness for either of the others would give
         // more than the expected 2.
         Hit(foe, host);
         Hit(Foe(1), host);  // not Vulnerable
         Hit(host, foe);     // a hit on the host
       },
       [&] { return Stacks(EffectID::Toughness, host); }, 2},
      {"ApexPredator: power at each turn start of the host's side", EffectID::Enchant_ApexPredator,
       laid([&] { Lay<ApexPredatorCommand>(host, host, 3, 3); }),
       [&] {
         // The enemy's turn start must give nothing; if both sides counted, the reading would be 6
         // instead of 3.
         TurnStart(enemy());
         TurnStart(local());
       },
       [&] { return Stacks(EffectID::Power, host); }, 3},
      {"Attunement: ward at each enchant step of the host's side", EffectID::Enchant_Attunement, laid([&] {
         Bare(host);
         Lay<AttunementCommand>(host, host, 4, 3);
       }),
       [&] {
         // The same check for the enchant step: ward of 4 comes from the host's side alone.
         EnchantStep(enemy());
         EnchantStep(local());
       },
       [&] { return Stacks(EffectID::Ward, host); }, 4},
      {"BloodFrenzy: an enemy's loss of health takes the host's", EffectID::Enchant_BloodFrenzy,
       laid([&] { Lay<EnchantBloodFrenzyCommand>(host, host, 2, 3); }),
       [&] {
         // The first record carries 3 points of lost health and costs the host 2. In the second
         // the health part is 0, so nothing follows.
         EventDamage::Trigger(nullptr,
                              EventDamage(foe, Ally(1)->ID(), 3, 0, 0, false, DamageSource::Direct, ComboType::None));
         EventDamage::Trigger(nullptr, EventDamage(foe, Ally(1)->ID(), 0, 4, 0, false, DamageSource::Direct,
                                                   ComboType::None));  // all into the shield
       },
       [&] { return -host->Health(); }, 2},
      {"Chrysalis: shield of the regeneration pool times the amount", EffectID::Enchant_Chrysalis, laid([&] {
         Bare(host);
         // The last of the two numbers is the stack count. A pool of 4 times the enchantment's
         // amount of 2 gives the 8 shield expected.
         BaseStatusEffect::Add<StatusEffect_HOT>(host->ID(), host->ID(), 3, 4, CardLogic::NO_CARD, false);
         Lay3<EnchantChrysalisCommand>(host, host, 2, 3, chrysalis.get());
       }),
       [&] { TurnStart(local()); }, [&] { return host->Shield(); }, 8},
      {"FireEmbrace: an area card reaching three enemies gives power", EffectID::Enchant_FireEmbrace,
       laid([&] { Lay<FireEmbraceCommand>(host, host, 2, 3); }),
       [&] {
         // The single-target card fails on its reach and the last record on its side. Only the
         // area card aimed at the middle enemy, which reaches all three lanes, gives the 2 power.
         EventCardPlayed::Trigger(nullptr, EventCardPlayed(single.get(), host, Foe(1), false));
         EventCardPlayed::Trigger(nullptr, EventCardPlayed(area.get(), host, Foe(1), false));
         EventCardPlayed::Trigger(nullptr, EventCardPlayed(area.get(), host, Ally(1), false));  // at an ally
       },
       [&] { return Stacks(EffectID::Power, host); }, 2},
      {"Germination: regeneration of the cards in hand", EffectID::Enchant_Germination, laid([&] {
         // Two cards of different types both count: 2 cards times the amount of 1 make 2
         // regeneration.
         Hand(host, {ComboType::Nature, ComboType::Light});
         Lay3<EnchantGerminationCommand>(host, host, 1, 3);
       }),
       [&] { TurnStart(local()); }, [&] { return Stacks(EffectID::Regen, host); }, 2},
      {"Conviction: faith at each enchant step", EffectID::Enchant_Conviction,
       laid([&] { Lay<EnchantConvictionCommand>(host, host, 1, 3); }), [&] { EnchantStep(local()); },
       [&] { return Stacks(EffectID::Faith, host); }, 1},
      {"CrusaderAura: power to the host and its one neighbour", EffectID::Enchant_CrusaderAura,
       laid([&] { Lay<EnchantCrusaderAuraCommand>(host, host, 2, 3); }), [&] { EnchantStep(local()); },
       [&] {
         // The host and its neighbour get 2 each, 4 in all. The far lane is summed as well, so
         // power given there would show.
         return Stacks(EffectID::Power, host) + Stacks(EffectID::Power, Ally(1)) + Stacks(EffectID::Power, Ally(2));
       },
       4},
      {"DeflectiveShield: half a direct enemy hit goes back", EffectID::Enchant_DeflectiveShield, laid([&] {
         // A shield left on the foe would swallow the returned damage, which is read from its
         // health.
         Bare(foe);
         Lay<DeflectiveShieldCommand>(host, host, 50, 3);
       }),
       [&] {
         // The part taken by the shield counts as well: 9 health and 3 shield make 12, and 50 per
         // cent of that is 6.
         EventDamage::Trigger(nullptr,
                              EventDamage(host, foe->ID(), 9, 3, 0, false, DamageSource::Direct, ComboType::None));
         // The same size of damage from Burn is not returned, so the reading stays at 6.
         EventDamage::Trigger(nullptr, EventDamage(host, foe->ID(), 9, 0, 0, false, DamageSource::Burn,
                                                   ComboType::None));  // not sent back
       },
       [&] { return -foe->Health(); }, 6},
      {"Firestarter: an enemy hit burns the host and half as much the hitter", EffectID::Enchant_Firestarter,
       laid([&] { Lay<EnchantFirestarterCommand>(host, host, 5, 3); }),
       [&] {
         // The host's burn is weighted by 10. With an amount of 5 the host gets 5 and the hitter
         // half of it, 2.5 cut to 2, so the reading is 50 + 2 = 52.
         Hit(host, foe);
         Hit(host, Ally(1));  // an ally's hit
       },
       [&] { return 10 * Stacks(EffectID::Burn, host) + Stacks(EffectID::Burn, foe); }, 52},
      {"ForceOfNature: a shield that breaks gives resilience", EffectID::Enchant_ForceOfNature,
       laid([&] { Lay<EnchantForceOfNatureCommand>(host, host, 2, 3); }),
       [&] {
         // The record holds the old value before the new one. Only a fall from above 0 to 0 is a
         // break.
         EventShieldChanged::Trigger(nullptr, EventShieldChanged(host, 4, 0, false));
         EventShieldChanged::Trigger(nullptr, EventShieldChanged(host, 5, 3, false));  // only shrinks
         EventShieldChanged::Trigger(nullptr, EventShieldChanged(host, 0, 6, false));  // grows
       },
       [&] { return Stacks(EffectID::Resilience, host); }, 2},
      {"GroundingShield: shield per Nature card in hand, not scaled", EffectID::GroundingShield, laid([&] {
         Bare(host);
         // Two of the four cards are Nature, and 2 times the amount of 3 gives 6 shield.
         Hand(host, {ComboType::Nature, ComboType::Light, ComboType::Nature, ComboType::Void});
         Lay<EnchantGroundingShieldCommand>(host, host, 3, 3);
       }),
       [&] { TurnStart(local()); }, [&] { return host->Shield(); }, 6},
      {"Hemokinesis: a heal of the hemorrhage times the amount at the turn end", EffectID::Enchant_Hemokinesis,
       laid([&] {
         // At full health a heal could not be seen, so the host is set to 10 first.
         HeroVisual::Testing_SetHealth(host, 10);
         // Two stacks of hemorrhage times the amount of 2 heal 4, taking the host from 10 to 14.
         BaseStatusEffect::Add<StatusEffect_Hemorrhage>(host->ID(), foe->ID(), 1, 2, CardLogic::NO_CARD, false);
         Lay<EnchantHemokinesisCommand>(host, host, 2, 3);
       }),
       [&] {
         // The end of the enemy's turn must not heal; only the second record does.
         EventTurnEnded::Trigger(nullptr, EventTurnEnded(enemy()));
         EventTurnEnded::Trigger(nullptr, EventTurnEnded(local()));
       },
       [&] { return host->Health(); }, 4},
  };
  Run(cases);
}

TEST_F(EnchantmentBehaviourTest, TheAurasSkinsAndMantrasAnswerUntilTheyEnd) {
  HeroVisual* host = Ally(1);  // the middle lane: two row neighbours
  HeroVisual* foe = Foe(0);
  for (HeroVisual* h : {Ally(0), Ally(1), Ally(2), foe}) Bare(h);
  // Like the wrapper in the test before, but the bearer is a parameter, since some of these
  // enchantments sit on the foe or in another lane.
  auto at = [](HeroVisual* h, auto lay) {
    return [h, lay] {
      lay();
      return static_cast<ICharacter*>(h);
    };
  };
  // Sums the row, so three heroes gaining 2 each read as 6. A hero served twice or left out would
  // change the sum.
  auto rowHealth = [&] { return Ally(0)->Health() + Ally(1)->Health() + Ally(2)->Health(); };
  auto rowShield = [&] { return Ally(0)->Shield() + Ally(1)->Shield() + Ally(2)->Shield(); };
  std::shared_ptr<CardLogic> light = MakeCard("DealDamageToTarget", 1, 0, 0, ComboType::Light);
  std::shared_ptr<CardLogic> arcana = MakeCard("DealDamageToTarget", 1, 0, 0, ComboType::Arcana);
  std::shared_ptr<CardLogic> arrow = MakeCard("DealDamageToTarget", 1, 0, 0, ComboType::Nature);
  // The PoisonCoating row hits once with the arcana card and once with this one, and expects
  // poison from this one alone.
  arrow->CardAsset->Arrow = true;
  // clang-format off
  std::vector<Case> cases = {
      {"HolyAura: each of the row group heals once a round", EffectID::Enchant_HolyAura,
       at(host, [&] {
         // The whole row is lowered to 10, so that each of the three heals of 2 has room to show.
         for (int lane = 0; lane < 3; ++lane) HeroVisual::Testing_SetHealth(Ally(lane), 10);
         Lay<HolyAuraCommand>(host, host, 2, 3);
       }),
       [&] {
         EnchantStep(enemy());
         EnchantStep(local());
       },
       rowHealth, 6},
      {"ImposingStrength: a hit on an enemy hero gives thorns", EffectID::Enchant_ImposingStrength,
       at(host, [&] { Lay<EnchantImposingStrengthCommand>(host, host, 2, 3); }), [&] { Hit(foe, host); },
       [&] { return Stacks(EffectID::Thorns, host); }, 2},
      {"InspiringAura: power to the row group when it begins and at each turn start", EffectID::Enchant_InspiringAura,
       at(host, [&] { Lay<InspiringAuraCommand>(host, host, 1, 3); }), [&] { TurnStart(local()); },
       [&] { return Stacks(EffectID::Power, Ally(0)) + Stacks(EffectID::Power, host) + Stacks(EffectID::Power, Ally(2)); },
       3},
      {"JuggernautAura: it takes half of a neighbour's hit", EffectID::Enchant_JuggernautAura,
       at(host, [&] { Lay<EnchantJuggernautAuraCommand>(host, host, 50, 3); }),
       [&] {
         // A real damage command is needed here, because a raised record would deal nothing to be
         // shared. Of the 10 aimed at lane 0, the host takes 50 per cent, which is 5.
         std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, Ally(0)->ID(), foe->ID(), 10, false,
                                             nullptr, false, false, false)
             ->StartCommandExecution();
       },
       [&] { return -host->Health(); }, 5},
      {"LightOfDawn: an enemy's Light hit gives that enemy Immune and ends the mark", EffectID::Enchant_LightOfDawn,
       at(foe, [&] { std::make_shared<LightOfDawnCommand>(Ally(0), foe, 2, nullptr)->StartCommandExecution(); Frame(); }),
       [&] {
         // The two hits that must be ignored come first, while the mark is still live; after it
         // has ended they would prove nothing.
         Hit(foe, Ally(0), arcana.get());
         Hit(foe, Foe(1), light.get());  // an ally of the host
         // This hit gives its attacker 2 Immune and uses up the mark, so the Light hit from lane 2
         // right after it earns nothing.
         Hit(foe, Ally(0), light.get());
         Hit(foe, Ally(2), light.get());  // the mark is gone
       },
       [&] { return Stacks(EffectID::Immune, Ally(0)) + Stacks(EffectID::Immune, Ally(2)); }, 2},
      {"LuminousAegis: each Immune stack taken anywhere heals the host", EffectID::Enchant_LuminousAegis,
       at(host, [&] {
         // Lowered so that the heal is not lost at the maximum.
         HeroVisual::Testing_SetHealth(host, 10);
         Lay<LuminousAegisCommand>(host, host, 3, 3);
       }),
       [&] {
         // The foe gets two stacks, and the frame lets them begin before one is taken away.
         BaseStatusEffect::Add<StatusEffect_Immune>(foe->ID(), foe->ID(), 3, 2, CardLogic::NO_CARD, false);
         Frame();
         // One stack lost is worth one heal of 3, although the loss is on the enemy's side.
         BaseStatusEffect::RemoveEffectFromObject(EffectID::Immune, foe->ID(), 1);
       },
       [&] { return host->Health(); }, 3},
      {"MantraOfConduction: each enemy hit gets Shock", EffectID::MantraOfConduction,
       at(host, [&] { Lay<EnchantMantraOfConductionCommand>(host, host, 2, 3); }),
       [&] {
         // The foe gets 2 Shock. The hit on an ally is added to show that friends of the host are
         // spared.
         Hit(foe, host);
         Hit(Ally(0), host);
       },
       [&] { return Stacks(EffectID::Shock, foe) + Stacks(EffectID::Shock, Ally(0)); }, 2},
      {"MantraOfSerenity: shield per Chi gained", EffectID::MantraOfSerenity,
       at(host, [&] { Lay<EnchantMantraOfSerenityCommand>(host, host, 2, 3); }),
       [&] {
         // Three Chi times the amount of 2 make 6 shield, granted once the Chi begins on the next
         // frame.
         BaseStatusEffect::Add<StatusEffect_Chi>(host->ID(), host->ID(), 3, 3, CardLogic::NO_CARD, false);
         Frame();
       },
       [&] { return host->Shield(); }, 6},
      {"MoltenShield: shield at each turn start", EffectID::Enchant_MoltenShield,
       at(host, [&] { Lay<EnchantMoltenShieldCommand>(host, host, 3, 3); }), [&] { TurnStart(local()); },
       [&] { return host->Shield(); }, 3},
      {"MoltenSkin: an enemy hit burns the hitter", EffectID::Enchant_MoltenSkin,
       at(host, [&] { Lay<EnchantMoltenSkinCommand>(host, host, 2, 3); }),
       [&] {
         // Burn on both hitters is summed, so the expected 2 also shows that the ally is not
         // burnt.
         Hit(host, foe);
         Hit(host, Ally(0));
       },
       [&] { return Stacks(EffectID::Burn, foe) + Stacks(EffectID::Burn, Ally(0)); }, 2},
      {"PoisonCoating: an arrow hit poisons the enemy", EffectID::Enchant_PoisonCoating,
       at(host, [&] { Lay<EnchantPoisonCoatingCommand>(host, host, 2, 3); }),
       [&] {
         Hit(foe, host, arcana.get());
         Hit(foe, host, arrow.get());
       },
       [&] { return Stacks(EffectID::Poison, foe); }, 2},
      {"PoisonousSkin: an enemy hit poisons the hitter", EffectID::Enchant_PoisonousSkin,
       at(host, [&] { Lay<EnchantPoisonousSkinCommand>(host, host, 2, 3); }), [&] { Hit(host, foe); },
       [&] { return Stacks(EffectID::Poison, foe); }, 2},
      {"ProtectionAura: shield to each of the row group once a round", EffectID::Enchant_ProtectionAura,
       at(host, [&] { Lay<ProtectionAuraCommand>(host, host, 2, 3); }),
       [&] {
         EnchantStep(enemy());
         EnchantStep(local());
       },
       rowShield, 6},
      {"Pyromania: Burn the host gives itself turns into shield", EffectID::Enchant_Pyromania,
       at(host, [&] { Lay<PyromaniaCommand>(host, host, 2, 3); }),
       [&] {
         // Burn of 3 from the host itself gives 3 times 2, which is 6 shield. The record that
         // names the foe as its source gives none.
         EventBurned::Trigger(nullptr, EventBurned(host->ID(), host->ID(), 3));
         EventBurned::Trigger(nullptr, EventBurned(host->ID(), foe->ID(), 3));
       },
       [&] { return host->Shield(); }, 6},
      {"RadiantArmor: shield to each of the row group once, when it begins and at turn starts",
       EffectID::Enchant_RadiantArmor, at(host, [&] { Lay<RadiantArmorCommand>(host, host, 2, 3); }),
       [&] { TurnStart(local()); }, rowShield, 6},
      {"RadiantFamiliar: power at each turn start", EffectID::Enchant_RadiantFamiliar,
       at(host, [&] { Lay<RadiantFamiliarCommand>(host, host, 2, 3); }), [&] { TurnStart(local()); },
       [&] { return Stacks(EffectID::Power, host); }, 2},
      {"Rampage: each ability the host casts costs it health", EffectID::Enchant_Rampage,
       at(host, [&] { Lay<EnchantRampageCommand>(host, host, 3, 3); }),
       [&] { EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(nullptr, host, foe)); },
       [&] { return -host->Health(); }, 3},
      {"Retribution: an Arcana card at the bearer heals its caster and ends the mark", EffectID::Enchant_Retribution,
       at(foe, [&] {
         // The caster is the one healed here, so its health is lowered and not the bearer's.
         HeroVisual::Testing_SetHealth(Ally(0), 10);
         Lay<RetributionCommand>(foe, Ally(0), 4, 1);
       }),
       [&] {
         // The first record has the wrong card type and the second the wrong target. The third
         // heals 4 and ends the mark, so the fourth, though identical, heals nothing.
         EventCardPlayed::Trigger(nullptr, EventCardPlayed(light.get(), Ally(0), foe, false));
         EventCardPlayed::Trigger(nullptr, EventCardPlayed(arcana.get(), Ally(0), Foe(1), false));
         EventCardPlayed::Trigger(nullptr, EventCardPlayed(arcana.get(), Ally(0), foe, false));
         EventCardPlayed::Trigger(nullptr, EventCardPlayed(arcana.get(), Ally(0), foe, false));
       },
       [&] { return Ally(0)->Health(); }, 4},
      {"Riposte: each enemy hit is answered", EffectID::Enchant_Riposte,
       at(host, [&] { Lay<EnchantRiposteCommand>(host, host, 3, 3); }),
       [&] {
         // Two enemy hits answered with 3 each cost the foe 6. The ally's hit draws no answer.
         Hit(host, foe);
         Hit(host, foe);
         Hit(host, Ally(0));
       },
       [&] { return -foe->Health(); }, 6},
      {"SerratedSpine: only the first enemy hit of a turn", EffectID::Enchant_SerratedSpine,
       at(host, [&] { Lay3<EnchantSerratedSpineCommand>(host, host, 2, 3); }),
       [&] {
         // The first hitter gets 2 Vulnerable. A second enemy in the same turn gets none, so the
         // sum does not reach 4.
         Hit(host, foe);
         Hit(host, Foe(1));
       },
       [&] { return Stacks(EffectID::Vulnerable, foe) + Stacks(EffectID::Vulnerable, Foe(1)); }, 2},
      {"SharpenedBlade: each enemy hit becomes Vulnerable", EffectID::Enchant_SharpenedBlade,
       at(host, [&] { Lay<SharpenedBladeCommand>(host, host, 2, 3); }), [&] { Hit(Foe(2), host); },
       [&] { return Stacks(EffectID::Vulnerable, Foe(2)); }, 2},
      {"VirulentSkin: an enemy hit hexes the hitter", EffectID::Enchant_VirulentSkin,
       at(host, [&] { Lay<EnchantVirulentSkinCommand>(host, host, 2, 3); }), [&] { Hit(host, foe); },
       [&] { return Stacks(EffectID::Hex, foe); }, 2},
      {"EnchantWeapon: each enemy hit burns", EffectID::EnchantWeapon,
       at(host, [&] { Lay<EnchantWeaponCommand>(host, host, 2, 3); }), [&] { Hit(Foe(2), host); },
       [&] { return Stacks(EffectID::Burn, Foe(2)); }, 2},
      {"SpiritualHalo: spirit to the caster's row, not the bearer's", EffectID::Enchant_SpiritualHalo,
       at(Ally(2), [&] { Lay<EnchantSpiritualHaloCommand>(Ally(2), Ally(0), 1, 3); }), [&] { EnchantStep(local()); },
       [&] { return 10 * Stacks(EffectID::Spirit, Ally(2)) + Stacks(EffectID::Spirit, Ally(0)) + Stacks(EffectID::Spirit, Ally(1)); },
       2},
      {"Survivalist: regeneration at 7 health or less", EffectID::Enchant_Survivalist,
       at(host, [&] {
         // The boundary value itself: at exactly 7 health the regeneration is still given.
         HeroVisual::Testing_SetHealth(host, 7);
         Lay<EnchantSurvivalistCommand>(host, host, 3, 3);
       }),
       [&] { TurnStart(local()); }, [&] { return Stacks(EffectID::Regen, host); }, 3},
      {"ToxicCloud: poison at each turn start of the bearer's side", EffectID::Enchant_ToxicCloud,
       at(foe, [&] { Lay<ToxicCloudCommand>(foe, host, 2, 3); }),
       [&] {
         // The bearer stands on the enemy side, so it is the enemy's turn start that poisons, not
         // that of the caster's side.
         TurnStart(local());
         TurnStart(enemy());
       },
       [&] { return Stacks(EffectID::Poison, foe); }, 2},
      {"TemplarsSeal: a kill shields the bearer and its neighbours", EffectID::Enchant_TemplarsSeal,
       at(host, [&] { Lay<EnchantTemplarsSealCommand>(host, host, 2, 3); }),
       [&] {
         // Both records name the host as the killer. The enemy's death shields three heroes with 2
         // each, and the ally's death must add nothing. Neither hero really dies.
         EventHeroDied::Trigger(nullptr, EventHeroDied(Foe(2), host->ID(), EventHeroDied::Death::Killed));
         EventHeroDied::Trigger(nullptr, EventHeroDied(Ally(0), host->ID(), EventHeroDied::Death::Killed));
       },
       rowShield, 6},
  };
  // clang-format on
  Run(cases);
}

// The flag holders hold their flag exactly while they last; Death's Door first sets the health.
TEST_F(EnchantmentBehaviourTest, FlagHoldersHoldTheirFlagWhileTheyLast) {
  // All rows use this one hero without a reset, so each row has to end its enchantment before the
  // next is laid.
  HeroVisual* hero = Ally(1);
  struct Row {
    EffectID id;
    HeroEffects flag;
    std::function<void()> lay;
  };
  // clang-format off
  const std::vector<Row> rows = {
      {EffectID::Enchant_AdrenalineRush, HeroEffects::AdrenalineRush,
       [&] { Lay<EnchantAdrenalineRushCommand>(hero, hero, 1, 2); }},
      {EffectID::Enchant_ChampionsFavor, HeroEffects::ChampionsFavor, [&] { Lay3<ChampionsFavorCommand>(hero, hero, 1, 2); }},
      {EffectID::Enchant_EternalTorment, HeroEffects::EternalTorment,
       [&] { Lay<EnchantEternalTormentCommand>(hero, hero, 1, 2); }},
      {EffectID::Enchant_ExposedWeakness, HeroEffects::ExposedWeakness, [&] { Lay<ExposedWeaknessCommand>(hero, hero, 1, 2); }},
          {EffectID::Enchant_DeathsDoor, HeroEffects::DeathsDoor, [&] { Lay<EnchantDeathsDoorCommand>(hero, hero, 10, 2); }},
      {EffectID::Enchant_Indomitability, HeroEffects::Indomitability, [&] { Lay<IndomitabilityCommand>(hero, hero, 1, 2); }},
      {EffectID::Enchant_JuggernautAura, HeroEffects::JuggernautAura,
       [&] { Lay<EnchantJuggernautAuraCommand>(hero, hero, 50, 2); }},
      {EffectID::Enchant_Languish, HeroEffects::Languish, [&] { Lay<EnchantLanguishCommand>(hero, hero, 1, 2); }},
      {EffectID::Enchant_MarchingOrders, HeroEffects::MarchingOrders,
       [&] { Lay3<EnchantMarchingOrdersCommand>(hero, hero, 1, 2); }},
      {EffectID::Enchant_Outplay, HeroEffects::Outplay, [&] { Lay<EnchantOutplayCommand>(hero, hero, 1, 2); }},
      {EffectID::Enchant_PestilentGash, HeroEffects::PestilentGash, [&] { Lay<PestilentGashCommand>(hero, hero, 1, 2); }},
      {EffectID::Enchant_Repentance, HeroEffects::Enchant_Repentance, [&] { Lay<EnchantRepentanceCommand>(hero, hero, 2, 2); }},
      {EffectID::Enchant_Tenacity, HeroEffects::Tenacity, [&] { Lay<TenacityCommand>(hero, hero, 1, 2); }},
      {EffectID::Enchant_ThornWall, HeroEffects::ThornWall, [&] { Lay<EnchantThornWallCommand>(hero, hero, 1, 2); }},
  };
  // clang-format on
  for (const Row& r : rows) {
    // The rows have no names, so the numeric effect id marks the failing one.
    SCOPED_TRACE(static_cast<int>(r.id));
    r.lay();
    EXPECT_TRUE(hero->Effects()->Has(r.flag));
    // The flag has to be gone as soon as the removal returns; no frame or drain stands between it
    // and the check.
    BaseStatusEffect::RemoveEffectFromObject(r.id, hero->ID(), INT_MAX);
    EXPECT_FALSE(hero->Effects()->Has(r.flag));
  }
}

// Impenetrable Bastion doubles only the Immune its host gives itself: 2 becomes 4, then 3 more
// makes 10; Immune from an ally stays as given.
TEST_F(EnchantmentBehaviourTest, ImpenetrableBastionDoublesSelfGivenImmune) {
  HeroVisual* host = Ally(0);
  Lay<ImpenetrableBastionCommand>(host, host, 1, 3);
  // Given by an ally, so the 2 stacks stay 2.
  BaseStatusEffect::Add<StatusEffect_Immune>(host->ID(), Ally(1)->ID(), 3, 2, CardLogic::NO_CARD, false);
  Frame();
  EXPECT_EQ(Stacks(EffectID::Immune, host), 2);
  // Cleared so that the self-given stacks are counted from zero.
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Immune, host->ID(), INT_MAX);
  BaseStatusEffect::Add<StatusEffect_Immune>(host->ID(), host->ID(), 3, 2, CardLogic::NO_CARD, false);
  Frame();
  EXPECT_EQ(Stacks(EffectID::Immune, host), 4);
  // Only the newly given stacks are doubled: 4 + 3 times 2 = 10. Doubling the whole total again
  // would give 14.
  BaseStatusEffect::Add<StatusEffect_Immune>(host->ID(), host->ID(), 3, 3, CardLogic::NO_CARD, false);
  Frame();
  EXPECT_EQ(Stacks(EffectID::Immune, host), 10);
}

// Indomitability halves the first damage that reaches health each turn of its side (5 takes 2,
// halves to even), the second is taken in full, and a new turn start brings the halving back.
TEST_F(EnchantmentBehaviourTest, IndomitabilityHalvesTheFirstHitOfEachTurn) {
  HeroVisual* host = Ally(0);
  // Without shield, armour or ward the damage left after halving shows fully in the health.
  Bare(host);
  Lay<IndomitabilityCommand>(host, host, 1, 3);
  // Sends a real damage command and returns the health it cost.
  auto hit = [&](int amount) {
    const int before = host->Health();
    std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, host->ID(), Foe(0)->ID(), amount, false,
                                        nullptr, false, false, false)
        ->StartCommandExecution();
    return before - host->Health();
  };
  EXPECT_EQ(hit(5), 2);
  EXPECT_EQ(hit(5), 5);
  // Stands for a new turn of the host's side, which makes the halving available again.
  TurnStart(local());
  // Half of 7 is 3.5 and becomes 4, while half of 5 became 2. Together the two values show
  // rounding to even, as cutting off would give 3 and rounding up would give 3 in the first case.
  EXPECT_EQ(hit(7), 4);
}

// Repentance multiplies the Shock its hero receives, and the shock reported is the one received;
// another hero's Shock is unchanged.
TEST_F(EnchantmentBehaviourTest, RepentanceMultipliesTheShockReceived) {
  Lay<EnchantRepentanceCommand>(Foe(0), Ally(0), 2, 3);
  // Collects who was shocked and by how much, in order, to compare the report with the stacks
  // actually received.
  std::vector<std::pair<ICharacter*, int>> shocked;
  EventShocked::Handler onShocked([&](void*, EventShocked& e) { shocked.emplace_back(e.Target, e.Amount); });
  EventShocked::Subcribe(onShocked);
  std::make_shared<ApplyShockCommand>(Foe(0)->ID(), Ally(0)->ID(), 3, 1, nullptr, false)->StartCommandExecution();
  std::make_shared<ApplyShockCommand>(Foe(1)->ID(), Ally(0)->ID(), 3, 1, nullptr, false)->StartCommandExecution();
  // The records are raised while the commands run, so the handler can go before the frame in which
  // the stacks begin.
  EventShocked::Unsubcribe(onShocked);
  Frame();
  // Three Shock times the amount of 2 make 6 on the bearer. The other foe got the same command and
  // keeps 3.
  EXPECT_EQ(Stacks(EffectID::Shock, Foe(0)), 6);
  EXPECT_EQ(Stacks(EffectID::Shock, Foe(1)), 3);
  EXPECT_EQ(shocked, (std::vector<std::pair<ICharacter*, int>>{{Foe(0), 6}, {Foe(1), 3}}));
}

// Rampage makes the hand cost 0 while it lasts, cards drawn meanwhile too, and gives the printed
// costs back at its end.
TEST_F(EnchantmentBehaviourTest, RampageFreesTheHandWhileItLasts) {
  HeroVisual* hero = Ally(0);
  Hand(hero, {ComboType::Light, ComboType::Nature});
  std::vector<std::shared_ptr<CardLogic>> hand;
  for (engine::GameObject* go : hero->handVis->CardsInHand) {
    std::shared_ptr<CardLogic> card = MakeCard("DealDamageToTarget", 1);
    // The cost is changed on the asset after the card was made, so the card's current cost has to
    // be reset to match it.
    card->CardAsset->APCost = 2;
    card->ResetAPCost();
    // Ties the object in the hand to its card through the id. The vector below keeps the card
    // itself alive for as long as that id is in use.
    go->AddComponent<IDHolder>()->SetUniqueID(card->ID);
    hand.push_back(card);
  }
  Lay<EnchantRampageCommand>(hero, hero, 2, 3);
  for (auto& card : hand) EXPECT_EQ(card->CurrentAPCost(), 0);
  std::shared_ptr<CardLogic> drawn = MakeCard("DealDamageToTarget", 1);
  drawn->CardAsset->APCost = 3;
  drawn->ResetAPCost();
  // Only the record of a drawn card is raised. Its cost has to fall from 3 to 0 although it was
  // not in the hand when Rampage began.
  EventCardAddedToHand::Trigger(nullptr, EventCardAddedToHand(hero, drawn.get(), nullptr, true));
  EXPECT_EQ(drawn->CurrentAPCost(), 0);
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Enchant_Rampage, hero->ID(), INT_MAX);
  for (auto& card : hand) EXPECT_EQ(card->CurrentAPCost(), 2);
}

// Toxic cloud takes one card from its hero's turn draw for exactly as long as it lasts.
TEST_F(EnchantmentBehaviourTest, ToxicCloudTakesOneCardFromTheDrawWhileItLasts) {
  HeroVisual* hero = Foe(1);
  // The count is compared with the hero's own starting value, so the test does not depend on how
  // many cards that is.
  const int draws = hero->StartAbilityCards();
  Lay<ToxicCloudCommand>(hero, Ally(0), 2, 2);
  EXPECT_EQ(hero->StartAbilityCards(), draws - 1);
  // Ending the cloud by clearing all statuses must also return the card to the draw.
  BaseStatusEffect::RemoveAllFromObject(hero->ID());
  EXPECT_EQ(hero->StartAbilityCards(), draws);
}

// The two marks start afresh when laid again; an enchantment laid again lasts longer and keeps its
// first amount; a hero-only command lays nothing on a minion.
TEST_F(EnchantmentBehaviourTest, MarksStartAfreshAndEnchantmentsLengthen) {
  HeroVisual* foe = Foe(0);
  // Counts only instances that have not ended, because a replaced mark may still be listed for a
  // while. A null list reads as none.
  auto live = [](EffectID id, ICharacter* c) {
    std::vector<BaseStatusEffect*> out;
    if (auto list = BaseStatusEffect::GetEffects(id, IdOf(c)))
      for (BaseStatusEffect* e : *list)
        if (!e->Ended()) out.push_back(e);
    return out;
  };
  // This command takes a single number. With 2 given, both the amount and the duration read 2.
  std::make_shared<LightOfDawnCommand>(Ally(0), foe, 2, nullptr)->StartCommandExecution();
  Frame();
  ASSERT_EQ(live(EffectID::Enchant_LightOfDawn, foe).size(), 1u);
  EXPECT_EQ(live(EffectID::Enchant_LightOfDawn, foe)[0]->Amount(), 2);
  EXPECT_EQ(live(EffectID::Enchant_LightOfDawn, foe)[0]->Duration(), 2);
  // No frame follows directly; the one stepped by the next Lay lets this mark begin.
  std::make_shared<LightOfDawnCommand>(Ally(0), foe, 3, nullptr)->StartCommandExecution();
  Lay<RetributionCommand>(foe, Ally(0), 2, 1);
  // Laid by another caster with another amount. One live mark with 5 shows that the first was
  // replaced, neither added to nor kept.
  Lay<RetributionCommand>(foe, Ally(1), 5, 1);
  ASSERT_EQ(live(EffectID::Enchant_LightOfDawn, foe).size(), 1u);
  EXPECT_EQ(live(EffectID::Enchant_LightOfDawn, foe)[0]->Amount(), 3);
  ASSERT_EQ(live(EffectID::Enchant_Retribution, foe).size(), 1u);
  EXPECT_EQ(live(EffectID::Enchant_Retribution, foe)[0]->Amount(), 5);

  HeroVisual* hero = Ally(1);
  Lay<HolyAuraCommand>(hero, hero, 3, 2);
  // In contrast to the marks, the amount of the first laying stays at 3 and the durations add up:
  // 2 + 4 = 6.
  Lay<HolyAuraCommand>(hero, hero, 7, 4);
  ASSERT_EQ(live(EffectID::Enchant_HolyAura, hero).size(), 1u);
  EXPECT_EQ(live(EffectID::Enchant_HolyAura, hero)[0]->Amount(), 3);
  EXPECT_EQ(live(EffectID::Enchant_HolyAura, hero)[0]->Duration(), 6);

  // The same minion is the target of both commands, so the different results come from the
  // commands and not from the target.
  Minion* minion = Summon(local(), 0);
  Lay<EnchantLanguishCommand>(minion, hero, 1, 2);
  Lay<EnchantPoisonousSkinCommand>(minion, hero, 1, 2);
  EXPECT_FALSE(Has(EffectID::Enchant_Languish, minion));
  EXPECT_TRUE(Has(EffectID::Enchant_PoisonousSkin, minion));
}

// Crittermorph stuns its hero and makes it Vulnerable by its amount; Balestra boosts a strike
// stance while both last.
TEST_F(EnchantmentBehaviourTest, CrittermorphAndBalestraActWhenTheyBeginAndEnd) {
  HeroVisual* foe = Foe(1);
  Lay<EnchantCrittermorphCommand>(foe, Ally(0), 3, 1);
  // The stun and the vulnerability are granted as the enchantment begins, so the queue has to run
  // before they can be read.
  Drain();
  EXPECT_TRUE(Has(EffectID::Stun, foe));
  EXPECT_EQ(Stacks(EffectID::Vulnerable, foe), 3);

  HeroVisual* hero = Ally(2);
  // The stance must be in place, and have begun, before Balestra is laid, since it is the live
  // stance that gets boosted.
  BaseStatusEffect::Add<StatusEffect_Stance_Strike>(hero->ID(), hero->ID(), 1, 1, CardLogic::NO_CARD, false);
  Frame();
  auto* stance = hero->gameObject()->GetComponent<StatusEffect_Stance_Strike>();
  ASSERT_TRUE(stance);
  Lay<BalestraCommand>(hero, hero, 1, 2);
  EXPECT_TRUE(stance->Boosted());
  // Only Balestra is removed. The stance itself remains, so the pointer can still be asked whether
  // the boost is gone.
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Enchant_Balestra, hero->ID(), INT_MAX);
  EXPECT_FALSE(stance->Boosted());
}

// Magic bullets moves a cast bullet from the discard pile to the bottom of the draw pile, once:
// a bullet no longer in the discard pile is not copied into the draw pile.
TEST_F(EnchantmentBehaviourTest, MagicBulletsReturnsTheBulletOnce) {
  HeroVisual* hero = Ally(0);
  std::shared_ptr<CardLogic> bullet = MakeCard("DealDamageToTarget", 1);
  bullet->CardAsset->Bullet = true;
  Lay<EnchantMagicBulletsCommand>(hero, hero, 1, 3);
  // The bullet is put into the discard pile by hand, where a cast card would lie, and before the
  // sizes are noted.
  hero->heroDeck->DiscardPile_Add(bullet->CardAsset, false);
  const int drawPile = hero->heroDeck->DrawPileSize();
  const int discard = hero->heroDeck->DiscardPileSize();
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(bullet.get(), hero, Foe(0)));
  // The same record once more. The bullet has left the discard pile by now, so the draw pile grows
  // by 1 in total and not by 2.
  EventAbilityEnded::Trigger(nullptr, EventAbilityEnded(bullet.get(), hero, Foe(0)));
  EXPECT_EQ(hero->heroDeck->DrawPileSize(), drawPile + 1);
  EXPECT_EQ(hero->heroDeck->DiscardPileSize(), discard - 1);
  // The back of the list is the bottom of the draw pile.
  EXPECT_EQ(hero->heroDeck->DrawPile().back(), bullet->CardAsset);
}

// Meltdown makes the Burn of the enemy its host plays at strike at once, keeping its stacks; Molten
// Shield hands its burning host's Burn to an enemy that hits it.
TEST_F(EnchantmentBehaviourTest, MeltdownAndMoltenShieldPassTheBurnOn) {
  HeroVisual* host = Ally(0);
  HeroVisual* foe = Foe(1);
  Reset();
  Lay<EnchantMeltdownCommand>(host, host, 1, 3);
  BaseStatusEffect::Add<StatusEffect_Burn>(foe->ID(), host->ID(), 3, 4, CardLogic::NO_CARD, false);
  Frame();
  int before = foe->Health();
  // The record carries no card; the caster and the burning target are enough for the Burn to
  // strike.
  EventCardPlayed::Trigger(nullptr, EventCardPlayed(nullptr, host, foe, false));
  // Only the fall in health is checked, not its size. The 4 stacks must still be there afterwards.
  EXPECT_LT(foe->Health(), before);
  EXPECT_EQ(Stacks(EffectID::Burn, foe), 4);
  before = Foe(0)->Health();
  // An enemy without Burn loses nothing when it is played at.
  EventCardPlayed::Trigger(nullptr, EventCardPlayed(nullptr, host, Foe(0), false));  // not burning
  EXPECT_EQ(Foe(0)->Health(), before);

  HeroVisual* molten = Ally(2);
  Lay<EnchantMoltenShieldCommand>(molten, molten, 2, 3);
  // The same hit is made before and after the host burns, so the first result shows that the
  // shield has nothing of its own to hand over.
  Hit(molten, Foe(0));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Burn, Foe(0)), 0) << "the host does not burn";
  // The host gets 3 Burn from a different enemy than the one that hits it. The hitter ends up with
  // those 3.
  BaseStatusEffect::Add<StatusEffect_Burn>(molten->ID(), Foe(2)->ID(), 3, 3, CardLogic::NO_CARD, false);
  Frame();
  Hit(molten, Foe(0));
  Drain();
  EXPECT_EQ(Stacks(EffectID::Burn, Foe(0)), 3);
  EXPECT_EQ(NewErrors(), 0);
}

// Death's Door sets the health to its amount and pins it at 1 against hits and heals; at its end
// health changes normally again.
TEST_F(EnchantmentBehaviourTest, DeathsDoorPinsTheHealth) {
  HeroVisual* hero = Ally(1);
  Bare(hero);
  Lay<EnchantDeathsDoorCommand>(hero, hero, 10, 2);
  EXPECT_EQ(hero->Health(), 10);
  // 10 - 30 would be far below zero, yet the health stops at 1 and the hero does not count as
  // dead.
  hero->ChangeHealth(-30);
  EXPECT_EQ(hero->Health(), 1);
  EXPECT_FALSE(hero->IsDead());
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Enchant_DeathsDoor, hero->ID(), INT_MAX);
  // 1 + 5 = 6 shows that the pin is gone, as a pinned hero would have stayed at 1.
  hero->ChangeHealth(5);
  EXPECT_EQ(hero->Health(), 6);
}

// Cripple takes its share of the health and gives back by dividing what is left by the share kept:
// a 50 per cent cripple at 61 takes 30 (30.5 to the even 30) and gives back those 30, not the 31
// that dividing 31 by one half would make; a 10 per cent one gives back what it took instead of
// doubling; a hero worn down meanwhile gets back in proportion; a boss is spared.
TEST_F(EnchantmentBehaviourTest, CrippleGivesBackWhatItTook) {
  struct Row {
    int start, percent, during, after;
  };
  // At 10 per cent, 60 loses 6 and 54 divided by 0.9 is 60 again. At 25 per cent, 40 loses 10 and
  // 30 divided by 0.75 is 40.
  for (const Row& r : {Row{61, 50, 31, 61}, Row{60, 10, 54, 60}, Row{40, 25, 30, 40}}) {
    SCOPED_TRACE(r.percent);
    HeroVisual* hero = Ally(0);
    HeroVisual::Testing_SetHealth(hero, r.start);
    Lay<EnchantCrippleCommand>(hero, hero, r.percent, 2);
    EXPECT_EQ(hero->Health(), r.during);
    BaseStatusEffect::RemoveEffectFromObject(EffectID::Cripple, hero->ID(), INT_MAX);
    EXPECT_EQ(hero->Health(), r.after);
  }
  HeroVisual* worn = Ally(0);
  HeroVisual::Testing_SetHealth(worn, 60);
  Lay<EnchantCrippleCommand>(worn, worn, 50, 2);
  // Cripple leaves 30 of the 60, and this loss brings it to 20. Divided by the kept half that
  // gives 40, so the damage taken meanwhile counts double at the end.
  worn->ChangeHealth(-10);
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Cripple, worn->ID(), INT_MAX);
  EXPECT_EQ(worn->Health(), 40) << "20 left of the kept half";
  HeroVisual* boss = Foe(1);
  // The flag belongs to the hero's asset and not to this one character, so the old value is noted
  // here and put back at the end.
  const bool wasBoss = boss->heroAsset->IsBoss;
  boss->heroAsset->IsBoss = true;
  const int health = boss->Health();
  Lay<EnchantCrippleCommand>(boss, Ally(0), 50, 2);
  EXPECT_EQ(boss->Health(), health);
  // The ending is checked as well: a boss from whom nothing was taken must not be given anything
  // back.
  BaseStatusEffect::RemoveEffectFromObject(EffectID::Cripple, boss->ID(), INT_MAX);
  EXPECT_EQ(boss->Health(), health);
  boss->heroAsset->IsBoss = wasBoss;
}

// The black seed passes, when its host dies, to its one living neighbour for 3 turns.
TEST_F(EnchantmentBehaviourTest, BlackSeedPassesToALivingNeighbour) {
  // Lane 0 has a single neighbour, lane 1, so it is certain where the seed must go.
  HeroVisual* host = Foe(0);
  Lay<EnchantBlackSeedCommand>(host, Ally(0), 2, 5);
  // The record has to come while the seed is still on its host, because the seed answers it. Only
  // then are the dead hero's statuses removed.
  EventHeroDied::Trigger(nullptr, EventHeroDied(host, Ally(0)->ID(), EventHeroDied::Death::Killed));
  BaseStatusEffect::RemoveAllFromObject(host->ID());
  Drain();
  ASSERT_TRUE(Has(EffectID::Enchant_BlackSeed, Foe(1)));
  auto* seed = Foe(1)->gameObject()->GetComponent<StatusEffect_Enchant_BlackSeed>();
  ASSERT_TRUE(seed);
  // The passed seed lasts for the fixed spread time instead of the 5 turns of the first one, while
  // the amount of 2 is carried over.
  EXPECT_EQ(seed->Duration(), StatusEffect_Enchant_BlackSeed::SPREAD_DURATION);
  EXPECT_EQ(seed->Amount(), 2);
}

}  // namespace
}  // namespace enchantment_behaviour_test
