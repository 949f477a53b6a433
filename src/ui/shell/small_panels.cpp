/*
 * Implements the shell's small panels, which share no state with each other. The academy is the
 * one that works with the screen stack: its buttons go through Push, which builds a panel when it
 * is needed and hands it to the UIController. The others act on their own labels or child objects,
 * driven by enabling, clicks, the frame update or a caller.
 */
#include "ui/shell/small_panels.h"

#include <exception>

#include "board/board.h"
#include "engine/audio/audio.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/run_history.h"
#include "ui/collection/collection_screen.h"
#include "ui/shell/ui_controller.h"
#include "ui/tutorial/tutorial_screens.h"

void UILoadingTips::LoadTip() {
  if (!_lbl) return;
  try {
    // Picking a tip may throw. The failure is logged and the line emptied, so that no earlier tip
    // stays and the panel still opens.
    _lbl->SetText(TipsAsset::Random_Localized(TipsAsset::TipType::GameTip));
  } catch (const std::exception& e) {
    GameLog::Error(std::string("Loading tips: no tip to show: ") + e.what());
    _lbl->SetText("");
  }
}

void UIAutoExpandText::Start() {
  // Looked up once, on the first frame: the label the object carries decides
  // which rule holds.
  _rect = engine::RectTransform::Of(gameObject());
  // The choice is made once: rich text switched on or off after the first frame does not change
  // the rule.
  if (engine::Text* label = GetComponent<engine::Text>()) (label->supportRichText() ? _lbl2 : _lbl1) = label;
  _found = true;
}

void UIAutoExpandText::Update() {
  if (!_found || !_rect) return;
  // The size delta is the height itself only where the top and bottom anchors meet. The rich-text
  // rule below lets the rect work out the delta, so it also holds for stretched anchors.
  if (_lbl1) _rect->SetSizeDelta({_rect->sizeDelta().x, _lbl1->preferredHeight()});
  if (_lbl2) _rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, _lbl2->preferredHeight());
}

std::string UIJournal::FormatTime(int seconds) {
  // Each unit is the remainder within the next larger one. Minutes and seconds are written even at
  // zero: 7200 gives "2hrs, 0mins, 0secs" and 59 gives "0mins, 59secs".
  const int days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
  std::string out;
  if (days > 0) out += std::to_string(days) + " Days";
  if (hours > 0) out += std::to_string(hours) + "hrs, ";
  out += std::to_string(minutes) + "mins, " + std::to_string(secs) + "secs";
  return out;
}

void UIJournal::OnEnable() { _entriesRead = RunHistory::Instance().All().size(); }

// ---------------------------------------------------------------- academy

UIAcademy* UIAcademy::Build(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("Academy", parent);
  engine::RectTransform* rt = engine::RectTransform::Of(go);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  go->AddComponent<engine::Image>()->SetColor(engine::Color(0.05f, 0.055f, 0.08f, 1));
  UIAcademy* a = go->AddComponent<UIAcademy>();
  // Only the builders are set here; no panel exists until its button is first clicked.
  a->_makeTutorials = [](engine::Transform* holder) { return UITutorials::Build(holder); };
  a->_makeCompendium = [](engine::Transform* holder) { return UICollection::Build(holder); };
  engine::Ref<UIAcademy> self = a;
  const struct {
    const char* name;
    const char* key;
    void (UIAcademy::*onClick)();
    float y;
  } buttons[] = {{"TutorialsButton", "Academy_Tutorials", &UIAcademy::OnTutorial_Clicked, 80},
                 {"CompendiumButton", "Academy_Compendium", &UIAcademy::OnCompendium_Clicked, 0},
                 {"TrainingButton", "Academy_Training", &UIAcademy::OnTraining_Clicked, -80}};
  // The member pointer is copied into each listener, because the table is gone once Build returns.
  for (const auto& b : buttons)
    screen::TextButton(go->transform(), b.name, {0.5f, 0.5f}, {0, b.y}, {320, 60}, Localizer::Get(b.key), 24)
        ->onClick.AddListener([self, onClick = b.onClick] {
          if (UIAcademy* academy = self.get()) (academy->*onClick)();
        });
  return a;
}

// Takes the panel by reference so that a newly built one is kept for the next click. A panel that
// is still alive is shown again, not rebuilt. Without a shell, or without both panel and builder,
// nothing happens.
void UIAcademy::Push(engine::Ref<engine::GameObject>& panel, const PanelBuilder& make, const char* title) {
  UIController* shell = UIController::Instance();
  if (!shell) return;
  // A panel popped earlier was destroyed with its window: a new one takes its place.
  if ((!panel || panel->destroying()) && make) panel = make(shell->transform());
  if (!panel) return;
  shell->ShowContent(UIController::ContentItem{title, panel.get(), true, false});
}

void UIAcademy::OnTutorial_Clicked() {
  Push(_tutorialsPanel, _makeTutorials, TUTORIALS);
  // The click is heard even when Push had nothing to show.
  engine::Audio::PlayOneShot(UIController::CLICK_SOUND);
}

void UIAcademy::OnCompendium_Clicked() {
  Push(_compendiumPanel, _makeCompendium, COMPENDIUM);
  engine::Audio::PlayOneShot(UIController::CLICK_SOUND);
}

// ---------------------------------------------------------------- recycle overlay

void UIRecycle::BuildOn(BoardManager& board) { board.RecycleCardOverlay = Build(board.transform()); }

// The effect is hidden here, the vortex only in Start, so the vortex stays active between building
// and the first frame.
UIRecycle* UIRecycle::Build(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("RecycleCardOverlay", parent);
  UIRecycle* r = go->AddComponent<UIRecycle>();
  r->_vortex = engine::GameObject::Create("Vortex", go->transform());
  r->_recycleFX = engine::GameObject::Create("RecycleFX", go->transform());
  r->_recycleFX->SetActive(false);
  return r;
}

void UIRecycle::Start() {
  if (_vortex) _vortex->SetActive(false);
}

void UIRecycle::ToggleRecycleFX(bool on) {
  // Shackled blocks both directions: an effect that is showing then stays on even when asked to
  // hide.
  if (_shackled || !_recycleFX) return;
  _recycleFX->SetActive(on);
}
