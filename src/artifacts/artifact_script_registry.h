#pragma once
// Artifact scripts by class name. An artifact's bonus entry of stat Custom and type Script names
// the class of its behaviour object; the hero's artifacts make it through this table with the
// hero and the artifact as constructor arguments.
//
// The table is closed: it holds exactly the classes the script families list. Each family file
// ends with one RegisterXxx(registry) function, and RegisterArtifactScripts calls them all; no
// class registers itself from a static initialiser (the linker would drop it).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "artifacts/base_artifact_script.h"

class ArtifactScriptRegistry {
 public:
  using Factory = std::function<std::unique_ptr<BaseArtifactScript>(HeroVisual* owner, ArtifactAsset* artifact)>;

  // Adds a class under its name. A name listed twice or an empty factory is a fault of the
  // family lists and throws std::logic_error.
  void Add(const std::string& className, Factory factory);
  // The factory makes the class wrapped so that destroying a script that is still active runs its
  // own Deactivate first (the base destructor alone could only reach the base one).
  template <class T>
  void Add(const std::string& className) {
    Add(className, [](HeroVisual* owner, ArtifactAsset* artifact) -> std::unique_ptr<BaseArtifactScript> {
      return std::make_unique<EndsActive<T>>(owner, artifact);
    });
  }

  bool Contains(const std::string& className) const { return _factories.count(className) != 0; }
  int Count() const { return static_cast<int>(_factories.size()); }
  // Every class name the table holds, in name order.
  std::vector<std::string> Names() const;

  // A new instance of the named class for the hero and the artifact. A name the table does not
  // hold throws std::out_of_range naming it; whatever the class's constructor throws passes on.
  std::unique_ptr<BaseArtifactScript> Create(const std::string& className, HeroVisual* owner,
                                             ArtifactAsset* artifact) const;

  // The game's table, filled by RegisterArtifactScripts on first use.
  static const ArtifactScriptRegistry& Shared();

 private:
  template <class T>
  class EndsActive final : public T {
   public:
    using T::T;
    ~EndsActive() override { this->EndOfLife(); }
  };

  std::map<std::string, Factory, std::less<>> _factories;
};

// Adds a class to the registry under its own name, the name an artifact's Script entry writes.
#define SHARDLANE_ADD_ARTIFACT_SCRIPT(registry, Class) (registry).Add<Class>(#Class)

// Lists every artifact script family into the registry.
void RegisterArtifactScripts(ArtifactScriptRegistry& registry);
