/*
 * Lays out the hero-choice panel and ties its buttons to the handlers a derived popup supplies.
 * Lay creates the texts, the leave button and three hero slots with empty captions; BindHeroes
 * later fills the slots from the local squad and hides those left over. A click on a slot's button
 * passes its panel to OnHeroChosen, where HeroOf turns the panel back into a hero asset.
 */
#include "ui/popups/hero_choice_popup.h"

#include <vector>

#include "battle/battle_context.h"
#include "board/hero_visual.h"
#include "engine/audio/audio.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/widgets/hero_panels.h"

namespace {

constexpr const char* BACK_SOUND = "event:/SFX/ui/generic/ui_menu_back";
// The centres are 250 apart and the buttons 220 wide, which leaves 30 between neighbours.
constexpr float HERO_X[UIHeroChoicePopup::HEROES] = {-250, 0, 250};
constexpr engine::Vector2 HERO_BUTTON{220, 44};

}  // namespace

void UIHeroChoicePopup::Lay(engine::Vector2 size, float heroesY) {
  engine::Transform* t = transform();
  // Heights are measured from the panel's centre. For a height of 470 top is 235, so the title
  // sits at 199, the body at 147 and the leave button at -199.
  const float top = size.y / 2;
  TitleText = screen::Label(t, "Title", 28, {0, top - 36}, {size.x - 60, 44});
  TitleText->SetFont(engine::text::kSerifFont);
  BodyText = screen::Label(t, "Body", 17, {0, top - 88}, {size.x - 80, 52});
  LeaveButton =
      screen::TextButton(t, "LeaveButton", {0.5f, 0.5f}, {0, -top + 36}, {200, 44}, Localizer::Get("Popup_Leave"), 18);
  engine::Ref<UIHeroChoicePopup> self = this;
  LeaveButton->onClick.AddListener([self] {
    // The call is virtual, so a derived popup's own closing steps run first when it overrides the
    // handler.
    if (self) self->OnClose_Clicked();
  });
  _choices = engine::GameObject::Create("Choices", t);
  screen::Place(_choices, {0.5f, 0.5f}, {0, heroesY}, {size.x, 130});
  engine::Transform* c = _choices->transform();
  for (size_t i = 0; i < HEROES; ++i) {
    UIGauntletHeroMini* mini = UIGauntletHeroMini::Create(c, "HeroMini" + std::to_string(i + 1), false);
    engine::RectTransform::Of(mini->gameObject())->SetAnchoredPosition({HERO_X[i], 30});
    _heroes[i] = mini;
    _heroButtons[i] = screen::TextButton(c, "HeroButton" + std::to_string(i + 1), {0.5f, 0.5f}, {HERO_X[i], -36},
                                         HERO_BUTTON, std::string(), 16, &_buttonTexts[i]);
    engine::Ref<UIGauntletHeroMini> ref = mini;
    _heroButtons[i]->onClick.AddListener([self, ref] {
      if (self && ref) self->OnHeroChosen(ref.get());
    });
  }
}

void UIHeroChoicePopup::BindHeroes(const std::function<std::string(const HeroAsset&)>& caption) {
  // Slots follow the squad's order. With two heroes, slots 0 and 1 show and slot 2 is hidden;
  // caption is not called for a hidden slot.
  const std::vector<HeroVisual*> heroes = BattleContext::LocalHeroes();
  for (size_t i = 0; i < HEROES; ++i) {
    HeroVisual* hero = i < heroes.size() ? heroes[i] : nullptr;
    const bool shown = hero && hero->heroAsset;
    _heroes[i]->gameObject()->SetActive(shown);
    _heroButtons[i]->gameObject()->SetActive(shown);
    if (!shown) continue;
    _heroes[i]->SetHeroStats(hero);
    _buttonTexts[i]->SetText(caption(*hero->heroAsset));
  }
}

// The pointer is borrowed from the hero's own shared pointer, so the caller must not delete it.
HeroAsset* UIHeroChoicePopup::HeroOf(const UIGauntletHeroMini* h) {
  HeroVisual* hero = h ? h->Hero() : nullptr;
  return hero ? hero->heroAsset.get() : nullptr;
}

bool UIHeroChoicePopup::ChoicesShown() const { return _choices && _choices->activeSelf(); }

bool UIHeroChoicePopup::LeaveShown() const { return LeaveActive() && LeaveButton->gameObject()->activeSelf(); }

void UIHeroChoicePopup::OnClose_Clicked() {
  if (!LeaveShown()) return;
  engine::Audio::PlayOneShot(BACK_SOUND);
  Close();
}
