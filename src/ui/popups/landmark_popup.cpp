/*
 * Tells the squad which quest a landmark gives. Build lays out the panel and hands the current map
 * node to Init, which draws and begins the quest before Build returns, so the popup comes back
 * already filled. The quest stays in _quest, and leaving does not touch it.
 */
#include "ui/popups/landmark_popup.h"

#include "campaign/map/map_node.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/quests/quest_collection.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/enum_extensions.h"
#include "ui/popups/popup_panel.h"

using engine::Vector2;

namespace {

constexpr Vector2 PANEL{640, 340};

UIGauntletNode* Here() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run ? run->CurrentMapNode() : nullptr;
}

}  // namespace

UILandmarkPopup* UILandmarkPopup::Build(engine::Transform* parent, const std::string& name) {
  auto* popup = popup_panel::Make<UILandmarkPopup>(parent, name, PANEL);
  engine::Transform* t = popup->transform();
  popup->_popupBG = popup_panel::FrameBackground(t, PANEL);
  // A quest's description may run to a few lines.
  popup_panel::Frame(popup, PANEL, true, "Popup_Leave", 160);
  engine::Ref<UILandmarkPopup> self = popup;
  // The listener holds a Ref and tests it, so a click arriving after the popup is gone does
  // nothing.
  popup->LeaveButton->onClick.AddListener([self] {
    if (self) self->OnLeave_Clicked();
  });
  popup->Init(Here());
  return popup;
}

void UILandmarkPopup::Init(UIGauntletNode* currentNode) {
  _currentNode = currentNode;
  popup_panel::ProvinceFrame(_popupBG, currentNode);
  _quest = PickQuest();
  if (!_quest) {
    TitleText->SetText(EnumExtensions::Localize(GauntletNodeType::Landmark));
    BodyText->SetText(Localizer::Get("Landmark_Popup_NoQuest"));
    return;
  }
  TitleText->SetText(_quest->Localized_Name());
  BodyText->SetText(_quest->Description());
}

std::shared_ptr<QuestAsset> UILandmarkPopup::PickQuest() {
  std::shared_ptr<QuestAsset> quest = QuestCollection::Instance().Random_Normal();
  if (!quest) {
    GameLog::Error("Landmark popup: the quest collection has no normal quest left to give");
    return nullptr;
  }
  // Each call begins another quest, so Init must run once per popup; a second run would start a
  // second quest and show only that one.
  quest->Begin();
  return quest;
}

void UILandmarkPopup::OnLeave_Clicked() {
  if (LeaveActive()) Close();
}
