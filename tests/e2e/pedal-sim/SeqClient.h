#pragma once

#include "SysexCollector.h"

#include <alsa/asoundlib.h>

#include <cstdint>
#include <string>

namespace PedalSim
{
    // A small wrapper around one ALSA sequencer client, shared by the pedal
    // simulator and its probe. Errors are negative ALSA error numbers.
    class SeqClient
    {
    public:
        // Room for the largest Voxcard (548 bytes) many times over: the
        // library's read buffer and the kernel's input pool, in 28-byte
        // cells, so that a whole Voxcard and what follows it never overflow.
        static constexpr int inputBufferBytes = 64 * 1024;
        static constexpr int inputPoolCells   = 1024;

        SeqClient() = default;
        ~SeqClient();
        SeqClient (const SeqClient&) = delete;
        SeqClient& operator= (const SeqClient&) = delete;

        // Opens the client, non-blocking, with the enlarged input buffers.
        int open (const std::string& clientName);

        // Creates a port; returns its number or an error.
        int createPort (const std::string& portName, unsigned int capabilities);

        int clientId() const;

        // Sends one message as a single SysEx event to the port's
        // subscribers. On failure the event is dropped from the library's
        // output buffer, so that later messages are not stuck behind it.
        int sendSysex (int port, const Bytes& message);

        // Finds the client with exactly this name and its first writable and
        // first readable subscribable ports; false while there is none.
        bool findClient (const std::string& name, int& client, int& writablePort, int& readablePort);

        // Waits up to timeoutMs for events and hands each one over: SysEx
        // data and other MIDI messages to the collector, subscription and
        // other bookkeeping events to nobody. Returns the number of events
        // read, 0 after a quiet wait, -ENOSPC when the kernel dropped events
        // because the input overflowed, or another error.
        int readEvents (SysexCollector& collector, int timeoutMs);

        snd_seq_t* handle() const { return seq; }

    private:
        void handOver (const snd_seq_event_t& ev, SysexCollector& collector);

        snd_seq_t* seq = nullptr;
        snd_midi_event_t* decoder = nullptr;
    };

    // Milliseconds since the epoch, for lines that other tools compare.
    long long nowEpochMs();
}
