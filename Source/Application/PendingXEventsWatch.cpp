#include "PendingXEventsWatch.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>

 #include <cstddef>
 #include <netinet/in.h>
 #include <sys/socket.h>
 #include <sys/un.h>
#endif

namespace fluxwright
{

#if JUCE_LINUX || JUCE_BSD

namespace
{

// JUCE's event loop watches two sockets in this program: its own message
// queue, one end of a socket pair whose other end has no address, and the
// connection to the X server, whose other end is the server's socket (a
// path, an abstract name, or a network address for a remote display).
bool isConnectionToAServer (int fd)
{
    sockaddr_storage peer {};
    socklen_t length = sizeof (peer);

    if (getpeername (fd, reinterpret_cast<sockaddr*> (&peer), &length) != 0)
        return false;

    if (peer.ss_family == AF_INET || peer.ss_family == AF_INET6)
        return true;

    return peer.ss_family == AF_UNIX && length > offsetof (sockaddr_un, sun_path);
}

class PendingXEventsWatch final : private juce::Timer,
                                  public juce::DeletedAtShutdown
{
public:
    PendingXEventsWatch()            { startTimer (pendingXEventsWatchIntervalMs); }
    ~PendingXEventsWatch() override  { stopTimer(); instance = nullptr; }

    static PendingXEventsWatch* instance;

private:
    int xConnection = -1;

    void timerCallback() override
    {
        // The connection opens with the first window, so it is looked for
        // until it is there; JUCE's other socket must not be handled from
        // here, since its handler delivers the program's messages.
        if (xConnection < 0)
            for (auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
                if (isConnectionToAServer (fd))
                    xConnection = fd;

        // The handler asks Xlib how many events it holds, reading the socket
        // too, and hands each on; with none it returns at once. A closed
        // connection's handler is gone, and then nothing is called.
        if (xConnection >= 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (xConnection);
    }

    JUCE_DECLARE_NON_COPYABLE (PendingXEventsWatch)
};

PendingXEventsWatch* PendingXEventsWatch::instance = nullptr;

} // namespace

bool installPendingXEventsWatch()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (PendingXEventsWatch::instance == nullptr)
        PendingXEventsWatch::instance = new PendingXEventsWatch();

    return true;
}

#else

bool installPendingXEventsWatch()  { return false; }

#endif

} // namespace fluxwright
