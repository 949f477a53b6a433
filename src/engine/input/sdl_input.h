#pragma once
// Feeds SDL's events into the engine's input: the app calls PumpSdlEvents() once per frame,
// before Application::Step. A quit event (window closed) asks the application to quit.

namespace engine {

// Polls every pending SDL event. windowHeight converts SDL's top-left origin to the input's
// bottom-left one; 0 reads the height of the screen. Answers the number of events handled.
int PumpSdlEvents(int windowHeight = 0);

}  // namespace engine
