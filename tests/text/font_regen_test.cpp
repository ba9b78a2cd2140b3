// The committed font sources are exactly what scripts/gen_fonts.sh makes from the source fonts.
// Skipped where the converter was not built (no FreeType) or a source font is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the font generator script into a scratch directory and compares each file it makes with the
// one of the same name under fonts. Files are read whole in binary mode, so a changed line ending
// counts as a difference. An exit status of 77 from the script means skip, and any other nonzero
// status fails the test.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(font_regen, regenerated_fonts_are_byte_identical_to_the_committed_ones) {
#if !defined(GUI_FONTCONV_PATH) || !defined(GUI_SOURCE_DIR)
    GTEST_SKIP() << "the font converter was not built (FreeType missing)";
#else
    const fs::path root = GUI_SOURCE_DIR;
    const fs::path out = fs::temp_directory_path() / ("gui_font_regen_" + std::to_string(::getpid()));
    // Files left under the same process id would otherwise be compared and counted too.
    fs::remove_all(out);
    const std::string cmd = "FONTCONV='" + std::string(GUI_FONTCONV_PATH) + "' '" +
                            (root / "scripts" / "gen_fonts.sh").string() + "' '" + out.string() + "' >/dev/null";
    const int status = std::system(cmd.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
        fs::remove_all(out);
        GTEST_SKIP() << "a source font is not installed";
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

    int compared = 0;
    for (const auto& e : fs::directory_iterator(out)) {
        const fs::path committed = root / "fonts" / e.path().filename();
        SCOPED_TRACE(committed.string());
        ASSERT_TRUE(fs::exists(committed));
        EXPECT_TRUE(slurp(e.path()) == slurp(committed));
        compared++;
    }
    // Guards against an empty or partial output directory, for which the loop alone would pass.
    EXPECT_EQ(compared, 7);
    fs::remove_all(out);
#endif
}

}  // namespace
