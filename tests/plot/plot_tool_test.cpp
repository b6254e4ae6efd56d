#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    int status;
    std::string errors;  // standard error
};

// Runs the tool with `arguments` (shell words), its standard error captured; `shellSetUp` is
// shell code run before it in the same shell (limits, traps).
ToolRun runTool(const std::string& arguments, const std::string& shellSetUp = "") {
    const std::string command = shellSetUp + "exec " + std::string(VERTLAN_PLOT_TOOL) + " " +
                                arguments + " 2>&1 >/dev/null";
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
        // A formula longer than the engine takes is refused, not cut.
        {"-f 'x" + std::string(1030, ' ') + "+1'", 2,
         "-f 'x                       '... is 1033 bytes in code page 1251, more than the 1023"},
        {"-d 'x" + std::string(1030, ' ') + "'", 2, "-d 'x                       '... is 1031"},
        {"--format gif", 2, "--format 'gif': wants png or ppm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = runTool("--out " + out + " --size 20x20 " + c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
    takeFile(out);
    EXPECT_EQ(runTool("--out " + outPath("picture.bmp")).status, 2);
    // --format names the format whatever the name.
    EXPECT_EQ(runTool("--out " + outPath("picture.bmp") + " --format ppm --size 1x1").status, 0);
    EXPECT_EQ(takeFile(outPath("picture.bmp")).substr(0, 11), "P6\n1 1\n255\n");
}

TEST(PlotTool, WritesPng) {
    const std::string out = outPath("picture.png");
    EXPECT_EQ(runTool("--out " + out + " --size 30x20 -f x").status, 0);
    EXPECT_EQ(takeFile(out).substr(1, 3), "PNG");
}

// A fresh folder for one test's files, removed with everything in it at the end.
class PlotToolFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = outPath(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            all.push_back(entry.path().filename().string());
        }
        std::sort(all.begin(), all.end());
        return all;
    }

    std::string folder;
};

// Enough curves on a large picture that its file is far larger than the limit below.
const char BIG_PLOT[] = " --size 2000x2000 -f 'sin(x)' -d 'x^3' -f 'x^2-3' -d 'ln(x)'";

TEST_F(PlotToolFiles, AFailedWriteIsReportedAndLeavesNoFileBehind) {
    // A file size limit of one block: each write past it fails (EFBIG) as on a full disk.
    const std::string limit = "trap '' XFSZ; ulimit -f 1; ";
    for (const char* name : {"new.png", "new.ppm"}) {
        SCOPED_TRACE(name);
        const ToolRun run = runTool("--out '" + folder + name + "'" + BIG_PLOT, limit);
        EXPECT_EQ(run.status, 3);
        EXPECT_NE(run.errors.find(std::string("--out '") + folder + name + "': cannot write: "),
                  std::string::npos)
            << run.errors;
        EXPECT_EQ(names(), std::vector<std::string>{});
    }
    // A file that was there stays as it was.
    std::ofstream(folder + "old.png") << "old";
    EXPECT_EQ(runTool("--out '" + folder + "old.png'" + BIG_PLOT, limit).status, 3);
    EXPECT_EQ(names(), std::vector<std::string>{"old.png"});
    EXPECT_EQ(takeFile(folder + "old.png"), "old");
}

TEST_F(PlotToolFiles, WritingThroughALinkToAFullDeviceFails) {
    for (const char* name : {"full.png", "full.ppm"}) {
        SCOPED_TRACE(name);
        const std::string link = folder + name;
        ASSERT_EQ(symlink("/dev/full", link.c_str()), 0);
        const ToolRun run = runTool("--out '" + link + "' -f 'sin(x)'");
        EXPECT_EQ(run.status, 3);
        EXPECT_NE(run.errors.find("': cannot write: No space left on device"), std::string::npos)
            << run.errors;
    }
    // The links are still links to the device.
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "full.png"));
    EXPECT_EQ(std::filesystem::read_symlink(folder + "full.ppm"), "/dev/full");
}

TEST_F(PlotToolFiles, ALinkToAFileReplacesThatFileAndKeepsItsMode) {
    std::ofstream(folder + "real.ppm") << "old";
    chmod((folder + "real.ppm").c_str(), 0640);
    ASSERT_EQ(symlink("real.ppm", (folder + "link.ppm").c_str()), 0);
    // A dangling link makes the file it names.
    ASSERT_EQ(symlink("made.ppm", (folder + "dangling.ppm").c_str()), 0);
    EXPECT_EQ(runTool("--out '" + folder + "link.ppm' --size 2x2").status, 0);
    EXPECT_EQ(runTool("--out '" + folder + "dangling.ppm' --size 2x2").status, 0);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"dangling.ppm", "link.ppm", "made.ppm", "real.ppm"}));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "link.ppm"));
    struct stat status {};
    ASSERT_EQ(stat((folder + "real.ppm").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(takeFile(folder + "real.ppm").substr(0, 11), "P6\n2 2\n255\n");
    EXPECT_EQ(takeFile(folder + "made.ppm").substr(0, 11), "P6\n2 2\n255\n");
}

TEST_F(PlotToolFiles, TakesThePathsBytesAsGiven) {
    for (const std::string name : {"\xff\xfe.png", "\xff\xfe.ppm", "ж.png"}) {
        EXPECT_EQ(runTool("--out '" + folder + name + "' --size 3x3").status, 0);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"ж.png", "\xff\xfe.png", "\xff\xfe.ppm"}));
    // A message shows the bytes that are no UTF-8 escaped.
    const ToolRun run = runTool("--out '" + folder + "\xff/x.png'");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.errors.find("\\xff/x.png': cannot create a file in its folder: No such file or "
                              "directory"),
              std::string::npos)
        << run.errors;
}

TEST_F(PlotToolFiles, ThePngHoldsThePpmsPixels) {
    const char* plots[] = {
        "--size 1x1",
        "-f 'sin(x)' -d 'x^2'",
        "--size 301x157 --bounds -3:7:-2:5 -f 'x^3-x' -d 'sin(x)*x' -f 'ln(x)'",
    };
    for (const char* plot : plots) {
        SCOPED_TRACE(plot);
        ASSERT_EQ(runTool("--out '" + folder + "a.png' " + plot).status, 0);
        ASSERT_EQ(runTool("--out '" + folder + "a.ppm' " + plot).status, 0);
        // An independent decoder (Qt's, through libpng) reads the PNG.
        const QImage png(QString::fromStdString(folder + "a.png"), "PNG");
        const QImage ppm(QString::fromStdString(folder + "a.ppm"), "PPM");
        ASSERT_FALSE(png.isNull());
        ASSERT_FALSE(ppm.isNull());
        EXPECT_FALSE(png.hasAlphaChannel());
        EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32),
                  ppm.convertToFormat(QImage::Format_RGB32));
    }
}

// The tool's standard output, read through a pipe, and its exit status.
ToolRun runToPipe(const std::string& arguments, std::string& output) {
    const std::string command =
        "exec " + std::string(VERTLAN_PLOT_TOOL) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, ""};
    char buffer[4096];
    for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, got);
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ""};
}

TEST_F(PlotToolFiles, WritesDownAPipeThroughDevStdoutOrALinkToIt) {
    std::string ppm;
    EXPECT_EQ(runToPipe("--out /dev/stdout --format ppm --size 2x2", ppm).status, 0);
    EXPECT_EQ(ppm.size(), 11u + 2 * 2 * 3);
    EXPECT_EQ(ppm.substr(0, 11), "P6\n2 2\n255\n");
    // The kernel resolves the link (to /proc/self/fd/1, then to the pipe); its name says PNG.
    ASSERT_EQ(symlink("/dev/stdout", (folder + "so.png").c_str()), 0);
    std::string png;
    EXPECT_EQ(runToPipe("--out '" + folder + "so.png' --size 2x2", png).status, 0);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(names(), std::vector<std::string>{"so.png"});
}

// Runs the tool with `arguments` in a child of this process: as an unprivileged user when this
// one is root (who may write any file), with the three signals at their default actions.
pid_t startTool(const std::vector<std::string>& arguments, bool unprivileged) {
    const pid_t child = fork();
    if (child != 0) return child;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(VERTLAN_PLOT_TOOL)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(VERTLAN_PLOT_TOOL, argv.data());
    _exit(127);
}

TEST_F(PlotToolFiles, RefusesATargetTheCallerMayNotWrite) {
    // The folder would let anyone replace the file; the file's own mode says no, as a redirect
    // would find.
    chmod(folder.c_str(), 0777);
    std::ofstream(folder + "t.png") << "old";
    chmod((folder + "t.png").c_str(), 0444);
    const pid_t child = startTool({"--out", folder + "t.png", "--size", "2x2"}, true);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(names(), std::vector<std::string>{"t.png"});
    struct stat after {};
    ASSERT_EQ(stat((folder + "t.png").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0444u);
    EXPECT_EQ(takeFile(folder + "t.png"), "old");
    // What the message says, run as this user: root may write it, anyone else is refused.
    std::ofstream(folder + "u.png") << "old";
    chmod((folder + "u.png").c_str(), 0444);
    if (geteuid() != 0) {
        const ToolRun run = runTool("--out '" + folder + "u.png' --size 2x2");
        EXPECT_EQ(run.status, 3);
        EXPECT_NE(run.errors.find("u.png': cannot write: Permission denied"), std::string::npos)
            << run.errors;
    }
}

bool holdsNewFile(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(".vertlan-")) return true;
    }
    return false;
}

// A signal that ends the tool while it writes takes its new file away and leaves the target as
// it was. The tool is stopped as soon as its new file appears, so that the signal lands inside
// the write; a try in which the write was over by then is made again.
TEST_F(PlotToolFiles, ASignalDuringAWriteLeavesNoNewFile) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        std::ofstream(folder + "big.ppm") << "old";
        bool landed = false;
        for (int attempt = 0; attempt < 5 && !landed; ++attempt) {
            const pid_t child =
                startTool({"--out", folder + "big.ppm", "--size", "8192x6000"}, false);
            int status = 0;
            const auto start = std::chrono::steady_clock::now();
            while (!holdsNewFile(folder) && waitpid(child, &status, WNOHANG) == 0 &&
                   std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
                usleep(200);
            }
            kill(child, SIGSTOP);
            landed = holdsNewFile(folder);
            if (landed) kill(child, signal);
            kill(child, SIGCONT);
            ASSERT_EQ(waitpid(child, &status, 0), child);
            if (!landed) continue;
            EXPECT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), signal);
        }
        EXPECT_TRUE(landed);
        EXPECT_EQ(names(), std::vector<std::string>{"big.ppm"});
        EXPECT_EQ(takeFile(folder + "big.ppm"), "old");
    }
}

}  // namespace
