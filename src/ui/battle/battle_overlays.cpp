/*
 * Builds the battle screen's overlay layer and keeps its panels in step with the battle.
 * BattleOverlays::Create makes the object trees, hands components the images and texts they drive,
 * and returns pointers through which callers push updates. The refresh methods read the running
 * gauntlet and the local player at the moment of the call and write the result into those widgets,
 * while buttons and hover relays bring the pointer's input back. The end-turn button is passed in
 * by the caller, and DressEndTurnButton adds the turn markings to it. What covers what across the
 * layers rests on the sorting orders set in Create.
 */
#include "ui/battle/battle_overlays.h"

#include <charconv>
#include <exception>
#include <functional>

#include "battle/battle_queue.h"
#include "battle/battle_run_hooks.h"
#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/battle_map_widgets.h"
#include "board/board.h"
#include "board/board_slot.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "board/perlin_shaker.h"
#include "board/player_area.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/quests/quest_asset.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/application.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/types/campaign_types.h"
#include "ui/battle/discard_zone.h"
#include "ui/map/menu_bar.h"
#include "ui/widgets/ui_card.h"

using namespace engine;

namespace {

// A number as the bars print it: the shortest decimal form ("3", "2.5").
std::string Shortest(float v) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is built from the range up to end. 32 bytes
  // hold the shortest form of any float, which leaves to_string as a mere fallback.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// Null when no gauntlet manager exists; the callers below test the result before they use it.
GameManager_Gauntlet* Run() { return GameManager_Gauntlet::Instance; }

// An objective panel's info box: shown, it pops in from 0.85 to full size over 0.3 s.
void PopInfoBox(GameObject* box, bool on) {
  // Hiding is immediate and only showing is animated, so the function returns before the tween
  // when on is false.
  if (!box) return;
  box->SetActive(on);
  if (!on) return;
  // An earlier pop may still be running when the pointer comes back. It has to be stopped before
  // the start scale is set, or both tweens would write the scale at once.
  tween::Kill(box);
  box->transform()->SetLocalScale({0.85f, 0.85f, 0.85f});
  tween::Scale(box->transform(), 1.0f, 0.3f).SetEase(Ease::OutQuint);
}
// The local player is looked up anew on each call and not stored, so a null result covers both a
// missing game manager and a manager without a local player.
Player* LocalSide() { return GameManager::Instance ? GameManager::Instance->LocalPlayer() : nullptr; }

}  // namespace

// ---------------------------------------------------------------- the pulse

void UIPulseFX::Play() {
  // Counts requests and not finished fades, so it also goes up where no frames are drawn and when
  // a pulse cuts off the one before it.
  ++_plays;
  // The running fade is stopped first; otherwise two coroutines would set the same image's alpha,
  // and the older one would switch the image off in the middle of the newer pulse.
  _fade.Stop();
  _fade = StartCoroutine(Fade());
}

Routine UIPulseFX::Fade() {
  // A pulse is for the eye: a run that draws no picture (a headless simulation) has none.
  if (!engine::Application::drawsFrames()) {
    // The image is switched off here too, in case an interrupted pulse had left it on.
    if (_image) _image->SetEnabled(false);
    co_return;
  }
  if (_image) _image->SetEnabled(true);
  for (float t = 0; t < 0.4f; t += Time::deltaTime()) {
    if (_image) _image->SetAlpha(0.8f * (1 - t / 0.4f));
    co_await NextFrame{};
  }
  if (_image) _image->SetEnabled(false);
}

// ---------------------------------------------------------------- AP bar

void UIGauntletAPBar::UpdateAPBar(float, bool local) {
  // Updates for the other side are dropped, and the amount passed in is unused: the figures come
  // from the player itself.
  if (!local) return;
  Player* player = LocalSide();
  if (!player) return;
  // The bar stands from its first update on: until the side's pool is first set it has nothing to say.
  gameObject()->SetActive(true);
  // Usable over total, so 2.5 usable of 4 reads "2.5/4".
  if (_localAPLeftText) _localAPLeftText->SetText(Shortest(player->UsableAP()) + "/" + Shortest(player->TotalAP()));
  Show(_apBGGlow, player->UsableAP() > 0);
  player->HighlightPlayableCards(false);
  // Played after the bar has been made active, so the pulse, a child of the bar, does not start
  // its coroutine under a hidden parent.
  if (_apUsedPulseFX) _apUsedPulseFX->Play();
}

void UIGauntletAPBar::OnRollOver_ToggleInfoBox(bool on) { Show(_infoBox, on); }

// ---------------------------------------------------------------- fury bar

HeroVisual* UIGauntletFuryBar::HeroInLane(int lane) {
  // Finds the hero by the lane of its board slot and not by its place in the list. A hero without
  // a slot is passed over, and an empty lane gives null, which callers treat as a lane with no
  // ultimate.
  Player* local = LocalSide();
  if (!local || !local->heroes) return nullptr;
  for (HeroVisual* hero : local->heroes->List())
    if (hero && hero->boardSlot() && hero->boardSlot()->Lane == lane) return hero;
  return nullptr;
}

// True as soon as one hero's ultimate is affordable: with 30 fury and costs of 40 and 25 the
// second hero decides it. Only the cost is weighed here; room in the hand and the hero's health
// are weighed per lane in LoadUltCards.
bool UIGauntletFuryBar::Ready() const {
  GameManager_Gauntlet* run = Run();
  Player* local = LocalSide();
  if (!run || !local || !local->heroes) return false;
  for (HeroVisual* hero : local->heroes->List())
    if (hero)
      if (std::shared_ptr<CardAsset> ult = hero->heroUltimate(); ult && run->CurrentFury() >= ult->UltimateCost)
        return true;
  return false;
}

void UIGauntletFuryBar::UpdateFuryBar() {
  GameManager_Gauntlet* run = Run();
  if (!run) return;
  // The cast keeps the division in floating point, so 45 of 100 fills 0.45, and a maximum of zero
  // or less gives an empty bar instead of a division by zero.
  const float fraction = run->MaxFury() > 0 ? static_cast<float>(run->CurrentFury()) / run->MaxFury() : 0.0f;
  if (_barFill) _barFill->SetFillAmount(fraction);
  if (_barFillAnim) _barFillAnim->SetFillAmount(fraction);
  if (_furyText) _furyText->SetText(std::to_string(run->CurrentFury()));
  // Plays on each refresh, whichever way the fury has moved since the last one.
  if (_fxFuryGained) _fxFuryGained->Play();
  const bool ready = Ready();
  // The flash stays enabled and is shown or hidden through its alpha alone, while the flames are
  // switched as an object.
  if (_flashBar) _flashBar->SetColor(Color(1, 1, 1, ready ? 1.0f : 0.0f));
  Show(_readyFlames, ready);
}

// Opens or closes the ultimate window. With a run and a local side present, a call outside the
// player's turn closes it whatever was asked for, so the window cannot be opened then.
void UIGauntletFuryBar::ToggleUltCards(bool on) {
  GameManager_Gauntlet* run = Run();
  if (run && LocalSide() && !run->PlayerTurn) {
    Show(_showUltCards, false);
    return;
  }
  Show(_showUltCards, on);
  // The board ignores interaction while the window is open and gets it back on closing, so a press
  // meant for a card does not also act on the board.
  if (BoardManager::instance) BoardManager::instance->BoardInteractionON = !on;
  // Runs on closing as well as on opening, so the stored availability also takes in fury that has
  // just been spent.
  LoadUltCards();
}

// Answers from the last LoadUltCards and computes nothing itself, so a change of fury or hand
// shows only after the next load. A lane out of range is simply unavailable, which keeps the array
// access within bounds.
bool UIGauntletFuryBar::UltAvailable(int lane) const { return lane >= 0 && lane < LANES && _available[lane]; }

// Refills the window lane by lane: finds the hero, hides the lane's card and portrait if there is
// no ultimate, and otherwise loads the card and decides whether it may be taken. Without a run the
// fury counts as zero, so only an ultimate that costs nothing could be affordable.
void UIGauntletFuryBar::LoadUltCards() {
  GameManager_Gauntlet* run = Run();
  const int fury = run ? run->CurrentFury() : 0;
  for (int lane = 0; lane < LANES; ++lane) {
    UICard* card = _ultCards[lane];
    HeroVisual* hero = HeroInLane(lane);
    std::shared_ptr<CardAsset> ult = hero ? hero->heroUltimate() : nullptr;
    if (card) Show(card->gameObject(), ult != nullptr);
    if (_heroPortraits[lane]) Show(_heroPortraits[lane]->gameObject(), ult != nullptr);
    // Cleared before the early continue, so a lane that has lost its hero does not keep the answer
    // from the previous load.
    _available[lane] = false;
    if (!ult) {
      // The full-hand label is a separate switch from the card, so it has to be turned off here as
      // well before the lane is skipped.
      Show(_handIsFull[lane], false);
      continue;
    }
    if (card) card->Load(ult, _showUltCards ? _showUltCards->transform() : nullptr, true);
    if (_heroPortraits[lane] && hero->heroAsset) _heroPortraits[lane]->SetSprite(Art::PortraitOf(*hero->heroAsset));
    // A hero without a hand visual counts as holding no cards.
    const int inHand = hero->handVis ? static_cast<int>(hero->handVis->CardsInHand.size()) : 0;
    const bool handFull = inHand >= hero->MaxAbilityCards();
    // All three conditions must hold. With 50 fury, a cost of 40, 3 cards of a maximum of 5 and 12
    // health the card is available; with 5 of 5 cards it is not, however much fury there is.
    const bool available = fury >= ult->UltimateCost && !handFull && hero->Health() >= 1;
    _available[lane] = available;
    // An unavailable card is darkened, unlit and cannot be pressed.
    if (card) {
      if (available) card->BrightenCard(true);
      else card->DarkenCard();
      card->ToggleCardGlows(available);
    }
    if (_ultCardButtons[lane]) _ultCardButtons[lane]->interactable = available;
    // A full hand already makes the card unavailable, so the label appears for a full hand even
    // when the fury is short as well. A card refused for fury or health alone goes without it.
    Show(_handIsFull[lane], !available && handFull);
  }
}

// Gives the lane's ultimate to its hero and takes the fury for it. The cost is checked again here
// against the current fury, since the button's state dates from the last load. A non-null ultimate
// implies a non-null hero, which is why hero is used below without a test of its own.
void UIGauntletFuryBar::OnClick_AddUltToHand(int lane) {
  GameManager_Gauntlet* run = Run();
  HeroVisual* hero = HeroInLane(lane);
  std::shared_ptr<CardAsset> ult = hero ? hero->heroUltimate() : nullptr;
  if (!run || !ult || run->CurrentFury() < ult->UltimateCost) return;
  // A refused draw (no ultimate, one in hand already or next) costs nothing.
  if (hero->DrawUlt()) run->SetCurrentFury(run->CurrentFury() - ult->UltimateCost);
  // Comes after the payment, so the reload made on closing sees the reduced fury: 60 minus a cost
  // of 40 leaves the other lanes judged on 20. The window closes after a refused draw too.
  ToggleUltCards(false);
}

// The window meant here is the object in _furyWindow, which Create sets to the fury bar itself;
// the ultimate cards are switched by ToggleUltCards.
void UIGauntletFuryBar::ToggleFuryWindow(bool on) {
  GameLog::Normal(std::string("Fury Window Toggle - ") + (on ? "True" : "False"));
  Show(_furyWindow, on);
}

void UIGauntletFuryBar::OnRollOver_ToggleInfoBox(bool on) { Show(_infoBox, on); }

// Drives widgets that belong to the discard zone and are lent to this bar in Create. The text is
// rewritten on hiding too, so amount is used whatever on says.
void UIGauntletFuryBar::ToggleDiscardVortex(bool on, int amount) {
  Show(_discardVortex, on);
  if (_discardText) _discardText->SetText(Format(Localizer::Get("Discard\n-{0} Fury"), amount));
}

// ---------------------------------------------------------------- end-turn button

void UIGauntletEndTurnButton::ToggleEndTurn(bool player) {
  // The two rings are opposites, so exactly one of them is asked to show after each call; the
  // cover goes with the enemy's ring.
  Show(_ringEnemy, !player);
  Show(_enemyTurnButtonCover, !player);
  Show(_ringReady, player);
}

void UIGauntletEndTurnButton::OnClick_EndTurn() {
  Player* local = LocalSide();
  // A click is dropped while the battle queue is casting, so the turn does not advance in the
  // middle of an effect.
  if (BattleQueue::Casting()) return;
  // Only a board that exists and has its controls off blocks the click. Without a local side or a
  // board the request goes on to the game manager.
  if (local && local->Board && !local->Board->ControlsON) return;
  if (GameManager::Instance) GameManager::Instance->OnAdvance_Clicked();
}

void UIGauntletEndTurnButton::OnEndTurnButtonToggle(bool on) {
  // Highlighting is asked for only in the player's own turn, but switching off passes false in any
  // turn, so highlights can be cleared after the turn has changed.
  if (GameManager_Gauntlet* run = Run()) run->HighlightAllMinions(on && run->PlayerTurn);
}

void UIGauntletEndTurnButton::OnRollOver_ToggleInfoBox(bool on) { Show(_infoBox, on); }

// ---------------------------------------------------------------- turn banner

std::string UIGauntletTurnOverlay::RoundCounter() {
  // Turn zero, which also stands for having no run, reads as the set-up phase and not as a round.
  GameManager_Gauntlet* run = Run();
  const int turn = run ? run->BattleTurnCount : 0;
  if (turn == 0) return Localizer::Get("Battle_SetUp");
  // The workbook's round text carries the turn's place ("Round {0}"); a battle with a round limit
  // adds "/" and its last round.
  const std::string round = Format(Localizer::Get("Battle_Round"), turn);
  std::shared_ptr<GauntletWave> battle = run ? run->GetCurrentBattle() : nullptr;
  const int rounds = battle ? battle->TotalRounds : 0;
  if (rounds < 1) return round;
  // The printed limit is one more than TotalRounds. At turn 3 with TotalRounds at 5, a round text
  // of "Round {0}" becomes "Round 3/6"; a total below 1 leaves the limit out.
  return round + Format("/{0}", rounds + 1);
}

// Shows the banner with its texts and the current round, and starts the timer that takes it down.
// The panel is found as the parent of _turnText, so that text must stay a direct child of the
// object that is to appear and vanish.
void UIGauntletTurnOverlay::SetTurnText(const std::string& msg, const std::string& subMsg, float timeToShow) {
  _timeToShow = timeToShow;
  GameObject* panel =
      _turnText && _turnText->transform()->parent() ? _turnText->transform()->parent()->gameObject() : nullptr;
  Show(panel, true);
  if (_turnText) _turnText->SetText(msg);
  if (_turnSubText) _turnSubText->SetText(subMsg);
  if (_turnCountText) _turnCountText->SetText(RoundCounter());
  // The timer is a coroutine on this overlay's own object, so it is started only while that object
  // is active. Otherwise the panel is hidden again at once, as no timer would be there to do it
  // later.
  if (gameObject()->activeInHierarchy()) StartCoroutine(HideAfter(_timeToShow));
  else Show(panel, false);
}

Routine UIGauntletTurnOverlay::HideAfter(float seconds) {
  co_await Seconds{seconds};
  // The text and its parent are tested again after the wait, since either may have changed while
  // the coroutine slept.
  if (_turnText && _turnText->transform()->parent()) _turnText->transform()->parent()->gameObject()->SetActive(false);
}

bool UIGauntletTurnOverlay::Shown() const {
  // Asks about the whole chain of parents, so a banner that is switched on under a hidden ancestor
  // does not count as shown.
  return _turnText && _turnText->transform()->parent() &&
         _turnText->transform()->parent()->gameObject()->activeInHierarchy();
}

// ---------------------------------------------------------------- battle information

void UIGauntletBattleInfoOverlay::SetBattleInfo(NodeBattleID bt, GauntletNodeType nt) {
  // Only the texts are set here; showing the panel is left to the caller. The title is built up in
  // parts, so the elite prefix comes before the kind of battle.
  std::string title;
  if (nt == GauntletNodeType::MonsterElite || nt == GauntletNodeType::CustomEliteMonster)
    title += Localizer::Get("Elite") + " ";
  switch (bt) {
    case NodeBattleID::Breach:
      title += Localizer::Get("BattleInfo_Breach_Title");
      if (_battleDesc) _battleDesc->SetText(Localizer::Get("BattleInfo_Breach_Info"));
      break;
    case NodeBattleID::Defense:
      title += Localizer::Get("BattleInfo_Defense_Title");
      if (_battleDesc) _battleDesc->SetText(Localizer::Get("BattleInfo_Defense_Info"));
      break;
    case NodeBattleID::Assault: {
      // A shrine battle changes only the title and keeps the assault's description. That
      // description takes the number of enemies, or 0 when there is no current battle.
      title += Localizer::Get(BattleRunHooks::Current().ShrineBattle() ? "BattleInfo_Shrine_Title"
                                                                       : "BattleInfo_Assault_Title");
      std::shared_ptr<GauntletWave> battle = Run() ? Run()->GetCurrentBattle() : nullptr;
      if (_battleDesc)
        _battleDesc->SetText(Format(Localizer::Get("BattleInfo_Assault_Info"), battle ? battle->TotalEnemies : 0));
      break;
    }
    // Any other kind gets a plain title and leaves the description as the previous call set it.
    default: title += "Battle"; break;
  }
  if (_battleTitle) _battleTitle->SetText(title);
}

void UIGauntletBattleInfoOverlay::RollToggle_InfoBox(bool on) { PopInfoBox(_infoBox, on); }

void UIGauntletBattleInfoOverlay::ToggleSuperElitePortrait(bool on) { Show(_superEliteGroup, on); }

void UIGauntletBattleInfoOverlay::SummonSuperElitePortrait() {
  // Both parts are needed: without the particles the portrait is not hidden either.
  if (!_superEliteGroup || !_summonParticles) return;
  _summonParticles->Play();
  _superEliteGroup->SetActive(false);
}

// ---------------------------------------------------------------- shard objective panel

namespace {

// Turns a remaining amount into a bar fill: 3 of 12 gives 0.25, and a maximum of zero or less
// gives an empty bar. Nothing is clamped here, so an amount above the maximum gives more than 1.
float Fraction(float remaining, int max) { return max > 0 ? remaining / static_cast<float>(max) : 0.0f; }

}  // namespace

void UIGauntletWorldQuestBattleOverlay::ResetBarSegments() {
  for (GameObject* segment : _barSegments) Show(segment, false);
}

// Counts each tick's own switch and not its visibility on screen, so the number also holds while
// the whole panel is hidden.
int UIGauntletWorldQuestBattleOverlay::SegmentsShown() const {
  int n = 0;
  for (GameObject* segment : _barSegments) n += segment && segment->activeSelf() ? 1 : 0;
  return n;
}

// The common end of the UpdateRemaining methods. The objective arrives already localized and
// formatted, while title, description and type are localization keys that are looked up here.
void UIGauntletWorldQuestBattleOverlay::ShowObjective(float fill, const std::string& objective, const char* title,
                                                      const char* description, const char* type, bool respawnTip,
                                                      int segments) {
  if (_timeBarImg) _timeBarImg->SetFillAmount(fill);
  if (_questText) _questText->SetText(objective);
  if (_shardEventTitleText) _shardEventTitleText->SetText(Localizer::Get(title));
  if (_shardEventText) _shardEventText->SetText(Localizer::Get(description));
  if (_battleTypeText) _battleTypeText->SetText(Localizer::Get(type));
  Show(_respawnTip, respawnTip);
  // The ticks are cleared first because the loop below only switches them on; going from 8
  // segments to 5 would otherwise leave 3 of the old ones standing.
  ResetBarSegments();
  // A maximum past the segments the panel has shows the ones it has.
  for (int i = 0; i < segments && i < SEGMENTS; ++i) Show(_barSegments[i], true);
}

void UIGauntletWorldQuestBattleOverlay::ShowSuperElite(bool on) {
  // The name and the portrait are separate objects with the panel as their parent, so each is
  // switched by itself; the conditional avoids asking a missing widget for its object.
  Show(_superElitePortrait ? _superElitePortrait->gameObject() : nullptr, on);
  Show(_superEliteNameText ? _superEliteNameText->gameObject() : nullptr, on);
}

// With 4 turns left of 10 the bar fills to 0.4, the text carries 4, and ten ticks are asked for.
// The super elite's portrait and name are hidden first, as they may remain from an earlier
// objective.
void UIGauntletWorldQuestBattleOverlay::UpdateRemainingTime(float remainingTurns, int maxTurns) {
  ShowSuperElite(false);
  ShowObjective(Fraction(remainingTurns, maxTurns),
                Format(Localizer::Get("Turns Remaining: {0}"), Shortest(remainingTurns)),
                "Shard Battle - Hold the Line",
                "Objective: Survive for X Rounds\nEnemies will keep respawning, giving you plenty of targets to kill. "
                "Keep yourselves alive and healthy to complete this battle.",
                "Shard Battle\n<size=70%>Hold the Line", true, maxTurns);
}

void UIGauntletWorldQuestBattleOverlay::UpdateRemainingEnemies(float remainingEnemies, int maxEnemies) {
  ShowSuperElite(false);
  ShowObjective(Fraction(remainingEnemies, maxEnemies),
                Format(Localizer::Get("Enemies Remaining: {0}/{1}"), Shortest(remainingEnemies), maxEnemies),
                "Shard Battle - Assault",
                "Objective: Defeat X number of Enemy Heroes\nTaking down an enemy will keep it down for one turn, "
                "allowing you a chance to reset yourself and heal up.",
                "Shard Battle\n<size=70%>Assault", true, maxEnemies);
}

// Passes zero segments, so a health bar carries no ticks: 30 of 120 only sets the fill to 0.25.
void UIGauntletWorldQuestBattleOverlay::UpdateRemainingBreachHealth(float remainingHealth, int maxHealth) {
  ShowSuperElite(false);
  ShowObjective(Fraction(remainingHealth, maxHealth),
                Format(Localizer::Get("Breach Health Remaining: {0}"), Shortest(remainingHealth)),
                "Shard Battle - Breach",
                "Objective: Destroy the Hidden Shard\nEvery time you defeat an enemy, they will expose their hidden "
                "Shard. Attack the Shard to damage the Breach Health Bar.",
                "Shard Battle\n<size=70%>Breach", true, 0);
}

// Unlike the other objectives, this one leaves the portrait and name alone, since
// SetSuperEliteBattle has put them up and a health update must not take them down. It also hides
// the respawn tip, as these enemies do not come back.
void UIGauntletWorldQuestBattleOverlay::UpdateRemainingSuperEliteHealth(float remainingHealth, int maxHealth) {
  ShowObjective(Fraction(remainingHealth, maxHealth),
                Format(Localizer::Get("Super Elite Health Remaining: {0}"), Shortest(remainingHealth)),
                "Shard Battle - Super Elite",
                "Objective: Defeat the Super Elite Enemy (Gold Border)\nThe Super Elite allies will not respawn. You "
                "must destroy the Super Elite to end the battle.",
                "Shard Battle\n<size=70%>Super Elite", false, 0);
}

// This overload and the two after it take the maximum from the quest and pass on to the version
// with an explicit maximum, so the display rules stay in one place.
void UIGauntletWorldQuestBattleOverlay::UpdateRemainingTime(float remainingTurns, const QuestAsset& quest) {
  UpdateRemainingTime(remainingTurns, quest.HoldTheLineMaxTurns);
}

void UIGauntletWorldQuestBattleOverlay::UpdateRemainingEnemies(float remainingEnemies, const QuestAsset& quest) {
  UpdateRemainingEnemies(remainingEnemies, quest.AssaultMaxEnemies);
}

void UIGauntletWorldQuestBattleOverlay::UpdateRemainingBreachHealth(float remainingHealth, const QuestAsset& quest) {
  UpdateRemainingBreachHealth(remainingHealth, quest.ShardMaxHealth);
}

// Sets up the portrait and name once for the battle. A later call to one of the turn, enemy or
// breach updates hides them again.
void UIGauntletWorldQuestBattleOverlay::SetSuperEliteBattle(const HeroAsset& superElite) {
  if (_superElitePortrait) _superElitePortrait->SetSprite(Art::PortraitOf(superElite));
  if (_superEliteNameText) _superEliteNameText->SetText(superElite.Localized_Name());
  ShowSuperElite(true);
}

void UIGauntletWorldQuestBattleOverlay::RollToggle_InfoBox(bool on) { PopInfoBox(_shardInfoBox, on); }

// ---------------------------------------------------------------- the layer

namespace {

UIPulseFX* Pulse(Transform* parent, const std::string& name, Vector2 at, Vector2 size, const Color& color) {
  Image* image = screen::Box(parent, name, {0.5f, 0.5f}, at, size, color);
  // A pulse covers the bar it belongs to, so it must not catch the pointer, or the bar beneath
  // would lose its hover and clicks.
  image->raycastTarget = false;
  // The image starts disabled and only Fade enables it, so nothing shows before the first Play.
  image->SetEnabled(false);
  auto* fx = image->gameObject()->AddComponent<UIPulseFX>();
  fx->_image = image;
  return fx;
}

GameObject* InfoBox(Transform* parent, const std::string& key, Vector2 at, float height = 76) {
  Image* box = screen::Box(parent, "InfoBox", {0.5f, 0.5f}, at, {300, height}, Color(0.05f, 0.06f, 0.09f, 0.94f));
  // The box appears because of a hover; if it caught the pointer itself, it could end that hover
  // and flicker.
  box->raycastTarget = false;
  Text* t = screen::Label(box->transform(), "Text", 14, {0, 0}, {284, height - 8});
  t->SetText(Localizer::Get(key));
  box->gameObject()->SetActive(false);
  return box->gameObject();
}

constexpr Vector2 CENTER_MESSAGE_SIZE{460, 60};

}  // namespace

// Creates three separate canvases under parent: the bars and panels, the screen overlays, and the
// black fade. The struct returned holds plain pointers to objects in that tree, so they are good
// only as long as the tree stands. The end-turn button is not among them.
BattleOverlays BattleOverlays::Create(Transform* parent) {
  BattleOverlays out;
  GameObject* root = GameObject::Create("BattleOverlays", parent);
  // Under the run's preview card, which covers the bars while a card is hovered.
  screen::MakeScreenCanvas(root, 90, false);

  // The bars stand in the board's free band between the two sides' summon rows (80 units above
  // the middle): the AP bar beside the end-turn button at the right edge, the fury bar at the left.
  constexpr float BAND_Y = 80;
  // The squad's pool (summons and delayed casts pay from it); each hero's own AP is under its portrait.
  Image* ap =
      screen::Box(root->transform(), "APBar", {1, 0.5f}, {-280, BAND_Y}, {150, 56}, Color(0.07f, 0.10f, 0.18f, 0.92f));
  out.apBar = ap->gameObject()->AddComponent<UIGauntletAPBar>();
  Image* glow = screen::Box(ap->transform(), "APGlow", {0.5f, 0.5f}, {0, 0}, {142, 48}, Color(0.3f, 0.55f, 1, 0.35f));
  glow->raycastTarget = false;
  out.apBar->_apBGGlow = glow->gameObject();
  Text* apTitle = screen::Label(ap->transform(), "APTitle", 14, {-38, 0}, {68, 40});
  apTitle->SetText(Localizer::Get("BattleOverlay_AP"));
  out.apBar->_localAPLeftText = screen::Label(ap->transform(), "APText", 24, {34, 0}, {76, 40});
  out.apBar->_apUsedPulseFX = Pulse(ap->transform(), "APPulse", {0, 0}, {150, 56}, Color(0.6f, 0.8f, 1, 0.8f));
  out.apBar->_infoBox = InfoBox(root->transform(), "BattleOverlay_AP_Info", {0, 0}, 112);
  // The box hangs under the root and not under the bar, so it needs the bar's right-edge anchor to
  // move with it. At y = 80 - 90 = -10 and 112 high it reaches up to 46, just below the bar's
  // lower edge at 52.
  RectTransform::Of(out.apBar->_infoBox)->SetAnchors({1, 0.5f}, {1, 0.5f});
  RectTransform::Of(out.apBar->_infoBox)->SetAnchoredPosition({-280, BAND_Y - 90});
  // Hidden only after the children are wired; the first UpdateAPBar for the local side shows it.
  ap->gameObject()->SetActive(false);
  {
    // The callback holds a Ref and tests it on each call, so a hover that arrives after the
    // component is gone does nothing. The other callbacks in Create follow the same pattern.
    Ref<UIGauntletAPBar> bar = out.apBar;
    ap->gameObject()->AddComponent<UIHoverRelay>()->onHover = [bar](bool on) {
      if (bar) bar->OnRollOver_ToggleInfoBox(on);
    };
  }

  // The fury bar: bottom left, its fill and number, the ready flash and flames; a click opens
  // the ultimate window.
  Image* fury =
      screen::Box(root->transform(), "FuryBar", {0, 0.5f}, {126, BAND_Y}, {220, 58}, Color(0.16f, 0.05f, 0.05f, 0.92f));
  UIGauntletFuryBar* fb = out.furyBar = fury->gameObject()->AddComponent<UIGauntletFuryBar>();
  // The bar stands in for its own window, so ToggleFuryWindow shows and hides the whole bar.
  fb->_furyWindow = fury->gameObject();
  fb->_flashBar = screen::Box(fury->transform(), "Flash", {0.5f, 0.5f}, {0, 0}, {220, 58}, Color(1, 1, 1, 0));
  fb->_flashBar->raycastTarget = false;
  Image* back =
      screen::Box(fury->transform(), "FillBack", {0.5f, 0.5f}, {24, -12}, {150, 14}, Color(0.3f, 0.1f, 0.1f, 1));
  back->raycastTarget = false;
  // Both fills share one place, size and setup, and UpdateFuryBar gives them the same amount. Only
  // the colour of _barFillAnim is changed after the loop.
  for (Image** fill : {&fb->_barFillAnim, &fb->_barFill}) {
    *fill = screen::Box(fury->transform(), "Fill", {0.5f, 0.5f}, {24, -12}, {150, 14}, Color(1, 0.45f, 0.1f, 1));
    (*fill)->SetType(Image::Type::Filled);
    (*fill)->SetFillMethod(FillMethod::Horizontal);
    (*fill)->raycastTarget = false;
  }
  fb->_barFillAnim->SetColor(Color(1, 0.8f, 0.3f, 0.6f));
  Text* furyTitle = screen::Label(fury->transform(), "FuryTitle", 14, {24, 12}, {150, 20});
  furyTitle->SetText(Localizer::Get("BattleOverlay_Fury"));
  fb->_furyText = screen::Label(fury->transform(), "FuryText", 28, {-78, 0}, {56, 40});
  Image* flames =
      screen::Box(fury->transform(), "ReadyFlames", {0.5f, 0.5f}, {0, 36}, {200, 8}, Color(1, 0.6f, 0.1f, 0.9f));
  flames->raycastTarget = false;
  fb->_readyFlames = flames->gameObject();
  fb->_readyFlames->SetActive(false);
  fb->_fxFuryGained = Pulse(fury->transform(), "FuryPulse", {0, 0}, {220, 58}, Color(1, 0.6f, 0.2f, 0.8f));
  fb->_infoBox = InfoBox(root->transform(), "BattleOverlay_Fury_Info", {0, 0});
  RectTransform::Of(fb->_infoBox)->SetAnchors({0, 0.5f}, {0, 0.5f});
  RectTransform::Of(fb->_infoBox)->SetAnchoredPosition({166, BAND_Y - 74});
  Ref<UIGauntletFuryBar> furyRef = fb;
  fury->gameObject()->AddComponent<Button>()->onClick.AddListener([furyRef] {
    // The next state is read from the window itself, so the click also toggles correctly after the
    // window was closed by its Close button or by taking an ultimate.
    if (furyRef) furyRef->ToggleUltCards(!(furyRef->_showUltCards && furyRef->_showUltCards->activeSelf()));
  });
  fury->gameObject()->AddComponent<UIHoverRelay>()->onHover = [furyRef](bool on) {
    if (furyRef) furyRef->OnRollOver_ToggleInfoBox(on);
  };

  // The discard zone has to exist before the next two lines, which lend its vortex and text to the
  // fury bar.
  out.discardZone = UIGauntletTrashCard::Create(root->transform());
  fb->_discardVortex = out.discardZone->_discardVortex;
  fb->_discardText = out.discardZone->_discardText;

  // The ultimate window: one card per lane with its hero's portrait, over the middle.
  // Each lane's card is the card widget, its portrait above it.
  constexpr float ULT_WINDOW_H = 470, ULT_CARD_Y = -20;
  // Opaque: the board's bars under it would read as part of it.
  Image* window = screen::Box(root->transform(), "UltimateCards", {0.5f, 0.5f}, {0, 20}, {720, ULT_WINDOW_H},
                              Color(0.05f, 0.05f, 0.08f, 1));
  fb->_showUltCards = window->gameObject();
  // The open window is the battle's modal step: it stands over the menu bar's hero panels, which
  // cross the middle of the screen, and under the popups and the battle log.
  auto* windowCanvas = window->gameObject()->AddComponent<Canvas>();
  windowCanvas->SetOverrideSorting(true);
  windowCanvas->SetSortingOrder(UIGauntletMenuBar::SORTING_ORDER + 10);
  Text* wTitle = screen::Label(window->transform(), "Title", 24, {0, ULT_WINDOW_H / 2 - 30}, {600, 36});
  wTitle->SetText(Localizer::Get("BattleOverlay_Ultimates"));
  screen::TextButton(window->transform(), "Close", {1, 1}, {-48, -26}, {80, 36}, Localizer::Get("BattleLog_Close"), 16)
      ->onClick.AddListener([furyRef] {
        if (furyRef) furyRef->ToggleUltCards(false);
      });
  for (int lane = 0; lane < UIGauntletFuryBar::LANES; ++lane) {
    // Centres the row on lane 1: lanes 0, 1 and 2 stand at -230, 0 and 230.
    const float x = (lane - 1) * 230.0f;
    Image* portrait =
        screen::Box(window->transform(), "Portrait", {0.5f, 0.5f}, {x, ULT_CARD_Y + 156}, {52, 52}, Color(1, 1, 1, 1));
    portrait->SetPreserveAspect(true);
    portrait->raycastTarget = false;
    fb->_heroPortraits[lane] = portrait;
    UICard* card = UICard::Create(window->transform(), "UltCard" + std::to_string(lane + 1));
    RectTransform::Of(card->gameObject())->SetAnchoredPosition({x, ULT_CARD_Y});
    fb->_ultCards[lane] = card;
    // The card's own face takes the pointer: its button hands the ultimate out.
    Button* button = card->gameObject()->AddComponent<Button>();
    // The lane is captured by value, so each button keeps its own number after the loop has moved
    // on. It is the zero-based index that HeroInLane expects, although the object names count from
    // 1.
    button->onClick.AddListener([furyRef, lane] {
      if (furyRef) furyRef->OnClick_AddUltToHand(lane);
    });
    fb->_ultCardButtons[lane] = button;
    Image* full = screen::Box(card->transform(), "HandIsFull", {0.5f, 0.5f}, {0, 0}, {UICard::SIZE.x - 4, 40},
                              Color(0.4f, 0.05f, 0.05f, 0.92f));
    full->raycastTarget = false;
    Text* fullText = screen::Label(full->transform(), "Text", 16, {0, 0}, {UICard::SIZE.x - 10, 36});
    fullText->SetText(Localizer::Get("BattleOverlay_HandFull"));
    fb->_handIsFull[lane] = full->gameObject();
    fb->_handIsFull[lane]->SetActive(false);
  }
  window->gameObject()->SetActive(false);

  // The turn banner: in the board's free band above the middle, with the round counter.
  GameObject* turn = GameObject::Create("TurnOverlay", root->transform());
  // A small holder that stays active while only its banner child is switched, which gives
  // SetTurnText an active object to run its timer on.
  screen::Place(turn, {0.5f, 0.5f}, {0, 0}, {10, 10});
  out.turnOverlay = turn->AddComponent<UIGauntletTurnOverlay>();
  Image* banner =
      screen::Box(turn->transform(), "Banner", {0.5f, 0.5f}, {0, BAND_Y}, {560, 92}, Color(0.05f, 0.05f, 0.07f, 0.72f));
  banner->raycastTarget = false;
  {
    // The announcement stands over the menu bar's hero panels, which cross the band in battle,
    // for the moment it shows; under the ultimate window.
    auto* bannerCanvas = banner->gameObject()->AddComponent<Canvas>();
    bannerCanvas->SetOverrideSorting(true);
    bannerCanvas->SetSortingOrder(UIGauntletMenuBar::SORTING_ORDER + 5);
  }
  // All three labels are direct children of the banner, which SetTurnText and Shown rely on when
  // they take the parent of _turnText as the panel.
  out.turnOverlay->_turnText = screen::Label(banner->transform(), "TurnText", 34, {0, 18}, {550, 40});
  out.turnOverlay->_turnSubText = screen::Label(banner->transform(), "TurnSubText", 18, {0, -12}, {550, 22});
  out.turnOverlay->_turnCountText = screen::Label(banner->transform(), "TurnCountText", 15, {0, -34}, {550, 20});
  out.turnOverlay->_turnCountText->SetColor(Color(0.85f, 0.8f, 0.6f, 1));
  banner->gameObject()->SetActive(false);

  // The battle information panel: a tab at the top left under the menu bar; its box on hover.
  Image* info =
      screen::Box(root->transform(), "BattleInfo", {0, 1}, {150, -96}, {260, 40}, Color(0.07f, 0.08f, 0.12f, 0.9f));
  out.battleInfo = info->gameObject()->AddComponent<UIGauntletBattleInfoOverlay>();
  out.battleInfo->_battleTitle = screen::Label(info->transform(), "Title", 18, {0, 0}, {250, 32});
  Image* infoBox =
      screen::Box(info->transform(), "InfoBox", {0.5f, 0.5f}, {40, -82}, {340, 110}, Color(0.05f, 0.06f, 0.09f, 0.95f));
  infoBox->raycastTarget = false;
  out.battleInfo->_battleDesc = screen::Label(infoBox->transform(), "Description", 14, {0, 0}, {324, 100});
  out.battleInfo->_infoBox = infoBox->gameObject();
  out.battleInfo->_infoBox->SetActive(false);
  Ref<UIGauntletBattleInfoOverlay> infoRef = out.battleInfo;
  info->gameObject()->AddComponent<UIHoverRelay>()->onHover = [infoRef](bool on) {
    if (infoRef) infoRef->RollToggle_InfoBox(on);
  };
  info->gameObject()->SetActive(false);

  // The shard battle's objective panel: in the board's top left corner under the menu bar's
  // battle bar, left of the enemies' first card (a shard battle shows no battle information
  // panel): the kind with the super elite's portrait beside it, its name, the count left and the
  // bar with its segments; the objective's box on hover.
  constexpr Vector2 SHARD_SIZE{180, 134};
  // The position is that of the panel's centre, so half the height is added to the margin: -112 -
  // 67 = -179 puts the top edge 112 units below the top of the screen.
  Image* shard = screen::Box(root->transform(), "WorldQuestBattleInfo", {0, 1}, {95, -112 - SHARD_SIZE.y / 2},
                             SHARD_SIZE, Color(0.06f, 0.1f, 0.14f, 0.92f));
  UIGauntletWorldQuestBattleOverlay* wq = out.worldQuestInfo =
      shard->gameObject()->AddComponent<UIGauntletWorldQuestBattleOverlay>();
  wq->_battleTypeText = screen::Label(shard->transform(), "BattleType", 16, {-24, 42}, {124, 44});
  wq->_battleTypeText->SetColor(Color(0.6f, 0.9f, 1, 1));
  constexpr float BAR_W = 160, BAR_Y = -54;
  Image* barBack = screen::Box(shard->transform(), "TimeBarBack", {0.5f, 0.5f}, {0, BAR_Y}, {BAR_W, 10},
                               Color(0.1f, 0.2f, 0.25f, 1));
  barBack->raycastTarget = false;
  wq->_timeBarImg =
      screen::Box(shard->transform(), "TimeBar", {0.5f, 0.5f}, {0, BAR_Y}, {BAR_W, 10}, Color(0.3f, 0.8f, 1, 1));
  wq->_timeBarImg->SetType(Image::Type::Filled);
  wq->_timeBarImg->SetFillMethod(FillMethod::Horizontal);
  wq->_timeBarImg->raycastTarget = false;
  // Dividing by SEGMENTS + 1 keeps the ticks off both ends of the bar. With 9 segments, for
  // example, they would run from -80 + 16 = -64 to 64 in steps of 16.
  for (int i = 0; i < UIGauntletWorldQuestBattleOverlay::SEGMENTS; ++i) {
    // Ticks along the bar, one per turn or enemy of the objective.
    const float x = -BAR_W / 2 + BAR_W * (i + 1) / (UIGauntletWorldQuestBattleOverlay::SEGMENTS + 1);
    Image* tick =
        screen::Box(shard->transform(), "Segment", {0.5f, 0.5f}, {x, BAR_Y}, {2, 10}, Color(0.05f, 0.08f, 0.1f, 1));
    tick->raycastTarget = false;
    tick->gameObject()->SetActive(false);
    wq->_barSegments[i] = tick->gameObject();
  }
  wq->_questText = screen::Label(shard->transform(), "QuestText", 15, {0, -22}, {170, 40});
  wq->_superElitePortrait =
      screen::Box(shard->transform(), "SuperElitePortrait", {0.5f, 0.5f}, {62, 40}, {44, 44}, Color(1, 1, 1, 1));
  wq->_superElitePortrait->SetPreserveAspect(true);
  wq->_superElitePortrait->raycastTarget = false;
  // Only a battle against a super elite shows one (an empty portrait would be a white square).
  wq->_superElitePortrait->gameObject()->SetActive(false);
  wq->_superEliteNameText = screen::Label(shard->transform(), "SuperEliteName", 14, {0, 6}, {170, 20});
  // The box opens beside the panel, over the board.
  Image* shardBox = screen::Box(shard->transform(), "ShardInfoBox", {0.5f, 0.5f}, {SHARD_SIZE.x / 2 + 10 + 210, -20},
                                {420, 176}, Color(0.05f, 0.06f, 0.09f, 0.95f));
  // The box's x is half the panel's width, plus a gap of 10, plus half its own width of 420: 90 +
  // 10 + 210 = 310. A change to either width must be carried into that sum.
  shardBox->raycastTarget = false;
  wq->_shardEventTitleText = screen::Label(shardBox->transform(), "Title", 17, {0, 66}, {400, 26});
  wq->_shardEventText = screen::Label(shardBox->transform(), "Description", 14, {0, 0}, {400, 100});
  Text* tip = screen::Label(shardBox->transform(), "RespawnTip", 14, {0, -70}, {400, 22});
  tip->SetText(Localizer::Get("BattleOverlay_RespawnTip"));
  tip->SetColor(Color(0.85f, 0.8f, 0.6f, 1));
  wq->_respawnTip = tip->gameObject();
  wq->_shardInfoBox = shardBox->gameObject();
  wq->_shardInfoBox->SetActive(false);
  Ref<UIGauntletWorldQuestBattleOverlay> wqRef = wq;
  shard->gameObject()->AddComponent<UIHoverRelay>()->onHover = [wqRef](bool on) {
    if (wqRef) wqRef->RollToggle_InfoBox(on);
  };
  shard->gameObject()->SetActive(false);

  // The centre message: the band between the turn banner and the party's names, clear of the
  // hand's cards below.
  Image* message = screen::Box(root->transform(), "CenterMessage", {0.5f, 0.5f}, {0, 0}, CENTER_MESSAGE_SIZE,
                               Color(0.05f, 0.05f, 0.07f, 0.78f));
  message->raycastTarget = false;
  // The component sits on the root and the message is its child group, so hiding the message does
  // not deactivate the component that has to show it again.
  out.centerMessage = root->AddComponent<CenterMessageBattleVisual>();
  out.centerMessage->_msgGroup = message->gameObject();
  out.centerMessage->_mainText =
      screen::Label(message->transform(), "MainText", 24, {0, 10}, {CENTER_MESSAGE_SIZE.x - 20, 32});
  out.centerMessage->_subText =
      screen::Label(message->transform(), "SubText", 15, {0, -17}, {CENTER_MESSAGE_SIZE.x - 20, 20});
  out.centerMessage->_subText->SetColor(Color(0.85f, 0.8f, 0.6f, 1));
  message->gameObject()->SetActive(false);

  // The game-state message: the headline and its detail line in the board's middle, between the
  // turn banner and the party's names. A line's dark strip is its own child, drawn under it on a
  // canvas of its own, so the strip comes and goes with the line.
  auto stateLine = [&](const char* name, float fontSize, float y, Vector2 size, const Color& color) {
    // Like the turn banner, over the menu bar's hero panels that cross the band.
    constexpr int ORDER = UIGauntletMenuBar::SORTING_ORDER + 5;
    Text* line = screen::Label(root->transform(), name, fontSize, {0, y}, size);
    line->SetColor(color);
    auto* over = line->gameObject()->AddComponent<Canvas>();
    over->SetOverrideSorting(true);
    over->SetSortingOrder(ORDER);
    Image* strip =
        screen::Box(line->transform(), "Strip", {0.5f, 0.5f}, {0, 0}, size, Color(0.04f, 0.04f, 0.06f, 0.8f));
    strip->raycastTarget = false;
    // As a child the strip would normally be drawn after its line and cover the text; its own
    // canvas, one order lower, puts it behind.
    auto* under = strip->gameObject()->AddComponent<Canvas>();
    under->SetOverrideSorting(true);
    under->SetSortingOrder(ORDER - 1);
    line->gameObject()->SetActive(false);
    return line;
  };
  out.gameStateMessage = stateLine("GameStateMessage", 28, 13, {620, 40}, Color(1, 0.92f, 0.7f, 1));
  out.gameStateMessageInfo = stateLine("GameStateMessageInfo", 17, -18, {620, 24}, Color(0.9f, 0.9f, 0.92f, 1));

  // The screen overlays: one canvas over the board and its bars, under the run's menus.
  GameObject* screens = GameObject::Create("ScreenOverlays", parent);
  screen::MakeScreenCanvas(screens, SCREEN_OVERLAY_SORTING_ORDER, false);
  // Makes a tinted picture that lets the pointer through to the board. Its object is active but
  // the image is disabled, so nothing is drawn until the image is enabled.
  auto overlay = [&](Transform* under, const char* name, Vector2 at, Vector2 size, const Color& hue) {
    Image* image = screen::Box(under, name, {0.5f, 0.5f}, at, size, Color(1, 1, 1, 1));
    image->SetTintColor(hue);
    image->raycastTarget = false;
    image->SetEnabled(false);
    return image;
  };
  out.nearDeath =
      overlay(screens->transform(), "ScreenOverlay_NearDeath", {0, 0}, {2560, 1440}, Color(0.75f, 0.02f, 0.02f, 0.16f))
          ->gameObject();
  // The near-death frame: a deeper red along the four edges of the screen.
  out.nearDeathFX = GameObject::Create("ScreenOverlay_FX_NearDeath", screens->transform());
  screen::Place(out.nearDeathFX, {0.5f, 0.5f}, {0, 0}, {1280, 720});
  const Color edge(0.85f, 0.02f, 0.02f, 0.38f);
  // Positions are centres within a 1280 by 720 frame: the top strip, 60 high at y = 330, covers
  // 300 to 360. The lengths are twice the frame's, so the strips also reach past it on a wider or
  // taller canvas.
  const struct {
    const char* name;
    Vector2 at, size;
  } edges[] = {{"Top", {0, 330}, {2560, 60}},
               {"Bottom", {0, -330}, {2560, 60}},
               {"Left", {-610, 0}, {60, 1440}},
               {"Right", {610, 0}, {60, 1440}}};
  // These images are enabled at once because the frame is switched as a whole through its parent
  // object, which the next line turns off.
  for (const auto& e : edges) overlay(out.nearDeathFX->transform(), e.name, e.at, e.size, edge)->SetEnabled(true);
  out.nearDeathFX->SetActive(false);
  out.paused =
      overlay(screens->transform(), "ScreenOverlay_Paused", {0, 0}, {2560, 1440}, Color(0.02f, 0.03f, 0.06f, 0.55f))
          ->gameObject();
  out.heroDied =
      overlay(screens->transform(), "ScreenOverlay_HeroDied", {0, 0}, {2560, 1440}, Color(0.7f, 0.0f, 0.0f, 0.42f))
          ->gameObject();

  // The black fade: its own canvas over the run's screens (a fade covers the menu bar too).
  GameObject* fadeRoot = GameObject::Create("FadeBlack", parent);
  screen::MakeScreenCanvas(fadeRoot, FADE_SORTING_ORDER, false);
  // Starts fully transparent and also disabled, so the black sheet is not drawn until a fade
  // enables it.
  Image* black = screen::Box(fadeRoot->transform(), "Black", {0.5f, 0.5f}, {0, 0}, {2560, 1440}, Color(0, 0, 0, 0));
  black->raycastTarget = false;
  black->SetEnabled(false);
  out.fadeBlack = fadeRoot->AddComponent<FadeBlack>();
  out.fadeBlack->_blackImg = black;
  return out;
}

// Adds the turn markings to an existing button and returns the component that switches them, or
// null for a null button. Each call adds a new set, so a button should be dressed once.
UIGauntletEndTurnButton* BattleOverlays::DressEndTurnButton(GameObject* button) {
  if (!button) return nullptr;
  auto* look = button->AddComponent<UIGauntletEndTurnButton>();
  RectTransform* rt = RectTransform::Of(button);
  // The button must have its final size by now, because the rings and the cover are measured from
  // it once and do not follow a later change.
  const Vector2 size = rt->sizeDelta();
  // The ring is a lit strip along the button's lower edge, in the colour of whose turn it is.
  auto ring = [&](const char* name, const Color& c) {
    // For a button 40 high the strip's centre lies at -20 - 5 = -25, so with its height of 6 it
    // runs from -28 to -22, two units below the button's edge.
    Image* r = screen::Box(button->transform(), name, {0.5f, 0.5f}, {0, -size.y / 2 - 5}, {size.x, 6}, c);
    r->raycastTarget = false;
    return r->gameObject();
  };
  look->_ringReady = ring("RingReady", Color(0.45f, 0.85f, 1, 0.9f));
  look->_ringEnemy = ring("RingEnemy", Color(0.9f, 0.25f, 0.2f, 0.9f));
  Image* cover = screen::Box(button->transform(), "EnemyTurnCover", {0.5f, 0.5f}, {0, 0}, size, Color(0, 0, 0, 0.35f));
  // The cover only darkens the button; pointer events still go to the button under it.
  cover->raycastTarget = false;
  look->_enemyTurnButtonCover = cover->gameObject();
  // Starts in the enemy's look, with the cover and the red ring on, until a call to
  // ToggleEndTurn(true) hands the turn to the player.
  look->ToggleEndTurn(false);
  return look;
}
