// Every behaviour class an achievement can name, by the events it hears and what it counts.
//
// Most classes share one shape, an event and a rule that answers how much the event adds (0 for
// nothing): those are rows of the table at the end, made as an EventCounter of their event. The
// rest keep state between events or set their count from the profile when they start: the four
// families (province mastery, hero level, neutral picks of a school, the final boss at a
// difficulty), the profile's mastery level, the kills of one turn and the Arena run's injuries.
//
// "Enemy hero" is a hero of the battle manager's remote side. The Arena classes count nothing
// outside Arena mode (but the one that hears a run start, which reads the run's own mode); eight of
// them keep their counters in the current Arena save, written with its next save.

#include <cmath>
#include <functional>
#include <string>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/achievements/achievements.h"
#include "campaign/map/map_node.h"
#include "campaign/map/province.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/events/records_match.h"
#include "foundation/settings/settings.h"
#include "persistence/arena_save_game.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "persistence/run_history.h"

using namespace engine;

namespace Achievements {

namespace {

// The asset of a hero of the enemy side that the notice names, or null.
const HeroAsset* EnemyAsset(const EventHeroDied& e) {
  GameManager* gm = GameManager::Instance;
  HeroVisual* hero = e.HeroKilled;
  if (!gm || !hero || !hero->Owner() || hero->Owner() != gm->RemotePlayer()) return nullptr;
  return hero->heroAsset.get();
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool InArena() { return Settings::GameMode == GameModeID::Arena; }

// The current Arena run's save, whose row keeps the Arena counters (the cached save, written with
// the run's next save); null when there is none.
std::shared_ptr<ArenaSaveGame> ArenaSave() { return ArenaSaveGame::Get(SaveGameSlot::One); }

// The province of an activated node (None without one) and whether it is of a kind.
::Province NodeProvince(const EventNodeActivated& e) {
  return e.Node && e.Node->Province ? e.Node->Province->Map() : ::Province::None;
}
bool NodeIs(const EventNodeActivated& e, GauntletNodeType type) { return e.Node && e.Node->NodeType() == type; }

}  // namespace

// ---------------------------------------------------------------- one event, one rule

// Adds what its rule answers for each notice of E. A hero-unlock class names its hero: earning it
// adds that hero to the roster before the toast.
template <class E>
class EventCounter : public BaseAchievement {
 public:
  std::function<int(E&)> rule;
  std::string _unlockHero;

  void TriggerAward() override {
    if (!_unlockHero.empty()) {
      HeroCollection& roster = HeroCollection::Instance();
      if (std::shared_ptr<HeroAsset> hero = roster.FromName(_unlockHero)) roster.Unlock(hero);
    }
    BaseAchievement::TriggerAward();
  }

 protected:
  void Start() override { _on.Keep(this, &EventCounter::On); }

 private:
  void On(void*, E& e) {
    if (destroying() || !rule) return;
    if (int n = rule(e)) Increase(n);
  }
  EventSubscription<E> _on;
};

// ---------------------------------------------------------------- the families

// Province mastery: the province's progress in whole percent, read when it starts and whenever
// the province's experience changes.
class BaseTraveler : public BaseAchievement {
 public:
  ::Province _province = ::Province::None;

 protected:
  void Start() override {
    _on.Keep(this, &BaseTraveler::OnXP);
    Count();
  }

 private:
  void OnXP(void*, EventProvinceXPChanged& e) {
    if (e.Province == _province) Count();
  }
  void Count() {
    // Halves go to the even neighbour, as every shown percentage does.
    if (Profile* p = Profile::Current()) Set(static_cast<int>(std::nearbyint(p->GetProvinceProgress(_province) * 100)));
  }
  EventSubscription<EventProvinceXPChanged> _on;
};

// A hero's level: read from the roster when it starts, then from each level-up of that hero.
class BaseHeroMastery : public BaseAchievement {
 public:
  std::string _heroName;

 protected:
  void Start() override {
    _on.Keep(this, &BaseHeroMastery::OnLevel);
    // Without a profile there is no roster to read yet; the next refresh reads it.
    if (!Profile::Current()) return;
    if (std::shared_ptr<HeroAsset> hero = HeroCollection::Instance().FromName(_heroName))
      Set(static_cast<int>(hero->Level()));
  }

 private:
  void OnLevel(void*, EventHeroLeveledUp& e) {
    if (e.Hero && e.Hero->name == _heroName) Set(static_cast<int>(e.NewLevel));
  }
  EventSubscription<EventHeroLeveledUp> _on;
};

// Neutral cards of a school chosen from a pick of three.
class BaseNeutralPick : public EventCounter<EventChosenCardPick3> {
 public:
  ComboType _school = ComboType::None;

  BaseNeutralPick() {
    rule = [this](EventChosenCardPick3& e) {
      std::shared_ptr<CardAsset> card = e.Card && e.Card->School == _school ? e.Card->ActiveCard.get() : nullptr;
      return card && card->IsNeutral ? 1 : 0;
    };
  }
};

// The final boss beaten at one difficulty.
class BaseDifficultyComplete : public EventCounter<EventHeroDied> {
 public:
  GameDifficulty _difficulty = GameDifficulty::None;

  BaseDifficultyComplete() {
    rule = [this](EventHeroDied& e) {
      const HeroAsset* enemy = EnemyAsset(e);
      return enemy && Contains(enemy->name, "Vekor") && Settings::Difficulty == _difficulty ? 1 : 0;
    };
  }
};

// ---------------------------------------------------------------- the other stateful classes

// The profile's mastery level, read when it starts and after every hero's level-up.
class MasteryLevelCount : public BaseAchievement {
 protected:
  void Start() override {
    _on.Keep(this, &MasteryLevelCount::OnLevel);
    Count();
  }

 private:
  void OnLevel(void*, EventHeroLeveledUp&) { Count(); }
  void Count() {
    if (Profile* p = Profile::Current()) Set(p->MasteryLevel);
  }
  EventSubscription<EventHeroLeveledUp> _on;
};

// Several enemy heroes down between the start of one of the local side's turns and the next: the
// window's count reaching _kills adds one; further kills in the window add nothing. The count is
// the behaviour's own and starts at 0 whenever it is made.
class KillsInOneTurn : public BaseAchievement {
 public:
  int _kills = 2;
  int _enemiesKilled = 0;

 protected:
  void Start() override {
    _onTurn.Keep(this, &KillsInOneTurn::OnTurn);
    _onDied.Keep(this, &KillsInOneTurn::OnDied);
  }

 private:
  void OnTurn(void*, EventTurnStarted& e) {
    GameManager* gm = GameManager::Instance;
    if (gm && e.Player && e.Player == gm->LocalPlayer()) _enemiesKilled = 0;
  }
  void OnDied(void*, EventHeroDied& e) {
    if (!EnemyAsset(e)) return;
    if (++_enemiesKilled == _kills) Increase(1);
  }
  EventSubscription<EventTurnStarted> _onTurn;
  EventSubscription<EventHeroDied> _onDied;
};

// An Arena run won with its injuries counted on the Arena save: without any injury (flawless),
// or with more than nine standing at the end (a healed injury takes one off).
class ArenaRunInjuries : public BaseAchievement {
 public:
  bool _flawless = true;

 protected:
  void Start() override {
    _onInjury.Keep(this, &ArenaRunInjuries::OnInjury);
    _onHealed.Keep(this, &ArenaRunInjuries::OnHealed);
    _onEnded.Keep(this, &ArenaRunInjuries::OnEnded);
  }

 private:
  void OnInjury(void*, EventHeroRecievedInjury&) {
    if (!InArena() || destroying()) return;
    if (std::shared_ptr<ArenaSaveGame> save = ArenaSave()) {
      if (_flawless) save->MutableEntry().InjuryTaken = true;
      else ++save->MutableEntry().CurrentInjuryCount;
    }
  }
  void OnHealed(void*, EventHeroRemovedInjury&) {
    if (_flawless || !InArena() || destroying()) return;
    if (std::shared_ptr<ArenaSaveGame> save = ArenaSave()) --save->MutableEntry().CurrentInjuryCount;
  }
  void OnEnded(void*, EventRunEnded& e) {
    if (!InArena() || !e.Run || e.Run->GameOverReason != GameOverReason::Victory) return;
    std::shared_ptr<ArenaSaveGame> save = ArenaSave();
    if (!save) return;
    const ArenaSaveEntry& c = save->Entry();
    if (_flawless ? !c.InjuryTaken : c.CurrentInjuryCount > 9) Increase(1);
  }
  EventSubscription<EventHeroRecievedInjury> _onInjury;
  EventSubscription<EventHeroRemovedInjury> _onHealed;
  EventSubscription<EventRunEnded> _onEnded;
};

// ---------------------------------------------------------------- the table

namespace {

using Add = void (*)(const std::string&, AchievementRegistry::Factory);

template <class E>
void Count(Add add, const char* name, std::function<int(E&)> rule, const char* hero = "") {
  add(name, [rule = std::move(rule), unlock = std::string(hero)](GameObject* go) -> BaseAchievement* {
    auto* c = go->AddComponent<EventCounter<E>>();
    c->rule = rule;
    c->_unlockHero = unlock;
    return c;
  });
}

// A class of a family (or a stateful class) with its parameter set when it is made.
template <class T>
void Member(Add add, const char* name, std::function<void(T&)> set = nullptr) {
  add(name, [set = std::move(set)](GameObject* go) -> BaseAchievement* {
    T* c = go->AddComponent<T>();
    if (set) set(*c);
    return c;
  });
}

// Only in Arena mode.
template <class E>
std::function<int(E&)> Arena(std::function<int(E&)> rule) {
  return [rule = std::move(rule)](E& e) { return InArena() ? rule(e) : 0; };
}

// Each notice of E adds one.
template <class E>
std::function<int(E&)> Always() {
  return [](E&) { return 1; };
}

std::function<int(EventNodeActivated&)> NodeIn(::Province province) {
  return [province](EventNodeActivated& e) { return NodeProvince(e) == province ? 1 : 0; };
}
std::function<int(EventNodeActivated&)> ShrineIn(::Province province) {
  return [province](EventNodeActivated& e) {
    return NodeProvince(e) == province && NodeIs(e, GauntletNodeType::Shrine) ? 1 : 0;
  };
}
std::function<int(EventHeroDied&)> EnemyWhere(std::function<bool(const HeroAsset&)> test) {
  return [test = std::move(test)](EventHeroDied& e) {
    const HeroAsset* enemy = EnemyAsset(e);
    return enemy && test(*enemy) ? 1 : 0;
  };
}
std::function<int(EventHeroDied&)> EnemyNamed(std::string name) {
  return EnemyWhere([name](const HeroAsset& h) { return h.name == name; });
}
std::function<int(EventHeroDied&)> EnemyFrom(::Province province) {
  return EnemyWhere([province](const HeroAsset& h) { return h.Province == province; });
}
std::function<int(EventHeroDied&)> EnemyWithID(std::string id) {
  return Arena<EventHeroDied>(EnemyWhere([id](const HeroAsset& h) { return h.ID == id; }));
}
// The gold spent at a place; with a counter of the Arena save, also added there.
std::function<int(EventGoldSpent&)> GoldAt(GoldSpentLocation place, int ArenaSaveEntry::*counter = nullptr) {
  return [place, counter](EventGoldSpent& e) {
    if (e.SpentLocation != place) return 0;
    if (counter)
      if (std::shared_ptr<ArenaSaveGame> save = ArenaSave()) save->MutableEntry().*counter += e.GoldSpent;
    return e.GoldSpent;
  };
}
// Adds one to a counter of the Arena save for each notice that passes the test; counts one when
// the counter is then past the threshold.
template <class E>
std::function<int(E&)> ArenaTally(int ArenaSaveEntry::*counter, int threshold, std::function<bool(E&)> test = nullptr) {
  return Arena<E>([counter, threshold, test = std::move(test)](E& e) {
    if (test && !test(e)) return 0;
    std::shared_ptr<ArenaSaveGame> save = ArenaSave();
    if (!save) return 0;
    return ++(save->MutableEntry().*counter) > threshold ? 1 : 0;
  });
}

}  // namespace

void RegisterAchievementBehaviours(Add add) {
  // The hero-unlock classes.
  Count<EventNodeActivated>(add, "AngornDiscovered", NodeIn(::Province::Vaviru), "Angorn");
  Count<EventNodeActivated>(add, "RagnarokDiscovered", NodeIn(::Province::Scorched_Lands), "Ragnarok");
  Count<EventNodeActivated>(add, "MistyDiscovered", NodeIn(::Province::Uzir), "Misty");
  Count<EventHeroDied>(add, "TaraDiscovered", EnemyFrom(::Province::Vaviru), "Tara");
  Count<EventHeroDied>(add, "CarrionDiscovered", EnemyFrom(::Province::Scorched_Lands), "Carrion");
  Count<EventHeroDied>(add, "CelesteDiscovered", EnemyFrom(::Province::Uzir), "Celeste");
  Count<EventHeroDied>(add, "BjornDiscovered", EnemyNamed("Ra'Khzar"), "Bjorn");
  Count<EventHeroDied>(add, "LazaarDiscovered", EnemyNamed("Noctus"), "Lazaar");
  Count<EventHeroDied>(add, "ShinzoDiscovered", EnemyNamed("Aranax"), "Shinzo");
  Count<EventHeroDied>(add, "MozebusDiscovered",
                       EnemyWhere([](const HeroAsset& h) { return Contains(h.name, "Vekor"); }), "Mozebus");
  Count<EventGoldSpent>(add, "MaverickDiscovered", GoldAt(GoldSpentLocation::Trainer), "Maverick");
  Count<EventGoldSpent>(add, "ThoramDiscovered", GoldAt(GoldSpentLocation::Forge), "Thoram");
  Count<EventFragmentsChanged>(
      add, "DrakkawDiscovered", [](EventFragmentsChanged& e) { return e.GainedAmount > 0 ? e.GainedAmount : 0; },
      "Drakkaw");

  // Province mastery.
  const struct {
    const char* name;
    ::Province province;
  } travelers[] = {
      {"VaviruTraveler", ::Province::Vaviru},
      {"ScorchedLandsTraveler", ::Province::Scorched_Lands},
      {"UzirTraveler", ::Province::Uzir},
  };
  for (const auto& t : travelers)
    Member<BaseTraveler>(add, t.name, [p = t.province](BaseTraveler& c) { c._province = p; });

  // Hero levels: each class is the hero's name followed by "HeroMastery".
  for (const char* hero : {"Angorn", "Aurora", "Bjorn", "Carrion", "Celeste", "Drakkaw", "Lazaar", "Leon", "Maverick",
                           "Milady", "Misty", "Mozebus", "Ragnarok", "Shinzo", "Tara", "Thoram"}) {
    const std::string name = std::string(hero) + "HeroMastery";
    Member<BaseHeroMastery>(add, name.c_str(), [h = std::string(hero)](BaseHeroMastery& c) { c._heroName = h; });
  }

  // Neutral picks of a school.
  const struct {
    const char* name;
    ComboType school;
  } picks[] = {
      {"Elementalist", ComboType::Elemental}, {"Arcanist", ComboType::Arcana},   {"Naturalist", ComboType::Nature},
      {"VoidAcolyte", ComboType::Void},       {"Enlightened", ComboType::Light},
  };
  for (const auto& p : picks)
    Member<BaseNeutralPick>(add, p.name, [s = p.school](BaseNeutralPick& c) { c._school = s; });

  // The final boss at a difficulty (none for Casual or Nightmare).
  const struct {
    const char* name;
    GameDifficulty difficulty;
  } completions[] = {
      {"NormalCompleted", GameDifficulty::Normal}, {"HardCompleted", GameDifficulty::Hard},
      {"ExpertCompleted", GameDifficulty::Expert}, {"ChallengerCompleted", GameDifficulty::Challenger},
      {"HeroicCompleted", GameDifficulty::Heroic}, {"MythicCompleted", GameDifficulty::Mythic},
      {"ApexCompleted", GameDifficulty::Apex},
  };
  for (const auto& c : completions)
    Member<BaseDifficultyComplete>(add, c.name, [d = c.difficulty](BaseDifficultyComplete& b) { b._difficulty = d; });

  // The campaign's and the account's other classes.
  Count<EventNodeActivated>(add, "VaviruPilgrim", ShrineIn(::Province::Vaviru));
  Count<EventNodeActivated>(add, "ScorchedLandsPilgrim", ShrineIn(::Province::Scorched_Lands));
  Count<EventNodeActivated>(add, "UzirPilgrim", ShrineIn(::Province::Uzir));
  Count<EventNodeActivated>(add, "VisionQuest",
                            [](EventNodeActivated& e) { return NodeIs(e, GauntletNodeType::Oracle) ? 1 : 0; });
  Count<EventCampUsed>(add, "Under_the_Stars", Always<EventCampUsed>());
  Count<EventInnUsed>(add, "SleepyTime", Always<EventInnUsed>());
  Count<EventForgeItemPurchased>(add, "FancyGear", Always<EventForgeItemPurchased>());
  Count<EventAlchemistItemPurchased>(add, "PotionMaster", Always<EventAlchemistItemPurchased>());
  Count<EventOutpostItemPurchased>(add, "MinionCommander", Always<EventOutpostItemPurchased>());
  Count<EventTrainertItemPurchased>(add, "PracticeMakesPerfect", Always<EventTrainertItemPurchased>());
  Count<EventCardUpgradePicked>(add, "MasterTinkerer", Always<EventCardUpgradePicked>());
  Count<EventCataclysmTriggered>(add, "EndoftheWorld", Always<EventCataclysmTriggered>());
  Member<MasteryLevelCount>(add, "AccountMastery");
  Member<MasteryLevelCount>(add, "ArenaUnlocked");
  Member<KillsInOneTurn>(add, "TwoBirdsWithOneStone", [](KillsInOneTurn& c) { c._kills = 2; });
  Member<KillsInOneTurn>(add, "ThreeBirdsWithOneStone", [](KillsInOneTurn& c) { c._kills = 3; });
  Count<EventHeroDied>(add, "LastManStanding", [](EventHeroDied& e) {
    GameManager* gm = GameManager::Instance;
    const HeroAsset* boss = EnemyAsset(e);
    if (!boss || !boss->IsBoss || !gm->LocalPlayer() || !gm->LocalPlayer()->heroes) return 0;
    int standing = 0;
    for (HeroVisual* hero : gm->LocalPlayer()->heroes->List())
      if (hero && !hero->IsDead()) ++standing;
    return standing == 1 ? 1 : 0;
  });

  // The Arena's classes.
  Count<EventRunStarted>(add, "PlayArena",
                         [](EventRunStarted& e) { return e.Run && e.Run->GameMode == GameModeID::Arena ? 1 : 0; });
  Member<ArenaRunInjuries>(add, "FlawlessVictory", [](ArenaRunInjuries& c) { c._flawless = true; });
  Member<ArenaRunInjuries>(add, "HangingByAThread", [](ArenaRunInjuries& c) { c._flawless = false; });
  Count<EventHeroRecievedInjury>(add, "BangedUp", Arena<EventHeroRecievedInjury>([](EventHeroRecievedInjury& e) {
                                   return e.TotalInjuries > 5 ? 1 : 0;
                                 }));
  Count<EventBattle_HazardBattle>(add, "HazardousArena",
                                  ArenaTally<EventBattle_HazardBattle>(&ArenaSaveEntry::HazardBattles, 2));
  Count<Event_ArenaFateCardPicked>(add, "GladiatorsFate",
                                   ArenaTally<Event_ArenaFateCardPicked>(&ArenaSaveEntry::GladiatorsFateCount, 4));
  Count<EventHeroDied>(add, "CorruptionCleanser",
                       ArenaTally<EventHeroDied>(&ArenaSaveEntry::CorruptedEnemiesKilled, 5, [](EventHeroDied& e) {
                         const HeroAsset* enemy = EnemyAsset(e);
                         return enemy && Contains(enemy->name, "Corrupted");
                       }));
  Count<EventGoldSpent>(add, "WarriorsRest",
                        Arena<EventGoldSpent>(GoldAt(GoldSpentLocation::Inn, &ArenaSaveEntry::GoldSpentOnHealing)));
  Count<EventGoldSpent>(add, "PerkyCombatant",
                        Arena<EventGoldSpent>(GoldAt(GoldSpentLocation::ArenaPerk, &ArenaSaveEntry::GoldSpentOnPerks)));
  Count<EventGoldSpent>(
      add, "BigSpender",
      Arena<EventGoldSpent>(GoldAt(GoldSpentLocation::Quartermaster, &ArenaSaveEntry::GoldSpentAtQuartermaster)));
  Count<EventHeroDied>(add, "LegendaryGladiator", Arena<EventHeroDied>([](EventHeroDied& e) {
                         return e.HeroKilled && e.HeroKilled->heroAsset && e.HeroKilled->heroAsset->IsBoss ? 1 : 0;
                       }));
  Count<EventHeroDied>(add, "OgarSlayer", EnemyWithID("057df9eb-d6a6-4088-97da-ef9b7944ee3e"));
  Count<EventHeroDied>(add, "SparksSlayer", EnemyWithID("543280a2-2803-4e07-ab9e-95bfb0825c80"));
  Count<EventHeroDied>(add, "HemlockSlayer", EnemyWithID("176028f8-99c5-487e-8f14-8296a055584d"));
}

}  // namespace Achievements
