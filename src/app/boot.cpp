/*
 * Forwards to the start-up and the developer tools, keeping no state.
 */
#include "app/boot.h"

#include "devtools/console/ui_console.h"
#include "devtools/developer_scenes.h"
#include "ui/start_up.h"

namespace app_boot {

void RegisterScenes() {
  StartUp::RegisterScenes();
  DeveloperScenes::Register();
}

void Boot() {
  // Comes first, so a developer build's console exists before StartUp::Boot runs.
  if (UIConsole::DeveloperBuild()) UIConsole::Create();
  StartUp::Boot();
}

}  // namespace app_boot
