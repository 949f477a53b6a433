// The battle hero's small resources: action points, fury with its bar and the ultimate card it
// unlocks, and the legacy real-time energy.

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_context.h"
#include "battle/battle_run_hooks.h"
#include "battle/card_logic.h"
#include "battle/hero_deck.h"
#include "battle/hero_effects.h"
#include "battle/hero_status.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "board/hero_visual_rules.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/world/particle_system.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/characters/id_holder.h"
#include "foundation/events/all_event_records.h"
#include "foundation/helpers/shown.h"
#include "foundation/log/game_log.h"
#include "spells/game_fx_manager.h"
#include "status/base_status_effect.h"

namespace {

// The ultimate of the hero's asset, whatever the deck holds: the fury bar is the asset's.
std::shared_ptr<CardAsset> AssetUltimate(const HeroVisual& hero) {
  return hero.heroAsset ? hero.heroAsset->Ultimate() : nullptr;
}

}  // namespace

// ---- action points ----

void HeroVisual::SetHeroAP(int ap) {
  // Caps the upper end only. Code that writes _heroAP directly, as Revive does, has to call
  // UpdateAP itself or the bubbles and the label go stale.
  _heroAP = ap < MaxHeroAP ? ap : MaxHeroAP;
  UpdateAP();
}

// Overload stacks count as extra points to spend and may lift the result above MaxHeroAP: 2 points
// with 3 stacks give 5. The bubbles and the label show _heroAP alone.
int HeroVisual::HeroUsableAP() const {
  int usable = _heroAP;
  if (_effects && _effects->Has(HeroEffects::Overload))
    usable += BaseStatusEffect::GetStackCount(EffectID::Overload, _id);
  return usable;
}

// With 2 points, a maximum of 3 and five bubbles, the first two are lit, the third is dim and the
// last two are hidden.
void HeroVisual::UpdateAP() {
  for (size_t i = 0; i < view._heroAPBubbles.size(); ++i) {
    engine::Image* bubble = view._heroAPBubbles[i];
    if (!bubble) continue;
    const int n = static_cast<int>(i);
    if (n < _heroAP) {
      bubble->SetSprite(view._heroAPBubble_ON);
      bubble->SetColor(engine::Color(0.45f, 0.85f, 1, 1));
      // The particle list may be shorter than the bubble list. The effect plays for each lit
      // bubble on each update, not just for newly gained points.
      if (i < view._heroAPBubblePFX.size() && view._heroAPBubblePFX[i]) view._heroAPBubblePFX[i]->Play();
    } else {
      // A spent point stays in its place, dim, so full and empty tell apart at a glance.
      bubble->SetSprite(view._heroAPBubble_OFF);
      bubble->SetColor(engine::Color(0.22f, 0.24f, 0.3f, 1));
    }
    bubble->gameObject()->SetActive(n < MaxHeroAP);
  }
  // Put together directly: the general formatter's parsing is most of what a change of points
  // costs.
  if (view.HeroAPText) view.HeroAPText->SetText("AP " + std::to_string(_heroAP) + "/" + std::to_string(MaxHeroAP));
  // Which cards can be paid for depends on the points, so the highlights are refreshed with them.
  if (_owner) _owner->HighlightPlayableCards(false);
}

// ---- fury and the fury bar ----

void HeroVisual::SetHeroFury(int fury) {
  // Blind and NoFuryGain block gains but let losses through: at 3 fury, a call with 5 leaves 3 and
  // a call with 1 gives 1. Spending and resetting fury therefore still work.
  if (_effects && (_effects->Has(HeroEffects::Blind) || _effects->Has(HeroEffects::NoFuryGain)))
    fury = fury < _heroFury ? fury : _heroFury;
  _heroFury = fury < MaxFury ? fury : MaxFury;
  UpdateUltDrawTicks(_heroFury);
}

// Lights the first count ticks out of the ultimate's cost. With a cost of 5, a count of 7 is cut
// to 5 and the bar is full; a count of 3 lights three ticks and hides the full-bar effects and the
// button.
void HeroVisual::UpdateUltDrawTicks(int count) {
  auto ult = AssetUltimate(*this);
  if (!ult) return;
  const int cost = ult->UltimateCost;
  if (count < 0) count = 0;
  if (count > cost) count = cost;
  for (int i = 0; i < cost && i < static_cast<int>(view.UltDrawTicks.size()); ++i)
    if (engine::Image* tick = view.UltDrawTicks[static_cast<size_t>(i)]) tick->SetEnabled(i < count);
  if (count < cost) {
    Show(view.UltBarFullSurround, false);
    Show(view.UltBarFullFire, false);
    Show(view.UltReadyButton, false);
    return;
  }
  Show(view.UltBarFullSurround, true);
  Show(view.UltBarFullFire, true);
  // A full bar alone does not offer the button: the ultimate must not be in hand already, and the
  // hero must not be on the remote side.
  bool ultInHand = false;
  for (auto [id, ultimate] : hero_rules::HandCards(this)) ultInHand = ultInHand || ultimate;
  Show(view.UltReadyButton, !ultInHand && !BattleContext::IsRemoteSide(_owner));
}

void HeroVisual::SetupUltBar() { StartCoroutine(SetUltBarCO()); }

// Lays the bar out over several frames, since the layout needs a frame to react to each change.
// The local pointer keeps the ultimate's asset alive across the waits. A hero without an ultimate
// keeps its bar and MaxFury untouched.
engine::Routine HeroVisual::SetUltBarCO() {
  auto ult = AssetUltimate(*this);
  if (!ult) co_return;
  Show(view.UltBar, true);
  // Set before the first wait, so fury changed during the setup is already capped by it. A cost of
  // 0 falls back to the default, as a cap of 0 would hold fury at 0.
  MaxFury = ult->UltimateCost != 0 ? ult->UltimateCost : DEFAULT_MAX_FURY;
  co_await engine::EndOfFrame{};

  if (view.UldDrawBGTickLayout) view.UldDrawBGTickLayout->SetEnabled(true);
  if (view.UldDrawTickLayout) view.UldDrawTickLayout->SetEnabled(true);
  co_await engine::EndOfFrame{};

  // Every tick is switched off first so that ticks left from a costlier ultimate do not take up
  // room in the layout.
  for (auto* ticks : {&view.UltDrawBGTicks, &view.UltDrawTicks})
    for (engine::Image* tick : *ticks)
      if (tick) {
        tick->gameObject()->SetActive(false);
        tick->SetEnabled(false);
      }
  co_await engine::EndOfFrame{};

  // With a cost of 3, the first three backgrounds and the first three fills come on. A cost beyond
  // the end of a list just uses the ticks there are.
  for (int i = 0; i < ult->UltimateCost; ++i)
    for (auto* ticks : {&view.UltDrawBGTicks, &view.UltDrawTicks})
      if (i < static_cast<int>(ticks->size()))
        if (engine::Image* tick = (*ticks)[static_cast<size_t>(i)]) {
          tick->gameObject()->SetActive(true);
          tick->SetEnabled(true);
        }
  co_await engine::EndOfFrame{};

  // The arranged ticks stay where the layout put them.
  if (view.UldDrawBGTickLayout) view.UldDrawBGTickLayout->SetEnabled(false);
  if (view.UldDrawTickLayout) view.UldDrawTickLayout->SetEnabled(false);
  co_await engine::EndOfFrame{};

  // Only the fills are turned off, and only their images: the objects stay active in their places,
  // and UpdateUltDrawTicks later switches the images alone.
  for (engine::Image* tick : view.UltDrawTicks)
    if (tick) tick->SetEnabled(false);
  co_await engine::EndOfFrame{};

  // Also drops fury gained while the bar was being set up, and brings the ticks, effects and
  // button in line with an empty bar.
  SetHeroFury(0);
}

// ---- the ultimate card ----

std::shared_ptr<CardAsset> HeroVisual::heroUltimate() const { return heroDeck ? heroDeck->Ultimate() : nullptr; }

// Draws the ultimate of the deck, not of the asset. Returns null without drawing when there is
// none, when it is in hand, or when the deck's next draw already contains it, so it is not drawn
// twice.
std::shared_ptr<CardLogic> HeroVisual::DrawUlt() {
  auto ult = heroUltimate();
  if (!ult) return nullptr;
  for (auto [id, ultimate] : hero_rules::HandCards(this))
    if (ultimate) return nullptr;
  // heroDeck needs no check here: heroUltimate returns a card only when there is a deck.
  if (heroDeck->DrawNextContainsUlt(ult)) return nullptr;
  Show(view.UltReadyButton, false);
  return _owner ? _owner->DrawACard(this, 0, false, ult, false) : nullptr;
}

// The check for local control guards the click alone; code calling DrawUlt directly passes it by.
void HeroVisual::OnClick_DrawUlt() {
  if (hero_rules::LocalControlsOn()) DrawUlt();
}

// Removes one ultimate at most, the last in the hand's list, and does nothing when the deck has
// none.
void HeroVisual::DestroyUlt() {
  if (!heroUltimate()) return;
  auto cards = hero_rules::HandCards(this);
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    if (!it->second) continue;
    const int cardID = it->first;
    engine::GameObject* card = nullptr;
    try {
      card = IDHolder::GetObjectWithID(cardID);
    } catch (const std::exception& e) {
      // The card leaves all the same; its effect plays where its hero stands.
      GameLog::Warning("DestroyUlt: the ultimate card " + std::to_string(cardID) + " has no object: " + e.what());
    }
    // The effect is placed now, while the card's destruction is only queued, so the card's
    // position can still be read.
    if (GameFXManager* fx = GameFXManager::Instance)
      GameFXManager::Place(fx->FXDestroyUltCard(), card ? card->transform()->position() : transform()->position(),
                           engine::Quaternion::identity());
    hero_rules::QueueDestroyCard(cardID, hero_rules::SideID(_owner), true);
    // Once the queued destruction has run, the card in hand no longer blocks DrawUlt, so a
    // player's hero is offered the button again.
    if (IsPlayer()) Show(view.UltReadyButton, true);
    return;
  }
}

void HeroVisual::OnHoverToggle_UltButton(bool on) {
  BattleRunHooks& run = BattleRunHooks::Current();
  // Closing comes before the ultimate is looked up, so an open preview closes even if the deck has
  // lost its ultimate meanwhile.
  if (!on) {
    run.TogglePreviewCard(false, false, true);
    return;
  }
  auto ult = heroUltimate();
  if (!ult) return;
  run.SetPreviewCard(ult, this, true);
  run.TogglePreviewCard(true, true, true);
}

// Passes on changes only. If the button is disabled under the pointer, OnDisable closes the
// preview and a later exit event does nothing.
void UltReadyButtonHover::Toggle(bool on) {
  if (on == _previewing) return;
  _previewing = on;
  if (hero) hero->OnHoverToggle_UltButton(on);
}

void UltReadyButtonHover::OnPointerEnter(engine::PointerEventData&) { Toggle(true); }
void UltReadyButtonHover::OnPointerExit(engine::PointerEventData&) { Toggle(false); }
void UltReadyButtonHover::OnDisable() { Toggle(false); }

// ---- energy ----

void HeroVisual::SetEnergy(float value) {
  // Clamping assigns _maxEnergy itself, so the exact comparison below reliably reports a full bar:
  // 12 with a maximum of 10 is stored as 10 and reported as full.
  _currentEnergy = value < 0 ? 0 : value > _maxEnergy ? _maxEnergy : value;
  BaseEvent<EventHeroEnergy>::Trigger(this, *EventHeroEnergy::Next(this, _currentEnergy, _currentEnergy == _maxEnergy));
}
