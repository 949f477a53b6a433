/*
 * Builds plain dark pages in code: one function stretches a coloured image over the parent, the
 * other lays two localized lines and an optional back button on such a page. Both return the
 * page's root object, which the caller shows, stacks or destroys.
 */
#include "ui/shell/stand_in_window.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"

using namespace engine;

namespace {
const Color WINDOW_COLOR(0.05f, 0.055f, 0.08f, 1);
}  // namespace

GameObject* PageWindow(Transform* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = RectTransform::Of(go);
  // Corner anchors with a zero size delta tie the page to its parent's edges, so it follows a
  // resize.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  go->AddComponent<Image>()->SetColor(WINDOW_COLOR);
  return go;
}

GameObject* StandInWindow(Transform* parent, const std::string& title, std::function<void()> onBack) {
  GameObject* go = PageWindow(parent, title);
  screen::Label(go->transform(), "Title", 36, {0, 60}, {900, 60})->SetText(Localizer::Get("Shell_Screen_" + title));
  screen::Label(go->transform(), "Note", 22, {0, -10}, {900, 60})->SetText(Localizer::Get("Shell_NotYet"));
  // An empty function builds no button, which leaves closing the page to the caller.
  if (onBack)
    screen::TextButton(go->transform(), "BackButton", {0.5f, 0.5f}, {0, -100}, {220, 56}, Localizer::Get("Shell_Back"),
                       22)
        ->onClick.AddListener(std::move(onBack));
  return go;
}
