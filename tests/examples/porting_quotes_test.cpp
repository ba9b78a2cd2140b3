// The porting guide quotes the example drivers instead of copying them: every code block that
// follows a line "<!-- quoted from PATH -->" in docs/PORTING.md must appear, line for line, in
// that file of the project, so the guide shows what the tests compile and run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return in ? s.str() : std::string();
}

struct quote {
    std::string path;
    std::string code;
    int line;  // of the marker in the guide
};

std::vector<quote> quotes_in(const std::string& guide) {
    std::vector<quote> found;
    std::istringstream in(guide);
    std::string line;
    const std::string marker = "<!-- quoted from ";
    for (int number = 1; std::getline(in, line); number++) {
        if (line.rfind(marker, 0) != 0) continue;
        quote q{line.substr(marker.size(), line.find(" -->") - marker.size()), "", number};
        std::getline(in, line);  // the opening fence
        number++;
        while (std::getline(in, line) && line.rfind("```", 0) != 0) {
            q.code += line + "\n";
            number++;
        }
        number++;
        found.push_back(q);
    }
    return found;
}

TEST(porting_guide, quoted_code_is_the_projects_own) {
    const std::string guide = read_file(std::string(GUI_SOURCE_DIR) + "/docs/PORTING.md");
    ASSERT_FALSE(guide.empty());
    const std::vector<quote> quotes = quotes_in(guide);
    EXPECT_GE(quotes.size(), 4u) << "the SPI panel example is quoted in several pieces";
    for (const quote& q : quotes) {
        const std::string source = read_file(std::string(GUI_SOURCE_DIR) + "/" + q.path);
        ASSERT_FALSE(source.empty()) << "PORTING.md line " << q.line << ": no file " << q.path;
        EXPECT_FALSE(q.code.empty()) << "PORTING.md line " << q.line;
        EXPECT_NE(source.find(q.code), std::string::npos)
            << "PORTING.md line " << q.line << ": the block is not in " << q.path << " as quoted:\n" << q.code;
    }
}

}  // namespace
