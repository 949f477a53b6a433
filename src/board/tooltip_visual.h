#pragma once
// The tooltip panel beside a card: one entry per school, range, targeting shape, keyword and
// status that applies to it, each a title and a description from the localizer ("Tooltip_<stem>_Name"
// and "Tooltip_<stem>_Desc") with the registry's icon. The entries are a fixed pool made once from
// the entry template and only shown, hidden and refilled after that; callers clear the panel and
// fill it again for each card.
//
// An entry remembers the keyword icon and the status it was filled for, which is what keeps a
// card from listing one keyword twice. Keywords and statuses without text of their own are not
// given an entry at all, so an entry never shows what it held for an earlier card.

#include <string>
#include <vector>

#include "engine/core/object.h"

class ArtifactAsset;
class CardAsset;
namespace Artifact {
enum class Stat : int;
}
enum class RangeType : int;
enum class AffectedTargets : int;
enum class StatusType : int;
enum class TooltipIcon : int;
namespace engine {
class Image;
class Text;
}  // namespace engine

class TooltipBoxVisual : public engine::Component {
 public:
  TooltipIcon Icon;
  StatusType statusType;
  engine::Text* _descText = nullptr;
  engine::Text* _flavorText = nullptr;
  engine::Image* _statusIcon = nullptr;
  TooltipBoxVisual();
};

class TooltipVisual : public engine::Component {
 public:
  // The engine template each entry is made from (an object carrying a TooltipBoxVisual).
  std::string _tipTemplate;
  engine::GameObject* _contentWindow = nullptr;
  std::vector<TooltipBoxVisual*> _allTipBoxes;
  int _tipIndex = 0;
  int _totalTipCount = 10;

  // Builds the pool of _totalTipCount entries under the content window, once (the panel does it
  // when it wakes; taking an entry does it when the pool is still empty).
  void InitTooltips();
  // The objects under the content window: the pool's entries and whatever else the panel holds.
  int ContentCount() const;
  // Takes the next entry of the pool (the first again after the last) and shows it; the panel
  // stands at 1.2 for its first five entries and at 1 from the sixth on.
  TooltipBoxVisual* CreateNewTip();
  void ClearAllTips();
  // Entries shown now, in the order they were taken.
  std::vector<TooltipBoxVisual*> ShownTips() const;
  bool CheckForExistingTooltip(TooltipIcon t) const;
  bool CheckForExistingStatusTypeTooltip(StatusType st) const;

  void SetTooltip(TooltipBoxVisual* tip, const std::string& title, const std::string& desc, TooltipIcon icon,
                  bool flavorText, StatusType statusType);
  // The keyword's entry; false (nothing filled) for a keyword without text of its own.
  bool LoadCardDetailsTip(TooltipIcon ti, TooltipBoxVisual* tip);
  // The status's entry; a status without text of its own shows its bare name.
  void LoadTipInfo(StatusType st, TooltipBoxVisual* tip);
  // The card's school, range, targeting shape and keywords, then its statuses.
  void LoadBasicTips(const CardAsset& card);
  void LoadStatusEffectTooltips(const CardAsset& card);
  void LoadAnyTooltipIcon(TooltipIcon t);
  void LoadAnyStatusEffectIcon(StatusType st);

  // The stat's entry (health, redraw and the five school resistances, whose texts carry the
  // school's colour and the resistance enemies get from the bane); false (nothing filled) for a
  // stat without text of its own.
  bool LoadTipArtifactInfo(Artifact::Stat stat, TooltipBoxVisual* tip);
  // An artifact's entries: what an artifact is (not for a hero's own or a boon), its stats, its
  // schools, the keywords and statuses it names, and its flavour text.
  void LoadArtifactTooltip(const ArtifactAsset& art);
  // One stat entry, a new one each time (none for a stat without text).
  void LoadStatTooltip(Artifact::Stat stat);
  void CreateArtifactStatTip(Artifact::Stat stat) { LoadStatTooltip(stat); }
  // The keywords and statuses an artifact's tooltip fields name that get no entry.
  static bool SkipTooltip(TooltipIcon tt);
  static bool SkipStatusTip(StatusType st);

  // The keyword a range or targeting shape is explained by (None for those without one).
  static TooltipIcon RangeTip(RangeType range);
  static TooltipIcon TargetingTip(AffectedTargets targets);
  // Fill the entry with the keyword of a range, a targeting shape or a card's targeting shape;
  // false (the entry left as it was) for those without one.
  bool LoadRangeTip(RangeType range, TooltipBoxVisual* tip);
  bool LoadTargetingTip(AffectedTargets targeting, TooltipBoxVisual* tip);
  bool LoadTargetingTip(const CardAsset& card, TooltipBoxVisual* tip);
  // Whether a card effect's class name is one that deals damage (a direct hit, extra or stealth
  // damage, missing-health damage, a combo finisher, or a burn, bleed or poison).
  static bool ValidateDamage(const std::string& scriptName);
  // The stem of the keyword's texts and what its entry records; false for keywords without text.
  static bool KeywordRow(TooltipIcon ti, std::string* stem, TooltipIcon* recorded, StatusType* recordedStatus);
  // The stem of the status's texts and the keyword icon its entry shows; false when it has none.
  static bool StatusRow(StatusType st, std::string* stem, TooltipIcon* icon);

 protected:
  void Awake() override { InitTooltips(); }

 private:
  // Adds the keyword's entry unless one recording it is shown already.
  void Add(TooltipIcon t);
  // A keyword entry, taken only when the keyword has text, so a taken entry is always filled.
  void AddFilled(TooltipIcon t);
  // A stat's stem, false for a stat without text.
  static bool StatRow(Artifact::Stat stat, std::string* stem);
};
