// Times a program's start-up from outside: starts it, waits on the X server
// for its window whose title begins with a given text to be mapped and then
// drawn into (the first damage to the window after it is mapped), prints
// both times in milliseconds from the start, and then asks the window to
// close as its close box would.
//
//   startwatch TITLE-START PROGRAM [ARGUMENTS...]
//
// Output: "<mapped ms> <painted ms>". Exit status 1 when the window was not
// painted within a minute, 2 on a usage or X error.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr double TimeoutMs = 60000;

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string WindowTitle(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

void AskToClose(Display* display, Window window)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

// Waits for the program to end by itself, a few seconds at most.
void Reap(pid_t child)
{
    for (int i = 0; i < 500; ++i) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// Windows come and go while the program starts (a destroyed one takes its
// damage object along); a request about one that is gone is no failure.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE-START PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const std::string titleStart = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startwatch: cannot open the display\n");
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startwatch: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        // Our own output is the timing alone.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execvp(argv[2], argv + 2);
        std::perror("startwatch: exec");
        _exit(127);
    }

    // Every new top-level window is watched for its own map and for drawing
    // from its creation on, so that no early paint is missed; the window
    // manager's frames are watched too and never match.
    Window target = None;
    double mapped = -1;
    double painted = -1;
    const int fd = ConnectionNumber(display);
    while (painted < 0 && NowMs() - start < TimeoutMs) {
        if (XPending(display) == 0) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            const Window w = event.xcreatewindow.window;
            XSelectInput(display, w, StructureNotifyMask);
            XDamageCreate(display, w, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && target == None && event.xmap.event == event.xmap.window) {
            if (WindowTitle(display, event.xmap.window).rfind(titleStart, 0) == 0) {
                target = event.xmap.window;
                mapped = NowMs() - start;
            }
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
            XDamageSubtract(display, damage->damage, None, None);
            if (target != None && damage->drawable == target)
                painted = NowMs() - start;
        }
    }
    if (painted < 0) {
        std::fprintf(stderr, "startwatch: no window \"%s\" painted within %.0f s\n", titleStart.c_str(),
                     TimeoutMs / 1000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }
    std::printf("%.1f %.1f\n", mapped, painted);
    std::fflush(stdout);
    AskToClose(display, target);
    Reap(child);
    XCloseDisplay(display);
    return 0;
}
