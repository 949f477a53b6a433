/*
 * Builds and fills the pages of a run's report: team totals, statistics per hero, played and
 * recycled cards, artifacts, and a summary of progress with the things it unlocked. A static Build
 * lays out a page's widgets, then Load reads the stored battles and fills them; the list pages
 * destroy the rows of an earlier load first. The hero, card and artifact pages also take a single
 * battle, and both of their Loads end in one Fill. Battles travel as plain pointers into the run,
 * so they must be read before the pointers are taken and stay unchanged until Fill returns. The
 * team, hero and summary pages load the last run at start unless a Load came first.
 */
#include "ui/history/run_report_pages.h"

#include <cmath>

#include "board/battle_map_widgets.h"
#include "campaign/arena/gauntlet_arena.h"
#include "campaign/core/xp_manager.h"
#include "engine/core/strings.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/asset_support.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "persistence/squad.h"
#include "ui/arena/arena_progress_popup.h"
#include "ui/collection/card_companions.h"
#include "ui/history/unlock_progress.h"
#include "ui/widgets/ui_card.h"

using namespace engine;
using screen::Label;

namespace {

// The run is read with its battles; a failure is reported and the page shows what was read.
void LoadRun(RunEntry& run, const char* page) {
  // Only exceptions derived from std::exception are caught here; the page name goes into the log
  // line so the failing page can be told apart.
  try {
    run.Load();
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Run history ") + page + ": the run's battles could not be read: " + e.what());
  }
}

void LoadBattle(BattleEntry& battle, const char* page) {
  try {
    battle.Load();
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Run history ") + page + ": the battle's records could not be read: " + e.what());
  }
}

// The pointers refer to elements of run.Battles, so they are valid only while that vector is not
// changed. Callers run LoadRun first and use the result at once.
std::vector<const BattleEntry*> BattlesOf(const RunEntry& run) {
  std::vector<const BattleEntry*> out;
  for (const BattleEntry& b : run.Battles) out.push_back(&b);
  return out;
}

// Makes an empty container of the given size, centred in its parent. Positions inside a page are
// therefore measured from its middle, and the left edge is at -size.x / 2.
GameObject* Page(Transform* parent, const std::string& name, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  screen::Place(go, {0.5f, 0.5f}, {0, 0}, size);
  return go;
}

// "h m s" of a span when hours, else "m s".
std::string Span(const char* longKey, const char* shortKey, int seconds, bool hours) {
  // 3725 seconds give h = 1, m = 62 % 60 = 2 and s = 5. The short form leaves h out altogether, so
  // the caller decides through the flag whether hours appear.
  const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (hours) return Format(Localizer::Get(longKey), h, m, s);
  return Format(Localizer::Get(shortKey), m, s);
}

// Rounds to the nearest integer, halves to the even neighbour.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Gives null for a missing squad, for a slot past the end of the hero list and for an empty slot,
// so callers need one null test to cover all three.
std::shared_ptr<HeroAsset> HeroOf(const Squad* squad, int i) {
  if (!squad) return nullptr;
  std::vector<const Squad::Hero*> heroes = squad->Heroes();
  return i < static_cast<int>(heroes.size()) && heroes[i] ? heroes[i]->Asset : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- team overview

UIRunHistoryLineEntry* UIRunHistoryLineEntry::Create(Transform* list) {
  Image* bg = history::Row(list, "Line", 24, history::MID_GREY);
  UIRunHistoryLineEntry* e = bg->gameObject()->AddComponent<UIRunHistoryLineEntry>();
  e->_shade1 = history::ROW_SHADE_1;
  e->_shade2 = history::ROW_SHADE_2;
  e->_imgBG = bg;
  e->_lbl = Label(bg->transform(), "Text", 15, {0, 0}, {0, 24}, TextAnchor::MiddleLeft);
  // The label is stretched over the whole row: the anchors take the row's corners, and the offsets
  // then leave 8 units free on the left and 4 on the right. The offsets count from the anchors, so
  // the anchors are set first.
  RectTransform* lrt = RectTransform::Of(e->_lbl->gameObject());
  lrt->SetAnchorMin({0, 0});
  lrt->SetAnchorMax({1, 1});
  lrt->SetOffsetMin({8, 0});
  lrt->SetOffsetMax({-4, 0});
  e->_lbl->SetColor(history::TEXT_COLOR);
  return e;
}

void UIRunHistoryLineEntry::Text(const std::string& txt, bool shade) {
  _lbl->SetText(txt);
  _imgBG->SetColor(history::Shade(shade, _shade1, _shade2));
}

namespace {
// Width kept on the left of the page for the three portraits with their names and XP; the
// statistics take the rest.
constexpr float HEROES_W = 290;
// Load writes 35 lines, which three columns of 12 can hold with one place left. Adding more than
// one line needs a larger value here or another split of the width.
constexpr int LINES_PER_COLUMN = 12;
}  // namespace

UIRunHistoryTeamOverview* UIRunHistoryTeamOverview::Build(Transform* parent, Vector2 size) {
  GameObject* go = Page(parent, "TeamOverview", size);
  UIRunHistoryTeamOverview* p = go->AddComponent<UIRunHistoryTeamOverview>();
  Transform* t = go->transform();
  const float left = -size.x / 2;
  for (int i = 0; i < 3; ++i) {
    // The portraits stand 100 apart, the first one 50 below the top edge. On a page 400 high their
    // centres are at 150, 50 and -50.
    const float y = size.y / 2 - 50 - 100.0f * static_cast<float>(i);
    p->_heroes[i] = history::MakeHeroPortrait(t, "Hero" + std::to_string(i + 1), {left + 40, y}, 64);
    RectTransform* name = RectTransform::Of(p->_heroes[i].name->gameObject());
    name->SetSizeDelta({250, 24});
    name->SetAnchoredPosition({left + 205, y + 14});
    p->_heroes[i].name->SetAlignment(TextAnchor::MiddleLeft);
    p->_heroLbls[i] =
        Label(t, "HeroXP" + std::to_string(i + 1), 14, {left + 205, y - 12}, {250, 22}, TextAnchor::MiddleLeft);
  }
  GameObject* lines = GameObject::Create("Lines", t);
  // Shifting the centre by half of HEROES_W puts the area against the right edge. With a width of
  // 1000 it is 710 wide around x = 145, so it runs from -210 to 500, and -210 is where the 290 of
  // the hero part end.
  screen::Place(lines, {0.5f, 0.5f}, {HEROES_W / 2, 0}, {size.x - HEROES_W, size.y});
  p->_listRoot = lines->transform();
  return p;
}

void UIRunHistoryTeamOverview::Start() {
  // A run that was given to Load before Start must stay on the page, so the last run is only a
  // default for a page nobody has filled.
  if (RunEntry* last = RunHistory::Instance().LastRun(); last && !_loaded) Load(*last);
}

void UIRunHistoryTeamOverview::Load(RunEntry& run) {
  _loaded = true;
  LoadRun(run, "team overview");
  const int session = XPManager::Instance().SessionTotal;
  // Each hero gets the same third of the XP, also when the squad has fewer than three heroes. A
  // total of 200 gives 66.67, shown as 67, so the three shares need not add up to the total.
  const int runShare = RoundHalfEven(run.TotalXP / 3.0), sessionShare = RoundHalfEven(session / 3.0);
  std::shared_ptr<Squad> team = run.Team();
  for (int i = 0; i < 3; ++i) {
    std::shared_ptr<HeroAsset> hero = HeroOf(team.get(), i);
    _heroes[i].Load(hero.get());
    // An empty slot hides its XP label, and a later load with a hero in that slot shows it again.
    _heroLbls[i]->gameObject()->SetActive(hero != nullptr);
    if (hero) _heroLbls[i]->SetText(Format(Localizer::Get("RunHistoryTeam_XPEarned"), runShare, sessionShare));
  }
  history::DestroyRowsOf<UIRunHistoryLineEntry>(_listRoot);
  // The limit is inclusive: a run of 3600 seconds uses the long form, one of 3599 the short form
  // with 59 and 59.
  const bool hours = run.RunTimeSeconds >= 3600;
  // Looks up the caption and appends one line; the order of the calls below is the order on the
  // page.
  auto line = [&](const char* key, int value) { AddEntry(Localizer::Get(key), value); };
  line("RunHistoryTeam_Seed", run.Seed);
  AddEntry(Span("RunHistoryTeam_Length1", "RunHistoryTeam_Length2", run.RunTimeSeconds, hours));
  line("RunHistoryTeam_TotalXP_Run", run.TotalXP);
  line("RunHistoryTeam_TotalXP_Session", session);
  line("RunHistoryTeam_TotalBattles_Normal", run.TotalBattles_Normal);
  line("RunHistoryTeam_TotalBattles_Elite", run.TotalBattles_Elite);
  line("RunHistoryTeam_TotalBattles_Shard", run.TotalBattles_Shard);
  line("RunHistoryTeam_TotalBattles_Other", run.TotalBattles_Other);
  line("RunHistoryTeam_Gold_Earned", run.GoldEarned);
  line("RunHistoryTeam_Gold_Spent", run.GoldSpent);
  line("RunHistoryTeam_Steps", run.Turns);
  // The battle time takes the run length's form: hours shown when the run lasted an hour.
  AddEntry(Span("RunHistoryTeam_BattleTime1", "RunHistoryTeam_BattleTime2", run.TotalBattleTime, hours));
  line("RunHistoryTeam_DamageTaken", run.TotalDamage_Taken);
  line("RunHistoryTeam_DamageDealt", run.TotalDamage_Dealt);
  line("RunHistoryTeam_AvgBattleRounds", run.AvgBattleTurns(BattleTypeID::Normal));
  line("RunHistoryTeam_AvgBattleRounds_Elite", run.AvgBattleTurns(BattleTypeID::Elite));
  line("RunHistoryTeam_AvgBattleRounds_Shard", run.AvgBattleTurns(BattleTypeID::Shard));
  line("RunHistoryTeam_AvgBattleRounds_Boss", run.AvgBattleTurns(BattleTypeID::ActBoss));
  line("RunHistoryTeam_TotalEnemiesDefeated", run.TotalEnemiesDefeated);
  line("RunHistoryTeam_TotalDefeated_Minions", run.TotalMinionsDefeated);
  line("RunHistoryTeam_TotalDefeated_Boss", run.TotalBossesDefeated);
  line("RunHistoryTeam_Potions_Found", run.PotionsFound);
  line("RunHistoryTeam_Potions_Used", run.PotionsUsed);
  line("RunHistoryTeam_Total_Events", run.TotalEvents);
  line("RunHistoryTeam_Total_Blessings", run.TotalBlessings);
  line("RunHistoryTeam_Total_HeroDeaths", run.TotalHeroDeaths);
  line("RunHistoryTeam_Total_APSpent", run.APSpent_Total);
  line("RunHistoryTeam_Total_Artifacts_Selected", run.Artifacts_Picked);
  line("RunHistoryTeam_Total_Artifacts_New", run.Artifacts_Picked_New);
  line("RunHistoryTeam_Total_Abilities", run.Abilities_Picked);
  line("RunHistoryTeam_Total_Abilities_New", run.Abilities_Picked_New);
  line("RunHistoryTeam_Total_Gold_Selected", run.Gold_Picked);
  line("RunHistoryTeam_Total_Buffs_Cleansed", run.TotalBuffs_Removed);
  line("RunHistoryTeam_Total_Debuffs_Dispelled", run.TotalDebuffs_Removed);
  line("RunHistoryTeam_Total_Armor", run.TotalShield_Applied);
  // The width is taken from the list's own size and split in three, so it follows the page size
  // given to Build.
  const float width = RectTransform::Of(_listRoot->gameObject())->sizeDelta().x;
  history::Columns(_listRoot, LINES_PER_COLUMN, width / 3);
}

// clang-format off
std::vector<std::string> UIRunHistoryTeamOverview::Lines() const {
  std::vector<std::string> out;
  for (int i = 0; i < _listRoot->childCount(); ++i) {
    GameObject* go = _listRoot->GetChild(i)->gameObject();
    // A row that is being destroyed can still be a child of the list, for instance right after a
    // second Load. Without this test its old text would be returned beside the new lines.
    if (go->destroying()) continue;
    if (auto* line = go->GetComponent<UIRunHistoryLineEntry>()) out.push_back(line->_lbl->text());
  }
  return out;
}

// ---------------------------------------------------------------- hero details

const char* const UIRunHistoryHeroDetails::KEYS[STATISTICS] = {
    "RunHistoryHero_Deaths",          "RunHistoryHero_Health_Damage",     "RunHistoryHero_Armor_Damage",
    "RunHistoryHero_DirectDamage",    "RunHistoryHero_DOTDamage",         "RunHistoryHero_MinionDamage",
    "RunHistoryHero_Destroyed_Enemies", "RunHistoryHero_Destroyed_Minions", "RunHistoryHero_DebuffStacks",
    "RunHistoryHero_BuffStacks",      "RunHistoryHero_CC_Enemies",        "RunHistoryHero_CC_Allies",
    "RunHistoryHero_ArmorApplied"};
// clang-format on

namespace {
// A row is 420 + 3 * 200 = 1020 wide: the statistic's title, then one column per hero.
constexpr float HERO_TITLE_W = 420, HERO_COL_W = 200;
// Centre of hero column i, measured from the middle of a row. For a width of 1020 the columns are
// at 10, 210 and 410. The portraits above the list use the same function, which keeps them over
// their numbers.
float HeroColumnX(float width, int i) {
  return -width / 2 + HERO_TITLE_W + HERO_COL_W * (static_cast<float>(i) + 0.5f);
}
}  // namespace

UIRunHistoryHeroLineEntry* UIRunHistoryHeroLineEntry::Create(Transform* list) {
  Image* bg = history::Row(list, "HeroLine", 20, history::MID_GREY);
  UIRunHistoryHeroLineEntry* e = bg->gameObject()->AddComponent<UIRunHistoryHeroLineEntry>();
  e->_shade1 = history::ROW_SHADE_1;
  e->_shade2 = history::ROW_SHADE_2;
  e->_imgBG = bg;
  Transform* t = bg->transform();
  const float w = HERO_TITLE_W + 3 * HERO_COL_W;
  e->_titleLbl =
      Label(t, "Title", 15, {-w / 2 + HERO_TITLE_W / 2 + 10, 0}, {HERO_TITLE_W - 20, 20}, TextAnchor::MiddleLeft);
  // Pointers to the three label members, in hero order, let the loop create the labels and store
  // each in its own field.
  engine::Text** cols[3] = {&e->_hero1Lbl, &e->_hero2Lbl, &e->_hero3Lbl};
  for (int i = 0; i < 3; ++i)
    *cols[i] = Label(t, "Hero" + std::to_string(i + 1), 15, {HeroColumnX(w, i), 0}, {HERO_COL_W, 20});
  for (engine::Text* l : {e->_titleLbl, e->_hero1Lbl, e->_hero2Lbl, e->_hero3Lbl}) l->SetColor(history::TEXT_COLOR);
  return e;
}

void UIRunHistoryHeroLineEntry::Text(const std::string& title, const std::string& hero1, const std::string& hero2,
                                     const std::string& hero3, bool shade) {
  _titleLbl->SetText(title);
  _hero1Lbl->SetText(hero1);
  _hero2Lbl->SetText(hero2);
  _hero3Lbl->SetText(hero3);
  _imgBG->SetColor(history::Shade(shade, _shade1, _shade2));
}

UIRunHistoryHeroDetails* UIRunHistoryHeroDetails::Build(Transform* parent, Vector2 size) {
  GameObject* go = Page(parent, "HeroDetails", size);
  UIRunHistoryHeroDetails* p = go->AddComponent<UIRunHistoryHeroDetails>();
  Transform* t = go->transform();
  const float w = HERO_TITLE_W + 3 * HERO_COL_W;
  for (int i = 0; i < 3; ++i) {
    const float x = HeroColumnX(w, i), y = size.y / 2 - 20;
    p->_heroes[i] = history::MakeHeroPortrait(t, "Hero" + std::to_string(i + 1), {x - 70, y}, 36);
    RectTransform* name = RectTransform::Of(p->_heroes[i].name->gameObject());
    name->SetSizeDelta({130, 24});
    name->SetAnchoredPosition({x + 20, y});
    p->_heroes[i].name->SetAlignment(TextAnchor::MiddleLeft);
  }
  // The list is 44 lower than the page and moved down by 22, so it ends at the bottom edge and
  // leaves the top 44 to the portraits.
  p->_listRoot = history::ScrollList(t, "Rows", {0, -22}, {w, size.y - 44});
  return p;
}

void UIRunHistoryHeroDetails::Start() {
  if (RunEntry* last = RunHistory::Instance().LastRun(); last && !_loaded) Load(*last);
}

// Counts one battle for one hero. The index in the result is the index in KEYS, so slot 0 is
// deaths and slot 12 is applied armor; adding or moving a key means changing the numbers used here
// as well. One record may raise several slots, for example when the hero is both source and target
// of damage.
std::vector<int> UIRunHistoryHeroDetails::Statistics(const BattleEntry& battle, const std::string& h) {
  std::vector<int> s(STATISTICS, 0);
  for (const auto& d : battle.Deaths) {
    if (d.DiedID == h) ++s[0];
    // A death without a killer has an empty id and counts for nobody. With a killer, IsHero of the
    // record chooses slot 6, otherwise slot 7.
    if (!d.KilledByID.empty() && d.KilledByID == h) ++s[d.IsHero ? 6 : 7];
  }
  for (const auto& d : battle.Damage) {
    // The comma keeps both additions under the one condition. A hit on this hero with Health 7 and
    // Shield 3 adds 7 to slot 1 and 3 to slot 2, whoever dealt it.
    if (d.TargetID == h) s[1] += d.Health, s[2] += d.Shield;
    // Damage the hero dealt is split by type: direct damage goes to slot 3, the five kinds of
    // damage over time go together to slot 4, and other types are left out of both.
    if (d.SourceID == h) {
      switch (d.Type) {
        case DamageSource::Direct: s[3] += d.Total(); break;
        case DamageSource::DOT:
        case DamageSource::Poison:
        case DamageSource::Bleed:
        case DamageSource::Burn:
        case DamageSource::Hex: s[4] += d.Total(); break;
        default: break;
      }
    }
    // This test stands apart from the source test. A record that names the hero as source and as
    // owner can count in slot 3 or 4 and again in slot 5, so these rows must not be summed as
    // total damage.
    if (!d.OwnerID.empty() && d.OwnerID == h) s[5] += d.Total();
  }
  for (const auto& e : battle.StatusEffects) {
    // Only records of an effect being applied by this hero count; the others, and effects from
    // other sources, are passed over.
    if (!e.Applied || e.SourceID != h) continue;
    switch (e.Type) {
      case EffectTypeID::Debuff: s[8] += e.Amount; break;
      case EffectTypeID::Buff:
      case EffectTypeID::BuffDefense: s[9] += e.Amount; break;
      // Crowd control is split by the side of the target: slot 11 when it is on the player's side,
      // slot 10 otherwise. The record's amount is added, not 1.
      case EffectTypeID::CC: s[e.TargetIsPlayer ? 11 : 10] += e.Amount; break;
      default: break;
    }
  }
  // A crowd-control card the player's side cast counts for every hero of the squad.
  for (const auto& c : battle.CardsPlayed) {
    // CasterID is not compared with the hero here, so with three heroes one such card adds 1 in
    // each of the three columns. It adds exactly 1, on top of what the status effects above gave
    // to the same slots.
    if (!c.CasterWasPlayer) continue;
    std::shared_ptr<CardAsset> card = CardList::Instance().FromID(c.CardID, true);
    // A card id the card list does not know gives null and is skipped.
    if (card && card->IsCC()) ++s[c.TargetWasPlayer ? 11 : 10];
  }
  // Only shield of the type Direct_Shield that comes from this hero is added; other shield types
  // do not appear in the table.
  for (const auto& sh : battle.Shield)
    if (sh.SourceID == h && sh.Type == ShieldType::Direct_Shield) s[12] += sh.Amount;
  return s;
}

void UIRunHistoryHeroDetails::Load(RunEntry& run) {
  _loaded = true;
  LoadRun(run, "hero details");
  std::shared_ptr<Squad> team = run.Team();
  // The team pointer is held in a local variable for the length of the call, since Fill gets only
  // the plain pointer.
  Fill(team.get(), BattlesOf(run));
}

void UIRunHistoryHeroDetails::Load(BattleEntry& battle) {
  _loaded = true;
  LoadBattle(battle, "hero details");
  std::shared_ptr<Squad> team = battle.Team();
  // A single battle goes through the same Fill as a list with one element, and the heroes come
  // from that battle's own team.
  Fill(team.get(), {&battle});
}

// Sums Statistics over the given battles for each hero, then writes one row per statistic with a
// column per hero. The summing is finished first because a row needs the values of all three
// heroes.
void UIRunHistoryHeroDetails::Fill(const Squad* squad, const std::vector<const BattleEntry*>& battles) {
  history::DestroyRowsOf<UIRunHistoryHeroLineEntry>(_listRoot);
  std::vector<int> tables[3];
  bool has[3] = {false, false, false};
  for (int i = 0; i < 3; ++i) {
    std::shared_ptr<HeroAsset> hero = HeroOf(squad, i);
    _heroes[i].Load(hero.get());
    if (!hero) continue;
    has[i] = true;
    // The table starts with zeros, so a hero without battles shows 0 in each row, while an empty
    // squad slot shows blank cells.
    tables[i].assign(STATISTICS, 0);
    for (const BattleEntry* b : battles) {
      std::vector<int> s = Statistics(*b, hero->ID);
      for (int k = 0; k < STATISTICS; ++k) tables[i][k] += s[k];
    }
  }
  // Without any hero the list stays empty; the rows of the earlier load are already gone.
  if (!has[0] && !has[1] && !has[2]) return;
  for (int k = 0; k < STATISTICS; ++k) {
    // The has test is also what keeps tables[i] from being indexed for an empty slot, where the
    // vector has no elements.
    auto value = [&](int i) { return has[i] ? std::to_string(tables[i][k]) : std::string(); };
    AddEntry(Localizer::Get(KEYS[k]), value(0), value(1), value(2));
  }
  history::Stack(_listRoot, 0);
}

void UIRunHistoryHeroDetails::AddEntry(const std::string& title, const std::string& hero1, const std::string& hero2,
                                       const std::string& hero3) {
  // The running entry count decides the shade, so neighbouring rows alternate.
  UIRunHistoryHeroLineEntry::Create(_listRoot)->Text(title, hero1, hero2, hero3, _entryCount % 2 == 0);
  ++_entryCount;
}

// ---------------------------------------------------------------- card and artifact rows

namespace {
// Height of one text line in a part of an expanded row; PartLine uses it as the step from line to
// line.
constexpr float ITEM_LINE_H = 24;
// Four parts of this width fill the 1000 of a row; captions and lines are 10 narrower to leave a
// gap between parts.
constexpr float PART_W = 250;

// A part of an expanded row: its caption and the container its lines go under.
Transform* DetailsPart(Transform* details, const std::string& name, const std::string& caption, float x) {
  Label(details, name + "Caption", 15, {x, 130}, {PART_W - 10, 24})->SetText(caption);
  GameObject* root = GameObject::Create(name, details);
  screen::Place(root, {0.5f, 0.5f}, {x, -20}, {PART_W - 10, 270});
  return root->transform();
}

Text* PartLine(Transform* root, const std::string& name, const std::string& text) {
  const int index = root->childCount();
  Text* t = Label(root, name, 15, {0, 135 - ITEM_LINE_H / 2 - ITEM_LINE_H * static_cast<float>(index)},
                  {PART_W - 10, ITEM_LINE_H}, TextAnchor::MiddleLeft);
  t->SetText(text);
  t->SetColor(history::TEXT_COLOR);
  return t;
}
}  // namespace

// Common layout of the card and artifact rows. The component must already sit on a row that has an
// Image, because the background is fetched from the same object. Artifact rows pass false for
// withAP and get no part for AP costs, so _apRoot is not set for them.
void UIRunHistoryItemEntry::Make(UIRunHistoryItemEntry* e, bool withAP) {
  e->_shade1 = history::ROW_SHADE_1;
  e->_shade2 = history::ROW_SHADE_2;
  e->_imgBG = e->gameObject()->GetComponent<Image>();
  Transform* t = e->transform();
  // The title part keeps the top 100 of the row whatever its height.
  GameObject* head = GameObject::Create("Head", t);
  screen::Place(head, {0.5f, 1}, {0, -COLLAPSED_H / 2}, {1000, COLLAPSED_H});
  e->_cardImg =
      screen::Box(head->transform(), "Picture", {0.5f, 0.5f}, {-440, 0}, {80, 80}, Color(0.25f, 0.27f, 0.33f, 1));
  // The picture takes no pointer hits, so a click on it reaches the button of the row.
  e->_cardImg->raycastTarget = false;
  e->_titleLbl = Label(head->transform(), "Title", 20, {40, 0}, {800, 40}, TextAnchor::MiddleLeft);
  e->_titleLbl->SetColor(history::TEXT_COLOR);
  history::OnClick(e->gameObject()->AddComponent<Button>(), e, &UIRunHistoryItemEntry::OnEntry_Clicked);
  e->_details = GameObject::Create("Details", t);
  // The details are 300 high and hang from the top of the row. Their centre is 150 below the title
  // part, so their upper edge meets its lower edge.
  screen::Place(e->_details, {0.5f, 1}, {0, -COLLAPSED_H - 150}, {1000, 300});
  Transform* d = e->_details->transform();
  e->_casterRoot = DetailsPart(d, "Heroes", Localizer::Get("RunHistory_Heroes"), -375);
  if (withAP) e->_apRoot = DetailsPart(d, "APCosts", Localizer::Get("RunHistory_APCosts"), -125);
  // The parts stand at -375, -125, 125 and 375. Without AP costs the battles move into the second
  // place and the picks into the third, which leaves no hole between them.
  e->_battleRoot = DetailsPart(d, "Battles", Localizer::Get("RunHistory_Battles"), withAP ? 125 : -125);
  // The picks have an object of their own around caption and lines, so one SetActive hides both
  // when there are none.
  GameObject* loot = GameObject::Create("LootPart", d);
  screen::Place(loot, {0.5f, 0.5f}, {0, 0}, {1000, 300});
  e->_lootGO = loot;
  e->_lootRoot = DetailsPart(loot->transform(), "Picks", Localizer::Get("RunHistory_Picks"), withAP ? 375 : 125);
  e->_details->SetActive(false);
}

void UIRunHistoryItemEntry::AddCaster(const std::string& id, int count) {
  std::shared_ptr<HeroAsset> hero = HeroCollection::Instance().FromID(id);
  // An id the hero collection does not know adds no line, and the lines after it close up because
  // positions come from the child count.
  if (!hero) return;
  Text* t = PartLine(_casterRoot, std::to_string(count), Format("{0} x{1}", hero->Localized_Name(), count));
  // The portrait is a child of the line and not of the container; otherwise it would count as a
  // line and push the next one down.
  Image* portrait = screen::Box(t->transform(), "Portrait", {0, 0.5f}, {-14, 0}, {22, 22}, Color(1, 1, 1, 1));
  portrait->SetSprite(Art::PortraitOf(*hero));
  portrait->raycastTarget = false;
}

void UIRunHistoryItemEntry::AddBattle(int count, int uses) {
  // The localized word is joined to the pattern before formatting. For count 2 and uses 3 the line
  // is that word followed by "2 x3".
  PartLine(_battleRoot, "Battle", Format(Localizer::Get("RunHistory_Battle") + " {0} x{1}", count, uses));
}

// Writes act, province and steps of one pick, with act 1 shown as One up to 4 as Four. The mark
// for a new pick appears only if the caller asks for it and the pick itself is new.
void UIRunHistoryItemEntry::AddPickLine(const LootPick& p, bool markNew) {
  std::string text =
      Format(Localizer::Get("RunHistory_Act") + " {0} - {1} - " + Localizer::Get("RunHistory_Steps") + " {2}",
             EnumName(p.Act, EnumInfo({"One", "Two", "Three", "Four"}, {1, 2, 3, 4})),
             EnumName(p.Province, ProvinceInfo()), p.Steps);
  if (markNew && p.IsNew) text += " - New";
  PartLine(_lootRoot, "Pick", text);
}

// Opens or closes the details. The state is read before it is switched, since the new height
// depends on the old state, and the whole list is stacked again so that the rows below move with
// it.
void UIRunHistoryItemEntry::OnEntry_Clicked() {
  RectTransform* rt = RectTransform::Of(gameObject());
  const bool shown = _details->activeSelf();
  _details->SetActive(!shown);
  rt->SetSizeDelta({rt->sizeDelta().x, shown ? COLLAPSED_H : EXPANDED_H});
  if (Transform* list = transform()->parent()) history::Stack(list);
}

UIRunHistoryCardEntry* UIRunHistoryCardEntry::Create(Transform* list) {
  Image* bg = history::Row(list, "CardEntry", COLLAPSED_H, history::MID_GREY);
  UIRunHistoryCardEntry* e = bg->gameObject()->AddComponent<UIRunHistoryCardEntry>();
  Make(e, true);
  return e;
}

void UIRunHistoryCardEntry::AddAPCost(int cost) { PartLine(_apRoot, "AP", Format("{0}", cost)); }

void UIRunHistoryCardEntry::Load(const UIRunHistoryCardDetails::Data& card, bool shade) {
  _imgBG->SetColor(history::Shade(shade, _shade1, _shade2));
  // Without a card asset the row keeps its empty title and plain box, but its casters, costs,
  // battles and picks are still filled in.
  if (card.Card) {
    _cardImg->SetSprite(Art::CardPictureOf(*card.Card));
    // White replaces the dark colour of the empty box, so the picture is not tinted by it.
    _cardImg->SetColor(Color(1, 1, 1, 1));
    _titleLbl->SetText(Format("{0} x{1}", card.Card->Localized_Name(), card.Count));
  }
  gameObject()->name = std::to_string(card.Count);
  for (const auto& [id, uses] : card.Casters) AddCaster(id, uses);
  for (int cost : card.APCost) AddAPCost(cost);
  int n = 0;
  // Battles are numbered from 1 in the order in which this card met them, not by their stored id.
  // BattleOrder {41, 57} with counts 2 and 1 gives "1 x2" and "2 x1". The call to at() finds every
  // id because Fill adds to both containers together.
  for (int battle : card.BattleOrder) AddBattle(++n, card.PerBattleCount.at(battle));
  // For a single battle no picks are passed to Fill, so this part is hidden there.
  _lootGO->SetActive(!card.Picks.empty());
  for (const LootPick& p : card.Picks) AddPick(p);
}

UIRunHistoryArtifactEntry* UIRunHistoryArtifactEntry::Create(Transform* list) {
  Image* bg = history::Row(list, "ArtifactEntry", COLLAPSED_H, history::MID_GREY);
  UIRunHistoryArtifactEntry* e = bg->gameObject()->AddComponent<UIRunHistoryArtifactEntry>();
  Make(e, false);
  return e;
}

void UIRunHistoryArtifactEntry::Load(const UIRunHistoryArtifactDetails::Data& card, bool shade) {
  _imgBG->SetColor(history::Shade(shade, _shade1, _shade2));
  if (card.Card) {
    _cardImg->SetSprite(card.Card->Image());
    _cardImg->SetColor(Color(1, 1, 1, 1));
    _titleLbl->SetText(Format("{0} x{1}", card.Card->Localized_Name(), card.Count));
  }
  gameObject()->name = std::to_string(card.Count);
  for (const auto& [id, uses] : card.Hero) AddCaster(id, uses);
  // The numbering restarts for each artifact, so battle 1 of two rows need not be the same battle.
  int n = 0;
  for (int battle : card.BattleOrder) AddBattle(++n, card.PerBattleCount.at(battle));
  _lootGO->SetActive(!card.Picks.empty());
  for (const LootPick& p : card.Picks) AddPick(p);
}

// ---------------------------------------------------------------- card details

UIRunHistoryCardDetails* UIRunHistoryCardDetails::Build(Transform* parent, Vector2 size) {
  GameObject* go = Page(parent, "CardDetails", size);
  UIRunHistoryCardDetails* p = go->AddComponent<UIRunHistoryCardDetails>();
  Transform* t = go->transform();
  p->_titleLbl = Label(t, "Title", 20, {-size.x / 2 + 200, size.y / 2 - 16}, {380, 30}, TextAnchor::MiddleLeft);
  history::MemberButton(t, "PlayedTab", {size.x / 2 - 330, size.y / 2 - 16}, {200, 30},
                        Localizer::Get("RunHistory_Tab_Played"), p, &UIRunHistoryCardDetails::OnPlayed_Clicked, 16);
  history::MemberButton(t, "RecycledTab", {size.x / 2 - 110, size.y / 2 - 16}, {200, 30},
                        Localizer::Get("RunHistory_Tab_Recycled"), p, &UIRunHistoryCardDetails::OnRecycled_Clicked, 16);
  // Both tabs fill the same area and only one is active at a time; each has its own list, so
  // switching tabs needs no reload.
  p->_playedGO = Page(t, "Played", size);
  p->_recycledGO = Page(t, "Recycled", size);
  p->_playedListRoot = history::ScrollList(p->_playedGO->transform(), "List", {0, -20}, {size.x, size.y - 40});
  p->_recycledListRoot = history::ScrollList(p->_recycledGO->transform(), "List", {0, -20}, {size.x, size.y - 40});
  // Sets the title and hides the recycled tab at once, so the page is in a proper state even
  // before Start.
  p->OnPlayed_Clicked();
  return p;
}

// Only chooses the tab; the rows come from Load.
void UIRunHistoryCardDetails::Start() { OnPlayed_Clicked(); }

void UIRunHistoryCardDetails::OnPlayed_Clicked() {
  _titleLbl->SetText(Localizer::Get("RunHistory_PlayedCards"));
  _playedGO->SetActive(true);
  _recycledGO->SetActive(false);
}

void UIRunHistoryCardDetails::OnRecycled_Clicked() {
  _titleLbl->SetText(Localizer::Get("RunHistory_PlayedCards"));
  _playedGO->SetActive(false);
  _recycledGO->SetActive(true);
}

void UIRunHistoryCardDetails::Load(RunEntry& run) {
  LoadRun(run, "card details");
  // The picks are lent to Fill by pointer for the length of the call and are only read there.
  Fill(BattlesOf(run), &run.LootPicks());
}

void UIRunHistoryCardDetails::Load(BattleEntry& battle) {
  LoadBattle(battle, "card details");
  Fill({&battle}, nullptr);
}

// Gathers the plays per card id first and creates the rows afterwards, because a row's text needs
// the final counts. The same counting serves played and recycled cards, each with its own map.
void UIRunHistoryCardDetails::Fill(const std::vector<const BattleEntry*>& battles, std::vector<LootPick>* picks) {
  history::DestroyRowsOf<UIRunHistoryCardEntry>(_playedListRoot);
  history::DestroyRowsOf<UIRunHistoryCardEntry>(_recycledListRoot);
  FirstMetMap<Data> played, recycled;
  auto count = [](FirstMetMap<Data>& map, const BattleEntry& b, const BattleEntry::CardInfo& c) {
    // This must be asked before the next line, because indexing the map creates the entry. It
    // limits the asset lookup to the first time a card is met.
    const bool fresh = !map.contains(c.CardID);
    Data& d = map[c.CardID];
    if (fresh) d.Card = CardList::Instance().FromID(c.CardID, true);
    ++d.Count;
    // Each cost is listed once, in the order met. A card played twice in battle 5 for cost 1 and
    // once in battle 9 for cost 0 ends with Count 3, APCost {1, 0}, BattleOrder {5, 9} and
    // per-battle counts 2 and 1.
    if (std::find(d.APCost.begin(), d.APCost.end(), c.APCost) == d.APCost.end()) d.APCost.push_back(c.APCost);
    ++d.Casters[c.CasterID];
    // The order is extended before the count is raised, since raising it creates the entry this
    // test looks for.
    if (!d.PerBattleCount.count(b.ID)) d.BattleOrder.push_back(b.ID);
    ++d.PerBattleCount[b.ID];
  };
  for (const BattleEntry* b : battles) {
    // Plays by the other side are left out of the played tab; recycled cards are counted without a
    // test of the side.
    for (const auto& c : b->CardsPlayed)
      if (c.CasterWasPlayer) count(played, *b, c);
    for (const auto& c : b->CardsRecycled) count(recycled, *b, c);
  }
  if (picks)
    for (const LootPick& p : *picks) {
      // A pick names an artifact, while the rows are keyed by card, so the pick is matched through
      // the artifact's active card. Unknown artifacts and those without such a card are skipped.
      std::shared_ptr<ArtifactAsset> a = ArtifactCollection::Instance().FromID(p.ArtifactID);
      std::shared_ptr<CardAsset> card = a ? a->ActiveCard.get() : nullptr;
      if (!card) continue;
      // Uses find and not indexing, so a pick whose card was never played creates no row. Picks
      // are attached to the played tab only.
      if (Data* d = played.find(card->ID)) d->Picks.push_back(p);
    }
  int i = 0;
  for (const auto& [id, d] : played) UIRunHistoryCardEntry::Create(_playedListRoot)->Load(d, i++ % 2 == 0);
  i = 0;
  for (const auto& [id, d] : recycled) UIRunHistoryCardEntry::Create(_recycledListRoot)->Load(d, i++ % 2 == 0);
  history::Stack(_playedListRoot);
  history::Stack(_recycledListRoot);
}

// ---------------------------------------------------------------- artifact details

UIRunHistoryArtifactDetails* UIRunHistoryArtifactDetails::Build(Transform* parent, Vector2 size) {
  GameObject* go = Page(parent, "ArtifactDetails", size);
  UIRunHistoryArtifactDetails* p = go->AddComponent<UIRunHistoryArtifactDetails>();
  p->_listRoot = history::ScrollList(go->transform(), "List", {0, 0}, size);
  return p;
}

void UIRunHistoryArtifactDetails::Load(RunEntry& run) {
  LoadRun(run, "artifact details");
  Fill(BattlesOf(run), &run.LootPicks());
}

void UIRunHistoryArtifactDetails::Load(BattleEntry& battle) {
  LoadBattle(battle, "artifact details");
  Fill({&battle}, nullptr);
}

void UIRunHistoryArtifactDetails::Fill(const std::vector<const BattleEntry*>& battles, std::vector<LootPick>* picks) {
  history::DestroyRowsOf<UIRunHistoryArtifactEntry>(_listRoot);
  FirstMetMap<Data> map;
  for (const BattleEntry* b : battles)
    for (const auto& a : b->Artifacts) {
      // Only records marked as the player's are counted.
      if (!a.Player) continue;
      std::shared_ptr<ArtifactAsset> asset = ArtifactCollection::Instance().FromID(a.ArtifactID);
      // Skipping an unknown artifact before the map is indexed avoids a row without an asset.
      if (!asset) continue;
      Data& d = map[a.ArtifactID];
      d.Card = asset;
      // Each record adds one to the total, to its hero and to its battle. If two heroes have a
      // record of the same artifact in one battle, Count is 2 and so is that battle's number.
      ++d.Count;
      ++d.Hero[a.HeroID];
      if (!d.PerBattleCount.count(b->ID)) d.BattleOrder.push_back(b->ID);
      ++d.PerBattleCount[b->ID];
    }
  if (picks)
    for (const LootPick& p : *picks) {
      std::shared_ptr<ArtifactAsset> a = ArtifactCollection::Instance().FromID(p.ArtifactID);
      if (!a) continue;
      // A picked artifact with no record in these battles has no entry and is not listed.
      if (Data* d = map.find(a->ID)) d->Picks.push_back(p);
    }
  int i = 0;
  for (const auto& [id, d] : map) UIRunHistoryArtifactEntry::Create(_listRoot)->Load(d, i++ % 2 == 0);
  history::Stack(_listRoot);
}

// ---------------------------------------------------------------- summary

// clang-format off
namespace {
// Height of one track's row, used by Build and again by Load when it closes the gaps between shown
// tracks.
constexpr float TRACK_ROW_H = 44;
// Caption keys for the four fixed tracks. The last three belong to the heroes and stay empty,
// because Load writes the heroes' names there.
constexpr const char* TRACK_KEYS[7] = {"RunHistory_Mastery", "Province_Vaviru", "Province_Scorched_Lands",
                                       "Province_Uzir", "", "", ""};
}

UIRunHistorySummary* UIRunHistorySummary::Build(Transform* parent, Vector2 size) {
  GameObject* go = Page(parent, "Summary", size);
  UIRunHistorySummary* p = go->AddComponent<UIRunHistorySummary>();
  Transform* t = go->transform();
  // The order is mastery, three provinces, three heroes. Load depends on it: Caption0 to Caption3
  // belong to its bars, Caption4 to Caption6 to the heroes, and its own track array repeats the
  // same order.
  UIUnlockProgress** tracks[7] = {&p->_mastery, &p->_vaviru, &p->_scorchedLands, &p->_uzir,
                                  &p->_heroes[0], &p->_heroes[1], &p->_heroes[2]};
  const float rowH = TRACK_ROW_H;
  for (int i = 0; i < 7; ++i) {
    const float y = size.y / 2 - rowH * (static_cast<float>(i) + 0.5f);
    Text* caption = Label(t, std::string("Caption") + std::to_string(i), 16, {-size.x / 2 + 95, y}, {180, rowH - 2},
                          TextAnchor::MiddleLeft);
    if (i < 4) caption->SetText(Localizer::Get(TRACK_KEYS[i]));
    *tracks[i] = UIUnlockProgress::Create(t, std::string("Track") + std::to_string(i), {95, y}, {size.x - 190, rowH - 2});
  }
  // The Arena's timeline under the heroes' bars.
  const ArenaTimeline timeline = BuildArenaTimeline(t, {0, size.y / 2 - 3 * TRACK_ROW_H - 62}, std::min(110.0f, size.x / 10));
  p->_timeline = timeline.root;
  p->_timelineBar = timeline.bar;
  p->_timelineNodes = timeline.nodes;
  // The timeline stays hidden until Load finds the arena mode.
  p->_timeline->SetActive(false);
  // The presentation of the unlocked things, over the whole report while it runs.
  Image* panel = screen::Box(t, "Unlocked", {0.5f, 0.5f}, {0, 0}, {size.x, size.y + 160}, Color(0.03f, 0.035f, 0.05f, 0.97f));
  p->_unlockedPanel = panel->gameObject();
  Label(panel->transform(), "Caption", 22, {0, (size.y + 160) / 2 - 24}, {600, 34})->SetText(Localizer::Get("RunHistory_Unlocked"));
  GameObject* list = GameObject::Create("List", panel->transform());
  screen::Place(list, {0.5f, 0.5f}, {0, 0}, {size.x - 40, size.y});
  p->_unlockedList = list->transform();
  history::MemberButton(panel->transform(), "ContinueButton", {0, -(size.y + 160) / 2 + 28}, {200, 40},
                        Localizer::Get("RunHistory_Continue"), p, &UIRunHistorySummary::OnFanFareContinue_Clicked, 18);
  p->_unlockedPanel->SetActive(false);
  return p;
}

void UIRunHistorySummary::Start() {
  if (RunEntry* last = RunHistory::Instance().LastRun(); last && !_loaded) Load(*last);
}

void UIRunHistorySummary::OnEnable() {
  // The presentation starts once for each loaded run: Load clears the flag, and later enabling of
  // the page does not repeat it.
  if (_unlocksShown) return;
  _unlocksShown = true;
  StartCoroutine(ShowFanFare());
}

void UIRunHistorySummary::Load(RunEntry& run) {
  _loaded = true;
  _unlocksShown = false;
  // The queue and the page index are reset together. An index left over from an earlier run would
  // skip the first items of the new queue.
  _fanFareItems.clear();
  _currentUnlockPage = 0;
  LoadRun(run, "summary");
  // Start and end are fractions of a full track: mastery levels are divided by 130 and province XP
  // by 20000. XP going from 5000 to 12000 becomes 0.25 to 0.6.
  struct Bar {
    UIUnlockProgress* track;
    Province province;
    float start, end;
  };
  // clang-format on
  const Bar bars[4] = {
      {_mastery, Province::None, run.MasteryLevelStart / 130.0f, run.MasteryLevelEnd / 130.0f},
      {_vaviru, Province::Vaviru, run.VaviruStartXP / 20000.0f, run.VaviruEndXP / 20000.0f},
      {_scorchedLands, Province::Scorched_Lands, run.ScorchedLandStartXP / 20000.0f, run.ScorchedLandEndXP / 20000.0f},
      {_uzir, Province::Uzir, run.UzirStartXP / 20000.0f, run.UzirEndXP / 20000.0f}};
  const bool arena = Settings::GameMode == GameModeID::Arena;
  if (_timeline) _timeline->SetActive(arena);
  if (arena) {
    SetTimeline();
    UpdateTimeline();
  }
  for (int i = 0; i < 4; ++i) {
    const Bar& b = bars[i];
    b.track->LoadProvince(ArtifactCollection::Instance().GetProvince(b.province), this);
    b.track->UpdateProgress(b.start, b.end);
    // A bar that did not move is hidden with its caption. Comparing the floats exactly works
    // because both come from whole numbers by the same division, so equal inputs give equal
    // results. In the arena all four are hidden, which leaves the top three rows, 3 * 44 = 132
    // high, to the heroes, with the timeline centred 62 further down.
    const bool shown = !arena && b.start != b.end;
    b.track->gameObject()->SetActive(shown);
    if (Transform* caption = transform()->Find("Caption" + std::to_string(i))) caption->gameObject()->SetActive(shown);
  }
  std::shared_ptr<Squad> team = run.Team();
  const int xp[3][2] = {
      {run.Hero1StartXP, run.Hero1EndXP}, {run.Hero2StartXP, run.Hero2EndXP}, {run.Hero3StartXP, run.Hero3EndXP}};
  for (int i = 0; i < 3; ++i) {
    std::shared_ptr<HeroAsset> hero = HeroOf(team.get(), i);
    if (hero) _heroes[i]->LoadHero(hero, this);
    // Captions are found by their name, so the names given in Build must stay in step with the
    // index here. An empty slot clears the text, which removes a name left by an earlier run.
    if (Transform* caption = transform()->Find("Caption" + std::to_string(4 + i)))
      caption->gameObject()->GetComponent<engine::Text>()->SetText(hero ? hero->Localized_Name() : std::string());
    UpdateProgress(hero.get(), _heroes[i], xp[i][0], xp[i][1]);
  }
  // The shown tracks stand one under the other from the top, each beside its caption.
  const Vector2 size = RectTransform::Of(gameObject())->sizeDelta();
  UIUnlockProgress* tracks[7] = {_mastery, _vaviru, _scorchedLands, _uzir, _heroes[0], _heroes[1], _heroes[2]};
  // Counts only shown tracks, so hidden ones leave no gap. If mastery and the fourth track are the
  // first two shown, the fourth takes row 1, and its centre is 44 * 1.5 = 66 below the top.
  int row = 0;
  for (int i = 0; i < 7; ++i) {
    if (!tracks[i]->gameObject()->activeSelf()) continue;
    const float y = size.y / 2 - TRACK_ROW_H * (static_cast<float>(row++) + 0.5f);
    RectTransform::Of(tracks[i]->gameObject())->SetAnchoredPosition({95, y});
    if (Transform* caption = transform()->Find("Caption" + std::to_string(i)))
      RectTransform::Of(caption->gameObject())->SetAnchoredPosition({-size.x / 2 + 95, y});
  }
}

void UIRunHistorySummary::SetTimeline() {
  for (size_t k = 0; k < _timelineNodes.size(); ++k)
    if (_timelineNodes[k]) _timelineNodes[k]->SetIcon(ArenaTimelineKind(static_cast<int>(k)));
}

// Shows how far the arena has come. With 2 battles completed, nodes 0 and 1 are switched on, node
// 2 is switched on and also active as the current one, and the rest are off. Without an arena the
// count is 0 and no node is current.
void UIRunHistorySummary::UpdateTimeline() {
  GauntletArena* arena = GauntletArena::Instance;
  const int done = arena ? arena->TotalBattlesCompleted() : 0;
  for (int k = 0; k < static_cast<int>(_timelineNodes.size()); ++k) {
    ArenaTimelineNodeVisual* node = _timelineNodes[static_cast<size_t>(k)];
    if (!node) continue;
    // Clears the active state first, so a node that was current at an earlier update does not stay
    // so.
    node->ActivateIcon(false);
    node->ToggleIcon(k < done);
    if (arena && k == done) {
      node->ToggleIcon(true);
      node->ActivateIcon(true);
    }
  }
  // The bar spans the gaps between nodes, one fewer than the nodes: with 5 nodes and 2 battles
  // done it is 2 / 4 = 0.5 full. The size test prevents a division by zero for a single node.
  if (_timelineBar && _timelineNodes.size() > 1)
    _timelineBar->SetFillAmount(static_cast<float>(done) / static_cast<float>(_timelineNodes.size() - 1));
}

std::pair<float, float> UIRunHistorySummary::HeroPositions(int startXP, int endXP) {
  const HERO_LEVEL endLevel = XPManager::XPToLevel(endXP);
  const int next = std::max(static_cast<int>(endLevel) + 1, static_cast<int>(maxUnlocks));
  // When the level looked up here has an XP value of 0, start and end both become maxUnlocks, so
  // the track shows no movement.
  if (XPManager::LevelToXP(static_cast<HERO_LEVEL>(next)) == 0) return {maxUnlocks, maxUnlocks};
  auto position = [](int xp) {
    const HERO_LEVEL level = XPManager::XPToLevel(xp);
    const float a = static_cast<float>(XPManager::LevelToXP(level));
    float p = static_cast<float>(static_cast<int>(level));
    if (a < xp) p += a / static_cast<float>(xp);
    else if (a > xp) p += static_cast<float>(xp) / a;
    return p;
  };
  return {position(startXP), position(endXP)};
}

void UIRunHistorySummary::UpdateProgress(const HeroAsset*, UIUnlockProgress* entry, int startXP, int endXP) {
  auto [start, end] = HeroPositions(startXP, endXP);
  entry->UpdateProgress(start, end);
}

// Queues an unlocked item in the order of the calls. Null is ignored, and so is an item already
// queued; items are compared by pointer, so two separate objects count as two.
void UIRunHistorySummary::AddFanFare(const std::shared_ptr<Asset>& item) {
  if (!item) return;
  if (std::find(_fanFareItems.begin(), _fanFareItems.end(), item) != _fanFareItems.end()) return;
  _fanFareItems.push_back(item);
}

Routine UIRunHistorySummary::ShowFanFare() {
  // The queue is looked at only after the delay, so items added while it runs are still presented.
  co_await Seconds{_fanFareDelay};
  // Moving the panel behind its siblings in order draws it over them, whatever was added to the
  // page since.
  _unlockedPanel->transform()->SetAsLastSibling();
  _unlockedPanel->SetActive(true);
  // With nothing unlocked the panel is closed again in the same step, with no wait in between.
  if (_fanFareItems.empty()) _unlockedPanel->SetActive(false);
  else NextFanFareItems();
}

// Shows the next page of the queue. _currentUnlockPage is the page to show next and is raised at
// the end. With 8 items and 5 per page, the first call shows items 0 to 4 and the second 5 to 7,
// where the min stops at the end of the queue.
void UIRunHistorySummary::NextFanFareItems() {
  // The list can hold both kinds of card, so both are cleared before the next page is built.
  history::DestroyRowsOf<UICard>(_unlockedList);
  history::DestroyRowsOf<UIProvinceStoneCard>(_unlockedList);
  const int from = _currentUnlockPage * _itemsPerPage;
  const int to = std::min(static_cast<int>(_fanFareItems.size()), from + _itemsPerPage);
  for (int i = from; i < to; ++i) {
    const std::shared_ptr<Asset>& item = _fanFareItems[i];
    UICard* card = nullptr;
    // The item's real type decides the widget; an item of none of the three types takes its place
    // in the page count but shows nothing.
    if (auto artifact = std::dynamic_pointer_cast<ArtifactAsset>(item)) {
      card = UICard::Create(_unlockedList, "Unlocked");
      card->LoadArtifactAsset(artifact, _unlockedList, true, false, false, false, false, false, false, false, true);
    } else if (auto ability = std::dynamic_pointer_cast<CardAsset>(item)) {
      card = UICard::Create(_unlockedList, "Unlocked");
      card->Load(ability, _unlockedList, true);
    } else if (auto extra = std::dynamic_pointer_cast<ExtraDataAsset>(item)) {
      // Province stones: the school is the asset's first number, the amount its second.
      UIProvinceStoneCard* stones = UIProvinceStoneCard::Build(_unlockedList, {0, 0});
      stones->transform()->SetLocalScale({FANFARE_SCALE, FANFARE_SCALE, FANFARE_SCALE});
      stones->Load(static_cast<ComboType>(extra->Value_Int(0)), extra->Value_Int(1));
      // The stones are not a UICard and are already scaled, so they skip the explosion and scaling
      // below.
      continue;
    }
    if (!card) continue;
    card->CreateFanfareExplosion();
    card->transform()->SetLocalScale({FANFARE_SCALE, FANFARE_SCALE, FANFARE_SCALE});
  }
  ++_currentUnlockPage;
}

void UIRunHistorySummary::OnFanFareContinue_Clicked() {
  // The index already points past the shown page. With 8 items and 5 per page, the first click
  // finds 5 < 8 and goes on, the second finds 10 and closes the panel.
  if (_itemsPerPage * _currentUnlockPage < static_cast<int>(_fanFareItems.size())) NextFanFareItems();
  else _unlockedPanel->SetActive(false);
}
