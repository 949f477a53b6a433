#include "ui/map/world_event_icon.h"

#include <utility>

#include "campaign/quests/quest_asset.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "spells/game_fx_manager.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr Vector2 INFO_SIZE{280, 86};
// The part of the screen, from its top, where the menu bar and its panels stand.
constexpr float TOP_BAND = 0.36f;

}  // namespace

UIGauntletWorldEventIcon* UIGauntletWorldEventIcon::Create(engine::Transform* parent) {
  GameObject* root = GameObject::Create("WorldEventIcon", parent);
  root->SetActive(false);  // shown by the map view once its parts are made
  screen::Place(root, {0.5f, 1}, {0, 10}, {ICON_SIZE, ICON_SIZE});
  // The marker itself catches the pointer (for its box); the icon and the box do not.
  root->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0));
  auto* icon = root->AddComponent<UIGauntletWorldEventIcon>();
  icon->_iconGrp = GameObject::Create("IconGroup", root->transform());
  screen::Place(icon->_iconGrp, {0.5f, 0.5f}, {0, 0}, {ICON_SIZE, ICON_SIZE});
  screen::Box(icon->_iconGrp->transform(), "Ring", {0.5f, 0.5f}, {0, 0}, {ICON_SIZE, ICON_SIZE},
              Color(0.05f, 0.06f, 0.08f, 0.85f))
      ->raycastTarget = false;
  icon->_iconImg = screen::Box(icon->_iconGrp->transform(), "Icon", {0.5f, 0.5f}, {0, 0},
                               {ICON_SIZE - 6, ICON_SIZE - 6}, Color(1, 1, 1, 1));
  icon->_iconImg->SetPreserveAspect(true);
  icon->_iconImg->raycastTarget = false;
  engine::Image* info = screen::Box(root->transform(), "Info", {0.5f, 0.5f}, {0, ICON_SIZE / 2 + INFO_SIZE.y / 2 + 6},
                                    INFO_SIZE, Color(0.04f, 0.05f, 0.07f, 0.95f));
  info->raycastTarget = false;
  icon->_infoGroup = info->gameObject();
  icon->_eventText = screen::Label(info->transform(), "Title", 18, {0, 22}, {INFO_SIZE.x - 16, 28});
  icon->_descText = screen::Label(info->transform(), "Description", 15, {0, -14}, {INFO_SIZE.x - 16, 44});
  icon->_infoGroup->SetActive(false);
  return icon;
}

void UIGauntletWorldEventIcon::SetQuestTexts() {
  _eventText->SetText(Quest ? Quest->Localized_Name() : std::string());
  _descText->SetText(Quest ? Quest->Description() : std::string());
}

void UIGauntletWorldEventIcon::SetEventIcon(std::shared_ptr<QuestAsset> q) {
  Quest = std::move(q);
  _iconImg->SetSprite(Quest ? GameFXManager::IconOf(GameFXManager::WorldEventMapIconField(Quest->OriginalType()))
                            : std::string());
  SetQuestTexts();
  // A marker is set up again as the node changes: only the quest marker is drawn small.
  SetIconScale(1);
  IconType = MapIconType::WorldEvent;
}

void UIGauntletWorldEventIcon::SetHereIcon() {
  _iconImg->SetSprite(GameFXManager::IconOf({&GameFXManager::GuantletNodeIcon_Traveler, "GuantletNodeIcon_Traveler"}));
  _eventText->SetText(Localizer::Get("WorldEventIcon_YouAreHere"));
  _descText->SetText(Localizer::Get("WorldEventIcon_CurrentProvince"));
  SetIconScale(1);
  IconType = MapIconType::Here;
}

void UIGauntletWorldEventIcon::SetQuestIcon(std::shared_ptr<QuestAsset> q) {
  Quest = std::move(q);
  _iconImg->SetSprite(GameFXManager::IconOf({&GameFXManager::GauntletNodeIcon_Question, "GauntletNodeIcon_Question"}));
  SetQuestTexts();
  SetIconScale(QUEST_ICON_SCALE);
  IconType = MapIconType::QuestTurnIn;
}

void UIGauntletWorldEventIcon::SetIconScale(float scale) {
  // A pulse running would end on the old scale.
  engine::tween::Kill(_iconGrp->transform());
  _iconGrp->transform()->SetLocalScale(Vector3(scale, scale, scale));
}

void UIGauntletWorldEventIcon::RollToggle(bool on) {
  _infoGroup->SetActive(on);
  if (!on) return;
  // The box stands over the neighbouring tiles, above the marker; near the top of the screen,
  // where the menu bar and its panels stand, below the marker's tile instead.
  transform()->parent()->SetAsLastSibling();
  const float screenH = static_cast<float>(engine::Screen::height());
  const float top = screenH - engine::RectTransform::Of(gameObject())->GetWorldCorners()[1].y;
  const float above = ICON_SIZE / 2 + INFO_SIZE.y / 2 + 6;
  float y = above;
  if (top < TOP_BAND * screenH) {
    const auto* tile = engine::RectTransform::Of(transform()->parent()->gameObject());
    y = -above - (tile ? tile->sizeDelta().y : 0);
  }
  engine::RectTransform::Of(_infoGroup)->SetAnchoredPosition({0, y});
}

void UIGauntletWorldEventIcon::OnEnable() { StartPopScale(); }

void UIGauntletWorldEventIcon::StartPopScale() {
  StopPopScale();
  _pulse = StartCoroutine(PopScaleIcon());
}

void UIGauntletWorldEventIcon::StopPopScale() {
  if (_pulse) StopCoroutine(_pulse);
}

engine::Routine UIGauntletWorldEventIcon::PopScaleIcon() {
  while (_iconGrp) {
    engine::tween::PunchScale(_iconGrp->transform(), {PULSE, PULSE, PULSE}, PULSE_SECS, 2, 1.0f).SetLink(_iconGrp);
    co_await engine::Seconds{PULSE_WAIT_SECS};
  }
}
