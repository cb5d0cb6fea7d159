#include "engine/database/Database.h"
#include "engine/io/File.h"
#include "engine/runtime/Patience.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

using namespace Engine;
using namespace Testing;
using Path = std::filesystem::path;

namespace
{

constexpr std::size_t k_Page = 4096;

/// What the start has to bear besides the state of its file.
enum class Setting
{
    Usual,
    FileModesBind, ///< as for a player, whom a read-only file binds
    NearlyFullDisk,
};

/// The local database as a player's device may leave it, made from the one that a sound first start left.
struct DataState
{
    std::string Name;
    void (*Make)(const Path& file);
    Setting Under = Setting::Usual;
    std::vector<std::string> Errors; ///< each logged once by the start, which logs no other
    bool SetAside = false;
};

void PrintTo(const DataState& state, std::ostream* out)
{
    *out << state.Name;
}

void Overwrite(const Path& file, std::uintmax_t offset, std::string_view bytes)
{
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(static_cast<std::streamoff>(offset));
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const DataState k_States[] = {
    {"NotADatabase",
     [](const Path& file) {
         std::filesystem::resize_file(file, 0);
         Overwrite(file, 0, std::string(k_Page, 'x'));
     },
     Setting::Usual,
     {"file is not a database", "has been set aside"},
     true},
    {"CutToHalf",
     [](const Path& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); },
     Setting::Usual,
     {"database disk image is malformed", "has been set aside"},
     true},
    {"AllZeros",
     [](const Path& file) { Overwrite(file, 0, std::string(std::filesystem::file_size(file), '\0')); },
     Setting::Usual,
     {"file is not a database", "has been set aside"},
     true},
    // The last table's page: its table is found, and reading it fails.
    {"OneDamagedPage",
     [](const Path& file) { Overwrite(file, std::filesystem::file_size(file) - k_Page, std::string(k_Page, '\xa5')); },
     Setting::Usual,
     {"has been set aside"},
     true},
    {"ADirectory",
     [](const Path& file) {
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
     },
     Setting::Usual,
     {"unable to open database file"}},
    {"ReadOnly",
     [](const Path& file) {
         std::filesystem::permissions(file, std::filesystem::perms::others_read | std::filesystem::perms::group_read |
                                                std::filesystem::perms::owner_read);
     },
     Setting::FileModesBind,
     {"attempt to write a readonly database"}},
    {"NearlyFullDisk", [](const Path&) {}, Setting::NearlyFullDisk, {"database or disk is full"}},
};

/// What a child gives when this machine cannot make its setting.
constexpr int k_Unsupported = 77;

bool WriteFile(const char* path, const std::string& text)
{
    const int file = open(path, O_WRONLY | O_CLOEXEC);
    const bool written = file >= 0 && write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (file >= 0)
        close(file);
    return written;
}

/// Gives the calling process mounts of its own that it may change: through a user namespace, which needs no privilege
/// but a process of one thread, or else as the superuser. A child of a test under the thread sanitizer has a second
/// thread, the sanitizer's own.
bool TakeOwnMounts(uid_t user, gid_t group)
{
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0)
        return WriteFile("/proc/self/setgroups", "deny") &&
               WriteFile("/proc/self/uid_map", "0 " + std::to_string(user) + " 1") &&
               WriteFile("/proc/self/gid_map", "0 " + std::to_string(group) + " 1");
    return geteuid() == 0 && unshare(CLONE_NEWNS) == 0;
}

/// In a child, before it starts the game: `data` becomes a file system of its own, which holds a copy of `source`
/// and has two pages to spare.
bool MountNearlyFullDisk(const Path& data, const Path& source, uid_t user, gid_t group)
{
    if (!TakeOwnMounts(user, group) || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", data.c_str(), "tmpfs", 0, "size=64m") != 0)
        return false;
    std::error_code failed;
    std::filesystem::copy(source, data, std::filesystem::copy_options::recursive, failed);
    struct statvfs room{};
    if (failed || statvfs(data.c_str(), &room) != 0)
        return false;
    const std::string size = "size=" + std::to_string((room.f_blocks - room.f_bfree + 2) * room.f_frsize);
    return mount("tmpfs", data.c_str(), "tmpfs", MS_REMOUNT, size.c_str()) == 0;
}

/// Starts the sample's own program on `data` with `options` and, before the test's own environment, `environment`,
/// with its output in `log`, and gives its process. A start on a nearly full disk copies `source` there itself.
pid_t Launch(const Path& data, const DataState& state, const Path& source, const Path& log,
             std::vector<std::string> options, std::vector<std::string> environment = {})
{
    std::vector<std::string> command{SAMPLE_PROGRAM, "--data", data};
    command.insert(command.end(), options.begin(), options.end());
    for (const std::string& error : state.Errors)
        command.insert(command.end(), {"--expect-error", error});
    std::vector<char*> arguments;
    for (std::string& word : command)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.emplace_back(*variable);
    std::vector<char*> variables;
    for (std::string& variable : environment)
        variables.push_back(variable.data());
    variables.push_back(nullptr);

    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const uid_t user = getuid();
    const gid_t group = getgid();
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        // The superuser passes over file modes; without this capability, which a started program cannot take
        // back, it is bound by them as a player is.
        if (state.Under == Setting::FileModesBind && geteuid() == 0 &&
            prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0)
            _exit(k_Unsupported);
        if (state.Under == Setting::NearlyFullDisk && !MountNearlyFullDisk(data, source, user, group))
            _exit(k_Unsupported);
        execve(arguments.front(), arguments.data(), variables.data());
        _exit(127);
    }
    close(output);
    return child;
}

/// Whether a launched program has not yet ended; it can still be waited for.
bool IsRunning(pid_t child)
{
    siginfo_t ended{};
    return waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0;
}

/// The exit status of a launched program, once it has ended.
int Finish(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Runs the sample's own start on `data` until it has entered the game, and gives its exit status.
int StartTheGame(const Path& data, const DataState& state, const Path& source, const Path& log)
{
    return Finish(Launch(data, state, source, log, {"--reach-game"}));
}

using Inbox = std::pair<std::int64_t, std::int64_t>;

/// The inbox's row: how often the game has started, and how many letters are unread.
Inbox StoredInbox(const Path& file)
{
    DbConnection connection = DbConnection::Open(file);
    DbStatement row = connection.Prepare("SELECT starts, unread FROM inbox WHERE id = 1");
    if (!row.Step())
        return {};
    return {std::get<std::int64_t>(row.Column(0)), std::get<std::int64_t>(row.Column(1))};
}

std::int64_t StoredStarts(const Path& file)
{
    return StoredInbox(file).first;
}

struct SampleStart : testing::TestWithParam<DataState>
{
    /// The data folder of a sound first start, with its content downloaded and its database written.
    static void SetUpTestSuite()
    {
        s_Sound.emplace();
        s_Failure.clear();
        const DataState first{"First", nullptr};
        try
        {
            const int status = StartTheGame(s_Sound->Path() / "data", first, {}, s_Sound->Path() / "log");
            if (status != 0)
                s_Failure = "The first start ended with " + std::to_string(status) + ":\n" + s_Sound->Read("log");
            else if (const std::int64_t starts = StoredStarts(s_Sound->Path() / "data/client.db"); starts != 1)
                s_Failure = "The first start stored " + std::to_string(starts) + " starts.";
        }
        catch (const std::exception& error)
        {
            s_Failure = std::string("The first start could not be checked: ") + error.what();
        }
        if (!s_Failure.empty())
            s_Sound.reset();
    }

    static void TearDownTestSuite() { s_Sound.reset(); }

    /// A failure of the suite's own set-up would only skip its tests, which a test run counts as no failure; each
    /// test fails with it instead.
    void SetUp() override { ASSERT_TRUE(s_Sound) << s_Failure; }

    static inline std::optional<TempFolder> s_Sound;
    static inline std::string s_Failure;
    TempFolder Case;
};

} // namespace

TEST_P(SampleStart, ReachesTheHomePageWhateverTheStateOfTheLocalDatabase)
{
    const DataState& state = GetParam();
    const Path data = Case / "data";
    const Path file = data / "client.db";
    std::string damaged;
    if (state.Under == Setting::NearlyFullDisk)
        std::filesystem::create_directory(data);
    else
    {
        std::filesystem::copy(s_Sound->Path() / "data", data, std::filesystem::copy_options::recursive);
        state.Make(file);
        damaged = std::filesystem::is_regular_file(file) ? File::ReadText(file) : "";
    }

    const int status = StartTheGame(data, state, s_Sound->Path() / "data", Case / "log");
    if (status == k_Unsupported)
        GTEST_SKIP() << "This machine cannot make the setting of " << state.Name << ".";
    ASSERT_EQ(status, 0) << Case.Read("log");

    if (state.SetAside)
    {
        // The damaged file is kept beside a new one, which holds what this start stored.
        EXPECT_EQ(File::ReadText(data / "client.db.damaged"), damaged);
        EXPECT_EQ(StoredStarts(file), 1);
    }
    else if (state.Under == Setting::Usual)
    {
        EXPECT_TRUE(std::filesystem::is_directory(file));
    }
    else if (state.Under == Setting::FileModesBind)
    {
        EXPECT_EQ(File::ReadText(file), damaged);
    }
}

INSTANTIATE_TEST_SUITE_P(LocalDatabase, SampleStart, testing::ValuesIn(k_States),
                         [](const auto& info) { return info.param.Name; });

namespace
{

/// How often `text` stands in the file.
std::size_t CountIn(const Path& file, std::string_view text)
{
    const std::string content = File::ReadText(file);
    std::size_t count = 0;
    for (std::size_t at = content.find(text); at != std::string::npos; at = content.find(text, at + text.size()))
        ++count;
    return count;
}

using SampleStartUnderALock = SampleStart;

} // namespace

TEST_F(SampleStartUnderALock, CountsTheStartOnceAnotherProgramHasLetGoOfTheFile)
{
    const Path data = Case / "data";
    std::filesystem::copy(s_Sound->Path() / "data", data, std::filesystem::copy_options::recursive);
    constexpr std::string_view k_Locked = "database is locked";

    // Another program holds the whole file while the game is entered: the home page's read and the inbox's count
    // fail, each once. It lets go, and the restart of the game in the round that follows stores the count.
    std::optional<DbConnection> other = DbConnection::Open(data / "client.db");
    other->Execute("BEGIN EXCLUSIVE");
    const DataState state{"Locked", nullptr, Setting::Usual, {std::string(k_Locked), std::string(k_Locked)}};
    const pid_t child =
        Launch(data, state, {}, Case / "log", {"--rounds", "1"}, {"TQ_TEST_LOG=1"}); // lines as they come
    const auto deadline = std::chrono::steady_clock::now() + Patience();
    while (CountIn(Case / "log", k_Locked) < 2 && std::chrono::steady_clock::now() < deadline && IsRunning(child))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    other.reset();

    ASSERT_EQ(Finish(child), 0) << Case.Read("log");
    EXPECT_EQ(StoredInbox(data / "client.db"), Inbox(2, 2)) << "the first start's row, and this start with its letter";
}
