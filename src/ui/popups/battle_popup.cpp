/*
 * Builds and fills the popup that comes before a battle: title and victory condition, three enemy
 * panels, rewards, hazard marks and the buttons to fight, spin the battle wheel or back out. Build
 * makes the widgets once with the optional ones hidden; Init then picks the wave, sets the texts
 * and loads the enemies, and OnShown rearms the buttons. The _nodeType that Init settles on steers
 * the texts, the wheel button and the frames and passives in LoadInfo, so the wave must be chosen
 * before the enemies are read. _fought blocks a second fight or spin.
 */
#include "ui/popups/battle_popup.h"
#include "campaign/core/mutation_manager.h"

#include <cmath>

#include "battle/battle_objectives.h"
#include "battle/card_logic.h"
#include "battle/hero_status.h"
#include "board/hero_visual.h"
#include "board/modifier_school_wheel_icons.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/routine.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/histories/character_level.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "spells/game_fx_manager.h"
#include "status/base_status_effect.h"
#include "status/random_enemy_mutations.h"
#include "ui/map/dialogue_manager.h"
#include "ui/map/menu_bar_widgets.h"
#include "ui/popups/event_wheel.h"
#include "ui/popups/popup_panel.h"
#include "ui/widgets/ui_card.h"

using namespace engine;
using screen::Box;
using screen::EMPTY_PORTRAIT;
using screen::Label;
using screen::Place;

namespace {

using T = GauntletNodeType;

constexpr Vector2 PANEL{1120, 640};
// The battle wheel over the popup: eight slots, dealt at each spin.
constexpr Vector2 BATTLE_WHEEL_SIZE{760, 600};
constexpr int BATTLE_WHEEL_SLOTS = 8;
// Distance between the centres of neighbouring enemy panels. With panels 350 wide it leaves a gap
// of 20, and the three together span 2 * 370 + 350 = 1090, which just fits the 1120 of PANEL; a
// wider slot or step needs a wider panel.
constexpr float SLOT_X = 370;
constexpr Vector2 SLOT{350, 340};
using popup_panel::PANEL_COLOR;
const Color SLOT_COLOR(0.1f, 0.11f, 0.15f, 0.95f);
const Color HAZARD_COLOR(0.85f, 0.45f, 0.1f, 1);
const Color TICK_COLOR(0.05f, 0.05f, 0.05f, 0.9f);
const Color MUTATION_COLOR(0.55f, 0.95f, 0.35f, 1);
constexpr float MUTATION_SIZE = 64;
// The mutation's card, over the enemies' panels.
constexpr float PREVIEW_SCALE = 1.3f;

constexpr auto& RESISTANCE_NAMES = UIGauntletBattlePopup::RESISTANCE_NAMES;
constexpr auto& RESISTANCE_SCHOOLS = UIGauntletBattlePopup::RESISTANCE_SCHOOLS;

GlobalSettings* Registry() { return GlobalSettings::Instance(); }

UIGauntletNode* CurrentNode() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->CurrentMapNode() : nullptr;
}

bool Arena() { return Settings::GameMode == GameModeID::Arena; }

// A plain or elite battle's objective as the battle states it once it starts: a breach's hidden
// shard, a defence's rounds, an assault's kill target (the wave's enemy count).
std::string FightObjective(NodeBattleID type, const GauntletWave* wave) {
  // The kind of node decides the wording. Anything but a breach or a defence reads as an assault,
  // and an assault without a wave falls back to a count of 3, one for each lane.
  switch (type) {
    case NodeBattleID::Breach: return Localizer::Get("Battle_Popup_Breach_Victory_Condition");
    case NodeBattleID::Defense:
      return Format(Localizer::Get("Battle_Popup_Defense_Victory_Condition"), Battle_Defense::ROUNDS);
    default: return Format(Localizer::Get("BattleInfo_Assault_Count"), wave ? wave->TotalEnemies : 3);
  }
}

// A milestone's member name, as the shard battle's difficulty line shows it (not localized).
const char* MilestoneName(Milestone m) {
  switch (m) {
    case Milestone::VeryEasy: return "VeryEasy";
    case Milestone::Easy: return "Easy";
    case Milestone::Normal: return "Normal";
    case Milestone::Hard: return "Hard";
    case Milestone::Cataclysm: return "Cataclysm";
    case Milestone::Boss: return "Boss";
  }
  // Reached only by a value outside the named milestones; the difficulty line then has an empty
  // name instead of a null pointer.
  return "";
}

// The board's enemy for a panel, where 0, 1 and 2 stand for left, middle and right as in
// LoadEnemyInfo. Null without a run, for a negative slot, or when the run has fewer enemies than
// the slot asks for, so callers have to test the result.
HeroVisual* EnemyIn(int slot) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return nullptr;
  const std::vector<HeroVisual*> enemies = run->EnemyHeroes();
  return slot >= 0 && static_cast<size_t>(slot) < enemies.size() ? enemies[static_cast<size_t>(slot)] : nullptr;
}

// An outline of four bars around a box of the given size.
GameObject* Outline(Transform* parent, const std::string& name, Vector2 size, float thickness, const Color& color) {
  GameObject* go = GameObject::Create(name, parent);
  Place(go, {0.5f, 0.5f}, {0, 0}, size);
  // Each pair is a bar's centre and size, set half a thickness inward so that the outline stays
  // within the given size. For the hazard border, 1132 x 652 with thickness 6, the top bar is
  // centred at y = 326 - 3 = 323 and covers 320 to 326, exactly the strip outside the 640 high
  // window.
  const Vector2 bars[4][2] = {{{0, size.y / 2 - thickness / 2}, {size.x, thickness}},
                              {{0, -size.y / 2 + thickness / 2}, {size.x, thickness}},
                              {{-size.x / 2 + thickness / 2, 0}, {thickness, size.y}},
                              {{size.x / 2 - thickness / 2, 0}, {thickness, size.y}}};
  for (const auto& bar : bars) Box(go->transform(), "Bar", {0.5f, 0.5f}, bar[0], bar[1], color)->raycastTarget = false;
  return go;
}

// A group of one label, hidden.
GameObject* TextGroup(Transform* parent, const std::string& name, Vector2 at, Vector2 size, float fontSize,
                      const std::string& text, Text** label = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  Place(go, {0.5f, 0.5f}, at, size);
  Text* t = Label(go->transform(), "Text", fontSize, {0, 0}, size);
  t->SetText(text);
  if (label) *label = t;
  go->SetActive(false);
  return go;
}

UIGauntletBattlePopup::EnemySlot BuildSlot(Transform* parent, int i) {
  UIGauntletBattlePopup::EnemySlot s;
  // The offset i - 1 puts panels 0, 1 and 2 at x = -370, 0 and 370, so index 1 is the middle
  // enemy.
  Image* bg = Box(parent, std::string("Enemy") + std::to_string(i), {0.5f, 0.5f},
                  {SLOT_X * static_cast<float>(i - 1), -20}, SLOT, SLOT_COLOR);
  bg->raycastTarget = false;
  s.panel = bg->gameObject();
  Transform* p = s.panel->transform();
  // Made before the portrait so that it is drawn behind it: 124 against 110 leaves a rim of 7
  // units showing on each side. LoadInfo switches it on for the kinds of battle that have a frame.
  s.frame = Box(p, "EliteFrame", {0.5f, 0.5f}, {0, 112}, {124, 124}, Color(0.6f, 0.5f, 0.2f, 1));
  s.frame->raycastTarget = false;
  s.frame->gameObject()->SetActive(false);
  s.portrait = Box(p, "Portrait", {0.5f, 0.5f}, {0, 112}, {110, 110}, EMPTY_PORTRAIT);
  s.portrait->raycastTarget = false;
  s.portrait->SetPreserveAspect(true);
  s.name = Label(p, "Name", 20, {0, 38}, {330, 30});
  s.name->SetFont(text::kSerifFont);
  s.level = Label(p, "Level", 16, {0, 12}, {330, 22});
  s.health = Label(p, "Health", 16, {-105, -14}, {110, 22});
  s.armor = Label(p, "Armor", 16, {0, -14}, {100, 22});
  s.ward = Label(p, "Ward", 16, {105, -14}, {100, 22});
  Box(p, "HealthBar", {0.5f, 0.5f}, {0, -36}, {UIGauntletBattlePopup::HEALTH_BAR_WIDTH, 10},
      Color(0.55f, 0.12f, 0.1f, 1))
      ->raycastTarget = false;
  // An empty point at the left end of the health bar. UpdateHealthBars hangs its ticks on it and
  // measures them to the right from here, so it has to move together with the bar.
  s.healthBarLinesStartPoint = GameObject::Create("HealthBarLines", p);
  Place(s.healthBarLinesStartPoint, {0.5f, 0.5f}, {-UIGauntletBattlePopup::HEALTH_BAR_WIDTH / 2, -36}, {0, 0});
  s.classIcon = Box(p, "ClassIcon", {0.5f, 0.5f}, {-150, -60}, {24, 24}, Color(0.4f, 0.4f, 0.45f, 1));
  s.schoolIcon = Box(p, "SchoolIcon", {0.5f, 0.5f}, {150, -60}, {24, 24}, Color(0.4f, 0.4f, 0.45f, 1));
  s.classIcon->raycastTarget = s.schoolIcon->raycastTarget = false;
  s.classText = Label(p, "ClassSchool", 16, {0, -60}, {260, 22});
  s.passiveGroup = GameObject::Create("Passive", p);
  Place(s.passiveGroup, {0.5f, 0.5f}, {0, -106}, {330, 60});
  s.passiveIcon =
      Box(s.passiveGroup->transform(), "Icon", {0.5f, 0.5f}, {-145, 0}, {36, 36}, Color(0.3f, 0.3f, 0.35f, 1));
  s.passiveIcon->raycastTarget = false;
  s.passiveDesc = Label(s.passiveGroup->transform(), "Desc", 15, {20, 0}, {280, 60}, TextAnchor::MiddleLeft);
  // Five icons 68 apart and 64 wide, centred at x = -136, -68, 0, 68 and 136. The index r is
  // shared by RESISTANCE_NAMES, RESISTANCE_SCHOOLS, the two arrays of the slot and the values in
  // UpdateResistances, so an order changed in one place must be changed in all of them.
  for (int r = 0; r < 5; ++r) {
    Image* icon = Box(p, std::string("Resist") + RESISTANCE_NAMES[r], {0.5f, 0.5f},
                      {-136.0f + 68.0f * static_cast<float>(r), -150}, {64, 26}, Color(0.2f, 0.22f, 0.3f, 1));
    icon->raycastTarget = false;
    // A school without a colour keeps the neutral one given above; the others are darkened to 60
    // percent behind the white value text's box.
    if (auto color = Art::SchoolColor(RESISTANCE_SCHOOLS[r]))
      icon->SetColor(Color(color->r * 0.6f, color->g * 0.6f, color->b * 0.6f, 1));
    s.resistances[static_cast<size_t>(r)] = icon->gameObject();
    s.resistanceText[static_cast<size_t>(r)] = Label(icon->transform(), "Value", 15, {0, 0}, {64, 26});
    icon->gameObject()->SetActive(false);
  }
  // The mutation: a glowing frame round the mutation card's picture, beside the portrait.
  GameObject* mutation = GameObject::Create("Mutation", p);
  Place(mutation, {0.5f, 0.5f}, {118, 112}, {MUTATION_SIZE, MUTATION_SIZE});
  s.mutationFXFrame =
      Outline(mutation->transform(), "MutationFX", {MUTATION_SIZE + 8, MUTATION_SIZE + 8}, 3, MUTATION_COLOR);
  s.mutationImage = Box(mutation->transform(), "MutationImage", {0.5f, 0.5f}, {0, 0}, {MUTATION_SIZE, MUTATION_SIZE},
                        Color(1, 1, 1, 1));
  // Unlike the slot's other pictures this one keeps its raycast target, because Build attaches the
  // hover that opens the mutation card to it.
  s.mutationImage->SetPreserveAspect(true);
  s.mutationPanel = mutation;
  s.mutationFXFrame->SetActive(false);
  mutation->SetActive(false);
  return s;
}

// Shows the panel's group and the popup's wave slots once the frames after the first show have run.
Routine RefreshAfterShow(Ref<UIGauntletBattlePopup> popup) {
  // The popup may be destroyed during these two frames, which is why the coroutine holds a Ref and
  // tests it before loading.
  co_await EndOfFrame{};
  co_await EndOfFrame{};
  if (popup) popup->LoadEnemyInfo();
}

}  // namespace

UIGauntletBattlePopup* UIGauntletBattlePopup::Build(Transform* parent, const std::string& name) {
  // The window is a child of its own, inside the hazard border.
  UIGauntletBattlePopup* popup = popup_panel::Make<UIGauntletBattlePopup>(parent, name, PANEL, std::nullopt);
  Transform* root = popup->transform();
  // Made before the window and 12 larger in both directions, so that 6 units of it stick out on
  // each side. As a sibling of the window it isn't hidden or shown along with it.
  popup->_hazardBorder = Outline(root, "HazardBorder", {PANEL.x + 12, PANEL.y + 12}, 6, HAZARD_COLOR);
  popup->_hazardBorder->SetActive(false);
  Image* window = Box(root, "Window", {0.5f, 0.5f}, {0, 0}, PANEL, PANEL_COLOR);
  popup->_window = window->gameObject();
  Transform* w = window->transform();
  popup->_provinceBG = Box(w, "ProvinceBG", {0.5f, 0.5f}, {0, 0}, PANEL, Color(1, 1, 1, 0.18f));
  popup->_provinceBG->raycastTarget = false;

  popup->_battleTypeIcon = Box(w, "BattleTypeIcon", {0.5f, 0.5f}, {-500, 280}, {52, 52}, Color(0.55f, 0.16f, 0.14f, 1));
  popup->_battleTypeIcon->raycastTarget = false;
  popup->_enemyPortrait = Box(w, "EnemyPortrait", {0.5f, 0.5f}, {500, 268}, {76, 76}, EMPTY_PORTRAIT);
  popup->_enemyPortrait->raycastTarget = false;
  popup->_enemyPortrait->SetPreserveAspect(true);
  popup->_titleText = Label(w, "Title", 32, {0, 284}, {880, 44});
  popup->_titleText->SetFont(text::kSerifFont);
  popup->_subTitleText = Label(w, "SubTitle", 18, {0, 252}, {880, 24});
  popup->_defeatEnemiesText = Label(w, "VictoryCondition", 20, {0, 224}, {880, 28});
  popup->_bodyText = Label(w, "Body", 16, {0, 188}, {900, 42});
  popup->TitleText = popup->_titleText;
  popup->BodyText = popup->_bodyText;

  GameObject* hazard = GameObject::Create("HazardIcon", w);
  Place(hazard, {0.5f, 0.5f}, {-400, -232}, {280, 30});
  // The icon's parts are assigned by hand because the component is added to a bare object;
  // UpdateIcon in ToggleHazardBorder later fills them for the node's hazard.
  popup->_hazardIcon = hazard->AddComponent<BattleModifierIcon>();
  popup->_hazardIcon->_icon = Box(hazard->transform(), "Icon", {0.5f, 0.5f}, {-124, 0}, {26, 26}, HAZARD_COLOR);
  popup->_hazardIcon->_icon->raycastTarget = false;
  popup->_hazardIcon->_iconText = Label(hazard->transform(), "Text", 16, {16, 0}, {240, 30}, TextAnchor::MiddleLeft);
  hazard->SetActive(false);

  popup->_enemiesRoot = GameObject::Create("Enemies", w);
  Place(popup->_enemiesRoot, {0.5f, 0.5f}, {0, 0}, PANEL);
  for (int i = 0; i < 3; ++i) popup->_enemies[static_cast<size_t>(i)] = BuildSlot(popup->_enemiesRoot->transform(), i);
  {
    // The callbacks capture a Ref rather than the raw pointer, so a pointer event that arrives
    // after the popup is gone does nothing. The index i is captured by value, since the loop
    // variable doesn't outlive the loop.
    Ref<UIGauntletBattlePopup> self = popup;
    for (int i = 0; i < 3; ++i)
      popup->_enemies[static_cast<size_t>(i)].mutationImage->gameObject()->AddComponent<MenuBarHover>()->toggle =
          [self, i](bool on) {
            if (!self) return;
            if (on) self->ShowMutationInfo(i);
            else self->DisableMutationInfo();
          };
  }

  // The three reward lines share one position, so Init hides them all before it shows the one that
  // fits the battle.
  popup->_rewardsNormalBattle =
      TextGroup(w, "RewardsNormal", {0, -232}, {520, 28}, 18, Localizer::Get("BattlePopup_Rewards_Normal"));
  popup->_rewardsEliteBattle =
      TextGroup(w, "RewardsElite", {0, -232}, {520, 28}, 18, Localizer::Get("BattlePopup_Rewards_Elite"));
  popup->_rewardsShardBattle =
      TextGroup(w, "RewardsShard", {0, -232}, {520, 28}, 18, Localizer::Get("BattlePopup_Rewards_Shard"));
  popup->_bonusGoldGroup = TextGroup(w, "BonusGold", {420, -232}, {240, 28}, 18, "", &popup->_bonusGoldText);
  popup->_arenaBonusGoldIcons = GameObject::Create("ArenaBonusGoldIcons", w);
  Place(popup->_arenaBonusGoldIcons, {0.5f, 0.5f}, {300, -232}, {28, 28});
  Box(popup->_arenaBonusGoldIcons->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {24, 24}, Color(0.85f, 0.7f, 0.2f, 1))
      ->raycastTarget = false;
  popup->_arenaBonusGoldIcons->SetActive(false);

  Ref<UIGauntletBattlePopup> self = popup;
  popup->_fightBtn =
      screen::TextButton(w, "FightButton", {0.5f, 0.5f}, {0, -280}, {240, 56}, Localizer::Get("Popup_Fight"), 22);
  popup->_fightBtn->onClick.AddListener([self] {
    if (self) self->OnFight_Clicked();
  });
  // The fight button doubles as the popup's leave button: the click handlers test LeaveActive()
  // before they act and switch it off with ToggleLeaveButton(false), while OnShown switches it on
  // again.
  popup->LeaveButton = popup->_fightBtn;
  popup->_wheelBtn = screen::TextButton(w, "BattleWheelButton", {0.5f, 0.5f}, {300, -280}, {240, 56},
                                        Localizer::Get("BattlePopup_SpinWheel"), 20);
  popup->_wheelBtn->onClick.AddListener([self] {
    if (self) self->OnBattleWheel_Clicked();
  });
  popup->_wheelBtn->gameObject()->SetActive(false);
  popup->_backBtn =
      screen::TextButton(w, "BackButton", {0.5f, 0.5f}, {-300, -280}, {200, 56}, Localizer::Get("Popup_Back"), 22);
  popup->_backBtn->onClick.AddListener([self] {
    if (self) self->OnBack_Clicked();
  });
  popup->_backBtn->gameObject()->SetActive(false);
  // Drawn last, over the enemies' panels; it takes no pointer, so the picture under it keeps the
  // hover that shows it.
  popup->_previewCard = UICard::Create(w, "MutationPreviewCard");
  RectTransform::Of(popup->_previewCard->gameObject())->SetAnchoredPosition({0, 40});
  popup->_previewCard->transform()->SetLocalScale({PREVIEW_SCALE, PREVIEW_SCALE, 1});
  for (engine::Graphic* g : popup->_previewCard->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
    g->raycastTarget = false;
  popup->_previewCard->gameObject()->SetActive(false);
  return popup;
}

// Fills the popup for one node and can run again on the same popup, so whatever an earlier battle
// left is reset first. A wave passed in is used as it is; without one the run is asked to set up
// its next battle from the node's kind. The order matters: the kind may be rewritten while the
// wave is chosen, and the texts, the wheel button and LoadEnemyInfo all read the rewritten kind.
void UIGauntletBattlePopup::Init(GauntletNodeType type, std::shared_ptr<QuestAsset> quest,
                                 std::shared_ptr<GauntletWave> battle) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  _nodeType = type;
  _quest = std::move(quest);
  GameLog::Normal("Init Battle");
  UIGauntletNode* node = CurrentNode();
  GlobalSettings* gs = Registry();

  if (_provinceBG && gs) {
    if (Arena()) _provinceBG->SetSprite(gs->ProvinceBG_Arena);
    else if (node && node->Province) _provinceBG->SetSprite(gs->GetProvincePopupBG(node->Province->Map()));
  }

  // Clears the border and icon of the previous node; only a node with mutations turns them on
  // again just below.
  ToggleHazardBorder(false, 0);
  if (node && node->Mutations() != 0) {
    ToggleHazardBorder(true, node->Mutations());
    if (UIGauntletDialogueManager* dialogue = run ? UIGauntletDialogueManager::Instance() : nullptr)
      dialogue->ShowQMDialog(QuatermasterDialogueType::Hazard);
  }

  for (GameObject* g : {_rewardsNormalBattle, _rewardsEliteBattle, _rewardsShardBattle})
    if (g) g->SetActive(false);

  // Done only when no wave came with the call, since SetNextBattle makes the run choose one. The
  // result is picked up from GetCurrentBattle afterwards.
  if (!battle && run) {
    QuestAsset* q = _quest.get();
    switch (_nodeType) {
      case T::Monster: run->SetNextBattle(T::Monster, q, true); break;
      case T::MonsterElite:
      case T::CustomEliteMonster:
        // The custom kind is folded into the plain elite kind, because the wheel button,
        // LoadInfo's frame and its passive lookup test for MonsterElite and don't know
        // CustomEliteMonster.
        _nodeType = T::MonsterElite;
        run->SetNextBattle(T::MonsterElite, q, true);
        if (_rewardsEliteBattle) _rewardsEliteBattle->SetActive(true);
        break;
      case T::HeroBattle: run->SetNextBattle(T::HeroBattle, q, true); break;
      case T::MonsterSuperElite: run->SetNextBattle(T::MonsterSuperElite, q, true); break;
      case T::WorldEvent_SuperElite: run->SetNextBattle(T::WorldEvent_SuperElite, q, true); break;
      case T::CustomMonster:
        // A custom monster battle keeps the wave the run already has: SetNextBattle is not called,
        // and only the kind is changed, both here and on the wave, so that the rest of the popup
        // treats it as a plain monster battle.
        _nodeType = T::Monster;
        if (auto current = run->GetCurrentBattle()) current->NodeType = T::Monster;
        break;
      default: break;
    }
  }
  // Can still be null, with no run or with a stage that gave no wave. The popup then opens with
  // its enemies and wheel button hidden, and the fight button merely closes it.
  _battle = battle ? battle : (run ? run->GetCurrentBattle() : nullptr);
  if (!_battle)
    GameLog::Error("Battle popup: no battle for a " + EnumName(type, GauntletNodeTypeInfo()) + " node" +
                   (node && node->Province ? " of " + EnumExtensions::Localize(node->Province->Map()) : std::string()) +
                   ": its stage gave none; the popup only leaves");

  // Texts by kind.
  const std::string middleName = _battle && _battle->Middle ? _battle->Middle->Localized_Name() : std::string();
  std::string title, subtitle, condition, body;
  // Without a current node the battle counts as an assault, whose texts need nothing from the
  // node.
  const NodeBattleID battleType = node ? node->BattleType : NodeBattleID::Assault;
  switch (_nodeType) {
    case T::Monster:
    // The custom kinds are still met here when a wave was passed in, because the folding above is
    // then skipped.
    case T::CustomMonster:
      title = Localizer::Get("Battle");
      condition = FightObjective(battleType, _battle.get());
      if (_rewardsNormalBattle) _rewardsNormalBattle->SetActive(true);
      break;
    case T::MonsterElite:
    case T::CustomEliteMonster:
      title = Localizer::Get("NodeText_EliteBattle");
      condition = FightObjective(battleType, _battle.get());
      if (_rewardsEliteBattle) _rewardsEliteBattle->SetActive(true);
      break;
    case T::HeroBattle:
      title = middleName;
      body = _battle ? _battle->Desc : std::string();
      break;
    case T::MonsterSuperElite:
      title = Localizer::Get("Battle");
      subtitle = Format(Localizer::Get("BattlePopup_Shard_Battle_Difficulty"),
                        MilestoneName(node ? node->ShardDifficulty : Milestone::Easy));
      condition = Format(Localizer::Get("BattlePopup_Shard_Battle_Objective"), middleName);
      body = _battle ? _battle->Desc : std::string();
      if (_rewardsEliteBattle) _rewardsEliteBattle->SetActive(true);
      break;
    case T::WorldEvent_SuperElite:
      title = Localizer::Get("BattlePopup_Shard_Battle_Title");
      subtitle = Format(Localizer::Get("BattlePopup_Shard_Battle_Difficulty"),
                        MilestoneName(node ? node->ShardDifficulty : Milestone::Easy));
      // The quest's super elite is the quest screens' to name; until they are in the game the
      // wave's middle hero stands for it.
      condition = Format(Localizer::Get("BattlePopup_Shard_Battle_Objective"), middleName);
      if (_rewardsShardBattle) _rewardsShardBattle->SetActive(true);
      break;
    // The remaining kinds, such as a shard event, take their texts from the node's battle type
    // instead of the node's kind. A shrine battle has its own title; others combine the battle
    // type with the wave's title. The plain "Battle" condition holds only for battle types the
    // inner switch doesn't list.
    default: {
      if (_battle) {
        title = node && node->ShrineBattle
                    ? Localizer::Get("Battle_Popup_Shrine_Title")
                    : Format("{0} {1}", EnumExtensions::Localize(battleType), _battle->Localized_Title());
        subtitle = EnumExtensions::Localize(_battle->NodeType);
      } else {
        title = subtitle = Localizer::Get("Battle");
      }
      condition = Localizer::Get("Battle");
      switch (battleType) {
        case NodeBattleID::Breach:
          condition = Localizer::Get("Battle_Popup_Breach_Victory_Condition");
          body = Localizer::Get("Battle_Popup_Breach_Info");
          break;
        case NodeBattleID::Defense:
          condition = Format(Localizer::Get("Battle_Popup_Defense_Victory_Condition"), Battle_Defense::ROUNDS);
          body = Localizer::Get("Battle_Popup_Defense_Info");
          break;
        case NodeBattleID::Assault:
          condition =
              Format(Localizer::Get("Battle_Popup_Assualt_Victory_Condition"), _battle ? _battle->TotalEnemies : 3);
          body = Localizer::Get("Battle_Popup_Assualt_Info");
          break;
        default: break;
      }
      break;
    }
  }
  if (_titleText) _titleText->SetText(title);
  if (_subTitleText) _subTitleText->SetText(subtitle);
  if (_defeatEnemiesText) _defeatEnemiesText->SetText(condition);
  if (_bodyText) _bodyText->SetText(body);

  // The gold line needs a run with at least 1 bonus gold; at 0 both the text and its group are
  // cleared, so an amount from an earlier arena battle doesn't linger.
  const int bonusGold = run ? run->ArenaBonusGold : 0;
  if (_bonusGoldText)
    _bonusGoldText->SetText(bonusGold >= 1 ? Format(Localizer::Get("Arena_Bonus_Gold"), bonusGold) : "");
  if (_bonusGoldGroup) _bonusGoldGroup->SetActive(bonusGold >= 1);

  Audio::PlayOneShot("event:/SFX/ui/map/ui_event_popup");

  if (_battleTypeIcon && GameFXManager::Instance)
    _battleTypeIcon->SetSprite(
        GameFXManager::Instance->GetGauntletNodeIconImg(_nodeType, NodeBattleID::Last_Not_A_Battle_Type, false, false));
  if (_enemyPortrait) {
    // Index 1 is the middle enemy, who represents the whole wave in the corner portrait. With no
    // hero there an empty path is passed to SetPortrait.
    HeroVisual* middle = EnemyIn(1);
    screen::SetPortrait(_enemyPortrait,
                        middle && middle->heroAsset ? Art::PortraitOf(*middle->heroAsset) : std::string());
  }
  LoadEnemyInfo();
  // The wheel is offered for plain and elite battles outside the arena. A custom battle qualifies
  // only if its kind was folded above; with a wave passed in it keeps its custom kind and gets no
  // wheel button.
  if (_wheelBtn)
    _wheelBtn->gameObject()->SetActive(_battle && !Arena() &&
                                       (_nodeType == T::Monster || _nodeType == T::MonsterElite));
  if (_arenaBonusGoldIcons) _arenaBonusGoldIcons->SetActive(Arena());
  // Triggered last, when the texts and enemies are in place, and with the kind after folding:
  // listeners see MonsterElite for a custom elite battle that came without a wave.
  EventBattlePopupOpened::Trigger(this, EventBattlePopupOpened(_nodeType));
}

// Rearms the popup for this showing. The latch and the fight button are reset before the skip
// check, because SkipBattlePopup_Fight sets _fought itself and a later reset would undo that.
void UIGauntletBattlePopup::OnShown() {
  if (_backBtn) _backBtn->gameObject()->SetActive(Arena());
  _fought = false;
  ToggleLeaveButton(true);
  // The delayed second reading is started for the first showing only; later showings rely on what
  // Init loaded.
  if (!_shownOnce) {
    _shownOnce = true;
    // The enemies' stats are read again once the freshly loaded heroes have had their frames.
    StartCoroutine(RefreshAfterShow(this));
  }
  if (Settings::HideBattlePopupTemp) {
    // Cleared before the fight starts, so the request to skip holds for one showing and the next
    // popup appears as usual.
    Settings::HideBattlePopupTemp = false;
    SkipBattlePopup_Fight();
  }
}

void UIGauntletBattlePopup::SkipBattlePopup_Fight() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  Audio::PlayOneShot(CLICK_SOUND);
  // With nothing to fight the popup has to close itself, or the player would be left with a popup
  // that was meant to be skipped.
  if (!run || !_battle) {
    Close();
    return;
  }
  _fought = true;
  run->IsAmbush = GameManager_Gauntlet::AmbushedSide::None;
  run->PrepareBattle();
  // This path hides the window child instead of calling Close() as OnFight_Clicked does.
  if (_window) _window->SetActive(false);
}

void UIGauntletBattlePopup::OnFight_Clicked() {
  // Reached by the button and by the Continue key, so a second press, or a press while the wheel
  // has the battle, must end here; otherwise PrepareBattle would run twice.
  if (_fought || !LeaveActive()) return;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  Audio::PlayOneShot(CLICK_SOUND);
  // Set before PrepareBattle, so a press that arrives while the battle is being prepared already
  // meets the closed latch.
  _fought = true;
  ToggleLeaveButton(false);
  if (run && _battle) {
    run->IsAmbush = GameManager_Gauntlet::AmbushedSide::None;
    run->PrepareBattle();
    // The border's visibility serves as the record that this node has hazards: Init turns it on
    // exactly when the node's mutations are not 0.
    if (_hazardBorder && _hazardBorder->activeSelf())
      EventBattle_HazardBattle::Trigger(this, EventBattle_HazardBattle{});
  }
  // Runs even without a run or a wave, which keeps the popup from trapping the player when Init
  // found no battle.
  Close();
}

void UIGauntletBattlePopup::OnBattleWheel_Clicked() {
  // Besides the fight button's own conditions this needs a wave and a visible wheel button, so a
  // call from elsewhere can't spin where Init didn't offer the wheel.
  if (_fought || !LeaveActive() || !_battle || !_wheelBtn || !_wheelBtn->gameObject()->activeSelf()) return;
  Audio::PlayOneShot(CLICK_SOUND);
  // Takes the same latch as the fight button: once the wheel is turning, OnFight_Clicked returns
  // at its first test.
  _fought = true;
  ToggleLeaveButton(false);
  _wheelBtn->interactable = false;
  // Built on the first spin and kept for later ones. The eight NormalBattle items only fill the
  // slots until SetAndSpin deals the real ones.
  if (!_wheel)
    _wheel = UI_RandomWheel::Build(transform(), "BattleWheel", BATTLE_WHEEL_SIZE,
                                   std::vector<WheelItem>(BATTLE_WHEEL_SLOTS, WheelItem::NormalBattle));
  _wheel->CurrentPopup = this;
  if (_hazardBorder && _hazardBorder->activeSelf()) EventBattle_HazardBattle::Trigger(this, EventBattle_HazardBattle{});
  // The wheel prepares the battle and closes this popup through the queue.
  KeyboardShortcuts::Unsubscribe(this);
  _wheel->gameObject()->SetActive(true);
  _wheel->SetAndSpin(WheelType::Ambush, WheelItem::Nothing);
}

void UIGauntletBattlePopup::OnBack_Clicked() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // Leaving an arena battle undoes what was set up for it: the enemies' health goes to 0, the
  // node's mutations and the bonus gold are cleared, and the objective components are removed from
  // the run's object.
  if (Arena() && run) {
    for (int i = 0; i < 3; ++i)
      if (HeroVisual* enemy = EnemyIn(i); enemy && enemy->Effects()) enemy->Effects()->SetHealthPercent(0);
    if (UIGauntletNode* node = CurrentNode()) node->ClearMutations();
    run->ArenaBonusGold = 0;
    GameObject* owner = run->gameObject();
    // Only the objective of this battle is expected on the object, but which one isn't tracked
    // here, so each type is looked up and destroyed if present; one left behind would still be
    // there for the next battle.
    if (auto* c = owner->GetComponent<Battle_Assault>()) engine::Destroy(c);
    if (auto* c = owner->GetComponent<Battle_Breach>()) engine::Destroy(c);
    if (auto* c = owner->GetComponent<Battle_Defense>()) engine::Destroy(c);
    if (auto* c = owner->GetComponent<Defeat_Default>()) engine::Destroy(c);
  }
  // Backing out leaves the node's battle unfought: its hazards stop.
  if (MutationManager* hazards = MutationManager::Instance()) hazards->Deactivate();
  Audio::PlayOneShot("event:/SFX/ui/generic/ui_menu_back");
  Close();
}

void UIGauntletBattlePopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  // Uses the button's own handler, so the key obeys the same guards and can't start a battle
  // twice.
  if (cmd == KeyboardShortcuts::Commands::Continue) OnFight_Clicked();
}

// Fills the three panels from the board's heroes. It runs from Init and once more two frames after
// the first showing, so it must give a full result each time and not build on the earlier one.
void UIGauntletBattlePopup::LoadEnemyInfo() {
  if (!_enemiesRoot) return;
  if (!_battle) {
    _enemiesRoot->SetActive(false);
    return;
  }
  _enemiesRoot->SetActive(true);
  const std::shared_ptr<HeroAsset> lanes[3] = {_battle->Left, _battle->Middle, _battle->Right};
  for (int i = 0; i < 3; ++i) {
    EnemySlot& s = _enemies[static_cast<size_t>(i)];
    HeroVisual* hero = EnemyIn(i);
    // A panel needs both a hero named by the wave for that lane and a loaded hero on the board. A
    // wave with only a middle enemy shows panel 1 alone, and a hero not yet loaded keeps its panel
    // hidden until the next reading.
    const bool shown = lanes[i] && hero && hero->heroAsset;
    if (s.panel) s.panel->SetActive(shown);
    // Set before LoadInfo, which may hide the group again when the enemy has no passive to show.
    if (s.passiveGroup) s.passiveGroup->SetActive(shown);
    if (shown) LoadInfo(i, hero);
  }
}

// Writes one enemy's panel from its board hero and asset. Each widget is tested before use, and
// anything that can be absent, such as armor, a frame, a class or a mutation, is also switched off
// when absent, because the same panel is reused for other enemies.
void UIGauntletBattlePopup::LoadInfo(int i, HeroVisual* data) {
  if (i < 0 || i > 2 || !data || !data->heroAsset) return;
  EnemySlot& s = _enemies[static_cast<size_t>(i)];
  const HeroAsset& asset = *data->heroAsset;
  GlobalSettings* gs = Registry();

  const std::string niceName = GlobalSettings::GetNiceName(asset.Localized_Name());
  if (s.name) {
    s.name->SetText(niceName);
    // The name's colour follows the hero's difficulty through the rarity colours, with Hardcore
    // and Boss sharing the legendary one. A difficulty outside the list leaves the colour as it
    // was.
    if (gs) switch (asset.HeroDifficulty) {
        case HeroDifficulty::Easy: s.name->SetColor(gs->RarityColor_Common); break;
        case HeroDifficulty::Normal: s.name->SetColor(gs->RarityColor_Rare); break;
        case HeroDifficulty::Difficult: s.name->SetColor(gs->RarityColor_Epic); break;
        case HeroDifficulty::Hardcore:
        case HeroDifficulty::Boss: s.name->SetColor(gs->RarityColor_Legendary); break;
        default: break;
      }
  }

  screen::SetPortrait(s.portrait, Art::PortraitOf(asset));
  const int maxHealth = data->MaxHealth();
  if (s.health) s.health->SetText(Format(Localizer::Get("BattlePopup_Health"), maxHealth));
  // A hero without effects counts as having no armor or ward, and a value below 1 hides its label,
  // so the panel doesn't print zeros.
  const int armor = data->Effects() ? data->Effects()->BaseArmor : 0;
  const int ward = data->Effects() ? data->Effects()->BaseWard : 0;
  if (s.armor) {
    s.armor->SetText(Format(Localizer::Get("BattlePopup_Armor"), armor));
    s.armor->gameObject()->SetActive(armor >= 1);
  }
  if (s.ward) {
    s.ward->SetText(Format(Localizer::Get("BattlePopup_Ward"), ward));
    s.ward->gameObject()->SetActive(ward >= 1);
  }
  UpdateHealthBars(s.healthBarLinesStartPoint, maxHealth);

  // The elite frame and name.
  std::optional<T> frame;
  std::string shownName = niceName;
  const std::string eliteName = Format("{0} {1}", Localizer::Get("Elite"), niceName);
  // The middle enemy is the battle's main one and the sides are its escort. In a hero battle the
  // middle keeps its own name with the hero quest frame, while both sides get the elite frame and
  // "Elite" before their names. In a plain monster battle none of the three gets either.
  if (i == 1) {
    switch (_nodeType) {
      case T::MonsterElite:
      case T::ShardEvent:
        shownName = eliteName;
        frame = T::MonsterElite;
        break;
      case T::HeroBattle:
      case T::Event_HeroQuest: frame = T::Event_HeroQuest; break;
      case T::MonsterSuperElite:
      case T::WorldEvent_SuperElite: frame = T::MonsterSuperElite; break;
      default: break;
    }
  } else {
    switch (_nodeType) {
      case T::MonsterElite:
      case T::HeroBattle:
      case T::MonsterSuperElite:
      case T::Event_HeroQuest:
      case T::WorldEvent_SuperElite:
      case T::ShardEvent:
        shownName = eliteName;
        frame = T::MonsterElite;
        break;
      default: break;
    }
  }
  // Replaces the name set earlier in this method; for battles without elites both texts are the
  // same.
  if (s.name) s.name->SetText(shownName);
  if (s.frame) {
    s.frame->gameObject()->SetActive(frame.has_value());
    if (frame && gs) s.frame->SetSprite(gs->GetHeroFrame(*frame));
  }

  // A hero without level data is shown as level 1.
  const int level = data->Level() ? data->Level()->Current() : 1;
  if (s.level) s.level->SetText(Format("{0} {1}", Localizer::Get("Level"), level));
  // A monster has no class: its slot shows the school alone.
  const bool hasClass = asset.Class != HeroClass::None;
  if (gs) {
    if (s.schoolIcon) s.schoolIcon->SetSprite(gs->GetComboIcon(asset.ComboType_Primary));
    if (s.classIcon) s.classIcon->SetSprite(hasClass ? gs->GetClassIcon(asset.Class) : std::string());
  }
  if (s.classIcon) s.classIcon->gameObject()->SetActive(hasClass);
  if (s.classText)
    s.classText->SetText((hasClass ? EnumExtensions::Localize(asset.Class) + "  " : std::string()) +
                         EnumExtensions::Localize(asset.ComboType_Primary));

  // The passive: an elite's or super elite's card; a plain monster shows none.
  std::shared_ptr<CardAsset> passive;
  // Tells "no passive" apart from "not settled here". A plain monster or a hero with an empty list
  // stays decided with no card, which hides the group. An elite or super elite looks up its card.
  // Any other kind clears the flag, and the passive widgets are left as LoadEnemyInfo put them.
  bool decided = true;
  if (!asset.Passives.empty() && _nodeType != T::Monster) {
    if (_nodeType == T::MonsterElite) passive = asset.GetPassive(HeroPassiveType::Elite);
    else if (_nodeType == T::MonsterSuperElite) passive = asset.GetPassive(HeroPassiveType::SuperElite);
    else decided = false;
  }
  if (decided) {
    // The lookup can come back empty even for an elite whose list has entries, and the group is
    // hidden then as well.
    if (passive) {
      if (s.passiveDesc)
        s.passiveDesc->SetText(Format("{0}: {1}", passive->Localized_Name(), passive->Localized_Description()));
      if (s.passiveIcon) s.passiveIcon->SetSprite(Art::CardPictureOf(*passive));
      if (s.passiveGroup) s.passiveGroup->SetActive(true);
    } else {
      if (s.passiveDesc) s.passiveDesc->SetText(Localizer::Get("None"));
      if (s.passiveIcon) s.passiveIcon->SetSprite("");
      if (s.passiveGroup) s.passiveGroup->SetActive(false);
    }
  }
  UpdateResistances(data, i);

  // The first mutation the enemy carries: its card's picture and the glowing frame, and the
  // quartermaster's word on mutations.
  const std::shared_ptr<CardAsset> mutation = MutationCardOf(data);
  if (s.mutationImage && mutation) s.mutationImage->SetSprite(Art::CardPictureOf(*mutation));
  if (s.mutationPanel) s.mutationPanel->SetActive(mutation != nullptr);
  if (s.mutationFXFrame) s.mutationFXFrame->SetActive(mutation != nullptr);
  if (mutation)
    if (GameManager_Gauntlet::Instance)
      if (UIGauntletDialogueManager* dialogue = UIGauntletDialogueManager::Instance())
        dialogue->ShowQMDialog(QuatermasterDialogueType::Mutation);
}

// Finds the card behind the first mutation in the hero's list; further mutations are ignored. Null
// comes back for a missing hero, no mutation component, an empty list or a card that can't be
// found. LoadInfo and ShowMutationInfo both use it, so the picture and the hover card agree.
std::shared_ptr<CardAsset> UIGauntletBattlePopup::MutationCardOf(HeroVisual* hero) {
  RandomEnemyMutations* mutations = hero ? hero->GetComponent<RandomEnemyMutations>() : nullptr;
  if (!mutations) return nullptr;
  const std::vector<BaseStatusEffect*> list = mutations->List();
  if (list.empty() || !list.front()) return nullptr;
  // A mutation names the card it made when it began by the card's id.
  BaseStatusEffect* first = list.front();
  std::shared_ptr<CardLogic> logic = first->Card();
  // The effect's own card is preferred; the lookup by id is tried only when there is none and the
  // id is not 0.
  if (!logic && first->CardLogicID != 0) logic = CardLogic::Get(first->CardLogicID);
  return logic ? logic->CardAsset : nullptr;
}

void UIGauntletBattlePopup::ShowMutationInfo(int num) {
  // A card already on show stays until DisableMutationInfo hides it, so a second hover event
  // doesn't load it again.
  if (!_previewCard || _previewCard->gameObject()->activeSelf()) return;
  const std::shared_ptr<CardAsset> card = MutationCardOf(EnemyIn(num));
  // Tested before the card is activated, so an enemy without a mutation never brings up an empty
  // card.
  if (!card) return;
  _previewCard->gameObject()->SetActive(true);
  _previewCard->Load(card, _previewCard->transform()->parent(), false);
}

void UIGauntletBattlePopup::DisableMutationInfo() {
  if (_previewCard) _previewCard->gameObject()->SetActive(false);
}

// Draws one tick for every 5 health, counted from the left end. For 40 health step is 8, so 9
// ticks stand an eighth of the bar apart and the last falls on the right end. For 42 health step
// is 8.4: again 9 ticks, with the last at 40/42 of the width. For 3 health only the first tick is
// drawn.
void UIGauntletBattlePopup::UpdateHealthBars(GameObject* linesStartPos, int maxHealth) {
  if (!linesStartPos) return;
  // The list is copied first, so destroying a child can't disturb the walk over it. Clearing the
  // old ticks is needed because the panel is loaded more than once.
  const std::vector<Transform*> old = linesStartPos->transform()->children();
  for (Transform* child : old) engine::Destroy(child->gameObject());
  // Stops after the clearing and before the division: with 0 health step would be 0, and the tick
  // spacing divides by it.
  if (maxHealth <= 0) return;
  const float step = static_cast<float>(maxHealth) / 5.0f;
  const int ticks = static_cast<int>(std::floor(step)) + 1;
  for (int k = 0; k < ticks; ++k) {
    Image* tick = Box(linesStartPos->transform(), "Tick", {0.5f, 0.5f},
                      {HEALTH_BAR_WIDTH / step * static_cast<float>(k), 0}, {1, 10}, TICK_COLOR);
    tick->raycastTarget = false;
    // k * 5 is the health the tick stands for, so every fourth tick, at 0, 20, 40 and so on,
    // becomes wider and taller.
    if (static_cast<int>(std::lround(static_cast<double>(k) * 5)) % 20 == 0)
      RectTransform::Of(tick->gameObject())->SetSizeDelta({3, 20});
  }
}

void UIGauntletBattlePopup::UpdateResistances(HeroVisual* hero, int slot) {
  if (slot < 0 || slot > 2) return;
  EnemySlot& s = _enemies[static_cast<size_t>(slot)];
  // All five are hidden first, so the early return below and a resistance that has gone both leave
  // no icon from an earlier reading.
  for (GameObject* icon : s.resistances)
    if (icon) icon->SetActive(false);
  // Empty while the bane that gives enemies resistances isn't active; no icons appear then,
  // whatever the hero's own values are.
  const std::optional<int> shown = ShownResistancePercent();
  if (!hero || !hero->Effects() || !shown) return;
  const HeroStatus& e = *hero->Effects();
  // Base value plus percent for each school, in the order in which BuildSlot placed the icons.
  const float current[5] = {e.BaseResistArcana + e.ResistArcanaPercent,
                            e.BaseResistElemental + e.ResistElementalPercent, e.BaseResistLight + e.ResistLightPercent,
                            e.BaseResistNature + e.ResistNaturePercent, e.BaseResistVoid + e.ResistVoidPercent};
  for (size_t r = 0; r < 5; ++r) {
    // The hero's own total only decides whether the icon appears. The number printed is the bane's
    // value, the same for every school and enemy.
    if (current[r] <= 0 || !s.resistances[r]) continue;
    s.resistances[r]->SetActive(true);
    if (s.resistanceText[r]) s.resistanceText[r]->SetText(std::to_string(*shown) + "%");
  }
}

std::optional<int> UIGauntletBattlePopup::ShownResistancePercent() {
  if (!BaneAsset::IsBaneActive(BaneAsset::ID::EnemiesReceiveResistances)) return std::nullopt;
  // The product is formed in double and rounded to the nearest whole number, so a small
  // floating-point error from the two factors can't cut a percentage down by one, as plain
  // truncation would.
  return static_cast<int>(
      std::lround(static_cast<double>(BaneAsset::BaneValue(BaneAsset::ID::EnemiesReceiveResistances)) * 0.01 * 100));
}

// Translates a node's hazard into the battle modifier whose icon stands for it. The whole value is
// compared with each row rather than tested bit by bit, so a value that combines hazards matches
// no row and gives 0, as does an unknown one. A new hazard needs a row here to get its icon.
int UIGauntletBattlePopup::HazardModifierOf(int m) {
  using M = NodeMutations;
  using B = BattleModifier;
  // clang-format off
  const std::pair<M, B> table[] = {
      {M::ArcaneWinds, B::HazardArcaneWinds}, {M::ElectricTempest, B::HazardElectricTempest},
      {M::LavaPit, B::HazardLavaPit},         {M::PoisonousCloud, B::HazardPoison},
      {M::PurifyingFloods, B::HazardPurifyingFloods}, {M::Root, B::HazardWebs},
      {M::SandStorm, B::HazardSandStorm},     {M::SolarZenith, B::HazardSolarZenith},
      {M::SpikedTraps, B::HazardSpikedTraps}, {M::VolatileRift, B::HazardVolatileRift}};
  // clang-format on
  for (const auto& [mutation, modifier] : table)
    if (m == static_cast<int>(mutation)) return static_cast<int>(modifier);
  return 0;
}

// The border follows on, while the icon follows mutations alone. Init uses both forms: (false, 0)
// clears everything, and (true, mutations) then shows the border and the matching icon.
void UIGauntletBattlePopup::ToggleHazardBorder(bool on, int mutations) {
  if (_hazardBorder) _hazardBorder->SetActive(on);
  if (!_hazardIcon) return;
  if (mutations == 0) {
    _hazardIcon->gameObject()->SetActive(false);
    return;
  }
  // Switched on before the lookup, so the icon shows even when the value has no single matching
  // modifier.
  _hazardIcon->gameObject()->SetActive(true);
  // Several hazards at once leave the icon as it was.
  if (const int kind = HazardModifierOf(mutations); kind != 0)
    _hazardIcon->UpdateIcon(static_cast<BattleModifier>(kind), "", "", CurseID{}, BlessingID{}, "", 0, nullptr);
}
