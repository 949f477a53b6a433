/*
 * Makes the common parts of a map popup and its motion. A popup is built from a hidden root, then
 * given its texts and leave button, and grows in when it is shown. The tweens are linked to an
 * object, so they end with it.
 */
#include "ui/popups/popup_panel.h"

#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/popups/popup_queue.h"

namespace popup_panel {

engine::GameObject* Make(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                         std::optional<engine::Color> color, engine::Vector2 at) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  // The root is switched off before a popup component goes on it, because BasePopup::OnEnable
  // leads to OnShown, which uses fields the builder has yet to fill.
  go->SetActive(false);
  screen::Place(go, {0.5f, 0.5f}, at, size);
  if (color) go->AddComponent<engine::Image>()->SetColor(*color);
  return go;
}

void Frame(BasePopup* popup, engine::Vector2 size, bool leave, const char* leaveKey, float bodyHeight) {
  engine::Transform* t = popup->transform();
  // Heights are measured from the panel's middle. For a panel 400 tall, top is 200: the title sits
  // at 162, a text box of 56 spans 128 to 72, and the leave button sits at -158.
  const float top = size.y / 2;
  popup->TitleText = screen::Label(t, "Title", 26, {0, top - 38}, {size.x - 60, 40});
  popup->TitleText->SetFont(engine::text::kSerifFont);
  // The text's box starts under the title.
  popup->BodyText = screen::Label(t, "Body", 16, {0, top - 72 - bodyHeight / 2}, {size.x - 80, bodyHeight});
  if (leave)
    popup->LeaveButton =
        screen::TextButton(t, "LeaveButton", {0.5f, 0.5f}, {0, -top + 42}, {200, 44}, Localizer::Get(leaveKey), 18);
}

void PopIn(engine::Transform* popup, float to) {
  if (!popup) return;
  // Shown again before its growth ended, the popup starts it over rather than running two.
  engine::tween::Kill(popup);
  popup->SetLocalScale({POP_IN_FROM, POP_IN_FROM, POP_IN_FROM});
  engine::tween::Scale(popup, to, POP_IN_SECS).SetEase(engine::Ease::OutQuart).SetLink(popup->gameObject());
}

engine::Image* FrameBackground(engine::Transform* popup, engine::Vector2 size, float alpha) {
  engine::Image* bg = screen::Box(popup, "PopupBG", {0.5f, 0.5f}, {0, 0}, size, engine::Color(1, 1, 1, alpha));
  bg->raycastTarget = false;
  return bg;
}

void ProvinceFrame(engine::Image* background, const UIGauntletNode* node) {
  GlobalSettings* gs = GlobalSettings::Instance();
  if (!background || !gs || !node || !node->Province) return;
  // A province without a frame of its own keeps the plain one.
  if (std::string frame = gs->GetProvincePopupFrame(node->Province->Map()); !frame.empty())
    background->SetSprite(frame);
}

void FadeOut(engine::CanvasGroup* group, float secs, engine::GameObject* link, std::function<void()> done) {
  // With nothing to fade, done runs at once, before this call returns.
  if (!group) {
    if (done) done();
    return;
  }
  // The group may be destroyed before link is. The tween then reads 0 and writes nothing, and done
  // still runs at the end.
  engine::Ref<engine::CanvasGroup> ref = group;
  engine::tween::To([ref] { return ref ? ref->alpha() : 0.0f; },
                    [ref](float alpha) {
                      if (ref) ref->SetAlpha(alpha);
                    },
                    0.0f, secs)
      .SetEase(engine::Ease::InOutQuad)
      .SetLink(link)
      .OnComplete(std::move(done));
}

}  // namespace popup_panel
