// Watches the X server for tools/bench/startup.sh.
//
//   startup-probe [--idle [--stalls LIB]] [--click X,Y [--step ACTION]...] <min width> <program>
//   [arguments...]
//
// Starts the program and prints, one "key=value" a line:
//   window_ms  from the launch to the first viewable top-level window at least <min width> wide
//   idle_ms    with --idle: from the launch to the end of the start's work after that window, the
//              last moment the program's main thread was busy before a quiet spell
//   stall_ms   with --stalls: the longest the program's event loop ran nothing (and so took no
//              click) from that window's showing to the end of the start's work, timed by LIB
//              (tools/bench/stallwatch) preloaded into the program
//   rss_kib    the program's resident memory one second after that window (with --idle: once idle)
//   open_ms    with --click: from a click at X,Y of that window to the end of the first dialog
//              that opens after it (the wait dialog of a device read)
//   stepN_ms   for the Nth --step (from 1), each taken once the program is idle after the one
//              before and the pointer moved to its place: from the start of its input to the
//              last busy moment before a quiet spell. An ACTION is click:X,Y, wheel:X,Y,N (N
//              notches down) or type:TEXT, at window coordinates.
// The program is ended before the probe returns. Exit status 0 on success, 1 on a timeout.
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto WindowTimeout = std::chrono::seconds(30);
constexpr auto OpenTimeout = std::chrono::seconds(60);
constexpr auto IdleTimeout = std::chrono::seconds(120);
// The main thread counts as busy in a sample step in which it ran for more than a tenth of it, and
// as idle once no step was busy for the quiet spell.
constexpr auto IdleStep = std::chrono::milliseconds(10);
constexpr auto QuietSpell = std::chrono::milliseconds(300);

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long residentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// CPU time of the program's main thread in ns: the first field of its schedstat.
long long mainThreadCpuNs(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    long long ns = -1;
    schedstat >> ns;
    return ns;
}

bool viewableAndWide(Display* display, Window window, int minWidth)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    return attributes.map_state == IsViewable && attributes.width >= minWidth;
}

pid_t program = 0;
bool programReaped = false;

bool programEnded()
{
    if (!programReaped)
        programReaped = waitpid(program, nullptr, WNOHANG) == program;
    return programReaped;
}

// Waits for the next event on the root's children until the deadline; false on timeout or when
// the program has ended.
bool nextEvent(Display* display, XEvent* event, Clock::time_point deadline)
{
    const int fd = ConnectionNumber(display);
    while (!XPending(display)) {
        if (Clock::now() >= deadline || programEnded()) {
            std::fprintf(stderr, programEnded() ? "the program ended\n" : "timed out\n");
            return false;
        }
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        timeval wait{0, 20000};
        select(fd + 1, &read, nullptr, nullptr, &wait);
    }
    XNextEvent(display, event);
    return true;
}

// A top-level window counts once it is viewable: mapped (no window manager reparents it here) or
// already mapped and resized to the width.
Window waitForWindow(Display* display, int minWidth, Clock::time_point deadline)
{
    XEvent event;
    while (nextEvent(display, &event, deadline)) {
        Window window = 0;
        if (event.type == MapNotify)
            window = event.xmap.window;
        else if (event.type == ConfigureNotify)
            window = event.xconfigure.window;
        if (window && viewableAndWide(display, window, minWidth))
            return window;
    }
    return 0;
}

// A command giving the program input while the probe watches it.
struct Input
{
    pid_t pid = 0;
    int status = 0;
};

// The last busy moment before a quiet spell, or a time point past the deadline. With input, the
// quiet spell counts only once the input's command has ended (its status kept in input).
Clock::time_point waitForIdle(pid_t pid, Clock::time_point deadline, Input* input = nullptr)
{
    const long long busyNs = std::chrono::duration_cast<std::chrono::nanoseconds>(IdleStep).count() / 10;
    Clock::time_point lastBusy = Clock::now();
    long long cpu = mainThreadCpuNs(pid);
    while (Clock::now() < deadline && cpu >= 0) {
        usleep(std::chrono::duration_cast<std::chrono::microseconds>(IdleStep).count());
        if (input && input->pid && waitpid(input->pid, &input->status, WNOHANG) == input->pid)
            input->pid = 0;
        const long long now = mainThreadCpuNs(pid);
        if (now - cpu > busyNs)
            lastBusy = Clock::now();
        else if (Clock::now() - lastBusy >= QuietSpell && !(input && input->pid))
            return lastBusy;
        cpu = now;
    }
    return deadline + std::chrono::seconds(1);
}

// The longest stall the watch logged between from and to, in ms: each line is a stall's start and end.
double longestStallMs(const std::string& log, Clock::time_point from, Clock::time_point to)
{
    const auto ns = [](Clock::time_point point) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(point.time_since_epoch()).count());
    };
    std::ifstream lines(log);
    long long start = 0, end = 0;
    double longest = 0;
    while (lines >> start >> end) {
        const long long overlap = std::min(end, ns(to)) - std::max(start, ns(from));
        longest = std::max(longest, overlap / 1e6);
    }
    return longest;
}

int run(const std::string& command)
{
    return std::system(command.c_str());
}

// command started without waiting for it.
bool start(const std::string& command, Input* input)
{
    const char* shell[] = {"sh", "-c", command.c_str(), nullptr};
    input->status = 0;
    return posix_spawn(&input->pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(shell), environ) == 0;
}

bool clickAndWaitForDialog(Display* display, Window main, int x, int y, double* openMs)
{
    Window child;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(display, main, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    if (run("xdotool mousemove --sync " + std::to_string(rootX) + " " + std::to_string(rootY)) != 0)
        return false;
    XSync(display, True); // drop what came before the click
    const Clock::time_point start = Clock::now();
    if (run("xdotool click 1") != 0)
        return false;
    const Clock::time_point deadline = start + OpenTimeout;
    Window dialog = 0;
    XEvent event;
    while (nextEvent(display, &event, deadline)) {
        if (!dialog && event.type == MapNotify && event.xmap.window != main)
            dialog = event.xmap.window;
        else if (dialog && event.type == UnmapNotify && event.xunmap.window == dialog) {
            *openMs = msSince(start);
            return true;
        }
    }
    return false;
}

// The commands of one --step at window coordinates of main: the pointer's move to its place, if
// any, and the input that is timed.
bool stepCommands(Display* display, Window main, const std::string& action, std::string* move,
                  std::string* input)
{
    const std::size_t colon = action.find(':');
    const std::string kind = action.substr(0, colon);
    const std::string value = colon == std::string::npos ? std::string() : action.substr(colon + 1);
    if (kind == "type") {
        *input = "xdotool type --delay 20 '" + value + "'";
        return true;
    }
    int x = 0, y = 0, notches = 0;
    const int fields = std::sscanf(value.c_str(), "%d,%d,%d", &x, &y, &notches);
    if ((kind != "click" || fields != 2) && (kind != "wheel" || fields != 3))
        return false;
    Window child;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(display, main, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    *move = "xdotool mousemove --sync " + std::to_string(rootX) + " " + std::to_string(rootY);
    *input = kind == "click" ? "xdotool click 1"
                             : "xdotool click --repeat " + std::to_string(notches) + " --delay 20 5";
    return true;
}

// Each step once the program is idle, its input timed to the end of the work it caused: the probe
// watches the program while the input's command runs.
bool runSteps(Display* display, Window main, const std::vector<std::string>& steps)
{
    for (std::size_t step = 0; step < steps.size(); ++step) {
        std::string move, command;
        if (!stepCommands(display, main, steps[step], &move, &command)) {
            std::fprintf(stderr, "step %s not understood\n", steps[step].c_str());
            return false;
        }
        const Clock::time_point settled = Clock::now() + IdleTimeout;
        if ((!move.empty() && run(move) != 0) || waitForIdle(program, settled) > settled) {
            std::fprintf(stderr, "never idle before step %zu\n", step + 1);
            return false;
        }
        const Clock::time_point begin = Clock::now();
        Input input;
        if (!start(command, &input)) {
            std::fprintf(stderr, "step %s failed\n", steps[step].c_str());
            return false;
        }
        const Clock::time_point end = waitForIdle(program, begin + IdleTimeout, &input);
        if (end > begin + IdleTimeout || input.pid || !WIFEXITED(input.status) || WEXITSTATUS(input.status)) {
            std::fprintf(stderr, "step %zu failed or never idle after it\n", step + 1);
            if (input.pid)
                waitpid(input.pid, nullptr, 0);
            return false;
        }
        std::printf("step%zu_ms=%.1f\n", step + 1,
                    std::chrono::duration<double, std::milli>(end - begin).count());
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int arg = 1;
    bool idle = false;
    if (arg < argc && std::strcmp(argv[arg], "--idle") == 0) {
        idle = true;
        ++arg;
    }
    std::string stallWatch;
    if (idle && arg + 1 < argc && std::strcmp(argv[arg], "--stalls") == 0) {
        stallWatch = argv[arg + 1];
        arg += 2;
    }
    int clickX = -1, clickY = -1;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--click") == 0) {
        if (std::sscanf(argv[arg + 1], "%d,%d", &clickX, &clickY) != 2) {
            std::fprintf(stderr, "--click takes X,Y\n");
            return 2;
        }
        arg += 2;
    }
    std::vector<std::string> steps;
    while (clickX >= 0 && arg + 1 < argc && std::strcmp(argv[arg], "--step") == 0) {
        steps.emplace_back(argv[arg + 1]);
        arg += 2;
    }
    if (argc - arg < 2) {
        std::fprintf(
            stderr,
            "usage: %s [--idle [--stalls LIB]] [--click X,Y [--step ACTION]...] <min width> <program> "
            "[arguments...]\n",
            argv[0]);
        return 2;
    }
    const int minWidth = std::atoi(argv[arg]);
    char** command = argv + arg + 1;

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    // The stall watch goes into the program alone, its log into a file of its own.
    std::vector<std::string> environment(
        environ, environ + [] {
            int count = 0;
            while (environ[count])
                ++count;
            return count;
        }());
    std::string stallLog;
    if (!stallWatch.empty()) {
        char name[] = "/tmp/startup-probe-stalls.XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) {
            std::perror("mkstemp");
            return 2;
        }
        close(fd);
        stallLog = name;
        const char* preload = std::getenv("LD_PRELOAD");
        environment.push_back("LD_PRELOAD=" + stallWatch + (preload ? std::string(":") + preload : ""));
        environment.push_back("BENCH_STALL_LOG=" + stallLog);
    }
    std::vector<char*> childEnvironment;
    for (std::string& entry : environment)
        childEnvironment.push_back(entry.data());
    childEnvironment.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    if (posix_spawn(&program, command[0], nullptr, nullptr, command, childEnvironment.data()) != 0) {
        std::perror(command[0]);
        return 2;
    }
    int status = 1;
    const Window window = waitForWindow(display, minWidth, start + WindowTimeout);
    const Clock::time_point shown = Clock::now();
    if (window) {
        std::printf("window_ms=%.1f\n", msSince(start));
        std::fflush(stdout);
        status = 0;
        if (idle) {
            const Clock::time_point deadline = start + IdleTimeout;
            const Clock::time_point end = waitForIdle(program, deadline);
            if (end > deadline) {
                std::fprintf(stderr, "never idle\n");
                status = 1;
            }
            std::printf("idle_ms=%.1f\n", std::chrono::duration<double, std::milli>(end - start).count());
            if (!stallLog.empty())
                std::printf("stall_ms=%.1f\n", longestStallMs(stallLog, shown, end));
        } else {
            usleep(1000 * 1000);
        }
        std::printf("rss_kib=%ld\n", residentKib(program));
        double openMs = 0;
        if (status == 0 && clickX >= 0) {
            if (clickAndWaitForDialog(display, window, clickX, clickY, &openMs))
                std::printf("open_ms=%.1f\n", openMs);
            else
                status = 1;
        }
        if (status == 0 && !runSteps(display, window, steps))
            status = 1;
    }
    if (!programEnded()) {
        kill(program, SIGKILL);
        waitpid(program, nullptr, 0);
    }
    XCloseDisplay(display);
    if (!stallLog.empty())
        unlink(stallLog.c_str());
    return status;
}
