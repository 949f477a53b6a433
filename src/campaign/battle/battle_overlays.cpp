// The run manager's small battle services: the screen overlays, the floating status label, the
// revive handlers, enemy-lane revival, enemy replacement and wound damage.

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "battle/card_logic.h"
#include "battle/game_manager.h"
#include "battle/hand.h"
#include "battle/hero_deck.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hand_visual.h"
#include "board/hero_visual.h"
#include "campaign/battle/turn_sequences_support.h"
#include "campaign/core/gauntlet_stage.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/events/records_heroes.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"

namespace {

// Used both to build the label and to keep it on the canvas, so the two agree on how much room it
// needs.
constexpr engine::Vector2 STATUS_LABEL_SIZE{340, 64};
// How far above the pointed-at point the label stands, in the canvas's units.
constexpr float STATUS_LABEL_RISE = 56;

// A missing object and an object without an Image both give null, so callers need a single test.
engine::Image* ImageOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Image>() : nullptr; }

// A triangle wave that climbs from 0 to length and back. With length 0.5, t = 0.7 gives m = 0.7,
// past the peak, so 1 - 0.7 = 0.3. A length of zero is answered first because fmod by zero yields
// NaN.
float PingPong(float t, float length) {
  if (length <= 0) return 0;
  const float m = std::fmod(t, 2 * length);
  return m <= length ? m : 2 * length - m;
}

}  // namespace

void GameManager_Gauntlet::ToggleOverlay_NearDeath(bool on) {
  if (on) StartRedScreenOverlay();
  else EndRedScreenOverlay();
}

void GameManager_Gauntlet::StartRedScreenOverlay() {
  // Raised before the coroutine starts, since its loop runs only while the flag is set.
  _redScreenOverlayOn = true;
  StartCoroutine(RedScreenOverlay());
}

void GameManager_Gauntlet::EndRedScreenOverlay() {
  // The picture and effect go off at once; the coroutine sees the lowered flag when it next
  // resumes and ends by itself.
  if (engine::Image* image = ImageOf(ScreenOverlay_NearDeath)) image->SetEnabled(false);
  if (ScreenOverlay_FX_NearDeath) ScreenOverlay_FX_NearDeath->SetActive(false);
  _redScreenOverlayOn = false;
}

engine::Routine GameManager_Gauntlet::RedScreenOverlay() {
  if (engine::Image* image = ImageOf(ScreenOverlay_NearDeath)) image->SetEnabled(true);
  if (ScreenOverlay_FX_NearDeath) ScreenOverlay_FX_NearDeath->SetActive(true);
  // The overlay's breathing is for the eye: a run that draws no picture (a headless simulation)
  // leaves it standing until it ends.
  if (!engine::Application::drawsFrames()) co_return;
  // The wave peaks at 0.5, so alpha moves between 1 and 0.6 once a second; red, green and blue are
  // equal in both colours and stay at 1.
  const engine::Color full(1, 1, 1, 1), faded(1, 1, 1, 0.2f);
  while (_redScreenOverlayOn) {
    const float t = PingPong(engine::Time::time(), 0.5f);
    if (engine::Image* image = ImageOf(ScreenOverlay_NearDeath))
      image->SetColor(engine::Color(engine::Mathf::Lerp(full.r, faded.r, t), engine::Mathf::Lerp(full.g, faded.g, t),
                                    engine::Mathf::Lerp(full.b, faded.b, t), engine::Mathf::Lerp(full.a, faded.a, t)));
    co_await engine::NextFrame{};
  }
}

void GameManager_Gauntlet::ToggleOverlay_Paused(bool on) {
  // The argument drives only the picture; the pause state itself flips on each call.
  if (engine::Image* image = ImageOf(ScreenOverlay_Paused)) image->SetEnabled(on);
  togglePauseFilters();
}

void GameManager_Gauntlet::TogglePausedOff(bool) { togglePauseFilters(); }

void GameManager_Gauntlet::togglePauseFilters() {
  // Read before the flip: an unpaused game is about to pause, so the snapshot starts, and a paused
  // one stops it.
  const bool goingToPause = gameIsUnPaused;
  gameIsUnPaused = !gameIsUnPaused;
  if (goingToPause) Snapshots::Play(PAUSED_SNAPSHOT);
  else Snapshots::Stop(PAUSED_SNAPSHOT);
}

void GameManager_Gauntlet::ToggleOverlay_HeroDied() {
  if (ScreenOverlay_HeroDied) StartCoroutine(HeroDiedScreenOverlay());
}

engine::Routine GameManager_Gauntlet::HeroDiedScreenOverlay() {
  // A flash for the eye: a run that draws no picture (a headless simulation) has none.
  if (!engine::Application::drawsFrames()) co_return;
  // Held as a Ref because the routine waits across frames, and the image is looked up again at
  // each step instead of being kept as a raw pointer.
  engine::Ref<engine::GameObject> overlay = ScreenOverlay_HeroDied;
  auto setAlpha = [&overlay](float a) {
    if (engine::Image* image = ImageOf(overlay.get())) image->SetAlpha(a);
  };
  if (engine::Image* image = ImageOf(overlay.get())) image->SetEnabled(true);
  // The timer is the alpha itself. It rises at 2 per second and falls at 1 per second, and the
  // clamps end each loop at exactly 1 or 0 however long a frame takes.
  float timer = 0;
  setAlpha(timer);
  // Half a second up to full, a second held, a second down.
  while (timer < 1) {
    co_await engine::NextFrame{};
    timer = std::min(1.0f, timer + 2 * engine::Time::deltaTime());
    setAlpha(timer);
  }
  co_await engine::Seconds{1.0f};
  while (timer > 0) {
    co_await engine::NextFrame{};
    timer = std::max(0.0f, timer - engine::Time::deltaTime());
    setAlpha(timer);
  }
}

engine::GameObject* GameManager_Gauntlet::BuildStatusEffectLabel(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("StatusEffectLabel", parent);
  // Over the board and the preview card; laid out for 1280 x 720 and scaled as the board is.
  screen::MakeScreenCanvas(root, 105);
  engine::Image* holder = screen::Box(root->transform(), "Holder", {0.5f, 0.5f}, {0, 0}, STATUS_LABEL_SIZE,
                                      engine::Color(0.05f, 0.06f, 0.09f, 0.92f));
  // The box takes no pointer hits, so it does not block what lies under it.
  holder->raycastTarget = false;
  engine::Text* text = screen::Label(holder->transform(), "StatusEffectLabelText", 15, {0, 0},
                                     {STATUS_LABEL_SIZE.x - 16, STATUS_LABEL_SIZE.y - 8});
  holder->gameObject()->SetActive(false);
  // Hands back the text object, not the root. ShowStatusEffectLabel finds the box as the text's
  // parent, so the text must remain a direct child of the holder.
  return text->gameObject();
}

// There are two ways to place the label: in world space when a UI camera and a world canvas exist,
// otherwise on a screen canvas. Hiding leaves the position alone, and without a main camera the
// label appears where it last stood.
void GameManager_Gauntlet::ShowStatusEffectLabel(engine::Vector3 loc, bool on, const std::string& txt) {
  if (!_statusEffectLabelText) return;
  engine::Transform* holder = _statusEffectLabelText->transform()->parent();
  // A text without a parent acts as its own box.
  engine::GameObject* holderObject = holder ? holder->gameObject() : _statusEffectLabelText;
  engine::Camera* ui = _gm ? _gm->UICamera : nullptr;
  if (on && MainCamera && ui && WorldCanvas) {
    const engine::Vector3 point = MainCamera->WorldToScreenPoint(loc);
    const engine::Vector3 canvasAt = WorldCanvas->transform()->position();
    const engine::Vector3 camAt = ui->transform()->position();
    // The distance from the UI camera to the canvas serves as the depth at which the screen point
    // is turned back into a world position. A canvas 100 units straight ahead gives d = 100, which
    // puts the label on the canvas.
    const float d =
        std::sqrt((canvasAt.x - camAt.x) * (canvasAt.x - camAt.x) + (canvasAt.y - camAt.y) * (canvasAt.y - camAt.y) +
                  (canvasAt.z - camAt.z) * (canvasAt.z - camAt.z));
    engine::Vector3 world = ui->ScreenToWorldPoint({point.x, point.y, d});
    world.y += 8;
    holderObject->transform()->SetPosition(world);
  } else if (on && MainCamera) {
    // On a screen canvas: above the point, kept whole on the canvas's own 1280 x 720.
    const engine::Vector2 at =
        screen::CanvasPointNear(MainCamera->WorldToScreenPoint(loc), {0, STATUS_LABEL_RISE}, STATUS_LABEL_SIZE);
    if (engine::RectTransform* rt = engine::RectTransform::Of(holderObject)) rt->SetAnchoredPosition(at);
  }
  holderObject->SetActive(on);
  // The callers hand the text already in the player's language.
  if (engine::Text* text = _statusEffectLabelText->GetComponent<engine::Text>()) text->SetText(txt);
}

void GameManager_Gauntlet::OnHeroRespawn(void*, EventHeroRespawned& e) { ReviveHeard(e.Revived); }

void GameManager_Gauntlet::OnHeroRevive(void*, EventHeroRevive& e) { ReviveHeard(e.Revived); }

// Shared by respawns and revives. Nothing is heard before the battle starts or after it is over.
void GameManager_Gauntlet::ReviveHeard(HeroVisual* revived) {
  if (!_gm || _gm->IsPreGame || _gm->GameOver()) return;
  engine::Audio::PlayOneShot(HERO_REVIVED_SOUND);
  // Only a hero outside the enemy side ends the near-death overlay; an enemy's return plays the
  // sound and leaves the warning up.
  if (revived && revived->Owner() != EnemySide()) EndRedScreenOverlay();
}

void GameManager_Gauntlet::SubscribeReviveHandlers() {
  // The flag makes repeated calls harmless: the handlers are registered once until
  // UnsubscribeReviveHandlers drops them.
  if (_reviveHandlersOn) return;
  _onHeroRespawn.Keep(this, &GameManager_Gauntlet::OnHeroRespawn);
  _onHeroRevive.Keep(this, &GameManager_Gauntlet::OnHeroRevive);
  _reviveHandlersOn = true;
}

void GameManager_Gauntlet::UnsubscribeReviveHandlers() {
  if (!_reviveHandlersOn) return;
  _onHeroRespawn.Drop();
  _onHeroRevive.Drop();
  _reviveHandlersOn = false;
}

void GameManager_Gauntlet::ReviveRemoteEnemyLane(int lane) {
  HeroVisual* hero = nullptr;
  // Lanes count from 0 here but from 1 in GetInLane, so lane 2 asks for 3. The fallback serves
  // only lanes beyond the end of _enemyHeroes; an empty entry within the list goes to the error
  // below.
  if (lane >= 0 && lane < static_cast<int>(_enemyHeroes.size())) hero = _enemyHeroes[lane];
  else if (lane >= 0 && lane < 3 && EnemySide() && EnemySide()->heroes) hero = EnemySide()->heroes->GetInLane(lane + 1);
  if (!hero) {
    // A boss script naming a lane that is not there revives nobody.
    GameLog::Error("ReviveRemoteEnemyLane: no enemy hero in lane " + std::to_string(lane));
    return;
  }
  hero->Revive(1.0f, 0, true, false, 0, true);
}

void GameManager_Gauntlet::ReplaceEnemy(HeroVisual* enemyToReplace, bool isEllusive) {
  // The enemy, the stage and the roll are all checked before anything is changed, so a failure in
  // those checks leaves the enemy with its old asset and cards.
  try {
    if (!enemyToReplace) throw std::invalid_argument("no enemy to replace");
    std::shared_ptr<GauntletStage> stage = GetCurrentStage();
    if (!stage) throw std::runtime_error("there is no stage to roll from");
    // A shard battle rolls at its milestone's difficulty, any other at the roll table's.
    std::shared_ptr<GauntletWave> battle = stage->CurrentBattle;
    // Stays None for an ordinary battle, and also for a shard battle when no settings exist.
    HeroDifficulty difficulty = HeroDifficulty::None;
    if (battle && battle->ShardBattle)
      if (GlobalSettings* settings = GlobalSettings::Instance())
        difficulty = settings->GetDifficultyFromMilestone(CurrentMilestone());
    std::shared_ptr<HeroAsset> rolled = stage->Roll(difficulty, isEllusive);
    if (!rolled) throw std::runtime_error("no enemy could be rolled");
    const std::string oldName = enemyToReplace->heroAsset ? enemyToReplace->heroAsset->name : std::string("none");
    GameLog::Normal("Changing " + oldName + " to " + rolled->name);
    enemyToReplace->heroAsset = rolled;
    Player* owner = enemyToReplace->Owner();
    // The card objects are destroyed while the row still lists them; once it is emptied they could
    // not be reached from here.
    if (HandVisual* row = enemyToReplace->handVis) {
      for (engine::GameObject* card : row->CardsInHand)
        if (card) engine::Destroy(card);
      row->RemoveAllCards();
    }
    // The hero's card list, deck and hand are emptied as well, so that cards of the old enemy do
    // not mix with the new one's.
    enemyToReplace->heroCards.clear();
    if (owner && owner->decks)
      if (HeroDeck* deck = owner->decks->Get(enemyToReplace)) deck->Clear();
    if (owner && owner->hand)
      if (HeroHand* hand = owner->hand->Get(enemyToReplace)) hand->Cards().clear();
    // Reads the hero's asset, so it has to follow the assignment of the rolled one.
    enemyToReplace->LoadHeroInfoFromAsset(false, false);
    if (owner && owner->decks && _gm)
      if (HeroDeck* deck = owner->decks->Get(enemyToReplace)) {
        // The deck is filled from the new asset first and built afterwards, from the emptied state
        // left above.
        _gm->LoadHerosCards(*rolled, deck);
        deck->Build();
      }
  } catch (const std::exception&) {
    GameLog::Normal("Failed to set a new enemy asset. Enemy will respawn as same enemy.");
  }
}

int GameManager_Gauntlet::ReturnWoundedDmg(int amount) const {
  // Zero or negative damage causes no wound. Any positive amount gives at least 1: at the fallback
  // of 0.2, 12 damage gives 2.4, rounded to 2, while 1 damage gives 0.2, which rounds to 0 and is
  // raised to 1.
  if (amount < 1) return 0;
  auto economy = EconomyAsset::Get();
  const float percent = economy ? economy->Wound_Damage_Percent : 0.2f;
  return std::max(1, engine::Mathf::RoundToInt(percent * static_cast<float>(amount)));
}
