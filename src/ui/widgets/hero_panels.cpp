// The hero panels of the run's screens (hero_panels.h).

#include "ui/widgets/hero_panels.h"

#include <algorithm>
#include <cmath>

#include "battle/game_manager.h"
#include "battle/hero_artifacts.h"
#include "battle/hero_deck.h"
#include "battle/hero_status.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/hero_visual.h"
#include "commands/card_commands.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/events/records_heroes.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/squad.h"
#include "ui/popups/spirit_card.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Transform;

namespace {

const Color PANEL_COLOR(0.1f, 0.11f, 0.15f, 0.96f);
const Color CAPTION_COLOR(0.62f, 0.66f, 0.74f, 1);
const Color HEALTH_COLOR(0.3f, 0.75f, 0.3f, 1);
const Color HEALTH_BG_COLOR(0.75f, 0.2f, 0.2f, 1);
const Color HEALABLE_COLOR(0.22f, 0.22f, 0.26f, 1);
const Color INJURY_COLOR(0.8f, 0.15f, 0.2f, 1);
const Color EMPTY_COLOR(0.25f, 0.27f, 0.35f, 1);

// Finds the local player's hero by the identity of its asset object, not by ID. The first match
// wins, and the result is null when there is no game, local player or hero list.
HeroVisual* LocalHeroWithAsset(const HeroAsset* asset) {
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  if (!asset || !local || !local->heroes) return nullptr;
  for (HeroVisual* h : local->heroes->List())
    if (h && h->heroAsset.get() == asset) return h;
  return nullptr;
}

// A caption and its value label in one row of a panel.
Text* StatRow(Transform* parent, const std::string& name, const std::string& caption, float left, float y) {
  // Labels are placed by their centre, hence the half widths. With left at -152 the caption is
  // centred at -106 and the value at -37, so the value ends at -14, short of the right column.
  constexpr float CAPTION_W = 92, VALUE_W = 46;
  Text* cap = screen::Label(parent, name + "Caption", 14, {left + CAPTION_W / 2, y}, {CAPTION_W, 20});
  cap->SetText(caption);
  cap->SetColor(CAPTION_COLOR);
  cap->SetAlignment(engine::TextAnchor::MiddleLeft);
  Text* value = screen::Label(parent, name, 14, {left + CAPTION_W + VALUE_W / 2, y}, {VALUE_W, 20});
  value->SetAlignment(engine::TextAnchor::MiddleRight);
  return value;
}

std::string Percent(float fraction) { return engine::Format("{0}%", static_cast<int>(std::lround(fraction * 100))); }

}  // namespace

// ---------------------------------------------------------------- stats panel

UIGauntletHeroStats* UIGauntletHeroStats::Create(Transform* parent, const std::string& name) {
  GameObject* root = screen::Box(parent, name, {0.5f, 0.5f}, {0, 0}, {320, 240}, PANEL_COLOR)->gameObject();
  auto* s = root->AddComponent<UIGauntletHeroStats>();
  Transform* t = root->transform();
  // Left column: the hero's own stats; right column: its schools.
  constexpr float LEFT = -152;
  s->_healthLbl = StatRow(t, "Health", Localizer::Get("HeroStats_Health"), LEFT, 98);
  s->_armorLbl = StatRow(t, "Armor", Localizer::Get("HeroStats_Armor"), LEFT, 76);
  s->_wardLbl = StatRow(t, "Ward", Localizer::Get("HeroStats_Ward"), LEFT, 54);
  s->_intellegenceLbl = StatRow(t, "Intelligence", Localizer::Get("HeroStats_Intelligence"), LEFT, 32);
  s->_cardDrawLbl = StatRow(t, "CardDraw", Localizer::Get("HeroStats_CardDraw"), LEFT, 10);
  // This order must match the resist and power arrays in LoadStatsForHero, which fill the labels
  // by the same index.
  const char* schools[] = {"Arcana", "Elemental", "Light", "Nature", "Void"};
  Text* head = screen::Label(t, "SchoolsHeader", 14, {84, 98}, {148, 20});
  head->SetText(Localizer::Get("HeroStats_ResistPower"));
  head->SetColor(CAPTION_COLOR);
  for (size_t i = 0; i < 5; ++i) {
    // The five rows fall at 76, 54, 32, 10 and -12, in steps of 22 like the left column, so both
    // columns line up.
    const float y = 76 - static_cast<float>(i) * 22;
    Text* cap = screen::Label(t, std::string(schools[i]) + "Caption", 14, {32, y}, {76, 20});
    cap->SetText(Localizer::Get(std::string("ComboType_") + schools[i]));
    cap->SetColor(CAPTION_COLOR);
    cap->SetAlignment(engine::TextAnchor::MiddleLeft);
    s->_resistLbls[i] = screen::Label(t, std::string("Resist") + schools[i], 14, {96, y}, {44, 20});
    s->_powerLbls[i] = screen::Label(t, std::string("Power") + schools[i], 14, {138, y}, {40, 20});
  }
  // The stat shards the hero carries, along the bottom.
  s->_shardFragmentDisplayHolder = GameObject::Create("StatShards", t);
  // The holder spans -36 to -116, below the last school row and inside the panel's lower edge at
  // -120. Its children are the record of which shards are shown; no separate list is kept.
  screen::Place(s->_shardFragmentDisplayHolder, {0.5f, 0.5f}, {0, -76}, {312, 80});
  return s;
}

void UIGauntletHeroStats::LoadStatsForHero(HeroVisual* hero) {
  // A hero without an asset has no base values to compare with, so the panel hides itself. Nothing
  // here shows it again; that is left to ToggleStats.
  if (!hero || !hero->heroAsset) {
    gameObject()->SetActive(false);
    return;
  }
  HeroStatus* s = hero->Effects();
  // Without a status the labels keep what they showed before.
  if (!s) return;
  const HeroAsset& asset = *hero->heroAsset;
  // Puts the RAISED prefix before a value above its base and, where lowerShown is set, the LOWERED
  // prefix before one below it. A maximum health of 35 on a base of 30 is raised, one of 25 is
  // lowered. Armor and ward below their base stay plain.
  auto signedText = [](int value, int base, bool lowerShown) {
    if (value > base) return RAISED + std::to_string(value);
    if (value < base && lowerShown) return LOWERED + std::to_string(value);
    return std::to_string(value);
  };
  if (_healthLbl) _healthLbl->SetText(signedText(hero->MaxHealth(), asset.MaxHealth, true));
  if (_armorLbl) _armorLbl->SetText(signedText(s->BaseArmor, asset.BaseArmor, false));
  if (_wardLbl) _wardLbl->SetText(signedText(s->BaseWard, asset.BaseWard, false));
  // Intelligence is measured against 0, so a bonus shows as raised and a penalty as lowered.
  if (_intellegenceLbl) _intellegenceLbl->SetText(signedText(s->IntelligenceFlat(), 0, true));
  if (_cardDrawLbl) _cardDrawLbl->SetText(signedText(hero->StartAbilityCards(), asset.StartingCardDraw, true));
  const float resist[] = {hero->ResistArcana(), hero->ResistElemental(), hero->ResistLight(), hero->ResistNature(),
                          hero->ResistVoid()};
  const float power[] = {s->ArcanaPowerPercent, s->ElementalPowerPercent, s->LightPowerPercent, s->NaturePowerPercent,
                         s->VoidPowerPercent};
  for (size_t i = 0; i < 5; ++i) {
    if (_resistLbls[i]) _resistLbls[i]->SetText(Percent(resist[i]));
    if (_powerLbls[i]) _powerLbls[i]->SetText(Percent(power[i]));
  }
}

void UIGauntletHeroStats::AddBoonDisplay(const std::shared_ptr<ArtifactAsset>& a) {
  if (!a || !_shardFragmentDisplayHolder) return;
  // Counted before the new display is created, because Create puts it under the same holder and it
  // would count itself. The first three land at minus one step, 0 and plus one step.
  const size_t n = Displays().size();
  UIGauntletStatShardDisplay* d = UIGauntletStatShardDisplay::Create(_shardFragmentDisplayHolder->transform());
  // Laid side by side from the left, three to a row.
  const float step = UIGauntletStatShardDisplay::SIZE.x + 4;
  engine::RectTransform::Of(d->gameObject())->SetAnchoredPosition({-step + static_cast<float>(n % 3) * step, 0});
  d->Show(a);
}

void UIGauntletHeroStats::RemoveBoon(const std::shared_ptr<ArtifactAsset>& a) {
  // Matches the same asset object and takes off one display per call, so a second copy of the
  // shard stays. Displays returns its own vector, which destroying a child does not disturb.
  for (UIGauntletStatShardDisplay* d : Displays())
    if (d->Artifact == a) {
      engine::DestroyImmediate(d->gameObject());
      return;
    }
}

void UIGauntletHeroStats::ClearBoonDisplay() {
  if (!_shardFragmentDisplayHolder) return;
  Transform* t = _shardFragmentDisplayHolder->transform();
  // Walked from the last child to the first, so that removing one does not shift the indices still
  // to be visited.
  for (int i = t->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(t->GetChild(i)->gameObject());
}

std::vector<UIGauntletStatShardDisplay*> UIGauntletHeroStats::Displays() const {
  std::vector<UIGauntletStatShardDisplay*> out;
  if (!_shardFragmentDisplayHolder) return out;
  Transform* t = _shardFragmentDisplayHolder->transform();
  // Built afresh from the holder's children on each call, so it cannot fall out of step with what
  // is on the panel. Children without the display component are passed over.
  for (int i = 0; i < t->childCount(); ++i)
    if (auto* d = t->GetChild(i)->gameObject()->GetComponent<UIGauntletStatShardDisplay>()) out.push_back(d);
  return out;
}

// ---------------------------------------------------------------- hero panel

UIGauntletHeroMini* UIGauntletHeroMini::Create(Transform* parent, const std::string& name, bool withStats) {
  GameObject* root = screen::Box(parent, name, {0.5f, 0.5f}, {0, 0}, {220, 64}, PANEL_COLOR)->gameObject();
  auto* m = root->AddComponent<UIGauntletHeroMini>();
  Transform* t = root->transform();
  m->_heroPortrait = screen::Box(t, "Portrait", {0.5f, 0.5f}, {-82, 0}, {52, 52}, Color(1, 1, 1, 1));
  m->_heroPortrait->SetPreserveAspect(true);
  // A child of the portrait, so the class icon moves and hides with it.
  m->_classIcon =
      screen::Box(m->_heroPortrait->transform(), "ClassIcon", {0.5f, 0.5f}, {-20, -20}, {18, 18}, Color(1, 1, 1, 1));
  m->_heroName = screen::Label(t, "Name", 15, {26, 16}, {150, 22});
  m->_heroName->SetOverflow(engine::TextOverflow::Ellipsis);
  // The health bar: the healable part behind, the present health, and the health after a preview.
  m->_healthBar = GameObject::Create("HealthBar", t);
  screen::Place(m->_healthBar, {0.5f, 0.5f}, {26, -12}, {150, 22});
  // Makes one layer of the bar. The three layers share a place and size and differ in how far they
  // are filled. They take no pointer.
  auto fill = [&](const char* n, const Color& c) {
    Image* img = screen::Box(m->_healthBar->transform(), n, {0.5f, 0.5f}, {0, 0}, {150, 22}, c);
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(engine::FillMethod::Horizontal);
    img->raycastTarget = false;
    return img;
  };
  // Creation order is drawing order here: the healable layer lies at the back, then the red one,
  // then the green. Changing it would hide the strip that ShowPreviewDamage uncovers.
  m->_healthHealableBarBGImage = fill("Healable", HEALABLE_COLOR);
  m->_healthBarBGImage = fill("HealthBG", HEALTH_BG_COLOR);
  m->_healthBarImage = fill("Health", HEALTH_COLOR);
  m->_healthText = screen::Label(m->_healthBar->transform(), "HealthText", 14, {0, 0}, {150, 22});
  // The pile counts in the bar's place.
  m->_drawDiscardPile = GameObject::Create("Piles", t);
  // Same place and size as the health bar, which is why ToggleDrawDiscardPile shows one and hides
  // the other.
  screen::Place(m->_drawDiscardPile, {0.5f, 0.5f}, {26, -12}, {150, 22});
  // The listeners hold a Ref and test it before each call, so a click does nothing once the panel
  // is gone.
  engine::Ref<UIGauntletHeroMini> self = m;
  engine::Button* draw = screen::TextButton(m->_drawDiscardPile->transform(), "DrawPile", {0.5f, 0.5f}, {-38, 0},
                                            {72, 22}, "", 14, &m->_drawPileText);
  draw->onClick.AddListener([self] {
    if (self) self->OnDrawPile_Clicked();
  });
  engine::Button* discard = screen::TextButton(m->_drawDiscardPile->transform(), "DiscardPile", {0.5f, 0.5f}, {38, 0},
                                               {72, 22}, "", 14, &m->_discardPileText);
  discard->onClick.AddListener([self] {
    if (self) self->OnDiscardPile_Clicked();
  });
  m->_drawDiscardPile->SetActive(false);
  // The marks stand 10 apart from x -56, start hidden, and are switched together by
  // RefreshInjuries. They show that the hero is injured, not how often.
  for (int i = 0; i < INJURY_EFFECTS; ++i) {
    Image* mark = screen::Box(t, "Injury" + std::to_string(i + 1), {0.5f, 0.5f},
                              {-56.0f + static_cast<float>(i) * 10, 24}, {8, 8}, INJURY_COLOR);
    mark->raycastTarget = false;
    mark->gameObject()->SetActive(false);
    m->_injuryEffects.push_back(mark->gameObject());
  }
  if (withStats) {
    m->_stats = UIGauntletHeroStats::Create(t);
    // Half of this panel's height, 32, plus half of the stats panel's 240 puts the stats panel's
    // top edge on this panel's bottom edge.
    engine::RectTransform::Of(m->_stats->gameObject())->SetAnchoredPosition({0, -32 - 120});
    m->_stats->gameObject()->SetActive(false);
  }
  return m;
}

HeroVisual* UIGauntletHeroMini::Hero() const { return _hero.get(); }
UIGauntletHeroStats* UIGauntletHeroMini::Stats() const { return _stats.get(); }

// Events are heard only while the panel is enabled. Changes made meanwhile are not caught up on
// here, so pile counts and injury marks stay as they were until the next refresh.
void UIGauntletHeroMini::OnEnable() { Subscribe(true); }
void UIGauntletHeroMini::OnDisable() { Subscribe(false); }
void UIGauntletHeroMini::OnDestroy() { Subscribe(false); }

void UIGauntletHeroMini::Subscribe(bool on) {
  if (on) {
    _onDeckChanged.Keep(this, &UIGauntletHeroMini::OnDeckChanged);
    _onInjuryReceived.Keep(this, &UIGauntletHeroMini::OnInjuryReceived);
    _onInjuryRemoved.Keep(this, &UIGauntletHeroMini::OnInjuryRemoved);
  } else {
    // A disabled panel that is then destroyed comes through here twice, so dropping has to be
    // harmless when nothing is held.
    _onDeckChanged.Drop();
    _onInjuryReceived.Drop();
    _onInjuryRemoved.Drop();
  }
}

void UIGauntletHeroMini::SetHeroStats(HeroVisual* hv) {
  // Kept even when null, which turns the damage preview, the pile buttons and the event handlers
  // into no-ops. The labels and pictures of the previous hero are not cleared.
  _hero = hv;
  if (!hv || !hv->heroAsset) return;
  const HeroAsset& asset = *hv->heroAsset;
  if (_heroName) _heroName->SetText(asset.Localized_Name());
  if (_healthText) _healthText->SetText(std::to_string(hv->Health()));
  // A maximum of 0 gives an empty bar instead of a division by zero. Otherwise 15 of 30 health
  // fills half.
  const float fraction =
      hv->MaxHealth() > 0 ? static_cast<float>(hv->Health()) / static_cast<float>(hv->MaxHealth()) : 0;
  if (_healthBarImage) _healthBarImage->SetFillAmount(fraction);
  // Giving the red layer the same length as the green one hides it, which also ends a damage
  // preview.
  if (_healthBarBGImage) _healthBarBGImage->SetFillAmount(fraction);
  if (_healthHealableBarBGImage) _healthHealableBarBGImage->SetFillAmount(1);
  if (_heroPortrait) _heroPortrait->SetSprite(Art::PortraitOf(asset));
  if (_classIcon)
    if (GlobalSettings* gs = GlobalSettings::Instance()) _classIcon->SetSprite(gs->GetClassIcon(asset.Class));
  // The stats are filled even while their panel is hidden; this does not open it.
  if (UIGauntletHeroStats* stats = _stats.get()) stats->LoadStatsForHero(hv);
}

void UIGauntletHeroMini::ToggleDrawDiscardPile(bool on) {
  // The piles and the bar share one spot, so exactly one of them is on after this.
  Show(_drawDiscardPile, on);
  Show(_healthBar, !on);
  // The counts as they stand now, not as the last deck change left them.
  if (on) RefreshPiles();
}

void UIGauntletHeroMini::ToggleStats(bool on) {
  UIGauntletHeroStats* stats = _stats.get();
  if (!stats) return;
  // Loaded before the panel is switched on, so that it opens with the hero's present numbers.
  stats->LoadStatsForHero(_hero.get());
  stats->gameObject()->SetActive(on);
}

// The stats panel exists only when Create was given withStats. Without it, this and the next two
// methods do nothing.
void UIGauntletHeroMini::AddBoonDisplay(const std::shared_ptr<ArtifactAsset>& a) {
  if (UIGauntletHeroStats* stats = _stats.get()) stats->AddBoonDisplay(a);
}
void UIGauntletHeroMini::RemoveBoonDisplay(const std::shared_ptr<ArtifactAsset>& a) {
  if (UIGauntletHeroStats* stats = _stats.get()) stats->RemoveBoon(a);
}
void UIGauntletHeroMini::ClearBoonDisplay() {
  if (UIGauntletHeroStats* stats = _stats.get()) stats->ClearBoonDisplay();
}

// Only the display changes; the hero's health is untouched. With 20 of 40 health and an amount of
// 5, the text shows a red 15, the green layer falls to 0.375 and the red one stays at 0.5, so the
// strip between them is the loss. An amount of 0 brings back the plain number.
void UIGauntletHeroMini::ShowPreviewDamage(int amount) {
  HeroVisual* hero = _hero.get();
  if (!hero) return;
  const int health = hero->Health(), max = hero->MaxHealth();
  // Damage beyond the present health shows 0, not a negative number.
  const int h = std::max(0, health - amount);
  if (_healthText) _healthText->SetText(h < health ? engine::Format("<color=red>{0}</color>", h) : std::to_string(h));
  // Stands in for a maximum of 0 or less so that the divisions below stay valid.
  const float denom = max > 0 ? static_cast<float>(max) : 1.0f;
  if (_healthBarImage) _healthBarImage->SetFillAmount(static_cast<float>(h) / denom);
  if (_healthBarBGImage) _healthBarBGImage->SetFillAmount(static_cast<float>(health) / denom);
}

void UIGauntletHeroMini::OnDrawPile_Clicked() {
  // The click only queues a command, so its effect comes when the queue reaches it.
  // OnDiscardPile_Clicked differs only in the pile it names.
  if (HeroVisual* hero = _hero.get())
    std::make_shared<DeckManipulatorCommand>(hero, DeckManipulatorCards::Draw, DeckManipulatorLocation::None,
                                             DeckManipulatorEffect::Single_RemoveSelected)
        ->AddToQueue();
}

void UIGauntletHeroMini::OnDiscardPile_Clicked() {
  if (HeroVisual* hero = _hero.get())
    std::make_shared<DeckManipulatorCommand>(hero, DeckManipulatorCards::Discard, DeckManipulatorLocation::None,
                                             DeckManipulatorEffect::Single_RemoveSelected)
        ->AddToQueue();
}

void UIGauntletHeroMini::OnDeckChanged(void*, EventDeckChanged& e) {
  HeroVisual* hero = _hero.get();
  // The event can concern another character, whose deck must not change this panel's counts.
  if (hero && e.Target == static_cast<ICharacter*>(hero)) RefreshPiles();
}

// Reads the sizes from the deck instead of counting changes, so missed events do no lasting harm.
// Without a deck the old texts stay.
void UIGauntletHeroMini::RefreshPiles() {
  HeroVisual* hero = _hero.get();
  if (!hero || !hero->heroDeck) return;
  if (_drawPileText) _drawPileText->SetText(std::to_string(hero->heroDeck->DrawPile().size()));
  if (_discardPileText) _discardPileText->SetText(std::to_string(hero->heroDeck->DiscardPile().size()));
}

// Gaining and losing an injury share one refresh, since the marks are set from the deck and not
// from the event.
void UIGauntletHeroMini::OnInjuryReceived(void*, EventHeroRecievedInjury& e) { RefreshInjuries(e.Hero); }
void UIGauntletHeroMini::OnInjuryRemoved(void*, EventHeroRemovedInjury& e) { RefreshInjuries(e.Hero); }

void UIGauntletHeroMini::RefreshInjuries(const HeroAsset* asset) {
  HeroVisual* hero = _hero.get();
  // Another hero's injury leaves this panel as it is.
  if (!hero || !hero->heroAsset || !asset || asset->ID != hero->heroAsset->ID) return;
  // The deck must already be changed when the event arrives. If one of two injuries is removed,
  // the marks stay on until the deck holds none.
  const bool injured = hero->heroDeck && hero->heroDeck->ContainsInjury();
  for (GameObject* fx : _injuryEffects) Show(fx, injured);
}

// ---------------------------------------------------------------- hero pick panel

UIGauntletHeroSelect* UIGauntletHeroSelect::Create(Transform* parent) {
  GameObject* root = screen::Box(parent, "HeroSelect", {0.5f, 0.5f}, {0, 0}, {420, 220}, PANEL_COLOR)->gameObject();
  // Hidden before the component is added, so the panel is built out of sight and OnEnable does its
  // reset when the panel is shown.
  root->SetActive(false);
  auto* s = root->AddComponent<UIGauntletHeroSelect>();
  Transform* t = root->transform();
  for (size_t i = 0; i < 3; ++i) {
    // The places stand at x -130, 0 and 130. The index is made an int before 1 is taken off,
    // because an unsigned 0 minus 1 would wrap to a huge number.
    s->_heroImages[i] =
        screen::Box(t, "Hero" + std::to_string(i + 1), {0.5f, 0.5f},
                    {static_cast<float>(static_cast<int>(i) - 1) * 130, 30}, {110, 110}, Color(1, 1, 1, 1));
    s->_heroImages[i]->SetPreserveAspect(true);
  }
  s->_defaultImage = GameObject::Create("DefaultPicture", t);
  s->_defaultImage->SetActive(false);
  engine::Ref<UIGauntletHeroSelect> self = s;
  engine::Button* back =
      screen::TextButton(t, "Back", {0.5f, 0.5f}, {-80, -78}, {140, 40}, Localizer::Get("HeroSelect_Back"), 18);
  back->onClick.AddListener([self] {
    if (self) self->OnBack_Clicked();
  });
  s->_startBtn =
      screen::TextButton(t, "Start", {0.5f, 0.5f}, {80, -78}, {140, 40}, Localizer::Get("HeroSelect_Start"), 18);
  s->_startBtn->onClick.AddListener([self] {
    if (self) self->OnStart_Clicked();
  });
  return s;
}

void UIGauntletHeroSelect::OnEnable() {
  // Each showing starts with no picks, and CheckTeam then switches Start off.
  _heroesPicked = {};
  CheckTeam();
  // Every place shows the empty picture until a hero is picked for it.
  for (Image* img : _heroImages)
    if (img) {
      img->SetSprite("");
      img->SetColor(EMPTY_COLOR);
    }
}

void UIGauntletHeroSelect::SetHero(int slot, const std::shared_ptr<HeroAsset>& hero) {
  // The slot is used as an index without a check, so callers must pass 0, 1 or 2.
  const size_t k = static_cast<size_t>(slot);
  if (hero && _heroImages[k]) {
    _heroImages[k]->SetSprite(Art::PortraitOf(*hero));
    // White shows the portrait in its own colours; the empty tint set by OnEnable would darken it.
    _heroImages[k]->SetColor(Color(1, 1, 1, 1));
  }
  _heroesPicked[k] = true;
  CheckTeam();
}

void UIGauntletHeroSelect::CheckTeam() {
  // One picked hero is enough: false, true, false turns Start on.
  if (_startBtn)
    _startBtn->interactable = std::any_of(_heroesPicked.begin(), _heroesPicked.end(), [](bool b) { return b; });
}

// Hiding does not clear the picks; the next OnEnable does.
void UIGauntletHeroSelect::OnBack_Clicked() { gameObject()->SetActive(false); }

void UIGauntletHeroSelect::OnStart_Clicked() { Settings::GameMode = GameModeID::Gauntlet; }

// ---------------------------------------------------------------- hero entry and confirmation

UIGauntletAssignArtifact* UIGauntletAssignArtifact::Create(Transform* parent) {
  GameObject* root = screen::Box(parent, "AssignArtifact", {0.5f, 0.5f}, {0, 0}, {420, 150}, PANEL_COLOR)->gameObject();
  // Stays hidden until Show has a question to ask.
  root->SetActive(false);
  auto* a = root->AddComponent<UIGauntletAssignArtifact>();
  a->_label = screen::Label(root->transform(), "Question", 20, {0, 26}, {400, 70});
  engine::Ref<UIGauntletAssignArtifact> self = a;
  engine::Button* yes = screen::TextButton(root->transform(), "Yes", {0.5f, 0.5f}, {-80, -44}, {130, 40},
                                           Localizer::Get("MessageBox_Yes"), 18);
  yes->onClick.AddListener([self] {
    if (self) self->OnYes_Clicked();
  });
  engine::Button* no = screen::TextButton(root->transform(), "No", {0.5f, 0.5f}, {80, -44}, {130, 40},
                                          Localizer::Get("MessageBox_No"), 18);
  no->onClick.AddListener([self] {
    if (self) self->OnNo_Clicked();
  });
  return a;
}

void UIGauntletAssignArtifact::Show(const std::string& heroName, const std::shared_ptr<ArtifactAsset>& artifact,
                                    std::function<void(const std::shared_ptr<ArtifactAsset>&)> yesClicked) {
  // The action and its artifact are held until Yes is clicked. A second Show before that replaces
  // both, and the first action never runs.
  _yesClicked = std::move(yesClicked);
  _artifact = artifact;
  if (_label)
    _label->SetText(engine::Format("Assign {0} to {1}?", artifact ? artifact->Localized_Name() : "", heroName));
  gameObject()->SetActive(true);
}

void UIGauntletAssignArtifact::OnYes_Clicked() {
  // The action may close the panels around this one: it is taken out before it runs.
  auto action = std::move(_yesClicked);
  // Taken out together with the action, so the panel no longer holds on to the artifact after the
  // answer.
  std::shared_ptr<ArtifactAsset> artifact = std::move(_artifact);
  if (action) action(artifact);
  // Closing is shared with No, so a Yes plays the back sound as well as the equip sound.
  OnNo_Clicked();
  engine::Audio::PlayOneShot(EQUIP_SOUND);
}

void UIGauntletAssignArtifact::OnNo_Clicked() {
  // No runs nothing. The held action stays until the next Show overwrites it.
  gameObject()->SetActive(false);
  engine::Audio::PlayOneShot(BACK_SOUND);
}

UIGauntletHeroEntry* UIGauntletHeroEntry::Create(Transform* parent, const std::string& name) {
  GameObject* root = screen::Box(parent, name, {0.5f, 0.5f}, {0, 0}, {300, 100}, PANEL_COLOR)->gameObject();
  auto* e = root->AddComponent<UIGauntletHeroEntry>();
  Transform* t = root->transform();
  e->_heroImg = screen::Box(t, "Hero", {0.5f, 0.5f}, {-100, 0}, {84, 84}, Color(1, 1, 1, 1));
  e->_heroImg->SetPreserveAspect(true);
  // Pointers to the three members let one loop create the boxes and store them. They are centred
  // at x -20, 48 and 116, which leaves gaps of 8 between boxes 60 wide.
  Image** slots[] = {&e->_artifact1Img, &e->_artifact2Img, &e->_artifact3Img};
  for (int i = 0; i < 3; ++i) {
    *slots[i] = screen::Box(t, "Artifact" + std::to_string(i + 1), {0.5f, 0.5f},
                            {-20.0f + static_cast<float>(i) * 68, 0}, {60, 60}, Color(0.25f, 0.27f, 0.35f, 1));
  }
  return e;
}

void UIGauntletHeroEntry::Load(int squadSlot, UIGauntletAssignArtifact* confirmArtifact) {
  // Only the slot number is kept, not the squad's hero. The later methods look the hero up again,
  // so they work on the team as it is at that moment.
  _slot = squadSlot;
  _confirmArtifact = confirmArtifact;
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  Squad::Hero* hero = team ? team->Slot(squadSlot) : nullptr;
  if (_heroImg && hero && hero->Asset) _heroImg->SetSprite(Art::PortraitOf(*hero->Asset));
  // Null when the local player has no such hero on the board; an assignment then changes only the
  // squad.
  _heroVisual = hero ? LocalHeroWithAsset(hero->Asset.get()) : nullptr;
  ShowSlots();
}

void UIGauntletHeroEntry::ShowSlots() {
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  Squad::Hero* hero = team ? team->Slot(_slot) : nullptr;
  Image* slots[] = {_artifact1Img, _artifact2Img, _artifact3Img};
  for (int i = 0; i < 3; ++i) {
    Image* img = slots[i];
    if (!img) continue;
    // A slot number without a hero counts as three empty slots.
    std::shared_ptr<ArtifactAsset> held = hero ? hero->ArtifactAt(i) : nullptr;
    // A filled slot shows its artifact and takes no pointer; an empty one shows the empty picture.
    img->SetSprite(held && held->ActiveCard.get() ? Art::CardPictureOf(*held->ActiveCard.get()) : "");
    // The tint follows the artifact, not its picture, so a held artifact without an active card
    // still looks different from an empty slot.
    img->SetColor(held ? Color(0.85f, 0.7f, 0.35f, 1) : Color(0.25f, 0.27f, 0.35f, 1));
    img->raycastTarget = !held;
  }
}

void UIGauntletHeroEntry::SetNextArtifact(const std::shared_ptr<ArtifactAsset>& artifact) {
  UIGauntletAssignArtifact* confirm = _confirmArtifact.get();
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  Squad::Hero* hero = team ? team->Slot(_slot) : nullptr;
  // Load has to come first, since it supplies the confirmation panel. Without that panel or a hero
  // in the slot, no question is asked.
  if (!confirm || !hero || !hero->Asset) return;
  engine::Ref<UIGauntletHeroEntry> self = this;
  // Nothing is assigned yet. The artifact waits in the confirmation panel, and a Yes hands it back
  // to AssignArtifact, provided this entry still exists.
  confirm->Show(hero->Asset->Localized_Name(), artifact, [self](const std::shared_ptr<ArtifactAsset>& a) {
    if (self) self->AssignArtifact(a);
  });
}

void UIGauntletHeroEntry::AssignArtifact(const std::shared_ptr<ArtifactAsset>& artifact) {
  // Looked up again because the team may have changed while the question was open.
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  Squad::Hero* hero = team ? team->Slot(_slot) : nullptr;
  if (!hero || !artifact) return;
  // Pointers to the squad's own fields, so that storing through them changes the squad and not a
  // copy.
  std::shared_ptr<ArtifactAsset>* slots[] = {&hero->Artifact1, &hero->Artifact2, &hero->Artifact3};
  // Takes the first empty field: with Artifact1 filled and the other two empty, the new one goes
  // into Artifact2.
  auto free = std::find_if(std::begin(slots), std::end(slots), [](auto* s) { return !*s; });
  // With all three filled the squad, the deck and the surrounding panel are left as they are.
  if (free == std::end(slots)) return;
  **free = artifact;
  // Comes after the store, because it draws the slots from the squad.
  ShowSlots();
  // A hero on the board also needs its deck and its artifact list brought in line with the squad.
  if (HeroVisual* hv = _heroVisual.get()) {
    // Into the deck and the active list, not activated: its card is drawn first instead.
    if (hv->heroDeck) hv->heroDeck->AddArtifact(artifact, -1);
    if (auto* active = hv->GetComponent<HeroArtifacts>()) active->List.push_back(artifact);
    hv->ActivateArtifactImage();
  }
  // Hides the object two levels up, so the entry must sit in a holder directly inside the panel
  // that is to close. Another level in between would hide the wrong object.
  if (Transform* up = transform()->parent())
    if (Transform* panel = up->parent()) panel->gameObject()->SetActive(false);
}
