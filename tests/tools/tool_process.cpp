#include "tests/tools/tool_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string shellQuoted(const std::string& argument) {
    std::string out = "'";
    for (const char c : argument) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ToolOutcome runTool(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& input) {
    // The process id keeps apart the files of test runs that share the folder: other build
    // folders' runs of the same test, on the same machine at the same time.
    const std::string dir = testing::TempDir() + "vertlan_tool_" + std::to_string(getpid()) + "_" +
                            testing::UnitTest::GetInstance()->current_test_info()->name() + "_";
    const std::string in = dir + "in", out = dir + "out", err = dir + "err";
    std::ofstream(in, std::ios::binary) << input;
    std::string command = shellQuoted(program);
    for (const std::string& argument : arguments) command += " " + shellQuoted(argument);
    command += " <" + shellQuoted(in) + " >" + shellQuoted(out) + " 2>" + shellQuoted(err);
    const int status = std::system(command.c_str());
    ToolOutcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWholeFile(out),
                        readWholeFile(err)};
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    return outcome;
}
