// The single-instance guard, across real processes of the built program.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/app/apptest.h"
#include "platform/qt/guarded.h"
#include "platform/qt/instanceguard.h"
#include "app/previnst.h"
#include "platform/core/rtl.h"
#include "platform/core/sharedblock.h"
#include "tests/support/testsupport.h"

namespace {

const std::string BuiltProgram = ZENTO_BINARY_DIR "/bin/zentolisennl";

// Copies the built program into folder under name; returns its full path.
std::string CopyProgram(const std::string& folder, const std::string& name)
{
    const std::string path = folder + name;
    std::filesystem::copy_file(BuiltProgram, path, std::filesystem::copy_options::overwrite_existing);
    return path;
}

std::unique_ptr<QProcess> StartProgram(const std::string& path)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(env);
    process->setProgram(QString::fromStdString(path));
    process->start();
    process->waitForStarted(10000);
    return process;
}

// Reads the count of the block of the program at path without keeping
// hold of it; -1 when nobody holds the block.
int32_t RegisteredCount(const std::string& path)
{
    platform::SharedBlock block;
    if (!block.Open(previnst::MappingName(path)))
        return -1;
    return block.Count();
}

// Waits until a copy of the program at path has registered and listens for
// raise requests.
bool WaitRegistered(const std::string& path, int timeoutMs = 30000)
{
    const std::string socket = platform::RaiseSocketName(previnst::MappingName(path)).toStdString();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (RegisteredCount(path) == 1 && rtl::FileExists(socket))
            return true;
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return false;
}

// Waits until nobody holds the block of the program at path.
bool WaitVanished(const std::string& path, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (RegisteredCount(path) != -1) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Runs the event loop until process ends; false on timeout.
bool WaitEnded(QProcess& process, int timeoutMs = 30000)
{
    if (process.state() == QProcess::NotRunning)
        return true;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return process.state() == QProcess::NotRunning;
}

void Stop(QProcess& process)
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
    }
}

class Guard : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!rtl::FileExists(BuiltProgram))
            GTEST_SKIP() << "the program is not built: " << BuiltProgram;
    }
    // A test that stopped half-way must not leave this process registered
    // or pointing at a window that is gone.
    void TearDown() override
    {
        previnst::SetInstanceWindow(nullptr);
        previnst::ReleaseInstanceCount();
    }
    testsupport::TempDir m_dir;
};

TEST_F(Guard, SecondStartRaisesTheRunningCopyAndEnds)
{
    const std::string exe = CopyProgram(m_dir.Path(), "zentolisennl");
    // This test process is the running copy of that program file.
    ASSERT_FALSE(previnst::CheckPrevInstanceFor(exe, 4242, 1));
    EXPECT_TRUE(previnst::ReleaseOnExit());
    QWidget window;
    window.showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.isMinimized());
    previnst::SetInstanceWindow(&window);

    auto second = StartProgram(exe);
    ASSERT_TRUE(WaitEnded(*second)) << "the second copy kept running";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_FALSE(window.isMinimized()) << "the running copy was not brought back";
    // The refused copy changed nothing and started nothing: a copy that ran
    // would have created its empty data files.
    EXPECT_EQ(RegisteredCount(exe), 1);
    {
        platform::SharedBlock block;
        ASSERT_TRUE(block.Open(previnst::MappingName(exe)));
        EXPECT_EQ(block.Window(), 4242);
    }
    EXPECT_FALSE(rtl::FileExists(m_dir.File("Zentorax.D01")));

    previnst::SetInstanceWindow(nullptr);
    previnst::ReleaseInstanceCount();
    EXPECT_FALSE(previnst::ReleaseOnExit());
    EXPECT_EQ(RegisteredCount(exe), -1);

    // With the running copy gone, the next start runs.
    auto next = StartProgram(exe);
    EXPECT_TRUE(WaitRegistered(exe));
    EXPECT_EQ(next->state(), QProcess::Running);
    Stop(*next);
}

TEST_F(Guard, OneCopyPerProgramFile)
{
    apptest::CopyFixtures(m_dir.Path());
    const std::string exe = CopyProgram(m_dir.Path(), "zentolisennl");
    const std::string other = CopyProgram(m_dir.Path(), "zentolisdefr");

    auto first = StartProgram(exe);
    ASSERT_TRUE(WaitRegistered(exe)) << "the first copy did not start";

    auto second = StartProgram(exe);
    ASSERT_TRUE(WaitEnded(*second, 15000)) << "a second copy of the same file kept running";
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(RegisteredCount(exe), 1);

    // Another file name is another program: it runs beside the first.
    auto beside = StartProgram(other);
    EXPECT_TRUE(WaitRegistered(other)) << "the copy under another name did not start";
    EXPECT_EQ(beside->state(), QProcess::Running);
    EXPECT_EQ(first->state(), QProcess::Running);

    Stop(*beside);
    Stop(*first);
}

TEST_F(Guard, ACrashedCopyDoesNotBlockTheNextStart)
{
    apptest::CopyFixtures(m_dir.Path());
    const std::string exe = CopyProgram(m_dir.Path(), "zentolisennl");
    auto crashed = StartProgram(exe);
    ASSERT_TRUE(WaitRegistered(exe));
    crashed->kill();
    ASSERT_TRUE(crashed->waitForFinished(10000));
    // The system lets go of a killed process's files a moment after it is
    // reaped; from then on nobody holds the block.
    EXPECT_TRUE(WaitVanished(exe)) << "the crashed copy's block stayed";

    auto next = StartProgram(exe);
    EXPECT_TRUE(WaitRegistered(exe)) << "the start after a crash did not run";
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(next->state(), QProcess::Running);
    Stop(*next);
}

// Folders for each place a runtime folder may go, with the environment
// pointing at them (no XDG_RUNTIME_DIR), and the name in the shared
// temporary folder taken by a file, as another user could.
class TakenRuntimeName {
public:
    TakenRuntimeName()
    {
        std::filesystem::create_directory(m_tmp);
        std::filesystem::create_directory(m_home);
        testsupport::WriteBytes(Taken(), "another user's");
    }
    std::string Taken() const { return m_tmp + "/zentolis-" + std::to_string(getuid()); }
    std::string Home() const { return m_home + "/.cache/zentolis-" + std::to_string(getuid()); }

private:
    testsupport::TempDir m_dir;
    const std::string m_tmp = m_dir.File("tmp");
    const std::string m_home = m_dir.File("home");
    testsupport::ScopedEnv m_runtime{"XDG_RUNTIME_DIR", nullptr};
    testsupport::ScopedEnv m_tmpEnv{"TMPDIR", m_tmp.c_str()};
    testsupport::ScopedEnv m_homeEnv{"HOME", m_home.c_str()};
};

TEST_F(Guard, ANameTakenByAnotherUserStopsNoStart)
{
    apptest::CopyFixtures(m_dir.Path());
    const std::string exe = CopyProgram(m_dir.Path(), "zentolisennl");
    TakenRuntimeName taken;
    auto first = StartProgram(exe);
    ASSERT_TRUE(WaitRegistered(exe)) << "the program did not start";
    EXPECT_TRUE(std::filesystem::is_directory(taken.Home()));
    // Still one copy per program file.
    auto second = StartProgram(exe);
    EXPECT_TRUE(WaitEnded(*second, 15000)) << "a second copy kept running";
    EXPECT_EQ(first->state(), QProcess::Running);
    Stop(*first);
}

TEST_F(Guard, WithoutAPrivateFolderTheErrorBoxSaysWhy)
{
    const std::string exe = m_dir.File("zentolisennl");
    TakenRuntimeName taken;
    std::filesystem::create_directories(std::filesystem::path(taken.Home()).parent_path());
    testsupport::WriteBytes(taken.Home(), "not a folder");
    QStringList errors;
    platform::SetErrorBoxHook([&errors](const QString& message) { errors << message; });
    EXPECT_TRUE(previnst::CheckPrevInstanceFor(exe, 1, 1));
    platform::SetErrorBoxHook(nullptr);
    EXPECT_FALSE(previnst::ReleaseOnExit());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Cannot start: no private folder for the program's run-time files: ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QString::fromStdString(taken.Taken() + " is not a folder"))) << errors[0].toStdString();
}

} // namespace
