/*
 * Checks which picture, colour or card the presentation registry answers for a key, and how its
 * template is read from JSON. The lookup tests ask a bare registry whose sprite fields are empty,
 * so the placeholder that comes back reveals the field that was picked. The template tests write
 * small content files, load them and compare both the resulting fields and the logged errors. The
 * live registry is reached through Instance(), which copies the template on first use and keeps
 * that copy across scene loads. The last test runs on the content AppTest supplies by default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/strings.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/global_data_holder.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/settings_test_app.h"
#include "foundation/types/campaign_types.h"

namespace {

using settings_test::AppTest;
using R = Artifact::Rarity;

// What an empty sprite field answers: its placeholder, which names the field.
std::string P(const std::string& field) { return GlobalSettings::PlaceholderSprite(field); }

// Counts only objects that carry a GlobalSettings component, so another object of the same name
// does not disturb the result. A component without an object adds 0, because && stops before the
// name is read.
int CountObjectsNamed(const std::string& name) {
  int n = 0;
  for (auto* gs : engine::GameObject::FindObjectsOfType<GlobalSettings>(true))
    n += gs->gameObject() && gs->gameObject()->name == name;
  return n;
}

// ---- lookups on a registry without authored pictures: each answer is the placeholder of the
// field the table picks, so the answers show which field was chosen ----

class GlobalSettingsLookupTest : public AppTest {
 protected:
  // A plain member instead of the live Instance(): no template is applied to it, and since each
  // test gets a new fixture, fields set in one test do not reach the next.
  GlobalSettings gs;
};

// Covers the table in two halves: rows whose icon field is named differently or shared, then types
// whose field is simply "StatusIcon_" plus their own name.
TEST_F(GlobalSettingsLookupTest, StatusIconsFollowTheTable) {
  struct Case {
    StatusType type;
    const char* field;
  };
  // Several types may share one picture, as Shield and HealShield do. Types without a picture, and
  // a value outside the enum such as 500, answer the transparent icon.
  const Case cases[] = {
      {StatusType::Shield, "StatusIcon_Armor"},
      {StatusType::HealShield, "StatusIcon_Armor"},
      {StatusType::Direct_Magic, "StatusIcon_Direct_Physical"},
      {StatusType::SyphonHealth, "StatusIcon_Direct_Healing"},
      {StatusType::DOT_Physical, "StatusIcon_DOT"},
      {StatusType::Regen, "StatusIcon_HOT"},
      {StatusType::Wrath, "StatusIcon_Power"},
      {StatusType::CritChance, "StatusIcon_Utility_Positive"},
      {StatusType::Artifact_Passive, "StatusIcon_Utility_Positive"},
      {StatusType::Return_Health, "StatusIcon_Lifesteal"},
      {StatusType::Pull, "StatusIcon_Teleport"},
      {StatusType::Immobilize, "StatusIcon_Immobilized"},
      {StatusType::CardDrawBad, "StatusIcon_Card_Draw"},
      {StatusType::ReviveOnDeath, "StatusIcon_Expire"},
      {StatusType::Ult_Ally, "StatusIcon_Ult_Green"},
      {StatusType::Ult_Enemy, "StatusIcon_Ult_Red"},
      {StatusType::DelayedDamage, "StatusIcon_Minion_DeathTimer"},
      {StatusType::ReturnAbility, "StatusIcon_Backlash"},
      {StatusType::Resilience, "StatusIcon_Resilient"},
      // Shield stealing shows the armour-steal icon; armour stealing itself shows nothing.
      {StatusType::Shieldsteal, "StatusIcon_Armorsteal"},
      {StatusType::Armorsteal, "StatusIcon_Transparent"},
      {StatusType::Armor, "StatusIcon_Transparent"},
      {StatusType::Sleep, "StatusIcon_Transparent"},
      {StatusType::DOT_Magic, "StatusIcon_Transparent"},
      {StatusType::None, "StatusIcon_Transparent"},
      {static_cast<StatusType>(500), "StatusIcon_Transparent"},
  };
  // The type's name goes into the failure message because the field alone is ambiguous: many rows
  // expect StatusIcon_Transparent.
  for (const Case& c : cases) EXPECT_EQ(gs.GetIcon(c.type), P(c.field)) << EnumName(c.type, StatusTypeInfo());

  // The types whose icon has their own name.
  // clang-format off
  const std::vector<std::string> sameName = {
      "Haste", "Silence", "Slow", "Stun", "Ward", "Wound", "Summon", "Utility_Negative", "Trap", "Weak",
      "Stealth", "Cleanse", "Nullify", "Interrupt", "Disrupt", "Immune", "Stasis", "Combo", "Deflect",
      "Upgrade", "Burn", "Direct_Physical_Summon", "Frenzy", "Blind", "Leech", "Transfer", "Shock",
      "Sunder", "Overgrowth", "Toxic", "Vulnerable", "Poison", "Bleed", "Taunt", "Wardsteal", "Dampen",
      "Hex", "Stance_Strike", "Stance_Guard", "Redirect", "Chi", "Overload", "Toughness", "Devotion",
      "Might", "Spirit", "OverloadLocked", "Hemorrhage", "Enraged", "Corrupted", "Faith", "Rage", "Ammo",
      "Blight"};
  // clang-format on
  const EnumInfo& info = StatusTypeInfo();
  for (const std::string& name : sameName) {
    int value = -1;
    // The position in the name table is used as the enum value, so this relies on the names being
    // listed in value order from 0 without gaps.
    for (std::size_t i = 0; i < info.names.size(); ++i)
      if (info.names[i] == name) value = static_cast<int>(i);
    // A name missing from the enum would leave -1 and ask for a meaningless type, so the test
    // stops here instead.
    ASSERT_GE(value, 0) << name;
    EXPECT_EQ(gs.GetIcon(static_cast<StatusType>(value)), P("StatusIcon_" + name)) << name;
  }
}

// Tooltip icons borrow from other groups: the schools use the ComboType pictures, and the fallback
// is the status icons' transparent one.
TEST_F(GlobalSettingsLookupTest, TooltipIconsFollowTheTable) {
  // Arcana and Elemental map to the Frost and Fire fields, so the field names do not follow the
  // enum names here. The rows down from None have no picture of their own and end at the
  // transparent icon.
  const std::pair<TooltipIcon, const char*> cases[] = {
      {TooltipIcon::Mark, "TooltipIcon_Enchant"},
      {TooltipIcon::SchoolArcana, "ComboType_Frost"},
      {TooltipIcon::SchoolElemental, "ComboType_Fire"},
      {TooltipIcon::SchoolLight, "ComboType_Light"},
      {TooltipIcon::SchoolVoid, "ComboType_Void"},
      {TooltipIcon::Bullet, "TooltipIcon_Ammo"},
      {TooltipIcon::Expire, "TooltipIcon_Minion"},
      {TooltipIcon::Upgrade, "TooltipIcon_Minion"},
      {TooltipIcon::Displace, "TooltipIcon_Pull"},
      {TooltipIcon::Leech, "TooltipIcon_Leech"},
      {TooltipIcon::Arrow, "TooltipIcon_Arrow"},
      {TooltipIcon::LockedOverload, "TooltipIcon_LockedOverload"},
      {TooltipIcon::None, "StatusIcon_Transparent"},
      {TooltipIcon::DamageTrue, "StatusIcon_Transparent"},
      {TooltipIcon::Stance_Guard, "StatusIcon_Transparent"},
      {TooltipIcon::Sleep, "StatusIcon_Transparent"},
      {TooltipIcon::Unplayable, "StatusIcon_Transparent"},
      {static_cast<TooltipIcon>(900), "StatusIcon_Transparent"},
  };
  for (auto& [icon, field] : cases) EXPECT_EQ(gs.GetTooltipIcon(icon), P(field)) << field;

  // Shock to Instant and Resolve to Fury show the icon of their own name.
  const EnumInfo& info = TooltipIconInfo();
  // Both ends are included. A value later inserted between them joins the check by itself and then
  // needs a TooltipIcon_ field of its own name.
  auto sameName = [&](int from, int to) {
    for (int v = from; v <= to; ++v)
      EXPECT_EQ(gs.GetTooltipIcon(static_cast<TooltipIcon>(v)),
                P("TooltipIcon_" + std::string(info.names[static_cast<std::size_t>(v)])))
          << info.names[static_cast<std::size_t>(v)];
  };
  sameName(static_cast<int>(TooltipIcon::Shock), static_cast<int>(TooltipIcon::Instant));
  sameName(static_cast<int>(TooltipIcon::Resolve), static_cast<int>(TooltipIcon::Fury));
}

// Gathers the getters that take a key of their own type, with the rows chosen mainly for keys that
// are redirected to another field or fall back to a default.
TEST_F(GlobalSettingsLookupTest, KeyedLookupsAndTheirFallbacks) {
  struct Case {
    const char* what;
    // Wrapping the call lets one table hold getters with different key types. The lambdas refer to
    // gs and run in the loop below, not while the table is built.
    std::function<std::string()> ask;
    std::string expected;
  };
  // The same key can end differently per getter: Hero rarity gives the Common gem for an artifact
  // but a gem of its own for an ability. Likewise Apex shows the Impossible icon while Arena_Apex
  // shows the Normal one.
  const Case cases[] = {
      {"class Assassin", [&] { return gs.GetClassIcon(HeroClass::Assassin); }, P("HeroClassIcon_Fighter")},
      {"class None", [&] { return gs.GetClassIcon(HeroClass::None); }, P("StatusIcon_Transparent")},
      {"class Tank", [&] { return gs.GetClassIcon(HeroClass::Tank); }, P("HeroClassIcon_Tank")},
      {"class no border Assassin", [&] { return gs.GetClassIconNoBorder(HeroClass::Assassin); },
       P("HeroClassIconNoBorder_Fighter")},
      {"class no border None", [&] { return gs.GetClassIconNoBorder(HeroClass::None); }, P("StatusIcon_Transparent")},
      {"combo Elemental", [&] { return gs.GetComboIcon(ComboType::Elemental); }, P("ComboType_Fire")},
      {"combo Arcana", [&] { return gs.GetComboIcon(ComboType::Arcana); }, P("ComboType_Frost")},
      {"combo None", [&] { return gs.GetComboIcon(ComboType::None); }, P("ComboType_None")},
      {"artifact gem Hero", [&] { return gs.GetArtifactRarityIcon(R::Hero); }, P("ArtifactRarity_Common")},
      {"artifact gem Grey", [&] { return gs.GetArtifactRarityIcon(R::Grey); }, P("ArtifactRarity_Grey")},
      {"ability gem Shard", [&] { return gs.GetAbilityRarityIcon(R::Shard); }, P("ArtifactRarity_Common")},
      {"ability gem Boon", [&] { return gs.GetAbilityRarityIcon(R::Boon); }, P("ArtifactRarity_Common")},
      {"ability gem Hero", [&] { return gs.GetAbilityRarityIcon(R::Hero); }, P("AbilityRarity_Hero")},
      {"consumable gem Heirloom", [&] { return gs.GetConsumableRarityIcon(R::Heirloom); },
       P("ConsumableRarity_Common")},
      {"resistance Shock", [&] { return gs.GetResistanceIcon(ComboType::Shock); }, P("ResistanceIcon_Arcana")},
      {"resistance Void", [&] { return gs.GetResistanceIcon(ComboType::Void); }, P("ResistanceIcon_Void")},
      {"artifact border Nova", [&] { return gs.GetArtifactCardBorder(Province::Nova); }, P("ArtifactBorder_Neutral")},
      {"artifact border Uzir", [&] { return gs.GetArtifactCardBorder(Province::Uzir); }, P("ArtifactBorder_Uzir")},
      {"boon border Shock", [&] { return gs.GetBoonCardBorder(ComboType::Shock); }, P("BoonBorder_Essence")},
      {"boon border Light", [&] { return gs.GetBoonCardBorder(ComboType::Light); }, P("BoonBorder_Light")},
      {"card back Stone", [&] { return gs.GetCardBack(CardBack::Stone); }, P("CardBack_Ability")},
      {"card back Gold", [&] { return gs.GetCardBack(CardBack::Gold); }, P("CardBack_Gold")},
      {"province icon Scorched_Lands", [&] { return gs.GetProvinceIcon(Province::Scorched_Lands); },
       P("ProvinceIcon_ScorchedLands")},
      {"province icon Boss", [&] { return gs.GetProvinceIcon(Province::Boss); }, P("ProvinceIcon_FinalBoss")},
      {"province icon Tutorial", [&] { return gs.GetProvinceIcon(Province::Tutorial); }, P("ProvinceIcon_Vaviru")},
      {"popup frame Tutorial", [&] { return gs.GetProvincePopupFrame(Province::Tutorial); }, P("ProvinceFrame_Vaviru")},
      {"popup frame Everia", [&] { return gs.GetProvincePopupFrame(Province::Everia); }, ""},
      {"popup background Boss", [&] { return gs.GetProvincePopupBG(Province::Boss); }, P("ProvinceBG_FinalBoss")},
      {"portal frame Nova", [&] { return gs.GetProvincePortalFrame(Province::Nova); }, ""},
      {"portal frame Scorched_Lands", [&] { return gs.GetProvincePortalFrame(Province::Scorched_Lands); },
       P("ProvincePortalFrame_ScorchedLands")},
      {"essence Hardcore", [&] { return gs.GetEssenceGem(HeroDifficulty::Hardcore); }, P("EssenceGem_Epic")},
      {"essence Normal", [&] { return gs.GetEssenceGem(HeroDifficulty::Normal); }, P("EssenceGem_Rare")},
      {"essence Easy", [&] { return gs.GetEssenceGem(HeroDifficulty::Easy); }, P("EssenceGem_Common")},
      {"wheel Heart", [&] { return gs.GetWheelItemImg(WheelItem::Heart); }, P("WheelItem_Nothing")},
      {"wheel Corruption", [&] { return gs.GetWheelItemImg(WheelItem::Corruption); }, P("WheelItem_Corruption")},
      {"hazard Poison", [&] { return gs.GetHazardImg(BattleModifier::HazardPoison); }, P("Hazard_PoisonCloud")},
      {"hazard Webs", [&] { return gs.GetHazardImg(BattleModifier::HazardWebs); }, P("WheelItem_Corruption")},
      {"hazard SpikedTraps", [&] { return gs.GetHazardImg(BattleModifier::HazardSpikedTraps); },
       P("Hazard_SpikedTraps")},
      {"area All", [&] { return gs.GetAOEIcon(AffectedTargets::All); }, P("AffectedTargets_AllOfType_Holder")},
      {"area Location", [&] { return gs.GetAOEIcon(AffectedTargets::Location); }, P("AffectedTargets_LEA_Holder")},
      {"area Single", [&] { return gs.GetAOEIcon(AffectedTargets::Single); }, P("StatusIcon_Transparent")},
      {"area Adjacent", [&] { return gs.GetAOEIcon(AffectedTargets::Adjacent); }, P("StatusIcon_Transparent")},
      {"frame hero quest", [&] { return gs.GetHeroFrame(GauntletNodeType::Event_HeroQuest); },
       P("PortraitFrame_Corrupted")},
      {"frame super elite", [&] { return gs.GetHeroFrame(GauntletNodeType::MonsterSuperElite); },
       P("PortraitFrame_SuperElite")},
      {"frame village", [&] { return gs.GetHeroFrame(GauntletNodeType::Village); }, ""},
      {"difficulty Apex", [&] { return gs.GetDifficultyIcon(GameDifficulty::Apex); }, P("DifficultyIcon_Impossible")},
      {"difficulty Arena_Apex", [&] { return gs.GetDifficultyIcon(GameDifficulty::Arena_Apex); },
       P("DifficultyIcon_Normal")},
      {"minion border", [&] { return gs.GetMinionCardBorder(nullptr); }, P("MinionCard_Neutral")},
      {"fanfare Heirloom", [&] { return gs.GetFanfareTopFX(R::Heirloom); }, ""},
  };
  // The label identifies the row, since a failing lambda says nothing about which getter and key
  // it stood for.
  for (const Case& c : cases) EXPECT_EQ(c.ask(), c.expected) << c.what;
}

// The frame depends on three properties at once, so the rows pin their order of precedence as well
// as the school's field name.
TEST_F(GlobalSettingsLookupTest, HeroCardFrameBySchoolUltimateAndNeutral) {
  struct Case {
    ComboType school;
    bool ultimate;
    bool neutral;
    const char* field;
  };
  // Not each school has all variants: a neutral Shock card keeps the plain Shock frame. Combo is
  // no school with a frame, so it lands on the plain Arcane one even as an ultimate.
  const Case cases[] = {
      {ComboType::None, true, false, "CardSchool_Neutral_Ult"},
      {ComboType::None, false, true, "CardSchool_Neutral"},
      {ComboType::Elemental, false, true, "CardSchool_Fire_Neutral"},
      {ComboType::Elemental, false, false, "CardSchool_Fire"},
      {ComboType::Arcana, true, true, "CardSchool_Frost_Ult"},  // the ultimate frame wins
      {ComboType::Shock, false, true, "CardSchool_Shock"},
      {ComboType::Wound, true, false, "CardSchool_Wound_Ult"},
      {ComboType::Arcane, false, true, "CardSchool_Arcane_Neutral"},
      {ComboType::Light, false, false, "CardSchool_Light"},
      {ComboType::Combo, true, false, "CardSchool_Arcane"},
  };
  for (const Case& c : cases) {
    // A new card per row, so no flag carries over from the row before.
    CardAsset card;
    card.comboType = c.school;
    // The card has no ultimate flag to set here; a cost of 2 makes it one and a cost of 0 does
    // not.
    card.UltimateCost = c.ultimate ? 2 : 0;
    card.IsNeutral = c.neutral;
    EXPECT_EQ(gs.GetHeroCardBorder(&card), P(c.field)) << c.field;
  }
  // A missing card takes the same fallback frame as an unknown school.
  EXPECT_EQ(gs.GetHeroCardBorder(nullptr), P("CardSchool_Arcane"));
}

// Also pins that asking by key and asking by field name go through the same field and the same
// reporting.
TEST_F(GlobalSettingsLookupTest, AuthoredPicturesWinAndEachMissingFieldIsLoggedOnce) {
  gs.StatusIcon_Haste = "Icons/Haste";
  gs.BoardSlotIcon_Block = "Board/Block";
  EXPECT_EQ(gs.GetIcon(StatusType::Haste), "Icons/Haste");
  EXPECT_EQ(gs.Sprite("BoardSlotIcon_Block"), "Board/Block");
  // Pictures that are set must not cause a warning, so the count is taken before the first empty
  // field is asked for.
  EXPECT_EQ(Logged(engine::LogType::Warning, "GlobalSettings"), 0);

  EXPECT_EQ(gs.GetIcon(StatusType::Burn), P("StatusIcon_Burn"));
  EXPECT_EQ(gs.GetIcon(StatusType::Burn), P("StatusIcon_Burn"));
  // The third request comes by field name and still adds no warning, so the once-only rule belongs
  // to the field and not to the getter used.
  EXPECT_EQ(gs.Sprite("StatusIcon_Burn"), P("StatusIcon_Burn"));
  EXPECT_EQ(Logged(engine::LogType::Warning, "no picture for StatusIcon_Burn"), 1);

  // A name that is no sprite field still answers something drawable, with one error.
  EXPECT_EQ(gs.Sprite("StatusIcon_Brun"), P("StatusIcon_Brun"));
  EXPECT_EQ(gs.Sprite("StatusIcon_Brun"), P("StatusIcon_Brun"));
  // A misspelt name is an error, whereas an empty field is just a warning; it too is reported once
  // for two requests.
  EXPECT_EQ(Logged(engine::LogType::Error, "no sprite field is named \"StatusIcon_Brun\""), 1);
}

// Rarity colours have a field each, while school colours sit in one list where the position
// decides the school.
TEST_F(GlobalSettingsLookupTest, RarityAndSchoolColours) {
  gs.RarityColor_Epic = engine::Color(0.5f, 0, 1, 1);
  gs.RarityColor_Grey = engine::Color(0.3f, 0.3f, 0.3f, 1);
  EXPECT_EQ(gs.GetArtifactRarityColor(R::Epic), engine::Color(0.5f, 0, 1, 1));
  EXPECT_EQ(gs.GetArtifactRarityColor(R::Grey), engine::Color(0.3f, 0.3f, 0.3f, 1));
  // Rarities without a colour of their own answer white, which leaves a tinted picture unchanged.
  EXPECT_EQ(gs.GetArtifactRarityColor(R::Boon), engine::Color::white());
  EXPECT_EQ(gs.GetArtifactRarityColor(R::None), engine::Color::white());

  // The red part encodes the position: entry 3 has 0.3, so a returned colour tells which entry was
  // read.
  for (int i = 0; i < 8; ++i) gs.comboColors.push_back(engine::Color(i / 10.0f, 0, 0, 1));
  // This is the order the template's comboColors must follow. It is not to be taken from the enum;
  // swapping two entries in the list swaps the colours of two schools.
  const std::pair<ComboType, int> order[] = {{ComboType::Arcane, 0}, {ComboType::Elemental, 1}, {ComboType::Arcana, 2},
                                             {ComboType::Light, 3},  {ComboType::Nature, 4},    {ComboType::Shock, 5},
                                             {ComboType::Void, 6},   {ComboType::Wound, 7}};
  for (auto& [school, index] : order)
    EXPECT_EQ(gs.GetComboColor(school), engine::Color(index / 10.0f, 0, 0, 1)) << index;
  // None and Combo have no place in the list, so they get white even when it is complete.
  EXPECT_EQ(gs.GetComboColor(ComboType::None), engine::Color::white());
  EXPECT_EQ(gs.GetComboColor(ComboType::Combo), engine::Color::white());
}

TEST_F(GlobalSettingsLookupTest, ShortSchoolColourListAnswersWhiteInsteadOfReadingPastItsEnd) {
  // Three colours fill positions 0 to 2. Arcana, at 2, still gets the last one, while Light, at 3,
  // is the first school past the end.
  gs.comboColors = {engine::Color::red(), engine::Color::green(), engine::Color::blue()};
  EXPECT_EQ(gs.GetComboColor(ComboType::Arcana), engine::Color::blue());
  EXPECT_EQ(gs.GetComboColor(ComboType::Light), engine::Color::white());
  EXPECT_EQ(gs.GetComboColor(ComboType::Wound), engine::Color::white());
  // Two schools missed their colour, yet the short list is reported once.
  EXPECT_EQ(Logged(engine::LogType::Warning, "comboColors holds 3 colour(s), 8 needed"), 1);
}

// Each card is a separate object and the comparison is by pointer, so a lookup that mixed up two
// fields would be noticed.
TEST_F(GlobalSettingsLookupTest, BlessingCards) {
  auto wrath = std::make_shared<ArtifactAsset>();
  auto mastery = std::make_shared<ArtifactAsset>();
  auto wandering = std::make_shared<ArtifactAsset>();
  gs.BlessingOfWrathCard.Set(wrath);
  gs.BlessingOfMasteryCard.Set(mastery);
  gs.BlessingOfWanderingCard.Set(wandering);
  EXPECT_EQ(gs.GetBlessingCard(BlessingID::Blessing_of_Wrath), wrath);
  EXPECT_EQ(gs.GetBlessingCard(BlessingID::Blessing_of_Wandering), wandering);
  EXPECT_EQ(gs.GetBlessingCard(BlessingID::Blessing_of_Mastery), nullptr);    // its field is not used
  EXPECT_EQ(gs.GetBlessingCard(BlessingID::Blessing_Of_Fortitude), nullptr);  // not authored
  EXPECT_EQ(gs.GetBlessingCard(BlessingID::None), nullptr);
}

// These values are what a field falls back to when the template leaves it out or gives it a
// malformed value; the template tests below count on several of them.
TEST_F(GlobalSettingsLookupTest, DefaultsOfTheConstructor) {
  EXPECT_EQ(gs.TextColor_Neutral, "#EDE6D6FF");
  EXPECT_EQ(gs.TextColor_Event_Green, "#5ABE0AFF");
  EXPECT_EQ(gs.TextColor_Dmg_Elemental(), "#FF0936FF");
  EXPECT_EQ(gs.TextColor_Dmg_Void(), "#FD16F2FF");
  EXPECT_FLOAT_EQ(gs.CardPreviewTimeFast, 0.2f);
  EXPECT_FLOAT_EQ(gs.CardTransitionTimeFast, 0.5f);
  // Twelve steps that stop growing at 120: position 4 gives 80, and positions 5 to 11 all give
  // 120.
  EXPECT_EQ(gs.ComboMultipliers, (std::vector<int>{0, 10, 20, 40, 80, 120, 120, 120, 120, 120, 120, 120}));
  EXPECT_EQ(gs._stringLength, 40);
  EXPECT_TRUE(gs.comboColors.empty());
  EXPECT_TRUE(gs.StatusIcon_Transparent.empty());
  EXPECT_TRUE(gs.SummonTemplate.empty());
  // An unauthored tint is white, so what it tints still shows.
  EXPECT_EQ(gs.CardGlowColor, engine::Color::white());
}

// ---- the template and the live registry ----

class GlobalSettingsTemplateTest : public AppTest {
 protected:
  // Points the application at this test's own folder, so just the files written through Write are
  // found and not the default content.
  std::string ContentPath() const override { return (dir / "content").string(); }
  void SetUp() override {
    RegisterFoundationAssetTypes();
    AppTest::SetUp();
    std::filesystem::create_directories(dir / "content");
  }
  // Takes a content path without extension, which may contain folders: "Cards/Boss" becomes
  // content/Cards/Boss.json. An existing file is replaced. Call it before the load that should see
  // the file.
  void Write(const std::string& path, const std::string& json) {
    auto file = dir / "content" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read right away.
    std::ofstream(file) << json;
  }
};

// Mixes wrong types, an unknown field name and sound fields in one file, to show that a bad field
// does not spoil its neighbours.
TEST_F(GlobalSettingsTemplateTest, MalformedFieldsAreNamedAndKeepTheirDefaults) {
  Write("GlobalSettings", R"({
    "type": "GlobalSettings",
    "CardGlowColor": "glowing",
    "StatusIcon_Burn": 5,
    "StatusIcon_Brun": "Icons/Burn",
    "comboColors": ["#FF0000FF", 3, "nope"],
    "CardPreviewTime": "slow",
    "StatusIcon_Haste": "Icons/Haste",
    "TextColor_Neutral": "#000000FF",
    "_textColor_Dmg_Light": "#010203FF",
    "RarityColor_Rare": "#0000FFFF"
  })");
  // Without an argument the template called "GlobalSettings" is loaded, the one written above.
  auto t = GlobalSettings::LoadTemplate();
  ASSERT_NE(t, nullptr);
  // List entries are reported with their index, counted from 0: the number 3 is comboColors[1] and
  // "nope" is comboColors[2]. StatusIcon_Brun is listed because a name matching no field is an
  // error too.
  for (const char* field :
       {"CardGlowColor", "StatusIcon_Burn", "StatusIcon_Brun", "comboColors[1]", "comboColors[2]", "CardPreviewTime"})
    EXPECT_EQ(Logged(engine::LogType::Error, std::string("GlobalSettings.json: ") + field), 1) << field;
  EXPECT_EQ(t->CardGlowColor, engine::Color::white());
  EXPECT_TRUE(t->StatusIcon_Burn.empty());
  EXPECT_TRUE(t->comboColors.empty());  // one bad entry would shift every later school
  // 1 is the default; the text "slow" was not turned into some number.
  EXPECT_FLOAT_EQ(t->CardPreviewTime, 1.0f);
  // The good fields of the same file are read.
  EXPECT_EQ(t->StatusIcon_Haste, "Icons/Haste");
  EXPECT_EQ(t->TextColor_Neutral, "#000000FF");
  // The JSON key carries the leading underscore of the field, while the code reads it through an
  // accessor without it.
  EXPECT_EQ(t->TextColor_Dmg_Light(), "#010203FF");
  // The code is read as red, green, blue, alpha in pairs: 00, 00, FF, FF gives 0, 0, 1, 1.
  EXPECT_EQ(t->RarityColor_Rare, engine::Color(0, 0, 1, 1));
}

// These values have the right JSON type but cannot work as meant. Each row gives the fields, the
// error expected for them and what the template holds afterwards.
TEST_F(GlobalSettingsTemplateTest, FieldsThatNameNothingOrWouldBreakTheirUseAreReported) {
  // Gives the reference rows a card that exists, so "Cards/Boss" resolves and the near miss
  // "Cards/Bos" does not.
  Write("Cards/Boss", R"({"type": "CardAsset", "ID": "boss"})");
  std::filesystem::create_directories(dir / "content" / "Icons");
  // The content is no real image: the template check looks for the file and does not decode it.
  std::ofstream(dir / "content" / "Icons" / "Stun.png") << "png";
  struct Case {
    // A fragment of JSON members, without braces; the loop adds the type and closes the object.
    std::string fields;
    std::string field;  // the field the error names; empty when the fields are sound
    std::string message;
    // Checks the template after loading, since a reported field may either return to its default
    // or stay as written.
    std::function<bool(const GlobalSettings&)> holds;
  };
  // Unusable values go back to the default: a length of 0 becomes 40 and a time of -0.5 becomes
  // 0.5. A picture path that names nothing is reported but kept, and so is a list of two valid
  // colours. Limits are tested from both sides: a preview time of 0 is accepted.
  const Case cases[] = {
      {R"("TextColor_Neutral": "EDE6D6FF")", "TextColor_Neutral", "is no colour code",
       [](const GlobalSettings& t) { return t.TextColor_Neutral == "#EDE6D6FF"; }},
      {R"("_textColor_Dmg_Void": "#XYZ")", "_textColor_Dmg_Void", "is no colour code",
       [](const GlobalSettings& t) { return t.TextColor_Dmg_Void() == "#FD16F2FF"; }},
      {R"("TextColor_True": "#123456")", "", "", [](const GlobalSettings& t) { return t.TextColor_True == "#123456"; }},
      {R"("comboColors": ["#FF0000FF", null])", "comboColors[1]", "null is no colour",
       [](const GlobalSettings& t) { return t.comboColors.empty(); }},
      {R"("comboColors": ["#FF0000FF", "#00FF00FF"])", "comboColors", "holds 2 colour(s), 8 needed",
       [](const GlobalSettings& t) { return t.comboColors.size() == 2; }},
      {R"("BossPassiveCard": "Cards/Bos")", "BossPassiveCard", "\"Cards/Bos\" names nothing in the content",
       [](const GlobalSettings& t) { return t.BossPassiveCard.get() == nullptr; }},
      {R"("BossPassiveCard": "Cards/Boss")", "", "",
       [](const GlobalSettings& t) { return t.BossPassiveCard.get() != nullptr; }},
      {R"("BlessingOfWrathCard": "Artifacts/Wrath")", "BlessingOfWrathCard", "names nothing in the content",
       [](const GlobalSettings&) { return true; }},
      {R"("ConsumableList": ["Cards/Boss", "Items/Gone"])", "ConsumableList[1]", "\"Items/Gone\" names nothing",
       [](const GlobalSettings& t) { return t.ConsumableList.size() == 2; }},
      {R"("StatusIcon_Stun": "Icons/Stnu")", "StatusIcon_Stun", "no picture \"Icons/Stnu\" in the content",
       [](const GlobalSettings& t) { return t.StatusIcon_Stun == "Icons/Stnu"; }},
      {R"("StatusIcon_Stun": "Icons/Stun", "StatusIcon_Haste": "Icons/Stun.png")", "", "",
       [](const GlobalSettings& t) {
         // A picture may be named with or without its .png ending, and the text is stored as it
         // was written.
         return t.StatusIcon_Stun == "Icons/Stun" && t.StatusIcon_Haste == "Icons/Stun.png";
       }},
      {R"("_stringLength": 0)", "_stringLength", "0 is no line length",
       [](const GlobalSettings& t) { return t._stringLength == 40; }},
      {R"("_stringLength": 30)", "", "", [](const GlobalSettings& t) { return t._stringLength == 30; }},
      {R"("CardTransitionTimeFast": -0.5)", "CardTransitionTimeFast", "-0.5 is no duration",
       [](const GlobalSettings& t) { return t.CardTransitionTimeFast == 0.5f; }},
      {R"("CardPreviewTime": 0)", "", "", [](const GlobalSettings& t) { return t.CardPreviewTime == 0.0f; }},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each row gets a file of its own, Case0, Case1 and so on, so the errors can be counted by
    // file name and no row loads another's template.
    const std::string path = "Case" + std::to_string(n++);
    Write(path, R"({"type": "GlobalSettings", )" + c.fields + "}");
    auto t = GlobalSettings::LoadTemplate(path);
    ASSERT_NE(t, nullptr) << c.fields;
    if (c.field.empty()) {
      // Sound fields must not cause any error that mentions their file.
      EXPECT_EQ(Errors(path + ".json"), 0) << c.fields;
    } else {
      // File, field and the colon after it are matched together, so an error about comboColors[1]
      // does not pass for one about comboColors.
      EXPECT_EQ(Errors(path + ".json: " + c.field + ": "), 1) << c.fields;
      EXPECT_EQ(Errors(c.message), 1) << c.fields;
    }
    EXPECT_TRUE(c.holds(*t)) << c.fields;
    // Without this the counts would add up across rows: the first two both expect "is no colour
    // code" once, and the second would find it twice.
    logs.clear();
  }
}

// The JSON breaks off after a colon, so no field can be taken from it, not even the type.
TEST_F(GlobalSettingsTemplateTest, UnreadableTemplateIsReportedAndTheRegistryStillAnswers) {
  Write("GlobalSettings", R"({"type": "GlobalSettings", "StatusIcon_Stun": )");
  GlobalSettings* live = GlobalSettings::Instance();
  ASSERT_NE(live, nullptr);
  // The second message below names the template without ".json", so it is not counted here and the
  // total stays 1.
  EXPECT_EQ(Logged(engine::LogType::Error, "GlobalSettings.json"), 1);  // the syntax error, with its place
  EXPECT_EQ(Logged(engine::LogType::Error, "\"GlobalSettings\" is no readable presentation template"), 1);
  // The registry exists all the same, with its defaults, and so answers with a placeholder.
  EXPECT_EQ(live->GetIcon(StatusType::Stun), P("StatusIcon_Stun"));
}

// Follows the whole path from file to content registry to live copy, then checks that the copy
// survives a change of scene.
TEST_F(GlobalSettingsTemplateTest, LiveRegistryCopiesTheTemplateOnceAndClonesTheWrathCard) {
  Write("Cards/Wrath", R"({"type": "CardAsset", "ID": "wrath-id"})");
  Write("GlobalSettings", R"({"type": "GlobalSettings", "StatusIcon_Stun": "Icons/Stun",
                              "_textColor_Dmg_Light": "#ABCDEFFF", "WrathOfUmbraPassiveCard": "Cards/Wrath"})");
  auto* holder = engine::GameObject::Create("Holder")->AddComponent<GlobalDataHolder>();
  // Lets the holder go through a frame before the live registry is asked for.
  app->Step(1.0f / 60);

  GlobalSettings* live = GlobalSettings::Instance();
  ASSERT_NE(live, nullptr);
  // A second request returns the same object, and the count below confirms that no further one was
  // created.
  EXPECT_EQ(GlobalSettings::Instance(), live);
  EXPECT_EQ(CountObjectsNamed("GlobalSettings"), 1);
  // The template went into the content registry, and the live registry is a copy of it.
  ASSERT_NE(holder->GlobalSettings, nullptr);
  // Two separate objects, so a change made to the live registry during play leaves the loaded
  // template as it was.
  EXPECT_NE(holder->GlobalSettings.get(), live);
  EXPECT_EQ(live->GetIcon(StatusType::Stun), "Icons/Stun");
  EXPECT_EQ(GlobalSettings::GetTextSchoolColor(ComboType::Light), "#ABCDEFFF");
  // The template says nothing about Shock, so this is a built-in value next to the authored one
  // for Light.
  EXPECT_EQ(GlobalSettings::GetTextSchoolColor(ComboType::Shock), "#16B3FDFF");

  // The template holds the shared card asset, while the live registry hands out a clone: another
  // object with the same ID and name. Code that alters the clone leaves the shared card alone.
  auto shared = holder->GlobalSettings->WrathOfUmbraPassiveCard.get();
  auto own = live->WrathOfUmbraCard();
  ASSERT_NE(shared, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(shared, own);
  EXPECT_EQ(own->ID, "wrath-id");
  EXPECT_EQ(own->name, shared->name);

  // It outlives scene loads.
  engine::SceneManager::Register("Other", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Other");
  // The load gets a frame to take effect before the registry is asked for again.
  app->Step(1.0f / 60);
  EXPECT_EQ(GlobalSettings::Instance(), live);
}

// A missing template has its own message, different from the one for a template that exists but
// cannot be read.
TEST_F(GlobalSettingsTemplateTest, WithoutATemplateTheRegistryStillAnswers) {
  GlobalSettings* live = GlobalSettings::Instance();
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(Logged(engine::LogType::Error, "no presentation template \"GlobalSettings\""), 1);
  EXPECT_EQ(live->GetIcon(StatusType::Stun), P("StatusIcon_Stun"));
  // Text colours come from the constructor, so they are available without a template.
  EXPECT_EQ(live->TextColor_Dmg_Nature(), "#6EFF00FF");
}

// Guards against a late caller, for instance during shutdown, bringing the registry back to life.
TEST_F(GlobalSettingsTemplateTest, AfterTheLiveRegistryIsDestroyedNoNewCopyIsMade) {
  GlobalSettings* live = GlobalSettings::Instance();
  ASSERT_NE(live, nullptr);
  engine::Destroy(live->gameObject());
  // Destroy takes effect with the step; until then the object could still be found.
  app->Step(1.0f / 60);
  EXPECT_EQ(GlobalSettings::Instance(), nullptr);
  // Asked twice, because the first request must not create a registry that the second would then
  // return.
  EXPECT_EQ(GlobalSettings::Instance(), nullptr);
  EXPECT_EQ(CountObjectsNamed("GlobalSettings"), 0);
  // The static getter must cope with having no registry. The constructor's colour for elemental
  // damage is #FF0936FF, so this different code shows that the fallback answered.
  EXPECT_EQ(GlobalSettings::GetTextSchoolColor(ComboType::Elemental), "#16B3FDFF");

  // A new application run starts with a registry of its own.
  Restart();
  EXPECT_NE(GlobalSettings::Instance(), nullptr);
}

// Leaves ContentPath as AppTest defines it, unlike the fixture above, which redirects it to a
// temporary folder.
class GlobalSettingsShippedTest : public AppTest {};

TEST_F(GlobalSettingsShippedTest, ShippedTemplateLoadsCleanly) {
  GlobalSettings* live = GlobalSettings::Instance();
  ASSERT_NE(live, nullptr);
  // Field errors begin with "GlobalSettings.json: ", so this one search covers them along with
  // errors about the template as a whole.
  EXPECT_EQ(Logged(engine::LogType::Error, "GlobalSettings"), 0);
  // One colour for each of the eight schools in the lookup order; a shorter list would turn the
  // last schools white.
  EXPECT_EQ(live->comboColors.size(), 8u);
}

}  // namespace
