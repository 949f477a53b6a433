#pragma once
// Floating combat text: short-lived feedback over the battle board (a damage number over a hit
// character, a heal number, the armour that soaked a hit, a coloured word, a status icon that
// floats up) and the small projectiles that carry a card's damage, heal or summon from caster to
// target.
//
// The operations are class-wide and are called at the moment something happens. Each floating
// item is a fresh object made from a template of the presentation registry; the template carries
// a DamageEffects component of its own, which fades the item out and destroys it. Only the
// placeholder templates' canvas parts carry over, put back as built (see below), and several
// items can float at once. Motion and fading run on the
// engine clock (tweens and a routine on the item), so a headless test steps through them.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class CardAsset;
class FXShoot;
enum class ComboType : int;
enum class StatusType : int;

class DamageEffects : public engine::Component {
 public:
  // The names under which RegisterDamageEffectsTemplates registers the floating items'
  // templates; the presentation registry's template fields name them.
  static constexpr const char* DAMAGE_TEMPLATE = "DamageEffect";
  static constexpr const char* HEALTH_TEMPLATE = "HealthEffect";
  static constexpr const char* GENERIC_TEMPLATE = "GenericEffect";
  static constexpr const char* STATUS_ICON_TEMPLATE = "DamageEffectStatusIcon";

  // ---- the item's parts (set by its template) ----
  // The armour badge shown beside an armour number.
  engine::Image* DamageImage2 = nullptr;
  // The icon of a floating status icon.
  engine::Image* StatusImg = nullptr;
  // The item's overall opacity.
  engine::CanvasGroup* cg = nullptr;
  // The number or word.
  engine::Text* AmountText = nullptr;
  // Seconds the item stays fully visible.
  float ComboShowTime = 0.5f;
  // Opacity taken off per fade step of 0.03 s.
  float ComboFadeSpeed = 0.03f;

  // The rich-text colour prefixes of the floating words, by colour choice 0..5 (yellow, green,
  // red, pink, orange, white).
  static const char* WordColorPrefix(int colorChange);

  // ---- floating numbers, words and icons ----
  // "-" and the amount ("!" after it for a critical hit), in the school's font, grown by the
  // amount (0..100) and then scaled by textSize. killedTarget changes nothing.
  static void CreateDamageEffect(const engine::Vector3& position, int amount, ComboType comboType, float textSize,
                                 bool isCrit, bool killedTarget);
  // "+" and the amount in green, grown by 1.1 for each point of the amount (0..100). The four
  // flags change nothing.
  static void CreateHealthEffect(const engine::Vector3& position, int amount, bool armored, bool powered, bool weakened,
                                 bool wounded);
  // "-" and the armour that soaked a hit, in white with the armour badge. The four flags change
  // nothing.
  static void CreateArmorEffect(const engine::Vector3& position, int amount, bool armored, bool powered, bool weakened,
                                bool wounded);
  // A coloured word, shown only while the player's language is English (the words are English
  // texts); numbers and icons show in every language.
  static void CreateTextEffect(const engine::Vector3& position, const std::string& words, float textScale,
                               int colorChange, float textSpeedMult);
  // The same for a localized text, in every language: a notice the player must read (why a drop
  // was refused).
  static void CreateNoticeEffect(const engine::Vector3& position, const std::string& words, float textScale,
                                 int colorChange, float textSpeedMult);
  // The status type's icon floating up as a word does, in every language.
  static void CreateStatusIconEffect(const engine::Vector3& position, StatusType st, float textSpeedMult);
  // Shows nothing; the combo finishers call it and rely on nothing.
  static void CreateComboFinisherEffect(const engine::Vector3& position, int comboMult, ComboType ct, bool breaker);

  // ---- projectiles ----
  // The projectile of a card effect from caster to target: the shared effect registry's generic
  // projectile (GameFXManager), or its fireball when the content has no generic one; nothing
  // without a registry.
  static void PlayCardFX(engine::GameObject* caster, engine::GameObject* target, const std::shared_ptr<CardAsset>& ca,
                         int amount, bool dtDamage, bool dtHeal, bool dtArmor);
  // The registry's summon projectile; Summon is the only status type it takes.
  static void ShootFireball(engine::GameObject* caster, engine::GameObject* target, StatusType st);
  // A copy of the template at the source (z less 0.1) aimed at the destination; null, with the
  // error "Prefab did not have an FXShoot component.", when the copy has none (the copy is
  // then removed again).
  static FXShoot* FromTemplate(const std::string& templ, engine::GameObject* source, engine::GameObject* destination);

  // Builds a battle's floating numbers ahead of it, before its first frame: for the damage and
  // heal numbers that use the placeholder templates, as many canvas parts as are ever kept are
  // built and kept as faded items' are. A battle's first bursts of numbers then reuse parts
  // instead of building them in the frame of the hit. Content templates keep nothing.
  static void PrepareNumbers();

  // Starts the item's fade: fully visible for ComboShowTime, then ComboFadeSpeed off every
  // 0.03 s, then destroyed. The operations above start it on every item they make.
  void BeginFade();

 private:
  engine::Routine Fade();
};

// Registers placeholder templates of the four floating items (a world-space label, and the
// armour badge or status icon) under the names above, for content without templates of its own.
void RegisterDamageEffectsTemplates();

// A new item of the placeholder template on the canvas part of a faded one, looking as the
// template builds it: a fresh root named as the template's clone, with a DamageEffects of its
// own. Null when no part of that template is kept (make one from the template then).
DamageEffects* ReuseFloatingItemParts(const std::string& templ);
// Keeps the canvas part of a placeholder item that has faded, for the next item of its template;
// the item itself is destroyed as before. Items of content templates keep nothing.
void KeepFloatingItemParts(DamageEffects& item);
// Fills the kept parts of the placeholder template up to the most that are kept, from items built
// from the template and destroyed at once (the template's own items, not ones shown).
void FillFloatingItemParts(const std::string& templ);
