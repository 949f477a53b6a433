/*
 * Builds two preview cards, one for a hero and one for a summoned minion, and fills them from the
 * asset in heroAsset or heroSummon. Build makes the parts but loads nothing; Start loads an asset
 * set by then, and one set later needs a call to LoadHeroInfoFromAsset. What the player sees sits
 * in a Body child, and that child is scaled rather than the card's root. The summon card reacts to
 * the pointer only while TopMenu is set, with tweens registered on its root so that one Kill stops
 * them.
 */
#include "ui/collection/hero_display.h"

#include <cmath>
#include <string>

#include "engine/tween/ease.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"

using namespace engine;

namespace {

const Color CARD_COLOR(0.1f, 0.11f, 0.15f, 1), OUTLINE_COLOR(1, 1, 1, 1), SELECTED_COLOR(0.95f, 0.78f, 0.3f, 1);

// A colour of four 8-bit channels; a missing alpha is opaque.
bool ColorOf(const std::vector<int>& channels, Color& out) {
  // With fewer than three channels out is left alone, and the caller keeps the colour it has. The
  // channels 255, 51, 0 become 1, 0.2, 0 with an alpha of 1.
  if (channels.size() < 3) return false;
  out = Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f,
              channels.size() > 3 ? channels[3] / 255.0f : 1.0f);
  return true;
}

// An outline: a box a few units larger than what it surrounds, behind it, shown only on hover or
// selection.
Image* Outline(Transform* parent, const char* name, Vector2 size, const Color& color) {
  // For the 200 by 290 hero card this gives 208 by 298, so a rim of 4 units shows on every side.
  Image* i = screen::Box(parent, name, {0.5f, 0.5f}, {0, 0}, {size.x + 8, size.y + 8}, color);
  i->gameObject()->SetActive(false);
  return i;
}

}  // namespace

// ---------------------------------------------------------------- the hero card

DB_HeroVisual* DB_HeroVisual::Build(Transform* parent, Vector2 at) {
  const Vector2 size{200, 290};
  GameObject* go = GameObject::Create("HeroVisual", parent);
  screen::Place(go, {0.5f, 0.5f}, at, size);
  GameObject* body = GameObject::Create("Body", go->transform());
  screen::Place(body, {0.5f, 0.5f}, {0, 0}, size);
  Transform* b = body->transform();
  DB_HeroVisual* v = go->AddComponent<DB_HeroVisual>();
  v->TargetToScale = body;
  // The outlines are created before the card's box because later siblings are drawn over earlier
  // ones; made after it, they would cover the card.
  v->HeroPortraitOutline = Outline(b, "Outline", size, OUTLINE_COLOR);
  v->HeroPortraitSelectedOutline = Outline(b, "SelectedOutline", size, SELECTED_COLOR);
  screen::Box(b, "Card", {0.5f, 0.5f}, {0, 0}, size, CARD_COLOR);
  // The border is 8 units larger than the portrait made after it, which leaves a frame 4 units
  // wide in the class colour.
  v->HeroPortraitBorder = screen::Box(b, "Border", {0.5f, 0.5f}, {0, 30}, {176, 176}, Color(0.3f, 0.32f, 0.38f, 1));
  v->HeroPortraitImage = screen::Box(b, "Portrait", {0.5f, 0.5f}, {0, 30}, {168, 168}, Color(1, 1, 1, 1));
  v->HeroPortraitImage->SetPreserveAspect(true);
  v->NameText = screen::Label(b, "Name", 20, {0, 128}, {190, 28});
  v->HeroClassIconImage = screen::Box(b, "ClassIcon", {0.5f, 0.5f}, {-74, 102}, {36, 36}, Color(1, 1, 1, 1));
  v->HeroAffinityAImage = screen::Box(b, "AffinityA", {0.5f, 0.5f}, {-22, -78}, {30, 30}, Color(1, 1, 1, 1));
  v->HeroAffinityBImage = screen::Box(b, "AffinityB", {0.5f, 0.5f}, {22, -78}, {30, 30}, Color(1, 1, 1, 1));
  GameObject* levelBox =
      screen::Box(b, "LevelBox", {0.5f, 0.5f}, {74, 102}, {36, 36}, Color(0.2f, 0.22f, 0.3f, 1))->gameObject();
  v->LevelText = screen::Label(levelBox->transform(), "Level", 18, {0, 0}, {36, 36});
  // The health bar: its text over a red bar, whose dividers stand right of the marker at its left
  // end. The marker is scaled so that the 406 units of full health span the bar on this card.
  constexpr float BAR_W = 184;
  GameObject* bar =
      screen::Box(b, "HealthBar", {0.5f, 0.5f}, {0, -116}, {BAR_W, 20}, Color(0.55f, 0.12f, 0.12f, 1))->gameObject();
  GameObject* start = GameObject::Create("LinesStart", bar->transform());
  // The marker has no width, so the centre anchor of its children falls on the bar's left end, and
  // a divider's x is its distance from there.
  screen::Place(start, {0, 0.5f}, {0, 0}, {0, 20});
  // The scale is 184 / 406, about 0.453: a divider placed at 203, half of the full length, appears
  // 92 units along the bar, at its middle. The dividers' own width shrinks by the same factor.
  start->transform()->SetLocalScale({BAR_W / BAR_LENGTH, 1, 1});
  v->HealthBarLinesStart = start;
  // The template is never shown itself; loading a hero copies its size, sprite and colour to each
  // divider.
  Image* line = screen::Box(b, "LineTemplate", {0.5f, 0.5f}, {0, 0}, {3, 20}, Color(0.05f, 0.05f, 0.05f, 0.9f));
  line->gameObject()->SetActive(false);
  v->HealthBarLinesImage = line->gameObject();
  v->HealthText = screen::Label(bar->transform(), "Health", 16, {0, 0}, {BAR_W, 20});
  return v;
}

void DB_HeroVisual::Awake() {
  if (TargetToScale) initialScale = TargetToScale->transform()->localScale();
}

void DB_HeroVisual::Start() {
  // A card built without a hero stays as it is, rather than logging the error that a direct load
  // would.
  if (heroAsset) LoadHeroInfoFromAsset();
}

void DB_HeroVisual::LoadHeroInfoFromAsset() {
  if (!heroAsset) {
    GameLog::Error(NO_HERO_ERROR);
    return;
  }
  const HeroAsset& hero = *heroAsset;
  if (NameText) NameText->SetText(hero.name);
  if (HealthText) HealthText->SetText(std::to_string(hero.MaxHealth));
  if (HeroPortraitImage) HeroPortraitImage->SetSprite(Art::PortraitOf(hero));
  Color classColor;
  // ColorOf is asked last and fails on an incomplete colour, so the border then keeps the one it
  // was built with.
  if (ColorizePortrait && HeroPortraitBorder && ColorOf(hero.ClassColorA, classColor))
    HeroPortraitBorder->SetColor(classColor);
  GlobalSettings* settings = GlobalSettings::Instance();
  if (settings && HeroClassIconImage) HeroClassIconImage->SetSprite(settings->GetClassIcon(hero.Class));
  if (HealthBarLinesImage && HealthBarLinesStart) {
    Transform* start = HealthBarLinesStart->transform();
    // Loading again must first remove the earlier dividers, or the old and new ones would mix. The
    // loop runs from the last child down because each removal shifts the children after it.
    for (int i = start->childCount() - 1; i >= 0; --i) DestroyImmediate(start->GetChild(i)->gameObject());
    // One divider per hundred health, spread over the bar's length at full health.
    const float a = static_cast<float>(hero.MaxHealth) / HEALTH_PER_LINE;
    // For 250 health a is 2.5 and n is 2, so the dividers stand at 406 / 2.5 = 162.4 and at 324.8.
    // For 300 the third one stands at 406, right at the bar's end. Below 100 n is 0 and the loop,
    // the only place that divides by a, does not run.
    const int n = static_cast<int>(std::floor(a));
    const RectTransform* lineRect = RectTransform::Of(HealthBarLinesImage);
    const Image* lineImage = HealthBarLinesImage->GetComponent<Image>();
    for (int i = 1; i <= n; ++i) {
      GameObject* line = GameObject::Create("Line", start);
      screen::Place(line, {0.5f, 0.5f}, {i * BAR_LENGTH / a, 0}, lineRect ? lineRect->sizeDelta() : Vector2{3, 20});
      Image* img = line->AddComponent<Image>();
      if (lineImage) {
        img->SetSprite(lineImage->sprite());
        img->SetColor(lineImage->color());
      }
    }
  }
  if (settings && HeroAffinityAImage) HeroAffinityAImage->SetSprite(settings->GetComboIcon(hero.ComboType_Primary));
  if (settings && HeroAffinityBImage) HeroAffinityBImage->SetSprite(settings->GetComboIcon(hero.ComboType_Secondary));
  // The level is a fixed text and does not come from the asset.
  if (LevelText) LevelText->SetText("1");
}

void DB_HeroVisual::OnDisable() {
  if (HeroPortraitOutline) HeroPortraitOutline->gameObject()->SetActive(false);
  // Tweens are stopped before the scale is put back, since one still running would overwrite it.
  // The selected outline is not touched here.
  tween::Kill(gameObject());
  if (TargetToScale) TargetToScale->transform()->SetLocalScale(initialScale);
}

// ---------------------------------------------------------------- the summon card

DB_OverviewSummon* DB_OverviewSummon::Build(Transform* parent, Vector2 at) {
  const Vector2 size{160, 220};
  GameObject* go = GameObject::Create("OverviewSummon", parent);
  screen::Place(go, {0.5f, 0.5f}, at, size);
  // The image lies on the root, so this area keeps its size while Body grows and shrinks.
  go->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.01f));  // takes the pointer
  GameObject* body = GameObject::Create("Body", go->transform());
  screen::Place(body, {0.5f, 0.5f}, {0, 0}, size);
  Transform* b = body->transform();
  DB_OverviewSummon* s = go->AddComponent<DB_OverviewSummon>();
  s->TargetToScale = body;
  s->SummonPortraitOutlineImage = Outline(b, "Outline", size, OUTLINE_COLOR);
  screen::Box(b, "Card", {0.5f, 0.5f}, {0, 0}, size, CARD_COLOR);
  s->SummonPortraitImage = screen::Box(b, "Portrait", {0.5f, 0.5f}, {0, 4}, {120, 120}, Color(1, 1, 1, 1));
  s->SummonPortraitImage->SetPreserveAspect(true);
  // The effect is a faint layer over the portrait, at the same place and size; every load hides it
  // through ResetInfo.
  s->SummonEffectImage = screen::Box(b, "Effect", {0.5f, 0.5f}, {0, 4}, {120, 120}, Color(1, 1, 1, 0.25f));
  s->NameText = screen::Label(b, "Name", 16, {0, 86}, {150, 42});
  Image* attack = screen::Box(b, "AttackBox", {0.5f, 0.5f}, {-50, -86}, {44, 32}, Color(0.5f, 0.36f, 0.1f, 1));
  s->AttackText = screen::Label(attack->transform(), "Attack", 18, {0, 0}, {44, 32});
  Image* health = screen::Box(b, "HealthBox", {0.5f, 0.5f}, {50, -86}, {44, 32}, Color(0.55f, 0.12f, 0.12f, 1));
  s->HealthText = screen::Label(health->transform(), "Health", 18, {0, 0}, {44, 32});
  return s;
}

void DB_OverviewSummon::Start() {
  if (heroSummon) LoadHeroInfoFromAsset();
  // The resting scale is needed only with TopMenu set, because the pointer and disable handlers
  // return early without it.
  if (TopMenu && TargetToScale) initialScale = TargetToScale->transform()->localScale();
}

void DB_OverviewSummon::ResetInfo() {
  if (SummonEffectImage) SummonEffectImage->gameObject()->SetActive(false);
}

void DB_OverviewSummon::LoadHeroInfoFromAsset() {
  // This comes before the null check, so that a card without a summon hides its effect layer too.
  ResetInfo();
  if (!heroSummon) return;
  const CardAsset& card = *heroSummon;
  if (NameText) NameText->SetText(card.Localized_Name());
  if (AttackText) AttackText->SetText(std::to_string(card.Attack));
  if (HealthText) HealthText->SetText(std::to_string(card.MaxHealth));
  if (SummonPortraitImage) SummonPortraitImage->SetSprite(Art::CardPictureOf(card));
}

// Growing takes half of ScaleTime and shrinking back takes all of it: with a ScaleTime of 0.2 the
// card grows in 0.1 and returns in 0.2.
void DB_OverviewSummon::OnPointerEnter(PointerEventData&) {
  if (!TopMenu) return;
  if (SummonPortraitOutlineImage) {
    SummonPortraitOutlineImage->gameObject()->SetActive(true);
    SummonPortraitOutlineImage->SetColor(Color(1, 1, 1, 1));
  }
  // The scale tweens belong to this card's own object, which stops them on exit and on disable.
  if (TargetToScale)
    tween::Scale(TargetToScale->transform(), ScaleTo, ScaleTime * 0.5f).SetEase(Ease::OutQuint).SetTarget(gameObject());
}

void DB_OverviewSummon::OnPointerExit(PointerEventData&) {
  if (!TopMenu) return;
  if (SummonPortraitOutlineImage) SummonPortraitOutlineImage->gameObject()->SetActive(false);
  // If the pointer leaves while the card is still growing, that tween has to end first, or two
  // tweens would set the same scale at once.
  tween::Kill(gameObject());
  if (TargetToScale)
    tween::Scale(TargetToScale->transform(), initialScale, ScaleTime).SetEase(Ease::InOutQuint).SetTarget(gameObject());
}

// Puts back at once what OnPointerExit eases back, so that a card disabled under the pointer does
// not reappear enlarged or outlined.
void DB_OverviewSummon::OnDisable() {
  if (!TopMenu) return;
  if (SummonPortraitOutlineImage) SummonPortraitOutlineImage->gameObject()->SetActive(false);
  tween::Kill(gameObject());
  if (TargetToScale) TargetToScale->transform()->SetLocalScale(initialScale);
}
