/*
 * Builds a boot screen and plays its logos one by one, then hands control to the start-up. Start
 * hides the logos and begins a chain in which each finished fade calls Next, which advances _index
 * and either fades the following logo or hands over. A press can end the chain early, so both
 * paths meet in HandOver, which acts once.
 */
#include "ui/logo_scene.h"

#include "engine/text/fonts.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/start_up.h"

using engine::Color;
using engine::GameObject;
namespace tween = engine::tween;

LogoFadeVisual* LogoFadeVisual::Build() {
  GameObject* root = GameObject::Create("LogoScene");
  screen::MakeScreenCanvas(root, 0);
  screen::Box(root->transform(), "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0.03f, 0.035f, 0.05f, 1))
      ->raycastTarget = false;
  auto* logos = root->AddComponent<LogoFadeVisual>();
  engine::Text* title = screen::Label(root->transform(), "TitleLogo", 96, {0, 20}, {1000, 140});
  title->SetFont(engine::text::kSerifFont);
  title->SetText(Localizer::Get("Home_Title"));
  logos->_logos.push_back(title);
  engine::Ref<LogoFadeVisual> self = logos;
  engine::Button* press = screen::TextButton(root->transform(), "Continue", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, "", 14);
  press->GetComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0));
  press->onClick.AddListener([self] {
    if (self) self->OnClick_Continue();
  });
  return logos;
}

void LogoFadeVisual::Start() {
  // Without a logo the boot scene stays as it is.
  if (_logos.empty()) return;
  for (const auto& logo : _logos)
    if (engine::Graphic* g = logo.get()) g->SetColor(Color(1, 1, 1, 0));
  ShowNextLogoCO();
}

void LogoFadeVisual::ShowNextLogoCO() {
  engine::Graphic* logo =
      _index < static_cast<int>(_logos.size()) ? _logos[static_cast<size_t>(_index)].get() : nullptr;
  // A logo destroyed meanwhile is skipped: Next raises _index, so the calls between the two
  // methods end at the list's end.
  if (!logo) {
    Next();
    return;
  }
  engine::Ref<engine::Graphic> g = logo;
  auto get = [g] { return g ? g->color() : Color(1, 1, 1, 0); };
  auto set = [g](Color c) {
    if (g) g->SetColor(c);
  };
  engine::Ref<LogoFadeVisual> self = this;
  // With the default times a logo takes 0.5 + 1.5 + 0.5 = 2.5 seconds.
  tween::NewSequence()
      .Append(tween::ToAlpha(get, set, 1, _fadeTime))
      .AppendInterval(_showTime)
      .Append(tween::ToAlpha(get, set, 0, _fadeTime))
      .SetLink(gameObject())
      .OnComplete([self] {
        if (self) self->Next();
      });
}

void LogoFadeVisual::Next() {
  // After a skip, the running fade can still complete and call this; no further logo may start
  // then.
  if (_handedOver) return;
  ++_index;
  if (_index < static_cast<int>(_logos.size())) ShowNextLogoCO();
  else HandOver();
}

void LogoFadeVisual::OnClick_Continue() {
  // _index stays 0 until the first logo's fade has completed.
  if (_index > 0) HandOver();
}

void LogoFadeVisual::HandOver() {
  if (_handedOver) return;
  _handedOver = true;
  StartUp::AfterLogos();
}
