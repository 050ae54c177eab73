// A Korvane pedal on the ALSA sequencer, for end-to-end runs of the programs.
//
// It shows up as one client with a writable and a readable port, answers each
// version request for a model id it serves with a version reply carrying the
// firmware number it was given, and writes every whole message it received
// to a file, one line of hex bytes per message. It checks everything it
// receives, ends on its own once nothing has arrived for the idle time (or on
// SIGTERM / SIGINT), and its exit code is the verdict:
//   0  everything received was a whole, well-formed pedal message
//   1  something was not: a broken or unexpected message, or lost input
//   2  it could not start (usage, sequencer, log file)
#include "PedalMessages.h"
#include "PedalReplies.h"
#include "SeqClient.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    // Written only by requestStop and read by the loops in main; volatile sig_atomic_t is the type
    // a signal handler may set.
    volatile std::sig_atomic_t stopRequested = 0;

    void requestStop (int) { stopRequested = 1; }

    // Defaults cover the options that may be left out; ids, firmware and log must be given.
    struct Options
    {
        std::string name = "Korvane Pedal";
        std::vector<std::uint8_t> ids;
        std::int32_t firmware = 0;
        // Kept apart from firmware because 0 and negative numbers are valid firmware values, so no
        // value of firmware can mean not given.
        bool firmwareGiven = false;
        std::string logPath;
        double idleSeconds = 10.0;
        int holdMs = 0;
        std::string behind;
    };

    void usage()
    {
        std::fprintf (stderr,
            "usage: pedal_simulator --ids ID[,ID...] --firmware N --log FILE [--idle SECONDS]\n"
            "                       [--name CLIENT] [--hold-ms MS] [--behind CLIENT:PORT]\n"
            "  --ids       model ids (decimal) whose version requests are answered\n"
            "  --firmware  firmware number carried by each version reply (may be negative)\n"
            "  --log       file that receives every whole message, one hex line each\n"
            "  --idle      end after this many seconds without input (default 10)\n"
            "  --name      client name (default \"Korvane Pedal\"); ports are \"<name> In\" and \"<name> Out\"\n"
            "  --hold-ms   read nothing for this long after start (provokes an input overflow)\n"
            "  --behind    receive only what is sent to that port (e.g. \"Midi Through:0\"): the\n"
            "              pedal subscribes its input to it and offers the input to nobody else\n");
    }

    // Splits on commas and takes each item as a decimal id from 0 to 127; an empty item, as in
    // "1,,2", or trailing characters, as in "12x", fail the whole list. "103,104" gives 103 and
    // 104.
    bool parseIds (const char* text, std::vector<std::uint8_t>& ids)
    {
        std::string list (text);
        std::size_t pos = 0;
        // <= lets the empty item after a trailing comma be read and rejected.
        while (pos <= list.size())
        {
            const auto comma = list.find (',', pos);
            const auto item = list.substr (pos, comma == std::string::npos ? std::string::npos : comma - pos);
            char* end = nullptr;
            const long id = std::strtol (item.c_str(), &end, 10);
            if (item.empty() || *end != '\0' || id < 0 || id > 127)
                return false;
            ids.push_back ((std::uint8_t) id);
            if (comma == std::string::npos)
                break;
            pos = comma + 1;
        }
        return ! ids.empty();
    }

    // Every option takes a value, so a flag in last place without one fails, as does any unknown
    // flag.
    bool parse (int argc, char** argv, Options& o)
    {
        for (int i = 1; i < argc; ++i)
        {
            const std::string a = argv[i];
            if (i + 1 >= argc)
                return false;
            const char* v = argv[++i];

            if (a == "--ids")           { if (! parseIds (v, o.ids)) return false; }
            else if (a == "--firmware") { o.firmware = (std::int32_t) std::strtol (v, nullptr, 10); o.firmwareGiven = true; }
            else if (a == "--log")      o.logPath = v;
            else if (a == "--idle")     o.idleSeconds = std::strtod (v, nullptr);
            else if (a == "--name")     o.name = v;
            else if (a == "--hold-ms")  o.holdMs = std::atoi (v);
            else if (a == "--behind")   o.behind = v;
            else                        return false;
        }
        // An --idle that is zero, negative or not a number (strtod gives 0) is refused.
        return ! o.ids.empty() && o.firmwareGiven && ! o.logPath.empty() && o.idleSeconds > 0;
    }

    bool serves (const Options& o, std::uint8_t id)
    {
        for (auto known : o.ids)
            if (known == id)
                return true;
        return false;
    }
}

int main (int argc, char** argv)
{
    using namespace PedalSim;

    Options opt;
    if (! parse (argc, argv, opt))
    {
        usage();
        return 2;
    }

    // The log opens before the sequencer client, so a bad path ends with 2 before any port
    // appears; "w" empties an existing file.
    std::FILE* log = std::fopen (opt.logPath.c_str(), "w");
    if (log == nullptr)
    {
        std::fprintf (stderr, "pedal: cannot write %s: %s\n", opt.logPath.c_str(), std::strerror (errno));
        return 2;
    }

    SeqClient seq;
    int err = seq.open (opt.name);
    // Behind another port, the input takes no subscriptions but its own, so
    // that port is the only way in.
    const unsigned int inCaps = opt.behind.empty() ? SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE
                                                   : SND_SEQ_PORT_CAP_WRITE;
    // Each step runs only if the one before succeeded and otherwise passes the first error on, so
    // outPort alone says whether setup worked.
    const int inPort  = err < 0 ? err : seq.createPort (opt.name + " In", inCaps);
    const int outPort = inPort < 0 ? inPort : seq.createPort (opt.name + " Out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ);
    if (outPort < 0)
    {
        std::fprintf (stderr, "pedal: cannot set up the sequencer client: %s\n", snd_strerror (outPort));
        return 2;
    }

    // Subscribes the input to the named port, so whatever is sent there reaches the pedal;
    // snd_seq_parse_address takes client names as well as numbers.
    if (! opt.behind.empty())
    {
        snd_seq_addr_t front {};
        err = snd_seq_parse_address (seq.handle(), &front, opt.behind.c_str());
        if (err >= 0)
            err = snd_seq_connect_from (seq.handle(), inPort, front.client, front.port);
        if (err < 0)
        {
            std::fprintf (stderr, "pedal: cannot receive from %s: %s\n", opt.behind.c_str(), snd_strerror (err));
            return 2;
        }
    }

    // Handlers go in only once setup is done; before that, a signal ends the process with its
    // default action.
    std::signal (SIGTERM, requestStop);
    std::signal (SIGINT, requestStop);

    // Flushed at once so a script reading a pipe sees that the pedal is ready.
    std::printf ("pedal: ready at %lld: client %d '%s', in %d:%d, out %d:%d\n", nowEpochMs(),
                 seq.clientId(), opt.name.c_str(), seq.clientId(), inPort, seq.clientId(), outPort);
    std::fflush (stdout);

    // A failure is recorded and the run goes on, so one run can report several errors; failed
    // decides exit code 1.
    bool failed = false;
    int received = 0, answered = 0;

    // Serves both the checks below and the collector's error callback.
    auto fail = [&failed] (const std::string& what)
    {
        std::fprintf (stderr, "pedal: ERROR: %s\n", what.c_str());
        std::fflush (stderr);
        failed = true;
    };

    auto onMessage = [&] (const Bytes& m)
    {
        ++received;
        // Every whole message is logged before it is checked, so malformed ones appear too, and
        // flushed so the file stays current if the process is killed.
        std::fprintf (log, "%s\n", toHexLine (m).c_str());
        std::fflush (log);

        const auto problem = checkMessageFromProgram (m);
        if (! problem.empty())
        {
            fail ("message " + std::to_string (received) + " " + problem + ": " + toHexLine (m));
            return;
        }

        // A message that passed the check is at least the short length, so reading the command
        // byte stays in range; toggles and Voxcard messages are only reported.
        if (m[PedalMessages::commandIndex] != PedalMessages::versionRequest)
        {
            std::printf ("pedal: received %zu bytes, command %s, at %lld\n", m.size(),
                         toHexLine (&m[PedalMessages::commandIndex], 1).c_str(), nowEpochMs());
            std::fflush (stdout);
            return;
        }

        const auto id = m[PedalMessages::modelIdIndex];
        // A version request for an id not served is no error; it just gets no reply.
        if (! serves (opt, id))
            return;

        const int sendErr = seq.sendSysex (outPort, makeVersionReply (id, opt.firmware));
        if (sendErr < 0)
        {
            fail ("could not send the version reply: " + std::string (snd_strerror (sendErr)));
            return;
        }

        ++answered;
        std::printf ("pedal: answered version request %d for id %d with firmware %d at %lld\n",
                     answered, id, (int) opt.firmware, nowEpochMs());
        std::fflush (stdout);
    };

    SysexCollector collector (onMessage, fail);

    // Reads nothing during the hold, so events queue up in the sequencer and can overflow, which
    // the loop then sees as -ENOSPC.
    if (opt.holdMs > 0)
        usleep ((useconds_t) opt.holdMs * 1000);

    long long lastInput = nowEpochMs();
    const auto idleMs = (long long) (opt.idleSeconds * 1000.0);
    const char* endReason = "idle";

    while (! stopRequested)
    {
        const int n = seq.readEvents (collector, 100);

        // An overflow is a failure but not the end: reading goes on and the idle timer restarts.
        if (n == -ENOSPC)
        {
            fail ("input overflow: the sequencer dropped events meant for the pedal");
            lastInput = nowEpochMs();
            continue;
        }
        if (n < 0)
        {
            fail ("reading from the sequencer failed: " + std::string (snd_strerror (n)));
            endReason = "read error";
            break;
        }

        // A positive count means input arrived and restarts the idle timer; zero counts toward the
        // idle time.
        if (n > 0)
            lastInput = nowEpochMs();
        else if (nowEpochMs() - lastInput >= idleMs)
            break;
    }

    if (stopRequested)
    {
        // What arrived before the stop is still judged and recorded.
        endReason = "signal";
        // Drains what is queued without waiting until readEvents returns 0; a read error other
        // than an overflow stops the drain.
        for (int n = seq.readEvents (collector, 0); n != 0; n = seq.readEvents (collector, 0))
        {
            if (n == -ENOSPC)
                fail ("input overflow: the sequencer dropped events meant for the pedal");
            else if (n < 0)
                break;
        }
    }

    // finish reports a message still open through fail, so it must run before the verdict below is
    // printed.
    collector.finish();
    std::fclose (log);

    std::printf ("pedal: ended (%s) at %lld: %d message(s) received, %d version request(s) answered, %s\n",
                 endReason, nowEpochMs(), received, answered, failed ? "FAILED" : "all well-formed");
    return failed ? 1 : 0;
}
