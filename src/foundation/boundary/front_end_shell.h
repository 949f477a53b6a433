#pragma once
// What the profile screens, the account handler and the team builder ask of the front end's
// shell (its screen stack, its home screen, its modal message box). Those parts lie below the
// shell (the stores, the publisher library's layer) or beside it, so they ask through these
// answers; the shell (UIController, ui/shell) answers them while it lives, and without it the
// steps that would change it are skipped and a question that needs the message box is answered No.

#include <functional>
#include <string>

#include "foundation/boundary/boundary_answer.h"

// The buttons a message box shows and the answers it gives back.
enum class MessageBoxBtns : int { None = 0, Close = 1, YesNo = 2, Yes = 3 };
enum class MessageBoxResult : int { Close = 0, Yes = 1, No = 2 };

struct FrontEndShell {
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
