/*
 * Builds, fills and runs the popup before a boss battle, on the map and in the Arena. OnShown
 * fills it through InitEvent: the province leads to a stage, the stage to its boss, and the boss's
 * name to the row of BOSSES that decides the texts, the portrait panel and the profile.
 * OnClick_Fight then hides the popup and has the run manager set up the battle, with
 * ActivateBossInfo marking the map node first. InitEvent has to come before Fight, since
 * ActivateBossInfo reads the _province it stores.
 */
#include "ui/popups/boss_popup.h"

#include "campaign/arena/gauntlet_arena.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/core/mutation_manager.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_events.h"
#include "campaign/map/world_map.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "ui/popups/boss_profile_panel.h"
#include "ui/popups/popup_panel.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using P = ::Province;

// A row's index is also the index of its panel and portrait, so the order here must match the
// named list in Build. No stem is the start of another, so a boss name can match one row at most.
const std::array<UIGauntletBossPopup::BossRow, 7> UIGauntletBossPopup::BOSSES{{
    {"Aranax", P::Vaviru, "BossPopup_Aranax_Title", "Aranax_PreBattleText"},
    {"Hemlock", P::Meridia, "BossPopup_Hemlock_Title", "Hemlock_PreBattleText"},
    {"Ogar", P::Norsca, "BossPopup_Ogar_Title", "Ogar_PreBattleText"},
    {"Sparks", P::Nova, "BossPopup_Sparks_Title", "Sparks_PreBattleText"},
    {"Noctus", P::Scorched_Lands, "BossPopup_Noctus_Title", "Noctus_PreBattleText"},
    {"Ra'Khzar", P::Uzir, "BossPopup_RaKhzar_Title", "RaKhzar_PreBattleText"},
    {"Vekor", P::Boss, "BossPopup_Vekor_Title", "Vekor_PreBattleText"},
}};

namespace {

// Drawn at 1.25 once grown: 800 x 500 on the 1280 x 720 canvas.
constexpr Vector2 PANEL{640, 400};

bool Arena() { return Settings::GameMode == GameModeID::Arena; }

// Null when there is no run, no world map or no current node; the callers test for it.
UIGauntletNode* CurrentNode() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletWorldMap* w = run ? run->WorldMapController() : nullptr;
  return w ? w->CurrentNode() : nullptr;
}

UIGauntletProvince* ProvinceOf(UIGauntletNode* node) { return node ? node->Province.get() : nullptr; }

// The boss the province's stage fields, or null.
std::shared_ptr<HeroAsset> StageBoss(::Province province) {
  // The province's own stage comes first. When the map doesn't know the province, or the province
  // has no stage, the run's current stage stands in.
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletWorldMap* w = run ? run->WorldMapController() : nullptr;
  UIGauntletProvince* p = w ? w->ProvinceOf(province) : nullptr;
  std::shared_ptr<GauntletStage> stage = p ? p->Stage() : nullptr;
  if (!stage && run) stage = run->GetCurrentStage();
  return stage ? stage->Boss() : nullptr;
}

}  // namespace

// The name is tried before the province, and rfind at position 0 makes it a test of how the name
// starts. A boss named "Ogar" met in Uzir therefore gets the Ogar row (index 2) and not Uzir's own
// row, Ra'Khzar (index 5). An empty name goes straight to the province, as every name would fail
// the stem test anyway.
const UIGauntletBossPopup::BossRow* UIGauntletBossPopup::RowFor(const std::string& bossName, ::Province province) {
  if (!bossName.empty())
    for (const BossRow& row : BOSSES)
      if (bossName.rfind(row.stem, 0) == 0) return &row;
  for (const BossRow& row : BOSSES)
    if (row.province == province) return &row;
  return nullptr;
}

UIGauntletBossPopup* UIGauntletBossPopup::Build(engine::Transform* parent, const std::string& name) {
  // A boss's panel is a shade redder than the others.
  auto* popup = popup_panel::Make<UIGauntletBossPopup>(parent, name, PANEL, Color(0.07f, 0.05f, 0.06f, 1));
  engine::Transform* t = popup->transform();
  popup->_provinceBG = screen::Box(t, "ProvinceBG", {0.5f, 0.5f}, {0, 0}, PANEL, Color(1, 1, 1, 0.12f));
  popup->_provinceBG->raycastTarget = false;
  popup->_titleText = screen::Label(t, "Title", 30, {0, 160}, {600, 48});
  popup->_titleText->SetFont(engine::text::kSerifFont);
  popup->TitleText = popup->_titleText;
  // The seven boss panels stand on the same spot and start hidden; InitEvent shows the one that
  // belongs to the boss.
  for (size_t i = 0; i < BOSSES.size(); ++i) {
    engine::Image* panel = screen::Box(t, std::string(BOSSES[i].stem) + "Panel", {0.5f, 0.5f}, {-200, 20}, {180, 180},
                                       Color(0.45f, 0.08f, 0.1f, 1));
    panel->raycastTarget = false;
    popup->_bossPortraits[i] =
        screen::Box(panel->transform(), "Portrait", {0.5f, 0.5f}, {0, 0}, {170, 170}, Color(1, 1, 1, 1));
    popup->_bossPortraits[i]->SetPreserveAspect(true);
    popup->_bossPortraits[i]->raycastTarget = false;
    popup->_bossPanels[i] = panel->gameObject();
    popup->_bossPanels[i]->SetActive(false);
  }
  // The named pointers are filled by index, so this list must keep the order of BOSSES. A boss
  // added there needs an entry here too, because the loop below runs over BOSSES.
  GameObject** named[] = {&popup->_aranaxPopup, &popup->_hemlockPopup, &popup->_ogarPopup, &popup->_sparksPopup,
                          &popup->_noctusPopup, &popup->_rakhzarPopup, &popup->_vekorPopup};
  for (size_t i = 0; i < BOSSES.size(); ++i) *named[i] = popup->_bossPanels[i];
  popup->_bodyText = screen::Label(t, "Body", 18, {90, 40}, {380, 200}, engine::TextAnchor::UpperLeft);
  popup->BodyText = popup->_bodyText;
  engine::Text* shardsLabel = screen::Label(t, "ShardsLabel", 16, {40, -88}, {280, 26}, engine::TextAnchor::MiddleLeft);
  shardsLabel->SetText(Localizer::Get("BossPopup_ShardBattles"));
  popup->_shardsText = screen::Label(t, "Shards", 20, {220, -88}, {80, 26});

  // The button listeners capture this reference and test it before each call, so they don't rely
  // on a bare pointer to the popup.
  engine::Ref<UIGauntletBossPopup> self = popup;
  popup->_fightBtn =
      screen::TextButton(t, "FightButton", {0.5f, 0.5f}, {0, -150}, {220, 52}, Localizer::Get("Popup_Fight"), 22);
  popup->_fightBtn->onClick.AddListener([self] {
    if (self) self->OnClick_Fight();
  });
  // Fight doubles as the popup's leave button: OnClick_Fight asks LeaveActive before it starts and
  // switches the button off with ToggleLeaveButton.
  popup->LeaveButton = popup->_fightBtn;
  popup->_backBtn =
      screen::TextButton(t, "BackButton", {0.5f, 0.5f}, {-220, -150}, {160, 52}, Localizer::Get("BossPopup_Back"), 20);
  popup->_backBtn->onClick.AddListener([self] {
    if (self) self->OnClick_Close();
  });
  popup->_backBtn->gameObject()->SetActive(false);
  popup->_profileBtn = screen::TextButton(t, "ProfileButton", {0.5f, 0.5f}, {220, -150}, {160, 52},
                                          Localizer::Get("BossPopup_Profile"), 20);
  popup->_profileBtn->onClick.AddListener([self] {
    if (self) self->OnClick_Profile();
  });
  // The profile stands over the popup's body, from just below the title to the bottom.
  popup->_profilePanel = UIGauntletBossProfilePanel::Build(t, {PANEL.x, 342}, {0, -29});
  return popup;
}

// Clearing Fighting here lets Fight work again after an earlier battle left it set.
void UIGauntletBossPopup::OnShown() {
  Fighting = false;
  // The hazards of the node start with its battle popup.
  EventBattlePopupOpened::Trigger(this, EventBattlePopupOpened(Kind));
  // Outside the Arena the popup is filled on its first show only, and later shows keep that
  // content. In the Arena this block leaves the filling to the end of the method, which runs on
  // every show.
  if (!_shownOnce) {
    _shownOnce = true;
    _gm = GameManager_Gauntlet::Instance;
    if (!Arena()) InitEvent(::Province::None);
    popup_panel::PopIn(transform(), SHOWN_SCALE);
    if (_backBtn) _backBtn->gameObject()->SetActive(Arena());
  }
  // In the Arena the popup shows the boss of the Arena's battle, on every show.
  if (Arena())
    if (GauntletArena* arena = GauntletArena::Instance) InitEvent(arena->BossProvince());
}

// Refills everything that depends on the boss, so it can be called again for another province. The
// default texts go in first and the texts of the row found for the stage's boss then replace them.
// Without a row the method stops early: no boss panel shows and the profile isn't set.
void UIGauntletBossPopup::InitEvent(::Province province) {
  _gm = GameManager_Gauntlet::Instance;
  // The popup's own node goes before the map's current node, here and in the Fight path.
  UIGauntletNode* node = Node ? Node.get() : CurrentNode();
  UIGauntletProvince* nodeProvince = ProvinceOf(node);
  // A province passed in wins over the node's. With neither, _province stays None and only the
  // boss of the run's current stage can still find a row.
  _province = province != ::Province::None ? province : nodeProvince ? nodeProvince->Map() : ::Province::None;
  engine::Audio::PlayOneShot("event:/SFX/ui/map/ui_event_popup");
  // The background follows the node's province even when another province was passed in; without a
  // node it stays as it was.
  if (GlobalSettings* gs = GlobalSettings::Instance(); gs && _provinceBG && nodeProvince)
    _provinceBG->SetSprite(gs->GetProvincePopupFrame(nodeProvince->Map()));
  // All panels are hidden first so that a refill never leaves two bosses showing.
  for (GameObject* panel : _bossPanels)
    if (panel) panel->SetActive(false);
  SetBossDefaultText();
  if (_shardsText) _shardsText->SetText(engine::Format("{0}/3", _gm ? _gm->CompletedShardBattles() : 0));
  if (_fightBtn) _fightBtn->gameObject()->SetActive(true);
  const std::shared_ptr<HeroAsset> boss = StageBoss(_province);
  // Without a boss the name is empty, which makes RowFor choose by province alone.
  const BossRow* row = RowFor(boss ? boss->name : std::string(), _province);
  if (!row) return;
  if (_titleText) _titleText->SetText(Localizer::Get(row->titleKey));
  if (_bodyText) _bodyText->SetText(Localizer::Get(row->textKey));
  // RowFor returns a pointer into BOSSES, so its distance from the start is the row's index: the
  // Sparks row gives 3, and with it panel and portrait 3.
  const size_t i = static_cast<size_t>(row - BOSSES.data());
  if (_bossPortraits[i] && boss) _bossPortraits[i]->SetSprite(Art::PortraitOf(*boss));
  if (_bossPanels[i]) _bossPanels[i]->SetActive(true);
  SetUpProfile(*row, boss);
}

void UIGauntletBossPopup::SetUpProfile(const BossRow& row, const std::shared_ptr<HeroAsset>& boss) {
  UIGauntletBossProfilePanel* profile = _profilePanel.get();
  if (!profile) return;
  // The profile reads its fields when it is enabled, so it is hidden before they change; opening
  // it again then shows the new boss.
  profile->gameObject()->SetActive(false);
  // The final boss's profile follows the run's rolled form; a province boss's is the stage's boss
  // with its own passives.
  profile->_vekorsPopup = row.province == P::Boss;
  profile->_usePassiveInfo = !profile->_vekorsPopup;
  // Portrait, biography and passives of the final boss are not set here, because the profile's
  // Refresh asks the run for them each time it opens.
  if (profile->_vekorsPopup) {
    profile->SetShowCards(&UIGauntletBossProfilePanel::OnClick_ShowCardsVekor);
    return;
  }
  // Pointers to the three fields let one loop write them all. Slots past the boss's own passives
  // are set to null, which clears the cards of the boss shown before: with two passives, the third
  // field becomes null and its line is hidden.
  std::array<std::shared_ptr<CardAsset>*, 3> passives{&profile->_bossPassive1, &profile->_bossPassive2,
                                                      &profile->_bossPassive3};
  for (size_t k = 0; k < passives.size(); ++k)
    *passives[k] = boss && k < boss->Passives.size() ? boss->Passives[k].Card.get() : nullptr;
  profile->_allyPassive = nullptr;
  if (profile->_vekorFullsizeImg) profile->_vekorFullsizeImg->SetSprite(boss ? Art::PortraitOf(*boss) : std::string());
  if (profile->_vekorSubtitle) profile->_vekorSubtitle->SetText(boss ? boss->Localized_Bio() : std::string());
  // The row's stem stands in for a missing boss's name. Each stem in BOSSES also has a show-cards
  // handler, so the button still appears.
  profile->SetShowCards(UIGauntletBossProfilePanel::ShowCardsHandlerFor(boss ? boss->name : row.stem));
}

// Activating the panel is enough to fill it, since its OnEnable refreshes the content.
void UIGauntletBossPopup::OnClick_Profile() {
  if (!_profilePanel) return;
  engine::Audio::PlayOneShot(CLICK_SOUND);
  _profilePanel->gameObject()->SetActive(true);
}

// Does nothing for Province::Boss; the final boss's texts come from the row InitEvent looks up
// afterwards.
void UIGauntletBossPopup::SetBossDefaultText() {
  for (const BossRow& row : BOSSES)
    if (row.province == _province && _province != ::Province::Boss) {
      if (_titleText) _titleText->SetText(Localizer::Get(row.titleKey));
      if (_bodyText) _bodyText->SetText(Localizer::Get(row.textKey));
      return;
    }
}

// InitEvent shows one panel at most, so the first active one is the answer.
int UIGauntletBossPopup::ShownPanel() const {
  for (size_t i = 0; i < _bossPanels.size(); ++i)
    if (_bossPanels[i] && _bossPanels[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

void UIGauntletBossPopup::ActivateBossInfo() {
  if (Arena()) return;
  UIGauntletNode* node = Node ? Node.get() : CurrentNode();
  if (!node) return;
  // Set before the province test, so the node of any boss on the map becomes a world event, also
  // where no quest is picked.
  node->BattleType = NodeBattleID::WorldEvent;
  if (_province != ::Province::Uzir && _province != ::Province::Scorched_Lands && _province != ::Province::Vaviru)
    return;
  // A node the shard fall made the boss's carries its boss quest, already begun: picking again
  // would begin a second quest for the same boss.
  const std::shared_ptr<QuestAsset>& quest = node->Quest();
  if (quest && quest->Pickup() == QuestPickUp::WorldEvent_Boss) return;
  if (WorldEvents* events = WorldEvents::Instance()) events->PickBoss(ProvinceOf(node), node);
}

void UIGauntletBossPopup::OnClick_Fight() {
  // A second click or a held Continue key must not start the battle twice; Fighting stays set
  // until the next show or a failed start.
  if (Fighting || !LeaveActive()) return;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (!run) return;
  // Runs before StartNodeBattle so that the node's battle type and boss quest are in place when
  // the battle is set up.
  ActivateBossInfo();
  engine::Audio::PlayOneShot(CLICK_SOUND);
  Fighting = true;
  ToggleLeaveButton(false);
  gameObject()->SetActive(false);
  // The Arena has its battle drawn already, so it is loaded and prepared directly, with no map
  // node or stage involved.
  if (Arena()) {
    run->LoadWave(run->GetCurrentBattle());
    run->PrepareBattle();
    return;
  }
  UIGauntletNode* node = Node ? Node.get() : CurrentNode();
  GameLog::Normal("Loading Vekor Node Battle");
  // The node's province decides the stage to fight in; without a stage there, the run manager
  // keeps what it has.
  if (UIGauntletProvince* p = ProvinceOf(node); p && p->Stage()) run->SetNextStage(p->Stage());
  // The kind queued is the node's own (a boss node or the final battle).
  if (!run->StartNodeBattle(Kind)) {
    // The battle could not be set up (the log says why): the popup closes so the map goes on, and
    // the node's hazards stop with it.
    if (MutationManager* hazards = MutationManager::Instance()) hazards->Deactivate();
    // Takes back the three changes made before the start, so the popup is closed from its
    // ordinary, visible state.
    Fighting = false;
    gameObject()->SetActive(true);
    ToggleLeaveButton(true);
    Close();
  }
}

void UIGauntletBossPopup::OnClick_Close() {
  GameLog::Normal("Returning to the World Map.");
  Close();
  engine::Audio::PlayOneShot(BACK_SOUND);
}

// Goes through OnClick_Fight, so the key obeys the same guards as the button.
void UIGauntletBossPopup::KeyboardCommand(KeyboardShortcuts::Commands cmd) {
  if (cmd == KeyboardShortcuts::Commands::Continue) OnClick_Fight();
}
