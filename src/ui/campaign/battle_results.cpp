/*
 * Puts up a hidden panel over a dark cover, with three tabs and one page behind each, filled from
 * the battle log's last record. Showing the panel enables the component, which loads the record
 * into the three pages and goes back to the first tab. From then on a tab click only switches
 * which page is active, with nothing read again. One index, the value of Page, ties together a
 * tab's text, handler, highlight and page.
 */
#include "ui/campaign/battle_results.h"

#include <map>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/battle_history.h"
#include "persistence/squad.h"
#include "ui/history/run_report_pages.h"

using namespace engine;
using screen::Box;
using screen::Label;
using screen::TextButton;

namespace {

constexpr const char* CLICK_SOUND = "event:/SFX/ui/generic/ui_menu_click";
const Color PANEL_COLOR(0.08f, 0.09f, 0.13f, 1);
const Color HIGHLIGHT_COLOR(0.86f, 0.68f, 0.26f, 1);
// In the order of Page, as the handlers, highlights and pages below must be too.
constexpr const char* TAB_KEYS[3] = {"BattleResults_Heroes", "BattleResults_Cards", "BattleResults_Artifacts"};
// The run history's rows are 1000 wide.
constexpr Vector2 PAGE_SIZE{1000, 400};

}  // namespace

UIBattleResults* UIBattleResults::Build(Transform* parent) {
  GameObject* go = Box(parent, "BattleResults", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.8f))->gameObject();
  // Switched off before the component is added, so that OnEnable, and with it Load, waits for the
  // first showing. HideAll uses the pages without a null check, so they must exist by then.
  go->SetActive(false);
  UIBattleResults* r = go->AddComponent<UIBattleResults>();
  // The listeners keep this Ref and test it on each click, so a click that outlives the component
  // does nothing.
  Ref<UIBattleResults> self = r;
  Image* panel = Box(go->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {PAGE_SIZE.x + 40, 600}, PANEL_COLOR);
  Transform* p = panel->transform();
  Label(p, "Title", 32, {0, 260}, {880, 50})->SetText(Localizer::Get("BattleResults_Title"));
  void (UIBattleResults::*tabs[3])() = {&UIBattleResults::OnDetails_Clicked, &UIBattleResults::OnCards_Clicked,
                                        &UIBattleResults::OnArtifacts_Clicked};
  for (int i = 0; i < 3; ++i) {
    // The tabs stand at x -240, 0 and 240. The highlight is made before its button and is 8 larger
    // each way, so it shows as a rim 4 wide around it.
    const Vector2 at{-240.0f + 240.0f * static_cast<float>(i), 200};
    r->_tabHighlights[i] = Box(p, "TabHighlight", {0.5f, 0.5f}, at, {216, 54}, HIGHLIGHT_COLOR)->gameObject();
    TextButton(p, TAB_KEYS[i], {0.5f, 0.5f}, at, {208, 46}, Localizer::Get(TAB_KEYS[i]), 20)
        ->onClick.AddListener([self, click = tabs[i]] {
          if (UIBattleResults* s = self.get()) (s->*click)();
        });
  }
  // The run history's one-battle views, a page each.
  r->_heroDetails = UIRunHistoryHeroDetails::Build(p, PAGE_SIZE);
  r->_cardDetails = UIRunHistoryCardDetails::Build(p, PAGE_SIZE);
  r->_artifactDetails = UIRunHistoryArtifactDetails::Build(p, PAGE_SIZE);
  // ShowPage indexes this array with the Page value, so the slots must follow the enum.
  r->_pages[0] = r->_heroDetails->gameObject();
  r->_pages[1] = r->_cardDetails->gameObject();
  r->_pages[2] = r->_artifactDetails->gameObject();
  for (GameObject* page : r->_pages) RectTransform::Of(page)->SetAnchoredPosition({0, -20});
  TextButton(p, "CloseButton", {0.5f, 0.5f}, {0, -260}, {220, 52}, Localizer::Get("MessageBox_Close"), 22)
      ->onClick.AddListener([self] {
        if (self) self->OnClose_Clicked();
      });
  return r;
}

void UIBattleResults::OnEnable() { Load(); }

UIRunHistoryHeroDetails* UIBattleResults::HeroDetails() const { return _heroDetails.get(); }
UIRunHistoryCardDetails* UIBattleResults::CardDetails() const { return _cardDetails.get(); }
UIRunHistoryArtifactDetails* UIBattleResults::ArtifactDetails() const { return _artifactDetails.get(); }

void UIBattleResults::Load() {
  // With no history or no record the pages are left as they are, and the first tab is still
  // opened.
  BattleHistory* history = BattleHistory::Existing();
  if (BattleEntry* last = history ? history->Last() : nullptr) {
    if (UIRunHistoryHeroDetails* p = _heroDetails.get()) p->Load(*last);
    if (UIRunHistoryCardDetails* p = _cardDetails.get()) p->Load(*last);
    if (UIRunHistoryArtifactDetails* p = _artifactDetails.get()) p->Load(*last);
  }
  OnDetails_Clicked();
}

void UIBattleResults::HideAll() {
  for (int i = 0; i < 3; ++i) {
    _pages[i]->SetActive(false);
    _tabHighlights[i]->SetActive(false);
  }
}

// Everything is hidden first, so one page at most is active. Page::Cards, for example, is 1 and
// switches on _pages[1] and _tabHighlights[1].
void UIBattleResults::ShowPage(Page page) {
  HideAll();
  _page = page;
  _pages[static_cast<int>(page)]->SetActive(true);
  _tabHighlights[static_cast<int>(page)]->SetActive(true);
}

void UIBattleResults::OnShow_Clicked() {
  // Activation runs OnEnable, so the latest battle is loaded by opening the panel, with no
  // separate call.
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
  Audio::PlayOneShot(CLICK_SOUND);
}

void UIBattleResults::OnClose_Clicked() {
  gameObject()->SetActive(false);
  Audio::PlayOneShot(CLICK_SOUND);
}
