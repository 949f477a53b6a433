/*
 * Shows the heroes' spoken lines in two ways: a dialogue window with a portrait on either side,
 * and a speech bubble that follows one hero. Most window dialogues start in a CheckFor method,
 * which may count calls up to a limit, and go through Open to CreateDialogue, where speaker and
 * line are chosen. A timer or the Next button then calls NextDialogue until _maxTextNum is passed
 * and CloseDialogue fades the window out. CreateBattleDialogue, ShowDialog and ShowQMDialog fill
 * the same window by other routes, sharing its state. The bubble has its own routine and tweens
 * and does not depend on the window.
 */
#include "ui/map/dialogue_manager.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "battle/battle_context.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "board/board.h"
#include "board/hero_visual.h"
#include "board/hero_visual_rules.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_ui.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world/camera.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/collection_assets.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/content/random_no_repeat.h"
#include "foundation/events/records_campaign.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_match.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "foundation/types/campaign_types.h"
#include "persistence/hero_collection.h"

using namespace engine;

namespace {

// Portrait tints set by HighlightSide: the speaking side gets kLit, the other kDimmed.
const Color kLit(1, 1, 1, 1);
const Color kDimmed(0.3f, 0.3f, 0.3f, 1);
constexpr int WINDOW_SORTING_ORDER = 180, BUBBLE_SORTING_ORDER = 175;
constexpr Vector2 WINDOW_SIZE{780, 140};
constexpr Vector2 BUBBLE_SIZE{260, 70};
// Where the battle's column of controls at the right edge begins, in canvas units from the middle.
constexpr float BATTLE_CONTROLS_LEFT = 446;

void SetText(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

bool Hidden() { return Settings::HideCharacterDialogues(); }

// The hero of the side at index, or none when the side has fewer heroes.
HeroVisual* HeroAt(const Player* side, int index) {
  const std::vector<HeroVisual*> heroes = BattleContext::HeroesOf(side);
  return index >= 0 && index < static_cast<int>(heroes.size()) ? heroes[index] : nullptr;
}

// A missing hero and a hero without an asset both come back as null, so callers have one case to
// test.
std::shared_ptr<HeroAsset> AssetAt(const Player* side, int index) {
  HeroVisual* hero = HeroAt(side, index);
  return hero ? hero->heroAsset : nullptr;
}

// A name the roster lacks is logged and gives null; ShowQMDialog then still shows its text,
// without a portrait.
std::shared_ptr<HeroAsset> FromRoster(const char* name) {
  std::shared_ptr<HeroAsset> hero = HeroCollection::Instance().FromName(name);
  if (!hero) GameLog::Warning(std::string("Dialogue: the hero roster has no \"") + name + "\" to speak");
  return hero;
}

// The final boss in the form the run will meet it in (its primary school's): every form speaks.
std::shared_ptr<HeroAsset> FinalBossForm() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  std::shared_ptr<HeroAsset> form = run ? run->GetVekorForm(true) : nullptr;
  if (!form) GameLog::Warning("Dialogue: no final boss form to taunt the squad");
  return form;
}

// The dialogue portrait of the hero's skin; the art library's portrait where the skin names none.
std::string DialoguePortrait(const HeroAsset& hero) {
  std::shared_ptr<HeroSkinAsset> skin = hero.Skin();
  return skin && !skin->PortraitDialogueImage.empty() ? skin->PortraitDialogueImage : Art::PortraitOf(hero);
}

// The hero's lines; a hero without a dialogue asset speaks the common lines an empty list gives.
std::shared_ptr<const DialogueAsset> LinesOf(const HeroAsset* hero) {
  // Made once, on the first call, and shared by the heroes that have no lines of their own. A null
  // hero gets it too.
  static const std::shared_ptr<const DialogueAsset> kCommonLines = std::make_shared<DialogueAsset>();
  std::shared_ptr<const DialogueAsset> own = hero ? hero->HeroDialgue.get() : nullptr;
  return own ? own : kCommonLines;
}

// Without a hero the line is empty, unlike LinesOf, which would give the common lines.
std::string BattleLine(const HeroAsset* hero) { return hero ? LinesOf(hero)->GetRandomBattleText() : std::string(); }

// Only the Vekor kind uses textNum, because its lines follow one another in order; the other kinds
// draw a random line. Shard and VekorTaunt share one pool. Village has no line here, and
// CreateDialogue keeps the text already in the label for it.
std::string LineOfKind(const DialogueAsset& lines, DialogueType dt, int textNum) {
  switch (dt) {
    case DialogueType::Exploration: return lines.GetRandomExplorationText();
    case DialogueType::Battle: return lines.GetRandomBattleText();
    case DialogueType::Victory: return lines.GetRandomVictoryText();
    case DialogueType::WorldEvent: return lines.GetRandomWorldEventText();
    case DialogueType::Quest: return lines.GetRandomQuestText();
    case DialogueType::GameOver: return lines.GetRandomGameOverText();
    case DialogueType::Welcome: return lines.GetRandomWelcomeText();
    case DialogueType::Vekor: return lines.GetVekorBattleText(textNum);
    case DialogueType::Shard:
    case DialogueType::VekorTaunt: return lines.GetRandomShardText();
    case DialogueType::Corruption: return lines.GetRandomCorruptionText();
    case DialogueType::Village: break;
  }
  return {};
}

// Gives the localization key of a tip, used exactly as spelled here. None has no key and returns
// null, which makes ShowQMDialog fall back on its customMsg.
const char* QMKey(QuatermasterDialogueType t) {
  using Q = QuatermasterDialogueType;
  switch (t) {
    case Q::StartOfArena: return "Arean_QM_StartOfArena";
    case Q::Backpack: return "Arean_QM_Backpack";
    case Q::FirstBattle: return "Arean_QM_ArenaProgPopup";
    case Q::Mutation: return "Arean_QM_Mutation";
    case Q::Hazard: return "Arean_QM_Hazard";
    case Q::LootCache: return "Arean_QM_LootCache";
    case Q::Injury: return "Arean_QM_Injury";
    case Q::Shop: return "Arean_QM_Shop";
    case Q::Perk: return "Arean_QM_Perk";
    case Q::Boss: return "Quartermaster_Dialog_BossBattleIntro";
    case Q::Challenges: return "TeamSelection_Arena_Challenges";
    case Q::None: break;
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- life

void UIGauntletDialogueManager::Awake() {
  _onTeamMoved.Keep(this, &UIGauntletDialogueManager::OnTeamMoved);
  _onTurnStarted.Keep(this, &UIGauntletDialogueManager::OnTurnStarted);
  _onCardPlayed.Keep(this, &UIGauntletDialogueManager::OnCardPlayed);
  _onFuryChanged.Keep(this, &UIGauntletDialogueManager::OnFuryChanged);
}

// The subscriptions made in Awake call methods of this object, so they are dropped before it goes.
void UIGauntletDialogueManager::OnDestroy() {
  _onTeamMoved.Drop();
  _onTurnStarted.Drop();
  _onCardPlayed.Drop();
  _onFuryChanged.Drop();
}

void UIGauntletDialogueManager::Start() {
  // Hidden dialogues draw no limits (they show nothing): the limits are drawn when the lines can
  // show, so a player who hides them plays on the same random draws as the rest of the game.
  if (!Hidden()) DrawLimits();
  _maxTextNum = 0;
  ResetDialogue();
}

// Draws the three random limits and notes that it was done, so that Count does not draw them
// again. The order of the draws matters to anything that replays the same random sequence. The
// shard and corruption limits are not drawn here.
void UIGauntletDialogueManager::DrawLimits() {
  _limitsDrawn = true;
  ResetExplorationCounter();
  ResetBattleCounter();
  ResetVictoryLimit();
}

void UIGauntletDialogueManager::ResetExplorationCounter() { _explorationTurnLimit = Random::Range(7, 14); }
void UIGauntletDialogueManager::ResetBattleCounter() { _battleLimit = Random::Range(2, 5); }
void UIGauntletDialogueManager::ResetVictoryLimit() { _victoryLimit = Random::Range(5, 9); }

void UIGauntletDialogueManager::ResetDialogue() {
  Show(_leftChatGroup, false);
  Show(_rightChatGroup, false);
}

// ---------------------------------------------------------------- the checks

bool UIGauntletDialogueManager::Count(int& current, const int& limit) {
  // Covers a player who had dialogues hidden at Start and turned them on later: the limits are
  // drawn at the first count after that. Since limit is a reference to the member, the comparison
  // below already sees the new value.
  if (!_limitsDrawn && !Hidden()) DrawLimits();
  // With a limit of 3 the first two calls return false; the third returns true and sets the
  // counter back to 0. Calls count while dialogues are hidden too, and CreateDialogue then refuses
  // to open.
  if (++current < limit) return false;
  current = 0;
  return true;
}

void UIGauntletDialogueManager::Open(DialogueType dt) {
  // A fresh index picker over the squad for each dialogue. The taunt is spoken by the final boss's
  // form, so it needs no index.
  if (dt != DialogueType::VekorTaunt) randNoRepeat = std::make_unique<RandomNoRepeat>(0, 3);
  // Stored before CreateDialogue, since NextDialogue and CloseDialogue later decide by this kind.
  _currentDialogueType = dt;
  CreateDialogue(dt);
}

void UIGauntletDialogueManager::CheckForExplorationDialgue() {
  if (Count(_explorationTurnCurrent, _explorationTurnLimit)) Open(DialogueType::Exploration);
}

void UIGauntletDialogueManager::CheckForBattleDialogue() {
  if (!Count(_battleCurrent, _battleLimit)) return;
  // _maxTextNum is the index of the last line, not a count: 0 means that the dialogue closes after
  // one line.
  _maxTextNum = 0;
  Open(DialogueType::Battle);
}

void UIGauntletDialogueManager::CheckForVekorBattleDialogue() {
  // Two lines, with indexes 0 and 1: CreateDialogue shows the first when the window was closed,
  // and NextDialogue fetches the second from the same speaker.
  _maxTextNum = 1;
  Open(DialogueType::Vekor);
}

void UIGauntletDialogueManager::CheckForWorldEventDialogue() {
  _maxTextNum = 0;
  Open(DialogueType::WorldEvent);
}

void UIGauntletDialogueManager::CheckForGameOverDialogue() {
  _maxTextNum = 0;
  Open(DialogueType::GameOver);
}

void UIGauntletDialogueManager::CheckForVictoryDialogue() {
  if (Count(_victoryCurrent, _victoryLimit)) Open(DialogueType::Victory);
}

void UIGauntletDialogueManager::CheckForQuestDialogue() { Open(DialogueType::Quest); }

void UIGauntletDialogueManager::CheckForWelcomeDialogue() {
  _maxTextNum = 0;
  Open(DialogueType::Welcome);
}

void UIGauntletDialogueManager::CheckForShardDialogue() {
  if (!Count(_shardTurnCurrent, _shardTurnLimit)) return;
  _maxTextNum = 0;
  Open(DialogueType::Shard);
}

void UIGauntletDialogueManager::CheckForCorruptionDialogue() {
  if (!Count(_corruptionTurnCurrent, _corruptionTurnLimit)) return;
  _maxTextNum = 0;
  Open(DialogueType::Corruption);
}

void UIGauntletDialogueManager::CheckForVekorTauntDialogue() {
  _maxTextNum = 0;
  Open(DialogueType::VekorTaunt);
}

// ---------------------------------------------------------------- the window

void UIGauntletDialogueManager::SetBoardInteraction(bool on) {
  // Without a board there is nothing to block, so the window also works outside a battle.
  if (BoardManager* board = BattleContext::Board()) board->BoardInteractionON = on;
}

// False during the fade-out although the window can still be seen. NextDialogue then ignores
// clicks, and a dialogue started in that time begins at its first line.
bool UIGauntletDialogueManager::DialogueOpen() const { return _open && !_closing; }

void UIGauntletDialogueManager::ShowWindow() {
  SetBoardInteraction(false);
  // A fade-out under way would end in CloseDialogueWindowNow and hide the window that is being
  // opened here, so its routine is stopped first.
  if (_fadeRoutine) _fadeRoutine.Stop();
  // Worked out before _open and _closing change below. A window that is already up keeps its
  // alpha; without this it would flash from 0 again with each new dialogue.
  const bool wasShown = _open && !_closing && _dialogueWindow && _dialogueWindow->activeSelf();
  if (!_open || _closing) _currentTextNum = 0;
  _open = true;
  _closing = false;
  Show(_dialogueWindow, true);
  if (_dialogueCanvas && !wasShown) {
    tween::Kill(_dialogueCanvas);
    _dialogueCanvas->SetAlpha(0);
    tween::Fade(_dialogueCanvas, 1, FADE_SECS);
  }
}

void UIGauntletDialogueManager::ShowSide(bool left, const HeroAsset* hero) {
  Image* portrait = left ? _heroImgLeft : _heroImgRight;
  Text* name = left ? _heroLeftNameTxt : _heroRightNameTxt;
  if (portrait) {
    // Without a hero the portrait is hidden and the name emptied, so nothing of the previous
    // speaker stays on that side.
    portrait->gameObject()->SetActive(hero != nullptr);
    if (hero) portrait->SetSprite(DialoguePortrait(*hero));
  }
  SetText(name, hero ? hero->Localized_Name() : std::string());
}

void UIGauntletDialogueManager::HighlightSide(bool left) {
  if (_heroImgLeft) _heroImgLeft->SetColor(left ? kLit : kDimmed);
  if (_heroImgRight) _heroImgRight->SetColor(left ? kDimmed : kLit);
}

void UIGauntletDialogueManager::StartShowTimer() {
  // Every line gets the full _totalShowTime; an older timer left running would skip the new line
  // early. ShowSequence itself can arrive here through NextDialogue and so stop its own routine,
  // which is why that call must stay its last step.
  if (_showRoutine) _showRoutine.Stop();
  _showRoutine = StartCoroutine(ShowSequence(_totalShowTime));
}

Routine UIGauntletDialogueManager::ShowSequence(float seconds) {
  co_await Seconds{seconds};
  NextDialogue();
}

void UIGauntletDialogueManager::CreateDialogue(DialogueType dt) {
  if (Hidden() || !DialogueEnabled) return;
  // The speaker first: a dialogue nobody can speak does not open.
  Player* local = BattleContext::LocalSide();
  Player* enemy = BattleContext::RemoteSide();
  bool right = false;
  // For a battle dialogue a coin toss picks the side. right stands for the enemy's side throughout
  // this method.
  if (dt == DialogueType::Battle) right = Random::value() > 0.5f;
  else if (dt == DialogueType::Vekor || dt == DialogueType::VekorTaunt) right = true;
  // The taunt needs no enemy on the board, as it takes the run's boss form. The Vekor kind takes
  // the enemy's hero at index 1, and the rest take a drawn index. An index beyond a short squad
  // gives no speaker, and the dialogue does not open.
  std::shared_ptr<HeroAsset> speaker;
  if (dt == DialogueType::VekorTaunt) speaker = FinalBossForm();
  else if (dt == DialogueType::Vekor) speaker = AssetAt(enemy, 1);
  else speaker = AssetAt(right ? enemy : local, randNoRepeat ? randNoRepeat->Next() : 0);
  // A dialogue opened over a closed window starts at its first line.
  const int textNum = DialogueOpen() ? _currentTextNum : 0;
  std::string text = speaker ? LineOfKind(*LinesOf(speaker.get()), dt, textNum) : std::string();
  if (dt == DialogueType::Village && _dialogueTxt) text = _dialogueTxt->text();
  // Leaves before ShowWindow, so the board has not been blocked and no timer has started.
  if (!speaker || text.empty()) {
    GameLog::Normal(std::string("Dialogue: no line to show for ") + (speaker ? speaker->name : "a missing speaker"));
    return;
  }
  _rightSideDialogue = right;
  // Kept for NextDialogue, which needs the same speaker for a second Vekor line.
  _speaker = speaker;
  ShowWindow();
  Show(_leftChatGroup, !right);
  Show(_rightChatGroup, right);
  ShowSide(!right, speaker.get());
  HighlightSide(!right);
  SetText(_dialogueTxt, text);
  StartShowTimer();
}

// Reached from the Next button and from the timer. With _maxTextNum 1 the first call raises the
// index from 0 to 1 and shows the second line; the next call raises it to 2 and closes. With
// _maxTextNum 0 the first call closes.
void UIGauntletDialogueManager::NextDialogue() {
  if (!DialogueOpen()) return;
  ++_currentTextNum;
  if (_currentTextNum > _maxTextNum) {
    CloseDialogue();
    return;
  }
  // CreateBattleDialogue leaves _currentDialogueType alone, so the kind may still be Vekor from
  // before. It does clear _speaker, and that is what keeps its exchange out of this branch.
  if (_currentDialogueType == DialogueType::Vekor && _speaker) {
    // The final boss goes on with its own next line.
    SetText(_dialogueTxt, LinesOf(_speaker.get())->GetVekorBattleText(_currentTextNum));
    StartShowTimer();
    return;
  }
  UpdateDialogue("", "");
}

// Shows one turn of a battle exchange and hands the next turn to the other side. With
// _heroSpeaking true the hero's line comes up on the left and the flag turns false, so the
// following call shows the enemy on the right. NextDialogue passes empty texts, so custom texts
// serve the first turn only and later turns use random battle lines.
void UIGauntletDialogueManager::UpdateDialogue(const std::string& customHeroText, const std::string& customEnemyText) {
  const bool left = _heroSpeaking;
  std::string text = left ? customHeroText : customEnemyText;
  if (text.empty()) text = BattleLine(left ? _heroAsset.get() : _enemyAsset.get());
  SetText(_dialogueTxt, text);
  HighlightSide(left);
  Show(_leftChatGroup, left);
  Show(_rightChatGroup, !left);
  _heroSpeaking = !_heroSpeaking;
  StartShowTimer();
}

void UIGauntletDialogueManager::CreateBattleDialogue(std::shared_ptr<HeroAsset> talkingHero,
                                                     std::shared_ptr<HeroAsset> talkingEnemy,
                                                     const std::string& customHeroText,
                                                     const std::string& customEnemyText) {
  if (Hidden() || !DialogueEnabled) return;
  _speaker = nullptr;  // the exchange's lines are its two speakers'
  _maxTextNum = 1;
  // ShowWindow keeps the line index of a window that is already open, so the exchange resets it
  // here.
  _currentTextNum = 0;
  // The coin toss decides who starts only when neither speaker is given. A given hero starts; a
  // given enemy is handled later and so starts even when both are given. A speaker not given is
  // drawn from its side and may turn out to be missing.
  _heroSpeaking = Random::value() > 0.5f;
  if (talkingHero) {
    _heroAsset = std::move(talkingHero);
    _heroSpeaking = true;
  } else {
    _heroAsset = AssetAt(BattleContext::LocalSide(), Random::Range(0, 3));
  }
  if (talkingEnemy) {
    _enemyAsset = std::move(talkingEnemy);
    _heroSpeaking = false;
  } else {
    _enemyAsset = AssetAt(BattleContext::RemoteSide(), Random::Range(0, 3));
  }
  if (!_heroAsset && !_enemyAsset) {
    GameLog::Normal("Dialogue: no speakers for a battle exchange");
    return;
  }
  // A side that has nobody to speak leaves the exchange to the other.
  if (!_heroAsset) _heroSpeaking = false;
  // Runs after the other choices and overrides them, so the first turn never goes to a side
  // without a speaker.
  if (!_enemyAsset) _heroSpeaking = true;
  ShowWindow();
  ShowSide(true, _heroAsset.get());
  ShowSide(false, _enemyAsset.get());
  UpdateDialogue(customHeroText, customEnemyText);
}

// leftMsg and rightMsg are localization keys, while the custom texts of CreateBattleDialogue are
// shown as they come. Neither the setting that hides dialogues nor DialogueEnabled is tested here,
// and no timer is started. A side without a hero has its chat group hidden.
void UIGauntletDialogueManager::ShowDialog(std::shared_ptr<HeroAsset> left, const std::string& leftMsg,
                                           std::shared_ptr<HeroAsset> right, const std::string& rightMsg) {
  ShowWindow();
  _speaker = nullptr;
  _maxTextNum = 0;
  if (left) {
    _heroAsset = left;
    SetText(_dialogueTxt, Localizer::Get(leftMsg));
    HighlightSide(true);
  }
  ShowSide(true, left.get());
  if (right) {
    _enemyAsset = right;
    SetText(_dialogueTxt, Localizer::Get(rightMsg));
    HighlightSide(false);
  }
  ShowSide(false, right.get());
  Show(_leftChatGroup, left != nullptr);
  Show(_rightChatGroup, right != nullptr);
}

void UIGauntletDialogueManager::ShowQMDialog(QuatermasterDialogueType msgType, const std::string& customMsg) {
  if (!Settings::ShowTips() || Settings::GameMode != GameModeID::Arena) return;
  using Q = QuatermasterDialogueType;
  // Points at the flag of a tip that is shown once. For the kinds left to default, such as
  // StartOfArena, Backpack and Boss, it stays null, and those tips can show again.
  bool* once = nullptr;
  switch (msgType) {
    case Q::Mutation: once = &_qmMutationShown; break;
    case Q::Hazard: once = &_qmHazardShown; break;
    case Q::LootCache: once = &_qmLootCacheShown; break;
    case Q::Injury: once = &_qmInjuryShown; break;
    case Q::Shop: once = &_qmShopShown; break;
    case Q::Perk: once = &_qmPerkShown; break;
    case Q::Challenges: once = &_qmChallengesShown; break;
    default: break;
  }
  if (once && *once) return;
  // Marked only after the checks for tips and Arena mode, so a call turned away there does not use
  // up the tip.
  if (once) *once = true;
  std::shared_ptr<HeroAsset> quartermaster = FromRoster(QUARTERMASTER_NAME);
  ShowWindow();
  _speaker = nullptr;
  Show(_arenaDarkenBG, true);
  _maxTextNum = 0;
  ShowSide(true, quartermaster.get());
  ShowSide(false, nullptr);
  // The kind's own key wins over customMsg, which is itself looked up as a key. With neither, the
  // label keeps its text.
  if (const char* key = QMKey(msgType)) SetText(_dialogueTxt, Localizer::Get(key));
  else if (!customMsg.empty()) SetText(_dialogueTxt, Localizer::Get(customMsg));
  HighlightSide(true);
  Show(_leftChatGroup, true);
  Show(_rightChatGroup, false);
}

void UIGauntletDialogueManager::CloseDialogue() {
  _currentTextNum = 0;
  if (_showRoutine) _showRoutine.Stop();
  if (_fadeRoutine) _fadeRoutine.Stop();
  if (_open && !_closing) {
    // Set before the routine starts, so DialogueOpen is already false while the window fades.
    _closing = true;
    _fadeRoutine = StartCoroutine(FadeOutAndHide());
  }
  Show(_arenaDarkenBG, false);
  // The kinds with a random limit draw a new one after they were shown, so the gap to the next
  // dialogue varies.
  switch (_currentDialogueType) {
    case DialogueType::Victory: ResetVictoryLimit(); break;
    case DialogueType::Battle: ResetBattleCounter(); break;
    case DialogueType::Exploration: ResetExplorationCounter(); break;
    default: break;
  }
  _maxTextNum = 0;
  _heroAsset = _enemyAsset = _speaker = nullptr;
  // The board takes input again at once, without waiting for the fade to end.
  SetBoardInteraction(true);
  if (_currentDialogueType == DialogueType::Battle)
    if (GameManager* gm = BattleContext::Manager()) gm->GameUnpause();
}

Routine UIGauntletDialogueManager::FadeOutAndHide() {
  if (_dialogueCanvas) {
    tween::Kill(_dialogueCanvas);
    // Starts from full alpha even when the fade-in was cut short, so the fade-out has the same
    // length and look each time.
    _dialogueCanvas->SetAlpha(1);
    tween::Fade(_dialogueCanvas, 0, FADE_SECS);
  }
  // The same time as the tween, so the window is switched off just when it has become transparent.
  // ShowWindow can stop the routine during this wait.
  co_await Seconds{FADE_SECS};
  CloseDialogueWindowNow();
}

// Hides the window without a fade. It clears both state flags and unblocks the board itself, so it
// does not rely on CloseDialogue having run before.
void UIGauntletDialogueManager::CloseDialogueWindowNow() {
  if (_dialogueCanvas) tween::Kill(_dialogueCanvas);
  Show(_dialogueWindow, false);
  _open = _closing = false;
  SetBoardInteraction(true);
}

// ---------------------------------------------------------------- speech bubbles

std::string UIGauntletDialogueManager::SpliceText(const std::string& inputText, int lineLength) {
  return GameManager_Gauntlet::SpliceText(inputText, lineLength);
}

void UIGauntletDialogueManager::OnTeamMoved(void*, EventGauntletStartedMove&) { CheckForExplorationDialgue(); }

// A bubble that cannot show needs no roll: with dialogues hidden the rolls are not made.
void UIGauntletDialogueManager::OnTurnStarted(void*, EventTurnStarted& e) {
  if (Hidden() || !BattleContext::IsLocalSide(e.Player)) return;
  // About one local turn in four gets a bubble. Neither hero nor player is named, so
  // CreateSpeechBubble picks both the side and the hero.
  if (Random::value() > 0.75f) CreateSpeechBubble(nullptr, nullptr, "");
}

void UIGauntletDialogueManager::OnCardPlayed(void*, EventCardPlayed& e) {
  // About six cards in a hundred bring a bubble. The setting is tested first, so hidden dialogues
  // use up no random draw.
  if (Hidden() || Random::value() <= 0.94f) return;
  try {
    // A caster that is not a HeroVisual becomes null here, and the bubble then goes to a random
    // hero.
    CreateSpeechBubble(dynamic_cast<HeroVisual*>(e.Caster), nullptr, "");
  } catch (const std::exception& error) {
    GameLog::Normal(std::string("Dialogue: no bubble for a played card: ") + error.what());
  }
}

void UIGauntletDialogueManager::OnFuryChanged(void*, EventFuryChanged& e) {
  if (!BattleContext::InBattle()) return;
  for (HeroVisual* hero : BattleContext::LocalHeroes()) {
    std::shared_ptr<CardAsset> ult = hero->heroUltimate();
    // True only for the change that crosses the cost. With a cost of 5, going from 3 to 5 shows
    // the bubble, while 5 to 7 and 7 to 4 do not, so the hero does not repeat it on later gains.
    if (ult && ult->UltimateCost > e.PreviousFury && ult->UltimateCost <= e.CurrentFury)
      CreateSpeechBubble(hero, nullptr, Localizer::Get(ULT_READY_KEY));
  }
}

bool UIGauntletDialogueManager::SpeechBubbleShown() const { return _speechBubbleGO && _speechBubbleGO->activeSelf(); }

void UIGauntletDialogueManager::CreateSpeechBubble(HeroVisual* hv, Player* player, const std::string& customText) {
  if (Hidden() || !_speechBubbleGO) return;
  try {
    if (!hv) {
      GameLog::Normal("No HV for dialogue");
      // A given player fixes the side; otherwise a coin toss does. The drawn index can miss in a
      // small squad, which leaves hv null and ends in the return below.
      Player* side =
          player ? player : (Random::value() > 0.5f ? BattleContext::RemoteSide() : BattleContext::LocalSide());
      hv = HeroAt(side, Random::Range(0, 3));
    }
    // Dead heroes and those not active in the scene do not speak. Leaving here also keeps a bubble
    // that is already up untouched.
    if (!hv || hv->IsDead() || !hv->gameObject()->activeInHierarchy()) return;
    std::string text = customText;
    if (text.empty()) text = LinesOf(hv->heroAsset.get())->GetRandomQuipText();
    SetText(_speechBubbleText, SpliceText(text, BUBBLE_LINE_LENGTH));
    // There is one bubble for all heroes. The earlier FollowHero must stop, or it would keep
    // moving the bubble to its own hero and close it too soon.
    if (_bubbleRoutine) _bubbleRoutine.Stop();
    Transform* t = _speechBubbleGO->transform();
    // Ends a closing shrink or an opening punch still under way; the scale is then set back to 1,
    // since either can leave it at another value.
    tween::Kill(t);
    _speechBubbleGO->SetActive(true);
    t->SetLocalScale({1, 1, 1});
    // The ID is kept instead of the pointer, so FollowHero can look the hero up anew and notice
    // when it is gone.
    _bubbleHeroID = hv->ID();
    PlaceBubble(hv);
    tween::PunchScale(t, {0.3f, 0.3f, 0.3f}, 0.5f, 3, 1.0f);
    _bubbleRoutine = StartCoroutine(FollowHero(_bubbleHeroID));
  } catch (const std::exception& error) {
    GameLog::Error(std::string("Dialogue: the speech bubble failed: ") + error.what());
  }
}

void UIGauntletDialogueManager::PlaceBubble(HeroVisual* hero) {
  RectTransform* rt = RectTransform::Of(_speechBubbleGO);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // The run's camera comes first; without a run, or without a camera in it, the main camera
  // serves.
  Camera* camera = run && run->MainCamera ? run->MainCamera : Camera::main();
  if (!rt || !camera || !hero) return;
  // Above a party hero, below an enemy, kept whole on the screen.
  const float rise = BattleContext::IsRemoteSide(hero->Owner()) ? -BUBBLE_RISE : BUBBLE_RISE;
  Vector2 at =
      screen::CanvasPointNear(camera->WorldToScreenPoint(hero->transform()->position()), {0, rise}, BUBBLE_SIZE);
  // In battle the right edge's column of controls (battle log, flee, lane swap, End Turn, the
  // discard zone) stays clear: the bubble of the third lane's hero moves in from it.
  if (BattleContext::InBattle()) at.x = std::min(at.x, BATTLE_CONTROLS_LEFT - BUBBLE_SIZE.x / 2 - 8);
  // In battle x is at most 446 - 130 - 8 = 308, which puts the bubble's right edge at 438, 8 units
  // short of the controls.
  rt->SetAnchoredPosition(at);
}

Routine UIGauntletDialogueManager::FollowHero(int heroID) {
  // Following the hero moves only the picture: a run that draws none (a headless simulation)
  // shows the bubble for its time where it first stood.
  if (!engine::Application::drawsFrames()) {
    co_await Seconds{BUBBLE_SHOW_SECS};
    CloseSpeechBubble();
    co_return;
  }
  // Adds up frame times until BUBBLE_SHOW_SECS is reached, placing the bubble anew each frame. A
  // hero that can no longer be found ends the loop early, and the bubble closes.
  for (float shown = 0; shown < BUBBLE_SHOW_SECS; shown += Time::deltaTime()) {
    HeroVisual* hero = hero_rules::HeroWithID(heroID);
    if (!hero) break;
    PlaceBubble(hero);
    co_await NextFrame{};
  }
  CloseSpeechBubble();
}

void UIGauntletDialogueManager::CloseSpeechBubble() {
  if (!_speechBubbleGO) return;
  Transform* t = _speechBubbleGO->transform();
  tween::Kill(t);
  // The tween ends later, when the bubble may already be destroyed, so the callback holds a Ref
  // and tests it.
  Ref<GameObject> bubble = _speechBubbleGO;
  tween::Scale(t, {0.4f, 0.4f, 0.4f}, BUBBLE_CLOSE_SECS).SetEase(Ease::InQuad).OnComplete([bubble] {
    if (bubble) bubble->SetActive(false);
  });
  // Cleared at once, while the bubble stays active until the shrink ends; SpeechBubbleShown is
  // still true in between.
  _bubbleHeroID = -1;
}

// ---------------------------------------------------------------- the layout

UIGauntletDialogueManager* UIGauntletDialogueManager::Create(Transform* parent) {
  GameObject* root = GameObject::Create("DialogueManager", parent);
  screen::MakeScreenCanvas(root, WINDOW_SORTING_ORDER, false);
  auto* dm = root->AddComponent<UIGauntletDialogueManager>();
  Ref<UIGauntletDialogueManager> self = dm;

  // The Arena's darkening behind a quartermaster's tip.
  Image* darken =
      screen::Box(root->transform(), "ArenaDarkenBG", {0.5f, 0.5f}, {0, 0}, {2560, 1440}, Color(0, 0, 0, 0.5f));
  dm->_arenaDarkenBG = darken->gameObject();
  dm->_arenaDarkenBG->SetActive(false);

  // The window: in the band between the two sides, above the hand's cards; the squad's speaker
  // on the left, the enemy's on the right, the line between them and Next under it.
  Image* window = screen::Box(root->transform(), "DialogueWindow", {0.5f, 0.5f}, {0, 40}, WINDOW_SIZE,
                              Color(0.06f, 0.05f, 0.09f, 0.96f));
  dm->_dialogueWindow = window->gameObject();
  // One alpha for the whole window: ShowWindow and FadeOutAndHide fade this group and not the
  // single pictures and texts.
  dm->_dialogueCanvas = window->gameObject()->AddComponent<CanvasGroup>();
  // Builds one side's group and hands its portrait and name label back through the two pointers.
  // Both sides share the layout and differ in name, x and back colour.
  auto side = [&](const char* name, float x, Image** portrait, Text** label, const Color& back) {
    Image* group = screen::Box(window->transform(), name, {0.5f, 0.5f}, {x, 0}, {140, 128}, back);
    group->raycastTarget = false;
    *portrait = screen::Box(group->transform(), "Portrait", {0.5f, 0.5f}, {0, 14}, {84, 84}, kLit);
    (*portrait)->SetPreserveAspect(true);
    (*portrait)->raycastTarget = false;
    *label = screen::Label(group->transform(), "Name", 16, {0, -46}, {136, 28});
    return group->gameObject();
  };
  dm->_leftChatGroup =
      side("LeftChatGroup", -312, &dm->_heroImgLeft, &dm->_heroLeftNameTxt, Color(0.1f, 0.12f, 0.18f, 1));
  dm->_rightChatGroup =
      side("RightChatGroup", 312, &dm->_heroImgRight, &dm->_heroRightNameTxt, Color(0.18f, 0.08f, 0.1f, 1));
  Image* bubbleBack =
      screen::Box(window->transform(), "TextBack", {0.5f, 0.5f}, {0, 16}, {460, 84}, Color(0.93f, 0.9f, 0.82f, 1));
  bubbleBack->raycastTarget = false;
  dm->_dialogueTxt = screen::Label(bubbleBack->transform(), "DialogueText", 18, {0, 0}, {440, 76});
  dm->_dialogueTxt->SetColor(Color(0.1f, 0.08f, 0.1f, 1));
  dm->_nextButton = screen::TextButton(window->transform(), "Next", {0.5f, 0.5f}, {0, -48}, {150, 32},
                                       Localizer::Get("Dialogue_Next"), 18);
  // The button takes the same path as the timer, so a click ends the current line early.
  dm->_nextButton->onClick.AddListener([self] {
    if (self) self->NextDialogue();
  });
  dm->_dialogueWindow->SetActive(false);

  // The bubble over a hero's head: its own canvas under the window, over the board and the menu
  // bar's hero panels.
  GameObject* bubbleRoot = GameObject::Create("SpeechBubble", parent);
  // This root hangs on parent beside the manager's own root, so hiding the dialogue window does
  // not hide the bubble.
  screen::MakeScreenCanvas(bubbleRoot, BUBBLE_SORTING_ORDER, false);
  Image* bubble = screen::Box(bubbleRoot->transform(), "Bubble", {0.5f, 0.5f}, {0, 0}, BUBBLE_SIZE,
                              Color(0.96f, 0.94f, 0.88f, 0.97f));
  // The bubble floats over the board and must not take the clicks meant for what lies under it.
  bubble->raycastTarget = false;
  dm->_speechBubbleGO = bubble->gameObject();
  dm->_speechBubbleText =
      screen::Label(bubble->transform(), "Text", 16, {0, 0}, {BUBBLE_SIZE.x - 16, BUBBLE_SIZE.y - 10});
  dm->_speechBubbleText->SetColor(Color(0.1f, 0.08f, 0.1f, 1));
  dm->_speechBubbleGO->SetActive(false);
  return dm;
}
