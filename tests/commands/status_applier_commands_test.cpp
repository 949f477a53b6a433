// The status appliers in the small battle: which characters take which status, which card
// chooses the channelled twin, the refusals in each command's order with their feedback, the
// rules of single commands, and what the statuses they place hold on the bearer's sheet.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/minion_status.h"
#include "board/damage_effects.h"
#include "commands/burn_commands.h"
#include "commands/status_applier_commands.h"
#include "commands/wound_command.h"
#include "effects/appliers_scene_support.h"
#include "foundation/events/records_match.h"
#include "foundation/settings/settings.h"
#include "status/crowd_control_status_effects.h"
#include "status/return_status_effects.h"
#include "status/stat_status_effects.h"
#include "support/floating_text.h"

namespace status_appliers_test {
namespace {

using appliers_test::EffectSceneTest;
using E = EffectID;
using Make = std::function<std::shared_ptr<Command>(int target, int caster, CardLogic* card)>;

// Fixture for the applier tests. The plain and the channelled card are built afresh for each test
// by the same helper and differ in the Channeled field as well as in their id and name, so a
// different result under the second card comes from the channelling.
class StatusAppliersTest : public EffectSceneTest {
 protected:
  // The base set-up has to come first, because PlainCard asks for Ally(0) and its owner. The
  // floating texts are cleared last, so a test starts with no words left over from building the
  // battle.
  void SetUp() override {
    EffectSceneTest::SetUp();
    Settings::SetLanguage(Localizer::Languages::English);  // battle words show in English only
    RegisterDamageEffectsTemplates();
    card = PlainCard(false);
    channelled = PlainCard(true);
    test_support::ClearFloatingTexts();
  }
  // A card of the local side's first hero with no effect of its own.
  std::shared_ptr<CardLogic> PlainCard(bool channelledCard) {
    // The asset sets nothing beyond id, name and the channelled mark. A status found on a target
    // after a run therefore comes from the command under test, not from the card.
    auto asset = std::make_shared<CardAsset>();
    asset->ID = channelledCard ? "test-channelled" : "test-plain";
    asset->name = asset->ID;
    asset->Channeled = channelledCard;
    return CardLogic::Create(asset, Ally(0)->Owner(), Ally(0));
  }
  // Queues the command and drains the queue before returning, so the checks on the next line can
  // read the finished result. The refusal test does not use this and starts its commands directly.
  void Run(const std::shared_ptr<Command>& c) {
    c->AddToQueue();
    Drain();
  }
  // The floating words and, separately, the floating icons (items that show no words).
  std::vector<std::string> Words() {
    // Blank entries are dropped here because an item that shows only an icon has no words. Such
    // items are counted by Icons() instead, which keeps the two kinds of feedback apart.
    std::vector<std::string> out;
    for (const std::string& w : test_support::FloatingTexts())
      if (!w.empty()) out.push_back(w);
    return out;
  }
  // Counts the DamageEffects objects found in the scene, not a log of past ones. An item counts as
  // an icon when it has no text field or when that field is empty, so the null check must stay
  // ahead of the call to text().
  int Icons() {
    int n = 0;
    for (DamageEffects* item : engine::GameObject::FindObjectsOfType<DamageEffects>(true))
      if (!item->AmountText || item->AmountText->text().empty()) ++n;
    return n;
  }
  // Asks the status registry by the character's id, which is why it works for heroes and minions
  // alike. Flag() below reads the hero's own effect flags instead, so a status and the flag it
  // should hold are checked separately.
  static bool Has(ICharacter* c, E id) { return BaseStatusEffect::HasEffect(id, IdOf(c)); }
  static bool Flag(HeroVisual* h, HeroEffects f) { return h->Effects()->Has(f); }

  // The fixture owns both cards. The rows get raw pointers from get(), so these members have to
  // outlive every command that is queued with one of them.
  std::shared_ptr<CardLogic> card, channelled;
};

// A maker of the command of type T from the target, caster and card ids of a row.
#define MAKE(T, ...) \
  [](int t, int c, CardLogic* card) -> std::shared_ptr<Command> { return std::make_shared<T>(__VA_ARGS__); }

// Each applier on a living enemy hero and on an enemy minion, with a plain card: the status it
// places (None: that kind of target gets nothing) and the hero flag the status holds once begun.
TEST_F(StatusAppliersTest, EachApplierPlacesItsStatusOnTheTargetsItTakes) {
  // None means something different in each column. In onHero and onMinion it demands that the
  // target holds no status at all, while in heroFlag it only skips the flag check and does not
  // claim that no flag is set.
  struct Row {
    const char* name;
    // The lambdas from MAKE capture nothing, so the name card inside a row is the lambda's own
    // parameter and not the fixture's member. The card is thus chosen where the row is run. It may
    // not be null for the ignite row, which reads card->ID.
    Make make;
    E onHero, onMinion;
    HeroEffects heroFlag;
  };
  // clang-format off
  const Row rows[] = {
      {"bleed", MAKE(ApplyBleedCommand, t, c, 2, 1, card, false), E::Bleed, E::Bleed, HeroEffects::Bleed},
      {"blind", MAKE(ApplyBlindCommand, t, c, 1, 1, 0, card), E::Blind, E::None, HeroEffects::Blind},
      {"corruption", MAKE(ApplyCorruptionCommand, t, c, 1, 1, 0, card), E::Corruption, E::None, HeroEffects::Corruption},
      {"curse", MAKE(ApplyCurseCommannd, t, c, 1, 1, card), E::Curse, E::Curse, HeroEffects::Curse},
      {"dark seed", MAKE(ApplyDarkSeed, t, c, 3, 1, card), E::DOT, E::DOT, HeroEffects::None},
      {"daze", MAKE(ApplyDazeCommand, t, c, 1, 1, 0, card), E::Daze, E::None, HeroEffects::Daze},
      {"delayed damage", MAKE(ApplyDelayedDamageCommand, t, c, 2, 1, 0, card), E::DelayedDamage, E::DelayedDamage,
       HeroEffects::None},
      {"ignite", MAKE(ApplyIgniteCommand, t, c, 1, 1, card->ID), E::Ignite, E::Ignite, HeroEffects::Ignite},
      {"immobilize", MAKE(ApplyImmobilizeCommand, t, c, 1, 1, card), E::Immobilize, E::None, HeroEffects::Immoblized},
      {"poison", MAKE(ApplyPoisonCommand, t, c, 2, 1, card, false), E::Poison, E::Poison, HeroEffects::Poison},
      {"polymorph", MAKE(ApplyPolymorphCommand, t, c, 1, 1, 0, card), E::Polymorph, E::Polymorph, HeroEffects::Silenced},
      {"silence", MAKE(ApplySilenceCommand, t, c, 1, 1, card), E::Silence, E::None, HeroEffects::Silenced},
      {"slowed", MAKE(ApplySlowedCommand, t, c, 1, 1, false, card), E::Slowed, E::Slowed, HeroEffects::Slowed},
      {"stun", MAKE(ApplyStunCommand, t, c, 1, 3, card), E::Stun, E::None, HeroEffects::Stunned},
      {"toxic", MAKE(ApplyToxicCommand, t, c, 1, 1, card), E::Toxic, E::Toxic, HeroEffects::Toxic},
      {"vulnerable", MAKE(ApplyVulnerableCommand, t, c, 1, 1, card, false), E::Vulnerable, E::Vulnerable,
       HeroEffects::Vulnerable},
      {"weak", MAKE(ApplyWeakCommand, t, c, 1, 1, card, false), E::Weak, E::Weak, HeroEffects::Weak},
      {"absorb", MAKE(ApplyAbsorbCommand, t, c, 1, 1, 0, card), E::Absorb, E::None, HeroEffects::Absorb},
      {"combo elemental", MAKE(ApplyComboTypeElementalCommand, t, c, 1, 1, 0, card), E::ComboTypeElemental,
       E::ComboTypeElemental, HeroEffects::None},
      {"command", MAKE(ApplyCommandStatCommand, t, c, 1, 1, 0, card), E::CommandStat, E::None, HeroEffects::None},
      {"crit chance", MAKE(ApplyCritChanceCommand, t, c, 1, 1, 0, card), E::CritChance, E::None, HeroEffects::None},
      {"deflect", MAKE(ApplyDeflectCommand, t, c, 1, 1, 0, card), E::Deflect, E::None, HeroEffects::Deflect},
      {"dodge", MAKE(ApplyDodgeChanceCommand, t, c, 10, 1, 0, card), E::DodgeChance, E::None, HeroEffects::None},
      {"endurance", MAKE(ApplyEnduranceCommand, t, c, 1, 1, 0, card), E::Endurance, E::None,
       HeroEffects::InfinitieStamina},
      {"frenzy", MAKE(ApplyFrenzyCommand, t, c, 1, 1, 0, false, card), E::Frenzy, E::Minion_Frenzy, HeroEffects::Frenzy},
      {"fury", MAKE(ApplyFuryCommand, t, c, 1, card), E::Fury, E::None, HeroEffects::Fury},
      {"haste", MAKE(ApplyHasteCommand, t, c, 1, 1, card), E::Haste, E::None, HeroEffects::Haste},
      {"heal shield", MAKE(ApplyHealShieldCommand, t, c, 1, 1, 0, card), E::HealArmor, E::None, HeroEffects::HealShield},
      {"healing buff", MAKE(ApplyHealingBuffCommand, t, c, 1, 1, 0, card), E::HealingBuff, E::None, HeroEffects::None},
      {"immune", MAKE(ApplyImmuneCommand, t, c, 1, 1, 0, card), E::Immune, E::Immune, HeroEffects::Immune},
      {"lifesteal", MAKE(ApplyLifestealEffectCommand, t, c, 1, 1, card, false), E::Lifesteal, E::Lifesteal,
       HeroEffects::None},
      {"minion frenzy", MAKE(ApplyMinionFrenzyCommand, t, c, 1, 1, 0, card), E::None, E::Minion_Frenzy,
       HeroEffects::None},
      {"overgrowth", MAKE(ApplyOvergrowthCommand, t, c, 1, 1, 0, card), E::Overgrowth, E::Overgrowth,
       HeroEffects::Overgrowth},
      {"parry", MAKE(ApplyParryChanceCommand, t, c, 1, 1, 0, card), E::ParryChance, E::None, HeroEffects::None},
      {"power", MAKE(ApplyPowerCommand, t, c, 1, 1, card, false), E::Power, E::Power, HeroEffects::Power},
      {"return ability", MAKE(ApplyReturnAbilityCommand, t, c, 1, 1, card), E::ReturnAbility, E::None,
       HeroEffects::ReturnAbility},
      {"return damage", MAKE(ApplyReturnDamageCommand, t, c, 1, 1, card), E::ReturnDamage, E::ReturnDamage,
       HeroEffects::ReturnDamage},
      {"return status", MAKE(ApplyReturnStatusEffectCommand, t, c, 1, 1, 2, card), E::ReturnStatus, E::ReturnStatus,
       HeroEffects::ReturnStatus},
      {"revive", MAKE(ApplyReviveOnDeathCommand, t, c, 1, 1, 0, card), E::ReviveOnDeath, E::None,
       HeroEffects::ReviveOnDeath},
      {"stamina", MAKE(ApplyStaminaRecoveryCommand, t, c, 1, 1, 0, card), E::StaminaRecovery, E::None, HeroEffects::None},
      {"stasis", MAKE(ApplyStasisCommand, t, c, 1, 1, 0, card), E::Stasis, E::None, HeroEffects::Stasis},
      {"stealth", MAKE(ApplyStealthCommand, t, c, 1, 1, 0, card), E::Stealth, E::Stealth, HeroEffects::Stealthed},
      {"syphon", MAKE(ApplySyphonHealthCommand, t, c, 1, 1, card), E::SyphonHealth, E::SyphonHealth,
       HeroEffects::SyphonHealth},
      {"thorns", MAKE(ApplyThornsCommand, t, c, 1, 1, card, false), E::Thorns, E::Thorns, HeroEffects::Thorns},
      {"trap", MAKE(ApplyTrapCommand, t, c, nullptr, 0, 0, nullptr, 0, 0, card), E::Trap, E::Trap, HeroEffects::None},
      {"wrath", MAKE(ApplyWrathCommand, t, c, 1, 1, card, false), E::Wrath, E::None, HeroEffects::Wrath},
  };
  // clang-format on
  Minion* minion = Summon(enemy(), 0);
  // The one minion summoned above serves all rows, and Foe(0) is the hero target each time. Rows
  // are kept apart only by the clearing at the top of the loop.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Empties the status registry and then runs whatever is still queued. A status left from the
    // previous row would break the checks that expect a count of 0, and could also make a later
    // Has() succeed for the wrong reason.
    BaseStatusEffect::Clear();
    Drain();
    HeroVisual* foe = Foe(0);
    // The same row runs twice with the same caster and card, first on the hero and then on the
    // minion. Only the target id differs, so a difference in outcome comes from the kind of
    // target.
    Run(r.make(foe->ID(), Ally(0)->ID(), card.get()));
    Run(r.make(IdOf(minion), Ally(0)->ID(), card.get()));
    if (r.onHero != E::None) {
      EXPECT_TRUE(Has(foe, r.onHero));
    } else {
      // Counting every status is stricter than asking for one id, since it also catches a command
      // that places some other status. The minion frenzy row, for example, must leave the hero
      // with nothing, not even the hero's own Frenzy.
      EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(foe->ID()), 0);
    }
    if (r.onMinion != E::None) {
      EXPECT_TRUE(Has(minion, r.onMinion));
    } else {
      EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(IdOf(minion)), 0);
    }
    // Silence and polymorph both expect Silenced here, so the flag alone does not tell which
    // status is present. The Has() check above does that.
    if (r.heroFlag != HeroEffects::None) {
      EXPECT_TRUE(Flag(foe, r.heroFlag));
    }
  }
  // The ward is made for the characters themselves.
  BaseStatusEffect::Clear();
  // This command takes character pointers, while a row's maker is handed ids, so it cannot be a
  // row of the table. It also runs without a card.
  Run(std::make_shared<ApplyWardCommand>(Foe(0), Ally(0), 2, 1, nullptr));
  Run(std::make_shared<ApplyWardCommand>(minion, Ally(0), 2, 1, nullptr));
  EXPECT_TRUE(Has(Foe(0), E::Ward));
  EXPECT_FALSE(Has(minion, E::Ward));
  // Covers the whole table and the ward: an applier that passes over a minion or a hero must do so
  // without logging an error.
  EXPECT_EQ(NewErrors(), 0);
}

// A channelled card makes the appliers that name a twin apply it; the others keep their plain
// class, and endurance, which has no twin, applies nothing.
TEST_F(StatusAppliersTest, AChannelledCardChoosesTheTwin) {
  // Here applied names the single status expected on the hero, and None means that nothing may be
  // placed.
  struct Row {
    const char* name;
    Make make;
    E applied;
  };
  const Row rows[] = {
      {"silence", MAKE(ApplySilenceCommand, t, c, 1, 1, card), E::Silence_Channeled},
      {"slowed", MAKE(ApplySlowedCommand, t, c, 1, 1, false, card), E::Slowed_Channeled},
      {"vulnerable", MAKE(ApplyVulnerableCommand, t, c, 1, 1, card, false), E::Vulnerable_Channeled},
      {"weak", MAKE(ApplyWeakCommand, t, c, 1, 1, card, false), E::Weak_Channeled},
      {"absorb", MAKE(ApplyAbsorbCommand, t, c, 1, 1, 0, card), E::Absorb_Channeled},
      {"deflect", MAKE(ApplyDeflectCommand, t, c, 1, 1, 0, card), E::Deflect_Channeled},
      {"immune", MAKE(ApplyImmuneCommand, t, c, 1, 1, 0, card), E::Immnue_Channeled},
      {"overgrowth", MAKE(ApplyOvergrowthCommand, t, c, 1, 1, 0, card), E::Overgrowth_Channeled},
      {"stasis", MAKE(ApplyStasisCommand, t, c, 1, 1, 0, card), E::Stasis_Channeled},
      {"poison", MAKE(ApplyPoisonCommand, t, c, 1, 1, card, false), E::Poison},
      {"bleed", MAKE(ApplyBleedCommand, t, c, 1, 1, card, false), E::Bleed},
      {"endurance", MAKE(ApplyEnduranceCommand, t, c, 1, 1, 0, card), E::None},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BaseStatusEffect::Clear();
    Drain();
    // The calls are mostly those of the previous test with the same arguments, but the channelled
    // card is passed. Silence, which gave E::Silence there, must give E::Silence_Channeled here.
    Run(r.make(Foe(0)->ID(), Ally(0)->ID(), channelled.get()));
    // The count has to be exactly 1, so an applier that placed both the plain status and its twin
    // would fail even though Has() finds the twin.
    EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(Foe(0)->ID()), r.applied == E::None ? 0 : 1);
    if (r.applied != E::None) {
      EXPECT_TRUE(Has(Foe(0), r.applied));
    }
  }
  // A summon takes the plain immunity whatever the card.
  Minion* minion = Summon(enemy(), 1);
  // The same command with the same card gives a hero Immnue_Channeled in the table above, so the
  // kind of target decides before the card does.
  Run(std::make_shared<ApplyImmuneCommand>(IdOf(minion), Ally(0)->ID(), 1, 1, 0, channelled.get()));
  EXPECT_TRUE(Has(minion, E::Immune));
}

// Only the first check that holds gives its feedback, so the order shows: what each command
// shows and refuses for a hero in each state.
TEST_F(StatusAppliersTest, RefusalsComeInEachCommandsOrderWithTheirFeedback) {
  // A row puts the hero into a state with flags and dead, then states the full outcome: whether
  // the word is shown, how many icons appear and whether any status was placed.
  struct Row {
    const char* name;
    // Setting two obstacles at once reveals which check comes first. For a dead hero in stasis,
    // bleed shows the word, so it tests stasis first. Silence and wound show nothing in that
    // state, so they test death first, although wound does show the word when the hero in stasis
    // is alive.
    std::vector<HeroEffects> flags;
    bool dead;
    Make make;
    bool stasisWords;
    int icons;
    bool applied;
  };
  using H = HeroEffects;
  // clang-format off
  const Row rows[] = {
      {"poison: stasis before death, an icon", {H::Stasis}, true, MAKE(ApplyPoisonCommand, t, c, 2, 1, card, false),
       false, 1, false},
      {"poison: immune, an icon", {H::ImmunePoison}, false, MAKE(ApplyPoisonCommand, t, c, 2, 1, card, false), false, 1,
       false},
      {"poison: no minor debuffs", {H::Enchant_NoMinorDebuffs}, false, MAKE(ApplyPoisonCommand, t, c, 2, 1, card, false),
       false, 0, false},
      {"bleed: stasis before death", {H::Stasis}, true, MAKE(ApplyBleedCommand, t, c, 2, 1, card, false), true, 0, false},
      {"silence: death before stasis", {H::Stasis}, true, MAKE(ApplySilenceCommand, t, c, 1, 1, card), false, 0, false},
      {"silence: no major debuffs", {H::Enchant_NoMajorDebuffs}, false, MAKE(ApplySilenceCommand, t, c, 1, 1, card),
       false, 0, false},
      {"stun: stasis shows nothing", {H::Stasis}, false, MAKE(ApplyStunCommand, t, c, 1, 1, card), false, 0, false},
      {"stun: immune, an icon", {H::ImmuneStun}, false, MAKE(ApplyStunCommand, t, c, 1, 1, card), false, 1, false},
      {"stun: a boss passive", {H::Enchant_BossPassive}, false, MAKE(ApplyStunCommand, t, c, 1, 1, card), false, 0, false},
      {"blind: immune shows nothing", {H::ImmuneBlind}, false, MAKE(ApplyBlindCommand, t, c, 1, 1, 0, card), false, 0,
       false},
      {"weak is minor", {H::Enchant_NoMajorDebuffs}, false, MAKE(ApplyWeakCommand, t, c, 1, 1, card, false), false, 0,
       true},
      {"vulnerable is major", {H::Enchant_NoMajorDebuffs}, false, MAKE(ApplyVulnerableCommand, t, c, 1, 1, card, false),
       false, 0, false},
      {"immobilize: rooted-immune shows nothing", {H::ImmuneRoot}, false, MAKE(ApplyImmobilizeCommand, t, c, 1, 1, card),
       false, 0, false},
      {"immobilize: stasis", {H::Stasis}, false, MAKE(ApplyImmobilizeCommand, t, c, 1, 1, card), true, 0, false},
      {"stealth: stasis", {H::Stasis}, false, MAKE(ApplyStealthCommand, t, c, 1, 1, 0, card), true, 0, false},
      {"power: stasis", {H::Stasis}, false, MAKE(ApplyPowerCommand, t, c, 1, 1, card, false), true, 0, false},
      {"frenzy checks stasis only", {}, true, MAKE(ApplyFrenzyCommand, t, c, 1, 1, 0, false, card), false, 0, true},
      {"fury takes a dead hero", {}, true, MAKE(ApplyFuryCommand, t, c, 1, card), false, 0, true},
      {"wound: death before stasis", {H::Stasis}, true, MAKE(ApplyWoundCommand, t, c, 1, 1, card, false), false, 0,
       false},
      {"wound: stasis", {H::Stasis}, false, MAKE(ApplyWoundCommand, t, c, 1, 1, card, false), true, 0, false},
      {"wound is major", {H::Enchant_NoMajorDebuffs}, false, MAKE(ApplyWoundCommand, t, c, 1, 1, card, false), false, 0,
       false},
      {"damage over time: stasis", {H::Stasis}, false, MAKE(ApplyDOTCommand, t, c, 4, 2, card, false), true, 0, false},
      {"damage over time takes a dead hero", {}, true, MAKE(ApplyDOTCommand, t, c, 4, 2, card, false), false, 0, true},
  };
  // clang-format on
  int poisoned = 0, blinded = 0;
  // Every poison and blind row in this table is a refusal, so both counters must still be 0 at the
  // end: a refused command may not announce its status.
  EventPoisoned::Subcribe(EventPoisoned::Handler([&](void*, EventPoisoned&) { ++poisoned; }));
  EventBlinded::Subcribe(EventBlinded::Handler([&](void*, EventBlinded&) { ++blinded; }));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    HeroVisual* foe = Foe(0);
    // Statuses and feedback of the previous row are removed before this row's state is set. The
    // first three rows expect 1, 1 and 0 icons, so an item that outlived its row would spoil the
    // next count.
    BaseStatusEffect::Clear();
    Drain();
    test_support::ClearFloatingTexts();
    // The flags are set directly on the hero with no status behind them. No status will take them
    // away again, so the end of the loop body has to do it.
    for (HeroEffects f : r.flags) foe->Effects()->Set(f);
    if (r.dead) foe->SetState(HeroState::Dead);
    // Started directly instead of through the queue, so the lines below see what the command did
    // by itself, including a status that is already registered when the call returns.
    r.make(foe->ID(), Ally(0)->ID(), card.get())->StartCommandExecution();
    // Compares two truth values. True requires exactly one text, STASIS; false only says that the
    // words are not exactly that. The first poison row is false because its stasis feedback is an
    // icon without words.
    EXPECT_EQ(Words() == std::vector<std::string>{"STASIS"}, r.stasisWords);
    EXPECT_EQ(Icons(), r.icons);
    EXPECT_EQ(BaseStatusEffect::GetAllEffectsCount(foe->ID()) > 0, r.applied);
    // Undoes the row's state by hand after the outcome has been read. Without this, a stasis flag
    // or a dead hero would carry over and decide the following rows.
    for (HeroEffects f : r.flags) foe->Effects()->Unset(f);
    foe->SetState(HeroState::Alive);
  }
  EXPECT_EQ(poisoned, 0);
  EXPECT_EQ(blinded, 0);
  EXPECT_EQ(NewErrors(), 0);
}

// The blocks share one hero and nothing is cleared between them, so the stun is still on it when
// the poison arrives, unless it has ended. Each block therefore looks only at its own status or
// field.
TEST_F(StatusAppliersTest, RulesOfSingleCommands) {
  HeroVisual* foe = Foe(0);
  std::vector<int> poisoned;
  EventPoisoned::Subcribe(EventPoisoned::Handler([&](void*, EventPoisoned& e) { poisoned.push_back(e.Amount); }));

  // Every stun lasts one turn.
  Run(std::make_shared<ApplyStunCommand>(foe->ID(), Ally(0)->ID(), 1, 3, card.get()));
  // The 3 passed to the command does not show up in the duration, which must read 1.
  EXPECT_EQ(BaseStatusEffect::GetEffects(E::Stun, foe->ID())->front()->Duration(), 1);

  // A caster with the Venomblade doubles the poison, and the event tells the doubled amount.
  Ally(0)->Effects()->Set(HeroEffects::Venomblade);
  // An amount of 3 must give 6 stacks and a single event that carries 6, so the doubling happens
  // before both. The flag belongs to the caster, not to the poisoned hero, and the null card shows
  // that poison does not need one.
  Run(std::make_shared<ApplyPoisonCommand>(foe->ID(), Ally(0)->ID(), 3, 1, nullptr, false));
  EXPECT_EQ(BaseStatusEffect::GetStackCount(E::Poison, foe->ID()), 6);
  EXPECT_EQ(poisoned, std::vector<int>{6});
  Ally(0)->Effects()->Unset(HeroEffects::Venomblade);

  // The return-status code is set before the status; a hero in stasis keeps its code.
  Run(std::make_shared<ApplyReturnStatusEffectCommand>(foe->ID(), Ally(0)->ID(), 1, 1, 2, card.get()));
  EXPECT_EQ(foe->Effects()->ReturnStatusCode, 2);
  Ally(1)->Effects()->Set(HeroEffects::Stasis);
  // The refused command carries the code 5. Reading 0 afterwards shows that the stasis check comes
  // before the code is written, not merely before the status is placed.
  Run(std::make_shared<ApplyReturnStatusEffectCommand>(Ally(1)->ID(), Ally(0)->ID(), 1, 1, 5, card.get()));
  EXPECT_EQ(Ally(1)->Effects()->ReturnStatusCode, 0);
  Ally(1)->Effects()->Unset(HeroEffects::Stasis);

  // A trap is set on a hero with the effects and values it fires.
  Run(std::make_shared<ApplyTrapCommand>(foe->ID(), Ally(0)->ID(), nullptr, 4, 5, nullptr, 6, 7, card.get()));
  // The size is asserted, not just expected, because the next line takes the front element and
  // casts it without a runtime check. An empty list must stop the test here.
  auto traps = BaseStatusEffect::GetEffects(E::Trap, foe->ID());
  ASSERT_EQ(traps->size(), 1u);
  auto* trap = static_cast<StatusEffect_Trap*>(traps->front());
  // The four numbers passed were 4, 5, 6 and 7, all different, so a swapped argument shows up. The
  // first must arrive as 4 and the last as 7.
  EXPECT_EQ(trap->specialAbilityAmount, 4);
  EXPECT_EQ(trap->specialAbilityAmount2_Second, 7);
  EXPECT_EQ(trap->cardLogic, card);

  // A command whose card is required applies nothing without one, and says why.
  const int errors = NewErrors();
  Run(std::make_shared<ApplyToxicCommand>(foe->ID(), Ally(0)->ID(), 1, 1, nullptr));
  EXPECT_FALSE(Has(foe, E::Toxic));
  EXPECT_EQ(NewErrors(), errors + 1);
}

// What the sheet statuses hold while they live: the counters follow the stacks, a counter held
// at its bound gives back only what it gained, a one-turn status ends whole, and a flag two
// statuses share stays while either lives.
TEST_F(StatusAppliersTest, SheetStatusesHoldTheirCountersAndFlagsWhileTheyLive) {
  HeroVisual* foe = Foe(0);
  HeroStatus* fx = foe->Effects();
  // The sheet's starting value is kept, so the checks measure what the statuses add and not what
  // the hero already had.
  const int powerBefore = fx->PowerPercentStacks();
  Run(std::make_shared<ApplyPowerCommand>(foe->ID(), foe->ID(), 2, 1, nullptr, false));
  Run(std::make_shared<ApplyPowerCommand>(foe->ID(), foe->ID(), 3, 1, nullptr, false));
  EXPECT_EQ(fx->PowerPercentStacks(), powerBefore + 5);
  // Two applications of 2 and 3 add up to 5. One tick for the enemy side takes a single stack,
  // leaving 4, and removing the status must then give back those 4 and not the original 5.
  EventTurnBuffOffenseTrigger::Trigger(nullptr, EventTurnBuffOffenseTrigger(enemy()));
  EXPECT_EQ(fx->PowerPercentStacks(), powerBefore + 4);
  BaseStatusEffect::RemoveAllFromObject(foe->ID());
  EXPECT_EQ(fx->PowerPercentStacks(), powerBefore);

  // Ward near its cap: the 9 it gained are all it gives back.
  fx->SetWardFlat(990);
  Run(std::make_shared<ApplyWardCommand>(foe, foe, 20, 1, nullptr));
  EXPECT_EQ(fx->WardFlat(), 999);
  BaseStatusEffect::RemoveAllFromObject(foe->ID());
  EXPECT_EQ(fx->WardFlat(), 990);
  // The 990 was written straight to the sheet and belongs to no status, so it is reset by hand.
  fx->SetWardFlat(0);

  // Weakness ends at its first tick whatever its amount, without a decay step.
  Run(std::make_shared<ApplyWeakCommand>(foe->ID(), Ally(0)->ID(), 5, 1, nullptr, false));
  EXPECT_EQ(fx->WeakFlat(), 5);
  int decayed = 0;
  EventStatusEffectDecayed::Subcribe(
      EventStatusEffectDecayed::Handler([&](void*, EventStatusEffectDecayed&) { ++decayed; }));
  EventTurnDebuffTrigger::Trigger(nullptr, EventTurnDebuffTrigger(enemy()));
  EXPECT_FALSE(Has(foe, E::Weak));
  EXPECT_EQ(fx->WeakFlat(), 0);
  EXPECT_EQ(decayed, 0);

  // Polymorph and silence share Silenced: the one that stays keeps it.
  Run(std::make_shared<ApplySilenceCommand>(foe->ID(), Ally(0)->ID(), 1, 2, nullptr));
  Run(std::make_shared<ApplyPolymorphCommand>(foe->ID(), Ally(0)->ID(), 1, 1, 0, card.get()));
  // Polymorph goes first while silence is still active, so clearing the flag whenever either
  // status ends would fail the next check.
  BaseStatusEffect::RemoveEffectFromObject(E::Polymorph, foe->ID(), 1);
  EXPECT_TRUE(fx->Has(HeroEffects::Silenced));
  // Asks for 5, more than was applied, which has to end the status completely. With no holder
  // left, the flag must drop.
  BaseStatusEffect::RemoveEffectFromObject(E::Silence, foe->ID(), 5);
  EXPECT_FALSE(fx->Has(HeroEffects::Silenced));

  // A minion's slowness counts its stacks without a flag.
  Minion* minion = Summon(enemy(), 0);
  // Amounts of 2 and 3 add up to 5 in the minion's own SlowStacks. On a hero the same status
  // raises the Slowed flag, but here the flag must stay off, so code that needs to know whether a
  // minion is slowed has to read the counter.
  Run(std::make_shared<ApplySlowedCommand>(IdOf(minion), Ally(0)->ID(), 2, 1, false, channelled.get()));
  Run(std::make_shared<ApplySlowedCommand>(IdOf(minion), Ally(0)->ID(), 3, 1, false, channelled.get()));
  EXPECT_EQ(minion->Effects->SlowStacks, 5);
  EXPECT_FALSE(minion->Effects->Has(MinionEffects::Slowed));
  // Removal must take back the whole sum from both applications, leaving 0.
  BaseStatusEffect::RemoveAllFromObject(IdOf(minion));
  EXPECT_EQ(minion->Effects->SlowStacks, 0);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
}  // namespace status_appliers_test
