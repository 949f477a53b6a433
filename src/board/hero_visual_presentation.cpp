// The battle hero draws itself: portrait and glows, name, health bar with its trailing bar, tick
// marks and incoming-damage preview, defence icons with numbers, resistance icons, status-icon
// holders and a few effect objects; and it answers the pointer. Also the builder of the hero
// template, which makes those objects and wires them into HeroVisual::view.

#include <cmath>
#include <string>
#include <vector>
#include "effects/statuses/wrath_of_umbra.h"

#include "battle/battle_context.h"
#include "battle/battle_queue.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_channeling.h"
#include "battle/hero_combos.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/damage_effects.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/hero_visual_rules.h"
#include "board/intent_visual.h"
#include "board/one_card_manager.h"
#include "board/status_icon.h"
#include "commands/card_commands.h"
#include "commands/drag_hero_swap.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/text/fonts.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world/animator.h"
#include "engine/world/particle_system.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/banes/bane_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/settings/settings.h"
#include "foundation/types/combat_types.h"
#include "spells/game_fx_manager.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;

namespace {

void Fill(Image* image, float amount) {
  if (image) image->SetFillAmount(amount);
}

// A status-icon stack object and its type; null for an object that is none.
StatusIconStack* StackOf(GameObject* go, StatusType* type) {
  StatusIconStack* stack = go ? go->GetComponent<StatusIconStack>() : nullptr;
  if (stack) *type = stack->statusType;
  return stack;
}

// A sprite field of the presentation registry, its placeholder when the field is empty or there
// is no registry.
std::string Sprite(const std::string& field) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->Sprite(field) : GlobalSettings::PlaceholderSprite(field);
}
// Art the registry has no field for: the placeholder picture of that name.
std::string Placeholder(const std::string& name) { return GlobalSettings::PlaceholderSprite(name); }

// The width the health bar's edge marker travels (-256 to 256) and the width the tick marks
// spread over.
constexpr float EDGE_WIDTH = 512.0f;
constexpr float TICKS_WIDTH = 508.0f;
constexpr int MAX_HEALTH_MARKS = 100;

// The hero's pointer handlers on its portrait: hovering shows details, the first touch acts as a
// hover, the right mouse button on a casting enemy shows its card.
class HeroPointerRelay : public engine::Component,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
 public:
  engine::Ref<HeroVisual> hero;
  void OnPointerEnter(engine::PointerEventData& p) override {
    if (p.pointerId >= 0) return;
    _hovered = true;
    if (HeroVisual* h = hero.get()) h->Mouse_OnRollOver();
  }
  void OnPointerExit(engine::PointerEventData& p) override {
    if (p.pointerId >= 0) return;
    _hovered = false;
    ShowDamageDesc(false);
    if (HeroVisual* h = hero.get()) h->Mouse_OnRollOut();
  }
  void OnPointerDown(engine::PointerEventData& p) override {
    HeroVisual* h = hero.get();
    if (!h) return;
    h->Mouse_OnButtonDown(p);
    if (IsPrimary(p))
      if (auto* swap = h->GetComponent<DragHeroSwap>()) swap->OnPressed();
  }
  void OnPointerUp(engine::PointerEventData& p) override {
    HeroVisual* h = hero.get();
    if (!h) return;
    h->Mouse_OnButtonUp(p);
    if (IsPrimary(p))
      if (auto* swap = h->GetComponent<DragHeroSwap>()) swap->OnReleased();
  }

 protected:
  // The mouse over the damage preview beside the health bar (inside the hero's own box) shows how
  // that damage is made up, and leaving it hides the breakdown.
  void Update() override {
    HeroVisual* h = hero.get();
    GameObject* preview = h ? h->view.DamagePreviewGroup : nullptr;
    bool over = false;
    if (_hovered && preview && preview->activeInHierarchy()) {
      const engine::Vector3 m = engine::Input::mousePosition();
      over = engine::RectTransformUtility::RectangleContainsScreenPoint(engine::RectTransform::Of(preview), {m.x, m.y});
    }
    ShowDamageDesc(over);
  }
  // Only a pointer over the portrait, or a breakdown still shown, needs the frames.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override {
    return _hovered || _damageDescShown ? 0 : coming.frames;
  }

 private:
  void ShowDamageDesc(bool on) {
    if (on == _damageDescShown) return;
    _damageDescShown = on;
    HeroVisual* h = hero.get();
    if (!h) return;
    if (on) h->Rollover_ShowDamagePreviewDesc();
    else h->Rollout_HideDamagePreviewDesc();
  }
  // The left mouse button or a touch drags the hero.
  static bool IsPrimary(const engine::PointerEventData& p) { return p.pointerId == -1 || p.pointerId >= 0; }
  bool _hovered = false;
  bool _damageDescShown = false;
};

}  // namespace

// ---- loading ----

void HeroVisual::LoadPresentation() {
  GlobalSettings* gs = GlobalSettings::Instance();
  // Board objects carry their side in their tag; a hero built without one takes its side's.
  std::string& tag = gameObject()->tag;
  if (tag.find("Top") == std::string::npos && tag.find("Bottom") == std::string::npos) {
    if (IsPlayer()) tag = "BottomHero";
    else if (BattleContext::IsRemoteSide(_owner)) tag = "TopHero";
  }
  if (view.NameText) view.NameText->SetText(GlobalSettings::GetNiceName(heroAsset->Localized_Name()));
  const bool enemy = BattleContext::IsRemoteSide(_owner);
  if (enemy) {
    // An enemy's name is coloured by how hard it is.
    if (view.NameText && gs) {
      switch (heroAsset->HeroDifficulty) {
        case HeroDifficulty::Easy: view.NameText->SetColor(gs->RarityColor_Common); break;
        case HeroDifficulty::Normal: view.NameText->SetColor(gs->RarityColor_Rare); break;
        case HeroDifficulty::Difficult: view.NameText->SetColor(gs->RarityColor_Epic); break;
        case HeroDifficulty::Hardcore:
        case HeroDifficulty::Boss: view.NameText->SetColor(gs->RarityColor_Legendary); break;
        default: break;
      }
    }
    Show(view.HeroAPGroup, false);
  }
  if (view.HeroClassIconImage && gs) view.HeroClassIconImage->SetSprite(gs->GetClassIcon(heroAsset->Class));
  if (view.HeroPortraitImage) {
    view.HeroPortraitImage->SetSprite(Art::PortraitOf(*heroAsset));
    view.HeroPortraitImage->SetColor(Color::white());
  }
  Show(view.HealthText, true);
  Show(view.PlayerStats, IsPlayer());
  Show(view.MonsterStats, !IsPlayer());
  const bool arena = Settings::GameMode == GameModeID::Arena;
  Show(view.ArenaBonusGoldIcon, arena && IsEliteMonster && !IsSuperEliteMonster);
}

// ---- health ----

std::string HeroVisual::HealthDetailText() const {
  // The maximum is worked out once for the three numbers, as Health() and HealthPercent() work it.
  const int max = MaxHealth();
  const int health = HealthWithin(max);
  const float percent = max == 0 ? 0.0f : static_cast<float>(health) / static_cast<float>(max);
  return engine::Format("<size=75%>{0}/{1} ({2}%)</size>", health, max, engine::Mathf::RoundToInt(percent * 100.0f));
}

void HeroVisual::UpdateHealth() {
  // The maximum is worked out once (a monster's reads its act's bonus table), and the health held
  // within it as Health() holds it.
  const int max = MaxHealth();
  const int health = HealthWithin(max);
  if (view.HealthText) {
    view.HealthText->SetColor(Color::white());
    view.HealthText->SetText(health < 1 ? Localizer::Get("KO") : std::to_string(health));
  }
  const float fill = max != 0 ? static_cast<float>(health) / static_cast<float>(max) : NAN;
  for (Image* bar : {view.HealthBarImage, view.HealthBarImageBG, view.HealthDamagePreviewBarImage,
                     view.HealthDamagePreviewBarImageBG})
    Fill(bar, std::isnan(fill) ? 0.0f : fill);
  Fill(view.HealthBarHealableBGBarImage, 1);
  Fill(view.HealthHandicapTakedownBarImage, 0);
  if (view.HPEdgeGO) {
    float x = fill * EDGE_WIDTH - EDGE_WIDTH / 2;
    auto local = view.HPEdgeGO->localPosition();
    local.x = std::isnan(x) ? 0.0f : x;
    view.HPEdgeGO->SetLocalPosition(local);
  }
  Show(view.HPSkullImage, false);
  if (_delayedHealthCO) StopCoroutine(_delayedHealthCO);
  _delayedHealthCO = {};
  if (gameObject()->activeInHierarchy() && isActiveAndEnabled()) _delayedHealthCO = StartCoroutine(DelayHealthMoveCO());
  BattleRunHooks::Current().UpdateMiniPortraits();
}

engine::Routine HeroVisual::DelayHealthMoveCO() {
  co_await engine::Seconds{0.5f};
  while (true) {
    const int maxNow = MaxHealth();
    const float health = static_cast<float>(HealthWithin(maxNow));
    const float max = static_cast<float>(maxNow);
    if (delayedHealth <= health) break;
    // The slide is for the eye: a run that draws no picture (a headless simulation) puts the bar
    // where it ends, rather than holding every frame to a step of it.
    if (!engine::Application::drawsFrames()) {
      delayedHealth = health;
      break;
    }
    // The larger the loss, the faster the bar slides; at 0 health it drops at once.
    hpSpeedMult = health > 0 ? delayedHealth / health * 3.0f : INFINITY;
    delayedHealth -= engine::Time::deltaTime() * hpSpeedMult * 10.0f;
    if (delayedHealth <= health) break;
    Fill(view.DelayedHealthBarImage, max > 0 ? delayedHealth / max : 0.0f);
    co_await engine::NextFrame{};
  }
  const int max = MaxHealth();
  delayedHealth = static_cast<float>(HealthWithin(max));
  Fill(view.DelayedHealthBarImage, max > 0 ? delayedHealth / static_cast<float>(max) : 0.0f);
}

void HeroVisual::PreviewHealthFromDamage(int incomingDamage, int damageDealerCount) {
  // The forecast pushes this for every hero several times a second: the maximum is worked out
  // once here, and the health is held within it as Health() holds it. Each part is set once to
  // what it ends up showing, so a knocked-out hero's group is not shown and hidden again, nor its
  // label written twice.
  const int max = MaxHealth();
  const int health = HealthWithin(max);
  const float fill = max > 0 ? static_cast<float>(health - incomingDamage) / static_cast<float>(max) : 0.0f;
  Fill(view.HealthBarImage, fill);
  Fill(view.HealthBarImageBG, fill);
  const bool alive = _state == HeroState::Alive;
  const bool showDamage = damageDealerCount > 0 || incomingDamage > 0;
  // A knocked-out hero shows no forecast, but for an exposed enemy in a breach battle (its hits go
  // to the shard).
  Show(view.DamagePreviewGroup, showDamage && (alive || hero_rules::BreachBattle()));
  if (view.DamageLbl) view.DamageLbl->SetText(showDamage ? std::to_string(incomingDamage) : std::string());
  if (view.HealthText) {
    if (_state == HeroState::Dead) {
      view.HealthText->SetText(Localizer::Get("KO"));
    } else {
      const bool hovered = view._heroHoverGroup && view._heroHoverGroup->activeSelf();
      view.HealthText->SetText(hovered ? HealthDetailText() : std::to_string(health));
    }
  }
  Show(view.HPSkullImage, alive && incomingDamage >= health);
}

void HeroVisual::UpdateHealthBars() {
  engine::Transform* start = view.HealthBarLinesStart;
  if (!start || !view.HealthBarLinesImage) return;
  for (engine::Transform* child : std::vector<engine::Transform*>(start->children()))
    engine::Destroy(child->gameObject());
  const int max = MaxHealth();
  if (max <= 0) return;
  // A mark every 5 health; for a bar that would hold more than MAX_HEALTH_MARKS marks (they would
  // run together anyway) the step grows fourfold until it fits, so a large one still comes every
  // fourth mark and the number of objects stays bounded whatever the maximum health.
  int step = 5;
  while (max / step > MAX_HEALTH_MARKS) step *= 4;
  const float marks = static_cast<float>(max) / static_cast<float>(step);
  for (int i = 0; i <= max / step; ++i) {
    GameObject* line = GameObject::Create("HealthBarLine", start);
    auto* image = line->AddComponent<Image>();
    image->SetSprite(view.HealthBarLinesImage->sprite());
    image->SetColor(view.HealthBarLinesImage->color());
    image->raycastTarget = false;
    line->transform()->SetLocalPosition({i == 0 ? 0.0f : TICKS_WIDTH / marks * static_cast<float>(i), 0, 0});
    // A large mark every fourth (every 20 health at the usual step).
    const bool large = i % 4 == 0;
    line->transform()->SetLocalScale(large ? engine::Vector3{3, 2, 1} : engine::Vector3{1, 1, 1});
  }
}

// ---- defences ----

namespace {

void FlashDefence(const std::vector<engine::Transform*>& groups, const std::vector<Image*>& flashes) {
  for (engine::Transform* group : groups) {
    if (!group) continue;
    engine::tween::Kill(group);
    group->SetLocalScale({1, 1, 1});
    engine::tween::PunchScale(group, {0.3f, 0.3f, 0.3f}, 0.5f, 3, 1.0f);
  }
  for (Image* flash : flashes) {
    if (!flash) continue;
    engine::tween::Kill(flash);
    flash->SetColor({1, 1, 1, 0});
    engine::tween::Fade(flash, 1.0f, 0.25f).SetLoops(2, engine::LoopType::Yoyo);
  }
}

void ShowDefence(int stored, int reading, const std::vector<GameObject*>& icons, const std::vector<Text*>& labels) {
  for (GameObject* icon : icons) Show(icon, stored >= 1);
  if (stored < 1) return;
  for (Text* label : labels) {
    if (!label) continue;
    label->SetText(std::to_string(reading));
    label->SetColor(Color::white());
  }
}

}  // namespace

void HeroVisual::UpdateShield() {
  FlashDefence(view.ShieldIconGroup, view.ShieldIconFlashImg);
  ShowDefence(_shield, Shield(), view.ShieldIcon, view.ShieldText);
}

void HeroVisual::UpdateArmror() {
  FlashDefence(view.ArmorIconGroup, view.ArmorIconFlashImg);
  ShowDefence(_armor, Armor(), view.ArmorShieldIcon, view.ArmorText);
}

void HeroVisual::UpdateWard() {
  FlashDefence(view.WardIconGroup, view.WardIconFlashImg);
  // Shown by the stored ward, numbered by the reading after Hex.
  ShowDefence(_ward, Ward(), view.WardShieldIcon, view.WardText);
}

void HeroVisual::UpdateResistances() {
  for (GameObject* icon : view._resistanceIcons) Show(icon, false);
  if (_state == HeroState::Dead) return;
  const float values[5] = {ResistArcana(), ResistElemental(), ResistLight(), ResistNature(), ResistVoid()};
  const int percent = engine::Mathf::RoundToInt(
      static_cast<float>(BaneAsset::BaneValue(BaneAsset::ID::EnemiesReceiveResistances)) * 0.01f * 100.0f);
  for (int school = 0; school < 5; ++school) {
    GameObject* icon = view._resistanceIcons[static_cast<size_t>(school)];
    if (values[school] <= 0 || !icon) continue;
    icon->SetActive(true);
    static const ComboType schools[5] = {ComboType::Arcana, ComboType::Elemental, ComboType::Light, ComboType::Nature,
                                         ComboType::Void};
    if (auto* shield = icon->GetComponent<ResistanceShieldIcon>()) shield->SetIcon(schools[school], percent);
  }
}

// ---- highlights ----

void HeroVisual::HighlightCharacter(bool turnOn, const std::string& toColor) {
  if (view.HeroPortraitGlow_ADD) view.HeroPortraitGlow_ADD->SetEnabled(turnOn);
  if (view.HeroPortraitGlow_COLOR) view.HeroPortraitGlow_COLOR->SetEnabled(turnOn);
  HighlightColorChange(toColor);
}

void HeroVisual::HighlightColorChange(const std::string& toColor) {
  if (!view.HeroPortraitGlow_COLOR) return;
  Color c{0.4f, 1, 0.1f, 1};
  if (toColor == "red") c = {1, 0.1f, 0.1f, 1};
  else if (toColor == "magenta") c = {0.62f, 0.23f, 1, 1};
  else if (toColor == "yellow") c = {1, 0.6f, 0.05f, 1};
  else if (toColor == "white") c = {1, 1, 1, 1};
  else if (toColor == "teal") c = {0, 1, 0.7f, 1};
  view.HeroPortraitGlow_COLOR->SetColor(c);
}

void HeroVisual::HighlightCombo(bool on) {
  if (view.HeroPortraitComboGlow) view.HeroPortraitComboGlow->SetEnabled(on);
}

// ---- the outgoing damage number ----

void HeroVisual::ToggleOutgoingDamageNumber(bool on) { Show(view._damagePreviewGroup, on); }

void HeroVisual::UpdateOutgoingDamageNumber(int value, const CardAsset* card) {
  Text* number = view._damageValueText;
  Image* icon = view._affectedTargetsIcon;
  if (!number || !icon) return;
  if (IsPlayer()) {
    Show(number, false);
    Show(icon, false);
    return;
  }
  if (value < 1) {
    Show(number, false);
  } else {
    std::string text = std::to_string(value);
    if (card && card->TotalHits > 0) {
      int hits = card->TotalHits;
      if (_effects && _effects->Has(HeroEffects::AdrenalineRush)) ++hits;
      if (_effects && _effects->Has(HeroEffects::MantraOfCelerity)) ++hits;
      text += "<size=60%>x" + std::to_string(hits);
    }
    number->SetText(text);
    Show(number, true);
  }
  const char* sprite = nullptr;
  switch (card ? card->affectedTargets : AffectedTargets::Single) {
    case AffectedTargets::AOE: sprite = "AffectedTargets_AOE"; break;
    case AffectedTargets::InALine: sprite = "AffectedTargets_InALine"; break;
    case AffectedTargets::Adjacent:
    case AffectedTargets::InARow: sprite = "AffectedTargets_InARow"; break;
    case AffectedTargets::AllOfType:
    case AffectedTargets::All: sprite = "AffectedTargets_AllOfType"; break;
    default: break;
  }
  if (!sprite) {
    Show(icon, false);
    return;
  }
  icon->SetSprite(Sprite(sprite));
  Show(icon, true);
}

// ---- details ----

void HeroVisual::ShowHeroInfo(bool on) {
  Show(view.NameText, on);
  Show(view.HealthText, on);
  if (on) ShowStatusDetails();
  else HideStatusDetails();
}

namespace {

void StatusDetails(const HeroViewRefs& view, bool show) {
  for (GameObject* holder : {view.StatusIconHolder, view.StatusIconHolder_Debuff}) {
    if (!holder) continue;
    for (engine::Transform* child : holder->transform()->children()) {
      StatusType type{};
      StatusIconStack* stack = StackOf(child->gameObject(), &type);
      if (!stack) continue;
      if (show) stack->UpdateStatusDetailsText();
      else stack->HideStatusDetailsText();
    }
  }
}

}  // namespace

void HeroVisual::ShowStatusDetails() {
  if (GameManager::Instance) GameManager::Instance->HeroStatusDetailsOverlayOn = true;
  StatusDetails(view, true);
}

void HeroVisual::HideStatusDetails() { StatusDetails(view, false); }

StatusIconStack* HeroVisual::GetStatusEffectIcon(StatusType st) const {
  GameObject* holder = nullptr;
  switch (st) {
    case StatusType::Haste:
    case StatusType::Regen:
    case StatusType::Power:
    case StatusType::Ward:
    case StatusType::Stealth:
    case StatusType::Backlash:
    case StatusType::Thorns: holder = view.StatusIconHolder; break;
    case StatusType::Slow:
    case StatusType::Wound:
    case StatusType::Weak:
    case StatusType::Burn:
    case StatusType::Blind:
    case StatusType::Shock:
    case StatusType::Vulnerable:
    case StatusType::Poison:
    case StatusType::Bleed: holder = view.StatusIconHolder_Debuff; break;
    case StatusType::Silence:
    case StatusType::Stun:
    case StatusType::Immune:
    case StatusType::Immobilize: holder = view.StatusIconHolder_Combo; break;
    default: return nullptr;
  }
  if (!holder || holder->transform()->childCount() == 0) return nullptr;
  const auto& children = holder->transform()->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    StatusType type{};
    StatusIconStack* stack = StackOf((*it)->gameObject(), &type);
    if (stack && type == st) return stack;
  }
  return nullptr;
}

// ---- the banner (the player's hand row) ----

void HeroVisual::ToggleBanner(bool open) {
  if (gameObject()->tag.find("Bottom") == std::string::npos) return;
  engine::Transform* hand = handVis ? handVis->transform() : nullptr;
  if (!hand) return;
  using engine::Ease;
  namespace tw = engine::tween;
  if (open) {
    tw::LocalMoveY(hand, 0.0f, 0.5f).SetEase(Ease::OutExpo);
    tw::LocalMoveZ(hand, 0.0f, 0.4f).SetEase(Ease::OutExpo);
    tw::Scale(hand, 1.0f, 0.3f).SetEase(Ease::OutExpo);
  } else {
    tw::LocalMoveY(hand, 1.5f, 0.4f).SetEase(Ease::InOutQuint);
    tw::LocalMoveZ(hand, 0.1f, 0.2f).SetEase(Ease::InOutQuint);
    tw::Scale(hand, 0.3f, 0.4f).SetEase(Ease::OutExpo);
  }
}

// ---- toggles ----

void HeroVisual::Enrage(bool on) {
  _enraged = on;
  Show(view._enrageFlamesFX, on);
}
void HeroVisual::Corrupted(bool on) { Show(view._corruptedFX, on); }
void HeroVisual::ToggleWrathOfUmbraFX(bool on) { Show(view._pfx_wrathOfUmbra, on); }
void HeroVisual::SetCrittermorph(bool turnOn) { Show(view._crittermorphImg, turnOn); }
void HeroVisual::ToggleThinkingAI(bool on) { Show(view.ThinkingAIAnim, on); }
void HeroVisual::ToggleBreachInfo(bool on) { Show(view.BreachBar, on); }

void HeroVisual::UpdateBreachHealth(int min, int max) {
  Fill(view.BreachHealthBar, max != 0 ? static_cast<float>(min) / static_cast<float>(max) : 0.0f);
  if (view.BreachHealthText) view.BreachHealthText->SetText(std::to_string(min));
}

void HeroVisual::SmokePoof() {
  if (GameFXManager* fx = GameFXManager::Instance)
    GameFXManager::Place(fx->FXHeroSwap(), transform()->position(), engine::Quaternion::identity());
  if (!BattleContext::InBattle()) return;
  engine::Audio::PlayOneShot("event:/SFX/ui/combat/ui_characterPortraitsHitTable", transform()->position());
}

void HeroVisual::ToggleArtifactOverlays_PreGame(bool) { BattleRunHooks::Current().PreviewCard(nullptr, this); }

// ---- pointer input ----

namespace {

bool BoardInteraction() {
  BoardManager* board = BattleContext::Board();
  return !board || board->BoardInteractionON;
}

}  // namespace

void HeroVisual::Mouse_OnRollOver() {
  if (!BoardInteraction() || !BattleContext::InBattle()) return;
  const HeroType type = heroAsset ? heroAsset->Type : HeroType::DoNotUse;
  if (type == HeroType::Hero) {
    Show(view._heroBorder, true);
    HighlightCharacter(true, "white");
  }
  if (type == HeroType::Monster && casting) {
    IDHolder* holder = _castingCard.get() ? _castingCard->GetComponent<IDHolder>() : nullptr;
    auto card = holder ? CardLogic::Get(holder->UniqueID()) : nullptr;
    if (card && card->CardAsset) BattleRunHooks::Current().PreviewCard(card->CardAsset.get(), this);
  }
  if (_state == HeroState::Alive && view.HealthText) view.HealthText->SetText(HealthDetailText());
  Show(view._heroHoverGroup, true);
}

void HeroVisual::Mouse_OnRollOut() {
  Show(view._heroBorder, false);
  HighlightCharacter(false, "green");
  UpdateHealth();
  Show(view._heroHoverGroup, false);
  Show(view.PassiveDescOverlay, false);
  BattleRunHooks& run = BattleRunHooks::Current();
  run.DamageBreakdown(nullptr);
  run.PreviewCard(nullptr, this);
}

void HeroVisual::Mouse_OnButtonDown(const engine::PointerEventData& p) {
  if (p.pointerId == 0) Mouse_OnRollOver();
  else if (p.pointerId == -2 && casting && heroAsset && heroAsset->Type == HeroType::Monster && _castingCard.get()) {
    if (auto* card = _castingCard->GetComponent<OneCardManager>()) card->OnRightMouse_Down(p);
  }
}

void HeroVisual::Mouse_OnButtonUp(const engine::PointerEventData& p) {
  if (p.pointerId == 0) Mouse_OnRollOut();
  else if (p.pointerId == -2 && casting && heroAsset && heroAsset->Type == HeroType::Monster && _castingCard.get()) {
    if (auto* card = _castingCard->GetComponent<OneCardManager>()) card->OnRightMouse_Up(p);
  }
}

// The pile counters open the read-only view of that pile.
void HeroVisual::OnDrawPile_Clicked() {
  std::make_shared<DeckManipulatorCommand>(this, DeckManipulatorCards::Draw, DeckManipulatorLocation::None,
                                           DeckManipulatorEffect::Single_RemoveSelected)
      ->AddToQueue();
}

void HeroVisual::OnDiscardPile_Clicked() {
  std::make_shared<DeckManipulatorCommand>(this, DeckManipulatorCards::Discard, DeckManipulatorLocation::None,
                                           DeckManipulatorEffect::Single_RemoveSelected)
      ->AddToQueue();
}

void HeroVisual::Rollover_ShowDamagePreviewDesc() {
  if (!BoardInteraction() || !BattleContext::InBattle()) return;
  engine::Vector3 at =
      view.DamagePreviewGroup ? view.DamagePreviewGroup->transform()->position() : transform()->position();
  BattleRunHooks& run = BattleRunHooks::Current();
  run.StatusEffectLabel(at, Localizer::Get("Tutorial_PreviewDamage_Title"));
  run.DamageBreakdown(boardSlot());
}

void HeroVisual::Rollout_HideDamagePreviewDesc() {
  BattleRunHooks& run = BattleRunHooks::Current();
  run.StatusEffectLabel(transform()->position(), std::string());
  run.DamageBreakdown(nullptr);
}

// ---- artifacts ----

void HeroVisual::ActivateArtifactImage() {
  auto* artifacts = GetComponent<HeroArtifacts>();
  if (!artifacts) return;
  for (const auto& artifact : std::vector<std::shared_ptr<ArtifactAsset>>(artifacts->List)) {
    if (!artifact) continue;
    const bool notActive = !artifacts->IsActivated(artifact.get());
    auto card = artifact->ActiveCard.get();
    const bool notInDeck = !(heroDeck && card && heroDeck->CardInDeck(card));
    GameLog::Write(std::string("Is Activated? ") + (notActive ? "True" : "False"), Log::EntryType::Normal);
    GameLog::Write(std::string("CardsInDeck? ") + (notInDeck ? "True" : "False"), Log::EntryType::Normal);
    if (notActive && notInDeck && heroDeck && card) heroDeck->DrawNext(card);
  }
}

void HeroVisual::StartArtifactUnlockSequence(const std::shared_ptr<ArtifactAsset>& artifact) {
  auto* artifacts = GetComponent<HeroArtifacts>();
  size_t at = 0;
  if (artifacts && artifact)
    for (size_t i = 0; i < artifacts->List.size(); ++i)
      if (artifacts->List[i] == artifact) at = i;
  DamageEffects::CreateTextEffect(transform()->position(), "Artifact\nUnlocked!", 1.0f, 0, 1.0f);
  if (artifacts && at < artifacts->List.size()) artifacts->Activate(artifacts->List[at]);
}

// ---- the hero template ----

namespace {

GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = engine::RectTransform::Of(go);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return go;
}

Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at,
               const std::string& sprite, Color color = Color::white()) {
  auto* image = Node(name, parent, size, at)->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  image->raycastTarget = false;
  return image;
}

Image* Bar(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at, Color color) {
  Image* image = Picture(name, parent, size, at, Placeholder("HealthBarSprite"), color);
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(engine::FillMethod::Horizontal);
  return image;
}

Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at,
            float fontSize) {
  auto* text = Node(name, parent, size, at)->AddComponent<Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(Color::white());  // light on the dark board until the hero's data colours it
  text->raycastTarget = false;
  return text;
}

// The registry has armour and ward icons; the shield has none of its own.
std::string DefenceSprite(const std::string& kind) {
  return kind == "Armor"  ? Sprite("StatusIcon_Armor")
         : kind == "Ward" ? Sprite("StatusIcon_Ward")
                          : Placeholder("ShieldIcon");
}

// One defence kind: its icon (group with a flash image and a number) at a place on the portrait.
void Defence(const std::string& kind, engine::Transform* parent, engine::Vector2 at, std::vector<GameObject*>& icons,
             std::vector<Text*>& labels, std::vector<engine::Transform*>& groups, std::vector<Image*>& flashes) {
  GameObject* group = Node(kind + "IconGroup", parent, {100, 100}, at);
  Image* icon = Picture(kind + "Icon", group->transform(), {100, 100}, {0, 0}, DefenceSprite(kind));
  Image* flash = Picture(kind + "IconFlash", group->transform(), {100, 100}, {0, 0}, DefenceSprite(kind), {1, 1, 1, 0});
  Text* label = Label(kind + "Text", icon->transform(), {100, 100}, {0, 0}, 64);
  icon->gameObject()->SetActive(false);
  icons.push_back(icon->gameObject());
  labels.push_back(label);
  groups.push_back(group->transform());
  flashes.push_back(flash);
}

}  // namespace

HeroVisual* BuildHeroView(engine::Transform* parent, const std::string& name) {
  GameObject* root = GameObject::Create(name, parent);
  root->AddComponent<HeroStatus>();
  root->AddComponent<IDHolder>();
  root->AddComponent<HeroCombos>();
  HeroVisual* hero = root->AddComponent<HeroVisual>();
  root->AddComponent<HeroArtifacts>()->Owner = hero;
  root->AddComponent<HeroChanneling>();
  root->AddComponent<HeroWrathManager>();
  HeroViewRefs& v = hero->view;

  GameObject* canvasObject = GameObject::Create("Canvas", root->transform());
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetSortingLayerName("Portraits");
  auto* canvasRect = engine::RectTransform::Of(canvasObject);
  canvasRect->SetSizeDelta({600, 700});
  canvasObject->transform()->SetLocalScale({0.005f, 0.005f, 0.005f});
  engine::Transform* c = canvasObject->transform();

  // Portrait with its glows and hit overlays; the portrait takes the pointer.
  // In canvas units, 200 to a board unit (a quarter pixel at 720 lines): texts are 56 units (14
  // pixels at 1280 x 720) or more. From the top: the name, the portrait with the defence badges on
  // its left and the resistances on its right, the health bar, the AP row, the status icons.
  v.HeroPortraitGlow_ADD = Picture("HeroPortraitGlow_ADD", c, {360, 360}, {0, 90}, Placeholder("PortraitGlow"));
  v.HeroPortraitGlow_COLOR =
      Picture("HeroPortraitGlow_COLOR", c, {360, 360}, {0, 90}, Placeholder("PortraitGlow"), {0.4f, 1, 0.1f, 1});
  v.HeroPortraitGlow_ADD->SetEnabled(false);
  v.HeroPortraitGlow_COLOR->SetEnabled(false);
  v.HeroPortraitComboGlow =
      Picture("HeroPortraitComboGlow", c, {350, 350}, {0, 90}, Placeholder("PortraitGlow"), {1, 0.6f, 0.05f, 1});
  v.HeroPortraitComboGlow->SetEnabled(false);
  // The hover border stands behind the portrait it frames: drawn over it, a border the size of
  // the portrait would hide the hero's face.
  v._heroBorder = Picture("HeroBorder", c, {340, 340}, {0, 90}, Sprite("PortraitFrame_Normal"))->gameObject();
  v._heroBorder->SetActive(false);
  v.HeroPortraitImage = Picture("HeroPortraitImage", c, {320, 320}, {0, 90}, Placeholder("HeroPortraitFallback"));
  v.HeroPortraitImage->SetPreserveAspect(true);
  // The board picks by ray against colliders: the hero's box, the size of its canvas, takes the
  // pointer.
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->size = {3.0f, 3.0f, 0.1f};
  root->AddComponent<HeroPointerRelay>()->hero = hero;
  AddHeroSwapDrag(root);
  v.HeroAnimator = v.HeroPortraitImage->gameObject()->AddComponent<engine::Animator>();
  v._crittermorphImg = Picture("Crittermorph", c, {320, 320}, {0, 90}, Sprite("Portrait_Polymorph"))->gameObject();
  v._crittermorphImg->SetActive(false);
  v.HeroClassIconImage = Picture("HeroClassIconImage", c, {64, 64}, {-130, 220}, Placeholder("ClassIcon"));

  auto effect = [root](const char* effectName) {
    GameObject* fx = GameObject::Create(effectName, root->transform());
    auto* particles = fx->AddComponent<engine::ParticleSystem>();
    particles->startLifetime = 0.8f;
    particles->startSpeed = 0.6f;
    particles->startSize = 0.1f;
    particles->emissionRate = 16;
    particles->maxParticles = 24;
    fx->SetActive(false);
    return fx;
  };
  v._enrageFlamesFX = effect("EnrageFlames");
  v._corruptedFX = effect("CorruptedFX");
  v._pfx_wrathOfUmbra = effect("WrathOfUmbraFX");

  v.NameText = Label("NameText", c, {600, 76}, {0, 300}, 68);
  v.NameText->SetFont(engine::text::kSerifFont);
  v.Intent = IntentVisual::Create(c, Sprite("AffectedTargets_AOE"));
  v.CardIDLbl = Label("CardIDLbl", c, {500, 30}, {0, 370}, 14);
  v.CardIDLbl->gameObject()->SetActive(false);

  // Health bar: the trailing bar under the bar, the preview bars over, the edge, skull and marks.
  GameObject* health = Node("HealthBar", c, {512, 64}, {0, -110});
  engine::Transform* h = health->transform();
  v.HealthBarHealableBGBarImage = Bar("HealthBarHealableBG", h, {512, 64}, {0, 0}, {0.2f, 0.2f, 0.2f, 1});
  v.HealthHandicapTakedownBarImage = Bar("HealthHandicapTakedown", h, {512, 64}, {0, 0}, {0.4f, 0, 0, 1});
  v.DelayedHealthBarImage = Bar("DelayedHealthBar", h, {512, 64}, {0, 0}, {1, 0.85f, 0.3f, 1});
  v.HealthDamagePreviewBarImageBG = Bar("HealthDamagePreviewBarBG", h, {512, 64}, {0, 0}, {0.6f, 0.1f, 0.1f, 1});
  v.HealthDamagePreviewBarImage = Bar("HealthDamagePreviewBar", h, {512, 64}, {0, 0}, {0.9f, 0.2f, 0.2f, 1});
  v.HealthBarImageBG = Bar("HealthBarBG", h, {512, 64}, {0, 0}, {0.1f, 0.5f, 0.1f, 1});
  v.HealthBarImage = Bar("HealthBar", h, {512, 64}, {0, 0}, {0.2f, 0.85f, 0.2f, 1});
  v.HealthBarLinesStart = Node("HealthBarLinesStart", h, {0, 64}, {-254, 0})->transform();
  v.HealthBarLinesImage = Picture("HealthBarLine", h, {3, 24}, {0, 0}, Placeholder("HealthBarLine"), {0, 0, 0, 0.6f});
  v.HealthBarLinesImage->gameObject()->SetActive(false);
  v.HPEdgeGO = Picture("HPEdge", h, {8, 72}, {256, 0}, Placeholder("HealthBarEdge"))->transform();
  v.HPSkullImage = Picture("HPSkull", h, {60, 60}, {-290, 0}, Placeholder("SkullIcon"))->gameObject();
  v.HPSkullImage->SetActive(false);
  v.HealthText = Label("HealthText", h, {400, 64}, {0, 0}, 58);
  v.DamagePreviewGroup = Node("DamagePreviewGroup", h, {120, 64}, {-290, 0});
  v.DamageLbl = Label("DamageLbl", v.DamagePreviewGroup->transform(), {120, 64}, {0, 0}, 58);
  v.DamageLbl->SetColor({1, 0.45f, 0.4f, 1});
  v.DamagePreviewGroup->SetActive(false);

  Defence("Shield", c, {-236, 200}, v.ShieldIcon, v.ShieldText, v.ShieldIconGroup, v.ShieldIconFlashImg);
  Defence("Armor", c, {-236, 95}, v.ArmorShieldIcon, v.ArmorText, v.ArmorIconGroup, v.ArmorIconFlashImg);
  Defence("Ward", c, {-236, -10}, v.WardShieldIcon, v.WardText, v.WardIconGroup, v.WardIconFlashImg);

  static const char* schools[] = {"Arcana", "Elemental", "Light", "Nature", "Void"};
  for (size_t i = 0; i < 5; ++i) {
    v._resistanceIcons[i] =
        Picture(std::string("Resistance") + schools[i], c, {56, 56}, {236, 226.0f - 58.0f * static_cast<float>(i)},
                Placeholder(std::string("Resist") + schools[i]))
            ->gameObject();
    v._resistanceIcons[i]->SetActive(false);
  }

  // Status icons: buffs, debuffs and control effects in rows to the right of the portrait, in the
  // free space between two lanes' heroes, each icon half its size (25 pixels at 720 lines), so
  // they cover neither the hero's own bars nor the hand below.
  auto holder = [c](const char* holderName, int row) {
    GameObject* go = Node(holderName, c, {1000, 200}, {560, 150.0f - 110.0f * static_cast<float>(row)});
    go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    go->AddComponent<engine::HorizontalLayoutGroup>()->childForceExpandWidth = false;
    return go;
  };
  v.StatusIconHolder = holder("StatusIconHolder", 0);
  v.StatusIconHolder_Debuff = holder("StatusIconHolder_Debuff", 1);
  v.StatusIconHolder_Combo = holder("StatusIconHolder_Combo", 2);

  // Action points.
  v.HeroAPGroup = Node("HeroAPGroup", c, {560, 52}, {0, -172});
  v._heroAPBubble_ON = Placeholder("APBubbleOn");
  v._heroAPBubble_OFF = Placeholder("APBubbleOff");
  // Orbs of 16 pixels at 720 lines: full ones lit, spent ones dark, side by side.
  for (int i = 0; i < 10; ++i) {
    Image* bubble = Picture("APBubble" + std::to_string(i), v.HeroAPGroup->transform(), {64, 64},
                            {-248.0f + 68.0f * static_cast<float>(i), 0}, v._heroAPBubble_OFF);
    v._heroAPBubbles.push_back(bubble);
    // A short sparkle when the bubble fills (played then), not a stream from the start.
    GameObject* pfx = GameObject::Create("APBubblePFX", bubble->transform());
    auto* sparkle = pfx->AddComponent<engine::ParticleSystem>();
    sparkle->playOnAwake = false;
    sparkle->loop = false;
    sparkle->duration = 0.2f;
    sparkle->startLifetime = 0.3f;
    sparkle->startSpeed = 0.8f;
    sparkle->startSize = 0.08f;
    sparkle->emissionRate = 40;
    v._heroAPBubblePFX.push_back(sparkle);
  }
  v.HeroAPText = Label("HeroAPText", v.HeroAPGroup->transform(), {200, 52}, {180, 0}, 50);
  v.HeroAPText->SetAlignment(engine::TextAnchor::MiddleRight);

  // Fury bar with its ticks and the ultimate-ready button.
  v.UltBar = Node("UltBar", c, {300, 24}, {0, -218});
  v.UltBar->SetActive(false);
  GameObject* bgTicks = Node("UltDrawBGTicks", v.UltBar->transform(), {300, 24}, {0, 0});
  GameObject* ticks = Node("UltDrawTicks", v.UltBar->transform(), {300, 24}, {0, 0});
  v.UldDrawBGTickLayout = bgTicks->AddComponent<engine::HorizontalLayoutGroup>();
  v.UldDrawTickLayout = ticks->AddComponent<engine::HorizontalLayoutGroup>();
  for (int i = 0; i < 10; ++i) {
    v.UltDrawBGTicks.push_back(Picture("BGTick" + std::to_string(i), bgTicks->transform(), {22, 22}, {0, 0},
                                       Placeholder("UltTickBG"), {0.2f, 0.2f, 0.2f, 1}));
    v.UltDrawTicks.push_back(Picture("Tick" + std::to_string(i), ticks->transform(), {22, 22}, {0, 0},
                                     Placeholder("UltTick"), {1, 0.5f, 0, 1}));
  }
  v.UltBarFullSurround =
      Picture("UltBarFullSurround", v.UltBar->transform(), {320, 32}, {0, 0}, Placeholder("UltFull"))->gameObject();
  v.UltBarFullFire = GameObject::Create("UltBarFullFire", v.UltBar->transform());
  // Small embers over the full bar, not the particle system's default of board-sized squares.
  auto* embers = v.UltBarFullFire->AddComponent<engine::ParticleSystem>();
  embers->startColor = {1, 0.55f, 0.1f, 0.9f};
  embers->startLifetime = 0.6f;
  embers->startSpeed = 0.5f;
  embers->startSize = 0.07f;
  embers->emissionRate = 20;
  embers->maxParticles = 24;
  Image* ultReady =
      Picture("UltReadyButton", v.UltBar->transform(), {56, 56}, {190, 0}, Sprite("StatusIcon_Ult_Green"));
  v.UltReadyButton = ultReady->gameObject();
  {
    ultReady->raycastTarget = true;
    // The ready button takes the pointer before the hero's box under it: its own canvas, over the
    // portraits, that the pointer reaches. A click draws the ultimate.
    auto* buttonCanvas = v.UltReadyButton->AddComponent<engine::Canvas>();
    buttonCanvas->SetOverrideSorting(true);
    buttonCanvas->SetSortingLayerName("Portraits");
    buttonCanvas->SetSortingOrder(1);
    v.UltReadyButton->AddComponent<engine::GraphicRaycaster>();
    engine::Ref<HeroVisual> self = hero;
    v.UltReadyButton->AddComponent<engine::Button>()->onClick.AddListener([self] {
      if (self) self->OnClick_DrawUlt();
    });
    v.UltReadyButton->AddComponent<UltReadyButtonHover>()->hero = hero;
  }
  for (GameObject* go : {v.UltBarFullSurround, v.UltBarFullFire, v.UltReadyButton}) go->SetActive(false);

  // Side groups, breach and respawn information, gold, hover and thinking.
  v.PlayerStats = Node("PlayerStats", c, {500, 100}, {0, -260});
  v.MonsterStats = Node("MonsterStats", c, {500, 100}, {0, -260});
  v.BreachBar = Node("BreachBar", c, {400, 30}, {0, 360});
  v.BreachHealthBar = Bar("BreachHealthBar", v.BreachBar->transform(), {400, 30}, {0, 0}, {0.6f, 0.2f, 0.9f, 1});
  v.BreachHealthText = Label("BreachHealthText", v.BreachBar->transform(), {400, 30}, {0, 0}, 22);
  v.BreachBar->SetActive(false);
  v.RespawnInfoHolder = Node("RespawnInfoHolder", c, {400, 60}, {0, 60});
  v.respawnTimeText = Label("respawnTimeText", v.RespawnInfoHolder->transform(), {400, 60}, {0, 0}, 30);
  v.RespawnInfoHolder->SetActive(false);
  v.ArenaBonusGoldIcon = Picture("ArenaBonusGoldIcon", c, {60, 60}, {200, 230}, Placeholder("GoldIcon"))->gameObject();
  v.ArenaBonusGoldIcon->SetActive(false);
  v._goldRewardsValue = Label("GoldRewardsValue", c, {200, 30}, {200, 190}, 20);
  v._damagePreviewGroup = Node("OutgoingDamage", c, {160, 60}, {0, 330});
  v._damageValueText = Label("DamageValueText", v._damagePreviewGroup->transform(), {100, 60}, {-30, 0}, 34);
  v._affectedTargetsIcon = Picture("AffectedTargetsIcon", v._damagePreviewGroup->transform(), {48, 48}, {50, 0},
                                   Sprite("AffectedTargets_AOE"));
  v._damagePreviewGroup->SetActive(false);
  v._heroHoverGroup = Node("HeroHoverGroup", c, {500, 500}, {0, 60});
  v._heroHoverGroup->SetActive(false);
  v.PassiveDescOverlay = Node("PassiveDescOverlay", c, {500, 200}, {0, 400});
  v.PassiveDescOverlay->SetActive(false);
  v.ThinkingAIAnim = Picture("ThinkingAI", c, {80, 80}, {190, 120}, Placeholder("ThinkingIcon"))->gameObject();
  v.ThinkingAIAnim->SetActive(false);
  return hero;
}
