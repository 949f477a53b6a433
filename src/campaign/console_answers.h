#pragma once
// The developer console's questions that the loaded profile, its collections and its achievements
// answer: whether a profile is loaded, its Apex levels, and unlocking everything. The application
// installs them when it boots, for the whole run of the game; the application's reset takes them
// back with the console's other state.

namespace console_answers {
void Install();
}  // namespace console_answers
