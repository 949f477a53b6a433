/*
 * Draws an artifact or ability tile and keeps it in step with language, purchase and drag. Create
 * lays out the children, and Load fills the parts common to both kinds and puts away the card-only
 * ones. If the artifact carries a card, Load ends in LoadCard, which overwrites some of those
 * parts and, for a hero's card, calls LoadBuyButton. Load's arguments are kept in members so that
 * the language listener can replay them. A drop sets or clears an heirloom through the page the
 * tile lands on or came from.
 */
#include "ui/collection/artifact_entry.h"

#include "foundation/helpers/shown.h"
#include "ui/collection/card_companions.h"
#include "ui/details/hero_cards.h"

#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

#include "engine/ui/graphic.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/enum_extensions.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "persistence/artifact_collection.h"
#include "persistence/hero_collection.h"
#include "ui/widgets/ui_card.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;

namespace {

const Color TILE_COLOR(0.12f, 0.13f, 0.17f, 1), ICON_COLOR(0.3f, 0.32f, 0.4f, 1), CAPTION_COLOR(0.75f, 0.72f, 0.62f, 1),
    GOLD(0.86f, 0.68f, 0.26f, 1);
const Color ORB_BLUE(0.2f, 0.45f, 0.85f, 1), ORB_YELLOW(0.85f, 0.7f, 0.2f, 1), ORB_ORANGE(0.9f, 0.45f, 0.15f, 1);
// White leaves a sprite's own colours as they are; the grey halves them.
const Color DARK(0.5f, 0.5f, 0.5f, 1), WHITE(1, 1, 1, 1);
// The description's width, and the stone purchase button's (at its scale) beside it.
constexpr float DESCRIPTION_W = 300, BUY_SCALE = 0.9f, BUY_W = 200 * BUY_SCALE;
// The class flags, in the order of the tile's class icons.
constexpr HeroClass CLASSES[6] = {HeroClass::Assassin,  HeroClass::Mage,    HeroClass::Marksman,
                                  HeroClass::Mercenary, HeroClass::Support, HeroClass::Tank};

Image* Icon(Transform* parent, const char* name, engine::Vector2 at, float size, const Color& c = ICON_COLOR) {
  return EntryPicture(parent, name, at, size, c);
}

// Null for a missing component as well as for one without a parent, so a caller can ask without
// testing the label first.
GameObject* ParentOf(engine::Component* c) {
  Transform* p = c ? c->transform()->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

// An empty name leaves the image with the sprite it has. Where an old picture must go, as in Load,
// SetSprite is called directly instead.
void SetSprite(Image* image, const std::string& sprite) {
  if (!image || sprite.empty()) return;
  image->SetSprite(sprite);
}

GlobalSettings* Registry() { return GlobalSettings::Instance(); }

// A group with a label in it (the minion's attack and health, the delayed-cast marker).
Text* Badge(Transform* parent, const char* name, engine::Vector2 at, engine::Vector2 size, const Color& c,
            GameObject** group) {
  // The label is returned for its text, and the box goes out through group, because showing or
  // hiding the box takes the label with it.
  Image* box = screen::Box(parent, name, {0.5f, 0.5f}, at, size, c);
  // Lets the pointer through to the tile, which handles the clicks and drags.
  box->raycastTarget = false;
  *group = box->gameObject();
  return screen::Label(box->transform(), "Text", 16, {0, 0}, size);
}

}  // namespace

// Children are placed by their offset from the centre, so x runs from -250 to 250 and y from -52
// to 52. Later children are drawn over earlier ones, which makes the order of these calls part of
// the layout.
UIArtifactEntry* UIArtifactEntry::Create(Transform* parent) {
  Image* bg = screen::Box(parent, "UIArtifactEntry", {0.5f, 0.5f}, {0, 0}, SIZE, TILE_COLOR);
  auto* e = bg->gameObject()->AddComponent<UIArtifactEntry>();
  Transform* t = bg->transform();
  // Made before the picture so that it lies behind it: 88 around 80 at the same centre leaves a
  // rim of 4 on each side.
  e->_artifactBGImage = Icon(t, "Border", {-196, 8}, 88, Color(0.22f, 0.23f, 0.3f, 1));
  e->_artifactImage = Icon(t, "Picture", {-196, 8}, 80);
  e->_iconHolderLeft = Icon(t, "Owned", {-160, 44}, 12, GOLD)->gameObject();
  // The cost orb over the picture's corner.
  e->_apHolder = GameObject::Create("AP", t);
  screen::Place(e->_apHolder, {0.5f, 0.5f}, {-232, 36}, {30, 30});
  // The three orbs share one spot and LoadCard picks the one to show. The cost label is made after
  // them to be drawn on top.
  e->_apCostOrbBlue = Icon(e->_apHolder->transform(), "OrbBlue", {0, 0}, 30, ORB_BLUE)->gameObject();
  e->_apCostOrbYellow = Icon(e->_apHolder->transform(), "OrbYellow", {0, 0}, 30, ORB_YELLOW)->gameObject();
  e->_apCostOrbOrange = Icon(e->_apHolder->transform(), "OrbOrange", {0, 0}, 30, ORB_ORANGE)->gameObject();
  e->_apLbl = screen::Label(e->_apHolder->transform(), "Cost", 18, {0, 0}, {30, 30});
  e->_artifactName = screen::Label(t, "Name", 19, {-10, 34}, {280, 26}, TextAnchor::MiddleLeft);
  e->_artifactName->SetColor(GOLD);
  e->_provinceLbl = screen::Label(t, "Province", 15, {-10, 12}, {280, 20}, TextAnchor::MiddleLeft);
  e->_provinceLbl->SetColor(CAPTION_COLOR);
  e->_description = screen::Label(t, "Description", 14, {0, -26}, {DESCRIPTION_W, 54}, TextAnchor::UpperLeft);
  // The box is not kept in a field: Load and LoadCard reach it as the parent of _castTimeText, so
  // the text must stay its direct child.
  GameObject* delayed = nullptr;
  e->_castTimeText = Badge(t, "Delayed", {176, 34}, {68, 22}, Color(0.35f, 0.25f, 0.45f, 1), &delayed);
  e->_castTimeText->SetText(Localizer::Get("Collection_Delayed"));
  e->_castTimeText->SetFontSize(14);
  e->_artifactRarityIcon = Icon(t, "Rarity", {226, 34}, 28);
  e->_schoolIcon = Icon(t, "School", {226, 2}, 28);
  const char* ranges[6] = {"RangeMelee", "RangeRanged", "RangeAdjacent", "RangeSupport", "RangeSelf", "RangeMinion"};
  // The order must match the index UICard::RangeIconOf gives. All six lie on one spot, so Load
  // hides them all before LoadCard shows one.
  for (int i = 0; i < 6; ++i) e->_rangeImages[static_cast<size_t>(i)] = Icon(t, ranges[i], {226, -30}, 26);
  e->_classIconHolder = GameObject::Create("Classes", t);
  screen::Place(e->_classIconHolder, {0.5f, 0.5f}, {-196, -44}, {96, 16});
  const char* classes[6] = {"Assassin", "Mage", "Marksman", "Mercenary", "Support", "Tank"};
  // Centres run -40, -24, -8, 8, 24, 40. The order must match CLASSES, as Load pairs icons and
  // flags by index.
  for (int i = 0; i < 6; ++i)
    e->_classIcons[static_cast<size_t>(i)] =
        Icon(e->_classIconHolder->transform(), classes[i], {-40.0f + 16.0f * i, 0}, 15);
  e->MinionAttackText = Badge(t, "Attack", {-222, -40}, {40, 22}, Color(0.6f, 0.2f, 0.18f, 1), &e->MinionAttackGroup);
  e->MinionHealthText = Badge(t, "Health", {-170, -40}, {40, 22}, Color(0.2f, 0.5f, 0.25f, 1), &e->MinionHealthGroup);
  // The locked object holds the unlock line.
  e->_lockedGO = screen::Box(t, "Locked", {0.5f, 0.5f}, {0, 0}, SIZE, Color(0, 0, 0, 0.6f))->gameObject();
  // The overlay covers the whole tile, so it must let the pointer through or a locked tile could
  // not be clicked or dragged.
  e->_lockedGO->GetComponent<Image>()->raycastTarget = false;
  // 260 wide about -110, so it spans -240 to 20 and ends before the purchase button, which begins
  // at 62.
  e->_lockedLbl = screen::Label(e->_lockedGO->transform(), "Text", 17, {-110, 0}, {SIZE.x - 240, 30});
  // A locked hero ability can be bought with stones of its school: the button over the tile.
  UIBuyCardBtn* buy = UIBuyCardBtn::Build(e->_lockedGO->transform(), {SIZE.x / 2 - 8 - BUY_W / 2, 0});
  // At this scale the button's 200 become 180. Centred at 250 - 8 - 90 = 152, it spans 62 to 242
  // and keeps 8 from the tile's edge.
  buy->transform()->SetLocalScale({BUY_SCALE, BUY_SCALE, 1});
  buy->gameObject()->SetActive(false);
  e->_lockedGO->SetActive(false);
  GameObject* stats = GameObject::Create("Stats", t);
  screen::Place(stats, {0.5f, 0.5f}, {0, 0}, {120, 20});
  e->_offenseLbl = screen::Label(stats->transform(), "Offense", 14, {-30, 0}, {60, 20});
  e->_defenseLbl = screen::Label(stats->transform(), "Defense", 14, {30, 0}, {60, 20});
  // What Tint recolours. The border, the rarity and school icons and the badges are left out and
  // keep their colours in a darkened tile.
  e->_darkenObjects = {bg->gameObject(), e->_artifactImage->gameObject(), e->_artifactName->gameObject(),
                       e->_description->gameObject(), e->_provinceLbl->gameObject()};
  return e;
}

void UIArtifactEntry::Start() {
  engine::Ref<UIArtifactEntry> self = this;
  // Replays the last Load with its own arguments. On a tile not loaded yet the artifact is null
  // and Load returns early.
  _languageListener = Localizer::Instance().OnLangaugeChanged.Add([self] {
    if (self) self->Load(self->_artifactAsset, self->_owned, self->_hero, self->_showProvinceLbl);
  });
}

void UIArtifactEntry::OnDestroy() {
  // Zero means Start added no listener. Existing can give null, and then there is nothing left to
  // remove the listener from.
  if (_languageListener)
    if (Localizer* loc = Localizer::Existing()) loc->OnLangaugeChanged.Remove(_languageListener);
}

void UIArtifactEntry::Tint(const Color& c) {
  for (GameObject* go : _darkenObjects) {
    if (!go) continue;
    // The tile's own background keeps its colour; its picture and texts take the tint.
    if (go == gameObject()) continue;
    if (auto* image = go->GetComponent<Image>()) image->SetColor(c);
    if (auto* text = go->GetComponent<Text>()) text->SetColor(c);
  }
}

// The gold must come after Tint, which turns the name white along with the picture, the
// description and the province line.
void UIArtifactEntry::BrightenCard() {
  _darkened = false;
  Tint(WHITE);
  if (_artifactName) _artifactName->SetColor(GOLD);
}

// The name gives up its gold for the grey until BrightenCard puts it back.
void UIArtifactEntry::DarkenCard() {
  _darkened = true;
  Tint(DARK);
}

void UIArtifactEntry::APCostX(const CardAsset& card) {
  if (!_apLbl || !UICard::APCostX(card)) return;
  _apLbl->SetText("X");
  _apLbl->SetColor(WHITE);
}

// Can be called again on the same tile with another artifact, so each part that only some
// artifacts have is set or hidden anew on the way.
void UIArtifactEntry::Load(const std::shared_ptr<ArtifactAsset>& artifact, bool unlocked,
                           const std::shared_ptr<HeroAsset>& hero, bool showProvinceLbl) {
  // The language listener passes these very members in by reference, so none of them may be
  // cleared before the parameters have been read.
  _hero = hero;
  _showProvinceLbl = showProvinceLbl;
  _owned = unlocked;
  _artifactAsset = artifact;
  // The null is stored, so a click or drag finds no artifact, while the tile's drawing stays as it
  // was.
  if (!artifact) return;
  const ArtifactAsset& a = *artifact;
  GlobalSettings* gs = Registry();
  if (_artifactName) _artifactName->SetText(a.Localized_Name());
  gameObject()->name = a.name;
  if (_artifactImage) {
    // An empty name is passed on here, so a reused tile drops its former picture; the image is
    // then disabled instead of being drawn as a plain square.
    _artifactImage->SetSprite(a.Image());
    _artifactImage->SetEnabled(!_artifactImage->sprite().empty());
  }
  if (gs) {
    SetSprite(_artifactRarityIcon, gs->GetArtifactRarityIcon(a.Rarity));
    SetSprite(_artifactBGImage, gs->GetArtifactCardBorder(a.Province));
  }
  if (_provinceLbl) {
    // The heirloom test comes first, so an heirloom reads as unlocked whatever its province. For
    // an artifact with a card LoadCard rewrites this text, but the visibility set below stays.
    _provinceLbl->SetText(a.Rarity == Artifact::Rarity::Heirloom ? Localizer::Get("Unlocked")
                          : a.Province == Province::None         ? Localizer::Get("Province_Neutral")
                                                                 : EnumExtensions::Localize(a.Province));
    Show(_provinceLbl, showProvinceLbl);
  }
  if (!_offenseLbl || !_defenseLbl) {
    GameLog::Error("UIArtifactEntry: " + a.name + " has no offense or defense label to hide");
  } else {
    Show(ParentOf(_offenseLbl), false);
    Show(_defenseLbl, false);
    Show(ParentOf(_defenseLbl), false);
  }
  // Null for an artifact without an ability; the card-only parts below are decided by it.
  std::shared_ptr<CardAsset> card = a.ActiveCard.get();
  if (_description && gs) {
    // Keywords are handled first, and the result goes through BeautifyText only when there is a
    // card to give it.
    const std::string text = gs->BeautifyKeywords(a.GetDescription(true, false));
    _description->SetText(card ? gs->BeautifyText(text, nullptr, card, false, nullptr, true) : text);
  }
  Show(_iconHolderLeft, unlocked);
  // Taken down on each load, so a tile that has just been bought loses its button. LoadBuyButton
  // puts it up again when there is an offer.
  Show(_lockedGO, false);
  if (unlocked) {
    BrightenCard();
  } else {
    DarkenCard();
    if (_lockedGO && _lockedLbl && hero) {
      // Stays when the hero's heirloom list does not hold this artifact. The match is by ID and
      // the first one ends the search: an entry at level 5 gives " 5".
      std::string level = " ??";
      for (const auto& entry : hero->HeirloomArtifacts)
        if (auto heirloom = entry.Artifact.get(); heirloom && heirloom->ID == a.ID) {
          level = " " + std::to_string(static_cast<int>(entry.Level));
          break;
        }
      _lockedLbl->SetText(Localizer::Get("Artifact_Unlocks_At") + level);
    }
  }
  // Hiding the holder hides all six icons, whatever the loop below sets on each, so a minion or an
  // artifact without a card shows none.
  Show(_classIconHolder, card && !card->IsMinion);
  for (size_t i = 0; i < _classIcons.size(); ++i) {
    // Class is a set of flags: with the mage and tank bits set, icons 1 and 5 show and the other
    // four are hidden.
    const bool suits = (static_cast<int>(a.Class) & static_cast<int>(CLASSES[i])) != 0;
    Show(_classIcons[i], suits);
    if (suits && gs) SetSprite(_classIcons[i], gs->GetClassIconNoBorder(CLASSES[i]));
  }
  Show(_apHolder, static_cast<bool>(card));
  // This marker, the minion badges and the range icons are hidden first because LoadCard only
  // switches on what the card has; a reused tile would otherwise keep the last card's.
  Show(ParentOf(_castTimeText), false);
  Show(MinionAttackGroup, false);
  Show(MinionHealthGroup, false);
  Show(_schoolIcon, static_cast<bool>(card));
  for (Image* r : _rangeImages) Show(r, false);
  // Must come last: LoadCard replaces the border, rarity icon and province text written above.
  if (card) LoadCard(*card);
}

void UIArtifactEntry::LoadBuyButton(const std::shared_ptr<HeroAsset>& owner) {
  // The search has to include inactive objects, since both the overlay and the button are normally
  // off at this point.
  UIBuyCardBtn* buy = _lockedGO ? _lockedGO->GetComponentInChildren<UIBuyCardBtn>(true) : nullptr;
  std::shared_ptr<CardAsset> card = _artifactAsset ? _artifactAsset->ActiveCard.get() : nullptr;
  if (!buy || !card) return;
  engine::Ref<UIArtifactEntry> self = this;
  const std::shared_ptr<ArtifactAsset> artifact = _artifactAsset;
  // Bought: the tile shows the ability as had.
  buy->Load(card, [self, artifact, owner] {
    if (UIArtifactEntry* entry = self.get()) entry->Load(artifact, true, owner, false);
  });
  // A hero's ability the profile has not got yet shows its price over the darkened tile (the
  // tile's own line names the hero and the level that unlocks it).
  const bool offer = !_owned && buy->_hero != nullptr;
  // The offer rests on the hero that buy->Load has just looked up, so the two cannot change
  // places.
  buy->gameObject()->SetActive(offer);
  // The description makes room for the button at the tile's right.
  if (_description) {
    RectTransform* rt = RectTransform::Of(_description->gameObject());
    engine::Vector2 size = rt->sizeDelta();
    // With an offer the width is 300 - 180 = 120 and the centre moves to -90, without one it is
    // 300 about 0. The left edge is at -150 both ways, so the text only gives way on the right.
    size.x = offer ? DESCRIPTION_W - BUY_W : DESCRIPTION_W;
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({offer ? -BUY_W / 2 : 0.0f, rt->anchoredPosition().y});
  }
  if (offer) {
    if (_lockedLbl) _lockedLbl->SetText("");
    Show(_lockedGO, true);
  }
}

void UIArtifactEntry::LoadCard(const CardAsset& card) {
  GlobalSettings* gs = Registry();
  if (gs) SetSprite(_artifactBGImage, gs->GetHeroCardBorder(&card));
  if (_apLbl) {
    // Three writes, the last that applies wins: the AP cost, then "X", then the ultimate's cost. A
    // card with APCost 2 and UltimateCost 5 shows 5.
    _apLbl->SetText(std::to_string(card.APCost));
    APCostX(card);
    if (card.UltimateCost > 0) _apLbl->SetText(std::to_string(card.UltimateCost));
  }
  if (_apCostOrbBlue && _apCostOrbYellow) {
    // Without an orange orb an ultimate falls back to the blue or yellow one, so its cost still
    // has an orb behind it.
    const bool ultimate = card.UltimateCost > 0 && _apCostOrbOrange;
    Show(_apCostOrbBlue, !ultimate && !card.Overload);
    Show(_apCostOrbYellow, !ultimate && card.Overload);
    Show(_apCostOrbOrange, ultimate);
  }
  if (_provinceLbl) {
    HeroCollection& roster = HeroCollection::Instance();
    // Ultimates and other cards are looked up by separate calls. When no hero has the card, the
    // line falls back to its class, then to "Unlocked" if owned, and last to the mastery level.
    std::shared_ptr<HeroAsset> owner = card.Ultimate() ? roster.IsHeroUlt(&card) : roster.IsHeroCard(&card);
    if (owner) {
      const int level = static_cast<int>(owner->HeroCards.GetUnlockLevel(card));
      _provinceLbl->SetText(owner->Localized_Name() + " - " + Localizer::Get("Level") + " " + std::to_string(level));
      LoadBuyButton(owner);
    } else if (card.heroClass != HeroClass::None) {
      _provinceLbl->SetText(EnumExtensions::Localize(card.heroClass));
    } else if (_owned) {
      _provinceLbl->SetText(Localizer::Get("Unlocked"));
    } else {
      const int level = _artifactAsset ? ArtifactCollection::Instance().UnlockLevel(*_artifactAsset) : 0;
      _provinceLbl->SetText(Localizer::Get("Mastery_Level") + " " + std::to_string(level));
    }
  }
  if (gs) {
    SetSprite(_schoolIcon, gs->GetComboIcon(card.comboType));
    SetSprite(_artifactRarityIcon, gs->GetAbilityRarityIcon(card.EquipmentRarity));
  }
  Show(ParentOf(_castTimeText), card.CastTurn == CastTurn::Delay);
  if (_rangeImages[0]) {
    // Doubles as the index into _rangeImages; a value outside 0 to 5 shows no range icon.
    const int icon = UICard::RangeIconOf(card);
    if (icon >= 0 && icon < static_cast<int>(_rangeImages.size())) Show(_rangeImages[static_cast<size_t>(icon)], true);
  }
  // A trap shows no attack or health even when it is marked as a minion.
  if (card.IsMinion && !card.Trap) {
    if (MinionAttackText) {
      Show(MinionAttackGroup, true);
      MinionAttackText->SetText(std::to_string(card.Attack));
    }
    if (MinionHealthText) {
      Show(MinionHealthGroup, true);
      MinionHealthText->SetText(std::to_string(card.MaxHealth));
    }
  }
}

void UIArtifactEntry::OnClick(engine::PointerEventData& e) {
  // Keeps the end of a drag from also opening the details panel.
  if (e.dragging) return;
  entry_details::ShowArtifact(_artifactAsset);
}

std::string UIArtifactEntry::DragName() const { return _artifactAsset ? _artifactAsset->name : std::string(); }

void UIArtifactEntry::Dropped(engine::PointerEventData& e) {
  // Done before the drop is judged, so the tile is back in place whatever comes of it.
  transform()->SetLocalPosition({0, 0, 0});
  // What lies under the pointer, this tile aside: an heirloom slot, or another artifact tile.
  engine::GameObject* target = nullptr;
  // The first hit that is not part of this tile decides, and the loop stops there even if it is no
  // target: a slot covered by something else is not found. Without an event system the drop counts
  // as one onto nothing.
  if (engine::EventSystem* events = engine::EventSystem::current())
    for (const engine::RaycastResult& hit : events->RaycastAll(e.position)) {
      engine::GameObject* go = hit.gameObject.get();
      if (!go || go->transform()->IsChildOf(transform())) continue;
      // A tile outside any heirloom page counts as a target too. Dropping there changes nothing,
      // whereas a drop onto nothing clears the heirloom of the page the tile came from.
      if (go->CompareTag(DROP_TAG) || go->GetComponentInParent<UIArtifactEntry>()) target = go;
      break;
    }
  // SetHeirloom with null is how a page is cleared, so a tile without an artifact must not get
  // that far.
  if (!_artifactAsset) return;
  if (target) {
    // Dropped on an heirloom page's slot or tile: the hero of that page carries it.
    if (auto* page = target->GetComponentInParent<UIHeroHeirloom>()) page->SetHeirloom(_artifactAsset);
  } else if (auto* page = GetComponentInParent<UIHeroHeirloom>()) {
    // Dragged off its heirloom page onto nothing: the hero carries it no longer.
    page->SetHeirloom(nullptr);
  }
}
