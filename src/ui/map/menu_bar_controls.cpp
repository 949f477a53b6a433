// The menu bar's screen objects (both top bars, the hero panels, the End Turn button, the hover
// boxes), its hero panels and battle information, its buttons and the anchors rewards fly to.

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>

#include "battle/game_manager.h"
#include "battle/game_mode.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/battle_hud_indicators.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/xp_manager.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world/camera.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/all_event_records.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_ratio_adjusters.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/arena_save_game.h"
#include "persistence/hero_collection.h"
#include "persistence/squad.h"
#include "spells/game_fx_manager.h"
#include "ui/battle/battle_log.h"
#include "ui/battle/battle_overlays.h"
#include "ui/battle/flee_button.h"
#include "ui/battle/help_codex.h"
#include "ui/battle/turn_counter.h"
#include "ui/map/backpack.h"
#include "ui/map/battle_modifier_bar.h"
#include "ui/map/bug_report_window.h"
#include "ui/map/essence_portal_overlay.h"
#include "ui/map/help_status_effects.h"
#include "ui/map/learn_popup.h"
#include "ui/map/loot_drop_probability.h"
#include "ui/map/map_camera_controller.h"
#include "ui/map/map_view.h"
#include "ui/map/menu_bar.h"
#include "ui/map/menu_bar_widgets.h"
#include "ui/map/traveler_changes.h"
#include "ui/popups/camp_popup.h"
#include "ui/popups/hero_profile_popup.h"
#include "ui/popups/popup_queue.h"
#include "ui/quests/quest_screens.h"
#include "ui/shell/settings_screen.h"
#include "ui/widgets/hero_panels.h"
#include "ui/widgets/item_details.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::Place;

namespace {

const Color BAR_COLOR(0.04f, 0.05f, 0.07f, 0.94f);
const Color CAPTION_COLOR(0.72f, 0.74f, 0.78f, 1);
// Opaque: a box lies over the map and the bar, whose text would show through a see-through one.
const Color INFO_COLOR(0.05f, 0.06f, 0.09f, 1.0f);
const Color HERO_COLOR(0.07f, 0.08f, 0.11f, 0.92f);

void SetText(Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

// The hero panels: their size (the compact hero panel's), the step between them in the map's
// column and the height of the item row under each.
constexpr Vector2 PANEL_SIZE{220, 64};
constexpr float ICON_ROW_H = 20;
constexpr float PANEL_STEP = 64 + ICON_ROW_H + 8;
constexpr float MAP_PANEL_X = 8 + 220 / 2;

// The battle bar's width: it stands in the top left corner, left of the enemies' first card.
constexpr float BATTLE_BAR_W = 180;

// A panel's place in battle, from the top left: a row under the enemies' cards, right of the fury
// bar (the item rows under the panels).
Vector2 BattlePanelAt(int slot) { return {350 + 230.0f * static_cast<float>(slot), -228}; }

// A shard's difficulty as the battle popup names it (the member's name).
const char* ShardDifficultyName(Milestone m) {
  switch (m) {
    case Milestone::Easy: return "Easy";
    case Milestone::Normal: return "Normal";
    case Milestone::Hard: return "Hard";
    case Milestone::Cataclysm: return "Cataclysm";
    case Milestone::Boss: return "Boss";
    default: return "VeryEasy";
  }
}

// A hero panel's places: on the map a column at the left under the bar, each panel with its
// item row under it; in battle a row in the board's free band, right of the battle bar, each panel
// in the place of its hero's lane wherever a swap has taken the hero (its slot's place while it is
// bound to none).
void LayOutPanel(UIGauntletHeroMini* mini, int slot, bool battle) {
  if (!mini) return;
  RectTransform* rt = RectTransform::Of(mini->gameObject());
  const BoardSlot* lane = mini->Hero() ? mini->Hero()->boardSlot() : nullptr;
  if (battle) rt->SetAnchoredPosition(BattlePanelAt(lane && lane->Lane >= 0 && lane->Lane < 3 ? lane->Lane : slot));
  else
    rt->SetAnchoredPosition({MAP_PANEL_X, -UIGauntletMenuBar::BAR_HEIGHT - 8 - PANEL_SIZE.y / 2 - PANEL_STEP * slot});
}

// Where the End Turn button stands: at the right edge of the board's free band above the
// screen's middle, clear of the lanes and the hands.
constexpr Vector2 END_TURN_AT{-104, 80};
// On a phone-shaped screen: the top bar's colour runs on this far past each end (to the edges of
// any phone's screen), and the corner's buttons step in this far from a cut-out.
constexpr float PHONE_WING_W = 600, CUT_OUT_STEP = 60;

}  // namespace

// Makes the bar's objects; one function per part of the screen.
struct MenuBarBuilder {
  UIGauntletMenuBar* bar;
  Transform* root;
  // Every info box made, raised above the rest of the bar once it is built: a box under the bar
  // may open over the hero panels' column.
  std::vector<GameObject*> infoBoxes{};

  // A counter block of the top bar: a caption above its value, in a box that hovers its info box.
  Text* Counter(Transform* parent, const std::string& name, float x, float width, const std::string& captionKey,
                GameObject** group = nullptr) {
    Image* box = Box(parent, name, {0.5f, 0.5f}, {x, 0}, {width, UIGauntletMenuBar::BAR_HEIGHT}, Color(0, 0, 0, 0));
    Text* caption = Label(box->transform(), name + "Caption", 14, {0, 14}, {width, 20});
    caption->SetText(Localizer::Get(captionKey));
    caption->SetColor(CAPTION_COLOR);
    Text* value = Label(box->transform(), name + "Value", 18, {0, -10}, {width, 26});
    if (group) *group = box->gameObject();
    return value;
  }

  // An info box under the top bar at x, hidden; its title and text.
  GameObject* InfoBox(const std::string& name, float x, Text** title, Text** desc, float height = 96) {
    Image* box =
        Box(root, name, {0.5f, 1}, {x, -UIGauntletMenuBar::BAR_HEIGHT - 8 - height / 2}, {320, height}, INFO_COLOR);
    box->raycastTarget = false;
    Text* t = Label(box->transform(), "Title", 18, {0, height / 2 - 18}, {300, 26});
    t->SetFont(text::kSerifFont);
    if (title) *title = t;
    Text* d = Label(box->transform(), "Desc", 14, {0, -14}, {300, height - 40});
    d->SetAlignment(TextAnchor::UpperCenter);
    if (desc) *desc = d;
    box->gameObject()->SetActive(false);
    infoBoxes.push_back(box->gameObject());
    return box->gameObject();
  }

  void Hover(GameObject* target, std::function<void(bool)> toggle) {
    target->AddComponent<MenuBarHover>()->toggle = std::move(toggle);
  }
  // The pointer on target calls the bar's handler: with on or off, or its roll-over and roll-out.
  using RollToggle = void (UIGauntletMenuBar::*)(bool);
  using Roll = void (UIGauntletMenuBar::*)();
  void Hover(GameObject* target, RollToggle toggle) {
    Ref<UIGauntletMenuBar> self = bar;
    Hover(target, [self, toggle](bool on) {
      if (self) (self.get()->*toggle)(on);
    });
  }
  void Hover(GameObject* target, Roll over, Roll out) {
    Ref<UIGauntletMenuBar> self = bar;
    Hover(target, [self, over, out](bool on) {
      if (self) (self.get()->*(on ? over : out))();
    });
  }
  // A simple info box of fixed texts under the bar at x, kept in the bar's field.
  GameObject* FixedInfo(GameObject** field, const std::string& name, float x, const std::string& titleKey,
                        const std::string& descKey) {
    Text *t = nullptr, *d = nullptr;
    *field = InfoBox(name, x, &t, &d);
    t->SetText(Localizer::Get(titleKey));
    d->SetText(Localizer::Get(descKey));
    return *field;
  }

  // A small round count badge at the top right of a block.
  Text* Badge(Transform* parent, const std::string& name, float width) {
    Image* badge = Box(parent, name, {0.5f, 0.5f}, {width / 2 - 10, 16}, {22, 20}, Color(0.75f, 0.18f, 0.15f, 1));
    badge->raycastTarget = false;
    Text* t = Label(badge->transform(), "Count", 14, {0, 0}, {22, 20});
    badge->gameObject()->SetActive(false);
    return t;
  }

  void Exploration() {
    Image* top = Box(root, "TopBarExploration", {0.5f, 1}, {0, -UIGauntletMenuBar::BAR_HEIGHT / 2},
                     {1280, UIGauntletMenuBar::BAR_HEIGHT}, BAR_COLOR);
    bar->_topBarExploration = top->gameObject();
    Transform* t = top->transform();
    Ref<UIGauntletMenuBar> self = bar;
    // A phone's screen is wider than the bar: its colour runs on from both ends to the edges.
    for (const bool left : {true, false}) {
      Image* wing = Box(t, left ? "WingLeft" : "WingRight", {left ? 0.0f : 1.0f, 0.5f}, {0, 0},
                        {0, UIGauntletMenuBar::BAR_HEIGHT}, BAR_COLOR);
      RectTransform::Of(wing->gameObject())->SetPivot({left ? 1.0f : 0.0f, 0.5f});
      wing->raycastTarget = false;
      auto* width = wing->gameObject()->AddComponent<UniversalWidthAdjuster>();
      width->_tabletWidth = 0;
      width->_phoneWidth = PHONE_WING_W;
    }

    // Province, its sub-text and icon.
    Image* province = Box(t, "Province", {0.5f, 0.5f}, {-555, 0}, {166, 60}, Color(0, 0, 0, 0));
    bar->_provinceIcon =
        Box(province->transform(), "ProvinceIcon", {0.5f, 0.5f}, {-70, 0}, {20, 40}, Color(1, 1, 1, 0));
    bar->_provinceIcon->raycastTarget = false;
    bar->_currentProvinceText = Label(province->transform(), "ProvinceName", 18, {8, 11}, {146, 26});
    bar->_currentProvinceText->SetFont(text::kSerifFont);
    bar->_currentProvinceSubText = Label(province->transform(), "ProvinceSub", 14, {8, -13}, {146, 20});
    bar->_currentProvinceSubText->SetColor(CAPTION_COLOR);
    FixedInfo(&bar->_provinceInfoBox, "ProvinceInfoBox", -470, "MenuBar_Province_Title", "MenuBar_Province_Info");
    Hover(province->gameObject(), &UIGauntletMenuBar::OnProvince_RollToggle);

    // Act and difficulty: the act (its upper half) hovers the tier's box, the difficulty (its lower
    // half) the difficulty's.
    Image* act = Box(t, "ActDifficulty", {0.5f, 0.5f}, {-425, 0}, {94, 60}, Color(0, 0, 0, 0));
    act->raycastTarget = false;
    Image* tierHover = Box(act->transform(), "TierHover", {0.5f, 0.5f}, {0, 15}, {94, 30}, Color(0, 0, 0, 0));
    Image* difficultyHover =
        Box(act->transform(), "DifficultyHover", {0.5f, 0.5f}, {0, -15}, {94, 30}, Color(0, 0, 0, 0));
    FixedInfo(&bar->_tierInfoBox, "TierInfoBox", -400, "MenuBar_Tier_Title", "MenuBar_Tier_Info");
    Hover(tierHover->gameObject(), &UIGauntletMenuBar::OnTier_RollToggle);
    bar->_actText = Label(act->transform(), "Act", 18, {0, 11}, {94, 26});
    bar->_difficultyTitleText = Label(act->transform(), "Difficulty", 14, {0, -13}, {94, 20});
    bar->_difficultyTitleText->SetColor(CAPTION_COLOR);
    bar->_difficultyImg =
        Box(act->transform(), "DifficultyIcon", {0.5f, 0.5f}, {-40, -13}, {12, 12}, Color(1, 1, 1, 0));
    bar->_difficultyInfoBox =
        InfoBox("DifficultyInfoBox", -400, &bar->_difficultyInfoTitleText, &bar->_difficultyInfoDescText, 150);
    bar->_difficultyArenaInfoBox =
        InfoBox("DifficultyArenaInfoBox", -400, &bar->_difficultyArenaLevelText, nullptr, 60);
    Hover(difficultyHover->gameObject(), &UIGauntletMenuBar::OnDifficulty_RollToggle);

    // Day, time of day and its six highlights.
    Image* day = Box(t, "Daytime", {0.5f, 0.5f}, {-318, 0}, {116, 60}, Color(0, 0, 0, 0));
    bar->_daytimeBG =
        Box(day->transform(), "DayBG", {0.5f, 0.5f}, {0, 0}, {116, 60}, Color(0.55f, 0.45f, 0.2f, 0.25f))->gameObject();
    bar->_nighttimeBG =
        Box(day->transform(), "NightBG", {0.5f, 0.5f}, {0, 0}, {116, 60}, Color(0.15f, 0.2f, 0.45f, 0.3f))
            ->gameObject();
    bar->_currentDayText = Label(day->transform(), "Day", 18, {0, 13}, {116, 24});
    bar->_daytimeText = Label(day->transform(), "TimeOfDay", 14, {0, -8}, {116, 20});
    // clang-format off
    GameObject** marks[] = {&bar->_morningOn, &bar->_afternoonOn, &bar->_sunsetOn,
                            &bar->_eveningOn, &bar->_midnightOn, &bar->_twilightOn};
    for (int i = 0; i < 6; ++i) {
      Image* slot = Box(day->transform(), "DaySlot", {0.5f, 0.5f}, {-40.0f + 16 * i, -24}, {12, 5}, Color(0.3f, 0.3f, 0.32f, 1));
      slot->raycastTarget = false;
      Image* on = Box(slot->transform(), "On", {0.5f, 0.5f}, {0, 0}, {12, 5},
                      i < 3 ? Color(0.95f, 0.8f, 0.35f, 1) : Color(0.45f, 0.55f, 0.95f, 1));
      on->raycastTarget = false;
      *marks[i] = on->gameObject();
    }
    {
      Text* title = nullptr;
      bar->_daytimeInfoBox = InfoBox("DaytimeInfoBox", -318, &title, &bar->_currentTimeOfDayText);
      title->SetText(Localizer::Get("MenuBar_Daytime_Title"));
      Hover(day->gameObject(), &UIGauntletMenuBar::OnDaytime_Rollover, &UIGauntletMenuBar::OnDaytime_Rollout);
    }
    // The corruption marks beside the day number: beside the day block rather than in it, so that
    // resting on a mark shows its own box and not the day's as well.
    FixedInfo(&bar->_corruptionInfoBox, "CorruptionInfoBox", -318, "MenuBar_Corruption_Title", "MenuBar_Corruption_Info");
    for (float x : {-52.0f, 52.0f}) {
      Image* mark = Box(t, "CorruptionSpreads", {0.5f, 0.5f}, {-318 + x, 13}, {10, 10}, Color(0.62f, 0.12f, 0.62f, 1));
      Hover(mark->gameObject(), &UIGauntletMenuBar::OnCorruption_RollToggle);
      bar->_corruptionSpreadSprites.push_back(mark->gameObject());
    }

    // Run time.
    GameObject* runTime = nullptr;
    bar->_runTimeText = Counter(t, "RunTime", -222, 72, "MenuBar_RunTime", &runTime);

    // The threat clock: its text, bar, flash, colour strip, edge marker and milestones.
    // Its upper half (the count) hovers the turns' box, its lower half (the bar) the threat's.
    Image* threat = Box(t, "Threat", {0.5f, 0.5f}, {-34, 0}, {310, 60}, Color(0, 0, 0, 0));
    threat->raycastTarget = false;
    bar->_threatBarGroup = threat->gameObject();
    Image* turnsHover = Box(threat->transform(), "TurnsHover", {0.5f, 0.5f}, {0, 15}, {310, 30}, Color(0, 0, 0, 0));
    FixedInfo(&bar->_turnsInfoBox, "TurnsInfoBox", -34, "MenuBar_Turns_Title", "MenuBar_Turns_Info");
    Hover(turnsHover->gameObject(), &UIGauntletMenuBar::OnTurns_Rollover, &UIGauntletMenuBar::OnTurns_Rollout);
    Image* barHover = Box(threat->transform(), "ThreatHover", {0.5f, 0.5f}, {0, -15}, {310, 30}, Color(0, 0, 0, 0));
    bar->_turnsText = Label(threat->transform(), "Turns", 18, {0, 12}, {300, 26});
    bar->_turnsTrans = bar->_turnsText->transform();
    Image* back = Box(threat->transform(), "ThreatBarBack", {0.5f, 0.5f}, {0, -14}, {280, 12}, Color(0.16f, 0.17f, 0.2f, 1));
    back->raycastTarget = false;
    bar->_threatBarImage = Box(back->transform(), "ThreatBarFill", {0.5f, 0.5f}, {0, 0}, {280, 12}, Color(0.78f, 0.2f, 0.22f, 1));
    bar->_threatBarImage->SetType(Image::Type::Filled);
    bar->_threatBarImage->raycastTarget = false;
    bar->_threatBarWhiteFlashImage = Box(back->transform(), "ThreatBarFlash", {0.5f, 0.5f}, {0, 0}, {280, 12}, Color(1, 1, 1, 0));
    bar->_threatBarWhiteFlashImage->raycastTarget = false;
    Image* edge = Box(back->transform(), "ThreatBarEdge", {0.5f, 0.5f}, {-140, 0}, {3, 18}, Color(1, 0.9f, 0.7f, 1));
    edge->raycastTarget = false;
    bar->ThreatBarEdgePos = edge->transform();
    // The colour strip slides under the bar from its calm end to its dark end as the threat rises.
    Image* strip = Box(back->transform(), "ThreatColorStrip", {0.5f, 0.5f}, {140, -8}, {24, 3}, Color(0.95f, 0.6f, 0.2f, 1));
    strip->raycastTarget = false;
    bar->_threatBarSlider = strip->transform();
    bar->_threatColorLeftLimit_x = 140;
    bar->_threatColorRightLimit_x = -140;
    // Under the threat's title, the odds of the four reward rarities at this point of the run.
    bar->_threatInfoBox = InfoBox("ThreatInfoBox", -34, &bar->_threatTitleText, nullptr, 156);
    bar->_lootDropProbability = UILootDropProbability::Build(bar->_threatInfoBox->transform(), 32, 290);
    Hover(barHover->gameObject(), &UIGauntletMenuBar::OnThreat_Rollover, &UIGauntletMenuBar::OnThreat_Rollout);
    bar->_milestoneInfoBox = InfoBox("MilestoneInfoBox", -34, &bar->_milestoneInfoTitleText,
                                     &bar->_milestoneInfoDescText);
    Text *finalTitle = nullptr, *finalDesc = nullptr;
    bar->_milestoneFinalInfoBox = InfoBox("MilestoneFinalInfoBox", -34, &finalTitle, &finalDesc);
    finalTitle->SetText(Localizer::Get("Threatbar_Milstone_Final_Name"));
    finalDesc->SetText(Localizer::Get("Threatbar_Milstone_Final_Info"));
    // The milestone marks stand over the bar but outside its hover: resting on one shows the
    // milestone's box alone.
    for (int lane = 1; lane <= 3; ++lane) {
      const float x = -140 + 280 * (lane == 3 ? 1.0f : lane / 3.0f);
      Image* mark = Box(threat->transform(), "Milestone" + std::to_string(lane), {0.5f, 0.5f}, {x, -14}, {8, 16},
                        Color(0.9f, 0.9f, 0.95f, 0.8f));
      if (lane == 3) {
        Hover(mark->gameObject(), &UIGauntletMenuBar::OnMilestoneFinal_RollToggle);
      } else {
        Hover(mark->gameObject(), [self, lane](bool on) {
          if (!self) return;
          if (on) self->OnMilestone_RollOver(lane);
          else self->OnMilstone_RollOut();
        });
        // clang-format on
      }
    }

    // Hearts, gold, fragments, shard battles.
    GameObject* hearts = nullptr;
    bar->_heartsText = Counter(t, "Hearts", 160, 70, "MenuBar_Hearts", &hearts);
    bar->_heartImageFill =
        Box(hearts->transform(), "HeartsFill", {0.5f, 0.5f}, {0, -26}, {50, 4}, Color(0.85f, 0.25f, 0.3f, 1));
    bar->_heartImageFill->SetType(Image::Type::Filled);
    bar->_heartImageFill->raycastTarget = false;
    FixedInfo(&bar->_heartsInfoBox, "HeartsInfoBox", 160, "MenuBar_Hearts_Title", "MenuBar_Hearts_Info");
    Hover(hearts, &UIGauntletMenuBar::OnHearts_Rollover, &UIGauntletMenuBar::OnHearts_Rollout);
    bar->_goldText = Counter(t, "Gold", 236, 80, "MenuBar_Gold", &bar->_goldGroup);
    bar->_goldTrans = bar->_goldText->transform();
    bar->_pfx_gold =
        Box(bar->_goldGroup->transform(), "GoldSparkle", {0.5f, 0.5f}, {0, -26}, {60, 3}, Color(1, 0.85f, 0.3f, 1))
            ->gameObject();
    bar->_pfx_gold->SetActive(false);
    FixedInfo(&bar->_goldInfoBox, "GoldInfoBox", 236, "MenuBar_Gold_Title", "MenuBar_Gold_Info");
    Hover(bar->_goldGroup, &UIGauntletMenuBar::OnGold_Rollover, &UIGauntletMenuBar::OnGold_Rollout);
    GameObject* fragments = nullptr;
    bar->_fragmentsLbl = Counter(t, "Fragments", 318, 84, "MenuBar_Fragments", &fragments);
    bar->_essenceTrans = bar->_fragmentsLbl->transform();
    FixedInfo(&bar->_essenceInfoBox, "EssenceInfoBox", 318, "MenuBar_Fragments_Title", "MenuBar_Fragments_Info");
    Hover(fragments, &UIGauntletMenuBar::OnEssence_RollToggle);
    GameObject* shards = nullptr;
    bar->_completedShardsText = Counter(t, "ShardBattles", 396, 72, "MenuBar_ShardBattles", &shards);
    bar->_completedShardIconFX =
        Box(shards->transform(), "ShardsDone", {0.5f, 0.5f}, {0, -26}, {40, 3}, Color(0.45f, 0.85f, 1, 1))
            ->gameObject();
    bar->_completedShardIconFX->SetActive(false);
    FixedInfo(&bar->_completedShardBattlesInfoBox, "CompletedShardBattlesInfoBox", 396, "MenuBar_ShardBattles_Title",
              "MenuBar_ShardBattles_Info");
    Hover(shards, &UIGauntletMenuBar::OnCompletedShardBattles_RollToggle);

    // Camp, travel and the backpack: buttons with their count badges.
    Text* campLabel = nullptr;
    bar->_campBtn = screen::TextButton(t, "CampButton", {0.5f, 0.5f}, {468, 0}, {62, 44},
                                       Localizer::Get("MenuBar_Camp"), 16, &campLabel);
    bar->_campActiveImg =
        Box(bar->_campBtn->transform(), "CampActive", {0.5f, 0.5f}, {0, -19}, {40, 3}, Color(0.4f, 0.85f, 0.45f, 1))
            ->gameObject();
    bar->_campCharges = Badge(bar->_campBtn->transform(), "CampBadge", 62);
    bar->_campBtn->onClick.AddListener([self] {
      if (self) self->OnCamp_Clicked();
    });
    FixedInfo(&bar->_campInfoBox, "CampInfoBox", 440, "MenuBar_Camp_Title", "MenuBar_Camp_Info");
    Hover(bar->_campBtn->gameObject(), &UIGauntletMenuBar::OnCamp_RollToggle);
    Text* travelLabel = nullptr;
    bar->_teleportBtn = screen::TextButton(t, "TeleportButton", {0.5f, 0.5f}, {534, 0}, {62, 44},
                                           Localizer::Get("MenuBar_Travel"), 16, &travelLabel);
    bar->_fastTravelNotificationText = Badge(bar->_teleportBtn->transform(), "TeleportBadge", 62);
    bar->_teleportBossScrollFX =
        Box(bar->_teleportBtn->transform(), "TeleportReady", {0.5f, 0.5f}, {0, -19}, {40, 3}, Color(0.45f, 0.7f, 1, 1))
            ->gameObject();
    bar->_teleportBtn->onClick.AddListener([self] {
      if (self) self->OnTeleport_Clicked();
    });
    FixedInfo(&bar->_teleportInfoBox, "TeleportInfoBox", 470, "MenuBar_Travel_Title", "MenuBar_Travel_Info");
    Hover(bar->_teleportBtn->gameObject(), &UIGauntletMenuBar::OnTeleport_RollToggle);
    // The backpack answers the left button (opens) and the right one (clears the badge): it reads
    // the pointer itself rather than through a button, which hears the left one only.
    Image* backpack = Box(t, "BackpackButton", {0.5f, 0.5f}, {604, 0}, {66, 44}, screen::BUTTON_COLOR);
    Label(backpack->transform(), "Label", 16, {0, 0}, {66, 44})->SetText(Localizer::Get("MenuBar_Backpack"));
    bar->_backpackBtn = backpack->gameObject();
    bar->_backpackTrans = backpack->transform();
    Image* burst =
        Box(backpack->transform(), "ArrivalFlash", {0.5f, 0.5f}, {0, 0}, {66, 44}, Color(1, 0.95f, 0.8f, 0.35f));
    burst->raycastTarget = false;
    bar->_pfx_backpack = burst->gameObject();
    bar->_pfx_backpack->SetActive(false);
    bar->_backpackNewItemsText = Badge(backpack->transform(), "BackpackBadge", 66);
    backpack->gameObject()->AddComponent<MenuBarClick>()->click = [self](int pointerId) {
      if (self) self->OnBackback_Clicked(pointerId);
    };
    FixedInfo(&bar->_backpackInfoBox, "BackpackInfoBox", 480, "MenuBar_Backpack_Title", "MenuBar_Backpack_Info");
    Hover(bar->_backpackBtn, &UIGauntletMenuBar::OnBackpack_Rollover, &UIGauntletMenuBar::OnBackpack_Rollout);
  }

  // The map's tools in a strip under the exploration bar's right half (above the map's first
  // row of labels): the province boss, the act's super-elite, and the map, boss-stones and
  // status-help buttons. Their hover boxes open below the strip.
  void MapTools() {
    constexpr float STRIP_W = 560, STRIP_H = 42;
    // A part of the exploration bar: it goes with the bar when a battle begins.
    Image* strip = Box(bar->_topBarExploration->transform(), "MapTools", {1, 0}, {-STRIP_W / 2, -STRIP_H / 2},
                       {STRIP_W, STRIP_H}, BAR_COLOR);
    strip->raycastTarget = false;
    Transform* t = strip->transform();
    Ref<UIGauntletMenuBar> self = bar;
    // A hover box under the strip, its middle at x from the strip's middle.
    auto underBox = [&](const std::string& name, float x, float height, Text** title, Text** desc) {
      GameObject* box = InfoBox(name, 0, title, desc, height);
      RectTransform* rt = RectTransform::Of(box);
      rt->SetAnchors({1, 1}, {1, 1});
      rt->SetAnchoredPosition(
          {std::min(x - STRIP_W / 2, -170.0f), -UIGauntletMenuBar::BAR_HEIGHT - STRIP_H - 8 - height / 2});
      return box;
    };
    // A portrait with its caption and, beside it, the name.
    auto portraitBox = [&](const std::string& name, float x, float width, const std::string& captionKey,
                           Image** portrait, Text** label) {
      Image* box = Box(t, name, {0.5f, 0.5f}, {x, 0}, {width, STRIP_H - 4}, Color(0, 0, 0, 0));
      *portrait = Box(box->transform(), "Portrait", {0, 0.5f}, {20, 0}, {34, 34}, Color(1, 1, 1, 1));
      (*portrait)->SetPreserveAspect(true);
      (*portrait)->raycastTarget = false;
      const float textX = 20, textW = width - 48;
      Text* caption = Label(box->transform(), "Caption", 14, {textX, 9}, {textW, 18});
      caption->SetText(Localizer::Get(captionKey));
      caption->SetColor(CAPTION_COLOR);
      *label = Label(box->transform(), "Name", 15, {textX, -9}, {textW, 20});
      (*label)->SetFont(text::kSerifFont);
      return box;
    };

    // The province boss: its portrait and name; resting on it previews the boss.
    Image* boss = portraitBox("BossBox", -180, 200, "MenuBar_Boss", &bar->_bossPortraitImg, &bar->_bossPortraitText);
    bar->_bossBox = boss->gameObject();
    bar->_bossPortraitImg->gameObject()->SetActive(false);
    bar->_bossPortraitText->SetText("?");
    Hover(boss->gameObject(), &UIGauntletMenuBar::OnBossPortrait_RollToggle);
    bar->_bossPreviewWindow = underBox("BossPreviewWindow", -180, 170, nullptr, nullptr);
    for (auto [field, key] : {std::pair{&bar->_bossPreviewAranax, "BossInfo_Aranax"},
                              std::pair{&bar->_bossPreviewRakhzar, "BossInfo_Rakhzar"}}) {
      // The text is looked up when the preview first opens: only a boss the run meets needs one.
      Text* preview = Label(bar->_bossPreviewWindow->transform(), key, 14, {0, 0}, {300, 156});
      *field = preview->gameObject();
      preview->gameObject()->SetActive(false);
    }

    // The four acts' super-elites side by side: a question mark until the run has met one; a
    // press on a met one opens its hero profile, resting on a portrait names it.
    bar->_actQuestionSprite = Art::Icon("HeroPortraitFallback").value_or("");
    Image* elites = Box(t, "SuperElites", {0.5f, 0.5f}, {8, 0}, {164, STRIP_H - 4}, Color(0, 0, 0, 0));
    elites->raycastTarget = false;
    for (int k = 0; k < 4; ++k) {
      const float x = -60.0f + 40.0f * static_cast<float>(k);
      const std::string n = std::to_string(k + 1);
      Image* frame =
          Box(elites->transform(), "SuperElite" + n, {0.5f, 0.5f}, {x, 0}, {36, 36}, Color(0.3f, 0.26f, 0.18f, 1));
      Image* portrait = Box(frame->transform(), "Portrait", {0.5f, 0.5f}, {0, 0}, {32, 32}, Color(1, 1, 1, 1));
      portrait->SetPreserveAspect(true);
      portrait->raycastTarget = false;
      portrait->SetSprite(bar->_actQuestionSprite);
      bar->_actPortraits[static_cast<size_t>(k)] = portrait;
      Button* button = frame->gameObject()->AddComponent<Button>();
      bar->_superEliteBtns[static_cast<size_t>(k)] = button;
      button->onClick.AddListener([self, k] {
        if (self) self->OnSuperElite_Click(k + 1);
      });
      Text* title = nullptr;
      bar->_superElitePortraitBoxes[static_cast<size_t>(k)] = underBox(
          "SuperElite" + n + "InfoBox", 8 + x, 70, &title, &bar->_superElitePortraitInfos[static_cast<size_t>(k)]);
      title->SetText(Format(Localizer::Get("MenuBar_SuperElite_Act"), k + 1));
      bar->_superElitePortraitInfos[static_cast<size_t>(k)]->SetText(Localizer::Get("Unknown"));
      Hover(frame->gameObject(), [self, k](bool on) {
        if (self) self->OnSuperElite_RollToggle(k + 1, on);
      });
    }

    // The map, boss-stones and status-help buttons.
    struct Tool {
      Button** button;
      GameObject** box;
      const char* name;
      const char* labelKey;
      float x, width;
      std::function<void(UIGauntletMenuBar&)> click;
      RollToggle hover;
    } buttons[] = {
        {&bar->_mapBtn, &bar->_mapInfoBox, "Map", "MenuBar_Map", 128, 56,
         [](UIGauntletMenuBar& b) { b.OnMap_Clicked(); }, &UIGauntletMenuBar::OnMap_RollToggle},
        {&bar->_bossStonesBtn, &bar->_bossStonesInfoBox, "BossStones", "MenuBar_BossStones", 196, 68,
         [](UIGauntletMenuBar& b) { b.OnBossStones_Clicked(); }, &UIGauntletMenuBar::OnBossStones_RollToggle},
        {&bar->_helpStatusEffectsBtn, &bar->_helpStatusEffectsInfoBox, "HelpStatusEffects", "MenuBar_HelpStatusEffects",
         256, 40, [](UIGauntletMenuBar& b) { b.OnHelpStatusEffect_Clicked(); },
         &UIGauntletMenuBar::OnHelpStatusEffects_RollToggle},
    };
    for (const Tool& tool : buttons) {
      *tool.button = screen::TextButton(t, std::string(tool.name) + "Button", {0.5f, 0.5f}, {tool.x, 0},
                                        {tool.width, STRIP_H - 6}, Localizer::Get(tool.labelKey), 16);
      auto click = tool.click;
      (*tool.button)->onClick.AddListener([self, click] {
        if (self) click(*self.get());
      });
      Text *title = nullptr, *desc = nullptr;
      *tool.box = underBox(std::string(tool.name) + "InfoBox", tool.x, 96, &title, &desc);
      title->SetText(Localizer::Get(std::string(tool.labelKey) + "_Title"));
      desc->SetText(Localizer::Get(std::string(tool.labelKey) + "_Info"));
      Hover((*tool.button)->gameObject(), tool.hover);
    }

    // The codex: left of the strip, in a box of the strip's look.
    constexpr float CODEX_W = 72, CODEX_X = -STRIP_W / 2 - 4 - CODEX_W / 2;
    Image* codexTool = Box(bar->_topBarExploration->transform(), "CodexTool", {1, 0},
                           {-STRIP_W - 4 - CODEX_W / 2, -STRIP_H / 2}, {CODEX_W, STRIP_H}, BAR_COLOR);
    codexTool->raycastTarget = false;
    bar->_codexBtn = screen::TextButton(codexTool->transform(), "CodexButton", {0.5f, 0.5f}, {0, 0},
                                        {CODEX_W - 8, STRIP_H - 6}, Localizer::Get("MenuBar_Codex"), 16);
    bar->_codexBtn->onClick.AddListener([self] {
      if (self) self->OnCodex_Clicked();
    });
    Text *codexTitle = nullptr, *codexDesc = nullptr;
    bar->_codexInfoBox = underBox("CodexInfoBox", CODEX_X, 96, &codexTitle, &codexDesc);
    codexTitle->SetText(Localizer::Get("MenuBar_Codex_Title"));
    codexDesc->SetText(Localizer::Get("MenuBar_Codex_Info"));
    Hover(bar->_codexBtn->gameObject(), [self](bool on) {
      if (self && self->_codexInfoBox) self->_codexInfoBox->SetActive(on);
    });
  }

  // The battle bar stands in the top left corner, left of the enemies' first lane: the board
  // fills the screen from its top (a strip there would cover the enemies' names), and the free
  // band at the left below it holds the battle overlays' fury bar.
  void Battle() {
    Image* top = Box(root, "TopBarBattle", {0, 1}, {BATTLE_BAR_W / 2 + 5, -58}, {BATTLE_BAR_W, 96}, BAR_COLOR);
    bar->_topBarBattle = top->gameObject();
    Transform* t = top->transform();
    // The battle's kind: a plain, elite or shard box with its title, and the battle icon.
    bar->_battleIcon = Box(t, "BattleIcon", {0.5f, 0.5f}, {-80, 28}, {20, 20}, Color(1, 1, 1, 0));
    bar->_battleIcon->raycastTarget = false;
    auto kindBox = [&](const char* name, const Color& c) { return Box(t, name, {0.5f, 0.5f}, {12, 28}, {156, 32}, c); };
    Image* normal = kindBox("BattleNormal", Color(0.2f, 0.1f, 0.1f, 0.6f));
    bar->_battleNormalRO = normal->gameObject();
    bar->_battleNormalRO_TitleText = Label(normal->transform(), "BattleTitle", 18, {0, 0}, {150, 30});
    bar->_battleNormalRO_TitleText->SetFont(text::kSerifFont);
    bar->_battleNormalInfo = BattleInfo(normal->gameObject(), "BattleInfoBox");
    Image* elite = kindBox("BattleElite", Color(0.3f, 0.1f, 0.35f, 0.6f));
    bar->_battleEliteRO = elite->gameObject();
    bar->_battleEliteRO_TitleText = Label(elite->transform(), "EliteTitle", 18, {10, 0}, {126, 30});
    bar->_battleEliteRO_TitleText->SetFont(text::kSerifFont);
    bar->_battleEliteIcon = Box(elite->transform(), "EliteIcon", {0.5f, 0.5f}, {-64, 0}, {22, 22}, Color(1, 1, 1, 0));
    bar->_battleEliteIcon->raycastTarget = false;
    bar->_battleEliteIcon->SetPreserveAspect(true);
    bar->_battleEliteInfo = BattleInfo(elite->gameObject(), "EliteInfoBox");
    Image* boss = kindBox("BattleBoss", Color(0.35f, 0.08f, 0.05f, 0.7f));
    bar->_battleBossRO = boss->gameObject();
    Label(boss->transform(), "BossTitle", 18, {0, 0}, {150, 30})->SetText(Localizer::Get("MenuBar_BossBattle"));
    boss->gameObject()->AddComponent<UIGauntletBattleInfoOverlay>();
    Image* shard = kindBox("BattleShard", Color(0.1f, 0.25f, 0.35f, 0.6f));
    bar->_battleShardRO = shard->gameObject();
    // The title stands between the difficulty icon and the super elite's portrait.
    Label(shard->transform(), "ShardTitle", 16, {-4, 0}, {100, 30})->SetText(Localizer::Get("MenuBar_ShardBattle"));
    GameObject** icons[] = {&bar->_battleShardIcon_Easy, &bar->_battleShardIcon_Normal, &bar->_battleShardIcon_Hard};
    const Color shardColors[] = {Color(0.4f, 0.8f, 0.4f, 1), Color(0.9f, 0.75f, 0.3f, 1), Color(0.9f, 0.3f, 0.3f, 1)};
    // The shard's difficulty: a crystal in its colour.
    const std::string crystal = Art::Icon("MenuBar_ShardDifficulty").value_or(std::string());
    for (int i = 0; i < 3; ++i) {
      Image* icon = Box(shard->transform(), "ShardIcon", {0.5f, 0.5f}, {-66, 0}, {18, 18}, shardColors[i]);
      icon->SetSprite(crystal);
      icon->SetPreserveAspect(true);
      icon->raycastTarget = false;
      *icons[i] = icon->gameObject();
    }
    // The super elite waits in the shard box as a hooded figure until it is summoned onto the
    // board, when it goes up in a burst. Hovering the box says what the crystal and the figure are.
    bar->_battleShardInfo = BattleInfo(shard->gameObject(), "ShardInfoBox");
    Image* hooded =
        Box(shard->transform(), "SuperElitePortrait", {0.5f, 0.5f}, {62, 0}, {28, 28}, Color(0.75f, 0.65f, 0.9f, 1));
    hooded->SetSprite(Art::Icon("MenuBar_HoodedSuperElite").value_or(std::string()));
    hooded->SetPreserveAspect(true);
    hooded->raycastTarget = false;
    bar->_battleShardInfo->_superEliteGroup = hooded->gameObject();
    Image* burst =
        Box(shard->transform(), "SummonBurst", {0.5f, 0.5f}, {62, 0}, {36, 36}, Color(0.95f, 0.8f, 0.4f, 0.8f));
    burst->raycastTarget = false;
    burst->SetEnabled(false);
    bar->_battleShardInfo->_summonParticles = burst->gameObject()->AddComponent<UIPulseFX>();
    bar->_battleShardInfo->_summonParticles->_image = burst;
    // The objective and the enemies left.
    bar->_objectiveTitleText = Label(t, "ObjectiveTitle", 14, {0, 2}, {BATTLE_BAR_W - 10, 18});
    bar->_objectiveTitleText->SetColor(CAPTION_COLOR);
    Image* remaining = Box(t, "RemainingEnemies", {0.5f, 0.5f}, {0, -17}, {BATTLE_BAR_W - 10, 22}, Color(0, 0, 0, 0));
    remaining->raycastTarget = false;
    bar->_remainingEnemiesGroup = remaining->gameObject();
    bar->_objectiveRemainingText = Label(remaining->transform(), "Remaining", 17, {0, 0}, {BATTLE_BAR_W - 10, 22});
    // The battle's turn and the party's action points, side by side along the bottom; the turn
    // counter listens from the bar's own object, which lives through every battle.
    Text* turn = Label(t, "TurnCounter", 14, {-BATTLE_BAR_W / 4, -38}, {BATTLE_BAR_W / 2 - 8, 18});
    auto* counter = root->gameObject()->AddComponent<UITurnCounter>();
    counter->_label = turn;
    bar->_turnCounter = counter;
    Image* ap = Box(t, "APRow", {0.5f, 0.5f}, {BATTLE_BAR_W / 4, -38}, {BATTLE_BAR_W / 2 - 8, 18}, Color(0, 0, 0, 0));
    bar->_apText = Label(ap->transform(), "AP", 14, {0, 0}, {BATTLE_BAR_W / 2 - 8, 18});
    bar->_apInfoBox =
        BattleHoverBox("APInfoBox", {0, 1}, {BATTLE_BAR_W + 5 + 170, -106}, "MenuBar_AP_Title", "MenuBar_AP_Info", 116);
    Hover(ap->gameObject(), &UIGauntletMenuBar::OnAP_RollToggle);
    bar->ResetCurrentBattleInfo();
    top->gameObject()->SetActive(false);
  }

  // The battle information overlay of a battle box: hovering the box shows the battle's title and
  // what wins it in a box under the battle bar, as wide as the bar (clear of the enemies' first
  // lane) and above the fury bar.
  UIGauntletBattleInfoOverlay* BattleInfo(GameObject* target, const std::string& name) {
    auto* info = target->AddComponent<UIGauntletBattleInfoOverlay>();
    Image* box = Box(root, name, {0, 1}, {BATTLE_BAR_W / 2 + 5, -166}, {BATTLE_BAR_W, 100}, INFO_COLOR);
    box->raycastTarget = false;
    info->_battleTitle = Label(box->transform(), "Title", 18, {0, 30}, {BATTLE_BAR_W - 14, 26});
    info->_battleTitle->SetFont(text::kSerifFont);
    info->_battleDesc = Label(box->transform(), "Desc", 14, {0, -14}, {BATTLE_BAR_W - 14, 56});
    info->_battleDesc->SetAlignment(TextAnchor::UpperCenter);
    info->_infoBox = box->gameObject();
    info->_infoBox->SetActive(false);
    Ref<UIGauntletBattleInfoOverlay> ref = info;
    Hover(target, [ref](bool on) {
      if (ref) ref->RollToggle_InfoBox(on);
    });
    return info;
  }

  // The three squad panels in a column at the left under the bar, each with its row of item
  // icons under it (the icons open the item's details). A press on a panel opens the backpack on
  // that hero.
  void HeroPanels() {
    GameObject* panels = GameObject::Create("HeroPanels", root);
    Place(panels, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    bar->_heroPanels = panels;
    Ref<UIGauntletHeroMini>* minis[] = {&bar->_hero1, &bar->_hero2, &bar->_hero3};
    std::vector<Ref<UIGauntletArtifactMini>>* rows[] = {&bar->_artifacts1, &bar->_artifacts2, &bar->_artifacts3};
    GameObject** arrivals[] = {&bar->_pfx_heroMini1, &bar->_pfx_heroMini2, &bar->_pfx_heroMini3};
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i + 1);
      UIGauntletHeroMini* mini = UIGauntletHeroMini::Create(panels->transform(), "HeroPanel" + n, true);
      *minis[i] = mini;
      Transform* t = mini->transform();
      RectTransform* rt = RectTransform::Of(mini->gameObject());
      rt->SetAnchors({0, 1}, {0, 1});
      // The pile counts read as captions beside their numbers.
      for (auto [label, key] : {std::pair{mini->_drawPileText, "MenuBar_DrawPile"},
                                std::pair{mini->_discardPileText, "MenuBar_DiscardPile"}}) {
        if (!label) continue;
        label->SetAlignment(TextAnchor::MiddleRight);
        Text* caption = Label(label->transform()->parent(), "Caption", 14, {-6, 0}, {56, 22});
        caption->SetText(Localizer::Get(key));
        caption->SetAlignment(TextAnchor::MiddleLeft);
        caption->SetColor(CAPTION_COLOR);
      }
      // The hero's stats beside the panel while the pointer rests on it.
      if (UIGauntletHeroStats* stats = mini->Stats()) {
        RectTransform* srt = RectTransform::Of(stats->gameObject());
        srt->SetAnchoredPosition({PANEL_SIZE.x / 2 + 172, 0});
        Ref<UIGauntletHeroMini> m = mini;
        Hover(mini->gameObject(), [m](bool on) {
          if (m) m->ToggleStats(on);
        });
      }
      GameObject* row = GameObject::Create("ItemIcons" + n, t);
      Place(row, {0.5f, 0.5f}, {0, -PANEL_SIZE.y / 2 - ICON_ROW_H / 2 - 2}, {PANEL_SIZE.x, ICON_ROW_H});
      bar->_artifactRows[i] = row;
      for (int k = 0; k < UIGauntletMenuBar::ICONS_PER_ROW; ++k) {
        constexpr float W = 40, GAP = 4;
        // A frame in the item's rarity colour round its picture, drawn whole (not stretched).
        Image* icon = Box(row->transform(), "ItemIcon", {0.5f, 0.5f}, {(k - 2) * (W + GAP), 0}, {W, ICON_ROW_H},
                          Color(0.4f, 0.4f, 0.45f, 1));
        Image* picture =
            Box(icon->transform(), "Picture", {0.5f, 0.5f}, {0, 0}, {W - 4, ICON_ROW_H - 2}, Color(1, 1, 1, 1));
        picture->SetPreserveAspect(true);
        picture->raycastTarget = false;
        auto* slot = icon->gameObject()->AddComponent<UIGauntletArtifactMini>();
        slot->_artifactImage = picture;
        // The flash when the item fires in battle: a bright burst over the icon that fades.
        Image* flash = Box(icon->transform(), "ItemFX", {0.5f, 0.5f}, {0, 0}, {W + 8, ICON_ROW_H + 8},
                           Color(1, 0.92f, 0.55f, 0.9f));
        flash->raycastTarget = false;
        flash->SetEnabled(false);
        slot->_artifactFX = flash->gameObject()->AddComponent<UIPulseFX>();
        slot->_artifactFX->_image = flash;
        icon->gameObject()->SetActive(false);
        rows[i]->push_back(slot);
      }
      auto flash = [&](const char* name, const Color& c) {
        Image* f = Box(t, name, {0.5f, 0.5f}, {0, 0}, PANEL_SIZE, c);
        f->raycastTarget = false;
        f->gameObject()->SetActive(false);
        return f->gameObject();
      };
      bar->_pfx_heal[i] = flash("HealFlash", Color(0.4f, 1, 0.5f, 0.25f));
      *arrivals[i] = flash("ArrivalFlash", Color(1, 0.95f, 0.8f, 0.3f));
      Ref<UIGauntletMenuBar> self = bar;
      mini->gameObject()->AddComponent<MenuBarClick>()->click = [self, i](int) {
        if (self) self->OnPortrait_Clicked(i + 1);
      };
      mini->gameObject()->SetActive(false);
    }
    // The party's rations under the column: a part of the exploration bar, gone in battle.
    constexpr float RATIONS_Y = -8 - 3 * PANEL_STEP - 14;
    GameObject* rations = nullptr;
    bar->_rationsText = ColumnRow("Rations", RATIONS_Y, "MenuBar_Rations", &rations);
    bar->_rationsInfoBox = BesideBox("RationsInfoBox", RATIONS_Y, "MenuBar_Rations_Title", "MenuBar_Rations_Info");
    Hover(rations, &UIGauntletMenuBar::OnRations_Rollover, &UIGauntletMenuBar::OnRations_Rollout);
    TeamLevelAndBugReport(RATIONS_Y);

    // The damage flash over the whole column.
    Image* damage = Box(panels->transform(), "DamageFlash", {0, 1}, {0, 0}, {PANEL_SIZE.x, 3 * PANEL_STEP},
                        Color(1, 0.2f, 0.2f, 0.2f));
    damage->raycastTarget = false;
    RectTransform::Of(damage->gameObject())
        ->SetAnchoredPosition({MAP_PANEL_X, -UIGauntletMenuBar::BAR_HEIGHT - 8 - 1.5f * PANEL_STEP});
    bar->_pfx_damage = damage->gameObject();
    bar->_pfx_damage->SetActive(false);
    bar->_heroMiniTrans = bar->_hero1->transform();
    bar->_objectsToHideDuringBattle.push_back(bar->_topBarExploration);
  }

  // A row of the map's column under the hero panels, at y from the exploration bar's bottom: its
  // caption at the left, its value (handed back) at the right; a part of the exploration bar.
  Text* ColumnRow(const std::string& name, float y, const std::string& captionKey, GameObject** row) {
    Image* box =
        Box(bar->_topBarExploration->transform(), name, {0, 0}, {MAP_PANEL_X, y}, {PANEL_SIZE.x, 28}, HERO_COLOR);
    Text* caption = Label(box->transform(), "Caption", 15, {-40, 0}, {128, 24});
    caption->SetText(Localizer::Get(captionKey));
    caption->SetAlignment(TextAnchor::MiddleLeft);
    caption->SetColor(CAPTION_COLOR);
    Text* value = Label(box->transform(), "Value", 16, {70, 0}, {64, 24});
    value->SetAlignment(TextAnchor::MiddleRight);
    *row = box->gameObject();
    return value;
  }
  // The hover box of a column row: beside it, clear of the column.
  GameObject* BesideBox(const std::string& name, float y, const std::string& titleKey, const std::string& descKey) {
    Text *title = nullptr, *desc = nullptr;
    GameObject* box = InfoBox(name, 0, &title, &desc);
    RectTransform* rt = RectTransform::Of(box);
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetAnchoredPosition({PANEL_SIZE.x + 16 + 160, -UIGauntletMenuBar::BAR_HEIGHT + y});
    title->SetText(Localizer::Get(titleKey));
    desc->SetText(Localizer::Get(descKey));
    return box;
  }

  // Under the rations (at rationsY): the squad's level; the bug-report button; their hover boxes,
  // and the window the button opens.
  void TeamLevelAndBugReport(float rationsY) {
    Ref<UIGauntletMenuBar> self = bar;
    const float levelY = rationsY - 32;
    GameObject* level = nullptr;
    bar->_teamLevelText = ColumnRow("TeamLevel", levelY, "MenuBar_TeamLevel", &level);
    bar->_teamLevelInfoBox = BesideBox("TeamLevelInfoBox", levelY, "MenuBar_TeamLevel_Title", "MenuBar_TeamLevel_Info");
    Hover(level, &UIGauntletMenuBar::OnTeamLevel_Rollover, &UIGauntletMenuBar::OnTeamLevel_Rollout);

    // The bug-report button keeps clear of the map's nodes: in the screen's bottom right corner,
    // its hover box above it.
    constexpr Vector2 REPORT_SIZE{132, 36};
    constexpr float REPORT_Y = 720 - UIGauntletMenuBar::BAR_HEIGHT - 8 - REPORT_SIZE.y / 2;
    Button* report =
        screen::TextButton(bar->_topBarExploration->transform(), "BugReportButton", {1, 0},
                           {-REPORT_SIZE.x / 2 - 6, -REPORT_Y}, REPORT_SIZE, Localizer::Get("MenuBar_BugReport"), 15);
    bar->_bugReportBtn = report->gameObject();
    StepInOnACutOut(bar->_bugReportBtn);
    report->onClick.AddListener([self] {
      if (self) self->OnBugReport_Clicked();
    });
    Text *reportTitle = nullptr, *reportDesc = nullptr;
    bar->_bugReportInfoBox = InfoBox("BugReportInfoBox", 0, &reportTitle, &reportDesc);
    RectTransform* box = RectTransform::Of(bar->_bugReportInfoBox);
    box->SetAnchors({1, 0}, {1, 0});
    box->SetAnchoredPosition({-170, 8 + REPORT_SIZE.y + 8 + 48});
    reportTitle->SetText(Localizer::Get("MenuBar_BugReport_Title"));
    reportDesc->SetText(Localizer::Get("MenuBar_BugReport_Info"));
    Hover(bar->_bugReportBtn, &UIGauntletMenuBar::OnBugReport_RollToggle);
    bar->_bugReportWindow = UIBugReportWindow::Create(root->parent() ? root->parent() : root);

    // The settings and quit buttons beside it, their boxes where the bug report's opens.
    struct Corner {
      Button** button;
      GameObject** box;
      const char* name;
      const char* key;
      float right, width;
      void (UIGauntletMenuBar::*click)();
      RollToggle hover;
    } corner[] = {
        {&bar->_settingsBtn, &bar->_settingsInfoBox, "Settings", "MenuBar_Settings", REPORT_SIZE.x + 6 + 6, 104,
         &UIGauntletMenuBar::OnSettings_Clicked, &UIGauntletMenuBar::OnSettings_RollToggle},
        {&bar->_quitBtn, &bar->_quitInfoBox, "Quit", "MenuBar_Quit", REPORT_SIZE.x + 6 + 6 + 104 + 6, 72,
         &UIGauntletMenuBar::OnQuit_Clicked, &UIGauntletMenuBar::OnQuit_RollToggle},
    };
    for (const Corner& c : corner) {
      *c.button =
          screen::TextButton(bar->_topBarExploration->transform(), std::string(c.name) + "Button", {1, 0},
                             {-c.right - c.width / 2, -REPORT_Y}, {c.width, REPORT_SIZE.y}, Localizer::Get(c.key), 15);
      StepInOnACutOut((*c.button)->gameObject());
      auto click = c.click;
      (*c.button)->onClick.AddListener([self, click] {
        if (self) (self.get()->*click)();
      });
      Text *title = nullptr, *desc = nullptr;
      *c.box = InfoBox(std::string(c.name) + "InfoBox", 0, &title, &desc);
      RectTransform* rt = RectTransform::Of(*c.box);
      rt->SetAnchors({1, 0}, {1, 0});
      rt->SetAnchoredPosition({-170, 8 + REPORT_SIZE.y + 8 + 48});
      title->SetText(Localizer::Get(std::string(c.key) + "_Title"));
      desc->SetText(Localizer::Get(std::string(c.key) + "_Info"));
      Hover((*c.button)->gameObject(), c.hover);
    }
  }

  void EndTurn() {
    bar->_endTurnButton = screen::TextButton(root, "EndTurnButton", {1, 0.5f}, END_TURN_AT, {180, 56},
                                             Localizer::Get(EndTurnButtonVisual::PLAYER_TURN_KEY), 22);
    bar->_endTurn = bar->_endTurnButton->gameObject();
    bar->_endTurnVisual = bar->_endTurn->AddComponent<EndTurnButtonVisual>();
    bar->_endTurnVisual->_endTurnText = bar->_endTurn->GetComponentInChildren<Text>(true);
    // The battle overlays' rings and cover of the turn, and their rule for ending it.
    bar->_endTurnLook = BattleOverlays::DressEndTurnButton(bar->_endTurn);
    Ref<UIGauntletMenuBar> self = bar;
    bar->_endTurnButton->onClick.AddListener([self] {
      if (self) self->OnEndTurn_Clicked();
    });
    bar->_endTurn->SetActive(false);
  }

  // The battle log's button: at the top right, clear of the enemies' last lane; in battle only.
  void BattleLog() {
    Button* button = screen::TextButton(root, "BattleLogButton", {1, 1}, {-100, -30}, {180, 44},
                                        Localizer::Get("BattleLog_Title"), 18);
    bar->_battleLogBtn = button->gameObject();
    Ref<UIGauntletMenuBar> self = bar;
    button->onClick.AddListener([self] {
      if (self) self->OnBattleLog_Clicked();
    });
    // Its box to the left, clear of the flee button's below.
    bar->_battleLogInfoBox =
        BattleHoverBox("BattleLogInfoBox", {1, 1}, {-350, -60}, "MenuBar_BattleLog_Title", "MenuBar_BattleLog_Info");
    Hover(bar->_battleLogBtn, &UIGauntletMenuBar::OnBattleLog_RollToggle);
    bar->_battleLogBtn->SetActive(false);

    // The flee button under it, with its countdown.
    bar->_fleeBtn = UIGauntletRunBtn::Create(root, {1, 1}, {-100, -78}, {180, 40});
    bar->_fleeInfoBox = BattleHoverBox("FleeInfoBox", {1, 1}, {-170, -170}, "MenuBar_Flee_Title", "MenuBar_Flee_Info");
    Hover(bar->_fleeBtn->gameObject(), &UIGauntletMenuBar::OnFlee_RollToggle);
    bar->_fleeBtn->gameObject()->SetActive(false);

    // What a lane swap costs, above the End Turn button.
    Image* swaps = Box(root, "TurnSwaps", {1, 0.5f}, {END_TURN_AT.x, END_TURN_AT.y + 46}, {180, 26}, BAR_COLOR);
    bar->_turnSwapText = Label(swaps->transform(), "Count", 15, {0, 0}, {172, 24});
    bar->_turnSwapInfoBox = BattleHoverBox("TurnSwapInfoBox", {1, 0.5f}, {END_TURN_AT.x - 60, END_TURN_AT.y + 130},
                                           "MenuBar_TurnSwap_Title", "MenuBar_TurnSwap_Info", 116);
    Hover(swaps->gameObject(), &UIGauntletMenuBar::OnTurnSwap_RollToggle);
    swaps->gameObject()->SetActive(false);
  }

  // A phone's cut-out or rounded corner takes part of the screen's edge: the corner's buttons step
  // in from it there, and keep their place on a screen without one.
  static void StepInOnACutOut(GameObject* button) {
    auto* x = button->AddComponent<UniversalTransformXAdjuster>();
    x->_tabletLocalXPos = RectTransform::Of(button)->anchoredPosition().x;
    x->_phoneLocalXPos = x->_tabletLocalXPos - CUT_OUT_STEP;
  }

  // A hover box of the battle's controls at a place of its own.
  GameObject* BattleHoverBox(const std::string& name, Vector2 anchor, Vector2 at, const std::string& titleKey,
                             const std::string& descKey, float height = 96) {
    Text *title = nullptr, *desc = nullptr;
    GameObject* box = InfoBox(name, 0, &title, &desc, height);
    RectTransform* rt = RectTransform::Of(box);
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(at);
    title->SetText(Localizer::Get(titleKey));
    desc->SetText(Localizer::Get(descKey));
    return box;
  }

  // The quest log's button: on the exploration bar, under the map tools at the right edge, shown
  // while a quest is active; the log itself beside the bar (it stays open over a battle's start).
  void QuestLog() {
    constexpr float W = 110, H = 40;
    Button* button = screen::TextButton(bar->_topBarExploration->transform(), "QuestLogButton", {1, 0},
                                        {-W / 2 - 4, -42 - 6 - H / 2}, {W, H}, Localizer::Get("MenuBar_QuestLog"), 18);
    bar->_questLogBtn = button->gameObject();
    Ref<UIGauntletMenuBar> self = bar;
    button->onClick.AddListener([self] {
      if (self) self->OnQuestLog_Clicked();
    });
    // The tracker's notification: a mark on the button's corner while a quest can be claimed.
    Image* notify = Box(button->transform(), "QuestNotify", {1, 1}, {-6, -6}, {12, 12}, Color(1, 0.81f, 0.36f, 1));
    notify->raycastTarget = false;
    // Its box under it, at the right edge.
    FixedInfo(&bar->_questLogInfoBox, "QuestLogInfoBox", 0, "MenuBar_QuestLog_Title", "MenuBar_QuestLog_Info");
    RectTransform* box = RectTransform::Of(bar->_questLogInfoBox);
    box->SetAnchors({1, 1}, {1, 1});
    box->SetAnchoredPosition({-170, -UIGauntletMenuBar::BAR_HEIGHT - 42 - 6 - H - 8 - 48});
    Hover(bar->_questLogBtn, &UIGauntletMenuBar::OnQuestLog_RollToggle);
    bar->_questLogBtn->SetActive(false);
    bar->_questLogWindow = UIQuestLog::Create(root->parent() ? root->parent() : root);
    bar->_questTracker = UIQuestTracker::Create(bar->_topBarExploration->transform(), notify->gameObject());
  }

  // The change indicator stands at the squad's marker on the map: its anchor is moved there when
  // a change shows.
  void Changes() {
    GameObject* anchor = GameObject::Create("ChangesAnchor", root);
    Place(anchor, {0.5f, 0.5f}, {0, 0}, {0, 0});
    bar->_changesAnchor = anchor;
    bar->_travelerChanges = UIGauntletTravelerChanges::Create(anchor->transform());
    GameObject* modifiers = GameObject::Create("BattleModifiersAnchor", root);
    Place(modifiers, {0.5f, 1}, {0, -UIGauntletMenuBar::BAR_HEIGHT - 30}, {10, 10});
    bar->_battleModifierTrans = modifiers->transform();
  }

  // The day or night announcement in the middle of the screen.
  void TimePopup() {
    Image* popup = Box(root, "TimePopup", {0.5f, 0.5f}, {0, 140}, {300, 60}, Color(0.05f, 0.06f, 0.09f, 0.9f));
    popup->raycastTarget = false;
    bar->_timePopupBG = popup->gameObject();
    bar->_timePopupText = Label(popup->transform(), "TimePopupText", 24, {16, 0}, {240, 40});
    bar->_timePopupText->SetFont(text::kSerifFont);
    bar->_timeMorningIcon =
        Box(popup->transform(), "Morning", {0.5f, 0.5f}, {-120, 0}, {24, 24}, Color(0.95f, 0.8f, 0.35f, 1))
            ->gameObject();
    bar->_timeEveningIcon =
        Box(popup->transform(), "Evening", {0.5f, 0.5f}, {-120, 0}, {24, 24}, Color(0.45f, 0.55f, 0.95f, 1))
            ->gameObject();
    popup->gameObject()->SetActive(false);
  }
};

UIGauntletMenuBar* UIGauntletMenuBar::Build(Transform* parent) {
  GameObject* root = GameObject::Create("MenuBar", parent);
  root->SetActive(false);
  screen::MakeScreenCanvas(root, SORTING_ORDER);
  // The bar's canvas matches the screen's height on a phone and its width on a tablet.
  root->GetComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  root->AddComponent<UniversalRatioScaler>();
  UIGauntletMenuBar* bar = root->AddComponent<UIGauntletMenuBar>();
  MenuBarBuilder b{bar, root->transform()};
  b.Exploration();
  b.Battle();
  b.MapTools();
  b.HeroPanels();
  b.EndTurn();
  b.BattleLog();
  b.QuestLog();
  b.Changes();
  b.TimePopup();
  for (GameObject* box : b.infoBoxes) box->transform()->SetAsLastSibling();
  root->SetActive(true);
  return bar;
}

// ---- hero panels ----

namespace {

// The local side's hero of a squad slot (0 to 2), or null.
HeroVisual* LocalHero(int slot) {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  return local && local->heroes ? local->heroes->GetInLane(slot + 1) : nullptr;
}

// The current team's hero of a slot has an asset of a real hero.
bool RealHero(int slot) {
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  if (!team) return false;
  const std::vector<const Squad::Hero*> heroes = std::as_const(*team).Heroes();
  if (slot >= static_cast<int>(heroes.size()) || !heroes[slot] || !heroes[slot]->Asset) return false;
  return heroes[slot]->Asset->Type != HeroType::DoNotUse;
}

Color RarityColor(Artifact::Rarity r) {
  switch (r) {
    case Artifact::Rarity::Rare: return Color(0.3f, 0.55f, 0.95f, 1);
    case Artifact::Rarity::Epic: return Color(0.65f, 0.35f, 0.9f, 1);
    case Artifact::Rarity::Legendary: return Color(0.95f, 0.6f, 0.2f, 1);
    case Artifact::Rarity::Heirloom: return Color(0.9f, 0.8f, 0.35f, 1);
    default: return Color(0.6f, 0.62f, 0.65f, 1);
  }
}

// An icon of a row takes an item, or the card of the hero's passive: its picture, tinted by the
// item's rarity.
void ShowIcon(UIGauntletArtifactMini& icon, const std::shared_ptr<ArtifactAsset>& item,
              const std::shared_ptr<CardAsset>& card) {
  if (Image* image = icon._artifactImage) {
    // The rarity tints the frame; the picture keeps its own colours.
    if (Image* frame = icon.GetComponent<Image>(); frame && frame != image)
      frame->SetColor(item ? RarityColor(item->Rarity) : Color(0.35f, 0.75f, 0.7f, 1));
    image->SetColor(Color(1, 1, 1, 1));
    if (card) image->SetSprite(Art::CardPictureOf(*card));
    else if (item && item->ActiveCard) image->SetSprite(Art::CardPictureOf(*item->ActiveCard.get()));
    else image->SetSprite("");
  }
  if (card) icon.LoadCard(card);
  else icon.LoadArtifact(item);
}

void ClearIcon(UIGauntletArtifactMini& icon) {
  icon.LoadArtifact(nullptr);
  icon.gameObject()->SetActive(false);
}

}  // namespace

UIGauntletHeroMini* UIGauntletMenuBar::HeroMini(int slot) const {
  switch (slot) {
    case 0: return _hero1.get();
    case 1: return _hero2.get();
    case 2: return _hero3.get();
    default: return nullptr;
  }
}

const std::vector<Ref<UIGauntletArtifactMini>>& UIGauntletMenuBar::HeroArtifacts(int slot) const {
  static const std::vector<Ref<UIGauntletArtifactMini>> none;
  switch (slot) {
    case 0: return _artifacts1;
    case 1: return _artifacts2;
    case 2: return _artifacts3;
    default: return none;
  }
}

void UIGauntletMenuBar::FollowHeroHealth(int slot) {
  UIGauntletHeroMini* mini = HeroMini(slot);
  HeroVisual* hero = mini ? mini->Hero() : nullptr;
  if (!hero || !mini->gameObject()->activeSelf()) return;
  const std::pair<int, int> now{hero->Health(), hero->MaxHealth()};
  if (now == _shownHealth[slot]) return;
  _shownHealth[slot] = now;
  mini->SetHeroStats(hero);
  if (_previewDamage > 0) mini->ShowPreviewDamage(_previewDamage);
}

void UIGauntletMenuBar::UpdateRations() {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (local) SetText(_rationsText, std::to_string(local->Rations()));
}

void UIGauntletMenuBar::UpdateTurnSwaps() {
  GameManager_Gauntlet* run = Run();
  if (!run) return;
  // A swap is not counted: any hero that can move may swap, and the dragged hero pays its move cost
  // (1 AP unless something lowers it). The box says so rather than count down a limit no rule has.
  SetText(_turnSwapText, Format(Localizer::Get("MenuBar_TurnSwapCost"), 1));
}

uint64_t UIGauntletMenuBar::QuietFrames(const engine::FrameSpan& coming) const {
  for (int i = 0; i < 3; ++i) {
    const UIGauntletHeroMini* mini = HeroMini(i);
    const HeroVisual* hero = mini ? mini->Hero() : nullptr;
    if (hero && mini->gameObject()->activeSelf() && std::pair{hero->Health(), hero->MaxHealth()} != _shownHealth[i])
      return 0;
  }
  GameManager* gm = GameManager::Instance;
  const Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (local && _rationsText && _rationsText->text() != std::to_string(local->Rations())) return 0;
  const GameManager_Gauntlet* run = Run();
  if (run && _turnSwapText && _turnSwapText->text() != Format(Localizer::Get("MenuBar_TurnSwapCost"), 1)) return 0;
  UIGauntletNode* node = run ? run->CurrentMapNode() : nullptr;
  return node == _provinceNode.get() ? coming.frames : 0;
}

void UIGauntletMenuBar::LateUpdate() {
  // The panels follow their heroes' health between the run's own refreshes, the counters the
  // run's rations and swaps.
  for (int i = 0; i < 3; ++i) FollowHeroHealth(i);
  UpdateRations();
  UpdateTurnSwaps();
  UpdateAPText();
  // The province follows the squad's node: a move or a new province shows at once.
  GameManager_Gauntlet* run = Run();
  UIGauntletNode* node = run ? run->CurrentMapNode() : nullptr;
  if (node != _provinceNode.get()) {
    _provinceNode = node;
    UpdateProvinceText();
    UpdateBossPortrait(node && node->Province ? node->Province->Map() : Province::None);
  }
}

void UIGauntletMenuBar::UpdateHeroMiniPortraits(bool updateArtifactMinis) {
  for (int i = 0; i < 3; ++i) {
    UIGauntletHeroMini* mini = HeroMini(i);
    if (!mini) continue;
    HeroVisual* hero = LocalHero(i);
    mini->SetHeroStats(hero);
    _shownHealth[i] = hero ? std::pair{hero->Health(), hero->MaxHealth()} : std::pair{0, 0};
    mini->gameObject()->SetActive(RealHero(i) && hero);
    // A hero's move refreshes the panels: in battle each one goes with its hero to its new lane.
    LayOutPanel(mini, i, _topBarBattle && _topBarBattle->activeSelf());
  }
  // The squad's level follows its heroes (an award between refreshes raises EventTeamLevel).
  UpdateTeamLevel(XPManager::TeamLevel());
  if (!updateArtifactMinis) return;
  for (int i = 0; i < 3; ++i)
    for (const Ref<UIGauntletArtifactMini>& icon : HeroArtifacts(i))
      if (icon) ClearIcon(*icon.get());
  for (int i = 0; i < 3; ++i) {
    UIGauntletHeroMini* mini = HeroMini(i);
    HeroVisual* hero = mini ? mini->Hero() : nullptr;
    const std::vector<Ref<UIGauntletArtifactMini>>& row = HeroArtifacts(i);
    if (!hero || row.empty()) continue;
    auto show = [&](size_t at, const std::shared_ptr<ArtifactAsset>& item, const std::shared_ptr<CardAsset>& card) {
      if (at >= row.size() || !row[at]) return;
      ShowIcon(*row[at].get(), item, card);
      row[at]->gameObject()->SetActive(true);
    };
    if (hero->heroAsset && !hero->heroAsset->Passives.empty() && hero->heroAsset->Passives.front().Card)
      show(0, nullptr, hero->heroAsset->Passives.front().Card.get());
    if (!hero->heroDeck) continue;
    size_t next = 1;
    const auto& items = hero->heroDeck->Artifacts();
    auto heirloom = std::find_if(items.begin(), items.end(),
                                 [](const auto& a) { return a && a->Rarity == Artifact::Rarity::Heirloom; });
    if (heirloom != items.end()) show(next++, *heirloom, nullptr);
    for (const auto& item : items) {
      if (!item || item->ActiveCard || item->Rarity == Artifact::Rarity::Boon ||
          item->Rarity == Artifact::Rarity::Heirloom)
        continue;
      GameLog::Normal("Loading Artifacts for Hero " + std::to_string(i + 1) + " - " + item->name);
      // A row holds as many items as it has icons; the rest stay in the backpack's view.
      show(next++, item, nullptr);
    }
  }
}

void UIGauntletMenuBar::ToggleHeroArtifactIcons(bool on) {
  for (int i = 0; i < 3; ++i) {
    Show(_artifactRows[i], RealHero(i));
    const std::vector<Ref<UIGauntletArtifactMini>>& row = HeroArtifacts(i);
    for (size_t k = 0; k < row.size() && k < ICONS_PER_ROW; ++k)
      if (UIGauntletArtifactMini* icon = row[k].get()) icon->gameObject()->SetActive(on && icon->ArtifactInSlot);
  }
}

void UIGauntletMenuBar::ToggleHeroMiniDeckSize(bool on) {
  for (int i = 0; i < 3; ++i)
    if (UIGauntletHeroMini* mini = HeroMini(i)) mini->ToggleDrawDiscardPile(on);
}

void UIGauntletMenuBar::PreviewDamagePortraitMini(int amount) {
  _previewDamage = std::max(0, amount);
  for (int i = 0; i < 3; ++i)
    if (UIGauntletHeroMini* mini = HeroMini(i)) mini->ShowPreviewDamage(_previewDamage);
}

UIGauntletHeroMini* UIGauntletMenuBar::GetHeroPortraitMini(const HeroAsset* hero) const {
  if (!hero) return nullptr;
  for (int i = 0; i < 3; ++i)
    if (UIGauntletHeroMini* mini = HeroMini(i); mini && mini->Hero() && mini->Hero()->heroAsset.get() == hero)
      return mini;
  return nullptr;
}

void UIGauntletMenuBar::ResetHeroMiniShardFragments() {
  for (int i = 0; i < 3; ++i)
    if (UIGauntletHeroMini* mini = HeroMini(i)) mini->ClearBoonDisplay();
}

void UIGauntletMenuBar::ShowBoon(HeroVisual* hero, ArtifactAsset* boon, bool shown) {
  UIGauntletHeroMini* mini = hero && boon ? GetHeroPortraitMini(hero->heroAsset.get()) : nullptr;
  if (!mini || !hero->heroDeck) return;
  // The panel keeps the hero's own record of the boon: the one its deck holds.
  const auto& items = hero->heroDeck->Artifacts();
  auto held = std::find_if(items.begin(), items.end(), [boon](const auto& a) { return a.get() == boon; });
  if (held == items.end()) return;
  if (shown) mini->AddBoonDisplay(*held);
  else mini->RemoveBoonDisplay(*held);
}

// ---- battle and exploration ----

void UIGauntletMenuBar::ToggleBattleMenuBar(bool on) {
  Show(_topBarBattle, on);
  Show(_battleLogBtn, on);
  Show(_fleeBtn ? _fleeBtn->gameObject() : nullptr, on);
  Show(_turnSwapText ? _turnSwapText->transform()->parent()->gameObject() : nullptr, on);
  if (!on) {
    Show(_fleeInfoBox, false);
    Show(_turnSwapInfoBox, false);
  }
  Show(_topBarExploration, !on);
  for (int i = 0; i < 3; ++i) LayOutPanel(HeroMini(i), i, on);
  if (UIGauntletBattleModifierManager* modifiers = UIGauntletBattleModifierManager::Of(Run()))
    modifiers->LayOutForBattle(on);
}

void UIGauntletMenuBar::ToggleHideUIOnWorldMap(bool on) {
  for (GameObject* go : _objectsToHideOnWorldMap) Show(go, on);
  UpdateHeroMiniPortraits(true);
}

void UIGauntletMenuBar::ToggleHideUIDuringBattle(bool on) {
  for (GameObject* go : _objectsToHideDuringBattle) Show(go, on);
  UpdateHeroMiniPortraits(true);
}

void UIGauntletMenuBar::ToggleShowObjectsDuringBattle(bool on) {
  for (GameObject* go : _objectsToShowDuringBattle) Show(go, on);
}

void UIGauntletMenuBar::ResetCurrentBattleInfo() {
  for (GameObject* go : {_battleNormalRO, _battleEliteRO, _battleShardRO, _battleBossRO, _battleShardIcon_Easy,
                         _battleShardIcon_Normal, _battleShardIcon_Hard})
    Show(go, false);
}

void UIGauntletMenuBar::ShowCurrentBattleInfo() {
  ResetCurrentBattleInfo();
  if (!Run()) return;
  using T = GauntletNodeType;
  const T kind = Run()->CurrentNodeType();
  if (kind == T::WorldEvent_MonsterBoss) return;
  if (kind == T::Monster || kind == T::MonsterElite || kind == T::CustomMonster || kind == T::CustomEliteMonster) {
    // An elite's box says so in its title; either box's hover tells the battle and what wins it.
    const bool elite = kind == T::MonsterElite || kind == T::CustomEliteMonster;
    Show(elite ? _battleEliteRO : _battleNormalRO, true);
    if (UIGauntletBattleInfoOverlay* info = (elite ? _battleEliteInfo : _battleNormalInfo).get())
      info->SetBattleInfo(Run()->CurrentNodeBattleType(), kind);
  }
  std::shared_ptr<GauntletWave> battle = Run()->GetCurrentBattle();
  UIGauntletNode* node = Run()->CurrentMapNode();
  if (!battle || !battle->ShardBattle) return;
  Show(_battleShardRO, true);
  const Milestone difficulty = node ? node->ShardDifficulty : Milestone::VeryEasy;
  switch (difficulty) {
    case Milestone::Hard: Show(_battleShardIcon_Hard, true); break;
    case Milestone::Normal: Show(_battleShardIcon_Normal, true); break;
    case Milestone::Easy: Show(_battleShardIcon_Easy, true); break;
    default: break;
  }
  if (UIGauntletBattleInfoOverlay* info = _battleShardInfo.get()) {
    if (info->_battleTitle)
      info->_battleTitle->SetText(
          Format(Localizer::Get("BattlePopup_Shard_Battle_Difficulty"), ShardDifficultyName(difficulty)));
    if (info->_battleDesc) info->_battleDesc->SetText(Localizer::Get("MenuBar_ShardBattle_Info"));
  }
}

void UIGauntletMenuBar::SummonSuperElitePortrait() {
  if (UIGauntletBattleInfoOverlay* shard = _battleShardInfo.get()) shard->SummonSuperElitePortrait();
}

void UIGauntletMenuBar::UpdateBattleIcon(NodeBattleID bt) {
  if (bt != NodeBattleID::Assault && bt != NodeBattleID::Defense && bt != NodeBattleID::Breach) return;
  if (!_battleIcon) return;
  // The map's icon of the battle's node: a monster node of that objective (an assault with the
  // shrine's reward when the battle has one), the elite's for an elite battle.
  using T = GauntletNodeType;
  const T kind = Run() ? Run()->CurrentNodeType() : T::None;
  const bool elite = kind == T::MonsterElite || kind == T::CustomEliteMonster;
  std::shared_ptr<GauntletWave> battle = Run() ? Run()->GetCurrentBattle() : nullptr;
  const bool shrine = bt == NodeBattleID::Assault && battle && battle->ShrineBattle;
  const std::string icon = GameFXManager::Instance ? GameFXManager::Instance->GetGauntletNodeIconImg(
                                                         elite ? T::MonsterElite : T::Monster, bt, false, shrine)
                                                   : std::string();
  // The elite box's icon is the elite node's of the objective, whatever the battle.
  if (_battleEliteIcon && GameFXManager::Instance) {
    const std::string eliteIcon = GameFXManager::Instance->GetGauntletNodeIconImg(T::MonsterElite, bt, false, false);
    const bool drawn = !eliteIcon.empty() && eliteIcon.rfind(kPlaceholderFolder, 0) != 0;
    _battleEliteIcon->SetSprite(drawn ? eliteIcon : std::string());
    _battleEliteIcon->SetColor(drawn ? Color(1, 1, 1, 1) : Color(0.6f, 0.3f, 0.8f, 1));
  }
  if (!icon.empty() && icon.rfind(kPlaceholderFolder, 0) != 0) {
    _battleIcon->SetSprite(icon);
    _battleIcon->SetColor(Color(1, 1, 1, 1));
    return;
  }
  // Without a picture of the node's icon the objective is told by colour: assault red, defense
  // blue, breach amber; an elite's is purple.
  _battleIcon->SetSprite("");
  Color c = bt == NodeBattleID::Assault   ? Color(0.8f, 0.25f, 0.2f, 1)
            : bt == NodeBattleID::Defense ? Color(0.25f, 0.45f, 0.85f, 1)
                                          : Color(0.85f, 0.6f, 0.2f, 1);
  if (elite) c = Color(0.6f, 0.3f, 0.8f, 1);
  _battleIcon->SetColor(c);
}

void UIGauntletMenuBar::UpdateBattleTypeTitle(const std::string& title) {
  SetText(_battleNormalRO_TitleText, title);
  SetText(_battleEliteRO_TitleText, Localizer::Get("Elite") + " " + title);
}

void UIGauntletMenuBar::UpdateRemainingObjectives(const std::string& title, int num, int max) {
  SetText(_objectiveTitleText, title);
  SetText(_objectiveRemainingText, Format("{0}/{1}", num, max));
}

void UIGauntletMenuBar::ToggleBattleObjectivesGroup(bool on) {
  Show(_remainingEnemiesGroup, on);
  Show(_objectiveTitleText ? _objectiveTitleText->gameObject() : nullptr, on);
}

void UIGauntletMenuBar::ToggleQuestButton(bool on) {
  // Shown only while a quest is active, and never in the Arena.
  QuestCollection* quests = QuestCollection::Existing();
  const bool any = quests && !quests->ActiveQuests().empty();
  Show(_questLogBtn, on && any && Settings::GameMode != GameModeID::Arena);
}

void UIGauntletMenuBar::ShowBattleInterface(bool show) { gameObject()->SetActive(show); }

void UIGauntletMenuBar::ToggleEndTurn(bool on) {
  if (!_endTurn) return;
  const bool inBattle = GameManager::Instance && GameManager::Instance->InBattle;
  _endTurn->SetActive(on || inBattle);
  if (_endTurnButton) _endTurnButton->interactable = on;
  if (auto* image = _endTurn->GetComponent<Image>())
    image->SetColor(on ? screen::BUTTON_COLOR : Color(0.32f, 0.12f, 0.12f, 0.9f));
  if (_endTurnVisual) _endTurnVisual->ToggleEndTurn(on);
}

void UIGauntletMenuBar::OnEndTurn_Clicked() {
  if (UIGauntletEndTurnButton* look = _endTurnLook.get()) look->OnClick_EndTurn();
}

bool UIGauntletMenuBar::ExplorationBarShown() const {
  return _topBarExploration && _topBarExploration->activeInHierarchy();
}
bool UIGauntletMenuBar::BattleBarShown() const { return _topBarBattle && _topBarBattle->activeInHierarchy(); }
bool UIGauntletMenuBar::EndTurnShown() const {
  return _endTurn && _endTurn->activeInHierarchy() && _endTurnButton && _endTurnButton->interactable;
}
bool UIGauntletMenuBar::EnemyTurnShown() const {
  return _endTurn && _endTurn->activeInHierarchy() && _endTurnButton && !_endTurnButton->interactable;
}

// ---- events of the battle and the popups ----

void UIGauntletMenuBar::OnPopupShowed(void*, EventPopupShowed&) { Show(_questLogBtn, false); }
void UIGauntletMenuBar::OnPopupClosed(void*, EventPopupClosed&) { ToggleQuestButton(true); }

void UIGauntletMenuBar::OnMatchPregame(void*, EventMatchPregame&) {
  ToggleBattleMenuBar(true);
  UpdateHeroMiniPortraits(false);
  ToggleHeroMiniDeckSize(true);
}

void UIGauntletMenuBar::OnMatchStarted(void*, EventMatchStarted&) {
  ToggleHeroArtifactIcons(true);
  ToggleHeroMiniDeckSize(true);
}

void UIGauntletMenuBar::OnTeamLevel(void*, EventTeamLevel& e) { UpdateTeamLevel(e.NewLevel); }

// ---- team level and bug report ----

void UIGauntletMenuBar::UpdateTeamLevel(int level) { SetText(_teamLevelText, std::to_string(level)); }

void UIGauntletMenuBar::OnTeamLevel_Rollover() { Show(_teamLevelInfoBox, true); }

void UIGauntletMenuBar::OnTeamLevel_Rollout() { Show(_teamLevelInfoBox, false); }

void UIGauntletMenuBar::OnBugReport_RollToggle(bool on) { Show(_bugReportInfoBox, on); }

UIBugReportWindow* UIGauntletMenuBar::BugReportWindow() const { return _bugReportWindow.get(); }

void UIGauntletMenuBar::OnBugReport_Clicked() {
  OnBugReport_RollToggle(false);
  if (UIBugReportWindow* window = _bugReportWindow.get()) window->Show();
}

// ---- hover boxes ----

void UIGauntletMenuBar::OnBackpack_Rollover() { Show(_backpackInfoBox, true); }
void UIGauntletMenuBar::OnBackpack_Rollout() { Show(_backpackInfoBox, false); }
void UIGauntletMenuBar::OnGold_Rollover() { Show(_goldInfoBox, true); }
void UIGauntletMenuBar::OnGold_Rollout() { Show(_goldInfoBox, false); }
void UIGauntletMenuBar::OnHearts_Rollover() { Show(_heartsInfoBox, true); }
void UIGauntletMenuBar::OnHearts_Rollout() { Show(_heartsInfoBox, false); }
void UIGauntletMenuBar::OnRations_Rollover() { Show(_rationsInfoBox, true); }
void UIGauntletMenuBar::OnRations_Rollout() { Show(_rationsInfoBox, false); }
void UIGauntletMenuBar::OnTurns_Rollover() { Show(_turnsInfoBox, true); }
void UIGauntletMenuBar::OnTurns_Rollout() { Show(_turnsInfoBox, false); }
void UIGauntletMenuBar::OnDaytime_Rollover() { Show(_daytimeInfoBox, true); }
void UIGauntletMenuBar::OnDaytime_Rollout() { Show(_daytimeInfoBox, false); }
void UIGauntletMenuBar::OnCamp_RollToggle(bool on) { Show(_campInfoBox, on); }
void UIGauntletMenuBar::OnProvince_RollToggle(bool on) { Show(_provinceInfoBox, on); }
void UIGauntletMenuBar::OnTeleport_RollToggle(bool on) { Show(_teleportInfoBox, on); }
void UIGauntletMenuBar::OnMap_RollToggle(bool on) { Show(_mapInfoBox, on); }
void UIGauntletMenuBar::OnHelpStatusEffects_RollToggle(bool on) { Show(_helpStatusEffectsInfoBox, on); }
void UIGauntletMenuBar::OnBossStones_RollToggle(bool on) { Show(_bossStonesInfoBox, on); }
void UIGauntletMenuBar::OnBattleLog_RollToggle(bool on) { Show(_battleLogInfoBox, on); }
void UIGauntletMenuBar::OnFlee_RollToggle(bool on) { Show(_fleeInfoBox, on); }
void UIGauntletMenuBar::OnEssence_RollToggle(bool on) { Show(_essenceInfoBox, on); }
void UIGauntletMenuBar::OnTurnSwap_RollToggle(bool on) { Show(_turnSwapInfoBox, on); }
void UIGauntletMenuBar::OnCompletedShardBattles_RollToggle(bool on) { Show(_completedShardBattlesInfoBox, on); }
void UIGauntletMenuBar::OnQuestLog_RollToggle(bool on) { Show(_questLogInfoBox, on); }
void UIGauntletMenuBar::OnCorruption_RollToggle(bool on) { Show(_corruptionInfoBox, on); }
void UIGauntletMenuBar::OnSuperElite_RollToggle(int act, bool on) {
  if (act >= 1 && act <= 4) Show(_superElitePortraitBoxes[static_cast<size_t>(act - 1)], on);
}

void UIGauntletMenuBar::UpdateAPText() {
  if (!_apText || !BattleBarShown()) return;
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local) return;
  SetText(_apText,
          Format("{0} {1}/{2}", Localizer::Get("MenuBar_AP"), ToString(local->UsableAP()), ToString(local->TotalAP())));
}

void UIGauntletMenuBar::OnTier_RollToggle(bool on) { Show(_tierInfoBox, on); }
void UIGauntletMenuBar::OnAP_RollToggle(bool on) { Show(_apInfoBox, on); }
void UIGauntletMenuBar::OnSettings_RollToggle(bool on) { Show(_settingsInfoBox, on); }
void UIGauntletMenuBar::OnQuit_RollToggle(bool on) { Show(_quitInfoBox, on); }

void UIGauntletMenuBar::OnSettings_Clicked() {
  GameManager* gm = GameManager::Instance;
  UIInGameMenu* menu = gm && gm->_menuScreen ? gm->_menuScreen->GetComponent<UIInGameMenu>() : nullptr;
  if (!menu) {
    GameLog::Normal("Menu bar: this scene has no settings window");
    return;
  }
  menu->OnSettings_Clicked();
}

void UIGauntletMenuBar::OnQuit_Clicked() {
  if (GameManager* gm = GameManager::Instance; gm && gm->_menuScreen) gm->OnMainMenu_Clicked();
  else GameLog::Normal("Menu bar: this scene has no pause menu");
}

void UIGauntletMenuBar::OnDifficulty_RollToggle(bool on) {
  if (Settings::GameMode != GameModeID::Arena) {
    if (on) UpdateDifficulty();
    Show(_difficultyInfoBox, on);
    return;
  }
  // The Arena's level is its save's: the Arena keeps no difficulty of its own.
  if (on) {
    std::shared_ptr<ArenaSaveGame> save = ArenaSaveGame::Get(Settings::CurrentSaveSlot);
    const int level = save && save->Exists() ? save->Entry().CurrentLevel : 0;
    SetText(_difficultyArenaLevelText, Format(" {0} {1}", Localizer::Get("Level"), level));
  }
  Show(_difficultyArenaInfoBox, on);
}

// ---- buttons ----

void UIGauntletMenuBar::OnBackback_Clicked(int pointerId, bool hasData) {
  if (!hasData || pointerId == -1 || pointerId == 0) {
    if (Run() && Run()->Backpack()) Run()->Backpack()->SetActive(true);
    else GameLog::Normal("The backpack is not in this scene");
    return;
  }
  if (pointerId == -2) ClearBackpackBadgeNotifications();
}

Routine UIGauntletMenuBar::OnBackpack_DelayedOpen(float delay) {
  co_await Seconds{delay};
  OnBackback_Clicked(-1, false);
}

void UIGauntletMenuBar::OnCamp_Clicked() {
  if (!Run() || Run()->CampCharges() <= 0) return;
  UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
  if (!popups) return;
  // The campsite of a camp charge spends the charge when the player takes one of its offers.
  if (auto* camp = dynamic_cast<UICampPopup*>(popups->Queue(GauntletNodeType::Camp, nullptr, nullptr)))
    camp->InitUsableCamp();
}

void UIGauntletMenuBar::OnTeleport_Clicked() {
  // Travel spends a charge: without one the button does nothing.
  if (!Run() || Run()->TeleportCharges() <= 0) return;
  if (Run()->FastTravel()) Run()->FastTravel()->SetActive(true);
  else GameLog::Normal("The fast-travel screen is not in this scene");
}

void UIGauntletMenuBar::OnBattleLog_Clicked() {
  // The log is not offered in Polish.
  if (Localizer::CurrentLanguage() == Localizer::Languages::Polish) return;
  try {
    if (UIBattleLog* log = UIBattleLog::Instance()) log->Toggle();
  } catch (const std::exception& e) {
    GameLog::Error(std::string("The battle log could not be toggled: ") + e.what());
  }
}

UIQuestLog* UIGauntletMenuBar::QuestLog() const { return _questLogWindow.get(); }

UIQuestTracker* UIGauntletMenuBar::QuestTracker() const { return _questTracker.get(); }

void UIGauntletMenuBar::OnQuestLog_Clicked() {
  if (UIQuestTracker* tracker = _questTracker.get()) tracker->OnShow_Clicked();
  if (UIQuestLog* log = _questLogWindow.get()) log->Show();
  else GameLog::Error("The menu bar has no quest log to open");
}

void UIGauntletMenuBar::OnPerformance_Clicked() {
  performanceOn = !performanceOn;
  for (GameObject* go : _performanceObjects) Show(go, performanceOn);
}

void UIGauntletMenuBar::OnPortrait_Clicked(int num) {
  if (num < 1 || num > 3) return;
  // The backpack is a screen of the map: a panel pressed in battle opens nothing.
  if (GameManager::Instance && GameManager::Instance->InBattle) return;
  GameObject* screen = Run() ? Run()->Backpack() : nullptr;
  UIGauntletBackpack* backpack = screen ? screen->GetComponent<UIGauntletBackpack>() : nullptr;
  if (!backpack) {
    GameLog::Normal("The backpack is not in this scene");
    return;
  }
  backpack->gameObject()->SetActive(true);
  backpack->SwitchHero(num);
  backpack->SwitchHeroBorders();
}

void UIGauntletMenuBar::OnMap_Clicked() {
  UIGauntletWorldMap* world = Run() ? Run()->WorldMapController() : nullptr;
  if (!world) {
    GameLog::Normal("The world map is not in this scene");
    return;
  }
  if (Settings::GameMode == GameModeID::Arena || Run()->MapIsOpen) {
    world->CloseWorldMap();
    return;
  }
  world->OpenWorldMap();
  Show(_mapInfoBox, false);
}

void UIGauntletMenuBar::OnBossStones_Clicked() {
  UIGauntletEssencePortalOverlay* overlay =
      Run() && Run()->_essencePortalOverlay
          ? Run()->_essencePortalOverlay->GetComponent<UIGauntletEssencePortalOverlay>()
          : nullptr;
  if (overlay) overlay->Show(Run()->BossStones());
  else GameLog::Normal("The essence portal is not in this scene");
}

void UIGauntletMenuBar::OnHelpStatusEffect_Clicked() {
  UIHelpStatusEffects* help = Run() && Run()->_helpStatusEffectsPopup
                                  ? Run()->_helpStatusEffectsPopup->GetComponent<UIHelpStatusEffects>()
                                  : nullptr;
  if (help) help->Show();
  else GameLog::Normal("The status-effects help is not in this scene");
}

void UIGauntletMenuBar::OnCodex_Clicked() {
  UIHelpCodex* codex = Run() && Run()->_codex ? Run()->_codex->GetComponent<UIHelpCodex>() : nullptr;
  if (codex) codex->Show();
  else GameLog::Normal("The codex is not in this scene");
}

void UIGauntletMenuBar::OnSuperElite_Click(int act) {
  GameManager_Gauntlet* run = Run();
  if (!run || act < 1 || act > 4) return;
  const std::string& id = act == 1   ? run->Act1SuperEliteID()
                          : act == 2 ? run->Act2SuperEliteID()
                          : act == 3 ? run->Act3SuperEliteID()
                                     : run->Act4SuperEliteID();
  if (id.empty()) return;
  std::shared_ptr<HeroAsset> superElite = HeroCollection::Instance().FromID(id);
  if (!superElite) {
    GameLog::Normal("Super Elite " + std::to_string(act) + " Not Found - Portrait Click");
    return;
  }
  if (UIGauntletHeroProfilePopup* profile = UIGauntletHeroProfilePopup::Instance()) profile->LoadHeroAsset(superElite);
}

void UIGauntletMenuBar::OnBossPortrait_RollToggle(bool on) {
  GameManager_Gauntlet* run = Run();
  std::shared_ptr<GauntletStage> stage = run ? run->GetCurrentStage() : nullptr;
  std::shared_ptr<HeroAsset> boss = stage ? stage->Boss() : nullptr;
  if (!on || !boss) {
    Show(_bossPreviewWindow, false);
    return;
  }
  if (boss->name == "Aranax") OnAranaxPortal_RollToggle(true);
  else if (boss->name == "Ra'Khzar") OnRaKhzarPortal_RollToggle(true);
}

namespace {
void ShowPreview(GameObject* preview, bool on) {
  if (!preview) return;
  if (Text* text = preview->GetComponent<Text>(); on && text && text->text().empty())
    text->SetText(Localizer::Get(preview->name));
  preview->SetActive(on);
}
}  // namespace

void UIGauntletMenuBar::OnAranaxPortal_RollToggle(bool on) {
  ShowPreview(_bossPreviewAranax, on);
  Show(_bossPreviewRakhzar, false);
  Show(_bossPreviewWindow, on);
}

void UIGauntletMenuBar::OnRaKhzarPortal_RollToggle(bool on) {
  ShowPreview(_bossPreviewRakhzar, on);
  Show(_bossPreviewAranax, false);
  Show(_bossPreviewWindow, on);
}

// ---- reward anchors and effects ----

Vector3 UIGauntletMenuBar::GetMenuIconLoc(MenuBarLocation where) const {
  auto at = [](Transform* t) { return t ? t->position() : Vector3{}; };
  switch (where) {
    case MenuBarLocation::Turns: return at(_turnsTrans);
    case MenuBarLocation::Gold: return at(_goldTrans);
    case MenuBarLocation::Backpack: return at(_backpackTrans);
    case MenuBarLocation::Essence: return at(_essenceTrans);
    case MenuBarLocation::Health: return at(_heroMiniTrans);
    case MenuBarLocation::HeroMini1:
    case MenuBarLocation::HeroMini2:
    case MenuBarLocation::HeroMini3: {
      UIGauntletHeroMini* mini = HeroMini(static_cast<int>(where) - static_cast<int>(MenuBarLocation::HeroMini1));
      return at(mini ? mini->transform() : nullptr);
    }
    case MenuBarLocation::BattleModifiers: return at(_battleModifierTrans);
    default: return {};
  }
}

void UIGauntletMenuBar::PopMenuIcon(MenuBarLocation where) {
  Transform* t = where == MenuBarLocation::Turns      ? _turnsTrans
                 : where == MenuBarLocation::Gold     ? _goldTrans
                 : where == MenuBarLocation::Backpack ? _backpackTrans
                                                      : nullptr;
  if (!t) return;
  // The backpack's own bounce owns its scale while it runs.
  if (where == MenuBarLocation::Backpack && _backpackBounceCO.running()) return;
  tween::Kill(t);
  t->SetLocalScale({1.2f, 1.2f, 1.2f});
  tween::Scale(t, 1.0f, 0.5f).SetLink(gameObject());
}

void UIGauntletMenuBar::ShowChanges(GauntletChanges change, int amount) {
  UIGauntletTravelerChanges* changes = _travelerChanges.get();
  if (amount == 0 || !changes || !_changesAnchor) return;
  // Over the squad's marker on the map, just above its node's tile (the screen's middle without
  // a world map).
  Vector2 at{0, 0};
  UIGauntletWorldMap* world = Run() ? Run()->WorldMapController() : nullptr;
  if (UIGauntletTravelingIcon* traveler = world ? world->_traveler.get() : nullptr) {
    const float scale = MapCameraController::Instance() ? MapCameraController::Instance()->Scale() : 1.0f;
    at = UIGauntletMapView::CanvasPointOf(traveler->Position) + Vector2{0, UIGauntletMapView::TILE_H / 2 * scale};
  }
  RectTransform::Of(_changesAnchor)->SetAnchoredPosition(at);
  changes->transform()->SetLocalPosition({0, 0, 0});
  changes->transform()->SetLocalScale({1, 1, 1});
  changes->gameObject()->SetActive(true);
  changes->CreateChange(change, static_cast<float>(amount));
}

void UIGauntletMenuBar::Flash(GameObject* effect, float seconds) {
  if (!effect) return;
  effect->SetActive(true);
  StartCoroutine([](Ref<GameObject> g, float s) -> Routine {
    co_await Seconds{s};
    if (g) g->SetActive(false);
  }(effect, seconds));
}

void UIGauntletMenuBar::PFX_Heal(const HeroAsset* hero) {
  constexpr float HEAL_SECONDS = 0.6f;
  if (!hero) {
    for (GameObject* fx : _pfx_heal) Flash(fx, HEAL_SECONDS);
    return;
  }
  // The panel of the squad hero healed; a hero not in the squad lights the first.
  int slot = 0;
  for (int i = 0; i < 3; ++i)
    if (HeroVisual* h = LocalHero(i); h && h->heroAsset && h->heroAsset->ID == hero->ID) {
      slot = i;
      break;
    }
  Flash(_pfx_heal[slot], HEAL_SECONDS);
}

namespace {
constexpr float ARRIVAL_SECONDS = 0.4f;
}  // namespace

void UIGauntletMenuBar::PFX_Damage() { Flash(_pfx_damage, ARRIVAL_SECONDS); }

void UIGauntletMenuBar::PFX_Gold(bool on) { Show(_pfx_gold, on); }

void UIGauntletMenuBar::PFX_Backpack() { Flash(_pfx_backpack, ARRIVAL_SECONDS); }

void UIGauntletMenuBar::PFX_HeroMini(int heroNum) {
  Flash(heroNum == 3 ? _pfx_heroMini3 : heroNum == 2 ? _pfx_heroMini2 : _pfx_heroMini1, ARRIVAL_SECONDS);
}

namespace {
constexpr const char* GOLD_SHOWER_NAME = "GoldShower";
// A shower's coins: one for each piece of gold up to a handful (a rich drop is no denser), burst
// up over the enemy's portrait on a spiral (clear of its health bar below, and no draw from the
// run's random sequence), then flown one after another to the gold counter, shrinking as they go.
constexpr int MAX_SHOWER_COINS = 24;
constexpr Vector2 COIN_SIZE{26, 26};
constexpr float BURST_RISE = 36;
constexpr float BURST_SECONDS = 0.3f, COIN_STAGGER = 0.03f, COIN_FLIGHT_SECONDS = 0.55f, LANDED_COIN_SCALE = 0.6f;
constexpr float GOLDEN_ANGLE = 2.3999632f, PI = 3.14159265f;
const Color COIN_COLOR(1, 0.82f, 0.25f, 1);
}  // namespace

void UIGauntletMenuBar::CreateGoldShower(Vector3 loc, int extraAmount) {
  if (extraAmount <= 0) return;
  // Where the enemy stands on the screen, on the bar's own canvas (the screen's middle without a
  // battle view to place it by).
  Vector2 at{0, 0};
  if (GameManager_Gauntlet* run = Run(); run && run->MainCamera)
    at = screen::CanvasPointNear(run->MainCamera->WorldToScreenPoint(loc), {0, BURST_RISE}, COIN_SIZE);
  GameObject* shower = GameObject::Create(GOLD_SHOWER_NAME, transform());
  Place(shower, {0.5f, 0.5f}, at, COIN_SIZE);
  const Vector3 counter = GetMenuIconLoc(MenuBarLocation::Gold);
  std::string coinPicture = GlobalSettings::PlaceholderSprite("GoldIcon");
  if (coinPicture.rfind(kPlaceholderFolder, 0) == 0) coinPicture.clear();
  const int coins = std::min(extraAmount, MAX_SHOWER_COINS);
  namespace tw = tween;
  for (int i = 0; i < coins; ++i) {
    Image* coin = Box(shower->transform(), "Coin", {0.5f, 0.5f}, {0, 0}, COIN_SIZE,
                      coinPicture.empty() ? COIN_COLOR : Color(1, 1, 1, 1));
    coin->SetSprite(coinPicture);
    coin->raycastTarget = false;
    const float angle = std::fmod(GOLDEN_ANGLE * static_cast<float>(i), PI);
    const float radius = 16.0f + 6.0f * static_cast<float>(i % 5);
    Transform* t = coin->transform();
    Ref<GameObject> self = coin->gameObject();
    tw::NewSequence()
        .Append(tw::LocalMove(t, {radius * std::cos(angle), radius * std::sin(angle), 0}, BURST_SECONDS)
                    .SetEase(Ease::OutQuad))
        .AppendInterval(COIN_STAGGER * static_cast<float>(i))
        .Append(tw::Move(t, counter, COIN_FLIGHT_SECONDS).SetEase(Ease::InQuad))
        .Join(tw::Scale(t, LANDED_COIN_SCALE, COIN_FLIGHT_SECONDS))
        .SetLink(coin->gameObject())
        .OnComplete([self] {
          if (self) Destroy(self.get());
        });
  }
  // The counter pops when the last coin is in; the shower's holder goes with it.
  const float total = BURST_SECONDS + COIN_STAGGER * static_cast<float>(coins - 1) + COIN_FLIGHT_SECONDS;
  Ref<UIGauntletMenuBar> bar = this;
  Ref<GameObject> holder = shower;
  tw::NewSequence().AppendInterval(total).SetLink(shower).OnComplete([bar, holder] {
    if (bar) bar->PopMenuIcon(MenuBarLocation::Gold);
    if (holder) Destroy(holder.get());
  });
}

int UIGauntletMenuBar::GoldCoinsInFlight() const {
  int n = 0;
  for (Transform* child : transform()->children())
    if (child->gameObject()->name == GOLD_SHOWER_NAME && !child->gameObject()->destroying())
      for (Transform* coin : child->children()) n += coin->gameObject()->destroying() ? 0 : 1;
  return n;
}
