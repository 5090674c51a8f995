#pragma once

#include <cstdlib>
#include <filesystem>

namespace testsupport {

/// Where tests keep the pictures they draw for a look: the build's test-artifacts folder (ctest names it
/// in BILLIARDS_TEST_ARTIFACTS), else, for a test binary run by hand, billiards-test-artifacts in the
/// system's temporary folder. Made when missing.
inline std::filesystem::path ArtefactFolder() {
    const char* named = std::getenv("BILLIARDS_TEST_ARTIFACTS");
    const std::filesystem::path folder =
        named != nullptr && *named != '\0'
            ? std::filesystem::path(named)
            : std::filesystem::temp_directory_path() / "billiards-test-artifacts";
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace testsupport
