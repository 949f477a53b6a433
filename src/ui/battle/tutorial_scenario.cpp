/*
 * Runs the tutorial as a chain of step methods driven by game events. Entering a step calls its
 * method, which sets up the screen, shows a companion's line or arms a one-shot wait through
 * Await; when the awaited event comes, the handler releases the step's hold and either advances
 * the chain or leaves that to the dialogue's Next. TakeTutorialSettings must run before the run
 * scene is built, and OnDestroy undoes the changes to options and run made here. The list of armed
 * waits is the state the steps share, so a wait lives until it fires or the scenario is destroyed.
 */
#include "ui/battle/tutorial_scenario.h"

#include <algorithm>
#include <utility>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "campaign/map/map_node.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_match.h"
#include "foundation/log/game_log.h"
#include "foundation/settings/settings.h"
#include "persistence/hero_collection.h"
#include "persistence/profiles.h"
#include "persistence/squad.h"
#include "ui/map/backpack.h"
#include "ui/map/dialogue_manager.h"
#include "ui/popups/capital_popup.h"
#include "ui/popups/event_popup.h"
#include "ui/popups/popup_queue.h"
#include "ui/popups/shrine_popup.h"
#include "ui/popups/tutorial_hero_unlock_popup.h"
#include "ui/rewards/battle_won.h"
#include "ui/shop/town_popup.h"

using namespace engine;

std::shared_ptr<Squad> Tutorial_Scenario::MakeSquad() {
  std::shared_ptr<HeroAsset> hero = HeroCollection::Instance().FromName(START_HERO);
  if (!hero) {
    GameLog::Error(std::string("Tutorial: the hero ") + START_HERO + " is not in the content");
    return nullptr;
  }
  std::shared_ptr<Squad> squad = Squad::CreateEmpty(SQUAD_NAME);
  // START_PLACE 1 is the middle place here, while Line counts its places from 1 to 3, so the lone
  // starting hero speaks as place 2.
  squad->SetHero(START_PLACE, hero->ID);
  return squad;
}

void Tutorial_Scenario::Awake() { TakeTutorialSettings(); }

void Tutorial_Scenario::TakeTutorialSettings() {
  // Once: a second time would save the option the first one turned off.
  if (_settingsTaken) return;
  _settingsTaken = true;
  if (!Profile::Current()) ProfilesManager::LoadProfile(ProfileSlotID::One);
  // Read before the next line overwrites it; OnDestroy writes this value back.
  _setHeroPositions = Settings::SetHeroPositions();
  Settings::SetSetHeroPositions(false);
  Settings::GameMode = GameModeID::Gauntlet;
  Settings::LoadSavedGame = false;
  Settings::Difficulty = GameDifficulty::Tutorial;
  Settings::SetHideCharacterDialogues(true);
  // The tutorial plays its own squad, whatever squad the screen that started it chose.
  if (std::shared_ptr<Squad> squad = MakeSquad()) Settings::SetCurrentTeam(std::move(squad));
  _onHeroDied.Keep(this, &Tutorial_Scenario::OnHeroKilled);
}

void Tutorial_Scenario::OnDestroy() {
  _onHeroDied.Drop();
  // Waits that never fired are dropped with the scenario, so no later event runs a step's handler.
  _waits.clear();
  Settings::SetHideCharacterDialogues(false);
  if (UIGauntletDialogueManager* dm = Dialogue()) dm->DialogueEnabled = true;
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->NoElusives = false;
  SetStartCards(START_CARDS);
  Settings::SetSetHeroPositions(_setHeroPositions);
}

void Tutorial_Scenario::OnHeroKilled(void*, EventHeroDied& e) {
  HeroVisual* hero = e.HeroKilled;
  // Heroes of the other side stay fallen; without the owner check the enemy would come back too
  // and no battle could be won.
  if (!hero || !Player || hero->Owner() != Player.get()) return;
  hero->Revive(REVIVE_PERCENT, 0, true, true, 0, true);
}

void Tutorial_Scenario::SetStartCards(int cards) {
  GameManager* gm = GameManager::Instance;
  ::Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!local || !local->heroes) return;
  // Reaches just the heroes listed at the moment of the call, so a companion who joins afterwards
  // is not touched by the intro's call.
  for (HeroVisual* hero : local->heroes->List())
    if (hero) hero->SetStartAbilityCards(cards);
}

// ---------------------------------------------------------------- waits

template <class E>
void Tutorial_Scenario::Await(std::function<bool(E&)> when, std::function<void(Tutorial_Scenario&)> then) {
  // The subscription is held by a shared pointer so that its address stays put and can serve as
  // the key by which the handler finds its own entry in the list.
  auto wait = std::make_shared<EventSubscription<E>>();
  const void* key = wait.get();
  Ref<Tutorial_Scenario> self = this;
  // The filter checks the scenario reference before anything else, so an event that arrives after
  // the scenario is gone neither matches nor runs the handler. An event that fails the filter
  // leaves the wait armed for the next one.
  wait->KeepOnce([self, when = std::move(when)](E& e) { return self && when(e); },
                 [self, key, then = std::move(then)](void*, E&) {
                   // Disarmed before the step's own handler runs, because that handler often
                   // advances the chain and the step it enters may arm a new wait in the same
                   // list.
                   self->Disarm(key);  // the wait is gone from here on; this handler runs on
                   then(*self);
                 });
  _waits.push_back(std::move(wait));
}

void Tutorial_Scenario::Disarm(const void* key) {
  std::erase_if(_waits, [&](const std::shared_ptr<void>& wait) { return wait.get() == key; });
}

namespace {
// The filter for waits where the first event of the type is enough, whatever it carries.
template <class E>
bool Any(E&) {
  return true;
}
// A cast to the popup's class, so derived popups match as well, and an event with no popup does
// not match.
template <class P>
bool ClosedIs(EventPopupClosed& e) {
  return dynamic_cast<P*>(e.Popup) != nullptr;
}
}  // namespace

void Tutorial_Scenario::Release() {
  if (ScenarioStep* step = CurrentStep()) step->ProceedToNextStep = true;
}

void Tutorial_Scenario::ReleaseAndAdvance() {
  // The hold has to go first, since a step still held does not let the chain move on.
  Release();
  NextStep();
}

// ---------------------------------------------------------------- steps

void Tutorial_Scenario::Intro_Step_1() {
  // This runs after the whole method is done, when the current step is already the one after the
  // intro, so the title and text shown are that step's.
  Await<EventPopupClosed>(ClosedIs<UIShardsFallingPopup>, [](Tutorial_Scenario& s) {
    if (ScenarioStep* step = s.CurrentStep(); step && s.InstructionPopUp)
      s.InstructionPopUp->Show(step->Title, step->Instructions, 1, 1);
    s.ToggleUI(false, false);
    s.ToggleBlackout(true);
  });
  // Stays on for the rest of the tutorial; OnDestroy turns it off.
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->NoElusives = true;
  ToggleUI(false, false);
  ScenarioStep* step = CurrentStep();
  // The chain is moved by hand below instead of through NextStep, so the intro's own object is
  // switched off here.
  if (step) step->gameObject()->SetActive(false);
  SetStartCards(TUTORIAL_START_CARDS);
  // The step after this one becomes current without being entered: the shards' close shows it.
  SetCurrentStep(step ? step->NextStep.get() : nullptr);
}

void Tutorial_Scenario::Step_2() {
  HideInstructions();
  // The quests are set on the nodes before the chain moves on to the map; a node that is not set
  // is passed over.
  if (FirstBattleNode) FirstBattleNode->SetQuest(FirstBattleQuest);
  if (SecondBattleNode) SecondBattleNode->SetQuest(SecondBattleQuest);
  if (ThirdBattleNode) ThirdBattleNode->SetQuest(ThirdBattleQuest);
  NextStep();
}

void Tutorial_Scenario::Line(int place, bool right, const std::string& key) {
  UIGauntletDialogueManager* dm = Dialogue();
  HeroVisual* hero = Player && Player->heroes ? Player->heroes->GetInLane(place) : nullptr;
  // A missing dialogue window or hero costs the line but does not stop the tutorial. The warning
  // names the dialogue first, so it speaks of the hero's place only when the window is there.
  if (!dm || !hero || !hero->heroAsset) {
    GameLog::Warning("Tutorial: the line " + key + " has no " +
                     (dm ? "hero in place " + std::to_string(place) : "dialogue") + " to be shown by; it is left out");
    return;
  }
  if (right) dm->ShowDialog(nullptr, "", hero->heroAsset, key);
  else dm->ShowDialog(hero->heroAsset, key, nullptr, "");
}

void Tutorial_Scenario::HideInstructions() {
  ToggleBlackout(false);
  if (InstructionPopUp) InstructionPopUp->Hide();
}

void Tutorial_Scenario::Step_7() {
  // Closes the last companion's line before the next step's instructions come up.
  if (UIGauntletDialogueManager* dm = Dialogue()) dm->CloseDialogue();
  NextStep();
}

void Tutorial_Scenario::Step_MapMovement_3() {
  ToggleUI(false, false);
  if (InstructionPopUp) InstructionPopUp->Hide();
  Await<EventPopupShowed>(Any<EventPopupShowed>, [](Tutorial_Scenario& s) { s.ReleaseAndAdvance(); });
}

void Tutorial_Scenario::Step_10() {
  // Either side's turn will do. The board's controls then stay off through the hand's lesson until
  // Step_16 gives them back.
  Await<EventTurnStarted>(Any<EventTurnStarted>, [](Tutorial_Scenario& s) {
    s.ToggleBoardControls(false);
    s.ToggleUI(false, false);
    s.ReleaseAndAdvance();
  });
}

void Tutorial_Scenario::Step_15() {
  HideInstructions();
  Line(2, false, "Tutorial_Dialog_Step15");
  Await<EventSpellEffectEnded>(Any<EventSpellEffectEnded>, [](Tutorial_Scenario& s) {
    // Released but not advanced: the second line is still to be read, and the dialogue's Next then
    // finds the step free to move on.
    s.Release();
    s.Line(2, false, "Tutorial_Dialog_Step15_2");
  });
}

void Tutorial_Scenario::Step_16() {
  // Does not advance by itself; the chain marks its uses of this step as pass-through and calls
  // NextStep right after it.
  ToggleBoardControls(true);
  Step_End();
}

void Tutorial_Scenario::Step_17() {
  Step_End();
  Await<EventSpellEffectEnded>(Any<EventSpellEffectEnded>, [](Tutorial_Scenario& s) {
    // One finished spell is all this step allows: the controls go off again before the chain moves
    // on to the end-of-turn line.
    s.ToggleBoardControls(false);
    s.ReleaseAndAdvance();
  });
}

void Tutorial_Scenario::Step_19() {
  ToggleUI(false, true);
  HideInstructions();
  Line(2, false, "Tutorial_Dialog_Step19");
}

void Tutorial_Scenario::Step_20() {
  Step_End();
  // Neither releases nor advances, as the chain does not hold this step: the Next on the line
  // shown here moves it on. Step_53 works the same way.
  Await<EventTurnStarted>(Any<EventTurnStarted>, [](Tutorial_Scenario& s) {
    s.Line(2, false, "Tutorial_Dialog_Step20");
    s.ToggleUI(false, true);
  });
}

void Tutorial_Scenario::Step_21() {
  ToggleBoardControls(true);
  Step_End();
  // Waits for the battle-won window to close, not for the battle to end, so the companion speaks
  // after the rewards are done with.
  Await<EventBattleWonClosed>(Any<EventBattleWonClosed>, [](Tutorial_Scenario& s) {
    s.Line(2, false, "Tutorial_Dialog_Step21");
    s.Release();
  });
}

void Tutorial_Scenario::Step_22() {
  Step_End();
  NextStep();
}

void Tutorial_Scenario::Backpack_Step3() {
  // The instructions are left up, unlike in the steps that begin with Step_End, because this step
  // has texts of its own. The chain has already lifted the backpack's button out of the menu bar
  // when this runs.
  ToggleUI(false, false);
  Await<EventBackpackOpened>(Any<EventBackpackOpened>, [](Tutorial_Scenario& s) {
    s.ToggleUI(true, false);
    s.ReleaseAndAdvance();
  });
}

// The hero unlock's close releases the companion's step; the first unlock's and the second's
// steps wait alike.
void Tutorial_Scenario::Step_26() {
  Step_End();
  Await<EventPopupClosed>(ClosedIs<UITutorialHeroUnlockPopup>, [](Tutorial_Scenario& s) { s.ReleaseAndAdvance(); });
}

void Tutorial_Scenario::Step_37() { Step_26(); }

void Tutorial_Scenario::Step_28() {
  Step_End();
  Await<EventTurnStarted>(Any<EventTurnStarted>, [](Tutorial_Scenario& s) {
    // Same pattern as Step_15: the line's Next moves on, and the Step_16 that follows in the chain
    // turns the controls back on.
    s.ToggleBoardControls(false);
    s.Release();
    s.Line(2, false, "Tutorial_Dialog_Step28");
  });
}

void Tutorial_Scenario::Step_29() {
  ToggleBoardControls(false);
  Line(1, true, "Tutorial_Dialog_Step29");
}

void Tutorial_Scenario::Step_30() {
  ToggleBoardControls(false);
  Step_38();
}

void Tutorial_Scenario::Step_34() {
  ToggleBoardControls(true);
  Step_58();
}

void Tutorial_Scenario::Step_38() {
  // Closes the dialogue alone; the blackout and the instructions stay as they are, which is the
  // difference from Step_End.
  if (UIGauntletDialogueManager* dm = Dialogue()) dm->CloseDialogue();
}

void Tutorial_Scenario::Step_40() {
  if (InstructionPopUp) InstructionPopUp->Hide();
  Line(1, false, "Tutorial_Dialog_Step40");
}

void Tutorial_Scenario::Step_43() {
  Step_End();
  // No side is checked: the first turn to start after the step is entered moves the chain on to
  // Step_20, which arms a turn wait of its own.
  Await<EventTurnStarted>(Any<EventTurnStarted>, [](Tutorial_Scenario& s) { s.ReleaseAndAdvance(); });
}

void Tutorial_Scenario::Step_47() {
  ToggleBoardControls(false);
  Step_22();
}

// Entered before the first battle and again before the third, so it must not rely on which battle
// comes next.
void Tutorial_Scenario::Step_50() {
  ToggleBoardControls(true);
  Step_End();
  Await<EventBattlePopupOpened>(Any<EventBattlePopupOpened>, [](Tutorial_Scenario& s) { s.ReleaseAndAdvance(); });
}

void Tutorial_Scenario::Step_53() {
  Step_End();
  Await<EventTurnStarted>(Any<EventTurnStarted>,
                          [](Tutorial_Scenario& s) { s.Line(3, false, "Tutorial_Dialog_Step53"); });
}

void Tutorial_Scenario::Step_56() {
  Step_End();
  // Moves on as the battle-won window opens; in the chain Step_74 follows and waits for that
  // window to close.
  Await<EventBattleWonOpened>(Any<EventBattleWonOpened>, [](Tutorial_Scenario& s) { s.ReleaseAndAdvance(); });
}

void Tutorial_Scenario::Step_58() {
  Step_End();
  Await<EventPopupShowed>(Any<EventPopupShowed>, [](Tutorial_Scenario& s) { s.ReleaseAndAdvance(); });
}

void Tutorial_Scenario::Step_61() {
  Step_End();
  // Other popups shown in the meantime fail the cast and leave the wait armed.
  Await<EventPopupShowed>([](EventPopupShowed& e) { return dynamic_cast<UIGauntletShrinePopup*>(e.Popup) != nullptr; },
                          [](Tutorial_Scenario& s) { s.ReleaseAndAdvance(); });
}

// The shrine left, the chain goes on to the town's hint at once: on the map no control moves a
// released step on, so Aurora's line comes with the hint.
void Tutorial_Scenario::Step_64() {
  Step_End();
  Await<EventPopupClosed>(ClosedIs<UIGauntletShrinePopup>, [](Tutorial_Scenario& s) {
    s.ReleaseAndAdvance();
    s.Line(1, false, "Tutorial_Dialog_Step64");
  });
}

void Tutorial_Scenario::Step_67() {
  Step_End();
  Await<EventPopupShowed>([](EventPopupShowed& e) { return dynamic_cast<UICapitalPopup*>(e.Popup) != nullptr; },
                          [](Tutorial_Scenario& s) { s.ReleaseAndAdvance(); });
}

void Tutorial_Scenario::Step_69() {
  Step_End();
  // The capital is done with when its town closes, or when its popup is left with nothing after it.
  Await<EventPopupClosed>(
      [](EventPopupClosed& e) {
        // With a town queued behind it, the capital's close is refused here and the wait stays
        // armed until the town's own close matches. With an empty queue, or no popup manager, the
        // capital's close is enough.
        if (dynamic_cast<UIGauntletVillagePopup*>(e.Popup)) return true;
        UIGauntletPopupManager* popups = UIGauntletPopupManager::Instance();
        return dynamic_cast<UICapitalPopup*>(e.Popup) != nullptr && !(popups && popups->GetNextInQueue());
      },
      [](Tutorial_Scenario& s) {
        s.Release();
        s.Line(1, false, "Tutorial_Dialog_Step69");
      });
}

void Tutorial_Scenario::Step_72() {
  Step_End();
  Await<EventPopupShowed>([](EventPopupShowed& e) { return dynamic_cast<UIGauntletEventPopup*>(e.Popup) != nullptr; },
                          [](Tutorial_Scenario& s) { s.ReleaseAndAdvance(); });
}

// These steps arm no wait and release no hold, so the chain has to leave them unheld for the
// dialogue's Next to move on.
void Tutorial_Scenario::Step_3() { Line(2, false, "Tutorial_Dialog_Step3"); }
void Tutorial_Scenario::Step_4() { Line(2, false, "Tutorial_Dialog_Step4"); }
void Tutorial_Scenario::Step_5() { Line(2, false, "Tutorial_Dialog_Step5"); }
void Tutorial_Scenario::Step_6() { Line(2, false, "Tutorial_Dialog_Step6"); }
void Tutorial_Scenario::Step_41() { Line(3, true, "Tutorial_Dialog_Step41"); }
void Tutorial_Scenario::Step_42() { Line(2, false, "Tutorial_Dialog_Step42"); }
void Tutorial_Scenario::Step_44() { Line(3, false, "Tutorial_Dialog_Step44"); }
void Tutorial_Scenario::Step_45() { Line(2, true, "Tutorial_Dialog_Step45"); }
void Tutorial_Scenario::Step_46() { Line(1, false, "Tutorial_Dialog_Step46"); }
void Tutorial_Scenario::Step_54() { Line(1, true, "Tutorial_Dialog_Step54"); }
void Tutorial_Scenario::Step_55() { Line(2, false, "Tutorial_Dialog_Step55"); }
void Tutorial_Scenario::Step_65() { Line(3, true, "Tutorial_Dialog_Step65"); }
void Tutorial_Scenario::Step_66() { Line(2, false, "Tutorial_Dialog_Step66"); }
void Tutorial_Scenario::Step_70() { Line(3, true, "Tutorial_Dialog_Step70"); }
void Tutorial_Scenario::Step_71() { Line(2, false, "Tutorial_Dialog_Step71"); }
void Tutorial_Scenario::Step_75() { Line(2, false, "Tutorial_Dialog_Step75"); }
void Tutorial_Scenario::Step_76() { Line(3, true, "Tutorial_Dialog_Step76"); }
void Tutorial_Scenario::Step_77() { Line(1, false, "Tutorial_Dialog_Step77"); }
void Tutorial_Scenario::Step_78() { Line(3, true, "Tutorial_Dialog_Step78"); }
void Tutorial_Scenario::Step_79() { Line(2, false, "Tutorial_Dialog_Step79"); }

// Ends both the second and the third battle in the chain, so nothing in it may depend on one of
// them.
void Tutorial_Scenario::Step_74() {
  Step_End();
  Await<EventBattleWonClosed>(Any<EventBattleWonClosed>, [](Tutorial_Scenario& s) { s.ReleaseAndAdvance(); });
}

void Tutorial_Scenario::Step_74_1() {
  // Takes the close of whatever popup comes first, where the other waits for a popup's close check
  // its type.
  Await<EventPopupClosed>(Any<EventPopupClosed>, [](Tutorial_Scenario& s) { s.ReleaseAndAdvance(); });
}

// Clears the screen of what earlier steps left on it; despite the name, steps call it as they
// begin.
void Tutorial_Scenario::Step_End() {
  HideInstructions();
  if (UIGauntletDialogueManager* dm = Dialogue()) dm->CloseDialogue();
}

void Tutorial_Scenario::End_Tutorial() {
  Step_End();
  // Only a profile with nothing beaten is changed, so replaying the tutorial never lowers a higher
  // record to Tutorial. It is saved before the run is left.
  if (Profile* profile = Profile::Current(); profile && profile->HighestDifficultyBeaten == GameDifficulty::None) {
    profile->HighestDifficultyBeaten = GameDifficulty::Tutorial;
    profile->Save();
  }
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) {
    run->SaveAndGotoMainMenu();
    return;
  }
  GameLog::Error("Tutorial: no run to leave at the tutorial's end; the title is loaded directly");
  Settings::Scenes::GoToMatchEnded();
}
