#include "artifacts/base_artifact_script.h"

BaseArtifactScript::~BaseArtifactScript() {
  if (!_deactivated) BaseArtifactScript::Deactivate();
}

void BaseArtifactScript::Deactivate() { _deactivated = true; }
