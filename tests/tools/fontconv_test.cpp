// fontconv as a user meets it: --help, the file it writes for several ranges (one chained set, the
// command line in its header, --em for the size in the font's em), and clear errors with their
// exit status. Runs on Liberation Sans Bold (fonts-liberation2); skipped where it is missing.
#include "tool_fixture.h"

#include <fstream>
#include <string>

namespace {

// Path of the one font these tests read. A test whose checks depend on real glyphs or metrics
// skips itself when the file is absent, and the error test leaves out just its cases marked
// needs_font.
const char* const source_font = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

// Counts matches of what in s. The search resumes one character after the start of each match, so
// overlapping matches count too: "aa" is found twice in "aaa".
size_t count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) n++;
    return n;
}

class fontconv_test : public tool_test {
protected:
    fontconv_test() : tool_test(GUI_FONTCONV_PATH) {}

    bool have_font() const { return fs::exists(source_font); }
    // The single quotes keep the path one argument on the command line. They do not reach the
    // tool: the header line expected below shows the path without them.
    std::string font_arg() const { return std::string("--font '") + source_font + "'"; }
};

TEST_F(fontconv_test, help_lists_every_option_and_exits_0) {
    const run_result r = run("--help");
    EXPECT_EQ(r.status, 0);
    // The last two strings are not options but phrases of the help text, on the meaning of the
    // size and on the exit codes.
    for (const char* option : {"--font", "--size", "--em", "--range", "--first", "--last", "--aa", "--name", "--symbol",
                               "--out", "--help", "line height", "Exit status"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// Two ranges (given out of order, one overlapping another) become one chained set, lowest first:
// the public record names the second, which is defined before it.
TEST_F(fontconv_test, several_ranges_make_one_chained_set_that_says_how_it_was_made) {
    if (!have_font()) GTEST_SKIP() << source_font << " is not installed";
    // 0x20-0x7E and 0x41-0x17F overlap and must merge into 0x20-0x17F, while 0x20AC stands alone.
    // The single code point comes first on the command line but must end up last in the set.
    const run_result r = run(font_arg() + " --size 18 --range 0x20AC --range 0x20-0x7E --range 0x41-0x17F --aa "
                             "--symbol latin_euro --out '" + (dir / "latin_euro.cpp").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string s = slurp(dir / "latin_euro.cpp");
    EXPECT_NE(s.find("code points 0x0020-0x017F, 0x20AC."), std::string::npos) << s.substr(0, 400);
    // The command gave --out with its full directory, but the header must carry the bare file
    // name, so the generated text does not depend on where it was written.
    EXPECT_NE(s.find("// Made with: fontconv --font " + std::string(source_font) +
                     " --size 18 --range 0x20AC --range 0x20-0x7E --range 0x41-0x17F --aa --symbol latin_euro "
                     "--out latin_euro.cpp\n"),
              std::string::npos);
    EXPECT_EQ(s.find("gen_fonts"), std::string::npos) << "no pointer to this repository's script";
    // The upper range is the end of the chain: its initialiser stops after the glyph array, where
    // the record of the lower range goes on with &range_1.
    EXPECT_NE(s.find("const gui_font range_1 = {\"Liberation Sans Bold\", 18, 15, 0x20AC, 0x20AC, GUI_FONT_FLAG_AA, 0, "
                     "glyphs_1};"),
              std::string::npos);
    EXPECT_NE(s.find("const gui_font latin_euro = {\"Liberation Sans Bold\", 18, 15, 0x0020, 0x017F, GUI_FONT_FLAG_AA, 0, "
                     "glyphs_0, &range_1};"),
              std::string::npos);
    // C++ needs range_1 declared before its address is taken, so the chained record must come
    // first in the file.
    EXPECT_LT(s.find("const gui_font range_1"), s.find("const gui_font latin_euro ="));
    // The pattern is the end of a glyph record plus its code point comment. The merged range gives
    // 0x17F - 0x20 + 1 = 352 records and 0x20AC one more, 353 in all; code points doubled by the
    // overlap would raise the count.
    EXPECT_EQ(count(s, "},  // 0x"), size_t{0x17F - 0x20 + 1 + 1}) << "one glyph record per code point";
    EXPECT_NE(s.find("// 0x20AC"), std::string::npos);
}

// --em sets the em square; the line height follows (Liberation Sans: ascent + descent is 1.149 em).
TEST_F(fontconv_test, em_size_gives_the_line_height_from_the_fonts_metrics) {
    if (!have_font()) GTEST_SKIP() << source_font << " is not installed";
    // The em size is picked to land on the same 18 pixel line height as the second run, so both
    // runs must generate the same font.
    const run_result by_em = run(font_arg() + " --em 16.11 --range 0x41 --symbol a_em");
    const run_result by_size = run(font_arg() + " --size 18 --range 0x41 --symbol a_em");
    ASSERT_EQ(by_em.status, 0) << by_em.err;
    ASSERT_EQ(by_size.status, 0) << by_size.err;
    EXPECT_NE(by_em.out.find("18 px line height"), std::string::npos);
    // The comments above the first #include record the command lines, which differ here, so the
    // comparison starts at the #include. If that text were absent, substr would throw and fail the
    // test.
    EXPECT_EQ(by_em.out.substr(by_em.out.find("#include")), by_size.out.substr(by_size.out.find("#include")));
    EXPECT_NE(by_em.err.find("line height 18"), std::string::npos) << "the summary goes to stderr with stdout output";
}

TEST_F(fontconv_test, bad_fonts_ranges_sizes_and_options_end_with_a_message_and_status) {
    // Without the font a path that does not exist stands in. The bad-option cases still expect
    // status 2 and their own message then, so the tool must check its arguments before it opens
    // the font.
    const std::string font = have_font() ? font_arg() : "--font /nonexistent.ttf";
    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file before the tool reads it.
    std::ofstream(dir / "text.ttf") << "not a font\n";
    const std::string d = dir.string();
    struct {
        std::string args;
        // 1 where a file cannot be read or written, 2 where the command line itself is refused.
        int status;
        const char* message;
        // True where the error shows up only after a real font has loaded: --em 250 becomes a line
        // height through the font's metrics, and the output file is written last.
        bool needs_font;
    } cases[] = {
        {"--font '" + d + "/missing.ttf' --size 18 --range 0x20-0x7E --symbol f", 1, "cannot open font", false},
        {"--font '" + d + "/text.ttf' --size 18 --range 0x20-0x7E --symbol f", 1, "not a font FreeType reads", false},
        {font + " --size 18 --range 0x7E-0x20 --symbol f", 2, "is empty", false},
        {font + " --size 18 --first 0x7E --last 0x20 --symbol f", 2, "is an empty range", false},
        {font + " --size 18 --range 0x20-0x10000 --symbol f", 2, "beyond 0xFFFF", false},
        {font + " --size 18 --range 0x2G --symbol f", 2, "is not a code point", false},
        {font + " --size 0 --range 0x20-0x7E --symbol f", 2, "--size takes a whole number of pixels from 1 to 255", false},
        {font + " --size 256 --range 0x20-0x7E --symbol f", 2, "from 1 to 255", false},
        {font + " --em 250 --range 0x20-0x7E --symbol f", 2, "outside 1 to 255", true},
        {font + " --size 18 --em 16 --range 0x20-0x7E --symbol f", 2, "give --size or --em once", false},
        {font + " --range 0x20-0x7E --symbol f", 2, "no --size or --em", false},
        {font + " --size 18 --symbol f", 2, "no --range", false},
        {font + " --size 18 --range 0x20-0x7E --symbol 9f", 2, "not a C++ identifier", false},
        {font + " --size 18 --range 0x20-0x7E --symbol f --out '" + d + "/no/dir/f.cpp'", 1, "cannot write", true},
        {font + " --size 18 --range 0x20 --symbol f --bold", 2, "unknown argument --bold", false},
    };
    for (const auto& c : cases) {
        if (c.needs_font && !have_font()) continue;
        SCOPED_TRACE(c.args);
        const run_result r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A failed run must leave stdout empty, so that no partial source ends up in a redirected
        // file.
        EXPECT_TRUE(r.out.empty());
    }
}

}  // namespace
