// shardlane: opens the window, registers the scenes and runs the frame loop with the real frame
// time until the window closes.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/scene.h"

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

void RegisterScenes() {
  // Until the game's own scenes exist the app shows an empty one.
  engine::SceneManager::Register("Empty", [](engine::Scene&) {});
}

}  // namespace

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "shardlane: cannot open a display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Shardlane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWindowWidth, kWindowHeight, SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "shardlane: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "shardlane: cannot draw to the window: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }

  int code = 0;
  {
    engine::Application app;
    RegisterScenes();
    engine::SceneManager::LoadScene("Empty");

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!engine::Application::quitRequested()) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) engine::Application::Quit();
      }
      auto now = Clock::now();
      float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      app.Step(dt);

      SDL_SetRenderDrawColor(renderer, 18, 16, 24, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);

      int fps = engine::Application::targetFrameRate();
      if (fps <= 0) fps = 60;
      auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      std::this_thread::sleep_until(frameEnd);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}
