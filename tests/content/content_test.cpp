// Loads every data asset the game ships through the real loaders and fails on any problem the
// loaders report, on references to other assets that do not resolve and on class names the game
// does not make.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "artifacts/artifact_script_registry.h"
#include "battle/battle_scene.h"
#include "battle/challenges/battle_challenge_asset.h"
#include "battle/class_passives.h"
#include "battle/hero_deck.h"
#include "board/hero_visual.h"
#include "board/one_card_manager.h"
#include "campaign/boons/boons.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/run/run_manager_builder.h"
#include "effects/framework/ability_effects.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/text/inline_sprites.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_services.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/foundation_assets.h"
#include "foundation/assets/gauntlet_item.h"
#include "foundation/assets/gauntlet_story.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/rune_asset.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/settings/settings.h"
#include "spells/game_fx_manager.h"
#include "spells/spell_effect_registry.h"
#include "status/boss_marks.h"
#include "status/effect_names.h"
#include "status/expire_status_effects.h"
#include "status/mutation_status_effects.h"
#include "status/status_classes.h"
#include "support/checkout_paths.h"
#include "ui/map/run_scene.h"

namespace fs = std::filesystem;

namespace {

class ContentTest : public ::testing::Test {
 protected:
  fs::path data;
  std::unique_ptr<engine::Application> app;
  int hook = 0;
  std::vector<std::string> errors;

  void SetUp() override {
    data = fs::temp_directory_path() / ("shardlane_content_" + std::to_string(::getpid()));
    fs::create_directories(data);
    RegisterFoundationAssetTypes();
    RegisterBattleChallengeAssetTypes();
    RegisterAudioLayer();
    RegisterBaneAssetTypes();
    RegisterRunSceneContent();
    ResetFoundationAssetState();
    engine::ApplicationOptions o;
    o.dataPath = data.string();
    o.contentPath = SHARDLANE_CONTENT_DIR;
    app = std::make_unique<engine::Application>(o);
    hook =
        engine::Application::AddLogMessageReceived([this](const std::string& m, const std::string&, engine::LogType t) {
          if (t == engine::LogType::Error || t == engine::LogType::Exception || t == engine::LogType::Assert)
            errors.push_back(m);
        });
  }
  void TearDown() override {
    engine::Application::RemoveLogMessageReceived(hook);
    ResetFoundationAssetState();
    app.reset();
    fs::remove_all(data);
  }
  std::string Errors() const {
    std::string s;
    for (auto& e : errors) s += e + "\n";
    return s;
  }
};

// The class names an asset writes for the game to make (card effects, spell effects, artifact
// scripts, boons), each with whether the game has a class of that name.
void CheckClassNames(const engine::Asset& asset, const std::string& where, std::vector<std::string>& unknown) {
  auto note = [&](const std::string& name, bool known) {
    if (!name.empty() && !known) unknown.push_back(where + " -> " + name);
  };
  if (auto c = dynamic_cast<const CardAsset*>(&asset)) {
    for (const std::string* name : {&c->AbilityScriptName, &c->AbilityScriptName_Second, &c->AbilityScriptName_Third})
      note(*name, AbilityEffectsRegistry::Has(*name));
  } else if (auto s = dynamic_cast<const SpellEffectAsset*>(&asset)) {
    note(s->Script, SpellEffectRegistry::Has(s->Script));
  } else if (auto a = dynamic_cast<const ArtifactAsset*>(&asset)) {
    const bool boon = where.rfind("Artifacts/Boons/", 0) == 0;
    for (const auto& e : a->PassiveBonuses)
      if (e.Stat == Artifact::Stat::Custom && e.Type == Artifact::BoostType::Script)
        note(e.Value, boon ? IsBoonClass(e.Value) : ArtifactScriptRegistry::Shared().Contains(e.Value));
  }
}

// Every .json under the content folder but the ones that are not data assets.
std::vector<std::string> AssetPaths() {
  std::vector<std::string> out;
  const fs::path root = SHARDLANE_CONTENT_DIR;
  for (auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    fs::path rel = e.path().lexically_relative(root);
    if (rel.generic_string() == "Audio/banks.json") continue;  // the audio engine's bank description
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

template <class T>
void Check(const AssetRef<T>& ref, const std::string& where, std::vector<std::string>& bad) {
  if (!ref.path().empty() && !ref.get()) bad.push_back(where + " -> " + ref.path());
}
template <class T>
void Check(const std::vector<AssetRef<T>>& refs, const std::string& where, std::vector<std::string>& bad) {
  for (auto& r : refs) Check(r, where, bad);
}

TEST_F(ContentTest, EveryShippedDataAssetLoadsCleanly) {
  auto paths = AssetPaths();
  ASSERT_GT(paths.size(), 50u);
  std::vector<std::string> missing, dangling, unknownClasses;
  std::set<std::string> ids;
  std::vector<std::string> duplicateIds;
  auto noteId = [&](const std::string& id, const std::string& path) {
    if (!ids.insert(id).second) duplicateIds.push_back(id + " (" + path + ")");
  };
  for (const auto& p : paths) {
    auto asset = engine::Resources::Load(p);
    if (!asset) {
      missing.push_back(p);
      continue;
    }
    CheckClassNames(*asset, p, unknownClasses);
    if (auto c = std::dynamic_pointer_cast<CardAsset>(asset)) {
      noteId(c->ID, p);
      Check(c->ArtifactCard, p, dangling);
      Check(c->SecondaryCard, p, dangling);
    } else if (auto a = std::dynamic_pointer_cast<ArtifactAsset>(asset)) {
      noteId(a->ID, p);
      Check(a->ActiveCard, p, dangling);
      Check(a->SecondaryActiveCard, p, dangling);
      Check(a->InjuryCard, p, dangling);
    } else if (auto h = std::dynamic_pointer_cast<HeroAsset>(asset)) {
      noteId(h->ID, p);
      Check(h->UltimateCard, p, dangling);
      Check(h->HeroCards.Starter1, p, dangling);
      Check(h->HeroCards.Starter2, p, dangling);
      Check(h->HeroCards.Starter3, p, dangling);
      for (auto& u : h->HeroCards.Unlocks) Check(u.Card, p, dangling);
      Check(h->HeroCards.Paths, p, dangling);
      for (auto& m : h->MonsterCards) Check(m.Card, p, dangling);
      Check(h->OtherCards, p, dangling);
      for (auto& u : h->HeirloomArtifacts) Check(u.Artifact, p, dangling);
      for (auto& e : h->Passives) Check(e.Card, p, dangling);
      Check(h->HeroDialgue, p, dangling);
      Check(h->ExtraData, p, dangling);
      Check(h->Emotes, p, dangling);
    } else if (auto path = std::dynamic_pointer_cast<HeroPathAsset>(asset)) {
      Check(path->Ultimate, p, dangling);
      Check(path->Heirloom, p, dangling);
      for (auto* e : {&path->A, &path->B, &path->C, &path->D}) Check(e->Card, p, dangling);
    } else if (auto s = std::dynamic_pointer_cast<HeroSkinAsset>(asset)) {
      Check(s->ForHero, p, dangling);
    } else if (auto col = std::dynamic_pointer_cast<CollectionAsset>(asset)) {
      Check(col->Starters, p, dangling);
      Check(col->Unlockables, p, dangling);
      Check(col->ProvinceUnlockables, p, dangling);
    } else if (auto pu = std::dynamic_pointer_cast<ProvinceUnlocksAsset>(asset)) {
      for (auto* list : {&pu->_artifactStarters, &pu->_artifactUnlocks, &pu->_abilityStarters, &pu->_abilityUnlocks})
        for (auto& e : *list) Check(e._artifact, p, dangling);
    } else if (auto story = std::dynamic_pointer_cast<GauntletStory>(asset)) {
      noteId(story->ID, p);
      Check(story->_extraData, p, dangling);
      for (const auto& c : story->Choices)
        for (const auto* outcome : {&c.Success(), &c.Failure()})
          for (const auto& e : outcome->Rewards) Check(e._story, p, dangling);
    } else if (auto extra = std::dynamic_pointer_cast<ExtraDataAsset>(asset)) {
      Check(extra->Objects, p, dangling);
    } else if (auto quest = std::dynamic_pointer_cast<QuestAsset>(asset)) {
      noteId(quest->ID, p);
      Check(quest->_killTarget, p, dangling);
      for (const auto& r : quest->_rewards) Check(r._quest, p, dangling);
    }
  }
  EXPECT_TRUE(missing.empty()) << "not loaded: " << ::testing::PrintToString(missing);
  EXPECT_TRUE(dangling.empty()) << "references to nothing: " << ::testing::PrintToString(dangling);
  EXPECT_TRUE(unknownClasses.empty()) << "classes the game does not have: " << ::testing::PrintToString(unknownClasses);
  EXPECT_TRUE(duplicateIds.empty()) << ::testing::PrintToString(duplicateIds);
  EXPECT_TRUE(errors.empty()) << Errors();
}

// Every hero a new profile starts with has a hero quest (the challenge that fights it) and a
// hero-quest story in the province of that quest that begins it; every quest the story lists
// names is in the quest collection.
TEST_F(ContentTest, EveryStartingHeroHasAHeroQuestAndTheStoryThatGivesIt) {
  auto heroes = engine::Resources::Load<CollectionAsset>("Collections/Heroes");
  auto quests = engine::Resources::Load<CollectionAsset>("Quest Collection");
  auto stories = engine::Resources::Load<ExtraDataAsset>("Gauntlet/Stories/Hero Quest Stories");
  ASSERT_TRUE(heroes && quests && stories);
  std::map<std::string, std::shared_ptr<QuestAsset>> heroQuests;  // by the quest's path
  for (const auto& ref : quests->Starters)
    if (auto q = std::dynamic_pointer_cast<QuestAsset>(ref.get()); q && q->Pickup() == QuestPickUp::Hero_Start)
      heroQuests[ref.path()] = q;
  std::set<std::string> told;  // the quest paths a hero-quest story begins
  for (const auto& ref : stories->Objects) {
    auto story = std::dynamic_pointer_cast<GauntletStory>(ref.get());
    ASSERT_TRUE(story) << ref.path();
    for (const auto& c : story->Choices)
      for (const auto& e : c.Success().Rewards)
        if (!e._quest.empty()) {
          EXPECT_TRUE(heroQuests.count(e._quest))
              << ref.path() << " begins " << e._quest << ", no hero quest of the collection";
          told.insert(e._quest);
        }
  }
  for (const auto& ref : heroes->Starters) {
    auto hero = std::dynamic_pointer_cast<HeroAsset>(ref.get());
    ASSERT_TRUE(hero) << ref.path();
    auto it = std::find_if(heroQuests.begin(), heroQuests.end(), [&](const auto& q) {
      return q.second->_killTarget.get() && q.second->_killTarget.get()->ID == hero->ID;
    });
    ASSERT_NE(it, heroQuests.end()) << hero->name << " has no hero quest";
    EXPECT_EQ(it->second->Type(), QuestType::HeroBattle) << it->first;
    EXPECT_TRUE(told.count(it->first)) << "no hero-quest story begins " << it->first;
  }
}

// The records the game loads by fixed path are there, of the right type.
TEST_F(ContentTest, FixedResourcesAreShipped) {
  EXPECT_TRUE(EconomyAsset::Get());
  EXPECT_TRUE(RollTable::Instance());
  EXPECT_TRUE(MonsterActBonusesAsset::Easy());
  EXPECT_TRUE(MonsterActBonusesAsset::Normal());
  EXPECT_TRUE(MonsterActBonusesAsset::Difficult());
  EXPECT_TRUE(MonsterActBonusesAsset::Hardcore());
  EXPECT_TRUE(engine::Resources::Load<ArtifactAsset>("EmptyArtifact"));
  EXPECT_TRUE(engine::Resources::Load<HeroPathAsset>("Custom Hero Path"));
  EXPECT_TRUE(engine::Resources::Load<AudioManagerAsset>("AudioManager"));
  // The story lists an event node draws from.
  for (auto list : {"Gauntlet/Stories/Story List", "Gauntlet/Stories/Uzir Story List",
                    "Gauntlet/Stories/Scorched Lands Story List", "Gauntlet/Stories/Vaviru Story List"}) {
    auto stories = engine::Resources::Load<ExtraDataAsset>(list);
    EXPECT_TRUE(stories && !stories->Objects.empty()) << list;
  }
  EXPECT_FALSE(TipsAsset::All(TipsAsset::TipType::GameTip).empty());
  EXPECT_GE(RuneAsset::All().size(), 1u);
  EXPECT_TRUE(CurrencyAsset::Get("a9b8c7d6-e5f4-4a3b-9c2d-1e0f9a8b7c01"));
  // The default heirloom and the five default emotes have the ids the game asks for.
  EXPECT_EQ(engine::Resources::Load<ArtifactAsset>("Artifacts/Ancestral Band")->ID,
            "e9da8180-06f9-4118-9bcf-0f3f507e442c");
  for (auto id : {"f6b5593b-3fff-4d6a-9f17-b03a09da4fa5", "76c0e70e-0073-4282-886b-5523a7257ffa",
                  "0ee7173a-55e2-40ed-830d-dde3d10fdbe2", "24159d06-dba0-4450-91b0-7d0916aa9dd0",
                  "f74ae54e-4390-4e7c-ad04-a4d8f87949c0"})
    EXPECT_TRUE(EmoteAsset::Get(id)) << id;
  // Every music track and ambience the audio manager can start is an event of the shipped bank.
  auto setup = engine::Resources::Load<AudioManagerAsset>("AudioManager");
  ASSERT_TRUE(setup);
  auto music = engine::Resources::Load<MusicAsset>(setup->_musicTracks);
  auto sfx = engine::Resources::Load<SFXAsset>(setup->_sfxList);
  ASSERT_TRUE(music && sfx);
  for (const auto& path : music->paths) EXPECT_TRUE(engine::Audio::HasEvent(path)) << path;
  for (const auto& path : sfx->paths) EXPECT_TRUE(engine::Audio::HasEvent(path)) << path;
  EXPECT_TRUE(engine::Audio::HasEvent("snapshot:/paused"));

  auto economy = EconomyAsset::Get();
  ASSERT_TRUE(economy);
  EXPECT_GT(economy->MAX_CORRUPTION, 0);
  EXPECT_LE(economy->GOLD_TRASH_EASY_MIN, economy->GOLD_TRASH_EASY_MAX);
  EXPECT_TRUE(errors.empty()) << Errors();
}

// Lines of a shipped index text, split at "@" (empty lines skipped).
std::vector<std::vector<std::string>> IndexLines(const std::string& name) {
  std::vector<std::vector<std::string>> out;
  auto text = engine::Resources::LoadText("Indexes/" + name);
  if (!text) return out;
  std::size_t start = 0;
  while (start <= text->size()) {
    std::size_t end = text->find_first_of("\r\n", start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    if (!line.empty()) {
      std::vector<std::string> fields;
      std::size_t f = 0;
      for (std::size_t at; (at = line.find('@', f)) != std::string::npos; f = at + 1)
        fields.push_back(line.substr(f, at - f));
      fields.push_back(line.substr(f));
      out.push_back(fields);
    }
    start = end + 1;
  }
  return out;
}

// The index texts name the cards, skins and slates of the pack by the ids they carry.
TEST_F(ContentTest, IndexTextsMatchTheAssets) {
  auto cards = IndexLines("Cards");
  ASSERT_FALSE(cards.empty());
  std::set<std::string> arrows;  // "name@id" of every card marked Arrow
  for (const auto& l : cards) {
    ASSERT_GE(l.size(), 3u);
    auto card = engine::Resources::Load<CardAsset>("Card Importer/" + l[2] + "/" + l[0] + "/Card/" + l[0]);
    ASSERT_TRUE(card) << l[0];
    EXPECT_EQ(card->ID, l[1]) << l[0];
    if (card->Arrow) arrows.insert(l[0] + "@" + l[1]);
  }
  // The arrow picks draw from ArrowCards: it lists every card marked Arrow, upgrades included.
  std::set<std::string> listed;
  for (const auto& l : IndexLines("ArrowCards")) {
    ASSERT_GE(l.size(), 2u);
    listed.insert(l[0] + "@" + l[1]);
  }
  for (const auto& a : arrows) EXPECT_TRUE(listed.count(a)) << a << " is marked Arrow but not in ArrowCards";
  for (const auto& a : listed) EXPECT_TRUE(arrows.count(a)) << a << " is in ArrowCards but no card marked Arrow";
  for (const auto& l : IndexLines("CardSkins")) {
    ASSERT_GE(l.size(), 3u);
    auto skin = engine::Resources::Load<CardSkinAsset>("Card Importer/" + l[2] + "/" + l[0] + "/Skin/Default");
    ASSERT_TRUE(skin) << l[0];
    EXPECT_EQ(skin->ID, l[1]) << l[0];
  }
  for (const auto& l : IndexLines("ArtifactSkins")) {
    ASSERT_GE(l.size(), 3u);
    auto skin = engine::Resources::Load<CardSkinAsset>("Artifacts/" + l[2] + "/Skins/" + l[0] + " Skin");
    ASSERT_TRUE(skin) << l[0];
    EXPECT_EQ(skin->ID, l[1]) << l[0];
  }
  for (const auto& l : IndexLines("HeroSkins")) {
    ASSERT_GE(l.size(), 5u);
    auto skin = engine::Resources::Load<HeroSkinAsset>(l[4]);
    ASSERT_TRUE(skin) << l[4];
    EXPECT_EQ(skin->ID, l[1]);
    ASSERT_TRUE(skin->ForHero) << l[4];
    EXPECT_EQ(skin->ForHero->ID, l[2]);
  }
  for (const auto& l : IndexLines("SlateSkins")) {
    ASSERT_GE(l.size(), 3u);
    auto slate = engine::Resources::Load<HeroSlateSkinAsset>(l[2]);
    ASSERT_TRUE(slate) << l[2];
    EXPECT_EQ(slate->ID, l[1]);
  }
  EXPECT_TRUE(errors.empty()) << Errors();
}

// A hero of the pack reads as a squad builder sees it: its cards, path, bonuses and skin.
TEST_F(ContentTest, ShippedHeroReadsThrough) {
  auto warden = engine::Resources::Load<HeroAsset>("Heroes/Warden/Warden");
  ASSERT_TRUE(warden);
  EXPECT_EQ(warden->Class, HeroClass::Tank);
  EXPECT_EQ(warden->HeroCards.Starters().size(), 3u);
  ASSERT_TRUE(warden->UltimateCard);
  EXPECT_TRUE(warden->UltimateCard->Ultimate());
  ASSERT_EQ(warden->HeroCards.Paths.size(), 1u);
  EXPECT_EQ(warden->HeroCards.Paths[0]->Deck().size(), 7u);
  EXPECT_EQ(warden->DeckBonuses.size(), 3u);
  EXPECT_TRUE(
      warden->HeroCards.Has(*engine::Resources::Load<CardAsset>("Card Importer/Tank/Stone Guard+/Card/Stone Guard+")));
  auto bolt = engine::Resources::Load<CardAsset>("Card Importer/Mage/Ember Bolt/Card/Ember Bolt");
  ASSERT_TRUE(bolt);
  EXPECT_TRUE(bolt->TargetsEnemyHeroes());
  EXPECT_TRUE(bolt->IsRanged());
  auto amulet = engine::Resources::Load<ArtifactAsset>("Artifacts/Emberheart Amulet");
  ASSERT_TRUE(amulet && amulet->ActiveCard);
  EXPECT_EQ(amulet->ActiveCard->ID, bolt->ID);
  auto brute = engine::Resources::Load<HeroAsset>("Monsters/Cinder Brute/Cinder Brute");
  ASSERT_TRUE(brute && brute->ExtraData);
  EXPECT_TRUE(brute->ExtraData->Value_Bool(2));
  EXPECT_EQ(brute->AllCards().size(), 2u);
  EXPECT_TRUE(errors.empty()) << Errors();
}

// The card rules of the battle no shipped card can use, each with the reason; every other status
// and keyword of the battle is used by a shipped card, monster card, hero passive or artifact,
// and the card and monster sweeps play them.
struct NoCardCanUse {
  const char* name;
  const char* reason;
};
const NoCardCanUse kNoShippedCardCanUse[] = {
    {"StatusEffect_MechCannon",
     "no card effect places it (the cannon's own effect, AbilityMechCannon, does nothing); only the console adds it"},
    {"StatusEffect_AutoTurret_Channeled",
     "no card effect places it (the auto turret's applier places nothing); only the console adds it"},
    {"AbilityAutoTurret", "its applier places nothing, so a card with it would do nothing when played"},
    {"DragAbilityNoTarget",
     "it drags a card without targets, and the hand logs \"<card> Targets set to None!\" for every such card"},
};

// Every keyword the hand puts on a card is on a shipped card; the listed effects are on none (a
// card with one would do nothing when played), no shipped card is without targets, and the listed
// statuses are ones the console can add.
TEST_F(ContentTest, EveryCardKeywordIsShippedAndWhatNoCardCanUseSaysWhy) {
  // The shipped cards' texts: the loaders read the same fields, and reading the texts keeps the
  // check quick.
  struct CardText {
    std::string path, text;
    bool Has(const std::string& field, const std::string& value) const {
      return text.find("\"" + field + "\": " + value) != std::string::npos;
    }
  };
  std::vector<CardText> cards;
  for (const auto& p : AssetPaths())
    if (p.rfind("Card Importer/", 0) == 0 && p.find("/Card/") != std::string::npos) {
      std::ifstream in(fs::path(SHARDLANE_CONTENT_DIR) / (p + ".json"));
      cards.push_back({p, std::string(std::istreambuf_iterator<char>(in), {})});
    }
  ASSERT_GT(cards.size(), 100u);

  // Every keyword class the hand attaches by a card's flags: those of a card with every flag set.
  CardAsset everyFlag;
  everyFlag.Bolster = everyFlag.Resolve = everyFlag.Focus = everyFlag.Combo = everyFlag.Catalyst = everyFlag.Echo =
      true;
  everyFlag.FreeIfLastCard = everyFlag.Fixate = everyFlag.ReduceCostPerChi = true;
  everyFlag.ReduceAPPerElementalCardInHand = everyFlag.PlayableIfLastCard = true;
  everyFlag.ReduceAPPerDiscardsThisTurn = everyFlag.Cursed = true;
  std::set<std::string> keywordsShipped;
  for (const CardText& c : cards)
    if (auto card = engine::Resources::Load<CardAsset>(c.path))
      for (const std::string& k : OneCardManager::KeywordBehaviours(*card)) keywordsShipped.insert(k);
  const std::vector<std::string> keywordClasses = OneCardManager::KeywordBehaviours(everyFlag);
  EXPECT_EQ(keywordClasses.size(), 13u);
  for (const std::string& k : keywordClasses) EXPECT_TRUE(keywordsShipped.count(k)) << "no shipped card has " << k;
  for (const NoCardCanUse& u : kNoShippedCardCanUse) {
    const std::string name = u.name;
    if (name.rfind("StatusEffect_", 0) == 0) {
      EXPECT_NE(FindStatusClass(name), nullptr) << name << " is not a status class the console can add";
    } else if (name.rfind("Ability", 0) == 0) {
      EXPECT_TRUE(AbilityEffectsRegistry::Has(name)) << name << " is not a card effect of the game";
      for (const CardText& c : cards)
        for (const char* field : {"AbilityScriptName", "AbilityScriptName_Second", "AbilityScriptName_Third"})
          EXPECT_FALSE(c.Has(field, "\"" + name + "\"")) << c.path << " has " << name << ", which " << u.reason;
    }
  }
  for (const CardText& c : cards)
    EXPECT_FALSE(c.Has("Targets", "\"NoTarget\"")) << c.path << " has no targets: the hand logs an error for it";
  EXPECT_TRUE(errors.empty()) << Errors();
}

// The status classes no card played from a hand places, each with what places it instead or why
// nothing does yet.
// clang-format off
const NoCardCanUse kStatusesNoHandCardPlaces[] = {
    {"StatusEffect_AcidFumes",
     "placed by the passive card Deceiver's Acid Fumes, Ogar's Acid Breath, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_ApexPredator",
     "a random enemy mutation: the mutation roll places it on a monster, no card does"},
    {"StatusEffect_Bleed_Channeled",
     "a channelled card's command places the plain status, as for any other card: no card can place this form; only the console adds it"},
    {"StatusEffect_Burn_Channeled",
     "a channelled card's command places the plain status, as for any other card: no card can place this form; only the console adds it"},
    {"StatusEffect_CelestialBond",
     "placed by the passive card Celestial Bond, which its monster starts at the battle's start (the monster sweep plays it)"},
    {"StatusEffect_ChosensSeal",
     "placed by the passive card Chosen's Seal, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_ComboTypeElemental",
     "no card effect makes its command; only the console adds it"},
    {"StatusEffect_Condition_BrokenRibs",
     "an injury or Arena condition: only its condition artifact places it, and the artifact sweep carries that"},
    {"StatusEffect_Condition_Concussion",
     "an injury or Arena condition: only its condition artifact places it, and the artifact sweep carries that"},
    {"StatusEffect_Condition_CrushedArmor",
     "an injury or Arena condition: only its condition artifact places it, and the artifact sweep carries that"},
    {"StatusEffect_Condition_Fearful",
     "an injury or Arena condition: only its condition artifact places it, and the artifact sweep carries that"},
    {"StatusEffect_Condition_Fracture",
     "an injury or Arena condition: only its condition artifact places it, and the artifact sweep carries that"},
    {"StatusEffect_Condition_Gash",
     "an injury or Arena condition: only its condition artifact places it, and the artifact sweep carries that"},
    {"StatusEffect_Condition_InfectedWound",
     "an injury or Arena condition: only its condition artifact places it, and the artifact sweep carries that"},
    {"StatusEffect_Condition_TwistedAnkle",
     "an injury or Arena condition: only its condition artifact places it, and the artifact sweep carries that"},
    {"StatusEffect_CorrosiveChitin",
     "placed by the passive card Corrosive Chitin, which its monster starts at the battle's start (the monster sweep plays it)"},
    {"StatusEffect_CorruptedSkin",
     "a random enemy mutation: the mutation roll places it on a monster, no card does"},
    {"StatusEffect_DarkRegeneration",
     "placed by the passive card Evolved's Dark Regeneration, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_DarkVeil",
     "placed by the passive card Deceiver's Dark Veil, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_DemonicShroud",
     "placed by the passive card Devourer's Demonic Shroud, Ogar's Iron Hide, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_ExtraArms",
     "a random enemy mutation: the mutation roll places it on a monster, no card does"},
    {"StatusEffect_Gigantism",
     "a random enemy mutation: the mutation roll places it on a monster, no card does"},
    {"StatusEffect_GoldenSkin",
     "placed by the passive card Golden Skin, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_Haste_Channeled",
     "no card effect places it; only the console adds it"},
    {"StatusEffect_HightenedSenses",
     "a random enemy mutation: the mutation roll places it on a monster, no card does"},
    {"StatusEffect_Immobilize_Channeled",
     "a channelled card's command places the plain status, as for any other card: no card can place this form; only the console adds it"},
    {"StatusEffect_Insanity",
     "placed by the passive card Maddening Whispers, which its monster starts at the battle's start (the monster sweep plays it)"},
    {"StatusEffect_MagicImmunity",
     "placed by the passive card Deceiver's Magic Immunity, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_MassConfusion",
     "placed by the passive card Mass Confusion, which its monster starts at the battle's start (the monster sweep plays it)"},
    {"StatusEffect_Mimic",
     "a random enemy mutation: the mutation roll places it on a monster, no card does"},
    {"StatusEffect_Oblivion",
     "placed by the passive card Oblivion's Touch, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_Petrification",
     "placed by the passive card Ascended's Petrification, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_PlatedSkin",
     "placed by the passive card Destroyer's Plated Skin, Ogar's Stone Plates, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_PlayCardMult",
     "no card effect places it; only the console adds it"},
    {"StatusEffect_Poison_Channeled",
     "a channelled card's command places the plain status, as for any other card: no card can place this form; only the console adds it"},
    {"StatusEffect_SilkCocoon",
     "placed by the passive card Silk Cocoon, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_Soulstealer",
     "a random enemy mutation: the mutation roll places it on a monster, no card does"},
    {"StatusEffect_Stun_Channeled",
     "a channelled card's command places the plain status, as for any other card: no card can place this form; only the console adds it"},
    {"StatusEffect_SummonSkeletonOnDeath",
     "no card effect places it; only the console adds it"},
    {"StatusEffect_TemporalRip",
     "placed by the passive card Destroyer's Temporal Rip, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_Tentacles",
     "a random enemy mutation: the mutation roll places it on a monster, no card does"},
    {"StatusEffect_ThickSkull",
     "a random enemy mutation: the mutation roll places it on a monster, no card does"},
    {"StatusEffect_TitanicStrength",
     "placed by the passive card Destroyer's Titanic Strength, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_UnbearableStench",
     "a random enemy mutation: the mutation roll places it on a monster, no card does"},
    {"StatusEffect_VividNightmares",
     "placed by the passive card Vivid Nightmares, which a boss rotates in at its side's turn starts (the monster sweep plays it)"},
    {"StatusEffect_VoidWings",
     "a random enemy mutation: the mutation roll places it on a monster, no card does"},
    {"StatusEffect_VolatileBlood",
     "a random enemy mutation: the mutation roll places it on a monster, no card does"},
    {"StatusEffect_Wound_Channeled",
     "a channelled card's command places the plain status, as for any other card: no card can place this form; only the console adds it"},
};
// clang-format on

// The table of status classes is the one list the console adds from and the check below goes
// through: every status class the game's source defines (or names by an alias) is in it.
TEST_F(ContentTest, EveryStatusClassOfTheSourceIsInTheStatusTable) {
  // Named like a status class, but no status: a plain component that answers to no status id.
  const std::set<std::string> noStatus = {"StatusEffect_Enchant_GuardianStance"};
  const fs::path source = fs::path(SHARDLANE_CONTENT_DIR).parent_path() / "src";
  ASSERT_TRUE(fs::is_directory(source)) << source;
  // A definition starts its line ("class StatusEffect_X ... : base", "using StatusEffect_X =" or a
  // row macro naming the class); a forward declaration ends in ";" right after the name, and a
  // comment does not start its line.
  std::set<std::string> defined;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      std::size_t at = std::string::npos;
      for (const char* start : {"class StatusEffect_", "struct StatusEffect_", "using StatusEffect_",
                                "SHARDLANE_SHEET_STATUS(StatusEffect_", "SHARDLANE_FLAG_TWIN(StatusEffect_",
                                "SHARDLANE_CONDITION_STATUS(StatusEffect_"})
        if (line.rfind(start, 0) == 0) at = line.find("StatusEffect_");
      if (at == std::string::npos) continue;
      std::size_t end = at;
      while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
      const std::size_t next = line.find_first_not_of(' ', end);
      if (next != std::string::npos && line[next] == ';') continue;
      const std::string name = line.substr(at, end - at);
      if (!noStatus.count(name)) defined.insert(name);
    }
  }
  ASSERT_GT(defined.size(), 300u);
  for (const std::string& name : defined)
    EXPECT_NE(FindStatusClass(name), nullptr) << name << " is a status class of the source but not in the status table";
  for (const StatusClass& c : StatusClasses())
    EXPECT_TRUE(defined.count(c.name)) << "the status table names " << c.name << ", which the source does not define";
}

// Every status class of the game is placed by shipped content: the table of status placers names
// the shipped card whose casts place it (that card's row of the card sweep shows it does), or the
// class is listed above with the reason no card can.
TEST_F(ContentTest, EveryStatusClassHasAShippedPlacerOrTheReasonNoneCan) {
  std::set<std::string> shippedCards;
  {
    std::ifstream in(fs::path(SHARDLANE_CONTENT_DIR) / "Indexes/Cards.txt");
    std::string line;
    while (std::getline(in, line)) shippedCards.insert(line.substr(0, line.find('@')));
  }
  std::map<std::string, std::string> placerOf;
  {
    std::ifstream in(fs::path(SHARDLANE_FIXTURES_DIR) / "status_placers.txt");
    ASSERT_TRUE(in) << "no table of status placers";
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const auto at = line.find('@');
      ASSERT_NE(at, std::string::npos) << "status placers: \"" << line << "\" is not status@card";
      const std::string status = line.substr(0, at), card = line.substr(at + 1);
      EXPECT_NE(FindStatusClass(status), nullptr) << "status placers: " << status << " is no status class of the game";
      EXPECT_TRUE(shippedCards.count(card)) << "status placers: " << card << " is not a shipped card";
      placerOf.emplace(status, card);
    }
  }
  for (const StatusClass& c : StatusClasses()) {
    const NoCardCanUse* excepted = nullptr;
    for (const NoCardCanUse& u : kNoShippedCardCanUse)
      if (c.name == std::string(u.name)) excepted = &u;
    for (const NoCardCanUse& u : kStatusesNoHandCardPlaces)
      if (c.name == std::string(u.name)) excepted = &u;
    if (excepted)
      EXPECT_FALSE(placerOf.count(c.name)) << c.name << " is listed as placed by no card (" << excepted->reason
                                           << "), yet " << placerOf[c.name] << " places it";
    else EXPECT_TRUE(placerOf.count(c.name)) << c.name << " is placed by no shipped card, and no reason is listed";
  }
}

// The cards a status makes by its id (junk cards shuffled into the party's decks, the minions a mark
// summons) are shipped: a missing one would come out as the catalogue's stand-in card.
TEST_F(ContentTest, EveryCardAStatusMakesIsShipped) {
  std::set<std::string> shippedIDs;
  {
    std::ifstream in(fs::path(SHARDLANE_CONTENT_DIR) / "Indexes/Cards.txt");
    std::string line;
    while (std::getline(in, line))
      if (const auto at = line.find('@'); at != std::string::npos)
        shippedIDs.insert(line.substr(at + 1, line.find('@', at + 1) - at - 1));
  }
  const std::pair<const char*, const char*> made[] = {
      {"Insanity's junk card", INSANITY_CARD_ID},
      {"Mass Confusion's junk card", MASS_CONFUSION_CARD_ID},
      {"the carcass mark's summon", StatusEffect_Expire_SummonCarcass::CARD},
      {"the drakken mark's summon", StatusEffect_Expire_SummonDrakken::CARD},
      {"the reptarian mark's summon", StatusEffect_Expire_SummonReptarian::CARD},
      {"the spiderling mark's summon", StatusEffect_Expire_SummonSpiderlingOnDeath::CARD},
      {"the skeleton mark's summon", StatusEffect_SummonSkeletonOnDeath::CARD},
      {"the tentacles mutation's card", StatusEffect_Tentacles::CARD_ID},
  };
  for (const auto& [what, id] : made)
    EXPECT_TRUE(shippedIDs.count(id)) << what << " (" << id << ") is not a shipped card";
}

// The passives that name a card of their own and no shipped hero or monster carries, each with the
// reason. A hero of the party carries one passive of its own, and these passives act only for a
// hero of the party's side, so a monster carrying one would never set it off. Each has a hero of
// the roster carrying it today, so the list is empty.
const std::vector<NoCardCanUse> kPassivesNoShippedHeroCarries = {};

// Every passive the battle knows by a passive card is carried by a shipped hero or monster, for a
// kind of hero or monster a battle gives, or is listed above with the reason none is.
TEST_F(ContentTest, EveryHeroPassiveIsCarriedOrTheReasonNoneIs) {
  std::map<std::string, std::string> carrierOf;  // passive card id -> a shipped hero carrying it
  for (const char* folder : {"Heroes", "Monsters"})
    for (const auto& dir : fs::directory_iterator(fs::path(SHARDLANE_CONTENT_DIR) / folder)) {
      if (!dir.is_directory()) continue;
      const std::string name = dir.path().filename().string();
      if (!fs::exists(dir.path() / (name + ".json"))) continue;
      auto hero = engine::Resources::Load<HeroAsset>(std::string(folder) + "/" + name + "/" + name);
      if (!hero) continue;
      for (const auto& entry : hero->Passives) {
        if (auto card = entry.Card.get(); card && entry.Type != HeroPassiveType::Any) carrierOf.emplace(card->ID, name);
        // A hero's own passive is one the battle starts for it.
        if (entry.Type == HeroPassiveType::Hero) {
          EXPECT_TRUE(entry.Card.get() && HeroPassive::NamesPassive(entry.Card.get()->ID))
              << name << "'s passive card names no passive";
        }
      }
    }
  std::map<std::string, std::string> shippedByID;
  {
    std::ifstream in(fs::path(SHARDLANE_CONTENT_DIR) / "Indexes/Cards.txt");
    std::string line;
    while (std::getline(in, line))
      if (const auto at = line.find('@'); at != std::string::npos)
        shippedByID.emplace(line.substr(at + 1, line.find('@', at + 1) - at - 1), line.substr(0, at));
  }
  std::set<std::string> listed;
  for (const NoCardCanUse& u : kPassivesNoShippedHeroCarries) listed.insert(u.name);
  const std::vector<std::string> ids = HeroPassive::PassiveCardIDs();
  ASSERT_FALSE(ids.empty());
  for (const std::string& id : ids) {
    ASSERT_TRUE(shippedByID.count(id)) << "the passive card " << id << " is not shipped";
    const std::string& card = shippedByID[id];
    if (listed.erase(card))
      EXPECT_FALSE(carrierOf.count(id)) << card << " is listed as carried by no one, yet " << carrierOf[id]
                                        << " carries it";
    else
      EXPECT_TRUE(carrierOf.count(id)) << "no shipped hero or monster carries " << card << ", and no reason is listed";
  }
  for (const std::string& card : listed) ADD_FAILURE() << card << " is listed but names no passive of the battle";
  EXPECT_TRUE(errors.empty()) << Errors();
}

// ---- command classes ----

// The source's text with its comments blanked out (string contents are left: no class head is in
// one).
std::string WithoutComments(const std::string& text) {
  std::string out = text;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == '"') {
      for (++i; i < out.size() && out[i] != '"' && out[i] != '\n'; ++i)
        if (out[i] == '\\') ++i;
    } else if (out[i] == '/' && out[i + 1] == '/') {
      for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
    } else if (out[i] == '/' && out[i + 1] == '*') {
      for (; i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/'); ++i)
        if (out[i] != '\n') out[i] = ' ';
      if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
    }
  }
  return out;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text from `at` up to the first of `stops` that stands outside <>, () and {} (npos: none).
std::size_t TopLevelEnd(const std::string& text, std::size_t at, const std::string& stops) {
  int depth = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (depth == 0 && stops.find(c) != std::string::npos) return i;
    if (c == '<' || c == '(' || c == '{') ++depth;
    if ((c == '>' || c == ')' || c == '}') && depth > 0) --depth;
  }
  return std::string::npos;
}

// The parts of a list split at its top-level commas, trimmed.
std::vector<std::string> TopLevelParts(const std::string& list) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at <= list.size();) {
    std::size_t end = TopLevelEnd(list, at, ",");
    if (end == std::string::npos) end = list.size();
    std::string part = list.substr(at, end - at);
    part.erase(0, part.find_first_not_of(" \t\r\n\\"));
    part.erase(part.find_last_not_of(" \t\r\n\\") + 1);
    out.push_back(part);
    at = end + 1;
  }
  return out;
}

// A base as written ("public TrioCommand<StatusEffect_Rage>") by its own name ("TrioCommand").
std::string BaseName(std::string base) {
  for (const char* word : {"public ", "protected ", "private ", "virtual "})
    if (base.rfind(word, 0) == 0) base.erase(0, std::string(word).size());
  base = base.substr(0, base.find('<'));
  if (const auto scope = base.rfind("::"); scope != std::string::npos) base.erase(0, scope + 2);
  base.erase(base.find_last_not_of(" \t\r\n") + 1);
  return base;
}

// Every class the game's source defines with bases, by its own name, with its bases' names: the
// class heads ("class X final : public A<...>, B {", over one line or several) and the classes a
// macro of the source defines ("#define M(Name, ...)" whose body holds "class Name : ...", each
// use "M(Rage, ...)" a class).
std::map<std::string, std::set<std::string>> ClassesWithBases() {
  struct Macro {
    std::vector<std::string> params;
    std::size_t nameParam = 0;
    std::vector<std::string> bases;  // a base that is a parameter is taken from the use
  };
  std::map<std::string, std::set<std::string>> classes;
  std::map<std::string, Macro> macros;
  std::vector<std::string> code;  // each file's text with its macro definitions blanked out
  const fs::path source = fs::path(SHARDLANE_CONTENT_DIR).parent_path() / "src";
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text = WithoutComments(std::string(std::istreambuf_iterator<char>(in), {}));
    for (std::size_t at = text.find("#define "); at != std::string::npos; at = text.find("#define ", at)) {
      std::size_t end = at;
      while (end < text.size() && text[end] != '\n') end = text[end] == '\\' ? end + 2 : end + 1;
      const std::string body = text.substr(at, end - at);
      const std::size_t open = body.find('('), nameEnd = 8 + (body.substr(8).find_first_of(" ("));
      if (open != std::string::npos && open == nameEnd) {
        Macro m;
        m.params = TopLevelParts(body.substr(open + 1, body.find(')') - open - 1));
        for (std::size_t p = 0; p < m.params.size(); ++p) {
          const std::size_t head = body.find("class " + m.params[p] + " ");
          if (head == std::string::npos) continue;
          const std::size_t colon = body.find(':', head);
          const std::size_t brace = TopLevelEnd(body, colon + 1, "{");
          if (colon == std::string::npos || brace == std::string::npos) continue;
          m.nameParam = p;
          for (const std::string& b : TopLevelParts(body.substr(colon + 1, brace - colon - 1)))
            m.bases.push_back(BaseName(b));
          macros[body.substr(8, open - 8)] = m;
        }
      }
      for (std::size_t i = at; i < end && i < text.size(); ++i)
        if (text[i] != '\n') text[i] = ' ';
      at = end;
    }
    code.push_back(std::move(text));
  }
  for (const std::string& text : code) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!IsWordChar(text[i]) || (i > 0 && IsWordChar(text[i - 1]))) continue;
      std::size_t end = i;
      while (end < text.size() && IsWordChar(text[end])) ++end;
      const std::string word = text.substr(i, end - i);
      if (const auto macro = macros.find(word); macro != macros.end() && end < text.size() && text[end] == '(') {
        const std::size_t close = TopLevelEnd(text, end + 1, ")");
        if (close == std::string::npos) continue;
        const std::vector<std::string> args = TopLevelParts(text.substr(end + 1, close - end - 1));
        if (args.size() != macro->second.params.size()) continue;
        auto& bases = classes[args[macro->second.nameParam]];
        for (const std::string& b : macro->second.bases) {
          const auto param = std::find(macro->second.params.begin(), macro->second.params.end(), b);
          bases.insert(param == macro->second.params.end() ? b : args[param - macro->second.params.begin()]);
        }
      } else if (word == "class" || word == "struct") {
        // "enum class" names no class; a template's "class T" is followed by "," or ">".
        std::size_t before = i;
        while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) --before;
        if (before >= 4 && text.compare(before - 4, 4, "enum") == 0) continue;
        std::size_t name = text.find_first_not_of(" \t\r\n", end);
        if (name == std::string::npos || !IsWordChar(text[name])) continue;
        std::size_t nameEnd = name;
        while (nameEnd < text.size() && IsWordChar(text[nameEnd])) ++nameEnd;
        std::size_t next = text.find_first_not_of(" \t\r\n", nameEnd);
        if (next != std::string::npos && text.compare(next, 5, "final") == 0)
          next = text.find_first_not_of(" \t\r\n", next + 5);
        if (next == std::string::npos || text[next] != ':' || text.compare(next, 2, "::") == 0) continue;
        const std::size_t brace = TopLevelEnd(text, next + 1, "{;");
        if (brace == std::string::npos || text[brace] != '{') continue;
        auto& bases = classes[text.substr(name, nameEnd - name)];
        for (const std::string& b : TopLevelParts(text.substr(next + 1, brace - next - 1))) bases.insert(BaseName(b));
      }
      i = end;
    }
  }
  return classes;
}

// Every command class of the game: the classes of the source that derive from Command, at any
// depth (templates and abstract bases among them).
std::set<std::string> CommandClassesOfTheSource() {
  const auto classes = ClassesWithBases();
  std::set<std::string> commands;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, bases] : classes)
      if (!commands.count(name))
        for (const std::string& b : bases)
          if (b == "Command" || commands.count(b)) {
            grew = commands.insert(name).second;
            break;
          }
  }
  return commands;
}

// The command classes no shipped card's play runs, each with what makes it instead or why no
// card can.
const std::vector<NoCardCanUse> kCommandsNoCardRuns = {
    {"ApplyAutoTurretCommand",
     "made by the card effect AbilityAutoTurret, which no card can carry (its applier places nothing)"},
    {"ApplyComboTypeElementalCommand", "nothing in the game makes one (no card effect, artifact or status queues it)"},
    {"ApplyToughnessCommand",
     "made by toughness appliers, enchantments, artifact scripts and statuses when their condition is met; no shipped "
     "card's sweep row meets one yet"},
    {"ChannelMarkerCommand",
     "the abstract base of the channel commands (ChannelCommand and others); never made itself"},
    {"DelayCommand", "nothing in the game makes one: a timer the queue does not wait for"},
    {"EnchantAmountOnlyCommandOf", "a template base of the enchant commands (LightOfDawnCommand); never made itself"},
    {"EnchantByIdCommand",
     "the abstract base of the by-id enchant commands (ApplyEnchantCelerityCommand and others); never made itself"},
    {"EnchantCommandOf", "a template base of the enchant commands; never made itself"},
    {"EnchantDamageCommandOf",
     "a template base of the enchant commands (ChampionsFavorCommand and others); never made itself"},
    {"EnchantLoseHealthCommandOf",
     "a template base of the enchant commands (TenacityCommand and others); never made itself"},
    {"IdTrioCommand",
     "a template base for trio commands carried by ids; no class derives from it and nothing makes one"},
    {"ReturnHealthCommand", "nothing in the game makes one (the return effects heal through other commands)"},
    {"SlotCasterCommand", "the base of CopyCastingCardCommand and CopyHandCommand; never made itself"},
    {"SpreadOnDeathCommand", "nothing in the game makes one (no card effect or status queues it)"},
    {"StackingTrioCommand",
     "a template base of the stacking trio commands (ApplyFaithCommand and others); never made itself"},
    {"StatusApplierCommand", "the abstract base of the status applier commands; never made itself"},
    {"StealCommandBase",
     "the abstract base of the lifesteal splash, minion and shieldsteal commands; never made itself"},
    {"TrapMasteryCommand", "nothing in the game makes one; it keeps nothing and does nothing when run"},
    {"TrioCommand", "a template base of the trio commands (AfflictionCommand and others); never made itself"},
    {"TrioCommandBase", "the abstract base of the trio command templates; never made itself"},
    {"UpdateAPBarCommand", "nothing in the game makes one; it keeps its values and does nothing when run"},
    {"UpdateXPBarCommand", "nothing in the game makes one; it keeps its values and does nothing when run"},
};

// Every command class of the game is run by shipped content: the table of command users names the
// shipped card whose play runs it (that card's row of the card sweep shows it does) or the monster
// passive card whose giving runs it (its row of the monster sweep shows it does), or the class is
// listed above with the reason no shipped content runs it.
TEST_F(ContentTest, EveryCommandClassIsRunByAShippedCardOrTheReasonNoneIs) {
  const std::set<std::string> defined = CommandClassesOfTheSource();
  ASSERT_GT(defined.size(), 200u);
  std::set<std::string> shippedCards;
  for (const auto& l : IndexLines("Cards")) shippedCards.insert(l[0]);
  std::map<std::string, std::string> userOf;
  {
    std::ifstream in(fs::path(SHARDLANE_FIXTURES_DIR) / "command_users.txt");
    ASSERT_TRUE(in) << "no table of command users";
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const auto at = line.find('@');
      ASSERT_NE(at, std::string::npos) << "command users: \"" << line << "\" is not class@card";
      const std::string command = line.substr(0, at), card = line.substr(at + 1);
      EXPECT_TRUE(defined.count(command)) << "command users: " << command << " is no command class of the source";
      EXPECT_TRUE(shippedCards.count(card)) << "command users: " << card << " is not a shipped card";
      userOf.emplace(command, card);
    }
  }
  std::map<std::string, const NoCardCanUse*> excepted;
  for (const NoCardCanUse& u : kCommandsNoCardRuns) {
    EXPECT_TRUE(defined.count(u.name)) << "the list of commands no card runs names " << u.name
                                       << ", which is no command class of the source";
    excepted[u.name] = &u;
  }
  for (const std::string& name : defined) {
    if (const auto e = excepted.find(name); e != excepted.end())
      EXPECT_FALSE(userOf.count(name)) << name << " is listed as run by no card (" << e->second->reason << "), yet "
                                       << userOf[name] << " runs it";
    else EXPECT_TRUE(userOf.count(name)) << name << " is run by no shipped card, and no reason is listed";
  }
}

// The pack's squad and monsters make a battle: every hero and monster stands on its slot with its
// id, full health and a deck of its cards.
// Each shipped hero's ultimate is an ultimate of its own class: a marksman does not call down a
// mage's fire.
TEST_F(ContentTest, EveryHerosUltimateIsOfItsClass) {
  int heroes = 0;
  for (const auto& dir : fs::directory_iterator(fs::path(SHARDLANE_CONTENT_DIR) / "Heroes")) {
    const std::string name = dir.path().filename().string();
    if (!dir.is_directory() || !fs::exists(dir.path() / (name + ".json"))) continue;
    auto hero = engine::Resources::Load<HeroAsset>("Heroes/" + name + "/" + name);
    ASSERT_TRUE(hero) << name;
    ++heroes;
    std::shared_ptr<CardAsset> ultimate = hero->UltimateCard.get();
    ASSERT_TRUE(ultimate) << name << " has no ultimate";
    EXPECT_TRUE(ultimate->Ultimate()) << name << ": " << ultimate->name << " is no ultimate";
    EXPECT_EQ(ultimate->heroClass, hero->Class) << name << ": " << ultimate->name << " is another class's ultimate";
  }
  EXPECT_GT(heroes, 3);
}

// A story choice that names the ability it gives shows that ability's card under that name: the
// encounter previews the card, so a promised "Arcane Chakram" must not show another card.
TEST_F(ContentTest, AStoryChoiceNamingItsAbilityShowsThatCard) {
  int named = 0;
  for (const auto& file : fs::recursive_directory_iterator(fs::path(SHARDLANE_CONTENT_DIR) / "Gauntlet")) {
    if (file.path().extension() != ".json") continue;
    const std::string rel = fs::relative(file.path(), SHARDLANE_CONTENT_DIR).replace_extension().string();
    auto story = engine::Resources::Load<GauntletStory>(rel);
    if (!story) continue;
    for (const GauntletStory::Choice& choice : story->Choices)
      for (const GauntletStory::RewardEntry& entry : choice.Success().Rewards) {
        if (entry.Reward() != GauntletStory::RewardType::AbilitySpecific) continue;
        for (const auto& artifact : entry.AwardedArtifacts) {
          if (!artifact || artifact->name != choice.RewardDescription) continue;
          ++named;
          auto card = artifact->ActiveCard.get();
          ASSERT_TRUE(card) << rel << ": " << artifact->name << " gives no card";
          EXPECT_EQ(card->name, choice.RewardDescription)
              << rel << ": the choice promises " << choice.RewardDescription;
        }
      }
  }
  EXPECT_GT(named, 0);
}

TEST_F(ContentTest, ShippedSquadAndMonstersMakeABattle) {
  BattleSceneSetup setup;
  for (const char* p : {"Heroes/Warden/Warden", "Heroes/Seer/Seer", "Heroes/Ranger/Ranger"})
    setup.localHeroes.push_back(engine::Resources::Load<HeroAsset>(p));
  for (const char* p :
       {"Monsters/Bog Lurker/Bog Lurker", "Monsters/Cinder Brute/Cinder Brute", "Monsters/Sand Stalker/Sand Stalker"})
    setup.enemyHeroes.push_back(engine::Resources::Load<HeroAsset>(p));
  for (auto& h : setup.localHeroes) ASSERT_TRUE(h);
  for (auto& h : setup.enemyHeroes) ASSERT_TRUE(h);
  const GameModeID mode = Settings::GameMode;
  Settings::GameMode = GameModeID::Gauntlet;
  run_manager_builder::AddTo(setup);  // the run manager, as the run's scenes build it
  BattleScene scene = BuildBattleScene(setup);
  app->Step(0.01f);
  std::set<int> ids;
  for (BattleSide* side : {&scene.local, &scene.enemy}) {
    for (int lane = 0; lane < 3; ++lane) {
      HeroVisual* hero = side->hero[static_cast<size_t>(lane)];
      ASSERT_TRUE(hero && hero->heroAsset) << "lane " << lane;
      SCOPED_TRACE(hero->heroAsset->name);
      EXPECT_GT(hero->MaxHealth(), 0);
      EXPECT_EQ(hero->Health(), hero->MaxHealth());
      ASSERT_TRUE(hero->heroDeck);
      EXPECT_FALSE(hero->heroDeck->Cards().empty());
      ids.insert(hero->ID());
    }
  }
  EXPECT_EQ(ids.size(), 6u);
  engine::Destroy(scene.root);
  app->Step(0.01f);
  Settings::GameMode = mode;
  // The card effects come later; until then a card names a script the effect table lacks.
  std::string other;
  for (auto& e : errors)
    if (e.find("Script not found!") == std::string::npos) other += e + "\n";
  EXPECT_TRUE(other.empty()) << other;
}

// The battle log names a status by its kind's member name, read as a localization key: every kind
// has its English name there, the channelled twins under their own names (a missing key puts the
// raw "DarkVeil" or "Weak_Channeled" in the log, with a warning).
TEST_F(ContentTest, EveryStatusKindHasItsEnglishNameForTheBattleLog) {
  const auto& table = Localizer::Instance().Table();
  ASSERT_GT(table.size(), 100u) << "the English table did not load";
  std::string missing;
  int kinds = 0;
  for (int i = static_cast<int>(EffectID::None) + 1; i <= static_cast<int>(EffectID::HeartOfSteel); ++i) {
    const std::string name = EffectIDName(static_cast<EffectID>(i));
    if (name == std::to_string(i)) continue;  // a number no kind has
    ++kinds;
    if (!table.count(name)) missing += " " + name;
  }
  EXPECT_GT(kinds, 300);
  EXPECT_EQ(missing, "") << "no English name for these status kinds";
  const std::pair<const char*, const char*> named[] = {
      {"DarkVeil", "Dark Veil"}, {"VoidEcho", "Void Echo"}, {"Weak_Channeled", "Weak"}, {"Immobilize", "Root"}};
  for (const auto& [key, text] : named) EXPECT_EQ(Localizer::Get(key), text) << key;
}

// Every key the code asks for by a literal text (Localizer::Get("...")) is in the English table: a
// missing one shows the raw key on screen and warns each time it is asked for.
TEST_F(ContentTest, EveryKeyTheCodeNamesIsInTheEnglishTable) {
  const auto& table = Localizer::Instance().Table();
  ASSERT_GT(table.size(), 100u) << "the English table did not load";
  const fs::path source = fs::path(SHARDLANE_CONTENT_DIR).parent_path() / "src";
  ASSERT_TRUE(fs::is_directory(source)) << source;
  const std::string call = "Localizer::Get(\"";
  std::string missing;
  int asked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
      // The literal, its escapes undone; a key made at run time ("Tooltip_" + name) is not read.
      std::string key;
      std::size_t i = at + call.size();
      for (; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) key += text[++i] == 'n' ? '\n' : text[i];
        else key += text[i];
      }
      if (i + 1 >= text.size() || text[i + 1] != ')') continue;
      ++asked;
      if (!table.count(key)) missing += "\n  \"" + key + "\" (" + entry.path().filename().string() + ")";
    }
  }
  EXPECT_GT(asked, 500);
  EXPECT_EQ(missing, "") << "keys the code asks for that the English table lacks";
}

// An elite or shard wave fights with the upgraded form of each of its monsters' cards, so every
// card of a monster that is no boss has its upgraded form beside it, doing what the plain one does.
TEST_F(ContentTest, EveryCardOfAMonsterThatCanBeEliteHasItsUpgradedForm) {
  std::vector<std::string> missing;
  int checked = 0;
  for (const auto& p : AssetPaths()) {
    if (p.rfind("Monsters/", 0) != 0) continue;
    auto monster = std::dynamic_pointer_cast<HeroAsset>(engine::Resources::Load(p));
    if (!monster || monster->IsBoss) continue;
    for (const auto& entry : monster->MonsterCards) {
      std::shared_ptr<CardAsset> plain = entry.Card.get();
      if (!plain) continue;
      ++checked;
      // "Card Importer/<folder>/<name>/Card/<name>" beside "Card Importer/<folder>/<name>+/Card/<name>+".
      const fs::path path = entry.Card.path();
      const std::string name = path.filename().string();
      const fs::path upPath = path.parent_path().parent_path().parent_path() / (name + "+") / "Card" / (name + "+");
      auto up = std::dynamic_pointer_cast<CardAsset>(engine::Resources::Load(upPath.generic_string()));
      if (!up) missing.push_back(p + ": " + name + "+");
      else if (up->AbilityScriptName != plain->AbilityScriptName || up->ID == plain->ID)
        missing.push_back(p + ": " + name + "+ is not an upgrade of " + name);
    }
  }
  EXPECT_GT(checked, 5);
  EXPECT_EQ(missing, std::vector<std::string>{});
}

// The art map names only what exists (cards, heroes and monsters of the pack, registry pictures
// or the pictures the board's views ask for by name, described sound events), and everything the
// pack shows has a picture: every card, hero and monster, and the icon of every status kind its
// cards apply. With the art library installed, every file the map names is in it.
TEST_F(ContentTest, TheArtMapNamesWhatExistsAndEverythingShownHasAPicture) {
  // A stand-in library holding every file the map names, so the check runs with or without the
  // real one installed.
  auto map = engine::Resources::Load<ArtMap>(ArtMap::PATH);
  ASSERT_TRUE(map) << Errors();
  const fs::path fake = data / "library";
  std::vector<std::string> files;
  for (const ArtMap::Table* t : {&map->cards, &map->heroes, &map->icons, &map->sounds})
    for (const auto& [key, file] : *t) files.push_back(file);
  for (const std::string& f : files) {
    fs::create_directories((fake / "1.0" / f).parent_path());
    std::ofstream(fake / "1.0" / f) << "x";
  }
  fs::create_directories(fake / "1.0" / Art::PROBE_FOLDER);
  Art::Load(fake.string());
  ASSERT_EQ(Art::LibraryFolder(), (fake / "1.0").string());

  std::map<std::string, std::shared_ptr<CardAsset>> cards;
  std::map<std::string, std::shared_ptr<HeroAsset>> heroes;
  // The consumables, whose pictures the card table holds under their names.
  std::map<std::string, std::shared_ptr<GauntletItem>> items;
  // Pictures a hero's emote set names: its faces, shown over the hero in battle.
  std::set<std::string> emotePictures;
  // Artifacts, whose pictures the card table may hold under their names, and the provinces'
  // unlocks, whose awards the unlock tracks show.
  std::set<std::string> artifacts;
  std::vector<std::shared_ptr<ProvinceUnlocksAsset>> unlocks;
  for (const auto& p : AssetPaths()) {
    auto asset = engine::Resources::Load(p);
    if (auto c = std::dynamic_pointer_cast<CardAsset>(asset)) cards[c->name] = c;
    if (auto h = std::dynamic_pointer_cast<HeroAsset>(asset)) heroes[h->name] = h;
    if (auto i = std::dynamic_pointer_cast<GauntletItem>(asset)) items[i->name] = i;
    if (auto a = std::dynamic_pointer_cast<ArtifactAsset>(asset)) artifacts.insert(a->name);
    if (auto u = std::dynamic_pointer_cast<ProvinceUnlocksAsset>(asset)) unlocks.push_back(u);
    if (auto e = std::dynamic_pointer_cast<HeroEmotesAsset>(asset))
      for (const auto* faces :
           {&e->Dead, &e->Proud, &e->Determined, &e->ScaredPercent, &e->Angry, &e->Cocky, &e->Thankful})
        emotePictures.insert(faces->begin(), faces->end());
  }
  // Pictures the board's views ask the registry for by a name of their own.
  const std::set<std::string> viewPictures = {
      "APBubbleOn", "APBubbleOff", "ShieldIcon", "HeroPortraitFallback", "SkullIcon", "GoldIcon", "ComboType_Fire",
      "ComboType_Light", "ComboType_Nature", "ComboType_Arcane", "ComboType_Frost", "ComboType_Void", "ComboType_Shock",
      "TargetingArrowHead", "PortraitGlow",
      // The quest log's and reward popup's reward icons, one per kind of reward.
      "QuestReward_Ability", "QuestReward_Artifact", "QuestReward_Camp", "QuestReward_Essence", "QuestReward_Gold",
      "QuestReward_Item", "QuestReward_LootCache", "QuestReward_Outpost", "QuestReward_Quest", "QuestReward_Shrine",
      "QuestReward_Upgrade",
      // The gold reward card's pouch.
      "GoldCard",
      // A shard battle's crystal on the battleground, and the battle bar's shard difficulty and
      // hooded super elite.
      "Battleground_Shard", "MenuBar_ShardDifficulty", "MenuBar_HoodedSuperElite",
  // The map's node icons, world-event icons and hex borders: the effect content's picture
  // fields, asked of the content or else the art library by name.
#define GAME_FX_PICTURE(n) #n,
      GAME_FX_SPRITES(GAME_FX_PICTURE)
#undef GAME_FX_PICTURE
  };
  // The status icons that the intents' and the drags' value texts carry as inline sprites
  // (<sprite name="...">), and the armour break's: the map names their pictures as
  // "InlineSprite_<name>".
  std::set<std::string> inlineSprites = {"shieldbreak"};
  ASSERT_TRUE(GlobalSettings::Instance());
  for (int kind = 0; kind < 256; ++kind) {
    const std::string tag = GlobalSettings::Instance()->GetLineIconString(static_cast<StatusType>(kind));
    const std::size_t at = tag.find("name=\"");
    if (at != std::string::npos) inlineSprites.insert(tag.substr(at + 6, tag.find('"', at + 6) - at - 6));
  }
  ASSERT_GT(inlineSprites.size(), 30u);
  std::vector<std::string> unknown;
  for (const auto& [name, file] : map->cards)
    if (!cards.count(name) && !items.count(name) && !artifacts.count(name)) unknown.push_back("card " + name);
  for (const auto& [name, file] : map->heroes)
    if (!heroes.count(name)) unknown.push_back("hero " + name);
  // The pictures the unlock tracks' headings name.
  std::set<std::string> trackPictures;
  for (const auto& u : unlocks) trackPictures.insert(u->Image());
  // Pictures asked for by a name made of a prefix and a province, a node kind, a number or a
  // chest: the map view's terrain, scenery, hexes and node icons, and the chest overlay's chests.
  const char* const namedPrefixes[] = {"MapTerrain_", "MapScenery_", "MapHex_", "MapNodeIcon_", "ChestOverlay_"};
  auto prefixed = [&](const std::string& name) {
    for (const char* prefix : namedPrefixes)
      if (name.rfind(prefix, 0) == 0) return true;
    return false;
  };
  for (const auto& [name, file] : map->icons)
    if (!GlobalSettings::HasSpriteField(name) && !viewPictures.count(name) && !emotePictures.count(name) &&
        !trackPictures.count(name) && !prefixed(name) &&
        !(name.rfind("InlineSprite_", 0) == 0 && inlineSprites.count(name.substr(13))))
      unknown.push_back("icon " + name);
  for (const auto& [event, file] : map->sounds)
    if (!engine::Audio::HasEvent(event)) unknown.push_back("sound " + event);
  EXPECT_TRUE(unknown.empty()) << ::testing::PrintToString(unknown);

  std::vector<std::string> unshown;
  auto shown = [&](const std::string& what, const std::string& picture) {
    if (picture.rfind(std::string(Art::LIBRARY) + "/", 0) != 0) unshown.push_back(what + " -> " + picture);
  };
  GlobalSettings* registry = GlobalSettings::Instance();
  ASSERT_TRUE(registry);
  for (const auto& [name, card] : cards) {
    shown("card " + name, Art::CardPictureOf(*card));
    for (StatusType kind : {card->statusType, card->statusType_Second, card->statusType_Third})
      if (kind != StatusType::None) shown("status of " + name, registry->GetIcon(kind));
  }
  for (const auto& [name, hero] : heroes) shown("hero " + name, Art::PortraitOf(*hero));
  for (const auto& [name, item] : items) shown("consumable " + name, item->Image());
  // An unlock track's heading, and its awards: the artifact's active card, else the artifact's own
  // picture by name.
  for (const auto& u : unlocks) shown("the heading of " + u->name, Art::Icon(u->Image()).value_or(u->Image()));
  for (const auto& u : unlocks)
    for (const auto& list : {u->Artifact_Unlocks(), u->Ability_Unlocks()})
      for (const auto& entry : list)
        if (std::shared_ptr<ArtifactAsset> a = entry.Artifact(); a && !a->ActiveCard.get())
          shown("award of " + u->name + ": " + a->name, Art::CardPicture(a->name).value_or(a->Image()));
  // What the board draws round a hero's portrait when it is hovered or highlighted: without a
  // picture each would be a plain tile of colour behind the hero.
  shown("the hovered portrait's border", registry->Sprite("PortraitFrame_Normal"));
  shown("the portrait's glow", GlobalSettings::PlaceholderSprite("PortraitGlow"));
  for (const std::string& name : inlineSprites)
    shown("the inline sprite " + name, engine::text::InlineSpritePicture(name));
  EXPECT_TRUE(unshown.empty()) << ::testing::PrintToString(unshown);

  // The real library, when installed, holds every file the map names, as the game opens them:
  // through the resources' one path check.
  if (auto real = Art::FindLibrary()) {
    engine::Resources::Mount(Art::LIBRARY, *real);
    std::vector<std::string> absent;
    for (const std::string& f : files) {
      std::string why;
      if (!engine::Resources::FileOnDisk(std::string(Art::LIBRARY) + "/" + f, &why)) absent.push_back(f + " " + why);
    }
    EXPECT_TRUE(absent.empty()) << *real << ": " << ::testing::PrintToString(absent);
  }
}

}  // namespace
