// The skin tools answer --help and --version as every command-line program does: on stdout, with
// exit status 0, without touching a file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct Answer {
    int status = -1;
    std::string out;
};

// Runs `command` (no quoting needed: the paths are the build's) with stderr dropped.
Answer RunTool(const std::string& command) {
    Answer answer;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return answer;
    }
    std::array<char, 4096> chunk{};
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
        answer.out.append(chunk.data(), got);
    }
    const int status = ::pclose(pipe);
    answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return answer;
}

TEST(SkinToolOptions, HelpAndVersionAnswerOnStdout) {
    const struct {
        const char* program;
        const char* name;
        const char* usage; // the usage's first line
    } tools[] = {
        {VO_SKIN_COMPILER, "skin-compiler", "usage: skin-compiler build DIR OUT."},
        {VO_SKIN_PREVIEW, "skin-preview",
         "usage: skin-preview FILE OUT.png [--hue H] [--brightness B]\n"},
    };
    for (const auto& tool : tools) {
        for (const char* help : {"--help", "-h"}) {
            const Answer answer = RunTool(std::string(tool.program) + " " + help);
            EXPECT_EQ(answer.status, 0) << tool.name << " " << help;
            EXPECT_NE(answer.out.find(tool.usage), std::string::npos) << answer.out;
            EXPECT_NE(answer.out.find(std::string("man ") + tool.name), std::string::npos)
                << answer.out;
        }
        const Answer version = RunTool(std::string(tool.program) + " --version");
        EXPECT_EQ(version.status, 0) << tool.name;
        EXPECT_EQ(version.out, std::string(tool.name) + " " VO_VERSION "\n");
    }
}

} // namespace
