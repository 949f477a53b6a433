/*
 * Answers what the card views ask about pictures, colours, fonts, templates and card text from the
 * live GlobalSettings, with a fixed fallback when there is none. Pictures asked for by name,
 * rarity or school pass through one memo tied to the registry that filled it; colours, fonts and
 * template names are read from the registry's fields at each call, and text is formatted anew. No
 * call has to come before another, because the memo notices a changed registry by itself.
 * MakeFromRegistryTemplate goes one step further and turns a template name into an object.
 */
#include "board/card_view_links.h"

#include <functional>
#include <map>
#include <unordered_map>

#include "foundation/assets/asset_enums.h"
#include "foundation/assets/card_asset.h"
#include "foundation/presentation/global_settings.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

// Three things can fail here: the registry has no name for the key, the engine has no template of
// that name, or Instantiate gives null. Each ends in the same empty object named after the key.
engine::GameObject* MakeFromRegistryTemplate(const std::string& key, engine::Transform* parent) {
  const std::string name = CardPresentation::Template(key);
  if (!name.empty() && engine::Templates::IsRegistered(name)) {
    if (engine::GameObject* go = engine::Instantiate(name, parent)) return go;
  }
  return engine::GameObject::Create(key, parent);
}

// ---- answers ----

namespace {

GlobalSettings* Registry() { return GlobalSettings::Instance(); }

// The registry's pictures are authored content, copied into the live registry once: what a name
// answers (for a field the content left empty, a path built from the art library or the
// placeholder folder) stays its answer while that registry lives. Every draw asks for the
// token's frame, rarity gem, school icon and area badge, so each answer is looked up once per
// registry. The enum-keyed answers are kept under their kind and value.
enum class PictureKind : int { AbilityRarity = 1, ArtifactRarity, Combo };

// is_transparent, together with equal_to<> on the map, lets find take a string_view, so a repeated
// question builds no std::string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Both maps hold answers of the one registry named here, so they are emptied together whenever
// that field changes.
struct PictureMemo {
  engine::Ref<GlobalSettings> registry;
  std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> byName;
  std::unordered_map<int, std::string> byValue;
};

// The memo of this registry, emptied when another registry answers (a new application run, or a
// registry made again after its object went).
PictureMemo& MemoFor(GlobalSettings& gs) {
  static PictureMemo memo;
  const engine::Ref<GlobalSettings> current(&gs);
  if (!(memo.registry == current)) {
    // The old answers go before the new registry is stored; left in place, they would be served as
    // the new registry's own.
    memo.byName.clear();
    memo.byValue.clear();
    memo.registry = current;
  }
  return memo;
}

// Sprite and ByValue return references, so the empty answer needs storage that outlives the call;
// a temporary would dangle.
const std::string& NoPicture() {
  static const std::string none;
  return none;
}

// Calls ask only on a miss. The key packs kind and value into one number: ArtifactRarity (2) with
// value 3 gives 2003, Combo (3) with value 3 gives 3003. Kinds stay apart as long as values lie
// between 0 and 999.
template <class Ask>
const std::string& ByValue(PictureKind kind, int value, Ask ask) {
  GlobalSettings* gs = Registry();
  if (!gs) return NoPicture();
  auto& answers = MemoFor(*gs).byValue;
  const int key = static_cast<int>(kind) * 1000 + value;
  auto it = answers.find(key);
  if (it == answers.end()) it = answers.emplace(key, ask(*gs)).first;
  return it->second;
}

// The registry's fields the card views name, by their names.
const engine::Color* ColorField(const GlobalSettings& gs, std::string_view key) {
  // Null means the name is not known here, which Color answers with the placeholder colour.
  if (key == "CardTokenGlow_Playable") return &gs.CardTokenGlow_Playable;
  if (key == "CardTokenGlow_Unplayable") return &gs.CardTokenGlow_Unplayable;
  if (key == "CardTokenGlow_Combo") return &gs.CardTokenGlow_Combo;
  if (key == "CardTokenGlow_Echoed") return &gs.CardTokenGlow_Echoed;
  if (key == "UpgradedCardNameTextColor") return &gs.UpgradedCardNameTextColor;
  if (key == "SuperEliteCardNameTextColor") return &gs.SuperEliteCardNameTextColor;
  return nullptr;
}

const std::string* FontField(const GlobalSettings& gs, std::string_view key) {
  if (key == "Font_Elemental") return &gs.Font_Elemental;
  if (key == "Font_Arcana") return &gs.Font_Arcana;
  if (key == "Font_Nature") return &gs.Font_Nature;
  if (key == "Font_Void") return &gs.Font_Void;
  if (key == "Font_Light") return &gs.Font_Light;
  return nullptr;
}

const std::string* TemplateField(const GlobalSettings& gs, std::string_view key) {
  if (key == "CardGlowFX_Common") return &gs.CardGlowFX_Common;
  if (key == "CardGlowFX_Rare") return &gs.CardGlowFX_Rare;
  if (key == "CardGlowFX_Epic") return &gs.CardGlowFX_Epic;
  if (key == "CardGlowFX_Legendary") return &gs.CardGlowFX_Legendary;
  if (key == "CardGlowFX_Heirloom") return &gs.CardGlowFX_Heirloom;
  if (key == "CardGlowFX_Boon") return &gs.CardGlowFX_Boon;
  if (key == "CardGlowFX_Injury") return &gs.CardGlowFX_Injury;
  // The one key that differs from its field's name.
  if (key == "TargetedArtifactCard") return &gs.TargetedArtifactCardTemplate;
  return nullptr;
}

}  // namespace

namespace CardPresentation {

engine::Color PlaceholderColor(std::string_view key) {
  // Distinct enough to tell the glows apart on a board drawn without presentation content.
  static const std::map<std::string, engine::Color> colours = {
      {"CardTokenGlow_Playable", {0.2f, 0.9f, 0.3f, 1}},    {"CardTokenGlow_Combo", {1.0f, 0.6f, 0.1f, 1}},
      {"CardTokenGlow_Echoed", {0.5f, 0.4f, 1.0f, 1}},      {"CardTokenGlow_Unplayable", {0.9f, 0.1f, 0.1f, 1}},
      {"UpgradedCardNameTextColor", {0.3f, 1.0f, 0.3f, 1}}, {"SuperEliteCardNameTextColor", {1.0f, 0.8f, 0.2f, 1}},
  };
  auto it = colours.find(std::string(key));
  return it != colours.end() ? it->second : engine::Color::white();
}

// The map keeps each string in its own node, so a returned reference survives later insertions and
// ends only when MemoFor clears the map. The key is copied into a std::string on a miss only.
const std::string& Sprite(std::string_view key) {
  GlobalSettings* gs = Registry();
  if (!gs) return NoPicture();
  auto& answers = MemoFor(*gs).byName;
  auto it = answers.find(key);
  if (it == answers.end()) it = answers.emplace(std::string(key), gs->Sprite(key)).first;
  return it->second;
}

// The placeholder also answers a name that a live registry does not list, not just a missing
// registry.
engine::Color Color(std::string_view key) {
  if (GlobalSettings* gs = Registry())
    if (const engine::Color* c = ColorField(*gs, key)) return *c;
  return PlaceholderColor(key);
}

std::string Font(std::string_view key) {
  if (GlobalSettings* gs = Registry())
    if (const std::string* f = FontField(*gs, key)) return *f;
  return {};
}

// An empty name is what MakeFromRegistryTemplate takes as having no template.
std::string Template(std::string_view key) {
  if (GlobalSettings* gs = Registry())
    if (const std::string* t = TemplateField(*gs, key)) return *t;
  return {};
}

const std::string& AbilityRarityIcon(Artifact::Rarity rarity) {
  return ByValue(PictureKind::AbilityRarity, static_cast<int>(rarity),
                 [rarity](const GlobalSettings& gs) { return gs.GetAbilityRarityIcon(rarity); });
}

const std::string& ArtifactRarityIcon(Artifact::Rarity rarity) {
  return ByValue(PictureKind::ArtifactRarity, static_cast<int>(rarity),
                 [rarity](const GlobalSettings& gs) { return gs.GetArtifactRarityIcon(rarity); });
}

const std::string& ComboIcon(ComboType school) {
  return ByValue(PictureKind::Combo, static_cast<int>(school),
                 [school](const GlobalSettings& gs) { return gs.GetComboIcon(school); });
}

// Asked afresh each time, because the answer belongs to a whole card and not to a name or number
// the memo could use as a key.
std::string HeroCardBorder(const CardAsset& card) {
  GlobalSettings* gs = Registry();
  return gs ? gs->GetHeroCardBorder(&card) : std::string();
}

std::string Text(const std::string& text, Player* owner, const std::shared_ptr<CardAsset>& card, bool rbDown,
                 HeroVisual* hero, bool useStats) {
  GlobalSettings* gs = Registry();
  if (!gs) return text;
  return gs->BeautifyText(gs->BeautifyKeywords(text), owner, card, rbDown, hero, useStats);
}

// Without a registry the tag must be the entire text: "[d]" on a card with Attack 4 gives "4",
// while "[d] now" comes back unchanged. A null card leaves the tag itself in place.
std::string MinionText(const std::string& text, Player* owner, const std::shared_ptr<CardAsset>& card) {
  if (GlobalSettings* gs = Registry()) return gs->BeautifyMinionText(text, owner, card, false);
  if (!card) return text;
  if (text == "[d]") return std::to_string(card->Attack);
  if (text == "[h]") return std::to_string(card->MaxHealth);
  return text;
}

const char* MinionAttackFontKey(ComboType school, bool neutralFont) {
  switch (school) {
    case ComboType::None: return neutralFont ? "Font_Neutral" : nullptr;
    case ComboType::Elemental: return "Font_Elemental";
    case ComboType::Arcana: return "Font_Arcana";
    case ComboType::Nature: return "Font_Nature";
    case ComboType::Void: return "Font_Void";
    case ComboType::Light: return "Font_Light";
    default: return nullptr;
  }
}

}  // namespace CardPresentation
