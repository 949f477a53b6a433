#pragma once
// The presentation registry: one shared component holding every authored icon, colour, font,
// effect template and the few special cards, and answering lookups from game values (status
// types, tooltip keywords, schools, classes, rarities, provinces, hazards, difficulties, node kinds)
// to those assets and to short texts. Screens and board objects ask it what to show; it decides
// nothing about the rules.
//
// The authored values live on a template that the content registry holds (loaded from the
// resource "GlobalSettings" when the registry has none); the live registry is a copy of it on its
// own object, made on the first Instance call and kept across scene loads.
//
// Types: a sprite is the content path of a picture, a font the path of a font file ("" the
// default font), an effect template the name of a registered template. No lookup fails: a value
// the tables do not list gets the table's fallback field, and a sprite field the content left
// empty answers a placeholder path (PlaceholderSprite), which the renderer draws as a generated
// tile of its own colour; each missing field is logged once.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/render_list.h"
#include "foundation/assets/asset_support.h"
#include "foundation/boundary/boundary_answer.h"
#include "foundation/types/campaign_types.h"

class ArtifactAsset;
class CardAsset;
class HeroVisual;
class Player;
class GauntletItem;
enum class AffectedTargets : int;
enum class BattleModifier : int;
enum class BlessingID : int;
enum class CardBack : int;
enum class ComboType : int;
enum class CurseID : int;
enum class GameDifficulty : int;
enum class GauntletNodeType : int;
enum class HeroClass : int;
enum class HeroDifficulty : int;
enum class Milestone : int;
enum class Province : int;
enum class StatusType : int;
enum class TooltipIcon : int;
enum class WheelItem : int;
namespace Artifact {
enum class Rarity : int;
}

class GlobalSettings : public engine::Component, public engine::Asset {
 public:
  // Where the content keeps the template.
  static constexpr const char* TEMPLATE_PATH = "GlobalSettings";
  // Where the placeholder of an empty sprite field points (no picture is there).
  static constexpr const char* PLACEHOLDER_FOLDER = engine::kPlaceholderFolder;

  GlobalSettings();
  ~GlobalSettings() override;

  // ---- authored fields, in declaration order (see global_settings_fields.inc) ----
#define GS_CARD(n) AssetRef<CardAsset> n;
#define GS_ARTIFACT(n) AssetRef<ArtifactAsset> n;
#define GS_COLOR(n) engine::Color n;
#define GS_TEXT(n, d) std::string n = d;
#define GS_FONT(n) std::string n;
#define GS_FLOAT(n, d) float n = d;
#define GS_INTLIST(n, d) std::vector<int> n = d;
#define GS_COLORLIST(n) std::vector<engine::Color> n;
#define GS_TEMPLATE(n) std::string n;
#define GS_ITEMLIST(n) std::vector<AssetRef<GauntletItem>> n;
#define GS_SPRITE(n) std::string n;
#define GS_INT(n, d) int n = d;
#include "foundation/presentation/global_settings_fields.inc"
#include "foundation/presentation/global_settings_kinds_end.inc"

  // ---- the live registry ----
  // The live registry, made on first use from the content's template; null once the live registry
  // has been destroyed (no new copy is made afterwards) and while no application runs.
  static GlobalSettings* Instance();

  // The Wrath of Umbra passive card the wrath managers cast: the registry's own copy, made from the
  // authored card on first use (the managers change the card they make from it, and the shared
  // card stays as authored); null when the registry names none.
  std::shared_ptr<CardAsset> WrathOfUmbraCard();

  // ---- the template ----
  // Reads the template resource at the path; null (with the error logged) when it is missing or
  // is no presentation template. A malformed field is logged with its file and field and keeps
  // its default; the rest of the template loads. A card, item or picture path that names nothing
  // in the content is logged the same way (it then answers none, or a placeholder picture).
  static std::shared_ptr<GlobalSettings> LoadTemplate(std::string_view path = TEMPLATE_PATH);
  // Makes the data-asset type "GlobalSettings" known to the resources (done by LoadTemplate).
  static void RegisterAssetType();
  void Read(engine::JsonReader& reader) override;
  // Takes every authored field of the other registry (the copy Instance makes).
  void CopyAuthoredFrom(const GlobalSettings& other);

  // ---- school colour codes ----
  const std::string& TextColor_Dmg_Arcana() const { return _textColor_Dmg_Arcana; }
  const std::string& TextColor_Dmg_Elemental() const { return _textColor_Dmg_Elemental; }
  const std::string& TextColor_Dmg_Light() const { return _textColor_Dmg_Light; }
  const std::string& TextColor_Dmg_Nature() const { return _textColor_Dmg_Nature; }
  const std::string& TextColor_Dmg_Void() const { return _textColor_Dmg_Void; }
  // The live registry's colour code of the school; "#16B3FDFF" for the other schools and when
  // there is no live registry.
  static std::string GetTextSchoolColor(ComboType ct);

  // ---- sprite, colour and template lookups ----
  // A sprite field by its name ("BoardSlotIcon_Block"): its path, or the placeholder when empty
  // (and, for a name that is no sprite field, the placeholder with an error, once).
  std::string Sprite(std::string_view fieldName) const;
  static bool HasSpriteField(std::string_view fieldName);
  // What stands for an empty sprite field (or a picture the registry has no field for): the art
  // library's picture of that name when the art map names one (Art::Icon), else the placeholder
  // path.
  static std::string PlaceholderSprite(std::string_view fieldName);

  // The card does not change the result.
  std::string GetIcon(StatusType st, const CardAsset* card = nullptr) const;
  std::string GetTooltipIcon(TooltipIcon ti) const;
  std::string GetClassIcon(HeroClass hc) const;
  std::string GetClassIconNoBorder(HeroClass hc) const;
  std::string GetComboIcon(ComboType ct) const;
  engine::Color GetArtifactRarityColor(Artifact::Rarity r) const;
  std::string GetArtifactRarityIcon(Artifact::Rarity r) const;
  std::string GetAbilityRarityIcon(Artifact::Rarity r) const;
  std::string GetConsumableRarityIcon(Artifact::Rarity r) const;
  std::string GetResistanceIcon(ComboType ct) const;
  std::string GetArtifactCardBorder(Province p) const;
  std::string GetBoonCardBorder(ComboType school) const;
  // By the card's school, ultimate flag and neutral flag; a null card gets CardSchool_Arcane.
  std::string GetHeroCardBorder(const CardAsset* ca) const;
  std::string GetMinionCardBorder(const CardAsset* ca) const;
  // A template name; empty (none) for the rarities without a fanfare.
  std::string GetFanfareTopFX(Artifact::Rarity r) const;
  // Empty (none) for the node kinds without a frame.
  std::string GetHeroFrame(GauntletNodeType t) const;
  std::string GetCardBack(CardBack cb) const;
  std::string GetProvinceIcon(Province p) const;
  // These three answer empty (none) for the provinces without a picture.
  std::string GetProvincePopupFrame(Province p) const;
  std::string GetProvincePopupBG(Province p) const;
  std::string GetProvincePortalFrame(Province p) const;
  std::string GetEssenceGem(HeroDifficulty d) const;
  std::string GetWheelItemImg(WheelItem w) const;
  std::string GetHazardImg(BattleModifier h) const;
  std::string GetAOEIcon(AffectedTargets a) const;
  // White when the school has no entry, or when comboColors is too short for its entry.
  engine::Color GetComboColor(ComboType ct) const;
  std::string GetDifficultyIcon(GameDifficulty d) const;
  // Null (none) for Blessing_of_Mastery, None and values without a card.
  std::shared_ptr<ArtifactAsset> GetBlessingCard(BlessingID id) const;

  // ---- text lookups ----
  std::string GetProvinceSubtext(Province p) const;
  std::string GetComboDescription(ComboType ct) const;
  // An inline sprite tag (<sprite name="burn">), empty for the status types without one.
  std::string GetLineIconString(StatusType s) const;
  HeroDifficulty GetDifficultyFromMilestone(Milestone m) const;
  std::string GetSpiritName(ComboType school) const;
  std::string GetSpiritShortDesc(ComboType school) const;
  std::string GetClassPassiveDescription(HeroClass hc) const;
  std::string GetBlessingDescription(BlessingID b) const;
  std::string GetCurseDescription(CurseID c) const;
  std::string GetHeroClassString(HeroClass hc) const;
  std::string GetCorruptedBattleTitle(BattleModifier h) const;
  std::string GetCorruptedBattleDesc(BattleModifier h) const;
  std::string GetStatusIconDescription(StatusType st) const;
  std::string GetResistanceDescription(ComboType ct) const;
  // A blank before every capital A to Z that has none yet, then trimmed ("BigGameNet" gives "Big Game
  // Net", "Bog Lurker" stays as it is).
  static std::string GetNiceName(const std::string& txt);
  std::string GetNiceRewardName(GauntletStoryTypes::RewardType r) const;

  // Tooltip texts are wrapped: a line break after the word with which the running sum of word
  // lengths (blanks not counted) exceeds the line length; every word is followed by a blank.
  static std::string SpliceText(const std::string& inputText, int lineLength);

  // ==== card-text formatter: declarations added by its owner; bodies in global_settings_text.cpp ====
  // Card, artifact and story texts are authored with placeholders and plain keywords; these turn
  // them into rich text. The numbers are filled in every language; the keyword and link passes
  // work only in English. Words are replaced outside rich-text tags only, so a later entry never
  // rewrites the markup an earlier one put in.

  // Fills "[d1]".."[d3]", "[h1]".."[h3]", "[a1]".."[a3]" and "[i1]".."[i3]" with the numbers the
  // card's slots come to for its hero (the given one; during a battle, when none is given, the
  // owner's hero for the card, else the local side's, else the remote side's). useHeroStats false
  // computes without a hero; showBreakDown writes base plus bonuses instead of final numbers.
  std::string BeautifyText(const std::string& changedText, Player* owner, const std::shared_ptr<CardAsset>& card,
                           bool showBreakDown, HeroVisual* hero, bool useHeroStats) const;
  // Fills a minion card's "[d]" (attack) and "[h]" (health) for its hero.
  std::string BeautifyMinionText(const std::string& changedText, Player* owner, const std::shared_ptr<CardAsset>& card,
                                 bool showBreakDown) const;
  // Each replaces every match of the pattern regx (a regular expression, such as \[d1]) by
  // one computed value; a text that does not match, and any failure, leaves the text unchanged.
  std::string BeautifyDamage(const std::string& text, const std::string& regx, int baseDamage, ComboType combo,
                             HeroVisual* hero, bool showBreakDown, const std::shared_ptr<CardAsset>& cardAsset) const;
  std::string BeautifyHealing(const std::string& text, const std::string& regx, int baseValue, ComboType combo,
                              HeroVisual* hero, bool showBreakDown) const;
  std::string BeautifyArmor(const std::string& text, const std::string& regx, int baseValue, ComboType type,
                            HeroVisual* hero, bool showBreakDown) const;
  std::string BeautifyIntellect(const std::string& text, const std::string& regx, int baseValue, ComboType combo,
                                HeroVisual* hero, bool showBreakDown,
                                const std::shared_ptr<CardAsset>& cardAsset) const;
  // Without a hero (or without the battle a bonus needs) the number is what is known so far, at
  // least the printed one; only the placeholder is replaced.
  std::string BeautifyMinionDamage(const std::string& text, const std::string& regx,
                                   const std::shared_ptr<CardAsset>& card, HeroVisual* hero, bool showBreakDown) const;
  std::string BeautifyMinionHealing(const std::string& text, const std::string& regx,
                                    const std::shared_ptr<CardAsset>& card, HeroVisual* hero, bool showBreakDown) const;
  // The English keyword pass: game keywords bold, damage kinds and schools in their colours.
  std::string BeautifyKeywords(const std::string& changedText) const;
  // The English link pass of story and event texts: the current province's monster names bold,
  // map words and lore names as hover links.
  std::string BeautifyEventText(const std::string& txt) const;
  // The help text of a link id; empty (no tooltip) for ids without one.
  std::string GetKeywordDescription(const std::string& keyword) const;
  // The bold form of a text that is exactly one artifact stat word; any other text unchanged.
  std::string BeautifyArtifactText(const std::string& txt, Player* owner, const std::shared_ptr<CardAsset>& card) const;

  // ==== end of card-text formatter ====

 protected:
  void OnDestroy() override;

 private:
  bool _wrathOfUmbraCardCopied = false;
  // The five school colour codes, read through their accessors above.
  std::string _textColor_Dmg_Arcana = "#16B3FDFF";
  std::string _textColor_Dmg_Elemental = "#FF0936FF";
  std::string _textColor_Dmg_Light = "#FFE000FF";
  std::string _textColor_Dmg_Nature = "#6EFF00FF";
  std::string _textColor_Dmg_Void = "#FD16F2FF";

  // A sprite field's path, or its placeholder (logged once) when the field is empty.
  std::string Pick(const std::string& field, const char* fieldName) const;
  void ReportMissing(const std::string& what, const std::string& message) const;
  // What has been reported missing already, so each is logged once.
  mutable std::unordered_set<std::string> _reported;

  static engine::Ref<GlobalSettings> _instance;
  static bool _destroyed;
};

// What the card-text formatter reads of the campaign, installed by the run when it starts. Unset,
// story texts get no monster names marked.
struct GlobalSettingsTextLinks {
  // The asset names of the roster's monsters whose province is that of the run's current map
  // node.
  static inline BoundaryAnswer<std::vector<std::string>()> CurrentProvinceMonsterNames{
      "GlobalSettingsText.CurrentProvinceMonsterNames"};
  static void Reset();
};

// What the card-text formatter asks of the battle: the hero whose bonuses a card's numbers show,
// and what those bonuses make of the card's amounts. The battle manager answers while it lives
// (GameManager::InstallLinks). Unset, no hero is found and a text shows its printed numbers.
struct CardTextBattle {
  enum class Number { Damage, Healing, Armour, Intellect };
  // A number's bonus as a breakdown shows it: added flat, and a fraction of the base.
  struct Bonus {
    int flat = 0;
    float percent = 0;
  };
  // A minion card's attack or health for its hero, and its bonus as a breakdown shows it.
  struct MinionNumber {
    int value = 0;
    Bonus bonus;
  };
  // The hero holding an ability card: the owner's, else the local side's, else the remote side's.
  static inline BoundaryAnswer<HeroVisual*(Player* owner, const std::shared_ptr<CardAsset>& card)> AbilityHero{
      "CardTextBattle.AbilityHero"};
  // The hero holding a minion card: the owner's, else the enemy side's for an enemy card, else the
  // local side's.
  static inline BoundaryAnswer<HeroVisual*(Player* owner, const std::shared_ptr<CardAsset>& card)> MinionHero{
      "CardTextBattle.MinionHero"};
  // The number a base amount of the card comes to for the hero, and its bonus.
  static inline BoundaryAnswer<int(Number, int base, ComboType, HeroVisual*, const CardAsset*)> Value{
      "CardTextBattle.Value"};
  static inline BoundaryAnswer<Bonus(Number, ComboType, HeroVisual*, const CardAsset*)> BonusOf{
      "CardTextBattle.BonusOf"};
  // A minion card's attack (or health) for the hero; none for a hero without a status sheet.
  static inline BoundaryAnswer<std::optional<MinionNumber>(const CardAsset&, HeroVisual*, bool health)> Minion{
      "CardTextBattle.Minion"};
};
