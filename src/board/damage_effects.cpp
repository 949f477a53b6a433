#include "board/damage_effects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/fx_shoot.h"
#include "board/hero_visual.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/settings/settings.h"
#include "foundation/types/combat_types.h"
#include "spells/game_fx_manager.h"

namespace {

// ---- what the floating items read of the presentation registry ----
// Each item reads only its own template and font (a number is made for every hit).
using SettingsText = std::string GlobalSettings::*;
const std::string& ItemTemplate(SettingsText field, const std::string& placeholder);
// The placeholder templates' names, made once rather than for every item.
const std::string kDamagePlaceholder = DamageEffects::DAMAGE_TEMPLATE;
const std::string kHealthPlaceholder = DamageEffects::HEALTH_TEMPLATE;
const std::string kGenericPlaceholder = DamageEffects::GENERIC_TEMPLATE;
const std::string kStatusIconPlaceholder = DamageEffects::STATUS_ICON_TEMPLATE;
// A damage or heal number grows with its amount up to this amount, and no further.
constexpr int kMostGrownAmount = 100;
const std::string& Setting(SettingsText field);
std::string StatusIconSprite(StatusType st);

// A projectile template of the shared effect registry; "" (nothing shot) without a registry or
// while the content lacks the template.
using RegistryTemplate = const std::string& (GameFXManager::*)();
std::string ProjectileTemplate(RegistryTemplate which) {
  GameFXManager* registry = GameFXManager::Instance;
  return registry ? (registry->*which)() : std::string();
}

// The item's DamageEffects sits on the clone's root, which its fade destroys.
DamageEffects* EffectsOf(engine::GameObject* go) { return go ? go->GetComponent<DamageEffects>() : nullptr; }

// A fresh item from the template (on a kept canvas part where there is one) at the position with
// no rotation, or null (logged) when the template is missing or carries no DamageEffects.
DamageEffects* NewItem(const std::string& templ, const engine::Vector3& at) {
  if (templ.empty()) return nullptr;
  DamageEffects* de = ReuseFloatingItemParts(templ);
  engine::GameObject* go = de ? de->gameObject() : engine::Instantiate(templ);
  if (!go) return nullptr;
  if (!de) de = EffectsOf(go);
  if (!de) {
    GameLog::Error("Floating text template " + templ + " has no DamageEffects component.");
    engine::Destroy(go);
    return nullptr;
  }
  go->transform()->SetPosition(at);
  go->transform()->SetRotation(engine::Quaternion::identity());
  return de;
}

float OutCirc(float t) {
  t = engine::Mathf::Clamp01(t) - 1.0f;
  return std::sqrt(std::max(0.0f, 1.0f - t * t));
}

// The item's local height to `endY` over 2 s, easing out circularly, from the height it has when
// the rise starts. The tween's progress runs from 0 (its start value) to 1; its first step comes
// right after it starts, so that step reads the height to start from, and the rise needs no
// state shared with a start callback. The height is not read yet while startY is NaN: the step
// then holds the transform, the end and the start height alone, small enough for the function
// wrapper to keep in place rather than allocate for every number shown.
void RiseTo(engine::Transform* t, float endY) {
  constexpr float kNotRead = std::numeric_limits<float>::quiet_NaN();
  engine::Tween tw = engine::tween::To([] { return 0.0f; },
                                       [t, endY, startY = kNotRead](float p) mutable {
                                         if (std::isnan(startY)) startY = t->localPosition().y;
                                         engine::Vector3 lp = t->localPosition();
                                         lp.y = startY + (endY - startY) * OutCirc(p);
                                         t->SetLocalPosition(lp);
                                       },
                                       1.0f, 2.0f);
  tw.SetEase(engine::Ease::Linear).SetTarget(t->gameObject());
}

// The drift of a floating word or icon: 0.7 s, easing out cubically, to a point a little above
// the given position, as a jump of height 0.
void Drift(engine::Transform* t, const engine::Vector3& position, float textSpeedMult) {
  const float x = engine::Random::Range(position.x - 0.1f, position.x + 0.1f);
  const float y = engine::Random::Range(position.y + 0.2f * textSpeedMult, position.y + 0.4f * textSpeedMult);
  engine::tween::LocalJump(t, engine::Vector3{x, y, 0}, 0.0f, 1, 0.7f).SetEase(engine::Ease::OutCubic);
}

const std::string* SchoolFont(ComboType ct) {
  switch (ct) {
    case ComboType::None: return &Setting(&GlobalSettings::Font_Neutral);
    case ComboType::Elemental: return &Setting(&GlobalSettings::Font_Elemental);
    case ComboType::Arcana: return &Setting(&GlobalSettings::Font_Arcana);
    case ComboType::Nature: return &Setting(&GlobalSettings::Font_Nature);
    case ComboType::Void: return &Setting(&GlobalSettings::Font_Void);
    case ComboType::Light: return &Setting(&GlobalSettings::Font_Light);
    default: return nullptr;  // the template's own font
  }
}

void SetTextSize(DamageEffects* de, float size) {
  if (de->AmountText) de->AmountText->SetFontSize(size);
}

float TemplateSize(DamageEffects* de) { return de->AmountText ? de->AmountText->fontSize() : 0.0f; }

void SetText(DamageEffects* de, const std::string& text) {
  if (de->AmountText) de->AmountText->SetText(text);
}

// The sign, the amount and a critical hit's "!", appended to one string.
std::string Amount(char sign, int amount, bool isCrit = false) {
  std::string text(1, sign);
  text += std::to_string(amount);
  if (isCrit) text += '!';
  return text;
}

}  // namespace

const char* DamageEffects::WordColorPrefix(int colorChange) {
  switch (colorChange) {
    case 0: return "<align=\"center\"><color=#FFD800FF>";
    case 1: return "<align=\"center\"><color=#2B8500FF>";
    case 2: return "<align=\"center\"><color=#F00000FF>";
    case 3: return "<align=\"center\"><color=#FF00C3FF>";
    case 4: return "<align=\"center\"><color=#FFC72DFF>";
    case 5: return "<align=\"center\"><color=#FFFFFFFF>";
    default: return nullptr;
  }
}

void DamageEffects::CreateDamageEffect(const engine::Vector3& position, int amount, ComboType comboType, float textSize,
                                       bool isCrit, bool /*killedTarget*/) {
  DamageEffects* de = NewItem(ItemTemplate(&GlobalSettings::DamageEffectTemplate, kDamagePlaceholder),
                              position + engine::Vector3{0, 0.2f, -0.3f});
  if (!de) return;
  SetText(de, Amount('-', amount, isCrit));
  if (const std::string* font = SchoolFont(comboType); font && de->AmountText) de->AmountText->SetFont(*font);
  SetTextSize(de, (TemplateSize(de) + static_cast<float>(std::clamp(amount, 0, kMostGrownAmount))) * textSize);
  RiseTo(de->transform(), position.y + engine::Random::Range(1.0f, 3.0f));
  de->BeginFade();
}

void DamageEffects::CreateHealthEffect(const engine::Vector3& position, int amount, bool, bool, bool, bool) {
  DamageEffects* de = NewItem(ItemTemplate(&GlobalSettings::HealthEffectTemplate, kHealthPlaceholder),
                              position + engine::Vector3{0, 0.2f, -0.3f});
  if (!de) return;
  SetText(de, Amount('+', amount));
  if (de->AmountText) de->AmountText->SetColor(engine::Color::green());
  // Grown by the amount as a damage number is, and within the same limit: a heal of a thousand
  // would otherwise stand several hundred pixels high over the board.
  SetTextSize(de, TemplateSize(de) + static_cast<float>(std::clamp(amount, 0, kMostGrownAmount)) * 1.1f);
  RiseTo(de->transform(), position.y + engine::Random::Range(0.3f, 3.5f));
  de->BeginFade();
}

void DamageEffects::CreateArmorEffect(const engine::Vector3& position, int amount, bool, bool, bool, bool) {
  DamageEffects* de = NewItem(ItemTemplate(&GlobalSettings::DamageEffectTemplate, kDamagePlaceholder),
                              position + engine::Vector3{-0.5f, 0.2f, -0.3f});
  if (!de) return;
  SetText(de, Amount('-', amount));
  if (de->AmountText) {
    de->AmountText->SetColor(engine::Color::white());
    de->AmountText->SetFont(Setting(&GlobalSettings::Font_Neutral));
  }
  if (de->DamageImage2) {
    de->DamageImage2->gameObject()->SetActive(true);
    de->DamageImage2->SetEnabled(true);
  }
  SetTextSize(de, TemplateSize(de) + static_cast<float>(std::clamp(amount, 0, 400)) * 0.5f);
  RiseTo(de->transform(), position.y + 2.0f);
  de->BeginFade();
}

void DamageEffects::CreateTextEffect(const engine::Vector3& position, const std::string& words, float textScale,
                                     int colorChange, float textSpeedMult) {
  if (Settings::Language() != Localizer::Languages::English) return;
  CreateNoticeEffect(position, words, textScale, colorChange, textSpeedMult);
}

void DamageEffects::CreateNoticeEffect(const engine::Vector3& position, const std::string& words, float textScale,
                                       int colorChange, float textSpeedMult) {
  DamageEffects* de = NewItem(ItemTemplate(&GlobalSettings::GenericEffectTemplate, kGenericPlaceholder), position);
  if (!de) return;
  engine::Transform* t = de->transform();
  t->SetLocalScale(engine::Vector3{textScale, textScale, 1});
  t->SetPosition(engine::Vector3{position.x, position.y, position.z - 1.0f});
  if (const char* prefix = WordColorPrefix(colorChange)) SetText(de, prefix + words);
  Drift(t, position, textSpeedMult);
  de->BeginFade();
}

void DamageEffects::CreateStatusIconEffect(const engine::Vector3& position, StatusType st, float textSpeedMult) {
  DamageEffects* de =
      NewItem(ItemTemplate(&GlobalSettings::DamageEffectStatusIconTemplate, kStatusIconPlaceholder), position);
  if (!de) return;
  engine::Transform* t = de->transform();
  t->SetLocalScale(engine::Vector3{1, 1, 1});
  t->SetPosition(engine::Vector3{position.x, position.y, position.z - 1.0f});
  if (de->StatusImg) de->StatusImg->SetSprite(StatusIconSprite(st));
  Drift(t, position, textSpeedMult);
  de->BeginFade();
}

void DamageEffects::CreateComboFinisherEffect(const engine::Vector3&, int, ComboType, bool) {}

void DamageEffects::PlayCardFX(engine::GameObject* caster, engine::GameObject* target,
                               const std::shared_ptr<CardAsset>& ca, int amount, bool dtDamage, bool dtHeal,
                               bool dtArmor) {
  if (!caster) return;
  std::string templ = ProjectileTemplate(&GameFXManager::FXGenericPrefab);
  if (templ.empty()) templ = ProjectileTemplate(&GameFXManager::FXFireballPrefab);
  if (templ.empty()) return;
  const engine::Vector3 at = caster->transform()->position();
  engine::GameObject* go = engine::Instantiate(templ);
  if (!go) return;
  go->transform()->SetPosition(engine::Vector3{at.x, at.y, at.z - 0.1f});
  go->transform()->SetRotation(engine::Quaternion::identity());
  FXShoot* fx = go->GetComponent<FXShoot>();
  if (!fx) {
    GameLog::Error("Prefab did not have an FXShoot component.");
    engine::Destroy(go);
    return;
  }
  fx->caster = caster;
  fx->target = target;
  fx->ca = ca;
  fx->amount = amount;
  fx->dtDamage = dtDamage;
  fx->dtHeal = dtHeal;
  fx->dtArmor = dtArmor;
}

void DamageEffects::ShootFireball(engine::GameObject* caster, engine::GameObject* target, StatusType st) {
  if (st != StatusType::Summon || !caster) return;
  const std::string templ = ProjectileTemplate(&GameFXManager::FXSummonPrefab);
  if (templ.empty()) return;
  engine::GameObject* go = engine::Instantiate(templ);
  if (!go) return;
  go->transform()->SetPosition(caster->transform()->position());
  go->transform()->SetRotation(caster->tag.find("Top") != std::string::npos ? engine::Quaternion::Euler(0, 0, 180)
                                                                            : engine::Quaternion::identity());
  FXShoot* fx = go->GetComponent<FXShoot>();
  if (!fx) {
    GameLog::Error("Prefab did not have an FXShoot component.");
    engine::Destroy(go);
    return;
  }
  fx->explode = false;
  fx->st = StatusType::Summon;
  fx->caster = caster;
  fx->target = target;
}

FXShoot* DamageEffects::FromTemplate(const std::string& templ, engine::GameObject* source,
                                     engine::GameObject* destination) {
  if (templ.empty() || !source) return nullptr;
  engine::GameObject* go = engine::Instantiate(templ);
  if (!go) return nullptr;
  const engine::Vector3 at = source->transform()->position();
  go->transform()->SetPosition(engine::Vector3{at.x, at.y, at.z - 0.1f});
  FXShoot* fx = go->GetComponent<FXShoot>();
  if (!fx) {
    GameLog::Error("Prefab did not have an FXShoot component.");
    engine::Destroy(go);
    return nullptr;
  }
  fx->caster = source;
  fx->target = destination;
  return fx;
}

void DamageEffects::PrepareNumbers() {
  for (const std::string* templ : {&ItemTemplate(&GlobalSettings::DamageEffectTemplate, kDamagePlaceholder),
                                   &ItemTemplate(&GlobalSettings::HealthEffectTemplate, kHealthPlaceholder)})
    if (*templ == kDamagePlaceholder || *templ == kHealthPlaceholder) FillFloatingItemParts(*templ);
}

void DamageEffects::BeginFade() { StartCoroutine(Fade()); }

engine::Routine DamageEffects::Fade() {
  engine::GameObject* go = gameObject();
  if (cg) cg->SetAlpha(1.0f);
  co_await engine::Seconds{ComboShowTime};
  // A fade that takes nothing off would keep the item for ever. The fade is for the eye: a run
  // that draws no picture (a headless simulation) lets the item go at once.
  if (cg && ComboFadeSpeed > 0 && engine::Application::drawsFrames()) {
    while (cg->alpha() > 0) {
      cg->SetAlpha(cg->alpha() - ComboFadeSpeed);
      co_await engine::Seconds{0.03f};
    }
  }
  KeepFloatingItemParts(*this);
  engine::Destroy(go);
}

namespace {

// A template field the content left empty falls back to the placeholder item of that kind.
const std::string& TemplateOr(const std::string& field, const std::string& placeholder) {
  static const std::string none;
  if (!field.empty()) return field;
  return engine::Templates::IsRegistered(placeholder) ? placeholder : none;
}

const std::string& ItemTemplate(SettingsText field, const std::string& placeholder) {
  return TemplateOr(Setting(field), placeholder);
}

const std::string& Setting(SettingsText field) {
  static const std::string none;
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->*field : none;
}

std::string StatusIconSprite(StatusType st) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? gs->GetIcon(st) : std::string();
}

}  // namespace
