/*
 * Builds the tiles as widget trees, fills them from a record and turns pointer events into opened
 * details, team changes and drops. Create makes an empty tile, the list sets its builder
 * references, and Load may run again on the same tile with another record. Dragging goes through
 * UIDraggableEntry: OnStartDrag asks MayDrag and calls PickedUp, and OnEndDrag calls Dropped once
 * EntryDrag has finished. PickedUp and Dropped switch the squad builder's highlight on and off as
 * a pair. Builder references are tested at each use, so a tile without a builder still loads.
 */
#include "ui/collection/roster_entries.h"

#include <algorithm>

#include "campaign/run/game_manager_gauntlet.h"
#include "engine/audio/audio.h"
#include "engine/core/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/assets/rune_asset.h"
#include "foundation/events/records_heroes.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "ui/details/hero_page.h"
#include "ui/front/team_builder.h"
#include "ui/front/team_builder_screen.h"
#include "ui/front/team_builder_widgets.h"
#include "ui/popups/hero_profile_popup.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Transform;

// clang-format off
namespace {

const Color TILE_COLOR(0.12f, 0.13f, 0.17f, 1), ICON_COLOR(0.3f, 0.32f, 0.4f, 1), COVER_COLOR(0, 0, 0, 0.55f),
    RING_COLOR(0.95f, 0.8f, 0.3f, 1), CAPTION_COLOR(0.75f, 0.72f, 0.62f, 1);
constexpr const char* PICK_UP_SOUND = "event:/SFX/ui/pregame/ui_pickUpRosterCard";
constexpr const char* DROP_SOUND = "event:/SFX/ui/pregame/ui_dropHeroToRoster";

Image* Icon(Transform* parent, const char* name, engine::Vector2 at, float size) {
  return EntryPicture(parent, name, at, size, ICON_COLOR);
}

// A sprite from the registry's lookups, or none without a registry.
template <class F>
std::string FromRegistry(F lookup) {
  GlobalSettings* gs = GlobalSettings::Instance();
  return gs ? lookup(*gs) : std::string();
}

// Icons are built with a dull placeholder tint, and a sprite is multiplied by its image's colour,
// so a real sprite needs white to show its own colours. An empty name leaves the tint alone, and a
// freshly built icon keeps its placeholder colour.
void SetSprite(Image* image, const std::string& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  if (!sprite.empty()) image->SetColor(Color(1, 1, 1, 1));
}

// A ring drawn around a tile: four thin bars, taking no clicks.
GameObject* Ring(Transform* parent, const char* name, engine::Vector2 size) {
  GameObject* ring = GameObject::Create(name, parent);
  screen::Place(ring, {0.5f, 0.5f}, {0, 0}, size);
  // Each bar is centred on an edge of size, so half its thickness falls outside. The hover ring is
  // 216 high on a 210 tile: its top bar sits at y 108 and covers 106 to 110, just clear of the
  // tile's edge at 105. The selected ring, 222 high, has its bar at 111.
  const float t = 4;
  const struct {
    engine::Vector2 at, size;
  } bars[] = {{{0, size.y / 2}, {size.x, t}}, {{0, -size.y / 2}, {size.x, t}}, {{-size.x / 2, 0}, {t, size.y}},
              {{size.x / 2, 0}, {t, size.y}}};
  for (const auto& b : bars) screen::Box(ring->transform(), "Bar", {0.5f, 0.5f}, b.at, b.size, RING_COLOR)->raycastTarget = false;
  ring->SetActive(false);
  return ring;
}

}  // namespace

// ---------------------------------------------------------------- the drag

void UIDraggableEntry::OnStartDrag(engine::PointerEventData&) {
  // A refused start leaves _drag.dragging unset, and OnDrag and OnEndDrag test that flag, so the
  // rest of the gesture does nothing. PickedUp runs before Begin, while the tile still stands in
  // its list at its normal scale.
  if (!DraggingEnabled || _drag.dragging || !MayDrag()) return;
  PickedUp();
  _drag.Begin(gameObject(), DragName(), DragScale(), DragLevelsUp());
}

void UIDraggableEntry::OnDrag(engine::PointerEventData& e) {
  if (_drag.dragging) EntryDrag::Move(gameObject(), e);
}

void UIDraggableEntry::OnEndDrag(engine::PointerEventData& e) {
  if (!_drag.dragging) return;
  _drag.End(gameObject());
  Dropped(e);
}

void UIDraggableEntry::Dropped(engine::PointerEventData&) { transform()->SetLocalScale({1, 1, 1}); }

// ---------------------------------------------------------------- hero tile

UIHeroEntry* UIHeroEntry::Create(Transform* parent) {
  Image* bg = screen::Box(parent, "UIHeroEntry", {0.5f, 0.5f}, {0, 0}, SIZE, TILE_COLOR);
  auto* e = bg->gameObject()->AddComponent<UIHeroEntry>();
  Transform* t = bg->transform();
  e->_heroImageOwned = Icon(t, "Portrait", {0, 28}, 140);
  e->_ownedHolder = screen::Box(t, "NotOwned", {0.5f, 0.5f}, {0, 28}, {140, 140}, COVER_COLOR)->gameObject();
  e->_ownedHolder->GetComponent<Image>()->raycastTarget = false;
  screen::Label(e->_ownedHolder->transform(), "Lock", 17, {0, 0}, {136, 30})->SetText(Localizer::Get("TeamBuilder_Locked"));
  e->_heroName = screen::Label(t, "Name", 18, {0, -62}, {SIZE.x - 12, 26});
  e->_heroClassIcon = Icon(t, "ClassIcon", {-66, 84}, 32);
  // The school icons and the XP bar share this holder, so Load can hide them together for a hero
  // that is not owned. Their own switches still count inside it.
  e->_ownedExtras = GameObject::Create("OwnedExtras", t);
  screen::Place(e->_ownedExtras, {0.5f, 0.5f}, {0, 0}, SIZE);
  Transform* extras = e->_ownedExtras->transform();
  e->_heroSchoolIconA = Icon(extras, "SchoolA", {66, 84}, 28);
  e->_heroSchoolIconB = Icon(extras, "SchoolB", {66, 52}, 28);
  e->_xpHolderGO = GameObject::Create("XP", extras);
  screen::Place(e->_xpHolderGO, {0.5f, 0.5f}, {0, -90}, {SIZE.x - 20, 30});
  Transform* xp = e->_xpHolderGO->transform();
  screen::Box(xp, "Track", {0.5f, 0.5f}, {0, 0}, {SIZE.x - 20, 6}, Color(0.2f, 0.2f, 0.22f, 1))->raycastTarget = false;
  e->_xpRingImg = screen::Box(xp, "Fill", {0.5f, 0.5f}, {0, 0}, {SIZE.x - 20, 6}, RING_COLOR);
  e->_xpRingImg->SetType(Image::Type::Filled);
  e->_xpRingImg->raycastTarget = false;
  e->_heroLvlLbl = screen::Label(xp, "Level", 15, {-50, -1}, {60, 24}, engine::TextAnchor::MiddleLeft);
  e->_heroXPLbl = screen::Label(xp, "XP", 15, {40, -1}, {80, 24}, engine::TextAnchor::MiddleRight);
  e->_heroXPLbl->SetColor(CAPTION_COLOR);
  e->_comingSoonCover = screen::Box(t, "ComingSoon", {0.5f, 0.5f}, {0, 0}, SIZE, Color(0, 0, 0, 0.7f))->gameObject();
  e->_comingSoonCover->GetComponent<Image>()->raycastTarget = false;
  screen::Label(e->_comingSoonCover->transform(), "Text", 18, {0, 0}, {SIZE.x - 16, 30})
      ->SetText(Localizer::Get("Collection_ComingSoon"));
  e->_comingSoonCover->SetActive(false);
  e->_hoverRing = Ring(t, "HoverRing", {SIZE.x + 6, SIZE.y + 6});
  e->_selectedRing = Ring(t, "SelectedRing", {SIZE.x + 12, SIZE.y + 12});
  return e;
}

bool UIHeroEntry::IsMonster() const { return _heroAsset && _heroAsset->Type == HeroType::Monster; }

// The unnamed flag is showUnlockBtn, which changes nothing here. Without a hero only the stored
// fields, the object's name and the name label change; the method returns before it touches the
// pictures or covers.
void UIHeroEntry::Load(const std::shared_ptr<::HeroAsset>& hero, bool owned, bool isGauntlet, bool showXPBar, bool,
                       bool showSchoolIcons) {
  _heroAsset = hero;
  _isGauntlet = isGauntlet;
  _owned = owned;
  if (!hero) {
    gameObject()->name = "Unknown";
    if (_heroName) _heroName->SetText("Unknown");
    return;
  }
  gameObject()->name = hero->name;
  if (_heroName) _heroName->SetText(hero->Localized_Name());
  SetSprite(_heroImageOwned, Art::PortraitOf(*hero));
  const bool monster = IsMonster();
  if (_heroXPLbl) _heroXPLbl->SetText(engine::Format("{0}xp", hero->XP()));
  if (_heroLvlLbl) _heroLvlLbl->SetText(hero->Type == HeroType::Hero ? std::to_string(static_cast<int>(hero->Level())) : "");
  const bool xpBar = showXPBar && !monster;
  Show(_xpHolderGO, xpBar);
  // The fill is the share of the XP needed for the next level: 150 of 200 gives 0.75, and 250 of
  // 200 is held at 1. The floor of 1 under the divisor covers a next level that needs 0 XP, which
  // would divide by zero.
  if (xpBar && _xpRingImg)
    _xpRingImg->SetFillAmount(std::clamp(static_cast<float>(hero->XP()) / static_cast<float>(std::max(1, hero->XPToNextLevel())), 0.0f, 1.0f));
  // A school the record does not have shows no icon.
  const bool schools = showSchoolIcons && owned;
  Show(_heroSchoolIconA ? _heroSchoolIconA->gameObject() : nullptr, schools && hero->ComboType_Primary != ComboType::None);
  Show(_heroSchoolIconB ? _heroSchoolIconB->gameObject() : nullptr, schools && hero->ComboType_Secondary != ComboType::None);
  if (schools) {
    SetSprite(_heroSchoolIconA, FromRegistry([&](GlobalSettings& gs) { return gs.GetComboIcon(hero->ComboType_Primary); }));
    SetSprite(_heroSchoolIconB, FromRegistry([&](GlobalSettings& gs) { return gs.GetComboIcon(hero->ComboType_Secondary); }));
  }
  SetSprite(_heroClassIcon, FromRegistry([&](GlobalSettings& gs) { return gs.GetClassIcon(hero->Class); }));
  // A coming-soon hero is covered even when owned, and its extras are hidden. The early return
  // matters: the lines below would set the three switches again from owned.
  if (hero->ComingSoon) {
    Show(_comingSoonCover, true);
    Show(_ownedHolder, true);
    Show(_ownedExtras, false);
    return;
  }
  Show(_comingSoonCover, false);
  Show(_ownedHolder, !owned);
  Show(_ownedExtras, owned);
}

void UIHeroEntry::Select(bool isSelected) { Show(_selectedRing, isSelected); }

void UIHeroEntry::Start() {
  // Dropped returns the tile to this scale instead of 1, so a list that shows its tiles smaller or
  // larger keeps their size after a drag.
  _startingScale = transform()->localScale();
  _onHeroSkinChanged.Keep(this, &UIHeroEntry::OnHeroSkinChanged);
}

void UIHeroEntry::OnDestroy() {
  _onHeroSkinChanged.Drop();
}

void UIHeroEntry::OnHeroSkinChanged(void*, EventHeroSkinChanged& e) {
  // Records are matched by ID, so an event that carries another object for the same hero still
  // counts. An event without a skin leaves the portrait as it is.
  if (_heroAsset && e.Hero && e.Hero->ID == _heroAsset->ID && e.NewSkin) SetSprite(_heroImageOwned, e.NewSkin->FullImage);
}

void UIHeroEntry::OnClick(engine::PointerEventData& e) {
  // The handler comes before every other test, so it is also called for a tile with no record, for
  // a coming-soon hero and for a click flagged as dragging; it has to sort these out itself.
  if (ClickHandler) {
    ClickHandler(*this);
    return;
  }
  if (!_heroAsset || _heroAsset->ComingSoon) return;
  if (_isGauntlet) {
    // During a run a monster opens in the run's hero profile; a hero in the run's own hero page
    // (the front end's details panel is not there during a run).
    if (!IsMonster()) {
      GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
      UIItemDetailsHero* page =
          run && run->_heroInfoPage ? run->_heroInfoPage->GetComponent<UIItemDetailsHero>() : nullptr;
      if (page) page->Show(_heroAsset, false);
      else entry_details::ShowHero(_heroAsset);
    } else if (UIGauntletHeroProfilePopup* profile = UIGauntletHeroProfilePopup::Instance())
      profile->LoadHeroAsset(_heroAsset);
    return;
  }
  // The release that ends a drag can arrive as a click too; without this test a hero just dropped
  // on a slot could go on to AddToTeam as well.
  if (e.dragging) return;
  // -2 is the right button, -1 the left, -3 the middle one and 0 the first touch. Further fingers
  // have ids from 1 up and fall to default, so a second touch adds nothing.
  switch (e.pointerId) {
    case -2:
      if (IsMonster()) entry_details::ShowMonster(_heroAsset);
      else entry_details::ShowHero(_heroAsset);
      break;
    case -1:
    case 0:
    case -3:
      // The front end has no hold ring: a touch or a middle press is a plain press.
      AddToTeam();
      break;
    default: break;
  }
}

void UIHeroEntry::AddToTeam() {
  UIGauntletTeamBuilder* team = Team.get();
  // OnClick has already refused an empty tile, so the record can be dereferenced here. Only the
  // campaign builder is served: with just a SquadBuilder set, a click adds nothing and the hero
  // has to be dragged.
  if (!_owned || !team || !team->CheckHero(*_heroAsset)) return;
  team->AddHero(_heroAsset);
  team->UpdateColorCounts();
  team->UpdateTeamStats();
  team->UpdatePlayButtonStatus();
}

// Dropped dereferences _heroAsset without a test and relies on this check having passed when the
// drag began.
bool UIHeroEntry::MayDrag() const { return _owned && _heroAsset && !_heroAsset->ComingSoon; }

std::string UIHeroEntry::DragName() const { return _heroAsset ? _heroAsset->name : std::string(); }

void UIHeroEntry::PickedUp() {
  engine::Audio::PlayOneShot(PICK_UP_SOUND);
  if (UITeamBuilder* builder = SquadBuilder.get()) builder->Highlight_Heroes_On();
}

void UIHeroEntry::Dropped(engine::PointerEventData& e) {
  engine::Audio::PlayOneShot(DROP_SOUND);
  // A squad builder takes precedence: with one set, Team is not looked at. The highlight goes off
  // and the scale comes back whether or not the hero found a slot, since PickedUp switched the
  // highlight on before the outcome was known.
  if (UITeamBuilder* builder = SquadBuilder.get()) {
    // CheckHero is asked only once a tagged target is found, so a drop on empty space does not
    // trigger whatever the builder says about a refused hero.
    if (GameObject* target = DropTargetTagged(e, {DROP_TAG}); target && builder->CheckHero(*_heroAsset))
      if (UITeamBuilderHero* slot = builder->SlotOf(target)) {
        slot->SetHero(_heroAsset);
        builder->UpdateColorCounts();
      }
    builder->Highlight_Heroes_Off();
    transform()->SetLocalScale(_startingScale);
    return;
  }
  UIGauntletTeamBuilder* team = Team.get();
  if (GameObject* target = DropTargetTagged(e, {DROP_TAG}); target && team && team->CheckHero(*_heroAsset)) {
    // The slot whose object holds the tagged one takes the hero; else the first empty slot.
    int slot = -1;
    // The tagged object may lie deep inside a slot, so each slot's root is compared with the
    // target and its parents. For a portrait inside the third slot, slots 0 and 1 climb to the top
    // without a match, then slot becomes 2; break leaves the climb and the slot < 0 test ends the
    // outer loop.
    for (int i = 0; i < static_cast<int>(team->_heroes.size()) && slot < 0; ++i)
      for (Transform* at = target->transform(); at; at = at->parent())
        if (team->_heroes[static_cast<size_t>(i)].root == at->gameObject()) {
          slot = i;
          break;
        }
    if (slot >= 0) team->SetSlotHero(slot, _heroAsset);
    else team->AddHero(_heroAsset);
    team->UpdateColorCounts();
    team->UpdateTeamStats();
    team->UpdatePlayButtonStatus();
    team->RefreshSelected();
  }
  transform()->SetLocalScale(_startingScale);
}

void UIHeroEntry::OnRollOver() {
  if (!_hoverRing) return;
  _hoverRing->SetActive(true);
  Transform* ring = _hoverRing->transform();
  // A shrink left over from OnRollOut may still be running; if it went on it would fight the new
  // tween and hide the ring under the pointer when it completed.
  engine::tween::Kill(ring);
  ring->SetLocalScale({0.9f, 0.9f, 0.9f});
  // clang-format on
  engine::tween::Scale(ring, 1.0f, 0.1f).SetEase(engine::Ease::OutQuad);
}

void UIHeroEntry::OnRollOut() {
  if (!_hoverRing) return;
  // The shrink lasts half a second and the tile may be destroyed meanwhile, so the callback holds
  // a reference to the ring that it can test, and not this.
  engine::Ref<GameObject> ring = _hoverRing;
  engine::tween::Scale(_hoverRing->transform(), 0.8f, 0.5f).SetEase(engine::Ease::OutQuad).OnComplete([ring] {
    if (ring) ring->SetActive(false);
  });
}

// ---------------------------------------------------------------- minion tile

UIMinionEntry* UIMinionEntry::Create(Transform* parent) {
  Image* bg = screen::Box(parent, "UIMinionEntry", {0.5f, 0.5f}, {0, 0}, SIZE, TILE_COLOR);
  auto* e = bg->gameObject()->AddComponent<UIMinionEntry>();
  Transform* t = bg->transform();
  e->_image = Icon(t, "Image", {0, 22}, 120);
  e->_nameLbl = screen::Label(t, "Name", 17, {0, -60}, {SIZE.x - 12, 26});
  e->_levelLbl = screen::Label(t, "Level", 15, {-58, 80}, {36, 24});
  e->_minionColorAffinity = Icon(t, "School", {58, 80}, 28);
  return e;
}

int UIMinionEntry::GetTierAsNumber(MinionLevel level) {
  switch (level) {
    case MinionLevel::One: return 1;
    case MinionLevel::Two: return 2;
    case MinionLevel::Three: return 3;
    case MinionLevel::Four: return 4;
    case MinionLevel::None: break;
  }
  return 0;
}

void UIMinionEntry::Load(const std::shared_ptr<CardAsset>& minion, bool draggable) {
  _cardAsset = minion;
  if (_levelLbl) _levelLbl->SetText("0");
  if (!minion) {
    Show(_minionColorAffinity ? _minionColorAffinity->gameObject() : nullptr, false);
    gameObject()->name = "Unknown";
    if (_nameLbl) _nameLbl->SetText("Unknown");
    return;
  }
  DraggingEnabled = draggable;
  const bool school = minion->comboType != ComboType::None;
  Show(_minionColorAffinity ? _minionColorAffinity->gameObject() : nullptr, school);
  if (school)
    SetSprite(_minionColorAffinity,
              FromRegistry([&](GlobalSettings& gs) { return gs.GetComboIcon(minion->comboType); }));
  gameObject()->name = minion->name;
  if (_nameLbl) _nameLbl->SetText(minion->Localized_Name());
  SetSprite(_image, Art::CardPictureOf(*minion));
}

void UIMinionEntry::OnClick(engine::PointerEventData& e) {
  if (e.dragging) return;
  entry_details::ShowCard(_cardAsset);
}

std::string UIMinionEntry::DragName() const { return _cardAsset ? _cardAsset->name : std::string(); }

void UIMinionEntry::PickedUp() {
  if (UITeamBuilder* builder = Team.get()) builder->Highlight_Minions_On();
}

void UIMinionEntry::Dropped(engine::PointerEventData& e) {
  UITeamBuilder* builder = Team.get();
  if (builder) {
    // Two tags can lead to the strip: its own and, failing that, "Summon". The climb starts at the
    // target itself and stops at the first object with a strip, so a drop on a child works; a
    // "Summon" object outside a strip climbs to the top and changes nothing.
    GameObject* target = DropTargetTagged(e, {UITeamBuilderMinions::DROP_TAG});
    if (!target) target = DropTargetTagged(e, {"Summon"});
    for (Transform* at = target ? target->transform() : nullptr; at; at = at->parent())
      if (auto* strip = at->gameObject()->GetComponent<UITeamBuilderMinions>()) {
        strip->SetMinion(_cardAsset);
        break;
      }
    builder->Highlight_Minions_Off();
  }
  transform()->SetLocalScale({1, 1, 1});
}

// ---------------------------------------------------------------- rune tile

UIRuneEntry* UIRuneEntry::Create(Transform* parent) {
  Image* bg = screen::Box(parent, "UIRuneEntry", {0.5f, 0.5f}, {0, 0}, SIZE, TILE_COLOR);
  auto* e = bg->gameObject()->AddComponent<UIRuneEntry>();
  Transform* t = bg->transform();
  // The name across the top, the picture under it with the path and the description beside it.
  e->_nameLbl = screen::Label(t, "Name", 17, {0, 44}, {SIZE.x - 12, 26}, engine::TextAnchor::MiddleLeft);
  e->_runeImage = Icon(t, "Image", {-66, -6}, 52);
  e->_runeType = screen::Label(t, "Path", 15, {32, 16}, {128, 22}, engine::TextAnchor::MiddleLeft);
  e->_runeType->SetColor(CAPTION_COLOR);
  e->_description = screen::Label(t, "Description", 14, {32, -20}, {128, 44}, engine::TextAnchor::UpperLeft);
  return e;
}

void UIRuneEntry::Load(const std::shared_ptr<RuneAsset>& rune) {
  _runeAsset = rune;
  if (!rune) return;
  gameObject()->name = rune->name;
  if (_nameLbl) _nameLbl->SetText(rune->name);
  SetSprite(_runeImage, rune->Image);
  if (_runeType) _runeType->SetText(rune->PathName());
  if (_description) _description->SetText(rune->Description);
}

void UIRuneEntry::OnClick(engine::PointerEventData& e) {
  if (e.dragging) return;
  entry_details::ShowRune(_runeAsset);
}

// A team builder's artifact slots take no runes: a dropped rune goes back to its list.
std::string UIRuneEntry::DragName() const { return _runeAsset ? _runeAsset->name : std::string(); }

void UIRuneEntry::PickedUp() {
  if (UITeamBuilder* builder = SquadBuilder.get()) builder->Highlight_Artifacts_On();
}

void UIRuneEntry::Dropped(engine::PointerEventData&) {
  // Only the highlight and the scale are undone, whatever lies under the pointer: the event is not
  // read, so no slot is searched for.
  if (UITeamBuilder* builder = SquadBuilder.get()) builder->Highlight_Artifacts_Off();
  transform()->SetLocalScale({1, 1, 1});
}
