// Starts a program on an otherwise black X display and reports, as one line
// "first_paint_ms=<ms> peak_rss_kb=<kB>", how long it took until any pixel
// of the screen was no longer black (the program's first paint), and the
// program's peak memory, read from the kernel when the program has ended.
// The program is asked to end (SIGTERM) after it has shown itself for the
// given hold time; it is killed if it has not ended a few seconds later.
//
//   fluxwright_first_paint TIMEOUT-MS HOLD-MS PROGRAM [ARGS...]
// Exit status: 0 when the program painted, 1 when it did not in time.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
    using Clock = std::chrono::steady_clock;

    bool screenIsBlack (Display* display)
    {
        const auto root = DefaultRootWindow (display);
        XWindowAttributes attributes;
        XGetWindowAttributes (display, root, &attributes);
        XImage* image = XGetImage (display, root, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height, AllPlanes, ZPixmap);

        if (image == nullptr)
            return true;

        bool black = true;
        for (int y = 0; black && y < image->height; y += 2)
            for (int x = 0; black && x < image->width; x += 2)
                black = XGetPixel (image, x, y) == 0;

        XDestroyImage (image);
        return black;
    }
}

int main (int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf (stderr, "usage: %s TIMEOUT-MS HOLD-MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }

    const int timeoutMs = std::atoi (argv[1]);
    const int holdMs = std::atoi (argv[2]);
    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr || ! screenIsBlack (display))
    {
        std::fprintf (stderr, "needs a display whose screen is black\n");
        return 2;
    }

    const auto start = Clock::now();
    const pid_t child = fork();

    if (child == 0)
    {
        execvp (argv[3], argv + 3);
        _exit (127);
    }

    double paintMs = -1.0;
    while (std::chrono::duration<double, std::milli> (Clock::now() - start).count() < timeoutMs)
    {
        if (! screenIsBlack (display))
        {
            paintMs = std::chrono::duration<double, std::milli> (Clock::now() - start).count();
            break;
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    std::this_thread::sleep_for (std::chrono::milliseconds (holdMs));
    kill (child, SIGTERM);

    int status = 0;
    struct rusage usage {};
    const auto asked = Clock::now();
    while (wait4 (child, &status, WNOHANG, &usage) == 0)
    {
        if (Clock::now() - asked > std::chrono::seconds (5))
            kill (child, SIGKILL);
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    XCloseDisplay (display);
    std::printf ("first_paint_ms=%.1f peak_rss_kb=%ld\n", paintMs, usage.ru_maxrss);
    return paintMs >= 0.0 ? 0 : 1;
}
