#pragma once
// The game's start as the application makes it: the screens' scenes and start-up (StartUp) with
// the developer tools, which stand above the screens and so are added here.

namespace app_boot {

// The screens' scenes (StartUp::RegisterScenes) and the developer scenes the console's "scene"
// opens (the card image exporter, the testing scene).
void RegisterScenes();
// In developer builds the on-screen console over every scene (BackQuote shows it), then the
// start-up's boot (StartUp::Boot): the stores' answers and the logo scene.
void Boot();

}  // namespace app_boot
