// The application object's settings for this program.
#pragma once

namespace zapp {

// Readies the application object: the run ends only by the main window's
// shut-down, never because its last window closed; the program icon; and
// the desktop's icon theme as a source of pictures when the platform names
// none.
void InitializeApplication();

} // namespace zapp
