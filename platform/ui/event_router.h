// Routing of keys and focus changes of the window system to the toolkit's
// semantics (menu shortcuts, key preview, key events, enter/exit handlers).
#pragma once

namespace ui {

/// Installs the application-wide router once.
void InstallEventRouter();

/// Virtual key of a Qt key code (0 when none).
int VirtualKeyFromQt(int qt_key);

}  // namespace ui
