/*
 * Builds a card widget out of plain UI objects and then drives it: its look, its status marks, its
 * equip buttons and its clicks, holds and drags. Create assembles the whole tree with the optional
 * parts hidden, and one of the three loads fills it from a card, an artifact or a passive. The
 * loads share small steps for name, description, glow, range badge and squad frames, and a widget
 * can be loaded again, so each step resets what an earlier load may have left. Card and
 * ArtifactCard say what is shown; the status, drag and details code reads them later. Squad places
 * count from 0 in the arrays here, but from 1 in lanes and equip clicks.
 */
#include "ui/widgets/ui_card.h"

#include <algorithm>

#include "battle/game_manager.h"
#include "battle/heroes.h"
#include "battle/player.h"
#include "board/card_rarity_glow_visual.h"
#include "board/card_view_links.h"
#include "board/hero_visual.h"
#include "board/status_icon.h"
#include "campaign/battle/turn_sequences_support.h"
#include "campaign/core/team_effects.h"
#include "campaign/run/game_manager_gauntlet.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/assets/artifact_asset.h"
#include "foundation/assets/card_asset.h"
#include "foundation/assets/economy_asset.h"
#include "foundation/assets/hero_asset.h"
#include "foundation/events/records_cards.h"
#include "foundation/helpers/shown.h"
#include "foundation/localization/localizer.h"
#include "foundation/log/game_log.h"
#include "foundation/presentation/art.h"
#include "foundation/presentation/global_settings.h"
#include "foundation/presentation/screen_widgets.h"
#include "foundation/settings/settings.h"
#include "persistence/squad.h"
#include "ui/details/item_details_panel.h"
#include "ui/map/backpack.h"
#include "ui/shell/ui_controller.h"
#include "ui/shop/merchant_popup.h"
#include "ui/widgets/hold_ring.h"
#include "ui/widgets/item_details.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;
namespace CP = CardPresentation;

namespace {

using screen::FacePart;

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

GlobalSettings* Registry() { return GlobalSettings::Instance(); }

// The local side's hero in place i (0..2), or null.
HeroVisual* LocalHero(int i) {
  // Lanes count from 1, so place 0 is lane 1 and place 2 is lane 3. Any missing link (no battle
  // manager, no local player, no heroes) gives null, which callers must test.
  GameManager* gm = GameManager::Instance;
  Player* local = gm ? gm->LocalPlayer() : nullptr;
  return local && local->heroes ? local->heroes->GetInLane(i + 1) : nullptr;
}

// The run's squad place i (0..2), when it holds a hero.
const Squad::Hero* SquadHero(int i) {
  // An entry without an Asset counts as an empty place. The result is a bare pointer that keeps
  // nothing alive, so use it at once and don't store it.
  std::shared_ptr<Squad> team = Settings::CurrentTeam();
  const Squad::Hero* hero = team ? std::as_const(*team).Heroes()[static_cast<size_t>(i)] : nullptr;
  return hero && hero->Asset ? hero : nullptr;
}

// Whether the run's backpack holds this very copy.
bool OwnedByTheRun(const std::shared_ptr<ArtifactAsset>& artifact) {
  // This compares pointers, not names or IDs: a second artifact object with the same name is not
  // this copy. Outside a run nothing is owned.
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run && artifact &&
         std::find(run->BackpackArtifacts.begin(), run->BackpackArtifacts.end(), artifact) !=
             run->BackpackArtifacts.end();
}

bool Charisma() {
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  return run && run->TeamEffects && run->TeamEffects->Has(BlessingID::Blessing_of_Charisma);
}

bool DelayedCast(const CardAsset& card) {
  return card.CastTurn == CastTurn::Delay || card.CastTurn == CastTurn::Medium || card.CastTurn == CastTurn::Long;
}

// A part of the game's own card: an object placed on the card's middle.
GameObject* Part(engine::Transform* parent, const std::string& name, Vector2 at, Vector2 size) {
  // The anchor is the parent's middle, so positions here are offsets from the centre: x grows to
  // the right and y upwards.
  GameObject* go = GameObject::Create(name, parent);
  screen::Place(go, {0.5f, 0.5f}, at, size);
  return go;
}

}  // namespace

// ---- the game's own card ----

UICard* UICard::Create(engine::Transform* parent, const std::string& name) {
  GameObject* root = GameObject::Create(name, parent);
  screen::Place(root, {0.5f, 0.5f}, {0, 0}, SIZE);
  // The card takes the pointer (its clicks and drags) through this transparent face.
  root->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  UICard* card = root->AddComponent<UICard>();
  engine::Transform* t = root->transform();

  // The highlight is 16 wider and higher than the card and shares its centre, so 8 units stick out
  // on each side. The glow adds 8, which leaves 4 on each side.
  card->_highlightImg = FacePart(t, "Highlight", {0, 0}, {SIZE.x + 16, SIZE.y + 16}, Color(1, 0.85f, 0.3f, 1));
  card->_highlightImg->gameObject()->SetActive(false);
  GameObject* glow = Part(t, "Glow", {0, 0}, {SIZE.x + 8, SIZE.y + 8});
  card->_glow = glow->AddComponent<CardRarityGlowVisual>();
  glow->SetActive(false);

  // The front holds what belongs to the card's face. The portraits, the equip buttons, the
  // secondary card and the back hang on the root instead, so hiding the front in a flip leaves
  // them as they are.
  card->_front = Part(t, "Front", {0, 0}, SIZE);
  engine::Transform* f = card->_front->transform();
  card->_borderImg = FacePart(f, "Border", {0, 0}, SIZE, Color(0.45f, 0.45f, 0.5f, 1));
  FacePart(f, "Panel", {0, 0}, {SIZE.x - 10, SIZE.y - 10}, Color(0.09f, 0.1f, 0.13f, 1));

  // The orb's centre lies 22 in from the left and top edges and its half width is 17, so it starts
  // 5 units inside the card, just where the inner panel starts (10 / 2).
  GameObject* ap = Part(f, "APGroup", {-SIZE.x / 2 + 22, SIZE.y / 2 - 22}, {34, 34});
  card->_apGroup = ap;
  // Both orbs lie on the same spot under the cost label. Load shows the orange one for an ultimate
  // and the blue one otherwise.
  Image* blue = FacePart(ap->transform(), "APOrbBlue", {0, 0}, {34, 34}, Color(0.2f, 0.4f, 0.85f, 1));
  Image* orange = FacePart(ap->transform(), "APOrbOrange", {0, 0}, {34, 34}, Color(0.9f, 0.5f, 0.1f, 1));
  card->_apOrbBlue = blue->gameObject();
  card->_apOrbOrange = orange->gameObject();
  card->_apOrbOrange->SetActive(false);
  card->_apLbl = screen::Label(ap->transform(), "APCost", 20, {0, 0}, {34, 30});

  card->_nameLbl = screen::Label(f, "Name", 15, {4, SIZE.y / 2 - 22}, {112, 30});
  card->_nameLbl->SetFont(engine::text::kSerifFont);
  card->_schoolIcon = FacePart(f, "SchoolIcon", {SIZE.x / 2 - 22, SIZE.y / 2 - 22}, {24, 24}, Color(1, 1, 1, 1));
  card->_portraitImg = FacePart(f, "Portrait", {0, 52}, {150, 66}, Color(1, 1, 1, 1));
  card->_portraitImg->SetPreserveAspect(true);
  card->_rarityIcon = FacePart(f, "RarityIcon", {SIZE.x / 2 - 20, 28}, {18, 18}, Color(1, 1, 1, 1));

  card->_typeLbl = screen::Label(f, "Type", 14, {0, TYPE_ROW_Y}, {120, 18});
  card->_typeLbl->SetColor(Color(0.8f, 0.8f, 0.85f, 1));
  card->_heroNeutralLbl = screen::Label(f, "HeroNeutral", 14, {0, 28}, {150, 18});
  card->_heroNeutralLbl->SetColor(Color(0.9f, 0.8f, 0.55f, 1));
  card->_heroNeutralLbl->gameObject()->SetActive(false);
  const char* rangeNames[] = {"RangeMelee", "RangeRanged", "RangeAdjacent", "RangeSupport", "RangeSelf", "RangeMinion"};
  // The place in _rangeIcons is the index RangeIconOf returns and SetRangeIcon takes, so these
  // names, the pictures in SetRangeIcon and the range constants must keep the same order. A longer
  // _rangeIcons needs a longer name list, which this loop would otherwise overrun.
  for (size_t i = 0; i < card->_rangeIcons.size(); ++i) {
    card->_rangeIcons[i] =
        FacePart(f, rangeNames[i], {-SIZE.x / 2 + 20, TYPE_ROW_Y}, {18, 18}, Color(1, 1, 1, 1))->gameObject();
    card->_rangeIcons[i]->SetActive(false);
  }
  card->_aoeIcon = FacePart(f, "AreaIcon", {SIZE.x / 2 - 20, TYPE_ROW_Y}, {18, 18}, Color(1, 1, 1, 1));
  card->_aoeIcon->gameObject()->SetActive(false);

  // The rules text has the face from the type row down to the bottom row, the panel's width but
  // a margin at either side.
  card->_descLbl = screen::Label(f, "Description", DESCRIPTION_SIZE, {0, -51}, DESCRIPTION_BOX);
  card->_descLbl->SetAlignment(engine::TextAnchor::UpperCenter);

  // The status icons, the delayed-cast marker and a minion's attack and health along the bottom.
  auto statusIcon = [&](const char* n, float x) {
    GameObject* go = Part(f, n, {x, BOTTOM_ROW_Y}, {20, 20});
    auto* icon = go->AddComponent<StatusEffectIconCardVisual>();
    icon->_iconImg = go->AddComponent<Image>();
    // The pointer belongs to the root's transparent face, so the icon must not catch it.
    icon->_iconImg->raycastTarget = false;
    go->SetActive(false);
    return icon;
  };
  card->_statusIconA = statusIcon("StatusIconA", -12);
  card->_statusIconB = statusIcon("StatusIconB", 12);
  GameObject* delayed = Part(f, "DelayedCast", {SIZE.x / 2 - 22, BOTTOM_ROW_Y}, {26, 20});
  delayed->AddComponent<Image>()->SetColor(Color(0.35f, 0.3f, 0.5f, 1));
  // The label has to stay a direct child of its box: SetDelayedCastMarker keeps no pointer to the
  // box and finds it as the label's parent.
  card->_castTimeLbl = screen::Label(delayed->transform(), "CastTime", 14, {0, 0}, {26, 20});
  delayed->SetActive(false);
  // Both minion boxes are made alike; the label goes straight into the card's field through the
  // pointer, while the box is returned for Load to show or hide.
  auto minionGroup = [&](const char* n, float x, const Color& c, Text** label) {
    GameObject* go = Part(f, n, {x, BOTTOM_ROW_Y}, {30, 20});
    go->AddComponent<Image>()->SetColor(c);
    *label = screen::Label(go->transform(), std::string(n) + "Value", 16, {0, 0}, {30, 20});
    go->SetActive(false);
    return go;
  };
  card->_minionAttackGroup =
      minionGroup("MinionAttack", -SIZE.x / 2 + 24, Color(0.6f, 0.2f, 0.15f, 1), &card->_minionAttackLbl);
  card->_minionHealthGroup =
      minionGroup("MinionHealth", SIZE.x / 2 - 24, Color(0.2f, 0.5f, 0.2f, 1), &card->_minionHealthLbl);

  card->_ownedLbl = screen::Label(f, "Owned", 14, {0, -SIZE.y / 2 - 12}, {SIZE.x, 20});
  card->_ownedLbl->gameObject()->SetActive(false);
  card->_statusLbl = screen::Label(f, "Status", 16, {0, SIZE.y / 2 - 48}, {SIZE.x - 20, 22});
  card->_statusLbl->SetColor(Color(1, 0.85f, 0.3f, 1));
  card->_offenseLbl = screen::Label(f, "Offense", 14, {0, 0}, {40, 20});
  card->_offenseLbl->gameObject()->SetActive(false);
  card->_classIconHolder = Part(f, "ClassIcon", {0, 0}, {24, 24});
  card->_classIconHolder->SetActive(false);

  // The squad's portraits under the card (or above it, flipped): each portrait sits in a mask
  // inside its frame, and the frame is what is shown or hidden.
  card->_portraitsNormalY = -(SIZE.y / 2 + 28);
  // The row is 44 high and its middle lies 28 beyond the card's edge, so 28 - 22 = 6 units stay
  // free between card and frames, whether the row is below or above.
  card->_portraitsFlippedY = SIZE.y / 2 + 28;
  card->_portraitsHolder = Part(t, "HeroPortraits", {0, card->_portraitsNormalY}, {150, 44});
  for (int i = 0; i < 3; ++i) {
    // The frames sit at x = -48, 0 and 48. At 44 wide they leave gaps of 4 and take up 140 of the
    // holder's 150.
    GameObject* frame = Part(card->_portraitsHolder->transform(), "HeroFrame" + std::to_string(i + 1),
                             {static_cast<float>(i - 1) * 48, 0}, {44, 44});
    frame->AddComponent<Image>()->SetColor(Color(0.75f, 0.65f, 0.4f, 1));
    // The nesting of frame, mask and portrait is relied on by PortraitFrame, which climbs two
    // parents from the portrait. Another layer between them would make it switch the wrong object.
    GameObject* mask = Part(frame->transform(), "Mask", {0, 0}, {38, 38});
    card->_heroPortraits[static_cast<size_t>(i)] =
        FacePart(mask->transform(), "Portrait", {0, 0}, {38, 38}, Color(1, 1, 1, 1));
    // A frame shows only the heroes a load lights.
    frame->SetActive(false);
  }
  card->_portraitsHolder->SetActive(false);

  // The equip buttons under the portraits: each its squad hero's face with a "+"; a ring around
  // the hero the card went to, a dark cover over a hero who may not take it.
  GameObject* equipRow = Part(t, "EquipButtons", {0, card->_portraitsNormalY - EQUIP_ROW_GAP}, {150, 44});
  // The button listeners capture this Ref and test it before use, so a click that arrives after
  // the card is gone does nothing.
  engine::Ref<UICard> self = card;
  for (int i = 0; i < 3; ++i) {
    const size_t k = static_cast<size_t>(i);
    const Vector2 at{static_cast<float>(i - 1) * 48, 0};
    const std::string n = std::to_string(i + 1);
    // The ring is 50 wide and the button above it 44, so 3 units of green stay visible around the
    // chosen hero.
    card->_equippedRings[k] =
        FacePart(equipRow->transform(), "EquippedRing" + n, at, {50, 50}, Color(0.35f, 0.85f, 0.3f, 1))->gameObject();
    card->_equippedRings[k]->SetActive(false);
    engine::Button* btn = screen::TextButton(equipRow->transform(), "EquipButton" + n, {0.5f, 0.5f}, at, {44, 44}, "");
    card->_equipPortraits[k] = FacePart(btn->transform(), "Portrait", {0, 0}, {38, 38}, Color(1, 1, 1, 1));
    Image* plus = FacePart(btn->transform(), "Plus", {14, 14}, {18, 18}, Color(0.2f, 0.55f, 0.2f, 1));
    screen::Label(plus->transform(), "PlusText", 16, {0, 0}, {18, 18})->SetText("+");
    // The click handler counts heroes 1 to 3 while the arrays count 0 to 2. The number is copied
    // into a constant, so each button keeps its own.
    const int heroNum = i + 1;
    btn->onClick.AddListener([self, heroNum] {
      if (self) self->OnClick_EquipCardNow(heroNum);
    });
    card->_equipBtns[k] = btn->gameObject();
    card->_equipBtns[k]->SetActive(false);
    // The cover darkens the refused hero's face, so the player sees whom the card cannot go to.
    card->_cantEquip[k] = Part(equipRow->transform(), "CantEquip" + n, at, {44, 44});
    card->_cantEquipPortraits[k] =
        FacePart(card->_cantEquip[k]->transform(), "Portrait", {0, 0}, {38, 38}, Color(1, 1, 1, 1));
    FacePart(card->_cantEquip[k]->transform(), "Cover", {0, 0}, {44, 44}, Color(0.05f, 0.05f, 0.07f, 0.7f));
    screen::Label(card->_cantEquip[k]->transform(), "CantEquipText", 20, {0, 0}, {44, 44})->SetText("x");
    card->_cantEquip[k]->SetActive(false);
  }

  // The portrait of the hero who holds the card is centred on the card's top left corner, half
  // over its edge.
  GameObject* equipped = Part(t, "EquippedHero", {-SIZE.x / 2, SIZE.y / 2}, {40, 40});
  card->_equippedHeroGO = equipped;
  card->_equippedHeroImg = FacePart(equipped->transform(), "Portrait", {0, 0}, {40, 40}, Color(1, 1, 1, 1));
  equipped->SetActive(false);

  // The spot is SIZE.x + 12 away from centre to centre, which leaves a gap of 12 between the two
  // cards. It starts empty: ShowSecondary creates the second card when one is first needed.
  // Creating it here would make Create call itself without end.
  GameObject* secondary = Part(t, "SecondaryCardLocation", {SIZE.x + 12, 0}, SIZE);
  card->_secondaryCardLocation = secondary->transform();
  card->_secondaryCardTemplate = true;

  card->_back = FacePart(t, "Back", {0, 0}, SIZE, Color(0.2f, 0.16f, 0.3f, 1))->gameObject();
  card->_back->SetActive(false);

  // These two lists are what BrightenCard, DarkenCard and RedCard recolour. A new part of the face
  // that should dim with the card has to be added here.
  card->_darkenImages = {card->_borderImg, card->_portraitImg, card->_schoolIcon, card->_rarityIcon};
  card->_darkenLabels = {card->_nameLbl, card->_descLbl, card->_typeLbl, card->_apLbl};
  return card;
}

// ---- the rules of the look ----

int UICard::PriceOf(Artifact::Rarity rarity, const std::array<int, 4>& costs, int oldCost, bool charisma) {
  // A rarity without an entry in the table keeps the old cost. The blessing then takes a fifth
  // off, rounded to a whole number: 50 loses 10 and becomes 40, and 33 loses 6.6, rounded to 7,
  // and becomes 26.
  int cost = oldCost;
  switch (rarity) {
    case Artifact::Rarity::Common: cost = costs[0]; break;
    case Artifact::Rarity::Rare: cost = costs[1]; break;
    case Artifact::Rarity::Epic: cost = costs[2]; break;
    case Artifact::Rarity::Legendary:
    case Artifact::Rarity::Heirloom: cost = costs[3]; break;
    default: break;
  }
  if (charisma) cost -= engine::Mathf::RoundToInt(static_cast<float>(cost) * 0.2f);
  return cost;
}

// Rarity None has no table entry, so the cost given passes through and only the blessing's
// discount applies: 50 becomes 40 with it and stays 50 without.
int UICard::RunPrice(int cost) { return PriceOf(Artifact::Rarity::None, {}, cost, Charisma()); }

// A card's cost reads X when one of its three ability scripts scales with the points spent, which
// is told from the script's name alone. The match is case sensitive and works anywhere in the
// name, so renaming a script can change the label.
bool UICard::APCostX(const CardAsset& card) {
  for (const std::string* n : {&card.AbilityScriptName, &card.AbilityScriptName_Second, &card.AbilityScriptName_Third})
    if (Has(*n, "PerAP") || Has(*n, "PerOverloadAll")) return true;
  return false;
}

// Several ranges share a badge: an area attack shows the badge of its single-target kind, and the
// ally ranges share Support. With no default case, a compiler that checks enum switches can point
// out a new range; until it is listed it gives -1, which shows no badge.
int UICard::RangeIconOf(const CardAsset& card) {
  switch (card.rangeType) {
    case RangeType::Ranged:
    case RangeType::RangedAOE:
    case RangeType::AllEnemyHeroes:
    case RangeType::AllEnemies: return Ranged;
    case RangeType::Melee:
    case RangeType::MeleeAOE: return Melee;
    case RangeType::Adjacent: return Adjacent;
    case RangeType::RangedAlly:
    case RangeType::AllAllyHeroes:
    case RangeType::RangedAllyHeroes: return Support;
    case RangeType::Minion:
    case RangeType::RangedAllyMinion: return MinionIcon;
    case RangeType::Self: return Self;
  }
  return -1;
}

// The plus sign is looked for anywhere and wins over a final X: "Axe+X" gets the upgraded colour,
// "AxeX" the super elite one and "Axe" an empty key, meaning no special colour. The test for an
// empty name protects back().
std::string UICard::NameColorKey(const std::string& assetName) {
  if (Has(assetName, "+")) return "UpgradedCardNameTextColor";
  if (!assetName.empty() && assetName.back() == 'X') return "SuperEliteCardNameTextColor";
  return "";
}

// Both managers must exist, the battle's and the run's. Code behind this test may therefore use
// either Instance without a null check, as LoadPassive does.
bool UICard::InRunScene() { return GameManager::Instance && GameManager_Gauntlet::Instance; }

// ---- loading ----

void UICard::Load(const std::shared_ptr<CardAsset>& card, engine::Transform* parent, bool allowClick,
                  const std::shared_ptr<ArtifactAsset>& artifactCard, bool isBackpack, bool flipPortraits,
                  bool forRewards, bool forMerchant, bool showSecondaryCard, bool useHeroStats, HeroVisual* hero,
                  Player* owner) {
  // A refused load returns before touching anything, so the widget goes on showing what it showed
  // before.
  if (!card) {
    GameLog::Error("Card widget: Load needs a card; an artifact without one loads through LoadArtifactAsset");
    return;
  }
  Show(_equippedHeroGO, false);
  _useHeroStats = useHeroStats;
  _currentHero = hero;
  _owner = owner;
  SetDelayedCastMarker(false);
  _allowClick = allowClick;
  _parent = parent ? parent->gameObject() : nullptr;
  Card = card;
  // This has to come before ToggleHeroPortraits and LightSquadFrames, which read the field. A null
  // is stored too, so a plain card clears the artifact of an earlier load.
  ArtifactCard = artifactCard;
  SetPortrait(*card);
  ToggleHeroPortraits(true, Exotic, false);
  if (artifactCard) {
    Show(_rarityIcon, true);
    const bool injury = static_cast<bool>(artifactCard->InjuryCard);
    // An artifact that carries an ability is ranked by its own rarity; one without is ranked by
    // the card's EquipmentRarity, and its glow then ignores any injury.
    if (artifactCard->ActiveCard) {
      if (_rarityIcon) _rarityIcon->SetSprite(CP::AbilityRarityIcon(artifactCard->Rarity));
      ShowGlowFor(artifactCard->Rarity, injury);
    } else {
      if (_rarityIcon) _rarityIcon->SetSprite(CP::AbilityRarityIcon(card->EquipmentRarity));
      ShowGlowFor(card->EquipmentRarity, false);
    }
    SetDelayedCastMarker(DelayedCast(*card));
    Show(_offenseLbl, false);
    Show(_classIconHolder, false);
    SetPortraitsHeight(flipPortraits);
    // In a run the frames are decided anew by the full rules, so a hero lit by the toggle above
    // can be put out again here. In the backpack the toggle's result stands.
    if (InRunScene() && !isBackpack) LightSquadFrames(false);
  } else {
    Show(_classIconHolder, false);
    if (_rarityIcon) _rarityIcon->SetSprite(CP::AbilityRarityIcon(card->EquipmentRarity));
    ShowGlowFor(card->EquipmentRarity, false);
    SetDelayedCastMarker(DelayedCast(*card));
  }
  // A merchant's price for an ability carried by an artifact.
  if (forMerchant && artifactCard) {
    // Without the economy asset Cost keeps the value it had. A rarity missing from the price table
    // also starts from that old value.
    std::shared_ptr<EconomyAsset> e = EconomyAsset::Get();
    if (e)
      Cost = PriceOf(artifactCard->Rarity,
                     {e->ABILITY_COMMON_COST, e->ABILITY_RARE_COST, e->ABILITY_EPIC_COST, e->ABILITY_LEGENDARY_COST},
                     Cost, Charisma());
  }
  Show(_schoolIcon, false);
  if (card->comboType != ComboType::None && _schoolIcon) {
    _schoolIcon->SetSprite(CP::ComboIcon(card->comboType));
    Show(_schoolIcon, true);
  }
  // The asset's name, not the translated one, decides the colour, so the colour does not change
  // with the language.
  SetName(card->Localized_Name(), card->name, true);
  SetDescription(CP::Text(card->Localized_Description(), owner, card, false, hero, useHeroStats));
  // The final state of the marker: a card carried by an artifact ends up without it, and only a
  // card loaded by itself can show it.
  SetDelayedCastMarker(!artifactCard && DelayedCast(*card));
  Show(_apOrbBlue, true);
  if (_apOrbBlue && _apOrbOrange) {
    Show(_apOrbOrange, card->Ultimate());
    Show(_apOrbBlue, !card->Ultimate());
  }
  if (_borderImg) {
    _borderImg->SetSprite(CP::HeroCardBorder(*card));
    // Looking for the folder with rfind at position 0 is a "starts with" test: a picture from the
    // placeholder folder counts as none, the same as an empty name.
    if (_borderImg->sprite().empty() || _borderImg->sprite().rfind(engine::kPlaceholderFolder, 0) == 0) {
      // Without a border picture the school's colour frames the card.
      _borderImg->SetSprite("");
      _borderImg->SetColor(Art::SchoolColor(card->comboType).value_or(Color(0.45f, 0.45f, 0.5f, 1)));
    }
  }
  if (_typeLbl)
    _typeLbl->SetText(Localizer::Get(card->IsArtifact ? "Artifact" : card->IsMinion ? "Minion" : "FlipCard_Ability"));
  SetRangeIcon(RangeIconOf(*card));
  if (_aoeIcon) {
    // Whatever is not Single counts as an area and gets the icon. Without the registry the icon
    // still appears, with the picture it had.
    const bool area = card->affectedTargets != AffectedTargets::Single;
    if (area && Registry()) _aoeIcon->SetSprite(Registry()->GetAOEIcon(card->affectedTargets));
    Show(_aoeIcon, area);
  }
  // The cost disappears only for an artifact that has no active card. A card loaded by itself
  // keeps it.
  Show(_apGroup, !(artifactCard && !artifactCard->ActiveCard));
  SetAPLabel(*card);
  // Both boxes are hidden first because the widget may have shown a minion before. A trap is
  // flagged as a minion too but has no attack or health to show.
  Show(_minionAttackGroup, false);
  Show(_minionHealthGroup, false);
  if (card->IsMinion && !card->Trap) {
    Show(_minionAttackGroup, true);
    Show(_minionHealthGroup, true);
    if (_minionAttackLbl) {
      // The whole text is the "[d]" token, which MinionText turns into the attack for this owner;
      // "[h]" below does the same for the health.
      _minionAttackLbl->SetText(CP::MinionText("[d]", owner, card));
      if (const char* font = CP::MinionAttackFontKey(card->comboType, true)) {
        const std::string f = CP::Font(font);
        if (!f.empty()) _minionAttackLbl->SetFont(f);
      }
    }
    if (_minionHealthLbl) _minionHealthLbl->SetText(CP::MinionText("[h]", owner, card));
  }
  // The second card needs room beside this one, so it is left out in the backpack, among rewards
  // and at a merchant, even when the caller asks for it.
  ShowSecondary(card->SecondaryCard.get(), showSecondaryCard && !isBackpack && !forRewards && !forMerchant,
                useHeroStats, hero, nullptr);
  SetStatusIcons(card.get());
  UpdateCardStatus();
}

void UICard::LoadArtifactAsset(const std::shared_ptr<ArtifactAsset>& artifactCard, engine::Transform* parent,
                               bool allowClick, bool isTavern, bool isBackpack, bool showHeroPortraits,
                               bool showAllPortraits, bool forRewards, bool boon, bool showSecondaryCard,
                               bool useHeroStats, HeroVisual* hero, Player* owner, bool injury, bool bane) {
  if (!artifactCard) {
    GameLog::Error("Card widget: LoadArtifactAsset needs an artifact");
    return;
  }
  const ArtifactAsset& a = *artifactCard;
  // Null for an artifact without an ability. The description, the cost and Card below each depend
  // on it.
  std::shared_ptr<CardAsset> active = a.ActiveCard.get();
  _useHeroStats = useHeroStats;
  _currentHero = hero;
  _owner = owner;
  _allowClick = allowClick;
  _parent = parent ? parent->gameObject() : nullptr;
  ArtifactCard = artifactCard;
  _isTavern = isTavern;
  if (_portraitImg) {
    // The art map's picture for the artifact's name, else its skin's; an artifact the content
    // gives no picture shows none rather than a blank box.
    _portraitImg->SetSprite(Art::CardPicture(a.name).value_or(a.Image()));
    _portraitImg->SetEnabled(!_portraitImg->sprite().empty());
  }
  ToggleHeroPortraits(showHeroPortraits, showAllPortraits, false);
  // A boon can be told by its rarity or by the caller's flag, and either one hides the rarity
  // icon.
  const bool boonRarity = a.Rarity == Artifact::Rarity::Boon;
  Show(_rarityIcon, !(boonRarity || boon));
  if (_rarityIcon && !(boonRarity || boon)) _rarityIcon->SetSprite(CP::ArtifactRarityIcon(a.Rarity));
  // The glow goes by the artifact's own InjuryCard, while the border below goes by the caller's
  // injury flag, so the two are decided separately.
  ShowGlowFor(a.Rarity, static_cast<bool>(a.InjuryCard));
  Show(_offenseLbl, false);
  // The price, always: an artifact has one wherever it is shown.
  if (std::shared_ptr<EconomyAsset> e = EconomyAsset::Get())
    Cost = PriceOf(a.Rarity,
                   {e->ARTIFACT_COMMON_COST, e->ARTIFACT_RARE_COST, e->ARTIFACT_EPIC_COST, e->ARTIFACT_LEGENDARY_COST},
                   Cost, GameManager_Gauntlet::Instance && Charisma());
  Show(_schoolIcon, false);
  SetName(a.Localized_Name(), a.name, false);
  // An ability's text is filled in with the owner's and hero's numbers. An artifact without one
  // shows its own description, which is given neither an owner nor a card.
  if (active) SetDescription(CP::Text(active->Localized_Description(), owner, active, false, hero, useHeroStats));
  else SetDescription(CP::Text(a.GetDescription(true, false), nullptr, nullptr, false, hero, useHeroStats));
  if (_borderImg && Registry()) {
    GlobalSettings* gs = Registry();
    // The first match wins: injury, then bane, then boon or hero, and last the plain border of the
    // artifact's province. A bane that is also flagged as a boon therefore gets the bane border.
    if (injury) _borderImg->SetSprite(gs->Sprite("BoonBorder_Injury"));
    else if (bane) _borderImg->SetSprite(gs->Sprite("BoonBorder_Bane"));
    else if (boon || a.Rarity == Artifact::Rarity::Hero || boonRarity)
      _borderImg->SetSprite(gs->GetBoonCardBorder(a.School));
    else _borderImg->SetSprite(gs->GetArtifactCardBorder(a.Province));
  }
  // This also covers a missing registry, where no border was chosen above. An empty or placeholder
  // picture gives way to a plain frame in the rarity's colour.
  if (_borderImg && (_borderImg->sprite().empty() || _borderImg->sprite().rfind(engine::kPlaceholderFolder, 0) == 0)) {
    _borderImg->SetSprite("");
    _borderImg->SetColor(Registry() ? Registry()->GetArtifactRarityColor(a.Rarity) : Color(0.55f, 0.5f, 0.35f, 1));
  }
  Show(_apOrbOrange, false);
  if (_typeLbl) _typeLbl->SetText(Localizer::Get("Artifact"));
  SetRangeIcon(-1);
  Show(_classIconHolder, false);
  // In the tavern the portraits move above the card and the equip buttons are put away.
  SetPortraitsHeight(isTavern);
  if (isTavern) ToggleEquipButtons(false);
  // With classOnly set this can only add heroes to those lit by ToggleHeroPortraits above; it puts
  // none out.
  if (InRunScene() && !isBackpack) LightSquadFrames(true);
  // Boons, banes, injuries and hero artifacts are not played for points, so their cost stays
  // hidden even when they carry an active card.
  const bool hideAP = boon || bane || injury || a.Rarity == Artifact::Rarity::Hero || boonRarity;
  Show(_apGroup, active && !hideAP);
  if (active && !hideAP && _apLbl) {
    _apLbl->SetColor(Color::white());
    _apLbl->SetText(APCostX(*active) ? "X" : std::to_string(active->APCost));
  }
  // A bane's ability also becomes Card. From then on BrightenCard, ShowTypeLabel and the fanfare
  // go by that card before they look at the artifact.
  if (bane && active) Card = active;
  ShowSecondary(a.SecondaryActiveCard.get(), showSecondaryCard && !isBackpack && !isTavern && !forRewards, useHeroStats,
                hero, owner);
  SetStatusIcons(nullptr);
  UpdateCardStatus();
}

void UICard::LoadPassive(const std::shared_ptr<CardAsset>& card, engine::Transform* parent, bool allowClick,
                         bool showSecondaryCard) {
  if (!card) {
    GameLog::Error("Card widget: LoadPassive needs a card");
    return;
  }
  _parent = parent ? parent->gameObject() : nullptr;
  Card = card;
  _allowClick = allowClick;
  SetPortrait(*card);
  Show(_portraitsHolder, false);
  Show(_rarityIcon, false);
  Show(_offenseLbl, false);
  Show(_schoolIcon, false);
  SetName(card->Localized_Name(), "", false);
  // The owner lets the text show the local player's numbers in a run; elsewhere it stays null.
  Player* owner = InRunScene() ? GameManager::Instance->LocalPlayer() : nullptr;
  SetDescription(CP::Text(card->Localized_Description(), owner, card, false, nullptr, true));
  if (_borderImg && Registry()) _borderImg->SetSprite(Registry()->GetBoonCardBorder(card->comboType));
  ShowGlowFor(card->EquipmentRarity, false);
  // A passive is not played, so the cost, the rarity icon, the school icon and the type text are
  // all cleared from a face that may have shown another card.
  Show(_apGroup, false);
  Show(_apOrbOrange, false);
  if (_typeLbl) _typeLbl->SetText("");
  for (size_t i = 0; i < _rangeIcons.size(); ++i)
    if (i != Adjacent) Show(_rangeIcons[i], false);
  Show(_classIconHolder, false);
  ShowSecondary(card->SecondaryCard.get(), showSecondaryCard, false, nullptr, nullptr);
}

// ---- the loads' shared steps ----

void UICard::SetPortrait(const CardAsset& card) {
  // A skin's picture wins over the card's own. When neither gives a picture the image is disabled,
  // since an image without a sprite would show as a blank box.
  if (!_portraitImg) return;
  if (auto skin = card.Skin()) _portraitImg->SetSprite(Art::SkinPictureOf(*skin));
  else _portraitImg->SetSprite(Art::CardPictureOf(card));
  _portraitImg->SetEnabled(!_portraitImg->sprite().empty());
}

void UICard::ShowGlowFor(Artifact::Rarity rarity, bool injury) {
  // The wish to glow is recorded before the null check, so the flag is right even for a widget
  // without a glow object.
  _glowShown = true;
  if (!_glow) return;
  _glow->gameObject()->SetActive(true);
  if (injury) _glow->ShowGlowEffectType(EffectTypeID::Injury);
  else _glow->ShowGlow(rarity);
  // The tint is optional: it applies only if the glow object has an Image. Without the registry it
  // falls back to a white at 60 percent.
  if (auto* frame = _glow->GetComponent<Image>())
    frame->SetColor(Registry() ? Registry()->GetArtifactRarityColor(rarity) : Color(1, 1, 1, 0.6f));
}

void UICard::HideGlow() {
  _glowShown = false;
  if (!_glow) return;
  _glow->EndGlow();
  _glow->gameObject()->SetActive(false);
}

void UICard::SetDelayedCastMarker(bool on) {
  if (_castTimeLbl && _castTimeLbl->transform()->parent())
    _castTimeLbl->transform()->parent()->gameObject()->SetActive(on);
}

void UICard::SetPortraitsHeight(bool flipped) {
  if (!_portraitsHolder) return;
  if (auto* rt = engine::RectTransform::Of(_portraitsHolder)) {
    // Only the height changes. The whole position is read and written back so that x stays where
    // the layout put it.
    Vector2 at = rt->anchoredPosition();
    at.y = flipped ? _portraitsFlippedY : _portraitsNormalY;
    rt->SetAnchoredPosition(at);
  }
}

float UICard::PortraitsHeight() const {
  if (!_portraitsHolder) return 0;
  auto* rt = engine::RectTransform::Of(_portraitsHolder);
  return rt ? rt->anchoredPosition().y : 0;
}

GameObject* UICard::PortraitFrame(int i) const {
  // The index is not checked here, so callers must pass 0 to 2. Two steps up from the portrait
  // lead past its mask to the frame; a missing step gives null.
  Image* portrait = _heroPortraits[static_cast<size_t>(i)];
  if (!portrait) return nullptr;
  engine::Transform* p = portrait->transform()->parent();
  return p && p->parent() ? p->parent()->gameObject() : nullptr;
}

bool UICard::PortraitFrameShown(int i) const {
  // activeSelf tells nothing about an object's parents, so the holder is asked as well: a lit
  // frame in a hidden row does not count as shown. Here a place outside 0 to 2 is allowed and
  // gives false.
  GameObject* frame = i >= 0 && i < 3 ? PortraitFrame(i) : nullptr;
  return frame && frame->activeSelf() && _portraitsHolder && _portraitsHolder->activeSelf();
}

void UICard::LightSquadFrames(bool classOnly) {
  // The frames are changed only when all three portraits exist, so a partly built widget is left
  // alone rather than half lit.
  for (int i = 0; i < 3; ++i)
    if (!_heroPortraits[static_cast<size_t>(i)]) return;
  for (int i = 0; i < 3; ++i) {
    GameObject* frame = PortraitFrame(i);
    if (!frame) continue;
    // Each place is looked up twice: as the hero on the board, for class and schools, and as the
    // squad's record, for the deck. Lighting a frame under the full rules needs both.
    HeroVisual* hero = LocalHero(i);
    const bool ofClass = hero && hero->heroAsset && ArtifactCard && hero->heroAsset->Class == ArtifactCard->Class;
    if (classOnly) {
      // An artifact only lights the heroes of its class; none is put out.
      if (ofClass) frame->SetActive(true);
      continue;
    }
    const Squad::Hero* squadHero = SquadHero(i);
    bool shown = squadHero && ofClass;
    std::shared_ptr<CardAsset> active = ArtifactCard ? ArtifactCard->ActiveCard.get() : nullptr;
    // A neutral card reaches beyond its class: it lights a hero whose primary or secondary school
    // is the card's. A hero of another class with the right second school is therefore shown.
    if (active && active->IsNeutral && squadHero && hero && hero->heroAsset &&
        (hero->heroAsset->ComboType_Primary == active->comboType ||
         hero->heroAsset->ComboType_Secondary == active->comboType))
      shown = true;
    // This check runs last because it can only take away. A card bound to its owner shows just the
    // heroes whose squad deck holds the same card ID, even if class or school matched above; a
    // hero without a card list counts as not holding it.
    if (active && active->OwnerHeroOnly) {
      bool holds = false;
      if (squadHero && squadHero->Cards)
        for (const auto& c : *squadHero->Cards) holds = holds || (c && c->ID == active->ID);
      if (!holds) shown = false;
    }
    frame->SetActive(shown);
  }
}

void UICard::ShowSecondary(const std::shared_ptr<CardAsset>& card, bool show, bool useHeroStats, HeroVisual* hero,
                           Player* owner) {
  if (show && card && _secondaryCardTemplate) {
    // The second card is created once and then kept: later loads refill it, and when there is
    // nothing to show it is only hidden.
    if (!_secondaryCard) {
      engine::Transform* at = _secondaryCardLocation ? _secondaryCardLocation : transform();
      _secondaryCard = Create(at, "SecondaryCard");
    }
    UICard* second = _secondaryCard.get();
    // The false for showSecondaryCard ends the chain here: a second card shows no third, so two
    // cards that name each other cannot load one another for ever. It takes no clicks either.
    second->Load(card, transform(), false, nullptr, false, false, false, false, false, useHeroStats, hero, owner);
    if (auto* rt = engine::RectTransform::Of(second->gameObject())) rt->SetAnchoredPosition({0, 0});
    second->transform()->SetLocalScale({1, 1, 1});
    second->gameObject()->SetActive(true);
  } else if (_secondaryCard) {
    _secondaryCard->gameObject()->SetActive(false);
  }
}

void UICard::SetRangeIcon(int icon) {
  // Hiding all badges first keeps at most one visible, and lets -1 mean none.
  for (GameObject* go : _rangeIcons) Show(go, false);
  if (icon < 0 || icon >= static_cast<int>(_rangeIcons.size())) return;
  GameObject* shown = _rangeIcons[static_cast<size_t>(icon)];
  // The badge is the range's tooltip icon, the picture the card's Ranged, Melee, ... tooltip shows
  // beside the reach it explains (a plain square otherwise).
  static constexpr const char* kPictures[] = {"TooltipIcon_Melee",      "TooltipIcon_Ranged", "TooltipIcon_Cleave",
                                              "TooltipIcon_RangedAlly", "TooltipIcon_Self",   "TooltipIcon_Minion"};
  // The picture is fetched only while the badge has none, so later loads skip the lookup.
  if (Image* image = shown ? shown->GetComponent<Image>() : nullptr; image && image->sprite().empty() && Registry())
    image->SetSprite(Registry()->Sprite(kPictures[icon]));
  Show(shown, true);
}

int UICard::ShownRangeIcon() const {
  // The badge is read back from the objects' active state, not from the card, so it tells what is
  // really on the face.
  for (size_t i = 0; i < _rangeIcons.size(); ++i)
    if (_rangeIcons[i] && _rangeIcons[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

void UICard::SetAPLabel(const CardAsset& card) {
  if (!_apLbl) return;
  // The number is written first and replaced by X when the cost depends on the points spent. An
  // ultimate shows UltimateCost, any other card APCost. Only the X resets the colour; a number
  // keeps the colour the label has.
  _apLbl->SetText(std::to_string(card.Ultimate() ? card.UltimateCost : card.APCost));
  if (APCostX(card)) {
    _apLbl->SetText("X");
    _apLbl->SetColor(Color::white());
  }
}

void UICard::SetStatusIcons(const CardAsset* card) {
  // There are two icons for three statuses. The first goes to A; the second and third share B, and
  // the third is written last. With all three set the face shows the first and the third.
  Show(_statusIconA, false);
  Show(_statusIconB, false);
  if (!card) return;
  if (_statusIconA && card->statusType != StatusType::None) {
    Show(_statusIconA, true);
    _statusIconA->InitIcon(card->statusType, false);
  }
  if (_statusIconB && card->statusType_Second != StatusType::None) {
    Show(_statusIconB, true);
    _statusIconB->InitIcon(card->statusType_Second, false);
  }
  if (_statusIconB && card->statusType_Third != StatusType::None) {
    Show(_statusIconB, true);
    _statusIconB->InitIcon(card->statusType_Third, card->comboEffect != ComboType::None);
  }
}

void UICard::SetName(const std::string& text, const std::string& assetName, bool superElite) {
  // The text goes in before the colour. With superElite false a name ending in X gets no special
  // colour, because only the upgraded key passes the last test.
  if (!_nameLbl) return;
  _nameLbl->SetText(text);
  const std::string key = NameColorKey(assetName);
  // A card starts white; an artifact keeps its colour unless it is upgraded.
  if (superElite) _nameLbl->SetColor(Color::white());
  if (key == "UpgradedCardNameTextColor" || (superElite && !key.empty())) _nameLbl->SetColor(CP::Color(key));
}

void UICard::SetDescription(const std::string& text) {
  if (!_descLbl) return;
  // A description that ends its last line would leave a blank line under the text.
  std::string shown = text;
  while (!shown.empty() && (shown.back() == '\n' || shown.back() == ' ' || shown.back() == '\r')) shown.pop_back();
  _descLbl->SetText(std::move(shown));
  // The card's own size is the largest: each load fits its text again from there.
  if (_descMaxSize <= 0) _descMaxSize = _descLbl->fontSize();
  // The lower limit never exceeds the starting size. If the label starts below the usual minimum,
  // FitFontSize skips its loop and returns that starting size.
  const float minSize = std::min(_descMaxSize, DESCRIPTION_MIN_SIZE);
  auto* box = engine::RectTransform::Of(_descLbl->gameObject());
  // The box goes back to its normal size on each load, since a long text before may have widened
  // it.
  box->SetSizeDelta(DESCRIPTION_BOX);
  _descLbl->SetFontSize(FitFontSize(*_descLbl, _descMaxSize, minSize));
  // FitFontSize returns the minimum without testing it, so the fit is checked again here. Only a
  // text too long even at that size gets the wider box, and it then tries from the largest size
  // again.
  if (!TextFits(*_descLbl, _descLbl->fontSize())) {
    box->SetSizeDelta(DESCRIPTION_WIDE_BOX);
    _descLbl->SetFontSize(FitFontSize(*_descLbl, _descMaxSize, minSize));
  }
}

bool UICard::TextFits(const engine::Text& label, float size) {
  auto* rt = engine::RectTransform::Of(label.gameObject());
  if (!rt) return true;
  const engine::Rect box = rt->rect();
  // The text is measured on a draw description with its own size, so the label itself is not
  // changed while sizes are tried out.
  engine::DrawText t = label.MakeDrawText({}, 1, 1);
  t.size = size;
  // Half a unit of slack: the renderer's rounding may not cut a line the layout lets through.
  const engine::Vector2 need = engine::text::PreferredSize(t, box.width);
  return need.y <= box.height + 0.5f && need.x <= box.width + 0.5f;
}

float UICard::FitFontSize(const engine::Text& label, float maxSize, float minSize) {
  // Sizes are tried from large to small and the first that fits wins. From 14 down to 10 in steps
  // of 1 it tests 14, 13, 12 and 11, then returns 10 untested. FIT_STEP must be above zero or the
  // loop would not end.
  for (float size = maxSize; size > minSize; size -= FIT_STEP)
    if (TextFits(label, size)) return size;
  return minSize;
}

// ---- look and status ----

void UICard::BrightenCard(bool showGlow) {
  // Undoes both DarkenCard and RedCard, which share the same flag, tints and label fading. The
  // glow is chosen anew because both of them put it out: by Card if there is one, else by the
  // artifact.
  _darkened = false;
  for (Image* image : _darkenImages)
    if (image) image->SetTintColor(Color::white());
  for (Text* label : _darkenLabels)
    if (label) label->SetAlpha(1);
  if (!showGlow) {
    HideGlow();
  } else if (Card) {
    ShowGlowFor(Card->EquipmentRarity, false);
  } else if (ArtifactCard) {
    ShowGlowFor(ArtifactCard->Rarity, static_cast<bool>(ArtifactCard->InjuryCard));
  }
}

void UICard::DarkenCard() {
  _darkened = true;
  for (Image* image : _darkenImages)
    if (image) image->SetTintColor(DARK);
  for (Text* label : _darkenLabels)
    if (label) label->SetAlpha(0.5f);
  HideGlow();
}

// The same as DarkenCard but for the tint, and it sets the same flag. After either, the card
// counts as darkened until BrightenCard.
void UICard::RedCard() {
  _darkened = true;
  for (Image* image : _darkenImages)
    if (image) image->SetTintColor(RED);
  for (Text* label : _darkenLabels)
    if (label) label->SetAlpha(0.5f);
  HideGlow();
}

void UICard::HighlightCard(bool on) { Show(_highlightImg, on); }

bool UICard::Highlighted() const { return _highlightImg && _highlightImg->gameObject()->activeSelf(); }

void UICard::ToggleCardGlows(bool on) {
  // Switches the glow object alone. It picks no effect or colour, so turning it on brings back
  // whatever ShowGlowFor chose last.
  _glowShown = on;
  Show(_glow, on);
}

void UICard::ShowOwnedLlb(const std::string& text, bool show) {
  if (!_ownedLbl) return;
  _ownedLbl->SetText(text);
  Show(_ownedLbl, show);
}

void UICard::ShowTypeLabel() {
  if (!_heroNeutralLbl) return;
  // The hero test comes first, so a neutral card that is bound to its owner reads as a hero card.
  // The loads do not call this; a screen that wants the label asks for it after loading.
  if (Card && Card->OwnerHeroOnly) {
    _heroNeutralLbl->SetText(Localizer::Get("HeroCard"));
    Show(_heroNeutralLbl, true);
  } else if (Card && Card->IsNeutral) {
    _heroNeutralLbl->SetText(Localizer::Get("NeutralCard"));
    Show(_heroNeutralLbl, true);
  } else {
    Show(_heroNeutralLbl, false);
  }
}

void UICard::RefreshAPCosts() {
  if (Card) SetAPLabel(*Card);
}

void UICard::UpdateCardStatus() {
  if (!_statusLbl) return;
  // A merchant writes its own text on the label.
  if (!Merchant) _statusLbl->SetText("");
  // One label serves three flags, so the strongest wins: a card both used and new reads as used.
  // With no flag set a merchant's own text stays, while on other cards the label is empty.
  if (Broken) _statusLbl->SetText(Localizer::Get("Broken"));
  else if (Used) _statusLbl->SetText(Localizer::Get("Used"));
  else if (New) _statusLbl->SetText(Localizer::Get("New"));
}

void UICard::MarkCardAsNew(bool newCard) {
  New = newCard;
  HighlightCard(newCard);
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  const bool runMode = Settings::GameMode == GameModeID::Gauntlet || Settings::GameMode == GameModeID::Arena;
  // The run's list of new artifacts is cleared by name, so one look at a card removes all entries
  // of that name and other copies stop counting as new as well. This applies in the Gauntlet and
  // Arena modes only.
  if (!newCard && run && runMode && ArtifactCard) {
    const std::string name = ArtifactCard->name;
    std::erase_if(run->NewArtifacts, [&](const std::shared_ptr<ArtifactAsset>& a) { return a && a->name == name; });
  }
  UpdateCardStatus();
}

void UICard::MarkCardAsUsed() {
  // The flag must be set before MarkCardAsNew, whose last step rewrites the status label and has
  // to find it.
  Used = true;
  DarkenCard();
  MarkCardAsNew(false);
}

void UICard::ResetCardStatus() {
  // All three flags go before the label is rewritten, which then comes out empty except at a
  // merchant. The highlight is left as it is.
  Used = Broken = New = false;
  BrightenCard(true);
  UpdateCardStatus();
}

void UICard::SetEquippedHero(const HeroAsset& hero) {
  // Load hides this portrait at its start, so call this after Load and again after each reload.
  Show(_equippedHeroGO, true);
  if (_equippedHeroImg) _equippedHeroImg->SetSprite(Art::PortraitOf(hero));
}

void UICard::ToggleHeroPortraits(bool on, bool allPortraits, bool classFiltered) {
  // The row itself is switched in any case; the single frames change only when an artifact is
  // shown and all three portraits exist.
  Show(_portraitsHolder, on);
  const bool wired = _heroPortraits[0] && _heroPortraits[1] && _heroPortraits[2];
  if (!ArtifactCard || !wired) return;
  if (allPortraits) {
    for (int i = 0; i < 3; ++i) {
      GameObject* frame = PortraitFrame(i);
      if (!frame) continue;
      // IDs are compared here, so any copy of the heirloom matches a hero's list. For other
      // rarities all three frames simply follow the on flag.
      if (ArtifactCard->Rarity == Artifact::Rarity::Heirloom) {
        // An heirloom shows the heroes that list it; none is put out.
        HeroVisual* hero = LocalHero(i);
        bool lists = false;
        if (hero && hero->heroAsset)
          for (const auto& h : hero->heroAsset->HeirloomArtifacts)
            if (auto a = h.Artifact.get()) lists = lists || a->ID == ArtifactCard->ID;
        if (lists) frame->SetActive(true);
      } else {
        frame->SetActive(on);
      }
    }
  }
  if (classFiltered)
    for (int i = 0; i < 3; ++i) {
      HeroVisual* hero = LocalHero(i);
      GameObject* frame = PortraitFrame(i);
      if (frame && hero && hero->heroAsset && hero->heroAsset->Class == ArtifactCard->Class) frame->SetActive(true);
    }
}

void UICard::ToggleEquipButtons(bool on) {
  if (!_equipBtns[0] || !_equipBtns[1] || !_equipBtns[2]) return;
  GameManager_Gauntlet* run = GameManager_Gauntlet::Instance;
  // In the tutorial province a request to show the buttons hides them instead, together with the
  // covers, so nothing can be equipped from the card there.
  if (on && !(run && run->CurrentNodeProvince() == Province::Tutorial)) {
    ShowEquippableStatus();
    return;
  }
  for (size_t i = 0; i < 3; ++i) {
    _equipBtns[i]->SetActive(false);
    Show(_cantEquip[i], false);
  }
}

void UICard::ShowEquippableStatus() {
  // Each place ends in one of three states. A hero who may take an owned card gets the button, one
  // who may not gets the cover, and one who may take a card not owned yet gets neither, as does an
  // empty place. Without a backpack no hero is allowed, so every hero in the squad is covered.
  UIGauntletBackpack* backpack = UIGauntletBackpack::Instance();
  // Only what the squad owns is equipped: a card on offer is not in the backpack yet, and a deck
  // holding it would lose it at the next save.
  const bool owned = OwnedByTheRun(ArtifactCard);
  for (int i = 0; i < 3; ++i) {
    const size_t k = static_cast<size_t>(i);
    HeroVisual* hero = LocalHero(i);
    const bool inSquad = hero && hero->heroAsset && hero->gameObject()->activeSelf();
    // A hero sees a button only for a card it may take at all (its class, schools and own
    // cards), as the backpack shows it that card's tile. The cover marks a hero those rules
    // refuse; a card not owned yet (a reward just laid on its flip) refuses no hero, it only
    // offers no button until the backpack holds it.
    const bool allowed = inSquad && ArtifactCard && backpack &&
                         UIBackpackArtifactHolder::UsableBy(*ArtifactCard, *hero->heroAsset) &&
                         backpack->CheckIfArtifactCanBeAssigned(ArtifactCard, hero);
    Show(_equipBtns[k], allowed && owned);
    Show(_cantEquip[k], inSquad && !allowed);
    if (inSquad)
      for (Image* face : {_equipPortraits[k], _cantEquipPortraits[k]})
        if (face) face->SetSprite(Art::PortraitOf(*hero->heroAsset));
  }
}

void UICard::OnClick_EquipCardNow(int heroNum) {
  UIGauntletBackpack* backpack = UIGauntletBackpack::Instance();
  if (!backpack || !ArtifactCard) return;
  // Ownership is checked again, although the buttons show only for owned cards, and before any
  // deck is touched: a refused click changes nothing.
  if (!OwnedByTheRun(ArtifactCard)) {
    GameLog::Normal("Can't Equip: " + ArtifactCard->name + " is not in the backpack");
    return;
  }
  // The card leaves whichever deck holds it, back into the backpack, before it goes where asked.
  for (int i = 0; i < 3; ++i)
    if (HeroVisual* hero = LocalHero(i)) backpack->RemoveArtifact(ArtifactCard, false, false, hero);
  for (GameObject* ring : _equippedRings) Show(ring, false);
  // A number outside 1 to 3 leaves the target null and skips the block below, so such a call only
  // takes the card off whoever had it.
  HeroVisual* target = heroNum >= 1 && heroNum <= 3 ? LocalHero(heroNum - 1) : nullptr;
  if (heroNum >= 1 && heroNum <= 3) {
    // The hero's own rules are asked first, then the backpack, which can still refuse. The ring
    // and the end of the new mark come only after the backpack has accepted.
    const bool usable =
        target && target->heroAsset && UIBackpackArtifactHolder::UsableBy(*ArtifactCard, *target->heroAsset);
    if (usable && backpack->AssignArtifact(ArtifactCard, -1, target, false)) {
      backpack->UseArtifact(ArtifactCard);
      Show(_equippedRings[static_cast<size_t>(heroNum - 1)], true);
      MarkCardAsNew(false);
    } else {
      GameLog::Normal("Can't Equip");
      ToggleEquipButtons(true);
    }
  }
  // The decks are drawn again even after a refusal, because the card has already been taken off
  // the decks above.
  backpack->LoadHeroArtifacts();
}

void UICard::CreateFanfareExplosion() {
  GameLog::Normal("Start Fanfare");
  // The fanfare is decoration: a missing card, registry or effect is logged and goes no further,
  // so whatever opened the card carries on.
  try {
    Artifact::Rarity rarity{};
    // The rarity is taken from Card first, then from the artifact's ability, and only then from
    // the artifact itself, since the first two can rank differently from the artifact.
    if (Card) {
      GameLog::Normal("Creating Card based Fanfare");
      rarity = Card->EquipmentRarity;
    } else if (ArtifactCard && ArtifactCard->ActiveCard) {
      GameLog::Normal("Creating Artifact.ActiveCard based Fanfare");
      rarity = ArtifactCard->ActiveCard->EquipmentRarity;
    } else if (ArtifactCard) {
      GameLog::Normal("Creating Artifact based Fanfare");
      rarity = ArtifactCard->Rarity;
    } else {
      throw std::runtime_error("the widget shows no card");
    }
    if (!Registry()) throw std::runtime_error("no presentation registry");
    MakeFromRegistryTemplate(Registry()->GetFanfareTopFX(rarity), transform());
  } catch (const std::exception& e) {
    GameLog::Normal(std::string("Failed Fanfare: ") + e.what());
  }
  GameLog::Normal("End Fanfare");
}

void UICard::FlipCardToBack() {
  if (!Flippable) return;
  // A turn still under way is stopped first, or its next frame would bring the front up again. The
  // flip to the back is immediate; only the way to the front is animated.
  _flipCO.Stop();
  transform()->SetRotation(engine::Quaternion::Euler(0, 179, 0));
  Show(_front, false);
  Show(_back, true);
}

void UICard::FlipCardToFront() {
  if (!Flippable) return;
  // A second call in mid-turn starts the turn over, so two routines never turn the card at once.
  _flipCO.Stop();
  _flipCO = StartCoroutine(FlipToFrontCO());
}

engine::Routine UICard::FlipToFrontCO() {
  // Half a turn back over a few frames, the front coming up at the quarter.
  for (int step = 1; step <= 6; ++step) {
    // The angle falls from 179 in six steps, about 149, 119, 90, 60, 30 and 0. At step 3 it is
    // 89.5 and the card stands edge on, which hides the swap of back and front.
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, 179.0f * static_cast<float>(6 - step) / 6.0f, 0));
    if (step == 3) {
      Show(_front, true);
      Show(_back, false);
    }
    co_await engine::NextFrame{};
  }
  // The end state is set outright, so the card finishes exactly straight with its front up.
  transform()->SetLocalRotation(engine::Quaternion::identity());
  Show(_front, true);
  Show(_back, false);
}

// ---- lifecycle ----

void UICard::Start() {
  // The card grows into place.
  const engine::Vector3 scale = transform()->localScale();
  // The scale is read before it is shrunk, so a size set by the creator before Start is the one
  // the card grows back to, from three quarters of it in half a second.
  transform()->SetLocalScale(scale * 0.75f);
  engine::tween::Scale(transform(), scale, 0.5f).SetEase(engine::Ease::OutQuart);
  // The portraits are the squad's heroes.
  if (InRunScene())
    for (int i = 0; i < 3; ++i) {
      // The loads only light or hide the frames; the faces in them are set here, once. A hero who
      // changes place later does not change these pictures.
      HeroVisual* hero = LocalHero(i);
      Image* portrait = _heroPortraits[static_cast<size_t>(i)];
      if (portrait && hero && hero->heroAsset) portrait->SetSprite(Art::PortraitOf(*hero->heroAsset));
    }
}

// Writes the cost again from Card whenever the widget comes back into view. A widget showing only
// an artifact has no Card and is left alone.
void UICard::OnEnable() { RefreshAPCosts(); }

// HoldCO tests this flag each frame, so a hold cannot open the details of a card that has been
// hidden.
void UICard::OnDisable() { _holdingTouch = false; }

// ---- input ----

using hold_ring::HoldPointer;

void UICard::OnClicked(engine::PointerEventData& e) {
  if (!_allowClick) return;
  // The release of a press held until its ring filled opened the details; it selects nothing.
  if (HoldPointer(e.pointerId)) {
    TouchHoldRingVisual* ring = hold_ring::Of(InRunScene());
    if (ring && ring->HoldReady()) return;
  }
  if (InRunScene()) {
    // Any accepted click in a run counts as having seen the card, so its highlight and new mark
    // go, whatever the click does next.
    MarkCardAsNew(false);
    if (e.pointerId == -2 && ShowPreview)
      if (UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance())
        details->ShowFor(Card, ArtifactCard, _owner.get(), _currentHero.get(), _useHeroStats);
  } else if (e.pointerId == -2) {
    ShowCollectionCard();
  }
  // Pointer id -2 asks for the details and never selects. Any other click is handed to the owner
  // screen, if it has set OnSelected.
  if (e.pointerId != -2 && OnSelected) OnSelected();
}

void UICard::ShowCollectionCard() {
  // A details panel above the card in the tree wins over the shell's shared one. With neither
  // there is nothing to open.
  UIItemDetails* details = GetComponentInParent<UIItemDetails>();
  if (!details)
    if (UIController* shell = UIController::Instance()) details = shell->ItemDetails();
  if (!details) return;
  try {
    if (Card) {
      if (Card->EquipmentRarity == Artifact::Rarity::Hero) {
        // A card of hero rarity is shown in artifact form, with the active card removed from that
        // view before the panel gets it. If the conversion gives nothing, the card part is
        // skipped.
        if (std::shared_ptr<ArtifactAsset> view = Card->ToArtifact()) {
          view->ActiveCard = {};
          details->Show(view, nullptr);
        }
      } else {
        details->Show(Card, true, nullptr);
      }
    }
  } catch (const std::exception& ex) {
    GameLog::Error("The details of the card " + (Card ? Card->name : std::string()) + " could not show: " + ex.what());
  }
  // This stands in its own try block so that a failure with the card does not keep the artifact
  // from showing. If both are set the artifact is shown last.
  try {
    if (ArtifactCard) details->Show(ArtifactCard, nullptr);
  } catch (const std::exception& ex) {
    GameLog::Error("The details of the artifact " + ArtifactCard->name + " could not show: " + ex.what());
  }
}

void UICard::OnPressHold(engine::PointerEventData& e) {
  if (!_allowClick) return;
  if (!HoldPointer(e.pointerId)) return;
  if (!hold_ring::StartAt(e, InRunScene(), ShowPreview)) return;
  // An earlier hold is ended first, so two routines never wait on the same ring and open the
  // details twice.
  _holdCO.Stop();
  _holdCO = StartCoroutine(HoldCO());
}

engine::Routine UICard::HoldCO() {
  // Each frame of the hold: once the run's ring is full the run's preview opens, once the screen
  // stack's is the collection's details; either ends the hold and stops its ring.
  _holdingTouch = true;
  while (_holdingTouch) {
    co_await engine::EndOfFrame{};
    // The flag is tested again because a release or a hidden card may have cleared it while the
    // routine was waiting.
    if (!_holdingTouch) break;
    if (TouchHoldRingVisual* ring = GameManager_Gauntlet::Instance ? hold_ring::Run() : nullptr;
        ring && ring->HoldReady()) {
      if (UIGauntletArtifactDetails* details = UIGauntletArtifactDetails::Instance()) {
        GameManager* gm = GameManager::Instance;
        details->ShowFor(Card, ArtifactCard, gm ? gm->LocalPlayer() : _owner.get(), _currentHero.get(), _useHeroStats);
      }
      // Clearing the flag ends the loop, so a ring that is still full opens the details once and
      // not on each frame.
      _holdingTouch = false;
      ring->StopRing();
    } else if (TouchHoldRingVisual* shell = hold_ring::Shell(); shell && shell->HoldReady()) {
      ShowCollectionCard();
      _holdingTouch = false;
      shell->StopRing();
    }
  }
}

void UICard::OnReleaseHold(engine::PointerEventData& e) {
  if (!HoldPointer(e.pointerId)) return;
  // The ring is stopped whether or not it was full; after that both the flag and the routine are
  // ended, so nothing opens after the finger is lifted.
  if (TouchHoldRingVisual* ring = hold_ring::Of(InRunScene())) ring->StopRing();
  _holdingTouch = false;
  _holdCO.Stop();
}

namespace {
// A drag is refused for a used card, one in a sell cart, one in a run scene off the map, and
// while the owner screen has not enabled it.
bool DragRefused(const UICard& card) {
  if (card.Used || card.InMerchantSellCart || !card.DraggingEnabled) return true;
  GameManager* gm = GameManager::Instance;
  // The map rule needs both managers. Outside a run scene, as in a collection screen, only the
  // three flags above decide.
  return GameManager_Gauntlet::Instance && gm && !gm->OnMap;
}
}  // namespace

void UICard::OnStartDrag(engine::PointerEventData&) {
  if (DragRefused(*this) || _dragging) return;
  engine::Transform* parent = transform()->parent();
  // While it is carried the card does not catch the pointer. OnEndDrag turns this back on when the
  // card returns to its place.
  if (auto* face = GetComponent<Image>()) face->raycastTarget = false;
  // Parent, index and position are noted before the card changes parent, because afterwards they
  // would describe the new place. OnEndDrag puts the card back from these three.
  _oldParent = parent ? parent->gameObject() : nullptr;
  _childIndex = transform()->GetSiblingIndex();
  if (auto* rt = engine::RectTransform::Of(gameObject())) _dragStartAt = rt->anchoredPosition();
  // The card moves up one level, out of its row, so the row's layout no longer places it. The true
  // keeps it where it is on the screen.
  if (parent && parent->parent()) transform()->SetParent(parent->parent(), true);
  // A placeholder keeps the card's place in its row, as wide and high as the card is wide.
  if (parent) {
    GameObject* temp = GameObject::Create("temp " + (ArtifactCard ? ArtifactCard->name : std::string()), parent);
    // The placeholder takes the index the card has just left, so the neighbours do not close the
    // gap.
    temp->transform()->SetSiblingIndex(_childIndex);
    auto* layout = temp->AddComponent<engine::LayoutElement>();
    const float w = engine::LayoutUtility::GetPreferredWidth(engine::RectTransform::Of(gameObject()));
    layout->SetPreferredWidth(w);
    layout->SetMinWidth(w);
    layout->SetPreferredHeight(w);
    layout->SetMinHeight(w);
    _tempGO = temp;
  }
  transform()->SetLocalScale({1.15f, 1.15f, 1.15f});
  _dragging = true;
  // Raised last, when the card is already out of its row and marked as dragged, so listeners see
  // the finished state.
  turn_support::Raise<EventArtifactStartDrag>(this, ArtifactCard.get());
}

void UICard::OnDrag(engine::PointerEventData& e) {
  if (DragRefused(*this) || !_dragging) return;
  // A screen canvas's world space is the screen's pixels: the card follows the pointer.
  const engine::Vector3 at = transform()->position();
  // x and y come from the pointer and z is kept, so the card does not change depth while it moves.
  transform()->SetPosition({e.position.x, e.position.y, at.z});
}

bool UICard::TagUnder(const engine::Vector2& at, const char* tag) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return false;
  // Everything under the point is searched, not just the topmost hit, so a cart is found even when
  // something lies over it.
  for (const engine::RaycastResult& hit : events->RaycastAll(at))
    if (GameObject* go = hit.gameObject.get(); go && go->CompareTag(tag)) return true;
  return false;
}

UIGauntletBackpack* UICard::DropTarget(const engine::Vector2& at) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return nullptr;
  for (const engine::RaycastResult& hit : events->RaycastAll(at)) {
    GameObject* go = hit.gameObject.get();
    // A tagged object counts only if a backpack stands above it in the tree; otherwise the search
    // goes on with the next hit.
    if (go && go->CompareTag(BACKPACK_DROP_TAG))
      if (auto* backpack = go->GetComponentInParent<UIGauntletBackpack>()) return backpack;
  }
  return nullptr;
}

void UICard::OnEndDrag(engine::PointerEventData& e) {
  // DraggingEnabled is not asked here, unlike in DragRefused: if the screen turns dragging off
  // halfway, the drag still ends and the card goes back.
  if (Used || InMerchantSellCart || !_dragging) return;
  if (GameManager_Gauntlet::Instance && GameManager::Instance && !GameManager::Instance->OnMap) return;
  if (_tempGO) engine::Destroy(_tempGO.get());
  _tempGO = nullptr;
  _dragging = false;
  // A merchant's card dropped on its buy cart goes into the cart and leaves the stock.
  if (UIGauntletMerchantPopup* merchant = Merchant.get();
      merchant && ArtifactCard && TagUnder(e.position, UIGauntletMerchantPopup::BUY_CART_TAG)) {
    // The merchant takes the artifact, not the widget, so the widget is destroyed. The early
    // return skips the steps below, which would put it back into its old row.
    merchant->AddCardToCart(ArtifactCard, Sale);
    engine::Destroy(gameObject());
    turn_support::Raise<EventArtifactEndDrag>(this, ArtifactCard.get());
    return;
  }
  // Any other card returns to its place; one dropped on a merchant's sell cart stays in the sell
  // list marked as in the cart, one dropped on a deck of the backpack is equipped there through
  // the backpack's rules.
  if (GameObject* parent = _oldParent.get()) {
    // The card must be back under its old parent before the drop is handled, because the search
    // for its tile further down climbs from there. The index and position follow the parent, as
    // both are relative to it.
    transform()->SetParent(parent->transform(), false);
    transform()->SetSiblingIndex(_childIndex);
    if (auto* rt = engine::RectTransform::Of(gameObject())) rt->SetAnchoredPosition(_dragStartAt);
  }
  if (auto* face = GetComponent<Image>()) face->raycastTarget = true;
  // A merchant's card is tested for the sell cart only, so it cannot be equipped by dropping it on
  // a deck. Missing the cart simply leaves it back in its place.
  if (UIGauntletMerchantPopup* merchant = Merchant.get()) {
    if (ArtifactCard && TagUnder(e.position, UIGauntletMerchantPopup::SELL_CART_TAG)) {
      merchant->AddCardToSellCart(ArtifactCard);
      // From here on DragRefused turns down further drags of this card, so it cannot be sold
      // twice.
      InMerchantSellCart = true;
      UpdateCardStatus();
    }
  } else if (UIGauntletBackpack* backpack = DropTarget(e.position))
    if (ArtifactCard) {
      // A card inside a backpack tile is equipped through that tile; one shown elsewhere goes
      // straight to the backpack. Neither call names a hero.
      if (auto* tile = GetComponentInParent<UIBackpackArtifactHolder>()) tile->EquipOn(nullptr, true);
      else backpack->AssignArtifact(ArtifactCard, -1, nullptr, true);
    }
  // The card was enlarged to 1.15 while carried and settles at 0.9, whatever its scale was before
  // the drag.
  transform()->SetLocalScale({0.9f, 0.9f, 0.9f});
  turn_support::Raise<EventArtifactEndDrag>(this, ArtifactCard.get());
}
