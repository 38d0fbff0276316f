// The unit PrevInst: one running copy per executable path. The copies of
// one path share a small named block holding the last registered copy and
// the number of copies registered; a copy that finds the limit reached asks
// the running one to come to the front and ends.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace previnst {

// Returns the name of the block for the executable at exePath: the path
// with every "/" removed, nothing else changed.
std::string MappingName(const std::string& exePath);

// Returns the full path of the running executable as the system reports it.
std::string ExePath();

// Returns what this copy stores as its Window: the process id, since the
// running copy is reached by the block's name, not by a window handle.
int32_t ApplicationWindow();

// Returns true when this copy must not run: maxCopies copies of this
// executable are registered (the last of them has then been asked to come
// to the front), or the block can be neither created nor opened (when no
// private run-time folder can be had, the error box says so first). Returns
// false when this copy has registered itself; it then answers later
// requests to come to the front. Needs the application object for the
// requests.
bool CheckPrevInstance(int32_t window, int32_t maxCopies);

// The same for the executable at exePath.
bool CheckPrevInstanceFor(const std::string& exePath, int32_t window, int32_t maxCopies);

// The window that requests bring to the front (restored when minimised).
void SetInstanceWindow(QWidget* window);

// True when this copy registered itself and has not yet released its place.
bool ReleaseOnExit();

// The exit step: a registered copy lowers the count; the block is let go in
// any case. Later calls do nothing.
void ReleaseInstanceCount();

} // namespace previnst
