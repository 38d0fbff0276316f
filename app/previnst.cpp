/*
 * Decides at start-up whether this copy may run, by a count kept in a block shared under a name
 * made from the executable's path. CheckPrevInstance registers the copy or asks the registered one
 * to come forward, SetInstanceWindow later supplies the window to raise, and ReleaseInstanceCount
 * gives the place back. All of them work on the single state object returned by State.
 */
#include "app/previnst.h"

#include <QCoreApplication>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <system_error>

#include <unistd.h>

#include "platform/qt/guarded.h"
#include "platform/qt/instanceguard.h"
#include "platform/core/sharedblock.h"

namespace previnst {

namespace {

struct InstanceState {
    platform::SharedBlock Mapping;
    std::string name;
    bool ReleaseOnExit = false;
    std::unique_ptr<platform::RaiseServer> server;
};

InstanceState& State()
{
    static InstanceState state;
    return state;
}

void Register(InstanceState& s, int32_t window, int32_t count)
{
    s.Mapping.SetWindow(window);
    s.Mapping.SetCount(count);
    s.ReleaseOnExit = true;
    // Without an application object the copy is still counted, but no server listens for raise
    // requests.
    if (QCoreApplication::instance() != nullptr) {
        s.server = std::make_unique<platform::RaiseServer>();
        s.server->Listen(s.name);
    }
}

} // namespace

std::string MappingName(const std::string& exePath)
{
    std::string name;
    name.reserve(exePath.size());
    // For example, "/opt/words/list" becomes "optwordslist".
    for (char c : exePath) {
        if (c != '/')
            name += c;
    }
    return name;
}

std::string ExePath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return path.string();
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath().toStdString() : std::string();
}

int32_t ApplicationWindow()
{
    return static_cast<int32_t>(getpid());
}

bool CheckPrevInstance(int32_t window, int32_t maxCopies)
{
    return CheckPrevInstanceFor(ExePath(), window, maxCopies);
}

bool CheckPrevInstanceFor(const std::string& exePath, int32_t window, int32_t maxCopies)
{
    InstanceState& s = State();
    s.name = MappingName(exePath);
    std::string why;
    if (!s.Mapping.Create(s.name, &why)) {
        // Another user can take the names this copy needs; the user must
        // learn why the program does not start.
        platform::ShowErrorBox("Cannot start: " + why);
        return true;
    }
    if (!s.Mapping.ExistedBefore()) {
        Register(s, window, 1);
        return false;
    }
    // With a limit of 1, a count of 1 refuses this copy, while a block whose count has gone back
    // to 0 lets it register as number 1.
    if (maxCopies > s.Mapping.Count()) {
        Register(s, window, s.Mapping.Count() + 1);
        return false;
    }
    platform::RequestRaise(s.name);
    return true;
}

void SetInstanceWindow(QWidget* window)
{
    if (State().server)
        State().server->SetWindow(window);
}

bool ReleaseOnExit()
{
    return State().ReleaseOnExit;
}

void ReleaseInstanceCount()
{
    InstanceState& s = State();
    if (s.ReleaseOnExit) {
        platform::SharedBlock again;
        // If the block cannot be opened again the count stays as it is, but the flag below is
        // cleared all the same, so a second call cannot lower it twice.
        if (again.Open(s.name))
            again.SetCount(again.Count() - 1);
        s.ReleaseOnExit = false;
    }
    s.server.reset();
    s.Mapping.Close();
}

} // namespace previnst
