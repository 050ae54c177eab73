/*
 * Wraps one ALSA sequencer client that trades SysEx with another client. open creates the
 * non-blocking handle, the enlarged input buffers and a MIDI event decoder. createPort and
 * findClient then set up the endpoints, sendSysex pushes one message directly to subscribers, and
 * readEvents drains incoming events through handOver into a SysexCollector. Every method uses the
 * handle that open stores, so open must succeed first; the destructor frees whichever of decoder
 * and handle exist.
 */
#include "SeqClient.h"

#include <poll.h>
#include <sys/time.h>

#include <vector>

namespace PedalSim
{
    // Wall-clock time, not monotonic: 12 s and 345678 us give 12345 ms, the microseconds
    // truncated.
    long long nowEpochMs()
    {
        timeval tv {};
        gettimeofday (&tv, nullptr);
        return (long long) tv.tv_sec * 1000 + tv.tv_usec / 1000;
    }

    SeqClient::~SeqClient()
    {
        if (decoder != nullptr)
            snd_midi_event_free (decoder);
        if (seq != nullptr)
            snd_seq_close (seq);
    }

    int SeqClient::open (const std::string& clientName)
    {
        int err = snd_seq_open (&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
        if (err < 0)
        {
            // Reset so the destructor never closes a handle that was not opened.
            seq = nullptr;
            return err;
        }

        // The first failing step ends the chain and its error is returned; a handle or decoder
        // already created stays set and is freed by the destructor.
        if ((err = snd_seq_set_client_name (seq, clientName.c_str())) < 0
            || (err = snd_seq_set_input_buffer_size (seq, inputBufferBytes)) < 0
            || (err = snd_seq_set_client_pool_input (seq, inputPoolCells)) < 0
            || (err = snd_midi_event_new (inputBufferBytes, &decoder)) < 0)
            return err;

        // Running status would leave out repeated status bytes in what the
        // pedal records; every message is written out in full instead.
        snd_midi_event_no_status (decoder, 1);
        return 0;
    }

    // Returns the new port number, or a negative error.
    int SeqClient::createPort (const std::string& portName, unsigned int capabilities)
    {
        return snd_seq_create_simple_port (seq, portName.c_str(), capabilities,
                                           SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    }

    int SeqClient::clientId() const
    {
        return snd_seq_client_id (seq);
    }

    // Direct and to subscribers: the event skips any queue and goes to every client subscribed to
    // this port.
    int SeqClient::sendSysex (int port, const Bytes& message)
    {
        snd_seq_event_t ev;
        snd_seq_ev_clear (&ev);
        snd_seq_ev_set_source (&ev, port);
        snd_seq_ev_set_subs (&ev);
        snd_seq_ev_set_direct (&ev);
        snd_seq_ev_set_sysex (&ev, (unsigned int) message.size(), const_cast<std::uint8_t*> (message.data()));

        // Output then drain: the event is only sent once the output buffer is drained.
        int err = snd_seq_event_output (seq, &ev);
        if (err >= 0)
            err = snd_seq_drain_output (seq);
        if (err < 0)
            snd_seq_drop_output (seq);
        // A non-negative drain result is folded into 0.
        return err < 0 ? err : 0;
    }

    bool SeqClient::findClient (const std::string& name, int& client, int& writablePort, int& readablePort)
    {
        snd_seq_client_info_t* ci;
        snd_seq_port_info_t* pi;
        snd_seq_client_info_alloca (&ci);
        snd_seq_port_info_alloca (&pi);

        constexpr unsigned int canWrite = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
        constexpr unsigned int canRead  = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;

        // Client -1 starts the walk before the first client. Only the first client whose name
        // matches is examined, and client is written even when the answer is false.
        snd_seq_client_info_set_client (ci, -1);
        while (snd_seq_query_next_client (seq, ci) >= 0)
        {
            if (name != snd_seq_client_info_get_name (ci))
                continue;

            client = snd_seq_client_info_get_client (ci);
            writablePort = readablePort = -1;

            snd_seq_port_info_set_client (pi, client);
            snd_seq_port_info_set_port (pi, -1);
            while (snd_seq_query_next_port (seq, pi) >= 0)
            {
                const auto caps = snd_seq_port_info_get_capability (pi);
                const auto port = snd_seq_port_info_get_port (pi);
                // Both the plain and the subscription bit are required, and only the first
                // matching port of each kind is kept.
                if ((caps & canWrite) == canWrite && writablePort < 0)
                    writablePort = port;
                if ((caps & canRead) == canRead && readablePort < 0)
                    readablePort = port;
            }

            return writablePort >= 0 && readablePort >= 0;
        }

        return false;
    }

    // SysEx data goes to the collector as it came, possibly a fragment of one message; other MIDI
    // events are decoded back into bytes.
    void SeqClient::handOver (const snd_seq_event_t& ev, SysexCollector& collector)
    {
        switch (ev.type)
        {
            case SND_SEQ_EVENT_SYSEX:
                collector.addSysexData ((const std::uint8_t*) ev.data.ext.ptr, ev.data.ext.len);
                return;

            // The sequencer's own bookkeeping, not MIDI from the other side.
            case SND_SEQ_EVENT_PORT_SUBSCRIBED:
            case SND_SEQ_EVENT_PORT_UNSUBSCRIBED:
            case SND_SEQ_EVENT_CLIENT_START:
            case SND_SEQ_EVENT_CLIENT_EXIT:
            case SND_SEQ_EVENT_CLIENT_CHANGE:
            case SND_SEQ_EVENT_PORT_START:
            case SND_SEQ_EVENT_PORT_EXIT:
            case SND_SEQ_EVENT_PORT_CHANGE:
                return;

            default:
            {
                std::vector<unsigned char> bytes (64);
                // Reset first so decoder state left by an earlier event does not leak into this
                // one; 64 bytes hold any short message.
                snd_midi_event_reset_decode (decoder);
                const long n = snd_midi_event_decode (decoder, bytes.data(), (long) bytes.size(), &ev);
                if (n > 0)
                    collector.addOtherMessage (bytes.data(), (std::size_t) n);
                else
                {
                    // When decoding yields nothing, the raw event type stands in, so the collector
                    // still reports something.
                    const auto type = (std::uint8_t) ev.type;
                    collector.addOtherMessage (&type, 1);
                }
            }
        }
    }

    int SeqClient::readEvents (SysexCollector& collector, int timeoutMs)
    {
        // The error of an overflow is reported by the read itself; asking
        // snd_seq_event_input_pending first could swallow it, so the loop
        // only ever reads.
        int count = 0;

        for (;;)
        {
            snd_seq_event_t* ev = nullptr;
            const int err = snd_seq_event_input (seq, &ev);

            // With the non-blocking handle, -EAGAIN just means the input is empty.
            if (err == -EAGAIN)
                break;
            if (err < 0)
                return err;

            handOver (*ev, collector);
            ++count;
        }

        // Waits only when nothing was read and a positive timeout was asked for.
        if (count > 0 || timeoutMs <= 0)
            return count;

        const int n = snd_seq_poll_descriptors_count (seq, POLLIN);
        std::vector<pollfd> fds ((std::size_t) n);
        snd_seq_poll_descriptors (seq, fds.data(), (unsigned int) n, POLLIN);
        // A timeout and a poll error both count as a quiet wait.
        if (poll (fds.data(), (nfds_t) n, timeoutMs) <= 0)
            return 0;

        // A timeout of 0 reads what arrived without waiting again.
        return readEvents (collector, 0);
    }
}
