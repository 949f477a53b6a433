#pragma once
// The front end's screen stack (its windows, its home screen) and its modal message box are not in
// the game yet. Until they are, the profile screens and the account handler hand their calls to
// these answers. Unset, there is no screen stack: the steps that would change it are skipped, and
// a question that needs the message box is answered No. The game's start-up installs ShowHome
// alone, with the first battle standing for the home screen until it exists. This file goes when
// the front end is built and called directly.

#include <functional>
#include <string>

#include "foundation/boundary/boundary_answer.h"

// The buttons a message box shows and the answers it gives back.
enum class MessageBoxBtns : int { None = 0, Close = 1, YesNo = 2, Yes = 3 };
enum class MessageBoxResult : int { Close = 0, Yes = 1, No = 2 };

struct FrontEndPlaceholder {
  // Shows or hides the screen stack's windows.
  static inline BoundaryAnswer<void(bool visible)> SetVisible{"FrontEnd.SetVisible"};
  // The home screen.
  static inline BoundaryAnswer<void()> ShowHome{"FrontEnd.ShowHome"};
  // The stack's Clear screen (the windows emptied), and the destruction of all its windows.
  static inline BoundaryAnswer<void()> ShowClear{"FrontEnd.ShowClear"};
  static inline BoundaryAnswer<void()> Clear{"FrontEnd.Clear"};
  // The modal message box: the text, the buttons, and what to call with the answer.
  static inline BoundaryAnswer<void(const std::string& text, MessageBoxBtns buttons,
                                    std::function<void(MessageBoxResult)> result)>
      MessageBox{"FrontEnd.MessageBox"};
};
