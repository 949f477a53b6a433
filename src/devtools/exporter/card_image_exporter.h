#pragma once
// The card image exporter, a developer scene ("CardImageExporter"): renders every ability card,
// every artifact and boon, every hero or every monster, one a frame, into square PNG images with
// a transparent background, written into the folder typed in (remembered in the preference
// "cardImageExportSavePath"). File names come from the entries' IDs or names, made safe so no
// name can write outside the folder. When a run ends the folder is opened in the system's viewer.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

class ArtifactAsset;
class UICard;
class UIHeroEntry;
namespace engine {
class Dropdown;
class InputField;
class RectTransform;
class Text;
class Toggle;
class Transform;
}  // namespace engine

class CardImageExporter : public engine::Component {
 public:
  static constexpr const char* SCENE = "CardImageExporter";
  static constexpr const char* SAVE_PATH_KEY = "cardImageExportSavePath";
  // The square the images show, in the reference layout.
  static constexpr float VIEW_SIZE = 560;

  enum class Kind { Abilities, Artifacts, Heroes, Monsters };

  static void RegisterScene();
  static CardImageExporter* Build(engine::Transform* parent);

  // The square the images are taken of: what the exporter's camera sees.
  engine::RectTransform* _camera = nullptr;
  engine::GameObject* _uiPanel = nullptr;
  UICard *_ability = nullptr, *_artifact = nullptr;
  UIHeroEntry* _hero = nullptr;
  engine::Text* _lbl = nullptr;
  engine::InputField* _saveFolder = nullptr;
  engine::Dropdown* _sizeSelect = nullptr;
  engine::Toggle* _useIDforName = nullptr;
  std::string _filename;  // the path of the last image written

  void OnAbilities_Clicked() { Export(Kind::Abilities); }
  void OnArtifacts_Clicked() { Export(Kind::Artifacts); }
  void OnHeroes_Clicked() { Export(Kind::Heroes); }
  void OnMonsters_Clicked() { Export(Kind::Monsters); }
  void HideAll();

  // Writes what the square shows, over a transparent background, as a width x height PNG at
  // savePath (replacing a file there). False, with the reason logged, when it cannot.
  static bool TakeTransparentScreenshot(engine::RectTransform* camera, int width, int height,
                                        const std::string& savePath, std::string* error = nullptr);
  // The file an entry's image goes to: the folder and the name made safe, with ".png". Every
  // character but letters, digits, space and "-_.+'()" becomes "_", and a name of only dots
  // becomes "_", so the file always lies directly inside the folder.
  static std::string ImagePath(const std::string& folder, const std::string& name);
  // The artifact export's entries: the catalogue's artifacts, then the boons, without the
  // abilities (their cards go with the ability cards).
  static std::vector<std::shared_ptr<ArtifactAsset>> ArtifactEntries();

 protected:
  void Start() override;

 private:
  void Export(Kind kind);
  static engine::Routine ExportCO(engine::Ref<CardImageExporter> self, Kind kind);
  // Writes the current image; false (the status line saying why, the controls back) when it
  // could not.
  bool Write(const std::string& name, int size);
  int SelectedSize() const;
};
