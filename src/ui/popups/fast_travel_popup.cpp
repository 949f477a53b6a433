/*
 * Builds the screen in code and turns its clicks into a journey or a boss summon. A destination's
 * enum number carries its place: ProvinceOf and NodeOf decode it into a map node, RefreshPortals
 * enables the buttons from that, and Travel checks again before it changes the run. _usingPortal
 * and _portalPopup decide how a journey is paid; they are set and cleared as the screen opens,
 * travels and closes, so the order of those steps matters. The boss buttons bypass Travel and go
 * through SummonBoss to the world events and the popup queue.
 */
#include "ui/popups/fast_travel_popup.h"

#include <algorithm>
#include <vector>

#include "campaign/core/gauntlet_stage.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "campaign/map/world_events.h"
#include "campaign/map/world_map.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/map/menu_bar.h"
#include "ui/map/menu_bar_widgets.h"
#include "ui/popups/popup_panel.h"
#include "ui/popups/popup_queue.h"

using namespace engine;
using D = UIFastTravelPopup::Destination;

namespace {

constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";
// Over the map's popups (the capital and portal popups open the screen over themselves).
constexpr int SORTING_ORDER = 210;
constexpr Vector2 PANEL{900, 520};

// Null while there is no run, so callers must test the result; the map is looked up afresh on each
// call and not kept.
UIGauntletWorldMap* World() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->WorldMapController() : nullptr;
}

// The first four destinations belong to Vaviru and the rest to Uzir. UzirB is 6, so it gives Uzir
// here, and NodeOf's 6 % 4 = 2 then picks landmark B.
UIGauntletProvince* ProvinceOf(D d) {
  UIGauntletWorldMap* w = World();
  if (!w) return nullptr;
  return static_cast<int>(d) < 4 ? w->Vaviru() : w->Uzir();
}

}  // namespace

UIFastTravelPopup* UIFastTravelPopup::Build(Transform* parent) {
  GameObject* root = GameObject::Create("FastTravel", parent);
  screen::MakeScreenCanvas(root, SORTING_ORDER);
  // The map under the screen dims and takes no clicks.
  screen::Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.55f));
  auto* popup = root->AddComponent<UIFastTravelPopup>();
  // The listeners below capture this Ref and test it before use, so a click that comes after the
  // popup is gone does nothing.
  Ref<UIFastTravelPopup> self = popup;
  Transform* panel = popup_panel::Make(root->transform(), "Panel", PANEL)->transform();
  // The panel is switched on once here; from then on showing and hiding the screen toggles the
  // root alone.
  panel->gameObject()->SetActive(true);
  popup->_titleLbl = screen::Label(panel, "Title", 30, {0, 218}, {840, 48});
  popup->_titleLbl->SetFont(text::kSerifFont);
  popup->_titleLbl->SetText(Localizer::Get("FastTravel_Title"));
  popup->_messageLbl = screen::Label(panel, "Message", 18, {0, -160}, {840, 30});
  popup->_messageLbl->SetColor(Color(1, 0.72f, 0.45f, 1));

  // Two columns, Vaviru on the left and Uzir on the right: the province's name, its capital, its
  // three landmarks, then its boss's summon.
  for (int column = 0; column < 2; ++column) {
    const float x = column == 0 ? -220 : 220;
    Text* header = screen::Label(panel, column == 0 ? "VaviruName" : "UzirName", 24, {x, 160}, {380, 36});
    header->SetFont(text::kSerifFont);
    header->SetText(EnumExtensions::Localize(column == 0 ? ::Province::Vaviru : ::Province::Uzir));
    for (int row = 0; row < 4; ++row) {
      // This must match the enum's order, four per province: column 1, row 2 gives 6, UzirB. The
      // index also picks the slot in _destinationButtons that ButtonOf reads.
      const D d = static_cast<D>(column * 4 + row);
      // Row 1 gives "A", row 2 "B" and row 3 "C". Row 0 gives the character before 'A', which is
      // never shown because the capital's texts leave the letter out.
      const std::string letter(1, static_cast<char>('A' + row - 1));
      const std::string label =
          row == 0 ? Localizer::Get("FastTravel_Capital") : Format(Localizer::Get("FastTravel_Landmark"), letter);
      const std::string name =
          std::string(column == 0 ? "Vaviru" : "Uzir") + (row == 0 ? "Capital" : "Landmark" + letter);
      // Rows sit 56 apart at y 104, 48, -8 and -64; with buttons 46 high that leaves a gap of 10.
      // The summon button at -118 continues the column.
      Button* b = screen::TextButton(panel, name, {0.5f, 0.5f}, {x, 104 - 56.0f * row}, {300, 46}, label, 20);
      b->onClick.AddListener([self, d] {
        if (self) self->OnDestination_Clicked(d);
      });
      popup->_destinationButtons[static_cast<size_t>(d)] = b;
    }
    Button* summon =
        screen::TextButton(panel, column == 0 ? "AranaxPortal" : "RaKhzarPortal", {0.5f, 0.5f}, {x, -118}, {300, 46},
                           std::string(), 20, column == 0 ? &popup->_vaviruBossLbl : &popup->_uzirBossLbl);
    summon->onClick.AddListener([self, column] {
      if (!self) return;
      if (column == 0) self->OnAranax_Clicked();
      else self->OnRaKhzar_Clicked();
    });
    // Hovering a summon button is passed on to the menu bar, which has its own handler for each
    // province's boss.
    summon->gameObject()->AddComponent<MenuBarHover>()->toggle = [self, column](bool on) {
      if (!self) return;
      if (column == 0) self->OnAranax_RollToggle(on);
      else self->OnRaKhzar_RollToggle(on);
    };
    (column == 0 ? popup->_vaviruBossButton : popup->_uzirBossButton) = summon;
  }
  popup->_backButton =
      screen::TextButton(panel, "BackButton", {0.5f, 0.5f}, {0, -216}, {220, 52}, Localizer::Get("Popup_Back"), 20);
  popup->_backButton->onClick.AddListener([self] {
    if (self) self->OnBack_Clicked();
  });
  // The root is hidden only after all widgets exist, so a later activation finds them ready for
  // OnEnable to fill.
  root->SetActive(false);
  return popup;
}

namespace {
// "Summon" and the province's boss: the run's stage's own, else the one the province is known for.
std::string SummonText(UIGauntletProvince* province, const char* knownBossKey) {
  // A missing province, stage or boss falls back to the known boss's title, so the label has a
  // name even before a run has a map.
  std::shared_ptr<GauntletStage> stage = province ? province->Stage() : nullptr;
  std::shared_ptr<HeroAsset> boss = stage ? stage->Boss() : nullptr;
  return Format(Localizer::Get("FastTravel_SummonBoss"), boss ? boss->Localized_Name() : Localizer::Get(knownBossKey));
}
}  // namespace

void UIFastTravelPopup::OnEnable() {
  // Drops a portal left from an earlier visit, but leaves _usingPortal alone. FreeTravelThisTime
  // must therefore be called after the screen is activated: called before, its portal would be
  // forgotten here while the flag stayed set, and the journey would take neither a charge nor
  // gold.
  _portalPopup = nullptr;
  UIGauntletWorldMap* w = World();
  if (_vaviruBossLbl) _vaviruBossLbl->SetText(SummonText(w ? w->Vaviru() : nullptr, "BossPopup_Aranax_Title"));
  if (_uzirBossLbl) _uzirBossLbl->SetText(SummonText(w ? w->Uzir() : nullptr, "BossPopup_RaKhzar_Title"));
  // Every opening offers only the journeys the run can take now (a portal's visit refreshes again
  // once it has handed its journey over).
  RefreshPortals();
}

// Refreshes again because OnEnable's refresh ran before the portal was known and, with no charges
// left, had disabled the buttons.
void UIFastTravelPopup::FreeTravelThisTime(UIGauntletPortalPopup* portalPopup) {
  _portalPopup = portalPopup;
  _usingPortal = true;
  RefreshPortals();
}

UIGauntletNode* UIFastTravelPopup::NodeOf(D d) {
  UIGauntletProvince* p = ProvinceOf(d);
  if (!p) return nullptr;
  switch (static_cast<int>(d) % 4) {
    case 0: return p->CapitalNode();
    case 1: return p->LandmarkA.get();
    case 2: return p->LandmarkB.get();
    default: return p->LandmarkC.get();
  }
}

void UIFastTravelPopup::RefreshPortals() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // A portal visit counts as paid without looking at the gold; Travel refuses a journey that is
  // too dear. The charge test matches Travel's as long as _portalChargeCost is 1.
  const bool paid = _usingPortal || (run && run->TeleportCharges() > 0);
  UIGauntletWorldMap* w = World();
  // Nodes are compared by pointer, so the button of the node the squad stands on goes dead while
  // the other destinations stay open.
  const UIGauntletNode* here = w ? w->CurrentNode() : nullptr;
  for (int i = 0; i < DESTINATIONS; ++i) {
    UIGauntletNode* node = NodeOf(static_cast<D>(i));
    // A journey needs a way to pay and a node to arrive at other than the one the squad is on.
    if (Button* b = _destinationButtons[static_cast<size_t>(i)]) b->interactable = paid && node && node != here;
  }
  // Without a way to pay the screen says why nothing is offered.
  if (_messageLbl) _messageLbl->SetText(paid ? std::string() : Localizer::Get("FastTravel_NoCharge"));
}

void UIFastTravelPopup::Refuse(const std::string& key) {
  GameLog::Normal("Fast travel refused: " + Localizer::Get(key));
  if (_messageLbl) _messageLbl->SetText(Localizer::Get(key));
}

bool UIFastTravelPopup::Travel(UIGauntletNode* destination) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  UIGauntletWorldMap* w = World();
  // A journey starts from the open screen: a second click after the first journey closed it pays
  // nothing again.
  if (!run || !w || !Shown()) return false;
  if (!destination || destination == w->CurrentNode()) {
    Refuse("FastTravel_NoDestination");
    return false;
  }
  const auto economy = EconomyAsset::Get();
  // Read once, so the amount tested below is the amount taken. Without an economy asset the price
  // is 0.
  const int gold = economy ? economy->Portal_Teleport_Cost : 0;
  if (!_usingPortal && run->TeleportCharges() < _portalChargeCost) {
    Refuse("FastTravel_NoCharge");
    // The refresh turns the buttons off when no charge is left and sets the same message again.
    RefreshPortals();
    return false;
  }
  if (_portalPopup && run->TotalGold() < gold) {
    // No refresh here: a portal visit counts as paid, so RefreshPortals would blank the message
    // just set.
    Refuse("FastTravel_CantAfford");
    return false;
  }
  // All refusals are behind this point, so a refused journey adds no threat and moves nobody.
  if (BaneAsset::IsBaneActive(BaneAsset::ID::PortalTakesStep)) run->UseTurn(CORRUPTION_COST, true);
  w->SetCurrentNode(destination, true);
  w->ViewProvince(destination);
  // Must run before _usingPortal is cleared below, or a portal journey would cost a charge as well
  // as gold.
  if (!_usingPortal) run->SetTeleportCharges(run->TeleportCharges() - _portalChargeCost);
  // The portal state is cleared before the portal is told to leave, so anything that call triggers
  // finds this screen no longer tied to it. The local pointer keeps the portal reachable after the
  // reference is emptied. With 100 gold and a price of 30 the run keeps 70.
  if (UIGauntletPortalPopup* portal = _portalPopup.get()) {
    run->SetTotalGold(run->TotalGold() - gold);
    _usingPortal = false;
    _portalPopup = nullptr;
    portal->OnLeave_Clicked();
  }
  ClosePopup();
  return true;
}

void UIFastTravelPopup::OnDestination_Clicked(D d) {
  Button* b = ButtonOf(d);
  // The named handlers in the header call this directly, without a click on the button, so the
  // button's state is tested here too.
  if (!b || !b->interactable) return;
  Audio::PlayOneShot(CLICK_SOUND);
  Travel(NodeOf(d));
}

void UIFastTravelPopup::ClosePopup() {
  // Without this reset the next opening from the menu bar would still count as a portal visit and
  // spend no charge.
  _usingPortal = false;
  gameObject()->SetActive(false);
}

void UIFastTravelPopup::OnBack_Clicked() {
  Audio::PlayOneShot(BACK_SOUND);
  // Going back leaves the portal's popup open: its buttons are refreshed, and nothing is paid.
  if (UIGauntletPortalPopup* portal = _portalPopup.get()) {
    _usingPortal = false;
    portal->RefreshButtons();
    _portalPopup = nullptr;
  }
  ClosePopup();
}

void UIFastTravelPopup::SummonBoss(UIGauntletProvince* province) {
  if (!province) return;
  std::vector<UIGauntletNode*> nodes = province->Nodes();
  // The boss never lands on the capital, so it is taken out of the candidates before the draw.
  nodes.erase(std::remove(nodes.begin(), nodes.end(), province->CapitalNode()), nodes.end());
  if (nodes.empty()) {
    GameLog::Error("Fast travel: " + EnumExtensions::Localize(province->Map()) + " has no node to summon its boss to");
    return;
  }
  UIGauntletNode* node = nodes[static_cast<size_t>(Random::Range(0, static_cast<int>(nodes.size())))];
  // PickBoss has to come before ShardNode is read below, so that a boss node it sets is seen; the
  // drawn node is only the fallback when the province has none.
  if (WorldEvents* events = WorldEvents::Instance()) events->PickBoss(province, node);
  // The popup is the boss node's (a province that has its boss node already keeps it): it finds
  // the boss quest there and places no second boss.
  UIGauntletNode* bossNode = province->ShardNode ? province->ShardNode.get() : node;
  if (UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance())
    popups->Queue(GauntletNodeType::WorldEvent_MonsterBoss, nullptr, bossNode);
  ClosePopup();
}

// Without a map the province is null and SummonBoss returns at once, leaving the screen open.
void UIFastTravelPopup::OnAranax_Clicked() { SummonBoss(World() ? World()->Vaviru() : nullptr); }
void UIFastTravelPopup::OnRaKhzar_Clicked() { SummonBoss(World() ? World()->Uzir() : nullptr); }

void UIFastTravelPopup::OnAranax_RollToggle(bool on) {
  if (UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance()) bar->OnAranaxPortal_RollToggle(on);
}
void UIFastTravelPopup::OnRaKhzar_RollToggle(bool on) {
  if (UIGauntletMenuBar* bar = UIGauntletMenuBar::Instance()) bar->OnRaKhzarPortal_RollToggle(on);
}
