// The pedal simulator's own test partner: a sequencer client that finds the
// simulator by its client name, connects to both its ports and works through
// the actions given on the command line, checking what comes back.
//
//   pedal_probe [--pedal NAME] [--sent FILE] ACTION...
//     version:ID:FIRMWARE  send a version request for ID; a version reply for
//                          ID carrying FIRMWARE must come back (the wait
//                          gives up after 10 s)
//     silent:ID            send a version request for ID; nothing may come back
//                          within 0.5 s
//     ab:ID                send the A/B toggle message for ID
//     voxcard:ID:LENGTH    send a Voxcard message of exactly LENGTH bytes
//     chunk:HEX            send the bytes HEX (e.g. F000201F) as one SysEx event,
//                          whole or not: for testing the simulator's checks
//     flood:COUNT:LENGTH   send COUNT Voxcard messages back to back, ignoring
//                          send errors: for provoking an input overflow
//   --sent FILE receives every whole message sent by version, silent, ab and
//   voxcard, one hex line each, in the simulator's log format.
// Exit code: 0 when every action went as expected, 1 otherwise, 2 on setup
// or usage errors.
#include "PedalMessages.h"
#include "PedalReplies.h"
#include "SeqClient.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    using namespace PedalSim;

    // A reply takes milliseconds; the deadline only ends the wait for one
    // that never comes, and is long enough for a guest on a busy machine.
    constexpr int replyDeadlineMs = 10000;

    struct Probe
    {
        SeqClient seq;
        int port = -1;
        std::FILE* sentLog = nullptr;
        std::vector<Bytes> inbox;
        std::vector<std::string> problems;

        SysexCollector collector { [this] (const Bytes& m) { inbox.push_back (m); },
                                   [this] (const std::string& e) { problems.push_back (e); } };

        bool send (const Bytes& m, bool record)
        {
            const int err = seq.sendSysex (port, m);
            if (err < 0)
            {
                std::printf ("probe: sending %zu bytes failed: %s\n", m.size(), snd_strerror (err));
                return false;
            }
            if (record && sentLog != nullptr)
            {
                std::fprintf (sentLog, "%s\n", toHexLine (m).c_str());
                std::fflush (sentLog);
            }
            return true;
        }

        // Collects whatever arrives for timeoutMs, or until the first whole
        // message when stopAtFirst is set.
        bool receive (int timeoutMs, bool stopAtFirst)
        {
            const long long end = nowEpochMs() + timeoutMs;
            for (long long now = nowEpochMs(); now < end; now = nowEpochMs())
            {
                const int n = seq.readEvents (collector, (int) (end - now));
                if (n < 0)
                {
                    problems.push_back ("reading failed: " + std::string (snd_strerror (n)));
                    return false;
                }
                if (stopAtFirst && ! inbox.empty())
                    break;
            }
            return problems.empty();
        }
    };

    std::vector<std::string> split (const std::string& s)
    {
        std::vector<std::string> parts;
        std::size_t pos = 0;
        for (;;)
        {
            const auto colon = s.find (':', pos);
            parts.push_back (s.substr (pos, colon == std::string::npos ? std::string::npos : colon - pos));
            if (colon == std::string::npos)
                return parts;
            pos = colon + 1;
        }
    }

    bool parseHex (const std::string& text, Bytes& out)
    {
        if (text.empty() || text.size() % 2 != 0)
            return false;
        for (std::size_t i = 0; i < text.size(); i += 2)
        {
            char* end = nullptr;
            const auto pair = text.substr (i, 2);
            const long v = std::strtol (pair.c_str(), &end, 16);
            if (*end != '\0')
                return false;
            out.push_back ((std::uint8_t) v);
        }
        return true;
    }

    // Returns 0 when the action went as expected, 1 when not, 2 when the
    // action itself is malformed.
    int run (Probe& p, const std::string& action)
    {
        const auto a = split (action);
        const auto id = a.size() > 1 ? (std::uint8_t) std::atoi (a[1].c_str()) : std::uint8_t (0);

        if (a[0] == "version" && a.size() == 3)
        {
            const auto expected = (std::int32_t) std::strtol (a[2].c_str(), nullptr, 10);
            const auto request = PedalMessages::makeVersionRequest (id);
            const long long t0 = nowEpochMs();
            if (! p.send (Bytes (request.begin(), request.end()), true) || ! p.receive (replyDeadlineMs, true))
                return 1;
            if (p.inbox.empty())
            {
                std::printf ("probe: no version reply for id %d within %d ms\n", id, replyDeadlineMs);
                return 1;
            }

            const auto reply = p.inbox.front();
            p.inbox.erase (p.inbox.begin());
            const bool isReply = reply.size() == (std::size_t) PedalMessages::versionReplyLength
                                 && PedalMessages::isVersionReply (reply.data(), (int) reply.size(), &id, 1)
                                 && reply[PedalMessages::commandIndex] == PedalMessages::versionReply;
            const auto firmware = isReply ? PedalMessages::readFirmwareNumber (reply.data()) : 0;
            std::printf ("probe: version %d -> %s after %lld ms\n", id, toHexLine (reply).c_str(), nowEpochMs() - t0);
            if (! isReply || firmware != expected)
            {
                std::printf ("probe: expected a version reply for id %d with firmware %d\n", id, (int) expected);
                return 1;
            }
            return 0;
        }

        if (a[0] == "silent" && a.size() == 2)
        {
            const auto request = PedalMessages::makeVersionRequest (id);
            if (! p.send (Bytes (request.begin(), request.end()), true) || ! p.receive (500, false))
                return 1;
            for (const auto& m : p.inbox)
                std::printf ("probe: unexpected answer to id %d: %s\n", id, toHexLine (m).c_str());
            const bool quiet = p.inbox.empty();
            p.inbox.clear();
            return quiet ? 0 : 1;
        }

        if (a[0] == "ab" && a.size() == 2)
        {
            const auto toggle = PedalMessages::makeAbToggle (id);
            return p.send (Bytes (toggle.begin(), toggle.end()), true) ? 0 : 1;
        }

        if (a[0] == "voxcard" && a.size() == 3)
        {
            const auto m = makeVoxcardMessage (id, std::atoi (a[2].c_str()));
            if (m.empty())
                return 2;
            return p.send (m, true) ? 0 : 1;
        }

        if (a[0] == "chunk" && a.size() == 2)
        {
            Bytes bytes;
            if (! parseHex (a[1], bytes))
                return 2;
            return p.send (bytes, false) ? 0 : 1;
        }

        if (a[0] == "flood" && a.size() == 3)
        {
            const int count = std::atoi (a[1].c_str());
            const auto m = makeVoxcardMessage (103, std::atoi (a[2].c_str()));
            if (m.empty() || count <= 0)
                return 2;
            int sent = 0;
            for (int i = 0; i < count; ++i)
                if (p.seq.sendSysex (p.port, m) == 0)
                    ++sent;
            std::printf ("probe: flood sent %d of %d messages of %zu bytes\n", sent, count, m.size());
            return 0;
        }

        return 2;
    }
}

int main (int argc, char** argv)
{
    std::string pedalName = "Korvane Pedal";
    std::string sentPath;
    int first = 1;
    while (first + 1 < argc && argv[first][0] == '-' && argv[first][1] == '-')
    {
        const std::string opt = argv[first];
        if (opt == "--pedal")      pedalName = argv[first + 1];
        else if (opt == "--sent")  sentPath = argv[first + 1];
        else                       break;
        first += 2;
    }
    if (first >= argc)
    {
        std::fprintf (stderr, "usage: pedal_probe [--pedal NAME] [--sent FILE] ACTION...\n"
                              "  ACTION: version:ID:FIRMWARE silent:ID ab:ID voxcard:ID:LENGTH chunk:HEX flood:COUNT:LENGTH\n");
        return 2;
    }

    Probe p;
    if (! sentPath.empty() && (p.sentLog = std::fopen (sentPath.c_str(), "w")) == nullptr)
    {
        std::perror (sentPath.c_str());
        return 2;
    }

    int err = p.seq.open ("Pedal Probe");
    if (err >= 0)
        err = p.port = p.seq.createPort ("Pedal Probe",
                                         SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ
                                         | SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
    if (err < 0)
    {
        std::fprintf (stderr, "probe: cannot set up the sequencer client: %s\n", snd_strerror (err));
        return 2;
    }

    int pedal = -1, pedalIn = -1, pedalOut = -1;
    const long long t0 = nowEpochMs();
    while (! p.seq.findClient (pedalName, pedal, pedalIn, pedalOut))
    {
        if (nowEpochMs() - t0 > 10000)
        {
            std::printf ("probe: no client '%s' with a writable and a readable port within 10 s\n", pedalName.c_str());
            return 1;
        }
        usleep (20000);
    }
    if ((err = snd_seq_connect_to (p.seq.handle(), p.port, pedal, pedalIn)) < 0
        || (err = snd_seq_connect_from (p.seq.handle(), p.port, pedal, pedalOut)) < 0)
    {
        std::fprintf (stderr, "probe: cannot connect to '%s': %s\n", pedalName.c_str(), snd_strerror (err));
        return 2;
    }
    std::printf ("probe: found '%s' as client %d after %lld ms\n", pedalName.c_str(), pedal, nowEpochMs() - t0);

    int result = 0;
    for (int i = first; i < argc; ++i)
    {
        const int r = run (p, argv[i]);
        if (r == 2)
        {
            std::fprintf (stderr, "probe: malformed action '%s'\n", argv[i]);
            return 2;
        }
        std::printf ("probe: %-24s %s\n", argv[i], r == 0 ? "ok" : "FAILED");
        if (r != 0)
            result = 1;
    }

    for (const auto& problem : p.problems)
        std::printf ("probe: ERROR in what came back: %s\n", problem.c_str());
    if (p.sentLog != nullptr)
        std::fclose (p.sentLog);
    std::fflush (stdout);
    return result != 0 || ! p.problems.empty() ? 1 : 0;
}
