#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct ToolRun {
    int status;
    std::string errors;  // standard error
};

// Runs the tool with `arguments` (shell words), its standard error captured.
ToolRun runTool(const std::string& arguments) {
    const std::string command =
        std::string(VERTLAN_PLOT_TOOL) + " " + arguments + " 2>&1 >/dev/null";
    ToolRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.errors += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The file's bytes; the file is removed.
std::string takeFile(const std::string& path) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::remove(path.c_str());
    return bytes;
}

std::string outPath(const char* name) {
    // The process id keeps runs of two builds at once apart.
    return ::testing::TempDir() + "vertlan_plot_" + std::to_string(getpid()) + "_" + name;
}

TEST(PlotTool, WritesABinaryPpmOfTheGivenSize) {
    const std::string out = outPath("size.ppm");
    const ToolRun run = runTool("--out " + out + " --size 40x30 -f 'sin(x)' -d 'x^2'");
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::string file = takeFile(out);
    const std::string header = "P6\n40 30\n255\n";
    ASSERT_EQ(file.size(), header.size() + 40 * 30 * 3);
    EXPECT_EQ(file.substr(0, header.size()), header);
}

TEST(PlotTool, TheDefaultPlotIsTheDialogsFrame) {
    const std::string out = outPath("default.ppm");
    EXPECT_EQ(runTool("--out " + out).status, 0);
    EXPECT_EQ(takeFile(out).substr(0, 15), "P6\n500 364\n255\n");
}

TEST(PlotTool, ExitStatusTellsWhatWentWrong) {
    const std::string out = outPath("status.ppm");
    const struct {
        std::string arguments;
        int status;
        std::string message;  // part of standard error, UTF-8
    } cases[] = {
        {"--bounds 5:5:-10:10", 2, "Неправильные размеры таблицы"},
        {"--bounds -10:10:3:1", 2, "Неправильные размеры таблицы"},
        {"--bounds 2.9:3:-1:1abc", 0, ""},  // read as the dialog reads 2, 3, -1, 1
        {"-f 'sin(x'", 1, "Не соответсвие скобок"},
        {"-f 'ln(x)'", 0, ""},  // points without a value are no error
        {"--size 0x10", 2, "--size"},
        {"--bounds 1:2:3", 2, "--bounds"},
        {"-q x", 2, "unknown option '-q'"},
        {"--size 0x10", 2, "--size '0x10': wants WxH"},
        {"--bounds 1:2:3", 2, "--bounds '1:2:3': wants X1:X2:Y1:Y2"},
        {"--bounds 5:5:-10:10", 2, "--bounds '5:5:-10:10': Неправильные размеры таблицы"},
        {"-f 'sin(x'", 1, "-f 'sin(x': Не соответсвие скобок"},
        {"-d 'sin(x'", 1, "-d 'sin(x': Не соответсвие скобок"},
        {"-f", 2, "option '-f' wants a value FORMULA"},
        {"-f ''", 2, "empty formula after -f"},
        {"x", 2, "unexpected argument 'x'"},
        {"-- -f x", 2, "unexpected argument '-f'"},
        // An option's value may begin with '-'.
        {"-f -x -d -x^2 --bounds -5:5:-5:5", 0, ""},
        {"-f=x", 2, "unknown option '-f=x'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = runTool("--out " + out + " --size 20x20 " + c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
    takeFile(out);
    EXPECT_EQ(runTool("--out " + outPath("picture.bmp")).status, 2);
}

TEST(PlotTool, WritesPng) {
    const std::string out = outPath("picture.png");
    EXPECT_EQ(runTool("--out " + out + " --size 30x20 -f x").status, 0);
    EXPECT_EQ(takeFile(out).substr(1, 3), "PNG");
}

}  // namespace
