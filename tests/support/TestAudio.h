#pragma once
// Short real songs written by the tests that import them: a 16-bit mono WAV
// at 8 kHz of a kick on every beat at 120 BPM over a steady tone.
#include <filesystem>

namespace tempodash::test {

// False when the file cannot be written.
bool WriteBeatWav(const std::filesystem::path& path, double seconds);

}  // namespace tempodash::test
