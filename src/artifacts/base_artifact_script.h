#pragma once
// The base of the artifact scripts a battle hero carries. A script is made by class name for one
// hero and one artifact and keeps both; it subscribes to what it listens to when made and lets go
// in Deactivate(). A hero flag set by a script can carry the script, so the rule that tests the
// flag reads the script's numbers (HeroStatus::Get).
//
// A script destroyed without having been deactivated is deactivated first. The base destructor
// can only reach the base Deactivate(); a script whose Deactivate() lets go of subscriptions
// calls it from its own destructor as well.

class HeroVisual;
class ArtifactAsset;

class BaseArtifactScript {
 public:
  BaseArtifactScript(HeroVisual* owner, ArtifactAsset* artifact) : Owner(owner), Artifact(artifact) {}
  BaseArtifactScript(const BaseArtifactScript&) = delete;
  BaseArtifactScript& operator=(const BaseArtifactScript&) = delete;
  virtual ~BaseArtifactScript();

  // Marks the script deactivated; scripts let go of their subscriptions here.
  virtual void Deactivate();
  bool Deactivated() const { return _deactivated; }

  HeroVisual* Owner = nullptr;
  ArtifactAsset* Artifact = nullptr;

 private:
  bool _deactivated = false;
};
