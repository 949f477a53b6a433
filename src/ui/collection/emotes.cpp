/*
 * Fills the emote tiles, the emote slots and the rows of the battle's picker from EmoteAsset
 * records. A dragged tile hands its emote to the slot it is dropped on; the slot shows it and
 * writes the emote's id to the setting of its own spot, where Create finds it when the slot is
 * next built. A picker row passes its emote's id to the selector, which looks the record up and
 * shows it at the local or remote anchor. Tiles find slots through the tag on the slot's object,
 * so the two must agree on it.
 */
#include "ui/collection/emotes.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "foundation/presentation/screen_widgets.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Transform;

namespace {

const Color TILE_COLOR(0.12f, 0.13f, 0.17f, 1), SLOT_COLOR(0.16f, 0.17f, 0.23f, 1), PICTURE_COLOR(0.3f, 0.32f, 0.4f, 1);

Image* Picture(Transform* parent, const char* name, engine::Vector2 at, float size) {
  return EntryPicture(parent, name, at, size, PICTURE_COLOR);
}

// An empty sprite name disables the image, so that its plain colour does not show as a blank
// square.
void SetPicture(Image* image, const std::string& sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  image->SetEnabled(!sprite.empty());
}

}  // namespace

// ---------------------------------------------------------------- emote tile

UIEmoteEntry* UIEmoteEntry::Create(Transform* parent) {
  Image* bg = screen::Box(parent, "UIEmoteEntry", {0.5f, 0.5f}, {0, 0}, SIZE, TILE_COLOR);
  auto* e = bg->gameObject()->AddComponent<UIEmoteEntry>();
  Transform* t = bg->transform();
  // Both pictures share one place and size, because Load activates just one of them.
  e->_image = Picture(t, "Image", {0, 14}, 96);
  e->_imageOwned = Picture(t, "ImageOwned", {0, 14}, 96);
  e->_name = screen::Label(t, "Name", 17, {0, -56}, {SIZE.x - 10, 26});
  e->_buyHolder = GameObject::Create("Buy", t);
  screen::Place(e->_buyHolder, {0.5f, 0.5f}, {0, 0}, SIZE);
  e->_buyHolder->SetActive(false);
  return e;
}

void UIEmoteEntry::LayOut(Transform* parent, engine::Vector2 at) {
  EmoteAsset::Load();
  const auto emotes = EmoteAsset::AllEmotes();
  const float step = SIZE.x + 16;
  // The first tile stands half the row's width left of the centre. The step is 150 + 16 = 166, so
  // three emotes around x = 0 stand at -166, 0 and 166. With no emotes the unsigned size() - 1
  // wraps around, but the loop then makes no tile that would use the result.
  const float left = at.x - step * static_cast<float>(emotes.size() - 1) / 2;
  for (size_t i = 0; i < emotes.size(); ++i) {
    UIEmoteEntry* e = Create(parent);
    engine::RectTransform::Of(e->gameObject())->SetAnchoredPosition({left + step * static_cast<float>(i), at.y});
    e->DraggingEnabled = true;
    e->Load(emotes[i], emotes[i]->Owned());
  }
}

void UIEmoteEntry::Load(const std::shared_ptr<EmoteAsset>& emote, bool owned) {
  _emote = emote;
  const std::string name = emote ? emote->name : "Unknown";
  gameObject()->name = name;
  if (_name) _name->SetText(name);
  if (emote) {
    SetPicture(_image, emote->Image);
    SetPicture(_imageOwned, emote->Image);
  }
  // Ownership switches the pictures' objects, while SetPicture switches the image component, so a
  // picture without a sprite stays hidden even on an active object.
  if (_imageOwned) _imageOwned->gameObject()->SetActive(owned);
  if (_image) _image->gameObject()->SetActive(!owned);
  if (_buyHolder) _buyHolder->SetActive(!owned);
}

// Loading the same emote again as owned swaps the pictures and hides the buy holder; a failed
// purchase leaves the tile as it was.
void UIEmoteEntry::ItemBought_Callback(bool purchased) {
  if (purchased) Load(_emote, true);
}

void UIEmoteEntry::Dropped(engine::PointerEventData& e) {
  // Create puts the tag and the slot component on the same object, where the search through the
  // parents begins. A tagged object without a slot takes nothing, and the base class handles the
  // drop in either case.
  if (GameObject* target = DropTargetTagged(e, {DROP_TAG}))
    if (auto* slot = target->GetComponentInParent<UIAssignEmote>()) slot->Set(_emote);
  UIDraggableEntry::Dropped(e);
}

// ---------------------------------------------------------------- emote slot

std::string UIAssignEmote::Stored(Settings::Emote::Spot spot) {
  using S = Settings::Emote::Spot;
  switch (spot) {
    case S::One: return Settings::Emote::One();
    case S::Two: return Settings::Emote::Two();
    case S::Three: return Settings::Emote::Three();
    case S::Four: return Settings::Emote::Four();
    case S::Five: return Settings::Emote::Five();
  }
  // Reached only by a value that is none of the five spots; the id is then empty.
  return {};
}

UIAssignEmote* UIAssignEmote::Create(Transform* parent, Settings::Emote::Spot spot) {
  Image* bg = screen::Box(parent, "EmoteSlot " + std::to_string(static_cast<int>(spot) + 1), {0.5f, 0.5f}, {0, 0}, SIZE,
                          SLOT_COLOR);
  // This is the tag a tile's Dropped looks for; without it the slot could not take an emote.
  bg->gameObject()->tag = UIEmoteEntry::DROP_TAG;
  auto* s = bg->gameObject()->AddComponent<UIAssignEmote>();
  s->Emote = spot;
  s->_image = Picture(bg->transform(), "Image", {0, 18}, 110);
  s->_description = screen::Label(bg->transform(), "Description", 18, {0, -66}, {SIZE.x - 12, 28});
  // What the slot shows is what its preference names; showing it stores nothing new.
  s->_emote = EmoteAsset::Get(Stored(spot));
  // A stored id that matches no emote is shown like an unassigned slot, and the setting stays
  // untouched.
  if (s->_emote) {
    SetPicture(s->_image, s->_emote->Image);
    s->_description->SetText(s->_emote->Description);
  } else {
    SetPicture(s->_image, s->_unassignedImage);
    s->_description->SetText("Unassigned");
  }
  return s;
}

void UIAssignEmote::Set(const std::shared_ptr<EmoteAsset>& emote) {
  _emote = emote;
  if (!emote) {
    SetPicture(_image, _unassignedImage);
    if (_description) _description->SetText("Unassigned");
  } else {
    SetPicture(_image, emote->Image);
    if (_description) _description->SetText(emote->Description);
  }
  Save();
}

void UIAssignEmote::Save() {
  // Clearing a slot thus changes only its display: the emote stored before comes back when the
  // slot is built again.
  if (!_emote) return;
  using S = Settings::Emote::Spot;
  // Emote is the slot's spot, not the emote it shows; _emote holds that.
  switch (Emote) {
    case S::One: Settings::Emote::SetOne(_emote->ID); break;
    case S::Two: Settings::Emote::SetTwo(_emote->ID); break;
    case S::Three: Settings::Emote::SetThree(_emote->ID); break;
    case S::Four: Settings::Emote::SetFour(_emote->ID); break;
    case S::Five: Settings::Emote::SetFive(_emote->ID); break;
  }
}

// ---------------------------------------------------------------- battle picker

void UIEmoteSelector::OnShowSelector_Clicked() { gameObject()->SetActive(!gameObject()->activeSelf()); }

// Only emotes of the UI type have an anchor here; for the others Show receives a null parent.
Transform* UIEmoteSelector::GetParent(bool isRemote, EmoteAsset::DisplayType type) const {
  if (type != EmoteAsset::DisplayType::UI) return nullptr;
  return isRemote ? _uiRemoteEmotePos : _uiLocalEmotePos;
}

void UIEmoteSelector::DisplayEmote(const std::string& id, bool isRemote, bool) {
  std::shared_ptr<EmoteAsset> emote = EmoteAsset::Get(id);
  if (!emote) return;
  emote->Show(GetParent(isRemote, emote->Type));
}

void UIEmoteSelectorEntry::Load(const std::shared_ptr<EmoteAsset>& emote, UIEmoteSelector* selector) {
  _emote = emote;
  _selector = selector;
  if (_lbl) _lbl->SetText(emote ? emote->name : "Unassigned");
  SetPicture(_image, emote ? emote->Image : _unassignedImage);
}

// A row without an emote, or whose selector is gone, ignores the click. Otherwise the emote is
// shown as a local one and the selector's object is toggled, which closes an open picker.
void UIEmoteSelectorEntry::OnClicked() {
  UIEmoteSelector* selector = _selector.get();
  if (!_emote || !selector) return;
  selector->DisplayEmote(_emote->ID, false, false);
  selector->OnShowSelector_Clicked();
}
