#pragma once
// The front end's list of named squads, one entry per squad, with a dialog for
// a new squad and a delete confirmation on each entry. The list is kept in
// memory only: an entry holds its own squad, and a reload (spread over two
// frame ends behind a loading indicator) empties it. A reload asked for while
// one runs is dropped, so the builder's save followed by its Done reloads once.
//
// The new-squad dialog's OK empties its name field and reloads; the typed name
// is not kept. Deleting an entry reports "Deleted <name>" and reloads.
// Selecting the starter squad warns that its changes are not saved.
//
// The squad builder (team_builder_screen.h) is the manager's own: its Edit
// button opens it on the player's current squad, under the squad's name.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

class Squad;
class UITeamBuilder;
namespace engine {
class Image;
class InputField;
class Text;
class Transform;
}  // namespace engine

class UITeamManager;

class UITeamManagerEntry : public engine::Component {
 public:
  static constexpr int ARTIFACT_COUNT = 3;
  static constexpr engine::Vector2 SIZE{1000, 120};
  static constexpr const char* STARTER_WARNING = "This is the starter deck, any changes will not be saved.";
  static UITeamManagerEntry* Create(engine::Transform* parent);

  engine::Ref<UITeamManager> TeamSelect;
  engine::GameObject* _confirmDelete = nullptr;
  engine::Text* _nameLbl = nullptr;
  std::array<engine::Image*, 3> _heroImgs{};
  std::array<engine::Image*, 3 * ARTIFACT_COUNT> _artifactImgs{};
  std::array<engine::Text*, 3> _heroLevelLbls{};
  engine::GameObject* _deleteBtn = nullptr;

  // The entry's squad becomes a new empty squad of that name.
  void Load(const std::string& name);
  const std::shared_ptr<Squad>& GetSquad() const { return _squad; }
  const std::string& Name() const { return _name; }

  void OnSelect_Clicked();
  void OnDelete_Clicked();
  void OnDeleteYes_Clicked();
  void OnDeleteNo_Clicked();

 private:
  std::shared_ptr<Squad> _squad;
  std::string _name;
};

class UITeamManager : public engine::Component {
 public:
  static constexpr const char* TITLE = "Teams";
  // Builds the manager's window (with its own builder) under parent.
  static engine::GameObject* Build(engine::Transform* parent);

  engine::GameObject* _loading = nullptr;
  engine::Transform* _teamListRoot = nullptr;
  engine::GameObject* _newTeam = nullptr;
  engine::InputField* _newTeamName = nullptr;
  engine::Ref<UITeamBuilder> _builder;

  void LoadTeams();
  void Refresh() { LoadTeams(); }
  UITeamManagerEntry* AddTeam(const std::string& name);
  std::vector<UITeamManagerEntry*> Entries() const;
  bool Reloading() const;

  void OnNewTeam_Clicked();
  void OnNewOkTeam_Clicked();
  void OnNewCancelTeam_Clicked();
  // The builder on the player's current squad.
  void OnEditTeam_Clicked();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadTeamsCO();
  bool _enabledOnce = false;
};
