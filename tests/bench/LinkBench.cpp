// Measures the device link and the upload and prints the results, each
// beside its goal where it has one:
// - CPU time of the Interface Thread per second of wall time, with the
//   computer's own MIDI ports (on a machine without any) and with the
//   simulated pedal, searching without ports and connected;
// - the time from the simulated pedal's ports appearing to the link's
//   change message, pedal on the first pair;
// - the wall time of one upload of each built-in Voxcard, with the count of
//   Tx calls and change messages;
// - how long a close handler waits when it closes during an upload;
// - how long the link's destruction takes in the middle of a search pass.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <pthread.h>
#include <time.h>
#include <vector>

#include <juce_events/juce_events.h>

#include "BasicSysexProtocolClass.h"
#include "MidiInterfaceClass.h"
#include "SimulatedPedal.h"

extern const unsigned char Retrovane_code[];
extern const unsigned char Lumiflex_code[];
extern const unsigned char GrandVault_code[];
extern const unsigned char Quaverly_code[];
extern const unsigned char Swirlix_code[];

namespace
{
    using Clock = std::chrono::steady_clock;

    double msSince (Clock::time_point start)
    {
        return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
    }

    void pump (int ms)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
    }

    template <typename Condition>
    bool pumpUntil (Condition condition, int timeoutMs)
    {
        const auto start = Clock::now();
        while (! condition())
        {
            if (msSince (start) > timeoutMs)
                return false;
            pump (1);
        }
        return true;
    }

    double threadCpuSeconds (juce::Thread& thread)
    {
        clockid_t clock;
        if (pthread_getcpuclockid ((pthread_t) thread.getThreadId(), &clock) != 0)
            return -1.0;

        timespec t {};
        clock_gettime (clock, &t);
        return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
    }

    // Percent of one core that the link's thread uses over the given time.
    double interfaceThreadLoad (MidiInterfaceClass& link, int seconds)
    {
        const double cpuBefore = threadCpuSeconds (link);
        const auto start = Clock::now();
        pump (seconds * 1000);
        const double wall = msSince (start) / 1000.0;
        return 100.0 * (threadCpuSeconds (link) - cpuBefore) / wall;
    }

    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            ++count;
            last = Clock::now();
        }

        std::atomic<int> count { 0 };
        Clock::time_point last;
    };

    unsigned char delayIds[] { 103, 111, 113, 0 };

    // The goals the figures are held to.
    constexpr double idleLoadGoalPercent = 0.2;
    constexpr double connectedLoadGoalPercent = 1.0;
    constexpr double discoveryGoalMs = 100.0;
    constexpr double closeGoalMs = 50.0;
    constexpr int loadSeconds = 5;

    struct Stats { double median, max; };

    Stats statsOf (std::vector<double> v)
    {
        std::sort (v.begin(), v.end());
        return { v[v.size() / 2], v.back() };
    }

    struct BenchPreset : PresetBaseClass
    {
        BenchPreset (const char* name, const unsigned char* image) : PresetBaseClass (name, name, 0)
        {
            // A built-in image is one message whose only F7 is its last byte.
            std::uint64_t length = 1;
            while (image[length - 1] != 0xf7)
                ++length;
            setImage (image, length);
        }
    };

    void measureLoad()
    {
        std::printf ("Interface Thread CPU per wall second over %d s (idle search every %d ms, watch turn every %d ms):\n",
                     loadSeconds, MidiInterfaceClass::idleSearchWaitMs, MidiInterfaceClass::watchTurnWaitMs);

        {
            MidiInterfaceClass link (true, true);
            link.findDeviceThread (delayIds);
            pump (200);
            std::printf ("  computer's MIDI ports, none present: %6.3f %% (goal <= %.1f %%)\n",
                         interfaceThreadLoad (link, loadSeconds), idleLoadGoalPercent);
        }

        {
            SimulatedPedal pedal;
            MidiInterfaceClass link (true, true, pedal.borrow());
            link.findDeviceThread (delayIds);
            pump (200);
            std::printf ("  simulated ports, none present:       %6.3f %% (goal <= %.1f %%)\n",
                         interfaceThreadLoad (link, loadSeconds), idleLoadGoalPercent);
        }

        {
            SimulatedPedal pedal;
            pedal.setPorts (2, 2);
            pedal.setPedalPorts (0, 0);
            pedal.setModel (103, 2000);
            MidiInterfaceClass link (true, true, pedal.borrow());
            link.findDeviceThread (delayIds);
            pumpUntil ([&] { return link.IsConnected(); }, 3000);
            pump (300);     // let the pass end
            std::printf ("  simulated pedal, connected:          %6.3f %% (goal <= %.1f %%)\n",
                         interfaceThreadLoad (link, loadSeconds), connectedLoadGoalPercent);
        }
    }

    void measureDiscovery()
    {
        std::vector<double> times;
        const int runs = 30;

        for (int i = 0; i < runs; ++i)
        {
            SimulatedPedal pedal;
            pedal.setPedalPorts (0, 0);
            pedal.setModel (103, 2000);
            Counter changes;
            MidiInterfaceClass link (true, true, pedal.borrow());
            link.addChangeListener (&changes);
            link.findDeviceThread (delayIds);

            // The ports appear at points spread over a whole idle wait.
            pump (20 + i * (MidiInterfaceClass::idleSearchWaitMs + 10) / runs);

            const auto appeared = Clock::now();
            pedal.setPorts (1, 1);
            if (! pumpUntil ([&] { return changes.count.load() > 0; }, 3000))
                continue;

            times.push_back (std::chrono::duration<double, std::milli> (changes.last - appeared).count());
        }

        const auto s = statsOf (times);
        std::printf ("Ports appearing to the link's change message (goal <= %.0f ms), %zu runs: median %.2f ms, max %.2f ms\n",
                     discoveryGoalMs, times.size(), s.median, s.max);
    }

    void measureUploads()
    {
        struct Image { const char* name; const unsigned char* code; };
        const Image images[] { { "Retrovane", Retrovane_code }, { "Lumiflex", Lumiflex_code },
                               { "GrandVault", GrandVault_code }, { "Quaverly", Quaverly_code },
                               { "Swirlix", Swirlix_code } };

        SimulatedPedal pedal;
        pedal.setPorts (1, 1);
        pedal.setPedalPorts (0, 0);
        pedal.setModel (103, 2000);
        MidiInterfaceClass link (true, true, pedal.borrow());
        unsigned char ids[] { 103, 0 };
        link.findDeviceThread (ids);
        pumpUntil ([&] { return link.IsConnected(); }, 3000);

        std::printf ("Upload of each built-in Voxcard through the simulated port, 50 runs each:\n");

        for (const auto& image : images)
        {
            BenchPreset preset (image.name, image.code);
            BasicSysexProtocolClass protocol (&link, &preset);
            Counter changes;
            protocol.addChangeListener (&changes);

            std::vector<double> toDone, toEnd;
            const auto txBefore = pedal.receivedCount();
            const int runs = 50;

            for (int i = 0; i < runs; ++i)
            {
                const auto start = Clock::now();
                protocol.Upload();
                pumpUntil ([&] { return ! protocol.isThreadRunning(); }, 3000);
                toEnd.push_back (msSince (start));
                toDone.push_back (std::chrono::duration<double, std::milli> (changes.last - start).count());
            }

            const auto done = statsOf (toDone);
            const auto end = statsOf (toEnd);
            std::printf ("  %-10s %3u bytes: to the 1.00 announcement median %.3f ms (max %.3f), to the thread's end median %.3f ms (max %.3f);"
                         " per upload %.1f Tx calls, %.1f change messages\n",
                         image.name, (unsigned) preset.getSize(), done.median, done.max, end.median, end.max,
                         (double) (pedal.receivedCount() - txBefore) / runs, (double) changes.count.load() / runs);
        }
    }

    void measureClose()
    {
        SimulatedPedal pedal;
        pedal.setPorts (1, 1);
        pedal.setPedalPorts (0, 0);
        pedal.setModel (103, 2000);
        MidiInterfaceClass link (true, true, pedal.borrow());
        unsigned char ids[] { 103, 0 };
        link.findDeviceThread (ids);
        pumpUntil ([&] { return link.IsConnected(); }, 3000);

        BenchPreset preset ("Retrovane", Retrovane_code);
        std::vector<double> waits;

        for (int i = 0; i < 20; ++i)
        {
            BasicSysexProtocolClass protocol (&link, &preset);
            const auto sent = pedal.receivedCount();

            // The close handler runs on the message thread, which holds the
            // message-manager lock while it handles the click.
            const juce::MessageManagerLock handlingAnEvent;
            protocol.Upload();
            pedal.waitForReceived (sent + 1, 2000);

            const auto start = Clock::now();
            protocol.signalThreadShouldExit();
            protocol.waitForThreadToExit (5000);
            waits.push_back (msSince (start));
        }

        const auto s = statsOf (waits);
        std::printf ("Close during an upload (time-out 5000 ms; the wait polls every 2 ms; goal <= %.0f ms), 20 runs: median %.3f ms, max %.3f ms\n",
                     closeGoalMs, s.median, s.max);
    }

    // The link destroyed in the middle of a pass over 32 inputs where nobody
    // answers, at points spread over the pass and over the pause after an
    // input. Before a stop request ended the pause and the pass, this waited
    // for the rest of the pass (100 ms an input), beyond the 2000 ms after
    // which the destructor ends the thread by force.
    void measureCloseDuringSearch()
    {
        constexpr int inputs = 32;
        constexpr int runs = 12;
        unsigned char ids[] { 103, 0 };
        std::vector<double> waits;

        for (int i = 0; i < runs; ++i)
        {
            SimulatedPedal pedal;
            pedal.setPorts (1, inputs);
            auto link = std::make_unique<MidiInterfaceClass> (true, true, pedal.borrow());
            link->findDeviceThread (ids);

            // After the requests to input 1, ..., 31, and into that input's pause.
            const auto probed = (std::size_t) (1 + i * (inputs - 2) / (runs - 1));
            pedal.waitForReceived (probed, 10000);
            juce::Thread::sleep ((i * 37) % MidiInterfaceClass::answerPauseMs);

            const auto start = Clock::now();
            link.reset();
            waits.push_back (msSince (start));
        }

        const auto s = statsOf (waits);
        std::printf ("Close during a search over %d simulated inputs (the destructor allows 2000 ms; goal <= %.0f ms), %d runs: median %.3f ms, max %.3f ms\n",
                     inputs, closeGoalMs, runs, s.median, s.max);
    }
}

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;

    measureLoad();
    measureDiscovery();
    measureUploads();
    measureClose();
    measureCloseDuringSearch();
    return 0;
}
