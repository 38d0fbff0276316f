/*
 * Checks SharedBlock, a small named record of a window number and a count, against real files and
 * real processes. A fixture points the environment variables that steer the runtime folder at a
 * temporary directory, so blocks are made there. The tests take a block through Create or Open,
 * store values through one object and read them back through another, or from the file itself.
 * Holder forks a child that keeps a block, so that a test can end it by closing, exiting or
 * killing. Pipes set the order between the processes; without them a test could look before the
 * child had acted.
 */
#include "platform/core/sharedblock.h"

#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::SharedBlock;

// Every test gets folders of its own for each place a runtime folder may
// be made in.
class SharedBlockTest : public ::testing::Test {
protected:
    // The members below are set up before this body runs, so m_dir exists and the variables
    // already hold these paths. The folders must be there before a test asks for a runtime folder.
    SharedBlockTest()
    {
        std::filesystem::create_directory(m_run);
        std::filesystem::create_directory(m_tmp);
        std::filesystem::create_directory(m_home);
    }
    // The folder is looked up again on every call, so the path follows XDG_RUNTIME_DIR when a test
    // changes it.
    std::string BlockFile(const std::string& name) const
    {
        return platform::RuntimeFolder() + "/" + platform::SafeFileStem(name) + ".block";
    }

    // Order matters: the paths are built from m_dir and the variables are set from the paths, and
    // members are initialised in the order they are declared.
    testsupport::TempDir m_dir;
    const std::string m_run = m_dir.File("run");
    const std::string m_tmp = m_dir.File("tmp");
    const std::string m_home = m_dir.File("home");
    testsupport::ScopedEnv m_runEnv{"XDG_RUNTIME_DIR", m_run.c_str()};
    testsupport::ScopedEnv m_tmpEnv{"TMPDIR", m_tmp.c_str()};
    testsupport::ScopedEnv m_homeEnv{"HOME", m_home.c_str()};
    const std::string m_uid = std::to_string(getuid());
};

// A child process that holds a block until it is told to go (or killed).
class Holder {
public:
    // The child creates the block called name, stores count in it and reports.
    Holder(const std::string& name, int32_t count)
    {
        // ready carries the child's one-byte report to the parent, go carries the parent's order
        // to the child.
        int ready[2];
        int go[2];
        // ASSERT macros cannot be used in a constructor, so a failed pipe ends the program.
        if (pipe(ready) != 0 || pipe(go) != 0) std::abort();
        // If fork fails, m_pid is -1, the parent's read gets end of file and Created() is false.
        // Kill and End then return early, which matters because kill with -1 signals every process
        // it may.
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            // A copy of the write end kept here would stop the child's read on go[0] from ever
            // seeing end of file.
            close(go[1]);
            SharedBlock block;
            char ok = block.Create(name) ? 'y' : 'n';
            // Stored before the report, so a parent that has read 'y' finds the count in place.
            block.SetCount(count);
            if (write(ready[1], &ok, 1) != 1) _exit(3);
            char c;
            ssize_t got = read(go[0], &c, 1);
            // 'e' ends without the exit step, as a copy that dies does.
            if (got == 1 && c == 'c') block.Close();
            // _exit skips destructors, so after 'e' the block is dropped by the kernel alone. It
            // also keeps the child from running on into the parent's tests.
            _exit(0);
        }
        // With the parent's copy closed, a child that dies before reporting gives end of file
        // below instead of an endless wait.
        close(ready[1]);
        close(go[0]);
        m_go = go[1];
        char ok = 'n';
        m_created = read(ready[0], &ok, 1) == 1 && ok == 'y';
        close(ready[0]);
    }
    ~Holder() { Kill(); }
    bool Created() const { return m_created; }
    void Kill()
    {
        // m_pid is -1 once the child is reaped, so the destructor may follow an earlier Kill or
        // End.
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        Reap();
    }
    void End(char how)
    {
        if (m_pid <= 0) return;
        // An order that cannot be sent becomes a kill, as Reap would otherwise wait for a child
        // that never ends.
        if (write(m_go, &how, 1) != 1) kill(m_pid, SIGKILL);
        Reap();
    }

private:
    void Reap()
    {
        int status = 0;
        // Returns once the child has ended and its files are closed, so a test may look for
        // leftovers straight after Kill or End.
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        close(m_go);
    }
    pid_t m_pid = -1;
    int m_go = -1;
    bool m_created = false;
};

// Two objects in one process count as two holders. The last check goes the other way, from second
// to first, to show that both see the same storage and not a copy taken at Create.
TEST_F(SharedBlockTest, FirstCreateFindsAFreshBlockAndTheSecondSharesIt)
{
    SharedBlock first;
    ASSERT_TRUE(first.Create("workmainbinzentolisennl"));
    EXPECT_FALSE(first.ExistedBefore());
    EXPECT_EQ(first.Window(), 0);
    EXPECT_EQ(first.Count(), 0);
    first.SetWindow(1234);
    first.SetCount(1);

    SharedBlock second;
    ASSERT_TRUE(second.Create("workmainbinzentolisennl"));
    EXPECT_TRUE(second.ExistedBefore());
    EXPECT_EQ(second.Window(), 1234);
    EXPECT_EQ(second.Count(), 1);
    second.SetCount(2);
    EXPECT_EQ(first.Count(), 2);
}

// The window takes the first four bytes and the count the next four, lowest byte first: 0x04030201
// becomes 01 02 03 04, and -2, which is 0xFFFFFFFE, becomes FE FF FF FF. The file is read while
// the block is still open, so stores must show in it at once.
TEST_F(SharedBlockTest, FieldsAreLittleEndianInTheBlocksEightBytes)
{
    SharedBlock block;
    ASSERT_TRUE(block.Create("layout"));
    block.SetWindow(0x04030201);
    block.SetCount(-2);
    EXPECT_EQ(testsupport::ReadBytes(BlockFile("layout")), std::string("\x01\x02\x03\x04\xFE\xFF\xFF\xFF", 8));
    EXPECT_EQ(block.Count(), -2);
}

TEST_F(SharedBlockTest, OpenFindsOnlyABlockSomebodyHolds)
{
    SharedBlock reader;
    EXPECT_FALSE(reader.Open("nobody"));
    EXPECT_FALSE(reader.IsOpen());
    // A reader that is not open answers 0 rather than failing.
    EXPECT_EQ(reader.Count(), 0);

    {
        SharedBlock holder;
        ASSERT_TRUE(holder.Create("somebody"));
        holder.SetCount(7);
        ASSERT_TRUE(reader.Open("somebody"));
        EXPECT_EQ(reader.Count(), 7);
        // The reader lets go first, so holder is the last one with the block when the scope ends.
        reader.Close();
    }
    // The holder is gone, and its file with it.
    EXPECT_FALSE(reader.Open("somebody"));
    struct stat st {};
    EXPECT_NE(stat(BlockFile("somebody").c_str(), &st), 0);
}

TEST_F(SharedBlockTest, AfterTheLastHolderClosesTheNextCreateStartsAfresh)
{
    {
        SharedBlock a;
        SharedBlock b;
        ASSERT_TRUE(a.Create("again"));
        ASSERT_TRUE(b.Create("again"));
        a.SetWindow(5);
        a.SetCount(2);
        a.Close();
        // One holder left: the block lives on.
        SharedBlock c;
        ASSERT_TRUE(c.Create("again"));
        EXPECT_TRUE(c.ExistedBefore());
        EXPECT_EQ(c.Count(), 2);
    }
    // By now b and c have been closed by their destructors, so the stored 5 and 2 must be gone.
    SharedBlock d;
    ASSERT_TRUE(d.Create("again"));
    EXPECT_FALSE(d.ExistedBefore());
    EXPECT_EQ(d.Window(), 0);
    EXPECT_EQ(d.Count(), 0);
}

TEST_F(SharedBlockTest, NamesKeepTheirBlocksApart)
{
    // Names that differ only where the file-name stem makes them alike.
    const std::vector<std::string> names = {"a b", "a_b", "a?b", std::string(300, 'x'), std::string(300, 'x') + "y",
                                            "..", "D:Dictzentolisennl.exe", "\xE9t\xE9"};
    // The blocks stay open together, so two names sharing a file would show up as ExistedBefore,
    // or as a count overwritten by a later name.
    std::vector<SharedBlock> blocks(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(blocks[i].Create(names[i])) << names[i];
        EXPECT_FALSE(blocks[i].ExistedBefore()) << names[i];
        // Counting from 1 keeps each value different from the 0 of a fresh block.
        blocks[i].SetCount(static_cast<int32_t>(i) + 1);
    }
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(blocks[i].Count(), static_cast<int32_t>(i) + 1) << names[i];
}

TEST_F(SharedBlockTest, AnEmptyNameOrNoUsableFolderGivesNoBlock)
{
    SharedBlock block;
    // Tried while the folders are still usable, so the refusal can come only from the name.
    EXPECT_FALSE(block.Create(""));
    EXPECT_FALSE(block.Open(""));

    // Something that is not a folder wherever a runtime folder may go.
    const std::string places[] = {m_run + "/zentolis", m_tmp + "/zentolis-" + m_uid,
                                  m_home + "/.cache/zentolis-" + m_uid};
    std::filesystem::create_directory(m_home + "/.cache");
    for (const std::string& place : places)
        testsupport::WriteBytes(place, "not a folder");
    std::string why;
    // Each place is tried in turn and its reason is added to the same string, which is why three
    // separate reasons are looked for in it.
    EXPECT_EQ(platform::RuntimeFolder(&why), "");
    for (const std::string& place : places)
        EXPECT_NE(why.find(place + " is not a folder"), std::string::npos) << why;
    EXPECT_FALSE(block.Create("blocked"));
    EXPECT_FALSE(block.IsOpen());
}

// Permissions must be exactly 0700 in both places. The folder under TMPDIR also carries the user
// id in its name, since users share that place.
TEST_F(SharedBlockTest, TheRuntimeFolderIsPrivate)
{
    struct Case {
        const char* name;
        bool runtimeVariable;
        std::string folder;
    } cases[] = {
        {"with XDG_RUNTIME_DIR", true, m_run + "/zentolis"},
        {"without it", false, m_tmp + "/zentolis-" + m_uid},
    };
    for (const Case& c : cases) {
        // Covers the fixture's own setting for one round; a null pointer stands for the case
        // without the variable.
        testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtimeVariable ? m_run.c_str() : nullptr);
        const std::string folder = platform::RuntimeFolder();
        ASSERT_EQ(folder, c.folder) << c.name;
        struct stat st {};
        // lstat looks at the entry itself, so a link would not pass with the mode of its target.
        ASSERT_EQ(lstat(folder.c_str(), &st), 0) << c.name;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << c.name;
        SharedBlock block;
        EXPECT_TRUE(block.Create("private")) << c.name;
        // Finding the folder at position 0 means that the block's path starts with it.
        EXPECT_EQ(BlockFile("private").rfind(c.folder + "/", 0), 0u) << c.name;
    }
}

TEST_F(SharedBlockTest, ANameTakenInTheSharedFolderLeadsToTheHomeFolder)
{
    // Another user can make the name in the shared temporary folder first;
    // the program then keeps its files under the user's home folder.
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    const std::string taken = m_tmp + "/zentolis-" + m_uid;
    const std::string home = m_home + "/.cache/zentolis-" + m_uid;
    struct Case {
        const char* name;
        std::function<bool()> take; // false: cannot be set up here
        const char* why;
    } cases[] = {
        {"a file", [&] { testsupport::WriteBytes(taken, "x"); return true; }, "is not a folder"},
        {"a folder anyone may write to",
         [&] { return mkdir(taken.c_str(), 0700) == 0 && chmod(taken.c_str(), 0777) == 0; },
         "may be written by other users"},
        {"a symbolic link to a folder",
         [&] {
             std::filesystem::create_directory(m_dir.File("elsewhere"));
             // The target has private permissions, so the link itself is the reason to refuse.
             chmod(m_dir.File("elsewhere").c_str(), 0700);
             std::filesystem::create_directory_symlink(m_dir.File("elsewhere"), taken);
             return true;
         },
         "is not a folder"},
        {"a folder of another user",
         [&] { return getuid() == 0 && mkdir(taken.c_str(), 0700) == 0 && chown(taken.c_str(), 65534, 65534) == 0; },
         "belongs to another user"},
    };
    for (const Case& c : cases) {
        // Clears what the round before left. remove_all deletes a link but not its target, so
        // "elsewhere" has a removal of its own.
        std::filesystem::remove_all(taken);
        std::filesystem::remove_all(m_home + "/.cache");
        std::filesystem::remove_all(m_dir.File("elsewhere"));
        if (!c.take())
            continue; // a folder of another user needs the rights to make one
        std::string why;
        EXPECT_EQ(platform::RuntimeFolder(&why), home) << c.name;
        struct stat st {};
        ASSERT_EQ(lstat(home.c_str(), &st), 0) << c.name;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << c.name;
        SharedBlock block;
        EXPECT_TRUE(block.Create("taken")) << c.name;
        EXPECT_FALSE(block.ExistedBefore()) << c.name;

        // With the home folder refused as well, no folder is had, and the
        // reasons name both.
        block.Close();
        // Only the last folder is replaced; .cache, made during the first RuntimeFolder call,
        // stays as the parent for the file.
        std::filesystem::remove_all(home);
        testsupport::WriteBytes(home, "x");
        EXPECT_EQ(platform::RuntimeFolder(&why), "") << c.name;
        EXPECT_NE(why.find(taken + " " + c.why), std::string::npos) << c.name << ": " << why;
        EXPECT_NE(why.find(home + " is not a folder"), std::string::npos) << c.name << ": " << why;
    }
}

// The count of 1 was stored by the child, so reading it here shows that the storage is shared
// between processes.
TEST_F(SharedBlockTest, ABlockHeldByAnotherProcessExistedBefore)
{
    Holder other("shared", 1);
    ASSERT_TRUE(other.Created());
    SharedBlock block;
    ASSERT_TRUE(block.Create("shared"));
    EXPECT_TRUE(block.ExistedBefore());
    EXPECT_EQ(block.Count(), 1);
}

TEST_F(SharedBlockTest, AHolderThatEndsInAnyWayLeavesNoBlockBehind)
{
    struct Case {
        const char* how;
        char end; // 'c': closes, 'e': exits without closing, 'k': killed
    } cases[] = {{"closes", 'c'}, {"exits without closing", 'e'}, {"is killed", 'k'}};
    for (const Case& c : cases) {
        Holder other("crash", 1);
        ASSERT_TRUE(other.Created()) << c.how;
        // Both ways wait for the child's end, so the Create below cannot meet a child that is
        // still running.
        if (c.end == 'k') other.Kill();
        else other.End(c.end);
        SharedBlock block;
        ASSERT_TRUE(block.Create("crash")) << c.how;
        EXPECT_FALSE(block.ExistedBefore()) << c.how;
        EXPECT_EQ(block.Count(), 0) << c.how;
    }
}

// A crash does not take back what the holder stored: the 3 stays while mine holds the block. Only
// when mine, the last holder, closes does the next Create start from 0.
TEST_F(SharedBlockTest, ACrashedHoldersCountLastsWhileAnotherHolderRuns)
{
    SharedBlock mine;
    ASSERT_TRUE(mine.Create("lasting"));
    {
        Holder other("lasting", 3);
        ASSERT_TRUE(other.Created());
        other.Kill();
    }
    EXPECT_EQ(mine.Count(), 3);
    mine.Close();
    ASSERT_TRUE(mine.Create("lasting"));
    EXPECT_FALSE(mine.ExistedBefore());
    EXPECT_EQ(mine.Count(), 0);
}

// Starts 12 children that call Create at nearly the same moment. go and release signal by being
// closed, which reaches every reader at once; done carries one byte back from each child.
TEST_F(SharedBlockTest, OfCopiesStartingTogetherExactlyOneCreatesTheBlock)
{
    constexpr int kCopies = 12;
    int go[2];
    int done[2];
    int release[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(done), 0);
    ASSERT_EQ(pipe(release), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kCopies; ++i) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // End of file comes only when every copy of a write end is closed, so each child must
            // drop its own. The start therefore also waits for the last child to get this far.
            close(go[1]);
            close(done[0]);
            close(release[1]);
            char c;
            if (read(go[0], &c, 1) != 0) _exit(3); // wait until the start gun
            SharedBlock block;
            const bool opened = block.Create("together");
            const bool created = opened && !block.ExistedBefore();
            // Keep holding until every copy has started, however slowly the
            // machine schedules them.
            if (write(done[1], "d", 1) != 1) _exit(3);
            if (read(release[0], &c, 1) != 0) _exit(3);
            // 2 means no block, 1 created it, 0 joined one that was there; 3 above is a pipe that
            // failed.
            _exit(!opened ? 2 : created ? 1 : 0);
        }
        children.push_back(pid);
    }
    close(go[0]);
    // Without this the count below could wait forever if a child died before writing its byte.
    close(done[1]);
    close(release[0]);
    close(go[1]); // every child starts now
    int started = 0;
    char c;
    while (started < kCopies && read(done[0], &c, 1) == 1)
        ++started;
    close(done[0]);
    // Must come before waitpid, since the children exit only after this end of file.
    close(release[1]); // every child lets go now
    EXPECT_EQ(started, kCopies);
    int creators = 0;
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        // Rules out codes 2 and 3, so the sum below counts creators: one 1 and eleven 0s give 1.
        ASSERT_LE(WEXITSTATUS(status), 1);
        creators += WEXITSTATUS(status);
    }
    EXPECT_EQ(creators, 1);
}

TEST_F(SharedBlockTest, CreateSaysWhyWhenABlockFileCannotBeMade)
{
    // A folder where a block's lock file or the block itself belongs.
    for (const std::string suffix : {".lock", ".block"}) {
        // The suffix is part of the name, so the folder left by the first round is not in the way
        // of the second.
        const std::string name = "blocked" + suffix;
        const std::string path = platform::RuntimeFolder() + "/" + platform::SafeFileStem(name) + suffix;
        std::filesystem::create_directory(path);
        SharedBlock block;
        std::string why;
        EXPECT_FALSE(block.Create(name, &why)) << suffix;
        EXPECT_FALSE(block.IsOpen()) << suffix;
        // The reason must name the path that is blocked, not just report a failure.
        EXPECT_NE(why.find(path), std::string::npos) << why;
    }
}

} // namespace
