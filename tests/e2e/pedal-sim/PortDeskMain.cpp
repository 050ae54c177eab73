// A desk full of MIDI ports with no pedal behind any of them, for runs that
// need a long search: one sequencer client with COUNT ports that can be both
// read and written, so that a program searching for the pedal opens each as
// an input and, turn by turn, as an output. Nothing is ever answered.
//
//   port_desk [--name CLIENT] COUNT
//
// It follows the sequencer's announcements and prints one line per port a
// program opens, so that a script can tell where the search is:
//   desk: ready at T: client C, ports 0..N-1
//   desk: input K of N opened by C:P at T       (someone listens on port K)
//   desk: output K of N opened by C:P at T      (someone sends to port K)
//   desk: port K received B bytes at T          (one SysEx event arrived)
//   desk: quiet at T                            (nothing for a quarter second)
// T is milliseconds since the epoch; the quiet lines let a script that reads
// the lines as they come keep time without a clock of its own. It ends on
// SIGTERM or SIGINT.
// Exit code: 0 after a stop, 1 when reading from the sequencer failed, 2 when
// it could not start.
#include "SeqClient.h"

#include <poll.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
    volatile std::sig_atomic_t stopRequested = 0;

    void requestStop (int) { stopRequested = 1; }

    // The kernel's system client and its announcement port.
    constexpr int systemClient = SND_SEQ_CLIENT_SYSTEM;
    constexpr int announcePort = SND_SEQ_PORT_SYSTEM_ANNOUNCE;
}

int main (int argc, char** argv)
{
    using namespace PedalSim;

    std::string name = "Port Desk";
    int first = 1;
    if (argc > 2 && std::string (argv[1]) == "--name")
    {
        name = argv[2];
        first = 3;
    }
    const int count = first < argc ? std::atoi (argv[first]) : 0;
    if (first + 1 != argc || count <= 0 || count > 200)
    {
        std::fprintf (stderr, "usage: port_desk [--name CLIENT] COUNT   (1 to 200 ports)\n");
        return 2;
    }

    SeqClient seq;
    int err = seq.open (name);
    const int self = err < 0 ? -1 : seq.clientId();

    // The ports on show come first, numbered 0..count-1, so a port's number
    // is its place on the desk.
    constexpr unsigned int bothWays = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ
                                      | SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    for (int i = 0; i < count && err >= 0; ++i)
    {
        const int port = seq.createPort (name + " " + std::to_string (i + 1), bothWays);
        err = port < 0 ? port : (port == i ? 0 : -EINVAL);
    }

    // A port of its own for the announcements. Nobody else may subscribe to
    // it, so it is no MIDI device for the program and stays off the search.
    const int listenPort = err < 0 ? err : seq.createPort (name + " announcements", SND_SEQ_PORT_CAP_WRITE);
    err = listenPort < 0 ? listenPort : snd_seq_connect_from (seq.handle(), listenPort, systemClient, announcePort);
    if (err < 0)
    {
        std::fprintf (stderr, "desk: cannot set up the sequencer client: %s\n", snd_strerror (err));
        return 2;
    }

    std::signal (SIGTERM, requestStop);
    std::signal (SIGINT, requestStop);

    std::printf ("desk: ready at %lld: client %d, ports 0..%d\n", nowEpochMs(), self, count - 1);
    std::fflush (stdout);

    auto onDesk = [&] (const snd_seq_addr_t& a) { return a.client == self && a.port < count; };
    constexpr int quietMs = 250;

    const int nfds = snd_seq_poll_descriptors_count (seq.handle(), POLLIN);
    std::vector<pollfd> fds ((std::size_t) nfds);
    snd_seq_poll_descriptors (seq.handle(), fds.data(), (unsigned int) nfds, POLLIN);

    while (! stopRequested)
    {
        snd_seq_event_t* ev = nullptr;
        err = snd_seq_event_input (seq.handle(), &ev);

        if (err == -EAGAIN)
        {
            // A signal ends the wait early.
            if (poll (fds.data(), (nfds_t) nfds, quietMs) == 0)
            {
                std::printf ("desk: quiet at %lld\n", nowEpochMs());
                std::fflush (stdout);
            }
            continue;
        }
        if (err < 0)
        {
            std::fprintf (stderr, "desk: reading from the sequencer failed: %s\n", snd_strerror (err));
            return 1;
        }

        // The sequencer tells of a subscription twice: to the ports
        // concerned and to everyone who follows the announcements. Only the
        // announcement counts, so each opening is one line.
        if (ev->type == SND_SEQ_EVENT_PORT_SUBSCRIBED && ev->dest.port == listenPort)
        {
            const auto& c = ev->data.connect;
            if (onDesk (c.sender))
                std::printf ("desk: input %d of %d opened by %d:%d at %lld\n",
                             c.sender.port, count, c.dest.client, c.dest.port, nowEpochMs());
            else if (onDesk (c.dest))
                std::printf ("desk: output %d of %d opened by %d:%d at %lld\n",
                             c.dest.port, count, c.sender.client, c.sender.port, nowEpochMs());
        }
        else if (ev->type == SND_SEQ_EVENT_SYSEX && onDesk (ev->dest))
        {
            std::printf ("desk: port %d received %u bytes at %lld\n", ev->dest.port, ev->data.ext.len, nowEpochMs());
        }

        std::fflush (stdout);
    }

    std::printf ("desk: ended at %lld\n", nowEpochMs());
    return 0;
}
