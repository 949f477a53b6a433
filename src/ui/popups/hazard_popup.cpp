/*
 * Turns a hazard kind into a popup with its text and a stored penalty, and runs that penalty when
 * the player presses OK. Build makes the frame and the button and calls Init, which picks both the
 * texts and the function kept in _hazardFunc. OnOK_Clicked runs that function once and closes. The
 * penalties act on the current run, its map node and the backpack panel, and they take their
 * amounts from the economy asset. Where there is no run, the parts that need one are skipped.
 */
#include "ui/popups/hazard_popup.h"

#include <memory>
#include <vector>

#include "battle/hero_artifacts.h"
#include "board/hero_visual.h"
#include "campaign/map/map_node.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/content/card_list.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "ui/map/backpack.h"
#include "ui/popups/popup_panel.h"

using engine::Vector2;
using T = GauntletNodeType;

namespace {

// Shown at its full size: the pop-in grows it from 0.8 to 1.
constexpr Vector2 PANEL{600, 320};

// Null when no run is active, so each caller tests the result before using it.
GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }

UIGauntletNode* Here() {
  GameManager_Gauntlet* run = Run();
  return run ? run->CurrentMapNode() : nullptr;
}

// The economy's amounts, or its defaults when the asset cannot be loaded (Get logs why).
const EconomyAsset& Economy() {
  // Static, so the reference handed back stays valid after the function returns.
  static const EconomyAsset fallback;
  auto e = EconomyAsset::Get();
  return e ? *e : fallback;
}

// The squad's heroes still standing, in squad order.
std::vector<HeroVisual*> StandingHeroes() {
  // Returns a list of its own, so DamageSquad walks a copy taken before the first hit, and a hero
  // falling on the way does not disturb the loop.
  std::vector<HeroVisual*> out;
  if (GameManager_Gauntlet* run = Run())
    for (HeroVisual* h : run->AllyHeroes())
      if (h && !h->IsDead()) out.push_back(h);
  return out;
}

// Every standing hero loses the amount of health; on the map the last one falling ends the run.
void DamageSquad(int damage) {
  for (HeroVisual* hero : StandingHeroes()) hero->ChangeHealth(-damage);
}

}  // namespace

// Tests a range of enum values, so the hazard kinds have to stay together, with the snake pit
// first and the sand storm last. A kind placed between them counts as a hazard; one placed outside
// does not.
bool UIHazardPopup::IsHazard(T kind) {
  const int v = static_cast<int>(kind);
  return v >= static_cast<int>(T::Hazard_Vaviru_SnakePit) && v <= static_cast<int>(T::Hazard_Uzir_SandStorm);
}

UIHazardPopup* UIHazardPopup::Build(engine::Transform* parent, const std::string& name, T hazard) {
  GameLog::Write("Activating a Hazard, and making the hazard popup", Log::EntryType::Normal);
  auto* popup = popup_panel::Make<UIHazardPopup>(parent, name, PANEL);
  engine::Transform* t = popup->transform();
  popup->_popupBG = popup_panel::FrameBackground(t, PANEL);
  // The hazard's text says what it costs, in up to a few lines.
  popup_panel::Frame(popup, PANEL, true, "Popup_OK", 140);
  // The listener holds a Ref and tests it, so a click that comes after the popup is gone does
  // nothing.
  engine::Ref<UIHazardPopup> self = popup;
  popup->LeaveButton->onClick.AddListener([self] {
    if (self) self->OnOK_Clicked();
  });
  // Init comes last because it writes to the title and body texts and dresses _popupBG, which have
  // to exist by then.
  popup->Init(hazard);
  return popup;
}

// Each case sets the texts and the penalty together. The amount shown and the amount taken are
// read from the same economy field in two places, here and in the penalty's method, so a change to
// one needs the other.
void UIHazardPopup::Init(T hazard) {
  GameLog::Write("Hazard Popup Init", Log::EntryType::Normal);
  popup_panel::ProvinceFrame(_popupBG, Here());
  const EconomyAsset& e = Economy();
  auto texts = [this](const std::string& title, const std::string& body) {
    TitleText->SetText(title);
    BodyText->SetText(body);
  };
  auto L = [](const char* key) { return Localizer::Get(key); };
  switch (hazard) {
    case T::Hazard_Vaviru_SnakePit:
      texts(L("GauntletNodeType_Hazard_Vaviru_SnakePit"),
            engine::Format(L("NodeText_HazardSnakePitText"), e.Hazard_SnakePit_Damage));
      // The lambdas capture this without a Ref. They are stored in the popup's own member and so
      // do not outlive it.
      _hazardFunc = [this] { SnakePit(); };
      break;
    case T::Hazard_Vaviru_WanderingSpirits:
      texts(L("GauntletNodeType_Hazard_Vaviru_WanderingSpirits"), L("NodeText_HazardWanderingSpiritsText"));
      _hazardFunc = [this] { WanderingSpirits(); };
      break;
    case T::Hazard_Vaviru_SpiderWebs:
      texts(L("GauntletNodeType_Hazard_Vaviru_SpiderWebs"), L("NodeText_HazardSpiderWebsText"));
      _hazardFunc = [this] { SpiderWebs(); };
      break;
    case T::Hazard_Uzir_BandofTheives:
      // Format puts the amount in place of {0}: a theft of 50 reads "Lose 50 Gold".
      texts("Band of Thieves", engine::Format("Lose {0} Gold", e.Hazard_BandofThieves_Steal_Gold));
      _hazardFunc = [this] { BandofTheives(); };
      break;
    case T::Hazard_Uzir_QuickSand:
      texts(L("GauntletNodeType_Hazard_Uzir_QuickSand"),
            engine::Format(L("NodeText_HazardQuicksandText"), e.StepCost_Quicksand));
      _hazardFunc = [this] { QuickSand(); };
      break;
    case T::Hazard_Uzir_SandStorm:
      texts(L("GauntletNodeType_Hazard_Uzir_SandStorm"),
            engine::Format(L("NodeText_HazardSandStormText"), e.Hazard_SandStorm_Damage,
                           e.Hazard_SandStorm_Essence_Loss));
      _hazardFunc = [this] { SandStorm(); };
      break;
    default:
      // Not a hazard: the popup keeps its texts and only closes.
      _hazardFunc = nullptr;
      break;
  }
}

void UIHazardPopup::OnShown() {
  popup_panel::PopIn(transform(), 1.0f);
  ToggleLeaveButton(true);
}

void UIHazardPopup::OnOK_Clicked() {
  if (_applied || !LeaveActive()) return;
  // Set before the penalty runs, so a second click, or a call made from within the penalty, cannot
  // make the run pay twice.
  _applied = true;
  ToggleLeaveButton(false);
  if (_hazardFunc) _hazardFunc();
  Close();
}

void UIHazardPopup::SnakePit() {
  const EconomyAsset& e = Economy();
  // The clock moves before the damage, since the damage can bring down the last hero and end the
  // run.
  if (GameManager_Gauntlet* run = Run()) run->UseTurn(e.StepCost_SnakePit, true);
  DamageSquad(e.Hazard_SnakePit_Damage);
}

void UIHazardPopup::QuickSand() {
  if (GameManager_Gauntlet* run = Run()) run->UseTurn(Economy().StepCost_Quicksand, true);
}

void UIHazardPopup::BandofTheives() {
  if (GameManager_Gauntlet* run = Run())
    run->SetTotalGold(run->TotalGold() - Economy().Hazard_BandofThieves_Steal_Gold);
}

void UIHazardPopup::SandStorm() {
  const EconomyAsset& e = Economy();
  // A run without fragments skips this loss, but its heroes still take the damage below.
  if (GameManager_Gauntlet* run = Run(); run && run->Fragments() > 0)
    run->SetFragments(run->Fragments() - e.Hazard_SandStorm_Essence_Loss);
  DamageSquad(e.Hazard_SandStorm_Damage);
}

void UIHazardPopup::WanderingSpirits() {
  GameManager_Gauntlet* run = Run();
  if (!run) return;
  // The card is looked up before anything is taken, so when there is none to give, no hero loses
  // an artifact.
  std::shared_ptr<CardAsset> card = CardList::Instance().FromID(SPIRIT_CARD_ID, true);
  if (!card) {
    GameLog::Error("Hazard WanderingSpirits: the card catalogue has neither the spirits' card nor a default card");
    return;
  }
  UIGauntletBackpack* backpack = UIGauntletBackpack::Instance();
  // Goes through the whole squad, not just the standing heroes, so a fallen hero also swaps an
  // artifact for the spirits' card.
  for (HeroVisual* hero : run->AllyHeroes()) {
    if (!hero) continue;
    if (HeroArtifacts* carried = hero->GetComponent<HeroArtifacts>(); carried && !carried->List.empty()) {
      // The upper bound is exclusive: a hero with four artifacts gets a pick from 0 to 3. The
      // empty list is ruled out above.
      const int pick = engine::Random::Range(0, static_cast<int>(carried->List.size()));
      // Held as a shared pointer of its own, so the artifact stays alive while it is taken off the
      // hero, out of the run and off the backpack panel.
      std::shared_ptr<ArtifactAsset> lost = carried->List[static_cast<size_t>(pick)];
      carried->Deactivate(lost);
      run->RemoveArtifactFromBackpack(lost);
      if (backpack) backpack->RemoveArtifact(lost, true, false, nullptr);
    }
    std::shared_ptr<ArtifactAsset> spirit = card->ToArtifact();
    if (!spirit) {
      GameLog::Error("Hazard WanderingSpirits: the card " + card->name + " makes no artifact");
      continue;
    }
    run->AddArtifactToBackpack(spirit, false, engine::Vector3{}, true);
    // The artifact is used only if the panel could assign it to the hero. Without a panel it still
    // enters the run's backpack, but is not assigned here.
    if (backpack && backpack->AssignArtifact(spirit, -1, hero, true)) backpack->UseArtifact(spirit);
  }
}

void UIHazardPopup::SpiderWebs() {
  UIGauntletNode* here = Here();
  if (!here) return;
  for (UIGauntletNode* n : here->NeighborNodes()) {
    if (!n || n->NodeType() == T::WorldEvent_MonsterBoss || n->NodeType() == T::ShardEvent) continue;
    // The upper bound is exclusive, so the objective is one of the values 0, 1 and 2.
    n->BattleType = static_cast<NodeBattleID>(engine::Random::Range(0, 3));
    n->SetNodeType(T::Monster, nullptr);
    n->ResetNode();
    n->DiscoverNode();
    n->PreviewNode(true);
  }
}
