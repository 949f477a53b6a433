#pragma once
// The battle log: a scrollable window of the run scene with one rich-text line per battle event it
// hears (cards played, damage, shields, healing, statuses, deaths, moves, summons, the phases of
// each turn, the start and end of each battle and every change of the run's gold). It only
// listens: it reads the records and the characters they name and never changes the battle.
//
// The menu bar's battle-log button, the window's close button and Escape open and close it; the
// battle history copies its whole text (ToString) into the record of each battle as it ends. The
// lines are cleared when the next battle starts; within a battle they are all kept.
//
// A line that cannot be composed (an id the registry does not hold, a character without a board
// slot, a missing target) is dropped with a note in the log; the raiser never sees the failure.

#include <string>

#include "campaign/run/run_screens.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/events/event_subscription.h"

class EventCardPlayed;
class EventCardRecycled;
class EventCleansed;
class EventDamage;
class EventDamageResisted;
class EventDamageShield;
class EventDispelled;
class EventGauntletBattleCompleted;
class EventHealed;
class EventHeroDied;
class EventHeroMoved;
class EventMatchStarted;
class EventMinionSpawned;
class EventPlayerGoldChanged;
class EventShielded;
class EventStatusEffectAdded;
class EventStatusEffectDecayed;
class EventStatusEffectUpdated;
class EventSummonDied;
class EventTurnDOTTrigger;
class EventTurnEnded;
class EventTurnHOTTrigger;
class EventTurnMinionAttack;
class EventTurnResolutionStart;
class EventTurnStarted;
class ICharacter;
enum class ComboType : int;
namespace engine {
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

// One line of the log.
class UIBattleLogEntry : public engine::Component {
 public:
  // In Arabic every parenthesis is mirrored first; the text is shown right to left there.
  void SetText(const std::string& msg);
  std::string GetText() const;

  engine::Text* _lbl = nullptr;
};

class UIBattleLog : public engine::Component, public ScreenSlot<UIBattleLog> {
 public:
  // Two lines of 39 and 20 underscores frame a battle and a turn.
  static constexpr const char* BATTLE_RULE = "_______________________________________";
  static constexpr const char* TURN_RULE = "____________________";
  // The stack count of "every stack" in a dispel or cleanse record.
  static constexpr int ALL_STACKS = 2147483647;

  // Builds the log's window (hidden) under parent: a screen canvas with the window, its scroll
  // view of lines and its close button.
  static UIBattleLog* Create(engine::Transform* parent);

  // Opens a closed log or closes an open one. The board takes no input while the log is open:
  // its interaction flag is set to the window's visibility before the switch.
  void Toggle();
  void OnClose_Clicked() { Toggle(); }
  bool Shown() const;

  // A new line at the end, scrolled into view.
  void AddEntry(const std::string& msg);
  void ClearLog();
  // Every line's text (rich-text tags included), each followed by a line break.
  std::string ToString() const;
  int LineCount() const;

  // "BattleLog_Left", "_Mid" and "_Right" for lanes 0 to 2; empty for any other.
  static std::string GetLane(int lane);
  // The colour of a damage school (the presentation registry's for the five schools).
  std::string GetDamageTypeColor(ComboType combo) const;

  // Colours, in rich-text notation.
  std::string _colorHero = "#006AB9";
  std::string _colorEnemy = "#680000";
  std::string _colorGreen = "#317300";
  std::string _colorPurple = "#9F11CE";
  std::string _colorTeal = "#007870";
  std::string _colorSilver = "#616161";
  std::string _colorDefault = "#2B2B2BFF";

  engine::GameObject* _panel = nullptr;
  engine::Transform* _listRoot = nullptr;
  engine::ScrollRect* _scroll = nullptr;

  // ---- the handlers ----
  void OnGold(void* sender, EventPlayerGoldChanged& e);
  void OnMatchStarted(void* sender, EventMatchStarted& e);
  void OnTurnResolutionStart(void* sender, EventTurnResolutionStart& e);
  void OnHOT(void* sender, EventTurnHOTTrigger& e);
  void OnTurnStarted(void* sender, EventTurnStarted& e);
  void OnTurnEnd(void* sender, EventTurnEnded& e);
  void OnTurnMinionAttack(void* sender, EventTurnMinionAttack& e);
  void OnDOT(void* sender, EventTurnDOTTrigger& e);
  void OnBattleComplete(void* sender, EventGauntletBattleCompleted& e);
  void OnCardPlayed(void* sender, EventCardPlayed& e);
  void OnDamage(void* sender, EventDamage& e);
  void OnDamageResisted(void* sender, EventDamageResisted& e);
  void OnDamageShield(void* sender, EventDamageShield& e);
  void OnHealing(void* sender, EventHealed& e);
  void OnShielding(void* sender, EventShielded& e);
  void OnStatusEffectAdded(void* sender, EventStatusEffectAdded& e);
  void OnStatusEffectUpdated(void* sender, EventStatusEffectUpdated& e);
  void OnStatusEffectDecayed(void* sender, EventStatusEffectDecayed& e);
  void OnDispelled(void* sender, EventDispelled& e);
  void OnCleansed(void* sender, EventCleansed& e);
  void OnHeroDied(void* sender, EventHeroDied& e);
  void OnMinionDied(void* sender, EventSummonDied& e);
  void OnHeroMoved(void* sender, EventHeroMoved& e);
  void OnMinionSpawned(void* sender, EventMinionSpawned& e);
  void OnRecycled(void* sender, EventCardRecycled& e);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  // Its Update only answers a key, which comes with input.
  uint64_t QuietFrames(const engine::FrameSpan& coming) const override;
  void OnDestroy() override;

 private:
  void Subscribe(bool on);
  engine::Routine ScrollToEnd();
  // The building blocks of a line.
  std::string SideTag(const ICharacter* c) const;
  // " (" health, shield, lane ")" of a character.
  std::string Status(const ICharacter* c) const;
  std::string Full(const ICharacter* c) const;
  std::string Short(const ICharacter* c) const;
  std::string ActorFull(const ICharacter* c) const;
  std::string ActorShort(const ICharacter* c) const;
  bool IsLocal(const void* player) const;
  // The turn gate of the phase handlers: the battle's turn counter is at least 1.
  static bool TurnStarted();

  // One per channel the log writes from, kept while the log is enabled.
  EventSubscription<EventPlayerGoldChanged> _OnGold;
  EventSubscription<EventMatchStarted> _OnMatchStarted;
  EventSubscription<EventTurnResolutionStart> _OnTurnResolutionStart;
  EventSubscription<EventTurnHOTTrigger> _OnHOT;
  EventSubscription<EventTurnStarted> _OnTurnStarted;
  EventSubscription<EventTurnEnded> _OnTurnEnd;
  EventSubscription<EventTurnMinionAttack> _OnTurnMinionAttack;
  EventSubscription<EventTurnDOTTrigger> _OnDOT;
  EventSubscription<EventGauntletBattleCompleted> _OnBattleComplete;
  EventSubscription<EventCardPlayed> _OnCardPlayed;
  EventSubscription<EventDamage> _OnDamage;
  EventSubscription<EventDamageResisted> _OnDamageResisted;
  EventSubscription<EventDamageShield> _OnDamageShield;
  EventSubscription<EventHealed> _OnHealing;
  EventSubscription<EventShielded> _OnShielding;
  EventSubscription<EventStatusEffectAdded> _OnStatusEffectAdded;
  EventSubscription<EventStatusEffectUpdated> _OnStatusEffectUpdated;
  EventSubscription<EventStatusEffectDecayed> _OnStatusEffectDecayed;
  EventSubscription<EventDispelled> _OnDispelled;
  EventSubscription<EventCleansed> _OnCleansed;
  EventSubscription<EventHeroDied> _OnHeroDied;
  EventSubscription<EventSummonDied> _OnMinionDied;
  EventSubscription<EventHeroMoved> _OnHeroMoved;
  EventSubscription<EventMinionSpawned> _OnMinionSpawned;
  EventSubscription<EventCardRecycled> _OnRecycled;
};
