// The card-text formatter: placeholders filled with the numbers a hero's card would produce,
// marked against the printed base and coloured by school; minion attack and health with their
// bonuses; the English keyword and link passes; help texts and artifact words.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/card_text_numbers.h"
#include "battle/hero_status.h"
#include "battle/link_restorer.h"
#include "battle_hero_support.h"
#include "board/card_view_links.h"
#include "board/hero_visual.h"
#include "foundation/assets/card_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/histories/battle_histories.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "foundation/types/combat_types.h"

namespace {

const std::string ELEMENTAL = "#FF0936FF";

class CardTextTest : public battlehero_test::BattleAppTest {
 protected:
  void SetUp() override {
    BattleAppTest::SetUp();
    // The battle's answers to the card texts, as its manager installs them when it wakes (the
    // fixture's manager never does).
    card_text_numbers::Install(cardTextAnswers);
    gs = GlobalSettings::Instance();
    ASSERT_NE(gs, nullptr);
    Settings::SetLanguage(Localizer::Languages::English);
    hero = MakeHero("Hero", Asset("Hero", HeroType::Hero, 50), local);
    sheet = hero->Effects();
    card = std::make_shared<CardAsset>();
    card->comboType = ComboType::Elemental;
    card->specialAbilityAmount = 10;
    card->specialAbilityAmount_Second = 4;
    card->specialAbilityAmount_Third = 7;
    // Three effects: each placeholder number is its own slot's.
    card->AbilityScriptName = card->AbilityScriptName_Second = card->AbilityScriptName_Third = "DealDamage";
  }

  std::string Numbers(const std::string& text, bool breakDown = false, bool useHero = true) {
    return gs->BeautifyText(text, nullptr, card, breakDown, hero, useHero);
  }
  static std::string Coloured(const std::string& colour, const std::string& v) {
    return "<color=" + colour + ">" + v + "</color>";
  }

  LinkRestorer cardTextAnswers;
  GlobalSettings* gs = nullptr;
  HeroVisual* hero = nullptr;
  HeroStatus* sheet = nullptr;
  std::shared_ptr<CardAsset> card;
};

// ---- numbers ----

// A damage number equal to the base is plainly coloured, a larger one bold at 120 %, a smaller
// one italic; the school picks the colour.
TEST_F(CardTextTest, DamageNumbersAreMarkedAgainstTheBaseAndColouredBySchool) {
  const std::string ten = Coloured(ELEMENTAL, "10");
  EXPECT_EQ(Numbers("Deal [d1] damage."), "Deal " + ten + " damage.");

  sheet->SetDamageRaw(5);
  EXPECT_EQ(Numbers("Deal [d1] damage."), "Deal <b><size=120%>" + Coloured(ELEMENTAL, "15") + "</size></b> damage.");

  sheet->SetDamageRaw(0);
  sheet->SetWeakFlat(3);
  EXPECT_EQ(Numbers("[d1]"), "<i>" + Coloured(ELEMENTAL, "7") + "</i>");

  // Without the hero's stats the printed numbers stand.
  EXPECT_EQ(Numbers("[d1]", false, false), ten);

  struct School {
    ComboType school;
    std::string colour;
  };
  const School schools[] = {{ComboType::Arcana, "#16B3FDFF"}, {ComboType::Nature, "#6EFF00FF"},
                            {ComboType::Void, "#FD16F2FF"},   {ComboType::Light, "#FFE000FF"},
                            {ComboType::Shock, "#16B3FDFF"},  {ComboType::None, "#16B3FDFF"}};
  sheet->SetWeakFlat(0);
  for (const School& s : schools) {
    card->comboType = s.school;
    EXPECT_EQ(Numbers("[d2]"), Coloured(s.colour, "4")) << static_cast<int>(s.school);
  }
}

TEST_F(CardTextTest, DamageBreakDownShowsBaseFlatAndFraction) {
  const std::string b = Coloured(ELEMENTAL, "10");
  struct Case {
    int flat;
    float percent;
    std::string expected;
  };
  const Case cases[] = {
      {3, 0.2f, "[" + b + "+3] + [" + b + "*0.2]"},
      {3, 0.0f, "[" + b + "+3]"},
      {0, 0.15f, "[" + b + "] + [" + b + "*0.15]"},
      {0, 1.5f, "[" + b + "] + [" + b + "*1.5]"},
      {0, 0.0f, "[" + b + "]"},
  };
  for (const Case& c : cases) {
    sheet->SetDamageRaw(c.flat);
    sheet->SetDamagePercent(c.percent);
    EXPECT_EQ(Numbers("[d1]", true), c.expected) << c.flat << " " << c.percent;
  }
}

TEST_F(CardTextTest, HealingArmourAndIntellectFillTheirSlotsWithPlainNumbersOrBreakDowns) {
  sheet->HealBonusFlat = 2;
  sheet->HealBonusPercent = 0.1f;
  sheet->ShieldBonusPercent = 0.5f;
  sheet->SetIntelligenceFlat(3);
  struct Case {
    std::string text;
    bool breakDown;
    std::string expected;
  };
  const Case cases[] = {
      {"Heal [h1].", false, "Heal 13."},  // 10 + 2 + 10 %
      {"Heal [h1].", true, "Heal 10 [+2] [+10%]."},
      {"Gain [a2] Armor", false, "Gain 6 Armor"},  // 4 + 50 %
      {"Gain [a2] Armor", true, "Gain 4 [+50%] Armor"},
      {"Apply [i3] Burn", false, "Apply 10 Burn"},  // 7 + 3
      {"Apply [i3] Burn", true, "Apply 7 [+3] Burn"},
      {"[h1] then [h3], [h4] stays", false, "13 then 10, [h4] stays"},
      // Every placeholder of a slot is filled, side by side too; look-alikes stay as written.
      {"[h1][h1], [a2] and [a2]", false, "1313, 6 and 6"},
      {"[d9], [d] and [h0] stay, [ d1] too", false, "[d9], [d] and [h0] stay, [ d1] too"},
      {"No placeholders here", false, "No placeholders here"},
  };
  for (const Case& c : cases) EXPECT_EQ(Numbers(c.text, c.breakDown), c.expected) << c.text;

  sheet->HealBonusFlat = 0;
  sheet->HealBonusPercent = 0.15f;
  EXPECT_EQ(Numbers("[h1]", true), "10 [+15%]");
}

// A one-effect card's second and third numbers are its effect's per-stack amount, count or cap,
// shown as written whether a hero with bonuses holds the card or none does (a shop, a reward);
// a slot with an effect of its own keeps its computed amount.
TEST_F(CardTextTest, AOneEffectCardsSecondAndThirdNumbersAreItsEffectsValuesAsWritten) {
  card->AbilityScriptName = "DealDamageAndPerShock";
  card->AbilityScriptName_Second.clear();
  card->AbilityScriptName_Third.clear();
  card->specialAbilityAmount = 3;
  card->specialAbilityAmount2 = 2;
  card->specialAbilityAmount3 = 1;
  card->specialAbilityAmount_Second = 0;
  const std::string text = "Deal [d1] damage, plus [d2] for each Shock, up to [d3]; heal [h2].";
  const std::string plain = "Deal " + Coloured(ELEMENTAL, "3") + " damage, plus " + Coloured(ELEMENTAL, "2") +
                            " for each Shock, up to " + Coloured(ELEMENTAL, "1") + "; heal 2.";
  EXPECT_EQ(gs->BeautifyText(text, nullptr, card, false, nullptr, false), plain);
  EXPECT_EQ(gs->BeautifyText(text, nullptr, card, true, nullptr, true),
            "Deal [" + Coloured(ELEMENTAL, "3") + "] damage, plus " + Coloured(ELEMENTAL, "2") +
                " for each Shock, up to " + Coloured(ELEMENTAL, "1") + "; heal 2.");
  sheet->SetDamageRaw(5);
  sheet->HealBonusFlat = 4;
  EXPECT_EQ(Numbers(text), "Deal <b><size=120%>" + Coloured(ELEMENTAL, "8") + "</size></b> damage, plus " +
                               Coloured(ELEMENTAL, "2") + " for each Shock, up to " + Coloured(ELEMENTAL, "1") +
                               "; heal 2.");

  // A second effect of its own: its slot amount, through the hero's bonus.
  card->AbilityScriptName_Second = "DealDamage";
  card->specialAbilityAmount_Second = 4;
  EXPECT_EQ(Numbers("[d2]"), "<b><size=120%>" + Coloured(ELEMENTAL, "9") + "</size></b>");
}

TEST_F(CardTextTest, TextWithoutCardOrEmptyIsReturnedAsItIs) {
  EXPECT_EQ(gs->BeautifyText("Deal [d1]", nullptr, nullptr, false, hero, true), "Deal [d1]");
  EXPECT_EQ(gs->BeautifyText("", nullptr, card, false, hero, true), "");
  // A pattern that is not a valid expression leaves the text unchanged and is logged.
  EXPECT_EQ(gs->BeautifyDamage("Deal [d1]", "[d1", 10, ComboType::None, hero, false, card), "Deal [d1]");
  EXPECT_EQ(Logged(engine::LogType::Error, "Card text: the damage number for the pattern \"[d1\" failed"), 1);
}

// ---- minion numbers ----

TEST_F(CardTextTest, MinionNumbersGrowWithTheHerosCommandAndReplaceOnlyTheirPlaceholder) {
  card->Attack = 4;
  card->MaxHealth = 6;
  // Outside a battle nobody's stats apply: the printed numbers, and the rest of the text stays.
  EXPECT_EQ(gs->BeautifyMinionText("[d]", nullptr, card, false), "4");
  EXPECT_EQ(gs->BeautifyMinionText("Summon a [d]/[h] Wolf", nullptr, card, false), "Summon a 4/6 Wolf");
  EXPECT_EQ(gs->BeautifyMinionText("[d]", nullptr, nullptr, false), "[d]");

  sheet->SetCommandFlat(2);
  sheet->SetCommandPercent(0.5f);
  EXPECT_EQ(gs->BeautifyMinionDamage("A [d] bite", "\\[d]", card, hero, false), "A 8 bite");  // 4 + 2 + 2
  EXPECT_EQ(gs->BeautifyMinionHealing("[h] hide", "\\[h]", card, hero, false), "11 hide");    // 6 + 2 + 3
  EXPECT_EQ(gs->BeautifyMinionDamage("[d]", "\\[d]", card, hero, true), "4 [+2] [+50%]");
  sheet->SetCommandPercent(0);
  EXPECT_EQ(gs->BeautifyMinionHealing("[h]", "\\[h]", card, hero, true), "6 [+2]");
}

TEST_F(CardTextTest, DiscardMinionAddsItsAmountPerDiscardToAttackAndHealth) {
  // The local hero's card history comes with its start and listens from its own.
  app->Step(0.02f);
  app->Step(0.02f);
  ASSERT_NE(hero->CardHistory(), nullptr);
  for (int i = 0; i < 3; ++i) EventCardDiscarded::Trigger(nullptr, EventCardDiscarded(nullptr, hero, true));
  card->Attack = 1;
  card->MaxHealth = 2;
  card->AbilityScriptName_Second = "ApplyMinionBonusPerDiscardThisBattle";
  card->specialAbilityAmount_Second = 2;
  EXPECT_EQ(gs->BeautifyMinionDamage("[d]", "\\[d]", card, hero, false), "7");
  EXPECT_EQ(gs->BeautifyMinionHealing("[h]", "\\[h]", card, hero, false), "8");

  // The carcass minions add the hero's carcass bonus.
  card->AbilityScriptName_Second.clear();
  card->ID = "eaa2d955-7d39-4a74-b256-69e6d47ca122";
  sheet->AnimatedCarcassBonus = 5;
  EXPECT_EQ(gs->BeautifyMinionDamage("[d]", "\\[d]", card, hero, false), "6");
}

// ---- keywords ----

TEST_F(CardTextTest, KeywordsAreMarkedOnlyInEnglish) {
  const std::string text = "Apply 2 Poison and Stun.";
  const std::string marked = "Apply 2 <b><size=110%>Poison</size></b> and <b><size=110%>Stun</size></b>.";
  EXPECT_EQ(gs->BeautifyKeywords(text), marked);
  for (auto lang : {Localizer::Languages::French, Localizer::Languages::None}) {
    Settings::SetLanguage(lang);
    EXPECT_EQ(gs->BeautifyKeywords(text), text);
    // The numbers are filled in every language.
    EXPECT_EQ(Numbers("[h1]"), "10");
  }
}

TEST_F(CardTextTest, KeywordPassWrapsWordsInsideLongerWordsAndColoursKindsAndSchools) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::string K = "<b><size=110%>", E = "</size></b>";
  const Case cases[] = {
      // Armor wraps again inside the wrapped Armorsteal, Shield inside Shields.
      {"Armorsteal", K + K + "Armor" + E + "steal" + E},
      {"Shields", K + K + "Shield" + E + "s" + E},
      {"Deal Physical damage", "Deal <color=#16B3FDFF>" + K + "Physical" + E + "</color> damage"},
      {"Light", "<color=#FFE000FF>" + K + "Light" + E + "</color>"},
      // With a Wisp in the text, Light and Nature stay plain.
      {"Light Wisp", "Light Wisp"},
      // Mark stands twice in the list, so it is wrapped twice.
      {"Mark", K + K + "Mark" + E + E},
      {"nothing to see", "nothing to see"},
  };
  for (const Case& c : cases) EXPECT_EQ(gs->BeautifyKeywords(c.text), c.expected) << c.text;

  // A keyword never rewrites the inside of a tag put in before it (here "CC" in a colour code).
  gs->TextColor_Physical = "#CCAA00FF";
  EXPECT_EQ(gs->BeautifyKeywords("Physical CC"), "<color=#CCAA00FF>" + K + "Physical" + E + "</color> " + K + "CC" + E);
}

// ---- links ----

TEST_F(CardTextTest, LinkPassMakesHoverLinksWithTheirIdsAndShownWords) {
  auto link = [](const std::string& id, const std::string& shown) {
    return "<b><size=110%><link=\"" + id + "\">" + shown + "</link></size></b>";
  };
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"Find the Loot Cache", "Find the " + link("lootCache", "Loot Cache")},
      {"A Consumable", "A " + link("item", link("item", "Item"))},
      {"Blessing of Cleansing", link("blessingOfCleansing", "Blessing of Cleansing")},
      {"Visit the Trainer", "Visit the " + link("trainer", "Trainer")},
      // The lower-case entry wraps the word, never the id that the capitalised entry put in.
      {"Fragment", link("fragment", "Fragment")},
      {"a fragment", "a " + link("fragment", "Fragment")},
      {"Scorched Lands", link("scorchedLands", "Scorched Lands")},
  };
  for (const Case& c : cases) EXPECT_EQ(gs->BeautifyEventText(c.text), c.expected) << c.text;

  Settings::SetLanguage(Localizer::Languages::French);
  EXPECT_EQ(gs->BeautifyEventText("Find the Loot Cache"), "Find the Loot Cache");
}

// Monster names are text to find, not patterns: a name with pattern characters is matched as
// written, and a name that is no valid pattern does no harm.
TEST_F(CardTextTest, MonsterNamesOfTheProvinceAreBoldAndMatchedLiterally) {
  GlobalSettingsTextLinks::CurrentProvinceMonsterNames = [] {
    return std::vector<std::string>{"Ogre (Elder)", "Imp+", "Sk[ull"};
  };
  const std::string B = "<b><size=110%>", E = "</size></b>";
  EXPECT_EQ(gs->BeautifyEventText("The Ogre (Elder) and an Imp+ and a Sk[ull."),
            "The " + B + "Ogre (Elder)" + E + " and an " + B + "Imp+" + E + " and a " + B + "Sk[ull" + E + ".");
  EXPECT_EQ(gs->BeautifyEventText("The Ogre Elder"), "The Ogre Elder");
}

TEST_F(CardTextTest, HelpTextsOfLinkIds) {
  EXPECT_EQ(gs->GetKeywordDescription("fragment"), "Shard Fragments are used to \nupgrade your abilities");
  EXPECT_EQ(gs->GetKeywordDescription("capital"),
            "Every Province has one! Can Teleport \nhere every 20 Corruption gained");
  EXPECT_EQ(gs->GetKeywordDescription("curseOfRot"), gs->GetCurseDescription(CurseID::Curse_Of_Rot));
  EXPECT_FALSE(gs->GetKeywordDescription("trainer").empty());
  EXPECT_EQ(gs->GetKeywordDescription("anadorian"), gs->GetKeywordDescription("vaviru"));
  for (const char* none : {"blessingOfLuck", "blessingOfCleansing", "", "nonsense"})
    EXPECT_EQ(gs->GetKeywordDescription(none), "") << none;
}

TEST_F(CardTextTest, ArtifactWordsAreBoldOnlyAsAWholeText) {
  EXPECT_EQ(gs->BeautifyArtifactText("AGI", nullptr, nullptr), "<b><size=110%>Agility</size></b>");
  EXPECT_EQ(gs->BeautifyArtifactText("Crit", nullptr, nullptr), "<b><size=110%>Critical Chance</size></b>");
  EXPECT_EQ(gs->BeautifyArtifactText("DAM", nullptr, nullptr), "<b><size=110%>Damage</size></b>");
  EXPECT_EQ(gs->BeautifyArtifactText("More AGI", nullptr, nullptr), "More AGI");
  EXPECT_EQ(gs->BeautifyArtifactText("", nullptr, nullptr), "");
}

}  // namespace

// The card views' text is the registry's formatter: keywords first, then the numbers.
TEST_F(CardTextTest, CardViewsTakeTheirTextFromTheFormatter) {
  sheet->SetDamageRaw(2);
  auto loose = std::make_shared<CardAsset>();
  loose->specialAbilityAmount = 5;
  loose->Attack = 3;
  EXPECT_EQ(CardPresentation::Text("Stun", nullptr, loose, false, hero, true), "<b><size=110%>Stun</size></b>");
  EXPECT_EQ(CardPresentation::Text("[d1]", nullptr, loose, false, hero, true),
            "<b><size=120%><color=#16B3FDFF>7</color></size></b>");
  EXPECT_EQ(CardPresentation::Text("[d1]", nullptr, card, false, hero, true),
            "<b><size=120%><color=" + ELEMENTAL + ">12</color></size></b>");
  EXPECT_EQ(CardPresentation::MinionText("[d]", nullptr, loose), "3");
}
