/*
 * Shows the squad's eligible heroes as a row of tiles and leads the player from a chosen tile
 * through a question and a notice to the title scene. Create lays out a hidden panel; Start makes
 * the message box and the tiles, whose clicks reach OnHero_Clicked. A Yes there shows the notice,
 * and closing that runs OnUnlocked_Closed. One box serves for both texts, and the callbacks test a
 * Ref to the panel before they touch it.
 */
#include "ui/campaign/game_over_unlock.h"

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "campaign/run/run_save.h"
#include "engine/core/strings.h"
#include "engine/text/fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "ui/campaign/game_over_screen.h"
#include "ui/collection/roster_entries.h"
#include "ui/history/history_widgets.h"
#include "ui/shell/message_box.h"

using namespace engine;

namespace {

const Color BACKDROP_COLOR(0.03f, 0.035f, 0.055f, 0.97f);

}  // namespace

UIGauntletGameOverUnlock* UIGauntletGameOverUnlock::Create(Transform* parent) {
  GameObject* root = GameObject::Create("UnlockPanel", parent);
  RectTransform* rt = RectTransform::Of(root);
  // Opposite anchors with no size delta make the panel as large as its parent, whatever that size
  // is.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  root->SetActive(false);
  // The backdrop takes the clicks meant for the game-over screen behind it.
  root->AddComponent<Image>()->SetColor(BACKDROP_COLOR);
  auto* u = root->AddComponent<UIGauntletGameOverUnlock>();
  Transform* t = root->transform();
  Text* title = screen::Label(t, "Title", 34, {0, 290}, {1100, 60});
  title->SetFont(engine::text::kSerifFont);
  title->SetText(Localizer::Get("GameOver_UnlockTitle"));
  GameObject* list = GameObject::Create("HeroList", t);
  // Room for three tiles: 3 * 400 + 2 * 20 = 1240 wide. Start's centres for three heroes, -420, 0
  // and 420, fill it from edge to edge.
  screen::Place(list, {0.5f, 0.5f}, {0, 20}, {3 * ENTRY_SIZE + 2 * ENTRY_GAP, ENTRY_SIZE});
  u->_heroList = list->transform();
  history::MemberButton(t, "BackButton", {0, -300}, {270, 56}, Localizer::Get("Shell_Back"), u,
                        &UIGauntletGameOverUnlock::OnBack_Clicked, 20);
  return u;
}

// Empty when there is no game manager, local player or hero list, so Start then builds a panel
// without tiles.
std::vector<std::shared_ptr<HeroAsset>> UIGauntletGameOverUnlock::UnlockableHeroes() {
  std::vector<std::shared_ptr<HeroAsset>> heroes;
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->heroes) return heroes;
  // Levels are compared as numbers, so this relies on the enumerators rising with the level. Null
  // visuals and visuals without an asset are skipped.
  for (HeroVisual* h : local->heroes->List())
    if (h && h->heroAsset && static_cast<int>(h->heroAsset->Level()) <= static_cast<int>(HERO_LEVEL::Level_2))
      heroes.push_back(h->heroAsset);
  return heroes;
}

std::string UIGauntletGameOverUnlock::PathOrdinal(const HeroAsset& hero) {
  // Every level but the first reads "3rd", so the answer fits only heroes that UnlockableHeroes
  // lets through.
  return hero.Level() == HERO_LEVEL::Level_1 ? "2nd" : "3rd";
}

void UIGauntletGameOverUnlock::Start() {
  // The box is drawn over the tiles: last among the panel's children.
  _msgBox = UIMessageBox::Create(transform());
  _msgBox->transform()->SetAsLastSibling();
  _msgBox->Hide();

  // Read once, here: the tiles do not follow later changes of the squad.
  const std::vector<std::shared_ptr<HeroAsset>> heroes = UnlockableHeroes();
  const float step = ENTRY_SIZE + ENTRY_GAP;
  // Centres the row about 0 with a step of 420: three heroes start at -420, two at -210, one at 0.
  // The empty test keeps the unsigned size() - 1 from wrapping round.
  const float first = -0.5f * step * static_cast<float>(heroes.empty() ? 0 : heroes.size() - 1);
  Ref<UIGauntletGameOverUnlock> self = this;
  for (size_t i = 0; i < heroes.size(); ++i) {
    UIHeroEntry* entry = UIHeroEntry::Create(_heroList);
    entry->Load(heroes[i], true, true, true, false, true);
    auto* size = entry->gameObject()->AddComponent<LayoutElement>();
    size->SetPreferredWidth(ENTRY_SIZE);
    size->SetMinWidth(ENTRY_SIZE);
    size->SetPreferredHeight(ENTRY_SIZE);
    size->SetMinHeight(ENTRY_SIZE);
    // The tile is drawn at its own proportions, as tall as its 400 square.
    const float scale = ENTRY_SIZE / UIHeroEntry::SIZE.y;
    entry->transform()->SetLocalScale({scale, scale, 1});
    RectTransform::Of(entry->gameObject())->SetAnchoredPosition({first + step * static_cast<float>(i), 0});
    if (auto* group = entry->GetComponent<CanvasGroup>()) DestroyImmediate(group);
    // A copy for the handler to hold, so the asset lives as long as the tile can be clicked.
    std::shared_ptr<HeroAsset> hero = heroes[i];
    entry->ClickHandler = [self, hero](UIHeroEntry&) {
      if (self) self->OnHero_Clicked(hero);
    };
    _entries.emplace_back(entry);
  }
}

void UIGauntletGameOverUnlock::OnHero_Clicked(const std::shared_ptr<HeroAsset>& hero) {
  if (!hero || !_msgBox) return;
  // Taken as strings before the question is shown, so the notice names the same hero and path that
  // were asked about.
  const std::string name = hero->Localized_Name(), ordinal = PathOrdinal(*hero);
  Ref<UIGauntletGameOverUnlock> self = this;
  _msgBox->Show(Format("Unlock {0}'s {1} path?", name, ordinal), MessageBoxBtns::YesNo,
                [self, name, ordinal](MessageBoxResult result) {
                  // Any answer but Yes leaves the panel open for another choice. The notice reuses
                  // the box from inside its own callback, so the box must allow Show there.
                  if (!self || result != MessageBoxResult::Yes || !self->_msgBox) return;
                  self->_msgBox->Show(Format("Unlocked {0}'s {1} path.", name, ordinal), MessageBoxBtns::Close,
                                      [self](MessageBoxResult) {
                                        if (self) self->OnUnlocked_Closed();
                                      });
                });
}

// Saving comes first and the scene change last. Without a game-over screen there is no reason to
// save with, and that step is skipped; a missing run is only logged. The title is loaded in either
// case.
void UIGauntletGameOverUnlock::OnUnlocked_Closed() {
  // The way to the title from here leaves the run finished, as the game-over screen's own button
  // does: a run that ended must not be offered to continue from its last autosave.
  if (UIGauntletGameOverScreen* screen = UIGauntletGameOverScreen::Instance())
    RunSave::SaveFinishedRun(screen->Reason());
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->StopAllMusic();
  else GameLog::Warning("Game over unlock: no run is there to stop the music of");
  Settings::Scenes::GoToMatchEnded();
}

// Hides without destroying, so the tiles and the box are still there when the panel is shown
// again.
void UIGauntletGameOverUnlock::OnBack_Clicked() { gameObject()->SetActive(false); }

// Null until Start has made the box.
UIMessageBox* UIGauntletGameOverUnlock::MessageBox() const { return _msgBox.get(); }
