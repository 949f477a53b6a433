/*
 * Shows one summon on the board and builds the object that carries it. BuildSummonView assembles
 * the parts and is registered as a template; Awake ties the view to the Minion on the same object,
 * and ReadSummonFromAsset fills the parts from a card. After that the methods each redraw a few
 * parts on request, taking live numbers from the minion or, for plain labels, from the argument.
 * Damage plays a shake, a punch of the health label and a trailing bar, while pointer events drive
 * the card preview and the status details. Labels, bars and glows the view lacks are skipped.
 */
#include "board/one_summon_manager.h"

#include <cmath>
#include <string>

#include "battle/battle_run_hooks.h"
#include "battle/game_manager.h"
#include "battle/minion.h"
#include "battle/minion_status.h"
#include "battle/player.h"
#include "board/board_slot.h"
#include "board/fx_loop_controls.h"
#include "board/one_card_manager.h"
#include "board/status_icon.h"
#include "board/status_icon_links.h"
#include "board/where_is_the_card_or_summon.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/assets/card_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/helpers/shown.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"

namespace {

void SetLabel(engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

// Gives the object a part hangs from, or null for a missing part or one at the root. The attack,
// health and armour labels each sit in a badge of their own, so hiding a label's parent hides the
// whole badge.
engine::GameObject* ParentOf(engine::Component* c) {
  if (!c) return nullptr;
  engine::Transform* p = c->transform()->parent();
  return p ? p->gameObject() : nullptr;
}

float SmoothStep01(float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return t * t * (3 - 2 * t);
}

}  // namespace

// Links both ways: the view reads its numbers from the minion, and the minion reaches the view
// through Manager. Without a Minion on the object _owner stays null, and the methods that need
// live health return early.
void OneSummonManager::Awake() {
  _owner = GetComponent<Minion>();
  if (_owner) _owner->Manager = this;
}

// A view without a minion, or whose minion has no owner yet, counts as local.
bool OneSummonManager::IsRemote() const { return _owner && _owner->Owner() && _owner->Owner()->IsRemote; }

// Fills the view from the card. A null card means a re-read of the asset already held; with
// neither, an error is logged and nothing is touched. The object's tag should be set before this
// call, since the enemy colours are chosen from it here and not looked at again by the later
// redraws.
void OneSummonManager::ReadSummonFromAsset(Player* owner, const std::shared_ptr<CardAsset>& card) {
  if (card) cardAsset = card;
  if (!cardAsset) {
    GameLog::Error("cardAsset is null!");
    return;
  }
  if (SummonGraphicImage) {
    SummonGraphicImage->SetSprite(Art::CardPictureOf(*cardAsset));
  }
  if (AttackText) {
    AttackText->SetText(std::to_string(cardAsset->Attack));
    // The attack number takes the font of the card's school. An empty field name or an empty font
    // leaves the label with the font it has.
    const std::string field = SchoolFontField(cardAsset->comboType);
    if (!field.empty()) {
      std::string font = board_views::Font(field);
      if (!font.empty()) AttackText->SetFont(font);
    }
  }
  SetLabel(HealthText, std::to_string(cardAsset->MaxHealth));
  // A trap shows no attack, health, skull or summoning sickness. The labels are hidden through
  // their parents so that the badges go with them.
  if (cardAsset->Trap) {
    Show(ParentOf(AttackText), false);
    Show(ParentOf(HealthText), false);
    Show(HPSkullImage, false);
    Show(SummoningSickness, false);
  }
  UpdateHealthLines(cardAsset);
  // The test is for a part of the tag, so any tag containing "Top" gets the enemy bar and the dark
  // red timer ring.
  if (gameObject()->tag.find("Top") != std::string::npos) {
    if (HealthBarImage) {
      const std::string enemyBar = board_views::Sprite("HealthBarEnemy");
      HealthBarImage->SetSprite(enemyBar);
      if (HealthFlashingRedBarImage) HealthFlashingRedBarImage->SetSprite(enemyBar);
    }
    if (SummonDeathTimerRingImage) SummonDeathTimerRingImage->SetColor({0.6f, 0, 0, 0.6f});
  }
  Show(PulseIconImg, cardAsset->PulseAbilityEffects);
  transform()->SetLocalScale({VIEW_SCALE, VIEW_SCALE, VIEW_SCALE});
  if (OneCardManager* preview = PreviewManager.get()) {
    // The preview copy gets the asset before it is told to read, because ReadCardFromAsset takes
    // no card and has to find it on the copy itself. No hero is passed.
    preview->cardAsset = cardAsset;
    preview->ReadCardFromAsset(owner, nullptr, true);
  }
}

// Draws one divider per 10 points of maximum health. The maximum comes from the card when one is
// given, otherwise from the minion, which allows a redraw after the minion's maximum has changed.
// Without either it is 0 and no line is drawn.
void OneSummonManager::UpdateHealthLines(const std::shared_ptr<CardAsset>& card) {
  if (card) cardAsset = card;
  const int maxHealth = card ? card->MaxHealth : (_owner ? _owner->MaxHealth() : 0);
  if (!HealthBarLinesStart || !HealthBarLinesImage) return;
  // The old dividers go first, so repeated calls do not pile them up. The model line must stay
  // outside this holder, or it would be destroyed along with them.
  for (engine::Transform* child : HealthBarLinesStart->transform()->children()) engine::Destroy(child->gameObject());
  // The spacing uses the exact quotient while the count is rounded down. With 35 health, tens is
  // 3.5 and lines is 3, so the dividers stand at 1/3.5, 2/3.5 and 3/3.5 of the bar, leaving a
  // shorter last piece for the odd 5. Below 10 health the loop does not run, so tens is never
  // divided by when it is 0.
  const float tens = static_cast<float>(maxHealth) / 10.0f;
  const int lines = maxHealth / 10;
  auto* lineTemplate = HealthBarLinesImage->GetComponent<engine::Image>();
  auto* templateRect = HealthBarLinesImage->GetComponent<engine::RectTransform>();
  for (int i = 1; i <= lines; ++i) {
    // Each divider is a new object that copies size, pivot, sprite and colour from the model line;
    // the model itself stays hidden.
    engine::GameObject* line = engine::GameObject::Create(HealthBarLinesImage->name, HealthBarLinesStart->transform());
    auto* rect = line->AddComponent<engine::RectTransform>();
    if (templateRect) {
      rect->SetSizeDelta(templateRect->sizeDelta());
      rect->SetPivot(templateRect->pivot());
    }
    auto* img = line->AddComponent<engine::Image>();
    if (lineTemplate) {
      img->SetSprite(lineTemplate->sprite());
      img->SetColor(lineTemplate->color());
      img->raycastTarget = false;
    }
    line->transform()->SetLocalPosition({HEALTH_BAR_LENGTH * static_cast<float>(i) / tens, 0, 0});
    line->transform()->SetLocalScale({1, 1, 1});
    line->SetActive(true);
  }
}

// Plays the reaction to a hit; amounts below 1 are ignored. The shake and the label punch need no
// minion, but the bars do.
void OneSummonManager::ShowDamage(int amount) {
  if (amount < 1) return;
  const float a = static_cast<float>(amount);
  if (SummonGraphicImage) {
    if (engine::GameObject* artParent = ParentOf(SummonGraphicImage))
      artParent->transform()->SetLocalPosition({0, 0, 0});
    // Harder hits shake further and longer: 10 damage gives a strength of 5 by 3 over 0.22
    // seconds, 50 damage gives 9 by 7 over 0.3 seconds.
    _shakeStrength = {4 + 0.1f * a, 2 + 0.1f * a};
    if (auto* rect = SummonGraphicImage->GetComponent<engine::RectTransform>()) {
      _shake = engine::tween::ShakeAnchorPos(rect, 0.2f + 0.002f * a, _shakeStrength, 10, 90.0f, false, true)
                   .SetEase(engine::Ease::InCubic);
    }
  }
  if (HealthText) {
    engine::Transform* label = HealthText->transform();
    // A punch still running is killed and the scale put back to 1 first. Otherwise a second hit
    // within 0.3 seconds would start from a swollen label and could leave it at the wrong size.
    engine::tween::Kill(label);
    label->SetLocalScale({1, 1, 1});
    engine::tween::PunchScale(label, {0.3f, 0.3f, 0.3f}, 0.3f, 3, 0.5f).SetEase(engine::Ease::OutElastic);
  }
  if (!_owner) return;
  // The minion calls this before it lowers its health: the health now is the health before.
  const int before = _owner->Health();
  // The trailing bar runs only when the summon would keep some health: at 8 health a hit of 5
  // starts it, a hit of 8 does not.
  if (before - amount > 0) {
    UpdateHealth(before - amount);
    // Two trails at once would both write the same bar every frame, so the earlier one is stopped
    // before the new one starts.
    if (_trailing) StopCoroutine(_trailing);
    _trailing = StartCoroutine(
        TrailingBarCO(this, static_cast<float>(before), static_cast<float>(before - amount), TRAILING_BAR_SECS));
  }
}

// Slides the delayed bar from the old health to the new one while fading it out. It is static and
// takes the view as a plain pointer, so the coroutine must not outlive the view. It ends at once
// without a bar, a minion or a positive maximum health, which is a divisor below.
engine::Routine OneSummonManager::TrailingBarCO(OneSummonManager* self, float oldHealth, float newHealth,
                                                float seconds) {
  engine::Image* bar = self->DelayedHealthBarImage;
  if (!bar || !self->_owner) co_return;
  const float maxHealth = static_cast<float>(self->_owner->MaxHealth());
  if (maxHealth <= 0) co_return;
  const float from = oldHealth / maxHealth;
  const float to = newHealth / maxHealth;
  bar->SetColor({1, 1, 1, 1});
  bar->SetEnabled(true);
  bar->SetFillAmount(from);
  float t = 0;
  while (true) {
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime() / seconds;
    // From 20 to 15 health out of 40, the fill runs from 0.5 to 0.375; halfway through it is
    // 0.4375 at half opacity. The last step has t above 1, and the clamp in SmoothStep01 makes it
    // end exactly on the new value.
    bar->SetFillAmount(from + (to - from) * SmoothStep01(t));
    bar->SetColor({1, 1, 1, 1 - t});
    if (t > 1) break;
  }
}

// Sets the three bars that stand at the current health, using the minion's own percentage; the
// argument is not read. The delayed bar is left to TrailingBarCO.
void OneSummonManager::UpdateHealth(int) {
  if (!_owner) return;
  const float fill = _owner->HealthPercent();
  for (engine::Image* bar : {HealthBarImage, HealthFlashingRedBarImage, HealthBarDOTPreviewBarImage})
    if (bar) bar->SetFillAmount(fill);
}

// Shows what a coming hit would do without changing the minion. Only HealthBarImage moves; the
// other bars keep their fill. Calling it with 0 puts that bar back to the current health.
void OneSummonManager::PreviewHealthFromDamage(int incomingDamage) {
  if (!_owner) return;
  const int health = _owner->Health();
  const int maxHealth = _owner->MaxHealth();
  if (HealthBarImage && maxHealth > 0)
    HealthBarImage->SetFillAmount(static_cast<float>(health - incomingDamage) / static_cast<float>(maxHealth));
  // The skull appears when the hit covers health and shield together: with 12 health and 3 shield,
  // 14 does not show it and 15 does.
  if (HPSkullImage) HPSkullImage->SetEnabled(incomingDamage >= health + _owner->Shield());
}

// The badge shows only from 1 armour up; a view without a minion counts as 0. The text is put back
// to "0" when hidden, so no old number remains in it.
void OneSummonManager::UpdateArmor() {
  if (!ArmorText) return;
  const int armor = _owner ? _owner->Armor() : 0;
  if (armor >= 1) {
    Show(ParentOf(ArmorText), true);
    ArmorText->SetText(std::to_string(armor));
  } else {
    Show(ParentOf(ArmorText), false);
    ArmorText->SetText("0");
  }
}

// The view has no ward display: the armour badge is redrawn.
void OneSummonManager::UpdateWard() { UpdateArmor(); }

void OneSummonManager::UpdateAttackVisual(int newAttack) { SetLabel(AttackText, std::to_string(newAttack)); }

// Changes the number alone; the bars are redrawn by UpdateHealth.
void OneSummonManager::UpdateHealthVisual(int newHealth) { SetLabel(HealthText, std::to_string(newHealth)); }

void OneSummonManager::UpdateLifespanDots(int newAmount) { SetLabel(LifespanIconText, std::to_string(newAmount)); }

void OneSummonManager::ToggleSummoningSickness(bool on) { Show(SummoningSickness, on); }

void OneSummonManager::ToggleBlockIcon(bool on) { Show(BlockIcon, on); }

void OneSummonManager::RemoveMinionSpecIcon() {
  if (SummonSpecIcon) SummonSpecIcon->SetEnabled(false);
}

// The colour is set even when the glow is switched off, so the next switch-on through another path
// starts from the last colour asked for.
void OneSummonManager::HighlightCharacter(bool turnOn, const std::string& toColor) {
  if (SummonPortraitGlow_ADD) SummonPortraitGlow_ADD->SetEnabled(turnOn);
  if (SummonPortraitGlow_COLOR) SummonPortraitGlow_COLOR->SetEnabled(turnOn);
  HighlightColorChange(toColor);
}

// "red" and "magenta" share one colour. Any name not listed, "green" and the empty string among
// them, gives the light green at the end.
engine::Color OneSummonManager::HighlightColor(const std::string& toColor) {
  if (toColor == "red" || toColor == "magenta") return {1, 0.1f, 0.1f, 1};
  if (toColor == "yellow") return {1, 0.6f, 0.05f, 1};
  if (toColor == "white") return {1, 1, 1, 1};
  if (toColor == "teal") return {0, 1, 0.7f, 1};
  return {0.55f, 1, 0.4f, 1};
}

void OneSummonManager::HighlightColorChange(const std::string& toColor) {
  if (SummonPortraitGlow_COLOR) SummonPortraitGlow_COLOR->color = HighlightColor(toColor);
}

void OneSummonManager::HighlightCombo(bool on) {
  if (SummonPortraitComboGlow) SummonPortraitComboGlow->SetEnabled(on);
}

// Only a summon with "Bottom" in its tag follows the argument, showing one arrow or the other. For
// the rest the argument is ignored and the unavailable arrow shows.
void OneSummonManager::UpgradeArrow(bool on) {
  if (gameObject()->tag.find("Bottom") == std::string::npos) {
    Show(UpgradeUnavailableArrow, true);
    Show(UpgradeAvailable, false);
    return;
  }
  Show(UpgradeUnavailableArrow, !on);
  Show(UpgradeAvailable, on);
}

// Adds to the running bounty, so 5 followed by 2.5 shows 7.5. On a remote player's summon a call
// with send set is dropped whole: neither the total nor the badge changes.
void OneSummonManager::ApplyBountyToken(float amount, bool send) {
  if (IsRemote() && send) return;
  Show(BountyHolder, true);
  bountyTotal += amount;
  SetLabel(BountyText, NumberText(bountyTotal));
}

void OneSummonManager::ClaimBounty() {
  Show(BountyHolder, false);
  bountyTotal = 0;
}

// The effect is first asked to end its own loop; it is destroyed here only when EndLoopOf reports
// false. The pointer is cleared in both cases, so a second call does nothing.
void OneSummonManager::RemoveProtection() {
  if (!newFX) return;
  if (!FXLoopControls::EndLoopOf(newFX)) engine::Destroy(newFX);
  newFX = nullptr;
}

// Loads the preview once per hover. _cardLoaded blocks further loads until OnPointer_Exit clears
// it.
void OneSummonManager::LoadGauntletPreviewCard() {
  if (_cardLoaded) return;
  BattleRunHooks::Current().SetPreviewCard(cardAsset, _owner ? _owner->HeroOwner : nullptr, true);
  BattleRunHooks::Current().TogglePreviewCard(true, true, true);
  _cardLoaded = true;
}

// Nothing opens while something is being dragged. The exit has no such test, so a preview opened
// before a drag began is still closed when the pointer leaves.
void OneSummonManager::OnPointer_Enter() {
  if (board_views::IsDragging()) return;
  LoadGauntletPreviewCard();
  Show(SummonBorderHighlight, true);
}

void OneSummonManager::OnPointer_Exit() {
  BattleRunHooks::Current().TogglePreviewCard(false, false, true);
  _cardLoaded = false;
  Show(SummonBorderHighlight, false);
}

void OneSummonManager::OnPointerEnter(engine::PointerEventData& data) {
  if (data.pointerId == 0 || data.pointerId == -1) OnPointer_Enter();
}

void OneSummonManager::OnPointerExit(engine::PointerEventData& data) {
  if (data.pointerId == 0 || data.pointerId == -1) OnPointer_Exit();
}

void OneSummonManager::OnPointerRelease() {
  if (GameManager::Instance) GameManager::Instance->HeroStatusDetailsOverlayOn = true;
  if (_owner && _owner->Effects) _owner->Effects->ShowStatusDetails();
}

// The two halves filter the pointer id separately: -1 opens only the status details, -2 only ends
// the held preview, and 0, the first touch, does both.
void OneSummonManager::OnPointerUp(engine::PointerEventData& data) {
  if (data.pointerId == 0 || data.pointerId == -1) OnPointerRelease();
  OnRightMouse_Up(data);
}

// Starts the hold-to-read preview for the first touch and the right button; OnRightMouse_Up
// accepts the same ids, so each press that opens it has a release that ends it.
void OneSummonManager::OnRightMouse_Down(const engine::PointerEventData& data) {
  if (data.pointerId != 0 && data.pointerId != -2) return;
  board_views::HoldPreviewCard(cardAsset, true, false);
}

void OneSummonManager::OnRightMouse_Up(const engine::PointerEventData& data) {
  if (data.pointerId != 0 && data.pointerId != -2) return;
  board_views::HoldPreviewCard(cardAsset, false, false);
}

// ---- the template ----

namespace {

// Makes a named child with a RectTransform of the given size. The other part builders go through
// here, so Place can rely on the rect being there.
engine::GameObject* Part(const char* name, engine::Transform* parent, engine::Vector2 size = {40, 40}) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
  return go;
}

void Place(engine::GameObject* go, float x, float y) { engine::RectTransform::Of(go)->SetAnchoredPosition({x, y}); }
void Place(engine::Component* c, float x, float y) { Place(c->gameObject(), x, y); }

engine::Image* ImagePart(const char* name, engine::Transform* parent, const std::string& sprite,
                         engine::Vector2 size = {40, 40}) {
  auto* img = Part(name, parent, size)->AddComponent<engine::Image>();
  img->SetSprite(sprite);
  return img;
}

engine::Text* LabelPart(const char* name, engine::Transform* parent, const std::string& text) {
  auto* label = Part(name, parent)->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(28);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->raycastTarget = false;
  return label;
}

// A bar is a horizontally filled image, which is what lets SetFillAmount show health as a fraction
// of its width. It takes no raycasts, so it does not catch the pointer itself.
engine::Image* Bar(const char* name, engine::Transform* parent, const std::string& sprite, engine::Color c) {
  engine::Image* bar = ImagePart(name, parent, sprite, {OneSummonManager::HEALTH_BAR_LENGTH, 16});
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::FillMethod::Horizontal);
  bar->SetColor(c);
  bar->raycastTarget = false;
  return bar;
}

}  // namespace

// Builds a complete summon object with its parts wired to the view's fields. Parts shown only at
// times start hidden or disabled here, and the redraw methods bring them up when needed.
engine::GameObject* BuildSummonView() {
  // Registry pictures by field; the view's own authored parts stand as placeholders.
  const auto art = [](const char* field) { return board_views::Sprite(field); };
  const auto own = [](const char* part) { return GlobalSettings::PlaceholderSprite(part); };
  engine::GameObject* root = engine::GameObject::Create("Summon");
  root->AddComponent<IDHolder>();
  root->AddComponent<engine::BoxCollider>()->size = {2, 2.5f, 0.2f};
  // The Minion is added before the view because the view's Awake looks for it on this same object.
  root->AddComponent<Minion>();
  auto* view = root->AddComponent<OneSummonManager>();
  root->AddComponent<WhereIsTheCardOrSummon>();

  engine::GameObject* canvasGo = Part("Canvas", root->transform(), {260, 320});
  auto* canvas = canvasGo->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetSortingLayerName(WhereIsTheCardOrSummon::LAYER_SUMMONS);
  // Canvas units to board units: with the view's own scale the portrait stands about 1.7 units
  // high, between its side's hero row and the middle of the board.
  canvasGo->transform()->SetLocalScale({0.005f, 0.005f, 0.005f});
  engine::Transform* c = canvasGo->transform();

  view->SummonBorderHighlight = ImagePart("BorderHighlight", c, own("SummonBorderHighlight"), {250, 310});
  view->SummonBorderHighlight->gameObject()->SetActive(false);
  engine::GameObject* artHolder = Part("Art", c, {220, 260});
  view->SummonGraphicImage = ImagePart("SummonGraphic", artHolder->transform(), "", {220, 260});
  view->SummonPortraitImage = ImagePart("Portrait", c, own("SummonPortrait"), {230, 270});
  view->SummonPortraitImage->raycastTarget = false;
  view->SummonGlowImage = ImagePart("Glow", c, own("SummonGlow"), {240, 280});
  view->SummonGlowImage->SetEnabled(false);
  view->SummonExpireImage = ImagePart("Expire", c, art("StatusIcon_Expire"));
  view->SummonExpireImage->SetEnabled(false);
  view->SummonSpecIcon = ImagePart("SpecIcon", c, art("StatusIcon_Transparent"));
  view->SummonLevelIcon = ImagePart("LevelIcon", c, art("StatusIcon_Transparent"));
  view->SummonPromotedIcon = ImagePart("PromotedIcon", c, art("StatusIcon_Transparent"));
  view->CommandIcon = ImagePart("CommandIcon", c, art("StatusIcon_Transparent"));
  // The badges round the portrait's edge, so the numbers stand clear of one another.
  Place(view->SummonSpecIcon, -95, 115);
  Place(view->SummonLevelIcon, -95, 115);
  Place(view->SummonPromotedIcon, 95, 115);
  Place(view->CommandIcon, 95, 115);

  // The highlight glows draw in the world, behind the canvas.
  auto glow = [root](const char* name) {
    auto* sr = engine::GameObject::Create(name, root->transform())->AddComponent<engine::SpriteRenderer>();
    sr->sprite = GlobalSettings::PlaceholderSprite("SummonGlow");
    sr->size = {2.4f, 2.9f};
    sr->sortingLayerName = WhereIsTheCardOrSummon::LAYER_SUMMONS;
    sr->SetEnabled(false);
    return sr;
  };
  view->SummonPortraitGlow_ADD = glow("PortraitGlow_ADD");
  view->SummonPortraitGlow_COLOR = glow("PortraitGlow_COLOR");
  view->SummonPortraitGlow_COLOR->color = OneSummonManager::HighlightColor("green");
  view->SummonPortraitComboGlow = glow("PortraitComboGlow");

  engine::GameObject* attackBadge = Part("AttackBadge", c);
  view->AttackText = LabelPart("AttackText", attackBadge->transform(), "0");
  engine::GameObject* healthBadge = Part("HealthBadge", c);
  view->HealthText = LabelPart("HealthText", healthBadge->transform(), "0");
  Place(attackBadge, -95, -110);
  Place(healthBadge, 95, -110);
  for (engine::Text* label : {view->AttackText, view->HealthText}) {
    // light numbers on the badges, wide enough for three digits
    label->SetFontSize(44);
    label->SetColor(engine::Color::white());
    engine::RectTransform::Of(label->gameObject())->SetSizeDelta({90, 56});
  }
  view->LevelText = LabelPart("LevelText", c, "");
  // The armour label has its own badge because UpdateArmor shows and hides the label's parent.
  // Placed straight on the canvas, it would take the whole view with it.
  engine::GameObject* armorBadge = Part("ArmorBadge", c);
  view->ArmorText = LabelPart("ArmorText", armorBadge->transform(), "0");
  view->ArmorBarImage = ImagePart("ArmorBar", armorBadge->transform(), art("StatusIcon_Armor"));
  armorBadge->SetActive(false);

  engine::GameObject* bars = Part("HealthBar", c, {OneSummonManager::HEALTH_BAR_LENGTH, 16});
  Place(bars, 0, -145);
  view->HealthBarDOTPreviewBarImage = Bar("DOTPreviewBar", bars->transform(), own("HealthBar"), {1, 0.5f, 0, 1});
  view->DelayedHealthBarImage = Bar("DelayedBar", bars->transform(), own("HealthBar"), {1, 1, 1, 1});
  view->DelayedHealthBarImage->SetEnabled(false);
  view->HealthFlashingRedBarImage = Bar("FlashingRedBar", bars->transform(), own("HealthBar"), {1, 0, 0, 1});
  view->HealthBarImage = Bar("Bar", bars->transform(), own("HealthBar"), {0.3f, 0.9f, 0.3f, 1});
  // The holder starts empty and UpdateHealthLines fills it. The model line is made beside it,
  // under the bar, so clearing the holder leaves the model in place.
  view->HealthBarLinesStart = Part("HealthBarLines", bars->transform(), {0, 16});
  view->HealthBarLinesImage = ImagePart("HealthBarLine", bars->transform(), "", {2, 16})->gameObject();
  view->HealthBarLinesImage->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
  view->HealthBarLinesImage->SetActive(false);
  view->HPSkullImage = ImagePart("HPSkull", c, own("HPSkull"));
  view->HPSkullImage->SetEnabled(false);

  view->StatusIconHolder = Part("StatusIconHolder", c, {220, 40});
  view->StatusIconHolder_Debuff = Part("StatusIconHolder_Debuff", c, {220, 40});
  view->StatusIconHolder_CC = Part("StatusIconHolder_CC", c, {220, 40});
  view->SummonDeathTimerRingImage = ImagePart("DeathTimerRing", c, art("StatusIcon_Minion_DeathTimer"));
  view->SummonDeathTimerRingImage->SetType(engine::Image::Type::Filled);
  view->SummonDeathTimerRingImage->SetFillMethod(engine::FillMethod::Radial360);
  view->SummonDeathTimerRingImage->SetFillAmount(0);
  view->UpgradeAvailable = ImagePart("UpgradeAvailable", c, art("StatusIcon_Upgrade"));
  view->UpgradeAvailable->gameObject()->SetActive(false);
  view->UpgradeUnavailableArrow = ImagePart("UpgradeUnavailable", c, art("StatusIcon_Upgrade"));
  view->UpgradeUnavailableArrow->gameObject()->SetActive(false);
  view->BlockIcon = ImagePart("BlockIcon", c, art("BoardSlotIcon_Block"));
  view->BlockIcon->gameObject()->SetActive(false);
  view->SummoningSickness = ImagePart("SummoningSickness", c, art("StatusIcon_Stun"))->gameObject();
  Place(view->SummoningSickness, 0, 115);
  view->PulseIconImg = ImagePart("PulseIcon", c, art("StatusIcon_Transparent"))->gameObject();
  view->PulseIconImg->SetActive(false);
  view->LifespanOn_Sprite = own("LifespanOn");
  view->LifespanOff_Sprite = own("LifespanOff");
  view->LifespanIconText = LabelPart("LifespanText", c, "");
  view->BountyHolder = Part("Bounty", c);
  view->BountyText = LabelPart("BountyText", view->BountyHolder->transform(), "0");
  view->BountyHolder->SetActive(false);
  return root;
}

// Picks the template to spawn. The one named in the settings wins only if it is registered under
// that name; otherwise the built-in one is used, and registered on first need, so the returned
// name can be used at once.
std::string OneSummonManager::TemplateName() {
  GlobalSettings* gs = GlobalSettings::Instance();
  if (gs && !gs->SummonTemplate.empty() && engine::Templates::IsRegistered(gs->SummonTemplate))
    return gs->SummonTemplate;
  if (!engine::Templates::IsRegistered(TEMPLATE)) RegisterSummonTemplate();
  return TEMPLATE;
}

void RegisterSummonTemplate() { engine::Templates::Register(OneSummonManager::TEMPLATE, BuildSummonView); }

// Finds the view for whatever stands in a slot: the occupant's own, or the one its MinionSpawning
// holds while the summon is still arriving. The result can be null, so callers must check it.
OneSummonManager* OneSummonManager::ViewOn(engine::GameObject* occupant) {
  if (!occupant) return nullptr;
  if (auto* view = occupant->GetComponent<OneSummonManager>()) return view;
  if (auto* spawning = occupant->GetComponent<MinionSpawning>()) return spawning->_manager;
  return nullptr;
}

void OneSummonManager::ShowStatusIconDetails(bool show) {
  if (!StatusIconHolder) return;
  for (StatusIconStack* stack : StatusIconHolder->GetComponentsInChildren<StatusIconStack>(true)) {
    if (show) stack->UpdateStatusDetailsText();
    else stack->HideStatusDetailsText();
  }
}
