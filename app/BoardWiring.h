#pragma once

namespace dova {

/// Points the board's hooks at the application's controllers: the connection, the command
/// interpreter, the bridge and the message boxes, and the navigation's scene context, scene
/// changes and post-loading steps. Called once by the application object, before the board
/// controller is made.
void WireBoard();

}  // namespace dova
