#pragma once
// The backpack's panels beside the chosen hero's deck: the stats panel (the hero's health, armour,
// intelligence, command and redraw, and while an item is dragged how equipping or unequipping it
// would change them) and the deck slot bonuses (flat stats each hero class earns for filling the
// later slots of its deck, unlocked act by act). The deck-size bonuses of the hero itself are the
// backpack's own (backpack_bonuses.cpp).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

class ArtifactAsset;
class HeroAsset;
class HeroVisual;
class TooltipVisual;
enum class ActID : int;
enum class HeroClass : int;
namespace Artifact {
enum class Stat : int;
}
namespace engine {
class Text;
class Transform;
}  // namespace engine

class UIGauntletBackpackStats : public engine::Component {
 public:
  static constexpr const char* RAISED = "<color=#95D13A>";
  static constexpr const char* PLAIN = "<color=#CACACA>";
  static constexpr const char* LOWERED = "<color=red>";

  // Builds the panel as one row of five stat cells (each with a hover tooltip) under parent.
  static UIGauntletBackpackStats* Create(engine::Transform* parent, float y, float width);

  // Writes the labels for the hero; without temp the preview is cleared first. Nothing without a
  // hero.
  void UpdateLabels(HeroVisual* hero, bool temp);
  // The preview of equipping (adding) or unequipping the item, written into the labels.
  void TempStats(HeroVisual* hero, const ArtifactAsset& artifact, bool adding);
  // One value: green when above where it started, else grey; then a preview in green (+n) or red
  // (-n) when there is one. No closing tags: the label's colour runs to its end.
  static std::string BuildFlat(const std::string& header, int main, int temp, int startingValue);
  void ClearTemp();

  // The stat rows' hover: the stat's tooltip shows exactly while on.
  void OnRollToggle_Health(bool on);
  void OnRollToggle_Redraw(bool on);
  void OnRollToggle_Armor(bool on);
  void OnRollToggle_Might(bool on);
  void OnRollToggle_Agility(bool on);
  void OnRollToggle_Spirit(bool on);
  void OnRollToggle_Ward(bool on);
  void OnRollToggle_Intelligence(bool on);
  void OnRollToggle_Command(bool on);

  engine::Text *_healthLbl = nullptr, *_armorLbl = nullptr, *_intellegenceLbl = nullptr, *_commandLbl = nullptr,
               *_redrawLbl = nullptr;
  TooltipVisual* _tooltipVis = nullptr;

  // The preview: the first four are shown, the rest are kept with them and cleared together.
  int _tempHP = 0, _tempArmor = 0, _tempIntellegence = 0, _tempCommand = 0;
  int _tempWard = 0, _tempArcanaPowerFlat = 0, _tempAgility = 0, _tempSpiritFlat = 0, _tempPowerFlat = 0;
  float _tempArcanaPowerPercent = 0, _tempSpiritPercent = 0, _tempPowerPercent = 0, _tempDamagePercent = 0;

  // The stat whose tooltip shows, for tests (Artifact::Stat as an int; -1 for none).
  int TooltipStat() const { return _tooltipStat; }

 private:
  void RollToggle(Artifact::Stat stat, bool on);
  int _tooltipStat = -1;
};

// Flat stats for filling a deck's later slots: each hero class has its table of entries (an act,
// a deck slot, a stat, a value); an entry is assigned to a hero while its deck fills that slot and
// the run has reached that act, and taken back otherwise. Health, armour, intelligence and agility
// take effect; spirit and other stats are shown and change nothing.
class UIBackpackPassiveSlotBonuses : public engine::Component {
 public:
  // The deck slot that must be filled (the zero-based index of the slot).
  enum class SlotID : int { Five = 4, Six = 5, Seven = 6, Eight = 7, Nine = 8, Ten = 9 };
  struct Entry {
    ActID Act{};
    SlotID Slot = SlotID::Five;
    Artifact::Stat Stat{};
    int Value = 0;
    bool Assigned = false;
  };
  static constexpr int LABELS = 6;
  static constexpr const char* ASSIGNED = "<color=#5AE754>";
  static constexpr const char* LOCKED = "<color=#787878>";
  static constexpr const char* OPEN = "<color=white>";

  // Builds the row of labels under parent, with the game's tables.
  static UIBackpackPassiveSlotBonuses* Create(engine::Transform* parent, float y, float width);

  // Each hero's deck list: assigns and takes back its entries, then the labels.
  void UpdateStats(const std::vector<HeroVisual*>& heroes);
  void UpdateStats(HeroVisual* hero, std::vector<Entry>& stats, int count);
  // The labels for one hero; the walk stops at the first label the hero has no entry for.
  void UpdateLabels(HeroVisual* hero);
  static void AddFlat(HeroVisual* hero, Artifact::Stat stat, int value);
  static void RemoveFlat(HeroVisual* hero, Artifact::Stat stat, int value);
  static void Copy(const std::vector<Entry>& source, std::vector<Entry>& dest);
  // The stat's short label name ("HP", "ARM", "INT", "AGI", "SPI"; empty for others).
  static std::string LabelName(Artifact::Stat stat);
  // The hero's own entries (made from its class's table the first time it is asked for).
  std::vector<Entry>& EntriesOf(HeroVisual* hero);

  std::array<engine::Text*, LABELS> _labels{};
  std::vector<Entry> Tank, Mage, Assassin, Support, Marksman;

 private:
  const std::vector<Entry>* TableOf(HeroClass c) const;
  struct HeroEntries {
    engine::Ref<HeroVisual> hero;
    std::vector<Entry> entries;
  };
  std::vector<HeroEntries> _values;
};
