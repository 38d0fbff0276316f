// The process-wide far-east flag: whether the program's text handling treats
// text as double-byte. Screen languages with a character set above 1 set it;
// start-up keeps its first value and shut-down puts that back.
#pragma once

namespace platform {

// Returns the flag. Its value before any SetFarEastLocale is true when the
// user's locale is Chinese, Japanese or Korean, false otherwise.
bool FarEastLocale();

// Sets the flag for the rest of the process.
void SetFarEastLocale(bool value);

} // namespace platform
