#include "ui/battle/boss_info.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hero_visual.h"
#include "board/player_area.h"
#include "campaign/core/boss_behaviour.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "ui/battle/battle_overlays.h"
#include "ui/map/menu_bar.h"

using namespace engine;

namespace {

// How the display treats a boss: its chat speakers and which scripts it follows.
enum class Speakers { Description, Biography, SunGod, Spider, FinalBoss };

// One boss's entry, found by asset name. The name key, the chat stem and the asset name are
// separate because they differ in spelling: "Ra'Khzar" has the stem "Rakhzar" and the key
// "RaKhzar_Name".
struct BossRow {
  const char* assetName;
  const char* nameKey;
  int panel;  // UIGauntletBossInfo::Panel, or -1 for none
  // The middle part of the dialogue keys: ChatKey puts "Dialog_" before it and the line's suffix
  // after it, so "Ogar" gives "Dialog_Ogar_BossDialogue_Start_1".
  const char* chatStem;
  // Chooses what stands under the boss's name, which portrait object is used and which phase
  // scripts run. Description prints the asset's description and Biography its biography; SunGod
  // and Spider also print the biography but have phase lines of their own; FinalBoss prints the
  // name alone beside its own portrait.
  Speakers speakers;
};

// The first column must match the asset's name exactly. The later Vekor forms share the first
// one's name key and chat stem, so they speak the same lines, and their panel of -1 means the
// information button opens nothing for them.
constexpr BossRow kBosses[] = {
    {"Aranax", "Aranax_Name", UIGauntletBossInfo::Aranax, "Aranax", Speakers::Spider},
    {"Ra'Khzar", "RaKhzar_Name", UIGauntletBossInfo::RaKhzar, "Rakhzar", Speakers::SunGod},
    {"Noctus", "Noctus_Name", UIGauntletBossInfo::Noctus, "Noctus", Speakers::Biography},
    {"Ogar the Breaker", "Ogar_Name", UIGauntletBossInfo::Ogar, "Ogar", Speakers::Description},
    {"Hemlock the Plaguebearer", "Hemlock_Name", UIGauntletBossInfo::Hemlock, "Hemlock", Speakers::Description},
    {"Sparks the Mad Genius", "Sparks_Name", UIGauntletBossInfo::Sparks, "Sparks", Speakers::Description},
    {"Vekor the Calamity", "BossPopup_Vekor_Title", UIGauntletBossInfo::Vekor, "Vekor", Speakers::FinalBoss},
    {"Vekor the Ascended", "BossPopup_Vekor_Title", -1, "Vekor", Speakers::FinalBoss},
    {"Vekor the Evolved", "BossPopup_Vekor_Title", -1, "Vekor", Speakers::FinalBoss},
    {"Vekor the Deceiver", "BossPopup_Vekor_Title", -1, "Vekor", Speakers::FinalBoss},
    {"Vekor the Destroyer", "BossPopup_Vekor_Title", -1, "Vekor", Speakers::FinalBoss},
    {"Vekor the Devourer", "BossPopup_Vekor_Title", -1, "Vekor", Speakers::FinalBoss},
};

// Null for a null asset as well as for a name that is not in the table, so callers need one check
// for both.
const BossRow* RowOf(const HeroAsset* boss) {
  if (!boss) return nullptr;
  for (const BossRow& row : kBosses)
    if (boss->name == row.assetName) return &row;
  return nullptr;
}

// Indexed by BossRow::panel, so the order here must stay that of the Panel values; a swapped pair
// would put one boss's text on another's panel.
constexpr const char* kPanelKeys[UIGauntletBossInfo::PANELS] = {
    "BossInfo_Aranax", "BossInfo_Rakhzar", "BossInfo_Noctus", "BossInfo_Vekor",
    "BossInfo_Ogar",   "BossInfo_Hemlock", "BossInfo_Sparks"};

const Color kLit(1, 1, 1, 1);
const Color kDimmed(0.3f, 0.3f, 0.3f, 1);

// This and SetText below skip a null widget, so the dialogue code can run on a display that has
// only some of its parts bound.
void SetColor(Image* image, const Color& c) {
  if (image) image->SetColor(c);
}
void SetText(Text* label, const std::string& s) {
  if (label) label->SetText(s);
}

// The party's hero standing in the lane (0 to 2) of the board, else the side's hero of that slot.
HeroVisual* PartyHeroInLane(int lane) {
  Player* local = GameManager::Instance ? GameManager::Instance->LocalPlayer() : nullptr;
  if (!local || !local->heroes) return nullptr;
  // The slot a hero stands on counts before his place in the party, so after a reordering the
  // speaker is still the one seen in that lane.
  for (HeroVisual* hero : local->heroes->List())
    if (hero && hero->boardSlot() && hero->boardSlot()->Lane == lane) return hero;
  // The fallback lookup counts from 1 while lanes here count from 0: lane 1, the middle, asks for
  // 2.
  return local->heroes->GetInLane(lane + 1);
}

}  // namespace

// ---------------------------------------------------------------- binding and the bar

void UIGauntletBossInfo::Start() {
  if (_phaseCompleteCG) _phaseCompleteCG->SetAlpha(0);
}

// The hero visual is kept even when it has no asset; the name label then stays as it was.
// ContinueBattle later looks for the boss's behaviour on this same object.
void UIGauntletBossInfo::SetCurrentBossFight(HeroVisual* bossHV) {
  _thisBossHV = bossHV;
  if (bossHV && bossHV->heroAsset) BossInfo(*bossHV->heroAsset);
}

void UIGauntletBossInfo::BossInfo(const HeroAsset& boss) {
  if (const BossRow* row = RowOf(&boss)) SetText(_infoLeftBoxText, Localizer::Get(row->nameKey));
}

void UIGauntletBossInfo::UpdateBossHealthBar(float healthPercent, int phaseNum) {
  if (phaseNum < 1 || phaseNum > 3) return;
  for (int segment = 1; segment <= 3; ++segment) {
    Image* bar = _healthBarImg[segment - 1];
    if (!bar) continue;
    if (segment < phaseNum) bar->SetFillAmount(0);
    else if (segment == phaseNum) bar->SetFillAmount(healthPercent);
    else bar->SetFillAmount(1);
  }
}

void UIGauntletBossInfo::PhaseTriggerOverlayToggle(bool on) { Show(_phaseTriggerOverlay, on); }

// ---------------------------------------------------------------- the phase window

bool UIGauntletBossInfo::ChatOpen() const {
  // The window object stays active until its fade-out ends, so activity alone would report an open
  // chat too long. ToggleChat clears interactable as the fade-out begins, and from then on the
  // chat counts as closed.
  return gameObject()->activeInHierarchy() && _phaseWindow && _phaseWindow->activeSelf() &&
         (!_phaseCompleteCG || _phaseCompleteCG->interactable);
}

void UIGauntletBossInfo::StartPhase(int phaseNum) {
  // Stopping an earlier start that is still waiting out its delay keeps two openings from coming
  // up one after the other.
  _startPhaseCO.Stop();
  _startPhaseCO = StartCoroutine(StartPhaseCO(phaseNum));
}

Routine UIGauntletBossInfo::StartPhaseCO(int phaseNum) {
  if (_phaseCompleteCG) _phaseCompleteCG->SetAlpha(0);
  // The window is taken down at once and comes back after the delay, so a leftover dialogue does
  // not stand there during the wait.
  Show(_phaseWindow, false);
  co_await Seconds{PHASE_START_DELAY_SECS};
  ToggleChat(true);
  SetText(_phaseText, Format("{0} {1}", Localizer::Get("Phase"), phaseNum));
  // Must be set before PhaseChat: with phase 1 it selects the opening script, which ends in
  // StartBattle, over the lines for completing phase 1, which end in ContinueBattle.
  _returning = true;
  PhaseChat(phaseNum, 1);
  // No damage lands while the phase's dialogue is open.
  if (GameManager::Instance) GameManager::Instance->TakeNoDamage = true;
}

// The counterpart of StartPhase for a phase that has just been beaten. It opens without a delay
// and clears _returning, so phase 1 leads to the phase-change lines instead of the opening.
void UIGauntletBossInfo::CompletePhase(int phaseNum) {
  ToggleChat(true);
  SetText(_phaseText, Format("{0} {1}", Localizer::Get("Phase"), phaseNum));
  _returning = false;
  PhaseChat(phaseNum, 1);
  if (GameManager::Instance) GameManager::Instance->TakeNoDamage = true;
}

// Uses the same window and Next button as the phases, but under its own script number, which
// PhaseChat tests before it looks at phases or _returning.
void UIGauntletBossInfo::ShowVictoryDialogue() {
  ToggleChat(true);
  SetText(_phaseText, Localizer::Get("GameManager_Victory"));
  PhaseChat(VICTORY_SCRIPT, 1);
}

void UIGauntletBossInfo::ToggleChat(bool on) {
  // At most one fade runs: a fade-out asked for during a fade-in replaces it.
  _toggleChatOnCO.Stop();
  _toggleChatOffCO.Stop();
  // A window on its way out takes no more presses: a Next pressed then would count against the
  // next dialogue's lines.
  if (_phaseCompleteCG) _phaseCompleteCG->interactable = _phaseCompleteCG->blocksRaycasts = on;
  if (on) _toggleChatOnCO = StartCoroutine(ToggleChatOnCO());
  else _toggleChatOffCO = StartCoroutine(ToggleChatOffCO());
}

Routine UIGauntletBossInfo::ToggleChatOnCO() {
  Show(_phaseWindow, true);
  float alpha = 0;
  if (_phaseCompleteCG) _phaseCompleteCG->SetAlpha(alpha);
  // The fade speed is in alpha per second: at 2 the window is fully shown after about half a
  // second. It has to be above zero, or the loop would not end. The last frame usually overshoots,
  // hence the clamp.
  while (alpha < 1) {
    co_await EndOfFrame{};
    alpha += Time::deltaTime() * _chatFadeSpeed;
    if (_phaseCompleteCG) _phaseCompleteCG->SetAlpha(std::min(alpha, 1.0f));
  }
  if (_phaseCompleteCG) _phaseCompleteCG->SetAlpha(1);
}

// Starts from full opacity, whatever alpha a replaced fade-in had reached. The window is
// deactivated after the loop because hiding it earlier would cut the fade short.
Routine UIGauntletBossInfo::ToggleChatOffCO() {
  float alpha = 1;
  if (_phaseCompleteCG) _phaseCompleteCG->SetAlpha(alpha);
  while (alpha > 0) {
    co_await EndOfFrame{};
    alpha -= Time::deltaTime() * _chatFadeSpeed;
    if (_phaseCompleteCG) _phaseCompleteCG->SetAlpha(std::max(alpha, 0.0f));
  }
  if (_phaseCompleteCG) _phaseCompleteCG->SetAlpha(0);
  Show(_phaseWindow, false);
}

// ---------------------------------------------------------------- the chat

void UIGauntletBossInfo::ResetChatWindow() {
  _currentChatNum = 1;
  _phaseNum = NO_SCRIPT;
}

// A three-line script runs 1, 2, 3 and ends on the third press, when 4 falls into the switch's
// default case. The window does not close here; the handler reached from that case sees to it.
void UIGauntletBossInfo::OnClick_Next() {
  ++_currentChatNum;
  PhaseChat(_phaseNum, _currentChatNum);
}

// Left is the hero's side, right the boss's. The speaker is lit and named while the other side is
// dimmed and loses its name. Both boss portraits are tinted because either may be the one on show.
void UIGauntletBossInfo::HighlightSide(bool left) {
  SetColor(_heroChatWindowPortrait, left ? kLit : kDimmed);
  SetColor(_bossChatWindowPortrait, left ? kDimmed : kLit);
  SetColor(_vekorChatWindowPortrait, left ? kDimmed : kLit);
  Show(_heroChatWindowNameText ? _heroChatWindowNameText->gameObject() : nullptr, left);
  Show(_bossChatWindowNameText ? _bossChatWindowNameText->gameObject() : nullptr, !left);
  // The bubble's pointer sits at x -228 on the background, so a horizontal scale of -1 moves it to
  // 228, on the boss's side.
  if (_chatBoxWindowBG) _chatBoxWindowBG->transform()->SetLocalScale({left ? 1.0f : -1.0f, 1, 1});
}

void UIGauntletBossInfo::SetHeroSpeaker(int lane) {
  HeroVisual* hero = PartyHeroInLane(lane);
  // With nobody to show, the previous hero's name and portrait stay up and the line is still
  // spoken.
  if (!hero || !hero->heroAsset) return;
  SetText(_heroChatWindowNameText, hero->heroAsset->Localized_Name());
  if (_heroChatWindowPortrait) _heroChatWindowPortrait->SetSprite(Art::PortraitOf(*hero->heroAsset));
}

void UIGauntletBossInfo::SetHeroSpeakerRandom() { SetHeroSpeaker(Random::Range(0, 3)); }

void UIGauntletBossInfo::BossLine(const std::string& text) {
  SetText(_chatText, text);
  HighlightSide(false);
}

void UIGauntletBossInfo::HeroLine(const std::string& text) {
  SetText(_chatText, text);
  HighlightSide(true);
}

std::string UIGauntletBossInfo::ChatKey(const std::string& suffix) const {
  const BossRow* row = RowOf(_thisBoss.get());
  return Localizer::Get(std::string("Dialog_") + (row ? row->chatStem : "") + suffix);
}

// Shows one line of a script or, past its last line, ends it. It runs in full for each line: it
// refreshes the boss, name and portraits, then the first matching script block sets text and
// speaker and returns. The order of those blocks matters, since the victory and opening tests must
// come before the general phase ones.
void UIGauntletBossInfo::PhaseChat(int phaseNum, int textNum) {
  if (_chatBubble) {
    // Next can be pressed while the last punch is still playing. Ending that tween and restoring
    // the scale first makes the new punch start from 1, so quick presses do not leave the bubble
    // misshapen.
    tween::Kill(_chatBubble->transform());
    _chatBubble->transform()->SetLocalScale({1, 1, 1});
    tween::PunchScale(_chatBubble->transform(), {0.1f, 0.1f, 0.1f}, 0.5f, 2, 0.3f);
  }
  Show(_bossChatWindowPortrait, true);
  Show(_vekorChatWindowPortrait, false);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  std::shared_ptr<GauntletWave> battle = run ? run->GetCurrentBattle() : nullptr;
  // The current battle's middle enemy comes first, and the bound hero visual is the fallback. With
  // neither, the boss of the previous call is kept.
  if (battle && battle->Middle) _thisBoss = battle->Middle;
  else if (_thisBossHV && _thisBossHV->heroAsset) _thisBoss = _thisBossHV->heroAsset;
  // Remembered for OnClick_Next, which passes it back with the next line number.
  _phaseNum = phaseNum;
  // A placeholder that the matching script line below replaces.
  SetText(_chatText, Localizer::Get("!!!"));

  const BossRow* row = RowOf(_thisBoss.get());
  const HeroAsset* boss = _thisBoss.get();
  if (row && boss) {
    switch (row->speakers) {
      case Speakers::Description:
      case Speakers::Biography:
      case Speakers::SunGod:
      case Speakers::Spider: {
        const std::string about =
            row->speakers == Speakers::Description ? boss->Localized_Description() : boss->Localized_Bio();
        // The description or biography goes on a second line at 70 percent size through a
        // rich-text tag, so one label holds both.
        SetText(_bossChatWindowNameText, Format("{0}\n{1}", boss->Localized_Name(), "<size=70%>" + about));
        if (_bossChatWindowPortrait) _bossChatWindowPortrait->SetSprite(Art::PortraitOf(*boss));
        // The middle hero is the default speaker and is set again on each line, so a script's
        // random pick has to come after this. The Sun God's scripts choose their hero themselves.
        if (row->speakers != Speakers::SunGod) SetHeroSpeaker(1);
        break;
      }
      case Speakers::FinalBoss:
        SetText(_bossChatWindowNameText, boss->Localized_Name());
        if (_vekorChatWindowPortrait) _vekorChatWindowPortrait->SetSprite(Art::PortraitOf(*boss));
        Show(_vekorChatWindowPortrait, true);
        Show(_bossChatWindowPortrait, false);
        break;
    }
  }

  // A boss the table does not know has no lines of its own, but its start and victory scripts
  // still run to their end, so its battle starts and its victory reaches the rewards.
  const Speakers kind = row ? row->speakers : Speakers::Description;
  // Lets the scripts below run for an unknown boss too: he gets "!!!" for each line instead of a
  // key built with an empty stem.
  auto keyed = [&](const char* suffix) { return row ? ChatKey(suffix) : Localizer::Get("!!!"); };
  // These bosses show one side's window at a time in phase changes, through the two lambdas below;
  // the others keep both sides up and rely on the highlight.
  const bool twoWindows = kind == Speakers::SunGod || kind == Speakers::Spider;
  auto bossWindowOnly = [&] {
    Show(_bossChatWindow, true);
    Show(_heroChatWindow, false);
  };
  auto heroWindowOnly = [&] {
    Show(_heroChatWindow, true);
    Show(_bossChatWindow, false);
  };

  // Two boss lines, then two hero lines, each by a newly drawn hero. The fifth step goes on to the
  // rewards.
  if (phaseNum == VICTORY_SCRIPT) {
    switch (textNum) {
      case 1: BossLine(keyed("_BossDialogue_End_1")); break;
      case 2: BossLine(keyed("_BossDialogue_End_2")); break;
      case 3:
        SetHeroSpeakerRandom();
        HeroLine(keyed("_BossDialogue_End_3"));
        break;
      case 4:
        SetHeroSpeakerRandom();
        HeroLine(keyed("_BossDialogue_End_4"));
        break;
      default:
        ResetChatWindow();
        ShowVictoryPanel();
        break;
    }
    return;
  }
  // The opening is the start script's; the Sun God and the spider keep lines of their own for
  // their phase changes below, and every other boss has its keyed phase lines (the opening again
  // would start the running battle a second time).
  if (phaseNum == 1 && _returning) {
    // The general setup above leaves the hero out for this boss, so the opening names the middle
    // one here.
    if (kind == Speakers::SunGod) SetHeroSpeaker(1);
    switch (textNum) {
      case 1: BossLine(keyed("_BossDialogue_Start_1")); break;
      case 2: HeroLine(keyed("_BossDialogue_Start_2")); break;
      case 3: BossLine(keyed("_BossDialogue_Start_3")); break;
      default:
        ResetChatWindow();
        StartBattle();
        break;
    }
    return;
  }
  if (!twoWindows && (phaseNum == 1 || phaseNum == 2)) {
    const std::string stem = "_BossDialogue_Phase" + std::to_string(phaseNum) + "_";
    switch (textNum) {
      // The temporary string behind c_str() lives until the whole statement ends, and ChatKey has
      // copied it by then; storing the pointer for later use would leave it dangling.
      case 1: BossLine(keyed((stem + "1").c_str())); break;
      case 2:
        SetHeroSpeakerRandom();
        HeroLine(keyed((stem + "2").c_str()));
        break;
      case 3: BossLine(keyed((stem + "3").c_str())); break;
      default:
        ResetChatWindow();
        ContinueBattle();
        break;
    }
    return;
  }
  // In this script the English sentence is itself the localization key, so rewording it here also
  // changes the key that translations must be filed under.
  if (kind == Speakers::SunGod && phaseNum == 1) {
    switch (textNum) {
      case 1:
        bossWindowOnly();
        BossLine(Localizer::Get("You have advanced to a minor nuisance. You may not look upon me."));
        break;
      case 2:
        SetHeroSpeakerRandom();
        heroWindowOnly();
        HeroLine(Localizer::Get("Those Sun Discs are back, he's drawing power from them. Let's take those out first!"));
        break;
      case 3:
        bossWindowOnly();
        BossLine(Localizer::Get("I will end this disgraceful disrespect. What pitiful creatures."));
        break;
      default:
        ResetChatWindow();
        ContinueBattle();
        break;
    }
    return;
  }
  if (kind == Speakers::SunGod && phaseNum == 2) {
    // The second phase's lines leave the windows and the highlight as they are.
    switch (textNum) {
      case 1:
        SetText(_chatText,
                Localizer::Get("Who are you three? You've become a serious problem. I don't like problems."));
        break;
      case 2:
        SetHeroSpeakerRandom();
        SetText(
            _chatText,
            Localizer::Get("We're here to end your reign, oh chosen idiot. Let's target those discs, we got this."));
        break;
      case 3: SetText(_chatText, Localizer::Get("Such Insolence! I SAID KNEEL!!!")); break;
      default:
        ResetChatWindow();
        ContinueBattle();
        break;
    }
    return;
  }
  if (kind == Speakers::Spider && phaseNum == 1) {
    // These three lines are shown as written.
    switch (textNum) {
      case 1:
        bossWindowOnly();
        BossLine("GUARDS! Destroy these worthless blood sacks!");
        break;
      case 2:
        SetHeroSpeakerRandom();
        heroWindowOnly();
        HeroLine("She's hiding in her cocoon. This is working!");
        break;
      case 3:
        bossWindowOnly();
        BossLine("Let's see how you handle my Broodlings! To arms, my brothers!");
        break;
      default:
        ResetChatWindow();
        ContinueBattle();
        break;
    }
    return;
  }
  // Unlike the spider's first phase, these lines go through localization, again with the sentence
  // as key.
  if (kind == Speakers::Spider && phaseNum == 2) {
    switch (textNum) {
      case 1:
        bossWindowOnly();
        BossLine(Localizer::Get(
            "What is Happening!? The Corruption! I feel it tearing me apart! I need time to gather my strength!"));
        break;
      case 2:
        SetHeroSpeakerRandom();
        heroWindowOnly();
        HeroLine(
            Localizer::Get("We've got her on the run! Keep up the pressure! Take down the Nests so we can end this!"));
        break;
      case 3:
        bossWindowOnly();
        BossLine(Localizer::Get("Corruptlings! Where are my beautiful Corruptlings!! Get them my pretties!"));
        break;
      default:
        ResetChatWindow();
        ContinueBattle();
        break;
    }
  }
}

// ---------------------------------------------------------------- handing control back

void UIGauntletBossInfo::ContinueBattle() {
  ToggleChat(false);
  if (GameManager* gm = GameManager::Instance) {
    // Both flags are cleared before the calls below, so the turn change and the boss's own
    // behaviour already run with damage landing again.
    gm->IsPreGame = false;
    gm->TakeNoDamage = false;
  }
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->EndTurn();
  if (_thisBossHV)
    if (BossBehaviour* behaviour = _thisBossHV->gameObject()->GetComponent<BossBehaviour>())
      behaviour->ContinueBattle();
  GameLog::Normal("Boss Info Continue Battle 2");
}

// Ends the opening dialogue in one of three ways: a battle already running goes on, a held battle
// starts at once, or a held battle first opens the hero reordering window. TakeNoDamage is cleared
// here in the first case alone; the other two leave it as it stands.
void UIGauntletBossInfo::StartBattle() {
  ToggleChat(false);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  GameManager* gm = GameManager::Instance;
  if (!run || !gm) return;
  // Only a boss battle the run holds in its pre-game waits for this start; a boss met in a battle
  // that has already begun (the final boss's) goes on, and its damage lands again.
  std::shared_ptr<GauntletWave> battle = run->GetCurrentBattle();
  const bool waiting = gm->IsPreGame && battle && battle->NodeType == GauntletNodeType::WorldEvent_MonsterBoss;
  if (!waiting) {
    gm->TakeNoDamage = false;
    return;
  }
  // Without a reordering window nobody could press its start button: the battle starts at once.
  if (!Settings::SetHeroPositions() || !run->ReorderHeroesWindow) {
    run->RequestBossBattleStart();
    return;
  }
  run->ReorderingHeroes = true;
  run->ShowReorderWindow(true);
  // Reordering needs board input while the battle is still held, so both the local board's
  // controls and the board-wide interaction are switched on here.
  if (Player* local = gm->LocalPlayer(); local && local->Board) local->Board->ControlsON = true;
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = true;
}

void UIGauntletBossInfo::ShowVictoryPanel() {
  UpdateBossHealthBar(0, 1);
  const bool arena = Settings::GameMode == GameModeID::Arena;
  if (GameManager::Instance) GameManager::Instance->ShowVictoryPanel(true, arena);
  if (GameManager_Gauntlet* run = GameManager_Gauntlet::Instance) run->ShowRewardScreen();
  Music::Play(MusicTracks::Stinger_BattleVictory);
  // The victory script does not fade its window out; deactivating the whole display takes it down,
  // and ChatOpen reports false from then on.
  gameObject()->SetActive(false);
}

void UIGauntletBossInfo::OnRollToggle_Info(bool on) {
  // Closing the whole set first covers both the pointer leaving and a change of boss, so at most
  // one panel is open.
  for (GameObject* panel : _info) Show(panel, false);
  if (!on) return;
  // The bound hero visual is preferred; _thisBoss, which the dialogue and the bar's hover keep
  // current, serves when there is none.
  const HeroAsset* boss = _thisBossHV && _thisBossHV->heroAsset ? _thisBossHV->heroAsset.get() : _thisBoss.get();
  const BossRow* row = RowOf(boss);
  if (!row || row->panel < 0 || !_info[row->panel]) return;
  // The panel's text is looked up when it first opens: only the bosses a run meets need one.
  if (Text* text = _info[row->panel]->GetComponentInChildren<Text>(true); text && text->text().empty())
    text->SetText(Localizer::Get(kPanelKeys[row->panel]));
  Show(_info[row->panel], true);
}

// Entering and leaving do the same: they refresh _thisBoss from the battle, so the information
// button can find its boss before any dialogue has run.
void UIGauntletBossInfo::OnRollToggle_Breakpoint(bool) {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  if (std::shared_ptr<GauntletWave> battle = run ? run->GetCurrentBattle() : nullptr; battle && battle->Middle)
    _thisBoss = battle->Middle;
}

// ---------------------------------------------------------------- the layout

UIGauntletBossInfo* UIGauntletBossInfo::Create(Transform* parent) {
  // Builds the whole display in code and returns it inactive, so the caller has to activate the
  // object before anything shows.
  GameObject* root = GameObject::Create("BossBattleInfo", parent);
  // Over the preview card, under the reward screen that follows the victory chat.
  screen::MakeScreenCanvas(root, 110, false);
  auto* info = root->AddComponent<UIGauntletBossInfo>();
  Transform* t = root->transform();

  // The health bar: three segments at the top middle, over the boss's own name label (the name
  // box says it again), clear of the enemies' health and of the battle bar's hero panels below
  // the enemy row.
  Image* bar = screen::Box(t, "BossHealthBar", {0.5f, 1}, {0, -24}, {480, 44}, Color(0.08f, 0.03f, 0.05f, 0.92f));
  info->_infoLeftBoxText = screen::Label(bar->transform(), "BossName", 18, {-20, 8}, {420, 24});
  info->_infoLeftBoxText->SetColor(Color(1, 0.85f, 0.55f, 1));
  for (int i = 0; i < 3; ++i) {
    // Centres fall at -152, 0 and 152; with segments 148 wide that leaves gaps of 4 and a total
    // width of 452.
    const float x = (i - 1) * 152.0f;
    Image* back =
        screen::Box(bar->transform(), "SegmentBack", {0.5f, 0.5f}, {x, -12}, {148, 12}, Color(0.25f, 0.05f, 0.05f, 1));
    back->raycastTarget = false;
    Image* fill = screen::Box(bar->transform(), "Phase" + std::to_string(i + 1), {0.5f, 0.5f}, {x, -12}, {148, 12},
                              Color(0.85f, 0.12f, 0.12f, 1));
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    fill->raycastTarget = false;
    info->_healthBarImg[i] = fill;
  }
  info->_healthBarLockedImg =
      screen::Box(bar->transform(), "Locked", {0.5f, 0.5f}, {0, -12}, {456, 12}, Color(0.2f, 0.2f, 0.2f, 0.8f));
  info->_healthBarLockedImg->raycastTarget = false;
  info->_healthBarLockedImg->gameObject()->SetActive(false);
  // The callbacks hold this reference and test it before use, because they belong to child objects
  // and could be called when the display is gone.
  Ref<UIGauntletBossInfo> self = info;
  bar->gameObject()->AddComponent<UIHoverRelay>()->onHover = [self](bool on) {
    if (self) self->OnRollToggle_Breakpoint(on);
  };

  // The information button beside the name; resting on it opens the boss's panel below the bar.
  Button* infoButton = screen::TextButton(bar->transform(), "InfoButton", {1, 0.5f}, {-22, 8}, {28, 24}, "?", 16);
  infoButton->gameObject()->AddComponent<UIHoverRelay>()->onHover = [self](bool on) {
    if (self) self->OnRollToggle_Info(on);
  };
  for (int p = 0; p < PANELS; ++p) {
    Image* panel = screen::Box(t, "BossPanel", {0.5f, 1}, {0, -126}, {480, 150}, Color(0.05f, 0.05f, 0.08f, 0.96f));
    panel->raycastTarget = false;
    // Left empty on purpose: OnRollToggle_Info takes empty text as the sign that the panel has not
    // been filled yet.
    screen::Label(panel->transform(), "Text", 16, {0, 0}, {456, 138});
    panel->gameObject()->SetActive(false);
    info->_info[p] = panel->gameObject();
  }

  // The overlay of a phase change under way: a dim veil over the board.
  Image* veil = screen::Box(t, "PhaseTriggerOverlay", {0.5f, 0.5f}, {0, 0}, {2560, 1440}, Color(0, 0, 0, 0.45f));
  info->_phaseTriggerOverlay = veil->gameObject();
  info->_phaseTriggerOverlay->SetActive(false);
  info->_centerMessageText = screen::Label(veil->transform(), "CenterMessage", 30, {0, 0}, {800, 60});

  // The phase window: its title, the hero's side on the left, the boss's on the right, the line
  // in the bubble between them and Next under it.
  Image* window = screen::Box(t, "PhaseWindow", {0.5f, 0.5f}, {0, -26}, {820, 280}, Color(0.06f, 0.05f, 0.09f, 0.96f));
  info->_phaseWindow = window->gameObject();
  // While it shows, the window is the battle's one step: it stands whole over the menu bar's hero
  // panels, which cross the middle of the screen in battle, and under the popups.
  auto* windowCanvas = info->_phaseWindow->AddComponent<Canvas>();
  windowCanvas->SetOverrideSorting(true);
  windowCanvas->SetSortingOrder(UIGauntletMenuBar::SORTING_ORDER + 10);
  // ToggleChat and its fades work through this group, so one alpha and one interactable flag cover
  // the window with its portraits, bubble and Next button.
  info->_phaseCompleteCG = info->_phaseWindow->AddComponent<CanvasGroup>();
  info->_phaseText = screen::Label(window->transform(), "PhaseTitle", 28, {0, 112}, {600, 40});
  info->_phaseText->SetColor(Color(1, 0.85f, 0.55f, 1));

  // Each side's box reaches down beside Next: under the portrait its name stands with room for the
  // boss's three lines of what he is.
  Image* heroSide = screen::Box(window->transform(), "HeroChatWindow", {0.5f, 0.5f}, {-320, -18}, {160, 224},
                                Color(0.1f, 0.12f, 0.18f, 1));
  heroSide->raycastTarget = false;
  info->_heroChatWindow = heroSide->gameObject();
  info->_heroChatWindowPortrait =
      screen::Box(heroSide->transform(), "Portrait", {0.5f, 0.5f}, {0, 40}, {130, 130}, kLit);
  info->_heroChatWindowPortrait->SetPreserveAspect(true);
  info->_heroChatWindowPortrait->raycastTarget = false;
  info->_heroChatWindowNameText = screen::Label(heroSide->transform(), "Name", 18, {0, -67}, {156, 80});

  Image* bossSide = screen::Box(window->transform(), "BossChatWindow", {0.5f, 0.5f}, {320, -18}, {160, 224},
                                Color(0.18f, 0.08f, 0.1f, 1));
  bossSide->raycastTarget = false;
  info->_bossChatWindow = bossSide->gameObject();
  info->_bossChatWindowPortrait =
      screen::Box(bossSide->transform(), "Portrait", {0.5f, 0.5f}, {0, 40}, {130, 130}, kLit);
  info->_bossChatWindowPortrait->SetPreserveAspect(true);
  info->_bossChatWindowPortrait->raycastTarget = false;
  // Lies exactly over the ordinary boss portrait. PhaseChat shows one of the two, so switching
  // this one on must go with switching the other off.
  info->_vekorChatWindowPortrait =
      screen::Box(bossSide->transform(), "FinalBossPortrait", {0.5f, 0.5f}, {0, 40}, {130, 130}, kLit);
  info->_vekorChatWindowPortrait->SetPreserveAspect(true);
  info->_vekorChatWindowPortrait->raycastTarget = false;
  info->_vekorChatWindowPortrait->gameObject()->SetActive(false);
  info->_bossChatWindowNameText = screen::Label(bossSide->transform(), "Name", 18, {0, -67}, {156, 80});

  // The bubble's background is mirrored to point at whoever speaks; the line sits on its own
  // object above it, so the mirror never turns the text.
  GameObject* bubble = GameObject::Create("ChatBubble", window->transform());
  screen::Place(bubble, {0.5f, 0.5f}, {0, 8}, {440, 160});
  info->_chatBubble = bubble;
  Image* bubbleBack = screen::Box(bubble->transform(), "ChatBoxWindowBG", {0.5f, 0.5f}, {0, 0}, {440, 160},
                                  Color(0.93f, 0.9f, 0.82f, 1));
  bubbleBack->raycastTarget = false;
  Image* pointer =
      screen::Box(bubbleBack->transform(), "Pointer", {0.5f, 0.5f}, {-228, 30}, {18, 30}, Color(0.93f, 0.9f, 0.82f, 1));
  pointer->raycastTarget = false;
  info->_chatBoxWindowBG = bubbleBack->gameObject();
  info->_chatText = screen::Label(bubble->transform(), "ChatText", 18, {0, 0}, {410, 140});
  info->_chatText->SetColor(Color(0.1f, 0.08f, 0.1f, 1));

  info->_nextButton = screen::TextButton(window->transform(), "Next", {0.5f, 0.5f}, {0, -108}, {160, 40},
                                         Localizer::Get("BossInfo_Next"), 20);
  info->_nextButton->onClick.AddListener([self] {
    if (self) self->OnClick_Next();
  });
  info->_phaseWindow->SetActive(false);

  root->SetActive(false);
  return info;
}
