// The damage and healing commands against recording heroes and minions: what reaches the target's
// damage operation (piercing, crit, source), what comes off the preview, what floats over the
// board, and which follow-ups are queued (the Executioner's Axe lifesteal, a minion's lifesteal);
// heals, revives and the return commands; and ids that name nothing.

#include <string>
#include <vector>

#include "artifacts/artifact_flag_scripts.h"
#include "battle/hero_combos.h"
#include "battle/hero_effects.h"
#include "battle/minion.h"
#include "battle_commands_support.h"
#include "board/preview_damage.h"
#include "commands/lifesteal_command.h"
#include "engine/core/random.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/histories/battle_histories.h"

using namespace cmdtest;

namespace {

// Runs the damage and healing commands against characters that record the operations called on
// them, and compares the outcome with tables of cases. A test places heroes and minions on the
// board, then runs a command directly through StartCommandExecution or through the queue with
// Frame. It reads back what arrived in each character's `rec`, what TakeFloating answers and what
// waits in Command::CommandQueue. Commands find characters by id, so loops that build new ones per
// case derive fresh ids from the case index. Axes put on heroes belong to the fixture and have to
// go before the application closes.
class DamageCommandTest : public BattleCommandTest {
 protected:
  // Carry takes its effect as a template argument, so an id read from a table has to be mapped by
  // this switch. FAIL in the default branch returns from this helper alone: the test is marked as
  // failed, but the calling loop carries on. A new effect used in a `targetCarries` list needs its
  // own case here.
  void CarryById(EffectID id, int targetID) {
    switch (id) {
      case EffectID::Weak: Carry<EffectID::Weak>(targetID); break;
      case EffectID::Bleed: Carry<EffectID::Bleed>(targetID); break;
      case EffectID::Poison: Carry<EffectID::Poison>(targetID); break;
      case EffectID::Hex: Carry<EffectID::Hex>(targetID); break;
      case EffectID::Burn: Carry<EffectID::Burn>(targetID); break;
      default: FAIL() << "no marker for that effect";
    }
  }

  // A card whose first effect is a damage effect, so that a damage preview shows its cast.
  std::shared_ptr<CardLogic> DamageCard(const std::string& name, Player* side, HeroVisual* hero) {
    auto card = MakeCard(name, side, hero, 1);
    card->effect->Name = "DealDamageToTarget";
    return card;
  }
  // Puts the caster's cast of the card on the slot's damage preview.
  static void Preview(BoardSlot* slot, HeroVisual* caster, CardLogic* card) {
    // The component is created on the first preview of a slot and reused afterwards, so several
    // casters can stand on the same slot's preview.
    if (!slot->PreviewDamage) slot->PreviewDamage = slot->gameObject()->AddComponent<PreviewDamage>();
    PreviewDamage::Add(caster, slot, card);
  }
  // False both for a slot that never had a preview and for one whose entry was taken off. A test
  // that expects a removal therefore has to call Preview first, or the check would pass without
  // proving anything.
  static bool Previewed(BoardSlot* slot, HeroVisual* caster) {
    if (!slot->PreviewDamage) return false;
    for (auto& [dealer, card] : slot->PreviewDamage->DamageDealers())
      if (dealer.get() == caster) return true;
    return false;
  }

  // An Executioner's Axe on the hero that fires below `threshold` health.
  Artifact_ExecutionersAxe* EquipAxe(HeroVisual* owner, int threshold) {
    // The axe is described by two bonuses: the Custom one names the script, the Ignore one carries
    // the threshold as text. With a threshold of 10 the axe fires at 9 health and no longer at 10.
    auto record = std::make_shared<ArtifactAsset>();
    record->name = "Executioner's Axe";
    record->PassiveBonuses.push_back({Artifact::Stat::Custom, Artifact::BoostType::Script, "Artifact_ExecutionersAxe"});
    record->PassiveBonuses.push_back({Artifact::Stat::Ignore, Artifact::BoostType::Flat, std::to_string(threshold)});
    // The script below gets a bare pointer to the record, so the fixture keeps a shared pointer to
    // it for as long as the script may live.
    axeRecords.push_back(record);
    axes.push_back(std::make_unique<Artifact_ExecutionersAxe>(owner, record.get()));
    return axes.back().get();
  }
  void TearDown() override {
    axes.clear();  // the scripts end before their heroes go
    BattleCommandTest::TearDown();
  }

  // Declared before `axes` on purpose: members are destroyed in reverse order, so the scripts
  // would still go before the records they were given.
  std::vector<std::shared_ptr<ArtifactAsset>> axeRecords;
  std::vector<std::unique_ptr<Artifact_ExecutionersAxe>> axes;
};

}  // namespace

// Each row starts from a plain direct hit with a card and names just what differs from it. One
// command per row then shows how the source, the card, the caster's flags and the target's effects
// combine into piercing, a crit and the removal of the preview.
TEST_F(DamageCommandTest, ResolutionDecidesPreviewPiercingAndCrit) {
  using H = HeroEffects;
  // `preview` means that the hit takes the caster's entry off the slot's preview. It is compared
  // only in rows that have both a card and a caster hero, so in the other rows its value has no
  // effect on the result.
  struct Case {
    const char* name;
    DamageSource source = DamageSource::Direct;
    PierceType cardPierce = PierceType::None;
    PierceType minionPierce = PierceType::None;
    bool withCard = true;
    bool creatorPiercing = false;
    std::vector<H> casterFlags = {};
    std::vector<H> targetFlags = {};
    std::vector<EffectID> targetCarries = {};
    bool minionTarget = false;
    bool bowMark = false;
    bool battleWideCaster = false;
    // expected
    bool preview = true;
    bool pierced = false;
    bool crit = false;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {.name = "plain direct hit"},
      {.name = "armour-piercing card", .cardPierce = PierceType::PierceArmor, .pierced = true},
      {.name = "shield-piercing card", .cardPierce = PierceType::PierceShield, .pierced = true},
      {.name = "ward-piercing card does not pierce", .cardPierce = PierceType::PierceWard},
      {.name = "damage over time from a piercing card", .source = DamageSource::DOT,
       .cardPierce = PierceType::PierceArmor, .preview = false},
      {.name = "burn from a piercing card", .source = DamageSource::Burn, .cardPierce = PierceType::PierceArmor,
       .preview = false},
      {.name = "hex leaves the preview alone", .source = DamageSource::Hex, .preview = false},
      {.name = "poison without a card", .source = DamageSource::Poison, .withCard = false, .preview = false},
      {.name = "minion-piercing card on a hero", .minionPierce = PierceType::PierceArmor},
      {.name = "minion-piercing card on a minion", .minionPierce = PierceType::PierceArmor, .minionTarget = true,
       .pierced = true},
      {.name = "creator asks for piercing", .creatorPiercing = true, .pierced = true},
      {.name = "volta blaster against a no-pierce-shield hero", .casterFlags = {H::VoltaBlaster},
       .targetFlags = {H::NoPierceShield}},
      {.name = "volta blaster against a minion", .casterFlags = {H::VoltaBlaster}, .minionTarget = true,
       .pierced = true},
      {.name = "pierce-shield flag", .casterFlags = {H::PierceShield}, .pierced = true},
      {.name = "silver canon on a bleeding target", .casterFlags = {H::SilverCanon},
       .targetCarries = {EffectID::Bleed}, .pierced = true},
      {.name = "silver canon, no bleed", .casterFlags = {H::SilverCanon}},
      {.name = "sharpened blade in strike stance", .casterFlags = {H::SharpenedBlade, H::StanceStrike},
       .pierced = true},
      {.name = "sharpened blade out of stance", .casterFlags = {H::SharpenedBlade}},
      {.name = "razorblade", .casterFlags = {H::Razorblade}, .crit = true},
      {.name = "razorblade without a card", .withCard = false, .casterFlags = {H::Razorblade}, .preview = false,
       .crit = true},
      {.name = "jungle hacker on a weak target", .casterFlags = {H::JungleHacker},
       .targetCarries = {EffectID::Weak}, .crit = true},
      {.name = "jungle hacker, target not weak", .casterFlags = {H::JungleHacker}},
      {.name = "snake tooth on a poisoned target", .casterFlags = {H::SnakeTooth},
       .targetCarries = {EffectID::Poison}, .crit = true},
      {.name = "voodoo trinket on a hexed target", .casterFlags = {H::VodooTrinket},
       .targetCarries = {EffectID::Hex}, .crit = true},
      {.name = "fiery wand on a burning target", .casterFlags = {H::FieryWand},
       .targetCarries = {EffectID::Burn}, .crit = true},
      {.name = "fiery wand, target not burning", .casterFlags = {H::FieryWand},
       .targetCarries = {EffectID::Poison}},
      {.name = "card marked by the bow", .bowMark = true, .crit = true},
      // The rifle's numbers are its script's: its flag alone makes nothing critical.
      {.name = "hunting rifle", .casterFlags = {H::HuntingRifle}},
      {.name = "battle-wide caster with a bane", .source = DamageSource::Bane, .withCard = false,
       .battleWideCaster = true, .preview = false},
  };
  // clang-format on

  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // Characters of earlier rows are not removed, so every row gets its own block of ids: row 0
    // uses 1001 for the caster and 1002 for the target, row 1 uses 2001 and 2002.
    const int base = 1000 * static_cast<int>(i + 1);
    RecordingHero* caster = c.battleWideCaster ? nullptr : MakeHero("Caster", local, 0, base + 1);
    // The battle-wide caster is an ordinary character under id 0, the same id the command is given
    // when there is no caster hero.
    StandInCharacter* world = c.battleWideCaster ? MakeOther("World", 0) : nullptr;
    RecordingHero* heroTarget = c.minionTarget ? nullptr : MakeHero("Target", enemy, 1, base + 2);
    // Hero and minion targets share the id base + 2. The command and CarryById can then use
    // `targetID` without knowing which of the two was made.
    StandInMinion* minionTarget = c.minionTarget ? MakeMinion("Summon", enemy, 1, base + 2) : nullptr;
    const int targetID = base + 2;
    if (caster)
      for (H f : c.casterFlags) caster->Effects()->Set(f);
    if (heroTarget)
      for (H f : c.targetFlags) heroTarget->Effects()->Set(f);
    for (EffectID e : c.targetCarries) CarryById(e, targetID);

    std::shared_ptr<CardLogic> card;
    // The slot must be the one the target stands on. In lane 1 the hero is at index 1 and the
    // minion at index 4, because the minion row follows the three hero slots.
    BoardSlot* targetSlot = minionTarget ? enemySlots[4] : enemySlots[1];
    if (c.withCard) {
      card = DamageCard("Bolt", local, caster);
      card->CardAsset->cardPierceType = c.cardPierce;
      card->CardAsset->MinionPierceType = c.minionPierce;
      card->VaviruianBow = c.bowMark;
      if (caster) Preview(targetSlot, caster, card.get());
    }
    // The crit argument is false in every row, so a recorded crit was worked out by the command
    // from flags, carried effects or the card's bow mark. Piercing is passed as true only where
    // the creator asks for it; in the other rows it too has to be derived.
    DealDamageCommand command(c.source, ComboType::Arcana, targetID, caster ? caster->ID() : 0, 7, false, card.get(),
                              false, false, c.creatorPiercing);
    command.StartCommandExecution();

    const Recorder& rec = heroTarget ? heroTarget->rec : minionTarget->rec;
    // An ASSERT because the next line indexes the list. A miss ends the whole test, including the
    // rows still to come.
    ASSERT_EQ(rec.damage.size(), 1u);
    const DamageCall& hit = rec.damage[0];
    EXPECT_EQ(hit.source, c.source);
    EXPECT_EQ(hit.combo, ComboType::Arcana);
    EXPECT_EQ(hit.amount, 7);
    EXPECT_EQ(hit.sourceID, caster ? caster->ID() : 0);
    EXPECT_EQ(hit.pierce, c.pierced);
    EXPECT_EQ(hit.isCrit, c.crit);
    // The command also writes its verdict to the card, and a hit without a crit must leave the
    // card's mark false.
    if (card) {
      EXPECT_EQ(card->IsCritical, c.crit);
    }
    if (card && caster) {
      EXPECT_EQ(Previewed(targetSlot, caster), !c.preview);
    }
    EXPECT_TRUE(TakeFloating().empty());  // no number: the creator asked for none
    // Removed at once rather than at the next frame, because no frame is stepped between rows and
    // id 0 must not stay taken by this character.
    if (world) engine::DestroyImmediate(world->gameObject());
  }
}

// Stasis is checked before any damage, yet the preview still has to come off. Two hits are sent, a
// hero's card and a minion's own attack, since they lead to different follow-ups: the axe's
// lifesteal and the heal for the lane hero.
TEST_F(DamageCommandTest, HeroInStasisTakesNothingAndShowsStasis) {
  RecordingHero* caster = MakeHero("Caster", local, 0, 11);
  // A lifesteal share of 0.5 would turn the 9 points below into a heal for the hero of lane 1, so
  // an empty queue shows that stasis stopped it.
  StandInMinion* summon = MakeMinion("Summon", local, 1, 12, 0.5f);
  RecordingHero* laneHero = MakeHero("LaneHero", local, 1, 13);
  RecordingHero* target = MakeHero("Target", enemy, 1, 21);
  target->Effects()->Set(HeroEffects::Stasis);
  EquipAxe(caster, 1000);  // it would fire at any health
  auto card = DamageCard("Bolt", local, caster);
  Preview(enemySlots[1], caster, card.get());

  DealDamageCommand(DamageSource::Direct, ComboType::None, 21, 11, 9, false, card.get(), true, false, false)
      .StartCommandExecution();
  DealDamageCommand(DamageSource::Minion, ComboType::None, 21, 12, 9, false, nullptr, true, false, false)
      .StartCommandExecution();

  EXPECT_TRUE(target->rec.damage.empty());
  EXPECT_TRUE(Command::CommandQueue().empty());  // no axe lifesteal, no lifesteal heal for the summon
  EXPECT_TRUE(laneHero->rec.heals.empty());
  // The cast is over even though it dealt nothing, so its preview must not remain on the slot.
  EXPECT_FALSE(Previewed(enemySlots[1], caster));
  EXPECT_EQ(TakeFloating(), (std::vector<std::string>{"STASIS", "STASIS"}));
  (void)summon;
}

TEST_F(DamageCommandTest, NumberShowsWhatWasDealtWhereTheTargetShowsIt) {
  RecordingHero* target = MakeHero("Target", enemy, 1, 21);
  StandInMinion* summon = MakeMinion("Summon", enemy, 2, 22);
  // A hero's numbers appear at its health-bar edge, anyone else's at its own object.
  engine::GameObject* edge = engine::GameObject::Create("TargetEdge");
  target->view.HPEdgeGO = edge->transform();
  EXPECT_EQ(command_support::NumberAnchor(target), edge);
  EXPECT_EQ(command_support::NumberAnchor(summon), summon->gameObject());
  // `dealAnswer` is what the recording target reports as dealt. The commands below ask for 10, so
  // a shown -4 or -6 proves that the number comes from that answer and not from the requested
  // amount.
  target->rec.dealAnswer = 4;  // armour took the rest
  summon->rec.dealAnswer = 6;

  struct Case {
    int targetID;
    bool showFX;
    bool isCrit;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {21, true, false, {"-4"}},
      {21, true, true, {"-4!"}},
      {21, false, true, {}},
      {22, true, false, {"-6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targetID * 10 + c.showFX);
    // Caster id 0 and no card: the hit has no dealer, and the crit flag is handed over directly
    // instead of being derived.
    DealDamageCommand(DamageSource::Bane, ComboType::Void, c.targetID, 0, 10, c.isCrit, nullptr, c.showFX, false, false)
        .StartCommandExecution();
    EXPECT_EQ(TakeFloating(), c.shown);
  }
  // Three of the four rows aim at the hero, one of them with its number turned off. That row
  // counts here as well.
  EXPECT_EQ(target->rec.damage.size(), 3u);  // the hit lands with or without its number
  EXPECT_EQ(summon->rec.damage.size(), 1u);

  // A character that is neither hero nor minion takes nothing and shows nothing.
  StandInCharacter* other = MakeOther("Other", 30);
  DealDamageCommand(DamageSource::Direct, ComboType::None, 30, 0, 10, false, nullptr, true, false, false)
      .StartCommandExecution();
  EXPECT_TRUE(other->rec.damage.empty());
  EXPECT_TRUE(TakeFloating().empty());
}

// The follow-up needs all of these at once: an axe on the caster, health below its threshold, a
// card, and a card whose second effect does not itself return health. Each row after the first
// breaks one of them.
TEST_F(DamageCommandTest, ExecutionersAxeQueuesItsLifestealOnlyWhenItHolds) {
  struct Case {
    const char* name;
    bool axe;
    bool withCard;
    const char* effectName;
    int casterHealth;  // the axe fires below 10
    bool expected;
  };
  const Case cases[] = {
      {"axe, card, low health", true, true, "AbilityDealDamage", 9, true},
      {"health at the threshold", true, true, "AbilityDealDamage", 10, false},
      {"card returns health itself", true, true, "AbilityReturnHealthToCaster", 9, false},
      {"no card", true, false, "", 9, false},
      {"no axe", false, true, "AbilityDealDamage", 9, false},
  };
  int triggered = 0;
  EventArtifactTriggered::Handler onTriggered([&](void*, EventArtifactTriggered&) { ++triggered; });
  // The event's subscriber list outlives this test, and the handler captures a local counter by
  // reference, so it has to be unsubscribed before the function ends.
  EventArtifactTriggered::Subcribe(onTriggered);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // A lifesteal queued by the previous row is never run, only inspected. Without this it would
    // still be at the head and be taken for this row's result.
    Command::Clear();
    triggered = 0;
    const int base = 100 * static_cast<int>(i + 1);
    RecordingHero* caster = MakeHero("Caster", local, 0, base + 1);
    RecordingHero* target = MakeHero("Target", enemy, 0, base + 2);
    caster->SetHealth(c.casterHealth);
    if (c.axe) EquipAxe(caster, 10);
    std::shared_ptr<CardLogic> card;
    if (c.withCard) {
      card = MakeCard("Axe", local, caster, 2);
      card->effect2->Name = c.effectName;
    }
    DealDamageCommand(DamageSource::Direct, ComboType::None, base + 2, base + 1, 5, false, card.get(), false, false,
                      false)
        .StartCommandExecution();
    // The hit itself lands in every row; the axe's conditions govern nothing but the follow-up.
    EXPECT_EQ(target->rec.damage.size(), 1u);
    auto* lifesteal = WaitingAt<ApplyLifestealCommand>(0);
    EXPECT_EQ(lifesteal != nullptr, c.expected);
    if (lifesteal) {
      EXPECT_EQ(lifesteal->_targetID, base + 2);
      EXPECT_EQ(lifesteal->_casterID, base + 1);
      EXPECT_EQ(lifesteal->_type, ComboType::None);
      EXPECT_EQ(lifesteal->_amountPercent, 100);
      EXPECT_FALSE(lifesteal->_skipApply);
      EXPECT_EQ(lifesteal->_cardLogic, card);
      EXPECT_EQ(triggered, 1) << "the axe announces itself";
    }
  }

  // A failing follow-up is noted and the command goes on to its number.
  Command::Clear();
  RecordingHero* caster = MakeHero("Caster", local, 1, 901);
  MakeHero("Target", enemy, 1, 902);
  caster->SetHealth(5);
  EquipAxe(caster, 10);
  // Throws from inside the axe's announcement, which puts a failure in the middle of the damage
  // command, after the hit and before its number.
  EventArtifactTriggered::Handler failing([](void*, EventArtifactTriggered&) { throw std::runtime_error("no axe"); });
  EventArtifactTriggered::Subcribe(failing);
  auto card = MakeCard("Axe", local, caster, 1);
  // Cleared so that the check for no errors further down covers this one command. The failure has
  // to turn up among the log lines found by LoggedAny, but not as an entry of type Error.
  errors.clear();
  DealDamageCommand(DamageSource::Direct, ComboType::None, 902, 901, 5, false, card.get(), true, false, false)
      .StartCommandExecution();
  EXPECT_TRUE(LoggedAny("Failed Executioners Axe Lifesteal"));
  EXPECT_EQ(TakeFloating(), std::vector<std::string>{"-5"});
  EXPECT_TRUE(errors.empty());
  EventArtifactTriggered::Unsubcribe(failing);
  EventArtifactTriggered::Unsubcribe(onTriggered);
}

// The lifesteal the axe queues heals its owner by the health the hit took, only while the owner
// dealt the target's last hit; a skipped lifesteal heals only while the axe fires.
TEST_F(DamageCommandTest, LifestealHealsTheDealerOfTheLastHitByTheHealthItTook) {
  // The heal is taken from the target's damage history and not from an amount handed to the
  // command. The history is filled in by hand here, so no damage has to be dealt first.
  RecordingHero* caster = MakeHero("Caster", local, 0, 11);
  RecordingHero* other = MakeHero("Other", local, 1, 12);
  RecordingHero* target = MakeHero("Target", enemy, 0, 21);
  auto* history = target->gameObject()->AddComponent<DamageHistory>();
  target->history = history;
  struct Case {
    const char* name;
    int dealer;
    int health;  // the health the last hit took
    int percent;
    bool skip;
    int casterHealth;  // below 10 the caster's axe fires
    int healed;        // 0: no heal queued
  };
  // The second row shows the rounding: 50 percent of 5 is 2.5, and 2 is healed. A percent of 0
  // does not mean nothing; it returns all 7 points, as 100 would.
  const Case cases[] = {
      {"the whole hit", 11, 12, 100, false, 50, 12},
      {"a share, rounded down", 11, 5, 50, false, 50, 2},
      {"percent 0 is the whole hit", 11, 7, 0, false, 50, 7},
      {"another dealt the last hit", 12, 12, 100, false, 50, 0},
      {"skipped", 11, 12, 100, true, 50, 0},
      {"skipped, but the axe fires", 11, 12, 100, true, 5, 12},
  };
  // Equipped for all rows but firing only below 10 health. At 50 it stays quiet; in the last row,
  // at 5, it overrides the skip.
  EquipAxe(caster, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Command::Clear();
    caster->SetHealth(c.casterHealth);
    history->LastDamageDealer = {DamageSource::Direct, c.dealer, c.health, 0};
    ApplyLifestealCommand(ComboType::Light, target, caster, 0, c.percent, c.skip, nullptr, false)
        .StartCommandExecution();
    auto* heal = WaitingAt<HealCommand>(0);
    // Compares presence in both directions: rows with `healed` 0 must queue nothing, and the rest
    // must queue a heal before its fields are read.
    ASSERT_EQ(heal != nullptr, c.healed > 0);
    if (!heal) continue;
    EXPECT_EQ(heal->amount, c.healed);
    // Target and caster of the heal are the same hero, because lifesteal is a heal the dealer
    // gives itself.
    EXPECT_EQ(heal->_targetID, 11);
    EXPECT_EQ(heal->_casterID, 11);
    EXPECT_EQ(heal->_type, HealType::Direct);
    EXPECT_EQ(heal->_combo, ComboType::Light);
    EXPECT_TRUE(heal->showDE);
  }

  // A target in stasis steals nothing and shows it.
  Command::Clear();
  // This entry would earn the caster 12 health, as in the first row, so an empty queue can be put
  // down to stasis.
  history->LastDamageDealer = {DamageSource::Direct, 11, 12, 0};
  target->Effects()->Set(HeroEffects::Stasis);
  ApplyLifestealCommand(ComboType::None, target, caster, 0, 100, false, nullptr, false).StartCommandExecution();
  EXPECT_TRUE(Command::CommandQueue().empty());
  EXPECT_EQ(TakeFloating(), std::vector<std::string>{"STASIS"});
  (void)other;
}

TEST_F(DamageCommandTest, MinionLifestealQueuesAHealForItsLaneHero) {
  struct Case {
    float lifesteal;
    int dealt;
    int heal;  // 0: none queued
  };
  // The heal is the share of the damage dealt, rounded with halves going to the even number: 0.25
  // of 6 is 1.5 and gives 2, 0.25 of 10 is 2.5 and also gives 2, and 0.5 of 7 is 3.5 and gives 4.
  // 0.25 of 2 is 0.5, which rounds to 0, and a heal of 0 is not queued at all.
  const Case cases[] = {{0.25f, 6, 2}, {0.25f, 2, 0}, {0.25f, 10, 2}, {0.5f, 7, 4}, {0.0f, 9, 0}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    const int base = 100 * static_cast<int>(i + 1);
    RecordingHero* laneHero = MakeHero("LaneHero", local, 1, base + 1);
    MakeMinion("Summon", local, 1, base + 2, c.lifesteal);
    RecordingHero* target = MakeHero("Target", enemy, 1, base + 3);
    // The hit below asks for 20 while the target reports `dealt`. If lifesteal used the requested
    // amount, the first row would heal 5 instead of 2.
    target->rec.dealAnswer = c.dealt;

    DealDamageCommand(DamageSource::Minion, ComboType::Nature, base + 3, base + 2, 20, false, nullptr, false, false,
                      false)
        .StartCommandExecution();
    if (c.heal == 0) {
      EXPECT_TRUE(Command::CommandQueue().empty());
      continue;
    }
    ASSERT_EQ(Command::CommandQueue().size(), 1u);
    auto* heal = WaitingAt<HealCommand>(0);
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->amount, c.heal);
    EXPECT_EQ(heal->_targetID, laneHero->ID());
    EXPECT_EQ(heal->_type, HealType::Direct);
    EXPECT_EQ(heal->_combo, ComboType::Nature);
    EXPECT_TRUE(heal->showDE);
    // It runs in a later frame, through the heal formula (a minion's sheet adds nothing here).
    Frame();
    // The frame also emptied the queue, which the next row relies on when it expects exactly one
    // waiting command or none.
    ASSERT_EQ(laneHero->rec.heals.size(), 1u);
    EXPECT_EQ(laneHero->rec.heals[0].amount, c.heal);
    // The minion stays the source of the heal although its lane hero receives it.
    EXPECT_EQ(laneHero->rec.heals[0].sourceID, base + 2);
  }
}

TEST_F(DamageCommandTest, TargetThatNamesNothingIsLoggedAndCountsAsDone) {
  MakeHero("Caster", local, 0, 11);
  // Sent through the queue rather than run directly, because the processor's history is what tells
  // a command that caught its failure from one that let it escape: an escaped failure would leave
  // the history empty.
  std::make_shared<DealDamageCommand>(DamageSource::Direct, ComboType::None, 4242, 11, 5, false, nullptr, true, false,
                                      false)
      ->AddToQueue();
  commandtest::Queue("after");
  Frame();
  EXPECT_TRUE(Logged("4242"));
  ASSERT_EQ(processor->_commands.size(), 1u);  // ran to its end and is in the history
  EXPECT_EQ(Frame(), std::vector<std::string>{"after"});
  EXPECT_TRUE(TakeFloating().empty());
}

// A missing caster is treated differently from a missing target: the hit still lands, without a
// dealer. The command runs inside an event handler here, where an escaping exception could keep
// later handlers from their turn.
TEST_F(DamageCommandTest, PoisonOfACasterThatLeftTheBattleStillLandsInsideTheTurnHandler) {
  RecordingHero* target = MakeHero("Target", enemy, 1, 21);
  StandInMinion* caster = MakeMinion("Summon", local, 1, 12, 0.5f);
  RecordingHero* laneHero = MakeHero("LaneHero", local, 1, 13);
  engine::Destroy(caster->gameObject());
  Frame();  // the dead minion's object is gone; its id names nothing now
  // The rest of the test means nothing while id 12 can still be found, so the removal is confirmed
  // first.
  ASSERT_FALSE(IDHolder::Contains(12));

  // The poison status runs its hit at once from inside the damage-over-time trigger; the next
  // status on the same trigger must still get its tick.
  std::vector<std::string> ticks;
  EventTurnDOTTrigger::Handler poison([&](void*, EventTurnDOTTrigger&) {
    DealDamageCommand(DamageSource::Poison, ComboType::Nature, 21, 12, 3, false, nullptr, true, false, false)
        .StartCommandExecution();
    ticks.push_back("poison");
  });
  EventTurnDOTTrigger::Handler burn([&](void*, EventTurnDOTTrigger&) { ticks.push_back("burn"); });
  EventTurnDOTTrigger::Subcribe(poison);
  EventTurnDOTTrigger::Subcribe(burn);
  // Both subscribers belong to this single trigger. The list of ticks checked below has to hold
  // both names, poison first, which shows that the unknown caster did not cut the round short.
  EXPECT_NO_THROW(EventTurnDOTTrigger::Trigger(nullptr, EventTurnDOTTrigger(enemy)));
  EventTurnDOTTrigger::Unsubcribe(poison);
  EventTurnDOTTrigger::Unsubcribe(burn);

  EXPECT_EQ(ticks, (std::vector<std::string>{"poison", "burn"}));
  ASSERT_EQ(target->rec.damage.size(), 1u);
  EXPECT_EQ(target->rec.damage[0].amount, 3);
  EXPECT_EQ(target->rec.damage[0].source, DamageSource::Poison);
  // The command was given caster 12. Since that id no longer resolves, 0 is passed on in its
  // place.
  EXPECT_EQ(target->rec.damage[0].sourceID, 0);  // credited to nobody
  EXPECT_EQ(TakeFloating(), std::vector<std::string>{"-3"});
  EXPECT_TRUE(Logged("caster 12 is not in the battle"));
  // The departed minion no longer heals anyone.
  EXPECT_TRUE(Command::CommandQueue().empty());
  EXPECT_TRUE(laneHero->rec.heals.empty());
}

TEST_F(DamageCommandTest, HealRunsTheHealFormulaUnlessToldNot) {
  RecordingHero* healer = MakeHero("Healer", local, 0, 11);
  RecordingHero* target = MakeHero("Target", local, 1, 12);
  // The formula adds this bonus to the 5 points of the first heal, making 8. The second heal is
  // built with a trailing false that skips the formula, so it stays at 5.
  healer->Effects()->HealBonusFlat = 3;

  auto calculated = std::make_shared<HealCommand>(HealType::Direct, ComboType::Light, 12, 11, 5, true, nullptr);
  auto flat = std::make_shared<HealCommand>(HealType::Regen, ComboType::Light, 12, 11, 5, false, nullptr, false);
  calculated->StartCommandExecution();
  flat->StartCommandExecution();

  ASSERT_EQ(target->rec.heals.size(), 2u);
  EXPECT_EQ(target->rec.heals[0].amount, 8);
  EXPECT_EQ(calculated->amount, 8);  // kept back in the command
  EXPECT_EQ(target->rec.heals[0].sourceID, 11);
  EXPECT_TRUE(target->rec.heals[0].show);
  EXPECT_EQ(target->rec.heals[1].amount, 5);
  EXPECT_EQ(target->rec.heals[1].type, HealType::Regen);
  EXPECT_FALSE(target->rec.heals[1].show);
}

// The target is looked up in the constructor and looked at again when the command runs. An unknown
// id therefore throws to whoever builds the command, while a target lost in between is a logged
// failure.
TEST_F(DamageCommandTest, HealResolvesWhenMadeAndSkipsATargetThatHasGone) {
  RecordingHero* healer = MakeHero("Healer", local, 0, 11);
  RecordingHero* target = MakeHero("Target", local, 1, 12);
  EXPECT_THROW(HealCommand(HealType::Direct, ComboType::None, 999, 11, 5, true, nullptr), std::exception);

  // Queued while the target lives; the target leaves before it runs.
  std::make_shared<HealCommand>(HealType::Direct, ComboType::None, 12, 11, 5, true, nullptr)->AddToQueue();
  // Destroyed after the command was built, because the constructor would throw without a target.
  // The queue runs in the next step and must already find the target gone.
  engine::Destroy(target->gameObject());
  commandtest::Queue("after");
  Frame();
  EXPECT_TRUE(Logged("HealCommand - the target has left the battle"));
  EXPECT_EQ(Frame(), std::vector<std::string>{"after"});

  // A healer that has gone adds nothing, but its heal still lands.
  RecordingHero* other = MakeHero("Other", local, 2, 13);
  healer->Effects()->HealBonusFlat = 3;
  // Built while the healer still exists and run after it has gone. The bonus of 3 is lost, so 5
  // arrives instead of 8, which shows that the formula is applied at the run and not in the
  // constructor.
  auto heal = std::make_shared<HealCommand>(HealType::Direct, ComboType::None, 13, 11, 5, true, nullptr);
  engine::Destroy(healer->gameObject());
  Frame();
  heal->StartCommandExecution();
  ASSERT_EQ(other->rec.heals.size(), 1u);
  EXPECT_EQ(other->rec.heals[0].amount, 5);
  // Unlike damage from a departed caster, which is credited to 0, the heal keeps the id it was
  // created with.
  EXPECT_EQ(other->rec.heals[0].sourceID, 11);
}

// The hero's state decides: Dead and Exposed are revived, Alive is left alone without any error.
TEST_F(DamageCommandTest, ReviveOnlyBringsBackHeroesThatAreDown) {
  struct Case {
    const char* name;
    HeroState state;
    bool selfCast;
    bool revived;
  };
  const Case cases[] = {
      {"dead, revived by an ally", HeroState::Dead, false, true},
      {"dead, revived by itself", HeroState::Dead, true, true},
      {"exposed", HeroState::Exposed, false, true},
      {"alive", HeroState::Alive, false, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const int base = 100 * static_cast<int>(i + 1);
    RecordingHero* ally = MakeHero("Ally", local, 0, base + 1);
    RecordingHero* fallen = MakeHero("Fallen", local, 1, base + 2);
    fallen->SetState(c.state);
    // The arguments are target, caster, percent, flat amount and the passive flag. In a self-cast
    // the fallen hero's id stands in both of the first two places.
    ReviveHeroCommand command(base + 2, c.selfCast ? base + 2 : base + 1, 1, 17, true);
    command.StartCommandExecution();
    if (!c.revived) {
      EXPECT_TRUE(fallen->rec.revives.empty());
      continue;
    }
    ASSERT_EQ(fallen->rec.revives.size(), 1u);
    const ReviveCall& r = fallen->rec.revives[0];
    EXPECT_FLOAT_EQ(r.percent, 1.0f);
    EXPECT_EQ(r.casterID, c.selfCast ? base + 2 : base + 1);
    // The redraw flag goes with the caster: it is set when another hero does the reviving and
    // cleared when the hero revives itself.
    EXPECT_EQ(r.redraw, !c.selfCast);
    EXPECT_TRUE(r.send);
    EXPECT_EQ(r.flat, 17);
    EXPECT_TRUE(r.passive);
    EXPECT_TRUE(ally->rec.revives.empty());
  }
  // Any other character is left alone; an id that names nothing fails in the creator.
  StandInCharacter* other = MakeOther("Other", 77);
  ReviveHeroCommand(77, 1, 1, 0, true).StartCommandExecution();
  EXPECT_TRUE(other->rec.revives.empty());
  EXPECT_THROW(ReviveHeroCommand(4040, 1, 1, 0, true), std::exception);
}

// Despite their names, both commands do the same to the caster: a direct heal with itself as the
// source. They differ in the line they log.
TEST_F(DamageCommandTest, ReturnCommandsHealTheCasterHero) {
  struct Case {
    const char* name;
    bool damageCommand;
    bool stasis;
    bool dead;
    bool healed;
  };
  const Case cases[] = {
      {"returned health", false, false, false, true},
      {"returned damage", true, false, false, true},
      {"caster in stasis", true, true, false, false},
      {"dead caster", false, false, true, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // The log is searched by text, so lines from an earlier row have to go before this row's line
    // is looked for.
    logs.clear();
    const int id = 100 * static_cast<int>(i + 1);
    RecordingHero* caster = MakeHero("Caster", local, 0, id);
    if (c.stasis) caster->Effects()->Set(HeroEffects::Stasis);
    if (c.dead) caster->SetState(HeroState::Dead);
    // No character with id 555 is created, and the heal works all the same: the outcome hangs on
    // the caster id in the second place.
    if (c.damageCommand) ReturnDamageCommand(555, id, 6, nullptr).StartCommandExecution();
    else ReturnHealthCommand(555, id, 6, nullptr).StartCommandExecution();
    if (c.healed) {
      ASSERT_EQ(caster->rec.heals.size(), 1u);
      EXPECT_EQ(caster->rec.heals[0].type, HealType::Direct);
      EXPECT_EQ(caster->rec.heals[0].amount, 6);
      EXPECT_EQ(caster->rec.heals[0].sourceID, id);
      EXPECT_EQ(TakeFloating(), std::vector<std::string>{"+6"});
      EXPECT_TRUE(LoggedAny(c.damageCommand ? "Return Damage Command - 6" : "Return Health Command - 6"));
    } else {
      EXPECT_TRUE(caster->rec.heals.empty());
      EXPECT_TRUE(caster->rec.damage.empty());
      // Both refusals leave the caster untouched, but only stasis is shown to the player; a dead
      // caster is passed over silently.
      EXPECT_EQ(TakeFloating(), c.stasis ? std::vector<std::string>{"STASIS"} : std::vector<std::string>{});
    }
  }
  // An unknown caster is logged and the command counts as done.
  std::make_shared<ReturnHealthCommand>(0, 31337, 6, nullptr)->AddToQueue();
  Frame();
  EXPECT_TRUE(Logged("31337"));
  // The rows above ran their commands directly, which leaves no trace in the history, so this one
  // queued command is its only entry.
  EXPECT_EQ(processor->_commands.size(), 1u);
}

// The amount is settled in the constructor and kept in `_damage`, so the rolls can be checked
// without running a single hit.
TEST_F(DamageCommandTest, RandomDamageRollsWithinTheRangeThroughTheCastersFormula) {
  RecordingHero* caster = MakeHero("Caster", local, 0, 11);
  RecordingHero* target = MakeHero("Target", enemy, 0, 21);
  auto card = DamageCard("Dice", local, caster);
  // The caster's power makes each roll recognisable: the roll goes through the damage formula.
  caster->Effects()->SetPowerFlat(20);
  // A fixed seed makes the sequence of rolls the same on every run, so the check that each value
  // turns up cannot fail by chance.
  engine::Random::InitState(7);
  std::vector<int> seen;
  for (int i = 0; i < 60; ++i) {
    // The bounds are passed as 5 and 3, and the last argument of -1 asks for a roll. Rolls of 3, 4
    // and 5 plus the power of 20 give 23, 24 and 25.
    DealRandomDamageCommand command(3, 11, 21, 5, 3, card->ID, false, false, false, -1);
    seen.push_back(command._damage);
  }
  // Together the two loops pin the range: this one shows that both ends can be rolled, the next
  // that nothing falls outside them.
  for (int v : {23, 24, 25}) EXPECT_NE(std::find(seen.begin(), seen.end(), v), seen.end()) << v;
  for (int v : seen) EXPECT_TRUE(v == 23 || v == 24 || v == 25) << v;
  // The target's own effects apply, as to a hit that lands: an immune target takes nothing.
  target->Effects()->Set(HeroEffects::Immune);
  EXPECT_EQ(DealRandomDamageCommand(3, 11, 21, 5, 3, card->ID, false, false, false, -1)._damage, 0);
  // Lifted again so that the zero from the missing card below cannot be caused by immunity.
  target->Effects()->Unset(HeroEffects::Immune);

  // A given amount is kept; without a card there is nothing to deal.
  EXPECT_EQ(DealRandomDamageCommand(3, 11, 21, 5, 3, card->ID, false, false, false, 9)._damage, 9);
  EXPECT_EQ(DealRandomDamageCommand(3, 11, 21, 5, 3, 0, false, false, false, 9)._damage, 0);

  // The run removes the preview, hits for the kept amount and shows it, with the crit text.
  target->rec.dealAnswer = 2;
  Preview(enemySlots[0], caster, card.get());
  DealRandomDamageCommand hit(3, 11, 21, 5, 3, card->ID, true, false, false, 9);
  hit.StartCommandExecution();
  ASSERT_EQ(target->rec.damage.size(), 1u);
  EXPECT_EQ(target->rec.damage[0].amount, 9);
  EXPECT_TRUE(target->rec.damage[0].isCrit);
  EXPECT_FALSE(target->rec.damage[0].pierce);
  EXPECT_FALSE(Previewed(enemySlots[0], caster));
  EXPECT_EQ(TakeFloating(), (std::vector<std::string>{"-9", "CRIT!"}));
}

// The crit command deals nothing itself. It shows its number in one frame and queues a
// DealDamageCommand, which lands in the next.
TEST_F(DamageCommandTest, CritQueuesItsDamageAtTheSlotUnlessTheHeroIsInStasis) {
  RecordingHero* caster = MakeHero("Caster", local, 0, 11);
  RecordingHero* target = MakeHero("Target", enemy, 2, 23);
  auto card = MakeCard("Crit", local, caster);
  EXPECT_THROW(CritCommnad(3, 11, 5050, 12, true, card.get(), false), std::exception);

  std::make_shared<CritCommnad>(3, 11, 23, 12, true, card.get(), false)->AddToQueue();
  Frame();
  EXPECT_EQ(TakeFloating(), std::vector<std::string>{"-12!"});
  // The damage command is neither a draw nor a destroy, so it does not run right behind the crit
  // in the same frame and can still be inspected here.
  ASSERT_EQ(Command::CommandQueue().size(), 1u);
  auto* damage = WaitingAt<DealDamageCommand>(0);
  ASSERT_NE(damage, nullptr);
  EXPECT_EQ(damage->targetID, 23);
  EXPECT_EQ(damage->casterID, 11);
  EXPECT_EQ(damage->amount, 12);
  EXPECT_TRUE(damage->_isCrit);
  EXPECT_TRUE(damage->_showFX);
  Frame();
  ASSERT_EQ(target->rec.damage.size(), 1u);

  // Throws away the number the queued hit has just shown, so that the stasis check below sees the
  // text of one command only.
  TakeFloating();
  target->Effects()->Set(HeroEffects::Stasis);
  CritCommnad(3, 11, 23, 12, true, card.get(), false).StartCommandExecution();
  EXPECT_EQ(TakeFloating(), std::vector<std::string>{"STASIS"});
  EXPECT_TRUE(Command::CommandQueue().empty());
}

TEST_F(DamageCommandTest, SpreadOnDeathPicksALivingNeighbourOrLogsThatThereIsNone) {
  RecordingHero* caster = MakeHero("Caster", local, 0, 11);
  auto card = MakeCard("Plague", local, caster, 1);
  // Enemy hero row: lane 0 dies, lane 1 alive, lane 2 empty.
  StandInMinion* origin = MakeMinion("Origin", enemy, 0, 31);
  origin->health = 0;
  StandInMinion* neighbour = MakeMinion("Neighbour", enemy, 1, 32);

  // The third argument is the slot of the minion that died, here index 3 for lane 0, and the
  // fourth is a chosen neighbour, with -1 asking the command to find one. Of the slots beside it,
  // only index 4 holds someone alive.
  SpreadOnDeathCommand spread(2, 11, 3, -1, card->ID);
  // The target is picked while the command is built, before it runs, so health and positions have
  // to be set up before the constructor is called.
  ASSERT_EQ(spread._targetList.size(), 1u);
  EXPECT_EQ(spread._neighborBS.get(), enemySlots[4]);
  spread.StartCommandExecution();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].name, "Effect1");
  // The recorded effect holds its characters as ICharacter pointers. The cast converts to that
  // base before comparing, so both sides point at the same part of the object.
  EXPECT_EQ(effects[0].target, static_cast<ICharacter*>(neighbour));
  EXPECT_EQ(effects[0].caster, static_cast<ICharacter*>(caster));
  EXPECT_FALSE(effects[0].isCrit);

  // Every neighbour dead or empty: the log line and nothing else.
  effects.clear();
  neighbour->health = 0;
  // Now the spread starts from index 4. Its neighbours are the dead minion at index 3 and the
  // empty slot at index 5, so the list stays empty.
  SpreadOnDeathCommand none(2, 11, 4, -1, card->ID);
  EXPECT_TRUE(none._targetList.empty());
  none.StartCommandExecution();
  EXPECT_TRUE(effects.empty());
  EXPECT_TRUE(LoggedAny("No Valid Targets to Spread to..."));

  // A neighbour named outright is used as it is; a hero there in stasis only shows it.
  RecordingHero* hero = MakeHero("Frozen", enemy, 2, 23);
  hero->Effects()->Set(HeroEffects::Stasis);
  // Index 2 is the hero slot of lane 2, which is not next to index 3, so a target given this way
  // does not have to be adjacent.
  SpreadOnDeathCommand named(2, 11, 3, 2, card->ID);
  named.StartCommandExecution();
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(TakeFloating(), std::vector<std::string>{"STASIS"});
}

TEST_F(DamageCommandTest, TheBattlesOwnMinionTakesPiercedHitsAndStealsLifeForItsLaneHero) {
  RecordingHero* laneHero = MakeHero("LaneHero", local, 1, 13);
  RecordingHero* enemyHero = MakeHero("EnemyHero", enemy, 1, 21);
  auto wolfCard = std::make_shared<CardAsset>();
  wolfCard->name = "Wolf";
  wolfCard->ID = "Wolf";
  wolfCard->IsMinion = true;
  wolfCard->Attack = 3;
  wolfCard->MaxHealth = 20;
  engine::GameObject* go = engine::GameObject::Create("Wolf", localSlots[4]->transform());
  go->AddComponent<HeroCombos>();
  go->AddComponent<IDHolder>();
  auto* wolf = go->AddComponent<Minion>();
  wolf->SetOwner(local);
  wolf->SetID(31);
  wolf->SummonCard = wolfCard;
  wolf->HeroOwner = laneHero;
  localSlots[4]->SetItem(go);
  // Load is given a bare pointer, so the shared pointer is kept in a local that lasts until the
  // end of the test.
  auto wolfLogic = CardLogic::Create(wolfCard, local, laneHero, 32);
  wolf->Load(wolfLogic.get());
  ASSERT_EQ(wolf->Health(), 20);
  // Set after Load, once the health is known to be 20, so that the two hits below start from known
  // values.
  wolf->SetArmor(4);

  // An armour-piercing card goes past the minion's armour; the same hit without it does not.
  auto pierce = MakeCard("Spear", enemy, enemyHero);
  pierce->CardAsset->cardPierceType = PierceType::PierceArmor;
  DealDamageCommand(DamageSource::Direct, ComboType::None, 31, 21, 6, false, pierce.get(), false, false, false)
      .StartCommandExecution();
  // The full 6 points come off: 20 becomes 14, and the armour of 4 is left as it was for the next
  // hit.
  EXPECT_EQ(wolf->Health(), 14);
  DealDamageCommand(DamageSource::Direct, ComboType::None, 31, 21, 6, false, nullptr, false, false, false)
      .StartCommandExecution();
  // Armour takes 4 of the 6 points and 2 get through, so 14 becomes 12. Had the pierced hit used
  // up armour, more would be missing here.
  EXPECT_EQ(wolf->Health(), 12);

  // Its own hit heals the hero of its lane by its lifesteal share.
  wolf->Effects->LifestealPercent = 0.5f;
  DealDamageCommand(DamageSource::Minion, ComboType::None, 21, 31, 7, false, nullptr, false, false, false)
      .StartCommandExecution();
  ASSERT_EQ(enemyHero->rec.damage.size(), 1u);
  auto* heal = WaitingAt<HealCommand>(0);
  ASSERT_NE(heal, nullptr);
  EXPECT_EQ(heal->amount, 4);  // round(3.5), half to even
  EXPECT_EQ(heal->_targetID, laneHero->ID());
}
